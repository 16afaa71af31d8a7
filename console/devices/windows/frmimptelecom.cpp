/*
 * Edits one remote-control output of the peripheral being edited, using the boxes inherited from
 * EditorDispositivo and adding none. Mostra refuses an unknown output, Carica copies it into
 * m_lavoro and remembers its number, and Registra sends the copy back under that number.
 */
#include "console/devices/windows/frmimptelecom.h"

#include "console/base/windows/finestre_comuni.h"
#include "console/devices/editori_uscite.h"
#include "console/devices/windows/editor_entrate.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velkor {

namespace {
IstanzaDispositivo<FrmImpTelecom> g_impTelecom;
} // namespace

FrmImpTelecom* FrmImpTelecom::Mostra(QWidget* chiamante, qint16 n, std::function<void()> registrato)
{
    // This test also protects Carica, which dereferences TelecomandoEdit(n) unchecked.
    if (!TelecomandoEdit(n))
        return nullptr;
    FrmImpTelecom* f = g_impTelecom.Apri(chiamante);
    f->ImpostaDopoRegistrazione(std::move(registrato));
    f->Carica(n);
    MostraDavanti(f, true);
    return f;
}

FrmImpTelecom* FrmImpTelecom::Esistente()
{
    return g_impTelecom.Esistente();
}

FrmImpTelecom::FrmImpTelecom()
    : EditorDispositivo("FrmImpTelecom", "PanelTelecoms", "RegistraTelecomButton", "ChiudiTelecomButton", false)
{
    PanelTelecoms = Pannello;
    RegistraTelecomButton = RegistraButton;
    ChiudiTelecomButton = ChiudiButton;
    Scheda0()->addStretch();
}

void FrmImpTelecom::Carica(qint16 n)
{
    m_numero = n;
    m_lavoro = TTelecomando{};
    CopiaTelecomando(m_lavoro, *TelecomandoEdit(n));
    ImpostaTitolo(TitoloTelecomandoEdit(n, m_lavoro));
    Descrizione->setText(m_lavoro.Descrizione);
    Abilitato->setChecked(m_lavoro.abilitato != 0);
    Entrate->DisAuto->setChecked(m_lavoro.DisAuto != 0);
    // Entrate gets the addresses of the entries and their count inside m_lavoro, which is why
    // Registra reads back only DisAuto.
    Entrate->Carica(&m_lavoro.Auto, &m_lavoro.NumAuto);
}

bool FrmImpTelecom::Registra()
{
    m_lavoro.Descrizione = Descrizione->text();
    // Flags are stored as -1 or 0 but loaded with != 0, so a stored 1 comes back as -1 after a
    // save.
    m_lavoro.abilitato = Abilitato->isChecked() ? -1 : 0;
    m_lavoro.DisAuto = Entrate->DisAuto->isChecked() ? -1 : 0;
    return RegistraTelecomandoEdit(m_numero, m_lavoro);
}

} // namespace velkor
