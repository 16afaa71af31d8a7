/*
 * Moves the operator filters between arrays in memory and one text column each in the
 * configuration row. The table kColonne drives encoding, decoding, copying and the rebuilding of
 * the columns, so these steps agree on names and formats. Loading sets the defaults, reads the
 * texts and passes them to DecodificaFiltri; saving encodes the arrays and, when the columns do
 * not fit, rebuilds them once and writes again.
 */
#include "console/events/filtri.h"

#include "common/errore.h"
#include "common/formato.h"
#include "common/platform/database.h"
#include "common/registro_errori.h"
#include "common/tabella_config.h"
#include "console/base/routine_comuni.h"

#include <QString>
#include <cstdlib>
#include <iterator>

namespace velkor {

Filtri gFiltri;
Filtri gFiltriModifica;

namespace {

// The six columns, each with its array and its kind of character.
struct ColonnaFiltro {
    const char16_t* nome;
    Filtri::Valori Filtri::*valori;
    bool flag; // "1"/"0"; otherwise the character 48 + value
};

// The order must stay that of TestiFiltri, because DecodificaFiltri and LoadFiltri pair entry i
// with text i. The static_assert there compares only the sizes, so two entries swapped here would
// go unnoticed.
constexpr ColonnaFiltro kColonne[] = {
    {u"AttivaEv", &Filtri::AttivaEv, false}, {u"BeepEv", &Filtri::BeepEv, true},
    {u"MessEv", &Filtri::MessEv, true},     {u"StampaEv", &Filtri::StampaEv, true},
    {u"SuonoEv", &Filtri::SuonoEv, false},  {u"RipetiSuono", &Filtri::RipetiSuono, true},
};

QString Nome(const ColonnaFiltro& c)
{
    return QString::fromUtf16(c.nome);
}

QString TestoColonna(const Filtri& t, const ColonnaFiltro& c)
{
    QString testo;
    testo.reserve(kMaxCodFiltro);
    // Code i lands at position i - 1, so every code must add exactly one character. A sound of 10
    // becomes character 58, which is ":".
    for (int i = 1; i <= kMaxCodFiltro; ++i) {
        const qint16 v = (t.*c.valori)[i];
        if (c.flag)
            testo += v != 0 ? QChar(u'1') : QChar(u'0');
        else
            testo += QChar(static_cast<char16_t>(48 + v));
    }
    return testo;
}

void LeggiColonna(Filtri& t, const ColonnaFiltro& c, const QString& testo)
{
    for (int i = 1; i <= kMaxCodFiltro; ++i) {
        // Past the end of a short text: the default of the column.
        const QChar car = i <= testo.size() ? testo.at(i - 1) : QChar(c.flag ? u'1' : u'0');
        // Sounds go by character code because values above 9 are stored past "9": ":" gives 58 -
        // 48 = 10. A flag is set only by "1"; any other character clears it.
        qint16 v;
        if (c.flag)
            v = car == u'1' ? -1 : 0;
        else if (c.valori == &Filtri::SuonoEv)
            v = static_cast<qint16>(std::abs(car.unicode() - 48));
        else
            v = static_cast<qint16>(Val(QString(car)));
        (t.*c.valori)[i] = v;
    }
}

void ScriviColonne(const Filtri& t)
{
    QList<QPair<QString, QVariant>> valori;
    for (const ColonnaFiltro& c : kColonne)
        valori.append({Nome(c), TestoColonna(t, c)});
    ScriviPrimaRigaConfig(gPathApp, valori);
}

// Drops the six columns and adds them again as TEXT(200); each statement's
// failure is passed over (a column that is not there cannot be dropped).
void RicostruisciColonne()
{
    // Opened outside the catches below, so a failure to open reaches SetFiltri, which logs it and
    // gives up.
    Database db = Database::Apri(gPathApp, kFileCfg);
    for (const ColonnaFiltro& c : kColonne) {
        try {
            db.Execute(QStringLiteral("ALTER TABLE config DROP COLUMN %1").arg(Nome(c)));
        } catch (const Errore&) {
        }
    }
    // Dropping a column loses its stored text; SetFiltri makes up for it by writing all the
    // columns again from memory.
    for (const ColonnaFiltro& c : kColonne) {
        try {
            db.Execute(QStringLiteral("ALTER TABLE config ADD COLUMN %1 TEXT(200)").arg(Nome(c)));
        } catch (const Errore&) {
        }
    }
}

} // namespace

void ResetFiltri(Filtri& t)
{
    for (int i = 1; i <= kMaxCodFiltro; ++i) {
        t.AttivaEv[i] = 0;
        t.BeepEv[i] = -1;
        t.MessEv[i] = -1;
        t.StampaEv[i] = -1;
        t.SuonoEv[i] = 0;
        t.RipetiSuono[i] = -1;
    }
}

void CopiaFiltri(const Filtri& da, Filtri& a)
{
    for (const ColonnaFiltro& c : kColonne)
        for (int i = 1; i <= kMaxCodFiltro; ++i)
            (a.*c.valori)[i] = (da.*c.valori)[i];
}

void DecodificaFiltri(const TestiFiltri& testi, Filtri& t)
{
    static_assert(std::size(kColonne) == std::tuple_size_v<TestiFiltri>);
    for (size_t i = 0; i < testi.size(); ++i)
        LeggiColonna(t, kColonne[i], testi[i]);
}

void LoadFiltri(Filtri& t)
{
    // Defaults come first, so that `t` is complete even when the row is absent or the reading
    // fails.
    ResetFiltri(t);
    bool errore = false;
    int numero = 0;
    try {
        const Recordset rs = SnapshotConfig(gPathApp);
        if (rs.Eof())
            return;
        TestiFiltri testi;
        // Each column has its own try: one that cannot be read leaves an empty text, hence
        // defaults, and the others still load. Only the last error number is kept, for a single
        // log entry.
        for (size_t i = 0; i < testi.size(); ++i) {
            try {
                testi[i] = rs.Testo(Nome(kColonne[i]));
            } catch (const std::exception& e) {
                errore = true;
                numero = NumeroDi(e);
            }
        }
        DecodificaFiltri(testi, t);
    } catch (const std::exception& e) {
        errore = true;
        numero = NumeroDi(e);
    }
    if (errore)
        LogErrore(0, 0, numero, QStringLiteral("error LoadFiltri"));
}

void SetFiltri(const Filtri& t)
{
    bool ricostruite = false;
    // Runs at most twice: `ricostruite` turns a second column error into a logged failure instead
    // of another rebuild.
    for (;;) {
        try {
            ScriviColonne(t);
            return;
        } catch (const std::exception& e) {
            const int numero = NumeroDi(e);
            const bool colonne = numero == NumErrore::CampoTroppoPiccolo || numero == NumErrore::ColonnaMancante;
            if (!colonne || ricostruite) {
                LogErrore(0, 0, numero, QStringLiteral("error SetFiltri"));
                return;
            }
        }
        // Columns too narrow or missing: rebuilt once, then the save again.
        try {
            RicostruisciColonne();
        } catch (const std::exception& e) {
            LogErrore(e, QStringLiteral("error SetFiltri"));
            return;
        }
        ricostruite = true;
    }
}

} // namespace velkor
