// Small routines that every module of the console calls: form placement and
// scaling, picture paths, SQL date literals, checks of time and date boxes, the
// centred title of printed lists and the event-code classes of the Brisko
// family.
#pragma once

#include <QDate>
#include <QString>


namespace velkor {

class IStampa;

// Application folder (the current directory, ending in "/") and data folder
// (the workstation's database folder, or the application folder).
extern QString gPathApp;
extern QString gPathDati;

// The main window's size and position in twips, stored once by SalvaDimensioni.
extern double gMainHeight;
extern double gMainWidth;
extern double gMainLeft;
extern double gMainTop;

// Twips per pixel at 96 dpi; forms are laid out for a 9600 x 7320 twip main window.
constexpr double kTwipsPerPixel = 15.0;
constexpr double kLarghezzaProgetto = 9600.0;
constexpr double kAltezzaProgetto = 7320.0;

// The printer component created at start-up; null until then or when it is missing.
IStampa* gStampa();
void SetStampa(IStampa* stampa);

void ResetRoutineComuni();

// Scale a design position or size to the current main window, in whole twips.
double ScalaX(double x);
double ScalaY(double y);
// Full path of an icon ("...ico", any case, under icons/) or map picture (under map/).
QString GetPathImmagine(const QString& nome);
// A bare file name: no path separator ("/" or "\\"), no ":" and no "..", so
// that a name from a database or another console stays inside its folder.
bool NomeFileNudo(const QString& nome);
// Date literal for SQL criteria: "#3/5/2004#" for 5 March 2004.
QString SqlData(const QDate& data);
// Input checks of time and date boxes: -1 when accepted, else 0 (and a beep).
qint16 CheckOra(const QString& testo);
// A time as typed in a time box ("8:05", "805") as "hh:mm"; "" when it is none.
QString LeggiOraDigitata(const QString& testo);
qint16 CheckPeriodo(const QString& da, const QString& a);
// Reads a date as typed in a date box (day/month/year, or ISO); invalid when it is none.
QDate LeggiDataDigitata(const QString& testo);
// Centred title line (language text n) on print destination 3.
void StampaTitolo(qint16 n);

// Event-code classes of the Brisko family: -1 when the code is in the class.
qint16 IsTastoClasse1(qint16 codice);
qint16 IsTastoClasse2(qint16 codice);
qint16 IsTastoClasse3(qint16 codice);

} // namespace velkor
