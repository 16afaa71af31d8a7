/*
 * Lets the operator place the icons of one server's keys over that server's picture. Mostra builds
 * and loads the window once, then reads picture and icons again at each call. The base class does
 * the dragging and works through the overrides, which take places and keys from m_mappa and pass
 * the moves back to it. gBloccaLampeggioPeriferiche and gMappaPerifericheAperta tell the rest of
 * the program about the window: -1 while it is in use, 0 again once it closes.
 */
#include "console/maps/windows/mappaperifericheedit.h"

#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "console/base/routine_comuni.h"
#include "console/base/stato_console.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/links/chiavi.h"
#include "console/maps/icone.h"

#include <QCloseEvent>
#include <QEvent>
#include <QLabel>
#include <QPointer>
#include <QPushButton>

namespace velkor {

namespace {

// Turns null when Qt destroys the window, which deletes itself on close, so the next Mostra builds
// and loads a new one.
QPointer<MappaPerifericheEdit> g_istanzaMappaPerifericheEdit;

// The normal picture of a peripheral among the general icons.
constexpr qint16 kIconaPeriferica = 12;

} // namespace

MappaPerifericheEdit* MappaPerifericheEdit::Mostra(qint16 ServId)
{
    // Set at each call and not just at the first, since an earlier close has put it back to 0.
    gBloccaLampeggioPeriferiche = -1;
    if (!g_istanzaMappaPerifericheEdit) {
        g_istanzaMappaPerifericheEdit = new MappaPerifericheEdit();
        g_istanzaMappaPerifericheEdit->Carica();
    }
    // Runs for a reused window too, so a call with another ServId changes the server shown without
    // a new window.
    g_istanzaMappaPerifericheEdit->LoadPerifericheOnMappa(ServId);
    g_istanzaMappaPerifericheEdit->MostraMassimizzata();
    return g_istanzaMappaPerifericheEdit;
}

MappaPerifericheEdit* MappaPerifericheEdit::Aperta()
{
    return g_istanzaMappaPerifericheEdit.data();
}

MappaPerifericheEdit::MappaPerifericheEdit()
    : PiazzaIcone(new QLabel)
{
    setObjectName(QStringLiteral("MappaPerifericheEdit"));
    setAttribute(Qt::WA_DeleteOnClose);
    // The label given to the base constructor is its PictMappa; this is a second, typed pointer to
    // the same object, so the cast holds only while the constructor passes a QLabel.
    m_immagine = static_cast<QLabel*>(PictMappa);
    m_immagine->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // The order of adding sets the place: from the right come ChiudiMappaButton, added by the
    // base, then this one, then RegistraMappaButton.
    AnnullaMappaButton = AggiungiBottone("AnnullaMappaButton");
    RegistraMappaButton = AggiungiBottone("RegistraMappaButton");
    connect(RegistraMappaButton, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { Registra(); }, QStringLiteral("error MappaPerifericheEdit:RegistraMappaButton")); });
    connect(AnnullaMappaButton, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { Annulla(); }, QStringLiteral("error MappaPerifericheEdit:AnnullaMappaButton")); });
    connect(ChiudiMappaButton, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { Chiudi(); }, QStringLiteral("error MappaPerifericheEdit:ChiudiMappaButton")); });
}

void MappaPerifericheEdit::Carica()
{
    PassoCaricamento([this] {
        setEnabled(true);
        gMappaPerifericheAperta = -1;
    });
    PassoCaricamento([this] {
        TestiLingua& testi = TestiLingua::Istanza();
        setWindowTitle(testi.Testo(431));
        RegistraMappaButton->setText(testi.Testo(214));
        AnnullaMappaButton->setText(testi.Testo(213));
        ChiudiMappaButton->setText(testi.Testo(219));
        ImpostaFontLingua({RegistraMappaButton, AnnullaMappaButton, ChiudiMappaButton, SensoreSelezionato});
    });
    PassoCaricamento([this] {
        ImgSensMappa[0]->setPixmap(IconaStore(TipoIcona::Generale, kIconaPeriferica));
        SetDimIcone();
    });
    PassoCaricamento([this] {
        RegistraMappaButton->setVisible(true);
        AnnullaMappaButton->setVisible(true);
    });
}

void MappaPerifericheEdit::LoadPerifericheOnMappa(qint16 ServId)
{
    // Every step goes on after a failure; a missing picture leaves the
    // picture box empty and the icons are placed all the same.
    EseguiProtetto([this, ServId] { CaricaFigura(m_immagine, FileMappaPeriferiche(ServId), objectName()); },
                   QStringLiteral("MappaPerifericheEdit:LoadPerifericheOnMappa"));
    EseguiProtetto(
        [this, ServId] {
            // Measured after CaricaFigura has resized the label, so it is the size of the new
            // picture, or of the 640 by 480 box when the picture is missing.
            const QSizeF figura(m_immagine->width() * kTwipsPerPixel, m_immagine->height() * kTwipsPerPixel);
            m_mappa.LoadPerifericheOnMappa(ServId, LatoIcona(), figura);
            PosizionaIcone();
        },
        QStringLiteral("MappaPerifericheEdit:LoadPerifericheOnMappa"));
}

void MappaPerifericheEdit::UnLoadPerifericheOnMappa()
{
    // The logic goes first, because PosizionaIcone rebuilds the icon labels from what m_mappa then
    // holds.
    m_mappa.UnLoadPerifericheOnMappa();
    PosizionaIcone();
}

QPixmap MappaPerifericheEdit::ImmagineIcona(int) const
{
    return IconaStore(TipoIcona::Generale, kIconaPeriferica);
}

QPointF MappaPerifericheEdit::PosizioneIcona(int i) const
{
    const IconaMappaPeriferiche& icona = m_mappa.Icona(i);
    return {icona.Left, icona.Top};
}

QString MappaPerifericheEdit::DescrizioneIcona(int i) const
{
    return TestoEtichettaIcona(4, m_mappa.Icona(i).Key);
}

void MappaPerifericheEdit::Registra()
{
    // Has to come before close(), whose closeEvent unloads m_mappa. If it throws, close() is not
    // reached and the window stays open.
    m_mappa.RegistraPosizioni();
    gBloccaLampeggioPeriferiche = 0;
    close();
}

void MappaPerifericheEdit::Annulla()
{
    m_mappa.Annulla();
    PosizionaIcone();
}

void MappaPerifericheEdit::Chiudi()
{
    gBloccaLampeggioPeriferiche = 0;
    close();
}

void MappaPerifericheEdit::closeEvent(QCloseEvent* evento)
{
    // However the window goes, the blinking is not left held.
    gBloccaLampeggioPeriferiche = 0;
    m_mappa.UnLoadPerifericheOnMappa();
    gMappaPerifericheAperta = 0;
    evento->accept();
}

// Setting the state back causes another state change event, but that one finds the window
// maximised and stops there. The visibility test leaves the state alone until the window is shown.
void MappaPerifericheEdit::changeEvent(QEvent* evento)
{
    PiazzaIcone::changeEvent(evento);
    // Always maximised.
    if (evento->type() == QEvent::WindowStateChange && isVisible() && !(windowState() & Qt::WindowMaximized))
        setWindowState(Qt::WindowMaximized);
}

} // namespace velkor
