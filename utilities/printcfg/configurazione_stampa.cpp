/*
 * Moves the print layout and font between the config records and the structures the window edits,
 * and composes the preview lines from a layout. The readers reset their output before they touch
 * the storage, so nothing of an earlier read survives a failure. Standard exceptions from the
 * storage calls end here and become a false result. The text that LoadCfgPrint hands out has to
 * come back to RegCfgPrint, which builds the new record from it.
 */
#include "utilities/printcfg/configurazione_stampa.h"

#include "common/formato.h"

namespace velkor::printcfg {

namespace {

constexpr int kLunghezzaRiga = 80;

// The text followed by 80 blanks and cut to `n` characters; "" below 0.
QString Riempi(const QString& testo, int n)
{
    // QString::left returns the whole string for a negative count, so without this test an event
    // width of 3, less 4, would print the full text.
    if (n < 0)
        return QString();
    return (testo + QString(kLunghezzaRiga, QLatin1Char(' '))).left(n);
}

} // namespace

bool LoadCfgPrint(const QString& cartella, LayoutStampa& layout, QString& testoLetto)
{
    layout = LayoutStampa();
    testoLetto.clear();
    try {
        testoLetto = LeggiOpzioniConfig(cartella);
    } catch (const std::exception&) {
        return false;
    }
    LeggiOpzioniStampa(testoLetto, layout);
    return true;
}

bool LeggiFont(const QString& cartella, FontFinestra& font)
{
    font = FontFinestra();
    FontStampa letto;
    bool riuscito = true;
    try {
        LeggiFontStampa(cartella, letto);
    } catch (const std::exception&) {
        riuscito = false;
    }
    font.nome = letto.nome;
    font.dimensione = QString::number(letto.dimensione);
    return riuscito;
}

bool RegCfgPrint(const QString& cartella, const LayoutStampa& layout, const QString& testoLetto)
{
    try {
        SalvaOpzioniConfig(cartella, ScriviOpzioniStampa(layout, testoLetto));
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

bool RegPrintFont(const QString& cartella, const QString& nomeBox, const QString& dimensioneBox,
                  const FontFinestra& letto)
{
    const QString nome = nomeBox.isEmpty() ? letto.nome : nomeBox;
    const QString dimensione = Val(dimensioneBox) != 0 ? dimensioneBox : letto.dimensione;
    try {
        SalvaFontStampa(cartella, nome, dimensione);
    } catch (const std::exception&) {
        return false;
    }
    return true;
}

qint16 PassoLarghezza(int colonna, qint16 larghezza, bool su)
{
    // A stored width of 90 does not rise but can still be stepped down to 89; the event column
    // stops at 4.
    if (su)
        return larghezza < kLarghezzaMassimaColonna ? static_cast<qint16>(larghezza + 1) : larghezza;
    return larghezza > kLarghezzaMinima[colonna] ? static_cast<qint16>(larghezza - 1) : larghezza;
}

Anteprima DisegnaAnteprima(const LayoutStampa& layout, const QDateTime& adesso)
{
    // The separator as the console prints it: the character while
    // "Character" is ticked (a blank for an empty box), else a blank.
    const QString separatore = layout.SiCarattere != 0 && !layout.CarattereSeparatore.isEmpty()
                                   ? layout.CarattereSeparatore.left(1)
                                   : QStringLiteral(" ");
    const auto stampato = [&](int colonna) { return layout.SiCampo[colonna] == 1; };
    const bool secondaRiga = layout.SiCampo[4] == 1;
    const QString evento = QStringLiteral("PC->") + QStringLiteral("event ") + QStringLiteral("Zone");

    QString riga1 = Format(adesso.time(), FormatoOra(layout.OpzioneOra));
    QString riga2(riga1.size(), QLatin1Char(' '));
    riga1 += separatore;
    riga2 += separatore;
    riga1 += Format(adesso.date(), FormatoData(layout.OpzioneData));
    riga2 = Riempi(riga2, static_cast<int>(riga1.size()));
    riga1 += separatore;
    riga2 += separatore;
    if (stampato(0))
        riga1 += Riempi(QStringLiteral("Peripheric Description"), layout.NumCaratteri[0]) + separatore;
    if (stampato(1))
        riga1 += Riempi(QStringLiteral("Partition"), layout.NumCaratteri[1]) + separatore;
    // The fixed part is 5 long, so a width of 20 takes 16 + 5 = 21 positions, as many as another
    // column of 20 with its separator.
    if (stampato(2) && !secondaRiga)
        riga1 += Riempi(evento, layout.NumCaratteri[2] - 4) + QStringLiteral(" NNN ");
    if (stampato(3)) {
        if (!stampato(2))
            riga1 += separatore;
        riga1 += Riempi(QStringLiteral("Operator"), layout.NumCaratteri[3] - 5) + QStringLiteral(" XXXX");
    }
    // From position 18 the text gets 80 - 18 - 4 = 58 characters; the fixed part brings the line
    // to 81, and the final Riempi cuts the last blank.
    if (stampato(2) && secondaRiga)
        riga2 += Riempi(evento, kLunghezzaRiga - static_cast<int>(riga2.size()) - 4) + QStringLiteral(" NNN ");
    return {Riempi(riga1, kLunghezzaRiga), Riempi(riga2, kLunghezzaRiga), secondaRiga};
}

} // namespace velkor::printcfg
