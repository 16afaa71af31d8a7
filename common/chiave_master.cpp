/*
 * Reads, writes and seeds one reserved setting, addressed by the same entry name in all three
 * functions. AssicuraChiaveMasterPredefinita comes first, so that later reads find a key; no copy
 * is kept here, and each read goes through LeggiImpostazioneRiservata.
 */
#include "common/chiave_master.h"

#include "common/errore.h"
#include "common/registro_errori.h"

namespace velkor {

namespace {
const QString kVoce = QStringLiteral("Rete/ChiaveMasterPredefinita");
constexpr int kLunghezzaChiave = 8;
// The default master key a new installation's settings start with; a centre
// sets its own, the same on every console of its network.
const QString kChiaveIniziale = QStringLiteral("90690593");
} // namespace

QString ChiaveMasterPredefinita(const QString& cartella)
{
    const QVariant valore = LeggiImpostazioneRiservata(cartella, kVoce);
    if (valore.isNull()) {
        LogErrore(0, 0, NumErrore::FileNonTrovato, QStringLiteral("error ChiaveMasterPredefinita: missing setting"));
        return {};
    }
    const QString chiave = valore.toString();
    // The value is measured as read, without trimming: 7 or 9 characters give "", not a padded or
    // cut key.
    if (chiave.size() != kLunghezzaChiave) {
        LogErrore(0, 0, NumErrore::Generico, QStringLiteral("error ChiaveMasterPredefinita: setting is not 8 characters"));
        return {};
    }
    return chiave;
}

// Stores the key as given; the length is checked only on reading, so a 7-character key is written
// but reads back as "".
void ImpostaChiaveMasterPredefinita(const QString& cartella, const QString& chiave)
{
    ScriviImpostazioneRiservata(cartella, kVoce, chiave);
}

bool AssicuraChiaveMasterPredefinita(const QString& cartella)
{
    if (!LeggiImpostazioneRiservata(cartella, kVoce).isNull())
        return true;
    if (ScriviImpostazioneRiservata(cartella, kVoce, kChiaveIniziale))
        return true;
    LogErrore(0, 0, NumErrore::ErrorePercorso,
              QStringLiteral("error ChiaveMasterPredefinita: the setting cannot be written to ") + kFileImpostazioni);
    return false;
}

} // namespace velkor
