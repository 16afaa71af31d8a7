/*
 * Stores a peripheral and then passes the change on. The editor's path stamps the working copy,
 * saves it, refreshes the window row and the overall list, announces it, and lastly rebuilds the
 * keys and writes the change event. A record received from a server is only saved and announced.
 * In the editor's path the database save alone decides the result: a later failure in the window,
 * the list, the announcement or the event is logged and does not turn success into failure.
 */
#include "console/installation/registrazione_periferica.h"

#include "common/collegamento_rete.h"
#include "common/errore.h"
#include "common/formato.h"
#include "common/registro_errori.h"
#include "console/base/collegamenti.h"
#include "console/base/insieme_cablato.h"
#include "console/base/stato_console.h"
#include "console/devices/operatori.h"
#include "console/events/data_ora_evento.h"
#include "console/events/db_eventi.h"
#include "console/installation/archivio_periferiche.h"
#include "console/installation/liste_periferiche.h"
#include "console/installation/periferica_edit.h"
#include "console/links/chiavi.h"
#include "console/network/rete.h"

#include <QCursor>
#include <QGuiApplication>

namespace velkor {

namespace {

InsiemeCablato<PorteFinestraPeriferiche>& InsiemePorteFinestraPeriferiche()
{
    static InsiemeCablato<PorteFinestraPeriferiche> insieme;
    return insieme;
}

// The hourglass pointer while a peripheral is stored; the previous pointer
// comes back however the store ends.
class ClessidraRegistrazione {
public:
    ClessidraRegistrazione()
        : m_attiva(qobject_cast<QGuiApplication*>(QCoreApplication::instance()) != nullptr)
    {
        if (m_attiva)
            QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    }
    ~ClessidraRegistrazione()
    {
        if (m_attiva)
            QGuiApplication::restoreOverrideCursor();
    }
    ClessidraRegistrazione(const ClessidraRegistrazione&) = delete;
    ClessidraRegistrazione& operator=(const ClessidraRegistrazione&) = delete;

private:
    // Decided once in the constructor, so that each override set is matched by exactly one
    // restore. Without a GUI application there is no pointer to change and both ends do nothing.
    bool m_attiva;
};

} // namespace

PorteFinestraPeriferiche& FinestraPeriferiche()
{
    return InsiemePorteFinestraPeriferiche().Corrente();
}

void CablaFinestraPeriferiche(const PorteFinestraPeriferiche& porte)
{
    InsiemePorteFinestraPeriferiche().Cabla(porte);
}

void ResetFinestraPeriferiche()
{
    InsiemePorteFinestraPeriferiche().Reset();
}

QString RigaListaPeriferiche(const TPeriferica& rec)
{
    return Format(rec.CodPeriferica, QStringLiteral("000")) + QLatin1Char(' ') + rec.Descrizione;
}

bool AnnunciaModifiche()
{
    return gHaLinkRete != 0 && gHaTerminali != 0 && gConsoleRistretta == 0;
}

void AnnunciaPeriferica(const TPeriferica& rec)
{
    if (AnnunciaModifiche())
        gRete().NotificaCentrale(rec.ServId, rec.CodPeriferica, rec.UltimaModifica);
}

bool RegPeriferica(TPeriferica& rec)
{
    ClessidraRegistrazione clessidra;
    bool salvata = false;
    // The return value tells a new record from an existing one, while success comes back
    // separately in salvata, which therefore has to be tested before nuovo is used.
    const bool nuovo = SavePeriferica(rec, salvata);
    if (!salvata) {
        LogErrore(0, 0, 0,
                  QStringLiteral("error RegPeriferica: peripheral %1-%2 not saved")
                      .arg(Format(rec.ServId, QStringLiteral("00")), Format(rec.CodPeriferica, QStringLiteral("000"))));
        return false;
    }
    // The record is already in the database from here on, so an exception is logged and the result
    // stays true. Steps after the failing one are skipped: if the list update throws, no
    // announcement goes out.
    try {
        // The row's text contains the description, which may have changed, so an existing row is
        // removed and added again. Without the removal the code would be listed twice.
        if (!nuovo)
            FinestraPeriferiche().Togli(rec.CodPeriferica);
        FinestraPeriferiche().Aggiungi(RigaListaPeriferiche(rec), rec.CodPeriferica);
        UpdateListaTotalePeriferiche(rec, nuovo ? -1 : 0);
        AnnunciaPeriferica(rec);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error RegPeriferica"));
    }
    return true;
}

void AggPeriferica(TPeriferica& rec)
{
    ClessidraRegistrazione clessidra;
    try {
        // An exception from the save also skips the announcement, so terminals are not told of a
        // stamp whose save threw.
        SavePeriferica(rec);
        AnnunciaPeriferica(rec);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error AggPeriferica"));
    }
}

void RegEvModifica(qint16 ServId, qint16 CodPeriferica)
{
    // The peripheral is already saved when the editor's path gets here, so a failed event costs a
    // log entry and not the registration.
    try {
        ArchiviaEventoPeriferica(31, ServId, CodPeriferica, OperatoreCorrente());
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error RegEvModifica"));
    }
}

bool RegistraPerifericaEdit()
{
    // The stamp has to be set before RegPeriferica, which both stores and announces it. It stays
    // in the working copy even when the save is refused.
    gPerifericaEdit.UltimaModifica = GetDataOra();
    if (!RegPeriferica(gPerifericaEdit))
        return false;
    UpdateCentrale(gPerifericaEdit);
    RegEvModifica(gPerifericaEdit.ServId, gPerifericaEdit.CodPeriferica);
    return true;
}

} // namespace velkor
