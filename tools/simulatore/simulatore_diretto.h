// A panel of the keypad bus, seen from the keypad the console plays: a line
// counted in engine steps. Its DSR level is a function of the step (by
// default the panel's keypad strobe: high for 12 steps, low for 8), bytes it
// sends become readable from a chosen step, and it plays the panel's side of
// a command: having read a keypad's address answer it polls that keypad (246,
// then the address), reads the key frame and acknowledges it by echoing the
// frame's first byte (or with a wrong byte, or not at all, on demand).
//
// MessaggioStato builds the 45-byte status message the panel sends to the
// keypads of a partition; the tests write it on a pseudo-terminal too.
#pragma once

#include "drivers/diretto/motore_diretto.h"

#include <QByteArray>
#include <QList>
#include <QStringList>
#include <deque>
#include <functional>

namespace velkor::simulatore {

class SimulatoreDiretto : public LineaDiretto {
public:
    enum class Riscontro { Giusto, Sbagliato, Nessuno };

    // The status message for keypad 15 + settore with status bytes A and B and
    // the number parts; display characters blank.
    static QByteArray MessaggioStato(int settore, int a, int b, int basso = 0, int alto = 0);

    // The DSR level at a step.
    void SetDSR(std::function<bool(long passo)> dsr) { m_dsr = std::move(dsr); }
    // Bytes readable from `ritardo` steps after the current one.
    void Invia(const QByteArray& byte, long ritardo = 0);
    void InviaStato(int settore, int a, int b, int basso = 0, int alto = 0)
    {
        Invia(MessaggioStato(settore, a, b, basso, alto));
    }
    void SetRiscontro(Riscontro r) { m_riscontro = r; }

    long Passo() const { return m_passo; }
    // Every byte the keypad wrote, and the key frames that checked, as they came.
    const QByteArray& Scritti() const { return m_scritti; }
    const QList<QByteArray>& Trame() const { return m_trame; }
    // Key frames written while the line was not at two stop bits.
    int TrameAUnoStop() const { return m_trameAUnoStop; }
    const QStringList& Impostazioni() const { return m_impostazioni; }
    int Aperture() const { return m_aperture; }

    // LineaDiretto
    void Apri() override
    {
        m_aperta = true;
        ++m_aperture;
    }
    void Chiudi() override { m_aperta = false; }
    bool Aperta() const override { return m_aperta; }
    void SetImpostazioni(const QString& testo) override;
    void SetDTR(bool) override {}
    bool DSR() override { return m_dsr ? m_dsr(m_passo) : false; }
    bool Break() override { return false; }
    int InAttesa() override;
    int LeggiByte() override;
    void ScriviByte(quint8 b) override;
    void NuovoPasso() override { ++m_passo; }

private:
    struct InArrivo {
        long passo;
        quint8 byte;
    };

    void IndirizzoLetto(int indirizzo);

    std::function<bool(long)> m_dsr = [](long passo) { return passo % 20 < 12; };
    std::deque<InArrivo> m_inArrivo;
    long m_passo = 0;
    bool m_aperta = false;
    int m_aperture = 0;
    QString m_impostazioniCorrenti = kImpostazioniRicezione;
    QStringList m_impostazioni;
    QByteArray m_scritti;
    QByteArray m_risposta;  // address answer bytes gathered
    QByteArray m_trama;     // key frame bytes gathered
    bool m_attesaTrama = false;
    QList<QByteArray> m_trame;
    int m_trameAUnoStop = 0;
    Riscontro m_riscontro = Riscontro::Giusto;
};

} // namespace velkor::simulatore
