// Another program on a database file (velkor_tieni_database), for the tests
// that check what the console does with a file some other program holds.
#pragma once

#include <QProcess>
#include <QString>
#include <string>

namespace velkor::prova {

// Another program with a database file open: a process of its own, so that
// its locks are another program's. Each line it is given runs as SQL on its
// one connection; Esegui returns its answer ("ok" or "errore ...").
class AltroProgramma {
public:
    explicit AltroProgramma(const QString& percorso)
    {
        m_processo.setProgram(QStringLiteral(VELKOR_TIENI_DATABASE));
        m_processo.setArguments({percorso});
        m_processo.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_processo.start();
        m_processo.waitForStarted(10000);
    }
    ~AltroProgramma() { Chiudi(); }

    std::string Esegui(const QString& sql)
    {
        m_processo.write(sql.toUtf8() + '\n');
        while (!m_processo.canReadLine() && m_processo.waitForReadyRead(15000)) {
        }
        return m_processo.readLine().trimmed().toStdString();
    }

    // Ends its input: it closes its connection and ends. Its exit code.
    int Chiudi()
    {
        if (m_processo.state() != QProcess::NotRunning) {
            m_processo.closeWriteChannel();
            if (!m_processo.waitForFinished(15000)) {
                m_processo.kill();
                m_processo.waitForFinished(5000);
                return -1;
            }
        }
        return m_processo.exitStatus() == QProcess::NormalExit ? m_processo.exitCode() : -1;
    }

private:
    QProcess m_processo;
};

} // namespace velkor::prova
