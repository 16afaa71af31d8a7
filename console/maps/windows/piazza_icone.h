// What the placing windows share: a picture or drawing with one icon per
// object placed on it, dragged by the operator to its place. A press on an
// icon picks it (its description shows above the picture); releasing it on
// the picture puts the icon's top-left corner at the point less half the icon
// side; releasing it on another icon places it likewise from that icon's
// stored place; anywhere else the icon stays where it was. Moving over an icon
// shows its label. Positions are twips from the picture's top-left corner.
#pragma once

#include <QPixmap>
#include <QPointer>
#include <QPointF>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QPushButton;
class QScrollArea;

namespace velkor {

class PiazzaIcone : public QWidget {
    Q_OBJECT
public:
    QWidget* PictMappa = nullptr;
    std::vector<QLabel*> ImgSensMappa; // 0: the template, hidden; 1..n the objects
    QLabel* Lbl = nullptr;
    QLabel* SensoreSelezionato = nullptr;
    QPushButton* ChiudiMappaButton = nullptr;

    // The icon side in twips for the icon size (the template keeps its side
    // for an unknown size code).
    void SetDimIcone();
    double LatoIcona() const { return m_lato; }
    // The icon being dragged, 0 none.
    int IconaTrascinata() const { return m_trascina ? m_selezionato : 0; }

protected:
    explicit PiazzaIcone(QWidget* area);

    // The objects: how many, their picture, stored place and description.
    virtual int NumIcone() const = 0;
    virtual QPixmap ImmagineIcona(int i) const = 0;
    virtual QPointF PosizioneIcona(int i) const = 0;
    virtual bool IconaVisibile(int i) const { Q_UNUSED(i); return true; }
    virtual QString DescrizioneIcona(int i) const = 0;
    // The icon moved: its new place.
    virtual void SpostaIcona(int i, QPointF posizione) = 0;
    // The label kind of the icons (MostraEtichettaIcona) and the number it
    // names for icon i.
    virtual qint16 TipoEtichetta() const = 0;
    virtual qint32 NumeroEtichetta(int i) const { return i; }

    // Shown over the whole screen.
    void MostraMassimizzata();
    // The icons anew from the objects; the old ones go.
    void PosizionaIcone();
    // Runs one loading step: a failing step shows "errore in caricamento
    // mappa" and loading goes on.
    static void PassoCaricamento(const std::function<void()>& passo);
    // The picture of a map file into the picture box, sized to it (640 x 480
    // empty when it cannot be read: then it throws, naming `chi` in the log).
    static void CaricaFigura(QLabel* figura, const QString& nome, const QString& chi);
    // The area's scroll box, for the window's own layout.
    QScrollArea* Scorrimento() const { return m_scorrimento; }

    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    // The buttons along the top, the picture below them.
    void resizeEvent(QResizeEvent* evento) override;
    // The buttons of the window, right to left from the top-right corner
    // (the close button first).
    std::vector<QPushButton*> m_bottoni;
    // One more button, left of those there are, named `nome`.
    QPushButton* AggiungiBottone(const char* nome);

private:
    void Premi(int i);
    void Rilascia(const QPoint& globale);
    void Etichetta(int i);

    QScrollArea* m_scorrimento = nullptr;
    double m_lato = 480;
    bool m_trascina = false;
    int m_selezionato = 0;
};

} // namespace velkor

namespace velkor {

// The placing windows of the map editor: the icons are the items of the
// working copy gMappaInModifica.
class PiazzaItemMappa : public PiazzaIcone {
    Q_OBJECT
public:
    // The items' descriptions in the working copy.
    void GetDescrItems();

protected:
    using PiazzaIcone::PiazzaIcone;

    // Opens the one window of a kind on the working copy, loaded anew.
    template <typename Finestra>
    static Finestra* Apri(QPointer<Finestra>& istanza)
    {
        if (!istanza)
            istanza = new Finestra();
        istanza->Carica();
        istanza->MostraMassimizzata();
        return istanza;
    }
    // The loading steps: captions, icon size, descriptions, the picture or
    // drawing, the icons.
    void Carica();
    // Loads the picture or drawing of the working copy; throws when it
    // cannot be read (the area is then empty).
    virtual void CaricaImmagine() = 0;

    int NumIcone() const override;
    QPixmap ImmagineIcona(int i) const override;
    QPointF PosizioneIcona(int i) const override;
    bool IconaVisibile(int i) const override;
    QString DescrizioneIcona(int i) const override;
    void SpostaIcona(int i, QPointF posizione) override;
};

} // namespace velkor
