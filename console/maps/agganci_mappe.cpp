#include "console/maps/agganci_mappe.h"

namespace velkor {

// No map and no icon store yet.
void AggiornaListaMappe() {}
void RicollegaItemMappe() {}
void RilasciaMappa(qint16, const QString&) {}
void TogliSettoreDaGiro(qint16) {}

QPixmap IconaGenerale(qint16)
{
    return QPixmap();
}
QString DescrizioneTipoSensore(qint16)
{
    return QString();
}
QString TestoEtichettaIcona(qint16, qint16)
{
    return {};
}

qint16 gMappaPrincipale = -1;
qint16 CercaMappaCamera(qint16, qint16)
{
    return -1;
}
qint16 CercaMappaSettore(qint16)
{
    return -1;
}
QList<QPair<QString, qint16>> ElencoMappe()
{
    return {};
}
qint16 CercaMappaEvento(qint16, const QString&)
{
    return -1;
}
void VisualizzaMappa(qint16) {}
void AccodaMappa(qint16) {}
qint16 MappaVisualizzata()
{
    return -1;
}
qint16 PrioritaMappaCorrente()
{
    return 0;
}
bool MappaFinestraAperta()
{
    return false;
}
void MappaAggiorna(qint16) {}
void ChiudiClickMappa() {}
bool MappaLegacyAperta()
{
    return false;
}
void PannelloAggiorna(qint16) {}

void LoadCfgDimIcone() {}
void LoadControlliIcone() {}
void LoadIcone() {}
void CopiaIconeRicezione() {}
void InitGiroMappe() {}
void InitTipiItem() {}
void LoadDatiMappe() {}

bool PuntoMappaCorrente(qint16&, qint16&)
{
    return false;
}
bool ElementoMappaSelezionato(qint16&, qint16&, QString&)
{
    return false;
}
bool MostraClickRele()
{
    return false;
}

} // namespace velkor
