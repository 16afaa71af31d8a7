// The pop-up message window: a small fixed window without control box, the
// event's icon Image1, the site Label1 and the event line Label2. Its timer
// Timer1 counts down from 2 every 1.5 s once the site text changes, and the
// window closes when the count reaches 0. One instance, created on first use
// and forgotten when it closes. It never takes the focus from the operator,
// and opens clear of the window he types in and of his pointer.
#pragma once

#include "common/platform/timer.h"

#include <QWidget>

class QLabel;

namespace velkor {

class frmMsg : public QWidget {
    Q_OBJECT
public:
    // The open window, created (loaded: centred, timer restarted) on first use.
    static frmMsg* Istanza();
    static bool Aperto();

    // The site text; a text different from the one shown restarts the countdown.
    void ImpostaLabel1(const QString& testo);
    void ImpostaLabel2(const QString& testo);
    // Shows the general-state icon of the code (nothing outside the table or
    // without an icon).
    void SetIconeAck(qint16 codice);
    // One timer tick: the countdown goes down and closes the window at 0.
    void Timer1_Timer();
    int Conteggio() const { return m_conteggio; }

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    Timer Timer1{QStringLiteral("error frmMsg:Timer1")};

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    frmMsg();

    int m_conteggio = 0;
};

} // namespace velkor
