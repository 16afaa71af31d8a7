/*
 * Runs the operator login between a terminal and its server, for whichever end this console is on
 * a given link. On the server end GestioneLoginServer hands a 141 to VerificaLoginTerminale, which
 * refuses it or opens the slot's session. On the terminal end RichiediPasswordServer queues a
 * link, MostraPasswordServer opens the window, and the typed pair is taken by
 * ConfermaPasswordServer or the server given up through AnnullaPasswordServer.
 * ChiusaPasswordServer must follow, or no further window opens. The typed pair stays in
 * OperatoreServer, from where a 145 of the server has it sent.
 */
#include "console/network/login_server.h"

#include "common/collegamento_rete.h"
#include "common/errore_pendente.h"
#include "common/formato.h"
#include "common/messaggi_rete.h"
#include "common/password_operatore.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/base/collegamenti.h"
#include "console/base/insieme_cablato.h"
#include "console/base/routine_comuni.h"
#include "console/base/stato_console.h"
#include "console/devices/accesso_operatori.h"
#include "console/devices/avvio_video.h"
#include "console/devices/alberi_uscite.h"
#include "console/devices/operatori.h"
#include "console/devices/trasferimento_operatori.h"
#include "console/events/liste_ricezione.h"
#include "console/installation/liste_periferiche.h"
#include "console/links/chiavi.h"
#include "console/maps/mappe.h"
#include "console/network/liste_terminali.h"
#include "console/maps/mappa_periferiche.h"
#include "console/network/messaggi_console.h"
#include "console/network/messaggi_terminali.h"
#include "console/network/servizio_rete.h"

namespace velkor {

// Each entry is a link number as three digits. The ring itself is not searched for duplicates.
BufferCircolare gCodaPasswordServer;
qint16 gPasswordServerAperto = 0;

namespace {

constexpr qint16 kCapacitaCodaPasswordServer = 100;

// Built on first use, so it exists whenever the first caller needs it, whatever the order of
// static initialisation.
InsiemeCablato<PortePasswordServer>& PorteCablate()
{
    static InsiemeCablato<PortePasswordServer> porte;
    return porte;
}

PortePasswordServer& Porte()
{
    return PorteCablate().Corrente();
}

// A missing connection makes this a silent no-op, which lets callers send without checking the
// link or slot first.
void InviaServizio(const std::shared_ptr<CollegamentoRete>& oggetto, qint16 codice, const QString& payload = {})
{
    if (oggetto)
        oggetto->Invia(ComponiMsgServizio(codice, gPostazione.ServId, gPostazione.NumTerminale, 0, 0, payload));
}

bool StessoTesto(const QString& a, const QString& b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

// The three results lead to the answers 142, 143 and 144 in this order.
enum class EsitoLogin { Accettato, PasswordErrata, Sconosciuto };

// The operator's row in operator.mdb, found by a bound value; a database that
// cannot be read refuses the login.
EsitoLogin ControllaOperatore(const QString& codice, const QString& password)
{
    QString memorizzata;
    try {
        const auto riga = CercaPasswordOperatore(codice);
        if (!riga)
            return EsitoLogin::Sconosciuto;
        memorizzata = riga->Password;
    } catch (const std::exception& e) {
        // The terminal receives 143 here, as for a wrong password; only the error log shows that
        // the database was the cause.
        LogErrore(e, QStringLiteral("error VerificaLoginTerminale"));
        return EsitoLogin::PasswordErrata;
    }
    return VerificaPasswordOperatore(password, memorizzata) ? EsitoLogin::Accettato : EsitoLogin::PasswordErrata;
}

// The terminals configured: the slots of the terminal links, each a place
// where a person logs in.
qsizetype TerminaliConfigurati()
{
    qsizetype terminali = 0;
    for (const Collegamento& c : gCollegamenti) {
        if (c.tipo.trimmed().toUpper() == TipoLink::TER)
            terminali += c.Schedini.Conta();
    }
    return terminali;
}

// The caller must have checked link and slot. The terminal receives an empty camera configuration,
// the answer, then an empty panel list, so a refusal leaves no list half open.
void RifiutaLogin(qint16 link, qint16 slot, qint16 ss, qint16 tt, const QString& codice, qint16 risposta)
{
    Schedino& s = gCollegamenti[link].Schedini[slot];
    // The camera frame goes out under the same condition as the real configuration in
    // ApriSessioneTerminale.
    if (NumRegistratori() > 0) {
        InviaServizio(s.OggettoRete, 500);
        InviaServizio(s.OggettoRete, 501);
    }
    InviaServizio(s.OggettoRete, risposta);
    if (s.OggettoRete) {
        s.OggettoRete->InizioListaCentrali();
        s.OggettoRete->FineListaCentrali();
    }
    // Either refusal forgets the last login, so that the next correct one
    // is a new login with its lists.
    s.OperatoreLoggato = false;
    s.CodiceOperatore = kNessunOperatore;
    s.PasswordOperatore.clear();
    // Each refusal its line at its time, whatever other far ends flood; a
    // terminal that sends logins without end has them counted by the error
    // log.
    LogAzioneLontana(0, 0,
                     QStringLiteral("login of operator %1 refused on terminal %2-%3 (%4)")
                         .arg(Left(codice, 4), Format(ss, QStringLiteral("00")), Format(tt, QStringLiteral("00")),
                              risposta == 144 ? QStringLiteral("unknown operator") : QStringLiteral("wrong password")),
                     FonteTerminale(ss, tt), QStringLiteral("login refused"), TerminaliConfigurati());
}

} // namespace

PortePasswordServer& PortePwdServer()
{
    return Porte();
}

void CablaPortePasswordServer(const PortePasswordServer& porte)
{
    PorteCablate().Cabla(porte);
}

void InitPasswordServer()
{
    InitBuffer(gCodaPasswordServer, kCapacitaCodaPasswordServer);
}

int ContaCodaPasswordServer()
{
    return gCodaPasswordServer.Conta;
}

void MostraPasswordServer()
{
    if (gPasswordServerAperto != 0 || ContaCodaPasswordServer() <= 0)
        return;
    // Set before the window is opened, so a tick that arrives during the opening does not open a
    // second one. It stays set until ChiusaPasswordServer.
    gPasswordServerAperto = -1;
    if (Porte().MostraFinestra)
        Porte().MostraFinestra();
}

void DimenticaOperatoreServer(qint16 link)
{
    LoadOperatore(kNessunOperatore, OperatoreServer(link), true);
}

void RichiediPasswordServer(qint16 link, qint16 reset)
{
    if (!gCollegamenti.Valido(link))
        return;
    Collegamento& c = gCollegamenti[link];
    // The operator changed or was refused: whoever was logged in, or whose
    // pair was typed and not yet accepted, is forgotten with his rights;
    // nothing is sent or answered in his name any more.
    if (reset != 0) {
        // This comes before the test of PasswordRichiesta, so a link already waiting still loses
        // its operator.
        c.LoggatoSuServer = false;
        DimenticaOperatoreServer(link);
    }
    if (c.PasswordRichiesta)
        return;
    // Covers a request that arrives before the start-up call: a ring without capacity is prepared
    // on the spot.
    if (gCodaPasswordServer.Capacita <= 0)
        InitPasswordServer();
    AccodaBuffer(gCodaPasswordServer, Format(link, QStringLiteral("000")));
    // The mark lasts until ChiusaPasswordServer, not just until the entry is taken, so a link
    // whose window is open is not queued again.
    c.PasswordRichiesta = true;
}

qint16 PrelevaCodaPasswordServer()
{
    // Zero cannot be mistaken for a link, because links are numbered from 1.
    if (gCodaPasswordServer.Conta <= 0)
        return 0;
    return static_cast<qint16>(Val(Left(PrelevaBuffer(gCodaPasswordServer), 3)));
}

// ServIdPeer 3 gives "SERVER 03 " with a blank description and "03 Nord" with the description
// "Nord".
QString DidascaliaPasswordServer(qint16 link)
{
    if (!gCollegamenti.Valido(link))
        return QString();
    const Collegamento& c = gCollegamenti[link];
    const QString ss = Format(c.ServIdPeer, QStringLiteral("00"));
    if (c.Descrizione.trimmed().isEmpty())
        return QStringLiteral("SERVER ") + ss + QLatin1Char(' ');
    return ss + QLatin1Char(' ') + c.Descrizione;
}

void GestioneLoginServer(qint16 codice, qint16 link, qint16 ss, qint16 tt, const QString& payload)
{
    // Collects the failures of the steps below, so one that throws does not stop those after it;
    // the log is written once at the end.
    ErrorePendente passo;
    // The link type decides which end this console is: 141 counts only on a TER link, 142 to 145
    // only on a MON link. Other combinations are ignored.
    if (codice == 141) {
        if (LinkDiTipo(link, TipoLink::TER))
            passo([&] { VerificaLoginTerminale(link, ss, tt, payload); });
    } else if (codice >= 142 && codice <= 145 && LinkDiTipo(link, TipoLink::MON)) {
        Collegamento& c = gCollegamenti[link];
        TOperatore& op = OperatoreServer(link);
        if (codice == 142) {
            c.LoggatoSuServer = true;
            c.LoginAccettato = true;
            c.LoginInCorso = false;
            passo([&] {
                // Called at every acceptance with true or false, so the menu is also taken away
                // when the new operator's password does not match. The comparison ignores case and
                // outer blanks.
                if (Porte().MenuDebug)
                    Porte().MenuDebug(!op.Password.isEmpty() && StessoTesto(op.Password.trimmed(), PasswordDebug()));
            });
            // Each slot with a panel is its own step, so a failure on one panel does not keep the
            // others from being signalled.
            for (int i = 1; i <= c.NumSchedini(); ++i)
                if (c.Schedini[i].CodPeriferica > 0)
                    passo([&] { SegnalaRipristinoPeriferica(link, static_cast<qint16>(i)); });
            AggiornaIconaLink(link, ImmagineRete::ServerInSessione);
            // The session is open: what the operator wrote meanwhile goes now.
            passo([&] { InviaMsgTerminaliTrattenuti(link, 0); });
        } else if (codice == 143 || codice == 144) {
            LogAzioneOperatore(0, 0, TestiLingua::Istanza().Testo(codice == 143 ? 545 : 546));
            // Runs while OperatoreServer still holds the refused operator; RichiediPasswordServer
            // forgets him two lines below and queues the link for a new pair.
            passo([&] { LoginServerRifiutato(link); });
            c.LoggatoSuServer = false;
            RichiediPasswordServer(link, -1);
        } else if (codice == 145) {
            // The server wants a login. A pair already held is sent at once, code "0012" and
            // password "abc" as "0012abc"; without one, a remote console queues for the password
            // window and a local one shows its own login.
            if (!op.Password.isEmpty())
                InviaServizio(c.OggettoRete, 141, op.CodOperatore + op.Password);
            else if (c.Remoto != 0)
                RichiediPasswordServer(link, -1);
            else
                passo([] { PorteLogin().MostraLogin(); });
        }
    }
    passo.LogSeFallito(QStringLiteral("error GestioneLoginServer"));
}

void VerificaLoginTerminale(qint16 link, qint16 ss, qint16 tt, const QString& payload)
{
    // The first four characters are the code and the rest the password: "0012abc" splits into
    // "0012" and "abc".
    const QString codice = Left(payload, 4);
    const QString password = Mid(payload, 5);
    const qint16 slot = TrovaSlotTerminale(link, ss, tt);
    // A station with no slot on this link gets no answer at all.
    if (slot == 0)
        return;
    Schedino& s = gCollegamenti[link].Schedini[slot];
    // A disabled slot was refused its session: it gets no lists either.
    if (!s.Abilitato) {
        LogAzioneLontana(0, 0,
                         QStringLiteral("login on disabled terminal %1-%2 ignored")
                             .arg(Format(ss, QStringLiteral("00")), Format(tt, QStringLiteral("00"))),
                         FonteTerminale(ss, tt), QStringLiteral("login on disabled terminal ignored"),
                         TerminaliConfigurati());
        return;
    }
    // A payload shorter than four characters is answered as an unknown operator, without a
    // database lookup.
    const EsitoLogin esito = codice.size() == 4 ? ControllaOperatore(codice, password) : EsitoLogin::Sconosciuto;
    if (esito == EsitoLogin::Sconosciuto) {
        RifiutaLogin(link, slot, ss, tt, codice, 144);
        return;
    }
    if (esito == EsitoLogin::PasswordErrata) {
        RifiutaLogin(link, slot, ss, tt, codice, 143);
        return;
    }
    ErrorePendente passo;
    InviaServizio(s.OggettoRete, 142);
    // Compared before the slot's fields are overwritten below. A terminal that repeats its
    // accepted login still gets its 142 but leaves no second log line or login event.
    const bool stesso = StessoTesto(codice, s.CodiceOperatore) && StessoTesto(password, s.PasswordOperatore);
    if (!stesso) {
        LogAzioneOperatore(0, 541,
                           Format(ss, QStringLiteral("00")) + QLatin1Char('-') + Format(tt, QStringLiteral("00"))
                               + QLatin1Char(' ') + TestiLingua::Istanza().Testo(362) + QLatin1Char(' ')
                               + GetDescrOperatore(codice));
        passo([&] { RegEventoSistema(EventoRete::Login, ss, tt, codice); });
    }
    if (s.Remoto != 0)
        passo([&] { DownLoadOperatore(link, slot, codice); });
    // The stored password must be read before it is replaced two lines below. It is empty after a
    // refusal or after InviaTerminalsLista asked for a login, and then the lists are sent; while
    // one is stored, an accepted login sends none.
    ApriSessioneTerminale(link, slot, s.PasswordOperatore.isEmpty(), passo);
    s.CodiceOperatore = codice;
    s.PasswordOperatore = password;
    AggiornaIconaLinkTCP(link, ImmagineRete::TuttiTerminali, ImmagineRete::AlcuniTerminali);
    passo.LogSeFallito(QStringLiteral("error VerificaLoginTerminale"));
}

// Link and slot are indexed without a check, so the caller must have validated them. A list that
// fails is kept in passo and the session opens all the same.
void ApriSessioneTerminale(qint16 link, qint16 slot, bool conListe, ErrorePendente& passo)
{
    if (conListe) {
        if (NumRegistratori() > 0)
            passo([&] { TrasmettiListaVideoCamere(link, slot); });
        passo([&] { TrasmettiListaCodPeriferiche(link, slot); });
    }
    Schedino& s = gCollegamenti[link].Schedini[slot];
    // From here SlotServePeriferica can answer true for the slot's panels, since it needs both
    // this flag and Connesso. They are set before the held messages are released.
    s.OperatoreLoggato = true;
    s.Connesso = true;
    s.AttesaLogin = false;
    // The session is open: what the operator wrote meanwhile goes now.
    passo([&] { InviaMsgTerminaliTrattenuti(link, slot); });
}

bool ConfermaPasswordServer(qint16 link, const QString& codice, const QString& password)
{
    // Every check comes before the first send or assignment, so a refused entry leaves the link
    // and its stored operator as they were.
    if (!gCollegamenti.Valido(link) || codice.isEmpty() || password.isEmpty() || codice.size() != 4
        || CodiceNessuno(codice))
        return false;
    Collegamento& c = gCollegamenti[link];
    if (c.Aperto && c.OggettoRete) {
        // If the server has accepted a login on this link before, the pair goes directly.
        // Otherwise only a session is requested, and the pair stored below is sent when the server
        // answers with 145.
        if (c.LoginAccettato) {
            InviaServizio(c.OggettoRete, 141, codice + password);
        } else {
            c.OggettoRete->SetCodPeriferica(0, 0);
            InviaServizio(c.OggettoRete, CodiceServizio::ApriSessione);
        }
    }
    // Stored also when the link is closed, and true is returned, so the pair is ready for a later
    // 145.
    OperatoreServer(link).CodOperatore = codice;
    OperatoreServer(link).Password = password;
    return true;
}

void AnnullaPasswordServer(qint16 link)
{
    if (!gCollegamenti.Valido(link))
        return;
    ErrorePendente passo;
    Collegamento& c = gCollegamenti[link];
    // Sent first, while the link still has its slots.
    InviaServizio(c.OggettoRete, 113);
    AggiornaIconaLink(link, ImmagineRete::Base);
    for (int i = 1; i <= c.NumSchedini(); ++i) {
        const Schedino& s = c.Schedini[i];
        // A slot with code 0 holds no panel, so it has no keys or panel link to undo.
        if (s.CodPeriferica == 0)
            continue;
        passo([&] {
            // Sectors count from 0, so the last one removed is kNumSettori - 1.
            for (qint16 settore = 0; settore < kNumSettori; ++settore)
                RemoveKey(link, static_cast<qint16>(i), settore);
        });
        passo([&] { SetLinkPeriferica(s.ServId, s.CodPeriferica, 0, 0); });
    }
    // Emptied only after the loop, which reads ServId and CodPeriferica from these slots, and
    // before the refreshes below, so that they no longer find the panels on this link.
    c.Schedini.Svuota();
    // What depends on the panels follows: the reception lists, the maps and
    // the search trees of remote controls and relays.
    passo([] { LoadListaPerifericheIcona(kCategoriaTuttePeriferiche); });
    passo([] { UpdateIconeRicezione(); });
    passo([] { AggiornaListaMappe(); });
    passo([] { RicollegaItemMappe(); });
    passo([] { CreaTreeTelecomandi(); });
    passo([] { CreaTreeRelePeriferica(); });
    passo.LogSeFallito(QStringLiteral("error AnnullaPasswordServer"));
}

void ChiusaPasswordServer(qint16 link)
{
    // Only this step needs a valid link; the two flags below are released in any case, so the next
    // waiting link can get its window.
    if (gCollegamenti.Valido(link))
        gCollegamenti[link].PasswordRichiesta = false;
    gNessunDialogoAperto = -1;
    gPasswordServerAperto = 0;
}

void ResetLoginServer()
{
    // The waiting entries are dropped, but the PasswordRichiesta marks belong to the links and are
    // not touched here.
    gCodaPasswordServer = BufferCircolare();
    InitPasswordServer();
    gPasswordServerAperto = 0;
    PorteCablate().Reset();
}

} // namespace velkor
