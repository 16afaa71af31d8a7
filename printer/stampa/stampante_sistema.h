// One document at a time on a system printer, through Qt print support: the
// text is drawn line after line in the print font, a column being the width
// of one character of that font (the print font is a fixed-pitch one,
// "Courier" by default), and a page that is full goes on on the next.
//
// A printer is named as the system names it (QPrinterInfo). A name that is a
// file path ending in ".pdf" prints into that PDF file, and one ending in
// ".txt" appends the lines to that text file, pages separated by a form feed:
// the component's tests print this way, and so can a centre that wants a
// printed record on disk.
#pragma once

#include "printer/stampa/uscita_righe.h"

#include <QString>
#include <memory>

namespace velkor {

class StampanteSistema : public UscitaRighe {
public:
    StampanteSistema();
    ~StampanteSistema() override;
    StampanteSistema(const StampanteSistema&) = delete;
    StampanteSistema& operator=(const StampanteSistema&) = delete;

    // Begins a document on the printer `nome` with the font; a document
    // still open is ended first. False when none could be begun (the reason
    // in UltimoErrore).
    bool Apri(const QString& nome, const QString& font, qint16 dimensione);
    // Ends the document and sends it to the printer.
    void Chiudi();
    bool Aperta() const;
    QString UltimoErrore() const { return m_errore; }

    class Documento;

protected:
    void Scrivi(int colonna, const QString& testo) override;
    void FineRiga() override;
    void FinePagina() override;

private:
    std::unique_ptr<Documento> m_documento;
    QString m_errore;
};

} // namespace velkor
