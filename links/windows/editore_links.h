// What the editors of the links program share: their binding to the record
// they edit (taken when they open), the closing that gives the main window
// back, the showing of a refused entry, and the boxes of an address and of
// the protection settings. Not a window of its own.
#pragma once

#include "links/controlli_editori.h"
#include "links/gestione_link.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>
#include <QWidget>
#include <array>
#include <functional>
#include <map>

namespace velkor::links {

class EditoreLinks : public QWidget {
    Q_OBJECT
public:
    // Takes the editing state now: the link, kind and record it works on, and
    // the node it renames when editing (the node selected now).
    EditoreLinks(qint16 posizioneInModifica, const QString& nomeOggetto, const QString& titolo);
    const EditoreLegato& Legato() const { return m_legato; }

    QPushButton* ContinuaIDButton = nullptr;
    QPushButton* AnnullaIDButton = nullptr;

protected:
    // gModificaNodo back to 0, the main window enabled, the editor closed.
    void Chiudi();
    // Shows the messages of a refused entry, puts the focus on its box and
    // beeps; false.
    bool Rifiuta(const EsitoControllo& esito, const std::map<CampoEditore, QWidget*>& caselle);
    // The Continue and Cancel buttons in a row at the bottom (the serial
    // settings editors give them their own captions and names); Escape
    // presses Cancel.
    QWidget* CreaPulsanti(const QString& testoContinua = QStringLiteral("&Continue"),
                          const QString& nomeContinua = QStringLiteral("ContinuaIDButton"),
                          const QString& nomeAnnulla = QStringLiteral("AnnullaIDButton"));
    // The tree after a panel or terminal was stored: the edited node gets its
    // new text, or a new child node `codice` is added under the link.
    void MostraPannello(int posizione, const QString& codice);
    // The same for a device row of the REL, TLC or CMD link, with its text.
    void MostraFiglio(int posizione, const QString& testo);
    void closeEvent(QCloseEvent* evento) override;
    void showEvent(QShowEvent* evento) override;
    virtual void Continua() = 0;
    // The end of the building: a window of fixed size, centred on the
    // screen, without a control box unless `conChiusura`.
    void Dimensiona(bool conChiusura);

    EditoreLegato m_legato;
    QString m_nodoInModifica;

private:
    bool m_chiuso = false;
};

// Boxes of one IP address: four octets of at most 3 characters, each
// selecting its text when it gets the focus.
QGroupBox* CreaIndirizzo(QWidget* genitore, std::array<QLineEdit*, 4>& RA);
OttettiTesto TestoOttetti(const std::array<QLineEdit*, 4>& RA);
void MostraOttetti(const std::array<QLineEdit*, 4>& RA, const std::array<qint16, 4>& ottetti);

// The protection frame: level options "0", "1", "2", "Confirmation
// Signature", and two master key boxes that echo "*" and take 8 characters.
struct CampiProtezione {
    QGroupBox* ProtectionFrame = nullptr;
    std::array<QRadioButton*, 3> Livello{};
    QCheckBox* ConfermaFirmata = nullptr;
    QLineEdit* MK = nullptr;
    QLineEdit* CMK = nullptr;
    // The level option selected, -1 when none.
    int LivelloScelto() const;
    void Mostra(qint16 livello, qint16 conferma, const QString& chiave);
};
CampiProtezione CreaProtezione(QWidget* genitore);

// A box of at most `lunghezza` characters; `cifre` accepts digits only.
QLineEdit* Casella(QWidget* genitore, const QString& nome, int lunghezza, bool cifre);
// A caption above a box, in a frame of its own.
QGroupBox* Cornice(QWidget* genitore, const QString& titolo, QWidget* casella);

// The frame "frmCfgSeriale" of a serial link's editor with its description
// box (`lunghezza` characters) and its port box; returns the frame's layout.
QVBoxLayout* CreaCorniceLink(QWidget* editore, int lunghezza, QGroupBox*& frmCfgSeriale, QLineEdit*& Descrizione,
                             QLineEdit*& NumPorta);

// The four option groups of the serial settings (speed, parity, data bits,
// stop bits), each option named after its group and position ("Baude2").
struct CampiSeriali {
    std::array<QGroupBox*, 4> cornici{};
    std::array<QList<QRadioButton*>, 4> opzioni;
    // Selects option `scelte[g]` of each group.
    void Mostra(const std::array<int, 4>& scelte);
    // The stored texts of the options selected ("" for a group with none).
    SceltaSeriale Scelta(const QString& NumPorta) const;
    void Visibili(bool visibili);
};
CampiSeriali CreaCampiSeriali(QWidget* genitore, QBoxLayout* layout);

} // namespace velkor::links

namespace velkor::links {

// The boxes the server and terminal editors share: the description, the two
// location options, the server and terminal numbers with their labels, the
// address and the protection settings, laid out top to bottom.
struct CampiVoceRete {
    QLineEdit* Descrizione = nullptr;
    QGroupBox* frmRemoto = nullptr;
    std::array<QRadioButton*, 2> Remoto{};
    QLabel* LabelServ = nullptr;
    QLineEdit* SerID = nullptr;
    QLabel* LabelTerm = nullptr;
    QLineEdit* TerID = nullptr;
    std::array<QLineEdit*, 4> RA{};
    CampiProtezione Protezione;

    // The entries as the checks read them.
    VoceRete Voce() const;
    std::map<CampoEditore, QWidget*> Caselle() const;
    // SerID fixed to the workstation's ServId (or free), TerID shown or not,
    // protection frame shown or not.
    void Disponi(bool serIdLibero, bool terIdVisibile, bool protezioneVisibile);
    // Calls `scelta` with the option's index whenever an option becomes selected.
    void SeguiOpzioni(QObject* contesto, const std::function<void(int)>& scelta) const;
};
// Builds the boxes into `layout` of `editore`; `testoRemoto0`/`testoRemoto1`
// are the captions of the options.
CampiVoceRete CreaVoceRete(QWidget* editore, QVBoxLayout* layout, const QString& testoRemoto0,
                           const QString& testoRemoto1);

} // namespace velkor::links
