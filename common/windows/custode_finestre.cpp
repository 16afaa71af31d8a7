#include "common/windows/custode_finestre.h"

#include <QApplication>
#include <QEvent>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <algorithm>
#include <map>
#include <set>
#include <vector>

namespace velkor {

namespace {

// The windows the keeper orders: the program's top-level windows less the
// passing ones (menus, tooltips, splash) and the tool windows, which show
// without taking the focus and float above the window they belong to.
bool DaOrdinare(const QWidget* w)
{
    if (!w || !w->isWindow())
        return false;
    switch (w->windowType()) {
    case Qt::Popup:
    case Qt::ToolTip:
    case Qt::SplashScreen:
    case Qt::Desktop:
    case Qt::Tool:
        return false;
    default:
        return true;
    }
}

IdFinestra Id(const QWidget* w)
{
    return reinterpret_cast<IdFinestra>(w);
}

class Custode : public QObject {
public:
    static Custode& Istanza()
    {
        static QPointer<Custode> custode;
        if (!custode)
            custode = new Custode(qApp);
        return *custode;
    }

    IdFinestra Registra(QWidget* w)
    {
        const IdFinestra id = Id(w);
        if (!w || m_widget.count(id))
            return id;
        m_widget[id] = w;
        connect(w, &QObject::destroyed, this, [this, id] {
            m_widget.erase(id);
            ordine.Dimentica(id);
            Accoda();
        });
        return id;
    }

    QWidget* Widget(IdFinestra id) const
    {
        const auto it = m_widget.find(id);
        return it == m_widget.end() ? nullptr : it->second.data();
    }

    // The keeper's knowledge brought in line with the windows: one shown or
    // hidden while nobody watched, one gone.
    void Riconcilia()
    {
        for (auto it = m_widget.begin(); it != m_widget.end();) {
            QWidget* w = it->second;
            const IdFinestra id = it->first;
            if (!w) {
                it = m_widget.erase(it);
                ordine.Dimentica(id);
                continue;
            }
            if (ordine.Visibile(id) != w->isVisible()) {
                if (w->isVisible())
                    ordine.Rialza(id, CausaFinestra::Operatore);
                else
                    ordine.Nascosta(id, CausaFinestra::Chiusura);
            }
            ++it;
        }
    }

    // The order carried out on the desktop: the windows from the first one
    // out of place upwards raised in turn (the main window never), and the
    // focus given where the order puts it.
    void Applica()
    {
        // Asked while applying (a window reacting to its activation): next.
        if (m_applicando) {
            Accoda();
            return;
        }
        m_inCoda = false;
        m_applicando = true;
        Riconcilia();
        const std::vector<IdFinestra> nuovo = ordine.Ordine();
        const std::set<IdFinestra> presenti(nuovo.begin(), nuovo.end());
        // Where the desktop has them: as last applied, with the windows shown
        // or activated since on top; a window whose place is not known counts
        // as lowest, so that it is raised into its place.
        std::vector<IdFinestra> stima;
        for (IdFinestra id : nuovo)
            if (std::find(m_applicato.begin(), m_applicato.end(), id) == m_applicato.end())
                stima.push_back(id);
        for (IdFinestra id : m_applicato)
            if (presenti.count(id))
                stima.push_back(id);
        size_t primo = 0;
        while (primo < nuovo.size() && stima[primo] == nuovo[primo])
            ++primo;
        for (size_t i = primo; i < nuovo.size(); ++i) {
            QWidget* w = Widget(nuovo[i]);
            // The one place that raises the console's windows.
            if (w && w->isVisible() && ordine.Ruolo(nuovo[i]) != RuoloFinestra::Principale)
                w->raise();
        }
        m_applicato = nuovo;
        const IdFinestra fuoco = ordine.Fuoco();
        QWidget* f = Widget(fuoco);
        const bool cambiato = fuoco != m_fuocoApplicato || m_forzaFuoco;
        m_forzaFuoco = false;
        m_fuocoApplicato = fuoco;
        // An open menu or a modal dialog keeps the keyboard.
        const QWidget* modale = QApplication::activeModalWidget();
        if (f && cambiato && f->isVisible() && QApplication::activeWindow() != f && !QApplication::activePopupWidget()
            && (!modale || modale == f)) {
            m_nostra = f;
            // The one place that activates the console's windows.
            f->activateWindow();
        }
        m_applicando = false;
    }

    // Applied once the events that come with this one have been handled.
    void Accoda()
    {
        if (m_inCoda)
            return;
        m_inCoda = true;
        QMetaObject::invokeMethod(this, [this] { Applica(); }, Qt::QueuedConnection);
    }

    void Forza() { m_forzaFuoco = true; }

    // The desktop puts a window it maps or activates on top.
    void SuInCima(IdFinestra id)
    {
        m_applicato.erase(std::remove(m_applicato.begin(), m_applicato.end(), id), m_applicato.end());
        m_applicato.push_back(id);
    }

    OrdineFinestre ordine;
    std::vector<CausaFinestra> cause;
    bool filtra = false;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (!filtra || !oggetto->isWidgetType())
            return false;
        auto* w = static_cast<QWidget*>(oggetto);
        if (!w->isWindow() || !DaOrdinare(w))
            return false;
        switch (evento->type()) {
        case QEvent::Show:
            if (!evento->spontaneous())
                Mostrata(w);
            break;
        case QEvent::Hide:
            if (!evento->spontaneous()) {
                w->setProperty(kDaMappare, QVariant());
                ordine.Nascosta(Registra(w), CausaFinestra::Chiusura);
                Forza();
                Accoda();
            }
            break;
        case QEvent::Paint:
            // Mapped by the desktop, which put it on top: the order again.
            if (w->property(kDaMappare).toBool()) {
                w->setProperty(kDaMappare, QVariant());
                SuInCima(Registra(w));
                Accoda();
            }
            break;
        case QEvent::WindowActivate:
            Attivata(w);
            break;
        case QEvent::ZOrderChange:
            // Raised by code of its own: a request like any other.
            if (!m_applicando && w->isVisible()) {
                const IdFinestra id = Registra(w);
                ordine.Rialza(id, CausaCorrente(CausaFinestra::Operatore));
                SuInCima(id);
                Accoda();
            }
            break;
        default:
            break;
        }
        return false;
    }

private:
    using QObject::QObject;

    static constexpr const char* kDaMappare = "velkor_daMappare";

    void Mostrata(QWidget* w)
    {
        const IdFinestra id = Registra(w);
        // A modal dialog, a message box: above the window that shows it.
        if (w->windowModality() != Qt::NonModal) {
            QWidget* sotto = w->parentWidget() ? w->parentWidget()->window() : QApplication::activeWindow();
            if (sotto && sotto != w && DaOrdinare(sotto))
                ordine.Sopra(id, Registra(sotto));
        }
        const CausaFinestra causa = CausaCorrente(CausaFinestra::Operatore);
        if (w->testAttribute(Qt::WA_ShowWithoutActivating))
            ordine.Rialza(id, causa);
        else
            ordine.Mostrata(id, causa);
        w->setProperty(kDaMappare, true);
        SuInCima(id);
        Forza();
        Accoda();
    }

    void Attivata(QWidget* w)
    {
        if (m_nostra == w) {
            m_nostra.clear();
            return;
        }
        m_nostra.clear();
        if (m_applicando)
            return;
        const IdFinestra id = Registra(w);
        ordine.Attivata(id, CausaCorrente(CausaFinestra::Operatore));
        SuInCima(id);
        Forza();
        Accoda();
    }

    std::map<IdFinestra, QPointer<QWidget>> m_widget;
    std::vector<IdFinestra> m_applicato;
    IdFinestra m_fuocoApplicato = 0;
    QPointer<QWidget> m_nostra;
    bool m_applicando = false;
    bool m_inCoda = false;
    bool m_forzaFuoco = false;
};

Custode& K()
{
    return Custode::Istanza();
}

void Dichiara(QWidget* finestra, RuoloFinestra ruolo, int livello = 0)
{
    if (finestra)
        K().ordine.Dichiara(K().Registra(finestra), ruolo, livello);
}

// Watches a window that holds another: a close that the window accepts hides
// it, and the hide (or the window's end) gives the held one back.
class GuardiaChiusura : public QObject {
public:
    explicit GuardiaChiusura(QWidget* finestra)
        : QObject(finestra)
        , m_finestra(finestra)
        , m_id(Id(finestra))
    {
        setObjectName(QStringLiteral("GuardiaChiusura"));
        finestra->installEventFilter(this);
    }
    ~GuardiaChiusura() override { Restituisci(); }

    void Tieni(QWidget* tenuta)
    {
        if (tenuta && tenuta != m_tenuta) {
            // Hidden by its own code since, the window let the old one go
            // then (the code that hid it gave it back): nothing to give now.
            if (m_finestra && !m_finestra->isVisible())
                m_tenuta.clear();
            Restituisci();
        }
        m_tenuta = tenuta;
        m_chiusa = false;
        if (!m_tenuta || !m_finestra)
            return;
        QWidget* sotto = m_tenuta->window();
        if (sotto != m_finestra) {
            // Transient for it: the desktop groups the two.
            m_finestra->winId();
            sotto->winId();
            if (QWindow* handle = m_finestra->windowHandle())
                handle->setTransientParent(sotto->windowHandle());
        }
        m_tenuta->setEnabled(false);
        K().ordine.Tiene(K().Registra(m_finestra), K().Registra(m_tenuta));
        K().Forza();
        K().Accoda();
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (oggetto == parent()) {
            if (evento->type() == QEvent::Close)
                m_chiusa = true;
            else if (evento->type() == QEvent::Hide && m_chiusa && !evento->spontaneous())
                Restituisci();
        }
        return QObject::eventFilter(oggetto, evento);
    }

private:
    void Restituisci()
    {
        QPointer<QWidget> tenuta = m_tenuta;
        m_tenuta.clear();
        if (!tenuta)
            return;
        K().ordine.Rilascia(m_id);
        // Handed over: the window that opened in its place holds it now.
        if (K().ordine.Tenuta(K().Registra(tenuta)))
            return;
        tenuta->setEnabled(true);
        // The focus back to it, the main window not raised.
        if (tenuta->isVisible())
            K().ordine.Porta(K().Registra(tenuta), CausaFinestra::Chiusura);
        K().Forza();
        K().Accoda();
    }

    QPointer<QWidget> m_finestra;
    IdFinestra m_id;
    QPointer<QWidget> m_tenuta;
    bool m_chiusa = false;
};

} // namespace

void DichiaraPrincipale(QWidget* finestra)
{
    Dichiara(finestra, RuoloFinestra::Principale);
}

void SegnaFinestraLibera(QWidget* finestra)
{
    Dichiara(finestra, RuoloFinestra::Accanto);
}

void DichiaraTelecamera(QWidget* finestra)
{
    Dichiara(finestra, RuoloFinestra::Telecamera);
}

void DichiaraZonaDiLavoro(QWidget* finestra)
{
    K().ordine.DichiaraZona(finestra ? K().Registra(finestra) : 0);
}

void SegnaFinestraDiRisposta(QWidget* finestra, int livello)
{
    Dichiara(finestra, RuoloFinestra::Risposta, livello);
}

void MostraSopra(QWidget* finestra, QWidget* sotto)
{
    if (finestra && sotto)
        K().ordine.Sopra(K().Registra(finestra), K().Registra(sotto->window()));
}

void TieniFinoAllaChiusura(QWidget* finestra, QWidget* tenuta)
{
    if (!finestra)
        return;
    auto* guardia = finestra->findChild<GuardiaChiusura*>(QStringLiteral("GuardiaChiusura"), Qt::FindDirectChildrenOnly);
    if (!guardia)
        guardia = new GuardiaChiusura(finestra);
    guardia->Tieni(tenuta);
}

void RestituisciFinestra(QWidget* tenuta)
{
    if (!tenuta)
        return;
    tenuta->setEnabled(true);
    const IdFinestra id = K().Registra(tenuta);
    K().ordine.Restituita(id);
    if (tenuta->isVisible()) {
        K().ordine.Porta(id, CausaFinestra::Chiusura);
        K().Forza();
    }
    K().Applica();
}

void ConCausa(CausaFinestra causa, const std::function<void()>& passi)
{
    K().cause.push_back(causa);
    struct Fine {
        ~Fine() { K().cause.pop_back(); }
    } fine;
    passi();
}

void MostraPerEvento(const std::function<void()>& mostra)
{
    ConCausa(CausaFinestra::Evento, mostra);
}

CausaFinestra CausaCorrente(CausaFinestra altrimenti)
{
    return K().cause.empty() ? altrimenti : K().cause.back();
}

void PortaDavanti(QWidget* finestra, CausaFinestra causa)
{
    if (!finestra || !finestra->isVisible())
        return;
    K().ordine.Porta(K().Registra(finestra->window()), causa);
    K().Forza();
    K().Applica();
}

void RialzaFinestra(QWidget* finestra, CausaFinestra causa)
{
    if (!finestra || !finestra->isVisible())
        return;
    K().ordine.Rialza(K().Registra(finestra->window()), causa);
    K().Applica();
}

bool CopertaDaRisposta(const QWidget* finestra)
{
    K().Riconcilia();
    return K().ordine.CopertaDaRisposta(Id(finestra));
}

bool NonTieneAltre(const QWidget* finestra)
{
    const RuoloFinestra ruolo = K().ordine.Ruolo(Id(finestra));
    return finestra && (ruolo == RuoloFinestra::Accanto || ruolo == RuoloFinestra::Telecamera
                        || ruolo == RuoloFinestra::Risposta);
}

bool CeLavoroInCorso()
{
    K().Riconcilia();
    return K().ordine.LavoroInCorso();
}

QList<QWidget*> OrdineDelleFinestre()
{
    K().Riconcilia();
    QList<QWidget*> finestre;
    for (IdFinestra id : K().ordine.Ordine())
        if (QWidget* w = K().Widget(id))
            finestre << w;
    return finestre;
}

QWidget* FinestraColFuoco()
{
    K().Riconcilia();
    return K().Widget(K().ordine.Fuoco());
}

void CustodisciFinestre()
{
    Custode& custode = K();
    if (custode.filtra)
        return;
    custode.filtra = true;
    qApp->installEventFilter(&custode);
}

} // namespace velkor
