// The keypad-bus line on the console's serial layer. A break from the panel
// (it arrives as a 0 byte too, which the engine drops) is reported by the
// serial layer on a device that counts breaks, so that the silent-panel line
// of the diagnostic window can read "DOWNLOADING"; a device without a break
// count (a pseudo-terminal) reports none.
//
// The serial layer hands written bytes to the device at once; the device then
// sends them at the line's speed. Svuota waits the time the bytes written
// since the last call take on the wire (twelve bits a byte at 4800 baud,
// about 2.5 ms), so that the frame's two stop bits are not turned back to one
// under its last bytes.
#pragma once

#include "common/platform/porta_seriale.h"
#include "drivers/diretto/motore_diretto.h"

#include <QThread>

namespace velkor {

class LineaSerialeDiretto : public LineaDiretto {
public:
    explicit LineaSerialeDiretto(PortaSeriale& porta) : m_porta(porta) {}
    void Apri() override { m_porta.Apri(); }
    void Chiudi() override { m_porta.Chiudi(); }
    bool Aperta() const override { return m_porta.PortOpen(); }
    void SetImpostazioni(const QString& testo) override { m_porta.SetSettings(testo); }
    void SetDTR(bool attivo) override { m_porta.SetDTREnable(attivo); }
    bool DSR() override { return m_porta.DSRHolding(); }
    bool Break() override { return m_porta.BreakRicevuto(); }
    int InAttesa() override { return m_porta.InBufferCount(); }
    int LeggiByte() override { return m_porta.LeggiByte(); }
    void ScriviByte(quint8 b) override
    {
        m_porta.Output(QByteArray(1, static_cast<char>(b)));
        ++m_inViaggio;
    }
    void Svuota() override
    {
        QThread::usleep(static_cast<unsigned long>(m_inViaggio) * 12 * 1000000UL / 4800);
        m_inViaggio = 0;
    }

private:
    PortaSeriale& m_porta;
    int m_inViaggio = 0; // bytes written since the last Svuota
};

} // namespace velkor
