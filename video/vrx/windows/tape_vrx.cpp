/*
 * Runs the playback window of one recorder, fixed at construction. The buttons become mode and
 * speed calls on the component, and GoTo sends the typed time and date once Controlla finds both
 * valid. Update_TapeVRX fills the fields with the present moment, checks them and shows the
 * window. Closing it in whatever way passes through closeEvent, which tells the component whether
 * Live was the reason.
 */
#include "video/vrx/windows/tape_vrx.h"

#include "common/windows/centra_finestra.h"
#include "common/windows/custode_finestre.h"
#include "video/vrx/telecamera_vrx.h"
#include "video/vrx/windows/pulsanti_camere.h"

#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QGridLayout>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QTime>
#include <QVBoxLayout>

namespace velkor::vrx {

namespace {

QDate DataDigitata(const QString& testo)
{
    // The first format that fits wins, so 05/04/24 is read as 5 April whatever the locale.
    for (const QString& formato : {QStringLiteral("dd-MM-yy"), QStringLiteral("dd/MM/yy"),
                                   QLocale().dateFormat(QLocale::ShortFormat)}) {
        QDate d = QDate::fromString(testo.trimmed(), formato);
        if (d.isValid()) {
            // Qt reads a two-digit year as 19xx: 24 comes out as 1924 and becomes 2024 here.
            if (d.year() < 2000)
                d = d.addYears(100);
            return d;
        }
    }
    return {};
}

} // namespace

TapeVRX::TapeVRX(TelecameraVRX& componente, int registratore, QWidget* parent)
    : QWidget(parent, Qt::Window), m_componente(componente), m_registratore(registratore),
      m_velocita(new QComboBox(this)), m_hms(new QLineEdit(this)), m_dmy(new QLineEdit(this)),
      m_tape(new QPushButton(QStringLiteral("Live"), this))
{
    setObjectName(QStringLiteral("TapeVRX"));
    auto* layout = new QVBoxLayout(this);
    auto* griglia = new QGridLayout;
    m_camere = new PulsantiCamere(
        this, griglia, [this](int n) { m_componente.CambiaCamera(n); },
        [this](int n) { m_componente.MostraCameraPriorita3(m_registratore, n); });
    layout->addLayout(griglia);
    // The order of the entries is the speed code less one, so an entry inserted in the middle
    // shifts the codes after it.
    m_velocita->addItems({"Single frame", "1/8 speed", "1/4 speed", "Half speed", "Normal speed", "Double speed",
                          "x4 speed", "x8 speed", "x16 speed", "x32 speed", "x64 speed"});
    m_velocita->setCurrentIndex(4);
    layout->addWidget(m_velocita);
    m_hms->setInputMask(QStringLiteral("99:99:99"));
    layout->addWidget(m_hms);
    layout->addWidget(m_dmy);
    auto* comandi = new QHBoxLayout;
    const char* testi[] = {"Pause", "Rew", "Play", "Fwd", "GoTo"};
    // (mode, speed) of buttons 0..3; s is the chosen speed code.
    for (int i = 0; i < 5; ++i) {
        m_play[i] = new QPushButton(QString::fromLatin1(testi[i]), this);
        comandi->addWidget(m_play[i]);
    }
    connect(m_play[0], &QPushButton::clicked, this, [this] { m_componente.ModoPlay(m_registratore, 3, 0); });
    // Rewind sends the speed as a negative number: with "x4 speed" (index 6) the call gets mode 1
    // and speed -7.
    connect(m_play[1], &QPushButton::clicked, this,
            [this] { m_componente.ModoPlay(m_registratore, 1, -CodiceVelocita()); });
    // Play ignores the list and uses 5, the code of "Normal speed".
    connect(m_play[2], &QPushButton::clicked, this, [this] { m_componente.ModoPlay(m_registratore, 0, 5); });
    connect(m_play[3], &QPushButton::clicked, this,
            [this] { m_componente.ModoPlay(m_registratore, 2, CodiceVelocita()); });
    connect(m_play[4], &QPushButton::clicked, this, [this] {
        const QDate d = DataDigitata(m_dmy->text());
        // The date is rewritten as dd-MM-yy whichever format it was typed in; the time goes as
        // typed.
        m_componente.VaiA(m_registratore, m_hms->text(), d.toString(QStringLiteral("dd-MM-yy")));
    });
    layout->addLayout(comandi);
    layout->addWidget(m_tape);
    // textEdited reports the operator's typing but not setText, which is why Update_TapeVRX calls
    // Controlla itself.
    connect(m_hms, &QLineEdit::textEdited, this, &TapeVRX::Controlla);
    connect(m_dmy, &QLineEdit::textEdited, this, &TapeVRX::Controlla);
    connect(m_tape, &QPushButton::clicked, this, [this] {
        // Set before close, because closeEvent reads it during that call.
        m_tornaLive = true;
        close();
    });
}

int TapeVRX::CodiceVelocita() const
{
    const int i = m_velocita->currentIndex();
    // With no entry chosen the index is -1, and normal speed stands in.
    return i < 0 ? 5 : i + 1;
}

QPushButton* TapeVRX::CameraButton(int n) const
{
    return m_camere->Pulsante(n);
}

void TapeVRX::AggiornaCamere()
{
    const RegistratoreVRX& reg = m_componente.Registratore(m_registratore);
    // The red number follows the component's selection, while the count and the connection come
    // from this window's own recorder.
    m_camere->Aggiorna(reg.numCamere, reg.connesso, m_componente.Selezione().second);
}

bool TapeVRX::OraOk(const QString& testo)
{
    return QTime::fromString(testo.trimmed(), QStringLiteral("HH:mm:ss")).isValid();
}

bool TapeVRX::DateOk(const QString& testo)
{
    return DataDigitata(testo).isValid();
}

void TapeVRX::Controlla()
{
    const bool ora = OraOk(m_hms->text());
    const bool data = DateOk(m_dmy->text());
    // Checked at each keystroke, so a half-typed value beeps and keeps GoTo disabled until both
    // fields are complete.
    if (!ora || !data)
        QApplication::beep();
    m_play[4]->setEnabled(ora && data);
}

void TapeVRX::Update_TapeVRX()
{
    const RegistratoreVRX& reg = m_componente.Registratore(m_registratore);
    setWindowTitle(reg.descrizione);
    AggiornaCamere();
    m_hms->setText(QTime::currentTime().toString(QStringLiteral("HH:mm:ss")));
    m_dmy->setText(QLocale().toString(QDate::currentDate(), QLocale::ShortFormat));
    Controlla();
    // Opened in the middle of the screen, clear of the main window's menus;
    // an update while it is open leaves it where the operator put it.
    const bool apre = !isVisible();
    show();
    if (apre)
        CentraForm(this);
    RialzaFinestra(this, CausaCorrente(CausaFinestra::Operatore));
}

void TapeVRX::closeEvent(QCloseEvent* evento)
{
    QWidget::closeEvent(evento);
    // Closing by the title bar passes false, the Live button true. The flag is then cleared, or a
    // later close of the same window would still count as a return to live.
    m_componente.ChiudiPlayback(m_tornaLive);
    m_tornaLive = false;
}

} // namespace velkor::vrx
