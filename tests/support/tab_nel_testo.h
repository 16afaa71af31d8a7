// Tab and Ctrl+Tab in a box of several lines that a window's buttons follow,
// as the operator types them.
#pragma once

#include <QApplication>
#include <QPlainTextEdit>
#include <QTest>

#include <gtest/gtest.h>

namespace velkor::prova {

// In `testo`, which has the keyboard: `prima`, Ctrl+Tab and `dopo` written;
// then Tab goes to `primo` and to `secondo`, and two Shift+Tab come back to
// the box. The text is then `prima`, a tab and `dopo`.
inline void TabNelTesto(QPlainTextEdit* testo, const QWidget* primo, const QWidget* secondo, const QString& prima,
                        const QString& dopo)
{
    ASSERT_EQ(QApplication::focusWidget(), testo);
    QTest::keyClicks(testo, prima);
    QTest::keyClick(testo, Qt::Key_Tab, Qt::ControlModifier);
    QTest::keyClicks(testo, dopo);
    QTest::keyClick(testo, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), primo) << "Tab did not leave the text for the next button";
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), secondo);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), testo) << "Shift+Tab did not come back to the text";
    EXPECT_EQ(testo->toPlainText(), prima + QLatin1Char('\t') + dopo) << "Ctrl+Tab wrote no tab, or Tab wrote one";
}

} // namespace velkor::prova
