// The console's help: the file "Kord<n>.html" of the application folder, n the
// current language, shown in a help window at the anchor "5" (the main
// window's topic). A missing file is logged and the operator told so. One
// window, created on first use and forgotten when it closes.
#pragma once

#include <QString>
#include <QWidget>

class QTextBrowser;

namespace velkor {

// The help file of the current language.
QString FileGuida();
// Menu "?" and toolbar button 19.
void MostraGuida();

class FrmGuida : public QWidget {
public:
    static FrmGuida* Aperta();
    // Opens (or brings up) the window on the file, at the anchor.
    static FrmGuida* Mostra(const QString& file, const QString& ancora);

    QTextBrowser* Testo = nullptr;

private:
    FrmGuida();
};

} // namespace velkor
