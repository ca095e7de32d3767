/*
 * Fits polynomials by least squares and evaluates them. PolyFitting sums the normal equations from
 * the powers made by FKT, GaussianFitting solves them in place, and CalcFitting applies the
 * resulting coefficients in the same order of powers.
 */
#include "chart/series/functions/ZuzPoly.h"

#include "chart/core/ZuzConst.h"
#include "rtl/Exceptions.h"

#include <cmath>
#include <utility>

void FKT(int32_t N, long double X, TDegreeVector& Powers)
{
  Powers[0] = 1;
  for (int32_t I = 1; I < N; ++I)
    Powers[static_cast<size_t>(I)] = Powers[static_cast<size_t>(I - 1)] * X;
}

long double CalcFitting(int32_t N, const TDegreeVector& Coefficients, long double X)
{
  TDegreeVector Powers{};
  FKT(N, X, Powers);
  long double S = 0;
  for (int32_t I = 0; I < N; ++I)
    S += Coefficients[static_cast<size_t>(I)] * Powers[static_cast<size_t>(I)];
  return S;
}

void PolyFitting(int32_t NumPoints, int32_t N, const TFitPoints& X, const TFitPoints& Y, TDegreeVector& Answer)
{
  const auto Count = static_cast<size_t>(std::max(NumPoints, 0));
  const auto Size = static_cast<size_t>(N);
  // Each sum runs over the points in order, as over stored columns of
  // powers, without storing them: the same sums in the same order, in
  // constant memory.
  TDegreeMatrix A{};
  TDegreeVector B{};
  TDegreeVector Powers{};
  for (size_t P = 0; P < Count; ++P) {
    FKT(N, X[P], Powers);
    // Points (0, 1) and (1, 3) with N = 2 give A the rows (2, 1) and (1, 1) and B the values 4 and
    // 3, solved as 1 + 2x.
    for (size_t I = 0; I < Size; ++I) {
      for (size_t J = 0; J < Size; ++J)
        A[I][J] += Powers[I] * Powers[J];
      B[I] += Powers[I] * Y[P];
    }
  }
  // Starting from Answer keeps its entries from N on.
  TDegreeVector Solution = Answer;
  if (GaussianFitting(N, A, B, Solution, 1e-15L) == 0)
    throw Exception(ZuzMsg_FittingError);
  Answer = Solution;
}

long double GaussianFitting(int32_t N, TDegreeMatrix& A, TDegreeVector& B, TDegreeVector& Solution, long double Eps)
{
  const auto Size = static_cast<size_t>(N);
  int32_t Swaps = 0;
  for (size_t I = 0; I + 1 < Size; ++I) {
    size_t R = I;
    for (size_t K = I + 1; K < Size; ++K)
      if (std::fabs(A[K][I]) > std::fabs(A[R][I]))
        R = K;
    if (R != I) {
      for (size_t C = I; C < Size; ++C)
        std::swap(A[I][C], A[R][C]);
      std::swap(B[I], B[R]);
      ++Swaps;
    }
    if (std::fabs(A[I][I]) < Eps)
      return 0;
    for (size_t Row = I + 1; Row < Size; ++Row) {
      const long double C = A[Row][I] / A[I][I];
      for (size_t D = I + 1; D < Size; ++D)
        A[Row][D] -= C * A[I][D];
      B[Row] -= C * B[I];
    }
  }
  // The loop above leaves the last pivot untested. The Size test comes first because Size - 1
  // would wrap around at 0.
  if (Size == 0 || std::fabs(A[Size - 1][Size - 1]) < Eps)
    return 0;
  long double Det = 1;
  TDegreeVector Result = Solution;
  for (size_t J = Size; J-- > 0;) {
    long double S = 0;
    for (size_t L = J + 1; L < Size; ++L)
      S += A[J][L] * Result[L];
    Result[J] = (B[J] - S) / A[J][J];
    Det *= A[J][J];
  }
  Solution = Result;
  // Each row swap flips the sign of the determinant.
  return Swaps % 2 ? -Det : Det;
}
