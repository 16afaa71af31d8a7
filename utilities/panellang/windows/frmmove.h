// frmmove: copies, moves or swaps one language column into another
// ("From" and "To", 1..10), with a gauge; the main window stays usable.
#pragma once

#include "utilities/panellang/lingue.h"

#include <QWidget>
#include <functional>

class QButtonGroup;
class QProgressBar;

namespace velkor::panellang {

class FrmLingue;

class FrmMove : public QWidget {
    Q_OBJECT
public:
    FrmMove(FrmLingue& lingue, QWidget* parent = nullptr);
    // x = 1 copy, 2 move, 3 swap.
    void Setta(int x);
    void UpdateStatus(int i);
    void ScegliDa(int lingua);
    void ScegliA(int lingua);
    std::function<void()> suona;
    std::function<void(const QString&)> mostra;

private:
    FrmLingue& m_lingue;
    QButtonGroup* m_da;
    QButtonGroup* m_a;
    QProgressBar* m_indicatore;
};

} // namespace velkor::panellang
