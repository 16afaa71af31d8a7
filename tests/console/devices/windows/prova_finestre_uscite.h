// Fixture of the output windows driven from their real openers: the
// peripheral registration fixture (a LIR link whose slot 1 carries peripheral
// 1), the main window and the peripherals window as the console has them, the
// event codes 1..124 with 12 a zone event that drives activations and 53 one
// without a zone, the panel-bus and type-11 families offered, a stand-alone
// station, and beeps counted.
#pragma once

#include "console/base/interfaccia.h"
#include "console/base/stato_console.h"
#include "console/devices/alberi_uscite.h"
#include "console/devices/entrate_automatiche.h"
#include "console/devices/windows/editor_entrate.h"
#include "console/events/codici_evento.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/windows/frmimpperiferiche.h"
#include "console/installation/windows/frmlperiferiche.h"
#include "console/shell/windows/frmbase.h"
#include "tests/console/installation/prova_registrazione.h"
#include "tests/support/attesa_finestre.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <memory>

namespace velkor::prova {

class ProvaFinestreUscite : public ProvaRegistrazione {
protected:
    void SetUp() override
    {
        ProvaRegistrazione::SetUp();
        ResetFinestraPeriferiche();
        gCodiciEvento.Ridimensiona(gMaxCodEvento);
        for (qint16 c = 1; c <= gMaxCodEvento; ++c)
            gCodiciEvento[c].CodEvento = c;
        gCodiciEvento[12].EventoinAttivazione = -1;
        gCodiciEvento[12].EventodiZona = -1;
        gCodiciEvento[53].EventoinAttivazione = -1;
        gPostazione.tipoWKS = RuoloWKS::StandAlone;
        gHaLinkOrbex = -1;
        gHaLinkBrisko = -1;
        ResetAlberiUscite();
        InitStatoLink();
        Interfaccia().Beep = [this] { ++m_beep; };
        m_principale = std::make_unique<frmbase>();
        LoadListaPeriferiche();
    }

    void TearDown() override
    {
        for (const QPointer<QWidget>& w : FinestreDiPrimoLivello())
            if (w && w != m_principale.get() && w->isVisible())
                w->close();
        delete FrmLPeriferiche::Istanza();
        m_principale.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ResetAlberiUscite();
        ResetInterfaccia();
        gRigheAuto = 0;
        ProvaRegistrazione::TearDown();
    }

    static FrmImpPeriferiche* Editor() { return FrmImpPeriferiche::Esistente(); }

    // Peripheral `cod` of type `tipo` (with sectors `settori` active)
    // registered, then opened in the peripheral editor from the menu.
    void ApriPeriferica(qint16 cod, qint16 tipo, std::initializer_list<int> settori = {})
    {
        NuovaPerifericaEdit(cod);
        gPerifericaEdit.Descrizione = QStringLiteral("Banca");
        gPerifericaEdit.Tipo = tipo;
        gPerifericaEdit.Settori[0].Attivo = TipoConSettori(tipo) ? 0 : -1;
        for (int s : settori)
            gPerifericaEdit.Settori[s].Attivo = -1;
        ASSERT_TRUE(RegistraPerifericaEdit());
        LoadListaPeriferiche();
        m_principale->mnuImpostaPeriferiche->trigger();
        QListWidget* righe = FrmLPeriferiche::Istanza()->ListaPeriferiche;
        for (int i = 0; i < righe->count(); ++i)
            if (righe->item(i)->data(Qt::UserRole).toInt() == cod)
                righe->setCurrentRow(i);
        FrmLPeriferiche::Istanza()->ApriPerButton->click();
        ASSERT_NE(Editor(), nullptr);
    }

    static void Scegli(QComboBox* lista, const QString& testo)
    {
        const int i = lista->findText(testo);
        ASSERT_GE(i, 0) << testo.toStdString();
        lista->setCurrentIndex(i);
    }

    // An entry chosen in the entry tab: the code, the peripheral row, and
    // for a zone event the sensor row.
    static void AggiungiEntrata(EditorEntrate* e, qint16 codice, const QString& periferica, const QString& sensore = {})
    {
        e->AggiungiButton->click();
        e->ListaEventi->setCurrentIndex(e->ListaEventi->findData(codice));
        e->OkEventiButton->click();
        Scegli(e->ListaPeriferiche, periferica);
        e->OkPerifericaButton->click();
        if (!sensore.isEmpty()) {
            Scegli(e->ListaSensori, sensore);
            e->OkSensoreButton->click();
        }
    }

    // The row of a list whose text starts with `inizio`, made current.
    static void Seleziona(QListWidget* lista, const QString& inizio)
    {
        for (int i = 0; i < lista->count(); ++i)
            if (lista->item(i)->text().startsWith(inizio)) {
                lista->setCurrentRow(i);
                return;
            }
        ADD_FAILURE() << "no row " << inizio.toStdString();
    }

    static QStringList Righe(const QListWidget* lista)
    {
        QStringList righe;
        for (int i = 0; i < lista->count(); ++i)
            righe << lista->item(i)->text();
        return righe;
    }

    static void Elimina() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }

    std::unique_ptr<frmbase> m_principale;
    int m_beep = 0;
};

} // namespace velkor::prova
