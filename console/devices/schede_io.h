// The digital I/O cards that carry the relay points, as the console reaches
// them: one card library per card model, each offering four routines
// (initial, set-card, read-back, output). Their results are not examined.
//
// The libraries of the cards are not on this platform: the only backend is a
// simulated one, which keeps an 8-bit register per channel of every card and
// records every call in order. No card hardware is driven.
//
// Settings, group [Relay] of the installation's "impostazioni.ini":
//   SchedeIO=simulate   the backend (the only one there is; any other value
//                       is logged once and the simulated cards are used);
//   TracciaSchedeIO=1   every call that changes a card (initial, set-card,
//                       output) is written to the error log as a notice, so
//                       that the outputs can be watched.
// The function DescriviSchedeIO gives the registers of every card touched.
#pragma once

#include <QMap>
#include <QString>
#include <QStringList>
#include <memory>
#include <tuple>

namespace velkor {

// The card models: 1 (24 points), 2 (48 points), 3 (144 points).
bool TipoSchedaIO(qint16 tipo);
// The name of a card model's routine ("W_7124_DO" for model 1, routine "DO").
QString RoutineSchedaIO(qint16 tipo, const QString& routine);

class SchedeIO {
public:
    virtual ~SchedeIO() = default;
    // Prepares card `scheda` of the model's library at base address `base`.
    virtual qint32 Initial(qint16 tipo, qint32 scheda, qint32 base, qint32 irq) = 0;
    // Makes `scheda` the current card of the model's library.
    virtual qint32 SetCard(qint16 tipo, qint32 scheda) = 0;
    // The 8-bit pattern the outputs of `canale` of the current card hold.
    virtual qint32 ReadBack(qint16 tipo, qint32 canale, qint32& valore) = 0;
    // Writes the 8-bit pattern of `canale` of the current card.
    virtual qint32 DO(qint16 tipo, qint32 canale, qint32 valore) = 0;
};

// The simulated cards. Calls are recorded as "W_7124_DO(2,128)"; a card never
// initialised or selected still answers (card 0 is current at first).
class SchedeIOSimulate : public SchedeIO {
public:
    qint32 Initial(qint16 tipo, qint32 scheda, qint32 base, qint32 irq) override;
    qint32 SetCard(qint16 tipo, qint32 scheda) override;
    qint32 ReadBack(qint16 tipo, qint32 canale, qint32& valore) override;
    qint32 DO(qint16 tipo, qint32 canale, qint32 valore) override;

    // Every call since the start (or the last SvuotaChiamate), in order.
    const QStringList& Chiamate() const { return m_chiamate; }
    void SvuotaChiamate() { m_chiamate.clear(); }
    // The register of a channel of a card (0 until written) and, for tests,
    // the pattern the card will report there (an input changed by the field).
    quint8 Registro(qint16 tipo, qint32 scheda, qint32 canale) const;
    void ImpostaRegistro(qint16 tipo, qint32 scheda, qint32 canale, quint8 valore);
    // The card current in the model's library.
    qint32 SchedaCorrente(qint16 tipo) const { return m_corrente.value(tipo, 0); }
    // One line per card touched: model, card and its non-zero channels.
    QString Descrivi() const;

private:
    void Registra(qint16 tipo, const QString& routine, std::initializer_list<qint32> argomenti);

    using Posto = std::tuple<qint16, qint32, qint32>; // model, card, channel
    QMap<Posto, quint8> m_registri;
    QMap<qint16, qint32> m_corrente;
    QStringList m_chiamate;
};

// The backend in use; made at the first use from the settings of the
// application folder.
SchedeIO& SchedeIOCorrenti();
// The simulated backend in use, or null when another one is.
SchedeIOSimulate* SchedeSimulate();
// A fresh simulated backend takes the place of the current one (tests, and
// the start-up of the relay cards) and is returned.
SchedeIOSimulate& AzzeraSchedeIO();
// Reads the [Relay] settings again (at the start-up of the relay cards).
void LeggiImpostazioniSchedeIO();
// The registers of the simulated cards, for a look on demand.
QString DescriviSchedeIO();

} // namespace velkor

namespace velkor {

// A value of group [Relay] of "impostazioni.ini" in the application folder;
// `predefinito` when the file or the entry is missing.
QString ImpostazioneRelay(const QString& chiave, const QString& predefinito = {});

} // namespace velkor
