// The per-peripheral rights of one category of the edited operator
// (gCategoriaAlcune): list 0 the peripherals (or, for the camera categories,
// the cameras) available, list 1 those chosen, both sorted and multi-select,
// each item carrying ServId x 1000 + CodPeriferica (recorder x 1000 + camera)
// so that equal descriptions stay distinct. Add and Remove (or a double
// click) move the selected items; Save sets the category's flags in the
// edited record only (the editor's own save writes it). Any way out enables
// the editor again. No title bar; centred on the screen.
#pragma once

#include <QWidget>
#include <vector>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace velkor {

class FrmAlcune : public QWidget {
    Q_OBJECT
public:
    static FrmAlcune* Mostra();
    static FrmAlcune* Aperta();

    // -1 when character x of the text is "1"; 0 otherwise and when the text
    // is shorter than x.
    static qint16 IsTIDE(const QString& testo, int x);

    QGroupBox* frmlistaAlcune = nullptr;
    std::vector<QGroupBox*> FrmElenchi;  // 0 available, 1 chosen
    std::vector<QListWidget*> ListaAlcune;
    QPushButton* AggiungiButton = nullptr;
    QPushButton* TogliButton = nullptr;
    QPushButton* RegistraButton = nullptr;
    QPushButton* AnnullaButton = nullptr;

    // Moves the selected items of list `da` to the other list; a beep when
    // none is selected.
    void Sposta(int da);
    void Registra();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmAlcune();
    void Carica();
    int m_categoria = 0;
};

} // namespace velkor
