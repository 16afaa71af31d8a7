/*
 * Maintains the event texts of table EvId, whose rows carry an event code and one column per
 * language. Languages are passed as numbers and turned into columns by ColonnaLingua, on which
 * both Setta, working inside one database, and CaricaLingue, loading from another, depend. Errors
 * end differently: Setta turns them into its failure text and AggiungiCodice into false, while
 * CaricaLingue skips a row it cannot write but lets errors met before the writing reach its
 * caller.
 */
#include "utilities/panellang/lingue.h"

#include "common/errore.h"

#include <QMap>

namespace velkor::panellang {

namespace {

const QString kTabella = QStringLiteral("EvId");
const QString kCodice = QStringLiteral("EventCode");

// A text as the tools write it: an empty text, never Null.
QString Testo(const Recordset& righe, const QString& colonna)
{
    const QString testo = righe.Testo(colonna);
    return testo.isNull() ? QStringLiteral("") : testo;
}

void Segnala(const Indicatore& indicatore, int percento)
{
    if (indicatore)
        indicatore(qMin(percento, 100));
}

} // namespace

// The language number is the column's position in the table, position 0 being no language: with
// columns EventCode, A, B, language 2 is B and language 3 throws. Reordering the columns of EvId
// would therefore change what each number means.
QString ColonnaLingua(const Database& db, int lingua)
{
    const QStringList colonne = db.Colonne(kTabella);
    if (lingua < 1 || lingua > kLingue || lingua >= colonne.size())
        throw Errore(NumErrore::ColonnaMancante, QStringLiteral("lingua %1").arg(lingua));
    return colonne.at(lingua);
}

// The length is tested first, so "mdb" alone beeps, while a longer name with another ending is
// refused without a sound. The ending is compared case-sensitively: "DATI.MDB" is refused
// silently.
EsameNome EsaminaNome(const QString& nome)
{
    if (nome.size() < 4)
        return EsameNome::RifiutatoConBeep;
    if (!nome.endsWith(QLatin1String("mdb")))
        return EsameNome::RifiutatoSilenzioso;
    return EsameNome::Accettato;
}

// False covers a text that is no whole number, a code out of range (both limits are allowed), a
// code already present and a database error alike. The new row gets its code only; no text is set.
bool AggiungiCodice(Database& db, const QString& testo)
{
    bool numero = false;
    const int codice = testo.trimmed().toInt(&numero);
    if (!numero || codice < kPrimoCodiceNuovo || codice > kUltimoCodice)
        return false;
    try {
        Recordset righe = db.Dynaset(kTabella, kCodice + QStringLiteral(" = ?"), {codice});
        if (!righe.Eof())
            return false;
        righe.AddNew();
        righe.SetCampo(kCodice, codice);
        righe.Update();
        return true;
    } catch (const Errore&) {
        return false;
    }
}

// Equal or out-of-range languages return before the table is touched, with the flag true and no
// text. Otherwise the flag is false and the text tells the outcome.
EsitoStrumento Setta(Database& db, Strumento strumento, int da, int a, const Indicatore& indicatore)
{
    if (da < 1 || da > kLingue || a < 1 || a > kLingue || da == a)
        return {true, {}};
    static const char* const kRiuscito[] = {"Copy completed!", "Move completed!", "Swap completed!"};
    static const char* const kFallito[] = {"error CopyLingua", "error MoveLingua", "error SwapLingua"};
    // The tools count from 1, so value 1 picks "Copy completed!" or "error CopyLingua". Both lists
    // must keep the order of Strumento, and a new tool needs an entry in each.
    const int indice = static_cast<int>(strumento) - 1;
    bool errore = false;
    try {
        const QString colonnaDa = ColonnaLingua(db, da);
        const QString colonnaA = ColonnaLingua(db, a);
        Segnala(indicatore, 30);
        Recordset righe = db.Dynaset(kTabella, kCodice + QStringLiteral(" BETWEEN 1 AND ?"), {kUltimoCodice},
                                     kCodice);
        Segnala(indicatore, 90);
        const int totale = qMax(1, righe.RecordCount());
        int fatte = 0;
        for (; !righe.Eof(); righe.MoveNext()) {
            Segnala(indicatore, qRound(100.0 * ++fatte / totale));
            try {
                // Both texts are read before anything is set, since a swap still needs the old
                // target text after that column has been overwritten.
                const QString testoDa = Testo(righe, colonnaDa);
                const QString testoA = Testo(righe, colonnaA);
                righe.Edit();
                righe.SetCampo(colonnaA, testoDa);
                if (strumento == Strumento::Sposta)
                    righe.SetCampo(colonnaDa, QStringLiteral(""));
                else if (strumento == Strumento::Scambia)
                    righe.SetCampo(colonnaDa, testoA);
                righe.Update();
            } catch (const Errore&) {
                errore = true;
                try {
                    // Drops the half-made edit so that the loop can go on to the next row. One
                    // failing row is enough for the failure text, though the other rows may have
                    // been changed.
                    righe.CancelUpdate();
                } catch (const Errore&) {
                }
            }
        }
    } catch (const Errore&) {
        errore = true;
    }
    return {false, QString::fromLatin1(errore ? kFallito[indice] : kRiuscito[indice])};
}

// Reads all the source texts into memory, then writes them code by code, adding the codes the
// target lacks. Returns the number of codes written, which leaves out the failed ones.
int CaricaLingue(Database& destinazione, const Database& sorgente, const QList<int>& lingue,
                 const Indicatore& indicatore)
{
    if (lingue.isEmpty())
        return 0;
    // The source texts by code; a Null text is remembered as an empty one.
    QMap<int, QStringList> testi;
    {
        QStringList colonne;
        for (const int lingua : lingue)
            colonne << ColonnaLingua(sorgente, lingua);
        Recordset righe = sorgente.Snapshot(
            QStringLiteral("SELECT * FROM EvId WHERE EventCode >= ? AND EventCode < ? ORDER BY EventCode"),
            {kPrimoCodiceNuovo, kUltimoCodice});
        for (; !righe.Eof(); righe.MoveNext()) {
            const int codice = righe.Intero(kCodice);
            if (testi.contains(codice))
                continue; // the first row of a code, as a search finds it
            QStringList valori;
            for (const QString& colonna : colonne)
                valori << Testo(righe, colonna);
            testi.insert(codice, valori);
        }
    }
    // Looked up again by position in the target, so the column names of the two databases may
    // differ. Both lists follow the order of `lingue`, which is why index i means the same
    // language in the values and in the columns.
    QStringList colonne;
    for (const int lingua : lingue)
        colonne << ColonnaLingua(destinazione, lingua);
    const int totale = qMax(1, int(testi.size()));
    int fatte = 0;
    int scritte = 0;
    for (auto it = testi.cbegin(); it != testi.cend(); ++it) {
        Segnala(indicatore, qRound(100.0 * ++fatte / totale));
        try {
            Recordset riga = destinazione.Dynaset(kTabella, kCodice + QStringLiteral(" = ?"), {it.key()});
            if (riga.Eof())
                riga.AddNew();
            else
                riga.Edit();
            riga.SetCampo(kCodice, it.key());
            for (int i = 0; i < colonne.size(); ++i)
                riga.SetCampo(colonne.at(i), it.value().at(i));
            riga.Update();
            ++scritte;
        } catch (const Errore&) {
            // A failing row is skipped; the load goes on.
        }
    }
    return scritte;
}

// Centres the dialog, relative to the main window's own corner: 800 x 600 around 400 x 200 gives
// (200, 200). A dialog larger than the window gets negative coordinates. No position is given when
// the window's width in twips equals the design width.
std::optional<QPoint> PosizioneSuLingue(const QSize& principale, const QSize& dialogo)
{
    constexpr int kTwipsPerPixel = 15;
    if (principale.width() * kTwipsPerPixel == kLarghezzaProgettoLingue)
        return std::nullopt;
    return QPoint((principale.width() - dialogo.width()) / 2, (principale.height() - dialogo.height()) / 2);
}

} // namespace velkor::panellang
