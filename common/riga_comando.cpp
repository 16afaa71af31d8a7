#include "common/riga_comando.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLibraryInfo>

#include <xcb/xcb.h>

#include <chrono>
#include <cstdio>
#include <future>
#include <memory>
#include <thread>

namespace velkor {

namespace {

void Scrivi(std::FILE* flusso, const QString& testo)
{
    std::fputs(testo.toLocal8Bit().constData(), flusso);
    std::fflush(flusso);
}

bool ComeOpzione(const QString& nome)
{
    return nome.startsWith(QLatin1Char('-'));
}

// The value of one of Qt's own options that say where the windows go
// ("-platform NAME", "-display NAME", also written with "--"), read as the
// toolkit reads it: the last one given wins; empty when none is given.
std::optional<QByteArray> OpzioneQt(int argc, char** argv, QByteArrayView nome)
{
    std::optional<QByteArray> valore;
    for (int i = 1; i + 1 < argc; ++i) {
        QByteArrayView argomento(argv[i]);
        if (argomento.startsWith("--"))
            argomento = argomento.sliced(1);
        if (argomento == nome)
            valore = QByteArray(argv[++i]);
    }
    return valore;
}

// The arguments without Qt's options that choose the platform and the X
// display, which the toolkit takes out of the line itself on X's platform:
// on another one "-display NAME" stays on the application's line, and is
// still Qt's, not the program's.
QStringList ArgomentiSenzaOpzioniQt(const QStringList& argomenti)
{
    QStringList restanti;
    for (qsizetype i = 0; i < argomenti.size(); ++i) {
        QStringView argomento(argomenti[i]);
        if (argomento.startsWith(u"--"))
            argomento = argomento.sliced(1);
        if (i + 1 < argomenti.size() && (argomento == u"-platform" || argomento == u"-display"))
            ++i;
        else
            restanti << argomenti[i];
    }
    return restanti;
}

QStringList ArgomentiSenzaOpzioniQt(int argc, char** argv)
{
    QStringList argomenti;
    for (int i = 1; i < argc; ++i)
        argomenti << QString::fromLocal8Bit(argv[i]);
    return ArgomentiSenzaOpzioniQt(argomenti);
}

// How long the X server may take to answer the connection: one that takes
// it and never answers (a server hung) is a display that cannot be opened.
// A live server on a busy machine, or one still starting, may be seconds
// late; only a hung one waits this out.
constexpr auto kAttesaDisplay = std::chrono::seconds(20);

// Whether the X display opens: its server answers, and has the screen the
// name asks for (":0.5" on a server of one screen does not). A connection
// that opens stays open while the program runs: an X server with no other
// client (a bare server, a kiosk) resets when its last client leaves, and the
// toolkit's own connection made during that reset is closed by it.
bool DisplayXApribile(const QByteArray& display)
{
    int schermo = 0;
    xcb_connection_t* connessione = xcb_connect(display.constData(), &schermo);
    const bool aperto = xcb_connection_has_error(connessione) == 0
        && schermo < xcb_setup_roots_length(xcb_get_setup(connessione));
    if (!aperto)
        xcb_disconnect(connessione);
    return aperto;
}

// The platform the toolkit would start: X's, another, or none.
enum class Piattaforma { X, Altra, Nessuna };

// Whether Wayland's platform would start: installed, and a compositor
// listening where WAYLAND_DISPLAY says (a path, or a name in
// XDG_RUNTIME_DIR). Otherwise the toolkit goes on to the next platform.
bool WaylandApribile()
{
    const QString nome = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (nome.isEmpty())
        return false;
    const QString presa =
        QDir::isAbsolutePath(nome) ? nome : QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(nome);
    const QDir piattaforme(QLibraryInfo::path(QLibraryInfo::PluginsPath) + QStringLiteral("/platforms"));
    return QFileInfo(presa).exists() && !piattaforme.entryList({QStringLiteral("*wayland*")}, QDir::Files).isEmpty();
}

// The platform the toolkit would start, read as it reads the choice of the
// option -platform, else of QT_QPA_PLATFORM: a list separated by ";" of
// platform names (in any case), each maybe with its arguments after ":",
// tried in turn until one starts. X's ("xcb") is the one whose display is
// tried here; Wayland's starts only where it would (WaylandApribile), else
// the toolkit goes on to the next; any other is taken to start. With no
// choice, X's unless Wayland's would start (the toolkit tries it first).
Piattaforma PiattaformaScelta(int argc, char** argv)
{
    const std::optional<QByteArray> opzione = OpzioneQt(argc, argv, "-platform");
    const QByteArray scelta = opzione ? *opzione : qgetenv("QT_QPA_PLATFORM");
    const bool wayland = WaylandApribile();
    if (scelta.isEmpty())
        return wayland ? Piattaforma::Altra : Piattaforma::X;
    for (const QByteArray& voce : scelta.split(';')) {
        QByteArray nome;
        for (const QByteArray& parte : voce.split(':')) {
            if (!parte.isEmpty()) {
                nome = parte.toLower();
                break;
            }
        }
        if (nome.isEmpty())
            continue;
        if (nome == "xcb")
            return Piattaforma::X;
        if (!nome.startsWith("wayland") || wayland)
            return Piattaforma::Altra;
    }
    return Piattaforma::Nessuna;
}

// Why the toolkit would find no display to show the windows on: none of
// the platforms chosen would start, or, on X's platform, no X display named (neither the option -display nor DISPLAY), or
// the one named cannot be opened: its server does not answer, or not within
// kAttesaDisplay, or has not the screen. Empty when the display opens, or the
// platform is another. The toolkit aborts the program on such a display, or
// waits for ever on a server that does not answer, so it is tried first, and
// left at once; a try still waiting is left to the program's end.
QString DisplayMancante(int argc, char** argv)
{
    const Piattaforma piattaforma = PiattaformaScelta(argc, argv);
    if (piattaforma == Piattaforma::Nessuna)
        return QStringLiteral("no Wayland compositor at WAYLAND_DISPLAY (\"%1\"), and no platform chosen but Wayland's")
            .arg(qEnvironmentVariable("WAYLAND_DISPLAY"));
    if (piattaforma != Piattaforma::X)
        return {};
    const std::optional<QByteArray> opzione = OpzioneQt(argc, argv, "-display");
    const QByteArray display = opzione ? *opzione : qgetenv("DISPLAY");
    if (!opzione && display.isEmpty())
        return QStringLiteral("DISPLAY is not set");
    auto esito = std::make_shared<std::promise<bool>>();
    std::future<bool> aperto = esito->get_future();
    std::thread([display, esito] { esito->set_value(DisplayXApribile(display)); }).detach();
    if (aperto.wait_for(kAttesaDisplay) == std::future_status::ready && aperto.get())
        return {};
    return QStringLiteral("the display \"%1\" named by %2 cannot be opened")
        .arg(QString::fromLocal8Bit(display), opzione ? QStringLiteral("-display") : QStringLiteral("DISPLAY"));
}

} // namespace

RigaComando::RigaComando(const QString& programma, const QString& descrizione)
    : m_programma(programma),
      m_aiuto({QStringLiteral("h"), QStringLiteral("help"), QStringLiteral("?")},
              QStringLiteral("Shows this help and ends."))
{
    m_parser.setApplicationDescription(descrizione);
    m_parser.addOption(m_aiuto);
}

void RigaComando::Opzione(const QCommandLineOption& opzione, bool cartella)
{
    m_parser.addOption(opzione);
    if (cartella)
        m_opzioniCartella << opzione.names().constFirst();
}

void RigaComando::OpzioneValoreFacoltativo(const QString& nome, const QString& descrizione, const QString& nomeValore)
{
    m_parser.addOption(QCommandLineOption(
        nome, descrizione + QStringLiteral(" Written --%1 or --%1=%2.").arg(nome, nomeValore)));
    m_facoltative.append({nome, std::nullopt});
}

void RigaComando::Argomento(const QString& nome, const QString& descrizione, bool obbligatorio)
{
    m_parser.addPositionalArgument(nome, descrizione, obbligatorio ? nome : QLatin1Char('[') + nome + QLatin1Char(']'));
    ++m_posizionali;
    if (obbligatorio)
        ++m_obbligatori;
}

std::optional<int> RigaComando::Esamina()
{
    return Esamina(QCoreApplication::arguments().mid(1));
}

std::optional<int> RigaComando::Esamina(const QStringList& argomenti)
{
    // An option with an optional value reaches the parser without its value.
    QStringList lista = argomenti;
    for (Facoltativa& f : m_facoltative) {
        f.valore.reset();
        const QString alone = QStringLiteral("--") + f.nome;
        for (QString& a : lista) {
            if (a == QLatin1String("--"))
                break;
            if (a == alone) {
                f.valore = QString();
            } else if (a.startsWith(alone + QLatin1Char('='))) {
                f.valore = a.mid(alone.size() + 1);
                if (f.valore->isEmpty())
                    return Rifiuta(QStringLiteral("%1= wants a value after \"=\".").arg(alone));
                a = alone;
            }
        }
    }
    if (!m_parser.parse(QStringList{m_programma} + lista))
        return Rifiuta(m_parser.errorText());
    if (m_parser.isSet(m_aiuto)) {
        Scrivi(stdout, Uso());
        return 0;
    }
    const QStringList posizionali = m_parser.positionalArguments();
    for (const QString& a : posizionali) {
        if (ComeOpzione(a))
            return Rifiuta(QStringLiteral("\"%1\" starts with \"-\": it is taken for an option, not a name.").arg(a));
    }
    if (posizionali.size() < m_obbligatori)
        return Rifiuta(QStringLiteral("Missing argument."));
    if (posizionali.size() > m_posizionali)
        return Rifiuta(QStringLiteral("Unexpected argument \"%1\".").arg(posizionali.at(m_posizionali)));
    for (const QString& nome : m_opzioniCartella) {
        for (const QString& valore : m_parser.values(nome)) {
            if (ComeOpzione(valore))
                return Rifiuta(QStringLiteral("The folder of --%1, \"%2\", starts with \"-\": it is taken for an option.")
                                   .arg(nome, valore));
        }
    }
    return std::nullopt;
}

std::optional<int> RigaComando::SenzaArgomenti(const QString& programma, const QString& descrizione)
{
    RigaComando riga(programma, descrizione);
    return riga.Esamina(ArgomentiSenzaOpzioniQt(QCoreApplication::arguments().mid(1)));
}

std::optional<int> RigaComando::SenzaArgomentiSenzaSchermo(int argc, char** argv, const QString& programma,
                                                          const QString& descrizione)
{
    const QString mancante = DisplayMancante(argc, argv);
    if (mancante.isEmpty())
        return std::nullopt;
    RigaComando riga(programma, descrizione);
    if (const std::optional<int> uscita = riga.Esamina(ArgomentiSenzaOpzioniQt(argc, argv)))
        return uscita;
    Scrivi(stderr, QStringLiteral("%1: no display to show its windows on: %2.\n").arg(programma, mancante));
    return kUscitaSenzaSchermo;
}

std::optional<QString> RigaComando::ValoreFacoltativo(const QString& nome) const
{
    for (const Facoltativa& f : m_facoltative) {
        if (f.nome == nome)
            return f.valore;
    }
    return std::nullopt;
}

QString RigaComando::Uso() const
{
    // Qt's usage line names the program by the path it was started with.
    QString testo = m_parser.helpText();
    const QStringList argomenti = QCoreApplication::instance() ? QCoreApplication::arguments() : QStringList();
    const QString eseguibile = argomenti.isEmpty() ? QStringLiteral("<executable_name>") : argomenti.constFirst();
    const QString inizio = QStringLiteral("Usage: ") + eseguibile;
    if (testo.startsWith(inizio))
        testo.replace(0, inizio.size(), QStringLiteral("Usage: ") + m_programma);
    return testo;
}

int RigaComando::Rifiuta(const QString& messaggio) const
{
    Scrivi(stderr, QStringLiteral("%1: %2\nTry \"%1 --help\" for its usage.\n").arg(m_programma, messaggio));
    return kUscitaErrata;
}

} // namespace velkor
