// The command lines that terminals send to their server, executed on the
// server's command road as if its own operator had given them.
#include "common/formato.h"
#include "common/registro_errori.h"
#include "console/base/collegamenti.h"
#include "console/base/stato_collegamenti.h"
#include "console/devices/accesso_operatori.h"
#include "console/devices/operatori.h"
#include "console/events/coda_comandi.h"
#include "console/events/comandi_finestre.h"
#include "console/links/chiavi.h"
#include "console/network/messaggi_console.h"
#include "console/network/servizio_rete.h"

namespace velkor {

namespace {

// Rights category of remote-control requests, as the local windows test it.
constexpr qint16 kCategoriaTelecomandiTerminale = 3;

qint16 Campo(const QString& riga, int pos, int len)
{
    return static_cast<qint16>(Val(Mid(riga, pos, len)));
}

// The command of a line, at its letter's place; 0 for an unknown letter.
qint16 ComandoDellaRiga(const QString& riga)
{
    switch (riga.isEmpty() ? 0 : riga.at(0).unicode()) {
    case 'C': return Campo(riga, 8, 2);
    case 'G': return Campo(riga, 9, 2);
    case 'H': case 'A': return Campo(riga, 7, 2);
    case 'T': return Campo(riga, 7, 3);
    default: return 0;
    }
}

// Where a line of that letter has the flag that tells whether the
// operator's code follows it (1: it does); 0 for a remote-control line,
// whose code always comes at position 19.
int PostoFlagCodice(QChar lettera)
{
    switch (lettera.unicode()) {
    case 'C': return 13;
    case 'G': case 'H': return 14;
    case 'A': return 21;
    default: return 0;
    }
}
constexpr int kPostoCodiceTelecomando = 19;

void ScartaRiga(qint16 link, qint16 slot, const QString& perche, const QString& riga)
{
    // One line a minute for each reason, with the count of the others.
    LogContato(link, slot, 0,
               QStringLiteral("EseguiComandiTerminali: line of slot %1 of link %2 dropped (%3): %4")
                   .arg(slot)
                   .arg(link)
                   .arg(perche, Left(riga, 40)),
               QStringLiteral("EseguiComandiTerminali: line dropped (%1)").arg(perche), FonteCollegamento(link));
}

bool InListaSlot(const Schedino& s, qint16 ServId, qint16 CodPeriferica)
{
    for (const VoceListaTerminale& v : s.ListaCentrali)
        if (v.ServId == ServId && v.codperiferica == CodPeriferica && CodPeriferica > 0)
            return true;
    return false;
}

// Why the line's operator may not give command `comando` of a line with
// letter `lettera` on the panel of `key`; "" when he may. On a console without
// operators any terminal in session may; nobody may not, though nobody has
// every right here: a terminal gets no more than its operator's rights.
// Otherwise the command needs the
// rights category that this console's own windows test before they queue it
// on a panel of that family (remote controls: their category), by the rule of
// the command window on the operator's level and his rights entry for the
// panel; a command that no window gives on that panel is covered by no right.
QString DirittoMancante(const QString& codice, qint16 key, QChar lettera, qint16 comando)
{
    if (NumeroOperatori() == 0)
        return {};
    const std::optional<qint16> categoria = lettera == QLatin1Char('T')
                                                ? std::optional<qint16>(kCategoriaTelecomandiTerminale)
                                                : CategoriaComando(FamigliaKey(key), comando);
    if (!categoria)
        return QStringLiteral("command %1 is given by no window on this panel").arg(comando);
    if (*categoria == kNessunaCategoria)
        return {};
    if (CodiceNessuno(codice))
        return QStringLiteral("no operator");
    TOperatore op;
    LoadOperatore(codice, op, true);
    TDirittiPeriferica diritti;
    GetDirittiPerifericaOperatore(key, diritti, op);
    if (CategoriaVietataLivello(op.Livello[static_cast<size_t>(*categoria)], diritti, *categoria))
        return QStringLiteral("operator %1 without the right of category %2").arg(codice).arg(*categoria);
    return {};
}

void EseguiRiga(qint16 link, qint16 slot, const QString& riga)
{
    const Collegamento& c = gCollegamenti[link];
    if (!c.Schedini.Valido(slot)) {
        ScartaRiga(link, slot, QStringLiteral("no such slot"), riga);
        return;
    }
    const Schedino& s = c.Schedini[slot];
    if (!s.Abilitato || !s.Connesso || !s.OperatoreLoggato) {
        ScartaRiga(link, slot, QStringLiteral("terminal not in session"), riga);
        return;
    }
    const QChar lettera = riga.isEmpty() ? QChar() : riga.at(0);
    if (!QStringLiteral("CGHAT").contains(lettera)) {
        ScartaRiga(link, slot, QStringLiteral("unknown letter"), riga);
        return;
    }
    const qint16 ServId = Campo(riga, 2, 2);
    const qint16 cod = Campo(riga, 4, 3);
    if (!InListaSlot(s, ServId, cod)) {
        ScartaRiga(link, slot, QStringLiteral("panel not in the terminal's list"), riga);
        return;
    }
    qint16 settore = kTuttiSettori;
    if (lettera == QLatin1Char('C'))
        settore = Campo(riga, 7, 1);
    else if (lettera == QLatin1Char('G'))
        settore = Campo(riga, 7, 2);
    const qint16 key = FindKeyServCod(ServId, cod, settore);
    if (key < 1) {
        ScartaRiga(link, slot, QStringLiteral("no key"), riga);
        return;
    }
    // The operator and the station are the slot's, whatever the line says,
    // save that a line which says nobody is logged in at the terminal (its
    // operator has left) is given in nobody's name. Its rights stay those of
    // the operator last logged in on the slot: a line that says nobody never
    // gives a terminal more than he had.
    const QString operatoreSlot = s.CodiceOperatore.isEmpty() ? kNessunOperatore : s.CodiceOperatore;
    const int flag = PostoFlagCodice(lettera);
    const bool con = flag > 0 && Campo(riga, flag, 1) == 1;
    const int posto = con ? flag + 1 : lettera == QLatin1Char('T') ? kPostoCodiceTelecomando : 0;
    const QString codiceSlot = posto > 0 && CodiceNessuno(Mid(riga, posto, 4)) ? kNessunOperatore : operatoreSlot;
    const qint16 stazione = static_cast<qint16>(s.ServId * 100 + s.NumTerminale);
    const qint16 comando = ComandoDellaRiga(riga);
    const QString mancante = DirittoMancante(operatoreSlot, key, lettera, comando);
    if (!mancante.isEmpty()) {
        ScartaRiga(link, slot, mancante, riga);
        return;
    }
    const QString codice = con ? codiceSlot : kNessunOperatore;
    const qint16 extra = con ? stazione : qint16(0);
    SpeditoriComandi& sp = Speditori();
    switch (lettera.unicode()) {
    case 'C': {
        const qint16 voce = Campo(riga, 10, 3);
        if (comando == 6) {
            if (voce != 0)
                AccodaEsclusione(key, voce, con, codice, extra);
        } else {
            NuovoComandoInCoda(key, comando, voce, con, codice, extra);
        }
        break;
    }
    case 'G':
        NuovoComandoInCoda(key, comando, Campo(riga, 11, 3), con, codice, extra);
        break;
    case 'H':
        NuovoComandoInCoda(key, comando, Campo(riga, 9, 5), con, codice, extra);
        break;
    case 'A':
        if (sp.InviaComandoBrisko)
            sp.InviaComandoBrisko(key, comando, Campo(riga, 16, 5), Campo(riga, 9, 4), Campo(riga, 13, 3), con,
                                  codice, extra);
        break;
    case 'T':
        NuovoTelecomandoInCoda(key, comando, Campo(riga, 10, 3), Campo(riga, 13, 3), Campo(riga, 16, 3),
                               codiceSlot, stazione);
        break;
    default:
        break;
    }
}

} // namespace

void EseguiComandiTerminali(qint16 link)
{
    if (!gCollegamenti.Valido(link) || !gStatoCollegamenti.Valido(link))
        return;
    BufferCircolare& ring = gStatoCollegamenti[link].ricevuti;
    // At most the lines waiting now: a line queued while one runs waits.
    for (int n = ring.Conta; n > 0 && ring.Conta > 0; --n) {
        QString riga = PrelevaBuffer(ring);
        const qint16 slot = TogliMarcaSlot(riga);
        try {
            EseguiRiga(link, slot, riga);
        } catch (const std::exception& e) {
            LogErrore(e, QStringLiteral("error EseguiComandiTerminali"));
        }
    }
}

} // namespace velkor
