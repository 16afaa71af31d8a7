// The console's operators: the operator record with its rights, the operators
// database "operator.mdb" of the data folder, the list of existing operators
// and the records of the operator logged in now and before.
//
// Code "0000" stands for nobody: its record has every right and it is the
// current operator whenever nobody is logged in. Codes are compared without
// regard to letter case everywhere.
//
// The database procedures trap their errors and go on: a missing database,
// table or column gives empty or default values. The console never creates
// "operator.mdb" at start-up; the first SaveOperatore makes it from its schema
// when it is missing (an installation without operators has no file).
//
// Passwords are stored as salted hashes (common/password_operatore.h). A
// record loaded from the database carries the stored form only
// (PasswordCifrata); the clear Password is filled only for the operator logged
// in (what he typed, kept for the password dialog and the login propagation,
// and cleared at his logout) and by the operator editor for a new password.
#pragma once

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>
#include <vector>

namespace velkor {

// The nine command categories and the 26 access flags.
constexpr int kCategorieComando = 9;
constexpr int kAccessiOperatore = 26;

inline const QString kNessunOperatore = QStringLiteral("0000");
inline const QString kFileOperatori = QStringLiteral("operator.mdb");

// The rights of an operator on one peripheral (ServId, CodPeriferica) or, for
// the camera categories 6..8, on one camera (idCamera of the recorder, camera
// number). Tide[c + 1] is the flag of category c; Tide[0] is not used.
struct TDirittiPeriferica {
    qint16 ServId = 0;
    qint16 CodPeriferica = 0;
    std::array<qint16, kCategorieComando + 1> Tide{};
};

struct TOperatore {
    QString CodOperatore;
    QString NomeOperatore; // Cognome & " " & Nome
    qint16 Debug = 0;      // -1: the password is the diagnostic menu's password
    std::array<qint16, kCategorieComando> Livello{};         // 0 none, 1 all, 2 some
    std::array<qint16, kCategorieComando> SoloConPassword{}; // -1: password asked again
    qint16 NumAlcune = 0;
    std::vector<TDirittiPeriferica> Alcune{1}; // 0 blank, 1..NumAlcune
    std::array<qint16, kAccessiOperatore> Accessi{};
    QString Cognome, Nome, Indirizzo, Cap, Citta, Provincia, Telefono;
    QString Password;        // clear: see the header comment
    QString PasswordCifrata; // the stored form
    qint16 PasswordInAttesa = 0; // set and cleared by the multiple-commands window
};

// One entry of the operator list: the line is code & " " & Cognome & " " &
// Nome; Accesso0 is -1 when the operator has access flag 0 in the database.
struct VoceOperatore {
    QString Codice;
    QString Riga;
    qint16 Accesso0 = 0;
};

// The list of existing operators, sorted by line (so by code, since every
// line begins with it). The operator list window shows it; login, the access-0
// rule and the network's check of a terminal's login look operators up here.
class ElencoOperatori {
public:
    int Conta() const { return static_cast<int>(m_voci.size()); }
    // Entry i, 0..Conta()-1.
    const VoceOperatore& Voce(int i) const { return m_voci.at(i); }
    const QList<VoceOperatore>& Voci() const { return m_voci; }
    // Index of the code, compared without regard to case; -1 when absent.
    int Trova(const QString& codice) const;
    // True when some entry has Accesso0 other than 0.
    bool QualcunoConAccesso0() const;
    // Adds in sorted place.
    void Aggiungi(const VoceOperatore& voce);
    // Removes the first entry of that code; false when there is none.
    bool Togli(const QString& codice);
    void Svuota();
    // The selected entry (-1 none).
    int Selezionato = -1;
    // Called after every change (the list window refreshes).
    std::function<void()> Cambiato;

private:
    void Avvisa();
    QList<VoceOperatore> m_voci;
};

extern ElencoOperatori gListaOperatori;
extern TOperatore gOperatoreCorrente;
extern TOperatore gOperatorePrecedente;
extern TOperatore gOperatoreInModifica;
extern qint16 gNuovoOperatore;
extern QString gCodOperatoreSelezionato;

// A record reset: strings "", Debug 0, every level 1, no password rule, no
// rights entries, every access flag -1.
void InitOperatore(TOperatore& rec);
// Loads the operator of that code; nobody ("0000") touches no database. A
// false conDiritti leaves levels and access flags at their reset values.
void LoadOperatore(const QString& codice, TOperatore& rec, bool conDiritti);
// Levels and password rules from a Nessuna text.
void DecodificaNessuna(const QString& testo, TOperatore& rec);
// The Nessuna text of a record's levels and password rules.
QString CodificaNessuna(const TOperatore& rec);
// Appends the rows of table alcune of the record's code to its entries.
void LoadAlcune(TOperatore& rec);
void CopiaOperatore(const TOperatore& sorgente, TOperatore& destinazione);
// Writes gOperatoreInModifica into operatori (the hash of its Password when
// one was typed, which is then cleared; else its stored form) and, once its
// row is stored, into the list; then SaveAlcune. False when either did not
// store everything (the failure is logged).
bool SaveOperatore();
// Writes the rights entries of gOperatoreInModifica into alcune; no row is
// ever deleted. False when an entry was not stored.
bool SaveAlcune();
QString SetCharTIDE(const QString& testo, int posizione, qint16 flag);
// -1 when flag `numero` (1..9) of the entry is set; any other number -1.
qint16 GetFlagTIDE(int numero, const TDirittiPeriferica& voce);
// Deletes the row of gCodOperatoreSelezionato from operatori (its alcune rows
// stay: a later operator with the same code finds them).
void DelOperatore();
// Fills the operator list from operatori (start-up).
void LoadListaOperatori();
int NumeroOperatori();
// -1 when the code is in the operator list.
qint16 EsisteOperatore(const QString& codice);
// The list line of the code; "" when absent.
QString GetDescrOperatore(const QString& codice);
// Removes gCodOperatoreSelezionato from the list.
void TogliOperatoreLista();
// Nobody loaded into the previous and then the current operator (start-up).
void AzzeraOperatori();
// Code of the operator logged in now.
QString OperatoreCorrente();

// The stored password of a row replaced (a scrambled row rewritten as a hash
// after a good login). Errors are logged.
void RiscriviPasswordOperatore(const QString& codice, const QString& memorizzata);
// The row of operator `codice` in operatori, found by a bound value, for a
// login check: the code as the row spells it and the stored password; none
// when no row has the code. A file or table that cannot be read throws.
struct PasswordOperatoreMemorizzata {
    QString CodOperatore;
    QString Password;
};
std::optional<PasswordOperatoreMemorizzata> CercaPasswordOperatore(const QString& codice);

// The operator logged in on the console server of link `link` (a "MON"
// link); nobody until the network fills it.
TOperatore& OperatoreServer(qint16 link);

// Everything back to a console without operators (tests).
void ResetOperatori();

// Whether the code is nobody's ("0000", any case).
bool CodiceNessuno(const QString& codice);

} // namespace velkor
