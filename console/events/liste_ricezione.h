// The lists of the reception window: the events shown to the operator now,
// the peripherals of the chosen icon category and the category icons.
//
// The event list is the console's shared record of what is shown: the
// dispatcher is its only writer, and the receiver decoders, the event state,
// the open-zone timer, the site card and the maps read it to decide whether a
// zone, a code or a key still has something on screen. The window FrmRicezione
// only displays this model and follows its signals, so the lists live while
// the window is closed (it is hidden, never destroyed) and work without it.
//
// Each entry keeps what the four parallel lists of the window held: the
// visible text, the code as Str(code) (" 3"), the 7-character zone key and
// the 16-character time stamp of the record; its item data is the key. A new
// entry goes to index 0: the newest is at the top, the highest index is the
// oldest.
#pragma once

#include "console/events/indirizzo_zona.h"

#include <QList>
#include <QObject>
#include <QString>
#include <array>

namespace velkor {

// One shown event.
struct VoceRicezione {
    QString Testo;      // "hh:mm:ss" name unit [zone text]
    QString TE;         // the code as Str(code): a space and the digits
    QString ChiaveZona; // 7 characters; "0000000" for no zone
    QString DataOra;    // "hh:mm:ss" + "ddmmyyyy"
    qint16 Key = -1;

    qint16 CodEvento() const;
    // The zone number: the value of the last five characters of the zone key.
    qint16 NumZona() const;
};

// One line of the category list.
struct RigaPeriferica {
    QString Testo; // the key's NomeKey
    qint16 Key = -1;
};

// The icon categories: 0..13 are event categories (13: every peripheral),
// 17 stands for the camera list; 14..16 have no icon.
constexpr int kNumIconeRicezione = 18;
constexpr qint16 kCategoriaTuttePeriferiche = 13;
constexpr qint16 kIconaTelecamere = 17;

class ListeRicezione : public QObject {
    Q_OBJECT
public:
    // ---- the event list ----
    int Conta() const { return static_cast<int>(m_voci.size()); }
    // Entry i, 0 the newest; throws Errore 9 outside the list.
    const VoceRicezione& Voce(int i) const;
    const QList<VoceRicezione>& Voci() const { return m_voci; }
    void InserisciInCima(const VoceRicezione& v);
    // Removes entry i. The only entry: the list is emptied and nothing stays
    // selected. Otherwise an entry removed above the selected one moves the
    // selection up by one, so the same entry stays selected.
    void RimuoviRiga(int i);
    void SvuotaEventi();
    // The selected entry; -1 for none.
    int Selezionata() const { return m_selezionata; }
    void Seleziona(int i);

    // ---- the category list (sorted by text) ----
    const QList<RigaPeriferica>& Periferiche() const { return m_periferiche; }
    void AggiungiPeriferica(const QString& testo, qint16 key);
    // Removes the first line of the key; false when none.
    bool RimuoviPeriferica(qint16 key);
    void SvuotaPeriferiche();
    // The caption of the category list's frame.
    QString TitoloCategoria() const { return m_titolo; }
    void SetTitoloCategoria(const QString& titolo);

    // ---- the category icons ----
    bool IconaVisibile(int i) const;
    void MostraIcona(int i, bool visibile);
    // Whether the camera list is shown (the window sets it).
    bool ListaTelecamereVisibile() const { return m_telecamereVisibili; }
    void SetListaTelecamereVisibile(bool v);

signals:
    void EventiCambiati();
    void SelezioneCambiata(int indice);
    void PerifericheCambiate();
    void IconeCambiate();

private:
    QList<VoceRicezione> m_voci;
    int m_selezionata = -1;
    QList<RigaPeriferica> m_periferiche;
    QString m_titolo;
    std::array<bool, kNumIconeRicezione> m_icone{};
    bool m_telecamereVisibili = false;
};

// The one set of lists of the console.
ListeRicezione& Ricezione();

// The category shown in the category list (0..17; 13 every peripheral).
extern qint16 gCategoriaIconaCorrente;
// The key and zone number of the entry or peripheral line last clicked (zone 0
// for a peripheral line); the zone key of the entry last right-clicked.
extern qint16 gKeyRicezione;
extern qint16 gZonaRicezione;
extern QString gChiaveZonaRicezione;

// ---- entry operations (the dispatcher's) ----------------------------------------

// Adds one entry for a record: the time of `dataOra`, the event name, the
// unit and the zone text. An all-sector code on a peripheral with sectors is
// entered under the peripheral's first key. Nothing for key -1. Errors are
// logged as "AddEventoInLista".
void AddEventoInLista(const QString& dataOra, qint16 key, qint16 codice, const IndirizzoZona& a);
// Removes every entry of the key and code (all-sector codes: of the
// peripheral's first key). Logs "RemEventoDaLista".
void RemEventoDaLista(qint16 key, qint16 codice);
// Removes the oldest entry of the key, code and zone key. Logs "RemEventoZonaDaLista".
void RemEventoZonaDaLista(qint16 key, qint16 codice, const QString& chiaveZona);
// Removes every entry of the key and drops the key from the map tour.
void RemKeyDaLista(qint16 key);
// Removes entry i from the lists.
void RemRigaRicezione(int i);
// The visible text of entry i; "" outside the list.
QString GetTestoEvento(int i);
// Empties the event list.
void SvuotaListeEventiRicezione();

// ---- the category list and icons ------------------------------------------------

// Rebuilds the category list for category n and makes it the current one.
void LoadListaPerifericheIcona(qint16 categoria);
// Adds the key's line when `categoria` is the one shown (a key can be listed twice).
void AddPerifericaInListaIcona(qint16 categoria, qint16 key);
// Removes the first line of the key when `categoria` is the one shown.
void RemPerifericaDaListaIcona(qint16 categoria, qint16 key);
// Shows the category icons that have something to show.
void UpdateIconeRicezione();

// ---- what the decoders ask of the list ------------------------------------------

// -1 when the list still shows an entry of this key and code for another zone
// than `zona`; 0 otherwise.
qint16 AltreZoneInRicezione(qint16 key, qint16 codice, qint16 zona);
// Whether an entry of the key and code is shown (any zone).
bool EventoInLista(qint16 key, qint16 codice);

} // namespace velkor
