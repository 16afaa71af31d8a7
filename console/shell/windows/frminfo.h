// The information window of the main menu: the product name, the release
// (Pannello(1)) and the date of the program file (Pannello(0)). Opening it
// disables the main window; closing it, by its button or otherwise, enables
// the main window again and unloads it.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

class QLabel;
class QPushButton;

namespace velkor {

class FrmInfo : public QWidget {
    Q_OBJECT
public:
    // Disables `principale` (when given) and shows a new information window.
    static FrmInfo* Mostra(QWidget* principale);
    // The open window, or null.
    static FrmInfo* Aperta();

    QLabel* Titolo = nullptr;
    std::vector<QLabel*> Pannello; // 0: date of the program file, 1: release
    QPushButton* ChiudiButton = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    explicit FrmInfo(QWidget* principale);

    QPointer<QWidget> m_principale;
};

} // namespace velkor
