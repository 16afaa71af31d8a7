// FrmIDTER ("Terminal ID TCP/IP"), the editor of a terminal entry of the TER
// link of a Server or Slave Server: a console allowed to connect as a local
// or remote terminal. Opened by AddTerminale (adding) or by Property on an
// entry.
#pragma once

#include "links/windows/editore_links.h"

namespace velkor::links {

class FrmIDTER : public EditoreLinks {
    Q_OBJECT
public:
    FrmIDTER();

    CampiVoceRete Campi;

protected:
    void Continua() override;

private:
    void OpzioneScelta(int opzione);
};

} // namespace velkor::links
