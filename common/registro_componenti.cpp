/*
 * Keeps one program-wide table of factories by class name and creates components from it. Names
 * are lower-cased on every access, so their case does not matter, and Classi returns them in lower
 * case.
 */
#include "common/registro_componenti.h"
#include "common/errore.h"

#include <QHash>

namespace velkor {

namespace {
QHash<QString, RegistroComponenti::Fabbrica>& Fabbriche()
{
    // Built on first use, so a registration made while other static objects are still being
    // initialised finds the table ready.
    static QHash<QString, RegistroComponenti::Fabbrica> fabbriche;
    return fabbriche;
}
constexpr int kComponenteMancante = 429;
constexpr int kInterfacciaMancante = 430;
} // namespace

void RegistroComponenti::Registra(const QString& nomeClasse, Fabbrica fabbrica)
{
    // A second registration under the same name replaces the first factory.
    Fabbriche().insert(nomeClasse.toLower(), std::move(fabbrica));
}

void RegistroComponenti::Rimuovi(const QString& nomeClasse)
{
    Fabbriche().remove(nomeClasse.toLower());
}

bool RegistroComponenti::Registrato(const QString& nomeClasse)
{
    return Fabbriche().contains(nomeClasse.toLower());
}

QStringList RegistroComponenti::Classi()
{
    return Fabbriche().keys();
}

std::unique_ptr<Componente> RegistroComponenti::Crea(const QString& nomeClasse)
{
    auto it = Fabbriche().constFind(nomeClasse.toLower());
    // An empty factory counts as missing: calling it would throw std::bad_function_call instead of
    // error 429.
    if (it == Fabbriche().constEnd() || !*it)
        throw Errore(kComponenteMancante, QStringLiteral("ActiveX component can't create object: %1").arg(nomeClasse));
    std::unique_ptr<Componente> oggetto = (*it)();
    // A factory may return null; throwing here means callers never receive a null object.
    if (!oggetto)
        throw Errore(kComponenteMancante, QStringLiteral("ActiveX component can't create object: %1").arg(nomeClasse));
    return oggetto;
}

void RegistroComponenti::ErroreInterfaccia(const QString& nomeClasse)
{
    throw Errore(kInterfacciaMancante, QStringLiteral("Class does not support the expected interface: %1").arg(nomeClasse));
}

} // namespace velkor
