#include "console/shell/applicazione.h"

#include "common/errore.h"
#include "common/platform/timer.h"
#include "common/registro_errori.h"
#include "common/riga_comando.h"
#include "console/shell/uscita.h"

#include <QEvent>
#include <QSocketNotifier>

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

} // namespace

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
