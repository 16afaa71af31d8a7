// The event codes: every event the console knows is a number, and the
// attributes of its code decide its whole life (zone, group, reception list,
// filters, archive, terminals, activations, icons, priority). The table is
// read once at start-up from table "eventi" of codevent.mdb in the data folder
// and is read-only afterwards.
#pragma once

#include "common/formato.h"

#include <QString>

namespace velkor {

// One code. Flags hold -1 (true) or 0 (false).
struct CodiceEvento {
    qint16 CodEvento = 0;           // the code itself, also its index
    qint16 NumLang = 0;             // language text naming the event
    qint16 IconaEvento = 0;         // general-state icon 0..13; negative none
    qint16 IconaRicezione = 0;      // reception category 0..17; negative none
    qint16 GruppodiEventi = 0;      // a group code: active while a member is
    qint16 EventodiGruppo = 0;      // parent group code; 0 none
    qint16 EventodiZona = 0;        // carries a zone
    qint16 EventoinAttivazione = 0; // drives the automatic activations
    qint16 EventoinRicezione = 0;   // shown on the reception list
    qint16 EventoaiTerminali = 0;   // forwarded to terminals
    qint16 EventodiCentrale = 0;    // may be raised from panel records
    qint16 EventoTuttiSettori = 0;  // concerns the whole panel
    qint16 EventoinArchivio = 0;    // written to the live event table
    qint16 EventoinFiltro = 0;      // goes through the operator filters
    qint16 AttesaTacitazione = 0;   // a zone set waits for silencing
    qint16 Priorita = 0;            // chooses the state the maps show
};

// The codes 1..gMaxCodEvento; a code missing from the database is all zeros.
extern Tabella1<CodiceEvento> gCodiciEvento;
// The highest code loaded; 0 when the table is empty or cannot be read.
extern qint16 gMaxCodEvento;
// The codes covered by the filter table and the terminals' filters.
constexpr qint16 kMaxCodFiltro = 122;
extern qint16 gMaxCodFiltro;

// The widest code a queued event record can carry (three digits).
constexpr qint16 kMaxCodiceRecord = 999;

// Fills gCodiciEvento and gMaxCodEvento from gPathDati & "codevent.mdb", and
// sets gMaxCodFiltro. A missing or unreadable database leaves no code; a
// missing column leaves that attribute 0. Rows whose code lies outside
// 1..999 are left out (a queued record has three digits for the code) with a
// line in the error log.
void LoadCodEventi();

// True when the code lies in 1..gMaxCodEvento.
bool CodiceValido(qint16 codice);
// The code's record; only for a code that CodiceValido accepts.
const CodiceEvento& Codice(qint16 codice);

// The event's name in the current language: language text NumLang, or
// "Evento " and the code as "000" when the code is outside the table or the
// text is empty.
QString GetDescrEvento(qint16 codice);
// Priorita of the code; -1 outside the table.
qint16 GetPrioritaEvento(qint16 codice);
// True when the code is in the table and its parent group is `gruppo`.
bool IsEventoDelGruppo(qint16 codice, qint16 gruppo);

// Back to no codes (tests, a reload).
void ResetCodiciEvento();

} // namespace velkor
