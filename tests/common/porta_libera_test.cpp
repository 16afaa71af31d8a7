// The loopback ports the tests are given: never one that another test
// program running at the same time was given, even while that one listens
// on none of its ports (between its choice and its listening, or between a
// server that goes and the same server back).
#include "tests/support/porta_libera.h"

#include <QProcess>
#include <QSet>
#include <gtest/gtest.h>

namespace velkor::prova {
namespace {

TEST(PortaLiberaTest, LePorteDateAUnAltroProgrammaInCorsoNonVengonoDateAncora)
{
    // Enough that ports chosen without regard to the other program would
    // meet some of its own.
    constexpr int kPerProgramma = 200;
    QProcess altro;
    altro.setProgram(QStringLiteral(VELKOR_PRENDI_PORTE));
    altro.setArguments({QString::number(kPerProgramma)});
    altro.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    altro.start();
    ASSERT_TRUE(altro.waitForStarted(60000));
    QSet<int> sue;
    for (;;) {
        while (!altro.canReadLine() && altro.waitForReadyRead(60000)) {
        }
        ASSERT_TRUE(altro.canReadLine()) << "the other program stopped after " << sue.size() << " ports";
        const QByteArray riga = altro.readLine().trimmed();
        if (riga == "fine")
            break;
        sue.insert(riga.toInt());
    }
    ASSERT_EQ(sue.size(), kPerProgramma);
    ASSERT_FALSE(sue.contains(0));

    QList<int> comuni;
    for (int n = 0; n < kPerProgramma; ++n) {
        const int porta = PortaLibera();
        ASSERT_GT(porta, 0);
        if (sue.contains(porta))
            comuni << porta;
    }
    EXPECT_TRUE(comuni.isEmpty()) << comuni.size() << " ports given to both programs, the first "
                                  << comuni.value(0);
    altro.closeWriteChannel();
    EXPECT_TRUE(altro.waitForFinished(60000));
}

} // namespace
} // namespace velkor::prova
