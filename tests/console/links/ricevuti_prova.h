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
#include "tests/support/codici_evento_prova.h"
#include "tests/support/pty.h"
#include "tests/support/simulatore_ricevitore.h"
#include "console/base/stato_console.h"

#include <QTest>
#include <functional>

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
        CodiciEventoDiCentrale();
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

    // A receiver unit on the pseudo-terminal's line: unit 7 of type 1 at
    // address 1 of a receiver link on COM1, sectors 1 and 2, its sensor 7
    // "Porta caveau" in sector 2 (changed further by `prepara`); the simulated
    // receiver reports zone 7 of sector 2 in state 4 with B2.2 (event 11).
    // Returns the link.
    qint16 UnitaSulRicevitore(const Pty& pty, SimulatoreRicevitore& sim,
                              const std::function<void(TPeriferica&)>& prepara = {})
    {
        ScriviFile("porte.ini", ("1=" + pty.PercorsoSlave() + "\n").toLocal8Bit());
        sim.ImpostaStato(1, 1, {0x08, 0x00, 0x00, 0x00});
        sim.ImpostaStato(1, 2, {0x08, 0x02, 0x04, 0x07});
        const qint16 lir = NuovoLink(TipoLink::LIR, 1, 1);
        auto rec = Periferica(7, 1, {1, 2});
        rec->NumSensori = 7;
        rec->Sensori.Ridimensiona(7);
        rec->Sensori[7].Descrizione = QStringLiteral("Porta caveau");
        rec->Sensori[7].Settore = 2;
        if (prepara)
            prepara(*rec);
        Lega(*rec, lir, 1);
        InitStatoLink();
        OpenMultiCom();
        LoadEnquireListe();
        return lir;
    }

    // Ticks the link and serves the simulator until the key has the event up
    // (at most 1000 ticks).
    static bool AttendiEvento(qint16 link, SimulatoreRicevitore& sim, qint16 key, qint16 codice)
    {
        for (int t = 0; t < 1000 && !EventoAttivo(key, codice); ++t) {
            FrmComm::Istanza().Tick(link);
            sim.Servi(3);
            QTest::qWait(1);
        }
        return EventoAttivo(key, codice);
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
