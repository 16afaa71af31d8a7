/*
 * Edits one sensor entry of gPerifericaEdit, either an own sensor of the peripheral or an element
 * of a zone. The constructor copies the zone, the number and the new-entry flag from the globals,
 * then presets a new entry or loads an existing one into the panel. Voce finds the entry from the
 * zone and the number whenever it is needed. Registra writes the panel back into that entry and
 * reloads the peripheral editor's lists, while closeEvent releases a new entry that was not saved.
 */
#include "console/installation/windows/frmsens.h"

#include "common/formato.h"
#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/installation/editori_sensori.h"
#include "console/installation/periferica_edit.h"
#include "console/installation/windows/frmimpperiferiche.h"
#include "console/installation/windows/pannello_sensore.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
IstanzaEditore<frmSens> g_sens;
} // namespace

frmSens* frmSens::Mostra(QWidget* chiamante)
{
    frmSens* f = g_sens.Apri(chiamante);
    MostraDavanti(f, true);
    return f;
}

frmSens* frmSens::Esistente()
{
    return g_sens.Esistente();
}

// The globals are read once, so the open editor stays on its entry even if they change later.
frmSens::frmSens()
    : FinestraEditore("frmSens")
    , m_zona(gZonaEdit)
    , m_numero(gNumSensoreEdit)
    , m_nuovo(gNuovoSensore != 0)
{
    TestiLingua& testi = TestiLingua::Istanza();
    const qint16 tipo = gPerifericaEdit.Tipo;
    Frame = new QGroupBox(testi.Testo(m_zona != 0 ? 696 : 118) + Str(m_numero), this);
    Sensore = new PannelloSensore(Frame, "DescrSensore", 25);
    (new QVBoxLayout(Frame))->addWidget(Sensore);
    // Both functions read the members when they are called, so they follow a zone or number
    // changed by LoadSensore or LoadElemento.
    Sensore->AggiungiMappe(this, [this] { return Voce(); }, [this] {
        RichiestaSensoriMappa r;
        r.Tipo = TipoOggettiMappa::Sensori;
        r.Numero = m_numero;
        return r;
    });
    RegSensoreButton = Bottone("RegSensoreButton", 120);
    ChiudiSensButton = Bottone("ChiudiSensButton", 119);
    PulsanteEsc(this, ChiudiSensButton);
    Componi(Frame, {RegSensoreButton, ChiudiSensButton});
    ImpostaFontLingua({Frame, RegSensoreButton, ChiudiSensButton});

    Sensore->MostraSettore(TipoConSettori(tipo), tipo);
    if (m_nuovo) {
        addsensore();
        MostraMappe();
    }
    else if (TipoBrisko(tipo))
        LoadElemento(m_zona, m_numero);
    else
        LoadSensore(m_numero);

    connect(RegSensoreButton, &QPushButton::clicked, this, &frmSens::Registra);
    connect(ChiudiSensButton, &QPushButton::clicked, this, &frmSens::close);
}

// The pointer leads into the working copy itself, so writing through it changes gPerifericaEdit.
// Numbers start at 1 and are held against both the stored count and the list's length: with
// NumSensori 4 and a list of 3, number 4 gives null. Callers must test the result.
TSensore* frmSens::Voce() const
{
    TPeriferica& rec = gPerifericaEdit;
    if (m_zona != 0) {
        if (m_zona < 1 || m_zona > rec.NumZoneBrisko || m_zona > rec.ZoneBrisko.Conta())
            return nullptr;
        TZonaBrisko& zona = rec.ZoneBrisko[m_zona];
        return m_numero >= 1 && m_numero <= zona.NumElementi && m_numero <= zona.Elementi.Conta()
                   ? &zona.Elementi[m_numero]
                   : nullptr;
    }
    return m_numero >= 1 && m_numero <= rec.NumSensori && m_numero <= rec.Sensori.Conta() ? &rec.Sensori[m_numero]
                                                                                          : nullptr;
}

void frmSens::LoadSensore(qint16 n)
{
    // The zone is cleared before Voce runs, otherwise n would be looked up among the elements of
    // the previous zone.
    m_zona = 0;
    m_numero = n;
    if (const TSensore* s = Voce())
        Sensore->Mostra(*s);
    MostraMappe();
}

// With z at 0, Voce searches the own sensors, so LoadElemento(0, 5) shows the same entry as
// LoadSensore(5). When no entry is found, the new zone and number are kept but no sensor is passed
// to the panel.
void frmSens::LoadElemento(qint16 z, qint16 n)
{
    m_zona = z;
    m_numero = n;
    if (const TSensore* s = Voce())
        Sensore->Mostra(*s);
    MostraMappe();
}

void frmSens::MostraMappe()
{
    // The placing window places the peripheral's own sensors, not the elements of a zone.
    Sensore->LoadMappe(m_zona == 0);
}

void frmSens::addsensore()
{
    EseguiProtetto([&] {
        // The default description repeats the frame's caption: the word for an element or for a
        // sensor, followed by the number.
        Sensore->Preset(TestiLingua::Istanza().Testo(m_zona != 0 ? 696 : 118) + Str(m_numero));
    }, QStringLiteral("error addsensore"));
}

void frmSens::Registra()
{
    TSensore* s = Voce();
    if (s) {
        s->NumSensore = m_numero;
        Sensore->Scrivi(*s, TipoConSettori(gPerifericaEdit.Tipo));
    }
    // Set before close(), or closeEvent would free the new entry that has just been written.
    m_registrato = true;
    // Reloaded after the entry is written, so that the lists show the new values.
    if (FrmImpPeriferiche* editor = FrmImpPeriferiche::Esistente())
        editor->CaricaListe();
    close();
}

void frmSens::closeEvent(QCloseEvent* evento)
{
    // A new entry already has its place in the list, so leaving without saving marks it free with
    // type -1. An existing entry is left as it was.
    if (m_nuovo && !m_registrato)
        if (TSensore* s = Voce())
            s->NTipo = -1;
    FinestraEditore::closeEvent(evento);
}

} // namespace velkor
