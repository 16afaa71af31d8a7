/*
 * Lets the user pick one file name from the list that a RichiestaFile describes, with a preview
 * when icons are asked for. A single instance is reused while it exists: Mostra loads the request
 * into it, the list and buttons lead to Prendi, Predefinita or Termina, and closeEvent catches the
 * remaining exits. The flag m_aperta ties these together by recording that the request has not
 * been concluded yet.
 */
#include "console/maps/windows/frmfiles.h"

#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/windows/finestre_comuni.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {

QPointer<frmFiles> g_istanzafrmFiles;

} // namespace

frmFiles* frmFiles::Mostra(const RichiestaFile& richiesta, QWidget* tenuta)
{
    if (!g_istanzafrmFiles)
        g_istanzafrmFiles = new frmFiles();
    frmFiles* f = g_istanzafrmFiles;
    // Carica overwrites m_richiesta, so the previous request must get its Fine now; afterwards its
    // callback would be gone.
    if (f->m_aperta)
        f->m_richiesta.Fine();
    f->Carica(richiesta);
    MostraTenendo(f, tenuta, true);
    return f;
}

void MostraSceltaFile(const RichiestaFile& richiesta, QWidget* tenuta)
{
    frmFiles::Mostra(richiesta, tenuta);
}

frmFiles* frmFiles::Aperta()
{
    return g_istanzafrmFiles && g_istanzafrmFiles->isVisible() ? g_istanzafrmFiles.data() : nullptr;
}

frmFiles::frmFiles()
    : QWidget(nullptr, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint)
{
    setObjectName(QStringLiteral("frmFiles"));
    setAttribute(Qt::WA_DeleteOnClose);
    frmSelectFile = new QGroupBox(this);
    frmSelectFile->setObjectName(QStringLiteral("frmSelectFile"));
    ListaFiles = new QListWidget(frmSelectFile);
    ListaFiles->setObjectName(QStringLiteral("ListaFiles"));
    ImageIcon = new QLabel(frmSelectFile);
    ImageIcon->setObjectName(QStringLiteral("ImageIcon"));
    ImageIcon->setFixedSize(32, 32);
    ImageIcon->setScaledContents(true);
    const auto bottone = [this](QPushButton*& b, const char* nome) {
        b = new QPushButton(frmSelectFile);
        b->setObjectName(QString::fromLatin1(nome));
    };
    bottone(DefaultButton, "DefaultButton");
    bottone(ImpImageButton, "ImpImageButton");
    bottone(AnnullaSelectFile, "AnnullaSelectFile");
    DefaultButton->setText(TestiLingua::Istanza().Testo(680));
    auto* colonna = new QVBoxLayout;
    colonna->addWidget(ImageIcon);
    colonna->addStretch();
    for (QPushButton* b : {DefaultButton, ImpImageButton, AnnullaSelectFile})
        colonna->addWidget(b);
    auto* riga = new QHBoxLayout(frmSelectFile);
    riga->addWidget(ListaFiles, 1);
    riga->addLayout(colonna);
    (new QVBoxLayout(this))->addWidget(frmSelectFile);
    resize(418, 322);

    connect(ListaFiles, &QListWidget::itemSelectionChanged, this, &frmFiles::Seleziona);
    connect(ListaFiles, &QListWidget::itemDoubleClicked, this, &frmFiles::Prendi);
    connect(ImpImageButton, &QPushButton::clicked, this, &frmFiles::Prendi);
    connect(DefaultButton, &QPushButton::clicked, this, &frmFiles::Predefinita);
    connect(AnnullaSelectFile, &QPushButton::clicked, this, &frmFiles::Termina);
    PulsanteEsc(this, AnnullaSelectFile);
}

void frmFiles::Carica(const RichiestaFile& richiesta)
{
    m_richiesta = richiesta;
    m_aperta = true;
    TestiLingua& testi = TestiLingua::Istanza();
    frmSelectFile->setTitle(testi.Testo(59));
    setWindowTitle(frmSelectFile->title());
    ImpImageButton->setText(testi.Testo(61));
    AnnullaSelectFile->setText(testi.Testo(60));
    ImpostaFontLingua({frmSelectFile, ImpImageButton, AnnullaSelectFile, DefaultButton, ListaFiles});
    ImageIcon->setVisible(richiesta.Icona);
    ImageIcon->clear();
    DefaultButton->setVisible(richiesta.Icona);
    ListaFiles->clear();
    ListaFiles->addItems(ElencoFileRichiesta(richiesta));
    // The list was just refilled and nothing is selected; Seleziona enables the button once an
    // entry is.
    ImpImageButton->setEnabled(false);
}

void frmFiles::Seleziona()
{
    const QListWidgetItem* voce = ListaFiles->currentItem();
    // In Qt an item can stay current after being deselected, so both conditions are tested; a
    // current item alone does not enable the import button.
    const bool scelto = voce && voce->isSelected();
    ImpImageButton->setEnabled(scelto);
    if (!scelto || !m_richiesta.Icona)
        return;
    // A picture that cannot be read leaves the preview as it was.
    QPixmap immagine;
    // The name check stands first in the condition, so a name that is not accepted is never joined
    // to the folder and loaded.
    if (NomeFileAccettato(m_richiesta, voce->text()) && immagine.load(CartellaRichiesta(m_richiesta) + voce->text()))
        ImageIcon->setPixmap(immagine);
}

void frmFiles::Prendi()
{
    const QListWidgetItem* voce = ListaFiles->currentItem();
    if (!voce || !voce->isSelected())
        return;
    // When the name is taken, m_aperta is lowered before close(), so closeEvent does not call Fine
    // as well. When it is refused, the window stays open with the request pending and another
    // entry can be tried.
    if (PrendiFileRichiesta(m_richiesta, voce->text())) {
        m_aperta = false;
        close();
    }
}

void frmFiles::Predefinita()
{
    if (!m_richiesta.Icona)
        return;
    m_richiesta.Predefinita();
    Termina();
}

void frmFiles::Termina()
{
    // The flag goes down before Fine runs and before close() triggers closeEvent, which then finds
    // nothing left to end. Without this order Fine would be called twice.
    if (m_aperta) {
        m_aperta = false;
        m_richiesta.Fine();
    }
    close();
}

void frmFiles::closeEvent(QCloseEvent* evento)
{
    // Reached with the flag still up when the window is closed by a way other than Prendi or
    // Termina, for instance by the window manager.
    if (m_aperta) {
        m_aperta = false;
        m_richiesta.Fine();
    }
    evento->accept();
}

} // namespace velkor
