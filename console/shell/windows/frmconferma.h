// The confirmation window: a message, the object it concerns, Continue and
// Cancel. The caller sets gAzioneConferma, fills LabelMessaggio and LabelCosa
// and shows it; opening it disables the window of the action (the main window
// for the exit), Continue carries out the action of the question on screen
// (gAzioneConferma at the press), and every other way out enables that window
// again. One instance at a time: a second question reuses the open window.
#pragma once

#include <QPointer>
#include <QWidget>

class QLabel;
class QPushButton;

namespace velkor {

class FrmConferma : public QWidget {
    Q_OBJECT
public:
    // The open window, created (loaded) on first use for gAzioneConferma.
    static FrmConferma* Istanza();
    static bool Aperta();

    QLabel* Immagine = nullptr;
    QLabel* LabelMessaggio = nullptr;
    QLabel* LabelCosa = nullptr;
    QPushButton* ContinuaButton = nullptr;
    QPushButton* AnnullaButton = nullptr;

    // The window now asks for `azione`: the window the old action disabled is
    // enabled again and the one of the new action disabled.
    void CambiaAzione(qint16 azione);
    // Sized for the texts it shows now and centred.
    void Adatta();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmConferma();
    void Continua();
    void Annulla();
    void DisabilitaFinestraDellAzione();

    qint16 m_azione = 0;
    QPointer<QWidget> m_disabilitata;
};

// Sets gAzioneConferma and shows the window with the message and the thing
// the action concerns.
void MostraConferma(qint16 azione, const QString& messaggio, const QString& cosa);

} // namespace velkor
