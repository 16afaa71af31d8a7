#include "common/windows/custode_finestre.h"
#include "common/windows/finestra_sopra.h"

#include <QApplication>
#include <QPointer>
#include <QWidget>
#include <QWindow>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace velkor::prova {
namespace {

// The windows of a case, by letter, shown: dialogs, as the console's windows are.
class Finestre {
public:
    explicit Finestre(const std::string& nomi)
    {
        for (char n : nomi) {
            auto w = std::make_unique<QWidget>(nullptr, Qt::Dialog);
            w->setWindowTitle(QString(QLatin1Char(n)));
            w->resize(120, 80);
            w->show();
            m_finestre[n] = std::move(w);
        }
    }
    QWidget* operator[](char n) const { return m_finestre.at(n).get(); }
    void Distruggi(char n) { m_finestre.erase(n); }

    // The window `n` is kept above (its tie), by letter; '-' for none, '?'
    // for a window not of the case.
    char Legata(char n) const
    {
        const QWindow* sopra = (*this)[n]->windowHandle()->transientParent();
        if (!sopra)
            return '-';
        for (const auto& [nome, w] : m_finestre)
            if (w->windowHandle() == sopra)
                return nome;
        return '?';
    }

    // Each window's tie, in the order of their letters.
    std::string Legami() const
    {
        std::string legami;
        for (const auto& [nome, w] : m_finestre)
            legami += Legata(nome);
        return legami;
    }

    // A window kept, directly or through others, above itself: the chain
    // of its ties never ends. Looked at step by step, never followed to an
    // end that may not come.
    bool Anello() const
    {
        for (const auto& [nome, w] : m_finestre) {
            std::set<const QWindow*> visti;
            for (const QWindow* f = w->windowHandle(); f; f = f->transientParent())
                if (!visti.insert(f).second)
                    return true;
        }
        return false;
    }

private:
    std::map<char, std::unique_ptr<QWidget>> m_finestre;
};

struct CasoLegame {
    const char* nome;
    const char* finestre;
    // What is done to the windows of the case.
    std::function<void(Finestre&)> passi;
    // Each window's tie afterwards, in the order of their letters ('-'
    // none); a destroyed window is left out.
    const char* legami;
};

const CasoLegame kCasi[] = {
    {"a window above another", "ab", [](Finestre& f) { TieniSopra(f['a'], f['b']); }, "b-"},
    {"a window above itself", "a", [](Finestre& f) { TieniSopra(f['a'], f['a']); }, "-"},
    {"a direct loop: b above a, which is above b", "ab",
     [](Finestre& f) {
         TieniSopra(f['a'], f['b']);
         TieniSopra(f['b'], f['a']);
     },
     "b-"},
    {"a loop through a third window", "abc",
     [](Finestre& f) {
         TieniSopra(f['a'], f['b']);
         TieniSopra(f['b'], f['c']);
         TieniSopra(f['c'], f['a']);
     },
     "bc-"},
    {"a window shown again from another one: tied to that one", "abc",
     [](Finestre& f) {
         TieniSopra(f['a'], f['b']);
         f['a']->hide();
         TieniSopra(f['a'], f['c']);
         f['a']->show();
     },
     "c--"},
    // The map shown while the camera was in front, the camera closed, and
    // asked for again from the map.
    {"a window closed and shown again from a window tied to it", "mt",
     [](Finestre& f) {
         TieniSopra(f['m'], f['t']);
         f['t']->hide();
         TieniSopra(f['t'], f['m']);
         f['t']->show();
     },
     "t-"},
    {"above a closed window: tied to none", "abc",
     [](Finestre& f) {
         TieniSopra(f['a'], f['c']);
         f['b']->hide();
         TieniSopra(f['a'], f['b']);
     },
     "---"},
    {"above a destroyed window: the tie goes with it", "abc",
     [](Finestre& f) {
         TieniSopra(f['a'], f['b']);
         TieniSopra(f['c'], f['a']);
         f.Distruggi('b');
     },
     "-a"},
    // A window that holds another is kept above it: two windows that hold
    // each other in turn, and a chain of three.
    {"two windows holding each other", "ab",
     [](Finestre& f) {
         TieniFinoAllaChiusura(f['a'], f['b']);
         TieniFinoAllaChiusura(f['b'], f['a']);
     },
     "b-"},
    {"a chain of holders closed into a loop", "abc",
     [](Finestre& f) {
         TieniFinoAllaChiusura(f['a'], f['b']);
         TieniFinoAllaChiusura(f['b'], f['c']);
         TieniFinoAllaChiusura(f['c'], f['a']);
     },
     "bc-"},
    // The writing window, open from the links window and holding it, turned
    // into the answer to a received message: kept above no window, the tie
    // it had as a common window dropped, or the window manager would
    // minimise it with the window it was tied to.
    {"a window holding another, then holding one as an answer window", "abc",
     [](Finestre& f) {
         TieniFinoAllaChiusura(f['a'], f['b']);
         SegnaFinestraDiRisposta(f['a'], 1);
         TieniFinoAllaChiusura(f['a'], f['c']);
     },
     "---"},
};

TEST(FinestraSopraTest, NessunLegameChiudeUnAnello)
{
    CustodisciFinestre();
    for (const CasoLegame& caso : kCasi) {
        SCOPED_TRACE(caso.nome);
        Finestre f(caso.finestre);
        caso.passi(f);
        EXPECT_FALSE(f.Anello()) << "a window is kept, through others, above itself";
        EXPECT_EQ(f.Legami(), caso.legami);
        QApplication::processEvents();
    }
}

} // namespace
} // namespace velkor::prova
