// The camera editor: one camera of a recorder, on a work copy taken when the
// window opens (GetVideoCamera): its name, its part in automatic activation,
// whether it opens at start-up, picture saving (SalvaFile, AutoSalvaFile,
// FileName, Secondi), the return to a preset (AbilitaChiudiPreset,
// AbilitaAutoPreset, ChiudiPreset, Minuti) and its automatic entries with
// their presets. Save (RegistraVideoCameraButton) hands the saving and preset
// settings to the video component, stores the camera (rebuilding the camera
// tree) and refreshes the reception window's camera list. A number box that
// does not hold a whole number keeps the camera's previous value, with a
// beep. Close (ChiudiVideoCameraButton) drops the work copy. The tab of the
// camera's own map placements is shown only while the maps are not kept in
// the maps database.
#pragma once

#include "common/record_video.h"
#include "console/devices/windows/finestra_dispositivo.h"

#include <QList>

class QLabel;

namespace velkor {

class SchedaMappe;

class FrmImpVideoCamera : public EditorDispositivo {
    Q_OBJECT
public:
    // Opens the editor on camera n of the recorder at position r for
    // `chiamante`; `registrato` runs after a save.
    static FrmImpVideoCamera* Mostra(QWidget* chiamante, qint16 r, qint16 n, std::function<void()> registrato);
    static FrmImpVideoCamera* Esistente();

    QGroupBox* PanelVideoCameras = nullptr;
    QPushButton* RegistraVideoCameraButton = nullptr;
    QPushButton* ChiudiVideoCameraButton = nullptr;
    QCheckBox* Avvio = nullptr;
    QCheckBox* SalvaFile = nullptr;
    QCheckBox* AutoSalvaFile = nullptr;
    QLabel* LabelFileName = nullptr;
    QLineEdit* FileName = nullptr;
    QLabel* LabelSecondi = nullptr;
    QLineEdit* Secondi = nullptr;
    QCheckBox* AbilitaChiudiPreset = nullptr;
    QCheckBox* AbilitaAutoPreset = nullptr;
    QLabel* LabelChiudiPreset = nullptr;
    QLineEdit* ChiudiPreset = nullptr;
    QLabel* LabelMinuti = nullptr;
    QLineEdit* Minuti = nullptr;
    SchedaMappe* FrmMappe = nullptr; // tab 2

    const TVideoCamera& Lavoro() const { return m_lavoro; }
    // The map list filled from the work copy.
    void LoadMappe();

private:
    friend class IstanzaDispositivo<FrmImpVideoCamera>;
    FrmImpVideoCamera();
    void Carica(qint16 r, qint16 n);
    // Shows the saving and preset controls that the check boxes ask for.
    void AggiornaVisibili();
    bool Registra() override;
    void ApriPiazzamento(qint16 posizione);

    // The placements the placing window moves; back into the work copy when it closes.
    QList<TMappaDevice> m_piazzate;
    qint16 m_registratore = 0;
    qint16 m_camera = 0;
    TVideoCamera m_lavoro;
};

} // namespace velkor
