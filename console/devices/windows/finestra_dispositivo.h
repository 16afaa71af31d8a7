// What the device list windows and the device editors share. Each is opened
// by another window (the peripheral editor, the main window, a list), which
// it disables while it is open and enables again on every way out; each is a
// single instance, forgotten when it closes.
//
// A list window: a frame with a sorted list and the Open and Close buttons;
// Open, or a double click on a row, opens the editor of the selected row
// (none selected: a beep) and disables the list until the editor closes.
// An editor: a title panel with the Save and Close buttons, a tab of the
// description (Descrizione, at most 30 characters, and Abilitato, with room
// for the device's own controls) and a tab of the automatic entries. Save
// writes the work copy back, tells the opener (which refills its list) and
// closes; Close drops the work copy.
#pragma once

#include "common/attivazione_automatica.h"
#include "common/formato.h"

#include <QPointer>
#include <QWidget>
#include <functional>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QListWidget;
class QListWidgetItem;
class QPushButton;
class QTabWidget;
class QVBoxLayout;

namespace velkor {

class EditorEntrate;
class SchedaMappe;

class FinestraDispositivo : public QWidget {
    Q_OBJECT
public:
    // The window enabled again (and brought up) when this one closes; it is
    // disabled now. Null: none.
    void ImpostaChiamante(QWidget* chiamante);
    QWidget* Chiamante() const { return m_chiamante; }
    bool Chiusa() const { return m_chiusa; }

protected:
    explicit FinestraDispositivo(const char* nome);
    void closeEvent(QCloseEvent* evento) override;
    // A button of this window, named and captioned by language text `testo`.
    QPushButton* Bottone(const char* nome, qint16 testo);

private:
    QPointer<QWidget> m_chiamante;
    bool m_chiusa = false;
};

// The single instance of window T, created on first use and forgotten once closed.
template <typename T>
class IstanzaDispositivo {
public:
    T* Apri(QWidget* chiamante)
    {
        if (!Esistente())
            m_istanza = new T();
        m_istanza->ImpostaChiamante(chiamante);
        return m_istanza;
    }
    T* Esistente() const { return m_istanza && !m_istanza->Chiusa() ? m_istanza.data() : nullptr; }

private:
    QPointer<T> m_istanza;
};

class ListaDispositivi : public FinestraDispositivo {
    Q_OBJECT
public:
    QGroupBox* Cornice = nullptr;
    QListWidget* Lista = nullptr;
    QPushButton* ApriButton = nullptr;
    QPushButton* ChiudiButton = nullptr;

protected:
    // Names of the window, its frame, its list and its Open button.
    ListaDispositivi(const char* nome, const char* cornice, const char* lista, const char* apri);
    // Captions (frame text `testoCornice`, Open 163, Close 161) and fonts.
    void ImpostaTesti(qint16 testoCornice);
    // Appends a row carrying `dato` (and `dato2`, for rows that need two numbers).
    void AggiungiVoce(const QString& testo, int dato, int dato2 = 0);
    // Opens the editor of a row; this window is disabled by the editor.
    virtual void ApriVoce(const QListWidgetItem& voce) = 0;

private:
    void Apri();
};

class EditorDispositivo : public FinestraDispositivo {
    Q_OBJECT
public:
    QGroupBox* Pannello = nullptr;
    QPushButton* RegistraButton = nullptr;
    QPushButton* ChiudiButton = nullptr;
    QTabWidget* SSTab1 = nullptr;
    QGroupBox* FrmDescrizione = nullptr;
    QLineEdit* Descrizione = nullptr;
    QCheckBox* Abilitato = nullptr;
    EditorEntrate* Entrate = nullptr;

    // Called after each save, before the editor closes (the opener refills its list).
    void ImpostaDopoRegistrazione(std::function<void()> registrato) { m_registrato = std::move(registrato); }

protected:
    // Names of the window, the title panel and its two buttons; `conPreset`
    // gives the entry grid the camera preset column.
    EditorDispositivo(const char* nome, const char* pannello, const char* registra, const char* chiudi, bool conPreset);
    // The title panel's caption (with its leading blank, as the panel shows
    // it); the title bar reads the same words without the blanks around them.
    void ImpostaTitolo(const QString& didascalia);
    // The description tab's layout, where the device adds its own controls.
    QVBoxLayout* Scheda0() const { return m_scheda0; }
    // Copies the controls into the work copy and the work copy into the
    // device; false when the device no longer exists (the editor then closes
    // without telling the opener).
    virtual bool Registra() = 0;
    // Adds tab 2, the device's own map placements 1..`numMappe` of the work
    // copy (which lives as long as the editor); `apri` opens the placing
    // window on placement P. A placing window still open closes with the editor.
    SchedaMappe* AggiungiSchedaMappe(Tabella1<TMappaDevice>& mappe, qint16& numMappe,
                                     std::function<void(qint16 posizione)> apri);
    void closeEvent(QCloseEvent* evento) override;

private:
    void Salva();

    SchedaMappe* m_schedaMappe = nullptr;

    QVBoxLayout* m_scheda0 = nullptr;
    std::function<void()> m_registrato;
};

} // namespace velkor
