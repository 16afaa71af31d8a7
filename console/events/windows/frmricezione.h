// The reception window: the operator's main view of what is happening. The
// list of events waiting for attention (newest at the top), the peripherals
// that have events of the chosen category, the category icons, the cameras,
// the maps, and the buttons that lead to the site card, commands, remote
// controls, multiple commands, maps and silence.
//
// The window shows the reception lists of liste_ricezione.h and follows their
// signals; it writes back only what the operator clicks (the selected entry,
// the key and zone last clicked). One instance, created on first use, hidden
// and shown but never destroyed while the console runs.
#pragma once

#include "common/platform/timer.h"

#include <QWidget>
#include <functional>
#include <vector>

class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QFrame;

namespace velkor {

class FrmRicezione : public QWidget {
    Q_OBJECT
public:
    // The one window, created (loaded) on first use.
    static FrmRicezione* Istanza();
    // The window if it was created; null otherwise.
    static FrmRicezione* Esistente();
    // Destroys the window and stops the open-zone timer that its loading set
    // (tests: a fresh window per test).
    static void Distruggi();

    // Captions and fonts in the current language.
    void RefreshVersione();
    // Window and icon sizes scaled to the main window.
    void AdattaRisoluzione();
    // Rebuilds the camera list from the recorders, the map list from the maps.
    void LoadListaCamere();
    void LoadListaMappe();
    // Hides the camera list; the camera icon comes back when recorders exist.
    void SpegniListaTelecamere();

    // The recorder index and camera number last clicked in the camera list (0: none).
    qint16 RegistratoreCliccato() const { return m_registratore; }
    qint16 TelecameraCliccata() const { return m_telecamera; }

    // Controls, named as the system names them.
    QFrame* PanelRicezione = nullptr;
    std::vector<QLabel*> Img; // 0..13 and 17 (14..16 null)
    QLabel* Lbl = nullptr;
    QGroupBox* FrmEventi = nullptr;
    QListWidget* ListaEventi = nullptr;
    QGroupBox* frmperiferiche = nullptr;
    QListWidget* ListaPeriferiche = nullptr;
    QLineEdit* scheda = nullptr;
    QGroupBox* FrmListaTelecamere = nullptr;
    QListWidget* ListaTelecamere = nullptr;
    QComboBox* ListaMappe = nullptr;
    QPushButton* SchedaButton = nullptr;
    QPushButton* ComandiButton = nullptr;
    QPushButton* TelecomandiButton = nullptr;
    QPushButton* MultiButton = nullptr;
    QPushButton* MappaButton = nullptr;
    QPushButton* MappaPerButton = nullptr;
    QPushButton* SpegniButton = nullptr;
    QPushButton* ChiudiButton = nullptr;
    QPushButton* PannelloButton = nullptr;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmRicezione();
    void CreaControlli();
    void Collega();
    // The event list's frame on the screen: the camera windows leave it uncovered.
    QRect ZonaEventi() const;

    // Following the lists.
    void MostraEventi();
    void MostraSelezione(int indice);
    void MostraPeriferiche();
    void MostraIcone();

    // The operator's clicks.
    void MostraEtichettaIcona(int i);
    void ClickImg(int i);
    void ClickEvento(int riga);
    void DestroEvento(int riga);
    void ClickPeriferica(int riga);
    void ClickTelecamera(int riga);
    void DoppioClickTelecamera(int riga);
    void ClickMappa(int indice);
    void Scheda();
    void Comandi();
    void Telecomandi();
    void Multi();
    void Mappa();
    void MappaPer();
    void Chiudi();
    // Runs a window that opens over this one: this window stays disabled only
    // when one opened.
    void ApriSopra(const std::function<bool()>& apri);

    qint16 m_registratore = 0;
    qint16 m_telecamera = 0;
    bool m_aggiornamento = false;
    // The icon whose name the label shows, -1 none.
    int m_iconaEtichetta = -1;
};

} // namespace velkor
