// The message-writing window WriMsgTerminali: an operator writes a text to
// one terminal (a slot of the "TER" link) or to the server (a "MON" link).
// Label1 the time and date the window was prepared (the message's own), Label2
// the addressee, MessaggioDaInviare the text; MsgTerminaliCommand sends and
// closes, ChiudiButton closes without sending; Timer1 brings the window to the
// front every 8 s. Closing enables again the window it was opened from (the
// connected-links window, or the received-message window it answers). One
// instance; texts are shown as plain text.
#pragma once

#include "common/platform/timer.h"

#include "console/base/windows/finestre_comuni.h"

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velkor {

class WriMsgTerminali : public FinestraSenzaControlli {
    Q_OBJECT
public:
    // Prepares the window for the addressee (link, slot 0 for a "MON" link,
    // its description as shown) and shows it modeless. While nobody is
    // logged in it beeps and opens nothing (null).
    static WriMsgTerminali* Mostra(bool risposta, qint16 link, qint16 slot, const QString& descr);
    static WriMsgTerminali* Aperta();

    void SetCurrentMsgTerminali(bool Risposta, qint16 idxconnessi, qint16 j, const QString& descr);
    void RefreshLingua();
    void Invia();
    void Chiudi();

    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* MessaggioDaInviare = nullptr;
    QPushButton* MsgTerminaliCommand = nullptr;
    QPushButton* ChiudiButton = nullptr;
    Timer Timer1;

    QString Intestazione() const { return m_intestazione; }

private:
    WriMsgTerminali();
    QString m_intestazione;
    qint16 m_link = 0;
    qint16 m_slot = 0;
    // The console the window writes to (StazioneMsgTerminali when prepared):
    // a slot given meanwhile to another terminal does not get its text.
    int m_stazione = -1;
    bool m_risposta = false;
};

// The controls the two message windows share, made on `finestra` with their
// look: black ground, the fixed icon Image1, the yellow time label Label1, the
// cyan label Label2 of the other console, both plain text, and the message
// box named `nomeTesto`.
struct ControlliMsgTerminali {
    QLabel* Image1 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* Testo = nullptr;
};
ControlliMsgTerminali CreaControlliMsgTerminali(QWidget* finestra, const char* nomeTesto);

} // namespace velkor
