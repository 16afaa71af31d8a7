// The console's global network object: the network library as a whole
// (station code, exit of every connection). The per-slot connections are the
// link table's own objects.
#pragma once

#include <QtGlobal>

namespace velkor {

class CollegamentoRete;

// Created at its first use, kept for the life of the console.
CollegamentoRete& gRete();

// InitRete (station code, gParametri 13, 9, 14, 15, 16) at start-up when a
// TCP/IP link exists.
void InitRete(qint16 codiceStazione, int p13, int p9, int p14, int p15, int p16);
// The exit: every connection closes; ready once none is left.
void UscitaRete();
bool ReteProntaPerUscire();
// The library's diagnostic window (hidden debug menu), only when a TCP, TTV,
// TBK, TOB, TER or MON link exists.
void ShowDebugRete();

} // namespace velkor
