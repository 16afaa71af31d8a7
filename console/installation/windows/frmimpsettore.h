// The sector editor: one sector of the peripheral being edited (the sector
// selected in the sector list), changed in the working copy; the sector
// reaches the database when the peripheral is saved. One instance at a time.
#pragma once

#include <QPointer>
#include <QWidget>
#include <vector>

class QCheckBox;
class QGroupBox;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTabWidget;

namespace velkor {

class FrmImpSettore : public QWidget {
    Q_OBJECT
public:
    // Opens the editor on sector n of gPerifericaEdit, holding `tenuta` (the
    // sectors list) until it closes.
    static FrmImpSettore* Mostra(qint16 n, QWidget* tenuta);
    static FrmImpSettore* Esistente();

    QGroupBox* PanelSettori = nullptr; // caption " 007-3 <description>"
    QPushButton* RegistraSettoreButton = nullptr;
    QPushButton* ChiudiSettoreButton = nullptr;
    QTabWidget* Scheda = nullptr;
    std::vector<QGroupBox*> FrmDescrizione; // 0..3
    QLineEdit* Descrizione = nullptr;
    QCheckBox* Abilitato = nullptr;
    QPlainTextEdit* NoteSett = nullptr;
    QLineEdit* CodiceUso = nullptr;

    qint16 Settore() const { return m_settore; }

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    explicit FrmImpSettore(qint16 n);
    void Registra();

    qint16 m_settore = 0;
};

} // namespace velkor
