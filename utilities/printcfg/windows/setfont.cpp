/*
 * Lets the user pick a font family and passes the name back through a callback. Each change of the
 * current list entry goes through Mostra into the sample label, and "Save" takes the name from
 * that label, so the label is the chosen value and not just a display. Filling waits for the first
 * Apri, which keeps the constructor quick.
 */
#include "utilities/printcfg/windows/setfont.h"

#include "common/windows/tasto_esc.h"
#include "utilities/comune/windows/clessidra.h"
#include "utilities/comune/windows/posa.h"

#include <QFontDatabase>
#include <QFrame>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>

namespace velkor::printcfg {

using utilita::Posa;

// The Qt::Dialog flag makes this a window of its own although it has a parent, which still owns
// and destroys it.
SetFont::SetFont(QWidget* parent) : QWidget(parent, Qt::Dialog)
{
    setObjectName(QStringLiteral("SetFont"));
    setWindowTitle(QStringLiteral("Set Font"));
    setFixedSize(4500 / utilita::kTwipsPerPixel, 3240 / utilita::kTwipsPerPixel);
    auto* pannello = new QFrame(this);
    pannello->setObjectName(QStringLiteral("PanelFont"));
    pannello->setFrameStyle(QFrame::Panel | QFrame::Raised);
    pannello->setGeometry(rect());
    m_lista = Posa(new QListWidget(pannello), 360, 720, 3735, 1590);
    m_lista->setObjectName(QStringLiteral("ListaFonts"));
    m_campione = Posa(new QLabel(pannello), 360, 240, 3735, 375);
    m_campione->setObjectName(QStringLiteral("Label1"));
    m_salva = Posa(new QPushButton(QStringLiteral("Save"), pannello), 480, 2520, 1335, 495);
    m_salva->setObjectName(QStringLiteral("SaveButton"));
    m_chiudi = Posa(new QPushButton(QStringLiteral("Close"), pannello), 2520, 2520, 1335, 495);
    m_chiudi->setObjectName(QStringLiteral("CloseButton"));

    connect(m_lista, &QListWidget::currentTextChanged, this, &SetFont::Mostra);
    connect(m_salva, &QPushButton::clicked, this, [this] {
        if (scelto)
            scelto(m_campione->text());
        hide();
    });
    connect(m_chiudi, &QPushButton::clicked, this, &QWidget::hide);
    PulsanteEsc(this, m_chiudi);
}

void SetFont::Apri(const QString& nome)
{
    if (!m_riempita) {
        {
            // This object lives only to the end of the inner block, so the hourglass covers the
            // filling and nothing after it.
            const utilita::Clessidra clessidra;
            m_lista->addItems(QFontDatabase::families());
        }
        m_riempita = true;
        // Selecting the first row beforehand gives the label a name even when `nome` is not
        // listed. Later openings skip all this and ignore `nome`.
        m_lista->setCurrentRow(0);
        const QList<QListWidgetItem*> uguali = m_lista->findItems(nome, Qt::MatchExactly);
        if (!uguali.isEmpty())
            m_lista->setCurrentItem(uguali.first());
    }
    show();
    // Stays: a program of its own without the console's keeper of the window
    // order; its font chooser, asked again while open, comes to the front.
    raise();
}

void SetFont::Mostra(const QString& nome)
{
    QFont font(nome, 12, QFont::Bold);
    m_campione->setFont(font);
    m_campione->setText(nome);
}

} // namespace velkor::printcfg
