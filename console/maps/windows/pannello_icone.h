// What the relay panel and the camera panel share: a window on the window
// stack with the title panel SSPanel1 along the top (its close button
// ChiudiPannelloButton and the caption of the icon last clicked), one icon
// per entry of the panel's logic (console/maps/pannello_relay.h,
// pannello_telecamere.h) at the place the placement rule gave it, the short
// label under each icon, and the tooltip label Lbl that names the icon under
// the mouse. Positions are the entries' twips; the title panel's controls
// are laid out for the design size and scaled.
#pragma once

#include "console/maps/posizioni_pannello.h"

#include <QPixmap>
#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QFrame;
class QLabel;
class QPushButton;

namespace velkor {

class PannelloIcone : public QWidget {
    Q_OBJECT
public:
    QFrame* SSPanel1 = nullptr;
    QPushButton* ChiudiPannelloButton = nullptr;
    QLabel* Lbl = nullptr;
    // 0: the template, hidden; 1..n the entries' icons and labels.
    std::vector<QLabel*> Icone;
    std::vector<QLabel*> Etichette;

    // A press, a double-click and the mouse over icon n (what the window's
    // mouse events call; tests call them too).
    virtual void ClickIcona(int n) { Q_UNUSED(n); }
    virtual void DoppioClickIcona(int n) { Q_UNUSED(n); }
    void MostraEtichetta(int n);

protected:
    // `nomeIcone` and `nomeEtichette` name the icons ("ImgRelay") and the
    // labels ("DescrBreveRelay"); `tipoEtichetta` is the tooltip kind of the
    // icon store.
    PannelloIcone(qint16 idFinestra, const char* nomeIcone, const char* nomeEtichette, qint16 tipoEtichetta);

    // The one window of a kind: made and loaded when there is none, else
    // brought up again.
    template <typename Finestra>
    static Finestra* MostraUnica(QPointer<Finestra>& istanza, const std::function<Finestra*()>& crea)
    {
        if (!istanza) {
            istanza = crea();
            static_cast<PannelloIcone*>(istanza.data())->Carica();
        } else {
            istanza->Apri();
        }
        return istanza.data();
    }
    // The loading steps of the window.
    virtual void Carica() = 0;
    // The window onto the window stack and on the screen, over the main
    // window's area.
    void Apri();
    // A button of the title panel at its design Left and width (495 high).
    QPushButton* BottoneTitolo(const char* nome, double left, double larghezza);
    // The caption of the title panel (Left 240, Top 240, width 3495).
    QLabel* DidascaliaTitolo(const char* nome);
    // The template icon's picture and side.
    void ImpostaModello(const QPixmap& immagine, double lato);
    // One icon (the template's picture) and one label for entries 1..n of
    // `voci`, each label with its text; the old ones go first.
    void CreaIcone(const Tabella1<VocePannello>& voci, int n, const std::function<QString(int)>& etichetta);
    void RimuoviIcone();
    // The step of the loading: a failing step shows `messaggio` and loading
    // goes on.
    static void PassoCaricamento(const QString& messaggio, const std::function<void()>& passo);
    // The icons and labels are unloaded; the subclass empties its entries.
    virtual void Scarica() = 0;

    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void resizeEvent(QResizeEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    int IndiceIcona(QObject* oggetto) const;

    const Tabella1<VocePannello>* m_voci = nullptr;
    qint16 m_id = 0;
    qint16 m_tipoEtichetta = 0;
    double m_lato = 480;
    bool m_inPila = false;
};

} // namespace velkor
