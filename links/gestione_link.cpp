/*
 * Holds the working tables of links, panels and devices in memory and carries out the editors'
 * changes on them. Adding a link runs from the node type in the shared editing state through
 * AddCfgSeriale, which fills in defaults, to a result telling the caller which editor to open
 * next. Panels are then written by AddSchedaSeriale or AddSchedaTCP, and serial settings pass
 * through CaricaFormSeriale and SalvaFormSeriale. Deletion overwrites ids with -1 instead of
 * removing records, so positions held elsewhere stay valid. The position arguments are used as
 * given, so callers must pass existing ones.
 */
#include "links/gestione_link.h"

#include "common/descrizioni_collegamenti.h"
#include "common/errore.h"
#include "common/formato.h"
#include "common/impostazioni_riservate.h"
#include "common/registro_errori.h"
#include "links/albero_nodi.h"

#include <limits>

namespace velkor::links {

Tabella1<Collegamento> gCollegamenti;
Postazione gPostazione;
QString gPathApp;
Tabella1<SchedaRelay> gSchedeRelay;
Tabella1<TRegistratore> gRegistratori;
Tabella1<TControlloTape> gControlliTape;
QString TipoNodo;
// Positions in the tables rather than link or panel ids; 0 means none, since the tables count from
// 1.
qint16 gLinkCorrente = 0;
qint16 gFiglioCorrente = 0;
qint16 gModificaNodo = 0;

namespace {

// A panel added in this program: every number 0, every flag clear, every
// text empty, as a new row of the table would be.
Schedino SchedinoNuovo()
{
    Schedino s;
    s.IndPAD.clear();
    s.SA = {0, 0, 0, 0};
    s.IndirizzoIP.clear();
    s.PortaBase = 0;
    s.timeout = 0;
    s.FiltroEventi.clear();
    s.UltimaModifica.clear();
    return s;
}

// The panel at `posizione` of the link, or a new last one.
Schedino& SchedaDaScrivere(Collegamento& c, int posizione)
{
    // An existing panel is returned with its old contents, so a field the caller does not assign
    // survives an edit, while a new panel starts from the blank values.
    if (posizione > 0)
        return c.Schedini[posizione];
    return c.Schedini[c.Schedini.Aggiungi(SchedinoNuovo())];
}

bool TipoDriver(const QString& tipo)
{
    return tipo == TipoLink::TVL || tipo == TipoLink::BRK || tipo == TipoLink::OBX;
}

QString ImpostaDescrizione(int link, const QString& testo)
{
    gCollegamenti[link].Descrizione = testo;
    return testo;
}

} // namespace

EditoreLegato LegaEditore(qint16 posizioneInModifica)
{
    EditoreLegato e;
    e.tipo = TipoNodo;
    e.link = gLinkCorrente;
    // The position passed in counts only while gModificaNodo is -1; with any other value the
    // editor is bound as adding, even if a position was given.
    e.posizione = gModificaNodo == -1 ? posizioneInModifica : qint16{0};
    return e;
}

int AddCfgSeriale(qint16 id, const QString& tipo, int posizione)
{
    // After this line both cases share the same assignments, so a reset link gets the same
    // defaults as a new one.
    if (posizione <= 0)
        posizione = gCollegamenti.Aggiungi(Collegamento{});
    Collegamento& c = gCollegamenti[posizione];
    c.Descrizione.clear();
    c.IDseriale = id;
    c.tipo = tipo;
    c.Porta = 1;
    c.ServIdPeer = gPostazione.ServId;
    c.TerminalePeer = gPostazione.NumTerminale;
    c.Baude = TipoDriver(tipo) ? QStringLiteral("9600") : QStringLiteral("4800");
    c.Parita = QStringLiteral("N");
    c.DataBit = QStringLiteral("8");
    c.StopBit = QStringLiteral("1");
    c.MA = {255, 255, 255, 255};
    c.IndirizzoIP = TestoIndirizzoIP(c.MA);
    // No earlier id is remembered; DelLink fills this in when the link is marked deleted.
    c.IDserialePrec = -1;
    return posizione;
}

// TipoNodo must be set before the call. On return gLinkCorrente points at the new link, so an
// editor opened next binds to it through LegaEditore.
LinkAggiunto AggiungiLink()
{
    LinkAggiunto esito;
    const QString tipo = TipoNodo;
    // The free id is worked out as an argument, before the new record is appended, so the search
    // does not meet the record it is meant for.
    esito.posizione = AddCfgSeriale(IdLinkLibero(), tipo);
    const int p = esito.posizione;
    if (tipo == TipoLink::TCP || tipo == TipoLink::TTV || tipo == TipoLink::TOB) {
        ImpostaDescrTCP(p);
        esito.seguito = SeguitoLink::EditorPannelloTCP;
    } else if (tipo == TipoLink::TER) {
        ImpostaDescrTCP(p);
        esito.seguito = SeguitoLink::EditorTerminale;
    } else if (tipo == TipoLink::REL) {
        ImpostaDescrRele(p);
    } else if (tipo == TipoLink::TLC) {
        ImpostaDescrVideo(p);
    } else if (tipo == TipoLink::CMD) {
        ImpostaDescrComandi(p);
    } else if (TipoDriver(tipo)) {
        esito.seguito = SeguitoLink::EditorSerialeDriver;
    } else if (tipo == TipoLink::PAD) {
        esito.seguito = SeguitoLink::EditorSeriale;
    } else {
        // Every type not named above ends here, and its description stays empty until its editor
        // stores one.
        esito.seguito = SeguitoLink::EditorSerialeRadice;
    }
    // Read only after the fixed description has been set, because the branches above change the
    // record this text is made for.
    esito.testoNodo = TestoNodoLink(p);
    gLinkCorrente = static_cast<qint16>(p);
    return esito;
}

int AddSchedaSeriale(int link, qint16 id, const QString& indirizzo, int posizione)
{
    Collegamento& c = gCollegamenti[link];
    Schedino& s = SchedaDaScrivere(c, posizione);
    s.Descrizione = QStringLiteral("Control ") + Format(id, QStringLiteral("000")) + QLatin1Char(' ') + indirizzo;
    s.IDseriale = c.IDseriale;
    s.IdScheda = id;
    s.IndPAD = indirizzo;
    s.ServId = gPostazione.ServId;
    s.NumTerminale = gPostazione.NumTerminale;
    s.KeySettore.fill(0);
    // A new panel goes in last and the table counts from 1, so the count is its position.
    return posizione > 0 ? posizione : c.Schedini.Conta();
}

int AddSchedaTCP(int link, qint16 id, const std::array<qint16, 4>& ottetti, int posizione, const DatiSchedaTCP& dati)
{
    Collegamento& c = gCollegamenti[link];
    Schedino& s = SchedaDaScrivere(c, posizione);
    s.IndirizzoIP = TestoIndirizzoIP(ottetti);
    s.IDseriale = c.IDseriale;
    s.IdScheda = id;
    s.IndPAD = QStringLiteral("1111111111");
    s.Descrizione = dati.Descrizione;
    if (c.tipo == TipoLink::TER) {
        s.Remoto = dati.remoto ? -1 : 0;
        // A terminal's id is its station code: 507 gives ServId 5 and terminal number 7.
        s.ServId = static_cast<qint16>(id / 100);
        s.NumTerminale = static_cast<qint16>(id % 100);
        s.timeout = 1;
        // With no level selected (-1), an edited terminal keeps the level it had.
        if (dati.livello >= 0)
            s.livello = static_cast<qint16>(dati.livello);
        s.conferma = dati.conferma ? -1 : 0;
        s.MK = dati.MK;
    } else {
        s.Remoto = 0;
        s.ServId = gPostazione.ServId;
        s.NumTerminale = 0;
        // A time-out that is zero, negative or too large for the 16-bit field becomes 1; 32767 is
        // kept, 32768 is not.
        s.timeout = dati.timeout > 0 && dati.timeout <= 32767 ? static_cast<qint16>(dati.timeout) : qint16{1};
    }
    s.SA = ottetti;
    s.KeySettore.fill(0);
    return posizione > 0 ? posizione : c.Schedini.Conta();
}

void DelLink(int link)
{
    Collegamento& c = gCollegamenti[link];
    // Without this test a second deletion would copy -1 over the remembered id. The link's own
    // panels are not touched here.
    if (c.IDseriale != -1) {
        c.IDserialePrec = c.IDseriale;
        c.IDseriale = -1;
    }
    if (c.tipo == TipoLink::REL) {
        for (SchedaRelay& s : gSchedeRelay)
            s.IdFenlo = -1;
    } else if (c.tipo == TipoLink::TLC) {
        for (TRegistratore& r : gRegistratori)
            r.idCamera = -1;
    } else if (c.tipo == TipoLink::CMD) {
        for (TControlloTape& t : gControlliTape)
            t.idTape = -1;
    }
}

void DelScheda(int link, int scheda)
{
    Schedino& s = gCollegamenti[link].Schedini[scheda];
    // A repeated deletion stops here, so IdSchedaPrec keeps the real id.
    if (s.IdScheda == -1)
        return;
    s.IdSchedaPrec = s.IdScheda;
    s.IdScheda = -1;
    // The address fields are overwritten as well as the id, so the old address no longer stands in
    // IndPAD or in the first octet. IndirizzoIP keeps its text.
    s.IndPAD = QStringLiteral("-1");
    s.SA[0] = -1;
}

QString ImpostaDescrComandi(int link)
{
    return ImpostaDescrizione(link, QStringLiteral("Commands"));
}

QString ImpostaDescrRele(int link)
{
    return ImpostaDescrizione(link, QStringLiteral("Relay Cards"));
}

QString ImpostaDescrVideo(int link)
{
    return ImpostaDescrizione(link, QStringLiteral("Video cameras"));
}

QString ImpostaDescrTCP(int link)
{
    Collegamento& c = gCollegamenti[link];
    // Replaces the 255 octets set by AddCfgSeriale, so this has to run after it. The text form is
    // rebuilt at once to keep both in step.
    c.MA = {0, 0, 0, 0};
    c.IndirizzoIP = TestoIndirizzoIP(c.MA);
    return ImpostaDescrizione(link, c.tipo == TipoLink::TER ? QStringLiteral("TCP/IP TERMINALS")
                                                           : QStringLiteral("TCP/IP CONTROLS"));
}

const std::array<GruppoSeriale, 4>& GruppiSeriali()
{
    // GruppoImpostazione indexes this array, and captions and values are matched by index, so an
    // entry moved in one list must move in the other. Some captions carry a trailing blank that
    // the stored values lack.
    static const std::array<GruppoSeriale, 4> gruppi = {
        GruppoSeriale{QStringLiteral("Baude Rate"),
                      {"110", "300", "600", "1200", "2400", "4800", "9600", "14400"},
                      {"110", "300", "600", "1200", "2400", "4800", "9600", "14400"},
                      2},
        GruppoSeriale{QStringLiteral("Parity"), {"Even", "Mark", "None ", "Odd", "Space"}, {"E", "M", "N", "O", "S"}, 2},
        GruppoSeriale{QStringLiteral("Data Bits"), {"4", "5", "6", "7", "8"}, {"4", "5", "6", "7", "8"}, 4},
        GruppoSeriale{QStringLiteral("Stop Bit"), {"1 ", "1.5", "2"}, {"1", "1.5", "2"}, 0},
    };
    return gruppi;
}

int OpzioneSeriale(int gruppo, const QString& valore)
{
    const GruppoSeriale& g = GruppiSeriali()[static_cast<size_t>(gruppo)];
    // The comparison is exact. For data bits, "8" is found at index 4; for parity, an unlisted
    // text such as "X" gives the fallback 2, which stands for "N".
    const int i = static_cast<int>(g.valori.indexOf(valore));
    return i >= 0 ? i : g.ricaduta;
}

qint16 PortaDaTesto(const QString& testo)
{
    const qint64 porta = Val(testo);
    // The range is tested on the 64-bit value before narrowing, so "40000" gives 0 instead of
    // wrapping to a negative port.
    return porta >= 0 && porta <= std::numeric_limits<qint16>::max() ? static_cast<qint16>(porta) : qint16{0};
}

FormSeriale CaricaFormSeriale(int link)
{
    const Collegamento& c = gCollegamenti[link];
    FormSeriale f;
    f.cornice = QStringLiteral("Config ID :") + Format(c.IDseriale, QStringLiteral("00"));
    f.Descrizione = c.Descrizione.trimmed();
    f.NumPorta = Format(c.Porta);
    // The order must follow GruppiSeriali: speed, parity, data bits, stop bits. SceltaSeriale
    // lists data bits before parity.
    f.opzioni = {OpzioneSeriale(GruppoBaude, c.Baude), OpzioneSeriale(GruppoParita, c.Parita),
                 OpzioneSeriale(GruppoDataBit, c.DataBit), OpzioneSeriale(GruppoStopBit, c.StopBit)};
    return f;
}

void ApplicaSceltaSeriale(const SceltaSeriale& scelta, QString& Baude, QString& DataBit, QString& Parita,
                          QString& StopBit)
{
    // Pairs each target field with its choice through pointers, so the loop writes straight into
    // the caller's strings. All four parameters have the same type, so arguments passed in the
    // wrong order would still compile.
    for (auto [campo, valore] : {std::pair{&Baude, &scelta.Baude}, std::pair{&DataBit, &scelta.DataBit},
                                 std::pair{&Parita, &scelta.Parita}, std::pair{&StopBit, &scelta.StopBit}}) {
        if (!valore->isEmpty())
            *campo = *valore;
    }
}

QString SalvaFormSeriale(int link, const QString& Descrizione, const SceltaSeriale& scelta)
{
    Collegamento& c = gCollegamenti[link];
    c.Descrizione = Descrizione;
    // Unlike the four serial texts, the port is always overwritten: an empty box stores 0.
    c.Porta = PortaDaTesto(scelta.NumPorta);
    ApplicaSceltaSeriale(scelta, c.Baude, c.DataBit, c.Parita, c.StopBit);
    return GetDescrLinkSeriale(c);
}

QString CredenzialeRegistratoreProposta()
{
    const QVariant valore = LeggiImpostazioneRiservata(gPathApp, QStringLiteral("Video/CredenzialeRegistratoreProposta"));
    // A null value is taken as a missing setting. The log entry names only the key, so the
    // credential itself must not be added to it.
    if (valore.isNull()) {
        LogErrore(0, 0, NumErrore::FileNonTrovato,
                  QStringLiteral("error CredenzialeRegistratoreProposta: missing setting"));
        return {};
    }
    return valore.toString();
}

void ResetGestioneLink()
{
    gCollegamenti.Svuota();
    gPostazione = Postazione{};
    gPathApp.clear();
    gSchedeRelay.Svuota();
    gRegistratori.Svuota();
    gControlliTape.Svuota();
    TipoNodo.clear();
    gLinkCorrente = 0;
    gFiglioCorrente = 0;
    gModificaNodo = 0;
}

} // namespace velkor::links
