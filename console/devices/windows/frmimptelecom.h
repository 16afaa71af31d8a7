// The remote-control editor: one of the five remote-control outputs of the
// peripheral being edited, on a work copy made when the window opens: its
// description, enabled flag and automatic entries. Save
// (RegistraTelecomButton) copies the work copy into gPerifericaEdit; nothing
// reaches a database until the peripheral is saved. Close
// (ChiudiTelecomButton) drops the work copy.
#pragma once

#include "console/devices/uscite_pannello.h"
#include "console/devices/windows/finestra_dispositivo.h"

namespace velkor {

class FrmImpTelecom : public EditorDispositivo {
    Q_OBJECT
public:
    // Opens the editor on output n (1..5) for `chiamante`; `registrato` runs after a save.
    static FrmImpTelecom* Mostra(QWidget* chiamante, qint16 n, std::function<void()> registrato);
    static FrmImpTelecom* Esistente();

    QGroupBox* PanelTelecoms = nullptr;
    QPushButton* RegistraTelecomButton = nullptr;
    QPushButton* ChiudiTelecomButton = nullptr;

    const TTelecomando& Lavoro() const { return m_lavoro; }

private:
    friend class IstanzaDispositivo<FrmImpTelecom>;
    FrmImpTelecom();
    void Carica(qint16 n);
    bool Registra() override;

    qint16 m_numero = 0;
    TTelecomando m_lavoro;
};

} // namespace velkor
