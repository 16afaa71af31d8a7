#include "common/riga_comando.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonObject>
#include <QLibraryInfo>
#include <QPluginLoader>

#include <xcb/xcb.h>

#include <algorithm>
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

// The platforms installed, as the toolkit finds them: the keys its platform
// plugins declare, in lower case, in the folders it looks in (the one of
// Qt's option -platformpluginpath, else of QT_QPA_PLATFORM_PLUGIN_PATH; then
// "platforms" in each folder of QT_PLUGIN_PATH, in the toolkit's own plugin
// folder and in the program's folder). A plugin's declaration is read
// without loading it.
QStringList PiattaformeInstallate(int argc, char** argv)
{
    QStringList cartelle;
    const std::optional<QByteArray> opzione = OpzioneQt(argc, argv, "-platformpluginpath");
    const QString propria =
        opzione ? QString::fromLocal8Bit(*opzione) : qEnvironmentVariable("QT_QPA_PLATFORM_PLUGIN_PATH");
    if (!propria.isEmpty())
        cartelle << propria;
    QStringList librerie = qEnvironmentVariable("QT_PLUGIN_PATH").split(QDir::listSeparator(), Qt::SkipEmptyParts);
    librerie << QLibraryInfo::path(QLibraryInfo::PluginsPath)
             << QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath().section(QLatin1Char('/'), 0, -2);
    for (const QString& libreria : std::as_const(librerie))
        cartelle << libreria + QStringLiteral("/platforms");
    QStringList chiavi;
    for (const QString& cartella : std::as_const(cartelle)) {
        for (const QFileInfo& file : QDir(cartella).entryInfoList(QDir::Files)) {
            const QJsonObject dati = QPluginLoader(file.absoluteFilePath()).metaData();
            if (dati.value(QLatin1String("IID")).toString()
                != QLatin1String("org.qt-project.Qt.QPA.QPlatformIntegrationFactoryInterface.5.3"))
                continue;
            for (const QJsonValue chiave : dati.value(QLatin1String("MetaData")).toObject().value(QLatin1String("Keys")).toArray())
                chiavi << chiave.toString().toLower();
        }
    }
    return chiavi;
}

// Whether a Wayland compositor listens where WAYLAND_DISPLAY says (a path, or
// a name in XDG_RUNTIME_DIR): Wayland's platform starts only then.
bool CompositoreWayland()
{
    const QString nome = qEnvironmentVariable("WAYLAND_DISPLAY");
    if (nome.isEmpty())
        return false;
    const QString presa =
        QDir::isAbsolutePath(nome) ? nome : QDir(qEnvironmentVariable("XDG_RUNTIME_DIR")).filePath(nome);
    return QFileInfo::exists(presa);
}

QString SenzaCompositore(const QByteArray& nome)
{
    return QStringLiteral("the platform \"%1\" has no compositor at WAYLAND_DISPLAY (\"%2\")")
        .arg(QString::fromLocal8Bit(nome), qEnvironmentVariable("WAYLAND_DISPLAY"));
}

// How the X display the toolkit would open answers.
struct DisplayX {
    bool aperto = false;
    // It does not answer within kAttesaDisplay: the toolkit would wait for
    // ever on it, and go on to no other platform.
    bool muto = false;
    QString motivo;  // why it cannot be opened
};

// The X display named by Qt's option -display, else by DISPLAY, tried within
// kAttesaDisplay; a try still waiting is left to the program's end.
DisplayX ProvaDisplayX(int argc, char** argv)
{
    const std::optional<QByteArray> opzione = OpzioneQt(argc, argv, "-display");
    const QByteArray display = opzione ? *opzione : qgetenv("DISPLAY");
    if (!opzione && display.isEmpty())
        return {false, false, QStringLiteral("DISPLAY is not set")};
    auto esito = std::make_shared<std::promise<bool>>();
    std::future<bool> aperto = esito->get_future();
    std::thread([display, esito] { esito->set_value(DisplayXApribile(display)); }).detach();
    const bool risposto = aperto.wait_for(kAttesaDisplay) == std::future_status::ready;
    if (risposto && aperto.get())
        return {true, false, {}};
    return {false, !risposto,
            QStringLiteral("the display \"%1\" named by %2 cannot be opened")
                .arg(QString::fromLocal8Bit(display), opzione ? QStringLiteral("-display") : QStringLiteral("DISPLAY"))};
}

// Why the toolkit would find no platform to show the windows on, read as it
// reads the choice of the option -platform, else of QT_QPA_PLATFORM: a list
// separated by ";" of platform names (in any case), each maybe with its
// arguments after ":", tried in turn until one starts. A name that is not
// installed (" xcb", "foo") is passed over, as the toolkit passes over it;
// X's ("xcb") starts when its display opens, and is passed over when that
// cannot be opened; Wayland's starts where a compositor listens; any other
// installed is taken to start. With no choice, X's unless Wayland's would
// start (the toolkit tries it first). Empty when a platform would start;
// otherwise the reasons of each platform chosen. The toolkit aborts the
// program when none starts, or waits for ever on an X server that does not
// answer, so the platforms are tried first, and that server left at once.
QString DisplayMancante(int argc, char** argv)
{
    const std::optional<QByteArray> opzione = OpzioneQt(argc, argv, "-platform");
    const QByteArray scelta = opzione ? *opzione : qgetenv("QT_QPA_PLATFORM");
    const QStringList installate = PiattaformeInstallate(argc, argv);
    const auto installata = [&installate](const QByteArray& nome) {
        return installate.contains(QString::fromLocal8Bit(nome));
    };
    if (scelta.isEmpty()) {
        const bool wayland = std::any_of(installate.cbegin(), installate.cend(),
                                         [](const QString& p) { return p.startsWith(QLatin1String("wayland")); });
        if (wayland && CompositoreWayland())
            return {};
        const DisplayX x = ProvaDisplayX(argc, argv);
        return x.aperto ? QString() : x.motivo;
    }
    QStringList motivi;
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
        if (!installata(nome)) {
            motivi << QStringLiteral("the platform \"%1\" is not installed").arg(QString::fromLocal8Bit(nome));
            continue;
        }
        if (nome == "xcb") {
            const DisplayX x = ProvaDisplayX(argc, argv);
            if (x.aperto)
                return {};
            if (x.muto)
                return x.motivo;
            motivi << x.motivo;
            continue;
        }
        if (!nome.startsWith("wayland") || CompositoreWayland())
            return {};
        motivi << SenzaCompositore(nome);
    }
    if (motivi.isEmpty())
        return QStringLiteral("no platform named by \"%1\"").arg(QString::fromLocal8Bit(scelta));
    return motivi.join(QStringLiteral(", "));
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
