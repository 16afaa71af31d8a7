/*
 * Shows the workstation's links as a tree and turns button presses into changes of the tables in
 * memory. Selecting a node goes through UpdateNode, which records its key in m_selezionato and
 * chooses the visible buttons; Add, Property and Delete then act on that key. The editors take no
 * arguments from here: gLinkCorrente, gFiglioCorrente, TipoNodo and gModificaNodo must be set
 * before one is opened. Nodes are found by key through m_nodi, which has to stay in step with the
 * tree. OK calls SalvaConfigurazione and ends only if nothing failed, while Cancel ends without
 * it.
 */
#include "links/windows/frmnodi.h"

#include "common/descrizioni_collegamenti.h"
#include "common/windows/centra_finestra.h"
#include "common/windows/custode_finestre.h"
#include "links/albero_nodi.h"
#include "links/avvisi.h"
#include "links/gestione_link.h"
#include "links/salvataggio.h"
#include "links/windows/apertura_editori.h"
#include "links/windows/frmidmon.h"
#include "links/windows/frmidtcp.h"
#include "links/windows/frmidter.h"
#include "links/windows/frmidwks.h"

#include <QCloseEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QPainter>
#include <QPointer>
#include <QVBoxLayout>

namespace velkor::links {

namespace {

// Becomes null when the window is destroyed, so Aperta never returns a dangling pointer.
QPointer<FrmNodi> finestraNodi;

// The Add buttons, each with the type code it adds and whether it adds a link
// (else a child of the selected node's link).
struct PulsanteAggiunta {
    const char* nome;
    const char* tipo;
    bool link;
};
// The name is the key, not the type: "TER" stands in two rows, once as a link and once as a child.
// The order here is also the order of the buttons along the bottom.
const PulsanteAggiunta kPulsantiAggiunta[] = {
    {"AddTCPServer", "MON", true}, {"AddTCPCentrale", "TCP", true}, {"AddTCPTavelo", "TTV", true},
    {"AddTCPOrbex", "TOB", true},  {"AddTCPTerminale", "TER", true}, {"AddRL7148", "REL", true},
    {"AddTLC", "TLC", true},       {"AddCMD", "CMD", true},          {"AddTVL", "TVL", true},
    {"AddBRK", "BRK", true},       {"AddOBX", "OBX", true},          {"AddLirra", "LIR", true},
    {"AddCentr", "CEN", false},    {"AddTerminale", "TER", false},   {"AddFnl7124", "RLA", false},
    {"AddFnl4148", "RLB", false},  {"AddFnl7122", "RLC", false},     {"AddTLCv9", "TLA", false},
    {"AddTLCv16", "TLB", false},   {"AddVTP", "VTP", false},
};

// Which link-level buttons the root offers, by role 0..4: hidden, shown, or
// shown while no live link of the type exists.
enum class Offerta { No, Si, SeNessuno };
struct OffertaRuolo {
    const char* nome;
    Offerta perRuolo[5];
};
// The columns are indexed directly by the role. Each name here must also be in kPulsantiAggiunta,
// where its type and button are looked up without a test for failure. A new link button needs a
// row in both tables, or NascondiLivelloLink will not hide it.
const OffertaRuolo kOfferteRadice[] = {
    {"AddTCPServer", {Offerta::No, Offerta::Si, Offerta::SeNessuno, Offerta::SeNessuno, Offerta::Si}},
    {"AddTCPCentrale", {Offerta::No, Offerta::SeNessuno, Offerta::SeNessuno, Offerta::No, Offerta::No}},
    {"AddTCPTavelo", {Offerta::No, Offerta::SeNessuno, Offerta::SeNessuno, Offerta::No, Offerta::No}},
    {"AddTCPOrbex", {Offerta::No, Offerta::SeNessuno, Offerta::SeNessuno, Offerta::No, Offerta::No}},
    {"AddTCPTerminale", {Offerta::No, Offerta::SeNessuno, Offerta::SeNessuno, Offerta::No, Offerta::No}},
    {"AddRL7148", {Offerta::SeNessuno, Offerta::SeNessuno, Offerta::SeNessuno, Offerta::No, Offerta::No}},
    {"AddTLC", {Offerta::SeNessuno, Offerta::SeNessuno, Offerta::SeNessuno, Offerta::No, Offerta::No}},
    {"AddCMD", {Offerta::SeNessuno, Offerta::SeNessuno, Offerta::SeNessuno, Offerta::No, Offerta::No}},
    {"AddTVL", {Offerta::Si, Offerta::Si, Offerta::Si, Offerta::No, Offerta::No}},
    {"AddBRK", {Offerta::Si, Offerta::Si, Offerta::Si, Offerta::No, Offerta::No}},
    {"AddOBX", {Offerta::Si, Offerta::Si, Offerta::Si, Offerta::No, Offerta::No}},
    {"AddLirra", {Offerta::Si, Offerta::Si, Offerta::Si, Offerta::No, Offerta::No}},
};

// The buttons for children, hidden as a group before those fitting the selected node are shown.
// Each name must have a row in kPulsantiAggiunta.
const char* const kPulsantiFigli[] = {"AddCentr",   "AddTerminale", "AddFnl7124", "AddFnl4148",
                                      "AddFnl7122", "AddTLCv9",     "AddTLCv16",  "AddVTP"};

// The link types whose node has no Property button (no settings of their own).
bool SenzaProprieta(const QString& tipo)
{
    return QStringList{"TCP", "TTV", "TOB", "TER", "REL", "TLC", "CMD"}.contains(tipo);
}

// A small picture for the tree and the Add buttons: a coloured tile with the
// key's first letters.
QIcon ImmagineNodo(const QString& chiave)
{
    QPixmap immagine(32, 32);
    // The remainder keeps the hue within 0..359, and equal keys get equal colours, so a tree node
    // of a given picture key matches the button for it.
    immagine.fill(QColor::fromHsv(static_cast<int>(qHash(chiave) % 360), 90, 220));
    QPainter pittore(&immagine);
    pittore.setPen(Qt::black);
    // An outline drawn with a one-pixel pen extends one pixel beyond the given size, so 31 puts
    // the border on the last row and column of the 32-pixel tile.
    pittore.drawRect(0, 0, 31, 31);
    QFont carattere = pittore.font();
    carattere.setPixelSize(11);
    carattere.setBold(true);
    pittore.setFont(carattere);
    pittore.drawText(immagine.rect(), Qt::AlignCenter, chiave.left(3).toUpper());
    return QIcon(immagine);
}

} // namespace

// Ends by building the tree from the tables, so these have to be loaded before the window is
// created.
FrmNodi::FrmNodi(std::function<void()> fine) : m_fine(std::move(fine))
{
    finestraNodi = this;
    setObjectName(QStringLiteral("FrmNodi"));
    setWindowTitle(QStringLiteral("Config Ports"));
    // No control box: OK and Cancel are the only ways out.
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    resize(644, 436);
    DichiaraPrincipale(this);

    Collega = new QTreeWidget(this);
    Collega->setObjectName(QStringLiteral("Collega"));
    Collega->setHeaderHidden(true);
    Collega->setRootIsDecorated(true);
    Collega->setMinimumSize(465, 305);
    // Opening or closing a branch selects its node as a click does. Expanding a node from code can
    // arrive here too, so UpdateNode must cope with being called in the middle of an add.
    connect(Collega, &QTreeWidget::itemClicked, this, [this](QTreeWidgetItem* nodo) { UpdateNode(nodo); });
    connect(Collega, &QTreeWidget::itemExpanded, this, [this](QTreeWidgetItem* nodo) { UpdateNode(nodo); });
    connect(Collega, &QTreeWidget::itemCollapsed, this, [this](QTreeWidgetItem* nodo) { UpdateNode(nodo); });

    OkButton = new QPushButton(QStringLiteral("OK"), this);
    CancelButton = new QPushButton(QStringLiteral("Cancel"), this);
    DelButton = new QPushButton(QStringLiteral("Delete"), this);
    ProperButton = new QPushButton(QStringLiteral("Property"), this);
    OkButton->setObjectName(QStringLiteral("OkButton"));
    CancelButton->setObjectName(QStringLiteral("CancelButton"));
    DelButton->setObjectName(QStringLiteral("DelButton"));
    ProperButton->setObjectName(QStringLiteral("ProperButton"));
    ProperButton->hide();
    connect(OkButton, &QPushButton::clicked, this, [this] { Ok(); });
    connect(CancelButton, &QPushButton::clicked, this, [this] { Annulla(); });
    connect(DelButton, &QPushButton::clicked, this, [this] { Elimina(); });
    connect(ProperButton, &QPushButton::clicked, this, [this] { Proprieta(); });

    // One place each, one above the other: a hidden button leaves its place
    // empty, so that none moves under the pointer when the selected node
    // shows or hides another.
    auto* destra = new QVBoxLayout;
    for (QPushButton* p : {OkButton, CancelButton, DelButton, ProperButton}) {
        QSizePolicy posto = p->sizePolicy();
        posto.setRetainSizeWhenHidden(true);
        p->setSizePolicy(posto);
        destra->addWidget(p);
    }
    destra->addStretch();
    auto* alto = new QHBoxLayout;
    alto->addWidget(Collega, 1);
    alto->addLayout(destra);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(alto);
    // Must come before the loop below and before the hiding and tree building further down, all of
    // which take the buttons from m_pulsanti without a null test.
    CreaPulsanti();
    auto* fondo = new QHBoxLayout;
    for (const PulsanteAggiunta& p : kPulsantiAggiunta)
        fondo->addWidget(m_pulsanti.value(QString::fromLatin1(p.nome)));
    fondo->addStretch();
    layout->addLayout(fondo);

    CentraForm(this);
    // Both groups start hidden. If the role is outside 0..4, MostraPulsantiRadice leaves the link
    // buttons alone, and so none is offered.
    NascondiLivelloLink();
    NascondiFigli();
    RicostruisciAlbero();

    // The delay lets the constructor finish first: the tick may disable this window and open the
    // workstation editor, which needs a running event loop.
    Timer1.setInterval(100);
    Timer1.setSingleShot(true);
    connect(&Timer1, &QTimer::timeout, this, [this] { Timer1Tick(); });
    Timer1.start();
}

FrmNodi* FrmNodi::Aperta()
{
    return finestraNodi.data();
}

void FrmNodi::CreaPulsanti()
{
    for (const PulsanteAggiunta& p : kPulsantiAggiunta) {
        const QString nome = QString::fromLatin1(p.nome);
        const QString tipo = QString::fromLatin1(p.tipo);
        auto* pulsante = new QPushButton(this);
        pulsante->setObjectName(nome);
        pulsante->setToolTip(nome);
        pulsante->setIcon(ImmagineNodo(tipo));
        pulsante->setIconSize(QSize(32, 32));
        pulsante->setFixedSize(49, 65);
        m_pulsanti.insert(nome, pulsante);
        // Copied so that the lambda holds its own type and flag and does not refer to the loop
        // variable after the loop has ended.
        const bool link = p.link;
        connect(pulsante, &QPushButton::clicked, this, [this, tipo, link] {
            if (link)
                AddLink(tipo);
            else
                AddFiglio(tipo);
        });
    }
}

// An unknown name is ignored. The click follows the same path as a user's press: it works on a
// hidden button but has no effect on a disabled one.
void FrmNodi::Premi(const QString& nome)
{
    if (QPushButton* p = Pulsante(nome))
        p->click();
}

// A null parent makes a top-level node. The key is stored both in the item and in m_nodi, because
// RimuoviNodo reads it back from the item to clear the map; keys must be unique, as a second
// insert would replace the first pointer.
QTreeWidgetItem* FrmNodi::NuovoNodo(QTreeWidgetItem* genitore, const QString& chiave, const QString& testo,
                                   const QString& immagine)
{
    auto* nodo = genitore ? new QTreeWidgetItem(genitore) : new QTreeWidgetItem(Collega);
    nodo->setText(0, testo);
    nodo->setData(0, Qt::UserRole, chiave);
    nodo->setIcon(0, ImmagineNodo(immagine));
    m_nodi.insert(chiave, nodo);
    return nodo;
}

void FrmNodi::AggiungiNodoRadice()
{
    const NodoAlbero radice = NodoRadice();
    NuovoNodo(nullptr, radice.chiave, radice.testo, radice.immagine);
}

// The picture comes from the type in gCollegamenti, so the link's record must exist before its
// node is added.
void FrmNodi::AggiungiNodoLink(int link, const QString& testo)
{
    const QString chiave = ChiaveLink(link);
    NuovoNodo(Nodo(kChiaveRadice), chiave, testo, ImmagineLink(gCollegamenti[link].tipo));
    m_nuovo = chiave;
}

// Does nothing if the link has no node. The parent is expanded last, once it has a child to show.
void FrmNodi::AggiungiNodoFiglio(int link, int figlio, const QString& codice, const QString& testo)
{
    QTreeWidgetItem* genitore = Nodo(ChiaveLink(link));
    if (!genitore)
        return;
    NuovoNodo(genitore, ChiaveFiglio(link, codice, figlio), testo, ImmagineFiglio(codice));
    genitore->setExpanded(true);
}

void FrmNodi::ImpostaTestoNodo(const QString& chiave, const QString& testo)
{
    if (QTreeWidgetItem* nodo = Nodo(chiave))
        nodo->setText(0, testo);
}

// Covers the serial link whose editor is opened from AddLink while the root stays selected: the
// description then goes to the new link, not to the root.
QString FrmNodi::NodoDaRinominare() const
{
    return m_selezionato == kChiaveRadice ? m_nuovo : m_selezionato;
}

// Clearing the tree deletes its items, so m_nodi is emptied at once to drop the dead pointers. The
// list from CostruisciAlbero must name a parent before its children, since a parent not yet found
// would put the node at the top level.
void FrmNodi::RicostruisciAlbero()
{
    Collega->clear();
    m_nodi.clear();
    AggiungiNodoRadice();
    for (const NodoAlbero& n : CostruisciAlbero())
        NuovoNodo(Nodo(n.genitore), n.chiave, n.testo, n.immagine);
    QTreeWidgetItem* radice = Nodo(kChiaveRadice);
    // Selecting the root also replaces m_selezionato, whose old key may no longer have a node.
    UpdateNode(radice);
    radice->setExpanded(true);
    setWindowTitle(GetDescrWKS(gPostazione));
}

// Goes from the last child to the first because each deletion shortens the list. The key leaves
// m_nodi before the item is deleted, and deleting the item detaches it from the tree. The tables
// are not touched: callers mark the records themselves, and must not use the pointer afterwards.
void FrmNodi::RimuoviNodo(QTreeWidgetItem* nodo)
{
    if (!nodo)
        return;
    for (int i = nodo->childCount() - 1; i >= 0; --i)
        RimuoviNodo(nodo->child(i));
    m_nodi.remove(nodo->data(0, Qt::UserRole).toString());
    delete nodo;
}

void FrmNodi::NascondiLivelloLink()
{
    for (const OffertaRuolo& o : kOfferteRadice)
        m_pulsanti.value(QString::fromLatin1(o.nome))->hide();
}

void FrmNodi::NascondiFigli()
{
    for (const char* nome : kPulsantiFigli)
        m_pulsanti.value(QString::fromLatin1(nome))->hide();
}

void FrmNodi::MostraPulsantiRadice()
{
    NascondiFigli();
    ProperButton->show();
    DelButton->hide();
    const int ruolo = gPostazione.tipoWKS;
    if (ruolo < 0 || ruolo > 4)
        return;
    // For role 2, AddTCPServer is shown only while NessunLinkTipo("MON") holds; for role 1 it is
    // shown whatever links exist. Visibility is set both ways, so buttons left from an earlier
    // role disappear.
    for (const OffertaRuolo& o : kOfferteRadice) {
        const QString nome = QString::fromLatin1(o.nome);
        const QString tipo = QString::fromLatin1(
            std::find_if(std::begin(kPulsantiAggiunta), std::end(kPulsantiAggiunta),
                         [&](const PulsanteAggiunta& p) { return nome == QLatin1String(p.nome); })
                ->tipo);
        const Offerta offerta = o.perRuolo[ruolo];
        m_pulsanti.value(nome)->setVisible(offerta == Offerta::Si
                                           || (offerta == Offerta::SeNessuno && NessunLinkTipo(tipo)));
    }
}

void FrmNodi::MostraPulsantiNodo(const QString& tipo, const QString& chiave)
{
    DelButton->show();
    const ChiaveNodo k = LeggiChiave(chiave);
    // A child node has Property whatever its type; a link node has it only if the link has
    // settings of its own.
    ProperButton->setVisible(k.figlioNodo() || !SenzaProprieta(tipo));
    // Everything is hidden first, so nothing from the previous selection remains beside the
    // buttons chosen below.
    NascondiLivelloLink();
    NascondiFigli();
    QStringList figli;
    if (QStringList{"PAD", "TVL", "OBX", "TCP", "TTV", "TOB"}.contains(tipo)) {
        figli << QStringLiteral("AddCentr");
    } else if (tipo == TipoLink::TER) {
        bool offerto = true;
        // A Slave Server is offered one terminal: the button appears on the link node while it has
        // no children, and not on the terminal itself. In other roles it is offered on both.
        if (gPostazione.tipoWKS == RuoloWKS::SlaveServer) {
            const QTreeWidgetItem* nodo = Nodo(chiave);
            offerto = !k.figlioNodo() && nodo && nodo->childCount() == 0;
        }
        if (offerto)
            figli << QStringLiteral("AddTerminale");
    } else if (tipo == TipoLink::REL) {
        figli << QStringLiteral("AddFnl7124") << QStringLiteral("AddFnl4148") << QStringLiteral("AddFnl7122");
    } else if (tipo == TipoLink::TLC) {
        figli << QStringLiteral("AddTLCv9") << QStringLiteral("AddTLCv16");
    } else if (tipo == TipoLink::CMD) {
        figli << QStringLiteral("AddVTP");
    }
    for (const QString& nome : figli)
        m_pulsanti.value(nome)->show();
}

// A null node leaves selection and buttons unchanged. setCurrentItem does not raise itemClicked,
// so this does not call itself again.
void FrmNodi::UpdateNode(QTreeWidgetItem* nodo)
{
    if (!nodo)
        return;
    const QString chiave = nodo->data(0, Qt::UserRole).toString();
    const ChiaveNodo k = LeggiChiave(chiave);
    if (k.radice())
        MostraPulsantiRadice();
    else
        MostraPulsantiNodo(k.tipo, chiave);
    Collega->setCurrentItem(nodo);
    m_selezionato = chiave;
}

void FrmNodi::UpdateNode(const QString& chiave)
{
    UpdateNode(Nodo(chiave));
}

// Creates the link first and opens an editor afterwards, except for MON. TipoNodo is set before
// AggiungiLink, which receives no argument.
void FrmNodi::AddLink(const QString& tipo)
{
    if (QTreeWidgetItem* nodo = Nodo(m_selezionato))
        nodo->setExpanded(true);
    TipoNodo = tipo;
    if (tipo == TipoLink::MON) {
        // The server link editor creates the link when its entries are accepted.
        gModificaNodo = 0;
        (new FrmIDMON)->show();
        return;
    }
    const LinkAggiunto nuovo = AggiungiLink();
    AggiungiNodoLink(nuovo.posizione, nuovo.testoNodo);
    setEnabled(true);
    // Returns before the new node is selected, so the root stays current and NodoDaRinominare
    // answers with m_nuovo.
    if (nuovo.seguito == SeguitoLink::EditorSerialeRadice) {
        MostraFrmComm();
        return;
    }
    // The new link's node is selected: the link-level buttons go, so a type
    // allowed once is not offered again until the root shows them afresh.
    UpdateNode(m_nuovo);
    // The child buttons are pressed only now because AddFiglio works on the selected node, which
    // has to be the new link.
    switch (nuovo.seguito) {
    case SeguitoLink::EditorPannelloTCP:
        Premi(QStringLiteral("AddCentr"));
        break;
    case SeguitoLink::EditorTerminale:
        Premi(QStringLiteral("AddTerminale"));
        break;
    case SeguitoLink::EditorSerialeDriver:
        MostraFrmCommTvl();
        break;
    case SeguitoLink::EditorSeriale:
        MostraFrmComm();
        break;
    case SeguitoLink::NessunEditore:
    case SeguitoLink::EditorSerialeRadice:
        break;
    }
}

// Prepares the shared state for adding under the selected link; gModificaNodo at 0 means add. A
// missing node or an invalid link ends the call before any of that state is changed.
void FrmNodi::AddFiglio(const QString& tipo)
{
    QTreeWidgetItem* nodo = Nodo(m_selezionato);
    if (!nodo)
        return;
    nodo->setExpanded(true);
    const ChiaveNodo k = LeggiChiave(m_selezionato);
    if (!gCollegamenti.Valido(k.link))
        return;
    gLinkCorrente = static_cast<qint16>(k.link);
    TipoNodo = tipo;
    gModificaNodo = 0;
    ApriEditoreFiglio(gCollegamenti[k.link].tipo);
}

// Used for both adding and editing; gModificaNodo tells the editor which. The link's type picks
// the window, while TipoNodo carries the kind of child: "RLA", "RLB" and "RLC" under a REL link
// all go to MostraFrmIDFNL.
void FrmNodi::ApriEditoreFiglio(const QString& tipoLink)
{
    bool aperto = true;
    if (TipoNodo == QLatin1String("TER") && tipoLink == TipoLink::TER)
        (new FrmIDTER)->show();
    else if (tipoLink == TipoLink::TCP || tipoLink == TipoLink::TTV || tipoLink == TipoLink::TOB)
        (new FrmIDTCP)->show();
    else if (tipoLink == TipoLink::PAD)
        aperto = MostraFrmIDPAD();
    else if (tipoLink == TipoLink::TVL)
        aperto = MostraFrmIDTVL();
    else if (tipoLink == TipoLink::OBX)
        aperto = MostraFrmIDOBX();
    else if (tipoLink == TipoLink::REL)
        aperto = MostraFrmIDFNL();
    else if (tipoLink == TipoLink::TLC)
        aperto = MostraFrmIDTLC();
    else if (tipoLink == TipoLink::CMD)
        aperto = MostraFrmIDVTP();
    else
        aperto = false;
    if (!aperto) {
        // Nothing opened: the main window stays in use.
        gModificaNodo = 0;
        // Reverses the disabling done by Proprieta, which would otherwise leave no usable window.
        setEnabled(true);
    }
}

// Opens the editor for the root, a link or a child, in that order of tests. gModificaNodo is -1
// while a record is being edited, and the main window is disabled so that the tree cannot change
// under the editor.
void FrmNodi::Proprieta()
{
    const ChiaveNodo k = LeggiChiave(m_selezionato);
    if (k.radice()) {
        gModificaNodo = -1;
        setEnabled(false);
        (new FrmIDWKS)->show();
        return;
    }
    if (!gCollegamenti.Valido(k.link))
        return;
    gLinkCorrente = static_cast<qint16>(k.link);
    if (!k.figlioNodo()) {
        TipoNodo = k.tipo;
        bool aperto = false;
        if (k.tipo == TipoLink::MON) {
            gModificaNodo = -1;
            setEnabled(false);
            (new FrmIDMON)->show();
            return;
        }
        if (k.tipo == TipoLink::TVL || k.tipo == TipoLink::BRK || k.tipo == TipoLink::OBX) {
            gModificaNodo = -1;
            setEnabled(false);
            aperto = MostraFrmCommTvl();
        } else if (QStringList{"LIR", "DIR", "PAD", "SCH"}.contains(k.tipo)) {
            setEnabled(false);
            aperto = MostraFrmComm();
        }
        // Reached with aperto false both when an editor fails to open and when the link type has
        // none, such as REL; either way the window is usable again.
        if (!aperto) {
            gModificaNodo = 0;
            setEnabled(true);
        }
        return;
    }
    // Set before the editor is built: FrmIDVTP, for one, passes it to its base class in the
    // constructor.
    gFiglioCorrente = static_cast<qint16>(k.figlio);
    const QString tipoLink = gCollegamenti[k.link].tipo;
    if (tipoLink == TipoLink::TER) {
        TipoNodo = QStringLiteral("TER");
    } else if (QStringList{"TCP", "TTV", "TOB", "PAD", "TVL", "OBX"}.contains(tipoLink)) {
        TipoNodo = QStringLiteral("CEN");
    } else if (QStringList{"CMD", "REL", "TLC"}.contains(tipoLink)) {
        // These links can hold different kinds of child, so the code is taken from the node's key.
        // For the other types it is fixed.
        TipoNodo = k.codiceFiglio;
    } else {
        // Leaves before the window is disabled, so there is nothing to restore.
        return;
    }
    gModificaNodo = -1;
    setEnabled(false);
    ApriEditoreFiglio(tipoLink);
}

// Marks the record deleted without touching the tree. REL, TLC and CMD children live in tables
// shared by the program and get an id of -1; they keep their place, so the positions in the other
// nodes' keys stay right. Children of other links are in the link's own Schedini and go through
// DelScheda.
void FrmNodi::DelNodoFiglio(const QString& chiave)
{
    const ChiaveNodo k = LeggiChiave(chiave);
    if (!gCollegamenti.Valido(k.link))
        return;
    const QString tipo = gCollegamenti[k.link].tipo;
    if (tipo == TipoLink::REL) {
        if (gSchedeRelay.Valido(k.figlio))
            gSchedeRelay[k.figlio].IdFenlo = -1;
    } else if (tipo == TipoLink::TLC) {
        if (gRegistratori.Valido(k.figlio))
            gRegistratori[k.figlio].idCamera = -1;
    } else if (tipo == TipoLink::CMD) {
        if (gControlliTape.Valido(k.figlio))
            gControlliTape[k.figlio].idTape = -1;
    } else if (gCollegamenti[k.link].Schedini.Valido(k.figlio)) {
        DelScheda(k.link, k.figlio);
    }
}

void FrmNodi::Elimina()
{
    QTreeWidgetItem* nodo = Nodo(m_selezionato);
    const ChiaveNodo k = LeggiChiave(m_selezionato);
    if (!nodo || k.radice() || !gCollegamenti.Valido(k.link))
        return;
    // Taken now because the node is deleted before its parent is selected.
    QTreeWidgetItem* genitore = nodo->parent();
    if (k.figlioNodo()) {
        DelNodoFiglio(m_selezionato);
        RimuoviNodo(nodo);
    } else {
        const bool conFigli = QStringList{"TTV", "TCP", "TOB", "TER", "PAD", "TVL", "BRK", "OBX", "REL", "TLC", "CMD"}
                                  .contains(k.tipo);
        // Takes child 0 each time: RimuoviNodo detaches it and the next one moves up, so the loop
        // ends. The record is marked first, while the key can still be read from the item.
        while (conFigli && nodo->childCount() > 0) {
            QTreeWidgetItem* figlio = nodo->child(0);
            DelNodoFiglio(figlio->data(0, Qt::UserRole).toString());
            RimuoviNodo(figlio);
        }
        Collegamento& c = gCollegamenti[k.link];
        // A link with IDseriale 5 ends with 5 in IDserialePrec and -1 in IDseriale. The test keeps
        // a link already at -1 from overwriting the earlier value with -1.
        if (c.IDseriale != -1) {
            c.IDserialePrec = c.IDseriale;
            c.IDseriale = -1;
        }
        RimuoviNodo(nodo);
    }
    // Moves m_selezionato off the deleted key. After a link is removed this is the root, whose
    // offers are worked out afresh, so a type allowed once can be offered again.
    UpdateNode(genitore);
}

void FrmNodi::Timer1Tick()
{
    Timer1.stop();
    // Codes are server * 100 + terminal, so one below 10, such as 7, has server number 0. The root
    // is selected first because Proprieta opens the editor of the selected node.
    if (gPostazione.IdWKS < 10) {
        UpdateNode(kChiaveRadice);
        Proprieta();
    }
}

// On failure the window stays open with the tables still in memory, so OK can be pressed again.
void FrmNodi::Ok()
{
    const QStringList falliti = SalvaConfigurazione();
    if (!falliti.isEmpty()) {
        Messaggio(QStringLiteral("Error : not saved: %1 ! The changes are kept: correct the cause and press OK again, "
                                 "or Cancel.")
                      .arg(falliti.join(QStringLiteral(", "))));
        return;
    }
    // Must be set before close, since closeEvent refuses to close while it is false.
    m_finito = true;
    close();
    if (m_fine)
        m_fine();
}

// Takes the same way out as OK but without SalvaConfigurazione, so the changes in memory are
// dropped.
void FrmNodi::Annulla()
{
    m_finito = true;
    close();
    if (m_fine)
        m_fine();
}

void FrmNodi::closeEvent(QCloseEvent* evento)
{
    // Only OK and Cancel end the program.
    if (!m_finito) {
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

} // namespace velkor::links
