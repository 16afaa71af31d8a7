// What every fuzz target of the console needs before its first input: the
// console's application object (offscreen), wired as the program wires
// itself, a private application folder with its error log and live event
// database, and every event code 1..124 known as a panel event. Links with one
// supervised unit are added by the targets that decode records.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <initializer_list>

namespace velkor::fuzz {

// Sets the environment up on the first call; later calls do nothing.
void Ambiente();

// The input as Latin-1 text, one character a byte, as the console's ports
// read the serial and network lines.
QString TestoLatin1(const uint8_t* dati, size_t dimensione);
// The input as UTF-8 text, as the console reads its files.
QString TestoUtf8(const uint8_t* dati, size_t dimensione);

// A link of type `tipo` whose slot 1 (address 1) carries peripheral
// `codPeriferica` of type `tipoPeriferica` with those sectors, with its keys
// and runtime record. Returns the link.
qint16 LinkConUnita(const QString& tipo, qint16 codPeriferica, qint16 tipoPeriferica,
                    std::initializer_list<int> settori = {});

// Called after each input: empties the event queue, the reception lists and
// the error log file now and then, so that a long run does not grow them
// without bound.
void DopoInput();

// The private application folder (with a trailing "/").
QString Cartella();

// Writes the input into file `nome` of the application folder, in place of
// what it held. False when the file cannot be written.
bool ScriviFile(const QString& nome, const uint8_t* dati, size_t dimensione);

} // namespace velkor::fuzz
