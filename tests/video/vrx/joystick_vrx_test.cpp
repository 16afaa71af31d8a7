#include "video/vrx/joystick_vrx.h"

#include <QTemporaryFile>
#include <gtest/gtest.h>

namespace velkor::vrx {
namespace {

using Coppie = std::vector<CoppiaTelemetria>;

TEST(JoystickVRX, CambioDiDirezioneFermaPrima)
{
    DirezioneJoystick j;
    // Up-left (x 0 %, y 0 %): d = -1 + 7 = 6.
    EXPECT_EQ(j.Posizione(0, 0, 0, 100), (Coppie{{4, 1280}}));
    // Up: the stop first, then the move at the next position.
    EXPECT_EQ(j.Posizione(50, 0, 0, 100), (Coppie{{4, 3}}));
    EXPECT_EQ(j.Posizione(50, 0, 0, 100), (Coppie{{4, 1024}}));
    // Between the bands: ignored.
    EXPECT_TRUE(j.Posizione(30, 0, 0, 100).empty());
    EXPECT_EQ(j.UltimaDirezione(), 7);
    // Back to the centre: the stop; no range: nothing.
    EXPECT_EQ(j.Posizione(50, 50, 0, 100), (Coppie{{4, 3}}));
    EXPECT_TRUE(j.Posizione(50, 50, 0, 100).empty());
    EXPECT_TRUE(j.Posizione(0, 0, 5, 5).empty());
}

TEST(JoystickVRX, PulsantiENessunDispositivo)
{
    EXPECT_EQ(DirezioneJoystick::Pulsante(2, true), (Coppie{{4, -32768}}));
    EXPECT_EQ(DirezioneJoystick::Pulsante(2, false), (Coppie{{4, 8}}));
    EXPECT_EQ(DirezioneJoystick::Pulsante(4, true), (Coppie{{1, 2}}));
    EXPECT_TRUE(DirezioneJoystick::Pulsante(4, false).empty());
    EXPECT_FALSE(LettoreJoystick(QString()).Aperto());
    EXPECT_FALSE(LettoreJoystick(QStringLiteral("/nonexistent/js0")).Aperto());
}

} // namespace
} // namespace velkor::vrx
