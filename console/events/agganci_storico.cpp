/*
 * Supplies the history archive's entry points with bodies that do nothing.
 */
#include "console/events/agganci_storico.h"

namespace velkor {

void InitStorico() {}
void ControllaArchiviazione() {}
void CreaStoricoOra() {}
void TravasaOra() {}

} // namespace velkor
