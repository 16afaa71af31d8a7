// A links program at work in a test's application folder: Links.mdb with the
// default master key, rows put in before the start, the program started on
// the folder, its messages and beeps recorded, its main window and editors
// reached by name.
#pragma once

#include "common/links_db.h"
#include "links/albero_nodi.h"
#include "links/avvio_links.h"
#include "links/avvisi.h"
#include "links/gestione_link.h"
#include "links/windows/editore_links.h"
#include "links/windows/frmnodi.h"
#include "tests/support/attesa_finestre.h"
#include "tests/support/cartella_prova.h"
#include "tests/support/links_prova.h"

#include <QApplication>
#include <QCryptographicHash>
#include <QDirIterator>
#include <QMap>
#include <QTest>
#include <memory>

namespace velkor::links {

class ProvaLinks : public prova::CartellaProva {
protected:
    void SetUp() override
    {
        CartellaProva::SetUp();
        prova::PreparaLinks(Cartella());
        ResetGestioneLink();
        Avvisi().Messaggio = [this](const QString& testo) { m_messaggi << testo; };
        Avvisi().Beep = [this] { ++m_beep; };
    }
    void TearDown() override
    {
        for (const QPointer<QWidget>& w : prova::FinestreDiPrimoLivello()) {
            if (qobject_cast<EditoreLinks*>(w))
                delete w.data();
        }
        m_finestra.reset();
        Avvisi() = PorteAvvisi{};
        ResetGestioneLink();
        CartellaProva::TearDown();
    }

    QString Cartella() const { return m_dir.path(); }
    void Riga(const QString& tabella, const prova::Colonne& colonne) const
    {
        prova::AggiungiRiga(Cartella(), tabella, colonne);
    }
    void Postazione(int IdWKS, int ruolo) const
    {
        Riga("CfgWKS", {{"Descrizione", "Centro"}, {"IdWKS", IdWKS}, {"TipoWKS", ruolo}});
    }

    // The program started on the folder, its main window open.
    FrmNodi& Avvia()
    {
        AvvioLinks(Cartella());
        m_finestra = std::make_unique<FrmNodi>([this] { m_finito = true; });
        m_finestra->show();
        return *m_finestra;
    }

    // A server with a link of every kind the main window edits, and a child
    // under each link that takes children: LIR1; PAD2 with panel PAD2CEN1;
    // TCP3 with panel TCP3CEN1; TER4 with terminal TER4TER1; REL5 with relay
    // card REL5RLA1; TLC6 with recorder TLC6TLA1; CMD7 with tape controller
    // CMD7VTP1; MON8; TVL9 with panel TVL9CEN1; OBX10 with panel OBX10CEN1.
    FrmNodi& AvviaConOgniTipoDiNodo()
    {
        Postazione(100, 1);
        const char* const tipi[] = {"LIR", "PAD", "TCP", "TER", "REL", "TLC", "CMD", "MON", "TVL", "OBX"};
        for (int i = 1; i <= 10; ++i)
            Riga("Config", {{"Tipo", tipi[i - 1]}, {"IDSeriale", i}, {"Porta", i == 8 ? 200 : i}});
        for (const auto& [link, scheda] : {std::pair{2, 1}, {3, 1}, {4, 101}, {9, 1}, {10, 1}})
            Riga("Schedini", {{"IDseriale", link}, {"IDscheda", scheda}});
        FrmNodi& f = Avvia();
        SalvaSchedaRele(2, "&H300", 0, 5, 0, "RLA");
        SalvaTelecamera(1, "10.0.0.1", "Uscita", 0, "admin", "", 0, 0, "TLA");
        SalvaVideoTape(1, 0, SceltaSeriale{}, "VTP");
        f.RicostruisciAlbero();
        return f;
    }

    // The node selected as the operator reaches it: its link expanded, then
    // the node clicked.
    static void Seleziona(FrmNodi& f, QTreeWidgetItem* nodo)
    {
        if (nodo->parent())
            nodo->parent()->setExpanded(true);
        f.UpdateNode(nodo);
    }

    // The open editor of that class, or nullptr.
    template <typename T>
    T* Editore() const
    {
        for (QWidget* w : QApplication::topLevelWidgets()) {
            if (auto* e = qobject_cast<T*>(w); e && e->isVisible())
                return e;
        }
        return nullptr;
    }

    static void Scrivi(QLineEdit* casella, const QString& testo)
    {
        casella->setFocus();
        casella->clear();
        QTest::keyClicks(casella, testo);
    }

    // Every file of the folder with the hash of its content.
    QMap<QString, QByteArray> Impronte() const
    {
        QMap<QString, QByteArray> impronte;
        for (QDirIterator it(Cartella(), QDir::Files | QDir::Hidden); it.hasNext();) {
            const QString percorso = it.next();
            QFile file(percorso);
            file.open(QIODevice::ReadOnly);
            impronte.insert(QFileInfo(percorso).fileName(),
                            QCryptographicHash::hash(file.readAll(), QCryptographicHash::Sha256));
        }
        return impronte;
    }

    QStringList Righe(const QString& file, const QString& sql) const
    {
        QStringList righe;
        for (Recordset rs = Database::Apri(Cartella(), file).Snapshot(sql); !rs.Eof(); rs.MoveNext()) {
            QStringList campi;
            for (const QString& c : rs.Colonne())
                campi << rs.Testo(c);
            righe << campi.join(QLatin1Char('|'));
        }
        return righe;
    }

    std::unique_ptr<FrmNodi> m_finestra;
    QStringList m_messaggi;
    int m_beep = 0;
    bool m_finito = false;
};

} // namespace velkor::links
