// frmpassw: the operator's code and password asked before a selected
// database can be touched. Enter in the code box moves to the password box;
// Enter in the password box checks; a refusal beeps and keeps the window.
#pragma once

#include <QDialog>
#include <functional>

class QLineEdit;

namespace velkor::dbmaint {

class ManutenzioneDb;

class FrmPassw : public QDialog {
    Q_OBJECT
public:
    FrmPassw(ManutenzioneDb& db, QWidget* parent = nullptr);
    QLineEdit* Codice() const { return m_codice; }
    QLineEdit* Password() const { return m_password; }
    bool PuoCancellare() const { return m_puoCancellare; }
    void Verifica();
    std::function<void()> suona;

private:
    ManutenzioneDb& m_db;
    QLineEdit* m_codice;
    QLineEdit* m_password;
    bool m_puoCancellare = false;
};

} // namespace velkor::dbmaint
