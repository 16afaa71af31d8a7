/*
 * Sets up, copies, describes and looks up the video device records in memory. The type functions
 * only return a count: the caller stores it in NumCamere or NumTape before calling InitVideoCamere
 * or InitVideoTapes, which size the table from that field and give each element its defaults.
 */
#include "common/record_video.h"

namespace velkor {

qint16 CamereDelTipo(qint16 tipo)
{
    switch (tipo) {
    case 1:
        return 9;
    case 2:
        return 16;
    default:
        return 0;
    }
}

qint16 TapeDelTipo(qint16 tipo)
{
    return tipo == 1 ? 25 : 0;
}

void InitVideoCamera(TVideoCamera& camera, qint16 n)
{
    // Assigning a fresh record first also drops the old entries and placements, so a camera can be
    // reset at any time.
    camera = TVideoCamera{};
    camera.Descrizione = QStringLiteral("VideoCamera ") + Format(n, QStringLiteral("000"));
    camera.FileName = QStringLiteral("Filename.jpg");
}

void InitVideoCamere(TRegistratore& registratore)
{
    registratore.Camere.Ridimensiona(registratore.NumCamere);
    for (int n = 1; n <= registratore.Camere.Conta(); ++n)
        InitVideoCamera(registratore.Camere[n], static_cast<qint16>(n));
}

void CopiaVideoCamera(TVideoCamera& destinazione, const TVideoCamera& sorgente)
{
    destinazione = sorgente;
    // The tables already came with the assignment; resizing makes their lengths agree with the
    // copied counts even where the source's did not.
    destinazione.Auto.Ridimensiona(sorgente.NumAuto);
    destinazione.Mappe.Ridimensiona(sorgente.NumMappe);
}

void InitVideoTape(TVideoTape& tape, qint16 n)
{
    tape = TVideoTape{};
    tape.Descrizione = QStringLiteral("VideoTape ") + Format(n, QStringLiteral("000"));
}

void InitVideoTapes(TControlloTape& controllo)
{
    controllo.Tapes.Ridimensiona(controllo.NumTape);
    for (int n = 1; n <= controllo.Tapes.Conta(); ++n)
        InitVideoTape(controllo.Tapes[n], static_cast<qint16>(n));
}

void CopiaVideoTape(TVideoTape& destinazione, const TVideoTape& sorgente)
{
    destinazione = sorgente;
    destinazione.Auto.Ridimensiona(sorgente.NumAuto);
}

QString ImpostazioniPortaTape(const TControlloTape& controllo)
{
    return QStringList{controllo.Baude, controllo.Parita, controllo.DataBit, controllo.StopBit}.join(QLatin1Char(','));
}

QString GetDescrTape(const TControlloTape& c)
{
    QString testo = QStringLiteral("COM") + Format(c.Porta) + QLatin1Char(' ') + c.Baude + QLatin1Char(',') + c.Parita
                    + QLatin1Char(',') + c.DataBit + QLatin1Char(' ') + Format(c.idTape, QStringLiteral("000"))
                    + QLatin1Char(' ');
    // The text already ends in a blank, so two blanks stand before the words: "COM2 9600,N,8 003
    // Video Tape".
    if (c.Tipo == 1)
        testo += QStringLiteral(" Video Tape");
    return testo;
}

// Position 0 can mean "none" because the table starts at 1. Deleted recorders are not skipped: an
// idCamera of -1 finds the first of them.
qint16 GetIndiceRegistratore(const Tabella1<TRegistratore>& registratori, qint16 idCamera)
{
    for (int r = 1; r <= registratori.Conta(); ++r)
        if (registratori[r].idCamera == idCamera)
            return static_cast<qint16>(r);
    return 0;
}

} // namespace velkor
