// Start and end codes of the serial frames of receiver and field-card links.
//
// Frames are bytes at the port, so the console frames them in binary by
// default: start code 254, end code 255. A receiver set up for hexadecimal
// framing gets it from the installation's settings file "impostazioni.ini"
// in the application folder:
//
//   [Seriale]
//   Trame=esadecimale
//
// (or "Trame=hex"), which selects start code "{" (123) and end code "}" (125)
// with every byte of an answer written as two hexadecimal digits. Any other
// value, no such entry or no file keeps binary framing. The choice is made
// once at start-up and holds for every link of the console.
#pragma once

#include <QString>

namespace velkor {

extern qint16 gModoHex;   // -1 in hexadecimal framing, else 0
extern qint16 gCodInizio; // 254, or 123 "{" in hexadecimal framing
extern qint16 gCodFine;   // 255, or 125 "}" in hexadecimal framing

constexpr qint16 kCodInizioBinario = 254;
constexpr qint16 kCodFineBinario = 255;
constexpr qint16 kCodInizioHex = 123;
constexpr qint16 kCodFineHex = 125;

// True when the settings file of the folder asks for hexadecimal framing.
bool TrameEsadecimaliImpostate(const QString& cartella);
// Sets the three globals for the framing.
void ImpostaCodiciTrama(bool esadecimale);
// The start-up step: the setting of the application folder (the current
// directory), binary framing when it says nothing.
void ScegliCodiciTrama();

void ResetCodiciTrama();

} // namespace velkor
