// The work of the sound configuration program: the 20 sound slots of table
// suoni (common/tabella_suoni.h) as the program edits them, the check of a
// chosen file name and the multimedia control that tries a sound.
#pragma once

#include "common/platform/suono.h"
#include "common/tabella_suoni.h"

#include <QString>
#include <functional>
#include <memory>

namespace velkor::soundcfg {

// Title of the program's message boxes, and the text of a failed load or save.
inline const QString kTitolo = QStringLiteral("Config sounds");
inline const QString kErroreSuoni = QStringLiteral("error LoadSuoni");

// The file of a slot that has none: one blank.
inline const QString kFileVuoto = QStringLiteral(" ");

// CaricaSuoni: the defaults, then every non-Null column of the rows of
// `cartella`'s suoni.mdb. False when a step failed: `voci` keeps the defaults
// or the values read so far.
bool CaricaSuoni(const QString& cartella, TabellaSuoni& voci);
// SalvaSuoni: all 20 slots in slot order, rows edited by position, missing
// rows added, none deleted. False when a step failed.
bool SalvaSuoni(const QString& cartella, const TabellaSuoni& voci);

// CercaPath: the folder and the name of a stored file, split at its last "\"
// or "/" (a name written on another system keeps its folder apart); a file
// without either gives an empty folder and name.
struct PercorsoDiviso {
    QString cartella;
    QString nome;
};
PercorsoDiviso CercaPath(const QString& file);

// The chooser's pattern for a kind of file: "*.wav" for a wave file, "*.mid" otherwise.
QString FiltroTipo(qint16 tipo);

// "&Select" in the chooser: fewer than 4 characters, or a name whose last
// three characters are not exactly "wav" (a wave file) or "mid" (otherwise),
// with that letter case, are refused with a beep.
bool NomeSuonoAccettato(const QString& nome, qint16 tipo);

// The multimedia control `Sirena` that tries a sound: it takes the commands
// "Close", "Open", "Play" and "Stop" and sends them to the sound device. A
// file opens only from a local path that names a readable file. Played, the
// sound repeats on each successful end until StopSirena; a file that cannot
// be opened or played beeps (a sequencer file plays through the same device,
// and a device that cannot play it ends it unsuccessfully).
class ControlloSuono {
public:
    explicit ControlloSuono(std::unique_ptr<DispositivoSuono> dispositivo = CreaDispositivoSuono());
    ~ControlloSuono();
    ControlloSuono(const ControlloSuono&) = delete;
    ControlloSuono& operator=(const ControlloSuono&) = delete;

    // SetSirena: the file and its kind (0 a wave file) for the next PlaySirena.
    void SetSirena(const QString& file, qint16 tipo);
    // PlaySirena: "Close", "Open", "Play".
    void PlaySirena();
    // StopSirena: "Stop", "Close".
    void StopSirena();
    // One command, as the control takes it; false when it failed.
    bool Comando(const QString& comando);
    bool Aperto() const { return m_aperto; }

    // The beep of a file that cannot be played; every command sent (tests).
    std::function<void()> suona;
    std::function<void(const QString&)> inviato;

private:
    void Fine(bool riuscita);

    std::unique_ptr<DispositivoSuono> m_dispositivo;
    QString m_file;
    qint16 m_tipo = 0;
    bool m_aperto = false;
    bool m_inRiproduzione = false;
};

} // namespace velkor::soundcfg
