// The real printer component for a test: print destination 1 (or the one
// given) on the text file "eventi.txt" of the test's folder, the other
// destinations without a printer.
// Only for the test programs that link the printer component.
#pragma once

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/tabella_config.h"
#include "console/base/routine_comuni.h"
#include "printer/stampa/stampa.h"

#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <memory>

namespace velkor::prova {

class StampanteProva {
public:
    // Sets up cfg.MDB of the folder and puts the component in place (SetStampa).
    explicit StampanteProva(const QString& cartella, int destinazione = 1)
        : m_file(QDir(cartella).filePath(QStringLiteral("eventi.txt")))
    {
        CreaDatabaseDaSchema(cartella, kFileCfg);
        Database db = Database::Apri(cartella, kFileCfg);
        db.Execute(QStringLiteral("DELETE FROM config"));
        QVariantList stampanti{-1, -1, -1, -1};
        stampanti[destinazione - 1] = 0;
        db.Execute(QStringLiteral("INSERT INTO config (Stampa1, Stampa2, Stampa3, Stampa4) VALUES (?, ?, ?, ?)"),
                   stampanti);
        db.Chiudi();
        m_stampa = std::make_unique<Stampa>();
        m_stampa->SetStampantiSistema(QStringList{m_file});
        m_stampa->Init(cartella + QLatin1Char('/'));
        SetStampa(m_stampa.get());
    }
    ~StampanteProva() { SetStampa(nullptr); }
    StampanteProva(const StampanteProva&) = delete;
    StampanteProva& operator=(const StampanteProva&) = delete;

    // What destination 1 printed so far.
    QString Testo() const
    {
        QFile file(m_file);
        return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
    }
    // The printed lines that are not empty.
    QStringList Righe() const
    {
        QStringList righe = Testo().split(QRegularExpression(QStringLiteral("\r?\n")));
        righe.removeAll(QString());
        return righe;
    }

private:
    QString m_file;
    std::unique_ptr<Stampa> m_stampa;
};

} // namespace velkor::prova
