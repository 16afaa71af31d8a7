/*
 * Runs the entry tab as a small chain of steps over entries that belong to the caller. Carica
 * binds them and fills the grid; Aggiungi opens the chain, each Ok button opens the next step,
 * each Annulla button goes back one, and AggiungiAuto ends it by storing the entry. The hidden
 * first column ties a grid row to its entry's index. The grid keeps at least one row, so
 * gRigheAuto, not the row count, tells whether it is empty.
 */
#include "console/devices/windows/editor_entrate.h"

#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "console/base/interfaccia.h"
#include "console/base/routine_comuni.h"
#include "console/base/windows/finestre_comuni.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <limits>

namespace velkor {

namespace {

// Numbers of texts in TestiLingua, which supplies the words shown.
constexpr qint16 kTestoAggiungi = 126;
constexpr qint16 kTestoTogli = 124;
constexpr qint16 kTestoDisAuto = 440;
constexpr qint16 kTestoOk = 439;
constexpr qint16 kTestoAnnulla = 131;
constexpr qint16 kTestoEventi = 438;
constexpr qint16 kTestoPeriferica = 429;
constexpr qint16 kTestoSensore = 118;
constexpr qint16 kTestoPreset = 585;

// Column widths are given in twips; the fraction of a pixel is dropped.
int Pixel(int twips)
{
    return static_cast<int>(twips / kTwipsPerPixel);
}

QPushButton* Bottone(QWidget* genitore, const char* nome, qint16 testo)
{
    auto* b = new QPushButton(TestiLingua::Istanza().Testo(testo), genitore);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

} // namespace

bool LeggiNumeroCasella(QLineEdit* casella, qint32& valore)
{
    const QString testo = casella->text().trimmed();
    bool ok = !testo.isEmpty();
    // isDigit also accepts the digits of other scripts, so the test on 128 narrows it to 0 to 9. A
    // sign fails as well: "-5" is refused, while " 007 " has been trimmed and gives 7.
    for (const QChar c : testo)
        ok = ok && c.isDigit() && c.unicode() < 128;
    // Read as 64 bits so that a number too large for qint32 can be recognised: 3000000000 converts
    // but exceeds 2147483647 and is refused. A number too long even for 64 bits makes toLongLong
    // clear `ok`.
    const qint64 letto = ok ? testo.toLongLong(&ok) : 0;
    if (!ok || letto > std::numeric_limits<qint32>::max()) {
        casella->setText(QString::number(valore));
        Interfaccia().Beep();
        return false;
    }
    valore = static_cast<qint32>(letto);
    return true;
}

EditorEntrate::EditorEntrate(bool conPreset, QWidget* parent)
    : QWidget(parent)
    , m_conPreset(conPreset)
    , m_colonnaEvento(conPreset ? 2 : 1)
{
    setObjectName(QStringLiteral("EditorEntrate"));
    TestiLingua& testi = TestiLingua::Istanza();
    DisAuto = new QCheckBox(testi.Testo(kTestoDisAuto), this);
    DisAuto->setObjectName(QStringLiteral("DisAuto"));
    AggiungiButton = Bottone(this, "AggiungiButton", kTestoAggiungi);
    TogliButton = Bottone(this, "TogliButton", kTestoTogli);
    TogliButton->setEnabled(false);

    auto* testa = new QHBoxLayout;
    testa->addWidget(DisAuto);
    testa->addStretch();
    if (conPreset) {
        LabelPreset = new QLabel(testi.Testo(kTestoPreset), this);
        LabelPreset->setObjectName(QStringLiteral("LabelPreset"));
        NumPreset = new QLineEdit(QStringLiteral("0"), this);
        NumPreset->setObjectName(QStringLiteral("NumPreset"));
        // Three characters allow presets up to 999, which fits the three-digit form shown in the
        // grid.
        NumPreset->setMaxLength(3);
        testa->addWidget(LabelPreset);
        testa->addWidget(NumPreset);
    }
    testa->addWidget(AggiungiButton);
    testa->addWidget(TogliButton);

    // Columns: the entry's index (hidden), [the preset,] the event, the peripheral, the sensor.
    const QList<int> larghezze = conPreset ? QList<int>{1, 400, 2000, 2800, 2900} : QList<int>{1, 2000, 3000, 3100};
    // The column count follows the list of widths: five with presets, four without. The single
    // starting row is the blank one that the first entry fills.
    GridAuto = new QTableWidget(1, static_cast<int>(larghezze.size()), this);
    GridAuto->setObjectName(QStringLiteral("GridAuto"));
    GridAuto->setSelectionBehavior(QAbstractItemView::SelectRows);
    GridAuto->setSelectionMode(QAbstractItemView::SingleSelection);
    GridAuto->setEditTriggers(QAbstractItemView::NoEditTriggers);
    GridAuto->horizontalHeader()->setVisible(false);
    GridAuto->verticalHeader()->setVisible(false);
    for (int c = 0; c < larghezze.size(); ++c)
        GridAuto->setColumnWidth(c, Pixel(larghezze[c]));
    // The index must be kept in the row because row and entry numbers drift apart: after entry 2
    // of 3 is removed, the second row still carries index 3.
    GridAuto->setColumnHidden(0, true);

    // Passo hands back the list and both buttons through its reference parameters. It names the
    // frame and the buttons but not the list, hence the three names set below.
    FrmEventi = Passo("Eventi", kTestoEventi, ListaEventi, OkEventiButton, AnnullaEventiButton);
    FrmPeriferica = Passo("Periferica", kTestoPeriferica, ListaPeriferiche, OkPerifericaButton, AnnullaPerifericaButton);
    FrmSensore = Passo("Sensore", kTestoSensore, ListaSensori, OkSensoreButton, AnnullaSensoreButton);
    ListaEventi->setObjectName(QStringLiteral("ListaEventi"));
    ListaPeriferiche->setObjectName(QStringLiteral("ListaPeriferiche"));
    ListaSensori->setObjectName(QStringLiteral("ListaSensori"));

    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(testa);
    colonna->addWidget(GridAuto, 1);
    for (QGroupBox* passo : {FrmEventi, FrmPeriferica, FrmSensore}) {
        colonna->addWidget(passo);
        passo->setVisible(false);
    }
    MostraPreset(false);

    using Azione = void (EditorEntrate::*)();
    const std::pair<QPushButton*, Azione> azioni[] = {
        {AggiungiButton, &EditorEntrate::Aggiungi},       {TogliButton, &EditorEntrate::Togli},
        {OkEventiButton, &EditorEntrate::OkEventi},       {AnnullaEventiButton, &EditorEntrate::AnnullaEventi},
        {OkPerifericaButton, &EditorEntrate::OkPeriferica}, {AnnullaPerifericaButton, &EditorEntrate::AnnullaPeriferica},
        {OkSensoreButton, &EditorEntrate::OkSensore},     {AnnullaSensoreButton, &EditorEntrate::AnnullaSensore},
    };
    // All eight buttons share one handler, so an error in any action is dealt with by
    // EseguiProtetto. The action is captured by an explicit copy because C++17 does not let a
    // lambda capture a structured binding directly.
    for (const auto& [bottone, azione] : azioni)
        connect(bottone, &QPushButton::clicked, this,
                [this, azione = azione] { EseguiProtetto([this, azione] { (this->*azione)(); }, QStringLiteral("error GridAuto")); });
    // A cell chosen selects its row and allows its removal.
    auto scelta = [this](int riga) { TogliButton->setEnabled(riga >= 0 && gRigheAuto > 0); };
    // Both signals are needed: a click on the cell that is already current does not emit
    // currentCellChanged.
    connect(GridAuto, &QTableWidget::currentCellChanged, this, scelta);
    connect(GridAuto, &QTableWidget::cellClicked, this, scelta);

    ImpostaFontLingua({DisAuto, AggiungiButton, TogliButton, GridAuto, FrmEventi, ListaEventi, OkEventiButton,
                       AnnullaEventiButton, FrmPeriferica, ListaPeriferiche, OkPerifericaButton, AnnullaPerifericaButton,
                       FrmSensore, ListaSensori, OkSensoreButton, AnnullaSensoreButton});
    if (conPreset)
        ImpostaFontLingua({LabelPreset, NumPreset});
}

// Builds one step; radice "Eventi" gives FrmEventi, OkEventiButton and AnnullaEventiButton. List
// and buttons are children of the frame, so hiding it hides them, but a button hidden by itself
// stays hidden when the frame is shown again.
QGroupBox* EditorEntrate::Passo(const char* radice, qint16 testo, QComboBox*& lista, QPushButton*& ok,
                                QPushButton*& annulla)
{
    TestiLingua& testi = TestiLingua::Istanza();
    const QString nome = QString::fromLatin1(radice);
    auto* cornice = new QGroupBox(testi.Testo(testo), this);
    cornice->setObjectName(QStringLiteral("Frm") + nome);
    lista = new QComboBox(cornice);
    ok = new QPushButton(testi.Testo(kTestoOk), cornice);
    ok->setObjectName(QStringLiteral("Ok") + nome + QStringLiteral("Button"));
    annulla = new QPushButton(testi.Testo(kTestoAnnulla), cornice);
    annulla->setObjectName(QStringLiteral("Annulla") + nome + QStringLiteral("Button"));
    auto* riga = new QHBoxLayout(cornice);
    riga->addWidget(lista, 1);
    riga->addWidget(ok);
    riga->addWidget(annulla);
    return cornice;
}

// Only `dato` travels with the item and comes back through currentData. The sector does not, so
// for peripherals it is looked up in m_periferiche by row.
void EditorEntrate::Riempi(QComboBox* lista, const QList<VoceScelta>& voci)
{
    lista->clear();
    for (const VoceScelta& v : voci)
        lista->addItem(v.testo, v.dato);
}

// Keeps the two pointers without copying, so the entries and their count must outlive their use
// here or be bound again.
void EditorEntrate::Carica(Tabella1<TAutoAttivazione>* voci, qint16* NumAuto)
{
    m_voci = voci;
    m_numAuto = NumAuto;
    Riempi(ListaEventi, ScelteEventi());
    // The list is filled from m_periferiche in the same order; OkPeriferica and AggiungiAuto rely
    // on list row i being element i.
    m_periferiche = SceltePeriferiche();
    Riempi(ListaPeriferiche, m_periferiche);
    ClearGridAuto();
    if (!m_voci || !m_numAuto)
        return;
    // Entries already marked as removed are passed over but still count in n: with entry 2
    // removed, the rows carry the indexes 1 and 3.
    for (qint16 n = 1; n <= *m_numAuto && n <= m_voci->Conta(); ++n) {
        const TAutoAttivazione& a = (*m_voci)[n];
        if (a.TipoEvento != -1)
            AggiungiRiga(n, a.NumPreset, {TestoEventoEntrata(a), TestoPerifericaEntrata(a), TestoSensoreEntrata(a)});
    }
}

void EditorEntrate::ClearGridAuto()
{
    // Dropping the current cell first leaves no selection on a row about to disappear.
    GridAuto->setCurrentCell(-1, -1);
    GridAuto->setRowCount(1);
    for (int c = 0; c < GridAuto->columnCount(); ++c)
        GridAuto->setItem(0, c, new QTableWidgetItem());
    GridAuto->setVisible(false);
    TogliButton->setEnabled(false);
    gRigheAuto = 0;
}

void EditorEntrate::AggiungiRiga(qint16 n, qint16 preset, const QStringList& testi)
{
    QStringList celle{QString::number(n)};
    if (m_conPreset)
        celle << Format(preset, QStringLiteral("000"));
    celle << testi;
    // With no live entry, row 0 is blank or left over and is filled again; otherwise a row is
    // appended. The first entry goes to row 0, the second to a new row 1.
    int riga = 0;
    if (gRigheAuto > 0) {
        riga = GridAuto->rowCount();
        GridAuto->insertRow(riga);
    }
    // setItem takes ownership of the new item and deletes the one it replaces.
    for (int c = 0; c < celle.size() && c < GridAuto->columnCount(); ++c)
        GridAuto->setItem(riga, c, new QTableWidgetItem(celle[c]));
    GridAuto->setVisible(true);
    ++gRigheAuto;
}

void EditorEntrate::MostraPreset(bool visibile)
{
    if (m_conPreset) {
        LabelPreset->setVisible(visibile);
        NumPreset->setVisible(visibile);
    }
}

void EditorEntrate::Aggiungi()
{
    MostraPreset(true);
    FrmEventi->setVisible(true);
    // An empty list gets no selection, which makes OkEventi beep instead of going on.
    ListaEventi->setCurrentIndex(ListaEventi->count() > 0 ? 0 : -1);
    GridAuto->setVisible(false);
    AggiungiButton->setVisible(false);
    TogliButton->setVisible(false);
}

void EditorEntrate::OkEventi()
{
    if (ListaEventi->currentIndex() < 0) {
        Interfaccia().Beep();
        return;
    }
    // The event is frozen while the later steps are open, because it decides whether a sensor is
    // asked for; AnnullaPeriferica releases it again.
    OkEventiButton->setVisible(false);
    AnnullaEventiButton->setVisible(false);
    ListaEventi->setEnabled(false);
    FrmPeriferica->setVisible(true);
    ListaPeriferiche->setCurrentIndex(ListaPeriferiche->count() > 0 ? 0 : -1);
}

void EditorEntrate::AnnullaEventi()
{
    MostraPreset(false);
    FrmEventi->setVisible(false);
    // A grid without live entries stays hidden, since its one row holds nothing to show.
    GridAuto->setVisible(gRigheAuto > 0);
    AggiungiButton->setVisible(true);
    TogliButton->setVisible(true);
}

void EditorEntrate::OkPeriferica()
{
    const int riga = ListaPeriferiche->currentIndex();
    if (riga < 0 || riga >= m_periferiche.size()) {
        Interfaccia().Beep();
        return;
    }
    if (!SceltaChiedeSensore(static_cast<qint16>(ListaEventi->currentData().toInt()))) {
        // Clearing leaves the list without a current item, which AggiungiAuto reads as no sensor.
        // Without it, the sensor of an earlier entry would be stored with this one.
        ListaSensori->clear();
        AggiungiAuto();
        return;
    }
    OkPerifericaButton->setVisible(false);
    AnnullaPerifericaButton->setVisible(false);
    ListaPeriferiche->setEnabled(false);
    const VoceScelta& scelta = m_periferiche[riga];
    Riempi(ListaSensori, ScelteSensori(scelta.dato, scelta.settore));
    FrmSensore->setVisible(true);
    // On an empty list this still selects nothing, and OkSensore then beeps.
    ListaSensori->setCurrentIndex(0);
}

void EditorEntrate::AnnullaPeriferica()
{
    FrmPeriferica->setVisible(false);
    OkEventiButton->setVisible(true);
    AnnullaEventiButton->setVisible(true);
    ListaEventi->setEnabled(true);
}

void EditorEntrate::OkSensore()
{
    if (ListaSensori->currentIndex() < 0) {
        Interfaccia().Beep();
        return;
    }
    AggiungiAuto();
}

// Reverses exactly what OkPeriferica changed, so the peripheral can be chosen again with the event
// still fixed.
void EditorEntrate::AnnullaSensore()
{
    FrmSensore->setVisible(false);
    OkPerifericaButton->setVisible(true);
    AnnullaPerifericaButton->setVisible(true);
    ListaPeriferiche->setEnabled(true);
}

// Puts the widgets back to rest before testing anything, so an early return also leaves the tab
// ready for the next entry.
void EditorEntrate::AggiungiAuto()
{
    GridAuto->setVisible(true);
    AggiungiButton->setVisible(true);
    TogliButton->setVisible(true);
    MostraPreset(false);
    for (QGroupBox* passo : {FrmEventi, FrmPeriferica, FrmSensore})
        passo->setVisible(false);
    // The sensor step's buttons are not in this list because they are only ever hidden along with
    // their frame.
    for (QPushButton* b : {OkEventiButton, AnnullaEventiButton, OkPerifericaButton, AnnullaPerifericaButton})
        b->setVisible(true);
    ListaEventi->setEnabled(true);
    ListaPeriferiche->setEnabled(true);

    const int riga = ListaPeriferiche->currentIndex();
    if (!m_voci || !m_numAuto || ListaEventi->currentIndex() < 0 || riga < 0 || riga >= m_periferiche.size()) {
        GridAuto->setVisible(gRigheAuto > 0);
        return;
    }
    const bool conSensore = ListaSensori->currentIndex() >= 0;
    const qint16 sensore = conSensore ? static_cast<qint16>(ListaSensori->currentData().toInt()) : qint16(-1);
    if (m_conPreset) {
        // A box without a valid number is reset to the last preset with a beep, and the entry is
        // still added with that preset.
        qint32 preset = m_preset;
        LeggiNumeroCasella(NumPreset, preset);
        m_preset = static_cast<qint16>(qMin<qint32>(preset, std::numeric_limits<qint16>::max()));
    }
    const TAutoAttivazione a = EntrataScelta(static_cast<qint16>(ListaEventi->currentData().toInt()), m_periferiche[riga],
                                             sensore, m_preset);
    // The index returned is the entry's place in the work copy; it goes into the hidden column,
    // where Togli reads it back.
    const qint16 n = AggiungiEntrata(*m_voci, *m_numAuto, a);
    AggiungiRiga(n, a.NumPreset,
                 {ListaEventi->currentText(), ListaPeriferiche->currentText(), conSensore ? ListaSensori->currentText() : QString()});
}

void EditorEntrate::Togli()
{
    const int riga = GridAuto->currentRow();
    if (riga < 0 || gRigheAuto <= 0 || !GridAuto->item(riga, 0)) {
        Interfaccia().Beep();
        return;
    }
    // The entry is found by the index in the hidden column, not by the grid row, which may differ
    // after earlier removals.
    if (m_voci && m_numAuto)
        TogliEntrata(*m_voci, *m_numAuto, static_cast<qint16>(Val(GridAuto->item(riga, 0)->text())));
    if (GridAuto->rowCount() < 2) {
        // The row stays, hidden: the next entry added fills it again.
        GridAuto->setCurrentCell(-1, -1);
        GridAuto->setVisible(false);
        TogliButton->setEnabled(false);
    } else {
        GridAuto->removeRow(riga);
    }
    // Lowered on both paths; when it reaches 0, AggiungiRiga uses row 0 again.
    --gRigheAuto;
}

} // namespace velkor
