// A Brisko receiver on the far end of a pseudo-terminal, speaking the
// exchange of doc/protocollo_brisko.md: it opens the exchange on INIT,
// STATUS, TIME and EVAL, hands out its event records one at a time on ENQ
// and drops a record when the PC confirms its tag, carries out (records) or
// refuses commands, stays silent on demand and can answer garbage.
#pragma once

#include "drivers/brisko/trame_brisko.h"
#include "tools/simulatore/pty.h"

#include <QList>
#include <deque>

namespace velkor::simulatore {

class SimulatoreBrisko {
public:
    explicit SimulatoreBrisko(Pty& pty) : m_pty(pty) {}

    // Reads what came and answers every complete message; the number of
    // messages read in this pass.
    int Passo();

    // An event record of a panel (member = the panel's CodPer); its tag is
    // given by the receiver.
    void Evento(quint16 membro, char tipo, quint8 codice, quint16 zona, quint8 elemento, quint8 errore = 0);
    // While silent, messages are read and recorded but not answered.
    void SetSilenzioso(bool s) { m_silenzioso = s; }
    // While garbling, every answer goes out with its CRC spoiled.
    void SetStorpia(bool s) { m_storpia = s; }
    // Commands are answered NOCMD instead of ACK.
    void SetRifiutaComandi(bool s) { m_rifiuta = s; }
    // Writes bytes that are no frame.
    void Rumore(const QByteArray& byte) { m_pty.Scrivi(byte); }

    // Messages received, in order.
    const QList<MessaggioBrisko>& Ricevuti() const { return m_ricevuti; }
    // Commands received (each CMD, resends included).
    const QList<ComandoBrisko>& Comandi() const { return m_comandi; }
    // Records still waiting for the PC's confirmation.
    int InAttesa() const { return static_cast<int>(m_eventi.size()); }
    // Frames refused for their CRC.
    int Scartate() const { return m_lettore.Scartate(); }

private:
    void Rispondi(const MessaggioBrisko& m);
    void Invia(quint8 codice, const QByteArray& dati = QByteArray());
    void InviaProssimo();

    Pty& m_pty;
    LettoreTramaBrisko m_lettore;
    std::deque<EventoBrisko> m_eventi;
    quint8 m_prossimoRt = 1;
    bool m_silenzioso = false;
    bool m_storpia = false;
    bool m_rifiuta = false;
    QList<MessaggioBrisko> m_ricevuti;
    QList<ComandoBrisko> m_comandi;
};

} // namespace velkor::simulatore
