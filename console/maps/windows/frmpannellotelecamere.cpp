/*
 * Shows one icon per camera and passes clicks on to the camera logic by icon number. Carica
 * prepares the window and its texts, sets a template picture, then loads the camera list, creates
 * the icons and gives each its own picture. The list lives in globals shared with that logic, and
 * Scarica releases it.
 */
#include "console/maps/windows/frmpannellotelecamere.h"

#include "common/testi_lingua.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/events/stack_finestre.h"
#include "console/maps/icone.h"
#include "console/maps/pannello_telecamere.h"

#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace velkor {

namespace {

QPointer<FrmPannelloTelecamere> g_istanzaFrmPannelloTelecamere;

constexpr qint16 kEtichettaTelecamere = 8;
const QString kErroreCaricamentoTelecamere = QStringLiteral("errore in caricamento Pannello Telecamere");

} // namespace

FrmPannelloTelecamere* FrmPannelloTelecamere::Mostra()
{
    return MostraUnica<FrmPannelloTelecamere>(g_istanzaFrmPannelloTelecamere, [] { return new FrmPannelloTelecamere(); });
}

FrmPannelloTelecamere* FrmPannelloTelecamere::Aperto()
{
    return g_istanzaFrmPannelloTelecamere.data();
}

FrmPannelloTelecamere::FrmPannelloTelecamere()
    : PannelloIcone(kIdFinestraPannelloTelecamere, "ImgTelecamere", "DescrBreveTelecamere", kEtichettaTelecamere)
{
    setObjectName(QStringLiteral("FrmPannelloTelecamere"));
    CurrentTelecamere = DidascaliaTitolo("CurrentTelecamere");
}

void FrmPannelloTelecamere::Carica()
{
    PassoCaricamento(kErroreCaricamentoTelecamere, [this] {
        setEnabled(true);
        Apri();
    });
    PassoCaricamento(kErroreCaricamentoTelecamere, [this] {
        TestiLingua& testi = TestiLingua::Istanza();
        setWindowTitle(testi.Testo(516));
        ChiudiPannelloButton->setText(testi.Testo(224));
        ImpostaFontLingua({ChiudiPannelloButton});
    });
    // A common picture and the side taken from gDimIcone come first; the loop after CreaIcone
    // replaces the picture camera by camera.
    PassoCaricamento(kErroreCaricamentoTelecamere,
                     [this] { ImpostaModello(ImmagineFissa(kImmagineTelecamera), LatoIconaPannelloPiccola(gDimIcone)); });
    PassoCaricamento(kErroreCaricamentoTelecamere, [this] {
        // Must come before CreaIcone, which is handed the list and the count this call prepares.
        CaricaPannelloTelecamere();
        CreaIcone(gPannelloTelecamere, gNumPannelloTelecamere, [](int n) { return EtichettaTelecamera(n); });
        // The pictures follow the operator logged in now, until the panel is opened again.
        for (int n = 1; n <= gNumPannelloTelecamere && static_cast<size_t>(n) < Icone.size(); ++n) {
            // Asked once per camera, so that the pixmap and the "icona" property agree: a result
            // of 5 would set fixed picture 5 and property 5.
            const int immagine = ImmagineTelecamera(n);
            Icone[static_cast<size_t>(n)]->setPixmap(ImmagineFissa(immagine));
            Icone[static_cast<size_t>(n)]->setProperty("icona", immagine);
        }
    });
}

void FrmPannelloTelecamere::ClickIcona(int n)
{
    CurrentTelecamere->setText(DescrizioneTelecamera(n));
}

// The number goes on unchanged; CurrentTelecamere is written by ClickIcona alone.
void FrmPannelloTelecamere::DoppioClickIcona(int n)
{
    DoppioClickTelecamera(n);
}

void FrmPannelloTelecamere::Scarica()
{
    ScaricaPannelloTelecamere();
}

} // namespace velkor
