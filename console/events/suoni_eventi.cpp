/*
 * Turns a request for a numbered sound into a playing file or the system beep. PlaySuono first
 * settles which slot will really sound, then weighs it against gSuonoCorrente, and only then
 * touches the siren. gSuonoCorrente and gBeepContinuo carry the state between calls: ResetSuono
 * puts both back to idle, and SpegniSuono also stops the file.
 */
#include "console/events/suoni_eventi.h"

#include "common/errore.h"
#include "common/formato.h"
#include "common/registro_errori.h"
#include "console/base/interfaccia.h"
#include "console/base/suoni.h"
#include "console/events/sirena.h"

#include <QFileInfo>
#include <QSet>

namespace velkor {

qint16 gSuonoCorrente = -1;
qint16 gBeepContinuo = 0;

namespace {

constexpr qint16 kSuonoBeep = 0;

QSet<QString> g_fileMancantiSegnalati;

// The file of slot n, or "" when the slot beeps: no such slot, no file, or
// a file that is not there (logged once per file).
QString FileDelSuono(qint16 n)
{
    if (!gFileSuoni.Valido(n))
        return QString();
    const QString file = Trim(gFileSuoni[n]);
    if (file.isEmpty())
        return QString();
    if (!QFileInfo::exists(file)) {
        if (!g_fileMancantiSegnalati.contains(file)) {
            g_fileMancantiSegnalati.insert(file);
            LogErrore(0, 0, NumErrore::FileNonTrovato, QStringLiteral("error PlaySuono ") + file);
        }
        return QString();
    }
    return file;
}

} // namespace

void PlaySuono(qint16 suono, qint16 tipo, qint16 ripeti)
{
    const QString file = FileDelSuono(suono);
    // Priority is judged after the fallback: slot 7 with a missing file counts as 0, so it
    // interrupts neither a running beep nor file 3.
    const qint16 n = file.isEmpty() ? kSuonoBeep : suono;
    if (gSuonoCorrente >= n)
        return;
    const qint16 precedente = gSuonoCorrente;
    gSuonoCorrente = n;
    if (n > kSuonoBeep) {
        gBeepContinuo = 0;
        SirenaFrm& sirena = Sirena();
        // Only a file has to be stopped here; a previous beep ends with gBeepContinuo cleared
        // above.
        if (precedente > kSuonoBeep)
            sirena.StopSirena();
        sirena.SetSirena(file, gTipiSuoni.Valido(tipo) ? gTipiSuoni[tipo] : kTipoSuonoWave, ripeti != 0);
        sirena.PlaySirena();
    } else {
        Interfaccia().Beep();
        gBeepContinuo = -1;
    }
}

void SpegniSuono()
{
    ResetSuono();
    Sirena().StopSirena();
}

void ResetSuono()
{
    gSuonoCorrente = -1;
    gBeepContinuo = 0;
}

void ResetSuoniEventi()
{
    Sirena().ImpostaDispositivo(nullptr);
    ResetSuono();
    // With the names forgotten, a missing file is logged again at its next request.
    g_fileMancantiSegnalati.clear();
}

} // namespace velkor
