/*
 * Offers four icon sizes with a live preview and keeps the choice only on confirmation. The
 * position of a radio button is the value of gDimIcone, so the labels, the buttons and the size
 * lookup must keep the same order. Toggling a button reaches Scelta, which resizes the preview
 * alone; Conferma copies the checked position into gDimIcone and saves it.
 */
#include "console/maps/windows/iconedimensione.h"

#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/routine_comuni.h"
#include "console/maps/icone.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

QPointer<IconeDimensione> g_istanzaIconeDimensione;
const char* const kDimensioni[] = {"48 X 48", "32 X 32", "24 X 24", "16 X 16"};

} // namespace

IconeDimensione* IconeDimensione::Mostra()
{
    return MostraSopraPrincipale(g_istanzaIconeDimensione);
}

IconeDimensione* IconeDimensione::Aperta()
{
    return g_istanzaIconeDimensione && g_istanzaIconeDimensione->isVisible() ? g_istanzaIconeDimensione.data() : nullptr;
}

IconeDimensione::IconeDimensione()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("IconeDimensione"));
    // Closing destroys the window, which clears the QPointer, so the choice is read from gDimIcone
    // again at the next opening.
    setAttribute(Qt::WA_DeleteOnClose);
    TestiLingua& testi = TestiLingua::Istanza();
    frmDimIcone = new QGroupBox(testi.Testo(447), this);
    setWindowTitle(frmDimIcone->title());
    frmDimIcone->setObjectName(QStringLiteral("frmDimIcone"));
    auto* opzioni = new QVBoxLayout;
    for (size_t i = 0; i < DimensioneIco.size(); ++i) {
        DimensioneIco[i] = new QRadioButton(QString::fromLatin1(kDimensioni[i]), frmDimIcone);
        DimensioneIco[i]->setObjectName(QStringLiteral("DimensioneIco(%1)").arg(i));
        opzioni->addWidget(DimensioneIco[i]);
        const int n = static_cast<int>(i);
        // A change of choice fires toggled twice, once for the button going off and once for the
        // one going on; only the latter sets the preview.
        connect(DimensioneIco[i], &QRadioButton::toggled, this, [this, n](bool scelta) {
            if (scelta)
                Scelta(n);
        });
    }
    Img = new QLabel(frmDimIcone);
    Img->setObjectName(QStringLiteral("Img"));
    // Makes the picture stretch to the fixed size Scelta gives the label.
    Img->setScaledContents(true);
    Img->setPixmap(ImmagineFissa(12));
    auto* cornice = new QHBoxLayout(frmDimIcone);
    cornice->addLayout(opzioni);
    cornice->addWidget(Img, 0, Qt::AlignCenter);
    ImpIconeButton = new QPushButton(testi.Testo(167), this);
    ImpIconeButton->setObjectName(QStringLiteral("ImpIconeButton"));
    AnnullaIconeButton = new QPushButton(testi.Testo(168), this);
    PulsanteEsc(this, AnnullaIconeButton);
    AnnullaIconeButton->setObjectName(QStringLiteral("AnnullaIconeButton"));
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(ImpIconeButton);
    bottoni->addWidget(AnnullaIconeButton);
    auto* tutto = new QVBoxLayout(this);
    tutto->addWidget(frmDimIcone, 1);
    tutto->addLayout(bottoni);
    resize(347, 209);
    ImpostaFontLingua({frmDimIcone, ImpIconeButton, AnnullaIconeButton});
    connect(ImpIconeButton, &QPushButton::clicked, this, &IconeDimensione::Conferma);
    connect(AnnullaIconeButton, &QPushButton::clicked, this, &QWidget::close);
    // A stored value outside 0..3 would index past the array, so it falls back to 0, the 48 pixel
    // choice.
    const size_t scelta = gDimIcone >= 0 && gDimIcone <= 3 ? static_cast<size_t>(gDimIcone) : 0;
    DimensioneIco[scelta]->setChecked(true);
    Scelta(static_cast<int>(scelta));
}

void IconeDimensione::Scelta(int i)
{
    // The side is converted from twips to pixels; adding 0.5 before the cast rounds to nearest, so
    // 31.6 becomes 32 instead of 31.
    const int lato = static_cast<int>(LatoIconaMappa(static_cast<qint16>(i)) / kTwipsPerPixel + 0.5);
    Img->setFixedSize(lato, lato);
}

void IconeDimensione::Conferma()
{
    // The buttons share a parent and so exclude each other: with the third checked, gDimIcone
    // becomes 2. The global is set before the save, which takes no argument.
    for (size_t i = 0; i < DimensioneIco.size(); ++i)
        if (DimensioneIco[i]->isChecked())
            gDimIcone = static_cast<qint16>(i);
    SaveCfgDimIcone();
    close();
}

void IconeDimensione::closeEvent(QCloseEvent* evento)
{
    // The main window it holds is given back by the keeper.
    evento->accept();
}

} // namespace velkor
