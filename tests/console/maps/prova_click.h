// Fixture of the click-window and panel tests: the map fixture with a LIR
// link of twenty slots whose units are bound one per slot, station code 312,
// the operator logged in here with every level 1 and no password rule, the
// command windows recorded instead of shown, the rings read back as command
// strings, and a map shown whose clicked item the helpers choose.
#pragma once

#include "console/devices/accesso_operatori.h"
#include "console/devices/operatori.h"
#include "console/events/coda_comandi.h"
#include "console/events/comandi_finestre.h"
#include "console/maps/click_mappe.h"
#include "console/maps/pannello.h"
#include "tests/console/maps/prova_mappe.h"

namespace velkor::prova {

class ProvaClick : public MappeProva {
protected:
    void SetUp() override
    {
        MappeProva::SetUp();
        AzzeraClick();
        gPostazione.ServId = 3;
        gPostazione.NumTerminale = 12;
        m_link = NuovoLink(TipoLink::LIR, 20);
        InitStatoLink();
        gOperatoreCorrente.CodOperatore = QStringLiteral("0042");
        gOperatoreCorrente.Livello.fill(1);
        gOperatoreCorrente.Password = QStringLiteral("Segreta");
        m_porte = PorteFinestreComandi();
        PorteComandi& porte = PorteFinestreComandi();
        porte.MostraPassword = [this] {
            m_aperte << QStringLiteral("FPassword(%1)").arg(gComandoInAttesa);
            return true;
        };
        porte.CaricaComandi = [this] {
            m_aperte << QStringLiteral("frmComandi");
            return true;
        };
    }

    void TearDown() override
    {
        CablaPorteComandi(m_porte);
        // A map a test showed has its window open (the test program wires
        // the console's windows).
        ChiudiMappaAttiva();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        AzzeraClick();
        MappeProva::TearDown();
    }

    static void AzzeraClick()
    {
        ResetClickMappe();
        ResetPannello();
        ResetComandiFinestre();
        ResetCodaComandi();
        ResetSpeditori();
        ResetOperatori();
        ResetAccessoOperatori();
        ResetStackFinestre();
        gNessunDialogoAperto = -1;
    }

    // A unit of type `tipo` with those active sectors on the next slot of
    // the LIR link; the key of its first sector (of sector 0 without sectors).
    qint16 UnitaTipo(qint16 tipo, std::initializer_list<int> settori = {})
    {
        ++m_slot;
        auto rec = Periferica(m_slot, tipo, settori);
        rec->Breve = QStringLiteral("P%1").arg(m_slot);
        Lega(*rec, m_link, m_slot);
        const int primo = settori.size() > 0 ? *settori.begin() : 0;
        return GetKeyPAD(m_link, m_slot, static_cast<qint16>(primo));
    }

    // A map shown with one item of type `tipo` linked to the key, with the
    // zone address of that kind and number; the item is the one clicked.
    static qint16 Clicca(qint16 tipo, qint16 key, qint16 tipoIndirizzo, qint16 numero)
    {
        IndirizzoZona a;
        CreaChiaveZonaTipo(a, tipoIndirizzo, numero);
        const qint16 m = Mappa(1);
        const qint16 i = Item(m, tipo, key, a.Chiave);
        gMappe[m].Item[i].Descrizione = QStringLiteral("Punto %1").arg(numero);
        gMappaVisualizzata = m;
        gMappaCorrente.Key = key;
        gItemSelezionato = i;
        return i;
    }

    static void Flag(qint16 key, qint16 codice, bool attivo = true)
    {
        gKeys[key].StatoEventi[codice] = attivo ? qint16(-1) : qint16(0);
    }

    // The category's password asked again.
    static void ConPassword(qint16 categoria)
    {
        gOperatoreCorrente.SoloConPassword[static_cast<size_t>(categoria)] = -1;
    }

    // The command strings waiting on the LIR link's ring, oldest first.
    QStringList Ring() const
    {
        QStringList voci;
        BufferCircolare copia = gStatoCollegamenti[m_link].comandiAttesa;
        while (copia.Conta > 0)
            voci << PrelevaBuffer(copia);
        return voci;
    }

    // The string of a command for the key with the operator's code and station 312.
    static QString S(qint16 key, int comando, int voce)
    {
        return StringaComando(key, static_cast<qint16>(comando), static_cast<qint16>(voce), true,
                              QStringLiteral("0042"), 312);
    }

    PorteComandi m_porte;
    qint16 m_link = 0;
    qint16 m_slot = 0;
    QStringList m_aperte;
};

} // namespace velkor::prova
