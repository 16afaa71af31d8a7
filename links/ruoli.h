// What a workstation's role allows: after the workstation editor's Continue,
// the links and terminal entries that the (new or same) role may not have are
// marked deleted, and a Slave Server or Local Terminal that still lacks its
// network link is told which link to add.
#pragma once

namespace velkor::links {

// Marks deleted, from gPostazione as just stored, every link and terminal
// entry the role does not allow, and clears Remoto on the links and entries
// to the own server that it keeps:
//   0 Stand Alone: every link but LIR, DIR, REL, TLC, CMD, TVL, BRK, OBX;
//   1 Server: MON links and terminal entries numbered as the workstation;
//   2 Slave Server: MON links and entries not numbered ServId × 100, and a
//     TER link left without such an entry;
//   3 Local Terminal: every link but the MON link to ServId × 100;
//   4 Remote Terminal: every link but a remote MON link to another server.
void PotaturaRuolo();

enum class SeguitoRuolo { Nessuno, AggiungiServer, AggiungiTerminali };
// After the pruning: a Local Terminal without a live MON link adds its
// server link, a Slave Server without a live TER link its terminal link.
SeguitoRuolo SeguitoDopoRuolo();

} // namespace velkor::links
