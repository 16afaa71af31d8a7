// The relay-card points as their list window and editor show them: one list
// line per point of every card, the editor's title, and the save of an
// editor's work copy into the live point, its database rows and the
// relay-card tree. The opener of the list, from the main window's relaymnu,
// is declared here and defined by the windows layer
// (windows/apertura_uscite.cpp).
#pragma once

#include "console/devices/relay.h"
#include "console/devices/righe_dispositivi.h"

#include <QList>
#include <QString>

namespace velkor {

// Every point of every card, cards in order: "cc-ppp Description", each
// line with the card's position in gSchedeRelay and the point number.
QList<RigaDispositivo> RigheListaRelay();
// " 04-012 Description" (the card's id, the point).
QString TitoloRelay(qint16 scheda, qint16 punto, const QString& descrizione);
// The editor's save: the live point takes the work copy's set-up and entries
// (CopiaRelay), keeps what it is doing now (a pulse being counted, a blink,
// the output last read back), and is registered (RegistraRelay: its rows and
// the tree). False when the numbers name no point.
bool SalvaRelayEditato(qint16 scheda, qint16 punto, const TRelay& lavoro);

// The point list, from the main window's relaymnu: the main window is
// disabled while it is open. False when it did not open.
bool MostraFrmLRelay();

} // namespace velkor
