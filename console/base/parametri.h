// The twenty numeric parameters of the console (table Parametri of cfg.MDB)
// and the update of a record with retries while another user holds its lock.
#pragma once

#include "common/formato.h"

namespace velkor {

class Aggiornabile;

constexpr int kNumParametri = 20;

// Parameters 1..20, loaded once at start-up. They hold values up to at least
// 60000 (the default of parameter 12).
extern Tabella1<int> gParametri;

// The value of parameter n, 1..20; 0 for any other n.
int Parametro(int n);

// Sets every parameter to 0 (tests and start-up).
void ResetParametri();
// Fills gParametri from table Parametri of gPathApp & "cfg.MDB". Never stops
// start-up: failures are logged and the values loaded so far stay in use.
void LoadParametri();
// Stores the pending AddNew or Edit of a record set, retrying up to 20 times
// at once while the record is locked by another user; never throws. A record
// it could not store is logged; the result says whether it was stored, for
// the callers that must tell the operator.
bool UpdateRecordset(Aggiornabile& rs);

} // namespace velkor
