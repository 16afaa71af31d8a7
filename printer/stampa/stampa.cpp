/*
 * Sends print jobs from numbered destinations to a system printer or a parallel port, according to
 * a code per destination read from the configuration database. Init comes first: until codes are
 * loaded or assigned, no destination has a printer. Opening a job gives a destination one open
 * output; line and page calls find it through Raggiunte and Uscita and skip a destination that has
 * none. A port job outlives its closing: it stays in the destination's list until
 * ConsegnaStampante or a later opening collects its outcome. Write failures wait in the ports
 * until a call made here logs them.
 */
#include "printer/stampa/stampa.h"

#include "common/windows/custode_finestre.h"
#include "common/errore.h"
#include "common/platform/database.h"
#include "common/platform/porte_ini.h"
#include "common/registro_errori.h"
#include "common/tabella_config.h"
#include "printer/stampa/porta_stampa.h"
#include "printer/stampa/stampante_sistema.h"
#include "printer/stampa/windows/frmprinter.h"

#include <QPrinterInfo>

#include <algorithm>
#include <utility>

namespace velkor {

namespace {

constexpr int kErroreDispositivo = 57;  // device I/O error: a port's device failed while writing
constexpr int kFileGiaAperto = 55;      // the port is held by another destination's job
constexpr int kErroreAccessoFile = 75;  // the port's device cannot be opened
constexpr int kErroreStampante = 482;   // printer error: no document could be begun

const QString kErroreApri = QStringLiteral("error Stampa :Apri Stampante");
const QString kErroreAttiva = QStringLiteral("error Stampa :Stampante Attiva");

QString ColonnaStampa(qint16 d)
{
    return QStringLiteral("Stampa%1").arg(d);
}

// Every code below -1 other than -2 prints on LPT1: it is kept as LPT1's code.
qint16 Normalizza(qint16 codice)
{
    // A stored -7 becomes -3, while -3, -2, -1 and the codes from 0 up pass unchanged.
    return codice < kStampanteLPT1 ? kStampanteLPT1 : codice;
}

QString NomePorta(qint16 codice)
{
    // Any code but -2 answers LPT1, even -1 or a system printer's, so the caller must have ruled
    // those out first.
    return codice == kStampanteLPT2 ? QStringLiteral("LPT2") : QStringLiteral("LPT1");
}

// The device of a parallel port: its line in porte.ini, else /dev/lp0 for
// LPT1 and /dev/lp1 for LPT2.
QString DispositivoStampa(const QString& porta, const QString& cartella)
{
    // The first entry that matches wins, whatever its case; a later duplicate is ignored.
    for (const auto& [nome, dispositivo] : VociPorteIni(cartella))
        if (nome.compare(porta, Qt::CaseInsensitive) == 0)
            return dispositivo;
    return porta == u"LPT2" ? QStringLiteral("/dev/lp1") : QStringLiteral("/dev/lp0");
}

bool DestinazioneValida(qint16 i)
{
    return i >= 1 && i <= kNumDestinazioni;
}

} // namespace

Stampa::Stampa() = default;

Stampa::~Stampa()
{
    // The window was built on a reference to this component, so it goes first. The pointer is null
    // when the window is already gone, and deleting null does nothing.
    delete m_finestra.data();
    // Closed here and not left to the members' own destruction: m_porte is destroyed before
    // m_destinazioni, and an open UscitaPorta closes its port when it is destroyed, so it would
    // reach a port that no longer exists.
    for (qint16 d = 1; d <= kNumDestinazioni; ++d)
        ChiudiDestinazione(d);
}

// ---- configuration -----------------------------------------------------------

void Stampa::Init(const QString& paths)
{
    LoadCfgStampanti(paths);
    LoadFontStampa(paths);
}

void Stampa::LoadCfgStampanti(const QString& cartella)
{
    m_cartella = cartella;
    // Cleared before reading, so that a database that fails, an empty table or a null column
    // leaves a destination without a printer instead of with its former one.
    for (Destinazione& d : m_destinazioni)
        d.codice = kNessunaStampante;
    try {
        Database db = Database::Apri(cartella, kFileCfg);
        // Older databases lack Stampa4: it is added in place, and destination
        // 4 stays without a printer.
        const bool manca4 = !db.Colonne(kTabellaConfig).contains(ColonnaStampa(4), Qt::CaseInsensitive);
        const Recordset rs = db.SnapshotTabella(kTabellaConfig);
        if (!rs.Eof()) {
            for (qint16 d = 1; d <= (manca4 ? 3 : kNumDestinazioni); ++d) {
                const QString colonna = ColonnaStampa(d);
                if (!rs.IsNull(colonna))
                    m_destinazioni[d].codice = Normalizza(static_cast<qint16>(rs.Intero(colonna)));
            }
        }
        // Done after the codes have been read: if the column cannot be added, the error is logged
        // and destinations 1 to 3 keep what was loaded.
        if (manca4) {
            db.Execute(QStringLiteral("ALTER TABLE config ADD COLUMN Stampa4 SHORT"));
            LogErrore(0, 0, NumErrore::ColonnaMancante, QStringLiteral("error LoadCfgStampanti"));
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error LoadCfgStampanti"));
    }
}

void Stampa::LoadFontStampa(const QString& cartella)
{
    try {
        LeggiFontStampa(cartella, m_font);
    } catch (const std::exception&) {
        // The font keeps what was read; the database's failure is logged by
        // LoadCfgStampanti.
    }
    // These checks also run after a failed read. A size below 1 or a blank name is replaced by the
    // default, each on its own, so a good name survives a bad size.
    if (m_font.dimensione < 1)
        m_font.dimensione = FontStampa().dimensione;
    if (m_font.nome.trimmed().isEmpty())
        m_font.nome = FontStampa().nome;
}

void Stampa::SaveCfgStampanti()
{
    try {
        QList<QPair<QString, QVariant>> valori;
        for (qint16 d = 1; d <= kNumDestinazioni; ++d)
            valori.append({ColonnaStampa(d), m_destinazioni[d].codice});
        ScriviPrimaRigaConfig(m_cartella, valori);
    } catch (const std::exception& e) {
        // A failed write is only logged: the assignment stays in force in memory.
        LogErrore(e, QStringLiteral("error SaveCfgStampanti"));
    }
}

qint16 Stampa::CodiceStampante(qint16 i) const
{
    return DestinazioneValida(i) ? m_destinazioni[i].codice : kNessunaStampante;
}

void Stampa::ImpostaAssegnazione(const std::array<qint16, kNumDestinazioni>& codici)
{
    // The array counts from 0 and the destinations from 1: codici[0] belongs to destination 1.
    for (qint16 d = 1; d <= kNumDestinazioni; ++d)
        m_destinazioni[d].codice = Normalizza(codici[d - 1]);
    // Destination 4 is opened only after destination 1 is found to have a printer, so a printer on
    // 4 alone would never print. Codes {-1, 0, 2, 5} become {5, 0, 2, -1}.
    if (m_destinazioni[1].codice == kNessunaStampante && m_destinazioni[4].codice != kNessunaStampante) {
        m_destinazioni[1].codice = m_destinazioni[4].codice;
        m_destinazioni[4].codice = kNessunaStampante;
    }
    SaveCfgStampanti();
}

QStringList Stampa::StampantiSistema() const
{
    return m_stampantiProva ? *m_stampantiProva : QPrinterInfo::availablePrinterNames();
}

void Stampa::SetStampantiSistema(std::optional<QStringList> stampanti)
{
    m_stampantiProva = std::move(stampanti);
}

// ---- jobs ----------------------------------------------------------------------

bool Stampa::StampanteAttiva(qint16 i)
{
    LogErroriPorte();
    if (!DestinazioneValida(i)) {
        LogErrore(0, 0, NumErrore::IndiceFuoriIntervallo, kErroreAttiva);
        return false;
    }
    return m_destinazioni[i].codice != kNessunaStampante;
}

// A positive i opens a job and a negative one only asks, so -4 is a valid question although 4
// itself is refused without a log. Zero and numbers beyond the range are logged.
bool Stampa::ApriStampante(qint16 i)
{
    LogErroriPorte();
    if (i < 0) {
        // Only tells whether destination -i has a printer; opens nothing.
        if (!DestinazioneValida(static_cast<qint16>(-i))) {
            LogErrore(0, 0, NumErrore::IndiceFuoriIntervallo, kErroreApri);
            return false;
        }
        return m_destinazioni[-i].codice != kNessunaStampante;
    }
    if (i == 4)
        return false; // reached only as the copy of destination 1
    if (!DestinazioneValida(i)) {
        LogErrore(0, 0, NumErrore::IndiceFuoriIntervallo, kErroreApri);
        return false;
    }
    if (m_destinazioni[i].codice == kNessunaStampante)
        return false;
    bool aperta = ApriDestinazione(i);
    // The call stands left of the || so that destination 4 is opened even when destination 1
    // already is. One of the two is enough for the job to count as open.
    if (i == 1 && m_destinazioni[4].codice != kNessunaStampante)
        aperta = ApriDestinazione(4) || aperta;
    return aperta;
}

// The code must not be kNessunaStampante: every negative code is taken for a port here.
// ApriStampante checks this for both destinations before calling.
bool Stampa::ApriDestinazione(qint16 d)
{
    Destinazione& dest = m_destinazioni[d];
    if (Uscita(d))
        return true; // a job left open goes on
    QString errore;
    int numero = 0;
    if (dest.codice >= 0) {
        const QStringList stampanti = StampantiSistema();
        // The code is a position in the present list, which may have become shorter: with 3
        // printers the codes 0 to 2 are good and 3 is an error.
        if (dest.codice < stampanti.size()) {
            if (!dest.sistema)
                dest.sistema = std::make_unique<StampanteSistema>();
            if (dest.sistema->Apri(stampanti.at(dest.codice), m_font.nome, m_font.dimensione)) {
                dest.erroreSegnalato.clear();
                return true;
            }
            errore = dest.sistema->UltimoErrore();
        } else {
            errore = QStringLiteral("printer %1 is not in the list of %2 printers").arg(dest.codice).arg(stampanti.size());
        }
        numero = kErroreStampante;
    } else {
        const QString nome = NomePorta(dest.codice);
        PortaStampa& porta = Porta(nome);
        // Destinations with the same port code share one port object, so while destination 2 has a
        // job open on LPT1, destination 3 cannot open one there.
        if (porta.Aperta()) {
            errore = QStringLiteral("%1 is printing another job").arg(nome);
            numero = kFileGiaAperto;
        } else if (porta.Apri(DispositivoStampa(nome, m_cartella), errore)) {
            // A deadline of 0 drops the jobs already ended without waiting, so the list does not
            // keep them when nobody asks ConsegnaStampante. A loss found here is kept in
            // dest.persa.
            LavoriFiniti(dest, QDeadlineTimer(0));
            // Lavoro gives the number of the job opened last, so it is read straight after Apri
            // succeeds.
            dest.lavori.emplace_back(&porta, porta.Lavoro());
            dest.porta = std::make_unique<UscitaPorta>(porta);
            dest.erroreSegnalato.clear();
            return true;
        } else {
            errore = nome + QStringLiteral(" ") + errore;
            numero = kErroreAccessoFile;
        }
    }
    // A printer that stays out of order is logged once, not at every job.
    const QString testo = QStringLiteral("%1 (destination %2: %3)").arg(kErroreApri).arg(d).arg(errore);
    // The text holds the reason, so a different failure is logged at once. A successful opening
    // clears it, and the same failure is then logged again.
    if (testo != dest.erroreSegnalato) {
        LogErrore(0, 0, numero, testo);
        dest.erroreSegnalato = testo;
    }
    return false;
}

// The system printer object is kept for the next job with its document closed. The port output is
// destroyed, which queues the closing; the job's number stays in dest.lavori.
void Stampa::ChiudiDestinazione(qint16 d)
{
    Destinazione& dest = m_destinazioni[d];
    if (dest.sistema)
        dest.sistema->Chiudi();
    dest.porta.reset();
}

UscitaRighe* Stampa::Uscita(qint16 d)
{
    Destinazione& dest = m_destinazioni[d];
    // The object outlives its jobs, so its presence alone does not mean that a job is open.
    if (dest.sistema && dest.sistema->Aperta())
        return dest.sistema.get();
    return dest.porta.get();
}

std::vector<qint16> Stampa::Raggiunte(qint16 i) const
{
    // Any other number, 4 included, gives an empty list, and the calls that loop over it do
    // nothing.
    if (i < 1 || i > 3)
        return {};
    if (i == 1)
        return {1, 4};
    return {i};
}

PortaStampa& Stampa::Porta(const QString& nome)
{
    // The lookup inserts an empty entry for a new name, filled at once. Ports are then kept as
    // long as the component, which keeps the pointers in the job lists valid.
    std::unique_ptr<PortaStampa>& porta = m_porte[nome];
    if (!porta)
        porta = std::make_unique<PortaStampa>();
    return *porta;
}

void Stampa::LogErroriPorte()
{
    // ErroriScrittura empties the port's list, so each failure is logged once.
    for (const auto& [nome, porta] : m_porte)
        for (const QString& errore : porta->ErroriScrittura())
            LogErrore(0, 0, kErroreDispositivo, QStringLiteral("error Stampa :StampaLinea (%1: %2)").arg(nome, errore));
}

bool Stampa::AttendiPorte(int ms)
{
    bool tutte = true;
    // The wait comes first in the && so that every port gets its turn even after one has timed
    // out. The waits add up: two ports and 500 ms can take 1000 ms.
    for (const auto& [nome, porta] : m_porte)
        tutte = porta->AttendiScrittura(ms) && tutte;
    LogErroriPorte();
    return tutte;
}

void Stampa::LavoriFiniti(Destinazione& dest, QDeadlineTimer scadenza)
{
    while (!dest.lavori.empty()) {
        const auto [porta, lavoro] = dest.lavori.front();
        // Each job gets only the time left: of 300 ms, a first job that ends after 200 leaves 100
        // for the second. The cap keeps the cast within an int.
        const qint64 resta = scadenza.remainingTime();
        switch (porta->Esito(lavoro, static_cast<int>(std::min<qint64>(resta, 3600000)))) {
        case PortaStampa::EsitoLavoro::InCorso:
            return;
        case PortaStampa::EsitoLavoro::Perso:
            // The port forgets a loss once told, so it must be remembered here.
            dest.persa = true;
            break;
        case PortaStampa::EsitoLavoro::Scritto:
            break;
        }
        dest.lavori.erase(dest.lavori.begin());
    }
}

EsitoConsegna Stampa::ConsegnaStampante(qint16 i, int attesaMs)
{
    if (!DestinazioneValida(i))
        return EsitoConsegna::Consegnate;
    // Asks about this destination alone: the copy of destination 1 is asked for as 4. Jobs on
    // system printers are not listed, so they never count as pending or lost.
    Destinazione& dest = m_destinazioni[i];
    LavoriFiniti(dest, QDeadlineTimer(std::max(attesaMs, 0)));
    LogErroriPorte();
    // Pending jobs come before a loss: the flag stays set and is told by a later call, once the
    // list is empty.
    if (!dest.lavori.empty())
        return EsitoConsegna::InCorso;
    if (std::exchange(dest.persa, false))
        return EsitoConsegna::Perse;
    return EsitoConsegna::Consegnate;
}

void Stampa::ChiudiStampante(qint16 i)
{
    for (qint16 d : Raggiunte(i))
        ChiudiDestinazione(d);
    LogErroriPorte();
}

void Stampa::SaltoPagina(qint16 i)
{
    for (qint16 d : Raggiunte(i))
        if (UscitaRighe* uscita = Uscita(d))
            uscita->SaltoPagina();
}

void Stampa::VaiACapo(qint16 i)
{
    for (qint16 d : Raggiunte(i))
        if (UscitaRighe* uscita = Uscita(d))
            uscita->VaiACapo();
}

void Stampa::StampaLinea(qint16 i, qint16 t, const QVariant& s, bool aCapo)
{
    const QString testo = s.toString();
    for (qint16 d : Raggiunte(i))
        if (UscitaRighe* uscita = Uscita(d))
            uscita->StampaLinea(t, testo, aCapo);
}

// ---- set-up window -------------------------------------------------------------

void Stampa::ImpostaStampante(bool Accesso)
{
    try {
        // The pointer turns null when the window is destroyed, and the next request makes a new
        // one; otherwise the same window is loaded again.
        if (!m_finestra)
            m_finestra = new FrmPrinter(*this);
        m_finestra->LoadImpStampanti(Accesso);
        m_finestra->show();
        PortaDavanti(m_finestra, CausaCorrente(CausaFinestra::Operatore));
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error ImpostaStampante"));
    }
}

} // namespace velkor
