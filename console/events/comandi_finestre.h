// What the command windows do, apart from showing themselves: the command
// window (frmComandi) with its 35 buttons, the relay command window
// (FrmRelecomandi), the multiple-commands window (FrmMultipli), the zone and
// partial exclusion windows (FrmEsclusione, FrmPEsclusione) and the password
// confirmation (FPassword) that carries a pending command out once the
// operator has typed his password again.
//
// Each window is one class of console/events/windows; this module holds
// their globals, their rules and the commands they queue, so that the rules
// can be tested without a window. The windows are reached through ports that
// the shell fills at start-up (PorteComandi()): the logic links no window.
//
// Every command goes to NuovoComandoInCoda with the code of the operator
// logged in now and this workstation's station code.
#pragma once

#include "console/devices/operatori.h"

#include <QList>
#include <QString>
#include <array>
#include <functional>
#include <optional>

namespace velkor {

struct TPeriferica;

// ---- panel families ---------------------------------------------------------------

enum class FamigliaPannello { Generale, Tavelo, Orbex, Brisko };
FamigliaPannello FamigliaTipo(qint16 tipo);
// The family of the key's on-line peripheral; general for a key without one.
FamigliaPannello FamigliaKey(qint16 key);

// ---- globals of the windows ----------------------------------------------------------

extern qint16 gKeyComando;       // the key of the command window and of the pending command
extern qint16 gComandoInAttesa;  // the command code left for the password confirmation
extern qint16 gComandiAperto;    // -1 while the command window is open
extern qint16 gComandoRichiesto; // the code the relay window was opened for (18, 28, 113, 114)
extern qint16 gMultipliAperto;
extern qint16 gRelecomandiAperto;
extern qint16 gEsclusioneAperto;
extern qint16 gPEsclusioneAperto;
extern qint16 gKeyEsclusione;
extern qint16 gKeyPEsclusione;
extern qint16 gKeyRelecomandi;
// The recorder and camera a pending camera command (71, 72) is for.
extern qint16 gRegistratoreComando;
extern qint16 gTelecameraComando;

// ---- the ports the shell fills ------------------------------------------------------

struct PorteComandi {
    // frmComandi: opened for the key of the window below; refreshed; closed
    // as its close button does.
    std::function<bool()> CaricaComandi = [] { return false; };
    std::function<void()> AggiornaComandi = [] {};
    std::function<void()> ChiudiComandiAttiva = [] {};
    // FrmMultipli: opened; ended; the next password of a sending or its commands.
    std::function<bool()> MostraMultipli = [] { return false; };
    std::function<void()> TerminaMultipli = [] {};
    std::function<void()> AttivaComandiMultipli = [] {};
    // FPassword shown for gComandoInAttesa; unloaded when loaded.
    std::function<bool()> MostraPassword = [] { return false; };
    std::function<void()> ChiudiPassword = [] {};
    // The exclusion windows shown in a mode (-1 include, 0 exclude; the zone
    // window also takes kModoInvariato); the relay window shown for gComandoRichiesto.
    std::function<bool(qint16)> MostraEsclusione = [](qint16) { return false; };
    std::function<bool(qint16)> MostraPEsclusione = [](qint16) { return false; };
    std::function<bool()> MostraRelecomandi = [] { return false; };
    // The data values of the rows selected in the zone-exclusion window, in
    // list order, deselecting them; empty when it is not open.
    std::function<QList<qint16>()> SelezioneEsclusione = [] { return QList<qint16>{}; };
    // The unloads the console network calls when a terminal's panel list is cleared.
    std::function<void()> ChiudiRelecomandi = [] {};
    std::function<void()> ChiudiEsclusione = [] {};
    std::function<void()> ChiudiPEsclusione = [] {};
};
PorteComandi& PorteFinestreComandi();
void CablaPorteComandi(const PorteComandi& porte);

// The zone-exclusion window keeps the mode it had.
constexpr qint16 kModoInvariato = 1;

// The names the reception window, the site card, the event dispatcher and the
// command queue call (through the ports above).
bool CaricaComandi();
bool MostraMultipli();
// Sets the pending command (and the recorder and camera of a camera command)
// and shows FPassword. False when none opened.
bool ApriPassword(qint16 comandoInAttesa, qint16 idRegistratore, qint16 telecamera);
bool ComandiAperto();
qint16 KeyComando();
void AggiornaComandi();
bool MultiAperto();
bool ReleComandoAperto();
QList<qint16> PrelevaSelezioneEsclusione();

// The display name of a key ("" for none).
QString NomeKeyComandi(qint16 key);

// ---- the command window ---------------------------------------------------------------

constexpr int kPulsantiComandi = 35;
constexpr qint16 kNessunaCategoria = -1;

struct PulsanteComando {
    qint16 Didascalia = 0;           // language text
    qint16 Categoria = kNessunaCategoria; // rights category tested on click
    qint16 InAttesa = -1;            // pending code when a password is needed
};
const PulsanteComando& Pulsante(int n);

// Shown and enabled state of the 35 buttons.
struct StatoComandi {
    std::array<bool, kPulsantiComandi> Visibile{};
    std::array<bool, kPulsantiComandi> Abilitato{};
    StatoComandi() { Abilitato.fill(true); }
};
// The rules of the buttons for the key with the operator's rights entry for
// its peripheral; an enabled state without a rule is kept as it was.
void RegoleComandi(qint16 key, const TDirittiPeriferica& diritti, StatoComandi& stato);
// The rights-entry flag that the command window reads for a category.
int FlagCategoria(qint16 categoria);
// Whether the category is forbidden on the key: level 0, or level 2 without
// the entry's flag.
bool CategoriaVietata(qint16 key, const TDirittiPeriferica& diritti, qint16 categoria);
// The same rule for an operator's level of the category.
bool CategoriaVietataLivello(qint16 livello, const TDirittiPeriferica& diritti, qint16 categoria);

// The rights category that the windows of this console test before they
// queue command `comando` on a panel of the family: that of the command
// window's button, of the relay, exclusion and multiple-commands windows it
// opens, or of the point pop-up (kNessunaCategoria: the command is queued
// without a rights test). Empty for a command no window queues on that family.
std::optional<qint16> CategoriaComando(FamigliaPannello famiglia, qint16 comando);

// A click on button n after the window has left the stack: either the
// pending code and FPassword, when the operator's rights ask for the
// password, or the button's command. True when it opened another window.
bool EseguiPulsanteComando(int n);

// The command procedures of the command window and the password confirmation.
void ComandoInserimento(qint16 codice);
void ComandoCentrale(qint16 codice);
// True when it opened a window.
bool ComandoEsclusione(qint16 codice);

// The pending command gComandoInAttesa carried out after a good password.
// True when it opened a window (then that window owns the dialog flag).
bool EseguiComandoInAttesa();
// The pending codes of a multiple-command sending (10..13, 16).
bool CodiceMultipli(qint16 codice);

// ---- the password confirmation ----------------------------------------------------------

// The password FPassword expects: that of the server operator of
// gLinkRichiestaPassword when it is a "MON" link with Remoto, else that of
// the operator logged in here (both as typed at their login).
QString PasswordAttesa();
// The typed password matches the expected one, letter case ignored; an
// empty expected password never matches.
bool PasswordConfermata(const QString& digitata, const QString& attesa);
// The language text of FPassword's title for a pending code.
qint16 TestoTitoloPassword(qint16 codice);

// ---- the relay command window --------------------------------------------------------------

struct RigaLista {
    QString Testo;
    qint16 Dato = 0;
};
// The rows of the relay window for the code, on the key's peripheral.
QList<RigaLista> RigheRelecomandi(const TPeriferica& p, qint16 codice);
// The command of button n for the family and code; 0 for none.
qint16 ComandoRelecomandi(FamigliaPannello famiglia, qint16 codice, int pulsante);
// Captions of the label and button 2 (0 hidden) for the family and code.
qint16 TestoListaRelecomandi(FamigliaPannello famiglia, qint16 codice);
qint16 TestoPulsanteRelecomandi(FamigliaPannello famiglia, qint16 codice, int pulsante);
// Queues the command of button n for each data value; false (and nothing
// queued) when there is no command.
bool EseguiRelecomandi(qint16 key, qint16 codice, int pulsante, const QList<qint16>& dati);

// ---- the multiple-commands window --------------------------------------------------------

// The buttons 0, 1, 2, 3, 6: pending value n + 1.
qint16 CategoriaMultipli(qint16 inAttesa);
// The keys listed for a pending value, by key.
QList<qint16> ChiaviMultipli(qint16 inAttesa);
// The command for a family; 0 none.
qint16 ComandoMultipli(FamigliaPannello famiglia, qint16 inAttesa);
// The send button after its beep check: marks the operators whose password is
// needed and shows FPassword for the first; with none, AttivaComandiMultipli.
void InviaMultipli(qint16 inAttesa, const QList<qint16>& chiavi);
// The next server operator's password; true when FPassword was shown for it.
bool ProssimaPasswordMultipli();
// Queues the command for every key; the number of keys counted.
int AccodaMultipli(qint16 inAttesa, const QList<qint16>& chiavi);

// ---- the exclusion windows ----------------------------------------------------------------

// The sensor rows of FrmEsclusione for the key.
QList<RigaLista> RigheEsclusione(qint16 key);
// The action button for the selected data values (FrmEsclusione's list still
// shows them: a general-family exclusion reads them through the port).
void EseguiEsclusione(qint16 key, bool includi, const QList<qint16>& dati);

enum class TipoListaZone { Zona, Sensore, Modulo };
QList<RigaLista> RigheSlotPEsclusione(const TPeriferica& p);
QList<RigaLista> RigheLineePEsclusione(const TPeriferica& p, qint16 slot);
QList<RigaLista> RigheZonePEsclusione(const TPeriferica& p, qint16 slot, qint16 linea);
QList<RigaLista> RigheSensoriPEsclusione(const TPeriferica& p, qint16 slot, qint16 linea, qint16 modulo);
// The item and command of one row of FrmPEsclusione.
qint16 VocePEsclusione(qint16 linea, qint16 slot, TipoListaZone tipo, qint16 dato);
qint16 ComandoPEsclusione(TipoListaZone tipo, bool includi);

// Globals and ports back to their start (tests).
void ResetComandiFinestre();

} // namespace velkor
