/*
 * Shows a picture with a name field and hands picture, size and name to the function given at
 * construction when Save is clicked. The window writes no file itself and closes without waiting
 * for a result.
 */
#include "video/vrx/windows/frm_save_img.h"

#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

namespace velkor::vrx {

FrmSaveImg::FrmSaveImg(const QImage& immagine, std::function<void(const QImage&, QSize, const QString&)> salva,
                       QWidget* parent)
    : QWidget(parent, Qt::Window), m_immagine(immagine), m_salvaFile(std::move(salva)), m_vista(new QLabel(this)),
      m_nome(new QLineEdit(QStringLiteral("File.jpg"), this)),
      m_salva(new QPushButton(QStringLiteral("Save"), this)),
      m_annulla(new QPushButton(QStringLiteral("Cancel"), this))
{
    setObjectName(QStringLiteral("FrmSaveImg"));
    setWindowTitle(QStringLiteral("Save"));
    // 3855 x 3015 twips at 15 twips a pixel.
    m_vista->setFixedSize(257, 201);
    // The picture is stretched to the fixed label, so one with other proportions appears distorted
    // in the preview.
    m_vista->setScaledContents(true);
    m_vista->setPixmap(QPixmap::fromImage(immagine));
    auto* griglia = new QGridLayout(this);
    griglia->addWidget(m_vista, 0, 0, 1, 2);
    griglia->addWidget(m_nome, 1, 0, 1, 2);
    griglia->addWidget(m_salva, 2, 0);
    griglia->addWidget(m_annulla, 2, 1);
    connect(m_salva, &QPushButton::clicked, this, [this] {
        // The picture goes out at its own resolution, not as the stretched preview; the size
        // beside it tells the writer what to scale to. m_immagine keeps the picture of the
        // opening, whatever the live window shows since.
        m_salvaFile(m_immagine, AreaImmagine(), m_nome->text());
        close();
    });
    connect(m_annulla, &QPushButton::clicked, this, &QWidget::close);
    PulsanteEsc(this, m_annulla);
    // Back in front of the work every 5 s, through the keeper: never over
    // an answer window, never taking the focus.
    auto* davanti = new QTimer(this);
    connect(davanti, &QTimer::timeout, this, [this] { RialzaFinestra(this, CausaFinestra::Timer); });
    davanti->start(5000);
}

QSize FrmSaveImg::AreaImmagine() const
{
    return m_vista->size();
}

} // namespace velkor::vrx
