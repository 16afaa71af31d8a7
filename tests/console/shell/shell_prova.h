// Fixture of the console shell's tests: a fresh application folder, every
// global of start-up, main tick and exit at its start value, and the outside
// services replaced by fakes that record what the shell asks of them (the end
// of the program included, so that no test ends the test program).
#pragma once

#include "common/testi_lingua.h"
#include "console/links/apertura_collegamenti.h"
#include "console/shell/avvio.h"
#include "console/base/code_testi_console.h"
#include "console/base/codici_trama.h"
#include "console/base/collegamenti.h"
#include "console/shell/conferma.h"
#include "console/base/parametri.h"
#include "console/devices/componente_video.h"
#include "console/events/calendario_archivio.h"
#include "console/network/inoltro_terminali.h"
#include "console/network/login_server.h"
#include "console/network/messaggi_terminali.h"
#include "console/network/valori_analogici.h"
#include "console/maps/mappa_periferiche.h"
#include "console/events/suoni_eventi.h"
#include "console/base/routine_comuni.h"
#include "console/shell/servizi_esterni.h"
#include "console/base/interfaccia.h"
#include "console/base/stato_collegamenti.h"
#include "console/shell/tick_principale.h"
#include "console/shell/uscita.h"
#include "console/events/riconoscimento.h"
#include "console/events/coda_eventi.h"
#include "console/events/codici_evento.h"
#include "console/events/db_eventi.h"
#include "console/events/stack_finestre.h"
#include "tests/support/cartella_prova.h"

#include <QStringList>
#include <vector>

namespace velkor::prova {

// One link as the exit sees it.
struct LinkFinto {
    QString tipo;
    // The exit code can change this through ImpostaAttivoCollegamento, so a test can read it back
    // afterwards.
    bool attivo = false;
    bool portaAperta = false;
    bool tick = true; // its tick timer runs
};

class ShellProva : public CartellaProva {
protected:
    // The reset comes before the fakes because it also resets the service table and would wipe
    // them. A derived fixture that wants a real service assigns it after calling this method.
    void SetUp() override
    {
        CartellaProva::SetUp();
        AzzeraTutto();
        ServiziEsterni& s = Servizi();
        s.ContaCodaEventi = [this] { return m_eventi; };
        // Takes one event off the count that ContaCodaEventi reports, so a tick sees the queue
        // shrink. It stops at 0 and never makes the count negative.
        s.PescaEvento = [this] {
            Chiamata("PescaEvento");
            if (m_eventi > 0)
                --m_eventi;
        };
        s.InviaEventiAiTerminali = Registra("InviaEventiAiTerminali");
        // Empties the real print queue, since a recorder alone would leave its lines waiting and
        // the following ticks would ask for the print again.
        s.StampaEventiInCoda = [this] {
            Chiamata("StampaEventiInCoda");
            while (gCodaStampa.Conta() > 0)
                gCodaStampa.Preleva();
        };
        s.MostraFrmAck = Registra("MostraFrmAck");
        s.MostraFrmVA = Registra("MostraFrmVA");
        s.MostraFrmMsgTerminali = Registra("MostraFrmMsgTerminali");
        // MostraPasswordServer does not lower this count. A test that sets it must mark the window
        // open, or the request stays pending.
        s.ContaCodaPasswordServer = [this] { return m_passwordServer; };
        s.MostraPasswordServer = Registra("MostraPasswordServer");
        s.ControllaArchiviazione = Registra("ControllaArchiviazione");
        s.CreaStoricoOra = Registra("CreaStoricoOra");
        s.TravasaOra = Registra("TravasaOra");
        s.AggiornaPanelOra = Registra("AggiornaPanelOra");
        Interfaccia().Beep = Registra("Beep");
        s.ContaCollegamenti = [this] { return static_cast<qint16>(m_link.size()); };
        s.TipoCollegamento = [this](qint16 i) { return Link(i).tipo; };
        s.AttivoCollegamento = [this](qint16 i) { return Link(i).attivo; };
        s.ImpostaAttivoCollegamento = [this](qint16 i, bool attivo) { Link(i).attivo = attivo; };
        s.PortaCollegamentoAperta = [this](qint16 i) { return Link(i).portaAperta; };
        s.TickCollegamentoInCorso = [this](qint16 i) { return Link(i).tick; };
        s.UscitaRete = Registra("UscitaRete");
        s.ChiudiVideo = Registra("ChiudiVideo");
        s.ReteProntaPerUscire = [this] { return m_retePronta; };
        s.LogoutOperatore = Registra("LogoutOperatore");
        s.FineProgramma = Registra("FineProgramma");
        s.MostraLogin = Registra("MostraLogin");
        // The message is dropped and just the call is recorded, under a name distinct from the
        // shell's own FineProgramma.
        ImpostaFineProgrammaDBEventi([this](const QString&) { Chiamata("FineProgrammaDBEventi"); });
        s.NumeroOperatori = [this] { return m_operatori; };
    }

    // The installed fakes capture this fixture, so they are removed before it is destroyed;
    // otherwise the global tables would keep dangling pointers.
    void TearDown() override
    {
        AzzeraTutto();
        CartellaProva::TearDown();
    }

    // Runs before and after a test, so a test neither inherits global state nor leaves its own
    // behind. A new global used by the shell needs its reset here, or results would depend on the
    // order of the tests.
    static void AzzeraTutto()
    {
        ResetServiziEsterni();
        ResetInterfaccia();
        ResetTickPrincipale();
        ResetUscita();
        ResetCodeTestiConsole();
        ResetValoriAnalogici();
        ResetMsgTerminali();
        ResetStackFinestre();
        ResetRiconoscimento();
        ResetAperturaCollegamenti();
        ResetConferma();
        ResetAvvio();
        ResetCodiciTrama();
        ResetRoutineComuni();
        ResetCollegamenti();
        ResetStatoCollegamenti();
        ResetParametri();
        ResetDBEventi();
        ResetCodiciEvento();
        gCodaEventi.Svuota();
        TestiLingua::Istanza().Reset();
    }

    static void ImpostaParametro(int id, int valore) { gParametri[id] = valore; }

    // The returned function keeps the pointer and not a copy of the text, so the name must outlive
    // it, as a string literal does.
    std::function<void()> Registra(const char* nome)
    {
        return [this, nome] { Chiamata(nome); };
    }
    // Calls to different services go into one list in the order they happen, which lets a test
    // compare a whole sequence.
    void Chiamata(const char* nome) { m_chiamate << QString::fromLatin1(nome); }
    int Conta(const char* nome) const { return static_cast<int>(m_chiamate.count(QString::fromLatin1(nome))); }

    // Links are numbered from 1: link 1 is m_link[0]. Number 0 becomes a huge index after the
    // cast, and at() throws std::out_of_range for it as for a number past the end. Adding to
    // m_link can invalidate a reference obtained here.
    LinkFinto& Link(qint16 i) { return m_link.at(static_cast<size_t>(i - 1)); }

    // n main ticks.
    static void Ticks(int n)
    {
        for (int i = 0; i < n; ++i)
            Tick();
    }
    static void Accoda(CodaTesti& coda, int n)
    {
        // The texts are numbered from 0, so n = 2 adds "riga 0" and "riga 1"; with n = 0 the queue
        // is left as it was.
        for (int i = 0; i < n; ++i)
            coda.Accoda(QStringLiteral("riga %1").arg(i));
    }

    QStringList m_chiamate;
    // Empty unless a test fills it, so by default the exit sees no links.
    std::vector<LinkFinto> m_link;
    int m_eventi = 0;
    int m_passwordServer = 0;
    int m_operatori = 0;
    // Ready by default; a test sets it to false to make the exit wait for the network.
    bool m_retePronta = true;
};

} // namespace velkor::prova
