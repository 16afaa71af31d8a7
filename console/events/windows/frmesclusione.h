// The zone-exclusion window FrmEsclusione: the sensors of one unit in
// ListaZone, the action button EscludiButton (exclude or include, by the mode
// SetIncludi chose) and the close button ChiudiEsclusioniButton. The action
// queues one command per selected sensor, or for the general family one
// exclusion whose zones the command queue reads from the selected rows. One
// instance, loaded at each opening and unloaded at every way out.
#pragma once

#include <QWidget>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace velkor {

class FrmEsclusione : public QWidget {
    Q_OBJECT
public:
    // -1 include, 0 exclude; kept for later openings.
    static void SetIncludi(qint16 modo);
    static qint16 Modo();
    // Loads and shows the window for gKeyEsclusione (an open one is unloaded first).
    static bool Mostra();
    static FrmEsclusione* Aperta();
    static void Scarica();
    // The data values of the selected rows, in list order, deselecting them.
    QList<qint16> PrelevaSelezione();

    void Esegui();

    QGroupBox* Frame = nullptr;
    QListWidget* ListaZone = nullptr;
    QPushButton* EscludiButton = nullptr;
    QPushButton* ChiudiEsclusioniButton = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmEsclusione();
    QList<qint16> Selezionate() const;
    bool m_scaricata = false;
};

} // namespace velkor
