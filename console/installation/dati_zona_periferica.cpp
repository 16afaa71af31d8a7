/*
 * Answers questions about one peripheral record, m_rec, by position: descriptions, codes, sensor
 * types and counts, without changing it. Data inside a slot is reached through a chain, Scheda,
 * then Linea, then Modulo, where each step checks its own index with Voce and throws when it is
 * out of range. Other lists, such as activations, zones and sensors, are indexed directly.
 */
#include "console/installation/dati_zona_periferica.h"

namespace velkor {

namespace {

// Returns a reference into the array, not a copy. The limit is the size of the array, not the
// number of entries in use: with 10 entries, 0 to 9 pass, even those not filled in, while -1 and
// 10 throw.
template <typename A>
const auto& Voce(const A& array, int i)
{
    // The sign is tested first, so that the cast to size_t only ever sees values from 0 up.
    if (i < 0 || static_cast<size_t>(i) >= array.size())
        throw Errore(NumErrore::IndiceFuoriIntervallo, QStringLiteral("subscript out of range"));
    return array[static_cast<size_t>(i)];
}

} // namespace

int DatiZonaPeriferica::NumAttuazioni() const { return m_rec.NumAttuazioni; }
// `g` goes straight to the container without Voce, so its own operator[] decides what an index out
// of range does.
QString DatiZonaPeriferica::DescrAttuazione(int g) const { return m_rec.Attuazioni[g].Descrizione; }
int DatiZonaPeriferica::CodiceAttuazione(int g) const { return m_rec.Attuazioni[g].Codice; }
int DatiZonaPeriferica::NumElementiAttuazione(int g) const { return m_rec.Attuazioni[g].NumElementi; }
QString DatiZonaPeriferica::DescrElementoAttuazione(int g, int e) const
{
    return m_rec.Attuazioni[g].Elementi[e].Descrizione;
}

int DatiZonaPeriferica::NumZoneBrisko() const { return m_rec.NumZoneBrisko; }
QString DatiZonaPeriferica::DescrZonaBrisko(int z) const { return m_rec.ZoneBrisko[z].Descrizione; }
int DatiZonaPeriferica::CodiceZonaBrisko(int z) const { return m_rec.ZoneBrisko[z].Codice; }
int DatiZonaPeriferica::NumElementiZona(int z) const { return m_rec.ZoneBrisko[z].NumElementi; }
QString DatiZonaPeriferica::DescrElementoZona(int z, int e) const
{
    return m_rec.ZoneBrisko[z].Elementi[e].Descrizione;
}
int DatiZonaPeriferica::TipoSensoreElementoZona(int z, int e) const { return m_rec.ZoneBrisko[z].Elementi[e].NTipo; }

// The text is returned by value, so the caller's copy stays the same if the record changes later.
QString DatiZonaPeriferica::DescrDispositivo(int d) const { return Voce(m_rec.TrasmDevice, d).Descrizione; }
QString DatiZonaPeriferica::DescrRele(int r) const { return Voce(m_rec.Rele, r).Descrizione; }
QString DatiZonaPeriferica::DescrTelecomando(int t) const { return Voce(m_rec.ListaTelecomandi, t).Descrizione; }

// These three return references into m_rec, valid only as long as the record keeps those entries.
const TSlot& DatiZonaPeriferica::Scheda(int s) const { return Voce(m_rec.Slot, s); }
const TLineaAna& DatiZonaPeriferica::Linea(int s, int l) const { return Voce(Scheda(s).Linee, l); }
const TModuloLinea& DatiZonaPeriferica::Modulo(int s, int l, int m) const { return Voce(Linea(s, l).Moduli, m); }

QString DatiZonaPeriferica::DescrSlot(int s) const { return Scheda(s).Descrizione; }
QString DatiZonaPeriferica::DescrLinea(int s, int l) const { return Linea(s, l).Descrizione; }
// NumZone has to go through Val to become a number; the cast then drops any fraction.
int DatiZonaPeriferica::NumNomiZona(int s, int l) const { return static_cast<int>(Val(Linea(s, l).NumZone)); }
QString DatiZonaPeriferica::NomeZona(int s, int l, int n) const { return Linea(s, l).NomiZone[n]; }
int DatiZonaPeriferica::NumSensoriModulo(int s, int l, int m) const { return Modulo(s, l, m).Num; }
QString DatiZonaPeriferica::DescrSensoreModulo(int s, int l, int m, int n) const
{
    // Slot, line and module are checked on the way; `n` is left to the container of the sensors.
    return Modulo(s, l, m).Sensori[n].Descrizione;
}
int DatiZonaPeriferica::TipoSensoreModulo(int s, int l, int m, int n) const { return Modulo(s, l, m).Sensori[n].NTipo; }
// Inputs belong to the slot itself, with no line or module between, and here both indexes pass
// through Voce.
QString DatiZonaPeriferica::DescrIngresso(int s, int n) const { return Voce(Scheda(s).Ingressi, n).Descrizione; }
int DatiZonaPeriferica::TipoSensoreIngresso(int s, int n) const { return Voce(Scheda(s).Ingressi, n).NTipo; }

int DatiZonaPeriferica::NumSensori() const { return m_rec.NumSensori; }
QString DatiZonaPeriferica::DescrSensore(int n) const { return m_rec.Sensori[n].Descrizione; }
int DatiZonaPeriferica::TipoSensore(int n) const { return m_rec.Sensori[n].NTipo; }

} // namespace velkor
