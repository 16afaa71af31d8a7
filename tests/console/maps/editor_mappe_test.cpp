// The map editor's logic: the working copy, items added once, the save that
// appends or overwrites, the steps of the item dialog with what each step
// offers, the drop of an icon and the layouts of a drawing.
#include "tests/console/maps/prova_mappe.h"

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/testi_lingua.h"
#include "console/installation/liste_periferiche.h"
#include "console/maps/editor_mappe.h"
#include "console/maps/scelta_item.h"

#include <QDir>
#include <QFile>

namespace velkor::prova {
namespace {

class EditorMappeTest : public EditorMappeProva {
protected:
    // A unit of this server in the list of all units; returns its position.
    static int Unita(qint16 cod, qint16 tipo, std::initializer_list<int> settori = {})
    {
        UpdateListaTotalePeriferiche(*Periferica(cod, tipo, settori), -1);
        return gNumTotalePeriferiche;
    }

    int RigheItem(qint16 id)
    {
        CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("Mappe.MDB"));
        Recordset rs = Database::Apri(m_dir.path(), QStringLiteral("Mappe.MDB"))
                           .Snapshot(QStringLiteral("SELECT COUNT(*) AS n FROM Item WHERE idMappa = ?"), {id});
        return rs.Intero("n");
    }

    // The texts of a step's entries.
    static QStringList Testi(const QList<VoceSceltaItem>& voci)
    {
        QStringList t;
        for (const VoceSceltaItem& v : voci)
            t << v.Testo;
        return t;
    }

    // Walks the dialog: item type, then (points) the single choice of the
    // entry with data `dato`; returns the step reached.
    static PassoSceltaItem Scegli(qint16 tipo, std::optional<qint32> dato = {})
    {
        gPercorsoItem = QStringLiteral("002");
        ConfermaSceltaSingola({gNomiTipiItem[tipo], tipo}, false);
        PassoSceltaItem passo = AvanzaSceltaItem();
        if (dato) {
            for (const VoceSceltaItem& v : passo.Voci)
                if (v.Dato == *dato)
                    ConfermaSceltaSingola(v, passo.Combinati);
            passo = AvanzaSceltaItem();
        }
        return passo;
    }
};

TEST_F(EditorMappeTest, UnaNuovaMappaProponeUnIdentificativoLiberoEIlSuoTitolo)
{
    for (qint16 id : {1, 2, 3}) {
        Mappa(1);
        gMappe[gNumMappe].IdMappa = id;
    }
    CaricaMappaInModifica(0);
    EXPECT_EQ(gMappaInModifica.IdMappa, 4);
    EXPECT_EQ(gMappaInModifica.Descrizione, TestiLingua::Istanza().Testo(122) + " 004");
    EXPECT_EQ(gMappaInModifica.NumItem, 0);
}

TEST_F(EditorMappeTest, IlSalvataggioAggiungeLaNuovaESovrascriveLEsistente)
{
    CaricaMappaInModifica(0);
    gMappaInModifica.Livello = 0;
    gMappaInModifica.NomeFile = QStringLiteral("piano.bmp");
    EXPECT_EQ(AggiungiItemInModifica(9, 7, 2, 3, 0, 0, 0), 1);
    EXPECT_EQ(AggiungiItemInModifica(9, 7, 2, 3, 0, 0, 0), 0); // the same point twice: one item
    EXPECT_EQ(AggiungiItemInModifica(9, 7, 2, 4, 0, 0, 0), 2);
    EXPECT_EQ(RegistraMappaInModifica(0), 1);
    EXPECT_TRUE(gMappe[1].Main);
    EXPECT_EQ(gMappaPrincipale, 1);

    // Reopened at level 2 with one item removed: the same slot, not a new map.
    CaricaMappaInModifica(1);
    gMappaInModifica.Livello = 2;
    gMappaInModifica.Item[1].TipoItem = TipoItem::Nessuno;
    EXPECT_EQ(RegistraMappaInModifica(1), 1);
    LoadDatiMappe();
    ASSERT_EQ(gNumMappe, 1);
    EXPECT_FALSE(gMappe[1].Main);
    EXPECT_EQ(gMappe[1].NomeFile, "piano.bmp");
    ASSERT_EQ(gMappe[1].NumItem, 1);
    EXPECT_EQ(DatiItem(gMappe[1].Item[1]), "00702" "0900004");

    // Every item removed: no Item rows are left.
    CaricaMappaInModifica(1);
    gMappaInModifica.Item[1].TipoItem = TipoItem::Nessuno;
    RegistraMappaInModifica(1);
    EXPECT_EQ(RigheItem(gMappe[1].IdMappa), 0);
}

TEST_F(EditorMappeTest, LaStradaDelDialogoNeiSuoiCampi)
{
    EXPECT_EQ(TipoItemSelected(), -1);
    gPercorsoItem = QStringLiteral("00200901234003");
    EXPECT_EQ(TipoItemSelected(), 2);
    EXPECT_EQ(TipoMItemSelected(), 9);
    EXPECT_EQ(PerifericaSelected(), 1234); // past 999: units of other servers come first
    EXPECT_EQ(SettoreSelected(), 3);
    AnnullaSceltaItem();
    EXPECT_EQ(gPercorsoItem, "002");
    EXPECT_EQ(PerifericaSelected(), -1);
}

// Which units each point type offers.
TEST_F(EditorMappeTest, OgniTipoDiPuntoOffreSoloLeUnitaAdatte)
{
    Unita(1, 11);
    Unita(2, 3);
    Unita(3, 0);
    auto altro = Periferica(4, 11);
    altro->ServId = static_cast<qint16>(gPostazione.ServId + 1); // another server's unit
    UpdateListaTotalePeriferiche(*altro, -1);
    const struct {
        qint16 tipo;
        QStringList offerte;
    } casi[] = {
        {1, {"001 Centrale 1"}},
        {4, {"001 Centrale 1"}},
        {7, {"002 Centrale 2"}},
        {8, {"002 Centrale 2"}},
        {5, {"001 Centrale 1", "002 Centrale 2", "003 Centrale 3"}},
        {6, {"001 Centrale 1", "002 Centrale 2", "003 Centrale 3"}},
    };
    for (const auto& c : casi) {
        const PassoSceltaItem passo = Scegli(c.tipo);
        EXPECT_FALSE(passo.Multipla) << c.tipo;
        EXPECT_TRUE(passo.Combinati) << c.tipo;
        EXPECT_EQ(Testi(passo.Voci), c.offerte) << c.tipo;
    }
}

TEST_F(EditorMappeTest, UnSensorePerSettoreDiventaUnItemConIlSuoDato)
{
    const int pos = Unita(7, 1, {1, 2});
    TPeriferica& p = gListaTotalePeriferiche[pos];
    p.Settori[1].Descrizione = QStringLiteral("Uffici");
    p.Settori[2].Descrizione = QStringLiteral("Caveau");
    for (qint16 n : {1, 2, 3}) {
        NewSensore(n, p);
        p.Sensori[n].NTipo = 0;
        p.Sensori[n].Settore = n == 3 ? 2 : 1;
        p.Sensori[n].Descrizione = QStringLiteral("Sensore %1").arg(n);
    }
    p.NumSensori = 3;

    // Type 9: one entry per active sector; sector 2 offers only its sensor.
    PassoSceltaItem passo = Scegli(9);
    EXPECT_EQ(Testi(passo.Voci), QStringList({"007 Centrale 7 Uffici", "007 Centrale 7 Caveau"}));
    passo = Scegli(9, pos * 100 + 2);
    ASSERT_TRUE(passo.Multipla);
    ASSERT_EQ(passo.Voci.size(), 1);
    EXPECT_EQ(passo.Voci[0].Dato, 3);
    EXPECT_EQ(gPercorsoItem, "002009" + Format(pos, "00000") + "002");

    const QList<ItemScelto> items = ItemScelti({gNomiTipiItem[9], "007 Centrale 7 Caveau"}, passo.Voci);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].s3, passo.Voci[0].Testo);
    CaricaMappaInModifica(0);
    const ItemScelto& it = items[0];
    AggiungiItemInModifica(it.TipoItem, it.CodPeriferica, it.settore, it.NumSensore, it.IdCamera, it.NumCamera,
                           it.SubMappa);
    EXPECT_EQ(TestiRigaItem(gMappaInModifica.Item[1]),
              QStringList({gNomiTipiItem[9], "007-02 Centrale 7 Caveau", passo.Voci[0].Testo}));
    RegistraMappaInModifica(0);
    LoadDatiMappe();
    EXPECT_EQ(DatiItem(gMappe[1].Item[1]), "00702" "0900003");
}

TEST_F(EditorMappeTest, UnitaMappeEUnitaSenzaSettori)
{
    Unita(5, 0);
    const int pos = Unita(6, 2, {1});
    Mappa(1);
    // Type 10: the unit without sectors once, the divided one by active sector.
    PassoSceltaItem passo = Scegli(TipoItem::Periferica);
    ASSERT_TRUE(passo.Multipla);
    ASSERT_EQ(passo.Voci.size(), 2);
    EXPECT_EQ(passo.Voci[1].Dato, pos * 100 + 1);
    QList<ItemScelto> items = ItemScelti({gNomiTipiItem[10]}, {passo.Voci[1]});
    EXPECT_EQ(items[0].CodPeriferica, 6);
    EXPECT_EQ(items[0].settore, 1);
    EXPECT_EQ(items[0].NumSensore, -1);
    // Type 11: the maps; a link to a map already linked is added once.
    passo = Scegli(TipoItem::Collegamento);
    items = ItemScelti({gNomiTipiItem[11]}, passo.Voci);
    ASSERT_EQ(items.size(), 1);
    EXPECT_EQ(items[0].SubMappa, 1);
    CaricaMappaInModifica(0);
    EXPECT_EQ(AggiungiItemInModifica(11, 0, 0, 0, 0, 0, 1), 1);
    EXPECT_EQ(AggiungiItemInModifica(11, 0, 0, 0, 0, 0, 1), 0);
    gMappaInModifica.Item[1].MappaCollegata = 9;
    EXPECT_EQ(TestiRigaItem(gMappaInModifica.Item[1])[1], "sconosciuta");
    // Without recorders no camera is offered.
    EXPECT_TRUE(Scegli(TipoItem::Telecamera).Voci.isEmpty());
}

TEST_F(EditorMappeTest, UnIconaPosataCadeMenoMezzoLato)
{
    EXPECT_EQ(PosizioneDrop(1000, 800, 480), QPointF(760, 560));
    RecItemMappa sotto;
    sotto.Left = 2000;
    sotto.Top = 3000;
    EXPECT_EQ(PosizioneDropSuIcona(sotto, 100, 50, 400), QPointF(1900, 2850));
}

TEST_F(EditorMappeTest, ILayoutDiUnDisegnoSonoISuoiGruppiDiPrimoLivello)
{
    const QString percorso = m_dir.filePath(QStringLiteral("pianta.svg"));
    QFile file(percorso);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.write("<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" height=\"100\">"
               "<g id=\"Piano1\"><g id=\"interno\"/></g><rect width=\"5\" height=\"5\"/><g/><g id=\"Piano2\"/></svg>");
    file.close();
    EXPECT_EQ(LayoutDisegno(percorso), QStringList({"MODEL", "Piano1", "Piano2"}));
    EXPECT_EQ(LayoutDisegno(m_dir.filePath(QStringLiteral("manca.svg"))), QStringList({"MODEL"}));
}

} // namespace
} // namespace velkor::prova
