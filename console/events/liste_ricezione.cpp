/*
 * Keeps the lists that the reception window displays in one ListeRicezione object, with free
 * functions that turn events, keys and categories into changes to it. AddEventoInLista puts an
 * event into words and inserts it at index 0; the removal functions look entries up by key, code
 * text and zone key, and hand the index to RimuoviRiga. The category list follows
 * gCategoriaIconaCorrente, which LoadListaPerifericheIcona sets and the single-line add and remove
 * functions check first. UpdateIconeRicezione works the icons out again from the event states and
 * the entries, so it has to run after those have changed.
 */
#include "console/events/liste_ricezione.h"

#include "common/errore.h"
#include "common/formato.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/devices/avvio_video.h"
#include "console/links/chiavi.h"
#include "console/events/coda_comandi.h"
#include "console/events/codici_evento.h"
#include "console/events/data_ora_evento.h"
#include "console/events/filtri.h"
#include "console/installation/dati_zona_periferica.h"
#include "console/installation/liste_periferiche.h"
#include "console/maps/giro_mappe.h"
#include "console/maps/mappe.h"

#include <algorithm>

namespace velkor {

qint16 gCategoriaIconaCorrente = kCategoriaTuttePeriferiche;
qint16 gKeyRicezione = 0;
qint16 gZonaRicezione = 0;
QString gChiaveZonaRicezione;

// ---- the model ------------------------------------------------------------------

qint16 VoceRicezione::CodEvento() const
{
    return static_cast<qint16>(Val(TE));
}

qint16 VoceRicezione::NumZona() const
{
    return static_cast<qint16>(Val(Right(ChiaveZona, 5)));
}

// The reference points into the list and holds only until the list next changes: read what is
// needed from it before removing or inserting an entry.
const VoceRicezione& ListeRicezione::Voce(int i) const
{
    if (i < 0 || i >= m_voci.size())
        throw Errore(NumErrore::IndiceFuoriIntervallo, QStringLiteral("subscript out of range"));
    return m_voci.at(i);
}

void ListeRicezione::InserisciInCima(const VoceRicezione& v)
{
    m_voci.prepend(v);
    // The selected entry moved down by one with the insertion.
    if (m_selezionata >= 0)
        ++m_selezionata;
    // The entries are announced before the selection, so a listener has the new rows when the new
    // index reaches it.
    emit EventiCambiati();
    if (m_selezionata >= 0)
        emit SelezioneCambiata(m_selezionata);
}

void ListeRicezione::RimuoviRiga(int i)
{
    if (i < 0 || i >= m_voci.size())
        throw Errore(NumErrore::IndiceFuoriIntervallo, QStringLiteral("subscript out of range"));
    const int prima = m_selezionata;
    if (m_voci.size() == 1) {
        m_voci.clear();
        m_selezionata = -1;
    } else {
        // With entry 4 selected, removing entry 1 makes the selection 3, removing entry 4 clears
        // it, and removing entry 6 leaves it at 4.
        m_voci.removeAt(i);
        if (m_voci.isEmpty())
            m_selezionata = -1;
        else if (i < m_selezionata)
            --m_selezionata;
        else if (i == m_selezionata || m_selezionata >= m_voci.size())
            m_selezionata = -1;
    }
    emit EventiCambiati();
    if (prima != m_selezionata)
        emit SelezioneCambiata(m_selezionata);
}

void ListeRicezione::SvuotaEventi()
{
    m_voci.clear();
    const bool cambiata = m_selezionata != -1;
    m_selezionata = -1;
    emit EventiCambiati();
    if (cambiata)
        emit SelezioneCambiata(-1);
}

void ListeRicezione::Seleziona(int i)
{
    // An index outside the list means no selection, not an error. An unchanged selection sends no
    // signal, so a view that reports its own selection back here starts no loop.
    const int nuova = (i >= 0 && i < m_voci.size()) ? i : -1;
    if (nuova == m_selezionata)
        return;
    m_selezionata = nuova;
    emit SelezioneCambiata(m_selezionata);
}

void ListeRicezione::AggiungiPeriferica(const QString& testo, qint16 key)
{
    // Sorted by text, a new line after those with the same text.
    auto dove = std::upper_bound(m_periferiche.begin(), m_periferiche.end(), testo,
                                 [](const QString& t, const RigaPeriferica& r) {
                                     // upper_bound passes the new text first and the line second.
                                     // Case is ignored, so "porta" goes after an existing "Porta".
                                     return QString::compare(t, r.Testo, Qt::CaseInsensitive) < 0;
                                 });
    m_periferiche.insert(dove, RigaPeriferica{testo, key});
    emit PerifericheCambiate();
}

bool ListeRicezione::RimuoviPeriferica(qint16 key)
{
    for (int i = 0; i < m_periferiche.size(); ++i) {
        if (m_periferiche.at(i).Key == key) {
            m_periferiche.removeAt(i);
            emit PerifericheCambiate();
            return true;
        }
    }
    return false;
}

void ListeRicezione::SvuotaPeriferiche()
{
    m_periferiche.clear();
    emit PerifericheCambiate();
}

void ListeRicezione::SetTitoloCategoria(const QString& titolo)
{
    m_titolo = titolo;
    // The caption has no signal of its own; listeners refresh it together with the lines.
    emit PerifericheCambiate();
}

bool ListeRicezione::IconaVisibile(int i) const
{
    return i >= 0 && i < kNumIconeRicezione && m_icone[static_cast<size_t>(i)];
}

void ListeRicezione::MostraIcona(int i, bool visibile)
{
    // An index without an icon is ignored here, where Voce would throw. An unchanged state sends
    // no signal.
    if (i < 0 || i >= kNumIconeRicezione || m_icone[static_cast<size_t>(i)] == visibile)
        return;
    m_icone[static_cast<size_t>(i)] = visibile;
    emit IconeCambiate();
}

void ListeRicezione::SetListaTelecamereVisibile(bool v)
{
    m_telecamereVisibili = v;
}

ListeRicezione& Ricezione()
{
    // Built at the first call and kept until the program ends, so the lists do not depend on a
    // window being there.
    static ListeRicezione liste;
    return liste;
}

// ---- entry operations ---------------------------------------------------------------

namespace {

// An all-sector code of a peripheral with sectors is listed under the
// peripheral's first key, whatever sector key named it.
qint16 KeyDiLista(qint16 key, qint16 codice)
{
    // CodiceValido comes first because it guards the table index that follows. When GetKeyDaPOL
    // finds no key above 0, the key passed in is kept.
    if (!CodiceValido(codice) || gCodiciEvento[codice].EventoTuttiSettori == 0 || !PerConSettori(key))
        return key;
    const qint16 prima = GetKeyDaPOL(gKeys[key].Periferica, kTuttiSettori);
    return prima > 0 ? prima : key;
}

// Entries are matched by this text and not by number, so whatever fills or compares TE must build
// it here: " 3" and "3" would not match.
QString TestoTE(qint16 codice)
{
    return Str(codice);
}

// Gives back the map count held by an entry about to be removed, when its
// code shows its zone on a map.
void RilasciaZonaSuMappa(int i)
{
    const VoceRicezione& v = Ricezione().Voce(i);
    const qint16 codice = v.CodEvento();
    // The upper limit keeps the index inside the filter table. An entry without a zone, whose key
    // "0000000" gives number 0, holds no map.
    if (v.Key == -1 || v.NumZona() <= 0 || codice < 1 || codice > kMaxCodFiltro)
        return;
    if (gFiltri.AttivaEv[static_cast<size_t>(codice)] == 3)
        // The whole zone key, as the event was counted with it.
        RilasciaMappa(v.Key, v.ChiaveZona);
}

} // namespace

// Composes the whole text first and inserts the entry as the last step, so an error on the way is
// logged and leaves the list as it was.
void AddEventoInLista(const QString& dataOra, qint16 key, qint16 codice, const IndirizzoZona& a)
{
    try {
        if (key == -1)
            return;
        const qint16 k = KeyDiLista(key, codice);
        const KeyPeriferica& voceKey = gKeys[k];
        // A sector code is shown with the name of its key, an all-sector code with that of the
        // whole peripheral. A code outside the table counts as a sector code.
        const bool diSettore = !CodiceValido(codice) || gCodiciEvento[codice].EventoTuttiSettori == 0;
        QString testo = GetDescrEvento(codice) + QLatin1Char(' ')
                        + (diSettore ? voceKey.NomeKey : voceKey.NomePeriferica);
        IndirizzoZona zona = a;
        const DatiZonaPeriferica dati(PerifericaKey(k));
        const QString testoZona = GetDescrEvZona(dati, codice, zona);
        if (!testoZona.isEmpty())
            testo += QLatin1Char(' ') + testoZona;
        QTime ora;
        QDate data;
        GetOraeData(dataOra, ora, data);
        testo = ora.toString(QStringLiteral("hh:mm:ss")) + QLatin1Char(' ') + testo;

        VoceRicezione v;
        v.Testo = testo;
        v.TE = TestoTE(codice);
        // The zone key is never stored empty, so NumZona can read its last five characters and
        // gets 0 for an entry without a zone.
        v.ChiaveZona = a.Chiave.isEmpty() ? kChiaveNessunaZona : a.Chiave;
        v.DataOra = dataOra;
        v.Key = k;
        Ricezione().InserisciInCima(v);
    } catch (const std::exception& e) {
        LogErrore(0, 0, NumeroDi(e), QStringLiteral("AddEventoInLista"));
    }
}

void RemEventoDaLista(qint16 key, qint16 codice)
{
    try {
        const qint16 k = KeyDiLista(key, codice);
        const QString te = TestoTE(codice);
        // Going from the highest index down, a removal shifts only entries already looked at, so
        // none is skipped.
        for (int i = Ricezione().Conta() - 1; i >= 0; --i) {
            const VoceRicezione& v = Ricezione().Voce(i);
            if (v.Key == k && v.TE == te) {
                // The map is released first because it reads the entry by its index; after the
                // removal, index i would be another entry or none.
                RilasciaZonaSuMappa(i);
                RemRigaRicezione(i);
            }
        }
    } catch (const std::exception& e) {
        LogErrore(0, 0, NumeroDi(e), QStringLiteral("RemEventoDaLista"));
    }
}

void RemEventoZonaDaLista(qint16 key, qint16 codice, const QString& chiaveZona)
{
    try {
        const qint16 k = KeyDiLista(key, codice);
        const QString te = TestoTE(codice);
        // The oldest entry has the highest index, so the first match from the end is the oldest.
        // Later duplicates of the same zone stay on the list.
        for (int i = Ricezione().Conta() - 1; i >= 0; --i) {
            const VoceRicezione& v = Ricezione().Voce(i);
            if (v.Key == k && v.TE == te && v.ChiaveZona == chiaveZona) {
                RilasciaZonaSuMappa(i);
                RemRigaRicezione(i);
                return;
            }
        }
    } catch (const std::exception& e) {
        LogErrore(0, 0, NumeroDi(e), QStringLiteral("RemEventoZonaDaLista"));
    }
}

void RemKeyDaLista(qint16 key)
{
    try {
        for (int i = Ricezione().Conta() - 1; i >= 0; --i) {
            if (Ricezione().Voce(i).Key == key)
                RemRigaRicezione(i);
        }
        // Done even when the key had no entry on the list.
        TogliSettoreDaGiro(key);
    } catch (const std::exception& e) {
        LogErrore(0, 0, NumeroDi(e), QStringLiteral("RemKeyDaLista"));
    }
}

void RemRigaRicezione(int i)
{
    Ricezione().RimuoviRiga(i);
}

QString GetTestoEvento(int i)
{
    if (i < 0 || i >= Ricezione().Conta())
        return {};
    return Ricezione().Voce(i).Testo;
}

void SvuotaListeEventiRicezione()
{
    Ricezione().SvuotaEventi();
}

// ---- the category list and icons ---------------------------------------------------

namespace {

// Gives the caption from the language texts. Categories 3 and 6 share text 348; a number without a
// case, such as 12, gets "ZZZ".
QString TitoloCategoria(qint16 n)
{
    qint16 testo = 0;
    switch (n) {
    case 0: testo = 352; break;
    case 1: testo = 351; break;
    case 2: testo = 350; break;
    case 3:
    case 6: testo = 348; break;
    case 4: testo = 699; break;
    case 5: testo = 349; break;
    case 7: testo = 353; break;
    case 8: testo = 347; break;
    case 9: testo = 695; break;
    case 10: testo = 610; break;
    case 11: testo = 694; break;
    case 13: testo = 346; break;
    default: return QStringLiteral("ZZZ");
    }
    return TestiLingua::Istanza().Testo(testo);
}

// Writes the category only when it returns true, so callers must test the result before using it.
// A negative IconaRicezione means the code has no icon.
bool CodiceConIcona(qint16 codice, qint16* categoria = nullptr)
{
    if (!CodiceValido(codice) || gCodiciEvento[codice].IconaRicezione < 0)
        return false;
    if (categoria)
        *categoria = gCodiciEvento[codice].IconaRicezione;
    return true;
}

} // namespace

void LoadListaPerifericheIcona(qint16 categoria)
{
    ListeRicezione& liste = Ricezione();
    liste.SvuotaPeriferiche();
    // Set before the lines are added, since AddPerifericaInListaIcona and
    // RemPerifericaDaListaIcona compare against it.
    gCategoriaIconaCorrente = categoria;
    liste.SetTitoloCategoria(TitoloCategoria(categoria));
    for (int k = 1; k <= gNumKeys; ++k) {
        const KeyPeriferica& key = gKeys[k];
        if (key.Rimossa())
            continue;
        bool elenca = categoria == kCategoriaTuttePeriferiche;
        // Stops at the first active code of the category, so a key gets one line here however many
        // of its codes are active. Conta bounds the loop because a key may hold fewer states than
        // there are codes.
        for (int c = 1; !elenca && c <= gMaxCodEvento && c <= key.StatoEventi.Conta(); ++c) {
            qint16 cat = -1;
            elenca = CodiceConIcona(static_cast<qint16>(c), &cat) && cat == categoria && key.StatoEventi[c] != 0;
        }
        if (elenca)
            liste.AggiungiPeriferica(key.NomeKey, static_cast<qint16>(k));
    }
}

void AddPerifericaInListaIcona(qint16 categoria, qint16 key)
{
    // A change in a category that is not on show needs no work: its list is built from the event
    // states when it is loaded.
    if (categoria != gCategoriaIconaCorrente || !gKeys.Valido(key))
        return;
    Ricezione().AggiungiPeriferica(gKeys[key].NomeKey, key);
}

void RemPerifericaDaListaIcona(qint16 categoria, qint16 key)
{
    if (categoria != gCategoriaIconaCorrente)
        return;
    Ricezione().RimuoviPeriferica(key);
}

void UpdateIconeRicezione()
{
    ListeRicezione& liste = Ricezione();
    // Read before the loop below hides icons 0 to 13. The every-peripheral icon does not depend on
    // events, so its state is put back as it was.
    const bool tutte = liste.IconaVisibile(kCategoriaTuttePeriferiche);
    for (int i = 0; i <= kCategoriaTuttePeriferiche; ++i)
        liste.MostraIcona(i, false);
    liste.MostraIcona(kCategoriaTuttePeriferiche, tutte);
    // The camera icon lies outside the range cleared above, so this function can switch it on but
    // never off.
    if (NumRegistratori() > 0 && !liste.ListaTelecamereVisibile())
        liste.MostraIcona(kIconaTelecamere, true);

    // Codes that are active but not shown on the list (they never make an entry).
    for (int c = 1; c <= gMaxCodEvento; ++c) {
        qint16 cat = -1;
        if (!CodiceConIcona(static_cast<qint16>(c), &cat) || gCodiciEvento[c].EventoinRicezione != 0)
            continue;
        for (int k = 1; k <= gNumKeys; ++k) {
            const KeyPeriferica& key = gKeys[k];
            if (!key.Rimossa() && c <= key.StatoEventi.Conta() && key.StatoEventi[c] != 0) {
                liste.MostraIcona(cat, true);
                break;
            }
        }
    }
    // Codes of the entries on the list.
    for (const VoceRicezione& v : liste.Voci()) {
        qint16 cat = -1;
        if (CodiceConIcona(v.CodEvento(), &cat))
            liste.MostraIcona(cat, true);
    }
}

// ---- what the decoders ask of the list -----------------------------------------------

qint16 AltreZoneInRicezione(qint16 key, qint16 codice, qint16 zona)
{
    IndirizzoZona a;
    // Builds the zone key the same way as for an event, so it can be compared with the stored
    // ones. With entries for zones 4 and 7, asking for zone 4 gives -1 because of 7; with only
    // zone 4 on the list it gives 0.
    CreaChiaveZona(a, TipoPerifericaKey(key), codice, zona);
    const QString te = TestoTE(codice);
    const QList<VoceRicezione>& voci = Ricezione().Voci();
    for (int i = static_cast<int>(voci.size()) - 1; i >= 0; --i) {
        const VoceRicezione& v = voci.at(i);
        if (v.Key == key && v.TE == te && v.ChiaveZona != a.Chiave)
            return -1;
    }
    return 0;
}

bool EventoInLista(qint16 key, qint16 codice)
{
    const QString te = TestoTE(codice);
    for (const VoceRicezione& v : Ricezione().Voci()) {
        if (v.Key == key && v.TE == te)
            return true;
    }
    return false;
}

} // namespace velkor
