/*
 * Moves operator records between the operators database, the global records and the sorted
 * in-memory list. Rights are stored as short texts, one character per flag or category, which
 * small encoders and decoders turn into the arrays of TOperatore. An edit goes from
 * gOperatoreInModifica through SaveOperatore to the row, then to the list, then to the rights
 * entries by SaveAlcune. The lookups by code read the list alone, so LoadListaOperatori has to
 * fill it first, while LoadOperatore and CercaPasswordOperatore read the database each time.
 */
#include "console/devices/operatori.h"

#include "common/password_operatore.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/registro_errori.h"
#include "console/base/parametri.h"
#include "console/base/routine_comuni.h"

#include <QHash>

namespace velkor {

namespace {
// Nobody, as LoadOperatore gives it: every right, no password rule.
TOperatore RecordNessuno()
{
    TOperatore rec;
    rec.CodOperatore = kNessunOperatore;
    // A single space is what LoadOperatore gets by joining an empty Cognome and an empty Nome.
    rec.NomeOperatore = QStringLiteral(" ");
    rec.Livello.fill(1);
    rec.Accessi.fill(-1);
    return rec;
}
} // namespace

ElencoOperatori gListaOperatori;
// Both records start as nobody, so they are usable even before AzzeraOperatori runs.
TOperatore gOperatoreCorrente = RecordNessuno();
TOperatore gOperatorePrecedente = RecordNessuno();
TOperatore gOperatoreInModifica;
// Other than 0 while the record being edited has no row yet; SaveOperatore then adds a row instead
// of looking for one, and sets it back to 0 once the row is stored.
qint16 gNuovoOperatore = 0;
// The code that SaveOperatore replaces in the list and that DelOperatore and TogliOperatoreLista
// remove.
QString gCodOperatoreSelezionato;

namespace {

// Records by link number, added by OperatoreServer when a link is first asked for.
QHash<qint16, TOperatore> g_operatoriServer;

const QString kTabellaOperatori = QStringLiteral("operatori");
const QString kTabellaAlcune = QStringLiteral("alcune");
// An Accessi column that is Null reads as 24 zeros (flags 24 and 25 read 0).
const QString kAccessiNulli = QString(24, QLatin1Char('0'));

Database ApriOperatori()
{
    return Database::Apri(gPathDati, kFileOperatori);
}

QString RigaLista(const QString& codice, const QString& cognome, const QString& nome)
{
    return codice + QLatin1Char(' ') + cognome + QLatin1Char(' ') + nome;
}

// Any flag other than 0 is written as 1, whereas SetCharTIDE writes 1 for -1 alone.
QString TestoAccessi(const TOperatore& rec)
{
    QString testo;
    for (qint16 a : rec.Accessi)
        testo += a ? QLatin1Char('1') : QLatin1Char('0');
    return testo;
}

QString TestoTIDE(const TDirittiPeriferica& voce)
{
    QString testo = QStringLiteral("000000000");
    // Positions start at 1, in step with Tide, whose element 0 is skipped.
    for (int p = 1; p <= kCategorieComando; ++p)
        testo = SetCharTIDE(testo, p, voce.Tide[p]);
    return testo;
}

} // namespace

// ---- the operator list ---------------------------------------------------------

int ElencoOperatori::Trova(const QString& codice) const
{
    for (int i = 0; i < m_voci.size(); ++i)
        if (m_voci[i].Codice.compare(codice, Qt::CaseInsensitive) == 0)
            return i;
    return -1;
}

bool ElencoOperatori::QualcunoConAccesso0() const
{
    for (const VoceOperatore& v : m_voci)
        if (v.Accesso0 != 0)
            return true;
    return false;
}

void ElencoOperatori::Aggiungi(const VoceOperatore& voce)
{
    // The search relies on the list being sorted by this same comparison. An equal line goes after
    // those already there and nothing is replaced, so a caller that changes an operator must call
    // Togli first.
    auto dopo = std::upper_bound(m_voci.begin(), m_voci.end(), voce, [](const VoceOperatore& a, const VoceOperatore& b) {
        return a.Riga.compare(b.Riga, Qt::CaseInsensitive) < 0;
    });
    m_voci.insert(dopo, voce);
    Avvisa();
}

bool ElencoOperatori::Togli(const QString& codice)
{
    const int i = Trova(codice);
    if (i < 0)
        return false;
    m_voci.removeAt(i);
    // Keeps the index inside the shortened list: removing the only entry turns 0 into -1. This
    // comes before Avvisa so that the callback finds a valid selection.
    if (Selezionato >= Conta())
        Selezionato = Conta() - 1;
    Avvisa();
    return true;
}

void ElencoOperatori::Svuota()
{
    m_voci.clear();
    Selezionato = -1;
    Avvisa();
}

void ElencoOperatori::Avvisa()
{
    // Calling an empty std::function throws, and the list may have no listener.
    if (Cambiato)
        Cambiato();
}

// ---- records -------------------------------------------------------------------

void InitOperatore(TOperatore& rec)
{
    // Replaces the whole record, so both passwords and the rights entries of an earlier operator
    // go too; Alcune is back to its single blank element.
    rec = TOperatore();
    rec.Livello.fill(1);
    rec.SoloConPassword.fill(0);
    rec.Accessi.fill(-1);
}

// Each character holds a level and a password rule: codes 48 to 57 are levels 0 to 9 without the
// rule, and from 58 on the level is the code less 58, with the rule set. So "2" (50) gives level
// 2, and "<" (60) gives level 2 with the password asked again. Categories beyond the end of a
// short text keep the values they had.
void DecodificaNessuna(const QString& testo, TOperatore& rec)
{
    const int n = std::min<int>(static_cast<int>(testo.size()), kCategorieComando);
    for (int k = 0; k < n; ++k) {
        const int a = testo[k].unicode();
        if (a - 48 < 10) {
            rec.SoloConPassword[k] = 0;
            rec.Livello[k] = static_cast<qint16>(a - 48);
        } else {
            rec.SoloConPassword[k] = -1;
            rec.Livello[k] = static_cast<qint16>(a - 58);
        }
    }
}

// The inverse of DecodificaNessuna: level 2 with the password rule gives 48 + 2 + 10 = 60, the
// character "<". Levels must stay within 0 to 9, since 10 without the rule would read back as 0
// with it.
QString CodificaNessuna(const TOperatore& rec)
{
    QString testo;
    for (int c = 0; c < kCategorieComando; ++c)
        testo += QChar(static_cast<char16_t>(48 + rec.Livello[c] + (rec.SoloConPassword[c] ? 10 : 0)));
    return testo;
}

void LoadOperatore(const QString& codice, TOperatore& rec, bool conDiritti)
{
    // The reset comes before codice is read, so codice must not refer to the CodOperatore of this
    // same record, which is cleared here.
    InitOperatore(rec);
    // Set before the database is read because LoadAlcune searches by it. It keeps the caller's
    // spelling, not that of the row.
    rec.CodOperatore = codice;
    if (!CodiceNessuno(codice)) {
        try {
            Database db = ApriOperatori();
            Recordset rs = db.Dynaset(kTabellaOperatori);
            rs.FindFirst(Criterio().Eq(QStringLiteral("CodOperatore"), codice));
            if (rs.NoMatch()) {
                // An unknown code stands in for the surname, so code 0042 shows as "0042 " in
                // NomeOperatore.
                rec.Cognome = codice;
            } else {
                rec.Cognome = rs.Testo(QStringLiteral("Cognome"));
                rec.Nome = rs.Testo(QStringLiteral("Nome"));
                rec.Indirizzo = rs.Testo(QStringLiteral("Indirizzo"));
                rec.Cap = rs.Testo(QStringLiteral("Cap"));
                rec.Citta = rs.Testo(QStringLiteral("Citta"));
                rec.Provincia = rs.Testo(QStringLiteral("Provincia"));
                rec.Telefono = rs.Testo(QStringLiteral("Telefono"));
                rec.PasswordCifrata = rs.Testo(QStringLiteral("Password"));
                if (conDiritti) {
                    const QString accessi = rs.IsNull(QStringLiteral("Accessi")) ? kAccessiNulli
                                                                                   : rs.Testo(QStringLiteral("Accessi"));
                    // Flags past the end of a short text read as 0, as does any character other
                    // than 1.
                    for (int i = 0; i < kAccessiOperatore; ++i)
                        rec.Accessi[i] = (i < accessi.size() && accessi[i] == QLatin1Char('1')) ? -1 : 0;
                    // A Null column leaves each level at 1, as InitOperatore set it.
                    if (!rs.IsNull(QStringLiteral("Nessuna")))
                        DecodificaNessuna(rs.Testo(QStringLiteral("Nessuna")), rec);
                    // Single entries matter only where a category has level 2 (some); without one,
                    // the second table is not read and NumAlcune stays 0.
                    if (std::find(rec.Livello.begin(), rec.Livello.end(), 2) != rec.Livello.end())
                        LoadAlcune(rec);
                }
            }
        } catch (const std::exception&) {
            // A missing database, table or column leaves the defaults.
        }
    }
    // Outside the try, so that the name is also built for nobody and after a failed read.
    rec.NomeOperatore = rec.Cognome + QLatin1Char(' ') + rec.Nome;
}

void LoadAlcune(TOperatore& rec)
{
    // Earlier entries are dropped, not added to. The one blank element keeps index 0 unused, so
    // that entries run from 1 to NumAlcune.
    rec.NumAlcune = 0;
    rec.Alcune.assign(1, TDirittiPeriferica());
    try {
        Database db = ApriOperatori();
        Recordset rs = db.Dynaset(kTabellaAlcune);
        const Criterio criterio = Criterio().Eq(QStringLiteral("CodOperatore"), rec.CodOperatore);
        for (rs.FindFirst(criterio); !rs.NoMatch(); rs.FindNext(criterio)) {
            // A row with a Null in one of these columns is passed over; continue still runs
            // FindNext, so the search goes on.
            if (rs.IsNull(QStringLiteral("CodPeriferica")) || rs.IsNull(QStringLiteral("ServId"))
                || rs.IsNull(QStringLiteral("TIDE")))
                continue;
            TDirittiPeriferica voce;
            voce.ServId = rs.Intero16(QStringLiteral("ServId"));
            voce.CodPeriferica = rs.Intero16(QStringLiteral("CodPeriferica"));
            const QString tide = rs.Testo(QStringLiteral("TIDE"));
            // The text counts from 0 and Tide from 1: "010000000" sets Tide[2], the flag of
            // category 1.
            for (int p = 1; p <= kCategorieComando; ++p)
                voce.Tide[p] = (p <= tide.size() && tide[p - 1] == QLatin1Char('1')) ? -1 : 0;
            // The entry is stored before it is counted, so a read that fails midway leaves the
            // entries loaded so far with a matching count.
            rec.Alcune.push_back(voce);
            ++rec.NumAlcune;
        }
    } catch (const std::exception&) {
        // No table: no entries.
    }
}

void CopiaOperatore(const TOperatore& sorgente, TOperatore& destinazione)
{
    destinazione = sorgente;
    // Cuts surplus entries or adds blank ones, so that indexes 1 to NumAlcune exist in the copy
    // whatever the size of the source vector.
    destinazione.Alcune.resize(static_cast<size_t>(sorgente.NumAlcune) + 1);
}

QString SetCharTIDE(const QString& testo, int posizione, qint16 flag)
{
    // Works on a copy, padded with zeros to nine characters: "01" with position 3 and flag -1
    // becomes "010000000" and then "011000000". A position outside the text changes no character,
    // but the padding remains.
    QString risultato = testo;
    while (risultato.size() < kCategorieComando)
        risultato += QLatin1Char('0');
    if (posizione >= 1 && posizione <= risultato.size())
        risultato[posizione - 1] = flag == -1 ? QLatin1Char('1') : QLatin1Char('0');
    return risultato;
}

qint16 GetFlagTIDE(int numero, const TDirittiPeriferica& voce)
{
    // Tested before indexing, which also keeps 0 away from the unused Tide[0].
    if (numero < 1 || numero > kCategorieComando)
        return -1;
    return voce.Tide[numero] == -1 ? -1 : 0;
}

// ---- the database --------------------------------------------------------------

bool SaveOperatore()
{
    TOperatore& rec = gOperatoreInModifica;
    bool salvato = false;
    try {
        // Must come before the open, which needs the file to be there.
        CreaDatabaseDaSchema(gPathDati, kFileOperatori);
        Database db = ApriOperatori();
        Recordset rs = db.Dynaset(kTabellaOperatori);
        if (gNuovoOperatore) {
            rs.AddNew();
        } else {
            // An edited operator whose row has disappeared meanwhile is added again.
            rs.FindFirst(Criterio().Eq(QStringLiteral("codOperatore"), rec.CodOperatore));
            if (rs.NoMatch())
                rs.AddNew();
            else
                rs.Edit();
        }
        // The typed password is kept only as its hash.
        if (!rec.Password.isEmpty())
            rec.PasswordCifrata = HashPasswordOperatore(rec.Password);
        // The hash is already in PasswordCifrata, so if the write below fails, the next try stores
        // it without the password being typed again.
        rec.Password.clear();
        rs.SetCampo(QStringLiteral("codOperatore"), rec.CodOperatore);
        rs.SetCampo(QStringLiteral("Cognome"), rec.Cognome);
        rs.SetCampo(QStringLiteral("Nome"), rec.Nome);
        rs.SetCampo(QStringLiteral("Indirizzo"), rec.Indirizzo);
        rs.SetCampo(QStringLiteral("Cap"), rec.Cap);
        rs.SetCampo(QStringLiteral("Citta"), rec.Citta);
        rs.SetCampo(QStringLiteral("Provincia"), rec.Provincia);
        rs.SetCampo(QStringLiteral("Telefono"), rec.Telefono);
        rs.SetCampo(QStringLiteral("Password"), rec.PasswordCifrata);
        rs.SetCampo(QStringLiteral("Accessi"), TestoAccessi(rec));
        rs.SetCampo(QStringLiteral("Nessuna"), CodificaNessuna(rec));
        // A write can also fail by returning false, without an exception; the list is then left
        // alone just the same.
        salvato = UpdateRecordset(rs);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error SaveOperatore"));
    }
    // The list shows the operators stored: one whose row was not written
    // stays out of it (a new one stays new for the next try).
    if (salvato) {
        // The old line goes out by the selected code before the new one goes in, since Aggiungi
        // would otherwise leave both.
        if (!gNuovoOperatore)
            gListaOperatori.Togli(gCodOperatoreSelezionato);
        gListaOperatori.Aggiungi(
            VoceOperatore{rec.CodOperatore, RigaLista(rec.CodOperatore, rec.Cognome, rec.Nome), rec.Accessi[0]});
        // From here on, saving the same record again edits its row instead of adding a second one.
        gNuovoOperatore = 0;
    }
    // Called on its own line so that the entries are written even when the operator's row was not;
    // inside the && it would be skipped.
    const bool alcune = SaveAlcune();
    return salvato && alcune;
}

bool SaveAlcune()
{
    const TOperatore& rec = gOperatoreInModifica;
    bool salvate = true;
    try {
        Database db = ApriOperatori();
        Recordset rs = db.Dynaset(kTabellaAlcune);
        // Starts at 1 to pass over the blank element; the second test guards against a count
        // larger than the vector.
        for (int i = 1; i <= rec.NumAlcune && i < static_cast<int>(rec.Alcune.size()); ++i) {
            const TDirittiPeriferica& voce = rec.Alcune[static_cast<size_t>(i)];
            // Operator, ServId and CodPeriferica together identify a row, so saving again updates
            // it rather than adding a duplicate.
            rs.FindFirst(Criterio()
                             .Eq(QStringLiteral("CodOperatore"), rec.CodOperatore)
                             .Eq(QStringLiteral("servId"), voce.ServId)
                             .Eq(QStringLiteral("CodPeriferica"), voce.CodPeriferica));
            if (rs.NoMatch())
                rs.AddNew();
            else
                rs.Edit();
            rs.SetCampo(QStringLiteral("CodOperatore"), rec.CodOperatore);
            rs.SetCampo(QStringLiteral("CodPeriferica"), voce.CodPeriferica);
            rs.SetCampo(QStringLiteral("ServId"), voce.ServId);
            rs.SetCampo(QStringLiteral("TIDE"), TestoTIDE(voce));
            // The write stands to the left of && so that it runs for each entry even after one has
            // failed. An exception, however, ends the loop.
            salvate = UpdateRecordset(rs) && salvate;
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error SaveAlcune"));
        salvate = false;
    }
    return salvate;
}

void DelOperatore()
{
    try {
        Database db = ApriOperatori();
        // Only the row goes; the list keeps its entry until TogliOperatoreLista is called. The
        // code is passed as a bound value, not built into the SQL text.
        db.Execute(QStringLiteral("DELETE FROM operatori WHERE CodOperatore = ?"), {gCodOperatoreSelezionato});
    } catch (const std::exception& e) {
        LogErrore(0, 0, NumeroDi(e), QStringLiteral("Error DelOperatore"));
    }
}

// Takes the text to store as it stands and does no hashing, so the caller must pass the stored
// form, not a typed password. The other fields of the row are left as they are, and an unknown
// code changes nothing.
void RiscriviPasswordOperatore(const QString& codice, const QString& memorizzata)
{
    try {
        Database db = ApriOperatori();
        Recordset rs = db.Dynaset(kTabellaOperatori);
        rs.FindFirst(Criterio().Eq(QStringLiteral("CodOperatore"), codice));
        if (rs.NoMatch())
            return;
        rs.Edit();
        rs.SetCampo(QStringLiteral("Password"), memorizzata);
        UpdateRecordset(rs);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error RiscriviPasswordOperatore"));
    }
}

std::optional<PasswordOperatoreMemorizzata> CercaPasswordOperatore(const QString& codice)
{
    // There is no try here, unlike in the neighbouring functions: an empty result means that no
    // row has the code, and the caller can tell this from a database that cannot be read.
    Database db = ApriOperatori();
    Recordset rs = db.Dynaset(kTabellaOperatori);
    rs.FindFirst(Criterio().Eq(QStringLiteral("CodOperatore"), codice));
    if (rs.NoMatch())
        return std::nullopt;
    return PasswordOperatoreMemorizzata{rs.Testo(QStringLiteral("CodOperatore")), rs.Testo(QStringLiteral("Password"))};
}

void LoadListaOperatori()
{
    gListaOperatori.Svuota();
    try {
        Database db = ApriOperatori();
        Recordset rs = db.SnapshotTabella(kTabellaOperatori);
        for (; !rs.Eof(); rs.MoveNext()) {
            const QString codice = rs.Testo(QStringLiteral("codOperatore"));
            const QString accessi = rs.Testo(QStringLiteral("Accessi"));
            // The first character is access flag 0; a Null column counts as not having it.
            const qint16 accesso0 = (!rs.IsNull(QStringLiteral("Accessi")) && accessi.startsWith(QLatin1Char('1')))
                                        ? qint16(-1)
                                        : qint16(0);
            gListaOperatori.Aggiungi(
                {codice, RigaLista(codice, rs.Testo(QStringLiteral("Cognome")), rs.Testo(QStringLiteral("Nome"))),
                 accesso0});
        }
    } catch (const std::exception&) {
        // No database or table: no operators.
    }
    // Runs after a failed read too: the entries read before the failure stay, and the first one is
    // selected.
    gListaOperatori.Selezionato = gListaOperatori.Conta() > 0 ? 0 : -1;
}

int NumeroOperatori()
{
    return gListaOperatori.Conta();
}

qint16 EsisteOperatore(const QString& codice)
{
    // Answers from the list, not the database, with -1 for true and 0 for false.
    return gListaOperatori.Trova(codice) >= 0 ? -1 : 0;
}

QString GetDescrOperatore(const QString& codice)
{
    const int i = gListaOperatori.Trova(codice);
    return i >= 0 ? gListaOperatori.Voce(i).Riga : QString();
}

void TogliOperatoreLista()
{
    gListaOperatori.Togli(gCodOperatoreSelezionato);
}

void AzzeraOperatori()
{
    LoadOperatore(kNessunOperatore, gOperatorePrecedente, true);
    LoadOperatore(kNessunOperatore, gOperatoreCorrente, true);
}

QString OperatoreCorrente()
{
    // An empty code is reported as nobody's, so callers always get a code.
    return gOperatoreCorrente.CodOperatore.isEmpty() ? kNessunOperatore : gOperatoreCorrente.CodOperatore;
}

// Returns a reference into the hash, creating a nobody record on first use. QHash may move its
// values when another link is added, so the reference should not be kept across calls for other
// links.
TOperatore& OperatoreServer(qint16 link)
{
    auto it = g_operatoriServer.find(link);
    if (it == g_operatoriServer.end())
        it = g_operatoriServer.insert(link, RecordNessuno());
    return it.value();
}

void ResetOperatori()
{
    // The list is emptied before the callback is dropped, so a listening window is told of the
    // change one last time.
    gListaOperatori.Svuota();
    gListaOperatori.Cambiato = nullptr;
    g_operatoriServer.clear();
    AzzeraOperatori();
    InitOperatore(gOperatoreInModifica);
    gNuovoOperatore = 0;
    gCodOperatoreSelezionato.clear();
}

bool CodiceNessuno(const QString& codice)
{
    // An empty code is not nobody's here, although OperatoreCorrente turns one into "0000".
    return codice.compare(kNessunOperatore, Qt::CaseInsensitive) == 0;
}

} // namespace velkor
