#include "links/dispositivi_video.h"

namespace velkor::links {

// The recorder and tape controller records come with the console's video
// tables; until then the links program has none to show, delete or write.

QList<FiglioVideo> FigliVideo(const QString&)
{
    return {};
}

void CancellaDispositiviVideo(const QString&) {}

void CancellaDispositivoVideo(const QString&, int) {}

bool SalvaVideoCamere(const QString&)
{
    return true;
}

bool SalvaVideoTape(const QString&)
{
    return true;
}

void CaricaDispositiviVideo(const QString&) {}

void ResetDispositiviVideo() {}

} // namespace velkor::links
