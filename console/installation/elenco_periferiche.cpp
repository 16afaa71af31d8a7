/*
 * Builds the texts of the peripheral directory and of the sector list, and prints the directory.
 * LoadElencoPeriferiche walks the list of all peripherals and inserts each row at its sorted
 * place, so its result can go to StampaElencoPeriferiche as it stands. The role of the workstation
 * decides whether codes carry the server number.
 */
#include "console/installation/elenco_periferiche.h"

#include "common/componenti/stampa.h"
#include "common/errore.h"
#include "common/formato.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/base/collegamenti.h"
#include "console/base/routine_comuni.h"
#include "console/installation/liste_periferiche.h"

#include <array>

namespace velkor {

namespace {

// The position is the peripheral type, so the order matters: type 2 is named by text 467.
constexpr std::array<qint16, 12> kTestiTipi = {144, 143, 467, 466, 620, 590, 591, 616, 617, 618, 619, 632};

// The first position whose row sorts after `nuova`.
qsizetype PuntoInserimento(const std::vector<RigaElenco>& righe, const RigaElenco& nuova, bool alfabetico)
{
    for (qsizetype i = 0; i < static_cast<qsizetype>(righe.size()); ++i) {
        const RigaElenco& r = righe[static_cast<size_t>(i)];
        const int confronto = alfabetico ? QString::compare(r.nome, nuova.nome, Qt::CaseSensitive)
                                         : QString::compare(r.codice, nuova.codice, Qt::CaseSensitive);
        // Only a strictly greater row stops the search, so a new "B" put into "A", "B", "C" lands
        // at index 2, behind its equal.
        if (confronto > 0)
            return i;
    }
    return static_cast<qsizetype>(righe.size());
}

} // namespace

qint16 TestoTipoPeriferica(qint16 Tipo)
{
    return Tipo >= 0 && Tipo < static_cast<qint16>(kTestiTipi.size()) ? kTestiTipi[static_cast<size_t>(Tipo)] : qint16(0);
}

QString CodiceElenco(qint16 ServId, qint16 CodPeriferica)
{
    // Server 2, number 15 gives " 02-015", or " 015" on a stand-alone console. The leading zeros
    // are needed because rows are sorted as text, where "10" would come before "9".
    if (gPostazione.tipoWKS == RuoloWKS::StandAlone)
        return QLatin1Char(' ') + Format(CodPeriferica, QStringLiteral("000"));
    return QLatin1Char(' ') + Format(ServId, QStringLiteral("00")) + QLatin1Char('-')
           + Format(CodPeriferica, QStringLiteral("000"));
}

std::vector<RigaElenco> LoadElencoPeriferiche(bool alfabetico)
{
    std::vector<RigaElenco> righe;
    try {
        for (int i = 1; i <= gNumTotalePeriferiche; ++i) {
            const TPeriferica& rec = gListaTotalePeriferiche[i];
            // An entry of a deleted peripheral keeps its place with the pair 0, 0.
            if (rec.CodPeriferica == 0 && rec.ServId == 0)
                continue;
            RigaElenco riga;
            riga.codice = CodiceElenco(rec.ServId, rec.CodPeriferica);
            riga.nome = QLatin1Char(' ') + rec.Descrizione + QLatin1Char(' ');
            riga.ServId = rec.ServId;
            riga.CodPeriferica = rec.CodPeriferica;
            righe.insert(righe.begin() + PuntoInserimento(righe, riga, alfabetico), riga);
        }
    } catch (const std::exception& e) {
        // The rows gathered before the error are still returned, so the directory may be shorter
        // than the list.
        LogErrore(e, QStringLiteral("errore LoadElencoPeriferiche"));
    }
    return righe;
}

void StampaElencoPeriferiche(const std::vector<RigaElenco>& righe)
{
    try {
        IStampa* stampa = gStampa();
        if (!stampa || !stampa->ApriStampante(3))
            return;
        TestiLingua& testi = TestiLingua::Istanza();
        stampa->StampaLinea(3, 0, testi.Testo(382) + QLatin1Char(' '), false);
        stampa->StampaLinea(3, 7, testi.Testo(333), true);
        stampa->StampaLinea(3, 0, QStringLiteral(" "), true);
        // Rows are printed in the order received, so the sort chosen when loading also decides the
        // printed order.
        for (const RigaElenco& riga : righe) {
            stampa->StampaLinea(3, 0, riga.codice, false);
            stampa->StampaLinea(3, 6, riga.nome, true);
        }
        stampa->ChiudiStampante(3);
    } catch (const std::exception& e) {
        LogErrore(0, 22, NumeroDi(e), QString());
    }
}

QString RigaSettore(qint16 Tipo, qint16 n, const TSettore& settore)
{
    // The width follows the type and not n: sector 3 is "3" where the type has fewer than ten
    // sectors and "03" otherwise, which keeps the descriptions aligned.
    const QString numero = MaxSettori(Tipo) < 10 ? Format(n, QStringLiteral("0")) : Format(n, QStringLiteral("00"));
    return numero + QLatin1Char(' ') + settore.Descrizione;
}

QString TitoloSettore(qint16 CodPeriferica, qint16 n, const TSettore& settore)
{
    // The sector number is not padded here, so sector 3 shows as "-3" even where RigaSettore
    // writes "03".
    return QLatin1Char(' ') + Format(CodPeriferica, QStringLiteral("000")) + QLatin1Char('-') + Format(n)
           + QLatin1Char(' ') + settore.Descrizione;
}

} // namespace velkor
