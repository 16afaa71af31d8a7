// The background window: black, maximised, frameless and out of the task
// bar, it hides the desktop behind the main window for the whole run. It is
// the program's first window: loading it disables it and shows the main
// window, which runs the console's start-up.
#pragma once

#include <QWidget>
#include <memory>

namespace velkor {

class frmbase;

class Bianco : public QWidget {
    Q_OBJECT
public:
    Bianco();
    ~Bianco() override;

    // Shows the background, then loads and shows the main window with focus.
    void Carica();
    frmbase* Principale() const { return m_principale.get(); }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    std::unique_ptr<frmbase> m_principale;
};

} // namespace velkor
