// Fixture of the system tests: a demo application folder whose receiver link
// (COM1) is a pseudo-terminal, the console program started in it offscreen,
// and the rows that the console archives in its live event table.
#pragma once

#include "common/platform/database.h"
#include "tests/support/cartella_prova.h"

#include <QFile>
#include <QProcess>

namespace velkor::prova {

struct Riga {
    int codPeriferica, settore, tipoEvento, zona, stato;
};

class ConsoleSistemaProva : public CartellaProva {
protected:
    void TearDown() override
    {
        if (m_console.state() != QProcess::NotRunning) {
            m_console.kill();
            m_console.waitForFinished(5000);
        }
        CartellaProva::TearDown();
    }

    // The rows of event code `codice` in the live event table; none while the
    // console has not created it.
    QList<Riga> Righe(int codice) const
    {
        QList<Riga> righe;
        if (!QFile::exists(Percorso("evtres.mdb")))
            return righe;
        try {
            Database db = Database::Apri(m_dir.path(), QStringLiteral("evtres.mdb"));
            Recordset rs = db.SnapshotTabella(QStringLiteral("eventi"));
            while (!rs.Eof()) {
                if (rs.Intero("TipoEvento") == codice)
                    righe.append({rs.Intero("CodPeriferica"), rs.Intero("NumSettore"), rs.Intero("TipoEvento"),
                                  rs.Intero("NumZona"), rs.Intero("stato")});
                rs.MoveNext();
            }
        } catch (const std::exception&) {
            // The console holds the database for a moment: read again later.
        }
        return righe;
    }

    // The demo folder with COM1 on the device `porta`, in the framing asked for.
    void PreparaCartella(const QString& porta, bool esadecimale)
    {
        ASSERT_EQ(QProcess::execute(QStringLiteral(VELKOR_DEMO), {m_dir.path()}), 0);
        ScriviFile("porte.ini", ("1=" + porta + "\n").toLocal8Bit());
        QByteArray impostazioni = "[Rete]\nChiaveMasterPredefinita=90690593\n";
        if (esadecimale)
            impostazioni += "[Seriale]\nTrame=esadecimale\n";
        ScriviFile("impostazioni.ini", impostazioni);
        QFile::setPermissions(Percorso("impostazioni.ini"), QFile::ReadOwner | QFile::WriteOwner);
    }
    void AvviaConsole()
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        m_console.setProcessEnvironment(ambiente);
        m_console.setWorkingDirectory(m_dir.path());
        m_console.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_console.start(QStringLiteral(VELKOR_CONSOLE), {});
        ASSERT_TRUE(m_console.waitForStarted(10000));
    }

    QProcess m_console;
};

} // namespace velkor::prova
