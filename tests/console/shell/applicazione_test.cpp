#include "console/shell/applicazione.h"

#include "common/errore.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/con_asan.h"

#include <QPushButton>
#include <QTest>
#include <QTimer>

#ifdef VELKOR_CON_ASAN
#include <sanitizer/lsan_interface.h>
#endif

namespace velkor {
namespace {

// The one leak check this suite passes over: Qt frees the event it delivers
// after the receiver returns, so an exception thrown through the delivery on
// purpose leaves the event's own data (a mouse event's points) behind. What is
// allocated while this object lives is not reported by the leak sanitizer.
struct PerditeDelleEccezioniDiQt {
#ifdef VELKOR_CON_ASAN
    PerditeDelleEccezioniDiQt() { __lsan_disable(); }
    ~PerditeDelleEccezioniDiQt() { __lsan_enable(); }
#endif
};

using ApplicazioneTest = prova::CartellaProva;

// A handler that lets an exception escape does not end the program: the
// event is logged with the receiver and the next events are still handled.
TEST_F(ApplicazioneTest, UnEccezioneSfuggitaAUnGestoreVieneRegistrata)
{
    ASSERT_NE(dynamic_cast<ApplicazioneConsole*>(QCoreApplication::instance()), nullptr);
    const PerditeDelleEccezioniDiQt senzaControllo;
    QPushButton pulsante;
    pulsante.setObjectName("Prova");
    int clic = 0;
    QObject::connect(&pulsante, &QPushButton::clicked, [&clic] {
        if (++clic == 1)
            throw Errore(NumErrore::IndiceFuoriIntervallo, QStringLiteral("subscript out of range"));
    });
    pulsante.show();
    QTest::mouseClick(&pulsante, Qt::LeftButton);
    QTest::mouseClick(&pulsante, Qt::LeftButton);
    EXPECT_EQ(clic, 2);
    EXPECT_TRUE(LogContiene({"\t9\t", "QPushButton:Prova", "subscript out of range"})) << RigheLog().join('\n').toStdString();

    // The same for a timer.
    bool scattato = false;
    QTimer::singleShot(0, [&scattato] {
        scattato = true;
        throw std::runtime_error("timer fault");
    });
    QTest::qWaitFor([&scattato] { return scattato; }, 30000);
    EXPECT_TRUE(scattato);
    EXPECT_TRUE(LogContiene({"timer fault"}));
}

} // namespace
} // namespace velkor
