// FrmIDMON ("Server ID TCP/IP"), the editor of a MON link: the link from this
// workstation to another server ("Remote Server"), from a Server to one of its
// slave servers ("Slave Server") or to the own server ("Local Server"). Opened
// by AddTCPServer (adding: Continue creates the link) or by Property on a MON
// link node.
#pragma once

#include "links/windows/editore_links.h"

namespace velkor::links {

class FrmIDMON : public EditoreLinks {
    Q_OBJECT
public:
    FrmIDMON();

    CampiVoceRete Campi;
    QLineEdit* TimeOut = nullptr;
    QLineEdit* IdN = nullptr; // the link id, hidden

protected:
    void Continua() override;

private:
    void OpzioneScelta(int opzione);
};

} // namespace velkor::links
