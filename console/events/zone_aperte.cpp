#include "console/events/zone_aperte.h"

#include "common/errore.h"
#include "common/formato.h"
#include "common/record_collegamenti.h"
#include "common/registro_errori.h"
#include "console/core/avvio.h"
#include "console/core/chiavi.h"
#include "console/core/collegamenti.h"
#include "console/core/agganci_collegamenti.h"
#include "console/core/stato_collegamenti.h"
#include "console/events/liste_ricezione.h"
#include "console/events/stato_eventi.h"

namespace velkor {

namespace {

// Alternates 0 and 1: the timer acts when it becomes 1.
qint16 g_alterna = 0;

QString TipoLinkDellaKey(qint16 key)
{
    if (!gKeys.Valido(key) || !gCollegamenti.Valido(gKeys[key].Link))
        return {};
    return gCollegamenti[gKeys[key].Link].tipo;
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
    int errore = 0;

    const ListeRicezione& liste = Ricezione();
    for (int i = liste.Conta() - 1; i >= 0; --i) {
        try {
            if (i >= liste.Conta())
                continue;
            const VoceRicezione voce = liste.Voce(i);
            const qint16 codice = voce.CodEvento();
            if (codice != 3 && !((codice == 9 || codice == 18) && gUsaVaeViene != 0))
                continue;
            const QString tipo = TipoLinkDellaKey(voce.Key);
            if (tipo != TipoLink::LIR && tipo != TipoLink::DIR)
                continue;
            if (!Vecchia(Left(voce.Testo, 8), ora))
                continue;
            if (codice == 3)
                RipristinaEventoZona(voce.Key, 3, voce.NumZona());
            else
                RipristinaEvento(voce.Key, codice);
        } catch (const std::exception& e) {
            errore = NumeroDi(e);
        }
    }

    for (int k = 1; k <= gNumKeys; ++k) {
        try {
            KeyPeriferica& key = gKeys[k];
            key.Contatore18 = 0;
            key.Contatore9 = 0;
            if (!key.RichiestaZone || !gStatoCollegamenti.Valido(key.Link))
                continue;
            // While frames wait on the link the request stays for a later tick.
            if (gStatoCollegamenti[key.Link].CodaComandi.Conta > 0)
                continue;
            AgganciLink().RichiediZoneAperte(static_cast<qint16>(k));
            key.RichiestaZone = false;
        } catch (const std::exception& e) {
            errore = NumeroDi(e);
        }
    }
    if (errore != 0)
        LogErrore(0, 0, errore, QStringLiteral("frmricezione:TimerZoneAperte"));
}

void ResetZoneAperte()
{
    g_alterna = 0;
}

} // namespace velkor
