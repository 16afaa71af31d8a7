#include "utilities/panellang/windows/frmfind.h"

#include "common/windows/finestra_sopra.h"
#include "common/windows/tasto_esc.h"
#include "utilities/comune/windows/senza_bordo.h"
#include "utilities/panellang/windows/frmlingue.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace velkor::panellang {

FrmFind::FrmFind(FrmLingue& lingue, QWidget*)
    : QWidget(nullptr, utilita::kTitoloSenzaChiusura), suona(lingue.suona), m_lingue(lingue)
{
    setObjectName(QStringLiteral("FrmFind"));
    setWindowTitle(QStringLiteral("Message Number"));
    m_codice = new QLineEdit(this);
    m_codice->setObjectName(QStringLiteral("NmFind"));
    m_codice->setInputMask(QStringLiteral("###;_"));
    m_trova = new QPushButton(QStringLiteral("Find"), this);
    auto* annulla = new QPushButton(QStringLiteral("Cancel"), this);
    auto* riga = new QHBoxLayout(this);
    riga->addWidget(m_codice);
    riga->addWidget(m_trova);
    riga->addWidget(annulla);

    m_codice->setText(QStringLiteral("%1").arg(m_lingue.CodiceMostrato(), 3, 10, QLatin1Char('0')));
    m_lingue.Ultimo();
    m_massimo = m_lingue.CodiceMostrato();
    m_lingue.setEnabled(false);
    connect(m_codice, &QLineEdit::textChanged, this,
            [this](const QString& testo) { m_trova->setEnabled(testo.trimmed().toInt() <= m_massimo); });
    m_trova->setEnabled(m_codice->text().toInt() <= m_massimo);
    connect(m_trova, &QPushButton::clicked, this, &FrmFind::Trova);
    // Cancel gives the main window back, on the row it stands on.
    connect(annulla, &QPushButton::clicked, this, [this] {
        m_lingue.setEnabled(true);
        close();
    });
    PulsanteEsc(this, annulla);
    // Above the main window it disables, also when that one is clicked.
    TieniSopra(this, &m_lingue);
}

FrmFind::~FrmFind() { m_lingue.setEnabled(true); }

void FrmFind::Trova()
{
    const int codice = m_codice->text().remove(QLatin1Char('_')).trimmed().toInt();
    if (codice <= 0 || codice > m_massimo) {
        if (suona)
            suona();
        return;
    }
    m_lingue.VaiACodice(codice);
    m_lingue.setEnabled(true);
    close();
}

} // namespace velkor::panellang
