/*
 * Keeps, for each of four icon kinds, a table of captions and file names and a parallel array of
 * pictures with the same indexes. A null picture means the default, which is worked out only when
 * IconaStore reads the entry, so a cleared entry and one whose file cannot be loaded look the
 * same. Loading goes from the rows of cfgico.mdb through CaricaIcona into the arrays; a set-up
 * confirmation takes the same step and then writes the table back. The SVG pictures are drawn on
 * first demand and cached apart. The last functions word and place the label of an icon and
 * remember its number in gUltimaEtichetta.
 */
#include "console/maps/icone.h"

#include "common/errore.h"
#include "common/formato.h"
#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/base/impostazioni_config.h"
#include "console/base/routine_comuni.h"
#include "console/links/chiavi.h"
#include "console/maps/editor_mappe.h"
#include "console/maps/mappe.h"
#include "console/maps/pannello_relay.h"
#include "console/maps/pannello_telecamere.h"
#include "console/maps/piazzamento_dispositivi.h"
#include "console/maps/porte_mappe.h"

#include <QFile>
#include <QGuiApplication>
#include <QPainter>
#include <QSvgRenderer>
#include <array>
#include <optional>
#include <cmath>

namespace velkor {

// The four tables are empty until ClearIcons sizes them, through LoadIcone or LoadControlliIcone;
// from then on each holds TopIcone + 1 entries.
std::vector<IconaCfg> gIconePannello;
std::vector<IconaCfg> gIconeSensori;
std::vector<IconaCfg> gIconeGenerali;
std::vector<IconaCfg> gIconeRelay;
qint16 gDimIcone = 0;
qint32 gUltimaEtichetta = -1;

namespace {

constexpr int kLatoImmagine = 64; // pixels of a fixed picture as drawn from its SVG

// The fixed pictures are drawn from their SVG the first time each is asked
// for. An entry of a kind without a picture of its own holds a null picture
// and shows its default one when read.
struct StoreIcone {
    // An empty optional means not yet tried, a null picture inside it means tried and not
    // drawable. Merging the two would parse a bad resource again at every read.
    std::array<std::optional<QPixmap>, kNumImmaginiFisse> fisse; // empty until drawn
    std::optional<QPixmap> predefinita;
    // Indexed like the four gIcone tables and sized together with them in ClearIcons.
    std::vector<QPixmap> pannello, sensori, generale, relay;
};

StoreIcone& Store()
{
    // Built at the first call, not during static initialisation, so no picture container exists
    // before something asks for it.
    static StoreIcone store;
    return store;
}

// QPixmap needs a QGuiApplication. With a plain QCoreApplication, or none at all, the cast gives
// null and the callers do without pictures.
bool HaGrafica()
{
    return qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr;
}

QPixmap DisegnaSvg(const QString& risorsa)
{
    QSvgRenderer svg(risorsa);
    if (!svg.isValid())
        return {};
    QPixmap immagine(kLatoImmagine, kLatoImmagine);
    // A new pixmap has undefined contents, so it is made transparent before the SVG is painted
    // over it.
    immagine.fill(Qt::transparent);
    QPainter pittore(&immagine);
    svg.render(&pittore);
    return immagine;
}

// The picture in `posto`, drawn from the SVG resource that `risorsa()` names
// the first time it is asked for (a picture that cannot be drawn stays null,
// and is not tried again).
template <typename Risorsa>
QPixmap DisegnataUnaVolta(std::optional<QPixmap>& posto, Risorsa risorsa)
{
    // Returns before touching the cache: a call made without graphics leaves the place empty, and
    // a later call with graphics can still draw the picture.
    if (!HaGrafica())
        return {};
    if (!posto)
        posto = DisegnaSvg(risorsa());
    return *posto;
}

std::vector<QPixmap>* ImmaginiStore(qint16 tipo)
{
    StoreIcone& s = Store();
    switch (tipo) {
    case TipoIcona::Pannello: return &s.pannello;
    case TipoIcona::Sensori: return &s.sensori;
    case TipoIcona::Generale: return &s.generale;
    case TipoIcona::Relay: return &s.relay;
    default: return nullptr;
    }
}

// The picture of a kind and index when the operator chose none.
QPixmap ImmagineDefaultIcona(qint16 tipo, qint16 i)
{
    // Most indexes are also the number of the fixed picture. The exceptions are general 11, which
    // shows picture 14, general 13, which shows 11, and panel 11, which shows 14; relays use 15
    // for index 0 and 16 for any other. Sensor types share the one neutral picture.
    switch (tipo) {
    case TipoIcona::Generale:
        if (i == 11)
            return ImmagineFissa(14);
        return ImmagineFissa(i == 13 ? 11 : i);
    case TipoIcona::Pannello: return ImmagineFissa(i == 11 ? 14 : i);
    case TipoIcona::Relay: return ImmagineFissa(i == 0 ? 15 : 16);
    default: return ImmagineDefault();
    }
}

// A null picture puts the entry back to its default. An unknown kind or an index outside the array
// is ignored.
void ImpostaImmagine(qint16 tipo, qint16 i, const QPixmap& immagine)
{
    std::vector<QPixmap>* immagini = ImmaginiStore(tipo);
    if (immagini && i >= 0 && static_cast<size_t>(i) < immagini->size())
        (*immagini)[static_cast<size_t>(i)] = immagine;
}

// Every entry of a kind cleared and at its default picture.
void ClearIcons(qint16 tipo)
{
    std::vector<IconaCfg>* tabella = TabellaIcone(tipo);
    if (!tabella)
        return;
    const qint16 top = TopIcone(tipo);
    // Table and pictures are replaced in the same call, which keeps the two arrays at equal
    // length; the new null pictures read as defaults.
    tabella->assign(static_cast<size_t>(top + 1), IconaCfg{});
    if (std::vector<QPixmap>* immagini = ImmaginiStore(tipo))
        immagini->assign(static_cast<size_t>(top + 1), QPixmap());
}

// Applies the rows of one kind over freshly cleared entries. The kind must be one of the four,
// since the table pointer is used without a test. An error is logged here and ends this kind only:
// entries already read stay, and LoadIcone goes on with the next kind.
void LoadIcons(Recordset& rs, qint16 tipo)
{
    ClearIcons(tipo);
    std::vector<IconaCfg>& tabella = *TabellaIcone(tipo);
    const qint16 top = TopIcone(tipo);
    try {
        if (rs.RecordCount() == 0)
            return;
        const Criterio criterio = Criterio().Eq(QStringLiteral("tipo"), tipo);
        for (rs.FindFirst(criterio); !rs.NoMatch(); rs.FindNext(criterio)) {
            const qint16 i = rs.Intero16(QStringLiteral("idIcone"));
            // The index comes from the database, so it is checked before it is used on the table;
            // for relays, where the top is 1, a row with index 2 is skipped.
            if (i < 0 || i > top)
                continue;
            IconaCfg& voce = tabella[static_cast<size_t>(i)];
            if (rs.IsNull(QStringLiteral("FileIcone"))) {
                voce.FileIcone.clear();
                ImpostaImmagine(tipo, i, QPixmap());
            } else {
                // Trimming undoes the three blanks that SaveIcons writes for an empty text, so
                // such a row gives an empty name and the default picture.
                voce.FileIcone = rs.Testo(QStringLiteral("FileIcone")).trimmed();
                CaricaIcona(tipo, i);
            }
            if (!rs.IsNull(QStringLiteral("Descrizione")))
                voce.Descrizione = rs.Testo(QStringLiteral("Descrizione")).trimmed();
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("errore LoadIcons"));
    }
}

// LoadIcons trims what it reads, so the blanks come back as an empty text.
QString TestoOVuoto(const QString& testo)
{
    return testo.isEmpty() ? QStringLiteral("   ") : testo;
}

void SaveIcons(Recordset& rs, qint16 tipo)
{
    const std::vector<IconaCfg>& tabella = *TabellaIcone(tipo);
    for (qint16 i = 0; i <= TopIcone(tipo) && static_cast<size_t>(i) < tabella.size(); ++i) {
        // The try is inside the loop, so a row that fails is logged and the remaining ones are
        // still written.
        try {
            // Kind and index together identify a row: saving again edits the row found, and a new
            // one is added only when the search finds nothing.
            rs.FindFirst(Criterio().Eq(QStringLiteral("tipo"), tipo).Eq(QStringLiteral("idIcone"), i));
            if (rs.RecordCount() == 0 || rs.NoMatch())
                rs.AddNew();
            else
                rs.Edit();
            rs.SetCampo(QStringLiteral("tipo"), tipo);
            rs.SetCampo(QStringLiteral("idIcone"), i);
            rs.SetCampo(QStringLiteral("FileIcone"), TestoOVuoto(tabella[static_cast<size_t>(i)].FileIcone));
            rs.SetCampo(QStringLiteral("Descrizione"), TestoOVuoto(tabella[static_cast<size_t>(i)].Descrizione));
            rs.Update();
        } catch (const std::exception& e) {
            LogErrore(e, QStringLiteral("errore SaveIcons"));
        }
    }
}

// Language texts of the general state names 0..13.
constexpr std::array<qint16, 14> kTestiStati = {184, 188, 186, 183, 187, 176, 190, 192, 427, 693, 610, 197, 429, 428};
constexpr qint16 kTestoStato17 = 574;

} // namespace

qint16 TopIcone(qint16 tipo)
{
    switch (tipo) {
    case TipoIcona::Pannello:
    case TipoIcona::Generale: return 13;
    case TipoIcona::Sensori: return 20;
    case TipoIcona::Relay: return 1;
    default: return 0;
    }
}

std::vector<IconaCfg>* TabellaIcone(qint16 tipo)
{
    switch (tipo) {
    case TipoIcona::Pannello: return &gIconePannello;
    case TipoIcona::Sensori: return &gIconeSensori;
    case TipoIcona::Generale: return &gIconeGenerali;
    case TipoIcona::Relay: return &gIconeRelay;
    default: return nullptr;
    }
}

double LatoIconaMappa(qint16 dimIcone)
{
    constexpr std::array<double, 4> kLati = {480, 400, 320, 240};
    return dimIcone >= 0 && dimIcone <= 3 ? kLati[static_cast<size_t>(dimIcone)] : -1;
}

QPixmap ImmagineFissa(int n)
{
    if (n < 0 || n >= kNumImmaginiFisse)
        return {};
    return DisegnataUnaVolta(Store().fisse[static_cast<size_t>(n)], [n] {
        // The number is padded to two digits: 7 gives :/icone/img07.svg.
        return QStringLiteral(":/icone/img%1.svg").arg(n, 2, 10, QLatin1Char('0'));
    });
}

QPixmap ImmagineDefault()
{
    return DisegnataUnaVolta(Store().predefinita, [] { return QStringLiteral(":/icone/default.svg"); });
}

QPixmap IconaStore(qint16 tipo, qint16 indice)
{
    std::vector<QPixmap>* immagini = ImmaginiStore(tipo);
    // A read before any loading creates the arrays at their defaults, so callers need not call
    // LoadControlliIcone first.
    if (!immagini || immagini->empty())
        LoadControlliIcone();
    immagini = ImmaginiStore(tipo);
    if (!immagini || indice < 0 || static_cast<size_t>(indice) >= immagini->size())
        return {};
    const QPixmap& propria = (*immagini)[static_cast<size_t>(indice)];
    return propria.isNull() ? ImmagineDefaultIcona(tipo, indice) : propria;
}

QString PercorsoImmagineSicuro(const QString& nome, const QString& chi)
{
    // The name is trimmed first, so the check and the path are both made on the same text.
    const QString n = nome.trimmed();
    if (!NomeFileNudo(n)) {
        LogErrore(0, 0, NumErrore::Generico, chi + QStringLiteral(": picture name refused, not a bare file name: ") + n);
        return {};
    }
    return GetPathImmagine(n);
}

void LoadCfgDimIcone()
{
    // Set before the read, so a failure leaves size code 0 and not the previous value.
    gDimIcone = 0;
    try {
        gDimIcone = LeggiDimIcone();
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error LoadCfgDimIcone"));
    }
}

void SaveCfgDimIcone()
{
    try {
        SalvaDimIcone(gDimIcone);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error SaveCfgDimIcone"));
    }
}

void LoadControlliIcone()
{
    for (qint16 tipo : {TipoIcona::Pannello, TipoIcona::Sensori, TipoIcona::Generale, TipoIcona::Relay}) {
        // Only a kind whose table has the wrong size or whose pictures are missing is cleared;
        // kinds already loaded keep the operator's choices.
        if (TabellaIcone(tipo)->size() != static_cast<size_t>(TopIcone(tipo) + 1) || ImmaginiStore(tipo)->empty())
            ClearIcons(tipo);
    }
}

void LoadIcone()
{
    const qint16 tipi[] = {TipoIcona::Pannello, TipoIcona::Relay, TipoIcona::Sensori, TipoIcona::Generale};
    // Clearing comes before the database is touched, so a missing file or a failed opening leaves
    // every kind complete and at its defaults.
    for (qint16 tipo : tipi)
        ClearIcons(tipo);
    try {
        if (Database::TrovaFile(gPathDati, QStringLiteral("cfgico.mdb")).isEmpty())
            return; // no choice of the operator: every icon at its default
        Database db = Database::Apri(gPathDati, QStringLiteral("cfgico.mdb"));
        Recordset rs = db.SnapshotTabella(QStringLiteral("icone"));
        for (qint16 tipo : tipi)
            LoadIcons(rs, tipo);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("errore LoadIcone"));
    }
}

void CaricaIcona(qint16 tipo, qint16 indice)
{
    std::vector<IconaCfg>* tabella = TabellaIcone(tipo);
    if (!tabella || indice < 0 || static_cast<size_t>(indice) >= tabella->size())
        return;
    IconaCfg& voce = (*tabella)[static_cast<size_t>(indice)];
    QPixmap immagine;
    if (!voce.FileIcone.isEmpty()) {
        const QString percorso = PercorsoImmagineSicuro(voce.FileIcone, QStringLiteral("CaricaIcona"));
        if (!percorso.isEmpty() && QFile::exists(percorso) && HaGrafica())
            immagine.load(percorso);
        // A name that gave no picture is dropped from the table, so the next SaveIcone stores
        // blanks for it.
        if (immagine.isNull())
            voce.FileIcone.clear();
    }
    ImpostaImmagine(tipo, indice, immagine);
}

void SaveIcone(qint16 tipo)
{
    if (!TabellaIcone(tipo))
        return;
    try {
        // LoadIcone accepts a data folder without cfgico.mdb, so the file may not exist yet when
        // the first choice is saved.
        CreaDatabaseDaSchema(gPathDati, QStringLiteral("cfgico.mdb"));
        Database db = Database::Apri(gPathDati, QStringLiteral("cfgico.mdb"));
        Recordset rs = db.Dynaset(QStringLiteral("icone"));
        SaveIcons(rs, tipo);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error saveicone"));
    }
    // Outside the try: the reception window is refreshed from the pictures in memory even when
    // writing them failed.
    if (tipo == TipoIcona::Generale)
        CopiaIconeRicezione();
}

QPixmap IconaPredefinita(qint16 tipo, qint16 indice)
{
    return ImmagineDefaultIcona(tipo, indice);
}

void LeggiIconeDaForm(qint16 tipo, const std::vector<IconaCfg>& voci)
{
    std::vector<IconaCfg>* tabella = TabellaIcone(tipo);
    if (!tabella)
        return;
    // A table of the wrong size is rebuilt first; otherwise the loop below would stop at its old
    // end and drop entries from the form.
    if (tabella->size() != static_cast<size_t>(TopIcone(tipo) + 1))
        LoadControlliIcone();
    for (size_t i = 0; i < voci.size() && i < tabella->size(); ++i) {
        (*tabella)[i] = voci[i];
        // Must run before SaveIcone, since it may clear the file name just copied, and the cleared
        // name is the one to be stored.
        CaricaIcona(tipo, static_cast<qint16>(i));
    }
    SaveIcone(tipo);
}

// The arguments are in the opposite order to IconaStore. Both are qint16, so swapping them
// compiles without an error.
QPixmap SetIcona(qint16 indice, qint16 tipo)
{
    try {
        return IconaStore(tipo, indice);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error seticona"));
        return {};
    }
}

void CopiaIconeRicezione()
{
    FinestreMappe().CopiaIconeRicezione();
}

QPixmap IconaGenerale(qint16 n)
{
    return IconaStore(TipoIcona::Generale, n);
}

QString DescrizioneTipoSensore(qint16 NTipo)
{
    if (NTipo < 0 || static_cast<size_t>(NTipo) >= gIconeSensori.size())
        return {};
    return gIconeSensori[static_cast<size_t>(NTipo)].Descrizione;
}

QString TestoEtichettaIcona(qint16 tipo, qint32 numero)
{
    // These label kinds are a numbering of their own, not TipoIcona: kind 3 takes its words from
    // the language texts, not from the captions in gIconeGenerali. Numbers are checked before keys
    // and map items are read, because the icon may outlast what it stood for.
    switch (tipo) {
    case 1:
    case 4:
        if (!gKeys.Valido(numero) || gKeys[numero].Rimossa())
            return {};
        return tipo == 1 ? gKeys[numero].NomePeriferica : gKeys[numero].NomeKey;
    case 3:
        if (numero >= 0 && numero <= 13)
            return TestiLingua::Istanza().Testo(kTestiStati[static_cast<size_t>(numero)]);
        if (numero == 17)
            return TestiLingua::Istanza().Testo(kTestoStato17);
        return QStringLiteral("???");
    case 5: return DescrizioneOggettoMappa(gRichiestaSensoriMappa, static_cast<qint16>(numero));
    case 6: return DescrizioneRelay(numero);
    case 8: return DescrizioneTelecamera(numero);
    case 10:
    case 11:
        if (!gMappaInModifica.Item.Valido(numero))
            return {};
        return gMappaInModifica.Item[numero].Descrizione;
    case 12:
    case 13:
        if (!gMappe.Valido(gMappaVisualizzata) || !gMappe[gMappaVisualizzata].Item.Valido(numero))
            return {};
        return gMappe[gMappaVisualizzata].Item[numero].Descrizione;
    default: return {};
    }
}

void MostraEtichettaIcona(EtichettaIcona& etichetta, qint32 numero, double top, double left, double lato, qint16 tipo,
                          const std::function<QSizeF(const QString&)>& misura, QSizeF limiti)
{
    // Avoids measuring and placing again while the mouse stays on one icon. A hidden label is
    // always placed again, even for the same number.
    if (numero == gUltimaEtichetta && etichetta.Visibile)
        return;
    // The default argument is an invalid size, which selects the main window as bounds.
    if (!limiti.isValid() || limiti.isEmpty())
        limiti = QSizeF(gMainWidth, gMainHeight);
    etichetta.Testo = TestoEtichettaIcona(tipo, numero);
    const QSizeF dimensione = misura ? misura(etichetta.Testo) : QSizeF();
    etichetta.Larghezza = dimensione.width();
    etichetta.Altezza = dimensione.height();
    etichetta.Top = top + lato;
    // Moves the label above the icon. With top 1000, side 480, label height 300 and a limit of
    // 1700, the first place 1480 would end at 1780, so Top becomes 700 and the label ends at the
    // icon's top edge.
    if (etichetta.Top + etichetta.Altezza > limiti.height())
        etichetta.Top = etichetta.Top - lato - etichetta.Altezza;
    // Centres the label: left 1000, side 480 and width 700 give 1000 + 240 - 350 = 890.
    etichetta.Left = std::floor(left + std::floor(lato / 2) - std::floor(etichetta.Larghezza / 2));
    // At the sides the label is set in from the edge, not flush with it: 100 from the left, 150
    // from the right.
    if (etichetta.Left < 0)
        etichetta.Left = 100;
    else if (etichetta.Left + etichetta.Larghezza > limiti.width())
        etichetta.Left = limiti.width() - 150 - etichetta.Larghezza;
    etichetta.Visibile = true;
    gUltimaEtichetta = numero;
}

void ResetIcone()
{
    gIconePannello.clear();
    gIconeSensori.clear();
    gIconeGenerali.clear();
    gIconeRelay.clear();
    gDimIcone = 0;
    gUltimaEtichetta = -1;
    // The drawn SVG pictures are kept, as they depend only on the program's resources. The emptied
    // arrays are built again at the next IconaStore.
    StoreIcone& s = Store();
    s.pannello.clear();
    s.sensori.clear();
    s.generale.clear();
    s.relay.clear();
}

} // namespace velkor
