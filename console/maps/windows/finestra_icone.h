// What the icon set-up windows share: for each index of an icon kind its
// picture (a click asks the file chooser for another, or for the default
// picture), its caption or name, and the hidden name of its file; confirming
// writes the whole kind, hidden indexes included, and cancelling changes
// nothing. The main window is disabled while one is open.
#pragma once

#include "common/windows/custode_finestre.h"
#include "console/base/finestra_principale.h"
#include "console/base/windows/finestre_comuni.h"

#include <QPointer>
#include <QWidget>
#include <vector>

class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;

namespace velkor {

class FinestraIcone : public QWidget {
    Q_OBJECT
public:
    QGroupBox* frmlistaIcone = nullptr;
    std::vector<QLabel*> Img;                 // per index of the kind
    std::vector<QLabel*> LabelIcone;          // captions (null where the name is typed)
    std::vector<QLineEdit*> DescrTipiSensori; // typed names (sensor types only)
    std::vector<QLineEdit*> FileImgSensore;   // hidden: the picture's file
    QPushButton* ImpIconeButton = nullptr;
    QPushButton* AnnullaIconeButton = nullptr;

    // Deleted while open (the console never does, a caller may): the main
    // window is given back as when it closes.
    ~FinestraIcone() override;

    qint16 Tipo() const { return m_tipo; }
    // Captions and fonts in the current language.
    void RefreshLingua();
    // Asks the file chooser for the picture of index i.
    void ScegliIcona(int i);

protected:
    // A window of icon kind `tipo`: `visibili` the indexes shown, in rows of
    // `perColonna` (columns side by side), captions or typed names.
    FinestraIcone(qint16 tipo, const std::vector<int>& visibili, int perColonna, bool nomiDigitati);
    // The language texts of the captions (per index), of the frame (after
    // text 430; 0 alone) and of the two buttons.
    void ImpostaTesti(std::vector<qint16> etichette, qint16 cornice, qint16 conferma, qint16 annulla);
    // Pictures, files and names from the icon table.
    void UpdateIcone();
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void Conferma();

    qint16 m_tipo;
    std::vector<qint16> m_etichette;
    qint16 m_cornice = 0;
    qint16 m_conferma = 167;
    qint16 m_annulla = 168;
};

// Opens a set-up window over the disabled main window: the one instance,
// created on first use and forgotten when it closes.
template <typename Finestra>
Finestra* MostraSopraPrincipale(QPointer<Finestra>& istanza)
{
    // A window closed but not deleted yet is not shown again: a new one
    // starts from the stored values.
    if (istanza && !istanza->isVisible())
        delete istanza.data();
    if (!istanza)
        istanza = new Finestra();
    MostraTenendo(istanza, FinestraPrincipale(), true);
    return istanza;
}

} // namespace velkor
