// The history archive, not built yet: the names its issue fills, each with
// who calls it. Until then rows stay in the live event table.
//
// NOT YET WIRED (neutral bodies):
//   InitStorico          the start-up sequence of a console that is not restricted;
//   ControllaArchiviazione, CreaStoricoOra, TravasaOra   the main tick's
//                        archive jobs (Servizi() of console/shell).
#pragma once

namespace velkor {

// The history settings.
void InitStorico();
// The archive jobs of the main tick.
void ControllaArchiviazione();
void CreaStoricoOra();
void TravasaOra();

} // namespace velkor
