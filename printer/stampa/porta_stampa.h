// A parallel port of the printers: raw bytes to its device ("LPT1" is
// /dev/lp0 and "LPT2" /dev/lp1 unless porte.ini names another device, such as
// /dev/usb/lp0 or a file).
//
// The bytes are written by a thread of the port, so that a printer that is
// off-line or out of paper never holds up the console: what a job prints waits
// in memory until the device takes it, in order, job after job. One job at a
// time holds the port, from Apri to Chiudi. Write failures are gathered for
// the caller, which logs them on its own thread. Each job has a number, by
// which the caller asks whether its bytes have reached the device.
#pragma once

#include "printer/stampa/uscita_righe.h"

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <memory>

namespace velkor {

class PortaStampa {
public:
    PortaStampa();
    // Waits a little for the bytes still to be written, then leaves them.
    ~PortaStampa();
    PortaStampa(const PortaStampa&) = delete;
    PortaStampa& operator=(const PortaStampa&) = delete;

    // Starts a job on `dispositivo` (an existing device or file, opened for
    // appending). False with the reason in `errore` when the port is held by
    // another job or the device cannot be opened.
    bool Apri(const QString& dispositivo, QString& errore);
    bool Aperta() const { return m_fd >= 0; }
    // Hands bytes of the open job to the writer; nothing without a job.
    void Scrivi(const QByteArray& dati);
    // Ends the job: its bytes are still written, then the device is closed.
    void Chiudi();

    // Failures of the writer since the last call.
    QStringList ErroriScrittura();
    // Waits until every byte handed over has been written or has failed;
    // false when `ms` passed first.
    bool AttendiScrittura(int ms);

    // The number of the job opened last (0 before the first): jobs count
    // from 1 in the order they were opened.
    qint64 Lavoro() const { return m_ultimoLavoro; }
    enum class EsitoLavoro { Scritto, InCorso, Perso };
    // How job `lavoro` stands, after waiting at most `ms` for it to end:
    // every byte written and the device closed; still open or waiting for
    // the device; or some bytes lost (the device failed, or the port ended
    // before them). A loss is told once.
    EsitoLavoro Esito(qint64 lavoro, int ms);

    struct Stato;

private:
    std::shared_ptr<Stato> m_stato;
    int m_fd = -1;
    qint64 m_ultimoLavoro = 0;
};

// The lines of a port job: Latin-1 text, each line ended by CR LF, a form
// feed inside a text written as it stands. A page break asked for by the
// caller writes nothing: a port's printer keeps its own paper.
class UscitaPorta : public UscitaRighe {
public:
    explicit UscitaPorta(PortaStampa& porta) : m_porta(porta) {}
    ~UscitaPorta() override { m_porta.Chiudi(); }
    void SaltoPagina() override {}

protected:
    void Scrivi(int colonna, const QString& testo) override { m_porta.Scrivi(testo.toLatin1()); }
    void FineRiga() override { m_porta.Scrivi(QByteArrayLiteral("\r\n")); }
    void FinePagina() override { m_porta.Scrivi(QByteArrayLiteral("\f")); }

private:
    PortaStampa& m_porta;
};

} // namespace velkor
