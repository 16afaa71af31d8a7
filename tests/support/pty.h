// A pseudo-terminal pair standing in for a serial line in tests: the code
// under test opens the slave end by its path (written into porte.ini), the
// test plays the far end on the master.
#pragma once

#include <QByteArray>
#include <QString>

namespace velkor::prova {

class Pty {
public:
    // Opens the pair and puts both ends in raw mode, so that every byte value
    // crosses unchanged (no echo, no line editing, no CR/LF mapping).
    Pty();
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    bool Valido() const { return m_master >= 0; }
    // Device path of the slave end ("/dev/pts/N").
    const QString& PercorsoSlave() const { return m_slave; }

    // Writes all the bytes on the master end; false on failure.
    bool Scrivi(const QByteArray& dati);
    // Reads from the master end until `quanti` bytes have come or `msMax`
    // milliseconds have passed; returns what came.
    QByteArray Leggi(int quanti, int msMax = 2000);
    // Closes the master end: the slave side sees the line hung up.
    void ChiudiMaster();

private:
    int m_master = -1;
    // A slave descriptor kept open by the far end, so that the pair stays
    // alive while the code under test closes and reopens its port.
    int m_slaveTenuto = -1;
    QString m_slave;
};

} // namespace velkor::prova
