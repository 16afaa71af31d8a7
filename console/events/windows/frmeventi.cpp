/*
 * Edits the per-code filter arrays through a working copy. The constructor copies gFiltri into
 * gFiltriModifica, fills the lists and connects the controls; from then on a change of selection
 * runs MostraSelezione, which loads the controls from the copy, and a change of a control runs
 * Memorizza, which writes to the copy. The flag m_aggiornamento separates the two directions, so
 * that loading a code is not taken for an edit. Salva copies the result back to gFiltri before it
 * closes, while Annulla only closes.
 */
#include "console/events/windows/frmeventi.h"

#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/base/finestra_principale.h"
#include "console/base/routine_comuni.h"
#include "console/base/suoni.h"
#include "console/events/codici_evento.h"
#include "console/base/windows/finestre_comuni.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

QPointer<FrmEventi> g_istanzaFrmEventi;

constexpr int kNumAzioni = 4;
// Language texts of the window-action options 0..3.
constexpr qint16 kTestiAzioni[kNumAzioni] = {175, 172, 174, 173};

// Gives the -1 or 0 form in which check box states are stored; MostraSelezione reads any nonzero
// value back as checked.
qint16 Flag(bool acceso)
{
    return acceso ? -1 : 0;
}

} // namespace

FrmEventi* FrmEventi::Istanza()
{
    if (!g_istanzaFrmEventi)
        g_istanzaFrmEventi = new FrmEventi();
    return g_istanzaFrmEventi;
}

// True as soon as Istanza has built the window, even before it is shown, and until closeEvent
// drops the pointer.
bool FrmEventi::Aperta()
{
    return !g_istanzaFrmEventi.isNull();
}

void FrmEventi::Mostra()
{
    // A window already open is reused with its unsaved edits, because only the constructor reloads
    // gFiltriModifica.
    FrmEventi* finestra = Istanza();
    finestra->show();
    PortaDavanti(finestra, CausaCorrente(CausaFinestra::Operatore));
}

FrmEventi::FrmEventi()
    : QWidget(nullptr, Qt::Dialog)
{
    setObjectName(QStringLiteral("FrmEventi"));
    setAttribute(Qt::WA_DeleteOnClose);
    TestiLingua& lingua = TestiLingua::Istanza();

    Frame1 = new QGroupBox(lingua.Testo(166), this);
    setWindowTitle(Frame1->title());
    Frame1->setObjectName(QStringLiteral("Frame1"));
    ListEV = new QListWidget(Frame1);
    ListEV->setObjectName(QStringLiteral("ListEV"));
    ListEV->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ListEV->setSortingEnabled(true);
    (new QVBoxLayout(Frame1))->addWidget(ListEV);

    FrameImpostazioni = new QGroupBox(this);
    FrameImpostazioni->setObjectName(QStringLiteral("FrameImpostazioni"));
    CheckBeep = new QCheckBox(lingua.Testo(169), FrameImpostazioni);
    CheckBeep->setObjectName(QStringLiteral("CheckBeep"));
    CheckMessaggio = new QCheckBox(lingua.Testo(170), FrameImpostazioni);
    CheckMessaggio->setObjectName(QStringLiteral("CheckMessaggio"));
    CheckStampa = new QCheckBox(lingua.Testo(210), FrameImpostazioni);
    CheckStampa->setObjectName(QStringLiteral("CheckStampa"));
    CheckRipeti = new QCheckBox(lingua.Testo(209), FrameImpostazioni);
    CheckRipeti->setObjectName(QStringLiteral("CheckRipeti"));
    ListaSuoni = new QListWidget(FrameImpostazioni);
    ListaSuoni->setObjectName(QStringLiteral("ListaSuoni"));

    FrameAttiva = new QGroupBox(lingua.Testo(171), FrameImpostazioni);
    FrameAttiva->setObjectName(QStringLiteral("FrameAttiva"));
    auto* azioni = new QButtonGroup(this);
    auto* colonnaAzioni = new QVBoxLayout(FrameAttiva);
    for (int i = 0; i < kNumAzioni; ++i) {
        auto* opzione = new QRadioButton(lingua.Testo(kTestiAzioni[i]), FrameAttiva);
        opzione->setObjectName(QStringLiteral("OptAttiva%1").arg(i));
        azioni->addButton(opzione, i);
        colonnaAzioni->addWidget(opzione);
        OptAttiva.push_back(opzione);
    }

    auto* impostazioni = new QVBoxLayout(FrameImpostazioni);
    impostazioni->addWidget(CheckBeep);
    impostazioni->addWidget(ListaSuoni);
    impostazioni->addWidget(CheckRipeti);
    impostazioni->addWidget(CheckMessaggio);
    impostazioni->addWidget(CheckStampa);
    impostazioni->addWidget(FrameAttiva);

    SalvaButton = new QPushButton(lingua.Testo(167), this);
    SalvaButton->setObjectName(QStringLiteral("SalvaButton"));
    AnnullaButton = new QPushButton(lingua.Testo(168), this);
    PulsanteEsc(this, AnnullaButton);
    AnnullaButton->setObjectName(QStringLiteral("AnnullaButton"));
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(SalvaButton);
    bottoni->addWidget(AnnullaButton);
    auto* riquadri = new QHBoxLayout;
    riquadri->addWidget(Frame1, 1);
    riquadri->addWidget(FrameImpostazioni, 1);
    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(riquadri);
    colonna->addLayout(bottoni);
    resize(640, 480);

    const QString fontName = lingua.FontName();
    if (!fontName.isEmpty()) {
        QFont carattere = font();
        carattere.setFamily(fontName);
        setFont(carattere);
    }
    CentraForm(this);

    // The working copy must be filled before the first row is selected below, since
    // MostraSelezione reads its values from it.
    CopiaFiltri(gFiltri, gFiltriModifica);
    CaricaListe();

    connect(ListEV, &QListWidget::itemSelectionChanged, this, &FrmEventi::MostraSelezione);
    connect(CheckBeep, &QCheckBox::toggled, this, [this](bool acceso) {
        if (!m_aggiornamento)
            Memorizza(&Filtri::BeepEv, Flag(acceso));
        // Runs during loading too, because the sound controls must follow the box whoever changed
        // it.
        AggiornaVisibilita();
    });
    connect(CheckMessaggio, &QCheckBox::toggled, this, [this](bool acceso) {
        if (!m_aggiornamento)
            Memorizza(&Filtri::MessEv, Flag(acceso));
    });
    connect(CheckStampa, &QCheckBox::toggled, this, [this](bool acceso) {
        if (!m_aggiornamento)
            Memorizza(&Filtri::StampaEv, Flag(acceso));
    });
    connect(CheckRipeti, &QCheckBox::toggled, this, [this](bool acceso) {
        if (!m_aggiornamento)
            Memorizza(&Filtri::RipetiSuono, Flag(acceso));
    });
    connect(azioni, &QButtonGroup::idToggled, this, [this](int id, bool scelta) {
        // A change of option reports two buttons: going from 1 to 3 gives (1, false) and (3,
        // true). Only the one switched on is stored.
        if (!m_aggiornamento && scelta)
            Memorizza(&Filtri::AttivaEv, static_cast<qint16>(id));
    });
    connect(ListaSuoni, &QListWidget::currentRowChanged, this, [this](int riga) {
        if (!m_aggiornamento && riga >= 0)
            Memorizza(&Filtri::SuonoEv, static_cast<qint16>(riga));
        // When the operator picks row 0, this may tick CheckRipeti, whose own handler then stores
        // -1 in RipetiSuono for the same codes.
        AggiornaRipeti();
    });
    connect(SalvaButton, &QPushButton::clicked, this, &FrmEventi::Salva);
    connect(AnnullaButton, &QPushButton::clicked, this, &FrmEventi::Annulla);

    // Selecting row 0 emits itemSelectionChanged and so reaches MostraSelezione through the
    // connection above. An empty list emits nothing, so the controls are set to their neutral
    // state directly.
    if (ListEV->count() > 0)
        ListEV->setCurrentRow(0);
    else
        MostraSelezione();

    // Holds the main window until it closes.
    TieniFinoAllaChiusura(this, FinestraPrincipale());
}

void FrmEventi::CaricaListe()
{
    // The lower of the two limits keeps the listed codes inside the filter arrays, which
    // MostraSelezione indexes without a check of its own.
    const qint16 ultimo = std::min(gMaxCodEvento, kMaxCodFiltro);
    for (qint16 codice = 1; codice <= ultimo; ++codice) {
        if (!Codice(codice).EventoinFiltro)
            continue;
        auto* voce = new QListWidgetItem(GetDescrEvento(codice));
        // The list sorts itself by text, so a row number says nothing about the code; the code
        // travels with the item.
        voce->setData(Qt::UserRole, codice);
        ListEV->addItem(voce);
    }
    ListaSuoni->addItem(TestiLingua::Istanza().Testo(169));
    // A slot that is not valid still gets an empty row. Row numbers thus stay equal to slot
    // numbers, which is what SuonoEv stores: slot 5 is at row 5, after the plain beep at row 0.
    for (int slot = 1; slot <= kNumSuoni; ++slot)
        ListaSuoni->addItem(gNomiSuoni.Valido(slot) ? gNomiSuoni[slot] : QString());
}

std::vector<qint16> FrmEventi::CodiciSelezionati() const
{
    std::vector<qint16> codici;
    for (int riga = 0; riga < ListEV->count(); ++riga) {
        const QListWidgetItem* voce = ListEV->item(riga);
        if (voce->isSelected())
            codici.push_back(static_cast<qint16>(voce->data(Qt::UserRole).toInt()));
    }
    return codici;
}

void FrmEventi::MostraSelezione()
{
    // The setters below emit the same signals as the operator's clicks. Without this flag, showing
    // a code would write values back, and the neutral values for a multiple selection would
    // overwrite all the selected codes.
    m_aggiornamento = true;
    const std::vector<qint16> codici = CodiciSelezionati();
    if (codici.size() == 1) {
        const qint16 c = codici.front();
        const Filtri& f = gFiltriModifica;
        CheckBeep->setChecked(f.BeepEv[c] != 0);
        CheckMessaggio->setChecked(f.MessEv[c] != 0);
        CheckStampa->setChecked(f.StampaEv[c] != 0);
        CheckRipeti->setChecked(f.RipetiSuono[c] != 0);
        // A stored action outside 0..3 is shown as option 0: a 7, for example, selects the first
        // button, but the 7 stays in the working copy until another option is chosen.
        const int azione = f.AttivaEv[c] >= 0 && f.AttivaEv[c] < kNumAzioni ? f.AttivaEv[c] : 0;
        OptAttiva[azione]->setChecked(true);
        // A sound number outside 0..kNumSuoni is likewise shown as the plain beep, without
        // changing the stored number.
        ListaSuoni->setCurrentRow(f.SuonoEv[c] >= 0 && f.SuonoEv[c] <= kNumSuoni ? f.SuonoEv[c] : 0);
        FrameImpostazioni->setTitle(GetDescrEvento(c));
    } else {
        // Several codes (or none): the controls show nothing of any of them.
        CheckBeep->setChecked(false);
        CheckMessaggio->setChecked(false);
        CheckStampa->setChecked(false);
        // Checked, unlike the other boxes, to agree with row 0 of the sound list, for which
        // AggiornaRipeti forces the repeat.
        CheckRipeti->setChecked(true);
        OptAttiva[0]->setChecked(true);
        ListaSuoni->setCurrentRow(0);
        FrameImpostazioni->setTitle(QString());
    }
    // Called directly because setCurrentRow emits nothing when the row stays the same. It must
    // come before the flag is lowered, so that a forced tick is only shown and not stored.
    AggiornaRipeti();
    m_aggiornamento = false;
    AggiornaVisibilita();
}

void FrmEventi::AggiornaVisibilita()
{
    const bool beep = CheckBeep->isChecked();
    ListaSuoni->setVisible(beep);
    CheckRipeti->setVisible(beep);
}

// Locks CheckRipeti in the checked state for row 0, and also for -1, when the list has no current
// row. A sound slot, row 1 or higher, unlocks the box and leaves its state alone.
void FrmEventi::AggiornaRipeti()
{
    // The plain beep always repeats until silenced.
    if (ListaSuoni->currentRow() <= 0) {
        if (!CheckRipeti->isChecked())
            CheckRipeti->setChecked(true);
        CheckRipeti->setEnabled(false);
    } else {
        CheckRipeti->setEnabled(true);
    }
}

void FrmEventi::Memorizza(Filtri::Valori Filtri::*valori, qint16 valore)
{
    // With codes 12 and 40 selected, ticking CheckStampa writes -1 to StampaEv[12] and
    // StampaEv[40]. With nothing selected, no value is written.
    for (qint16 c : CodiciSelezionati())
        if (c >= 1 && c <= kMaxCodFiltro)
            (gFiltriModifica.*valori)[c] = valore;
    // Gives the keyboard back to the code list, so the operator can move on to the next code.
    ListEV->setFocus();
}

void FrmEventi::Salva()
{
    // gFiltri must hold the edits before SetFiltri is called, since that call is given gFiltri and
    // not the working copy.
    CopiaFiltri(gFiltriModifica, gFiltri);
    SetFiltri(gFiltri);
    close();
}

void FrmEventi::Annulla()
{
    // gFiltri has not been touched, and the next constructor overwrites the abandoned edits in
    // gFiltriModifica.
    close();
}

void FrmEventi::closeEvent(QCloseEvent* evento)
{
    // Deletion follows the close with a delay; clearing the pointer now makes Aperta false and
    // lets Istanza build a fresh window meanwhile.
    if (g_istanzaFrmEventi == this)
        g_istanzaFrmEventi.clear();
    evento->accept();
}

} // namespace velkor
