// SirenaFrm "Sounds Setting": the window of the sound configuration program.
// The list of the 20 slots; the selected slot's description, file and kind;
// "Select File" opens the chooser on "*.wav" or "*.mid"; "Play" and "Stop"
// try the sound; "&Save" writes the 20 slots, "&Quit" ends without saving.
#pragma once

#include "utilities/soundcfg/gestione_suoni.h"

#include <QWidget>
#include <array>
#include <functional>

class QLineEdit;
class QListWidget;
class QPushButton;
class QRadioButton;

namespace velkor::soundcfg {

class SirenaFrm : public QWidget {
    Q_OBJECT
public:
    // Reads the slots of `cartella`'s suoni.mdb; `dispositivo` plays the
    // sounds tried (null: the machine's device).
    explicit SirenaFrm(const QString& cartella, std::unique_ptr<DispositivoSuono> dispositivo = nullptr,
                       QWidget* parent = nullptr);

    // The slot on show (1..20).
    int Slot() const;
    const TabellaSuoni& Voci() const { return m_voci; }
    ControlloSuono& Sirena() { return *m_sirena; }

    // RiempiListaSuoni: the 20 descriptions in slot order, the selection kept.
    void RiempiListaSuoni();
    // The chooser of the slot's file ("Select File").
    void ScegliFile();
    // "&Save": false when a step failed (the message is shown).
    bool Registra();

    QListWidget* ListaSuoni() const { return m_lista; }
    QLineEdit* Descrizione() const { return m_descrizione; }
    QLineEdit* FileName() const { return m_file; }
    QRadioButton* OptionTipo(int i) const { return m_tipo.at(i); }
    QPushButton* TestButton() const { return m_prova; }
    QPushButton* StopButton() const { return m_ferma; }
    QPushButton* RegistraButton() const { return m_registra; }
    QPushButton* TerminaButton() const { return m_termina; }

    // The beep, the message box and the end of the program (tests replace them).
    std::function<void()> suona;
    std::function<void(const QString&)> avvisa;
    std::function<void()> esci;

private:
    void MostraSlot(int riga);
    qint16 TipoScelto() const;

    QString m_cartella;
    TabellaSuoni m_voci;
    std::unique_ptr<ControlloSuono> m_sirena;
    bool m_mostrando = false;
    QListWidget* m_lista;
    QLineEdit* m_descrizione;
    QLineEdit* m_file;
    std::array<QRadioButton*, 2> m_tipo{};
    QPushButton* m_prova;
    QPushButton* m_ferma;
    QPushButton* m_termina;
    QPushButton* m_registra;
};

} // namespace velkor::soundcfg
