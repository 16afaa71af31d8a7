// The progress window as a test sees it: the captions shown, the gauge and
// whether it was hidden, through the desktop ports of console/base/interfaccia.h.
#pragma once

#include "console/base/interfaccia.h"

#include <QStringList>

namespace velkor::prova {

struct FinestraStatusProva {
    QStringList titoli;
    int valore = 0;
    bool nascosta = false;

    FinestraStatusProva()
    {
        Interfaccia().MostraStatus = [this](const QString& t) { titoli << t; };
        Interfaccia().ImpostaStatus = [this](int v) { valore = v; };
        Interfaccia().ValoreStatus = [this] { return valore; };
        Interfaccia().NascondiStatus = [this] { nascosta = true; };
    }
    ~FinestraStatusProva() { ResetInterfaccia(); }
    FinestraStatusProva(const FinestraStatusProva&) = delete;
    FinestraStatusProva& operator=(const FinestraStatusProva&) = delete;
};

} // namespace velkor::prova
