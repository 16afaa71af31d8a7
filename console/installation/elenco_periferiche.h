// The texts of the peripheral windows: the type captions, the rows of the
// peripheral directory in its two orders and their printed list, the rows
// and captions of the sector list.
#pragma once

#include "console/installation/periferica.h"

#include <QString>
#include <vector>

namespace velkor {

// The language text that names peripheral type `Tipo` (0..11); 0 outside.
qint16 TestoTipoPeriferica(qint16 Tipo);

// One row of the directory: the code row, the name row and the peripheral
// they belong to.
struct RigaElenco {
    QString codice;
    QString nome;
    qint16 ServId = 0;
    qint16 CodPeriferica = 0;
};

// The code row: a blank, the server in two digits, "-", the number in three;
// on a stand-alone console a blank and the number alone.
QString CodiceElenco(qint16 ServId, qint16 CodPeriferica);
// The rows of every peripheral of the list of all peripherals, ordered by
// name (alfabetico) or by code; rows that compare equal keep the list's
// order. Comparison is by character codes. Logs "errore LoadElencoPeriferiche".
std::vector<RigaElenco> LoadElencoPeriferiche(bool alfabetico);
// The directory printed on destination 3: the headings, then one line per
// row. Nothing when destination 3 has no printer. Errors are logged.
void StampaElencoPeriferiche(const std::vector<RigaElenco>& righe);

// The row of sector n of the sector list: the number (two digits when the
// type has 10 sectors or more), a blank, the description.
QString RigaSettore(qint16 Tipo, qint16 n, const TSettore& settore);
// The caption of the sector editor: " 007-3 <description>".
QString TitoloSettore(qint16 CodPeriferica, qint16 n, const TSettore& settore);

} // namespace velkor
