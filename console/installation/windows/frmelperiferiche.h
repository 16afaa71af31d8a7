// The peripheral directory: every known peripheral, by code or by name
// (gElencoAlfabetico), in two lists side by side whose row i belongs to the
// same peripheral: its code and its name. Each row carries ServId and the
// peripheral's number as item data, for the sheet printed after the
// confirmation. Prints the list or one peripheral's sheet on destination 3.
// Opened over the main window; one instance at a time.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

class QLabel;
class QListWidget;
class QListWidgetItem;
class QPushButton;

namespace velkor {

class FrmElPeriferiche : public QWidget {
    Q_OBJECT
public:
    // Role of the row's item data that holds ServId (the number is Qt::UserRole).
    static constexpr int kRuoloServId = Qt::UserRole + 1;

    // Opens the directory over the main window, ordered by gElencoAlfabetico.
    static FrmElPeriferiche* Mostra();
    static FrmElPeriferiche* Esistente();

    std::vector<QListWidget*> ListaPeriferiche; // 0 codes, 1 names
    std::vector<QLabel*> Label1;                // headings 0 and 1
    QPushButton* StampaElencoButton = nullptr;
    QPushButton* StampaPerifericaButton = nullptr;
    QPushButton* ChiudiButton = nullptr;

    // The peripheral whose sheet the confirmation prints.
    qint16 ServIdDaStampare() const { return m_servIdStampa; }
    qint16 CodPerifericaDaStampare() const { return m_codStampa; }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmElPeriferiche();
    void Carica();
    void Seleziona(int lista, QListWidgetItem* voce);
    void StampaElenco();
    void StampaScheda();

    qint16 m_servIdStampa = 0;
    qint16 m_codStampa = 0;
};

} // namespace velkor
