// The error log of the program: a text file in the application folder, one
// line per entry: "YYYY-MM-DD HH:MM:SS", the two small numbers, the error
// number and the text, separated by tabs.
//
// Every notice (error number 0) is written at its time, in the order the
// notices come, since its readers take one line per entry. No source can
// fill the disk through it all the same:
// - an error repeated (same two numbers, error number and text) is written
//   the first time and then held back for a minute; a notice is held back
//   only when it floods: repeated more than 10 times within a minute with
//   no other line written between;
// - the count of the repeats held back is written as the entry's text
//   followed by "(repeated N times since the last line)", stamped with the
//   time of the last repeat: when the minute is over (by the log's own timer,
//   or by the next entry if that comes first), before any other line when
//   the repeats are a notice's, and at the program's end;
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
    void Registra(qint16 a, qint16 b, int numeroErrore, const QString& testo);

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
    struct Ripetuta {
        QDateTime ultima;  // when its last line was written
        qint64 ripetizioni = 0;  // repeats left out since then
        QDateTime ultimaRipetizione;  // when the last of them came
        int righe = 0;  // lines written since `ultima`
        qint16 a = 0;
        qint16 b = 0;
        int numero = 0;
        QString testo;
    };
    QDateTime Adesso() const;
    // Writes one line of an entry; the count a notice holds back goes first.
    void ScriviVoce(const QString& chiave, const QDateTime& quando, const Ripetuta& r, const QString& testo);
    void Scrivi(const QDateTime& quando, qint16 a, qint16 b, int numeroErrore, const QString& testo);
    // Writes the count an entry holds back, stamped with its last repeat.
    void ScriviConteggio(const QString& chiave, Ripetuta& r, const QDateTime& adesso);
    // Writes the pending counts whose minute is over (all of them at the
    // end) and forgets the entries whose minute passed without a repeat.
    void ScaricaScadute(const QDateTime& adesso, bool tutte);
    // Starts the log's timer for the first pending count to be written, in
    // the application's thread (nothing without an application object).
    void ArmaTimer();
    // Keeps the earliest end of a minute up to date for a line written now.
    void Segui(const QDateTime& ultima);
    void AvviaTimer();
    QString m_cartella;
    QStringList m_righe;
    qint16 m_dimensione = 100;
    qint16 m_impostazione = 0;
    QHash<QString, Ripetuta> m_ripetute;
    // The entry of the last line written: a notice repeating it is held back.
    QString m_ultimaChiave;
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
// procedure: "error LoadSuoni", or "frmbase:Tick".
void LogErrore(qint16 a, qint16 b, int numeroErrore, const QString& testo);
// Logs an exception caught by a handler with its error number.
void LogErrore(const std::exception& e, const QString& testo);

} // namespace velkor
