/*
 * Finds which objects share the map picture opened by an editor, and writes their dragged
 * positions back. The request gives the kind of object, the edited number and pointers to the
 * data; the file name of the opened placement is then compared with the placements of each
 * candidate. Sensor-like objects have a fixed set of placements inside their record, while outputs
 * and cameras have lists, so both are first brought to one common list. The placement number found
 * there travels with the object and tells the final write which position to change. The edited
 * object's own texts and icon type come from the request, not from the stored record.
 */
#include "console/maps/piazzamento_dispositivi.h"

#include "console/installation/sensore.h"

namespace velkor {

// Holds plain pointers into the data of the calling editor, which stays their owner.
RichiestaSensoriMappa gRichiestaSensoriMappa;

namespace {

constexpr qint16 kIconaRele = -1;
constexpr qint16 kIconaTelecamera = -2;

// The record of a sensor-like object; null when it does not exist.
TSensore* SensoreOggetto(const RichiestaSensoriMappa& r, qint16 numero)
{
    TPeriferica* p = r.Periferica;
    if (!p || numero <= 0)
        return nullptr;
    switch (r.Tipo) {
    case TipoOggettiMappa::Sensori:
    case TipoOggettiMappa::Ausiliari:
        return p->Sensori.Valido(numero) ? &p->Sensori[numero] : nullptr;
    case TipoOggettiMappa::IngressiSlot:
        if (r.Slot < 1 || r.Slot > kMaxSlot || numero > kIngressiSlot)
            return nullptr;
        // The unit and a positive number were checked above, so only the slot and the upper limit
        // needed testing here.
        return &p->Slot[r.Slot].Ingressi[static_cast<size_t>(numero)];
    case TipoOggettiMappa::SensoriLinea: {
        if (r.Slot < 1 || r.Slot > kMaxSlot || r.Linea < 1 || r.Linea > kLineeSlot)
            return nullptr;
        // Numbers above 100 belong to module 2: 105 gives module 2 and sensor 5, while 100 is
        // still module 1.
        const qint16 modulo = numero > 100 ? 2 : 1;
        TModuloLinea& m = p->Slot[r.Slot].Linee[static_cast<size_t>(r.Linea)].Moduli[static_cast<size_t>(modulo)];
        const qint16 n = static_cast<qint16>(numero - (modulo - 1) * 100);
        // The sensor must lie within the module's declared count and also exist in its table.
        return n <= m.Num && m.Sensori.Valido(n) ? &m.Sensori[n] : nullptr;
    }
    default: return nullptr;
    }
}

// The placements of a relay-like object (the output, a panel relay, the camera).
QList<TMappaDevice> PiazzamentiDevice(const RichiestaSensoriMappa& r, qint16 numero)
{
    QList<TMappaDevice> mappe;
    if (r.Tipo == TipoOggettiMappa::Telecamera) {
        // A camera request concerns one object, numbered 1, and the list returned is a copy.
        if (r.MappeTelecamera && numero == 1)
            mappe = *r.MappeTelecamera;
        return mappe;
    }
    const TRele* rele = nullptr;
    // The edited output is read from its work copy, even when the unit has a relay of the same
    // number, so the placements being edited are the ones shown.
    if (numero == r.Numero && r.Uscita)
        rele = r.Uscita;
    else if (r.Periferica && numero >= 1 && numero <= MaxReleCentrale(r.Periferica->Tipo))
        rele = &r.Periferica->Rele[numero];
    if (rele)
        for (int i = 1; i <= rele->NumMappe && i <= rele->Mappe.Conta(); ++i)
            mappe << rele->Mappe[i];
    return mappe;
}

QList<TMappaDevice> Piazzamenti(const RichiestaSensoriMappa& r, qint16 numero)
{
    if (r.Tipo == TipoOggettiMappa::Telecamera || r.Tipo == TipoOggettiMappa::Uscite)
        return PiazzamentiDevice(r, numero);
    QList<TMappaDevice> mappe;
    // Placements without a picture are kept in the list, so that position i - 1 in it is always
    // placement i.
    if (const TSensore* s = SensoreOggetto(r, numero))
        for (int i = 1; i <= kPosizioniMappaSensore; ++i)
            mappe << TMappaDevice{s->Mappa[static_cast<size_t>(i)], s->MappaLeft[static_cast<size_t>(i)],
                                  s->MappaTop[static_cast<size_t>(i)]};
    return mappe;
}

void AggiungiOggetto(QList<OggettoMappa>& oggetti, const RichiestaSensoriMappa& r, qint16 numero, const QString& file)
{
    const QList<TMappaDevice> mappe = Piazzamenti(r, numero);
    for (int i = 0; i < mappe.size(); ++i) {
        // Only the first match is taken: if placements 2 and 4 use this picture, the object
        // appears once, as placement 2, and a later write moves only that one.
        if (mappe[i].nomefile == file) {
            oggetti.append({numero, static_cast<qint16>(i + 1), QPointF(mappe[i].left, mappe[i].top)});
            return;
        }
    }
}

// A sensor of the unit shown beside the edited one.
bool SensoreMostrato(const RichiestaSensoriMappa& r, qint16 n)
{
    // Needs a unit in the request and an n that is valid in its sensor table; the caller's loop
    // ensures both.
    const TPeriferica& p = *r.Periferica;
    const TSensore& s = p.Sensori[n];
    // The edited sensor is shown even if its record is still free or stored under another sector.
    if (n == r.Numero)
        return true;
    if (s.Libero())
        return false;
    // Beyond the unit type's sensor limit, only numbers 141 to 145 can pass, and only when
    // AusiliareComeZona accepts them.
    if (n > MaxSensori(p.Tipo) && !(n >= 141 && n <= 145 && AusiliareComeZona(n, p)))
        return false;
    return s.Settore == r.Settore;
}

} // namespace

QString FileSensoriMappa(const RichiestaSensoriMappa& r)
{
    const qint16 p = r.Posizione;
    if (r.Numero == 0 || p < 1 || p > kPosizioniMappaSensore)
        return {};
    // The camera is looked up as 1 whatever its own number, which only has to be nonzero to pass
    // the test above.
    const QList<TMappaDevice> mappe = Piazzamenti(r, r.Tipo == TipoOggettiMappa::Telecamera ? qint16(1) : r.Numero);
    // Outputs and cameras may have fewer placements than the position asked for, which gives an
    // empty name.
    return p <= mappe.size() ? mappe[p - 1].nomefile : QString();
}

QList<OggettoMappa> OggettiSensoriMappa(const RichiestaSensoriMappa& r)
{
    QList<OggettoMappa> oggetti;
    const QString file = FileSensoriMappa(r);
    // Without this exit, every placement with no picture name would match the empty file name.
    if (file.isEmpty())
        return oggetti;
    TPeriferica* p = r.Periferica;
    switch (r.Tipo) {
    case TipoOggettiMappa::Sensori:
    case TipoOggettiMappa::Ausiliari:
        if (p)
            for (int n = 1; n <= p->NumSensori && n <= p->Sensori.Conta(); ++n)
                if (SensoreMostrato(r, static_cast<qint16>(n)))
                    AggiungiOggetto(oggetti, r, static_cast<qint16>(n), file);
        break;
    case TipoOggettiMappa::IngressiSlot:
        for (qint16 n = 1; n <= kIngressiSlot; ++n)
            AggiungiOggetto(oggetti, r, n, file);
        break;
    case TipoOggettiMappa::SensoriLinea:
        // Gives 1 to 99 for the first module and 101 to 199 for the second; 100 is passed over.
        for (qint16 m = 1; m <= kModuliLinea; ++m)
            for (qint16 n = 1; n < 100; ++n) {
                const qint16 numero = static_cast<qint16>(n + (m - 1) * 100);
                const TSensore* s = SensoreOggetto(r, numero);
                // Free sensors are left out, except the edited one, which may not be filled in
                // yet.
                if (s && (!s->Libero() || numero == r.Numero))
                    AggiungiOggetto(oggetti, r, numero, file);
            }
        break;
    case TipoOggettiMappa::Telecamera: AggiungiOggetto(oggetti, r, 1, file); break;
    case TipoOggettiMappa::Uscite:
        // The edited output is added first and skipped in the loop, so it appears once, even if
        // its number is outside the panel's relays.
        AggiungiOggetto(oggetti, r, r.Numero, file);
        if (p)
            for (int n = 1; n <= MaxReleCentrale(p->Tipo); ++n)
                if (n != r.Numero)
                    AggiungiOggetto(oggetti, r, static_cast<qint16>(n), file);
        break;
    default: break;
    }
    return oggetti;
}

QString DescrizioneOggettoMappa(const RichiestaSensoriMappa& r, qint16 numero)
{
    // The edited object shows the description held by the request, which can differ from the
    // stored one.
    if (numero == r.Numero || r.Tipo == TipoOggettiMappa::Telecamera)
        return r.Descrizione;
    if (r.Tipo == TipoOggettiMappa::Uscite)
        return r.Periferica && numero <= MaxReleCentrale(r.Periferica->Tipo) ? r.Periferica->Rele[numero].Descrizione
                                                                             : QString();
    const TSensore* s = SensoreOggetto(r, numero);
    return s ? s->Descrizione : QString();
}

qint16 IconaOggettoMappa(const RichiestaSensoriMappa& r, qint16 numero)
{
    if (r.Tipo == TipoOggettiMappa::Uscite)
        return kIconaRele;
    if (r.Tipo == TipoOggettiMappa::Telecamera)
        return kIconaTelecamera;
    if (numero == r.Numero)
        return r.TipoSensore;
    const TSensore* s = SensoreOggetto(r, numero);
    // A sensor that cannot be found gets type 0.
    return s ? s->NTipo : qint16(0);
}

void RegistraOggettiMappa(const RichiestaSensoriMappa& r, const QList<OggettoMappa>& oggetti)
{
    // The request is const, but the data behind its pointers is changed here. Only coordinates are
    // written; picture names stay as they are.
    for (const OggettoMappa& o : oggetti) {
        const auto left = static_cast<float>(o.Posizione.x());
        const auto top = static_cast<float>(o.Posizione.y());
        const int i = o.Piazzamento;
        if (r.Tipo == TipoOggettiMappa::Telecamera) {
            if (r.MappeTelecamera && i >= 1 && i <= r.MappeTelecamera->size()) {
                (*r.MappeTelecamera)[i - 1].left = left;
                (*r.MappeTelecamera)[i - 1].top = top;
            }
        } else if (r.Tipo == TipoOggettiMappa::Uscite) {
            // The edited output's position goes to the work copy, leaving the unit's relay of that
            // number untouched.
            TRele* rele = o.Numero == r.Numero ? r.Uscita
                          : r.Periferica    ? &r.Periferica->Rele[o.Numero]
                                            : nullptr;
            if (rele && rele->Mappe.Valido(i)) {
                rele->Mappe[i].left = left;
                rele->Mappe[i].top = top;
            }
        } else if (TSensore* s = SensoreOggetto(r, o.Numero); s && i >= 1 && i <= kPosizioniMappaSensore) {
            s->MappaLeft[static_cast<size_t>(i)] = left;
            s->MappaTop[static_cast<size_t>(i)] = top;
        }
    }
}

void ResetPiazzamentoDispositivi()
{
    // Drops the pointers and restores the default SelezionaLista, which does nothing and can still
    // be called.
    gRichiestaSensoriMappa = RichiestaSensoriMappa();
}

} // namespace velkor
