/*
 * Runs the maintenance window: buttons lead to private methods that ask for a file or a
 * confirmation, call the database layer and pass its answer to the replaceable function mostra.
 * The text of the source label doubles as the record of whether something is selected, so the
 * label and m_db have to change together. Commands that open a chooser on the selection or a
 * repair first let go of the held files and take them back afterwards if nothing else was chosen.
 * Enabling is worked out in one place, AggiornaComandi, after a change of selection or range.
 */
#include "utilities/dbmaint/windows/scarica.h"

#include "utilities/comune/windows/clessidra.h"
#include "utilities/comune/windows/frmopen.h"
#include "utilities/dbmaint/windows/destfile.h"
#include "utilities/dbmaint/windows/frmpassw.h"

#include <QApplication>
#include <QCheckBox>
#include <QDateEdit>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QVBoxLayout>

namespace velkor::dbmaint {

namespace {

// An empty text means there is nothing to show. Only Informazione gets the information box; a text
// with any other style, Nessuno included, comes up as a warning.
void MostraMessaggio(const Messaggio& messaggio)
{
    if (messaggio.testo.isEmpty())
        return;
    const QString titolo = QString::fromLatin1(kTitolo);
    if (messaggio.stile == Messaggio::Stile::Informazione)
        QMessageBox::information(nullptr, titolo, messaggio.testo);
    else
        QMessageBox::warning(nullptr, titolo, messaggio.testo);
}


// The chooser's name check of this program: a refused name beeps and closes.
utilita::FrmOpen::Esame EsameNome(const QString& nome)
{
    if (NomeDatabaseAccettato(nome))
        return {};
    return {utilita::FrmOpen::Verdetto::RifiutatoChiude, true};
}

} // namespace

// The one folder serves three ends: m_db looks there for operator.mdb, the choosers are given it,
// and relative destinations are placed in it.
Scarica::Scarica(const QString& cartella, QWidget* parent)
    : QWidget(parent), suona([] { QApplication::beep(); }), mostra(MostraMessaggio), m_cartella(cartella),
      m_db(cartella)
{
    setObjectName(QStringLiteral("Scarica"));
    setWindowTitle(QStringLiteral("Kord DataBase Maintenance"));
    resize(561, 337); // 8415 x 5055 twips

    auto* compBar = new QPushButton(QStringLiteral("Compact DataBase"), this);
    auto* ripara = new QPushButton(QStringLiteral("Repair Database"), this);
    auto* esci = new QPushButton(QStringLiteral("Quit"), this);
    auto* barra = new QHBoxLayout;
    barra->addWidget(compBar);
    barra->addWidget(ripara);
    barra->addStretch();
    barra->addWidget(esci);

    auto* seleziona = new QPushButton(QStringLiteral("Select Database"), this);
    m_sorgente = new QLabel(this);
    m_sorgente->setObjectName(QStringLiteral("LblSource"));
    m_sorgente->setStyleSheet(QStringLiteral("color: blue"));
    m_compatta = new QPushButton(QStringLiteral("Compact DataBase"), this);
    m_copia = new QPushButton(QStringLiteral("Copy DataBase"), this);

    auto* cornice = new QGroupBox(this);
    m_tutte = new QCheckBox(QStringLiteral("All"), cornice);
    m_dal = new QDateEdit(QDate::currentDate(), cornice);
    m_al = new QDateEdit(QDate::currentDate(), cornice);
    m_copiaEventi = new QPushButton(QStringLiteral("Copy Events"), cornice);
    m_cancella = new QPushButton(QStringLiteral("Delete Events"), cornice);
    auto* griglia = new QGridLayout(cornice);
    griglia->addWidget(m_tutte, 0, 0);
    griglia->addWidget(m_copiaEventi, 0, 4);
    griglia->addWidget(new QLabel(QStringLiteral("From"), cornice), 1, 0);
    griglia->addWidget(m_dal, 1, 1);
    griglia->addWidget(new QLabel(QStringLiteral("To"), cornice), 1, 2);
    griglia->addWidget(m_al, 1, 3);
    griglia->addWidget(m_cancella, 1, 4);

    auto* riga = new QHBoxLayout;
    riga->addWidget(new QLabel(QStringLiteral("DataBase : "), this));
    riga->addWidget(m_sorgente, 1);
    auto* comandi = new QHBoxLayout;
    comandi->addWidget(m_compatta);
    comandi->addWidget(m_copia);
    comandi->addStretch();
    auto* colonna = new QVBoxLayout(this);
    colonna->addLayout(barra);
    colonna->addWidget(seleziona, 0, Qt::AlignLeft);
    colonna->addLayout(riga);
    colonna->addLayout(comandi);
    colonna->addWidget(cornice);

    connect(esci, &QPushButton::clicked, qApp, &QApplication::quit);
    connect(compBar, &QPushButton::clicked, this, &Scarica::CompattaQualsiasi);
    connect(ripara, &QPushButton::clicked, this, &Scarica::Ripara);
    connect(seleziona, &QPushButton::clicked, this, &Scarica::SelezionaDatabase);
    connect(m_compatta, &QPushButton::clicked, this, &Scarica::CompattaSelezionato);
    connect(m_copia, &QPushButton::clicked, this, &Scarica::CopiaDatabase);
    connect(m_copiaEventi, &QPushButton::clicked, this, &Scarica::CopiaEventi);
    connect(m_cancella, &QPushButton::clicked, this, &Scarica::CancellaEventi);
    // The clicked signal comes from the user's clicks, not from setChecked. Code that ticks the
    // box itself must also set the two date boxes and call AggiornaComandi.
    connect(m_tutte, &QCheckBox::clicked, this, [this] {
        m_dal->setEnabled(!m_tutte->isChecked());
        m_al->setEnabled(!m_tutte->isChecked());
        AggiornaComandi();
    });
    connect(m_dal, &QDateEdit::editingFinished, this, &Scarica::AggiornaComandi);
    connect(m_al, &QDateEdit::editingFinished, this, &Scarica::AggiornaComandi);
    // Comes last because it reaches AggiornaComandi, which uses the label, the dates and the four
    // command buttons. With no selection the commands start disabled, and as both dates are today
    // the range is valid and nothing beeps.
    MostraSelezione({});
}

Intervallo Scarica::IntervalloScelto() const
{
    return {m_tutte->isChecked(), m_dal->date(), m_al->date()};
}

void Scarica::MostraSelezione(const QString& percorso)
{
    m_sorgente->setText(percorso);
    AggiornaComandi();
}

// Compacting and copying the whole database need only a selection; the two event commands also
// need a valid range. From 10 May to 3 May, for example, disables just those two, unless "All" is
// ticked. The beep depends on the range alone, so it sounds with nothing selected too.
void Scarica::AggiornaComandi()
{
    const bool selezionato = !m_sorgente->text().isEmpty();
    const bool valido = IntervalloValido(IntervalloScelto());
    if (!valido && suona)
        suona();
    m_compatta->setEnabled(selezionato);
    m_copia->setEnabled(selezionato);
    m_copiaEventi->setEnabled(selezionato && valido);
    m_cancella->setEnabled(selezionato && valido);
}

void Scarica::SelezionaDatabase()
{
    // Kept as a copy: Selezionato returns a reference to a member that the tries made in the
    // chooser can change.
    const QString precedente = m_db.Selezionato();
    m_db.ChiudiDatabase();
    utilita::FrmOpen chooser(QStringLiteral("Select Source Database"), QStringLiteral("&Select"), m_cartella,
                             EsameNome, [this](const QString& nome) {
                                 // The try is the validity test itself: on success the database is
                                 // already selected and held when the chooser closes, so nothing
                                 // has to be opened after it.
                                 if (m_db.Seleziona(nome))
                                     return true;
                                 mostra({Messaggio::Stile::Esclamazione,
                                         nome + QStringLiteral(" is not a valid Database !"), false});
                                 return false;
                             },
                             this);
    if (chooser.exec() != QDialog::Accepted) {
        // The label still shows the former database. It is selected anew rather than just
        // reopened, because a failed try in the chooser leaves nothing selected.
        if (!precedente.isEmpty())
            m_db.Seleziona(precedente);
        return;
    }
    MostraSelezione(m_db.Selezionato());
    // Asked only now, since operator.mdb is opened together with the selected database. With no
    // operators on file the selection stands without a login.
    if (!m_db.ChiedeLogin())
        return;
    FrmPassw login(m_db, this);
    if (login.exec() == QDialog::Accepted) {
        m_cancella->setVisible(login.PuoCancellare());
    } else {
        // The new database was already selected and on show before the login, so a cancelled login
        // has to undo both. The former selection is not taken back.
        m_db.Deseleziona();
        MostraSelezione({});
    }
}

// Returns false on Cancel and leaves `nome` untouched. An absolute name is used as typed, any
// other is put under the working folder: with the folder "D:/dati", "copia.mdb" becomes
// "D:/dati/copia.mdb".
bool Scarica::ChiediDestinazione(const QString& comando, QString& nome)
{
    DestFile dialogo(comando, this);
    if (dialogo.exec() != QDialog::Accepted)
        return false;
    nome = QFileInfo(dialogo.Nome()).isAbsolute() ? dialogo.Nome() : m_cartella + QLatin1Char('/') + dialogo.Nome();
    return true;
}

void Scarica::CopiaDatabase()
{
    QString destinazione;
    if (!ChiediDestinazione(QStringLiteral("Copy DataBase"), destinazione))
        return;
    // Declared after the prompt, so that its scope covers the copy and not the wait for a name.
    const utilita::Clessidra cursore;
    mostra(m_db.CopiaDatabase(destinazione));
}

void Scarica::CopiaEventi()
{
    QString destinazione;
    if (!ChiediDestinazione(QStringLiteral("Copy Events"), destinazione))
        return;
    const utilita::Clessidra cursore;
    mostra(m_db.CopiaEventi(destinazione, IntervalloScelto()));
}

void Scarica::CancellaEventi()
{
    // The range is read once, so the dates the user confirms are the very ones deleted.
    const Intervallo intervallo = IntervalloScelto();
    if (QMessageBox::question(this, QString::fromLatin1(kTitolo), ManutenzioneDb::DomandaCancellazione(intervallo),
                              QMessageBox::Ok | QMessageBox::Cancel) != QMessageBox::Ok)
        return;
    const utilita::Clessidra cursore;
    mostra(m_db.CancellaEventi(intervallo));
}

void Scarica::CompattaSelezionato()
{
    const utilita::Clessidra cursore;
    mostra(m_db.CompattaSelezionato());
}

void Scarica::CompattaQualsiasi()
{
    // After a failed compaction the chooser stays open for another choice.
    utilita::FrmOpen chooser(QStringLiteral("Select Database to Compact"), QStringLiteral("&Compact"), m_cartella,
                             EsameNome, [this](const QString& nome) {
                                 // The namespace is needed: inside the class the plain name finds
                                 // the member without parameters, which hides the free function.
                                 const Messaggio esito = dbmaint::CompattaQualsiasi(nome);
                                 mostra(esito);
                                 return esito.riuscito;
                             },
                             this);
    chooser.exec();
}

void Scarica::Ripara()
{
    // The held files are let go before the chooser opens, as the file picked for repair may be the
    // selected one.
    const QString precedente = m_db.Selezionato();
    m_db.ChiudiDatabase();
    utilita::FrmOpen chooser(QStringLiteral("Select Database to be Repaired"), QStringLiteral("&Repair"), m_cartella,
                             EsameNome, [this](const QString& nome) {
                                 const Messaggio esito = RiparaQualsiasi(nome);
                                 mostra(esito);
                                 return esito.riuscito;
                             },
                             this);
    chooser.exec();
    // Opening is enough here, unlike in SelezionaDatabase: the repair works on a file by its name
    // and never changes which database is selected.
    if (!precedente.isEmpty())
        m_db.ApriDatabase();
}

} // namespace velkor::dbmaint
