// The pop-up message that follows an event whose filter asks for it: a small
// window with the site, the event line and the event's icon, which closes by
// itself 1.5 to 3 seconds after its site text last changed (a new event of
// another site keeps it open with the new text). Other modules show it with a
// single text (a map that cannot be loaded, a sector that stopped answering).
// The window itself is windows/frmmsg.h; these functions are its doors for
// the logic.
#pragma once

#include <QPixmap>
#include <QString>

namespace velkor {

// Interval of the window's countdown timer, and its start value.
constexpr int kIntervalloMessaggio = 1500;
constexpr int kConteggioMessaggio = 2;

// The general-state icon that the message shows for a code: the code's
// IconaEvento or, when it has none, the one of its group code; -1 (the
// picture stays as it was) for a code outside the table or without either.
qint16 IconaMessaggio(qint16 codice);
// The picture of that icon; a null picture when the code has no icon or the
// icon set has no picture for it (the window then keeps the one it shows).
QPixmap ImmagineIconaMessaggio(qint16 codice);

// Shows the message without waiting: `sito` in the first label, `testo` in the
// second, the icon of `codice`.
void MostraMessaggioEvento(const QString& sito, const QString& testo, qint16 codice);
// Shows the message with `testo` in the first label.
void MostraMessaggio(const QString& testo);

} // namespace velkor
