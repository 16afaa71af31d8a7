/*
 * Edits one camera of a recorder, with its start, file and preset settings and its map placements.
 * Mostra checks the indexes and Carica fills m_lavoro and the boxes; from then on each tick box
 * calls AggiornaVisibili, which shows only the boxes that matter for the current ticks. Placements
 * go out to the placing window through m_piazzate and return into m_lavoro by a callback. Registra
 * adds the boxes to m_lavoro and passes it to SalvaVideoCameraEditata.
 */
#include "console/devices/windows/frmimpvideocamera.h"

#include "common/testi_lingua.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/devices/editori_video.h"
#include "console/devices/video_camere.h"
#include "console/devices/mappe_dispositivo.h"
#include "console/devices/windows/editor_entrate.h"
#include "console/devices/windows/scheda_mappe.h"
#include "console/maps/piazzamento_dispositivi.h"

#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPointer>
#include <QTabWidget>
#include <QVBoxLayout>
#include <limits>

namespace velkor {

namespace {

IstanzaDispositivo<FrmImpVideoCamera> g_impVideoCamera;

// Reads a number box into a 16-bit field: anything else keeps the field, with a beep.
void LeggiCampo(QLineEdit* casella, qint16& campo)
{
    // Read through a 32-bit value so that a number too large for the field can be capped instead
    // of wrapping: 40000 is stored as 32767, where a bare cast would give -25536.
    qint32 valore = campo;
    if (LeggiNumeroCasella(casella, valore))
        campo = static_cast<qint16>(qMin<qint32>(valore, std::numeric_limits<qint16>::max()));
}

} // namespace

FrmImpVideoCamera* FrmImpVideoCamera::Mostra(QWidget* chiamante, qint16 r, qint16 n, std::function<void()> registrato)
{
    // Each test guards the next: r must lie within the recorders in use and be a valid index
    // before gRegistratori[r] is touched to check the camera n.
    if (r < 1 || r > gNumRegistratori || !gRegistratori.Valido(r) || !gRegistratori[r].Camere.Valido(n))
        return nullptr;
    FrmImpVideoCamera* f = g_impVideoCamera.Apri(chiamante);
    f->ImpostaDopoRegistrazione(std::move(registrato));
    f->Carica(r, n);
    MostraDavanti(f, true);
    return f;
}

FrmImpVideoCamera* FrmImpVideoCamera::Esistente()
{
    return g_impVideoCamera.Esistente();
}

FrmImpVideoCamera::FrmImpVideoCamera()
    : EditorDispositivo("FrmImpVideoCamera", "PanelVideoCameras", "RegistraVideoCameraButton", "ChiudiVideoCameraButton",
                        true)
{
    PanelVideoCameras = Pannello;
    RegistraVideoCameraButton = RegistraButton;
    ChiudiVideoCameraButton = ChiudiButton;
    TestiLingua& testi = TestiLingua::Istanza();
    auto spunta = [this, &testi](const char* nome, qint16 testo) {
        auto* c = new QCheckBox(testi.Testo(testo), this);
        c->setObjectName(QString::fromLatin1(nome));
        // AggiornaVisibili uses nearly all the widgets created below, so no box may be ticked in
        // this constructor until the last of them exists.
        connect(c, &QCheckBox::toggled, this, [this] { AggiornaVisibili(); });
        return c;
    };
    auto etichetta = [this, &testi](const char* nome, qint16 testo) {
        auto* l = new QLabel(testi.Testo(testo), this);
        l->setObjectName(QString::fromLatin1(nome));
        return l;
    };
    auto casella = [this](const char* nome) {
        auto* e = new QLineEdit(this);
        e->setObjectName(QString::fromLatin1(nome));
        return e;
    };
    Avvio = spunta("Avvio", 586);
    SalvaFile = spunta("SalvaFile", 587);
    AutoSalvaFile = spunta("AutoSalvaFile", 612);
    LabelFileName = etichetta("LabelFileName", 588);
    FileName = casella("FileName");
    LabelSecondi = etichetta("LabelSecondi", 589);
    Secondi = casella("Secondi");
    AbilitaChiudiPreset = spunta("AbilitaChiudiPreset", 609);
    AbilitaAutoPreset = spunta("AbilitaAutoPreset", 615);
    LabelChiudiPreset = etichetta("LabelChiudiPreset", 613);
    ChiudiPreset = casella("ChiudiPreset");
    LabelMinuti = etichetta("LabelMinuti", 614);
    Minuti = casella("Minuti");

    // Rows 1 to 3 hold what depends on SalvaFile, rows 4 to 6 the preset settings, the same groups
    // that AggiornaVisibili shows and hides.
    auto* griglia = new QGridLayout;
    griglia->addWidget(Avvio, 0, 0, 1, 2);
    griglia->addWidget(SalvaFile, 1, 0);
    griglia->addWidget(AutoSalvaFile, 1, 1);
    griglia->addWidget(LabelFileName, 2, 0);
    griglia->addWidget(FileName, 2, 1);
    griglia->addWidget(LabelSecondi, 3, 0);
    griglia->addWidget(Secondi, 3, 1);
    griglia->addWidget(AbilitaChiudiPreset, 4, 0);
    griglia->addWidget(AbilitaAutoPreset, 4, 1);
    griglia->addWidget(LabelChiudiPreset, 5, 0);
    griglia->addWidget(ChiudiPreset, 5, 1);
    griglia->addWidget(LabelMinuti, 6, 0);
    griglia->addWidget(Minuti, 6, 1);
    Scheda0()->addLayout(griglia);
    Scheda0()->addStretch();
    ImpostaFontLingua({Avvio, SalvaFile, AutoSalvaFile, LabelFileName, FileName, LabelSecondi, Secondi,
                       AbilitaChiudiPreset, AbilitaAutoPreset, LabelChiudiPreset, ChiudiPreset, LabelMinuti, Minuti});
    FrmMappe = AggiungiSchedaMappe(m_lavoro.Mappe, m_lavoro.NumMappe, [this](qint16 p) { ApriPiazzamento(p); });
}

void FrmImpVideoCamera::LoadMappe()
{
    FrmMappe->LoadMappe();
}

void FrmImpVideoCamera::ApriPiazzamento(qint16 posizione)
{
    // The placing window works on a separate list that counts from 0, while Mappe counts from 1:
    // with three placements, Mappe[1..3] become m_piazzate[0..2]. Clearing first keeps an earlier
    // opening from leaving entries behind.
    m_piazzate.clear();
    for (int i = 1; i <= m_lavoro.NumMappe && m_lavoro.Mappe.Valido(i); ++i)
        m_piazzate << m_lavoro.Mappe[i];
    RichiestaSensoriMappa r;
    r.Tipo = TipoOggettiMappa::Telecamera;
    r.Posizione = posizione;
    r.Numero = 1;
    // The request carries the address of a member, not of a local, because the list is still
    // needed by the callback after this function has returned.
    r.MappeTelecamera = &m_piazzate;
    // The placing window closes through here: the positions go back into the work copy.
    r.SelezionaLista = [finestra = QPointer<FrmImpVideoCamera>(this)](qint16 p) {
        // The QPointer is null once the editor has been destroyed; the positions are then dropped,
        // as there is no work copy left to receive them.
        if (!finestra)
            return;
        // Writes back by the same shift of one, m_piazzate[0] into Mappe[1], and stops at the end
        // of either side. NumMappe is left alone, so this path moves placements but does not add
        // or remove them.
        for (int i = 1; i <= finestra->m_piazzate.size() && finestra->m_lavoro.Mappe.Valido(i); ++i)
            finestra->m_lavoro.Mappe[i] = finestra->m_piazzate[i - 1];
        finestra->FrmMappe->ListaMappe->setCurrentRow(p - 1);
    };
    MostraPiazzamentoDispositivi(r);
}

void FrmImpVideoCamera::Carica(qint16 r, qint16 n)
{
    m_registratore = r;
    m_camera = n;
    GetVideoCamera(r, n, m_lavoro);
    ImpostaTitolo(TitoloVideoCamera(r, n, m_lavoro.Descrizione));
    Descrizione->setText(m_lavoro.Descrizione);
    Abilitato->setChecked(m_lavoro.abilitato != 0);
    Avvio->setChecked(m_lavoro.Avvio != 0);
    SalvaFile->setChecked(m_lavoro.SalvaFile != 0);
    AutoSalvaFile->setChecked(m_lavoro.AutoSalvaFile != 0);
    FileName->setText(m_lavoro.FileName);
    Secondi->setText(QString::number(m_lavoro.Secondi));
    Minuti->setText(QString::number(m_lavoro.Minuti));
    AbilitaChiudiPreset->setChecked(m_lavoro.AbilitaChiudiPreset != 0);
    AbilitaAutoPreset->setChecked(m_lavoro.AbilitaAutoPreset != 0);
    ChiudiPreset->setText(QString::number(m_lavoro.ChiudiPreset));
    Entrate->DisAuto->setChecked(m_lavoro.DisAuto != 0);
    // The ticks set above emit toggled only where they change, and some of those calls ran while
    // other boxes still held old values; this call settles the visibility on the complete record.
    AggiornaVisibili();
    Entrate->Carica(&m_lavoro.Auto, &m_lavoro.NumAuto);
    // The camera's own map placements, while the maps are not in the maps database.
    SSTab1->setTabVisible(2, MappeDispositivoOfferte());
    // The list is refilled even when its tab is hidden, so it does not keep the placements of a
    // camera loaded before.
    LoadMappe();
}

void FrmImpVideoCamera::AggiornaVisibili()
{
    const bool salva = SalvaFile->isChecked();
    for (QWidget* w : std::initializer_list<QWidget*>{LabelFileName, FileName, LabelSecondi, Secondi, AutoSalvaFile})
        w->setVisible(salva);
    const bool automatico = AbilitaAutoPreset->isChecked();
    // Automatic preset needs the preset number as well, so either tick shows ChiudiPreset, but
    // only the automatic one shows Minuti. With AbilitaChiudiPreset alone, the number appears and
    // the minutes stay hidden.
    const bool preset = AbilitaChiudiPreset->isChecked() || automatico;
    LabelChiudiPreset->setVisible(preset);
    ChiudiPreset->setVisible(preset);
    LabelMinuti->setVisible(automatico);
    Minuti->setVisible(automatico);
}

bool FrmImpVideoCamera::Registra()
{
    // Same convention as the other editors: -1 for ticked, 0 for not.
    auto flag = [](const QCheckBox* c) { return c->isChecked() ? qint16(-1) : qint16(0); };
    m_lavoro.Descrizione = Descrizione->text();
    m_lavoro.abilitato = flag(Abilitato);
    m_lavoro.Avvio = flag(Avvio);
    m_lavoro.SalvaFile = flag(SalvaFile);
    m_lavoro.AutoSalvaFile = flag(AutoSalvaFile);
    m_lavoro.FileName = FileName->text();
    // A refused number does not stop the save: LeggiCampo returns nothing, the field keeps its
    // former value and the remaining boxes are still read. Hidden boxes are read too, so clearing
    // SalvaFile does not lose the file name or the seconds.
    LeggiCampo(Secondi, m_lavoro.Secondi);
    LeggiCampo(Minuti, m_lavoro.Minuti);
    m_lavoro.DisAuto = flag(Entrate->DisAuto);
    m_lavoro.AbilitaChiudiPreset = flag(AbilitaChiudiPreset);
    m_lavoro.AbilitaAutoPreset = flag(AbilitaAutoPreset);
    LeggiCampo(ChiudiPreset, m_lavoro.ChiudiPreset);
    // Neither the entries nor the placements are collected here: Entrate was given their addresses
    // in Carica, and the placing callback has already written the positions into m_lavoro.
    return SalvaVideoCameraEditata(m_registratore, m_camera, m_lavoro);
}

} // namespace velkor
