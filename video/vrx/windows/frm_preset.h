// FrmPreset: the preset prompt of the selected camera. "GO" moves the camera
// to the typed preset, RapidButton(1..9) to that preset; both close the
// prompt, "Annulla" closes it without moving. It keeps itself in front.
#pragma once

#include <QWidget>
#include <array>
#include <functional>

class QLineEdit;
class QPushButton;

namespace velkor::vrx {

class FrmPreset : public QWidget {
    Q_OBJECT
public:
    explicit FrmPreset(std::function<void(int preset)> vai, QWidget* parent = nullptr);

    QLineEdit* PresetNum() const { return m_numero; }
    QPushButton* GoCommand() const { return m_go; }
    QPushButton* RapidButton(int k) const { return m_rapidi[k - 1]; }
    QPushButton* Annulla() const { return m_annulla; }

private:
    std::function<void(int)> m_vai;
    QLineEdit* m_numero;
    QPushButton* m_go;
    QPushButton* m_annulla;
    std::array<QPushButton*, 9> m_rapidi{};
};

} // namespace velkor::vrx
