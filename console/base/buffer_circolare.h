// A ring of texts with a fixed capacity: it never refuses an item (a full
// ring drops its oldest one) and never fails when empty (it yields "").
// Every queue of a link (polls, commands, received records, waiting commands)
// and several queues of the console are such rings. No lock: every caller
// runs on the user-interface thread.
#pragma once

#include "common/formato.h"

#include <QString>

namespace velkor {

struct BufferCircolare {
    Tabella1<QString> Voci; // the items, 1..Capacita
    qint16 Conta = 0;       // items held, 0..Capacita
    qint16 Capacita = 0;    // 0 or less: a ring that ignores every item
    qint16 Testa = 1;       // index of the oldest item
};

// Empties the ring and gives it `capacita` places.
void InitBuffer(BufferCircolare& ring, qint16 capacita);
// Appends a text; a full ring loses its oldest item, a ring without
// capacity ignores the call.
void AccodaBuffer(BufferCircolare& ring, const QString& testo);
// Removes and returns the oldest item; "" when there is none. "" is also a
// valid item: a caller that must know tests Conta first.
QString PrelevaBuffer(BufferCircolare& ring);

} // namespace velkor
