// A window opened from another holds it: the held window waits disabled
// while the holding one is open, and the operator's click on it brings the
// holding one back in front with the focus; however the holding window
// closes (its button, Escape, the title bar's close), the held one comes
// back enabled with the focus, and the main window is not raised over it.
// Checked through the keeper of the window order, offscreen; the console's
// window rules must be in force (RegoleFinestreDellaConsole).
#pragma once

#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/events/windows/registra_finestra.h"
#include "tests/support/tasto_esc.h"

#include <QAbstractButton>
#include <QApplication>
#include <QPointer>
#include <QTest>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <QPushButton>

#include <functional>
#include <memory>
#include <string>

namespace velkor::prova {

// One holding window of a table: how it opens, which window it is, which one
// it holds, and its button that closes it.
struct FinestraCheTiene {
    const char* nome;
    std::function<void()> apri;
    std::function<QWidget*()> tiene;
    std::function<QWidget*()> tenuta;
    std::function<QAbstractButton*()> chiudi;
};

enum class ModoChiusura { Pulsante, Esc, Crocetta };

namespace tenute {

// Counts the raises the main window receives.
class ContaRialzi : public QObject {
public:
    explicit ContaRialzi(QWidget* w)
        : QObject(w)
    {
        w->installEventFilter(this);
    }
    bool rialzata = false;

protected:
    bool eventFilter(QObject*, QEvent* e) override
    {
        if (e->type() == QEvent::ZOrderChange)
            rialzata = true;
        return false;
    }
};

inline bool Attiva(const QWidget* w)
{
    return QTest::qWaitFor([w] { return QApplication::activeWindow() == w; }, 10000);
}

inline bool SopraNellOrdine(QWidget* sopra, QWidget* sotto)
{
    const QList<QWidget*> ordine = OrdineDelleFinestre();
    return ordine.contains(sotto) && ordine.indexOf(sopra) > ordine.indexOf(sotto);
}

inline const char* Nome(ModoChiusura modo)
{
    switch (modo) {
    case ModoChiusura::Pulsante: return "button";
    case ModoChiusura::Esc: return "Escape";
    case ModoChiusura::Crocetta: return "close box";
    }
    return "";
}

} // namespace tenute

// The pair of `caso` checked once for each way of closing; `principale`, the
// main window, shown.
inline void ControllaFinestraCheTiene(const FinestraCheTiene& caso, QWidget* principale)
{
    for (ModoChiusura modo : {ModoChiusura::Pulsante, ModoChiusura::Esc, ModoChiusura::Crocetta}) {
        SCOPED_TRACE(std::string(caso.nome) + ", closed by its " + tenute::Nome(modo));
        caso.apri();
        QCoreApplication::processEvents();
        QPointer<QWidget> sopra = caso.tiene();
        QPointer<QWidget> sotto = caso.tenuta();
        ASSERT_TRUE(sopra && sotto);
        ASSERT_TRUE(sopra->isVisible());
        EXPECT_FALSE(sotto->isEnabled());
        EXPECT_TRUE(sopra->isEnabled());
        EXPECT_TRUE(tenute::SopraNellOrdine(sopra, sotto));
        // The operator clicks the greyed window, which the desktop activates
        // (offscreen a disabled window is not activated: its activation is
        // given as the desktop sends it): the holding one comes back in front
        // of it, with the focus.
        QEvent attivata(QEvent::WindowActivate);
        QCoreApplication::sendEvent(sotto, &attivata);
        QCoreApplication::processEvents();
        EXPECT_TRUE(tenute::Attiva(sopra));
        EXPECT_TRUE(tenute::SopraNellOrdine(sopra, sotto));

        auto* rialzi = new tenute::ContaRialzi(principale);
        switch (modo) {
        case ModoChiusura::Pulsante:
            QTest::mouseClick(caso.chiudi(), Qt::LeftButton);
            break;
        case ModoChiusura::Esc:
            ASSERT_TRUE(PremiEsc(sopra));
            break;
        case ModoChiusura::Crocetta:
            sopra->windowHandle()->close();
            break;
        }
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QCoreApplication::processEvents();
        EXPECT_TRUE(!sopra || !sopra->isVisible());
        ASSERT_TRUE(sotto);
        EXPECT_TRUE(sotto->isEnabled());
        EXPECT_TRUE(tenute::Attiva(sotto));
        EXPECT_FALSE(rialzi->rialzata);
        EXPECT_EQ(OrdineDelleFinestre().value(0), principale);
        delete rialzi;
    }
}

// A stand-in for a command window: a dialog titled `titolo`, closed by its
// button "Chiudi" (Escape's too), that holds the window the console's shared
// opening call gives it (DisabilitaFinestraSotto) until it closes.
inline std::unique_ptr<QWidget> FinestraDiComandoFinta(const QString& titolo)
{
    auto finestra = std::make_unique<QWidget>(nullptr, Qt::Dialog);
    finestra->setWindowTitle(titolo);
    auto* chiudi = new QPushButton(QStringLiteral("Chiudi"), finestra.get());
    chiudi->setObjectName(QStringLiteral("Chiudi"));
    QObject::connect(chiudi, &QPushButton::clicked, finestra.get(), &QWidget::close);
    PulsanteEsc(finestra.get(), chiudi);
    DisabilitaFinestraSotto(finestra.get());
    finestra->show();
    return finestra;
}

} // namespace velkor::prova
