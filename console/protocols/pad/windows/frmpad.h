// The diagnostic window of the PAD link, opened from the main window's "PAD"
// menu entry without being modal. While it is visible the PAD line reader
// writes every byte it reads into DebugInput and every result it completes
// into debugout ("PAD:" and a prompt or service message, "OSP:" and a frame's
// bytes in hexadecimal). Data1 lists the PAD message texts of PAD.MDB as the
// console loaded them. Chiudi hides the window; it stays for the next time.
#pragma once

#include <QWidget>

class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QTableWidget;

namespace velkor {

class FRMPAD : public QWidget {
    Q_OBJECT
public:
    // The one window, created at first use, shown and brought forward.
    static FRMPAD* Mostra();
    // The window, or null while it was never opened.
    static FRMPAD* Istanza();

    QPlainTextEdit* debugout = nullptr;
    QLineEdit* debugs = nullptr;
    QLineEdit* DebugInput = nullptr;
    QLineEdit* debugstato = nullptr;
    QLineEdit* CS1 = nullptr;
    QLineEdit* CS2 = nullptr;
    QLineEdit* Text1 = nullptr;
    QLineEdit* Text2 = nullptr;
    QLineEdit* Text3 = nullptr;
    QTableWidget* Data1 = nullptr;
    QPushButton* Chiudi = nullptr;

    // Data1 filled again from the loaded message texts.
    void AggiornaMessaggi();

private:
    FRMPAD();
};

// The ports of the PAD line reader (console/protocols/pad/lettore_pad.h).
bool FrmPadVisibile();
void AggiungiIngressoPAD(const QString& testo);
void SvuotaIngressoPAD();
void MostraRicevutoPAD(const QString& testo);

} // namespace velkor
