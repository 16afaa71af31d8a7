/*
 * Turns the bare number of a zone event into an address of a definite kind, and an address into
 * readable text. CreaChiaveZona chooses the kind from panel family and code, then ImpostaParti
 * splits the digits and builds the key; LeggiChiaveZona goes the other way, from key to parts.
 * GetDescrZona works on an address already filled, hands it to the helper for its kind, and takes
 * names from DatiPerifericaZona, falling back on numbers where a name is empty.
 */
#include "console/events/indirizzo_zona.h"

#include "common/formato.h"
#include "common/registro_errori.h"
#include "common/testi_lingua.h"
#include "console/base/routine_comuni.h"
#include "console/events/dati_periferica_zona.h"
#include "console/events/letture_eventi.h"
#include "console/events/codici_evento.h"
#include "console/installation/periferica.h"

#include <functional>

namespace velkor {

namespace {

// Language texts of the zone words.
constexpr qint16 kTestoSensoreModulo = 118;
constexpr qint16 kTestoNomeZona = 484;
constexpr qint16 kTestoSensoreModulo2 = 485;
constexpr qint16 kTestoIngresso = 487;
constexpr qint16 kTestoDispositivo = 633;

QString Testo(qint16 n)
{
    return TestiLingua::Istanza().Testo(n);
}

QString Numero(int n)
{
    return Format(n);
}

// Fills the parts of an address of kind `tipo` for number n > 0 and its key.
// The slot-card kinds take their parts from the digits of n; `tipo` 7 or 8 as
// given.
void ImpostaParti(IndirizzoZona& a, qint16 tipo, qint16 n)
{
    // Kinds 1 and 2 split on the last two digits: 1205 is group 12, element 5. Integer division
    // drops those digits for kinds 3 and 4, so 700 is device or relay 7.
    switch (tipo) {
    case TipoIndirizzo::ElementoAttuazione:
        a.Attuazione = n / 100;
        a.ElementoAttuazione = n % 100;
        break;
    case TipoIndirizzo::ElementoZona:
        a.ZonaBrisko = n / 100;
        a.ElementoZona = n % 100;
        break;
    case TipoIndirizzo::Dispositivo:
        a.Dispositivo = n / 100;
        break;
    case TipoIndirizzo::ReleCentesimi:
        a.Rele = n / 100;
        break;
    case TipoIndirizzo::Rele:
        a.Rele = n;
        break;
    case TipoIndirizzo::Ausiliario:
        // Both forms are kept: number 143 gives auxiliary input 3 and sensor 143.
        a.Ausiliario = n - 140;
        a.Sensore = n;
        break;
    case TipoIndirizzo::SensoreSlot:
    case TipoIndirizzo::IngressoSlot: {
        // Works on a copy because SplitIndirizzoZona overwrites its first argument, while the key
        // below needs the whole n.
        qint16 numero = n;
        SplitIndirizzoZona(numero, a.Slot, a.Linea, a.Modulo);
        a.Sensore = numero;
        break;
    }
    case TipoIndirizzo::Sensore:
        a.Sensore = n;
        break;
    default:
        // Leaves before Tipo and Chiave are set, so the address stays as ClearZona left it, with
        // no kind and the empty key.
        return; // no address
    }
    a.Tipo = tipo;
    // Fixed widths let LeggiChiaveZona find the digits by position: kind 9 with number 45 gives
    // "0900045".
    a.Chiave = Format(tipo, QStringLiteral("00")) + Format(n, QStringLiteral("00000"));
}

// The kind of address of a zone event by panel family and code; 0 for none.
qint16 TipoPerCodice(qint16 tipoPeriferica, qint16 codice, qint16 n)
{
    if (TipoBrisko(tipoPeriferica)) {
        if (IsTastoClasse1(codice))
            return TipoIndirizzo::ElementoAttuazione;
        if (IsTastoClasse2(codice))
            return TipoIndirizzo::ReleCentesimi;
        if (IsTastoClasse3(codice))
            return TipoIndirizzo::Dispositivo;
        // An element number of 00 designates nothing: 1200 gives no address, 1205 gives zone 12,
        // element 5.
        return n % 100 == 0 ? 0 : TipoIndirizzo::ElementoZona;
    }
    if (TipoTavelo(tipoPeriferica))
        return n / 10000 != 0 ? TipoIndirizzo::SensoreSlot : TipoIndirizzo::IngressoSlot;
    if (codice == 24 || codice == 25)
        return TipoIndirizzo::Rele;
    // Panels for which TipoOrbex holds skip this case, so their codes 27 and 28 are read as plain
    // sensors.
    if (!TipoOrbex(tipoPeriferica) && (codice == 27 || codice == 28))
        return TipoIndirizzo::Ausiliario;
    return TipoIndirizzo::Sensore;
}

// The number spelt by characters da..da+len-1 of a key.
qint16 Cifre(const QString& chiave, int da, int len)
{
    // Positions count from 1: in a key, characters 1 and 2 are the kind and 3 to 7 the number.
    return static_cast<qint16>(Val(Mid(chiave, da, len)));
}

// Kinds 1 and 2: element e of group (zone) g.
struct GruppoElementi {
    int numGruppi;
    std::function<QString(int)> descr;
    std::function<int(int)> codice;
    std::function<int(int)> numElementi;
    std::function<QString(int, int)> descrElemento;
    std::function<void(int, int)> tipoElemento; // null for groups without types
};

// Adds group and element to `r`. With a group named "Nord", element 5 gives " Nord Porta" if its
// name is "Porta" and " Nord-5" if it has none.
void DescriviElemento(QString& r, const GruppoElementi& dati, int g, int e)
{
    if (g < 1) {
        if (e >= 1)
            r += QStringLiteral(" 0-") + Numero(e);
        return;
    }
    // A group past the last one of the panel adds only a space, and none of the callbacks is
    // called with that index.
    if (g > dati.numGruppi) {
        r += QLatin1Char(' ');
        return;
    }
    QString pezzo = dati.descr(g);
    // An unnamed group is shown by its own code, which need not equal its index g.
    if (pezzo.isEmpty())
        pezzo = Numero(dati.codice(g));
    // The count is checked first, so descrElemento and tipoElemento are not called for an element
    // past the end of the group.
    if (e > dati.numElementi(g)) {
        pezzo += QLatin1Char('-') + Numero(e);
    } else {
        const QString elemento = e >= 1 ? dati.descrElemento(g, e) : QString();
        if (e >= 1 && dati.tipoElemento)
            dati.tipoElemento(g, e);
        pezzo += elemento.isEmpty() ? QLatin1Char('-') + Numero(e) : QLatin1Char(' ') + elemento;
    }
    r += QLatin1Char(' ') + pezzo;
}

// Kinds 3, 4 and 5: a device or relay 1..99, by description or by number.
void DescriviNumerato(QString& r, int numero, const QString& descrizione)
{
    // Numbers outside 1..99 add nothing, not even the leading space.
    if (numero < 1 || numero > 99)
        return;
    r += QLatin1Char(' ')
         + (descrizione.isEmpty() ? Testo(kTestoDispositivo) + QLatin1Char(' ') + Numero(numero) : descrizione);
}

// Builds the text from the outside in: slot, then input, or slot, line and then sensor or zone
// name. Each early return leaves the pieces already added. TipoSensore is set only where an input
// or module sensor is looked up.
void DescriviSlot(QString& r, const DatiPerifericaZona& p, IndirizzoZona& a)
{
    const int s = a.Slot;
    const int l = a.Linea;
    const int m = a.Modulo;
    const int n = a.Sensore;
    if (s < 1)
        return;
    r += QLatin1Char(' ') + p.DescrSlot(s);
    if (a.Tipo == TipoIndirizzo::IngressoSlot) {
        // A card has inputs 1..8; beyond that only the slot name is shown.
        if (n > 8)
            return;
        const QString ingresso = n >= 1 ? p.DescrIngresso(s, n) : QString();
        if (n >= 1)
            a.TipoSensore = static_cast<qint16>(p.TipoSensoreIngresso(s, n));
        r += QLatin1Char(' ')
             + (ingresso.isEmpty() ? Testo(kTestoIngresso) + QLatin1Char(' ') + Numero(n) : ingresso);
        return;
    }
    const QString linea = p.DescrLinea(s, l);
    r += QLatin1Char(' ') + (linea.isEmpty() ? Testo(kTestoIngresso) + QLatin1Char(' ') + Numero(l) : linea);
    if (m > 2) {
        const QString nome = (n >= 1 && n <= p.NumNomiZona(s, l)) ? p.NomeZona(s, l, n) : QString();
        r += QLatin1Char(' ') + (nome.isEmpty() ? Testo(kTestoNomeZona) + QLatin1Char(' ') + Numero(n) : nome);
    } else if (m >= 1) {
        // A sensor past the end of the module appears as a bare number, without the word, and its
        // type is not asked for.
        if (n > p.NumSensoriModulo(s, l, m)) {
            r += QLatin1Char(' ') + Numero(n);
            return;
        }
        const QString sensore = n >= 1 ? p.DescrSensoreModulo(s, l, m, n) : QString();
        if (n >= 1)
            a.TipoSensore = static_cast<qint16>(p.TipoSensoreModulo(s, l, m, n));
        const qint16 parola = m == 2 ? kTestoSensoreModulo2 : kTestoSensoreModulo;
        r += QLatin1Char(' ') + (sensore.isEmpty() ? Testo(parola) + QLatin1Char(' ') + Numero(n) : sensore);
    }
}

// Sensors 1..512 are named by the peripheral and 600..999 by the TestoCresta9 reading; other
// numbers add no text.
void DescriviSensore(QString& r, const DatiPerifericaZona& p, IndirizzoZona& a)
{
    const int n = a.Sensore;
    if (n >= 1 && n <= 512) {
        QString descrizione;
        // Type -1 makes the sensor count as undescribed: its number is shown and TipoSensore keeps
        // its former value.
        if (n <= p.NumSensori() && p.TipoSensore(n) != -1) {
            descrizione = p.DescrSensore(n);
            a.TipoSensore = static_cast<qint16>(p.TipoSensore(n));
        }
        r += QLatin1Char(' ') + (descrizione.isEmpty() ? Numero(n) : descrizione);
    } else if (n >= 600 && n <= 999) {
        // No panel texts before the shell has wired them in: the number stands alone.
        const auto& cresta9 = LettureEventi().TestoCresta9;
        // The reading counts from 0, so sensor 612 asks for text 12.
        const QString testo = cresta9 ? cresta9(static_cast<qint16>(n - 600)) : QString();
        r += testo.isEmpty() ? QStringLiteral(" CRESTA9:") + Str(n) : QLatin1Char(' ') + testo;
    }
}

} // namespace

void ClearZona(IndirizzoZona& a)
{
    // All the parts are zeroed because ImpostaParti and LeggiChiaveZona fill only those of one
    // kind; leftovers would also make equal addresses differ under ==.
    a.Tipo = -1;
    a.Chiave = kChiaveNessunaZona;
    a.Attuazione = a.ElementoAttuazione = 0;
    a.ZonaBrisko = a.ElementoZona = 0;
    a.Dispositivo = a.Rele = 0;
    a.Slot = a.Linea = a.Modulo = 0;
    a.Ausiliario = a.Sensore = 0;
}

void CopyZona(IndirizzoZona& destinazione, const IndirizzoZona& origine)
{
    // Saved around the assignment of the whole struct, so a field added later is copied without a
    // change here.
    const qint16 tipoSensore = destinazione.TipoSensore;
    destinazione = origine;
    destinazione.TipoSensore = tipoSensore;
}

void CreaChiaveZona(IndirizzoZona& a, qint16 tipoPeriferica, qint16 codice, qint16 numero)
{
    ClearZona(a);
    // Set before the checks, so the number received is kept even when it yields no address.
    a.Zona = numero;
    // CodiceValido must come first: it guards the table lookup by Codice.
    if (!CodiceValido(codice) || numero <= 0 || !Codice(codice).EventodiZona)
        return;
    const qint16 tipo = TipoPerCodice(tipoPeriferica, codice, numero);
    if (tipo > 0)
        ImpostaParti(a, tipo, numero);
}

void CreaChiaveZonaTipo(IndirizzoZona& a, qint16 tipo, qint16 numero)
{
    // The kind is taken as given, with no check against panel or code; one unknown to ImpostaParti
    // leaves no address.
    ClearZona(a);
    a.Zona = numero;
    if (numero > 0)
        ImpostaParti(a, tipo, numero);
}

void LeggiChiaveZona(const QString& chiave, IndirizzoZona& a)
{
    ClearZona(a);
    a.Tipo = Cifre(chiave, 1, 2);
    a.Zona = static_cast<qint16>(Val(Right(chiave, 5)));
    a.Chiave = chiave;
    switch (a.Tipo) {
    case TipoIndirizzo::ElementoAttuazione:
        // Three digits and then two, matching n / 100 and n % 100: "0101205" gives group 12,
        // element 5.
        a.Attuazione = Cifre(chiave, 3, 3);
        a.ElementoAttuazione = Cifre(chiave, 6, 2);
        break;
    case TipoIndirizzo::ElementoZona:
        a.ZonaBrisko = Cifre(chiave, 3, 3);
        a.ElementoZona = Cifre(chiave, 6, 2);
        break;
    case TipoIndirizzo::Dispositivo:
        a.Dispositivo = Cifre(chiave, 3, 3);
        break;
    case TipoIndirizzo::ReleCentesimi:
        a.Rele = Cifre(chiave, 3, 3);
        break;
    // The whole five-digit number, so that an address read back names the
    // same relay or sensor it was built with, also from 1000 up.
    case TipoIndirizzo::Rele:
        a.Rele = Cifre(chiave, 3, 5);
        break;
    case TipoIndirizzo::Ausiliario:
        a.Sensore = Cifre(chiave, 3, 5);
        a.Ausiliario = static_cast<qint16>(a.Sensore - 140);
        break;
    case TipoIndirizzo::SensoreSlot:
    case TipoIndirizzo::IngressoSlot:
        a.Linea = Cifre(chiave, 3, 1);
        a.Slot = Cifre(chiave, 4, 1);
        a.Modulo = Cifre(chiave, 5, 1);
        if (a.Slot > 0 && a.Linea > 0)
            ++a.Modulo;
        if (a.Slot > 0)
            a.Sensore = Cifre(chiave, 6, 2);
        break;
    case TipoIndirizzo::Sensore:
        a.Sensore = Cifre(chiave, 3, 5);
        break;
    default:
        break;
    }
}

void SplitIndirizzoZona(qint16& numero, qint16& slot, qint16& linea, qint16& tipo)
{
    const QString s = Format(numero, QStringLiteral("00000"));
    linea = Cifre(s, 1, 1);
    slot = Cifre(s, 2, 1);
    tipo = Cifre(s, 3, 1);
    if (slot > 0 && linea > 0)
        ++tipo;
    numero = slot > 0 ? Cifre(s, 4, 2) : Cifre(s, 3, 3);
}

QString GetDescrZona(const DatiPerifericaZona& p, IndirizzoZona& a)
{
    // Declared outside the try, so that the pieces added before an exception are still returned.
    QString r;
    try {
        switch (a.Tipo) {
        case TipoIndirizzo::ElementoAttuazione:
            DescriviElemento(r,
                             {p.NumAttuazioni(), [&](int g) { return p.DescrAttuazione(g); },
                              [&](int g) { return p.CodiceAttuazione(g); },
                              [&](int g) { return p.NumElementiAttuazione(g); },
                              [&](int g, int e) { return p.DescrElementoAttuazione(g, e); }, nullptr},
                             a.Attuazione, a.ElementoAttuazione);
            break;
        case TipoIndirizzo::ElementoZona:
            DescriviElemento(r,
                             {p.NumZoneBrisko(), [&](int z) { return p.DescrZonaBrisko(z); },
                              [&](int z) { return p.CodiceZonaBrisko(z); },
                              [&](int z) { return p.NumElementiZona(z); },
                              [&](int z, int e) { return p.DescrElementoZona(z, e); },
                              [&](int z, int e) {
                                  // Writes into the caller's address through the captured
                                  // reference, which is how TipoSensore gets filled for this kind.
                                  a.TipoSensore = static_cast<qint16>(p.TipoSensoreElementoZona(z, e));
                              }},
                             a.ZonaBrisko, a.ElementoZona);
            break;
        case TipoIndirizzo::Dispositivo:
            // The range is tested here as well because the argument is evaluated before
            // DescriviNumerato can reject the number.
            DescriviNumerato(r, a.Dispositivo,
                             a.Dispositivo >= 1 && a.Dispositivo <= 99 ? p.DescrDispositivo(a.Dispositivo) : QString());
            break;
        case TipoIndirizzo::ReleCentesimi:
        // Both relay kinds can share this branch because Rele was already divided by 100, where
        // needed, when the address was built.
        case TipoIndirizzo::Rele:
            DescriviNumerato(r, a.Rele, a.Rele >= 1 && a.Rele <= 99 ? p.DescrRele(a.Rele) : QString());
            break;
        case TipoIndirizzo::Ausiliario:
            // Only inputs 1..5 have a description; number 150 gives input 10, shown as " 10".
            r += QLatin1Char(' ')
                 + (a.Ausiliario >= 1 && a.Ausiliario <= 5 ? p.DescrTelecomando(a.Ausiliario) : Numero(a.Ausiliario));
            break;
        case TipoIndirizzo::SensoreSlot:
        case TipoIndirizzo::IngressoSlot:
            DescriviSlot(r, p, a);
            break;
        case TipoIndirizzo::Sensore:
            DescriviSensore(r, p, a);
            break;
        default:
            break;
        }
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error GetDescrZona"));
    }
    return r;
}

QString GetDescrEvZona(const DatiPerifericaZona& p, qint16 codice, IndirizzoZona& a)
{
    try {
        // The code decides, not the address: for a code that is not a zone event the text is empty
        // and TipoSensore stays untouched.
        if (CodiceValido(codice) && Codice(codice).EventodiZona)
            return GetDescrZona(p, a);
    } catch (const std::exception& e) {
        LogErrore(e, QStringLiteral("error GetDescrEvZona"));
    }
    return {};
}

} // namespace velkor
