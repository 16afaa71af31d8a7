// Readers and writers of the recorder and controller tables that the links
// configuration program maintains and the console reads at start-up: table
// Camera of "VideoCamera.MDB" (one row per video recorder) and table Tape of
// "VideoTape.MDB" (one row per video tape controller). Like the links
// database's, they take the folder and the table they work on.
//
// Readers trap their own errors: a field that cannot be read keeps its reset
// value and the reader goes on; the last error is logged once with the
// reader's text, and a missing database gives an empty table. Each writer
// rewrites its table in one transaction, so that a failure leaves the table
// as it was before; a missing database is made from its schema.
//
// The recorders' passwords are stored enciphered (password_registratori.h);
// the records hold them in clear.
#pragma once

#include "common/record_video.h"

#include <QString>

namespace velkor {

inline const QString kFileVideoCamera = QStringLiteral("VideoCamera.MDB");
inline const QString kFileVideoTape = QStringLiteral("VideoTape.MDB");

// Rebuilds `registratori` from the rows of Camera of `cartella`/VideoCamera.MDB
// in table order. A recorder of Tipo 1 or 2 gets its texts, numbers and 9 or
// 16 cameras at their defaults; a row of any other Tipo keeps its identifier
// and type only. A password that cannot be deciphered is logged (by
// recorder, never by value), left empty and kept in PasswordIllegibile. Logs
// "Error loading VideoCamera list".
void LoadCfgCamera(const QString& cartella, Tabella1<TRegistratore>& registratori);

// Rewrites Camera from the recorders whose idCamera is not -1, in table
// order, passwords enciphered. True when the table was written; on failure
// nothing is written and "Error Saving CfgCamera " is logged.
bool SaveCfgCamera(const QString& cartella, const Tabella1<TRegistratore>& registratori);

// Rebuilds `controlli` from the rows of Tape of `cartella`/VideoTape.MDB in
// table order. A controller of Tipo 1 gets its port, its serial texts
// (trimmed) and 25 tapes at their defaults; a row of any other Tipo keeps its
// identifier and type only. Logs "Error loading VideoTape list".
void LoadCfgTape(const QString& cartella, Tabella1<TControlloTape>& controlli);

// Rewrites Tape from the controllers whose idTape is not -1, in table order.
// True when the table was written; on failure nothing is written and
// "Error Saving CfgTape " is logged.
bool SaveCfgTape(const QString& cartella, const Tabella1<TControlloTape>& controlli);

} // namespace velkor
