// The in-memory state of the links configuration program and the operations
// that create, change and mark deleted its links and panels. Every change
// stays in these tables until the main window's OK writes them (salvataggio.h).
// Nothing is removed from a table while the program runs: the tree's node keys
// carry table positions, so a deleted link or panel only gets the id -1 and
// the commit leaves it out.
#pragma once

#include "common/record_collegamenti.h"
#include "common/record_video.h"
#include "common/schede_relay.h"

#include <QString>
#include <QStringList>
#include <array>

namespace velkor::links {

// The links of the workstation, in the order of table Config (1-based).
extern Tabella1<Collegamento> gCollegamenti;
// This workstation (first row of CfgWKS).
extern Postazione gPostazione;
// The application folder: the current directory when the program starts.
extern QString gPathApp;
// The device tables: relay I/O cards (Relay.MDB), video recorders
// (VideoCamera.MDB) and tape controllers (VideoTape.MDB); a deleted record
// has id -1. Every card hangs under the REL link, every recorder under the
// TLC link, every controller under the CMD link.
extern Tabella1<SchedaRelay> gSchedeRelay;
extern Tabella1<TRegistratore> gRegistratori;
extern Tabella1<TControlloTape> gControlliTape;

// The editing state shared by the main window and its editors: the type of
// the link or child being added or edited, the link that receives it, the
// child being edited, and -1 while an editor changes an existing record (0
// while one adds). An editor takes these once, when it opens (EditoreLegato).
extern QString TipoNodo;
extern qint16 gLinkCorrente;
extern qint16 gFiglioCorrente;
extern qint16 gModificaNodo;

inline int gNumCollegamenti()
{
    return gCollegamenti.Conta();
}

// What an editor works on, taken from the editing state when it opens, so
// that a later click in the main window cannot move its record elsewhere.
struct EditoreLegato {
    QString tipo;      // TipoNodo at opening
    qint16 link = 0;   // gLinkCorrente at opening
    qint16 posizione = 0; // the record edited; 0 while adding
    bool modifica() const { return posizione > 0; }
};
// The binding of an editor that opens now: in editing mode (gModificaNodo -1)
// the record at `posizioneInModifica`, else none.
EditoreLegato LegaEditore(qint16 posizioneInModifica);

// Creates (posizione 0: appended) or resets (the link at `posizione`) a link
// of type `tipo` with id `id` and the defaults of its type: empty
// description, COM1, "9600" (TVL, BRK, OBX) or "4800", "N", "8", "1",
// addresses 255, the workstation's own ServId and terminal number. The other
// fields of a reset link keep their values. Returns the link's position.
int AddCfgSeriale(qint16 id, const QString& tipo, int posizione = 0);

// What the main window does after AggiungiLink created a link.
enum class SeguitoLink {
    EditorPannelloTCP,   // TCP, TTV, TOB: the TCP panel editor for the first panel
    EditorTerminale,     // TER: the terminal editor for the first terminal
    NessunEditore,       // REL, TLC, CMD
    EditorSerialeDriver, // TVL, BRK, OBX: the family's serial settings editor
    EditorSeriale,       // PAD: the serial settings editor
    EditorSerialeRadice, // LIR: the serial settings editor; the root stays selected
};
struct LinkAggiunto {
    int posizione = 0;
    QString testoNodo;
    SeguitoLink seguito = SeguitoLink::NessunEditore;
};
// The link-level Add: a link of type TipoNodo with the lowest free id, its
// fixed description for the types without settings of their own, and the
// text of its node.
LinkAggiunto AggiungiLink();

// A panel of a PAD, TVL or OBX link (posizione 0: appended): "Control " + id
// as three digits + " " + address, the link's id, the workstation's own
// ServId and terminal number, no sector keys. Returns the panel's position.
int AddSchedaSeriale(int link, qint16 id, const QString& indirizzo, int posizione = 0);

// What the TCP panel or terminal editor gives a panel besides its number and
// address.
struct DatiSchedaTCP {
    QString Descrizione;
    bool remoto = false;     // terminal: the second location option
    int livello = -1;        // terminal: the level option selected; -1 none
    bool conferma = false;   // terminal
    QString MK;              // terminal
    qint64 timeout = 0;      // TCP panel: the typed time-out
};
// A panel of a TCP, TTV or TOB link or a terminal of the TER link
// (posizione 0: appended). Returns the panel's position.
int AddSchedaTCP(int link, qint16 id, const std::array<qint16, 4>& ottetti, int posizione, const DatiSchedaTCP& dati);

// Mark deleted. A REL, TLC or CMD link takes every card, recorder or tape
// controller with it. A panel already marked keeps the id it had first.
void DelLink(int link);
void DelScheda(int link, int scheda);

// The fixed descriptions of the links without settings of their own; the
// TCP one also clears the link's address. Each returns the description.
QString ImpostaDescrComandi(int link);
QString ImpostaDescrRele(int link);
QString ImpostaDescrVideo(int link);
QString ImpostaDescrTCP(int link);

// One group of serial settings as the editors offer it: the frame caption,
// the option captions in order, the text each option stores, and the option
// selected for a stored text that is in none of them.
struct GruppoSeriale {
    QString cornice;
    QStringList didascalie;
    QStringList valori;
    int ricaduta = 0;
};
enum GruppoImpostazione { GruppoBaude, GruppoParita, GruppoDataBit, GruppoStopBit };
// Speed, parity, data bits and stop bits, in this order.
const std::array<GruppoSeriale, 4>& GruppiSeriali();
// The option of `gruppo` that shows the stored text `valore`.
int OpzioneSeriale(int gruppo, const QString& valore);

// A COM port number typed in a box: its whole-number value (0 for an empty
// or non-numeric text; a value beyond the field's range is 0 as well).
qint16 PortaDaTesto(const QString& testo);

// What the serial settings editor shows for a link: the frame caption
// ("Config ID :" and the id in two digits), the trimmed description, the
// port and the option selected in each group.
struct FormSeriale {
    QString cornice;
    QString Descrizione;
    QString NumPorta;
    std::array<int, 4> opzioni{};
};
FormSeriale CaricaFormSeriale(int link);

// What a serial settings editor gives back: the port box and the stored text
// of the option selected in each group ("" when none is selected, which
// leaves that field as it is).
struct SceltaSeriale {
    QString NumPorta;
    QString Baude;
    QString DataBit;
    QString Parita;
    QString StopBit;
};
// Stores the editor's entries into the link: description as typed, port,
// serial texts. Returns the link's list text for its node.
QString SalvaFormSeriale(int link, const QString& Descrizione, const SceltaSeriale& scelta);
// The four serial texts of the choice into the fields (an empty choice
// leaves its field unchanged).
void ApplicaSceltaSeriale(const SceltaSeriale& scelta, QString& Baude, QString& DataBit, QString& Parita,
                          QString& StopBit);

// The login that the recorder editor proposes for a new recorder (user name
// and password alike): the installation's setting [Video]
// CredenzialeRegistratoreProposta of "impostazioni.ini" in the application
// folder. Without the setting, "" (and one entry in the error log naming
// the setting); the value is never logged.
QString CredenzialeRegistratoreProposta();

// The state of a program that has just started (tests).
void ResetGestioneLink();

} // namespace velkor::links
