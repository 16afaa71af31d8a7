// A printer component for tests: every destination has a printer, every call
// succeeds, and what was asked of it is recorded.
#pragma once

#include "common/componenti/stampa.h"

#include <QStringList>

namespace velkor::prova {

class StampaFinta : public IStampa {
public:
    void Init(const QString& paths) override { cartelle.append(paths); }
    bool ApriStampante(qint16) override { return true; }
    bool StampanteAttiva(qint16) override { return true; }
    void ChiudiStampante(qint16) override {}
    void ImpostaStampante(bool accesso) override { impostazioni.append(accesso); }
    void SaltoPagina(qint16) override {}
    void VaiACapo(qint16) override {}
    // Each line as "destination|column|text|end of line".
    void StampaLinea(qint16 i, qint16 t, const QVariant& s, bool aCapo) override
    {
        righe.append(QStringLiteral("%1|%2|%3|%4").arg(i).arg(t).arg(s.toString()).arg(aCapo));
    }

    EsitoConsegna ConsegnaStampante(qint16, int) override { return consegna; }

    QStringList cartelle; // folders given to Init
    QStringList righe;
    QList<bool> impostazioni; // the may-change argument of each set-up
    EsitoConsegna consegna = EsitoConsegna::Consegnate;
};

} // namespace velkor::prova
