/*
 * Asks for a preset number and passes it to the function given at construction. The typed number
 * and the nine quick buttons end in the same call, followed by close, so one prompt makes at most
 * one choice each time it is open.
 */
#include "video/vrx/windows/frm_preset.h"

#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"

#include <QGridLayout>
#include <QIntValidator>
#include <QLineEdit>
#include <QPushButton>
#include <QTimer>

namespace velkor::vrx {

FrmPreset::FrmPreset(std::function<void(int)> vai, QWidget* parent)
    : QWidget(parent, Qt::Window), m_vai(std::move(vai)), m_numero(new QLineEdit(this)),
      m_go(new QPushButton(QStringLiteral("GO"), this)), m_annulla(new QPushButton(QStringLiteral("Annulla"), this))
{
    setObjectName(QStringLiteral("FrmPreset"));
    setWindowTitle(QStringLiteral("Preset"));
    m_numero->setValidator(new QIntValidator(1, 255, m_numero));
    auto* griglia = new QGridLayout(this);
    griglia->addWidget(m_numero, 0, 0, 1, 2);
    griglia->addWidget(m_go, 0, 2);
    for (int k = 1; k <= 9; ++k) {
        m_rapidi[k - 1] = new QPushButton(QString::number(k), this);
        // Three to a row under the number field: k = 5 goes to row 2, column 1.
        griglia->addWidget(m_rapidi[k - 1], 1 + (k - 1) / 3, (k - 1) % 3);
        connect(m_rapidi[k - 1], &QPushButton::clicked, this, [this, k] {
            m_vai(k);
            close();
        });
    }
    griglia->addWidget(m_annulla, 4, 0, 1, 3);
    connect(m_go, &QPushButton::clicked, this, [this] {
        // toInt gives 0 for an empty field, so GO then closes the prompt without calling m_vai.
        const int n = m_numero->text().toInt();
        if (n > 0)
            m_vai(n);
        close();
    });
    connect(m_annulla, &QPushButton::clicked, this, &QWidget::close);
    PulsanteEsc(this, m_annulla);
    // Back in front of the work every 5 s, through the keeper: never over
    // an answer window, never taking the focus.
    auto* davanti = new QTimer(this);
    // The timer is a child of the window and ends with it.
    connect(davanti, &QTimer::timeout, this, [this] { RialzaFinestra(this, CausaFinestra::Timer); });
    davanti->start(5000);
}

} // namespace velkor::vrx
