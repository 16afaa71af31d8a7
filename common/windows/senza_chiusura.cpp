#include "common/windows/senza_chiusura.h"

#include <QCloseEvent>
#include <QPointer>
#include <QWidget>

namespace velkor {

namespace {

constexpr char kNome[] = "velkorSenzaChiusura";

// Refuses the close events of its window, except while the window closes
// itself.
class RifiutaChiusura : public QObject {
public:
    explicit RifiutaChiusura(QWidget* finestra)
        : QObject(finestra)
    {
        setObjectName(QString::fromLatin1(kNome));
        finestra->installEventFilter(this);
    }

    bool m_daSe = false;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override
    {
        if (oggetto == parent() && evento->type() == QEvent::Close && !m_daSe) {
            evento->ignore();
            return true;
        }
        return QObject::eventFilter(oggetto, evento);
    }
};

RifiutaChiusura* Filtro(QWidget* finestra)
{
    return finestra->findChild<RifiutaChiusura*>(QString::fromLatin1(kNome), Qt::FindDirectChildrenOnly);
}

} // namespace

void SenzaChiusura(QWidget* finestra)
{
    if (finestra && !Filtro(finestra))
        new RifiutaChiusura(finestra);
}

void ChiudiDaSe(QWidget* finestra)
{
    if (!finestra)
        return;
    QPointer<RifiutaChiusura> filtro = Filtro(finestra);
    if (filtro)
        filtro->m_daSe = true;
    finestra->close();
    // A window kept for later (hidden, not deleted) refuses again when shown again.
    if (filtro)
        filtro->m_daSe = false;
}

} // namespace velkor
