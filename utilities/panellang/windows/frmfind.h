// FrmFind: moves the main window to a code. While it is open the main window
// is disabled; on opening the main window stands on its last row, whose code
// is the highest that can be searched. A code without a row leaves the main
// window on that last row.
#pragma once

#include <QWidget>
#include <functional>

class QLineEdit;
class QPushButton;

namespace velkor::panellang {

class FrmLingue;

class FrmFind : public QWidget {
    Q_OBJECT
public:
    // Not a child of the main window, which it disables while open (a child
    // window would be disabled with it), but kept above it; Escape presses
    // Cancel.
    explicit FrmFind(FrmLingue& lingue, QWidget* = nullptr);
    ~FrmFind() override;
    QLineEdit* NmFind() const { return m_codice; }
    QPushButton* PulsanteTrova() const { return m_trova; }
    int Massimo() const { return m_massimo; }
    void Trova();
    // Closes Find and gives the main window back.
    void Chiudi();
    std::function<void()> suona;

private:
    FrmLingue& m_lingue;
    QLineEdit* m_codice;
    QPushButton* m_trova;
    int m_massimo = 0;
};

} // namespace velkor::panellang
