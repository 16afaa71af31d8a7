/*
 * Raises and restores event codes on keys and queues the records that tell the dispatcher about
 * it. The four public operations change the flags in gKeys, guided by the attributes in
 * gCodiciEvento, and call each other through implications, groups and sectors. A nested call
 * usually ends at once because the flag it meets already has the wanted value; a shared depth
 * counter stops the rest. The order of the steps matters, since it decides both the order of the
 * queued records and what nested calls find.
 */
#include "console/events/stato_eventi.h"

#include "common/errore.h"
#include "common/registro_errori.h"
#include "console/links/chiavi.h"
#include "console/events/coda_eventi.h"
#include "console/events/codici_evento.h"
#include "console/events/liste_ricezione.h"
#include "console/installation/periferica.h"

#include <initializer_list>

namespace velkor {

namespace {

// Groups and implications call back into the restores. A well-formed code
// table nests a few levels; a table whose groups contain each other would
// recurse without end, so the nesting is bounded and the cut is logged.
constexpr int kProfonditaMassima = 200;
// Shared by all the operations, so a chain that alternates raises and restores is counted as one
// nesting.
int gProfondita = 0;

// Counts one running operation from construction to destruction, so early returns and exceptions
// also give the level back. Copying is deleted because a copy would lower the counter without
// having raised it.
class Livello {
public:
    Livello() { ++gProfondita; }
    ~Livello() { --gProfondita; }
    Livello(const Livello&) = delete;
    Livello& operator=(const Livello&) = delete;
    // Depth 200 still passes, 201 is logged and refused; the caller must then return without
    // touching the state. Callers test it last, so calls with nothing to do log nothing.
    bool Troppo(const char* procedura) const
    {
        if (gProfondita <= kProfonditaMassima)
            return false;
        LogErrore(0, 0, NumErrore::Generico,
                  QStringLiteral("error %1: event groups nested too deep").arg(QLatin1String(procedura)));
        return true;
    }
};

// The key is checked before its flag list is read. Flags are counted from 1, and a key's list may
// be shorter than the code table.
bool Valido(qint16 k, qint16 c)
{
    return c >= 1 && c <= gMaxCodEvento && gKeys.Valido(k) && c <= gKeys[k].StatoEventi.Conta();
}

// Does no checking of its own: callers must have passed Valido or Attivo first.
qint16& Flag(qint16 k, qint16 c)
{
    return gKeys[k].StatoEventi[c];
}

// Any non-zero flag counts as active here, whereas the raising operations take only -1 as already
// raised.
bool Attivo(qint16 k, qint16 c)
{
    return Valido(k, c) && Flag(k, c) != 0;
}

const CodiceEvento& Attributi(qint16 c)
{
    return gCodiciEvento[c];
}

bool CentraleBrisko(qint16 k)
{
    return TipoBrisko(TipoPerifericaKey(k));
}

bool CentraleTavelo(qint16 k)
{
    return TipoTavelo(TipoPerifericaKey(k));
}

bool SuLinkLIR(qint16 k)
{
    return TipoLinkKey(k) == QLatin1String("LIR");
}

// Restores in the order given, which is also the order of the records. Codes that are not active
// fall out in RipristinaEvento, so the lists may name them freely.
void Ripristina(qint16 k, std::initializer_list<qint16> codici)
{
    for (qint16 c : codici)
        RipristinaEvento(k, c);
}

// The codes a raised code contradicts are restored first.
void ApplicaImplicazioni(qint16 k, qint16 c)
{
    KeyPeriferica& key = gKeys[k];
    switch (c) {
    case 1:
        Ripristina(k, {2, 115, 11, 55, 56, 111, 3, 58, 57});
        break;
    case 2:
        RipristinaEvento(k, 1);
        if (SuLinkLIR(k))
            Ripristina(k, {113, 111});
        break;
    // Codes 4 to 7 exclude one another: raising 5 restores 4, 7 and 6 and clears its own retry
    // counter, Ritenta3.
    case 4:
        Ripristina(k, {5, 7, 6});
        key.Ritenta2 = 0;
        break;
    case 5:
        Ripristina(k, {4, 7, 6});
        key.Ritenta3 = 0;
        break;
    case 6:
        Ripristina(k, {5, 7, 4});
        key.Ritenta4 = 0;
        break;
    case 7:
        Ripristina(k, {5, 4, 6});
        key.Ritenta7 = 0;
        break;
    case 13:
    case 16:
        key.AttesaTacitazione = false;
        break;
    case 17:
        // The key joins icon list 6 only if 42 is a valid code for it and is not raised.
        if (Valido(k, 42) && Flag(k, 42) != -1)
            AddPerifericaInListaIcona(6, k);
        if (!CentraleBrisko(k))
            Ripristina(k, {1, 21, 3, 58, 57, 2, 115, 20, 18, 9, 113, 111, 10, 8});
        break;
    case 20:
        RipristinaEvento(k, 115);
        key.Ritenta1 = 0;
        break;
    case 39:
        if (CentraleBrisko(k)) {
            Ripristina(k, {111, 113, 114, 116, 18, 9});
        } else {
            Ripristina(k, {13, 16, 12, 11, 40, 18, 14, 9});
            if (!CentraleTavelo(k))
                RipristinaEvento(k, 10);
        }
        break;
    case 115:
        Ripristina(k, {1, 3, 57, 20, 58});
        break;
    default:
        break;
    }
}

// Every member of group g except the six that keep a group active.
void RipristinaMembriGruppo(qint16 k, qint16 g)
{
    if (Attributi(g).GruppodiEventi == 0)
        return;
    for (qint16 x = 1; x <= gMaxCodEvento; ++x) {
        // The group code itself is skipped, so a group listed as its own member does not restore
        // itself from here.
        if (Attributi(x).EventodiGruppo != g || x == g)
            continue;
        if (x == 9 || x == 18 || x == 19 || x == 22 || x == 23 || x == 28)
            continue;
        RipristinaEvento(k, x);
    }
}

// What the restore of a code drags with it.
void EffettiRipristino(qint16 k, qint16 c)
{
    // RipristinaEvento calls this while the flag of c is still set, and before it knows whether an
    // active member will hold a group code back; these effects happen even then.
    KeyPeriferica& key = gKeys[k];
    switch (c) {
    case 9: key.Contatore9 = 0; break;
    case 10:
        key.RichiestaZone = false;
        key.Attesa10 = 0;
        break;
    case 14: Ripristina(k, {13, 16}); break;
    case 17: key.Contatore17 = 0; break;
    case 18: key.Contatore18 = 0; break;
    case 111:
        RipristinaMembriGruppo(k, 111);
        Ripristina(k, {13, 16});
        break;
    case 112:
    case 113:
    case 114:
    case 115:
    case 116:
    case 117:
    case 118: RipristinaMembriGruppo(k, c); break;
    default: break;
    }
}

// Whether a code other than `escluso` whose group is g is active on the key.
bool AltroMembroAttivo(qint16 k, qint16 g, qint16 escluso)
{
    // RipristinaEvento passes the group as `escluso` too; otherwise a group code that names itself
    // as its group would keep itself active.
    for (qint16 x = 1; x <= gMaxCodEvento; ++x) {
        if (x != escluso && Attributi(x).EventodiGruppo == g && Attivo(k, x))
            return true;
    }
    return false;
}

// 0 means no group; a number outside the code table is treated the same way, so callers can use
// any other result as a code.
qint16 GruppoDi(qint16 c)
{
    const qint16 g = Attributi(c).EventodiGruppo;
    return g >= 1 && g <= gMaxCodEvento ? g : qint16(0);
}

void AttivaGruppo(const QString& t, qint16 k, qint16 c)
{
    const qint16 g = GruppoDi(c);
    if (g != 0 && Valido(k, g) && Flag(k, g) != -1)
        AttivaEvento(t, k, g);
}

// With two members active, restoring the first leaves the group raised and restoring the second
// restores it.
void RipristinaGruppo(qint16 k, qint16 c)
{
    const qint16 g = GruppoDi(c);
    if (g != 0 && !AltroMembroAttivo(k, g, c))
        RipristinaEvento(k, g);
}

// List 0 is a real list; only a negative number means the code has none.
void RemDaCategoria(qint16 k, qint16 c)
{
    if (Attributi(c).IconaRicezione >= 0)
        RemPerifericaDaListaIcona(Attributi(c).IconaRicezione, k);
}

// The per-input flags of the auxiliary inputs (zones 140..145) and of the
// remote-control answers (zones 0..5, LIR links only).
void ImpostaAux(qint16 k, qint16 c, qint16 z, qint16 valore)
{
    KeyPeriferica& key = gKeys[k];
    // Zone 142 gives input 2; zone 146 gives 6 and changes nothing.
    const int ingresso = z - 140;
    switch (c) {
    case 28:
        if (ingresso >= 0 && ingresso <= 5)
            key.Aux28[static_cast<size_t>(ingresso)] = valore;
        break;
    case 27:
        if (ingresso >= 0 && ingresso <= 5)
            key.Aux27[static_cast<size_t>(ingresso)] = valore;
        break;
    case 24:
        if (z >= 0 && z <= 5 && SuLinkLIR(k))
            key.Aux24[static_cast<size_t>(z)] = valore;
        break;
    default: break;
    }
}

void AttivaExtraZona(qint16 k, qint16 c, qint16 z)
{
    switch (c) {
    // Raising 52 on zone 7 queues a restore record for 51 on zone 7 even when 51 is not active,
    // ahead of the record for 52.
    case 52: RipristinaEventoZona(k, 51, z); break;
    case 10:
        RipristinaEventoZona(k, 3, z);
        RipristinaEventoZona(k, 57, z);
        break;
    default: ImpostaAux(k, c, z, -1); break;
    }
}

void RipristinaExtraZona(qint16 k, qint16 c, qint16 z)
{
    ImpostaAux(k, c, z, 0);
}

void RipristinaEventoSettore(qint16 k, qint16 c)
{
    // Queues no record for c itself, though codes dragged along queue theirs. The key that started
    // the restore is passed over, its flag being 0 already.
    if (!Attivo(k, c))
        return;
    Flag(k, c) = 0;
    EffettiRipristino(k, c);
    RemDaCategoria(k, c);
    RipristinaGruppo(k, c);
}

// An all-sector code restored on one sector leaves every sector of the panel;
// the one record of the restored key stands for all of them.
void RipristinaTuttiSettori(qint16 k, qint16 c)
{
    const qint16 tipo = TipoPerifericaKey(k);
    if (!TipoConSettori(tipo))
        return;
    const qint16 p = gKeys[k].Periferica;
    for (qint16 s = 1; s <= MaxSettori(tipo); ++s) {
        const qint16 ks = GetKeyDaPOL(p, s);
        if (ks > 0)
            RipristinaEventoSettore(ks, c);
    }
}

} // namespace

bool EventoAttivo(qint16 key, qint16 codice)
{
    return Attivo(key, codice);
}

void AttivaEvento(const QString& dataOra, qint16 key, qint16 codice)
{
    const Livello livello;
    if (!Valido(key, codice) || Flag(key, codice) == -1 || livello.Troppo("AttivaEvento"))
        return;
    // Set before the implications run: if 4 and 5 share a group, raising 5 restores 4 while 5
    // already counts as active, so the group stays raised. The queue then holds the restore of 4
    // before the new 5, and a newly raised group comes last.
    Flag(key, codice) = -1;
    ApplicaImplicazioni(key, codice);
    if (Attributi(codice).IconaRicezione >= 0)
        AddPerifericaInListaIcona(Attributi(codice).IconaRicezione, key);
    AccodaEvento(dataOra, kRecordNuovo, key, codice, 0, 0);
    AttivaGruppo(dataOra, key, codice);
}

void AttivaEventoZona(const QString& dataOra, qint16 key, qint16 codice, qint16 zona)
{
    const Livello livello;
    if (!Valido(key, codice) || livello.Troppo("AttivaEventoZona"))
        return;
    // The icon list and the waiting state change only on the first zone. ApplicaImplicazioni is
    // not run for zone events; AttivaExtraZona does the restoring, zone by zone.
    if (Flag(key, codice) != -1) {
        if (Attributi(codice).IconaRicezione >= 0)
            AddPerifericaInListaIcona(Attributi(codice).IconaRicezione, key);
        if (Attributi(codice).AttesaTacitazione != 0)
            gKeys[key].AttesaTacitazione = true;
    }
    Flag(key, codice) = -1;
    AttivaExtraZona(key, codice, zona);
    AccodaEvento(dataOra, kRecordNuovo, key, codice, zona, 0);
    AttivaGruppo(dataOra, key, codice);
}

void RipristinaEvento(qint16 key, qint16 codice)
{
    const Livello livello;
    if (!Valido(key, codice) || Flag(key, codice) == 0 || livello.Troppo("RipristinaEvento"))
        return;
    EffettiRipristino(key, codice);
    // A group code with another active member stays raised: its flag is kept and this call queues
    // no record.
    if (Attributi(codice).GruppodiEventi != 0 && AltroMembroAttivo(key, codice, codice))
        return;
    Flag(key, codice) = 0;
    AccodaEvento(QString(), kRecordRipristino, key, codice, 0, 0);
    if (Attributi(codice).EventoTuttiSettori != 0)
        RipristinaTuttiSettori(key, codice);
    RemDaCategoria(key, codice);
    RipristinaGruppo(key, codice);
}

void RipristinaEventoZona(qint16 key, qint16 codice, qint16 zona)
{
    const Livello livello;
    if (!Valido(key, codice) || livello.Troppo("RipristinaEventoZona"))
        return;
    AccodaEvento(QString(), kRecordRipristino, key, codice, zona, 0);
    RipristinaExtraZona(key, codice, zona);
    // If another zone is still listed, only the zone's record is queued. If none is, an active
    // code is restored as a whole, with a further record for zone 0 unless a member holds it.
    if (AltreZoneInRicezione(key, codice, zona) == 0)
        RipristinaEvento(key, codice);
}

} // namespace velkor
