// A window of the window stack given back: another window opened over it
// (registered, the one below disabled, pushed, as the stack's windows do) and
// closed gives it back enabled with the focus, at the same depth.
#pragma once

#include "console/events/stack_finestre.h"
#include "console/events/windows/registra_finestra.h"

#include <QTest>
#include <QWidget>
#include <gtest/gtest.h>

namespace velkor::prova {

inline void ControllaRestituzione(qint16 id, QWidget* finestra)
{
    ASSERT_GE(gProfonditaStack, 1);
    ASSERT_EQ(gStackFinestre[gProfonditaStack], id);
    const qint16 profondita = gProfonditaStack;
    QWidget sopra;
    sopra.show();
    // A window of its own id (the sensor click window), which no fixture opens.
    RegistraFinestra(kIdFinestraClickSensore, &sopra);
    DisabilitaFinestraSotto(&sopra);
    AddFinestraAttiva(kIdFinestraClickSensore, -1);
    EXPECT_FALSE(finestra->isEnabled()) << id;
    sopra.close();
    ChiudiFinestraAttiva();
    EXPECT_EQ(gProfonditaStack, profondita) << id;
    EXPECT_EQ(gStackFinestre[gProfonditaStack], id);
    EXPECT_TRUE(finestra->isEnabled()) << id;
    EXPECT_TRUE(QTest::qWaitForWindowActive(finestra, 10000)) << id;
}

} // namespace velkor::prova
