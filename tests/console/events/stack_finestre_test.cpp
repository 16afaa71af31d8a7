#include "console/events/stack_finestre.h"

#include "common/windows/custode_finestre.h"
#include "console/links/chiavi.h"
#include "console/events/liste_ricezione.h"
#include "console/events/windows/registra_finestra.h"
#include "tests/support/attesa_finestre.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>
#include <memory>

namespace velkor {
namespace {

// Windows registered on the stack as the main window, the reception window,
// the site card and the command window, with the card's and the command
// window's current keys in globals of the test.
class StackFinestreTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        ResetStackFinestre();
        gKeyRicezione = 0;
        for (qint16 id : {kIdFinestraPrincipale, kIdFinestraRicezione, kIdFinestraScheda, kIdFinestraComandi}) {
            auto w = std::make_unique<QWidget>();
            w->setObjectName(QString::number(id));
            w->show();
            RegistraFinestra(id, w.get());
            m_finestre[id] = std::move(w);
        }
        RegistraKeyFinestra(kIdFinestraScheda, &m_keyScheda);
        RegistraKeyFinestra(kIdFinestraComandi, &m_keyComandi);
    }
    void TearDown() override
    {
        RegistraKeyFinestra(kIdFinestraScheda, nullptr);
        RegistraKeyFinestra(kIdFinestraComandi, nullptr);
        m_finestre.clear();
        ResetStackFinestre();
        gKeyRicezione = 0;
    }

    QWidget* Finestra(qint16 id) { return m_finestre[id].get(); }
    // Opens a window over the one on top, which is disabled while it is busy.
    void Apri(qint16 id, qint16 key = -1)
    {
        if (gProfonditaStack > 0 && m_finestre.count(gStackFinestre[gProfonditaStack]))
            Finestra(gStackFinestre[gProfonditaStack])->setEnabled(false);
        AddFinestraAttiva(id, key);
    }
    static bool Attiva(QWidget* w) { return QTest::qWaitForWindowActive(w, prova::kAttesaAssestamento); }

    std::map<qint16, std::unique_ptr<QWidget>> m_finestre;
    qint16 m_keyScheda = -1;
    qint16 m_keyComandi = -1;
};

TEST_F(StackFinestreTest, LaFinestraDeiComandiPrendeLaKeyDellaSchedaEChiudendolaLaSchedaTornaAttiva)
{
    Apri(kIdFinestraPrincipale);
    EXPECT_EQ(GetPerifericaSotto(), -1);
    gKeyRicezione = 7;
    Apri(kIdFinestraRicezione);
    EXPECT_EQ(gKeyRicezione, 7); // its own key stays
    m_keyScheda = 12;
    Apri(kIdFinestraScheda, 12);
    Apri(kIdFinestraComandi);
    EXPECT_EQ(m_keyComandi, 12);
    EXPECT_EQ(GetKeyCorrente(), 12);

    ChiudiFinestraAttiva();
    EXPECT_EQ(gProfonditaStack, 3);
    EXPECT_TRUE(Finestra(kIdFinestraScheda)->isEnabled());
    EXPECT_TRUE(Attiva(Finestra(kIdFinestraScheda)));
    EXPECT_EQ(GetKeyCorrente(), 12);

    // The card goes without setting its key back: the reception window's key is next.
    m_keyScheda = -1;
    ChiudiFinestraAttiva();
    EXPECT_TRUE(Finestra(kIdFinestraRicezione)->isEnabled());
    EXPECT_TRUE(Attiva(Finestra(kIdFinestraRicezione)));
    EXPECT_EQ(GetKeyCorrente(), 7);
}

TEST_F(StackFinestreTest, UnaFinestraSenzaKeyPropriaLaPrendeDaQuelleSotto)
{
    Apri(kIdFinestraPrincipale);
    gKeyRicezione = -1;
    Apri(kIdFinestraRicezione);
    EXPECT_EQ(gKeyRicezione, -1);
    EXPECT_EQ(gStackPeriferiche[2], -1);

    gKeyRicezione = 4;
    Apri(kIdFinestraScheda);
    EXPECT_EQ(m_keyScheda, 4);
    EXPECT_EQ(gStackPeriferiche[3], 4);

    // Key 0 (the camera list was chosen) names no unit.
    gKeyRicezione = 0;
    m_keyScheda = -1;
    EXPECT_EQ(GetPerifericaSotto(), -1);
}

TEST_F(StackFinestreTest, UnLivelloDiUnaFinestraSparitaVieneTolto)
{
    Apri(kIdFinestraPrincipale);
    Apri(kIdFinestraRicezione);
    Apri(kIdFinestraScheda);
    Apri(kIdFinestraComandi);
    // The card is unloaded without popping; the reception window is hidden.
    m_finestre.erase(kIdFinestraScheda);
    Finestra(kIdFinestraRicezione)->hide();

    ChiudiFinestraAttiva();
    EXPECT_EQ(gProfonditaStack, 1);
    EXPECT_TRUE(Finestra(kIdFinestraPrincipale)->isEnabled());
    EXPECT_TRUE(Attiva(Finestra(kIdFinestraPrincipale)));
    // The popped levels hold -1; the tables keep their size.
    EXPECT_EQ(gStackFinestre.Conta(), 4);
    for (int livello = 2; livello <= 4; ++livello) {
        EXPECT_EQ(gStackFinestre[livello], -1);
        EXPECT_EQ(gStackPeriferiche[livello], -1);
    }

    // Down to the bottom: the stack empties and a further pop does nothing.
    m_finestre.erase(kIdFinestraPrincipale);
    RiattivaFinestraSotto();
    EXPECT_EQ(gProfonditaStack, 0);
    ChiudiFinestraAttiva();
    EXPECT_EQ(gProfonditaStack, 0);
}

TEST_F(StackFinestreTest, UnIdSenzaFinestraNotaRestaInCima)
{
    Apri(kIdFinestraPrincipale);
    AddFinestraAttiva(8, 3);
    RiattivaFinestraSotto();
    EXPECT_EQ(gProfonditaStack, 2);
    EXPECT_EQ(gStackPeriferiche[2], 3);
    // Its key is not a window's current key.
    EXPECT_EQ(GetPerifericaSotto(), -1);
}

TEST_F(StackFinestreTest, LeMappeABitmapEDisegnoDimenticanoLaKey)
{
    qint16 keyMappa = 9;
    qint16 keyPannello = 6;
    RegistraKeyFinestra(kIdFinestraMappaBmp, &keyMappa);
    RegistraKeyFinestra(kIdFinestraPannello, &keyPannello);
    gKeyRicezione = 5;
    Apri(kIdFinestraRicezione);
    Apri(kIdFinestraPannello);
    EXPECT_EQ(keyPannello, 6); // the panel's key is the icon clicked on it
    Apri(kIdFinestraMappaBmp);
    EXPECT_EQ(gStackPeriferiche[3], 9); // the level keeps the key the map had
    EXPECT_EQ(keyMappa, -1);
    EXPECT_EQ(GetPerifericaSotto(), 6);
    RegistraKeyFinestra(kIdFinestraMappaBmp, nullptr);
    RegistraKeyFinestra(kIdFinestraPannello, nullptr);
}

// The reception, above the main window on the stack, closes while a list
// holds the main window and an editor holds the list: the main window stays
// held and the editor keeps the focus; each comes back when its holder goes.
TEST_F(StackFinestreTest, UnaFinestraAncoraTenutaNonVieneRestituitaDallaPila)
{
    CustodisciFinestre();
    QWidget* principale = Finestra(kIdFinestraPrincipale);
    AddFinestraAttiva(kIdFinestraPrincipale, -1);
    AddFinestraAttiva(kIdFinestraRicezione, -1);
    QWidget lista;
    QWidget editor;
    TieniFinoAllaChiusura(&lista, principale);
    lista.show();
    TieniFinoAllaChiusura(&editor, &lista);
    editor.show();
    editor.activateWindow();
    ASSERT_TRUE(Attiva(&editor));

    Finestra(kIdFinestraRicezione)->hide();
    ChiudiFinestraAttiva();
    EXPECT_FALSE(principale->isEnabled());
    EXPECT_FALSE(lista.isEnabled());
    EXPECT_EQ(FinestraColFuoco(), &editor);

    editor.close();
    EXPECT_TRUE(lista.isEnabled());
    EXPECT_FALSE(principale->isEnabled());
    lista.close();
    EXPECT_TRUE(principale->isEnabled());
}

} // namespace
} // namespace velkor
