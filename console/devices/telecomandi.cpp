/*
 * Holds the logic of the remote-control window, whose display is reached only through the port.
 * ApriTelecomandi sets the flags and lets the window stack fill gKeyTelecomandi, the unit
 * ComandoTelecomandi then queues its requests for. ChiudiTelecomandi undoes the opening and also
 * serves when no unit was found.
 */
#include "console/devices/telecomandi.h"

#include "common/formato.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/base/insieme_cablato.h"
#include "console/base/stato_console.h"
#include "console/devices/comandi_uscite.h"
#include "console/events/stack_finestre.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/periferica.h"
#include "console/links/chiavi.h"

namespace velkor {

qint16 gKeyTelecomandi = -1;
qint16 gTelecomandiAperta = 0;

namespace {

constexpr qint16 kTestoTitoloTelecomandi = 254;
constexpr qint16 kMaxConteggioTelecomando = 254;

InsiemeCablato<PorteTelecomandi>& PorteCablateTelecomandi()
{
    static InsiemeCablato<PorteTelecomandi> porte;
    return porte;
}

// The peripheral of the unit in gListaPerOnLine; 0 for none.
int PerifericaTelecomandi(qint16 key)
{
    if (!gKeys.Valido(key))
        return 0;
    // The peripheral number is checked against gNumPerOnLine, so a result above 0 can index
    // gListaPerOnLine directly.
    const qint16 p = gKeys[key].Periferica;
    return p >= 1 && p <= gNumPerOnLine ? p : 0;
}

} // namespace

PorteTelecomandi& PorteFinestraTelecomandi()
{
    return PorteCablateTelecomandi().Corrente();
}

void CablaPorteTelecomandi(const PorteTelecomandi& porte)
{
    PorteCablateTelecomandi().Cabla(porte);
}

void ResetPorteTelecomandi()
{
    PorteCablateTelecomandi().Reset();
}

bool MostraTelecomandi()
{
    return PorteFinestraTelecomandi().MostraFinestra();
}

bool TelecomandiAperto()
{
    return gTelecomandiAperta != 0;
}

bool ApriTelecomandi()
{
    gComandiLiberi = 0;
    // Cleared first, so that the test below sees only a unit given by this opening and not one
    // left from the last.
    gKeyTelecomandi = -1;
    gTelecomandiAperta = -1;
    // Must come before AddFinestraAttiva, which fills the key through the address registered here.
    RegistraKeyFinestra(kIdFinestraTelecomandi, &gKeyTelecomandi);
    AddFinestraAttiva(kIdFinestraTelecomandi, -1);
    if (gKeyTelecomandi >= 1)
        return true;
    LogErrore(0, 0, NumErrore::Generico,
              QStringLiteral("FrmTelecomandi: no unit under the window, the remote-control window is not opened"));
    // Works only because the open flag is already set: with the flag at 0, ChiudiTelecomandi
    // returns at once and the window would stay on the stack.
    ChiudiTelecomandi();
    return false;
}

QString TitoloTelecomandi(qint16 key)
{
    const QString nome = gKeys.Valido(key) ? gKeys[key].NomeKey : QString();
    return TestiLingua::Istanza().Testo(kTestoTitoloTelecomandi) + QLatin1Char(' ') + nome;
}

QStringList RigheTelecomandi(qint16 key)
{
    QStringList righe;
    const int p = PerifericaTelecomandi(key);
    for (int n = 1; n <= kNumTelecomandi; ++n)
        righe << (p < 1 ? QStringLiteral(" ") : gListaPerOnLine[p].ListaTelecomandi[static_cast<size_t>(n)].Descrizione);
    return righe;
}

QString IstantiLimitati(const QString& testo)
{
    // Compared as a number, returned as text: "300" becomes "253", while "12" comes back as typed.
    return Val(testo) > kMaxIstantiTelecomando ? QString::number(kMaxIstantiTelecomando) : testo;
}

bool ComandoTelecomandi(int bottone, int riga, const QString& istanti)
{
    if (riga < 0 || riga >= kNumTelecomandi)
        return false;
    qint16 comando = 0;
    qint16 valore = kValoreTelecomando;
    switch (bottone) {
    case 0:
        comando = kTelecomandoAcceso;
        break;
    case 1:
        comando = kTelecomandoSpento;
        break;
    case 2: {
        const qint64 conteggio = Val(istanti);
        // Tested while still 64 bits wide: 65537 cast to qint16 would become 1 and pass as a valid
        // count.
        if (conteggio <= 0 || conteggio > kMaxConteggioTelecomando)
            return false;
        comando = kTelecomandoConteggio;
        valore = static_cast<qint16>(conteggio);
        break;
    }
    default:
        return false;
    }
    // Rows count from 0 and outputs from 1, so row 4 commands output 5.
    AccodaTelecomando(gKeyTelecomandi, comando, valore, static_cast<qint16>(riga + 1), kTipoTelecomandoOperatore);
    return true;
}

void ChiudiTelecomandi()
{
    // Makes a second closing harmless: ChiudiFinestraAttiva runs once per opening.
    if (gTelecomandiAperta == 0)
        return;
    gTelecomandiAperta = 0;
    gComandiLiberi = -1;
    ChiudiFinestraAttiva();
}

void ResetTelecomandi()
{
    gKeyTelecomandi = -1;
    // Set directly, not through ChiudiTelecomandi, so the window stack and gComandiLiberi are left
    // as they are.
    gTelecomandiAperta = 0;
    ResetPorteTelecomandi();
}

} // namespace velkor
