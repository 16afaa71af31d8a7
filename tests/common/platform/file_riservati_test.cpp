#include "common/platform/file_riservati.h"

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/links_prova.h"

#include <QFile>
#include <sys/stat.h>

namespace velkor {
namespace {

using FileRiservatiTest = prova::CartellaProva;

// The permission bits of a file, as `stat -c %a` prints them; -1 when missing.
int Modo(const QString& percorso)
{
    struct stat st {};
    if (::stat(QFile::encodeName(percorso).constData(), &st) != 0)
        return -1;
    return static_cast<int>(st.st_mode & 07777);
}

// Files made under the usual umask, which would leave them readable by all.
class UmaskComune {
public:
    UmaskComune() : m_precedente(::umask(022)) {}
    ~UmaskComune() { ::umask(m_precedente); }

private:
    mode_t m_precedente;
};

TEST_F(FileRiservatiTest, IFileConSegretiNasconoLeggibiliSoloDalProprietario)
{
    UmaskComune umask;
    const QString cartella = m_dir.path();
    prova::PreparaLinks(cartella); // Links.mdb and impostazioni.ini, as the demo and the console make them
    // The operator and video databases have no schema yet: any schema shows
    // that the rule follows the file's name.
    CreaDatabaseDaSchema(cartella, QStringLiteral("operator.mdb"), QStringLiteral("links"));
    CreaDatabaseDaSchema(cartella, QStringLiteral("VideoCamera.MDB"), QStringLiteral("links"));
    CreaDatabaseDaSchema(cartella, QStringLiteral("cfg.MDB"));
    for (const QString& nome : NomiFileRiservati())
        EXPECT_EQ(Modo(Percorso(nome)), 0600) << nome.toStdString();
    EXPECT_EQ(Modo(Percorso(QStringLiteral("cfg.MDB"))), 0644);

    // The engine's log of a write in progress is as private as its database.
    Database db = Database::Apri(cartella, kFileLinks);
    db.Execute(QStringLiteral("CREATE TABLE Prova (x INTEGER)"));
    EXPECT_EQ(Modo(Percorso(QStringLiteral("Links.mdb-wal"))), 0600);

    // A file that is already there keeps its mode and its content.
    ScriviFile(QStringLiteral("altro.ini"), "x");
    EXPECT_TRUE(CreaFileRiservato(Percorso(QStringLiteral("altro.ini"))));
    EXPECT_EQ(Modo(Percorso(QStringLiteral("altro.ini"))), 0644);
    EXPECT_FALSE(CreaFileRiservato(Percorso(QStringLiteral("manca/impostazioni.ini"))));
}

TEST_F(FileRiservatiTest, AllAvvioUnFileConSegretiApertoAdAltriVieneRichiusoESegnalatoPerNome)
{
    const QString cartella = m_dir.path();
    prova::PreparaLinks(cartella);
    ScriviFile(QStringLiteral("LINKS.mdb-wal"), "pagine");
    ScriviFile(QStringLiteral("cfg.MDB"), "pubblico");
    const struct {
        QString nome;
        int modo;
        bool segnalato;
    } casi[] = {
        {QStringLiteral("Links.mdb"), 0644, true},
        {QStringLiteral("impostazioni.ini"), 0640, true},
        {QStringLiteral("LINKS.mdb-wal"), 0602, true},
        {QStringLiteral("cfg.MDB"), 0644, false},
    };
    for (const auto& c : casi)
        ASSERT_EQ(::chmod(QFile::encodeName(Percorso(c.nome)).constData(), static_cast<mode_t>(c.modo)), 0);

    ChiudiFileRiservati(cartella);
    ChiudiFileRiservati(cartella); // a second look finds nothing more to say
    for (const auto& c : casi) {
        SCOPED_TRACE(c.nome.toStdString());
        EXPECT_EQ(Modo(Percorso(c.nome)), c.segnalato ? 0600 : c.modo);
        int righe = 0;
        for (const QString& riga : RigheLog())
            righe += riga.contains(QLatin1Char('\t') + c.nome + QLatin1Char(' ')) ? 1 : 0;
        EXPECT_EQ(righe, c.segnalato ? 1 : 0);
    }
    EXPECT_TRUE(LogContiene({QStringLiteral("Links.mdb holds secrets"), QStringLiteral("set back to 600")}));
    for (const QString& riga : RigheLog())
        EXPECT_FALSE(riga.contains(prova::kChiaveProva) || riga.contains(QStringLiteral("pagine"))) << riga.toStdString();
}

} // namespace
} // namespace velkor
