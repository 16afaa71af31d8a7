// The peripherals window: the peripherals of the local server, one row each
// (the code in three digits and the description; the row's data is the
// code), sorted, with the buttons that create, open and delete one. Filled
// once at start-up; afterwards the registration and the deletion keep its
// rows. Closing hides it; it lives for the whole run.
#pragma once

#include <QPointer>
#include <QWidget>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace velkor {

class FrmLPeriferiche : public QWidget {
    Q_OBJECT
public:
    static FrmLPeriferiche* Istanza();
    // The setup menu's entry: the main window disabled, the window centred and shown.
    static void MostraDaMenu();
    // The toolbar's key: centred and shown, the main window left as it is.
    static void MostraDaToolbar();

    QGroupBox* frmlistaperiferiche = nullptr;
    QListWidget* ListaPeriferiche = nullptr;
    QPushButton* NuovaPerButton = nullptr;
    QPushButton* ApriPerButton = nullptr;
    QPushButton* CancellaPerButton = nullptr;
    QPushButton* ChiudiButton = nullptr;

    void RefreshLingua();
    void AggiungiRiga(const QString& riga, qint16 CodPeriferica);
    // Removes the first row whose data is that code.
    void TogliRiga(qint16 CodPeriferica);
    // The code of the selected row; 0 when no row is selected.
    qint16 CodiceSelezionato() const;
    QString RigaSelezionata() const;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmLPeriferiche();
    void Nuova();
    void Apri();
    void Cancella();
    void Chiudi();
};

// Fills the window with the local server's peripherals (start-up). Logs
// "errore LoadListaPeriferiche".
void LoadListaPeriferiche();
// Captions and fonts of the window in the current language.
void RefreshVersioneListaPeriferiche();
// Removes the row of a code from the window.
void TogliListaPeriferiche(qint16 CodPeriferica);
// The window's rows for the registration of a peripheral
// (PorteFinestraPeriferiche), filled once by the shell's wiring.
void CablaFinestraListaPeriferiche();

} // namespace velkor
