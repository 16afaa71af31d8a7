/*
 * Makes one set of sixteen camera buttons for the window that owns it. Left clicks arrive through
 * the clicked signal, while presses of the other mouse buttons are caught by an event filter,
 * since QPushButton gives no click for them. The owner calls Aggiorna to match the buttons to its
 * recorder.
 */
#include "video/vrx/windows/pulsanti_camere.h"

#include <QGridLayout>
#include <QMouseEvent>
#include <QPushButton>

namespace velkor::vrx {

PulsantiCamere::PulsantiCamere(QWidget* finestra, QGridLayout* griglia, std::function<void(int)> sinistro,
                               std::function<void(int)> altroTasto)
    : QObject(finestra), m_altroTasto(std::move(altroTasto))
{
    for (int n = 1; n <= 16; ++n) {
        auto* b = new QPushButton(QString::number(n), finestra);
        b->setObjectName(QStringLiteral("CameraButton%1").arg(n));
        b->installEventFilter(this);
        m_pulsanti[n - 1] = b;
        // Camera 11 goes to row 1, column 2.
        griglia->addWidget(b, (n - 1) / 8, (n - 1) % 8);
        connect(b, &QPushButton::clicked, this, [sinistro, n] { sinistro(n); });
    }
}

void PulsantiCamere::Aggiorna(int numCamere, bool abilitati, int selezionata)
{
    for (int n = 1; n <= 16; ++n) {
        QPushButton* b = m_pulsanti[n - 1];
        b->setVisible(n <= numCamere);
        b->setEnabled(abilitati);
        b->setStyleSheet(n == selezionata ? QStringLiteral("color: rgb(255, 0, 0);") : QString());
    }
}

bool PulsantiCamere::eventFilter(QObject* oggetto, QEvent* evento)
{
    if (evento->type() == QEvent::MouseButtonPress && static_cast<QMouseEvent*>(evento)->button() != Qt::LeftButton) {
        for (int n = 1; n <= 16; ++n) {
            if (oggetto == m_pulsanti[n - 1]) {
                // The filter sees a press before the button does, even on a disabled one, so it
                // has to check this itself. The press is swallowed either way.
                if (m_pulsanti[n - 1]->isEnabled())
                    m_altroTasto(n);
                return true;
            }
        }
    }
    return QObject::eventFilter(oggetto, evento);
}

} // namespace velkor::vrx
