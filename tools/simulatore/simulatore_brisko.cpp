/*
 * Plays the receiver's side of the exchange, one pass at a time. Passo feeds the bytes at hand to
 * the frame reader and logs each message it yields, then Rispondi picks the reply. Evento only
 * appends to the event queue; a record leaves it on an ACK that carries its tag.
 */
#include "tools/simulatore/simulatore_brisko.h"

namespace velkor::simulatore {

int SimulatoreBrisko::Passo()
{
    m_lettore.Aggiungi(m_pty.Disponibili());
    int n = 0;
    while (const std::optional<MessaggioBrisko> m = m_lettore.Prossimo()) {
        ++n;
        m_ricevuti.append(*m);
        if (m->codice == InviatoBrisko::CMD) {
            if (const std::optional<ComandoBrisko> c = LeggiComandoBrisko(m->dati))
                m_comandi.append(*c);
        }
        if (!m_silenzioso)
            Rispondi(*m);
    }
    return n;
}

void SimulatoreBrisko::Evento(quint16 membro, char tipo, quint8 codice, quint16 zona, quint8 elemento, quint8 errore)
{
    // The tag is a single byte and wraps from 255 to 0.
    m_eventi.push_back({m_prossimoRt++, membro, tipo, codice, zona, elemento, errore});
}

void SimulatoreBrisko::Invia(quint8 codice, const QByteArray& dati)
{
    QByteArray trama = CostruisciTramaBrisko(codice, dati);
    if (m_storpia)
        trama[trama.size() - 1] = static_cast<char>(trama[trama.size() - 1] ^ 0x01);
    m_pty.Scrivi(trama);
}

// Reads the front record without removing it, so an ENQ repeated before the ACK gets the same
// record again.
void SimulatoreBrisko::InviaProssimo()
{
    if (m_eventi.empty())
        Invia(RicevutoBrisko::NODATA);
    else
        Invia(m_eventi.size() > 1 ? RicevutoBrisko::NEWDATA : RicevutoBrisko::DATA, DatiEventoBrisko(m_eventi.front()));
}

void SimulatoreBrisko::Rispondi(const MessaggioBrisko& m)
{
    switch (m.codice) {
    case InviatoBrisko::INIT: Invia(RicevutoBrisko::INIT); break;
    case InviatoBrisko::STATUS:
    case InviatoBrisko::TIME: Invia(RicevutoBrisko::ACK); break;
    case InviatoBrisko::EVAL:
        // The count travels in one byte: 300 waiting events are reported as 255.
        Invia(RicevutoBrisko::EVAL, QByteArray(1, static_cast<char>(std::min<size_t>(m_eventi.size(), 255))));
        break;
    case InviatoBrisko::ENQ: InviaProssimo(); break;
    case InviatoBrisko::ACK:
        // Only the tag of the record handed out confirms it: a repeated ACK
        // drops nothing more.
        if (!m_eventi.empty() && m.dati.size() == 1 && static_cast<quint8>(m.dati[0]) == m_eventi.front().rt)
            m_eventi.pop_front();
        InviaProssimo();
        break;
    // The reply depends on m_rifiuta alone: a command that LeggiComandoBrisko could not read is
    // answered in the same way.
    case InviatoBrisko::CMD: Invia(m_rifiuta ? RicevutoBrisko::NOCMD : RicevutoBrisko::ACK); break;
    default: break;
    }
}

} // namespace velkor::simulatore
