// The map tab of the device editors, driven as an operator drives it: pictures
// in map/ of the data folder, and the file chooser taking one of them.
#pragma once

#include "console/base/routine_comuni.h"
#include "console/maps/windows/frmfiles.h"

#include <QDir>
#include <QImage>
#include <QListWidget>
#include <QPushButton>
#include <initializer_list>

namespace velkor::prova {

// Pictures of 40 x 30 pixels in map/ of the data folder.
inline void FigureMappa(std::initializer_list<const char*> nomi)
{
    QDir().mkpath(gPathDati + QStringLiteral("map"));
    for (const char* nome : nomi) {
        QImage figura(40, 30, QImage::Format_RGB32);
        figura.fill(Qt::white);
        figura.save(gPathDati + QStringLiteral("map/") + QString::fromLatin1(nome), "PNG");
    }
}

// The open chooser takes file `nome`; true when it then closed.
inline bool ScegliNelChooser(const QString& nome)
{
    frmFiles* scelta = frmFiles::Aperta();
    if (!scelta)
        return false;
    const QList<QListWidgetItem*> righe = scelta->ListaFiles->findItems(nome, Qt::MatchExactly);
    if (righe.isEmpty())
        return false;
    scelta->ListaFiles->setCurrentItem(righe.first());
    scelta->ImpImageButton->click();
    return frmFiles::Aperta() == nullptr;
}

} // namespace velkor::prova
