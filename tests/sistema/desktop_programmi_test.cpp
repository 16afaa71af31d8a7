// The links program and the utilities on a real X server under openbox, as
// an operator meets them: while a window holds the greyed main window, a
// click on the main window gives the keyboard back to the window that holds
// it (the main window stays disabled, its keys would be lost), and Escape on
// that window gives the main window back with the keyboard. The windows are
// opened from the keyboard; the focus is read from the X server. Without
// Xvfb or openbox the test is skipped and says why.
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "tests/sistema/server_x.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/links_prova.h"

#include <QRect>
#include <functional>

namespace velkor::prova {
namespace {

// How long a step of a program or of the window manager may take on a busy
// machine; only a check that fails waits it out.
constexpr int kAttesaProgramma = 30000;

class DesktopProgrammiTest : public CartellaProva {
protected:
    void TearDown() override
    {
        TerminaProcesso(m_programma);
        CartellaProva::TearDown();
    }

    // The window with the keyboard, and its caption.
    quint32 Fuoco() const { return m_x.X({"xdotool", "getwindowfocus", "-f"}).trimmed().toUInt(); }
    QString Nome(quint32 id) const { return m_x.XSu(id, {"xdotool", "getwindowname", QString::number(id)}).trimmed(); }

    // Waits up to kAttesaProgramma for the keyboard to be in a window captioned
    // `titolo`; its id, 0 when it did not come.
    quint32 AttendiFuocoSu(const QString& titolo) const
    {
        for (QDeadlineTimer scadenza(kAttesaProgramma); !scadenza.hasExpired(); QTest::qWait(100))
            if (const quint32 id = Fuoco(); id && Nome(id) == titolo)
                return id;
        return 0;
    }

    QRect Cornice(quint32 id) const
    {
        QRect r;
        for (const QString& riga : m_x.XSu(id, {"xdotool", "getwindowgeometry", "--shell", QString::number(id)}).split('\n')) {
            const int valore = riga.section(QLatin1Char('='), 1).toInt();
            if (riga.startsWith(QLatin1String("X=")))
                r.moveLeft(valore);
            else if (riga.startsWith(QLatin1String("Y=")))
                r.moveTop(valore);
            else if (riga.startsWith(QLatin1String("WIDTH=")))
                r.setWidth(valore);
            else if (riga.startsWith(QLatin1String("HEIGHT=")))
                r.setHeight(valore);
        }
        return r;
    }

    // The program's visible window captioned otherwise than `altro`.
    quint32 AltraFinestra(const QString& altro) const
    {
        for (const QString& riga : m_x.X({"xdotool", "search", "--all", "--onlyvisible", "--pid",
                                          QString::number(m_programma.processId()), "--name", "."})
                                       .split('\n', Qt::SkipEmptyParts)) {
            const quint32 id = riga.trimmed().toUInt();
            if (id && Nome(id) != altro)
                return id;
        }
        return 0;
    }

    ServerX m_x;
    QProcess m_programma;
};

TEST_F(DesktopProgrammiTest, UnClicSullaFinestraTenutaRidaLaTastieraAllaFinestraCheLaTiene)
{
    QString motivo;
    if (!m_x.Avvia(motivo))
        GTEST_SKIP() << "no X server with a window manager: " << motivo.toStdString();

    const auto lingue = [](const QString& cartella) {
        CreaDatabaseDaSchema(cartella, QStringLiteral("LangC9.mdb"));
        Database db = Database::Apri(cartella, QStringLiteral("LangC9.mdb"));
        for (const int codice : {600, 650})
            db.Execute(QStringLiteral("INSERT INTO EvId (EventCode) VALUES (?)"), {codice});
    };
    struct Caso {
        const char* programma;
        const char* come;
        std::function<void(const QString&)> prepara;
        // The keys that open the holding window from the main window's first
        // control; none where it opens by itself.
        QStringList tasti;
        QString titolo;
        // The main window's caption, where keys open the holding window.
        QString titoloPrincipale = {};
    };
    const QStringList finoATrova(8, QStringLiteral("Tab"));
    const Caso casi[] = {
        {VELKOR_PANELLANG, "Find, modeless", lingue, finoATrova + QStringList{"space"},
         QStringLiteral("Message Number"), QStringLiteral("Cresta 9 Languages")},
        {VELKOR_PANELLANG, "Add Code, modal", lingue, finoATrova + QStringList{"Tab", "space"},
         QStringLiteral("Event Code"), QStringLiteral("Cresta 9 Languages")},
        // A workstation without a server number opens its editor by itself.
        {VELKOR_LINKS, "the workstation editor",
         [](const QString& cartella) {
             PreparaLinks(cartella);
             AggiungiRiga(cartella, "CfgWKS", {{"Descrizione", "Centro"}, {"IdWKS", 5}, {"TipoWKS", 1}});
         },
         {}, QStringLiteral("Terminal ID")},
        {VELKOR_SOUNDCFG, "the sound file chooser",
         [](const QString& cartella) { CreaDatabaseDaSchema(cartella, QStringLiteral("suoni.mdb")); },
         {"Tab", "Tab", "Tab", "space"}, QStringLiteral("Select File"), QStringLiteral("Sounds Setting")},
        {VELKOR_DBMAINT, "the database chooser", [](const QString&) {}, {"space"},
         QStringLiteral("Select Database to Compact"), QStringLiteral("Kord DataBase Maintenance")},
    };
    int numero = 0;
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.come);
        const QString cartella = m_dir.filePath(QString::number(++numero));
        ASSERT_TRUE(QDir().mkpath(cartella));
        caso.prepara(cartella);
        m_programma.setProcessEnvironment(m_x.Ambiente());
        m_programma.setWorkingDirectory(cartella);
        m_programma.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        LegaAlTest(m_programma);
        m_programma.start(QString::fromLocal8Bit(caso.programma), {});
        ASSERT_TRUE(m_programma.waitForStarted(10000));

        quint32 principale = 0;
        if (!caso.tasti.isEmpty()) {
            // The main window, given the keyboard as a click on its title
            // would: a window manager may leave a new window without it.
            for (QDeadlineTimer scadenza(kAttesaProgramma);
                 !scadenza.hasExpired() && Nome(Fuoco()) != caso.titoloPrincipale; QTest::qWait(200)) {
                const QString trovata = m_x.X({"xdotool", "search", "--all", "--onlyvisible", "--pid",
                                               QString::number(m_programma.processId()), "--name",
                                               QLatin1Char('^') + caso.titoloPrincipale + QLatin1Char('$')});
                if (const quint32 id = trovata.section(QLatin1Char('\n'), 0, 0).trimmed().toUInt())
                    m_x.X({"xdotool", "windowactivate", QString::number(id)});
            }
            principale = Fuoco();
            ASSERT_EQ(Nome(principale), caso.titoloPrincipale) << "the main window did not take the keyboard";
            // Its first control takes the focus once the program has seen the
            // activation, which comes after the window manager's.
            ASSERT_TRUE(m_x.Risponde(principale)) << "the program did not answer the window manager's ping";
            for (const QString& tasto : caso.tasti) {
                m_x.X({"xdotool", "key", "--clearmodifiers", tasto});
                QTest::qWait(100);
            }
        }
        const quint32 dialogo = AttendiFuocoSu(caso.titolo);
        ASSERT_NE(dialogo, 0u) << "the window did not open with the keyboard; it is in \"" << Nome(Fuoco()).toStdString()
                               << "\"";
        if (!principale)
            principale = AltraFinestra(caso.titolo);
        ASSERT_NE(principale, 0u);

        // The holding window moved aside, the operator clicks on the greyed
        // main window where nothing covers it.
        m_x.X({"xdotool", "windowmove", QString::number(dialogo), "0", "0"});
        QTest::qWait(300);
        const QRect sopra = Cornice(dialogo);
        const QRect sotto = Cornice(principale);
        const QPoint punto = sotto.bottomRight() - QPoint(20, 20);
        ASSERT_FALSE(sopra.contains(punto)) << "the main window is covered";
        m_x.X({"xdotool", "mousemove", QString::number(punto.x()), QString::number(punto.y()), "click", "1"});
        // The keyboard is back in the holding window, and stays there.
        EXPECT_EQ(AttendiFuocoSu(caso.titolo), dialogo) << "the keyboard went to \"" << Nome(Fuoco()).toStdString()
                                                       << "\"";
        QTest::qWait(500);
        EXPECT_EQ(Fuoco(), dialogo) << "the keyboard went to \"" << Nome(Fuoco()).toStdString() << "\"";

        // Escape closes it: the main window has the keyboard again.
        m_x.X({"xdotool", "key", "--clearmodifiers", "Escape"});
        EXPECT_NE(AttendiFuocoSu(Nome(principale)), 0u) << "the keyboard went to \"" << Nome(Fuoco()).toStdString()
                                                       << "\"";
        TerminaProcesso(m_programma);
    }
}

} // namespace
} // namespace velkor::prova
