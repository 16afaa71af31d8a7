// Run-time errors of the console. A procedure that traps its own errors
// catches `Errore` (and std::exception), logs it with LogErrore and goes on;
// no error crosses a tick, a timer or a window event.
#pragma once

#include <QString>
#include <stdexcept>

namespace velkor {

// Error numbers the console reacts to, kept from the original database engine
// so that the upgrade-in-place logic can test them.
namespace NumErrore {
constexpr int Generico = 5;              // invalid procedure call or argument
constexpr int IndiceFuoriIntervallo = 9; // subscript out of range
constexpr int FileNonTrovato = 53;       // file not found
constexpr int ErrorePercorso = 76;       // path not found
constexpr int FileDatabaseNonTrovato = 3024;
constexpr int SolaLettura = 3027;        // the record set cannot be updated
constexpr int NessunaTransazione = 3034; // commit or rollback without BeginTrans
constexpr int NessunRecordCorrente = 3021;
constexpr int TabellaMancante = 3078;
constexpr int CampoTroppoPiccolo = 3163;
constexpr int RecordCancellato = 3167;
constexpr int RecordBloccato = 3186;
constexpr int ColonnaMancante = 3265;
constexpr int FormatoNonRiconosciuto = 3343; // the file is not a database
constexpr int OggettoNonValido = 3420;   // database or record set already closed
constexpr int AggiornamentoSenzaEdit = 3020;
constexpr int ErroreDatabase = 3146;     // any other failure of the database engine
constexpr int PortaNonAperta = 8012;     // serial device not open
constexpr int PortaNonDisponibile = 8002; // serial device cannot be opened
} // namespace NumErrore

class Errore : public std::runtime_error {
public:
    Errore(int numero, const QString& descrizione)
        : std::runtime_error(descrizione.toStdString()), m_numero(numero), m_descrizione(descrizione) {}
    int numero() const { return m_numero; }
    const QString& descrizione() const { return m_descrizione; }

private:
    int m_numero;
    QString m_descrizione;
};

// Error number of any exception caught by a handler: the Errore's own number,
// NumErrore::Generico for anything else.
int NumeroDi(const std::exception& e);

} // namespace velkor
