/*
 * Turns joystick positions and buttons into telemetry pairs, and reads the Linux device that
 * supplies them. DirezioneJoystick sorts each axis into a band, adds the two codes into one
 * direction and remembers it, so that only a change yields a pair. LettoreJoystick decodes one
 * event per notification, keeps the last value of both axes and passes them on through its
 * callbacks when these are set.
 */
#include "video/vrx/joystick_vrx.h"

#include <QFile>
#include <QSocketNotifier>
#include <cstring>

namespace velkor::vrx {

namespace {

// The code of an axis position in percent: the centre band 0, the low band
// `basso`, the high band `alto`; none in between.
std::optional<int> Banda(int percento, int basso, int alto)
{
    if (percento >= 40 && percento <= 60)
        return 0;
    if (percento >= 0 && percento <= 15)
        return basso;
    if (percento >= 85 && percento <= 100)
        return alto;
    return std::nullopt;
}

// The sums of the axis codes are all different, so one number names both axes. Diagonals combine
// the two single moves: 6 is 7 plus -1, and 1280 is 1024 plus 256.
qint32 MossaDirezione(int d)
{
    switch (d) {
    case 6: return 1280;
    case 7: return 1024;
    case 10: return 1536;
    case -1: return 256;
    case 3: return 512;
    case -6: return 2304;
    case -5: return 2048;
    case -2: return 2560;
    default: return 0;
    }
}

// The Linux joystick event: time, value, type, number.
struct EventoJs {
    quint32 tempo;
    qint16 valore;
    quint8 tipo;
    quint8 numero;
};
constexpr quint8 kJsPulsante = 0x01;
constexpr quint8 kJsAsse = 0x02;
// A flag the driver adds to the type of the events that describe the state at opening.
constexpr quint8 kJsIniziale = 0x80;

} // namespace

std::vector<CoppiaTelemetria> DirezioneJoystick::Posizione(int x, int y, int minimo, int massimo)
{
    if (massimo <= minimo)
        return {};
    // Widened to 64 bits so the product cannot overflow. In the range -32767 to 32767, 0 gives
    // 32767 * 100 / 65534, cut to 50, the centre.
    const int px = static_cast<int>((qint64(x) - minimo) * 100 / (qint64(massimo) - minimo));
    const int py = static_cast<int>((qint64(y) - minimo) * 100 / (qint64(massimo) - minimo));
    const auto h = Banda(px, -1, 3);
    const auto v = Banda(py, 7, -5);
    // Between two bands the last direction stays in force, so a stick trembling at an edge does
    // not send stops and moves in turn.
    if (!h || !v)
        return {};
    const int d = *h + *v;
    if (d == m_ultima)
        return {};
    // Leaving a direction yields only the stop. If the stick points elsewhere, the new move comes
    // from the next call, which finds 0 here.
    if (m_ultima != 0) {
        m_ultima = 0;
        return {{4, 3}};
    }
    m_ultima = d;
    if (const qint32 mossa = MossaDirezione(d))
        return {{4, mossa}};
    return {};
}

std::vector<CoppiaTelemetria> DirezioneJoystick::Pulsante(int numero, bool premuto)
{
    switch (numero) {
    case 1: return {{4, premuto ? 16384 : 8}};
    case 2: return {{4, premuto ? -32768 : 8}};
    // A recall has no end to signal, so its release sends nothing.
    case 3: return premuto ? std::vector<CoppiaTelemetria>{{1, 1}} : std::vector<CoppiaTelemetria>{};
    case 4: return premuto ? std::vector<CoppiaTelemetria>{{1, 2}} : std::vector<CoppiaTelemetria>{};
    default: return {};
    }
}

LettoreJoystick::LettoreJoystick(const QString& dispositivo, QObject* parent) : QObject(parent)
{
    if (dispositivo.isEmpty())
        return;
    m_file = new QFile(dispositivo, this);
    // Unbuffered, because events read ahead into a buffer would no longer wake the notifier.
    if (!m_file->open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return;
    m_notifica = new QSocketNotifier(m_file->handle(), QSocketNotifier::Read, this);
    connect(m_notifica, &QSocketNotifier::activated, this, [this] { Leggi(); });
}

LettoreJoystick::~LettoreJoystick() = default;

bool LettoreJoystick::Aperto() const
{
    return m_notifica != nullptr;
}

void LettoreJoystick::Leggi()
{
    char dati[sizeof(EventoJs)];
    if (m_file->read(dati, sizeof dati) != static_cast<qint64>(sizeof dati)) {
        // The device went away: no joystick from now on.
        m_notifica->setEnabled(false);
        return;
    }
    EventoJs e;
    std::memcpy(&e, dati, sizeof e);
    const quint8 tipo = e.tipo & static_cast<quint8>(~kJsIniziale);
    if (tipo == kJsAsse && e.numero <= 1) {
        (e.numero == 0 ? m_x : m_y) = e.valore;
        // Both axes go out at each change, the other with its last value. Opening events count
        // here, so the starting position is known; for buttons they are ignored.
        if (posizione)
            posizione(m_x, m_y, -32767, 32767);
    } else if (tipo == kJsPulsante && !(e.tipo & kJsIniziale) && pulsante) {
        pulsante(e.numero + 1, e.valore != 0);
    }
}

} // namespace velkor::vrx
