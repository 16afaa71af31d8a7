// The connected-links window's logic: what FrmConnessi shows of one link of
// the link table (its caption, picture, action buttons and the rows of its
// slots or devices) and the actions it offers on the live link table
// (enable, disable, reset a TCP panel connection). Nothing is saved to a
// database; the outcome of an action on a network connection arrives later
// as service messages, which refresh the link's icon and so reload the
// window.
//
// Link fields as this console names them (common/record_collegamenti.h): a
// link's Aperto is the "MON" link's wanted session or a driver link's open
// port, LoginAccettato the "MON" session being up; a slot's Connesso is its
// session (or connection) being up, Guasto its connection lost,
// OperatoreLoggato the terminal's login complete with its lists sent.
#pragma once

#include <QString>
#include <QVector>

namespace velkor {

// The link the window shows (the icon that was clicked), and -1 while the
// window is open.
extern qint16 gIdxCollegamentoSel;
extern qint16 gConnessiAperto;

// Reloads the window when it is open and shows link `link`.
void RicaricaFinestraConnessi(qint16 link);

// One row of a grid: column 0 the slot's (or device's) number, then identity,
// address, description and state; `griglia` 0 the upper grid, 1 the lower.
struct RigaConnessi {
    qint16 Numero = 0;
    QString Identita;
    QString Indirizzo;
    QString Descrizione;
    int Griglia = 0;
};
QVector<RigaConnessi> RigheConnessi(qint16 link);

// The window's caption for the link (empty for the types that have none).
QString DidascaliaConnessi(qint16 link);
// The number of the link type's picture in the main window's image list, 0
// for the base picture.
int ImmagineConnessi(const QString& tipo);
// Column widths 1..3 in twips for the link type; 0: not set.
struct LarghezzeConnessi {
    int Colonna1 = 500;
    int Colonna2 = 0;
    int Colonna3 = 0;
};
LarghezzeConnessi LarghezzeColonneConnessi(const QString& tipo);

// The action buttons: shown or not, and the text of Abilita.
struct BottoniConnessi {
    bool Abilita = false;
    bool Disabilita = false;
    bool Reset = false;
    bool Msg = false;
    qint16 TestoAbilita = 383;
};
// The buttons of the link as a whole, before a row is chosen.
BottoniConnessi BottoniLinkConnessi(qint16 link);
// The buttons once a row of grid `griglia` with slot `slot` is chosen, from
// the state `b` they had.
void BottoniRigaConnessi(qint16 link, int griglia, qint16 slot, BottoniConnessi& b);
// True for the link types whose rows may be chosen ("TER" and the TCP panel links).
bool RigheSceglibiliConnessi(qint16 link);
bool TipoPannelliTCPConnessi(const QString& tipo);

// What the window does after an action.
enum class DopoAzioneConnessi { Niente, Ricarica, Chiudi };
// Enables slot `slot` of the link (for the links without chosen rows, the
// link itself): a terminal slot is offered a new session (106, event 49), a
// TCP panel slot its connection back, a "MON" link asks its server for a
// session (104), a driver link opens its component.
DopoAzioneConnessi AbilitaConnessi(qint16 link, qint16 slot);
// Disables it: a served terminal gets empty lists and 105 (event 48), an idle
// one is closed at once; a TCP panel slot stops its connection and its panel
// is reported lost; a "MON" link logs out (113) or closes; a driver link
// closes its component and its panels are reported lost.
DopoAzioneConnessi DisabilitaConnessi(qint16 link, qint16 slot);
// Sends the plain text "9;" on the connection of a TCP panel slot.
void ResetPannelloConnessi(qint16 link, qint16 slot);

// The globals back to their start (tests).
void ResetConnessi();

} // namespace velkor
