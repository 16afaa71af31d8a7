// The database chooser of the search windows: the folders of the data folder
// and below (there are no drives), the files named "*.mdb" in any case, and
// the name box. A name must end exactly in "mdb"; the calling window then
// searches that database (opened read-only). The calling window is disabled
// while the chooser is open.
#pragma once

#include <QPointer>
#include <QWidget>

class QLineEdit;
class QListWidget;
class QPushButton;

namespace velkor {

class FinestraRicerca;

class SelArchivio : public QWidget {
    Q_OBJECT
public:
    static SelArchivio* Mostra(FinestraRicerca* chiamante);
    static SelArchivio* Esistente();

    QLineEdit* NomeFile = nullptr;
    QListWidget* File1 = nullptr;
    QListWidget* Dir1 = nullptr;
    QPushButton* ImpImageButton = nullptr;
    QPushButton* AnnullaSelectFile = nullptr;

    // Shows a folder: it must lie in the data folder or below it.
    void ApriCartella(const QString& cartella);
    void Conferma();

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    explicit SelArchivio(FinestraRicerca* chiamante);
    QPointer<FinestraRicerca> m_chiamante;
    QString m_cartella;
};

} // namespace velkor
