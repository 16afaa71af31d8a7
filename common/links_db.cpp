/*
 * Moves the link, workstation and slot tables of Links.mdb into records and back. Loading starts
 * with the links, because each slot row is attached to a link already in the table; field reads go
 * through an ErrorePendente, so one unreadable column does not stop the rest. The write steps take
 * an open Database: the Save and Del functions run them in transactions of their own, ScriviLinks
 * runs its steps in a single one. A failing step logs its text and rethrows, which is what makes
 * the surrounding transaction give up.
 */
#include "common/links_db.h"

#include "common/chiave_master.h"
#include "common/cripta.h"
#include "common/errore.h"
#include "common/errore_pendente.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/registro_errori.h"

#include <optional>

namespace velkor {

namespace {

// Counted on the key in clear, before CriptaTesto.
constexpr int kLunghezzaChiave = 8;

// The default master key, read from the settings only when a key needs it.
class ChiavePredefinita {
public:
    explicit ChiavePredefinita(const QString& cartella) : m_cartella(cartella) {}
    const QString& Valore()
    {
        // The optional keeps "not read yet" apart from "read and empty", so an empty default key
        // is not fetched again for the next row.
        if (!m_valore)
            m_valore = ChiaveMasterPredefinita(m_cartella);
        return *m_valore;
    }

private:
    QString m_cartella;
    std::optional<QString> m_valore;
};

// A stored yes/no column as the system holds it: -1 or 0.
qint16 SiNo(const Recordset& rs, const QString& colonna)
{
    // Any non-zero value counts as yes: a column holding 1 and one holding -1 both give -1.
    return rs.Intero(colonna) != 0 ? -1 : 0;
}

// A master key in clear: the default key for a Null column, else the column
// unscrambled (an empty stored key stays empty).
QString ChiaveLetta(const Recordset& rs, ChiavePredefinita& predefinita)
{
    // Null and empty differ only until the next save: an empty key is kept as read here, but
    // ChiaveDaScrivere then finds it is not 8 characters long and puts the default key in its
    // place.
    if (rs.IsNull(QStringLiteral("MK")))
        return predefinita.Valore();
    return DecriptaTesto(rs.Testo(QStringLiteral("MK")));
}

// A key that is not 8 characters long is replaced by the default key before
// it is scrambled. A row never carries an empty key: without a valid default
// key the row is refused, with a message that names the setting.
QString ChiaveDaScrivere(QString& chiave, ChiavePredefinita& predefinita)
{
    // One length test covers empty, short and long keys: 0, 5 or 12 characters all lead to the
    // default key.
    if (chiave.size() != kLunghezzaChiave) {
        if (predefinita.Valore().isEmpty()) {
            const QString rifiuto = QStringLiteral("error ChiaveMasterPredefinita: a row without its own master key needs "
                                                   "the setting [Rete] ChiaveMasterPredefinita of ")
                + kFileImpostazioni + QStringLiteral(" (8 characters); not written");
            // This entry names the missing setting; the PassoLinks around the writer then adds a
            // second one with the text of its step.
            LogErrore(0, 0, NumErrore::Generico, rifiuto);
            // Throwing leaves the enclosing step and its transaction, so the rows deleted at the
            // start of the rewrite come back.
            throw Errore(NumErrore::Generico, rifiuto);
        }
        // The parameter refers to the key in the caller's record, so memory and table hold the
        // same key after a save. This is why the writers take their records as non-const.
        chiave = predefinita.Valore();
    }
    return CriptaTesto(chiave);
}

// The protection settings of a row: level, signed confirmation and key.
void ScriviProtezione(Recordset& rs, qint16 livello, qint16 conferma, QString& chiave, ChiavePredefinita& predefinita)
{
    rs.SetCampo(QStringLiteral("livello"), livello);
    // Mirrors SiNo on the way out: whatever non-zero value the record holds is stored as -1.
    rs.SetCampo(QStringLiteral("conferma"), conferma != 0 ? -1 : 0);
    rs.SetCampo(QStringLiteral("MK"), ChiaveDaScrivere(chiave, predefinita));
}

// The writers run CreaDatabaseDaSchema before this; the loaders do not, and leave a failed opening
// to their own traps.
Database ApriLinks(const QString& cartella)
{
    return Database::Apri(cartella, kFileLinks);
}

// Sets four fields only: level, confirmation and key stay as the caller had them.
// LoadCfgPostazione derives the rest, code 10 giving ServId 0 and terminal 10.
void PostazionePredefinita(Postazione& p)
{
    p.IdWKS = 10;
    p.Descrizione.clear();
    p.DBPath.clear();
    p.tipoWKS = RuoloWKS::StandAlone;
}

// Each column has a trap of its own, so a failure costs only that field. ServId and NumTerminale
// are not set here, because LoadCfgPostazione computes them for the default station too.
void LeggiPostazione(const Recordset& rs, Postazione& p, ErrorePendente& errore, ChiavePredefinita& chiave)
{
    errore([&] {
        if (!rs.IsNull(QStringLiteral("Descrizione")))
            p.Descrizione = rs.Testo(QStringLiteral("Descrizione"));
    });
    errore([&] {
        if (rs.IsNull(QStringLiteral("DBPath")))
            return;
        QString cartella = Trim(rs.Testo(QStringLiteral("DBPath")));
        // Ends the folder with a slash so that a file name can be appended: "/dati" becomes
        // "/dati/". An empty path stays empty, as a lone slash would mean the root folder.
        if (!cartella.isEmpty() && !cartella.endsWith(QLatin1Char('/')))
            cartella += QLatin1Char('/');
        // Assigned last, so a read that fails above leaves the earlier path whole.
        p.DBPath = cartella;
    });
    errore([&] { p.IdWKS = rs.Intero16(QStringLiteral("IdWKS")); });
    errore([&] { p.tipoWKS = rs.Intero16(QStringLiteral("tipoWKS")); });
    errore([&] { p.livello = rs.Intero16(QStringLiteral("livello")); });
    errore([&] { p.conferma = SiNo(rs, QStringLiteral("conferma")); });
    errore([&] { p.MK = ChiaveLetta(rs, chiave); });
}

void LeggiCollegamento(const Recordset& rs, Collegamento& c, const Postazione& postazione, ErrorePendente& errore,
                       ChiavePredefinita& chiave)
{
    // The type has to be read before the MON test further down, which also needs Porta.
    errore([&] { c.tipo = rs.Testo(QStringLiteral("tipo")); });
    errore([&] {
        if (!rs.IsNull(QStringLiteral("Descrizione")))
            c.Descrizione = Trim(rs.Testo(QStringLiteral("Descrizione")));
    });
    errore([&] { c.IDseriale = rs.Intero16(QStringLiteral("IDseriale")); });
    errore([&] { c.Porta = rs.Intero16(QStringLiteral("Porta")); });
    errore([&] { c.Baude = Trim(rs.Testo(QStringLiteral("Baude"))); });
    errore([&] { c.Parita = Trim(rs.Testo(QStringLiteral("Parita"))); });
    errore([&] { c.DataBit = Trim(rs.Testo(QStringLiteral("DataBit"))); });
    errore([&] { c.StopBit = Trim(rs.Testo(QStringLiteral("StopBit"))); });
    errore([&] { c.Remoto = SiNo(rs, QStringLiteral("Remoto")); });
    errore([&] {
        c.TimeOut = rs.Intero16(QStringLiteral("TimeOut"));
        // Zero and negative values are raised to 1. A read that throws skips this test and leaves
        // the field as it was.
        if (c.TimeOut <= 0)
            c.TimeOut = 1;
    });
    // For a MON link Porta packs the peer's two numbers in the same way as a station code: 305
    // gives ServId 3 and terminal 5.
    if (c.tipo == TipoLink::MON) {
        c.ServIdPeer = static_cast<qint16>(c.Porta / 100);
        c.TerminalePeer = static_cast<qint16>(c.Porta % 100);
    } else {
        // These are the numbers the caller passed in; during LoadCfgSeriali the workstation row
        // has not been read yet.
        c.ServIdPeer = postazione.ServId;
        c.TerminalePeer = postazione.NumTerminale;
    }
    // The trap is inside the loop, so one unreadable part of the address does not stop the other
    // three.
    for (int i = 0; i < 4; ++i)
        errore([&] { c.MA[i] = rs.Intero16(QStringLiteral("MA%1").arg(i)); });
    // Computed after the loop, from whatever the four parts then hold.
    c.IndirizzoIP = TestoIndirizzoIP(c.MA);
    c.Schedini.Svuota();
    // No earlier id for a link just loaded. ScriviConfig uses this field once IDseriale itself has
    // become -1.
    c.IDserialePrec = -1;
    errore([&] { c.livello = rs.Intero16(QStringLiteral("livello")); });
    errore([&] { c.conferma = SiNo(rs, QStringLiteral("conferma")); });
    errore([&] { c.MK = ChiaveLetta(rs, chiave); });
}

// Expects a slot already prepared by InitSlot: Null descriptions and filters, and columns that
// cannot be read, keep the values found there.
void LeggiSlot(const Recordset& rs, const Collegamento& link, Schedino& s, const Postazione& postazione,
               ErrorePendente& errore, ChiavePredefinita& chiave)
{
    errore([&] {
        if (!rs.IsNull(QStringLiteral("Descrizione")))
            s.Descrizione = Trim(rs.Testo(QStringLiteral("Descrizione")));
    });
    errore([&] { s.IDseriale = rs.Intero16(QStringLiteral("IDseriale")); });
    errore([&] { s.IdScheda = rs.Intero16(QStringLiteral("IdScheda")); });
    errore([&] { s.IndPAD = Trim(rs.Testo(QStringLiteral("IndPAD"))); });
    errore([&] {
        s.timeout = rs.Intero16(QStringLiteral("timeout"));
        if (s.timeout <= 0)
            s.timeout = 1;
    });
    errore([&] {
        if (!rs.IsNull(QStringLiteral("FiltroEventi")))
            s.FiltroEventi = Trim(rs.Testo(QStringLiteral("FiltroEventi")));
    });
    // Here the link's type decides, not the slot's. On a TER link IdScheda packs server and
    // terminal, so 412 gives ServId 4 and terminal 12; on other links the slot takes the numbers
    // of this workstation.
    if (link.tipo == TipoLink::TER) {
        s.ServId = static_cast<qint16>(s.IdScheda / 100);
        s.NumTerminale = static_cast<qint16>(s.IdScheda % 100);
    } else {
        s.ServId = postazione.ServId;
        s.NumTerminale = postazione.NumTerminale;
    }
    for (int i = 0; i < 4; ++i)
        errore([&] { s.SA[i] = rs.Intero16(QStringLiteral("SA%1").arg(i)); });
    s.IndirizzoIP = TestoIndirizzoIP(s.SA);
    // Not a column of its own: it repeats IdScheda, so it must follow that read.
    s.PortaBase = s.IdScheda;
    errore([&] { s.Remoto = SiNo(rs, QStringLiteral("Remoto")); });
    errore([&] { s.livello = rs.Intero16(QStringLiteral("livello")); });
    errore([&] { s.conferma = SiNo(rs, QStringLiteral("conferma")); });
    errore([&] { s.MK = ChiaveLetta(rs, chiave); });
}

// The last link whose IDseriale is `id`; 0 when there is none.
int IndiceLink(const Tabella1<Collegamento>& collegamenti, qint16 id)
{
    // The table counts from 1, which leaves 0 free to mean "none".
    int trovato = 0;
    // Runs to the end instead of stopping at the first match: with ids 3, 5, 3 a search for 3
    // gives position 3.
    for (int i = 1; i <= collegamenti.Conta(); ++i) {
        if (collegamenti[i].IDseriale == id)
            trovato = i;
    }
    return trovato;
}


// The text of the last step of a writer that failed.
QString ultimoPassoFallito;

// A step of a writer on an open Links.mdb: its failure is logged with the
// step's own text and goes on to the caller, which abandons its transaction.
template <typename F>
void PassoLinks(const QString& testo, F&& passo)
{
    try {
        passo();
    } catch (const std::exception& e) {
        LogErrore(0, 0, NumeroDi(e), testo);
        // Kept for ScriviLinks, which clears it before its first step; if it is still empty in the
        // catch there, no step failed.
        ultimoPassoFallito = testo;
        // Without the rethrow the transaction would go on and commit a half-written table.
        throw;
    }
}

// The blank that ends the first three texts is part of what is logged; ScriviLinks trims it from
// the text it hands back.
const QString kErroreConfig = QStringLiteral("Error Saving CfgSeriale ");
const QString kErroreWKS = QStringLiteral("Error Saving CfgWKS ");
const QString kErroreSchede = QStringLiteral("Error Saving CfgSchede ");
const QString kErroreControls = QStringLiteral("Error Del controls links");
const QString kErroreTerminals = QStringLiteral("Error Del terminals links");

// A link counts when its id is above 0, so ids -1 and 0 are both passed over. An empty table gives
// true.
bool NessunTERVivo(const Tabella1<Collegamento>& collegamenti)
{
    for (const Collegamento& c : collegamenti) {
        if (c.IDseriale > 0 && c.tipo == TipoLink::TER)
            return false;
    }
    return true;
}

// Like the two deletes below, it works on the caller's open database and so belongs to the
// caller's transaction. It logs nothing itself, hence the PassoLinks around each call.
void CancellaControlsLink(Database& db, qint16 IDseriale)
{
    db.Execute(QStringLiteral("DELETE FROM controls WHERE idseriale = ?"), {IDseriale});
}

void CancellaTerminalLinks(Database& db, qint16 IdScheda)
{
    db.Execute(QStringLiteral("DELETE FROM terminals WHERE idscheda = ?"), {IdScheda});
}

void CancellaTerminalsLinks(Database& db)
{
    db.Execute(QStringLiteral("DELETE FROM terminals"));
}

// Config from the live links, in table order; the panel bindings of every
// deleted link go with it.
void ScriviConfig(Database& db, Tabella1<Collegamento>& collegamenti, ChiavePredefinita& chiave)
{
    PassoLinks(kErroreConfig, [&] {
        // Deleted links vanish because they are not added again below. From here until the last
        // row is in, only the transaction protects the old contents.
        db.Execute(QStringLiteral("DELETE FROM Config"));
        Recordset rs = db.Dynaset(QStringLiteral("Config"));
        for (Collegamento& c : collegamenti) {
            if (c.IDseriale == -1)
                continue;
            rs.AddNew();
            rs.SetCampo(QStringLiteral("Tipo"), c.tipo);
            rs.SetCampo(QStringLiteral("Descrizione"), c.Descrizione);
            rs.SetCampo(QStringLiteral("IDSeriale"), c.IDseriale);
            rs.SetCampo(QStringLiteral("Porta"), c.Porta);
            rs.SetCampo(QStringLiteral("Baude"), c.Baude);
            rs.SetCampo(QStringLiteral("Parita"), c.Parita);
            rs.SetCampo(QStringLiteral("DataBit"), c.DataBit);
            rs.SetCampo(QStringLiteral("StopBit"), c.StopBit);
            for (int i = 0; i < 4; ++i)
                rs.SetCampo(QStringLiteral("MA%1").arg(i), c.MA[i]);
            rs.SetCampo(QStringLiteral("Remoto"), c.Remoto != 0 ? -1 : 0);
            rs.SetCampo(QStringLiteral("TimeOut"), c.TimeOut);
            ScriviProtezione(rs, c.livello, c.conferma, c.MK, chiave);
            rs.Update();
        }
    });
    // A second pass outside the Config step, so that a failure here is logged with the controls
    // text.
    for (const Collegamento& c : collegamenti) {
        // A deleted link has lost its id, so the former one selects the rows: with IDseriale -1
        // and IDserialePrec 7, the controls rows of link 7 go.
        if (c.IDseriale == -1)
            PassoLinks(kErroreControls, [&] { CancellaControlsLink(db, c.IDserialePrec); });
    }
}

void ScriviWKS(Database& db, Postazione& p, ChiavePredefinita& chiave)
{
    PassoLinks(kErroreWKS, [&] {
        Recordset rs = db.Dynaset(QStringLiteral("CfgWKS"));
        // At the end straight after opening means the table is empty. Otherwise the current row is
        // the first, and it is edited in place.
        if (rs.Eof())
            rs.AddNew();
        else
            rs.Edit();
        rs.SetCampo(QStringLiteral("Descrizione"), p.Descrizione);
        rs.SetCampo(QStringLiteral("DBPath"), p.DBPath);
        // The station code alone is stored; ServId and NumTerminale are worked out from it again
        // at loading.
        rs.SetCampo(QStringLiteral("IdWKS"), p.IdWKS);
        rs.SetCampo(QStringLiteral("TipoWKS"), p.tipoWKS);
        ScriviProtezione(rs, p.livello, p.conferma, p.MK, chiave);
        rs.Update();
    });
}

// Same rule as the end of SaveCfgSeriale, but on the open database, so that ScriviLinks can undo
// it together with the rest.
void SvuotaTerminalsSenzaTER(Database& db, const Tabella1<Collegamento>& collegamenti)
{
    if (NessunTERVivo(collegamenti))
        PassoLinks(kErroreTerminals, [&] { CancellaTerminalsLinks(db); });
}

// Schedini from the live slots of the live links; the panel lists of the
// deleted terminals of a live TER link go with them.
void ScriviSchedini(Database& db, Tabella1<Collegamento>& collegamenti, ChiavePredefinita& chiave)
{
    PassoLinks(kErroreSchede, [&] {
        db.Execute(QStringLiteral("DELETE FROM Schedini"));
        Recordset rs = db.Dynaset(QStringLiteral("Schedini"));
        for (Collegamento& c : collegamenti) {
            // Skipping a deleted link leaves out all its slots too, even those still live.
            if (c.IDseriale == -1)
                continue;
            for (Schedino& s : c.Schedini) {
                if (s.IdScheda == -1)
                    continue;
                rs.AddNew();
                rs.SetCampo(QStringLiteral("Descrizione"), s.Descrizione);
                // The id comes from the link and not from the slot's own IDseriale, so the stored
                // slots follow the link they hang from.
                rs.SetCampo(QStringLiteral("IDseriale"), c.IDseriale);
                rs.SetCampo(QStringLiteral("IDscheda"), s.IdScheda);
                rs.SetCampo(QStringLiteral("IndPAD"), s.IndPAD);
                for (int i = 0; i < 4; ++i)
                    rs.SetCampo(QStringLiteral("SA%1").arg(i), s.SA[i]);
                rs.SetCampo(QStringLiteral("Remoto"), s.Remoto != 0 ? -1 : 0);
                rs.SetCampo(QStringLiteral("FiltroEventi"), s.FiltroEventi);
                rs.SetCampo(QStringLiteral("TimeOut"), s.timeout);
                ScriviProtezione(rs, s.livello, s.conferma, s.MK, chiave);
                rs.Update();
            }
        }
    });
    for (const Collegamento& c : collegamenti) {
        // Only on TER links does a slot number name a terminal, so slots deleted from other links
        // leave the terminals table alone.
        if (c.IDseriale == -1 || c.tipo != TipoLink::TER)
            continue;
        for (const Schedino& s : c.Schedini) {
            // IdScheda is already -1 here; IdSchedaPrec still holds the number under which the
            // terminals rows were stored.
            if (s.IdScheda == -1)
                PassoLinks(kErroreTerminals, [&] { CancellaTerminalLinks(db, s.IdSchedaPrec); });
        }
    }
}

// Runs one operation of its own on Links.mdb in one transaction; a failure
// has been logged by the step that failed.
template <typename F>
void OperazioneLinks(const QString& cartella, const QString& testo, F&& lavoro)
{
    // Exceptions end here and nothing is returned, so callers such as SaveCfgSeriale carry on with
    // their next operation after a failure.
    try {
        // Creation comes before opening and is a step of its own, so its failure is logged with
        // the text of the operation that asked for it.
        PassoLinks(testo, [&] { CreaDatabaseDaSchema(cartella, kFileLinks); });
        Database db = ApriLinks(cartella);
        InTransazione(db, std::forward<F>(lavoro));
    } catch (const std::exception&) {
    }
}
} // namespace

void LoadCfgPostazione(const QString& cartella, Postazione& postazione)
{
    ErrorePendente errore;
    ChiavePredefinita chiave(cartella);
    try {
        Database db = ApriLinks(cartella);
        const Recordset rs = db.SnapshotTabella(QStringLiteral("CfgWKS"));
        if (rs.Eof())
            PostazionePredefinita(postazione);
        else
            LeggiPostazione(rs, postazione, errore, chiave);
    } catch (const std::exception& e) {
        // A database or table that cannot be read counts as an empty table.
        errore.Registra(NumeroDi(e));
        // Also undoes a partly read row: code, role, description and folder go back to the
        // defaults together.
        PostazionePredefinita(postazione);
    }
    // Done after both paths, so it holds for a stored code and for the default one: 1203 gives
    // ServId 12 and terminal 3.
    postazione.ServId = static_cast<qint16>(postazione.IdWKS / 100);
    postazione.NumTerminale = static_cast<qint16>(postazione.IdWKS % 100);
    errore.LogSeFallito(QStringLiteral("Error loading wks settings"));
}

void LoadCfgSeriali(const QString& cartella, Tabella1<Collegamento>& collegamenti, Postazione& postazione)
{
    ErrorePendente errore;
    ChiavePredefinita chiave(cartella);
    // Emptied before the database is opened, so a failed load leaves no links from an earlier one.
    collegamenti.Svuota();
    // The outer trap covers opening the database and moving through the rows; the traps in
    // LeggiCollegamento cover single fields, so a bad field does not end the loop.
    errore([&] {
        Database db = ApriLinks(cartella);
        Recordset rs = db.SnapshotTabella(QStringLiteral("Config"));
        for (; !rs.Eof(); rs.MoveNext()) {
            // The row is added before it is read, so a link with unreadable fields still takes its
            // place in the table.
            const int i = collegamenti.Aggiungi(Collegamento{});
            LeggiCollegamento(rs, collegamenti[i], postazione, errore, chiave);
        }
    });
    // Outside the trap, so the workstation is read even when Config could not be. It collects and
    // logs its errors separately.
    LoadCfgPostazione(cartella, postazione);
    errore.LogSeFallito(QStringLiteral("Error loading serial settings"));
}

// Needs the links loaded first. Slots are appended to what each link already has, so a second call
// without LoadCfgSeriali, which rebuilds the links, would double them.
void LoadCfgSchedini(const QString& cartella, Tabella1<Collegamento>& collegamenti, const Postazione& postazione)
{
    ErrorePendente errore;
    ChiavePredefinita chiave(cartella);
    errore([&] {
        Database db = ApriLinks(cartella);
        Recordset rs = db.SnapshotTabella(QStringLiteral("Schedini"));
        if (rs.Eof())
            return;
        const Criterio conIndirizzo = Criterio().Gt(QStringLiteral("IDScheda"), 0);
        for (rs.FindFirst(conIndirizzo); !rs.NoMatch(); rs.FindNext(conIndirizzo)) {
            int link = 0;
            // The index starts at 0 outside the trap, so an unreadable IdSeriale is treated like
            // an unknown link and the row is skipped.
            errore([&] { link = IndiceLink(collegamenti, rs.Intero16(QStringLiteral("IdSeriale"))); });
            if (link == 0)
                continue;
            Collegamento& c = collegamenti[link];
            Schedino slot;
            InitSlot(slot);
            LeggiSlot(rs, c, slot, postazione, errore, chiave);
            c.Schedini.Aggiungi(std::move(slot));
        }
    });
    errore.LogSeFallito(QStringLiteral("Error loading serial settings"));
}

// Up to three separate transactions, in which an earlier failure does not hold back the later
// ones. ScriviLinks is the all-or-nothing form.
void SaveCfgSeriale(const QString& cartella, Tabella1<Collegamento>& collegamenti, Postazione& postazione)
{
    ChiavePredefinita chiave(cartella);
    OperazioneLinks(cartella, kErroreConfig, [&](Database& db) { ScriviConfig(db, collegamenti, chiave); });
    SaveCfgWKS(cartella, postazione);
    if (NessunTERVivo(collegamenti))
        DelTerminalsLinks(cartella);
}

void SaveCfgWKS(const QString& cartella, Postazione& postazione)
{
    ChiavePredefinita chiave(cartella);
    OperazioneLinks(cartella, kErroreWKS, [&](Database& db) { ScriviWKS(db, postazione, chiave); });
}

void SaveCfgSchede(const QString& cartella, Tabella1<Collegamento>& collegamenti)
{
    ChiavePredefinita chiave(cartella);
    OperazioneLinks(cartella, kErroreSchede, [&](Database& db) { ScriviSchedini(db, collegamenti, chiave); });
}

bool ScriviLinks(const QString& cartella, Tabella1<Collegamento>& collegamenti, Postazione& postazione, QString* passoFallito)
{
    ChiavePredefinita chiave(cartella);
    // Clears what an earlier operation may have left, which would otherwise be reported as the
    // cause of this failure.
    ultimoPassoFallito.clear();
    try {
        PassoLinks(kErroreConfig, [&] { CreaDatabaseDaSchema(cartella, kFileLinks); });
        Database db = ApriLinks(cartella);
        // The steps throw instead of returning a result, so the first failure skips those after it
        // and reaches the catch below with nothing committed.
        InTransazione(db, [&](Database& d) {
            ScriviConfig(d, collegamenti, chiave);
            ScriviWKS(d, postazione, chiave);
            SvuotaTerminalsSenzaTER(d, collegamenti);
            ScriviSchedini(d, collegamenti, chiave);
        });
        return true;
    } catch (const std::exception& e) {
        // A failure outside the steps (the commit itself) is the links
        // database's as a whole.
        if (ultimoPassoFallito.isEmpty()) {
            LogErrore(0, 0, NumeroDi(e), kErroreConfig);
            ultimoPassoFallito = kErroreConfig;
        }
        // The pointer may be null. A failed workstation step gives "Error Saving CfgWKS", without
        // the final blank.
        if (passoFallito)
            *passoFallito = ultimoPassoFallito.trimmed();
        return false;
    }
}

void DelControlsLink(const QString& cartella, qint16 IDseriale)
{
    OperazioneLinks(cartella, kErroreControls, [&](Database& db) {
        // OperazioneLinks drops the exception, so this inner step is what puts a failed delete in
        // the log. The two functions below work the same way.
        PassoLinks(kErroreControls, [&] { CancellaControlsLink(db, IDseriale); });
    });
}

void DelTerminalLinks(const QString& cartella, qint16 IdScheda)
{
    OperazioneLinks(cartella, kErroreTerminals, [&](Database& db) {
        PassoLinks(kErroreTerminals, [&] { CancellaTerminalLinks(db, IdScheda); });
    });
}

void DelTerminalsLinks(const QString& cartella)
{
    OperazioneLinks(cartella, kErroreTerminals, [&](Database& db) {
        PassoLinks(kErroreTerminals, [&] { CancellaTerminalsLinks(db); });
    });
}

} // namespace velkor
