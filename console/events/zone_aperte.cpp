#include "console/events/zone_aperte.h"

#include "common/errore_pendente.h"
#include "common/formato.h"
#include "common/platform/timer.h"
#include "common/record_collegamenti.h"
#include "console/links/passi_collegamenti.h"
#include "console/links/chiavi.h"
#include "console/base/stato_collegamenti.h"
#include "console/events/liste_ricezione.h"
#include "console/events/stato_eventi.h"
#include "console/base/stato_console.h"
#include "console/base/parametri.h"
#include "console/events/chiamate_ricezione.h"

#include <memory>

namespace velkor {

namespace {

// Alternates 0 and 1: the timer acts when it becomes 1.
qint16 g_alterna = 0;

std::unique_ptr<Timer>& Unico()
{
    static std::unique_ptr<Timer> timer;
    return timer;
}

// An entry is old when its minute is behind the current one by more than one
// within the same hour, or, across an hour, by the same rule counted from the
// previous hour. The date is not compared.
bool Vecchia(const QString& oraVoce, const QString& adesso)
{
    const int minutoVoce = static_cast<int>(Val(Mid(oraVoce, 4, 2)));
    const int minuto = static_cast<int>(Val(Mid(adesso, 4, 2)));
    if (Left(oraVoce, 2) == Left(adesso, 2))
        return minuto > minutoVoce + 1;
    return minuto > minutoVoce - 59;
}

} // namespace

Timer& TimerZoneAperte()
{
    std::unique_ptr<Timer>& timer = Unico();
    if (!timer) {
        timer = std::make_unique<Timer>(QStringLiteral("frmricezione:TimerZoneAperte"));
        timer->SetHandler([] { ChiamateRicezione().TickZoneAperte(); });
    }
    return *timer;
}

void AvviaTimerZoneAperte()
{
    TimerZoneAperte().SetInterval(gParametri.Valido(12) ? gParametri[12] * 2 : 0);
}

void RilasciaTimerZoneAperte()
{
    Unico().reset();
}

void TickZoneAperte()
{
    TickZoneAperte(QTime::currentTime());
}

void TickZoneAperte(const QTime& adesso)
{
    g_alterna = static_cast<qint16>(g_alterna == 0 ? 1 : 0);
    if (g_alterna != 1)
        return;
    const QString ora = adesso.toString(QStringLiteral("hh:mm:ss"));
    ErrorePendente passo;

    // Restores only queue their records: the list does not change here.
    const ListeRicezione& liste = Ricezione();
    for (int i = liste.Conta() - 1; i >= 0; --i) {
        passo([&] {
            const VoceRicezione& voce = liste.Voce(i);
            const qint16 codice = voce.CodEvento();
            if (codice != 3 && !((codice == 9 || codice == 18) && gUsaVaeViene != 0))
                return;
            const QString tipo = TipoLinkKey(voce.Key);
            if ((tipo != TipoLink::LIR && tipo != TipoLink::DIR) || !Vecchia(Left(voce.Testo, 8), ora))
                return;
            if (codice == 3)
                RipristinaEventoZona(voce.Key, 3, voce.NumZona());
            else
                RipristinaEvento(voce.Key, codice);
        });
    }

    for (int k = 1; k <= gNumKeys; ++k) {
        passo([k] {
            KeyPeriferica& key = gKeys[k];
            key.Contatore18 = 0;
            key.Contatore9 = 0;
            // While frames wait on the link the request stays for a later tick.
            if (!key.RichiestaZone || !gStatoCollegamenti.Valido(key.Link)
                || gStatoCollegamenti[key.Link].CodaComandi.Conta > 0)
                return;
            if (const auto& richiedi = PassiLink().RichiediZoneAperte)
                richiedi(static_cast<qint16>(k));
            key.RichiestaZone = false;
        });
    }
    passo.LogSeFallito(QStringLiteral("frmricezione:TimerZoneAperte"));
}

void ResetZoneAperte()
{
    g_alterna = 0;
    if (Unico())
        Unico()->SetInterval(0);
}

} // namespace velkor
