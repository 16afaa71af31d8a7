// A panel of the Orbex panel bus on the far end of a pseudo-terminal. It
// answers every request that passes its checksum: with the replies queued by
// the caller (single or multi-frame RXREP, DISPREP, DATAREP, any other type),
// else with its current data block: one RXREP frame carrying the block and
// saying that more follows, then an empty closing RXREP (an empty block needs
// only the closing frame). It echoes the
// request's sequence byte, records the items of every data request, stays
// silent on demand and can put noise on the line.
#pragma once

#include "tools/simulatore/pty.h"

#include <QByteArray>
#include <QList>
#include <deque>

namespace velkor::simulatore {

class SimulatoreOrbex {
public:
    // A reply waiting to go out; for an RXREP the payload is the echoed
    // sequence byte, the more-data byte and `dati`.
    struct Risposta {
        quint8 tipo = 133;
        QByteArray dati;
        bool altriDati = false;
    };

    explicit SimulatoreOrbex(Pty& pty, quint8 indirizzo = 17) : m_pty(pty), m_indirizzo(indirizzo) {}

    // Reads what came and answers every complete request. Returns the number
    // of requests answered or ignored in this pass.
    int Passo();

    // The data block of the default RXREP reply (records of the panel).
    void SetBlocco(const QByteArray& blocco) { m_blocco = blocco; }
    // Queues replies for the next requests, one reply per request.
    void Accoda(const Risposta& r) { m_risposte.push_back(r); }
    // An RXREP data block in several frames: every piece but the last says
    // that more data follows.
    void AccodaBloccoMultiplo(const QList<QByteArray>& pezzi);
    void AccodaDISPREP(quint8 flag, const QByteArray& riga1, const QByteArray& riga2);
    void AccodaDATAREP(const QByteArray& dati);

    // While silent, requests are read and counted but not answered.
    void SetSilenzioso(bool s) { m_silenzioso = s; }
    // Writes bytes that are no frame.
    void Rumore(const QByteArray& byte) { m_pty.Scrivi(byte); }

    // Requests received (plain polls included), their frames as they came.
    const QList<QByteArray>& Richieste() const { return m_richieste; }
    // Items of the data requests, one entry per item: three-byte commands and
    // the two-byte acknowledgement 17, 1.
    const QList<QByteArray>& Voci() const { return m_voci; }
    quint8 UltimaSequenza() const { return m_sequenza; }

private:
    void Rispondi(const QByteArray& trama);

    Pty& m_pty;
    quint8 m_indirizzo;
    QByteArray m_buffer;
    QByteArray m_blocco;
    std::deque<Risposta> m_risposte;
    bool m_silenzioso = false;
    QList<QByteArray> m_richieste;
    QList<QByteArray> m_voci;
    quint8 m_sequenza = 0;
    bool m_bloccoInviato = false; // the block went out, the closing frame is next
};

} // namespace velkor::simulatore
