#include "console/events/sirena.h"

#include "console/events/suoni_eventi.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace velkor {

namespace {

// A file played through Qt Multimedia. Only an end that the player did not
// ask for is reported. The effect belongs to the application object, so that
// it goes with it at exit rather than after it.
class DispositivoQt : public DispositivoSuono {
public:
    DispositivoQt()
        : m_effetto(new QSoundEffect(QCoreApplication::instance()))
    {
        QObject::connect(m_effetto, &QSoundEffect::playingChanged, m_effetto, [this] {
            if (!m_effetto->isPlaying() && m_attesa) {
                m_attesa = false;
                if (fine)
                    fine(true);
            }
        });
        QObject::connect(m_effetto, &QSoundEffect::statusChanged, m_effetto, [this] {
            if (m_effetto->status() == QSoundEffect::Error && m_attesa) {
                m_attesa = false;
                if (fine)
                    fine(false);
            }
        });
    }
    ~DispositivoQt() override { delete m_effetto; }
    void Avvia(const QString& file) override
    {
        if (!m_effetto)
            return;
        m_attesa = true;
        m_effetto->setSource(QUrl::fromLocalFile(file));
        m_effetto->play();
    }
    void Ferma() override
    {
        m_attesa = false;
        if (m_effetto)
            m_effetto->stop();
    }

private:
    QPointer<QSoundEffect> m_effetto;
    bool m_attesa = false; // a file is playing and its end is to be reported
};

} // namespace

SirenaFrm::SirenaFrm() = default;
SirenaFrm::~SirenaFrm() = default;

void SirenaFrm::SetSirena(const QString& file, qint16 tipo, bool ripeti)
{
    // Every type plays through the one device (wave files are type 0).
    Q_UNUSED(tipo);
    m_file = file;
    m_ripeti = ripeti;
}

void SirenaFrm::PlaySirena()
{
    DispositivoSuono& dispositivo = Dispositivo();
    if (m_inRiproduzione)
        dispositivo.Ferma();
    m_inRiproduzione = true;
    dispositivo.Avvia(m_file);
}

void SirenaFrm::StopSirena()
{
    if (!m_inRiproduzione)
        return;
    m_inRiproduzione = false;
    Dispositivo().Ferma();
}

void SirenaFrm::FineRiproduzione(bool riuscita)
{
    m_inRiproduzione = false;
    if (riuscita && m_ripeti) {
        PlaySirena();
        return;
    }
    ResetSuono();
    // A file that cannot be played must not leave the event silent.
    if (!riuscita)
        PlaySuono(0, 0, -1);
}

void SirenaFrm::ImpostaDispositivo(std::unique_ptr<DispositivoSuono> dispositivo)
{
    if (m_dispositivo && m_inRiproduzione)
        m_dispositivo->Ferma();
    m_inRiproduzione = false;
    m_dispositivo = std::move(dispositivo);
    if (m_dispositivo)
        m_dispositivo->fine = [this](bool riuscita) { FineRiproduzione(riuscita); };
}

DispositivoSuono& SirenaFrm::Dispositivo()
{
    if (!m_dispositivo)
        ImpostaDispositivo(std::make_unique<DispositivoQt>());
    return *m_dispositivo;
}

SirenaFrm& Sirena()
{
    static SirenaFrm sirena;
    return sirena;
}

} // namespace velkor
