// The map editor FrmImpMappa: one map of the maps database on its working copy
// gMappaInModifica (console/maps/editor_mappe.h): title, picture or drawing and
// its file, drawing layout, enabled flag and level (0 the main map, 1..4), and
// the grid of its items, added through the item dialog and placed in the
// placing windows. The save appends a new map or overwrites the edited one;
// closing drops the copy. The map list is disabled while the editor is open.
#pragma once

#include <QWidget>
#include <array>

class QCheckBox;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QSvgRenderer;
class QTabWidget;
class QTableWidget;

namespace velkor {

class AreaDisegno;
struct ParteDisegno;

class FrmImpMappa : public QWidget {
    Q_OBJECT
public:
    // Opens the editor on map `selezionata` of gMappe, or on a new map for 0,
    // holding `tenuta` (the maps list) until it closes.
    static FrmImpMappa* Mostra(qint16 selezionata, QWidget* tenuta);
    static FrmImpMappa* Aperta();
    ~FrmImpMappa() override;

    QLabel* PanelMappe = nullptr;
    QPushButton* RegistraMappaButton = nullptr;
    QPushButton* ChiudiMappaButton = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QLineEdit* Descrizione = nullptr;
    QGroupBox* FrmNomeFile = nullptr;
    std::array<QRadioButton*, 2> Bmp{}; // 0 picture, 1 drawing
    QLineEdit* NomeFile = nullptr;
    QPushButton* CercaFileButton = nullptr;
    QComboBox* Layout = nullptr;
    QLabel* LblLayout = nullptr;
    QLabel* ImageBmp = nullptr;
    AreaDisegno* ImageDwg = nullptr;
    QCheckBox* Abilitato = nullptr;
    QComboBox* Livello = nullptr;
    QPushButton* AggiungiItemButton = nullptr;
    QPushButton* TogliItemButton = nullptr;
    QPushButton* ApriMappa = nullptr;
    QTableWidget* GridItem = nullptr;

    // Adds an item to the working copy and its row to the grid; an item equal
    // to one there is not added again.
    void AddMItem(const QString& s1, const QString& s2, const QString& s3, qint16 TipoItem, qint16 CodPeriferica,
                  qint16 settore, qint16 NumSensore, qint16 IdCamera, qint16 NumCamera, qint16 SubMappa);
    // The layout list from the drawing shown.
    void LoadLayout();
    void ClearGridItem();
    // The file chosen: into NomeFile, with its preview (and layouts).
    void ImpostaFile(const QString& nome);
    // The layout chosen: "Model" for position 0 or none, else its name.
    QString LayoutScelto() const;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    explicit FrmImpMappa(qint16 selezionata);
    void CreaControlli();
    void RefreshLingua();
    void Carica();
    void CaricaGrigliaItem();
    void AggiungiRigaItem(int i, const QStringList& testi);
    void SceltoBmp(int opzione);
    void MostraAnteprima();
    void CercaFile();
    void TogliItem();
    void AggiungiItem();
    void Piazza();
    void Registra();

    qint16 m_selezionata = 0;
    bool m_impostaOpzioni = false;
    bool m_chiuso = false;
    QSvgRenderer* m_disegno = nullptr;
    ParteDisegno* m_parte = nullptr;
};

} // namespace velkor
