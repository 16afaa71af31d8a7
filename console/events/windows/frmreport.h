// The report window: one report of the list window in full, with its
// heading (time, date, operator code and name) and its two heading lines,
// printed on destination 3 on request. Closing it, printed or not, enables
// the list window again.
#pragma once

#include "console/events/elenco_archivio.h"

#include <QPointer>
#include <QWidget>

class QLabel;
class QPlainTextEdit;
class QPushButton;

namespace velkor {

class frmReport : public QWidget {
    Q_OBJECT
public:
    static frmReport* Mostra(const RigaVerbale& verbale, QWidget* elenco);
    static frmReport* Esistente();

    QLabel* Label3 = nullptr;
    QLabel* Label1 = nullptr;
    QLabel* Label2 = nullptr;
    QPlainTextEdit* Verbale = nullptr;
    QPushButton* StampaButton = nullptr;
    QPushButton* ChiudiButton = nullptr;

    // Prints the report on destination 3 and closes.
    void Stampa();

protected:
    void closeEvent(QCloseEvent* evento) override;
    bool eventFilter(QObject* oggetto, QEvent* evento) override;

private:
    frmReport(const RigaVerbale& verbale, QWidget* elenco);
    QPointer<QWidget> m_elenco;
};

} // namespace velkor
