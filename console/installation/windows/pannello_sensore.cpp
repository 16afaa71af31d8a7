/*
 * Holds the controls common to the sensor editors and copies them to and from a TSensore that the
 * editor passes in. An editor sets up the sector box with MostraSettore, fills the controls with
 * Mostra or Preset and reads them back with Scrivi. Signals keep the picture in step with the type
 * and the action boxes in step with the acknowledgement. AggiungiMappe adds the map tab, whose
 * placing window gets a request begun by the editor's callback and completed from the controls.
 */
#include "console/installation/windows/pannello_sensore.h"

#include "common/formato.h"
#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/mappe_dispositivo.h"
#include "console/installation/editori_sensori.h"
#include "console/installation/periferica_edit.h"
#include "console/installation/sensore.h"
#include "console/maps/icone.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QRegularExpressionValidator>
#include <QStyle>

namespace velkor {

namespace {
constexpr int kTipiSensore = 21; // sensor types 0..20
constexpr int kLunghezzaAzione = 50; // characters of an action
// The blank a line box keeps on each side of its text.
constexpr int kMargineTesto = 2;

// A box wide enough to show `caratteri` characters of its font whole.
void LarghezzaPerCaratteri(QLineEdit* casella, int caratteri)
{
    const int cornice = casella->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, casella);
    const int testo = casella->fontMetrics().horizontalAdvance(QString(caratteri, QLatin1Char('n')));
    // With an n 8 pixels wide and a frame of 2, 50 characters need 400 + 2 * (2 + 2) + 2 = 410
    // pixels.
    casella->setMinimumWidth(testo + 2 * (cornice + kMargineTesto) + 2);
}
} // namespace

PannelloSensore::PannelloSensore(QWidget* genitore, const char* nomeDescrizione, int lunghezzaDescrizione)
    : QWidget(genitore)
{
    auto testo = [this](const char* nome, int lunghezza) {
        auto* t = new QLineEdit(this);
        t->setObjectName(QString::fromLatin1(nome));
        t->setMaxLength(lunghezza);
        return t;
    };
    Descrizione = testo(nomeDescrizione, lunghezzaDescrizione);
    TipoSensore = new QComboBox(this);
    TipoSensore->setObjectName(QStringLiteral("TipoSensore"));
    Livello = new QComboBox(this);
    Livello->setObjectName(QStringLiteral("Livello"));
    RichiestoAck = new QCheckBox(this);
    RichiestoAck->setObjectName(QStringLiteral("RichiestoAck"));
    Azione1 = testo("Azione1", kLunghezzaAzione);
    Azione2 = testo("Azione2", kLunghezzaAzione);
    settore = testo("settore", 1);
    // The pattern allows two digits; the real limit is the box length, which MostraSettore sets
    // again for the type.
    settore->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]{0,2}")), settore));
    ImgSens = new QLabel(this);
    ImgSens->setObjectName(QStringLiteral("ImgSens"));
    for (int i = 0; i < 5; ++i) {
        auto* l = new QLabel(this);
        l->setObjectName(QStringLiteral("LabelSensore(%1)").arg(i));
        LabelSensore.push_back(l);
    }
    auto* griglia = new QGridLayout(this);
    griglia->addWidget(LabelSensore[0], 0, 0);
    griglia->addWidget(Descrizione, 0, 1);
    griglia->addWidget(LabelSensore[1], 1, 0);
    griglia->addWidget(TipoSensore, 1, 1);
    griglia->addWidget(ImgSens, 1, 2);
    griglia->addWidget(LabelSensore[2], 2, 0);
    griglia->addWidget(Livello, 2, 1);
    griglia->addWidget(LabelSensore[3], 3, 0);
    griglia->addWidget(settore, 3, 1);
    griglia->addWidget(RichiestoAck, 4, 1);
    griglia->addWidget(LabelSensore[4], 5, 0);
    // The actions are the longest texts: they take the picture's column too.
    griglia->addWidget(Azione1, 5, 1, 1, 2);
    griglia->addWidget(Azione2, 6, 1, 1, 2);

    connect(TipoSensore, &QComboBox::currentIndexChanged, this, &PannelloSensore::MostraImmagine);
    connect(RichiestoAck, &QCheckBox::toggled, this, &PannelloSensore::MostraAzioni);
    connect(settore, &QLineEdit::editingFinished, this, &PannelloSensore::LasciaSettore);
    RefreshLingua();
    LoadListaTipiSensori(0);
    // The check box starts unticked and no toggled signal has fired yet, so the action boxes are
    // hidden by this direct call.
    MostraAzioni();
}

// Rows are added in type order, so the row index is the type number that Scrivi stores. An index
// outside 0..20, such as the -1 of a freed entry, selects type 0.
void PannelloSensore::LoadListaTipiSensori(qint16 indice)
{
    EseguiProtetto([&] {
        TipoSensore->clear();
        for (int n = 0; n < kTipiSensore; ++n)
            TipoSensore->addItem(DescrizioneTipoSensore(static_cast<qint16>(n)));
        TipoSensore->setCurrentIndex(indice >= 0 && indice < kTipiSensore ? indice : 0);
    }, QStringLiteral("error LoadListaTipiSensori"));
    // Draws the picture for the final row without relying on the change signal, which does not
    // fire when the index stays the same.
    MostraImmagine();
}

void PannelloSensore::RefreshLingua()
{
    TestiLingua& testi = TestiLingua::Istanza();
    const qint16 etichette[] = {127, 121, 532, 326, 538};
    for (size_t i = 0; i < LabelSensore.size(); ++i)
        LabelSensore[i]->setText(testi.Testo(etichette[i]));
    RichiestoAck->setText(testi.Testo(537));
    // Clearing the list loses the selection, so it is saved first: level 2 is still level 2 after
    // a language change. On the first call the index is -1 and becomes 0.
    const int livello = Livello->currentIndex();
    Livello->clear();
    for (qint16 n : {533, 534, 535})
        Livello->addItem(testi.Testo(n));
    Livello->setCurrentIndex(livello < 0 ? 0 : livello);
    // The font must be set before the widths are measured below, since they depend on its metrics.
    ImpostaFontLingua({Descrizione, TipoSensore, Livello, RichiestoAck, Azione1, Azione2, settore, LabelSensore[0],
                       LabelSensore[1], LabelSensore[2], LabelSensore[3], LabelSensore[4]});
    // An action is read whole, in the language's font.
    for (QLineEdit* azione : {Azione1, Azione2})
        LarghezzaPerCaratteri(azione, kLunghezzaAzione);
}

// Call this before Mostra. The type is kept for the checks in Scrivi and LasciaSettore, and a
// QLineEdit cuts text to its maximum length: with one character allowed, sector 12 would be shown
// as 1.
void PannelloSensore::MostraSettore(bool visibile, qint16 tipo)
{
    m_tipo = tipo;
    settore->setMaxLength(CifreSettore(tipo));
    settore->setVisible(visibile);
    LabelSensore[3]->setVisible(visibile);
}

void PannelloSensore::Mostra(const TSensore& s)
{
    Descrizione->setText(s.Descrizione);
    // Only levels 0..2 have a row; other values are shown as level 0.
    Livello->setCurrentIndex(s.Livello >= 0 && s.Livello <= 2 ? s.Livello : 0);
    RichiestoAck->setChecked(s.RichiestoAck != 0);
    Azione1->setText(s.Azione1);
    Azione2->setText(s.Azione2);
    settore->setText(Format(s.Settore));
    LoadListaTipiSensori(s.NTipo);
    // setChecked emits toggled only when the state changes, so the visibility is set here in any
    // case.
    MostraAzioni();
}

void PannelloSensore::Preset(const QString& descrizione)
{
    Descrizione->setText(descrizione);
    settore->setText(QStringLiteral("1"));
    RichiestoAck->setChecked(false);
    Azione1->clear();
    Azione2->clear();
    Livello->setCurrentIndex(0);
    LoadListaTipiSensori(0);
    MostraAzioni();
}

// The sector passes through SettoreAmmesso with the type given to MostraSettore; without
// conSettore the record's own value stays. The actions are written even while their boxes are
// hidden, so their text survives unticking the acknowledgement.
void PannelloSensore::Scrivi(TSensore& s, bool conSettore) const
{
    s.Descrizione = Descrizione->text();
    s.NTipo = static_cast<qint16>(TipoSensore->currentIndex());
    if (conSettore)
        s.Settore = SettoreAmmesso(static_cast<qint16>(Val(settore->text())), m_tipo);
    s.Livello = static_cast<qint16>(Livello->currentIndex() < 0 ? 0 : Livello->currentIndex());
    // Stored as -1 for yes and 0 for no; Mostra takes any non-zero value as ticked.
    s.RichiestoAck = RichiestoAck->isChecked() ? -1 : 0;
    s.Azione1 = Azione1->text();
    s.Azione2 = Azione2->text();
}

// `voce` is called to find the record and `oggetti` to start a placing request, so both must stay
// valid as long as the tab. FrmMappe has to be assigned before LoadMappe, which returns at once
// without it.
void PannelloSensore::AggiungiMappe(QWidget* editore, std::function<TSensore*()> voce,
                                    std::function<RichiestaSensoriMappa()> oggetti)
{
    m_oggetti = std::move(oggetti);
    FrmMappe = CreaSchedaMappe(editore, editore->objectName(),
                               AccessoMappeSensore(std::move(voce), [this](qint16 p) { ApriPiazzamento(p); }));
    FrmMappe->setParent(this);
    static_cast<QGridLayout*>(layout())->addWidget(FrmMappe, 7, 0, 1, 3);
    // The panel gets no Close event when its editor window closes, so it watches the editor's
    // events.
    editore->installEventFilter(this);
    LoadMappe();
}

void PannelloSensore::LoadMappe(bool offerte)
{
    if (!FrmMappe)
        return;
    FrmMappe->setVisible(offerte && MappeDispositivoOfferte());
    // The list is refilled even when the tab is hidden.
    LoadSchedaMappe(FrmMappe);
}

// Type, description and sector come from the controls, not from the record, so the placing window
// receives what is on screen even before it is saved.
void PannelloSensore::ApriPiazzamento(qint16 posizione)
{
    RichiestaSensoriMappa r = m_oggetti();
    r.Posizione = posizione;
    r.Periferica = &gPerifericaEdit;
    r.TipoSensore = static_cast<qint16>(TipoSensore->currentIndex());
    r.Descrizione = Descrizione->text();
    r.Settore = static_cast<qint16>(Val(settore->text()));
    // Positions count from 1 and list rows from 0, so position 3 selects row 2. The QPointer turns
    // null if the list is destroyed, and a late call then does nothing.
    r.SelezionaLista = [lista = QPointer<QListWidget>(FrmMappe->findChild<QListWidget*>(QStringLiteral("ListaMappe")))](
                           qint16 p) {
        if (lista)
            lista->setCurrentRow(p - 1);
    };
    MostraPiazzamentoDispositivi(r);
}

bool PannelloSensore::eventFilter(QObject* oggetto, QEvent* evento)
{
    // The placing window works on the record of this editor: it goes with it.
    if (evento->type() == QEvent::Close && FrmMappe)
        ChiudiPiazzamentoSchedaMappe(FrmMappe);
    // The event is passed on, so the editor's own closeEvent still runs.
    return QWidget::eventFilter(oggetto, evento);
}

void PannelloSensore::MostraImmagine()
{
    const int n = TipoSensore->currentIndex();
    // The index is -1 while the type list is empty, for instance during its refill; the picture is
    // then cleared.
    ImgSens->setPixmap(n >= 0 ? IconaStore(TipoIcona::Sensori, static_cast<qint16>(n)) : QPixmap());
}

void PannelloSensore::MostraAzioni()
{
    const bool visibile = RichiestoAck->isChecked();
    // The casts give the braced list a single pointer type, which the different widget classes
    // would not yield.
    for (QWidget* w : {static_cast<QWidget*>(Azione1), static_cast<QWidget*>(Azione2),
                       static_cast<QWidget*>(LabelSensore[4])})
        w->setVisible(visibile);
}

// A sector that SettoreAmmesso would alter, or an empty box, goes back to 1 when editing ends.
void PannelloSensore::LasciaSettore()
{
    const qint16 valore = static_cast<qint16>(Val(settore->text()));
    if (SettoreAmmesso(valore, m_tipo) != valore || settore->text().isEmpty())
        settore->setText(QStringLiteral("1"));
}

} // namespace velkor
