// What a person at a configuration program meets on one of its windows: a
// title bar to move it by (with or without the close box), a caption, the
// window it stays above, buttons that answer the mouse, Escape on the
// keyboard.
#pragma once

#include <QAbstractButton>
#include <QApplication>
#include <QMouseEvent>
#include <QTest>
#include <QWidget>
#include <QWindow>
#include <gtest/gtest.h>

namespace velkor::prova {

// How long a window of the test program may take to become active: the
// tests run beside builds and other tests, on a machine that may leave them
// without a core for seconds. Only a check that fails waits it out.
constexpr int kAttesaFinestra = 10000;

// A window of its own with a title bar and the caption `titolo`; the close
// box only when `chiusura`.
inline ::testing::AssertionResult BarraDelTitolo(const QWidget* finestra, const QString& titolo, bool chiusura)
{
    if (!finestra || !finestra->isWindow())
        return ::testing::AssertionFailure() << "not a window";
    const Qt::WindowFlags flag = finestra->windowFlags();
    if (flag.testFlag(Qt::FramelessWindowHint))
        return ::testing::AssertionFailure() << "frameless";
    const bool suMisura = flag.testFlag(Qt::CustomizeWindowHint);
    if (suMisura && !flag.testFlag(Qt::WindowTitleHint))
        return ::testing::AssertionFailure() << "no title bar";
    const bool conChiusura = !suMisura || flag.testFlag(Qt::WindowCloseButtonHint);
    if (conChiusura != chiusura)
        return ::testing::AssertionFailure() << (conChiusura ? "a close box" : "no close box");
    if (finestra->windowTitle() != titolo)
        return ::testing::AssertionFailure() << "title \"" << finestra->windowTitle().toStdString() << "\"";
    return ::testing::AssertionSuccess();
}

// The window manager keeps `finestra` above the window of `sotto`: it is
// transient for it, and of a kind whose link Qt hands to the X11 window
// manager (a dialog or a tool window; a plain Qt::Window's link stays in Qt).
inline bool TenutaSopra(QWidget* finestra, QWidget* sotto)
{
    const Qt::WindowType tipo = finestra->windowType();
    return (tipo == Qt::Dialog || tipo == Qt::Tool || tipo == Qt::Sheet) && finestra->windowHandle()
        && sotto->window()->windowHandle()
        && finestra->windowHandle()->transientParent() == sotto->window()->windowHandle();
}

// The button of `finestra` captioned `testo`, null when none.
inline QAbstractButton* Pulsante(const QWidget* finestra, const QString& testo)
{
    for (QAbstractButton* b : finestra->findChildren<QAbstractButton*>()) {
        if (b->text() == testo)
            return b;
    }
    return nullptr;
}

// A click of the mouse on the button of `finestra` captioned `testo`, as a
// person gives it: nothing happens on a disabled button or window. False
// when the window has no such button.
inline bool Clic(QWidget* finestra, const QString& testo)
{
    QAbstractButton* b = Pulsante(finestra, testo);
    if (!b)
        return false;
    QTest::mouseClick(b, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

// Escape on the keyboard over `finestra`, once it is the application's active
// window (a child window counts as active with its parent at once, so the
// wait is for the activation itself); the key goes to its focused control,
// then up to the window. Windows that close themselves are gone on return.
// False when the window could not be activated within kAttesaFinestra.
inline bool EscSu(QWidget* finestra)
{
    finestra->activateWindow();
    if (!QTest::qWaitFor([finestra] { return QApplication::activeWindow() == finestra; }, kAttesaFinestra))
        return false;
    QTest::keyClick(static_cast<QWidget*>(nullptr), Qt::Key_Escape);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

// A click of the mouse on `finestra`, enabled or greyed, as the desktop gives
// it: the press, and the window activated. Then the window that has the
// keyboard once the program answered, waited for up to kAttesaFinestra to
// be `atteso`.
inline QWidget* FuocoDopoIlClic(QWidget* finestra, QWidget* atteso)
{
    // First what the program still had to do about its windows: its queued
    // requests and the activations they asked for.
    for (int i = 0; i < 3; ++i) {
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
    }
    QMouseEvent premuto(QEvent::MouseButtonPress, QPointF(1, 1), finestra->mapToGlobal(QPointF(1, 1)), Qt::LeftButton,
                        Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(finestra, &premuto);
    finestra->activateWindow();
    // The activation may be over before it is seen: the wait for it is short.
    static_cast<void>(QTest::qWaitFor([finestra] { return QApplication::activeWindow() == finestra; }, 1000));
    static_cast<void>(QTest::qWaitFor([atteso] { return QApplication::activeWindow() == atteso; }, kAttesaFinestra));
    return QApplication::activeWindow();
}

} // namespace velkor::prova
