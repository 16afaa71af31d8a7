#include "console/events/windows/selarchivio.h"

#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "common/windows/tasto_esc.h"
#include "console/base/interfaccia.h"
#include "console/base/routine_comuni.h"
#include "console/base/windows/finestre_comuni.h"
#include "console/events/ricerca_archivio.h"
#include "console/events/windows/finestra_ricerca.h"

#include <QCloseEvent>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
QPointer<SelArchivio> g_istanzaSelArchivio;
constexpr int kLunghezzaNome = 100;

QString Radice()
{
    return QDir(gPathDati.isEmpty() ? QStringLiteral(".") : gPathDati).canonicalPath();
}
} // namespace

SelArchivio* SelArchivio::Esistente()
{
    return g_istanzaSelArchivio;
}

SelArchivio* SelArchivio::Mostra(FinestraRicerca* chiamante)
{
    if (g_istanzaSelArchivio)
        g_istanzaSelArchivio->close();
    g_istanzaSelArchivio = new SelArchivio(chiamante);
    g_istanzaSelArchivio->show();
    return g_istanzaSelArchivio;
}

SelArchivio::SelArchivio(FinestraRicerca* chiamante)
    : QWidget(nullptr, Qt::Dialog)
    , m_chiamante(chiamante)
{
    setObjectName(QStringLiteral("SelArchivio"));
    setAttribute(Qt::WA_DeleteOnClose);
    TestiLingua& lingua = TestiLingua::Istanza();
    auto* frmSelectFile = new QGroupBox(lingua.Testo(59), this);
    setWindowTitle(frmSelectFile->title());
    NomeFile = new QLineEdit(frmSelectFile);
    NomeFile->setMaxLength(kLunghezzaNome);
    File1 = new QListWidget(frmSelectFile);
    Dir1 = new QListWidget(frmSelectFile);
    auto* liste = new QHBoxLayout;
    liste->addWidget(File1);
    liste->addWidget(Dir1);
    auto* dentro = new QVBoxLayout(frmSelectFile);
    dentro->addWidget(NomeFile);
    dentro->addLayout(liste);
    ImpImageButton = new QPushButton(lingua.Testo(61), this);
    AnnullaSelectFile = new QPushButton(lingua.Testo(60), this);
    PulsanteEsc(this, AnnullaSelectFile);
    auto* bottoni = new QHBoxLayout;
    bottoni->addStretch();
    bottoni->addWidget(ImpImageButton);
    bottoni->addWidget(AnnullaSelectFile);
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(frmSelectFile, 1);
    colonna->addLayout(bottoni);
    resize(480, 360);
    CentraForm(this);
    connect(File1, &QListWidget::itemClicked, this, [this](QListWidgetItem* voce) {
        NomeFile->setText(QDir(m_cartella).filePath(voce->text()));
    });
    connect(Dir1, &QListWidget::itemActivated, this, [this](QListWidgetItem* voce) {
        ApriCartella(QDir(m_cartella).filePath(voce->text()));
    });
    connect(ImpImageButton, &QPushButton::clicked, this, &SelArchivio::Conferma);
    connect(AnnullaSelectFile, &QPushButton::clicked, this, &QWidget::close);
    // The search window it was opened from waits until it closes.
    TieniFinoAllaChiusura(this, m_chiamante);
    ApriCartella(Radice());
}

void SelArchivio::ApriCartella(const QString& cartella)
{
    const QString percorso = QDir(cartella).canonicalPath();
    const QString radice = Radice();
    // Nothing above the data folder.
    if (percorso.isEmpty() || (percorso != radice && !percorso.startsWith(radice + QLatin1Char('/'))))
        return;
    m_cartella = percorso;
    const QDir dir(percorso);
    Dir1->clear();
    if (percorso != radice)
        Dir1->addItem(QStringLiteral(".."));
    Dir1->addItems(dir.entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::Name));
    File1->clear();
    QDir file(percorso);
    file.setNameFilters({QStringLiteral("*.mdb")});
    File1->addItems(file.entryList(QDir::Files, QDir::Name | QDir::IgnoreCase));
}

void SelArchivio::Conferma()
{
    const QString nome = NomeFile->text();
    if (!NomeArchivioAccettato(nome)) {
        Interfaccia().Beep();
        return;
    }
    if (m_chiamante)
        m_chiamante->CambiaArchivio(nome);
    close();
}

void SelArchivio::closeEvent(QCloseEvent* evento)
{
    if (g_istanzaSelArchivio == this)
        g_istanzaSelArchivio.clear();
    evento->accept();
}

} // namespace velkor
