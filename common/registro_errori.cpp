#include "common/registro_errori.h"
#include "common/errore.h"
#include "common/impostazioni_riservate.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <mutex>

namespace velkor {

namespace {
// Entries kept in memory for the diagnostic windows and tests; the file keeps all.
constexpr int kRigheInMemoria = 1000;
// A repeated entry is written at most once in this time.
constexpr qint64 kMsRipetizione = 60 * 1000;
// Distinct entries followed at once; beyond them a new text is written
// without being followed (the rotation still bounds the file).
constexpr int kMaxRipetuteSeguite = 1000;
constexpr qint64 kKbPredefiniti = 10 * 1024;
const QString kVoceDimensione = QStringLiteral("RegistroErrori/DimensioneMassimaKB");

// Entries may come from any thread: one at a time.
std::recursive_mutex gMutex;
// The program is ending: the settings file is no longer read.
bool gFinale = false;

bool EntroIlMinuto(const QDateTime& ultima, const QDateTime& adesso)
{
    const qint64 trascorsi = ultima.msecsTo(adesso);
    // A clock put back counts as a minute over, so that nothing stays silent.
    return trascorsi >= 0 && trascorsi < kMsRipetizione;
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
    m_ultimaPulizia = {};
    m_orologio = nullptr;
    m_cartellaDimensione.clear();
}

void RegistroErrori::Scarica()
{
    const std::lock_guard blocco(gMutex);
    ScaricaScadute(Adesso(), true);
}

void RegistroErrori::ScaricaScadute(const QDateTime& adesso, bool tutte)
{
    m_ultimaPulizia = adesso;
    for (auto it = m_ripetute.begin(); it != m_ripetute.end();) {
        if (!tutte && EntroIlMinuto(it->ultima, adesso)) {
            ++it;
            continue;
        }
        const Ripetuta r = *it;
        it = m_ripetute.erase(it);
        if (r.ripetizioni > 0)
            Scrivi(adesso, r.a, r.b, r.numero, ConConteggio(r.testo, r.ripetizioni));
    }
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
    QString pulito = testo;
    pulito.replace(QLatin1Char('\t'), QLatin1Char(' '));
    pulito.replace(QLatin1Char('\n'), QLatin1Char(' '));
    pulito.replace(QLatin1Char('\r'), QLatin1Char(' '));

    const std::lock_guard blocco(gMutex);
    const QDateTime adesso = Adesso();
    const QString chiave = QStringLiteral("%1\t%2\t%3\t%4").arg(a).arg(b).arg(numeroErrore).arg(pulito);
    const auto it = m_ripetute.find(chiave);
    if (it == m_ripetute.end()) {
        if (m_ripetute.size() >= kMaxRipetuteSeguite)
            ScaricaScadute(adesso, false);
        if (m_ripetute.size() < kMaxRipetuteSeguite)
            m_ripetute.insert(chiave, Ripetuta{adesso, 0, a, b, numeroErrore, pulito});
        Scrivi(adesso, a, b, numeroErrore, pulito);
    } else if (EntroIlMinuto(it->ultima, adesso)) {
        ++it->ripetizioni;
    } else {
        const qint64 ripetizioni = it->ripetizioni;
        it->ultima = adesso;
        it->ripetizioni = 0;
        Scrivi(adesso, a, b, numeroErrore, ConConteggio(pulito, ripetizioni));
    }
    // Once a minute, the counts of the entries that stopped are written.
    if (!m_ultimaPulizia.isValid() || !EntroIlMinuto(m_ultimaPulizia, adesso))
        ScaricaScadute(adesso, false);
}

void RegistroErrori::Scrivi(const QDateTime& quando, qint16 a, qint16 b, int numeroErrore, const QString& testo)
{
    const QString riga = QStringLiteral("%1\t%2\t%3\t%4\t%5")
                             .arg(quando.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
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
