/*
 * Checks, saves, lists and prints operators, and converts per-peripheral rights between an
 * operator's record and the item data of list boxes. Each item packs a server or recorder number
 * and a code into one integer, which VociDisponibiliAlcune and DatiScelti build and ImpostaAlcune
 * takes apart. Both printouts run through StampaOperatori, which opens the destination, hands a
 * line function to the caller's callback and gathers failures into one log entry. The listing's
 * order and the operator whose card is printed come from globals that must be set beforehand.
 */
#include "console/devices/gestione_operatori.h"

#include "common/componenti/stampa.h"
#include "common/errore.h"
#include "common/errore_pendente.h"
#include "common/formato.h"
#include "common/platform/timer.h"
#include "common/platform/database.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/base/parametri.h"
#include "console/base/routine_comuni.h"
#include "console/devices/accesso_operatori.h"
#include "console/devices/avvio_video.h"
#include "console/devices/trasferimento_operatori.h"
#include "console/installation/liste_periferiche.h"

namespace velkor {

QString gCodOperatoreStampa;
qint16 gCategoriaAlcune = 0;

namespace {

constexpr int kLunghezzaCodiceOperatore = 4;
constexpr int kPrimaCategoriaVideo = 6;
constexpr qint16 kDestinazioneElenchi = 3;
// Server 2 with code 15 is packed as 2015 and split again with / and %, so codes must stay below
// 1000.
constexpr int kMoltiplicatoreDato = 1000;

// One line printed on destination 3 (column, text, line end), trapped.
using RigaOperatori = std::function<void(qint16 colonna, const QString& testo, bool aCapo)>;

// A print job on destination 3: nothing when it does not open; each line is a
// step of its own; a failed step is logged once at the end with 0 and 22.
void StampaOperatori(ErrorePendente& passi, const std::function<void(const RigaOperatori&)>& righe)
{
    IStampa* stampa = gStampa();
    bool aperta = false;
    // The flag stays false when there is no printer object or opening throws, and then no line is
    // printed; a missing printer object is not itself logged as a failure.
    if (stampa)
        passi([&] { aperta = stampa->ApriStampante(kDestinazioneElenchi); });
    if (aperta) {
        righe([&](qint16 colonna, const QString& testo, bool aCapo) {
            passi([&] { stampa->StampaLinea(kDestinazioneElenchi, colonna, testo, aCapo); });
        });
        passi([&] { stampa->ChiudiStampante(kDestinazioneElenchi); });
    }
    if (passi.Fallito())
        LogErrore(0, 22, passi.Numero(), QString());
}

} // namespace

bool CodiceNuovoOperatoreValido(const QString& testo)
{
    // Val reads leading digits, so "12ab" passes the numeric test as 12 while "0000" is refused.
    return testo.size() == kLunghezzaCodiceOperatore && Val(testo) != 0 && EsisteOperatore(testo) == 0;
}

bool RegistraOperatore()
{
    // Both values are copied before the save, so the steps after it use what was typed whatever
    // SaveOperatore leaves in the record.
    const QString codice = gOperatoreInModifica.CodOperatore;
    const QString digitata = gOperatoreInModifica.Password;
    if (!SaveOperatore())
        return false;
    if (!CodiceNessuno(codice) && codice.compare(gOperatoreCorrente.CodOperatore, Qt::CaseInsensitive) == 0)
        RicaricaOperatoreCorrente(digitata);
    // The operator is already stored at this point, so the request to the terminals does not
    // decide the result; it is made for any saved operator, with a flag telling whether a password
    // was typed.
    EseguiProtetto([&] { RichiestaRiloginTerminali(codice, !digitata.isEmpty()); },
                   QStringLiteral("error RichiestaRiloginTerminali"));
    return true;
}

// ---- the per-peripheral rights ----------------------------------------------------------

qint16 IsTIDE(const QString& testo, int x)
{
    return (x >= 1 && x <= testo.size() && testo[x - 1] == QLatin1Char('1')) ? qint16(-1) : qint16(0);
}

bool CategoriaVideo(int categoria)
{
    return categoria >= kPrimaCategoriaVideo;
}

QList<VoceAlcune> VociDisponibiliAlcune(int categoria)
{
    QList<VoceAlcune> voci;
    if (CategoriaVideo(categoria)) {
        for (const TelecameraRicezione& t : TutteLeTelecamere())
            voci.append({Format(t.IdRegistratore, QStringLiteral("00")) + QLatin1Char('-')
                             + Format(t.Numero, QStringLiteral("00")) + QLatin1Char(' ') + t.Descrizione,
                         t.IdRegistratore * kMoltiplicatoreDato + t.Numero});
        return voci;
    }
    for (int i = 1; i <= gListaTotalePeriferiche.Conta(); ++i) {
        const TPeriferica& p = gListaTotalePeriferiche[i];
        voci.append({p.Descrizione, p.ServId * kMoltiplicatoreDato + p.CodPeriferica});
    }
    return voci;
}

QList<int> DatiScelti(const TOperatore& rec, int categoria)
{
    QList<int> dati;
    for (int i = 1; i <= rec.NumAlcune && i < static_cast<int>(rec.Alcune.size()); ++i) {
        const TDirittiPeriferica& voce = rec.Alcune[static_cast<size_t>(i)];
        // Categories count from 0 but flags from 1, so category 0 is flag 1.
        if (GetFlagTIDE(categoria + 1, voce))
            dati.append(voce.ServId * kMoltiplicatoreDato + voce.CodPeriferica);
    }
    return dati;
}

void ImpostaAlcune(TOperatore& rec, int categoria, const QList<int>& scelti)
{
    if (categoria < 0 || categoria >= kCategorieComando)
        return;
    const size_t posizione = static_cast<size_t>(categoria) + 1;
    // The vector is cut or grown to the unused element 0 plus NumAlcune entries; a new entry
    // appended below then gets the index that NumAlcune has after its increase.
    rec.Alcune.resize(static_cast<size_t>(rec.NumAlcune) + 1);
    for (TDirittiPeriferica& voce : rec.Alcune)
        voce.Tide[posizione] = 0;
    for (int dato : scelti) {
        const qint16 servId = static_cast<qint16>(dato / kMoltiplicatoreDato);
        const qint16 codice = static_cast<qint16>(dato % kMoltiplicatoreDato);
        // The search skips element 0. A pair chosen twice finds the entry added the first time, so
        // no second one is made.
        auto trovata = std::find_if(rec.Alcune.begin() + 1, rec.Alcune.end(), [&](const TDirittiPeriferica& v) {
            return v.ServId == servId && v.CodPeriferica == codice;
        });
        if (trovata == rec.Alcune.end()) {
            TDirittiPeriferica nuova;
            nuova.ServId = servId;
            nuova.CodPeriferica = codice;
            rec.Alcune.push_back(nuova);
            ++rec.NumAlcune;
            // The push_back may move the vector's storage, so the iterator is taken again before
            // it is used.
            trovata = rec.Alcune.end() - 1;
        }
        trovata->Tide[posizione] = -1;
    }
}

// ---- the listing and the printouts -------------------------------------------------------

QList<VoceElencoOperatori> VociElencoOperatori()
{
    QList<VoceElencoOperatori> voci;
    try {
        Database db = Database::Apri(gPathDati, kFileOperatori);
        Recordset rs = db.SnapshotTabella(QStringLiteral("operatori"));
        for (; !rs.Eof(); rs.MoveNext()) {
            VoceElencoOperatori voce;
            voce.Codice = QLatin1Char(' ') + rs.Testo(QStringLiteral("codOperatore"));
            voce.Nome = QLatin1Char(' ');
            // A null Cognome or Nome adds nothing, so an operator without either shows a single
            // space.
            if (!rs.IsNull(QStringLiteral("Cognome")))
                voce.Nome += rs.Testo(QStringLiteral("Cognome")) + QLatin1Char(' ');
            if (!rs.IsNull(QStringLiteral("Nome")))
                voce.Nome += rs.Testo(QStringLiteral("Nome")) + QLatin1Char(' ');
            const bool perNome = gElencoAlfabetico != 0;
            const QString& chiave = perNome ? voce.Nome : voce.Codice;
            // Each row goes before the first strictly greater one, so rows whose keys differ only
            // in case keep the table's order.
            auto dopo = std::find_if(voci.begin(), voci.end(), [&](const VoceElencoOperatori& v) {
                return (perNome ? v.Nome : v.Codice).compare(chiave, Qt::CaseInsensitive) > 0;
            });
            voci.insert(dopo, voce);
        }
    } catch (const std::exception&) {
        // No database or table: an installation without operators.
    }
    return voci;
}

void StampaElencoOperatori(const QList<VoceElencoOperatori>& voci)
{
    ErrorePendente passi;
    StampaOperatori(passi, [&](const RigaOperatori& riga) {
        TestiLingua& testi = TestiLingua::Istanza();
        riga(0, testi.Testo(382) + QLatin1Char(' '), false);
        riga(8, testi.Testo(378), true);
        riga(0, QStringLiteral(" "), true);
        for (const VoceElencoOperatori& voce : voci) {
            riga(0, voce.Codice, false);
            // The name is printed one column before its heading because the entry begins with a
            // space, which puts its first letter at column 8.
            riga(7, voce.Nome, true);
        }
    });
}

void StampaSchedaOperatore()
{
    ErrorePendente passi;
    TOperatore rec;
    // A load that throws is held in the same passi, so StampaOperatori logs it with the printing
    // failures; if the printer opens, the card is still printed from what rec holds.
    passi([&] { LoadOperatore(gCodOperatoreStampa, rec, false); });
    StampaOperatori(passi, [&](const RigaOperatori& riga) {
        TestiLingua& testi = TestiLingua::Istanza();
        const QString blank = QStringLiteral(" ");
        passi([] { StampaTitolo(396); });
        riga(0, blank + testi.Testo(397), false);
        riga(0, rec.CodOperatore, true);
        riga(0, blank + testi.Testo(379), false);
        riga(0, rec.Cognome, false);
        riga(0, blank + rec.Nome, true);
        riga(0, blank + testi.Testo(399), false);
        riga(0, rec.Indirizzo, true);
        riga(0, blank + testi.Testo(400), false);
        riga(0, blank + rec.Cap, false);
        riga(0, blank + rec.Citta, false);
        riga(0, rec.Provincia, true);
        riga(0, blank + testi.Testo(380), false);
        riga(0, rec.Telefono, true);
        // Character 12 is the form feed, which ends the page after the card.
        riga(0, QString(QChar(12)), true);
    });
}

void ResetGestioneOperatori()
{
    gElencoAlfabetico = 0;
    gCodOperatoreStampa.clear();
    gCategoriaAlcune = 0;
}

} // namespace velkor
