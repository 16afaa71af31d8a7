// The steps of the map item dialog: what the new items of the edited map stand
// for. The choices made so far are kept in a path of three-digit fields (mode
// "002", item type, unit position in the list of all units in five digits,
// sector); each step
// offers its entries by that path: the item types; the units or their
// sectors, the maps or the cameras to choose at once; for points, one unit
// (only the units the item type fits), then its points. A confirmed multiple
// choice becomes one new item per entry.
#pragma once

#include <QList>
#include <QString>
#include <QStringList>

namespace velkor {

extern QString gPercorsoItem;
extern qint16 gModoItem;

// The fields of the path; -1 when it is too short (TipoItemSelected: empty).
qint16 TipoItemSelected();
qint16 TipoMItemSelected();
qint16 EventoSelected();
int PerifericaSelected();
qint16 SettoreSelected();

struct VoceSceltaItem {
    QString Testo;
    qint32 Dato = 0;
};

// One step of the dialog: a single choice (a drop-down list) or a multiple
// one, its frame caption and its entries. `Combinati`: a single choice whose
// entries are unit position x 100 + sector.
struct PassoSceltaItem {
    bool Multipla = false;
    bool Combinati = false;
    QString Titolo;
    QList<VoceSceltaItem> Voci;
};

// The step the path has reached.
PassoSceltaItem AvanzaSceltaItem();
// The entries of the steps, each by itself.
QList<VoceSceltaItem> CaricaListaTipoMItem();
QList<VoceSceltaItem> CaricaListaMappe();
QList<VoceSceltaItem> CaricaListaCamere();
// Units (and, where `perSettore`, one entry per active sector of a unit divided
// into sectors) of this server that fit item type `tipo` (0: every unit).
QList<VoceSceltaItem> VociPeriferiche(qint16 tipo, bool perSettore);
// The points of item type `tipo` on unit `posizione` of the list of all units
// and sector `settore`.
QList<VoceSceltaItem> VociPunti(qint16 tipo, int posizione, qint16 settore);

// A single choice confirmed: its fields are appended to the path.
void ConfermaSceltaSingola(const VoceSceltaItem& voce, bool combinati);
// Back to the item type: the path keeps its mode.
void AnnullaSceltaItem();

// One item to add, as the editor's AddMItem takes it.
struct ItemScelto {
    QString s1, s2, s3;
    qint16 TipoItem = 0;
    qint16 CodPeriferica = 0;
    qint16 settore = 0;
    qint16 NumSensore = 0;
    qint16 IdCamera = 0;
    qint16 NumCamera = 0;
    qint16 SubMappa = 0;
};
// The items of a confirmed multiple choice: `etichette` are the texts of the
// choices made so far (one per single choice), `scelte` the selected entries
// in list order.
QList<ItemScelto> ItemScelti(const QStringList& etichette, const QList<VoceSceltaItem>& scelte);

// Empty path (tests).
void ResetSceltaItem();

} // namespace velkor
