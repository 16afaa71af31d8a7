/*
 * Turns the enabled points of the relay cards into a flat, numbered list of panel entries and
 * serves labels, states and commands from it. An entry stores only a card index and a point
 * number, so each query goes back to gSchedeRelay and reads the present data. The list must be
 * loaded before an entry can be queried or selected. Switching works on the selected entry, while
 * the general reset walks the cards and ignores the list.
 */
#include "console/maps/pannello_relay.h"

#include "common/errore_pendente.h"
#include "console/devices/gestione_fenlo.h"
#include "console/devices/operatori.h"
#include "console/devices/relay.h"
#include "console/maps/icone.h"

namespace velkor {

Tabella1<VocePannello> gPannelloRelay;
qint16 gNumPannelloRelay = 0;
qint16 gRelaySelezionato = 0;

namespace {

constexpr size_t kAccessoRelay = 13;

// The point of entry n, or null when the entry or its point is gone.
TRelay* PuntoDellaVoce(int n)
{
    // Entries count from 1, so a selection of 0 ends here as no point.
    if (n < 1 || n > gNumPannelloRelay || !gPannelloRelay.Valido(n))
        return nullptr;
    const VocePannello& v = gPannelloRelay[n];
    // The card is tested before its Relays table is indexed, because an entry can outlive the card
    // data it was built from.
    if (!gSchedeRelay.Valido(v.Indice) || !gSchedeRelay[v.Indice].Relays.Valido(v.Numero))
        return nullptr;
    return &gSchedeRelay[v.Indice].Relays[v.Numero];
}

} // namespace

void CaricaPannelloRelay()
{
    ScaricaPannelloRelay();
    for (int i = 1; i <= gNumSchedeRelay && i <= gSchedeRelay.Conta(); ++i) {
        const TSchedaRelay& scheda = gSchedeRelay[i];
        for (int j = 1; j <= scheda.NumRelay && j <= scheda.Relays.Conta(); ++j) {
            // Skipped points leave no gap: with points 1 and 3 enabled on card 1, entry 2 holds
            // Numero 3.
            if (scheda.Relays[j].abilitato == 0)
                continue;
            gNumPannelloRelay = static_cast<qint16>(
                AggiungiVocePannello(gPannelloRelay, static_cast<qint16>(i), static_cast<qint16>(j), gDimIcone));
        }
    }
}

void ScaricaPannelloRelay()
{
    gPannelloRelay.Svuota();
    gNumPannelloRelay = 0;
    // The selection is a position in the list just emptied, so it must not survive into the next
    // one.
    gRelaySelezionato = 0;
}

QString EtichettaRelay(int n)
{
    if (PuntoDellaVoce(n) == nullptr)
        return {};
    const VocePannello& v = gPannelloRelay[n];
    return Format(gSchedeRelay[v.Indice].IdFenlo, QStringLiteral("00")) + QLatin1Char('-')
           + Format(v.Numero, QStringLiteral("000"));
}

QString DescrizioneRelay(int n)
{
    const TRelay* punto = PuntoDellaVoce(n);
    return punto ? punto->Descrizione.trimmed() : QString();
}

qint16 IconaRelay(int n)
{
    const TRelay* punto = PuntoDellaVoce(n);
    // Only -1 counts as on; another value, or a missing point, gives 1.
    return punto && punto->Ingresso == -1 ? 0 : 1;
}

bool ComandiRelayAbilitati()
{
    return gOperatoreCorrente.Accessi[kAccessoRelay] != 0;
}

void AccendiRelaySelezionato()
{
    if (PuntoDellaVoce(gRelaySelezionato) == nullptr)
        return;
    const VocePannello& v = gPannelloRelay[gRelaySelezionato];
    AccendiPuntoFenlo(v.Indice, v.Numero);
}

void SpegniRelaySelezionato()
{
    if (PuntoDellaVoce(gRelaySelezionato) == nullptr)
        return;
    const VocePannello& v = gPannelloRelay[gRelaySelezionato];
    SpegniPuntoFenlo(v.Indice, v.Numero);
}

void ResetPannelloRelay()
{
    // Pulses and blinking are zeroed on every card before the first output is cleared.
    for (int i = 1; i <= gNumSchedeRelay && i <= gSchedeRelay.Conta(); ++i) {
        TSchedaRelay& scheda = gSchedeRelay[i];
        for (int j = 1; j <= scheda.NumRelay && j <= scheda.Relays.Conta(); ++j) {
            scheda.Relays[j].Tick = 0;
            scheda.Relays[j].Blink = 0;
        }
    }
    ErrorePendente passo;
    for (int i = 1; i <= gNumSchedeRelay && i <= gSchedeRelay.Conta(); ++i) {
        const auto scheda = static_cast<qint16>(i);
        // Each card is cleared in a step of its own; the log call comes once, after the loop.
        passo([scheda] { SpegniTuttiFenlo(scheda, gSchedeRelay[scheda].AddrLed); });
    }
    passo.LogSeFallito(QStringLiteral("error FrmPannelloRelay:ResetButton"));
}

} // namespace velkor
