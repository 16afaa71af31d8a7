// What the links program tells the user: a message box with an OK button
// and the beep of a refused entry. The windows layer fills the two ports at
// start-up (links/windows/avvisi_finestre.h); tests put recorders in their place.
#pragma once

#include <QString>
#include <functional>

namespace velkor::links {

struct PorteAvvisi {
    std::function<void(const QString&)> Messaggio;
    std::function<void()> Beep;
};
PorteAvvisi& Avvisi();

// Shows a message (nothing while the port is empty).
void Messaggio(const QString& testo);
void Beep();

} // namespace velkor::links
