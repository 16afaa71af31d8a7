// SetFont "Set Font": the chooser of the print font. Its list holds the font
// families of the system (the fonts the screen and the printers share on this
// system); a click shows the name in its own font in the sample label; "Save"
// hands the name back and hides the window, "Close" hides it. Hidden, it
// keeps its list and selection for the next opening.
#pragma once

#include <QWidget>
#include <functional>

class QLabel;
class QListWidget;
class QPushButton;

namespace velkor::printcfg {

class SetFont : public QWidget {
    Q_OBJECT
public:
    explicit SetFont(QWidget* parent = nullptr);

    // Shows the window over `principale`; the first opening fills the list
    // (hourglass meanwhile) and selects the first entry, then `nome` if listed.
    void Apri(const QString& nome);

    QListWidget* ListaFonts() const { return m_lista; }
    QLabel* Campione() const { return m_campione; }
    QPushButton* SaveButton() const { return m_salva; }
    QPushButton* CloseButton() const { return m_chiudi; }

    // The name chosen with "Save".
    std::function<void(const QString&)> scelto;

private:
    void Mostra(const QString& nome);

    QListWidget* m_lista;
    QLabel* m_campione;
    QPushButton* m_salva;
    QPushButton* m_chiudi;
    bool m_riempita = false;
};

} // namespace velkor::printcfg
