/*
 * Builds the modal prompt for the target of a copy and hands back the text exactly as typed.
 * Neither the name nor its folder is checked here; that falls to the caller, once the dialog is
 * accepted.
 */
#include "utilities/dbmaint/windows/destfile.h"

#include "utilities/comune/windows/senza_bordo.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace velkor::dbmaint {

DestFile::DestFile(const QString& titolo, QWidget* parent) : QDialog(parent, utilita::kTitoloSenzaChiusura)
{
    setObjectName(QStringLiteral("DestFile"));
    setWindowTitle(titolo);
    setModal(true);
    resize(463, 112); // 6945 x 1680 twips
    // The box starts with the bare extension, so Copy on an untouched box answers ".mdb", not an
    // empty text.
    m_nome = new QLineEdit(QStringLiteral(".mdb"), this);
    m_nome->setObjectName(QStringLiteral("FileName"));
    auto* copia = new QPushButton(QStringLiteral("Copy"), this);
    auto* annulla = new QPushButton(QStringLiteral("Cancel"), this);
    auto* riga = new QHBoxLayout(this);
    riga->addWidget(new QLabel(QStringLiteral("Destination File  :"), this));
    riga->addWidget(m_nome);
    riga->addWidget(copia);
    riga->addWidget(annulla);
    connect(copia, &QPushButton::clicked, this, &QDialog::accept);
    connect(annulla, &QPushButton::clicked, this, &QDialog::reject);
}

QString DestFile::Nome() const { return m_nome->text(); }

} // namespace velkor::dbmaint
