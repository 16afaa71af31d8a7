// The printer component "Stampanti.Stampa": four print destinations (1 events,
// 2 archive searches, 3 lists and reports, 4 a copy of destination 1), each
// assigned to a system printer or a parallel port, and the window in which an
// operator assigns them.
//
// Printer codes, as stored in Stampa1..Stampa4 of the first row of table
// config of cfg.MDB: -1 no printer, -2 "LPT2", -3 "LPT1" (a lower code is read
// as -3), 0..n-1 the system printer at that position of the system's printer
// list (QPrinterInfo::availablePrinterNames()). The print font is read from
// the second and third rows of config ("Courier", 12 points by default); it
// applies to system printers.
//
// A job is ApriStampante(i), StampaLinea(i, ...), ChiudiStampante(i), i = 1..3.
// Destination 4 is never addressed by the caller: every job, line and page
// of destination 1 goes to destination 4 as well, whatever printer each has.
// ApriStampante answers false at once for a destination without a printer; a
// printer that fails is logged and never stops the caller, and no call lets an
// error out. A port's lines reach its device after the job is closed (see
// porta_stampa.h): ConsegnaStampante tells the caller which of them did.
//
// Seams for tests (beyond the interface): SetStampantiSistema puts a list of
// printers in place of the system's, where a path ending in ".pdf" or ".txt"
// prints into that file (see stampante_sistema.h); "LPT1=" and "LPT2=" lines
// of porte.ini in the configuration folder name the ports' devices, so a port
// can print into a file as well.
#pragma once

#include "common/componenti/stampa.h"
#include "common/formato.h"
#include "common/opzioni_stampa.h"
#include "printer/stampa/porta_stampa.h"
#include "printer/stampa/stampante_sistema.h"
#include "printer/stampa/windows/frmprinter.h"

#include <QDeadlineTimer>
#include <QPointer>
#include <QStringList>
#include <array>
#include <map>
#include <memory>
#include <optional>

namespace velkor {

constexpr qint16 kNumDestinazioni = 4;
constexpr qint16 kNessunaStampante = -1;
constexpr qint16 kStampanteLPT2 = -2;
constexpr qint16 kStampanteLPT1 = -3;

class Stampa : public IStampa {
public:
    Stampa();
    ~Stampa() override;

    void Init(const QString& paths) override;
    bool ApriStampante(qint16 i) override;
    bool StampanteAttiva(qint16 i) override;
    void ChiudiStampante(qint16 i) override;
    void ImpostaStampante(bool Accesso) override;
    void SaltoPagina(qint16 i) override;
    void VaiACapo(qint16 i) override;
    void StampaLinea(qint16 i, qint16 t, const QVariant& s, bool aCapo) override;
    EsitoConsegna ConsegnaStampante(qint16 i, int attesaMs) override;

    // ---- what the set-up window and the tests use ----------------------

    // The printer code of destination i (1..4); -1 outside 1..4.
    qint16 CodiceStampante(qint16 i) const;
    // Puts a new assignment in force and stores it (SaveCfgStampanti): when
    // destination 1 has no printer while destination 4 has one, destination
    // 1 takes it and destination 4 is left without.
    void ImpostaAssegnazione(const std::array<qint16, kNumDestinazioni>& codici);
    // The system printers, in the order their codes count.
    QStringList StampantiSistema() const;
    // Replaces the system's printer list (tests); std::nullopt goes back to it.
    void SetStampantiSistema(std::optional<QStringList> stampanti);
    const FontStampa& Font() const { return m_font; }
    // The set-up window while it is open.
    FrmPrinter* Finestra() const { return m_finestra; }
    // Waits until the ports have written what they were handed (tests).
    bool AttendiPorte(int ms);

private:
    struct Destinazione {
        qint16 codice = kNessunaStampante;
        std::unique_ptr<StampanteSistema> sistema; // made at its first use
        std::unique_ptr<UscitaPorta> porta;        // its open port job
        QString erroreSegnalato;                   // the last failure logged
        // Its port jobs not known to have ended yet, oldest first (a system
        // printer's document is printed when it is closed).
        std::vector<std::pair<PortaStampa*, qint64>> lavori;
        bool persa = false; // a job of it lost lines, not told yet
    };

    void LoadCfgStampanti(const QString& cartella);
    void LoadFontStampa(const QString& cartella);
    void SaveCfgStampanti();

    // Opens a job on destination d with its own code; false (logged) on failure.
    bool ApriDestinazione(qint16 d);
    void ChiudiDestinazione(qint16 d);
    // The printer of destination d's open job; null when none is open.
    UscitaRighe* Uscita(qint16 d);
    // Destinations that a call on i reaches: i itself and, for 1, destination 4.
    std::vector<qint16> Raggiunte(qint16 i) const;
    PortaStampa& Porta(const QString& nome);
    void LogErroriPorte();
    // Forgets the port jobs of dest that have ended, oldest first, waiting
    // until `scadenza` for the first that has not; a loss is remembered.
    static void LavoriFiniti(Destinazione& dest, QDeadlineTimer scadenza);

    QString m_cartella;
    FontStampa m_font;
    Tabella1<Destinazione> m_destinazioni{kNumDestinazioni};
    std::map<QString, std::unique_ptr<PortaStampa>> m_porte;
    std::optional<QStringList> m_stampantiProva;
    QPointer<FrmPrinter> m_finestra;
};

} // namespace velkor
