/*
 * Wraps one record of the shared interpreter as a component: the object keeps just an index, while
 * the records, the queue and the clock live in Interprete(). Init must come first, since calls on
 * an index without a record raise nothing. Status messages go on to DecodificaMessaggio, and
 * GetCePc takes the next text of the shared queue, whichever object caused it.
 */
#include "drivers/eventi/interpreta.h"

#include "common/errore.h"
#include "common/registro_errori.h"
#include "drivers/eventi/regole_eventi.h"
#include "drivers/eventi/windows/frmdebugev.h"

namespace velkor {

QString Interpreta::GetCePc() { return Interprete().CodaEventi.Preleva(); }

void Interpreta::Init(qint16 ServId, qint16 CodPer, qint16 usaVaeViene, qint16 tipoCentrale, qint16 ripetizioni)
{
    InterpreteEventi& e = Interprete();
    if (e.Valido(m_idx) == nullptr) {
        try {
            m_idx = AddEventi(e);
        } catch (const std::exception& ex) {
            LogErrore(0, 0, NumeroDi(ex), QStringLiteral("error Eventi: AddEventi"));
            return;
        }
    }
    // Taken after AddEventi, because growing the vector can move the records.
    RecordEventi& r = *e.Valido(m_idx);
    ClearEventi(r, m_idx);
    r.ServId = ServId;
    r.CodPer = CodPer;
    r.UsaVaeViene = usaVaeViene;
    r.TipoCentrale = tipoCentrale;
    // Shared by every record: the last Init sets it for all.
    e.Ripetizioni = ripetizioni;
}

void Interpreta::SetNonRisponde()
{
    InterpreteEventi& e = Interprete();
    // Repeated calls stay silent until a message of that partition restores 21.
    if (RecordEventi* r = e.Valido(m_idx))
        EmettiEvento(e, *r, 21);
}

void Interpreta::ShowDebug()
{
    MostraFrmDebugEv();
}

void Interpreta::InterpretaMessaggio(qint16 settore, qint16 ser, qint16 ll3, qint16 ll2, qint16, qint16, qint16, qint16)
{
    InterpreteEventi& e = Interprete();
    // Stamped before the checks, so a refused message also moves the time carried by later texts.
    e.OraTesto = OraTestoEventi(e.Orologio());
    RecordEventi* r = e.Valido(m_idx);
    if (r == nullptr || settore < 0 || settore > kSettoriEventi)
        return;
    r->Settore = settore;
    DecodificaMessaggio(e, *r, ser, ll3, ll2);
}

void RegistraComponenteEventi()
{
    RegistroComponenti::Registra(kClasseEventi, [] { return std::make_unique<Interpreta>(); });
}

void RilasciaEventi()
{
    ScaricaFrmDebugEv();
    InterpreteEventi& e = Interprete();
    e.Record.clear();
    e.OraTesto.clear();
    e.Ripetizioni = 0;
    e.ContaRipetuti = 0;
    while (e.CodaEventi.Conta() > 0)
        e.CodaEventi.Preleva();
    e.Orologio = [] { return QDateTime::currentDateTime(); };
}

} // namespace velkor
