/*
 * Each command goes through one port object kept for the whole run: it is closed, set up for the
 * controller, opened, written to and closed again. The steps run through one ErrorePendente, so
 * that a failure is logged in a single entry after the port has been closed.
 */
#include "console/devices/invio_tape.h"

#include "common/errore.h"
#include "common/errore_pendente.h"
#include "common/formato.h"
#include "common/platform/porta_seriale.h"
#include "common/registro_errori.h"
#include "console/base/routine_comuni.h"
#include "console/devices/video_tape.h"

namespace velkor {

namespace {

// The longest the user-interface thread waits for a command to leave.
constexpr int kAttesaUscitaMs = 250;

PortaSeriale& Comunicazione()
{
    static PortaSeriale porta;
    return porta;
}

void ScriviCaratteri(PortaSeriale& porta, const QString& testo, ErrorePendente& passo)
{
    for (const QChar c : testo)
        passo([&] { porta.Output(QString(c)); });
}

} // namespace

void FrmVTCom::InvioComando(qint16 IdTape, qint16 NumVideoTape)
{
    PortaSeriale& porta = Comunicazione();
    // Stays 0 in the log text when the failure comes before the controller's port number is read.
    qint16 numeroPorta = 0;
    ErrorePendente passo;
    passo([&] { porta.Chiudi(); });
    passo([&] {
        const TControlloTape& c = gControlliTape[IdTape];
        const TVideoTape& t = c.Tapes[NumVideoTape];
        numeroPorta = c.Porta;
        porta.SetCartella(gPathApp);
        porta.SetCommPort(c.Porta);
        porta.SetSettings(ImpostazioniPortaTape(c));
        porta.Apri();
        ScriviCaratteri(porta, t.Comando, passo);
        if (!t.Comando2.isEmpty()) {
            passo([&] { porta.Output(QByteArray(1, '\r')); });
            ScriviCaratteri(porta, t.Comando2, passo);
        }
        // The wait stands before the close so that the bytes can leave first; running out of time
        // is thrown, and so logged like the other failures.
        if (!porta.AttendiUscita(kAttesaUscitaMs))
            throw Errore(NumErrore::Generico, QStringLiteral("tape command not sent in time"));
    });
    passo([&] { porta.Chiudi(); });
    if (passo.Fallito())
        LogErrore(0, 25, passo.Numero(), QStringLiteral(" COM ") + Format(numeroPorta));
}

} // namespace velkor
