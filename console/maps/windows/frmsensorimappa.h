// The per-device placing window frmSensoriMappa: one placement's picture with
// the edited object and its neighbours placed on it (console/maps/
// piazzamento_dispositivi.h), maximised. Registra stores the icons' places in
// the editor's records and closes; Annulla puts every icon back where it is
// stored; Chiudi closes dropping the moves. Its openers are the map tabs of
// the device editors, which stay hidden while the maps live in the maps
// database (always, once the console runs).
#pragma once

#include "console/maps/piazzamento_dispositivi.h"
#include "console/maps/windows/piazza_icone.h"

namespace velkor {

class frmSensoriMappa : public PiazzaIcone {
    Q_OBJECT
public:
    // Opens the window on a request of a device editor.
    static frmSensoriMappa* Mostra(const RichiestaSensoriMappa& richiesta);
    static frmSensoriMappa* Aperta();

    QPushButton* RegistraMappaButton = nullptr;
    QPushButton* AnnullaMappaButton = nullptr;
    QLabel* Immagine() const { return m_immagine; }
    const QList<OggettoMappa>& Oggetti() const { return m_oggetti; }

protected:
    int NumIcone() const override { return static_cast<int>(m_oggetti.size()); }
    QPixmap ImmagineIcona(int i) const override;
    QPointF PosizioneIcona(int i) const override { return m_oggetti[i - 1].Posizione; }
    QString DescrizioneIcona(int i) const override;
    void SpostaIcona(int i, QPointF posizione) override { m_oggetti[i - 1].Posizione = posizione; }
    qint16 TipoEtichetta() const override { return 5; }
    qint32 NumeroEtichetta(int i) const override { return m_oggetti[i - 1].Numero; }

private:
    frmSensoriMappa();
    void Carica();
    void Registra();
    void Annulla();
    void Chiudi();

    QLabel* m_immagine = nullptr;
    QList<OggettoMappa> m_oggetti;
};

} // namespace velkor
