#include "console/installation/archivio_periferiche.h"

#include "common/errore_pendente.h"
#include "common/formato.h"
#include "common/registro_errori.h"
#include "console/base/parametri.h"
#include "console/devices/alberi_uscite.h"
#include "console/devices/database_uscite.h"
#include "console/installation/archivio_sensori.h"
#include "console/installation/database_installazione.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/modifica_periferica.h"

#include <memory>

namespace velkor {

namespace {

const QString kPeriferiche = QStringLiteral("Periferiche");
const QString kSettori = QStringLiteral("Settori");

bool ErroreNumero(const std::exception& e, int numero)
{
    return NumeroDi(e) == numero;
}

// Runs an upgrade statement on its own: a statement that fails (a column that
// is already there) is passed over; what fails afterwards is logged by the
// procedure that goes on.
void EseguiAggiornamento(Database& db, const QString& sql)
{
    try {
        db.Execute(sql);
    } catch (const std::exception&) {
    }
}

void CreaTabellaSettori(Database& db)
{
    EseguiAggiornamento(db, QStringLiteral("CREATE TABLE Settori (CodPeriferica INTEGER, NumSettore INTEGER, "
                                           "Descrizione TEXT(30), Attivo BIT, CodiceUso TEXT(4), MappaTop REAL, "
                                           "MappaLeft REAL, NoteSett TEXT)"));
    // An index cannot take the table's own name here.
    EseguiAggiornamento(db, QStringLiteral("CREATE INDEX IdxSettori ON Settori (CodPeriferica ASC, NumSettore ASC)"));
}

// The three relay-enable columns that older databases lack, added in place;
// then the record set is opened again on the first row.
void AggiungiColonneRele(Database& db, Recordset& rs)
{
    rs.Chiudi();
    for (const char* colonna : {"AbilitaReleCentrale", "AbilitaReleCentrale1", "AbilitaReleCentrale2"})
        EseguiAggiornamento(db, QStringLiteral("ALTER TABLE Periferiche ADD COLUMN %1 BIT").arg(QLatin1String(colonna)));
    rs = db.SnapshotTabella(kPeriferiche);
}

Criterio PerCodice(qint16 CodPeriferica)
{
    return Criterio().Eq(QStringLiteral("codperiferica"), CodPeriferica);
}

Recordset RighePeriferica(const Database& db, const QString& tabella, qint16 CodPeriferica)
{
    return RighePerCodice(db, tabella, QStringLiteral("codperiferica"), CodPeriferica);
}

Tabella1<TSensore> IngressiScheda(const TSlot& scheda)
{
    Tabella1<TSensore> ingressi(kIngressiSlot);
    for (int j = 1; j <= kIngressiSlot; ++j)
        ingressi[j] = scheda.Ingressi[j];
    return ingressi;
}

void ScriviRigaPeriferica(Recordset& rs, const TPeriferica& rec)
{
    rs.SetCampo(QStringLiteral("codPeriferica"), rec.CodPeriferica);
    rs.SetCampo(QStringLiteral("descrizione"), rec.Descrizione);
    rs.SetCampo(QStringLiteral("breve"), rec.Breve);
    rs.SetCampo(QStringLiteral("locazione"), rec.Locazione);
    rs.SetCampo(QStringLiteral("coduso"), rec.CodiceUso);
    rs.SetCampo(QStringLiteral("tipo"), rec.Tipo);
    rs.SetCampo(QStringLiteral("AbilitaReleCentrale"), rec.AbilitaReleCentrale != 0 ? -1 : 0);
    rs.SetCampo(QStringLiteral("AbilitaReleCentrale1"), rec.AbilitaReleCentrale1 != 0 ? -1 : 0);
    rs.SetCampo(QStringLiteral("AbilitaReleCentrale2"), rec.AbilitaReleCentrale2 != 0 ? -1 : 0);
    rs.SetCampo(QStringLiteral("Telecomandi"), rec.Telecomandi);
    for (int i = 1; i <= kNumAusiliari; ++i)
        rs.SetCampo(QStringLiteral("Ausiliare") + QString::number(i), GetAusiliare(rec, i));
    rs.SetCampo(QStringLiteral("note"), rec.Note);
    rs.SetCampo(QStringLiteral("MappaTop"), rec.MappaTop);
    rs.SetCampo(QStringLiteral("MappaLeft"), rec.MappaLeft);
}

} // namespace

// ---- reading -----------------------------------------------------------------

namespace {

// The columns of Periferiche that a peripheral is read from, looked up once
// per record set (a missing one is reported when it is read, by its name).
struct ColonnePeriferica {
    explicit ColonnePeriferica(const Recordset& rs)
        : descrizione(rs, QStringLiteral("descrizione"))
        , breve(rs, QStringLiteral("breve"))
        , locazione(rs, QStringLiteral("locazione"))
        , telecomandi(rs, QStringLiteral("Telecomandi"))
        , note(rs, QStringLiteral("note"))
        , coduso(rs, QStringLiteral("coduso"))
        , tipo(rs, QStringLiteral("tipo"))
        , mappaTop(rs, QStringLiteral("MappaTop"))
        , mappaLeft(rs, QStringLiteral("MappaLeft"))
        , abilitaRele1(rs, QStringLiteral("AbilitaReleCentrale1"))
        , abilitaRele2(rs, QStringLiteral("AbilitaReleCentrale2"))
        , abilitaRele(rs, QStringLiteral("AbilitaReleCentrale"))
    {
        for (int i = 1; i <= kNumAusiliari; ++i)
            ausiliari.emplace_back(rs, QStringLiteral("Ausiliare") + QString::number(i));
    }

    ColonnaLetta descrizione, breve, locazione, telecomandi, note, coduso, tipo, mappaTop, mappaLeft;
    ColonnaLetta abilitaRele1, abilitaRele2, abilitaRele;
    std::vector<ColonnaLetta> ausiliari; // inputs 1..kNumAusiliari at 0..
};

// ReadPeriferica with the columns of rs looked up already; when the row
// upgrades the table, rs and its columns are replaced.
void LeggiPeriferica(Database& db, Recordset& rs, ColonnePeriferica& c, qint16 ServId, qint16 CodPeriferica,
                     TPeriferica& rec)
{
    ErrorePendente passo;
    rec.ServId = ServId;
    rec.CodPeriferica = CodPeriferica;
    passo([&] {
        LeggiSeNonNull(rs, c.descrizione, rec.Descrizione);
        LeggiTrimSeNonNull(rs, c.breve, rec.Breve);
        LeggiSeNonNull(rs, c.locazione, rec.Locazione);
        LeggiSeNonNull(rs, c.telecomandi, rec.Telecomandi);
    });
    passo([&] {
        for (int i = 1; i <= kNumAusiliari; ++i) {
            const ColonnaLetta& colonna = c.ausiliari[static_cast<size_t>(i - 1)];
            const QVariant& v = rs.CampoIn(colonna.posizione, colonna.nome);
            if (v.isNull())
                continue;
            const QString testo = v.toString();
            SetAusiliare(rec, i, testo);
            if (i == 1)
                rec.IngressiAusiliari = Mid(testo, 5, 1) == QLatin1String("1") ? -1 : 0;
        }
    });
    passo([&] {
        LeggiSeNonNull(rs, c.note, rec.Note);
        LeggiSeNonNull(rs, c.coduso, rec.CodiceUso);
        const QVariant& tipo = rs.CampoIn(c.tipo.posizione, c.tipo.nome);
        if (!tipo.isNull()) {
            rec.Tipo = static_cast<qint16>(tipo.toInt());
            rec.Settori[0].Attivo = TipoConSettori(rec.Tipo) ? 0 : -1;
            rec.NumSlot = NumSlotTipo(rec.Tipo);
        }
    });
    passo([&] {
        LeggiSeNonNull(rs, c.mappaTop, rec.MappaTop);
        LeggiSeNonNull(rs, c.mappaLeft, rec.MappaLeft);
    });
    passo([&] {
        if (TipoTavelo(rec.Tipo))
            LoadSlotLineeZone(db, CodPeriferica, rec);
        else if (TipoBrisko(rec.Tipo))
            LoadZoneBrisko(db, CodPeriferica, rec);
    });
    passo([&] {
        bool colonnaMancante = false;
        const std::pair<const ColonnaLetta*, qint16*> abilitazioni[] = {{&c.abilitaRele1, &rec.AbilitaReleCentrale1},
                                                                       {&c.abilitaRele2, &rec.AbilitaReleCentrale2},
                                                                       {&c.abilitaRele, &rec.AbilitaReleCentrale}};
        for (const auto& [colonna, campo] : abilitazioni) {
            try {
                LeggiFlagSeNonNull(rs, *colonna, *campo);
            } catch (const std::exception& e) {
                if (!ErroreNumero(e, NumErrore::ColonnaMancante))
                    throw;
                colonnaMancante = true;
            }
        }
        if (colonnaMancante) {
            AggiungiColonneRele(db, rs);
            c = ColonnePeriferica(rs);
        }
    });
    passo([&] {
        if (TipoConSettori(rec.Tipo))
            LoadSettori(db, CodPeriferica, rec);
    });
    if (TipoBrisko(rec.Tipo)) {
        passo([&] { LoadElementi(db, CodPeriferica, rec); });
        passo([&] { LoadListaRele(rec); });
        passo([&] { LoadListaElemAttuazione(rec); });
        passo([&] { LoadListaTrasmDevice(rec); });
        passo([&] { LoadAutoRele(rec); });
        passo([&] { LoadAutoTrasmDevice(rec); });
        passo([&] { LoadAutoElemAttuazione(rec); });
    } else {
        passo([&] { LoadSensori(db, CodPeriferica, rec); });
        passo([&] { LoadListaRele(rec); });
        passo([&] { LoadListaTelecom(rec); });
        passo([&] { LoadAutoTelecom(rec); });
        passo([&] { LoadAutoRele(rec); });
    }
    passo.LogSeFallito(QStringLiteral("errore ReadPeriferica"));
}

} // namespace

void ReadPeriferica(Database& db, Recordset& rs, qint16 ServId, qint16 CodPeriferica, TPeriferica& rec)
{
    ColonnePeriferica colonne(rs);
    LeggiPeriferica(db, rs, colonne, ServId, CodPeriferica, rec);
}

void LoadPeriferica(qint16 ServId, qint16 CodPeriferica, TPeriferica& rec)
{
    clearperiferica(ServId, CodPeriferica, rec);
    try {
        Database db = ApriDBServer(ServId);
        Recordset rs = RighePeriferica(db, kPeriferiche, CodPeriferica);
        rs.FindFirst(PerCodice(CodPeriferica));
        if (!rs.NoMatch())
            ReadPeriferica(db, rs, ServId, CodPeriferica, rec);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("errore LoadPeriferica"));
    }
    LoadModificaPeriferica(ServId, CodPeriferica, rec);
}

int ContaPerifericheServer(qint16 ServId)
{
    if (ServId <= 0)
        return 0;
    try {
        return ApriDBServer(ServId).Snapshot(QStringLiteral("SELECT COUNT(*) AS n FROM Periferiche")).Intero(QStringLiteral("n"));
    } catch (const std::exception&) {
        return 0;
    }
}

void AnticipaPerifericheServer(qint16 ServId)
{
    if (ServId <= 0 || !SessioneCaricamento::Attiva())
        return;
    try {
        const Database db = ApriDBServer(ServId);
        db.AnticipaTabella(kPeriferiche);
        AnticipaRighePerCodice(db);
    } catch (const std::exception&) {
        // Read as the load goes: LoadPerifericheServer reports the failure.
    }
}

void LoadPerifericheServer(qint16 ServId)
{
    if (ServId <= 0)
        return;
    // Every database and table of the load once: inside the load of the
    // lists this joins its session.
    SessioneCaricamento sessione;
    qint16 codice = 0;
    try {
        Database db = ApriDBServer(ServId);
        Recordset rs = db.SnapshotTabella(kPeriferiche);
        // The stamps of the server, by peripheral code.
        QHash<qint64, Recordset> stamp;
        try {
            Database modifiche = ApriDBDati(kFileModifica);
            stamp = modifiche.SnapshotPerGruppo(QStringLiteral("SELECT * FROM Periferiche WHERE ServId = ?"), {ServId},
                                                QStringLiteral("codPeriferica"));
        } catch (const std::exception&) {
            // Without the stamps every peripheral reads the unknown stamp.
        }
        if (rs.RecordCount() == 0)
            return;
        RiservaListaTotale(rs.RecordCount());
        ColonnePeriferica colonne(rs);
        for (rs.MoveFirst(); !rs.Eof(); rs.MoveNext()) {
            codice = static_cast<qint16>(rs.Intero(QStringLiteral("codperiferica")));
            TPeriferica& voce = NuovaVoceListaTotale();
            clearperiferica(ServId, codice, voce);
            LeggiPeriferica(db, rs, colonne, ServId, codice, voce);
            auto it = stamp.find(codice);
            if (it != stamp.end())
                ReadModificaPeriferica(*it, ServId, codice, voce);
            else
                voce.UltimaModifica = kModificaSconosciuta;
        }
    } catch (const std::exception& e) {
        // The peripherals read so far stay; the rest of the server is left
        // out, and the log says which server and why.
        LogErrore(e, QStringLiteral("errore LoadPerifericheServer: server %1, from peripheral %2 on not loaded: %3")
                         .arg(ServId)
                         .arg(codice)
                         .arg(QString::fromUtf8(e.what())));
    }
    LasciaDBServer(ServId);
}

// ---- sectors -----------------------------------------------------------------

void ReadSettoriPeriferica(const Recordset& rs, TPeriferica& rec)
{
    ErrorePendente passo;
    for (int n = 0; n <= kMaxSettori; ++n)
        clearsettore(static_cast<qint16>(n), rec.Settori[n]);
    for (int n = 1; n <= 8; ++n) {
        TSettore& s = rec.Settori[n];
        const QString i = QString::number(n);
        const QString posizione = n == 1 ? QString() : i;
        passo([&] { LeggiSeNonNull(rs, QStringLiteral("coduso") + i, s.CodiceUso); });
        passo([&] { LeggiSeNonNull(rs, QStringLiteral("Settore") + i, s.Descrizione); });
        passo([&] { LeggiFlagSeNonNull(rs, QStringLiteral("Attivo") + i, s.Attivo); });
        passo([&] { LeggiSeNonNull(rs, QStringLiteral("Note") + i, s.NoteSett); });
        passo([&] { LeggiSeNonNull(rs, QStringLiteral("MappaTop") + posizione, s.MappaTop); });
        passo([&] { LeggiSeNonNull(rs, QStringLiteral("MappaLeft") + posizione, s.MappaLeft); });
    }
    passo.LogSeFallito(QStringLiteral("errore ReadSettoriPeriferica"));
}

void TravasaSettori(Database& db)
{
    ErrorePendente passo;
    passo([&] {
        Recordset rs = db.SnapshotTabella(kPeriferiche);
        TransazioneFacoltativa transazione(db);
        auto rec = std::make_unique<TPeriferica>();
        for (; !rs.Eof(); rs.MoveNext()) {
            passo([&] {
                if (rs.IsNull(QStringLiteral("tipo")))
                    return;
                *rec = TPeriferica();
                rec->CodPeriferica = static_cast<qint16>(rs.Intero(QStringLiteral("codperiferica")));
                rec->Tipo = static_cast<qint16>(rs.Intero(QStringLiteral("tipo")));
                if (!TipoConSettori(rec->Tipo))
                    return;
                ReadSettoriPeriferica(rs, *rec);
                SaveSettori(db, *rec);
            });
        }
        transazione.Commit();
    });
    passo.LogSeFallito(QStringLiteral("error TravasaSettori"));
}

void LoadSettori(Database& db, qint16 CodPeriferica, TPeriferica& rec)
{
    try {
        Recordset rs;
        try {
            rs = RighePeriferica(db, kSettori, CodPeriferica);
        } catch (const std::exception& e) {
            if (!ErroreNumero(e, NumErrore::TabellaMancante))
                throw;
            // An older database keeps its sectors in the peripheral rows:
            // the table is made and filled from them once.
            CreaTabellaSettori(db);
            TravasaSettori(db);
            rs = RighePeriferica(db, kSettori, CodPeriferica);
        }
        // Every row is of this peripheral already.
        const ColonnaLetta numero(rs, QStringLiteral("NumSettore"));
        const ColonnaLetta descrizione(rs, QStringLiteral("Descrizione"));
        const ColonnaLetta codiceUso(rs, QStringLiteral("CodiceUso"));
        const ColonnaLetta attivo(rs, QStringLiteral("Attivo"));
        const ColonnaLetta note(rs, QStringLiteral("NoteSett"));
        const ColonnaLetta top(rs, QStringLiteral("MappaTop"));
        const ColonnaLetta left(rs, QStringLiteral("MappaLeft"));
        for (; !rs.Eof(); rs.MoveNext()) {
            const QVariant& valore = rs.CampoIn(numero.posizione, numero.nome);
            if (valore.isNull())
                continue;
            const int n = valore.toInt();
            if (n > kMaxSettori)
                continue;
            TSettore& s = rec.Settori.at(static_cast<size_t>(n));
            LeggiSeNonNull(rs, descrizione, s.Descrizione);
            LeggiSeNonNull(rs, codiceUso, s.CodiceUso);
            LeggiFlagSeNonNull(rs, attivo, s.Attivo);
            LeggiSeNonNull(rs, note, s.NoteSett);
            LeggiSeNonNull(rs, top, s.MappaTop);
            LeggiSeNonNull(rs, left, s.MappaLeft);
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error Load Settori"));
    }
}

void SaveSettori(Database& db, const TPeriferica& rec)
{
    try {
        Recordset rs;
        const QString dove = QStringLiteral("CodPeriferica = ?");
        try {
            rs = db.Dynaset(kSettori, dove, {rec.CodPeriferica});
        } catch (const std::exception& e) {
            if (!ErroreNumero(e, NumErrore::TabellaMancante))
                throw;
            CreaTabellaSettori(db);
            rs = db.Dynaset(kSettori, dove, {rec.CodPeriferica});
        }
        const int settori = MaxSettori(rec.Tipo);
        for (int n = 1; n <= settori; ++n) {
            const TSettore& s = rec.Settori[n];
            ScriviRiga(
                rs, Criterio().Eq(QStringLiteral("CodPeriferica"), rec.CodPeriferica).Eq(QStringLiteral("NumSettore"), n),
                [&](Recordset& riga) {
                    riga.SetCampo(QStringLiteral("CodPeriferica"), rec.CodPeriferica);
                    riga.SetCampo(QStringLiteral("NumSettore"), n);
                    riga.SetCampo(QStringLiteral("Attivo"), s.Attivo != 0 ? -1 : 0);
                    riga.SetCampo(QStringLiteral("Descrizione"), s.Descrizione);
                    riga.SetCampo(QStringLiteral("CodiceUso"), s.CodiceUso);
                    riga.SetCampo(QStringLiteral("MappaTop"), s.MappaTop);
                    riga.SetCampo(QStringLiteral("MappaLeft"), s.MappaLeft);
                    riga.SetCampo(QStringLiteral("NoteSett"), s.NoteSett);
                },
                Aggiornamento::UnaVolta);
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("Error save settori "));
    }
}

// ---- slot cards, lines and zones -------------------------------------------------

void LoadSlots(Database& db, qint16 CodPeriferica, TPeriferica& rec)
{
    try {
        Recordset rs = RighePeriferica(db, QStringLiteral("Slot"), CodPeriferica);
        for (; !rs.Eof(); rs.MoveNext()) {
            const int n = rs.Intero(QStringLiteral("NumSlot"));
            if (n < 1 || n > 7)
                continue;
            TSlot& s = rec.Slot[n];
            LeggiTrimSeNonNull(rs, QStringLiteral("descrizione"), s.Descrizione);
            LeggiSeNonNull(rs, QStringLiteral("CodEprom"), s.CodEprom);
            LeggiSeNonNull(rs, QStringLiteral("Attivo"), s.Attivo);
            LeggiSeNonNull(rs, QStringLiteral("Tipo"), s.Tipo);
            LeggiTrimSeNonNull(rs, QStringLiteral("Canale1"), s.Canale[1]);
            LeggiTrimSeNonNull(rs, QStringLiteral("Canale2"), s.Canale[2]);
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("errore LoadSlots"));
    }
}

void LoadLinee(Database& db, qint16 CodPeriferica, TPeriferica& rec)
{
    try {
        Recordset rs = RighePeriferica(db, QStringLiteral("Linee"), CodPeriferica);
        for (; !rs.Eof(); rs.MoveNext()) {
            const int l = rs.Intero(QStringLiteral("numlinea"));
            const int s = rs.Intero(QStringLiteral("numslot"));
            if (l < 1 || l > kLineeSlot || s < 1 || s > rec.NumSlot || s > kMaxSlot)
                continue;
            TLineaAna& linea = rec.Slot[s].Linee[l];
            LeggiTrimSeNonNull(rs, QStringLiteral("descrizione"), linea.Descrizione);
            LeggiSeNonNull(rs, QStringLiteral("attiva"), linea.attiva);
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("errore LoadLinee"));
    }
}

void LoadZone(Database& db, qint16 CodPeriferica, TPeriferica& rec)
{
    try {
        Recordset rs = RighePeriferica(db, QStringLiteral("Zone"), CodPeriferica);
        for (; !rs.Eof(); rs.MoveNext()) {
            const int l = rs.Intero(QStringLiteral("numlinea"));
            const int s = rs.Intero(QStringLiteral("numslot"));
            const int z = rs.Intero(QStringLiteral("numzona"));
            const QString nome = Trim(rs.Testo(QStringLiteral("descrizione")));
            if (l >= 1 && l <= kLineeSlot && s >= 1 && s <= rec.NumSlot && s <= kMaxSlot && z >= 1 && z <= 99) {
                if (nome.isEmpty())
                    continue;
                TLineaAna& linea = rec.Slot[s].Linee[l];
                if (z > Val(linea.NumZone)) {
                    linea.NumZone = Format(z);
                    if (linea.NomiZone.Conta() < z)
                        linea.NomiZone.Ridimensiona(z);
                }
                linea.NomiZone[z] = nome;
            } else if (l == 0 && s >= 1 && s <= 9999 && z > 0) {
                if (z > rec.NumZoneBrisko) {
                    // The positions skipped have no row of their own (a zone
                    // deleted earlier): they stay out of the lists and the save.
                    const int primaNuova = rec.NumZoneBrisko + 1;
                    NewZona(static_cast<qint16>(z), rec);
                    for (int p = primaNuova; p < z; ++p)
                        rec.ZoneBrisko[p].Numero = -1;
                }
                TZonaBrisko& zona = rec.ZoneBrisko[z];
                zona.Codice = static_cast<qint16>(s);
                zona.Numero = static_cast<qint16>(z);
                zona.Descrizione = nome;
            }
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("errore LoadLinee"));
    }
}

void LoadSlotLineeZone(Database& db, qint16 CodPeriferica, TPeriferica& rec)
{
    LoadSlots(db, CodPeriferica, rec);
    LoadLinee(db, CodPeriferica, rec);
    LoadZone(db, CodPeriferica, rec);
}

void LoadZoneBrisko(Database& db, qint16 CodPeriferica, TPeriferica& rec)
{
    LoadZone(db, CodPeriferica, rec);
}

void SaveSlots(Database& db, const TPeriferica& rec)
{
    try {
        Recordset rs = db.Dynaset(QStringLiteral("Slot"), QStringLiteral("CodPeriferica = ?"), {rec.CodPeriferica});
        for (int n = 1; n <= rec.NumSlot && n <= kMaxSlot; ++n) {
            const TSlot& s = rec.Slot[n];
            ScriviRiga(rs, Criterio().Eq(QStringLiteral("CodPeriferica"), rec.CodPeriferica).Eq(QStringLiteral("NumSlot"), n),
                       [&](Recordset& riga) {
                           riga.SetCampo(QStringLiteral("codperiferica"), rec.CodPeriferica);
                           riga.SetCampo(QStringLiteral("numslot"), n);
                           riga.SetCampo(QStringLiteral("descrizione"), s.Descrizione);
                           riga.SetCampo(QStringLiteral("CodEprom"), s.CodEprom);
                           riga.SetCampo(QStringLiteral("Attivo"), s.Attivo);
                           riga.SetCampo(QStringLiteral("Tipo"), s.Tipo);
                           riga.SetCampo(QStringLiteral("Canale1"), s.Canale[1]);
                           riga.SetCampo(QStringLiteral("Canale2"), s.Canale[2]);
                       });
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error SaveSlots"));
    }
}

void SaveLinee(Database& db, const TPeriferica& rec)
{
    try {
        Recordset rs = db.Dynaset(QStringLiteral("Linee"), QStringLiteral("codperiferica = ?"), {rec.CodPeriferica});
        for (int s = 1; s <= rec.NumSlot && s <= kMaxSlot; ++s) {
            if (rec.Slot[s].Tipo != 1)
                continue;
            for (int l = 1; l <= kLineeSlot; ++l) {
                const TLineaAna& linea = rec.Slot[s].Linee[l];
                ScriviRiga(rs,
                           PerCodice(rec.CodPeriferica).Eq(QStringLiteral("numslot"), s).Eq(QStringLiteral("numlinea"), l),
                           [&](Recordset& riga) {
                               riga.SetCampo(QStringLiteral("codperiferica"), rec.CodPeriferica);
                               riga.SetCampo(QStringLiteral("numlinea"), l);
                               riga.SetCampo(QStringLiteral("numslot"), s);
                               riga.SetCampo(QStringLiteral("descrizione"), linea.Descrizione);
                               riga.SetCampo(QStringLiteral("attiva"), linea.attiva);
                           });
            }
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error SaveLinee"));
    }
}

void SaveZone(Database& db, const TPeriferica& rec)
{
    try {
        Recordset rs = db.Dynaset(QStringLiteral("Zone"), QStringLiteral("codperiferica = ?"), {rec.CodPeriferica});
        for (int s = 1; s <= rec.NumSlot && s <= kMaxSlot; ++s) {
            if (rec.Slot[s].Tipo != 1)
                continue;
            for (int l = 1; l <= kLineeSlot; ++l) {
                const TLineaAna& linea = rec.Slot[s].Linee[l];
                const int zone = static_cast<int>(Val(linea.NumZone));
                for (int z = 1; z <= zone && z <= linea.NomiZone.Conta(); ++z) {
                    const QString& nome = linea.NomiZone[z];
                    if (nome.isEmpty())
                        continue;
                    ScriviRiga(rs,
                               PerCodice(rec.CodPeriferica)
                                   .Eq(QStringLiteral("numslot"), s)
                                   .Eq(QStringLiteral("numlinea"), l)
                                   .Eq(QStringLiteral("numzona"), z),
                               [&](Recordset& riga) {
                                   riga.SetCampo(QStringLiteral("codperiferica"), rec.CodPeriferica);
                                   riga.SetCampo(QStringLiteral("numlinea"), l);
                                   riga.SetCampo(QStringLiteral("numslot"), s);
                                   riga.SetCampo(QStringLiteral("numzona"), z);
                                   riga.SetCampo(QStringLiteral("descrizione"), nome);
                               });
                }
            }
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error SaveZone"));
    }
}

void SaveZoneBrisko(Database& db, const TPeriferica& rec)
{
    try {
        Recordset rs = db.Dynaset(QStringLiteral("Zone"), QStringLiteral("codperiferica = ?"), {rec.CodPeriferica});
        for (int z = 1; z <= rec.NumZoneBrisko; ++z) {
            const TZonaBrisko& zona = rec.ZoneBrisko[z];
            if (zona.Numero <= 0)
                continue;
            ScriviRiga(rs,
                       PerCodice(rec.CodPeriferica)
                           .Eq(QStringLiteral("numslot"), zona.Codice)
                           .Eq(QStringLiteral("numlinea"), 0)
                           .Eq(QStringLiteral("numzona"), z),
                       [&](Recordset& riga) {
                           riga.SetCampo(QStringLiteral("codperiferica"), rec.CodPeriferica);
                           riga.SetCampo(QStringLiteral("numlinea"), 0);
                           riga.SetCampo(QStringLiteral("numslot"), zona.Codice);
                           riga.SetCampo(QStringLiteral("numzona"), z);
                           riga.SetCampo(QStringLiteral("descrizione"), zona.Descrizione);
                       });
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error SaveZoneBrisko"));
    }
}

// ---- saving --------------------------------------------------------------------

bool SavePeriferica(TPeriferica& rec)
{
    bool salvata = false;
    return SavePeriferica(rec, salvata);
}

bool SavePeriferica(TPeriferica& rec, bool& salvata)
{
    bool nuovo = false;
    bool rigaScritta = false;
    salvata = false;
    ErrorePendente passo;
    passo([&] {
        Database db = ApriDBServer(rec.ServId);
        TransazioneFacoltativa transazione(db);
        passo([&] {
            Recordset rs = db.Dynaset(kPeriferiche, QStringLiteral("codperiferica = ?"), {rec.CodPeriferica});
            if (rs.RecordCount() == 0) {
                rs.AddNew();
                nuovo = true;
            } else {
                rs.FindFirst(PerCodice(rec.CodPeriferica));
                nuovo = rs.NoMatch();
                if (nuovo)
                    rs.AddNew();
                else
                    rs.Edit();
            }
            ScriviRigaPeriferica(rs, rec);
            rigaScritta = UpdateRecordset(rs);
        });
        passo([&] {
            if (TipoConSettori(rec.Tipo))
                SaveSettori(db, rec);
        });
        passo([&] {
            if (rec.NumSensori > 0) {
                DelSensori(db, rec.CodPeriferica, rec.Sensori, rec.NumSensori, 0, 0, 0);
                SaveSensori(db, rec.CodPeriferica, rec.Sensori, rec.NumSensori, 0, 0, 0);
            }
        });
        passo([&] {
            if (TipoTavelo(rec.Tipo)) {
                SaveSlots(db, rec);
                SaveLinee(db, rec);
                SaveZone(db, rec);
                for (int j = 1; j <= rec.NumSlot && j <= kMaxSlot; ++j) {
                    const TSlot& scheda = rec.Slot[j];
                    const qint16 s = static_cast<qint16>(j);
                    if (scheda.Tipo == 0) {
                        SaveSensori(db, rec.CodPeriferica, IngressiScheda(scheda), kIngressiSlot, s, 0, 0);
                    } else if (scheda.Tipo == 1) {
                        for (qint16 l = 1; l <= kLineeSlot; ++l) {
                            for (qint16 m = 1; m <= kModuliLinea; ++m) {
                                const TModuloLinea& modulo = scheda.Linee[l].Moduli[m];
                                if (modulo.Num <= 0)
                                    continue;
                                DelSensori(db, rec.CodPeriferica, modulo.Sensori, modulo.Num, s, l, m);
                                SaveSensori(db, rec.CodPeriferica, modulo.Sensori, modulo.Num, s, l, m);
                            }
                        }
                    }
                }
            } else if (TipoBrisko(rec.Tipo)) {
                DelZoneBrisko(db, rec);
                SaveZoneBrisko(db, rec);
                for (int z = 1; z <= rec.NumZoneBrisko; ++z) {
                    const TZonaBrisko& zona = rec.ZoneBrisko[z];
                    if (zona.NumElementi < 1)
                        continue;
                    DelSensori(db, rec.CodPeriferica, zona.Elementi, zona.NumElementi, static_cast<qint16>(-z), 0, 0);
                    SaveSensori(db, rec.CodPeriferica, zona.Elementi, zona.NumElementi, static_cast<qint16>(-z), 0, 0);
                }
            }
        });
        transazione.Commit();
        salvata = rigaScritta;
    });
    if (TipoBrisko(rec.Tipo)) {
        passo([&] { SaveRele(rec); });
        passo([&] { SaveAutoRele(rec); });
        passo([&] { SaveElemAttuazione(rec); });
        passo([&] { SaveAutoElemAttuazione(rec); });
        passo([&] { SaveTrasmDevice(rec); });
        passo([&] { SaveAutoTrasmDevice(rec); });
        passo([&] { CreaTreeRelePeriferica(); });
    } else {
        passo([&] { SaveTelecom(rec); });
        passo([&] { SaveAutoTelecom(rec); });
        passo([&] { SaveRele(rec); });
        passo([&] { SaveAutoRele(rec); });
        passo([&] { CreaTreeTelecomandi(); });
        passo([&] { CreaTreeRelePeriferica(); });
    }
    // A peripheral whose row the database refused gets no stamp that says
    // it changed.
    if (salvata)
        passo([&] { SaveModificaPeriferica(rec, 0); });
    passo.LogSeFallito(QStringLiteral("error SavePeriferica"));
    return nuovo;
}

} // namespace velkor
