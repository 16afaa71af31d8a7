// frmload: the languages to load from a source database into the working one
// ("Language 1" .. "Language 10"), with the gauge of the load.
#pragma once

#include <QDialog>
#include <QList>
#include <array>

class QCheckBox;
class QProgressBar;

namespace velkor::panellang {

class FrmLoad : public QDialog {
    Q_OBJECT
public:
    FrmLoad(const QString& destinazione, const QString& sorgente, QWidget* parent = nullptr);
    // The ticked languages (1..10).
    QList<int> Lingue() const;
    QCheckBox* Field(int lingua) const { return m_lingue.at(lingua - 1); }
    void Indicatore(int percento);

private:
    std::array<QCheckBox*, 10> m_lingue{};
    QProgressBar* m_indicatore;
};

} // namespace velkor::panellang
