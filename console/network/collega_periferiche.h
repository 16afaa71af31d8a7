// Which of this server's panels each slot of a field link carries, as the
// link-slot dialog frmcollega edits it. The dialog works on the working copy
// gCollegamentiTmp (made with CopiaLinks when it opens) and changes nothing
// in it but the slots' CodPeriferica; RegistraCollegamenti then applies the
// edits to the live link table in one go: system events 37 and 36 for every
// panel taken off or put on a slot, the keys of the slot removed and created,
// the binding recorded in the peripheral lists and in table Controls, and the
// device lists of the changed links rebuilt.
//
// Only this server's panels are offered, each by the families its link type
// polls; terminal, server, relay, remote-control and command links are never
// listed.
#pragma once

#include <QString>
#include <QVector>
#include <QtGlobal>

namespace velkor {

struct Collegamento;
struct Schedino;

// System events of a binding: the panel put on a slot, taken off a slot.
constexpr qint16 kEventoInizioCollegamento = 36;
constexpr qint16 kEventoFineCollegamento = 37;

// One line of the dialog's lists: its text and its item data (a link index,
// or a CodPeriferica, 0 for a free slot).
struct RigaCollega {
    QString testo;
    qint16 dato = 0;
};

// Whether the dialog lists a link of that type.
bool LinkCollegabile(const QString& tipo);
// Whether a panel of that peripheral type may go on a link of that type:
// the Tavelo family only on TVL and TTV links, the Orbex family on OBX and
// TOB, the Brisko family on BRK and TBK, and every family but Tavelo on the
// general links (LIR, DIR, PAD, SCH, TCP, TBS).
bool PerifericaPerLink(const QString& tipoLink, qint16 tipoPeriferica);
// The start of a slot's line by its link's type, ending in " : ".
QString PrefissoSlot(const Collegamento& link, const Schedino& slot);
// The panel part of a slot line: this server's panel of that code as "000"
// and its description; "" for a code the list of all peripherals does not
// hold (and for 0 or -1).
QString ParteperifericaCollega(qint16 CodPeriferica);
// Whether a slot of any link of the working copy holds the panel.
bool PerifericaTenuta(qint16 ServId, qint16 CodPeriferica);

// The eligible links of the working copy, in table order; item data = link index.
QVector<RigaCollega> RigheLinkCollega();
// The slots of link `link` of the working copy, in slot order; item data =
// the slot's CodPeriferica (also for a panel the list does not hold).
QVector<RigaCollega> RigheSlotCollega(qint16 link);
// This server's panels that no slot of the working copy holds and that suit
// link `link`, in the order of the list of all peripherals.
QVector<RigaCollega> RigheDisponibiliCollega(qint16 link);
// Puts panel CodPeriferica (0: none) on slot `slot` of link `link` of the working copy.
void ImpostaSlotCollega(qint16 link, qint16 slot, qint16 CodPeriferica);

// Writes system event 36 (RegInizioCollegamento) or 37 (RegFineCollegamento)
// for the panel of live slot `slot` of link `link`: sector and zone 0, state
// 1, the operator logged in. A row the live event table refuses waits in the
// event writer for the next write; the failure is logged and the save goes on.
void RegInizioCollegamento(qint16 link, qint16 slot);
void RegFineCollegamento(qint16 link, qint16 slot);

// Applies the working copy to the live link table, in this order: per link
// and slot whose panel changed, event 37 and the removal of the keys of the
// panel taken off, then the binding, the keys and event 36 of the panel put
// on; then the panels of `disponibili` (the dialog's available list, in its
// order) and the panels taken off that no slot holds any more written as
// bound to nothing; then the device lists and timers of the changed links;
// then, when anything changed, the views that depend on the keys. Runs to
// its end without yielding to the event loop, so that no tick sees half the
// bindings. Logs "error frmcollega:RegistraButton" when a step failed.
void RegistraCollegamenti(const QVector<qint16>& disponibili);

} // namespace velkor
