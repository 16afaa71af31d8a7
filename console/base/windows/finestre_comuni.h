// Small services that every window of the console shares: centring a window,
// storing the main window's geometry for the scale of the fixed controls, the
// font of the current language on a window's controls, and a text box that
// fills a frame.
#pragma once

#include "common/windows/centra_finestra.h"

#include <QWidget>

#include <initializer_list>

class QAbstractButton;
class QCloseEvent;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;

namespace velkor {

// CentraForm (centring a window on its screen) is shared with the
// configuration programs: common/windows/centra_finestra.h.
// A design position or size in twips as whole pixels (15 twips to a pixel).
int PixelDaTwip(double twip);
// Centres a window on the screen, or, when the main window is not at its
// design width, at the centre of the main window's stored geometry (gMain*).
void CentraSuPrincipale(QWidget* form);
// Shows a window and asks the keeper of the window order to bring it to the
// front with the focus (for the cause of the steps running, the operator's
// outside them), transient for the window it is opened from (the active one,
// else the main window); `centra` centres it first (a window shown for the
// first time).
void MostraDavanti(QWidget* form, bool centra);
// Shows `finestra` in front holding `tenuta` (when it is shown), the window
// it was opened from: `tenuta` waits disabled and comes back in front with the
// focus when `finestra` closes, however it closes. Without a shown `tenuta`
// it is MostraDavanti. `centra` centres it (a window shown for the first time).
void MostraTenendo(QWidget* finestra, QWidget* tenuta, bool centra = false);
// Makes a top-level window transient for the window of `da` (the window it
// was opened from): the window manager keeps it above that one and groups it.
void TransitoriaPer(QWidget* finestra, QWidget* da);
// A set-up window closing: the main window enabled again and given the focus,
// without being raised over the windows beside the work. A window that holds
// another until it closes: TieniFinoAllaChiusura (common/windows/custode_finestre.h).
void RiabilitaPrincipale();
// From now on each window of the program, when shown, is transient for the
// window it was opened from (the keeper of the window order brings it to the
// front), the main window, dialogs and pop-ups excepted;
// and Escape that no control of a window took presses the button the window
// names for it (common/windows/tasto_esc.h), or does nothing.
void ApplicaRegoleFinestre();
// Stores the main window's geometry in gMain* (twips).
void SalvaDimensioni(QWidget* mainWindow);
// The current language's font (TestiLingua::FontName) on the controls; their
// sizes and styles are kept. Nothing changes when the language has no font.
void ImpostaFontLingua(std::initializer_list<QWidget*> controlli);
// Return and Enter on a button of `finestra` press that button, as in a
// dialog; reaching the window itself (no control took them) they press
// nothing. The keeper of the window order holds them back on a window that
// came by itself until the operator has turned to it.
void InvioSuiBottoni(QWidget* finestra);
// A click in `finestra` beside its controls (its texts, its empty spots)
// takes the keyboard off the button that had it: the window's own then, so
// that a key presses no button until a Tab or a click reaches one.
void ClicFuoriDaiBottoni(QWidget* finestra);
// A button that shows a picture instead of a caption: `testo` (a language
// text, its chord's letter marked with "&") is its chord, Alt and that
// letter, which presses it as a caption's underlined letter would, and its
// tooltip, which names the button and shows the chord.
void AccordoDelBottone(QAbstractButton* bottone, const QString& testo);
// A text box of several lines that Tab leaves for the next control, as any
// other box, so that the buttons of its window are reached from the
// keyboard; Ctrl+Tab writes a tab into the text.
void TabEsceDalTesto(QPlainTextEdit* testo);
// A window without a control box: it closes only through its own buttons,
// which call ChiudiFinestra; any other request to close it is ignored.
class FinestraSenzaControlli : public QWidget {
public:
    using QWidget::QWidget;

protected:
    void ChiudiFinestra();
    void closeEvent(QCloseEvent* evento) override;

private:
    bool m_chiudibile = false;
};

// A text box named `nome`, at most `lunghezza` characters, that fills the
// frame `cornice` (the code and password boxes of the login windows).
QLineEdit* CasellaInCornice(QGroupBox* cornice, const char* nome, int lunghezza);

} // namespace velkor
