/*
 * Turns the global link and device tables into the flat list of nodes the ports tree shows, and
 * writes edited device records back into them. Keys carry table positions, which start at 1, so a
 * key leads back to its record without a search. A deleted record keeps its place with id -1 and
 * the listing skips it, so the keys of its neighbours stay good. The free-number functions share
 * one search, each with its own test of what is taken. The tables must be filled first, since
 * nothing here reads them from disk.
 */
#include "links/albero_nodi.h"

#include "common/descrizioni_collegamenti.h"
#include "links/gestione_link.h"

#include <QHash>
#include <functional>

namespace velkor::links {

namespace {

bool TipoSenzaImpostazioni(const QString& tipo)
{
    static const QStringList tipi{TipoLink::TCP, TipoLink::TTV, TipoLink::TOB, TipoLink::TER,
                                  TipoLink::REL, TipoLink::TLC, TipoLink::CMD};
    return tipi.contains(tipo);
}

// The lowest number of 1..massimo that `preso` does not hold; massimo + 1
// when all are held.
qint16 PrimoLibero(int massimo, const std::function<bool(int)>& preso)
{
    for (int n = 1; n <= massimo; ++n) {
        if (!preso(n))
            return static_cast<qint16>(n);
    }
    return static_cast<qint16>(massimo + 1);
}

// The lowest of 1..999 that no record of the table holds in `campo`.
template <typename T, typename C>
qint16 PrimoIdLibero(const Tabella1<T>& tabella, C T::*campo)
{
    // A deleted record holds -1, which never equals an n of 1 or more, so its former number counts
    // as free without a separate test.
    return PrimoLibero(999, [&](int n) {
        for (const T& voce : tabella) {
            if (voce.*campo == n)
                return true;
        }
        return false;
    });
}

// The numeric value of the digits at the start of `testo`; 0 when there are none.
int NumeroIniziale(const QString& testo, int& lunghezza)
{
    lunghezza = 0;
    while (lunghezza < testo.size() && testo[lunghezza].isDigit())
        ++lunghezza;
    // toInt gives 0 for a run of digits too long for an int, but `lunghezza` still counts the
    // whole run, so the caller goes on after it.
    return lunghezza == 0 ? 0 : testo.left(lunghezza).toInt();
}

} // namespace

// Reads the key from the left: three characters of type, the digits of the link position, then the
// child code and its position. "TCP3CEN5" gives TCP, 3, CEN and 5; "TCP3" leaves the child fields
// at their defaults, so figlioNodo() is false. This needs type and child codes of exactly three
// characters, and child codes that do not start with a digit, which would be read as part of the
// link position.
ChiaveNodo LeggiChiave(const QString& chiave)
{
    ChiaveNodo k;
    // A key of fewer than three characters, the empty one included, is read as the root, not
    // refused.
    if (chiave == kChiaveRadice || chiave.size() < 3) {
        k.tipo = kChiaveRadice;
        return k;
    }
    k.tipo = chiave.left(3);
    int cifre = 0;
    k.link = NumeroIniziale(chiave.mid(3), cifre);
    const QString resto = chiave.mid(3 + cifre);
    // A rest of one or two characters is dropped, and the key reads as a link node.
    if (resto.size() >= 3) {
        k.codiceFiglio = resto.left(3);
        int cifreFiglio = 0;
        k.figlio = NumeroIniziale(resto.mid(3), cifreFiglio);
    }
    return k;
}

QString ChiaveLink(int link)
{
    return gCollegamenti[link].tipo + QString::number(link);
}

QString ChiaveFiglio(int link, const QString& codiceFiglio, int figlio)
{
    return ChiaveLink(link) + codiceFiglio + QString::number(figlio);
}

const QStringList& ChiaviImmagini()
{
    // Holds each name that ImmagineLink, ImmagineFiglio and NodoRadice can return; a new image
    // there needs an entry here too.
    static const QStringList chiavi{"centrale", "porta",     "pad",    "lirra", "tavelo",  "schedino",
                                    "RL7148",   "Fenlo",     "tcp",    "ter",   "terminale", "Server",
                                    "ttv",      "diretto",   "TLC",    "CMD",   "orbex",   "tob"};
    return chiavi;
}

QString ImmagineLink(const QString& tipo)
{
    static const QHash<QString, QString> immagini{
        {"LIR", "lirra"}, {"DIR", "diretto"}, {"PAD", "pad"}, {"SCH", "schedino"}, {"TVL", "tavelo"},
        {"BRK", "tavelo"}, {"OBX", "orbex"}, {"TCP", "tcp"}, {"TTV", "ttv"}, {"TOB", "tob"},
        {"TER", "ter"}, {"MON", "Server"}, {"REL", "RL7148"}, {"TLC", "TLC"}, {"CMD", "CMD"}};
    // A type the program does not create (TBK, TBS read from the database)
    // shows as a port.
    return immagini.value(tipo, QStringLiteral("porta"));
}

QString ImmagineFiglio(const QString& codiceFiglio)
{
    static const QHash<QString, QString> immagini{{"TER", "terminale"}, {"RLA", "Fenlo"}, {"RLB", "Fenlo"},
                                                  {"RLC", "Fenlo"},     {"TLA", "TLC"},   {"TLB", "TLC"},
                                                  {"VTP", "CMD"}};
    return immagini.value(codiceFiglio, QStringLiteral("centrale"));
}

QString CodiceFiglioPannello(const QString& tipo)
{
    static const QStringList conCentrale{TipoLink::TCP, TipoLink::TTV, TipoLink::TOB, TipoLink::TVL,
                                         TipoLink::BRK, TipoLink::OBX, TipoLink::PAD};
    // A type outside the list comes back unchanged: TER gives TER, shown as "terminale", while LIR
    // gives LIR, which ImmagineFiglio does not list and so shows as "centrale".
    return conCentrale.contains(tipo) ? QStringLiteral("CEN") : tipo;
}

NodoAlbero NodoRadice()
{
    return {kChiaveRadice, QString(), GetDescrWKS(gPostazione), QStringLiteral("porta")};
}

QString TestoNodoLink(int link)
{
    const Collegamento& c = gCollegamenti[link];
    if (TipoSenzaImpostazioni(c.tipo))
        return c.Descrizione;
    if (c.tipo == TipoLink::MON)
        return GetDescrLinkTCP(c, gPostazione);
    return GetDescrLinkSeriale(c);
}

QList<NodoAlbero> CostruisciAlbero()
{
    // Each link is appended before its children, so a tree can be filled from the list in one
    // pass.
    QList<NodoAlbero> nodi;
    for (int l = 1; l <= gCollegamenti.Conta(); ++l) {
        const Collegamento& c = gCollegamenti[l];
        if (c.IDseriale == -1)
            continue;
        const QString chiave = ChiaveLink(l);
        nodi.append({chiave, kChiaveRadice, TestoNodoLink(l), ImmagineLink(c.tipo)});
        const auto figlio = [&](const QString& codice, int n, const QString& testo) {
            nodi.append({ChiaveFiglio(l, codice, n), chiave, testo, ImmagineFiglio(codice)});
        };
        // Relay cards, recorders and tape controllers sit in global tables with no tie to a link,
        // so two REL links would both list every live card. The same holds for TLC and CMD.
        if (c.tipo == TipoLink::REL) {
            for (int n = 1; n <= gSchedeRelay.Conta(); ++n) {
                const SchedaRelay& s = gSchedeRelay[n];
                if (s.IdFenlo == -1)
                    continue;
                const QString codice = s.Tipo == 1 ? QStringLiteral("RLA") : s.Tipo == 2 ? QStringLiteral("RLB")
                                                                                          : QStringLiteral("RLC");
                figlio(codice, n, TestoSchedaRele(n));
            }
        } else if (c.tipo == TipoLink::TLC) {
            for (int n = 1; n <= gRegistratori.Conta(); ++n) {
                if (gRegistratori[n].idCamera != -1)
                    figlio(gRegistratori[n].Tipo == 2 ? QStringLiteral("TLB") : QStringLiteral("TLA"), n, TestoTelecamera(n));
            }
        } else if (c.tipo == TipoLink::CMD) {
            for (int n = 1; n <= gControlliTape.Conta(); ++n) {
                if (gControlliTape[n].idTape != -1)
                    figlio(QStringLiteral("VTP"), n, GetDescrTape(gControlliTape[n]));
            }
        } else {
            // Panels belong to their link, so the same n can occur under several links; the link
            // part of the key keeps them apart.
            for (int n = 1; n <= c.Schedini.Conta(); ++n) {
                if (c.Schedini[n].IdScheda != -1)
                    figlio(CodiceFiglioPannello(c.tipo), n, GetDescrSlot(c, c.Schedini[n]));
            }
        }
    }
    return nodi;
}

bool NessunLinkTipo(const QString& tipo)
{
    if (tipo == TipoLink::TVL || tipo == TipoLink::BRK || tipo == TipoLink::OBX)
        return true;
    for (const Collegamento& c : gCollegamenti) {
        // Asks for an id above 0, a narrower test than the -1 check of CostruisciAlbero.
        if (c.IDseriale > 0 && c.tipo == tipo)
            return false;
    }
    return true;
}

QString TestoSchedaRele(int scheda)
{
    const SchedaRelay& s = gSchedeRelay[scheda];
    // The same split as the child codes in CostruisciAlbero: 1, 2 and everything else. A new model
    // must be added in both places.
    const QString modello = s.Tipo == 1 ? QStringLiteral("RL-7124") : s.Tipo == 2 ? QStringLiteral("RL-4148")
                                                                                  : QStringLiteral("RL-7122");
    return modello + QLatin1Char(' ') + Format(s.IdFenlo, QStringLiteral("000")) + QLatin1Char(' ') + s.AddrLed
        + QLatin1Char(',') + Format(s.CardIndex, QStringLiteral("0")) + QLatin1Char(',') + Format(s.Irq, QStringLiteral("00"));
}

QString TestoTelecamera(int registratore)
{
    const TRegistratore& r = gRegistratori[registratore];
    const QString modello = r.Tipo == 1 ? QStringLiteral("V9") : r.Tipo == 2 ? QStringLiteral("V16") : QString();
    return modello + QLatin1Char(' ') + Format(r.idCamera, QStringLiteral("000")) + QLatin1Char(' ') + r.Descrizione;
}

int SalvaSchedaRele(qint16 id, const QString& AddrLed, qint32 CardIndex, qint32 Irq, int scheda, const QString& tipoNodo)
{
    if (scheda <= 0)
        scheda = gSchedeRelay.Aggiungi(SchedaRelay{});
    SchedaRelay& s = gSchedeRelay[scheda];
    s.IdFenlo = id;
    s.AddrLed = AddrLed;
    s.CardIndex = CardIndex;
    s.Irq = Irq;
    // Another `tipoNodo` leaves Tipo alone: an edited card keeps its model, a new one the default
    // of SchedaRelay.
    if (tipoNodo == QStringLiteral("RLA"))
        s.Tipo = 1;
    else if (tipoNodo == QStringLiteral("RLB"))
        s.Tipo = 2;
    else if (tipoNodo == QStringLiteral("RLC"))
        s.Tipo = 3;
    return scheda;
}

int SalvaTelecamera(qint16 id, const QString& Indirizzo, const QString& Descrizione, int registratore,
                    const QString& UserId, const QString& Password, qint16 Resolution, qint16 Twip,
                    const QString& tipoNodo)
{
    if (registratore <= 0)
        registratore = gRegistratori.Aggiungi(TRegistratore{});
    TRegistratore& r = gRegistratori[registratore];
    r.idCamera = id;
    r.Indirizzo = Indirizzo;
    r.Descrizione = Descrizione;
    r.UserId = UserId;
    r.Password = Password;
    r.Resolution = Resolution;
    r.Twip = Twip;
    if (tipoNodo == QStringLiteral("TLA"))
        r.Tipo = 1;
    else if (tipoNodo == QStringLiteral("TLB"))
        r.Tipo = 2;
    return registratore;
}

int SalvaVideoTape(qint16 id, int tape, const SceltaSeriale& scelta, const QString& tipoNodo)
{
    if (tape <= 0)
        tape = gControlliTape.Aggiungi(TControlloTape{});
    TControlloTape& t = gControlliTape[tape];
    // ControllaTape converts the port text with the same function, so the number stored is the
    // number that was checked.
    t.Porta = PortaDaTesto(scelta.NumPorta);
    ApplicaSceltaSeriale(scelta, t.Baude, t.DataBit, t.Parita, t.StopBit);
    t.idTape = id;
    if (tipoNodo == QStringLiteral("VTP"))
        t.Tipo = 1;
    return tape;
}

qint16 IdLinkLibero()
{
    return PrimoLibero(99, [](int n) {
        for (const Collegamento& c : gCollegamenti) {
            if (c.IDseriale == n)
                return true;
        }
        return false;
    });
}

qint16 IdSchedaLibero(int link)
{
    // A position outside the table has no panels to compare, and must not reach the index below.
    if (!gCollegamenti.Valido(link))
        return 1;
    return PrimoIdLibero(gCollegamenti[link].Schedini, &Schedino::IdScheda);
}

qint16 IdSchedaReleLibero()
{
    return PrimoIdLibero(gSchedeRelay, &SchedaRelay::IdFenlo);
}

qint16 IdTelecameraLibero()
{
    return PrimoIdLibero(gRegistratori, &TRegistratore::idCamera);
}

qint16 IdTapeLibero()
{
    return PrimoIdLibero(gControlliTape, &TControlloTape::idTape);
}

qint16 TerminaleProposto()
{
    return PrimoLibero(99, [](int n) {
        for (const Collegamento& c : gCollegamenti) {
            // Looks at the peer's terminal number, not the link id, and does not test IDseriale: a
            // deleted link that still has type TER keeps its number taken.
            if (c.tipo == TipoLink::TER && c.TerminalePeer == n)
                return true;
        }
        return false;
    });
}

qint16 ServerProposto()
{
    return PrimoLibero(99, [](int n) {
        // Tested before the links, so the own number ends the search even if a MON link holds it:
        // with ServId 3 and MON links on 1 and 2, the result is 3.
        if (n == gPostazione.ServId)
            return false;
        for (const Collegamento& c : gCollegamenti) {
            if (c.tipo == TipoLink::MON && c.ServIdPeer == n)
                return true;
        }
        return false;
    });
}

void MaiuscoloAZ(QString& testo)
{
    testo = Trim(testo);
    for (QChar& c : testo) {
        // Upper-case letters lie 32 below the lower-case ones, so 'f' (102) becomes 'F' (70); the
        // range test keeps accented letters out of this subtraction.
        if (c >= QLatin1Char('a') && c <= QLatin1Char('z'))
            c = QChar(c.unicode() - 32);
    }
}

bool ControllaHex(QString& testo)
{
    // The text is rewritten even when the answer is false; a caller that needs the original must
    // pass a copy. " 3f8 " becomes "3F8" and passes, "3g8" becomes "3G8" and fails.
    MaiuscoloAZ(testo);
    for (const QChar c : testo) {
        const bool cifra = c >= QLatin1Char('0') && c <= QLatin1Char('9');
        const bool lettera = c >= QLatin1Char('A') && c <= QLatin1Char('F');
        if (!cifra && !lettera)
            return false;
    }
    return true;
}

} // namespace velkor::links
