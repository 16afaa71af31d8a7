// The peripheral record: one supervised site (a control panel, a receiver
// panel organised in slot cards, or a panel of the type-11 receiver family),
// with its sectors, sensors, slot cards, type-11 zones, panel outputs,
// auxiliary inputs and the stamp of its last modification. A peripheral is
// identified by the pair (ServId, CodPeriferica).
//
// The peripheral type `Tipo` (0..11) decides which parts exist and bounds
// every loop over them; the type rules below are the one place that says so.
//
// Arrays keep the system's bounds: fixed arrays are declared 0..n and used
// from index 1 (sector 0 and slot 0 are the exceptions named below); the
// remote controls and the big ones (relays, devices, sectors, slot cards)
// hold only the entries in use (TabellaVoci) and read every other entry as
// cleared; growable arrays are one-based tables beside a count that may be
// smaller than the table (a copy with a count of 0 leaves the old entries
// unread).
#pragma once

#include "common/formato.h"
#include "console/devices/uscite_pannello.h"
#include "console/installation/sensore.h"
#include "console/installation/tabella_voci.h"

#include <QString>
#include <array>

namespace velkor {

constexpr int kMaxSettori = 32;      // sectors 1..32; sector 0 is the peripheral itself
constexpr int kNumTelecomandi = 5;
constexpr int kMaxRele = 256;
constexpr int kMaxTrasmDevice = 99;
constexpr int kNumAusiliari = 5;
constexpr int kMaxSlot = 8;          // slot cards 1..7 are used; the array is declared 0..8
constexpr int kIngressiSlot = 8;
constexpr int kLineeSlot = 2;
constexpr int kModuliLinea = 2;

// The stamp of a record that was cleared and has not been read yet.
inline const QString kModificaAzzerata = QStringLiteral("00:00:0000000000");

// One sector (partition) of a peripheral.
struct TSettore {
    QString Descrizione; // at most 30 characters
    QString CodiceUso;   // 4 digits
    qint16 Attivo = 0;   // -1: the sector exists on the panel and has its own key
    QString NoteSett;
    float MappaTop = 0;
    float MappaLeft = 0;

    bool operator==(const TSettore&) const = default;
};

// One auxiliary input.
struct TAusiliare {
    qint16 Risposta = 0;       // -1: reports the answer to a remote control
    qint16 NumTelecomando = 0; // the remote control 1..5 it answers
    qint16 ComeZona = 0;       // -1: treated as a zone (sensor 140 + input)
    qint16 SegueCentrale = 0;  // -1: follows the panel

    bool operator==(const TAusiliare&) const = default;
};

// The sensors of one module of an analogue line: entries 1..Num, index = sensor number.
struct TModuloLinea {
    Tabella1<TSensore> Sensori;
    qint16 Num = 0;

    bool operator==(const TModuloLinea&) const = default;
};

// One line of an analogue slot card.
struct TLineaAna {
    qint16 attiva = 0;
    QString Testo;       // lives in memory and in the transfer only, never stored
    QString Descrizione;
    std::array<TModuloLinea, kModuliLinea + 1> Moduli{}; // modules 1..2
    Tabella1<QString> NomiZone;                          // zone names 1..Val(NumZone)
    QString NumZone;                                     // the number of zone names, as a decimal text

    bool operator==(const TLineaAna&) const = default;
};

// One slot card of a slot-type peripheral.
struct TSlot {
    QString Descrizione;
    QString CodEprom;
    qint16 Attivo = 0;
    qint16 Tipo = 0;      // 0 conventional card with 8 inputs, 1 analogue card with 2 lines
    std::array<TLineaAna, kLineeSlot + 1> Linee{};          // lines 1..2
    qint16 NumIngressi = 0;
    std::array<TSensore, kIngressiSlot + 1> Ingressi{};     // inputs 1..8
    std::array<QString, kLineeSlot + 1> Canale{};           // channels 1..2

    bool operator==(const TSlot&) const = default;
};

// One zone of a type-11 peripheral, with its elements (sensor records).
struct TZonaBrisko {
    qint16 Codice = 0;   // the zone's own code on the panel
    qint16 Numero = 0;   // the entry's index; -1 deleted in the editor, dropped at the next save
    QString Descrizione;
    Tabella1<TSensore> Elementi; // 1..NumElementi, index = element number
    qint16 NumElementi = 0;

    bool operator==(const TZonaBrisko&) const = default;
};

// One activation group of a type-11 peripheral, with its elements (outputs).
struct TAttuazione {
    qint16 Codice = 0;   // the group's code (IdAttuazione)
    qint16 Numero = 0;
    QString Descrizione;
    Tabella1<TRele> Elementi;
    qint16 NumElementi = 0;

    bool operator==(const TAttuazione&) const = default;
};

// The numbers and flags come first, then the texts and tables, so that the
// 98,901 entries of a full centre's list carry no padding between fields.
struct TPeriferica {
    qint16 ServId = 0;
    qint16 CodPeriferica = 0;
    qint16 Tipo = 0;
    qint16 AbilitaReleCentrale = 0;
    qint16 AbilitaReleCentrale1 = 0;
    qint16 AbilitaReleCentrale2 = 0;
    qint16 Telecomandi = 0;
    qint16 IngressiAusiliari = 0;
    std::array<TAusiliare, kNumAusiliari + 1> Ausiliari{};           // 1..5
    qint16 NumSensori = 0;
    qint16 NumSlot = 0;
    qint16 NumZoneBrisko = 0;
    qint16 NumAttuazioni = 0;
    qint16 IndiceLink = 0;   // link in gCollegamenti supervising it; 0 not bound
    qint16 IndiceDevice = 0; // slot on that link; 0 not bound
    float MappaTop = 0;
    float MappaLeft = 0;
    QString Descrizione;
    QString Breve;
    QString Locazione;
    QString Note;
    QString CodiceUso;
    QString UltimaModifica;  // "hh:mm:ss" + "ddmmyyyy"
    TabellaVoci<TTelecomando, kNumTelecomandi> ListaTelecomandi;       // 1..5
    TabellaVoci<TRele, kMaxRele> Rele;                               // 1..MaxReleCentrale(Tipo)
    TabellaVoci<TRele, kMaxTrasmDevice> TrasmDevice;                 // 1..99
    TabellaVoci<TSettore, kMaxSettori> Settori;                      // 0..MaxSettori(Tipo)
    TabellaVoci<TSlot, kMaxSlot> Slot;                               // 1..NumSlot
    Tabella1<TSensore> Sensori; // own sensors 1..NumSensori, index = sensor number
    Tabella1<TZonaBrisko> ZoneBrisko;  // 1..NumZoneBrisko
    Tabella1<TAttuazione> Attuazioni;  // 1..NumAttuazioni

    bool operator==(const TPeriferica&) const = default;
};

// ---- type rules ------------------------------------------------------------

bool TipoTavelo(qint16 Tipo);     // 3, 5, 6: slot cards, lines and zone names
bool TipoOrbex(qint16 Tipo);      // 7..10
bool TipoBrisko(qint16 Tipo);     // 11
bool TipoConSettori(qint16 Tipo); // 1, 2, 7..10: divided into sectors
qint16 MaxSettori(qint16 Tipo);      // 8 for 1, 2, 9; 32 for 7, 8; 4 for 10; else 0
qint16 MaxReleCentrale(qint16 Tipo); // 256 for 7, 8; 68 for 9; 30 for 10; else 99
qint16 NumSlotTipo(qint16 Tipo);     // 7 for 3, 3 for 5, 1 for 6; else 0

// ---- clearing --------------------------------------------------------------

// Every field to its value in a new record, for the pair given. The sensor,
// zone and group tables keep their entries; only their counts become 0.
void clearperiferica(qint16 ServId, qint16 CodPeriferica, TPeriferica& rec);
// Slot card n as new: language text 486 and n, firmware code "ia" + the letter
// 96 + n, present, conventional, 8 inputs (cleared sensors 1..8), both lines
// cleared, no channels.
void clearslot(qint16 n, TSlot& slot);
void clearzonabrisko(qint16 n, TZonaBrisko& zona);
void clearattuazione(qint16 n, TAttuazione& gruppo);
// The cleared value of sector n: language text 132 and n, "1111", inactive,
// no notes, position 100, 100.
void clearsettore(qint16 n, TSettore& settore);

// The 5-character text under which auxiliary input i is stored: Risposta,
// NumTelecomando (as a number), ComeZona, SegueCentrale, then the peripheral's
// IngressiAusiliari; flags as "1"/"0".
QString GetAusiliare(const TPeriferica& rec, int i);
// Reads such a text back into input i (characters 1..4); a short text leaves
// the missing flags false and the remote control 0. The fifth character is the
// caller's (input 1 only).
void SetAusiliare(TPeriferica& rec, int i, const QString& testo);

// ---- growing the tables (the table never shrinks) ----------------------------

// Own sensors up to `numero`: new entries cleared with their own numbers.
void NewSensore(qint16 numero, TPeriferica& rec);
// Sensors of module `modulo` of line `linea` of slot card `slot`, up to numero mod 100.
void NewSensoreAna(qint16 numero, qint16 slot, qint16 linea, qint16 modulo, TPeriferica& rec);
// Type-11 zones up to n: new entries with code 0, their own index, no elements.
void NewZona(qint16 n, TPeriferica& rec);
// Elements of zone `zona` up to `numero` (the zone is created first when needed).
void NewElementoZona(qint16 zona, qint16 numero, TPeriferica& rec);
// Activation groups up to n, new ones cleared.
void NewAttuazione(qint16 n, TPeriferica& rec);
// Elements of group `gruppo` up to `numero`, new ones initialised as relays.
void NewElementiAttuazioni(qint16 gruppo, qint16 numero, TPeriferica& rec);
// For sensor numbers 141..145: the ComeZona flag of auxiliary input numero - 140.
bool AusiliareComeZona(qint16 numero, const TPeriferica& rec);

// ---- copies ------------------------------------------------------------------

// Sector 0 as the mirror of the peripheral: its description, use code,
// notes and position, active exactly when the type has no sectors.
void SpecchiaSettore0(const TPeriferica& rec, TSettore& zero);
// Deep copy of a peripheral; sector 0 of the copy mirrors the peripheral's own
// description, use code, notes and position. Entries of dst beyond the copied
// counts (and slot card 8) are left as they were.
void CopyPeriferica(const TPeriferica& src, TPeriferica& dst);
void copyslot(const TSlot& src, TSlot& dst);
void copyzonabrisko(const TZonaBrisko& src, TZonaBrisko& dst);
void copyattuazione(const TAttuazione& src, TAttuazione& dst);

} // namespace velkor
