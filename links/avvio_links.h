// Start-up of the links program, before its main window is built: the
// editing state, the application folder (the current directory), the
// language texts and the error log, then the tables of the folder: links and
// workstation, their panels, relay cards, video recorders and tape controllers.
#pragma once

#include <QString>

namespace velkor::links {

void AvvioLinks(const QString& cartella);

} // namespace velkor::links
