/*
 * Edits one sector of gPerifericaEdit in a dialog that exists once at a time. The constructor
 * copies the sector's fields into the controls, and Registra copies them back into the same
 * record, reloads the sector list if it is open and closes. Closing by the other button drops what
 * was typed, since nothing is written before Registra. Mostra and closeEvent share the instance
 * pointer: the first decides by it whether to reuse or create a window, the second empties it as
 * soon as a window closes.
 */
#include "console/installation/windows/frmimpsettore.h"

#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/routine_comuni.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/installation/elenco_periferiche.h"
#include "console/installation/periferica_edit.h"
#include "console/installation/windows/frmimpperiferiche.h"
#include "console/installation/windows/frmlsettori.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velkor {

namespace {

// Does not own the window: the widget deletes itself on close, and a QPointer turns null by itself
// once its object is gone.
QPointer<FrmImpSettore> g_istanzaFrmImpSettore;

// Window size in twips, divided by kTwipsPerPixel before resize.
constexpr double kLarghezzaSettore = 8895;
constexpr double kAltezzaSettore = 5310;

} // namespace

// Shows the editor for sector n. If sector 2 is open and 3 is asked for, the editor of 2 is closed
// without saving and a new one is built; if 3 is already open, that window comes back with the
// text typed so far.
FrmImpSettore* FrmImpSettore::Mostra(qint16 n, QWidget* tenuta)
{
    if (g_istanzaFrmImpSettore && g_istanzaFrmImpSettore->Settore() != n)
        g_istanzaFrmImpSettore->close();
    // Must be read after the close above: closeEvent runs inside close() and empties the pointer,
    // so a change of sector counts as a new window here.
    const bool nuova = !g_istanzaFrmImpSettore;
    if (nuova)
        g_istanzaFrmImpSettore = new FrmImpSettore(n);
    MostraTenendo(g_istanzaFrmImpSettore, tenuta, nuova);
    return g_istanzaFrmImpSettore;
}

FrmImpSettore* FrmImpSettore::Esistente()
{
    return g_istanzaFrmImpSettore;
}

FrmImpSettore::FrmImpSettore(qint16 n)
    : QWidget(nullptr, Qt::Dialog)
    , m_settore(n)
{
    setObjectName(QStringLiteral("FrmImpSettore"));
    setAttribute(Qt::WA_DeleteOnClose);
    TestiLingua& testi = TestiLingua::Istanza();

    PanelSettori = new QGroupBox(this);
    PanelSettori->setObjectName(QStringLiteral("PanelSettori"));
    RegistraSettoreButton = new QPushButton(testi.Testo(138), PanelSettori);
    RegistraSettoreButton->setObjectName(QStringLiteral("RegistraSettoreButton"));
    ChiudiSettoreButton = new QPushButton(testi.Testo(224), PanelSettori);
    PulsanteEsc(this, ChiudiSettoreButton);
    ChiudiSettoreButton->setObjectName(QStringLiteral("ChiudiSettoreButton"));
    auto* alto = new QHBoxLayout(PanelSettori);
    alto->addStretch();
    alto->addWidget(RegistraSettoreButton);
    alto->addWidget(ChiudiSettoreButton);

    Scheda = new QTabWidget(this);
    auto* pagina = new QWidget(Scheda);
    auto* colonna = new QVBoxLayout(pagina);
    // Text numbers of the four box captions, in the order of FrmDescrizione; 0 gives an empty
    // caption, because the check box in box 1 carries its own text.
    const qint16 titoli[] = {472, 0, 325, 323};
    for (int i = 0; i < 4; ++i) {
        auto* riquadro = new QGroupBox(titoli[i] ? testi.Testo(titoli[i]) : QString(), pagina);
        riquadro->setObjectName(QStringLiteral("FrmDescrizione(%1)").arg(i));
        FrmDescrizione.push_back(riquadro);
    }
    Descrizione = new QLineEdit(FrmDescrizione[0]);
    Descrizione->setObjectName(QStringLiteral("Descrizione"));
    Descrizione->setMaxLength(30);
    Abilitato = new QCheckBox(testi.Testo(324), FrmDescrizione[1]);
    Abilitato->setObjectName(QStringLiteral("Abilitato"));
    NoteSett = new QPlainTextEdit(FrmDescrizione[2]);
    NoteSett->setObjectName(QStringLiteral("NoteSett"));
    CodiceUso = new QLineEdit(FrmDescrizione[3]);
    CodiceUso->setObjectName(QStringLiteral("CodiceUso"));
    // QLineEdit also cuts text set by code, so a longer stored value would be shown, and then
    // saved, as its first four characters.
    CodiceUso->setMaxLength(4);
    const std::pair<int, QWidget*> contenuti[] = {{0, Descrizione}, {1, Abilitato}, {2, NoteSett}, {3, CodiceUso}};
    for (const auto& [i, controllo] : contenuti) {
        (new QVBoxLayout(FrmDescrizione[static_cast<size_t>(i)]))->addWidget(controllo);
        // The notes box alone gets a stretch factor, so it takes the extra height when the window
        // grows.
        colonna->addWidget(FrmDescrizione[static_cast<size_t>(i)], i == 2 ? 1 : 0);
    }
    Scheda->addTab(pagina, testi.Testo(132));
    Scheda->setFont(ChiudiSettoreButton->font());

    auto* tutto = new QVBoxLayout(this);
    tutto->addWidget(PanelSettori);
    tutto->addWidget(Scheda, 1);
    resize(static_cast<int>(kLarghezzaSettore / kTwipsPerPixel), static_cast<int>(kAltezzaSettore / kTwipsPerPixel));

    // The Orbex family has no use code per sector.
    const FrmImpPeriferiche* editor = FrmImpPeriferiche::Esistente();
    // The option chosen in the open peripheral editor comes first; the type in the record serves
    // when that window does not exist.
    const qint16 tipo = editor ? editor->TipoScelto() : gPerifericaEdit.Tipo;
    // The box is hidden, not left out: its field is still filled below and written back by
    // Registra, so the stored code is not blanked for these types.
    FrmDescrizione[3]->setVisible(!TipoOrbex(tipo));
    ImpostaFontLingua({RegistraSettoreButton, ChiudiSettoreButton, FrmDescrizione[0], FrmDescrizione[1],
                       FrmDescrizione[2], FrmDescrizione[3], Descrizione, Abilitato, NoteSett, CodiceUso});

    const TSettore& settore = gPerifericaEdit.Settori[n];
    PanelSettori->setTitle(TitoloSettore(gPerifericaEdit.CodPeriferica, n, settore));
    setWindowTitle(PanelSettori->title().trimmed());
    Descrizione->setText(settore.Descrizione);
    // Any nonzero value shows as ticked, while Registra stores -1 for ticked: a stored 1 becomes
    // -1 after a save.
    Abilitato->setChecked(settore.Attivo != 0);
    NoteSett->setPlainText(settore.NoteSett);
    CodiceUso->setText(settore.CodiceUso);

    connect(RegistraSettoreButton, &QPushButton::clicked, this, &FrmImpSettore::Registra);
    connect(ChiudiSettoreButton, &QPushButton::clicked, this, &QWidget::close);
}

void FrmImpSettore::Registra()
{
    if (m_settore >= 1 && m_settore <= kMaxSettori) {
        TSettore& settore = gPerifericaEdit.Settori[m_settore];
        settore.Descrizione = Descrizione->text();
        settore.Attivo = Abilitato->isChecked() ? -1 : 0;
        settore.CodiceUso = CodiceUso->text();
        settore.NoteSett = NoteSett->toPlainText();
    }
    // The list is reloaded after the record has been written, so that it can pick up the new
    // values.
    if (FrmLSettori* lista = FrmLSettori::Esistente())
        lista->LoadLT();
    close();
}

void FrmImpSettore::closeEvent(QCloseEvent* evento)
{
    // WA_DeleteOnClose deletes the window later, from the event loop. Without clearing the pointer
    // now, Mostra would take the closing window for a live one and reuse it. The test keeps a
    // window from clearing a pointer that belongs to another.
    if (g_istanzaFrmImpSettore == this)
        g_istanzaFrmImpSettore.clear();
    evento->accept();
}

} // namespace velkor
