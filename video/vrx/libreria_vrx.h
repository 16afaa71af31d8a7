// The two routines of the recorder maker's viewer library that the component
// relies on, behind a small interface. The maker's own algorithms are not
// known: LibreriaVRXSostituto stands in for them.
//
// - Credenziale (the maker's EncryptPasswordString): the credential block of
//   a second connect message, from the user, the password and three values of
//   the recorder's reject (its values at 33 and 53 and its text at 37). The
//   stand-in gives the first 36 hexadecimal digits of HMAC-SHA256 keyed with
//   the password over the user, the text and the two values: the password
//   never travels, and the same reject gives the same block. A recorder that
//   checks the maker's own block refuses it; a recorder that accepts a
//   connect without credential, and the simulator, work.
// - TempoGoto (the maker's GetSwappedGotoTime): the two time words of a
//   playback from a date and time. The stand-in gives word A = the seconds
//   from 01/01/1970 00:00 to that date and time (the clock of the pictures'
//   time stamp) and word B = 0.
#pragma once

#include <QByteArray>
#include <QString>
#include <memory>

namespace velkor::vrx {

class ILibreriaVRX {
public:
    virtual ~ILibreriaVRX() = default;
    virtual QByteArray Credenziale(const QString& utente, const QString& password, quint32 valore33,
                                   const QString& testo37, quint32 valore53) = 0;
    // Hour, minute, second, day, month and year modulo 1000.
    virtual void TempoGoto(quint32& parolaB, quint32& parolaA, int ora, int minuto, int secondo, int giorno,
                           int mese, int anno) = 0;
};

class LibreriaVRXSostituto : public ILibreriaVRX {
public:
    QByteArray Credenziale(const QString& utente, const QString& password, quint32 valore33,
                           const QString& testo37, quint32 valore53) override;
    void TempoGoto(quint32& parolaB, quint32& parolaA, int ora, int minuto, int secondo, int giorno, int mese,
                   int anno) override;
};

} // namespace velkor::vrx
