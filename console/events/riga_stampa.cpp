#include "console/events/riga_stampa.h"

#include "common/formato.h"
#include "common/opzioni_stampa.h"
#include "common/registro_errori.h"
#include "console/events/letture_eventi.h"
#include "console/links/chiavi.h"
#include "console/events/coda_eventi.h"
#include "console/events/codici_evento.h"
#include "console/events/layout_stampa.h"
#include "console/installation/liste_periferiche.h"

namespace velkor {

namespace {

bool Stampato(int colonna)
{
    return gLayoutStampa.SiCampo[colonna] == 1;
}

constexpr qint16 kCodiceConferma = 38;
constexpr qint16 kCodiceConfermaSistema = 122;

QString PrefissoOrigine(qint16 origine)
{
    if (origine == 2 || origine == 3)
        return QStringLiteral("PC->");
    if (origine == 4)
        return QStringLiteral("AA->");
    return QString();
}

} // namespace

QString PadCampo(const QString& testo, int larghezza)
{
    // QString::left takes a negative count as the whole string, so without this test a negative
    // width would return the text plus 80 blanks.
    if (larghezza < 0)
        return QString();
    return (testo + QString(kLunghezzaRigaStampa, QLatin1Char(' '))).left(larghezza);
}

void AddSeparatore(QString& riga)
{
    if (gLayoutStampa.SiCarattere != 0 && !gLayoutStampa.CarattereSeparatore.isEmpty())
        riga += gLayoutStampa.CarattereSeparatore.left(1);
    else
        riga += QLatin1Char(' ');
}

void AddColonneDescrizione(QString& riga, const QString& descrizione, const QString& partizione)
{
    const bool conPartizione = Stampato(1) && !partizione.isEmpty();
    if (Stampato(0)) {
        int larghezza = gLayoutStampa.NumCaratteri[0];
        // The description takes the room of a partition column left empty.
        if (Stampato(1) && partizione.isEmpty())
            larghezza += gLayoutStampa.NumCaratteri[1] + 1;
        // With widths 20 and 10 and no partition text, 31 characters and one separator fill the
        // same 32 places as 20 + 1 + 10 + 1, so the event column does not move.
        riga += PadCampo(descrizione, larghezza);
        AddSeparatore(riga);
    }
    if (conPartizione) {
        riga += PadCampo(partizione, gLayoutStampa.NumCaratteri[1]);
        AddSeparatore(riga);
    }
}

void AddColonnaEvento(QString& riga, qint16 origine, qint16 codice, qint16 codiceExtra, const QString& suffisso,
                      int larghezza)
{
    if (!Stampato(2))
        return;
    QString testo = PrefissoOrigine(origine) + GetDescrEvento(codice) + QLatin1Char(' ');
    if (codice == kCodiceConferma || codice == kCodiceConfermaSistema)
        testo += GetDescrEvento(codiceExtra) + QLatin1Char(' ');
    testo += suffisso;
    // The cut falls on the right, so a narrow column loses the suffix before the event name. No
    // separator follows; GetPrintEvento adds one when the operator column is printed.
    riga += PadCampo(testo, larghezza < 0 ? gLayoutStampa.NumCaratteri[2] : larghezza);
}

void IniziaRigheStampa(const QTime& ora, const QDate& data, QString& riga1, QString& riga2)
{
    riga1 = Format(ora, FormatoOra(gLayoutStampa.OpzioneOra));
    riga2 = QString(riga1.size(), QLatin1Char(' '));
    AddSeparatore(riga1);
    AddSeparatore(riga2);
    riga1 += Format(data, FormatoData(gLayoutStampa.OpzioneData));
    riga2 += QString(riga1.size() - riga2.size(), QLatin1Char(' '));
    AddSeparatore(riga1);
    AddSeparatore(riga2);
}

void GetPrintEvento(const QString& record, QString& riga1, QString& riga2)
{
    riga1.clear();
    riga2.clear();
    try {
        const RecordEvento r = LeggiRecordEvento(record);
        const qint16 origine = static_cast<qint16>(Val(Mid(record, kLunghezzaRecordEvento, 1)));

        IniziaRigheStampa(r.Ora, r.Data, riga1, riga2);

        QString testoZona;
        QString testoSettore;
        const QString descrizione = getDescrPer(ServIdKey(r.Key), CodPerifericaKey(r.Key), SettoreKey(r.Key),
                                                r.CodEvento, r.Zona.Zona, testoZona, testoSettore);
        AddColonneDescrizione(riga1, descrizione, testoSettore);

        if (Stampato(4)) {
            AddColonnaEvento(riga2, origine, r.CodEvento, r.CodiceExtra, testoZona,
                             kLunghezzaRigaStampa - static_cast<int>(riga2.size()));
        } else {
            riga2.clear();
            AddColonnaEvento(riga1, origine, r.CodEvento, r.CodiceExtra, testoZona, gLayoutStampa.NumCaratteri[2]);
        }

        if (Stampato(3)) {
            AddSeparatore(riga1);
            const QString operatore = LettureEventi().OperatoreCorrente();
            if (operatore != QLatin1String("0000"))
                riga1 += QLatin1Char(' ') + operatore;
        }
        riga1 = PadCampo(riga1, kLunghezzaRigaStampa);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("GetPrintEvento"));
    }
}

} // namespace velkor
