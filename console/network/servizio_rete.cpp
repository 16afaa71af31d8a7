#include "common/errore_pendente.h"
#include "console/devices/trasferimento_operatori.h"
#include "console/network/servizio_rete.h"

#include "common/collegamento_rete.h"
#include "common/formato.h"
#include "common/messaggi_rete.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/base/code_testi_console.h"
#include "console/base/collegamenti.h"
#include "console/base/stato_collegamenti.h"
#include "console/devices/avvio_video.h"
#include "console/devices/operatori.h"
#include "console/links/apertura_collegamenti.h"
#include "console/links/ricevuti.h"
#include "console/network/inoltro_terminali.h"
#include "console/network/trasferimento_periferiche.h"
#include "console/network/connessi.h"
#include "console/network/gestori_rete.h"
#include "console/network/liste_dal_server.h"
#include "console/network/login_server.h"
#include "console/network/messaggi_console.h"
#include "console/network/messaggi_terminali.h"

#include <QDateTime>
#include <map>

namespace velkor {

namespace {

// The log lines of a connection that ends: the server closed the session (at
// a terminal), a terminal's connection lost (at the server), a TCP panel
// slot's connection lost. Their own texts: the numbers the system once used
// here also title the auxiliary inputs and the remote-control answers on the
// printed panel sheet.
constexpr qint16 kTestoChiusoDalServer = 721;
constexpr qint16 kTestoPersoTerminale = 722;
constexpr qint16 kTestoPersaScheda = 723;
constexpr qint16 kTestoChiusoDalTerminale = 724;

QString TestoServizio(qint16 n)
{
    return TestiLingua::Istanza().Testo(n);
}

// Log forms of the session changes: text and ServId; text, ServId and
// terminal; text followed at once by the slot address.
void LogFormaA(qint16 n, qint16 ss)
{
    LogErrore(0, 0, 0, TestoServizio(n) + QLatin1Char(' ') + Format(ss, QStringLiteral("00")));
}

QString TestoFormaB(qint16 n, qint16 ss, qint16 tt)
{
    return TestoServizio(n) + QLatin1Char(' ') + Format(ss, QStringLiteral("00")) + QLatin1Char('-')
        + Format(tt, QStringLiteral("00"));
}

void LogFormaB(qint16 n, qint16 ss, qint16 tt)
{
    LogErrore(0, 0, 0, TestoFormaB(n, ss, tt));
}

// A terminal's login or logout, in form B: the operator's own action.
void LogAccessoTerminale(qint16 n, qint16 ss, qint16 tt)
{
    LogAzioneOperatore(0, 0, TestoFormaB(n, ss, tt));
}

void LogFormaC(qint16 n, qint16 yyy)
{
    LogErrore(0, 0, 0, TestoServizio(n) + Format(yyy, QStringLiteral("000")));
}

void InviaSu(const std::shared_ptr<CollegamentoRete>& oggetto, qint16 codice, qint16 xx = 0, qint16 yyy = 0)
{
    if (oggetto)
        oggetto->Invia(ComponiMsgServizio(codice, gPostazione.ServId, gPostazione.NumTerminale, xx, yyy, QString()));
}

void ChiudiOggetto(const std::shared_ptr<CollegamentoRete>& oggetto)
{
    if (oggetto)
        oggetto->Chiudi();
}

// Empty camera configuration (only on a console with recorders) and empty
// panel list: what a terminal gets when it is refused or logged out.
void ListeVuote(const Schedino& s)
{
    if (NumRegistratori() > 0) {
        InviaSu(s.OggettoRete, 500);
        InviaSu(s.OggettoRete, 501);
    }
    if (s.OggettoRete) {
        s.OggettoRete->InizioListaCentrali();
        s.OggettoRete->FineListaCentrali();
    }
}

QString CodiceSlot(const Schedino& s)
{
    return s.CodiceOperatore.isEmpty() ? kNessunOperatore : s.CodiceOperatore;
}

// ---- server side ------------------------------------------------------------------------

void Accetta(Schedino& s)
{
    if (s.AttesaLogin)
        return;
    s.AttesaLogin = true;
    InviaSu(s.OggettoRete, 116);
    s.Connesso = false;
    s.OperatoreLoggato = false;
    s.PasswordOperatore.clear();
}

// The slot's session over: neither in session nor awaiting a login, its
// operator's password forgotten.
void FuoriSessione(Schedino& s)
{
    s.Connesso = false;
    s.OperatoreLoggato = false;
    s.PasswordOperatore.clear();
    s.AttesaLogin = false;
}

void LatoServer(qint16 link, qint16 slot, qint16 codice, qint16 ss, qint16 tt, ErrorePendente& passo)
{
    Schedino& s = gCollegamenti[link].Schedini[slot];
    switch (codice) {
    case 104:
        if (s.Abilitato)
            Accetta(s);
        else
            RifiutaSessioneTerminale(s);
        break;
    case 108:
        LogFormaB(kTestoPersoTerminale, ss, tt);
        passo([&] { RegEventoSistema(EventoRete::ConnessioneChiusa, ss, tt, kNessunOperatore); });
        ChiudiOggetto(s.OggettoRete);
        s.Guasto = true;
        FuoriSessione(s);
        break;
    case CodiceServizio::ChiusoDalTerminale:
        // The terminal ended its program, or closed its link, on purpose: the
        // session it had here ends, and what is written for it waits for the
        // next one. Its connection is gone already; the object is not closed,
        // as it may hold the terminal's next connection. A terminal logged
        // out or refused had no session left to end.
        if (!s.Connesso && !s.AttesaLogin)
            break;
        LogFormaB(kTestoChiusoDalTerminale, ss, tt);
        passo([&] { RegEventoSistema(EventoRete::ConnessioneChiusa, ss, tt, kNessunOperatore); });
        FuoriSessione(s);
        s.CodiceOperatore = kNessunOperatore;
        break;
    case 111:
        if (s.Guasto) {
            s.Guasto = false;
            LatoServer(link, slot, 104, ss, tt, passo);
        }
        break;
    case 113:
        if (!s.Connesso)
            break;
        LogAccessoTerminale(542, ss, tt);
        passo([&] { RegEventoSistema(EventoRete::Logout, ss, tt, CodiceSlot(s)); });
        ListeVuote(s);
        InviaSu(s.OggettoRete, 117);
        FuoriSessione(s);
        s.CodiceOperatore = kNessunOperatore;
        break;
    case 114:
        if (!s.Abilitato) {
            RifiutaSessioneTerminale(s);
        } else if (NumeroOperatori() > 0 || s.Remoto != 0) {
            s.OperatoreLoggato = false;
            InviaSu(s.OggettoRete, 145);
        } else {
            if (!s.OperatoreLoggato) {
                LogAccessoTerminale(541, ss, tt);
                passo([&] { RegEventoSistema(EventoRete::Login, ss, tt, kNessunOperatore); });
            }
            InviaSu(s.OggettoRete, 142);
            ApriSessioneTerminale(link, slot, true, passo);
        }
        break;
    case 118:
        if (s.Connesso)
            passo([&] { RegEventoSistema(EventoRete::Logout, ss, tt, CodiceSlot(s)); });
        ChiudiOggetto(s.OggettoRete);
        s.Connesso = false;
        s.OperatoreLoggato = false;
        s.PasswordOperatore.clear();
        break;
    case 119:
        ChiudiOggetto(s.OggettoRete);
        FuoriSessione(s);
        break;
    default:
        break;
    }
}

// ---- terminal side ------------------------------------------------------------------------

template <typename F>
void PerOgniCentrale(qint16 link, F segnala, ErrorePendente& passo)
{
    const Collegamento& c = gCollegamenti[link];
    for (int i = 1; i <= c.NumSchedini(); ++i) {
        if (c.Schedini[i].CodPeriferica > 0)
            passo([&] { segnala(link, static_cast<qint16>(i)); });
    }
}

void Giu(qint16 link, ErrorePendente& passo)
{
    AggiornaIconaLink(link, ImmagineRete::Base);
    PerOgniCentrale(link, SegnalaPerditaPeriferica, passo);
}

void Su(qint16 link, ErrorePendente& passo)
{
    Collegamento& c = gCollegamenti[link];
    c.LoginInCorso = true;
    InviaSu(c.OggettoRete, 114);
    AggiornaIconaLink(link, ImmagineRete::ServerInSessione);
    c.Aperto = true;
    c.LoginAccettato = true;
    PerOgniCentrale(link, SegnalaRipristinoPeriferica, passo);
}

void Evento(qint16 tipo, qint16 ss, qint16 tt, ErrorePendente& passo)
{
    passo([&] { RegEventoSistema(tipo, ss, tt, kNessunOperatore); });
}

void LatoTerminale(qint16 link, qint16 codice, qint16 ss, qint16 tt, ErrorePendente& passo)
{
    Collegamento& c = gCollegamenti[link];
    // A panel or camera configuration cut by the end of the session is not
    // resumed: records that come late must not land on it.
    if (codice == 107 || codice == 115 || codice == 117) {
        ChiudiTrasferimentoPeriferica(link);
        ChiudiTrasferimentoVideoCamere(link);
    }
    switch (codice) {
    case 105:
        if (!c.Aperto)
            break;
        LogFormaA(568, ss);
        InviaSu(c.OggettoRete, 119);
        Evento(EventoRete::SessioneRifiutata, ss, tt, passo);
        c.Aperto = false;
        c.LoginAccettato = false;
        c.LoginInCorso = false;
        Giu(link, passo);
        break;
    case 106:
        c.Aperto = true;
        c.LoginAccettato = false;
        c.LoginInCorso = false;
        LogFormaA(543, ss);
        Evento(EventoRete::ConnessioneDisponibile, ss, tt, passo);
        Su(link, passo);
        break;
    case 107:
        LogFormaA(kTestoChiusoDalServer, ss);
        Evento(EventoRete::ConnessioneChiusa, ss, tt, passo);
        ChiudiOggetto(c.OggettoRete);
        c.LoginAccettato = false;
        c.ChiusoDaServer = true;
        c.LoginInCorso = false;
        Giu(link, passo);
        break;
    case 110:
        if (!c.ChiusoDaServer)
            break;
        c.ChiusoDaServer = false;
        if (!c.LoginInCorso) {
            c.LoginAccettato = false;
            if (c.OggettoRete) {
                // The object was closed on the server's notice: bound again so
                // that the request goes out on the new connection.
                c.OggettoRete->SetCodPeriferica(0, 0);
                InviaSu(c.OggettoRete, CodiceServizio::ApriSessione);
            }
        }
        break;
    case 115:
        if (!c.LoginAccettato)
            break;
        if (NumRegistratori() > 0)
            passo([] { ScartaVideoCamereServer(); });
        LogFormaA(544, ss);
        Evento(EventoRete::SessionePersa, ss, tt, passo);
        InviaSu(c.OggettoRete, 118);
        c.LoginAccettato = false;
        c.LoginInCorso = false;
        Giu(link, passo);
        break;
    case 116:
        LogFormaA(543, ss);
        Evento(EventoRete::SessioneAccettata, ss, tt, passo);
        Su(link, passo);
        break;
    case 117:
        ChiudiOggetto(c.OggettoRete);
        c.LoginAccettato = false;
        c.LoginInCorso = false;
        Giu(link, passo);
        break;
    default:
        break;
    }
}

// ---- TCP panel slots ----------------------------------------------------------------------

void LatoScheda(qint16 link, qint16 slot, qint16 codice, qint16 yyy, ErrorePendente& passo)
{
    Schedino& s = gCollegamenti[link].Schedini[slot];
    if (codice == CodiceServizio::PersaScheda) {
        LogFormaC(kTestoPersaScheda, yyy);
        ChiudiOggetto(s.OggettoRete);
        s.Connesso = false;
        s.Guasto = true;
        passo([&] { SegnalaPerditaScheda(link, slot); });
    } else if (codice == CodiceServizio::RitornataScheda) {
        s.Connesso = true;
        s.Guasto = false;
        passo([&] { SegnalaRipristinoScheda(link, slot); });
    }
}

bool TipoPannelloTCP(const QString& tipo)
{
    return tipo == TipoLink::TCP || tipo == TipoLink::TTV || tipo == TipoLink::TOB || tipo == TipoLink::TBK;
}

// The slot that a terminal's text names, when it is the slot whose connection
// delivered it; 0 (the text dropped, logged once a minute for the slot with
// the count of the others) when the text names another terminal.
qint16 SlotDelMittente(qint16 link, qint16 ss, qint16 tt, const QString& cosa)
{
    const qint16 slot = TrovaSlotTerminale(link, ss, tt);
    const qint16 mittente = SlotMittenteRete();
    if (mittente == 0 || slot == mittente)
        return slot;
    LogContato(link, mittente, 0,
               QStringLiteral("%1: slot %2 of link %3 sent a text for station %4-%5, dropped")
                   .arg(cosa)
                   .arg(mittente)
                   .arg(link)
                   .arg(Format(ss, QStringLiteral("00")), Format(tt, QStringLiteral("00"))),
               cosa + QStringLiteral(": text for another station dropped"), FonteCollegamento(link));
    return 0;
}

} // namespace

void RifiutaSessioneTerminale(Schedino& s)
{
    ListeVuote(s);
    InviaSu(s.OggettoRete, 105);
}

void ComunicazioneDiServizio(qint16 link, const QString& testo)
{
    ErrorePendente passo;
    passo([&] {
        if (!gCollegamenti.Valido(link))
            return;
        const CampiMsgServizio m = LeggiMsgServizio(testo);
        const QString tipo = gCollegamenti[link].tipo.trimmed().toUpper();
        const bool ter = tipo == TipoLink::TER;
        // A terminal's text acts only on the slot whose connection brought it.
        if (ter && SlotMittenteRete() != 0 && SlotDelMittente(link, m.ss, m.tt, QStringLiteral("ComunicazioneDiServizio")) == 0)
            return;
        if ((m.codice >= 104 && m.codice <= 119) || m.codice == CodiceServizio::ChiusoDalTerminale) {
            if (ter) {
                if (const qint16 slot = TrovaSlotTerminale(link, m.ss, m.tt))
                    LatoServer(link, slot, m.codice, m.ss, m.tt, passo);
                AggiornaIconaLinkTCP(link, ImmagineRete::TuttiTerminali, ImmagineRete::AlcuniTerminali);
            } else if (tipo == TipoLink::MON) {
                LatoTerminale(link, m.codice, m.ss, m.tt, passo);
            } else if (TipoPannelloTCP(tipo)) {
                if (const qint16 slot = TrovaSlotScheda(link, m.yyy))
                    LatoScheda(link, slot, m.codice, m.yyy, passo);
                AggiornaIconaLinkTCP(link, ImmagineRete::TuttePanelTCP, ImmagineRete::AlcunePanelTCP);
            }
            return;
        }
        const qint16 c = m.codice;
        if (c == 121) {
            if (!ter)
                return;
            // Only a terminal in session that lists the panel gets its state;
            // any other subscription is left unanswered, as for an unknown panel.
            const qint16 slot = TrovaSlotTerminale(link, m.ss, m.tt);
            if (slot == 0 || !SlotServePeriferica(link, slot, m.xx, m.yyy))
                return;
            Schedino& s = gCollegamenti[link].Schedini[slot];
            passo([&] { InviaStatoPeriferiche(link, slot, m.xx, m.yyy); });
            InviaSu(s.OggettoRete, 122, m.xx, m.yyy);
            for (VoceListaTerminale& v : s.ListaCentrali)
                if (v.ServId == m.xx && v.codperiferica == m.yyy)
                    v.Sottoscritta = true;
        } else if (c == 122) {
            passo([&] { SegnaPerifericaConfermata(link, m.xx, m.yyy); });
            passo([&] { RichiediStatoPeriferiche(link); });
        } else if (c == 131) {
            passo([&] { AccodaMsgTerminali(link, testo); });
        } else if (c == 132) {
            passo([&] { RifiutoMsgTerminali(link, testo); });
        } else if (c >= 141 && c <= 149) {
            GestioneLoginServer(c, link, m.ss, m.tt, m.payload);
        } else if (c >= 200 && c <= 299) {
            GestoriRete().RiceviDatiPeriferica(link, testo);
        } else if (c >= 300 && c <= 399) {
            RiceviDatoOperatore(link, testo);
        } else if (c >= 401 && c <= 406) {
            static const qint16 testi[] = {551, 552, 553, 554, 555, 556};
            const qint16 n = testi[c - 401];
            if (c == 401 || c == 404)
                LogFormaC(n, m.yyy);
            else if (c == 402 || c == 405)
                LogFormaA(n, m.ss);
            else
                LogFormaB(n, m.ss, m.tt);
        } else if (c >= 500 && c <= 599) {
            RiceviListaVideoCamere(link, testo);
        }
    });
    passo.LogSeFallito(QStringLiteral("error ComunicazioneDiServizio"));
}

void AggiornaIconaLink(qint16 link, qint16 immagine)
{
    MostraImmagineLink(link, immagine);
    RicaricaFinestraConnessi(link);
}

void AggiornaIconaLinkTCP(qint16 link, qint16 tutti, qint16 alcuni)
{
    if (!gCollegamenti.Valido(link))
        return;
    const Collegamento& c = gCollegamenti[link];
    const bool ter = c.tipo.trimmed().toUpper() == TipoLink::TER;
    bool qualcuno = false;
    bool mancante = false;
    for (const Schedino& s : c.Schedini) {
        const bool su = s.Abilitato && s.Connesso;
        qualcuno = qualcuno || su;
        if (!su && (s.CodPeriferica != 0 || ter))
            mancante = true;
    }
    AggiornaIconaLink(link, !qualcuno ? ImmagineRete::Base : (mancante ? alcuni : tutti));
}

// ---- connection records ------------------------------------------------------------------

namespace {

void RecordCentraleServer(qint16 link, qint16 slot, bool perdita)
{
    if (!gCollegamenti.Valido(link) || !gCollegamenti[link].Schedini.Valido(slot) || !gStatoCollegamenti.Valido(link))
        return;
    const Schedino& s = gCollegamenti[link].Schedini[slot];
    // The record is decoded on its own: the records that wait in the ring
    // (of this link or, when a driver link is switched, of its driver texts)
    // are set aside and put back after it.
    struct RingDaParte {
        BufferCircolare& ring;
        const BufferCircolare inAttesa;
        ~RingDaParte() { ring = inAttesa; }
    } daParte{gStatoCollegamenti[link].ricevuti, gStatoCollegamenti[link].ricevuti};
    InitBuffer(daParte.ring, daParte.inAttesa.Capacita);
    AccodaBuffer(daParte.ring, QStringLiteral("H") + Format(s.ServId, QStringLiteral("00"))
                                   + Format(s.CodPeriferica, QStringLiteral("000")) + QStringLiteral("09")
                                   + (perdita ? QStringLiteral("E") : QStringLiteral("R")) + QStringLiteral("021000"));
    if (Decodificatori().ArrivatoMON)
        Decodificatori().ArrivatoMON(link);
    else
        ElaboraRicevuti(link);
}

void RecordScheda(qint16 link, qint16 slot, bool perdita)
{
    if (!gCollegamenti.Valido(link) || !gCollegamenti[link].Schedini.Valido(slot) || !gStatoCollegamenti.Valido(link))
        return;
    const Schedino& s = gCollegamenti[link].Schedini[slot];
    AccodaBuffer(gStatoCollegamenti[link].ricevuti, Format(s.IdScheda, QStringLiteral("000")) + QStringLiteral("9")
                                                        + (perdita ? QStringLiteral("E") : QStringLiteral("R"))
                                                        + QStringLiteral("021"));
    ElaboraRicevuti(link);
}

} // namespace

void SegnalaPerditaPeriferica(qint16 link, qint16 slot)
{
    RecordCentraleServer(link, slot, true);
}

void SegnalaRipristinoPeriferica(qint16 link, qint16 slot)
{
    RecordCentraleServer(link, slot, false);
}

void SegnalaPerditaScheda(qint16 link, qint16 slot)
{
    RecordScheda(link, slot, true);
}

void SegnalaRipristinoScheda(qint16 link, qint16 slot)
{
    RecordScheda(link, slot, false);
}

} // namespace velkor
