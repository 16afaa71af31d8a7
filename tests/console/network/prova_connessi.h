// Fixture of the console-network window tests: the record-dispatch fixture
// (event codes, live event database, keys), the network library on loopback
// without its timer, and a main window whose bottom bar opens the
// connected-links window. Terminal slots of a "TER" link are connected to
// terminal objects the test holds.
#pragma once

#include "common/collegamento_rete.h"
#include "common/formato.h"
#include "common/messaggi_rete.h"
#include "console/base/code_testi_console.h"
#include "console/network/messaggi_terminali.h"
#include "console/network/valori_analogici.h"
#include "console/network/connessi.h"
#include "console/network/servizio_rete.h"
#include "console/shell/windows/frmbase.h"
#include "tests/console/links/ricevuti_prova.h"
#include "tests/support/attesa_finestre.h"
#include "tests/support/rete_prova.h"

#include <QLabel>
#include <QTest>
#include <memory>
#include <vector>

namespace velkor::prova {

inline const QString kChiaveProvaRete = QStringLiteral("K3y!r3te");
inline const QString kLocaleProvaRete = QStringLiteral("127.0.0.1");

class ProvaFinestreRete : public RicevutiProva {
protected:
    void SetUp() override
    {
        RicevutiProva::SetUp();
        ResetRete();
        ImpostaIntervalloTickRete(0);
        ResetConnessi();
        ResetValoriAnalogici();
        ResetMsgTerminali();
        gCodaMsgTerminali.Svuota();
        gCodaValoriAnalogici.Svuota();
        m_principale = std::make_unique<frmbase>();
    }

    void TearDown() override
    {
        for (const QPointer<QWidget>& w : FinestreDiPrimoLivello())
            if (w && w != m_principale.get() && w->testAttribute(Qt::WA_DeleteOnClose))
                delete w.data();
        m_principale.reset();
        m_peer.clear();
        ResetCollegamenti();
        ResetRete();
        ResetConnessi();
        ResetValoriAnalogici();
        ResetMsgTerminali();
        gCodaMsgTerminali.Svuota();
        gCodaValoriAnalogici.Svuota();
        RicevutiProva::TearDown();
    }

    // A "TER" link of this server (01) with one slot per terminal number,
    // each slot's connection up with a terminal object of the test (m_peer,
    // in slot order) whose station is 01-t and whose server is 01-00.
    qint16 LinkTerminali(std::initializer_list<qint16> terminali)
    {
        const qint16 link = NuovoLink(TipoLink::TER);
        const int portaServer = PortaLibera();
        for (qint16 t : terminali) {
            const int portaT = PortaLibera();
            Schedino s;
            s.ServId = gPostazione.ServId;
            s.NumTerminale = t;
            s.IdScheda = static_cast<qint16>(gPostazione.ServId * 100 + t);
            s.IndirizzoIP = kLocaleProvaRete;
            s.Descrizione = QStringLiteral("Sala %1").arg(t);
            s.OggettoRete = std::make_shared<CollegamentoRete>();
            s.OggettoRete->Init(TipoLink::TER, portaT, portaServer, kLocaleProvaRete, link, s.ServId, t, 1, 0, 0,
                                kChiaveProvaRete);
            gCollegamenti[link].Schedini.Aggiungi(s);
            auto peer = std::make_shared<CollegamentoRete>();
            peer->Init(TipoLink::MON, portaServer, portaT, kLocaleProvaRete, 1, gPostazione.ServId, 0, 1, 0, 0,
                       kChiaveProvaRete);
            m_peer.push_back(peer);
        }
        InitStatoLink();
        EXPECT_TRUE(AttendiConTick([&] {
            for (int i = 1; i <= gCollegamenti[link].NumSchedini(); ++i)
                if (!gCollegamenti[link].Schedini[i].OggettoRete->Connesso() || !m_peer[i - 1]->Connesso())
                    return false;
            return true;
        }));
        return link;
    }

    // A click on the bottom bar's icon of link `link`.
    void ClickIcona(int link) { QTest::mouseClick(m_principale->ImgRicevitore[link], Qt::LeftButton); }

    std::unique_ptr<frmbase> m_principale;
    std::vector<std::shared_ptr<CollegamentoRete>> m_peer;
};

} // namespace velkor::prova
