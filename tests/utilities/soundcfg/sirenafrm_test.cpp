#include "utilities/soundcfg/windows/sirenafrm.h"

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/windows/custode_finestre.h"
#include "console/base/routine_comuni.h"
#include "console/base/suoni.h"
#include "console/events/sirena.h"
#include "console/events/suoni_eventi.h"
#include "tests/support/attesa_finestre.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/finestre_modali.h"
#include "tests/support/finestre_utilita.h"
#include "utilities/comune/windows/frmopen.h"

#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <functional>

namespace velkor::soundcfg {
namespace {

// A sound device that records what it is asked to play and stop; the test
// reports the end of a file through `fine`.
class DispositivoFinto : public DispositivoSuono {
public:
    explicit DispositivoFinto(QStringList& registro) : m_registro(registro) {}
    // Logs the bare file name, so expected texts don't depend on the temporary folder.
    void Avvia(const QString& file) override { m_registro << "avvia " + QFileInfo(file).fileName(); }
    void Ferma() override { m_registro << QStringLiteral("ferma"); }

private:
    // The log belongs to the test and is held by reference, so it must outlive the device.
    QStringList& m_registro;
};

class SirenaFrmTest : public prova::CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        CreaDatabaseDaSchema(m_dir.path(), QStringLiteral("suoni.mdb"));
    }

    // Gives the rows recognisable differences: row 2 has a Null file, odd rows get type 1 and even
    // rows type 0. Row 3, for example, is "riga 3" with f3.wav and type 1.
    void Righe(int quante)
    {
        Database db = Database::Apri(m_dir.path(), QStringLiteral("suoni.mdb"));
        for (int i = 1; i <= quante; ++i)
            db.Execute(QStringLiteral("INSERT INTO suoni (DescrSuono, FileSuono, TipoSuono) VALUES (?, ?, ?)"),
                       {QStringLiteral("riga %1").arg(i), i == 2 ? QVariant() : QVariant(QStringLiteral("f%1.wav").arg(i)),
                        i % 2});
    }

    QStringList Descrizioni() const
    {
        Database db = Database::Apri(m_dir.path(), QStringLiteral("suoni.mdb"));
        QStringList descrizioni;
        // Reads in table order, which the tests take to be slot order.
        for (Recordset rs = db.SnapshotTabella(QStringLiteral("suoni")); !rs.Eof(); rs.MoveNext())
            descrizioni << rs.Testo(QStringLiteral("DescrSuono"));
        return descrizioni;
    }

    std::unique_ptr<SirenaFrm> Finestra()
    {
        auto finto = std::make_unique<DispositivoFinto>(m_dispositivo);
        // Ownership moves to the window on the next line. This plain pointer stays behind so that
        // a test can report the end of a file, and it is valid only while the window lives.
        m_finto = finto.get();
        auto finestra = std::make_unique<SirenaFrm>(m_dir.path(), std::move(finto));
        finestra->suona = [this] { ++m_beep; };
        finestra->avvisa = [this](const QString& testo) { m_avvisi << testo; };
        finestra->esci = [] {};
        // Logs the commands given to the player, apart from what reaches the device. A file
        // refused at "Open" thus leaves commands here and nothing in m_dispositivo.
        finestra->Sirena().inviato = [this](const QString& comando) { m_comandi << comando; };
        return finestra;
    }

    QStringList m_dispositivo;
    DispositivoFinto* m_finto = nullptr;
    QStringList m_comandi;
    QStringList m_avvisi;
    int m_beep = 0;
};

TEST(CercaPath, DivideAllUltimaBarra)
{
    struct Caso {
        const char* file;
        const char* cartella;
        const char* nome;
    };
    // Both kinds of bar count, and the last one decides whatever its kind: the third path is cut
    // at the backslash although a slash comes before it. Without a bar both parts are empty, the
    // name included.
    const Caso casi[] = {
        {"C:\\Suoni\\allarme.wav", "C:\\Suoni", "allarme.wav"},
        {"/srv/suoni/allarme.wav", "/srv/suoni", "allarme.wav"},
        {"C:\\vecchi/misti\\a.mid", "C:\\vecchi/misti", "a.mid"},
        {"allarme.wav", "", ""},
        {" ", "", ""},
    };
    for (const Caso& c : casi) {
        const PercorsoDiviso diviso = CercaPath(QString::fromLatin1(c.file));
        EXPECT_EQ(diviso.cartella, QString::fromLatin1(c.cartella)) << c.file;
        EXPECT_EQ(diviso.nome, QString::fromLatin1(c.nome)) << c.file;
    }
}

TEST(NomeSuono, EstensioneConLaSuaMaiuscolaEMinuscola)
{
    EXPECT_TRUE(NomeSuonoAccettato(QStringLiteral("/s/a.wav"), 0));
    // The comparison is case-sensitive, so a.WAV is refused for type 0, and the type decides which
    // extension counts. A bare "wav" without the dot is refused as well.
    EXPECT_FALSE(NomeSuonoAccettato(QStringLiteral("/s/a.WAV"), 0));
    EXPECT_FALSE(NomeSuonoAccettato(QStringLiteral("/s/a.mid"), 0));
    EXPECT_TRUE(NomeSuonoAccettato(QStringLiteral("/s/a.mid"), 1));
    EXPECT_FALSE(NomeSuonoAccettato(QStringLiteral("wav"), 0));
    EXPECT_EQ(FiltroTipo(0), QStringLiteral("*.wav"));
    EXPECT_EQ(FiltroTipo(1), QStringLiteral("*.mid"));
}

TEST_F(SirenaFrmTest, TabellaVuotaMostraIPredefinitiESalvaVentiRighe)
{
    auto finestra = Finestra();
    ASSERT_EQ(finestra->ListaSuoni()->count(), 20);
    EXPECT_EQ(finestra->ListaSuoni()->item(0)->text(), QStringLiteral("Sounds 1"));
    EXPECT_EQ(finestra->ListaSuoni()->item(19)->text(), QStringLiteral("Sounds 20"));
    EXPECT_EQ(finestra->Slot(), 1);
    // A slot without a file holds one blank, not an empty text.
    EXPECT_EQ(finestra->FileName()->text(), QStringLiteral(" "));
    EXPECT_TRUE(finestra->OptionTipo(0)->isChecked());
    finestra->RegistraButton()->click();
    QStringList attese;
    // Saving writes the untouched slots too, so the table goes from no rows to twenty.
    for (int n = 1; n <= 20; ++n)
        attese << QStringLiteral("Sounds %1").arg(n);
    EXPECT_EQ(Descrizioni(), attese);
    EXPECT_TRUE(m_avvisi.isEmpty());
}

TEST_F(SirenaFrmTest, CinqueRigheModificateEQuindiciAggiunte)
{
    // Five stored rows fill slots 1 to 5, and the remaining fifteen show defaults. Saving must
    // therefore update the first and insert the others.
    Righe(5);
    auto finestra = Finestra();
    EXPECT_EQ(finestra->ListaSuoni()->item(4)->text(), QStringLiteral("riga 5"));
    EXPECT_EQ(finestra->ListaSuoni()->item(5)->text(), QStringLiteral("Sounds 6"));
    EXPECT_EQ(finestra->Voci()[1].file, QStringLiteral(" ")); // a Null file keeps one blank
    EXPECT_EQ(finestra->Voci()[0].tipo, 1);

    finestra->ListaSuoni()->setCurrentRow(1);
    // Row 2 was stored with type 0, so moving from slot 1, which has type 1, has to switch the
    // option button.
    EXPECT_TRUE(finestra->OptionTipo(0)->isChecked());
    finestra->Descrizione()->setText(QStringLiteral("Sirena esterna"));
    EXPECT_EQ(finestra->ListaSuoni()->item(1)->text(), QStringLiteral("riga 2")); // not before the box is left
    // Sent by hand, because setText() does not emit editingFinished; a person would trigger it by
    // leaving the box or pressing Enter.
    Q_EMIT finestra->Descrizione()->editingFinished();
    EXPECT_EQ(finestra->ListaSuoni()->item(1)->text(), QStringLiteral("Sirena esterna"));
    EXPECT_EQ(finestra->Slot(), 2);
    finestra->OptionTipo(1)->click();
    finestra->RegistraButton()->click();

    const QStringList descrizioni = Descrizioni();
    ASSERT_EQ(descrizioni.size(), 20);
    EXPECT_EQ(descrizioni.mid(0, 3),
              (QStringList{QStringLiteral("riga 1"), QStringLiteral("Sirena esterna"), QStringLiteral("riga 3")}));
    EXPECT_EQ(descrizioni.at(19), QStringLiteral("Sounds 20"));

    // The console started on this folder afterwards reads the saved slots.
    gPathApp = m_dir.path();
    // Reads the saved table with the console's own loader. Its arrays are indexed by slot, so the
    // edited row 1 is found at [2].
    LoadSuoni();
    EXPECT_EQ(gNomiSuoni[2], QStringLiteral("Sirena esterna"));
    EXPECT_EQ(gTipiSuoni[2], 1);
    EXPECT_EQ(gFileSuoni[3], QStringLiteral("f3.wav"));
    EXPECT_EQ(gNomiSuoni[20], QStringLiteral("Sounds 20"));
    // Slot 3 holds a bare file name, so a file of that name has to exist in the test's folder,
    // which is now gPathApp.
    ScriviFile(QStringLiteral("f3.wav"), "RIFF");
    QStringList suonati;
    // This is the console's player, a global, and not the one inside the window, so it needs a
    // fake device of its own with a separate log.
    velkor::Sirena().ImpostaDispositivo(std::make_unique<DispositivoFinto>(suonati));
    PlaySuono(3, 3, 0);
    EXPECT_EQ(suonati, QStringList{"avvia f3.wav"});
    // The global player outlives this test, while its device refers to the local list. The device
    // is taken away before that list goes out of scope, and the two resets then clear the loaded
    // console state.
    velkor::Sirena().ImpostaDispositivo(nullptr);
    ResetSuoniEventi();
    ResetSuoni();
}

TEST_F(SirenaFrmTest, EsciDopoLeModificheNonScriveNulla)
{
    auto finestra = Finestra();
    int uscite = 0;
    finestra->esci = [&] { ++uscite; };
    // The change is pending in the window when it is left. The table started empty, so even one
    // saved slot would show.
    finestra->Descrizione()->setText(QStringLiteral("cambiata"));
    finestra->TerminaButton()->click();
    EXPECT_EQ(uscite, 1);
    EXPECT_TRUE(Descrizioni().isEmpty());
}

TEST_F(SirenaFrmTest, UnaDescrizioneNonSuperaLaSuaColonna)
{
    auto finestra = Finestra();
    finestra->Descrizione()->setText(QString(80, QLatin1Char('x')));
    // The text is cut as soon as it is set, without waiting for editingFinished as the list
    // caption does. The text entered before saving therefore already fits its column.
    EXPECT_EQ(finestra->Voci()[0].descrizione.size(), kLarghezzaDescrSuono);
    finestra->FileName()->setText(QString(300, QLatin1Char('y')));
    // A file name of 300 characters must not make the save fail.
    EXPECT_TRUE(finestra->Registra());
}

TEST_F(SirenaFrmTest, IlChooserPrendeSoloLEstensioneInMinuscolo)
{
    ScriviFile(QStringLiteral("allarme.wav"), "RIFF");
    ScriviFile(QStringLiteral("GRANDE.WAV"), "RIFF");
    ScriviFile(QStringLiteral("musica.mid"), "MThd");
    auto finestra = Finestra();
    finestra->FileName()->setText(Percorso(QStringLiteral("allarme.wav")));
    QStringList elenco;
    QString selezionato;
    bool restaAperto = false;
    // ScegliFile() returns only after the chooser has closed, so the steps to take inside it are
    // registered first. The results are copied to locals and checked once it has gone.
    prova::QuandoSiApre(QStringLiteral("frmOpen"), [&](QWidget* w) {
        auto* chooser = static_cast<utilita::FrmOpen*>(w);
        for (int i = 0; i < chooser->ListaFile()->count(); ++i)
            elenco << chooser->ListaFile()->item(i)->text();
        if (chooser->ListaFile()->currentItem())
            selezionato = chooser->ListaFile()->currentItem()->text();
        EXPECT_FALSE(finestra->isEnabled());
        // GRANDE.WAV appears in the list but is refused on selection, with a beep and the chooser
        // still open. The second attempt, with the lower-case extension, is accepted and closes
        // it.
        chooser->NomeFile()->setText(Percorso(QStringLiteral("GRANDE.WAV")));
        chooser->Seleziona();
        restaAperto = chooser->isVisible();
        chooser->NomeFile()->setText(Percorso(QStringLiteral("allarme.wav")));
        chooser->Seleziona();
    });
    finestra->ScegliFile();
    EXPECT_EQ(elenco, (QStringList{QStringLiteral("allarme.wav"), QStringLiteral("GRANDE.WAV")}));
    // The chooser opens on the file already set in the slot. musica.mid is absent from the list
    // because the slot has type 0.
    EXPECT_EQ(selezionato, QStringLiteral("allarme.wav"));
    EXPECT_TRUE(restaAperto);
    EXPECT_EQ(m_beep, 1);
    EXPECT_TRUE(finestra->isEnabled());
    EXPECT_EQ(finestra->Voci()[0].file, Percorso(QStringLiteral("allarme.wav")));
}

// "Select File" as a person uses it: the chooser opens usable, with a title
// bar, above the main window (which waits disabled), and its own buttons and
// Escape close it; then the main window is usable again.
TEST_F(SirenaFrmTest, IlChooserSiUsaEDaIndietroLaFinestra)
{
    ScriviFile(QStringLiteral("allarme.wav"), "RIFF");
    ScriviFile(QStringLiteral("sirena.wav"), "RIFF");
    auto finestra = Finestra();
    finestra->FileName()->setText(Percorso(QStringLiteral("allarme.wav")));
    finestra->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get(), prova::kAttesaAssestamento));
    auto* scegli = finestra->findChild<QPushButton*>(QStringLiteral("FileButton"));
    ASSERT_NE(scegli, nullptr);

    struct Caso {
        const char* come;
        std::function<void(utilita::FrmOpen*)> chiudi;
        QString file;
    };
    // The order matters: the window is shared and keeps its file between cases. Cancel and Escape
    // must leave allarme.wav in place, so the case that changes it comes last.
    const Caso casi[] = {
        {"Cancel", [](utilita::FrmOpen* c) { EXPECT_TRUE(prova::Clic(c, QStringLiteral("&Cancel"))); },
         Percorso(QStringLiteral("allarme.wav"))},
        {"Escape", [](utilita::FrmOpen* c) { EXPECT_TRUE(prova::EscSu(c)); }, Percorso(QStringLiteral("allarme.wav"))},
        {"Select",
         [](utilita::FrmOpen* c) {
             // The file clicked in the list, then "&Select".
             QListWidget* lista = c->ListaFile();
             const QList<QListWidgetItem*> voci = lista->findItems(QStringLiteral("sirena.wav"), Qt::MatchExactly);
             // Inside a lambda, ASSERT leaves the lambda and not the test. The chooser would then
             // still be open, which the caller deals with.
             ASSERT_EQ(voci.size(), 1);
             // visualItemRect() is given in viewport coordinates, so the click goes to the
             // viewport and not to the list itself.
             QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(voci.first()).center());
             EXPECT_TRUE(prova::Clic(c, QStringLiteral("&Select")));
         },
         Percorso(QStringLiteral("sirena.wav"))},
    };
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.come);
        bool aperto = false;
        // Registered again in each round, before the click that opens the chooser. The flag aperto
        // shows that the steps really ran, since otherwise their checks would be skipped without a
        // sign.
        prova::QuandoSiApre(QStringLiteral("frmOpen"), [&](QWidget* w) {
            auto* chooser = static_cast<utilita::FrmOpen*>(w);
            aperto = true;
            EXPECT_TRUE(chooser->isEnabled());
            EXPECT_FALSE(finestra->isEnabled());
            EXPECT_TRUE(prova::BarraDelTitolo(chooser, QStringLiteral("Select File"), false));
            EXPECT_TRUE(prova::TenutaSopra(chooser, finestra.get()));
            caso.chiudi(chooser);
            // If closing failed, the modal chooser would keep the click below from returning and
            // the test would hang. It is reported and closed by force.
            if (chooser->isVisible()) {
                ADD_FAILURE() << "the chooser stayed open";
                chooser->reject();
            }
        });
        QTest::mouseClick(scegli, Qt::LeftButton);
        EXPECT_TRUE(aperto);
        EXPECT_TRUE(finestra->isEnabled());
        EXPECT_EQ(finestra->FileName()->text(), caso.file);
    }
    // None of the three ways of closing may beep, unlike the refused name in the previous chooser
    // test.
    EXPECT_EQ(m_beep, 0);
}

// A click on the main window, greyed while the chooser holds it, gives the
// keyboard back to the chooser.
TEST_F(SirenaFrmTest, UnClicSullaPrincipaleTenutaRidaLaTastieraAlChooser)
{
    // Installs the window guard before the window is shown; the click further down depends on it.
    CustodisciFinestre();
    auto finestra = Finestra();
    finestra->show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get(), prova::kAttesaAssestamento));
    bool aperto = false;
    prova::QuandoSiApre(QStringLiteral("frmOpen"), [&](QWidget* w) {
        auto* chooser = static_cast<utilita::FrmOpen*>(w);
        aperto = true;
        // Waits until the chooser is active, so that the focus found after the click is a result
        // of the click and not of the opening.
        EXPECT_TRUE(QTest::qWaitForWindowActive(chooser, prova::kAttesaAssestamento));
        EXPECT_EQ(prova::FuocoDopoIlClic(finestra.get(), chooser), chooser);
        EXPECT_FALSE(finestra->isEnabled());
        // Closes the chooser from inside, which lets the click on FileButton return.
        chooser->reject();
    });
    QTest::mouseClick(finestra->findChild<QPushButton*>(QStringLiteral("FileButton")), Qt::LeftButton);
    EXPECT_TRUE(aperto);
    EXPECT_TRUE(finestra->isEnabled());
}

TEST_F(SirenaFrmTest, PlayRipeteAOgniFineRiuscitaFinoAStop)
{
    ScriviFile(QStringLiteral("allarme.wav"), "RIFF");
    auto finestra = Finestra();
    finestra->FileName()->setText(Percorso(QStringLiteral("allarme.wav")));
    finestra->TestButton()->click();
    // A start consists of closing what was open, opening the file and playing it. The same three
    // commands come back at each repetition.
    EXPECT_EQ(m_comandi, (QStringList{"Close", "Open", "Play"}));
    // Reports a successful end twice, as the device would. With the first start from the button
    // this makes three starts and nine commands.
    m_finto->fine(true);
    m_finto->fine(true);
    EXPECT_EQ(m_comandi, (QStringList{"Close", "Open", "Play", "Close", "Open", "Play", "Close", "Open", "Play"}));
    EXPECT_EQ(m_dispositivo, (QStringList{"avvia allarme.wav", "avvia allarme.wav", "avvia allarme.wav"}));
    // Clears the log so that the next check sees the commands of Stop alone.
    m_comandi.clear();
    finestra->StopButton()->click();
    EXPECT_EQ(m_comandi, (QStringList{"Stop", "Close"}));
    EXPECT_EQ(m_dispositivo.last(), QStringLiteral("ferma"));
    EXPECT_FALSE(finestra->Sirena().Aperto());
    EXPECT_EQ(m_beep, 0);
}

TEST_F(SirenaFrmTest, UnFileCheNonSiPuoSuonareSuonaIlBeep)
{
    ScriviFile(QStringLiteral("musica.mid"), "MThd");
    auto finestra = Finestra();
    // A stored path of another system, or an address, is not a local file.
    for (const char* file : {"C:\\Suoni\\allarme.wav", "http://127.0.0.1/allarme.wav", " "}) {
        m_comandi.clear();
        finestra->FileName()->setText(QString::fromLatin1(file));
        finestra->TestButton()->click();
        // The sequence ends at "Open": without a usable local file no "Play" is sent. Each of the
        // three files beeps once, the single blank of an empty slot included, and the device is
        // never asked to play.
        EXPECT_EQ(m_comandi, (QStringList{"Close", "Open"})) << file;
    }
    EXPECT_EQ(m_beep, 3);
    EXPECT_TRUE(m_dispositivo.isEmpty());

    // A sequencer file goes to the same device; one it cannot play beeps once.
    finestra->OptionTipo(1)->click();
    finestra->FileName()->setText(Percorso(QStringLiteral("musica.mid")));
    finestra->TestButton()->click();
    EXPECT_EQ(m_dispositivo, QStringList{"avvia musica.mid"});
    // The file exists, so it reaches the device, and the failure is reported from there. It adds
    // one beep, from 3 to 4, and unlike a successful end does not start the file again.
    m_finto->fine(false);
    EXPECT_EQ(m_beep, 4);
    EXPECT_EQ(m_dispositivo.size(), 1);
}

TEST_F(SirenaFrmTest, SenzaDatabaseIlCaricamentoEIlSalvataggioAvvisano)
{
    // SetUp() has already created the database, so it is removed before the window tries to load
    // it.
    QFile::remove(Percorso(QStringLiteral("suoni.mdb")));
    auto finestra = Finestra();
    // Finestra() assigns avvisa after the constructor has returned, so the load warning is looked
    // for once pending events have run.
    QCoreApplication::processEvents();
    EXPECT_EQ(m_avvisi, QStringList{"error LoadSuoni"});
    EXPECT_EQ(finestra->ListaSuoni()->item(6)->text(), QStringLiteral("Sounds 7"));
    // Saving reports the failure in two ways: it returns false and adds a second warning. The
    // slots still show their defaults meanwhile.
    EXPECT_FALSE(finestra->Registra());
    EXPECT_EQ(m_avvisi.size(), 2);
}

} // namespace
} // namespace velkor::soundcfg
