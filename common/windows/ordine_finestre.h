// The order of the console's windows, decided in one place: which window is
// over which, and which one has the focus, after each thing that happens to
// them (shown, closed, clicked, raised for an event or by a timer). This is
// the plain decision, without any window of the desktop: the windows are
// numbers, and the keeper (custode_finestre.h) feeds it the desktop's events
// and carries its answer out.
//
// The order, from the top down:
// - the login;
// - a window that calls the operator's attention for a moment (an event's
//   pop-up) come in front after every answer window (the next event's,
//   another site's): it tells what he has not seen yet;
// - a window the operator asked for (a menu's, a button's) while an answer
//   window was shown, while it or a window shown above it has the focus:
//   he works in it, and the windows that came by themselves do not hide it;
// - the other answer windows the console opens by itself, by level;
// - a window that calls the operator's attention for a moment, never given
//   the focus, come before an answer window: it goes in a moment, and the
//   answer window that opens where it lies (the acknowledgement of the alarm
//   it tells) is what he must read and answer;
// - the windows raised for an event while a window holds another, until the
//   operator goes back to the holding window (a click or a key in it, or the
//   keeper's own return to it when an answer window closes); so too the
//   windows the operator opens while a window beside the work is held, which
//   then stay directly above the held window, and in front of it when it is
//   given back;
// - each holding window directly above the window it holds, above every
//   window beside the work;
// - the windows beside the work (reception, site card, maps, panels, lists
//   that hold nothing), the last raised highest;
// - the live cameras directly above the reception's list, below the window
//   that holds it if one does; a camera the operator asked for from another
//   window directly above that one while it is higher, and once that window
//   has closed, above the window he asked it from before or else above the
//   highest window beside the work;
// - the main window, lowest, never raised over another.
// A window beside the work that came by itself with no room beside a window
// the operator opened himself and types in goes directly below that window
// and the windows it holds, while it has the focus: nothing beside the work
// hides where he types. An answer window or an event's pop-up never does: an
// alarm's window is always in sight.
// A message box (or any window shown above the window that opened it) sits
// directly above that window.
// A window modal to the whole console, with the windows above it, lies over
// every other: it keeps his clicks from all of them, an alarm's window
// included, and would otherwise lie hidden under the window it blocks.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <vector>

namespace velkor {

using IdFinestra = std::uintptr_t;

// The levels of the answer windows: a higher one stays above a lower one.
// From the login up, the window keeps the focus whatever the operator clicks.
constexpr int kLivelloValoriAnalogici = 1;
constexpr int kLivelloMsgTerminali = 2;
constexpr int kLivelloPasswordServer = 3;
constexpr int kLivelloRiconoscimento = 4;
constexpr int kLivelloLogin = 5;

enum class RuoloFinestra {
    Comune,     // any other window: beside the work
    Principale, // the console's main window
    Accanto,    // beside the work: reception, site card, maps, panels, lists
    Telecamera, // a live camera: beside the reception's list, above it
    Risposta,   // an answer window the console opens by itself, at a level
    Avviso,     // calls the operator's attention for a moment (an event's pop-up)
};

enum class CausaFinestra {
    Operatore, // the operator's click or key
    Evento,    // an event's window action
    Chiusura,  // a window closing
    Timer,     // a timer of a window or component
};

// ---- the operator's keys and the windows that come by themselves --------
// What the operator does to a window.
enum class AttoOperatore {
    Nessuno, // nothing: the window's own request (its tick, an event's show)
    Testo,   // any other key (text into a box)
    Tab,     // Tab or Backtab: moves inside the window
    Bottone, // Space or Select to a button
    Invio,   // Return or Enter to a button, or to a dialog (its default button)
    Esc,     // Escape to the window (its cancel or its named button)
    Accordo, // a button's shortcut: Alt and its underlined letter
    Clic,    // a mouse press in it, client area or title bar
};

struct DecisioneTasti {
    bool tastiera = false; // the window takes the keyboard at its request
    bool rivolta = false;  // the operator has turned to it, after this act
    bool agisce = false;   // the act reaches the window (a held key presses nothing)
};

// How the key of an act reached the window.
enum class Pressione {
    Nuova,    // pressed with the keyboard on it (a click: always)
    Ripetuta, // the key held down, repeated by the keyboard
    DaPrima,  // pressed before the window had the keyboard
};

// The keyboard rule, by the cause the window came for (Chiusura: given back,
// or continuing the operator's work), whether he gave a key or a click since
// its previous tick, whether he has turned to it, and his act: no time
// decides it. A key held down presses no button of a window that came by
// itself (a chord held for one alarm acknowledges the next that comes with
// the keyboard), and a key pressed before it had the keyboard does nothing
// in it.
DecisioneTasti DecidiTasti(CausaFinestra causa, bool inputDalTick, bool rivolta, AttoOperatore atto,
                           Pressione pressione = Pressione::Nuova);

class OrdineFinestre {
public:
    // Roles, declared where the window is created.
    void Dichiara(IdFinestra f, RuoloFinestra ruolo, int livello = 0);
    // The window that shows the reception's event list (the cameras sit
    // above it); 0 for none.
    void DichiaraZona(IdFinestra f);
    // `f` blocks every other window while shown (modal to the whole console).
    void Modale(IdFinestra f, bool modale);
    // `chi` holds `tenuta` (disabled until `chi` closes): `chi` directly above it.
    void Tiene(IdFinestra chi, IdFinestra tenuta);
    // `chi` holds nothing any more.
    void Rilascia(IdFinestra chi);
    // `tenuta` given back: no window holds it any more.
    void Restituita(IdFinestra tenuta);
    // `f` (a message box, a window opened from another) sits directly above `sotto`.
    void Sopra(IdFinestra f, IdFinestra sotto);
    // `f`, beside the work (the reception, a site card, a map), came by
    // itself while the operator types in `lavoro`, a window he opened
    // himself, and finds no room beside it: directly below `lavoro` and the
    // windows it holds while `lavoro` has the focus, in front of the rest,
    // until he turns to it or `lavoro` closes; come while a message box of
    // his window is up, or while he works in a camera he asked for from his
    // window, below that window. 0: it has room again. Never the main
    // window, never an answer window or an event's pop-up: an alarm's window
    // is always in sight.
    void SenzaPosto(IdFinestra f, IdFinestra lavoro);
    // Shown, and waiting below the window he types in.
    bool SenzaPostoAccanto(IdFinestra f) const;
    // Where the operator works with `f` in front: for a camera he asked for
    // from a window still shown, that window, which the camera shows above;
    // else `f` itself.
    IdFinestra Postazione(IdFinestra f) const;

    // What happens to the windows.
    void Mostrata(IdFinestra f, CausaFinestra causa);
    void Nascosta(IdFinestra f, CausaFinestra causa);
    // Destroyed: forgotten altogether.
    void Dimentica(IdFinestra f);
    // Activated from outside (a click on it, enabled or not, or a key).
    void Attivata(IdFinestra f, CausaFinestra causa);
    // Asked to the front with the focus.
    void Porta(IdFinestra f, CausaFinestra causa);
    // Asked to the front without taking the focus (a timer, a window that
    // shows without activating).
    void Rialza(IdFinestra f, CausaFinestra causa);
    // The operator pressed inside `f` (aimed at it, seen there): an answer
    // window below one of a higher level takes the focus over it and keeps
    // it until the focus goes elsewhere (the higher one's tick that finds him
    // idle, a click of his). Never over the login. False: nothing changed.
    bool Premuta(IdFinestra f);

    // The shown windows, the lowest first.
    std::vector<IdFinestra> Ordine() const;
    // The window with the focus, 0 for none.
    IdFinestra Fuoco() const;
    // Held by another window (disabled).
    bool Tenuta(IdFinestra f) const;
    bool Visibile(IdFinestra f) const;
    // A shown answer window of a level above `f`'s (any, when `f` is none).
    bool CopertaDaRisposta(IdFinestra f) const;
    // The window `chi` holds, 0 for none.
    IdFinestra TenutaDa(IdFinestra chi) const;
    RuoloFinestra Ruolo(IdFinestra f) const;
    // The level of an answer window; 0 for any other window.
    int Livello(IdFinestra f) const;
    // A window holds another, or an answer window is shown.
    bool LavoroInCorso() const;

private:
    struct Stato {
        RuoloFinestra ruolo = RuoloFinestra::Comune;
        int livello = 0;
        bool visibile = false;
        bool perEvento = false;
        std::uint64_t recente = 0;
        IdFinestra tiene = 0;
        IdFinestra sopra = 0;
        // A live camera the operator asked for: the window he asked from.
        IdFinestra chiesta = 0;
        // The window it was asked from before that one.
        IdFinestra chiestaPrima = 0;
        // Asked for from a window that has closed: in front of the windows
        // beside the work.
        bool davantiAlLavoro = false;
        // Opened by the operator while this window beside the work was held.
        IdFinestra davantiA = 0;
        // Asked for by the operator while an answer window was shown.
        bool chiestaSuRisposta = false;
        // Pressed inside by the operator below a higher answer window, and
        // the focus still there.
        bool premuta = false;
        // The window that held `tiene` before this one took it over: it
        // holds it again when this one lets it go.
        IdFinestra presaDa = 0;
        // Came by itself with no room beside this window he types in.
        IdFinestra sottoA = 0;
        // Blocks every other window while shown.
        bool modale = false;
    };

    Stato& Di(IdFinestra f);
    const Stato* Trova(IdFinestra f) const;
    void Alza(IdFinestra f, CausaFinestra causa);
    void Chiesta(IdFinestra f, CausaFinestra causa);
    // The shown window that holds `f` (any, shown or not, when
    // `ancheNascosta`); 0 for none.
    IdFinestra Detentore(IdFinestra f, bool ancheNascosta = false) const;
    bool InGruppo(IdFinestra f) const;
    bool CeUnDetentore() const;
    // A shown window other than the main window held by another; 0 for none.
    IdFinestra TenutaAccanto() const;
    // Among the answer windows, `a` below `b`: of a lower level, or of the
    // same level and raised before it.
    bool PiuInBasso(IdFinestra a, IdFinestra b) const;
    IdFinestra RispostaInCima() const;
    // Asked for over the answer windows and at work now: above them.
    bool SuRisposte(IdFinestra f) const;
    // The operator's own request for `f` (shown or brought to the front).
    void Richiesta(IdFinestra f, CausaFinestra causa);
    // Shown above `da` through the windows shown above others: the window
    // of the chain from `f` down that lies directly above `da`; 0 for none.
    IdFinestra DiscendeDa(IdFinestra f, IdFinestra da) const;
    // The window a close gives the focus to with none focused: the highest
    // shown that takes it (never an event's pop-up); 0 for none.
    IdFinestra FuocoInCima() const;
    // `clic`: the operator activated it (a click or a key in it).
    IdFinestra Candidato(IdFinestra f, CausaFinestra causa, bool clic) const;
    void DaiFuoco(IdFinestra f, CausaFinestra causa, bool clic);
    void Avanti(IdFinestra f, CausaFinestra causa, bool clic);
    void RitornoAlLavoro();
    // The windows that came with no room beside the window with the focus
    // moved, each with the windows above it (`metti` lists them), below it.
    void SottoAlLavoro(std::vector<IdFinestra>& ordine,
                       const std::function<void(std::vector<IdFinestra>&, IdFinestra, int)>& metti) const;
    // The windows modal to the whole console, each with the windows above
    // it, moved over the rest, in their order.
    void ModaliInCima(std::vector<IdFinestra>& ordine,
                      const std::function<void(std::vector<IdFinestra>&, IdFinestra, int)>& metti) const;
    void Verifica();

    std::map<IdFinestra, Stato> m_finestre;
    IdFinestra m_zona = 0;
    IdFinestra m_fuoco = 0;
    // The window the operator last clicked or typed in, wherever the focus
    // went then.
    IdFinestra m_toccata = 0;
    std::uint64_t m_contatore = 0;
};

} // namespace velkor
