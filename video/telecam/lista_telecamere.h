// The list of the camera list component: an ordered, 1-based table of
// cameras (description, host address, rest of the address), the current one,
// and the page address of each. Two entries never share Indirizzo and Coda.
#pragma once

#include <QString>
#include <QUrl>
#include <optional>
#include <vector>

namespace velkor::telecam {

struct VoceTelecamera {
    QString Descrizione;
    QString Indirizzo; // host, with an optional ":port"
    QString Coda;      // path and query of the page
};

// The page address of a camera: scheme http, host and optional port from
// `Indirizzo`, path and query from `Coda` (empty, or starting with "/" or
// "?"). No value when the parts do not make exactly that: an Indirizzo with
// user information, a path, a query or a fragment, a Coda with a scheme, a
// host or a fragment, or any text that is not a valid address.
std::optional<QUrl> IndirizzoPagina(const QString& Indirizzo, const QString& Coda);

// The address as a caption shows it: "http://", host, port, path and query,
// without the parameters that carry a password.
QString TestoIndirizzo(const QUrl& pagina);

class ListaTelecamere {
public:
    void Svuota();
    int Numero() const { return static_cast<int>(m_voci.size()); }
    // Position (from 1) of the camera of this key; 0 when it is not listed.
    int Trova(const QString& Indirizzo, const QString& Coda) const;
    // Appends the camera unless listed; its position.
    int Aggiungi(const VoceTelecamera& voce);
    // Removes the camera of this key and keeps the current position on the
    // camera shown: a camera before it moves it down by one, the current
    // last one moves it to the new last. False when it is not listed.
    bool Rimuovi(const QString& Indirizzo, const QString& Coda);
    const VoceTelecamera& Voce(int posizione) const { return m_voci.at(posizione - 1); }

    int Corrente() const { return m_corrente; }
    void SetCorrente(int posizione) { m_corrente = posizione; }
    // The position after the current one, back to 1 after the last; 0 when empty.
    int Prossima() const;

private:
    std::vector<VoceTelecamera> m_voci;
    int m_corrente = 0;
};

} // namespace velkor::telecam
