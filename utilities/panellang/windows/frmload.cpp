/*
 * Collects the languages to load and hands them to the `carica` callback, which does the database
 * work and reports its progress back to the gauge. The callback runs inside the click on Load, so
 * the dialog closes only after it has returned.
 */
#include "utilities/panellang/windows/frmload.h"

#include "utilities/comune/windows/senza_bordo.h"
#include "utilities/panellang/windows/centra_su_lingue.h"

#include <QCheckBox>
#include <QFileInfo>
#include <QGridLayout>
#include <QLabel>
#include <QProgressBar>
#include <QPushButton>

namespace velkor::panellang {

FrmLoad::FrmLoad(const QString& destinazione, const QString& sorgente, QWidget* parent)
    : QDialog(parent, utilita::kTitoloSenzaChiusura)
{
    setObjectName(QStringLiteral("frmload"));
    setWindowTitle(QStringLiteral("Load From Database"));
    setModal(true);
    auto* griglia = new QGridLayout(this);
    griglia->addWidget(new QLabel(QStringLiteral("Source :"), this), 0, 0);
    griglia->addWidget(new QLabel(QFileInfo(sorgente).fileName(), this), 0, 1);
    griglia->addWidget(new QLabel(QStringLiteral("Target :"), this), 1, 0);
    griglia->addWidget(new QLabel(QFileInfo(destinazione).fileName(), this), 1, 1);
    for (int i = 0; i < 10; ++i) {
        m_lingue[i] = new QCheckBox(QStringLiteral("Language %1").arg(i + 1), this);
        griglia->addWidget(m_lingue[i], 2 + i / 2, i % 2);
    }
    m_indicatore = new QProgressBar(this);
    m_indicatore->setRange(0, 100);
    m_indicatore->hide();
    griglia->addWidget(m_indicatore, 7, 0, 1, 2);
    m_carica = new QPushButton(QStringLiteral("&Load"), this);
    auto* annulla = new QPushButton(QStringLiteral("&Cancel"), this);
    griglia->addWidget(m_carica, 8, 0);
    griglia->addWidget(annulla, 8, 1);
    connect(m_carica, &QPushButton::clicked, this, &FrmLoad::Carica);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    // Placed last, because centring uses the dialog's size and the layout must hold all its
    // widgets by then.
    CentraSuLingue(this, parent);
}

// Box index 0 gives language 1, the numbering ColonnaLingua expects; the list is in ascending
// order and empty when nothing is ticked.
QList<int> FrmLoad::Lingue() const
{
    QList<int> scelte;
    for (int i = 0; i < 10; ++i)
        if (m_lingue[i]->isChecked())
            scelte << i + 1;
    return scelte;
}

void FrmLoad::Carica()
{
    const QList<int> lingue = Lingue();
    if (!lingue.isEmpty() && carica) {
        // The buttons wait for the load; the gauge shows its progress.
        m_carica->setEnabled(false);
        Indicatore(0);
        carica(lingue, [this](int percento) { Indicatore(percento); });
    }
    accept();
}

void FrmLoad::Indicatore(int percento)
{
    m_indicatore->show();
    m_indicatore->setValue(qMin(percento, 100));
    // The load keeps the event loop busy, so the gauge is painted at once rather than at the next
    // pass of the loop.
    m_indicatore->repaint();
}

} // namespace velkor::panellang
