#include "common/windows/ordine_finestre.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

namespace velkor::prova {
namespace {

// The console's windows as the cases name them.
constexpr IdFinestra P = 1;  // main window
constexpr IdFinestra R = 2;  // reception (the window of the event list)
constexpr IdFinestra S = 3;  // site card
constexpr IdFinestra M = 4;  // map
constexpr IdFinestra T = 5;  // live camera
constexpr IdFinestra I = 6;  // a set-up window of the menus (Periferiche, Stampanti)
constexpr IdFinestra E = 7;  // a window opened from the set-up window (an editor)
constexpr IdFinestra K = 8;  // command window
constexpr IdFinestra A = 9;  // acknowledgement
constexpr IdFinestra L = 10; // login
constexpr IdFinestra B = 11; // message box
constexpr IdFinestra V = 12; // analog values
constexpr IdFinestra U = 13; // a second live camera
constexpr IdFinestra N = 14; // operator message
constexpr IdFinestra O = 15; // an event's pop-up

const char* Nome(IdFinestra f)
{
    static const char* const nomi[] = {"-", "P", "R", "S", "M", "T", "I", "E", "K", "A", "L", "B", "V", "U", "N", "O"};
    return f < std::size(nomi) ? nomi[f] : "?";
}

std::string Testo(const std::vector<IdFinestra>& ordine)
{
    std::string t;
    for (IdFinestra f : ordine)
        t += Nome(f);
    return t;
}

enum class Fa {
    Mostra,
    Nascondi,
    Distruggi,
    Attiva,
    Porta,
    Rialza,
    Tiene,    // f holds `altra`
    Sopra,    // f above `altra`
    Risposta, // f declared an answer window at the operator messages' level
    SenzaPosto, // f came by itself with no room beside `altra`, where he types
    Modale,   // f declared modal to the whole console
};

constexpr CausaFinestra Op = CausaFinestra::Operatore;
constexpr CausaFinestra Ev = CausaFinestra::Evento;
constexpr CausaFinestra Ch = CausaFinestra::Chiusura;
constexpr CausaFinestra Ti = CausaFinestra::Timer;

struct Passo {
    Fa fa;
    IdFinestra f;
    CausaFinestra causa;
    IdFinestra altra;
    // The order after the step, the lowest first, and the focused window.
    const char* ordine;
    IdFinestra fuoco;
};

struct Caso {
    const char* nome;
    std::vector<Passo> passi;
};

// Drives the keeper through the case's steps: the order and the focus are
// checked after each one.
void Percorri(const Caso& caso)
{
    OrdineFinestre ordine;
    ordine.Dichiara(P, RuoloFinestra::Principale);
    for (IdFinestra f : {R, S, M})
        ordine.Dichiara(f, RuoloFinestra::Accanto);
    ordine.DichiaraZona(R);
    ordine.Dichiara(T, RuoloFinestra::Telecamera);
    ordine.Dichiara(U, RuoloFinestra::Telecamera);
    ordine.Dichiara(A, RuoloFinestra::Risposta, kLivelloRiconoscimento);
    ordine.Dichiara(L, RuoloFinestra::Risposta, kLivelloLogin);
    ordine.Dichiara(V, RuoloFinestra::Risposta, kLivelloValoriAnalogici);
    ordine.Dichiara(N, RuoloFinestra::Risposta, kLivelloMsgTerminali);
    ordine.Dichiara(O, RuoloFinestra::Avviso);
    int n = 0;
    for (const Passo& p : caso.passi) {
        ++n;
        switch (p.fa) {
        case Fa::Mostra: ordine.Mostrata(p.f, p.causa); break;
        case Fa::Nascondi: ordine.Nascosta(p.f, p.causa); break;
        case Fa::Distruggi: ordine.Dimentica(p.f); break;
        case Fa::Attiva: ordine.Attivata(p.f, p.causa); break;
        case Fa::Porta: ordine.Porta(p.f, p.causa); break;
        case Fa::Rialza: ordine.Rialza(p.f, p.causa); break;
        case Fa::Tiene: ordine.Tiene(p.f, p.altra); break;
        case Fa::Sopra: ordine.Sopra(p.f, p.altra); break;
        case Fa::Risposta: ordine.Dichiara(p.f, RuoloFinestra::Risposta, kLivelloMsgTerminali); break;
        case Fa::SenzaPosto: ordine.SenzaPosto(p.f, p.altra); break;
        case Fa::Modale: ordine.Modale(p.f, true); break;
        }
        EXPECT_EQ(Testo(ordine.Ordine()), p.ordine) << caso.nome << ", step " << n;
        EXPECT_STREQ(Nome(ordine.Fuoco()), Nome(p.fuoco)) << caso.nome << ", step " << n;
    }
}

// Each step of each case: the keeper's order and focus right after it.
TEST(OrdineFinestreTest, LOrdineELaFinestraColFuocoDopoOgniPasso)
{
    const Caso casi[] = {
        {"closing the top window focuses the one below, the main window never raised; a window gone is dropped",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Mostra, S, Op, 0, "PRS", S},
             {Fa::Mostra, K, Op, 0, "PRSK", K},
             {Fa::Tiene, K, Op, S, "PRSK", K},
             // A click on the held card gives the focus to the command window.
             {Fa::Attiva, S, Op, 0, "PRSK", K},
             // The main window clicked: it stays lowest.
             {Fa::Attiva, P, Op, 0, "PRSK", K},
             {Fa::Nascondi, K, Ch, 0, "PRS", S},
             {Fa::Nascondi, S, Ch, 0, "PR", R},
             // The reception unloaded without a close: gone from the order.
             {Fa::Distruggi, R, Ch, 0, "P", P},
         }},
        {"an alarm's windows come in front of the set-up window until the operator goes back to it",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, I, Op, 0, "PI", I},
             {Fa::Tiene, I, Op, P, "PI", I},
             {Fa::Mostra, R, Ev, 0, "PIR", R},
             {Fa::Mostra, S, Ev, 0, "PIRS", S},
             // A click on the reception: it comes up, the set-up window stays below.
             {Fa::Attiva, R, Op, 0, "PISR", R},
             // The operator goes back to the set-up window: it is in front again.
             {Fa::Attiva, I, Op, 0, "PSRI", I},
             // And now a click on the reception leaves it in front, with the focus.
             {Fa::Attiva, R, Op, 0, "PSRI", I},
             // The next alarm comes in front again.
             {Fa::Porta, S, Ev, 0, "PRIS", S},
             // A click on the greyed main window: back to the set-up window,
             // the main window not raised.
             {Fa::Attiva, P, Op, 0, "PRSI", I},
         }},
        {"Comandi closed gives the reception back in front of the set-up window left open behind it",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, I, Op, 0, "PI", I},
             {Fa::Tiene, I, Op, P, "PI", I},
             {Fa::Mostra, R, Ev, 0, "PIR", R},
             // Comandi from the reception holds it.
             {Fa::Tiene, K, Op, R, "PRI", R},
             {Fa::Mostra, K, Op, 0, "PIRK", K},
             // Closed: the reception in front, with the focus, not the set-up window.
             {Fa::Nascondi, K, Ch, 0, "PIR", R},
             {Fa::Porta, R, Ch, 0, "PIR", R},
             // The operator goes back to the set-up window: in front again.
             {Fa::Attiva, I, Op, 0, "PRI", I},
         }},
        {"after the acknowledgement the set-up window is in front, and a click or the tour on the map leaves it there",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, I, Op, 0, "PI", I},
             {Fa::Tiene, I, Op, P, "PI", I},
             {Fa::Mostra, M, Ev, 0, "PIM", M},
             {Fa::Mostra, A, Ev, 0, "PIMA", A},
             // A click on the map under the acknowledgement: the map takes the focus.
             {Fa::Attiva, M, Op, 0, "PIMA", M},
             // The acknowledgement's tick: in front with the focus.
             {Fa::Porta, A, Ti, 0, "PIMA", A},
             // Acknowledged: the keeper goes back to the set-up window.
             {Fa::Nascondi, A, Ch, 0, "PMI", I},
             {Fa::Attiva, M, Op, 0, "PMI", I},
             {Fa::Rialza, M, Ti, 0, "PMI", I},
         }},
        {"closing a set-up window buries nothing: the stack's window below takes the focus, the main window stays lowest",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Mostra, S, Op, 0, "PRS", S},
             {Fa::Rialza, T, Ti, 0, "PRTS", S},
             {Fa::Mostra, I, Op, 0, "PRTSI", I},
             {Fa::Tiene, I, Op, P, "PRTSI", I},
             // The greyed toolbar clicked.
             {Fa::Attiva, P, Op, 0, "PRTSI", I},
             // Closed: the highest window the operator works in, not the camera.
             {Fa::Nascondi, I, Ch, 0, "PRTS", S},
             // The window stack gives the focus to the reception.
             {Fa::Porta, R, Ch, 0, "PSRT", R},
             // The main window asked for the focus: focused, never raised.
             {Fa::Porta, P, Ch, 0, "PSRT", P},
         }},
        {"the cameras sit directly above the reception's list",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Rialza, T, Ti, 0, "PRT", R},
             {Fa::Mostra, M, Op, 0, "PRTM", M},
             {Fa::Attiva, R, Op, 0, "PMRT", R},
             {Fa::Attiva, T, Op, 0, "PMRT", T},
             // Without the reception they are windows beside the work like others.
             {Fa::Nascondi, R, Ch, 0, "PMT", T},
         }},
        {"a window opened by Alt keys from the reception leaves the cameras over the reception; the camera's tick takes no focus",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Rialza, T, Ti, 0, "PRT", R},
             {Fa::Mostra, I, Op, 0, "PRTI", I},
             {Fa::Tiene, I, Op, P, "PRTI", I},
             {Fa::Rialza, T, Ti, 0, "PRTI", I},
             {Fa::Attiva, R, Op, 0, "PRTI", I},
             {Fa::Nascondi, I, Ch, 0, "PRT", R},
             // An alarm's site card over the reception: the camera stays with the reception.
             {Fa::Mostra, S, Ev, 0, "PRTS", S},
             {Fa::Rialza, T, Ti, 0, "PRTS", S},
         }},
        {"without the reception a camera is never under the main window, and its tick leaves the focus where it is",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Rialza, T, Ti, 0, "PRT", R},
             // The focus to the window the operator works in, not the camera.
             {Fa::Nascondi, R, Ch, 0, "PT", P},
             // A full-screen panel opened: over the camera; the camera's tick
             // brings it back in sight (it opens off the panel's title buttons).
             {Fa::Mostra, M, Op, 0, "PTM", M},
             {Fa::Rialza, T, Ti, 0, "PMT", M},
             // The main window clicked: focused, still lowest.
             {Fa::Attiva, P, Op, 0, "PMT", P},
         }},
        {"the login stays highest and keeps the focus; the event windows never take it from an answer window",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, L, Op, 0, "PL", L},
             {Fa::Mostra, A, Ev, 0, "PAL", L},
             {Fa::Mostra, R, Ev, 0, "PRAL", L},
             {Fa::Attiva, R, Op, 0, "PRAL", L},
             {Fa::Attiva, A, Op, 0, "PRAL", L},
             {Fa::Nascondi, L, Ch, 0, "PRA", A},
             {Fa::Mostra, S, Ev, 0, "PRSA", A},
             // The operator may click under the acknowledgement...
             {Fa::Attiva, R, Op, 0, "PSRA", R},
             // ...and its tick takes the focus back.
             {Fa::Porta, A, Ti, 0, "PSRA", A},
             // An analog value report by its timer: below the acknowledgement.
             {Fa::Mostra, V, Ti, 0, "PSRVA", A},
         }},
        {"a chain of holding windows, each directly above the one it holds and over the windows beside the work",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Mostra, I, Op, 0, "PRI", I},
             {Fa::Tiene, I, Op, P, "PRI", I},
             {Fa::Mostra, E, Op, 0, "PRIE", E},
             {Fa::Tiene, E, Op, I, "PRIE", E},
             // The reception clicked: the editor keeps the front and the focus.
             {Fa::Attiva, R, Op, 0, "PRIE", E},
             {Fa::Attiva, I, Op, 0, "PRIE", E},
             {Fa::Nascondi, E, Ch, 0, "PRI", I},
         }},
        {"a command window holds the site card it was opened from: clicks on the camera and the reception leave both "
         "in front, the command window over the card",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Rialza, T, Ti, 0, "PRT", R},
             {Fa::Mostra, S, Op, 0, "PRTS", S},
             {Fa::Tiene, K, Op, S, "PRTS", S},
             {Fa::Mostra, K, Op, 0, "PRTSK", K},
             {Fa::Attiva, T, Op, 0, "PRTSK", K},
             {Fa::Attiva, R, Op, 0, "PRTSK", K},
             // Comandi pressed again: the same window in front.
             {Fa::Porta, K, Op, 0, "PRTSK", K},
             // An event's camera raised by its timer stays under them.
             {Fa::Rialza, T, Ti, 0, "PRTSK", K},
             {Fa::Nascondi, K, Ch, 0, "PRTS", S},
         }},
        {"a command window holds the map it was opened from: a click on the greyed map leaves the command window in front",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Mostra, M, Op, 0, "PRM", M},
             {Fa::Tiene, K, Op, M, "PRM", M},
             {Fa::Mostra, K, Op, 0, "PRMK", K},
             {Fa::Attiva, M, Op, 0, "PRMK", K},
             {Fa::Rialza, M, Ti, 0, "PRMK", K},
             {Fa::Attiva, P, Op, 0, "PRMK", K},
             {Fa::Nascondi, K, Ch, 0, "PRM", M},
         }},
        {"the new operator's editor opens above the operator list it holds; closing the reception leaves the main "
         "window held and lowest",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Tiene, I, Op, P, "PR", R},
             {Fa::Mostra, I, Op, 0, "PRI", I},
             // The code window, then the editor in its place (Continua).
             {Fa::Tiene, K, Op, I, "PRI", I},
             {Fa::Mostra, K, Op, 0, "PRIK", K},
             {Fa::Nascondi, K, Ch, 0, "PRI", I},
             {Fa::Tiene, E, Op, I, "PRI", I},
             {Fa::Mostra, E, Op, 0, "PRIE", E},
             {Fa::Attiva, R, Op, 0, "PRIE", E},
             {Fa::Nascondi, R, Ch, 0, "PIE", E},
             {Fa::Attiva, P, Op, 0, "PIE", E},
             {Fa::Nascondi, E, Ch, 0, "PI", I},
         }},
        {"the report list comes back over the search window when the report closes, not the search window or the camera",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Rialza, T, Ti, 0, "PRT", R},
             // The search window holds the main window; the list over it.
             {Fa::Tiene, I, Op, P, "PRT", R},
             {Fa::Mostra, I, Op, 0, "PRTI", I},
             {Fa::Sopra, E, Op, I, "PRTI", I},
             {Fa::Mostra, E, Op, 0, "PRTIE", E},
             // The report holds the list.
             {Fa::Tiene, K, Op, E, "PRTIE", E},
             {Fa::Mostra, K, Op, 0, "PRTIEK", K},
             {Fa::Rialza, T, Ti, 0, "PRTIEK", K},
             {Fa::Nascondi, K, Ch, 0, "PRTIE", E},
         }},
        {"a message box opens above the window that shows it, focused, and gives the focus back",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Mostra, S, Op, 0, "PRS", S},
             {Fa::Sopra, B, Op, R, "PRS", S},
             {Fa::Mostra, B, Op, 0, "PSRB", B},
             {Fa::Attiva, S, Op, 0, "PRBS", S},
             {Fa::Nascondi, B, Ch, 0, "PRS", S},
             {Fa::Mostra, B, Op, 0, "PSRB", B},
             {Fa::Nascondi, B, Ch, 0, "PSR", R},
         }},
        // No chain of windows closes on itself: a window that would hold, or
        // lie above, itself through others would leave the order.
        {"two windows holding each other in turn: the later hold wins",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, I, Op, 0, "PI", I},
             {Fa::Mostra, E, Op, 0, "PIE", E},
             {Fa::Tiene, E, Op, I, "PIE", E},
             {Fa::Tiene, I, Op, E, "PEI", I},
             {Fa::Nascondi, I, Ch, 0, "PE", E},
         }},
        {"a chain of three holders closed on itself: the later hold wins",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, I, Op, 0, "PI", I},
             {Fa::Mostra, E, Op, 0, "PIE", E},
             {Fa::Mostra, K, Op, 0, "PIEK", K},
             {Fa::Tiene, E, Op, I, "PKIE", K},
             {Fa::Tiene, K, Op, E, "PIEK", K},
             {Fa::Tiene, I, Op, K, "PEKI", I},
         }},
        {"two windows above each other in turn: the later wins",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Mostra, K, Op, 0, "PRK", K},
             {Fa::Sopra, K, Op, R, "PRK", K},
             {Fa::Sopra, R, Op, K, "PKR", K},
             {Fa::Sopra, B, Op, R, "PKR", K},
             {Fa::Sopra, K, Op, B, "PRK", K},
             {Fa::Mostra, B, Op, 0, "PRBK", B},
         }},
    };
    for (const Caso& caso : casi)
        Percorri(caso);
}

// An answer window of a lower level waits below one of a higher level,
// however it is shown or brought up, and never takes its focus; the window
// that answers an operator message holds it, above it with the focus.
TEST(OrdineFinestreTest, LeFinestreDiRispostaSecondoIlLivello)
{
    const Caso casi[] = {
        {"a terminal's message waits below the acknowledgement window and leaves the report its keyboard",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Mostra, A, Ev, 0, "PRA", A},
             {Fa::Mostra, N, Ti, 0, "PRNA", A},
             // The desktop activates the window it maps, or the operator
             // clicks the edge that shows.
             {Fa::Attiva, N, Op, 0, "PRNA", A},
             {Fa::Porta, N, Ti, 0, "PRNA", A},
             {Fa::Rialza, N, Op, 0, "PRNA", A},
             // Shown from the acknowledgement window (as a dialog shows over
             // the window that opens it): still below it.
             {Fa::Nascondi, N, Ch, 0, "PRA", A},
             {Fa::Sopra, N, Op, A, "PRA", A},
             {Fa::Mostra, N, Op, 0, "PRNA", A},
             {Fa::Attiva, A, Op, 0, "PRNA", A},
             {Fa::Nascondi, A, Ch, 0, "PRN", N},
         }},
        {"the writing window open from the links window answers a message: it holds the message, above it, "
         "and gives the links window back",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Mostra, I, Op, 0, "PRI", I},
             {Fa::Tiene, I, Op, P, "PRI", I},
             {Fa::Tiene, E, Op, I, "PRI", I},
             {Fa::Mostra, E, Op, 0, "PRIE", E},
             {Fa::Mostra, N, Ti, 0, "PRIEN", N},
             {Fa::Attiva, N, Op, 0, "PRIEN", N},
             // The answer button: the writing window answers at the message's
             // level, the links window still held until it is given back.
             {Fa::Risposta, E, Op, 0, "PRIEN", N},
             {Fa::Tiene, E, Op, N, "PRINE", E},
             {Fa::Porta, E, Op, 0, "PRINE", E},
             // Clicks and the timer of the greyed message window leave the
             // writing window in front with the focus.
             {Fa::Attiva, N, Op, 0, "PRINE", E},
             {Fa::Porta, N, Ti, 0, "PRINE", E},
             {Fa::Rialza, N, Op, 0, "PRINE", E},
             // The acknowledgement comes over both.
             {Fa::Mostra, A, Ev, 0, "PRINEA", A},
             {Fa::Attiva, E, Op, 0, "PRINEA", A},
             {Fa::Nascondi, A, Ch, 0, "PRINE", E},
             {Fa::Nascondi, E, Ch, 0, "PRIN", N},
         }},
        {"the writing window's own timer keeps its keyboard under a terminal's message raised over it",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Mostra, I, Op, 0, "PRI", I},
             {Fa::Tiene, I, Op, P, "PRI", I},
             {Fa::Tiene, E, Op, I, "PRI", I},
             {Fa::Mostra, E, Op, 0, "PRIE", E},
             // The message arrives while the operator types: raised, not focused.
             {Fa::Rialza, N, Ti, 0, "PRIEN", E},
             {Fa::Porta, E, Ti, 0, "PRIEN", E},
             // The message's own timer leaves it to the writing window; once
             // it had the keyboard, the writing window's timer leaves it there.
             {Fa::Attiva, N, Op, 0, "PRIEN", N},
             {Fa::Porta, E, Ti, 0, "PRIEN", N},
         }},
        {"a box modal to the whole console, shown by the console over his window while the acknowledgement is "
         "up, lies over the acknowledgement it keeps his clicks from, at its tick too, and with the box above it",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Mostra, I, Op, 0, "PRI", I},
             {Fa::Tiene, I, Op, P, "PRI", I},
             {Fa::Mostra, A, Ev, 0, "PRIA", A},
             {Fa::Modale, B, Ti, 0, "PRIA", A},
             {Fa::Sopra, B, Ti, I, "PRIA", A},
             {Fa::Mostra, B, Ti, 0, "PRIAB", A},
             {Fa::Rialza, A, Ti, 0, "PRIAB", A},
             {Fa::Porta, A, Ti, 0, "PRIAB", A},
             {Fa::Sopra, E, Op, B, "PRIAB", A},
             {Fa::Mostra, E, Op, 0, "PRIABE", E},
             {Fa::Nascondi, E, Ch, 0, "PRIAB", B},
             {Fa::Nascondi, B, Ch, 0, "PRIA", I},
         }},
        {"a camera's preset prompt raised by its timer comes over the reception clicked over it, not over the login",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Mostra, K, Op, 0, "PRK", K},
             {Fa::Mostra, L, Ti, 0, "PRKL", L},
             {Fa::Attiva, R, Op, 0, "PKRL", L},
             {Fa::Rialza, K, Ti, 0, "PRKL", L},
             {Fa::Nascondi, L, Ch, 0, "PRK", K},
         }},
    };
    for (const Caso& caso : casi)
        Percorri(caso);
}

// A window beside the work given back after the window over it closed (the
// window stack focuses the window below, Telecomandi gives back the reception
// it held) while a set-up window holds the main window: the set-up window
// stays in front, and so keeps the focus. Given to the reception under it,
// the focus is one nobody sees, and under openbox the reception comes up with
// it over the set-up window, which is then lost until a click on the greyed
// toolbar.
TEST(OrdineFinestreTest, UnaFinestraRestituitaNonPrendeIlFuocoSottoLaFinestraCheTieneLaConsole)
{
    const Caso casi[] = {
        {"a map opened from the reception while a set-up window holds the console closes under it",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Rialza, T, Ti, 0, "PRT", R},
             {Fa::Tiene, I, Op, P, "PRT", R},
             {Fa::Mostra, I, Op, 0, "PRTI", I},
             // The reception clicked, then its map button: the set-up window stays in front.
             {Fa::Attiva, R, Op, 0, "PRTI", I},
             {Fa::Mostra, M, Op, 0, "PRTMI", M},
             // The map closed (Escape or its close box): nothing comes over the set-up window.
             {Fa::Nascondi, M, Ch, 0, "PRTI", I},
             // The window stack gives the reception, below the map, back.
             {Fa::Porta, R, Ch, 0, "PRTI", I},
             {Fa::Mostra, M, Op, 0, "PRTMI", M},
             {Fa::Distruggi, M, Ch, 0, "PRTI", I},
         }},
        {"Telecomandi closed while the operator list opened from the toolbar holds the console",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Rialza, T, Ti, 0, "PRT", R},
             // Telecomandi holds the reception: directly above it, the camera
             // between the two.
             {Fa::Tiene, K, Op, R, "PRT", R},
             {Fa::Mostra, K, Op, 0, "PRTK", K},
             {Fa::Tiene, I, Op, P, "PRTK", K},
             {Fa::Mostra, I, Op, 0, "PRTKI", I},
             {Fa::Nascondi, K, Ch, 0, "PRTI", I},
             {Fa::Porta, R, Ch, 0, "PRTI", I},
         }},
        {"a set-up window closed while an event's pop-up is up: the focus to the reception, never to the pop-up",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Rialza, T, Ti, 0, "PRT", R},
             {Fa::Tiene, I, Op, P, "PRT", R},
             {Fa::Mostra, I, Op, 0, "PRTI", I},
             {Fa::Rialza, O, Ev, 0, "PRTIO", I},
             {Fa::Nascondi, I, Ch, 0, "PRTO", R},
         }},
    };
    for (const Caso& caso : casi)
        Percorri(caso);
}

// A window the operator opens or asks for (from the toolbar, a menu) while a
// window beside the work is held (the reception by its Comandi) comes in
// front of the holding window's group with the focus; back in the holding
// window, he finds it below that window and above the window held, and in
// front of that window when it is given back: opened under the full-screen
// reception, it would be lost there, the focus with it.
TEST(OrdineFinestreTest, UnaFinestraApertaDallOperatoreVieneDavantiAlLavoroInCorso)
{
    // Comandi holding the reception, the camera over it; then a set-up
    // window (Periferiche) holding the main window opened from its menu;
    // then `seguito`.
    const auto ConPeriferiche = [](std::vector<Passo> seguito) {
        std::vector<Passo> passi = {
            {Fa::Mostra, P, Op, 0, "P", P},
            {Fa::Mostra, R, Op, 0, "PR", R},
            {Fa::Rialza, T, Ti, 0, "PRT", R},
            {Fa::Tiene, K, Op, R, "PRT", R},
            {Fa::Mostra, K, Op, 0, "PRTK", K},
            {Fa::Attiva, P, Op, 0, "PRTK", K},
            {Fa::Tiene, I, Op, P, "PRTK", K},
            {Fa::Mostra, I, Op, 0, "PRTKI", I},
        };
        passi.insert(passi.end(), seguito.begin(), seguito.end());
        return passi;
    };
    const Caso casi[] = {
        {"the camera panel or a map from the toolbar while Comandi holds the reception",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Rialza, T, Ti, 0, "PRT", R},
             {Fa::Tiene, K, Op, R, "PRT", R},
             {Fa::Mostra, K, Op, 0, "PRTK", K},
             // The toolbar clicked: Comandi keeps the focus.
             {Fa::Attiva, P, Op, 0, "PRTK", K},
             {Fa::Mostra, M, Op, 0, "PRTKM", M},
             {Fa::Rialza, T, Ti, 0, "PRTKM", M},
             // Comandi closed: the panel still in front, with the focus.
             {Fa::Nascondi, K, Ch, 0, "PRTM", M},
             {Fa::Porta, R, Ch, 0, "PRTM", M},
             // A camera asked for from the panel (the double click on its
             // icon): over the panel, which stays in front of the reception.
             {Fa::Porta, T, Op, 0, "PRMT", T},
             {Fa::Attiva, M, Op, 0, "PRMT", M},
         }},
        {"a set-up window from the toolbar while Comandi holds the reception",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Rialza, T, Ti, 0, "PRT", R},
             {Fa::Tiene, K, Op, R, "PRT", R},
             {Fa::Mostra, K, Op, 0, "PRTK", K},
             {Fa::Attiva, P, Op, 0, "PRTK", K},
             {Fa::Mostra, I, Op, 0, "PRTKI", I},
             {Fa::Nascondi, K, Ch, 0, "PRTI", I},
             {Fa::Porta, R, Ch, 0, "PRTI", I},
         }},
        {"the panel already open, asked for again from the toolbar, until the operator goes back to Comandi",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Rialza, T, Ti, 0, "PRT", R},
             {Fa::Mostra, M, Op, 0, "PRTM", M},
             {Fa::Attiva, R, Op, 0, "PMRT", R},
             {Fa::Tiene, K, Op, R, "PMRT", R},
             {Fa::Mostra, K, Op, 0, "PMRTK", K},
             {Fa::Attiva, P, Op, 0, "PMRTK", K},
             {Fa::Porta, M, Op, 0, "PRTKM", M},
             // A click in the panel keeps it in front with the focus.
             {Fa::Attiva, M, Op, 0, "PRTKM", M},
             // Back in Comandi: the panel goes below it, still above the reception.
             {Fa::Attiva, K, Op, 0, "PRMTK", K},
             // Comandi closed: the panel in front of the reception given back.
             {Fa::Nascondi, K, Ch, 0, "PRTM", M},
             {Fa::Porta, R, Ch, 0, "PRTM", M},
             // The reception clicked: over the panel, as any window beside the work.
             {Fa::Attiva, R, Op, 0, "PMRT", R},
         }},
        // Periferiche holds the main window: back in Comandi, the operator
        // finds it and its editor above the reception, not under it with
        // the main window disabled.
        {"a set-up window holding the main window, and its editor, while Comandi holds the reception",
         ConPeriferiche({
             {Fa::Mostra, E, Op, 0, "PRTKIE", E},
             // A click in the set-up window keeps it in front.
             {Fa::Attiva, I, Op, 0, "PRTKIE", I},
             // Back in Comandi: both below it, still above the reception.
             {Fa::Attiva, K, Op, 0, "PRIETK", K},
             // Clicked again: in front again.
             {Fa::Attiva, I, Op, 0, "PRTKIE", I},
             {Fa::Attiva, K, Op, 0, "PRIETK", K},
             // Comandi closed: the set-up window in front of the reception given back.
             {Fa::Nascondi, K, Ch, 0, "PRTIE", I},
             {Fa::Porta, R, Ch, 0, "PRTIE", I},
         })},
        // Its editor holding it in turn: each window once in the order, the
        // set-up window in front again when the editor closes.
        {"an editor holding the set-up window that holds the main window, while Comandi holds the reception",
         ConPeriferiche({
             {Fa::Tiene, E, Op, I, "PRTKI", I},
             {Fa::Mostra, E, Op, 0, "PRTKIE", E},
             {Fa::Nascondi, E, Ch, 0, "PRTKI", I},
         })},
    };
    for (const Caso& caso : casi)
        Percorri(caso);
}

// The live cameras stay in sight. One the operator asks for (the camera
// panel, a map's camera, the reception's camera list) comes in front of the
// window he asked it from, with the focus, and stays above it and above the
// reception's list while both are shown; one the console opens by itself
// stays directly above the reception's list. Whatever holds the reception
// (its Comandi, Telecomandi, Comandi multipli), the cameras stay directly
// above it, below the window that holds it.
TEST(OrdineFinestreTest, LeTelecamereRestanoInVista)
{
    const Caso casi[] = {
        {"a camera already shown, asked for from the full-screen camera panel",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Rialza, T, Ti, 0, "PRT", R},
             {Fa::Mostra, M, Op, 0, "PRTM", M},
             // The double click on its icon.
             {Fa::Porta, T, Op, 0, "PRMT", T},
             // A click on the panel, the focus timer: the camera stays over it.
             {Fa::Attiva, M, Op, 0, "PRMT", M},
             {Fa::Rialza, T, Ti, 0, "PRMT", M},
             // The reception clicked: over the panel, the camera over it.
             {Fa::Attiva, R, Op, 0, "PMRT", R},
             {Fa::Attiva, M, Op, 0, "PRMT", M},
             // The panel closed: the camera back beside the reception's list.
             {Fa::Nascondi, M, Ch, 0, "PRT", R},
             {Fa::Mostra, M, Op, 0, "PRTM", M},
         }},
        {"a camera opened fresh from a map, the console's own camera beside the reception's list",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Rialza, T, Ti, 0, "PRT", R},
             {Fa::Mostra, M, Op, 0, "PRTM", M},
             {Fa::Mostra, U, Op, 0, "PRTMU", U},
             {Fa::Rialza, T, Ti, 0, "PRTMU", U},
             {Fa::Rialza, U, Ti, 0, "PRTMU", U},
             {Fa::Nascondi, U, Ch, 0, "PRTM", M},
             // Opened again by the console itself: beside the reception's list.
             {Fa::Rialza, U, Ti, 0, "PRTUM", M},
         }},
        {"a camera asked for from a map while a set-up window holds the console: over the map, below the set-up window",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Rialza, T, Ti, 0, "PRT", R},
             {Fa::Tiene, I, Op, P, "PRT", R},
             {Fa::Mostra, I, Op, 0, "PRTI", I},
             {Fa::Mostra, M, Op, 0, "PRTMI", M},
             // The camera's icon clicked: the set-up window takes the focus
             // back; the camera comes without it.
             {Fa::Attiva, M, Op, 0, "PRTMI", I},
             {Fa::Rialza, T, Op, 0, "PRMTI", I},
             {Fa::Nascondi, I, Ch, 0, "PRMT", M},
         }},
        {"the reception's command window holds it: the camera directly above it, below the command window",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Rialza, T, Ti, 0, "PRT", R},
             {Fa::Mostra, S, Op, 0, "PRTS", S},
             {Fa::Attiva, R, Op, 0, "PSRT", R},
             {Fa::Tiene, K, Op, R, "PSRT", R},
             {Fa::Mostra, K, Op, 0, "PSRTK", K},
             // A click on the camera or on the card leaves the command window in front.
             {Fa::Attiva, T, Op, 0, "PSRTK", K},
             {Fa::Attiva, S, Op, 0, "PSRTK", K},
             {Fa::Rialza, T, Ti, 0, "PSRTK", K},
             // An alarm's card over them, until the operator goes back.
             {Fa::Porta, S, Ev, 0, "PRTKS", S},
             {Fa::Attiva, K, Op, 0, "PSRTK", K},
             {Fa::Nascondi, K, Ch, 0, "PSRT", R},
         }},
    };
    for (const Caso& caso : casi)
        Percorri(caso);
}

// A window the operator asks for while windows that came by themselves are
// shown comes in front of them with the keyboard and stays in sight while he
// works in it; a camera he asked for stays in sight when the window he asked
// it from closes; a window whose hold another took over holds again when
// that one closes. (I: the links window or the main window's menus; E: the
// writing window opened from it.)
TEST(OrdineFinestreTest, UnaFinestraChiestaDallOperatoreRestaInVista)
{
    const Caso casi[] = {
        {"the writing window asked from the links window comes over the message shown",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Tiene, I, Op, P, "PR", R},
             {Fa::Mostra, I, Op, 0, "PRI", I},
             {Fa::Mostra, N, Ti, 0, "PRIN", N},
             {Fa::Attiva, I, Op, 0, "PRIN", I},
             // Its message button.
             {Fa::Tiene, E, Op, I, "PRIN", I},
             {Fa::Mostra, E, Op, 0, "PRINE", E},
             {Fa::Porta, E, Op, 0, "PRINE", E},
             // Its own timer, and the message raised without the keyboard: it stays in sight.
             {Fa::Porta, E, Ti, 0, "PRINE", E},
             {Fa::Rialza, N, Ti, 0, "PRINE", E},
             // The message taking the keyboard comes over it; a click on it brings it back.
             {Fa::Porta, N, Ti, 0, "PRIEN", N},
             {Fa::Attiva, E, Op, 0, "PRINE", E},
             // An acknowledgement that takes the keyboard comes over it; raised
             // while he types in it, it stays below it.
             {Fa::Mostra, A, Ev, 0, "PRIENA", A},
             {Fa::Attiva, E, Op, 0, "PRINAE", E},
             {Fa::Rialza, A, Ev, 0, "PRINAE", E},
             // The login above all.
             {Fa::Mostra, L, Ti, 0, "PRIENAL", L},
             {Fa::Nascondi, L, Ch, 0, "PRIENA", A},
             {Fa::Attiva, E, Op, 0, "PRINAE", E},
             {Fa::Nascondi, E, Ch, 0, "PRINA", I},
         }},
        {"the exit confirmation comes over the message shown, and the message comes back after it",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, N, Ti, 0, "PN", N},
             {Fa::Attiva, P, Op, 0, "PN", P},
             {Fa::Tiene, I, Op, P, "PN", P},
             {Fa::Mostra, I, Op, 0, "PNI", I},
             {Fa::Nascondi, I, Ch, 0, "PN", N},
         }},
        {"a window opened while no answer window is shown goes below one that comes later",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Tiene, I, Op, P, "P", P},
             {Fa::Mostra, I, Op, 0, "PI", I},
             {Fa::Rialza, N, Ti, 0, "PIN", I},
         }},
        {"a camera asked for from the alarm's map over the camera panel stays over the panel when the map closes",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Rialza, T, Ti, 0, "PRT", R},
             // The full-screen camera panel, the camera asked from it.
             {Fa::Mostra, S, Op, 0, "PRTS", S},
             {Fa::Porta, T, Op, 0, "PRST", T},
             // The alarm's map; the camera asked from the map.
             {Fa::Mostra, M, Ev, 0, "PRSTM", M},
             {Fa::Porta, T, Op, 0, "PRSMT", T},
             {Fa::Attiva, M, Op, 0, "PRSMT", M},
             {Fa::Nascondi, M, Ch, 0, "PRST", S},
             {Fa::Attiva, S, Op, 0, "PRST", S},
         }},
        {"a camera asked for only from the map stays over the panel under the map when the map closes",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Rialza, T, Ti, 0, "PRT", R},
             {Fa::Mostra, S, Op, 0, "PRTS", S},
             {Fa::Mostra, M, Ev, 0, "PRTSM", M},
             {Fa::Porta, T, Op, 0, "PRSMT", T},
             {Fa::Distruggi, M, Ch, 0, "PRST", T},
             // In front of whichever of them comes up.
             {Fa::Attiva, R, Op, 0, "PSRT", R},
             {Fa::Attiva, S, Op, 0, "PRST", S},
             // The panel closed too: beside the reception's list.
             {Fa::Nascondi, S, Ch, 0, "PRT", R},
         }},
        {"the alarm's full-screen reception, with no room beside the editor he types in, comes below it",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Mostra, M, Op, 0, "PRM", M},
             {Fa::Tiene, I, Op, P, "PRM", M},
             {Fa::Mostra, I, Op, 0, "PRMI", I},
             {Fa::Tiene, E, Op, I, "PRMI", I},
             {Fa::Mostra, E, Op, 0, "PRMIE", E},
             // The alarm: the reception over the map, under his editor and the list it holds.
             {Fa::Rialza, R, Ev, 0, "PMIER", E},
             {Fa::SenzaPosto, R, Ev, E, "PMRIE", E},
             // The site card, with room beside the editor, in front; a message
             // box of his editor above it, the reception still below them.
             {Fa::Rialza, S, Ev, 0, "PMRIES", E},
             {Fa::Mostra, B, Op, 0, "PMRIEBS", B},
             // Back in his editor: what the alarm raised goes back below his work.
             {Fa::Nascondi, B, Ch, 0, "PMRSIE", E},
             {Fa::Nascondi, E, Ch, 0, "PMRSI", I},
         }},
        {"the camera he asks for from the full-screen panel he works in comes above it; the alarm's windows stay below",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Rialza, T, Ti, 0, "PT", P},
             {Fa::Mostra, M, Op, 0, "PTM", M},
             // The alarm's reception and site card, no room beside the panel.
             {Fa::Rialza, R, Ev, 0, "PMRT", M},
             {Fa::SenzaPosto, R, Ev, M, "PRTM", M},
             {Fa::Rialza, S, Ev, 0, "PRTMS", M},
             {Fa::SenzaPosto, S, Ev, M, "PRTSM", M},
             // The camera asked from the panel: above it, the panel in sight.
             {Fa::Porta, T, Op, 0, "PRSMT", T},
             // He works in the camera: a tick that finds it covers the
             // camera leaves the reception below the panel it is asked from.
             {Fa::Rialza, R, Ti, 0, "PSRMT", T},
             {Fa::SenzaPosto, R, Ti, T, "PSRMT", T},
         }},
        {"the reception and then the site card, neither with room beside the editor, keep their order below it",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Mostra, M, Op, 0, "PRM", M},
             {Fa::Tiene, I, Op, P, "PRM", M},
             {Fa::Mostra, I, Op, 0, "PRMI", I},
             {Fa::Tiene, E, Op, I, "PRMI", I},
             {Fa::Mostra, E, Op, 0, "PRMIE", E},
             {Fa::Rialza, R, Ev, 0, "PMIER", E},
             {Fa::SenzaPosto, R, Ev, E, "PMRIE", E},
             // The site card over the reception, both below his work.
             {Fa::Rialza, S, Ev, 0, "PMRIES", E},
             {Fa::SenzaPosto, S, Ev, E, "PMRSIE", E},
             // A message box of his editor: still below it all.
             {Fa::Mostra, B, Op, 0, "PMRSIEB", B},
             {Fa::Nascondi, B, Ch, 0, "PMRSIE", E},
         }},
        {"the full-screen reception, come while a message box of his window was up, stays below that window after it",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Mostra, K, Op, 0, "PRK", K},
             {Fa::Sopra, B, Op, K, "PRK", K},
             {Fa::Mostra, B, Op, 0, "PRKB", B},
             {Fa::Rialza, R, Ev, 0, "PKBR", B},
             {Fa::SenzaPosto, R, Ev, B, "PRKB", B},
             // He answers the message box and types on in his window.
             {Fa::Nascondi, B, Ch, 0, "PRK", K},
         }},
        {"an alarm's windows never go below the window he types in; one he asks for after them comes in front of them",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, K, Op, 0, "PK", K},
             // The acknowledgement and the event's pop-up while he types in
             // Comandi, with no room beside it: in front of it all the same.
             {Fa::Rialza, A, Ti, 0, "PKA", K},
             {Fa::SenzaPosto, A, Ti, K, "PKA", K},
             {Fa::Rialza, O, Ev, 0, "PKAO", K},
             {Fa::SenzaPosto, O, Ev, K, "PKAO", K},
             {Fa::Nascondi, O, Ev, 0, "PKA", K},
             // A window he opens after it: in front of it, also at its ticks.
             {Fa::Mostra, I, Op, 0, "PKAI", I},
             {Fa::Rialza, A, Ti, 0, "PKAI", I},
             {Fa::SenzaPosto, A, Ti, I, "PKAI", I},
             // The login above all; logged in, the topmost takes the keyboard.
             {Fa::Mostra, L, Ti, 0, "PKIAL", L},
             {Fa::Nascondi, L, Ch, 0, "PKIA", A},
             {Fa::Attiva, I, Op, 0, "PKAI", I},
             {Fa::Nascondi, I, Ch, 0, "PKA", A},
         }},
        {"the server's login takes the main window over from the links window, which holds it again after",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Tiene, I, Op, P, "P", P},
             {Fa::Mostra, I, Op, 0, "PI", I},
             {Fa::Tiene, N, Op, P, "PI", I},
             {Fa::Mostra, N, Ti, 0, "PIN", N},
             // The reception shown once logged in.
             {Fa::Mostra, R, Ev, 0, "PIRN", N},
             {Fa::Nascondi, N, Ch, 0, "PRI", I},
         }},
    };
    for (const Caso& caso : casi)
        Percorri(caso);
    // Held again, the main window comes back only when the links window closes.
    OrdineFinestre ordine;
    ordine.Dichiara(P, RuoloFinestra::Principale);
    ordine.Dichiara(N, RuoloFinestra::Risposta, kLivelloPasswordServer);
    ordine.Mostrata(P, Op);
    ordine.Tiene(I, P);
    ordine.Mostrata(I, Op);
    ordine.Tiene(N, P);
    ordine.Mostrata(N, Ti);
    ordine.Nascosta(N, Ch);
    EXPECT_TRUE(ordine.Tenuta(P));
    EXPECT_EQ(ordine.TenutaDa(I), P);
    ordine.Nascosta(I, Ch);
    EXPECT_FALSE(ordine.Tenuta(P));
    // Closed first, the links window takes nothing back.
    ordine.Mostrata(I, Op);
    ordine.Tiene(I, P);
    ordine.Tiene(N, P);
    ordine.Mostrata(N, Ti);
    ordine.Nascosta(I, Ch);
    ordine.Nascosta(N, Ch);
    EXPECT_FALSE(ordine.Tenuta(P));
    ordine.Mostrata(I, Op);
    EXPECT_FALSE(ordine.Tenuta(P));
}

// What the windows ask of the keeper: held, covered by an answer window,
// work in progress.
TEST(OrdineFinestreTest, TenutaCopertaELavoroInCorso)
{
    OrdineFinestre ordine;
    ordine.Dichiara(P, RuoloFinestra::Principale);
    ordine.Dichiara(A, RuoloFinestra::Risposta, kLivelloRiconoscimento);
    ordine.Dichiara(L, RuoloFinestra::Risposta, kLivelloLogin);
    ordine.Mostrata(P, Op);
    EXPECT_FALSE(ordine.LavoroInCorso());
    ordine.Mostrata(I, Op);
    ordine.Tiene(I, P);
    EXPECT_TRUE(ordine.Tenuta(P));
    EXPECT_EQ(ordine.TenutaDa(I), P);
    EXPECT_TRUE(ordine.LavoroInCorso());
    ordine.Mostrata(A, Ev);
    ordine.Mostrata(L, Op);
    EXPECT_TRUE(ordine.CopertaDaRisposta(A));
    EXPECT_FALSE(ordine.CopertaDaRisposta(L));
    EXPECT_TRUE(ordine.CopertaDaRisposta(0));
    ordine.Nascosta(L, Ch);
    EXPECT_FALSE(ordine.CopertaDaRisposta(A));
    // Closed, it holds nothing any more.
    ordine.Nascosta(I, Ch);
    EXPECT_FALSE(ordine.Tenuta(P));
    ordine.Nascosta(A, Ch);
    EXPECT_FALSE(ordine.LavoroInCorso());
    EXPECT_EQ(ordine.Fuoco(), P);
}

// The keyboard rule of the windows that come by themselves, as a table: no
// clock, only the window's cause, whether the operator gave a key or a click
// since the window's previous tick, whether he has turned to it, and his act.
TEST(OrdineFinestreTest, LaRegolaDeiTastiDelleFinestreCheVengonoDaSe)
{
    using At = AttoOperatore;
    struct Riga {
        const char* caso;
        CausaFinestra causa;
        bool inputDalTick;
        bool rivolta;
        At atto;
        bool tastiera; // it takes the keyboard at its request
        bool giratoPoi; // turned to after the act
        bool agisce;   // the act reaches the window
        Pressione pressione = Pressione::Nuova;
    };
    const Riga righe[] = {
        // Where the keys go: the tick that finds him idle since the one before.
        {"its tick, the operator typing since the last one", Ti, true, false, At::Nessuno, false, false, true},
        {"its tick, the operator idle since the last one", Ti, false, false, At::Nessuno, true, false, true},
        {"an event's window while he types", Ev, true, false, At::Nessuno, false, false, true},
        {"an event's window, the operator idle", Ev, false, false, At::Nessuno, true, false, true},
        {"a window he opens", Op, true, false, At::Nessuno, true, true, true},
        {"a window that continues his work (the next record)", Ch, true, false, At::Nessuno, true, false, true},
        // Whether a key acts: only once he has turned to it, at any pace.
        {"space on a button, not turned to", Ti, false, false, At::Bottone, true, false, false},
        {"Return on a button or the dialog, not turned to", Ti, false, false, At::Invio, true, false, false},
        {"Escape on the window, not turned to", Ti, false, false, At::Esc, true, false, false},
        {"Return on the next record, which came with the keyboard", Ch, false, false, At::Invio, true, false, false},
        {"Tab moves inside, not turned to", Ti, false, false, At::Tab, true, false, true},
        {"text into its own box, not turned to", Ev, true, false, At::Testo, false, false, true},
        {"a click turns him to it and acts", Ti, true, false, At::Clic, false, true, true},
        {"a button's chord turns him to it and acts", Ti, false, false, At::Accordo, true, true, true},
        {"space once turned to", Ti, true, true, At::Bottone, false, true, true},
        {"Return once turned to", Ev, false, true, At::Invio, true, true, true},
        {"Escape once turned to", Ti, false, true, At::Esc, true, true, true},
        {"space in a window he opened", Op, true, false, At::Bottone, true, true, true},
        // A key held down, or pressed before the window had the keyboard.
        {"a chord held down, on the next record come with the keyboard", Ch, false, false, At::Accordo, true, false,
         false, Pressione::Ripetuta},
        {"a chord held down, turned to", Ti, false, true, At::Accordo, true, true, false, Pressione::Ripetuta},
        {"Return held down, turned to", Ti, false, true, At::Invio, true, true, false, Pressione::Ripetuta},
        {"Escape held down, turned to", Ev, false, true, At::Esc, true, true, false, Pressione::Ripetuta},
        {"a letter held down into its own box", Ti, false, true, At::Testo, true, true, true, Pressione::Ripetuta},
        {"Tab held down moves inside", Ti, false, false, At::Tab, true, false, true, Pressione::Ripetuta},
        {"a letter pressed before it had the keyboard", Ch, false, false, At::Testo, true, false, false,
         Pressione::DaPrima},
        {"a chord pressed before it had the keyboard", Ti, false, true, At::Accordo, true, true, false,
         Pressione::DaPrima},
        {"space held down in a window he opened", Op, true, false, At::Bottone, true, true, true,
         Pressione::Ripetuta},
    };
    for (const Riga& r : righe) {
        SCOPED_TRACE(r.caso);
        const DecisioneTasti d = DecidiTasti(r.causa, r.inputDalTick, r.rivolta, r.atto, r.pressione);
        EXPECT_EQ(d.tastiera, r.tastiera);
        EXPECT_EQ(d.rivolta, r.giratoPoi);
        EXPECT_EQ(d.agisce, r.agisce);
    }
}

// An event's pop-up only calls the operator: whatever asks for it (shown,
// brought to the front, activated, for an event, a timer or a close), the
// focus stays where he works, and with none there it goes to the highest
// window that takes the keyboard, or to none.
TEST(OrdineFinestreTest, UnAvvisoNonPrendeMaiIlFuoco)
{
    const Caso casi[] = {
        {"the pop-up asked for in every way while the set-up window holds the console",
         {
             {Fa::Mostra, P, Op, 0, "P", P},
             {Fa::Mostra, R, Op, 0, "PR", R},
             {Fa::Tiene, I, Op, P, "PR", R},
             {Fa::Mostra, I, Op, 0, "PRI", I},
             {Fa::Mostra, O, Ev, 0, "PRIO", I},
             {Fa::Porta, O, Ev, 0, "PRIO", I},
             {Fa::Porta, O, Ti, 0, "PRIO", I},
             {Fa::Attiva, O, Ti, 0, "PRIO", I},
             {Fa::Attiva, O, Ch, 0, "PRIO", I},
             {Fa::Nascondi, I, Ch, 0, "PRO", R},
             {Fa::Porta, O, Ch, 0, "PRO", R},
         }},
        {"the pop-up the only window shown: no focus, then the main window's",
         {
             {Fa::Mostra, O, Ev, 0, "O", 0},
             {Fa::Attiva, O, Ch, 0, "O", 0},
             {Fa::Mostra, P, Op, 0, "PO", P},
             {Fa::Attiva, O, Ev, 0, "PO", P},
         }},
    };
    for (const Caso& caso : casi)
        Percorri(caso);
}

} // namespace
} // namespace velkor::prova
