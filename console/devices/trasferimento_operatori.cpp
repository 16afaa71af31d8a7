/*
 * Turns an operator record into a run of short coded messages, sends them over a link and rebuilds
 * the record from them at the other end. Payloads that belong to a category, entry or access flag
 * begin with its number in fixed-width digits, so both ends must agree on the widths. The receiver
 * works one message at a time on the link's own record, and needs them in order: the start resets
 * the record, the entry count bounds the entries after it, and the end logs the operator in. The
 * log-once marks are kept per link, while the progress caption is a single one for the console.
 * Rights for the video component leave by a separate, shorter list of texts.
 */
#include "console/devices/trasferimento_operatori.h"

#include "common/collegamento_rete.h"
#include "common/errore_pendente.h"
#include "common/formato.h"
#include "common/messaggi_rete.h"
#include "common/platform/timer.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/base/collegamenti.h"
#include "console/base/interfaccia.h"
#include "console/devices/accesso_operatori.h"
#include "console/devices/componente_video.h"
#include "console/network/trasferimento_periferiche.h"
#include "console/maps/mappa_periferiche.h"

#include <QSet>

namespace velkor {

namespace {

namespace CodOp = CodiceOperatoreRete;

// Must equal the length of what IntestazioneOperatore builds: 1 + 2 + 2 + 3 + 5 = 13. The payload
// is cut from character 14 on.
constexpr int kLunghezzaIntestazione = 13;
constexpr int kUltimaCategoria = kCategorieComando - 1;
constexpr int kUltimoAccesso = kAccessiOperatore - 1;
// The largest entry count that the three-digit entry index of the messages can express.
constexpr int kMassimoAlcune = 999;
// The video texts carry only the categories from this one to kUltimaCategoria; the network
// transfer carries them from 0.
constexpr int kPrimaCategoriaTelecamere = 6;
constexpr qint16 kTestoTrasferimento = 548;

// The links whose current transfer has already logged a message it ignored.
QSet<qint16> g_trasferimentiSegnalati;
// The progress caption of the transfer in course.
QString g_titoloTrasferimento;

void DefaultDownLoadDato(qint16 link, qint16 slot, qint16 codice, QString& intestazione, const QString& dati)
{
    DownLoadDato(link, slot, codice, intestazione, dati);
}

InviaDatoOperatore g_speditore = DefaultDownLoadDato;
std::function<void(const QString&)> g_destinatarioVideo = DatiOperatoreVideo;

// The flag stands last in its payload and is read back with Val up to the end, so a minus sign
// that widens it does no harm.
QString Flag00(qint16 flag)
{
    return Format(flag, QStringLiteral("00"));
}

void SegnalaIndiceFuori(qint16 link, qint16 codice, qint64 indice)
{
    // One report per link until the next Inizio takes the link out of the set, so a badly numbered
    // transfer cannot fill the log.
    if (g_trasferimentiSegnalati.contains(link))
        return;
    g_trasferimentiSegnalati.insert(link);
    LogErrore(0, 0, 0,
              QStringLiteral("RiceviDatoOperatore: link %1, message %2 with index %3 out of range ignored")
                  .arg(link)
                  .arg(codice)
                  .arg(indice));
}

// Brings every non-zero value to -1, the form in which access flags and entry flags are kept.
// Livello and SoloConPassword do not pass through here and keep the number as sent.
qint16 FlagDa(const QString& testo)
{
    return Val(testo) != 0 ? qint16(-1) : qint16(0);
}

} // namespace

// The order is part of the protocol: NumAlcune has to precede the entries because the receiver
// checks their indices against it. For example, level 2 in category 3 travels as code 305 with
// payload "32", and peripheral 12 in entry 5 as code 308 with payload "005012".
QList<MessaggioOperatore> MessaggiOperatore(const TOperatore& rec)
{
    QList<MessaggioOperatore> m;
    m.append({CodOp::Inizio, QString()});
    m.append({CodOp::Nome, rec.NomeOperatore});
    for (int k = 0; k <= kUltimaCategoria; ++k) {
        // The category takes exactly one digit because the receiver reads one character for it; a
        // category number above 9 would need a new format at both ends.
        m.append({CodOp::Livello, Format(k, QStringLiteral("0")) + Format(rec.Livello[k], QStringLiteral("0"))});
        m.append({CodOp::SoloConPassword, Format(k, QStringLiteral("0")) + Flag00(rec.SoloConPassword[k])});
    }
    m.append({CodOp::NumAlcune, Format(rec.NumAlcune, QStringLiteral("000"))});
    if (rec.NumAlcune > 0) {
        // Entry 0 travels as well, so NumAlcune = 2 sends three entries.
        for (int i = 0; i <= rec.NumAlcune; ++i) {
            // A table shorter than NumAlcune says is filled up with default entries, so that the
            // receiver still gets each entry it was told to expect.
            const TDirittiPeriferica voce =
                i < static_cast<int>(rec.Alcune.size()) ? rec.Alcune[static_cast<size_t>(i)] : TDirittiPeriferica();
            const QString indice = Format(i, QStringLiteral("000"));
            m.append({CodOp::CodPeriferica, indice + Format(voce.CodPeriferica, QStringLiteral("000"))});
            m.append({CodOp::ServId, indice + Format(voce.ServId, QStringLiteral("00"))});
            // Tide is addressed from 1 while categories count from 0: category 2 goes out as code
            // 312 and is taken from Tide[3].
            for (int k = 0; k <= kUltimaCategoria; ++k)
                m.append({static_cast<qint16>(CodOp::PrimoFlagAlcune + k), indice + Flag00(voce.Tide[k + 1])});
        }
    }
    // The access index takes two digits, which RiceviDatoOperatore cuts off before it reads the
    // flag.
    for (int j = 0; j <= kUltimoAccesso; ++j)
        m.append({CodOp::Accesso, Format(j, QStringLiteral("00")) + Flag00(rec.Accessi[j])});
    m.append({CodOp::Fine, QString()});
    return m;
}

QString IntestazioneOperatore()
{
    return QStringLiteral("Q") + Format(gPostazione.ServId, QStringLiteral("00"))
           + Format(gPostazione.NumTerminale, QStringLiteral("00")) + QStringLiteral("000") + QStringLiteral("00000");
}

// Gives out the variable itself, so assigning to the result changes the sender for every later
// DownLoadOperatore until ResetSpeditoreOperatore is called.
InviaDatoOperatore& SpeditoreOperatore()
{
    return g_speditore;
}

void ResetSpeditoreOperatore()
{
    g_speditore = DefaultDownLoadDato;
}

void DownLoadOperatore(qint16 link, qint16 slot, const QString& codice)
{
    ErrorePendente passi;
    TOperatore rec;
    passi([&] { LoadOperatore(codice, rec, true); });
    // One header serves the whole transfer. It is passed by reference because the sender writes
    // each message's code into it, over the previous one.
    QString intestazione = IntestazioneOperatore();
    for (const MessaggioOperatore& m : MessaggiOperatore(rec))
        passi([&] { g_speditore(link, slot, m.Codice, intestazione, m.Dati); });
    passi.LogSeFallito(QStringLiteral("errore DownLoadOperatore"));
}

void RiceviDatoOperatore(qint16 link, const QString& testo)
{
    // The link number is checked before it is used to address the table.
    if (!gCollegamenti.Valido(link))
        return;
    const Collegamento& collegamento = gCollegamenti[link];
    if (collegamento.tipo != TipoLink::MON || collegamento.Remoto == 0)
        return;
    // This is a reference to the stored record, so what one message writes is still there when the
    // next arrives.
    TOperatore& rec = OperatoreServer(link);
    // Positions count from 1. In "Q010230500000" followed by "32", characters 6-8 give code 305
    // and the payload is "32": category 3, level 2.
    const qint16 codice = static_cast<qint16>(Val(Mid(testo, 6, 3)));
    const QString dati = Mid(testo, kLunghezzaIntestazione + 1);
    PorteInterfaccia& interfaccia = Interfaccia();

    // The category, entry or flag index at the start of the payload, checked.
    auto indice = [&](int cifre, int massimo, int& valore) {
        // The number is checked in its full 64-bit width before it is narrowed; valore is set only
        // when the index is good, and callers return at once when it is not.
        const qint64 letto = Val(Left(dati, cifre));
        if (letto < 0 || letto > massimo) {
            SegnalaIndiceFuori(link, codice, letto);
            return false;
        }
        valore = static_cast<int>(letto);
        return true;
    };
    // What follows an index of one, two or three digits: the category, access and entry messages
    // respectively.
    const QString resto1 = Mid(dati, 2);
    const QString resto2 = Mid(dati, 3);
    const QString resto3 = Mid(dati, 4);
    int k = 0;
    int i = 0;

    switch (codice) {
    case CodOp::Inizio: {
        // The transfer carries neither code nor password, so both are put aside before
        // InitOperatore resets the record and restored after it.
        const QString codiceOp = rec.CodOperatore;
        const QString password = rec.Password;
        InitOperatore(rec);
        rec.CodOperatore = codiceOp;
        rec.Password = password;
        // A new transfer may report an ignored message again.
        g_trasferimentiSegnalati.remove(link);
        g_titoloTrasferimento = TestiLingua::Istanza().Testo(kTestoTrasferimento);
        interfaccia.MostraStatus(g_titoloTrasferimento);
        interfaccia.ImpostaStatus(0);
        break;
    }
    case CodOp::Nome:
        rec.NomeOperatore = dati;
        {
            // The bar's value is read before the caption is shown again and set back afterwards,
            // so the longer caption does not disturb the progress.
            const int valore = interfaccia.ValoreStatus();
            g_titoloTrasferimento += QLatin1Char(' ') + dati;
            interfaccia.MostraStatus(g_titoloTrasferimento);
            interfaccia.ImpostaStatus(valore);
        }
        AvanzaStatus(2);
        break;
    case CodOp::Livello:
        if (!indice(1, kUltimaCategoria, k))
            return;
        rec.Livello[k] = static_cast<qint16>(Val(resto1));
        AvanzaStatus(2);
        break;
    case CodOp::SoloConPassword:
        if (!indice(1, kUltimaCategoria, k))
            return;
        rec.SoloConPassword[k] = static_cast<qint16>(Val(resto1));
        AvanzaStatus(2);
        break;
    case CodOp::NumAlcune: {
        const qint64 n = Val(dati);
        // An unusable count is refused before it can size the table or become the limit for entry
        // indices.
        if (n < 0 || n > kMassimoAlcune) {
            SegnalaIndiceFuori(link, codice, n);
            return;
        }
        rec.NumAlcune = static_cast<qint16>(n);
        // Allots one place more than the count because entry 0 is used too: n = 3 gives places
        // 0..3. Old entries are replaced, not kept.
        if (n > 0)
            rec.Alcune.assign(static_cast<size_t>(n) + 1, TDirittiPeriferica());
        AvanzaStatus(2);
        break;
    }
    case CodOp::CodPeriferica:
        if (!indice(3, rec.NumAlcune, i))
            return;
        // Makes sure that every index the check lets through has a place, whatever size the table
        // had. The max means it only grows, so entries already received stay.
        rec.Alcune.resize(std::max(rec.Alcune.size(), static_cast<size_t>(rec.NumAlcune) + 1));
        rec.Alcune[static_cast<size_t>(i)].CodPeriferica = static_cast<qint16>(Val(resto3));
        AvanzaStatus(1);
        break;
    case CodOp::ServId:
        if (!indice(3, rec.NumAlcune, i))
            return;
        rec.Alcune.resize(std::max(rec.Alcune.size(), static_cast<size_t>(rec.NumAlcune) + 1));
        rec.Alcune[static_cast<size_t>(i)].ServId = static_cast<qint16>(Val(resto3));
        break;
    case CodOp::Accesso:
        if (!indice(2, kUltimoAccesso, k))
            return;
        rec.Accessi[k] = FlagDa(resto2);
        AvanzaStatus(2);
        break;
    case CodOp::Fine:
        AvanzaStatus(100);
        interfaccia.NascondiStatus();
        // The operator is whole: at a remote terminal he is its operator.
        LoginOperatoreServer(link);
        break;
    default:
        // The nine entry flags share this branch instead of having a case each; a code outside
        // their range changes no rights.
        if (codice >= CodOp::PrimoFlagAlcune && codice <= CodOp::PrimoFlagAlcune + kUltimaCategoria) {
            if (!indice(3, rec.NumAlcune, i))
                return;
            rec.Alcune.resize(std::max(rec.Alcune.size(), static_cast<size_t>(rec.NumAlcune) + 1));
            // The reverse of the sender's shift: code 312 is category 2 and lands in Tide[3].
            rec.Alcune[static_cast<size_t>(i)].Tide[static_cast<size_t>(codice - CodOp::PrimoFlagAlcune + 1)] =
                FlagDa(resto3);
        }
        break;
    }
    // No message carries Debug, so it is put back to 0 after each message that is not refused.
    rec.Debug = 0;
}

void InviaOperatoreMON()
{
    for (int link = 1; link <= gCollegamenti.Conta(); ++link) {
        Collegamento& c = gCollegamenti[link];
        // The opposite test to the one in RiceviDatoOperatore: a MON link either gets its operator
        // by transfer (Remoto set) or shares the local one, as here.
        if (c.tipo != TipoLink::MON || c.Remoto != 0)
            continue;
        if (c.Aperto && c.LoginAccettato && c.OggettoRete) {
            EseguiProtetto(
                [&] {
                    c.OggettoRete->Invia(ComponiMsgServizio(CodOp::LoginTerminale, gPostazione.ServId,
                                                            gPostazione.NumTerminale, 0, 0,
                                                            gOperatoreCorrente.CodOperatore
                                                                + gOperatoreCorrente.Password));
                },
                QStringLiteral("error InviaOperatoreMON"));
        }
        TOperatore& server = OperatoreServer(static_cast<qint16>(link));
        server.CodOperatore = gOperatoreCorrente.CodOperatore;
        server.Password = gOperatoreCorrente.Password;
    }
}

// Each text is a three-digit code followed directly by its payload, so level 2 in category 7 reads
// "30572". 302 opens the list and 303 closes it.
QStringList TestiOperatoreVideo(const TOperatore& rec)
{
    QStringList t;
    t << QStringLiteral("302") << QStringLiteral("301") + rec.Password;
    for (int k = kPrimaCategoriaTelecamere; k <= kUltimaCategoria; ++k) {
        t << QStringLiteral("305") + Format(k) + Format(rec.Livello[k], QStringLiteral("0"));
        t << QStringLiteral("306") + Format(k) + Flag00(rec.SoloConPassword[k]);
    }
    t << QStringLiteral("307") + Format(rec.NumAlcune, QStringLiteral("000"));
    if (rec.NumAlcune > 0) {
        // Stops at the end of the table if that comes before NumAlcune; unlike MessaggiOperatore,
        // it adds no default entries.
        for (int i = 0; i <= rec.NumAlcune && i < static_cast<int>(rec.Alcune.size()); ++i) {
            const TDirittiPeriferica& voce = rec.Alcune[static_cast<size_t>(i)];
            const QString indice = Format(i, QStringLiteral("000"));
            t << QStringLiteral("309") + indice + Format(voce.CodPeriferica, QStringLiteral("000"));
            t << QStringLiteral("308") + indice + Format(voce.ServId, QStringLiteral("00"));
            // Flags that are 0 are left out, so the number of texts per entry varies. Category 6
            // has code 316 and comes from Tide[7].
            for (int k = kPrimaCategoriaTelecamere; k <= kUltimaCategoria; ++k)
                if (voce.Tide[static_cast<size_t>(k) + 1] != 0)
                    t << Format(CodOp::PrimoFlagAlcune + k) + indice + Flag00(voce.Tide[static_cast<size_t>(k) + 1]);
        }
    }
    t << QStringLiteral("303");
    return t;
}

void InviaOperatoreVideo()
{
    ErrorePendente passi;
    // Each text is a step of its own, and the one log line afterwards has a fixed wording that
    // quotes none of them.
    for (const QString& testo : TestiOperatoreVideo(gOperatoreCorrente))
        passi([&] { g_destinatarioVideo(testo); });
    passi.LogSeFallito(QStringLiteral("errore DownLoadOperatore"));
}

std::function<void(const QString&)>& DestinatarioVideoOperatore()
{
    return g_destinatarioVideo;
}

void RichiestaRiloginTerminali(const QString& codice, bool nuovaPassword)
{
    for (int link = 1; link <= gCollegamenti.Conta(); ++link) {
        Collegamento& c = gCollegamenti[link];
        if (c.tipo != TipoLink::TER)
            continue;
        for (int s = 1; s <= c.Schedini.Conta(); ++s) {
            Schedino& slot = c.Schedini[s];
            // Only remote terminals with a completed login under exactly this code are asked; the
            // others keep their session and their stored password.
            if (slot.Remoto == 0 || !slot.OperatoreLoggato || slot.CodiceOperatore != codice)
                continue;
            // Done before the network object is looked at, so the old password is forgotten even
            // when there is no object to send through.
            if (nuovaPassword)
                slot.PasswordOperatore.clear();
            if (slot.OggettoRete)
                EseguiProtetto(
                    [&] {
                        slot.OggettoRete->Invia(ComponiMsgServizio(CodOp::RichiestaRilogin, gPostazione.ServId,
                                                                   gPostazione.NumTerminale, 0, 0, QString()));
                    },
                    QStringLiteral("error RichiestaRiloginTerminali"));
        }
    }
}

// Clears the marks and the caption and puts both replaceable functions back to their defaults.
void ResetTrasferimentoOperatori()
{
    g_trasferimentiSegnalati.clear();
    g_titoloTrasferimento.clear();
    ResetSpeditoreOperatore();
    g_destinatarioVideo = DatiOperatoreVideo;
}

} // namespace velkor
