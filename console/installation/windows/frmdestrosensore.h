// The point pop-up of the reception window: exclude, include or ask for the
// analogue values of the point of the line pressed with the right button (a
// slot panel's zone). Modeless, on the window stack as window 21 while it is
// open; every button closes it.
#pragma once

#include <QWidget>

class QGroupBox;
class QPushButton;

namespace velkor {

class FrmDestroSensore : public QWidget {
    Q_OBJECT
public:
    // Opens (or reopens) the pop-up for the key and zone number of the line.
    static FrmDestroSensore* Mostra(qint16 key, qint16 zona);
    static FrmDestroSensore* Aperta();

    qint16 Key() const { return m_key; }
    qint16 Zona() const { return m_zona; }

    QGroupBox* Frame = nullptr;
    QPushButton* EscludiSensoreButton = nullptr;
    QPushButton* IncludiButton = nullptr;
    QPushButton* ValoriButton = nullptr;
    QPushButton* ChiudiSensoreButton = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmDestroSensore(qint16 key, qint16 zona);

    qint16 m_key = 0;
    qint16 m_zona = 0;
    QString m_chiaveZona;
};

} // namespace velkor
