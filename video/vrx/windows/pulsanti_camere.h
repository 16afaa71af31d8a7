// The camera buttons CameraButton(1) .. CameraButton(16) that the telemetry
// and the playback windows share: two rows of eight; a left click and a
// press of any other mouse button each have their action.
#pragma once

#include <QObject>
#include <array>
#include <functional>

class QGridLayout;
class QPushButton;
class QWidget;

namespace velkor::vrx {

class PulsantiCamere : public QObject {
    Q_OBJECT
public:
    // Makes the buttons in `finestra`, laid out in `griglia`.
    PulsantiCamere(QWidget* finestra, QGridLayout* griglia, std::function<void(int camera)> sinistro,
                   std::function<void(int camera)> altroTasto);

    QPushButton* Pulsante(int n) const { return m_pulsanti[n - 1]; }
    // Buttons 1 .. numCamere visible, enabled as asked; the selected camera's
    // number in red.
    void Aggiorna(int numCamere, bool abilitati, int selezionata);

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    std::array<QPushButton*, 16> m_pulsanti{};
    std::function<void(int)> m_altroTasto;
};

} // namespace velkor::vrx
