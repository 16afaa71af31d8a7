// What the reception window and the site card reach in modules that are not
// built yet.
//
// NOT YET WIRED. Each named function below has a neutral body: the console
// behaves as an installation without that kind of window or device (no
// window opens, no recorder exists, every operator right is granted without
// password). The modules that own them fill them in:
//   CaricaComandi        the command window frmComandi (console/events);
//   MostraMultipli       the multiple-commands window FrmMultipli (console/events);
//   MostraTelecomandi    the remote-control window FrmTelecomandi (console/devices);
//   ApriPassword         the password window FPassword with its pending command
//                        (console/core);
//   AbilitatoComandoCorrente, RichiedePassword, GetDirittoVideo
//                        the operator rights (console/devices);
//   ElencoTelecamere, ShowTelecam   the cameras of the recorders (console/devices);
//   MostraDestroSensore  the point pop-up FrmDestroSensore (console/installation);
// The map services the window calls are hooks of console/maps/agganci_mappe.h
// and, shared with the dispatcher, of agganci_dispatcher.h.
//
// The window calls all of them through AgganciRicezione(), a replaceable set
// whose defaults are the named functions: tests put their own functions in
// place to watch the calls, and call ResetAgganciRicezione after.
#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace velkor {

// One enabled camera of a recorder, as the camera list shows it.
struct TelecameraRicezione {
    qint16 IndiceRegistratore = 0; // index in the recorder table, 1..
    qint16 IdRegistratore = 0;     // the recorder's identifier
    qint16 Numero = 0;             // camera number on the recorder, 1..99
    QString Descrizione;
};

// ---- the named hooks (neutral until wired) ---------------------------------------

// Loads and shows the command window for the current key. False when none opened.
bool CaricaComandi();
// Loads and shows the multiple-commands window. False when none opened.
bool MostraMultipli();
// Shows the remote-control window for the current key. False when none opened.
bool MostraTelecomandi();
// Sets the pending command (and, for a camera, the recorder id and camera
// number it is for) and shows the password window. False when none opened.
bool ApriPassword(qint16 comandoInAttesa, qint16 idRegistratore, qint16 telecamera);
// Whether the operator responsible for the current key may give commands of
// that category (0..8).
bool AbilitatoComandoCorrente(qint16 categoria);
// Whether the commands of that category on the key need the password.
bool RichiedePassword(qint16 key, qint16 categoria);
// Whether the operator may use the camera for that category (6: show it live).
bool GetDirittoVideo(qint16 idRegistratore, qint16 telecamera, qint16 categoria);
// Whether the operator's commands of that category need the password, for
// the cameras.
bool RichiedePasswordVideo(qint16 categoria);
// The enabled cameras of every recorder.
QList<TelecameraRicezione> ElencoTelecamere();
// Opens or brings up the live window of the camera.
void ShowTelecam(qint16 idRegistratore, qint16 telecamera, qint16 priorita);
// The point pop-up of a zone of a Tavelo-family panel.
void MostraDestroSensore(qint16 key, qint16 zona);

// ---- the replaceable set -------------------------------------------------------------

struct AgganciRicezioneSet {
    AgganciRicezioneSet();

    // The site card (scheda_sito.h).
    std::function<bool(qint16)> MostraSchedaSito;
    std::function<bool()> CaricaComandi;
    std::function<bool()> MostraMultipli;
    std::function<bool()> MostraTelecomandi;
    std::function<bool(qint16, qint16, qint16)> ApriPassword;
    std::function<bool(qint16)> AbilitatoComandoCorrente;
    std::function<bool(qint16, qint16)> RichiedePassword;
    std::function<bool(qint16, qint16, qint16)> GetDirittoVideo;
    std::function<bool(qint16)> RichiedePasswordVideo;
    std::function<QList<TelecameraRicezione>()> ElencoTelecamere;
    // Whether any recorder exists (NumRegistratori of agganci_collegamenti.h).
    std::function<bool()> EsistonoRegistratori;
    std::function<void(qint16, qint16, qint16)> ShowTelecam;
    std::function<void(qint16, qint16)> MostraDestroSensore;
    std::function<void()> TickZoneAperte;
    // Maps.
    std::function<qint16(qint16, const QString&)> CercaMappaEvento;
    std::function<qint16(qint16, qint16)> CercaMappaCamera;
    std::function<qint16(qint16)> CercaMappaSettore;
    std::function<void(qint16)> VisualizzaMappa;
    std::function<qint16()> MappaPrincipale;
    std::function<QList<QPair<QString, qint16>>()> ElencoMappe;
    std::function<QString(qint16, qint16)> TestoEtichettaIcona;
};

AgganciRicezioneSet& AgganciRicezione();
void ResetAgganciRicezione();

} // namespace velkor
