// Placing devices on their own map pictures: a sensor, slot input, line
// sensor, panel output or camera keeps up to four placements of its own (a
// picture of the data folder's map/ and a position in twips), edited in the
// set-up windows of the installation and of the devices. The placing window
// opens one placement's picture and shows there the edited object and its
// neighbours placed on the same picture, so that the operator drags them to
// their places. What it works on comes in one request from the calling editor.
#pragma once

#include "console/installation/periferica.h"

#include <QList>
#include <QPointF>
#include <QString>
#include <functional>

namespace velkor {

// The kinds of objects, by the editor that asks.
namespace TipoOggettiMappa {
constexpr qint16 Sensori = 1;      // frmSens: the unit's sensors
constexpr qint16 Ausiliari = 2;    // frmImpAux: the unit's sensors
constexpr qint16 IngressiSlot = 3; // frmLineaConv: the 8 inputs of the slot
constexpr qint16 SensoriLinea = 7; // frmSensAna: the sensors of both modules of the line
constexpr qint16 Telecamera = 9;   // FrmImpVideoCamera: the edited camera alone
constexpr qint16 Uscite = 10;      // FrmImpRele: the edited output and the unit's panel relays
} // namespace TipoOggettiMappa

struct RichiestaSensoriMappa {
    qint16 Tipo = 0;      // TipoOggettiMappa
    qint16 Posizione = 1; // the placement opened, 1..4
    qint16 Numero = 0;    // the edited object (kind 7: sensor + 100 for module 2); 0 none
    // The unit being edited (its Tipo the type chosen in the editor), and for
    // kinds 3 and 7 the slot card and line.
    TPeriferica* Periferica = nullptr;
    qint16 Slot = 0;
    qint16 Linea = 0;
    // What the editor shows now of the edited object: its sensor type, its
    // description and (kinds 1, 2) the sector typed.
    qint16 TipoSensore = 0;
    QString Descrizione;
    qint16 Settore = 0;
    // Kind 10: the output's work copy; kind 9: the camera's placements.
    TRele* Uscita = nullptr;
    QList<TMappaDevice>* MappeTelecamera = nullptr;
    // The editor's list of placements selects entry P.
    std::function<void(qint16 posizione)> SelezionaLista = [](qint16) {};
};

// The request of the placing window open (its labels read it).
extern RichiestaSensoriMappa gRichiestaSensoriMappa;

// One object shown: its number, which of its placements is on this picture,
// and its icon's place.
struct OggettoMappa {
    qint16 Numero = 0;
    qint16 Piazzamento = 0;
    QPointF Posizione;
};

// The picture file of the placement opened; "" when there is no edited object.
QString FileSensoriMappa(const RichiestaSensoriMappa& r);
// The objects placed on that picture, each once (its first placement there).
QList<OggettoMappa> OggettiSensoriMappa(const RichiestaSensoriMappa& r);
// The object's description, and its icon: a sensor type (0..20), or -1 for a
// relay, -2 for a camera.
QString DescrizioneOggettoMappa(const RichiestaSensoriMappa& r, qint16 numero);
qint16 IconaOggettoMappa(const RichiestaSensoriMappa& r, qint16 numero);
// The icons' places become the objects' stored placements.
void RegistraOggettiMappa(const RichiestaSensoriMappa& r, const QList<OggettoMappa>& oggetti);

// The placing window opened on a request, and closed (the editor that asked
// is closing); defined by the windows layer, console/maps/windows/
// frmsensorimappa.cpp, for the editors of other folders.
void MostraPiazzamentoDispositivi(const RichiestaSensoriMappa& richiesta);
void ChiudiPiazzamentoDispositivi();

// No request (tests).
void ResetPiazzamentoDispositivi();

} // namespace velkor
