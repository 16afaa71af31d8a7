/*
 * Supplies the list rows, number proposals and prompt checks behind the editors of sensors, zones,
 * activation groups and slot cards. Nearly all of it works on the shared record gPerifericaEdit,
 * while the slot, line and module globals choose which part of a slot panel is meant and must be
 * set before the module functions are used. A number typically goes from a proposal to an accept
 * function, which grows the table, checks that the place is free and then leaves the position in
 * gZonaEdit and gNumSensoreEdit for the editor that follows.
 */
#include "console/installation/editori_sensori.h"

#include "common/errore_pendente.h"
#include "common/formato.h"
#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "console/installation/periferica_edit.h"
#include "console/installation/sensore.h"

#include <QRegularExpression>

namespace velkor {

// Zero means that nothing is chosen; ModuloEdit and NominaZonaLinea refuse to work while slot or
// line is 0.
qint16 gSlotEdit = 0;
qint16 gLineaEdit = 0;
qint16 gModuloEdit = 0;
qint16 gAusiliareEdit = 0;

namespace {

QString Cifre(qint64 n, int cifre)
{
    return Format(n, QString(cifre, QLatin1Char('0')));
}

// An entry of a one-based table beyond its count (or its storage) counts as free.
bool SensoreLibero(const Tabella1<TSensore>& tabella, qint16 conta, qint16 n)
{
    // Both upper bounds are tested before the index, so an entry past the storage is not read. The
    // lower bound is left to the callers, which pass n from 1 up.
    return n > conta || n > tabella.Conta() || tabella[n].Libero();
}

// The row of a type-11 zone entry.
QString RigaZona(const TZonaBrisko& zona)
{
    return Cifre(zona.Codice, 4) + QLatin1Char(' ') + zona.Descrizione;
}

} // namespace

// ---- own sensors --------------------------------------------------------------------

int CifreNumeroSensore(qint16 limite)
{
    return limite < 100 ? 2 : 3;
}

// With a three-digit number and a one-digit sector, sensor 7 of sector 2 reads " 2 - 007 desc" by
// sector and " 007 - 2 desc" otherwise. Types without sectors get the number and description
// alone, whatever perSettore says.
QString RigaSensore(const TPeriferica& rec, qint16 n, bool perSettore)
{
    const qint16 limite = MaxSensori(rec.Tipo);
    const TSensore& s = rec.Sensori[n];
    const QString numero = Cifre(n, CifreNumeroSensore(limite));
    const QString settore = Cifre(s.Settore, limite <= 500 ? 1 : 2);
    const QString blank(QLatin1Char(' '));
    if (!TipoConSettori(rec.Tipo))
        return blank + numero + blank + s.Descrizione;
    if (perSettore)
        return blank + settore + QStringLiteral(" -") + blank + numero + blank + s.Descrizione;
    return blank + numero + QStringLiteral(" -") + blank + settore + blank + s.Descrizione;
}

// Free sensors are skipped, so the data value carries the sensor number and not the row's place:
// with 1 and 4 in use, the two rows hold 1 and 4. The rows come in number order even when
// perSettore is set, which changes only their text.
QList<RigaEditor> RigheListaSensori(bool perSettore)
{
    QList<RigaEditor> righe;
    ErrorePendente passo;
    const TPeriferica& rec = gPerifericaEdit;
    const qint16 limite = MaxSensori(rec.Tipo);
    // The type's limit, the record's count and the table's storage can differ, so the loop stops
    // at the smallest of the three.
    for (qint16 n = 1; n <= limite && n <= rec.NumSensori && n <= rec.Sensori.Conta(); ++n) {
        passo([&] {
            if (!rec.Sensori[n].Libero())
                righe.append({RigaSensore(rec, n, perSettore), n});
        });
    }
    passo.LogSeFallito(QStringLiteral("error LoadListaSensori"));
    return righe;
}

qint16 NuovoNumSensore(qint16 datoUltimaRiga)
{
    qint16 proposta = 1;
    EseguiProtetto([&] {
        const TPeriferica& rec = gPerifericaEdit;
        const qint16 limite = MaxSensori(rec.Tipo);
        // With a limit of 128, a last row of 5 proposes 6 without checking that 6 is free, since
        // AccettaNumeroSensore does that. A last row of 128 gives 129, which starts the search
        // from 1 for a gap.
        proposta = datoUltimaRiga > 0 ? static_cast<qint16>(datoUltimaRiga + 1) : 1;
        if (proposta > limite) {
            // Stays at limit + 1 when the search finds no gap, a number that AccettaNumeroSensore
            // then refuses as out of range.
            proposta = static_cast<qint16>(limite + 1);
            for (qint16 n = 1; n <= limite; ++n) {
                if (SensoreLibero(rec.Sensori, rec.NumSensori, n)) {
                    proposta = n;
                    break;
                }
            }
        }
    }, QStringLiteral("error NuovoNumSensore"));
    gNumSensoreEdit = proposta;
    return proposta;
}

bool PromptSuModulo()
{
    return TipoTavelo(gPerifericaEdit.Tipo);
}

// The tables are grown before the test for a free place, so that an accepted number has an entry
// the sensor editor can fill. The globals change only on success; a refusal leaves the previous
// choice in them.
bool AccettaNumeroSensore(qint16 n)
{
    TPeriferica& rec = gPerifericaEdit;
    if (n < 1 || n > MaxSensori(rec.Tipo))
        return false;
    if (PromptSuModulo()) {
        // A module has its own ceiling of 99, which applies on top of the type's limit, and it can
        // be reached only while slot, line and module are all in range.
        if (n > kMaxSensoriModulo || !ModuloEdit(gModuloEdit))
            return false;
        NewSensoreAna(n, gSlotEdit, gLineaEdit, gModuloEdit, rec);
        const TModuloLinea* modulo = ModuloEdit(gModuloEdit);
        if (!SensoreLibero(modulo->Sensori, modulo->Num, n))
            return false;
    } else {
        NewSensore(n, rec);
        if (!SensoreLibero(rec.Sensori, rec.NumSensori, n))
            return false;
    }
    // Clears the zone or group position that AccettaElemento or AccettaAttuazione may have left,
    // because this sensor belongs to neither.
    gZonaEdit = 0;
    gNumSensoreEdit = n;
    return true;
}

qint16 SettoreAmmesso(qint16 settore, qint16 tipo)
{
    // With 8 sectors, 8 is kept while 0 and 9 both become 1.
    return settore < 1 || settore > MaxSettori(tipo) ? 1 : settore;
}

int CifreSettore(qint16 tipo)
{
    return MaxSettori(tipo) > 9 ? 2 : 1;
}

// ---- type-11 zones, elements and activation groups ---------------------------------------

QList<RigaEditor> RigheListaZoneBrisko()
{
    QList<RigaEditor> righe;
    ErrorePendente passo;
    const TPeriferica& rec = gPerifericaEdit;
    for (qint16 j = 1; j <= rec.NumZoneBrisko && j <= rec.ZoneBrisko.Conta(); ++j)
        passo([&] {
            // Numero -1 marks an entry as absent while it keeps its place, so the data value j is
            // the table position and can run ahead of the row count.
            if (rec.ZoneBrisko[j].Numero != -1)
                righe.append({RigaZona(rec.ZoneBrisko[j]), j});
        });
    passo.LogSeFallito(QStringLiteral("error LoadListaZoneBrisko"));
    return righe;
}

QList<RigaEditor> RigheListaElementi()
{
    QList<RigaEditor> righe;
    ErrorePendente passo;
    const TPeriferica& rec = gPerifericaEdit;
    for (qint16 j = 1; j <= rec.NumZoneBrisko && j <= rec.ZoneBrisko.Conta(); ++j)
        passo([&] {
            const TZonaBrisko& zona = rec.ZoneBrisko[j];
            if (zona.Numero == -1)
                return;
            // The data value is the zone's position, so all rows of one zone share it. Element 3
            // of the zone with code 12 reads "0012 - 003 desc".
            for (qint16 i = 1; i <= zona.NumElementi && i <= zona.Elementi.Conta(); ++i)
                if (!zona.Elementi[i].Libero())
                    righe.append({Cifre(zona.Codice, 4) + QStringLiteral(" - ") + Cifre(i, 3) + QLatin1Char(' ')
                                      + zona.Elementi[i].Descrizione,
                                  j});
        });
    passo.LogSeFallito(QStringLiteral("error LoadListaElementi"));
    return righe;
}

QList<RigaEditor> RigheListaAttuazioni()
{
    QList<RigaEditor> righe;
    ErrorePendente passo;
    const TPeriferica& rec = gPerifericaEdit;
    for (qint16 j = 1; j <= rec.NumAttuazioni && j <= rec.Attuazioni.Conta(); ++j)
        passo([&] {
            const TAttuazione& gruppo = rec.Attuazioni[j];
            if (gruppo.Numero == -1)
                return;
            // Activation elements hold their free mark in a field, -1 when free, where sensors
            // answer through a Libero() call; the element number has two digits here, not three.
            for (qint16 i = 1; i <= gruppo.NumElementi && i <= gruppo.Elementi.Conta(); ++i)
                if (gruppo.Elementi[i].Libero != -1)
                    righe.append({Cifre(gruppo.Codice, 4) + QStringLiteral(" - ") + Cifre(i, 2) + QLatin1Char(' ')
                                      + gruppo.Elementi[i].Descrizione,
                                  j});
        });
    passo.LogSeFallito(QStringLiteral("error LoadListaAttuazioni"));
    return righe;
}

EsitoPrompt RegistraZonaBrisko(qint16 codice, const QString& descrizione, bool nuova)
{
    if (codice < 1 || codice > kMaxCodiceZona)
        return EsitoPrompt::Ignorato;
    TPeriferica& rec = gPerifericaEdit;
    // Starts one past the last entry, the place for an unknown code; a match in the loop moves it
    // back to the existing entry.
    qint16 p = static_cast<qint16>(rec.NumZoneBrisko + 1);
    for (qint16 j = 1; j <= rec.NumZoneBrisko && j <= rec.ZoneBrisko.Conta(); ++j)
        if (rec.ZoneBrisko[j].Codice == codice) {
            p = j;
            break;
        }
    // With 654 entries an unknown code gives 655 and is refused here, before NewZona could grow
    // the table.
    if (p > kMaxZoneBrisko)
        return EsitoPrompt::Rifiutato;
    if (p > rec.NumZoneBrisko)
        NewZona(p, rec);
    else if (nuova)
        return EsitoPrompt::Rifiutato;
    TZonaBrisko& zona = rec.ZoneBrisko[p];
    zona.Codice = codice;
    // Also brings back an entry that was marked absent with -1, when the prompt updates an
    // existing code.
    zona.Numero = p;
    zona.Descrizione = descrizione;
    gZonaEdit = p;
    return EsitoPrompt::Accettato;
}

namespace {

// The first entry whose code is `codice`, or a new one appended with it;
// present again in either case.
template <typename Voce, typename Nuova>
qint16 VoceDelCodice(Tabella1<Voce>& voci, qint16 conta, qint16 codice, Nuova nuova)
{
    qint16 p = 0;
    for (qint16 j = 1; j <= conta && j <= voci.Conta(); ++j)
        if (voci[j].Codice == codice) {
            p = j;
            break;
        }
    if (p == 0) {
        // The callback has to create place p before the lines below index it; conta is a copy of
        // the count taken before that growth.
        p = static_cast<qint16>(conta + 1);
        nuova(p);
        voci[p].Codice = codice;
        voci[p].Descrizione.clear();
    }
    voci[p].Numero = p;
    return p;
}

} // namespace

// The zone entry is created or revived before the element is checked, so a refused element can
// still change the zone table.
bool AccettaElemento(qint16 e, qint16 z)
{
    if (z < 1 || z > kMaxCodiceZona || e < 1 || e > kMaxElementoZona)
        return false;
    TPeriferica& rec = gPerifericaEdit;
    const qint16 p = VoceDelCodice(rec.ZoneBrisko, rec.NumZoneBrisko, z, [&](qint16 n) { NewZona(n, rec); });
    NewElementoZona(p, e, rec);
    // Taken only after both growth calls, since a reference obtained earlier could dangle if
    // growing moves the entries.
    TZonaBrisko& zona = rec.ZoneBrisko[p];
    if (!SensoreLibero(zona.Elementi, zona.NumElementi, e))
        return false;
    zona.Elementi[e].Descrizione = TestiLingua::Istanza().Testo(696);
    gZonaEdit = p;
    gNumSensoreEdit = e;
    return true;
}

bool AccettaAttuazione(qint16 e, qint16 g)
{
    if (g < 1 || g > kMaxCodiceZona || e < 1 || e > kMaxElementoZona)
        return false;
    TPeriferica& rec = gPerifericaEdit;
    const qint16 p = VoceDelCodice(rec.Attuazioni, rec.NumAttuazioni, g, [&](qint16 n) { NewAttuazione(n, rec); });
    NewElementiAttuazioni(p, e, rec);
    TAttuazione& gruppo = rec.Attuazioni[p];
    // An element beyond the count is refused here, the reverse of SensoreLibero, so the call above
    // must have raised NumElementi to at least e.
    if (e > gruppo.NumElementi || gruppo.Elementi[e].Libero != -1)
        return false;
    // Element 4 gets text 696 followed by " 4", whereas AccettaElemento stores the text without a
    // number.
    gruppo.Elementi[e].Descrizione = TestiLingua::Istanza().Testo(696) + QLatin1Char(' ') + Format(e);
    gZonaEdit = p;
    gNumSensoreEdit = e;
    return true;
}

// ---- slot cards -----------------------------------------------------------------------

bool CodEpromValido(const QString& codice)
{
    // Static, so the pattern is compiled once. "a7" passes, while "A7" and "a" fail.
    static const QRegularExpression kCodice(QStringLiteral("^[a-z0-9]{2}$"));
    return kCodice.match(codice).hasMatch();
}

QString LetteraTipoSlot(qint16 tipo)
{
    static const char* const kLettere[] = {"i", "j", "k", "l"};
    return tipo >= 0 && tipo <= 3 ? QString::fromLatin1(kLettere[tipo]) : QString();
}

QStringList RigheListaLinee(const TSlot& slot)
{
    QStringList righe;
    TestiLingua& testi = TestiLingua::Istanza();
    auto riga = [&](const QString& descrizione, int n) {
        righe << (descrizione.isEmpty() ? testi.Testo(487) + Str(n) : descrizione);
    };
    if (slot.Tipo == 0)
        for (int i = 1; i <= kIngressiSlot; ++i)
            riga(slot.Ingressi[static_cast<size_t>(i)].Descrizione, i);
    else if (slot.Tipo == 1)
        for (int l = 1; l <= kLineeSlot; ++l)
            riga(slot.Linee[static_cast<size_t>(l)].Descrizione, l);
    return righe;
}

// ---- modules of an analogue line ---------------------------------------------------------

TModuloLinea* ModuloEdit(qint16 m)
{
    // The pointer leads into gPerifericaEdit itself: writing through it edits the working copy,
    // and the caller neither owns it nor may skip the null check.
    TPeriferica& rec = gPerifericaEdit;
    if (gSlotEdit < 1 || gSlotEdit > kMaxSlot || gLineaEdit < 1 || gLineaEdit > kLineeSlot || m < 1
        || m > kModuliLinea)
        return nullptr;
    return &rec.Slot[gSlotEdit].Linee[static_cast<size_t>(gLineaEdit)].Moduli[static_cast<size_t>(m)];
}

QList<RigaEditor> RigheModulo(const TModuloLinea& modulo, bool perZona)
{
    QList<RigaEditor> righe;
    ErrorePendente passo;
    for (qint16 i = 1; i <= kMaxSensoriModulo && i <= modulo.Num && i <= modulo.Sensori.Conta(); ++i)
        passo([&] {
            const TSensore& s = modulo.Sensori[i];
            if (s.Libero())
                return;
            const QString numero = Cifre(i, 2);
            const QString zona = Cifre(s.Zona, 2);
            // Sensor 5 in zone 12 reads "05 - 12 desc", or "12 - 05 desc" by zone. The order of
            // rows and the data value i are the same in both forms.
            righe.append({(perZona ? zona : numero) + QStringLiteral(" - ") + (perZona ? numero : zona)
                              + QLatin1Char(' ') + s.Descrizione,
                          i});
        });
    passo.LogSeFallito(QStringLiteral("error LoadListaSensoriSlot"));
    return righe;
}

qint16 NuovoNumSensoreModulo(const TModuloLinea& modulo, qint16 datoUltimaRiga)
{
    qint16 proposta = datoUltimaRiga > 0 ? static_cast<qint16>(datoUltimaRiga + 1) : 1;
    EseguiProtetto([&] {
        // A last row of 40 proposes 41 unchecked; only a last row of 99 or more sets off the
        // search for a gap, and 100 remains when all 99 are taken.
        if (proposta >= kMaxSensoriModulo + 1) {
            proposta = kMaxSensoriModulo + 1;
            for (qint16 n = 1; n <= kMaxSensoriModulo; ++n)
                if (SensoreLibero(modulo.Sensori, modulo.Num, n)) {
                    proposta = n;
                    break;
                }
        }
    }, QStringLiteral("error NuovoNumSensore"));
    gNumSensoreEdit = proposta;
    return proposta;
}

bool NominaZonaLinea(int z, const QString& nome)
{
    if (gSlotEdit < 1 || gSlotEdit > kMaxSlot || gLineaEdit < 1 || gLineaEdit > kLineeSlot || z < 1 || z > 99)
        return false;
    TLineaAna& linea = gPerifericaEdit.Slot[gSlotEdit].Linee[static_cast<size_t>(gLineaEdit)];
    // The zone count is held as text and only ever grows here: with "3" stored, naming zone 5
    // makes it "5" and widens the names, and naming zone 2 afterwards leaves it at "5".
    if (Val(linea.NumZone) < z) {
        linea.NumZone = Format(z);
        if (linea.NomiZone.Conta() < z)
            linea.NomiZone.Ridimensiona(z);
    }
    linea.NomiZone[z] = nome;
    return true;
}

void ResetEditoriSensori()
{
    gSlotEdit = 0;
    gLineaEdit = 0;
    gModuloEdit = 0;
    gAusiliareEdit = 0;
}

} // namespace velkor
