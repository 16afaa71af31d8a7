/*
 * Keeps a numbered set of texts in memory and copies it from and to a database table. All access
 * goes through the one array of TestiMessaggiPAD, which starts with default texts. A text is tied
 * to its row by position alone, so the order in which the table returns its rows decides the
 * numbering.
 */
#include "console/protocols/pad/messaggi_pad.h"

#include "common/errore.h"
#include "common/platform/database.h"
#include "common/registro_errori.h"
#include "console/base/parametri.h"
#include "console/base/routine_comuni.h"

#include <array>

namespace velkor {

namespace {

const QString kTabellaMessaggiPAD = QStringLiteral("MessaggiPAD");
const QString kColonnaMessaggioPAD = QStringLiteral("MessaggioPAD");

// Built on first use, so the defaults are there even before a load. The extra element lets numbers
// from 1 index directly; element 0 is never handed out.
std::array<QString, kNumMessaggiPAD + 1>& TestiMessaggiPAD()
{
    static std::array<QString, kNumMessaggiPAD + 1> messaggi = [] {
        std::array<QString, kNumMessaggiPAD + 1> m;
        m.fill(kMessaggioPADPredefinito);
        return m;
    }();
    return messaggi;
}

} // namespace

QString MessaggioPAD(int i)
{
    return i >= 1 && i <= kNumMessaggiPAD ? TestiMessaggiPAD()[i] : QString();
}

void ImpostaMessaggioPAD(int i, const QString& testo)
{
    if (i >= 1 && i <= kNumMessaggiPAD)
        TestiMessaggiPAD()[i] = testo;
}

void ResetMessaggiPAD()
{
    TestiMessaggiPAD().fill(kMessaggioPADPredefinito);
}

void LoadMessaggiPAD()
{
    // Resetting first means that a short table or a failed load leaves defaults, not texts of an
    // earlier load.
    ResetMessaggiPAD();
    try {
        Database db = Database::Apri(gPathDati, kFilePAD);
        Recordset rs = db.SnapshotTabella(kTabellaMessaggiPAD);
        if (rs.Eof()) {
            LogErrore(0, 0, 0, QStringLiteral("PAD.mdb empty!"));
            return;
        }
        for (int i = 1; i <= kNumMessaggiPAD && !rs.Eof(); ++i, rs.MoveNext()) {
            // A Null row still uses up its number: with row 3 Null, text 3 stays at the default
            // and row 4 still fills text 4.
            if (!rs.IsNull(kColonnaMessaggioPAD))
                TestiMessaggiPAD()[i] = rs.Testo(kColonnaMessaggioPAD);
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("Error loading PAD mdb"));
    }
}

void SaveMessaggiPAD()
{
    try {
        Database db = Database::Apri(gPathDati, kFilePAD);
        Recordset rs = db.Dynaset(kTabellaMessaggiPAD);
        for (int i = 1; i <= kNumMessaggiPAD; ++i) {
            bool nuova = rs.RecordCount() == 0;
            if (!nuova) {
                // The walk restarts at the first row for each text, so it does not depend on where
                // Update left the cursor. With two rows and i = 3, the second step reaches the end
                // and a row is added.
                rs.MoveFirst();
                for (int passo = 1; passo < i && !rs.Eof(); ++passo)
                    rs.MoveNext();
                nuova = rs.Eof();
            }
            if (nuova)
                rs.AddNew();
            else
                rs.Edit();
            rs.SetCampo(kColonnaMessaggioPAD, TestiMessaggiPAD()[i]);
            rs.Update();
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error saving PAD messages"));
    }
}

} // namespace velkor
