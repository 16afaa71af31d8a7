// The error log of the program: a text file in the application folder, one
// line per entry: "YYYY-MM-DD HH:MM:SS", the two small numbers, the error
// number and the text, separated by tabs.
#pragma once

#include <QString>
#include <QStringList>
#include <exception>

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
    void Reset();

private:
    RegistroErrori() = default;
    QString m_cartella;
    QStringList m_righe;
    qint16 m_dimensione = 100;
    qint16 m_impostazione = 0;
};

// Logs one error through the program's error log. The text names the
// procedure: "error LoadSuoni", or "frmbase:Tick".
void LogErrore(qint16 a, qint16 b, int numeroErrore, const QString& testo);
// Logs an exception caught by a handler with its error number.
void LogErrore(const std::exception& e, const QString& testo);

} // namespace velkor
