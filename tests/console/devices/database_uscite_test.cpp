/*
 * Saves and loads a peripheral's outputs through their database tables: remote controls, relays,
 * transmission devices and actuations, with their automatic entries and map positions. A typical
 * test fills a record, saves it, and loads the rows into a fresh record made by Nuova, so that
 * values can only have come from the database. The load functions overlay rows on the defaults set
 * by clearperiferica, which is why a slot without a row keeps its default description.
 */
#include "console/devices/database_uscite.h"

#include "common/platform/schema.h"
#include "common/testi_lingua.h"
#include "console/installation/archivio_periferiche.h"
#include "tests/console/installation/prova_installazione.h"

#include <memory>

namespace velkor {
namespace {

using DatabaseUscite = prova::CartellaInstallazione;

QString Testo(int n)
{
    return TestiLingua::Istanza().Testo(static_cast<qint16>(n));
}

std::unique_ptr<TPeriferica> Nuova(qint16 codice, qint16 tipo)
{
    auto rec = std::make_unique<TPeriferica>();
    clearperiferica(1, codice, *rec);
    rec->Tipo = tipo;
    return rec;
}

TEST_F(DatabaseUscite, SenzaRigheRestanoIValoriPredefiniti)
{
    auto rec = Nuova(3, 0);
    LoadListaTelecom(*rec);
    LoadListaRele(*rec);
    LoadAutoTelecom(*rec);
    for (int i = 1; i <= 5; ++i) {
        // The defaults are consecutive texts, 146 for remote control 1 up to 150 for number 5.
        EXPECT_EQ(rec->ListaTelecomandi[i].Descrizione, Testo(145 + i));
        EXPECT_EQ(rec->ListaTelecomandi[i].abilitato, 0);
    }
    EXPECT_EQ(rec->Rele[2].Descrizione, Testo(575) + " 2");
    EXPECT_TRUE(RigheLog().isEmpty());
}

TEST_F(DatabaseUscite, RigheSenzaDescrizioneEFuoriLimite)
{
    CreaDatabaseDaSchema(m_dir.path(), kFileTelecom);
    CreaDatabaseDaSchema(m_dir.path(), kFileRele);
    CreaDatabaseDaSchema(m_dir.path(), kFileTrasmDevice);
    // Number 6 lies past the five remote controls, and the row of peripheral 4 must not land in
    // peripheral 3.
    Apri(kFileTelecom).Execute("INSERT INTO Telecoms (CodPeriferica, NumTelecom, abilitato, DisAuto, Descrizione) "
                               "VALUES (3, 2, -1, -1, NULL), (3, 6, -1, 0, 'sei'), (4, 1, -1, 0, 'altra')");
    // Relay 256 is still loaded, while 300 is beyond the limit and is passed over without a log
    // line.
    Apri(kFileRele).Execute("INSERT INTO Reles (CodPeriferica, NumRele, abilitato, DisAuto, Polarita, Descrizione) "
                            "VALUES (3, 2, -1, 0, -1, NULL), (3, 300, -1, 0, 0, 'oltre'), (3, 256, -1, 0, 0, 'ultimo')");
    Apri(kFileTrasmDevice).Execute("INSERT INTO Reles (CodPeriferica, NumRele, abilitato, DisAuto, Descrizione) "
                                   "VALUES (3, 99, -1, 0, NULL), (3, 100, -1, 0, 'cento')");
    auto rec = Nuova(3, 11);
    LoadListaTelecom(*rec);
    LoadListaRele(*rec);
    LoadListaTrasmDevice(*rec);
    EXPECT_EQ(rec->ListaTelecomandi[2].Descrizione, "Telecom 002");
    EXPECT_EQ(rec->ListaTelecomandi[2].abilitato, -1);
    EXPECT_EQ(rec->ListaTelecomandi[1].Descrizione, Testo(146));
    // A row with a null description gets a number padded to three digits, " 002", unlike the " 2"
    // of a relay that has no row.
    EXPECT_EQ(rec->Rele[2].Descrizione, Testo(575) + " 002");
    EXPECT_EQ(rec->Rele[2].Polarita, -1);
    EXPECT_EQ(rec->Rele[256].Descrizione, "ultimo");
    EXPECT_EQ(rec->TrasmDevice[99].Descrizione, Testo(633) + " 099");
    EXPECT_TRUE(RigheLog().isEmpty());
}

TEST_F(DatabaseUscite, UnTipo9SalvaSoloIPrimi68Rele)
{
    auto rec = Nuova(5, 0);
    rec->Rele[80].Descrizione = QStringLiteral("ottanta");
    SaveRele(*rec);
    // The first save, as type 0, wrote 99 rows. As type 9 the second rewrites relays 1 to 68, so
    // 60 changes while 80 keeps "ottanta" and its row is not deleted.
    rec->Tipo = 9;
    rec->Rele[80].Descrizione = QStringLiteral("cambiato");
    rec->Rele[60].Descrizione = QStringLiteral("sessanta");
    SaveRele(*rec);
    EXPECT_EQ(Conta(kFileRele, "SELECT COUNT(*) FROM Reles WHERE CodPeriferica = 5"), 99);
    auto letta = Nuova(5, 9);
    LoadListaRele(*letta);
    EXPECT_EQ(letta->Rele[60].Descrizione, "sessanta");
    EXPECT_EQ(letta->Rele[80].Descrizione, "ottanta");
}

TEST_F(DatabaseUscite, VociAutomaticheEPosizioniSiRiscrivono)
{
    auto rec = Nuova(6, 0);
    TRele& r = rec->Rele[3];
    r.Auto.Aggiungi({10, 6, 0, 1, 0});
    // An entry with code -1 is not written, so after the reload the third entry has moved up to
    // position 2.
    r.Auto.Aggiungi({-1, 6, 0, 2, 0});
    r.Auto.Aggiungi({11, 0, 0, 0, 0});
    r.NumAuto = 3;
    r.Mappe.Aggiungi({QStringLiteral("a.bmp"), 1, 2});
    // A position without a file name is dropped in the same way, leaving one of the two.
    r.Mappe.Aggiungi({QString(), 3, 4});
    r.NumMappe = 2;
    rec->ListaTelecomandi[5].Auto.Aggiungi({7, 8, 1, 0, 0});
    rec->ListaTelecomandi[5].NumAuto = 1;
    SaveRele(*rec);
    SaveAutoRele(*rec);
    SaveTelecom(*rec);
    SaveAutoTelecom(*rec);
    SaveAutoRele(*rec); // a second save writes the same rows again

    auto letta = Nuova(6, 0);
    LoadListaRele(*letta);
    LoadAutoRele(*letta);
    LoadAutoTelecom(*letta);
    ASSERT_EQ(letta->Rele[3].NumAuto, 2);
    EXPECT_EQ(letta->Rele[3].Auto[1], (TAutoAttivazione{10, 6, 0, 1, 0}));
    EXPECT_EQ(letta->Rele[3].Auto[2], (TAutoAttivazione{11, 0, 0, 0, 0}));
    ASSERT_EQ(letta->Rele[3].NumMappe, 1);
    EXPECT_EQ(letta->Rele[3].Mappe[1], (TMappaDevice{QStringLiteral("a.bmp"), 1, 2}));
    ASSERT_EQ(letta->ListaTelecomandi[5].NumAuto, 1);
    EXPECT_EQ(letta->ListaTelecomandi[5].Auto[1].CodPeriferica, 8);
}

TEST_F(DatabaseUscite, ElementoLiberatoNonTornaDopoIlSalvataggio)
{
    auto rec = Nuova(7, 11);
    // Makes actuation 1 with two elements. Libero set to 0 marks an element as in use, and -1 as
    // free.
    NewElementiAttuazioni(1, 2, *rec);
    rec->Attuazioni[1].Codice = 40;
    for (int e = 1; e <= 2; ++e)
        rec->Attuazioni[1].Elementi[e].Libero = 0;
    SaveElemAttuazione(*rec);
    EXPECT_EQ(Conta(kFileAttuazioni, "SELECT COUNT(*) FROM Reles WHERE CodPeriferica = 7"), 2);
    rec->Attuazioni[1].Elementi[1].Libero = -1;
    // Saving must also delete the row of the freed element, or it would come back at the next
    // load. Element 2 keeps its place and is not renumbered, so the row count falls from 2 to 1.
    SaveElemAttuazione(*rec);
    auto letta = Nuova(7, 11);
    LoadListaElemAttuazione(*letta);
    ASSERT_EQ(letta->NumAttuazioni, 1);
    EXPECT_EQ(letta->Attuazioni[1].Codice, 40);
    EXPECT_EQ(letta->Attuazioni[1].Elementi[1].Libero, -1);
    EXPECT_EQ(letta->Attuazioni[1].Elementi[2].Libero, 0);
    EXPECT_EQ(Conta(kFileAttuazioni, "SELECT COUNT(*) FROM Reles WHERE CodPeriferica = 7"), 1);
}

TEST_F(DatabaseUscite, IlSalvataggioDellaPerifericaScriveLeUsciteDelSuoTipo)
{
    for (const QString& file : {kFileTelecom, kFileRele, kFileTrasmDevice, kFileAttuazioni})
        CreaDatabaseDaSchema(m_dir.path(), file);
    struct Caso { qint16 tipo; int telecoms; int trasm; };
    // Type 11 saves 99 transmission devices and no remote controls, type 0 five remote controls
    // and no devices, and both save 99 relays. The codes come out as 41 and 30, so the counts do
    // not mix.
    for (const Caso c : {Caso{11, 0, 99}, Caso{0, 5, 0}}) {
        const qint16 codice = static_cast<qint16>(30 + c.tipo);
        auto rec = Nuova(codice, c.tipo);
        SavePeriferica(*rec);
        EXPECT_EQ(Conta(kFileTelecom, "SELECT COUNT(*) FROM Telecoms WHERE CodPeriferica = ?", {codice}), c.telecoms);
        EXPECT_EQ(Conta(kFileTrasmDevice, "SELECT COUNT(*) FROM Reles WHERE CodPeriferica = ?", {codice}), c.trasm);
        EXPECT_EQ(Conta(kFileRele, "SELECT COUNT(*) FROM Reles WHERE CodPeriferica = ?", {codice}), 99);
    }
}

TEST_F(DatabaseUscite, DueServerConLoStessoCodiceCondividonoLeUscite)
{
    auto a = Nuova(8, 0);
    a->ListaTelecomandi[1].Descrizione = QStringLiteral("cancello");
    SaveTelecom(*a);
    auto b = std::make_unique<TPeriferica>();
    // The same code under server 2 reads the row saved for server 1, because the rows are told
    // apart by peripheral code and not by server.
    clearperiferica(2, 8, *b);
    LoadListaTelecom(*b);
    EXPECT_EQ(b->ListaTelecomandi[1].Descrizione, "cancello");
}

} // namespace
} // namespace velkor
