/*
 * Points two process-wide things, the current directory and the error log singleton, at the test's
 * temporary folder, and lets go of both at the end. The log checks read the file afresh on each
 * call.
 */
#include "tests/support/cartella_prova.h"
#include "common/registro_errori.h"

#include <QFile>

namespace velkor::prova {

void CartellaProva::SetUp()
{
    ASSERT_TRUE(m_dir.isValid());
    m_cartellaPrecedente = QDir::currentPath();
    QDir::setCurrent(m_dir.path());
    RegistroErrori::Istanza().Reset();
    RegistroErrori::Istanza().SetCartella(m_dir.path());
}

void CartellaProva::TearDown()
{
    RegistroErrori::Istanza().Reset();
    // Leaves the folder before the destructor of m_dir, which runs after TearDown, removes it.
    QDir::setCurrent(m_cartellaPrecedente);
}

QString CartellaProva::Percorso(const QString& nome) const
{
    return QDir(m_dir.path()).filePath(nome);
}

QStringList CartellaProva::RigheLog() const
{
    QFile file(Percorso(QStringLiteral("errori.log")));
    // A log not yet created reads as no lines, so LogContiene is then false.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Text))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
}

void CartellaProva::SvuotaLog() const
{
    QFile::remove(Percorso(QStringLiteral("errori.log")));
    RegistroErrori::Istanza().Reset();
    RegistroErrori::Istanza().SetCartella(m_dir.path());
}

bool CartellaProva::LogContiene(const QStringList& pezzi) const
{
    // The pieces must share one line, in any order; an empty list matches any line.
    for (const QString& riga : RigheLog()) {
        bool tutti = true;
        for (const QString& p : pezzi)
            tutti = tutti && riga.contains(p);
        if (tutti)
            return true;
    }
    return false;
}

void CartellaProva::ScriviFile(const QString& nome, const QByteArray& contenuto) const
{
    QFile file(Percorso(nome));
    // A failure returns from this function only; the calling test goes on unless it checks.
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write(contenuto);
}

} // namespace velkor::prova
