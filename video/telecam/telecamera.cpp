/*
 * Ties the camera list to the window that shows it. AddTelecam checks the address, lists the
 * camera, makes the window if there is none and shows the camera; RemTelecam shows the current one
 * again or unloads the window when the list is empty. The window works on m_lista by reference, so
 * it must go before the list does.
 */
#include "video/telecam/telecamera.h"

#include "common/errore.h"
#include "common/registro_errori.h"
#include "video/telecam/windows/telec.h"
#include "video/telecam/windows/vista_pagina.h"

#include <QTimer>

namespace velkor::telecam {

namespace {

// One factory shared by all Telecamera objects; while it is empty, new windows get a VistaHttp.
Telecamera::FabbricaVista& Fabbrica()
{
    static Telecamera::FabbricaVista fabbrica;
    return fabbrica;
}

constexpr int kFuocoMs = 6000;

} // namespace

void Telecamera::ImpostaFabbricaVista(FabbricaVista fabbrica)
{
    Fabbrica() = std::move(fabbrica);
}

Telecamera::Telecamera() = default;

Telecamera::~Telecamera()
{
    // Runs before the members are destroyed, while the list that the window refers to still
    // exists.
    Scarica();
}

void Telecamera::Init()
{
    m_lista.Svuota();
}

void Telecamera::AddTelecam(const QString& Descrizione, const QString& Indirizzo, const QString& Coda)
{
    try {
        // Only an address made of exactly a host, a port, a path and a query
        // is shown: anything else (user information, a second host) is refused.
        if (!IndirizzoPagina(Indirizzo, Coda))
            throw Errore(NumErrore::Generico, QStringLiteral("address refused"));
        m_lista.Aggiungi({Descrizione, Indirizzo, Coda});
        if (!m_finestra) {
            VistaPagina* vista = Fabbrica() ? Fabbrica()() : new VistaHttp;
            m_finestra = new Telec(m_lista, vista);
            // Closing the window deletes it and the QPointer turns null, so the next AddTelecam
            // makes a new one over the same list.
            m_finestra->setAttribute(Qt::WA_DeleteOnClose);
            m_finestra->show();
        }
        // Interval 0, set by Telec's constructor, means the focus timer was not yet started; later
        // cameras do not restart it.
        if (m_finestra->HiTime1()->interval() == 0)
            m_finestra->HiTime1()->start(kFuocoMs);
        // A camera already listed is simply shown again, with the description stored first.
        const int posizione = m_lista.Trova(Indirizzo, Coda);
        m_finestra->MostraTelecamera(posizione, Telec::Didascalia(m_lista.Voce(posizione), true));
    } catch (const std::exception& e) {
        RegistroErrori::Istanza().Registra(0, 0, NumeroDi(e), QStringLiteral("error Telec: AddTelec"));
    }
}

void Telecamera::RemTelecam(const QString& Indirizzo, const QString& Coda)
{
    if (!m_lista.Rimuovi(Indirizzo, Coda))
        return;
    if (m_lista.Corrente() == 0) {
        Scarica();
        return;
    }
    if (m_finestra) {
        const int corrente = m_lista.Corrente();
        m_finestra->MostraTelecamera(corrente, Telec::Didascalia(m_lista.Voce(corrente), true));
        if (m_lista.Numero() == 1)
            m_finestra->NascondiLedGiroTeleCamere();
    }
}

void Telecamera::Chiudi()
{
    Scarica();
    m_lista.Svuota();
}

void Telecamera::Scarica()
{
    // Deleting null does nothing and the QPointer clears itself, so repeated calls are harmless.
    delete m_finestra.data();
}

} // namespace velkor::telecam
