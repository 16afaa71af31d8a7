/*
 * Fills and copies link, slot and workstation records and reads a terminal's event filter.
 * InitSlot and CopiaSlot each set only part of a slot; CopiaLinks runs them in that order, so that
 * fields only InitSlot sets hold defaults in the copy. The functions share no state and work on
 * what the caller passes.
 */
#include "common/record_collegamenti.h"

namespace velkor {

QString TestoIndirizzoIP(const std::array<qint16, 4>& ottetti)
{
    return QStringLiteral("%1.%2.%3.%4").arg(ottetti[0]).arg(ottetti[1]).arg(ottetti[2]).arg(ottetti[3]);
}

void InitSlot(Schedino& slot)
{
    slot.CodPeriferica = 0;
    slot.KeySettore.fill(0);
    slot.Descrizione.clear();
    slot.IDseriale = 0;
    slot.IdScheda = 0;
    slot.IndPAD = QStringLiteral("11111111");
    slot.ServId = 0;
    slot.NumTerminale = 0;
    slot.SA = {255, 255, 255, 255};
    // The text form of the address in SA above: a change to one needs the same change to the
    // other.
    slot.IndirizzoIP = QStringLiteral("255.255.255.255");
    slot.PortaBase = 1001;
    slot.Remoto = 0;
    slot.Abilitato = true;
    slot.Connesso = false;
    slot.Guasto = false;
    slot.AttesaLogin = false;
    slot.timeout = 10;
    slot.ListaCentrali.Svuota();
    slot.FiltroEventi = QStringLiteral("1");
    slot.StatoRichiesto = false;
    slot.StatoConfermato = false;
    slot.Allineata = false;
    slot.UltimaModifica = QStringLiteral("00:00:0000000000");
    slot.OggettoRete.reset();
}

// Fields not assigned here keep what the destination held, so a caller that wants nothing left
// over runs InitSlot on it first.
void CopiaSlot(const Schedino& s, Schedino& d)
{
    d.Descrizione = s.Descrizione;
    d.IDseriale = s.IDseriale;
    d.IdScheda = s.IdScheda;
    d.ServId = s.ServId;
    d.NumTerminale = s.NumTerminale;
    d.IndPAD = s.IndPAD;
    d.SA = s.SA;
    d.IndirizzoIP = s.IndirizzoIP;
    d.PortaBase = s.PortaBase;
    d.Abilitato = s.Abilitato;
    d.Connesso = s.Connesso;
    d.AttesaLogin = s.AttesaLogin;
    d.Guasto = s.Guasto;
    d.Remoto = s.Remoto;
    d.CodPeriferica = s.CodPeriferica;
    d.FiltroEventi = s.FiltroEventi;
    d.timeout = s.timeout;
    d.KeySettore = s.KeySettore;
    d.ListaCentrali = s.ListaCentrali;
}

Postazione PostazioneAutonoma(const QString& descrizione)
{
    Postazione p;
    p.Descrizione = descrizione;
    // Must agree with the next two fields: 1 x 100 + 0 = 100, which is also what CodiceStazione
    // computes from them.
    p.IdWKS = 100;
    p.ServId = 1;
    p.NumTerminale = 0;
    p.tipoWKS = RuoloWKS::StandAlone;
    return p;
}

Collegamento LinkSeriale(qint16 id, const QString& tipo, const QString& descrizione)
{
    Collegamento c;
    c.IDseriale = id;
    c.tipo = tipo;
    c.Descrizione = descrizione;
    c.Porta = id;
    c.Baude = QStringLiteral("9600");
    c.Parita = QStringLiteral("N");
    c.DataBit = QStringLiteral("8");
    c.StopBit = QStringLiteral("1");
    // Only the octets are set: the text form IndirizzoIP stays empty and TimeOut stays 0.
    c.MA = {255, 255, 255, 255};
    return c;
}

// The two tables must be different objects: InitSlot clears the target slot before CopiaSlot reads
// the source slot.
void CopiaLinks(const Tabella1<Collegamento>& sorgente, Tabella1<Collegamento>& destinazione)
{
    destinazione.Ridimensiona(sorgente.Conta());
    for (int i = 1; i <= sorgente.Conta(); ++i) {
        const Collegamento& s = sorgente[i];
        Collegamento& d = destinazione[i];
        d.tipo = s.tipo;
        d.Descrizione = s.Descrizione;
        d.IDseriale = s.IDseriale;
        d.Porta = s.Porta;
        d.ServIdPeer = s.ServIdPeer;
        d.TerminalePeer = s.TerminalePeer;
        d.Baude = s.Baude;
        d.Parita = s.Parita;
        d.DataBit = s.DataBit;
        d.StopBit = s.StopBit;
        d.MA = s.MA;
        d.IndirizzoIP = s.IndirizzoIP;
        d.Remoto = s.Remoto;
        d.TimeOut = s.TimeOut;
        // The slot count always follows the source: a link without slots
        // leaves none behind from an earlier copy.
        d.Schedini.Ridimensiona(s.NumSchedini());
        for (int j = 1; j <= s.NumSchedini(); ++j) {
            InitSlot(d.Schedini[j]);
            CopiaSlot(s.Schedini[j], d.Schedini[j]);
        }
    }
}

// With the filter "102", code 1 passes (1 is odd), codes 2 and 3 are blocked (0 and 2 are even)
// and code 4 passes, being past the end. An empty filter passes every code from 1 on.
bool CodiceInoltrato(const QString& filtro, int codice)
{
    if (codice < 1)
        return false;
    if (codice > filtro.size())
        return true;
    const QChar c = filtro.at(codice - 1);
    return c.isDigit() && c.digitValue() % 2 == 1;
}

} // namespace velkor
