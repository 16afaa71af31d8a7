// Analog value reports of the detectors of Tavelo-family panels, as the
// receiver links queue them in gCodaValoriAnalogici and the window frmVA
// shows them, one report at a time, on the scale of the detector's kind.
//
// A report: 1-3 the key of the panel, 4-8 the zone number, then the record's
// date and time and the four value groups. The date and time are 16
// characters on "TVL" links (the time of reception) and 13 on "TTV" links
// (the panel's time), so a report is read from its end: the last 12
// characters are the four groups of three digits (measured value, detector
// kind, dynamic threshold, theoretical threshold), and everything between
// position 9 and them is the date and time. Every value is shown and drawn
// multiplied by 10; a kind above 340 is an optical detector, any other a
// thermal one.
#pragma once

#include <QDate>
#include <QString>
#include <QTime>

namespace velkor {

// -1 while frmVA is open.
extern qint16 gVAAperto;

// The main tick's step: frmVA opened for the oldest report when one waits
// and the window is closed.
void MostraFrmVA();

struct ValoreAnalogico {
    qint16 Key = 0;
    int Zona = 0;
    // The zone number split into slot card, line (0: the card's conventional
    // inputs), module and sensor; a Brisko-family key has only a sensor
    // number, the zone divided by 100.
    qint16 Scheda = 0;
    qint16 Linea = 0;
    qint16 Modulo = 0;
    qint16 Sensore = 0;
    QTime Ora;
    QDate Data;
    int Misura = 0;   // measured value
    int Tipo = 0;     // detector kind code
    int Dinamica = 0; // dynamic alarm threshold
    int Teorica = 0;  // theoretical alarm threshold

    bool Ottico() const { return Tipo > 340; }
};

// Reads one report; a key that does not exist leaves the zone split as for a
// slot-card panel.
ValoreAnalogico LeggiValoreAnalogico(const QString& voce);

// The place in twips of a value's mark on the scale pictures (drawn from
// x 240): optical 0 at 240, 3600 at 5950, 10000 at 8640; thermal 0 at 240,
// 3000 at 5705, 10000 at 8640.
double PosizioneOttico(int valore);
double PosizioneTermico(int valore);

enum class ColoreStatoVA { Bianco, Giallo, Rosso };
struct StatoVA {
    qint16 Testo = 601; // language text
    ColoreStatoVA Colore = ColoreStatoVA::Giallo;
};
// The status text: out of range (601, yellow) unless the measured value lies
// in the detector's working range, where it reads normal (600, white) or
// beyond the threshold (603, red).
StatoVA StatoValoreAnalogico(const ValoreAnalogico& v);
// An optical detector whose dynamic threshold is at most 600 or at least 2500
// (text 602 shown).
bool SogliaDinamicaAnomala(const ValoreAnalogico& v);

// The panel's name, a blank and the slot card's description; a null text
// when the report names no slot card.
QString DescrizioneSchedaVA(const ValoreAnalogico& v);
// The description of the detector: a sensor of a module of an analogue line,
// or a conventional input 1..8 of the card; a null text when none is named.
QString DescrizioneSensoreVA(const ValoreAnalogico& v);

// The open flag back to 0 (tests).
void ResetValoriAnalogici();

} // namespace velkor
