/*
 * Turns commands into fixed-width strings, keeps them in the ring of the link that serves the
 * unit, and later cuts them apart again for the sender of the unit's family. NuovoComandoInCoda
 * and NuovoTelecomandoInCoda write to the ring; PescaComando and PescaEsclusione read from it, so
 * the field positions on both sides must change together. Zone exclusions can first wait in a
 * separate queue, which a timer empties into the same rings. Refused commands are logged and
 * dropped, and the sender functions are held in a set that can be wired and reset.
 */
#include "console/events/coda_comandi.h"

#include "common/coda_testi.h"
#include "common/formato.h"
#include "common/registro_errori.h"
#include "console/base/insieme_cablato.h"
#include "console/base/parametri.h"
#include "console/base/stato_collegamenti.h"
#include "console/events/comandi_finestre.h"
#include "console/installation/periferica.h"
#include "console/links/chiavi.h"

#include <QHash>
#include <QTimer>
#include <exception>

namespace velkor {

namespace {

constexpr int kErroreCampo = 6; // overflow: a field wider than its place

// The range and Valido tests come first, so gKeys is indexed only with a key it holds; removed
// units count as missing.
bool KeyValida(qint16 key)
{
    return key > 0 && key <= kMaxKeyComandi && gKeys.Valido(key) && !gKeys[key].Rimossa();
}

// Writes n into a field of `cifre` digits; false when it does not fit.
bool Campo(QString& s, qint64 n, int cifre, const char* nome, QString* errore)
{
    // Becomes 10 to the power of cifre: with 3 digits, 0 to 999 are accepted and 1000 is refused.
    // A refusal leaves s unchanged.
    qint64 massimo = 1;
    for (int i = 0; i < cifre; ++i)
        massimo *= 10;
    if (n < 0 || n >= massimo) {
        if (errore)
            *errore = QStringLiteral("%1 %2 does not fit %3 digits").arg(QLatin1String(nome)).arg(n).arg(cifre);
        return false;
    }
    // Zero padding keeps the later fields in place: 7 in three digits is written as 007.
    s += Format(n, QString(cifre, QLatin1Char('0')));
    return true;
}

bool CodiceValido(const QString& codice, QString* errore)
{
    // Only the length is checked, because a code of another length would shift the extra field
    // behind it.
    if (codice.size() == 4)
        return true;
    if (errore)
        *errore = QStringLiteral("operator code \"%1\" is not of 4 characters").arg(codice);
    return false;
}

// The group code of a type-11 command: the code of the zone or activation
// group that the item's hundreds name, 0 for other commands or indexes.
qint16 CodiceGruppo(qint16 key, qint16 comando, qint16 voce)
{
    // Item 203 names group 2. Items below 100 give 0, which fails both tests and yields group code
    // 0.
    const qint16 n = voce / 100;
    const TPeriferica& p = PerifericaKey(key);
    if (IsComandoClasseA(comando) && n >= 1 && n <= p.NumAttuazioni && p.Attuazioni.Valido(n))
        return p.Attuazioni[n].Codice;
    if (IsComandoClasseB(comando) && n >= 1 && n <= p.NumZoneBrisko && p.ZoneBrisko.Valido(n))
        return p.ZoneBrisko[n].Codice;
    return 0;
}

// Whether the ring of each link has already logged its present spell of
// overwrites.
QHash<qint16, bool>& TroppoPieno()
{
    static QHash<qint16, bool> segnalati;
    return segnalati;
}

void Accoda(qint16 link, const QString& stringa)
{
    BufferCircolare& ring = gStatoCollegamenti[link].comandiAttesa;
    // The ring is checked before the insertion that overwrites its oldest entry. One line is
    // logged per spell of overwrites; the mark is cleared once a new string finds room again.
    if (ring.Capacita > 0 && ring.Conta >= ring.Capacita) {
        if (!TroppoPieno().value(link)) {
            LogErrore(0, link, kErroreCampo,
                      QStringLiteral("NuovoComandoInCoda: command ring of link %1 full, oldest command lost")
                          .arg(link));
            TroppoPieno()[link] = true;
        }
    } else {
        TroppoPieno()[link] = false;
    }
    AccodaBuffer(ring, stringa);
}

// The link whose ring takes the key's commands; -1 (logged) when none.
qint16 LinkComandi(qint16 key, const QString& procedura)
{
    // Must precede the lookup of the link, which indexes gKeys with this key.
    if (!KeyValida(key)) {
        LogErrore(0, 0, 9, QStringLiteral("%1: no unit with key %2, command dropped").arg(procedura).arg(key));
        return -1;
    }
    const qint16 link = gKeys[key].Link;
    if (!gStatoCollegamenti.Valido(link)) {
        LogErrore(0, 0, 9, QStringLiteral("%1: key %2 has no link, command dropped").arg(procedura).arg(key));
        return -1;
    }
    return link;
}

void AccodaStringa(qint16 key, qint16 comando, qint16 voce, bool conCodice, const QString& codice, qint16 extra)
{
    const qint16 link = LinkComandi(key, QStringLiteral("NuovoComandoInCoda"));
    if (link < 0)
        return;
    QString errore;
    const QString s = StringaComando(key, comando, voce, conCodice, codice, extra, &errore);
    // An empty string can only mean a refusal, since every accepted command starts with its family
    // letter.
    if (s.isEmpty()) {
        LogErrore(0, key, kErroreCampo,
                  QStringLiteral("NuovoComandoInCoda: key %1 command %2 refused: %3").arg(key).arg(comando).arg(errore));
        return;
    }
    Accoda(link, s);
}

// The oldest string of a ring, left in place; "" when empty.
QString Primo(const BufferCircolare& ring)
{
    if (ring.Conta <= 0 || !ring.Voci.Valido(ring.Testa))
        return {};
    return ring.Voci[ring.Testa];
}

// The defaults matter: without an operator code in the string, codice stays empty and extra stays
// 0.
struct CampiComando {
    qint16 key = 0, comando = 0, voce = 0;
    bool conCodice = false;
    QString codice;
    qint16 extra = 0;
};

// Positions count from 1, so the family letter is at 1 and the key at 2. Even the five-digit
// fields fit the cast, because they were written from qint16 values.
qint16 V(const QString& s, int da, int quanti)
{
    return static_cast<qint16>(Val(Mid(s, da, quanti)));
}

// The fields of a "C" or "G" string.
CampiComando LeggiCG(const QString& s)
{
    // Example: C012060050 reads as key 12, command 6, item 5, without a code. This works only for
    // the three-digit item of these two families.
    CampiComando c;
    c.key = V(s, 2, 3);
    c.comando = V(s, 5, 2);
    c.voce = V(s, 7, 3);
    c.conCodice = V(s, 10, 1) == 1;
    if (c.conCodice) {
        c.codice = Mid(s, 11, 4);
        c.extra = V(s, 15, 4);
    }
    return c;
}

InsiemeCablato<SpeditoriComandi>& InsiemeSpeditori()
{
    static InsiemeCablato<SpeditoriComandi> speditori;
    return speditori;
}

CodaTesti& CodaEsclusioni()
{
    static CodaTesti coda(QStringLiteral("gCodaEsclusioni"));
    return coda;
}

} // namespace

// These commands take their group code from the unit's Attuazioni, those of IsComandoClasseB from
// its ZoneBrisko; see CodiceGruppo.
bool IsComandoClasseA(qint16 comando)
{
    return comando == 56 || comando == 61 || comando == 62;
}

bool IsComandoClasseB(qint16 comando)
{
    return comando == 53 || comando == 55 || comando == 60;
}

bool PerConSettori(qint16 key)
{
    return TipoConSettori(PerifericaKey(key).Tipo);
}

QString StringaComando(qint16 key, qint16 comando, qint16 voce, bool conCodice, const QString& codice, qint16 extra,
                       QString* errore)
{
    const qint16 tipo = TipoPerifericaKey(key);
    QString s;
    qint16 cifreVoce = 3;
    if (TipoTavelo(tipo)) {
        s = QStringLiteral("H");
        // Five item digits instead of three move the flag and everything after it two places;
        // PescaComando reads this layout with positions of its own.
        cifreVoce = 5;
    } else if (TipoOrbex(tipo)) {
        s = QStringLiteral("G");
    } else if (TipoBrisko(tipo)) {
        s = QStringLiteral("A");
        cifreVoce = 5;
    } else {
        s = QStringLiteral("C");
    }
    if (!Campo(s, key, 3, "key", errore) || !Campo(s, comando, 2, "command", errore))
        return {};
    if (TipoBrisko(tipo)) {
        // A negative item is stopped before it is divided into group and element. This Campo call
        // is certain to fail and serves to fill in the reason.
        if (voce < 0) {
            Campo(s, voce, 5, "item", errore);
            return {};
        }
        if (!Campo(s, CodiceGruppo(key, comando, voce), 4, "group code", errore))
            return {};
        // Example: key 12, command 56, item 203 and group code 45 give A, 012, 56, 0045, 003,
        // 00203 and the flag, with the full item kept beside its element.
        s += Format(voce % 100, QStringLiteral("000"));
    }
    if (!Campo(s, voce, cifreVoce, "item", errore))
        return {};
    // The string ends at the flag here, so extra is neither checked nor queued.
    if (!conCodice)
        return s + QLatin1Char('0');
    if (!CodiceValido(codice, errore))
        return {};
    s += QLatin1Char('1') + codice;
    if (!Campo(s, extra, 4, "extra", errore))
        return {};
    return s;
}

QString StringaTelecomando(qint16 key, qint16 comando, qint16 p1, qint16 p2, qint16 p3, const QString& codice,
                           qint16 extra, QString* errore)
{
    // This layout has no flag: code and extra are always present, so a request without a
    // four-character code is refused. An accepted string is 24 characters long.
    QString s = QStringLiteral("T");
    if (!Campo(s, key, 3, "key", errore) || !Campo(s, comando, 3, "command", errore)
        || !Campo(s, p1, 3, "parameter", errore) || !Campo(s, p2, 3, "parameter", errore)
        || !Campo(s, p3, 3, "parameter", errore) || !CodiceValido(codice, errore))
        return {};
    s += codice;
    if (!Campo(s, extra, 4, "extra", errore))
        return {};
    return s;
}

void NuovoComandoInCoda(qint16 key, qint16 comando, qint16 voce, bool conCodice, const QString& codice, qint16 extra)
{
    try {
        // An invalid key skips the expansion, so the window's selection is not fetched for it, and
        // falls through to the plain call below, which logs the drop.
        if (comando == 6 && KeyValida(key)) {
            if (voce == 0) {
                // The zones selected in the zone-exclusion window, behind one
                // marker; the caller's code and station are not queued.
                AccodaStringa(key, 6, 0, false, QString(), 0);
                // Each zone becomes a string of its own, so one refused zone does not hold back
                // the others; an empty selection leaves just the marker.
                for (const qint16 zona : PrelevaSelezioneEsclusione())
                    AccodaStringa(key, 6, zona, false, QString(), 0);
                return;
            }
            // The marker goes first and without a code; code and extra travel with the item. Units
            // without sectors get the item alone, through the last call.
            if (PerConSettori(key)) {
                AccodaStringa(key, 6, 0, false, QString(), 0);
                AccodaStringa(key, 6, voce, conCodice, codice, extra);
                return;
            }
        }
        // Here -6 is queued as 06 without further expansion, which lets a caller that writes its
        // own markers avoid a second set.
        AccodaStringa(key, comando < 0 ? static_cast<qint16>(-comando) : comando, voce, conCodice, codice, extra);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("NuovoComandoInCoda"));
    }
}

void NuovoTelecomandoInCoda(qint16 key, qint16 comando, qint16 p1, qint16 p2, qint16 p3, const QString& codice,
                            qint16 extra)
{
    try {
        const qint16 link = LinkComandi(key, QStringLiteral("NuovoTelecomandoInCoda"));
        if (link < 0)
            return;
        QString errore;
        const QString s = StringaTelecomando(key, comando, p1, p2, p3, codice, extra, &errore);
        if (s.isEmpty()) {
            LogErrore(0, key, kErroreCampo,
                      QStringLiteral("NuovoTelecomandoInCoda: key %1 command %2 refused: %3")
                          .arg(key)
                          .arg(comando)
                          .arg(errore));
            return;
        }
        Accoda(link, s);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("NuovoTelecomandoInCoda"));
    }
}

void PescaComando(qint16 i)
{
    try {
        if (!gStatoCollegamenti.Valido(i))
            return;
        BufferCircolare& ring = gStatoCollegamenti[i].comandiAttesa;
        if (ring.Conta <= 0)
            return;
        // The string leaves the ring before it is sent, so if a sender throws, the command is
        // logged as an error and not tried again.
        const QString s = PrelevaBuffer(ring);
        const SpeditoriComandi& sp = Speditori();
        const QString lettera = s.left(1);
        if (lettera == QLatin1String("C")) {
            const CampiComando c = LeggiCG(s);
            sp.InviaComandoZona(c.key, c.comando, c.voce, c.conCodice, c.codice, c.extra);
            // Sends the zones in the same call as their marker, instead of leaving them for later
            // ticks with other work in between.
            if (c.comando == 6)
                PescaEsclusione(i);
        } else if (lettera == QLatin1String("G")) {
            const CampiComando c = LeggiCG(s);
            sp.InviaComandoOrbex(c.key, c.comando, c.voce, c.conCodice, c.codice, c.extra);
        } else if (lettera == QLatin1String("H")) {
            // Letter, key, command and a five-digit item fill positions 1 to 11, so the flag is at
            // 12, the code at 13 and the extra at 17.
            const bool conCodice = V(s, 12, 1) == 1;
            sp.InviaComandoTavelo(V(s, 2, 3), V(s, 5, 2), V(s, 7, 5), conCodice, conCodice ? Mid(s, 13, 4) : QString(),
                                  conCodice ? V(s, 17, 4) : 0);
        } else if (lettera == QLatin1String("A")) {
            const bool conCodice = V(s, 19, 1) == 1;
            // The argument order differs from the string: the item at 14 is passed before the
            // group code at 7 and the element at 11.
            sp.InviaComandoBrisko(V(s, 2, 3), V(s, 5, 2), V(s, 14, 5), V(s, 7, 4), V(s, 11, 3), conCodice,
                                  conCodice ? Mid(s, 20, 4) : QString(), conCodice ? V(s, 24, 4) : 0);
        } else {
            // Takes the T strings and any other letter. The command has three digits here, so the
            // parameters start at 8, 11 and 14.
            sp.InviaTestoCentrale(V(s, 2, 3), V(s, 5, 3), V(s, 8, 3), V(s, 11, 3), V(s, 14, 3), Mid(s, 17, 4),
                                  V(s, 21, 4));
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("PescaComando"));
    }
}

void PescaEsclusione(qint16 i)
{
    try {
        if (!gStatoCollegamenti.Valido(i))
            return;
        BufferCircolare& ring = gStatoCollegamenti[i].comandiAttesa;
        while (ring.Conta > 0) {
            // Looks before taking: a string removed and queued again would end up behind newer
            // commands. Keys are not compared, so exclusions of another unit on the same link go
            // out in this loop as well.
            const QString s = Primo(ring);
            if (!s.startsWith(QLatin1Char('C')) || V(s, 5, 2) != 6)
                return; // stays in front of the commands queued after it
            PrelevaBuffer(ring);
            const CampiComando c = LeggiCG(s);
            Speditori().InviaComandoZona(c.key, c.comando, c.voce, c.conCodice, c.codice, c.extra);
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("PescaEsclusione"));
    }
}

// The empty functions make a call before wiring harmless, where an unset std::function would
// throw; a command taken from the ring at that point goes nowhere.
SpeditoriComandi::SpeditoriComandi()
    : InviaComandoZona([](qint16, qint16, qint16, bool, const QString&, qint16) {})
    , InviaComandoTavelo([](qint16, qint16, qint16, bool, const QString&, qint16) {})
    , InviaComandoBrisko([](qint16, qint16, qint16, qint16, qint16, bool, const QString&, qint16) {})
    , InviaComandoOrbex([](qint16, qint16, qint16, bool, const QString&, qint16) {})
    , InviaTestoCentrale([](qint16, qint16, qint16, qint16, qint16, const QString&, qint16) {})
{
}

SpeditoriComandi& Speditori()
{
    return InsiemeSpeditori().Corrente();
}

void CablaSpeditori(const SpeditoriComandi& speditori)
{
    InsiemeSpeditori().Cabla(speditori);
}

void ResetSpeditori()
{
    InsiemeSpeditori().Reset();
}

// ---- exclusion requests -------------------------------------------------------------

QTimer& TimerEsclusioni()
{
    // Created on first use and kept for the life of the process. It repeats by default, so
    // ElaboraCodaEsclusioni has to stop it. Qt requires a timer to be started and stopped in the
    // thread it belongs to.
    static QTimer* timer = [] {
        auto* t = new QTimer;
        QObject::connect(t, &QTimer::timeout, [] { ElaboraCodaEsclusioni(); });
        return t;
    }();
    return *timer;
}

void AccodaEsclusione(qint16 key, qint16 zona, bool conCodice, const QString& codice, qint16 extra)
{
    QString errore;
    QString s;
    // The checks stop at the first failure, so errore names the first field that did not fit; the
    // partly built string is then discarded.
    bool ok = Campo(s, key, 3, "key", &errore) && Campo(s, zona, 3, "zone", &errore);
    if (ok && conCodice) {
        ok = CodiceValido(codice, &errore);
        if (ok) {
            s += QLatin1Char('1') + codice;
            ok = Campo(s, extra, 4, "extra", &errore);
        }
    } else if (ok) {
        // The layout is key, zone, flag, then code and extra if present. With no leading letter,
        // the flag is at 7, the code at 8 and the extra at 12.
        s += QLatin1Char('0');
    }
    if (!ok) {
        LogErrore(0, key, kErroreCampo,
                  QStringLiteral("AccodaEsclusione: key %1 zone %2 refused: %3").arg(key).arg(zona).arg(errore));
        return;
    }
    CodaEsclusioni().Accoda(s);
    QTimer& timer = TimerEsclusioni();
    // Starting an active timer would restart its interval, and a steady flow of requests could
    // postpone the sending again and again.
    if (!timer.isActive())
        timer.start(Parametro(11));
}

void ElaboraCodaEsclusioni()
{
    // No key read from three digits can be -1, so the first request always gets a marker.
    qint16 ultimaKey = -1;
    while (CodaEsclusioni().Conta() > 0) {
        const QString s = CodaEsclusioni().Preleva();
        const qint16 key = V(s, 1, 3);
        const qint16 zona = V(s, 4, 3);
        const bool conCodice = Mid(s, 7, 1) == QLatin1String("1");
        const QString codice = conCodice ? Mid(s, 8, 4) : QString();
        const qint16 extra = conCodice ? V(s, 12, 4) : 0;
        // Only neighbours are compared: requests for keys 12, 12, 15, 12 produce three markers,
        // the last one again for 12.
        if (key != ultimaKey) {
            // The minus sign matters: plain 6 with item 0 would queue the zones selected in the
            // window, and plain 6 with a zone would add a marker before each one on units with
            // sectors.
            NuovoComandoInCoda(key, -6, 0, false, QString(), 0);
            ultimaKey = key;
        }
        NuovoComandoInCoda(key, -6, zona, conCodice, codice, extra);
    }
    // The queue is empty at this point; the next AccodaEsclusione starts the timer again.
    TimerEsclusioni().stop();
}

int ContaEsclusioni()
{
    return CodaEsclusioni().Conta();
}

void ResetCodaComandi()
{
    // Strings already in the links' rings and the wired senders are left as they are.
    CodaEsclusioni().Svuota();
    TimerEsclusioni().stop();
    TroppoPieno().clear();
}

} // namespace velkor
