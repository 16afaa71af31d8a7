/*
 * Computes the local and remote TCP port of a connection from the link's type, its slot or Porta,
 * and this workstation's own numbers. PorteRete takes the pair from PorteDelPiano and adds one
 * process-wide offset to both ports. The offset stays 0 until ScegliScostamentoPorte reads the
 * settings file and stores it, so ports computed before that step are not shifted.
 */
#include "console/network/porte_rete.h"

#include "common/chiave_master.h"
#include "common/errore.h"
#include "common/registro_errori.h"

#include <QDir>
#include <QFileInfo>
#include <QSettings>

namespace velkor {

namespace {

int g_scostamentoPorte = 0;

// The plan before the offset.
PorteConnessione PorteDelPiano(const Collegamento& link, int slot, const Postazione& postazione)
{
    const QString& tipo = link.tipo;
    if (tipo == TipoLink::TCP || tipo == TipoLink::TTV || tipo == TipoLink::TOB || tipo == TipoLink::TBK
        || tipo == TipoLink::TBS) {
        const int porta = 1000 + link.Schedini[slot].IdScheda;
        return {porta, porta};
    }
    if (tipo == TipoLink::TER) {
        const Schedino& s = link.Schedini[slot];
        const int ServIdTerminale = s.IdScheda / 100;
        const int numTerminale = s.IdScheda % 100;
        // Mirrors the MON case with Remoto -1 below: server 1 with slot IdScheda 203 gets 1601 and
        // 1702, while station 2 with Porta 100 gets 1702 and 1601. A change to one side needs the
        // same change on the other.
        if (s.Remoto == -1)
            return {1600 + postazione.ServId, 1700 + ServIdTerminale};
        if (postazione.tipoWKS == RuoloWKS::SlaveServer)
            return {1800 + postazione.NumTerminale, 1800};
        return {1500, 1500 + numTerminale};
    }
    if (tipo == TipoLink::MON) {
        const int ServIdPeer = link.Porta / 100;
        const int terminalePeer = link.Porta % 100;
        if (link.Remoto == -1)
            return {1700 + postazione.ServId, 1600 + ServIdPeer};
        if (postazione.tipoWKS == RuoloWKS::Server)
            return {1800, 1800 + terminalePeer};
        return {1500 + postazione.NumTerminale, 1500};
    }
    return {};
}

} // namespace

PorteConnessione PorteRete(const Collegamento& link, int slot, const Postazione& postazione)
{
    const PorteConnessione porte = PorteDelPiano(link, slot, postazione);
    // (0, 0) stands for a link type without ports; adding the offset would make it look like a
    // real pair.
    if (porte.locale == 0 && porte.remota == 0)
        return porte;
    return {porte.locale + g_scostamentoPorte, porte.remota + g_scostamentoPorte};
}

int ScostamentoPorteImpostato(const QString& cartella)
{
    const QString percorso = QDir(cartella).filePath(kFileImpostazioni);
    if (!QFileInfo::exists(percorso))
        return 0;
    const QSettings impostazioni(percorso, QSettings::IniFormat);
    const QVariant valore = impostazioni.value(QStringLiteral("Rete/ScostamentoPorte"));
    if (!valore.isValid())
        return 0;
    bool numero = false;
    const int scostamento = valore.toString().trimmed().toInt(&numero);
    // Empty or non-numeric text leaves numero false; 60000 is still accepted, 60001 falls back to
    // 0.
    if (!numero || scostamento < 0 || scostamento > kMaxScostamentoPorte) {
        LogErrore(0, 0, NumErrore::Generico,
                  QStringLiteral("error ScostamentoPorte: setting is not a whole number from 0 to %1, 0 used")
                      .arg(kMaxScostamentoPorte));
        return 0;
    }
    return scostamento;
}

void ImpostaScostamentoPorte(int scostamento)
{
    g_scostamentoPorte = scostamento;
}

int ScostamentoPorte()
{
    return g_scostamentoPorte;
}

void ScegliScostamentoPorte()
{
    ImpostaScostamentoPorte(ScostamentoPorteImpostato(QDir::currentPath()));
}

} // namespace velkor
