#include "console/protocols/agganci_protocolli.h"

namespace velkor {

// No decoder for these families yet: the record is left to the dispatch,
// which takes it off the ring and logs it.
bool ArrivatoPAD(qint16) { return false; }
bool ArrivatoMON(qint16) { return false; }
bool ArrivatoTVL(qint16) { return false; }
bool ArrivatoBRK(qint16) { return false; }
bool ArrivatoOBX(qint16) { return false; }
bool ArrivatoDIR(qint16) { return false; }
bool ArrivatoTTV(qint16) { return false; }
bool ArrivatoTOB(qint16) { return false; }
bool ArrivatoTBK(qint16) { return false; }

// Nothing is sent until the PAD/TCP text protocol exists.
void RichiestaStatoPAD(qint16) {}
void RichiestaZoneApertePAD(qint16) {}
void ComandoPAD(qint16, qint16, qint16, const QString&, qint16) {}

} // namespace velkor
