/*
 * Fixes the edge behaviour of the integer vectors and of Rect2D. The vectors neither fail on a bad
 * index nor on division by zero, and their arithmetic wraps at 32 bits. Rect2D is held as centre
 * and size, with its edges following from those.
 */
#include "framework/core/numbers/Vector2Int.h"

#include <gtest/gtest.h>

#include <climits>

#include "framework/core/numbers/Rect2D.h"

namespace vantor {
namespace {

TEST(Vector2IntTest, IndexerOutsideReadsZeroAndIgnoresWrites) {
    Vector2Int v(4, 9);
    EXPECT_EQ(v[0], 4);
    EXPECT_EQ(v[1], 9);
    EXPECT_EQ(v[5], 0);
    v[5] = 3;
    v[-1] = 3;
    EXPECT_EQ(v, Vector2Int(4, 9));
    v[1] = 2;
    EXPECT_EQ(v.y, 2);

    Vector3Int w(1, 2, 3);
    EXPECT_EQ(w[2], 3);
    EXPECT_EQ(w[3], 0);
    w[3] = 8;
    EXPECT_EQ(w, Vector3Int(1, 2, 3));
}

TEST(Vector2IntTest, ArithmeticTruncatesAndWraps) {
    EXPECT_EQ(Vector2Int(7, -7) / 2, Vector2Int(3, -3));
    EXPECT_EQ(Vector2Int(5, 5) / 0, Vector2Int::zero());
    EXPECT_EQ(Vector2Int(INT_MAX, INT_MIN) + Vector2Int(1, -1), Vector2Int(INT_MIN, INT_MAX));
    EXPECT_EQ(-Vector2Int(INT_MIN, 1), Vector2Int(INT_MIN, -1));
    // The true quotient, 2147483648, does not fit, and plain int division would be undefined here;
    // the vector wraps back to INT_MIN.
    EXPECT_EQ(Vector2Int(INT_MIN, 4) / -1, Vector2Int(INT_MIN, -4));
    EXPECT_EQ(Vector2Int(INT_MAX, 0) * 2, Vector2Int(-2, 0));
    EXPECT_EQ(3 * Vector3Int(1, 2, 3), Vector3Int(3, 6, 9));
    EXPECT_EQ(Vector3Int(1, 2, 3) * 3, Vector3Int(3, 6, 9));
    EXPECT_EQ(Vector3Int(9, -9, 1) / 0, Vector3Int::zero());
    EXPECT_EQ(Vector3Int(1, 2, 3) - Vector3Int(3, 2, 1), Vector3Int(-2, 0, 2));
}

TEST(Rect2DTest, EdgesFollowCentreAndSize) {
    Rect2D r(0, 0, 4, 2);
    EXPECT_EQ(r.xMin(), -2);
    EXPECT_EQ(r.xMax(), 2);
    EXPECT_EQ(r.yMin(), -1);
    EXPECT_EQ(r.yMax(), 1);
    EXPECT_TRUE(r.IsInRect(2, 1));  // edges are inside
    EXPECT_FALSE(r.IsInRect(2.01f, 0));

    // Resizing keeps the centre, so both sides move: 0 - 5 and 0 + 5. Moving the centre to 3 later
    // shifts them to -2 and 8.
    r.SetWidth(10);
    EXPECT_EQ(r.xMin(), -5);
    EXPECT_EQ(r.xMax(), 5);
    EXPECT_EQ(r.yMin(), -1);
    EXPECT_EQ(r.yMax(), 1);

    r.SetX(3);
    EXPECT_EQ(r.xMin(), -2);
    EXPECT_EQ(r.xMax(), 8);
    r.SetY(1);
    r.SetHeight(4);
    EXPECT_EQ(r.yMin(), -1);
    EXPECT_EQ(r.yMax(), 3);
}

}  // namespace
}  // namespace vantor
