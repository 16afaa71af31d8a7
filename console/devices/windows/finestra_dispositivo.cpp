/*
 * Gives the device windows their common frame, in two forms: a list from which a device is opened,
 * and an editor with a description tab and an entries tab. In a list, the button and a double
 * click both lead through Apri to ApriVoce. In an editor, the save button leads through Salva to
 * Registra, then to the callback, then to closing. Both kinds end in closeEvent, after which Qt
 * deletes the window.
 */
#include "console/devices/windows/finestra_dispositivo.h"

#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/base/interfaccia.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/windows/editor_entrate.h"
#include "console/devices/windows/scheda_mappe.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velkor {

namespace {

// Numbers of texts in TestiLingua; the close button has one text in the lists and another in the
// editors.
constexpr qint16 kTestoApri = 163;
constexpr qint16 kTestoChiudiLista = 161;
constexpr qint16 kTestoRegistra = 138;
constexpr qint16 kTestoChiudiEditor = 224;
constexpr qint16 kTestoDescrizione = 472;
constexpr qint16 kTestoEntrate = 441;
constexpr qint16 kTestoAbilitato = 432;
constexpr int kLunghezzaDescrizione = 30;

} // namespace

// ---- every device window --------------------------------------------------------------

FinestraDispositivo::FinestraDispositivo(const char* nome)
    : QWidget(nullptr, Qt::Dialog)
{
    setObjectName(QString::fromLatin1(nome));
    // The window has no parent to delete it, so closing it does. Pointers to it must not be used
    // after that.
    setAttribute(Qt::WA_DeleteOnClose);
}

void FinestraDispositivo::ImpostaChiamante(QWidget* chiamante)
{
    m_chiamante = chiamante;
    // The window it was opened from waits, disabled, until this one closes.
    TieniFinoAllaChiusura(this, chiamante);
}

// The button starts as a child of the window; a layout that belongs to a frame later moves it into
// that frame, as happens to RegistraButton in Pannello.
QPushButton* FinestraDispositivo::Bottone(const char* nome, qint16 testo)
{
    auto* b = new QPushButton(TestiLingua::Istanza().Testo(testo), this);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

void FinestraDispositivo::closeEvent(QCloseEvent* evento)
{
    // Qt deletes the window some time after the close, not within it; the flag marks it as closed
    // in the meantime.
    m_chiusa = true;
    evento->accept();
}

// ---- list windows --------------------------------------------------------------------------

ListaDispositivi::ListaDispositivi(const char* nome, const char* cornice, const char* lista, const char* apri)
    : FinestraDispositivo(nome)
{
    Cornice = new QGroupBox(this);
    Cornice->setObjectName(QString::fromLatin1(cornice));
    Lista = new QListWidget(Cornice);
    Lista->setObjectName(QString::fromLatin1(lista));
    // Sorted by text, so a row number says nothing about which device it shows; the numbers stored
    // in the item do.
    Lista->setSortingEnabled(true);
    Lista->setMinimumSize(320, 260);
    auto* dentro = new QVBoxLayout(Cornice);
    dentro->addWidget(Lista);

    ApriButton = Bottone(apri, kTestoApri);
    ChiudiButton = Bottone("ChiudiButton", kTestoChiudiLista);
    PulsanteEsc(this, ChiudiButton);
    auto* bottoni = new QVBoxLayout;
    bottoni->addWidget(ApriButton);
    bottoni->addWidget(ChiudiButton);
    bottoni->addStretch();
    auto* riga = new QHBoxLayout(this);
    riga->addWidget(Cornice, 1);
    riga->addLayout(bottoni);

    // Button and double click take the same protected path, so both go through the selection test
    // in Apri.
    connect(ApriButton, &QPushButton::clicked, this, [this] { EseguiProtetto([this] { Apri(); }, objectName()); });
    connect(Lista, &QListWidget::itemDoubleClicked, this, [this] { EseguiProtetto([this] { Apri(); }, objectName()); });
    connect(ChiudiButton, &QPushButton::clicked, this, &QWidget::close);
}

void ListaDispositivi::ImpostaTesti(qint16 testoCornice)
{
    TestiLingua& testi = TestiLingua::Istanza();
    Cornice->setTitle(testi.Testo(testoCornice));
    // The window takes its title from the frame, so the two stay the same.
    setWindowTitle(Cornice->title());
    ApriButton->setText(testi.Testo(kTestoApri));
    ChiudiButton->setText(testi.Testo(kTestoChiudiLista));
    ImpostaFontLingua({Cornice, Lista, ApriButton, ChiudiButton});
}

void ListaDispositivi::AggiungiVoce(const QString& testo, int dato, int dato2)
{
    // Building the item with the list as parent inserts it at once and gives the list ownership.
    // The data set afterwards does not affect its place, which depends on the text.
    auto* voce = new QListWidgetItem(testo, Lista);
    voce->setData(Qt::UserRole, dato);
    voce->setData(Qt::UserRole + 1, dato2);
}

void ListaDispositivi::Apri()
{
    const QListWidgetItem* voce = Lista->currentItem();
    // Both tests are needed, since a list can have a current item that is not selected.
    if (!voce || !voce->isSelected()) {
        Interfaccia().Beep();
        return;
    }
    ApriVoce(*voce);
}

// ---- editors -------------------------------------------------------------------------------

EditorDispositivo::EditorDispositivo(const char* nome, const char* pannello, const char* registra, const char* chiudi,
                                     bool conPreset)
    : FinestraDispositivo(nome)
{
    TestiLingua& testi = TestiLingua::Istanza();
    Pannello = new QGroupBox(this);
    Pannello->setObjectName(QString::fromLatin1(pannello));
    RegistraButton = Bottone(registra, kTestoRegistra);
    ChiudiButton = Bottone(chiudi, kTestoChiudiEditor);
    PulsanteEsc(this, ChiudiButton);
    auto* testa = new QHBoxLayout(Pannello);
    testa->addStretch();
    testa->addWidget(RegistraButton);
    testa->addWidget(ChiudiButton);

    SSTab1 = new QTabWidget(this);
    SSTab1->setObjectName(QStringLiteral("SSTab1"));
    auto* scheda0 = new QWidget(SSTab1);
    FrmDescrizione = new QGroupBox(testi.Testo(kTestoDescrizione), scheda0);
    FrmDescrizione->setObjectName(QStringLiteral("FrmDescrizione"));
    Descrizione = new QLineEdit(FrmDescrizione);
    Descrizione->setObjectName(QStringLiteral("Descrizione"));
    Descrizione->setMaxLength(kLunghezzaDescrizione);
    auto* descrizione = new QVBoxLayout(FrmDescrizione);
    descrizione->addWidget(Descrizione);
    Abilitato = new QCheckBox(testi.Testo(kTestoAbilitato), scheda0);
    Abilitato->setObjectName(QStringLiteral("Abilitato"));
    // Kept as a member so that the first tab's layout can still be reached after construction.
    m_scheda0 = new QVBoxLayout(scheda0);
    m_scheda0->addWidget(FrmDescrizione);
    m_scheda0->addWidget(Abilitato);
    SSTab1->addTab(scheda0, testi.Testo(kTestoDescrizione));
    // conPreset is only passed on; it decides whether the entries tab has the preset column and
    // box.
    Entrate = new EditorEntrate(conPreset, SSTab1);
    SSTab1->addTab(Entrate, testi.Testo(kTestoEntrate));

    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(Pannello);
    colonna->addWidget(SSTab1, 1);
    ImpostaFontLingua({Pannello, RegistraButton, ChiudiButton, SSTab1, FrmDescrizione, Descrizione, Abilitato});

    connect(RegistraButton, &QPushButton::clicked, this, [this] { EseguiProtetto([this] { Salva(); }, objectName()); });
    connect(ChiudiButton, &QPushButton::clicked, this, &QWidget::close);
}

SchedaMappe* EditorDispositivo::AggiungiSchedaMappe(Tabella1<TMappaDevice>& mappe, qint16& numMappe,
                                                   std::function<void(qint16 posizione)> apri)
{
    // The pointer is kept for closeEvent, which tests it because an editor may have no map tab.
    // The tab takes its caption from the widget's own title.
    m_schedaMappe = new SchedaMappe(this, objectName(), AccessoMappeDispositivo(mappe, numMappe, std::move(apri)));
    SSTab1->addTab(m_schedaMappe, m_schedaMappe->title());
    return m_schedaMappe;
}

void EditorDispositivo::closeEvent(QCloseEvent* evento)
{
    // Done before the base class accepts the event, while the map tab still exists. It happens on
    // every way of closing, including the close at the end of Salva.
    if (m_schedaMappe)
        m_schedaMappe->ChiudiPiazzamento();
    FinestraDispositivo::closeEvent(evento);
}

void EditorDispositivo::ImpostaTitolo(const QString& didascalia)
{
    // The frame shows the caption as given; only the window title loses the outer spaces, so "
    // Tape 3 " becomes "Tape 3".
    Pannello->setTitle(didascalia);
    setWindowTitle(didascalia.trimmed());
}

void EditorDispositivo::Salva()
{
    // The callback runs only after Registra returns true, and before close, so the editor still
    // exists while it runs. A false result skips the callback but the window closes all the same;
    // an exception leaves Salva before close and the window stays open.
    if (Registra() && m_registrato)
        m_registrato();
    close();
}

} // namespace velkor
