/*
 * Checks the camera component from the address rules up to its window, and the HTTP view against a
 * real socket. The component tests create it through the registry with a view factory that only
 * records addresses, so they compare lists of URLs and the state of widgets and need no network.
 * The timers' effects are driven by calling the tick directly instead of waiting. The last two
 * tests use the real view with a small loopback server, and there the event loop has to run for
 * the page to arrive.
 */
#include "video/telecam/telecamera.h"

#include "common/registro_componenti.h"
#include "tests/support/cartella_prova.h"
#include "video/telecam/registra_telecam.h"
#include "video/telecam/windows/telec.h"
#include "video/telecam/windows/vista_pagina.h"

#include <QBuffer>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTcpServer>
#include <QTcpSocket>
#include <QTextBrowser>
#include <QTimer>
#include <QToolButton>

namespace velkor::telecam {
namespace {

// A page view that records the addresses it is asked to show.
class VistaFinta : public VistaPagina {
public:
    explicit VistaFinta(QStringList& pagine) : m_pagine(pagine) {}
    void Naviga(const QUrl& pagina) override { m_pagine << pagina.toString(); }

private:
    // A reference to the fixture's list, so the recorded addresses outlive a view that goes away
    // with its window. The list must outlive every view.
    QStringList& m_pagine;
};

class TelecameraTest : public prova::CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        RegistraComponenteTelecam();
        // Set before the first camera is added, since adding one opens the window and navigates.
        // The lambda captures the fixture, so it must not stay installed after the test.
        Telecamera::ImpostaFabbricaVista([this] { return new VistaFinta(m_pagine); });
        m_componente = RegistroComponenti::CreaCome<ITelecamera>(kClasseTelecamera);
        // The same object seen as its concrete class, to reach the list and the window;
        // m_componente keeps the ownership. If the cast fails, the fatal assertion keeps the test
        // body from running on a null pointer.
        m_telecamera = dynamic_cast<Telecamera*>(m_componente.get());
        ASSERT_NE(m_telecamera, nullptr);
    }
    void TearDown() override
    {
        // The component goes first, while the list its views write to still exists; then the
        // factory that holds this fixture is cleared.
        m_componente.reset();
        Telecamera::ImpostaFabbricaVista({});
        CartellaProva::TearDown();
    }

    // Null while no camera is listed, so the two helpers below need at least one camera added.
    Telec* Finestra() const { return m_telecamera->Finestra(); }
    bool IndicatoreVisibile() const
    {
        // isHidden() looks at the widget's own state and not at its parents', so the answer does
        // not depend on the window being on screen. One shown widget is enough for true; false
        // means that both are hidden.
        return !Finestra()->IconeTelecamera()->isHidden() || !Finestra()->Label1()->isHidden();
    }
    bool PulsantiVisibili() const
    {
        return !Finestra()->ComandoGiroTelecamere(0)->isHidden() || !Finestra()->ComandoGiroTelecamere(1)->isHidden();
    }
    void Aggiungi(const char* nome) { m_componente->AddTelecam(QStringLiteral("Cam ") + nome, nome, "/snap.jpg"); }

    QStringList m_pagine;
    std::unique_ptr<ITelecamera> m_componente;
    Telecamera* m_telecamera = nullptr;
};

TEST(IndirizzoPagina, SoloHostPortaPercorsoEQuery)
{
    struct Caso {
        const char* indirizzo;
        const char* coda;
        const char* attesa; // "" = refused
    };
    // The tail may be empty or start with "/" or "?". User names, a path or query inside the host
    // part, a port that is not a number, an empty host, a fragment and a space are refused.
    const Caso casi[] = {
        {"cam1", "/snap.jpg", "http://cam1/snap.jpg"},
        {"127.0.0.1:8080", "/img?res=1&q=2", "http://127.0.0.1:8080/img?res=1&q=2"},
        {"cam1", "", "http://cam1"},
        {"cam1", "?foto=1", "http://cam1?foto=1"},
        {"admin:segreto@cam1", "/snap.jpg", ""},
        {"admin@cam1", "/snap.jpg", ""},
        {"cam1/pagina", "", ""},
        {"cam1?x=1", "", ""},
        {"cam1:porta", "/x", ""},
        {"", "/x", ""},
        {"cam1", "snap.jpg", ""},       // would run into the host name
        {"cam1", "//altro/x", ""},      // a second host
        {"cam1", "/x#frammento", ""},
        {"cam1", "/a b", ""},
    };
    for (const Caso& c : casi) {
        const std::optional<QUrl> url = IndirizzoPagina(QString::fromLatin1(c.indirizzo), QString::fromLatin1(c.coda));
        // A refused address becomes an empty string, so one comparison covers both outcomes.
        EXPECT_EQ(url ? url->toString() : QString(), QString::fromLatin1(c.attesa)) << c.indirizzo << c.coda;
    }
}

TEST(IndirizzoPagina, LaDidascaliaNonMostraPassword)
{
    const QUrl url = *IndirizzoPagina(QStringLiteral("cam1"), QStringLiteral("/cgi?user=op&PassWord=x&pwd=y&res=2"));
    // Password keys are dropped whatever their case, and the other items keep their order.
    EXPECT_EQ(TestoIndirizzo(url), QStringLiteral("http://cam1/cgi?user=op&res=2"));
    // With its only item dropped, the query loses its "?" as well.
    EXPECT_EQ(Telec::Didascalia({QStringLiteral("Ingresso"), QStringLiteral("cam1"), QStringLiteral("/cgi?pwd=y")}, true),
              QStringLiteral("Ingresso http://cam1/cgi"));
}

TEST_F(TelecameraTest, UnaTelecameraGiaInElencoSiMostraDiNuovo)
{
    Aggiungi("a");
    Aggiungi("b");
    Aggiungi("a");
    EXPECT_EQ(m_telecamera->Lista().Numero(), 2);
    // Positions count from 1: adding "a" again moves back from 2 to 1 and navigates once more,
    // without a second entry.
    EXPECT_EQ(m_telecamera->Lista().Corrente(), 1);
    EXPECT_EQ(m_pagine, (QStringList{"http://a/snap.jpg", "http://b/snap.jpg", "http://a/snap.jpg"}));
    EXPECT_EQ(Finestra()->windowTitle(), QStringLiteral("Cam a http://a/snap.jpg"));
    EXPECT_EQ(Finestra()->HiTime1()->interval(), 6000);
    EXPECT_TRUE(Finestra()->HiTime1()->isActive());
}

TEST_F(TelecameraTest, ConUnaTelecameraIndicatoreEPulsantiNascosti)
{
    Aggiungi("a");
    ASSERT_NE(Finestra(), nullptr);
    EXPECT_FALSE(IndicatoreVisibile());
    EXPECT_FALSE(PulsantiVisibili());
    Aggiungi("b");
    EXPECT_TRUE(IndicatoreVisibile());
    EXPECT_EQ(Finestra()->Label1()->text(), QStringLiteral("2"));
    // Button 0 starts the tour and button 1 stops it; only the one that applies is shown.
    EXPECT_FALSE(Finestra()->ComandoGiroTelecamere(0)->isHidden());
    EXPECT_TRUE(Finestra()->ComandoGiroTelecamere(1)->isHidden());
}

TEST_F(TelecameraTest, IlGiroAlternaLeTelecamere)
{
    Aggiungi("a");
    Aggiungi("b");
    m_pagine.clear();
    Finestra()->ComandoGiroTelecamere(0)->click();
    EXPECT_TRUE(Finestra()->TimerGiroTeleCamere()->isActive());
    EXPECT_EQ(Finestra()->TimerGiroTeleCamere()->interval(), 30000);
    EXPECT_TRUE(Finestra()->ComandoGiroTelecamere(0)->isHidden());
    EXPECT_FALSE(Finestra()->ComandoGiroTelecamere(1)->isHidden());
    Finestra()->TickGiro();
    Finestra()->TickGiro();
    Finestra()->TickGiro();
    // The tour starts from "b", the last one added, so the first tick wraps round to "a". Three
    // entries for three ticks also show that the click itself did not navigate.
    EXPECT_EQ(m_pagine, (QStringList{"http://a/snap.jpg", "http://b/snap.jpg", "http://a/snap.jpg"}));
    EXPECT_EQ(Finestra()->windowTitle(), QStringLiteral("http://a/snap.jpg")); // no description on tour
    EXPECT_TRUE(Finestra()->TimerGiroTeleCamere()->isActive());

    Finestra()->ComandoGiroTelecamere(1)->click();
    EXPECT_FALSE(Finestra()->GiroAttivo());
    EXPECT_FALSE(Finestra()->TimerGiroTeleCamere()->isActive());
    Finestra()->TickGiro();
    // A tick that comes after the stop is ignored.
    EXPECT_EQ(m_pagine.size(), 3);
    // The icon steps once and leaves the tour stopped.
    Finestra()->IconeTelecamera()->click();
    EXPECT_EQ(m_pagine.last(), QStringLiteral("http://b/snap.jpg"));
    EXPECT_FALSE(Finestra()->TimerGiroTeleCamere()->isActive());
}

TEST_F(TelecameraTest, Rimozioni)
{
    Aggiungi("a");
    Aggiungi("b");
    Aggiungi("c");
    // Not listed: nothing changes.
    m_componente->RemTelecam(QStringLiteral("x"), QStringLiteral("/snap.jpg"));
    EXPECT_EQ(m_telecamera->Lista().Numero(), 3);
    // The current last camera: the new last one shows.
    m_pagine.clear();
    m_componente->RemTelecam(QStringLiteral("c"), QStringLiteral("/snap.jpg"));
    // "c" was third and current; with two cameras left the position drops to 2, which is "b".
    EXPECT_EQ(m_telecamera->Lista().Corrente(), 2);
    EXPECT_EQ(m_pagine, QStringList{"http://b/snap.jpg"});
    // A camera before the current one: the camera shown stays.
    m_componente->RemTelecam(QStringLiteral("a"), QStringLiteral("/snap.jpg"));
    // "b" slides from position 2 to 1 when "a" goes, so the index must follow it.
    EXPECT_EQ(m_telecamera->Lista().Corrente(), 1);
    EXPECT_EQ(m_pagine.last(), QStringLiteral("http://b/snap.jpg"));
    EXPECT_EQ(Finestra()->windowTitle(), QStringLiteral("Cam b http://b/snap.jpg"));
    EXPECT_FALSE(IndicatoreVisibile());
    // The only one: the window unloads.
    m_componente->RemTelecam(QStringLiteral("b"), QStringLiteral("/snap.jpg"));
    EXPECT_EQ(Finestra(), nullptr);
    EXPECT_EQ(m_telecamera->Lista().Corrente(), 0);
    Aggiungi("d");
    EXPECT_NE(Finestra(), nullptr);
    m_componente->Chiudi();
    EXPECT_EQ(Finestra(), nullptr);
    EXPECT_EQ(m_telecamera->Lista().Numero(), 0);
}

TEST_F(TelecameraTest, UnIndirizzoConCredenzialiNonNavigaESiRegistra)
{
    m_componente->AddTelecam(QStringLiteral("Cam"), QStringLiteral("admin:segreto@cam1"), QStringLiteral("/snap.jpg"));
    EXPECT_TRUE(m_pagine.isEmpty());
    // Refused before anything is listed or opened. The log names the failed call but must not
    // repeat the password.
    EXPECT_EQ(Finestra(), nullptr);
    EXPECT_EQ(m_telecamera->Lista().Numero(), 0);
    EXPECT_TRUE(LogContiene({QStringLiteral("error Telec: AddTelec")}));
    EXPECT_FALSE(LogContiene({QStringLiteral("segreto")}));
}

// A loopback HTTP server that answers every request with one page.
class ServerPagina : public QTcpServer {
public:
    ServerPagina(QByteArray tipo, QByteArray corpo) : m_tipo(std::move(tipo)), m_corpo(std::move(corpo))
    {
        // The request is not parsed: once the blank line that ends its headers is read, the same
        // page goes out whatever the path.
        connect(this, &QTcpServer::newConnection, this, [this] {
            QTcpSocket* s = nextPendingConnection();
            connect(s, &QTcpSocket::readyRead, s, [this, s] {
                if (!s->readAll().contains("\r\n\r\n"))
                    return;
                s->write("HTTP/1.1 200 OK\r\nContent-Type: " + m_tipo + "\r\nContent-Length: " +
                         QByteArray::number(m_corpo.size()) + "\r\nConnection: close\r\n\r\n" + m_corpo);
                // Closes only after the pending bytes are written, so the reply is not cut.
                s->disconnectFromHost();
            });
        });
        // With no port given the system picks a free one, which the tests read from serverPort().
        listen(QHostAddress(QStringLiteral("127.0.0.1")));
    }

private:
    QByteArray m_tipo;
    QByteArray m_corpo;
};

TEST(VistaHttp, MostraLaFotoDiUnServerLocale)
{
    QImage foto(8, 6, QImage::Format_RGB32);
    foto.fill(Qt::red);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    foto.save(&buffer, "PNG");
    ServerPagina server("image/png", png);
    ASSERT_TRUE(server.isListening());

    VistaHttp vista;
    vista.resize(160, 120);
    // The spy is attached before navigating, so the signal cannot be missed.
    QSignalSpy caricata(&vista, &VistaHttp::Caricata);
    vista.Naviga(*IndirizzoPagina(QStringLiteral("127.0.0.1:%1").arg(server.serverPort()), QStringLiteral("/snap")));
    // Waiting runs the event loop that serves both the server and the view, as they share this
    // thread.
    ASSERT_TRUE(caricata.wait(5000));
    EXPECT_TRUE(caricata.at(0).at(0).toBool());
    EXPECT_FALSE(vista.Immagine()->pixmap().isNull());
}

TEST(VistaHttp, MostraUnaPaginaHtmlSemplice)
{
    ServerPagina server("text/html; charset=utf-8", "<html><body><p>Ingresso nord</p><script>x()</script></body></html>");
    VistaHttp vista;
    QSignalSpy caricata(&vista, &VistaHttp::Caricata);
    // The empty tail asks for the bare host and port.
    vista.Naviga(*IndirizzoPagina(QStringLiteral("127.0.0.1:%1").arg(server.serverPort()), QString()));
    ASSERT_TRUE(caricata.wait(5000));
    EXPECT_TRUE(caricata.at(0).at(0).toBool());
    EXPECT_TRUE(vista.Testo()->toPlainText().contains(QStringLiteral("Ingresso nord")))
        << vista.Testo()->toPlainText().toStdString();
}

} // namespace
} // namespace velkor::telecam
