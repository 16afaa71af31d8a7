/*
 * Edits one output of gPerifericaEdit, the UscitaEdit value saying which kind and which one.
 * Carica copies the output into m_lavoro and decides by u.modo which tabs and boxes appear;
 * Registra gathers the boxes and gives the copy back through RegistraReleEdit with the same
 * UscitaEdit. Map placements take another path: ApriPiazzamento lends m_lavoro itself to the
 * placing window.
 */
#include "console/devices/windows/frmimprele.h"

#include "common/testi_lingua.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/mappe_dispositivo.h"
#include "console/devices/windows/editor_entrate.h"
#include "console/devices/windows/scheda_mappe.h"
#include "console/installation/periferica_edit.h"
#include "console/maps/piazzamento_dispositivi.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPointer>
#include <QLineEdit>
#include <QTabWidget>
#include <QVBoxLayout>

namespace velkor {

namespace {
IstanzaDispositivo<FrmImpRele> g_impRele;
constexpr qint16 kTestoPolarita = 631;
} // namespace

FrmImpRele* FrmImpRele::Mostra(QWidget* chiamante, const UscitaEdit& u, std::function<void()> registrato)
{
    // Carica dereferences ReleEdit(u) without a test of its own, so an output that does not exist
    // has to be turned away here.
    if (!ReleEdit(u))
        return nullptr;
    FrmImpRele* f = g_impRele.Apri(chiamante);
    f->ImpostaDopoRegistrazione(std::move(registrato));
    f->Carica(u);
    MostraDavanti(f, true);
    return f;
}

FrmImpRele* FrmImpRele::Esistente()
{
    return g_impRele.Esistente();
}

FrmImpRele::FrmImpRele()
    : EditorDispositivo("FrmImpRele", "PanelReles", "RegistraReleButton", "ChiudiReleButton", false)
{
    PanelReles = Pannello;
    RegistraReleButton = RegistraButton;
    ChiudiReleButton = ChiudiButton;
    FrmPolarita = new QGroupBox(this);
    FrmPolarita->setObjectName(QStringLiteral("FrmPolarita"));
    Polarita = new QCheckBox(TestiLingua::Istanza().Testo(kTestoPolarita), FrmPolarita);
    Polarita->setObjectName(QStringLiteral("Polarita"));
    auto* dentro = new QVBoxLayout(FrmPolarita);
    dentro->addWidget(Polarita);
    Scheda0()->addWidget(FrmPolarita);
    Scheda0()->addStretch();
    ImpostaFontLingua({Polarita});
    // The map tab is tied to m_lavoro once, here. Carica later refills that same object, and
    // LoadMappe then only has to refresh the list.
    FrmMappe = AggiungiSchedaMappe(m_lavoro.Mappe, m_lavoro.NumMappe, [this](qint16 p) { ApriPiazzamento(p); });
}

void FrmImpRele::LoadMappe()
{
    FrmMappe->LoadMappe();
}

void FrmImpRele::ApriPiazzamento(qint16 posizione)
{
    RichiestaSensoriMappa r;
    r.Tipo = TipoOggettiMappa::Uscite;
    r.Posizione = posizione;
    r.Numero = m_uscita.numero;
    r.Periferica = &gPerifericaEdit;
    r.Uscita = &m_lavoro;
    // The list is held by a QPointer because the placing window may call back after this editor is
    // gone. Positions count from 1 and rows from 0: position 3 selects row 2.
    r.SelezionaLista = [lista = QPointer<SchedaMappe>(FrmMappe)](qint16 p) {
        if (lista)
            lista->ListaMappe->setCurrentRow(p - 1);
    };
    MostraPiazzamentoDispositivi(r);
}

void FrmImpRele::Carica(const UscitaEdit& u)
{
    m_uscita = u;
    // Reset first, so that nothing of an output edited earlier can remain in the copy.
    m_lavoro = TRele{};
    CopiaRele(m_lavoro, *ReleEdit(u));
    ImpostaTitolo(TitoloReleEdit(u, m_lavoro));
    Descrizione->setText(m_lavoro.Descrizione);
    Abilitato->setChecked(m_lavoro.abilitato != 0);
    Polarita->setChecked(m_lavoro.Polarita != 0);
    // Set for every mode, even where tab 1 is hidden: Registra reads this box back
    // unconditionally, and a skipped load would save a stale flag. Polarita follows the same rule.
    Entrate->DisAuto->setChecked(m_lavoro.DisAuto != 0);
    // Devices, type-11 relays and elements keep their entries but show only their description.
    SSTab1->setTabVisible(1, u.modo == ModoRele::Rele);
    // The map placements of panel relays, while the maps are not in the maps database.
    SSTab1->setTabVisible(2, u.modo == ModoRele::Rele && MappeDispositivoOfferte());
    FrmPolarita->setVisible(PolaritaOfferta(u.modo, gPerifericaEdit.Tipo));
    Entrate->Carica(&m_lavoro.Auto, &m_lavoro.NumAuto);
    LoadMappe();
}

bool FrmImpRele::Registra()
{
    m_lavoro.Descrizione = Descrizione->text();
    m_lavoro.abilitato = Abilitato->isChecked() ? -1 : 0;
    m_lavoro.DisAuto = Entrate->DisAuto->isChecked() ? -1 : 0;
    m_lavoro.Polarita = Polarita->isChecked() ? -1 : 0;
    return RegistraReleEdit(m_uscita, m_lavoro);
}

} // namespace velkor
