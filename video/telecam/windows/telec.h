// Telec: the window of the camera list component. It shows the current
// camera's page in WebBrowser1; while more than one camera is listed, the
// camera icon with the number of cameras and the tour buttons let the
// operator tour the list (a camera every 30 s). The window takes the focus
// back every 6 s.
#pragma once

#include "video/telecam/lista_telecamere.h"

#include <QWidget>
#include <array>
#include <functional>

class QLabel;
class QPushButton;
class QTimer;
class QToolButton;

namespace velkor::telecam {

class VistaPagina;

class Telec : public QWidget {
    Q_OBJECT
public:
    // `lista` is the component's list; `vista` shows the pages (the window owns it).
    Telec(ListaTelecamere& lista, VistaPagina* vista, QWidget* parent = nullptr);

    // Shows camera `posizione`: it becomes current, its page is shown and the
    // caption reads `didascalia`; then the indicator and the focus.
    void MostraTelecamera(int posizione, const QString& didascalia);

    void CaricaListaTelec();
    void MostraNextTelecamera();
    void NascondiLedGiroTeleCamere();
    void IniziaGiroTeleCamere();
    void FermaGiroTeleCamere();
    void MostraLedGiroTeleCamere();

    // The ticks of the tour timer and of the focus timer.
    void TickGiro();
    void TickFuoco();

    bool GiroAttivo() const { return m_giro; }
    VistaPagina* WebBrowser1() const { return m_vista; }
    QLabel* Label1() const { return m_numero; }
    QToolButton* IconeTelecamera() const { return m_icona; }
    QPushButton* ComandoGiroTelecamere(int i) const { return m_comandi.at(i); }
    QTimer* TimerGiroTeleCamere() const { return m_timerGiro; }
    QTimer* HiTime1() const { return m_timerFuoco; }

    // The camera whose page the window shows; its caption text.
    static QString Didascalia(const VoceTelecamera& voce, bool conDescrizione);

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    // Shown start and stop buttons follow the number of cameras and the icon.
    bool PulsantiVisibili() const;
    void PrendiFuoco();

    ListaTelecamere& m_lista;
    VistaPagina* m_vista;
    QLabel* m_numero;
    QToolButton* m_icona;
    std::array<QPushButton*, 2> m_comandi{};
    QTimer* m_timerGiro;
    QTimer* m_timerFuoco;
    bool m_giro = false;
};

} // namespace velkor::telecam
