// Components are created by class name, as the system expects
// ("Stampanti.Stampa", "Halvik.Orbex", ...). Each component library registers a
// factory for its class names here; creating a class that nobody registered
// fails the way a missing component would, and the caller logs it.
#pragma once

#include "common/errore.h"

#include <QString>
#include <QStringList>
#include <functional>
#include <memory>

namespace velkor {

// Base of every component object.
class Componente {
public:
    virtual ~Componente() = default;
};

class RegistroComponenti {
public:
    using Fabbrica = std::function<std::unique_ptr<Componente>()>;

    static void Registra(const QString& nomeClasse, Fabbrica fabbrica);
    static void Rimuovi(const QString& nomeClasse);
    static bool Registrato(const QString& nomeClasse);
    static QStringList Classi();

    // Creates an object of the class; throws Errore 429 ("ActiveX component
    // can't create object") when the class is not registered.
    static std::unique_ptr<Componente> Crea(const QString& nomeClasse);

    // Creates and checks the interface in one step.
    template <typename I>
    static std::unique_ptr<I> CreaCome(const QString& nomeClasse)
    {
        std::unique_ptr<Componente> c = Crea(nomeClasse);
        if (auto* p = dynamic_cast<I*>(c.get())) {
            c.release();
            return std::unique_ptr<I>(p);
        }
        ErroreInterfaccia(nomeClasse);
    }

private:
    [[noreturn]] static void ErroreInterfaccia(const QString& nomeClasse);
};

} // namespace velkor
