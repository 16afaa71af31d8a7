// The far end of a field-card line: simulated cards that answer the console
// on a pseudo-terminal as the cards of an SCH link do. A card answers a poll
// ("?") or a status request ("#") with its status in the form of a receiver
// answer, an opening ("!") and every command frame with ">", a close (".")
// with "=". On demand a card answers its next frames busy ("#"), with a
// wrong checksum, refused ("<") or not at all. Binary framing (254, 255).
#pragma once

#include "tools/simulatore/pty.h"
#include "tools/simulatore/simulatore_ricevitore.h"

#include <QByteArray>
#include <QList>
#include <deque>
#include <map>

namespace velkor::simulatore {

class SimulatoreSchede {
public:
    explicit SimulatoreSchede(Pty& pty);

    // How a card answers one frame instead of its own answer.
    enum class Risposta { Propria, Occupata, ChecksumErrato, Rifiutata, Silenzio };

    // The status of sector `settore` (1..8) of the card at `indirizzo`; a
    // card answers with the sectors 1..highest set, zeros in between.
    void ImpostaStato(int indirizzo, int settore, const StatoSettore& stato);
    // The answers of the card's next frames, one a frame, before its own.
    void Accoda(int indirizzo, Risposta risposta, int volte = 1);

    // Reads what the console wrote within `msMax` ms and answers every frame
    // to a card that has a status. Returns the complete frames read.
    QList<QByteArray> Servi(int msMax = 30);
    // Every frame read so far, oldest first.
    const QList<QByteArray>& Ricevute() const { return m_ricevute; }

    // The checksum of the cards: 254 XOR every byte from the second to the
    // one before the checksum; 254, 255, 16 and 13 become 1.
    static quint8 Checksum(const QByteArray& corpo);
    // A control frame S A c X E of the card at `indirizzo`.
    static QByteArray Controllo(int indirizzo, char comando);
    // The status answer of the card with the given sectors.
    static QByteArray Stato(int indirizzo, const QList<StatoSettore>& settori);

private:
    QByteArray RispostaPropria(int indirizzo, const QByteArray& trama);

    Pty& m_pty;
    QByteArray m_accumulo;
    bool m_inTrama = false;
    std::map<int, std::map<int, StatoSettore>> m_stati;
    std::map<int, std::deque<Risposta>> m_forzate;
    QList<QByteArray> m_ricevute;
};

} // namespace velkor::simulatore
