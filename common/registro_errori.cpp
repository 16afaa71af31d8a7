#include "common/registro_errori.h"
#include "common/errore.h"
#include "common/impostazioni_riservate.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QThread>
#include <QTimer>
#include <QVarLengthArray>
#include <algorithm>
#include <mutex>
#include <optional>

namespace velkor {

namespace {
// Entries kept in memory for the diagnostic windows and tests; the file keeps all.
constexpr int kRigheInMemoria = 1000;
// The time over which the lines of a kind are counted...
constexpr qint64 kMsRipetizione = 60 * 1000;
// ...the times the same notice is written in it before its repeats are held
// back (an error: once)...
constexpr int kRighePerTipo = 10;
// ...and the lines of one form (the text with its numbers aside) written in
// it: every unit a line names gets its own, while a source that puts a new
// number in every line stays bounded.
constexpr int kRighePerForma = 1000;
// The bytes a minute of each kind of line about one far end (the source the
// caller names: a link, a recorder, a peer; the kind: the form the caller
// gives, else the text with its numbers aside): a flood of one kind stays
// within them, while the far end's other kinds and units get their lines.
constexpr qint64 kBytePerTipo = 16 * 1024;
// The kinds of its texts followed for one far end in a minute: beyond them
// a far end that makes up a new text in every line has its lines of new
// kinds held back. The kinds its callers give are fixed in the program and
// are not counted.
constexpr qint64 kTipiPerFonte = 32;
// The bytes a minute of all the lines together (the operator's actions and
// the count lines aside): a 64th of the rotation size, so that a full log
// holds at least an hour of any mix of floods, and never less than these.
// The lines about far ends take at most half of it, so that far ends that
// use up theirs hold back none of the console's own lines.
constexpr qint64 kDivisoreByteMinuto = 64;
constexpr qint64 kMinByteMinuto = 32 * 1024;
// Half of the far ends' bytes is kept for the first line of each kind of
// each far end in its minute, so that a far end whose lines are few has them
// written at their time whatever the others flood. The other half takes the
// far ends' further lines.
constexpr qint64 kDivisoreRiserva = 2;
// The reserve is split evenly among the far ends that write in the minute:
// each takes at most the reserve divided by their number and this many
// more, the parts kept for far ends still to come, so that a far end that
// writes only later in the minute (another link's alarm record dropped
// beside links that flood) finds its part. A far end beside one noisy link
// takes a fifth of the reserve (1.6 KB with a log of 2 MB or less, some ten lines of a
// hundred characters; 8 KB at the default size); the more far ends write,
// the smaller each part, and the reserve's bytes stay what they are: past
// many far ends each drawing its whole part the reserve is used up until
// the minute is over, and the first lines of those that come later take the
// other half with the further lines.
constexpr qint64 kQuoteLibere = 3;
// The kinds of its texts in a minute whose first lines a far end writes in
// the reserve: a quiet far end has a line or two; one that makes up a new
// text in every line has the first lines of its further kinds taken by the
// other half, so that noisy far ends coming one after another, each with a
// burst of texts of its own, leave the reserve to the quiet ones.
constexpr qint64 kTipiInRiserva = 4;
// The lines of a person's acts at a far end (a terminal's refused logins)
// written in a minute, each at its time, in a part of the log of their own
// that no other far end takes: a person types no more; the others are the
// far end's further lines. The part holds these lines for each terminal
// configured, each line weighing at most this many bytes (a refused login's
// line, with room for an operator code the terminal sent in \xNN escapes).
constexpr qint64 kAzioniLontanePerMinuto = kRighePerTipo;
constexpr qint64 kBytePerAzioneLontana = 160;
// Kinds followed at once; beyond them a new kind is written without being
// followed (the bytes of the minute still bound the file). The lines
// themselves take no more than kMaxRigheSeguite, the forms and the far
// ends' kinds and shares of the reserve no more than kMaxFormeSeguite, so
// that the sources, the reserve, the persons' part and the whole log, which
// bound the floods, always find room: the four kinds always followed have
// room beyond every other.
constexpr int kMaxRipetuteSeguite = 6000;
constexpr int kMaxRigheSeguite = kMaxRipetuteSeguite - 2000;
constexpr int kMaxFormeSeguite = kMaxRipetuteSeguite - 1000;
const QString kChiaveTutte = QStringLiteral("*");
const QString kChiaveFonti = QStringLiteral("*@");
const QString kChiaveRiserva = QStringLiteral("*+");
const QString kChiaveAzioni = QStringLiteral("*!");
constexpr int kSempreSeguite = kMaxRipetuteSeguite + 4;
// How the count line of the far ends' bytes names them.
const QString kFontiTutte = QStringLiteral("far ends");
constexpr qint64 kKbPredefiniti = 10 * 1024;
const QString kVoceDimensione = QStringLiteral("RegistroErrori/DimensioneMassimaKB");

// Entries may come from any thread: one at a time.
std::recursive_mutex gMutex;
// The program is ending: the settings file is no longer read.
bool gFinale = false;
// The pending counts are written at the application object's end.
bool gScaricaAllaFine = false;
// The longest text of an entry: what a line of a device or a peer can fill.
constexpr int kMaxCaratteriTesto = 1000;
// The bytes of a line besides its text: time, numbers, tabs, line end.
constexpr qint64 kByteIntestazione = 40;

bool EntroIlMinuto(const QDateTime& ultima, const QDateTime& adesso)
{
    const qint64 trascorsi = ultima.msecsTo(adesso);
    // A clock put back counts as a minute over, so that nothing stays silent.
    return trascorsi >= 0 && trascorsi < kMsRipetizione;
}

// An entry's text on one readable line: tabs and line ends become blanks,
// other control characters (a noisy line's bytes, read as Latin-1) are
// written as \xNN, and the text is cut at its longest.
QString TestoLeggibile(const QString& testo)
{
    QString out;
    out.reserve(std::min<qsizetype>(testo.size(), kMaxCaratteriTesto) + 40);
    for (qsizetype i = 0; i < testo.size(); ++i) {
        if (out.size() >= kMaxCaratteriTesto) {
            out += QStringLiteral(" ... (%1 more characters cut)").arg(testo.size() - i);
            break;
        }
        const char16_t c = testo.at(i).unicode();
        if (c == u'\t' || c == u'\n' || c == u'\r')
            out += QLatin1Char(' ');
        else if (c < 0x20 || (c >= 0x7F && c < 0xA0))
            out += QStringLiteral("\\x") + QString::number(static_cast<int>(c), 16).toUpper().rightJustified(2, QLatin1Char('0'));
        else
            out += QChar(c);
    }
    return out;
}

// "YYYY-MM-DD HH:MM:SS" from the date's numbers alone: at the program's very
// end the locale's formatting is gone.
QString TestoOra(const QDateTime& quando)
{
    const QDate d = quando.date();
    const QTime t = quando.time();
    return QString::asprintf("%04d-%02d-%02d %02d:%02d:%02d", d.year(), d.month(), d.day(), t.hour(), t.minute(),
                             t.second());
}

// The text with each run of digits written as one "#": what lines of one
// kind share.
QString SenzaNumeri(const QString& testo)
{
    QString out;
    out.reserve(testo.size());
    for (const QChar c : testo) {
        if (!c.isDigit())
            out += c;
        else if (out.isEmpty() || out.back() != QLatin1Char('#'))
            out += QLatin1Char('#');
    }
    return out;
}

QString Chiave(char genere, qint16 a, qint16 b, int numeroErrore, const QString& testo)
{
    return QStringLiteral("%1\t%2\t%3\t%4\t%5").arg(QLatin1Char(genere)).arg(a).arg(b).arg(numeroErrore).arg(testo);
}

// The keys of the far ends' parts of the reserve begin with it: one for each
// far end writing in its minute.
constexpr QLatin1Char kInizioQuota('+');

bool ParteDellaRiserva(const QString& chiave)
{
    return chiave.startsWith(kInizioQuota);
}

// The key of a kind of line about the far end `fonte`.
QString ChiaveDellaFonte(const QString& fonte, char genere, qint16 a, qint16 b, int numeroErrore, const QString& tipo)
{
    return QStringLiteral("@") + fonte + QLatin1Char('\t') + Chiave(genere, a, b, numeroErrore, tipo);
}
} // namespace

int NumeroDi(const std::exception& e)
{
    if (auto* err = dynamic_cast<const Errore*>(&e))
        return err->numero();
    return NumErrore::Generico;
}

RegistroErrori& RegistroErrori::Istanza()
{
    static RegistroErrori registro;
    return registro;
}

void RegistroErrori::Init(qint16 n)
{
    m_dimensione = n;
}

void RegistroErrori::SetCartella(const QString& cartella)
{
    m_cartella = cartella;
}

QString RegistroErrori::PercorsoFile() const
{
    const QString cartella = m_cartella.isEmpty() ? QDir::currentPath() : m_cartella;
    return QDir(cartella).filePath(QStringLiteral("errori.log"));
}

RegistroErrori::~RegistroErrori()
{
    gFinale = true;
    Scarica();
}

QDateTime RegistroErrori::Adesso() const
{
    return m_orologio ? m_orologio() : QDateTime::currentDateTime();
}

void RegistroErrori::Reset()
{
    const std::lock_guard blocco(gMutex);
    m_righe.clear();
    m_cartella.clear();
    m_impostazione = 0;
    m_ripetute.clear();
    m_fontiNelMinuto = 0;
    m_prossimaScadenza = {};
    m_ultimoControllo = {};
    m_orologio = nullptr;
    m_cartellaDimensione.clear();
    if (m_timer && m_timer->thread() == QThread::currentThread())
        m_timer->stop();
    m_timerRichiesto = false;
}

void RegistroErrori::Scarica()
{
    const std::lock_guard blocco(gMutex);
    ScaricaScadute(Adesso(), true);
}

void RegistroErrori::Tick()
{
    const std::lock_guard blocco(gMutex);
    m_timerRichiesto = false;
    ScaricaScadute(Adesso(), false);
    ArmaTimer();
}

void RegistroErrori::ScriviConteggio(Ripetuta& r, const QDateTime& adesso)
{
    // The count says which kind of line it counts.
    QString testo;
    const QString n = QString::number(r.ripetizioni);
    if (r.genere == Genere::Tutte && r.fonte.isEmpty())
        testo = QStringLiteral("%1 (%2 lines held back since the last line: the log takes no more in a minute)").arg(r.testo, n);
    else if (r.genere == Genere::Tutte)
        testo = QStringLiteral("%1 (%2 lines from %3 held back since the last line: the log takes no more of theirs in a "
                               "minute)")
                    .arg(r.testo, n, r.fonte);
    else if (r.genere == Genere::Tipi)
        testo = QStringLiteral("%1 (%2 lines from %3 held back since the last line, of kinds beyond the %4 it has in a "
                               "minute)")
                    .arg(r.testo, n, r.fonte, QString::number(kTipiPerFonte));
    else if (!r.fonte.isEmpty())
        testo = QStringLiteral("%1 (%2 lines from %3 held back since the last line, of the kind \"%4\")")
                    .arg(r.testo, n, r.fonte, r.tipo);
    else
        testo = QStringLiteral("%1 (repeated %2 times since the last line%3)")
                    .arg(r.testo, n, r.altriNumeri ? QStringLiteral(", with other numbers") : QString());
    // The count line begins the kind's next minute; a line repeated still
    // going on is only counted in it. The bytes of a far end and of the
    // whole log begin afresh: the lines that come after a flood are written,
    // and a flood that goes on takes its bytes again and no more.
    r.ripetizioni = 0;
    r.altriNumeri = false;
    r.ultima = adesso;
    r.usato = r.genere == Genere::Righe ? r.limite : 0;
    Segui(adesso);
    Scrivi(r.ultimaRipetizione, r.a, r.b, r.numero, testo);
}

void RegistroErrori::ScaricaScadute(const QDateTime& adesso, bool tutte)
{
    const bool indietro = m_ultimoControllo.isValid() && adesso < m_ultimoControllo;
    m_ultimoControllo = adesso;
    if (!tutte && !indietro && m_prossimaScadenza.isValid() && adesso < m_prossimaScadenza)
        return;
    m_prossimaScadenza = {};
    // Due counts in the order of their last repeats; the minutes over
    // without a repeat are forgotten.
    QList<QPair<QDateTime, QString>> dovute;
    for (auto it = m_ripetute.begin(); it != m_ripetute.end();) {
        const bool scaduta = tutte || !EntroIlMinuto(it->ultima, adesso);
        if (scaduta && it->ripetizioni > 0)
            dovute.append({it->ultimaRipetizione, it.key()});
        if (scaduta && it->ripetizioni == 0) {
            if (ParteDellaRiserva(it.key()))
                --m_fontiNelMinuto;
            it = m_ripetute.erase(it);
        } else {
            ++it;
        }
    }
    std::sort(dovute.begin(), dovute.end());
    for (const auto& [quando, chiave] : dovute) {
        const auto it = m_ripetute.find(chiave);
        if (it != m_ripetute.end() && it->ripetizioni > 0)
            ScriviConteggio(*it, adesso);
    }
    if (tutte) {
        m_ripetute.clear();
        m_fontiNelMinuto = 0;
    }
    for (const Ripetuta& r : std::as_const(m_ripetute))
        Segui(r.ultima);
}

void RegistroErrori::Segui(const QDateTime& ultima)
{
    const QDateTime scadenza = ultima.addMSecs(kMsRipetizione);
    if (!m_prossimaScadenza.isValid() || scadenza < m_prossimaScadenza)
        m_prossimaScadenza = scadenza;
}

void RegistroErrori::ArmaTimer()
{
    QCoreApplication* app = QCoreApplication::instance();
    if (m_timerRichiesto || gFinale || !app)
        return;
    bool attese = false;
    for (const Ripetuta& r : std::as_const(m_ripetute))
        attese = attese || r.ripetizioni > 0;
    if (!attese)
        return;
    m_timerRichiesto = true;
    // The timer lives in the application's thread, whatever thread logs.
    QMetaObject::invokeMethod(app, [this] { AvviaTimer(); }, Qt::QueuedConnection);
}

void RegistroErrori::AvviaTimer()
{
    const std::lock_guard blocco(gMutex);
    if (!m_timerRichiesto)
        return;
    if (!m_timer) {
        m_timer = new QTimer(QCoreApplication::instance());
        m_timer->setSingleShot(true);
        QObject::connect(m_timer, &QTimer::timeout, m_timer, [this] { Tick(); });
    }
    const QDateTime adesso = Adesso();
    qint64 attesa = kMsRipetizione;
    for (const Ripetuta& r : std::as_const(m_ripetute))
        if (r.ripetizioni > 0)
            attesa = std::min(attesa, std::max<qint64>(0, kMsRipetizione - r.ultima.msecsTo(adesso)));
    m_timer->start(static_cast<int>(attesa));
}

qint64 RegistroErrori::DimensioneMassima()
{
    const std::lock_guard blocco(gMutex);
    const QString cartella = QFileInfo(PercorsoFile()).absolutePath();
    if (gFinale && m_dimensioneMassima <= 0)
        return kKbPredefiniti * 1024;
    if (cartella != m_cartellaDimensione && !gFinale) {
        m_cartellaDimensione = cartella;
        bool ok = false;
        const qint64 kb = LeggiImpostazioneRiservata(cartella, kVoceDimensione).toLongLong(&ok);
        m_dimensioneMassima = (ok && kb > 0 ? kb : kKbPredefiniti) * 1024;
    }
    return m_dimensioneMassima;
}

void RegistroErrori::Registra(qint16 a, qint16 b, int numeroErrore, const QString& testo, const QString& fonte,
                              const QString& tipo)
{
    if (a == -1 && b == -1 && testo.isEmpty()) {
        // A setting handed over at start-up, not an entry.
        m_impostazione = static_cast<qint16>(numeroErrore);
        return;
    }
    RegistraRiga(a, b, numeroErrore, testo, fonte, tipo, std::nullopt);
}

void RegistroErrori::RegistraAzioneLontana(qint16 a, qint16 b, const QString& testo, const QString& fonte,
                                           const QString& tipo, qsizetype terminali)
{
    RegistraRiga(a, b, 0, testo, fonte, tipo, terminali);
}

void RegistroErrori::RegistraRiga(qint16 a, qint16 b, int numeroErrore, const QString& testo, const QString& fonte,
                                  const QString& tipo, std::optional<qsizetype> terminali)
{
    const QString pulito = TestoLeggibile(testo);
    // An entry is held back only when it repeats another whole, numbers
    // included: an error is written once a minute, a notice ten times. Lines
    // that differ in their numbers (each naming its panel, terminal, key or
    // port) are each written, up to a thousand a minute of one form, or,
    // about a far end, within the bytes of their kind; and within the bytes
    // of the whole log.
    const QString forma = tipo.isEmpty() ? SenzaNumeri(pulito) : TestoLeggibile(tipo);
    Tipi tipi{{Chiave('=', a, b, numeroErrore, pulito), numeroErrore != 0 ? 1 : kRighePerTipo, kMaxRigheSeguite,
               Genere::Righe, {}, {}, false, {}}};
    if (fonte.isEmpty())
        tipi.append({Chiave('~', a, b, numeroErrore, forma), kRighePerForma, kMaxFormeSeguite, Genere::Righe, {}, {}, true,
                     {}});
    else
        tipi.append({ChiaveDellaFonte(fonte, '~', a, b, numeroErrore, forma), kBytePerTipo, kMaxFormeSeguite,
                     Genere::Byte, fonte, forma, false, {}});
    // The far end's part of the reserve is read from the kinds followed.
    const std::lock_guard blocco(gMutex);
    RegistraTipi(a, b, numeroErrore, pulito, AiLimiti(std::move(tipi), fonte, !tipo.isEmpty(), terminali));
}

void RegistroErrori::RegistraContato(qint16 a, qint16 b, int numeroErrore, const QString& testo, const QString& tipo,
                                     const QString& fonte)
{
    const QString pulito = TestoLeggibile(testo);
    const QString genere = tipo.isEmpty() ? SenzaNumeri(pulito) : TestoLeggibile(tipo);
    Tipi tipi{fonte.isEmpty() ? Tipo{Chiave('#', a, b, numeroErrore, genere), 1, kMaxFormeSeguite, Genere::Righe, {}, {},
                                     false, {}}
                              : Tipo{ChiaveDellaFonte(fonte, '#', a, b, numeroErrore, genere), 1, kMaxFormeSeguite,
                                     Genere::Righe, fonte, genere, false, {}}};
    const std::lock_guard blocco(gMutex);
    RegistraTipi(a, b, numeroErrore, pulito, AiLimiti(std::move(tipi), fonte, !tipo.isEmpty(), std::nullopt));
}

RegistroErrori::Tipi RegistroErrori::AiLimiti(Tipi tipi, const QString& fonte, bool tipoFisso,
                                              std::optional<qsizetype> terminali)
{
    const qint64 tutte = std::max(DimensioneMassima() / kDivisoreByteMinuto, kMinByteMinuto);
    if (!fonte.isEmpty()) {
        // The line's own kind (the last one given).
        const QString propria = tipi.last().chiave;
        // The far end's kinds of its texts: the line's kind counts when it
        // is new in the minute, unless its caller fixed it.
        tipi.append({QStringLiteral("@") + fonte, kTipiPerFonte, kMaxRipetuteSeguite, Genere::Tipi, fonte, {}, false,
                     tipoFisso ? QString() : propria});
        const qint64 fonti = tutte / 2;
        const qint64 riserva = fonti / kDivisoreRiserva;
        if (terminali) {
            // A person's act there: the far end's first lines of them in the
            // minute (counted by a kind of their own) take the persons' part,
            // sized by the terminals configured, which no other far end
            // takes; the others take the far ends' other half.
            const QString atti = QStringLiteral("!") + fonte;
            tipi.append({atti, kAzioniLontanePerMinuto, kMaxFormeSeguite, Genere::Righe, fonte, {}, false, {}, true});
            if (*terminali > 0)
                tipi.append({kChiaveAzioni, *terminali * kAzioniLontanePerMinuto * kBytePerAzioneLontana,
                             kSempreSeguite, Genere::Riserva, kFontiTutte, {}, false, atti, true});
        } else {
            // The first line of its kind in the minute takes the far end's
            // part of the reserve, and the reserve, while both have room;
            // the others take the far ends' other half, and are counted in
            // their own kind when it holds them back. The reserve, the
            // persons' part and the far ends' half are always followed, as
            // the whole log is.
            const auto tipiDellaFonte = m_ripetute.constFind(QStringLiteral("@") + fonte);
            const bool inRiserva = tipoFisso || tipiDellaFonte == m_ripetute.cend()
                || tipiDellaFonte->usato < kTipiInRiserva;
            // The reserve split evenly among the far ends writing in the
            // minute, this one among them, with parts kept for those still
            // to come.
            const QString quota = kInizioQuota + fonte;
            const qint64 scriventi = m_fontiNelMinuto + (m_ripetute.contains(quota) ? 0 : 1);
            tipi.append({quota, riserva / (scriventi + kQuoteLibere), kMaxFormeSeguite, Genere::Riserva, fonte, {},
                         false, inRiserva ? propria : QString(), true});
            tipi.append({kChiaveRiserva, riserva, kSempreSeguite, Genere::Riserva, kFontiTutte, {}, false,
                         inRiserva ? propria : QString(), true});
        }
        tipi.append({kChiaveFonti, fonti - riserva, kSempreSeguite, Genere::Tutte, kFontiTutte, {}, false, propria});
    }
    // The lines about far ends count in the whole log's bytes, held back by
    // their own half; the console's own lines are held back by the whole.
    tipi.append({kChiaveTutte, tutte, kSempreSeguite, Genere::Tutte, {}, {}, false, {}, !fonte.isEmpty()});
    return tipi;
}

void RegistroErrori::RegistraAzione(qint16 a, qint16 b, const QString& testo)
{
    const QString pulito = TestoLeggibile(testo);
    const std::lock_guard blocco(gMutex);
    Scrivi(Prepara(), a, b, 0, pulito);
}

QDateTime RegistroErrori::Prepara()
{
    if (!gScaricaAllaFine && QCoreApplication::instance()) {
        // The counts still held back are written when the application
        // object goes, while the program's services still work.
        gScaricaAllaFine = true;
        qAddPostRoutine([] { RegistroErrori::Istanza().Scarica(); });
    }
    const QDateTime adesso = Adesso();
    // The counts whose minute is over come before the new entry.
    ScaricaScadute(adesso, false);
    return adesso;
}

void RegistroErrori::RegistraTipi(qint16 a, qint16 b, int numeroErrore, const QString& testo, const Tipi& tipi)
{
    const std::lock_guard blocco(gMutex);
    const QDateTime adesso = Prepara();
    // The weight of a line in the kinds bounded by bytes.
    const qint64 byte = testo.toUtf8().size() + kByteIntestazione;
    // A further unit of a form of the console's own already written in its
    // minute (the panels of an installation lost together): the whole log's
    // bytes do not hold it back, its form's lines do.
    const bool altraUnita = std::any_of(tipi.cbegin(), tipi.cend(),
                                        [this](const Tipo& t) { return t.forma && m_ripetute.contains(t.chiave); });
    // The weight of the line in each kind: a line, its bytes, or, for the
    // kinds of a far end, one when its own kind is new, and for the reserve
    // its bytes then; for the persons' part its bytes while the kind that
    // counts the far end's acts of persons has lines left in its minute.
    QVarLengthArray<qint64, 8> pesi;
    for (const Tipo& tipo : tipi) {
        const auto primo = tipo.nuovo.isEmpty() ? m_ripetute.cend() : m_ripetute.constFind(tipo.nuovo);
        const bool nuovo = !tipo.nuovo.isEmpty()
            && (primo == m_ripetute.cend() || (primo->genere == Genere::Righe && primo->usato < primo->limite));
        if (tipo.genere == Genere::Righe)
            pesi.append(1);
        else if (tipo.genere == Genere::Tipi)
            pesi.append(nuovo ? 1 : 0);
        else if (tipo.genere == Genere::Riserva)
            pesi.append(nuovo ? byte : 0);
        else
            pesi.append(byte);
    }
    // The first line of its kind of a far end, within the far end's part of
    // the reserve, as it is now, and the reserve itself, takes the reserve
    // and not the far ends' other half; one of the first lines of a
    // person's acts there, within the persons' part, takes that part; any
    // other line the other half.
    qsizetype riserve = 0;
    qsizetype conSpazio = 0;
    for (qsizetype i = 0; i < tipi.size(); ++i) {
        if (tipi[i].genere != Genere::Riserva)
            continue;
        ++riserve;
        const auto it = m_ripetute.constFind(tipi[i].chiave);
        if (pesi[i] > 0 && (it == m_ripetute.cend() || it->usato + pesi[i] <= tipi[i].limite))
            ++conSpazio;
    }
    const bool riservata = riserve > 0 && conSpazio == riserve;
    // A person's act in the persons' part weighs in neither the far ends'
    // half nor the whole log's bytes: the part comes beside them, bounded
    // by the terminals configured, and holds back none of their lines.
    const bool diPersone = riservata && std::any_of(tipi.cbegin(), tipi.cend(), [](const Tipo& t) {
        return t.chiave == kChiaveAzioni;
    });
    for (qsizetype i = 0; i < tipi.size(); ++i) {
        if (riservata ? tipi[i].chiave == kChiaveFonti || (diPersone && tipi[i].chiave == kChiaveTutte)
                      : tipi[i].genere == Genere::Riserva)
            pesi[i] = 0;
    }
    // Every kind still followed is within its minute now. One that has
    // written its lines, or its bytes, holds back this line if it weighs in
    // it, and the rest of its minute with it: a far end's flood holds back
    // its own kind and no other.
    for (qsizetype i = 0; i < tipi.size(); ++i) {
        const Tipo& tipo = tipi[i];
        auto it = m_ripetute.find(tipo.chiave);
        if (it == m_ripetute.end() || pesi[i] == 0 || tipo.soloConta
            || (it->ripetizioni == 0 && it->usato + pesi[i] <= it->limite) || (tipo.genere == Genere::Tutte && altraUnita))
            continue;
        // A far end's line that the far ends' half holds back is counted in
        // its own kind, when that is followed: the count line says which far
        // end sent what, and holds back the rest of that kind's minute.
        if (tipo.chiave == kChiaveFonti) {
            const auto propria = m_ripetute.find(tipo.nuovo);
            if (propria != m_ripetute.end())
                it = propria;
        }
        if (it->ripetizioni > 0 && it->testo != testo)
            it->altriNumeri = true;
        it->testo = testo;
        it->a = a;
        it->b = b;
        it->numero = numeroErrore;
        it->ultimaRipetizione = adesso;
        if (it->ripetizioni++ == 0)
            ArmaTimer();
        return;
    }
    for (qsizetype i = 0; i < tipi.size(); ++i) {
        const Tipo& tipo = tipi[i];
        auto it = m_ripetute.find(tipo.chiave);
        if (it == m_ripetute.end()) {
            // Beyond the kinds followed: written, not followed.
            if (m_ripetute.size() >= tipo.seguite)
                continue;
            Ripetuta nuova;
            nuova.ultima = adesso;
            nuova.limite = tipo.limite;
            nuova.genere = tipo.genere;
            nuova.fonte = tipo.fonte;
            nuova.tipo = tipo.tipo;
            nuova.a = a;
            nuova.b = b;
            nuova.numero = numeroErrore;
            it = m_ripetute.insert(tipo.chiave, nuova);
            if (ParteDellaRiserva(tipo.chiave))
                ++m_fontiNelMinuto;
            Segui(adesso);
        }
        it->usato += pesi[i];
    }
    Scrivi(adesso, a, b, numeroErrore, testo);
}

void RegistroErrori::Scrivi(const QDateTime& quando, qint16 a, qint16 b, int numeroErrore, const QString& testo)
{
    const QString riga = QStringLiteral("%1\t%2\t%3\t%4\t%5")
                             .arg(TestoOra(quando))
                             .arg(a)
                             .arg(b)
                             .arg(numeroErrore)
                             .arg(testo);
    m_righe.append(riga);
    if (m_righe.size() > kRigheInMemoria)
        m_righe.removeFirst();

    const QString percorso = PercorsoFile();
    QFile file(percorso);
    const QByteArray byte = riga.toUtf8() + '\n';
    if (file.open(QIODevice::Append | QIODevice::Text) && file.size() > 0
        && file.size() + byte.size() > DimensioneMassima()) {
        // Full: it becomes the one older file kept, and a new log begins.
        file.close();
        const QString vecchio = percorso + QStringLiteral(".1");
        QFile::remove(vecchio);
        if (!QFile::rename(percorso, vecchio))
            QFile::remove(percorso);
    }
    if ((file.isOpen() || file.open(QIODevice::Append | QIODevice::Text)) && file.write(byte) == byte.size()) {
    } else {
        // The log itself cannot be written: say so where a person may see it.
        qWarning("errori.log: %s", qPrintable(riga));
    }
}

void LogErrore(qint16 a, qint16 b, int numeroErrore, const QString& testo, const QString& fonte, const QString& tipo)
{
    RegistroErrori::Istanza().Registra(a, b, numeroErrore, testo, fonte, tipo);
}

void LogErrore(const std::exception& e, const QString& testo)
{
    LogErrore(0, 0, NumeroDi(e), testo);
}

void LogContato(qint16 a, qint16 b, int numeroErrore, const QString& testo, const QString& tipo, const QString& fonte)
{
    RegistroErrori::Istanza().RegistraContato(a, b, numeroErrore, testo, tipo, fonte);
}

QString FonteCollegamento(qint16 link)
{
    return QStringLiteral("link %1").arg(link);
}

QString FonteTerminale(qint16 ss, qint16 tt)
{
    return QString::asprintf("terminal %02d-%02d", ss, tt);
}

void LogAzioneOperatore(qint16 a, qint16 b, const QString& testo)
{
    RegistroErrori::Istanza().RegistraAzione(a, b, testo);
}

void LogAzioneLontana(qint16 a, qint16 b, const QString& testo, const QString& fonte, const QString& tipo,
                      qsizetype terminali)
{
    RegistroErrori::Istanza().RegistraAzioneLontana(a, b, testo, fonte, tipo, terminali);
}

} // namespace velkor
