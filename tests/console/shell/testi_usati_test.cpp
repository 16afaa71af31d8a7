// Every language text the programs can ask for has an Italian and an English
// text in the shipped "testi.tsv": the numbers written in the sources (given to
// Testo, in the text constants and caption arrays of the windows, in the
// caption helpers), the numbers of the command windows' caption tables, and
// the event names of a new installation's event table. A number without its
// two texts is a blank caption or a nameless event on an operator's screen.
#include "tests/console/shell/shell_prova.h"
#include "tests/support/attesa_finestre.h"

#include "common/platform/database.h"
#include "common/platform/schema.h"
#include "common/windows/senza_chiusura.h"
#include "console/events/comandi_finestre.h"
#include "console/shell/windows/frmbase.h"
#include "tests/support/didascalie.h"

#include <QAction>
#include <QApplication>
#include <QDirIterator>
#include <QFile>
#include <QMap>
#include <QMenu>
#include <QRegularExpression>
#include <QSet>

namespace velkor::prova {
namespace {

// The numbers of the shipped rows that have both an Italian and an English text.
QSet<int> NumeriConItalianoEInglese()
{
    QFile file(QStringLiteral(":/testi.tsv"));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly));
    QSet<int> numeri;
    for (const QString& riga : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'))) {
        const QStringList colonne = riga.split(QLatin1Char('\t'));
        bool ok = false;
        const int n = colonne[0].toInt(&ok);
        if (ok && colonne.size() > 2 && !colonne[1].trimmed().isEmpty() && !colonne[2].trimmed().isEmpty())
            numeri.insert(n);
    }
    return numeri;
}

// The places of the sources where a language text number is written, by number.
using Usi = QMap<int, QStringList>;

void Aggiungi(Usi& usi, int n, const QString& dove)
{
    if (n > 0 && !usi[n].contains(dove))
        usi[n] << dove;
}

// The numbers of the sources. A number is a text number when it is passed to
// Testo (also as one of the two ends of a condition), when it initialises a
// constant or array whose name says it holds texts or captions (kTesto...,
// kTesti..., didascalie, etichette, titoli), when it is assigned to such a
// variable or field (testo = 348, s.TestoAttiva = 642), when a window's button
// helper receives it with the button's name, or when a loop over qint16 texts
// runs over it.
Usi NumeriDeiSorgenti()
{
    const QString nomi = QStringLiteral("(?:k?[Tt]est[oi]\\w*|\\w*[Dd]idascali\\w*|\\w*[Ee]tichett\\w*|\\w*[Tt]itol\\w*)");
    const QRegularExpression letterale(QStringLiteral("\\bTesto\\(\\s*(\\d+)\\s*\\)"));
    const QRegularExpression condizione(QStringLiteral("\\bTesto\\(([^()]*\\?[^()]*)\\)"));
    const QRegularExpression ramo(QStringLiteral("[?:]\\s*(\\d+)"));
    const QList<QRegularExpression> elenchi = {
        QRegularExpression(QStringLiteral("\\bqint16\\s+") + nomi
                           + QStringLiteral("\\s*(?:\\[[^\\]]*\\])?\\s*=\\s*(\\{[^}]*\\}|\\d+)\\s*;")),
        QRegularExpression(QStringLiteral("std::array<qint16,\\s*[\\w:]+>\\s+") + nomi + QStringLiteral("\\s*=\\s*\\{\\{?([^}]*)\\}")),
        QRegularExpression(QStringLiteral("(?:\\b|\\.)(?:[Tt]esto|[Dd]idascalia|[Tt]itolo)\\w*\\s*=\\s*(\\d+)\\s*;")),
        QRegularExpression(QStringLiteral("\\b[Bb]ottone\\w*\\(\\s*\"\\w+\"\\s*,\\s*(\\d+)\\s*\\)")),
        QRegularExpression(QStringLiteral("for\\s*\\(\\s*(?:const\\s+)?qint16\\s+\\w+\\s*:\\s*\\{([^}]*)\\}")),
    };
    const QRegularExpression numero(QStringLiteral("(?<![\\w.])(\\d+)(?![\\w.])"));
    const QRegularExpression commento(QStringLiteral("//[^\\n]*"));

    Usi usi;
    const QDir radice(QStringLiteral(VELKOR_SORGENTI));
    for (const char* cartella : {"common", "console", "drivers", "links", "printer", "utilities", "video"}) {
        QDirIterator it(radice.filePath(QLatin1String(cartella)), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                        QDir::Files, QDirIterator::Subdirectories);
        while (it.hasNext()) {
            const QString percorso = it.next();
            QFile file(percorso);
            if (!file.open(QIODevice::ReadOnly))
                continue;
            QString testo = QString::fromUtf8(file.readAll());
            if (!testo.contains(QLatin1String("Testo(")))
                continue;
            testo.remove(commento);
            const QString dove = radice.relativeFilePath(percorso);
            for (auto m = letterale.globalMatch(testo); m.hasNext();)
                Aggiungi(usi, m.next().captured(1).toInt(), dove);
            for (auto m = condizione.globalMatch(testo); m.hasNext();)
                for (auto r = ramo.globalMatch(m.next().captured(1)); r.hasNext();)
                    Aggiungi(usi, r.next().captured(1).toInt(), dove);
            for (const QRegularExpression& elenco : elenchi)
                for (auto m = elenco.globalMatch(testo); m.hasNext();)
                    for (auto n = numero.globalMatch(m.next().captured(1)); n.hasNext();)
                        Aggiungi(usi, n.next().captured(1).toInt(), dove);
        }
    }
    return usi;
}

class TestiUsatiTest : public ShellProva {};

TEST_F(TestiUsatiTest, OgniNumeroUsatoHaItalianoEInglese)
{
    Usi usi = NumeriDeiSorgenti();
    // Found in the sources at all: the scan reads the tree it is meant to read.
    ASSERT_GT(usi.size(), 300);

    // The caption tables of the command, password and relay windows.
    for (int n = 0; n < kPulsantiComandi; ++n)
        Aggiungi(usi, Pulsante(n).Didascalia, QStringLiteral("command window button %1").arg(n));
    for (qint16 codice = 0; codice <= 200; ++codice)
        Aggiungi(usi, TestoTitoloPassword(codice), QStringLiteral("password title of code %1").arg(codice));
    for (const FamigliaPannello f :
         {FamigliaPannello::Generale, FamigliaPannello::Tavelo, FamigliaPannello::Orbex, FamigliaPannello::Brisko}) {
        for (const qint16 codice : {18, 28, 113, 114}) {
            const QString dove = QStringLiteral("relay window, family %1, code %2").arg(static_cast<int>(f)).arg(codice);
            Aggiungi(usi, TestoListaRelecomandi(f, codice), dove);
            for (int pulsante = 0; pulsante <= 3; ++pulsante)
                Aggiungi(usi, TestoPulsanteRelecomandi(f, codice, pulsante), dove);
        }
    }

    // The event names of a new installation.
    CreaDatabaseDaSchema(Percorso(QString()), QStringLiteral("codevent.mdb"));
    Database codici = Database::Apri(Percorso(QString()), QStringLiteral("codevent.mdb"));
    Recordset righe = codici.Snapshot(QStringLiteral("SELECT CodEvento, NumLang FROM eventi"));
    int nomi = 0;
    for (; !righe.Eof(); righe.MoveNext(), ++nomi)
        Aggiungi(usi, righe.Intero(QStringLiteral("NumLang")),
                 QStringLiteral("event code %1").arg(righe.Intero(QStringLiteral("CodEvento"))));
    EXPECT_GT(nomi, 0);

    const QSet<int> presenti = NumeriConItalianoEInglese();
    QStringList mancanti;
    for (auto it = usi.cbegin(); it != usi.cend(); ++it)
        if (!presenti.contains(it.key()))
            mancanti << QStringLiteral("%1 (%2)").arg(it.key()).arg(it.value().join(QStringLiteral(", ")));
    EXPECT_TRUE(mancanti.isEmpty()) << "language texts without Italian and English:\n"
                                    << mancanti.join(QLatin1Char('\n')).toStdString();
}

// Every window that the main window's menus and toolbar open, opened once as
// an operator would: none asks for a language text the program lacks.
TEST_F(TestiUsatiTest, LeFinestreDeiMenuNonChiedonoTestiMancanti)
{
    frmbase principale;
    principale.Carica();
    // Entries that end the program, ask for a login, or open the help or a
    // diagnostic tool are left out; every other entry is opened and closed.
    QList<QAction*> escluse = {principale.mnuUscita, principale.mnuPassword, principale.mnuhelp,
                               principale.mnusimula};
    for (QAction* lingua : principale.mnuLingua)
        escluse << lingua; // a language change opens nothing
    for (const size_t n : {size_t(5), size_t(19)})
        if (n < principale.Buttons.size())
            escluse << principale.Buttons[n];
    int aperte = 0;
    for (QAction* voce : principale.findChildren<QAction*>()) {
        if (voce->isSeparator() || voce->menu() != nullptr || escluse.contains(voce)
            || voce->objectName().startsWith(QLatin1String("mnuDebug")))
            continue;
        voce->trigger();
        ++aperte;
        // Each window closed as its own button would: a window without a
        // close box refuses any other close and would stay for the next entry.
        for (const QPointer<QWidget>& w : FinestreDiPrimoLivello())
            if (w && w != &principale && w->isVisible())
                ChiudiDaSe(w);
        principale.setEnabled(true);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }
    EXPECT_GT(aperte, 20);
    EXPECT_EQ(TestiMancanti(RigheLog()), QStringList());
}

} // namespace
} // namespace velkor::prova
