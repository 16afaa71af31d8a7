/*
 * Turns a peripheral record into a flat list of messages, each a numeric code and a text, and
 * applies such messages one by one to another record. The text opens with fixed-width index digits
 * (card, line, module, sensor, zone) and the value follows them. The sending half writes these
 * digits with FmtTP; the receiving half cuts them out by position with IndiceDato, so both must
 * agree on every width. Order matters as well: the type comes before whatever depends on it, and
 * counts come before the entries they make room for.
 */
#include "console/installation/trasferimento_periferica.h"

#include "common/formato.h"
#include "console/base/collegamenti.h"
#include "console/installation/periferica.h"

#include <algorithm>

namespace velkor {

namespace {

// Element records reuse the sensor codes moved up by this amount: 239..251 become 259..271, which
// leaves 252..257 free for other records. The tests on 259 and 271 in the receiving code rest on
// this value.
constexpr int kBaseElementi = 20;

// For an index, the zeros in `figura` must be as many as the digits IndiceDato reads on the other
// side; one more or less shifts the value behind it.
QString FmtTP(qint64 n, const char* figura)
{
    return Format(n, QString::fromLatin1(figura));
}

QString RealeDato(float v)
{
    // QString::number keeps six significant digits, so 1234.567 travels as 1234.57. It writes a
    // decimal point whatever the locale, which is what toFloat in SingoloDato expects.
    return QString::number(v);
}

// Appends to a list it does not own: the list must outlive the collector. Records leave in the
// order of the calls.
class RaccoltaRecordPer {
public:
    explicit RaccoltaRecordPer(QList<MessaggioPeriferica>& m) : m_m(m) {}
    void operator()(int codice, const QString& dati = QString())
    {
        m_m.append({static_cast<qint16>(codice), dati});
    }

private:
    QList<MessaggioPeriferica>& m_m;
};

// The records of one sensor: `prefisso` is its sub-index, `base` 0 for a
// sensor and 20 for a type-11 zone element.
void RecordSensorePer(RaccoltaRecordPer& r, const QString& prefisso, const TSensore& s, int base)
{
    r(base + 239, prefisso + FmtTP(s.NumSensore, "000"));
    r(base + 240, prefisso + s.Descrizione);
    r(base + 241, prefisso + FmtTP(s.NTipo, "00"));
    r(base + 242, prefisso + FmtTP(s.Settore, "0"));
    r(base + 243, prefisso + FmtTP(s.Zona, "000"));
    r(base + 244, prefisso + FmtTP(s.Livello, "00"));
    r(base + 245, prefisso + FmtTP(s.RichiestoAck, "00"));
    r(base + 246, prefisso + s.Azione1);
    r(base + 247, prefisso + s.Azione2);
    // Map positions and TIDE strings add one index digit of their own after the prefix. The
    // receiver leaves that digit in the value it hands to SetCampoZonaRemota.
    for (int i = 1; i <= kPosizioniMappaSensore; ++i) {
        const QString p = prefisso + FmtTP(i, "0");
        const auto k = static_cast<size_t>(i);
        r(base + 248, p + s.Mappa[k]);
        r(base + 249, p + RealeDato(s.MappaLeft[k]));
        r(base + 250, p + RealeDato(s.MappaTop[k]));
    }
    for (int i = 1; i <= kStringheTide; ++i)
        r(base + 251, prefisso + FmtTP(i, "0") + s.TIDE[static_cast<size_t>(i)]);
}

// Every record of a card starts with the card digit, those of a line add the line digit, those of
// a module the module digit. Announcements go first: 236 sizes the list of names that 237 fills,
// and 238 asks for the sensors that the following records fill.
void RecordSlotPer(RaccoltaRecordPer& r, int j, const TSlot& c)
{
    const QString sj = FmtTP(j, "0");
    r(227, sj + c.Descrizione);
    r(228, sj + c.CodEprom);
    r(229, sj + FmtTP(c.Attivo, "00"));
    r(230, sj + FmtTP(c.Tipo, "0"));
    r(231, sj + QStringLiteral("1") + c.Canale[1]);
    r(231, sj + QStringLiteral("2") + c.Canale[2]);
    r(232, sj + FmtTP(c.NumIngressi, "0"));
    for (int l = 1; l <= kLineeSlot; ++l) {
        const TLineaAna& linea = c.Linee[static_cast<size_t>(l)];
        const QString sl = sj + FmtTP(l, "0");
        r(233, sl + FmtTP(linea.attiva, "00"));
        r(234, sl + linea.Testo);
        r(235, sl + linea.Descrizione);
        r(236, sl + FmtTP(Val(linea.NumZone), "00"));
        // NumZone is held as text. It decides how many 237 records leave, even if the list of
        // names is shorter: a number the list lacks is sent with an empty name.
        const int zone = static_cast<int>(Val(linea.NumZone));
        for (int z = 1; z <= zone; ++z)
            r(237, sl + FmtTP(z, "00") + (linea.NomiZone.Valido(z) ? linea.NomiZone[z] : QString()));
        for (int m = 1; m <= kModuliLinea; ++m) {
            const TModuloLinea& modulo = linea.Moduli[static_cast<size_t>(m)];
            const QString sm = sl + FmtTP(m, "0");
            r(238, sm + FmtTP(modulo.Num, "000"));
            for (int n = modulo.Num; n >= 1; --n)
                RecordSensorePer(r, sm + FmtTP(n, "000"), modulo.Sensori[n], 0);
        }
    }
    // The card's own inputs put "00" where line and module would stand. Lines and modules count
    // from 1, so SensoreDelDato can tell the two apart.
    for (int i = 1; i <= kIngressiSlot; ++i)
        RecordSensorePer(r, sj + QStringLiteral("00") + FmtTP(i, "000"), c.Ingressi[static_cast<size_t>(i)], 0);
}

// The highest own sensor a received peripheral may hold: its type's last
// sensor, or the sensor of the last auxiliary input (140 + 5) when that is
// higher, since an auxiliary input treated as a zone travels as a sensor.
qint16 MaxSensoriRicevuti(qint16 tipo)
{
    return std::max<qint16>(MaxSensori(tipo), static_cast<qint16>(140 + kNumAusiliari));
}

// The digits at positions da..da+n-1 of `dati` as a number; -1 when they are
// missing or not all digits.
int IndiceDato(const QString& dati, int da, int n)
{
    // Positions count from 1, so the last digit wanted is at da + n - 1: three digits from
    // position 4 need a text of at least six characters.
    if (dati.size() < da + n - 1)
        return -1;
    const QString t = Mid(dati, da, n);
    int v = 0;
    for (QChar ch : t) {
        // One character that is not a digit spoils the whole index. The callers ask for at most
        // four digits, so a result never exceeds 9999 and fits the qint16 casts made later.
        if (!ch.isDigit())
            return -1;
        v = v * 10 + ch.digitValue();
    }
    return v;
}

qint16 NumeroDato(const QString& t)
{
    return static_cast<qint16>(Val(t));
}

float SingoloDato(const QString& t)
{
    // Text that is not a number gives 0, and the record that carried it still counts as accepted.
    return t.trimmed().toFloat();
}

// The sensor that a sensor record (239..251, 259..271) names, or nullptr.
TSensore* SensoreDelDato(qint16 codice, const QString& dati, TPeriferica& rec)
{
    const int i = IndiceDato(dati, 1, 1);
    const int l = IndiceDato(dati, 2, 1);
    const int m = IndiceDato(dati, 3, 1);
    const int n = IndiceDato(dati, 4, 3);
    if (i < 0 || l < 0 || m < 0 || n < 1)
        return nullptr;
    // Must come before the test on card 0: element records also begin with "000" and would be
    // taken for the peripheral's own sensors.
    if (codice >= 259) {
        // Element n of type-11 zone j: applied where the zone and the element
        // were announced by 272/273; the record never creates either.
        const int j = IndiceDato(dati, 7, 4);
        if (!TipoBrisko(rec.Tipo) || j < 1 || j > rec.NumZoneBrisko || !rec.ZoneBrisko.Valido(j))
            return nullptr;
        TZonaBrisko& z = rec.ZoneBrisko[j];
        if (n > z.NumElementi || !z.Elementi.Valido(n))
            return nullptr;
        return &z.Elementi[n];
    }
    // Card 0 means a sensor of the peripheral itself. Here a missing sensor is created, but the
    // limit is checked first, so a large number in the text cannot make the list grow past what
    // the type allows.
    if (i == 0) {
        if (TipoTavelo(rec.Tipo) || n > MaxSensoriRicevuti(rec.Tipo))
            return nullptr;
        if (rec.NumSensori < n)
            NewSensore(static_cast<qint16>(n), rec);
        return rec.Sensori.Valido(n) ? &rec.Sensori[n] : nullptr;
    }
    // NumSlot is set when the type (207) arrives and is 0 for types without slots, so a card
    // sensor is refused for them and also when it comes before the type.
    if (i > rec.NumSlot || i > kMaxSlot)
        return nullptr;
    TSlot& c = rec.Slot[i];
    if (l == 0 && m == 0)
        return n <= kIngressiSlot ? &c.Ingressi[static_cast<size_t>(n)] : nullptr;
    if (l < 1 || l > kLineeSlot || m < 1 || m > kModuliLinea || n > 99)
        return nullptr;
    TModuloLinea& modulo = c.Linee[static_cast<size_t>(l)].Moduli[static_cast<size_t>(m)];
    // Makes room when the module's count did not arrive or was lower. Valido is asked afterwards,
    // so a list that still lacks the number gives nullptr instead of a bad index.
    if (modulo.Num < n)
        NewSensoreAna(static_cast<qint16>(n), static_cast<qint16>(i), static_cast<qint16>(l), static_cast<qint16>(m), rec);
    return modulo.Sensori.Valido(n) ? &modulo.Sensori[n] : nullptr;
}

} // namespace

QString IntestazionePeriferica(const TPeriferica& rec)
{
    // Thirteen characters: with ServId 1 and NumTerminale 2 for the station, and a peripheral 45
    // of server 3, the heading is "Q010200003045".
    return QStringLiteral("Q") + FmtTP(gPostazione.ServId, "00") + FmtTP(gPostazione.NumTerminale, "00") + QStringLiteral("000")
           + FmtTP(rec.ServId, "00") + FmtTP(rec.CodPeriferica, "000");
}

QList<MessaggioPeriferica> MessaggiPeriferica(const TPeriferica& rec)
{
    QList<MessaggioPeriferica> m;
    RaccoltaRecordPer r(m);
    // 202 opens the list and 203 closes it, both without text. ApplicaDatoPeriferica accepts them
    // and changes nothing.
    r(202);
    r(204, rec.Descrizione);
    r(205, rec.Breve);
    r(206, rec.Locazione);
    // The type must go before the cards, zones and sensors: the receiver takes the number of
    // slots, the highest sensor and the choice between sensors, cards and zones from it.
    r(207, FmtTP(rec.Tipo, "00"));
    r(208, rec.CodiceUso);
    r(209, rec.Note);
    r(210, rec.UltimaModifica);
    r(211, RealeDato(rec.MappaTop));
    r(212, RealeDato(rec.MappaLeft));
    r(253, FmtTP(rec.AbilitaReleCentrale1, "00"));
    r(254, FmtTP(rec.AbilitaReleCentrale2, "00"));
    r(255, FmtTP(rec.AbilitaReleCentrale, "00"));
    r(213, FmtTP(rec.Telecomandi, "00"));
    for (int i = 1; i <= kNumTelecomandi; ++i)
        r(214, FmtTP(i, "0") + rec.ListaTelecomandi[static_cast<size_t>(i)].Descrizione);
    for (int n = 1; n <= MaxReleCentrale(rec.Tipo); ++n) {
        const TRele& rele = rec.Rele[n];
        r(256, FmtTP(n, "000") + rele.Descrizione);
        r(257, FmtTP(n, "000") + Format(rele.abilitato));
    }
    for (int s = 1; s <= MaxSettori(rec.Tipo); ++s) {
        const TSettore& settore = rec.Settori[s];
        const QString ss = FmtTP(s, "00");
        r(216, ss + settore.Descrizione);
        r(217, ss + settore.CodiceUso);
        r(218, ss + FmtTP(settore.Attivo, "00"));
        r(219, ss + settore.NoteSett);
        r(220, ss + RealeDato(settore.MappaTop));
        r(221, ss + RealeDato(settore.MappaLeft));
    }
    r(222, FmtTP(rec.IngressiAusiliari, "00"));
    for (int i = 1; i <= kNumAusiliari; ++i) {
        const TAusiliare& a = rec.Ausiliari[static_cast<size_t>(i)];
        const QString si = FmtTP(i, "0");
        r(223, si + FmtTP(a.Risposta, "00"));
        r(224, si + FmtTP(a.ComeZona, "00"));
        r(225, si + FmtTP(a.SegueCentrale, "00"));
        r(226, si + FmtTP(a.NumTelecomando, "00"));
    }
    // Just one of the three layouts is sent: cards, zones with elements, or own sensors. Cards
    // start from 0 and stop at kMaxSlot even if NumSlot is higher.
    if (TipoTavelo(rec.Tipo)) {
        for (int j = 0; j <= rec.NumSlot && j <= kMaxSlot; ++j)
            RecordSlotPer(r, j, rec.Slot[j]);
    } else if (TipoBrisko(rec.Tipo)) {
        r(272, FmtTP(rec.NumZoneBrisko, "0000"));
        for (int z = rec.NumZoneBrisko; z >= 1; --z) {
            const TZonaBrisko& zona = rec.ZoneBrisko[z];
            // Each zone announces its number of elements before sending them, because
            // SensoreDelDato refuses an element above the announced count. Zones and elements go
            // from the highest down, so the first record already names the largest number needed.
            r(273, FmtTP(z, "0000") + FmtTP(zona.NumElementi, "000"));
            for (int e = zona.NumElementi; e >= 1; --e)
                RecordSensorePer(r, QStringLiteral("000") + FmtTP(e, "000") + FmtTP(z, "0000"), zona.Elementi[e], kBaseElementi);
        }
    } else {
        r(252, FmtTP(rec.NumSensori, "000"));
        for (int n = rec.NumSensori; n >= 1; --n)
            RecordSensorePer(r, QStringLiteral("000") + FmtTP(n, "000"), rec.Sensori[n], 0);
    }
    r(203);
    return m;
}

// Writes one record into `rec` and returns false when its indexes name no place there. Codes
// handled by no branch change nothing and return true. Records build on earlier ones, so they
// should be applied in the order MessaggiPeriferica lists them.
bool ApplicaDatoPeriferica(qint16 codice, const QString& dati, TPeriferica& rec)
{
    // The value that follows the first `cifre` index digits; Mid counts from 1, hence the + 1.
    const auto resto = [&](int cifre) { return Mid(dati, cifre + 1); };
    bool accettato = true;
    const auto fuori = [&] { accettato = false; };
    switch (codice) {
    case 204: rec.Descrizione = dati; return true;
    case 205: rec.Breve = dati; return true;
    case 206: rec.Locazione = dati; return true;
    case 207:
        rec.Tipo = NumeroDato(dati);
        // The number of slots is not sent: it is derived from the type here, and set to 0 for a
        // type without cards so that no old count survives a change of type.
        rec.NumSlot = TipoTavelo(rec.Tipo) ? NumSlotTipo(rec.Tipo) : qint16(0);
        return true;
    case 208: rec.CodiceUso = dati; return true;
    case 209: rec.Note = dati; return true;
    case 210: rec.UltimaModifica = dati; return true;
    case 211: rec.MappaTop = SingoloDato(dati); return true;
    case 212: rec.MappaLeft = SingoloDato(dati); return true;
    case 213: rec.Telecomandi = NumeroDato(dati); return true;
    case 222: rec.IngressiAusiliari = NumeroDato(dati); return true;
    case 252:
        // A count above the type's limit is cut to it rather than refused. Zero or less leaves the
        // sensors as they are.
        if (NumeroDato(dati) > 0)
            NewSensore(std::min<qint16>(NumeroDato(dati), MaxSensoriRicevuti(rec.Tipo)), rec);
        return true;
    case 253: rec.AbilitaReleCentrale1 = NumeroDato(dati); return true;
    case 254: rec.AbilitaReleCentrale2 = NumeroDato(dati); return true;
    case 255: rec.AbilitaReleCentrale = NumeroDato(dati); return true;
    case 272:
        if (NumeroDato(dati) > 0)
            NewZona(NumeroDato(dati), rec);
        return true;
    default: break;
    }
    if (codice == 214) {
        const int i = IndiceDato(dati, 1, 1);
        if (i >= 1 && i <= kNumTelecomandi)
            rec.ListaTelecomandi[static_cast<size_t>(i)].Descrizione = resto(1);
        else
            fuori();
    } else if (codice >= 216 && codice <= 221) {
        const int s = IndiceDato(dati, 1, 2);
        // Sector 0 is accepted although MessaggiPeriferica sends sectors from 1.
        if (s < 0 || s > kMaxSettori)
            return false;
        TSettore& settore = rec.Settori[s];
        const QString v = resto(2);
        if (codice == 216)
            settore.Descrizione = v;
        else if (codice == 217)
            settore.CodiceUso = v;
        else if (codice == 218)
            settore.Attivo = NumeroDato(v);
        else if (codice == 219)
            settore.NoteSett = v;
        else if (codice == 220)
            settore.MappaTop = SingoloDato(v);
        else
            settore.MappaLeft = SingoloDato(v);
    } else if (codice >= 223 && codice <= 226) {
        const int i = IndiceDato(dati, 1, 1);
        if (i < 1 || i > kNumAusiliari)
            return false;
        TAusiliare& a = rec.Ausiliari[static_cast<size_t>(i)];
        const qint16 v = NumeroDato(resto(1));
        if (codice == 223)
            a.Risposta = v;
        else if (codice == 224)
            a.ComeZona = v;
        else if (codice == 225)
            a.SegueCentrale = v;
        else
            a.NumTelecomando = v;
    } else if (codice >= 227 && codice <= 238) {
        const int i = IndiceDato(dati, 1, 1);
        if (i < 0 || i > kMaxSlot)
            return false;
        TSlot& c = rec.Slot[i];
        // Codes 227..232 belong to the card itself and have one index digit, except 231, whose
        // second digit picks channel 1 or 2 and moves its value one place on.
        if (codice <= 232) {
            if (codice == 227)
                c.Descrizione = resto(1);
            else if (codice == 228)
                c.CodEprom = resto(1);
            else if (codice == 229)
                c.Attivo = NumeroDato(resto(1));
            else if (codice == 230)
                c.Tipo = NumeroDato(resto(1));
            else if (codice == 232)
                c.NumIngressi = NumeroDato(resto(1));
            else if (const int k = IndiceDato(dati, 2, 1); k >= 1 && k <= 2)
                c.Canale[static_cast<size_t>(k)] = resto(2);
            else
                fuori();
            return accettato;
        }
        const int l = IndiceDato(dati, 2, 1);
        if (l < 1 || l > kLineeSlot)
            return false;
        TLineaAna& linea = c.Linee[static_cast<size_t>(l)];
        if (codice == 233) {
            linea.attiva = NumeroDato(resto(2));
        } else if (codice == 234) {
            linea.Testo = resto(2);
        } else if (codice == 235) {
            linea.Descrizione = resto(2);
        } else if (codice == 236) {
            // Held to 0..99 because a 237 record has two digits for the zone: 120 is stored as 99.
            // The list of names only grows here; announcing 3 when it holds 5 leaves all five.
            const qint16 n = std::clamp<qint16>(NumeroDato(resto(2)), 0, 99);
            linea.NumZone = Format(n);
            if (n > 0 && linea.NomiZone.Conta() < n)
                linea.NomiZone.Ridimensiona(n);
        } else if (codice == 237) {
            // Valido is the only check on z, including the -1 of missing digits, so a name beyond
            // the size given by 236 is refused.
            const int z = IndiceDato(dati, 3, 2);
            if (linea.NomiZone.Valido(z))
                linea.NomiZone[z] = resto(4);
            else
                fuori();
        } else {
            const int m = IndiceDato(dati, 3, 1);
            // More than 99 sensors is refused, not cut down, the same limit SensoreDelDato
            // applies. A count of 0 is accepted and creates nothing.
            const qint16 n = NumeroDato(resto(3));
            if (m < 1 || m > kModuliLinea || n > 99)
                fuori();
            else if (n > 0)
                NewSensoreAna(n, static_cast<qint16>(i), static_cast<qint16>(l), static_cast<qint16>(m), rec);
        }
    } else if ((codice >= 239 && codice <= 251) || (codice >= 259 && codice <= 271)) {
        // Card 0 of a slot-type peripheral travels with the cleared values;
        // its inputs are not the peripheral's own sensors and are passed over.
        if (codice <= 251 && TipoTavelo(rec.Tipo) && IndiceDato(dati, 1, 1) == 0)
            return true;
        TSensore* s = SensoreDelDato(codice, dati, rec);
        if (!s)
            return false;
        // An element has ten index digits (three zeros, three for the element, four for the zone),
        // any other sensor six. The code is then moved back by 20, so 262 reaches
        // SetCampoZonaRemota as 242 and both kinds share one set of field codes.
        const int cifre = codice >= 259 ? 10 : 6;
        return SetCampoZonaRemota(static_cast<qint16>(codice >= 259 ? codice - kBaseElementi : codice), resto(cifre), *s);
    } else if (codice == 256 || codice == 257) {
        const int n = IndiceDato(dati, 1, 3);
        if (n < 1 || n > kMaxRele)
            return false;
        if (codice == 256)
            rec.Rele[n].Descrizione = resto(3);
        else
            rec.Rele[n].abilitato = NumeroDato(resto(3));
    } else if (codice == 273) {
        const int j = IndiceDato(dati, 1, 4);
        if (j < 1 || j > 9999)
            return false;
        // Makes the zone when 272 did not announce enough of them. This has to happen before the
        // elements are added, and before any 259..271 record, which never creates a zone.
        if (rec.NumZoneBrisko < j)
            NewZona(static_cast<qint16>(j), rec);
        const qint16 n = NumeroDato(resto(4));
        if (n > 0)
            NewElementoZona(static_cast<qint16>(j), n, rec);
    }
    return accettato;
}

} // namespace velkor
