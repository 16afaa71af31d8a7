// The site card: one supervised unit (a key: a peripheral and one sector)
// with its name, its notes, the category icons of its active events and the
// reception entries that concern it, and the ways to its map, its commands
// and its remote controls. It opens from the reception window, the maps and
// the panels when an operator asks for it, and by itself when an event's
// filter asks for it. One card at a time.
//
// This is what the card shows, worked out from the key table, the event
// codes and the reception lists; the window frmScheda (windows/frmscheda.h)
// displays it and is reached through MostraSchedaSito and ChiudiSchedaAttiva.
#pragma once

#include <QList>
#include <array>

namespace velkor {

// The key shown, -1 for none.
extern qint16 gKeyScheda;
// The level of the sensor whose event opened the card; 0 when an operator did.
extern qint16 gLivelloScheda;
// -1 while the card is loaded.
extern qint16 gSchedaAperta;

// The category icons of the card: reception categories 0..11.
constexpr int kNumIconeScheda = 12;

// Whether an event of code `codice` on key a concerns key b: false when
// either is -1 or names no key; true for the same key, or for two keys of
// one peripheral when the code concerns every sector of the panel.
bool IsStessaPeriferica(qint16 a, qint16 b, qint16 codice);

// The indexes in the reception lists of the entries that belong to the key,
// newest first.
QList<int> EventiScheda(qint16 key);

// Which category icons the card shows for the key: the categories of the
// codes active on the key that the reception list does not show, and those
// of the entries the card lists.
std::array<bool, kNumIconeScheda> IconeScheda(qint16 key);

// ---- provided by the window layer (windows/frmscheda.cpp) ----

// Opens the card of the key for an operator (level 0); an open card is
// closed first. True when the card is open; a key that names no unit (or a
// removed one) opens nothing and leaves an open card as it is.
bool MostraSchedaSito(qint16 key);
// Opens the card of the key for an event whose sensor has level `livello`.
void MostraSchedaLivello(qint16 key, qint16 livello);
// Closes the open card (nothing when none is open).
void ChiudiSchedaAttiva();
// Refills the open card's list, selects its last line and refreshes its icons
// (after a record of its peripheral).
void AggiornaSchedaAperta();

// Closes the card and clears the globals (tests).
void ResetScheda();

} // namespace velkor
