#include "common/platform/fuso_orario.h"

#include <QByteArray>
#include <QFileInfo>
#include <QtGlobal>
#include <ctime>

namespace velkor {

bool FissaFusoOrarioLocale()
{
    if (!qEnvironmentVariableIsEmpty("TZ"))
        return qgetenv("TZ") == ":/etc/localtime";
    if (!QFileInfo::exists(QStringLiteral("/etc/localtime")))
        return false;
    qputenv("TZ", ":/etc/localtime");
    tzset();
    return true;
}

namespace {
void FusoOrarioAllAvvio()
{
    FissaFusoOrarioLocale();
}
} // namespace

// Before main: every program of the system gets the kept zone.
Q_CONSTRUCTOR_FUNCTION(FusoOrarioAllAvvio)

} // namespace velkor
