// The report search window: reports by days, hours and peripheral, in
// Reports.mdb or another database chosen with the file chooser; the result
// is listed in the list window, where a report opens in the report window.
// One instance at a time.
#pragma once

#include "console/events/windows/finestra_ricerca.h"

namespace velkor {

class FrmVerbale : public FinestraRicerca {
    Q_OBJECT
public:
    // Opens the window over the main window (reports menu entry).
    static FrmVerbale* Mostra();
    static FrmVerbale* Esistente();

    bool CambiaArchivio(const QString& nome) override;

protected:
    void Cerca() override;
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmVerbale();
};

} // namespace velkor
