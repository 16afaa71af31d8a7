// What the event core reads from other modules: the fields of a key of the
// key table, the operator logged in, the panel texts of the Cresta9 model,
// and the parts of a peripheral record that a zone text names.
//
// The key fields (CodPerifericaKey, ServIdKey, SettoreKey, TipoPerifericaKey,
// TipoLinkKey) read the key table gKeys and the on-line peripheral and link
// a key points into; an index that names no key gives the neutral value.
//
// The operator logged in is OperatoreCorrente of console/devices/operatori.h
// ("0000" while nobody is logged in); the Cresta9 texts come
// from the panel protocols (TestoCresta9 of console/protocols/agganci_protocolli.h),
// which the shell wires into the set at start-up (CablaAgganciEventi; until
// then there is no text). DatiPerifericaZona is an adapter over TPeriferica:
// DatiZonaPeriferica (console/installation/dati_zona_periferica.h).
//
// The event core calls these through Agganci(), a replaceable set whose
// defaults are the named functions: tests put their own functions in place
// (a key on a "MON" link, a panel of a given type) and call ResetAgganciEventi after.
#pragma once

#include <QString>
#include <functional>

namespace velkor {

// ---- the named hooks ------------------------------------------------------

// Code of the peripheral of the key (1..999); 0 for none.
qint16 CodPerifericaKey(qint16 key);
// ServId of the key's peripheral; 0 for none.
qint16 ServIdKey(qint16 key);
// Sector of the key, 0..32.
qint16 SettoreKey(qint16 key);
// Type (Tipo) of the on-line peripheral that the key points to; -1 for none.
qint16 TipoPerifericaKey(qint16 key);
// Three-letter type of the key's link ("LIR", "MON", ...); "" for none.
QString TipoLinkKey(qint16 key);


// ---- families of panel types ------------------------------------------------
// The type rules of the peripheral types (TipoTavelo, TipoOrbex, TipoBrisko of
// the installation data), under the names the event core uses.

// Slot-card panels: types 3, 5 and 6.
bool IsTipoTavelo(qint16 tipo);
// Types 7 to 10.
bool IsTipoOrbex(qint16 tipo);
// Type 11.
bool IsTipoBrisko(qint16 tipo);

// ---- the parts of a peripheral record that zone texts read ----------------
// Numbering as in the record: groups, zones, elements, slot cards, lines,
// modules, inputs and sensors count from 1. An index outside the record may
// throw Errore 9 (the zone text traps it). The default body of every member
// describes a peripheral with nothing in it.
class DatiPerifericaZona {
public:
    virtual ~DatiPerifericaZona() = default;

    // Activation groups (TAttuazione) and their elements.
    virtual int NumAttuazioni() const { return 0; }
    virtual QString DescrAttuazione(int g) const { return {}; }
    virtual int CodiceAttuazione(int g) const { return 0; }
    virtual int NumElementiAttuazione(int g) const { return 0; }
    virtual QString DescrElementoAttuazione(int g, int e) const { return {}; }

    // Zones of a type-11 panel (TZonaBrisko) and their elements.
    virtual int NumZoneBrisko() const { return 0; }
    virtual QString DescrZonaBrisko(int z) const { return {}; }
    virtual int CodiceZonaBrisko(int z) const { return 0; }
    virtual int NumElementiZona(int z) const { return 0; }
    virtual QString DescrElementoZona(int z, int e) const { return {}; }
    virtual int TipoSensoreElementoZona(int z, int e) const { return 0; }

    // Transmission devices and panel relays, 1..99; remote controls 1..5.
    virtual QString DescrDispositivo(int d) const { return {}; }
    virtual QString DescrRele(int r) const { return {}; }
    virtual QString DescrTelecomando(int t) const { return {}; }

    // Slot cards: the card, its lines 1..2 with their zone names, the sensors
    // of module 1 and 2 of a line, and the inputs 1..8 of the card.
    virtual QString DescrSlot(int s) const { return {}; }
    virtual QString DescrLinea(int s, int l) const { return {}; }
    virtual int NumNomiZona(int s, int l) const { return 0; }
    virtual QString NomeZona(int s, int l, int n) const { return {}; }
    virtual int NumSensoriModulo(int s, int l, int m) const { return 0; }
    virtual QString DescrSensoreModulo(int s, int l, int m, int n) const { return {}; }
    virtual int TipoSensoreModulo(int s, int l, int m, int n) const { return 0; }
    virtual QString DescrIngresso(int s, int n) const { return {}; }
    virtual int TipoSensoreIngresso(int s, int n) const { return 0; }

    // Sensors of the peripheral; type -1 marks a deleted entry.
    virtual int NumSensori() const { return 0; }
    virtual QString DescrSensore(int n) const { return {}; }
    virtual int TipoSensore(int n) const { return 0; }
};

// ---- the replaceable set ----------------------------------------------------

struct AgganciEventi {
    AgganciEventi();

    std::function<qint16(qint16)> CodPerifericaKey;
    std::function<qint16(qint16)> ServIdKey;
    std::function<qint16(qint16)> SettoreKey;
    std::function<qint16(qint16)> TipoPerifericaKey;
    std::function<QString(qint16)> TipoLinkKey;
    std::function<QString()> OperatoreCorrente;
    std::function<QString(qint16)> TestoCresta9;
};

AgganciEventi& Agganci();
// The set for good (start-up): a later ResetAgganciEventi comes back to it.
void CablaAgganciEventi(const AgganciEventi& agganci);
// Back to the set wired at start-up.
void ResetAgganciEventi();

} // namespace velkor
