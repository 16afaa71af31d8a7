/*
 * Lets the user pick a From and a To language and runs one of three tools on the main window's
 * database. A click stores the row being edited, runs the tool with the gauge as its progress
 * callback, reports the outcome, then reloads the main window and closes.
 */
#include "utilities/panellang/windows/frmmove.h"

#include "common/windows/tasto_esc.h"
#include "utilities/comune/windows/senza_bordo.h"
#include "utilities/panellang/windows/frmlingue.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>

namespace velkor::panellang {

FrmMove::FrmMove(FrmLingue& lingue, QWidget* parent)
    : QWidget(parent, utilita::kTitoloSenzaChiusura), suona(lingue.suona), m_lingue(lingue)
{
    setObjectName(QStringLiteral("frmmove"));
    setWindowTitle(QStringLiteral("Copy/Move/Swap"));
    mostra = [this](const QString& testo) { QMessageBox::information(this, m_lingue.windowTitle(), testo); };
    auto* griglia = new QGridLayout(this);
    griglia->addWidget(new QLabel(QStringLiteral("From"), this), 0, 0);
    griglia->addWidget(new QLabel(QStringLiteral("To"), this), 0, 1);
    m_da = new QButtonGroup(this);
    m_a = new QButtonGroup(this);
    // The button ids are the language numbers themselves, so checkedId gives a language without
    // conversion, or -1 while none is chosen.
    for (int i = 1; i <= kLingue; ++i) {
        auto* da = new QRadioButton(QString::number(i), this);
        auto* a = new QRadioButton(QString::number(i), this);
        m_da->addButton(da, i);
        m_a->addButton(a, i);
        griglia->addWidget(da, i, 0);
        griglia->addWidget(a, i, 1);
    }
    m_indicatore = new QProgressBar(this);
    m_indicatore->setRange(0, 100);
    griglia->addWidget(m_indicatore, kLingue + 1, 0, 1, 2);
    const char* const didascalie[] = {"Copy to", "Move to", "Swap with"};
    // `x` is also the value of Strumento: "Swap with" is didascalie[2], x = 3, which Setta casts
    // to Scambia. The captions must keep the order of that enum.
    for (int x = 1; x <= 3; ++x) {
        auto* p = new QPushButton(QString::fromLatin1(didascalie[x - 1]), this);
        griglia->addWidget(p, x, 2);
        connect(p, &QPushButton::clicked, this, [this, x] { Setta(x); });
    }
    auto* annulla = new QPushButton(QStringLiteral("&Cancel"), this);
    griglia->addWidget(annulla, 4, 2);
    connect(annulla, &QPushButton::clicked, this, &QWidget::close);
    PulsanteEsc(this, annulla);
}

// `lingua` must lie from 1 to 10: for another id the group returns a null button, which is used
// here unchecked.
void FrmMove::ScegliDa(int lingua) { m_da->button(lingua)->setChecked(true); }
void FrmMove::ScegliA(int lingua) { m_a->button(lingua)->setChecked(true); }

void FrmMove::UpdateStatus(int i)
{
    m_indicatore->setValue(qMin(i, 100));
    m_indicatore->repaint();
}

void FrmMove::Setta(int x)
{
    // The tool reads the texts from the database, so edits still in the boxes must be stored
    // first.
    m_lingue.SalvaRiga();
    const EsitoStrumento esito = panellang::Setta(m_lingue.Db(), static_cast<Strumento>(x), m_da->checkedId(),
                                                  m_a->checkedId(), [this](int p) { UpdateStatus(p); });
    // A refusal, such as From 3 and To 3 or no choice at all, leaves the window open for another
    // choice. A run with failing rows is not a refusal: its message is shown and the window
    // closes.
    if (esito.rifiutato) {
        if (suona)
            suona();
        return;
    }
    if (mostra)
        mostra(esito.messaggio);
    m_lingue.Ricarica();
    close();
}

} // namespace velkor::panellang
