// The archive list window: the result of an event or report search, a page
// of about 50 fixed-width lines at a time (elenco_archivio.h), with buttons
// back and forward, and for reports a button that shows the selected report
// in the report window. Closing it closes the search window with it and
// gives the focus back to the main window. One instance at a time.
#pragma once

#include <QPointer>
#include <QStringList>
#include <QWidget>

class QGroupBox;
class QListWidget;
class QPushButton;

namespace velkor {

class FrmElenco : public QWidget {
    Q_OBJECT
public:
    // Opens the list on the open result of the kind of gElencoVerbali, with
    // the operators that name the rows. Nothing opens for an empty result.
    static FrmElenco* Mostra(const QStringList& operatori);
    static FrmElenco* Esistente();

    QGroupBox* FrmElencoArchivio = nullptr;
    QListWidget* Elenco = nullptr;
    QPushButton* CmdPagIndietro = nullptr;
    QPushButton* CmdPagAvanti = nullptr;
    QPushButton* MostraVerbale = nullptr;
    QPushButton* ChiudiElencoArchivio = nullptr;

    void PaginaIndietro();
    void PaginaAvanti();
    void MostraVerbaleSelezionato();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    explicit FrmElenco(const QStringList& operatori);
    void MostraPagina(qint16 pagina);
    void AggiornaBottoni();

    QStringList m_operatori;
    bool m_verbali = false;
};

} // namespace velkor
