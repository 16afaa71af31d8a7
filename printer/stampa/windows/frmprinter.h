// The printer set-up window: one drop-down list per print destination with
// "LPT1", "LPT2", no printer and the system printers. "&Imposta" puts the
// choice in force and stores it; without the printer-settings right the
// window only shows the assignment. Not modal; it unloads on either button or
// when closed.
#pragma once

#include <QWidget>
#include <array>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QPushButton;

namespace velkor {

class Stampa;

class FrmPrinter : public QWidget {
    Q_OBJECT
public:
    explicit FrmPrinter(Stampa& stampa);

    // Fills the lists, selects each destination's printer and shows
    // "&Imposta" only with `Accesso`.
    void LoadImpStampanti(bool Accesso);

    // Controls; index 0..3 is destination 1..4.
    QGroupBox* frmStampanti = nullptr;
    std::vector<QLabel*> LblDescrTipoStampa;
    std::vector<QComboBox*> ListaStampanti;
    QPushButton* ImpStampantiButton = nullptr;
    QPushButton* AnnullaStampantiButton = nullptr;

    // List position of a printer code: 0 "LPT1", 1 "LPT2", 2 no printer, 3
    // onward the system printers; and back.
    static int PosizioneDiCodice(qint16 codice) { return codice + 3; }
    static qint16 CodiceDiPosizione(int posizione) { return static_cast<qint16>(posizione - 3); }

private:
    void ImpostaTestiStampanti();
    std::array<qint16, 4> LeggiSceltaStampanti() const;
    void ImpStampantiButton_Click();

    Stampa& m_stampa;
};

} // namespace velkor
