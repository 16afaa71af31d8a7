/*
 * Exercises the printer component from stored codes to finished output, reading back the text
 * files, the PDF, the port files and the log. A test stores codes with Avvia or prepares cfg.MDB
 * itself and calls Riavvia, then opens a destination, prints lines and closes it. Output sent to a
 * port is complete only after AttendiPorte, so the tests wait there before reading the file. Each
 * Avvia or Riavvia replaces the component, which ends the life of references to the previous one.
 */
#include "common/componenti/stampa.h"
#include "printer/stampa/registra_stampa.h"
#include "tests/printer/stampa/stampa_prova.h"

namespace velkor {
namespace {

using StampaTest = prova::StampaProva;

TEST_F(StampaTest, SenzaStampanteRispondeFalsoSubitoESenzaLog)
{
    // Loading leaves printer 2 on destination 4 although destination 1 is empty; the move to
    // destination 1 that ImpostaAssegnazione makes does not happen here.
    Stampa& s = Avvia({-1, -1, -1, 2});
    // A negative number asks whether that destination has a printer, a positive one opens it; with
    // code -1 both answer false.
    for (qint16 i : {1, 2, 3, -1, -2, -3})
        EXPECT_FALSE(s.ApriStampante(i)) << i;
    EXPECT_TRUE(s.ApriStampante(-4)); // destination 4 has a printer, but is never opened directly
    EXPECT_FALSE(s.ApriStampante(4));
    EXPECT_FALSE(s.StampanteAttiva(2));
    // Text for a destination that is not open is dropped silently: no PDF appears and the log
    // stays empty.
    s.StampaLinea(1, 0, QStringLiteral("perso"), true);
    s.ChiudiStampante(1);
    EXPECT_FALSE(QFile::exists(Percorso("stampante2.pdf")));
    EXPECT_TRUE(RigheLog().isEmpty());

    // Destinations outside 1..4 are an error that is logged, never thrown.
    EXPECT_FALSE(s.ApriStampante(5));
    EXPECT_FALSE(s.StampanteAttiva(0));
    EXPECT_TRUE(LogContiene({"\t9\t", "error Stampa :Apri Stampante"}));
    EXPECT_TRUE(LogContiene({"\t9\t", "error Stampa :Stampante Attiva"}));
}

TEST_F(StampaTest, LaDestinazioneUnoArrivaAncheAllaQuattro)
{
    Stampa& s = Avvia({0, -1, -1, 1});
    EXPECT_TRUE(s.ApriStampante(-1)); // tells only: nothing is opened
    EXPECT_FALSE(QFile::exists(Percorso("stampante0.txt")));
    ASSERT_TRUE(s.ApriStampante(1));
    s.StampaLinea(1, 0, QStringLiteral("12:00:00 01/02/26 Banca"), true);
    // A null value prints as an empty line, which gives the two consecutive line ends in the
    // expected text.
    s.StampaLinea(1, 0, QVariant(), true);
    // With false as the last argument the line stays open, and the next text at column 0 continues
    // it without padding.
    s.StampaLinea(1, 0, QStringLiteral("primo"), false);
    s.StampaLinea(1, 0, QStringLiteral(" secondo"), true);
    s.ChiudiStampante(1);
    const QString atteso = QStringLiteral("12:00:00 01/02/26 Banca\n\nprimo secondo\n");
    EXPECT_EQ(Contenuto("stampante0.txt"), atteso);
    EXPECT_EQ(Contenuto("stampante1.txt"), atteso);

    // Destination 1 on a port and destination 4 on the other port get the copy too.
    PorteSuFile();
    // The new codes take effect on the running component, without a restart. porte.ini was written
    // after Init, so the port paths cannot have been fixed at that point.
    s.ImpostaAssegnazione({kStampanteLPT1, -1, -1, kStampanteLPT2});
    ASSERT_TRUE(s.ApriStampante(1));
    s.StampaLinea(1, 0, QStringLiteral("porta"), true);
    s.ChiudiStampante(1);
    ASSERT_TRUE(s.AttendiPorte(5000));
    // Ports receive CR LF at the end of a line, while the text file printers above receive a bare
    // LF.
    EXPECT_EQ(Contenuto("lpt1.txt"), "porta\r\n");
    EXPECT_EQ(Contenuto("lpt2.txt"), "porta\r\n");
    EXPECT_TRUE(RigheLog().isEmpty());
}

TEST_F(StampaTest, UnaStampanteGuastaDellaUnoNonFermaLaCopia)
{
    // Printer 7 is not in the list: destination 1 cannot begin, destination 4 prints.
    Stampa& s = Avvia({7, -1, -1, 1});
    // Opening destination 1 succeeds if its copy on destination 4 can print, even when its own
    // printer cannot begin.
    EXPECT_TRUE(s.ApriStampante(1));
    s.StampaLinea(1, 0, QStringLiteral("solo copia"), true);
    s.ChiudiStampante(1);
    EXPECT_EQ(Contenuto("stampante1.txt"), "solo copia\n");
    EXPECT_TRUE(LogContiene({"\t482\t", "error Stampa :Apri Stampante", "destination 1"}));
    // The same failure again is not logged again.
    const int righe = RigheLog().size();
    EXPECT_TRUE(s.ApriStampante(1));
    s.ChiudiStampante(1);
    EXPECT_EQ(RigheLog().size(), righe);
}

TEST_F(StampaTest, ColonneRigheEPagine)
{
    Stampa& s = Avvia({-1, -1, 0, -1});
    ASSERT_TRUE(s.ApriStampante(3));
    s.StampaLinea(3, 7, QStringLiteral("a"), false);  // column 7: after six characters
    // The line holds seven characters after the first text, so two spaces bring b to column 10.
    s.StampaLinea(3, 10, QStringLiteral("b"), true);
    s.StampaLinea(3, 0, QStringLiteral("1234567890"), false);
    // Ten characters already stand on the line, so it is ended first and c follows four spaces on
    // the next one.
    s.StampaLinea(3, 5, QStringLiteral("c"), true);   // the line stands beyond column 5: a new line
    // CR LF and LF each count as one line end. The form feed inside the text first ends the open
    // line, hence the line end before it in the expected output.
    s.StampaLinea(3, 0, QStringLiteral("uno\r\ndue\nfine\fpagina"), true);
    s.VaiACapo(3);
    // The line is already closed here, so the page break adds a form feed alone.
    s.SaltoPagina(3);
    s.StampaLinea(3, 0, QStringLiteral("coda"), false);
    // Closing ends the line that coda left open, which accounts for the last line end.
    s.ChiudiStampante(3);
    EXPECT_EQ(Contenuto("stampante0.txt"),
              "      a  b\n1234567890\n    c\nuno\ndue\nfine\n\fpagina\n\n\fcoda\n");
}

TEST_F(StampaTest, StampanteDiSistemaSuPdf)
{
    Stampa& s = Avvia({-1, 2, -1, -1});
    ASSERT_TRUE(s.ApriStampante(2));
    for (int i = 0; i < 3; ++i)
        s.StampaLinea(2, 0, QStringLiteral("Riga di ricerca %1").arg(i), true);
    // A form feed on its own starts the second page without leaving an empty line to print.
    s.StampaLinea(2, 0, QStringLiteral("\f"), false);
    s.StampaLinea(2, 40, QStringLiteral("seconda pagina"), true);
    s.ChiudiStampante(2);
    const QByteArray pdf = [&] {
        QFile f(Percorso("stampante2.pdf"));
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }();
    ASSERT_TRUE(pdf.startsWith("%PDF"));
    // The line end in the pattern keeps the /Type /Pages entry of the page tree out of the count.
    EXPECT_EQ(pdf.count("/Type /Page\n"), 2);
}

TEST_F(StampaTest, DuePorteUgualiNonStampanoInsieme)
{
    PorteSuFile();
    Stampa& s = Avvia({-1, kStampanteLPT1, -5, -1}); // any code below -3 is LPT1
    EXPECT_EQ(s.CodiceStampante(3), kStampanteLPT1);
    ASSERT_TRUE(s.ApriStampante(2));
    // Destination 2 holds LPT1 until it is closed, so a second destination on the same port is
    // refused and logged, and the line sent to it below is lost.
    EXPECT_FALSE(s.ApriStampante(3));
    EXPECT_TRUE(LogContiene({"\t55\t", "error Stampa :Apri Stampante", "LPT1"}));
    s.StampaLinea(3, 0, QStringLiteral("rifiutata"), true);
    s.StampaLinea(2, 0, QStringLiteral("ricerca"), true);
    s.SaltoPagina(2); // a port's printer keeps its own paper: nothing written
    s.ChiudiStampante(2);
    // The port is free as soon as destination 2 is closed, without waiting for its output to be
    // written; the two jobs still arrive in order, the second indented by two spaces for column 3.
    ASSERT_TRUE(s.ApriStampante(3));
    s.StampaLinea(3, 3, QStringLiteral("lista"), true);
    s.ChiudiStampante(3);
    ASSERT_TRUE(s.AttendiPorte(5000));
    EXPECT_EQ(Contenuto("lpt1.txt"), "ricerca\r\n  lista\r\n");
}

TEST_F(StampaTest, PortaMancanteOGuastaRegistrataSenzaFermareIlChiamante)
{
    ScriviFile("porte.ini", QStringLiteral("LPT1=%1\nLPT2=/dev/full\n").arg(Percorso("manca/lp0")).toUtf8());
    Stampa& s = Avvia({kStampanteLPT1, kStampanteLPT2, -1, -1});
    // The folder of this path does not exist, so the failure shows at the opening itself.
    EXPECT_FALSE(s.ApriStampante(1));
    EXPECT_TRUE(LogContiene({"\t75\t", "error Stampa :Apri Stampante", "LPT1"}));

    // /dev/full takes the open and refuses every write.
    ASSERT_TRUE(s.ApriStampante(2));
    s.StampaLinea(2, 0, QStringLiteral("non scritta"), true);
    s.ChiudiStampante(2);
    // The failed write reaches the log in the background, so the log is checked only after the
    // wait, which succeeds even though the write did not.
    ASSERT_TRUE(s.AttendiPorte(5000));
    EXPECT_TRUE(LogContiene({"\t57\t", "error Stampa :StampaLinea", "LPT2"}));
}

TEST_F(StampaTest, AggiuntaDiStampa4AUnDatabaseVecchio)
{
    {
        // The braces end the life of this connection before Riavvia opens the same file.
        Database db = Database::Apri(m_dir.path(), kFileCfg);
        db.Execute(QStringLiteral("DROP TABLE config"));
        db.Execute(QStringLiteral("CREATE TABLE config (Options TEXT(255), Stampa1 SHORT, Stampa2 SHORT, Stampa3 SHORT)"));
        db.Execute(QStringLiteral("INSERT INTO config VALUES ('0000', 0, -2, NULL)"));
    }
    Stampa& s = Riavvia();
    EXPECT_EQ(s.CodiceStampante(1), 0);
    EXPECT_EQ(s.CodiceStampante(2), kStampanteLPT2);
    EXPECT_EQ(s.CodiceStampante(3), kNessunaStampante); // Null: no printer
    EXPECT_EQ(s.CodiceStampante(4), kNessunaStampante);
    // The missing column is logged on the first load and then added to the table, and destination
    // 4 starts without a printer.
    EXPECT_TRUE(LogContiene({"\t3265\t", "error LoadCfgStampanti"}));
    EXPECT_TRUE(Database::Apri(m_dir.path(), kFileCfg).Colonne(kTabellaConfig).contains("Stampa4"));

    // Once added, the column loads and stores like the others.
    const int righe = RigheLog().size();
    // Destination 1 has printer 0 here, so printer 1 stays on destination 4 instead of being
    // moved.
    s.ImpostaAssegnazione({0, -2, -1, 1});
    EXPECT_EQ(Riavvia().CodiceStampante(4), 1);
    EXPECT_EQ(RigheLog().size(), righe);
}

TEST_F(StampaTest, AssegnazioneSalvataEFont)
{
    {
        // The rows are told apart by their order: the options string, then the font name, then the
        // font size, all in the Options column. No printer code is set, so the destinations load
        // as having no printer.
        Database db = Database::Apri(m_dir.path(), kFileCfg);
        db.Execute(QStringLiteral("INSERT INTO config (Options) VALUES ('0000000000000')"));
        db.Execute(QStringLiteral("INSERT INTO config (Options) VALUES ('DejaVu Sans Mono')"));
        db.Execute(QStringLiteral("INSERT INTO config (Options) VALUES ('9')"));
    }
    Stampa& s = Riavvia();
    EXPECT_EQ(s.Font().nome, "DejaVu Sans Mono");
    EXPECT_EQ(s.Font().dimensione, 9);
    EXPECT_EQ(s.CodiceStampante(1), kNessunaStampante);

    // Destination 1 empty and destination 4 set: destination 1 takes its printer.
    s.ImpostaAssegnazione({-1, 2, kStampanteLPT2, 1});
    EXPECT_EQ(s.CodiceStampante(1), 1);
    EXPECT_EQ(s.CodiceStampante(4), kNessunaStampante);
    Stampa& dopo = Riavvia();
    EXPECT_EQ(dopo.CodiceStampante(1), 1);
    EXPECT_EQ(dopo.CodiceStampante(2), 2);
    EXPECT_EQ(dopo.CodiceStampante(3), kStampanteLPT2);
    EXPECT_EQ(dopo.CodiceStampante(4), kNessunaStampante);
    // Saving the codes must leave the options string in the same table untouched.
    EXPECT_EQ(LeggiOpzioniConfig(m_dir.path()), "0000000000000");

    // Without cfg.MDB: nothing prints, the font keeps its defaults.
    QFile::remove(Percorso(kFileCfg));
    // A missing database is logged and does not stop Init: the component remains usable with its
    // defaults.
    Stampa& vuota = Riavvia();
    EXPECT_FALSE(vuota.StampanteAttiva(1));
    EXPECT_EQ(vuota.Font().nome, "Courier");
    EXPECT_EQ(vuota.Font().dimensione, 12);
    EXPECT_TRUE(LogContiene({"\t3024\t", "error LoadCfgStampanti"}));
}

TEST_F(StampaTest, CreataPerNomeDiClasse)
{
    // The registry is shared by the whole process, so the class is removed first to make the
    // failing creation certain whatever ran before.
    RegistroComponenti::Rimuovi(kClasseStampa);
    EXPECT_THROW(RegistroComponenti::Crea(kClasseStampa), Errore);
    RegistraComponenteStampa();
    std::unique_ptr<IStampa> stampa = RegistroComponenti::CreaCome<IStampa>(kClasseStampa);
    ASSERT_TRUE(stampa);
    // The folder is given without the final slash that Riavvia appends.
    stampa->Init(m_dir.path());
    EXPECT_FALSE(stampa->ApriStampante(1));
    // Removed again so that the registration does not carry over into other tests.
    RegistroComponenti::Rimuovi(kClasseStampa);
}

} // namespace
} // namespace velkor
