// The received-message window frmMsgTerminali: the oldest operator message of
// gCodaMsgTerminali, opened by the main tick. Label1 the message's time and
// date, Label2 the sender (station, and the description of its slot or
// link), MessaggioRicevuto the text as typed; the indicator
// IconeMsgTerminali with LabelMsgTerminali shows how many messages there
// are, the shown one included, while more wait, and a click on it puts the
// shown message at the end of the queue and shows the next. MsgButton answers
// the sender (only when a link of this console knows it);
// MsgTerminaliCommand closes and drops the shown message. Timer1 brings the
// window to the front every 10 s. One instance; texts are shown as plain text.
#pragma once

#include "common/platform/timer.h"
#include "console/network/messaggi_terminali.h"

#include "console/base/windows/finestre_comuni.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velkor {

class frmMsgTerminali : public FinestraSenzaControlli {
    Q_OBJECT
public:
    // Opens the window for the oldest queued message; null when none waits.
    static frmMsgTerminali* Mostra();
    static frmMsgTerminali* Aperta();

    void SetCurrentMsgTerminali();
    void MostraLedMsgTerminali();
    void NascondiLedMsgTerminali();
    void RegMsgTerminali() {}
    void RefreshLingua();
    // The answer window closed: this window enabled and its timer running again.
    void RiprendiDopoRisposta();
    void Rispondi();
    void Chiudi();

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* MessaggioRicevuto = nullptr;
    QPushButton* IconeMsgTerminali = nullptr;
    QLabel* LabelMsgTerminali = nullptr;
    QPushButton* MsgButton = nullptr;
    QPushButton* MsgTerminaliCommand = nullptr;
    Timer Timer1;

    const MsgTerminaliRicevuto& Messaggio() const { return m_messaggio; }

private:
    frmMsgTerminali();
    void ProssimoMessaggio();
    QString m_voce;
    MsgTerminaliRicevuto m_messaggio;
};

} // namespace velkor
