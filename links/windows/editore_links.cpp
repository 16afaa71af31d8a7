/*
 * Gives the link editors their common life cycle and the builders of their boxes. The constructor
 * binds the record being edited, showEvent settles the relation with the main window, and Chiudi
 * or closeEvent gives that window back. After a record is stored, MostraPannello or MostraFiglio
 * brings the tree up to date. The Crea functions build groups of widgets and return structs of
 * plain pointers to them; the widgets belong to their Qt parents, so the structs are valid only
 * while the editor lives.
 */
#include "links/windows/editore_links.h"

#include "common/descrizioni_collegamenti.h"
#include "common/formato.h"
#include "common/windows/centra_finestra.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/finestra_sopra.h"
#include "common/windows/tasto_esc.h"
#include "links/avvisi.h"
#include "links/windows/frmnodi.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace velkor::links {

namespace {

// A box that selects its first three characters when it gets the focus.
class CasellaOttetto : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* evento) override
    {
        QLineEdit::focusInEvent(evento);
        // The zero timer waits until the current event is handled: on a click, the mouse press
        // that follows the focus would otherwise place the cursor and drop the selection.
        QTimer::singleShot(0, this, [this] { setSelection(0, 3); });
    }
};

} // namespace

EditoreLinks::EditoreLinks(qint16 posizioneInModifica, const QString& nomeOggetto, const QString& titolo)
    : QWidget(nullptr, Qt::Dialog), m_legato(LegaEditore(posizioneInModifica))
{
    setObjectName(nomeOggetto);
    setWindowTitle(titolo);
    // Qt deletes the editor after it closes, so it must be created with `new` and not touched
    // afterwards.
    setAttribute(Qt::WA_DeleteOnClose);
    // The node is remembered now because the selection in the tree may change while the editor is
    // open.
    if (FrmNodi* principale = FrmNodi::Aperta())
        m_nodoInModifica = principale->NodoSelezionato();
}

namespace {

// The main window enabled again by an editor that closes, unless a window
// holds it (the editor that holds it gives it back as it goes).
void RiabilitaNodi()
{
    FrmNodi* principale = FrmNodi::Aperta();
    if (principale && !TenutaDaUnaFinestra(principale))
        principale->setEnabled(true);
}

} // namespace

void EditoreLinks::Chiudi()
{
    // Set before close(), which calls closeEvent: there the flag tells that the state was already
    // given back.
    m_chiuso = true;
    gModificaNodo = 0;
    RiabilitaNodi();
    close();
}

void EditoreLinks::closeEvent(QCloseEvent* evento)
{
    // Closing the window by its frame is a Cancel.
    if (!m_chiuso) {
        m_chiuso = true;
        gModificaNodo = 0;
        RiabilitaNodi();
    }
    QWidget::closeEvent(evento);
}

bool EditoreLinks::Rifiuta(const EsitoControllo& esito, const std::map<CampoEditore, QWidget*>& caselle)
{
    // A field that has no box in this editor leaves the focus where it is; the messages are still
    // shown.
    const auto casella = caselle.find(esito.fuoco);
    if (casella != caselle.end() && casella->second)
        casella->second->setFocus();
    for (const QString& messaggio : esito.messaggi)
        Messaggio(messaggio);
    Beep();
    return false;
}

void EditoreLinks::showEvent(QShowEvent* evento)
{
    // Above the main window, also when that one is clicked. Not a child of
    // it: a disabled window disables its children. Opened by Property, which
    // disabled the main window, it holds it until it closes: a click on the
    // main window gives the keyboard back to the editor.
    if (FrmNodi* principale = FrmNodi::Aperta()) {
        // A main window that is still enabled, or already held by another window, is not held
        // again: the editor just stays above it.
        if (!principale->isEnabled() && !TenutaDaUnaFinestra(principale))
            TieniFinoAllaChiusura(this, principale);
        else
            TieniSopra(this, principale);
    }
    QWidget::showEvent(evento);
}

void EditoreLinks::Dimensiona(bool conChiusura)
{
    // setWindowFlags hides a window that is already shown, so this belongs to the building, before
    // show(). With these flags the frame has a title but no close button.
    if (!conChiusura)
        setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    // The order matters: the layout's size is taken first, then frozen, and only the final size
    // can be centred. Boxes must therefore be in place, and hidden where needed, before this call.
    adjustSize();
    setFixedSize(size());
    CentraForm(this);
}

QWidget* EditoreLinks::CreaPulsanti(const QString& testoContinua, const QString& nomeContinua,
                                    const QString& nomeAnnulla)
{
    auto* riga = new QWidget(this);
    auto* layout = new QHBoxLayout(riga);
    ContinuaIDButton = new QPushButton(testoContinua, riga);
    ContinuaIDButton->setObjectName(nomeContinua);
    AnnullaIDButton = new QPushButton(QStringLiteral("&Cancel"), riga);
    AnnullaIDButton->setObjectName(nomeAnnulla);
    layout->addWidget(ContinuaIDButton);
    layout->addWidget(AnnullaIDButton);
    // Continua is virtual, so the click reaches the version of the concrete editor.
    connect(ContinuaIDButton, &QPushButton::clicked, this, [this] { Continua(); });
    connect(AnnullaIDButton, &QPushButton::clicked, this, [this] { Chiudi(); });
    PulsanteEsc(this, AnnullaIDButton);
    return riga;
}

void EditoreLinks::MostraPannello(int posizione, const QString& codice)
{
    FrmNodi* principale = FrmNodi::Aperta();
    if (!principale)
        return;
    // The text is built from the record in gCollegamenti, so the caller must store the panel
    // before calling this; otherwise the tree shows the old values.
    const Collegamento& c = gCollegamenti[m_legato.link];
    const QString testo = GetDescrSlot(c, c.Schedini[posizione]);
    if (m_legato.modifica())
        principale->ImpostaTestoNodo(m_nodoInModifica, testo);
    else
        principale->AggiungiNodoFiglio(m_legato.link, posizione, codice, testo);
}

void EditoreLinks::MostraFiglio(int posizione, const QString& testo)
{
    FrmNodi* principale = FrmNodi::Aperta();
    if (!principale)
        return;
    // A new child takes the kind of the bound link as its code, where MostraPannello is given one
    // by its caller.
    if (m_legato.modifica())
        principale->ImpostaTestoNodo(m_nodoInModifica, testo);
    else
        principale->AggiungiNodoFiglio(m_legato.link, posizione, m_legato.tipo, testo);
}

QGroupBox* Cornice(QWidget* genitore, const QString& titolo, QWidget* casella)
{
    auto* cornice = new QGroupBox(titolo, genitore);
    // The box leaves the parent it was made with, so hiding or disabling the frame takes it along.
    casella->setParent(cornice);
    (new QVBoxLayout(cornice))->addWidget(casella);
    return cornice;
}

QVBoxLayout* CreaCorniceLink(QWidget* editore, int lunghezza, QGroupBox*& frmCfgSeriale, QLineEdit*& Descrizione,
                             QLineEdit*& NumPorta)
{
    // The three reference parameters are outputs: they are overwritten with the new widgets, while
    // the returned layout lets the caller add more rows below the port.
    frmCfgSeriale = new QGroupBox(editore);
    frmCfgSeriale->setObjectName(QStringLiteral("frmCfgSeriale"));
    auto* interno = new QVBoxLayout(frmCfgSeriale);
    Descrizione = Casella(frmCfgSeriale, QStringLiteral("Descrizione"), lunghezza, false);
    interno->addWidget(Cornice(frmCfgSeriale, QStringLiteral("Description"), Descrizione));
    NumPorta = Casella(frmCfgSeriale, QStringLiteral("NumPorta"), 2, true);
    interno->addWidget(Cornice(frmCfgSeriale, QStringLiteral("Port Number"), NumPorta));
    return interno;
}

void CampiSeriali::Mostra(const std::array<int, 4>& scelte)
{
    for (size_t g = 0; g < 4; ++g) {
        // An index outside the group, such as -1, selects nothing and leaves the group as it was.
        if (scelte[g] >= 0 && scelte[g] < opzioni[g].size())
            opzioni[g][scelte[g]]->setChecked(true);
    }
}

SceltaSeriale CampiSeriali::Scelta(const QString& NumPorta) const
{
    std::array<QString, 4> testi;
    for (size_t g = 0; g < 4; ++g) {
        for (int i = 0; i < opzioni[g].size(); ++i) {
            if (opzioni[g][i]->isChecked()) {
                // Position i of the button is also the position of its stored text, so the
                // captions and values of GruppiSeriali must keep the same order and `valori` must
                // be at least as long.
                testi[g] = GruppiSeriali()[g].valori[i];
                break;
            }
        }
    }
    SceltaSeriale s;
    s.NumPorta = NumPorta;
    s.Baude = testi[GruppoBaude];
    s.Parita = testi[GruppoParita];
    s.DataBit = testi[GruppoDataBit];
    s.StopBit = testi[GruppoStopBit];
    return s;
}

void CampiSeriali::Visibili(bool visibili)
{
    for (QGroupBox* cornice : cornici)
        cornice->setVisible(visibili);
}

CampiSeriali CreaCampiSeriali(QWidget* genitore, QBoxLayout* layout)
{
    // These names follow the order of GruppiSeriali, as both are read with the same index; a
    // change of order in one alone would misname the buttons.
    static const std::array<QString, 4> nomi{QStringLiteral("Baude"), QStringLiteral("Parita"),
                                             QStringLiteral("DataBit"), QStringLiteral("StopBit")};
    CampiSeriali c;
    auto* riga = new QHBoxLayout;
    for (size_t g = 0; g < 4; ++g) {
        const GruppoSeriale& gruppo = GruppiSeriali()[g];
        c.cornici[g] = new QGroupBox(gruppo.cornice, genitore);
        c.cornici[g]->setObjectName(QStringLiteral("frm") + nomi[g]);
        auto* colonna = new QVBoxLayout(c.cornici[g]);
        for (int i = 0; i < gruppo.didascalie.size(); ++i) {
            // The group's own frame is the parent: Qt makes radio buttons exclusive among
            // siblings, so each group keeps a separate selection.
            auto* opzione = new QRadioButton(gruppo.didascalie[i], c.cornici[g]);
            opzione->setObjectName(nomi[g] + QString::number(i));
            colonna->addWidget(opzione);
            c.opzioni[g].append(opzione);
        }
        riga->addWidget(c.cornici[g]);
    }
    layout->addLayout(riga);
    return c;
}

QLineEdit* Casella(QWidget* genitore, const QString& nome, int lunghezza, bool cifre)
{
    auto* casella = new CasellaOttetto(genitore);
    casella->setObjectName(nome);
    casella->setMaxLength(lunghezza);
    // The pattern also takes blanks and an empty text: "7 " passes, "7a" does not. It does not
    // look at the value, so 999 can be typed in an octet box.
    if (cifre)
        casella->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), casella));
    return casella;
}

QGroupBox* CreaIndirizzo(QWidget* genitore, std::array<QLineEdit*, 4>& RA)
{
    auto* cornice = new QGroupBox(QStringLiteral("Remote TCP/IP Address"), genitore);
    auto* layout = new QHBoxLayout(cornice);
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            layout->addWidget(new QLabel(QStringLiteral("."), cornice));
        RA[i] = Casella(cornice, QStringLiteral("RA%1").arg(i), 3, true);
        layout->addWidget(RA[i]);
    }
    return cornice;
}

OttettiTesto TestoOttetti(const std::array<QLineEdit*, 4>& RA)
{
    return {RA[0]->text(), RA[1]->text(), RA[2]->text(), RA[3]->text()};
}

void MostraOttetti(const std::array<QLineEdit*, 4>& RA, const std::array<qint16, 4>& ottetti)
{
    // The mask has three places, as many as the box accepts and CasellaOttetto selects.
    for (int i = 0; i < 4; ++i)
        RA[i]->setText(Format(ottetti[i], QStringLiteral("000")));
}

int CampiProtezione::LivelloScelto() const
{
    // The options share one parent, so at most one is checked and the direction of the search does
    // not change the answer.
    for (int i = 2; i >= 0; --i) {
        if (Livello[i]->isChecked())
            return i;
    }
    return -1;
}

void CampiProtezione::Mostra(qint16 livello, qint16 conferma, const QString& chiave)
{
    // Any other level leaves the options untouched, so a new frame still has none selected.
    if (livello >= 0 && livello <= 2)
        Livello[livello]->setChecked(true);
    ConfermaFirmata->setChecked(conferma != 0);
    // Both boxes get the same key, so they stay equal until the user edits one of them.
    MK->setText(chiave);
    CMK->setText(chiave);
}

CampiProtezione CreaProtezione(QWidget* genitore)
{
    CampiProtezione p;
    p.ProtectionFrame = new QGroupBox(QStringLiteral("Protection"), genitore);
    p.ProtectionFrame->setObjectName(QStringLiteral("ProtectionFrame"));
    auto* layout = new QHBoxLayout(p.ProtectionFrame);
    layout->addWidget(new QLabel(QStringLiteral("Level "), p.ProtectionFrame));
    for (int i = 0; i < 3; ++i) {
        p.Livello[i] = new QRadioButton(QString::number(i), p.ProtectionFrame);
        p.Livello[i]->setObjectName(QStringLiteral("Livello%1").arg(i));
        layout->addWidget(p.Livello[i]);
    }
    p.ConfermaFirmata = new QCheckBox(QStringLiteral("Confirmation Signature"), p.ProtectionFrame);
    p.ConfermaFirmata->setObjectName(QStringLiteral("ConfermaFirmata"));
    layout->addWidget(p.ConfermaFirmata);
    layout->addWidget(new QLabel(QStringLiteral("Master Key"), p.ProtectionFrame));
    // The loop goes over the addresses of the two members, so each new box is stored in `p`
    // itself.
    for (QLineEdit** chiave : {&p.MK, &p.CMK}) {
        *chiave = new QLineEdit(p.ProtectionFrame);
        (*chiave)->setMaxLength(8);
        (*chiave)->setEchoMode(QLineEdit::Password);
        (*chiave)->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
        layout->addWidget(*chiave);
    }
    p.MK->setObjectName(QStringLiteral("MK"));
    p.CMK->setObjectName(QStringLiteral("CMK"));
    return p;
}

VoceRete CampiVoceRete::Voce() const
{
    VoceRete v;
    v.SerID = SerID->text();
    v.TerID = TerID->text();
    // False means the second option or none at all.
    v.remoto0 = Remoto[0]->isChecked();
    v.RA = TestoOttetti(RA);
    // isHidden gives the frame's own state, as Disponi set it; isVisible would also be false while
    // the editor itself is not on screen.
    v.protezioneVisibile = !Protezione.ProtectionFrame->isHidden();
    v.MK = Protezione.MK->text();
    v.CMK = Protezione.CMK->text();
    return v;
}

void CampiVoceRete::SeguiOpzioni(QObject* contesto, const std::function<void(int)>& scelta) const
{
    for (int i = 0; i < 2; ++i) {
        // `toggled` fires for the option that loses the selection too, hence the test. It also
        // fires when code calls setChecked, so a selection made after this connection runs
        // `scelta`. The lambda keeps its own copy of the function, and the connection ends with
        // `contesto`.
        QObject::connect(Remoto[i], &QRadioButton::toggled, contesto, [scelta, i](bool scelto) {
            if (scelto)
                scelta(i);
        });
    }
}

std::map<CampoEditore, QWidget*> CampiVoceRete::Caselle() const
{
    // The whole address is represented by its first octet; an entry refused for a field not listed
    // here moves no focus.
    return {{CampoEditore::SerID, SerID}, {CampoEditore::TerID, TerID}, {CampoEditore::RA0, RA[0]},
            {CampoEditore::MK, Protezione.MK}};
}

void CampiVoceRete::Disponi(bool serIdLibero, bool terIdVisibile, bool protezioneVisibile)
{
    // Only a fixed number is written; a free box keeps its text. A disabled SerID or a hidden
    // TerID still holds text, and Voce reads it.
    if (!serIdLibero)
        SerID->setText(Format(gPostazione.ServId, QStringLiteral("00")));
    SerID->setEnabled(serIdLibero);
    TerID->setVisible(terIdVisibile);
    LabelTerm->setVisible(terIdVisibile);
    Protezione.ProtectionFrame->setVisible(protezioneVisibile);
}

CampiVoceRete CreaVoceRete(QWidget* editore, QVBoxLayout* layout, const QString& testoRemoto0,
                           const QString& testoRemoto1)
{
    CampiVoceRete c;
    auto* cornice = new QGroupBox(QStringLiteral("Description"), editore);
    c.Descrizione = Casella(cornice, QStringLiteral("Descrizione"), 30, false);
    (new QVBoxLayout(cornice))->addWidget(c.Descrizione);
    layout->addWidget(cornice);

    c.frmRemoto = new QGroupBox(editore);
    c.frmRemoto->setObjectName(QStringLiteral("frmRemoto"));
    auto* opzioni = new QHBoxLayout(c.frmRemoto);
    // These two have frmRemoto as parent, so choosing a location does not clear the protection
    // level, whose options live in another frame.
    c.Remoto[0] = new QRadioButton(testoRemoto0, c.frmRemoto);
    c.Remoto[1] = new QRadioButton(testoRemoto1, c.frmRemoto);
    for (int i = 0; i < 2; ++i) {
        c.Remoto[i]->setObjectName(QStringLiteral("Remoto%1").arg(i));
        opzioni->addWidget(c.Remoto[i]);
    }
    layout->addWidget(c.frmRemoto);

    auto* numeri = new QWidget(editore);
    auto* riga = new QHBoxLayout(numeri);
    c.LabelServ = new QLabel(QStringLiteral("Serv. ID"), numeri);
    c.SerID = Casella(numeri, QStringLiteral("SerID"), 2, true);
    c.LabelTerm = new QLabel(QStringLiteral("Term. ID"), numeri);
    c.TerID = Casella(numeri, QStringLiteral("TerID"), 2, true);
    // The casts give the list a single element type; labels and boxes mixed would not compile.
    for (QWidget* w : {static_cast<QWidget*>(c.LabelServ), static_cast<QWidget*>(c.SerID),
                       static_cast<QWidget*>(c.LabelTerm), static_cast<QWidget*>(c.TerID)})
        riga->addWidget(w);
    layout->addWidget(numeri);

    layout->addWidget(CreaIndirizzo(editore, c.RA));
    c.Protezione = CreaProtezione(editore);
    layout->addWidget(c.Protezione.ProtectionFrame);
    return c;
}

} // namespace velkor::links
