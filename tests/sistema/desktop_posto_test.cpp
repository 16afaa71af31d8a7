// Where the windows that come by themselves open and lie, as an operator
// meets them on a real desktop (Xvfb with openbox): placed once, where they
// open, clear of his resting pointer and of the window he works in, and
// never moved again by the console; an alarm's window in front of his window
// where there is no room beside it, at any screen size, his keyboard kept;
// and never hidden where he cannot find them.
#include "tests/sistema/desktop_prova.h"

#include <QElapsedTimer>

#include <csignal>

namespace velkor::prova {
namespace {

class DesktopPostoTest : public DesktopSequenzeTest {
protected:
    // The pointer moved to `p`, where it rests.
    void Puntatore(QPoint p) const { X({"xdotool", "mousemove", QString::number(p.x()), QString::number(p.y())}); }

    // The screen's middle, where the windows that come by themselves are
    // centred.
    QPoint MezzoSchermo() const
    {
        const QString dove = X({"xdotool", "getdisplaygeometry"});
        const QStringList lati = dove.split(QLatin1Char(' '), Qt::SkipEmptyParts);
        return lati.size() == 2 ? QPoint(lati[0].toInt() / 2, lati[1].toInt() / 2) : QPoint();
    }

    // How far a window that comes by itself keeps its frame from the resting
    // pointer: a drag's distance (10 pixels) and the frame's border.
    int Margine(quint32 id) const
    {
        const QStringList estensioni = EstensioniCornice(id);
        return 10 + (estensioni.size() == 4 ? estensioni[3].trimmed().toInt() : 0);
    }

    // Watches `id`'s frame for `ms` (over a window's ticks): the first frame
    // seen that differs from `cornice`, empty while none does.
    std::optional<QRect> Spostata(quint32 id, const QRect& cornice, int ms) const
    {
        for (QDeadlineTimer fine(ms); !fine.hasExpired(); QTest::qWait(250)) {
            bool visibile = false;
            const FinestraX f = Geometria(id, visibile);
            if (visibile && f.cornice != cornice)
                return f.cornice;
        }
        return std::nullopt;
    }

    static std::string Testo(const QRect& r)
    {
        return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height()).toStdString();
    }

    // The acknowledgement or the event's pop-up "Messaggio" shown now: their
    // ids, from one look.
    QList<quint32> VenuteDaSe() const
    {
        QList<quint32> id;
        for (const QString& riga : X({"xdotool", "search", "--onlyvisible", "--pid", QString::number(m_console.processId()),
                                      "--name", "^(Messaggio|Riconoscimento evento)$"})
                                       .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            id << riga.trimmed().toUInt();
        return id;
    }

    // `venuta` over the part of `suo` it overlaps, on the desktop as it is
    // now; `vista` tells whether `venuta` was still there to be looked at.
    bool Copre(quint32 venuta, quint32 suo, bool& vista) const
    {
        const QList<quint32> pila = Id(X({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"}).section(QLatin1Char('#'), 1));
        const FinestraX f = Geometria(venuta, vista);
        return vista && pila.indexOf(venuta) > pila.indexOf(suo) && pila.indexOf(suo) >= 0
            && f.cornice.intersects(Geometria(suo).cornice);
    }

    // A window that came by itself over the part of `suo` it overlaps, once
    // the console and the window manager have settled (a window just mapped
    // is on top until the console puts it in its place): what lies where,
    // empty for none. `viste`: the windows looked at while still shown.
    // `appena`: one the server has just told of (the pop-up, which goes by
    // itself), looked at first.
    std::string VenutaSopra(quint32 suo, QSet<quint32>& viste, quint32 appena = 0) const
    {
        const auto sopra = [&](quint32 id) -> std::string {
            bool vista = false;
            if (!Copre(id, suo, vista)) {
                if (vista)
                    viste.insert(id);
                return {};
            }
            if (Assestato() && Copre(id, suo, vista))
                return Titolo(id).toStdString() + " at " + Testo(Geometria(id).cornice) + " over "
                    + Titolo(suo).toStdString() + " at " + Testo(Geometria(suo).cornice) + ": " + Pila();
            return {};
        };
        if (appena != 0)
            if (std::string s = sopra(appena); !s.empty())
                return s;
        for (const quint32 id : VenuteDaSe())
            if (std::string s = id != appena ? sopra(id) : std::string(); !s.empty())
                return s;
        return {};
    }
};

// An idle operator, his pointer away from the middle: the acknowledgement
// opens centred on the screen, with the size its record gives it. His
// pointer resting in the middle: the next one opens with its frame clear of
// the pointer by a drag's distance and the frame's border, so that a click a
// hand's drift off where he rested lands where he aimed it.
TEST_F(DesktopPostoTest, IlRiconoscimentoSiApreAlCentroEConIlMargineDalPuntatoreFermo)
{
    if (!AvviaConAllarmiDelTest(QStringLiteral("0"), false, [this] { CaveauConRiconoscimento(); }))
        return SaltaSenzaDesktop();
    const QPoint mezzo = MezzoSchermo();
    Puntatore(QPoint(40, mezzo.y() * 2 - 40));
    Allarme(1, 0x01);
    const FinestraX primo = RiconoscimentoIncorniciato();
    ASSERT_NE(primo.id, 0u);
    ASSERT_TRUE(Assestato());
    const QRect centrato = Geometria(primo.id).cornice;
    // Centred within the frame's title bar (the frame is not known when it opens).
    EXPECT_LE((centrato.center() - mezzo).manhattanLength(), 20)
        << "the acknowledgement's frame at " << Testo(centrato) << " is not centred on " << mezzo.x() << ","
        << mezzo.y();
    ASSERT_NO_FATAL_FAILURE(Riconosci(primo.id));

    Puntatore(mezzo);
    Allarme(2, 0x03);
    const FinestraX secondo = RiconoscimentoIncorniciato();
    ASSERT_NE(secondo.id, 0u);
    ASSERT_TRUE(Assestato());
    const QRect cornice = Geometria(secondo.id).cornice;
    const int m = Margine(secondo.id);
    EXPECT_FALSE(cornice.adjusted(-m, -m, m, m).contains(mezzo))
        << "the acknowledgement's frame at " << Testo(cornice) << " lies within " << m
        << " px of the resting pointer at " << mezzo.x() << "," << mezzo.y();
}

// The operator types in the peripheral editor's note when the alarm's
// acknowledgement comes beside it; he brings his pointer onto it, to click
// it soon, and goes on typing: across its ticks it stays where it opened,
// under his pointer.
TEST_F(DesktopPostoTest, IlRiconoscimentoNonSiSpostaAiSuoiTickSottoIlPuntatoreCheLoRaggiunge)
{
    if (!AvviaConAllarmiDelTest(QStringLiteral("0")))
        return SaltaSenzaDesktop();
    quint32 editor = 0;
    ASSERT_NO_FATAL_FAILURE(ScriviNelleNote(editor));
    Dattilografo dattilografo(m_x, {"a", "b", "c", "d", "e", "f"}, 150, 120000);
    Allarme(1, 0x01);
    const FinestraX ack = RiconoscimentoIncorniciato();
    ASSERT_NE(ack.id, 0u);
    ASSERT_TRUE(Assestato());
    const QRect cornice = Geometria(ack.id).cornice;
    ASSERT_FALSE(cornice.intersects(Geometria(editor).cornice)) << "no room beside the editor on this screen";
    Puntatore(Cliente(ack.id).center());
    // Over two of its ticks (every 8 s).
    const std::optional<QRect> spostata = Spostata(ack.id, cornice, 20000);
    EXPECT_TRUE(dattilografo.Scrive()) << "the typist stopped before the end";
    dattilografo.Ferma();
    EXPECT_FALSE(spostata.has_value()) << "the acknowledgement moved from " << Testo(cornice) << " to "
                                       << Testo(spostata.value_or(QRect())) << " under his pointer";
    EXPECT_EQ(Attiva(), editor) << "the keyboard left the note he typed in";
}

// The live camera the console opens by itself at start-up takes its tile at
// the top right of the screen, also where the operator's pointer rests.
TEST_F(DesktopPostoTest, LaTelecameraApertaDaSeTieneIlSuoPostoSottoIlPuntatore)
{
    if (!SottoOpenbox())
        return SaltaSenzaDesktop();
    // In the first tile, at the top right below the toolbar.
    const QPoint nelPosto(MezzoSchermo().x() * 2 - 150, 300);
    Puntatore(nelPosto);
    ASSERT_NO_FATAL_FAILURE(AvviaConsoleSuX());
    const FinestraX camera = TelecameraDalVivo();
    ASSERT_NE(camera.id, 0u) << "the live camera window did not open";
    ASSERT_TRUE(Assestato());
    const QRect cornice = Geometria(camera.id).cornice;
    EXPECT_TRUE(cornice.contains(nelPosto) && cornice.right() >= MezzoSchermo().x() * 2 - 4)
        << "the camera at " << Testo(cornice) << " left its tile at the top right for the pointer at "
        << nelPosto.x() << "," << nelPosto.y();
}

// The operator types in the window he works in at each screen size (the
// operator editor at 1280x1024, the peripheral editor at 1024x768, the login
// at 800x600), which leaves no room beside it for the alarm's
// acknowledgement: the acknowledgement comes in front of his window at once
// and stays there across its ticks, never over all of it, the keyboard left
// in the window he types in. The login keeps the front and the keyboard
// until he has logged in.
struct LavoroSulloSchermo {
    const char* nome;
    QSize schermo;
    enum { EditorOperatore, EditorPeriferica, Login } finestra;
};

class DesktopCoperturaTest : public DesktopPostoTest, public ::testing::WithParamInterface<LavoroSulloSchermo> {
protected:
    // The window he works in, open with the keyboard; 0 when it did not open.
    quint32 ApriLavoro()
    {
        switch (GetParam().finestra) {
        case LavoroSulloSchermo::EditorOperatore: {
            // Operatori, Nuova (the first button after the list), a code, Continua.
            if (ApriDalMenu(QStringLiteral("alt+i o")) == 0)
                return 0;
            QSet<quint32> prima = Presenti();
            Tasti(QStringLiteral("Tab space"));
            if (Aperta(prima) == 0)
                return 0;
            X({"xdotool", "type", "--delay", "50", "0099"});
            prima = Presenti();
            Tasti(QStringLiteral("Return"));
            return Aperta(prima);
        }
        case LavoroSulloSchermo::EditorPeriferica: {
            quint32 editor = 0;
            ScriviNelleNote(editor);
            return editor;
        }
        case LavoroSulloSchermo::Login:
            return AttendiPerTitolo(QStringLiteral("^Inserire codice operatore"), kScadenza).id;
        }
        return 0;
    }

    // His window open with the keyboard, his pointer resting on it; the
    // alarm comes while he types there, and he stops: his window and the
    // alarm's acknowledgement, the desktop settled.
    void AllarmeMentreScrive(quint32& suo, FinestraX& ack)
    {
        suo = ApriLavoro();
        ASSERT_NE(suo, 0u) << "the window he works in did not open";
        ASSERT_TRUE(Attendi([&] { return Attiva() == suo; }, kScadenza)) << "his window has not the keyboard";
        Puntatore(Cliente(suo).center());
        Dattilografo dattilografo(m_x, {"a", "b"}, 150, 120000);
        Allarme(1, 0x01);
        ack = AttendiRiconoscimento();
        ASSERT_NE(ack.id, 0u) << "the alarm opened no acknowledgement window";
        ASSERT_TRUE(Assestato());
    }
};

TEST_P(DesktopCoperturaTest, LAllarmeVieneDavantiAllaFinestraDoveSiScriveSenzaPrendereITasti)
{
    m_x.ImpostaSchermo(GetParam().schermo);
    const bool login = GetParam().finestra == LavoroSulloSchermo::Login;
    if (!AvviaConAllarmiDelTest(QStringLiteral("0"), false, [&] {
            if (login)
                UnOperatore();
        }))
        return SaltaSenzaDesktop();
    const quint32 suo = ApriLavoro();
    ASSERT_NE(suo, 0u) << "the window he works in did not open";
    ASSERT_TRUE(Attendi([&] { return Attiva() == suo; }, kScadenza)) << "his window has not the keyboard";
    Puntatore(Cliente(suo).center());
    Dattilografo dattilografo(m_x, {"a", "b", "c", "d", "e", "f"}, 150, 120000);
    Allarme(1, 0x01);
    const FinestraX ack = AttendiRiconoscimento();
    ASSERT_NE(ack.id, 0u) << "the alarm opened no acknowledgement window";
    if (login) {
        ASSERT_TRUE(Assestato());
        QSet<quint32> viste;
        EXPECT_EQ(VenutaSopra(suo, viste), std::string()) << "the acknowledgement came over the login";
        EXPECT_EQ(Attiva(), suo) << "the acknowledgement took the keyboard from the login";
        return;
    }
    // At once, and at each look over two of its ticks.
    std::string fuori;
    for (QDeadlineTimer fine(20000); fuori.empty() && !fine.hasExpired();) {
        ASSERT_TRUE(Assestato());
        if (!SopraA(ack.id, suo))
            fuori = "below his window: " + Pila();
        else if (Attiva() != suo)
            fuori = "the keyboard left his window for " + Titolo(Attiva()).toStdString();
        else if (Geometria(ack.id).cornice.contains(Geometria(suo).cornice))
            fuori = "over all of his window";
    }
    EXPECT_TRUE(dattilografo.Scrive()) << "the typist stopped before the end";
    dattilografo.Ferma();
    EXPECT_EQ(fuori, std::string());
    EXPECT_TRUE(Geometria(ack.id).cornice.intersects(Geometria(suo).cornice))
        << "the acknowledgement found room beside his window: not the case meant";
}

// The operator types with his hand on the mouse, its pointer resting in his
// window: the acknowledgement comes in front of his window at once, clear of
// his resting pointer. His next click there, a while later, lands in his
// window, which keeps the keyboard, and leaves the acknowledgement in front:
// nothing is acknowledged.
class DesktopTickSulPuntatoreTest : public DesktopCoperturaTest {};

TEST_P(DesktopTickSulPuntatoreTest, LAllarmeSopraLaSuaFinestraLasciaLiberoIlPuntatoreFermo)
{
    m_x.ImpostaSchermo(GetParam().schermo);
    if (!AvviaConAllarmiDelTest(QStringLiteral("0")))
        return SaltaSenzaDesktop();
    const quint32 suo = ApriLavoro();
    ASSERT_NE(suo, 0u) << "the window he works in did not open";
    ASSERT_TRUE(Attendi([&] { return Attiva() == suo; }, kScadenza)) << "his window has not the keyboard";
    const QPoint fermo = Cliente(suo).center();
    Puntatore(fermo);
    FinestraX ack;
    {
        Dattilografo dattilografo(m_x, {"a", "b"}, 150, 120000);
        Allarme(1, 0x01);
        ack = AttendiRiconoscimento();
        ASSERT_NE(ack.id, 0u) << "the alarm opened no acknowledgement window";
        ASSERT_TRUE(Assestato());
        dattilografo.Ferma();
    }
    ASSERT_TRUE(SopraA(ack.id, suo)) << "the acknowledgement came below the window he typed in: " << Pila();
    EXPECT_FALSE(Geometria(ack.id).cornice.contains(fermo)) << "the acknowledgement came over his resting pointer";
    // Past the second that guards a window come in front.
    ASSERT_TRUE(VistaDaUnSecondo(ack.id));
    X({"xdotool", "click", "1"});
    ASSERT_TRUE(Assestato());
    EXPECT_EQ(Attiva(), suo) << "his click in his window left the keyboard elsewhere: " << Pila();
    EXPECT_TRUE(Visibile(ack.id) && SopraA(ack.id, suo)) << "his click sent the acknowledgement below his window: "
                                                          << Pila();
    EXPECT_TRUE(Righe(38).isEmpty()) << "an acknowledgement row was written";
}

// The operator types in his set-up editor, which leaves no room beside it;
// he pauses, and the acknowledgement comes over the editor. His next click,
// meant for a field of the editor it now covers (beside its buttons), lands
// on it and turns him to it; the password he types and his Return press
// nothing there: the alarm is not acknowledged. Only Tab to Riconosci and
// Return acknowledge it.
class DesktopClicSulRiconoscimentoTest : public DesktopCoperturaTest {};

TEST_P(DesktopClicSulRiconoscimentoTest, UnClicDoveCopreLEditorPoiPasswordEInvioNonRiconoscono)
{
    m_x.ImpostaSchermo(GetParam().schermo);
    if (!AvviaConAllarmiDelTest(QStringLiteral("0")))
        return SaltaSenzaDesktop();
    quint32 suo = 0;
    FinestraX ack;
    ASSERT_NO_FATAL_FAILURE(AllarmeMentreScrive(suo, ack));
    ASSERT_TRUE(Attendi([&] { return SopraA(ack.id, suo); }, kScadenza))
        << "he paused, and the acknowledgement did not come over his editor: " << Pila();
    // Where the acknowledgement covers his editor, in its left half (its
    // picture and texts, away from its buttons).
    const QRect suoCliente = Cliente(suo).adjusted(10, 10, -10, -10);
    const QRect ackCliente = Cliente(ack.id).adjusted(10, 10, -10, -10);
    std::optional<QPoint> coperto;
    for (int y = ackCliente.top(); y <= ackCliente.bottom() && !coperto; y += 5)
        for (int x = ackCliente.left(); x < ackCliente.center().x() && !coperto; x += 5)
            if (suoCliente.contains(QPoint(x, y)))
                coperto = QPoint(x, y);
    ASSERT_TRUE(coperto) << "the acknowledgement covers none of his editor: not the case meant";
    // His click there: pressed again, from elsewhere, until the window has
    // been in sight long enough to take it.
    const QPoint altrove = suoCliente.bottomRight();
    for (QDeadlineTimer fine(kScadenza); Attiva() != ack.id && !fine.hasExpired();) {
        Puntatore(altrove);
        Clic(*coperto);
        ASSERT_TRUE(Risposto());
    }
    ASSERT_EQ(Attiva(), ack.id) << "his click on the acknowledgement did not turn him to it: " << Pila();
    X({"xdotool", "type", "--delay", "120", "segreta"});
    Tasti(QStringLiteral("Return"));
    ASSERT_TRUE(Risposto());
    EXPECT_TRUE(Visibile(ack.id)) << "a click beside its buttons, a password and Return acknowledged the alarm";
    EXPECT_TRUE(Righe(38).isEmpty()) << "an acknowledgement row was written";
    Tasti(QStringLiteral("Tab Return"));
    EXPECT_TRUE(Attendi([&] { return Righe(38).size() == 1; }, kScadenza)) << "Tab and Return did not acknowledge";
    EXPECT_TRUE(Attendi([&] { return !Presenti().contains(ack.id); }, kScadenza));
}

INSTANTIATE_TEST_SUITE_P(
    Schermi, DesktopClicSulRiconoscimentoTest,
    ::testing::Values(LavoroSulloSchermo{"EditorOperatore1280x1024", {1280, 1024}, LavoroSulloSchermo::EditorOperatore},
                      LavoroSulloSchermo{"EditorPeriferica1024x768", {1024, 768}, LavoroSulloSchermo::EditorPeriferica}),
    [](const ::testing::TestParamInfo<LavoroSulloSchermo>& info) { return std::string(info.param.nome); });

// The operator types in a set-up window he opened (the operator editor, the
// peripheral editor), then stops for two of the keeper's old ticks and more:
// the reception an alarm shows, filling the screen, waits below his window all
// along, which keeps the keyboard and stays in sight; he turns to the
// reception with a click on it, and it comes in front.
class DesktopRicezioneSottoTest : public DesktopCoperturaTest {};

TEST_P(DesktopRicezioneSottoTest, LaRicezioneAspettaSottoLaFinestraSuaFinoAQuandoVisiRivolge)
{
    m_x.ImpostaSchermo(GetParam().schermo);
    if (!AvviaConAllarmiDelTest(QStringLiteral("1")))
        return SaltaSenzaDesktop();
    const quint32 suo = ApriLavoro();
    ASSERT_NE(suo, 0u) << "the window he works in did not open";
    ASSERT_TRUE(Attendi([&] { return Attiva() == suo; }, kScadenza)) << "his window has not the keyboard";
    Puntatore(Cliente(suo).center());
    FinestraX ricezione;
    {
        Dattilografo dattilografo(m_x, {"a", "b"}, 150, 120000);
        // The vault's alarm: the reception, no acknowledgement.
        Allarme(2, 0x03);
        ricezione = AttendiPerTitolo(QStringLiteral("^Ricezione eventi$"), 90000);
        ASSERT_NE(ricezione.id, 0u) << "the alarm showed no reception";
        ASSERT_TRUE(Assestato());
        dattilografo.Ferma();
    }
    ASSERT_TRUE(Geometria(ricezione.id).cornice.intersects(Geometria(suo).cornice)) << "not the case meant";
    // He stops for 20 s.
    std::string sopra;
    for (QDeadlineTimer fine(20000); sopra.empty() && !fine.hasExpired();) {
        ASSERT_TRUE(Assestato());
        if (!SopraA(suo, ricezione.id) || Attiva() != suo)
            sopra = Pila() + "; the keyboard on " + Titolo(Attiva()).toStdString();
    }
    EXPECT_EQ(sopra, std::string()) << "the reception came over the window he opened himself";
    // His click on the reception, where his window leaves it in sight.
    const QRect suoCornice = Geometria(suo).cornice.adjusted(-10, -10, 10, 10);
    const QRect suaCliente = Cliente(ricezione.id).adjusted(10, 10, -10, -40);
    std::optional<QPoint> libero;
    for (int y = suaCliente.top(); y < suaCliente.bottom() && !libero; y += 10)
        for (int x = suaCliente.left(); x < suaCliente.right() && !libero; x += 10)
            if (!suoCornice.contains(QPoint(x, y)))
                libero = QPoint(x, y);
    ASSERT_TRUE(libero) << "his window covers the whole reception";
    Clic(*libero);
    EXPECT_TRUE(Attendi([&] { return SopraA(ricezione.id, suo); }, kScadenza))
        << "he turned to the reception, and it stays below his window: " << Pila();
}

INSTANTIATE_TEST_SUITE_P(
    Schermi, DesktopRicezioneSottoTest,
    ::testing::Values(LavoroSulloSchermo{"EditorOperatore1280x1024", {1280, 1024}, LavoroSulloSchermo::EditorOperatore},
                      LavoroSulloSchermo{"EditorPeriferica800x600", {800, 600}, LavoroSulloSchermo::EditorPeriferica}),
    [](const ::testing::TestParamInfo<LavoroSulloSchermo>& info) { return std::string(info.param.nome); });

INSTANTIATE_TEST_SUITE_P(
    Schermi, DesktopTickSulPuntatoreTest,
    ::testing::Values(LavoroSulloSchermo{"EditorOperatore1280x1024", {1280, 1024}, LavoroSulloSchermo::EditorOperatore},
                      LavoroSulloSchermo{"EditorPeriferica1024x768", {1024, 768}, LavoroSulloSchermo::EditorPeriferica}),
    [](const ::testing::TestParamInfo<LavoroSulloSchermo>& info) { return std::string(info.param.nome); });

INSTANTIATE_TEST_SUITE_P(
    Schermi, DesktopCoperturaTest,
    ::testing::Values(LavoroSulloSchermo{"EditorOperatore1280x1024", {1280, 1024}, LavoroSulloSchermo::EditorOperatore},
                      LavoroSulloSchermo{"EditorPeriferica1024x768", {1024, 768}, LavoroSulloSchermo::EditorPeriferica},
                      LavoroSulloSchermo{"Login800x600", {800, 600}, LavoroSulloSchermo::Login}),
    [](const ::testing::TestParamInfo<LavoroSulloSchermo>& info) { return std::string(info.param.nome); });

// An idle operator: the alarm's map (its filter's window action 3) or site
// card (2) comes in front of the full-screen reception the alarm shows, at
// once, not at a later tick; and the vault's alarm after it leaves it there.
struct FinestraDellAllarme {
    const char* nome;
    const char* azione;
    const char* titolo;
};

class DesktopAllarmeInVistaTest : public DesktopPostoTest, public ::testing::WithParamInterface<FinestraDellAllarme> {};

TEST_P(DesktopAllarmeInVistaTest, LaFinestraDellAllarmeVieneSubitoDavantiAllaRicezioneERestaInVista)
{
    if (!AvviaConAllarmiDelTest(QString::fromLatin1(GetParam().azione)))
        return SaltaSenzaDesktop();
    Puntatore(QPoint(40, 40));
    Allarme(1, 0x01);
    const FinestraX finestra = AttendiPerTitolo(QString::fromLatin1(GetParam().titolo), 90000);
    ASSERT_NE(finestra.id, 0u) << "the alarm showed no " << GetParam().nome;
    const FinestraX ricezione = AttendiPerTitolo(QStringLiteral("^Ricezione eventi$"), kScadenza);
    ASSERT_NE(ricezione.id, 0u) << "the alarm showed no reception";
    ASSERT_TRUE(Assestato());
    EXPECT_TRUE(SopraA(finestra.id, ricezione.id)) << "it came under the reception: " << Pila();
    Allarme(2, 0x03);
    bool sotto = false;
    for (QDeadlineTimer fine(20000); !fine.hasExpired(); QTest::qWait(250))
        sotto = sotto || SopraA(ricezione.id, finestra.id);
    ASSERT_TRUE(Assestato());
    EXPECT_FALSE(sotto || SopraA(ricezione.id, finestra.id)) << "it went under the reception: " << Pila();
}

INSTANTIATE_TEST_SUITE_P(Azioni, DesktopAllarmeInVistaTest,
                         ::testing::Values(FinestraDellAllarme{"Mappa", "3", "^Banca centro"},
                                           FinestraDellAllarme{"Scheda", "2", "^Banca Popolare"}),
                         [](const ::testing::TestParamInfo<FinestraDellAllarme>& info) {
                             return std::string(info.param.nome);
                         });

// The operator clicks in the full-screen reception every 3 s while an alarm
// comes (its first click there before the alarm): the acknowledgement is in
// front of the reception at once and at each look over its next ticks,
// never sent below it by his clicks. With another program's window that
// stays on top over the screen's middle, the acknowledgement is in front of
// that one too.
struct SchermoDellAllarme {
    const char* nome;
    QSize schermo;
    bool altroInCima;
};

class DesktopAllarmeSempreInVistaTest : public DesktopPostoTest,
                                        public ::testing::WithParamInterface<SchermoDellAllarme> {
protected:
    // Another program's window over the screen's middle, put by the window
    // manager in its layer of the windows that stay on top (or in the state
    // `statoChiesto`), as a program asks for its own window; 0 when none
    // appears.
    quint32 AltroProgrammaInCima(QProcess& altro, const char* statoChiesto = "_NET_WM_STATE_ABOVE") const
    {
        const QPoint mezzo = MezzoSchermo();
        altro.setProcessEnvironment(m_x.Ambiente());
        LegaAlTest(altro);
        altro.start(QStringLiteral("xmessage"),
                    {"-geometry", QStringLiteral("360x240+%1+%2").arg(mezzo.x() - 180).arg(mezzo.y() - 120), "-buttons",
                     "", "sempre in cima"});
        quint32 id = 0;
        Attendi(
            [&] {
                id = X({"xdotool", "search", "--onlyvisible", "--classname", "^xmessage$"})
                         .section(QLatin1Char('\n'), 0, 0)
                         .trimmed()
                         .toUInt();
                return id != 0 && !EstensioniCornice(id).isEmpty();
            },
            kScadenza);
        if (id == 0)
            return 0;
        // Asked again until the window manager has done it: one asked while
        // it still takes the window on may go unheard.
        const auto chiedi = [&] {
            int schermo = 0;
            xcb_connection_t* c = xcb_connect(m_x.Display().toLatin1().constData(), &schermo);
            if (xcb_connection_has_error(c)) {
                xcb_disconnect(c);
                return;
            }
            xcb_screen_iterator_t it = xcb_setup_roots_iterator(xcb_get_setup(c));
            for (int i = 0; i < schermo && it.rem > 0; ++i)
                xcb_screen_next(&it);
            const auto atomo = [c](const char* nome) {
                const std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void*)> r(
                    xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(nome)), nome), nullptr),
                    std::free);
                return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
            };
            xcb_client_message_event_t stato{};
            stato.response_type = XCB_CLIENT_MESSAGE;
            stato.format = 32;
            stato.window = id;
            stato.type = atomo("_NET_WM_STATE");
            stato.data.data32[0] = 1; // add
            stato.data.data32[1] = atomo(statoChiesto);
            stato.data.data32[3] = 1; // asked by the program
            xcb_send_event(c, 0, it.data->root,
                           XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                           reinterpret_cast<const char*>(&stato));
            xcb_flush(c);
            xcb_disconnect(c);
        };
        const bool inCima = Attendi(
            [&] {
                if (X({"xprop", "-id", QString::number(id), "_NET_WM_STATE"})
                        .contains(QLatin1String(statoChiesto)))
                    return true;
                chiedi();
                return false;
            },
            kScadenza);
        return inCima ? id : 0;
    }

    // The acknowledgement `ack` looked at once, and at each look over two of
    // its ticks (8 s apart): why it first went out of sight, below the
    // reception or below the other program's window `altro` (0: none); empty
    // when it stayed in sight.
    std::string FuoriVista(quint32 ack, quint32 ricezione, quint32 altro) const
    {
        for (QDeadlineTimer fine(20000); !fine.hasExpired();) {
            if (!Assestato())
                return "the console did not settle";
            if (ricezione && !SopraA(ack, ricezione))
                return "below the reception: " + Pila();
            if (altro && !DavantiOFuori(ack, altro))
                return "below the other program's window: " + Pila();
        }
        return {};
    }

    // `id` in front of `sotto` on the desktop, every program's windows
    // counted, or clear of it.
    bool DavantiOFuori(quint32 id, quint32 sotto) const
    {
        const QList<quint32> pila = Id(X({"xprop", "-root", "_NET_CLIENT_LIST_STACKING"}).section(QLatin1Char('#'), 1));
        return pila.indexOf(id) > pila.indexOf(sotto)
            || !Geometria(id).cornice.intersects(Geometria(sotto).cornice);
    }
};

TEST_P(DesktopAllarmeSempreInVistaTest, IlRiconoscimentoEInVistaSubitoEAOgniTickMentreCliccaNellaRicezione)
{
    m_x.ImpostaSchermo(GetParam().schermo);
    if (!AvviaConAllarmiDelTest(QStringLiteral("1")))
        return SaltaSenzaDesktop();
    QProcess altro;
    quint32 inCima = 0;
    if (GetParam().altroInCima) {
        inCima = AltroProgrammaInCima(altro);
        ASSERT_NE(inCima, 0u) << "the other program's window did not come on top";
    }
    QPoint riga;
    const FinestraX ricezione = RicezioneCliccata(riga);
    ASSERT_NE(ricezione.id, 0u);
    // His clicks on the alarm's row of the reception's list, from a process
    // of their own, every 3 s.
    QProcess clic;
    clic.setProcessEnvironment(m_x.Ambiente());
    LegaAlTest(clic);
    clic.start(QStringLiteral("xdotool"), {"click", "--repeat", "30", "--delay", "3000", "1"});
    ASSERT_TRUE(clic.waitForStarted(ServerX::kAttesaAvvio));
    Allarme(1, 0x01);
    const FinestraX ack = AttendiRiconoscimento();
    ASSERT_NE(ack.id, 0u) << "the alarm opened no acknowledgement window";
    EXPECT_EQ(FuoriVista(ack.id, ricezione.id, inCima), std::string()) << "the acknowledgement went out of sight";
    EXPECT_EQ(clic.state(), QProcess::Running) << "his clicks stopped before the end";
    TerminaProcesso(clic);
    EXPECT_FALSE(Geometria(ack.id).cornice.contains(riga)) << "the acknowledgement opened under his pointer";
    if (altro.state() == QProcess::Running)
        TerminaProcesso(altro);
}

INSTANTIATE_TEST_SUITE_P(
    Schermi, DesktopAllarmeSempreInVistaTest,
    ::testing::Values(SchermoDellAllarme{"Ricezione1280x1024", {1280, 1024}, false},
                      SchermoDellAllarme{"Ricezione800x600", {800, 600}, false},
                      SchermoDellAllarme{"AltroProgrammaInCima1280x1024", {1280, 1024}, true},
                      SchermoDellAllarme{"AltroProgrammaInCima800x600", {800, 600}, true}),
    [](const ::testing::TestParamInfo<SchermoDellAllarme>& info) { return std::string(info.param.nome); });

// Another program's window full-screen (a video player, a browser's full
// screen) that he works in when the alarm comes: the window manager puts it
// over every other while it has the keyboard, the windows that stay on top
// included; the acknowledgement is in sight all the same, at once and at its
// ticks.
class DesktopAltroSchermoInteroTest : public DesktopAllarmeSempreInVistaTest {
protected:
    ~DesktopAltroSchermoInteroTest() override
    {
        if (altro.state() == QProcess::Running)
            TerminaProcesso(altro);
    }

    // The console started, and another program's window `intero`
    // full-screen, where he works: it has the keyboard. False when the
    // desktop could not be had or that window could not be had so (the test
    // then skipped or failed).
    bool SchermoInteroConLaTastiera()
    {
        if (!AvviaConAllarmiDelTest(QStringLiteral("0"))) {
            SaltaSenzaDesktop();
            return false;
        }
        intero = AltroProgrammaInCima(altro, "_NET_WM_STATE_FULLSCREEN");
        EXPECT_NE(intero, 0u) << "the other program's window did not go full-screen";
        if (intero == 0)
            return false;
        X({"xdotool", "windowactivate", QString::number(intero)});
        const bool tastiera = Attendi([&] { return Attiva() == intero; }, kScadenza);
        EXPECT_TRUE(tastiera) << "the other program has not the keyboard";
        return tastiera;
    }

    // The alarm raised: the acknowledgement as the server maps it, the
    // moment it came (`venuto`) and its frame (`cornice`); 0 when none came.
    // The test's watch of the server (`comparse`) goes on after it.
    quint32 RiconoscimentoCheViene()
    {
        comparse = std::make_unique<Comparse>(m_x.Display());
        EXPECT_TRUE(comparse->Valida()) << "no connection of the test's own to the X server";
        Allarme(1, 0x01);
        const quint32 ack = comparse->Attendi(QStringLiteral("Riconoscimento evento"), 90000, venuto, cornice);
        EXPECT_NE(ack, 0u) << "the alarm opened no acknowledgement window";
        return ack;
    }

    // The full-screen window with the keyboard (SchermoInteroConLaTastiera),
    // the alarm raised: the acknowledgement come over it, the keyboard taken
    // there; 0 when the desktop could not be had or that did not happen (the
    // test then skipped or failed).
    quint32 RiconoscimentoColLaTastiera()
    {
        if (!SchermoInteroConLaTastiera())
            return 0;
        const quint32 ack = RiconoscimentoCheViene();
        if (ack == 0)
            return 0;
        const bool presa = Attendi([&] { return Attiva() == ack; }, kScadenza);
        EXPECT_TRUE(presa) << "the acknowledgement did not take the keyboard";
        return presa ? ack : 0;
    }

    // He clicks in the full-screen window, clear of the acknowledgement,
    // well before its first tick: that program has the keyboard. False when
    // that did not happen (the test failed).
    bool ClicNelloSchermoIntero()
    {
        ClicA(intero, 20, 20);
        const bool tastiera = Attendi([&] { return Attiva() == intero; }, kScadenza);
        EXPECT_TRUE(tastiera) << "his click did not give that program the keyboard";
        const bool presto = venuto.elapsed() < 6000;
        EXPECT_TRUE(presto) << "the click came too near the acknowledgement's first tick";
        return tastiera && presto;
    }

    // How a program marks the box it shows over its full-screen window: a
    // dialog of that window's; or of its windows as a group (the full-screen
    // one and the box one group), named by the root window in its place, or
    // by no window at all and a dialog's type.
    enum class Dialogo { DellaFinestra, DelGruppo, DelGruppoPerTipo };

    // A box of that program's over its full-screen window `intero`, marked
    // as `come` says, with the keyboard; 0 when none appears.
    quint32 DialogoConLaTastiera(QProcess& dialogo, Dialogo come) const
    {
        dialogo.setProcessEnvironment(m_x.Ambiente());
        LegaAlTest(dialogo);
        dialogo.start(QStringLiteral("xmessage"), {"-geometry", "300x100+200+200", "-buttons", "", "salvare?"});
        quint32 id = 0;
        Attendi(
            [&] {
                for (const QString& riga : X({"xdotool", "search", "--onlyvisible", "--classname", "^xmessage$"})
                                               .split(QLatin1Char('\n'), Qt::SkipEmptyParts))
                    if (const quint32 trovata = riga.trimmed().toUInt(); trovata != 0 && trovata != intero)
                        id = trovata;
                return id != 0 && !EstensioniCornice(id).isEmpty();
            },
            kScadenza);
        if (id == 0)
            return 0;
        int schermo = 0;
        xcb_connection_t* c = xcb_connect(m_x.Display().toLatin1().constData(), &schermo);
        xcb_screen_iterator_t radice = xcb_setup_roots_iterator(xcb_get_setup(c));
        for (int i = 0; i < schermo && radice.rem > 0; ++i)
            xcb_screen_next(&radice);
        const auto proprieta = [&](xcb_window_t w, xcb_atom_t nome, xcb_atom_t tipo, uint32_t quanti, const void* dati) {
            std::free(xcb_request_check(c, xcb_change_property_checked(c, XCB_PROP_MODE_REPLACE, w, nome, tipo, 32, quanti, dati)));
        };
        if (come != Dialogo::DellaFinestra) {
            // WM_HINTS: the input and the group's leader given (ICCCM 4.1.2.4).
            const uint32_t suggerimenti[9] = {(1u << 0) | (1u << 6), 1, 0, 0, 0, 0, 0, 0, intero};
            for (const xcb_window_t membro : {xcb_window_t(intero), xcb_window_t(id)})
                proprieta(membro, XCB_ATOM_WM_HINTS, XCB_ATOM_WM_HINTS, 9, suggerimenti);
        }
        if (come == Dialogo::DelGruppoPerTipo) {
            const auto atomo = [c](const char* nome) {
                const std::unique_ptr<xcb_intern_atom_reply_t, void (*)(void*)> r(
                    xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<uint16_t>(strlen(nome)), nome), nullptr),
                    std::free);
                return r ? r->atom : xcb_atom_t(XCB_ATOM_NONE);
            };
            const xcb_atom_t tipo = atomo("_NET_WM_WINDOW_TYPE_DIALOG");
            proprieta(id, atomo("_NET_WM_WINDOW_TYPE"), XCB_ATOM_ATOM, 1, &tipo);
        }
        const xcb_window_t di = come == Dialogo::DellaFinestra ? intero : radice.data->root;
        proprieta(id, XCB_ATOM_WM_TRANSIENT_FOR, XCB_ATOM_WINDOW, 1, &di);
        // The window manager reads the type again as the window it belongs
        // to changes: none now.
        if (come == Dialogo::DelGruppoPerTipo)
            std::free(xcb_request_check(c, xcb_delete_property_checked(c, id, XCB_ATOM_WM_TRANSIENT_FOR)));
        xcb_disconnect(c);
        // Where the test watches the server (RiconoscimentoCheViene), the
        // keyboard may leave the box again at once, between two looks: the
        // server's word that the box got the focus or lost it counts too.
        if (comparse)
            comparse->SeguiFuoco(id);
        X({"xdotool", "windowactivate", QString::number(id)});
        return Attendi([&] { return Attiva() == id || (comparse && comparse->FuocoCambiato(0)); }, kScadenza) ? id : 0;
    }

    // He answers a box of the full-screen program's (DialogoConLaTastiera)
    // when the alarm comes: the acknowledgement in sight at once and at its
    // ticks.
    void InVistaColDialogo(Dialogo come)
    {
        if (!SchermoInteroConLaTastiera())
            return;
        QProcess dialogo;
        ASSERT_NE(DialogoConLaTastiera(dialogo, come), 0u) << "the full-screen program's box did not take the keyboard";
        Allarme(1, 0x01);
        const FinestraX ack = AttendiRiconoscimento();
        ASSERT_NE(ack.id, 0u) << "the alarm opened no acknowledgement window";
        EXPECT_EQ(FuoriVista(ack.id, 0, intero), std::string()) << "the acknowledgement went out of sight";
        if (dialogo.state() == QProcess::Running)
            TerminaProcesso(dialogo);
    }

    // Once he has seen the acknowledgement `ack` a second, his chord
    // acknowledges; nothing he typed before had (Riconosci clicks a moment
    // after its chord).
    void LAccordoRiconosce(quint32 ack)
    {
        ASSERT_TRUE(VistaDaUnSecondo(ack));
        ASSERT_TRUE(Righe(38).isEmpty()) << "his keys before acknowledged it";
        Tasti(QStringLiteral("alt+n"));
        EXPECT_TRUE(Attendi([&] { return Righe(38).size() == 1; }, kScadenza))
            << "the chord once he had seen it did not acknowledge";
    }

    QProcess altro;
    quint32 intero = 0;
    QElapsedTimer venuto;
    QRect cornice;
    std::unique_ptr<Comparse> comparse;
};

TEST_F(DesktopAltroSchermoInteroTest, IlRiconoscimentoEInVistaSopraLoSchermoInteroDiUnAltroProgramma)
{
    if (!SchermoInteroConLaTastiera())
        return;
    Allarme(1, 0x01);
    const FinestraX ack = AttendiRiconoscimento();
    ASSERT_NE(ack.id, 0u) << "the alarm opened no acknowledgement window";
    EXPECT_EQ(FuoriVista(ack.id, 0, intero), std::string()) << "the acknowledgement went out of sight";
}

// He answers a box of the full-screen program's own (a dialog of its
// full-screen window, with the keyboard) when the alarm comes: the window
// manager keeps the full-screen window over every other while a dialog of
// its has the keyboard; the acknowledgement is in sight all the same.
TEST_F(DesktopAltroSchermoInteroTest, IlRiconoscimentoEInVistaSopraLoSchermoInteroColSuoDialogo)
{
    InVistaColDialogo(Dialogo::DellaFinestra);
}

// So too with a box of the program's windows as a group (the root window
// named as the window it belongs to, or none and a dialog's type), which
// the window manager keeps the full-screen window over the others for as
// for a dialog of that window's.
TEST_F(DesktopAltroSchermoInteroTest, IlRiconoscimentoEInVistaSopraLoSchermoInteroColDialogoDelGruppo)
{
    InVistaColDialogo(Dialogo::DelGruppo);
}

TEST_F(DesktopAltroSchermoInteroTest, IlRiconoscimentoEInVistaSopraLoSchermoInteroColDialogoDelGruppoPerTipo)
{
    InVistaColDialogo(Dialogo::DelGruppoPerTipo);
}

// The acknowledgement has come over another program's full-screen window,
// taking the keyboard there, when that program shows a box of its own (a
// dialog of its full-screen window) that takes the keyboard by itself, the
// operator idle: the window manager puts the full-screen window back over
// every other, and the acknowledgement takes the keyboard back at once to
// stay in sight.
TEST_F(DesktopAltroSchermoInteroTest, UnDialogoDelloSchermoInteroVenutoDopoNonNascondeIlRiconoscimento)
{
    const quint32 ack = RiconoscimentoColLaTastiera();
    if (ack == 0)
        return;
    QProcess dialogo;
    ASSERT_NE(DialogoConLaTastiera(dialogo, Dialogo::DellaFinestra), 0u)
        << "the full-screen program's box did not take the keyboard";
    EXPECT_EQ(FuoriVista(ack, 0, intero), std::string()) << "the acknowledgement went out of sight";
    if (dialogo.state() == QProcess::Running)
        TerminaProcesso(dialogo);
}

// The acknowledgement has come over another program's full-screen window,
// taking the keyboard there, when he clicks in that window, clear of the
// acknowledgement: his own act, the keyboard stays in that program until
// the acknowledgement's tick, which comes over it again.
TEST_F(DesktopAltroSchermoInteroTest, UnSuoClicNelloSchermoInteroDopoIlRiconoscimentoGliLasciaLaTastiera)
{
    const quint32 ack = RiconoscimentoColLaTastiera();
    if (ack == 0 || !ClicNelloSchermoIntero())
        return;
    const quint32 tolta = TastieraTolta(intero, [&] { return venuto.elapsed() < 7000; });
    EXPECT_EQ(tolta, 0u) << "the keyboard went from the program he clicked in to " << Titolo(tolta).toStdString();
    EXPECT_TRUE(Attendi([&] { return Attiva() == ack; }, kScadenza))
        << "the acknowledgement's tick did not bring it over that program again";
}

// The acknowledgement's tick takes the keyboard from the full-screen
// program he clicked in, on a busy machine: the window manager had made
// another window active a moment before (the program's own move of its
// keyboard, 0.5 s before), and the console reads that change only once
// the acknowledgement is active. His Alt+N, meant for that program, typed
// 0.7 s after the acknowledgement got the keyboard, presses nothing: its
// first second counts from when it got it, not from the change before.
TEST_F(DesktopAltroSchermoInteroTest, IlPrimoSecondoNonContaDaUnCambioDiTastieraPrecedente)
{
    const quint32 ack = RiconoscimentoColLaTastiera();
    if (ack == 0 || !ClicNelloSchermoIntero())
        return;
    const pid_t gestore = static_cast<pid_t>(m_x.PidGestore());
    const pid_t console = static_cast<pid_t>(m_console.processId());
    struct Riprende {
        pid_t gestore, console;
        ~Riprende()
        {
            ::kill(console, SIGCONT);
            ::kill(gestore, SIGCONT);
        }
    } riprende{gestore, console};
    // The window manager holds the tick's request; the console stops once
    // it has made it, and the change before it is published meanwhile (the
    // window manager being stopped, the test writes it in its place).
    ASSERT_EQ(::kill(gestore, SIGSTOP), 0);
    ASSERT_TRUE(comparse->ChiestaAttiva(ack, 30000)) << "the acknowledgement's tick did not ask for the keyboard";
    ASSERT_EQ(::kill(console, SIGSTOP), 0);
    const std::optional<quint32> prima = comparse->ScriviAttiva(intero);
    ASSERT_TRUE(prima.has_value());
    QTest::qWait(500);
    ASSERT_EQ(::kill(gestore, SIGCONT), 0);
    const std::optional<quint32> presa = comparse->Attivata(ack, kScadenza);
    ASSERT_TRUE(presa.has_value()) << "the window manager did not give the acknowledgement the keyboard";
    ASSERT_GE(*presa - *prima, 400u);
    QString motivo;
    ASSERT_TRUE(m_x.TastoDellOra(ack, 'n', 0x8 /* Mod1: Alt */, *presa + 700, &motivo)) << motivo.toStdString();
    ASSERT_EQ(::kill(console, SIGCONT), 0);
    ASSERT_TRUE(Attendi([&] { return comparse->Suggerimento(100) || !Righe(38).isEmpty(); }, kScadenza))
        << "the key neither acted nor was held back with its sign";
    EXPECT_TRUE(Righe(38).isEmpty()) << "Alt+N typed 0.7 s after it took the keyboard acknowledged";
}

// He types in another program's full-screen window, a chord of that
// program's among his keys (Alt+N, which is Riconosci's too), when the alarm
// comes: the acknowledgement takes the keyboard to come in sight there, and
// what he types in its first second, meant for that program, presses none
// of its buttons. Once he has seen it, the chord acknowledges.
TEST_F(DesktopAltroSchermoInteroTest, ITastiPerLoSchermoInteroNonRiconosconoLAllarmeCheViene)
{
    if (!SchermoInteroConLaTastiera())
        return;
    quint32 ack = 0;
    qint64 fermo = 0;
    {
        Dattilografo dattilografo(m_x, {"a", "alt+n", "b", "alt+n"}, 60, 120000);
        ack = RiconoscimentoCheViene();
        ASSERT_NE(ack, 0u);
        // He types on for 0.6 s after it came, then stops, seeing it.
        ASSERT_TRUE(Attendi([&] { return Attiva() == ack; }, kScadenza)) << "the acknowledgement did not take the keyboard";
        QTest::qWait(static_cast<int>(std::max<qint64>(0, 600 - venuto.elapsed())));
        dattilografo.Ferma();
        fermo = venuto.elapsed();
    }
    ASSERT_TRUE(Risposto());
    EXPECT_TRUE(Righe(38).isEmpty()) << "his keys for the other program, typed until " << fermo
                                     << " ms after the acknowledgement came, acknowledged it";
    EXPECT_TRUE(Visibile(ack)) << "his keys for the other program closed the acknowledgement";
    LAccordoRiconosce(ack);
}

// He typed Alt+N, meant for the full-screen program, 0.3 s after the
// acknowledgement took the keyboard there, and the console, on a busy
// machine, reads that key only after the second: the key came when he typed
// it, and presses nothing. A chord typed now acknowledges.
TEST_F(DesktopAltroSchermoInteroTest, UnTastoLettoTardiContaDaQuandoLHaBattuto)
{
    if (!SchermoInteroConLaTastiera())
        return;
    const quint32 ack = RiconoscimentoCheViene();
    ASSERT_NE(ack, 0u);
    const std::optional<quint32> presa = comparse->Attivata(ack, kScadenza);
    ASSERT_TRUE(presa) << "the acknowledgement did not take the keyboard";
    ASSERT_TRUE(VistaDaUnSecondo(ack));
    QString motivo;
    ASSERT_TRUE(m_x.TastoDellOra(ack, 'n', 0x8 /* Mod1: Alt */, *presa + 300, &motivo)) << motivo.toStdString();
    // Held back, the sign says it came too early; pressed, Riconosci clicks
    // a moment later.
    ASSERT_TRUE(Attendi([&] { return comparse->Suggerimento(100) || !Righe(38).isEmpty(); }, kScadenza))
        << "the key neither acted nor was held back with its sign";
    EXPECT_TRUE(Righe(38).isEmpty()) << "Alt+N typed 0.3 s after it took the keyboard, read late, acknowledged";
    ASSERT_TRUE(Risposto());
    EXPECT_TRUE(Visibile(ack)) << "a key typed in its first second closed the acknowledgement";
    LAccordoRiconosce(ack);
}

// He clicks in another program's full-screen window where the
// acknowledgement comes, 0.4 s after it came over the full-screen window:
// the press is refused (he could not have seen it there), and the
// acknowledgement stays in sight, the keyboard it took to come there kept.
TEST_F(DesktopAltroSchermoInteroTest, UnaPressioneRifiutataNonRimandaIlRiconoscimentoSottoLoSchermoIntero)
{
    if (!SchermoInteroConLaTastiera())
        return;
    const quint32 ack = RiconoscimentoCheViene();
    ASSERT_NE(ack, 0u);
    const QPoint dentro = cornice.bottomLeft() + QPoint(14, -14);
    QTest::qWait(static_cast<int>(std::max<qint64>(0, 400 - venuto.elapsed())));
    X({"xdotool", "mousemove", QString::number(dentro.x()), QString::number(dentro.y()), "click", "1"});
    const qint64 premuto = venuto.elapsed();
    ASSERT_TRUE(Risposto());
    EXPECT_TRUE(Righe(38).isEmpty()) << "a press " << premuto << " ms after it came acknowledged";
    EXPECT_EQ(FuoriVista(ack, 0, intero), std::string())
        << "the acknowledgement went out of sight after a press refused " << premuto << " ms after it came";
}

// The operator works in another program when the alarm comes, and iconifies
// the acknowledgement with the window manager: at its next tick it is in
// sight again, and the other program keeps the keyboard.
TEST_F(DesktopPostoTest, IlRiconoscimentoIconificatoTornaAlSuoTickSenzaPrendereLaTastiera)
{
    if (!AvviaConAllarmiDelTest(QStringLiteral("0")))
        return SaltaSenzaDesktop();
    QProcess altro;
    const quint32 suo = AltroProgramma(altro);
    ASSERT_NE(suo, 0u) << "the other program's window did not appear";
    ASSERT_EQ(Attiva(), suo) << "the other program has not the keyboard";
    Allarme(1, 0x01);
    const FinestraX ack = RiconoscimentoIncorniciato();
    ASSERT_NE(ack.id, 0u);
    ASSERT_TRUE(Assestato());
    ASSERT_EQ(Attiva(), suo) << "the acknowledgement took the keyboard from the other program";
    X({"xdotool", "windowminimize", QString::number(ack.id)});
    ASSERT_TRUE(Attendi([&] { return !Visibile(ack.id); }, kScadenza)) << "the window manager did not iconify it";
    // Its tick comes every 8 s.
    EXPECT_TRUE(Attendi([&] { return Visibile(ack.id); }, kScadenza)) << "the iconified acknowledgement stayed out of sight";
    ASSERT_TRUE(Assestato());
    EXPECT_EQ(Attiva(), suo) << "in sight again, it took the keyboard from the other program";
}

// He works in the full-screen camera panel (he keeps clicking and typing
// there) when the alarm comes: its reception and site card wait below the
// panel, its acknowledgement comes in front of it. He double-clicks a camera
// of the panel: it comes in front with the focus, and the panel stays in
// sight under it, in front of the reception and the card, while he works in
// the camera across the acknowledgement's ticks; the acknowledgement stays
// in front of the panel all along.
TEST_F(DesktopPostoTest, LaTelecameraChiestaDalPannelloLasciaIlPannelloDavantiAllAllarme)
{
    if (!AvviaConAllarmiDelTest(QStringLiteral("2"), true))
        return SaltaSenzaDesktop();
    const quint32 pannello = ApriPannelloTelecamere();
    ASSERT_NE(pannello, 0u) << "the toolbar's Pannello telecamere opened nothing";
    ASSERT_EQ(Titolo(pannello), QStringLiteral("Pannello telecamere"));
    // An empty spot of the panel, away from the camera at the top right.
    ClicA(pannello, 600, 500);
    ASSERT_TRUE(Attendi([&] { return Attiva() == pannello; }, kScadenza)) << "the panel has not the focus";
    // His keys until he double-clicks (Shift: they press nothing), so that
    // no tick finds him idle.
    Dattilografo dattilografo(m_x, {"shift"}, 300, 120000);
    Allarme(1, 0x01);
    const FinestraX ack = AttendiRiconoscimento();
    ASSERT_NE(ack.id, 0u) << "the alarm opened no acknowledgement window";
    const quint32 ricezione = AttendiPerTitolo(QStringLiteral("^Ricezione eventi$"), kScadenza).id;
    const quint32 scheda = AttendiPerTitolo(QStringLiteral("^Banca Popolare"), kScadenza).id;
    ASSERT_NE(ricezione, 0u) << "the alarm showed no reception";
    ASSERT_NE(scheda, 0u) << "the alarm showed no site card";
    EXPECT_TRUE(dattilografo.Scrive()) << "the typist stopped before the end";
    dattilografo.Ferma();
    ClicA(pannello, kIconaTelecamera.x(), kIconaTelecamera.y(), 2);
    FinestraX camera;
    EXPECT_TRUE(Attendi(
        [&] {
            camera = PerTitolo(QStringLiteral("^\\d\\d-"));
            return camera.id != 0 && Attiva() == camera.id;
        },
        kScadenza))
        << "the camera asked for has not the focus: " << Pila() << "; the focus on " << Titolo(Attiva()).toStdString();
    ASSERT_NE(camera.id, 0u) << "the double click showed no camera";
    // He works in the camera (Shift: it presses nothing) for 20 s, across
    // two ticks of the acknowledgement and two of the keeper, whatever
    // their phase; the desktop is looked at as he goes on.
    {
        Dattilografo nellaCamera(m_x, {"shift"}, 300, 20000);
        std::string fuori;
        for (bool scrive = true; scrive && fuori.empty();) {
            ASSERT_TRUE(Assestato());
            const bool inVista = SopraA(camera.id, pannello) && SopraA(pannello, ricezione) && SopraA(pannello, scheda)
                && SopraA(ack.id, pannello);
            const std::string pila = inVista ? std::string() : Pila();
            // Seen while he still typed: the typist's end is read by the
            // event loop.
            QCoreApplication::processEvents();
            scrive = nellaCamera.Scrive();
            if (scrive)
                fuori = pila;
        }
        EXPECT_EQ(fuori, "") << "the panel went out of sight while he worked in the camera";
        nellaCamera.Ferma();
    }
    ASSERT_TRUE(Assestato());
    EXPECT_TRUE(SopraA(ack.id, pannello)) << "the acknowledgement is below the panel: " << Pila();
}

} // namespace
} // namespace velkor::prova
