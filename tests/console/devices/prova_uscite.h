// Fixture of the tests of the panel outputs: keys built the way the console
// builds them (panels bound to slots of one receiver link), the event codes
// 1..124 known, codes 11 and 12 triggering activations (11 also a zone
// event), a stand-alone station 1/0 (station code 100) with operator "0042"
// logged in, empty trees and empty reception list.
#pragma once

#include "common/formato.h"
#include "console/devices/alberi_uscite.h"
#include "console/devices/operatori.h"
#include "console/events/coda_comandi.h"
#include "console/events/liste_ricezione.h"
#include "tests/console/links/collegamenti_prova.h"

#include <QStringList>

namespace velkor::prova {

// Pairs of entries whose four numbers, written one after the other without a
// separator (plain, or in the digit widths that grow with the value: code
// "00"/"000", peripheral "000", sector "0"/"00", sensor "000"), read alike:
// neither may ever trigger the other's device.
struct CoppiaCollisione {
    TAutoAttivazione a, b;
};
inline const CoppiaCollisione kCoppieCollisione[] = {
    {{12, 3, 4, 567, 0}, {1, 23, 4, 567, 0}},
    {{120, 31, 1, 5, 0}, {12, 3, 11, 5, 0}}, // both 1200311005 in those widths
    {{12, 7, 11, 0, 0}, {12, 7, 1, 1000, 0}},
};

class ProvaUscite : public CollegamentiProva {
protected:
    void SetUp() override
    {
        CollegamentiProva::SetUp();
        gCodiciEvento.Ridimensiona(gMaxCodEvento);
        for (qint16 c = 1; c <= gMaxCodEvento; ++c) {
            gCodiciEvento[c].CodEvento = c;
            gCodiciEvento[c].IconaRicezione = -1;
        }
        for (qint16 c : {1, 11, 12, 53, 54})
            gCodiciEvento[c].EventoinAttivazione = -1;
        gCodiciEvento[11].EventodiZona = -1;
        gCodiciEvento[12].EventodiZona = -1;
        gCodiciEvento[1].EventodiZona = -1;
        gPostazione.tipoWKS = RuoloWKS::StandAlone;
        gOperatoreCorrente.CodOperatore = QStringLiteral("0042");
        Ricezione().SvuotaEventi();
        ResetAlberiUscite();
        ResetCodaComandi();
        m_link = NuovoLink(TipoLink::LIR, 8);
    }
    void TearDown() override
    {
        ResetAlberiUscite();
        ResetCodaComandi();
        Ricezione().SvuotaEventi();
        ResetOperatori();
        CollegamentiProva::TearDown();
    }

    static TAutoAttivazione Entrata(qint16 codice, qint16 periferica, qint16 settore, qint16 sensore)
    {
        TAutoAttivazione a;
        a.TipoEvento = codice;
        a.CodPeriferica = periferica;
        a.Settore = settore;
        a.NumSensore = sensore;
        return a;
    }
    static void Aggiungi(TRele& rele, const TAutoAttivazione& a)
    {
        rele.NumAuto = static_cast<qint16>(rele.Auto.Aggiungi(a));
    }
    static void Aggiungi(TTelecomando& uscita, const TAutoAttivazione& a)
    {
        uscita.NumAuto = static_cast<qint16>(uscita.Auto.Aggiungi(a));
    }

    // Peripheral `cod` of type `tipo` with those sectors, relays and remote
    // controls enabled, bound to slot `slot` of the link once `prepara` has
    // set its outputs; the panel's first key.
    qint16 Centrale(qint16 cod, qint16 tipo, std::initializer_list<int> settori, int slot,
                    const std::function<void(TPeriferica&)>& prepara)
    {
        auto rec = Periferica(cod, tipo, settori);
        rec->AbilitaReleCentrale = -1;
        rec->Telecomandi = -1;
        prepara(*rec);
        Lega(*rec, m_link, static_cast<qint16>(slot));
        InitStatoLink();
        return KeyDi(cod);
    }

    // The first live key of the peripheral (any sector).
    static qint16 KeyDi(qint16 cod) { return FindKeyServCod(gPostazione.ServId, cod, kTuttiSettori); }
    // The key of that sector of the peripheral.
    static qint16 KeySettore(qint16 cod, qint16 settore) { return FindKeyServCod(gPostazione.ServId, cod, settore); }

    static void Costruisci()
    {
        CreaTreeRelePeriferica();
        CreaTreeTelecomandi();
    }

    // The command strings waiting on the link, oldest first; the ring is emptied.
    QStringList Coda() const
    {
        QStringList voci;
        BufferCircolare& ring = gStatoCollegamenti[m_link].comandiAttesa;
        while (ring.Conta > 0)
            voci << PrelevaBuffer(ring);
        return voci;
    }

    // A relay command of an Orbex-family panel as queued for the key, with
    // operator 0042 and station 100.
    static QString ComandoOrbex(qint16 key, int comando, int rele)
    {
        return QStringLiteral("G") + Format(key, QStringLiteral("000")) + Format(comando, QStringLiteral("00"))
            + Format(rele, QStringLiteral("000")) + QStringLiteral("1" "0042" "0100");
    }
    // A relay command of any other panel.
    static QString ComandoGenerale(qint16 key, int comando, int rele)
    {
        return QStringLiteral("C") + ComandoOrbex(key, comando, rele).mid(1);
    }
    // A remote-control request for the key.
    static QString Telecomando(qint16 key, int comando, int valore, int uscita, int tipo)
    {
        QString s = QStringLiteral("T") + Format(key, QStringLiteral("000"));
        for (int n : {comando, valore, uscita, tipo})
            s += Format(n, QStringLiteral("000"));
        return s + QStringLiteral("0042" "0100");
    }

    // A line of the reception list: the code on the key at that zone number.
    static void InRicezione(qint16 key, qint16 codice, qint16 zona)
    {
        VoceRicezione v;
        v.Key = key;
        v.TE = QLatin1Char(' ') + QString::number(codice);
        v.ChiaveZona = QStringLiteral("03") + Format(zona, QStringLiteral("00000"));
        v.DataOra = QStringLiteral("10:00:0001012024");
        Ricezione().InserisciInCima(v);
    }

    qint16 m_link = 0;
};

} // namespace velkor::prova
