// What start-up, the main tick and the exit ask of the console's other
// modules, gathered in one replaceable set. The console runs with the
// defaults, which call the owning modules; a test puts its own functions in
// place to steer the queues, the links and the components and to watch what
// the main tick does (and that the program ends) without ending the test.
#pragma once

#include <QString>
#include <functional>

namespace velkor {

struct ServiziEsterni {
    ServiziEsterni();

    // Internal event queue and the dispatcher that takes one record.
    std::function<int()> ContaCodaEventi;
    std::function<void()> PescaEvento;
    // Side queues of the main tick.
    std::function<void()> InviaEventiAiTerminali;
    std::function<void()> StampaEventiInCoda;
    // Every tick: the event lines the printer has written confirmed.
    std::function<void()> ConfermaStampaEventi;
    std::function<void()> MostraFrmAck;
    std::function<void()> MostraFrmVA;
    std::function<void()> MostraFrmMsgTerminali;
    std::function<int()> ContaCodaPasswordServer;
    std::function<void()> MostraPasswordServer;
    // Archive jobs and top bar.
    std::function<void()> ControllaArchiviazione;
    std::function<void()> CreaStoricoOra;
    std::function<void()> TravasaOra;
    std::function<void()> AggiornaPanelOra;
    // Link table: count, type code, Attivo flag, serial port open, tick running.
    std::function<qint16()> ContaCollegamenti;
    std::function<QString(qint16)> TipoCollegamento;
    std::function<bool(qint16)> AttivoCollegamento;
    std::function<void(qint16, bool)> ImpostaAttivoCollegamento;
    std::function<bool(qint16)> PortaCollegamentoAperta;
    std::function<bool(qint16)> TickCollegamentoInCorso;
    // Network object and components during the exit.
    std::function<void()> UscitaRete;
    std::function<void()> ChiudiVideo;
    std::function<bool()> ReteProntaPerUscire;
    std::function<bool()> TaveloProntoPerUscire;
    std::function<bool()> OrbexProntoPerUscire;
    std::function<bool()> BriskoProntoPerUscire;
    std::function<bool()> DirettoProntoPerUscire;
    // Operators.
    std::function<void()> LogoutOperatore;
    std::function<int()> NumeroOperatori;
    std::function<void()> MostraLogin;
    // The end of the program: by default the application's event loop is
    // asked to quit (also when it has not started yet).
    std::function<void()> FineProgramma;
};

// The console's set; tests assign members and call ResetServiziEsterni after.
ServiziEsterni& Servizi();
void ResetServiziEsterni();

} // namespace velkor
