/*
 * Shows the window for one clicked unit, filled completely in its constructor from
 * gMappaCorrente.Key. Mostra closes the previous window and builds a new one, so contents are
 * never refreshed in place. Choosing a map closes this window before the other map is shown, and
 * Dimentica clears the shared pointer when the window goes.
 */
#include "console/maps/windows/frmclickperiferica.h"

#include "common/testi_lingua.h"
#include "common/windows/tasto_esc.h"
#include "console/base/windows/griglia_pulsanti.h"
#include "console/events/stack_finestre.h"
#include "console/links/chiavi.h"
#include "console/maps/click_mappe.h"
#include "console/maps/vista_mappa.h"

#include <QGridLayout>
#include <QGroupBox>
#include <QListWidget>
#include <QPointer>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor {

namespace {
QPointer<FrmClickperiferica> g_clickPeriferica;
// Handed to CollegaPulsantiUnita for the remote controls button of this window.
constexpr qint16 kTelecomandiDaMappa = 23;
} // namespace

// A second click on the map replaces the window rather than reusing it, since key, title and map
// list are set only at construction.
FrmClickperiferica* FrmClickperiferica::Mostra()
{
    if (g_clickPeriferica)
        g_clickPeriferica->close();
    g_clickPeriferica = new FrmClickperiferica();
    MostraDavanti(g_clickPeriferica, true);
    return g_clickPeriferica;
}

FrmClickperiferica* FrmClickperiferica::Aperta()
{
    return g_clickPeriferica;
}

// The key is copied at the start, so buttons and list keep to the clicked unit even if
// gMappaCorrente.Key changes later.
FrmClickperiferica::FrmClickperiferica()
    : FinestraClick("FrmClickperiferica", &gClickPerifericaAperta, true)
    , m_key(gMappaCorrente.Key)
{
    TestiLingua& testi = TestiLingua::Istanza();
    Cornice = new QGroupBox(this);
    Cornice->setObjectName(QStringLiteral("Cornice"));
    FrameMappe = new QGroupBox(testi.Testo(228), Cornice);
    FrameMappe->setObjectName(QStringLiteral("FrameMappe"));
    ListaMappe = new QListWidget(FrameMappe);
    ListaMappe->setObjectName(QStringLiteral("ListaMappe"));
    (new QVBoxLayout(FrameMappe))->addWidget(ListaMappe);
    auto* griglia = new QGridLayout(Cornice);
    // The list spans four rows in column 0, one for each button stacked in column 1.
    griglia->addWidget(FrameMappe, 0, 0, 4, 1);
    PulsantiInGriglia(griglia, {{&SchedaButton, "SchedaButton", testi.Testo(231), 0, 1},
                                {&ComandiButton, "ComandiButton", testi.Testo(230), 1, 1},
                                {&TelecomandiButton, "TelecomandiButton", testi.Testo(229), 2, 1},
                                {&ChiudiPerifericaButton, "ChiudiPerifericaButton", testi.Testo(227), 3, 1}});
    (new QVBoxLayout(this))->addWidget(Cornice);

    CollegaPulsantiUnita(SchedaButton, ComandiButton, TelecomandiButton, [this] { return m_key; },
                         kTelecomandiDaMappa);
    ImpostaFontLingua({FrameMappe, ListaMappe, SchedaButton, ComandiButton, TelecomandiButton, ChiudiPerifericaButton});
    // A key outside the table leaves the title empty instead of reading a name that is not there.
    Cornice->setTitle(gKeys.Valido(m_key) ? gKeys[m_key].NomeKey : QString());
    setWindowTitle(Cornice->title());
    LoadListaMappe(m_key);
    TelecomandiButton->setVisible(TelecomandiVisibili(m_key));
    MettiInPila(kIdFinestraClickPeriferica, m_key);

    connect(ListaMappe, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* voce) {
        // The map number is taken out before closing, because the list and its entry belong to the
        // window being closed.
        const auto mappa = static_cast<qint16>(voce->data(Qt::UserRole).toInt());
        ChiudiPerifericaClickAttiva();
        MostraMappaVicina(mappa);
    });
    connect(ChiudiPerifericaButton, &QPushButton::clicked, this, &FrmClickperiferica::ChiudiPerifericaClickAttiva);
    PulsanteEsc(this, ChiudiPerifericaButton);
}

void FrmClickperiferica::LoadListaMappe(qint16 key)
{
    ListaMappe->clear();
    // The namespace must be spelled out: inside the class the plain name finds this method, which
    // hides the free function and returns nothing to loop over.
    for (const MappaUnita& m : velkor::LoadListaMappe(key)) {
        auto* voce = new QListWidgetItem(m.Descrizione, ListaMappe);
        voce->setData(Qt::UserRole, m.Mappa);
    }
}

void FrmClickperiferica::ChiudiPerifericaClickAttiva()
{
    close();
}

// The comparison protects a newer window: if an older one is forgotten late, the pointer already
// names its successor and is left alone.
void FrmClickperiferica::Dimentica()
{
    if (g_clickPeriferica == this)
        g_clickPeriferica.clear();
}

} // namespace velkor
