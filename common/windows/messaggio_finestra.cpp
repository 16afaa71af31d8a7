#include "common/windows/messaggio_finestra.h"

#include "common/windows/custode_finestre.h"

#include <QApplication>
#include <QPointer>

namespace velkor {

QMessageBox* NuovoMessaggio(QWidget* finestra, QMessageBox::Icon icona, const QString& testo,
                            QMessageBox::StandardButtons bottoni)
{
    QWidget* sotto = finestra ? finestra->window() : FinestraColFuoco();
    if (!sotto)
        sotto = QApplication::activeWindow();
    const QString titolo = sotto && !sotto->windowTitle().isEmpty() ? sotto->windowTitle()
                                                                    : QCoreApplication::applicationName();
    // Its own window with the shower as transient parent: the window manager
    // keeps it over that window, the keeper directly above it.
    auto* box = new QMessageBox(icona, titolo, testo, bottoni, sotto);
    box->setObjectName(QStringLiteral("Messaggio"));
    MostraSopra(box, sotto);
    return box;
}

int MostraMessaggio(QWidget* finestra, QMessageBox::Icon icona, const QString& testo,
                    QMessageBox::StandardButtons bottoni)
{
    QPointer<QMessageBox> box = NuovoMessaggio(finestra, icona, testo, bottoni);
    const int risposta = box->exec();
    delete box.data();
    return risposta;
}

} // namespace velkor
