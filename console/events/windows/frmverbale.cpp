/*
 * Runs the report search on the FinestraRicerca form and hands the result to the list window.
 * Mostra creates the window or brings the existing one to the front, and the constructor selects
 * the default archive. Cerca turns the form into criteria, stops if they are refused or nothing is
 * found, and otherwise opens FrmElenco over this window.
 */
#include "console/events/windows/frmverbale.h"

#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "console/base/routine_comuni.h"
#include "console/events/verbali.h"
#include "console/events/windows/frmelenco.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QMessageBox>

namespace velkor {

namespace {
QPointer<FrmVerbale> g_istanzaFrmVerbale;
} // namespace

FrmVerbale* FrmVerbale::Esistente()
{
    return g_istanzaFrmVerbale;
}

FrmVerbale* FrmVerbale::Mostra()
{
    if (!g_istanzaFrmVerbale)
        g_istanzaFrmVerbale = new FrmVerbale();
    g_istanzaFrmVerbale->show();
    PortaDavanti(g_istanzaFrmVerbale, CausaCorrente(CausaFinestra::Operatore));
    return g_istanzaFrmVerbale;
}

FrmVerbale::FrmVerbale()
    : FinestraRicerca(QStringLiteral("FrmVerbale"), 69)
{
    Componi(nullptr);
    // Left empty so that the CambiaArchivio call below skips the readability test: the default
    // archive is accepted as it is, while an unreadable one chosen later is refused and the
    // previous archive stays.
    gArchivioVerbali.clear();
    CambiaArchivio(gPathDati + kFileVerbali);
}

bool FrmVerbale::CambiaArchivio(const QString& nome)
{
    if (!gArchivioVerbali.isEmpty() && !ArchivioLeggibile(nome, RisultatoArchivio::Tipo::Verbali)) {
        LogErrore(0, 0, 0, QStringLiteral("Invalid Database"));
        return false;
    }
    gArchivioVerbali = nome;
    AggiornaTitolo(566, nome);
    return true;
}

void FrmVerbale::Cerca()
{
    try {
        if (!BuildCriteriaRicercaVerbali(Criteri()))
            return;
        if (RicercaVerbaliAperta()->Vuoto()) {
            QMessageBox::information(this, windowTitle(), TestiLingua::Istanza().Testo(13));
            return;
        }
        gElencoVerbali = true;
        // The list comes up over the search window and stays above it.
        MostraSopra(FrmElenco::Mostra(m_operatori), this);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error Ricerca"));
    }
}

void FrmVerbale::closeEvent(QCloseEvent* evento)
{
    // With the pointer cleared, the next Mostra builds a new window, starting again from the
    // default archive.
    if (g_istanzaFrmVerbale == this)
        g_istanzaFrmVerbale.clear();
    FinestraRicerca::closeEvent(evento);
}

} // namespace velkor
