#include "console/installation/agganci_installazione.h"

namespace velkor {

void LoadListaPeriferiche() {}
void RefreshVersioneListaPeriferiche() {}
void MostraDestroSensore(qint16, qint16) {}

} // namespace velkor
