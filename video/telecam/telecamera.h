// The camera list component "Telecamere.Telecamera": the list of cameras and
// the window Telec that shows the current one. The window exists from the
// first camera added until the list empties by RemTelecam, or until Chiudi.
// A camera whose address is refused (see IndirizzoPagina) is logged as
// "error Telec: AddTelec" and neither listed nor shown.
#pragma once

#include "common/componenti/telecam.h"
#include "video/telecam/lista_telecamere.h"

#include <QPointer>
#include <functional>

class QWidget;

namespace velkor::telecam {

class Telec;
class VistaPagina;

class Telecamera : public ITelecamera {
public:
    // What makes the page view of a new window (tests record the addresses).
    using FabbricaVista = std::function<VistaPagina*()>;
    static void ImpostaFabbricaVista(FabbricaVista fabbrica);

    Telecamera();
    ~Telecamera() override;

    void Init() override;
    void AddTelecam(const QString& Descrizione, const QString& Indirizzo, const QString& Coda) override;
    void RemTelecam(const QString& Indirizzo, const QString& Coda) override;
    void Chiudi() override;

    const ListaTelecamere& Lista() const { return m_lista; }
    // The window while it is loaded, else null.
    Telec* Finestra() const { return m_finestra.data(); }

private:
    void Scarica();

    ListaTelecamere m_lista;
    QPointer<Telec> m_finestra;
};

} // namespace velkor::telecam
