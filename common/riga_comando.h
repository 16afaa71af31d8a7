// The command line of a program of the system. "--help" (also "-h", "-?")
// prints the program's usage on standard output and ends it with 0. An
// unknown option, a missing or surplus argument, or a name that starts with
// "-" where an argument or a folder is expected is refused: a message on
// standard error and the exit code 2, before the program creates or opens
// anything. The options themselves are those of QCommandLineParser.
#pragma once

#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QString>
#include <QStringList>

#include <optional>

namespace velkor {

class RigaComando {
public:
    // Exit code of a refused command line.
    static constexpr int kUscitaErrata = 2;

    // `programma` names the program in its messages; `descrizione` opens
    // its usage.
    RigaComando(const QString& programma, const QString& descrizione);

    // An option with or without a value; `cartella`: its value names a
    // folder, so a value that starts with "-" is refused.
    void Opzione(const QCommandLineOption& opzione, bool cartella = false);
    // An option written alone or with its value after "=" ("--vrx",
    // "--vrx=127.0.0.3"); "--vrx 127.0.0.3" gives "127.0.0.3" as an argument.
    void OpzioneValoreFacoltativo(const QString& nome, const QString& descrizione, const QString& nomeValore);
    // A positional argument, in the order of the usage: `obbligatorio` ones
    // come first. An argument may never start with "-" (even after "--").
    void Argomento(const QString& nome, const QString& descrizione, bool obbligatorio);

    // Reads the arguments, the program's name excluded. Empty: the program
    // runs on; otherwise it ends with the code returned, its usage or the
    // message written.
    std::optional<int> Esamina(const QStringList& argomenti);
    // The same on the application's arguments (Qt's own options already
    // taken out by the application object).
    std::optional<int> Esamina();

    bool Presente(const QString& nome) const { return m_parser.isSet(nome); }
    bool Presente(const QCommandLineOption& opzione) const { return m_parser.isSet(opzione); }
    QString Valore(const QString& nome) const { return m_parser.value(nome); }
    QString Valore(const QCommandLineOption& opzione) const { return m_parser.value(opzione); }
    // The value given to an option of OpzioneValoreFacoltativo: empty when
    // the option is absent, an empty text when written alone.
    std::optional<QString> ValoreFacoltativo(const QString& nome) const;
    // The positional arguments given.
    QStringList Argomenti() const { return m_parser.positionalArguments(); }

    // The command line of a program that takes no argument: "--help" alone,
    // read on the application's line (Qt's -display, which a platform other
    // than X's leaves there, set aside).
    static std::optional<int> SenzaArgomenti(const QString& programma, const QString& descrizione);

    // Exit code of a program with windows started where there is no display.
    static constexpr int kUscitaSenzaSchermo = 1;
    // The command line of a program with windows that takes no argument, read
    // before its application object, which cannot be made without a platform
    // that starts. The platforms chosen (by Qt's option -platform, else by
    // QT_QPA_PLATFORM: a list such as "wayland;xcb") are looked at in turn as
    // the toolkit tries them: one that is not installed (" xcb", "foo") is
    // passed over; X's ("xcb", also X's alone when none is chosen and no
    // Wayland compositor listens) starts when its display opens: the one
    // named by Qt's option -display (also "--display"), else by DISPLAY,
    // tried within a bounded wait, and is passed over when it cannot be
    // opened; Wayland's starts where its compositor listens at
    // WAYLAND_DISPLAY; any other installed is taken to start. When one would
    // start: empty, and the program goes on to make the application object,
    // which takes Qt's options out of the line, and to read the rest with
    // SenzaArgomenti. When none would, or the X display does not answer:
    // "--help" and a refused line are answered as with a display (Qt's
    // -platform and -display set aside), and a line that would run the
    // program ends it with a message that says why each platform chosen
    // would not start, and kUscitaSenzaSchermo; never an abort.
    static std::optional<int> SenzaArgomentiSenzaSchermo(int argc, char** argv, const QString& programma,
                                                        const QString& descrizione);

    // The usage as "--help" prints it.
    QString Uso() const;

private:
    // Refused: the message and the hint to --help on standard error.
    int Rifiuta(const QString& messaggio) const;

    struct Facoltativa {
        QString nome;
        std::optional<QString> valore;
    };

    QString m_programma;
    QCommandLineParser m_parser;
    QCommandLineOption m_aiuto;
    QStringList m_opzioniCartella;
    QList<Facoltativa> m_facoltative;
    int m_obbligatori = 0;
    int m_posizionali = 0;
};

} // namespace velkor
