/*
 * Gives the editor windows their common frame. A derived constructor makes its buttons with
 * Bottone and lays them out with Componi; ImpostaChiamante then ties the window to its caller, and
 * showing it sets the title.
 */
#include "console/installation/windows/finestra_editore.h"

#include "common/testi_lingua.h"
#include "common/testo_acceleratore.h"
#include "common/windows/custode_finestre.h"

#include <QCloseEvent>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

FinestraEditore::FinestraEditore(const char* nome)
    : QWidget(nullptr, Qt::Dialog)
{
    setObjectName(QString::fromLatin1(nome));
    // Closing destroys the window, which empties the QPointer in IstanzaEditore, so the next Apri
    // builds a fresh one.
    setAttribute(Qt::WA_DeleteOnClose);
}

QPushButton* FinestraEditore::Bottone(const char* nome, qint16 testo)
{
    auto* b = new QPushButton(TestiLingua::Istanza().Testo(testo), this);
    b->setObjectName(QString::fromLatin1(nome));
    return b;
}

void FinestraEditore::Componi(QWidget* corpo, std::initializer_list<QPushButton*> bottoni)
{
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    for (QPushButton* b : bottoni)
        riga->addWidget(b);
    m_corpo = corpo;
    auto* colonna = new QVBoxLayout(this);
    colonna->addWidget(corpo);
    colonna->addLayout(riga);
}

void FinestraEditore::showEvent(QShowEvent* evento)
{
    // Read on showing, not in Componi, because a derived constructor may set the caption later, as
    // FormSlot does.
    if (const auto* cornice = qobject_cast<const QGroupBox*>(m_corpo.data()))
        setWindowTitle(SenzaAcceleratore(cornice->title()).trimmed());
    QWidget::showEvent(evento);
}

void FinestraEditore::ImpostaChiamante(QWidget* chiamante)
{
    m_chiamante = chiamante;
    TieniFinoAllaChiusura(this, chiamante);
}

void FinestraEditore::closeEvent(QCloseEvent* evento)
{
    evento->accept();
}

} // namespace velkor
