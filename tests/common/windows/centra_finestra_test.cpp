#include "common/windows/centra_finestra.h"
#include "tests/support/attesa_finestre.h"

#include <QGuiApplication>
#include <QLabel>
#include <QScreen>
#include <QTest>
#include <QVBoxLayout>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace velkor::prova {
namespace {

// A dialog laid out by its layout, never resized by its code: its size comes
// from its contents when it is first shown.
std::unique_ptr<QWidget> DialogoImpaginato()
{
    auto dialogo = std::make_unique<QWidget>(nullptr, Qt::Dialog);
    dialogo->setWindowTitle(QStringLiteral("Elenco"));
    auto* contenuto = new QLabel(QStringLiteral("contenuto"), dialogo.get());
    contenuto->setMinimumSize(300, 170);
    auto* impaginazione = new QVBoxLayout(dialogo.get());
    impaginazione->addWidget(contenuto);
    return dialogo;
}

// The frame the platform puts around a window when it first shows it: the
// first centring cannot know it yet.
constexpr int kCornice = 3;

// A window centred before its first show opens centred on the screen, with
// the size it is shown with: at its first opening as at every later one.
TEST(CentraFinestraTest, UnaFinestraCentrataPrimaDiMostrarsiSiApreAlCentroDelloSchermo)
{
    struct Caso {
        const char* nome;
        std::function<std::unique_ptr<QWidget>()> crea;
    };
    const Caso casi[] = {
        {"sized by its layout", [] { return DialogoImpaginato(); }},
        {"sized by its code",
         [] {
             auto finestra = DialogoImpaginato();
             finestra->resize(640, 480);
             return finestra;
         }},
    };
    const QRect schermo = QGuiApplication::primaryScreen()->geometry();
    for (const Caso& caso : casi) {
        SCOPED_TRACE(caso.nome);
        std::unique_ptr<QWidget> finestra = caso.crea();
        const bool ridimensionata = finestra->testAttribute(Qt::WA_Resized);
        const QSize voluta = finestra->size();
        CentraForm(finestra.get());
        finestra->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get(), prova::kAttesaAssestamento));
        const QRect aperta = finestra->frameGeometry();
        EXPECT_LE(std::abs(aperta.center().x() - schermo.center().x()), kCornice)
            << aperta.x() << "," << aperta.y() << " " << aperta.width() << "x" << aperta.height();
        EXPECT_LE(std::abs(aperta.center().y() - schermo.center().y()), kCornice)
            << aperta.x() << "," << aperta.y() << " " << aperta.width() << "x" << aperta.height();
        // A size its code gave it is kept.
        if (ridimensionata)
            EXPECT_EQ(finestra->size(), voluta);
        // Centred again when shown again: the same place.
        finestra->hide();
        CentraForm(finestra.get());
        finestra->show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(finestra.get(), prova::kAttesaAssestamento));
        const QRect riaperta = finestra->frameGeometry();
        EXPECT_LE((riaperta.topLeft() - aperta.topLeft()).manhattanLength(), 2 * kCornice);
        EXPECT_EQ(riaperta.size(), aperta.size());
    }
}

} // namespace
} // namespace velkor::prova
