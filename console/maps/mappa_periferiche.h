// The server overview: the positions of the peripherals of one server on that
// server's overview picture ("Main" & the ServId in two digits & ".bmp",
// a picture of the data folder's map/). One icon stands for every key of the
// server (a peripheral, or one sector of a sectored peripheral) at the
// position stored in that sector's record (MappaLeft, MappaTop; sector 0 is
// the peripheral itself). The operator drags the icons and saves: only the
// icons that moved are written, each through the peripheral's own
// registration (a copy of the on-line peripheral with the sector's new
// place and a new stamp, saved to the server's installation database,
// announced to the terminals and applied to the keys).
//
// The editor window MappaPerifericheEdit (console/maps/windows) holds one
// MappaPeriferiche; it takes no level of the window stack. While it is open
// the event display does not bring the reception window to the front
// (EditorServerAperto, below), and the blinking of
// the peripherals is held (gBloccaLampeggioPeriferiche, console/base/
// stato_console.h).
#pragma once

#include "common/formato.h"

#include <QSizeF>
#include <QString>

namespace velkor {

// -1 from the editor's load to its unload.
extern qint16 gMappaPerifericheAperta;
// The server overview editor is open (the event dispatcher).
bool EditorServerAperto();

// The overview picture's file name for a server ("Main01.bmp").
QString FileMappaPeriferiche(qint16 ServId);

// One icon of the overview: the key it stands for and its place (twips, in
// the picture's coordinates).
struct IconaMappaPeriferiche {
    qint16 Key = 0;
    double Left = 0;
    double Top = 0;
};

class MappaPeriferiche {
public:
    // The icons of every key of server ServId, in key order, at their stored
    // places spread by the placement rule: keys without an on-line
    // peripheral, of another server or without a peripheral code are left
    // out. `lato` is the icon side, `figura` the picture's size (twips).
    void LoadPerifericheOnMappa(qint16 ServId, double lato, QSizeF figura);
    // No icons.
    void UnLoadPerifericheOnMappa();
    // Every icon back at its key's stored place, spread again.
    void Annulla();
    // Icon j (1..N) moved by the operator.
    void Sposta(int j, double left, double top);
    // Saves the icons the operator moved, each at the place it shows now
    // (see SavePosizioneSettore): an icon still where the load (or the last
    // Annulla) put it is not written, even when the placement rule spread it
    // away from its stored place. Keys removed meanwhile are skipped.
    // Returns how many were saved.
    int RegistraPosizioni();

    int N() const { return m_icone.Conta(); }
    const IconaMappaPeriferiche& Icona(int j) const { return m_icone[j]; }

private:
    // Icons stored at the same place are spread: icon n goes two sides to
    // the right of any earlier icon it stands on, while its Left is below the
    // picture's width less three sides; else two sides lower at its first
    // Left (and the scan starts again) while its Top is below the picture's
    // height less three sides; else it stays.
    void SeEsisteCambiaLeftTop(int n);

    // Every icon at its key's stored place, spread; each remembered as placed.
    void Posiziona();

    Tabella1<IconaMappaPeriferiche> m_icone;
    Tabella1<IconaMappaPeriferiche> m_caricate; // where the load put each icon
    double m_lato = 480;
    QSizeF m_figura;
};

// The stored place of a key's sector (sector 0: the peripheral's own).
// False when the key has no on-line peripheral.
bool PosizioneMemorizzata(qint16 key, double& left, double& top);

// The place of one icon written into its peripheral: a copy of the on-line
// peripheral with the sector's MappaLeft and MappaTop (and the peripheral's
// own, those of sector 0), copied back into the on-line list, stamped now,
// registered (RegPeriferica) and applied to the keys (UpdateCentrale).
void SavePosizioneSettore(const IconaMappaPeriferiche& icona);

// The editor closed, its flag down (tests).
void ResetMappaPeriferiche();

} // namespace velkor
