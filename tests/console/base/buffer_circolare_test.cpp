/*
 * Checks a fixed-capacity first-in, first-out ring of texts. InitBuffer sets the capacity,
 * AccodaBuffer on a full ring drops the oldest item, and PrelevaBuffer takes the oldest left;
 * Testa and Conta expose the resulting state.
 */
#include "console/base/buffer_circolare.h"

#include <gtest/gtest.h>

namespace velkor {
namespace {

TEST(BufferCircolare, UnAnelloPienoPerdeIlPiuVecchio)
{
    BufferCircolare ring;
    InitBuffer(ring, 3);
    for (const char* t : {"A", "B", "C", "D"})
        AccodaBuffer(ring, t);
    EXPECT_EQ(PrelevaBuffer(ring), "B");
    EXPECT_EQ(PrelevaBuffer(ring), "C");
    EXPECT_EQ(PrelevaBuffer(ring), "D");
    EXPECT_EQ(PrelevaBuffer(ring), "");
    // Empty: nothing moves.
    EXPECT_EQ(ring.Conta, 0);
    const qint16 testa = ring.Testa;
    EXPECT_EQ(PrelevaBuffer(ring), "");
    EXPECT_EQ(ring.Testa, testa);
}

TEST(BufferCircolare, TestaEContaDopoIlGiro)
{
    BufferCircolare ring;
    InitBuffer(ring, 3);
    for (const char* t : {"1", "2", "3", "4", "5"})
        AccodaBuffer(ring, t);
    EXPECT_EQ(PrelevaBuffer(ring), "3");
    EXPECT_EQ(PrelevaBuffer(ring), "4");
    // Testa starts at 1: adding 4 and 5 pushes it to 3, then the two reads wrap it to 1 and on to
    // 2, where 5 waits.
    EXPECT_EQ(ring.Testa, 2);
    EXPECT_EQ(ring.Conta, 1);
    // An empty text is an item like any other.
    AccodaBuffer(ring, "");
    EXPECT_EQ(ring.Conta, 2);

    // A second InitBuffer discards the two items still queued.
    InitBuffer(ring, 3);
    EXPECT_EQ(ring.Conta, 0);
    EXPECT_EQ(ring.Testa, 1);
    EXPECT_EQ(PrelevaBuffer(ring), "");
}

TEST(BufferCircolare, SenzaCapacitaIgnoraTutto)
{
    for (qint16 capacita : {0, -4}) {
        BufferCircolare ring;
        InitBuffer(ring, capacita);
        AccodaBuffer(ring, "A");
        EXPECT_EQ(ring.Conta, 0);
        // A negative capacity is stored as given, not clamped to 0.
        EXPECT_EQ(ring.Capacita, capacita);
        EXPECT_EQ(PrelevaBuffer(ring), "");
    }
}

} // namespace
} // namespace velkor
