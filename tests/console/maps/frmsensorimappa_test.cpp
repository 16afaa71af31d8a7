// The per-device placing window, opened as a device editor would open it: the
// objects shown on one placement's picture, their moves, Registra, Annulla and
// Chiudi.
#include "tests/console/maps/prova_mappe.h"

#include "console/maps/windows/frmsensorimappa.h"
#include "tests/support/tasto_esc.h"

#include <QDir>
#include <QImage>
#include <QLabel>
#include <QPushButton>
#include <QTest>

namespace velkor::prova {
namespace {

// Checks which objects of a device are offered for placing on one picture, and where their new
// positions are written back. The fixture holds one device record by value; Sensore fills it and
// Richiesta builds a request that points at it, so the tests can read results straight from m_rec.
// Some tests call the listing and storing functions directly, others drive the window with mouse,
// button or Escape. The record has to be filled before the request is used, and the window must be
// gone before the base fixture is torn down.
class FrmSensoriMappaTest : public MappeProva {
protected:
    void SetUp() override
    {
        MappeProva::SetUp();
        QDir(m_dir.path()).mkpath(QStringLiteral("map"));
        QImage img(300, 200, QImage::Format_RGB32);
        img.fill(Qt::white);
        ASSERT_TRUE(img.save(m_dir.path() + "/map/piano.png", "PNG"));
        m_rec = *Periferica(7, 1, {1, 2});
    }
    void TearDown() override
    {
        if (frmSensoriMappa* f = frmSensoriMappa::Aperta())
            f->close();
        // No event loop runs between tests, so a deleteLater still pending would outlive this one;
        // it is delivered here, before the shared state is reset.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetPiazzamentoDispositivi();
        MappeProva::TearDown();
    }

    // Coordinates follow from the numbers: left is 100 * n, top is 200 * placement. Sensor 2 on
    // placement 2 therefore starts at (200, 400), which the expected values below rely on.
    void Sensore(qint16 n, qint16 settore, qint16 tipo, std::initializer_list<QPair<int, QString>> mappe)
    {
        NewSensore(n, m_rec);
        // Taking the maximum lets sensors be added in any order without lowering the count.
        m_rec.NumSensori = qMax(m_rec.NumSensori, n);
        TSensore& s = m_rec.Sensori[n];
        s.NTipo = tipo;
        s.Settore = settore;
        s.Descrizione = QStringLiteral("Sensore %1").arg(n);
        for (const auto& [p, file] : mappe) {
            s.Mappa[static_cast<size_t>(p)] = file;
            s.MappaLeft[static_cast<size_t>(p)] = static_cast<float>(100 * n);
            s.MappaTop[static_cast<size_t>(p)] = static_cast<float>(200 * p);
        }
    }

    // Placement 2 of the edited object decides the picture, so that object needs piano.png there
    // for the others to be found. The request keeps a pointer to m_rec, not a copy.
    RichiestaSensoriMappa Richiesta(qint16 tipo, qint16 numero)
    {
        RichiestaSensoriMappa r;
        r.Tipo = tipo;
        r.Posizione = 2;
        r.Numero = numero;
        r.Periferica = &m_rec;
        r.Settore = 1;
        r.Descrizione = QStringLiteral("nel sensore");
        r.SelezionaLista = [this](qint16 p) { m_selezionata = p; };
        return r;
    }

    // Keeps the order of the list, so comparisons check the sequence as well as the membership.
    static QList<qint16> Numeri(const QList<OggettoMappa>& oggetti)
    {
        QList<qint16> n;
        for (const OggettoMappa& o : oggetti)
            n << o.Numero;
        return n;
    }

    TPeriferica m_rec;
    // Starts at 0, so a later 2 proves that the callback ran with the request's placement.
    qint16 m_selezionata = 0;
};

TEST_F(FrmSensoriMappaTest, ISensoriDelSettoreSullaFiguraUnaVoltaSola)
{
    Sensore(1, 1, 3, {{2, "piano.png"}});
    Sensore(2, 1, 4, {{1, "piano.png"}, {3, "piano.png"}}); // twice: the first placement
    Sensore(3, 2, 4, {{2, "piano.png"}});                   // another sector
    Sensore(4, 1, -1, {{2, "piano.png"}});                  // a free entry
    Sensore(5, 1, 0, {{2, "altra.png"}});
    const QList<OggettoMappa> oggetti = OggettiSensoriMappa(Richiesta(TipoOggettiMappa::Sensori, 1));
    EXPECT_EQ(Numeri(oggetti), QList<qint16>({1, 2}));
    EXPECT_EQ(oggetti[1].Piazzamento, 1);
    // Placement 1 of sensor 2: left 100 * 2, top 200 * 1.
    EXPECT_EQ(oggetti[1].Posizione, QPointF(200, 200));
    EXPECT_EQ(IconaOggettoMappa(Richiesta(TipoOggettiMappa::Sensori, 1), 1), 0); // the type chosen in the editor
    // No edited object: no picture, no icon.
    EXPECT_EQ(FileSensoriMappa(Richiesta(TipoOggettiMappa::Sensori, 0)), "");
    EXPECT_TRUE(OggettiSensoriMappa(Richiesta(TipoOggettiMappa::Sensori, 0)).isEmpty());
}

TEST_F(FrmSensoriMappaTest, LUscitaEIReleDellaCentrale)
{
    TRele uscita;
    uscita.Mappe.Aggiungi({QStringLiteral("x.png"), 1, 1});
    uscita.Mappe.Aggiungi({QStringLiteral("piano.png"), 10, 20});
    uscita.NumMappe = 2;
    m_rec.Rele[3].Mappe.Aggiungi({QStringLiteral("piano.png"), 30, 40});
    m_rec.Rele[3].NumMappe = 1;
    // Copied before the move, so the two can be told apart afterwards: the edited output is
    // written through r.Uscita, while its stored copy keeps left 10.
    m_rec.Rele[5] = uscita; // the stored copy of the edited output is not shown twice
    RichiestaSensoriMappa r = Richiesta(TipoOggettiMappa::Uscite, 5);
    r.Uscita = &uscita;
    QList<OggettoMappa> oggetti = OggettiSensoriMappa(r);
    // The edited output comes first, ahead of the lower number 3.
    EXPECT_EQ(Numeri(oggetti), QList<qint16>({5, 3}));
    oggetti[0].Posizione = QPointF(500, 600);
    oggetti[1].Posizione = QPointF(700, 800);
    RegistraOggettiMappa(r, oggetti);
    EXPECT_EQ(uscita.Mappe[2].left, 500);
    EXPECT_EQ(m_rec.Rele[5].Mappe[2].left, 10);
    EXPECT_EQ(m_rec.Rele[3].Mappe[1].top, 800);
}

TEST_F(FrmSensoriMappaTest, IngressiDellaSchedaSensoriDellaLineaETelecamera)
{
    m_rec.Tipo = 3;
    m_rec.NumSlot = 1;
    TSlot& slot = m_rec.Slot[1];
    for (int in : {2, 5})
        slot.Ingressi[static_cast<size_t>(in)].Mappa[2] = QStringLiteral("piano.png");
    RichiestaSensoriMappa r = Richiesta(TipoOggettiMappa::IngressiSlot, 5);
    r.Slot = 1;
    EXPECT_EQ(Numeri(OggettiSensoriMappa(r)), QList<qint16>({2, 5}));

    // Line 2: sensor 3 of module 1 and sensor 1 of module 2 (object 101).
    TModuloLinea& m1 = slot.Linee[2].Moduli[1];
    TModuloLinea& m2 = slot.Linee[2].Moduli[2];
    for (auto [modulo, n] : {std::pair{&m1, 3}, std::pair{&m2, 1}}) {
        // The list must be sized before entry n is written. Module 1 gets three entries but a
        // picture on the third alone, so 1 and 2 stay out of the result.
        modulo->Sensori.Ridimensiona(n);
        modulo->Num = static_cast<qint16>(n);
        modulo->Sensori[n].NTipo = 2;
        modulo->Sensori[n].Mappa[2] = QStringLiteral("piano.png");
        modulo->Sensori[n].Descrizione = QStringLiteral("Linea %1").arg(n);
    }
    r = Richiesta(TipoOggettiMappa::SensoriLinea, 101);
    r.Slot = 1;
    r.Linea = 2;
    EXPECT_EQ(Numeri(OggettiSensoriMappa(r)), QList<qint16>({3, 101}));
    EXPECT_EQ(DescrizioneOggettoMappa(r, 3), "Linea 3");

    // The camera alone, with its own placements.
    QList<TMappaDevice> camera{{QStringLiteral("a.png"), 1, 1}, {QStringLiteral("piano.png"), 5, 6}};
    r = Richiesta(TipoOggettiMappa::Telecamera, 1);
    r.MappeTelecamera = &camera;
    const QList<OggettoMappa> oggetti = OggettiSensoriMappa(r);
    ASSERT_EQ(Numeri(oggetti), QList<qint16>({1}));
    EXPECT_EQ(IconaOggettoMappa(r, 1), -2);
    RegistraOggettiMappa(r, {{1, 2, QPointF(50, 60)}});
    // This list counts from 0 while placements count from 1: placement 2 is camera[1], and
    // placement 1 keeps its own left.
    EXPECT_EQ(camera[1].left, 50);
    EXPECT_EQ(camera[0].left, 1);
}

TEST_F(FrmSensoriMappaTest, SpostaRegistraAnnullaEChiudi)
{
    Sensore(1, 1, 3, {{2, "piano.png"}});
    Sensore(2, 1, 4, {{2, "piano.png"}});
    frmSensoriMappa* f = frmSensoriMappa::Mostra(Richiesta(TipoOggettiMappa::Sensori, 1));
    // Two sensors plus entry 0, so icon 2 matches Oggetti()[1], which counts from 0.
    ASSERT_EQ(f->ImgSensMappa.size(), 3u);
    EXPECT_EQ(f->Immagine()->size(), QSize(300, 200));
    QTest::mousePress(f->ImgSensMappa[2], Qt::LeftButton, {}, QPoint(1, 1));
    EXPECT_EQ(f->SensoreSelezionato->text(), "Sensore 2");
    QTest::mouseRelease(f->PictMappa, Qt::LeftButton, {}, QPoint(0, 50));
    // A pixel is 15 units and the drop subtracts 240 on both axes: 0 * 15 - 240 = -240 and 50 * 15
    // - 240 = 510. A negative left is kept, not clamped.
    EXPECT_EQ(f->Oggetti()[1].Posizione, QPointF(-240, 510));
    // Annulla: back to the stored places; the record is untouched.
    f->AnnullaMappaButton->click();
    EXPECT_EQ(f->Oggetti()[1].Posizione, QPointF(200, 400));
    // Dropped on Registra: nothing moves; then dropped on icon 1 and registered.
    QTest::mousePress(f->ImgSensMappa[2], Qt::LeftButton, {}, QPoint(1, 1));
    // A release without a press on the button is no click, so the window stays open and nothing is
    // stored.
    QTest::mouseRelease(f->RegistraMappaButton, Qt::LeftButton, {}, QPoint(2, 2));
    EXPECT_EQ(f->Oggetti()[1].Posizione, QPointF(200, 400));
    QTest::mousePress(f->ImgSensMappa[2], Qt::LeftButton, {}, QPoint(1, 1));
    QTest::mouseRelease(f->ImgSensMappa[1], Qt::LeftButton, {}, QPoint(20, 0));
    // A drop on another icon counts from that icon's place: 100 + 20 * 15 - 240 = 160 across, 400
    // + 0 - 240 = 160 down.
    EXPECT_EQ(f->Oggetti()[1].Posizione, QPointF(100 + 300 - 240, 400 - 240));
    // Registering closes the window, so f is not used after this; the results are read from the
    // record.
    f->RegistraMappaButton->click();
    EXPECT_FALSE(frmSensoriMappa::Aperta());
    EXPECT_EQ(m_selezionata, 2);
    EXPECT_EQ(m_rec.Sensori[2].MappaLeft[2], 160);
    EXPECT_EQ(m_rec.Sensori[2].MappaTop[2], 160);
    EXPECT_EQ(m_rec.Sensori[1].MappaLeft[2], 100);
}

// Escape does what Chiudi does: the editor's list selects the placement
// again and the window closes, moved icons dropped.
TEST_F(FrmSensoriMappaTest, EscComeChiudi)
{
    RegoleFinestreDellaConsole();
    Sensore(1, 1, 3, {{2, "piano.png"}});
    frmSensoriMappa* f = frmSensoriMappa::Mostra(Richiesta(TipoOggettiMappa::Sensori, 1));
    ASSERT_NE(f, nullptr);
    ASSERT_TRUE(PremiEsc(f));
    EXPECT_FALSE(frmSensoriMappa::Aperta());
    EXPECT_EQ(m_selezionata, 2);
    EXPECT_EQ(m_rec.Sensori[1].MappaLeft[2], 100);
}

} // namespace
} // namespace velkor::prova
