// Fixture of the video tests: the panel-output fixture (keys, event codes, a
// stand-alone station), no recorders, controllers or component, and a
// recording stand-in of the video recorder component whose calls, and the
// camera texts for the terminals, are noted in one list in order.
#pragma once

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "console/devices/albero_video.h"
#include "console/devices/avvio_video.h"
#include "console/devices/componente_video.h"
#include "console/devices/video_camere.h"
#include "console/devices/video_tape.h"
#include "tests/console/devices/prova_uscite.h"
#include "tests/support/links_prova.h"
#include "tests/support/vrx_finto.h"

namespace velkor::prova {

class ProvaVideo : public ProvaUscite {
protected:
    void SetUp() override
    {
        ProvaUscite::SetUp();
        Azzera();
        VrxFinto::Registra(m_vrx);
        InvioCameraTerminali() = [this](const QString& lettera, qint16 id, qint16 camera) {
            m_vrx << QStringLiteral("terminali %1 %2 %3").arg(lettera).arg(id).arg(camera);
        };
    }
    void TearDown() override
    {
        Azzera();
        RegistroComponenti::Rimuovi(kClasseVRX);
        ProvaUscite::TearDown();
    }

    static void Azzera()
    {
        ResetVideoCamere();
        ResetVideoTape();
        ResetComponenteVideo();
    }

    // One row of a table of VideoCamera.MDB (made from its schema first).
    void RigaVideo(const QString& tabella, const Colonne& colonne) const
    {
        CreaDatabaseDaSchema(Percorso({}), kFileVideoCamera);
        AggiungiRigaIn(Percorso({}), kFileVideoCamera, tabella, colonne);
    }

    // A recorder in memory, its cameras at their defaults; its position.
    static qint16 Registratore(qint16 id, qint16 tipo)
    {
        TRegistratore r;
        r.idCamera = id;
        r.Tipo = tipo;
        r.NumCamere = CamereDelTipo(tipo);
        InitVideoCamere(r);
        gNumRegistratori = static_cast<qint16>(gRegistratori.Aggiungi(r));
        return gNumRegistratori;
    }

    // The calls noted since the last look, and forgotten.
    QStringList Chiamate()
    {
        QStringList c = m_vrx;
        m_vrx.clear();
        return c;
    }

    QStringList m_vrx;
};

} // namespace velkor::prova
