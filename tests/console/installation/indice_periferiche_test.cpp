// Lookups by server and code in the list of all peripherals go through an
// index; the list's entries change in place, and every lookup must still
// name the first entry of the pair, as a walk along the list would.
#include "console/installation/liste_periferiche.h"

#include "tests/console/installation/prova_installazione.h"

namespace velkor {
namespace {

using IndicePeriferiche = prova::CartellaInstallazione;

void AggiungiAllaLista(qint16 ServId, qint16 codice)
{
    TPeriferica rec;
    clearperiferica(ServId, codice, rec);
    UpdateListaTotalePeriferiche(rec, -1);
}

// The walk the index stands for.
int PrimaVoceDellaCoppia(qint16 ServId, qint16 codice)
{
    for (int i = 1; i <= gNumTotalePeriferiche; ++i) {
        if (gListaTotalePeriferiche[i].ServId == ServId && gListaTotalePeriferiche[i].CodPeriferica == codice)
            return i;
    }
    return 0;
}

TEST_F(IndicePeriferiche, SegueLeVociCambiateSulPosto)
{
    for (qint16 c = 1; c <= 50; ++c)
        AggiungiAllaLista(static_cast<qint16>(1 + c % 3), c);
    ASSERT_EQ(IndicePeriferica(2, 1), 1);
    // Changed in place after the index was made: removed, renamed, appended.
    TogliListaTotale(3, 2);
    clearperiferica(7, 700, gListaTotalePeriferiche[10]);
    AggiungiAllaLista(2, 1);
    AggiungiAllaLista(9, 900);
    struct Caso {
        qint16 server;
        qint16 codice;
    };
    for (const Caso& c : {Caso{3, 2}, Caso{2, 10}, Caso{7, 700}, Caso{2, 1}, Caso{9, 900}, Caso{1, 3}, Caso{4, 4}}) {
        SCOPED_TRACE(QStringLiteral("%1-%2").arg(c.server).arg(c.codice).toStdString());
        EXPECT_EQ(IndicePeriferica(c.server, c.codice), PrimaVoceDellaCoppia(c.server, c.codice));
    }
    EXPECT_EQ(IndicePeriferica(3, 2), 0);
    EXPECT_EQ(IndicePeriferica(7, 700), 10);
    EXPECT_EQ(IndicePeriferica(2, 1), 1);
    EXPECT_EQ(IndicePeriferica(9, 900), 52);
}

TEST_F(IndicePeriferiche, UnaListaRifattaSiRitrovaAlleNuovePosizioni)
{
    for (qint16 c = 1; c <= 20; ++c)
        AggiungiAllaLista(1, c);
    ASSERT_EQ(IndicePeriferica(1, 20), 20);
    ResetListePeriferiche();
    EXPECT_EQ(IndicePeriferica(1, 20), 0);
    for (qint16 c = 20; c >= 1; --c)
        AggiungiAllaLista(1, c);
    EXPECT_EQ(IndicePeriferica(1, 20), 1);
    EXPECT_EQ(IndicePeriferica(1, 1), 20);
}

TEST_F(IndicePeriferiche, LUltimoSlotCheLegaUnaCoppiaVince)
{
    AggiungiAllaLista(1, 4);
    AggiungiAllaLista(1, 4); // a copy of the pair: every entry is bound
    AggiungiAllaLista(1, 5);
    Collegamento lir;
    lir.tipo = TipoLink::LIR;
    lir.Schedini.Ridimensiona(6);
    lir.Schedini[2].ServId = 1;
    lir.Schedini[2].CodPeriferica = 4;
    lir.Schedini[6].ServId = 1;
    lir.Schedini[6].CodPeriferica = 4;
    gCollegamenti.Aggiungi(lir);
    SetLinkPeriferiche();
    EXPECT_EQ(gListaTotalePeriferiche[1].IndiceLink, 1);
    EXPECT_EQ(gListaTotalePeriferiche[1].IndiceDevice, 6);
    EXPECT_EQ(gListaTotalePeriferiche[2].IndiceDevice, 6);
    EXPECT_EQ(gListaTotalePeriferiche[3].IndiceLink, 0);
}

} // namespace
} // namespace velkor
