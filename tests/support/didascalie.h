// What an operator would find blank on a window: the visible buttons, labels
// and frames without a caption, and the language texts the window asked for
// that the program does not have.
#pragma once

#include <QAbstractButton>
#include <QGroupBox>
#include <QLabel>
#include <QRegularExpression>
#include <QStringList>
#include <QWidget>

namespace velkor::prova {

// The object names of the visible buttons, labels and frames of a window that
// show no text. A button with an icon, a label with a picture and a picture
// place (a label that scales its contents) speak for themselves.
inline QStringList ControlliSenzaDidascalia(const QWidget& finestra)
{
    QStringList vuoti;
    for (const QWidget* w : finestra.findChildren<QWidget*>()) {
        if (!w->isVisible())
            continue;
        bool vuoto = false;
        if (const auto* b = qobject_cast<const QAbstractButton*>(w))
            vuoto = b->text().trimmed().isEmpty() && b->icon().isNull();
        else if (const auto* l = qobject_cast<const QLabel*>(w))
            vuoto = l->text().trimmed().isEmpty() && l->pixmap().isNull() && !l->hasScaledContents();
        else if (const auto* g = qobject_cast<const QGroupBox*>(w))
            vuoto = g->title().trimmed().isEmpty();
        if (vuoto)
            vuoti << w->metaObject()->className() + QStringLiteral(" ") + w->objectName();
    }
    return vuoti;
}

// The numbers of the language texts that the error log reports missing.
inline QStringList TestiMancanti(const QStringList& righeLog)
{
    static const QRegularExpression mancante(QStringLiteral("TestiLingua: text (\\d+) missing"));
    QStringList numeri;
    for (const QString& riga : righeLog) {
        const QRegularExpressionMatch m = mancante.match(riga);
        if (m.hasMatch())
            numeri << m.captured(1);
    }
    return numeri;
}

} // namespace velkor::prova
