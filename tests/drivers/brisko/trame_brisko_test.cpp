/*
 * Checks the Brisko frame layer on plain byte arrays, with no port or simulator. The worked frames
 * are parsed out of the protocol document and drive three of the tests: each is fed to a reader
 * with Aggiungi, taken out with Prossimo and built again for comparison. The other tests use fixed
 * values for the CRC, the handling of noise and split input, and the message names. Readers are
 * created inside the tests, so no state passes between them.
 */
#include "drivers/brisko/trame_brisko.h"

#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace velkor {
namespace {

struct Esempio {
    QString da, nome;
    QByteArray byte;
};

// The worked frames of doc/protocollo_brisko.md.
QList<Esempio> EsempiDelDocumento()
{
    QFile doc(QStringLiteral(VELKOR_SORGENTI "/doc/protocollo_brisko.md"));
    // An unreadable document gives an empty list, which the count of 14 in
    // OgniTramaDelDocumentoLettaECostruita turns into a failure.
    if (!doc.open(QIODevice::ReadOnly))
        return {};
    QList<Esempio> esempi;
    // MultilineOption lets ^ match at each table row; fromHex later skips the spaces between the
    // byte pairs.
    const QRegularExpression riga(QStringLiteral("^\\| (PC|receiver) \\| (\\w+) \\| `([0-9A-F ]+)` \\|"),
                                  QRegularExpression::MultilineOption);
    for (const QRegularExpressionMatch& m : riga.globalMatch(QString::fromUtf8(doc.readAll())))
        esempi.append({m.captured(1), m.captured(2), QByteArray::fromHex(m.captured(3).toLatin1())});
    return esempi;
}

TEST(TrameBrisko, TabellaCrc)
{
    EXPECT_EQ(TabellaCrcBrisko()[0], 0);
    // Entry 1 is the polynomial itself: 0x0100 shifted seven times is 0x8000, and the eighth shift
    // carries out and leaves 0x1021.
    EXPECT_EQ(TabellaCrcBrisko()[1], 0x1021);
    EXPECT_EQ(TabellaCrcBrisko()[255], 0x1EF0);
    // The CCITT check value of "123456789" from 0xFFFF.
    EXPECT_EQ(Crc16Brisko("123456789"), 0x29B1);
}

TEST(TrameBrisko, OgniTramaDelDocumentoLettaECostruita)
{
    const QList<Esempio> esempi = EsempiDelDocumento();
    ASSERT_EQ(esempi.size(), 14);
    for (const Esempio& e : esempi) {
        SCOPED_TRACE(e.nome.toStdString());
        LettoreTramaBrisko lettore;
        lettore.Aggiungi(e.byte);
        const std::optional<MessaggioBrisko> m = lettore.Prossimo();
        ASSERT_TRUE(m.has_value());
        // Sent and received codes have separate name tables, so the sender column picks one;
        // mid(3) then drops the "I: " or "R: " prefix.
        const QString nome = e.da == QLatin1String("PC") ? NomeInviatoBrisko(m->codice) : NomeRicevutoBrisko(m->codice);
        EXPECT_EQ(nome.mid(3), e.nome);
        EXPECT_EQ(CostruisciTramaBrisko(m->codice, m->dati), e.byte);
        EXPECT_EQ(lettore.Scartate(), 0);
    }
}

TEST(TrameBrisko, RecordEComandoDelDocumento)
{
    QMap<QString, QByteArray> dati;
    for (const Esempio& e : EsempiDelDocumento()) {
        LettoreTramaBrisko lettore;
        lettore.Aggiungi(e.byte);
        dati[e.nome] = lettore.Prossimo()->dati;
    }
    const EventoBrisko data {5, 7, 'E', 12, 0, 5, 0};
    const EventoBrisko newdata {6, 7, 'R', 12, 1234, 3, 0};
    EXPECT_EQ(LeggiEventoBrisko(dati["DATA"]), data);
    EXPECT_EQ(LeggiEventoBrisko(dati["NEWDATA"]), newdata);
    EXPECT_EQ(DatiEventoBrisko(data), dati["DATA"]);
    const ComandoBrisko cmd {7, 117, 1234, 3};
    EXPECT_EQ(LeggiComandoBrisko(dati["CMD"]), cmd);
    EXPECT_EQ(DatiComandoBrisko(cmd), dati["CMD"]);
    EXPECT_FALSE(LeggiEventoBrisko(dati["DATA"].left(8)).has_value());
    EXPECT_FALSE(LeggiComandoBrisko(QByteArray(8, 0)).has_value());
}

TEST(TrameBrisko, UnBitCambiatoRifiutaLaTrama)
{
    for (const Esempio& e : EsempiDelDocumento()) {
        // Starts at bit 8 to leave the start byte intact; bit 13, for example, flips 0x20 in byte
        // 1, the length.
        for (int bit = 8; bit < e.byte.size() * 8; ++bit) {
            QByteArray guasta = e.byte;
            guasta[bit / 8] = static_cast<char>(guasta[bit / 8] ^ (1 << (bit % 8)));
            LettoreTramaBrisko lettore;
            lettore.Aggiungi(guasta);
            std::optional<MessaggioBrisko> m = lettore.Prossimo();
            // A changed length may leave the reader waiting for more bytes;
            // the next frame then shows whether the bad one was refused.
            if (!m) {
                // 300 filler bytes exceed what a one-byte length can claim, so the false frame
                // completes and is refused; 0x55 is not the start byte 0x02, so the filler opens
                // no frame.
                lettore.Aggiungi(QByteArray(300, '\x55') + e.byte);
                m = lettore.Prossimo();
                ASSERT_TRUE(m.has_value()) << e.nome.toStdString() << " bit " << bit;
                EXPECT_EQ(CostruisciTramaBrisko(m->codice, m->dati), e.byte);
            } else {
                ADD_FAILURE() << e.nome.toStdString() << " bit " << bit << " accepted";
            }
            EXPECT_GE(lettore.Scartate() + (lettore.ByteScartati() > 0 ? 1 : 0), 1);
        }
    }
}

TEST(TrameBrisko, RumoreEPezzi)
{
    const QByteArray enq = CostruisciTramaBrisko(InviatoBrisko::ENQ);
    LettoreTramaBrisko lettore;
    lettore.Aggiungi(QByteArray::fromHex("ff00aa") + enq.left(3));
    EXPECT_FALSE(lettore.Prossimo().has_value());
    // Completes the split frame and brings a second one in the same call; Prossimo hands them out
    // one at a time.
    lettore.Aggiungi(enq.mid(3) + enq);
    EXPECT_EQ(lettore.Prossimo(), (MessaggioBrisko {InviatoBrisko::ENQ, {}}));
    EXPECT_EQ(lettore.Prossimo(), (MessaggioBrisko {InviatoBrisko::ENQ, {}}));
    EXPECT_FALSE(lettore.Prossimo().has_value());
    EXPECT_EQ(lettore.ByteScartati(), 3);
    // A zero length is no frame.
    lettore.Aggiungi(QByteArray::fromHex("0200") + enq);
    EXPECT_TRUE(lettore.Prossimo().has_value());
    EXPECT_EQ(lettore.Scartate(), 1);
}

TEST(TrameBrisko, NomiDeiMessaggi)
{
    EXPECT_EQ(NomeInviatoBrisko(0), "I: INIT");
    EXPECT_EQ(NomeInviatoBrisko(8), "I: TIME");
    EXPECT_EQ(NomeInviatoBrisko(7), "I: ALTRO ");
    EXPECT_EQ(NomeRicevutoBrisko(225), "R: NEWDATA");
    EXPECT_EQ(NomeRicevutoBrisko(241), "R: NOCMD");
    // Code 0 is INIT only among the sent messages.
    EXPECT_EQ(NomeRicevutoBrisko(0), "R: ALTRO ");
}

} // namespace
} // namespace velkor
