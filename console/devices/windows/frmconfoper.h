// The delete confirmation of an operator: LabelMessaggio, LabelCosa (the
// operator's list line), Continue and Cancel, in a fixed dialog frame. While
// it is open the operator list window is disabled. Continue removes the
// selected operator from the list and from the database; any other way out
// leaves him.
#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

namespace velkor {

class FrmConfOper : public QWidget {
    Q_OBJECT
public:
    static FrmConfOper* Mostra(const QString& messaggio, const QString& cosa);
    static FrmConfOper* Aperta();

    QLabel* LabelMessaggio = nullptr;
    QLabel* LabelCosa = nullptr;
    QPushButton* ContinuaButton = nullptr;
    QPushButton* AnnullaButton = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    FrmConfOper();
    void Continua();
};

} // namespace velkor
