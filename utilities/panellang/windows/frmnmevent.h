// FrmNmEvent "Event Code": the code of a new row, from 600 to 1000 and not yet
// in the table; a refused code beeps and keeps the dialog open.
#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;

namespace velkor {
class Database;
}

namespace velkor::panellang {

class FrmNmEvent : public QDialog {
    Q_OBJECT
public:
    FrmNmEvent(Database& db, QWidget* parent = nullptr);
    QLineEdit* NmEvent() const { return m_codice; }
    void Ok();
    std::function<void()> suona;

private:
    Database& m_db;
    QLineEdit* m_codice;
};

} // namespace velkor::panellang
