// The event search window: days, hours, one peripheral, event codes and
// operators, in the live database or a history file chosen with the file
// chooser; the result is listed in the list window or printed on
// destination 2. One instance at a time.
#pragma once

#include "console/events/windows/finestra_ricerca.h"

class QRadioButton;

namespace velkor {

class FrmArchivio : public FinestraRicerca {
    Q_OBJECT
public:
    // Opens the window over the main window (search menu entry, toolbar).
    static FrmArchivio* Mostra();
    static FrmArchivio* Esistente();

    QGroupBox* frmeventi = nullptr;
    QCheckBox* EvTutti = nullptr;
    QListWidget* LEventi = nullptr;     // item data: the code
    QGroupBox* FrmOperatori = nullptr;
    QCheckBox* OpTutti = nullptr;
    QListWidget* LOperatori = nullptr;  // entries "code surname name"
    QRadioButton* Tipo0 = nullptr;      // print
    QRadioButton* Tipo1 = nullptr;      // list

    bool CambiaArchivio(const QString& nome) override;
    CriteriRicerca Criteri() const override;

protected:
    bool ConListe() const override { return true; }
    void Cerca() override;
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmArchivio();
};

} // namespace velkor
