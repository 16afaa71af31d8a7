/*
 * Checks operator login and logout, the event rows and printed lines they produce, and the rights
 * that decide which commands an operator may give. AccettaLogin works on the loaded operator list,
 * so LoadListaOperatori has to run after rows are added or changed. A login fills
 * gOperatoreCorrente and moves the former operator to gOperatorePrecedente; code 0000 stands for
 * nobody. The rights functions go from a key to its link and use the local operator or, for a
 * remote MON link, that server's operator. Flags are -1 when set and 0 when clear.
 */
#include "tests/console/devices/prova_operatori.h"

#include "common/chiave_master.h"
#include "common/cripta.h"
#include "console/base/stato_console.h"
#include "console/events/riga_stampa.h"
#include "console/events/stack_finestre.h"
#include "tests/support/stampante_prova.h"

#include <QFile>
#include <QSettings>

namespace velkor::prova {
namespace {

class AccessoOperatoriTest : public ProvaOperatori {
protected:
    void SetUp() override
    {
        ProvaOperatori::SetUp();
        // Two operators: only the first has access flag 0.
        Operatore("AB12", "Rossi", "Segreto");
        Operatore("CD34", "Bianchi", "Altro", QStringLiteral("0111111111111111111111111"));
        LoadListaOperatori();
        // Both flags start at the opposite of what a successful login leaves, -1 and 0, so a
        // refused login shows by their not changing.
        gNessunDialogoAperto = 0;
        gFiltriSospesi = -1;
    }
    void TearDown() override
    {
        // The printer works in the test folder, so it goes before the base class tears down.
        m_stampa.reset();
        ResetStackFinestre();
        gNessunDialogoAperto = 0;
        gFiltriSospesi = 0;
        ProvaOperatori::TearDown();
    }

    void Stampante() { m_stampa = std::make_unique<StampanteProva>(m_dir.path()); }
    QStringList Stampato() const { return m_stampa ? m_stampa->Righe() : QStringList(); }

    std::unique_ptr<StampanteProva> m_stampa;
};

TEST_F(AccessoOperatoriTest, CodiceEPasswordSenzaRiguardoAlleMaiuscole)
{
    EXPECT_TRUE(AccettaLogin("ab12", "sEGRETO"));
    EXPECT_EQ(m_beep, 0);
    EXPECT_EQ(OperatoreCorrente(), "AB12");
    EXPECT_EQ(gOperatoreCorrente.NomeOperatore, "Rossi Anna");
    EXPECT_EQ(gOperatoreCorrente.Password, "sEGRETO");
    EXPECT_EQ(gOperatorePrecedente.CodOperatore, "0000");
    EXPECT_EQ(m_applicato.CodOperatore, "AB12");
    EXPECT_EQ(gNessunDialogoAperto, -1);
    EXPECT_EQ(gFiltriSospesi, 0);
}

TEST_F(AccessoOperatoriTest, LoginRifiutatiConUnBeep)
{
    // Rows with a valid password for 0000 and for a three-character code show that these codes are
    // refused for themselves, not for want of a match.
    Operatore("0000", "Nessuno", "Segreto");
    Operatore("AB1", "Corto", "Segreto");
    LoadListaOperatori();
    const std::pair<const char*, const char*> casi[] = {
        {"0000", "Segreto"}, {"AB1", "Segreto"}, {"AB12", ""}, {"AB12", "Sbagliata"}, {"ZZ99", "Segreto"},
        {"AB12 ", "Segreto"},
    };
    int beep = 0;
    for (const auto& [codice, password] : casi) {
        EXPECT_FALSE(AccettaLogin(codice, password)) << codice << "/" << password;
        EXPECT_EQ(m_beep, ++beep) << codice;
        EXPECT_EQ(OperatoreCorrente(), "0000") << codice;
        EXPECT_EQ(gNessunDialogoAperto, 0) << codice;
    }
    EXPECT_EQ(LoginOperatore("ZZ99", "Segreto"), 0);
}

TEST_F(AccessoOperatoriTest, LoginELogoutScrivonoLeRigheEStampanoLeLinee)
{
    Stampante();
    TestiLingua::Istanza().Init(750, m_dir.path());
    ASSERT_TRUE(AccettaLogin("AB12", "Segreto"));
    LogoutOperatore();
    EXPECT_EQ(OperatoreCorrente(), "0000");
    EXPECT_EQ(gOperatorePrecedente.CodOperatore, "AB12");
    EXPECT_EQ(gOperatorePrecedente.Password, QString()); // the typed password is forgotten

    const QList<RigaEventoLetta> righe = RigheEventi(m_dir.path());
    ASSERT_EQ(righe.size(), 2);
    // Login is written first as type 30, then logout as type 29. The logout row still names AB12,
    // so the code has to be taken before the operator is cleared.
    const int tipi[] = {30, 29};
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(righe[i].tipoEvento, tipi[i]);
        EXPECT_EQ(righe[i].operatore, "AB12");
        EXPECT_EQ(righe[i].jolly.toInt(), 312);
        EXPECT_EQ(righe[i].stato, 1);
        EXPECT_EQ(righe[i].evAck, 0);
        EXPECT_EQ(righe[i].servId, 0);
        EXPECT_EQ(righe[i].codPeriferica, 0);
        EXPECT_EQ(righe[i].zona, 0);
        EXPECT_TRUE(righe[i].ora.endsWith(":00")) << righe[i].ora.toStdString();
    }
    const QStringList stampate = Stampato();
    ASSERT_EQ(stampate.size(), 2) << stampate.join('|').toStdString();
    // The texts in the event column's 14 characters.
    EXPECT_TRUE(stampate[0].contains(PadCampo(TestiLingua::Istanza().Testo(368), 14)));
    EXPECT_TRUE(stampate[1].contains(PadCampo(TestiLingua::Istanza().Testo(367), 14)));
    for (const QString& riga : stampate) {
        EXPECT_TRUE(riga.contains("Rossi Anna"));
        // The operator column is 11 characters wide: six for the label, a space and the four of
        // the code.
        EXPECT_TRUE(riga.trimmed().endsWith(TestiLingua::Istanza().Testo(362).left(6) + " AB12")) << riga.toStdString();
        EXPECT_LE(riga.size(), 80);
    }

    // A logout while nobody is logged in writes and prints nothing.
    LogoutOperatore();
    EXPECT_EQ(RigheEventi(m_dir.path()).size(), 2);
    EXPECT_EQ(Stampato().size(), 2);
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

TEST_F(AccessoOperatoriTest, UnaRigaRifiutataAttendeELaStampaContinua)
{
    Stampante();
    // With the event database gone the row cannot be stored, yet the login succeeds and its line
    // is printed. The row waits until the logout, whose write delivers both.
    QFile::remove(Percorso("evtres.mdb"));
    ASSERT_TRUE(AccettaLogin("AB12", "Segreto"));
    EXPECT_EQ(RigheEventiInAttesa(), 1);
    EXPECT_EQ(Stampato().size(), 1);
    CreaDatabaseEventi(m_dir.path(), QStringLiteral("evtres.mdb"));
    LogoutOperatore();
    EXPECT_EQ(RigheEventiInAttesa(), 0);
    EXPECT_EQ(RigheEventi(m_dir.path()).size(), 2);
}

TEST_F(AccessoOperatoriTest, RegolaDellAccessoZero)
{
    // One operator has flag 0: the other does not get it.
    ASSERT_TRUE(AccettaLogin("CD34", "Altro"));
    EXPECT_EQ(gOperatoreCorrente.Accessi[0], 0);
    EXPECT_EQ(m_applicato.Accessi[0], 0);
    EXPECT_EQ(m_applicato.Accessi[1], -1);

    // Nobody has it: whoever logs in may manage the operators.
    Operatori().Execute("UPDATE operatori SET Accessi = '0111111111111111111111111'");
    LoadListaOperatori();
    ASSERT_TRUE(AccettaLogin("CD34", "Altro"));
    // The row itself still says 0; -1 is granted at login because no loaded operator has the flag.
    EXPECT_EQ(gOperatoreCorrente.Accessi[0], -1);
    EXPECT_EQ(m_applicato.Accessi[0], -1);
}

TEST_F(AccessoOperatoriTest, LaPasswordDiDebugMostraIlMenuDiDebug)
{
    Operatore("DB01", "Tecnico", "tuve");
    LoadListaOperatori();
    // The debug flag comes from the password typed, compared without regard to case.
    ASSERT_TRUE(AccettaLogin("DB01", "TuVe"));
    EXPECT_EQ(gOperatoreCorrente.Debug, -1);
    EXPECT_EQ(m_applicato.Debug, -1);
    // A login without a logout in between replaces the operator directly, so DB01 moves to
    // gOperatorePrecedente and its debug flag does not carry over.
    ASSERT_TRUE(AccettaLogin("AB12", "Segreto"));
    EXPECT_EQ(m_applicato.Debug, 0);
    EXPECT_EQ(gOperatorePrecedente.CodOperatore, "DB01");
    EXPECT_EQ(gOperatorePrecedente.Password, QString()); // only the current operator's is kept

    // The password comes from the installation's settings when set there.
    QSettings impostazioni(Percorso(kFileImpostazioni), QSettings::IniFormat);
    impostazioni.setValue("Console/PasswordDebug", "Segreto");
    impostazioni.sync();
    EXPECT_EQ(PasswordDebug(), "Segreto");
    ASSERT_TRUE(AccettaLogin("AB12", "SEGRETO"));
    EXPECT_EQ(m_applicato.Debug, -1);
    EXPECT_FALSE(LogContiene({"Segreto"}));
}

TEST_F(AccessoOperatoriTest, UnaPasswordNellaFormaVecchiaDiventaUnHash)
{
    // The failed login must leave a password in the old reversible form untouched, since
    // conversion needs a password known to be right; the successful one replaces it with a hash.
    RigaOperatore("OL01", "Vecchio", CriptaTesto("Antica"));
    LoadListaOperatori();
    EXPECT_FALSE(AccettaLogin("OL01", "moderna"));
    EXPECT_FALSE(PasswordHashata(PasswordMemorizzata("OL01")));
    ASSERT_TRUE(AccettaLogin("ol01", "ANTICA"));
    const QString memorizzata = PasswordMemorizzata("OL01");
    EXPECT_TRUE(PasswordHashata(memorizzata));
    // Decoding the new value the old way must not give the password back.
    EXPECT_NE(DecriptaTesto(memorizzata).compare("antica", Qt::CaseInsensitive), 0);
    LogoutOperatore();
    EXPECT_TRUE(AccettaLogin("OL01", "antica"));
    EXPECT_EQ(PasswordMemorizzata("OL01"), memorizzata);
}

TEST_F(AccessoOperatoriTest, RichiestaLoginMostraLaFinestraEFaIlLogout)
{
    ASSERT_TRUE(AccettaLogin("AB12", "Segreto"));
    RichiestaLogin();
    EXPECT_EQ(m_login, 1);
    EXPECT_EQ(OperatoreCorrente(), "0000");

    // Without operators nothing happens.
    ResetOperatori();
    RichiestaLogin();
    EXPECT_EQ(m_login, 1);
}

TEST_F(AccessoOperatoriTest, IlPannelloMostraOperatoreDataEOra)
{
    ASSERT_TRUE(AccettaLogin("AB12", "Segreto"));
    const QString testo = TestoPanelOra();
    EXPECT_TRUE(testo.startsWith(TestiLingua::Istanza().Testo(362) + " Rossi Anna - ")) << testo.toStdString();
    // The minute can change between building the text and this check, so the minute before is
    // accepted too.
    EXPECT_TRUE(testo.endsWith(Format(QTime::currentTime(), "hh:mm") + " ")
                || testo.endsWith(Format(QTime::currentTime().addSecs(-60), "hh:mm") + " "));
}

// ---- the printed line ---------------------------------------------------------------

struct CasoRigaOperatore {
    const char* opzioni; // the print option text
    const char* attesa;
};

TEST_F(AccessoOperatoriTest, RigaOperatoreNelLayoutDiStampa)
{
    TestiLingua::Istanza().Init(750, m_dir.path());
    const QString op = TestiLingua::Istanza().Testo(362);
    // The option text stores a width as one character whose code is the number, so w(20) is a
    // single character.
    const auto w = [](int n) { return QString(QChar(n)); };
    const QTime ora(9, 5, 7);
    const QDate data(2026, 2, 1);
    struct Caso {
        QString opzioni;
        QString attesa;
    };
    // A time or date left out keeps its separator, hence the two leading blanks of the last case,
    // and two separators stand between event and operator. The operator label gets the column
    // width less 5 for the space and code: 11 leaves 6 characters, 4 leaves none, and the code is
    // still printed in full.
    const Caso casi[] = {
        // Default layout: time, date, name in 20 + 11 + 1, text 14, operator 11.
        {QString(), "09:05:07 01/02/26 " + PadCampo("Rossi Anna", 32) + " " + PadCampo("Login", 14) + "  "
                        + PadCampo(op, 6) + " AB12"},
        // hh:mm, dd/mm/yyyy, separator "|", only the event and operator columns.
        {"111|0" + w(20) + "0" + w(11) + "1" + w(5) + "1" + w(4) + "0",
         "09:05|01/02/2026|Login||" + QString() + " AB12"},
        // No time, no date, only the name column 1.
        {"99 " + QString(" ") + "0" + w(20) + "1" + w(8) + "0" + w(14) + "0" + w(11) + "0",
         "  " + PadCampo("Rossi Anna", 8) + " "},
    };
    for (const Caso& caso : casi) {
        // Starting from the defaults keeps a case from inheriting the layout of the one before;
        // the first case has no option text and tests the defaults themselves.
        ResetLayoutStampa();
        if (!caso.opzioni.isEmpty())
            ASSERT_TRUE(LeggiOpzioniStampa(caso.opzioni, gLayoutStampa));
        const QString riga = FormatRigaOperatore(ora, data, "Rossi Anna", "Login", "AB12");
        EXPECT_EQ(riga, PadCampo(caso.attesa, 80)) << caso.opzioni.toStdString();
    }
}

// ---- rights -------------------------------------------------------------------------

class DirittiTest : public ProvaOperatori {
protected:
    void SetUp() override
    {
        ProvaOperatori::SetUp();
        // Links are numbered in the order they are added: LIR becomes 1 and the remote MON link 2,
        // the numbers the keys below refer to.
        Collegamento lir;
        lir.tipo = "LIR";
        gCollegamenti.Aggiungi(lir);
        Collegamento mon;
        mon.tipo = "MON";
        mon.Remoto = -1;
        gCollegamenti.Aggiungi(mon);
        Chiave(1, 1, 7);  // key 1: panel 7 of server 1 on the LIR link
        Chiave(1, 1, 8);  // key 2: panel 8, same link
        Chiave(2, 2, 7);  // key 3: panel 7 of server 2 on the MON link
        Chiave(0, 1, 9);  // key 4: on no link
        // A level-2 operator for the outputs (category 3), with the password rule for resets (5).
        Operatore("AB12", "Rossi", "Segreto", QString(26, QLatin1Char('1')), QStringLiteral("11121:211"));
        // The flags are read by category, counted from 0: position 3 allows category 3 on panel 7,
        // and position 6 in the next entry allows category 6 on the camera.
        Diritti("AB12", 1, 7, "000100000");
        Diritti("AB12", 5, 2, "000000100"); // camera 2 of recorder 5: show it live
        LoadListaOperatori();
    }
    void Chiave(qint16 link, qint16 servId, qint16 codPeriferica)
    {
        KeyPeriferica k;
        k.Link = link;
        k.ServId = servId;
        k.CodPeriferica = codPeriferica;
        gKeys.Aggiungi(k);
        gNumKeys = static_cast<qint16>(gKeys.Conta());
    }
};

TEST_F(DirittiTest, NessunoPuoTuttoSenzaPassword)
{
    for (qint16 c = 0; c < kCategorieComando; ++c) {
        EXPECT_TRUE(AbilitatoComando(1, c));
        EXPECT_FALSE(RichiedePassword(1, c));
        EXPECT_FALSE(RichiedePassword(3, c));
    }
    EXPECT_EQ(gLinkRichiestaPassword, -1);
    EXPECT_EQ(GetLivelloComando(4, 0), 0); // a key on no link
    EXPECT_EQ(GetLivelloComando(99, 0), 0);
}

TEST_F(DirittiTest, LivelloDueSegueLeVociDellOperatore)
{
    ASSERT_TRUE(AccettaLogin("AB12", "Segreto"));
    // The level text 11121:211 has one character per category. Position 3 is '2', which needs an
    // entry for the panel; position 5 is ':', ten above '0', giving level 0 with the password
    // rule.
    EXPECT_EQ(GetLivelloComando(1, 3), 2);
    EXPECT_TRUE(AbilitatoComando(1, 3));  // the entry's flag is set
    EXPECT_EQ(gDirittiPerifericaCorrente.CodPeriferica, 7);
    EXPECT_FALSE(AbilitatoComando(2, 3)); // no entry for panel 8
    EXPECT_FALSE(AbilitatoComando(1, 6)); // the entry's camera flag is no panel right
    EXPECT_TRUE(AbilitatoComando(2, 0));  // level 1
    EXPECT_TRUE(RichiedePassword(1, 5));
    // A required password records the link of the key asked about: 1 for key 1, and 2 for key 3 in
    // the next test.
    EXPECT_EQ(gLinkRichiestaPassword, 1);
    EXPECT_FALSE(RichiedePassword(1, 3));
    TDirittiPeriferica d;
    // Filled with -1 beforehand, so the zeros prove that a missing entry clears the flags.
    d.Tide.fill(-1);
    GetDirittiPerifericaLocale(2, d);
    for (qint16 f : d.Tide)
        EXPECT_EQ(f, 0);

    // The key of the topmost stacked window decides; none, nothing is allowed.
    EXPECT_FALSE(AbilitatoComandoCorrente(3));
}

TEST_F(DirittiTest, UnLinkMonRemotoSegueLOperatoreDelServer)
{
    ASSERT_TRUE(AccettaLogin("AB12", "Segreto"));
    // Nobody logged in on the server yet: every right, no password.
    EXPECT_TRUE(AbilitatoComando(3, 3));
    EXPECT_FALSE(RichiedePassword(3, 5));

    // Once this operator has a code, its levels replace the local ones on key 3: category 3 passes
    // through the entry added below, and category 0 is denied although the local level is 1.
    TOperatore& server = OperatoreServer(2);
    server.CodOperatore = "SV01";
    server.Livello.fill(0);
    server.Livello[3] = 2;
    server.Livello[5] = 1;
    server.SoloConPassword[3] = -1;
    AggiungiVoce(server, 2, 7, 3);
    EXPECT_TRUE(AbilitatoComando(3, 3));
    EXPECT_FALSE(AbilitatoComando(3, 0));
    EXPECT_TRUE(RichiedePassword(3, 3));
    EXPECT_EQ(gLinkRichiestaPassword, 2);
    EXPECT_FALSE(RichiedePassword(3, 5)); // the local operator's rule does not count there
    EXPECT_EQ(GetLivelloComandoRete(5), 1); // local 0: the server's level
    EXPECT_EQ(GetLivelloComandoRete(0), 1); // the local level, not 0, stops the walk at once

    // A MON link without Remoto follows the local operator.
    gCollegamenti[2].Remoto = 0;
    EXPECT_FALSE(AbilitatoComando(3, 3)); // local level 2 and no entry for server 2's panel 7
    EXPECT_FALSE(RichiedePassword(3, 3));
}

TEST_F(DirittiTest, DirittiDelleTelecamere)
{
    // The arguments are recorder, camera and category. Without a login the answer is yes;
    // afterwards camera 2 passes category 6 through its entry, and camera 3, without one, fails.
    EXPECT_TRUE(GetDirittoVideo(5, 2, 6));
    ASSERT_TRUE(AccettaLogin("AB12", "Segreto"));
    EXPECT_TRUE(GetDirittoVideo(5, 2, 6));
    EXPECT_FALSE(GetDirittoVideo(5, 3, 6));
    EXPECT_TRUE(GetDirittoVideo(5, 3, 7));   // level 1
    EXPECT_FALSE(GetDirittoVideo(5, 2, 5));  // level 0
    EXPECT_TRUE(RichiedePasswordVideo(5));
    EXPECT_FALSE(RichiedePasswordVideo(6));
}

} // namespace
} // namespace velkor::prova
