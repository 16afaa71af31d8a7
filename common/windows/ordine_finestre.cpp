#include "common/windows/ordine_finestre.h"

#include <algorithm>
#include <functional>
#include <set>

namespace velkor {

namespace {

// Chains of windows (held, holding, shown above) are short; a loop in them,
// which a window declared over its own holder would make, ends here.
constexpr int kMaxCatena = 32;

} // namespace

DecisioneTasti DecidiTasti(CausaFinestra causa, bool inputDalTick, bool rivolta, AttoOperatore atto,
                           Pressione pressione)
{
    const bool daSe = causa == CausaFinestra::Timer || causa == CausaFinestra::Evento;
    DecisioneTasti d;
    d.tastiera = !daSe || !inputDalTick;
    // Text, Tab and the window's own request are never held back.
    const bool libero = atto == AttoOperatore::Nessuno || atto == AttoOperatore::Testo || atto == AttoOperatore::Tab;
    // A key not pressed for it reaches nothing in it, and a held one no button.
    if (causa != CausaFinestra::Operatore && atto != AttoOperatore::Nessuno
        && (pressione == Pressione::DaPrima || (pressione == Pressione::Ripetuta && !libero))) {
        d.rivolta = rivolta;
        return d;
    }
    d.rivolta = causa == CausaFinestra::Operatore || rivolta || atto == AttoOperatore::Clic
        || atto == AttoOperatore::Accordo;
    d.agisce = d.rivolta || libero;
    return d;
}

OrdineFinestre::Stato& OrdineFinestre::Di(IdFinestra f)
{
    return m_finestre[f];
}

const OrdineFinestre::Stato* OrdineFinestre::Trova(IdFinestra f) const
{
    const auto it = m_finestre.find(f);
    return it == m_finestre.end() ? nullptr : &it->second;
}

bool OrdineFinestre::Visibile(IdFinestra f) const
{
    const Stato* s = f ? Trova(f) : nullptr;
    return s && s->visibile;
}

void OrdineFinestre::Dichiara(IdFinestra f, RuoloFinestra ruolo, int livello)
{
    if (!f)
        return;
    Stato& s = Di(f);
    s.ruolo = ruolo;
    s.livello = ruolo == RuoloFinestra::Risposta ? livello : 0;
    // A declared role takes the place of what was gathered from where the
    // window was opened.
    if (ruolo != RuoloFinestra::Comune)
        s.sopra = 0;
}

void OrdineFinestre::DichiaraZona(IdFinestra f)
{
    m_zona = f;
}

void OrdineFinestre::Modale(IdFinestra f, bool modale)
{
    if (f)
        Di(f).modale = modale;
}

void OrdineFinestre::Tiene(IdFinestra chi, IdFinestra tenuta)
{
    if (!chi || !tenuta || chi == tenuta)
        return;
    // A window held by another holds nothing over it in its turn: the one
    // that held it before lets it go; taken over by an answer window, until
    // that one lets it go in its turn (the links window that held the main
    // window when the server's login took it over holds it again after the
    // login). And no window holds itself through others: held, directly or
    // through others, by `tenuta`, `chi` is let go by the window that holds
    // it.
    IdFinestra presaDa = 0;
    for (auto& [id, s] : m_finestre)
        if (s.tiene == tenuta && id != chi) {
            s.tiene = 0;
            presaDa = id;
        }
    if (presaDa || Di(chi).tiene != tenuta)
        Di(chi).presaDa = Ruolo(chi) == RuoloFinestra::Risposta ? presaDa : 0;
    IdFinestra su = chi;
    for (int passi = 0; passi < kMaxCatena && (su = Detentore(su, true)) != 0; ++passi)
        if (su == tenuta) {
            Di(Detentore(chi, true)).tiene = 0;
            break;
        }
    Di(chi).tiene = tenuta;
    Di(chi).perEvento = false;
    Di(chi).davantiA = 0;
    if (Di(chi).sopra == tenuta)
        Di(chi).sopra = 0;
    // Held, it goes with the group of the window that holds it.
    Di(tenuta).perEvento = false;
    Di(tenuta).davantiA = 0;
    if (Visibile(chi)) {
        Di(chi).recente = ++m_contatore;
        if (!m_fuoco || m_fuoco == tenuta || !Visibile(m_fuoco))
            m_fuoco = Candidato(chi, CausaFinestra::Operatore, false);
    }
}

void OrdineFinestre::Rilascia(IdFinestra chi)
{
    const Stato* s = Trova(chi);
    if (!s || !s->tiene)
        return;
    const IdFinestra tenuta = s->tiene;
    const IdFinestra presaDa = s->presaDa;
    Di(chi).tiene = 0;
    Di(chi).presaDa = 0;
    // Taken over from a window still shown that held it: that one holds it again.
    if (Visibile(presaDa) && !Di(presaDa).tiene) {
        Di(presaDa).tiene = tenuta;
        return;
    }
    // Given back, it comes up where the holding window was. Given back by
    // the window he works in, it comes in front also of another window that
    // holds the console (the archive search left open behind the reception
    // that Comandi held), as an event's window, until he goes back to that
    // one: with the focus, where he was working. Not when he opened windows
    // while it was held: those stay in front of it.
    const bool aperte = std::any_of(m_finestre.begin(), m_finestre.end(),
                                    [&](const auto& f) { return f.second.davantiA == tenuta && f.second.visibile; });
    if (Visibile(tenuta) && Di(tenuta).ruolo != RuoloFinestra::Principale) {
        Di(tenuta).recente = ++m_contatore;
        if ((m_fuoco == chi || DiscendeDa(m_fuoco, chi)) && !aperte && !InGruppo(tenuta) && CeUnDetentore())
            Di(tenuta).perEvento = true;
    }
    // The windows the operator opened while it was held stay in front of it.
    for (auto& [id, s] : m_finestre)
        if (s.davantiA == tenuta) {
            s.davantiA = 0;
            s.perEvento = s.visibile;
        }
}

void OrdineFinestre::Restituita(IdFinestra tenuta)
{
    for (auto& [id, s] : m_finestre)
        if (s.tiene == tenuta)
            Rilascia(id);
}

void OrdineFinestre::Sopra(IdFinestra f, IdFinestra sotto)
{
    if (!f || f == sotto)
        return;
    // No window lies above itself through others: above a window that lies,
    // directly or through others, above `f`, the one directly above `f`
    // lets it go.
    if (const IdFinestra sopraF = DiscendeDa(sotto, f))
        Di(sopraF).sopra = 0;
    Di(f).sopra = sotto;
}

IdFinestra OrdineFinestre::TenutaDa(IdFinestra chi) const
{
    const Stato* s = Trova(chi);
    return s && Visibile(s->tiene) ? s->tiene : 0;
}

RuoloFinestra OrdineFinestre::Ruolo(IdFinestra f) const
{
    const Stato* s = Trova(f);
    return s ? s->ruolo : RuoloFinestra::Comune;
}

int OrdineFinestre::Livello(IdFinestra f) const
{
    const Stato* s = Trova(f);
    return s ? s->livello : 0;
}

bool OrdineFinestre::LavoroInCorso() const
{
    return CeUnDetentore() || RispostaInCima() != 0;
}

IdFinestra OrdineFinestre::Detentore(IdFinestra f, bool ancheNascosta) const
{
    if (!f)
        return 0;
    for (const auto& [id, s] : m_finestre)
        if (s.tiene == f && (ancheNascosta || s.visibile))
            return id;
    return 0;
}

bool OrdineFinestre::Tenuta(IdFinestra f) const
{
    return Detentore(f) != 0;
}

bool OrdineFinestre::InGruppo(IdFinestra f) const
{
    const Stato* s = Trova(f);
    if (!s || !s->visibile || s->ruolo == RuoloFinestra::Principale || s->ruolo == RuoloFinestra::Risposta)
        return false;
    if (Visibile(s->tiene) || Tenuta(f))
        return true;
    // Shown above the main window (a message box of its menus) it holds the
    // main window as a set-up window does.
    return Visibile(s->sopra) && Ruolo(s->sopra) == RuoloFinestra::Principale;
}

IdFinestra OrdineFinestre::TenutaAccanto() const
{
    for (const auto& [id, s] : m_finestre)
        if (s.visibile && s.ruolo != RuoloFinestra::Principale && Tenuta(id))
            return id;
    return 0;
}

bool OrdineFinestre::CeUnDetentore() const
{
    return std::any_of(m_finestre.begin(), m_finestre.end(), [this](const auto& f) { return InGruppo(f.first); });
}

bool OrdineFinestre::PiuInBasso(IdFinestra a, IdFinestra b) const
{
    const Stato* sa = Trova(a);
    const Stato* sb = Trova(b);
    return sa->livello != sb->livello ? sa->livello < sb->livello : sa->recente < sb->recente;
}

IdFinestra OrdineFinestre::RispostaInCima() const
{
    IdFinestra cima = 0;
    for (const auto& [id, s] : m_finestre)
        if (s.visibile && s.ruolo == RuoloFinestra::Risposta && (!cima || PiuInBasso(cima, id)))
            cima = id;
    return cima;
}

bool OrdineFinestre::SuRisposte(IdFinestra f) const
{
    const Stato* s = Trova(f);
    return s && s->visibile && (s->chiestaSuRisposta || s->premuta) && (m_fuoco == f || DiscendeDa(m_fuoco, f))
        && Visibile(m_fuoco);
}

void OrdineFinestre::Richiesta(IdFinestra f, CausaFinestra causa)
{
    // Asked for by the operator (the writing window from the links window,
    // the exit confirmation) while an answer window that came by itself is
    // shown: he turns to it, so it comes above that window, which would
    // otherwise hide the window that takes his keys, a message box of his
    // window among them. Only a window of his own work: not a window beside
    // the work (the reception, a map), not a window held. So too an answer
    // window he opens, not shown above another, under one of a higher level
    // (the answer to a message while an acknowledgement waits).
    Stato& s = Di(f);
    const bool sua = s.ruolo == RuoloFinestra::Comune
        || (s.ruolo == RuoloFinestra::Risposta && CopertaDaRisposta(f) && !Visibile(s.sopra));
    if (causa == CausaFinestra::Operatore && sua && !Tenuta(f) && RispostaInCima())
        s.chiestaSuRisposta = true;
}

bool OrdineFinestre::CopertaDaRisposta(IdFinestra f) const
{
    const IdFinestra r = RispostaInCima();
    return r && Livello(r) > Livello(f);
}

IdFinestra OrdineFinestre::DiscendeDa(IdFinestra f, IdFinestra da) const
{
    int passi = 0;
    for (const Stato* s = Trova(f); s && s->sopra && passi < kMaxCatena; f = s->sopra, s = Trova(f), ++passi)
        if (s->sopra == da)
            return f;
    return 0;
}

std::vector<IdFinestra> OrdineFinestre::Ordine() const
{
    const auto perRecente = [this](IdFinestra a, IdFinestra b) { return Trova(a)->recente < Trova(b)->recente; };
    std::vector<IdFinestra> principale, accanto, lavoro, evento, risposte, avvisi, chieste, avvisiNuovi, login, telecamere;
    std::vector<std::vector<IdFinestra>> gruppi;
    std::map<IdFinestra, std::vector<IdFinestra>> sopra;
    for (const auto& [id, s] : m_finestre) {
        if (!s.visibile)
            continue;
        // Holding or held, a window goes with its group; an answer window
        // goes by its level, whatever window it was shown from.
        if (Visibile(s.sopra) && Ruolo(s.sopra) != RuoloFinestra::Principale && s.ruolo != RuoloFinestra::Risposta
            && !Visibile(s.tiene) && !Tenuta(id) && !SuRisposte(id)) {
            sopra[s.sopra].push_back(id);
            continue;
        }
        // Opened by the operator while the window beside the work is held,
        // back below the holding window: directly above the held window.
        if (!s.perEvento && Visibile(s.davantiA) && Tenuta(s.davantiA)) {
            sopra[s.davantiA].push_back(id);
            continue;
        }
        if (SuRisposte(id)) {
            chieste.push_back(id);
            continue;
        }
        if (s.ruolo == RuoloFinestra::Principale) {
            principale.push_back(id);
        } else if (s.ruolo == RuoloFinestra::Avviso) {
            avvisi.push_back(id);
        } else if (s.ruolo == RuoloFinestra::Risposta) {
            // The login above the windows the operator asked for, the other
            // answer windows below them.
            (s.livello >= kLivelloLogin ? login : risposte).push_back(id);
        } else if (InGruppo(id)) {
            // A group begins at its top holding window: the windows it holds
            // follow below it, down the chain. Held by an answer window, which
            // goes by its level, or by a window above the answer windows, a
            // window begins a group of its own.
            if (const Stato* d = Trova(Detentore(id));
                d && d->ruolo != RuoloFinestra::Risposta && !SuRisposte(Detentore(id)))
                continue;
            std::vector<IdFinestra> gruppo;
            int passi = 0;
            for (IdFinestra g = id; Visibile(g) && passi < kMaxCatena; g = Trova(g)->tiene, ++passi)
                if (Ruolo(g) != RuoloFinestra::Principale && Ruolo(g) != RuoloFinestra::Risposta)
                    gruppo.insert(gruppo.begin(), g);
            gruppi.push_back(std::move(gruppo));
        } else if (s.ruolo == RuoloFinestra::Telecamera
                   && (Visibile(m_zona) || Visibile(s.chiesta) || s.davantiAlLavoro)) {
            telecamere.push_back(id);
        } else if (s.perEvento) {
            evento.push_back(id);
        } else {
            accanto.push_back(id);
        }
    }
    for (auto* fascia : {&principale, &accanto, &evento, &avvisi, &chieste, &telecamere})
        std::stable_sort(fascia->begin(), fascia->end(), perRecente);
    // An event's pop-up below the answer windows that came in front after
    // it (the acknowledgement of the alarm it tells); one that came in front
    // after every one of them (the next event's, another site's) above them:
    // it tells what he has not seen yet, for its few seconds.
    std::uint64_t ultimaRisposta = 0;
    for (IdFinestra r : risposte)
        ultimaRisposta = std::max(ultimaRisposta, Trova(r)->recente);
    const auto nuovo = std::stable_partition(avvisi.begin(), avvisi.end(), [&](IdFinestra a) {
        return Trova(a)->recente < ultimaRisposta;
    });
    avvisiNuovi.insert(avvisiNuovi.end(), nuovo, avvisi.end());
    avvisi.erase(nuovo, avvisi.end());
    std::stable_sort(avvisiNuovi.begin(), avvisiNuovi.end(), perRecente);
    for (auto& [id, sopraA] : sopra)
        std::stable_sort(sopraA.begin(), sopraA.end(), perRecente);
    const auto cima = [this](const std::vector<IdFinestra>& g) {
        std::uint64_t r = 0;
        for (IdFinestra f : g)
            r = std::max(r, Trova(f)->recente);
        return r;
    };
    std::stable_sort(gruppi.begin(), gruppi.end(),
                     [&](const auto& a, const auto& b) { return cima(a) < cima(b); });
    for (const auto& gruppo : gruppi)
        lavoro.insert(lavoro.end(), gruppo.begin(), gruppo.end());
    const auto perLivello = [this](IdFinestra a, IdFinestra b) { return PiuInBasso(a, b); };
    for (auto* fascia : {&risposte, &login})
        std::stable_sort(fascia->begin(), fascia->end(), perLivello);
    std::vector<IdFinestra> ordine;
    // The cameras by the window they sit above, after the windows shown above it.
    std::map<IdFinestra, std::vector<IdFinestra>> telecamereSopra;
    // A window, then the windows above it, each with its own in turn.
    std::function<void(std::vector<IdFinestra>&, IdFinestra, int)> metti =
        [&](std::vector<IdFinestra>& in, IdFinestra f, int profondita) {
            in.push_back(f);
            if (profondita >= kMaxCatena)
                return;
            for (const auto* sopraA : {&sopra, &telecamereSopra})
                if (const auto it = sopraA->find(f); it != sopraA->end())
                    for (IdFinestra s : it->second)
                        metti(in, s, profondita + 1);
        };
    const auto componi = [&] {
        ordine.clear();
        for (const auto* fascia :
             {&principale, &accanto, &lavoro, &evento, &avvisi, &risposte, &chieste, &avvisiNuovi, &login})
            for (IdFinestra f : *fascia)
                metti(ordine, f, 0);
    };
    componi();
    if (telecamere.empty()) {
        SottoAlLavoro(ordine, metti);
        ModaliInCima(ordine, metti);
        return ordine;
    }
    // The cameras directly above the reception's list, wherever it is (in the
    // group of the window that holds it, below that window, or below his
    // window where it came with no room beside it), or above the window the
    // operator asked one from when that is the higher of the two: in sight
    // over both.
    SottoAlLavoro(ordine, metti);
    const auto posto = [&](IdFinestra f) {
        const auto it = std::find(ordine.begin(), ordine.end(), f);
        return it == ordine.end() ? -1 : it - ordine.begin();
    };
    for (IdFinestra t : telecamere) {
        // Asked for from a window gone: in front of the highest window beside the work.
        const IdFinestra chiesta = Trova(t)->davantiAlLavoro && !accanto.empty() ? accanto.back() : Trova(t)->chiesta;
        const bool sopraChiesta = Visibile(chiesta) && (!Visibile(m_zona) || posto(chiesta) > posto(m_zona));
        telecamereSopra[sopraChiesta ? chiesta : m_zona].push_back(t);
    }
    componi();
    SottoAlLavoro(ordine, metti);
    ModaliInCima(ordine, metti);
    return ordine;
}

void OrdineFinestre::ModaliInCima(
    std::vector<IdFinestra>& ordine,
    const std::function<void(std::vector<IdFinestra>&, IdFinestra, int)>& metti) const
{
    // Each with the windows shown above it, in whatever band they went
    // (one he asked for over the answer windows among them): those it does
    // not block.
    std::set<IdFinestra> inCima;
    for (IdFinestra f : ordine)
        if (Trova(f)->modale) {
            std::vector<IdFinestra> blocco;
            metti(blocco, f, 0);
            inCima.insert(blocco.begin(), blocco.end());
            for (IdFinestra g : ordine)
                if (DiscendeDa(g, f))
                    inCima.insert(g);
        }
    std::stable_partition(ordine.begin(), ordine.end(), [&](IdFinestra f) { return !inCima.count(f); });
}

void OrdineFinestre::SottoAlLavoro(
    std::vector<IdFinestra>& ordine,
    const std::function<void(std::vector<IdFinestra>&, IdFinestra, int)>& metti) const
{
    const IdFinestra fuoco = Postazione(Fuoco());
    if (!fuoco || Ruolo(fuoco) == RuoloFinestra::Principale)
        return;
    const auto posto = [&](IdFinestra f) { return std::find(ordine.begin(), ordine.end(), f) - ordine.begin(); };
    // The windows that came with no room beside his window (or the window
    // his is shown above, a message box of it), the lowest first: each put
    // directly below his window goes above the ones put there before it, so
    // that they keep their order among themselves (the site card over the
    // reception).
    std::vector<IdFinestra> venute;
    for (auto it = ordine.begin(); it != ordine.end(); ++it)
        if (const Stato* s = Trova(*it); *it != fuoco && s->sottoA && (s->sottoA == fuoco || DiscendeDa(fuoco, s->sottoA)))
            venute.push_back(*it);
    for (IdFinestra f : venute) {
        // It, with the windows shown above it, moves as one.
        std::vector<IdFinestra> blocco;
        metti(blocco, f, 0);
        if (std::find(blocco.begin(), blocco.end(), fuoco) != blocco.end())
            continue;
        // The foot of his window: the windows it lies above or holds, down
        // the chain, not the main window.
        auto fondo = posto(fuoco);
        IdFinestra g = fuoco;
        for (int passi = 0; passi < kMaxCatena; ++passi) {
            const Stato* s = Trova(g);
            if (Visibile(s->sopra) && Ruolo(s->sopra) != RuoloFinestra::Principale)
                g = s->sopra;
            else if (Visibile(s->tiene) && Ruolo(s->tiene) != RuoloFinestra::Principale
                     && Ruolo(s->tiene) != RuoloFinestra::Risposta)
                g = s->tiene;
            else
                break;
            fondo = std::min(fondo, posto(g));
        }
        const auto da = posto(f);
        if (da < fondo || da + static_cast<std::ptrdiff_t>(blocco.size()) > static_cast<std::ptrdiff_t>(ordine.size()))
            continue;
        ordine.erase(ordine.begin() + da, ordine.begin() + da + static_cast<std::ptrdiff_t>(blocco.size()));
        ordine.insert(ordine.begin() + fondo, blocco.begin(), blocco.end());
    }
}

bool OrdineFinestre::SenzaPostoAccanto(IdFinestra f) const
{
    const Stato* s = Trova(f);
    return s && s->visibile && s->sottoA;
}

IdFinestra OrdineFinestre::Postazione(IdFinestra f) const
{
    // A camera he asked for from his window (the camera panel) shows above
    // it: he works there still.
    const Stato* s = Trova(f);
    return s && s->ruolo == RuoloFinestra::Telecamera && Visibile(s->chiesta) ? s->chiesta : f;
}

void OrdineFinestre::SenzaPosto(IdFinestra f, IdFinestra lavoro)
{
    // Come while he works in a camera he asked for from his window: below
    // that window, as what came before the camera, the camera above both.
    // Come while a message box of his window was up: below the window it is
    // shown above, where he goes on typing once he has answered it.
    lavoro = Postazione(lavoro);
    for (int passi = 0; lavoro && passi < kMaxCatena; ++passi) {
        const Stato* s = Trova(lavoro);
        if (!s || !Visibile(s->sopra) || Ruolo(s->sopra) == RuoloFinestra::Principale)
            break;
        lavoro = s->sopra;
    }
    // Never the main window, never raised over another; never an alarm's
    // window (an answer window, an event's pop-up), always in sight.
    const RuoloFinestra ruolo = Ruolo(f);
    if (f && f != lavoro)
        Di(f).sottoA = ruolo == RuoloFinestra::Principale || ruolo == RuoloFinestra::Risposta
                || ruolo == RuoloFinestra::Avviso
            ? 0
            : lavoro;
}

IdFinestra OrdineFinestre::Fuoco() const
{
    return Visibile(m_fuoco) ? m_fuoco : 0;
}

IdFinestra OrdineFinestre::FuocoInCima() const
{
    const std::vector<IdFinestra> ordine = Ordine();
    const auto cima = std::find_if(ordine.rbegin(), ordine.rend(),
                                   [this](IdFinestra f) { return Ruolo(f) != RuoloFinestra::Avviso; });
    return cima == ordine.rend() ? 0 : Candidato(*cima, CausaFinestra::Chiusura, false);
}

IdFinestra OrdineFinestre::Candidato(IdFinestra f, CausaFinestra causa, bool clic) const
{
    if (!Visibile(f))
        return Fuoco();
    // An event's pop-up only calls him and never takes the keyboard: the
    // focus stays where it is, or with none goes to the highest window that
    // takes it.
    if (Ruolo(f) == RuoloFinestra::Avviso) {
        if (const IdFinestra fuoco = Fuoco(); fuoco && fuoco != f)
            return fuoco;
        return FuocoInCima();
    }
    // The login keeps the focus until the operator has logged in.
    if (const IdFinestra login = RispostaInCima();
        Livello(login) >= kLivelloLogin && f != login && !DiscendeDa(f, login))
        return login;
    // A held window gives the focus to the window that holds it.
    for (int passi = 0; Tenuta(f) && passi < kMaxCatena; ++passi)
        f = Detentore(f);
    const Stato& s = *Trova(f);
    // What the console does by itself never takes the focus from an answer
    // window, nor gives it one from the window asked for, which keeps it if
    // it has it (a window's own timer never hands its keyboard away); nothing
    // takes it from an answer window of a higher level to give it to one of
    // a lower level, which waits below it (not even the desktop's activation
    // of a window it maps, nor a click on its edge).
    if (const IdFinestra r = RispostaInCima(); r && r != f) {
        const bool risposta = s.ruolo == RuoloFinestra::Risposta && !s.chiestaSuRisposta && !s.premuta;
        if (risposta ? Trova(r)->livello > s.livello
                     : (causa == CausaFinestra::Evento || causa == CausaFinestra::Timer) && m_fuoco != f)
            return r;
    }
    // A click on a window beside the work leaves the holding window in front
    // and gives it the focus back, so that a second click there is seen again.
    // So does a window given back by a close below a holding window: the
    // focus there would be one nobody sees, and the desktop would lift the
    // window over the holding one.
    if (((clic && causa == CausaFinestra::Operatore) || causa == CausaFinestra::Chiusura) && s.ruolo != RuoloFinestra::Risposta && !s.perEvento
        && !InGruppo(f) && !Visibile(s.sopra)) {
        const std::vector<IdFinestra> ordine = Ordine();
        // Given back when no window holds the console any more, below a
        // window that came in front of the work: that window keeps the focus.
        // Not an event's pop-up, which only calls him and never takes the
        // keyboard: with the focus there, none of his windows would have it,
        // and the window the desktop hands the keyboard on to would keep it.
        const bool davanti = causa == CausaFinestra::Chiusura && !CeUnDetentore();
        for (auto it = ordine.rbegin(); it != ordine.rend(); ++it)
            if ((InGruppo(*it) && !Tenuta(*it))
                || (davanti && Trova(*it)->perEvento && Trova(*it)->ruolo != RuoloFinestra::Avviso))
                return *it;
    }
    return f;
}

void OrdineFinestre::RitornoAlLavoro()
{
    for (auto& [id, s] : m_finestre)
        s.perEvento = false;
}

void OrdineFinestre::DaiFuoco(IdFinestra f, CausaFinestra causa, bool clic)
{
    m_fuoco = Candidato(f, causa, clic);
    // Pressed inside, a window keeps its place over the higher answer
    // windows while it (or a window shown above it) has the focus.
    for (auto& [id, s] : m_finestre)
        if (id != m_fuoco && !DiscendeDa(m_fuoco, id))
            s.premuta = false;
    // The operator back in the holding window, or the keeper's own return to
    // it: what an event raised over it goes back below it.
    if (causa == CausaFinestra::Chiusura && InGruppo(m_fuoco) && !Tenuta(m_fuoco))
        RitornoAlLavoro();
}

void OrdineFinestre::Alza(IdFinestra f, CausaFinestra causa)
{
    Stato& s = Di(f);
    // The main window is never raised over another.
    if (s.ruolo == RuoloFinestra::Principale)
        return;
    // A window shown above another comes up with it.
    int passi = 0;
    for (IdFinestra sotto = s.sopra; Visibile(sotto) && passi < kMaxCatena; sotto = Di(sotto).sopra, ++passi)
        if (Di(sotto).ruolo != RuoloFinestra::Principale && !Tenuta(sotto))
            Di(sotto).recente = ++m_contatore;
    s.recente = ++m_contatore;
    if (causa == CausaFinestra::Evento && s.ruolo != RuoloFinestra::Risposta && !InGruppo(f) && CeUnDetentore())
        s.perEvento = true;
}

void OrdineFinestre::Chiesta(IdFinestra f, CausaFinestra causa)
{
    // A camera the operator asks for (a camera icon of a panel or map, a
    // camera list) comes in front of the window beside the work he asked
    // from: the one with the focus, or the one he clicked in when the window
    // that holds the console took the focus back. It never goes over a
    // holding window, an answer window or the main window.
    if (causa != CausaFinestra::Operatore || Ruolo(f) != RuoloFinestra::Telecamera)
        return;
    IdFinestra da = m_fuoco;
    if (InGruppo(da) && Visibile(m_toccata))
        da = m_toccata;
    if (da != f && Visibile(da) && (Ruolo(da) == RuoloFinestra::Accanto || Ruolo(da) == RuoloFinestra::Comune)
        && !InGruppo(da)) {
        // Asked again from another window: the one it was asked from before
        // takes it back when this one closes.
        if (Di(f).chiesta != da)
            Di(f).chiestaPrima = Di(f).chiesta;
        Di(f).chiesta = da;
        Di(f).davantiAlLavoro = false;
    }
}

void OrdineFinestre::Mostrata(IdFinestra f, CausaFinestra causa)
{
    if (!f)
        return;
    Chiesta(f, causa);
    Stato& s = Di(f);
    // Opened by the operator from the window that holds the console: part
    // of its work, above it.
    if (causa == CausaFinestra::Operatore && s.ruolo == RuoloFinestra::Comune && !s.sopra && !s.tiene
        && m_fuoco != f && InGruppo(m_fuoco))
        Sopra(f, m_fuoco);
    Richiesta(f, causa);
    // A window beside the work opened anew comes over a camera whose window
    // closed, which goes back beside the reception's list.
    if (!s.visibile && (s.ruolo == RuoloFinestra::Accanto || s.ruolo == RuoloFinestra::Comune))
        for (auto& [id, altra] : m_finestre)
            altra.davantiAlLavoro = false;
    Avanti(f, causa, false);
}

void OrdineFinestre::Porta(IdFinestra f, CausaFinestra causa)
{
    if (!f)
        return;
    Chiesta(f, causa);
    if (Visibile(f))
        Richiesta(f, causa);
    Avanti(f, causa, false);
}

void OrdineFinestre::Avanti(IdFinestra f, CausaFinestra causa, bool clic)
{
    if (!f)
        return;
    Di(f).visibile = true;
    // In front with the focus: below no window any more.
    Di(f).sottoA = 0;
    const bool operatore = causa == CausaFinestra::Operatore || causa == CausaFinestra::Chiusura;
    if (!Tenuta(f)) {
        // Back to the window that holds the console, or, with none holding it
        // any more, at work again anywhere: what came in front of the work
        // goes back among the windows beside it. Not the holding window that
        // came in front of the work itself, clicked there.
        if (operatore && InGruppo(f) && !Di(f).perEvento) {
            RitornoAlLavoro();
        } else if (causa == CausaFinestra::Operatore && !CeUnDetentore()) {
            // The window in front that he is at work in (a panel opened while
            // Comandi held the reception, asking for a camera now) keeps its
            // place above the windows beside the work.
            if (Visibile(m_fuoco) && Di(m_fuoco).perEvento)
                Di(m_fuoco).recente = ++m_contatore;
            RitornoAlLavoro();
        }
        Alza(f, causa);
        // Opened or asked for by the operator (the toolbar, a menu) while a
        // window beside the work is held (the reception by its Comandi): in
        // front of the holding window's group, as an event's window, until
        // he goes back to it. Below the held window, full-screen as the
        // reception is, it would be lost with the focus.
        // Back to the holding window, he leaves it directly above the window
        // held, which it stays in front of when given back. So too a set-up
        // window holding the main window, with the windows shown above it:
        // the main window, disabled, could not bring it back.
        const RuoloFinestra ruolo = Di(f).ruolo;
        const IdFinestra tenuta = TenutaAccanto();
        const bool tienePrincipale = Ruolo(Di(f).tiene) == RuoloFinestra::Principale;
        if (causa == CausaFinestra::Operatore && (!clic || tienePrincipale)
            && (ruolo == RuoloFinestra::Accanto || ruolo == RuoloFinestra::Comune) && tenuta
            && (!InGruppo(f) || tienePrincipale)) {
            Di(f).perEvento = true;
            Di(f).davantiA = tenuta;
        }
    } else if (operatore) {
        // A click on a held window: the operator back to the window holding it.
        RitornoAlLavoro();
    }
    DaiFuoco(f, causa, clic);
}

void OrdineFinestre::Attivata(IdFinestra f, CausaFinestra causa)
{
    if (causa == CausaFinestra::Operatore)
        m_toccata = f;
    Avanti(f, causa, true);
}

bool OrdineFinestre::Premuta(IdFinestra f)
{
    Stato* s = f ? &Di(f) : nullptr;
    const IdFinestra cima = RispostaInCima();
    if (!s || !s->visibile || s->ruolo != RuoloFinestra::Risposta || s->premuta || Tenuta(f) || !CopertaDaRisposta(f)
        || Livello(cima) >= kLivelloLogin)
        return false;
    s->premuta = true;
    Avanti(f, CausaFinestra::Operatore, true);
    return true;
}

void OrdineFinestre::Rialza(IdFinestra f, CausaFinestra causa)
{
    if (!f)
        return;
    Chiesta(f, causa);
    Di(f).visibile = true;
    if (!Tenuta(f))
        Alza(f, causa);
    Verifica();
}

void OrdineFinestre::Verifica()
{
    if (Visibile(m_fuoco))
        return;
    m_fuoco = FuocoInCima();
}

void OrdineFinestre::Nascosta(IdFinestra f, CausaFinestra causa)
{
    Stato* s = f ? &Di(f) : nullptr;
    if (!s || !s->visibile)
        return;
    // A camera he asked for from his window (the camera panel), closed: he
    // goes back to work in that window, where what came while he worked
    // there still waits below it.
    const IdFinestra postazione = Postazione(f) != f ? s->chiesta : 0;
    s->visibile = false;
    s->perEvento = false;
    s->davantiA = 0;
    s->chiestaSuRisposta = false;
    s->premuta = false;
    // A camera shown again is a new request.
    s->chiesta = 0;
    s->chiestaPrima = 0;
    s->davantiAlLavoro = false;
    s->sottoA = 0;
    // A camera asked for from this window stays in sight: above the window
    // it was asked from before (the full-screen camera panel, before the
    // alarm's map) while that is shown, else in front of the windows beside
    // the work shown now, whichever comes up, until another opens.
    for (auto& [id, altra] : m_finestre) {
        if (altra.chiesta == f) {
            altra.chiesta = Visibile(altra.chiestaPrima) ? altra.chiestaPrima : 0;
            altra.davantiAlLavoro = altra.chiesta == 0;
        }
        if (altra.chiestaPrima == f || altra.chiestaPrima == altra.chiesta)
            altra.chiestaPrima = 0;
    }
    const IdFinestra tenuta = s->tiene;
    const IdFinestra sotto = s->sopra;
    const bool risposta = s->ruolo == RuoloFinestra::Risposta;
    Rilascia(f);
    if (m_fuoco != f && Visibile(m_fuoco))
        return;
    IdFinestra dopo = 0;
    if (risposta && RispostaInCima()) {
        // Answered, and another answer window waits: that one, on top.
        dopo = RispostaInCima();
    } else if (risposta && CeUnDetentore()) {
        // Answered: back to the window that holds the console.
        const std::vector<IdFinestra> ordine = Ordine();
        for (auto it = ordine.rbegin(); it != ordine.rend() && !dopo; ++it)
            if (InGruppo(*it) && !Tenuta(*it))
                dopo = *it;
    } else if (Visibile(tenuta) && Di(tenuta).ruolo != RuoloFinestra::Principale) {
        dopo = tenuta;
    } else if (Visibile(sotto)) {
        dopo = sotto;
    } else if (Visibile(postazione)) {
        dopo = postazione;
    }
    if (!dopo) {
        // The window below it: the highest left that the operator works in
        // (a live camera only shows, an event's pop-up only calls him),
        // never raising the main window.
        const std::vector<IdFinestra> ordine = Ordine();
        for (auto it = ordine.rbegin(); it != ordine.rend() && !dopo; ++it)
            if (Di(*it).ruolo != RuoloFinestra::Telecamera && Di(*it).ruolo != RuoloFinestra::Avviso)
                dopo = *it;
        for (auto it = ordine.rbegin(); it != ordine.rend() && !dopo; ++it)
            if (Di(*it).ruolo != RuoloFinestra::Avviso)
                dopo = *it;
    }
    m_fuoco = 0;
    if (dopo)
        DaiFuoco(dopo, causa == CausaFinestra::Operatore ? CausaFinestra::Chiusura : causa, false);
}

void OrdineFinestre::Dimentica(IdFinestra f)
{
    if (!Trova(f))
        return;
    Nascosta(f, CausaFinestra::Chiusura);
    for (auto& [id, s] : m_finestre) {
        if (s.tiene == f)
            s.tiene = 0;
        if (s.sopra == f)
            s.sopra = 0;
        if (s.chiesta == f)
            s.chiesta = 0;
        if (s.chiestaPrima == f)
            s.chiestaPrima = 0;
        if (s.davantiA == f)
            s.davantiA = 0;
        if (s.presaDa == f)
            s.presaDa = 0;
        if (s.sottoA == f)
            s.sottoA = 0;
    }
    if (m_zona == f)
        m_zona = 0;
    if (m_toccata == f)
        m_toccata = 0;
    m_finestre.erase(f);
    Verifica();
}

} // namespace velkor
