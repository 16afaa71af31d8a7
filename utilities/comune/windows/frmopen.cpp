/*
 * Lets the user pick a file by clicking it in a list or typing its name, and leaves the judgement
 * to two callbacks of the calling program. MostraCartella fills both lists and sets m_cartella,
 * the folder against which clicks and typed names are resolved. Seleziona runs the check, then the
 * action, and only when both agree stores the path and closes the dialog.
 */
#include "utilities/comune/windows/frmopen.h"

#include "utilities/comune/windows/senza_bordo.h"

#include <QApplication>
#include <QDir>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor::utilita {

FrmOpen::FrmOpen(const QString& cornice, const QString& pulsante, const QString& cartella, Controllo controllo,
                 Azione azione, QWidget* parent, const QString& filtro)
    : QDialog(parent, kTitoloSenzaChiusura), suona([] { QApplication::beep(); }), m_filtro(filtro),
      m_controllo(std::move(controllo)), m_azione(std::move(azione))
{
    setObjectName(QStringLiteral("frmOpen"));
    // The caption of the frame, the command the chooser serves, is its title too.
    setWindowTitle(cornice);
    setModal(true);
    resize(456, 289); // 6840 x 4335 twips
    m_cornice = new QGroupBox(cornice, this);
    // The pattern stands in the name box until a file is clicked or a name typed; editing it there
    // does not change the filter of the list.
    m_nome = new QLineEdit(filtro, m_cornice);
    m_nome->setObjectName(QStringLiteral("NomeFile"));
    m_nome->setMaxLength(100);
    m_file = new QListWidget(m_cornice);
    m_cartelle = new QListWidget(m_cornice);
    auto* scegli = new QPushButton(pulsante, m_cornice);
    auto* annulla = new QPushButton(QStringLiteral("&Cancel"), m_cornice);

    auto* liste = new QHBoxLayout;
    liste->addWidget(m_file);
    liste->addWidget(m_cartelle);
    auto* pulsanti = new QHBoxLayout;
    pulsanti->addStretch();
    pulsanti->addWidget(scegli);
    pulsanti->addWidget(annulla);
    auto* dentro = new QVBoxLayout(m_cornice);
    dentro->addWidget(m_nome);
    dentro->addLayout(liste);
    dentro->addLayout(pulsanti);
    auto* fuori = new QVBoxLayout(this);
    fuori->addWidget(m_cornice);

    connect(m_file, &QListWidget::itemClicked, this, [this](QListWidgetItem* voce) {
        m_nome->setText(QDir(m_cartella).filePath(voce->text()));
    });
    connect(m_cartelle, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* voce) { MostraCartella(QDir(m_cartella).filePath(voce->text())); });
    connect(scegli, &QPushButton::clicked, this, &FrmOpen::Seleziona);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
    MostraCartella(cartella);
}

void FrmOpen::MostraCartella(const QString& cartella)
{
    const QDir dir(cartella);
    // The canonical path resolves the ".." that a double click appends, so going up from /a/b
    // gives /a and not /a/b/.. in m_cartella.
    m_cartella = dir.canonicalPath();
    m_file->clear();
    m_file->addItems(dir.entryList({m_filtro}, QDir::Files, QDir::Name | QDir::IgnoreCase));
    m_cartelle->clear();
    // NoDot leaves ".." in the list, which is the way to the parent folder.
    m_cartelle->addItems(dir.entryList(QDir::AllDirs | QDir::NoDot, QDir::Name | QDir::IgnoreCase));
}

void FrmOpen::CercaFile(const QString& nome)
{
    // The match is case-sensitive, and selecting the row is not a click, so the name box keeps its
    // text.
    for (int i = 0; i < m_file->count(); ++i) {
        if (m_file->item(i)->text() == nome) {
            m_file->setCurrentRow(i);
            return;
        }
    }
}

void FrmOpen::Seleziona()
{
    const QString nome = m_nome->text();
    const Esame esame = m_controllo(nome);
    // The beep does not depend on the verdict: an accepted name may sound it too. An empty suona
    // is skipped, while the check and the action must be set.
    if (esame.beep && suona)
        suona();
    if (esame.verdetto == Verdetto::RifiutatoChiude) {
        reject();
        return;
    }
    if (esame.verdetto == Verdetto::RifiutatoResta)
        return;
    // A bare name is looked for in the folder on show.
    const QString percorso = QDir(m_cartella).filePath(nome);
    if (!m_azione(percorso))
        return;
    // Stored only after the action succeeds, so a failed attempt leaves Scelto() as it was.
    m_scelto = percorso;
    accept();
}

} // namespace velkor::utilita
