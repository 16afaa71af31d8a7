/*
 * Adds or edits one recorder in gRegistratori. The constructor lays out the text boxes, three
 * resolution buttons and the window size, then loads the stored recorder or proposes values.
 * Continua copies the texts into a VoceRegistratore and has ControllaRegistratore check them and
 * produce the numeric id and twip. SalvaTelecamera stores the result, and the position it returns
 * is used to show the node.
 */
#include "links/windows/frmidtlc.h"

#include "common/formato.h"
#include "links/albero_nodi.h"

#include <QGridLayout>
#include <QHBoxLayout>

namespace velkor::links {

FrmIDTLC::FrmIDTLC() : EditoreLinks(gFiglioCorrente, QStringLiteral("FrmIDTLC"), QStringLiteral("VIDEO CAMERA ID"))
{
    auto* layout = new QVBoxLayout(this);
    auto* campi = new QWidget(this);
    auto* griglia = new QGridLayout(campi);
    IdN = Casella(campi, QStringLiteral("IdN"), 4, true);
    Descrizione = Casella(campi, QStringLiteral("Descrizione"), 100, false);
    Indirizzo = Casella(campi, QStringLiteral("Indirizzo"), 255, false);
    UserId = Casella(campi, QStringLiteral("UserId"), 30, false);
    Password = Casella(campi, QStringLiteral("Password"), 36, false);
    Password->setEchoMode(QLineEdit::Password);
    Password->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
    // Listed in screen order; the loop gives each label and its box one grid row.
    const std::pair<const char*, QLineEdit*> righe[] = {
        {"ID", IdN}, {"Description ", Descrizione}, {"Address ", Indirizzo}, {"User Name", UserId}, {"Password", Password}};
    int r = 0;
    for (const auto& [etichetta, casella] : righe) {
        griglia->addWidget(new QLabel(QString::fromLatin1(etichetta), campi), r, 0);
        griglia->addWidget(casella, r++, 1);
    }
    layout->addWidget(campi);

    auto* riga = new QHBoxLayout;
    auto* risoluzione = new QGroupBox(QStringLiteral("Resolution"), this);
    auto* opzioni = new QHBoxLayout(risoluzione);
    const char* const didascalie[] = {"Low", "Medium", "High"};
    // The button's index is the value stored as the resolution: 0 low, 1 medium, 2 high.
    for (int i = 0; i < 3; ++i) {
        Resolution[i] = new QRadioButton(QString::fromLatin1(didascalie[i]), risoluzione);
        Resolution[i]->setObjectName(QStringLiteral("Resolution%1").arg(i));
        opzioni->addWidget(Resolution[i]);
    }
    riga->addWidget(risoluzione);
    Twip = Casella(this, QStringLiteral("Twip"), 32767, false);
    auto* finestra = new QGroupBox(QStringLiteral("Window Size"), this);
    auto* rigaTwip = new QHBoxLayout(finestra);
    Twip->setParent(finestra);
    rigaTwip->addWidget(new QLabel(QStringLiteral("Twip"), finestra));
    rigaTwip->addWidget(Twip);
    riga->addWidget(finestra);
    layout->addLayout(riga);
    layout->addWidget(CreaPulsanti());

    // An edit whose position is no longer valid falls to the other branch and is offered the
    // proposals for a new recorder.
    if (m_legato.modifica() && gRegistratori.Valido(m_legato.posizione)) {
        const TRegistratore& v = gRegistratori[m_legato.posizione];
        IdN->setText(Format(v.idCamera, QStringLiteral("000")));
        Indirizzo->setText(v.Indirizzo);
        Descrizione->setText(v.Descrizione);
        UserId->setText(v.UserId);
        Password->setText(v.Password);
        // The test guards the array index. A stored value outside 0 to 2 checks no button, and
        // unless the user picks one Continua saves 0.
        if (v.Resolution >= 0 && v.Resolution <= 2)
            Resolution[v.Resolution]->setChecked(true);
        Twip->setText(Format(v.Twip));
    } else {
        IdN->setText(Format(IdTelecameraLibero(), QStringLiteral("000")));
        // One proposed text serves as both user name and password; the user can change either
        // before saving.
        const QString credenziale = CredenzialeRegistratoreProposta();
        UserId->setText(credenziale);
        Password->setText(credenziale);
        Resolution[0]->setChecked(true);
        Twip->setText(kTwipProposto);
        // Built from the IdN box, so the id must be set first: id 7 gives "Video Cameras 007".
        Descrizione->setText(QStringLiteral("Video Cameras ") + IdN->text());
    }
    Dimensiona(false);
}

void FrmIDTLC::Continua()
{
    VoceRegistratore voce{IdN->text(), Descrizione->text(), Indirizzo->text(), UserId->text(), Password->text(), Twip->text()};
    qint16 id = 0;
    qint16 twip = 0;
    // The id and twip come back as numbers, while the other texts are saved from voce below, not
    // read again from the boxes.
    const EsitoControllo esito = ControllaRegistratore(voce, m_legato.posizione, id, twip);
    if (!esito.accettato) {
        // A refused size is replaced by the proposed one before the refusal is shown, so the user
        // resumes from an accepted starting value.
        if (esito.fuoco == CampoEditore::Twip)
            Twip->setText(kTwipProposto);
        Rifiuta(esito, {{CampoEditore::IdN, IdN}, {CampoEditore::Descrizione, Descrizione},
                        {CampoEditore::Indirizzo, Indirizzo}, {CampoEditore::UserId, UserId},
                        {CampoEditore::Password, Password}, {CampoEditore::Twip, Twip}});
        return;
    }
    // Stays 0, low, when no button is checked.
    qint16 risoluzione = 0;
    for (qint16 i = 0; i < 3; ++i) {
        if (Resolution[i]->isChecked())
            risoluzione = i;
    }
    // m_legato.tipo passes on the kind the recorder was added as, which has no box here. For a new
    // recorder the returned position is the first one known.
    const int posizione = SalvaTelecamera(id, voce.Indirizzo, voce.Descrizione, m_legato.posizione, voce.UserId,
                                          voce.Password, risoluzione, twip, m_legato.tipo);
    MostraFiglio(posizione, TestoTelecamera(posizione));
    Chiudi();
}

} // namespace velkor::links
