// The sound module: the machine's sound device on Qt Multimedia, in a
// library of its own that the common library loads at the first sound (see
// CreaDispositivoSuono), so that no program loads the audio stack at start.
#include "common/platform/suono.h"

#include <QCoreApplication>
#include <QPointer>
#include <QSoundEffect>
#include <QUrl>

namespace velkor {

namespace {

// A file played through Qt Multimedia. Only an end that the caller did not
// ask for is reported. The effect belongs to the application object, so that
// it goes with it at exit rather than after it.
class DispositivoQt : public DispositivoSuono {
public:
    DispositivoQt() : m_effetto(new QSoundEffect(QCoreApplication::instance()))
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

} // namespace velkor

extern "C" __attribute__((visibility("default"))) velkor::DispositivoSuono* velkor_crea_dispositivo_suono()
{
    return new velkor::DispositivoQt();
}
