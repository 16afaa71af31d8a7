// The ports tree of the links program: one root node for the workstation,
// one node per live link, and under each link its panels, terminals, relay
// cards, video recorders or tape controllers. This module chooses the node
// keys, texts and images, lists the nodes of the whole tree, tells whether a
// link of a type exists, stores the records of the device editors and finds
// free numbers for new records. The tree control itself is the main
// window's (links/windows/frmnodi.h).
//
// Node keys: the root "r"; a link node its type code and its position in
// gCollegamenti ("TCP3"); a child node its link node's key, the child code and
// the child's position in its link's panels or in its device table
// ("TCP3CEN5", "REL2RLB1").
#pragma once

#include "links/gestione_link.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace velkor::links {

inline const QString kChiaveRadice = QStringLiteral("r");

// A key read back: the type (its first three characters, "r" for the root),
// the link position and, for a child node, the child code and position.
struct ChiaveNodo {
    QString tipo;
    int link = 0;
    QString codiceFiglio;
    int figlio = 0;
    bool radice() const { return tipo == kChiaveRadice; }
    bool figlioNodo() const { return figlio > 0 || !codiceFiglio.isEmpty(); }
};
ChiaveNodo LeggiChiave(const QString& chiave);
QString ChiaveLink(int link);
QString ChiaveFiglio(int link, const QString& codiceFiglio, int figlio);

// One node of the tree, with the key of its parent ("" for the root).
struct NodoAlbero {
    QString chiave;
    QString genitore;
    QString testo;
    QString immagine;
};

// The 18 image keys of the tree's image list.
const QStringList& ChiaviImmagini();
// The image of a link type and of a child code ("centrale" for an unknown one).
QString ImmagineLink(const QString& tipo);
QString ImmagineFiglio(const QString& codiceFiglio);
// The child code of a panel of a link of type `tipo`: CEN for the panels of
// TCP, TTV, TOB, TVL, BRK, OBX and PAD links, TER for terminals, the link's
// own code otherwise.
QString CodiceFiglioPannello(const QString& tipo);

// The root node: "r", GetDescrWKS, "porta".
NodoAlbero NodoRadice();
// The text of a link node: its description for TCP, TTV, TOB, TER, REL, TLC
// and CMD, GetDescrLinkTCP for MON, GetDescrLinkSeriale for the others.
QString TestoNodoLink(int link);
// Every live link's node followed by its live children, in table order
// (without the root).
QList<NodoAlbero> CostruisciAlbero();

// True when no live link (id above 0) of that type exists; always true for
// TVL, BRK and OBX, which may exist several times.
bool NessunLinkTipo(const QString& tipo);

// Node texts of a relay card and of a video recorder.
QString TestoSchedaRele(int scheda);
QString TestoTelecamera(int registratore);

// Stores the relay card editor's record: overwrites the card at `scheda`
// (editing) or appends one (scheda 0); the model follows `tipoNodo` (RLA 1,
// RLB 2, RLC 3). Returns the card's position.
int SalvaSchedaRele(qint16 id, const QString& AddrLed, qint32 CardIndex, qint32 Irq, int scheda,
                    const QString& tipoNodo);

// Stores the video recorder editor's record (registratore 0: appended); the
// type follows `tipoNodo` (TLA 1, TLB 2). Returns the recorder's position.
int SalvaTelecamera(qint16 id, const QString& Indirizzo, const QString& Descrizione, int registratore,
                    const QString& UserId, const QString& Password, qint16 Resolution, qint16 Twip,
                    const QString& tipoNodo);

// Stores the tape controller editor's record (tape 0: appended); type 1 when
// `tipoNodo` is VTP. Returns the controller's position.
int SalvaVideoTape(qint16 id, int tape, const SceltaSeriale& scelta, const QString& tipoNodo);

// Free numbers: the lowest of the range that no record holds (a deleted
// record holds -1), the number after the range when all are taken.
qint16 IdLinkLibero();                 // 1..99, ids of every link
qint16 IdSchedaLibero(int link);       // 1..999, panels of that link
qint16 IdSchedaReleLibero();           // 1..999, relay cards
qint16 IdTelecameraLibero();           // 1..999, video recorders
qint16 IdTapeLibero();                 // 1..999, tape controllers
qint16 TerminaleProposto();            // 1..99, terminal number of every TER link
// 1..99, server number of every MON link (deleted ones too); the search ends
// at the workstation's own server number.
qint16 ServerProposto();

// The relay card editor's address check: the text is trimmed and its letters
// a..z upper-cased in place, then it must hold only 0-9 and A-F ("" passes).
bool ControllaHex(QString& testo);
// Trims the text and upper-cases a..z only (other letters stay).
void MaiuscoloAZ(QString& testo);

} // namespace velkor::links
