/*
 * Keeps texts in arrival order over places numbered from 1, moving the start index instead of the
 * items; a ring takes texts only after InitBuffer gives it a capacity above 0.
 */
#include "console/base/buffer_circolare.h"

namespace velkor {

void InitBuffer(BufferCircolare& ring, qint16 capacita)
{
    ring.Voci.Svuota();
    if (capacita > 0)
        ring.Voci.Ridimensiona(capacita);
    ring.Conta = 0;
    ring.Capacita = capacita;
    ring.Testa = 1;
}

void AccodaBuffer(BufferCircolare& ring, const QString& testo)
{
    if (ring.Capacita <= 0)
        return;
    // The remainder comes before the + 1 because places start at 1: with Capacita 4, Testa 3 and
    // Conta 2 the text goes to place 1.
    const int posizione = (ring.Testa + ring.Conta - 1) % ring.Capacita + 1;
    ring.Voci[posizione] = testo;
    if (ring.Conta < ring.Capacita) {
        ++ring.Conta;
    } else {
        // The ring was full: the text took the place of the oldest item.
        ring.Testa = static_cast<qint16>(ring.Testa % ring.Capacita + 1);
    }
}

QString PrelevaBuffer(BufferCircolare& ring)
{
    if (ring.Capacita <= 0 || ring.Conta <= 0)
        return {};
    const QString voce = ring.Voci[ring.Testa];
    ring.Testa = static_cast<qint16>(ring.Testa % ring.Capacita + 1);
    --ring.Conta;
    return voce;
}

} // namespace velkor
