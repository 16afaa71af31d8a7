/*
 * Switches the console's language and rewrites the captions that depend on it. CambiaLingua
 * selects the language, reloads the Cresta9 texts and ends with RefreshVersione, which runs each
 * part through one ErrorePendente.
 */
#include "console/shell/lingua.h"

#include "common/errore_pendente.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "common/platform/timer.h"
#include "console/base/finestra_principale.h"
#include "console/devices/windows/frmloperatori.h"
#include "console/installation/windows/frmlperiferiche.h"
#include "console/base/routine_comuni.h"
#include "console/shell/servizi_esterni.h"
#include "console/events/finestra_ricezione.h"
#include "console/protocols/testi_cresta9.h"

#include <QWidget>

namespace velkor {

void RefreshVersione()
{
    ErrorePendente parte;
    parte(AggiornaTestiFinestraPrincipale);
    parte(RefreshVersioneListaPeriferiche);
    parte(RefreshVersioneRicezione);
    parte([] { Servizi().AggiornaPanelOra(); });
    parte(RefreshLinguaOperatori);
    parte.LogSeFallito(QStringLiteral("RefreshVersione"));
}

void CambiaLingua(qint16 n)
{
    EseguiProtetto([n] {
        TestiLingua::Istanza().SetLingua(n);
        TestiLingua::Istanza().ApplicaLocale();
    }, QStringLiteral("error CambiaLingua"));
    // The Cresta9 zone texts follow the console's language.
    EseguiProtetto([] {
        // The language is read back, not taken from n, so the texts follow the one in force even
        // if the selection above failed; 1 stands if Lingua leaves the variable alone.
        qint16 lingua = 1;
        TestiLingua::Istanza().Lingua(lingua);
        LoadCresta9(lingua);
    }, QStringLiteral("error CambiaLingua"));
    RefreshVersione();
}


} // namespace velkor
