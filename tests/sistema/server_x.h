// An X server of the test's own, as the desktop tests use it: an Xvfb that
// picks a free display itself, openbox on it where the test wants a window
// manager, and the X tools (xdotool, xprop) run on that display. Everything
// it started ends with it.
#pragma once

#include "tests/support/programma_console.h"

#include <QDeadlineTimer>
#include <QProcess>
#include <QStandardPaths>
#include <QTest>
#include <gtest/gtest.h>

namespace velkor::prova {

class ServerX {
public:
    // How long the server or the window manager may take to start: a busy
    // machine may leave them without a core for seconds, and a test that
    // finds neither is skipped. Only one that does not start waits it out.
    static constexpr int kAttesaAvvio = 60000;

    ServerX() = default;
    ServerX(const ServerX&) = delete;
    ServerX& operator=(const ServerX&) = delete;
    ~ServerX() { Ferma(); }

    // The X server, then openbox on it; false (with the reason) when either
    // is missing or does not start.
    bool Avvia(QString& motivo) { return AvviaServer(motivo) && AvviaGestore(motivo); }

    // The X server alone (a bare server, as a kiosk session runs it).
    bool AvviaServer(QString& motivo)
    {
        for (const char* strumento : {"Xvfb", "xprop", "xdotool", "xwininfo"})
            if (QStandardPaths::findExecutable(QString::fromLatin1(strumento)).isEmpty()) {
                motivo = QStringLiteral("%1 is not installed (scripts/setup installs it)").arg(strumento);
                return false;
            }
        LegaAlTest(m_server);
        m_server.start(QStringLiteral("Xvfb"), {"-displayfd", "1", "-screen", "0", "1280x1024x24", "-nolisten", "tcp"});
        if (!m_server.waitForStarted(kAttesaAvvio)) {
            motivo = QStringLiteral("Xvfb does not start");
            return false;
        }
        QByteArray uscita;
        QDeadlineTimer scadenza(kAttesaAvvio);
        while (!uscita.contains('\n') && !scadenza.hasExpired() && m_server.state() == QProcess::Running)
            if (m_server.waitForReadyRead(500))
                uscita += m_server.readAllStandardOutput();
        bool ok = false;
        const int numero = uscita.trimmed().toInt(&ok);
        if (!ok) {
            motivo = QStringLiteral("Xvfb gave no display: ") + QString::fromLocal8Bit(m_server.readAllStandardError());
            return false;
        }
        m_display = QStringLiteral(":%1").arg(numero);
        return true;
    }

    // openbox on the server, once it has taken the display.
    bool AvviaGestore(QString& motivo)
    {
        if (QStandardPaths::findExecutable(QStringLiteral("openbox")).isEmpty()) {
            motivo = QStringLiteral("openbox is not installed (scripts/setup installs it)");
            return false;
        }
        m_gestore.setProcessEnvironment(Ambiente());
        LegaAlTest(m_gestore);
        m_gestore.start(QStringLiteral("openbox"), {"--sm-disable"});
        if (!m_gestore.waitForStarted(kAttesaAvvio)) {
            motivo = QStringLiteral("openbox does not start");
            return false;
        }
        for (QDeadlineTimer attesa(kAttesaAvvio); !attesa.hasExpired(); QTest::qWait(100))
            if (X({"xprop", "-root", "_NET_SUPPORTING_WM_CHECK"}).contains(QLatin1String("window id")))
                return true;
        motivo = QStringLiteral("openbox did not take the display");
        return false;
    }

    // The window manager and the server stopped (the programs shown there
    // first, by their owner).
    void Ferma()
    {
        TerminaProcesso(m_gestore);
        TerminaProcesso(m_server);
    }

    // The environment of a program shown on this server.
    QProcessEnvironment Ambiente() const
    {
        QProcessEnvironment ambiente = QProcessEnvironment::systemEnvironment();
        ambiente.insert(QStringLiteral("DISPLAY"), m_display);
        ambiente.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("xcb"));
        ambiente.remove(QStringLiteral("WAYLAND_DISPLAY"));
        return ambiente;
    }

    // The display the server took, as ":n".
    const QString& Display() const { return m_display; }

    // Runs an X tool on this server; its output.
    QString X(const QStringList& comando) const
    {
        QProcess p;
        p.setProcessEnvironment(Ambiente());
        p.start(comando.first(), comando.mid(1));
        if (!p.waitForFinished(30000)) {
            ADD_FAILURE() << comando.join(QLatin1Char(' ')).toStdString() << " did not finish";
            return {};
        }
        return QString::fromLocal8Bit(p.readAllStandardOutput());
    }

private:
    QProcess m_server;
    QProcess m_gestore;
    QString m_display;
};

} // namespace velkor::prova
