/*
 * Places one icon per key of a server on its overview picture and writes back the ones the
 * operator moved. Posiziona reads the stored places, spreads icons that coincide and keeps a copy
 * of the result in m_caricate; RegistraPosizioni later compares against that copy, index by index.
 * Each changed icon then goes through SavePosizioneSettore into the on-line peripheral, the
 * registration and the keys. Loading must come before moving or saving, since both work on the
 * icons it created.
 */
#include "console/maps/mappa_periferiche.h"

#include "common/errore_pendente.h"
#include "console/events/data_ora_evento.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/registrazione_periferica.h"
#include "console/links/chiavi.h"

namespace velkor {

qint16 gMappaPerifericheAperta = 0;

bool EditorServerAperto()
{
    return gMappaPerifericheAperta != 0;
}

namespace {

// The on-line peripheral of a key, or null.
TPeriferica* PerifericaDellaKey(qint16 key)
{
    // The result points into gListaPerOnLine itself, so writing through it changes the on-line
    // peripheral.
    if (!gKeys.Valido(key))
        return nullptr;
    const qint16 p = gKeys[key].Periferica;
    return p > 0 && gListaPerOnLine.Valido(p) ? &gListaPerOnLine[p] : nullptr;
}

// The sector record of the key in rec; null for a sector out of range.
TSettore* SettoreDellaKey(TPeriferica& rec, qint16 key)
{
    // The key is not checked here; callers first obtain rec from PerifericaDellaKey, which does.
    // Sector 0 also gives null, and the reader then uses the peripheral's own place.
    const qint16 s = gKeys[key].Settore;
    return s >= 1 && s <= kMaxSettori ? &rec.Settori.at(static_cast<size_t>(s)) : nullptr;
}

} // namespace

QString FileMappaPeriferiche(qint16 ServId)
{
    return QStringLiteral("Main") + Format(ServId, QStringLiteral("00")) + QStringLiteral(".bmp");
}

bool PosizioneMemorizzata(qint16 key, double& left, double& top)
{
    TPeriferica* rec = PerifericaDellaKey(key);
    // On false left and top are untouched, so in Posiziona an icon whose peripheral has gone keeps
    // the place it had.
    if (rec == nullptr)
        return false;
    if (const TSettore* settore = SettoreDellaKey(*rec, key)) {
        left = settore->MappaLeft;
        top = settore->MappaTop;
    } else {
        left = rec->MappaLeft;
        top = rec->MappaTop;
    }
    return true;
}

void MappaPeriferiche::LoadPerifericheOnMappa(qint16 ServId, double lato, QSizeF figura)
{
    m_lato = lato;
    m_figura = figura;
    m_icone.Svuota();
    for (int i = 1; i <= gNumKeys && i <= gKeys.Conta(); ++i) {
        const auto key = static_cast<qint16>(i);
        const TPeriferica* rec = PerifericaDellaKey(key);
        if (rec == nullptr || rec->ServId != ServId || gKeys[key].CodPeriferica <= 0)
            continue;
        IconaMappaPeriferiche icona;
        icona.Key = key;
        m_icone.Aggiungi(icona);
    }
    Posiziona();
}

void MappaPeriferiche::UnLoadPerifericheOnMappa()
{
    m_icone.Svuota();
    m_caricate.Svuota();
}

void MappaPeriferiche::Annulla()
{
    Posiziona();
}

void MappaPeriferiche::Posiziona()
{
    for (int j = 1; j <= m_icone.Conta(); ++j) {
        IconaMappaPeriferiche& icona = m_icone[j];
        PosizioneMemorizzata(icona.Key, icona.Left, icona.Top);
        // Compares with earlier icons only, which already have their final places; the order of
        // the icons therefore decides which one gives way.
        SeEsisteCambiaLeftTop(j);
    }
    // Copied after the spreading, so an icon shifted by the rule does not count as moved by the
    // operator.
    m_caricate = m_icone;
}

void MappaPeriferiche::Sposta(int j, double left, double top)
{
    if (!m_icone.Valido(j))
        return;
    m_icone[j].Left = left;
    m_icone[j].Top = top;
}

// With side 480 and a picture 9600 wide, three icons stored at (0, 0) end at Left 0, 960 and 1920:
// the third leaves the first for 960, meets the second there and moves on. The side must be above
// 0, because the growing Top is what ends the restarts.
void MappaPeriferiche::SeEsisteCambiaLeftTop(int n)
{
    if (n < 2 || !m_icone.Valido(n))
        return;
    IconaMappaPeriferiche& nuova = m_icone[n];
    const double left0 = nuova.Left;
    const double passo = 2 * m_lato;
    int i = 1;
    while (i < n) {
        const IconaMappaPeriferiche& altra = m_icone[i];
        if (altra.Left != nuova.Left || altra.Top != nuova.Top) {
            ++i;
            continue;
        }
        if (nuova.Left < m_figura.width() - 3 * m_lato) {
            nuova.Left = altra.Left + passo;
            ++i;
        } else if (nuova.Top < m_figura.height() - 3 * m_lato) {
            nuova.Left = left0;
            nuova.Top = altra.Top + passo;
            // The new row may already hold earlier icons, so all of them are compared again.
            i = 1;
        } else {
            ++i;
        }
    }
}

int MappaPeriferiche::RegistraPosizioni()
{
    int salvate = 0;
    ErrorePendente passo;
    for (int j = 1; j <= m_icone.Conta() && j <= m_caricate.Conta(); ++j) {
        const IconaMappaPeriferiche& icona = m_icone[j];
        if (!gKeys.Valido(icona.Key) || gKeys[icona.Key].Rimossa())
            continue;
        const IconaMappaPeriferiche& caricata = m_caricate[j];
        // Places are stored as float, so they are compared as float; a difference too small to be
        // stored is no move.
        if (static_cast<float>(icona.Left) == static_cast<float>(caricata.Left)
            && static_cast<float>(icona.Top) == static_cast<float>(caricata.Top))
            continue;
        passo([&] { SavePosizioneSettore(icona); });
        ++salvate;
    }
    passo.LogSeFallito(QStringLiteral("error MappaPerifericheEdit:RegistraMappaButton"));
    return salvate;
}

void SavePosizioneSettore(const IconaMappaPeriferiche& icona)
{
    TPeriferica* online = PerifericaDellaKey(icona.Key);
    if (online == nullptr)
        return;
    TPeriferica lavoro;
    // Starts from the on-line record, which earlier calls have already updated, so moving several
    // sectors of one peripheral in one save keeps all their places.
    CopyPeriferica(*online, lavoro);
    const int s = qBound(0, static_cast<int>(gKeys[icona.Key].Settore), kMaxSettori);
    TSettore& settore = lavoro.Settori.at(static_cast<size_t>(s));
    settore.MappaTop = static_cast<float>(icona.Top);
    settore.MappaLeft = static_cast<float>(icona.Left);
    // PosizioneMemorizzata reads sector 0 from the peripheral's own fields, so without this copy a
    // moved sector 0 icon would return to its old place.
    lavoro.MappaTop = lavoro.Settori[0].MappaTop;
    lavoro.MappaLeft = lavoro.Settori[0].MappaLeft;
    CopyPeriferica(lavoro, *online);
    lavoro.UltimaModifica = GetDataOra();
    RegPeriferica(lavoro);
    UpdateCentrale(lavoro);
}

void ResetMappaPeriferiche()
{
    gMappaPerifericheAperta = 0;
}

} // namespace velkor
