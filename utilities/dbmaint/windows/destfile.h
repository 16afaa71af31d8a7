// DestFile: the name of the destination of a copy ("Copy" or "Cancel").
#pragma once

#include <QDialog>

class QLineEdit;

namespace velkor::dbmaint {

class DestFile : public QDialog {
    Q_OBJECT
public:
    explicit DestFile(QWidget* parent = nullptr);
    QString Nome() const;
    QLineEdit* FileName() const { return m_nome; }

private:
    QLineEdit* m_nome;
};

} // namespace velkor::dbmaint
