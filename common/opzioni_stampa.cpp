/*
 * Converts the print layout to and from its option text, and keeps that text and the print font in
 * the first three rows of one table. Loading passes the result of LeggiOpzioniConfig to
 * LeggiOpzioniStampa. Saving builds the text with ScriviOpzioniStampa, which takes the text read
 * earlier so that its tail survives, and stores it with SalvaOpzioniConfig. That store has to
 * precede SalvaFontStampa, which does nothing on an empty table.
 */
#include "common/opzioni_stampa.h"

#include "common/formato.h"
#include "common/platform/database.h"
#include "common/tabella_config.h"

#include <algorithm>

namespace velkor {

namespace {

const QString kOptions = QStringLiteral("Options");

// The numeric value of the character at `pos` (from 1): a digit gives its
// value, anything else 0.
qint16 Cifra(const QString& testo, int pos)
{
    return static_cast<qint16>(Val(Mid(testo, pos, 1)));
}

QChar CarattereCifra(qint16 valore)
{
    return (valore >= 0 && valore <= 9) ? QChar(u'0' + valore) : QChar(u'0');
}

QChar CarattereFlag(bool acceso)
{
    return acceso ? QChar(u'1') : QChar(u'0');
}

} // namespace

bool LeggiOpzioniStampa(const QString& testo, LayoutStampa& layout)
{
    // Checked before any assignment, so a refused text leaves the layout untouched. Twelve
    // characters also cover the highest index passed to at() below, 5 + 2 * 3 = 11.
    if (testo.size() < kLunghezzaMinimaOpzioni)
        return false;
    layout.OpzioneOra = Cifra(testo, 1);
    layout.OpzioneData = Cifra(testo, 2);
    layout.SiCarattere = Cifra(testo, 3);
    layout.CarattereSeparatore = Mid(testo, 4, 1);
    for (int i = 0; i < 4; ++i) {
        layout.SiCampo[i] = Cifra(testo, 5 + 2 * i);
        // Mid counts from 1 and at() from 0, so the same number reaches two neighbours: for i = 0
        // the flag is position 5 and the width position 6.
        layout.NumCaratteri[i] = static_cast<qint16>(testo.at(5 + 2 * i).unicode());
    }
    layout.SiCampo[4] = Cifra(testo, 13);
    return true;
}

QString ScriviOpzioniStampa(const LayoutStampa& layout, const QString& testoLetto)
{
    QString testo;
    testo.reserve(std::max<qsizetype>(kLunghezzaOpzioni, testoLetto.size()));
    testo += CarattereCifra(layout.OpzioneOra);
    testo += CarattereCifra(layout.OpzioneData);
    testo += CarattereFlag(layout.SiCarattere != 0);
    testo += layout.CarattereSeparatore.isEmpty() ? QChar(u' ') : layout.CarattereSeparatore.at(0);
    for (int i = 0; i < 4; ++i) {
        testo += CarattereFlag(layout.SiCampo[i] == 1);
        // The lower bound keeps a null character out of the text; a width of 200 is stored as the
        // character with code 80.
        testo += QChar(static_cast<char16_t>(std::clamp<qint16>(layout.NumCaratteri[i], 1, kLarghezzaMassimaColonna)));
    }
    testo += CarattereFlag(layout.SiCampo[4] == 1);
    testo += Mid(testoLetto, kLunghezzaOpzioni + 1);
    return testo;
}

QString FormatoOra(qint16 codice)
{
    switch (codice) {
    case 0: return QStringLiteral("hh:mm:ss");
    case 1: return QStringLiteral("hh:mm");
    case 2: return QStringLiteral("hh:mm AM/PM");
    case 3: return QStringLiteral("ttttt");
    default: return QString();
    }
}

QString FormatoData(qint16 codice)
{
    switch (codice) {
    case 0: return QStringLiteral("dd/mm/yy");
    case 1: return QStringLiteral("dd/mm/yyyy");
    case 2: return QStringLiteral("mm/dd/yy");
    case 3: return QStringLiteral("mm/dd/yyyy");
    case 4: return QStringLiteral("ddddd");
    default: return QString();
    }
}

QString LeggiOpzioniConfig(const QString& cartella)
{
    Recordset rs = SnapshotConfig(cartella);
    return rs.Eof() ? QString() : rs.Testo(kOptions);
}

void SalvaOpzioniConfig(const QString& cartella, const QString& testo)
{
    ScriviPrimaRigaConfig(cartella, {{kOptions, testo}});
}

void LeggiFontStampa(const QString& cartella, FontStampa& font)
{
    font = FontStampa();
    Recordset rs = SnapshotConfig(cartella);
    if (rs.RecordCount() >= 2) {
        rs.MoveNext();
        if (!rs.IsNull(kOptions))
            font.nome = rs.Testo(kOptions);
    }
    if (rs.RecordCount() >= 3) {
        // Three rows mean that the block above has already moved to the second, so one step
        // reaches the third.
        rs.MoveNext();
        if (!rs.IsNull(kOptions))
            font.dimensione = static_cast<qint16>(Val(rs.Testo(kOptions)));
    }
}

void SalvaFontStampa(const QString& cartella, const QString& nome, const QString& dimensione)
{
    Database db = Database::Apri(cartella, kFileCfg);
    Recordset rs = db.Dynaset(kTabellaConfig);
    // On an empty table the font name would become the first row, which is read back as the option
    // text.
    if (rs.Eof())
        return;
    const QString valori[] = {nome, dimensione};
    for (int riga = 2; riga <= 3; ++riga) {
        // On a table of one row, position 2 is added and counted by its Update, so position 3 is
        // then added after it.
        ModificaRigaInPosizione(rs, riga);
        rs.SetCampo(kOptions, valori[riga - 2]);
        rs.Update();
    }
}

} // namespace velkor
