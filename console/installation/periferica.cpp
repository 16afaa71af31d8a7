/*
 * Holds the rules and the basic operations of a peripheral record: what each Tipo allows, how a
 * record is cleared, how its tables grow and how it is copied. The tables are used from index 1
 * and most have a separate count that says how many entries are in use; a table may be longer than
 * its count, and what lies beyond is stale. Clearing therefore often resets just the count, the
 * New functions make entries fresh as the count takes them in, and the copies follow the source's
 * counts and the limits of its Tipo. Sector 0 is special: it mirrors the peripheral's own fields.
 */
#include "common/errore_pendente.h"
#include "common/platform/timer.h"
#include "console/installation/periferica.h"

#include "common/testi_lingua.h"
#include "common/testo_acceleratore.h"

#include <algorithm>

namespace velkor {

namespace {

QString Testo(int n)
{
    return TestiLingua::Istanza().Testo(static_cast<qint16>(n));
}

// Flags are 0 or -1 in the records and "0" or "1" in text. Any value other than 0 gives "1", and
// FlagDaCarattere turns "1" back into -1.
QString Flag01(qint16 flag)
{
    return flag != 0 ? QStringLiteral("1") : QStringLiteral("0");
}

// Anything but "1" at the position, a text that is too short included, counts as 0.
qint16 FlagDaCarattere(const QString& testo, int posizione)
{
    return Mid(testo, posizione, 1) == QLatin1String("1") ? qint16(-1) : qint16(0);
}

// A cleared line is active (-1) but empty. Each module's sensor table and its Num are reset
// together, since copyslot and the growing functions rely on the count.
void clearlinea(TLineaAna& linea)
{
    linea.attiva = -1;
    linea.Testo.clear();
    linea.Descrizione.clear();
    for (int m = 1; m <= kModuliLinea; ++m) {
        linea.Moduli[m].Sensori.Svuota();
        linea.Moduli[m].Num = 0;
    }
    linea.NomiZone.Svuota();
    linea.NumZone = QStringLiteral("0");
}

} // namespace

// ---- type rules ------------------------------------------------------------

bool TipoTavelo(qint16 Tipo)
{
    // These are the same types to which NumSlotTipo gives slots; a type added to one belongs in
    // the other too.
    return Tipo == 3 || Tipo == 5 || Tipo == 6;
}

bool TipoOrbex(qint16 Tipo)
{
    return Tipo >= 7 && Tipo <= 10;
}

bool TipoBrisko(qint16 Tipo)
{
    return Tipo == 11;
}

// Must agree with MaxSettori, which gives more than 0 for exactly these types. SpecchiaSettore0
// uses this test to decide whether sector 0 is active, while CopyPeriferica uses MaxSettori to
// decide how many sectors to copy.
bool TipoConSettori(qint16 Tipo)
{
    return Tipo == 1 || Tipo == 2 || TipoOrbex(Tipo);
}

qint16 MaxSettori(qint16 Tipo)
{
    switch (Tipo) {
    case 1:
    case 2:
    case 9: return 8;
    case 7:
    case 8: return 32;
    case 10: return 4;
    default: return 0;
    }
}

// Also the limit of the relay copy in CopyPeriferica: for type 9, relays 1..68 are copied. Types
// not named here, 0 included, get 99.
qint16 MaxReleCentrale(qint16 Tipo)
{
    switch (Tipo) {
    case 7:
    case 8: return 256;
    case 9: return 68;
    case 10: return 30;
    default: return 99;
    }
}

qint16 NumSlotTipo(qint16 Tipo)
{
    switch (Tipo) {
    case 3: return 7;
    case 5: return 3;
    case 6: return 1;
    default: return 0;
    }
}

// ---- clearing --------------------------------------------------------------

namespace {

// The description of cleared sector n, made once for each number while the
// language text stays the same: every cleared sector of a centre's
// hundreds of thousands shares it.
QString DescrizioneSettoreAzzerato(qint16 n)
{
    // One cache per thread, so no lock is needed.
    thread_local QString base;
    thread_local std::array<QString, kMaxSettori + 1> testi;
    const QString attuale = Testo(132);
    // A different text 132 means the language has changed: all the descriptions built from the old
    // one are dropped before any is handed out.
    if (attuale != base) {
        base = attuale;
        testi = {};
    }
    // A number outside the array is still given a description, built afresh, so the index below
    // stays in 0..kMaxSettori.
    if (n < 0 || n > kMaxSettori)
        return base + Str(n);
    QString& testo = testi[static_cast<size_t>(n)];
    // A null string marks a number whose description has not been built since the last reset.
    if (testo.isNull())
        testo = base + Str(n);
    return testo;
}

} // namespace

// Leaves every sector inactive, sector 0 as well; clearperiferica then switches that one on.
void clearsettore(qint16 n, TSettore& settore)
{
    settore.Descrizione = DescrizioneSettoreAzzerato(n);
    settore.CodiceUso = QStringLiteral("1111");
    settore.Attivo = 0;
    settore.NoteSett.clear();
    settore.MappaTop = 100;
    settore.MappaLeft = 100;
}

void clearslot(qint16 n, TSlot& slot)
{
    slot.Descrizione = Testo(486) + Str(n);
    slot.CodEprom = QStringLiteral("ia") + QChar(static_cast<char16_t>(96 + n));
    // The last letter follows the slot number: 96 + 1 is 'a', so slot 1 gets "iaa" and slot 7 gets
    // "iag".
    slot.Attivo = -1;
    slot.Tipo = 0;
    for (int l = 1; l <= kLineeSlot; ++l)
        clearlinea(slot.Linee[l]);
    slot.NumIngressi = kIngressiSlot;
    for (int j = 1; j <= kIngressiSlot; ++j)
        clearsensore(static_cast<qint16>(j), slot.Ingressi[j]);
    for (int c = 1; c <= kLineeSlot; ++c)
        slot.Canale[c].clear();
}

// Elementi is not emptied. With NumElementi at 0 its old entries are out of use, and CresciSensori
// clears each one before the count covers it again.
void clearzonabrisko(qint16 n, TZonaBrisko& zona)
{
    zona.Codice = 0;
    zona.Numero = n;
    zona.Descrizione.clear();
    zona.NumElementi = 0;
}

// As with zones, the old Elementi stay behind a count of 0 until NewElementiAttuazioni makes them
// new.
void clearattuazione(qint16 n, TAttuazione& gruppo)
{
    gruppo.Codice = 0;
    gruppo.Numero = n;
    gruppo.Descrizione.clear();
    gruppo.NumElementi = 0;
}

// Fills rec as an empty peripheral of type 0 that carries the given pair. The whole clearing is a
// single step, so an exception part way leaves the later fields as they were.
void clearperiferica(qint16 ServId, qint16 CodPeriferica, TPeriferica& rec)
{
    ErrorePendente passo;
    passo([&] {
        rec.ServId = ServId;
        rec.CodPeriferica = CodPeriferica;
        rec.Descrizione = SenzaAcceleratore(Testo(90)) + QLatin1Char(' ') + Format(ServId) + QLatin1Char('-') + Format(CodPeriferica);
        rec.Breve.clear();
        rec.Locazione.clear();
        rec.AbilitaReleCentrale = 0;
        rec.AbilitaReleCentrale1 = 0;
        rec.AbilitaReleCentrale2 = 0;
        rec.Telecomandi = 0;
        // Remote controls, relays and devices are made when first used, each
        // as cleared here.
        rec.ListaTelecomandi.Azzera([](TTelecomando& t, int n) { InitTelecomando(t, static_cast<qint16>(n)); }, 1,
                                    kNumTelecomandi);
        rec.Rele.Azzera([](TRele& r, int n) { InitRele(r, static_cast<qint16>(n)); }, 1, kMaxRele);
        rec.TrasmDevice.Azzera(
            [](TRele& r, int n) {
                InitRele(r, static_cast<qint16>(n));
                // Set after InitRele, so that this text, and not one given there, is what the
                // device keeps.
                r.Descrizione = Testo(633) + QLatin1Char(' ') + Format(n);
            },
            1, kMaxTrasmDevice);
        rec.IngressiAusiliari = 0;
        for (int i = 1; i <= kNumAusiliari; ++i) {
            rec.Ausiliari[i].Risposta = -1;
            // Auxiliary input i starts out tied to remote control i.
            rec.Ausiliari[i].NumTelecomando = static_cast<qint16>(i);
            rec.Ausiliari[i].ComeZona = 0;
            rec.Ausiliari[i].SegueCentrale = 0;
        }
        rec.Note.clear();
        rec.CodiceUso = QStringLiteral("1111");
        rec.Tipo = 0;
        rec.Settori.Azzera([](TSettore& settore, int n) { clearsettore(static_cast<qint16>(n), settore); }, 0,
                           kMaxSettori);
        // Must follow the Azzera above, which would make sector 0 inactive again. Type 0 has no
        // sectors, so -1 is also what SpecchiaSettore0 gives it.
        rec.Settori[0].Attivo = -1;
        rec.MappaTop = 100;
        rec.MappaLeft = 100;
        // Just the count is reset; the Sensori table keeps its length, and NewSensore clears the
        // entries as they come back into use. NumZoneBrisko and NumAttuazioni below work the same
        // way.
        rec.NumSensori = 0;
        rec.NumSlot = 0;
        rec.Slot.Azzera([](TSlot& slot, int n) { clearslot(static_cast<qint16>(n), slot); }, 0, 7);
        rec.NumZoneBrisko = 0;
        rec.NumAttuazioni = 0;
        rec.IndiceLink = 0;
        rec.IndiceDevice = 0;
        rec.UltimaModifica = kModificaAzzerata;
    });
    passo.LogSeFallito(QStringLiteral("error clearperiferica"));
}

// ---- auxiliary inputs -----------------------------------------------------------

QString GetAusiliare(const TPeriferica& rec, int i)
{
    // Packs one input as text: Risposta, the remote control number, ComeZona, SegueCentrale, then
    // the IngressiAusiliari flag of the whole record. Input 3 of a cleared record gives "13000".
    const TAusiliare& a = rec.Ausiliari.at(static_cast<size_t>(i));
    return Flag01(a.Risposta) + Format(a.NumTelecomando) + Flag01(a.ComeZona) + Flag01(a.SegueCentrale)
        + Flag01(rec.IngressiAusiliari);
}

// Reads the text by fixed positions, with one digit for the remote control: "13010" gives Risposta
// -1, NumTelecomando 3, ComeZona 0 and SegueCentrale -1. The fifth character belongs to the whole
// record and is not read, so IngressiAusiliari stays as it is.
void SetAusiliare(TPeriferica& rec, int i, const QString& testo)
{
    TAusiliare& a = rec.Ausiliari.at(static_cast<size_t>(i));
    a.Risposta = FlagDaCarattere(testo, 1);
    a.NumTelecomando = static_cast<qint16>(Val(Mid(testo, 2, 1)));
    a.ComeZona = FlagDaCarattere(testo, 3);
    a.SegueCentrale = FlagDaCarattere(testo, 4);
}

// ---- growing the tables -------------------------------------------------------

namespace {

// Grows a counted table to n entries: the entries after the old count are
// made new (`nuova`), those before keep what they hold; the table never
// shrinks and nothing changes when the count is already n or more.
template <typename T, typename F>
void Cresci(Tabella1<T>& tabella, qint16& conta, int n, F nuova)
{
    if (conta >= n)
        return;
    // The table can already be long enough, because clearing and copying may lower the count
    // without shortening it.
    if (tabella.Conta() < n)
        tabella.Ridimensiona(n);
    // With a count of 2 and n = 5, entries 3, 4 and 5 are made new, even where old records already
    // lie there. The max keeps a negative count from starting below index 1.
    for (int i = std::max<int>(conta, 0) + 1; i <= n; ++i)
        nuova(tabella[i], static_cast<qint16>(i));
    // Raised last, so an exception while the entries are being made leaves the old count, and none
    // of the unfinished ones is counted.
    conta = static_cast<qint16>(n);
}

void CresciSensori(Tabella1<TSensore>& sensori, qint16& conta, int n)
{
    Cresci(sensori, conta, n, [](TSensore& s, qint16 i) { clearsensore(i, s); });
}

} // namespace

void NewSensore(qint16 numero, TPeriferica& rec)
{
    EseguiProtetto([&] { CresciSensori(rec.Sensori, rec.NumSensori, numero); }, QStringLiteral("error NewSensore"));
}

void NewSensoreAna(qint16 numero, qint16 slot, qint16 linea, qint16 modulo, TPeriferica& rec)
{
    EseguiProtetto([&] {
        TModuloLinea& m = rec.Slot.at(static_cast<size_t>(slot))
                              .Linee.at(static_cast<size_t>(linea))
                              .Moduli.at(static_cast<size_t>(modulo));
        // The last two digits of the number are the sensor's place in its module: 305 grows the
        // table to 5 entries. A multiple of 100 gives 0 and changes nothing.
        CresciSensori(m.Sensori, m.Num, numero % 100);
    }, QStringLiteral("error NewSensoreAna"));
}

void NewZona(qint16 n, TPeriferica& rec)
{
    EseguiProtetto([&] {
        Cresci(rec.ZoneBrisko, rec.NumZoneBrisko, n, [](TZonaBrisko& z, qint16 i) { clearzonabrisko(i, z); });
    }, QStringLiteral("error NewZona"));
}

void NewElementoZona(qint16 zona, qint16 numero, TPeriferica& rec)
{
    EseguiProtetto([&] {
        // The zone must exist before its elements: asking for zone 4 when there are 2 makes 3 and
        // 4 first. The reference below is taken afterwards because growing ZoneBrisko may move its
        // entries.
        if (rec.NumZoneBrisko < zona)
            NewZona(zona, rec);
        TZonaBrisko& z = rec.ZoneBrisko[zona];
        CresciSensori(z.Elementi, z.NumElementi, numero);
    }, QStringLiteral("error NewElementoZona"));
}

void NewAttuazione(qint16 n, TPeriferica& rec)
{
    EseguiProtetto([&] {
        Cresci(rec.Attuazioni, rec.NumAttuazioni, n, [](TAttuazione& g, qint16 i) { clearattuazione(i, g); });
    }, QStringLiteral("error NewAttuazione"));
}

void NewElementiAttuazioni(qint16 gruppo, qint16 numero, TPeriferica& rec)
{
    EseguiProtetto([&] {
        // Same order as in NewElementoZona: groups first, then the reference, then the elements.
        if (rec.NumAttuazioni < gruppo)
            NewAttuazione(gruppo, rec);
        TAttuazione& g = rec.Attuazioni[gruppo];
        Cresci(g.Elementi, g.NumElementi, numero, [](TRele& r, qint16 i) { InitRele(r, i); });
    }, QStringLiteral("error NewElementiAttuazioni"));
}

bool AusiliareComeZona(qint16 numero, const TPeriferica& rec)
{
    // Input numbers start at 141, so 141 is auxiliary 1. Any other number is not an auxiliary
    // input and gives false, which also keeps the index below within 1..kNumAusiliari.
    if (numero < 141 || numero > 140 + kNumAusiliari)
        return false;
    return rec.Ausiliari[numero - 140].ComeZona != 0;
}

// ---- copies ------------------------------------------------------------------

void copyslot(const TSlot& src, TSlot& dst)
{
    dst.Descrizione = src.Descrizione;
    dst.CodEprom = src.CodEprom;
    dst.Attivo = src.Attivo;
    dst.Tipo = src.Tipo;
    dst.NumIngressi = src.NumIngressi;
    for (int l = 1; l <= kLineeSlot; ++l) {
        const TLineaAna& ls = src.Linee[l];
        TLineaAna& ld = dst.Linee[l];
        ld.attiva = ls.attiva;
        ld.Testo = ls.Testo;
        ld.Descrizione = ls.Descrizione;
        ld.NumZone = ls.NumZone;
        // The zone count is held as text, so it is turned into a number before it can size the
        // table of names.
        const int zone = static_cast<int>(Val(ls.NumZone));
        ld.NomiZone.Ridimensiona(zone);
        // The source may hold fewer names than NumZone says; the missing ones become empty
        // strings.
        for (int z = 1; z <= zone; ++z)
            ld.NomiZone[z] = ls.NomiZone.Valido(z) ? ls.NomiZone[z] : QString();
        for (int m = 1; m <= kModuliLinea; ++m) {
            const TModuloLinea& ms = ls.Moduli[m];
            TModuloLinea& md = ld.Moduli[m];
            md.Num = ms.Num;
            // Here the table is cut or grown to exactly Num, so no old sensor of dst remains
            // beyond the count.
            md.Sensori.Ridimensiona(ms.Num);
            for (int n = 1; n <= ms.Num; ++n) {
                // A sensor that is counted but absent from the source table is replaced by a
                // cleared one with its number, so dst has a full 1..Num in either case.
                if (ms.Sensori.Valido(n))
                    copysensore(ms.Sensori[n], md.Sensori[n]);
                else
                    clearsensore(static_cast<qint16>(n), md.Sensori[n]);
            }
        }
    }
    dst.Canale[1] = src.Canale[1];
    dst.Canale[2] = src.Canale[2];
    for (int j = 1; j <= kIngressiSlot; ++j)
        copysensore(src.Ingressi[j], dst.Ingressi[j]);
}

namespace {

// A type-11 zone or activation group with its elements 1..NumElementi.
template <typename Gruppo>
void CopiaGruppo(const Gruppo& src, Gruppo& dst)
{
    dst.Descrizione = src.Descrizione;
    dst.Codice = src.Codice;
    dst.Numero = src.Numero;
    dst.NumElementi = src.NumElementi;
    // With no elements the table of dst is left alone; its NumElementi of 0 already puts the old
    // entries out of use.
    if (src.NumElementi > 0) {
        dst.Elementi.Ridimensiona(src.NumElementi);
        for (int i = 1; i <= src.NumElementi; ++i)
            dst.Elementi[i] = src.Elementi[i];
    }
}

} // namespace

void copyzonabrisko(const TZonaBrisko& src, TZonaBrisko& dst)
{
    CopiaGruppo(src, dst);
}

void copyattuazione(const TAttuazione& src, TAttuazione& dst)
{
    CopiaGruppo(src, dst);
}

void SpecchiaSettore0(const TPeriferica& rec, TSettore& zero)
{
    zero.Descrizione = rec.Descrizione;
    zero.CodiceUso = rec.CodiceUso;
    zero.NoteSett = rec.Note;
    // Sector 0 stands for the whole peripheral: active when the type has no sectors, inactive when
    // it has them.
    zero.Attivo = TipoConSettori(rec.Tipo) ? 0 : -1;
    zero.MappaTop = rec.MappaTop;
    zero.MappaLeft = rec.MappaLeft;
}

// Makes dst a deep copy of the parts of src in use: the plain fields, then each table up to its
// count or the limit of src.Tipo. Entries of dst beyond those limits are not cleared, so readers
// must respect the counts and the type.
void CopyPeriferica(const TPeriferica& src, TPeriferica& dst)
{
    if (&src == &dst)
        return;
    // The copy is split into steps, one for each group of data, and the log is written once after
    // the last of them.
    ErrorePendente passo;
    passo([&] {
        dst.CodPeriferica = src.CodPeriferica;
        dst.ServId = src.ServId;
        dst.Descrizione = src.Descrizione;
        dst.Breve = src.Breve;
        dst.Locazione = src.Locazione;
        dst.Tipo = src.Tipo;
        dst.CodiceUso = src.CodiceUso;
        dst.IndiceDevice = src.IndiceDevice;
        dst.IndiceLink = src.IndiceLink;
        dst.Note = src.Note;
        dst.UltimaModifica = src.UltimaModifica;
        dst.MappaTop = src.MappaTop;
        dst.MappaLeft = src.MappaLeft;
        dst.AbilitaReleCentrale = src.AbilitaReleCentrale;
        dst.AbilitaReleCentrale1 = src.AbilitaReleCentrale1;
        dst.AbilitaReleCentrale2 = src.AbilitaReleCentrale2;
        dst.Telecomandi = src.Telecomandi;
    });
    passo([&] {
        dst.ListaTelecomandi.CopiaVoci(src.ListaTelecomandi, 1, kNumTelecomandi,
                                       [](TTelecomando& d, const TTelecomando& s) { CopiaTelecomando(d, s); });
        const auto copiaRele = [](TRele& d, const TRele& s) { CopiaRele(d, s); };
        dst.Rele.CopiaVoci(src.Rele, 1, MaxReleCentrale(src.Tipo), copiaRele);
        dst.TrasmDevice.CopiaVoci(src.TrasmDevice, 1, kMaxTrasmDevice, copiaRele);
    });
    // Built from the peripheral's own fields and not copied from src.Settori[0], so sector 0 of
    // the copy agrees with them even if the source's has fallen behind.
    passo([&] { SpecchiaSettore0(src, dst.Settori[0]); });
    passo([&] {
        // Starts at 1 to leave the mirrored sector 0 alone. Type 7 copies 1..32; a type without
        // sectors gives the empty range 1..0.
        dst.Settori.CopiaVoci(src.Settori, 1, MaxSettori(src.Tipo), [](TSettore& d, const TSettore& s) { d = s; });
    });
    passo([&] {
        dst.IngressiAusiliari = src.IngressiAusiliari;
        for (int i = 1; i <= kNumAusiliari; ++i)
            dst.Ausiliari[i] = src.Ausiliari[i];
    });
    passo([&] {
        dst.NumSlot = src.NumSlot;
        // All eight slots, 0 included, are copied whatever NumSlot says.
        dst.Slot.CopiaVoci(src.Slot, 0, 7, [](TSlot& d, const TSlot& s) { copyslot(s, d); });
    });
    passo([&] {
        dst.NumSensori = src.NumSensori;
        if (src.NumSensori > 0) {
            // The table of dst grows when it is too short but is never cut, so a record that is
            // overwritten again and again keeps its room. The zones and activation groups below
            // follow the same rule.
            if (dst.Sensori.Conta() < src.NumSensori)
                dst.Sensori.Ridimensiona(src.NumSensori);
            for (int n = 1; n <= src.NumSensori; ++n)
                copysensore(src.Sensori[n], dst.Sensori[n]);
        }
    });
    passo([&] {
        dst.NumZoneBrisko = src.NumZoneBrisko;
        if (src.NumZoneBrisko > 0) {
            if (dst.ZoneBrisko.Conta() < src.NumZoneBrisko)
                dst.ZoneBrisko.Ridimensiona(src.NumZoneBrisko);
            for (int z = 1; z <= src.NumZoneBrisko; ++z)
                copyzonabrisko(src.ZoneBrisko[z], dst.ZoneBrisko[z]);
        }
    });
    passo([&] {
        dst.NumAttuazioni = src.NumAttuazioni;
        if (src.NumAttuazioni > 0) {
            if (dst.Attuazioni.Conta() < src.NumAttuazioni)
                dst.Attuazioni.Ridimensiona(src.NumAttuazioni);
            for (int g = 1; g <= src.NumAttuazioni; ++g)
                copyattuazione(src.Attuazioni[g], dst.Attuazioni[g]);
        }
    });
    passo.LogSeFallito(QStringLiteral("errore CopyPeriferica"));
}

} // namespace velkor
