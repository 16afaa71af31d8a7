#include "links/windows/editore_links.h"

#include "common/descrizioni_collegamenti.h"
#include "common/formato.h"
#include "common/windows/centra_finestra.h"
#include "links/avvisi.h"
#include "links/windows/frmnodi.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRegularExpressionValidator>
#include <QTimer>
#include <QVBoxLayout>

namespace velkor::links {

namespace {

// A box that selects its first three characters when it gets the focus.
class CasellaOttetto : public QLineEdit {
public:
    using QLineEdit::QLineEdit;

protected:
    void focusInEvent(QFocusEvent* evento) override
    {
        QLineEdit::focusInEvent(evento);
        QTimer::singleShot(0, this, [this] { setSelection(0, 3); });
    }
};

} // namespace

EditoreLinks::EditoreLinks(qint16 posizioneInModifica, const QString& nomeOggetto, const QString& titolo)
    : m_legato(LegaEditore(posizioneInModifica))
{
    setObjectName(nomeOggetto);
    setWindowTitle(titolo);
    setAttribute(Qt::WA_DeleteOnClose);
    if (FrmNodi* principale = FrmNodi::Aperta())
        m_nodoInModifica = principale->NodoSelezionato();
}

void EditoreLinks::Chiudi()
{
    m_chiuso = true;
    gModificaNodo = 0;
    if (FrmNodi* principale = FrmNodi::Aperta())
        principale->setEnabled(true);
    close();
}

void EditoreLinks::closeEvent(QCloseEvent* evento)
{
    // Closing the window by its frame is a Cancel.
    if (!m_chiuso) {
        m_chiuso = true;
        gModificaNodo = 0;
        if (FrmNodi* principale = FrmNodi::Aperta())
            principale->setEnabled(true);
    }
    QWidget::closeEvent(evento);
}

bool EditoreLinks::Rifiuta(const EsitoControllo& esito, const std::map<CampoEditore, QWidget*>& caselle)
{
    const auto casella = caselle.find(esito.fuoco);
    if (casella != caselle.end() && casella->second)
        casella->second->setFocus();
    for (const QString& messaggio : esito.messaggi)
        Messaggio(messaggio);
    Beep();
    return false;
}

QWidget* EditoreLinks::CreaPulsanti()
{
    auto* riga = new QWidget(this);
    auto* layout = new QHBoxLayout(riga);
    ContinuaIDButton = new QPushButton(QStringLiteral("&Continue"), riga);
    ContinuaIDButton->setObjectName(QStringLiteral("ContinuaIDButton"));
    AnnullaIDButton = new QPushButton(QStringLiteral("&Cancel"), riga);
    AnnullaIDButton->setObjectName(QStringLiteral("AnnullaIDButton"));
    layout->addWidget(ContinuaIDButton);
    layout->addWidget(AnnullaIDButton);
    connect(ContinuaIDButton, &QPushButton::clicked, this, [this] { Continua(); });
    connect(AnnullaIDButton, &QPushButton::clicked, this, [this] { Chiudi(); });
    return riga;
}

void EditoreLinks::MostraPannello(int posizione, const QString& codice)
{
    FrmNodi* principale = FrmNodi::Aperta();
    if (!principale)
        return;
    const Collegamento& c = gCollegamenti[m_legato.link];
    const QString testo = GetDescrSlot(c, c.Schedini[posizione]);
    if (m_legato.modifica())
        principale->ImpostaTestoNodo(m_nodoInModifica, testo);
    else
        principale->AggiungiNodoFiglio(m_legato.link, posizione, codice, testo);
}

QLineEdit* Casella(QWidget* genitore, const QString& nome, int lunghezza, bool cifre)
{
    auto* casella = new CasellaOttetto(genitore);
    casella->setObjectName(nome);
    casella->setMaxLength(lunghezza);
    if (cifre)
        casella->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("[0-9 ]*")), casella));
    return casella;
}

QGroupBox* CreaIndirizzo(QWidget* genitore, std::array<QLineEdit*, 4>& RA)
{
    auto* cornice = new QGroupBox(QStringLiteral("Remote TCP/IP Address"), genitore);
    auto* layout = new QHBoxLayout(cornice);
    for (int i = 0; i < 4; ++i) {
        if (i > 0)
            layout->addWidget(new QLabel(QStringLiteral("."), cornice));
        RA[i] = Casella(cornice, QStringLiteral("RA%1").arg(i), 3, true);
        layout->addWidget(RA[i]);
    }
    return cornice;
}

OttettiTesto TestoOttetti(const std::array<QLineEdit*, 4>& RA)
{
    return {RA[0]->text(), RA[1]->text(), RA[2]->text(), RA[3]->text()};
}

void MostraOttetti(const std::array<QLineEdit*, 4>& RA, const std::array<qint16, 4>& ottetti)
{
    for (int i = 0; i < 4; ++i)
        RA[i]->setText(Format(ottetti[i], QStringLiteral("000")));
}

int CampiProtezione::LivelloScelto() const
{
    for (int i = 2; i >= 0; --i) {
        if (Livello[i]->isChecked())
            return i;
    }
    return -1;
}

void CampiProtezione::Mostra(qint16 livello, qint16 conferma, const QString& chiave)
{
    if (livello >= 0 && livello <= 2)
        Livello[livello]->setChecked(true);
    ConfermaFirmata->setChecked(conferma != 0);
    MK->setText(chiave);
    CMK->setText(chiave);
}

CampiProtezione CreaProtezione(QWidget* genitore)
{
    CampiProtezione p;
    p.ProtectionFrame = new QGroupBox(QStringLiteral("Protection"), genitore);
    p.ProtectionFrame->setObjectName(QStringLiteral("ProtectionFrame"));
    auto* layout = new QHBoxLayout(p.ProtectionFrame);
    layout->addWidget(new QLabel(QStringLiteral("Level "), p.ProtectionFrame));
    for (int i = 0; i < 3; ++i) {
        p.Livello[i] = new QRadioButton(QString::number(i), p.ProtectionFrame);
        p.Livello[i]->setObjectName(QStringLiteral("Livello%1").arg(i));
        layout->addWidget(p.Livello[i]);
    }
    p.ConfermaFirmata = new QCheckBox(QStringLiteral("Confirmation Signature"), p.ProtectionFrame);
    p.ConfermaFirmata->setObjectName(QStringLiteral("ConfermaFirmata"));
    layout->addWidget(p.ConfermaFirmata);
    layout->addWidget(new QLabel(QStringLiteral("Master Key"), p.ProtectionFrame));
    for (QLineEdit** chiave : {&p.MK, &p.CMK}) {
        *chiave = new QLineEdit(p.ProtectionFrame);
        (*chiave)->setMaxLength(8);
        (*chiave)->setEchoMode(QLineEdit::Password);
        (*chiave)->setStyleSheet(QStringLiteral("lineedit-password-character: 42")); // "*"
        layout->addWidget(*chiave);
    }
    p.MK->setObjectName(QStringLiteral("MK"));
    p.CMK->setObjectName(QStringLiteral("CMK"));
    return p;
}

VoceRete CampiVoceRete::Voce() const
{
    VoceRete v;
    v.SerID = SerID->text();
    v.TerID = TerID->text();
    v.remoto0 = Remoto[0]->isChecked();
    v.RA = TestoOttetti(RA);
    v.protezioneVisibile = !Protezione.ProtectionFrame->isHidden();
    v.MK = Protezione.MK->text();
    v.CMK = Protezione.CMK->text();
    return v;
}

void CampiVoceRete::SeguiOpzioni(QObject* contesto, const std::function<void(int)>& scelta) const
{
    for (int i = 0; i < 2; ++i) {
        QObject::connect(Remoto[i], &QRadioButton::toggled, contesto, [scelta, i](bool scelto) {
            if (scelto)
                scelta(i);
        });
    }
}

std::map<CampoEditore, QWidget*> CampiVoceRete::Caselle() const
{
    return {{CampoEditore::SerID, SerID}, {CampoEditore::TerID, TerID}, {CampoEditore::RA0, RA[0]},
            {CampoEditore::MK, Protezione.MK}};
}

void CampiVoceRete::Disponi(bool serIdLibero, bool terIdVisibile, bool protezioneVisibile)
{
    if (!serIdLibero)
        SerID->setText(Format(gPostazione.ServId, QStringLiteral("00")));
    SerID->setEnabled(serIdLibero);
    TerID->setVisible(terIdVisibile);
    LabelTerm->setVisible(terIdVisibile);
    Protezione.ProtectionFrame->setVisible(protezioneVisibile);
}

CampiVoceRete CreaVoceRete(QWidget* editore, QVBoxLayout* layout, const QString& testoRemoto0,
                           const QString& testoRemoto1)
{
    CampiVoceRete c;
    auto* cornice = new QGroupBox(QStringLiteral("Description"), editore);
    c.Descrizione = Casella(cornice, QStringLiteral("Descrizione"), 30, false);
    (new QVBoxLayout(cornice))->addWidget(c.Descrizione);
    layout->addWidget(cornice);

    c.frmRemoto = new QGroupBox(editore);
    c.frmRemoto->setObjectName(QStringLiteral("frmRemoto"));
    auto* opzioni = new QHBoxLayout(c.frmRemoto);
    c.Remoto[0] = new QRadioButton(testoRemoto0, c.frmRemoto);
    c.Remoto[1] = new QRadioButton(testoRemoto1, c.frmRemoto);
    for (int i = 0; i < 2; ++i) {
        c.Remoto[i]->setObjectName(QStringLiteral("Remoto%1").arg(i));
        opzioni->addWidget(c.Remoto[i]);
    }
    layout->addWidget(c.frmRemoto);

    auto* numeri = new QWidget(editore);
    auto* riga = new QHBoxLayout(numeri);
    c.LabelServ = new QLabel(QStringLiteral("Serv. ID"), numeri);
    c.SerID = Casella(numeri, QStringLiteral("SerID"), 2, true);
    c.LabelTerm = new QLabel(QStringLiteral("Term. ID"), numeri);
    c.TerID = Casella(numeri, QStringLiteral("TerID"), 2, true);
    for (QWidget* w : {static_cast<QWidget*>(c.LabelServ), static_cast<QWidget*>(c.SerID),
                       static_cast<QWidget*>(c.LabelTerm), static_cast<QWidget*>(c.TerID)})
        riga->addWidget(w);
    layout->addWidget(numeri);

    layout->addWidget(CreaIndirizzo(editore, c.RA));
    c.Protezione = CreaProtezione(editore);
    layout->addWidget(c.Protezione.ProtectionFrame);
    return c;
}

} // namespace velkor::links
