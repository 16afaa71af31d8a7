// The message texts of the driver components (Tavelo, Brisko and Orbex
// panels on serial links, the direct link) and of the panels of the same
// families reached over TCP/IP, decoded into events.
//
// Positions from 1; the first character, the family letter, is not used.
//
//   Tavelo (TVL, TTV)  2-4 the panel's CodPeriferica (TVL) or the slot's
//                      address (TTV); 5 and 6 the zone's ten-thousands and
//                      thousands digits; 7 event kind ("V": analogue values);
//                      8-10 code; 11-13 zone; then TVL: the zone name or the
//                      values from 14; TTV: a 12-character stamp at 14-25 and
//                      the name or values from 26
//   Brisko (BRK, TBK)  2-4 CodPeriferica; 5 kind; 6-8 code; 9-12 zone;
//                      13-15 element (a zone 0 takes the element's value);
//                      TBK: stamp at 16-27
//   Orbex (OBX, TOB)   2-4 CodPeriferica; 5 kind; 6-8 code; 9-10 sector (99
//                      the whole panel); 11-13 zone; TOB: stamp at 14-25
//   direct (DIR)       the head of a server's record, then its event part
//
// A 12-character stamp "hhmmddmmyyyy" becomes "hh:" and its last ten
// characters; the texts of serial links carry none and take the current
// time. Panels of serial and TCP links other than TTV are found by this
// workstation's ServId and the text's CodPeriferica.
#pragma once

#include <QString>

namespace velkor {

// The fields of one driver text.
struct TestoDriver {
    qint16 Id = 0;       // CodPeriferica, or the slot's address on TTV links
    QString Tipo;        // event kind
    qint16 Codice = 0;
    int Zona = 0;        // may exceed a zone's range: checked before use
    qint16 Elemento = 0; // Brisko
    qint16 Settore = 0;  // Orbex
    QString DataOra;
    QString Resto;       // Tavelo: the zone name or the analogue values
};

// Split one text; `conStamp` for the texts of TCP links.
TestoDriver LeggiTestoTavelo(const QString& testo, bool conStamp);
TestoDriver LeggiTestoBrisko(const QString& testo, bool conStamp);
TestoDriver LeggiTestoOrbex(const QString& testo, bool conStamp);

// The decoders by link type; each takes the oldest text of the link's ring.
bool ArrivatoTVL(qint16 link);
bool ArrivatoTTV(qint16 link);
bool ArrivatoBRK(qint16 link);
bool ArrivatoTBK(qint16 link);
bool ArrivatoOBX(qint16 link);
bool ArrivatoTOB(qint16 link);
bool ArrivatoDIR(qint16 link);

// Learns the name of a zone of a slot-card panel, once: the point that zone
// number `zona` names on the key's peripheral (an input of a slot card, or a
// sensor of module 1 or 2 of an analogue line) takes `nome` when it has no
// description yet, and is stored with a new modification stamp.
void ImparaNomeZona(qint16 key, int zona, const QString& nome);

} // namespace velkor
