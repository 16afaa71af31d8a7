/*
 * Edits one input of a conventional slot card, which is stored as a sensor record in
 * gPerifericaEdit. The globals gSlotEdit and gLineaEdit choose the input and must be set before
 * the window is built. A shared sensor panel shows the fields in LoadLinea and writes them back in
 * Registra, which then updates the slot window and closes.
 */
#include "console/installation/windows/frmlineaconv.h"

#include "common/formato.h"
#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/installation/editori_sensori.h"
#include "console/installation/windows/formslot.h"
#include "console/installation/windows/pannello_sensore.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
IstanzaEditore<frmLineaConv> g_lineaConv;

// Null when the slot or input index is out of range, counting from 1; otherwise a pointer into the
// working copy itself.
TSensore* IngressoEdit()
{
    if (gSlotEdit < 1 || gSlotEdit > kMaxSlot || gLineaEdit < 1 || gLineaEdit > kIngressiSlot)
        return nullptr;
    return &gPerifericaEdit.Slot[gSlotEdit].Ingressi[static_cast<size_t>(gLineaEdit)];
}
} // namespace

frmLineaConv* frmLineaConv::Mostra(QWidget* chiamante)
{
    frmLineaConv* f = g_lineaConv.Apri(chiamante);
    MostraDavanti(f, true);
    return f;
}

frmLineaConv* frmLineaConv::Esistente()
{
    return g_lineaConv.Esistente();
}

frmLineaConv::frmLineaConv()
    : FinestraEditore("frmLineaConv")
{
    TestiLingua& testi = TestiLingua::Istanza();
    FrmLinea = new QGroupBox(testi.Testo(487) + Str(gLineaEdit), this);
    Sensore = new PannelloSensore(FrmLinea, "DescrLinea", 25);
    Sensore->MostraSettore(false, 0);
    (new QVBoxLayout(FrmLinea))->addWidget(Sensore);
    // The panel gets functions rather than values, so the record and the request can be worked out
    // from the globals at the moment of the call.
    Sensore->AggiungiMappe(this, IngressoEdit, [] {
        RichiestaSensoriMappa r;
        r.Tipo = TipoOggettiMappa::IngressiSlot;
        r.Numero = gLineaEdit;
        r.Slot = gSlotEdit;
        return r;
    });
    RegLineaButton = Bottone("RegLineaButton", 120);
    ChiudiSensButton = Bottone("ChiudiSensButton", 119);
    PulsanteEsc(this, ChiudiSensButton);
    Componi(FrmLinea, {RegLineaButton, ChiudiSensButton});
    ImpostaFontLingua({FrmLinea, RegLineaButton, ChiudiSensButton});
    LoadLinea();
    connect(RegLineaButton, &QPushButton::clicked, this, &frmLineaConv::Registra);
    connect(ChiudiSensButton, &QPushButton::clicked, this, &frmLineaConv::close);
}

void frmLineaConv::LoadLinea()
{
    TSensore* ingresso = IngressoEdit();
    if (!ingresso)
        return;
    // The type is set in the record before the panel reads it, which is why a free input appears
    // as type 1.
    if (ingresso->Libero())
        ingresso->NTipo = 1;
    Sensore->Mostra(*ingresso);
    Sensore->LoadMappe();
}

void frmLineaConv::Registra()
{
    if (TSensore* ingresso = IngressoEdit()) {
        // The number follows the position: input 3 is stored as sensor 3, whatever the record held
        // before.
        ingresso->NumSensore = gLineaEdit;
        Sensore->Scrivi(*ingresso, false);
    }
    if (FormSlot* slot = FormSlot::Esistente())
        slot->UpdateListaLinee();
    close();
}

} // namespace velkor
