// A video recorder component for tests: every call is noted, in order, as
// one text ("AddVRX 12 1 Ingresso 10.0.0.1 admin pw 2 3735"), in a list the
// test owns. Registered under the component's class name in place of the
// real one.
#pragma once

#include "common/componenti/vrx.h"
#include "common/registro_componenti.h"

#include <QStringList>
#include <memory>

namespace velkor::prova {

class VrxFinto : public IVRXTelecamera {
public:
    explicit VrxFinto(QStringList& chiamate) : m_chiamate(chiamate) {}

    void Init(const QString& cartella, qint16 p17, qint16 p18) override { Nota({"Init", cartella, N(p17), N(p18)}); }
    void SetSalvaFile(qint16 id, qint16 n, bool salva, const QString& file, qint16 secondi) override
    {
        Nota({"SetSalvaFile", N(id), N(n), B(salva), file, N(secondi)});
    }
    void SetChiudiPreset(qint16 id, qint16 n, bool abilita, qint16 numero) override
    {
        Nota({"SetChiudiPreset", N(id), N(n), B(abilita), N(numero)});
    }
    void ShowTelecam(qint16 id, qint16 n, qint16 priorita) override { Nota({"ShowTelecam", N(id), N(n), N(priorita)}); }
    void ActivatePreset(qint16 id, qint16 n, qint16 preset) override
    {
        Nota({"ActivatePreset", N(id), N(n), N(preset)});
    }
    void ShowDebug() override { Nota({"ShowDebug"}); }
    void HideTelecam(qint16 id, qint16 n) override { Nota({"HideTelecam", N(id), N(n)}); }
    void AddVRX(qint16 id, qint16 tipo, const QString& descrizione, const QString& indirizzo, const QString& utente,
                const QString& password, qint16 risoluzione, qint16 twip) override
    {
        Nota({"AddVRX", N(id), N(tipo), descrizione, indirizzo, utente, password, N(risoluzione), N(twip)});
    }
    void DatiOperatore(const QString& testo) override { Nota({"DatiOperatore", testo}); }
    void Chiudi() override { Nota({"Chiudi"}); }

    // Registers the fake: the instances it makes note into `chiamate`.
    static void Registra(QStringList& chiamate)
    {
        RegistroComponenti::Registra(kClasseVRX, [&chiamate] { return std::make_unique<VrxFinto>(chiamate); });
    }

private:
    static QString N(qint16 n) { return QString::number(n); }
    static QString B(bool b) { return b ? QStringLiteral("True") : QStringLiteral("False"); }
    void Nota(const QStringList& pezzi) { m_chiamate << pezzi.join(QLatin1Char(' ')); }

    QStringList& m_chiamate;
};

} // namespace velkor::prova
