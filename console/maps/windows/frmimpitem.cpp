/*
 * Walks the user through the choices that define new map items, one step at a time.
 * AvanzaSceltaItem asks the selection logic for the next step and shows it either as a combo box
 * or as a multiple selection list. ConfermaSingola records a choice and advances, ConfermaMultipla
 * turns the selected entries into items for the open map editor and closes, and Annulla starts
 * over. m_conta counts the confirmed single choices and decides which labels above keep their
 * text.
 */
#include "console/maps/windows/frmimpitem.h"

#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/interfaccia.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/maps/scelta_item.h"
#include "console/maps/windows/frmimpmappa.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

QPointer<FrmImpItem> g_istanzaFrmImpItem;
const QString kNessunaScelta = QStringLiteral("...");

} // namespace

FrmImpItem* FrmImpItem::Mostra()
{
    if (g_istanzaFrmImpItem)
        g_istanzaFrmImpItem->close();
    g_istanzaFrmImpItem = new FrmImpItem();
    MostraDavanti(g_istanzaFrmImpItem, true);
    return g_istanzaFrmImpItem;
}

FrmImpItem* FrmImpItem::Aperta()
{
    return g_istanzaFrmImpItem && g_istanzaFrmImpItem->isVisible() ? g_istanzaFrmImpItem.data() : nullptr;
}

FrmImpItem::FrmImpItem()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("FrmImpItem"));
    setAttribute(Qt::WA_DeleteOnClose);
    TestiLingua& testi = TestiLingua::Istanza();
    // The caption of the map editor's button that opens it.
    setWindowTitle(testi.Testo(126));
    const auto bottone = [](QPushButton*& b, const char* nome, QWidget* padre, qint16 testo) {
        b = new QPushButton(TestiLingua::Istanza().Testo(testo), padre);
        b->setObjectName(QString::fromLatin1(nome));
    };
    bottone(ChiudiItemButton, "ChiudiItemButton", this, 224);
    auto* alto = new QHBoxLayout;
    for (size_t i = 0; i < LblItem.size(); ++i) {
        LblItem[i] = new QLabel(kNessunaScelta, this);
        LblItem[i]->setObjectName(QStringLiteral("LblItem(%1)").arg(i));
        LblItem[i]->setStyleSheet(QStringLiteral("color: #c8a000;"));
        alto->addWidget(LblItem[i], 1);
    }
    alto->addWidget(ChiudiItemButton);

    FrmListaCombo = new QGroupBox(this);
    FrmListaCombo->setObjectName(QStringLiteral("FrmListaCombo"));
    ListaCombo = new QComboBox(FrmListaCombo);
    ListaCombo->setObjectName(QStringLiteral("ListaCombo"));
    bottone(AnnullaCombo, "AnnullaCombo", FrmListaCombo, 131);
    bottone(OkCombo, "OkCombo", FrmListaCombo, 439);
    auto* combo = new QHBoxLayout(FrmListaCombo);
    combo->addWidget(ListaCombo, 1);
    combo->addWidget(OkCombo);
    combo->addWidget(AnnullaCombo);

    FrmMulti = new QGroupBox(this);
    FrmMulti->setObjectName(QStringLiteral("FrmMulti"));
    ListaMulti = new QListWidget(FrmMulti);
    ListaMulti->setObjectName(QStringLiteral("ListaMulti"));
    ListaMulti->setSelectionMode(QAbstractItemView::ExtendedSelection);
    bottone(OkMultiButton, "OkMultiButton", FrmMulti, 439);
    bottone(AnnullaMultiButton, "AnnullaMultiButton", FrmMulti, 131);
    auto* multi = new QHBoxLayout(FrmMulti);
    multi->addWidget(ListaMulti, 1);
    auto* bottoni = new QVBoxLayout;
    bottoni->addWidget(OkMultiButton);
    bottoni->addWidget(AnnullaMultiButton);
    bottoni->addStretch();
    multi->addLayout(bottoni);

    auto* tutto = new QVBoxLayout(this);
    tutto->addLayout(alto);
    tutto->addWidget(FrmListaCombo);
    tutto->addWidget(FrmMulti, 1);
    resize(594, 394);
    ImpostaFontLingua({ChiudiItemButton, ListaCombo, ListaMulti, OkCombo, AnnullaCombo, OkMultiButton,
                       AnnullaMultiButton, FrmListaCombo, FrmMulti});
    Q_UNUSED(testi);

    connect(ChiudiItemButton, &QPushButton::clicked, this, &QWidget::close);
    PulsanteEsc(this, ChiudiItemButton);
    connect(OkCombo, &QPushButton::clicked, this, &FrmImpItem::ConfermaSingola);
    connect(OkMultiButton, &QPushButton::clicked, this, &FrmImpItem::ConfermaMultipla);
    connect(AnnullaCombo, &QPushButton::clicked, this, &FrmImpItem::Annulla);
    connect(AnnullaMultiButton, &QPushButton::clicked, this, &FrmImpItem::Annulla);
    // Comes last because the first step fills and shows the widgets built above. The selection
    // globals must therefore be set before Mostra is called, as the map editor does.
    AvanzaSceltaItem();
}

void FrmImpItem::AvanzaSceltaItem()
{
    ListaCombo->clear();
    ListaMulti->clear();
    // Labels below m_conta keep the choices already made, the rest go back to the placeholder:
    // with m_conta = 2, labels 0 and 1 stay and labels 2 and 3 are reset.
    for (size_t i = static_cast<size_t>(m_conta); i < LblItem.size(); ++i)
        LblItem[i]->setText(kNessunaScelta);
    // The namespace qualifier is essential: an unqualified call would find this member function
    // first and recurse without end.
    const PassoSceltaItem passo = velkor::AvanzaSceltaItem();
    // Kept until the user confirms, because ConfermaSceltaSingola wants the value belonging to the
    // step on display.
    m_combinati = passo.Combinati;
    FrmListaCombo->setVisible(!passo.Multipla);
    FrmMulti->setVisible(passo.Multipla);
    (passo.Multipla ? FrmMulti : FrmListaCombo)->setTitle(passo.Titolo);
    for (const VoceSceltaItem& v : passo.Voci) {
        if (passo.Multipla) {
            auto* voce = new QListWidgetItem(v.Testo);
            voce->setData(Qt::UserRole, v.Dato);
            ListaMulti->addItem(voce);
        } else {
            ListaCombo->addItem(v.Testo, v.Dato);
        }
    }
    // Qt selects the first entry added to an empty combo box. Removing that selection forces a
    // deliberate choice, since ConfermaSingola beeps at index -1.
    ListaCombo->setCurrentIndex(-1);
}

void FrmImpItem::ConfermaSingola()
{
    const int i = ListaCombo->currentIndex();
    if (i < 0) {
        Interfaccia().Beep();
        return;
    }
    // Text and data are read and recorded before the next step is requested, because
    // AvanzaSceltaItem clears the combo box.
    ConfermaSceltaSingola({ListaCombo->itemText(i), ListaCombo->itemData(i).toInt()}, m_combinati);
    // There are four labels; a further choice would still be counted but not displayed.
    if (m_conta < static_cast<int>(LblItem.size()))
        LblItem[static_cast<size_t>(m_conta)]->setText(ListaCombo->itemText(i));
    // Must precede the advance: with the old count, AvanzaSceltaItem would reset the label written
    // just above.
    ++m_conta;
    AvanzaSceltaItem();
}

void FrmImpItem::ConfermaMultipla()
{
    QList<VoceSceltaItem> scelte;
    for (int r = 0; r < ListaMulti->count(); ++r) {
        const QListWidgetItem* voce = ListaMulti->item(r);
        if (voce->isSelected())
            scelte.append({voce->text(), voce->data(Qt::UserRole).toInt()});
    }
    // An empty selection only beeps; the step stays on screen and nothing is recorded.
    if (scelte.isEmpty()) {
        Interfaccia().Beep();
        return;
    }
    QStringList etichette;
    // Collects the captions of the steps confirmed so far, bounded by both the count and the
    // number of labels. After two single choices the list holds the texts of labels 0 and 1.
    for (int i = 0; i < m_conta && i < static_cast<int>(LblItem.size()); ++i)
        etichette << LblItem[static_cast<size_t>(i)]->text();
    // Null when no editor window is visible; the loop then adds nothing and the dialog closes all
    // the same.
    FrmImpMappa* editore = FrmImpMappa::Aperta();
    for (const ItemScelto& it : ItemScelti(etichette, scelte)) {
        if (editore)
            editore->AddMItem(it.s1, it.s2, it.s3, it.TipoItem, it.CodPeriferica, it.settore, it.NumSensore,
                              it.IdCamera, it.NumCamera, it.SubMappa);
    }
    close();
}

void FrmImpItem::Annulla()
{
    // The recorded path is dropped first and the count set to zero, so the following advance shows
    // the restarted step and resets all four labels.
    AnnullaSceltaItem();
    m_conta = 0;
    AvanzaSceltaItem();
}

} // namespace velkor
