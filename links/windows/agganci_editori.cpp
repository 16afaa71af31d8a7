/*
 * Answers every request for an editor with false, so the caller knows that no window opened. The
 * eight functions differ only in the name they pass to EditoreNonDisponibile, which keeps one set
 * of names for all of them and so logs each editor once.
 */
#include "links/windows/agganci_editori.h"

#include "common/registro_errori.h"

#include <QSet>
#include <QString>

namespace velkor::links {

namespace {

// The first request of each editor logs "<name>: not available"; nothing opens.
bool EditoreNonDisponibile(const QString& nome)
{
    // The set lives as long as the program, so a name is logged again only after a restart.
    static QSet<QString> segnalati;
    if (!segnalati.contains(nome)) {
        segnalati.insert(nome);
        LogErrore(0, 0, 0, nome + QStringLiteral(": not available"));
    }
    return false;
}

} // namespace

bool MostraFrmComm()
{
    return EditoreNonDisponibile(QStringLiteral("frmcomm"));
}

bool MostraFrmCommTvl()
{
    return EditoreNonDisponibile(QStringLiteral("FrmCommTvl"));
}

bool MostraFrmIDPAD()
{
    return EditoreNonDisponibile(QStringLiteral("FrmIDPAD"));
}

bool MostraFrmIDTVL()
{
    return EditoreNonDisponibile(QStringLiteral("FrmIDTVL"));
}

bool MostraFrmIDOBX()
{
    return EditoreNonDisponibile(QStringLiteral("FrmIDOBX"));
}

bool MostraFrmIDFNL()
{
    return EditoreNonDisponibile(QStringLiteral("FrmIDFNL"));
}

bool MostraFrmIDTLC()
{
    return EditoreNonDisponibile(QStringLiteral("FrmIDTLC"));
}

bool MostraFrmIDVTP()
{
    return EditoreNonDisponibile(QStringLiteral("FrmIDVTP"));
}

} // namespace velkor::links
