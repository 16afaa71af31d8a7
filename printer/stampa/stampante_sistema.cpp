/*
 * Prints text through one open document at a time, chosen by the ending of the name: .txt appends
 * plain text to that file, while .pdf and system printers are drawn with QPainter. Apri closes the
 * former document first and keeps the new one only once it has begun, so a failed opening leaves
 * none and its reason in m_errore. The writing primitives pass to the open document and do nothing
 * without one.
 */
#include "printer/stampa/stampante_sistema.h"

#include <QFile>
#include <QFont>
#include <QFontMetricsF>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>

namespace velkor {

// An open document: the three primitive operations and its end.
class StampanteSistema::Documento {
public:
    virtual ~Documento() = default;
    virtual void Scrivi(int colonna, const QString& testo) = 0;
    virtual void FineRiga() = 0;
    virtual void FinePagina() = 0;
    virtual void Chiudi() = 0;
};

namespace {

// A document drawn with QPainter on a QPrinter (a system printer or a PDF).
class DocumentoStampante : public StampanteSistema::Documento {
public:
    explicit DocumentoStampante(std::unique_ptr<QPrinter> stampante)
        : m_stampante(std::move(stampante)) {}

    bool Inizia(const QString& font, qint16 dimensione)
    {
        if (!m_painter.begin(m_stampante.get()))
            return false;
        QFont f(font);
        f.setPointSize(dimensione);
        f.setStyleHint(QFont::TypeWriter);
        f.setFixedPitch(true);
        m_painter.setFont(f);
        // Measured through the painter, after begin and setFont, so that the sizes are in the
        // printer's own units. With a fixed pitch, the width of one letter serves for every
        // column.
        const QFontMetricsF metriche = m_painter.fontMetrics();
        m_larghezzaColonna = metriche.horizontalAdvance(QLatin1Char('M'));
        m_altezzaRiga = metriche.lineSpacing();
        m_ascendente = metriche.ascent();
        return true;
    }

    void Scrivi(int colonna, const QString& testo) override
    {
        // Columns count from 1: at a width of 60, column 11 starts at 600. drawText places the
        // baseline, so the ascent is added to keep the first line on the page.
        m_painter.drawText(QPointF((colonna - 1) * m_larghezzaColonna, m_y + m_ascendente), testo);
    }

    void FineRiga() override
    {
        m_y += m_altezzaRiga;
        // Breaks the page when another whole line would not fit: with a height of 1000 and lines
        // of 300, the third line brings m_y to 900 and a new page starts.
        if (m_y + m_altezzaRiga > m_painter.device()->height())
            FinePagina();
    }

    void FinePagina() override
    {
        m_stampante->newPage();
        m_y = 0;
    }

    void Chiudi() override { m_painter.end(); }

private:
    // Declared before the painter so that it is destroyed after it: a painter must not outlive its
    // device.
    std::unique_ptr<QPrinter> m_stampante;
    QPainter m_painter;
    qreal m_larghezzaColonna = 0;
    qreal m_altezzaRiga = 0;
    qreal m_ascendente = 0;
    qreal m_y = 0;
};

// A document appended to a text file: one line a line, a form feed between pages.
class DocumentoTesto : public StampanteSistema::Documento {
public:
    explicit DocumentoTesto(const QString& percorso) : m_file(percorso) {}

    bool Inizia() { return m_file.open(QIODevice::WriteOnly | QIODevice::Append); }

    // The column is ignored: pieces of a line are joined in the order they come.
    void Scrivi(int, const QString& testo) override { m_riga += testo; }

    void FineRiga() override
    {
        m_file.write((m_riga + QLatin1Char('\n')).toUtf8());
        m_riga.clear();
    }

    void FinePagina() override
    {
        // An unfinished line is written first, so that it stays on the page it belongs to.
        if (!m_riga.isEmpty())
            FineRiga();
        m_file.write("\f");
    }

    void Chiudi() override
    {
        if (!m_riga.isEmpty())
            FineRiga();
        m_file.close();
    }

private:
    QFile m_file;
    QString m_riga;
};

} // namespace

StampanteSistema::StampanteSistema() = default;

StampanteSistema::~StampanteSistema()
{
    Chiudi();
}

bool StampanteSistema::Apri(const QString& nome, const QString& font, qint16 dimensione)
{
    Chiudi();
    m_errore.clear();
    RiportaAMargine();
    if (nome.endsWith(QLatin1String(".txt"), Qt::CaseInsensitive)) {
        auto documento = std::make_unique<DocumentoTesto>(nome);
        if (!documento->Inizia()) {
            m_errore = QStringLiteral("cannot write %1").arg(nome);
            return false;
        }
        m_documento = std::move(documento);
        return true;
    }
    std::unique_ptr<QPrinter> stampante;
    if (nome.endsWith(QLatin1String(".pdf"), Qt::CaseInsensitive)) {
        stampante = std::make_unique<QPrinter>(QPrinter::HighResolution);
        stampante->setOutputFormat(QPrinter::PdfFormat);
        stampante->setOutputFileName(nome);
    } else {
        const QPrinterInfo info = QPrinterInfo::printerInfo(nome);
        // An unknown name gives a null info, refused before a QPrinter is made from it.
        if (info.isNull()) {
            m_errore = QStringLiteral("no printer named %1").arg(nome);
            return false;
        }
        stampante = std::make_unique<QPrinter>(info, QPrinter::HighResolution);
    }
    stampante->setDocName(QStringLiteral("Velkor063"));
    auto documento = std::make_unique<DocumentoStampante>(std::move(stampante));
    if (!documento->Inizia(font, dimensione)) {
        m_errore = QStringLiteral("cannot begin a document on %1").arg(nome);
        return false;
    }
    m_documento = std::move(documento);
    return true;
}

void StampanteSistema::Chiudi()
{
    if (!m_documento)
        return;
    // Needed before the reset: a text document writes its unfinished line only in Chiudi, not when
    // destroyed.
    m_documento->Chiudi();
    m_documento.reset();
}

bool StampanteSistema::Aperta() const
{
    return m_documento != nullptr;
}

void StampanteSistema::Scrivi(int colonna, const QString& testo)
{
    if (m_documento)
        m_documento->Scrivi(colonna, testo);
}

void StampanteSistema::FineRiga()
{
    if (m_documento)
        m_documento->FineRiga();
}

void StampanteSistema::FinePagina()
{
    if (m_documento)
        m_documento->FinePagina();
}

} // namespace velkor
