/*
 * Edits one peripheral in a tabbed window whose working copy is the global gPerifericaEdit.
 * NewPeriferica or ApriPeriferica prepares that record, SetPeriferica shows it, and Registra reads
 * the controls back into it before registering it. The chosen type decides which frames and tabs
 * are visible and which lists are filled. For sensors, zones and actuations the buttons leave the
 * row's numbers in globals such as gZonaEdit and gNumSensoreEdit and then open another window,
 * while deletions change gPerifericaEdit at once, before any registration.
 */
#include "console/installation/windows/frmimpperiferiche.h"

#include "common/formato.h"
#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/collegamenti.h"
#include "console/base/interfaccia.h"
#include "console/base/routine_comuni.h"
#include "console/base/stato_console.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/editori_uscite.h"
#include "console/installation/windows/apertura_editori.h"
#include "console/installation/editori_sensori.h"
#include "console/installation/elenco_periferiche.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/periferica_edit.h"
#include "console/installation/registrazione_periferica.h"
#include "console/installation/sensore.h"
#include "console/installation/windows/frmlperiferiche.h"
#include "console/installation/windows/frmlsettori.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QCloseEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QValidator>
#include <QVBoxLayout>

#include <algorithm>
namespace velkor {

namespace {

// Becomes null by itself when the window is destroyed; closeEvent clears it earlier, because the
// deletion asked for by WA_DeleteOnClose is deferred.
QPointer<FrmImpPeriferiche> g_istanzaFrmImpPeriferiche;

// The editor's size in twips.
constexpr double kLarghezza = 8895;
constexpr double kAltezza = 6900;
// Characters typed into the short name.
constexpr int kLunghezzaBreve = 8;
// "Abilita": the caption of the check boxes that turn a frame's devices on.
constexpr qint16 kTestoAbilita = 383;

// The short name as it is typed: at most kLunghezzaBreve characters. A name
// stored longer (an older file, a transfer) is shown whole and may be
// shortened; no typed character makes a name longer than kLunghezzaBreve, so
// above it only what is left of the stored name is accepted.
class ValidatoreBreve : public QValidator {
public:
    // Keeps a pointer to the window's stored name, not a copy, so SetPeriferica can load another
    // record without replacing the validator.
    ValidatoreBreve(const QString* registrato, QObject* padre) : QValidator(padre), m_registrato(registrato) {}

    // Answers Acceptable or Invalid, with no intermediate state: an invalid result makes the line
    // edit refuse the keystroke, so the previous text stays.
    State validate(QString& testo, int&) const override
    {
        return testo.size() <= kLunghezzaBreve || SoloCancellazioni(testo) ? Acceptable : Invalid;
    }

private:
    // Whether `testo` is the stored name with some characters deleted.
    bool SoloCancellazioni(const QString& testo) const
    {
        // Walks the stored name once and advances i on each character of testo found in order.
        // With "MAGAZZINO1" stored, "MAGAZZIN1" matches all 9 of its characters and passes;
        // "MAGAZZINOX" stops at 9 of 10 and is refused.
        int i = 0;
        for (const QChar c : *m_registrato) {
            if (i < testo.size() && testo[i] == c)
                ++i;
        }
        return i == testo.size();
    }

    const QString* m_registrato;
};

// Turns a check box into the record's flag form, -1 for checked and 0 for not. SetPeriferica tests
// these fields against 0, so any non-zero value reads as checked.
qint16 Flag(const QCheckBox* c)
{
    return c->isChecked() ? -1 : 0;
}

QPushButton* Bottone(QWidget* genitore, const char* nome)
{
    auto* b = new QPushButton(genitore);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

QGroupBox* Riquadro(QWidget* genitore, const char* nome)
{
    auto* g = new QGroupBox(genitore);
    g->setObjectName(QString::fromLatin1(nome));
    return g;
}

QListWidget* Lista(QWidget* genitore, const char* nome)
{
    auto* l = new QListWidget(genitore);
    l->setObjectName(QString::fromLatin1(nome));
    // Rows are kept in text order, so a row's position says nothing about its number in the
    // record. The number travels as item data instead.
    l->setSortingEnabled(true);
    return l;
}

// Replaces all rows and selects the first one, so that the open and delete buttons have a row to
// act on. The lists sort themselves, so that first row is the lowest in text order, not
// necessarily the first of righe. Item pointers taken before the call are no longer valid after
// it.
void Riempi(QListWidget* lista, const QList<RigaEditor>& righe)
{
    lista->clear();
    for (const RigaEditor& r : righe) {
        auto* voce = new QListWidgetItem(r.testo);
        voce->setData(Qt::UserRole, r.dato);
        lista->addItem(voce);
    }
    if (lista->count() > 0)
        lista->setCurrentRow(0);
}

// The selected row of a list; null when none is.
QListWidgetItem* Selezionata(const QListWidget* lista)
{
    // A row can be the current one without being selected, for example after the selection was
    // cleared, so both conditions are needed.
    QListWidgetItem* voce = lista->currentItem();
    return voce && voce->isSelected() ? voce : nullptr;
}

// What the number means depends on the list: a sensor, a zone, or a group of actuations.
qint16 Dato(const QListWidgetItem* voce)
{
    return static_cast<qint16>(voce->data(Qt::UserRole).toInt());
}

// The element number in characters 8..10 of an element row.
qint16 ElementoDellaRiga(const QListWidgetItem* voce)
{
    // mid counts from 0, so position 7 is the eighth character; "012" there gives 12. The row text
    // is therefore part of the data: a change to its layout would make opening and deleting
    // address another element. The deletions check the range of the result before using it as an
    // index.
    return static_cast<qint16>(Val(voce->text().mid(7, 3)));
}

} // namespace

// Shows the single window, building it when there is none. It loads no record: the caller follows
// with NewPeriferica or ApriPeriferica.
FrmImpPeriferiche* FrmImpPeriferiche::Mostra(QWidget* tenuta)
{
    // Taken before the window is created, since afterwards the pointer is set in both cases and
    // MostraTenendo could not be told which one it was.
    const bool nuova = !g_istanzaFrmImpPeriferiche;
    if (nuova)
        g_istanzaFrmImpPeriferiche = new FrmImpPeriferiche();
    MostraTenendo(g_istanzaFrmImpPeriferiche, tenuta, nuova);
    return g_istanzaFrmImpPeriferiche;
}

FrmImpPeriferiche* FrmImpPeriferiche::Esistente()
{
    return g_istanzaFrmImpPeriferiche;
}

FrmImpPeriferiche::FrmImpPeriferiche()
    : QWidget(nullptr, Qt::Dialog)
{
    setObjectName(QStringLiteral("FrmImpPeriferiche"));
    // A closed window is destroyed, so the next Mostra starts from fresh controls, with the type
    // options enabled again.
    setAttribute(Qt::WA_DeleteOnClose);

    Periferica = Riquadro(this, "Periferica");
    RegistraPerButton = Bottone(Periferica, "RegistraPerButton");
    ChiudiPerButton = Bottone(Periferica, "ChiudiPerButton");
    PulsanteEsc(this, ChiudiPerButton);
    StatoRegistrazione = new QLabel(Periferica);
    StatoRegistrazione->setObjectName(QStringLiteral("StatoRegistrazione"));
    StatoRegistrazione->setWordWrap(true);
    auto* alto = new QHBoxLayout(Periferica);
    alto->addWidget(StatoRegistrazione, 1);
    alto->addWidget(RegistraPerButton);
    alto->addWidget(ChiudiPerButton);

    Schede = new QTabWidget(this);
    Schede->setObjectName(QStringLiteral("Schede"));
    // The order of these calls fixes the tab indexes: 0 descriptions, 1 type, 2 sensors, 3 zones,
    // 4 actuations. RefreshLingua and ScegliTipo address the tabs by these numbers, so a tab added
    // in between would shift captions and visibility.
    CreaScheda0();
    CreaScheda1();
    CreaScheda2();
    CreaScheda34();

    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(Periferica);
    colonna->addWidget(Schede, 1);
    resize(static_cast<int>(kLarghezza / kTwipsPerPixel), static_cast<int>(kAltezza / kTwipsPerPixel));

    // Needs all the controls to exist, as connect is given their pointers; the captions set by
    // RefreshLingua need them too.
    Collega();
    RefreshLingua();
}

void FrmImpPeriferiche::CreaScheda0()
{
    auto* scheda = new QWidget(Schede);
    auto* colonna = new QVBoxLayout(scheda);
    // Builds one framed text box and stores both pointers in the members passed by reference.
    auto testo = [&](QGroupBox*& riquadro, const char* nomeRiquadro, QLineEdit*& campo, const char* nome, int lunghezza) {
        riquadro = Riquadro(scheda, nomeRiquadro);
        campo = new QLineEdit(riquadro);
        campo->setObjectName(QString::fromLatin1(nome));
        campo->setMaxLength(lunghezza);
        (new QVBoxLayout(riquadro))->addWidget(campo);
        colonna->addWidget(riquadro);
    };
    testo(FrmDescrizione, "FrmDescrizione", Descrizione, "Descrizione", 50);
    testo(FrmBreve, "FrmBreve", Breve, "Breve", kLunghezzaBreve);
    Breve->setValidator(new ValidatoreBreve(&m_breveRegistrato, Breve));
    // The box takes no more than is left of a long stored name: once shortened
    // to 8 characters or less, a paste is cut to 8 as on any short name. (A
    // new limit puts the cursor at the end: it is put back where it was.)
    connect(Breve, &QLineEdit::textEdited, this, [this](const QString& nome) {
        // With a 12-character name loaded the limit is 12; deleting one character lowers it to 11,
        // and a name cut to 5 characters brings it to 8, the smallest value it takes.
        const int limite = std::max(kLunghezzaBreve, static_cast<int>(nome.size()));
        // The limit only falls while typing. SetPeriferica sets it afresh for the next record.
        if (limite >= Breve->maxLength())
            return;
        const int cursore = Breve->cursorPosition();
        Breve->setMaxLength(limite);
        Breve->setCursorPosition(cursore);
    });
    testo(FrmLocazione, "FrmLocazione", Locazione, "Locazione", 50);
    FrmNote = Riquadro(scheda, "FrmNote");
    Note = new QPlainTextEdit(FrmNote);
    Note->setObjectName(QStringLiteral("Note"));
    (new QVBoxLayout(FrmNote))->addWidget(Note);
    colonna->addWidget(FrmNote, 1);
    Schede->addTab(scheda, QString());
}

void FrmImpPeriferiche::CreaScheda1()
{
    auto* scheda = new QWidget(Schede);
    FrmTipo = Riquadro(scheda, "FrmTipo");
    auto* tipi = new QGridLayout(FrmTipo);
    auto* gruppo = new QButtonGroup(this);
    for (int i = 0; i < kNumTipi; ++i) {
        auto* opzione = new QRadioButton(FrmTipo);
        opzione->setObjectName(QStringLiteral("Tipo(%1)").arg(i));
        // The button's id is the type number itself, so idClicked hands ScegliTipo the type
        // directly.
        gruppo->addButton(opzione, i);
        // Fills the grid by columns of six: type 7 goes to row 1 of column 1.
        tipi->addWidget(opzione, i % 6, i / 6);
        Tipo.push_back(opzione);
    }
    // idClicked answers the operator's clicks but not setChecked, so code that selects a type must
    // call ScegliTipo itself, as SetPeriferica does.
    connect(gruppo, &QButtonGroup::idClicked, this, &FrmImpPeriferiche::ScegliTipo);

    FrmCodiceUso = Riquadro(scheda, "FrmCodiceUso");
    CodiceUso = new QLineEdit(FrmCodiceUso);
    CodiceUso->setObjectName(QStringLiteral("CodiceUso"));
    CodiceUso->setMaxLength(4);
    (new QVBoxLayout(FrmCodiceUso))->addWidget(CodiceUso);
    SettoriButton = Bottone(scheda, "SettoriButton");

    FrmListaSlot = Riquadro(scheda, "FrmListaSlot");
    // Created without the sorting that Lista turns on: the rows must stay in slot order, because
    // ApriSlotScelto works out the slot number from the row position.
    ListaSlots = new QListWidget(FrmListaSlot);
    ListaSlots->setObjectName(QStringLiteral("ListaSlots"));
    ApriSlot = Bottone(FrmListaSlot, "ApriSlot");
    auto* slot = new QVBoxLayout(FrmListaSlot);
    slot->addWidget(ListaSlots);
    slot->addWidget(ApriSlot);

    auto* destra = new QVBoxLayout;
    destra->addWidget(FrmCodiceUso);
    destra->addWidget(SettoriButton);
    destra->addWidget(FrmListaSlot, 1);
    auto* riga = new QHBoxLayout(scheda);
    riga->addWidget(FrmTipo, 1);
    riga->addLayout(destra, 1);
    Schede->addTab(scheda, QString());
}

void FrmImpPeriferiche::CreaScheda2()
{
    auto* scheda = new QWidget(Schede);
    FrmSensori = Riquadro(scheda, "FrmSensori");
    ListaSensori = Lista(FrmSensori, "ListaSensori");
    AggiungiSensoreButton = Bottone(FrmSensori, "AggiungiSensoreButton");
    ApriSensoreButton = Bottone(FrmSensori, "ApriSensoreButton");
    CancellaSensoreButton = Bottone(FrmSensori, "CancellaSensoreButton");
    PerSettore = new QCheckBox(FrmSensori);
    PerSettore->setObjectName(QStringLiteral("PerSettore"));
    auto* sensori = new QGridLayout(FrmSensori);
    sensori->addWidget(ListaSensori, 0, 0, 4, 1);
    sensori->addWidget(AggiungiSensoreButton, 0, 1);
    sensori->addWidget(ApriSensoreButton, 1, 1);
    sensori->addWidget(CancellaSensoreButton, 2, 1);
    sensori->addWidget(PerSettore, 3, 1);

    auto casella = [](QWidget* genitore, const char* nome) {
        auto* c = new QCheckBox(genitore);
        c->setObjectName(QString::fromLatin1(nome));
        return c;
    };
    FrmReleCentrale = Riquadro(scheda, "FrmReleCentrale");
    AbilitaReleCentrale = casella(FrmReleCentrale, "AbilitaReleCentrale");
    ReleButton = Bottone(FrmReleCentrale, "ReleButton");
    AbilitaReleCentrale1 = casella(FrmReleCentrale, "AbilitaReleCentrale1");
    AbilitaReleCentrale2 = casella(FrmReleCentrale, "AbilitaReleCentrale2");
    auto* rele = new QGridLayout(FrmReleCentrale);
    rele->addWidget(AbilitaReleCentrale, 0, 0);
    rele->addWidget(ReleButton, 0, 1);
    rele->addWidget(AbilitaReleCentrale1, 1, 0);
    rele->addWidget(AbilitaReleCentrale2, 1, 1);

    // Builds a frame with a check box and the button beside it. The link between the two, showing
    // the button only while the box is checked, is made in Collega.
    auto coppia = [&](QGroupBox*& riquadro, const char* nomeRiquadro, QCheckBox*& spunta, const char* nomeSpunta,
                      QPushButton*& bottone, const char* nomeBottone) {
        riquadro = Riquadro(scheda, nomeRiquadro);
        spunta = casella(riquadro, nomeSpunta);
        bottone = Bottone(riquadro, nomeBottone);
        auto* riga = new QHBoxLayout(riquadro);
        riga->addWidget(spunta);
        riga->addWidget(bottone);
    };
    coppia(FrmTelecomandi, "FrmTelecomandi", Telec, "Telec", TelecomandiButton, "TelecomandiButton");
    coppia(FrmIngressiAusiliari, "FrmIngressiAusiliari", IngressiAusiliari, "IngressiAusiliari",
           IngressiAusiliariButton, "IngressiAusiliariButton");
    coppia(FrmTrasmDevice, "FrmTrasmDevice", TrasmDevChk, "TrasmDevChk", TrasmButton, "TrasmButton");
    // The helper creates a check box for every frame, but this one is neither shown nor saved;
    // TrasmButton is visible whenever its frame is.
    TrasmDevChk->hide();

    auto* destra = new QVBoxLayout;
    for (QGroupBox* g : {FrmReleCentrale, FrmTelecomandi, FrmIngressiAusiliari, FrmTrasmDevice})
        destra->addWidget(g);
    destra->addStretch();
    auto* riga = new QHBoxLayout(scheda);
    riga->addWidget(FrmSensori, 1);
    riga->addLayout(destra);
    Schede->addTab(scheda, QString());
}

void FrmImpPeriferiche::CreaScheda34()
{
    // Adds one tab holding a sorted list and its three buttons. Each call appends a tab, so the
    // zones must come first to get index 3 and the actuations second to get 4.
    auto gruppo = [this](QGroupBox*& riquadro, const char* nomeRiquadro, QListWidget*& lista, const char* nomeLista,
                         QPushButton*& aggiungi, const char* nomeAggiungi, QPushButton*& apri, const char* nomeApri,
                         QPushButton*& cancella, const char* nomeCancella) {
        auto* scheda = new QWidget(Schede);
        riquadro = Riquadro(scheda, nomeRiquadro);
        lista = Lista(riquadro, nomeLista);
        aggiungi = Bottone(riquadro, nomeAggiungi);
        apri = Bottone(riquadro, nomeApri);
        cancella = Bottone(riquadro, nomeCancella);
        auto* bottoni = new QVBoxLayout;
        bottoni->addWidget(aggiungi);
        bottoni->addWidget(apri);
        bottoni->addWidget(cancella);
        bottoni->addStretch();
        auto* riga = new QHBoxLayout(riquadro);
        riga->addWidget(lista, 1);
        riga->addLayout(bottoni);
        (new QVBoxLayout(scheda))->addWidget(riquadro);
        Schede->addTab(scheda, QString());
    };
    gruppo(FrmZone, "FrmZone", ListaZone, "ListaZone", AggiungiZonaButton, "AggiungiZonaButton", ApriZonaButton,
           "ApriZonaButton", CancellaZonaButton, "CancellaZonaButton");
    gruppo(FrmAttuazioni, "FrmAttuazioni", ListaAttuazioni, "ListaAttuazioni", AggiungiAttuazioni,
           "AggiungiAttuazioni", ApriAttuazioni, "ApriAttuazioni", CancellaAttuazioni, "CancellaAttuazioni");
}

void FrmImpPeriferiche::Collega()
{
    connect(RegistraPerButton, &QPushButton::clicked, this, &FrmImpPeriferiche::Registra);
    connect(ChiudiPerButton, &QPushButton::clicked, this, &FrmImpPeriferiche::Chiudi);
    // A use code shorter than 4 characters is padded with zeros on leaving the box.
    connect(CodiceUso, &QLineEdit::editingFinished, this, [this] {
        const QString testo = CodiceUso->text();
        // The zeros go on the left: "7A" becomes "007A", and an empty box becomes "0000". A code
        // set by SetPeriferica is left as stored until the operator leaves the box.
        if (testo.size() < 4)
            CodiceUso->setText(testo.rightJustified(4, QLatin1Char('0')));
    });
    // toggled also fires on setChecked, so these three buttons follow changes made by code, but it
    // stays silent when the state does not change. SetPeriferica therefore sets their visibility
    // explicitly as well.
    connect(Telec, &QCheckBox::toggled, TelecomandiButton, &QWidget::setVisible);
    connect(AbilitaReleCentrale, &QCheckBox::toggled, ReleButton, &QWidget::setVisible);
    connect(IngressiAusiliari, &QCheckBox::toggled, IngressiAusiliariButton, &QWidget::setVisible);
    // Uses clicked so that the setChecked(false) in ScegliTipo does not trigger a reload;
    // ScegliTipo refills the lists itself once the type is settled.
    connect(PerSettore, &QCheckBox::clicked, this, [this] { CaricaListe(); });

    connect(SettoriButton, &QPushButton::clicked, this, [this] { FrmLSettori::Mostra(this); });
    connect(ApriSlot, &QPushButton::clicked, this, &FrmImpPeriferiche::ApriSlotScelto);
    connect(AggiungiSensoreButton, &QPushButton::clicked, this, &FrmImpPeriferiche::AggiungiSensore);
    connect(ApriSensoreButton, &QPushButton::clicked, this, &FrmImpPeriferiche::ApriSensore);
    connect(ListaSensori, &QListWidget::itemDoubleClicked, this, &FrmImpPeriferiche::ApriSensore);
    connect(CancellaSensoreButton, &QPushButton::clicked, this, &FrmImpPeriferiche::CancellaSensore);
    connect(AggiungiZonaButton, &QPushButton::clicked, this, [this] {
        // gNuovoSensore tells the window opened next what to do: -1 for a new entry, 0 for the
        // existing one whose numbers are in the other globals. It must be set before the window
        // opens.
        gNuovoSensore = -1;
        MostraFrmNmZona();
    });
    connect(ApriZonaButton, &QPushButton::clicked, this, &FrmImpPeriferiche::ApriZona);
    connect(CancellaZonaButton, &QPushButton::clicked, this, &FrmImpPeriferiche::CancellaZona);
    connect(AggiungiAttuazioni, &QPushButton::clicked, this, [this] {
        gEditAttuazione = -1;
        gNuovoSensore = -1;
        MostraFrmNmAttuazione();
    });
    connect(ApriAttuazioni, &QPushButton::clicked, this, &FrmImpPeriferiche::ApriAttuazione);
    connect(CancellaAttuazioni, &QPushButton::clicked, this, &FrmImpPeriferiche::CancellaAttuazione);
    connect(ReleButton, &QPushButton::clicked, this, [this] {
        // The relay and transmission buttons open the same window, which tells them apart by these
        // globals. Each button sets both, otherwise a value left by the other button would carry
        // over.
        gListaTrasmDevice = 0;
        gReleBrisko = TipoBrisko(TipoScelto()) ? -1 : 0;
        MostraFrmLRele(this);
    });
    connect(TrasmButton, &QPushButton::clicked, this, [this] {
        gListaTrasmDevice = -1;
        gReleBrisko = 0;
        MostraFrmLRele(this);
    });
    connect(TelecomandiButton, &QPushButton::clicked, this, [this] { MostraFrmLTelecom(this); });
    connect(IngressiAusiliariButton, &QPushButton::clicked, this, [this] { MostraAusiliari(); });
}

void FrmImpPeriferiche::RefreshLingua()
{
    TestiLingua& testi = TestiLingua::Istanza();
    setWindowTitle(testi.Testo(133));
    // The code is padded to three digits: peripheral 7 is shown as 007.
    Periferica->setTitle(QLatin1Char(' ') + testi.Testo(134) + QLatin1Char(' ')
                         + Format(gPerifericaEdit.CodPeriferica, QStringLiteral("000")));
    RegistraPerButton->setText(testi.Testo(138));
    ChiudiPerButton->setText(testi.Testo(137));
    // Text numbers in tab order, from index 0 to 4.
    const qint16 testiSchede[] = {463, 464, 465, 635, 636};
    for (int i = 0; i < 5; ++i)
        Schede->setTabText(i, testi.Testo(testiSchede[i]));
    FrmDescrizione->setTitle(testi.Testo(159));
    FrmBreve->setTitle(testi.Testo(318));
    FrmLocazione->setTitle(testi.Testo(139));
    FrmNote->setTitle(testi.Testo(160));
    FrmTipo->setTitle(testi.Testo(141));
    for (int i = 0; i < kNumTipi; ++i)
        Tipo[static_cast<size_t>(i)]->setText(testi.Testo(TestoTipoPeriferica(static_cast<qint16>(i))));
    FrmCodiceUso->setTitle(testi.Testo(140));
    SettoriButton->setText(testi.Testo(320));
    FrmListaSlot->setTitle(testi.Testo(488));
    ApriSlot->setText(testi.Testo(163));
    FrmSensori->setTitle(testi.Testo(154));
    for (QPushButton* b : {AggiungiSensoreButton, AggiungiZonaButton, AggiungiAttuazioni})
        b->setText(testi.Testo(158));
    for (QPushButton* b : {ApriSensoreButton, ApriZonaButton, ApriAttuazioni})
        b->setText(testi.Testo(157));
    for (QPushButton* b : {CancellaSensoreButton, CancellaZonaButton, CancellaAttuazioni})
        b->setText(testi.Testo(165));
    PerSettore->setText(testi.Testo(321));
    // The frame serves two purposes and has a caption for each. The constructor comes here before
    // any type is checked, when TipoScelto gives 0; ScegliTipo then sets the caption again for the
    // real type.
    FrmReleCentrale->setTitle(testi.Testo(TipoBrisko(TipoScelto()) ? 634 : 557));
    ReleButton->setText(testi.Testo(TipoBrisko(TipoScelto()) ? 634 : 557));
    AbilitaReleCentrale1->setText(testi.Testo(558));
    AbilitaReleCentrale2->setText(testi.Testo(559));
    // The check boxes that turn on a frame's relays, remote controls and
    // auxiliary inputs say so beside the frame's button.
    for (QCheckBox* c : {AbilitaReleCentrale, Telec, IngressiAusiliari})
        c->setText(testi.Testo(kTestoAbilita));
    FrmTelecomandi->setTitle(testi.Testo(145));
    TelecomandiButton->setText(testi.Testo(405));
    FrmIngressiAusiliari->setTitle(testi.Testo(418));
    IngressiAusiliariButton->setText(testi.Testo(419));
    FrmTrasmDevice->setTitle(testi.Testo(633));
    TrasmButton->setText(testi.Testo(633));
    FrmZone->setTitle(testi.Testo(635));
    FrmAttuazioni->setTitle(testi.Testo(636));
    ImpostaFontLingua({this});
    Schede->setFont(CodiceUso->font());

    // The options of a panel family are offered only when a link of that family exists.
    const bool tavelo = gHaLinkTavelo != 0 || gHaLinkTTV != 0;
    const bool orbex = gHaLinkOrbex != 0 || gHaLinkTOB != 0;
    const bool brisko = gHaLinkBrisko != 0 || gHaLinkTBK != 0;
    for (int i = 0; i < kNumTipi; ++i) {
        const qint16 t = static_cast<qint16>(i);
        // A type belonging to none of the three families is always offered. Hiding an option does
        // not uncheck it, so a stored peripheral whose family has no link at present still keeps
        // its type when saved.
        const bool offerto = TipoTavelo(t) ? tavelo : TipoOrbex(t) ? orbex : TipoBrisko(t) ? brisko : true;
        Tipo[static_cast<size_t>(i)]->setVisible(offerto);
    }
}

// Gives 0 when no option is checked, as happens while the window is being built. The options share
// an exclusive button group, so at most one can be found.
qint16 FrmImpPeriferiche::TipoScelto() const
{
    qint16 scelto = 0;
    for (int i = 0; i < kNumTipi; ++i)
        if (Tipo[static_cast<size_t>(i)]->isChecked())
            scelto = static_cast<qint16>(i);
    return scelto;
}

// Adapts the window to type i, both on a click and when SetPeriferica loads a record. It writes
// the type into gPerifericaEdit at once, without waiting for Registra. The option must already be
// checked when it runs, because CaricaListe asks TipoScelto for the type.
void FrmImpPeriferiche::ScegliTipo(int i)
{
    const qint16 t = static_cast<qint16>(i);
    TestiLingua& testi = TestiLingua::Istanza();
    gPerifericaEdit.Tipo = t;
    // Back to the general caption first, since the type shown before may have been a Brisko one;
    // the Brisko branch below changes it again.
    FrmReleCentrale->setTitle(testi.Testo(557));
    ReleButton->setText(testi.Testo(557));

    auto mostra = [](std::initializer_list<QWidget*> controlli, bool visibile) {
        for (QWidget* c : controlli)
            c->setVisible(visibile);
    };
    constexpr int kSchedaSensori = 2;
    bool schedaSensori = true;
    bool schedeBrisko = false;
    // The first test that holds decides the layout, so the order matters. Orbex is not a branch of
    // its own: among the types with sectors it only hides the remote controls, the auxiliary
    // inputs and the two extra relay options.
    if (TipoConSettori(t)) {
        mostra({FrmReleCentrale, FrmSensori, SettoriButton, PerSettore}, true);
        mostra({FrmCodiceUso, FrmTrasmDevice, FrmListaSlot}, false);
        mostra({FrmTelecomandi, FrmIngressiAusiliari, AbilitaReleCentrale1, AbilitaReleCentrale2}, !TipoOrbex(t));
        PerSettore->setChecked(false);
    } else if (TipoTavelo(t)) {
        mostra({FrmListaSlot}, true);
        mostra({FrmCodiceUso, FrmReleCentrale, FrmTrasmDevice, FrmTelecomandi, FrmIngressiAusiliari, FrmSensori,
                SettoriButton, PerSettore},
               false);
        schedaSensori = false;
        // Must precede LoadListaSlots, which lists as many slots as NumSlot says.
        gPerifericaEdit.NumSlot = NumSlotTipo(t);
        LoadListaSlots();
    } else if (t == 4) {
        mostra({FrmReleCentrale, FrmTelecomandi, FrmIngressiAusiliari}, true);
        mostra({FrmListaSlot, FrmCodiceUso, FrmTrasmDevice, FrmSensori, SettoriButton, PerSettore}, false);
    } else if (TipoBrisko(t)) {
        mostra({FrmReleCentrale, FrmTrasmDevice, FrmSensori}, true);
        mostra({FrmListaSlot, FrmCodiceUso, FrmTelecomandi, FrmIngressiAusiliari, AbilitaReleCentrale1,
                AbilitaReleCentrale2, SettoriButton, PerSettore},
               false);
        FrmReleCentrale->setTitle(testi.Testo(634));
        ReleButton->setText(testi.Testo(634));
        schedeBrisko = true;
    } else {
        mostra({FrmCodiceUso, FrmTelecomandi, FrmReleCentrale, FrmIngressiAusiliari, FrmSensori}, true);
        mostra({FrmListaSlot, FrmTrasmDevice, SettoriButton, PerSettore}, false);
    }
    // The sensors tab is disabled and left without a caption rather than hidden, while the zone
    // and actuation tabs below disappear altogether. The indexes stay the same either way.
    Schede->setTabEnabled(kSchedaSensori, schedaSensori);
    Schede->setTabText(kSchedaSensori, schedaSensori ? testi.Testo(465) : QString());
    Schede->setTabVisible(3, schedeBrisko);
    Schede->setTabVisible(4, schedeBrisko);
    // Tavelo types work with slots, and their list was already filled above.
    if (!TipoTavelo(t))
        CaricaListe();
}

// Refills the lists of the chosen type from gPerifericaEdit. Brisko types fill zones, elements and
// actuations, with ListaSensori holding the elements; the other types fill ListaSensori alone,
// arranged according to PerSettore.
void FrmImpPeriferiche::CaricaListe()
{
    if (TipoBrisko(TipoScelto())) {
        Riempi(ListaZone, RigheListaZoneBrisko());
        CaricaElementi();
        Riempi(ListaAttuazioni, RigheListaAttuazioni());
    } else {
        Riempi(ListaSensori, RigheListaSensori(PerSettore->isChecked()));
    }
}

// Kept apart from CaricaListe because deleting a zone changes the elements but not the actuations.
void FrmImpPeriferiche::CaricaElementi()
{
    Riempi(ListaSensori, RigheListaElementi());
}

void FrmImpPeriferiche::LoadListaSlots()
{
    ListaSlots->clear();
    // Slots are numbered from 1, so slot i lands on row i - 1. kMaxSlot limits the loop even if
    // the record holds a larger NumSlot.
    for (int i = 1; i <= gPerifericaEdit.NumSlot && i <= kMaxSlot; ++i) {
        const TSlot& slot = gPerifericaEdit.Slot[i];
        // A slot without a description is listed by its number, for example "Slot 3".
        const QString nome = slot.Descrizione.isEmpty() ? QStringLiteral("Slot ") + Format(i) : slot.Descrizione;
        ListaSlots->addItem(slot.CodEprom + QLatin1Char(' ') + nome);
    }
}

// Copies the record into the controls and then applies its type. Both callers pass gPerifericaEdit
// itself, so the type that ScegliTipo stores at the end goes into the same record being shown.
void FrmImpPeriferiche::SetPeriferica(const TPeriferica& rec)
{
    EseguiProtetto([&] {
        Descrizione->setText(rec.Descrizione);
        // A short name stored longer than the box takes (an older file, a
        // transfer) is shown and, untouched, saved whole; typing stays within
        // the box (ValidatoreBreve).
        m_breveRegistrato = rec.Breve;
        // The limit has to be set before the text, because setText cuts a text longer than
        // maxLength. A 12-character name gives 12, a 5-character one gives 8.
        Breve->setMaxLength(std::max(kLunghezzaBreve, static_cast<int>(rec.Breve.size())));
        Breve->setText(rec.Breve);
        Locazione->setText(rec.Locazione);
        Note->setPlainText(rec.Note);
        CodiceUso->setText(rec.CodiceUso);
        Telec->setChecked(rec.Telecomandi != 0);
        TelecomandiButton->setVisible(rec.Telecomandi != 0);
        AbilitaReleCentrale->setChecked(rec.AbilitaReleCentrale != 0);
        ReleButton->setVisible(rec.AbilitaReleCentrale != 0);
        AbilitaReleCentrale1->setChecked(rec.AbilitaReleCentrale1 != 0);
        AbilitaReleCentrale2->setChecked(rec.AbilitaReleCentrale2 != 0);
        IngressiAusiliari->setChecked(rec.IngressiAusiliari != 0);
        IngressiAusiliariButton->setVisible(rec.IngressiAusiliari != 0);
        // A stored type outside 0 to kNumTipi - 1 is shown as type 0, and ScegliTipo then writes
        // that 0 into gPerifericaEdit. Without this test the number would index past the options.
        const int t = rec.Tipo >= 0 && rec.Tipo < kNumTipi ? rec.Tipo : 0;
        Tipo[static_cast<size_t>(t)]->setChecked(true);
        ScegliTipo(t);
    }, QStringLiteral("error SetPeriferica"));
}

// Copies into rec only what this window's own controls hold. Sensors, zones and actuations are not
// touched, as their changes are made directly in gPerifericaEdit.
void FrmImpPeriferiche::SaveImpPeriferica(TPeriferica& rec) const
{
    EseguiProtetto([&] {
        rec.ServId = gPostazione.ServId;
        rec.Descrizione = Descrizione->text();
        rec.Breve = Breve->text();
        rec.Locazione = Locazione->text();
        rec.Note = Note->toPlainText();
        rec.CodiceUso = CodiceUso->text();
        rec.Telecomandi = Flag(Telec);
        rec.AbilitaReleCentrale = Flag(AbilitaReleCentrale);
        rec.AbilitaReleCentrale1 = Flag(AbilitaReleCentrale1);
        rec.AbilitaReleCentrale2 = Flag(AbilitaReleCentrale2);
        rec.IngressiAusiliari = Flag(IngressiAusiliari);
        rec.Tipo = TipoScelto();
        // Called last, so that the record it is given already carries the values just read from
        // the controls.
        SpecchiaSettore0(rec, rec.Settori[0]);
    }, QStringLiteral("error SaveImpPeriferica"));
}

// Starts a new peripheral with code n. The record must be prepared before SetPeriferica, which
// shows whatever gPerifericaEdit contains.
void FrmImpPeriferiche::NewPeriferica(qint16 n)
{
    NuovaPerifericaEdit(n);
    // CaricaListe does not run for a Tavelo type, so rows of the previous peripheral would
    // otherwise remain.
    ListaSensori->clear();
    SetPeriferica(gPerifericaEdit);
    ChiudiPerButton->setEnabled(true);
    // The title set by the constructor shows the code gPerifericaEdit held at that moment, so it
    // is written again with n.
    Periferica->setTitle(QLatin1Char(' ') + TestiLingua::Istanza().Testo(134) + QLatin1Char(' ')
                         + Format(n, QStringLiteral("000")));
}

// Loads the peripheral selected in the FrmLPeriferiche list. The editor works on a copy, so
// gListaTotalePeriferiche is unchanged while the operator edits.
void FrmImpPeriferiche::ApriPeriferica()
{
    const qint16 c = FrmLPeriferiche::Istanza()->CodiceSelezionato();
    for (int i = 1; i <= gNumTotalePeriferiche; ++i) {
        const TPeriferica& voce = gListaTotalePeriferiche[i];
        // The code alone is not enough: the entry must also belong to the current station's
        // ServId.
        if (voce.CodPeriferica == c && voce.ServId == gPostazione.ServId)
            CopyPeriferica(voce, gPerifericaEdit);
    }
    SetPeriferica(gPerifericaEdit);
    ChiudiPerButton->setEnabled(true);
    Periferica->setTitle(QLatin1Char(' ') + TestiLingua::Istanza().Testo(134) + QLatin1Char(' ')
                         + Format(c, QStringLiteral("000")));
    // Only types that are neither Tavelo nor Orbex can be locked, and only when both the link and
    // the device index are above 0.
    const qint16 t = gPerifericaEdit.Tipo;
    if (TipoTavelo(t)) {
        LoadListaSlots();
    } else if (!TipoOrbex(t) && gPerifericaEdit.IndiceLink > 0 && gPerifericaEdit.IndiceDevice > 0) {
        // A peripheral a link supervises keeps its type.
        for (QRadioButton* opzione : Tipo)
            opzione->setEnabled(false);
    }
}

void FrmImpPeriferiche::ApriSlotScelto()
{
    const int riga = ListaSlots->currentRow();
    // The row number alone would also accept a current row that is not selected.
    if (riga < 0 || !ListaSlots->item(riga)->isSelected())
        return;
    // Rows count from 0 and slots from 1, so row 0 opens slot 1.
    MostraFormSlot(static_cast<qint16>(riga + 1));
}

void FrmImpPeriferiche::AggiungiSensore()
{
    const qint16 t = TipoScelto();
    if (TipoBrisko(t)) {
        gNuovoSensore = -1;
        MostraFrmNmElemento();
        return;
    }
    // The last row supplies the number from which NuovoNumSensore works out the next one; an empty
    // list supplies 0. If the result exceeds the maximum for the type, the console beeps and no
    // window opens.
    const int ultima = ListaSensori->count() - 1;
    if (NuovoNumSensore(ultima >= 0 ? Dato(ListaSensori->item(ultima)) : 0) > MaxSensori(t)) {
        Interfaccia().Beep();
        return;
    }
    gNuovoSensore = -1;
    MostraFrmNmSensore();
}

// Serves both the button and a double click on a row. The two kinds of row carry their numbers
// differently, so the type is checked before reading them.
void FrmImpPeriferiche::ApriSensore()
{
    const QListWidgetItem* voce = Selezionata(ListaSensori);
    if (!voce)
        return;
    if (TipoBrisko(TipoScelto())) {
        // On a Brisko row the item data is the zone and the element number is in the text: data 2
        // with "005" in the text gives zone 2, element 5. For the other types the data is the
        // sensor number and the zone is set to 0, so that no earlier zone remains.
        gZonaEdit = Dato(voce);
        gNumSensoreEdit = ElementoDellaRiga(voce);
    } else {
        gZonaEdit = 0;
        gNumSensoreEdit = Dato(voce);
    }
    // Has to be reset here, since an earlier addition leaves it at -1.
    gNuovoSensore = 0;
    MostraFrmSens();
}

// Marks the entry as deleted with -1 instead of removing it, so the numbers of the other sensors
// or elements do not shift. The change is made in gPerifericaEdit and is registered only with
// Registra.
void FrmImpPeriferiche::CancellaSensore()
{
    QListWidgetItem* voce = Selezionata(ListaSensori);
    if (!voce)
        return;
    if (TipoBrisko(TipoScelto())) {
        const qint16 z = Dato(voce);
        const qint16 e = ElementoDellaRiga(voce);
        if (z >= 1 && z <= gPerifericaEdit.NumZoneBrisko) {
            TZonaBrisko& zona = gPerifericaEdit.ZoneBrisko[z];
            if (e >= 1 && e <= zona.NumElementi) {
                zona.Elementi[e].NTipo = -1;
                zona.Elementi[e].NumSensore = -1;
            }
        }
    } else {
        const qint16 n = Dato(voce);
        if (n >= 1 && n <= gPerifericaEdit.NumSensori) {
            TSensore& sensore = gPerifericaEdit.Sensori[n];
            sensore.NTipo = -1;
            clearsensore(n, sensore);
            // Set after clearsensore, which receives the number n, so that -1 is the value that
            // stays in the entry.
            sensore.NumSensore = -1;
        }
    }
    // Deleting the item also takes its row out of the list, which needs no reload. The item's data
    // must be read before this point.
    delete voce;
}

void FrmImpPeriferiche::ApriZona()
{
    const QListWidgetItem* voce = Selezionata(ListaZone);
    if (!voce)
        return;
    // The zone number is taken from the item data, and the 0 below opens the zone as an existing
    // one.
    gZonaEdit = Dato(voce);
    gNuovoSensore = 0;
    MostraFrmNmZona();
}

void FrmImpPeriferiche::CancellaZona()
{
    QListWidgetItem* voce = Selezionata(ListaZone);
    if (!voce)
        return;
    const qint16 z = Dato(voce);
    if (z >= 1 && z <= gPerifericaEdit.NumZoneBrisko) {
        // The zone keeps its place with Numero at -1, so the other zones keep their numbers; with
        // NumElementi at 0 its elements go too.
        gPerifericaEdit.ZoneBrisko[z].Numero = -1;
        gPerifericaEdit.ZoneBrisko[z].NumElementi = 0;
    }
    delete voce;
    // ListaSensori shows the elements of the zones, so those of the deleted zone must leave it as
    // well.
    CaricaElementi();
}

void FrmImpPeriferiche::ApriAttuazione()
{
    gEditAttuazione = -1;
    const QListWidgetItem* voce = Selezionata(ListaAttuazioni);
    if (!voce)
        return;
    // The item data is the group of actuations and the text holds the element number. They travel
    // in the same two globals used for zones and sensors.
    gZonaEdit = Dato(voce);
    gNumSensoreEdit = ElementoDellaRiga(voce);
    gNuovoSensore = 0;
    // The element's list is refilled after a save, while this window is still there.
    auto aggiorna = [editor = QPointer(this)] {
        if (editor)
            editor->CaricaListe();
    };
    MostraFrmImpRele(this, aggiorna);
}

void FrmImpPeriferiche::CancellaAttuazione()
{
    QListWidgetItem* voce = Selezionata(ListaAttuazioni);
    if (!voce)
        return;
    const qint16 g = Dato(voce);
    const qint16 e = ElementoDellaRiga(voce);
    // Only the element is marked free; its group and the numbers of the other elements stay as
    // they are.
    if (g >= 1 && g <= gPerifericaEdit.NumAttuazioni) {
        TAttuazione& gruppo = gPerifericaEdit.Attuazioni[g];
        if (e >= 1 && e <= gruppo.NumElementi)
            gruppo.Elementi[e].Libero = -1;
    }
    delete voce;
}

// The controls are read into gPerifericaEdit first, as RegistraPerifericaEdit takes no argument
// and works on that record. The window closes only on success.
void FrmImpPeriferiche::Registra()
{
    SaveImpPeriferica(gPerifericaEdit);
    if (!RegistraPerifericaEdit()) {
        // The edit stays in the window: the operator may try again or close.
        StatoRegistrazione->setText(TestiLingua::Istanza().Testo(748));
        return;
    }
    FrmLPeriferiche::Istanza()->ApriPerButton->setEnabled(true);
    close();
}

// Closes without reading the controls, so values typed here and not registered are lost.
void FrmImpPeriferiche::Chiudi()
{
    close();
}

void FrmImpPeriferiche::closeEvent(QCloseEvent* evento)
{
    // The sector window is opened from this one and is closed along with it.
    if (FrmLSettori* settori = FrmLSettori::Esistente())
        settori->close();
    // Cleared now because the object lives on until the event loop deletes it, and a Mostra in
    // between must build a new window instead of reusing this one. The comparison keeps a second
    // close event on an old window from dropping a newer one.
    if (g_istanzaFrmImpPeriferiche == this)
        g_istanzaFrmImpPeriferiche.clear();
    evento->accept();
}

} // namespace velkor
