// The calls the reception window and the site card make into other modules
// where tests must watch or replace them: the site card, the command,
// multiple-command and password windows (console/events/comandi_finestre.h),
// the operator rights (console/devices/accesso_operatori.h), the cameras
// (console/devices/avvio_video.h, componente_video.h), the point pop-up
// (console/installation/destro_sensore.h), the open-zone timer and the maps.
// Each member defaults to its owner's function; nothing fills the set at
// start-up. Tests put their own functions in place and call
// ResetChiamateRicezione after.
#pragma once

#include "console/devices/avvio_video.h"

#include <QList>
#include <QPair>
#include <QString>
#include <functional>

namespace velkor {

// ---- the replaceable set -------------------------------------------------------------

struct ChiamateRicezioneSet {
    ChiamateRicezioneSet();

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

ChiamateRicezioneSet& ChiamateRicezione();
void ResetChiamateRicezione();

} // namespace velkor
