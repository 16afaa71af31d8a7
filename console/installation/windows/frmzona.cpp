/*
 * Renames one zone of the analogue line being edited. The constructor takes the zone number and
 * its caption from the zone list of the open frmSensAna, so that editor has to exist first.
 * Continua stores the name through NominaZonaLinea and, only if that succeeds, updates the list
 * row; it closes the window in either case.
 */
#include "console/installation/windows/frmzona.h"

#include "common/formato.h"
#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/installation/editori_sensori.h"
#include "console/installation/windows/frmsensana.h"

#include <QComboBox>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
IstanzaEditore<FrmZona> g_zona;
} // namespace

FrmZona* FrmZona::Mostra(QWidget* chiamante)
{
    FrmZona* f = g_zona.Apri(chiamante);
    MostraDavanti(f, true);
    return f;
}

FrmZona* FrmZona::Esistente()
{
    return g_zona.Esistente();
}

FrmZona::FrmZona()
    : FinestraEditore("FrmZona")
{
    TestiLingua& testi = TestiLingua::Istanza();
    if (frmSensAna* sensore = frmSensAna::Esistente()) {
        m_zona = sensore->ListaZone->currentIndex() + 1;
        // This may be the default caption of an unnamed zone. Comparing against it in Continua
        // keeps an untouched caption from being stored as a real name.
        m_voce = sensore->ListaZone->currentText().trimmed();
    }
    Frame = new QGroupBox(testi.Testo(484) + QLatin1Char(' ') + Format(m_zona, QStringLiteral("00")), this);
    NomeZona = new QLineEdit(m_voce, Frame);
    NomeZona->setObjectName(QStringLiteral("NomeZona"));
    (new QVBoxLayout(Frame))->addWidget(NomeZona);
    ContinuaButton = Bottone("ContinuaButton", 130);
    AnnullaButton = Bottone("AnnullaButton", 131);
    PulsanteEsc(this, AnnullaButton);
    Componi(Frame, {ContinuaButton, AnnullaButton});
    ImpostaFontLingua({Frame, NomeZona, ContinuaButton, AnnullaButton});
    connect(ContinuaButton, &QPushButton::clicked, this, &FrmZona::Continua);
    connect(AnnullaButton, &QPushButton::clicked, this, &FrmZona::close);
}

void FrmZona::Continua()
{
    const QString nome = NomeZona->text().trimmed();
    // The order matters: NominaZonaLinea changes data, so it runs only after the text has proved
    // non-empty and different.
    if (!nome.isEmpty() && nome != m_voce && NominaZonaLinea(m_zona, nome))
        if (frmSensAna* sensore = frmSensAna::Esistente())
            sensore->RinominaZona(m_zona, nome);
    close();
}

} // namespace velkor
