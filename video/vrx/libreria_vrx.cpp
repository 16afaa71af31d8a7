/*
 * Computes the credential block of a connect and the time words of a playback, keeping nothing
 * between calls.
 */
#include "video/vrx/libreria_vrx.h"

#include <QDateTime>
#include <QMessageAuthenticationCode>

namespace velkor::vrx {

QByteArray LibreriaVRXSostituto::Credenziale(const QString& utente, const QString& password, quint32 valore33,
                                             const QString& testo37, quint32 valore53)
{
    QMessageAuthenticationCode mac(QCryptographicHash::Sha256, password.toUtf8());
    mac.addData(utente.toUtf8());
    // The zero byte marks where the user ends, so that "ab" with "c" and "a" with "bc" give
    // different blocks.
    mac.addData(QByteArray(1, '\0'));
    mac.addData(testo37.toLatin1());
    mac.addData(QByteArray::number(valore33));
    mac.addData(QByteArray(1, ':'));
    mac.addData(QByteArray::number(valore53));
    // The digest has 64 digits; 36 fill the credential field of the connect message exactly.
    return mac.result().toHex().left(36);
}

void LibreriaVRXSostituto::TempoGoto(quint32& parolaB, quint32& parolaA, int ora, int minuto, int secondo,
                                     int giorno, int mese, int anno)
{
    // Two-digit years are those of 2000 to 2099.
    const QDateTime quando(QDate(2000 + anno % 100, mese, giorno), QTime(ora, minuto, secondo), Qt::UTC);
    // An impossible date, such as 30 February, gives 0.
    parolaA = quando.isValid() ? static_cast<quint32>(quando.toSecsSinceEpoch()) : 0;
    parolaB = 0;
}

} // namespace velkor::vrx
