#include "utilities/panellang/windows/frmfind.h"

#include "common/windows/custode_finestre.h"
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
    connect(m_codice, &QLineEdit::textChanged, this,
            [this](const QString& testo) { m_trova->setEnabled(testo.trimmed().toInt() <= m_massimo); });
    m_trova->setEnabled(m_codice->text().toInt() <= m_massimo);
    connect(m_trova, &QPushButton::clicked, this, &FrmFind::Trova);
    // Cancel gives the main window back, on the row it stands on.
    connect(annulla, &QPushButton::clicked, this, &FrmFind::Chiudi);
    PulsanteEsc(this, annulla);
    // Holds the main window, disabled, until it closes: kept above it, and a
    // click on it gives the keyboard back to Find.
    TieniFinoAllaChiusura(this, &m_lingue);
}

FrmFind::~FrmFind() = default;

void FrmFind::Trova()
{
    const int codice = m_codice->text().remove(QLatin1Char('_')).trimmed().toInt();
    if (codice <= 0 || codice > m_massimo) {
        if (suona)
            suona();
        return;
    }
    m_lingue.VaiACodice(codice);
    Chiudi();
}

void FrmFind::Chiudi()
{
    close();
    // Given back also when Find closes before it was ever shown.
    RestituisciFinestra(&m_lingue);
}

} // namespace velkor::panellang
