// DestFile: the name of the destination of a copy ("Copy" or "Cancel"),
// titled with the command it serves ("Copy DataBase", "Copy Events").
#pragma once

#include <QDialog>

class QLineEdit;

namespace velkor::dbmaint {

class DestFile : public QDialog {
    Q_OBJECT
public:
    explicit DestFile(const QString& titolo, QWidget* parent = nullptr);
    QString Nome() const;
    QLineEdit* FileName() const { return m_nome; }

private:
    QLineEdit* m_nome;
};

} // namespace velkor::dbmaint
