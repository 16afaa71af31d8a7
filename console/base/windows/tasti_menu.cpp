/*
 * Forwards Alt+letter from a chosen window to the main window's menu bar. An application-wide
 * event filter, living as long as that window, picks out its key presses, looks for a menu title
 * with that mnemonic and opens it; a key that matches none goes on its normal way.
 */
#include "console/base/windows/tasti_menu.h"

#include "console/base/finestra_principale.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>

namespace velkor {

namespace {

// The entry of the main menu bar that Alt+`tasto` opens; null for none.
QAction* VoceDelTasto(QMenuBar* barra, int tasto)
{
    // A title "&File" has the mnemonic Alt+F, so pressing F with Alt builds an equal sequence.
    const QKeySequence cercata(QKeyCombination(Qt::AltModifier, static_cast<Qt::Key>(tasto)));
    for (QAction* voce : barra->actions())
        if (voce->isVisible() && voce->isEnabled() && !voce->isSeparator()
            && QKeySequence::mnemonic(voce->text()) == cercata)
            return voce;
    return nullptr;
}

void ApriVoce(QMenuBar* barra, QAction* voce)
{
    // An entry without a menu is a plain command and runs at once.
    QMenu* menu = voce->menu();
    if (!menu) {
        voce->trigger();
        return;
    }
    barra->setActiveAction(voce);
    // The first entry highlighted, as the menu bar's own key does.
    for (QAction* prima : menu->actions())
        if (prima->isVisible() && prima->isEnabled() && !prima->isSeparator()) {
            menu->setActiveAction(prima);
            break;
        }
}

class InoltroTasti : public QObject {
public:
    explicit InoltroTasti(QWidget* finestra)
        : QObject(finestra)
        , m_finestra(finestra)
    {
        // The name by which InoltraTastiMenuPrincipale finds a filter already installed, so that a
        // second call adds no other.
        setObjectName(QStringLiteral("InoltroTastiMenu"));
        qApp->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (evento->type() != QEvent::KeyPress || !oggetto->isWidgetType()
            || static_cast<QWidget*>(oggetto)->window() != m_finestra)
            return QObject::eventFilter(oggetto, evento);
        const auto* tasto = static_cast<QKeyEvent*>(evento);
        // Alt must be the only modifier, the keypad flag aside: Ctrl+Alt+F is not taken. Repeats
        // are passed over, so a key held down opens the menu once.
        if ((tasto->modifiers() & ~Qt::KeypadModifier) != Qt::AltModifier || tasto->isAutoRepeat())
            return false;
        auto* principale = qobject_cast<QMainWindow*>(FinestraPrincipale());
        if (!principale || !principale->isEnabled() || !principale->isVisible())
            return false;
        QAction* voce = VoceDelTasto(principale->menuBar(), tasto->key());
        if (!voce)
            return false;
        ApriVoce(principale->menuBar(), voce);
        // Consumed, so that the focused control does not receive the key as well.
        return true;
    }

private:
    QWidget* m_finestra;
};

} // namespace

void InoltraTastiMenuPrincipale(QWidget* finestra)
{
    if (!finestra || !qApp
        || finestra->findChild<QObject*>(QStringLiteral("InoltroTastiMenu"), Qt::FindDirectChildrenOnly))
        return;
    new InoltroTasti(finestra);
}

} // namespace velkor
