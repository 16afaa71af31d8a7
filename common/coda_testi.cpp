/*
 * Keeps the overflow line's logging out of the CodaVoci template, which decides when to write it;
 * here an empty name becomes "(unnamed)".
 */
#include "common/coda_testi.h"
#include "common/errore.h"
#include "common/registro_errori.h"

namespace velkor {

void SegnalaCodaOltreCapacita(const QString& nome, int capacita)
{
    LogErrore(0, 0, NumErrore::Generico,
              QStringLiteral("CodaTesti %1: more than %2 items waiting, the queue keeps growing")
                  .arg(nome.isEmpty() ? QStringLiteral("(unnamed)") : nome)
                  .arg(capacita));
}

} // namespace velkor
