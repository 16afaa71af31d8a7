// Driving a modal window from a test: the window's own event loop runs the
// action once the window named `nome` is the active modal one, so a test can
// fill and accept a chooser or a login that the code under test opens with
// exec(). A window that does not come within five seconds is a failure, and
// the modal window in its place, if any, is rejected so that the test ends.
#pragma once

#include <QApplication>
#include <QDeadlineTimer>
#include <QDialog>
#include <QTimer>
#include <functional>
#include <gtest/gtest.h>

namespace velkor::prova {

inline void QuandoSiApre(const QString& nome, std::function<void(QWidget*)> azione)
{
    auto* controllo = new QTimer;
    const QDeadlineTimer scadenza(5000);
    QObject::connect(controllo, &QTimer::timeout, controllo, [controllo, nome, azione, scadenza] {
        QWidget* finestra = QApplication::activeModalWidget();
        if (finestra && finestra->objectName() == nome) {
            controllo->deleteLater();
            controllo->stop();
            azione(finestra);
        } else if (scadenza.hasExpired()) {
            controllo->deleteLater();
            controllo->stop();
            ADD_FAILURE() << "the window " << nome.toStdString() << " did not open";
            if (auto* altro = qobject_cast<QDialog*>(finestra))
                altro->reject();
        }
    });
    controllo->start(1);
}

} // namespace velkor::prova
