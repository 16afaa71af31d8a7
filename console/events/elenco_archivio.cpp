/*
 * Turns an open archive search into pages of text lines, for events and for reports alike. The
 * first-page functions clear the shared page state, remember the key of the first row and read
 * page 1; the others re-read a page from its remembered key. Page starts are learned one at a
 * time, as the last known page is read. Both lists use the same keys and counters, so a first-page
 * call must come before other pages and again when changing from one list to the other.
 */
#include "console/events/elenco_archivio.h"

#include "common/formato.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/base/stato_console.h"
#include "console/events/layout_stampa.h"
#include "console/events/riga_stampa.h"

namespace velkor {

// Start key of each known page, page p at index p - 1; its size moves together with gNumPagine.
std::vector<ChiaveRiga> gSegnalibriPagine;
qint16 gNumPagine = 0;
qint16 gPaginaCorrente = 0;
// Full records behind the report lines of the page, row n at index n - 1.
std::vector<RigaVerbale> gVerbaliPagina;

namespace {

// Holds the record dispatch while a page is read.
struct PaginaInLettura {
    PaginaInLettura() { gStampaInCorso = -1; }
    ~PaginaInLettura() { gStampaInCorso = 0; }
};

// The lines of one page of a result from its remembered start; learns where
// the next page begins when this is the last page known. `righeDi` gives the
// lines of one row, `unaPerRiga` caps the page at 50 rows of one line.
template <typename F>
QStringList LeggiPagina(const RisultatoArchivio* r, qint16 pagina, F righeDi)
{
    QStringList righe;
    if (!r || pagina < 1 || pagina > gNumPagine)
        return righe;
    PaginaInLettura attesa;
    try {
        // At most 50 rows make a page; one more tells whether rows remain.
        Recordset rs = r->Leggi(gSegnalibriPagine[pagina - 1], kRigheElenco + 1);
        int n = 0;
        for (; !rs.Eof() && righe.size() < kRigheElenco; rs.MoveNext())
            righe << righeDi(rs, ++n);
        // The row left over starts the next page. Re-reading an earlier page must not add its key
        // again, hence the test for the last known page.
        if (!rs.Eof() && pagina == gNumPagine) {
            gSegnalibriPagine.push_back(r->Chiave(rs));
            ++gNumPagine;
        }
        // Not reached when the read fails: the lines read so far are returned and the page number
        // stays as it was.
        gPaginaCorrente = pagina;
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error LoadPagina"));
    }
    return righe;
}

template <typename F>
QStringList PrimaPagina(const RisultatoArchivio* r, F righeDi)
{
    ResetElencoArchivio();
    // With no rows the page number stays 1 but gNumPagine 0, so LeggiPagina refuses every page.
    gPaginaCorrente = 1;
    try {
        if (!r)
            return {};
        Recordset primo = r->Leggi(std::nullopt, 1);
        if (primo.Eof())
            return {};
        gSegnalibriPagine.push_back(r->Chiave(primo));
        gNumPagine = 1;
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error LoadPrimaPagina"));
        return {};
    }
    return LeggiPagina(r, 1, righeDi);
}

auto RigheEvento(const QStringList& operatori)
{
    return [&operatori](const Recordset& rs, int) {
        QString riga1;
        QString riga2;
        GetRigaArchivio(rs, operatori, riga1, riga2);
        QStringList righe{riga1};
        if (!riga2.isEmpty())
            righe << riga2;
        return righe;
    };
}

auto RigheVerbale(const QStringList& operatori)
{
    // Runs when the function is made, before the page is read, so no record of the previous page
    // remains.
    gVerbaliPagina.clear();
    return [&operatori](const Recordset& rs, int n) { return QStringList{GetRigaVerbale(rs, n, operatori)}; };
}

} // namespace

QStringList LoadPrimaPaginaEventi(const QStringList& operatori)
{
    return PrimaPagina(RicercaAperta(), RigheEvento(operatori));
}

QStringList LoadPaginaEventi(qint16 pagina, const QStringList& operatori)
{
    return LeggiPagina(RicercaAperta(), pagina, RigheEvento(operatori));
}

QStringList LoadPrimaPaginaVerbali(const QStringList& operatori)
{
    return PrimaPagina(RicercaVerbaliAperta(), RigheVerbale(operatori));
}

QStringList LoadPaginaVerbali(qint16 pagina, const QStringList& operatori)
{
    return LeggiPagina(RicercaVerbaliAperta(), pagina, RigheVerbale(operatori));
}

QString GetRigaVerbale(const Recordset& rs, int n, const QStringList& operatori)
{
    RigaVerbale v;
    v.OraVerbale = rs.Testo(QStringLiteral("OraVerbale"));
    v.DataVerbale = rs.Testo(QStringLiteral("DataVerbale"));
    v.Titolo1 = rs.Testo(QStringLiteral("Titolo1"));
    v.Titolo2 = rs.Testo(QStringLiteral("Titolo2"));
    v.Verbale = rs.Testo(QStringLiteral("Verbale"));
    v.Operatore = rs.Testo(QStringLiteral("Operatore"));
    v.NomeOperatore = NomeOperatoreArchivio(operatori, v.Operatore);
    // n counts from 1; growing the list first keeps the index n - 1 valid.
    if (static_cast<int>(gVerbaliPagina.size()) < n)
        gVerbaliPagina.resize(n);
    gVerbaliPagina[n - 1] = v;

    const LayoutStampa& l = gLayoutStampa;
    QString riga;
    QString nulla;
    IniziaRigheStampa(OraDaIso(v.OraVerbale), DataDaIso(v.DataVerbale), riga, nulla);
    if (l.SiCampo[0] == 1) {
        // The first title takes columns 0 and 1 plus the gap between them: widths 20 and 10 give
        // 31.
        riga += PadCampo(v.Titolo1.trimmed(), l.NumCaratteri[0] + l.NumCaratteri[1] + 1);
        AddSeparatore(riga);
    }
    if (l.SiCampo[2] == 1) {
        riga += PadCampo(v.Titolo2.trimmed(), l.NumCaratteri[2] + 1);
        AddSeparatore(riga);
    }
    if (l.SiCampo[3] == 1)
        riga += PadCampo(TestiLingua::Istanza().Testo(362), l.NumCaratteri[3] - 5) + QLatin1Char(' ') + v.Operatore;
    return PadCampo(riga, kLunghezzaRigaStampa);
}

void ResetElencoArchivio()
{
    gSegnalibriPagine.clear();
    gNumPagine = 0;
    gPaginaCorrente = 0;
    gVerbaliPagina.clear();
}

} // namespace velkor
