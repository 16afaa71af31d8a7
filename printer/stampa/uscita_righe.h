// What every kind of printer of the component shares: printing a text from a
// column, line breaks and form feeds inside a text, the line end and the page
// break the caller asks for. A kind of printer (a system printer, a parallel
// port) supplies the three primitive operations.
//
// Columns count from 1: printing at column t puts the text's first character
// in column t, that is after t - 1 characters of the line. Column 0 (or less)
// continues where the line stands. A line that already stands beyond column t
// goes on at column t of a new line, so that what the caller aligns on a
// column never runs into the text before it.
#pragma once

#include <QString>

namespace velkor {

class UscitaRighe {
public:
    virtual ~UscitaRighe() = default;

    // Prints `s` from column `t`; a line break in `s` ("\r\n", "\n" or "\r")
    // ends a line, a form feed (code 12) ends a page; `aCapo` then ends the line.
    void StampaLinea(qint16 t, const QString& s, bool aCapo);
    void VaiACapo();
    virtual void SaltoPagina();

    // Column where the next character goes.
    int Colonna() const { return m_colonna; }

protected:
    // Writes characters without breaks, the first in column `colonna`.
    virtual void Scrivi(int colonna, const QString& testo) = 0;
    virtual void FineRiga() = 0;
    virtual void FinePagina() = 0;
    // A new job starts at the left margin.
    void RiportaAMargine() { m_colonna = 1; }

private:
    void ScriviPezzo(const QString& testo);

    int m_colonna = 1;
};

} // namespace velkor
