/*
 * Brings terminal slots up to date by choosing, slot by slot, between asking for a login and
 * sending the camera configuration followed by the panel list. InviaListeTerminali walks the slots
 * of one link and InviaTerminalsLista decides for each. Camera data is first built as a flat list
 * of records and only then sent, while panel entries go straight from the slot's ListaCentrali to
 * its connection. The slot's login fields are shared with the login code, which sends the same two
 * lists when a session opens.
 */
#include "console/network/liste_terminali.h"

#include "common/collegamento_rete.h"
#include "common/formato.h"
#include "common/messaggi_rete.h"
#include "common/platform/timer.h"
#include "common/record_video.h"
#include "console/base/collegamenti.h"
#include "console/base/stato_collegamenti.h"
#include "console/devices/video_camere.h"
#include "console/installation/liste_periferiche.h"
#include "console/links/apertura_collegamenti.h"
#include "console/network/trasferimento_periferiche.h"

namespace velkor {

namespace {

QString Cifre(qint64 n, const char* figura)
{
    return Format(n, QString::fromLatin1(figura));
}

void InviaServizioSlot(const Schedino& s, qint16 codice)
{
    if (s.OggettoRete)
        s.OggettoRete->Invia(ComponiMsgServizio(codice, gPostazione.ServId, gPostazione.NumTerminale, 0, 0, QString()));
}

// The link is checked before it indexes gCollegamenti, so callers may pass numbers out of range
// and index freely once this returns true.
bool SlotTerminale(qint16 link, qint16 slot)
{
    return gCollegamenti.Valido(link) && gCollegamenti[link].tipo.trimmed().toUpper() == TipoLink::TER
           && gCollegamenti[link].Schedini.Valido(slot);
}

// An index outside the panel table gives an empty stamp, so the entry is still sent.
QString StampPeriferica(int indice)
{
    return gListaTotalePeriferiche.Valido(indice) ? gListaTotalePeriferiche[indice].UltimaModifica : QString();
}

} // namespace

// Only builds the records, in sending order; the pointers must not be null. With no recorders the
// result is just 500 and 501.
QList<MessaggioCamere> MessaggiVideoCamere(const QList<const TRegistratore*>& registratori)
{
    QList<MessaggioCamere> m;
    m.append({500, 0, QString()});
    for (const TRegistratore* r : registratori) {
        const qint16 id = r->idCamera;
        m.append({502, id, QString()});
        m.append({504, id, r->Descrizione});
        m.append({505, id, r->Indirizzo});
        m.append({506, id, r->UserId});
        m.append({507, id, r->Password});
        m.append({508, id, Cifre(r->Tipo, "00")});
        m.append({509, id, Cifre(r->Resolution, "00000")});
        m.append({510, id, Cifre(r->Twip, "00000")});
        // The smaller of the declared count and the table size ends the loop: NumCamere 4 with 2
        // entries in Camere gives cameras 1 and 2.
        for (int c = 1; c <= r->NumCamere && c <= r->Camere.Conta(); ++c) {
            const TVideoCamera& cam = r->Camere[c];
            const QString sc = Cifre(c, "000");
            m.append({511, id, sc + cam.Descrizione});
            m.append({512, id, sc + Cifre(cam.abilitato, "000")});
            m.append({513, id, sc + Cifre(cam.NumMappe, "000")});
            for (int p = 1; p <= cam.NumMappe && p <= cam.Mappe.Conta(); ++p) {
                const TMappaDevice& md = cam.Mappe[p];
                // Camera 3 and placement 2 give "003002"; the value comes last and needs no fixed
                // width, so a top of 45 travels as "00300245".
                const QString sp = sc + Cifre(p, "000");
                m.append({521, id, sp + md.nomefile});
                m.append({522, id, sp + QString::number(md.top)});
                m.append({523, id, sp + QString::number(md.left)});
            }
        }
        m.append({503, id, QString()});
    }
    m.append({501, 0, QString()});
    return m;
}

void TrasmettiListaVideoCamere(qint16 link, qint16 slot)
{
    EseguiProtetto([&] {
        if (gNumRegistratori <= 0 || !SlotTerminale(link, slot))
            return;
        const Schedino& s = gCollegamenti[link].Schedini[slot];
        QList<const TRegistratore*> registratori;
        for (int i = 1; i <= gNumRegistratori && i <= gRegistratori.Conta(); ++i)
            registratori.append(&gRegistratori[i]);
        // Ten characters here and three for the recorder make the header: ServId 1, terminal 2 and
        // camera id 5 give "Q010200001005".
        const QString base = QStringLiteral("Q") + Cifre(gPostazione.ServId, "00") + Cifre(gPostazione.NumTerminale, "00")
                             + QStringLiteral("000") + Cifre(gPostazione.ServId, "00");
        for (const MessaggioCamere& m : MessaggiVideoCamere(registratori)) {
            // These two frame the whole configuration and belong to no recorder, so they go as
            // service messages without the header built above.
            if (m.Codice == 500 || m.Codice == 501) {
                InviaServizioSlot(s, m.Codice);
                continue;
            }
            QString intestazione = base + Cifre(m.idCamera, "000");
            DownLoadDato(link, slot, m.Codice, intestazione, m.Dati);
        }
    }, QStringLiteral("error TrasmettiListaVideoCamere"));
}

void TrasmettiListaCodPeriferiche(qint16 link, qint16 slot)
{
    EseguiProtetto([&] {
        if (!SlotTerminale(link, slot))
            return;
        Schedino& s = gCollegamenti[link].Schedini[slot];
        // Without a connection the method leaves before the loop, so the subscriptions keep their
        // state.
        if (!s.OggettoRete)
            return;
        s.OggettoRete->InizioListaCentrali();
        for (VoceListaTerminale& v : s.ListaCentrali) {
            // Cleared also for entries that are not sent because their code is not positive.
            v.Sottoscritta = false;
            if (v.codperiferica > 0)
                s.OggettoRete->AddCentraleLista(v.ServId, v.codperiferica, StampPeriferica(v.IndicePeriferica));
        }
        s.OggettoRete->FineListaCentrali();
    }, QStringLiteral("error TrasmettiListaCodPeriferiche"));
}

void InviaTerminalsLista(qint16 link, qint16 slot)
{
    EseguiProtetto([&] {
        if (!SlotTerminale(link, slot))
            return;
        Schedino& s = gCollegamenti[link].Schedini[slot];
        if (!s.Abilitato)
            return;
        if (s.NumCentrali() > 0) {
            if (gStatoCollegamenti.Valido(link))
                gStatoCollegamenti[link].NumDispositivi = 1;
            if (!s.OperatoreLoggato) {
                if (s.OggettoRete)
                    s.OggettoRete->SetCodPeriferica(0, 0);
                s.AttesaLogin = true;
                s.Connesso = false;
                // VerificaLoginTerminale asks for the lists only when this password is empty, so
                // clearing it makes the next accepted login bring the lists held back here.
                s.PasswordOperatore.clear();
                InviaServizioSlot(s, 116);
                return;
            }
        } else if (!s.OperatoreLoggato) {
            // A slot without panels is not asked to log in here, but one already logged in goes on
            // to the lists below.
            return;
        }
        TrasmettiListaVideoCamere(link, slot);
        TrasmettiListaCodPeriferiche(link, slot);
    }, QStringLiteral("error InviaTerminalsLista"));
}

void InviaListeTerminali()
{
    for (int link = 1; link <= gCollegamenti.Conta(); ++link) {
        if (gCollegamenti[link].tipo.trimmed().toUpper() != TipoLink::TER)
            continue;
        // Not shown as connected before a terminal connects.
        MostraImmagineLink(static_cast<qint16>(link), ImmagineLink::Base);
        for (int slot = 1; slot <= gCollegamenti[link].NumSchedini(); ++slot)
            InviaTerminalsLista(static_cast<qint16>(link), static_cast<qint16>(slot));
        return;
    }
}

} // namespace velkor
