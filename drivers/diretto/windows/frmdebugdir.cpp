/*
 * Builds the diagnostic window once, placing its controls in twips, and turns its buttons into
 * changes of the driver state behind Diretto(). The window does not drive the line itself: it sets
 * the debug switch, the minimum tick or a command on port 1 and leaves the driver to act on them.
 * One instance is held in g_finestraDir, which the free functions at the end show, look up and
 * unload.
 */
#include "drivers/diretto/windows/frmdebugdir.h"

#include "common/windows/lista_diagnostica.h"
#include "common/windows/tasto_esc.h"
#include "drivers/diretto/gestione_diretto.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velkor {

namespace {

FinestraDiagnosticaUnica<FRMDEBUGDIR> g_finestraDir;

} // namespace

FRMDEBUGDIR::FRMDEBUGDIR()
{
    PreparaFinestraDiagnostica(this, QStringLiteral("FRMDEBUGDIR"), 9660, 6945);
    ListaDebug = NuovaListaDiagnostica(DiarioDiretto(), this, 360, 240, 9135, 5910);
    CloseDebug = new QPushButton(QStringLiteral("Close"), this);
    PulsanteEsc(this, CloseDebug);
    PosaInTwips(CloseDebug, 360, 6240, 1095, 495);
    Command2 = new QPushButton(QStringLiteral("?"), this);
    PosaInTwips(Command2, 1800, 6240, 735, 495);
    // The 15 is only the starting text of the box; MinTick keeps its value until the button is
    // pressed.
    Text1 = new QLineEdit(QStringLiteral("15"), this);
    PosaInTwips(Text1, 2640, 6360, 495, 375);
    Command1 = new QPushButton(QStringLiteral("Cambia Min Tick"), this);
    PosaInTwips(Command1, 3240, 6240, 1335, 495);
    Disinserisci = new QPushButton(QStringLiteral("Disinserisci"), this);
    PosaInTwips(Disinserisci, 5280, 6240, 1335, 495);
    Label1 = new QLabel(QStringLiteral("Settore"), this);
    PosaInTwips(Label1, 6720, 6480, 735, 255);
    NumSettore = new QLineEdit(QStringLiteral("1"), this);
    PosaInTwips(NumSettore, 7440, 6360, 495, 375);

    // Unlike the other drivers' windows, Close here also stops the lines.
    connect(CloseDebug, &QPushButton::clicked, this, [this] {
        Diretto().DebugAttivo = false;
        hide();
    });
    connect(Command2, &QPushButton::clicked, this, [] { StatisticheDiretto(1); });
    connect(Command1, &QPushButton::clicked, this, &FRMDEBUGDIR::CambiaMinTick);
    connect(Disinserisci, &QPushButton::clicked, this, &FRMDEBUGDIR::Disinserimento);
    CentraSulloSchermo(this);
}

void FRMDEBUGDIR::CambiaMinTick()
{
    bool ok = false;
    const int valore = Text1->text().trimmed().toInt(&ok);
    // toInt gives 0 for text that is no number, so ok tells a typed 0 from a failure; 40000 is
    // refused and MinTick stays as it was.
    if (ok && valore >= 0 && valore <= 32767)
        Diretto().MinTick = valore;
    else
        AddVoceDiretto(QStringLiteral("Min Tick non valido: ") + Text1->text());
}

void FRMDEBUGDIR::Disinserimento()
{
    PortaDiretto* p = Diretto().Porta(1);
    if (!p)
        return;
    // Checked before anything is stored, so without a code the port gets no command.
    if (CodiceDisinserimento().isEmpty()) {
        AddVoceDiretto(QStringLiteral("Disinserisci: nessun codice utente nelle impostazioni"));
        return;
    }
    bool ok = false;
    const int settore = NumSettore->text().trimmed().toInt(&ok);
    // Text that is no number falls back to partition 1.
    Diretto().SettoreDebug = ok ? settore : 1;
    p->ComandoDebug = QStringLiteral("D");
}

void MostraFrmDebugDir() { g_finestraDir.Mostra(); }

FRMDEBUGDIR* FrmDebugDirCaricata() { return g_finestraDir.Caricata(); }

void ScaricaFrmDebugDir() { g_finestraDir.Scarica(DiarioDiretto()); }

} // namespace velkor
