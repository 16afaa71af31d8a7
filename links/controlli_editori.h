// The checks of the workstation, server, terminal and TCP panel editors, in
// their fixed order and with their fixed texts. Each check answers whether
// the entries may be stored, the messages to show (one box each, in order;
// none for a refusal that only beeps) and the box that gets the focus.
#pragma once

#include <QString>
#include <QStringList>
#include <array>

namespace velkor::links {

enum class CampoEditore { Nessuno, SerID, TerID, RA0, MK, IdN };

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

} // namespace velkor::links
