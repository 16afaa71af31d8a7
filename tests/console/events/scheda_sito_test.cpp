#include "console/events/scheda_sito.h"

#include "console/events/chiamate_dispatcher.h"
#include "console/events/chiamate_ricezione.h"
#include "console/events/stack_finestre.h"
#include "console/links/chiavi.h"
#include "console/events/liste_ricezione.h"
#include "console/events/windows/frmscheda.h"
#include "tests/support/finestre_tenute.h"
#include "tests/console/events/prova_eventi.h"
#include "tests/console/events/prova_unita.h"

#include <QLabel>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTest>

namespace velkor::prova {
namespace {

// Keys of one panel with sectors: 1 its first key (sector 1), 2 sector 2,
// 3 sector 3; key 4 another panel.
constexpr qint16 kPrimaKey = 1;
constexpr qint16 kSettore2 = 2;
constexpr qint16 kSettore3 = 3;
constexpr qint16 kAltroPanel = 4;

// Codes: 3 a sector event shown on the reception list (category 2), 5 an
// all-sector event shown (category 4), 9 active on the key but not listed
// (category 7), 11 listed without a category.
constexpr qint16 kCodSettore = 3;
constexpr qint16 kCodTuttiSettori = 5;
constexpr qint16 kCodNonListato = 9;
constexpr qint16 kCodSenzaIcona = 11;

class SchedaSitoTest : public ProvaEventi {
protected:
    void SetUp() override
    {
        ProvaEventi::SetUp();
        Codici(20);
        for (qint16 c = 1; c <= 20; ++c) {
            gCodiciEvento[c].IconaRicezione = -1;
            gCodiciEvento[c].EventoinRicezione = -1;
        }
        gCodiciEvento[kCodSettore].IconaRicezione = 2;
        gCodiciEvento[kCodTuttiSettori].IconaRicezione = 4;
        gCodiciEvento[kCodTuttiSettori].EventoTuttiSettori = -1;
        gCodiciEvento[kCodNonListato].IconaRicezione = 7;
        gCodiciEvento[kCodNonListato].EventoinRicezione = 0;

        TPeriferica banca;
        banca.ServId = 1;
        banca.CodPeriferica = 15;
        banca.Tipo = 1;
        banca.Descrizione = QStringLiteral("Banca Nord");
        banca.Note = QStringLiteral("Chiavi presso il custode");
        for (int s = 1; s <= 3; ++s)
            banca.Settori[s].Descrizione = QStringLiteral("Settore %1").arg(s);
        const qint16 p = PerifericaInLinea(banca);
        for (qint16 key : {kPrimaKey, kSettore2, kSettore3})
            ChiaveSu(key, p, key);
        TPeriferica altra = banca;
        altra.CodPeriferica = 16;
        altra.Descrizione = QStringLiteral("Farmacia");
        ChiaveSu(kAltroPanel, PerifericaInLinea(altra), 1);
        for (KeyPeriferica& k : gKeys)
            k.StatoEventi.Ridimensiona(20);
        ResetStackFinestre();
    }

    void TearDown() override
    {
        ResetScheda();
        ResetStackFinestre();
        ResetChiamateRicezione();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        Ricezione().SvuotaEventi();
        AzzeraUnita();
        ProvaEventi::TearDown();
    }

    // An entry on the reception list, as the dispatcher would add it.
    static void Voce(qint16 key, qint16 codice, const QString& testo)
    {
        VoceRicezione v;
        v.Testo = testo;
        v.TE = Str(codice);
        v.Key = key;
        v.DataOra = QStringLiteral("09:00:0014122026");
        Ricezione().InserisciInCima(v);
    }

    static QStringList Righe(const FrmScheda& f)
    {
        QStringList righe;
        for (int i = 0; i < f.ListaEventiScheda->count(); ++i)
            righe << f.ListaEventiScheda->item(i)->text();
        return righe;
    }
};

TEST_F(SchedaSitoTest, StessaPeriferica)
{
    struct Caso {
        qint16 a, b, codice;
        bool atteso;
    };
    const std::vector<Caso> casi = {
        {kSettore2, kSettore2, kCodSettore, true},
        {kPrimaKey, kSettore2, kCodTuttiSettori, true},
        {kPrimaKey, kSettore2, kCodSettore, false},
        {kAltroPanel, kSettore2, kCodTuttiSettori, false},
        {-1, kSettore2, kCodTuttiSettori, false},
        {kSettore2, -1, kCodTuttiSettori, false},
        {kPrimaKey, kSettore2, 0, false},
        {kPrimaKey, 99, kCodTuttiSettori, false}, // names no key
    };
    for (const Caso& c : casi) {
        SCOPED_TRACE(QStringLiteral("%1 %2 %3").arg(c.a).arg(c.b).arg(c.codice).toStdString());
        EXPECT_EQ(IsStessaPeriferica(c.a, c.b, c.codice), c.atteso);
    }
}

// A card on sector 2 lists the panel's all-sector entries (kept under its
// first key) and those of sector 2, not those of sector 3 or another panel;
// each line's item data is its index in the reception lists.
TEST_F(SchedaSitoTest, LaSchedaElencaGliEventiDellUnita)
{
    Voce(kPrimaKey, kCodTuttiSettori, "09:00:00 Sabotaggio Banca Nord");
    Voce(kSettore3, kCodSettore, "09:00:01 Allarme Banca Nord Settore 3");
    Voce(kSettore2, kCodSettore, "09:00:02 Allarme Banca Nord Settore 2");
    Voce(kAltroPanel, kCodTuttiSettori, "09:00:03 Sabotaggio Farmacia");
    Voce(kPrimaKey, kCodSettore, "09:00:04 Allarme Banca Nord Settore 1");

    // Opened by the dispatcher for an event of a level-2 sensor.
    ChiamateDispatcher().MostraScheda(kSettore2, 2);
    FrmScheda* f = FrmScheda::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_EQ(gKeyScheda, kSettore2);
    EXPECT_EQ(gSchedaAperta, -1);
    EXPECT_TRUE(ChiamateDispatcher().SchedaAperta());
    EXPECT_EQ(ChiamateDispatcher().KeyScheda(), kSettore2);
    EXPECT_EQ(ChiamateDispatcher().LivelloScheda(), 2);
    EXPECT_EQ(f->LabelDescr->text(), "Banca Nord Settore 2");
    EXPECT_EQ(f->windowTitle(), "Banca Nord Settore 2");
    EXPECT_EQ(f->NoteScheda->toPlainText(), "Chiavi presso il custode");
    EXPECT_EQ(Righe(*f), (QStringList{"09:00:02 Allarme Banca Nord Settore 2", "09:00:00 Sabotaggio Banca Nord"}));
    EXPECT_EQ(f->ListaEventiScheda->item(0)->data(Qt::UserRole).toInt(), 2);
    EXPECT_EQ(f->ListaEventiScheda->item(1)->data(Qt::UserRole).toInt(), 4);

    // A new entry of the unit reaches the open card, with the indexes moved.
    Voce(kSettore2, kCodSenzaIcona, "09:00:05 Guasto Banca Nord Settore 2");
    ASSERT_EQ(f->ListaEventiScheda->count(), 3);
    EXPECT_EQ(f->ListaEventiScheda->item(0)->text(), "09:00:05 Guasto Banca Nord Settore 2");
    EXPECT_EQ(f->ListaEventiScheda->item(1)->data(Qt::UserRole).toInt(), 3);

    // The dispatcher's refresh selects the last line.
    ChiamateDispatcher().AggiornaScheda();
    EXPECT_EQ(f->ListaEventiScheda->currentRow(), 2);

    QTest::mouseClick(f->ChiudiButton, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(FrmScheda::Aperta(), nullptr);
    EXPECT_EQ(gSchedaAperta, 0);
    EXPECT_FALSE(ChiamateDispatcher().SchedaAperta());
}

// Icons: the categories of the listed entries, and of codes active on the key
// that the reception list does not show; codes without a category none.
TEST_F(SchedaSitoTest, IconeDelleCategorie)
{
    Voce(kPrimaKey, kCodTuttiSettori, "a");
    Voce(kSettore3, kCodSettore, "b");
    Voce(kSettore2, kCodSenzaIcona, "c");
    gKeys[kSettore2].StatoEventi[kCodNonListato] = -1;
    gKeys[kSettore3].StatoEventi[kCodNonListato] = -1;
    ChiamateRicezione().TestoEtichettaIcona = [](qint16 tipo, qint16 n) {
        return tipo == 3 ? QStringLiteral("Stato %1").arg(n) : QString();
    };

    // Opened by an operator: level 0.
    EXPECT_TRUE(MostraSchedaSito(kSettore2));
    EXPECT_EQ(gLivelloScheda, 0);
    FrmScheda* f = FrmScheda::Aperta();
    ASSERT_NE(f, nullptr);
    std::vector<int> visibili;
    for (int i = 0; i < kNumIconeScheda; ++i)
        if (!f->Img[static_cast<size_t>(i)]->isHidden())
            visibili.push_back(i);
    EXPECT_EQ(visibili, (std::vector<int>{4, 7}));
    EXPECT_EQ(f->Img[7]->toolTip(), "Stato 7");

    // A key that names no unit opens nothing and leaves the card as it is.
    EXPECT_FALSE(MostraSchedaSito(99));
    EXPECT_FALSE(MostraSchedaSito(-1));
    EXPECT_EQ(FrmScheda::Aperta(), f);
    EXPECT_EQ(gKeyScheda, kSettore2);

    // On sector 3 the sector event's category shows too.
    MostraSchedaSito(kSettore3);
    const std::array<bool, kNumIconeScheda> icone = IconeScheda(kSettore3);
    EXPECT_TRUE(icone[2]);
    EXPECT_TRUE(icone[4]);
    EXPECT_TRUE(icone[7]);
}

// Without the remote-control right the button is disabled from the start; the
// buttons reach their windows through the replaceable calls, and a card whose window did
// not open stays usable.
TEST_F(SchedaSitoTest, BottoniVersoLeAltreFinestre)
{
    ChiamateRicezioneSet& h = ChiamateRicezione();
    QStringList chiamate;
    bool apre = false;
    bool password = false;
    std::unique_ptr<QWidget> sopra;
    const auto apri = [&] {
        if (apre)
            sopra = FinestraDiComandoFinta(QStringLiteral("Comandi"));
        return apre;
    };
    h.CercaMappaSettore = [](qint16 key) { return qint16(key * 10); };
    h.VisualizzaMappa = [&](qint16 mappa) { chiamate << QStringLiteral("mappa %1").arg(mappa); };
    h.CaricaComandi = [&] {
        chiamate << "comandi";
        return apri();
    };
    h.RichiedePassword = [&](qint16 key, qint16 categoria) {
        chiamate << QStringLiteral("password? %1 %2").arg(key).arg(categoria);
        return password;
    };
    h.ApriPassword = [&](qint16 comando, qint16, qint16) {
        chiamate << QStringLiteral("password %1").arg(comando);
        return apri();
    };
    h.MostraTelecomandi = [&] {
        chiamate << "telecomandi";
        return apri();
    };

    // The right is asked for the current key, which the stack takes from the card.
    h.AbilitatoComandoCorrente = [](qint16 categoria) { return categoria == 3 && GetKeyCorrente() == kSettore3; };
    MostraSchedaSito(kSettore2);
    EXPECT_FALSE(FrmScheda::Aperta()->TelecomandiButton->isEnabled());
    MostraSchedaSito(kSettore3);
    FrmScheda* f = FrmScheda::Aperta();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->TelecomandiButton->isEnabled());

    QTest::mouseClick(f->MappaButton, Qt::LeftButton);
    QTest::mouseClick(f->TelecomandiButton, Qt::LeftButton);
    password = true;
    QTest::mouseClick(f->TelecomandiButton, Qt::LeftButton);
    QTest::mouseClick(f->ComandiButton, Qt::LeftButton);
    EXPECT_EQ(chiamate, (QStringList{"mappa 30", "password? 3 3", "telecomandi", "password? 3 3", "password 24",
                                     "comandi"}));
    EXPECT_TRUE(f->isEnabled());

    apre = true;
    QTest::mouseClick(f->ComandiButton, Qt::LeftButton);
    EXPECT_FALSE(f->isEnabled());
    sopra->close();
    EXPECT_TRUE(f->isEnabled());
}

// The card is a level of the window stack: a command window opened over it
// acts on the card's key, and closing it gives the card back.
TEST_F(SchedaSitoTest, LaSchedaNelloStackDelleFinestre)
{
    std::unique_ptr<QWidget> comandi;
    ChiamateRicezione().CaricaComandi = [&comandi] {
        comandi = FinestraDiComandoFinta(QStringLiteral("Comandi"));
        AddFinestraAttiva(kIdFinestraComandi, -1);
        return true;
    };
    MostraSchedaSito(kSettore2);
    FrmScheda* f = FrmScheda::Aperta();
    ASSERT_NE(f, nullptr);
    ASSERT_EQ(gProfonditaStack, 1);
    EXPECT_EQ(gStackFinestre[1], kIdFinestraScheda);
    EXPECT_EQ(GetPerifericaSotto(), kSettore2);

    QTest::mouseClick(f->ComandiButton, Qt::LeftButton);
    EXPECT_FALSE(f->isEnabled());
    EXPECT_EQ(gProfonditaStack, 2);
    EXPECT_EQ(GetKeyCorrente(), kSettore2);

    // The command window leaves the stack, then closes: the card is given
    // back once the window that holds it has gone, not while it is still open.
    ChiudiFinestraAttiva();
    EXPECT_FALSE(f->isEnabled());
    comandi->close();
    EXPECT_TRUE(f->isEnabled());

    QTest::mouseClick(f->ChiudiButton, Qt::LeftButton);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(gProfonditaStack, 0);
}

} // namespace
} // namespace velkor::prova
