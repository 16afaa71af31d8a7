// Fixture of the command-window tests: a fresh folder, a LIR link with
// twenty slots whose units are bound one per slot, station code 312, the
// operator logged in here with every level 1 and no password rule, the
// system beep counted, and the rings read back as command strings.
#pragma once

#include "console/base/interfaccia.h"
#include "console/base/stato_console.h"
#include "console/devices/accesso_operatori.h"
#include "console/devices/operatori.h"
#include "console/events/coda_comandi.h"
#include "console/events/comandi_finestre.h"
#include "console/events/stack_finestre.h"
#include "tests/console/links/collegamenti_prova.h"

namespace velkor::prova {

class ProvaComandi : public CollegamentiProva {
protected:
    void SetUp() override
    {
        CollegamentiProva::SetUp();
        gPostazione.ServId = 3;
        gPostazione.NumTerminale = 12;
        AzzeraComandi();
        m_link = NuovoLink(TipoLink::LIR, 20);
        InitStatoLink();
        gOperatoreCorrente.CodOperatore = QStringLiteral("0042");
        gOperatoreCorrente.Livello.fill(1);
        gOperatoreCorrente.Password = QStringLiteral("Segreta");
        Interfaccia().Beep = [this] { ++m_beep; };
    }

    void TearDown() override
    {
        AzzeraComandi();
        ResetInterfaccia();
        CollegamentiProva::TearDown();
    }

    static void AzzeraComandi()
    {
        ResetComandiFinestre();
        ResetCodaComandi();
        ResetSpeditori();
        ResetOperatori();
        ResetAccessoOperatori();
        ResetStackFinestre();
        gNessunDialogoAperto = -1;
    }

    // A unit of the given type on the next slot of link `link` (the LIR link
    // when 0); its key.
    qint16 Unita(qint16 tipo, const std::function<void(TPeriferica&)>& prepara = {}, qint16 link = 0)
    {
        ++m_slot;
        auto rec = Periferica(m_slot, tipo, TipoConSettori(tipo) ? std::initializer_list<int>{1}
                                                                : std::initializer_list<int>{});
        if (prepara)
            prepara(*rec);
        Lega(*rec, link == 0 ? m_link : link, link == 0 ? m_slot : 1);
        return gNumKeys;
    }

    static void Flag(qint16 key, qint16 codice, bool attivo = true)
    {
        gKeys[key].StatoEventi[codice] = attivo ? qint16(-1) : qint16(0);
    }

    // The command strings waiting on a link's ring, oldest first.
    QStringList Ring(qint16 link = 0) const
    {
        QStringList voci;
        BufferCircolare copia = gStatoCollegamenti[link == 0 ? m_link : link].comandiAttesa;
        while (copia.Conta > 0)
            voci << PrelevaBuffer(copia);
        return voci;
    }

    // The string of a general-family command for the key with the operator's
    // code and station 312.
    static QString C(qint16 key, int comando, int voce)
    {
        return QStringLiteral("C") + Format(key, "000") + Format(comando, "00") + Format(voce, "000")
               + QStringLiteral("100420312");
    }

    // Two activation groups of a Brisko panel, the second of code 700 with
    // elements 1 and 4 in use (2 and 3 free).
    static void AttuazioniBrisko(TPeriferica& p)
    {
        NewAttuazione(2, p);
        p.NumAttuazioni = 2;
        p.Attuazioni[1].Numero = 1;
        p.Attuazioni[2].Numero = 2;
        p.Attuazioni[2].Codice = 700;
        NewElementiAttuazioni(2, 4, p);
        p.Attuazioni[2].NumElementi = 4;
        for (qint16 i = 1; i <= 4; ++i) {
            p.Attuazioni[2].Elementi[i].Libero = (i == 1 || i == 4) ? 0 : -1;
            p.Attuazioni[2].Elementi[i].Descrizione = QStringLiteral("Uscita %1").arg(i);
        }
    }

    qint16 m_link = 0;
    qint16 m_slot = 0;
    int m_beep = 0;
};

} // namespace velkor::prova
