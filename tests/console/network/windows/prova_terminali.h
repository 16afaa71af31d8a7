// Fixture of the terminal dialogs' tests: the console-network window fixture
// with Links.mdb in the test folder and four panels in the list of all
// peripherals (01-005 Banca, 01-007 Posta, 01-009 Museo of this server, then
// 02-005 Filiale of server 02). PreparaTerminali adds a LIR link and the
// "TER" link: slot 1 local terminal 01-03 with Banca and Filiale, slot 2
// remote terminal 01 (station 104) with Posta, whose lists were sent; each
// slot connected over loopback to a terminal object of the test, with its row
// in Schedini and its panels in Terminals.
#pragma once

#include "common/testi_lingua.h"
#include "console/installation/liste_periferiche.h"
#include "console/network/windows/frmterminali.h"
#include "console/network/windows/frmtermeventi.h"
#include "tests/console/network/prova_connessi.h"
#include "tests/support/links_prova.h"

#include <QAction>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <tuple>

namespace velkor::prova {

class ProvaTerminali : public ProvaFinestreRete {
protected:
    void SetUp() override
    {
        ProvaFinestreRete::SetUp();
        PreparaLinks(gPathApp);
        for (auto [servId, cod, nome] : {std::tuple{1, 5, "Banca"}, std::tuple{1, 7, "Posta"},
                                         std::tuple{1, 9, "Museo"}, std::tuple{2, 5, "Filiale"}}) {
            TPeriferica& p = NuovaVoceListaTotale();
            p.ServId = static_cast<qint16>(servId);
            p.CodPeriferica = static_cast<qint16>(cod);
            p.Descrizione = QString::fromLatin1(nome);
            p.UltimaModifica = QStringLiteral("11:11:1100000000");
        }
    }

    void PreparaTerminali()
    {
        NuovoLink(TipoLink::LIR, 1);
        m_ter = LinkTerminali({3, 4});
        Collegamento& c = gCollegamenti[m_ter];
        c.Schedini[2].Remoto = -1;
        c.Schedini[2].OperatoreLoggato = true;
        Voce(1, 1);
        Voce(1, 4);
        Voce(2, 2);
        for (Schedino& s : c.Schedini) {
            s.IDseriale = c.IDseriale;
            AggiungiRiga(gPathApp, "Schedini",
                         {{"IDseriale", s.IDseriale}, {"IDscheda", s.IdScheda}, {"FiltroEventi", s.FiltroEventi}});
        }
    }

    // Appends panel `indice` of the list of all peripherals to the list of
    // terminal slot `slot`, live and in table Terminals.
    void Voce(int slot, int indice)
    {
        Schedino& s = gCollegamenti[m_ter].Schedini[slot];
        const TPeriferica& p = gListaTotalePeriferiche[indice];
        s.ListaCentrali.Aggiungi({p.CodPeriferica, p.ServId, indice, false});
        AggiungiRiga(gPathApp, "Terminals", {{"ServId", p.ServId}, {"codperiferica", p.CodPeriferica}, {"idscheda", s.IdScheda}});
    }

    Schedino& Terminale(int slot) { return gCollegamenti[m_ter].Schedini[slot]; }

    // The dialog opened from the main window's menu.
    FrmTerminali* Apri()
    {
        m_principale->mnuTerminali->trigger();
        return FrmTerminali::Aperta();
    }

    static QStringList Righe(const QListWidget* lista)
    {
        QStringList righe;
        for (int r = 0; r < lista->count(); ++r)
            righe << lista->item(r)->text();
        return righe;
    }

    static void Clic(QListWidget* lista, int riga)
    {
        lista->scrollToItem(lista->item(riga));
        QTest::mouseClick(lista->viewport(), Qt::LeftButton, {}, lista->visualItemRect(lista->item(riga)).center());
    }

    static void Clic(QPushButton* bottone) { QTest::mouseClick(bottone, Qt::LeftButton); }

    // Everything terminal slot `slot` received since the last call: service
    // messages as their codes, list texts without the panel's stamp ("L09201005").
    QStringList Ricevuti(int slot)
    {
        QStringList testi;
        for (const QString& t : Codici(Arrivati(*Terminale(slot).OggettoRete, *m_peer[static_cast<size_t>(slot - 1)])))
            testi << t.left(9);
        return testi;
    }

    QStringList Terminals() const
    {
        return RigheLinks(gPathApp, QStringLiteral("SELECT idscheda, ServId, codperiferica FROM Terminals ORDER BY rowid"));
    }

    qint16 m_ter = 0;
};

} // namespace velkor::prova
