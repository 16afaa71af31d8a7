#include "drivers/brisko/gestione_brisko.h"

#include "common/errore.h"
#include "common/registro_errori.h"
#include "drivers/brisko/debug_brisko.h"

#include <QDateTime>

namespace velkor {

namespace {

Tabella1<PortaBrisko> g_porteBrisko;
int g_comandiScartatiBrisko = 0;
LogRipetuto g_logComandiBrisko;

QString Cifre(int n, const char* formato) { return Format(n, QString::fromLatin1(formato)); }

void SetStatoBrisko(PortaBrisko& p, qint16 s)
{
    p.Stato = s;
    p.Ticks = 0;
}

void AccodaTesto(PortaBrisko& p, const QString& testo)
{
    p.Uscita->Accoda(testo);
    AddVoceBrisko(QStringLiteral("H: ") + testo);
}

// The link texts of every panel of the port: "E" lost, "R" found again.
void SegnalaColloquio(PortaBrisko& p, QChar lettera)
{
    for (const qint16 cod : p.CodPer)
        AccodaTesto(p, TestoConsoleBrisko(QLatin1Char('H'), cod, lettera, 21, 0, 0));
}

void Scarta(PortaBrisko& p, const QString& motivo)
{
    ++p.Scartati;
    AddVoceBrisko(motivo);
    p.LogMessaggi.Registra(0, 0, 0, QStringLiteral("Brisko Dividi Messaggio: ") + motivo);
}

void Invia(PortaBrisko& p, const MessaggioBrisko& m)
{
    AddVoceBrisko(NomeInviatoBrisko(m.codice));
    // What came before this request (a frame cut short, a late answer to an
    // earlier one) cannot be its answer: the reader starts clean.
    p.Lettore.Svuota();
    p.Richiesta = m;
    SetStatoBrisko(p, StatoBrisko::Attesa);
    try {
        PortaSeriale& porta = ElementiBrisko().Carica(p.Indice).Comunicazione;
        if (!porta.PortOpen())
            porta.Apri();
        porta.Output(CostruisciTramaBrisko(m.codice, m.dati));
        p.LogScrittura.Azzera();
    } catch (const std::exception& e) {
        AddVoceBrisko(QStringLiteral("Errore %1").arg(NumeroDi(e)));
        p.LogScrittura.Registra(0, 25, NumeroDi(e), QStringLiteral(" InvioComandoBrisko"));
    }
}

QByteArray DatiOra()
{
    const QDateTime ora = QDateTime::currentDateTime();
    QByteArray b;
    for (const int v : {ora.date().day(), ora.date().month(), ora.date().year() % 100, ora.time().hour(),
                        ora.time().minute(), ora.time().second()})
        b.append(static_cast<char>(v));
    return b;
}

void InviaApertura(PortaBrisko& p)
{
    switch (p.Fase) {
    case 0: Invia(p, {InviatoBrisko::INIT, {}}); break;
    case 1: Invia(p, {InviatoBrisko::STATUS, {}}); break;
    case 2: Invia(p, {InviatoBrisko::TIME, DatiOra()}); break;
    default: Invia(p, {InviatoBrisko::EVAL, {}}); break;
    }
}

bool InviaComando(PortaBrisko& p)
{
    std::optional<ComandoBrisko> c = p.ComandoSospeso;
    p.ComandoSospeso.reset();
    if (!c && !p.Comandi.empty()) {
        c = p.Comandi.front();
        p.Comandi.pop_front();
    }
    if (!c)
        return false;
    Invia(p, {InviatoBrisko::CMD, DatiComandoBrisko(*c)});
    return true;
}

void StatoInattivo(PortaBrisko& p)
{
    if (p.Ticks > kTickComandoBrisko && InviaComando(p))
        return;
    if (p.Ticks > kTickEnqBrisko)
        Invia(p, {InviatoBrisko::ENQ, {}});
}

void StatoAttesa(PortaBrisko& p)
{
    if (!p.Richiesta) {
        SetStatoBrisko(p, StatoBrisko::Inattivo);
        return;
    }
    const quint8 codice = p.Richiesta->codice;
    const bool breve = codice == InviatoBrisko::CMD || codice == InviatoBrisko::ENQ;
    if (p.Ticks <= (breve ? kTickAttesaEnqBrisko : kTickAttesaAltriBrisko))
        return;
    if (p.Tentativi < (breve ? kRinviiEnqBrisko : kRinviiAltriBrisko)) {
        ++p.Tentativi;
        Invia(p, *p.Richiesta);
        return;
    }
    // The receiver is silent: reported once, and the exchange opens again.
    p.Lettore.Svuota();
    if (codice == InviatoBrisko::CMD)
        p.ComandoSospeso = LeggiComandoBrisko(p.Richiesta->dati);
    p.Richiesta.reset();
    p.Tentativi = 0;
    if (!p.Guasto) {
        p.Guasto = true;
        SegnalaColloquio(p, QLatin1Char('E'));
    }
    p.Fase = 0;
    SetStatoBrisko(p, StatoBrisko::Apertura);
}

// The port bound to another panel: the request waiting for its answer was
// the old binding's exchange and ends unanswered (a command of the old panel
// is neither sent again nor held back), and the port goes on from where the
// opening stands. A receiver already reported silent is reported so to the
// new panel at once, which is restored with it when the receiver answers.
void ChiudiScambioBrisko(PortaBrisko& p)
{
    p.Richiesta.reset();
    p.Tentativi = 0;
    SetStatoBrisko(p, p.Fase > 3 ? StatoBrisko::Inattivo : StatoBrisko::Apertura);
    if (p.Guasto)
        SegnalaColloquio(p, QLatin1Char('E'));
}

void EventoRicevuto(PortaBrisko& p, const MessaggioBrisko& m)
{
    const std::optional<EventoBrisko> e = LeggiEventoBrisko(m.dati);
    if (!e) {
        Scarta(p, QStringLiteral("DATA di %1 byte").arg(m.dati.size()));
        Invia(p, {InviatoBrisko::ENQ, {}});
        return;
    }
    AddVoceBrisko(QStringLiteral(" RT:%1 Member:%2 Zone:%3 Element:%4 Error:%5")
                      .arg(e->rt)
                      .arg(e->membro)
                      .arg(e->zona)
                      .arg(e->elemento)
                      .arg(e->errore));
    const QChar tipo = QLatin1Char(e->tipo);
    if (p.UltimoRt == e->rt) {
        // Handed out again because a request went twice: confirmed again only.
        AddVoceBrisko(QStringLiteral(" RT:%1 repeated").arg(e->rt));
        Invia(p, {InviatoBrisko::ACK, QByteArray(1, static_cast<char>(e->rt))});
        return;
    }
    p.UltimoRt = e->rt;
    if (e->errore != 0)
        Scarta(p, QStringLiteral("record %1 con errore %2").arg(e->rt).arg(e->errore));
    else if (!p.CodPer.contains(static_cast<qint16>(e->membro)))
        Scarta(p, QStringLiteral("Member %1 non servito").arg(e->membro));
    else if (!QStringLiteral("ERPX").contains(tipo))
        Scarta(p, QStringLiteral("tipo %1").arg(static_cast<int>(static_cast<quint8>(e->tipo))));
    else if (e->zona > 9999)
        Scarta(p, QStringLiteral("Zone %1").arg(e->zona));
    else
        AccodaTesto(p, TestoConsoleBrisko(QLatin1Char('A'), static_cast<qint16>(e->membro), tipo, e->codice,
                                          static_cast<qint16>(e->zona), e->elemento));
    // Confirmed in every case, so that the receiver goes on to its next record.
    Invia(p, {InviatoBrisko::ACK, QByteArray(1, static_cast<char>(e->rt))});
}

} // namespace

Tabella1<PortaBrisko>& PorteBrisko() { return g_porteBrisko; }
int NumPorteBrisko() { return g_porteBrisko.Conta(); }

ElementiPorte& ElementiBrisko()
{
    static ElementiPorte elementi(QStringLiteral("error Brisko:Tick"));
    return elementi;
}

ElementoPorta* ElementoBrisko(int n) { return ElementiBrisko().Elemento(n); }

void InitBrisko() { g_porteBrisko.Svuota(); }

void RilasciaBrisko()
{
    g_porteBrisko.Svuota();
    ElementiBrisko().Rilascia();
    DebugBrisko().Svuota();
    g_comandiScartatiBrisko = 0;
    g_logComandiBrisko.Azzera();
}

qint16 AddBrisko(qint16 porta, qint16 ics)
{
    const int n = g_porteBrisko.Aggiungi(PortaBrisko {});
    PortaBrisko& p = g_porteBrisko[n];
    p.Indice = static_cast<qint16>(n);
    p.ics = ics;
    p.Uscita = NuovaCodaDriver(QStringLiteral("Brisko uscita link %1").arg(ics));
    try {
        ElementoPorta& e = ElementiBrisko().Carica(n);
        e.Tick.SetHandler([n] { TimerBrisko(n); });
        e.Ferma();
        e.Comunicazione.SetCommPort(porta);
        e.Comunicazione.SetSettings(QStringLiteral("9600,e,8,1"));
    } catch (const std::exception& ex) {
        LogErrore(0, 0, NumeroDi(ex), QStringLiteral("error Brisko: AddBrisko"));
    }
    return static_cast<qint16>(n);
}

void SetCodPerifericaBrisko(PortaBrisko& p, qint16 CodPer)
{
    // The port serves the panel of its link's one slot: a new binding
    // replaces the old one and 0 leaves none. Commands still waiting for a
    // panel the port no longer serves are dropped with it.
    const QList<qint16> prima = p.CodPer;
    p.CodPer.clear();
    if (CodPer != 0)
        p.CodPer.append(CodPer);
    if (p.CodPer != prima)
        ChiudiScambioBrisko(p);
    const auto altroPannello = [CodPer](const ComandoBrisko& c) {
        return CodPer == 0 || c.membro != static_cast<quint16>(CodPer);
    };
    std::erase_if(p.Comandi, altroPannello);
    if (p.ComandoSospeso && altroPannello(*p.ComandoSospeso))
        p.ComandoSospeso.reset();
}

void ComandaBrisko(qint16 CodPer, qint16 Comando, qint16 Parametro1, qint16 Parametro2)
{
    const ComandoBrisko c {static_cast<quint16>(CodPer), static_cast<quint8>(Comando),
                           static_cast<quint16>(Parametro1), static_cast<quint16>(Parametro2)};
    bool servito = false;
    for (PortaBrisko& p : g_porteBrisko) {
        if (CodPer != 0 && p.CodPer.contains(CodPer)) {
            p.Comandi.push_back(c);
            servito = true;
        }
    }
    if (!servito) {
        ++g_comandiScartatiBrisko;
        g_logComandiBrisko.Registra(0, 28, 0, QStringLiteral("Brisko Comanda: no port serves CodPer %1").arg(CodPer));
    }
}

int ComandiScartatiBrisko() { return g_comandiScartatiBrisko; }

void TimerBrisko(int n)
{
    PortaBrisko* p = nullptr;
    try {
        if (!g_porteBrisko.Valido(n))
            return;
        p = &g_porteBrisko[n];
        if (!p->CodPer.isEmpty())
            TickBrisko(*p);
    } catch (const std::exception& e) {
        if (p) {
            p->LogPasso.Registra(0, 0, NumeroDi(e), QStringLiteral("error Brisko:Tick"));
            p->Libera = true;
        } else {
            LogErrore(0, 0, NumeroDi(e), QStringLiteral("error Brisko:Tick"));
        }
    }
}

void TickBrisko(PortaBrisko& p)
{
    if (!p.Libera || !p.Aperta)
        return;
    GuardiaOccupato guardia(p.Libera);
    ++p.Ticks;
    try {
        try {
            ElementoPorta* e = ElementoBrisko(p.Indice);
            if (e && e->Comunicazione.InBufferCount() > 0)
                p.Lettore.Aggiungi(e->Comunicazione.Input());
        } catch (const std::exception&) {
            // A port that cannot be read now is opened again by the next send.
        }
        const int scartatePrima = p.Lettore.Scartate();
        const std::optional<MessaggioBrisko> m = p.Lettore.Prossimo();
        if (p.Lettore.Scartate() > scartatePrima) {
            AddVoceBrisko(QStringLiteral("CRC errato"));
            p.LogCrc.Registra(0, 0, 0, QStringLiteral("error Handler Brisko CRC16"));
        }
        if (m) {
            // The receiver answers each request once: whatever follows the
            // answer is stale, and is not taken for the next answer.
            p.Lettore.Svuota();
            DividiMessaggioBrisko(p, *m);
            return;
        }
        switch (p.Stato) {
        case StatoBrisko::Apertura: InviaApertura(p); break;
        case StatoBrisko::Inattivo: StatoInattivo(p); break;
        case StatoBrisko::Attesa: StatoAttesa(p); break;
        default: SetStatoBrisko(p, StatoBrisko::Apertura); break;
        }
    } catch (const std::exception& e) {
        AddVoceBrisko(QStringLiteral("Errore %1").arg(NumeroDi(e)));
        p.LogPasso.Registra(0, 0, NumeroDi(e), QStringLiteral("error Handler Brisko"));
    }
}

void DividiMessaggioBrisko(PortaBrisko& p, const MessaggioBrisko& m)
{
    AddVoceBrisko(NomeRicevutoBrisko(m.codice));
    const std::optional<MessaggioBrisko> richiesta = p.Richiesta;
    const quint8 chiesto = richiesta ? richiesta->codice : 0xFF;
    const qint16 tentativi = p.Tentativi;
    p.Richiesta.reset();
    p.Tentativi = 0;
    switch (m.codice) {
    case RicevutoBrisko::INIT:
        // The receiver opened the exchange: it answers again, and its
        // records are counted afresh.
        p.UltimoRt.reset();
        if (p.Guasto) {
            p.Guasto = false;
            SegnalaColloquio(p, QLatin1Char('R'));
        }
        p.Fase = 1;
        SetStatoBrisko(p, StatoBrisko::Apertura);
        return;
    case RicevutoBrisko::ACK:
        if (chiesto == InviatoBrisko::STATUS || chiesto == InviatoBrisko::TIME) {
            ++p.Fase;
            SetStatoBrisko(p, StatoBrisko::Apertura);
        } else if (chiesto == InviatoBrisko::CMD) {
            const std::optional<ComandoBrisko> c = LeggiComandoBrisko(richiesta->dati);
            if (c)
                AccodaTesto(p, TestoConsoleBrisko(QLatin1Char('A'), static_cast<qint16>(c->membro), QLatin1Char('E'),
                                                  kEventoComandoEseguitoBrisko, 0, 0));
            SetStatoBrisko(p, StatoBrisko::Inattivo);
        } else {
            SetStatoBrisko(p, p.Fase > 3 ? StatoBrisko::Inattivo : StatoBrisko::Apertura);
        }
        return;
    case RicevutoBrisko::EVAL:
        AddVoceBrisko(QStringLiteral(" Records:%1").arg(m.dati.size() >= 1 ? static_cast<quint8>(m.dati[0]) : 0));
        p.Fase = 4;
        SetStatoBrisko(p, StatoBrisko::Inattivo);
        return;
    case RicevutoBrisko::NODATA:
        SetStatoBrisko(p, p.Fase > 3 ? StatoBrisko::Inattivo : StatoBrisko::Apertura);
        return;
    case RicevutoBrisko::DATA:
    case RicevutoBrisko::NEWDATA:
        EventoRicevuto(p, m);
        return;
    case RicevutoBrisko::NOCMD:
        AddVoceBrisko(QStringLiteral("Comando rifiutato"));
        LogContato(0, 0, 0, QStringLiteral("Brisko Dividi Messaggio: command refused by the receiver"));
        SetStatoBrisko(p, StatoBrisko::Inattivo);
        return;
    default:
        Scarta(p, QStringLiteral("codice %1").arg(m.codice));
        // The request is still unanswered: it waits on and is sent again, so
        // that a receiver that answers nothing else ends as a silent one.
        p.Richiesta = richiesta;
        p.Tentativi = tentativi;
        return;
    }
}

QString TestoConsoleBrisko(QChar famiglia, qint16 CodPer, QChar lettera, qint16 codice, qint16 zona, qint16 elemento)
{
    return famiglia + Cifre(CodPer, "000") + lettera + Cifre(codice, "000") + Cifre(zona, "0000") + Cifre(elemento, "000");
}

} // namespace velkor
