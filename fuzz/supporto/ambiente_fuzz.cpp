#include "fuzz/supporto/ambiente_fuzz.h"

#include "common/registro_errori.h"
#include "console/base/collegamenti.h"
#include "console/base/routine_comuni.h"
#include "console/base/stato_collegamenti.h"
#include "console/events/coda_eventi.h"
#include "console/events/codici_evento.h"
#include "console/events/db_eventi.h"
#include "console/events/liste_ricezione.h"
#include "console/installation/periferica.h"
#include "console/links/chiavi.h"
#include "console/shell/applicazione.h"
#include "console/shell/cablaggio.h"
#include "tests/support/codici_evento_prova.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>
#include <memory>

namespace velkor::fuzz {

namespace {

QTemporaryDir* gCartella = nullptr;

} // namespace

void Ambiente()
{
    static bool pronto = false;
    if (pronto)
        return;
    pronto = true;
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char nome[] = "fuzz";
    static char* argv[] = {nome, nullptr};
    new ApplicazioneConsole(argc, argv);
    CablaConsole();

    // The folder is named to every reader: the current folder stays the
    // engine's, which reads its corpus folders from there. In memory where
    // the system has it, so that a disk sync of the databases on a busy
    // machine is not taken for a decoder that hangs.
    const QString base = QFileInfo(QStringLiteral("/dev/shm")).isWritable() ? QStringLiteral("/dev/shm")
                                                                           : QDir::tempPath();
    gCartella = new QTemporaryDir(base + QStringLiteral("/velkor-fuzz-XXXXXX"));
    RegistroErrori::Istanza().SetCartella(gCartella->path());
    gPathApp = gCartella->path() + QLatin1Char('/');
    gPathDati = gPathApp;
    gPostazione.ServId = 1;
    gPostazione.NumTerminale = 0;
    gPostazione.IdWKS = 100;
    gPostazione.tipoWKS = 0;

    gMaxCodEvento = 124;
    prova::CodiciEventoDiCentrale();
    CreaDatabaseEventi(gCartella->path(), QStringLiteral("evtres.mdb"));
    InitDBEventi();
    InitCodaEventi();
    // The databases close at exit before Qt's own globals go, as the
    // console's exit closes them; the folder goes with them.
    std::atexit([] {
        ResetDBEventi();
        delete gCartella;
        gCartella = nullptr;
    });
}

QString TestoLatin1(const uint8_t* dati, size_t dimensione)
{
    return QString::fromLatin1(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(dimensione));
}

QString TestoUtf8(const uint8_t* dati, size_t dimensione)
{
    return QString::fromUtf8(reinterpret_cast<const char*>(dati), static_cast<qsizetype>(dimensione));
}

qint16 LinkConUnita(const QString& tipo, qint16 codPeriferica, qint16 tipoPeriferica, std::initializer_list<int> settori)
{
    Collegamento c;
    c.tipo = tipo;
    c.IDseriale = static_cast<qint16>(gNumCollegamenti() + 1);
    c.Porta = c.IDseriale;
    c.Baude = QStringLiteral("9600");
    c.Parita = QStringLiteral("N");
    c.DataBit = QStringLiteral("8");
    c.StopBit = QStringLiteral("1");
    Schedino s;
    s.IDseriale = c.IDseriale;
    s.IdScheda = 1;
    s.ServId = gPostazione.ServId;
    c.Schedini.Aggiungi(s);
    const qint16 link = static_cast<qint16>(gCollegamenti.Aggiungi(c));

    auto rec = std::make_unique<TPeriferica>();
    clearperiferica(gPostazione.ServId, codPeriferica, *rec);
    rec->Descrizione = QStringLiteral("Centrale %1").arg(codPeriferica);
    rec->Tipo = tipoPeriferica;
    rec->CodiceUso = QStringLiteral("1111");
    rec->Settori[0].Attivo = TipoConSettori(tipoPeriferica) ? 0 : -1;
    rec->Settori[0].CodiceUso = rec->CodiceUso;
    for (int n : settori) {
        rec->Settori[n].Attivo = -1;
        rec->Settori[n].CodiceUso = rec->CodiceUso;
    }
    Schedino& legato = gCollegamenti[link].Schedini[1];
    legato.CodPeriferica = rec->CodPeriferica;
    legato.ServId = rec->ServId;
    AddKeyTerminale(*rec, link, 1);
    InitStatoLink();
    return link;
}

void DopoInput()
{
    static unsigned conta = 0;
    if (++conta % 256 != 0)
        return;
    gCodaEventi.Svuota();
    Ricezione().SvuotaEventi();
    // The error log file: the next entry starts it again.
    QFile::remove(RegistroErrori::Istanza().PercorsoFile());
}

QString Cartella()
{
    return gPathApp;
}

bool ScriviFile(const QString& nome, const uint8_t* dati, size_t dimensione)
{
    QFile file(gPathApp + nome);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
        return false;
    return file.write(reinterpret_cast<const char*>(dati), static_cast<qint64>(dimensione))
        == static_cast<qint64>(dimensione);
}

} // namespace velkor::fuzz

// The engine calls this once before the first input: the environment is set
// up outside the time limit of an input.
extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    velkor::fuzz::Ambiente();
    return 0;
}
