// frmload: the languages to load from a source database into the working one
// ("Language 1" .. "Language 10"), with the gauge of the load. "&Load" runs
// the load while the window stays up with its gauge, then closes it; with no
// language ticked it closes at once.
#pragma once

#include <QDialog>
#include <QList>
#include <array>
#include <functional>

class QCheckBox;
class QProgressBar;
class QPushButton;

namespace velkor::panellang {

class FrmLoad : public QDialog {
    Q_OBJECT
public:
    FrmLoad(const QString& destinazione, const QString& sorgente, QWidget* parent = nullptr);
    // The ticked languages (1..10).
    QList<int> Lingue() const;
    QCheckBox* Field(int lingua) const { return m_lingue.at(lingua - 1); }
    QPushButton* LoadButton() const { return m_carica; }
    QProgressBar* Gauge() const { return m_indicatore; }
    void Indicatore(int percento);

    // The load of the ticked languages, given them and the gauge's setter;
    // the main window fills it.
    std::function<void(const QList<int>& lingue, const std::function<void(int)>& indicatore)> carica;

private:
    void Carica();

    std::array<QCheckBox*, 10> m_lingue{};
    QProgressBar* m_indicatore;
    QPushButton* m_carica;
};

} // namespace velkor::panellang
