/*
 * Checks that a map series built outside any chart starts out empty.
 */
#include "chart/series/map/MapSeries.h"

#include <gtest/gtest.h>

TEST(MapSeries, Builds) { TMapSeries S(nullptr); EXPECT_EQ(S.Count(), 0); }
