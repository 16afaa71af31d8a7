/*
 * Edits one operator: personal data, password, access flags and the command level of each
 * category. Carica fills gOperatoreInModifica, blank or from the stored operator as
 * gNuovoOperatore tells, and copies it to the controls; Registra copies the controls back and
 * saves the record. In between, FrmAlcune may change the same record for one category, which is
 * why it is shared and why that window is closed along with this one. gNuovoOperatore and
 * gCodOperatoreSelezionato must be set before Mostra creates the window, since the constructor
 * calls Carica.
 */
#include "console/devices/windows/frmimpoperatori.h"

#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "common/testo_acceleratore.h"
#include "common/windows/tasto_esc.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/gestione_operatori.h"
#include "console/devices/operatori.h"
#include "console/devices/windows/frmalcune.h"
#include "console/devices/windows/frmloperatori.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velkor {

namespace {

// Holds the one editor. The window deletes itself on close, so nothing here has to free it.
QPointer<FrmImpOperatori> g_istanzaFrmImpOperatori;

// Box -> maximum length of the personal data and the password.
constexpr int kLunghezze[8] = {30, 30, 40, 6, 30, 4, 16, 10};
// Label -> text.
constexpr qint16 kTestiEtichette[6] = {300, 276, 277, 278, 279, 280};
// Access flag -> caption.
constexpr qint16 kTestiAccessi[kAccessiOperatore] = {301, 302, 303, 468, 305, 306, 307, 395, 291,
                                                      430, 519, 117, 363, 366, 373, 376, 95, 431,
                                                      274, 495, 359, 358, 566, 574, 576, 595};
// The save the database refused.
constexpr qint16 kTestoNonRegistrato = 720;
// Category -> caption.
constexpr qint16 kTestiCategorie[kCategorieComando] = {283, 284, 285, 286, 359, 358, 605, 606, 607};

// One frame of the access tab: its index in FrmDatiOperatore, its caption text and its flags in
// the order shown, which is not their numeric order.
struct GruppoAccessi {
    int frame;
    qint16 testo;
    std::vector<int> flag;
};

} // namespace

FrmImpOperatori* FrmImpOperatori::Mostra()
{
    // Carica runs only in the constructor. While the editor is open, a further call returns it
    // with what has been typed and loads no other operator.
    if (!g_istanzaFrmImpOperatori)
        g_istanzaFrmImpOperatori = new FrmImpOperatori();
    MostraTenendo(g_istanzaFrmImpOperatori, FrmLOperatori::Caricata());
    return g_istanzaFrmImpOperatori;
}

FrmImpOperatori* FrmImpOperatori::Aperta()
{
    return g_istanzaFrmImpOperatori.data();
}

FrmImpOperatori::FrmImpOperatori()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmImpOperatori"));
    setAttribute(Qt::WA_DeleteOnClose);
    TestiLingua& testi = TestiLingua::Istanza();

    PanelOperatori = new QGroupBox(this);
    PanelOperatori->setObjectName(QStringLiteral("PanelOperatori"));
    RegistraOperatoreButton = new QPushButton(testi.Testo(167), PanelOperatori);
    RegistraOperatoreButton->setObjectName(QStringLiteral("RegistraOperatoreButton"));
    ChiudiOperatoreButton = new QPushButton(testi.Testo(168), PanelOperatori);
    PulsanteEsc(this, ChiudiOperatoreButton);
    ChiudiOperatoreButton->setObjectName(QStringLiteral("ChiudiOperatoreButton"));
    StatoRegistrazione = new QLabel(PanelOperatori);
    StatoRegistrazione->setObjectName(QStringLiteral("StatoRegistrazione"));
    StatoRegistrazione->setWordWrap(true);
    StatoRegistrazione->setStyleSheet(QStringLiteral("color: #b00000; font-weight: bold"));
    // Hidden until a save is refused; Registra then fills it and shows it.
    StatoRegistrazione->hide();
    auto* pannello = new QHBoxLayout(PanelOperatori);
    pannello->addWidget(StatoRegistrazione, 1);
    pannello->addStretch();
    pannello->addWidget(RegistraOperatoreButton);
    pannello->addWidget(ChiudiOperatoreButton);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* tabDati = new QWidget;
    auto* tabAccessi = new QWidget;
    auto* tabComandi = new QWidget;
    auto* tabVideo = new QWidget;
    SSTab1->addTab(tabDati, testi.Testo(511));
    SSTab1->addTab(tabAccessi, testi.Testo(512));
    SSTab1->addTab(tabComandi, testi.Testo(513));
    SSTab1->addTab(tabVideo, testi.Testo(574));

    // Tab 0: personal data and password.
    FrmDatiOperatore.assign(7, nullptr);
    FrmDatiOperatore[0] = new QGroupBox(testi.Testo(290), tabDati);
    FrmDatiOperatore[1] = new QGroupBox(testi.Testo(298), tabDati);
    Descrizione.assign(8, nullptr);
    // Boxes 0 to 6 go to the data frame; box 7, the password, gets a frame of its own.
    for (int i = 0; i < 8; ++i) {
        Descrizione[i] = new QLineEdit(FrmDatiOperatore[i < 7 ? 0 : 1]);
        Descrizione[i]->setObjectName(QStringLiteral("Descrizione(%1)").arg(i));
        Descrizione[i]->setMaxLength(kLunghezze[i]);
    }
    Descrizione[7]->setEchoMode(QLineEdit::Password);
    LblDatiOperatore.assign(6, nullptr);
    auto* griglia = new QGridLayout(FrmDatiOperatore[0]);
    // There are six labels for seven boxes, because label 0 serves boxes 0 and 1 on the same line.
    // From box 2 on, the row is therefore the box number less one: box 6 sits in row 5, beside
    // label 5.
    for (int l = 0; l < 6; ++l) {
        LblDatiOperatore[l] = new QLabel(testi.Testo(kTestiEtichette[l]), FrmDatiOperatore[0]);
        LblDatiOperatore[l]->setObjectName(QStringLiteral("LblDatiOperatore(%1)").arg(l));
        griglia->addWidget(LblDatiOperatore[l], l, 0);
    }
    griglia->addWidget(Descrizione[0], 0, 1);
    griglia->addWidget(Descrizione[1], 0, 2);
    for (int i = 2; i <= 6; ++i)
        griglia->addWidget(Descrizione[i], i - 1, 1, 1, 2);
    auto* password = new QVBoxLayout(FrmDatiOperatore[1]);
    password->addWidget(Descrizione[7]);
    auto* colonnaDati = new QVBoxLayout(tabDati);
    colonnaDati->addWidget(FrmDatiOperatore[0]);
    colonnaDati->addWidget(FrmDatiOperatore[1]);
    colonnaDati->addStretch();

    // Tab 1: the access flags in four groups; the others are never shown.
    Accesso.assign(kAccessiOperatore, nullptr);
    // A check box is made for each flag, even for those no group lists (3, 7, 10, 20, 21 and 25).
    // Carica and Registra go through the whole vector, so a hidden flag keeps the stored state of
    // an existing operator and is set for a new one.
    for (int a = 0; a < kAccessiOperatore; ++a) {
        Accesso[a] = new QCheckBox(SenzaAcceleratore(testi.Testo(kTestiAccessi[a])), tabAccessi);
        Accesso[a]->setObjectName(QStringLiteral("Accesso(%1)").arg(a));
        Accesso[a]->setVisible(false);
    }
    const GruppoAccessi gruppi[] = {
        {3, 89, {1, 0, 14, 15, 2, 6, 12, 9, 16, 17}},
        {4, 461, {8, 11}},
        {5, 99, {4, 18, 19, 22}},
        {6, 299, {5, 13, 24, 23}},
    };
    auto* colonnaAccessi = new QVBoxLayout(tabAccessi);
    for (const GruppoAccessi& g : gruppi) {
        auto* cornice = new QGroupBox(SenzaAcceleratore(testi.Testo(g.testo)), tabAccessi);
        cornice->setObjectName(QStringLiteral("FrmDatiOperatore(%1)").arg(g.frame));
        FrmDatiOperatore[g.frame] = cornice;
        auto* voci = new QVBoxLayout(cornice);
        for (int a : g.flag) {
            // setParent hides a widget, so the box has to be made visible after the move, not
            // before.
            Accesso[a]->setParent(cornice);
            Accesso[a]->setVisible(true);
            voci->addWidget(Accesso[a]);
        }
        colonnaAccessi->addWidget(cornice);
    }
    colonnaAccessi->addStretch();

    // Tabs 2 and 3: the command categories, 3, 2, 1, 0, 4, 5, then 6, 7, 8.
    LivelloComandi.assign(kCategorieComando, nullptr);
    Nessuna.assign(kCategorieComando, nullptr);
    Tutte.assign(kCategorieComando, nullptr);
    Alcune.assign(kCategorieComando, nullptr);
    SoloConPassword.assign(kCategorieComando, nullptr);
    auto* colonnaComandi = new QVBoxLayout(tabComandi);
    auto* colonnaVideo = new QVBoxLayout(tabVideo);
    // The order of this list is the order on screen, while k remains the index used in the record
    // and in gCategoriaAlcune. Categories 0 to 5 go to the command tab, 6 to 8 to the video tab.
    for (int k : {3, 2, 1, 0, 4, 5, 6, 7, 8}) {
        QWidget* tab = k < 6 ? tabComandi : tabVideo;
        auto* cornice = new QGroupBox(SenzaAcceleratore(testi.Testo(kTestiCategorie[k])), tab);
        cornice->setObjectName(QStringLiteral("LivelloComandi(%1)").arg(k));
        LivelloComandi[k] = cornice;
        Nessuna[k] = new QCheckBox(testi.Testo(287), cornice);
        Nessuna[k]->setObjectName(QStringLiteral("Nessuna(%1)").arg(k));
        Tutte[k] = new QCheckBox(testi.Testo(288), cornice);
        Tutte[k]->setObjectName(QStringLiteral("Tutte(%1)").arg(k));
        Alcune[k] = new QPushButton(testi.Testo(289), cornice);
        Alcune[k]->setObjectName(QStringLiteral("Alcune(%1)").arg(k));
        SoloConPassword[k] = new QCheckBox(testi.Testo(508), cornice);
        SoloConPassword[k]->setObjectName(QStringLiteral("SoloConPassword(%1)").arg(k));
        auto* riga = new QHBoxLayout(cornice);
        riga->addWidget(Nessuna[k]);
        riga->addWidget(Tutte[k]);
        riga->addWidget(Alcune[k]);
        riga->addStretch();
        riga->addWidget(SoloConPassword[k]);
        // For these two categories the box exists but is not shown; its state is still loaded and
        // saved with the others.
        if (k == 7 || k == 8)
            SoloConPassword[k]->setVisible(false);
        (k < 6 ? colonnaComandi : colonnaVideo)->addWidget(cornice);

        // Tutte and Nessuna exclude each other, yet both may be off, which means that only some
        // items are granted. The clicked signal comes from the user alone: setChecked does not
        // raise it, so the two handlers cannot trigger each other.
        connect(Tutte[k], &QCheckBox::clicked, this, [this, k](bool spuntata) {
            if (spuntata)
                Nessuna[k]->setChecked(false);
            AggiornaAlcune(k);
        });
        connect(Nessuna[k], &QCheckBox::clicked, this, [this, k](bool spuntata) {
            if (spuntata)
                Tutte[k]->setChecked(false);
            AggiornaAlcune(k);
        });
        connect(Alcune[k], &QPushButton::clicked, this,
                [this, k] { EseguiProtetto([this, k] { ApriAlcune(k); }, QStringLiteral("error Alcune")); });
    }
    colonnaComandi->addStretch();
    colonnaVideo->addStretch();

    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(PanelOperatori);
    colonna->addWidget(SSTab1, 1);

    // Only the family is replaced, so the tabs keep their own font size; an empty name leaves the
    // font as it is.
    QFont carattereTab = SSTab1->font();
    if (!testi.FontName().isEmpty()) {
        carattereTab.setFamily(testi.FontName());
        SSTab1->setFont(carattereTab);
    }
    ImpostaFontLingua({PanelOperatori, RegistraOperatoreButton, ChiudiOperatoreButton});

    // For a new operator this is what turns Save on, once a password has been typed.
    connect(Descrizione[7], &QLineEdit::textChanged, this,
            [this](const QString& testo) { RegistraOperatoreButton->setEnabled(!testo.isEmpty()); });
    connect(RegistraOperatoreButton, &QPushButton::clicked, this,
            [this] { EseguiProtetto([this] { Registra(); }, QStringLiteral("error RegistraOperatoreButton")); });
    connect(ChiudiOperatoreButton, &QPushButton::clicked, this, &QWidget::close);

    // Runs after the connections, and sets the state of Save itself once it has cleared the
    // password box.
    Carica();
    adjustSize();
    CentraForm(this);
}

void FrmImpOperatori::Carica()
{
    TOperatore& rec = gOperatoreInModifica;
    const bool nuovo = gNuovoOperatore != 0;
    // For a new operator the code is assigned after the load, because LoadOperatore fills the
    // whole record and would overwrite it.
    if (nuovo) {
        LoadOperatore(kNessunOperatore, rec, true);
        rec.CodOperatore = gCodOperatoreSelezionato;
    } else {
        LoadOperatore(gCodOperatoreSelezionato, rec, true);
    }
    // Built after the load, as it shows the code held in the record. The panel keeps its leading
    // blank; the title bar gets the same words trimmed.
    PanelOperatori->setTitle(QLatin1Char(' ') + TestiLingua::Istanza().Testo(361) + QLatin1Char(' ')
                             + rec.CodOperatore);
    setWindowTitle(PanelOperatori->title().trimmed());
    const QString campi[7] = {rec.Cognome, rec.Nome, rec.Indirizzo, rec.Cap, rec.Citta, rec.Provincia, rec.Telefono};
    for (int i = 0; i < 7; ++i)
        Descrizione[i]->setText(nuovo ? QString() : campi[i]);
    // Never a stored password: an existing operator keeps his when the box stays empty.
    Descrizione[7]->clear();
    // Must follow the clearing of the password box, whose handler would turn Save off. An existing
    // operator can thus be saved with the box left empty, a new one cannot.
    RegistraOperatoreButton->setEnabled(!nuovo);
    // A new operator starts with each access flag on. For an existing one a nonzero value counts
    // as on, not just the -1 that Registra writes.
    for (int a = 0; a < kAccessiOperatore; ++a)
        Accesso[a]->setChecked(nuovo || rec.Accessi[a] != 0);
    // Level 1 checks Tutte, level 0 checks Nessuna, and level 2 leaves both off. A new operator
    // gets Tutte for categories 0 to 3 and neither box for 4 to 8, which would be saved as level
    // 2.
    for (int k = 0; k < kCategorieComando; ++k) {
        if (nuovo) {
            Tutte[k]->setChecked(k <= 3);
            Nessuna[k]->setChecked(false);
            SoloConPassword[k]->setChecked(false);
        } else {
            SoloConPassword[k]->setChecked(rec.SoloConPassword[k] != 0);
            Tutte[k]->setChecked(rec.Livello[k] == 1);
            Nessuna[k]->setChecked(rec.Livello[k] == 0);
        }
        // Called by hand because the boxes were set with setChecked, which does not reach the
        // click handlers.
        AggiornaAlcune(k);
    }
}

void FrmImpOperatori::AggiornaAlcune(int k)
{
    // The list of single items matters only at level 2, so its button is on only when neither box
    // is checked.
    Alcune[k]->setEnabled(!Tutte[k]->isChecked() && !Nessuna[k]->isChecked());
}

void FrmImpOperatori::ApriAlcune(int k)
{
    // Set before Mostra, whose constructor reads it. It counts from 1: category 3 is passed as 4
    // and becomes 3 again in FrmAlcune.
    gCategoriaAlcune = static_cast<qint16>(k + 1);
    FrmAlcune::Mostra();
}

// Copies the controls into the shared record and then saves it. The single items chosen in
// FrmAlcune are not touched here; they are already in the record and go out with it.
void FrmImpOperatori::Registra()
{
    TOperatore& rec = gOperatoreInModifica;
    QString* campi[8] = {&rec.Cognome, &rec.Nome, &rec.Indirizzo, &rec.Cap,
                         &rec.Citta,   &rec.Provincia, &rec.Telefono, &rec.Password};
    for (int i = 0; i < 8; ++i)
        *campi[i] = Descrizione[i]->text();
    // The blank is added even when one part is empty, so a surname alone ends with a blank.
    rec.NomeOperatore = rec.Cognome + QLatin1Char(' ') + rec.Nome;
    for (int a = 0; a < kAccessiOperatore; ++a)
        rec.Accessi[a] = Accesso[a]->isChecked() ? qint16(-1) : qint16(0);
    for (int k = 0; k < kCategorieComando; ++k) {
        rec.SoloConPassword[k] = SoloConPassword[k]->isChecked() ? qint16(-1) : qint16(0);
        // The reverse of what Carica does: Tutte gives 1, Nessuna gives 0 and neither gives 2.
        // Tutte is tested first.
        rec.Livello[k] = Tutte[k]->isChecked() ? 1 : (Nessuna[k]->isChecked() ? 0 : 2);
    }
    // On a refusal the window stays open with the message, and a further Save copies the controls
    // into the record again.
    if (!RegistraOperatore()) {
        // What was typed stays in the editor: the operator may try again or close.
        StatoRegistrazione->setText(TestiLingua::Istanza().Testo(kTestoNonRegistrato));
        StatoRegistrazione->show();
        return;
    }
    close();
}

void FrmImpOperatori::closeEvent(QCloseEvent* evento)
{
    // FrmAlcune works on the record of this editor, so it must not outlive it; closing it this way
    // drops a choice not yet saved there.
    if (FrmAlcune* alcune = FrmAlcune::Aperta())
        alcune->close();
    // Reset on each close, saved or not, so that the next opening counts as an existing operator
    // unless the opener sets it again.
    gNuovoOperatore = 0;
    if (g_istanzaFrmImpOperatori == this)
        g_istanzaFrmImpOperatori.clear();
    evento->accept();
}

} // namespace velkor
