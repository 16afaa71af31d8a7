/*
 * Turns the numbers that the list windows and editors hold into records of gPerifericaEdit, the
 * working copy shared here. A list row carries its output number; with the mode, and for an
 * element the group position, ReleDellaCopia resolves it to the same record for reading and for
 * writing back. Editors work on a separate record, which the Registra functions copy in after
 * checking the numbers again.
 */
#include "console/devices/editori_uscite.h"

#include "console/installation/periferica_edit.h"

namespace velkor {

namespace {

// The relay, device or element the numbers name in gPerifericaEdit, or null.
TRele* ReleDellaCopia(const UscitaEdit& u)
{
    TPeriferica& rec = gPerifericaEdit;
    switch (u.modo) {
    case ModoRele::Rele:
    case ModoRele::ReleTipo11:
        // The limit follows the type now set in gPerifericaEdit, so a number valid under one type
        // can give null under another.
        return u.numero >= 1 && u.numero <= MaxReleCentrale(rec.Tipo) ? &rec.Rele[u.numero] : nullptr;
    case ModoRele::TrasmDevice:
        return u.numero >= 1 && u.numero <= kMaxTrasmDevice ? &rec.TrasmDevice[u.numero] : nullptr;
    case ModoRele::Elemento:
        if (u.gruppo < 1 || u.gruppo > rec.NumAttuazioni || !rec.Attuazioni.Valido(u.gruppo))
            return nullptr;
        // The group has passed its checks above, so g can be bound here. The element must lie
        // within both the group's count and the array's bounds.
        if (TAttuazione& g = rec.Attuazioni[u.gruppo];
            u.numero >= 1 && u.numero <= g.NumElementi && g.Elementi.Valido(u.numero))
            return &g.Elementi[u.numero];
        return nullptr;
    }
    return nullptr;
}

QString TitoloUscita(qint16 n, const QString& descrizione)
{
    return QLatin1Char(' ') + Format(gPerifericaEdit.CodPeriferica, QStringLiteral("000")) + QLatin1Char('-')
        + Format(n, QStringLiteral("0")) + QLatin1Char(' ') + descrizione;
}

} // namespace

ModoRele ModoListaRele()
{
    // The device flag is tested first and wins when both flags are set.
    if (gListaTrasmDevice != 0)
        return ModoRele::TrasmDevice;
    return gReleBrisko != 0 ? ModoRele::ReleTipo11 : ModoRele::Rele;
}

qint16 TestoListaRele(ModoRele modo)
{
    switch (modo) {
    case ModoRele::TrasmDevice:
        return 633;
    case ModoRele::ReleTipo11:
        return 634;
    default:
        return 575;
    }
}

QList<RigaEditor> RigheListaRele(ModoRele modo)
{
    const TPeriferica& rec = gPerifericaEdit;
    const qint16 conta = MaxReleCentrale(rec.Tipo);
    // With 99 rows the seventh reads "07", with 100 it reads "007".
    const QString cifre = conta < 100 ? QStringLiteral("00") : QStringLiteral("000");
    QList<RigaEditor> righe;
    for (qint16 i = 1; i <= conta; ++i) {
        const TRele& r = modo == ModoRele::TrasmDevice ? rec.TrasmDevice[i] : rec.Rele[i];
        righe.append({Format(i, cifre) + QLatin1Char(' ') + r.Descrizione, i});
    }
    return righe;
}

QList<RigaEditor> RigheListaTelecom()
{
    QList<RigaEditor> righe;
    for (qint16 i = 1; i <= kNumTelecomandi; ++i)
        righe.append({Format(i, QStringLiteral("00")) + QLatin1Char(' ') + gPerifericaEdit.ListaTelecomandi[i].Descrizione, i});
    return righe;
}

const TRele* ReleEdit(const UscitaEdit& u)
{
    return ReleDellaCopia(u);
}

bool RegistraReleEdit(const UscitaEdit& u, const TRele& lavoro)
{
    TRele* r = ReleDellaCopia(u);
    if (!r)
        return false;
    CopiaRele(*r, lavoro);
    // Cleared after the copy, so the element ends up defined whatever the work copy held;
    // SaveElemAttuazione keeps no row for a free element.
    if (u.modo == ModoRele::Elemento)
        r->Libero = 0;
    return true;
}

QString TitoloReleEdit(const UscitaEdit& u, const TRele& lavoro)
{
    if (u.modo != ModoRele::Elemento)
        return TitoloUscita(u.numero, lavoro.Descrizione);
    const TPeriferica& rec = gPerifericaEdit;
    // The title shows the group's code, not its position: element 5 of the group at position 3
    // with code 12 gives "12-5". A position outside the array shows code 0.
    const qint16 codice = rec.Attuazioni.Valido(u.gruppo) ? rec.Attuazioni[u.gruppo].Codice : qint16(0);
    return QLatin1Char(' ') + Format(rec.CodPeriferica, QStringLiteral("000")) + QStringLiteral(": ")
        + QString::number(codice) + QLatin1Char('-') + Format(u.numero, QStringLiteral("0")) + QLatin1Char(' ')
        + lavoro.Descrizione;
}

bool PolaritaOfferta(ModoRele modo, qint16 tipo)
{
    return modo == ModoRele::Rele && TipoOrbex(tipo);
}

const TTelecomando* TelecomandoEdit(qint16 n)
{
    // The range test comes before the cast, since a negative n would become a huge index.
    return n >= 1 && n <= kNumTelecomandi ? &gPerifericaEdit.ListaTelecomandi[static_cast<size_t>(n)] : nullptr;
}

bool RegistraTelecomandoEdit(qint16 n, const TTelecomando& lavoro)
{
    if (n < 1 || n > kNumTelecomandi)
        return false;
    CopiaTelecomando(gPerifericaEdit.ListaTelecomandi[static_cast<size_t>(n)], lavoro);
    return true;
}

QString TitoloTelecomandoEdit(qint16 n, const TTelecomando& lavoro)
{
    return TitoloUscita(n, lavoro.Descrizione);
}

} // namespace velkor
