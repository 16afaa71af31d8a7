/*
 * Fetches one page at a time over HTTP and shows the answer in one of two stacked widgets, a label
 * for pictures or a text browser for the rest. Naviga drops the request still running and starts a
 * new one; its finished signal leads to Arrivata, which picks the widget and emits Caricata. The
 * last picture is kept at its original size, so that each resize scales it afresh.
 */
#include "video/telecam/windows/vista_pagina.h"

#include "common/registro_errori.h"

#include <QImage>
#include <QLabel>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QStackedWidget>
#include <QTextBrowser>
#include <QVBoxLayout>

namespace velkor::telecam {

namespace {

// The HTML of a page, shown without anything it names: no picture, no style
// sheet and no file of this machine is read for it.
class TestoPagina : public QTextBrowser {
public:
    using QTextBrowser::QTextBrowser;
    QVariant loadResource(int, const QUrl&) override { return {}; }
};

} // namespace

VistaHttp::VistaHttp(QWidget* parent)
    : VistaPagina(parent), m_rete(new QNetworkAccessManager(this)), m_pile(new QStackedWidget(this)),
      m_immagine(new QLabel(m_pile)), m_testo(new TestoPagina(m_pile))
{
    m_immagine->setAlignment(Qt::AlignCenter);
    // Without this minimum the label would ask for at least the size of its pixmap, and the view
    // could not shrink below the picture last shown.
    m_immagine->setMinimumSize(1, 1);
    m_testo->setOpenLinks(false);
    m_testo->setOpenExternalLinks(false);
    m_pile->addWidget(m_immagine);
    m_pile->addWidget(m_testo);
    auto* colonna = new QVBoxLayout(this);
    colonna->setContentsMargins(0, 0, 0, 0);
    colonna->addWidget(m_pile);
}

void VistaHttp::Naviga(const QUrl& pagina)
{
    if (m_risposta) {
        // Disconnected first, because abort emits finished: Arrivata would run for the dropped
        // page and report a failure while the new one loads.
        m_risposta->disconnect(this);
        m_risposta->abort();
        m_risposta->deleteLater();
        m_risposta = nullptr;
    }
    QNetworkRequest richiesta(pagina);
    richiesta.setTransferTimeout(15000);
    m_risposta = m_rete->get(richiesta);
    QNetworkReply* risposta = m_risposta;
    // Aborting makes the reply finish with an error, so a page over the cap takes the failure path
    // of Arrivata.
    connect(risposta, &QNetworkReply::downloadProgress, this, [risposta](qint64 ricevuti, qint64) {
        if (ricevuti > kMassimoByte)
            risposta->abort();
    });
    connect(risposta, &QNetworkReply::finished, this, [this, risposta] { Arrivata(risposta); });
}

void VistaHttp::Arrivata(QNetworkReply* risposta)
{
    // A reply about to be deleted must not stay here, or the next Naviga would abort a dead
    // object.
    if (risposta == m_risposta)
        m_risposta = nullptr;
    risposta->deleteLater();
    // An HTTP status such as 404 counts as an error too, so Qt's error text is shown and not the
    // server's own page.
    if (risposta->error() != QNetworkReply::NoError) {
        RegistroErrori::Istanza().Registra(0, 0, static_cast<int>(risposta->error()),
                                           QStringLiteral("error Telec: AddTelec"));
        m_testo->setPlainText(risposta->errorString());
        m_pile->setCurrentWidget(m_testo);
        Q_EMIT Caricata(false);
        return;
    }
    const QByteArray corpo = risposta->readAll();
    const QString tipo = risposta->header(QNetworkRequest::ContentTypeHeader).toString().toLower();
    QImage immagine;
    // Whatever is not declared as text is tried as a picture, even with a missing or wrong type;
    // if it does not decode, it ends as plain text below.
    if (!tipo.startsWith(QLatin1String("text/")) && immagine.loadFromData(corpo)) {
        m_originale = QPixmap::fromImage(immagine);
        MostraImmagine();
        m_pile->setCurrentWidget(m_immagine);
    } else if (tipo.startsWith(QLatin1String("text/html"))) {
        m_testo->setHtml(QString::fromUtf8(corpo));
        m_pile->setCurrentWidget(m_testo);
    } else {
        m_testo->setPlainText(QString::fromUtf8(corpo));
        m_pile->setCurrentWidget(m_testo);
    }
    Q_EMIT Caricata(true);
}

void VistaHttp::MostraImmagine()
{
    if (m_originale.isNull())
        return;
    // A 640 by 480 picture in a 400 by 400 label becomes 400 by 300. Scaling starts from the
    // original, so shrinking and enlarging the view loses no detail.
    m_immagine->setPixmap(m_originale.scaled(m_immagine->size(), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void VistaHttp::resizeEvent(QResizeEvent* evento)
{
    VistaPagina::resizeEvent(evento);
    MostraImmagine();
}

} // namespace velkor::telecam
