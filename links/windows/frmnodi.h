// FrmNodi ("Config Ports"), the links program's main window: the tree of
// the workstation's links and their children, the Add buttons that fit the
// selected node and the workstation's role, Property, Delete, OK (commit and
// end) and Cancel (end, nothing written). Every change stays in memory
// (links/gestione_link.h) until OK.
#pragma once

#include <QHash>
#include <QPushButton>
#include <QTimer>
#include <QTreeWidget>
#include <QWidget>
#include <functional>

namespace velkor::links {

class FrmNodi : public QWidget {
    Q_OBJECT
public:
    // Builds the window on the tables already loaded (AvvioLinks) and starts
    // Timer1. `fine` ends the program (OK after a complete commit, Cancel).
    explicit FrmNodi(std::function<void()> fine);
    // The open main window, or nullptr.
    static FrmNodi* Aperta();

    // Selects the node, remembers it in NodoSelezionato and shows the buttons
    // that fit it.
    void UpdateNode(QTreeWidgetItem* nodo);
    void UpdateNode(const QString& chiave);

    // Tree: the root, a link node (remembered as NodoNuovo), a child node.
    void AggiungiNodoRadice();
    void AggiungiNodoLink(int link, const QString& testo);
    void AggiungiNodoFiglio(int link, int figlio, const QString& codice, const QString& testo);
    void ImpostaTestoNodo(const QString& chiave, const QString& testo);
    // Clears the tree and builds it again from the tables, root selected and
    // expanded.
    void RicostruisciAlbero();
    QTreeWidgetItem* Nodo(const QString& chiave) const { return m_nodi.value(chiave); }
    QString NodoSelezionato() const { return m_selezionato; }
    QString NodoNuovo() const { return m_nuovo; }
    // The node whose text a fixed description goes to: the selected node, or
    // the node added last while the root is selected.
    QString NodoDaRinominare() const;

    // The buttons by the system's names (AddTCPServer, AddCentr, ...).
    QPushButton* Pulsante(const QString& nome) const { return m_pulsanti.value(nome); }
    // Presses an Add button, as the editors do after a change of role.
    void Premi(const QString& nome);

    // Timer1's tick: at the first one, a station code below 10 opens the
    // workstation editor; the timer never runs again.
    void Timer1Tick();
    QTimer Timer1;

    QTreeWidget* Collega = nullptr;
    QPushButton* OkButton = nullptr;
    QPushButton* CancelButton = nullptr;
    QPushButton* DelButton = nullptr;
    QPushButton* ProperButton = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    void CreaPulsanti();
    void AddLink(const QString& tipo);
    void AddFiglio(const QString& tipo);
    void Proprieta();
    void Elimina();
    void Ok();
    void Annulla();
    void MostraPulsantiRadice();
    void MostraPulsantiNodo(const QString& tipo, const QString& chiave);
    void NascondiLivelloLink();
    void NascondiFigli();
    QTreeWidgetItem* NuovoNodo(QTreeWidgetItem* genitore, const QString& chiave, const QString& testo,
                               const QString& immagine);
    void RimuoviNodo(QTreeWidgetItem* nodo);
    void DelNodoFiglio(const QString& chiave);
    // The editor of a node, opened for editing (Property) or adding.
    void ApriEditoreFiglio(const QString& tipoLink);

    std::function<void()> m_fine;
    QHash<QString, QPushButton*> m_pulsanti;
    QHash<QString, QTreeWidgetItem*> m_nodi;
    QString m_selezionato;
    QString m_nuovo;
    bool m_finito = false;
};

} // namespace velkor::links
