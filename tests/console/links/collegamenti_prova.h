// Fixture of the tests of the key table, the link opening and the link ticks:
// a fresh application folder, empty link table, key table and peripheral
// lists, the protocol steps replaced by recorders, and fake driver components
// that note every member call.
#pragma once

#include "common/componenti/brisko.h"
#include "common/componenti/diretto.h"
#include "common/componenti/orbex.h"
#include "common/componenti/tavelo.h"
#include "common/registro_componenti.h"
#include "console/links/passi_collegamenti.h"
#include "console/links/apertura_collegamenti.h"
#include "console/links/chiavi.h"
#include "console/base/codici_trama.h"
#include "console/base/collegamenti.h"
#include "console/links/driver_componenti.h"
#include "console/base/parametri.h"
#include "console/base/routine_comuni.h"
#include "console/base/stato_collegamenti.h"
#include "console/links/tick_collegamenti.h"
#include "console/shell/uscita.h"
#include "console/events/coda_eventi.h"
#include "console/events/codici_evento.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/periferica.h"
#include "tests/support/cartella_prova.h"

#include <QStringList>
#include <deque>
#include <memory>

namespace velkor::prova {

// What the fake components were asked, in order, and the texts they hold.
struct RegistroDriver {
    // One text per noted call, with its arguments. All the fakes write to this one list, so the
    // order of calls across different components can be compared too.
    QStringList chiamate;
    // Handed out front first to whichever fake asks next, whatever its class or link, so a test
    // with several links must queue the texts in polling order.
    std::deque<QString> testi;
    bool apriRiesce = true;
    qint16 tickScritto = 0; // written into Apri's argument when not 0
};

// A function-local static in an inline function is one object for the whole test program, so the
// fakes and the tests see the same register from any source file.
inline RegistroDriver& Driver()
{
    static RegistroDriver registro;
    return registro;
}

inline void Nota(const QString& chiamata)
{
    Driver().chiamate << chiamata;
}

// Takes the text out of the queue, so each one is delivered once. An empty queue yields a null
// string.
inline QString Prossimo()
{
    if (Driver().testi.empty())
        return {};
    QString t = Driver().testi.front();
    Driver().testi.pop_front();
    return t;
}

inline bool Apri(const char* classe, qint16& tick)
{
    // The tick is noted as received, before it may be overwritten: called with 120 and tickScritto
    // 55, the note says 120 and the caller gets 55 back. Both the note and the overwriting happen
    // even when the opening is set to fail.
    Nota(QStringLiteral("%1.Apri(%2)").arg(QLatin1String(classe)).arg(tick));
    if (Driver().tickScritto != 0)
        tick = Driver().tickScritto;
    return Driver().apriRiesce;
}

class TaveloFinto : public ITaveloComunica {
public:
    void Init() override { Nota("Tavelo.Init"); }
    void Add(qint16 porta, qint16 link) override { Nota(QStringLiteral("Tavelo.Add(%1,%2)").arg(porta).arg(link)); }
    // The namespace is spelled out because the member Apri hides the free function of the same
    // name; an unqualified call would find the one-argument member and not compile.
    bool Apri(qint16& tick) override { return prova::Apri("Tavelo", tick); }
    QString GetCePc(qint16) override { return Prossimo(); }
    QVariant ProntoPerUscire() override { return true; }
    void ShowDebug() override {}
    void Chiudi() override { Nota("Tavelo.Chiudi"); }
    void SetCodPeriferica(const QString& eprom, qint16 cod) override
    {
        Nota(QStringLiteral("Tavelo.SetCodPeriferica(%1,%2)").arg(eprom).arg(cod));
    }
    void SetSlotCodEprom(const QString& eprom, qint16 slot, const QString& modulo) override
    {
        Nota(QStringLiteral("Tavelo.SetSlotCodEprom(%1,%2,%3)").arg(eprom).arg(slot).arg(modulo));
    }
    void Tacita(qint16) override {}
    void Resetta(qint16) override {}
    void Escludi(qint16, const QString&, qint16, qint16, const QString&, qint16) override {}
};

// Unlike the other fakes, this one really stores its index, so a value set by the code under test
// can be read back. Uscita and Chiudi leave no note.
class OrbexFinto : public IHalvikOrbex {
public:
    qint16 IdxOrbex() const override { return m_idx; }
    void SetIdxOrbex(qint16 idx) override { m_idx = idx; }
    void Uscita() override {}
    void Init() override { Nota("Orbex.Init"); }
    void Add(qint16 porta, qint16 link) override { Nota(QStringLiteral("Orbex.Add(%1,%2)").arg(porta).arg(link)); }
    bool Apri(qint16& tick) override { return prova::Apri("Orbex", tick); }
    QString GetCePc(qint16) override { return Prossimo(); }
    QVariant ProntoPerUscire() override { return true; }
    void ShowDebug() override {}
    void Chiudi() override {}
    void SetCodPeriferica(qint16 indirizzo, qint16 cod) override
    {
        Nota(QStringLiteral("Orbex.SetCodPeriferica(%1,%2)").arg(indirizzo).arg(cod));
    }
    void SetPolarita(qint16, qint16 rele, qint16 polarita) override
    {
        // Zero polarity is not noted, so the list holds just the relays given one. Relay 3 with
        // polarity 2 adds "Orbex.SetPolarita(3,2)"; the address is left out of the text.
        if (polarita != 0)
            Nota(QStringLiteral("Orbex.SetPolarita(%1,%2)").arg(rele).arg(polarita));
    }
    void SetAbilitato(qint16, qint16 rele, bool abilitato) override
    {
        // Disabled relays leave no trace: a test recognises them by the missing note.
        if (abilitato)
            Nota(QStringLiteral("Orbex.SetAbilitato(%1)").arg(rele));
    }
    void Comanda(qint16, qint16, qint16) override {}

private:
    qint16 m_idx = 0;
};

class BriskoFinto : public IBriskoComunica {
public:
    void Init() override { Nota("Brisko.Init"); }
    void Add(qint16 porta, qint16 link) override { Nota(QStringLiteral("Brisko.Add(%1,%2)").arg(porta).arg(link)); }
    bool Apri(qint16& tick) override { return prova::Apri("Brisko", tick); }
    QString GetCePc(qint16) override { return Prossimo(); }
    // The only fake that reports it is not ready to exit; the other three answer true.
    QVariant ProntoPerUscire() override { return false; }
    void ShowDebug() override {}
    void Chiudi() override {}
    void SetCodPeriferica(qint16 cod) override { Nota(QStringLiteral("Brisko.SetCodPeriferica(%1)").arg(cod)); }
    void Comanda(qint16, qint16, qint16, qint16) override {}
};

class DirettoFinto : public IDirettoComunica {
public:
    void Init(qint16 porta, qint16 ServId, qint16 cod, qint16 soglia, qint16 tipo, qint16 antirimbalzo) override
    {
        Nota(QStringLiteral("Diretto.Init(%1,%2,%3,%4,%5,%6)").arg(porta).arg(ServId).arg(cod).arg(soglia).arg(tipo).arg(antirimbalzo));
    }
    bool Apri(qint16& tick) override { return prova::Apri("Diretto", tick); }
    QString GetCePc() override { return Prossimo(); }
    QVariant ProntoPerUscire() override { return true; }
    qint16 IdxDiretto() const override { return 0; }
    void SetIdxDiretto(qint16) override {}
    void SetMinTick(qint16) override {}
    void ShowDebug() override {}
    void Chiudi() override { Nota("Diretto.Chiudi"); }
    // The command is noted as hexadecimal bytes, since it may contain control characters that
    // would be unreadable in a failure message.
    void InviaComando(QString& comando) override { Nota("Diretto.InviaComando(" + comando.toLatin1().toHex(' ') + ")"); }
};

// A frame as its bytes in hexadecimal, blank-separated ("fe 05 00 ...").
inline QString Esa(const QString& trama)
{
    // Each character of a frame stands for one byte. Latin-1 keeps the values 0 to 255 as they
    // are, so characters 0xFE and 0x05 become "fe 05".
    return QString::fromLatin1(trama.toLatin1().toHex(' '));
}

class CollegamentiProva : public CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        // The reset comes before the station's values are set, so each test starts from the same
        // state whatever ran before it.
        AzzeraTutto();
        // Application and data folders are the same temporary directory, so files written through
        // either path stay inside the test's own folder.
        gPathApp = m_dir.path() + QLatin1Char('/');
        gPathDati = gPathApp;
        gPostazione.ServId = 1;
        gPostazione.NumTerminale = 0;
        gPostazione.IdWKS = 100;
        // Also the number of event states the key tests expect in each key.
        gMaxCodEvento = 124;
    }

    void TearDown() override
    {
        // The globals are cleared before the base class finishes, in the reverse order of SetUp.
        AzzeraTutto();
        CartellaProva::TearDown();
    }

    static void AzzeraTutto()
    {
        FrmComm::Istanza().Reset();
        // The components in use are released before their classes leave the registry and before
        // the register is replaced, so whatever they note while being released is wiped with the
        // rest.
        RilasciaDriverComponenti();
        for (const QString& classe : {kClasseTavelo, kClasseOrbex, kClasseBrisko, kClasseDiretto})
            RegistroComponenti::Rimuovi(classe);
        Driver() = RegistroDriver();
        ResetPassiCollegamenti();
        ResetAperturaCollegamenti();
        ResetChiavi();
        ResetListePeriferiche();
        ResetStatoCollegamenti();
        ResetCollegamenti();
        ResetUscita();
        ResetParametri();
        ResetCodiciTrama();
        ResetCodiciEvento();
        gCodaEventi.Svuota();
        ResetRoutineComuni();
    }

    // SetUp does not call this: a test that needs drivers asks for them. Each factory makes a new
    // object, but what it notes goes to the shared register.
    static void RegistraDriverFinti()
    {
        RegistroComponenti::Registra(kClasseTavelo, [] { return std::make_unique<TaveloFinto>(); });
        RegistroComponenti::Registra(kClasseOrbex, [] { return std::make_unique<OrbexFinto>(); });
        RegistroComponenti::Registra(kClasseBrisko, [] { return std::make_unique<BriskoFinto>(); });
        RegistroComponenti::Registra(kClasseDiretto, [] { return std::make_unique<DirettoFinto>(); });
    }

public:
    // A link of the table with `slot` slots whose addresses are 1..n (the
    // event tests put their keys on such links too).
    static qint16 NuovoLink(const QString& tipo, int slot = 0, qint16 porta = 1)
    {
        Collegamento c;
        c.tipo = tipo;
        // One more than the links already present, so after a reset the serial number equals the
        // index returned: 1, then 2.
        c.IDseriale = static_cast<qint16>(gNumCollegamenti() + 1);
        c.Porta = porta;
        c.Baude = QStringLiteral("9600");
        c.Parita = QStringLiteral("N");
        c.DataBit = QStringLiteral("8");
        c.StopBit = QStringLiteral("1");
        for (int j = 1; j <= slot; ++j) {
            Schedino s;
            s.IDseriale = c.IDseriale;
            s.IdScheda = static_cast<qint16>(j);
            s.ServId = gPostazione.ServId;
            c.Schedini.Aggiungi(s);
        }
        // The slots are added first, so the link enters the table complete. They carry the server
        // but no unit code until Lega or the test sets one.
        return static_cast<qint16>(gCollegamenti.Aggiungi(c));
    }

protected:
    // A peripheral of this server of the given type with the given active
    // sectors (sector 0 for the types without sectors).
    static std::unique_ptr<TPeriferica> Periferica(qint16 cod, qint16 tipo, std::initializer_list<int> settori = {},
                                                   const QString& codiceUso = QStringLiteral("1111"))
    {
        auto rec = std::make_unique<TPeriferica>();
        // The record is cleared first, because the fields set below would otherwise be lost.
        clearperiferica(gPostazione.ServId, cod, *rec);
        rec->Descrizione = QStringLiteral("Centrale %1").arg(cod);
        rec->Tipo = tipo;
        rec->CodiceUso = codiceUso; // sector 0 mirrors the peripheral's own code
        // Active is -1 and inactive 0. Type 1 with sectors 2 and 5 therefore has sector 0 off and
        // those two on, while type 0 has just sector 0 on.
        rec->Settori[0].Attivo = TipoConSettori(tipo) ? 0 : -1;
        rec->Settori[0].CodiceUso = codiceUso;
        for (int s : settori) {
            rec->Settori[s].Attivo = -1;
            rec->Settori[s].CodiceUso = codiceUso;
        }
        return rec;
    }

    // Binds rec to slot `slot` of link `link` and creates its keys.
    static void Lega(const TPeriferica& rec, qint16 link, qint16 slot)
    {
        Schedino& s = gCollegamenti[link].Schedini[slot];
        // The slot must exist, and its previous unit is simply overwritten: a test that wants the
        // old keys gone calls RemoveKey first. The record is not saved to the database here.
        s.CodPeriferica = rec.CodPeriferica;
        s.ServId = rec.ServId;
        AddKeyTerminale(rec, link, slot);
    }
};

} // namespace velkor::prova
