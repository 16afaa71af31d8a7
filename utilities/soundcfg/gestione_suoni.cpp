/*
 * Loads and saves the sound table, splits and checks sound file names, and repeats one sound
 * through a device. SetSirena names the file, and PlaySirena then sends Close, Open and Play
 * through Comando, which keeps the open and playing flags. The device reports each end to Fine,
 * which starts the sound again after a success, until StopSirena.
 */
#include "utilities/soundcfg/gestione_suoni.h"

#include <QFileInfo>

namespace velkor::soundcfg {

bool CaricaSuoni(const QString& cartella, TabellaSuoni& voci)
{
    voci = SuoniPredefiniti(kFileVuoto);
    try {
        LeggiTabellaSuoni(cartella, voci);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool SalvaSuoni(const QString& cartella, const TabellaSuoni& voci)
{
    return ScriviTabellaSuoni(cartella, voci);
}

PercorsoDiviso CercaPath(const QString& file)
{
    // "C:\suoni\a.wav" splits into "C:\suoni" and "a.wav". A bare "a.wav" gives -1 for both
    // searches, and both parts come back empty.
    const qsizetype barra = std::max(file.lastIndexOf(QLatin1Char('\\')), file.lastIndexOf(QLatin1Char('/')));
    if (barra < 0)
        return {};
    return {file.left(barra), file.mid(barra + 1)};
}

QString FiltroTipo(qint16 tipo)
{
    return tipo == 0 ? QStringLiteral("*.wav") : QStringLiteral("*.mid");
}

bool NomeSuonoAccettato(const QString& nome, qint16 tipo)
{
    if (nome.size() < 4)
        return false;
    return nome.right(3) == (tipo == 0 ? QLatin1String("wav") : QLatin1String("mid"));
}

ControlloSuono::ControlloSuono(std::unique_ptr<DispositivoSuono> dispositivo)
    : m_dispositivo(std::move(dispositivo))
{
    if (m_dispositivo)
        m_dispositivo->fine = [this](bool riuscita) { Fine(riuscita); };
}

ControlloSuono::~ControlloSuono()
{
    if (m_dispositivo) {
        // Cleared before Ferma, so that an end reported while stopping cannot restart the sound on
        // an object being destroyed.
        m_dispositivo->fine = nullptr;
        if (m_inRiproduzione)
            m_dispositivo->Ferma();
    }
}

void ControlloSuono::SetSirena(const QString& file, qint16 tipo)
{
    m_file = file;
    m_tipo = tipo;
}

void ControlloSuono::PlaySirena()
{
    Comando(QStringLiteral("Close"));
    if (!Comando(QStringLiteral("Open"))) {
        if (suona)
            suona();
        return;
    }
    Comando(QStringLiteral("Play"));
}

void ControlloSuono::StopSirena()
{
    Comando(QStringLiteral("Stop"));
    Comando(QStringLiteral("Close"));
}

bool ControlloSuono::Comando(const QString& comando)
{
    if (inviato)
        inviato(comando);
    if (!m_dispositivo)
        return false;
    if (comando == QLatin1String("Open")) {
        // A local file only: the name is never taken as an address.
        const QFileInfo info(m_file.trimmed());
        // Open leaves the device alone: it only checks the file and sets the flag that Play
        // requires.
        m_aperto = !m_file.trimmed().isEmpty() && info.isFile() && info.isReadable();
        return m_aperto;
    }
    if (comando == QLatin1String("Play")) {
        if (!m_aperto)
            return false;
        // Set before Avvia, so that an end reported from inside that call is not overwritten.
        m_inRiproduzione = true;
        m_dispositivo->Avvia(QFileInfo(m_file.trimmed()).absoluteFilePath());
        return true;
    }
    if (comando == QLatin1String("Stop") || comando == QLatin1String("Close")) {
        if (m_inRiproduzione)
            m_dispositivo->Ferma();
        m_inRiproduzione = false;
        if (comando == QLatin1String("Close"))
            m_aperto = false;
        return true;
    }
    return false;
}

void ControlloSuono::Fine(bool riuscita)
{
    // Cleared first, so that the Close in PlaySirena does not stop a device that has already
    // ended. A failed end only signals, which avoids endless retries.
    m_inRiproduzione = false;
    if (riuscita) {
        // The control's successful end: the sound plays again.
        PlaySirena();
        return;
    }
    if (suona)
        suona();
}

} // namespace velkor::soundcfg
