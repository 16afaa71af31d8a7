/*
 * Lists the files a request may be given and vets the name that comes back. The listing and the
 * check share the same two tests, a bare name and an extension of the request's kind, so a listed
 * name passes the later check while its file is still there. Taking a name runs the check again
 * before the requester's callbacks.
 */
#include "console/maps/scelta_file.h"

#include "common/errore.h"
#include "common/registro_errori.h"
#include "console/base/routine_comuni.h"

#include <QDir>
#include <QFileInfo>

namespace velkor {

namespace {

// Icona takes precedence: with both flags set the answer is just "ico".
QStringList Estensioni(const RichiestaFile& richiesta)
{
    if (richiesta.Icona)
        return {QStringLiteral("ico")};
    if (richiesta.Disegno)
        return {QStringLiteral("svg")};
    return {QStringLiteral("bmp"), QStringLiteral("png"), QStringLiteral("jpg"), QStringLiteral("jpeg"),
            QStringLiteral("gif"), QStringLiteral("svg")};
}

bool NomeNudo(const QString& nome)
{
    // The ".." test looks anywhere in the name, so "a..png" is refused too.
    return !nome.isEmpty() && !nome.contains(QLatin1Char('/')) && !nome.contains(QLatin1Char('\\'))
           && !nome.contains(QLatin1Char(':')) && !nome.contains(QLatin1String(".."));
}

bool EstensioneOfferta(const RichiestaFile& richiesta, const QString& nome)
{
    return Estensioni(richiesta).contains(QFileInfo(nome).suffix().toLower());
}

} // namespace

QString CartellaRichiesta(const RichiestaFile& richiesta)
{
    return gPathDati + (richiesta.Icona ? QStringLiteral("icons/") : QStringLiteral("map/"));
}

QStringList ElencoFileRichiesta(const RichiestaFile& richiesta)
{
    QStringList nomi;
    const QDir cartella(CartellaRichiesta(richiesta));
    for (const QString& nome : cartella.entryList(QDir::Files, QDir::Name))
        if (NomeNudo(nome) && EstensioneOfferta(richiesta, nome))
            nomi << nome;
    return nomi;
}

bool NomeFileAccettato(const RichiestaFile& richiesta, const QString& nome)
{
    // The name is tested as text first, so it is not joined to the folder path unless it is bare.
    return NomeNudo(nome) && EstensioneOfferta(richiesta, nome)
           && QFileInfo(CartellaRichiesta(richiesta) + nome).isFile();
}

bool PrendiFileRichiesta(const RichiestaFile& richiesta, const QString& nome)
{
    if (!NomeFileAccettato(richiesta, nome)) {
        LogErrore(0, 0, NumErrore::Generico,
                  QStringLiteral("frmFiles: file refused for %1, not a file of %2: %3")
                      .arg(richiesta.Richiedente, CartellaRichiesta(richiesta), nome));
        return false;
    }
    // Prendi runs before Fine; after a refusal neither is called.
    richiesta.Prendi(nome);
    richiesta.Fine();
    return true;
}

} // namespace velkor
