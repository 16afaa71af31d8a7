// The small web view that shows a camera's page. VistaPagina is what the
// window asks to show an address; VistaHttp, the one view of the system,
// fetches the page over HTTP and shows a picture (JPEG or PNG, as cameras
// serve their snapshots) or simple HTML. It renders no scripts, no style
// sheets and no pictures inside an HTML page, and follows no link by itself.
#pragma once

#include <QPixmap>
#include <QUrl>
#include <QWidget>

class QLabel;
class QNetworkAccessManager;
class QNetworkReply;
class QStackedWidget;
class QTextBrowser;

namespace velkor::telecam {

class VistaPagina : public QWidget {
    Q_OBJECT
public:
    using QWidget::QWidget;
    virtual void Naviga(const QUrl& pagina) = 0;
};

class VistaHttp : public VistaPagina {
    Q_OBJECT
public:
    // The largest page kept; a longer answer is cut off as an error.
    static constexpr qint64 kMassimoByte = 8 * 1024 * 1024;

    explicit VistaHttp(QWidget* parent = nullptr);
    void Naviga(const QUrl& pagina) override;

    QLabel* Immagine() const { return m_immagine; }
    QTextBrowser* Testo() const { return m_testo; }

Q_SIGNALS:
    // The page came (true) or could not be shown (false).
    void Caricata(bool riuscita);

protected:
    void resizeEvent(QResizeEvent* evento) override;

private:
    void Arrivata(QNetworkReply* risposta);
    void MostraImmagine();

    QNetworkAccessManager* m_rete;
    QNetworkReply* m_risposta = nullptr;
    QStackedWidget* m_pile;
    QLabel* m_immagine;
    QTextBrowser* m_testo;
    QPixmap m_originale;
};

} // namespace velkor::telecam
