// CfgPrint "Events Print Setting": the window of the print layout program.
// Time and date formats, the separator, the four columns with their print
// flags and widths, the second line of the event, the print font; the ruler
// and the two preview lines under them, redrawn on every change. Widths move
// only with their spin buttons. "&Save" writes record 1 and the font records,
// "&Quit" ends without saving.
#pragma once

#include "utilities/printcfg/configurazione_stampa.h"

#include <QWidget>
#include <array>
#include <functional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QToolButton;

namespace velkor::printcfg {

class SetFont;

class CfgPrint : public QWidget {
    Q_OBJECT
public:
    // Reads the records of `cartella`'s cfg.mdb; `orologio` gives the time of
    // the preview (the current time when empty).
    explicit CfgPrint(const QString& cartella, std::function<QDateTime()> orologio = {},
                      QWidget* parent = nullptr);

    // The layout as the controls stand.
    LayoutStampa LayoutMostrato() const;
    // Redraws the two preview lines.
    void DisegnaRighe();
    // One step of the spin button of column `i`.
    void SpinSu(int i);
    void SpinGiu(int i);
    // "&Save": RegCfgPrint, then RegPrintFont; false when either failed.
    bool Registra();
    // Opens SetFont (a double click on the font name box).
    void ApriSetFont();

    QRadioButton* OpzioneOra(int i) const { return m_ora.at(i); }
    QRadioButton* OpzioneData(int i) const { return m_data.at(i); }
    QLineEdit* CarattereSeparatore() const { return m_separatore; }
    QCheckBox* SiCarattere() const { return m_siCarattere; }
    QCheckBox* SiCampo(int i) const { return m_siCampo.at(i); }
    QLineEdit* NumCaratteri(int i) const { return m_larghezze.at(i); }
    QLineEdit* PrintFontName() const { return m_fontNome; }
    QLineEdit* PrintFontSize() const { return m_fontDimensione; }
    QLabel* Riga1() const { return m_riga1; }
    QLabel* Riga2() const { return m_riga2; }
    QPushButton* Termina() const { return m_termina; }
    QPushButton* RegistraButton() const { return m_registra; }
    SetFont* FinestraFont() const { return m_setFont; }

    // The message box and the end of the program (tests replace them).
    std::function<void(const QString&)> avvisa;
    std::function<void()> esci;

protected:
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    void MostraImpostazioni(const LayoutStampa& layout);

    QString m_cartella;
    std::function<QDateTime()> m_orologio;
    QString m_testoLetto;
    FontFinestra m_fontLetto;
    std::array<QRadioButton*, 4> m_ora{};
    std::array<QRadioButton*, 5> m_data{};
    QLineEdit* m_separatore;
    QCheckBox* m_siCarattere;
    std::array<QCheckBox*, 5> m_siCampo{};
    std::array<QLineEdit*, 4> m_larghezze{};
    std::array<QToolButton*, 4> m_su{};
    std::array<QToolButton*, 4> m_giu{};
    QLineEdit* m_fontNome;
    QLineEdit* m_fontDimensione;
    QLabel* m_riga1;
    QLabel* m_riga2;
    QPushButton* m_termina;
    QPushButton* m_registra;
    SetFont* m_setFont;
};

} // namespace velkor::printcfg
