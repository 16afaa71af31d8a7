// The panel outputs of the peripheral being edited (gPerifericaEdit) as their
// list windows and editors show them: the rows of the relay list (panel
// relays, relays of a type-11 peripheral or transmission devices) and of the
// remote-control list, the editors' titles, and the registration of an
// editor's work copy back into gPerifericaEdit. Nothing here reaches a
// database: the peripheral editor's save stores the outputs and rebuilds
// their trees.
//
// The openers at the end are declared here for the peripheral editor and
// defined by the windows layer (windows/apertura_uscite.cpp); nothing of the
// logic calls them.
#pragma once

#include "console/devices/uscite_pannello.h"
#include "console/installation/editori_sensori.h"

#include <QList>
#include <QString>
#include <functional>

class QWidget;

namespace velkor {

// What the relay editor edits.
enum class ModoRele {
    Rele,        // a panel relay (any type but 11)
    ReleTipo11,  // a relay of a type-11 peripheral
    TrasmDevice, // a transmission device of a type-11 peripheral
    Elemento,    // an element of an activation group of a type-11 peripheral
};

// The mode of the relay list, from the peripheral editor's flags
// gListaTrasmDevice and gReleBrisko.
ModoRele ModoListaRele();
// The caption of the relay list: 633 devices, 634 type-11 relays, 575 panel relays.
qint16 TestoListaRele(ModoRele modo);
// Rows 1..MaxReleCentrale of the type chosen in the editor, numbered "00"
// below 100 rows and "000" from 100, a blank and the description (data: the number).
QList<RigaEditor> RigheListaRele(ModoRele modo);
// Rows 1..5 of the remote controls: "00", a blank and the description.
QList<RigaEditor> RigheListaTelecom();

// One output of the working copy: relay, device or remote control `numero`;
// for an element, element `numero` of the activation group at position `gruppo`.
struct UscitaEdit {
    ModoRele modo = ModoRele::Rele;
    qint16 numero = 0;
    qint16 gruppo = 0;
};

// The relay record edited, or null when the numbers name none.
const TRele* ReleEdit(const UscitaEdit& u);
// Copies the work copy back (an element becomes defined); false when the
// numbers name no output.
bool RegistraReleEdit(const UscitaEdit& u, const TRele& lavoro);
// " 001-5 Description"; an element " 001: 12-5 Description" (the group's code).
QString TitoloReleEdit(const UscitaEdit& u, const TRele& lavoro);
// The polarity is offered for the panel relays of types 7..10.
bool PolaritaOfferta(ModoRele modo, qint16 tipo);

const TTelecomando* TelecomandoEdit(qint16 n);
bool RegistraTelecomandoEdit(qint16 n, const TTelecomando& lavoro);
QString TitoloTelecomandoEdit(qint16 n, const TTelecomando& lavoro);

// ---- windows opened from the peripheral editor (defined by the windows layer) -----------
// Each answers true when it opened its window; that window disables
// `chiamante` and enables it again on every way out.

// The relay list, in the mode of ModoListaRele.
bool MostraFrmLRele(QWidget* chiamante);
// The remote-control list.
bool MostraFrmLTelecom(QWidget* chiamante);
// The relay editor on element gNumSensoreEdit of the activation group at
// position gZonaEdit; `registrato` runs after the element is written back
// (the peripheral editor refills its list of elements).
bool MostraFrmImpRele(QWidget* chiamante, const std::function<void()>& registrato);

} // namespace velkor
