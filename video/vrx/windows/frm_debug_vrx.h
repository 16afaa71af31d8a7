// FRMDEBUGVRX: the diagnostic window of the video recorder component. The
// newest line is on top; the list keeps 30 lines. "Close" hides it.
#pragma once

#include <QWidget>

class QListWidget;

namespace velkor::vrx {

class FrmDebugVRX : public QWidget {
    Q_OBJECT
public:
    explicit FrmDebugVRX(QWidget* parent = nullptr);

    void AddVoce(const QString& testo);
    void Scarica();
    QStringList Voci() const;

private:
    QListWidget* m_lista;
};

} // namespace velkor::vrx
