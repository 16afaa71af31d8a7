// The event filter dialog of a remote terminal, opened from the terminal
// panels dialog: how a stored filter is shown, what Registra stores in the
// working copy, and what the terminal panels dialog's Registra makes of it.
#include "tests/console/network/windows/prova_terminali.h"

#include "console/base/interfaccia.h"

namespace velkor::prova {
namespace {

class FrmTermEventiTest : public ProvaTerminali {
protected:
    void TearDown() override
    {
        ResetInterfaccia();
        ProvaTerminali::TearDown();
    }

    // The terminal panels dialog on the remote terminal, and its filter dialog.
    FrmTermEventi* ApriFiltro()
    {
        m_terminali = Apri();
        m_terminali->ListaTerminali->setCurrentIndex(1);
        Clic(m_terminali->FiltroEventiButton);
        return FrmTermEventi::Aperta();
    }

    // The codes a list shows, in its order.
    static QList<int> CodiciLista(const QListWidget* lista)
    {
        QList<int> codici;
        for (int r = 0; r < lista->count(); ++r)
            codici << ElenchiAffiancati::DatoRiga(lista, r);
        return codici;
    }

    static QList<int> Codici(int da, int a)
    {
        QList<int> codici;
        for (int c = da; c <= a; ++c)
            codici << c;
        return codici;
    }

    QString FiltroCopia() const { return gCollegamentiTmp[m_ter].Schedini[2].FiltroEventi; }

    FrmTerminali* m_terminali = nullptr;
};

TEST_F(FrmTermEventiTest, StoredFilterShownAndStoredBack)
{
    struct Caso {
        const char* nome;
        QString filtro;
        QList<int> nonInoltrati;
        QString registrato;
    };
    const QString tutti(122, QLatin1Char('1'));
    const QList<Caso> casi = {
        {"the default filter", "1", {}, tutti},
        {"odd digits forward, even ones and other characters do not", "0352x1", {1, 4, 5},
         "011001" + tutti.mid(6)},
        {"a filter longer than the codes loses its tail", tutti + "00000000", {}, tutti},
        {"a filter of 122 zeros", QString(122, QLatin1Char('0')), Codici(1, 122), QString(122, QLatin1Char('0'))},
    };
    PreparaTerminali();
    for (const Caso& c : casi) {
        SCOPED_TRACE(c.nome);
        Terminale(2).FiltroEventi = c.filtro;
        FrmTermEventi* f = ApriFiltro();
        ASSERT_NE(f, nullptr);
        EXPECT_FALSE(m_terminali->isEnabled());
        EXPECT_EQ(CodiciLista(f->ListaAlcune[0]), c.nonInoltrati);
        QList<int> inoltrati;
        for (int codice : Codici(1, 122))
            if (!c.nonInoltrati.contains(codice))
                inoltrati << codice;
        EXPECT_EQ(CodiciLista(f->ListaAlcune[1]), inoltrati);
        Clic(f->RegistraButton);
        EXPECT_EQ(FrmTermEventi::Aperta(), nullptr);
        EXPECT_TRUE(m_terminali->isEnabled());
        EXPECT_EQ(FiltroCopia(), c.registrato);
        Clic(m_terminali->AnnullaButton);
    }
}

TEST_F(FrmTermEventiTest, CaptionNamesTheTerminal)
{
    PreparaTerminali();
    FrmTermEventi* f = ApriFiltro();
    EXPECT_EQ(f->frmlistaAlcune->title(), TestiLingua::Istanza().Testo(315) + " : 01 Sala 4");
    EXPECT_EQ(f->ListaAlcune[1]->item(6)->text(), "Evento 007");
}

TEST_F(FrmTermEventiTest, MovesBetweenTheListsAndBeepWithoutSelection)
{
    int beep = 0;
    Interfaccia().Beep = [&beep] { ++beep; };
    PreparaTerminali();
    Terminale(2).FiltroEventi = "0";
    FrmTermEventi* f = ApriFiltro();
    Clic(f->AggiungiButton);
    Clic(f->TogliButton);
    EXPECT_EQ(beep, 2);

    Clic(f->ListaAlcune[0], 0);
    Clic(f->AggiungiButton);
    EXPECT_TRUE(f->ListaAlcune[0]->count() == 0);
    EXPECT_EQ(CodiciLista(f->ListaAlcune[1]), Codici(1, 122));
    EXPECT_EQ(ElenchiAffiancati::RigaSelezionata(f->ListaAlcune[1]), -1);

    // A double-click moves the line it hits, here code 3 to the left.
    QListWidget* destra = f->ListaAlcune[1];
    const QPoint punto = destra->visualItemRect(destra->item(2)).center();
    QTest::mouseClick(destra->viewport(), Qt::LeftButton, {}, punto);
    QTest::mouseDClick(destra->viewport(), Qt::LeftButton, {}, punto);
    EXPECT_EQ(CodiciLista(f->ListaAlcune[0]), QList<int>({3}));
    EXPECT_EQ(beep, 2);

    // Annulla keeps the working copy's filter as it was.
    Clic(f->AnnullaButton);
    EXPECT_EQ(FiltroCopia(), "0");
    EXPECT_TRUE(m_terminali->isEnabled());
}

TEST_F(FrmTermEventiTest, EveryCodeMovedLeftStopsForwardingOnceTheTerminalsAreSaved)
{
    PreparaTerminali();
    FrmTermEventi* f = ApriFiltro();
    while (f->ListaAlcune[1]->count() > 0) {
        ElenchiAffiancati::SelezionaRiga(f->ListaAlcune[1], 0);
        Clic(f->TogliButton);
    }
    Clic(f->RegistraButton);
    EXPECT_EQ(Terminale(2).FiltroEventi, "1"); // the live slot waits for Registra
    Clic(m_terminali->RegistraButton);

    const QString zeri(122, QLatin1Char('0'));
    EXPECT_EQ(Terminale(2).FiltroEventi, zeri);
    EXPECT_EQ(RigheLinks(gPathApp, "SELECT IDscheda, FiltroEventi FROM Schedini ORDER BY IDscheda"),
              QStringList({"103,1", "104," + zeri}));
    for (int codice = 1; codice <= 122; ++codice)
        EXPECT_FALSE(CodiceInoltrato(Terminale(2).FiltroEventi, codice)) << codice;
    // Only the filter changed: no list goes to the terminal.
    EXPECT_TRUE(Ricevuti(2).isEmpty());
}

} // namespace
} // namespace velkor::prova
