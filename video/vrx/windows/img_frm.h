// ImgFrm1 .. ImgFrm6: the live windows of the video recorder component. Each
// shows one camera's picture and, in PanelOra, the picture's time (with the
// playback speed). The component binds the window to a camera; the window
// reports what the operator does through the callbacks.
#pragma once

#include <QImage>
#include <QWidget>
#include <functional>

class QLabel;
class QTimer;

namespace velkor::vrx {

class ImgFrm : public QWidget {
    Q_OBJECT
public:
    explicit ImgFrm(int numero, QWidget* parent = nullptr);

    int Numero() const { return m_numero; }

    // Caption, size from the recorder's width in twips (15 twips a pixel;
    // height = width x 3165 / 3735) and the periodic save interval in
    // seconds (0: no saving). Shows the window.
    void UpdateTelecamera(const QString& didascalia, int twip, int secondiSalva);
    void UpdateCaption(const QString& didascalia);
    // Picture and time text of the camera.
    void MostraImmagine(const QImage& immagine, const QString& testoOra);
    // The background picture of a connecting window.
    void MostraSfondo(const QImage& sfondo);
    // Red for the selected window, grey for the others.
    void ImpostaSelezionata(bool selezionata);
    // Hides the window and clears its picture, without calling back.
    void Scarica();

    const QImage& Immagine() const { return m_immagine; }
    QString TestoOra() const;
    QSize AreaImmagine() const;
    QTimer* TimerSalva() const { return m_timerSalva; }

    std::function<void(int numero)> attivata;
    std::function<void(int numero, bool suImmagine)> doppioClick;
    std::function<void(int numero)> tastoNonSinistro;
    std::function<void(int numero)> chiusa;
    std::function<void(int numero)> tickSalva;

protected:
    void changeEvent(QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void mouseDoubleClickEvent(QMouseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    int m_numero;
    QLabel* m_immagineVista;
    QLabel* m_panelOra;
    QTimer* m_timerSalva;
    QImage m_immagine;
    bool m_scaricando = false;
};

} // namespace velkor::vrx
