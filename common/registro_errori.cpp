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
#include <algorithm>
#include <mutex>

namespace velkor {

namespace {
// Entries kept in memory for the diagnostic windows and tests; the file keeps all.
constexpr int kRigheInMemoria = 1000;
// A repeated entry is written at most once in this time...
constexpr qint64 kMsRipetizione = 60 * 1000;
// ...and a notice repeated with nothing between at most this many times.
constexpr int kRigheAvvisoDiSeguito = 10;
// Distinct entries followed at once; beyond them a new text is written
// without being followed (the rotation still bounds the file).
constexpr int kMaxRipetuteSeguite = 1000;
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

int LimiteRighe(int numeroErrore)
{
    return numeroErrore == 0 ? kRigheAvvisoDiSeguito : 1;
}

QString ConConteggio(const QString& testo, qint64 ripetizioni)
{
    if (ripetizioni == 0)
        return testo;
    return QStringLiteral("%1 (repeated %2 times since the last line)").arg(testo, QString::number(ripetizioni));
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
    m_ultimaChiave.clear();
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

void RegistroErrori::ScriviConteggio(const QString& chiave, Ripetuta& r, const QDateTime& adesso)
{
    const qint64 ripetizioni = r.ripetizioni;
    // The count line begins the entry's next minute.
    r.ripetizioni = 0;
    r.ultima = adesso;
    // Still repeating: the next minute only counts.
    r.righe = LimiteRighe(r.numero);
    Segui(adesso);
    ScriviVoce(chiave, r.ultimaRipetizione, r, ConConteggio(r.testo, ripetizioni));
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
        if (scaduta && it->ripetizioni == 0)
            it = m_ripetute.erase(it);
        else
            ++it;
    }
    std::sort(dovute.begin(), dovute.end());
    for (const auto& [quando, chiave] : dovute) {
        const auto it = m_ripetute.find(chiave);
        if (it != m_ripetute.end() && it->ripetizioni > 0)
            ScriviConteggio(chiave, *it, adesso);
    }
    if (tutte) {
        m_ripetute.clear();
        m_ultimaChiave.clear();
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

void RegistroErrori::Registra(qint16 a, qint16 b, int numeroErrore, const QString& testo)
{
    if (a == -1 && b == -1 && testo.isEmpty()) {
        // A setting handed over at start-up, not an entry.
        m_impostazione = static_cast<qint16>(numeroErrore);
        return;
    }
    const QString pulito = TestoLeggibile(testo);

    const std::lock_guard blocco(gMutex);
    if (!gScaricaAllaFine && QCoreApplication::instance()) {
        // The counts still held back are written when the application
        // object goes, while the program's services still work.
        gScaricaAllaFine = true;
        qAddPostRoutine([] { RegistroErrori::Istanza().Scarica(); });
    }
    const QDateTime adesso = Adesso();
    // The counts whose minute is over come before the new entry.
    ScaricaScadute(adesso, false);

    const QString chiave = QStringLiteral("%1\t%2\t%3\t%4").arg(a).arg(b).arg(numeroErrore).arg(pulito);
    auto it = m_ripetute.find(chiave);
    // A notice counts as repeated only after the line just written.
    const bool ripetuta = it != m_ripetute.end() && EntroIlMinuto(it->ultima, adesso)
                          && (numeroErrore != 0 || m_ultimaChiave == chiave);
    if (ripetuta && it->righe >= LimiteRighe(numeroErrore)) {
        it->ultimaRipetizione = adesso;
        if (it->ripetizioni++ == 0)
            ArmaTimer();
        return;
    }
    const Ripetuta nuova{adesso, 0, adesso, 0, a, b, numeroErrore, pulito};
    if (it == m_ripetute.end() && m_ripetute.size() < kMaxRipetuteSeguite)
        it = m_ripetute.insert(chiave, nuova);
    if (it == m_ripetute.end()) {
        // Beyond the entries followed: written, not followed.
        ScriviVoce(chiave, adesso, nuova, pulito);
        return;
    }
    if (!ripetuta) {
        // A count still held back goes before the entry's new line.
        if (it->ripetizioni > 0)
            ScriviConteggio(chiave, *it, adesso);
        it->ultima = adesso;
        it->righe = 0;
        Segui(adesso);
    }
    ++it->righe;
    ScriviVoce(chiave, adesso, *it, pulito);
}

void RegistroErrori::ScriviVoce(const QString& chiave, const QDateTime& quando, const Ripetuta& r, const QString& testo)
{
    if (chiave != m_ultimaChiave) {
        // A notice's repeats end with another line: their count goes first,
        // so that the lines keep their order.
        const auto prec = m_ripetute.find(m_ultimaChiave);
        if (prec != m_ripetute.end() && prec->numero == 0 && prec->ripetizioni > 0)
            ScriviConteggio(m_ultimaChiave, *prec, quando);
    }
    m_ultimaChiave = chiave;
    Scrivi(quando, r.a, r.b, r.numero, testo);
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

void LogErrore(qint16 a, qint16 b, int numeroErrore, const QString& testo)
{
    RegistroErrori::Istanza().Registra(a, b, numeroErrore, testo);
}

void LogErrore(const std::exception& e, const QString& testo)
{
    LogErrore(0, 0, NumeroDi(e), testo);
}

} // namespace velkor
