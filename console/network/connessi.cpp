/*
 * Reads one entry of the link table for the connected-links window and carries out the operator's
 * actions on it. The link's type text picks the branch in nearly every function, so a new type has
 * to be considered in the rows, caption, widths, buttons and both actions. The display functions
 * only read the table, while AbilitaConnessi and DisabilitaConnessi change its flags in place and
 * return what the window does next. The grid number that RigheConnessi gives a row comes back
 * through BottoniRigaConnessi, which adjusts the buttons first set by BottoniLinkConnessi.
 */
#include "console/network/connessi.h"

#include "common/collegamento_rete.h"
#include "common/componenti/driver_porte.h"
#include "common/formato.h"
#include "common/messaggi_rete.h"
#include "common/platform/porta_seriale.h"
#include "common/testi_lingua.h"
#include "console/base/collegamenti.h"
#include "console/base/descrizioni_link.h"
#include "console/base/interfaccia.h"
#include "console/base/parametri.h"
#include "console/devices/avvio_video.h"
#include "console/devices/operatori.h"
#include "console/devices/relay.h"
#include "console/installation/liste_periferiche.h"
#include "console/links/apertura_collegamenti.h"
#include "console/links/driver_componenti.h"
#include "console/network/finestre_rete.h"
#include "console/network/servizio_rete.h"

#include <algorithm>

namespace velkor {

qint16 gIdxCollegamentoSel = 0;
qint16 gConnessiAperto = 0;

namespace {

// The parameter handed to a driver component's Apri (by reference).
constexpr int kParametroTickDriver = 7;
// "Port COM %1 (%2) not available: link %3 stays closed".
constexpr qint16 kTestoPortaNonDisponibile = 744;
// The plain text that restarts the connection of a panel over TCP/IP.
const QString kTestoResetPannello = QStringLiteral("9;");

// Normalises the type, so " ter " compares equal to "TER". An index outside the table gives an
// empty type, which matches no branch, so callers can test the type before they check the link.
QString TipoConnessi(qint16 link)
{
    return gCollegamenti.Valido(link) ? gCollegamenti[link].tipo.trimmed().toUpper() : QString();
}

QString TestoConnessi(qint16 n)
{
    return TestiLingua::Istanza().Testo(n);
}

// Links run by a driver component instead of a network connection. Both actions test for these
// first, because they work on the whole link and ignore the slot number.
bool TipoDriverConnessi(const QString& tipo)
{
    return tipo == TipoLink::DIR || tipo == TipoLink::TVL || tipo == TipoLink::OBX || tipo == TipoLink::BRK;
}

// The picture pair of the icon of a link with slots: all up, some up.
std::pair<qint16, qint16> CoppiaImmaginiConnessi(const QString& tipo)
{
    if (tipo == TipoLink::TER)
        return {ImmagineRete::TuttiTerminali, ImmagineRete::AlcuniTerminali};
    if (tipo == TipoLink::TOB)
        return {30, 31};
    if (tipo == TipoLink::TTV || tipo == TipoLink::TBK)
        return {23, 24};
    // The callers let only terminal and TCP panel links through, so in practice this default
    // serves plain TCP.
    return {ImmagineRete::TuttePanelTCP, ImmagineRete::AlcunePanelTCP};
}

void AggiornaIconaSlotConnessi(qint16 link)
{
    const auto [tutti, alcuni] = CoppiaImmaginiConnessi(TipoConnessi(link));
    AggiornaIconaLinkTCP(link, tutti, alcuni);
}

void InviaServizioConnessi(CollegamentoRete& oggetto, qint16 codice)
{
    // The message carries this station's own ServId and NumTerminale, not those of the slot or
    // link it is sent on.
    oggetto.Invia(ComponiMsgServizio(codice, gPostazione.ServId, gPostazione.NumTerminale, 0, 0, QString()));
}

// Runs `azione` on the driver component of a driver link: the one
// direct-driver object for "DIR", the link's own object for the others;
// nothing when it has none.
template <typename F>
void ConDriverConnessi(qint16 link, F azione)
{
    // The two driver interfaces are separate types, so `azione` must be a generic lambda whose
    // body compiles against both.
    const Collegamento& c = gCollegamenti[link];
    const QString tipo = TipoConnessi(link);
    if (tipo == TipoLink::DIR) {
        if (IDirettoComunica* diretto = DriverDiretto())
            azione(*diretto);
        return;
    }
    // The last alternative takes every remaining type, not just BRK, so callers must have checked
    // TipoDriverConnessi first.
    Componente* oggetto = tipo == TipoLink::TVL ? c.DriverTavelo.get()
        : tipo == TipoLink::OBX               ? c.DriverOrbex.get()
                                              : c.DriverBrisko.get();
    // A null pointer passes through dynamic_cast as null, so a link without a component skips the
    // action, and so does a component that lacks the interface.
    if (auto* driver = dynamic_cast<IDriverPorte*>(oggetto))
        azione(*driver);
}

// TVL and BRK share one picture; only DIR and OBX have their own.
int ImmagineDriverConnessi(const QString& tipo)
{
    return tipo == TipoLink::DIR ? ImmagineLink::DIR : tipo == TipoLink::OBX ? ImmagineLink::OBX : ImmagineLink::TVL;
}

// Every panel of the driver link reported restored or lost.
void SegnalaCentraliDriver(qint16 link, bool perdita)
{
    const Collegamento& c = gCollegamenti[link];
    // Slots count from 1, and those without a panel code are empty and passed over.
    for (int j = 1; j <= c.NumSchedini(); ++j) {
        if (c.Schedini[j].CodPeriferica > 0) {
            if (perdita)
                SegnalaPerditaPeriferica(link, static_cast<qint16>(j));
            else
                SegnalaRipristinoPeriferica(link, static_cast<qint16>(j));
        }
    }
}

DopoAzioneConnessi AbilitaDriver(qint16 link)
{
    Collegamento& c = gCollegamenti[link];
    const QString tipo = TipoConnessi(link);
    const bool parametro = gParametri.Valido(kParametroTickDriver);
    // Apri may change the tick through its reference, so it works on a local copy that is written
    // back afterwards. When the parameter does not exist the driver gets 0 and nothing is stored.
    qint16 tick = parametro ? static_cast<qint16>(gParametri[kParametroTickDriver]) : qint16(0);
    // Stays false when there is no driver object to call, so a missing component is treated like a
    // port that would not open: base picture, error message, no panel reported restored.
    bool aperto = false;
    ConDriverConnessi(link, [&](auto& driver) { aperto = driver.Apri(tick); });
    if (parametro)
        gParametri[kParametroTickDriver] = tick;
    c.Aperto = aperto;
    // The picture alone: the window keeps its buttons until it is reloaded.
    MostraImmagineLink(link, aperto ? ImmagineDriverConnessi(tipo) : ImmagineLink::Base);
    if (aperto)
        SegnalaCentraliDriver(link, false);
    else
        // The operator asked for the link: he is told which port refused it.
        Interfaccia().MessaggioErrore(TestiLingua::Istanza()
                                          .Testo(kTestoPortaNonDisponibile)
                                          .arg(c.Porta)
                                          .arg(DispositivoPorta(c.Porta))
                                          .arg(link));
    return tipo == TipoLink::DIR ? DopoAzioneConnessi::Ricarica : DopoAzioneConnessi::Niente;
}

DopoAzioneConnessi DisabilitaDriver(qint16 link)
{
    Collegamento& c = gCollegamenti[link];
    // No result is read from the close: the link is marked closed and its panels reported lost
    // even when it had no driver object.
    ConDriverConnessi(link, [](auto& driver) { driver.Chiudi(); });
    c.Aperto = false;
    MostraImmagineLink(link, ImmagineLink::Base);
    SegnalaCentraliDriver(link, true);
    return TipoConnessi(link) == TipoLink::DIR ? DopoAzioneConnessi::Ricarica : DopoAzioneConnessi::Niente;
}

QString DescrizionePannelloConnessi(const Schedino& s)
{
    // Both the panel code and the server must match, and the first match wins. Panel 7 gives "007
    // " followed by its description; no match gives an empty text.
    for (const TPeriferica& p : gListaTotalePeriferiche)
        if (p.CodPeriferica == s.CodPeriferica && p.ServId == s.ServId)
            return Format(p.CodPeriferica, QStringLiteral("000")) + QLatin1Char(' ') + p.Descrizione;
    return {};
}

RigaConnessi RigaSlotConnessi(const QString& tipo, qint16 j, const Schedino& s)
{
    const bool ter = tipo == TipoLink::TER;
    const bool sessioni = ter || TipoPannelliTCPConnessi(tipo);
    RigaConnessi r;
    r.Numero = j;
    // Server 2 with panel 15 reads "02-015" on a MON link, server 2 with terminal 3 reads "02-03"
    // on a TER link, and card 15 reads "015" on the others.
    if (tipo == TipoLink::MON)
        r.Identita = Format(s.ServId, QStringLiteral("00")) + QLatin1Char('-') + Format(s.CodPeriferica, QStringLiteral("000"));
    else if (ter)
        r.Identita = Format(s.ServId, QStringLiteral("00")) + QLatin1Char('-') + Format(s.NumTerminale, QStringLiteral("00"));
    else
        r.Identita = Format(s.IdScheda, QStringLiteral("000"));
    if (sessioni)
        r.Indirizzo = s.IndirizzoIP;
    else if (tipo == TipoLink::PAD || tipo == TipoLink::TVL)
        r.Indirizzo = s.IndPAD;
    if (s.CodPeriferica > 0)
        r.Descrizione = DescrizionePannelloConnessi(s);
    if (sessioni) {
        // The operator is named only on an enabled terminal slot with a non-zero operator code,
        // and only if operators are defined here or the slot is remote.
        if (s.Abilitato && ter && (NumeroOperatori() > 0 || s.Remoto != 0) && Val(s.CodiceOperatore) != 0)
            r.Descrizione += QLatin1Char(' ') + TestoConnessi(362) + QLatin1Char(' ') + GetDescrOperatore(s.CodiceOperatore);
        // The state texts add up instead of excluding each other: a slot both disabled and
        // disconnected gets texts 386 and 570, in that order.
        if (!s.Abilitato)
            r.Descrizione += QLatin1Char(' ') + TestoConnessi(386);
        if (!s.Connesso)
            r.Descrizione += QLatin1Char(' ') + TestoConnessi(570);
        if (s.Guasto)
            r.Descrizione += QLatin1Char(' ') + TestoConnessi(571);
        // Only a slot that is enabled and connected goes to the upper grid. Guasto adds its text
        // but does not move the row. Types without sessions keep the default 0.
        r.Griglia = !s.Abilitato || !s.Connesso ? 1 : 0;
    }
    return r;
}

void RigheDispositivi(QVector<RigaConnessi>& righe, const QStringList& indirizzi)
{
    // Numbers start at 1 while the list starts at 0, so the third entry becomes row 3 with
    // identity "003". The text goes in the address column and the description stays empty.
    for (int n = 1; n <= indirizzi.size(); ++n)
        righe.push_back({static_cast<qint16>(n), Format(n, QStringLiteral("000")), indirizzi[n - 1], QString(), 0});
}

} // namespace

bool TipoPannelliTCPConnessi(const QString& tipo)
{
    return tipo == TipoLink::TCP || tipo == TipoLink::TTV || tipo == TipoLink::TOB || tipo == TipoLink::TBK;
}

// Gate for every action on a single slot. It is also false for an invalid link, whose type is
// empty.
bool RigheSceglibiliConnessi(qint16 link)
{
    const QString tipo = TipoConnessi(link);
    return tipo == TipoLink::TER || TipoPannelliTCPConnessi(tipo);
}

void RicaricaFinestraConnessi(qint16 link)
{
    // Does nothing for a link that is not on display, so it can be called for whichever link has
    // changed.
    if (gConnessiAperto && link == gIdxCollegamentoSel)
        ChiamaPorta(PorteFinestreReteCorrenti().RicaricaConnessi);
}

QVector<RigaConnessi> RigheConnessi(qint16 link)
{
    QVector<RigaConnessi> righe;
    if (!gCollegamenti.Valido(link))
        return righe;
    const Collegamento& c = gCollegamenti[link];
    const QString tipo = TipoConnessi(link);
    for (int j = 1; j <= c.NumSchedini(); ++j) {
        const Schedino& s = c.Schedini[j];
        // A terminal slot is identified by server and terminal number, so it is listed even
        // without a panel. Skipped slots leave gaps: with only slots 1 and 3 filled the rows are
        // numbered 1 and 3, which keeps Numero usable as a slot index in the actions.
        if (tipo != TipoLink::TER && s.CodPeriferica == 0)
            continue;
        righe.push_back(RigaSlotConnessi(tipo, static_cast<qint16>(j), s));
    }
    // Device rows follow any slot rows and start their own numbering at 1.
    if (tipo == TipoLink::REL) {
        QStringList indirizzi;
        for (const TSchedaRelay& scheda : gSchedeRelay)
            indirizzi << scheda.AddrLed;
        RigheDispositivi(righe, indirizzi);
    } else if (tipo == TipoLink::TLC) {
        RigheDispositivi(righe, IndirizziRegistratori());
    } else if (tipo == TipoLink::CMD) {
        RigheDispositivi(righe, DescrizioniControlliTape());
    }
    return righe;
}

QString DidascaliaConnessi(qint16 link)
{
    if (!gCollegamenti.Valido(link))
        return {};
    const Collegamento& c = gCollegamenti[link];
    // A description set on the link replaces the whole caption, including the operator and session
    // state that a MON link would otherwise show.
    if (!c.Descrizione.isEmpty())
        return c.Descrizione;
    const QString tipo = TipoConnessi(link);
    if (tipo == TipoLink::PAD || tipo == TipoLink::LIR || tipo == TipoLink::BRK || tipo == TipoLink::OBX
        || tipo == TipoLink::TVL || tipo == TipoLink::DIR)
        return GetDescrLinkSeriale(link);
    if (tipo != TipoLink::MON)
        return {};
    QString d = GetDescrLinkTCP(link);
    // A remote session is captioned with the server's operator, a local one with the current
    // operator if any are defined. A closed link names nobody.
    if (c.Aperto && c.Remoto != 0) {
        const TOperatore& op = OperatoreServer(link);
        d += QStringLiteral(" - ") + op.CodOperatore + QLatin1Char(' ') + op.NomeOperatore;
    } else if (c.Aperto && NumeroOperatori() > 0) {
        d += QStringLiteral(" - ") + gOperatoreCorrente.CodOperatore + QLatin1Char(' ') + gOperatoreCorrente.NomeOperatore;
    }
    // An open link can carry both 570 and 571, or neither; a closed one carries only 386.
    // RigaSlotConnessi uses the same three texts for slots.
    if (c.Aperto) {
        if (!c.LoginAccettato)
            d += QLatin1Char(' ') + TestoConnessi(570);
        if (c.ChiusoDaServer)
            d += QLatin1Char(' ') + TestoConnessi(571);
    } else {
        d += QLatin1Char(' ') + TestoConnessi(386);
    }
    return d;
}

int ImmagineConnessi(const QString& tipo)
{
    // The connected-devices window shows the cards' own picture for SCH; a
    // type of no picture shows the base picture.
    if (tipo == TipoLink::SCH)
        return 17;
    const int immagine = ImmagineDelTipo(tipo);
    return immagine == ImmagineLink::BaseAperto ? ImmagineLink::Base : immagine;
}

LarghezzeConnessi LarghezzeColonneConnessi(const QString& tipo)
{
    // The three widths cover identity, address and description and add up to about 7000 twips for
    // every listed type, so widening one means narrowing another. Width 1 all but hides the
    // address column for types whose rows have no address, such as MON and DIR. An unlisted type
    // gets the defaults 500, 0, 0.
    const auto uno = [&](std::initializer_list<QString> tipi) {
        return std::find(tipi.begin(), tipi.end(), tipo) != tipi.end();
    };
    if (uno({TipoLink::REL, TipoLink::TLC, TipoLink::CMD, TipoLink::TER}))
        return {600, 1500, 4900};
    if (uno({TipoLink::TCP, TipoLink::TTV, TipoLink::PAD, TipoLink::TOB, TipoLink::TBK}))
        return {500, 1500, 5000};
    if (tipo == TipoLink::MON)
        return {700, 1, 6300};
    if (uno({TipoLink::LIR, TipoLink::SCH, TipoLink::DIR}))
        return {500, 1, 6500};
    if (uno({TipoLink::TVL, TipoLink::BRK, TipoLink::OBX}))
        return {500, 500, 6000};
    return {};
}

BottoniConnessi BottoniLinkConnessi(qint16 link)
{
    // Everything starts hidden, and a TCP panel link stays that way until a row is chosen.
    BottoniConnessi b;
    if (!gCollegamenti.Valido(link))
        return b;
    const Collegamento& c = gCollegamenti[link];
    const QString tipo = TipoConnessi(link);
    if (tipo == TipoLink::TER) {
        b.Msg = true;
    } else if (TipoDriverConnessi(tipo)) {
        b.Abilita = !c.Aperto;
        b.Disabilita = c.Aperto;
    } else if (tipo == TipoLink::MON) {
        b.TestoAbilita = 569;
        b.Abilita = !c.LoginAccettato;
        // Msg is hidden only while the session is wanted but not yet accepted, that is with Aperto
        // true and LoginAccettato false.
        b.Msg = c.LoginAccettato || !c.Aperto;
    }
    return b;
}

void BottoniRigaConnessi(qint16 link, int griglia, qint16 slot, BottoniConnessi& b)
{
    const QString tipo = TipoConnessi(link);
    const bool ter = tipo == TipoLink::TER;
    // An upper-grid row is already up, so it can only be disabled or, on a TCP panel link, reset.
    // Msg and TestoAbilita keep the values they came in with.
    if (griglia == 0) {
        b.Abilita = false;
        b.Disabilita = true;
        b.Reset = TipoPannelliTCPConnessi(tipo);
        return;
    }
    // `b` may still hold the buttons of the row chosen before, so these are set afresh. They stand
    // as they are if the slot cannot be looked up.
    b.TestoAbilita = 383;
    b.Abilita = true;
    b.Disabilita = false;
    b.Reset = false;
    if (ter)
        b.Msg = true;
    if (!RigheSceglibiliConnessi(link) || !gCollegamenti[link].Schedini.Valido(slot))
        return;
    const Schedino& s = gCollegamenti[link].Schedini[slot];
    // An enabled slot that is down and not waiting offers both buttons, with text 569 on Abilita.
    // While it waits for a login both are hidden, so the offer can be neither repeated nor
    // withdrawn from here.
    if (s.Abilitato) {
        if (!s.Connesso && !s.AttesaLogin)
            b.TestoAbilita = 569;
        b.Disabilita = !s.AttesaLogin;
        if (ter)
            b.Msg = s.Connesso;
    }
    b.Abilita = !s.AttesaLogin;
}

DopoAzioneConnessi AbilitaConnessi(qint16 link, qint16 slot)
{
    if (!gCollegamenti.Valido(link))
        return DopoAzioneConnessi::Niente;
    Collegamento& c = gCollegamenti[link];
    const QString tipo = TipoConnessi(link);
    if (TipoDriverConnessi(tipo))
        return AbilitaDriver(link);
    if (tipo == TipoLink::MON) {
        if (c.OggettoRete) {
            c.OggettoRete->SetCodPeriferica(0, 0);
            InviaServizioConnessi(*c.OggettoRete, CodiceServizio::ApriSessione);
        }
        // The flags are set even without a network object: Aperto records that the session is
        // wanted, and LoginAccettato stays false until a login is accepted.
        c.Aperto = true;
        c.LoginAccettato = false;
        c.LoginInCorso = false;
        AggiornaIconaLink(link, ImmagineLink::Base);
        return DopoAzioneConnessi::Chiudi;
    }
    if (!RigheSceglibiliConnessi(link) || !c.Schedini.Valido(slot))
        return DopoAzioneConnessi::Niente;
    Schedino& s = c.Schedini[slot];
    if (tipo == TipoLink::TER) {
        if (s.OggettoRete) {
            s.OggettoRete->SetCodPeriferica(0, 0);
            InviaServizioConnessi(*s.OggettoRete, 106);
        }
        // The slot is offered, not yet connected. AttesaLogin hides both buttons meanwhile, and
        // clearing the operator flag and password keeps the previous login from carrying over.
        s.Abilitato = true;
        s.AttesaLogin = true;
        s.Connesso = false;
        s.OperatoreLoggato = false;
        s.PasswordOperatore.clear();
        RegEventoSistema(EventoRete::ConnessioneDisponibile, s.ServId, s.NumTerminale, OperatoreCorrente());
    } else {
        // A panel has no login to wait for, so the slot counts as connected at once and its row
        // belongs to the upper grid at the next listing.
        if (s.OggettoRete)
            s.OggettoRete->SetCodPeriferica(s.CodPeriferica, s.IdScheda);
        s.Abilitato = true;
        s.Connesso = true;
    }
    AggiornaIconaSlotConnessi(link);
    return DopoAzioneConnessi::Niente;
}

DopoAzioneConnessi DisabilitaConnessi(qint16 link, qint16 slot)
{
    if (!gCollegamenti.Valido(link))
        return DopoAzioneConnessi::Niente;
    Collegamento& c = gCollegamenti[link];
    const QString tipo = TipoConnessi(link);
    if (TipoDriverConnessi(tipo))
        return DisabilitaDriver(link);
    if (tipo == TipoLink::MON) {
        if (c.OggettoRete) {
            // Only an accepted session has something to log out of; otherwise the connection is
            // simply closed.
            if (c.LoginAccettato)
                InviaServizioConnessi(*c.OggettoRete, 113);
            else
                c.OggettoRete->Chiudi();
        }
        return DopoAzioneConnessi::Chiudi;
    }
    if (!RigheSceglibiliConnessi(link) || !c.Schedini.Valido(slot))
        return DopoAzioneConnessi::Niente;
    Schedino& s = c.Schedini[slot];
    if (tipo == TipoLink::TER) {
        if (s.Connesso) {
            // The session ends when the terminal answers the refusal.
            RifiutaSessioneTerminale(s);
        } else {
            // No session is up, so there is no answer to wait for and the state is cleared here.
            // Resetting AttesaLogin also lets BottoniRigaConnessi offer Abilita again.
            if (s.OggettoRete)
                s.OggettoRete->Chiudi();
            s.Connesso = false;
            s.OperatoreLoggato = false;
            s.AttesaLogin = false;
            s.PasswordOperatore.clear();
        }
        // Common to both cases: a refused session that is still ending already counts as disabled,
        // so its row goes to the lower grid.
        s.Abilitato = false;
        RegEventoSistema(EventoRete::SessioneRifiutata, s.ServId, s.NumTerminale, OperatoreCorrente());
    } else {
        if (s.OggettoRete)
            s.OggettoRete->Disabilita();
        // Cleared before the loss is reported, so code reached from that report finds the slot
        // already disabled.
        s.Abilitato = false;
        SegnalaPerditaScheda(link, slot);
    }
    AggiornaIconaSlotConnessi(link);
    return DopoAzioneConnessi::Niente;
}

void ResetPannelloConnessi(qint16 link, qint16 slot)
{
    // The order of the tests matters: an invalid link has an empty type and leaves here, before
    // gCollegamenti is indexed.
    if (!TipoPannelliTCPConnessi(TipoConnessi(link)) || !gCollegamenti[link].Schedini.Valido(slot))
        return;
    if (const auto& oggetto = gCollegamenti[link].Schedini[slot].OggettoRete)
        oggetto->Invia(kTestoResetPannello);
}

void ResetConnessi()
{
    gIdxCollegamentoSel = 0;
    gConnessiAperto = 0;
}

} // namespace velkor
