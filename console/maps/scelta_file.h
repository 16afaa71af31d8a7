// What a window asks of the picture and icon file chooser: one request that
// says which files to offer (the pictures or the drawings of the data
// folder's map/, or the icons of its icons/) and what to do with the choice.
// The chooser offers, and hands back, only bare names of files of that folder;
// a name with a path separator, ":" or ".." is refused.
#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class QWidget;

namespace velkor {

struct RichiestaFile {
    bool Icona = false;   // an icon of icons/; else a map picture of map/
    bool Disegno = false; // a map request for a drawing (SVG) rather than a picture
    QString Richiedente;  // the window that asked, for the log
    // The file taken, as a bare name.
    std::function<void(const QString& nome)> Prendi = [](const QString&) {};
    // The default picture chosen (icon requests).
    std::function<void()> Predefinita = [] {};
    // Every way out of the chooser ends here.
    std::function<void()> Fine = [] {};
};

// The folder of a request: gPathDati + "map/" or "icons/".
QString CartellaRichiesta(const RichiestaFile& richiesta);
// The names of the files of the request's folder that it offers, sorted:
// icons ".ico"; drawings ".svg"; pictures the kinds a map shows (".bmp",
// ".png", ".jpg", ".jpeg", ".gif", ".svg").
QStringList ElencoFileRichiesta(const RichiestaFile& richiesta);
// A bare name of an offered file of the request's folder.
bool NomeFileAccettato(const RichiestaFile& richiesta, const QString& nome);
// Hands an accepted name to the requester and ends the request; a name that
// is not accepted is refused with a line in the error log: false.
bool PrendiFileRichiesta(const RichiestaFile& richiesta, const QString& nome);

// Shows the chooser for a request (defined by the windows layer,
// console/maps/windows/frmfiles.cpp): for the editors of other folders. The
// chooser holds `tenuta`, the window that asked, until it closes.
void MostraSceltaFile(const RichiestaFile& richiesta, QWidget* tenuta);

} // namespace velkor
