/*
 * Adesso asks the clock set through ImpostaOrologio, or the system clock while none is set.
 */
#include "console/events/orologio_eventi.h"

namespace velkor {

namespace {
std::function<QDateTime()> g_orologio;
}

QDateTime Adesso()
{
    return g_orologio ? g_orologio() : QDateTime::currentDateTime();
}

void ImpostaOrologio(std::function<QDateTime()> orologio)
{
    g_orologio = std::move(orologio);
}

} // namespace velkor
