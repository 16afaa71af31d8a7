/*
 * Keeps the record of the operator current on this console and answers what he may do. A login,
 * typed here or taken from a console server, moves the old record to gOperatorePrecedente, fills
 * gOperatoreCorrente, passes the access flags to the main window and is then archived and printed.
 * A logout runs the same way with the nobody record, and its event and printed line are taken from
 * gOperatorePrecedente, so the copy has to come first. The rights questions pick the responsible
 * record through OperatoreResponsabile, then read its level, its password rule or its entry for
 * the single device.
 */
#include "console/devices/accesso_operatori.h"

#include "common/chiave_master.h"
#include "common/componenti/stampa.h"
#include "common/errore.h"
#include "common/formato.h"
#include "common/opzioni_stampa.h"
#include "common/password_operatore.h"
#include "common/platform/database.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/base/collegamenti.h"
#include "console/base/finestra_principale.h"
#include "console/base/insieme_cablato.h"
#include "console/base/interfaccia.h"
#include "console/base/routine_comuni.h"
#include "console/base/stato_console.h"
#include "common/platform/timer.h"
#include "console/devices/avvio_video.h"
#include "console/devices/trasferimento_operatori.h"
#include "console/events/db_eventi.h"
#include "console/events/layout_stampa.h"
#include "console/events/riga_stampa.h"
#include "console/events/stack_finestre.h"
#include "console/links/chiavi.h"
#include "console/network/login_server.h"
#include "console/network/messaggi_terminali.h"

#include <QDateTime>
#include <QDir>
#include <QSettings>

namespace velkor {

qint16 gLinkRichiestaPassword = -1;
TDirittiPeriferica gDirittiPerifericaCorrente;

namespace {

InsiemeCablato<PorteOperatori>& Porte()
{
    // The port set is built at the first call, so code that runs early in start-up already finds
    // it.
    static InsiemeCablato<PorteOperatori> porte;
    return porte;
}

constexpr qint16 kDestinazioneEventi = 1;
constexpr qint16 kEventoLogin = 30;
constexpr qint16 kEventoLogout = 29;
constexpr qint16 kTestoOperatore = 362;
constexpr qint16 kTestoLogout = 367;
constexpr qint16 kTestoLogin = 368;
constexpr int kLunghezzaCodice = 4;
const QString kPasswordDebugPredefinita = QStringLiteral("TUVE");

bool CategoriaValida(qint16 categoria)
{
    // Guards the index into Livello and SoloConPassword; callers turn a category out of range into
    // a refusal or a 0.
    return categoria >= 0 && categoria < kCategorieComando;
}


// One row of the live event table for a login or a logout.
void RegistraEvento(qint16 tipoEvento, const QString& operatore)
{
    // The clock is read once, so date and time belong together even at midnight. The seconds are
    // dropped: a login at 14:35:48 is stored as 14:35.
    const QDateTime adesso = QDateTime::currentDateTime();
    RigaEventi riga;
    riga.TipoEvento = tipoEvento;
    riga.oraEvento = QTime(adesso.time().hour(), adesso.time().minute());
    riga.dataEvento = adesso.date();
    riga.stato = 1;
    riga.EvAck = 0;
    riga.OperatoreEvento = operatore;
    riga.Jolly = gPostazione.CodiceStazione();
    ScriviRigaEventi(riga);
}

// The operator's line on destination 1, when it opens.
void StampaRiga(const TOperatore& operatore, qint16 testo)
{
    IStampa* stampa = gStampa();
    // With no print service, or when the destination does not open, the line is dropped and the
    // login or logout goes on.
    if (!stampa || !stampa->ApriStampante(kDestinazioneEventi))
        return;
    const QDateTime adesso = QDateTime::currentDateTime();
    stampa->StampaLinea(kDestinazioneEventi, 0,
                        FormatRigaOperatore(adesso.time(), adesso.date(), operatore.NomeOperatore,
                                            TestiLingua::Istanza().Testo(testo), operatore.CodOperatore),
                        true);
    stampa->ChiudiStampante(kDestinazioneEventi);
}

// Each step of the login confirmation and of the logout on its own: a
// failing step is logged (0, 22) and the next one is tried.
void Passo(const std::function<void()>& passo)
{
    // Only exceptions derived from std::exception are caught here; anything else thrown still
    // reaches the caller and skips the later steps.
    try {
        passo();
    } catch (const std::exception& e) {
        LogErrore(0, 22, NumeroDi(e), QString());
    }
}

bool Stampato(int colonna)
{
    return gLayoutStampa.SiCampo[colonna] == 1;
}

} // namespace

bool LinkServerRemoto(qint16 link)
{
    // A link number out of range answers false before the table is read, so callers may pass
    // whatever LinkKey gave them.
    if (!gCollegamenti.Valido(link))
        return false;
    const Collegamento& c = gCollegamenti[link];
    return c.tipo.compare(TipoLink::MON, Qt::CaseInsensitive) == 0 && c.Remoto != 0;
}

// ---- ports ----------------------------------------------------------------------------

PorteOperatori& PorteLogin()
{
    return Porte().Corrente();
}

void CablaPorteOperatori(const PorteOperatori& porte)
{
    Porte().Cabla(porte);
}

void ResetPorteOperatori()
{
    Porte().Reset();
}

// ---- login and logout -------------------------------------------------------------------

void MostraLogin()
{
    PorteLogin().MostraLogin();
}

void RichiestaLogin()
{
    // The port has to return once the window is up. If it waited for the login, the logout below
    // would throw out the operator just accepted.
    if (NumeroOperatori() > 0)
        PorteLogin().MostraLogin();
    // The operator leaves, whether he logged in here or through the server.
    if (NumeroOperatori() > 0 || OperatoriDelServer())
        LogoutOperatore();
    for (qint16 link = 1; link <= gNumCollegamenti(); ++link)
        if (LinkServerRemoto(link))
            EseguiProtetto([link] { RichiediPasswordServer(link, -1); }, QStringLiteral("error RichiediPasswordServer"));
}

bool OperatoriDelServer()
{
    // One operator in the console's own list is enough to make it local, whatever its links are.
    if (NumeroOperatori() > 0)
        return false;
    for (qint16 link = 1; link <= gNumCollegamenti(); ++link)
        if (LinkServerRemoto(link))
            return true;
    return false;
}

bool NessunOperatoreInServizio()
{
    return (NumeroOperatori() > 0 || OperatoriDelServer()) && CodiceNessuno(OperatoreCorrente());
}

void LoginOperatoreServer(qint16 link)
{
    // LoggatoSuServer must be set on the link before its operator record is used, and a console
    // with operators of its own stops here as well.
    if (!LinkServerRemoto(link) || !OperatoriDelServer() || !gCollegamenti[link].LoggatoSuServer)
        return;
    const TOperatore& server = OperatoreServer(link);
    if (CodiceNessuno(server.CodOperatore))
        return;
    // Decides between a change of operator and a refresh. With "0012" current, a server record
    // "0034" is new and is confirmed as a login; "0012" again only has its record copied, with no
    // second event and no second printed line.
    const bool nuovo = server.CodOperatore.compare(OperatoreCorrente(), Qt::CaseInsensitive) != 0;
    if (nuovo) {
        // Another operator let in with no logout here: what the one before
        // him was writing leaves with him, as at a logout.
        if (!CodiceNessuno(OperatoreCorrente()))
            Passo(ScartaBozzeMsgTerminali);
        CopiaOperatore(gOperatoreCorrente, gOperatorePrecedente);
        gOperatorePrecedente.Password.clear();
    }
    CopiaOperatore(server, gOperatoreCorrente);
    // -1 stands for yes and 0 for no. The flag must be set before ApplicaDirittiCorrente, which
    // hands the whole record to the main window.
    gOperatoreCorrente.Debug =
        server.Password.trimmed().compare(PasswordDebug(), Qt::CaseInsensitive) == 0 ? qint16(-1) : qint16(0);
    ApplicaDirittiCorrente();
    if (nuovo)
        ConfermaLogin();
    EseguiProtetto(AggiornaPanelOra, QStringLiteral("error AggiornaPanelOra"));
}

void LoginServerRifiutato(qint16 link)
{
    // The last test compares the link's operator with the current one, so a refusal that concerns
    // another code leaves the current operator logged in.
    if (LinkServerRemoto(link) && OperatoriDelServer() && !CodiceNessuno(OperatoreCorrente())
        && OperatoreServer(link).CodOperatore.compare(OperatoreCorrente(), Qt::CaseInsensitive) == 0)
        LogoutOperatore();
}

qint16 LoginOperatore(const QString& codice, const QString& password)
{
    QString codiceRiga;
    QString memorizzata;
    try {
        const auto riga = CercaPasswordOperatore(codice);
        if (!riga)
            return 0;
        // The code is taken from the row, not from what was typed, so the password rewrite and the
        // loading below both use the database's own spelling.
        codiceRiga = riga->CodOperatore;
        memorizzata = riga->Password;
    } catch (const std::exception& e) {
        // A database failure is logged and then refused like an unknown code. Up to the password
        // check nothing global has changed, so a refusal leaves the current operator in place.
        LogErrore(e, QStringLiteral("error LoginOperatore"));
        return 0;
    }
    if (!VerificaPasswordOperatore(password, memorizzata))
        return 0;
    // A password still in the old reversible form is stored as a hash now.
    if (!PasswordHashata(memorizzata))
        RiscriviPasswordOperatore(codiceRiga, HashPasswordOperatore(password));

    CopiaOperatore(gOperatoreCorrente, gOperatorePrecedente);
    gOperatorePrecedente.Password.clear();
    // LoadOperatore resets the record, so the old one is copied away before it, and Password and
    // Debug are filled in after it.
    LoadOperatore(codiceRiga, gOperatoreCorrente, true);
    gOperatoreCorrente.Password = password;
    gOperatoreCorrente.Debug =
        password.trimmed().compare(PasswordDebug(), Qt::CaseInsensitive) == 0 ? qint16(-1) : qint16(0);
    ApplicaDirittiCorrente();
    return -1;
}

void ApplicaDirittiCorrente()
{
    // A console whose operators all lack access flag 0 lets whoever logs in
    // manage the operators.
    if (gOperatoreCorrente.Accessi[0] == 0 && !gListaOperatori.QualcunoConAccesso0())
        gOperatoreCorrente.Accessi[0] = -1;
    EseguiProtetto([] { PorteLogin().ApplicaAccessi(gOperatoreCorrente); }, QStringLiteral("error LoginOperatore"));
}

void RicaricaOperatoreCorrente(const QString& nuovaPassword)
{
    // Password and Debug belong to the session and would be lost in the reload, so they are put
    // aside first. Debug is carried over as it was, not worked out again from a new password.
    const QString password = nuovaPassword.isEmpty() ? gOperatoreCorrente.Password : nuovaPassword;
    const qint16 debug = gOperatoreCorrente.Debug;
    const QString codice = gOperatoreCorrente.CodOperatore; // LoadOperatore resets the record first
    LoadOperatore(codice, gOperatoreCorrente, true);
    gOperatoreCorrente.Password = password;
    gOperatoreCorrente.Debug = debug;
    ApplicaDirittiCorrente();
    EseguiProtetto(AggiornaPanelOra, QStringLiteral("error AggiornaPanelOra"));
}

bool AccettaLogin(const QString& codice, const QString& password)
{
    // LoginOperatore stands last because it is the only test that changes the current operator; a
    // code of three characters or an empty password stops before it.
    const bool accettato = codice.size() == kLunghezzaCodice && !CodiceNessuno(codice) && EsisteOperatore(codice)
                           && !password.isEmpty() && LoginOperatore(codice, password);
    if (!accettato) {
        Interfaccia().Beep();
        return false;
    }
    // Reads gOperatoreCorrente, so it can run only after LoginOperatore has filled it.
    ConfermaLogin();
    EseguiProtetto(AggiornaPanelOra, QStringLiteral("error AggiornaPanelOra"));
    EseguiProtetto(InviaOperatoreMON, QStringLiteral("error InviaOperatoreMON"));
    gNessunDialogoAperto = -1;
    gFiltriSospesi = 0;
    return true;
}

void ConfermaLogin()
{
    Passo(RegistraEventoLogin);
    Passo(StampaLogin);
    Passo([] {
        if (NumRegistratori() > 0)
            InviaOperatoreVideo();
    });
}

void LogoutOperatore()
{
    // What he was writing leaves with him.
    Passo(ScartaBozzeMsgTerminali);
    // The two logout steps at the end read gOperatorePrecedente, so this one must come before
    // them. With "0012" current, the previous record becomes "0012" and event 29 carries that
    // code; a second logout copies the nobody record and leaves no event.
    Passo([] {
        CopiaOperatore(gOperatoreCorrente, gOperatorePrecedente);
        gOperatorePrecedente.Password.clear();
        LoadOperatore(kNessunOperatore, gOperatoreCorrente, true);
    });
    // The login he made with his own code on the servers of the local "MON"
    // links leaves with him: nothing is sent or answered there in his name.
    Passo([] {
        for (qint16 link = 1; link <= gNumCollegamenti(); ++link)
            if (LinkDiTipo(link, TipoLink::MON) && !LinkServerRemoto(link))
                DimenticaOperatoreServer(link);
    });
    Passo(RegistraEventoLogout);
    Passo(StampaLogout);
}

void RegistraEventoLogin()
{
    RegistraEvento(kEventoLogin, gOperatoreCorrente.CodOperatore);
}

void RegistraEventoLogout()
{
    if (!CodiceNessuno(gOperatorePrecedente.CodOperatore))
        RegistraEvento(kEventoLogout, gOperatorePrecedente.CodOperatore);
}

void StampaLogin()
{
    StampaRiga(gOperatoreCorrente, kTestoLogin);
}

void StampaLogout()
{
    if (!CodiceNessuno(gOperatorePrecedente.CodOperatore))
        StampaRiga(gOperatorePrecedente, kTestoLogout);
}

QString FormatRigaOperatore(const QTime& ora, const QDate& data, const QString& nome, const QString& testo,
                            const QString& codice)
{
    const LayoutStampa& l = gLayoutStampa;
    const QString formatoOra = FormatoOra(l.OpzioneOra);
    // An empty time format leaves the time out, but the separator step after it still runs; the
    // date works the same way.
    QString riga = formatoOra.isEmpty() ? QString() : Format(ora, formatoOra);
    AddSeparatore(riga);
    const QString formatoData = FormatoData(l.OpzioneData);
    if (!formatoData.isEmpty())
        riga += Format(data, formatoData);
    AddSeparatore(riga);
    if (Stampato(0) || Stampato(1)) {
        int larghezza = 0;
        // One field holds the name across both columns, and the extra character covers the gap
        // between them: widths 20 and 15 give 36.
        if (Stampato(0) && Stampato(1))
            larghezza = l.NumCaratteri[0] + l.NumCaratteri[1] + 1;
        else
            larghezza = Stampato(0) ? l.NumCaratteri[0] : l.NumCaratteri[1];
        riga += PadCampo(nome, larghezza);
        AddSeparatore(riga);
    }
    if (Stampato(2)) {
        riga += PadCampo(testo, l.NumCaratteri[2]);
        AddSeparatore(riga);
    }
    if (Stampato(3)) {
        AddSeparatore(riga);
        // The 5 taken off are the space and the four characters of the code: with a width of 20
        // the label gets 15, and 15 + 1 + 4 fills the column again.
        riga += PadCampo(TestiLingua::Istanza().Testo(kTestoOperatore), l.NumCaratteri[3] - 5) + QLatin1Char(' ')
                + codice;
    }
    return PadCampo(riga, kLunghezzaRigaStampa);
}

QString TestoPanelOra()
{
    const QDateTime adesso = QDateTime::currentDateTime();
    return TestiLingua::Istanza().Testo(kTestoOperatore) + QLatin1Char(' ') + gOperatoreCorrente.NomeOperatore
           + QStringLiteral(" - ") + Format(adesso.date(), QStringLiteral("ddddd")) + QLatin1Char(' ')
           + Format(adesso.time(), QStringLiteral("hh:mm")) + QLatin1Char(' ');
}

void AggiornaPanelOra()
{
    ImpostaTestoPanelOra(TestoPanelOra());
}

QString PasswordDebug()
{
    // The file is looked up at each call and nothing is kept here. A missing file, a missing entry
    // and a blank one all give the default.
    QString percorso = Database::TrovaFile(gPathApp, kFileImpostazioni);
    if (percorso.isEmpty())
        return kPasswordDebugPredefinita;
    QSettings impostazioni(percorso, QSettings::IniFormat);
    const QString valore = impostazioni.value(QStringLiteral("Console/PasswordDebug")).toString().trimmed();
    return valore.isEmpty() ? kPasswordDebugPredefinita : valore;
}

// ---- rights -----------------------------------------------------------------------------

const TOperatore& OperatoreResponsabile(qint16 key)
{
    const qint16 link = LinkKey(key);
    // Every other key, even one on no link, falls to the local operator. Callers that must refuse
    // such a key test LinkKey themselves first.
    if (LinkServerRemoto(link))
        return OperatoreServer(link);
    return gOperatoreCorrente;
}

qint16 GetLivelloComando(qint16 key, qint16 categoria)
{
    if (LinkKey(key) < 1 || !CategoriaValida(categoria))
        return 0;
    return OperatoreResponsabile(key).Livello[categoria];
}

qint16 GetLivelloComandoRete(qint16 categoria)
{
    if (!CategoriaValida(categoria))
        return 0;
    // Starts from the local level and stops at the first link after which the level is not 0. With
    // local level 0, link 1 without Remoto and link 2 remote at level 2, the answer is 2; with no
    // links it is the local level.
    qint16 livello = gOperatoreCorrente.Livello[categoria];
    for (qint16 link = 1; link <= gNumCollegamenti(); ++link) {
        if (LinkServerRemoto(link))
            livello = OperatoreServer(link).Livello[categoria];
        if (livello != 0)
            break;
    }
    return livello;
}

bool RichiedePassword(qint16 key, qint16 categoria)
{
    const qint16 link = LinkKey(key);
    if (link < 1 || !CategoriaValida(categoria))
        return false;
    // Each false answer leaves gLinkRichiestaPassword at its earlier value, so it may be read only
    // after a true one.
    if (OperatoreResponsabile(key).SoloConPassword[categoria] == 0)
        return false;
    gLinkRichiestaPassword = link;
    return true;
}

void GetDirittiPerifericaOperatore(qint16 key, TDirittiPeriferica& diritti, const TOperatore& operatore)
{
    // Only the flags are cleared. When no entry matches, ServId and CodPeriferica keep what the
    // caller had in them and must not be read as the key's.
    diritti.Tide.fill(0);
    if (key < 1 || !gKeys.Valido(key))
        return;
    const KeyPeriferica& k = gKeys[key];
    // Entries count from 1 and slot 0 is not read. Both limits hold: NumAlcune 5 with a vector of
    // size 4 reads entries 1 to 3.
    for (int i = 1; i <= operatore.NumAlcune && i < static_cast<int>(operatore.Alcune.size()); ++i) {
        const TDirittiPeriferica& voce = operatore.Alcune[static_cast<size_t>(i)];
        if (voce.ServId == k.ServId && voce.CodPeriferica == k.CodPeriferica) {
            diritti = voce;
            return;
        }
    }
}

void GetDirittiPeriferica(qint16 key, TDirittiPeriferica& diritti)
{
    // Returns before anything is cleared, so for a key on no link the caller's record keeps its
    // old flags.
    if (LinkKey(key) < 1)
        return;
    GetDirittiPerifericaOperatore(key, diritti, OperatoreResponsabile(key));
}

void GetDirittiPerifericaLocale(qint16 key, TDirittiPeriferica& diritti)
{
    GetDirittiPerifericaOperatore(key, diritti, gOperatoreCorrente);
}

bool AbilitatoComando(qint16 key, qint16 categoria)
{
    // Level 1 grants the whole category, level 2 leaves it to the entry of the single device, and
    // any other level refuses. A bad key or category arrives as 0 and is refused too.
    switch (GetLivelloComando(key, categoria)) {
    case 1:
        return true;
    case 2:
        GetDirittiPeriferica(key, gDirittiPerifericaCorrente);
        // Flags sit one place after their category: category 6 is read from Tide[7]. Only -1
        // grants.
        return gDirittiPerifericaCorrente.Tide[categoria + 1] == -1;
    default:
        return false;
    }
}

bool AbilitatoComandoCorrente(qint16 categoria)
{
    const qint16 key = GetPerifericaSotto();
    return key >= 1 && AbilitatoComando(key, categoria);
}

bool GetDirittoVideo(qint16 idRegistratore, qint16 telecamera, qint16 categoria)
{
    if (!CategoriaValida(categoria))
        return false;
    const TOperatore& op = gOperatoreCorrente;
    const qint16 livello = op.Livello[categoria];
    if (livello == 0)
        return false;
    // Any level other than 0 and 2 grants every camera, while AbilitatoComando grants outright
    // only at level 1.
    if (livello != 2)
        return true;
    // At level 2 the categories below 6 are refused without looking at the camera entries.
    if (categoria < 6)
        return false;
    for (int i = 1; i <= op.NumAlcune && i < static_cast<int>(op.Alcune.size()); ++i) {
        const TDirittiPeriferica& voce = op.Alcune[static_cast<size_t>(i)];
        // Camera entries share the list with the peripherals: ServId holds the recorder and
        // CodPeriferica the camera. Recorder 3, camera 12, category 7 looks for the pair 3 and 12
        // and reads Tide[8].
        if (voce.ServId == idRegistratore && voce.CodPeriferica == telecamera)
            return voce.Tide[categoria + 1] == -1;
    }
    return false;
}

bool RichiedePasswordVideo(qint16 categoria)
{
    return CategoriaValida(categoria) && gOperatoreCorrente.SoloConPassword[categoria] != 0;
}

bool GetAccessoOperatore(qint16 key, qint16 accesso)
{
    // Only the flag number is checked. Unlike GetLivelloComando, a key on no link is answered from
    // the local operator's flags.
    if (accesso < 0 || accesso >= kAccessiOperatore)
        return false;
    return OperatoreResponsabile(key).Accessi[accesso] != 0;
}

void ResetAccessoOperatori()
{
    // The current and previous operator records are not touched here.
    gLinkRichiestaPassword = -1;
    gDirittiPerifericaCorrente = TDirittiPeriferica();
    ResetPorteOperatori();
}

} // namespace velkor
