// The records of the video devices, shared by the console and the links
// configuration program: the networked video recorders with their cameras
// (VideoCamera.MDB) and the video tape controllers on serial ports with their
// tapes (VideoTape.MDB).
//
// A recorder serves 9 cameras (Tipo 1) or 16 (Tipo 2); a recorder of any
// other type has none. A controller of Tipo 1 holds 25 tapes, of any other
// type none. Recorders, cameras, controllers and tapes are numbered from 1;
// an identifier of -1 marks a recorder or controller deleted in the links
// program, which is not written back.
#pragma once

#include "common/attivazione_automatica.h"
#include "common/formato.h"

#include <QString>

namespace velkor {

// One camera of a recorder. Flags are the system's -1 / 0.
struct TVideoCamera {
    qint16 abilitato = 0;     // takes part in automatic activation
    QString Descrizione;      // "VideoCamera " + number in three digits
    qint16 DisAuto = 0;       // a restore hides the camera again
    qint16 Avvio = 0;         // shown when the console starts
    qint16 SalvaFile = 0;     // the recorder component saves its pictures
    qint16 AutoSalvaFile = 0; // automatic saving, only together with SalvaFile
    QString FileName;         // "Filename.jpg"
    qint16 Secondi = 0;       // saving period
    qint16 Minuti = 0;        // minutes before the automatic return to the preset
    qint16 AbilitaChiudiPreset = 0; // back to ChiudiPreset when the live window closes
    qint16 AbilitaAutoPreset = 0;   // back to ChiudiPreset after Minuti
    qint16 ChiudiPreset = 0;
    qint16 NumAuto = 0;
    Tabella1<TAutoAttivazione> Auto; // with the preset of each entry
    qint16 NumMappe = 0;
    Tabella1<TMappaDevice> Mappe;

    bool operator==(const TVideoCamera&) const = default;
};

// One networked video recorder.
struct TRegistratore {
    qint16 idCamera = 0;  // 1..999; -1 deleted
    qint16 Tipo = 0;      // 1: 9 cameras, 2: 16, other: none
    qint16 NumCamere = 0; // from Tipo
    QString Indirizzo;    // network address
    QString Descrizione;
    QString UserId;       // the recorder's login
    QString Password;     // in clear in memory only; stored enciphered
    // The stored form of a password that could not be deciphered (no key or
    // another key): written back as it is while Password stays empty, so
    // that it is not lost until a new password is typed.
    QString PasswordIllegibile;
    qint16 Resolution = 0; // 0, 1, 2
    qint16 Twip = 0;       // size of the recorder's live windows
    Tabella1<TVideoCamera> Camere;

    bool operator==(const TRegistratore&) const = default;
};

// One tape of a controller.
struct TVideoTape {
    qint16 abilitato = 0;
    QString Descrizione; // "VideoTape " + number in three digits
    QString Comando;     // written one character at a time
    QString Comando2;    // when not empty: a carriage return, then this
    qint16 DisAuto = 0;  // kept and edited; a restore never acts on a tape
    qint16 NumAuto = 0;
    Tabella1<TAutoAttivazione> Auto;

    bool operator==(const TVideoTape&) const = default;
};

// One video tape controller on a serial port.
struct TControlloTape {
    qint16 idTape = 0;  // -1 deleted
    qint16 Tipo = 0;    // 1: 25 tapes, other: none
    qint16 NumTape = 0; // from Tipo
    qint16 Porta = 0;   // COM number
    QString Baude;
    QString Parita;
    QString DataBit;
    QString StopBit;
    Tabella1<TVideoTape> Tapes;

    bool operator==(const TControlloTape&) const = default;
};

// Cameras of a recorder type: 9, 16 or 0.
qint16 CamereDelTipo(qint16 tipo);
// Tapes of a controller type: 25 or 0.
qint16 TapeDelTipo(qint16 tipo);

// The defaults of camera n: disabled, "VideoCamera 00n", "Filename.jpg",
// every flag off, no entries, no placements.
void InitVideoCamera(TVideoCamera& camera, qint16 n);
// Cameras 1..NumCamere of the recorder, at their defaults.
void InitVideoCamere(TRegistratore& registratore);
// Every field of the camera, entries and placements resized to the source's
// counts.
void CopiaVideoCamera(TVideoCamera& destinazione, const TVideoCamera& sorgente);

// The defaults of tape n: disabled, "VideoTape 00n", no commands, no entries.
void InitVideoTape(TVideoTape& tape, qint16 n);
// Tapes 1..NumTape of the controller, at their defaults.
void InitVideoTapes(TControlloTape& controllo);
// Every field of the tape, entries resized to the source's count.
void CopiaVideoTape(TVideoTape& destinazione, const TVideoTape& sorgente);

// The port settings of the controller: "9600,N,8,1".
QString ImpostazioniPortaTape(const TControlloTape& controllo);

// The controller as the link window lists it: "COM2 9600,N,8 003 " and, for
// a controller of Tipo 1, " Video Tape" after it. The stop bits are not shown.
QString GetDescrTape(const TControlloTape& controllo);

// Position (1..) of the first recorder with the identifier; 0 when none.
qint16 GetIndiceRegistratore(const Tabella1<TRegistratore>& registratori, qint16 idCamera);

} // namespace velkor
