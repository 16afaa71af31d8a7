// What the console's logic asks of the desktop it runs on: the system beep,
// a message box for an error that ends the program, and the progress window
// of long operations (the history archive, transfers from a server). The logic floors do
// not link the widget toolkit; the shell fills these at start-up. Until then
// (tests of the logic, a console started without its shell) the beep is
// silent and the message is only logged by its caller.
#pragma once

#include <QString>
#include <functional>

namespace velkor {

struct PorteInterfaccia {
    std::function<void()> Beep = [] {};
    std::function<void(const QString& testo)> MessaggioErrore = [](const QString&) {};
    // The progress window: shown with a caption and the gauge at 0, the gauge
    // set (0..100) and read, hidden.
    std::function<void(const QString& titolo)> MostraStatus = [](const QString&) {};
    std::function<void(int valore)> ImpostaStatus = [](int) {};
    std::function<int()> ValoreStatus = [] { return 0; };
    std::function<void()> NascondiStatus = [] {};
    // The confirmation window for an action of FrmConferma (its number), with
    // the message and the thing it concerns; nothing until the shell fills it.
    std::function<void(qint16 azione, const QString& messaggio, const QString& cosa)> ChiediConferma =
        [](qint16, const QString&, const QString&) {};
};

// Adds `passo` to the gauge of the progress window, at most up to 100.
void AvanzaStatus(int passo);
// The progress window of a transfer shown with `titolo` and the gauge at 0;
// then its caption gets a blank and `aggiunta` appended, the gauge staying
// where it is (a description received during the transfer).
void ApriStatusTrasferimento(const QString& titolo);
void AggiungiTitoloStatus(const QString& aggiunta);

// The ports in use.
PorteInterfaccia& Interfaccia();
// Fills the ports for good (start-up): a later ResetInterfaccia comes back to these.
void CablaInterfaccia(const PorteInterfaccia& porte);
// Back to the ports filled at start-up (tests replace single ports, then reset).
void ResetInterfaccia();

} // namespace velkor
