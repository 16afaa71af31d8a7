// Operators travelling between consoles: the record sent by a server to a
// remote terminal over a loopback connection, the index checks of the
// receiving side, the login passed on to a server, the re-login request, and
// the texts for the video component.
#include "tests/console/devices/prova_operatori.h"

#include "common/collegamento_rete.h"
#include "common/formato.h"
#include "console/base/collegamenti.h"
#include "console/devices/trasferimento_operatori.h"
#include "console/network/trasferimento_periferiche.h"
#include "tests/support/rete_prova.h"

#include <QTest>

namespace velkor::prova {
namespace {

const QString kChiaveRete = QStringLiteral("K3y!r3te");
const QString kIndirizzoLocale = QStringLiteral("127.0.0.1");

// Link 1: the server's terminals link (TER) with slot 1 for a remote
// terminal; link 2: that terminal's link to the server (MON, Remoto). Both
// ends live in this one process.
class TrasferimentoOperatoriTest : public ProvaOperatori {
protected:
    // The tests name the links by index, so the order of Aggiungi matters: the first becomes
    // gCollegamenti[1], the server side, and the second gCollegamenti[2], the terminal side. No
    // connection exists yet; a test that needs one calls Collega.
    void SetUp() override
    {
        ProvaOperatori::SetUp();
        ResetRete();
        ImpostaIntervalloTickRete(0);
        ResetTrasferimentoOperatori();
        Collegamento ter;
        ter.IDseriale = 1;
        ter.tipo = TipoLink::TER;
        Schedino slot;
        slot.Remoto = -1;
        ter.Schedini.Aggiungi(slot);
        gCollegamenti.Aggiungi(ter);
        Collegamento mon;
        mon.IDseriale = 2;
        mon.tipo = TipoLink::MON;
        mon.Remoto = -1;
        gCollegamenti.Aggiungi(mon);
        // The network's own sender, counted.
        SpeditoreOperatore() = [this](qint16 link, qint16 slot, qint16 codice, QString& intestazione,
                                      const QString& dati) {
            // The real sender still does the work; the count goes up once it has returned and
            // tells TrasferisciAlTerminale how many texts to wait for.
            DownLoadDato(link, slot, codice, intestazione, dati);
            ++m_inviati;
        };
        // Read before the hook is replaced below: afterwards ValoreStatus would only hand back
        // m_status itself.
        m_status = Interfaccia().ValoreStatus();
        Interfaccia().MostraStatus = [this](const QString& titolo) {
            m_titolo = titolo;
            m_status = 0;
            m_visibile = true;
        };
        Interfaccia().ImpostaStatus = [this](int v) { m_status = std::clamp(v, 0, 100); };
        Interfaccia().ValoreStatus = [this] { return m_status; };
        Interfaccia().NascondiStatus = [this] { m_visibile = false; };
    }
    void TearDown() override
    {
        // The connections are dropped before the link table and the network are reset. The
        // server's end hangs on the slot and the terminal's on the link itself, so both levels are
        // walked; resetting an empty pointer does nothing, which covers tests that do not call
        // Collega.
        for (int l = 1; l <= gCollegamenti.Conta(); ++l) {
            gCollegamenti[l].OggettoRete.reset();
            for (int s = 1; s <= gCollegamenti[l].Schedini.Conta(); ++s)
                gCollegamenti[l].Schedini[s].OggettoRete.reset();
        }
        ResetCollegamenti();
        ResetTrasferimentoOperatori();
        ResetRete();
        ProvaOperatori::TearDown();
    }

    // The TER slot listens, the MON link connects to it.
    void Collega()
    {
        // The two ports are passed crosswise, each end's first port being the other's second,
        // while the key is the same for both.
        const int portaServer = PortaLibera();
        const int portaTerminale = PortaLibera();
        auto ter = std::make_shared<CollegamentoRete>();
        ter->Init(QStringLiteral("TER"), portaTerminale, portaServer, kIndirizzoLocale, 1, 3, 12, 1, 0, 0, kChiaveRete);
        auto mon = std::make_shared<CollegamentoRete>();
        mon->Init(QStringLiteral("MON"), portaServer, portaTerminale, kIndirizzoLocale, 2, 3, 0, 1, 0, 0, kChiaveRete);
        gCollegamenti[1].Schedini[1].OggettoRete = ter;
        gCollegamenti[2].OggettoRete = mon;
        ASSERT_TRUE(QTest::qWaitFor([&] { return ter->Connesso() && mon->Connesso(); }, kAttesaRete));
    }
    CollegamentoRete& Ter() { return *gCollegamenti[1].Schedini[1].OggettoRete; }
    CollegamentoRete& Mon() { return *gCollegamenti[2].OggettoRete; }

    // The terminal's reader hands every text to the operator transfer.
    int TrasferisciAlTerminale(const QString& codice)
    {
        // Counts this transfer alone. The sender is addressed by link 1, slot 1, the texts are
        // read at the terminal's end, and each is then handled as coming in on link 2. The return
        // value is the number of texts read, not of those applied.
        m_inviati = 0;
        DownLoadOperatore(1, 1, codice);
        const QStringList testi = RicevutiFinoA(Mon(), m_inviati);
        for (const QString& t : testi)
            RiceviDatoOperatore(2, t);
        return static_cast<int>(testi.size());
    }

    int m_inviati = 0;
    int m_status = 0;
    bool m_visibile = false;
    QString m_titolo;
};

// The 48 add up as four messages up to index 3, sixteen for codes 305 and 306 at 4 to 19, the
// entry count 307 at 20, 26 access flags at 21 to 46 and the closing 303.
TEST_F(TrasferimentoOperatoriTest, UnOperatoreSenzaVociSonoQuarantottoMessaggiInOrdine)
{
    TOperatore rec;
    InitOperatore(rec);
    rec.NomeOperatore = "Rossi Anna";
    rec.SoloConPassword[1] = -1;
    const QList<MessaggioOperatore> m = MessaggiOperatore(rec);
    ASSERT_EQ(m.size(), 48);
    EXPECT_EQ(m.first().Codice, 302);
    EXPECT_EQ(m[1].Codice, 304);
    EXPECT_EQ(m[1].Dati, "Rossi Anna");
    EXPECT_EQ(m[4].Codice, 305);
    EXPECT_EQ(m[4].Dati, "11");
    EXPECT_EQ(m[5].Codice, 306);
    EXPECT_EQ(m[5].Dati, "1-01");
    EXPECT_EQ(m[20].Codice, 307);
    EXPECT_EQ(m[20].Dati, "000");
    EXPECT_EQ(m[21].Codice, 319);
    EXPECT_EQ(m[21].Dati, "00-01");
    EXPECT_EQ(m.last().Codice, 303);
    for (int n : {1, 3}) {
        // The record grows from round to round: one entry, then two more. Eleven messages go out
        // per entry, and entry 0 counts as soon as there is a real one, so the sizes are 48 + 22 =
        // 70 and 48 + 44 = 92.
        for (int i = rec.NumAlcune; i < n; ++i)
            AggiungiVoce(rec, 2, static_cast<qint16>(10 + i), 6);
        EXPECT_EQ(MessaggiOperatore(rec).size(), 48 + 11 * (n + 1)) << n;
    }
}

TEST_F(TrasferimentoOperatoriTest, IlServerMandaLOperatoreEIlTerminaleNeFaIlSuoOperatoreServer)
{
    // Category 1 all with the password rule, category 8 some; flag 3 off.
    QString accessi(26, QLatin1Char('1'));
    accessi[3] = QLatin1Char('0');
    // In the level string the ';' at index 1 is category 1 under the password rule, and the '2' at
    // index 8 is category 8 limited to the entries of the two Diritti rows.
    Operatore("AB12", "Rossi", "Segreto", accessi, QStringLiteral("1;1111112"));
    Diritti("AB12", 2, 15, "000000001");
    Diritti("AB12", 3, 7, "100000001");
    Collega();
    OperatoreServer(2).CodOperatore = "AB12";
    OperatoreServer(2).Password = "Segreto";

    // Two rights rows make entries 0 to 2, hence 48 + 33 = 81 messages.
    EXPECT_EQ(TrasferisciAlTerminale("AB12"), 48 + 11 * 3);
    TOperatore atteso;
    // The expected record comes from the same stored operator through the loader. Comparison alone
    // would also pass on two equally wrong records; the literal checks on SoloConPassword[1] and
    // Accessi[3] pin real values.
    LoadOperatore("AB12", atteso, true);
    const TOperatore& ricevuto = OperatoreServer(2);
    EXPECT_EQ(ricevuto.CodOperatore, "AB12");
    EXPECT_EQ(ricevuto.Password, "Segreto");
    EXPECT_EQ(ricevuto.NomeOperatore, "Rossi Anna");
    EXPECT_EQ(ricevuto.Livello, atteso.Livello);
    EXPECT_EQ(ricevuto.SoloConPassword, atteso.SoloConPassword);
    EXPECT_EQ(ricevuto.SoloConPassword[1], -1);
    EXPECT_EQ(ricevuto.Accessi, atteso.Accessi);
    EXPECT_EQ(ricevuto.Accessi[3], 0);
    ASSERT_EQ(ricevuto.NumAlcune, 2);
    for (int i = 1; i <= 2; ++i) {
        EXPECT_EQ(ricevuto.Alcune[i].ServId, atteso.Alcune[i].ServId);
        EXPECT_EQ(ricevuto.Alcune[i].CodPeriferica, atteso.Alcune[i].CodPeriferica);
        EXPECT_EQ(ricevuto.Alcune[i].Tide, atteso.Alcune[i].Tide);
    }
    EXPECT_EQ(ricevuto.Debug, 0);
    // The progress window came and went.
    EXPECT_EQ(m_titolo, TestiLingua::Istanza().Testo(548) + " Rossi Anna");
    // Hiding the window leaves the value alone, so the final 100 can still be read.
    EXPECT_EQ(m_status, 100);
    EXPECT_FALSE(m_visibile);
}

TEST_F(TrasferimentoOperatoriTest, SuUnMonSenzaRemotoIMessaggiNonCambianoNulla)
{
    // All levels and flags are 0, the opposite of the 1 and -1 expected below, so a message
    // applied by mistake would show.
    Operatore("AB12", "Rossi", "Segreto", QString(26, QLatin1Char('0')), QStringLiteral("000000000"));
    Collega();
    gCollegamenti[2].Remoto = 0;
    EXPECT_EQ(TrasferisciAlTerminale("AB12"), 48);
    const TOperatore& server = OperatoreServer(2);
    EXPECT_EQ(server.CodOperatore, "0000");
    EXPECT_EQ(server.Livello[0], 1);
    EXPECT_EQ(server.Accessi[0], -1);
    EXPECT_FALSE(m_visibile);
}

TEST_F(TrasferimentoOperatoriTest, UnIndiceFuoriMisuraEIgnoratoESegnalatoUnaVoltaPerTrasferimento)
{
    const QString h = QStringLiteral("Q0300");
    // Header, three-digit code, five zeros, data: msg(307, "001") gives "Q030030700000001".
    auto msg = [&](int codice, const QString& dati) { return h + Format(codice, "000") + "00000" + dati; };
    RiceviDatoOperatore(2, msg(302, {}));
    RiceviDatoOperatore(2, msg(307, "001"));
    RiceviDatoOperatore(2, msg(308, "001015"));
    RiceviDatoOperatore(2, msg(308, "002099")); // entry 2 of 1
    RiceviDatoOperatore(2, msg(316, "005-01")); // entry 5 of 1
    RiceviDatoOperatore(2, msg(305, "92"));     // category 9
    RiceviDatoOperatore(2, msg(319, "26-01"));  // access flag 26
    RiceviDatoOperatore(2, msg(319, "-1-01"));
    RiceviDatoOperatore(2, msg(307, "-01"));
    RiceviDatoOperatore(2, msg(319, "0200"));
    const TOperatore& server = OperatoreServer(2);
    EXPECT_EQ(server.NumAlcune, 1);
    ASSERT_EQ(server.Alcune.size(), 2u);
    EXPECT_EQ(server.Alcune[1].CodPeriferica, 15);
    EXPECT_EQ(server.Accessi[2], 0);
    // Six messages above are refused, yet the transfer leaves a single log line.
    EXPECT_EQ(RigheLog().filter("RiceviDatoOperatore").size(), 1);
    // A new transfer logs again.
    RiceviDatoOperatore(2, msg(302, {}));
    RiceviDatoOperatore(2, msg(309, "00503"));
    EXPECT_EQ(RigheLog().filter("RiceviDatoOperatore").size(), 2);
}

TEST_F(TrasferimentoOperatoriTest, IlLoginLocalePassaAlServerSoloSuUnMonSenzaRemoto)
{
    Operatore("AB12", "Rossi", "Segreto");
    LoadListaOperatori();
    Collega();
    gCollegamenti[2].Aperto = true;
    gCollegamenti[2].LoginAccettato = true;
    ASSERT_TRUE(AccettaLogin("AB12", "Segreto")); // Remoto set: nothing is sent
    EXPECT_EQ(OperatoreServer(2).CodOperatore, "0000");
    gCollegamenti[2].Remoto = 0;
    InviaOperatoreMON();
    EXPECT_EQ(RicevutiFinoA(Ter(), 1), QStringList{"Q031214100000AB12Segreto"});
    EXPECT_EQ(OperatoreServer(2).CodOperatore, "AB12");
    EXPECT_EQ(OperatoreServer(2).Password, "Segreto");
}

TEST_F(TrasferimentoOperatoriTest, IlSalvataggioChiedeIlNuovoLoginAiTerminaliDiQuellOperatore)
{
    Collega();
    Schedino& slot = gCollegamenti[1].Schedini[1];
    slot.OperatoreLoggato = true;
    slot.CodiceOperatore = "AB12";
    slot.PasswordOperatore = "Segreto";
    // The two calls that must keep the stored password come first: another operator's code, then
    // the right code with false. Of the three, only the right code with true empties it.
    RichiestaRiloginTerminali("CD34", true);
    RichiestaRiloginTerminali("AB12", false);
    EXPECT_EQ(slot.PasswordOperatore, "Segreto");
    RichiestaRiloginTerminali("AB12", true);
    EXPECT_EQ(slot.PasswordOperatore, "");
    EXPECT_EQ(RicevutiFinoA(Mon(), 2), (QStringList{"Q031214500000", "Q031214500000"}));
}

TEST_F(TrasferimentoOperatoriTest, ITestiPerIlVideoInOrdineSenzaFlagAZero)
{
    TOperatore rec;
    InitOperatore(rec);
    rec.Password = "Segreto";
    rec.Livello[6] = 2;
    rec.SoloConPassword[6] = -1;
    AggiungiVoce(rec, 3, 12, 6);
    AggiungiVoce(rec, 4, 1, 8);
    // Texts are code and data without the network header, and only categories 6 to 8 are sent.
    // Codes 308 and 309 trade places with the network messages: here 309 carries the peripheral,
    // so "309001012" is entry 1, peripheral 12. Entry flags use 310 plus the category, giving 316
    // for category 6 and 318 for category 8, and an entry flag at zero has no text.
    const QStringList attesi = {"302",       "301Segreto", "30562",     "3066-01",   "30571",     "306700",
                                "30581",     "306800",     "307002",    "309000000", "30800000",  "309001012",
                                "30800103",  "316001-01",  "309002001", "30800204",  "318002-01", "303"};
    EXPECT_EQ(TestiOperatoreVideo(rec), attesi);
}

TEST_F(TrasferimentoOperatoriTest, LOperatoreCollegatoPassaAlVideoSenzaScriverloNelLog)
{
    Operatore("AB12", "Rossi", "Segreto", QString(26, QLatin1Char('1')), QStringLiteral("111111211"));
    Diritti("AB12", 4, 9, "000000100");
    QStringList ricevuti;
    DestinatarioVideoOperatore() = [&](const QString& testo) {
        ricevuti << testo;
        // The last text is the one that fails, after it has been recorded, so the list is complete
        // and the exception must be caught inside InviaOperatoreVideo.
        if (testo == "303")
            throw std::runtime_error("the component failed");
    };
    ASSERT_TRUE(LoginOperatore("AB12", "Segreto"));
    InviaOperatoreVideo();
    EXPECT_EQ(ricevuti, TestiOperatoreVideo(gOperatoreCorrente));
    EXPECT_TRUE(ricevuti.contains("301Segreto"));
    EXPECT_TRUE(ricevuti.contains("316001-01"));
    // The failure is logged once, and no text is.
    EXPECT_EQ(RigheLog().filter("errore DownLoadOperatore").size(), 1);
    // Text 301 carries the password, so a log line quoting it would be caught here.
    EXPECT_TRUE(RigheLog().filter("Segreto").isEmpty());
}

} // namespace
} // namespace velkor::prova
