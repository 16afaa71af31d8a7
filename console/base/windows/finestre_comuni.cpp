#include "console/base/windows/finestre_comuni.h"

#include "common/testi_lingua.h"
#include "common/testo_acceleratore.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/finestra_sopra.h"
#include "common/windows/tasto_esc.h"
#include "console/base/finestra_principale.h"
#include "console/base/routine_comuni.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCloseEvent>
#include <QDialog>
#include <QGroupBox>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QKeySequence>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>
#include <QWidget>
#include <QWindow>

namespace velkor {

int PixelDaTwip(double twip)
{
    return static_cast<int>(twip / kTwipsPerPixel + 0.5);
}

void CentraSuPrincipale(QWidget* form)
{
    if (!form)
        return;
    CentraForm(form);
    if (gMainWidth == kLarghezzaProgetto)
        return;
    // Moved from the centre of the screen to the centre of the main window:
    // the frame it has, or will get at its first show, was counted there.
    const QScreen* schermo = form->screen() ? form->screen() : QGuiApplication::primaryScreen();
    if (!schermo)
        return;
    const QRect area = schermo->geometry();
    const QPoint centroSchermo(area.x() + area.width() / 2, area.y() + area.height() / 2);
    const QPoint centroPrincipale(static_cast<int>((gMainLeft + gMainWidth / 2) / kTwipsPerPixel),
                                  static_cast<int>((gMainTop + gMainHeight / 2) / kTwipsPerPixel));
    form->move(form->pos() + centroPrincipale - centroSchermo);
}

namespace {

// The window a window is opened from: the active one, else the main window.
// A window shown with the main window disabled while the operator is in a
// window that never holds another (the reception, a camera, the
// acknowledgement) comes from the main window's menu. The window manager
// keeps a window above the one it is opened from for as long as both are
// shown, whatever the order of the answer windows says (an operator message
// over the acknowledgement, over the writing window that answers it), and
// hides it when that one is minimised: an answer window comes by itself,
// from no window, and is kept above none (null: it goes by its level); a
// window opened from an answer window of a higher level than its own goes
// with the main window.
QWidget* FinestraDiOrigine(const QWidget* finestra)
{
    QWidget* principale = FinestraPrincipale();
    QWidget* da = QApplication::activeWindow();
    if (LivelloDiRisposta(finestra) > 0)
        return nullptr;
    if (LivelloDiRisposta(da) > LivelloDiRisposta(finestra))
        return principale;
    if (principale && principale != finestra && !principale->isEnabled() && da && da->isEnabled()
        && NonTieneAltre(da))
        return principale;
    return da && da != finestra && da->isVisible() ? da : FinestraPrincipale();
}

} // namespace

void TransitoriaPer(QWidget* finestra, QWidget* da)
{
    TieniSopra(finestra, da);
}

void MostraDavanti(QWidget* form, bool centra)
{
    MostraTenendo(form, nullptr, centra);
}

void MostraTenendo(QWidget* finestra, QWidget* tenuta, bool centra)
{
    if (!finestra)
        return;
    // Held, it is transient for the window it holds; else for the window it
    // is opened from.
    if (tenuta && tenuta->isVisible())
        TieniFinoAllaChiusura(finestra, tenuta);
    else if (!finestra->isVisible())
        TransitoriaPer(finestra, FinestraDiOrigine(finestra));
    finestra->show();
    if (centra)
        CentraForm(finestra);
    PortaDavanti(finestra, CausaCorrente(CausaFinestra::Operatore));
}

void RiabilitaPrincipale()
{
    // Enabled and focused, never raised over the windows beside the work.
    RestituisciFinestra(FinestraPrincipale());
}

namespace {

// The rules of every window of the program when it is shown: transient for
// the window it is opened from (the active one, else the main window); the
// keeper of the window order puts it in front with the focus, also where no
// window manager does it (a bare X server). The main window, dialogs, pop-ups
// and windows shown without activation are left alone. And Escape, when it reaches a window because none of its
// controls took it (an open list and an edit in progress take it first),
// presses the button the window names for it (PulsanteEsc), so that the
// button's own steps run; a window that names none does nothing on it.
class RegoleFinestre : public QObject {
public:
    using QObject::QObject;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() == QEvent::Show && oggetto->isWidgetType() && !evento->spontaneous())
            Mostrata(static_cast<QWidget*>(oggetto));
        else if (evento->type() == QEvent::KeyPress && oggetto->isWidgetType() && Esc(static_cast<QKeyEvent*>(evento))
                 && static_cast<QWidget*>(oggetto)->isWindow() && PremiPulsanteEsc(static_cast<QWidget*>(oggetto)))
            return true;
        return QObject::eventFilter(oggetto, evento);
    }

private:
    static void Mostrata(QWidget* finestra)
    {
        if (!finestra->isWindow() || finestra == FinestraPrincipale() || qobject_cast<QDialog*>(finestra)
            || finestra->testAttribute(Qt::WA_ShowWithoutActivating))
            return;
        switch (finestra->windowType()) {
        case Qt::Popup:
        case Qt::ToolTip:
        case Qt::SplashScreen:
        case Qt::Desktop:
            return;
        default:
            break;
        }
        if (!finestra->windowHandle() || !finestra->windowHandle()->transientParent())
            TransitoriaPer(finestra, FinestraDiOrigine(finestra));
    }

    static bool Esc(const QKeyEvent* tasto)
    {
        return tasto->key() == Qt::Key_Escape && !tasto->isAutoRepeat()
            && (tasto->modifiers() & ~Qt::KeypadModifier) == Qt::NoModifier;
    }
};

} // namespace

void ApplicaRegoleFinestre()
{
    static QPointer<RegoleFinestre> filtro;
    if (filtro || !qApp)
        return;
    filtro = new RegoleFinestre(qApp);
    qApp->installEventFilter(filtro);
}

void SalvaDimensioni(QWidget* mainWindow)
{
    if (!mainWindow)
        return;
    const QRect g = mainWindow->frameGeometry();
    gMainHeight = g.height() * kTwipsPerPixel;
    gMainWidth = g.width() * kTwipsPerPixel;
    gMainLeft = g.x() * kTwipsPerPixel;
    gMainTop = g.y() * kTwipsPerPixel;
}

void ImpostaFontLingua(std::initializer_list<QWidget*> controlli)
{
    const QString fontName = TestiLingua::Istanza().FontName();
    if (fontName.isEmpty())
        return;
    for (QWidget* controllo : controlli) {
        QFont carattere = controllo->font();
        carattere.setFamily(fontName);
        controllo->setFont(carattere);
    }
}

void AccordoDelBottone(QAbstractButton* bottone, const QString& testo)
{
    const QKeySequence accordo = QKeySequence::mnemonic(testo);
    bottone->setShortcut(accordo);
    const QString nome = SenzaAcceleratore(testo);
    bottone->setAccessibleName(nome);
    bottone->setToolTip(accordo.isEmpty() ? nome
                                          : nome + QStringLiteral(" (") + accordo.toString(QKeySequence::NativeText)
                                                + QLatin1Char(')'));
}

namespace {

// Ctrl+Tab in a text box whose Tab leaves it: a tab written into the text.
class TabulazioneConCtrl : public QObject {
public:
    explicit TabulazioneConCtrl(QPlainTextEdit* testo)
        : QObject(testo)
        , m_testo(testo)
    {
        testo->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (oggetto != m_testo || evento->type() != QEvent::KeyPress)
            return false;
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        if (tasto->key() != Qt::Key_Tab || tasto->modifiers() != Qt::ControlModifier || m_testo->isReadOnly())
            return false;
        m_testo->insertPlainText(QStringLiteral("\t"));
        return true;
    }

private:
    QPlainTextEdit* m_testo;
};

} // namespace

void TabEsceDalTesto(QPlainTextEdit* testo)
{
    testo->setTabChangesFocus(true);
    new TabulazioneConCtrl(testo);
}

void InvioSuiBottoni(QWidget* finestra)
{
    if (!finestra)
        return;
    for (QPushButton* bottone : finestra->findChildren<QPushButton*>())
        bottone->setAutoDefault(true);
}

void ClicFuoriDaiBottoni(QWidget* finestra)
{
    if (!finestra)
        return;
    // Watches the presses that no control of the window took (its texts, its
    // pictures, its empty spots), which reach the window itself.
    class FiltroClic : public QObject {
    public:
        using QObject::QObject;

    protected:
        bool eventFilter(QObject* oggetto, QEvent* evento) override
        {
            if (evento->type() != QEvent::MouseButtonPress || oggetto != parent())
                return false;
            auto* w = static_cast<QWidget*>(oggetto);
            if (qobject_cast<QAbstractButton*>(w->focusWidget()))
                w->setFocus(Qt::MouseFocusReason);
            return false;
        }
    };
    finestra->installEventFilter(new FiltroClic(finestra));
}

QLineEdit* CasellaInCornice(QGroupBox* cornice, const char* nome, int lunghezza)
{
    auto* casella = new QLineEdit(cornice);
    casella->setObjectName(QString::fromLatin1(nome));
    casella->setMaxLength(lunghezza);
    auto* layout = new QVBoxLayout(cornice);
    layout->addWidget(casella);
    return casella;
}

void FinestraSenzaControlli::ChiudiFinestra()
{
    m_chiudibile = true;
    close();
}

void FinestraSenzaControlli::closeEvent(QCloseEvent* evento)
{
    if (!m_chiudibile) {
        evento->ignore();
        return;
    }
    QWidget::closeEvent(evento);
}

} // namespace velkor
