// What the editors of a panel under a PAD, TVL or OBX link share ("Control
// ID PAD"): the id box, the address box with its caption, its proposal for a
// new panel and its limit, the checks of the link's type, the storing of
// the panel and its node. Not a window of its own.
#pragma once

#include "links/windows/editore_links.h"

namespace velkor::links {

class EditorePannelloSeriale : public EditoreLinks {
    Q_OBJECT
public:
    QLineEdit* IdN = nullptr;
    QLineEdit* IndPad = nullptr;

protected:
    // `tipoLink` is the type whose checks the editor runs; `suggerimento`
    // is a hint shown beside the address ("" for none).
    EditorePannelloSeriale(const QString& nome, const QString& tipoLink, const QString& etichetta, int lunghezza,
                           const QString& proposta, const QString& suggerimento, bool modificabile);
    void Continua() override;

private:
    QString m_tipoLink;
};

} // namespace velkor::links
