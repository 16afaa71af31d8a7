/*
 * Holds the four global driver components and hands them to the rest of the console. Crea fills a
 * pointer on first demand through RegistroComponenti, while the plain accessors return whatever is
 * there, null included. RilasciaDriverComponenti empties all four; a later Crea call then builds a
 * new object, so pointers and references taken earlier must not be kept across a release.
 */
#include "console/links/driver_componenti.h"

#include <memory>

namespace velkor {

namespace {

// Never destroyed by the program's end: the components own windows (their
// diagnostic windows), which the program releases while the application
// exists (RilasciaDriverComponenti); a process ended from inside the event
// loop (exit() of a library) must not delete windows on its way out.
template <typename I>
std::unique_ptr<I>& Tenuto()
{
    // The call makes a new, empty holder each time, so it belongs in the initialiser of a global
    // and not in an accessor.
    return *new std::unique_ptr<I>;
}
std::unique_ptr<ITaveloComunica>& g_tavelo = Tenuto<ITaveloComunica>();
std::unique_ptr<IHalvikOrbex>& g_orbex = Tenuto<IHalvikOrbex>();
std::unique_ptr<IBriskoComunica>& g_brisko = Tenuto<IBriskoComunica>();
std::unique_ptr<IDirettoComunica>& g_diretto = Tenuto<IDirettoComunica>();

template <typename I>
I& Crea(std::unique_ptr<I>& globale, const QString& classe)
{
    // If CreaCome throws, the assignment does not happen and the pointer stays null, so the next
    // call tries again.
    if (!globale)
        globale = RegistroComponenti::CreaCome<I>(classe);
    return *globale;
}

template <typename I>
bool Pronto(const std::unique_ptr<I>& globale)
{
    // The null test comes first, so asking about the exit does not create a component.
    return !globale || globale->ProntoPerUscire().toBool();
}

} // namespace

ITaveloComunica* DriverTavelo() { return g_tavelo.get(); }
IHalvikOrbex* DriverOrbex() { return g_orbex.get(); }
IBriskoComunica* DriverBrisko() { return g_brisko.get(); }
IDirettoComunica* DriverDiretto() { return g_diretto.get(); }

ITaveloComunica& CreaDriverTavelo() { return Crea(g_tavelo, kClasseTavelo); }
IHalvikOrbex& CreaDriverOrbex() { return Crea(g_orbex, kClasseOrbex); }
IBriskoComunica& CreaDriverBrisko() { return Crea(g_brisko, kClasseBrisko); }
IDirettoComunica& CreaDriverDiretto() { return Crea(g_diretto, kClasseDiretto); }

void InitDriverTavelo() { CreaDriverTavelo().Init(); }
void InitDriverOrbex() { CreaDriverOrbex().Init(); }
void InitDriverBrisko() { CreaDriverBrisko().Init(); }

bool TaveloProntoPerUscire() { return Pronto(g_tavelo); }
bool OrbexProntoPerUscire() { return Pronto(g_orbex); }
bool BriskoProntoPerUscire() { return Pronto(g_brisko); }
bool DirettoProntoPerUscire() { return Pronto(g_diretto); }

ITaveloComunica* DriverTaveloLink(const Collegamento& c)
{
    // The cast gives null both for an empty pointer and for an object without this interface; the
    // link keeps ownership.
    return dynamic_cast<ITaveloComunica*>(c.DriverTavelo.get());
}

IHalvikOrbex* DriverOrbexLink(const Collegamento& c)
{
    return dynamic_cast<IHalvikOrbex*>(c.DriverOrbex.get());
}

IBriskoComunica* DriverBriskoLink(const Collegamento& c)
{
    return dynamic_cast<IBriskoComunica*>(c.DriverBrisko.get());
}

void RilasciaDriverComponenti()
{
    g_tavelo.reset();
    g_orbex.reset();
    g_brisko.reset();
    g_diretto.reset();
}

} // namespace velkor
