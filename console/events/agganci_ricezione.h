// What the reception window and the site card reach in modules that are not
// built yet.
//
// The named functions behind the defaults are declared by the modules that
// own them: the operator rights by console/devices/accesso_operatori.h, the
// command, multiple-command and password windows by
// console/events/comandi_finestre.h, the remote-control window by
// console/devices/telecomandi.h; those not built yet are hooks of
// console/devices/agganci_dispositivi.h (recorders and cameras),
// console/installation/agganci_installazione.h (the point pop-up) and
// console/maps/agganci_mappe.h (maps).
//
#pragma once

#include "console/devices/agganci_dispositivi.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace velkor {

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
    // Whether any recorder exists (NumRegistratori).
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
