/*
 * Checks the receiver protocol from both ends: the frames sent for polls, requests and commands,
 * and the records made of the answers. The earlier tests call single stages on global link state,
 * with the processing, message, command and image steps replaced by lambdas that record into the
 * fixture. An answer goes in through tramaRicevuta and VerificaRicevuto and comes out as at most
 * one record per sector in the link's ricevuti ring. The last group runs the same path over a
 * pseudo-terminal with a simulator answering. Units must be bound to a link before its state and
 * device list are built.
 */
#include "tests/console/links/collegamenti_prova.h"

#include "common/testi_lingua.h"
#include "console/links/instrada_frame.h"
#include "console/protocols/osp/protocollo_osp.h"
#include "console/protocols/osp/richieste_centrale.h"
#include "console/protocols/osp/stato_osp.h"
#include "console/links/trama_seriale.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_ricevitore.h"

#include <QTest>
#include <algorithm>
#include <functional>

namespace velkor::prova {
namespace {

// A text of Latin-1 bytes from their values.
QString B(std::initializer_list<int> byte)
{
    // The text is built one QChar per value, so zero bytes and values up to 255 stay in place. A
    // zero inside a char literal would end the text there.
    QString t;
    for (int b : byte)
        t += QChar(static_cast<char16_t>(b));
    return t;
}

QString Latin1(const QByteArray& dati)
{
    return QString::fromLatin1(dati);
}

QStringList Svuota(BufferCircolare& ring)
{
    // Draining is destructive: entries come out oldest first and the ring is left empty, so a
    // queue can be checked once and the next case starts from nothing.
    QStringList voci;
    while (ring.Conta > 0)
        voci << Esa(PrelevaBuffer(ring));
    return voci;
}

// The one-frame Esa of the link tests stays visible beside this list form.
using prova::Esa;
QStringList Esa(std::initializer_list<QString> trame)
{
    QStringList voci;
    for (const QString& t : trame)
        voci << Esa(t);
    return voci;
}

class OspTest : public CollegamentiProva {
protected:
    void SetUp() override
    {
        CollegamentiProva::SetUp();
        ResetProtocolloOSP();
        PassiCollegamenti& a = PassiLink();
        a.ElaboraRicevuti = [this](qint16) { ++m_elaborazioni; };
        a.MostraMessaggioEvento = [this](const QString& l1, const QString& l2, qint16) { m_messaggi << l1 + QLatin1Char('|') + l2; };
        a.NuovoComandoInCoda = [this](qint16 key, qint16 comando, qint16, bool, const QString&, qint16) {
            m_accodati << QStringLiteral("%1:%2").arg(key).arg(comando);
        };
        a.HaAttesaKey = [this](qint16 key) { return m_inAttesa.contains(key); };
        SetMostraImmagineLink([this](int, int immagine) { m_immagini << immagine; });
    }

    void TearDown() override
    {
        // The image callback captures this fixture, so it is dropped while the fixture still
        // exists. Left in place, a later image change would call into a destroyed object.
        SetMostraImmagineLink({});
        ResetProtocolloOSP();
        CollegamentiProva::TearDown();
    }

    // A LIR link of 64 slots on COM `porta` whose device list is built.
    qint16 LinkConUnita(const std::function<void(qint16 link)>& lega, qint16 porta = 1)
    {
        const qint16 lir = NuovoLink(TipoLink::LIR, 64, porta);
        // The caller's units are bound here, after the link exists and before the state and the
        // device list are built. A unit bound later would be absent from the list that
        // LoadEnquireLista has already made.
        lega(lir);
        InitStatoLink();
        LoadEnquireLista(lir);
        StatoCollegamento& stato = gStatoCollegamenti[lir];
        stato.Attivo = true;
        return lir;
    }

    // The answer of the unit at `indirizzo` as the console reads it, passed
    // through the answer check of the framing in use.
    void Ricevi(qint16 link, const QByteArray& risposta, qint16 indirizzoChiesto)
    {
        // The exchange is entered half way, as if a poll to indirizzoChiesto had just been sent.
        // The frame takes its start and end codes from the globals, so ImpostaCodiciTrama has to
        // be called before this helper when a test wants hexadecimal framing.
        StatoCollegamento& stato = gStatoCollegamenti[link];
        stato.UltimaTrama = B({gCodInizio, indirizzoChiesto, 0, 0, 0, 0, 0, '?', gCodFine});
        stato.tramaRicevuta = Latin1(risposta);
        VerificaRicevuto(link);
    }

    // Sectors of the records waiting in the link's ring, oldest first.
    static QList<int> SettoriRicevuti(qint16 link)
    {
        QList<int> settori;
        BufferCircolare& ring = gStatoCollegamenti[link].ricevuti;
        while (ring.Conta > 0) {
            const QString r = PrelevaBuffer(ring);
            // The length tells the two record forms apart. A hexadecimal record such as "{1221",
            // sector, "01020304}" has 5 + 1 + 8 + 1 = 15 characters with the sector at index 5; a
            // binary one has 9 with the sector at index 3. In both the sector is a raw character,
            // not a digit.
            settori << (r.size() == 15 ? r.at(5).unicode() : r.at(3).unicode());
        }
        return settori;
    }

    int m_elaborazioni = 0;
    QStringList m_messaggi;
    QStringList m_accodati;
    QList<qint16> m_inAttesa;
    QList<int> m_immagini;
};

// ---- BCD and frames -----------------------------------------------------------------

TEST_F(OspTest, IndirizziInBCD)
{
    // The high four bits are the tens and the low four the units, so address 64 travels as 0x64,
    // which is 100 as a plain number. One byte reaches 99 at most.
    struct Caso { int byte; qint16 decimale; };
    for (const Caso c : {Caso{0x00, 0}, Caso{0x05, 5}, Caso{0x12, 12}, Caso{0x64, 64}, Caso{0x99, 99}}) {
        EXPECT_EQ(DaBCD(c.byte), c.decimale) << c.byte;
        EXPECT_EQ(InBCD(c.decimale), c.byte) << c.decimale;
    }
}

TEST_F(OspTest, TrameDiPollRichiesteEComandi)
{
    const qint16 lir = LinkConUnita([](qint16 link) {
        Lega(*Periferica(21, 0, {}, "0123"), link, 5);
        Lega(*Periferica(22, 2, {1, 3}, "4567"), link, 6);
    });
    const qint16 senza = GetKeyPAD(lir, 5, 0); // type 0 at address 5, code "0123"
    const qint16 con = GetKeyPAD(lir, 6, 3);   // type 2 with sectors at address 6, code "4567", sector 3
    ASSERT_GT(senza, 0);
    ASSERT_GT(con, 0);

    const StatoCollegamento& stato = gStatoCollegamenti[lir];
    ASSERT_EQ(stato.NumDispositivi, 2);
    // Dispositivi counts from 1, and the unit at address 5 was bound first. Its poll is start,
    // address 05, sector 00, the code "0123" as the values 00 01 02 03, then '?' (3f) and the end.
    const DispositivoSeriale& d = stato.Dispositivi[1];
    EXPECT_EQ(Esa(TramaPoll(d.Indirizzo, d.Settore, d.TestoPoll)), "fe 05 00 00 01 02 03 3f ff");

    // The access frame carries command 6 with the code of the unit. Its sector byte is one less
    // than the console's sector: sector 3 goes out as 2. The frames that follow it hold address,
    // sector and keys but no code.
    const QString accesso6 = B({254, 6, 2, 4, 5, 6, 7, 6, 255});
    struct Caso {
        const char* nome;
        std::function<void()> invia;
        std::initializer_list<QString> attese;
    };
    // Without sectors, code, access and keys share one frame, as in 6, 10 for the open zones. With
    // sectors the keys 10 and 11 go in a second frame after the access. A zone number on a panel
    // with sectors is padded to three digits, 25 giving 0, 2, 5, and goes without an access frame;
    // without sectors it stays 2, 5. Zone 0 is the way to send the access alone.
    const Caso casi[] = {
        {"status request", [&] { RichiestaStatoOSP(senza); }, {B({254, 5, 0, 0, 1, 2, 3, '@', 255})}},
        {"command 1", [&] { ComandoOSP(senza, 1, 0, "", 0); }, {B({254, 5, 0, 0, 1, 2, 3, 1, 255})}},
        {"command 1 on a sector", [&] { ComandoOSP(con, 1, 0, "", 0); }, {B({254, 6, 2, 4, 5, 6, 7, 1, 255})}},
        {"open zones without sectors", [&] { ComandoOSP(senza, 35, 0, "", 0); }, {B({254, 5, 0, 0, 1, 2, 3, 6, 10, 255})}},
        {"open zones with sectors", [&] { RichiestaZoneAperteOSP(con); }, {accesso6, B({254, 6, 2, 10, 255})}},
        {"requests routed by the link", [&] { RichiediStato(senza); RichiediZoneAperte(con); },
         {B({254, 5, 0, 0, 1, 2, 3, '@', 255}), accesso6, B({254, 6, 2, 10, 255})}},
        {"71 without sectors", [&] { ComandoOSP(senza, 71, 0, "", 0); }, {B({254, 5, 0, 0, 1, 2, 3, 6, 11, 255})}},
        {"71 with sectors", [&] { ComandoOSP(con, 71, 0, "", 0); }, {accesso6, B({254, 6, 2, 11, 255})}},
        {"zone 0 with sectors: the access only", [&] { ComandoOSP(con, 6, 0, "", 0); }, {accesso6}},
        {"zone 25 on a type-2 panel, one digit a frame", [&] { ComandoOSP(con, 6, 25, "", 0); },
         {B({254, 6, 2, 0, 255}), B({254, 6, 2, 2, 255}), B({254, 6, 2, 5, 255})}},
        {"zone 25 with parameter 3: one frame",
         [&] {
             // Parameter 3 is global and the rows run one after another, so it is put back to 0 in
             // the same lambda. Otherwise the later rows would run under this setting too.
             gParametri[3] = 1;
             ComandoOSP(con, 6, 25, "", 0);
             gParametri[3] = 0;
         },
         {B({254, 6, 2, 0, 2, 5, 255})}},
        {"zone 25 without sectors", [&] { ComandoOSP(senza, 6, 25, "", 0); }, {B({254, 5, 0, 0, 1, 2, 3, 6, 2, 5, 255})}},
        {"text command", [&] { TramaTestoOSP(senza, 'A', 1, 2); }, {B({254, 5, 0, 0, 1, 2, 3, 'A', 1, '2', 255})}},
    };
    for (const Caso& c : casi) {
        // The countdown is armed again for each row, so the check after the loop sees the effect
        // of the last row alone. The text command has to stay last for that check to mean what it
        // says.
        gStatoCollegamenti[lir].ContoAllaRovescia = 5;
        c.invia();
        EXPECT_EQ(Svuota(gStatoCollegamenti[lir].CodaComandi), Esa(c.attese)) << c.nome;
    }
    // A command stops the retry countdown; a text command does not.
    EXPECT_EQ(gStatoCollegamenti[lir].ContoAllaRovescia, 5);
    ComandoOSP(senza, 1, 0, "", 0);
    EXPECT_EQ(gStatoCollegamenti[lir].ContoAllaRovescia, 0);
    // The command sent just above is still queued. It is thrown away here so that the next
    // comparison finds the status request by itself.
    InitBuffer(gStatoCollegamenti[lir].CodaComandi, kCapacitaCodaComandi);

    // Hexadecimal framing changes only the start and end codes.
    ImpostaCodiciTrama(true);
    RichiestaStatoOSP(senza);
    EXPECT_EQ(Svuota(gStatoCollegamenti[lir].CodaComandi), Esa({B({'{', 5, 0, 0, 1, 2, 3, '@', '}'})}));
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

TEST_F(OspTest, UnComandoAUnaChiaveSenzaPerifericaVieneRegistrato)
{
    const qint16 lir = LinkConUnita([](qint16) {});
    // No unit is bound, so the key is made by hand: it names a real link but device 0. ComandoOSP
    // has no device to take an address or code from, and it must log the error and queue nothing.
    gKeys.Ridimensiona(1);
    gKeys[1].Link = lir;
    gKeys[1].Periferica = 0;
    ComandoOSP(1, 1, 0, "", 0);
    EXPECT_TRUE(LogContiene({"error ComandoOSP"})) << RigheLog().join('\n').toStdString();
    EXPECT_EQ(gStatoCollegamenti[lir].CodaComandi.Conta, 0);
}

// The same frame takes three ways by link type. On a LIR link it enters the link's CodaComandi, on
// a SCH link the queue of the device with that address, and on a DIR link it goes straight to the
// driver without being queued.
TEST_F(OspTest, InstradaFramePerTipoDiLink)
{
    RegistraDriverFinti();
    const qint16 lir = NuovoLink(TipoLink::LIR, 8);
    const qint16 sch = NuovoLink(TipoLink::SCH, 8);
    const qint16 dir = NuovoLink(TipoLink::DIR, 1);
    Lega(*Periferica(21, 0), lir, 7);
    Lega(*Periferica(22, 0), sch, 7);
    Lega(*Periferica(23, 2, {1}), dir, 1);
    InitStatoLink();
    CreaDriverDiretto();
    LoadEnquireListe();

    const QString a7 = B({254, 7, 0, 1, 255});
    InstradaFrame(lir, a7);
    InstradaFrame(lir, B({254, 3, 0, 1, 255})); // no device 3: dropped
    InstradaFrame(lir, QString());
    EXPECT_EQ(Svuota(gStatoCollegamenti[lir].CodaComandi), Esa({a7}));

    InstradaFrame(sch, a7);
    EXPECT_EQ(gStatoCollegamenti[sch].CodaComandi.Conta, 0);
    // The device's own queue holds the frame with the two characters "00" after its end code,
    // while the link's shared queue stays empty.
    EXPECT_EQ(Svuota(gStatoCollegamenti[sch].Dispositivi[1].CodaDispositivo), Esa({a7 + "00"}));

    Driver().chiamate.clear();
    InstradaFrame(dir, a7);
    EXPECT_EQ(Driver().chiamate, QStringList{"Diretto.InviaComando(fe 07 00 01 ff)"});
    EXPECT_EQ(gStatoCollegamenti[dir].CodaComandi.Conta, 0);

    // A zone entry on a keypad-bus panel goes out as one frame of all its digits.
    Driver().chiamate.clear();
    ComandoOSP(GetKeyPAD(dir, 1, 1), 6, 25, "", 0);
    // The panel has sectors, yet the digits 0, 2, 5 are not split into three frames as on a
    // receiver link with parameter 3 at 0. The bytes before them are address 1 and sector 1, sent
    // as 00.
    EXPECT_EQ(Driver().chiamate, QStringList{"Diretto.InviaComando(fe 01 00 00 02 05 ff)"});
}

// ---- answers ----------------------------------------------------------------------------

TEST_F(OspTest, ControlliDiChecksumEDiLunghezza)
{
    const QByteArray s1("\x11\x22\x33\x44", 4);
    struct Caso {
        const char* nome;
        QByteArray binario; // the answer as the unit sends it in binary framing
        bool checksum;
        bool valida;
        qint16 settori;
    };
    // Flipping the lowest bit of the byte before the end code spoils the checksum and nothing
    // else, so length and count still agree and the refusal can come from the checksum alone.
    QByteArray guasta = SimulatoreRicevitore::Trama(12, 1, 1, s1, false);
    guasta[guasta.size() - 2] = static_cast<char>(guasta.at(guasta.size() - 2) ^ 1);
    // The simulator takes the count apart from the status bytes, so a row can lie about its size
    // and still carry a good checksum. A valid answer is 4n + 6 bytes long: count 2 calls for 14,
    // and the row sends 10. Count 9 has its matching 42 bytes and is refused all the same. Address
    // and count are reported even for a refused answer.
    const Caso casi[] = {
        {"three sectors", SimulatoreRicevitore::Trama(12, 1, 3, s1 + s1 + s1, false), true, true, 3},
        {"count 0 is one sector", SimulatoreRicevitore::Trama(12, 1, 0, s1, false), true, true, 1},
        {"wrong checksum", guasta, false, true, 1},
        {"count 2, one sector sent", SimulatoreRicevitore::Trama(12, 1, 2, s1, false), true, false, 2},
        {"count 9", SimulatoreRicevitore::Trama(12, 1, 9, s1.repeated(9), false), true, false, 9},
        {"no status", SimulatoreRicevitore::Trama(12, 1, 1, QByteArray(), false), false, false, 1},
    };
    for (const Caso& c : casi) {
        const QString binario = Latin1(c.binario);
        EXPECT_EQ(VerificaChecksum(binario), c.checksum) << c.nome;
        const RispostaOSP r = ControllaRisposta(binario);
        EXPECT_EQ(r.valida, c.valida) << c.nome;
        EXPECT_EQ(r.settori, c.settori) << c.nome;
        EXPECT_EQ(r.indirizzo, 12) << c.nome;

        // The same answer in hexadecimal framing: every byte as two digits.
        const QString esa = QLatin1Char('{') + QString::fromLatin1(c.binario.mid(1, c.binario.size() - 2).toHex().toUpper())
            + QLatin1Char('}');
        // The inner bytes have become upper-case digit pairs between the two brackets, so both
        // checks must reach the verdict of the binary form, including the row where the checksum
        // is good and the length is not.
        EXPECT_EQ(VerificaChecksumHex(esa), c.checksum) << c.nome << " hex";
        const RispostaOSP h = ControllaRispostaHex(esa);
        EXPECT_EQ(h.valida, c.valida) << c.nome << " hex";
        EXPECT_EQ(h.indirizzo, 12) << c.nome << " hex";
    }
    EXPECT_FALSE(VerificaChecksumHex("{12010111223344X9}"));
    // Three bytes are too few for an answer, and the address comes back as -1 instead of the 12
    // that the second byte holds.
    EXPECT_EQ(ControllaRisposta(B({254, 0x12, 1})).indirizzo, -1);
}

TEST_F(OspTest, RispostaDivisaPerSettoreEStatoInvariatoUnaVoltaSuTre)
{
    for (const bool esadecimale : {false, true}) {
        // Keys, device lists, link states and links are global and survive from one framing to the
        // next. Without the resets the second round would start with the repeat counts and the
        // link of the first.
        ResetChiavi();
        ResetListePeriferiche();
        ResetStatoCollegamenti();
        ResetCollegamenti();
        ImpostaCodiciTrama(esadecimale);
        const qint16 lir = LinkConUnita([](qint16 link) { Lega(*Periferica(21, 1, {1, 2, 3}), link, 12); });
        const QList<StatoSettore> a = {{1, 2, 3, 4}, {5, 6, 7, 8}, {9, 10, 11, 12}};
        QList<StatoSettore> b = a;
        // One byte of the second sector changes and the other two sectors stay equal, which shows
        // that the comparison is made sector by sector and not on the answer as a whole.
        b[1][3] = 0x40;
        const QString nome = esadecimale ? "hex" : "binary";

        Ricevi(lir, SimulatoreRicevitore::Risposta(12, 0x21, a, esadecimale), 12);
        const QString primo = PrelevaBuffer(gStatoCollegamenti[lir].ricevuti);
        // The count byte of the answer gives way to the number of the sector, so the first record
        // reads 1 where the answer said 3. The hexadecimal record keeps its digits and puts the
        // sector in as one raw character.
        if (esadecimale)
            EXPECT_EQ(primo, QStringLiteral("{1221") + QChar(1) + "01020304}");
        else
            EXPECT_EQ(Esa(primo), "fe 12 21 01 01 02 03 04 ff");
        EXPECT_EQ(SettoriRicevuti(lir), (QList<int>{2, 3})) << nome.toStdString();

        // Unchanged: held twice, forwarded the third time; a change goes at once.
        const struct { const QList<StatoSettore>* stato; QList<int> settori; } seguito[] = {
            {&a, {}}, {&a, {}}, {&a, {1, 2, 3}}, {&b, {2}}, {&b, {}},
        };
        // The answer before this loop was forwarded whole, so the first two repeats are held and
        // the third passes all three sectors. When b arrives, sector 2 has changed and goes at
        // once, while 1 and 3 start a new series of held repeats. The second b is then a repeat
        // for every sector, and nothing goes out.
        for (const auto& passo : seguito) {
            Ricevi(lir, SimulatoreRicevitore::Risposta(12, 0x21, *passo.stato, esadecimale), 12);
            EXPECT_EQ(SettoriRicevuti(lir), passo.settori) << nome.toStdString();
        }

        // A key the decoder waits on gets every answer.
        gKeys[GetKeyPAD(lir, 12, 1)].Attesa10 = 1;
        m_inAttesa = {GetKeyPAD(lir, 12, 3)};
        Ricevi(lir, SimulatoreRicevitore::Risposta(12, 0x21, b, esadecimale), 12);
        EXPECT_EQ(SettoriRicevuti(lir), (QList<int>{1, 3})) << nome.toStdString();
        // HaAttesaKey looks in this list, and the next framing builds its keys anew under the same
        // link layout. A key left here would count as awaited in that round from its first answer.
        m_inAttesa.clear();
    }
    EXPECT_TRUE(m_messaggi.isEmpty());
}

// The unit has eight sectors and its answers carry three, so sectors 4 to 8 each gain one missing
// answer per reply. At the seventh a message names the sector and its count restarts.
TEST_F(OspTest, SettoriMancantiContatiDall8InGiuEMessaggioAlSettimo)
{
    const qint16 lir = LinkConUnita([](qint16 link) { Lega(*Periferica(21, 1, {1, 2, 3, 4, 5, 6, 7, 8}), link, 3); });
    const QList<StatoSettore> tre = {{0, 0, 0, 1}, {0, 0, 0, 2}, {0, 0, 0, 3}};
    for (int n = 1; n <= 6; ++n)
        Ricevi(lir, SimulatoreRicevitore::Risposta(3, 0, tre, false), 3);
    EXPECT_TRUE(m_messaggi.isEmpty());
    for (int s = 4; s <= 8; ++s)
        EXPECT_EQ(gKeys[GetKeyPAD(lir, 3, s)].Mancanze, 6) << s;

    // The seventh answer brings sector 8 to 7: it is reported, set to 0, and the walk ends there,
    // leaving 7 to 4 at 6. The eighth answer takes sector 8 from 0 to 1, brings 7 to its own
    // report, and stops again before sector 6.
    Ricevi(lir, SimulatoreRicevitore::Risposta(3, 0, tre, false), 3);
    Ricevi(lir, SimulatoreRicevitore::Risposta(3, 0, tre, false), 3);
    const QString testo = TestiLingua::Istanza().Testo(514);
    EXPECT_EQ(m_messaggi, (QStringList{testo + " 8|" + gKeys[GetKeyPAD(lir, 3, 8)].NomeKey,
                                       testo + " 7|" + gKeys[GetKeyPAD(lir, 3, 7)].NomeKey}));
    EXPECT_EQ(gKeys[GetKeyPAD(lir, 3, 8)].Mancanze, 1);
    EXPECT_EQ(gKeys[GetKeyPAD(lir, 3, 7)].Mancanze, 0);
    EXPECT_EQ(gKeys[GetKeyPAD(lir, 3, 6)].Mancanze, 6); // both walks stopped above it
    EXPECT_EQ(gKeys[GetKeyPAD(lir, 3, 1)].Mancanze, 0);
}

TEST_F(OspTest, RisposteErrateContateSullaPrimaChiaveDellIndirizzo)
{
    const qint16 lir = LinkConUnita([](qint16 link) { Lega(*Periferica(21, 1, {2, 3}), link, 4); });
    // A bad answer cannot be tied to a sector, so it is counted on one key for the whole address.
    // Asking with kTuttiSettori gives that key, here the one of sector 2, the lowest bound.
    const qint16 prima = GetKeyPAD(lir, 4, kTuttiSettori);
    ASSERT_EQ(prima, GetKeyPAD(lir, 4, 2));
    const QByteArray s1("\x11\x22\x33\x44", 4);
    QByteArray guasta = SimulatoreRicevitore::Trama(4, 0, 1, s1, false);
    // Index 5 is the second status byte, after start, address, panel byte, count and the first
    // status byte. It turns from 0x22 to 0x12 while the checksum stays as composed, so the two
    // disagree.
    guasta[5] = 0x12;

    struct Caso { const char* nome; QByteArray risposta; int mancanze; };
    // The first three rows have enough bytes to be judged and count as one bad answer. The
    // nine-byte row is dropped before any judgement and leaves the count at 0. None of them may
    // put a record in the ring.
    const Caso casi[] = {
        {"count 9", SimulatoreRicevitore::Trama(4, 0, 9, s1.repeated(9), false), 1},
        {"length not 4n + 6", SimulatoreRicevitore::Trama(4, 0, 2, s1, false), 1},
        {"checksum wrong", guasta, 1},
        {"nine bytes or fewer: ignored", QByteArray("\xFE\x04\x00\x01\x11\x22\x33\x44\xFF", 9), 0},
    };
    for (const Caso& c : casi) {
        gKeys[prima].Mancanze = 0;
        Ricevi(lir, c.risposta, 4);
        EXPECT_EQ(gKeys[prima].Mancanze, c.mancanze) << c.nome;
        EXPECT_EQ(gStatoCollegamenti[lir].ricevuti.Conta, 0) << c.nome;
    }

    gKeys[prima].Mancanze = 0;
    // Seven bad answers in a row give one message with the key's name, and the count goes back to
    // 0, so the next message needs seven more.
    for (int n = 1; n <= 7; ++n)
        Ricevi(lir, SimulatoreRicevitore::Trama(4, 0, 9, s1.repeated(9), false), 4);
    EXPECT_EQ(m_messaggi, QStringList{TestiLingua::Istanza().Testo(515) + "|" + gKeys[prima].NomeKey});
    EXPECT_EQ(gKeys[prima].Mancanze, 0);

    // A good answer clears the count of the sectors it carries.
    Ricevi(lir, SimulatoreRicevitore::Trama(4, 0, 9, s1.repeated(9), false), 4);
    // The answer carries sectors 1 to 3. That covers sector 2, whose key holds the count of bad
    // answers, so the one just counted is wiped.
    Ricevi(lir, SimulatoreRicevitore::Trama(4, 0, 3, s1.repeated(3), false), 4);
    EXPECT_EQ(gKeys[prima].Mancanze, 0);
}

// ---- captured answers ------------------------------------------------------------------
//
// Answers of the unit at address 12 (panel byte 0x21) written out byte by
// byte, with the checksums worked out by hand: 254 XOR every byte from the
// address to the last status byte, a result of 254 or 255 sent as 0.
//   one sector 01 02 03 04:        FE^12^21^01 = CC, ^01^02^03^04 = C8
//   three sectors 01 02 03 04, 08 00 00 00, 08 02 14 23:
//                                  FE^12^21^03 = CE, ^04 ^08 ^3D = FF, sent as 00
//   count 2, one sector sent:      FE^12^21^02 = CF, ^04 = CB
// The hexadecimal framing carries the same bytes as two digits each between
// "{" and "}". Nothing here comes from the simulator, so a fault that its
// composer shared with the decoder would show.

TEST_F(OspTest, RisposteCatturateDiventanoIRecordAttesiOVengonoScartate)
{
    const QString s1 = QStringLiteral("01020304");
    const QString s2 = QStringLiteral("08000000");
    const QString s3 = QStringLiteral("08021423");
    auto recordEsa = [](int settore, const QString& stato) { return QStringLiteral("{1221") + QChar(settore) + stato + "}"; };
    struct Caso {
        const char* nome;
        bool esadecimale;
        QByteArray risposta;
        QStringList record;     // the records put in the ring, in order
        // Address and number are read as BCD, 0x12 giving 12 and 0x23 giving 23, while the panel
        // byte stays a plain number, 0x21 giving 33. From the third sector's 08 02 14 23 the
        // decoder returns 8, 2, 4 and 23.
        QStringList valori;     // each read back: address/P/sector/B1/B2/K/number
        int risposteErrate;     // bad answers counted on the unit
    };
    const QStringList uno{"12/33/1/1/2/3/4"};
    const QStringList tre{"12/33/1/1/2/3/4", "12/33/2/8/0/0/0", "12/33/3/8/2/4/23"};
    // The binary answers are built with explicit lengths because the longer ones contain zero
    // bytes; without a length QByteArray would stop at the first of them. Nine bytes are ignored,
    // whereas eleven are enough for a cut answer to be counted as bad.
    const Caso casi[] = {
        {"one sector", false, QByteArray("\xFE\x12\x21\x01\x01\x02\x03\x04\xC8\xFF", 10),
         {B({254, 0x12, 0x21, 1, 1, 2, 3, 4, 255})}, uno, 0},
        {"three sectors, checksum 255 sent as 0", false,
         QByteArray("\xFE\x12\x21\x03\x01\x02\x03\x04\x08\x00\x00\x00\x08\x02\x14\x23\x00\xFF", 18),
         {B({254, 0x12, 0x21, 1, 1, 2, 3, 4, 255}), B({254, 0x12, 0x21, 2, 8, 0, 0, 0, 255}),
          B({254, 0x12, 0x21, 3, 8, 2, 0x14, 0x23, 255})},
         tre, 0},
        {"wrong checksum", false, QByteArray("\xFE\x12\x21\x01\x01\x02\x03\x04\xC9\xFF", 10), {}, {}, 1},
        {"wrong length", false, QByteArray("\xFE\x12\x21\x02\x01\x02\x03\x04\xCB\xFF", 10), {}, {}, 1},
        {"truncated", false, QByteArray("\xFE\x12\x21\x03\x01\x02\x03\x04\x08\x00\x00", 11), {}, {}, 1},
        {"truncated to nine bytes: ignored", false, QByteArray("\xFE\x12\x21\x01\x01\x02\x03\x04\xC8", 9), {}, {}, 0},

        {"one sector", true, "{12210101020304C8}", {recordEsa(1, s1)}, uno, 0},
        {"three sectors, checksum 255 sent as 0", true, "{12210301020304080000000802142300}",
         {recordEsa(1, s1), recordEsa(2, s2), recordEsa(3, s3)}, tre, 0},
        {"wrong checksum", true, "{12210101020304C9}", {}, {}, 1},
        {"wrong length", true, "{12210201020304CB}", {}, {}, 1},
        {"not hexadecimal", true, "{12210101020G04C8}", {}, {}, 1},
        {"truncated in a pair", true, "{1221030102030408000000", {}, {}, 1},
        {"truncated before the checksum", true, "{12210101020304", {}, {}, 1},
    };
    for (const Caso& c : casi) {
        const std::string nome = std::string(c.esadecimale ? "hex " : "binary ") + c.nome;
        ResetChiavi();
        ResetListePeriferiche();
        ResetStatoCollegamenti();
        ResetCollegamenti();
        ImpostaCodiciTrama(c.esadecimale);
        const qint16 lir = LinkConUnita([](qint16 link) { Lega(*Periferica(21, 1, {1, 2, 3}), link, 12); });
        const qint16 prima = GetKeyPAD(lir, 12, kTuttiSettori);

        Ricevi(lir, c.risposta, 12);
        // This is the key of sector 1, which the good answers all carry. The one-sector answer
        // therefore leaves 0 here even though sectors 2 and 3 are missing from it.
        EXPECT_EQ(gKeys[prima].Mancanze, c.risposteErrate) << nome;
        BufferCircolare& ring = gStatoCollegamenti[lir].ricevuti;
        QStringList record;
        while (ring.Conta > 0)
            record << PrelevaBuffer(ring);
        QStringList attesi;
        for (const QString& r : c.record)
            attesi << Esa(r);
        QStringList presi;
        for (const QString& r : record)
            presi << Esa(r);
        EXPECT_EQ(presi, attesi) << nome;

        // Each record read back by the status decoder.
        QStringList valori;
        for (const QString& r : record) {
            // The decoder reads from the link's ring, so each record taken out above goes back in
            // by itself before it is read. A record that the decoder refused would show as a gap
            // in valori.
            AccodaBuffer(ring, r);
            RecordOSP letto;
            if (c.esadecimale ? LeggiRecordOSPHex(lir, letto) : LeggiRecordOSP(lir, letto))
                valori << QStringLiteral("%1/%2/%3/%4/%5/%6/%7")
                              .arg(letto.Indirizzo)
                              .arg(letto.P)
                              .arg(letto.Settore)
                              .arg(letto.B1)
                              .arg(letto.B2)
                              .arg(letto.K)
                              .arg(letto.Numero);
        }
        EXPECT_EQ(valori, c.valori) << nome;
    }
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

// ---- the exchange -----------------------------------------------------------------------

TEST_F(OspTest, UnitaCheNonRispondeDaIlRecordLocaleDopoDieciTick)
{
    // The local record has 124 where a sector number would stand, with four zero status bytes. In
    // hexadecimal form the same place holds '|', which is character 124. The address is in BCD, so
    // 64 appears as 0x64.
    struct Caso { bool esadecimale; qint16 indirizzo; QString record; };
    const Caso casi[] = {
        {false, 5, B({254, 0x05, 0, 124, 0, 0, 0, 0, 255})},
        {false, 64, B({254, 0x64, 0, 124, 0, 0, 0, 0, 255})},
        {true, 5, QStringLiteral("{0500|00000000}")},
        {true, 12, QStringLiteral("{1200|00000000}")},
    };
    for (const Caso& c : casi) {
        ResetChiavi();
        ResetListePeriferiche();
        ResetStatoCollegamenti();
        ResetCollegamenti();
        ImpostaCodiciTrama(c.esadecimale);
        m_elaborazioni = 0;
        const qint16 lir = LinkConUnita([&](qint16 link) { Lega(*Periferica(21, 0), link, c.indirizzo); });
        const qint16 key = GetKeyPAD(lir, c.indirizzo, 0);
        StatoCollegamento& stato = gStatoCollegamenti[lir];
        const DispositivoSeriale& d = stato.Dispositivi[1];
        stato.UltimaTrama = TramaPoll(d.Indirizzo, d.Settore, d.TestoPoll);
        // State 2 is the wait for an answer. UltimaTrama must be set with it, because with no
        // answer at hand the frame last sent is what tells which unit stayed silent.
        stato.Stato = 2;
        stato.AttesaRisposta = true;
        gKeys[key].UltimoBlocco = "blocco";
        gKeys[key].Ripetizioni = 2;
        // The wait lasts through kTickAttesaRisposta steps without a record or a change of state.
        // The step after them writes the record and moves to 3, so the limit is passed and not
        // merely reached.
        for (int t = 1; t <= kTickAttesaRisposta; ++t)
            PassoOSP(lir);
        EXPECT_EQ(stato.Stato, 2);
        EXPECT_EQ(stato.ricevuti.Conta, 0);

        PassoOSP(lir);
        EXPECT_EQ(stato.Stato, 3);
        EXPECT_EQ(Svuota(stato.ricevuti), Esa({c.record})) << c.indirizzo;
        // The block remembered from before the silence is replaced and its repeat count cleared.
        // The first answer after the silence can then not be taken for a repeat of the old one.
        EXPECT_EQ(gKeys[key].UltimoBlocco, "XXXXX");
        EXPECT_EQ(gKeys[key].Ripetizioni, 0);
        EXPECT_EQ(m_elaborazioni, 1);

        // The record was handed to processing in the step that wrote it. This further step
        // processes the ring once more, closes the exchange and returns the link to state 1, ready
        // to send.
        PassoOSP(lir);
        EXPECT_EQ(stato.Stato, 1);
        EXPECT_FALSE(stato.AttesaRisposta);
        EXPECT_EQ(stato.ContaErrori, 0);
        EXPECT_EQ(m_elaborazioni, 2);
    }
}

TEST_F(OspTest, ComandiSenzaRispostaEUnitaSenzaChiave)
{
    const qint16 lir = LinkConUnita([](qint16 link) { Lega(*Periferica(21, 0), link, 5); });
    StatoCollegamento& stato = gStatoCollegamenti[lir];
    // The command character at index 7 decides the wait. A, B and D end in one step with no
    // record. C runs the full wait and leaves a record, and so would a poll, but at address 9
    // there is no key to make one for.
    struct Caso { const char* nome; QString trama; int passiAllo3; bool record; };
    const Caso casi[] = {
        {"A", B({254, 5, 0, 0, 0, 0, 0, 'A', 1, '2', 255}), 1, false},
        {"B", B({254, 5, 0, 0, 0, 0, 0, 'B', 1, '2', 255}), 1, false},
        {"D", B({254, 5, 0, 0, 0, 0, 0, 'D', 1, '2', 255}), 1, false},
        {"C waits for its answer", B({254, 5, 0, 0, 0, 0, 0, 'C', 1, '2', 255}), kTickAttesaRisposta + 1, true},
        {"no unit at address 9", B({254, 9, 0, 0, 0, 0, 0, '?', 255}), kTickAttesaRisposta + 1, false},
    };
    for (const Caso& c : casi) {
        stato.UltimaTrama = c.trama;
        stato.Stato = 2;
        stato.ContaErrori = 0;
        int passi = 0;
        // The bound of 50 steps keeps a link that never leaves state 2 from hanging the run; the
        // step count would then fail the comparison below.
        while (stato.Stato == 2 && passi < 50) {
            PassoOSP(lir);
            ++passi;
        }
        EXPECT_EQ(passi, c.passiAllo3) << c.nome;
        EXPECT_EQ(stato.ricevuti.Conta, c.record ? 1 : 0) << c.nome;
        // A record left by the row with C would be counted again in the row after it, which
        // expects none.
        InitBuffer(stato.ricevuti, kCapacitaRicevuti);
    }
}

TEST_F(OspTest, UnErroreDiScritturaVieneRegistratoELaRispostaScade)
{
    const qint16 lir = LinkConUnita([](qint16 link) { Lega(*Periferica(21, 0), link, 5); }, 3);
    StatoCollegamento& stato = gStatoCollegamenti[lir];
    stato.UltimaTrama = B({254, 5, 0, 0, 0, 0, 0, '?', 255});
    stato.AttesaRisposta = true;
    // The link names COM 3 but nothing opened it, so the write fails and one line with the error
    // and the port is logged. The link still moves to state 2 as if the frame had gone.
    PassoOSP(lir); // no port was opened for the link
    EXPECT_EQ(stato.Stato, 2);
    EXPECT_TRUE(LogContiene({"\t0\t25\t" + QString::number(NumErrore::PortaNonAperta) + "\t COM 3"}))
        << RigheLog().join('\n').toStdString();
    // Counting from 0 to kTickAttesaRisposta inclusive makes one step more than the wait, which is
    // the step that gives up. A failed write thus ends like a silent unit, with a local record.
    for (int t = 0; t <= kTickAttesaRisposta; ++t)
        PassoOSP(lir);
    EXPECT_EQ(stato.Stato, 3);
    EXPECT_EQ(stato.ricevuti.Conta, 1);
}

// PrelevaComandoOSP walks the queue from its oldest frame. Frames for a held address go to the
// tail, and the first frame for a free address is taken. Relative order has to survive this,
// because a digit frame carries no code and belongs to the access frame sent before it.
TEST_F(OspTest, PrelevaComandoSpostaInCodaLeTramePerIndirizziTrattenuti)
{
    const qint16 lir = LinkConUnita([](qint16 link) {
        Lega(*Periferica(21, 0), link, 3);
        Lega(*Periferica(22, 0), link, 5);
    });
    const QString accesso5 = B({254, 5, 0, 1, 2, 3, 4, 6, 255});
    const QString cifra5a = B({254, 5, 0, 2, 255});
    const QString cifra5b = B({254, 5, 0, 5, 255});
    const QString comando5 = B({254, 5, 0, 1, 2, 3, 4, 1, 255});
    const QString comando3 = B({254, 3, 0, 1, 2, 3, 4, 1, 255});
    struct Caso {
        const char* nome;
        QString trattenuto;
        QList<QString> coda;
        QString preso;
        QList<QString> dopo;
    };
    // In the third row the access and both digits for unit 5 move behind comando3 one by one,
    // which is then taken, leaving the three in their first order. In the last row a full turn
    // finds nothing free: the result is empty and the queue is back as it was.
    const Caso casi[] = {
        {"nothing held: the oldest", "", {comando5, comando3}, comando5, {comando3}},
        {"held command to the tail", QString(QChar(5)), {comando5, comando3}, comando3, {comando5}},
        {"keypad sequence kept whole and in order", QString(QChar(5)), {accesso5, cifra5a, cifra5b, comando3}, comando3,
         {accesso5, cifra5a, cifra5b}},
        {"only held frames: none taken, none lost", QString(QChar(5)), {accesso5, cifra5a, comando5}, "",
         {accesso5, cifra5a, comando5}},
    };
    StatoCollegamento& stato = gStatoCollegamenti[lir];
    for (const Caso& c : casi) {
        InitBuffer(stato.CodaComandi, kCapacitaCodaComandi);
        for (const QString& t : c.coda)
            AccodaBuffer(stato.CodaComandi, t);
        // Held addresses are characters in a string, so QChar(5) holds unit 5 and an empty string
        // holds nobody. IndirizzoComando is cleared so that the poll address alone decides the
        // outcome.
        stato.IndirizzoPoll = c.trattenuto;
        stato.IndirizzoComando.clear();
        EXPECT_EQ(Esa(PrelevaComandoOSP(lir)), Esa(c.preso)) << c.nome;
        QStringList dopo;
        for (const QString& t : c.dopo)
            dopo << Esa(t);
        EXPECT_EQ(Svuota(stato.CodaComandi), dopo) << c.nome;
    }
}

TEST_F(OspTest, ProssimaTramaAlternaPollEComandiETrattieneLaTastiera)
{
    const qint16 lir = LinkConUnita([](qint16 link) {
        Lega(*Periferica(21, 0, {}, "0000"), link, 3);
        Lega(*Periferica(22, 0, {}, "0000"), link, 5);
    });
    StatoCollegamento& stato = gStatoCollegamenti[lir];
    const QString p3 = TramaPoll(3, 0, B({0, 0, 0, 0}));
    const QString p5 = TramaPoll(5, 0, B({0, 0, 0, 0}));
    const QString c3 = B({254, 3, 0, 0, 0, 0, 0, 1, 255});
    AccodaBuffer(stato.CodaPoll, p3);
    AccodaBuffer(stato.CodaPoll, p5);
    AccodaBuffer(stato.CodaComandi, c3);

    // One turn after another, each frame taken as sent and answered.
    auto turno = [&] {
        // Clearing AttesaRisposta plays the answer that would have come. ProssimaTrama sets it
        // again when it picks a frame, so a flag still down afterwards means a turn that sent
        // nothing, shown as "-".
        stato.AttesaRisposta = false;
        stato.UltimaTrama.clear();
        ProssimaTrama(lir);
        return stato.AttesaRisposta ? Esa(stato.UltimaTrama) : QString("-");
    };
    // The command to the unit just polled waits for the next command turn.
    EXPECT_EQ(turno(), Esa(p3));
    // This is the command turn, but c3 is for unit 3, which was polled the turn before. It stays
    // queued while the next poll goes to unit 5, and is free at the command turn after that.
    EXPECT_EQ(turno(), "-");
    EXPECT_EQ(stato.CodaComandi.Conta, 1);
    EXPECT_EQ(turno(), Esa(p5));
    EXPECT_EQ(stato.ContoAllaRovescia, 0);
    EXPECT_EQ(turno(), Esa(c3));
    // Sending a command starts the countdown at whose end RipetiComandi is run. The poll before it
    // left the countdown at 0.
    EXPECT_EQ(stato.ContoAllaRovescia, kTickRipetiComandi);

    // An access frame holds the polls of its unit for parameter 2 turns (10 when 0).
    const QString accesso5 = B({254, 5, 0, 0, 0, 0, 0, 6, 255});
    const QString cifra5 = B({254, 5, 0, 2, 255});
    // With Alterna at 1 the coming turn belongs to the commands, and with both address strings
    // empty no unit is held. The access frame is therefore taken at once, whatever the turns above
    // left behind.
    stato.Alterna = 1;
    stato.IndirizzoPoll.clear();
    stato.IndirizzoComando.clear();
    AccodaBuffer(stato.CodaComandi, accesso5);
    AccodaBuffer(stato.CodaComandi, cifra5);
    EXPECT_EQ(turno(), Esa(accesso5));
    EXPECT_EQ(stato.AttesaComando, 10);
    QStringList presi;
    // A poll for unit 5 is kept on offer throughout, so the hold is put to the test at each poll
    // turn. The loop ends when the digit leaves CodaComandi, which makes the digit the last frame
    // noted; 40 turns bound it in case the digit never goes.
    for (int t = 0; t < 40 && stato.CodaComandi.Conta > 0; ++t) {
        if (stato.CodaPoll.Conta == 0)
            AccodaBuffer(stato.CodaPoll, p5);
        const QString preso = turno();
        if (preso != "-")
            presi << preso;
    }
    // No poll reaches unit 5 before its digit has gone.
    ASSERT_FALSE(presi.isEmpty());
    EXPECT_EQ(presi.last(), Esa(cifra5));
    EXPECT_FALSE(presi.contains(Esa(p5))) << presi.join(" / ").toStdString();
}

TEST_F(OspTest, UnaSolaUnitaVieneRipollataDopoSetteGiriSilenziosi)
{
    const qint16 lir = LinkConUnita([](qint16 link) { Lega(*Periferica(21, 0, {}, "0000"), link, 3); });
    StatoCollegamento& stato = gStatoCollegamenti[lir];
    const QString p3 = TramaPoll(3, 0, B({0, 0, 0, 0}));
    QList<int> giriConPoll;
    for (int giro = 1; giro <= 10; ++giro) {
        // The queue is topped up with the same unit's poll, so silence in a round comes from the
        // rule against polling a unit twice running and not from a lack of polls.
        if (stato.CodaPoll.Conta <= 1)
            AccodaBuffer(stato.CodaPoll, p3);
        stato.AttesaRisposta = false;
        ProssimaTrama(lir);
        if (stato.AttesaRisposta)
            giriConPoll << giro;
    }
    // Round 1 polls, rounds 2 to 8 are the seven silent ones, and round 9 polls again. Round 10 is
    // silent and shows that the wait starts over.
    EXPECT_EQ(giriConPoll, (QList<int>{1, 9}));
}

TEST_F(OspTest, RipetiComandiRiaccodaERegistraQuandoRinuncia)
{
    const qint16 lir = LinkConUnita([](qint16 link) {
        Lega(*Periferica(21, 0), link, 3);
        Lega(*Periferica(22, 0), link, 5);
    });
    const qint16 k3 = GetKeyPAD(lir, 3, 0);
    const qint16 k5 = GetKeyPAD(lir, 5, 0);
    // The counters hold the tries left for the command in their name. A counter above 1 is lowered
    // and the command queued again; one that stands at 1 drops to 0 with a log line and no resend.
    gKeys[k3].Ritenta1 = 3;
    gKeys[k3].Ritenta2 = 1;
    gKeys[k3].Ritenta4 = 2;
    gKeys[k3].StatoEventi.Ridimensiona(124);
    gKeys[k3].StatoEventi[6] = -1; // the answer of command 4 is up: no retry
    gKeys[k5].Ritenta7 = 5;

    // Not while commands wait on the line.
    AccodaBuffer(gStatoCollegamenti[lir].CodaComandi, "x");
    RipetiComandi(lir);
    EXPECT_TRUE(m_accodati.isEmpty());
    InitBuffer(gStatoCollegamenti[lir].CodaComandi, kCapacitaCodaComandi);

    RipetiComandi(lir);
    // Command 1 goes from 3 to 2 and command 7 from 5 to 4, both resent. Command 2 falls from 1 to
    // 0 and leaves the line numbered 281. Command 4 keeps its 2, since its answer is already in.
    EXPECT_EQ(m_accodati, (QStringList{QStringLiteral("%1:1").arg(k3), QStringLiteral("%1:7").arg(k5)}));
    EXPECT_EQ(gKeys[k3].Ritenta1, 2);
    EXPECT_EQ(gKeys[k3].Ritenta2, 0);
    EXPECT_EQ(gKeys[k3].Ritenta4, 2);
    EXPECT_EQ(gKeys[k5].Ritenta7, 4);
    EXPECT_TRUE(LogContiene({"\t0\t281\t0\t" + gKeys[k3].NomeKey})) << RigheLog().join('\n').toStdString();

    // A counter set to 5 resends four times, then gives up and logs.
    m_accodati.clear();
    // Command 7 starts at 4 here: the runs leave 3, 2 and 1 with a resend each, then 0 without
    // one, and the fifth finds nothing to do. With the resend above that makes four. Command 1
    // goes from 2 through 1 to 0 and logs 282.
    for (int n = 1; n <= 5; ++n)
        RipetiComandi(lir);
    EXPECT_EQ(m_accodati.filter(QStringLiteral("%1:7").arg(k5)).size(), 3);
    EXPECT_EQ(gKeys[k5].Ritenta7, 0);
    EXPECT_EQ(gKeys[k3].Ritenta1, 0);
    EXPECT_TRUE(LogContiene({"\t0\t282\t0\t" + gKeys[k3].NomeKey}));

    // The tick runs the check when its countdown comes to 1.
    gKeys[k3].Ritenta1 = 2;
    m_accodati.clear();
    gStatoCollegamenti[lir].ContoAllaRovescia = 2;
    TickOSP(lir);
    EXPECT_EQ(m_accodati, QStringList{QStringLiteral("%1:1").arg(k3)});
}

// ---- the line ---------------------------------------------------------------------------

class OspLineaTest : public OspTest {
protected:
    // porte.ini with COM `numero` on the device.
    void MappaPorta(int numero, const QString& dispositivo)
    {
        // The console finds the device of a COM number through this file. Writing it again points
        // the same link at another line the next time its port is opened.
        ScriviFile("porte.ini", QStringLiteral("%1=%2\n").arg(numero).arg(dispositivo).toLocal8Bit());
    }

    // A LIR link on COM 1 with units at addresses 3 (sectors 1 and 2) and 5
    // (no sectors, code "0123"), opened as the console opens its links.
    qint16 ApriLink()
    {
        const qint16 lir = NuovoLink(TipoLink::LIR, 8, 1);
        Lega(*Periferica(21, 1, {1, 2}), lir, 3);
        Lega(*Periferica(22, 0, {}, "0123"), lir, 5);
        InitStatoLink();
        // MappaPorta has to come before this call, since the device is looked up when the port is
        // opened. The key lists follow, built from the units bound above.
        OpenMultiCom();
        LoadEnquireListe();
        return lir;
    }

    // A LIR link opened on a pseudo-terminal whose far end then hangs up,
    // ticked until it has seen the line drop and failed to reopen its port.
    // The port is then mapped to a device that cannot exist: the hung-up
    // pseudo-terminal's number goes back to the system, and another program
    // may open a new pair under the same /dev/pts path at any moment.
    qint16 LinkConLineaCaduta()
    {
        Pty pty;
        // EXPECT is used because an ASSERT returns without a value, which does not compile in a
        // function that returns the link.
        EXPECT_TRUE(pty.Valido());
        MappaPorta(1, pty.PercorsoSlave());
        const qint16 lir = ApriLink();
        EXPECT_TRUE(gStatoCollegamenti[lir].Attivo);
        MappaPorta(1, Percorso(QStringLiteral("nessuna-linea/ttyS1")));
        pty.ChiudiMaster();
        // The first ticks have to notice the hang-up and then fail to reopen the port. Five are
        // the limit and the loop ends at the first that leaves Attivo down, so callers check the
        // flag before they rely on it.
        for (int t = 0; t < 5 && gStatoCollegamenti[lir].Attivo; ++t) {
            TickOSP(lir);
            QTest::qWait(5);
        }
        return lir;
    }

    // Ticks the link, with the simulator serving the line, until `fatto` or
    // the bound; returns whether `fatto` came.
    bool Gira(qint16 lir, SimulatoreRicevitore& sim, const std::function<bool()>& fatto, int tickMax = 400)
    {
        // Each round gives the console one tick, lets the simulator answer what has arrived, and
        // runs the event loop for a moment so the bytes can cross. The condition is tried after
        // that, so the answer of a round can already count in it.
        for (int t = 0; t < tickMax; ++t) {
            FrmComm::Istanza().Tick(lir);
            sim.Servi(3);
            QTest::qWait(1);
            if (fatto())
                return true;
        }
        return false;
    }
};

class OspLineaInquadraturaTest : public OspLineaTest, public ::testing::WithParamInterface<bool> {};

TEST_P(OspLineaInquadraturaTest, IlLinkPollaIlSimulatoreERecordNeiRicevuti)
{
    const bool esadecimale = GetParam();
    Pty pty;
    ASSERT_TRUE(pty.Valido());
    MappaPorta(1, pty.PercorsoSlave());
    // Console and simulator get the same framing, and the console gets it before the link is
    // opened and the first poll goes out. With different framings neither side would recognise the
    // other's frames.
    ImpostaCodiciTrama(esadecimale);
    SimulatoreRicevitore sim(pty, esadecimale);
    sim.ImpostaPannello(3, 0x21);
    sim.ImpostaStato(3, 1, {1, 2, 3, 4});
    sim.ImpostaStato(3, 2, {5, 6, 7, 8});
    sim.ImpostaStato(5, 1, {9, 0, 0, 0});
    const qint16 lir = ApriLink();
    ASSERT_TRUE(gStatoCollegamenti[lir].Attivo);

    // Unit 5 was given no panel byte and shows 00 where unit 3 shows 21. It is bound without
    // sectors, yet its single status arrives as sector 1.
    const QStringList attesi = esadecimale
        ? Esa({QStringLiteral("{0321") + QChar(1) + "01020304}", QStringLiteral("{0321") + QChar(2) + "05060708}",
               QStringLiteral("{0500") + QChar(1) + "09000000}"})
        : QStringList{"fe 03 21 01 01 02 03 04 ff", "fe 03 21 02 05 06 07 08 ff", "fe 05 00 01 09 00 00 00 ff"};
    QStringList record;
    // Records pile up over the rounds and the test is whether each expected one has been seen.
    // Their order and any repeats do not matter, which suits a line where unchanged states are
    // forwarded again now and then.
    auto raccogli = [&] {
        while (gStatoCollegamenti[lir].ricevuti.Conta > 0)
            record << Esa(PrelevaBuffer(gStatoCollegamenti[lir].ricevuti));
        return std::all_of(attesi.begin(), attesi.end(), [&](const QString& r) { return record.contains(r); });
    };
    EXPECT_TRUE(Gira(lir, sim, raccogli)) << record.join(" / ").toStdString();

    // Unit 5 falls silent: its missing-answer record comes through the same ring.
    sim.Silenzioso(5, true);
    record.clear();
    const QString manca = esadecimale ? Esa(QStringLiteral("{0500|00000000}")) : "fe 05 00 7c 00 00 00 00 ff";
    // The helper is called here for its draining alone; its result concerns the earlier records.
    // The condition is the record with 7c in the sector's place, the same one that the timeout
    // test finds without a line.
    EXPECT_TRUE(Gira(lir, sim, [&] {
        raccogli();
        return record.contains(manca);
    })) << record.join(" / ").toStdString();
    EXPECT_TRUE(RigheLog().isEmpty()) << RigheLog().join('\n').toStdString();
}

INSTANTIATE_TEST_SUITE_P(Inquadrature, OspLineaInquadraturaTest, ::testing::Values(false, true),
                         [](const ::testing::TestParamInfo<bool>& info) { return info.param ? "Esadecimale" : "Binaria"; });

TEST_F(OspLineaTest, LaPortaVieneRiapertaDopo720TickOTreUnitaSilenti)
{
    Pty pty;
    ASSERT_TRUE(pty.Valido());
    MappaPorta(1, pty.PercorsoSlave());
    const qint16 lir = ApriLink();
    StatoCollegamento& stato = gStatoCollegamenti[lir];
    ASSERT_TRUE(stato.Attivo);

    // The first row puts the tick count at its limit while an answer is awaited, the second puts
    // three silent units on an idle link. Either must reopen the port within one tick and start
    // both counts again from 0.
    struct Caso { const char* nome; std::function<void()> prepara; };
    const Caso casi[] = {
        {"720 ticks without an answer processed", [&] { stato.ContaTick = kTickSenzaRisposte; stato.Stato = 2; }},
        {"three units silent", [&] { stato.NumSilenti = 3; stato.Stato = 1; }},
    };
    for (const Caso& c : casi) {
        c.prepara();
        stato.AttesaRisposta = true;
        stato.UltimaTrama.clear();
        // Opening the port shows an image, so the list is emptied just before the tick. What it
        // holds afterwards belongs to that tick, and one entry means one opening.
        m_immagini.clear();
        TickOSP(lir);
        EXPECT_EQ(m_immagini, QList<int>{ImmagineLink::LIR}) << c.nome; // the port was opened again
        EXPECT_TRUE(PortaCollegamentoAperta(lir)) << c.nome;
        EXPECT_TRUE(stato.Attivo) << c.nome;
        EXPECT_EQ(stato.NumSilenti, 0) << c.nome;
        EXPECT_EQ(stato.ContaTick, 0) << c.nome;
    }
    // Two silent units do not, nor three while an answer is awaited.
    const struct { qint16 silenti; qint16 stato; } restano[] = {{2, 1}, {3, 2}};
    // Two silent units are below the limit. Three reach it, but in state 2 an exchange is still
    // under way and the reopening is put off, with the count left as it was.
    for (const auto& r : restano) {
        stato.NumSilenti = r.silenti;
        stato.Stato = r.stato;
        stato.ContaTick = 0;
        m_immagini.clear();
        TickOSP(lir);
        EXPECT_TRUE(m_immagini.isEmpty()) << r.silenti << " silent in state " << r.stato;
        EXPECT_EQ(stato.NumSilenti, r.silenti);
    }
}

TEST_F(OspLineaTest, UnaLineaCadutaVieneRiapertaERiprovataFinoAQuandoTorna)
{
    const qint16 lir = LinkConLineaCaduta();
    EXPECT_FALSE(gStatoCollegamenti[lir].Attivo);
    EXPECT_TRUE(LogContiene({"\t0\t28\t", " COM 1"})) << RigheLog().join('\n').toStdString();
    // The drop has been logged by now. The number of lines is kept to show that waiting for the
    // next attempt adds none.
    const int righe = static_cast<int>(RigheLog().size());

    // The line comes back on another device; the next attempt finds it.
    Pty nuova;
    ASSERT_TRUE(nuova.Valido());
    MappaPorta(1, nuova.PercorsoSlave());
    // The loop makes kTickRiaperturaPorta - 2 ticks, during which the link must stay down although
    // its new line is already there. The two ticks after it bring the total to
    // kTickRiaperturaPorta, and the attempt falls within them.
    for (int t = 1; t < kTickRiaperturaPorta - 1; ++t)
        TickOSP(lir);
    EXPECT_FALSE(gStatoCollegamenti[lir].Attivo);
    EXPECT_EQ(RigheLog().size(), righe); // no log line per tick meanwhile
    TickOSP(lir);
    TickOSP(lir);
    EXPECT_TRUE(gStatoCollegamenti[lir].Attivo);
    EXPECT_TRUE(PortaCollegamentoAperta(lir));

    SimulatoreRicevitore sim(nuova);
    sim.ImpostaStato(5, 1, {1, 0, 0, 0});
    EXPECT_TRUE(Gira(lir, sim, [&] { return gStatoCollegamenti[lir].ricevuti.Conta > 0; }));
}

// A port that stays unopenable is logged once for its series of attempts,
// and once more with their count when it opens again.
TEST_F(OspLineaTest, UnaPortaCheNonSiApreAnnotataUnaVoltaPerSerie)
{
    const qint16 lir = LinkConLineaCaduta();
    ASSERT_FALSE(gStatoCollegamenti[lir].Attivo);
    // One attempt has already failed when the line dropped. These ticks span three more intervals,
    // with one attempt in each, so four have failed by the end of the loop.
    for (int t = 0; t < 3 * kTickRiaperturaPorta; ++t)
        TickOSP(lir);
    EXPECT_EQ(RigheLog().filter(QStringLiteral(" COM 1")).size(), 1) << RigheLog().join('\n').toStdString();

    Pty nuova;
    ASSERT_TRUE(nuova.Valido());
    MappaPorta(1, nuova.PercorsoSlave());
    // One interval and a tick are enough for the next attempt, which finds the new device. The
    // reopening adds the second line for COM 1, and its text gives the four failures of the
    // series.
    for (int t = 0; t <= kTickRiaperturaPorta && !gStatoCollegamenti[lir].Attivo; ++t)
        TickOSP(lir);
    EXPECT_TRUE(gStatoCollegamenti[lir].Attivo);
    EXPECT_EQ(RigheLog().filter(QStringLiteral(" COM 1")).size(), 2);
    EXPECT_TRUE(LogContiene({"\t0\t28\t0\t", " COM 1 opened after 4 failed attempts"})) << RigheLog().join('\n').toStdString();
}

} // namespace
} // namespace velkor::prova
