#include "tools/simulatore/simulatore_orbex.h"

#include "drivers/orbex/trame_orbex.h"

namespace velkor::simulatore {

int SimulatoreOrbex::Passo()
{
    m_buffer += m_pty.Disponibili();
    int n = 0;
    // Requests have no length byte: a request is complete when its last byte
    // checks the bytes before it; the shortest is address, type and checksum.
    for (qsizetype fine = 3; fine <= m_buffer.size(); ++fine) {
        const QByteArray trama = m_buffer.first(fine);
        if (!ChecksumValido(trama))
            continue;
        m_buffer.remove(0, fine);
        fine = 2;
        ++n;
        Rispondi(trama);
    }
    return n;
}

void SimulatoreOrbex::Rispondi(const QByteArray& trama)
{
    m_richieste.append(trama);
    const QByteArray testo = CodificaDati(trama.sliced(2, trama.size() - 3));
    if (testo.size() < 5)
        return;
    m_sequenza = static_cast<quint8>(testo[3]);
    const QByteArray richiesta = QByteArray(1, trama[1]) + testo;
    if (!IsPollSemplice(richiesta)) {
        QByteArray voci = testo.sliced(5);
        while (!voci.isEmpty()) {
            const qsizetype lunghezza = static_cast<quint8>(voci[0]) == 17 ? 2 : 3;
            m_voci.append(voci.first(std::min(lunghezza, voci.size())));
            voci.remove(0, lunghezza);
        }
    }
    if (m_silenzioso)
        return;
    Risposta r;
    if (!m_risposte.empty()) {
        r = m_risposte.front();
        m_risposte.pop_front();
    } else if (!m_blocco.isEmpty() && !m_bloccoInviato) {
        // The block in one frame that says more follows, then the closing
        // empty frame: the data of a closing frame are not part of the block.
        r.dati = m_blocco;
        r.altriDati = true;
        m_bloccoInviato = true;
    } else {
        m_bloccoInviato = false;
    }
    QByteArray payload = r.dati;
    if (r.tipo == TipoOrbex::RXREP)
        payload = QByteArray(1, static_cast<char>(m_sequenza)) + QByteArray(1, r.altriDati ? 1 : 0) + r.dati;
    m_pty.Scrivi(CostruisciTrama(m_indirizzo, r.tipo, payload));
}

void SimulatoreOrbex::AccodaBloccoMultiplo(const QList<QByteArray>& pezzi)
{
    for (qsizetype i = 0; i < pezzi.size(); ++i)
        Accoda({TipoOrbex::RXREP, pezzi[i], i + 1 < pezzi.size()});
}

void SimulatoreOrbex::AccodaDISPREP(quint8 flag, const QByteArray& riga1, const QByteArray& riga2)
{
    QByteArray dati("\0\0", 2);
    dati += static_cast<char>(flag);
    dati += riga1.leftJustified(16, ' ', true);
    dati += riga2.leftJustified(16, ' ', true);
    Accoda({TipoOrbex::DISPREP, dati, false});
}

void SimulatoreOrbex::AccodaDATAREP(const QByteArray& dati)
{
    Accoda({TipoOrbex::DATAREP, dati, false});
}

} // namespace velkor::simulatore
