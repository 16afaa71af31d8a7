#include "console/shell/applicazione.h"

#include "common/errore.h"
#include "common/platform/timer.h"
#include "common/registro_errori.h"
#include "common/riga_comando.h"
#include "console/shell/uscita.h"

#include <QEvent>
#include <QLoggingCategory>
#include <QSocketNotifier>
#include <QThread>

#include <atomic>

#include <X11/Xlib.h>
#include <xcb/xcb.h>

#include <cerrno>
#include <csignal>
#include <cstring>
#include <fcntl.h>
#include <unistd.h>

namespace velkor {

namespace {

QString Destinatario(const QObject* destinatario)
{
    if (destinatario == nullptr)
        return QStringLiteral("?");
    const QString nome = destinatario->objectName();
    const QString classe = QString::fromLatin1(destinatario->metaObject()->className());
    return nome.isEmpty() ? classe : classe + QLatin1Char(':') + nome;
}

void Registra(const QObject* destinatario, const QEvent* evento, int numero, const QString& testo)
{
    LogErrore(0, 0, numero,
              QStringLiteral("error %1 event %2: %3")
                  .arg(Destinatario(destinatario))
                  .arg(evento != nullptr ? static_cast<int>(evento->type()) : 0)
                  .arg(testo));
}

// The pipe from the signal handler to the event loop (read end, write end).
int g_pipeSegnali[2] = {-1, -1};

// Runs inside the signal: nothing but write(), which is async-signal-safe.
void SuSegnaleUscita(int segnale)
{
    const int errnoSalvato = errno;
    const unsigned char numero = static_cast<unsigned char>(segnale);
    [[maybe_unused]] const ssize_t scritti = ::write(g_pipeSegnali[1], &numero, 1);
    errno = errnoSalvato;
}

// The display's watch (SorvegliaSchermo).
QtMessageHandler g_gestorePrecedente = nullptr;
QLoggingCategory::CategoryFilter g_filtroPrecedente = nullptr;
xcb_connection_t* g_connessioneX = nullptr;
// Whether the logging rules (QT_LOGGING_RULES) want the warnings of Qt's
// default category: the console hears them whatever the rules say, since the
// loss of the display is told by one, and passes them on only when wanted.
std::atomic<bool> g_avvisiVoluti{true};

bool CategoriaPredefinita(const char* nome)
{
    return nome != nullptr && std::strcmp(nome, "default") == 0;
}

void FiltroCategorie(QLoggingCategory* categoria)
{
    if (g_filtroPrecedente)
        g_filtroPrecedente(categoria);
    if (CategoriaPredefinita(categoria->categoryName())) {
        g_avvisiVoluti = categoria->isWarningEnabled();
        categoria->setEnabled(QtWarningMsg, true);
    }
}

bool ConnessioneXPersa()
{
    return g_connessioneX != nullptr && xcb_connection_has_error(g_connessioneX) != 0;
}

// Qt's xcb platform says "The X11 connection broke ..." and then calls
// exit(1) where its event loop finds the connection in error: the message
// comes first, on the thread about to end the process. The exit runs only on
// the application's thread; another thread's message leaves it to that
// thread's next loop.
void SuMessaggioQt(QtMsgType tipo, const QMessageLogContext& contesto, const QString& testo)
{
    if (g_gestorePrecedente && (tipo != QtWarningMsg || !CategoriaPredefinita(contesto.category) || g_avvisiVoluti))
        g_gestorePrecedente(tipo, contesto, testo);
    if (tipo != QtWarningMsg && tipo != QtCriticalMsg && tipo != QtFatalMsg)
        return;
    if (!testo.startsWith(QLatin1String("The X11 connection broke")) && !ConnessioneXPersa())
        return;
    if (qApp == nullptr || QThread::currentThread() != qApp->thread())
        return;
    UscitaPerSchermoPerso(testo);
}

// Xlib's fatal I/O error, where an Xlib call finds the connection gone: in
// place of Qt's handler, which ends the process (_XDefaultIOError calls
// exit(1)), the console's exit. A call it returns from (another thread, or a
// call of the exit's own steps) goes on to the exit handler below, which
// returns too: the call fails and the display stays dead.
int SuErroreIOXlib(Display*)
{
    if (qApp != nullptr && QThread::currentThread() == qApp->thread())
        UscitaPerSchermoPerso(QStringLiteral("Xlib: fatal I/O error on the X server's connection"));
    return 0;
}

void SuUscitaXlib(Display*, void*) {}

} // namespace

bool ApplicazioneConsole::SorvegliaSchermo()
{
    auto* x11 = nativeInterface<QNativeInterface::QX11Application>();
    if (x11 == nullptr || g_connessioneX != nullptr)
        return g_connessioneX != nullptr;
    g_connessioneX = x11->connection();
    XSetIOErrorHandler(SuErroreIOXlib);
    if (Display* display = x11->display())
        XSetIOErrorExitHandler(display, SuUscitaXlib, nullptr);
    g_gestorePrecedente = qInstallMessageHandler(SuMessaggioQt);
    g_filtroPrecedente = QLoggingCategory::installFilter(FiltroCategorie);
    return true;
}

bool ApplicazioneConsole::IntercettaSegnaliUscita()
{
    if (g_pipeSegnali[0] >= 0)
        return true;
    if (::pipe2(g_pipeSegnali, O_CLOEXEC | O_NONBLOCK) != 0) {
        LogErrore(0, 0, errno, QStringLiteral("error IntercettaSegnaliUscita: ") + QString::fromLocal8Bit(std::strerror(errno)));
        g_pipeSegnali[0] = g_pipeSegnali[1] = -1;
        return false;
    }
    auto* notifica = new QSocketNotifier(g_pipeSegnali[0], QSocketNotifier::Read, this);
    connect(notifica, &QSocketNotifier::activated, this, [] {
        unsigned char numeri[16];
        ssize_t letti = 0;
        while ((letti = ::read(g_pipeSegnali[0], numeri, sizeof numeri)) > 0)
            for (ssize_t i = 0; i < letti; ++i)
                EseguiProtetto([n = numeri[i]] { UscitaPerSegnale(n); }, QStringLiteral("error UscitaPerSegnale"));
    });
    struct sigaction azione {};
    azione.sa_handler = SuSegnaleUscita;
    sigemptyset(&azione.sa_mask);
    azione.sa_flags = SA_RESTART;
    for (int segnale : {SIGTERM, SIGINT, SIGHUP})
        ::sigaction(segnale, &azione, nullptr);
    return true;
}

ApplicazioneConsole::ApplicazioneConsole(int& argc, char** argv) : QApplication(argc, argv) {}

namespace {

const QString kProgrammaConsole = QStringLiteral("velkor063");
const QString kUsoConsole =
    QStringLiteral("The supervision console of the alarm installations. It runs in its application folder, the\n"
                   "current directory, and reads every setting from there: it takes no arguments.");

} // namespace

std::optional<int> ApplicazioneConsole::EsaminaRigaComando() const
{
    return RigaComando::SenzaArgomenti(kProgrammaConsole, kUsoConsole);
}

std::optional<int> ApplicazioneConsole::EsaminaRigaComandoSenzaSchermo(int argc, char** argv)
{
    return RigaComando::SenzaArgomentiSenzaSchermo(argc, argv, kProgrammaConsole, kUsoConsole);
}

bool ApplicazioneConsole::notify(QObject* destinatario, QEvent* evento)
{
    try {
        return QApplication::notify(destinatario, evento);
    } catch (const Errore& e) {
        Registra(destinatario, evento, e.numero(), e.descrizione());
    } catch (const std::exception& e) {
        Registra(destinatario, evento, NumeroDi(e), QString::fromLocal8Bit(e.what()));
    } catch (...) {
        Registra(destinatario, evento, NumErrore::Generico, QStringLiteral("unknown error"));
    }
    return false;
}

} // namespace velkor
