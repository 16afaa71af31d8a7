// The serial port of a link: port number, settings text, open and close,
// bytes waiting, byte reads, writes, DTR and DSR, on top of QSerialPort.
//
// Everything runs on the user-interface thread: the links poll their ports
// from their ticks, so no call here waits for the line. Bytes that arrived are
// gathered into the port's own input buffer whenever the caller asks how many
// wait or reads them: what the event loop read at once, and what the device
// holds once per read pass (when every byte gathered before was taken), so
// that a reader taking one byte at a time does not poll the device per byte.
//
// The input buffer holds at most kMaxIngressoPorta bytes not yet read (and
// QSerialPort's own buffer no more): beyond it the oldest are dropped,
// counted, and logged once per spell, so that a line flooded at any rate
// holds a bounded amount of memory and a bounded amount of work per read.
//
// A COM port number n names the device on line "n=" of porte.ini (porte_ini.h) in the
// application folder (for example "1=/dev/ttyUSB0"); without that line,
// /dev/ttyS<n-1>.
#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <memory>

class QSerialPort;

namespace velkor {

// Bytes waiting to be read that a port holds at most: more than a minute of
// a 9600-baud line.
constexpr qsizetype kMaxIngressoPorta = 64 * 1024;

enum class Parita { Nessuna, Pari, Dispari, Mark, Space };
enum class BitStop { Uno, UnoEMezzo, Due };

// The line settings of a settings text such as "9600,N,8,1".
struct ImpostazioniPorta {
    qint32 baud = 9600;
    Parita parita = Parita::Nessuna;
    int bitDati = 8;
    BitStop bitStop = BitStop::Uno;
    bool operator==(const ImpostazioniPorta&) const = default;
};

// Reads a settings text "baud,parity,data bits,stop bits": parity N, E, O, M
// or S (either case), data bits 5 to 8, stop bits 1, 1.5 or 2. Any other text
// throws Errore (NumErrore::Generico).
ImpostazioniPorta LeggiImpostazioni(const QString& testo);

// Device of COM port `numero`: line "numero=" of porte.ini in `cartella` (the
// current directory when empty), else /dev/ttyS<numero-1>. Blank lines, lines
// starting with '#', ';' or '[' and lines that are not "number=device" are
// skipped; the first matching line wins. Empty for a number below 1.
QString DispositivoPorta(int numero, const QString& cartella = QString());

// The break count of a serial device (Linux's TIOCGICOUNT) on descriptor
// `descrittore`; -1 when the device keeps no such count (pseudo-terminals,
// USB adapters whose driver lacks it, anything that is not a serial line).
int LeggiContaBreak(int descrittore);

// Turns readings of a break count into "a break arrived since the last
// reading". The first reading is the starting point (breaks before it are not
// news); a device without a count (-1) never reports one.
class ContatoreBreak {
public:
    bool Nuovi(int conta);
    void Azzera() { m_visti = -1; }

private:
    int m_visti = -1;
};

class PortaSeriale {
public:
    PortaSeriale();
    ~PortaSeriale();
    PortaSeriale(const PortaSeriale&) = delete;
    PortaSeriale& operator=(const PortaSeriale&) = delete;

    // COM port number; it takes effect at the next Apri.
    void SetCommPort(int numero);
    int CommPort() const { return m_numero; }
    // Settings text; throws Errore when the text is not valid, or when the
    // port is open and refuses them (the previous settings then stay).
    void SetSettings(const QString& testo);
    const QString& Settings() const { return m_testoImpostazioni; }
    // Folder holding porte.ini; the current directory when empty.
    void SetCartella(const QString& cartella) { m_cartella = cartella; }

    // Opens the device of the port number (closing it first when open).
    // Throws Errore(NumErrore::PortaNonDisponibile) naming the port and the
    // device when it cannot be opened: missing, in use (another open holds
    // its lock), no access, or settings refused.
    void Apri();
    // Closes the port when open; what waited in the input buffer is dropped.
    void Chiudi();
    bool PortOpen() const;
    // Device path of the last open.
    const QString& Dispositivo() const { return m_dispositivo; }

    // True from the moment the port was closed because the line hung up (the
    // far end went away, the adapter was unplugged) until the next successful
    // Apri: the owner of the link reopens it when it sees this.
    bool Interrotta() const { return m_interrotta; }

    // The calls below throw Errore(NumErrore::PortaNonAperta) when the port is
    // not open, and when they find the line hung up (the port is then closed).

    // Bytes waiting in the input buffer.
    int InBufferCount();
    // Bytes dropped because more than kMaxIngressoPorta waited, since the
    // port object was made.
    qint64 ByteScartati() const { return m_scartati; }
    // The oldest waiting byte (0..255), or -1 when none waits.
    int LeggiByte();
    // Up to `maxBytes` waiting bytes (all of them when 0 or less).
    QByteArray Input(int maxBytes = 0);
    // Sends the bytes; what the line cannot take at once goes out from the
    // event loop.
    void Output(const QByteArray& dati);
    // Sends a text, one byte per character (Latin-1).
    void Output(const QString& testo);
    // Waits, at most `msMassimi` milliseconds, until everything sent has left
    // for the device; true when nothing is left to write. A port about to be
    // closed calls it, since closing drops what is still waiting.
    bool AttendiUscita(int msMassimi);

    // DTR line: set while the port is open and remembered for the next open.
    // Devices without modem lines (pseudo-terminals) refuse it silently.
    void SetDTREnable(bool attivo);
    bool DTREnable() const { return m_dtr; }
    // DSR line level; false when the port is closed or has no modem lines.
    bool DSRHolding();
    // Whether the line received a break since the open or the last call;
    // false when the port is closed or the device counts no breaks.
    bool BreakRicevuto();

private:
    void Raccogli();
    bool Accumula(const QByteArray& dati);
    void VerificaAperta() const;
    void ChiudiPorta();
    [[noreturn]] void Interrompi();
    void SegnaInterrotta();
    QString NomePorta() const;

    std::unique_ptr<QSerialPort> m_porta;
    int m_numero = 1;
    QString m_testoImpostazioni = QStringLiteral("9600,N,8,1");
    ImpostazioniPorta m_impostazioni;
    QString m_cartella;
    QString m_dispositivo;
    bool m_dtr = true;
    QByteArray m_ingresso;
    qsizetype m_letti = 0;  // bytes of m_ingresso already taken
    qint64 m_scartati = 0;  // bytes dropped beyond the cap
    bool m_trabocco = false; // a spell of dropped input is under way (logged once)
    bool m_guasto = false;  // the line hung up; the port is to be closed
    bool m_interrotta = false;
    quint64 m_apertura = 0; // counts opens and closes, to spot stale closes
    ContatoreBreak m_break;
};

} // namespace velkor
