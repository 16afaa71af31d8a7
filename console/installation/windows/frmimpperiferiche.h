// The peripheral editor: one peripheral of this console's own server, edited
// in the working copy gPerifericaEdit. Five tabs (identity; type, use code,
// sectors and slot cards; sensors and outputs; type-11 zones; activation
// groups), laid out by the type chosen; the editors of the parts open from
// here and enable it again when they close. Nothing reaches a database
// until Save; deletions of sensors, zones and elements are marks until then.
// A save the database refuses keeps the window open with the edit and says
// so on its status line. One instance at a time, unloaded on save or close.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPlainTextEdit;
class QPushButton;
class QRadioButton;
class QTabWidget;

namespace velkor {

struct TPeriferica;

class FrmImpPeriferiche : public QWidget {
    Q_OBJECT
public:
    static constexpr int kNumTipi = 12;

    // The open window, created (loaded) on first use, holding `tenuta`
    // (the peripherals list it is opened from) until it closes.
    static FrmImpPeriferiche* Mostra(QWidget* tenuta);
    static FrmImpPeriferiche* Esistente();

    // A new peripheral numbered n (the number prompt has checked it).
    void NewPeriferica(qint16 n);
    // The peripheral selected in the peripherals window.
    void ApriPeriferica();
    // Refills the slot card list from gPerifericaEdit.
    void LoadListaSlots();
    // Refills the sensor lists (own sensors, or the zones, elements and
    // activation elements of type 11) from gPerifericaEdit.
    void CaricaListe();
    // Captions, fonts and the type options offered by the links present.
    void RefreshLingua();
    // The type option that is on (the last one on among 0..11; 0 when none).
    qint16 TipoScelto() const;

    // The record's fields in the controls (the type's layout applied).
    void SetPeriferica(const TPeriferica& rec);
    // The controls into a record; sector 0 mirrors the peripheral.
    void SaveImpPeriferica(TPeriferica& rec) const;

    QGroupBox* Periferica = nullptr; // top panel, caption with the code
    QPushButton* RegistraPerButton = nullptr;
    QPushButton* ChiudiPerButton = nullptr;
    QLabel* StatoRegistrazione = nullptr; // tells a save that the database refused
    QTabWidget* Schede = nullptr;

    // Tab 0
    QGroupBox* FrmDescrizione = nullptr;
    QLineEdit* Descrizione = nullptr;
    QGroupBox* FrmBreve = nullptr;
    QLineEdit* Breve = nullptr;
    QGroupBox* FrmLocazione = nullptr;
    QLineEdit* Locazione = nullptr;
    QGroupBox* FrmNote = nullptr;
    QPlainTextEdit* Note = nullptr;
    // Tab 1
    QGroupBox* FrmTipo = nullptr;
    std::vector<QRadioButton*> Tipo; // 0..11, index = peripheral type
    QGroupBox* FrmCodiceUso = nullptr;
    QLineEdit* CodiceUso = nullptr;
    QPushButton* SettoriButton = nullptr;
    QGroupBox* FrmListaSlot = nullptr;
    QListWidget* ListaSlots = nullptr;
    QPushButton* ApriSlot = nullptr;
    // Tab 2
    QGroupBox* FrmSensori = nullptr;
    QListWidget* ListaSensori = nullptr;
    QPushButton* AggiungiSensoreButton = nullptr;
    QPushButton* ApriSensoreButton = nullptr;
    QPushButton* CancellaSensoreButton = nullptr;
    QCheckBox* PerSettore = nullptr;
    QGroupBox* FrmReleCentrale = nullptr;
    QCheckBox* AbilitaReleCentrale = nullptr;
    QPushButton* ReleButton = nullptr;
    QCheckBox* AbilitaReleCentrale1 = nullptr;
    QCheckBox* AbilitaReleCentrale2 = nullptr;
    QGroupBox* FrmTelecomandi = nullptr;
    QCheckBox* Telec = nullptr;
    QPushButton* TelecomandiButton = nullptr;
    QGroupBox* FrmIngressiAusiliari = nullptr;
    QCheckBox* IngressiAusiliari = nullptr;
    QPushButton* IngressiAusiliariButton = nullptr;
    QGroupBox* FrmTrasmDevice = nullptr;
    QCheckBox* TrasmDevChk = nullptr;
    QPushButton* TrasmButton = nullptr;
    // Tab 3
    QGroupBox* FrmZone = nullptr;
    QListWidget* ListaZone = nullptr;
    QPushButton* AggiungiZonaButton = nullptr;
    QPushButton* ApriZonaButton = nullptr;
    QPushButton* CancellaZonaButton = nullptr;
    // Tab 4
    QGroupBox* FrmAttuazioni = nullptr;
    QListWidget* ListaAttuazioni = nullptr;
    QPushButton* AggiungiAttuazioni = nullptr;
    QPushButton* ApriAttuazioni = nullptr;
    QPushButton* CancellaAttuazioni = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmImpPeriferiche();
    void CreaScheda0();
    void CreaScheda1();
    void CreaScheda2();
    void CreaScheda34();
    void Collega();
    // The choice of type option i: Tipo of the working copy and the layout.
    void ScegliTipo(int i);
    void CaricaElementi();
    // Opens a part's editor: this window is disabled while the editor is
    // open; an editor that does not open leaves it enabled.
    void ApriSlotScelto();
    void AggiungiSensore();
    void ApriSensore();
    void CancellaSensore();
    void ApriZona();
    void CancellaZona();
    void ApriAttuazione();
    void CancellaAttuazione();
    void Registra();
    void Chiudi();

    // The short name as stored, which the box may shorten but not lengthen.
    QString m_breveRegistrato;
};

} // namespace velkor
