// System events of the console network: the row, the call to attention and
// the printed line.
#include "common/componenti/stampa.h"
#include "common/errore_pendente.h"
#include "common/formato.h"
#include "common/opzioni_stampa.h"
#include "common/registro_errori.h"
#include "console/base/collegamenti.h"
#include "console/base/descrizioni_link.h"
#include "console/base/routine_comuni.h"
#include "console/base/stato_console.h"
#include "console/devices/operatori.h"
#include "console/events/db_eventi.h"
#include "console/events/filtri.h"
#include "console/events/layout_stampa.h"
#include "console/events/riga_stampa.h"
#include "console/events/suoni_eventi.h"
#include "console/network/servizio_rete.h"

#include <QDateTime>

namespace velkor {

namespace {

constexpr qint16 kDestinazioneEventiSistema = 1;

// Only the value 1 means printed; any other value counts as off.
bool ColonnaStampata(int colonna)
{
    return gLayoutStampa.SiCampo[colonna] == 1;
}

// Relies on the numeric order of the EventoRete codes: any code placed between these two bounds
// counts as a session event.
bool EventoDiSessione(qint16 tipo)
{
    return tipo >= EventoRete::Login && tipo <= EventoRete::ConnessioneDisponibile;
}

} // namespace

// Sound, row and print are separate steps run through `passo`, so a failure in one does not stop
// the next; it is logged at the end.
void RegEventoSistema(qint16 TipoEvento, qint16 ServId, qint16 CodPeriferica, const QString& OperatoreEvento)
{
    ErrorePendente passo;
    // Guards the filter tables. A type outside 1 to kMaxCodFiltro still gets its row, but makes no
    // sound and is not printed.
    const bool filtrato = TipoEvento >= 1 && TipoEvento <= kMaxCodFiltro;
    const auto i = static_cast<size_t>(filtrato ? TipoEvento : 0);
    // The same call to attention as an incoming event, without a keystroke.
    passo([&] {
        // Suspended filters silence the sound only; the row and the print do not look at
        // gFiltriSospesi.
        if (filtrato && gFiltri.BeepEv[i] != 0 && gFiltriSospesi == 0)
            PlaySuono(gFiltri.SuonoEv[i], gFiltri.SuonoEv[i], gFiltri.RipetiSuono[i] != 0 ? qint16(-1) : qint16(0));
    });
    const QDateTime adesso = QDateTime::currentDateTime();
    // Seconds are dropped for the row: 14:35:48 is stored as 14:35.
    const QTime ora(adesso.time().hour(), adesso.time().minute());
    const qint16 ruolo = gPostazione.tipoWKS;
    // In these two roles a refused session leaves no row, though it can still sound and print.
    const bool senzaRiga = TipoEvento == EventoRete::SessioneRifiutata
                           && (ruolo == RuoloWKS::SlaveServer || ruolo == RuoloWKS::TerminaleLocale);
    passo([&] {
        if (senzaRiga)
            return;
        RigaEventi riga;
        riga.CodPeriferica = CodPeriferica;
        riga.ServId = ServId;
        riga.TipoEvento = TipoEvento;
        riga.oraEvento = ora;
        riga.dataEvento = adesso.date();
        // State 2 is given only on a Server and only for these two events; everything else is
        // written with 1.
        riga.stato = (ruolo == RuoloWKS::Server
                      && (TipoEvento == EventoRete::SessioneRifiutata || TipoEvento == EventoRete::ConnessioneDisponibile))
                         ? qint16(2)
                         : qint16(1);
        riga.EvAck = 0;
        riga.OperatoreEvento = OperatoreEvento;
        ScriviRigaEventi(riga);
    });
    passo([&] {
        if (!filtrato || gFiltri.StampaEv[i] == 0)
            return;
        // Without a printer, or if it does not open, the step ends here, so the close below is
        // reached only after a successful open.
        IStampa* stampa = gStampa();
        if (!stampa || !stampa->ApriStampante(kDestinazioneEventiSistema))
            return;
        // The printed time matches the stored row, without seconds; when no row was written the
        // full time is used.
        stampa->StampaLinea(kDestinazioneEventiSistema, 0,
                            FormatRigaStampaEvento(senzaRiga ? adesso.time() : ora, adesso.date(), ServId,
                                                   CodPeriferica, TipoEvento, OperatoreEvento),
                            true);
        stampa->ChiudiStampante(kDestinazioneEventiSistema);
    });
    passo.LogSeFallito(QStringLiteral("error RegEventoSistema"));
}

QString FormatRigaStampaEvento(const QTime& ora, const QDate& data, qint16 ServId, qint16 CodPeriferica,
                               qint16 TipoEvento, const QString& operatore)
{
    QString riga;
    const LayoutStampa& l = gLayoutStampa;
    // Each step on its own: a failing one leaves the line to the others.
    ErrorePendente passo;
    passo([&] {
        const QString formato = FormatoOra(l.OpzioneOra);
        // An empty format drops the time but not its separator. The date step works the same way.
        if (!formato.isEmpty())
            riga += Format(ora, formato);
        AddSeparatore(riga);
    });
    passo([&] {
        const QString formato = FormatoData(l.OpzioneData);
        if (!formato.isEmpty())
            riga += Format(data, formato);
        AddSeparatore(riga);
    });
    passo([&] {
        // Other events skip the name together with its separator.
        if (!EventoDiSessione(TipoEvento))
            return;
        // For session events CodPeriferica holds a terminal number, and 0 stands for the server
        // itself.
        const QString nome = CodPeriferica != 0 ? GetDescrTerminale(ServId, CodPeriferica) : GetDescrServer(ServId);
        int larghezza = 0;
        // With both columns printed the name takes their joint width plus one for the gap between
        // them: 20 and 15 characters give 36. With neither printed the name is left out.
        if (ColonnaStampata(0) && ColonnaStampata(1))
            larghezza = l.NumCaratteri[0] + l.NumCaratteri[1] + 1;
        else if (ColonnaStampata(0))
            larghezza = l.NumCaratteri[0];
        else if (ColonnaStampata(1))
            larghezza = l.NumCaratteri[1];
        else
            return;
        riga += PadCampo(nome, larghezza);
        AddSeparatore(riga);
    });
    passo([&] { AddColonnaEvento(riga, 1, TipoEvento, 0, QString()); });
    passo([&] {
        // The separator is added only along with an operator, so a line without one does not end
        // in a separator from this step.
        if (ColonnaStampata(3) && !CodiceNessuno(operatore)) {
            AddSeparatore(riga);
            riga += QLatin1Char(' ') + operatore;
        }
    });
    // Padding comes last, so the line is filled out whichever steps contributed to it.
    return PadCampo(riga, kLunghezzaRigaStampa);
}

} // namespace velkor
