/*
 * Creates a zone of the peripheral being edited, or changes the description of an existing one.
 * The constructor decides between the two from gNuovoSensore and, for an existing zone, loads the
 * entry gZonaEdit of gPerifericaEdit. Continua leaves the checking and storing to
 * RegistraZonaBrisko and acts on its result. After a success the peripheral editor's lists are
 * reloaded and the prompt closes.
 */
#include "console/installation/windows/frmnmzona.h"

#include "common/formato.h"
#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/interfaccia.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/installation/editori_sensori.h"
#include "console/installation/periferica_edit.h"
#include "console/installation/windows/frmimpperiferiche.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace velkor {

namespace {
IstanzaEditore<FrmNmZona> g_nmZona;
} // namespace

FrmNmZona* FrmNmZona::Mostra(QWidget* chiamante)
{
    FrmNmZona* f = g_nmZona.Apri(chiamante);
    MostraDavanti(f, true);
    return f;
}

FrmNmZona* FrmNmZona::Esistente()
{
    return g_nmZona.Esistente();
}

// The mode is fixed here, so a later change of gNuovoSensore does not turn an open prompt from one
// kind into the other.
FrmNmZona::FrmNmZona()
    : FinestraEditore("FrmNmZona")
    , m_nuova(gNuovoSensore != 0)
{
    TestiLingua& testi = TestiLingua::Istanza();
    Frame = new QGroupBox(testi.Testo(484), this);
    NmZona = new QLineEdit(Frame);
    NmZona->setObjectName(QStringLiteral("NmZona"));
    NmZona->setMaxLength(4);
    NmZona->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9]*")), NmZona));
    DescrZona = new QLineEdit(Frame);
    DescrZona->setObjectName(QStringLiteral("DescrZona"));
    DescrZona->setMaxLength(30);
    auto* riquadro = new QVBoxLayout(Frame);
    riquadro->addWidget(NmZona);
    riquadro->addWidget(DescrZona);
    ContinuaButton = Bottone("ContinuaButton", 130);
    AnnullaButton = Bottone("AnnullaButton", 131);
    PulsanteEsc(this, AnnullaButton);
    Componi(Frame, {ContinuaButton, AnnullaButton});
    ImpostaFontLingua({Frame, NmZona, DescrZona, ContinuaButton, AnnullaButton});

    const TPeriferica& rec = gPerifericaEdit;
    // Entries count from 1, and the index must lie within both the stored count and the list's
    // real length before it is used. With a count of 3 and a list of 2, entry 3 is not read and
    // the defaults below are shown.
    if (!m_nuova && gZonaEdit >= 1 && gZonaEdit <= rec.NumZoneBrisko && gZonaEdit <= rec.ZoneBrisko.Conta()) {
        NmZona->setText(Format(rec.ZoneBrisko[gZonaEdit].Codice));
        // The code is locked for an existing zone, yet Continua still reads it from the field and
        // passes it on unchanged.
        NmZona->setEnabled(false);
        DescrZona->setText(rec.ZoneBrisko[gZonaEdit].Descrizione);
    } else {
        NmZona->setText(QStringLiteral("0"));
        DescrZona->setText(testi.Testo(484));
    }
    connect(ContinuaButton, &QPushButton::clicked, this, &FrmNmZona::Continua);
    connect(AnnullaButton, &QPushButton::clicked, this, &FrmNmZona::close);
}

void FrmNmZona::Continua()
{
    switch (RegistraZonaBrisko(static_cast<qint16>(Val(NmZona->text())), DescrZona->text(), m_nuova)) {
    // The prompt stays open with its text as typed and gives no beep, unlike a refusal.
    case EsitoPrompt::Ignorato:
        return;
    case EsitoPrompt::Rifiutato:
        Interfaccia().Beep();
        NmZona->setFocus();
        return;
    case EsitoPrompt::Accettato:
        // The lists are reloaded only if the peripheral editor is open, and after the
        // registration, so that they show the new or renamed zone.
        if (FrmImpPeriferiche* editor = FrmImpPeriferiche::Esistente())
            editor->CaricaListe();
        close();
        return;
    }
}

} // namespace velkor
