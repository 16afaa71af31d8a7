// Fixture of the system tests: a demo application folder whose receiver link
// (COM1) is a pseudo-terminal, the console program started in it offscreen,
// and the rows that the console archives in its live event table.
#pragma once

#include "tests/support/cartella_prova.h"
#include "tests/support/programma_console.h"
#include "tests/support/pty.h"
#include "tests/support/righe_eventi.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>
#include <functional>
#include <string>

namespace velkor::prova {

using Riga = RigaEventoLetta;

// The rows of event code `codice` in the live event table of the folder;
// none while the console has not created it.
inline QList<Riga> RigheEventi(const QString& cartella, int codice)
{
    QList<Riga> righe;
    if (!QFile::exists(QDir(cartella).filePath(QStringLiteral("evtres.mdb"))))
        return righe;
    try {
        for (const Riga& r : RigheEventi(cartella))
            if (r.tipoEvento == codice)
                righe.append(r);
    } catch (const std::exception&) {
        // The console holds the database for a moment: read again later.
    }
    return righe;
}

class ConsoleSistemaProva : public CartellaProva {
protected:
    void TearDown() override
    {
        TerminaProcesso(m_console);
        CartellaProva::TearDown();
    }

    // The rows of event code `codice` in the live event table; none while the
    // console has not created it.
    QList<Riga> Righe(int codice) const { return RigheEventi(m_dir.path(), codice); }

    // The demo folder with COM1 on the device `porta`, in the framing asked
    // for; `opzioni` go to the demo's preparation (--vrx=address: a recorder).
    void PreparaCartella(const QString& porta, bool esadecimale, const QStringList& opzioni = {})
    {
        ASSERT_EQ(QProcess::execute(QStringLiteral(VELKOR_DEMO), QStringList{m_dir.path()} + opzioni), 0);
        ScriviFile("porte.ini", ("1=" + porta + "\n").toLocal8Bit());
        QByteArray impostazioni = "[Rete]\nChiaveMasterPredefinita=90690593\n";
        if (esadecimale)
            impostazioni += "[Seriale]\nTrame=esadecimale\n";
        ScriviFile("impostazioni.ini", impostazioni);
        QFile::setPermissions(Percorso("impostazioni.ini"), QFile::ReadOwner | QFile::WriteOwner);
    }
    // The demo folder with the bus link that `opzione` adds on COM `com`:
    // COM1 (the receiver link) on the pseudo-terminal `lir`, COM `com` on
    // `linea`, the far end of the bus.
    void PreparaCartellaConBus(const QString& opzione, Pty& lir, int com, Pty& linea)
    {
        ASSERT_TRUE(lir.Valido());
        ASSERT_TRUE(linea.Valido());
        ASSERT_EQ(QProcess::execute(QStringLiteral(VELKOR_DEMO), {m_dir.path(), opzione}), 0);
        ScriviFile("porte.ini",
                   ("1=" + lir.PercorsoSlave() + "\n" + QString::number(com) + "=" + linea.PercorsoSlave() + "\n")
                       .toLocal8Bit());
    }
    void AvviaConsole() { ASSERT_TRUE(AvviaProgrammaConsole(m_console, m_dir.path())); }

    // Starts the simulated receiver with `argomenti` and gives the
    // pseudo-terminal it serves (its first line; "" when it wrote none).
    // Everything it wrote so far is left in `uscita`.
    static QString AvviaSimulatoreRicevitore(QProcess& simulatore, const QStringList& argomenti, QByteArray& uscita)
    {
        LegaAlTest(simulatore);
        simulatore.start(QStringLiteral(VELKOR_SIMULATORE), argomenti);
        if (!simulatore.waitForStarted(10000))
            return {};
        while (!uscita.contains('\n') && simulatore.waitForReadyRead(10000))
            uscita += simulatore.readAllStandardOutput();
        return QString::fromLocal8Bit(uscita.left(uscita.indexOf('\n')));
    }

    // Plays the simulated far end of a bus (its Passo) and drains the
    // receiver line until `fatto` holds, the time is up or the console stops.
    template <typename Simulatore>
    bool ServiFinche(Simulatore& simulatore, Pty& ricevitore, const std::function<bool()>& fatto, int ms)
    {
        QDeadlineTimer scadenza(ms);
        while (!fatto() && !scadenza.hasExpired() && m_console.state() == QProcess::Running) {
            for (int i = 0; i < 50; ++i) {
                simulatore.Passo();
                ricevitore.Disponibili();
                QThread::msleep(2);
            }
        }
        return fatto();
    }

    // The states of the rows of event 21 (communication) of one peripheral:
    // they change when its link is lost and when it is found again.
    QList<int> StatiColloquio(int codPeriferica) const
    {
        QList<int> stati;
        for (const Riga& r : Righe(21))
            if (r.codPeriferica == codPeriferica)
                stati << r.stato;
        return stati;
    }

    // What the console program wrote so far, kept across reads: its output,
    // and its errors where it was started with the channels merged.
    QString UscitaConsole()
    {
        m_uscitaConsole += m_console.readAllStandardOutput();
        return QString::fromLocal8Bit(m_uscitaConsole);
    }

    // How the console program stands, for a failure: running, or ended and
    // how; what it wrote; the error log.
    std::string ComeStaLaConsole()
    {
        QString stato = QStringLiteral("the console is running");
        if (m_console.state() == QProcess::NotRunning)
            stato = m_console.exitStatus() == QProcess::CrashExit
                ? QStringLiteral("the console was killed or crashed")
                : QStringLiteral("the console ended with status %1").arg(m_console.exitCode());
        return (stato + QStringLiteral("\nIt wrote:\n") + UscitaConsole() + QStringLiteral("\nerrori.log:\n")
                + RigheLog().join(QLatin1Char('\n')))
            .toStdString();
    }

    QProcess m_console;
    QByteArray m_uscitaConsole;
};

} // namespace velkor::prova
