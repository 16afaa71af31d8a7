// The error log of the program: a text file in the application folder, one
// line per entry: "YYYY-MM-DD HH:MM:SS", the two small numbers, the error
// number and the text, separated by tabs.
//
// No source can fill the disk through it, nor bury the lines that explain
// what happened before a flood:
// - an entry is held back only when it repeats another whole (same two
//   small numbers, error number and text, numbers in the text included), so
//   that lines naming each their unit ("Zone001", "Zone002", ...) are each
//   written at their time: an error repeated is written the first time and
//   then held back for a minute, a notice repeated is written ten times a
//   minute and then held back;
// - a source that puts a new number in every line is bounded by its form
//   (the text with the numbers aside: "Len  : 0 too short" and "Len  : 3 too
//   short" are one form): past 1000 lines of one form within a minute the
//   others are held back until the minute is over, whatever other lines come
//   between;
// - a line written for each message of a far end (RegistraContato: a
//   recorder's dropped messages, a line's rejected frames, a peer's refused
//   texts) is written the first time of its kind and then held back for a
//   minute;
// - the lines about one far end, whose caller names it (the source: "link
//   3", "recorder 10.0.0.5"), are bounded by their kind: the form the caller
//   gives (`tipo`), else the text with the numbers aside. Each kind of a far
//   end takes at most 16 KB a minute, and a far end has at most 32 kinds of
//   its texts followed in a minute (the kinds its callers give are fixed in
//   the program and not counted): its flood of one kind, or of texts always
//   new, holds back only those lines, while its other kinds and its units
//   each get their line at their time;
// - all the lines together take at most a 64th of the rotation size a
//   minute (32 KB at least), the lines about far ends at most half of it,
//   so that no mix of texts always new, named or not, turns the log over
//   within the hour, and far ends that use up their half hold back no line
//   of the console's own; past it (past their half, for the far ends' lines)
//   a line is held back until the minute is over, and the next minute
//   begins afresh, but
//   for the further units of a form of the console's own already written in
//   the minute (the panels of an installation lost together, each with its
//   line), which their form's thousand lines a minute bound;
// - of the far ends' half, half is kept for the first line of each kind of
//   each far end in its minute (of its first four kinds of text made up in
//   the minute: a far end making up a new text in every line has the first
//   lines of its further kinds taken by the other half, so that noisy far
//   ends coming one after another, each with a burst of texts of its own,
//   leave the reserve to the quiet ones), split evenly among the far ends
//   writing in the minute: each takes at most the reserve divided by their
//   number and three more, the parts kept for far ends still to come. So the
//   few lines of a quiet far end (another link's alarm record dropped, a
//   panel of another server refused) are written at their time whatever
//   other far ends flood, and any number of noisy far ends take no more than
//   the reserve; past many far ends each using its whole part the reserve is
//   used up for the minute. Their further lines take the other half; a line
//   held back by it is counted in its own kind, so that each far end's count
//   line says what it sent;
// - the first ten lines a minute of a person's acts at a far end
//   (RegistraAzioneLontana: a terminal's logins refused, on a disabled
//   terminal ignored) take a part of their own, ten lines a minute (of up to
//   160 bytes) for each terminal configured, which no other far end takes
//   and which comes beside the far ends' half and the whole log's bytes: so
//   each of a person's refused logins is written at its time however many
//   far ends flood, and the log's minute grows by no more than the terminals
//   configured allow. A far end that acts faster than a person has its
//   further lines of them taken by the far ends' other half;
// - the count of the lines held back is written, when the minute is over
//   (by the log's own timer, or by the next entry if that comes first) and
//   at the program's end, as the last of them followed by "(repeated N times
//   since the last line)", and ", with other numbers" inside the brackets
//   when they differed in their numbers; for a far end it says which kind
//   it counts ("(N lines from <source> held back since the last line, of the
//   kind "<form>")", or "..., of kinds beyond the 32 it has in a minute)"),
//   for the whole log ("(N lines held back since the last line:
//   the log takes no more in a minute)", "(N lines from far ends held back
//   since the last line: the log takes no more of theirs in a minute)"); it is
//   stamped with the time of the last one, and begins the kind's next
//   minute, in which a line repeated that goes on is only counted, while
//   the bytes of a far end and of the whole log begin afresh;
// - a notice of the operator's own actions (RegistraAzione: logins, operator
//   changes, transfers) is always written at its time, and counts for no kind;
// - errori.log is rotated when a line would take it past the size set in
//   impostazioni.ini, group [RegistroErrori], entry DimensioneMassimaKB
//   (10240, that is 10 MB, by default): the full file becomes errori.log.1,
//   replacing the one kept before, and a new errori.log begins.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QPointer>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>
#include <optional>

class QTimer;

namespace velkor {

class RegistroErrori {
public:
    // The one error log of the program, created at its first use.
    static RegistroErrori& Istanza();

    // Called once at start with the size hint of the log (100 in the console
    // and the links program). Entries before Init go to the current folder.
    void Init(qint16 n);
    // Records one entry and returns. a = -1 and b = -1 carry a setting handed
    // over at start-up; error number 0 with a text records a notice.
    // `fonte` names the far end the line is about when the caller knows it
    // ("link 3", FonteCollegamento); `tipo` the kind of the line, fixed by
    // the caller, when its text carries what the far end sent (else the
    // text with the numbers aside): a flood of one kind of a far end holds
    // back that kind only.
    void Registra(qint16 a, qint16 b, int numeroErrore, const QString& testo, const QString& fonte = {},
                  const QString& tipo = {});
    // Records the line of one message of a far end: the first of its kind in
    // a minute is written, the others are counted. The kind is `tipo` when
    // given (for texts that carry what the far end sent), else the text with
    // the numbers aside; `fonte` as for Registra.
    void RegistraContato(qint16 a, qint16 b, int numeroErrore, const QString& testo, const QString& tipo = {},
                         const QString& fonte = {});
    // Records a notice of the operator's own action: written at its time,
    // whatever else floods the log.
    void RegistraAzione(qint16 a, qint16 b, const QString& testo);
    // Records a notice of a person's act at the far end `fonte` (a
    // terminal's login refused), of the kind `tipo`: as Registra, and the far
    // end's first ten of them in a minute take the persons' part of the log,
    // sized by `terminali`, the terminals configured (none: no part), so that
    // each is written at its time beside other far ends' floods; a far end
    // that acts faster than a person has the others bounded as its other
    // lines.
    void RegistraAzioneLontana(qint16 a, qint16 b, const QString& testo, const QString& fonte, const QString& tipo,
                               qsizetype terminali);

    // Folder of errori.log; the current directory unless set (tests set it).
    void SetCartella(const QString& cartella);
    QString PercorsoFile() const;
    // The entries recorded since the program started (or the last reset):
    // what a diagnostic window or a test reads back.
    const QStringList& UltimeRighe() const { return m_righe; }
    // Writes the counts of repeats still pending (the program's end).
    void Scarica();
    // Writes the counts whose minute is over: what the log's timer calls
    // (tests call it after moving the clock).
    void Tick();
    // Back to a new program's state; pending counts are dropped (tests).
    void Reset();
    // The clock of the repeat rule (tests move it); the system clock when empty.
    void ImpostaOrologio(std::function<QDateTime()> orologio) { m_orologio = std::move(orologio); }
    // The size at which errori.log is rotated, in bytes.
    qint64 DimensioneMassima();

private:
    RegistroErrori() = default;
    ~RegistroErrori();
    // What a kind bounds: its lines a minute, the bytes a minute of one kind
    // of a far end's lines, the kinds of a far end's texts a minute, the
    // bytes a minute of the lines about far ends, or of the console's own,
    // or the bytes a minute of the far ends' first lines of each kind (the
    // reserve, and a far end's share of it) or of persons' acts there (their
    // part), which hold back no line.
    enum class Genere { Righe, Byte, Tipi, Tutte, Riserva };
    // A kind of entry followed through its minute.
    struct Ripetuta {
        QDateTime ultima;  // when its minute began: its first line, or its count line
        qint64 ripetizioni = 0;  // lines held back since then
        QDateTime ultimaRipetizione;  // when the last of them came
        qint64 usato = 0;  // lines (or bytes) written in its minute
        qint64 limite = 1;  // lines (or bytes) written in a minute before the others are held back
        Genere genere = Genere::Righe;
        QString fonte;  // the source it bounds, named in its count line
        QString tipo;  // the kind of a far end's lines it bounds, named there too
        qint16 a = 0;
        qint16 b = 0;
        int numero = 0;
        QString testo;  // the last line held back
        bool altriNumeri = false;  // the lines held back differ in their numbers
    };
    // A kind an entry belongs to, with its lines a minute, and the kinds
    // followed at most when it is to be followed too.
    struct Tipo {
        QString chiave;
        qint64 limite = 1;
        qsizetype seguite = 0;
        Genere genere = Genere::Righe;
        QString fonte;
        QString tipo;
        // The form of a line of the console's own (its text with the numbers
        // aside): once one of its lines is written in its minute, the others
        // are further units, bounded by the form's own lines and not by the
        // whole log's bytes.
        bool forma = false;
        // For the kinds of a far end: the key of the line's own kind, which
        // counts among them when it is new (empty for a kind the caller
        // fixed); for the reserve, the kind whose first line takes it; for
        // the persons' part, the kind counting a far end's acts of persons,
        // whose lines take it while it has lines left in its minute; for the
        // far ends' half, the kind that counts the lines it holds back.
        QString nuovo;
        // Counts the line's bytes without holding it back: the whole log's,
        // for a line about a far end, held back by the far ends' half; the
        // reserve's and the persons' part's.
        bool soloConta = false;
    };
    using Tipi = QList<Tipo>;
    // The kinds of an entry with those that bound it further: its far end's
    // kinds, its share of the reserve (or, for a person's act, the persons'
    // part), the reserve and the other half of the far ends' bytes, when
    // named, and the whole log's bytes.
    // The entry's own kind comes last in `tipi`; `tipoFisso` when its caller
    // gave it.
    // `terminali`, for the line of a person's act at the far end: the
    // terminals configured.
    Tipi AiLimiti(Tipi tipi, const QString& fonte, bool tipoFisso, std::optional<qsizetype> terminali);
    void RegistraRiga(qint16 a, qint16 b, int numeroErrore, const QString& testo, const QString& fonte,
                      const QString& tipo, std::optional<qsizetype> terminali);
    QDateTime Adesso() const;
    void RegistraTipi(qint16 a, qint16 b, int numeroErrore, const QString& testo, const Tipi& tipi);
    // Called with the lock held, before an entry: the counts whose minute is
    // over, and the hook that writes the pending counts at the program's end.
    QDateTime Prepara();
    void Scrivi(const QDateTime& quando, qint16 a, qint16 b, int numeroErrore, const QString& testo);
    // Writes the count a kind holds back, stamped with its last line.
    void ScriviConteggio(Ripetuta& r, const QDateTime& adesso);
    // Writes the pending counts whose minute is over (all of them at the
    // end) and forgets the kinds whose minute passed without a line held.
    void ScaricaScadute(const QDateTime& adesso, bool tutte);
    // Starts the log's timer for the first pending count to be written, in
    // the application's thread (nothing without an application object).
    void ArmaTimer();
    // Keeps the earliest end of a minute up to date for a minute begun now.
    void Segui(const QDateTime& ultima);
    void AvviaTimer();
    QString m_cartella;
    QStringList m_righe;
    qint16 m_dimensione = 100;
    qint16 m_impostazione = 0;
    QHash<QString, Ripetuta> m_ripetute;
    // The far ends with a part of the reserve followed: those writing in
    // their minute.
    qsizetype m_fontiNelMinuto = 0;
    // The earliest end of a minute followed, and the time of the last look
    // (a clock put back makes every minute over).
    QDateTime m_prossimaScadenza;
    QDateTime m_ultimoControllo;
    QPointer<QTimer> m_timer;
    bool m_timerRichiesto = false;
    std::function<QDateTime()> m_orologio;
    // The rotation size, read once for the folder it was read from.
    QString m_cartellaDimensione;
    qint64 m_dimensioneMassima = 0;
};

// Logs one error through the program's error log. The text names the
// procedure: "error LoadSuoni", or "frmbase:Tick". `fonte`: the far end the
// line is about, when known; `tipo`: its kind, when the caller fixes it
// (Registra).
void LogErrore(qint16 a, qint16 b, int numeroErrore, const QString& testo, const QString& fonte = {},
               const QString& tipo = {});
// Logs an exception caught by a handler with its error number.
void LogErrore(const std::exception& e, const QString& testo);
// Logs the line of one message of a far end (RegistraContato).
void LogContato(qint16 a, qint16 b, int numeroErrore, const QString& testo, const QString& tipo = {},
                const QString& fonte = {});
// The source of the lines about link `link` (its far end): "link 3".
QString FonteCollegamento(qint16 link);
// The source of the lines about terminal ss-tt of a server: "terminal 01-03".
QString FonteTerminale(qint16 ss, qint16 tt);
// Logs a notice of the operator's own action (RegistraAzione).
void LogAzioneOperatore(qint16 a, qint16 b, const QString& testo);
// Logs a notice of a person's act at a far end (RegistraAzioneLontana);
// `terminali`: the terminals configured.
void LogAzioneLontana(qint16 a, qint16 b, const QString& testo, const QString& fonte, const QString& tipo,
                      qsizetype terminali = 0);

} // namespace velkor
