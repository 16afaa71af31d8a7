/*
 * Asks for an event code and closes as accepted only when AggiungiCodice takes the text; otherwise
 * it signals and waits for another try.
 */
#include "utilities/panellang/windows/frmnmevent.h"

#include "utilities/panellang/lingue.h"
#include "utilities/panellang/windows/centra_su_lingue.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>

namespace velkor::panellang {

FrmNmEvent::FrmNmEvent(Database& db, QWidget* parent)
    : QDialog(parent), suona([] { QApplication::beep(); }), m_db(db)
{
    setObjectName(QStringLiteral("FrmNmEvent"));
    setWindowTitle(QStringLiteral("Event Code"));
    setModal(true);
    m_codice = new QLineEdit(this);
    m_codice->setObjectName(QStringLiteral("NmEvent"));
    // Four characters are enough for 1000, the highest code that is accepted.
    m_codice->setMaxLength(4);
    auto* ok = new QPushButton(QStringLiteral("&Ok"), this);
    auto* annulla = new QPushButton(QStringLiteral("&Cancel"), this);
    auto* riga = new QHBoxLayout(this);
    riga->addWidget(m_codice);
    riga->addWidget(ok);
    riga->addWidget(annulla);
    connect(ok, &QPushButton::clicked, this, &FrmNmEvent::Ok);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    CentraSuLingue(this, parent);
}

void FrmNmEvent::Ok()
{
    if (AggiungiCodice(m_db, m_codice->text())) {
        accept();
        return;
    }
    if (suona)
        suona();
    // The refused text stays in the box, and the focus goes back to it so that it can be
    // corrected.
    m_codice->setFocus();
}

} // namespace velkor::panellang
