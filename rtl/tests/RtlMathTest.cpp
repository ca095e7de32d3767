/*
 * Drives the rounding, truncation, checked arithmetic and tolerant comparison functions through
 * tables of inputs and expected results. Each table test loops over its rows under a trace that
 * names the row, so one failing row is identified and the rest still run. Results are compared
 * exactly wherever the expected value is exact, and errors are checked by exception type and by
 * message. The one piece of shared state touched is the floating point rounding mode, which the
 * test that changes it puts back.
 */
#include "rtl/RtlMath.h"

#include "rtl/Exceptions.h"

#include "rtl/tests/RtlTestSupport.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

#include <cfenv>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <string>

namespace {

// Ties go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Some rows catch the shortcut of
// adding 0.5 and taking the floor: 0.49999999999999994 + 0.5 rounds up to 1.0 in a double, and
// 4503599627370497 + 0.5 rounds to 4503599627370498. The last row is exactly -2^63, the lowest
// value that still fits.
TEST(RtlMathTest, RoundHalvesToEven)
{
  struct Case {
    double X;
    int64_t Expected;
  };
  const Case Cases[] = {
      {2.5, 2},
      {-2.5, -2},
      {3.5, 4},
      {-3.5, -4},
      {0.5, 0},
      {-0.5, 0},
      {1.5, 2},
      {2.4999999, 2},
      {2.5000001, 3},
      {-2.5000001, -3},
      {0.49999999999999994, 0},
      {1e15 + 0.5, 1000000000000000},
      {4503599627370497.0, 4503599627370497},
      {-7, -7},
      {9.2e18, 9200000000000000000},
      {-9223372036854775808.0, INT64_MIN},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.X);
    EXPECT_EQ(Round(C.X), C.Expected);
  }
}

// Counts from unbounded ratios stop at the ends of 32 bits instead of
// wrapping or raising; inside the range they round as Round does.
TEST(RtlMathTest, RoundInt32SaturatedStopsAtTheEndsOfThirtyTwoBits)
{
  constexpr double Inf = std::numeric_limits<double>::infinity();
  struct Case {
    double X;
    int32_t Expected;
  };
  // Saturation must be decided before narrowing to 32 bits. 2147483646.5 is still in range and its
  // tie goes to the even 2147483646, while 2147483648.0 is one past the top and stops at
  // 2147483647. Infinities behave like very large values.
  const Case Cases[] = {
      {2.5, 2},
      {-3.5, -4},
      {2147483646.5, 2147483646},
      {2147483647.4, 2147483647},
      {2147483648.0, 2147483647},
      {1e15, 2147483647},
      {1e303, 2147483647},
      {Inf, 2147483647},
      {-2147483648.4, -2147483648},
      {-2147483649.0, -2147483648},
      {-1e303, -2147483648},
      {-Inf, -2147483648},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.X);
    EXPECT_EQ(RoundInt32Saturated(C.X), C.Expected);
  }
  // NaN has no nearer end to stop at, so it raises instead of saturating.
  EXPECT_THROW(RoundInt32Saturated(std::numeric_limits<double>::quiet_NaN()), EInvalidOp);
}

// Expected values from numpy.round, which also rounds halves to even and
// keeps the sign of a zero.
TEST(RtlMathTest, RoundFloatHalvesToEvenAtAnyMagnitude)
{
  constexpr double Inf = std::numeric_limits<double>::infinity();
  struct Case {
    double X;
    double Expected;
  };
  const Case Cases[] = {
      {2.5, 2.0},
      {-2.5, -2.0},
      {3.5, 4.0},
      {-0.4, -0.0},
      {0.5, 0.0},
      {-0.5, -0.0},
      {2.4999999, 2.0},
      {-3.5000001, -4.0},
      {2251799813685248.5, 2251799813685248.0},
      {4503599627370497.0, 4503599627370497.0},
      {1e300, 1e300},
      {-1e300, -1e300},
      {Inf, Inf},
      {-Inf, -Inf},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.X);
    const double R = RoundFloat(C.X);
    EXPECT_EQ(R, C.Expected);
    // 0.0 and -0.0 compare equal, so the sign bit is checked separately; without it -0.4 could
    // give 0.0 unnoticed.
    EXPECT_EQ(std::signbit(R), std::signbit(C.Expected));
  }
  EXPECT_TRUE(std::isnan(RoundFloat(std::numeric_limits<double>::quiet_NaN())));
}

// A library that changed the rounding mode and left it so must not move
// the results.
TEST(RtlMathTest, RoundingIgnoresTheCurrentRoundingMode)
{
  const int Saved = std::fegetround();
  // The mode outlives the test in this thread, and a failed ASSERT returns early, so the guard
  // restores it on every way out.
  const auto Restore = qScopeGuard([Saved] { std::fesetround(Saved); });
  for (const int Mode : {FE_UPWARD, FE_DOWNWARD, FE_TOWARDZERO}) {
    SCOPED_TRACE(Mode);
    ASSERT_EQ(std::fesetround(Mode), 0);
    // volatile: the values must be rounded at run time, under the mode.
    volatile double Half = 2.5, NegHalf = -3.5, Near = 0.75;
    // Each mode would spoil at least one of these if it were obeyed: upward turns 2.5 into 3,
    // downward turns 0.75 into 0, and toward zero turns -3.5 into -3.
    EXPECT_EQ(RoundFloat(Half), 2.0);
    EXPECT_EQ(RoundFloat(NegHalf), -4.0);
    EXPECT_EQ(RoundFloat(Near), 1.0);
    EXPECT_EQ(Round(Half), 2);
    EXPECT_EQ(RoundInt32(NegHalf), -4);
  }
}

TEST(RtlMathTest, TruncCeilFloorIntFrac)
{
  struct Case {
    double X;
    int64_t Trunc;
    int64_t Ceil;
    int64_t Floor;
    double Int;
    double Frac;
  };
  // Negative rows tell the functions apart: -2.75 truncates to -2, has ceiling -2 and floor -3,
  // and splits into -2.0 and -0.75. Int and Frac add up to the input, and both take its sign. The
  // fractions are exact in binary, so equality is fair.
  const Case Cases[] = {
      {2.75, 2, 3, 2, 2.0, 0.75}, {-2.75, -2, -2, -3, -2.0, -0.75}, {-2.5, -2, -2, -3, -2.0, -0.5},
      {5.0, 5, 5, 5, 5.0, 0.0},   {0.25, 0, 1, 0, 0.0, 0.25},       {-0.25, 0, 0, -1, 0.0, -0.25},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.X);
    EXPECT_EQ(Trunc(C.X), C.Trunc);
    EXPECT_EQ(Ceil(C.X), C.Ceil);
    EXPECT_EQ(Floor(C.X), C.Floor);
    EXPECT_EQ(Int(C.X), C.Int);
    EXPECT_EQ(Frac(C.X), C.Frac);
  }
  EXPECT_EQ(Trunc(-9223372036854775808.0), INT64_MIN);
  // Int returns a double and can hand NaN on, whereas Trunc has no integer for it and raises.
  EXPECT_TRUE(std::isnan(Int(NaN)));
}

TEST(RtlMathTest, CheckedArithmeticResults)
{
  EXPECT_EQ(FDiv(6, 3), 2);
  EXPECT_EQ(FDiv(-1, 4), -0.25);
  EXPECT_EQ(FSqrt(2.25), 1.5);
  EXPECT_EQ(FSqrt(0), 0);
  EXPECT_EQ(FLn(1), 0);
  // exp(2.0) is itself rounded, so this one allows a few units in the last place.
  EXPECT_DOUBLE_EQ(FLn(std::exp(2.0)), 2.0);
  EXPECT_EQ(FPower(2, 10), 1024);
  EXPECT_EQ(FPower(-2, 3), -8);
  EXPECT_EQ(FPower(0, 0), 1);
  EXPECT_EQ(FPower(0, 2), 0);
  EXPECT_EQ(FPower(9, 0.5), 3);
  EXPECT_EQ(FCheck(1.5), 1.5);
  EXPECT_EQ(FCheck(-0.0), 0.0);
}

// Lets a table row state as a value which exception type it expects; the catch clauses below map
// the types back.
enum class Raised { InvalidOp, ZeroDivide, Overflow };

TEST(RtlMathTest, FailuresRaiseTheMathErrors)
{
  struct Case {
    const char* Name;
    std::function<void()> Call;
    Raised Expected;
  };
  // 2^63 is the first double above the int64 range, so it must raise although -2^63 converts. Zero
  // over zero is an invalid operation, not a division by zero. FPower(NaN, 0) needs its own check
  // of the operands, because the C library's pow returns 1 there.
  const Case Cases[] = {
      {"Round(NaN)", [] { Round(NaN); }, Raised::InvalidOp},
      {"Round(inf)", [] { Round(Inf); }, Raised::InvalidOp},
      {"Round(1e19)", [] { Round(1e19); }, Raised::InvalidOp},
      {"Round(-9.3e18)", [] { Round(-9.3e18); }, Raised::InvalidOp},
      {"Round(2^63)", [] { Round(9223372036854775808.0); }, Raised::InvalidOp},
      {"Trunc(2^63)", [] { Trunc(9223372036854775808.0); }, Raised::InvalidOp},
      {"Trunc(-inf)", [] { Trunc(-Inf); }, Raised::InvalidOp},
      {"Trunc(NaN)", [] { Trunc(NaN); }, Raised::InvalidOp},
      {"Ceil(NaN)", [] { Ceil(NaN); }, Raised::InvalidOp},
      {"Floor(-1e300)", [] { Floor(-1e300); }, Raised::InvalidOp},
      {"Frac(inf)", [] { Frac(Inf); }, Raised::InvalidOp},
      {"FDiv(1,0)", [] { FDiv(1, 0); }, Raised::ZeroDivide},
      {"FDiv(-1,-0)", [] { FDiv(-1, -0.0); }, Raised::ZeroDivide},
      {"FDiv(0,0)", [] { FDiv(0, 0); }, Raised::InvalidOp},
      {"FDiv(NaN,1)", [] { FDiv(NaN, 1); }, Raised::InvalidOp},
      {"FDiv(inf,inf)", [] { FDiv(Inf, Inf); }, Raised::InvalidOp},
      {"FDiv(1e308,1e-308)", [] { FDiv(1e308, 1e-308); }, Raised::Overflow},
      {"FSqrt(-1)", [] { FSqrt(-1); }, Raised::InvalidOp},
      {"FSqrt(NaN)", [] { FSqrt(NaN); }, Raised::InvalidOp},
      {"FLn(0)", [] { FLn(0); }, Raised::ZeroDivide},
      {"FLn(-1)", [] { FLn(-1); }, Raised::InvalidOp},
      {"FPower(0,-1)", [] { FPower(0, -1); }, Raised::ZeroDivide},
      {"FPower(-8,1/3)", [] { FPower(-8, 1.0 / 3.0); }, Raised::InvalidOp},
      {"FPower(10,400)", [] { FPower(10, 400); }, Raised::Overflow},
      {"FPower(NaN,0)", [] { FPower(NaN, 0); }, Raised::InvalidOp},
      {"FCheck(NaN)", [] { FCheck(NaN); }, Raised::InvalidOp},
      {"FCheck(inf)", [] { FCheck(Inf); }, Raised::Overflow},
      {"FCheck(-inf)", [] { FCheck(-Inf); }, Raised::Overflow},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // An exception of another type leaves the loop and fails the whole test; a call that raises
    // nothing is recorded and the next row runs.
    try {
      C.Call();
      ADD_FAILURE() << "no exception";
    } catch (const EInvalidOp& E) {
      EXPECT_EQ(C.Expected, Raised::InvalidOp);
      EXPECT_STREQ(E.what(), "Invalid floating point operation");
    } catch (const EZeroDivide& E) {
      EXPECT_EQ(C.Expected, Raised::ZeroDivide);
      EXPECT_STREQ(E.what(), "Floating point division by zero");
    } catch (const EOverflow& E) {
      EXPECT_EQ(C.Expected, Raised::Overflow);
      EXPECT_STREQ(E.what(), "Floating point overflow");
    }
  }
}

} // namespace

TEST(RtlMathTest, SameValueToleranceIsRelativeToTheSmallerMagnitude)
{
  struct Case {
    double A, B, Epsilon;
    bool Expected;
  };
  // An Epsilon of 0 selects the default tolerance, 1e-12 times the magnitude but at least 1e-12.
  // At 1e6 that is 1e-6, so a gap of 5e-7 passes and 2e-6 does not. A gap equal to an explicit
  // tolerance still counts as the same, and NaN matches nothing, itself included, however wide the
  // tolerance.
  const Case Cases[] = {
      {1.0, 1.0 + 5e-13, 0, true},                                // within the 1e-12 floor
      {1.0, 1.0 + 5e-12, 0, false},                               // beyond it
      {0.0, 9e-13, 0, true},                                      // the floor also holds at zero
      {1e6, 1e6 + 5e-7, 0, true},                                 // 1e-12 relative: 1e-6 here
      {1e6, 1e6 + 2e-6, 0, false},  {-1e6, -1e6 - 5e-7, 0, true}, // magnitudes, not signed values
      {1.0, 1.25, 0.25, true},                                    // an explicit tolerance replaces the default
      {1.25, 1.0, 0.2, false},      {NaN, NaN, 0, false},         {1.0, NaN, 1e300, false},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::to_string(C.A) + " " + std::to_string(C.B));
    EXPECT_EQ(SameValue(C.A, C.B, C.Epsilon), C.Expected);
  }
}
