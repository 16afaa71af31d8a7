// The site card frmScheda: the unit's name, its notes, the category icons of
// its active events and its reception entries, with buttons to its map, its
// commands and its remote controls. One card at a time; it follows the
// reception lists while open.
#pragma once

#include <QPointer>
#include <QWidget>
#include <functional>
#include <vector>

class QLabel;
class QListWidget;
class QPlainTextEdit;
class QPushButton;

namespace velkor {

class FrmScheda : public QWidget {
    Q_OBJECT
public:
    // The open card, or null.
    static FrmScheda* Aperta();
    // Loads the card of gKeyScheda (closing an open one first).
    static FrmScheda* Carica();

    // gSchedaAperta := 0 and close the card.
    void ChiudiSchedaAttiva();
    // Refills ListaEventiScheda; the item data of a line is the index of its
    // entry in the reception lists.
    void LoadEventiScheda();
    void UpdateIconeScheda();

    QLabel* LabelDescr = nullptr;
    std::vector<QLabel*> Img; // category icons 0..11
    QListWidget* ListaEventiScheda = nullptr;
    QPlainTextEdit* NoteScheda = nullptr;
    QPushButton* MappaButton = nullptr;
    QPushButton* ComandiButton = nullptr;
    QPushButton* TelecomandiButton = nullptr;
    QPushButton* ChiudiButton = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmScheda();
    void Mappa();
    void ApriSopra(const std::function<bool()>& apri);
    void Comandi();
    void Telecomandi();
};

} // namespace velkor
