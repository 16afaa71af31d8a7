#include "console/events/windows/frmricezione.h"

#include "common/testi_lingua.h"
#include "common/windows/area_libera.h"
#include "console/base/parametri.h"
#include "console/events/zone_aperte.h"
#include "console/shell/windows/frmbase.h"
#include "console/events/chiamate_dispatcher.h"
#include "console/events/letture_eventi.h"
#include "console/events/chiamate_ricezione.h"
#include "console/events/finestra_ricezione.h"
#include "console/events/liste_ricezione.h"
#include "console/events/stack_finestre.h"
#include "console/events/stato_eventi.h"
#include "tests/console/events/prova_ricezione.h"
#include "console/events/windows/registra_finestra.h"
#include "console/base/interfaccia.h"
#include "tests/support/attesa_finestre.h"
#include "tests/support/finestre_tenute.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QApplication>
#include <QEnterEvent>
#include <QMouseEvent>
#include <QTest>

namespace velkor {
namespace {

// The reception window shown over a main window on the window stack, and
// every call of the window into other modules replaced by a recorder of its calls.
class FrmRicezioneTest : public prova::ProvaRicezione {
protected:
    void SetUp() override
    {
        ProvaRicezione::SetUp();
        gCodiciEvento[3].EventodiZona = -1;
        Azzera();

        ChiamateRicezioneSet& h = ChiamateRicezione();
        h.MostraSchedaSito = [this](qint16 k) { return Nota(QStringLiteral("Scheda(%1)").arg(k), m_aperta); };
        h.CaricaComandi = [this] { return Apre("Comandi"); };
        h.MostraMultipli = [this] { return Apre("Multipli"); };
        h.MostraTelecomandi = [this] { return Apre("Telecomandi"); };
        h.ApriPassword = [this](qint16 c, qint16 r, qint16 t) {
            return Apre(QStringLiteral("Password(%1,%2,%3)").arg(c).arg(r).arg(t));
        };
        h.AbilitatoComandoCorrente = [this](qint16) { return m_abilitato; };
        h.RichiedePassword = [this](qint16 k, qint16 c) {
            Nota(QStringLiteral("RichiedePassword(%1,%2)").arg(k).arg(c));
            return m_password;
        };
        h.GetDirittoVideo = [this](qint16, qint16, qint16 c) { return m_abilitato && c == 6; };
        h.RichiedePasswordVideo = [this](qint16) { return m_password; };
        h.ElencoTelecamere = [] {
            return QList<TelecameraRicezione>{{2, 11, 7, "Cortile"}, {1, 3, 2, "Ingresso"}};
        };
        h.EsistonoRegistratori = [] { return true; };
        h.ShowTelecam = [this](qint16 r, qint16 t, qint16 p) { Nota(QStringLiteral("ShowTelecam(%1,%2,%3)").arg(r).arg(t).arg(p)); };
        h.MostraDestroSensore = [this](qint16 k, qint16 z) { Nota(QStringLiteral("Destro(%1,%2)").arg(k).arg(z)); };
        h.TickZoneAperte = [this] { Nota("TickZoneAperte"); };
        h.CercaMappaEvento = [this](qint16 k, const QString& z) {
            Nota(QStringLiteral("CercaMappaEvento(%1,%2)").arg(k).arg(z));
            return m_mappa;
        };
        h.CercaMappaCamera = [this](qint16 r, qint16 t) {
            Nota(QStringLiteral("CercaMappaCamera(%1,%2)").arg(r).arg(t));
            return m_mappa;
        };
        h.VisualizzaMappa = [this](qint16 m) { Nota(QStringLiteral("Mappa(%1)").arg(m)); };
        h.MappaPrincipale = [] { return qint16(8); };
        h.ElencoMappe = [] { return QList<QPair<QString, qint16>>{{"Piano terra", 4}, {"Cortile", 9}}; };
        h.TestoEtichettaIcona = [](qint16 tipo, qint16 n) {
            return tipo == 3 && n == 2 ? QStringLiteral("Allarme") : QString();
        };
        Interfaccia().Beep = [this] { Nota("Beep"); };

        m_principale = std::make_unique<QWidget>();
        m_principale->show();
        RegistraFinestra(kIdFinestraPrincipale, m_principale.get());
        AddFinestraAttiva(kIdFinestraPrincipale, -1);
    }
    void TearDown() override
    {
        m_sopra.reset();
        FrmRicezione::Distruggi();
        m_principale.reset();
        Azzera();
        ProvaRicezione::TearDown();
    }
    static void Azzera()
    {
        Ricezione().SetListaTelecamereVisibile(false);
        for (int i = 0; i < kNumIconeRicezione; ++i)
            Ricezione().MostraIcona(i, false);
        gKeyRicezione = 0;
        gZonaRicezione = 0;
        gChiaveZonaRicezione.clear();
        ResetChiamateRicezione();
        ResetInterfaccia();
        ResetLettureEventi();
        ResetStackFinestre();
        ResetParametri();
        ResetRoutineComuni();
        TestiLingua::Istanza().Reset();
    }

    bool Nota(const QString& chiamata, bool esito = false)
    {
        m_chiamate << chiamata;
        return esito;
    }

    // A command window the reception's button opens (when m_aperta): as the
    // console's, it holds the window it is opened from until it closes.
    bool Apre(const QString& chiamata)
    {
        Nota(chiamata);
        if (!m_aperta)
            return false;
        m_sopra.reset();
        m_sopra = prova::FinestraDiComandoFinta(chiamata);
        return true;
    }

    // The window as the main window's menu opens it.
    FrmRicezione* Finestra()
    {
        MostraRicezione();
        FrmRicezione* f = FrmRicezione::Istanza();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(f, prova::kAttesaAssestamento));
        return f;
    }

    static void Aggiungi(qint16 k, qint16 codice, qint16 zona, const QString& ora)
    {
        AddEventoInLista(ora + "01012024", k, codice, ChiaveZona(codice, zona));
    }
    static IndirizzoZona ChiaveZona(qint16 codice, qint16 zona)
    {
        IndirizzoZona a;
        if (zona > 0)
            CreaChiaveZona(a, 3, codice, zona);
        return a;
    }
    // The window's event list as "time/zone" per line, top first.
    static QStringList Righe(const QListWidget* lista)
    {
        QStringList out;
        for (int i = 0; i < lista->count(); ++i)
            out << lista->item(i)->text().left(8);
        return out;
    }
    static void Click(QListWidget* lista, int riga, Qt::MouseButton bottone = Qt::LeftButton)
    {
        QTest::mouseClick(lista->viewport(), bottone, {}, lista->visualItemRect(lista->item(riga)).center());
    }

    std::unique_ptr<QWidget> m_principale;
    std::unique_ptr<QWidget> m_sopra;
    QStringList m_chiamate;
    bool m_aperta = true;
    bool m_abilitato = true;
    bool m_password = false;
    qint16 m_mappa = -1;
};

TEST_F(FrmRicezioneTest, LaListaMostraGliEventiIlPiuRecenteInCimaEIRipristini)
{
    FrmRicezione* f = Finestra();
    const qint16 k = Centrale();
    const qint16 altra = Centrale();
    Aggiungi(k, 3, 5, "10:00:01");
    Aggiungi(k, 3, 7, "10:00:02");
    Aggiungi(altra, 3, 5, "10:00:03");
    Aggiungi(k, 3, 5, "10:00:04");
    EXPECT_EQ(Righe(f->ListaEventi), QStringList({"10:00:04", "10:00:03", "10:00:02", "10:00:01"}));
    EXPECT_EQ(f->ListaEventi->item(0)->text(), Ricezione().Voce(0).Testo);
    EXPECT_EQ(f->ListaEventi->item(1)->data(Qt::UserRole).toInt(), altra);

    // The restore of zone 5 takes the older zone-5 entry of that key only.
    RemEventoZonaDaLista(k, 3, ChiaveZona(3, 5).Chiave);
    EXPECT_EQ(Righe(f->ListaEventi), QStringList({"10:00:04", "10:00:03", "10:00:02"}));
    // A restore without zone takes every entry of the key and code.
    RemEventoDaLista(k, 3);
    EXPECT_EQ(Righe(f->ListaEventi), QStringList({"10:00:03"}));
    // An operator reading older entries keeps his place while new ones come.
    for (int s = 10; s < 70; ++s)
        Aggiungi(altra, 1, 0, QStringLiteral("10:01:%1").arg(s));
    QScrollBar* barra = f->ListaEventi->verticalScrollBar();
    f->ListaEventi->doItemsLayout();
    ASSERT_GT(barra->maximum(), 0);
    barra->setValue(barra->maximum());
    const int posto = barra->value();
    Aggiungi(altra, 1, 0, "10:02:00");
    QCoreApplication::processEvents();
    EXPECT_EQ(barra->value(), posto);
    SvuotaListeEventiRicezione();
    Aggiungi(altra, 3, 5, "10:00:03");

    // The window was not there while the lists changed: a new one shows them.
    FrmRicezione::Distruggi();
    EXPECT_EQ(Righe(FrmRicezione::Istanza()->ListaEventi), QStringList({"10:00:03"}));
}

TEST_F(FrmRicezioneTest, LaSelezioneSegueLeVociTolte)
{
    FrmRicezione* f = Finestra();
    const qint16 k = Centrale();
    Aggiungi(k, 1, 0, "10:00:01");
    Click(f->ListaEventi, 0);
    EXPECT_EQ(Ricezione().Selezionata(), 0);
    RemRigaRicezione(0);
    EXPECT_EQ(f->ListaEventi->count(), 0);
    EXPECT_EQ(f->ListaEventi->currentRow(), -1);
    EXPECT_TRUE(f->ListaEventi->selectedItems().isEmpty());

    for (const char* ora : {"10:00:01", "10:00:02", "10:00:03", "10:00:04"})
        Aggiungi(k, 1, 0, ora);
    Click(f->ListaEventi, 2);
    ASSERT_EQ(f->ListaEventi->currentItem()->text().left(8), "10:00:02");
    RemRigaRicezione(0);
    EXPECT_EQ(f->ListaEventi->currentRow(), 1);
    ASSERT_EQ(f->ListaEventi->selectedItems().size(), 1);
    EXPECT_EQ(f->ListaEventi->selectedItems().at(0)->text().left(8), "10:00:02");
    // A new entry at the top keeps it selected too.
    Aggiungi(k, 1, 0, "10:00:05");
    EXPECT_EQ(f->ListaEventi->currentItem()->text().left(8), "10:00:02");
    EXPECT_EQ(f->ListaEventi->currentRow(), Ricezione().Selezionata());
}

TEST_F(FrmRicezioneTest, IlClickSuUnaVoceScegliKeyEZona)
{
    FrmRicezione* f = Finestra();
    const qint16 tavelo = Centrale(TipoLink::LIR, 3); // Tavelo family
    const qint16 altra = Centrale(TipoLink::LIR, 4);
    Aggiungi(tavelo, 3, 7, "10:00:01");
    Aggiungi(altra, 3, 9, "10:00:02");
    Aggiungi(tavelo, 1, 0, "10:00:03");

    Click(f->ListaEventi, 1);
    EXPECT_EQ(gKeyRicezione, altra);
    EXPECT_EQ(gZonaRicezione, 9);
    EXPECT_EQ(Ricezione().Selezionata(), 1);
    EXPECT_TRUE(gChiaveZonaRicezione.isEmpty());

    // The right button on an entry that is not selected does nothing.
    Click(f->ListaEventi, 2, Qt::RightButton);
    EXPECT_EQ(Ricezione().Selezionata(), 1);
    EXPECT_EQ(gKeyRicezione, altra);
    EXPECT_TRUE(gChiaveZonaRicezione.isEmpty());

    // On the selected entry it takes the zone key; the point pop-up opens for a
    // zone of a Tavelo-family panel only.
    struct Caso {
        int riga;
        qint16 key;
        qint16 zona;
        QStringList chiamate;
    };
    const Caso casi[] = {
        {1, altra, 9, {}},
        {2, tavelo, 7, {QStringLiteral("Destro(%1,7)").arg(tavelo)}},
        {0, tavelo, 0, {}},
    };
    for (const Caso& c : casi) {
        m_chiamate.clear();
        Click(f->ListaEventi, c.riga);
        Click(f->ListaEventi, c.riga, Qt::RightButton);
        EXPECT_EQ(gKeyRicezione, c.key) << c.riga;
        EXPECT_EQ(gZonaRicezione, c.zona) << c.riga;
        EXPECT_EQ(gChiaveZonaRicezione, Ricezione().Voce(c.riga).ChiaveZona) << c.riga;
        EXPECT_EQ(m_chiamate, c.chiamate) << c.riga;
    }
}

TEST_F(FrmRicezioneTest, LeIconeRicostruisconoLaListaDellaCategoria)
{
    FrmRicezione* f = Finestra();
    const qint16 k1 = Centrale();
    const qint16 k2 = Centrale();
    const qint16 tolta = Centrale();
    gKeys[tolta].CodPeriferica = -1;
    gCodiciEvento[3].IconaRicezione = 2;
    AttivaEventoZona("", k2, 3, 4);
    UpdateIconeRicezione();
    EXPECT_FALSE(f->Img[2]->isHidden());
    EXPECT_TRUE(f->Img[4]->isHidden());

    // The pointer over an icon shows its name under it; moving on the panel hides it.
    for (int i : {4, 2}) {
        QEnterEvent entra(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(f->Img[i], &entra);
        EXPECT_EQ(f->Lbl->isHidden(), i != 2) << i;
    }
    EXPECT_EQ(f->Lbl->text(), "Allarme");
    EXPECT_EQ(f->Lbl->y(), f->Img[2]->mapTo(f, QPoint(0, f->Img[2]->height())).y());
    QMouseEvent muovi(QEvent::MouseMove, QPointF(1, 1), QPointF(1, 1), Qt::NoButton, Qt::NoButton, Qt::NoModifier);
    QApplication::sendEvent(f->PanelRicezione, &muovi);
    EXPECT_TRUE(f->Lbl->isHidden());

    QTest::mouseClick(f->Img[2], Qt::LeftButton);
    EXPECT_EQ(gCategoriaIconaCorrente, 2);
    ASSERT_EQ(f->ListaPeriferiche->count(), 1);
    EXPECT_EQ(f->ListaPeriferiche->item(0)->text(), gKeys[k2].NomeKey);
    EXPECT_EQ(f->frmperiferiche->title(), TestiLingua::Istanza().Testo(350));
    EXPECT_FALSE(f->Img[kCategoriaTuttePeriferiche]->isHidden());

    // Every key that is not deleted, with or without events.
    QTest::mouseClick(f->Img[kCategoriaTuttePeriferiche], Qt::LeftButton);
    QStringList nomi;
    for (int i = 0; i < f->ListaPeriferiche->count(); ++i)
        nomi << f->ListaPeriferiche->item(i)->text();
    EXPECT_EQ(nomi, QStringList({gKeys[k1].NomeKey, gKeys[k2].NomeKey}));
    EXPECT_EQ(f->frmperiferiche->title(), TestiLingua::Istanza().Testo(346));

    // A peripheral line chooses its key with zone 0 and shows in the card box.
    gZonaRicezione = 4;
    Click(f->ListaPeriferiche, 1);
    EXPECT_EQ(gKeyRicezione, k2);
    EXPECT_EQ(gZonaRicezione, 0);
    EXPECT_EQ(f->scheda->text(), gKeys[k2].NomeKey);
    f->scheda->setFocus();
    EXPECT_TRUE(f->SchedaButton->hasFocus());
}

// The name under an icon goes as soon as the pointer leaves the icon, also
// straight to another control or out of the window (where the panel sees no
// move), and when the icon hides under the pointer; another icon leaving or
// hiding leaves it be.
TEST_F(FrmRicezioneTest, IlNomeDellIconaVaQuandoIlPuntatoreLaLascia)
{
    FrmRicezione* f = Finestra();
    gCodiciEvento[3].IconaRicezione = 2;
    AttivaEventoZona("", Centrale(), 3, 4);
    UpdateIconeRicezione();
    ASSERT_FALSE(f->Img[2]->isHidden());
    auto entra = [&](int i) {
        QEnterEvent evento(QPointF(1, 1), QPointF(1, 1), QPointF(1, 1));
        QApplication::sendEvent(f->Img[i], &evento);
    };
    auto lascia = [&](int i) {
        QEvent evento(QEvent::Leave);
        QApplication::sendEvent(f->Img[i], &evento);
    };

    entra(2);
    ASSERT_FALSE(f->Lbl->isHidden());
    lascia(2);
    EXPECT_TRUE(f->Lbl->isHidden());

    entra(2);
    lascia(kCategoriaTuttePeriferiche);
    EXPECT_FALSE(f->Lbl->isHidden()) << "another icon took the name away";
    f->Img[2]->hide();
    EXPECT_TRUE(f->Lbl->isHidden()) << "the name stayed under a hidden icon";
}

TEST_F(FrmRicezioneTest, LaListaDelleTelecamere)
{
    FrmRicezione* f = Finestra();
    const qint16 k = Centrale();
    Aggiungi(k, 1, 0, "10:00:01");
    gKeyRicezione = k;
    Ricezione().MostraIcona(kIconaTelecamere, true);
    QTest::mouseClick(f->Img[kIconaTelecamere], Qt::LeftButton);
    EXPECT_FALSE(f->FrmListaTelecamere->isHidden());
    EXPECT_TRUE(f->Img[kIconaTelecamere]->isHidden());
    EXPECT_FALSE(f->Img[kCategoriaTuttePeriferiche]->isHidden());
    EXPECT_EQ(gKeyRicezione, 0);
    EXPECT_EQ(Righe(f->ListaTelecamere), QStringList({"03-02 In", "11-07 Co"}));

    Click(f->ListaTelecamere, 1);
    EXPECT_EQ(f->RegistratoreCliccato(), 2);
    EXPECT_EQ(f->TelecameraCliccata(), 7);
    // Without a key the map button looks for the camera's map.
    m_mappa = 5;
    f->MappaButton->click();
    EXPECT_EQ(m_chiamate, QStringList({"CercaMappaCamera(2,7)", "Mappa(5)"}));

    // Double click: live, behind the password, or not at all.
    struct Caso {
        bool abilitato;
        bool password;
        QStringList chiamate;
    };
    const Caso casi[] = {
        {true, false, {"ShowTelecam(11,7,1)"}},
        {true, true, {"Password(71,11,7)"}},
        {false, false, {}},
    };
    for (const Caso& c : casi) {
        m_chiamate.clear();
        m_abilitato = c.abilitato;
        m_password = c.password;
        QTest::mouseDClick(f->ListaTelecamere->viewport(), Qt::LeftButton, {},
                           f->ListaTelecamere->visualItemRect(f->ListaTelecamere->item(1)).center());
        EXPECT_EQ(m_chiamate, c.chiamate) << c.abilitato << c.password;
    }

    // An event clicked (the password window gone) hides the list, the camera
    // icon comes back and the camera is forgotten.
    m_sopra.reset();
    Click(f->ListaEventi, 0);
    EXPECT_TRUE(f->FrmListaTelecamere->isHidden());
    EXPECT_FALSE(f->Img[kIconaTelecamere]->isHidden());
    EXPECT_EQ(f->RegistratoreCliccato(), 0);
}

TEST_F(FrmRicezioneTest, IBottoniChiamanoLeFinestreConLaKeyScelta)
{
    FrmRicezione* f = Finestra();
    const qint16 k = Centrale();
    const QString kk = QString::number(k);
    struct Caso {
        const char* nome;
        QPushButton* FrmRicezione::*bottone;
        qint16 key;
        bool aperta;     // the window called opens
        bool abilitato;  // operator rights
        bool password;
        QStringList chiamate;
        bool resta;      // this window stays enabled
    };
    const Caso casi[] = {
        {"scheda senza key", &FrmRicezione::SchedaButton, 0, true, true, false, {}, true},
        {"scheda", &FrmRicezione::SchedaButton, k, true, true, false, {"Scheda(" + kk + ")"}, true},
        {"comandi senza key", &FrmRicezione::ComandiButton, 0, true, true, false, {}, true},
        {"comandi", &FrmRicezione::ComandiButton, k, true, true, false, {"Comandi"}, false},
        {"comandi non aperti", &FrmRicezione::ComandiButton, k, false, true, false, {"Comandi"}, true},
        {"telecomandi", &FrmRicezione::TelecomandiButton, k, true, true, false,
         {"RichiedePassword(" + kk + ",3)", "Telecomandi"}, false},
        {"telecomandi con password", &FrmRicezione::TelecomandiButton, k, true, true, true,
         {"RichiedePassword(" + kk + ",3)", "Password(21,0,0)"}, false},
        {"telecomandi vietati", &FrmRicezione::TelecomandiButton, k, true, false, false, {"Beep"}, true},
        {"multipli", &FrmRicezione::MultiButton, 0, true, true, false, {"Multipli"}, false},
        {"mappa principale", &FrmRicezione::MappaPerButton, 0, true, true, false, {"Mappa(8)"}, true},
        {"mappa dell'evento", &FrmRicezione::MappaButton, k, true, true, false,
         {"CercaMappaEvento(" + kk + ",00007)", "Mappa(3)"}, true},
    };
    m_mappa = 3;
    for (const Caso& c : casi) {
        f->setEnabled(true);
        m_chiamate.clear();
        gKeyRicezione = c.key;
        gZonaRicezione = 7;
        m_aperta = c.aperta;
        m_abilitato = c.abilitato;
        m_password = c.password;
        (f->*c.bottone)->click();
        EXPECT_EQ(m_chiamate, c.chiamate) << c.nome;
        EXPECT_EQ(f->isEnabled(), c.resta) << c.nome;
    }
    // The map list: the enabled maps, a choice shows its map.
    ASSERT_EQ(f->ListaMappe->count(), 2);
    m_chiamate.clear();
    f->ListaMappe->setCurrentIndex(1);
    emit f->ListaMappe->activated(1);
    EXPECT_EQ(m_chiamate, QStringList({"Mappa(9)"}));

    // A map that is not found is not shown.
    m_mappa = -1;
    m_chiamate.clear();
    f->setEnabled(true);
    f->MappaButton->click();
    EXPECT_EQ(m_chiamate, QStringList({"CercaMappaEvento(" + kk + ",00007)"}));
    EXPECT_TRUE(f->PannelloButton->isHidden());
}

TEST_F(FrmRicezioneTest, IlMenuApreLaFinestraEChiudiLaNascondeELaTogleDallaPila)
{
    frmbase principale;
    principale.show();
    gKeyRicezione = 6;
    principale.mnuricezione->trigger();
    FrmRicezione* f = FrmRicezione::Esistente();
    ASSERT_NE(f, nullptr);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(gStackFinestre[gProfonditaStack], kIdFinestraRicezione);
    EXPECT_EQ(gStackPeriferiche[gProfonditaStack], 6);
    EXPECT_EQ(GetKeyCorrente(), 6);

    f->ChiudiButton->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(FrmRicezione::Esistente(), f); // hidden, not destroyed
    EXPECT_EQ(gProfonditaStack, 1);
    EXPECT_TRUE(QTest::qWaitForWindowActive(&principale, prova::kAttesaAssestamento));

    // The toolbar button does the same; the window is the same one. Without a
    // key of its own it takes the nearest one below: none under the main window.
    gKeyRicezione = 0;
    principale.Buttons[9]->trigger();
    EXPECT_EQ(FrmRicezione::Esistente(), f);
    EXPECT_TRUE(f->isVisible());
    EXPECT_EQ(gProfonditaStack, 2);
    EXPECT_EQ(gStackPeriferiche[2], -1);
    EXPECT_EQ(gKeyRicezione, -1);
    // Closed by its title bar: hidden and popped as well.
    f->close();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(FrmRicezione::Esistente(), f);
    EXPECT_EQ(gProfonditaStack, 1);

    // The dispatcher opens it the same way when a filter asks for it.
    EXPECT_FALSE(ChiamateDispatcher().RicezioneVisibile());
    ChiamateDispatcher().MostraRicezione();
    EXPECT_TRUE(ChiamateDispatcher().RicezioneVisibile());
    EXPECT_EQ(gStackFinestre[gProfonditaStack], kIdFinestraRicezione);
}

// The window opens inside the free area: below the main window's toolbar
// and above its bottom bar with the link icons, which stay usable; a window
// larger than the area is shortened and narrowed to it.
TEST_F(FrmRicezioneTest, StaNellAreaLiberaSopraLeIconeDeiLink)
{
    frmbase principale;
    principale.showMaximized();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&principale, prova::kAttesaAssestamento));
    FrmRicezione* f = FrmRicezione::Istanza();
    const QRect schermo = principale.screen()->availableGeometry();
    f->resize(schermo.width() + 40, schermo.height() + 40);
    principale.mnuricezione->trigger();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(f, prova::kAttesaAssestamento));
    const QRect barra(principale.PannelloSeriali->mapToGlobal(QPoint(0, 0)), principale.PannelloSeriali->size());
    const QRect cornice = f->frameGeometry();
    EXPECT_TRUE(AreaLibera().contains(cornice));
    EXPECT_FALSE(cornice.intersects(barra)) << "the window covers the link icons";
    EXPECT_LT(AreaLibera().bottom(), barra.top());
}

TEST_F(FrmRicezioneTest, TimerLinguaEScala)
{
    gParametri.Ridimensiona(20);
    gParametri[12] = 500;
    FrmRicezione* f = FrmRicezione::Istanza();
    EXPECT_EQ(TimerZoneAperte().Interval(), 1000);
    TimerZoneAperte().Tick();
    EXPECT_EQ(m_chiamate, QStringList({"TickZoneAperte"}));
    EXPECT_TRUE(f->Lbl->isHidden());

    // New captions on the hidden window.
    const QString italiano = f->SchedaButton->text();
    TestiLingua::Istanza().SetLingua(2);
    RefreshVersioneRicezione();
    EXPECT_EQ(f->windowTitle(), TestiLingua::Istanza().Testo(226));
    EXPECT_EQ(f->SchedaButton->text(), TestiLingua::Istanza().Testo(231));
    EXPECT_EQ(f->FrmEventi->title(), TestiLingua::Istanza().Testo(236));
    EXPECT_NE(f->SchedaButton->text(), italiano);

    // A main window twice the design size doubles the window and its icons.
    const QSize prima = f->size();
    gMainWidth = 2 * kLarghezzaProgetto;
    gMainHeight = 2 * kAltezzaProgetto;
    AdattaRisoluzioneRicezione();
    EXPECT_EQ(f->size(), 2 * prima);
    EXPECT_EQ(f->Img[0]->width(), 64);
}

// The window a button of the reception opens holds the reception until it
// closes, however it closes, also when another window (the site card) is on
// top of the window stack.
TEST_F(FrmRicezioneTest, LaFinestraCheUnBottoneApreTieneLaRicezione)
{
    prova::RegoleFinestreDellaConsole();
    CustodisciFinestre();
    DichiaraPrincipale(m_principale.get());
    FrmRicezione* f = Finestra();
    gKeyRicezione = Centrale();
    QWidget scheda(nullptr, Qt::Dialog);
    scheda.setWindowTitle(QStringLiteral("Scheda"));
    scheda.show();
    RegistraFinestra(kIdFinestraScheda, &scheda);
    AddFinestraAttiva(kIdFinestraScheda, gKeyRicezione);
    const auto chiudi = [this] { return m_sopra->findChild<QAbstractButton*>(QStringLiteral("Chiudi")); };
    const prova::FinestraCheTiene finestre[] = {
        {"the command window", [f] { f->ComandiButton->click(); }, [this] { return m_sopra.get(); },
         [f] { return f; }, chiudi},
        {"the remote-control window", [f] { f->TelecomandiButton->click(); }, [this] { return m_sopra.get(); },
         [f] { return f; }, chiudi},
        {"the multiple-command window", [f] { f->MultiButton->click(); }, [this] { return m_sopra.get(); },
         [f] { return f; }, chiudi},
    };
    for (const prova::FinestraCheTiene& finestra : finestre)
        prova::ControllaFinestraCheTiene(finestra, m_principale.get());
    EXPECT_TRUE(scheda.isEnabled());
    m_sopra.reset();
}

} // namespace
} // namespace velkor
