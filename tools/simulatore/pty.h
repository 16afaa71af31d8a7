// A pseudo-terminal pair standing in for a serial line: the console (or the
// code under test) opens the slave end by its path, written into porte.ini,
// and the simulated far end plays on the master.
#pragma once

#include <QByteArray>
#include <QString>

namespace velkor::simulatore {

class Pty {
public:
    // How the far end holds the line. `TieneSlave` keeps a slave descriptor
    // open, so that the pair stays alive while the console closes and reopens
    // its port (what tests want); `LiberaSlave` keeps none, so that the far
    // end can tell when the console's end of the line closes (Riattaccato).
    enum class Modo { TieneSlave, LiberaSlave };

    // Opens the pair and puts both ends in raw mode, so that every byte value
    // crosses unchanged (no echo, no line editing, no CR/LF mapping).
    explicit Pty(Modo modo = Modo::TieneSlave);
    ~Pty();
    Pty(const Pty&) = delete;
    Pty& operator=(const Pty&) = delete;

    bool Valido() const { return m_master >= 0; }
    // Device path of the slave end ("/dev/pts/N").
    const QString& PercorsoSlave() const { return m_slave; }

    // Writes all the bytes on the master end; false on failure.
    bool Scrivi(const QByteArray& dati);
    // Bytes written on the master end since the pair was opened.
    qint64 Scritti() const { return m_scritti; }
    // Reads from the master end until `quanti` bytes have come or `msMax`
    // milliseconds have passed; returns what came. Returns early, with what
    // came, when nobody holds the slave end. The default bound is generous:
    // on a busy machine the kernel may hand bytes on seconds late.
    QByteArray Leggi(int quanti, int msMax = 30000);
    // Every byte waiting on the master end now, without waiting for more.
    QByteArray Disponibili();
    // True when nobody holds the slave end open: before the console opened
    // its port, or after it closed it. Never true in TieneSlave mode.
    bool Riattaccato() const;
    // Bytes written on the master end that wait in the slave end's input
    // queue, read by nobody yet (the kernel moves them there a moment after
    // the write); -1 in LiberaSlave mode.
    int InAttesaAlloSlave() const;
    // Waits up to `msMax` ms until the slave end's input queue holds at least
    // `quanti` bytes (the queue takes 4 KB at most); false when it did not
    // come to that.
    bool AttendiAlloSlave(int quanti, int msMax = 30000) const;
    // Closes the master end: the slave side sees the line hung up.
    void ChiudiMaster();

private:
    int m_master = -1;
    // The slave descriptor kept open in TieneSlave mode.
    int m_slaveTenuto = -1;
    qint64 m_scritti = 0;
    QString m_slave;
};

} // namespace velkor::simulatore
