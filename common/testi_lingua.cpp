/*
 * Keeps the texts in two layers, the built-in rows in Interna() and the folder's rows in m_testi,
 * and answers each request from the first layer that has the number. Init fills both through
 * CaricaFile and, for the console, lets ControllaAccordi remove folder rows whose Alt letters
 * clash. Every row holds all its languages, so SetLingua only changes an index and nothing is read
 * again. Testo and the font methods load on demand through CaricaSeServe when Init has not run.
 */
#include "common/testi_lingua.h"
#include "common/registro_errori.h"
#include "common/testo_acceleratore.h"

#include <QDir>
#include <QFile>

#include <algorithm>
#include <utility>

namespace velkor {

namespace {

const QString kNomeFile = QStringLiteral("testi.tsv");
const QString kCopiaInterna = QStringLiteral(":/testi.tsv");

// The text of a column with its escapes resolved.
QString Decodifica(QStringView colonna)
{
    QString r;
    r.reserve(colonna.size());
    for (qsizetype i = 0; i < colonna.size(); ++i) {
        const QChar c = colonna[i];
        // A backslash at the very end has nothing to escape and is kept as it is.
        if (c != QLatin1Char('\\') || i + 1 >= colonna.size()) {
            r += c;
            continue;
        }
        // Takes the escaped character along with its backslash, so of two backslashes and an n the
        // pair gives one backslash and the n stays a letter. An unknown escape keeps both its
        // characters.
        const QChar dopo = colonna[++i];
        if (dopo == QLatin1Char('n'))
            r += QLatin1Char('\n');
        else if (dopo == QLatin1Char('t'))
            r += QLatin1Char('\t');
        else if (dopo == QLatin1Char('\\'))
            r += QLatin1Char('\\');
        else
            r += c, r += dopo;
    }
    return r;
}

void Segnala(const QString& testo)
{
    LogErrore(0, 0, 0, QStringLiteral("TestiLingua: ") + testo);
}

// The folder's language file, its name matched without regard to case.
QString FileDellaCartella(const QString& cartella)
{
    if (cartella.isEmpty())
        return {};
    const QDir dir(cartella);
    // The folder is listed rather than the name opened directly, since on a case-sensitive file
    // system "Testi.TSV" would not be found. The path returned has the spelling found on disk.
    for (const QString& nome : dir.entryList(QDir::Files)) {
        if (nome.compare(kNomeFile, Qt::CaseInsensitive) == 0)
            return dir.filePath(nome);
    }
    return {};
}

using RigaTesti = std::array<QString, TestiLingua::kLingue>;

// The built-in copy as read for a number of texts.
struct CopiaInterna {
    // The number of texts the copy was read for; -1 matches no real number, so the first Init
    // reads it.
    qint16 maxTesti = -1;
    QHash<int, RigaTesti> testi;
    RigaTesti font;
    RigaTesti fontLista;
};

// Lives outside TestiLingua, so Reset does not touch it and a later Init with the same number of
// texts need not read the built-in copy again.
CopiaInterna& Interna()
{
    static CopiaInterna copia;
    return copia;
}

} // namespace

TestiLingua& TestiLingua::Istanza()
{
    static TestiLingua testi;
    return testi;
}

// With m_caricato false again, the next text or font asked for loads the built-in copy through
// CaricaSeServe.
void TestiLingua::Reset()
{
    m_testi.clear();
    m_font = {};
    m_fontLista = {};
    m_mancantiSegnalati.clear();
    m_maxTesti = 0;
    m_lingua = 1;
    m_caricato = false;
}

void TestiLingua::Init(qint16 maxTesti, const QString& cartella)
{
    // Reset goes back to language 1, so the language chosen is carried across the reload;
    // SetLingua may therefore be called before Init.
    const qint16 lingua = m_lingua;
    Reset();
    m_lingua = lingua;
    // Must be set before any CaricaFile, which drops the rows numbered from m_maxTesti up.
    m_maxTesti = maxTesti;
    m_caricato = true;
    // The built-in copy does not change while the program runs: it is read
    // once for a number of texts and kept apart, and m_testi holds only the
    // rows of the folder's file, which Testo looks at first.
    CopiaInterna& interna = Interna();
    if (interna.maxTesti != maxTesti) {
        CaricaFile(kCopiaInterna);
        // The rows are moved out, leaving m_testi empty for the folder's file. The fonts are
        // copied instead, because m_font and m_fontLista have no second layer: a font row of the
        // folder overwrites them whole.
        interna = {maxTesti, std::exchange(m_testi, {}), m_font, m_fontLista};
    } else {
        m_font = interna.font;
        m_fontLista = interna.fontLista;
    }
    const QString locale = FileDellaCartella(cartella);
    if (!locale.isEmpty()) {
        CaricaFile(locale);
        if (maxTesti == kMaxTestiConsole)
            ControllaAccordi(locale);
    }
}

void TestiLingua::ControllaAccordi(const QString& percorso)
{
    // The Alt letter that text n really shows in a language, fall-back included: a language with
    // an empty column is checked with the English or Italian text it would display. Null when
    // there is no row or no letter.
    const auto accordo = [this](int n, qint16 lingua) {
        const Riga* riga = RigaInUso(n);
        return riga == nullptr ? QChar() : LetteraAccordo(Scegli(*riga, lingua));
    };
    // Each clash puts a row of the folder's aside, so the look ends; it
    // starts again after each, as the texts in use have changed.
    for (bool ancora = true; ancora;) {
        ancora = false;
        // The numbers of both layers, each once; gathered anew in each round because removing a
        // row can take a number out of use.
        QList<int> numeri = m_testi.keys();
        for (auto it = Interna().testi.cbegin(); it != Interna().testi.cend(); ++it)
            if (!m_testi.contains(it.key()))
                numeri << it.key();
        // In order, so that the log names the same clash every time.
        std::sort(numeri.begin(), numeri.end());
        for (const int n : kTestiAccordiVenutiDaSe) {
            for (qint16 lingua = 1; lingua <= kLingue && !ancora; ++lingua) {
                const QChar lettera = accordo(n, lingua);
                if (lettera.isNull()) {
                    // Without a chord the window cannot be answered from
                    // the keyboard alone: the built-in text has one.
                    if (m_testi.contains(n) && Interna().testi.contains(n)) {
                        // Logged before the removal, since afterwards RigaInUso would give the
                        // built-in text and not the one that is reported.
                        Segnala(QStringLiteral("%1: text %2 (\"%3\") of a window that comes by itself has no chord in "
                                               "language %4: the built-in text %2 is used")
                                    .arg(percorso)
                                    .arg(n)
                                    .arg(Scegli(*RigaInUso(n), lingua))
                                    .arg(lingua));
                        m_testi.remove(n);
                        ancora = true;
                    }
                    continue;
                }
                // For example, if 730 uses the letter r from the built-in copy and the folder's
                // row 40 is "&Rete", then 730 is not in m_testi and row 40 is the one removed. Had
                // the folder supplied 730 itself, row 730 would go and row 40 would stay.
                for (const int altro : std::as_const(numeri)) {
                    // Another window that comes by itself counts too: it
                    // may come with the keyboard just as he presses the
                    // chord of the first.
                    if (altro == n || accordo(altro, lingua) != lettera)
                        continue;
                    // The folder's row gives way: the window's own, else the other's.
                    const int aParte = m_testi.contains(n) ? n : altro;
                    // Both texts are built-in, so there is no row to put aside; going on without
                    // setting ancora is what keeps the outer loop from running for ever.
                    if (!m_testi.contains(aParte))
                        continue;
                    Segnala(QStringLiteral("%1: Alt+%2, the chord of text %3 (\"%4\") of a window that comes by "
                                           "itself, is also that of text %5 (\"%6\") in language %7: %8")
                                .arg(percorso, QString(lettera.toUpper()))
                                .arg(n)
                                .arg(Scegli(*RigaInUso(n), lingua))
                                .arg(altro)
                                .arg(Scegli(*RigaInUso(altro), lingua))
                                .arg(lingua)
                                .arg(Interna().testi.contains(aParte)
                                         ? QStringLiteral("the built-in text %1 is used").arg(aParte)
                                         : QStringLiteral("text %1 is left out").arg(aParte)));
                    m_testi.remove(aParte);
                    // The list of numbers and the letter in hand are now out of date, so all the
                    // inner loops are left and the next round starts from the first text.
                    ancora = true;
                    break;
                }
            }
            if (ancora)
                break;
        }
    }
}

void TestiLingua::CaricaSeServe()
{
    if (!m_caricato)
        Init(kMaxTestiConsole, QString());
}

// Adds the rows to m_testi and replaces the fonts, so what it read last wins. A file that cannot
// be opened is logged and leaves everything as it was.
void TestiLingua::CaricaFile(const QString& percorso)
{
    QFile file(percorso);
    if (!file.open(QIODevice::ReadOnly)) {
        Segnala(QStringLiteral("%1 cannot be read: %2").arg(percorso, file.errorString()));
        return;
    }
    const QString contenuto = QString::fromUtf8(file.readAll());
    QSet<int> visti;
    int numeroRiga = 0;
    // The rows and columns are views into contenuto, which must live until the loop ends;
    // Decodifica makes the copies that are kept.
    for (QStringView riga : QStringView(contenuto).split(QLatin1Char('\n'))) {
        ++numeroRiga;
        // Windows line ends leave a carriage return that would otherwise become part of the last
        // language's text.
        if (riga.endsWith(QLatin1Char('\r')))
            riga.chop(1);
        if (riga.trimmed().isEmpty() || riga.startsWith(QLatin1Char('#')))
            continue;
        const QList<QStringView> colonne = riga.split(QLatin1Char('\t'));
        // Where the row is, written only for a row that is reported.
        const auto dove = [&] { return QStringLiteral("%1 line %2").arg(percorso).arg(numeroRiga); };
        if (colonne.size() > kLingue + 1)
            Segnala(dove() + QStringLiteral(": more than %1 languages, the rest is ignored").arg(kLingue));
        Riga testi;
        // Column 0 is the key, so column l + 1 is language l + 1, stored at index l. Columns that
        // a short row lacks stay empty and fall back like blank ones.
        for (int l = 0; l < kLingue && l + 1 < colonne.size(); ++l)
            testi[l] = Decodifica(colonne[l + 1]);

        const QStringView chiave = colonne[0].trimmed();
        if (chiave.compare(QLatin1String("font"), Qt::CaseInsensitive) == 0) {
            m_font = testi;
            continue;
        }
        if (chiave.compare(QLatin1String("fontlista"), Qt::CaseInsensitive) == 0) {
            m_fontLista = testi;
            continue;
        }
        bool ok = !chiave.isEmpty();
        // Checked by hand because toInt would also take a sign, as in "-3", and isDigit alone
        // accepts digits of other scripts. toInt still has to reject a number too large for an
        // int.
        for (const QChar c : chiave)
            ok = ok && c.isDigit() && c.unicode() < 128;
        const int numero = ok ? chiave.toInt(&ok) : -1;
        if (!ok) {
            Segnala(dove() + QStringLiteral(" skipped: \"%1\" is not a text number").arg(chiave.left(20)));
            continue;
        }
        if (numero >= m_maxTesti)
            continue; // a text of a program with more texts
        // visti covers this file only, so a folder row that replaces a built-in one is not
        // reported as a repeat.
        if (visti.contains(numero))
            Segnala(dove() + QStringLiteral(": text %1 given twice, the later row counts").arg(numero));
        visti.insert(numero);
        m_testi.insert(numero, testi);
    }
}

QString TestiLingua::Scegli(const Riga& riga) const
{
    return Scegli(riga, m_lingua);
}

QString TestiLingua::Scegli(const Riga& riga, qint16 lingua) const
{
    // Language 4 tries columns 4, 2 and 1. The fall-back stays inside the row: a folder row with
    // only Italian shows Italian in every language, even where the built-in row has a German text.
    // lingua must be 1 to 10, as it is used as an index unchecked.
    for (const int l : {lingua, qint16(2), qint16(1)}) {
        if (!riga[l - 1].isEmpty())
            return riga[l - 1];
    }
    return {};
}

// The pointer leads into one of the hashes and holds only until that hash changes, so it must be
// used before a row is inserted or removed.
const TestiLingua::Riga* TestiLingua::RigaInUso(int n) const
{
    const std::array<const QHash<int, Riga>*, 2> tabelle{&m_testi, &Interna().testi};
    for (const QHash<int, Riga>* tabella : tabelle) {
        const auto it = tabella->constFind(n);
        if (it != tabella->constEnd())
            return &*it;
    }
    return nullptr;
}

QString TestiLingua::Testo(qint16 n)
{
    CaricaSeServe();
    const Riga* riga = RigaInUso(n);
    const QString testo = riga == nullptr ? QString() : Scegli(*riga);
    // Reported once per number, as a caption may be asked for again and again; Reset, and with it
    // Init, forgets the numbers reported.
    if (testo.isEmpty() && !m_mancantiSegnalati.contains(n)) {
        m_mancantiSegnalati.insert(n);
        Segnala(QStringLiteral("text %1 missing").arg(n));
    }
    return testo;
}

QString TestiLingua::FontName()
{
    CaricaSeServe();
    return Scegli(m_font);
}

QString TestiLingua::FontNameLista()
{
    CaricaSeServe();
    return Scegli(m_fontLista);
}

QLocale TestiLingua::LocaleLingua(qint16 n)
{
    static const QLocale::Language kLinguaggi[kLingue] = {
        QLocale::Italian, QLocale::English, QLocale::French, QLocale::German,   QLocale::Spanish,
        QLocale::Portuguese, QLocale::Dutch, QLocale::Greek, QLocale::Polish, QLocale::Romanian};
    static const QLocale::Territory kPaesi[kLingue] = {
        QLocale::Italy,    QLocale::UnitedKingdom, QLocale::France, QLocale::Germany, QLocale::Spain,
        QLocale::Portugal, QLocale::Netherlands,   QLocale::Greece, QLocale::Poland,  QLocale::Romania};
    // A number outside 1 to 10 gets the first entry, Italian. Both arrays share this index, so
    // their order must stay the same.
    const int i = n >= 1 && n <= kLingue ? n - 1 : 0;
    return QLocale(kLinguaggi[i], kPaesi[i]);
}

void TestiLingua::ApplicaLocale() const
{
    QLocale::setDefault(LocaleLingua(m_lingua));
}

// Changes the texts only; the default locale follows when ApplicaLocale is called afterwards.
void TestiLingua::SetLingua(qint16 n)
{
    if (n >= 1 && n <= kLingue)
        m_lingua = n;
    else
        Segnala(QStringLiteral("language %1 does not exist, the language stays %2").arg(n).arg(m_lingua));
}

} // namespace velkor
