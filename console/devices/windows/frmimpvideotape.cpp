/*
 * Edits one tape through a private copy: Mostra checks the indexes, gets the single window from
 * g_impVideoTape and has Carica fill m_lavoro and the controls from it. Registra moves the
 * controls back into m_lavoro and hands it to SalvaVideoTapeEditato. The position pair kept in
 * m_controllo and m_tape ties the two halves together, so Carica must run before anything is
 * saved.
 */
#include "console/devices/windows/frmimpvideotape.h"

#include "common/testi_lingua.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/editori_video.h"
#include "console/devices/video_tape.h"
#include "console/devices/windows/editor_entrate.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QVBoxLayout>

namespace velkor {

namespace {
IstanzaDispositivo<FrmImpVideoTape> g_impVideoTape;
constexpr qint16 kTestoComandi = 573;
constexpr int kLunghezzaComando = 100;
} // namespace

FrmImpVideoTape* FrmImpVideoTape::Mostra(QWidget* chiamante, qint16 k, qint16 n, std::function<void()> registrato)
{
    // Controller positions count from 1. The tests run left to right, so gControlliTape[k] is read
    // only once k is known to be valid; a bad pair returns null and no window is opened or
    // changed.
    if (k < 1 || k > gNumControlliTape || !gControlliTape.Valido(k) || !gControlliTape[k].Tapes.Valido(n))
        return nullptr;
    FrmImpVideoTape* f = g_impVideoTape.Apri(chiamante);
    f->ImpostaDopoRegistrazione(std::move(registrato));
    f->Carica(k, n);
    MostraDavanti(f, true);
    return f;
}

FrmImpVideoTape* FrmImpVideoTape::Esistente()
{
    return g_impVideoTape.Esistente();
}

FrmImpVideoTape::FrmImpVideoTape()
    : EditorDispositivo("FrmImpVideoTape", "PanelVideoTapes", "RegistraVideoTapeButton", "ChiudiVideoTapeButton", false)
{
    PanelVideoTapes = Pannello;
    RegistraVideoTapeButton = RegistraButton;
    ChiudiVideoTapeButton = ChiudiButton;
    FrmComandi = new QGroupBox(TestiLingua::Istanza().Testo(kTestoComandi), this);
    FrmComandi->setObjectName(QStringLiteral("FrmComandi"));
    auto* dentro = new QVBoxLayout(FrmComandi);
    for (QLineEdit** casella : {&Comando, &Comando2}) {
        *casella = new QLineEdit(FrmComandi);
        (*casella)->setMaxLength(kLunghezzaComando);
        dentro->addWidget(*casella);
    }
    Comando->setObjectName(QStringLiteral("Comando"));
    Comando2->setObjectName(QStringLiteral("Comando2"));
    Scheda0()->insertWidget(1, FrmComandi);
    Scheda0()->addStretch();
    ImpostaFontLingua({FrmComandi, Comando, Comando2});
}

void FrmImpVideoTape::Carica(qint16 k, qint16 n)
{
    m_controllo = k;
    m_tape = n;
    GetVideoTape(k, n, m_lavoro);
    ImpostaTitolo(TitoloVideoTape(k, n, m_lavoro.Descrizione));
    Descrizione->setText(m_lavoro.Descrizione);
    Abilitato->setChecked(m_lavoro.abilitato != 0);
    Comando->setText(m_lavoro.Comando);
    Comando2->setText(m_lavoro.Comando2);
    Entrate->DisAuto->setChecked(m_lavoro.DisAuto != 0);
    // Entrate receives pointers into m_lavoro, so the copy must already be filled here. This is
    // also why Registra copies DisAuto back but not the entries.
    Entrate->Carica(&m_lavoro.Auto, &m_lavoro.NumAuto);
}

bool FrmImpVideoTape::Registra()
{
    m_lavoro.Descrizione = Descrizione->text();
    // A ticked box is stored as -1 and an empty one as 0; Carica accepts any nonzero value as
    // ticked.
    m_lavoro.abilitato = Abilitato->isChecked() ? -1 : 0;
    m_lavoro.Comando = Comando->text();
    m_lavoro.Comando2 = Comando2->text();
    m_lavoro.DisAuto = Entrate->DisAuto->isChecked() ? -1 : 0;
    return SalvaVideoTapeEditato(m_controllo, m_tape, m_lavoro);
}

} // namespace velkor
