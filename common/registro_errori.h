// The error log of the program: a text file in the application folder, one
// line per entry: "YYYY-MM-DD HH:MM:SS", the two small numbers, the error
// number and the text, separated by tabs.
//
// No source can fill the disk through it:
// - an entry repeated (same two numbers, error number and text) is written
//   the first time and then at most once a minute; that line ends with the
//   count of the repeats left out since the previous one, and a count still
//   pending when the repeats stop is written by the next entry after the
//   minute (or at the program's end);
// - errori.log is rotated when a line would take it past the size set in
//   impostazioni.ini, group [RegistroErrori], entry DimensioneMassimaKB
//   (10240, that is 10 MB, by default): the full file becomes errori.log.1,
//   replacing the one kept before, and a new errori.log begins.
#pragma once

#include <QDateTime>
#include <QHash>
#include <QString>
#include <QStringList>
#include <exception>
#include <functional>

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
        qint16 a = 0;
        qint16 b = 0;
        int numero = 0;
        QString testo;
    };
    QDateTime Adesso() const;
    void Scrivi(const QDateTime& quando, qint16 a, qint16 b, int numeroErrore, const QString& testo);
    // Forgets the entries whose minute is over, writing their pending counts.
    void ScaricaScadute(const QDateTime& adesso, bool tutte);
    QString m_cartella;
    QStringList m_righe;
    qint16 m_dimensione = 100;
    qint16 m_impostazione = 0;
    QHash<QString, Ripetuta> m_ripetute;
    QDateTime m_ultimaPulizia;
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
