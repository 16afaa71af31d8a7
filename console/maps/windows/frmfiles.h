// The picture and icon file chooser frmFiles: the pictures or drawings of the
// data folder's map/, or the icons of its icons/, as one request asks
// (console/maps/scelta_file.h); the chosen bare name goes back to the
// requester, or, for icons, the default picture. Every way out enables the
// requester again.
#pragma once

#include "console/maps/scelta_file.h"

#include <QWidget>

class QGroupBox;
class QLabel;
class QListWidget;
class QPushButton;

namespace velkor {

class frmFiles : public QWidget {
    Q_OBJECT
public:
    // Shows the chooser for a request, holding `tenuta` (the window that
    // asked) until it closes; a request still open ends first.
    static frmFiles* Mostra(const RichiestaFile& richiesta, QWidget* tenuta);
    static frmFiles* Aperta();

    QGroupBox* frmSelectFile = nullptr;
    QListWidget* ListaFiles = nullptr;
    QLabel* ImageIcon = nullptr;
    QPushButton* DefaultButton = nullptr;
    QPushButton* ImpImageButton = nullptr;
    QPushButton* AnnullaSelectFile = nullptr;

protected:
    void closeEvent(QCloseEvent* evento) override;

private:
    frmFiles();
    void Carica(const RichiestaFile& richiesta);
    void Seleziona();
    void Prendi();
    void Predefinita();
    // Ends the request (the requester enabled again) and closes.
    void Termina();

    RichiestaFile m_richiesta;
    bool m_aperta = false;
};

} // namespace velkor
