/*
 * Builds list boxes that mirror a DiarioDiagnostica, and prepares the windows that hold them. A
 * list copies the diary's lines once and from then on changes only by the diary's signals. A
 * window is either sized in twips first and its list placed by coordinates, or given its list,
 * buttons and layout in a single call.
 */
#include "common/windows/lista_diagnostica.h"

#include "common/diario_diagnostica.h"
#include "common/windows/senza_chiusura.h"

#include <QFont>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

namespace velkor {

ListaDiagnostica::ListaDiagnostica(DiarioDiagnostica& diario, QWidget* parent)
    : QListWidget(parent)
{
    addItems(diario.Righe());
    // The new line goes in before the last is dropped: with 3 rows and tolta true, the list grows
    // to 4 and row 3 is deleted, leaving 3 again.
    connect(&diario, &DiarioDiagnostica::VoceAggiunta, this, [this](const QString& testo, bool tolta) {
        insertItem(0, testo);
        if (tolta && count() > 0)
            delete takeItem(count() - 1);
    });
    connect(&diario, &DiarioDiagnostica::Svuotato, this, &QListWidget::clear);
}

// Whole pixels only, the remainder is dropped: 100 twips give 6.
int PixelDaTwips(int twips) { return twips / 15; }

void PosaInTwips(QWidget* w, int x, int y, int larghezza, int altezza)
{
    w->setGeometry(PixelDaTwips(x), PixelDaTwips(y), PixelDaTwips(larghezza), PixelDaTwips(altezza));
}

void CentraSulloSchermo(QWidget* finestra)
{
    // Uses the window's current size, so the size must be set first: 600 by 460 in a free area of
    // 1920 by 1040 at the origin goes to 660, 290. Without a screen the window stays put.
    if (QScreen* schermo = QGuiApplication::primaryScreen())
        finestra->move(schermo->availableGeometry().center() - finestra->rect().center());
}

void PreparaFinestraDiagnostica(QWidget* finestra, const QString& nome, int larghezza, int altezza)
{
    finestra->setObjectName(nome);
    finestra->setWindowTitle(QStringLiteral("Form1"));
    // No close box: only its own Close button puts it away.
    finestra->setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint);
    SenzaChiusura(finestra);
    finestra->setFixedSize(PixelDaTwips(larghezza), PixelDaTwips(altezza));
}

namespace {

ListaDiagnostica* ListaAPassoFisso(DiarioDiagnostica& diario, QWidget* finestra)
{
    auto* lista = new ListaDiagnostica(diario, finestra);
    QFont f(QStringLiteral("Courier New"));
    f.setPointSizeF(8.25);
    lista->setFont(f);
    return lista;
}

} // namespace

ListaDiagnostica* NuovaListaDiagnostica(DiarioDiagnostica& diario, QWidget* finestra, int x, int y, int larghezza,
                                        int altezza)
{
    ListaDiagnostica* lista = ListaAPassoFisso(diario, finestra);
    PosaInTwips(lista, x, y, larghezza, altezza);
    return lista;
}

ListaDiagnostica* PreparaFinestraDiagnosticaConPulsanti(QWidget* finestra, const QString& nome, const QString& titolo,
                                                       DiarioDiagnostica& diario,
                                                       std::initializer_list<QPushButton*> pulsanti)
{
    finestra->setObjectName(nome);
    finestra->setWindowTitle(titolo);
    finestra->resize(600, 460);
    ListaDiagnostica* lista = ListaAPassoFisso(diario, finestra);
    auto* riga = new QHBoxLayout;
    riga->addStretch();
    for (QPushButton* p : pulsanti)
        riga->addWidget(p);
    auto* layout = new QVBoxLayout(finestra);
    // Joining the window's layout makes the buttons children of finestra, which deletes them with
    // itself.
    layout->addLayout(riga);
    layout->addWidget(lista);
    CentraSulloSchermo(finestra);
    return lista;
}

} // namespace velkor
