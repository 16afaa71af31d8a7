/*
 * Holds the one backend that card calls go through and implements its simulated form.
 * SchedeIOCorrenti makes the backend at first use and AzzeraSchedeIO replaces it. SetCard chooses
 * the current card of a model, and ReadBack and DO then act on that card's registers, so the
 * selection has to come first. The four card routines pass through Registra, which records the
 * call and traces it when LeggiImpostazioniSchedeIO has turned tracing on.
 */
#include "console/devices/schede_io.h"

#include "common/chiave_master.h"
#include "common/platform/database.h"
#include "common/registro_errori.h"
#include "console/base/routine_comuni.h"

#include <QSettings>

namespace velkor {

namespace {

std::unique_ptr<SchedeIO> g_schedeIO;
// Stays off until LeggiImpostazioniSchedeIO runs; making the backend does not read the settings.
bool g_tracciaSchedeIO = false;

// `tipo` must be 1 to 3 and is not tested here; TipoSchedaIO is the test for callers. Model 2
// takes index 1, "48DIO".
const QString& NomeLibreriaIO(qint16 tipo)
{
    static const QString nomi[] = {QStringLiteral("7124"), QStringLiteral("48DIO"), QStringLiteral("7122")};
    return nomi[tipo - 1];
}

} // namespace

bool TipoSchedaIO(qint16 tipo)
{
    return tipo >= 1 && tipo <= 3;
}

QString RoutineSchedaIO(qint16 tipo, const QString& routine)
{
    return QStringLiteral("W_") + NomeLibreriaIO(tipo) + QLatin1Char('_') + routine;
}

// A missing file, a missing entry and an entry holding only blanks all give `predefinito`.
QString ImpostazioneRelay(const QString& chiave, const QString& predefinito)
{
    const QString percorso = Database::TrovaFile(gPathApp, kFileImpostazioni);
    if (percorso.isEmpty())
        return predefinito;
    const QSettings impostazioni(percorso, QSettings::IniFormat);
    const QString valore = impostazioni.value(QStringLiteral("Relay/") + chiave).toString().trimmed();
    return valore.isEmpty() ? predefinito : valore;
}

// ---- the simulated cards -----------------------------------------------------------

void SchedeIOSimulate::Registra(qint16 tipo, const QString& routine, std::initializer_list<qint32> argomenti)
{
    // Selecting card 3 of model 2 is recorded as "W_48DIO_Set_Card(3)". Read-backs are recorded as
    // well, though not traced.
    QStringList testi;
    for (qint32 a : argomenti)
        testi << QString::number(a);
    const QString chiamata = RoutineSchedaIO(tipo, routine) + QLatin1Char('(') + testi.join(QLatin1Char(','))
        + QLatin1Char(')');
    m_chiamate << chiamata;
    // The read-back timer reads every group every second: only the calls
    // that change a card are traced, or the log would fill with them. The
    // trace is the operator's own choice (TracciaSchedeIO): each call is
    // written at its time, however many of a kind come in a minute.
    if (g_tracciaSchedeIO && routine != QLatin1String("Read_Back"))
        LogAzioneOperatore(0, 0, QStringLiteral("I/O card: ") + chiamata);
}

qint32 SchedeIOSimulate::Initial(qint16 tipo, qint32 scheda, qint32 base, qint32 irq)
{
    // Only recorded: neither the registers nor the current card change, so SetCard is still needed
    // before using a card other than the current one.
    Registra(tipo, QStringLiteral("Initial"), {scheda, base, irq});
    return 0;
}

qint32 SchedeIOSimulate::SetCard(qint16 tipo, qint32 scheda)
{
    Registra(tipo, QStringLiteral("Set_Card"), {scheda});
    // Kept per model: selecting a card of one model leaves the current cards of the others as they
    // are.
    m_corrente[tipo] = scheda;
    return 0;
}

qint32 SchedeIOSimulate::ReadBack(qint16 tipo, qint32 canale, qint32& valore)
{
    Registra(tipo, QStringLiteral("Read_Back"), {canale});
    valore = Registro(tipo, SchedaCorrente(tipo), canale);
    return 0;
}

qint32 SchedeIOSimulate::DO(qint16 tipo, qint32 canale, qint32 valore)
{
    Registra(tipo, QStringLiteral("DO"), {canale, valore});
    // Only the low eight bits are stored: 511 becomes 255 in the register, while the recorded call
    // still shows 511.
    ImpostaRegistro(tipo, SchedaCorrente(tipo), canale, static_cast<quint8>(valore & 0xFF));
    return 0;
}

quint8 SchedeIOSimulate::Registro(qint16 tipo, qint32 scheda, qint32 canale) const
{
    // value() does not insert, so reading a channel never written gives 0 and does not make its
    // card appear in Descrivi.
    return m_registri.value({tipo, scheda, canale}, 0);
}

void SchedeIOSimulate::ImpostaRegistro(qint16 tipo, qint32 scheda, qint32 canale, quint8 valore)
{
    // Reaches any card, not just the current one, and leaves no trace in the recorded calls.
    m_registri[{tipo, scheda, canale}] = valore;
}

QString SchedeIOSimulate::Descrivi() const
{
    QMap<std::pair<qint16, qint32>, QStringList> schede;
    for (auto it = m_registri.cbegin(); it != m_registri.cend(); ++it) {
        const auto& [tipo, scheda, canale] = it.key();
        // Indexing creates the card's list even when the register is 0, so a card with only zero
        // registers is still reported, as "all clear". A card that was only initialised or
        // selected has no register and is not listed.
        QStringList& righe = schede[{tipo, scheda}];
        // Eight binary digits, highest bit first: channel 2 holding 128 gives "2=10000000".
        if (it.value() != 0)
            righe << QStringLiteral("%1=%2").arg(canale).arg(static_cast<uint>(it.value()), 8, 2, QLatin1Char('0'));
    }
    QStringList testo;
    // QMap iterates in key order, so the lines come sorted by model, then by card.
    for (auto it = schede.cbegin(); it != schede.cend(); ++it) {
        testo << QStringLiteral("%1 card %2: %3")
                     .arg(NomeLibreriaIO(it.key().first))
                     .arg(it.key().second)
                     .arg(it.value().isEmpty() ? QStringLiteral("all clear") : it.value().join(QLatin1Char(' ')));
    }
    return testo.join(QLatin1Char('\n'));
}

// ---- the backend in use ----------------------------------------------------------------

void LeggiImpostazioniSchedeIO()
{
    g_tracciaSchedeIO = ImpostazioneRelay(QStringLiteral("TracciaSchedeIO"), QStringLiteral("0")) == QLatin1String("1");
    const QString backend = ImpostazioneRelay(QStringLiteral("SchedeIO"), QStringLiteral("simulate")).toLower();
    // Static, so the notice is logged once per run although the settings may be read several
    // times. The backend name is not stored: it serves only for this notice.
    static bool avvisato = false;
    if (backend != QLatin1String("simulate") && !avvisato) {
        avvisato = true;
        LogErrore(0, 0, 0, QStringLiteral("I/O cards: backend \"") + backend + QStringLiteral("\" not available, simulated cards used"));
    }
}

SchedeIO& SchedeIOCorrenti()
{
    if (!g_schedeIO)
        g_schedeIO = std::make_unique<SchedeIOSimulate>();
    return *g_schedeIO;
}

SchedeIOSimulate* SchedeSimulate()
{
    // Creates the backend if there is none yet, so null means that another kind is in use, not
    // that none exists.
    return dynamic_cast<SchedeIOSimulate*>(&SchedeIOCorrenti());
}

SchedeIOSimulate& AzzeraSchedeIO()
{
    auto nuove = std::make_unique<SchedeIOSimulate>();
    // Taken before the move, which leaves `nuove` empty. The assignment below destroys the
    // previous backend, so references obtained earlier from SchedeIOCorrenti must not be used
    // afterwards.
    SchedeIOSimulate& rif = *nuove;
    g_schedeIO = std::move(nuove);
    return rif;
}

QString DescriviSchedeIO()
{
    const SchedeIOSimulate* simulate = SchedeSimulate();
    return simulate ? simulate->Descrivi() : QString();
}

} // namespace velkor
