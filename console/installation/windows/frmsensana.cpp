/*
 * Edits one analogue sensor of the line held in the global edit state. The constructor takes
 * module, number and new-entry flag from the globals, builds the window around a PannelloSensore,
 * then fills it with presets or with the stored record. Voce looks the record up again at each use
 * instead of holding a pointer. Saving copies the controls into that record, refreshes the line
 * window and closes; closing a new entry without saving marks it with type -1. FrmZona reads its
 * zone from ListaZone and sends a new name back through RinominaZona.
 */
#include "console/installation/windows/frmsensana.h"

#include "common/formato.h"
#include "common/platform/timer.h"
#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/installation/editori_sensori.h"
#include "console/installation/windows/frmlineaana.h"
#include "console/installation/windows/frmzona.h"
#include "console/installation/windows/pannello_sensore.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
IstanzaEditore<frmSensAna> g_sensAna;
constexpr int kZoneLinea = 99;

// Null when the slot or line index is out of range; the zone list then shows default captions
// only.
const TLineaAna* LineaAnaEdit()
{
    if (gSlotEdit < 1 || gSlotEdit > kMaxSlot || gLineaEdit < 1 || gLineaEdit > kLineeSlot)
        return nullptr;
    return &gPerifericaEdit.Slot[gSlotEdit].Linee[static_cast<size_t>(gLineaEdit)];
}
} // namespace

frmSensAna* frmSensAna::Mostra(QWidget* chiamante)
{
    frmSensAna* f = g_sensAna.Apri(chiamante);
    MostraDavanti(f, true);
    return f;
}

frmSensAna* frmSensAna::Esistente()
{
    return g_sensAna.Esistente();
}

frmSensAna::frmSensAna()
    : FinestraEditore("frmSensAna")
    , m_modulo(gModuloEdit)
    , m_numero(gNumSensoreEdit)
    , m_nuovo(gNuovoSensore != 0)
{
    TestiLingua& testi = TestiLingua::Istanza();
    Frame = new QGroupBox(testi.Testo(m_modulo == 1 ? 118 : 485) + Str(m_numero), this);
    Sensore = new PannelloSensore(Frame, "DescrSensore", 25);
    // The sector box is hidden here, and RegSensoreAna saves with conSettore false, so the record
    // keeps the sector it has.
    Sensore->MostraSettore(false, 0);
    LabelZona = new QLabel(testi.Testo(484), Frame);
    ListaZone = new QComboBox(Frame);
    ListaZone->setObjectName(QStringLiteral("ListaZone"));
    ModificaZona = new QPushButton(testi.Testo(490), Frame);
    ModificaZona->setObjectName(QStringLiteral("ModificaZona"));
    auto* riquadro = new QVBoxLayout(Frame);
    riquadro->addWidget(Sensore);
    Sensore->AggiungiMappe(this, [this] { return Voce(); }, [this] {
        // The sensors of the line's second module are numbered from 101.
        RichiestaSensoriMappa r;
        r.Tipo = TipoOggettiMappa::SensoriLinea;
        // Sensor 7 is sent as 7 from module 1 and as 107 from module 2.
        r.Numero = static_cast<qint16>(m_numero + (m_modulo == 2 ? 100 : 0));
        r.Slot = gSlotEdit;
        r.Linea = gLineaEdit;
        return r;
    });
    auto* zona = new QHBoxLayout;
    zona->addWidget(LabelZona);
    zona->addWidget(ListaZone, 1);
    zona->addWidget(ModificaZona);
    riquadro->addLayout(zona);
    RegSensoreButton = Bottone("RegSensoreButton", 120);
    ChiudiSensButton = Bottone("ChiudiSensButton", 119);
    PulsanteEsc(this, ChiudiSensButton);
    Componi(Frame, {RegSensoreButton, ChiudiSensButton});
    ImpostaFontLingua({Frame, LabelZona, ListaZone, ModificaZona, RegSensoreButton, ChiudiSensButton});

    if (m_nuovo) {
        // This fills only the controls; the record itself is not written before RegSensoreAna.
        EseguiProtetto([&] {
            Sensore->Preset(testi.Testo(m_modulo == 1 ? 118 : 485) + Str(m_numero));
            LoadListaZone();
            // LoadListaZone selects the zone already in the entry, which may be left from an
            // earlier use; a new sensor starts on zone 1.
            ListaZone->setCurrentIndex(0);
        }, QStringLiteral("error addsensore"));
    } else {
        LoadSensore(m_numero);
    }
    connect(RegSensoreButton, &QPushButton::clicked, this, &frmSensAna::RegSensoreAna);
    connect(ChiudiSensButton, &QPushButton::clicked, this, &frmSensAna::close);
    connect(ModificaZona, &QPushButton::clicked, this, [this] { FrmZona::Mostra(this); });
}

// The number must fit both the count Num and the real size of the array, so a Num larger than the
// array cannot lead past its end. Callers must test for null.
TSensore* frmSensAna::Voce() const
{
    TModuloLinea* modulo = ModuloEdit(m_modulo);
    if (!modulo || m_numero < 1 || m_numero > modulo->Num || m_numero > modulo->Sensori.Conta())
        return nullptr;
    return &modulo->Sensori[m_numero];
}

void frmSensAna::LoadSensore(qint16 n)
{
    m_numero = n;
    if (const TSensore* s = Voce())
        Sensore->Mostra(*s);
    Sensore->LoadMappe();
    LoadListaZone();
}

// Row i - 1 stands for zone i: a sensor with Zona 7 selects row 6. Names beyond NumZone are
// ignored, and an unnamed zone shows the caption with two digits, such as 07.
void frmSensAna::LoadListaZone()
{
    TestiLingua& testi = TestiLingua::Istanza();
    const TLineaAna* linea = LineaAnaEdit();
    const qint64 nomi = linea ? Val(linea->NumZone) : 0;
    ListaZone->clear();
    for (int i = 1; i <= kZoneLinea; ++i) {
        QString nome;
        if (linea && i <= nomi && i <= linea->NomiZone.Conta())
            nome = linea->NomiZone[i];
        ListaZone->addItem(nome.isEmpty() ? testi.Testo(484) + QLatin1Char(' ') + Format(i, QStringLiteral("00")) : nome);
    }
    const TSensore* s = Voce();
    // A zone outside 1..99 falls back to the first row, so the next save stores zone 1.
    ListaZone->setCurrentIndex(s && s->Zona >= 1 && s->Zona <= kZoneLinea ? s->Zona - 1 : 0);
}

void frmSensAna::RinominaZona(int z, const QString& nome)
{
    if (z >= 1 && z <= ListaZone->count())
        ListaZone->setItemText(z - 1, nome);
}

void frmSensAna::RegSensoreAna()
{
    if (TSensore* s = Voce()) {
        s->NumSensore = m_numero;
        Sensore->Scrivi(*s, false);
        s->Zona = static_cast<qint16>(ListaZone->currentIndex() + 1);
    }
    // Must be set before close(), because closeEvent reads it to decide whether a new entry is
    // given up.
    m_registrato = true;
    if (FrmLineaAna* linea = FrmLineaAna::Esistente())
        linea->LoadListaSensoriSlot(m_modulo);
    close();
}

// Reached by the button, Esc and the window frame alike, so a new entry is released however the
// editor is left.
void frmSensAna::closeEvent(QCloseEvent* evento)
{
    if (m_nuovo && !m_registrato)
        if (TSensore* s = Voce())
            s->NTipo = -1;
    FinestraEditore::closeEvent(evento);
}

} // namespace velkor
