// The messages of the video recorders as they come off the sockets: the
// framing of a recorder's receive buffer (sync word, 28-byte header, length
// word), in two reads cut where the first byte of the input says, with the
// framing's promises checked; the fields of each message read as the
// recorder component reads them (header, picture block, camera, JPEG data,
// time text); then each message handled by the component for a 9-camera and
// a 16-camera recorder with cameras shown: connect rejects and the reply
// (camera names, presence mask, unit name), pictures decoded into their
// windows, nudge, disconnect, hello, failures and unknown types.
//
// The recorders sit at loopback addresses where nothing listens: their
// connection attempt is refused before the first input, so that the answers
// the component sends go nowhere.
#include "fuzz/supporto/ambiente_fuzz.h"
#include "video/vrx/protocollo_vrx.h"
#include "video/vrx/telecamera_vrx.h"
#include "video/vrx/windows/img_frm.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QTcpSocket>

#include <cstdlib>

using namespace velkor;
using namespace velkor::vrx;

namespace {

TelecameraVRX& ComponenteFuzz()
{
    static TelecameraVRX* t = [] {
        // The sends on a closed socket warn each time: not of interest here.
        qInstallMessageHandler([](QtMsgType, const QMessageLogContext&, const QString&) {});
        auto* c = new TelecameraVRX;
        c->Init(fuzz::Cartella(), 0, 1);
        c->AddVRX(1, 1, QStringLiteral("Nove"), QStringLiteral("127.0.0.250"), QStringLiteral("utente"),
                  QStringLiteral("segreto"), 0, 3735);
        c->AddVRX(2, 2, QStringLiteral("Sedici"), QStringLiteral("127.0.0.251"), QStringLiteral("utente"),
                  QStringLiteral("segreto"), 2, 3735);
        c->ShowTelecam(1, 1, 1);
        c->ShowTelecam(1, 9, 1);
        c->ShowTelecam(2, 16, 1);
        QDeadlineTimer scadenza(10000);
        while (!scadenza.hasExpired()
               && (c->Registratore(1).tcp->state() != QAbstractSocket::UnconnectedState
                   || c->Registratore(2).tcp->state() != QAbstractSocket::UnconnectedState))
            QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
        return c;
    }();
    return *t;
}

// What the framing leaves in the buffer: nothing, the first bytes of a sync
// word cut by the read, or a sync word opening a header still incomplete or a
// message still waiting for its rest.
void ControllaResto(const QByteArray& resto)
{
    if (resto.isEmpty())
        return;
    if (resto.size() < ParolaSync().size()) {
        if (!ParolaSync().startsWith(resto))
            std::abort();
        return;
    }
    if (!resto.startsWith(ParolaSync()))
        std::abort();
    if (resto.size() < kLunghezzaIntestazione)
        return;
    const Intestazione h = LeggiIntestazione(resto);
    if (h.lunghezza > kLunghezzaMassima || resto.size() >= static_cast<qsizetype>(h.lunghezza) - 4)
        std::abort();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* dati, size_t dimensione)
{
    fuzz::Ambiente();
    TelecameraVRX& t = ComponenteFuzz();
    if (dimensione == 0)
        return 0;
    const QByteArray byte(reinterpret_cast<const char*>(dati + 1), static_cast<qsizetype>(dimensione - 1));
    const qsizetype taglio = byte.size() * dati[0] / 256;

    QList<QByteArray> messaggi;
    Framing framing;
    const auto gestore = [&messaggi](const QByteArray& m) {
        // A message opens with its sync word and is never longer than the cap.
        if (!m.startsWith(ParolaSync()) || static_cast<quint32>(m.size()) > kLunghezzaMassima)
            std::abort();
        messaggi.append(m);
    };
    const auto errore = [](const QString&) {};
    framing.Aggiungi(byte.left(taglio));
    framing.Elabora(gestore, errore);
    ControllaResto(framing.Buffer());
    framing.Aggiungi(byte.mid(taglio));
    framing.Elabora(gestore, errore);
    ControllaResto(framing.Buffer());

    for (const QByteArray& m : messaggi) {
        const Intestazione h = LeggiIntestazione(m);
        NomeTipo(h.tipo);
        if (h.tipo == 6) {
            const QByteArray blocco = BloccoImmagine(m);
            CameraImmagine(blocco);
            JpegImmagine(blocco);
            TestoOraImmagine(blocco);
        } else if (h.tipo == 2) {
            NomeRifiuto(LeggiParola(m, 28));
        }
        // Each message whole, as the framing hands it on; one shorter than a
        // header (a length word below 32) would only wait in the component's
        // buffer for the bytes of the next input.
        if (m.size() < kLunghezzaIntestazione)
            continue;
        for (int r = 1; r <= 2; ++r) {
            t.Ricevuti(r, m);
            if (!t.Registratore(r).framing.Buffer().isEmpty())
                std::abort();
        }
    }
    fuzz::DopoInput();
    return 0;
}
