/*
 * Lets the operator edit the sound slots in memory, try them, and write them out together. m_voci
 * is the working copy: an edit in the boxes goes straight into the entry of the current list row,
 * and nothing is stored until Registra. Moving in the list runs MostraSlot, which copies an entry
 * back into the boxes with m_mostrando set, so that the copy is not taken for an edit. Rows count
 * from 0 and slots from 1: slot 3 is row 2 and m_voci[2].
 */
#include "utilities/soundcfg/windows/sirenafrm.h"

#include "common/windows/custode_finestre.h"
#include "utilities/comune/windows/frmopen.h"
#include "utilities/comune/windows/posa.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>

namespace velkor::soundcfg {

using utilita::Posa;

// The callbacks get their defaults here and may be replaced afterwards. A null device is exchanged
// by hand because ControlloSuono's default argument serves only a missing one.
SirenaFrm::SirenaFrm(const QString& cartella, std::unique_ptr<DispositivoSuono> dispositivo, QWidget* parent)
    : QWidget(parent), suona([] { QApplication::beep(); }),
      avvisa([](const QString& testo) { QMessageBox::warning(nullptr, kTitolo, testo); }),
      esci([] { QCoreApplication::quit(); }), m_cartella(cartella),
      m_sirena(std::make_unique<ControlloSuono>(dispositivo ? std::move(dispositivo) : CreaDispositivoSuono()))
{
    setObjectName(QStringLiteral("SirenaFrm"));
    DichiaraPrincipale(this);
    setWindowTitle(QStringLiteral("Sounds Setting"));
    setFixedSize(8010 / utilita::kTwipsPerPixel, 4125 / utilita::kTwipsPerPixel);

    m_lista = Posa(new QListWidget(this), 360, 360, 3255, 2985);
    m_lista->setObjectName(QStringLiteral("ListaSuoni"));
    auto* cornice = Posa(new QGroupBox(this), 4200, 240, 3495, 3735);
    cornice->setObjectName(QStringLiteral("Frame1"));
    Posa(new QLabel(QStringLiteral("Description"), cornice), 240, 240, 3015, 240);
    m_descrizione = Posa(new QLineEdit(cornice), 240, 480, 3015, 285);
    m_descrizione->setObjectName(QStringLiteral("Descrizione"));
    m_descrizione->setMaxLength(kLarghezzaDescrSuono);
    Posa(new QLabel(QStringLiteral("File"), cornice), 240, 960, 3015, 240);
    m_file = Posa(new QLineEdit(cornice), 240, 1200, 3015, 285);
    m_file->setObjectName(QStringLiteral("FileName"));
    m_file->setMaxLength(kLarghezzaFileSuono);
    auto* scegli = Posa(new QPushButton(QStringLiteral("Select File"), cornice), 1200, 1560, 1215, 375);
    scegli->setObjectName(QStringLiteral("FileButton"));
    auto* tipo = Posa(new QGroupBox(QStringLiteral("Sound Type"), cornice), 240, 2160, 1695, 1215);
    tipo->setObjectName(QStringLiteral("TipoFrm"));
    m_tipo[0] = Posa(new QRadioButton(QStringLiteral("Wave"), tipo), 240, 360, 1335, 285);
    m_tipo[1] = Posa(new QRadioButton(QStringLiteral("Sequencer"), tipo), 240, 720, 1335, 285);
    m_prova = Posa(new QPushButton(QStringLiteral("Play"), cornice), 2040, 2400, 1215, 375);
    m_prova->setObjectName(QStringLiteral("TestButton"));
    m_ferma = Posa(new QPushButton(QStringLiteral("Stop"), cornice), 2040, 2880, 1215, 375);
    m_ferma->setObjectName(QStringLiteral("StopButton"));
    m_termina = Posa(new QPushButton(QStringLiteral("&Quit"), this), 840, 3480, 975, 375);
    m_termina->setObjectName(QStringLiteral("TerminaButton"));
    m_registra = Posa(new QPushButton(QStringLiteral("&Save"), this), 2280, 3480, 975, 375);
    m_registra->setObjectName(QStringLiteral("RegistraButton"));

    // Reads the member at the moment of the beep, so a `suona` assigned after construction is the
    // one used, and an empty one is silent.
    m_sirena->suona = [this] {
        if (suona)
            suona();
    };

    connect(m_lista, &QListWidget::currentRowChanged, this, &SirenaFrm::MostraSlot);
    // Without the m_mostrando test, a stored text longer than the box's limit would be cut in
    // m_voci merely by being shown.
    connect(m_descrizione, &QLineEdit::textChanged, this, [this](const QString& testo) {
        if (!m_mostrando && Slot() > 0)
            m_voci[Slot() - 1].descrizione = testo;
    });
    // The list shows a new description once the box is left or Enter is pressed.
    connect(m_descrizione, &QLineEdit::editingFinished, this, &SirenaFrm::RiempiListaSuoni);
    // textChanged fires for setText too, which is how a name picked in ScegliFile reaches the
    // slot.
    connect(m_file, &QLineEdit::textChanged, this, [this](const QString& testo) {
        if (!m_mostrando && Slot() > 0)
            m_voci[Slot() - 1].file = testo;
    });
    // The button's index is the stored kind: 0 Wave, 1 Sequencer. setChecked does not emit
    // clicked, so MostraSlot needs no guard for these.
    for (int i = 0; i < 2; ++i)
        connect(m_tipo[i], &QRadioButton::clicked, this, [this, i] {
            if (Slot() > 0)
                m_voci[Slot() - 1].tipo = static_cast<qint16>(i);
        });
    connect(scegli, &QPushButton::clicked, this, &SirenaFrm::ScegliFile);
    connect(m_prova, &QPushButton::clicked, this, [this] {
        m_sirena->SetSirena(m_file->text(), TipoScelto());
        m_sirena->PlaySirena();
    });
    connect(m_ferma, &QPushButton::clicked, this, [this] { m_sirena->StopSirena(); });
    connect(m_registra, &QPushButton::clicked, this, &SirenaFrm::Registra);
    connect(m_termina, &QPushButton::clicked, this, [this] {
        if (esci)
            esci();
    });

    const bool letto = CaricaSuoni(m_cartella, m_voci);
    RiempiListaSuoni();
    // The signals are already connected, so this selection runs MostraSlot and fills the boxes for
    // slot 1.
    m_lista->setCurrentRow(0);
    // Queued, so the message waits for the event loop, when the caller has had time to show the
    // window or replace avvisa; it is dropped if the window is destroyed first.
    if (!letto)
        QMetaObject::invokeMethod(
            this, [this] { avvisa(kErroreSuoni); }, Qt::QueuedConnection);
}

int SirenaFrm::Slot() const
{
    // Without a current row this is -1 + 1 = 0, which the edit handlers test before they index
    // m_voci.
    return m_lista->currentRow() + 1;
}

qint16 SirenaFrm::TipoScelto() const
{
    return m_tipo[0]->isChecked() ? 0 : 1;
}

void SirenaFrm::RiempiListaSuoni()
{
    const int riga = m_lista->currentRow();
    // clear() loses the current row and restoring it would run MostraSlot again, rewriting the
    // boxes; with signals blocked they stay as they are.
    const QSignalBlocker blocco(m_lista);
    m_lista->clear();
    for (const VoceSuono& voce : m_voci)
        m_lista->addItem(voce.descrizione);
    m_lista->setCurrentRow(riga);
}

void SirenaFrm::MostraSlot(int riga)
{
    if (riga < 0 || riga >= kNumSuoni)
        return;
    const VoceSuono& voce = m_voci[riga];
    m_mostrando = true;
    m_file->setText(voce.file);
    m_descrizione->setText(voce.descrizione);
    m_mostrando = false;
    // A kind other than 0 or 1 leaves the buttons as they are, and the stored value stays until
    // one is clicked.
    if (voce.tipo == 0)
        m_tipo[0]->setChecked(true);
    else if (voce.tipo == 1)
        m_tipo[1]->setChecked(true);
}

void SirenaFrm::ScegliFile()
{
    // Read once, so that the name check and the file pattern agree on the kind.
    const qint16 tipo = TipoScelto();
    const QString file = m_file->text();
    const PercorsoDiviso diviso = CercaPath(file);
    // A stored folder that does not exist on this machine gives way to the folder of the sound
    // table.
    const QString cartella = QDir(diviso.cartella).exists() ? diviso.cartella : m_cartella;
    utilita::FrmOpen chooser(
        QStringLiteral("Select File"), QStringLiteral("&Select"), cartella,
        [tipo](const QString& nome) {
            if (NomeSuonoAccettato(nome, tipo))
                return utilita::FrmOpen::Esame{};
            return utilita::FrmOpen::Esame{utilita::FrmOpen::Verdetto::RifiutatoResta, true};
        },
        [this](const QString& nome) {
            m_file->setText(nome);
            return true;
        },
        nullptr, FiltroTipo(tipo));
    chooser.suona = suona;
    chooser.NomeFile()->setText(file);
    chooser.CercaFile(diviso.nome);
    // The chooser holds the main window, disabled, until it goes: it is
    // therefore no child of it (it would be disabled too), only kept above
    // it, and a click on the main window gives the keyboard back to it.
    TieniFinoAllaChiusura(&chooser, this);
    chooser.move(frameGeometry().center() - chooser.rect().center());
    chooser.exec();
}

// Reads no box: the edit handlers have already put the changes of all slots into m_voci.
bool SirenaFrm::Registra()
{
    const bool riuscito = SalvaSuoni(m_cartella, m_voci);
    if (!riuscito && avvisa)
        avvisa(kErroreSuoni);
    return riuscito;
}

} // namespace velkor::soundcfg
