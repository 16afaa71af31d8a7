// The server overview editor MappaPerifericheEdit: borderless and maximised,
// the overview picture of a server with one icon per key of that server at
// its stored place. The operator drags the icons; RegistraMappaButton saves
// the icons that moved and closes, AnnullaMappaButton puts every icon back
// at its stored place and keeps the window open, ChiudiMappaButton closes
// without saving. It takes no level of the window stack. One instance,
// loaded when first shown and unloaded when it closes. The logic is
// console/maps/mappa_periferiche.h.
#pragma once

#include "console/maps/mappa_periferiche.h"
#include "console/maps/windows/piazza_icone.h"

namespace velkor {

class MappaPerifericheEdit : public PiazzaIcone {
    Q_OBJECT
public:
    // The main window's "Mappa" entry: the blinking of the peripherals held,
    // the window loaded when it is not, the icons of server ServId placed,
    // and the window shown.
    static MappaPerifericheEdit* Mostra(qint16 ServId);
    // The open window, or null.
    static MappaPerifericheEdit* Aperta();

    QPushButton* RegistraMappaButton = nullptr;
    QPushButton* AnnullaMappaButton = nullptr;
    QLabel* Immagine() const { return m_immagine; }
    const MappaPeriferiche& Mappa() const { return m_mappa; }

    // The picture and icons of server ServId (the refresh of a terminal's
    // panel list calls it again after UnLoadPerifericheOnMappa).
    void LoadPerifericheOnMappa(qint16 ServId);
    void UnLoadPerifericheOnMappa();

protected:
    int NumIcone() const override { return m_mappa.N(); }
    QPixmap ImmagineIcona(int i) const override;
    QPointF PosizioneIcona(int i) const override;
    QString DescrizioneIcona(int i) const override;
    void SpostaIcona(int i, QPointF posizione) override { m_mappa.Sposta(i, posizione.x(), posizione.y()); }
    qint16 TipoEtichetta() const override { return 4; }
    qint32 NumeroEtichetta(int i) const override { return m_mappa.Icona(i).Key; }

    void closeEvent(QCloseEvent* evento) override;
    void changeEvent(QEvent* evento) override;

private:
    MappaPerifericheEdit();
    void Carica();
    void Registra();
    void Annulla();
    void Chiudi();

    QLabel* m_immagine = nullptr;
    MappaPeriferiche m_mappa;
};

} // namespace velkor
