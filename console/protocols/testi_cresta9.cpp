/*
 * Keeps the Cresta9 output texts in a fixed array that LoadCresta9 fills from the database and
 * TestoCresta9 reads by offset from code 600.
 */
#include "console/protocols/testi_cresta9.h"

#include "common/platform/database.h"
#include "common/registro_errori.h"
#include "console/base/routine_comuni.h"

#include <array>

namespace velkor {

namespace {

constexpr int kPrimoCodiceCresta9 = 600;
constexpr int kNumTestiCresta9 = 400;

std::array<QString, kNumTestiCresta9>& TestiCresta9()
{
    // Built at first use, so it does not depend on the initialization order of other globals.
    static std::array<QString, kNumTestiCresta9> testi;
    return testi;
}

} // namespace

void LoadCresta9(qint16 lingua)
{
    try {
        Database db = Database::Apri(gPathApp, kFileCresta9);
        Recordset rs = db.SnapshotTabella(QStringLiteral("evid"));
        const QString colonna = QStringLiteral("outputevid%1").arg(lingua);
        for (; !rs.Eof(); rs.MoveNext()) {
            const int codice = rs.Intero(QStringLiteral("eventcode"));
            // Keeps the index below within the array: code 600 goes to 0 and 999 to 399.
            if (codice < kPrimoCodiceCresta9 || codice >= kPrimoCodiceCresta9 + kNumTestiCresta9)
                continue;
            if (!rs.IsNull(colonna))
                TestiCresta9()[codice - kPrimoCodiceCresta9] = rs.Testo(colonna).trimmed();
        }
    } catch (const std::exception& e) {
        // Texts stored before the error stay, so a failed load can leave old and new ones mixed.
        LogErrore(e, QStringLiteral("LoadCresta9"));
    }
}

QString TestoCresta9(qint16 n)
{
    return n >= 0 && n < kNumTestiCresta9 ? TestiCresta9()[n] : QString();
}

void ResetCresta9()
{
    TestiCresta9().fill(QString());
}

} // namespace velkor
