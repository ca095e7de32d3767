#pragma once
// Least-squares polynomial fitting in extended precision (long double, 80
// bits on this platform: the normal equations of a degree-5 fit lose too
// many digits in double). A fit of N coefficients gives
//   y = c[0] + c[1] x + ... + c[N-1] x^(N-1),
// N in 1..MaxPolyCoefficients (the callers check their degree first; these
// routines assume it). No state; any thread.
#include <array>
#include <cstdint>
#include <vector>

constexpr int32_t MaxPolyCoefficients = 20;

using TDegreeVector = std::array<long double, MaxPolyCoefficients>;
using TDegreeMatrix = std::array<TDegreeVector, MaxPolyCoefficients>;
using TFitPoints = std::vector<long double>;

// Powers[k] = X^k for k < N; Powers[0] is 1 whatever N.
void FKT(int32_t N, long double X, TDegreeVector& Powers);

// The polynomial of N coefficients at X; 0 for N < 1.
long double CalcFitting(int32_t N, const TDegreeVector& Coefficients, long double X);

// The N least-squares coefficients of the NumPoints points (X[p], Y[p])
// into Answer, by the normal equations (in constant memory). Raises Exception
// ZuzMsg_FittingError ("Cannot process fitting") when the system is
// singular at a pivot tolerance of 1e-15 (fewer distinct X than
// coefficients, for one); Answer is then unchanged. No scaling: X far from
// 0 fits while its pivots stay above the tolerance, with the accuracy that
// leaves. X and Y hold at least NumPoints values.
void PolyFitting(int32_t NumPoints, int32_t N, const TFitPoints& X, const TFitPoints& Y, TDegreeVector& Answer);

// Solves A Solution = B (N unknowns) by Gaussian elimination with partial
// pivoting; A and B are destroyed. Returns the determinant of A, or 0 when
// a pivot is below Eps in magnitude (Solution is then not written).
long double GaussianFitting(int32_t N, TDegreeMatrix& A, TDegreeVector& B, TDegreeVector& Solution, long double Eps);
