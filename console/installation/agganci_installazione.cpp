#include "console/installation/agganci_installazione.h"

#include "console/base/errori_trappati.h"

namespace velkor {

void MostraDestroSensore(qint16, qint16) {}

bool MostraFormSlot(qint16) { return FinestraNonDisponibile(QStringLiteral("FormSlot")); }
bool MostraFrmNmSensore() { return FinestraNonDisponibile(QStringLiteral("FrmNmSensore")); }
bool MostraFrmSens() { return FinestraNonDisponibile(QStringLiteral("frmSens")); }
bool MostraAusiliari() { return FinestraNonDisponibile(QStringLiteral("Ausiliari")); }
bool MostraFrmNmZona() { return FinestraNonDisponibile(QStringLiteral("FrmNmZona")); }
bool MostraFrmNmElemento() { return FinestraNonDisponibile(QStringLiteral("FrmNmElemento")); }
bool MostraFrmNmAttuazione() { return FinestraNonDisponibile(QStringLiteral("FrmNmAttuazione")); }

qint16 NuovoNumSensore() { return 1; }
QList<RigaEditor> RigheListaSensori(bool) { return {}; }
QList<RigaEditor> RigheListaZoneBrisko() { return {}; }
QList<RigaEditor> RigheListaElementi() { return {}; }
QList<RigaEditor> RigheListaAttuazioni() { return {}; }

} // namespace velkor
