// The yes/no confirmation asked before an action that cannot be taken back:
// the caller sets gAzioneConferma and the window's two labels and shows the
// confirmation window, which disables the calling window while it is open.
#pragma once

#include <QtGlobal>

class QWidget;

namespace velkor {

// Actions of the confirmation window.
namespace AzioneConferma {
constexpr qint16 CancellaPeriferica = 1;
constexpr qint16 Uscita = 7;
constexpr qint16 StampaSchedaOperatore = 8;
constexpr qint16 StampaPeriferica = 9;
} // namespace AzioneConferma

// The action the confirmation window carries out on Continue.
extern qint16 gAzioneConferma;

// The window that the action disables while the confirmation is open (the
// main window for the exit); null for an action whose window is not built.
QWidget* FinestraDellAzione(qint16 azione);
// Continue: carries out the action. Errors are trapped and logged.
void EseguiAzioneConferma(qint16 azione);

void ResetConferma();

} // namespace velkor
