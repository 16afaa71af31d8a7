// Settings of the console kept in the first row of table config of gPathApp's
// cfg.MDB in columns of their own, apart from the print layout's option text:
// the automatic history archive (StoricoAutomatico, StoricoCreazione,
// StoricoTravaso) and the icon size of maps and panels (DimIcone). Each is
// read and written by its own window; saving one leaves the others and the
// option text as they were. A cfg.MDB that lacks these columns gets them in
// place at the first save; until then they read as their defaults.
//
// The functions throw Errore (no database, no table, a failed write): the
// procedures that call them trap and log.
#pragma once

#include <QtGlobal>

namespace velkor {

struct ImpostazioniStorico {
    bool Automatica = false; // automatic archiving on
    qint16 Creazione = 1;    // new history: 0 monthly, 1 quarterly, 2 half-yearly, 3 yearly
    qint16 Travaso = 1;      // transfer: 0 daily, 1 weekly, 2 monthly

    bool operator==(const ImpostazioniStorico&) const = default;
};

// An empty table, a missing column or a Null value gives the default.
ImpostazioniStorico LeggiImpostazioniStorico();
void SalvaImpostazioniStorico(const ImpostazioniStorico& impostazioni);

// Icon size code 0..3; 0 by default.
qint16 LeggiDimIcone();
void SalvaDimIcone(qint16 dimensione);

} // namespace velkor
