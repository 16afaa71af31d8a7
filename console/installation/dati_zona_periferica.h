// The parts of a peripheral record that the zone texts of events read, as
// the event handling asks for them: activation groups, type-11 zones, devices,
// relays, remote controls, slot cards with their lines, and sensors. Indexes
// count from 1 as in the record; one outside it throws (the zone text traps it).
#pragma once

#include "console/events/dati_periferica_zona.h"
#include "console/installation/periferica.h"

namespace velkor {

class DatiZonaPeriferica : public DatiPerifericaZona {
public:
    explicit DatiZonaPeriferica(const TPeriferica& rec) : m_rec(rec) {}

    int NumAttuazioni() const override;
    QString DescrAttuazione(int g) const override;
    int CodiceAttuazione(int g) const override;
    int NumElementiAttuazione(int g) const override;
    QString DescrElementoAttuazione(int g, int e) const override;

    int NumZoneBrisko() const override;
    QString DescrZonaBrisko(int z) const override;
    int CodiceZonaBrisko(int z) const override;
    int NumElementiZona(int z) const override;
    QString DescrElementoZona(int z, int e) const override;
    int TipoSensoreElementoZona(int z, int e) const override;

    QString DescrDispositivo(int d) const override;
    QString DescrRele(int r) const override;
    QString DescrTelecomando(int t) const override;

    QString DescrSlot(int s) const override;
    QString DescrLinea(int s, int l) const override;
    int NumNomiZona(int s, int l) const override;
    QString NomeZona(int s, int l, int n) const override;
    int NumSensoriModulo(int s, int l, int m) const override;
    QString DescrSensoreModulo(int s, int l, int m, int n) const override;
    int TipoSensoreModulo(int s, int l, int m, int n) const override;
    QString DescrIngresso(int s, int n) const override;
    int TipoSensoreIngresso(int s, int n) const override;

    int NumSensori() const override;
    QString DescrSensore(int n) const override;
    int TipoSensore(int n) const override;

private:
    const TSlot& Scheda(int s) const;
    const TLineaAna& Linea(int s, int l) const;
    const TModuloLinea& Modulo(int s, int l, int m) const;

    const TPeriferica& m_rec;
};

} // namespace velkor
