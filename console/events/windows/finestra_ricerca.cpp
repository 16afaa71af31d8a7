/*
 * Gives archive search windows their common controls, criteria and closing. Construction takes two
 * steps: the constructor creates and connects the controls, then a derived class calls Componi to
 * lay them out with its own and set the starting state. From then on a change in a common control
 * leads to ControllaCriteri, which reads Criteri and enables or disables the search button. The
 * derived class supplies the search through Cerca and can refine Criteri and ConListe.
 */
#include "console/events/windows/finestra_ricerca.h"

#include "common/formato.h"
#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/base/finestra_principale.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/events/orologio_eventi.h"
#include "console/events/windows/selarchivio.h"
#include "console/installation/liste_periferiche.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

// Builds the controls without any layout and without checking the criteria. Criteri and ConListe
// are virtual, and a call from here would reach the versions of this class, not those of the
// derived window; the first check is therefore left to Componi.
FinestraRicerca::FinestraRicerca(const QString& nome, qint16 titolo)
    : QWidget(nullptr, Qt::Dialog)
{
    setObjectName(nome);
    setAttribute(Qt::WA_DeleteOnClose);
    TestiLingua& lingua = TestiLingua::Istanza();
    setWindowTitle(lingua.Testo(titolo));
    FrmRicArchivio = new QGroupBox(this);
    const QDateTime adesso = Adesso();
    DataTutte = new QCheckBox(lingua.Testo(74), this);
    Dal = new QLineEdit(adesso.date().toString(QStringLiteral("dd/MM/yyyy")), this);
    Al = new QLineEdit(Dal->text(), this);
    OraTutte = new QCheckBox(lingua.Testo(71), this);
    Dalle = new QLineEdit(adesso.time().toString(QStringLiteral("hh:mm")), this);
    Alle = new QLineEdit(Dalle->text(), this);
    FrmArchClienti = new QGroupBox(lingua.Testo(81), this);
    ClienteTutti = new QCheckBox(lingua.Testo(82), FrmArchClienti);
    LPeriferiche = new QListWidget(FrmArchClienti);
    LPeriferiche->setObjectName(QStringLiteral("LPeriferiche"));
    // The list is read from index 1. An entry with both codes at zero is skipped, so list rows and
    // table indexes can differ; the codes travel in the item data instead of being worked out from
    // the row.
    for (qint16 i = 1; i <= gNumTotalePeriferiche; ++i) {
        const TPeriferica& p = gListaTotalePeriferiche[i];
        if (p.ServId == 0 && p.CodPeriferica == 0)
            continue;
        auto* voce = new QListWidgetItem(Format(p.CodPeriferica, QStringLiteral("000")) + QLatin1Char(' ') + p.Descrizione);
        // Packs both codes in one number: unit 2 with peripheral 15 gives 20015, which Criteri
        // splits into 20015 / 10000 = 2 and 20015 % 10000 = 15. This holds only while
        // CodPeriferica stays within 0 to 9999.
        voce->setData(Qt::UserRole, p.ServId * 10000 + p.CodPeriferica);
        LPeriferiche->addItem(voce);
    }
    LPeriferiche->setEnabled(false);
    RicercaArchivio = new QPushButton(lingua.Testo(83), this);
    RicercaArchivio->setObjectName(QStringLiteral("RicercaArchivio"));
    SelectArchivio = new QPushButton(lingua.Testo(99), this);
    ChiudiArchivio = new QPushButton(lingua.Testo(84), this);
    PulsanteEsc(this, ChiudiArchivio);
    m_operatori = ElencoOperatoriArchivio();

    // Connected before the handlers below, so the check runs first when a box is toggled. That
    // does no harm: the days and hours are read as text whether enabled or not, and clearing the
    // peripheral row sends currentRowChanged, which checks again.
    for (QCheckBox* tutte : {DataTutte, OraTutte, ClienteTutti})
        connect(tutte, &QCheckBox::toggled, this, &FinestraRicerca::ControllaCriteri);
    connect(DataTutte, &QCheckBox::toggled, this, [this](bool on) { Dal->setEnabled(!on); Al->setEnabled(!on); });
    connect(OraTutte, &QCheckBox::toggled, this, [this](bool on) { Dalle->setEnabled(!on); Alle->setEnabled(!on); });
    connect(ClienteTutti, &QCheckBox::toggled, this, [this](bool on) {
        LPeriferiche->setEnabled(!on);
        if (on)
            LPeriferiche->setCurrentRow(-1);
    });
    // editingFinished comes on Enter or when the box loses the keyboard, not at each character, so
    // a half-typed date does not make the button flicker.
    for (QLineEdit* casella : {Dal, Al, Dalle, Alle})
        connect(casella, &QLineEdit::editingFinished, this, &FinestraRicerca::ControllaCriteri);
    connect(LPeriferiche, &QListWidget::currentRowChanged, this, &FinestraRicerca::ControllaCriteri);
    connect(RicercaArchivio, &QPushButton::clicked, this, [this] {
        // The criteria are read again at the click, because the button's state dates from the last
        // signal and a box may have changed since without one.
        if (RicercaArchivio->isEnabled() && CriteriValidi(Criteri(), ConListe()))
            Cerca();
    });
    connect(SelectArchivio, &QPushButton::clicked, this, [this] { SelArchivio::Mostra(this); });
    connect(ChiudiArchivio, &QPushButton::clicked, this, &QWidget::close);

    // A search window holds the main window until it closes.
    TieniFinoAllaChiusura(this, FinestraPrincipale());
}

// Called once, after the derived window has created its own controls, since the check at the end
// may read them through an override of Criteri. proprie may be null when there is nothing to add;
// otherwise it goes below the peripherals.
void FinestraRicerca::Componi(QWidget* proprie)
{
    auto* griglia = new QGridLayout;
    griglia->addWidget(DataTutte, 0, 0);
    griglia->addWidget(new QLabel(TestiLingua::Istanza().Testo(76), this), 0, 1);
    griglia->addWidget(Dal, 0, 2);
    griglia->addWidget(new QLabel(TestiLingua::Istanza().Testo(75), this), 0, 3);
    griglia->addWidget(Al, 0, 4);
    griglia->addWidget(OraTutte, 1, 0);
    griglia->addWidget(new QLabel(TestiLingua::Istanza().Testo(73), this), 1, 1);
    griglia->addWidget(Dalle, 1, 2);
    griglia->addWidget(new QLabel(TestiLingua::Istanza().Testo(72), this), 1, 3);
    griglia->addWidget(Alle, 1, 4);
    m_colonna = new QVBoxLayout(FrmRicArchivio);
    // Joining the grid to the frame's layout also moves its controls, created as children of the
    // window, into the frame.
    m_colonna->addLayout(griglia);
    auto* clienti = new QVBoxLayout(FrmArchClienti);
    clienti->addWidget(ClienteTutti);
    clienti->addWidget(LPeriferiche);
    m_colonna->addWidget(FrmArchClienti);
    if (proprie)
        m_colonna->addWidget(proprie);
    auto* bottoni = new QHBoxLayout;
    bottoni->addWidget(RicercaArchivio);
    bottoni->addWidget(SelectArchivio);
    bottoni->addStretch();
    bottoni->addWidget(ChiudiArchivio);
    auto* tutto = new QVBoxLayout(this);
    tutto->addWidget(FrmRicArchivio, 1);
    tutto->addLayout(bottoni);
    // Ticked here, after the connections exist: each change emits toggled, whose handler disables
    // the boxes that the tick makes pointless. The search thus opens on all days, all hours and
    // all peripherals.
    DataTutte->setChecked(true);
    OraTutte->setChecked(true);
    ClienteTutti->setChecked(true);
    ImpostaFontLingua({FrmRicArchivio, RicercaArchivio, SelectArchivio, ChiudiArchivio});
    resize(640, 560);
    CentraSuPrincipale(this);
    ControllaCriteri();
}

void FinestraRicerca::AggiornaTitolo(qint16 testo, const QString& archivio)
{
    FrmRicArchivio->setTitle(TestiLingua::Istanza().Testo(testo) + QStringLiteral(" - ") + archivio);
}

// Copies the days and hours as typed, without parsing them; judging them is left to CriteriValidi.
// With no current row, Periferica keeps the value it has in a new CriteriRicerca.
CriteriRicerca FinestraRicerca::Criteri() const
{
    CriteriRicerca c;
    c.DataTutte = DataTutte->isChecked();
    c.Dal = Dal->text();
    c.Al = Al->text();
    c.OraTutte = OraTutte->isChecked();
    c.Dalle = Dalle->text();
    c.Alle = Alle->text();
    c.ClienteTutti = ClienteTutti->isChecked();
    if (const QListWidgetItem* voce = LPeriferiche->currentItem()) {
        const int valore = voce->data(Qt::UserRole).toInt();
        c.Periferica = std::make_pair(static_cast<qint16>(valore / 10000), static_cast<qint16>(valore % 10000));
    }
    return c;
}

void FinestraRicerca::ControllaCriteri()
{
    RicercaArchivio->setEnabled(CriteriValidi(Criteri(), ConListe()));
}

void FinestraRicerca::closeEvent(QCloseEvent* evento)
{
    // The database chooser is opened on behalf of this window, so it is closed along with it.
    if (SelArchivio* scelta = SelArchivio::Esistente())
        scelta->close();
    evento->accept();
}

} // namespace velkor
