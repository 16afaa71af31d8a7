// Fixture of the tests of the automatic entries, over the panel-output
// fixture (codes 11 and 12 drive activations and carry a zone, code 53
// drives activations without one): the list of all peripherals holds a
// type-0 panel 1, a type-7 panel 7 with sectors 0, 12 and 31 active, a
// type-11 panel 11, and a panel 2 of another server; beeps are counted.
#pragma once

#include "console/base/interfaccia.h"
#include "console/devices/entrate_automatiche.h"
#include "console/installation/liste_periferiche.h"
#include "tests/console/devices/prova_uscite.h"

namespace velkor::prova {

class ProvaEntrate : public ProvaUscite {
protected:
    void SetUp() override
    {
        ProvaUscite::SetUp();
        gRigheAuto = 0;
        Interfaccia().Beep = [this] { ++m_beep; };

        auto semplice = Periferica(1, 0);
        Sensore(*semplice, 1, 3, QStringLiteral("Porta"));
        Sensore(*semplice, 2, 1, QStringLiteral("Libero"), -1);
        Sensore(*semplice, 3, 1, QStringLiteral("Finestra"));
        Metti(*semplice);

        auto settori = Periferica(7, 7, {12, 31});
        settori->Settori[0].Attivo = -1;
        settori->Settori[0].Descrizione = QStringLiteral("Generale");
        settori->Settori[12].Descrizione = QStringLiteral("Uffici");
        settori->Settori[31].Descrizione = QStringLiteral("Magazzino");
        Sensore(*settori, 1, 12, QStringLiteral("Ingresso"));
        Sensore(*settori, 2, 31, QStringLiteral("Retro"));
        Sensore(*settori, 3, 12, QStringLiteral("Tolto"), -1);
        Sensore(*settori, 4, 12, QStringLiteral("Scale"));
        Metti(*settori);

        auto brisko = Periferica(11, 11);
        brisko->Settori[0].Descrizione = QStringLiteral("Ricevitore");
        Metti(*brisko);

        auto altra = Periferica(2, 0);
        altra->ServId = 2;
        Metti(*altra);
    }
    void TearDown() override
    {
        ResetInterfaccia();
        gRigheAuto = 0;
        ProvaUscite::TearDown();
    }

    static void Sensore(TPeriferica& rec, qint16 n, qint16 settore, const QString& descrizione, qint16 tipo = 1)
    {
        NewSensore(n, rec);
        rec.Sensori[n].Settore = settore;
        rec.Sensori[n].Descrizione = descrizione;
        rec.Sensori[n].NTipo = tipo;
        rec.NumSensori = qMax(rec.NumSensori, n);
    }
    // As read from its database: sector 0 keeps its own flag and description.
    static void Metti(const TPeriferica& rec) { NuovaVoceListaTotale() = rec; }

    int m_beep = 0;
};

} // namespace velkor::prova
