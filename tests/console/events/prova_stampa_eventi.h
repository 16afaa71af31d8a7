// Fixture of the event-printing tests: the event-core folder with codes 1..122,
// the default print layout, a key 4 on peripheral 7 of server 1 ("Banca",
// sector 2 "Cassa", sensor 3 "Porta"; code 12 is a zone event) and operator
// "0042" logged in.
#pragma once

#include "console/base/code_testi_console.h"
#include "console/events/layout_stampa.h"
#include "console/events/stampa_eventi.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/periferica.h"
#include "tests/console/events/prova_eventi.h"

namespace velkor::prova {

class ProvaStampaEventi : public ProvaEventi {
protected:
    static constexpr qint16 kKey = 4;
    static constexpr qint16 kCodiceZona = 12;

    void SetUp() override
    {
        ProvaEventi::SetUp();
        Codici(kMaxCodFiltro);
        ResetLayoutStampa();
        ResetCodeTestiConsole();
        ResetStampaEventi();
        ResetListePeriferiche();
        TPeriferica rec;
        clearperiferica(1, 7, rec);
        rec.Descrizione = QStringLiteral("Banca");
        rec.Tipo = 1; // a panel with sectors
        rec.Settori[2].Descrizione = QStringLiteral("Cassa");
        rec.Settori[3].Descrizione.clear(); // a sector without a name
        NewSensore(3, rec);
        rec.Sensori[3].Descrizione = QStringLiteral("Porta");
        rec.Sensori[3].NTipo = 1;
        gCodiciEvento[kCodiceZona].EventodiZona = -1;
        UpdateListaTotalePeriferiche(rec, -1);
        Chiave(kKey, 1, 7, 2, rec.Tipo);
        LettureEventi().OperatoreCorrente = [this] { return m_operatore; };
    }
    void TearDown() override
    {
        SetStampa(nullptr);
        ResetLayoutStampa();
        ResetCodeTestiConsole();
        ResetStampaEventi();
        ResetListePeriferiche();
        ProvaEventi::TearDown();
    }

    // A live record of key 4 at 12:34:56 on 1 February 2026, of zone `zona`.
    static QString Record(qint16 codice, qint16 extra = 0, const QString& origine = QStringLiteral("1"),
                          qint16 zona = 0)
    {
        IndirizzoZona a;
        CreaChiaveZona(a, 1, codice, zona);
        return ComponiRecordEvento(kRecordNuovo, codice, kKey, a.Chiave, extra, QTime(12, 34, 56),
                                   QDate(2026, 2, 1))
            .left(kLunghezzaRecordEvento - 1)
            + origine;
    }

    QString m_operatore = QStringLiteral("0042");
};

} // namespace velkor::prova
