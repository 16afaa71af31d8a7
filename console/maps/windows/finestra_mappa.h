// What the two map windows share: the reception lines of the units on the map,
// the legend, the tour controls, the item icons with their labels, and the
// menus "Spegni" and "Chiudi". Each window draws the state the map logic
// computed (console/maps/vista_mappa.h) on its own map area: frmMappaBmp a
// picture, frmMappaDwg an SVG drawing. Clicks and mouse movement go back to
// the logic.
#pragma once

#include <QWidget>
#include <vector>

class QComboBox;
class QLabel;
class QMenuBar;
class QAction;
class QPushButton;
class QScrollArea;

namespace velkor {

class FinestraMappa : public QWidget {
    Q_OBJECT
public:
    // Redraws everything from the logic's state; `immagine` reloads the map area.
    void Aggiorna(bool immagine);
    // Shows the window maximised on the map the logic prepared; a window not
    // on the screen goes onto the window stack.
    void Apri();

    QComboBox* ListaEventi = nullptr;
    QWidget* PictMappa = nullptr;
    std::vector<QLabel*> ImgSensMappa; // 0: template, hidden; 1..NumItem the items
    QLabel* LblMappa = nullptr;
    std::vector<QLabel*> Img;          // legend 0..11
    QLabel* Lbl = nullptr;
    std::vector<QPushButton*> ComandoGiroMappe; // 0 start, 1 stop
    QLabel* IconeMappa = nullptr;
    QLabel* Label1 = nullptr;
    QMenuBar* Menu = nullptr;
    QAction* SpegniMnu = nullptr;
    QAction* mnuChiudi = nullptr;

protected:
    FinestraMappa(qint16 idFinestra, QWidget* area);
    // Loads the map picture or drawing into the map area and sizes it.
    virtual void CaricaImmagine() = 0;
    // The label kind of the item icons (12 bitmap, 13 drawing).
    virtual qint16 TipoEtichetta() const = 0;
    // The logic still counts this window open (false once it closed it).
    virtual bool ApertaPerLaLogica() const = 0;

    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;

private:
    void CreaControlli();
    void RimuoviIconeItem();
    void PosizionaIcone();
    void EtichettaItem(int i);
    void EtichettaLegenda(int i);

    QScrollArea* m_scorrimento = nullptr;
    qint16 m_id = 0;
    bool m_chiusa = true;
};

} // namespace velkor
