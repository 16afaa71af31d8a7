/*
 * Keeps the table of serial ports and their panels, and applies the console's set-up to it.
 * AddOrbex must create the port before AddCentraleOrbex binds panels to it, and the polarity and
 * enabling of outputs are ignored until a panel exists at the given address. Binding also
 * maintains CentraleCorrente, through which the decoding reaches the panel in service. The
 * procedures that change a panel log an exception instead of passing it on.
 */
#include "drivers/orbex/gestione_orbex.h"

#include "common/errore.h"
#include "common/registro_errori.h"
#include "drivers/orbex/debug_orbex.h"

namespace velkor {

namespace {

Tabella1<PortaOrbex> g_porte;

} // namespace

Tabella1<PortaOrbex>& PorteOrbex() { return g_porte; }
int NumPorteOrbex() { return g_porte.Conta(); }

ElementiPorte& ElementiOrbex()
{
    static ElementiPorte elementi(QStringLiteral("error Orbex:Tick"));
    return elementi;
}

ElementoPorta* ElementoOrbex(int n) { return ElementiOrbex().Elemento(n); }

void InitOrbex() { g_porte.Svuota(); }

void RilasciaOrbex()
{
    g_porte.Svuota();
    ElementiOrbex().Rilascia();
    DebugOrbex::Istanza().Svuota();
    AzzeraSegnalazioniDecodifica();
}

void InitPortaOrbex(PortaOrbex& p, qint16 ics)
{
    p.ics = ics;
    p.Aperta = false;
    p.TramaPronta = false;
    p.TramaRicevuta.clear();
    p.BufferRicezione.clear();
    p.Stato = StatoOrbex::Scegli;
    p.Ticks = 0;
    p.Libera = true;
    p.Centrali.Svuota();
    p.Uscita = NuovaCodaDriver(QStringLiteral("Orbex uscita link %1").arg(ics));
}

void InitCentraleOrbex(CentraleOrbex& c)
{
    c.CodPer = 0;
    c.Address = 0;
    c.Guasto = false;
    c.RichiestaTenuta.clear();
    c.Tentativi = 0;
    c.Polarita.fill(false);
    c.Abilitato.fill(false);
}

qint16 AddOrbex(qint16 porta, qint16 ics)
{
    const int n = g_porte.Aggiungi(PortaOrbex{});
    PortaOrbex& p = g_porte[n];
    InitPortaOrbex(p, ics);
    p.Indice = static_cast<qint16>(n);
    p.Stato = StatoOrbex::Scegli;
    p.CentraleCorrente = 0;
    try {
        ElementoPorta& e = ElementiOrbex().Carica(n);
        // The handler carries the port's number, not a reference, so emptying the table does not
        // leave it pointing at a destroyed record.
        e.Tick.SetHandler([n] { TimerOrbex(n); });
        // InitOrbex keeps the control elements, so this one may have served an earlier port; it is
        // stopped before it takes the new settings.
        e.Ferma();
        e.Comunicazione.SetCommPort(porta);
        e.Comunicazione.SetSettings(QStringLiteral("9600,n,8,1"));
    } catch (const std::exception& ex) {
        LogErrore(0, 0, NumeroDi(ex), QStringLiteral("error Orbex: AddOrbex"));
    }
    // The record stays in the table and its index is returned even when setting up the control
    // element failed.
    return static_cast<qint16>(n);
}

namespace {

// Tables count from 1, so 0 can stand for an address that has no panel.
int TrovaCentrale(PortaOrbex& p, qint16 Address)
{
    for (int i = 1; i <= p.Centrali.Conta(); ++i) {
        if (p.Centrali[i].Address == Address)
            return i;
    }
    return 0;
}

} // namespace

void AddCentraleOrbex(PortaOrbex& p, qint16 Address, qint16 CodPer)
{
    try {
        int i = TrovaCentrale(p, Address);
        if (i == 0) {
            CentraleOrbex nuova;
            nuova.Comandi = NuovaCodaDriver<CodaByte>(QStringLiteral("Orbex comandi centrale %1").arg(Address));
            nuova.Sequenza = kSequenzaInizialeOrbex;
            i = p.Centrali.Aggiungi(std::move(nuova));
        } else if (p.Centrali[i].CodPer == CodPer) {
            // Repeating the same binding changes nothing, so the outputs' settings and the queued
            // commands survive it.
            return;
        }
        // A binding replaces the address's panel (0 leaves it unserved); the
        // commands still queued were the old panel's and are dropped.
        CentraleOrbex& c = p.Centrali[i];
        InitCentraleOrbex(c);
        if (c.Comandi)
            c.Comandi->Svuota();
        c.Address = Address;
        c.CodPer = CodPer;
        if (CodPer != 0) {
            // The first panel served becomes the current one and sets the port going; later
            // bindings leave the current panel alone.
            if (p.CentraleCorrente == 0)
                p.CentraleCorrente = static_cast<qint16>(i);
            return;
        }
        // After an address is unbound, the port falls idle (0) only if no other panel on it is
        // served. A current panel already chosen is not moved here.
        int servita = 0;
        for (int j = 1; j <= p.Centrali.Conta() && servita == 0; ++j) {
            if (p.Centrali[j].CodPer != 0)
                servita = j;
        }
        if (servita == 0)
            p.CentraleCorrente = 0;
        else if (p.CentraleCorrente == 0)
            p.CentraleCorrente = static_cast<qint16>(servita);
    } catch (const std::exception& ex) {
        LogErrore(0, 0, NumeroDi(ex), QStringLiteral("error Orbex: AddCentraleOrbex"));
    }
}

void SetPolaritaOrbex(PortaOrbex& p, qint16 Address, qint16 NumeroRele, bool Pol)
{
    try {
        const int i = TrovaCentrale(p, Address);
        if (NumeroRele < 1 || NumeroRele > kNumUsciteOrbex || i == 0)
            return;
        CentraleOrbex& c = p.Centrali[i];
        // Setting the same polarity again must not erase the reported values, or the console would
        // receive the output's state once more.
        if (c.Polarita[NumeroRele] == Pol)
            return;
        c.Polarita[NumeroRele] = Pol;
        // The output's reported values are forgotten, so that the next data
        // block reports the output again in its new sense.
        for (qint32& v : c.ValoriStato) {
            // The two tests match the output's state 0 and state 1 values. For relay 3 these are
            // 24, where 24 / 10 + 1 = 3, and 10024, where 10024 / 10 = 1002 = 3 + 999.
            if (v / 10 + 1 == NumeroRele || v / 10 == NumeroRele + 999)
                v = 0;
        }
        c.UltimoBlocco.clear();
    } catch (const std::exception& ex) {
        LogErrore(0, 0, NumeroDi(ex), QStringLiteral("error Orbex: SetPolaritaOrbex"));
    }
}

void SetAbilitatoOrbex(PortaOrbex& p, qint16 Address, qint16 NumeroRele, bool Valore)
{
    try {
        const int i = TrovaCentrale(p, Address);
        if (NumeroRele < 1 || NumeroRele > kNumUsciteOrbex || i == 0)
            return;
        CentraleOrbex& c = p.Centrali[i];
        if (c.Abilitato[NumeroRele] == Valore)
            return;
        c.Abilitato[NumeroRele] = Valore;
        // A disabled output gives no further values in RecordUscita, so its restore is sent at
        // once. Enabling sends nothing here; the output shows up when a later block is decoded.
        if (!Valore) {
            p.Uscita->Accoda(TestoConsoleOrbex(c.CodPer, QLatin1Char('R'), QStringLiteral("024"), QStringLiteral("99"),
                                               Format(NumeroRele, QStringLiteral("000"))));
            AddVoceOrbex(QStringLiteral("DISATTIVA RELE %1").arg(NumeroRele));
        }
    } catch (const std::exception& ex) {
        LogErrore(0, 0, NumeroDi(ex), QStringLiteral("error Orbex: SetAbilitatoOrbex"));
    }
}

// CodPer 7, "E", code 012, sector 99 and element 013 give "G007E01299013".
QString TestoConsoleOrbex(qint16 CodPer, QChar lettera, const QString& codice, const QString& settore,
                          const QString& elemento)
{
    return QLatin1Char('G') + Format(CodPer, QStringLiteral("000")) + lettera + codice + settore + elemento;
}

} // namespace velkor
