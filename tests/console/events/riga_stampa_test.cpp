/*
 * Checks how printer lines are built from event records: fields are padded or cut to their column
 * widths, joined by a separator, and the line is brought to 80 characters. GetPrintEvento turns a
 * record into a first line and, when the layout moves the event text down, a second one. The
 * result depends on global state too: gLayoutStampa sets columns and widths, while the key's
 * sector and m_operatore change what fills them. The last tests call the column builders directly.
 */
#include "console/events/riga_stampa.h"

#include "common/opzioni_stampa.h"
#include "tests/console/events/prova_stampa_eventi.h"

namespace velkor {
namespace {

using RigaStampa = prova::ProvaStampaEventi;

// Lines compared as standard strings, so that a difference reads as text.
std::string Riga(const QString& testo)
{
    // Pads to the full line, so expected literals may stop at their last visible character.
    return PadCampo(testo, kLunghezzaRigaStampa).toStdString();
}
std::string S(const QString& testo)
{
    return testo.toStdString();
}

// Zero and negative widths both give an empty field, and a null string still fills its width with
// blanks.
TEST_F(RigaStampa, PadCampo)
{
    EXPECT_EQ(PadCampo("abc", 5), "abc  ");
    EXPECT_EQ(PadCampo("abcdef", 3), "abc");
    EXPECT_EQ(PadCampo("abc", 0), "");
    EXPECT_EQ(PadCampo("abc", -1), "");
    EXPECT_EQ(PadCampo(QString(), 80), QString(80, u' '));
}

TEST_F(RigaStampa, LayoutPredefinitoNelleColonne)
{
    QString riga1, riga2;
    GetPrintEvento(Record(kCodiceZona, 0, "1", 3), riga1, riga2);
    // time 8, date 8, description 20, partition 11, event 14 (name, blank,
    // zone text), operator: each followed by one blank.
    EXPECT_EQ(S(riga1), Riga("12:34:56 01/02/26 Banca                Cassa       Evento 012  Po  0042"));
    EXPECT_EQ(riga1.size(), 80);
    EXPECT_TRUE(riga2.isEmpty());
}

TEST_F(RigaStampa, ColonneSecondoIlLayout)
{
    struct Caso {
        const char* nome;
        QString opzioni;   // the option text of the print layout program; "" the defaults
        qint16 settore;
        QString operatore;
        QString record;
        std::string riga1;
    };
    // A width in the option text is one character whose code is the number, after its column's
    // switch: "1" + w3 turns a column on, 3 wide, so "PC->Evento 005" is cut to "PC-".
    const QString w20(QChar(20)), w11(QChar(11)), w14(QChar(14)), w3(QChar(3));
    const Caso casi[] = {
        {"sector without text: the description takes both widths plus one", "", 3, "0042", Record(5),
         Riga("12:34:56 01/02/26 Banca                            Evento 005      0042")},
        {"nobody logged in: only the separator of the operator column", "", 2, "0000", Record(5),
         Riga("12:34:56 01/02/26 Banca                Cassa       Evento 005    ")},
        {"acknowledgement: its name, then the acknowledged event's", "", 2, "0042", Record(38, 5),
         Riga("12:34:56 01/02/26 Banca                Cassa       Evento 038 Eve  0042")},
        {"separator #, hh:mm:ss, dd/mm/yyyy", "011#1" + w20 + "1" + w11 + "1" + w14 + "1" + w11, 2, "0042", Record(5),
         Riga("12:34:56#01/02/2026#Banca               #Cassa      #Evento 005    # 0042")},
        {"only the event column, 3 wide; origin 2 is the PC", "11000" + w20 + "0" + w11 + "1" + w3 + "0" + w11, 2,
         "0042", Record(5, 0, "2"), Riga("12:34 01/02/2026 PC-")},
    };
    for (const Caso& c : casi) {
        // Parsed options go into the global layout, so without this reset a case with empty
        // options would inherit the previous case's columns.
        ResetLayoutStampa();
        if (!c.opzioni.isEmpty()) {
            ASSERT_TRUE(LeggiOpzioniStampa(c.opzioni, gLayoutStampa)) << c.nome;
        }
        gKeys[kKey].Settore = c.settore;
        m_operatore = c.operatore;
        QString riga1, riga2;
        GetPrintEvento(c.record, riga1, riga2);
        EXPECT_EQ(S(riga1), c.riga1) << c.nome;
        EXPECT_TRUE(riga2.isEmpty()) << c.nome;
    }
}

TEST_F(RigaStampa, EventoSullaSecondaRiga)
{
    // Moves the event text to the second line, indented by 8 + 1 + 8 + 1 = 18 for time and date,
    // which leaves 80 - 18 = 62.
    gLayoutStampa.SiCampo[4] = 1;
    QString riga1, riga2;
    GetPrintEvento(Record(kCodiceZona, 0, "1", 3), riga1, riga2);
    EXPECT_EQ(S(riga1), Riga("12:34:56 01/02/26 Banca                Cassa         0042"));
    // Under the description, as wide as the rest of the line.
    EXPECT_EQ(S(riga2), S(QString(18, u' ') + PadCampo("Evento 012  Porta", 62)));
    EXPECT_EQ(riga2.size(), 80);

    // The same strings are passed again: riga2 must be replaced, not extended.
    GetPrintEvento(Record(38, 5), riga1, riga2);
    EXPECT_EQ(S(riga2), S(QString(18, u' ') + PadCampo("Evento 038 Evento 005 ", 62)));
}

TEST_F(RigaStampa, ColonnaEventoConPrefissoESuffisso)
{
    const struct {
        qint16 origine;
        QString attesa;
    } casi[] = {{1, "Evento 005  Porta ingresso"}, {2, "PC->Evento 005  Porta ingresso"},
                {3, "PC->Evento 005  Porta ingresso"}, {4, "AA->Evento 005  Porta ingresso"}};
    for (const auto& c : casi) {
        // The starting "x" shows that the column is appended to what the line already holds.
        QString riga = "x";
        AddColonnaEvento(riga, c.origine, 5, 9, " Porta ingresso", 40);
        EXPECT_EQ(riga, "x" + PadCampo(c.attesa, 40)) << c.origine;
    }
    // Without a width: the event column's own; switched off: nothing.
    QString riga;
    AddColonnaEvento(riga, 1, 5, 0, " Porta ingresso");
    EXPECT_EQ(riga, "Evento 005  Po");
    // The switch wins over an explicit width: even with 10 passed, the line stays unchanged.
    gLayoutStampa.SiCampo[2] = 0;
    AddColonnaEvento(riga, 1, 5, 0, "x", 10);
    EXPECT_EQ(riga, "Evento 005  Po");
}

TEST_F(RigaStampa, PartizioneSpentaNonAllargaLaDescrizione)
{
    // A column switched off differs from an empty text in a column that is on: there the
    // description widens to 20 + 11 + 1 = 32, here it stays at 20 with or without a text.
    gLayoutStampa.SiCampo[1] = 0;
    for (const QString& partizione : {QString(), QStringLiteral("Cassa")}) {
        QString riga;
        AddColonneDescrizione(riga, "Banca", partizione);
        EXPECT_EQ(riga, PadCampo("Banca", 20) + " ") << partizione.toStdString();
    }
}

} // namespace
} // namespace velkor
