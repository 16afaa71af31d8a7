#include "console/base/errori_trappati.h"

#include "common/errore.h"
#include "common/registro_errori.h"

#include <QSet>
#include <exception>

namespace velkor {

int Intrappola(const std::function<void()>& f)
{
    try {
        f();
        return 0;
    } catch (const std::exception& e) {
        const int numero = NumeroDi(e);
        return numero != 0 ? numero : NumErrore::Generico;
    } catch (...) {
        return NumErrore::Generico;
    }
}

bool FinestraNonDisponibile(const QString& nome)
{
    static QSet<QString> segnalate;
    if (!segnalate.contains(nome)) {
        segnalate.insert(nome);
        LogErrore(0, 0, 0, nome + QStringLiteral(": not available"));
    }
    return false;
}

void PassiProtetti::LogSeFallito(const QString& testo) const
{
    if (m_numero != 0)
        LogErrore(0, 0, m_numero, testo);
}

} // namespace velkor
