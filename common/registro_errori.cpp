#include "common/registro_errori.h"
#include "common/errore.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QTextStream>

namespace velkor {

namespace {
// Entries kept in memory for the diagnostic windows and tests; the file keeps all.
constexpr int kRigheInMemoria = 1000;
}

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

void RegistroErrori::Reset()
{
    m_righe.clear();
    m_cartella.clear();
    m_impostazione = 0;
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
    const QString riga = QStringLiteral("%1\t%2\t%3\t%4\t%5")
                             .arg(QDateTime::currentDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")))
                             .arg(a)
                             .arg(b)
                             .arg(numeroErrore)
                             .arg(pulito);
    m_righe.append(riga);
    if (m_righe.size() > kRigheInMemoria)
        m_righe.removeFirst();

    QFile file(PercorsoFile());
    if (file.open(QIODevice::Append | QIODevice::Text)) {
        QTextStream out(&file);
        out.setEncoding(QStringConverter::Utf8);
        out << riga << '\n';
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
