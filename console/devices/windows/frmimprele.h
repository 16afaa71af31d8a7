// The relay editor: one panel relay, one relay of a type-11 peripheral, one
// transmission device or one element of an activation group of the
// peripheral being edited, on a work copy made when the window opens. Panel
// relays have the description tab (with the polarity on the panels of types
// 7..10) and the automatic entries; the other three show the description tab
// alone and carry their entries back unchanged. Save (RegistraReleButton)
// copies the work copy into gPerifericaEdit; nothing reaches a database until
// the peripheral is saved. Close (ChiudiReleButton) drops the work copy.
// Panel relays also have the tab of their own map placements, shown only
// while the maps are not kept in the maps database.
#pragma once

#include "console/devices/editori_uscite.h"
#include "console/devices/windows/finestra_dispositivo.h"

namespace velkor {

class SchedaMappe;

class FrmImpRele : public EditorDispositivo {
    Q_OBJECT
public:
    // Opens the editor on output `u` for `chiamante`; `registrato` runs after a save.
    static FrmImpRele* Mostra(QWidget* chiamante, const UscitaEdit& u, std::function<void()> registrato);
    static FrmImpRele* Esistente();

    QGroupBox* PanelReles = nullptr;
    QPushButton* RegistraReleButton = nullptr;
    QPushButton* ChiudiReleButton = nullptr;
    QGroupBox* FrmPolarita = nullptr;
    QCheckBox* Polarita = nullptr;
    SchedaMappe* FrmMappe = nullptr; // tab 2

    // The map list filled from the work copy.
    void LoadMappe();

    // The work copy.
    const TRele& Lavoro() const { return m_lavoro; }

private:
    friend class IstanzaDispositivo<FrmImpRele>;
    FrmImpRele();
    void Carica(const UscitaEdit& u);
    bool Registra() override;
    void ApriPiazzamento(qint16 posizione);

    UscitaEdit m_uscita;
    TRele m_lavoro;
};

} // namespace velkor
