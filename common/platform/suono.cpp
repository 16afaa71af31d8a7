#include "common/platform/suono.h"

#include "common/errore.h"
#include "common/registro_errori.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QLibrary>
#include <QPointer>
#include <QTimer>

#include <dlfcn.h>

namespace velkor {

namespace {

using CreaDispositivoFn = DispositivoSuono* (*)();

// The device of the machine, from the sound module next to this library. The
// module (and with it Qt Multimedia and the audio system's libraries) is
// loaded at the first sound, not at the start of every program that may play
// one. A module that cannot be loaded is logged once; each file then ends at
// once as one that cannot be played.
class DispositivoDifferito : public DispositivoSuono {
public:
    explicit DispositivoDifferito(QString modulo) : m_modulo(std::move(modulo)) {}

    void Avvia(const QString& file) override
    {
        if (!m_reale)
            Carica();
        if (m_reale) {
            m_reale->Avvia(file);
            return;
        }
        // As a file that cannot be played: its end comes from the event loop.
        QTimer::singleShot(0, &m_guardia, [this] {
            if (fine)
                fine(false);
        });
    }
    void Ferma() override
    {
        if (m_reale)
            m_reale->Ferma();
    }

private:
    void Carica()
    {
        if (m_fallito)
            return;
        QLibrary modulo(m_modulo);
        const auto crea = reinterpret_cast<CreaDispositivoFn>(modulo.resolve("velkor_crea_dispositivo_suono"));
        if (!crea) {
            m_fallito = true;
            LogErrore(0, 0, NumErrore::FileNonTrovato, QStringLiteral("error sound device: ") + modulo.errorString());
            return;
        }
        m_reale.reset(crea());
        m_reale->fine = [this](bool riuscita) {
            if (fine)
                fine(riuscita);
        };
    }

    QString m_modulo;
    std::unique_ptr<DispositivoSuono> m_reale;
    bool m_fallito = false;
    QObject m_guardia; // the late ends go with the device
};

} // namespace

QString PercorsoModuloSuono()
{
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&PercorsoModuloSuono), &info) == 0 || !info.dli_fname)
        return QStringLiteral("libvelkor_suono.so");
    return QFileInfo(QString::fromLocal8Bit(info.dli_fname)).absolutePath() + QStringLiteral("/libvelkor_suono.so");
}

std::unique_ptr<DispositivoSuono> CreaDispositivoSuono(const QString& modulo)
{
    return std::make_unique<DispositivoDifferito>(modulo);
}

std::unique_ptr<DispositivoSuono> CreaDispositivoSuono()
{
    return CreaDispositivoSuono(PercorsoModuloSuono());
}

} // namespace velkor
