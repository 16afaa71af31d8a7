/*
 * Carries camera show and hide commands from a server to its terminals as fixed-width text lines.
 * The sending half builds one line and hands it to the slots of TER links; the receiving half
 * checks sender and format, then applies the command to the recorders with a matching identifier.
 * Both run inside EseguiProtetto, so a refusal thrown on the way ends in the log.
 */
#include "console/network/camere_terminali.h"

#include "common/collegamento_rete.h"
#include "common/errore.h"
#include "common/formato.h"
#include "common/platform/timer.h"
#include "console/base/collegamenti.h"
#include "console/devices/componente_video.h"
#include "console/devices/video_camere.h"
#include "console/network/messaggi_console.h"

namespace velkor {

namespace {

// An empty text is refused too, since the loop alone would let it pass.
bool SoloCifre(const QString& t)
{
    for (const QChar c : t) {
        if (!c.isDigit())
            return false;
    }
    return !t.isEmpty();
}

} // namespace

QString TestoCameraTerminali(const QString& lettera, qint16 idCamera, qint16 camera)
{
    return QStringLiteral("W") + lettera + Format(idCamera, QStringLiteral("000")) + Format(camera, QStringLiteral("000"));
}

void InviaCameraAiTerminali(const QString& lettera, qint16 idCamera, qint16 camera)
{
    EseguiProtetto([&] {
        const QString riga = TestoCameraTerminali(lettera, idCamera, camera);
        for (int link = 1; link <= gCollegamenti.Conta(); ++link) {
            if (!LinkDiTipo(static_cast<qint16>(link), TipoLink::TER))
                continue;
            // A slot without a network object has nothing to send through and is passed over.
            for (const Schedino& s : gCollegamenti[link].Schedini) {
                if (s.OggettoRete)
                    s.OggettoRete->Invia(riga);
            }
        }
    }, QStringLiteral("error InviaCameraAiTerminali"));
}

void EseguiComandoVideo(const QString& testo)
{
    EseguiProtetto([&] {
        // Only the server at the other end of a MON link commands cameras: a
        // line that a terminal slot or a panel connection delivered is refused.
        if (SlotMittenteRete() != 0)
            throw Errore(NumErrore::Generico, QStringLiteral("camera line from a terminal or panel refused: ") + testo);
        const QString id = Mid(testo, 3, 3);
        const QString n = Mid(testo, 6, 3);
        // Positions count from 1: in "WS005012" the identifier is "005" and the camera "012".
        if (testo.size() != kLunghezzaRigaCamera || !SoloCifre(id) || !SoloCifre(n))
            throw Errore(NumErrore::Generico, QStringLiteral("camera line not understood: ") + testo);
        const bool mostra = Mid(testo, 2, 1) == QStringLiteral("S");
        const auto idCamera = static_cast<qint16>(Val(id));
        const auto camera = static_cast<qint16>(Val(n));
        // No break after a match: recorders may share an identifier, and each of them gets the
        // command.
        for (int i = 1; i <= gNumRegistratori && i <= gRegistratori.Conta(); ++i) {
            if (gRegistratori[i].idCamera != idCamera)
                continue;
            if (mostra)
                ShowTelecam(idCamera, camera, kPrioritaCameraServer);
            else
                HideTelecam(idCamera, camera);
        }
    }, QStringLiteral("error EseguiComandoVideo"));
}

} // namespace velkor
