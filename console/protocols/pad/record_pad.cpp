/*
 * Reads fixed-position text records from a link's ring and turns them into event changes on a key.
 * ArrivatoPAD takes a record, splits it and looks up the key; ApplicaEventoPAD then raises or
 * restores the event and, for an Orbex-family panel, has StatoGeneraleOrbex work out the general
 * state from the events now active. AccodaNonRispondePAD feeds the same ring with a record made
 * locally, so a missing answer takes the same path as a received one.
 */
#include "console/protocols/pad/record_pad.h"

#include "common/formato.h"
#include "common/registro_errori.h"
#include "console/base/stato_collegamenti.h"
#include "console/events/stato_eventi.h"
#include "console/links/passi_collegamenti.h"
#include "console/links/chiavi.h"
#include "console/links/ricevuti.h"
#include "console/links/tick_collegamenti.h"

#include <array>

namespace velkor {

namespace {

// The events that keep an Orbex-family panel from its quiet state.
constexpr std::array<qint16, 6> kEventiOccupanoOrbex = {115, 113, 111, 3, 58, 57};
constexpr qint16 kEventoTrasmissione = 21;
constexpr qint16 kOrbexQuiete = 1;
constexpr qint16 kOrbexOccupata = 2;

// The link is marked busy while one of its records is read, whatever happens.
class LinkInLettura {
public:
    explicit LinkInLettura(qint16 link) : m_link(link) { ResetBusyLink(link); }
    ~LinkInLettura() { SetLinkAttivo(m_link); }
    LinkInLettura(const LinkInLettura&) = delete;
    LinkInLettura& operator=(const LinkInLettura&) = delete;

private:
    qint16 m_link;
};

} // namespace

// A sign or a letter inside the field makes the whole field 0. Keep len at 4 or less, since five
// digits can exceed a qint16.
qint16 CampoNumerico(const QString& testo, int pos, int len)
{
    const QString campo = Mid(testo, pos, len).trimmed();
    if (campo.isEmpty())
        return 0;
    for (const QChar c : campo) {
        if (c < QLatin1Char('0') || c > QLatin1Char('9'))
            return 0;
    }
    return static_cast<qint16>(campo.toInt());
}

QString DataOraInCoda(const QString& testo, std::initializer_list<std::pair<int, int>> lunghezze)
{
    for (const auto& [lunghezza, caratteri] : lunghezze) {
        if (testo.size() == lunghezza)
            return Right(testo, caratteri);
    }
    return QString();
}

bool ArrivatoPAD(qint16 link)
{
    if (!gStatoCollegamenti.Valido(link))
        return false;
    // Declared before the ring is checked, so the link is set active again on each return below
    // and also when an exception passes through.
    const LinkInLettura inLettura(link);
    BufferCircolare& ring = gStatoCollegamenti[link].ricevuti;
    if (ring.Conta <= 0)
        return false;
    // The record leaves the ring before its key is looked up, so one without a key is dropped and
    // not tried again.
    const QString r = PrelevaBuffer(ring);
    const qint16 indirizzo = CampoNumerico(r, 1, 3);
    qint16 settore = CampoNumerico(r, 4, 1);
    if (settore == 9)
        settore = kTuttiSettori;
    const QString tipo = Mid(r, 5, 1);
    const qint16 codice = CampoNumerico(r, 6, 3);
    // In shorter records the date starts at position 9, so reading a zone there would take date
    // digits. "0122E003015" plus 12 date characters gives address 12, sector 2, event 3, zone 15.
    const qint16 zona = r.size() >= 23 ? CampoNumerico(r, 9, 3) : qint16(0);
    const QString dataOra = DataOraInCoda(r, {{20, 12}, {23, 12}, {21, 13}, {24, 13}, {27, 16}});
    const qint16 key = GetKeyPAD(link, indirizzo, settore);
    if (key == -1)
        return false;
    ApplicaEventoPAD(dataOra, key, tipo, codice, zona);
    return true;
}

void ApplicaEventoPAD(const QString& dataOra, qint16 key, const QString& tipo, qint16 codice, qint16 zona)
{
    // Kind "X" returns before the restore below: a missing-answer record is no sign that the panel
    // is communicating, so it must not clear event 21.
    if (tipo == QLatin1String("X")) {
        AlzaEvento(dataOra, key, codice, zona);
        return;
    }
    // A record about event 21 is left to the raise or restore below. Other codes clear it first,
    // even when the kind is unknown and nothing else is raised.
    if (codice != kEventoTrasmissione)
        RipristinaEvento(key, kEventoTrasmissione);
    if (tipo == QLatin1String("E") || tipo == QLatin1String("P"))
        AlzaEvento(dataOra, key, codice, zona);
    else if (tipo == QLatin1String("R"))
        AbbassaEvento(dataOra, key, codice, zona);
    if (IsCentraleOrbex(key))
        StatoGeneraleOrbex(dataOra, key);
}

void StatoGeneraleOrbex(const QString& dataOra, qint16 key)
{
    bool occupata = false;
    for (qint16 codice : kEventiOccupanoOrbex)
        occupata = occupata || EventoAttivo(key, codice);
    if (occupata) {
        // Event 1 is activated only when it is not active yet, so further quiet records do not
        // activate it again.
        RipristinaEvento(key, kOrbexQuiete);
    } else if (!EventoAttivo(key, kOrbexQuiete)) {
        RipristinaEvento(key, kOrbexOccupata);
        AttivaEvento(dataOra, key, kOrbexQuiete);
    }
}

void AccodaNonRispondePAD(qint16 link, qint16 codice)
{
    if (!gStatoCollegamenti.Valido(link))
        return;
    StatoCollegamento& stato = gStatoCollegamenti[link];
    const qint16 d = stato.DispositivoCorrente;
    // Device numbers start at 1, so 0 or a number past the last device queues nothing.
    if (d < 1 || d > stato.NumDispositivi || !stato.Dispositivi.Valido(d))
        return;
    // The address is padded to three digits to keep the later fields in place. At 8 characters the
    // record has no zone or date, so it reads as zone 0 with an empty time.
    const QString record = Format(stato.Dispositivi[d].Indirizzo, QStringLiteral("000")) + QStringLiteral("9X")
        + Format(codice, QStringLiteral("000"));
    AccodaBuffer(stato.ricevuti, record);
    PassiLink().ElaboraRicevuti(link);
}

} // namespace velkor
