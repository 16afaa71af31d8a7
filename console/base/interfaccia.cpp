/*
 * Holds the desktop functions in use beside the set wired at start-up, and builds the
 * progress-window helpers on them. The caption is remembered here because the ports can set it but
 * not read it back.
 */
#include "console/base/interfaccia.h"

#include "console/base/insieme_cablato.h"

#include <QtGlobal>

namespace velkor {

namespace {
InsiemeCablato<PorteInterfaccia>& Porte()
{
    static InsiemeCablato<PorteInterfaccia> porte;
    return porte;
}

QString& TitoloStatus()
{
    static QString titolo;
    return titolo;
}
} // namespace

PorteInterfaccia& Interfaccia()
{
    return Porte().Corrente();
}

void CablaInterfaccia(const PorteInterfaccia& porte)
{
    Porte().Cabla(porte);
}

void AvanzaStatus(int passo)
{
    PorteInterfaccia& porte = Interfaccia();
    // A gauge at 95 advanced by 10 stops at 100.
    porte.ImpostaStatus(qMin(100, porte.ValoreStatus() + passo));
}

void ApriStatusTrasferimento(const QString& titolo)
{
    TitoloStatus() = titolo;
    PorteInterfaccia& porte = Interfaccia();
    porte.MostraStatus(titolo);
    porte.ImpostaStatus(0);
}

void AggiungiTitoloStatus(const QString& aggiunta)
{
    PorteInterfaccia& porte = Interfaccia();
    // The gauge is read first because MostraStatus puts it back to 0; the value is restored after
    // the longer caption is shown.
    const int valore = porte.ValoreStatus();
    TitoloStatus() += QLatin1Char(' ') + aggiunta;
    porte.MostraStatus(TitoloStatus());
    porte.ImpostaStatus(valore);
}

void ResetInterfaccia()
{
    Porte().Reset();
}

} // namespace velkor
