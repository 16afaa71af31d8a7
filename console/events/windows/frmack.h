// The acknowledgement window: one event waiting for acknowledgement with the
// two action texts of its sensor. The operator acknowledges it, puts it back
// behind the others, or writes a report about it; after the minutes of
// parameter 20 the window acknowledges it by itself (code 122). Opened by the
// main tick while records wait; one instance at a time, on top. It has no
// close box and closes only by acknowledgement: Escape and the window
// manager's close leave it as it is.
#pragma once

#include <QDateTime>
#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;
class QTimer;
class QToolButton;

namespace velkor {

class FrmAck : public QWidget {
    Q_OBJECT
public:
    // The open window, or null.
    static FrmAck* Aperta();
    // Opens the window (when not open) on the oldest waiting record.
    static FrmAck* Apri();

    // Takes the next record from gCodaAck and shows it; closes the window when
    // none waits.
    void SetCurrentAck();
    // Registers the acknowledgement of the record shown (38 or 122).
    void RegAcknoledge(qint16 codice);
    void MostraLedAck();
    void NascondiLedAck();
    void SetIconeAck(qint16 codice);
    // One tick of HiTime1 (every 8 s): focus, and the automatic acknowledgement
    // when it is due.
    void TickHiTime1();

    // The record shown (34 characters) and the moment its timeout started.
    QString RecordMostrato() const { return m_record; }
    QDateTime InizioAttesa() const { return m_inizio; }
    // Whether the report area is open.
    bool VerbaleAperto() const;

    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QLabel* Label3 = nullptr;
    QLabel* Label4 = nullptr;
    QLabel* Image1 = nullptr;
    QToolButton* IconeAck = nullptr;
    QLabel* LabelAck = nullptr;
    QPushButton* AckCommand = nullptr;
    QPushButton* VerbaleButton = nullptr;
    QWidget* AreaVerbale = nullptr;
    QPlainTextEdit* Verbale = nullptr;
    QPushButton* SalvaVerbaleButton = nullptr;
    QPushButton* AnnullaVerbaleButton = nullptr;
    // Tells the operator that a report could not be saved.
    QLabel* LabelEsitoVerbale = nullptr;
    QTimer* HiTime1 = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmAck();
    void RefreshLingua();
    void Acknowledge();
    void Rimanda();
    void ApriVerbale();
    void SalvaVerbale();
    void AnnullaVerbale();
    void ChiudiVerbale();
    void TastieraSenzaBottoni();
    void Chiudi();

    QString m_record;
    QDateTime m_inizio;
};

} // namespace velkor
