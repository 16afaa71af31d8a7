/*
 * Builds and displays camera page addresses and keeps the ordered list with its current position.
 * Positions run from 1, and 0 stands for "none" in Trova, Prossima and the current position alike.
 * SetCorrente stores what it is given, so callers must pass a position that is in the list.
 */
#include "video/telecam/lista_telecamere.h"

#include <QUrlQuery>

namespace velkor::telecam {

std::optional<QUrl> IndirizzoPagina(const QString& Indirizzo, const QString& Coda)
{
    const QUrl host(QStringLiteral("http://") + Indirizzo, QUrl::StrictMode);
    if (!host.isValid() || host.host().isEmpty() || !host.userInfo().isEmpty() || !host.path().isEmpty() ||
        host.hasQuery() || host.hasFragment())
        return std::nullopt;
    if (!Coda.isEmpty() && !Coda.startsWith(QLatin1Char('/')) && !Coda.startsWith(QLatin1Char('?')))
        return std::nullopt;
    const QUrl resto(Coda, QUrl::StrictMode);
    // The "//" test also catches "///x", whose authority is empty and would pass the check before
    // it.
    if ((!Coda.isEmpty() && !resto.isValid()) || !resto.scheme().isEmpty() || !resto.authority().isEmpty() || resto.hasFragment() ||
        Coda.startsWith(QLatin1String("//")))
        return std::nullopt;
    QUrl pagina;
    pagina.setScheme(QStringLiteral("http"));
    pagina.setHost(host.host());
    // Without a port this passes -1, which QUrl takes as no port.
    pagina.setPort(host.port());
    pagina.setPath(resto.path(QUrl::FullyEncoded), QUrl::StrictMode);
    if (resto.hasQuery())
        pagina.setQuery(resto.query(QUrl::FullyEncoded), QUrl::StrictMode);
    if (!pagina.isValid())
        return std::nullopt;
    return pagina;
}

QString TestoIndirizzo(const QUrl& pagina)
{
    QUrl mostrata = pagina;
    QUrlQuery query(pagina);
    QUrlQuery pulita;
    for (const auto& [chiave, valore] : query.queryItems(QUrl::FullyEncoded)) {
        // Matches anywhere in the name and in any letter case: "?user=a&UserPwd=b" is shown as
        // "?user=a".
        const QString nome = chiave.toLower();
        if (nome.contains(QLatin1String("pass")) || nome.contains(QLatin1String("pwd")))
            continue;
        pulita.addQueryItem(chiave, valore);
    }
    if (pagina.hasQuery())
        mostrata.setQuery(pulita.isEmpty() ? QString() : pulita.query(QUrl::FullyEncoded), QUrl::StrictMode);
    // A null query removes the "?" too; an empty one would leave it at the end.
    if (mostrata.query().isEmpty())
        mostrata.setQuery(QString());
    return mostrata.toString(QUrl::RemoveUserInfo | QUrl::RemoveFragment);
}

void ListaTelecamere::Svuota()
{
    m_voci.clear();
    m_corrente = 0;
}

int ListaTelecamere::Trova(const QString& Indirizzo, const QString& Coda) const
{
    for (std::size_t i = 0; i < m_voci.size(); ++i)
        if (m_voci[i].Indirizzo == Indirizzo && m_voci[i].Coda == Coda)
            return static_cast<int>(i) + 1;
    return 0;
}

int ListaTelecamere::Aggiungi(const VoceTelecamera& voce)
{
    if (const int posizione = Trova(voce.Indirizzo, voce.Coda))
        return posizione;
    m_voci.push_back(voce);
    return Numero();
}

bool ListaTelecamere::Rimuovi(const QString& Indirizzo, const QString& Coda)
{
    const int posizione = Trova(Indirizzo, Coda);
    if (posizione == 0)
        return false;
    m_voci.erase(m_voci.begin() + (posizione - 1));
    // Numero() is already the new count. Removing the current 2 of 3 keeps 2, now the former
    // third; removing the only camera gives 0.
    if (posizione < m_corrente || (posizione == m_corrente && m_corrente > Numero()))
        --m_corrente;
    return true;
}

int ListaTelecamere::Prossima() const
{
    if (m_voci.empty())
        return 0;
    // With a single camera this returns the current position itself, by which
    // Telec::MostraNextTelecamera knows there is nothing to tour.
    return m_corrente >= Numero() ? 1 : m_corrente + 1;
}

} // namespace velkor::telecam
