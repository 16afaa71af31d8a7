/*
 * Shows one row of table EvId at a time and lets the user edit its ten texts. The current row of
 * `m_righe` decides what the boxes hold: a move stores the edited boxes through SalvaRiga, shifts
 * the record set, then refills the boxes through Mostra. Loads, tools and added codes write
 * through `m_db` and not through that record set, so the table has to be read again with Ricarica
 * before their result is seen. The commands store the row on show before they open another window.
 */
#include "utilities/panellang/windows/frmlingue.h"

#include "common/errore.h"
#include "common/testi_lingua.h"
#include "common/windows/custode_finestre.h"
#include "utilities/comune/windows/frmopen.h"
#include "utilities/panellang/lingue.h"
#include "utilities/panellang/windows/centra_su_lingue.h"
#include "utilities/panellang/windows/frmfind.h"
#include "utilities/panellang/windows/frmload.h"
#include "utilities/panellang/windows/frmmove.h"
#include "utilities/panellang/windows/frmnmevent.h"

#include <QApplication>
#include <QDir>
#include <QFileInfo>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor::panellang {

namespace {

// The chooser's name check of this program: a refused name keeps it open.
utilita::FrmOpen::Esame EsameChooser(const QString& nome)
{
    // The second value of a refusal asks for the beep: "abc", with 3 characters, is refused with
    // one, while "LANGC9.MDB" is refused silently because its ending is not in lower case.
    switch (EsaminaNome(nome)) {
    case EsameNome::RifiutatoConBeep: return {utilita::FrmOpen::Verdetto::RifiutatoResta, true};
    case EsameNome::RifiutatoSilenzioso: return {utilita::FrmOpen::Verdetto::RifiutatoResta, false};
    case EsameNome::Accettato: break;
    }
    return {};
}

} // namespace

FrmLingue::FrmLingue(QWidget* parent) : QWidget(parent), suona([] { QApplication::beep(); })
{
    setObjectName(QStringLiteral("FrmLingue"));
    DichiaraPrincipale(this);
    setWindowTitle(QStringLiteral("Cresta 9 Languages"));
    auto* seleziona = new QPushButton(QStringLiteral("Select Database"), this);
    auto* carica = new QPushButton(QStringLiteral("Load From Database"), this);
    auto* strumenti = new QPushButton(QStringLiteral("Copy/Move/Swap"), this);
    auto* esci = new QPushButton(QStringLiteral("Quit"), this);
    auto* barra = new QHBoxLayout;
    for (QPushButton* p : {seleziona, carica, strumenti, esci})
        barra->addWidget(p);

    m_controllo = new QLabel(QStringLiteral("Cresta 9 Languages"), this);
    m_controllo->setObjectName(QStringLiteral("Lingue"));
    auto* primo = new QPushButton(QStringLiteral("|<"), this);
    auto* prec = new QPushButton(QStringLiteral("<"), this);
    auto* succ = new QPushButton(QStringLiteral(">"), this);
    auto* ultimo = new QPushButton(QStringLiteral(">|"), this);
    auto* navigazione = new QHBoxLayout;
    navigazione->addWidget(primo);
    navigazione->addWidget(prec);
    navigazione->addWidget(m_controllo, 1);
    navigazione->addWidget(succ);
    navigazione->addWidget(ultimo);

    m_codice = new QLabel(this);
    m_codice->setObjectName(QStringLiteral("EventCode"));
    m_codice->setStyleSheet(QStringLiteral("color: blue; background: lightgray; font: bold 18pt"));
    auto* trova = new QPushButton(QStringLiteral("Find"), this);
    auto* aggiungi = new QPushButton(QStringLiteral("Add Code"), this);
    auto* riga = new QHBoxLayout;
    riga->addWidget(m_codice, 1);
    riga->addWidget(trova);
    riga->addWidget(aggiungi);

    auto* griglia = new QGridLayout;
    griglia->addWidget(new QLabel(QStringLiteral("Output"), this), 0, 0);
    for (int i = 0; i < kLingue; ++i) {
        // Each box carries the name of its language (the console's language n).
        m_nomi[i] = new QLabel(TestiLingua::Istanza().Testo(kTestiNomiLingue[i]), this);
        m_nomi[i]->setObjectName(QStringLiteral("NomeLingua%1").arg(i));
        m_testi[i] = new QLineEdit(this);
        m_testi[i]->setObjectName(QStringLiteral("OutputEvId%1").arg(i));
        // A longer stored text is shown cut to 30 characters. SalvaRiga writes edited boxes only,
        // so the full text stays in the table until that box is edited.
        m_testi[i]->setMaxLength(30);
        m_nomi[i]->setBuddy(m_testi[i]);
        griglia->addWidget(m_nomi[i], i / 2 + 1, (i % 2) * 2);
        griglia->addWidget(m_testi[i], i / 2 + 1, (i % 2) * 2 + 1);
        connect(m_testi[i], &QLineEdit::returnPressed, this, &FrmLingue::SalvaRiga);
    }
    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(barra);
    colonna->addLayout(navigazione);
    colonna->addLayout(riga);
    colonna->addLayout(griglia);
    // At 15 twips a pixel, a width of exactly 640 is the 9600 twips at which PosizioneSuLingue
    // gives no position; a wider size hint makes the dialogs centre over this window.
    setFixedSize(sizeHint().expandedTo(QSize(640, 360)));

    connect(esci, &QPushButton::clicked, qApp, &QApplication::quit);
    connect(seleziona, &QPushButton::clicked, this, &FrmLingue::SelezionaDatabase);
    connect(carica, &QPushButton::clicked, this, &FrmLingue::CaricaDaDatabase);
    connect(strumenti, &QPushButton::clicked, this, &FrmLingue::ApriStrumenti);
    connect(primo, &QPushButton::clicked, this, &FrmLingue::Primo);
    connect(prec, &QPushButton::clicked, this, &FrmLingue::Precedente);
    connect(succ, &QPushButton::clicked, this, &FrmLingue::Successivo);
    connect(ultimo, &QPushButton::clicked, this, &FrmLingue::Ultimo);
    connect(aggiungi, &QPushButton::clicked, this, &FrmLingue::AggiungiCodice);
    connect(trova, &QPushButton::clicked, this, &FrmLingue::Trova);
    Mostra();
}

// The file is opened and checked in a local Database, so a refused one leaves the current
// database, rows and caption as they were. EvId needs at least 11 columns, the code and ten
// languages; a table of 10 is refused.
bool FrmLingue::ApriDatabase(const QString& percorso)
{
    const QFileInfo info(percorso);
    try {
        Database db = Database::Apri(info.absolutePath(), info.fileName());
        if (!db.EsisteTabella(QStringLiteral("EvId")) || db.Colonne(QStringLiteral("EvId")).size() <= kLingue)
            return false;
        m_db = std::move(db);
    } catch (const Errore&) {
        return false;
    }
    m_percorso = info.absoluteFilePath();
    m_controllo->setText(info.fileName());
    // Until this call `m_righe` still comes from the database just replaced, so nothing may read
    // rows between the move above and here.
    Ricarica();
    return true;
}

// When the table cannot be read, an empty record set takes the place of the old one, so rows of an
// earlier read are not left on show.
void FrmLingue::Ricarica()
{
    try {
        m_righe = m_db.Dynaset(QStringLiteral("EvId"));
    } catch (const Errore&) {
        m_righe = Recordset();
    }
    Mostra();
}

// Gives 0 when there is no current row or it cannot be read. FrmFind takes this value on the last
// row as its highest code, so with an empty table it refuses every number.
int FrmLingue::CodiceMostrato() const
{
    try {
        if (!m_righe.Eof() && !m_righe.Bof())
            return m_righe.Intero(QStringLiteral("EventCode"));
    } catch (const Errore&) {
    }
    return 0;
}

void FrmLingue::Mostra()
{
    bool riga = false;
    try {
        riga = !m_righe.Eof() && !m_righe.Bof();
    } catch (const Errore&) {
    }
    m_codice->setText(riga ? QString::number(CodiceMostrato()) : QString());
    for (int i = 0; i < kLingue; ++i) {
        QString testo;
        if (riga) {
            // Each column has its own try: a column that cannot be read leaves its box empty and
            // the other languages are still shown.
            try {
                testo = m_righe.Testo(ColonnaLingua(m_db, i + 1));
            } catch (const Errore&) {
            }
        }
        m_testi[i]->setText(testo);
        // SalvaRiga takes the modified flag as the sign of a user's edit, so a text filled in from
        // the table must not carry it.
        m_testi[i]->setModified(false);
        m_testi[i]->setEnabled(riga);
    }
}

void FrmLingue::SalvaRiga()
{
    try {
        if (m_righe.Eof() || m_righe.Bof())
            return; // an empty table has nothing to store
        bool cambiata = false;
        for (QLineEdit* box : m_testi)
            cambiata = cambiata || box->isModified();
        if (!cambiata)
            return;
        // Only edited columns are set between Edit and Update. If just language 3 was typed in, i
        // = 2 is the single column written and the other nine keep their stored values.
        m_righe.Edit();
        for (int i = 0; i < kLingue; ++i)
            if (m_testi[i]->isModified())
                m_righe.SetCampo(ColonnaLingua(m_db, i + 1), m_testi[i]->text());
        m_righe.Update();
        // The flags are cleared only after Update succeeds, so after a failed Enter the typed
        // texts still count as edited and Enter can try again.
        for (QLineEdit* box : m_testi)
            box->setModified(false);
    } catch (const Errore& e) {
        // The pending edit is dropped before the message appears. Its own try keeps a second
        // failure from hiding the first error's text.
        try {
            m_righe.CancelUpdate();
        } catch (const Errore&) {
        }
        QMessageBox::warning(this, windowTitle(), QString::fromUtf8(e.what()));
    }
}

// Storing must come before `passo`, because SalvaRiga writes to the current row: after the move
// the edited texts would land in the wrong one. Mostra stands outside the try, so the boxes are
// refilled even when the move fails.
void FrmLingue::Muovi(const std::function<void(Recordset&)>& passo)
{
    SalvaRiga();
    try {
        if (m_righe.RecordCount() > 0)
            passo(m_righe);
    } catch (const Errore&) {
        // A closed record set: nothing to move over.
    }
    Mostra();
}

void FrmLingue::Primo()
{
    Muovi([](Recordset& righe) { righe.MoveFirst(); });
}

void FrmLingue::Ultimo()
{
    Muovi([](Recordset& righe) { righe.MoveLast(); });
}

void FrmLingue::Successivo()
{
    Muovi([](Recordset& righe) {
        righe.MoveNext();
        // Stepping on from the last row ends past it, where Mostra would find no row and disable
        // the boxes; going back to the last row keeps one on show. Precedente does the same at the
        // first row.
        if (righe.Eof())
            righe.MoveLast();
    });
}

void FrmLingue::Precedente()
{
    Muovi([](Recordset& righe) {
        righe.MovePrevious();
        if (righe.Bof())
            righe.MoveFirst();
    });
}

// A failed search gives false just as a missing code does, but then the boxes are not refilled.
bool FrmLingue::VaiACodice(int codice)
{
    SalvaRiga();
    try {
        m_righe.FindFirst(Criterio().Eq(QStringLiteral("EventCode"), codice));
        Mostra();
        return !m_righe.NoMatch();
    } catch (const Errore&) {
        return false;
    }
}

// `azione` is held by reference and called while the chooser runs, so it need only outlive this
// call. When it returns false the user is told that the name is no valid database.
bool FrmLingue::Scegli(const std::function<bool(const QString&)>& azione)
{
    utilita::FrmOpen chooser(QStringLiteral("Select DataBase"), QStringLiteral("&Select"), QDir::currentPath(),
                             EsameChooser, [&](const QString& nome) {
                                 if (azione(nome))
                                     return true;
                                 QMessageBox::warning(nullptr, windowTitle(),
                                                      nome + QStringLiteral(" is not a valid Database !"));
                                 return false;
                             },
                             this);
    chooser.suona = suona;
    CentraSuLingue(&chooser, this);
    return chooser.exec() == QDialog::Accepted;
}

void FrmLingue::SelezionaDatabase()
{
    SalvaRiga();
    const QString precedente = m_percorso;
    // The record set is released before the database it reads from is closed.
    m_righe = Recordset();
    m_db.Chiudi();
    // `m_percorso` changes only when an opening succeeds, but the old database is already closed
    // here. Giving up the choice therefore opens it again, on its first row.
    if (!Scegli([this](const QString& nome) { return ApriDatabase(nome); }) && !precedente.isEmpty())
        ApriDatabase(precedente);
}

void FrmLingue::CaricaDaDatabase()
{
    SalvaRiga();
    QString sorgente;
    if (!Scegli([&](const QString& nome) {
            // A temporary window, never shown, puts the source through the same check as a working
            // database. It goes away with its connection when the lambda returns, so only the
            // absolute path is kept.
            FrmLingue prova;
            if (!prova.ApriDatabase(nome))
                return false;
            sorgente = prova.Percorso();
            return true;
        }))
        return;
    FrmLoad carica(m_percorso, sorgente, this);
    carica.carica = [&](const QList<int>& lingue, const std::function<void(int)>& indicatore) {
        const QFileInfo info(sorgente);
        try {
            // The source is open only while the load runs, and closes with this scope even when
            // the load throws.
            Database fonte = Database::Apri(info.absolutePath(), info.fileName());
            CaricaLingue(m_db, fonte, lingue, indicatore);
        } catch (const Errore&) {
            // The load reports nothing; the rows written so far stay.
        }
    };
    carica.exec();
    Ricarica();
}

void FrmLingue::ApriStrumenti()
{
    SalvaRiga();
    // This window is not waited for: the call returns at once, and FrmMove itself reloads the rows
    // when a tool has run.
    auto* strumenti = new FrmMove(*this, this);
    strumenti->setAttribute(Qt::WA_DeleteOnClose);
    strumenti->show();
}

void FrmLingue::AggiungiCodice()
{
    SalvaRiga();
    FrmNmEvent dialogo(m_db, this);
    dialogo.suona = suona;
    if (dialogo.exec() != QDialog::Accepted)
        return;
    // The rows are read again before moving to the last one, so that the move works on a table
    // that includes the new code.
    Ricarica();
    Ultimo();
}

void FrmLingue::Trova()
{
    SalvaRiga();
    // FrmFind's constructor already moves this window to its last row, so cancelling does not
    // return to the earlier one. It also ignores the parent passed here, which is why deletion on
    // close is needed to free it.
    auto* trova = new FrmFind(*this, this);
    trova->setAttribute(Qt::WA_DeleteOnClose);
    trova->show();
}

} // namespace velkor::panellang
