#include "console/base/windows/finestre_comuni.h"

#include "common/testi_lingua.h"
#include "console/base/finestra_principale.h"
#include "console/base/routine_comuni.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QGuiApplication>
#include <QLineEdit>
#include <QVBoxLayout>
#include <QWidget>

namespace velkor {

int PixelDaTwip(double twip)
{
    return static_cast<int>(twip / kTwipsPerPixel + 0.5);
}

void CentraSuPrincipale(QWidget* form)
{
    if (!form)
        return;
    CentraForm(form);
    if (gMainWidth == kLarghezzaProgetto)
        return;
    const QSize dim = form->frameGeometry().size();
    const int x = static_cast<int>((gMainLeft + gMainWidth / 2) / kTwipsPerPixel) - dim.width() / 2;
    const int y = static_cast<int>((gMainTop + gMainHeight / 2) / kTwipsPerPixel) - dim.height() / 2;
    form->move(x, y);
}

void MostraDavanti(QWidget* form, bool centra)
{
    if (!form)
        return;
    form->show();
    if (centra)
        CentraForm(form);
    form->raise();
    form->activateWindow();
}

void RiabilitaPrincipale()
{
    if (QWidget* principale = FinestraPrincipale()) {
        principale->setEnabled(true);
        principale->activateWindow();
    }
}

void SalvaDimensioni(QWidget* mainWindow)
{
    if (!mainWindow)
        return;
    const QRect g = mainWindow->frameGeometry();
    gMainHeight = g.height() * kTwipsPerPixel;
    gMainWidth = g.width() * kTwipsPerPixel;
    gMainLeft = g.x() * kTwipsPerPixel;
    gMainTop = g.y() * kTwipsPerPixel;
}

void ImpostaFontLingua(std::initializer_list<QWidget*> controlli)
{
    const QString fontName = TestiLingua::Istanza().FontName();
    if (fontName.isEmpty())
        return;
    for (QWidget* controllo : controlli) {
        QFont carattere = controllo->font();
        carattere.setFamily(fontName);
        controllo->setFont(carattere);
    }
}

QLineEdit* CasellaInCornice(QGroupBox* cornice, const char* nome, int lunghezza)
{
    auto* casella = new QLineEdit(cornice);
    casella->setObjectName(QString::fromLatin1(nome));
    casella->setMaxLength(lunghezza);
    auto* layout = new QVBoxLayout(cornice);
    layout->addWidget(casella);
    return casella;
}

void FinestraSenzaControlli::ChiudiFinestra()
{
    m_chiudibile = true;
    close();
}

void FinestraSenzaControlli::closeEvent(QCloseEvent* evento)
{
    if (!m_chiudibile) {
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

} // namespace velkor
