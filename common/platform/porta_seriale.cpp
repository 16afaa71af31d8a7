#include "common/platform/porta_seriale.h"
#include "common/platform/porte_ini.h"
#include "common/errore.h"
#include "common/registro_errori.h"

#include <QElapsedTimer>
#include <QSerialPort>
#include <QTimer>

#include <linux/serial.h>
#include <sys/ioctl.h>

namespace velkor {

namespace {

// Read passes of one gathering: enough to empty the device's queue after a
// burst, bounded so that a line that never stops cannot hold the tick.
constexpr int kPassiLettura = 16;
// Write passes of one Output: the bytes the device takes at once go now, the
// rest from the event loop.
constexpr int kPassiScrittura = 4;

QSerialPort::Parity ParitaQt(Parita p)
{
    switch (p) {
    case Parita::Pari: return QSerialPort::EvenParity;
    case Parita::Dispari: return QSerialPort::OddParity;
    case Parita::Mark: return QSerialPort::MarkParity;
    case Parita::Space: return QSerialPort::SpaceParity;
    case Parita::Nessuna: break;
    }
    return QSerialPort::NoParity;
}

QSerialPort::StopBits BitStopQt(BitStop b)
{
    // The serial drivers here offer no 1.5 stop bits: two stop bits keep the
    // line readable by a device that expects 1.5 (a receiver checks one).
    return b == BitStop::Uno ? QSerialPort::OneStop : QSerialPort::TwoStop;
}

// Puts the settings on the port (kept for the next open when it is closed);
// false when the device refuses one of them.
bool Applica(QSerialPort& porta, const ImpostazioniPorta& imp)
{
    return porta.setBaudRate(imp.baud) && porta.setParity(ParitaQt(imp.parita))
           && porta.setDataBits(QSerialPort::DataBits(imp.bitDati)) && porta.setStopBits(BitStopQt(imp.bitStop));
}

bool LineaCaduta(QSerialPort::SerialPortError e)
{
    return e == QSerialPort::ReadError || e == QSerialPort::ResourceError;
}

[[noreturn]] void ImpostazioniErrate(const QString& testo)
{
    throw Errore(NumErrore::Generico, QStringLiteral("invalid serial settings \"%1\"").arg(testo));
}

} // namespace

ImpostazioniPorta LeggiImpostazioni(const QString& testo)
{
    const QStringList parti = testo.split(QLatin1Char(','));
    if (parti.size() != 4)
        ImpostazioniErrate(testo);

    ImpostazioniPorta imp;
    bool ok = false;
    imp.baud = parti[0].trimmed().toInt(&ok);
    if (!ok || imp.baud <= 0)
        ImpostazioniErrate(testo);

    const QString parita = parti[1].trimmed().toUpper();
    if (parita == u"N")
        imp.parita = Parita::Nessuna;
    else if (parita == u"E")
        imp.parita = Parita::Pari;
    else if (parita == u"O")
        imp.parita = Parita::Dispari;
    else if (parita == u"M")
        imp.parita = Parita::Mark;
    else if (parita == u"S")
        imp.parita = Parita::Space;
    else
        ImpostazioniErrate(testo);

    imp.bitDati = parti[2].trimmed().toInt(&ok);
    if (!ok || imp.bitDati < 5 || imp.bitDati > 8)
        ImpostazioniErrate(testo);

    const QString stop = parti[3].trimmed();
    if (stop == u"1")
        imp.bitStop = BitStop::Uno;
    else if (stop == u"1.5")
        imp.bitStop = BitStop::UnoEMezzo;
    else if (stop == u"2")
        imp.bitStop = BitStop::Due;
    else
        ImpostazioniErrate(testo);
    return imp;
}

QString DispositivoPorta(int numero, const QString& cartella)
{
    if (numero < 1)
        return QString();
    for (const auto& [nome, dispositivo] : VociPorteIni(cartella)) {
        bool ok = false;
        if (nome.toInt(&ok) == numero && ok)
            return dispositivo;
    }
    return QStringLiteral("/dev/ttyS%1").arg(numero - 1);
}

PortaSeriale::PortaSeriale()
    : m_porta(std::make_unique<QSerialPort>())
{
    // QSerialPort stops reading the device while this much waits unread in
    // its own buffer; what it holds is taken into ours at the next read.
    m_porta->setReadBufferSize(kMaxIngressoPorta);
    // A hung-up line keeps reporting a read error on every pass of the event
    // loop: the port is closed at the first one, from the loop itself, so
    // that nothing spins until the link's next tick.
    QObject::connect(m_porta.get(), &QSerialPort::errorOccurred, m_porta.get(),
                     [this](QSerialPort::SerialPortError e) {
                         if (!LineaCaduta(e) || m_guasto || !m_porta->isOpen())
                             return;
                         m_guasto = true;
                         const quint64 apertura = m_apertura;
                         // Not closed here: the device's notifier is still running.
                         QTimer::singleShot(0, m_porta.get(), [this, apertura] {
                             if (m_guasto && apertura == m_apertura)
                                 SegnaInterrotta();
                         });
                     });
}

PortaSeriale::~PortaSeriale()
{
    ChiudiPorta();
}

QString PortaSeriale::NomePorta() const
{
    if (m_dispositivo.isEmpty())
        return QStringLiteral("COM%1").arg(m_numero);
    return QStringLiteral("COM%1 (%2)").arg(m_numero).arg(m_dispositivo);
}

void PortaSeriale::SetCommPort(int numero)
{
    m_numero = numero;
}

void PortaSeriale::SetSettings(const QString& testo)
{
    const ImpostazioniPorta imp = LeggiImpostazioni(testo);
    if (PortOpen() && !Applica(*m_porta, imp)) {
        const QString motivo = m_porta->errorString();
        m_porta->clearError();
        // Back to the settings the line ran with.
        Applica(*m_porta, m_impostazioni);
        m_porta->clearError();
        throw Errore(NumErrore::Generico,
                     QStringLiteral("%1: settings \"%2\" refused: %3").arg(NomePorta(), testo, motivo));
    }
    m_impostazioni = imp;
    m_testoImpostazioni = testo;
}

void PortaSeriale::Apri()
{
    ChiudiPorta();
    m_dispositivo = DispositivoPorta(m_numero, m_cartella);
    if (m_dispositivo.isEmpty())
        throw Errore(NumErrore::PortaNonDisponibile, QStringLiteral("COM%1: invalid port number").arg(m_numero));

    m_porta->setPortName(m_dispositivo);
    Applica(*m_porta, m_impostazioni);
    m_porta->setFlowControl(QSerialPort::NoFlowControl);
    if (!m_porta->open(QIODevice::ReadWrite)) {
        QString motivo;
        switch (m_porta->error()) {
        case QSerialPort::DeviceNotFoundError:
            motivo = QStringLiteral("device not found");
            break;
        case QSerialPort::PermissionError:
            motivo = QStringLiteral("device in use or access denied (%1)").arg(m_porta->errorString());
            break;
        default:
            motivo = m_porta->errorString();
            break;
        }
        m_porta->clearError();
        if (m_porta->isOpen())
            m_porta->close();
        throw Errore(NumErrore::PortaNonDisponibile, QStringLiteral("%1: cannot open: %2").arg(NomePorta(), motivo));
    }
    ++m_apertura;
    m_guasto = false;
    m_interrotta = false;
    m_ingresso.clear();
    m_letti = 0;
    m_trabocco = false;
    m_porta->setDataTerminalReady(m_dtr);
    m_porta->clearError();
    // Breaks counted before this open are not news.
    m_break.Azzera();
    m_break.Nuovi(LeggiContaBreak(static_cast<int>(m_porta->handle())));
}

void PortaSeriale::Chiudi()
{
    ChiudiPorta();
    m_interrotta = false;
}

void PortaSeriale::ChiudiPorta()
{
    if (m_porta->isOpen())
        m_porta->close();
    m_porta->clearError();
    ++m_apertura;
    m_guasto = false;
    m_ingresso.clear();
    m_letti = 0;
}

bool PortaSeriale::PortOpen() const
{
    return m_porta->isOpen();
}

void PortaSeriale::SegnaInterrotta()
{
    ChiudiPorta();
    m_interrotta = true;
    LogErrore(0, 0, NumErrore::PortaNonAperta,
              QStringLiteral("error PortaSeriale %1: line hung up, port closed").arg(NomePorta()));
}

void PortaSeriale::Interrompi()
{
    SegnaInterrotta();
    throw Errore(NumErrore::PortaNonAperta, QStringLiteral("%1: line hung up, port closed").arg(NomePorta()));
}

void PortaSeriale::VerificaAperta() const
{
    if (m_porta->isOpen())
        return;
    if (m_interrotta)
        throw Errore(NumErrore::PortaNonAperta, QStringLiteral("%1: port closed after the line hung up").arg(NomePorta()));
    throw Errore(NumErrore::PortaNonAperta, QStringLiteral("%1: port not open").arg(NomePorta()));
}

void PortaSeriale::Raccogli()
{
    VerificaAperta();
    if (m_letti > 0 && m_letti == m_ingresso.size()) {
        m_ingresso.clear();
        m_letti = 0;
    }
    bool scartati = false;
    // What the event loop already read (in memory, no call to the device).
    if (m_porta->bytesAvailable() > 0)
        scartati = Accumula(m_porta->readAll());
    // The device itself is asked once per read pass: when every byte
    // gathered so far has been taken, not once per byte.
    if (m_letti >= m_ingresso.size()) {
        for (int i = 0; i < kPassiLettura && !m_guasto; ++i) {
            if (!m_porta->waitForReadyRead(0))
                break;
            scartati = Accumula(m_porta->readAll()) || scartati;
        }
    }
    if (scartati && !m_trabocco) {
        LogErrore(0, 0, 0,
                  QStringLiteral("error PortaSeriale %1: more than %2 bytes waiting, the oldest dropped (%3 bytes so far)")
                      .arg(NomePorta())
                      .arg(kMaxIngressoPorta)
                      .arg(m_scartati));
    }
    // The spell ends once the reader has taken the buffer down to half.
    if (scartati)
        m_trabocco = true;
    else if (m_ingresso.size() - m_letti < kMaxIngressoPorta / 2)
        m_trabocco = false;
    if (m_guasto || LineaCaduta(m_porta->error()))
        Interrompi();
    m_porta->clearError(); // the timeout of the last pass
}

// Adds bytes read to the input buffer; beyond kMaxIngressoPorta waiting the
// oldest go. True when some went.
bool PortaSeriale::Accumula(const QByteArray& dati)
{
    m_ingresso += dati;
    const qsizetype attesa = m_ingresso.size() - m_letti;
    if (attesa <= kMaxIngressoPorta) {
        // The bytes taken are let go once they are many.
        if (m_letti >= kMaxIngressoPorta) {
            m_ingresso.remove(0, m_letti);
            m_letti = 0;
        }
        return false;
    }
    const qsizetype via = attesa - kMaxIngressoPorta;
    m_scartati += via;
    m_ingresso.remove(0, m_letti + via);
    m_letti = 0;
    return true;
}

int PortaSeriale::InBufferCount()
{
    Raccogli();
    return int(m_ingresso.size() - m_letti);
}

int PortaSeriale::LeggiByte()
{
    if (m_letti >= m_ingresso.size())
        Raccogli();
    else
        VerificaAperta();
    if (m_letti >= m_ingresso.size())
        return -1;
    return static_cast<unsigned char>(m_ingresso[m_letti++]);
}

QByteArray PortaSeriale::Input(int maxBytes)
{
    Raccogli();
    const qsizetype attesa = m_ingresso.size() - m_letti;
    const qsizetype n = maxBytes > 0 ? std::min<qsizetype>(maxBytes, attesa) : attesa;
    const QByteArray dati = m_ingresso.mid(m_letti, n);
    m_letti += n;
    return dati;
}

void PortaSeriale::Output(const QByteArray& dati)
{
    VerificaAperta();
    if (m_guasto)
        Interrompi();
    if (dati.isEmpty())
        return;
    const qint64 scritti = m_porta->write(dati);
    for (int i = 0; i < kPassiScrittura && m_porta->bytesToWrite() > 0 && !m_guasto; ++i) {
        if (!m_porta->waitForBytesWritten(0))
            break;
    }
    if (m_guasto || LineaCaduta(m_porta->error()))
        Interrompi();
    if (scritti != dati.size() || m_porta->error() == QSerialPort::WriteError) {
        const QString motivo = m_porta->errorString();
        m_porta->clearError();
        throw Errore(NumErrore::Generico, QStringLiteral("%1: write failed: %2").arg(NomePorta(), motivo));
    }
    m_porta->clearError();
}

void PortaSeriale::Output(const QString& testo)
{
    Output(testo.toLatin1());
}

bool PortaSeriale::AttendiUscita(int msMassimi)
{
    VerificaAperta();
    QElapsedTimer trascorso;
    trascorso.start();
    while (m_porta->bytesToWrite() > 0 && !m_guasto) {
        const qint64 resto = msMassimi - trascorso.elapsed();
        if (resto <= 0 || !m_porta->waitForBytesWritten(static_cast<int>(resto)))
            break;
    }
    return m_porta->bytesToWrite() == 0;
}

void PortaSeriale::SetDTREnable(bool attivo)
{
    m_dtr = attivo;
    if (m_porta->isOpen()) {
        m_porta->setDataTerminalReady(attivo);
        m_porta->clearError();
    }
}

int LeggiContaBreak(int descrittore)
{
    serial_icounter_struct conta{};
    if (descrittore < 0 || ::ioctl(descrittore, TIOCGICOUNT, &conta) != 0)
        return -1;
    return conta.brk;
}

bool ContatoreBreak::Nuovi(int conta)
{
    if (conta < 0 || m_visti < 0) {
        m_visti = conta;
        return false;
    }
    const bool nuovi = conta != m_visti;
    m_visti = conta;
    return nuovi;
}

bool PortaSeriale::BreakRicevuto()
{
    if (!m_porta->isOpen())
        return false;
    return m_break.Nuovi(LeggiContaBreak(static_cast<int>(m_porta->handle())));
}

bool PortaSeriale::DSRHolding()
{
    if (!m_porta->isOpen())
        return false;
    const bool dsr = m_porta->pinoutSignals().testFlag(QSerialPort::DataSetReadySignal);
    m_porta->clearError();
    return dsr;
}

} // namespace velkor
