/*
 * Edits the sensor that stands for one auxiliary input of the peripheral in gPerifericaEdit,
 * together with that input's SegueCentrale flag. The input comes from the global gAusiliareEdit,
 * which must be set before the window is built. Building it grows the sensor list if needed, then
 * shows either preset values or the stored sensor. RegAusiliare copies the controls back into
 * gPerifericaEdit and closes; closing by the other button leaves the controls unread.
 */
#include "console/installation/windows/frmimpaux.h"

#include "common/formato.h"
#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/installation/editori_sensori.h"
#include "console/installation/periferica_edit.h"
#include "console/installation/windows/pannello_sensore.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
IstanzaEditore<frmImpAux> g_impAux;
// Input n uses sensor 140 + n, so input 3 is sensor 143.
constexpr qint16 kPrimoSensoreAusiliare = 140;
} // namespace

frmImpAux* frmImpAux::Mostra(QWidget* chiamante)
{
    frmImpAux* f = g_impAux.Apri(chiamante);
    MostraDavanti(f, true);
    return f;
}

frmImpAux* frmImpAux::Esistente()
{
    return g_impAux.Esistente();
}

// Input and sensor number are fixed here; a later change of gAusiliareEdit does not move an open
// window to another input.
frmImpAux::frmImpAux()
    : FinestraEditore("frmImpAux")
    , m_ingresso(gAusiliareEdit)
    , m_numero(static_cast<qint16>(kPrimoSensoreAusiliare + gAusiliareEdit))
{
    TestiLingua& testi = TestiLingua::Istanza();
    TPeriferica& rec = gPerifericaEdit;
    gNumSensoreEdit = m_numero;
    Frame = new QGroupBox(testi.Testo(423) + Str(m_ingresso), this);
    Sensore = new PannelloSensore(Frame, "DescrAusiliare", 25);
    SegueCentrale = new QCheckBox(testi.Testo(424), Frame);
    SegueCentrale->setObjectName(QStringLiteral("SegueCentrale"));
    auto* riquadro = new QVBoxLayout(Frame);
    riquadro->addWidget(Sensore);
    Sensore->AggiungiMappe(this, [this] { return Voce(); }, [this] {
        RichiestaSensoriMappa r;
        r.Tipo = TipoOggettiMappa::Ausiliari;
        r.Numero = m_numero;
        return r;
    });
    riquadro->addWidget(SegueCentrale);
    RegSensoreButton = Bottone("RegSensoreButton", 120);
    ChiudiSensButton = Bottone("ChiudiSensButton", 119);
    PulsanteEsc(this, ChiudiSensButton);
    Componi(Frame, {RegSensoreButton, ChiudiSensButton});
    ImpostaFontLingua({Frame, SegueCentrale, RegSensoreButton, ChiudiSensButton});

    const bool ingressoValido = m_ingresso >= 1 && m_ingresso <= kNumAusiliari;
    if (ingressoValido)
        SegueCentrale->setChecked(rec.Ausiliari[static_cast<size_t>(m_ingresso)].SegueCentrale != 0);
    // Sectors 1..8 on the types with auxiliary inputs and sectors.
    Sensore->MostraSettore(rec.Tipo == 1 || rec.Tipo == 2, rec.Tipo);
    // Decided before NewSensore grows the list, because afterwards the number would be within
    // NumSensori and the sensor could pass for a stored one.
    const bool nuovo = rec.NumSensori < m_numero || rec.Sensori.Conta() < m_numero || rec.Sensori[m_numero].Libero();
    if (rec.NumSensori < m_numero)
        NewSensore(m_numero, rec);
    if (nuovo) {
        EseguiProtetto([&] { Sensore->Preset(testi.Testo(423) + Str(m_ingresso)); }, QStringLiteral("error addsensore"));
        Sensore->LoadMappe();
    } else {
        LoadSensore(m_numero);
    }

    connect(RegSensoreButton, &QPushButton::clicked, this, &frmImpAux::RegAusiliare);
    connect(ChiudiSensButton, &QPushButton::clicked, this, &frmImpAux::close);
}

// Looks the sensor up on each call, which is why the map buttons are given this function and not a
// pointer.
TSensore* frmImpAux::Voce() const
{
    TPeriferica& rec = gPerifericaEdit;
    return m_numero >= 1 && m_numero <= rec.NumSensori && m_numero <= rec.Sensori.Conta() ? &rec.Sensori[m_numero]
                                                                                           : nullptr;
}

void frmImpAux::LoadSensore(qint16 n)
{
    const TPeriferica& rec = gPerifericaEdit;
    if (n >= 1 && n <= rec.NumSensori && n <= rec.Sensori.Conta())
        Sensore->Mostra(rec.Sensori[n]);
    Sensore->LoadMappe();
}

void frmImpAux::RegAusiliare()
{
    TPeriferica& rec = gPerifericaEdit;
    if (m_ingresso >= 1 && m_ingresso <= kNumAusiliari && m_numero <= rec.NumSensori && m_numero <= rec.Sensori.Conta()) {
        TSensore& s = rec.Sensori[m_numero];
        s.NumSensore = m_numero;
        Sensore->Scrivi(s, true);
        // Flags are stored as -1 for on and 0 for off, and read back with a test against 0.
        rec.Ausiliari[static_cast<size_t>(m_ingresso)].SegueCentrale = SegueCentrale->isChecked() ? -1 : 0;
    }
    close();
}

} // namespace velkor
