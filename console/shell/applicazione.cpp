#include "console/shell/applicazione.h"

#include "common/errore.h"
#include "common/registro_errori.h"

#include <QEvent>

namespace velkor {

namespace {

QString Destinatario(const QObject* destinatario)
{
    if (destinatario == nullptr)
        return QStringLiteral("?");
    const QString nome = destinatario->objectName();
    const QString classe = QString::fromLatin1(destinatario->metaObject()->className());
    return nome.isEmpty() ? classe : classe + QLatin1Char(':') + nome;
}

void Registra(const QObject* destinatario, const QEvent* evento, int numero, const QString& testo)
{
    LogErrore(0, 0, numero,
              QStringLiteral("error %1 event %2: %3")
                  .arg(Destinatario(destinatario))
                  .arg(evento != nullptr ? static_cast<int>(evento->type()) : 0)
                  .arg(testo));
}

} // namespace

ApplicazioneConsole::ApplicazioneConsole(int& argc, char** argv) : QApplication(argc, argv) {}

bool ApplicazioneConsole::notify(QObject* destinatario, QEvent* evento)
{
    try {
        return QApplication::notify(destinatario, evento);
    } catch (const Errore& e) {
        Registra(destinatario, evento, e.numero(), e.descrizione());
    } catch (const std::exception& e) {
        Registra(destinatario, evento, NumeroDi(e), QString::fromLocal8Bit(e.what()));
    } catch (...) {
        Registra(destinatario, evento, NumErrore::Generico, QStringLiteral("unknown error"));
    }
    return false;
}

} // namespace velkor
