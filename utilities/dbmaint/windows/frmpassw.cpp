/*
 * Asks for a code and a password and leaves the judgement to ManutenzioneDb, held by reference,
 * which must therefore outlive the dialog. Verifica accepts the dialog only when the login is
 * accepted, after storing the right to delete, so the caller reads that right once exec has
 * returned Accepted.
 */
#include "utilities/dbmaint/windows/frmpassw.h"

#include "utilities/comune/windows/senza_bordo.h"
#include "utilities/dbmaint/manutenzione_db.h"

#include <QApplication>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor::dbmaint {

FrmPassw::FrmPassw(ManutenzioneDb& db, QWidget* parent)
    : QDialog(parent, utilita::kTitoloSenzaChiusura), suona([] { QApplication::beep(); }), m_db(db)
{
    setObjectName(QStringLiteral("frmpassw"));
    setWindowTitle(QStringLiteral("Type in password"));
    setModal(true);
    resize(344, 177); // 5160 x 2655 twips
    auto* cornice = new QGroupBox(QStringLiteral("Type in password"), this);
    m_codice = new QLineEdit(cornice);
    m_codice->setObjectName(QStringLiteral("Codice"));
    m_codice->setMaxLength(4);
    m_password = new QLineEdit(cornice);
    m_password->setObjectName(QStringLiteral("Password"));
    m_password->setMaxLength(10);
    m_password->setEchoMode(QLineEdit::Password);
    auto* campi = new QFormLayout(cornice);
    campi->addRow(QStringLiteral("Operator code"), m_codice);
    campi->addRow(QStringLiteral("Password"), m_password);
    auto* annulla = new QPushButton(QStringLiteral("Cancel"), this);
    // In a QDialog, Enter also presses an auto-default button. Without this line, Enter in either
    // box would press Cancel and close the login.
    annulla->setAutoDefault(false);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(cornice);
    colonna->addWidget(annulla);
    connect(m_codice, &QLineEdit::returnPressed, m_password, qOverload<>(&QWidget::setFocus));
    connect(m_password, &QLineEdit::returnPressed, this, &FrmPassw::Verifica);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
}

void FrmPassw::Verifica()
{
    const ManutenzioneDb::EsitoLogin esito = m_db.VerificaPassword(m_codice->text(), m_password->text());
    if (!esito.accettato) {
        // The sound can be replaced or emptied from outside, and calling an empty std::function
        // would throw.
        if (suona)
            suona();
        return;
    }
    m_puoCancellare = esito.puoCancellare;
    accept();
}

} // namespace velkor::dbmaint
