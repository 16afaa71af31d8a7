/*
 * Lets a dialog rearrange which panel sits on which link slot, then carries the result into the
 * running system. The list functions read the working copy gCollegamentiTmp and the list of
 * panels, and ImpostaSlotCollega writes a choice back into that copy. RegistraCollegamenti
 * compares the copy with the live gCollegamenti slot by slot and updates events, keys, bindings
 * and device lists where they differ. One table of link types decides which links take part, which
 * panels suit them and how their slot lines begin.
 */
#include "console/network/collega_periferiche.h"

#include "common/descrizioni_collegamenti.h"
#include "common/errore_pendente.h"
#include "common/formato.h"
#include "common/platform/timer.h"
#include "console/base/collegamenti.h"
#include "console/devices/alberi_uscite.h"
#include "console/devices/operatori.h"
#include "console/events/db_eventi.h"
#include "console/events/liste_ricezione.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/periferica.h"
#include "console/links/abbinamenti_links.h"
#include "console/links/apertura_collegamenti.h"
#include "console/links/chiavi.h"
#include "console/links/tick_collegamenti.h"
#include "console/maps/mappe.h"

namespace velkor {

namespace {

// The family of panels a link type polls, and how its slot lines begin.
enum class FamigliaLink { Generale, Tavelo, Orbex, Brisko };
// Picks what follows IdScheda in a slot line: IndPAD, IndirizzoIP or nothing. DueCifre also writes
// the number with two digits instead of three.
enum class PrefissoTipo { IndirizzoPAD, SoloScheda, IndirizzoIP, DueCifre };

struct TipoCollegabile {
    const char* tipo;
    FamigliaLink famiglia;
    PrefissoTipo prefisso;
};

// A type missing here is not listed, takes no panel and gets an empty prefix, so a new link type
// needs a row first.
constexpr TipoCollegabile kTipiCollegabili[] = {
    {"PAD", FamigliaLink::Generale, PrefissoTipo::IndirizzoPAD},
    {"TVL", FamigliaLink::Tavelo, PrefissoTipo::IndirizzoPAD},
    {"OBX", FamigliaLink::Orbex, PrefissoTipo::IndirizzoPAD},
    {"BRK", FamigliaLink::Brisko, PrefissoTipo::SoloScheda},
    {"TCP", FamigliaLink::Generale, PrefissoTipo::IndirizzoIP},
    {"TTV", FamigliaLink::Tavelo, PrefissoTipo::IndirizzoIP},
    {"TOB", FamigliaLink::Orbex, PrefissoTipo::IndirizzoIP},
    {"TBK", FamigliaLink::Brisko, PrefissoTipo::IndirizzoIP},
    {"LIR", FamigliaLink::Generale, PrefissoTipo::DueCifre},
    {"DIR", FamigliaLink::Generale, PrefissoTipo::DueCifre},
    {"SCH", FamigliaLink::Generale, PrefissoTipo::DueCifre},
    {"TBS", FamigliaLink::Generale, PrefissoTipo::DueCifre},
};

const TipoCollegabile* CercaTipo(const QString& tipo)
{
    const QString t = tipo.trimmed().toUpper();
    for (const TipoCollegabile& voce : kTipiCollegabili) {
        if (t == QLatin1String(voce.tipo))
            return &voce;
    }
    return nullptr;
}

// Links whose empty description is replaced by the serial description.
bool DescrizioneSeriale(const QString& tipo)
{
    static const QStringList tipi = {TipoLink::LIR, TipoLink::PAD, TipoLink::BRK,
                                     TipoLink::OBX, TipoLink::TVL, TipoLink::DIR};
    return tipi.contains(tipo.trimmed().toUpper());
}

QString LineaPeriferica(const TPeriferica& p)
{
    return Format(p.CodPeriferica, QStringLiteral("000")) + QLatin1Char(' ') + p.Descrizione;
}

// Takes server and panel from the live slot at the moment of the call, so the slot must still hold
// the panel the event is about.
void RegEventoCollegamento(qint16 tipoEvento, qint16 link, qint16 slot, const QString& testoLog)
{
    // On a slave server or a local terminal the writer opens the live table
    // for this row alone; a row it refuses waits in it for the next write.
    EseguiProtetto(
        [&] {
            const Schedino& s = gCollegamenti[link].Schedini[slot];
            ArchiviaEventoPeriferica(tipoEvento, s.ServId, s.CodPeriferica, OperatoreCorrente());
        },
        testoLog);
}

} // namespace

bool LinkCollegabile(const QString& tipo)
{
    return CercaTipo(tipo) != nullptr;
}

// An unknown link type accepts nothing. Families overlap: an Orbex panel suits an OBX link and
// also a general one, which turns away just Tavelo.
bool PerifericaPerLink(const QString& tipoLink, qint16 tipoPeriferica)
{
    const TipoCollegabile* t = CercaTipo(tipoLink);
    if (!t)
        return false;
    switch (t->famiglia) {
    case FamigliaLink::Tavelo:
        return TipoTavelo(tipoPeriferica);
    case FamigliaLink::Orbex:
        return TipoOrbex(tipoPeriferica);
    case FamigliaLink::Brisko:
        return TipoBrisko(tipoPeriferica);
    case FamigliaLink::Generale:
        return !TipoTavelo(tipoPeriferica);
    }
    return false;
}

// With IdScheda 7 a TBS slot begins "07 : " and a BRK slot "007 : "; a PAD slot puts IndPAD
// between number and colon.
QString PrefissoSlot(const Collegamento& link, const Schedino& slot)
{
    const TipoCollegabile* t = CercaTipo(link.tipo);
    if (!t)
        return {};
    const QString scheda = Format(slot.IdScheda, QStringLiteral("000"));
    const QString fine = QStringLiteral(" : ");
    switch (t->prefisso) {
    case PrefissoTipo::IndirizzoPAD:
        return scheda + QLatin1Char(' ') + slot.IndPAD + fine;
    case PrefissoTipo::SoloScheda:
        return scheda + fine;
    case PrefissoTipo::IndirizzoIP:
        return scheda + QLatin1Char(' ') + slot.IndirizzoIP + fine;
    case PrefissoTipo::DueCifre:
        return Format(slot.IdScheda, QStringLiteral("00")) + fine;
    }
    return {};
}

QString ParteperifericaCollega(qint16 CodPeriferica)
{
    if (CodPeriferica <= 0)
        return {};
    // Only this server's panels go on these slots: a panel of another server
    // with the same code is not this slot's.
    const int i = IndicePeriferica(gPostazione.ServId, CodPeriferica);
    return i > 0 ? LineaPeriferica(gListaTotalePeriferiche[i]) : QString();
}

bool PerifericaTenuta(qint16 ServId, qint16 CodPeriferica)
{
    for (const Collegamento& c : gCollegamentiTmp) {
        for (const Schedino& s : c.Schedini) {
            if (s.CodPeriferica == CodPeriferica && s.ServId == ServId)
                return true;
        }
    }
    return false;
}

QVector<RigaCollega> RigheLinkCollega()
{
    QVector<RigaCollega> righe;
    for (int n = 1; n <= gCollegamentiTmp.Conta(); ++n) {
        const Collegamento& c = gCollegamentiTmp[n];
        if (!LinkCollegabile(c.tipo))
            continue;
        // The text shows IDseriale, while the item data keeps the table index n that the slot
        // functions take as `link`.
        QString testo = Format(c.IDseriale, QStringLiteral("00")) + QLatin1Char(' ');
        const QString descrizione = c.Descrizione.trimmed();
        if (!descrizione.isEmpty())
            testo += QLatin1Char(' ') + descrizione;
        else if (DescrizioneSeriale(c.tipo))
            testo += GetDescrLinkSeriale(c);
        righe.append({testo, static_cast<qint16>(n)});
    }
    return righe;
}

QVector<RigaCollega> RigheSlotCollega(qint16 link)
{
    QVector<RigaCollega> righe;
    if (!gCollegamentiTmp.Valido(link))
        return righe;
    const Collegamento& c = gCollegamentiTmp[link];
    // A panel unknown to the list leaves the text at its prefix, but the item data still carries
    // its code, so the slot is not mistaken for a free one.
    for (const Schedino& s : c.Schedini)
        righe.append({PrefissoSlot(c, s) + ParteperifericaCollega(s.CodPeriferica), s.CodPeriferica});
    return righe;
}

QVector<RigaCollega> RigheDisponibiliCollega(qint16 link)
{
    QVector<RigaCollega> righe;
    if (!gCollegamentiTmp.Valido(link))
        return righe;
    const QString tipo = gCollegamentiTmp[link].tipo;
    for (int i = 1; i <= gNumTotalePeriferiche; ++i) {
        const TPeriferica& p = gListaTotalePeriferiche[i];
        if (p.ServId != gPostazione.ServId || p.CodPeriferica <= 0)
            continue;
        // The search covers the whole working copy, so a panel just taken off in the dialog is
        // offered again before anything is saved.
        if (PerifericaTenuta(p.ServId, p.CodPeriferica) || !PerifericaPerLink(tipo, p.Tipo))
            continue;
        righe.append({LineaPeriferica(p), p.CodPeriferica});
    }
    return righe;
}

void ImpostaSlotCollega(qint16 link, qint16 slot, qint16 CodPeriferica)
{
    Schedino& s = gCollegamentiTmp[link].Schedini[slot];
    s.CodPeriferica = CodPeriferica;
    // PerifericaTenuta compares ServId too: without this a panel put on a slot last used by
    // another server would still be listed as available.
    if (CodPeriferica > 0)
        s.ServId = gPostazione.ServId;
}

void RegInizioCollegamento(qint16 link, qint16 slot)
{
    RegEventoCollegamento(kEventoInizioCollegamento, link, slot, QStringLiteral("error frmcollega:RegInizioCollegamento"));
}

void RegFineCollegamento(qint16 link, qint16 slot)
{
    RegEventoCollegamento(kEventoFineCollegamento, link, slot, QStringLiteral("error frmcollega:RegFineCollegamento"));
}

// Bindings to nothing are written after the slot loop, because a panel may just have moved. If
// panel 12 goes from slot 2 to slot 1, slot 1 binds it first, then slot 2 puts 12 in `tolti`;
// PerifericaTenuta finds it still held and the new binding stays.
void RegistraCollegamenti(const QVector<qint16>& disponibili)
{
    // Holds back the failures of the steps run through it, so the later steps still run; the log
    // line comes at the end.
    ErrorePendente passo;
    const qint16 ServId = gPostazione.ServId;
    // The rows 36 and 37 of one save reach the live table together.
    GruppoRigheEventi gruppo;
    QVector<qint16> cambiati;
    QVector<qint16> tolti;
    for (int j = 1; j <= gNumCollegamenti(); ++j) {
        Collegamento& c = gCollegamenti[j];
        // Cleared before the skip below, so a link left out of the comparison keeps no mark from
        // an earlier save.
        c.Modificato = false;
        // Only the links the dialog lists are compared: the slots of a
        // server link change under the dialog as its panel list arrives,
        // and the dialog's copy of them would be stale.
        if (!gCollegamentiTmp.Valido(j) || !LinkCollegabile(c.tipo))
            continue;
        const Collegamento& copia = gCollegamentiTmp[j];
        const qint16 link = static_cast<qint16>(j);
        const int numSlot = qMin(c.NumSchedini(), copia.NumSchedini());
        for (int i = 1; i <= numSlot; ++i) {
            const qint16 slot = static_cast<qint16>(i);
            const qint16 nuovo = copia.Schedini[i].CodPeriferica;
            Schedino& s = c.Schedini[i];
            if (nuovo == s.CodPeriferica)
                continue;
            c.Modificato = true;
            // A slot whose panel was deleted (-1) holds nothing to take off.
            if (s.CodPeriferica > 0) {
                // Event 37 reads the panel from the live slot, so it must come before the new code
                // is stored.
                RegFineCollegamento(link, slot);
                for (qint16 settore = 0; settore < kNumSettori; ++settore)
                    passo([&] { RemoveKey(link, slot, settore); });
                if (!tolti.contains(s.CodPeriferica))
                    tolti.append(s.CodPeriferica);
            }
            // From here the live slot shows the new panel, which event 36 below reads. With 0 or
            // -1 nothing is bound.
            s.CodPeriferica = nuovo;
            if (nuovo > 0) {
                // The panel is this server's, as its row of Controls says,
                // also on a slot that a deletion had marked -1.
                s.ServId = ServId;
                passo([&] { AssegnaLinkPeriferica(ServId, nuovo, link, slot); });
                passo([&] { AddKey(ServId, link, slot, nuovo); });
                RegInizioCollegamento(link, slot);
            }
        }
        if (c.Modificato)
            cambiati.append(link);
    }
    for (qint16 cod : disponibili) {
        if (cod > 0)
            passo([&] { AssegnaLinkPeriferica(ServId, cod, 0, 0); });
    }
    for (qint16 cod : tolti) {
        // Panels in `disponibili` were already written above, and a panel held by another slot
        // keeps its binding.
        if (!PerifericaTenuta(ServId, cod) && !disponibili.contains(cod))
            passo([&] { AssegnaLinkPeriferica(ServId, cod, 0, 0); });
    }
    // Done once per link after the slot loop, so the lists are built from finished slots even when
    // several of them changed.
    for (qint16 link : cambiati) {
        passo([&] { LoadEnquireLista(link); });
        passo([&] { ImpostaIntervalloTick(link); });
    }
    // Saving without changes skips these views, though the available panels have still been
    // written as unbound.
    if (!cambiati.isEmpty()) {
        passo([] { LoadListaPerifericheIcona(kCategoriaTuttePeriferiche); });
        passo(UpdateIconeRicezione);
        passo(AggiornaListaMappe);
        passo(CreaTreeTelecomandi);
        passo(CreaTreeRelePeriferica);
        passo(RicollegaItemMappe);
    }
    passo.LogSeFallito(QStringLiteral("error frmcollega:RegistraButton"));
}

} // namespace velkor
