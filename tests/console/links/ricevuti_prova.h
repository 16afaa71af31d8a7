// Fixture of the tests of the record dispatch and of the receiver status
// decoding: the link fixture, every event code 1..124 known and marked as a
// panel event (the zone codes marked as zone events), the live event
// database open on a stand-alone console, an empty event queue and reception
// list, and the decoders back to the named ones.
#pragma once

#include "common/platform/database.h"
#include "console/shell/avvio.h"
#include "console/links/ricevuti.h"
#include "console/protocols/osp/stato_osp.h"
#include "console/shell/tick_principale.h"
#include "console/events/db_eventi.h"
#include "console/events/liste_ricezione.h"
#include "console/events/stato_eventi.h"
#include "tests/console/links/collegamenti_prova.h"
#include "console/base/stato_console.h"

namespace velkor::prova {

// What a test reads back of a row of the live event table.
struct RigaArchiviata {
    int servId, codPeriferica, settore, tipoEvento, zona, stato;
};

class RicevutiProva : public CollegamentiProva {
protected:
    void SetUp() override
    {
        CollegamentiProva::SetUp();
        Azzera();
        gCodiciEvento.Ridimensiona(gMaxCodEvento);
        for (qint16 c = 1; c <= gMaxCodEvento; ++c) {
            CodiceEvento& e = gCodiciEvento[c];
            e.CodEvento = c;
            e.EventodiCentrale = -1;
            e.IconaRicezione = -1;
        }
        for (qint16 c : {3, 10, 11, 12, 14, 24, 25, 27, 28})
            gCodiciEvento[c].EventodiZona = -1;
        CreaDatabaseEventi(m_dir.path(), QStringLiteral("evtres.mdb"));
        gPostazione.tipoWKS = 0;
        InitDBEventi();
    }

    void TearDown() override
    {
        Azzera();
        CollegamentiProva::TearDown();
    }

    static void Azzera()
    {
        ResetDecodificatori();
        ResetStatoOSP();
        ResetDBEventi();
        InitCodaEventi();
        Ricezione().SvuotaEventi();
        gUsaVaeViene = 0;
        gStampaInCorso = 0;
        gArchiviazioneRichiesta = 0;
        gCreaStoricoRichiesto = 0;
        gTravasaRichiesto = 0;
    }

    // A link of that type whose slot 1 (address 1) carries a peripheral of
    // that type with those sectors, with its runtime record: peripheral 7 on
    // the first link, 8 on the second... Tests change the peripheral
    // afterwards through PerifericaKey.
    static qint16 LinkConUnita(const QString& tipo, qint16 tipoPeriferica, std::initializer_list<int> settori = {})
    {
        const qint16 link = NuovoLink(tipo, 1);
        Lega(*Periferica(static_cast<qint16>(6 + link), tipoPeriferica, settori), link, 1);
        InitStatoLink();
        return link;
    }

    static void Metti(qint16 link, const QString& record)
    {
        AccodaBuffer(gStatoCollegamenti[link].ricevuti, record);
    }

    // Every row of the live event table.
    QList<RigaArchiviata> Righe() const
    {
        QList<RigaArchiviata> righe;
        Database db = Database::Apri(m_dir.path(), QStringLiteral("evtres.mdb"));
        Recordset rs = db.SnapshotTabella(QStringLiteral("eventi"));
        while (!rs.Eof()) {
            righe.append({rs.Intero("ServId"), rs.Intero("CodPeriferica"), rs.Intero("NumSettore"), rs.Intero("TipoEvento"),
                          rs.Intero("NumZona"), rs.Intero("stato")});
            rs.MoveNext();
        }
        return righe;
    }

    // The queued event records, oldest first, as kind, code, "@" zone and
    // "#" key ("N11@7#1"); the queue is emptied.
    static QStringList Coda()
    {
        QStringList testi;
        while (gCodaEventi.Conta() > 0) {
            const RecordEvento r = LeggiRecordEvento(gCodaEventi.Preleva());
            testi << QStringLiteral("%1%2@%3#%4").arg(r.Tipo).arg(r.CodEvento).arg(Val(r.ChiaveZona.right(5))).arg(r.Key);
        }
        return testi;
    }
};

} // namespace velkor::prova
