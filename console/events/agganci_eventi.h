// What the event core reads from other modules: the operator logged in, the
// panel texts of the Cresta9 model, and the parts of a peripheral record that
// a zone text names. The fields of a key (CodPerifericaKey, ServIdKey, ...)
// are read straight from the key table: console/links/chiavi.h.
//
// The operator logged in is OperatoreCorrente of console/devices/operatori.h
// ("0000" while nobody is logged in); the Cresta9 texts come
// from the panel protocols (TestoCresta9 of console/protocols/testi_cresta9.h),
// which the shell wires into the set at start-up (CablaAgganciEventi; until
// then there is no text). DatiPerifericaZona is an adapter over TPeriferica:
// DatiZonaPeriferica (console/installation/dati_zona_periferica.h).
//
// The event core calls these through Agganci(), a replaceable set whose
// defaults are the named functions: tests put their own functions in place
// (an operator logged in, a panel text) and call ResetAgganciEventi after.
#pragma once

#include <QString>
#include <functional>

namespace velkor {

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

    std::function<QString()> OperatoreCorrente;
    std::function<QString(qint16)> TestoCresta9;
};

AgganciEventi& Agganci();
// The set for good (start-up): a later ResetAgganciEventi comes back to it.
void CablaAgganciEventi(const AgganciEventi& agganci);
// Back to the set wired at start-up.
void ResetAgganciEventi();

} // namespace velkor
