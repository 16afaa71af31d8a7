#include "common/windows/senza_chiusura.h"
#include "tests/support/attesa_finestre.h"

#include <QCloseEvent>
#include <QPointer>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace velkor::prova {
namespace {

// Counts the close events its window accepts.
class ContaChiusure : public QWidget {
public:
    using QWidget::QWidget;
    int chiusure = 0;

protected:
    void closeEvent(QCloseEvent* evento) override
    {
        ++chiusure;
        QWidget::closeEvent(evento);
    }
};

// A close asked from outside (the window manager's, or close() by another
// window) is refused, and the window's own close handler does not even run;
// the window's own close closes it, and a window shown again refuses again.
TEST(SenzaChiusuraTest, SoloLaFinestraSiChiudeDaSe)
{
    ContaChiusure finestra(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SenzaChiusura(&finestra);
    SenzaChiusura(&finestra);
    finestra.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&finestra, prova::kAttesaAssestamento));
    for (int volta = 1; volta <= 2; ++volta) {
        SCOPED_TRACE(volta);
        EXPECT_FALSE(finestra.close());
        EXPECT_TRUE(finestra.isVisible());
        EXPECT_EQ(finestra.chiusure, volta - 1);
        ChiudiDaSe(&finestra);
        EXPECT_FALSE(finestra.isVisible());
        EXPECT_EQ(finestra.chiusure, volta);
        finestra.show();
    }
}

// A window deleted on close goes as any other when it closes itself.
TEST(SenzaChiusuraTest, UnaFinestraCancellataAllaChiusuraVa)
{
    QPointer<QWidget> finestra = new QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    finestra->setAttribute(Qt::WA_DeleteOnClose);
    SenzaChiusura(finestra);
    finestra->show();
    EXPECT_FALSE(finestra->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_FALSE(finestra.isNull());
    ChiudiDaSe(finestra);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(finestra.isNull());
}

} // namespace
} // namespace velkor::prova
