/*
 * Turns button presses in the command windows into queued panel commands, with a password step
 * where the key and the category call for one. EseguiPulsanteComando either runs a button at once
 * or stores a pending code and opens the password window; EseguiComandoInAttesa later runs that
 * code through the same helpers. Windows are reached through a replaceable set of ports, while the
 * chosen key, the pending code and the open flags are shared globals that must be set before a
 * window opens. Other functions work out list rows, texts and command numbers from the panel
 * family.
 */
#include "console/events/comandi_finestre.h"

#include "common/formato.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/base/collegamenti.h"
#include "console/base/interfaccia.h"
#include "console/base/stato_console.h"
#include "console/devices/accesso_operatori.h"
#include "console/devices/componente_video.h"
#include "console/devices/telecomandi.h"
#include "console/events/coda_comandi.h"
#include "console/events/comandi_centrale.h"
#include "console/events/liste_ricezione.h"
#include "console/events/stato_eventi.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/periferica.h"
#include "console/links/chiavi.h"
#include "console/links/ricevuti.h"
#include "console/maps/click_mappe.h"
#include "console/maps/icone.h"
#include "console/maps/mappe.h"

namespace velkor {

// The key that the buttons and most pending codes act on; -1 when none is chosen. It is read when
// the command runs, not when the password window opens, so it must stay the same in between.
qint16 gKeyComando = -1;
// The code that EseguiComandoInAttesa will run. It is a numbering of its own, neither the button
// number nor the panel command: button 13 waits as 33 and becomes command 11 with item 1.
qint16 gComandoInAttesa = -1;
qint16 gComandiAperto = 0;
// The code for which an exclusion or relay window was requested, written by ComandoEsclusione just
// before it opens the window.
qint16 gComandoRichiesto = 0;
qint16 gMultipliAperto = 0;
qint16 gRelecomandiAperto = 0;
qint16 gEsclusioneAperto = 0;
qint16 gPEsclusioneAperto = 0;
qint16 gKeyEsclusione = -1;
qint16 gKeyPEsclusione = -1;
qint16 gKeyRelecomandi = -1;
// Recorder and camera of the request, kept by ApriPassword and used only when pending code 71 or
// 72 runs.
qint16 gRegistratoreComando = 0;
qint16 gTelecameraComando = 0;

namespace {

// The ports live in a function-local static, built at first use, so they can be wired from other
// start-up code without depending on the order in which globals are built.
PorteComandi& PorteComandiInUso()
{
    static PorteComandi porte;
    return porte;
}

// Event flags the command window reads.
constexpr qint16 kFlagComandiInserita = 1;
constexpr qint16 kFlagComandiDisinserimento = 2;
constexpr qint16 kFlagComandiAllarme = 17;
constexpr qint16 kFlagComandiManomissione = 42;
constexpr qint16 kFlagComandiDisinserita = 115;

bool PerifericaComandabile(qint16 key)
{
    // The order matters: the key must be valid before its record is indexed, and its peripheral
    // number is checked last. Callers rely on this test before they ask for PerifericaKey.
    return gKeys.Valido(key) && !gKeys[key].Rimossa() && gListaPerOnLine.Valido(gKeys[key].Periferica);
}

// The retry counter of a command of the arming family.
qint16* ContatoreRitentaComando(KeyPeriferica& k, qint16 comando)
{
    // The pointer leads into the key's own record, so writing through it changes the live counter.
    // Commands outside 1 to 4 and 7 have no counter and give null.
    switch (comando) {
    case 1: return &k.Ritenta1;
    case 2: return &k.Ritenta2;
    case 3: return &k.Ritenta3;
    case 4: return &k.Ritenta4;
    case 7: return &k.Ritenta7;
    default: return nullptr;
    }
}

// The five counters cleared and that of `comando` set to 5.
void RiarmaContatoriComando(qint16 key, qint16 comando)
{
    if (!gKeys.Valido(key))
        return;
    // Clearing comes first, so that only the counter of the latest command is left running. For a
    // command without a counter the five simply stay cleared.
    AzzeraContatoriComandi(key);
    if (qint16* c = ContatoreRitentaComando(gKeys[key], comando))
        *c = 5;
}

void ImpostaPulsanti(StatoComandi& s, std::initializer_list<int> pulsanti, bool abilitato)
{
    // The numbers index the array without a bounds check, so callers must pass button numbers
    // below kPulsantiComandi.
    for (const int n : pulsanti)
        s.Abilitato[static_cast<size_t>(n)] = abilitato;
}

// The zone number in the last five characters of a zone key.
qint16 NumeroZonaChiaveMappa(const QString& chiave)
{
    return static_cast<qint16>(Val(chiave.right(5)));
}

// The map commands: the key of the current map and its selected item.
void ComandoElementoMappa(qint16 codice)
{
    qint16 key = -1, item = 0;
    QString chiave;
    // Without a selected item on the map there is neither key nor address, and the pending code
    // ends with no effect.
    if (!ElementoMappaSelezionato(key, item, chiave))
        return;
    const bool orbex = IsCentraleOrbex(key);
    const qint16 zona = NumeroZonaChiaveMappa(chiave);
    const QString codiceOperatore = OperatoreCorrente();
    const qint16 stazione = gPostazione.CodiceStazione();
    // Codes 51 to 53 address a point through its item number, and 151 to 153 a zone through the
    // number at the end of its zone key.
    switch (codice) {
    case 51: EscludiPunto(key, item); break;
    case 151: EscludiSensore(key, zona); break;
    case 52:
    case 152: {
        // Orbex panels count zones from 0 in their commands, so zone 5 is sent as item 4. The
        // other families keep the number as it is and go through AccodaEsclusione.
        const qint16 n = codice == 52 ? item : zona;
        if (orbex)
            AccodaComandoOperatore(key, 8, static_cast<qint16>(n - 1));
        else
            AccodaEsclusione(key, n, true, codiceOperatore, stazione);
        break;
    }
    case 53:
        if (orbex)
            AccodaComandoOperatore(key, 9, static_cast<qint16>(item - 1));
        else
            IncludiPunto(key, item);
        break;
    case 153:
        if (orbex)
            AccodaComandoOperatore(key, 9, static_cast<qint16>(zona - 1));
        else
            IncludiSensore(key, chiave);
        break;
    default: break;
    }
}

} // namespace

// ---- families and ports ----------------------------------------------------------------

FamigliaPannello FamigliaTipo(qint16 tipo)
{
    // The first test that accepts the type decides, and a type that none of the three accepts is
    // treated as Generale.
    if (TipoTavelo(tipo))
        return FamigliaPannello::Tavelo;
    if (TipoOrbex(tipo))
        return FamigliaPannello::Orbex;
    if (TipoBrisko(tipo))
        return FamigliaPannello::Brisko;
    return FamigliaPannello::Generale;
}

FamigliaPannello FamigliaKey(qint16 key)
{
    return FamigliaTipo(TipoPerifericaKey(key));
}

PorteComandi& PorteFinestreComandi()
{
    return PorteComandiInUso();
}

void CablaPorteComandi(const PorteComandi& porte)
{
    // The whole set is replaced at once, so a caller that wants to change one port must pass the
    // others along with it.
    PorteComandiInUso() = porte;
}

bool CaricaComandi()
{
    return PorteComandiInUso().CaricaComandi();
}

bool MostraMultipli()
{
    return PorteComandiInUso().MostraMultipli();
}

bool ApriPassword(qint16 comandoInAttesa, qint16 idRegistratore, qint16 telecamera)
{
    // The three values are stored before the window opens, because the command runs later from
    // these globals and receives no arguments.
    gComandoInAttesa = comandoInAttesa;
    gRegistratoreComando = idRegistratore;
    gTelecameraComando = telecamera;
    return PorteComandiInUso().MostraPassword();
}

bool ComandiAperto()
{
    return gComandiAperto != 0;
}

qint16 KeyComando()
{
    return gKeyComando;
}

void AggiornaComandi()
{
    // The port is called only while the window is open, so callers may ask for a refresh at any
    // time.
    if (gComandiAperto != 0)
        PorteComandiInUso().AggiornaComandi();
}

bool MultiAperto()
{
    return gMultipliAperto != 0;
}

bool ReleComandoAperto()
{
    return gRelecomandiAperto != 0;
}

QList<qint16> PrelevaSelezioneEsclusione()
{
    // A closed window has no selection, so the result is an empty list and the port is left alone.
    if (gEsclusioneAperto == 0)
        return {};
    return PorteComandiInUso().SelezioneEsclusione();
}

QString NomeKeyComandi(qint16 key)
{
    return gKeys.Valido(key) ? gKeys[key].NomeKey : QString();
}

// ---- the command window --------------------------------------------------------------------

const PulsanteComando& Pulsante(int n)
{
    constexpr qint16 X = kNessunaCategoria;
    // The position in the table is the button number, so entries must not be moved or dropped. The
    // second value is the category to test and the third the pending code kept during the password
    // step. Button 31 is {641, 5, 131}: category 5, and code 131 leads to ComandoTavelo54 just as
    // the button does. A number outside the table makes at() throw.
    static const std::array<PulsanteComando, kPulsantiComandi> tabella = {{
        {247, 1, 0},   {246, 2, 1},    {245, 2, 2},    {244, 2, 3},    {249, 0, 4},
        {243, 0, 5},   {242, 2, 6},    {448, X, -1},   {449, X, -1},   {241, X, -1},
        {462, X, -1},  {359, 4, 41},   {358, 5, 42},   {560, 3, 33},   {561, 3, 34},
        {592, 0, 43},  {593, 0, 44},   {594, 0, 45},   {557, 3, 18},   {593, 0, 103},
        {243, 0, 104}, {245, 2, 101},  {246, 2, 102},  {247, 1, 100},  {630, X, -1},
        {629, X, -1},  {628, X, -1},   {627, X, -1},   {633, 3, 28},   {705, 0, 113},
        {636, 0, 114}, {641, 5, 131},  {634, 3, 18},   {638, X, -1},   {706, X, -1},
    }};
    return tabella.at(static_cast<size_t>(n));
}

// Gives the place of a category among the flags of the operator's rights, which count from 1.
// Category 0 reads flag 1 and category 3 flag 4, while 4 reads flag 6 and 5 reads flag 5.
int FlagCategoria(qint16 categoria)
{
    // The fifth and sixth flags are read crosswise for categories 4 and 5.
    switch (categoria) {
    case 4: return 6;
    case 5: return 5;
    default: return categoria + 1;
    }
}

bool CategoriaVietata(qint16 key, const TDirittiPeriferica& diritti, qint16 categoria)
{
    return CategoriaVietataLivello(GetLivelloComando(key, categoria), diritti, categoria);
}

bool CategoriaVietataLivello(qint16 livello, const TDirittiPeriferica& diritti, qint16 categoria)
{
    const int flag = FlagCategoria(categoria);
    // The range is tested before the flag is read, so a category without a flag counts as not
    // granted instead of indexing outside the array.
    const bool conFlag = flag >= 1 && flag <= kCategorieComando && diritti.Tide[static_cast<size_t>(flag)] != 0;
    // Level 0 forbids the category whatever the rights say, and level 2 allows it only with the
    // flag. Category 4 at level 2 therefore depends on Tide[6]. Other levels, such as 1, do not
    // look at the flag.
    return livello == 0 || (livello == 2 && !conFlag);
}

// Finds the category by which a command of a family is judged. An empty result means the family
// does not have the command, while kNessunaCategoria means it has it without a category test;
// callers must keep the two apart. The same number differs between families: command 3 is category
// 2 for Generale and 1 for Orbex.
std::optional<qint16> CategoriaComando(FamigliaPannello famiglia, qint16 comando)
{
    struct Voce {
        qint16 comando;
        qint16 categoria;
    };
    constexpr qint16 X = kNessunaCategoria;
    // Arming 1 (button 0, multiple 1); partial arming and disarming 2, 3, 4, 7
    // (buttons 1, 2, 3, 6, multiple 2..4, 7); 71 (button 4); zone exclusion 6
    // (exclusion window, map points); 10 (button 9, no test); panel relays 11
    // (buttons 13, 14) and outputs 31, 32 (relay window).
    static const Voce generale[] = {{1, 1},  {2, 2}, {3, 2},  {4, 2},  {7, 2},  {71, 0},
                                    {6, 0},  {10, X}, {11, 3}, {31, 3}, {32, 3}};
    // Arming 3 (button 23, multiple 1); 1, 2 (buttons 21, 22, multiples);
    // exclusion 8, 9 (buttons 19, 20, map points); 4..7 (buttons 24..27, no
    // test); relays 10, 11 (relay window, buttons 13, 14).
    static const Voce orbex[] = {{3, 1}, {1, 2}, {2, 2}, {8, 0},  {9, 0},  {4, X},
                                 {5, X}, {6, X}, {7, X}, {10, 3}, {11, 3}};
    // Silence 12 (button 11), reset 13 (button 12), point exclusion and
    // inclusion 16, 17, 26, 27 (partial exclusion window, include all, point
    // pop-up), point values 18 (pop-up, no test), relays 11, 31, 32.
    static const Voce tavelo[] = {{12, 4}, {13, 5}, {16, 0}, {17, 0}, {26, 0},
                                  {27, 0}, {18, X}, {11, 3}, {31, 3}, {32, 3}};
    // The multiple-commands window's 1..4, 7; relays 11; the relay window's
    // outputs (button 32: 59, 52, 58) and devices (button 28: 57, 51, 64),
    // zones (button 29: 60, 53, 55) and activations (button 30: 61, 56, 62);
    // 54 (button 31); 63 (button 34, no test).
    static const Voce brisko[] = {{1, 1},  {2, 2},  {3, 2},  {4, 2},  {7, 2},  {11, 3}, {59, 3},
                                  {52, 3}, {58, 3}, {57, 3}, {51, 3}, {64, 3}, {60, 0}, {53, 0},
                                  {55, 0}, {61, 0}, {56, 0}, {62, 0}, {54, 5}, {63, X}};
    // The parameter is auto because the four tables are arrays of different lengths, hence
    // different types.
    const auto cerca = [comando](const auto& tabella) -> std::optional<qint16> {
        for (const Voce& v : tabella)
            if (v.comando == comando)
                return v.categoria;
        return std::nullopt;
    };
    switch (famiglia) {
    case FamigliaPannello::Orbex: return cerca(orbex);
    case FamigliaPannello::Tavelo: return cerca(tavelo);
    case FamigliaPannello::Brisko: return cerca(brisko);
    default: return cerca(generale);
    }
}

void RegoleComandi(qint16 key, const TDirittiPeriferica& diritti, StatoComandi& s)
{
    // For a key that cannot be commanded the state is left exactly as the caller passed it, with
    // nothing hidden or disabled.
    if (!PerifericaComandabile(key))
        return;
    const TPeriferica& p = PerifericaKey(key);
    const FamigliaPannello famiglia = FamigliaTipo(p.Tipo);
    const bool generale = famiglia == FamigliaPannello::Generale;
    const bool tavelo = famiglia == FamigliaPannello::Tavelo;
    const bool orbex = famiglia == FamigliaPannello::Orbex;
    const bool brisko = famiglia == FamigliaPannello::Brisko;

    // Visibility is rebuilt from nothing at each call. The enabled flags are not: a button that no
    // rule below touches keeps the value the caller passed in.
    s.Visibile.fill(false);
    for (const int n : {0, 1, 2, 3, 4, 5, 6, 9})
        s.Visibile[static_cast<size_t>(n)] = generale;
    for (const int n : {11, 12, 15, 16, 17})
        s.Visibile[static_cast<size_t>(n)] = tavelo;
    s.Visibile[13] = p.AbilitaReleCentrale1 != 0;
    s.Visibile[14] = p.AbilitaReleCentrale2 != 0;
    // Brisko panels reach the same relay list through button 32, which also ends in
    // ComandoEsclusione(18), so button 18 stays hidden for them.
    s.Visibile[18] = p.AbilitaReleCentrale != 0 && !brisko;
    for (int n = 19; n <= 27; ++n)
        s.Visibile[static_cast<size_t>(n)] = orbex;
    for (const int n : {28, 29, 30, 31, 32, 34})
        s.Visibile[static_cast<size_t>(n)] = brisko;

    const auto vietata = [&](qint16 categoria) { return CategoriaVietata(key, diritti, categoria); };
    if (generale || brisko) {
        // While flag 17 or 42 is active this general enabling is skipped, and buttons not set by
        // the next rules stay as they were.
        if (!EventoAttivo(key, kFlagComandiAllarme) && !EventoAttivo(key, kFlagComandiManomissione))
            for (int n = 0; n <= 31; ++n)
                s.Abilitato[static_cast<size_t>(n)] = true;
        // With flag 115 active button 4 is off and button 5 remains only for peripheral type 2.
        if (EventoAttivo(key, kFlagComandiDisinserita)) {
            s.Abilitato[4] = false;
            s.Abilitato[5] = p.Tipo == 2;
        } else {
            ImpostaPulsanti(s, {4, 5}, true);
        }
        ImpostaPulsanti(s, {1, 2, 3, 6}, !EventoAttivo(key, kFlagComandiDisinserimento));
        // The category rules come after the rules on the panel's state, so that a missing right
        // has the last word: were they run first, the lines above would switch the buttons on
        // again.
        if (vietata(0))
            ImpostaPulsanti(s, {4, 5, 7, 8}, false);
        if (vietata(1))
            s.Abilitato[0] = false;
        if (vietata(2))
            ImpostaPulsanti(s, {1, 2, 3, 6}, false);
    } else if (tavelo) {
        ImpostaPulsanti(s, {11, 12, 15, 16, 17}, true);
        if (vietata(0))
            ImpostaPulsanti(s, {15, 16, 17}, false);
        if (vietata(4))
            s.Abilitato[11] = false;
        if (vietata(5))
            s.Abilitato[12] = false;
    } else {
        // Buttons 24 to 27 have no category in the button table, so nothing below takes them away
        // again.
        ImpostaPulsanti(s, {19, 20, 21, 22, 23, 24, 25, 26, 27}, true);
        if (vietata(0))
            ImpostaPulsanti(s, {19, 20}, false);
        if (vietata(1))
            s.Abilitato[23] = false;
        if (vietata(2))
            ImpostaPulsanti(s, {21, 22}, false);
    }
}

// Runs a button of the command window on gKeyComando. The result is that of the port that opened a
// window; commands that go straight to the queue give false, as does a number outside the table,
// so false does not mean that nothing was done.
bool EseguiPulsanteComando(int n)
{
    if (n < 0 || n >= kPulsantiComandi)
        return false;
    const PulsanteComando& b = Pulsante(n);
    const qint16 key = gKeyComando;
    // When a password is needed the action itself does not run here: only its pending code is
    // kept, and it must be stored before the window opens. Buttons without a category never reach
    // RichiedePassword.
    if (b.Categoria != kNessunaCategoria && RichiedePassword(key, b.Categoria)) {
        gComandoInAttesa = b.InAttesa;
        return PorteComandiInUso().MostraPassword();
    }
    switch (n) {
    case 0: ComandoInserimento(0); return false;
    case 1: case 2: case 3: case 6: ComandoCentrale(static_cast<qint16>(n)); return false;
    case 4: case 5: case 15: case 16: case 18: return ComandoEsclusione(static_cast<qint16>(n));
    case 9: AccodaComandoOperatore(key, 10, 0); return false;
    case 11: TacitaCentrale(key); return false;
    case 12: ResettaCentrale(key); return false;
    case 13: AccodaComandoOperatore(key, 11, 1); return false;
    case 14: AccodaComandoOperatore(key, 11, 2); return false;
    case 17: IncludiTutte(key); return false;
    // Orbex buttons use codes from 100 upwards, so that ComandoEsclusione and ComandoCentrale can
    // tell them from the buttons with low numbers.
    case 19: return ComandoEsclusione(103);
    case 20: return ComandoEsclusione(104);
    case 21: ComandoCentrale(101); return false;
    case 22: ComandoCentrale(102); return false;
    case 23: ComandoInserimento(100); return false;
    case 24: AccodaComandoOperatore(key, 7, 0); return false;
    // Unlike its neighbours this command is queued without an operator code or station, and with
    // false in the place where AccodaComandoOperatore passes true.
    case 25: NuovoComandoInCoda(key, 6, 0, false, QString(), 0); return false;
    case 26: AccodaComandoOperatore(key, 5, 0); return false;
    case 27: AccodaComandoOperatore(key, 4, 0); return false;
    case 28: return ComandoEsclusione(28);
    case 29: return ComandoEsclusione(113);
    case 30: return ComandoEsclusione(114);
    case 31: ComandoTavelo54(key); return false;
    case 32: return ComandoEsclusione(18);
    case 34: ComandoTavelo63(key); return false;
    default: return false;
    }
}

void ComandoInserimento(qint16 codice)
{
    const qint16 key = gKeyComando;
    // Orbex takes command 3 whatever codice is, and no retry counter is touched.
    if (IsCentraleOrbex(key)) {
        AccodaComandoOperatore(key, 3, 0);
        return;
    }
    AccodaComandoOperatore(key, static_cast<qint16>(codice + 1), 0);
    // Clearing has to come before the assignment below, which it would otherwise wipe out.
    AzzeraContatoriComandi(key);
    if (gKeys.Valido(key))
        gKeys[key].Ritenta1 = 5;
}

void ComandoCentrale(qint16 codice)
{
    const qint16 key = gKeyComando;
    switch (codice) {
    // These codes are the button numbers, one less than the panel command: button 6 sends command
    // 7 and sets the counter Ritenta7 to 5.
    case 1: case 2: case 3: case 6: {
        const auto comando = static_cast<qint16>(codice + 1);
        AccodaComandoOperatore(key, comando, 0);
        RiarmaContatoriComando(key, comando);
        break;
    }
    // The Orbex pair runs crosswise, 101 sending command 2 and 102 command 1, and sets no retry
    // counter.
    case 101: AccodaComandoOperatore(key, 2, 0); break;
    case 102: AccodaComandoOperatore(key, 1, 0); break;
    default: break;
    }
}

// Opens the window that belongs to a code and passes on the port's result. Code 4 is the
// exception: it queues command 71 at once, opens nothing and gives false.
bool ComandoEsclusione(qint16 codice)
{
    PorteComandi& porte = PorteComandiInUso();
    switch (codice) {
    case 4: AccodaComandoOperatore(gKeyComando, 71, 0); return false;
    case 5: case 104: return porte.MostraEsclusione(0);
    case 103: return porte.MostraEsclusione(-1);
    // The requested code is written before the port is called, so that the window finds it when it
    // opens.
    case 116: case 117: gComandoRichiesto = codice; return porte.MostraEsclusione(-1);
    case 118: gComandoRichiesto = codice; return porte.MostraEsclusione(kModoInvariato);
    case 15: return porte.MostraPEsclusione(0);
    case 16: return porte.MostraPEsclusione(-1);
    case 18: case 28: case 113: case 114: gComandoRichiesto = codice; return porte.MostraRelecomandi();
    default: return false;
    }
}

bool CodiceMultipli(qint16 codice)
{
    // These are the choices 1 to 4 and 7 with 9 added, as InviaMultipli stores them. Codes 14 and
    // 15 would stand for choices 5 and 6, which do not exist.
    return (codice >= 10 && codice <= 13) || codice == 16;
}

// Runs the code left in gComandoInAttesa, through the same helpers the buttons use, so that a
// command has the same effect with or without a password. The code is not cleared afterwards. As
// with the buttons, the result tells about a window or the multiple commands, and false is normal
// for a queued command; an unknown code does nothing.
bool EseguiComandoInAttesa()
{
    const qint16 codice = gComandoInAttesa;
    const qint16 key = gKeyComando;
    switch (codice) {
    case 0: case 100: ComandoInserimento(codice); return false;
    case 1: case 2: case 3: case 6: case 101: case 102: ComandoCentrale(codice); return false;
    case 4: case 5: case 7: case 18: case 28: case 103: case 104: case 113: case 114: case 116: case 117: case 118:
        return ComandoEsclusione(codice);
    case 10: case 11: case 12: case 13: case 16: PorteComandiInUso().AttivaComandiMultipli(); return true;
    case 21: case 22: case 23: case 24: case 25: {
        const bool aperta = MostraTelecomandi();
        // Set once MostraTelecomandi has returned, whether or not the window opened; the result is
        // kept aside so that it can still be given back.
        gNessunDialogoAperto = -1;
        return aperta;
    }
    case 33: case 34: AccodaComandoOperatore(key, 11, codice == 33 ? 1 : 2); return false;
    case 41: TacitaCentrale(key); return false;
    case 42: ResettaCentrale(key); return false;
    case 131: ComandoTavelo54(key); return false;
    // The partial exclusion buttons 15 and 16 wait under 43 and 44, because pending code 16
    // already belongs to the multiple commands.
    case 43: return ComandoEsclusione(15);
    case 44: return ComandoEsclusione(16);
    case 45: IncludiTutte(key); return false;
    case 51: case 52: case 53: case 151: case 152: case 153: ComandoElementoMappa(codice); return false;
    // The point pop-up of the reception window: the same exclusion or
    // inclusion as without a password, for the line it was opened on (the
    // point commands would read the current map point, which is not that
    // line and often absent, and the command would be lost).
    case 61: EscludiSensore(gKeyRicezione, gZonaRicezione); return false;
    case 62: IncludiSensore(gKeyRicezione, gChiaveZonaRicezione); return false;
    case 71: case 72: ShowTelecam(gRegistratoreComando, gTelecameraComando, 1); return false;
    case 81: return MostraClickRele();
    default: return false;
    }
}

// ---- the password confirmation ------------------------------------------------------------

QString PasswordAttesa()
{
    // The link decides whose password counts: for a remote server it is that of the operator known
    // to that server, otherwise that of the current operator. gLinkRichiestaPassword must
    // therefore be set before the typed text is compared.
    if (LinkServerRemoto(gLinkRichiestaPassword))
        return OperatoreServer(gLinkRichiestaPassword).Password;
    return gOperatoreCorrente.Password;
}

bool PasswordConfermata(const QString& digitata, const QString& attesa)
{
    const QString a = attesa.trimmed();
    // An expected password that is empty or only blanks never confirms, not even against an empty
    // entry. Otherwise blanks at the ends and upper or lower case make no difference.
    return !a.isEmpty() && digitata.trimmed().compare(a, Qt::CaseInsensitive) == 0;
}

qint16 TestoTitoloPassword(qint16 codice)
{
    // The input is the pending code. A multiple command shares the title of its single form, as 10
    // does with 0, and codes without a title of their own get text 311.
    switch (codice) {
    case 0: case 10: return 247;
    case 1: case 11: return 246;
    case 2: case 12: return 245;
    case 3: case 13: return 244;
    case 4: return 249;
    case 5: case 43: case 51: case 52: case 61: case 151: case 152: return 243;
    case 6: case 16: return 242;
    case 7: return 448;
    case 33: return 560;
    case 34: return 561;
    case 41: return 359;
    case 42: return 358;
    case 44: case 45: case 53: case 62: case 153: return 593;
    default: return 311;
    }
}

// ---- the relay command window --------------------------------------------------------------

QList<RigaLista> RigheRelecomandi(const TPeriferica& p, qint16 codice)
{
    QList<RigaLista> righe;
    const bool brisko = FamigliaTipo(p.Tipo) == FamigliaPannello::Brisko;
    switch (codice) {
    case 18:
        for (qint16 i = 1; i <= MaxReleCentrale(p.Tipo); ++i)
            if (p.Rele[i].abilitato != 0)
                righe << RigaLista{p.Rele[i].Descrizione, i};
        break;
    case 28:
        if (!brisko)
            break;
        for (qint16 i = 1; i <= kMaxTrasmDevice; ++i)
            if (p.TrasmDevice[i].abilitato != 0)
                righe << RigaLista{p.TrasmDevice[i].Descrizione, i};
        break;
    case 113:
        if (!brisko)
            break;
        for (qint16 j = 1; j <= p.NumZoneBrisko && p.ZoneBrisko.Valido(j); ++j) {
            const TZonaBrisko& z = p.ZoneBrisko[j];
            // A place is in use only when the number it stores equals its own index; the others
            // are passed over.
            if (z.Numero != j)
                continue;
            // The row carries zone and element in one number: zone 3, element 7 gives 307. The
            // label shows the zone's own code instead of its index, so the text cannot be used to
            // work out the item. Elements of kind -1 are left out.
            for (qint16 i = 1; i <= z.NumElementi && z.Elementi.Valido(i); ++i)
                if (z.Elementi[i].NTipo != -1)
                    righe << RigaLista{Format(z.Codice, QStringLiteral("0000")) + QLatin1Char('-')
                                           + Format(i, QStringLiteral("00")) + QLatin1Char(' ')
                                           + z.Elementi[i].Descrizione,
                                       static_cast<qint16>(j * 100 + i)};
        }
        break;
    case 114:
        if (!brisko)
            break;
        for (qint16 j = 1; j <= p.NumAttuazioni && p.Attuazioni.Valido(j); ++j) {
            const TAttuazione& a = p.Attuazioni[j];
            // Activations follow the same scheme as zones, with index times 100 plus element, but
            // here the label shows the index itself. Elements whose Libero is -1 are left out.
            if (a.Numero != j)
                continue;
            for (qint16 i = 1; i <= a.NumElementi && a.Elementi.Valido(i); ++i)
                if (a.Elementi[i].Libero != -1)
                    righe << RigaLista{Format(j, QStringLiteral("0000")) + QLatin1Char('-')
                                           + Format(i, QStringLiteral("00")) + QLatin1Char(' ')
                                           + a.Elementi[i].Descrizione,
                                       static_cast<qint16>(j * 100 + i)};
        }
        break;
    default: break;
    }
    return righe;
}

// Finds the panel command for one of the three buttons of the relay window, with 0 for none. Only
// Brisko looks at codice: button 1 sends 52 for relays and 53 for zones, while Orbex sends 11 and
// the other families 32.
qint16 ComandoRelecomandi(FamigliaPannello famiglia, qint16 codice, int pulsante)
{
    // The button number is checked before it becomes an index, since the arrays below hold exactly
    // three entries.
    if (pulsante < 0 || pulsante > 2)
        return 0;
    const auto p = static_cast<size_t>(pulsante);
    switch (famiglia) {
    case FamigliaPannello::Orbex: return std::array<qint16, 3>{10, 11, 0}[p];
    case FamigliaPannello::Brisko:
        switch (codice) {
        case 18: return std::array<qint16, 3>{59, 52, 58}[p];
        case 28: return std::array<qint16, 3>{57, 51, 64}[p];
        case 113: return std::array<qint16, 3>{60, 53, 55}[p];
        case 114: return std::array<qint16, 3>{61, 56, 62}[p];
        default: return 0;
        }
    default: return std::array<qint16, 3>{31, 32, 0}[p];
    }
}

qint16 TestoListaRelecomandi(FamigliaPannello famiglia, qint16 codice)
{
    if (famiglia != FamigliaPannello::Brisko)
        return 575;
    switch (codice) {
    case 28: return 633;
    case 113: return 705;
    case 114: return 636;
    default: return 634;
    }
}

qint16 TestoPulsanteRelecomandi(FamigliaPannello famiglia, qint16 codice, int pulsante)
{
    const bool brisko = famiglia == FamigliaPannello::Brisko;
    switch (pulsante) {
    case 0: return brisko ? 572 : 256;
    case 1: return brisko ? 251 : 257;
    case 2:
        // Text 0 goes with the third button of families other than Brisko, for which
        // ComandoRelecomandi also has no command.
        if (!brisko)
            return 0;
        switch (codice) {
        case 18: return 628;
        case 113: return 642;
        default: return 356;
        }
    default: return 255;
    }
}

bool EseguiRelecomandi(qint16 key, qint16 codice, int pulsante, const QList<qint16>& dati)
{
    const qint16 comando = ComandoRelecomandi(FamigliaKey(key), codice, pulsante);
    // False means that the button has no command for this family. An empty selection still gives
    // true, although nothing is queued.
    if (comando == 0)
        return false;
    for (const qint16 d : dati)
        AccodaComandoOperatore(key, comando, d);
    return true;
}

// ---- the multiple-commands window -------------------------------------------------------

qint16 CategoriaMultipli(qint16 inAttesa)
{
    // Choice 1 is judged by category 1 and the other choices by category 2, the same categories as
    // buttons 0 and 1 to 3 and 6 of the command window.
    return inAttesa == 1 ? 1 : 2;
}

// Lists the keys to which a multiple command can be offered. Choice 1 needs flag 115 active and
// the others flag 1, so a key appears only in the state from which the command makes sense. Tavelo
// panels and removed keys are left out, and the walk ends at the first index that is not valid.
QList<qint16> ChiaviMultipli(qint16 inAttesa)
{
    QList<qint16> chiavi;
    const qint16 categoria = CategoriaMultipli(inAttesa);
    const qint16 flag = inAttesa == 1 ? kFlagComandiDisinserita : kFlagComandiInserita;
    for (qint16 k = 1; k <= gNumKeys && gKeys.Valido(k); ++k) {
        if (gKeys[k].Rimossa() || FamigliaKey(k) == FamigliaPannello::Tavelo || !EventoAttivo(k, flag))
            continue;
        const qint16 livello = GetLivelloComando(k, categoria);
        // Level 1 admits the key without a look at the rights, level 2 needs the flag, and another
        // level keeps the key off the list.
        bool ammessa = livello == 1;
        if (livello == 2) {
            TDirittiPeriferica d;
            GetDirittiPeriferica(k, d);
            // Categories 1 and 2 use flags 2 and 3, which agrees with FlagCategoria; its crosswise
            // cases 4 and 5 cannot occur here.
            ammessa = d.Tide[static_cast<size_t>(categoria + 1)] != 0;
        }
        if (ammessa)
            chiavi << k;
    }
    return chiavi;
}

qint16 ComandoMultipli(FamigliaPannello famiglia, qint16 inAttesa)
{
    // Outside Orbex the choice is already the command number. Orbex needs a translation, and its 0
    // for choices such as 4 and 7 tells AccodaMultipli to queue nothing.
    if (famiglia != FamigliaPannello::Orbex)
        return inAttesa;
    switch (inAttesa) {
    case 1: return 3;
    case 2: return 1;
    case 3: return 2;
    default: return 0;
    }
}

// Starts a multiple command by finding out which passwords the chosen keys need, then asks for the
// first one or, when none is needed, activates the commands. A password is asked once for each
// operator concerned, not once for each key: the marks in PasswordInAttesa gather the keys by
// server link.
void InviaMultipli(qint16 inAttesa, const QList<qint16>& chiavi)
{
    // Old marks are cleared first, because those left from an earlier request that was not
    // completed would ask for passwords these keys do not need.
    gOperatoreCorrente.PasswordInAttesa = 0;
    for (qint16 link = 1; link <= gNumCollegamenti(); ++link)
        if (LinkServerRemoto(link))
            OperatoreServer(link).PasswordInAttesa = 0;
    const qint16 categoria = CategoriaMultipli(inAttesa);
    for (const qint16 k : chiavi) {
        const qint16 link = LinkKey(k);
        // Keys without a link, or whose category needs no password, add no mark.
        if (link < 1 || !RichiedePassword(k, categoria))
            continue;
        if (LinkServerRemoto(link))
            OperatoreServer(link).PasswordInAttesa = -1;
        else
            gOperatoreCorrente.PasswordInAttesa = -1;
    }
    // Choice 1 becomes pending code 10 and choice 7 becomes 16, the range CodiceMultipli
    // recognises. It is stored before the first password window because the confirmation relies on
    // it.
    gComandoInAttesa = static_cast<qint16>(inAttesa + 9);
    // The current operator is asked before the servers. The mark is removed before the window
    // opens, so the same password is not asked again, and link -1 makes PasswordAttesa take the
    // current operator's password.
    if (gOperatoreCorrente.PasswordInAttesa != 0) {
        gOperatoreCorrente.PasswordInAttesa = 0;
        gLinkRichiestaPassword = -1;
        PorteComandiInUso().MostraPassword();
        return;
    }
    if (ProssimaPasswordMultipli())
        return;
    PorteComandiInUso().AttivaComandiMultipli();
}

// Asks for the next server password still marked and gives true when it has opened a request. Each
// call removes one mark, the lowest link first, so repeated calls end with false once the marks
// are used up.
bool ProssimaPasswordMultipli()
{
    for (qint16 link = 1; link <= gNumCollegamenti(); ++link) {
        if (!LinkServerRemoto(link) || OperatoreServer(link).PasswordInAttesa == 0)
            continue;
        OperatoreServer(link).PasswordInAttesa = 0;
        gLinkRichiestaPassword = link;
        PorteComandiInUso().MostraPassword();
        return true;
    }
    return false;
}

// Queues the chosen command for each key, translated for its family. The result counts the keys
// gone through, not the commands queued.
int AccodaMultipli(qint16 inAttesa, const QList<qint16>& chiavi)
{
    int contate = 0;
    for (const qint16 k : chiavi) {
        const qint16 comando = ComandoMultipli(FamigliaKey(k), inAttesa);
        if (comando != 0)
            AccodaComandoOperatore(k, comando, 0);
        // The retry counter follows the choice made in the window, not the number translated for
        // the family.
        RiarmaContatoriComando(k, inAttesa);
        ++contate;
    }
    return contate;
}

// ---- the exclusion windows ------------------------------------------------------------------

QList<RigaLista> RigheEsclusione(qint16 key)
{
    QList<RigaLista> righe;
    if (!PerifericaComandabile(key))
        return righe;
    const TPeriferica& p = PerifericaKey(key);
    const bool settori = TipoConSettori(p.Tipo);
    const qint16 settore = SettoreKey(key);
    // The count stored in the peripheral is not trusted alone: the limit of its type and the real
    // size of the table also end the walk.
    for (qint16 j = 1; j <= p.NumSensori && j <= MaxSensori(p.Tipo) && p.Sensori.Valido(j); ++j) {
        const TSensore& s = p.Sensori[j];
        // Sensors of kind -1 are left out. On a type with sectors a key stands for one sector, so
        // it lists only the sensors of its own.
        if (s.NTipo == -1 || (settori && s.Settore != settore))
            continue;
        righe << RigaLista{Str(j) + QLatin1Char(' ') + s.Descrizione, j};
    }
    return righe;
}

void EseguiEsclusione(qint16 key, bool includi, const QList<qint16>& dati)
{
    if (dati.isEmpty())
        return;
    // Orbex gets one command for each zone, counted from 0: zone 12 goes out as item 11, with 9 to
    // include and 8 to exclude.
    if (IsCentraleOrbex(key)) {
        for (const qint16 d : dati)
            AccodaComandoOperatore(key, includi ? 9 : 8, static_cast<qint16>(d - 1));
        return;
    }
    // The marker and the selected zones: NuovoComandoInCoda reads them.
    AccodaComandoOperatore(key, 6, 0);
}

QList<RigaLista> RigheSlotPEsclusione(const TPeriferica& p)
{
    QList<RigaLista> righe;
    for (qint16 i = 1; i <= p.NumSlot && i <= kMaxSlot; ++i) {
        const TSlot& s = p.Slot[i];
        // Only slots of type 1 are listed, and RigheLineePEsclusione applies the same test before
        // it offers their lines.
        if (s.Tipo != 1)
            continue;
        const QString nome = s.Descrizione.isEmpty() ? QStringLiteral("Slot ") + Format(i) : s.Descrizione;
        righe << RigaLista{s.CodEprom + QLatin1Char(' ') + nome, i};
    }
    return righe;
}

QList<RigaLista> RigheLineePEsclusione(const TPeriferica& p, qint16 slot)
{
    QList<RigaLista> righe;
    // The range is checked before the slot is read, so a window with no slot chosen yet simply
    // gets an empty list.
    if (slot < 1 || slot > kMaxSlot || p.Slot[slot].Tipo != 1)
        return righe;
    for (qint16 l = 1; l <= kLineeSlot; ++l) {
        const QString& d = p.Slot[slot].Linee[static_cast<size_t>(l)].Descrizione;
        // A line without a description is shown as language text 487 followed by its number, so
        // that each row has a name.
        righe << RigaLista{d.isEmpty() ? TestiLingua::Istanza().Testo(487) + QLatin1Char(' ') + Format(l) : d, l};
    }
    return righe;
}

// Always gives 99 rows, even for a slot or line out of range: the zones that have a name show it,
// the others language text 484 and their number. With a zone count of 12, rows 13 to 99 use the
// general text.
QList<RigaLista> RigheZonePEsclusione(const TPeriferica& p, qint16 slot, qint16 linea)
{
    QList<RigaLista> righe;
    const TLineaAna* l = nullptr;
    if (slot >= 1 && slot <= kMaxSlot && linea >= 1 && linea <= kLineeSlot)
        l = &p.Slot[slot].Linee[static_cast<size_t>(linea)];
    const qint64 n = l ? Val(l->NumZone) : 0;
    for (qint16 i = 1; i <= 99; ++i) {
        QString testo;
        // Without a line n is 0, so the first test already fails and the null pointer is never
        // followed.
        if (i <= n && l->NomiZone.Valido(i))
            testo = l->NomiZone[i];
        if (testo.isEmpty())
            testo = TestiLingua::Istanza().Testo(484) + QLatin1Char(' ') + Format(i, QStringLiteral("00"));
        righe << RigaLista{testo, i};
    }
    return righe;
}

QList<RigaLista> RigheSensoriPEsclusione(const TPeriferica& p, qint16 slot, qint16 linea, qint16 modulo)
{
    QList<RigaLista> righe;
    if (slot < 1 || slot > kMaxSlot || linea < 1 || linea > kLineeSlot || modulo < 1 || modulo > kModuliLinea)
        return righe;
    const TModuloLinea& m = p.Slot[slot].Linee[static_cast<size_t>(linea)].Moduli[static_cast<size_t>(modulo)];
    // The walk stops at 99 because the item built by VocePEsclusione has only two digits for the
    // sensor.
    for (qint16 i = 1; i <= 99 && i <= m.Num && m.Sensori.Valido(i); ++i) {
        if (m.Sensori[i].NTipo == -1)
            continue;
        righe << RigaLista{Format(i, QStringLiteral("00")) + QLatin1Char(' ') + m.Sensori[i].Descrizione, i};
    }
    return righe;
}

qint16 VocePEsclusione(qint16 linea, qint16 slot, TipoListaZone tipo, qint16 dato)
{
    const QString genere = tipo == TipoListaZone::Zona ? QStringLiteral("2")
                           : tipo == TipoListaZone::Sensore ? QStringLiteral("0")
                                                            : QStringLiteral("1");
    return static_cast<qint16>(
        Val(Format(linea, QStringLiteral("0")) + Format(slot, QStringLiteral("0")) + genere + Format(dato, QStringLiteral("00"))));
}

qint16 ComandoPEsclusione(TipoListaZone tipo, bool includi)
{
    // Zones have their own pair of commands, 27 and 26; the other kinds share 17 and 16 and are
    // told apart by the third digit of the item.
    if (tipo == TipoListaZone::Zona)
        return includi ? 27 : 26;
    return includi ? 17 : 16;
}

// Puts the shared state back to no key, no pending code and closed windows. The ports wired by
// CablaPorteComandi stay in place, and no window is closed by this call.
void ResetComandiFinestre()
{
    gKeyComando = -1;
    gComandoInAttesa = -1;
    gComandiAperto = 0;
    gComandoRichiesto = 0;
    gMultipliAperto = 0;
    gRelecomandiAperto = 0;
    gEsclusioneAperto = 0;
    gPEsclusioneAperto = 0;
    gKeyEsclusione = -1;
    gKeyPEsclusione = -1;
    gKeyRelecomandi = -1;
    gRegistratoreComando = 0;
    gTelecameraComando = 0;
}

} // namespace velkor
