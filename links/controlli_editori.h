// The checks of the workstation, server, terminal and panel editors and of
// the relay card, video recorder and tape controller editors, in
// their fixed order and with their fixed texts. Each check answers whether
// the entries may be stored, the messages to show (one box each, in order;
// none for a refusal that only beeps) and the box that gets the focus.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace velkor::links {

enum class CampoEditore {
    Nessuno, SerID, TerID, RA0, MK, IdN, NumPorta, IndPad, AddrLed, Card_Index, Descrizione, Indirizzo, UserId,
    Password, Twip
};

struct EsitoControllo {
    bool accettato = true;
    QStringList messaggi;
    CampoEditore fuoco = CampoEditore::Nessuno;
};

using OttettiTesto = std::array<QString, 4>;
using Ottetti = std::array<qint16, 4>;

// Workstation: ServId 1..99, for roles 2 and 3 a terminal number 1..99, and
// for roles 1..3 two equal master keys of 8 characters. Gives the station code.
EsitoControllo ControllaWKS(int ruolo, const QString& SerID, const QString& TerID, const QString& MK,
                            const QString& CMK, qint16& IdWKS);

// What the server and terminal editors check alike.
struct VoceRete {
    QString SerID;
    QString TerID;
    bool remoto0 = true;          // the first location option is selected
    OttettiTesto RA;
    bool protezioneVisibile = false;
    QString MK;
    QString CMK;
};

// MON link `posizione` (0 while adding): gives the peer's station code and
// the octets.
EsitoControllo ControllaMON(const VoceRete& voce, int posizione, qint16& Porta, Ottetti& ottetti);
// Terminal `posizione` (0 while adding) of TER link `link`: gives the
// terminal's station code and the octets.
EsitoControllo ControllaTER(const VoceRete& voce, int link, int posizione, qint16& codice, Ottetti& ottetti);
// TCP panel `posizione` (0 while adding) of link `link`: number 1..499 and an
// address, both unique among the live panels of the live TCP, TTV and TOB links.
EsitoControllo ControllaTCP(const QString& IdN, const OttettiTesto& RA, int link, int posizione, qint16& numero,
                            Ottetti& ottetti);

// Serial settings of link `link`: the typed port may not be the port of
// another live link of type LIR, DIR, PAD, TVL, BRK, OBX or SCH, nor of a CMD
// link when `conComandi` (the tape controllers' own ports are not looked at).
EsitoControllo ControllaPortaLink(const QString& NumPorta, int link, bool conComandi);

// A panel of a PAD, TVL or OBX link (`tipoLink`), `posizione` 0 while adding:
// the id, and the address as it is stored (an eprom code in lower case).
EsitoControllo ControllaPannelloSeriale(const QString& tipoLink, const QString& IdN, const QString& IndPad, int link,
                                        int posizione, qint16& id, QString& indirizzo);

// A relay card, `posizione` 0 while adding.
struct SchedaReleControllata {
    qint16 id = 0;
    QString AddrLed; // "&H" and three upper-case hexadecimal digits
    qint32 CardIndex = 0;
    qint32 Irq = 0;
};
EsitoControllo ControllaSchedaRele(const QString& IdN, const QString& AddrLed, const QString& CardIndex,
                                   const QString& Irq, int posizione, SchedaReleControllata& scheda);

// A video recorder, `posizione` 0 while adding: the entries as typed.
struct VoceRegistratore {
    QString IdN;
    QString Descrizione;
    QString Indirizzo;
    QString UserId;
    QString Password;
    QString Twip;
};
// The twip of a recorder's window that the editor proposes, and puts back in
// the box when the typed one is refused.
inline const QString kTwipProposto = QStringLiteral("3735");
EsitoControllo ControllaRegistratore(const VoceRegistratore& voce, int posizione, qint16& id, qint16& twip);

// A tape controller, `posizione` 0 while adding: its port against the live
// serial links and the other controllers, and its id.
EsitoControllo ControllaTape(const QString& IdN, const QString& NumPorta, int posizione, qint16& id);

} // namespace velkor::links
