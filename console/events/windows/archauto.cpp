/*
 * Edits the archiving settings held in gDatiStorico. The constructor builds the controls, wires
 * them and then loads the settings into them, so that loading runs the same handlers as an
 * operator's click. Changes stay in the controls until Salva copies them back and calls
 * SaveDatiStorico; closing by the other button drops them. The two "now" buttons act apart from
 * this, raising their request flags at once without saving anything.
 */
#include "console/events/windows/archauto.h"

#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/base/finestra_principale.h"
#include "console/base/stato_console.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/events/calendario_archivio.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
// The single open window. Being a QPointer, it also becomes null if the window is destroyed by
// another way than closeEvent.
QPointer<ArchAuto> g_istanzaArchAuto;

QString TestoGiorno(const QDate& giorno)
{
    return giorno.toString(QStringLiteral("dd/MM/yyyy"));
}

// One group of period options with the label of its next due day.
QGroupBox* Periodi(QWidget* padre, qint16 titolo, std::initializer_list<qint16> testi,
                   std::vector<QRadioButton*>& opzioni, QLabel*& prossimo, QDate (*calcola)(qint16&))
{
    TestiLingua& lingua = TestiLingua::Istanza();
    auto* riquadro = new QGroupBox(lingua.Testo(titolo), padre);
    auto* gruppo = new QButtonGroup(riquadro);
    auto* colonna = new QVBoxLayout(riquadro);
    prossimo = new QLabel(riquadro);
    int i = 0;
    for (qint16 testo : testi) {
        auto* opzione = new QRadioButton(lingua.Testo(testo), riquadro);
        // The button id is the option's position, and that position is the period number stored in
        // gDatiStorico: with four texts the ids run 0 to 3. Reordering the texts would change the
        // meaning of saved settings.
        gruppo->addButton(opzione, i++);
        colonna->addWidget(opzione);
        opzioni.push_back(opzione);
    }
    colonna->addWidget(prossimo);
    // idClicked comes from a click, by the operator or through click(), and not from setChecked;
    // Scegli depends on this to fill the label. calcola takes its period by reference, so it gets
    // a local copy, and a change it made there would not move the selected option.
    QObject::connect(gruppo, &QButtonGroup::idClicked, riquadro, [prossimo, calcola](int id) {
        qint16 periodo = static_cast<qint16>(id);
        prossimo->setText(TestoGiorno(calcola(periodo)));
    });
    return riquadro;
}

// Selects a stored period by clicking its option, which also writes the next due day. A period
// outside the list selects nothing and leaves the label empty: with three options, 2 is taken and
// 3 is ignored.
void Scegli(std::vector<QRadioButton*>& opzioni, qint16 periodo)
{
    if (periodo >= 0 && periodo < static_cast<qint16>(opzioni.size()))
        opzioni[periodo]->click();
}

// Returns the position of the checked option, or prima when none is checked, so a stored period
// that Scegli could not show survives a save unchanged.
qint16 Scelta(const std::vector<QRadioButton*>& opzioni, qint16 prima)
{
    for (size_t i = 0; i < opzioni.size(); ++i)
        if (opzioni[i]->isChecked())
            return static_cast<qint16>(i);
    return prima;
}
} // namespace

ArchAuto* ArchAuto::Esistente()
{
    return g_istanzaArchAuto;
}

ArchAuto* ArchAuto::Mostra()
{
    if (!g_istanzaArchAuto)
        g_istanzaArchAuto = new ArchAuto();
    g_istanzaArchAuto->show();
    PortaDavanti(g_istanzaArchAuto, CausaCorrente(CausaFinestra::Operatore));
    return g_istanzaArchAuto;
}

ArchAuto::ArchAuto()
    : QWidget(nullptr, Qt::Dialog)
{
    setObjectName(QStringLiteral("ArchAuto"));
    setAttribute(Qt::WA_DeleteOnClose);
    TestiLingua& lingua = TestiLingua::Istanza();
    FrmArchAuto = new QGroupBox(lingua.Testo(495), this);
    setWindowTitle(FrmArchAuto->title());
    Automatica = new QCheckBox(lingua.Testo(496), FrmArchAuto);
    FrmCreazione = Periodi(FrmArchAuto, 506, {497, 498, 499, 500}, CreaArchivio, ProssimaCreazione, CalcolaProssimaCreazione);
    FrmTravaso = Periodi(FrmArchAuto, 507, {501, 502, 503}, TrasfDati, ProssimoTravaso, CalcolaProssimoTravaso);
    CreaStoricoOraButton = new QPushButton(lingua.Testo(504), this);
    TravasaOraButton = new QPushButton(lingua.Testo(505), this);
    SalvaButton = new QPushButton(lingua.Testo(167), this);
    ChiudiButton = new QPushButton(lingua.Testo(168), this);
    PulsanteEsc(this, ChiudiButton);
    auto* periodi = new QHBoxLayout;
    periodi->addWidget(FrmCreazione);
    periodi->addWidget(FrmTravaso);
    auto* dentro = new QVBoxLayout(FrmArchAuto);
    dentro->addWidget(Automatica);
    dentro->addLayout(periodi);
    auto* lavori = new QHBoxLayout;
    lavori->addWidget(CreaStoricoOraButton);
    lavori->addWidget(TravasaOraButton);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(SalvaButton);
    bottoni->addWidget(ChiudiButton);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(FrmArchAuto);
    colonna->addLayout(lavori);
    colonna->addLayout(bottoni);
    ImpostaFontLingua({FrmArchAuto, CreaStoricoOraButton, TravasaOraButton, SalvaButton, ChiudiButton});
    CentraForm(this);

    connect(Automatica, &QCheckBox::toggled, this, [this](bool on) {
        FrmCreazione->setVisible(on);
        FrmTravaso->setVisible(on);
    });
    connect(CreaStoricoOraButton, &QPushButton::clicked, this, [] { gCreaStoricoRichiesto = -1; });
    connect(TravasaOraButton, &QPushButton::clicked, this, [] { gTravasaRichiesto = -1; });
    connect(SalvaButton, &QPushButton::clicked, this, &ArchAuto::Salva);
    connect(ChiudiButton, &QPushButton::clicked, this, &QWidget::close);

    Automatica->setChecked(gDatiStorico.Automatica);
    // Set explicitly because toggled is emitted only on a change: the box starts unchecked, so
    // loading a false setting emits nothing and the groups would stay visible.
    FrmCreazione->setVisible(gDatiStorico.Automatica);
    FrmTravaso->setVisible(gDatiStorico.Automatica);
    // Runs even when the groups are hidden, since click() needs the button enabled, not visible.
    // The periods are thus ready when the operator turns archiving on, and Salva keeps them while
    // it is off.
    Scegli(CreaArchivio, gDatiStorico.Creazione);
    Scegli(TrasfDati, gDatiStorico.Travaso);

    // Holds the main window until it closes.
    TieniFinoAllaChiusura(this, FinestraPrincipale());
}

void ArchAuto::Salva()
{
    gDatiStorico.Automatica = Automatica->isChecked();
    gDatiStorico.Creazione = Scelta(CreaArchivio, gDatiStorico.Creazione);
    gDatiStorico.Travaso = Scelta(TrasfDati, gDatiStorico.Travaso);
    SaveDatiStorico();
    close();
}

void ArchAuto::closeEvent(QCloseEvent* evento)
{
    // Cleared here rather than left to the QPointer: WA_DeleteOnClose deletes the window later,
    // and until then Mostra would otherwise bring back a window that is going away.
    if (g_istanzaArchAuto == this)
        g_istanzaArchAuto.clear();
    evento->accept();
}

} // namespace velkor
