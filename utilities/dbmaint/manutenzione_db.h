// The work of the database maintenance program: selecting an event database
// and holding it with operator.mdb, the operator's login, copying a database,
// copying and deleting the events of a date range, compacting and repairing
// any database file. Each command answers with the message the program shows
// (an empty text when it shows none); nothing is written to the error log.
//
// A selected database and operator.mdb are held with a write transaction, so
// that no other program (the console included) can write to them while the
// maintenance works on them; a file that another program holds cannot be
// selected. Both are let go around compactions and the chooser; copies are
// made through SQLite while they are held, so that a copy holds every row
// committed before it and nothing is written meanwhile.
#pragma once

#include "common/platform/database.h"

#include <QDate>
#include <QString>

namespace velkor::dbmaint {

// Title of every message box of the program.
inline constexpr const char* kTitolo = "Tresca Database Maintenance";

struct Messaggio {
    enum class Stile { Nessuno, Informazione, Esclamazione };
    Stile stile = Stile::Nessuno;
    QString testo;
    bool riuscito = false;
};

// A range of event dates: all events, or both ends included.
struct Intervallo {
    bool tutte = false;
    QDate dal;
    QDate al;
};

// True when "All" is ticked, or both dates are valid and the start is not
// after the end.
bool IntervalloValido(const Intervallo& intervallo);

// The condition on `dataEvento` of a range, its dates bound as ISO texts
// (empty for all events).
struct CondizioneSql {
    QString where;
    QVariantList parametri;
};
CondizioneSql CriterioDate(const Intervallo& intervallo);

// A name the file chooser accepts: at least 4 characters, ending in "mdb"
// in any case.
bool NomeDatabaseAccettato(const QString& nome);

// A file counts as a database when it opens and its catalogue can be read.
bool DatabaseValido(const QString& percorso);

// The message of a failed file copy by its error number.
QString MessaggioCopia(int numero);

// Copies a database over `destinazione` (an existing file is replaced) through
// SQLite: every committed row, those still in the write-ahead log of a
// program that holds the file included; 0 on success, otherwise the error
// number of MessaggioCopia (nothing is left at the target on failure).
int CopiaFileDatabase(const QString& sorgente, const QString& destinazione);

// Compacts a file in place; on failure the file stays as it was and the
// message is "Error compacting DataBase ! :" with the number.
Messaggio CompattaFile(const QString& percorso);

// The top-bar commands on any file.
Messaggio CompattaQualsiasi(const QString& percorso);
Messaggio RiparaQualsiasi(const QString& percorso);

class ManutenzioneDb {
public:
    // `cartella`: the working folder, where operator.mdb is looked for.
    explicit ManutenzioneDb(QString cartella);
    ~ManutenzioneDb();

    // Points at a database and opens it with operator.mdb; false (nothing
    // selected) when either cannot be opened and held.
    bool Seleziona(const QString& percorso);
    void Deseleziona();
    const QString& Selezionato() const { return m_percorso; }

    bool ApriDatabase();
    void ChiudiDatabase();

    // True when table Operatori of operator.mdb holds a row (a login is asked).
    bool ChiedeLogin();

    struct EsitoLogin {
        bool accettato = false;
        bool puoCancellare = false;
    };
    EsitoLogin VerificaPassword(const QString& codice, const QString& password);

    Messaggio CopiaDatabase(const QString& destinazione);
    Messaggio CopiaEventi(const QString& destinazione, const Intervallo& intervallo);
    Messaggio CancellaEventi(const Intervallo& intervallo);
    Messaggio CompattaSelezionato();

    // The question asked before deleting.
    static QString DomandaCancellazione(const Intervallo& intervallo);

private:
    // A refusal when the target is the selected file itself.
    bool StessoFile(const QString& destinazione) const;
    Messaggio CopiaIntervallo(const QString& destinazione, const Intervallo& intervallo);

    QString m_cartella;
    QString m_percorso;
    Database m_eventi;
    Database m_operatori;
};

} // namespace velkor::dbmaint
