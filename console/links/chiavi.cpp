/*
 * Creates, resets and removes the keys of supervised units, and answers lookups from link, slot,
 * address or peripheral to a key and back. AddKey and AddKeyTerminale lead through
 * ChiaviDiPeriferica to NewKey, which fills a table entry, the slot's KeySettore and the on-line
 * peripheral's binding together. RemoveKey clears the slot but leaves the entry in the table and
 * files it in KeysRimosse, where NewKey looks first. These tables refer to each other by index, so
 * they have to change together. Anything that reads a peripheral through PerifericaKey needs the
 * key bound to an on-line entry beforehand.
 */
#include "common/errore_pendente.h"
#include "common/platform/timer.h"
#include "console/links/chiavi.h"

#include "common/registro_errori.h"
#include "console/links/passi_collegamenti.h"
#include "console/links/apertura_collegamenti.h"
#include "console/base/collegamenti.h"
#include "console/base/stato_collegamenti.h"
#include "console/links/tick_collegamenti.h"
#include "console/devices/alberi_uscite.h"
#include "console/events/coda_eventi.h"
#include "console/events/codici_evento.h"
#include "console/events/liste_ricezione.h"
#include "console/events/stack_finestre.h"
#include "console/installation/archivio_periferiche.h"
#include "console/installation/liste_periferiche.h"
#include "console/maps/icone.h"
#include "console/maps/mappe.h"

#include <map>

namespace velkor {

Tabella1<KeyPeriferica> gKeys;
qint16 gNumKeys = 0;

namespace {

// Whether the full key table was logged since the last rebuild.
bool g_limiteKeysSegnalato = false;

// A unit as a key names it: one sector of one peripheral on one link.
struct UnitaDiKey {
    qint16 Link = 0;
    qint16 ServId = 0;
    qint16 CodPeriferica = 0;
    qint16 Settore = 0;

    // Orders the map of removed keys. The link takes part in the comparison, so a unit that turns
    // up on another link is not matched and gets a new key there.
    auto operator<=>(const UnitaDiKey&) const = default;
};

// The removed keys by the unit they named. A unit bound again to the same
// link (a terminal's panel in its server's next list, a sector switched on
// again) takes its own key back: a record still queued or shown under that
// key keeps naming it, and the table grows only with units never bound
// before. A removed key never names another unit.
std::map<UnitaDiKey, qint16>& KeysRimosse()
{
    // Built on the first call, so other static objects cannot reach it before it exists.
    static std::map<UnitaDiKey, qint16> rimosse;
    return rimosse;
}

// Category of the reception window's peripheral list that holds every unit.
constexpr qint16 kCategoriaTutte = kCategoriaTuttePeriferiche;
// Category of the Orbex panels' general state icon.
constexpr qint16 kCategoriaOrbex = 0;

bool SettoreValido(qint16 settore, const TPeriferica& rec)
{
    // Sector 0 passes for every type. NewKey and UpdateKey index Settori and KeySettore with the
    // number after this test, so it also keeps them within 0 to 32.
    return settore == 0 || (settore >= 1 && settore <= kSettoreMassimo && TipoConSettori(rec.Tipo));
}

Schedino& Slot(qint16 link, qint16 slot)
{
    return gCollegamenti[link].Schedini[slot];
}

bool KeyViva(qint16 k)
{
    // Both 0 and -1 stop at the first test, before the table is touched. A removed key is still a
    // valid index, which is why its mark is tested too.
    return k > 0 && gKeys.Valido(k) && !gKeys[k].Rimossa();
}

// The rules shared by GetKeyPAD and GetKeyDaPOL on one slot; sectors above
// `ultimoSettore` ask for the first live key of the slot.
qint16 KeyDiSlot(const Schedino& s, qint16 settore, qint16 ultimoSettore)
{
    qint16 k = 0;
    // The lowest sector with a live key wins: with 0, 12 and 15 in sectors 0, 1 and 2, asking for
    // sector 99 gives 12.
    if (settore < 0 || settore > ultimoSettore) {
        for (int n = 0; n <= kSettoreMassimo; ++n) {
            if (KeyViva(s.KeySettore[n]))
                return s.KeySettore[n];
        }
        return -1;
    }
    // A panel that has only its whole-unit key answers for sector 1 as well: with 7 in sector 0
    // and 0 in sector 1, asking for 1 gives 7. Other sectors have no such fallback.
    if (settore == 1 && s.KeySettore[1] <= 0)
        k = s.KeySettore[0];
    else
        k = s.KeySettore[settore];
    return KeyViva(k) ? k : -1;
}

qint16 CercaKeyServCod(qint16 ServId, qint16 CodPeriferica, qint16 settore)
{
    // Table order decides, so a peripheral bound on two links yields the lower of its matching
    // keys.
    for (int k = 1; k <= gNumKeys; ++k) {
        const KeyPeriferica& key = gKeys[k];
        if (key.CodPeriferica != CodPeriferica || key.ServId != ServId || key.Rimossa())
            continue;
        qint16 tipo = -1;
        if (key.Periferica >= 1 && key.Periferica <= gNumPerOnLine)
            tipo = gListaPerOnLine[key.Periferica].Tipo;
        // For these types the requested sector is ignored: asking for sector 3 of a type 4 unit
        // whose only key is 20, for sector 0, gives 20.
        const bool qualsiasi = settore == kTuttiSettori || tipo == 0 || tipo == 4 || TipoTavelo(tipo);
        if (qualsiasi || key.Settore == settore)
            return static_cast<qint16>(k);
    }
    return -1;
}

void ChiaviDiPeriferica(const TPeriferica& rec, qint16 link, qint16 slot)
{
    // A Tavelo type gets its single key without a look at Settori[0].Attivo.
    if (TipoTavelo(rec.Tipo)) {
        NewKey(link, slot, 0, rec);
        return;
    }
    for (qint16 s = 0; s <= MaxSettori(rec.Tipo); ++s) {
        if (rec.Settori[s].Attivo)
            NewKey(link, slot, s, rec);
    }
}

} // namespace

// ---- building and removing keys ----------------------------------------------------

void InitKeys()
{
    // LoadSchede has to run before AzzeraKeys, which walks the keys up to gNumKeys and can reset
    // only those that exist by then.
    AzzeraFlagFinestreAperte();
    LoadSchede();
    AzzeraKeys();
}

void AzzeraKeys()
{
    for (int k = 1; k <= gNumKeys; ++k) {
        ResetKey(static_cast<qint16>(k));
        // ResetKey has just put event 1 back to 0, so it is raised again here. Removed keys carry
        // code -1 and stop at the first test.
        if (gKeys[k].CodPeriferica > 0 && IsCentraleOrbex(static_cast<qint16>(k)))
            gKeys[k].StatoEventi[1] = -1;
    }
    LoadListaPerifericheIcona(kCategoriaTutte);
    SvuotaListeEventiRicezione();
    UpdateIconeRicezione();
}

void ResetChiavi()
{
    gKeys.Svuota();
    gNumKeys = 0;
    g_limiteKeysSegnalato = false;
    // The remembered numbers point into the table just emptied. If they stayed, NewKey would take
    // back an index that no longer exists.
    KeysRimosse().clear();
    for (Collegamento& c : gCollegamenti) {
        // A number left in a slot would later name whichever unit received it next, and UpdateKey
        // would refresh that key instead of creating one.
        for (Schedino& s : c.Schedini)
            s.KeySettore.fill(0);
    }
}

// Looks only among the removed keys, not for a live key already in the slot. A second call for the
// same live sector would therefore make a second key; UpdateKey is the entry point that checks the
// slot first.
void NewKey(qint16 link, qint16 slot, qint16 settore, const TPeriferica& rec)
{
    if (!SettoreValido(settore, rec))
        return;
    const auto rimossa = KeysRimosse().find({link, rec.ServId, rec.CodPeriferica, settore});
    const bool ripresa = rimossa != KeysRimosse().end();
    // Taking a key back needs no new index, so it still works when the table is full.
    if (!ripresa && gNumKeys >= kMaxKeys) {
        // A key index is stored as 16 bits: one more would wrap.
        if (!g_limiteKeysSegnalato) {
            g_limiteKeysSegnalato = true;
            LogErrore(0, 0, NumErrore::IndiceFuoriIntervallo,
                      QStringLiteral("errore NewKey: the key table holds at most %1 keys; sector %2 of peripheral "
                                     "%3-%4 on link %5 slot %6 and every later unit left out")
                          .arg(kMaxKeys)
                          .arg(settore)
                          .arg(Format(rec.ServId, QStringLiteral("00")), Format(rec.CodPeriferica, QStringLiteral("000")))
                          .arg(link)
                          .arg(slot));
        }
        return;
    }
    ErrorePendente passo;
    qint16 k = 0;
    if (ripresa) {
        k = rimossa->second;
        KeysRimosse().erase(rimossa);
        // Blanks the whole entry, so that maps, names and counters of the earlier binding do not
        // carry over.
        gKeys[k] = KeyPeriferica();
    } else {
        // Numbers are handed out in sequence: with 41 keys in the table the new one is 42.
        k = static_cast<qint16>(gNumKeys + 1);
        gKeys.Ridimensiona(k);
        gNumKeys = k;
    }
    passo([&] { Slot(link, slot).KeySettore[settore] = k; });
    int d = 0;
    passo([&] { d = NewPerOnLine(rec); });
    KeyPeriferica& key = gKeys[k];
    // Has to come before ResetKey below, which clears only the entries the table already holds.
    passo([&] { key.StatoEventi.Ridimensiona(gMaxCodEvento); });
    // The on-line list grows only here, one entry per key at most, so its
    // index fits the key's 16 bits.
    key.Periferica = static_cast<qint16>(d);
    key.Link = link;
    passo([&] {
        TPeriferica& voce = gListaPerOnLine[d];
        voce.IndiceDevice = slot;
        voce.IndiceLink = link;
    });
    key.NomeKey = rec.Descrizione;
    if (settore > 0)
        key.NomeKey += QLatin1Char(' ') + rec.Settori[settore].Descrizione;
    key.NomePeriferica = rec.Descrizione;
    // The key is kept all the same: number 1000 is logged and the setup goes on.
    if (k > kMaxKeyComandi)
        // Events and commands write the key in three digits.
        LogErrore(0, k, NumErrore::IndiceFuoriIntervallo,
                  QStringLiteral("errore NewKey: key %1 for sector %2 of peripheral %3-%4 is above %5: the unit can "
                                 "take neither events nor commands")
                      .arg(k)
                      .arg(settore)
                      .arg(Format(rec.ServId, QStringLiteral("00")), Format(rec.CodPeriferica, QStringLiteral("000")))
                      .arg(kMaxKeyComandi));
    key.CodPeriferica = rec.CodPeriferica;
    key.ServId = rec.ServId;
    key.Settore = settore;
    key.NonRisponde = 0;
    ResetKey(k);
    passo([&] {
        // Comes after ResetKey, which would clear event 1 again, and after key.Periferica is set,
        // since the type is read through it.
        if (IsCentraleOrbex(k)) {
            key.StatoEventi[1] = -1;
            AddPerifericaInListaIcona(kCategoriaOrbex, k);
        }
    });
    passo([&] { CreaMappeKey(k, settore, rec); });
    passo.LogSeFallito(QStringLiteral("errore NewKey"));
}

void AddKey(qint16 ServId, qint16 link, qint16 slot, qint16 CodPeriferica)
{
    EseguiProtetto([&] {
        // A peripheral of the local server is in the list of all
        // peripherals already, read at start-up and kept up to date by every
        // edit: it is not read from its database a second time.
        TPeriferica rec;
        // GetPeriferica is asked only for the local server; if it returns false, the database is
        // read as for any other server.
        if (ServId != gPostazione.ServId || !GetPeriferica(ServId, CodPeriferica, rec))
            LoadPeriferica(ServId, CodPeriferica, rec);
        ChiaviDiPeriferica(rec, link, slot);
    }, QStringLiteral("errore AddKey"));
}

void AddKeyTerminale(const TPeriferica& rec, qint16 link, qint16 slot)
{
    EseguiProtetto([&] { ChiaviDiPeriferica(rec, link, slot); }, QStringLiteral("errore AddKeyTerminale"));
}

void UpdateKey(qint16 settore, const TPeriferica& rec)
{
    if (!SettoreValido(settore, rec))
        return;
    EseguiProtetto([&] {
        const qint16 link = rec.IndiceLink;
        const qint16 slot = rec.IndiceDevice;
        // The link is tested first, because the slot table belongs to it.
        const bool slotValido = gCollegamenti.Valido(link) && gCollegamenti[link].Schedini.Valido(slot);
        const qint16 k = slotValido ? Slot(link, slot).KeySettore[settore] : qint16(0);
        if (k > 0 && gKeys.Valido(k)) {
            // ResetKey is not called on a key that exists, so its active events, counters and last
            // status survive an edit of the peripheral.
            KeyPeriferica& key = gKeys[k];
            key.NomeKey = rec.Descrizione;
            if (settore > 0)
                key.NomeKey += QLatin1Char(' ') + rec.Settori[settore].Descrizione;
            key.NomePeriferica = rec.Descrizione;
            CreaMappeKey(k, settore, rec);
        } else {
            NewKey(link, slot, settore, rec);
        }
    }, QStringLiteral("errore UpdateKey"));
}

void UpdateCentrale(const TPeriferica& rec)
{
    ErrorePendente passo;
    // The on-line entry of the same peripheral: a terminal's list may hold
    // panels of several servers, so the pair is matched, not the code alone.
    passo([&] {
        for (int i = 1; i <= gNumPerOnLine; ++i) {
            TPeriferica& voce = gListaPerOnLine[i];
            if (voce.ServId == rec.ServId && voce.CodPeriferica == rec.CodPeriferica) {
                CopyPeriferica(rec, voce);
                break;
            }
        }
    });
    // Link and slot are taken from rec, not from the entry matched above, so the caller must have
    // filled them in. With either at 0 the peripheral counts as unbound and only its on-line entry
    // is updated.
    const qint16 link = rec.IndiceLink;
    const qint16 slot = rec.IndiceDevice;
    if (link > 0 && slot > 0 && gCollegamenti.Valido(link)) {
        for (qint16 s = 0; s <= MaxSettori(rec.Tipo); ++s) {
            passo([&] {
                // Sectors above 0 also lose their key when the new type has no sectors, even if
                // they are still marked active.
                if (!rec.Settori[s].Attivo || (s > 0 && !TipoConSettori(rec.Tipo)))
                    RemoveKey(link, slot, s);
                else
                    UpdateKey(s, rec);
            });
        }
        // Lists, maps and trees come after the sector loop, so they are rebuilt with the keys as
        // the edit leaves them.
        passo([&] { LoadEnquireLista(link); });
        passo([] { LoadListaPerifericheIcona(kCategoriaTutte); });
        passo(UpdateIconeRicezione);
        passo(AggiornaListaMappe);
        passo(CreaTreeTelecomandi);
        passo(CreaTreeRelePeriferica);
        passo(RicollegaItemMappe);
    }
    passo.LogSeFallito(QStringLiteral("error UpdateCentrale"));
}

// The order of the steps matters. The restore is queued while the key still names its unit, and
// the identity is copied into KeysRimosse before the code is overwritten. Marking the key first
// would leave nothing filed, and the unit would get a new number when bound again.
void RemoveKey(qint16 link, qint16 slot, qint16 settore)
{
    Schedino& s = Slot(link, slot);
    const qint16 k = s.KeySettore[settore];
    if (k == 0)
        return;
    // A restore of the whole unit takes its lines off the reception window.
    AccodaEvento(QString(), kRecordRipristino, k, 0, 0, 0);
    const KeyPeriferica& key = gKeys[k];
    // An entry already marked has lost its code and could only be filed under -1.
    if (!key.Rimossa())
        KeysRimosse()[{key.Link, key.ServId, key.CodPeriferica, key.Settore}] = k;
    gKeys[k].CodPeriferica = -1;
    s.KeySettore[settore] = 0;
    ResetKey(k);
}

void RemovePeriferica(qint16 ServId, qint16 CodPeriferica)
{
    for (int n = 1; n <= gNumCollegamenti(); ++n) {
        Collegamento& c = gCollegamenti[n];
        const bool terminali = c.tipo == TipoLink::TER;
        for (int j = 1; j <= c.NumSchedini(); ++j) {
            Schedino& s = c.Schedini[j];
            if (terminali) {
                // A terminal's slot carries a list of panels. The entry is blanked in place, so
                // the positions of the others do not shift.
                for (VoceListaTerminale& voce : s.ListaCentrali) {
                    if (voce.codperiferica == CodPeriferica && voce.ServId == ServId) {
                        voce.codperiferica = -1;
                        voce.ServId = -1;
                        voce.IndicePeriferica = -1;
                        break;
                    }
                }
            } else if (s.CodPeriferica == CodPeriferica && s.ServId == ServId) {
                // All 33 sector places are tried whatever the type, as RemoveKey returns at once
                // where the slot holds 0.
                for (qint16 settore = 0; settore <= kSettoreMassimo; ++settore)
                    RemoveKey(static_cast<qint16>(n), static_cast<qint16>(j), settore);
                s.CodPeriferica = -1;
                s.ServId = -1;
            }
        }
    }
    for (int i = 1; i <= gNumPerOnLine; ++i) {
        TPeriferica& voce = gListaPerOnLine[i];
        if (voce.ServId != ServId || voce.CodPeriferica != CodPeriferica)
            continue;
        // Kept aside because the entry is unbound before this link's device list and tick interval
        // are worked out again.
        const qint16 link = voce.IndiceLink;
        // The entry stays in the list without a binding: keys refer to peripherals by position,
        // and taking one out would shift those after it.
        voce.IndiceLink = 0;
        voce.IndiceDevice = 0;
        LoadEnquireLista(link);
        ImpostaIntervalloTick(link);
        LoadListaPerifericheIcona(kCategoriaTutte);
        UpdateIconeRicezione();
        return;
    }
}

void ResetKey(qint16 k)
{
    KeyPeriferica& key = gKeys[k];
    for (qint16& stato : key.StatoEventi)
        stato = 0;
    key.NonRisponde = 0;
    key.Contatore17 = 0;
    key.Conferma5 = key.Conferma7 = key.Conferma6 = key.Conferma4 = key.Conferma20 = 0;
    key.Ritenta3 = key.Ritenta7 = key.Ritenta4 = key.Ritenta2 = key.Ritenta1 = 0;
    key.Contatore18 = 0;
    key.Contatore9 = 0;
    key.Attesa10 = 0;
    key.Mancanze = 0;
    key.Contatore3 = 0;
    // A default-built key has 0 here, so a new key gets its -1 only by passing through this
    // method.
    key.PrimaRisposta = -1;
    // The arrays have six places so that 1 to 5 index them directly; place 0 is not used here.
    for (int n = 1; n <= 5; ++n) {
        key.Aux28[n] = 0;
        key.Aux27[n] = 0;
        key.Aux24[n] = 0;
    }
    key.RichiestaZone = false;
    key.AttesaTacitazione = false;
    // Never a real status, so the unit's next status is always new.
    key.UltimoBlocco = QStringLiteral("XXXXX");
    key.UltimoStato = QStringLiteral("YYYYY");
    key.Ripetizioni = 0;
}

// ---- lookups ---------------------------------------------------------------------------

qint16 GetKeyPAD(qint16 link, qint16 indirizzo, qint16 settore)
{
    try {
        // The address is the slot's IdScheda, not its position: address 120 may sit in slot 3, and
        // Slot needs the 3.
        const qint16 s = GetIndiceSlot(link, indirizzo);
        if (s == -1)
            return -1;
        return KeyDiSlot(Slot(link, s), settore, kSettoreMassimo);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error GetKeyPAD"));
        return -1;
    }
}

qint16 GetKeyDaPOL(qint16 p, qint16 settore)
{
    try {
        const TPeriferica& voce = gListaPerOnLine[p];
        // RemovePeriferica leaves 0 in both fields, so a deleted peripheral ends here.
        if (voce.IndiceLink < 1 || voce.IndiceDevice < 1)
            return -1;
        // The limit is the type's own maximum, not 32 as in GetKeyPAD. If that maximum is 8,
        // asking for sector 9 gives the first live key here, while GetKeyPAD would look in place
        // 9.
        return KeyDiSlot(Slot(voce.IndiceLink, voce.IndiceDevice), settore, MaxSettori(voce.Tipo));
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error GetKeyDaPOL"));
        return -1;
    }
}

qint16 FindKeyServCod(qint16 ServId, qint16 CodPeriferica, qint16 settore)
{
    return CercaKeyServCod(ServId, CodPeriferica, settore);
}

qint16 FindKeyServCod2(qint16 ServId, qint16 CodPeriferica, qint16 settore)
{
    return CercaKeyServCod(ServId, CodPeriferica, settore);
}

qint16 GetKeySensore(qint16 ServId, qint16 CodPeriferica, qint16 n)
{
    try {
        const qint16 prima = CercaKeyServCod(ServId, CodPeriferica, kTuttiSettori);
        if (prima == -1)
            return -1;
        const TPeriferica& rec = PerifericaKey(prima);
        // A sensor number outside the peripheral's range is answered with the first key, not with
        // -1.
        if (n < 1 || rec.NumSensori < n)
            return prima;
        const qint16 settore = rec.Sensori[n].Settore;
        // Starting at prima misses nothing, as it is the unit's lowest live key. With keys 10, 11
        // and 14 for sectors 0, 1 and 3, a sensor of sector 3 gives 14; without key 14 it gives
        // 10.
        for (int k = prima; k <= gNumKeys; ++k) {
            const KeyPeriferica& key = gKeys[k];
            if (key.CodPeriferica == CodPeriferica && key.ServId == ServId && key.Settore == settore)
                return static_cast<qint16>(k);
        }
        return prima;
    } catch (const std::exception&) {
        // PerifericaKey throws when the key has no on-line entry; the caller then gets the same -1
        // as for a unit without keys, and nothing is logged.
        return -1;
    }
}

qint16 GetKeyCorrente()
{
    return GetPerifericaSotto();
}

qint16 GetIdSchedadaPOL(qint16 p)
{
    try {
        const TPeriferica& voce = gListaPerOnLine[p];
        if (voce.IndiceLink > 0 && voce.IndiceDevice > 0)
            return Slot(voce.IndiceLink, voce.IndiceDevice).IdScheda;
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error GetIdSchedadaPOL"));
    }
    // Reached for an unbound peripheral and also after a logged exception.
    return 0;
}

QString GetCodiceAccesso(qint16 k)
{
    const KeyPeriferica& key = gKeys[k];
    const TPeriferica& rec = PerifericaKey(k);
    if (key.Settore < 0 || key.Settore > kSettoreMassimo)
        throw Errore(NumErrore::IndiceFuoriIntervallo, QStringLiteral("subscript out of range"));
    QString codice = rec.Settori[key.Settore].CodiceUso;
    // A use code of "12" becomes "0012" and gives the bytes 0, 0, 1, 2. Of a code longer than four
    // characters only the first four count.
    if (codice.size() < 4)
        codice = QString(4 - codice.size(), QLatin1Char('0')) + codice;
    QString byte;
    for (int i = 0; i < 4; ++i) {
        const QChar c = codice.at(i);
        // isDigit also accepts digits of other scripts, for which subtracting '0' would give
        // values above 9; the limit of 128 turns those into 0.
        byte.append(QChar(c.isDigit() && c.unicode() < 128 ? c.unicode() - '0' : 0));
    }
    return byte;
}

qint16 GetIndiceSlot(qint16 link, qint16 IdScheda)
{
    const Collegamento& c = gCollegamenti[link];
    qint16 trovato = -1;
    for (int j = 1; j <= c.NumSchedini(); ++j) {
        // The loop does not stop at a match, so if slots 2 and 5 share an address the result is 5.
        if (c.Schedini[j].IdScheda == IdScheda)
            trovato = static_cast<qint16>(j);
    }
    return trovato;
}

qint16 GetIndiceDispositivo(qint16 link, qint16 indirizzo)
{
    const StatoCollegamento& stato = gStatoCollegamenti[link];
    qint16 trovato = -1;
    for (int d = 1; d <= stato.NumDispositivi; ++d) {
        // The result is a position in Dispositivi and cannot be used as a slot index.
        if (stato.Dispositivi[d].Indirizzo == indirizzo)
            trovato = static_cast<qint16>(d);
    }
    return trovato;
}

QString GetIndPAD(qint16 link, qint16 indirizzo)
{
    if (indirizzo < 1 || indirizzo > 999)
        return {};
    const qint16 s = GetIndiceSlot(link, indirizzo);
    return s == -1 ? QString() : Slot(link, s).IndPAD;
}

qint16 GetIndiceZona(qint16 key, qint16 zona)
{
    const TPeriferica& rec = PerifericaKey(key);
    for (int i = 1; i <= rec.NumZoneBrisko; ++i) {
        // The first match wins. Positions start at 1, which leaves 0 free to mean none.
        if (rec.ZoneBrisko[i].Codice == zona)
            return static_cast<qint16>(i);
    }
    return 0;
}

qint16 GetIndiceAttuazione(qint16 key, qint16 numero)
{
    const TPeriferica& rec = PerifericaKey(key);
    for (int i = 1; i <= rec.NumAttuazioni; ++i) {
        if (rec.Attuazioni[i].Codice == numero)
            return static_cast<qint16>(i);
    }
    return 0;
}

TPeriferica& PerifericaKey(qint16 key)
{
    const qint16 p = gKeys[key].Periferica;
    // The upper bound is the count of entries in use. A Periferica of 0, meaning no on-line entry,
    // fails the lower one.
    if (p < 1 || p > gNumPerOnLine)
        throw Errore(NumErrore::IndiceFuoriIntervallo, QStringLiteral("subscript out of range"));
    return gListaPerOnLine[p];
}

bool IsCentraleOrbex(qint16 key)
{
    // Throws as PerifericaKey does when the key has no on-line entry; TipoPerifericaKey gives -1
    // in that case.
    return TipoOrbex(PerifericaKey(key).Tipo);
}

// ---- fields of a key ---------------------------------------------------------------

qint16 LinkKey(qint16 key)
{
    return gKeys.Valido(key) ? gKeys[key].Link : 0;
}

qint16 CodPerifericaKey(qint16 key)
{
    // A removed key is still a valid index, so it gives -1 here, not 0.
    return gKeys.Valido(key) ? gKeys[key].CodPeriferica : qint16(0);
}

qint16 ServIdKey(qint16 key)
{
    return gKeys.Valido(key) ? gKeys[key].ServId : qint16(0);
}

qint16 SettoreKey(qint16 key)
{
    return gKeys.Valido(key) ? gKeys[key].Settore : qint16(0);
}

qint16 TipoPerifericaKey(qint16 key)
{
    if (!gKeys.Valido(key))
        return -1;
    const qint16 p = gKeys[key].Periferica;
    return p >= 1 && p <= gNumPerOnLine ? gListaPerOnLine[p].Tipo : qint16(-1);
}

QString TipoLinkKey(qint16 key)
{
    // Both indices are tested, the key's first, because the link number is read from it.
    if (!gKeys.Valido(key) || !gCollegamenti.Valido(gKeys[key].Link))
        return {};
    return gCollegamenti[gKeys[key].Link].tipo;
}

// ---- maps of a key --------------------------------------------------------------------

void AddMappaKey(qint16 k, const QString& file)
{
    if (file.isEmpty())
        return;
    KeyPeriferica& key = gKeys[k];
    for (int i = 1; i <= key.NumMappeKey; ++i) {
        // Several points of a unit may share a map: files A, B, A leave two entries.
        if (key.MappeKey[i].File == file)
            return;
    }
    key.NumMappeKey = static_cast<qint16>(key.NumMappeKey + 1);
    // The table grows only when the count passes it. After CreaMappeKey it holds one blank entry,
    // so the first map fills that one and the second makes the table grow to 2.
    if (key.MappeKey.Conta() < key.NumMappeKey)
        key.MappeKey.Ridimensiona(key.NumMappeKey);
    key.MappeKey[key.NumMappeKey] = MappaKey{file, 0};
}

void CreaMappeKey(qint16 k, qint16 settore, const TPeriferica& rec)
{
    KeyPeriferica& key = gKeys[k];
    // The list starts over, so a map that stays on it also has its event count back at 0.
    key.NumMappeKey = 0;
    key.MappeKey.Ridimensiona(1);
    key.MappeKey[1] = MappaKey{};
    if (!TipoTavelo(rec.Tipo)) {
        // The whole-panel key of a type without sectors stands for all its
        // points, whatever sector they carry.
        const bool tutti = settore == 0 && !TipoConSettori(rec.Tipo);
        for (int n = 1; n <= rec.NumSensori; ++n) {
            const TSensore& sensore = rec.Sensori[n];
            // Points with NTipo -1 are passed over. For a type with sectors, the key of sector 0
            // takes only the points that carry sector 0.
            if (sensore.NTipo != -1 && (tutti || sensore.Settore == settore))
                AddMappaKey(k, sensore.Mappa[1]);
        }
        return;
    }
    // The sector plays no part for Tavelo types: the key collects the maps of all slots up to
    // kMaxSlot. A slot whose type is neither 0 nor 1 adds nothing.
    for (int n = 1; n <= rec.NumSlot && n <= kMaxSlot; ++n) {
        const TSlot& slot = rec.Slot[n];
        if (slot.Tipo == 0) {
            for (int i = 1; i <= kIngressiSlot; ++i)
                AddMappaKey(k, slot.Ingressi[i].Mappa[1]);
        } else if (slot.Tipo == 1) {
            for (int l = 1; l <= kLineeSlot; ++l) {
                for (int m = 1; m <= kModuliLinea; ++m) {
                    const TModuloLinea& modulo = slot.Linee[l].Moduli[m];
                    // Num is held against the real size of the table, so a count larger than the
                    // stored sensors does not read past them.
                    for (int s = 1; s <= modulo.Num && s <= modulo.Sensori.Conta(); ++s)
                        AddMappaKey(k, modulo.Sensori[s].Mappa[1]);
                }
            }
        }
    }
}

} // namespace velkor
