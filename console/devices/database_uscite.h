// Loading and saving the panel outputs of a peripheral: remote controls in
// "Telecom.MDB", panel relays in "Rele.MDB", transmission devices in
// "TrasmDevice.MDB" and activation elements in "Attuazioni.MDB", all in the
// data folder. Rows carry the peripheral code and no ServId, so one data
// folder holds one set of outputs per code.
//
// Every routine takes the whole peripheral, works on the outputs of its
// CodPeriferica, goes on after a failed statement and logs once at its end.
// The loaders expect the record to hold the defaults of a new peripheral: a
// value that no row supplies keeps its default. A database missing from the
// data folder is made from its schema.
#pragma once

#include "console/installation/periferica.h"

namespace velkor {

inline const QString kFileTelecom = QStringLiteral("Telecom.MDB");
inline const QString kFileRele = QStringLiteral("Rele.MDB");
inline const QString kFileTrasmDevice = QStringLiteral("TrasmDevice.MDB");
inline const QString kFileAttuazioni = QStringLiteral("Attuazioni.MDB");

// Remote-control outputs 1..5 and their automatic entries.
void LoadListaTelecom(TPeriferica& per);
void LoadAutoTelecom(TPeriferica& per);
void SaveTelecom(const TPeriferica& per);
void SaveAutoTelecom(const TPeriferica& per);

// Panel relays 1..MaxReleCentrale(Tipo) (rows up to 256 are read), their
// automatic entries and map placements.
void LoadListaRele(TPeriferica& per); // ends with LoadMappaRele
void LoadMappaRele(TPeriferica& per);
void LoadAutoRele(TPeriferica& per);
void SaveRele(const TPeriferica& per); // ends with SaveMappaRele
void SaveMappaRele(const TPeriferica& per);
void SaveAutoRele(const TPeriferica& per);

// Transmission devices 1..99 of a type-11 peripheral.
void LoadListaTrasmDevice(TPeriferica& per); // ends with LoadMappaTrasmDevice
void LoadMappaTrasmDevice(TPeriferica& per);
void LoadAutoTrasmDevice(TPeriferica& per);
void SaveTrasmDevice(const TPeriferica& per); // ends with SaveMappaTrasmDevice
void SaveMappaTrasmDevice(const TPeriferica& per);
void SaveAutoTrasmDevice(const TPeriferica& per);

// Activation groups of a type-11 peripheral and their elements.
void LoadListaElemAttuazione(TPeriferica& per); // ends with LoadMappaElemAttuazione
void LoadMappaElemAttuazione(TPeriferica& per);
void LoadAutoElemAttuazione(TPeriferica& per);
// Afterwards table Reles holds one row per defined element of the peripheral
// (elements set free, and the elements of groups marked deleted, lose theirs).
void SaveElemAttuazione(const TPeriferica& per); // ends with SaveMappaElemAttuazione
void SaveMappaElemAttuazione(const TPeriferica& per);
void SaveAutoElemAttuazione(const TPeriferica& per);

} // namespace velkor
