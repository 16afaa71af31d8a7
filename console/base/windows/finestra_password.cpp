/*
 * Builds the nested frames and the two text boxes that the login windows inherit. The constructor
 * creates the controls and stacks them in m_colonna, where a derived window can add its own;
 * MostraSulCodice then brings the finished window up.
 */
#include "console/base/windows/finestra_password.h"

#include "common/windows/custode_finestre.h"
#include "common/testi_lingua.h"
#include "console/base/windows/finestre_comuni.h"

#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velkor {

FinestraPassword::FinestraPassword(Qt::WindowFlags flags)
    : QWidget(nullptr, flags)
{
    constexpr int kLunghezzaCodice = 4;
    constexpr int kLunghezzaPassword = 10;
    TestiLingua& testi = TestiLingua::Istanza();
    FrmImpPassword = new QGroupBox(testi.Testo(311), this);
    FrmImpPassword->setObjectName(QStringLiteral("FrmImpPassword"));
    FrmCodice = new QGroupBox(testi.Testo(312), FrmImpPassword);
    FrmCodice->setObjectName(QStringLiteral("FrmCodice"));
    FrmPassword = new QGroupBox(testi.Testo(313), FrmImpPassword);
    FrmPassword->setObjectName(QStringLiteral("FrmPassword"));
    Codice = CasellaInCornice(FrmCodice, "Codice", kLunghezzaCodice);
    Password = CasellaInCornice(FrmPassword, "Password", kLunghezzaPassword);
    Password->setEchoMode(QLineEdit::Password);
    m_colonna = new QVBoxLayout(FrmImpPassword);
    m_colonna->addWidget(FrmCodice);
    m_colonna->addWidget(FrmPassword);
    (new QVBoxLayout(this))->addWidget(FrmImpPassword);
    // Enter in Password is not connected here: confirming the login is left to the derived window.
    connect(Codice, &QLineEdit::returnPressed, this, [this] { Password->setFocus(); });
}

void FinestraPassword::MostraSulCodice()
{
    show();
    PortaDavanti(this, CausaCorrente(CausaFinestra::Operatore));
    // Set last, so that typing starts in the code box even if Password had the focus at the
    // previous showing.
    Codice->setFocus();
}

} // namespace velkor
