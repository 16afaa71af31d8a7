// The parts of a peripheral record that the zone texts of an event name,
// read through this interface so that the event core needs no peripheral
// record: the installation's adapter over TPeriferica is DatiZonaPeriferica
// (console/installation/dati_zona_periferica.h); tests describe a peripheral
// with their own.
#pragma once

#include <QString>

namespace velkor {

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

} // namespace velkor
