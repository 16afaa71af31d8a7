/*
 * Flattens the table of video recorders into one list of cameras, copying names, numbers and map
 * placements, so that callers need not walk the recorders themselves.
 */
#include "console/maps/telecamere_mappe.h"

#include "console/devices/video_camere.h"

namespace velkor {

QList<TelecameraMappa> TelecamereMappe()
{
    QList<TelecameraMappa> telecamere;
    for (int r = 1; r <= gNumRegistratori && r <= gRegistratori.Conta(); ++r) {
        const TRegistratore& reg = gRegistratori[r];
        for (int n = 1; n <= reg.NumCamere && n <= reg.Camere.Conta(); ++n) {
            const TVideoCamera& c = reg.Camere[n];
            TelecameraMappa t;
            t.IdRegistratore = reg.idCamera;
            t.DescrRegistratore = reg.Descrizione;
            // The number is the camera's place in the recorder's table, whereas the recorder goes
            // by its idCamera.
            t.Numero = static_cast<qint16>(n);
            t.Descrizione = c.Descrizione;
            for (int m = 1; m <= c.NumMappe && m <= c.Mappe.Conta(); ++m)
                t.Mappe << c.Mappe[m];
            telecamere << t;
        }
    }
    return telecamere;
}

} // namespace velkor
