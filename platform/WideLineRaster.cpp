#include "platform/WideLineRaster.h"

#include <QImage>
#include <QPainter>
#include <QPen>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace {

struct TTarget {
  uchar* Bits;
  qsizetype Stride;
  int Left, Top, Right, Bottom; // the clip, right and bottom exclusive
  uint32_t Color;               // premultiplied
  uint32_t Alpha;               // 0..255
  bool Opaque;
  bool KeepAlpha; // 32-bit RGB: the alpha byte stays 0xFF
};

// Source over: the colour scaled by Cover (0..256), the pixel by the rest.
inline void Blend(uint32_t* P, uint32_t C, uint32_t Cover, bool KeepAlpha)
{
  const uint32_t A = ((C >> 24) * Cover) >> 8;
  const uint32_t Rest = 256 - A;
  const uint32_t D = *P;
  const uint32_t SRB = ((C & 0x00FF00FFu) * Cover >> 8) & 0x00FF00FFu;
  const uint32_t SAG = (((C >> 8) & 0x00FF00FFu) * Cover >> 8) & 0x00FF00FFu;
  const uint32_t DRB = ((D & 0x00FF00FFu) * Rest >> 8) & 0x00FF00FFu;
  const uint32_t DAG = (((D >> 8) & 0x00FF00FFu) * Rest >> 8) & 0x00FF00FFu;
  uint32_t R = (SRB + DRB) | ((SAG + DAG) << 8);
  if (KeepAlpha)
    R |= 0xFF000000u;
  *P = R;
}

inline uint32_t* PixelAt(const TTarget& T, int X, int Y)
{
  return reinterpret_cast<uint32_t*>(T.Bits + Y * T.Stride) + X;
}

inline void Put(const TTarget& T, uint32_t* P, float Share)
{
  if (Share <= 0)
    return;
  if (Share >= 1 && T.Opaque) {
    *P = T.Color;
    return;
  }
  const uint32_t Cover = static_cast<uint32_t>(std::min(Share, 1.0f) * 256.0f + 0.5f);
  if (Cover)
    Blend(P, T.Color, Cover, T.KeepAlpha);
}

// The band [Low, High) across one column (row) at Pos, cut to Min..Max.
template <class FPixel>
void Band(const TTarget& T, float Low, float High, int Min, int Max, FPixel Pixel)
{
  const int First = static_cast<int>(std::floor(Low));
  const int Last = static_cast<int>(std::ceil(High)) - 1;
  for (int I = std::max(First, Min); I <= std::min(Last, Max - 1); ++I) {
    const float Share = std::min(float(I + 1), High) - std::max(float(I), Low);
    Put(T, Pixel(I), Share);
  }
}

void Segment(const TTarget& T, float X0, float Y0, float X1, float Y1, float Half)
{
  float DX = X1 - X0, DY = Y1 - Y0;
  if (std::fabs(DX) >= std::fabs(DY)) {
    if (DX == 0)
      return;
    if (DX < 0) {
      std::swap(X0, X1);
      std::swap(Y0, Y1);
      DX = -DX;
      DY = -DY;
    }
    const float Slope = DY / DX;
    const float Thick = Half * std::sqrt(1 + Slope * Slope);
    // The columns whose centres lie in [X0, X1).
    const int C0 = std::max(static_cast<int>(std::ceil(X0 - 0.5f)), T.Left);
    const int C1 = std::min(static_cast<int>(std::ceil(X1 - 0.5f)), T.Right);
    for (int C = C0; C < C1; ++C) {
      const float Mid = Y0 + Slope * (float(C) + 0.5f - X0);
      Band(T, Mid - Thick, Mid + Thick, T.Top, T.Bottom, [&](int Row) { return PixelAt(T, C, Row); });
    }
  } else {
    if (DY < 0) {
      std::swap(X0, X1);
      std::swap(Y0, Y1);
      DX = -DX;
      DY = -DY;
    }
    const float Slope = DX / DY;
    const float Thick = Half * std::sqrt(1 + Slope * Slope);
    const int R0 = std::max(static_cast<int>(std::ceil(Y0 - 0.5f)), T.Top);
    const int R1 = std::min(static_cast<int>(std::ceil(Y1 - 0.5f)), T.Bottom);
    for (int R = R0; R < R1; ++R) {
      const float Mid = X0 + Slope * (float(R) + 0.5f - Y0);
      uint32_t* Row = PixelAt(T, 0, R);
      Band(T, Mid - Thick, Mid + Thick, T.Left, T.Right, [&](int Col) { return Row + Col; });
    }
  }
}

} // namespace

bool RasterWideSegments(QImage& Image, std::span<const QPointF> Points, double Width, QRgb Color, const QRect& Clip)
{
  const QImage::Format F = Image.format();
  if (F != QImage::Format_RGB32 && F != QImage::Format_ARGB32_Premultiplied)
    return false;
  const QRect Area = Clip.intersected(Image.rect());
  if (Points.size() < 2 || Area.isEmpty() || qAlpha(Color) == 0)
    return true;
  TTarget T;
  T.Bits = Image.bits();
  T.Stride = Image.bytesPerLine();
  T.Left = Area.left();
  T.Top = Area.top();
  T.Right = Area.right() + 1;
  T.Bottom = Area.bottom() + 1;
  T.Color = qPremultiply(Color);
  T.Alpha = qAlpha(Color);
  T.Opaque = T.Alpha == 255;
  T.KeepAlpha = F == QImage::Format_RGB32;
  const float Half = static_cast<float>(Width / 2);
  // A dense line puts many points in one pixel column (row): the segments
  // between them run up and down the same band. Where every pixel of such
  // a band is painted over whole in an opaque colour (whole coordinates, a
  // pen of even width), painting the span of the run once leaves the same
  // pixels as painting each of its segments in turn.
  const bool Whole = T.Opaque && Half == std::floor(Half);
  const auto IsWhole = [](double V) { return V == std::floor(V); };
  const size_t N = Points.size();
  for (size_t I = 1; I < N;) {
    const QPointF& A = Points[I - 1];
    const QPointF& B = Points[I];
    const bool Column = A.x() == B.x(), Row = A.y() == B.y();
    if (Whole && (Column || Row) && IsWhole(Column ? A.x() : A.y())) {
      double Low = Column ? std::min(A.y(), B.y()) : std::min(A.x(), B.x());
      double High = Column ? std::max(A.y(), B.y()) : std::max(A.x(), B.x());
      size_t J = I + 1;
      for (; J < N && (Column ? Points[J].x() == A.x() : Points[J].y() == A.y()); ++J) {
        const double V = Column ? Points[J].y() : Points[J].x();
        Low = std::min(Low, V);
        High = std::max(High, V);
      }
      if (Column)
        Segment(T, float(A.x()), float(Low), float(A.x()), float(High), Half);
      else
        Segment(T, float(Low), float(A.y()), float(High), float(A.y()), Half);
      I = J;
      continue;
    }
    Segment(T, float(A.x()), float(A.y()), float(B.x()), float(B.y()), Half);
    ++I;
  }
  return true;
}

namespace {

// The painter's multiplication of each byte of X by A / 255, rounded.
inline uint32_t ByteMul(uint32_t X, uint32_t A)
{
  uint32_t T = (X & 0x00FF00FFu) * A;
  T = ((T + ((T >> 8) & 0x00FF00FFu) + 0x00800080u) >> 8) & 0x00FF00FFu;
  X = ((X >> 8) & 0x00FF00FFu) * A;
  X = (X + ((X >> 8) & 0x00FF00FFu) + 0x00800080u) & 0xFF00FF00u;
  return X | T;
}

// Source over of S (a premultiplied colour already scaled by its
// coverage) on Count pixels Step apart, as the painter blends a span.
template <bool KeepAlpha>
inline uint32_t Over(uint32_t Pixel, uint32_t S, uint32_t Rest)
{
  uint32_t R = S + ByteMul(Pixel, Rest);
  if constexpr (KeepAlpha)
    R |= 0xFF000000u;
  return R;
}

template <bool KeepAlpha>
void BlendRun(uint32_t* P, qsizetype Step, int Count, uint32_t S)
{
  const uint32_t Rest = 255 - (S >> 24);
  // Along a row the compiler blends several pixels at a time.
  if (Step == 1) {
    for (int I = 0; I < Count; ++I)
      P[I] = Over<KeepAlpha>(P[I], S, Rest);
    return;
  }
  for (int I = 0; I < Count; ++I, P += Step)
    *P = Over<KeepAlpha>(*P, S, Rest);
}

// Down a column pair: the left pixel of each row takes S0, the right one
// S1, in one pass over the rows.
template <bool KeepAlpha>
void BlendPairRun(uint32_t* P, qsizetype Step, int Count, uint32_t S0, uint32_t S1)
{
  const uint32_t Rest0 = 255 - (S0 >> 24), Rest1 = 255 - (S1 >> 24);
  for (int I = 0; I < Count; ++I, P += Step) {
    P[0] = Over<KeepAlpha>(P[0], S0, Rest0);
    P[1] = Over<KeepAlpha>(P[1], S1, Rest1);
  }
}

void BlendRun(uint32_t* P, qsizetype Step, int Count, uint32_t Premultiplied, uint32_t Cover, bool KeepAlpha)
{
  if (Count <= 0)
    return;
  const uint32_t S = Cover == 255 ? Premultiplied : ByteMul(Premultiplied, Cover);
  if (KeepAlpha)
    BlendRun<true>(P, Step, Count, S);
  else
    BlendRun<false>(P, Step, Count, S);
}

} // namespace

bool RasterThinAxisLine(QImage& Image, const QPointF& A, const QPointF& B, bool Capped, QRgb Color, const QRect& Clip)
{
  const QImage::Format F = Image.format();
  if (F != QImage::Format_RGB32 && F != QImage::Format_ARGB32_Premultiplied)
    return false;
  const bool Row = A.y() == B.y(), Column = A.x() == B.x();
  if (Row == Column) // a slant, or a single point
    return false;
  const auto IsWhole = [](double V) { return V == std::floor(V) && std::fabs(V) < 1.0e7; };
  if (!IsWhole(A.x()) || !IsWhole(A.y()) || !IsWhole(B.x()) || !IsWhole(B.y()))
    return false;
  const QRect Area = Clip.intersected(Image.rect());
  if (Area.isEmpty() || qAlpha(Color) == 0)
    return true;
  // Along the line: [From, To) pixels whole; across: the pixel before the
  // line (Across - 1) and the one after it (Across).
  int From = static_cast<int>(Row ? std::min(A.x(), B.x()) : std::min(A.y(), B.y()));
  int To = static_cast<int>(Row ? std::max(A.x(), B.x()) : std::max(A.y(), B.y()));
  const int Across = static_cast<int>(Row ? A.y() : A.x());
  const uint32_t C = qPremultiply(Color);
  const bool KeepAlpha = F == QImage::Format_RGB32;
  uchar* Bits = Image.bits();
  const qsizetype Stride = Image.bytesPerLine();
  const int AlongLow = Row ? Area.left() : Area.top(), AlongHigh = Row ? Area.right() + 1 : Area.bottom() + 1;
  const int AcrossLow = Row ? Area.top() : Area.left(), AcrossHigh = Row ? Area.bottom() + 1 : Area.right() + 1;
  // Along a row the pixels are next to each other, down a column a line
  // apart.
  const qsizetype Step = Row ? 1 : Stride / 4;
  const auto Pixel = [&](int Along, int Side) {
    const int X = Row ? Along : Side, Y = Row ? Side : Along;
    return reinterpret_cast<uint32_t*>(Bits + Y * Stride) + X;
  };
  const int Low = std::max(From, AlongLow), High = std::min(To, AlongHigh);
  // A column with both its sides inside goes down the rows once.
  const bool Pair = Column && Low < High && Across - 1 >= AcrossLow && Across < AcrossHigh;
  if (Pair) {
    const uint32_t S0 = ByteMul(C, 127), S1 = ByteMul(C, 128);
    if (KeepAlpha)
      BlendPairRun<true>(Pixel(Low, Across - 1), Step, High - Low, S0, S1);
    else
      BlendPairRun<false>(Pixel(Low, Across - 1), Step, High - Low, S0, S1);
  }
  for (int K = 0; K < 2; ++K) {
    const int Side = Across - 1 + K;
    if (Side < AcrossLow || Side >= AcrossHigh)
      continue;
    const uint32_t Cover = 127 + K;
    if (Low < High && !Pair)
      BlendRun(Pixel(Low, Side), Step, High - Low, C, Cover, KeepAlpha);
    if (Capped)
      for (const int I : {From - 1, To})
        if (I >= AlongLow && I < AlongHigh)
          BlendRun(Pixel(I, Side), Step, 1, C, Cover / 2, KeepAlpha);
  }
  return true;
}

bool RasterWideAxisLine(QImage& Image, const QPointF& A, const QPointF& B, double Width, QRgb Color, const QRect& Clip)
{
  const QImage::Format F = Image.format();
  if (F != QImage::Format_RGB32 && F != QImage::Format_ARGB32_Premultiplied)
    return false;
  const bool Row = A.y() == B.y(), Column = A.x() == B.x();
  if (Row == Column || qAlpha(Color) != 255 || !(Width >= 2 && Width <= 1024) || Width != 2 * std::floor(Width / 2))
    return false;
  const auto IsWhole = [](double V) { return V == std::floor(V) && std::fabs(V) < 1.0e7; };
  if (!IsWhole(A.x()) || !IsWhole(A.y()) || !IsWhole(B.x()) || !IsWhole(B.y()))
    return false;
  // The rectangle of whole pixels the line covers: from one end to the
  // other along it, half the width either side of it across.
  const int Half = static_cast<int>(Width / 2);
  const int Along0 = static_cast<int>(Row ? std::min(A.x(), B.x()) : std::min(A.y(), B.y()));
  const int Along1 = static_cast<int>(Row ? std::max(A.x(), B.x()) : std::max(A.y(), B.y()));
  const int Across = static_cast<int>(Row ? A.y() : A.x());
  const QRect Covered = Row ? QRect(QPoint(Along0, Across - Half), QPoint(Along1 - 1, Across + Half - 1))
                            : QRect(QPoint(Across - Half, Along0), QPoint(Across + Half - 1, Along1 - 1));
  const QRect Area = Covered.intersected(Clip).intersected(Image.rect());
  if (Area.isEmpty())
    return true;
  const uint32_t C = qPremultiply(Color);
  // The image's bits once: asking for each row's scan line checks the
  // image's sharing again, which costs more than the two pixels an axis
  // line puts on the row.
  uchar* Bits = Image.bits();
  const qsizetype Stride = Image.bytesPerLine();
  const int Count = Area.width();
  for (int Y = Area.top(); Y <= Area.bottom(); ++Y) {
    auto* Line = reinterpret_cast<uint32_t*>(Bits + Y * Stride) + Area.left();
    std::fill(Line, Line + Count, C);
  }
  return true;
}

namespace {

// The pixels of one axis about a shape's coordinates: each coordinate's
// two pixels (the one before the line and the one after it), and the runs
// between them, each with its pixel in the cut-short copy.
struct TOutlineAxis {
  struct TRun {
    int From, To; // real pixels, To exclusive
    int Copy;     // pixel of the copy
  };
  std::vector<int> Coordinates; // distinct, ascending
  std::vector<int> Copies;      // each coordinate in the copy
  std::vector<TRun> Runs;
  int Size = 0; // of the copy

  explicit TOutlineAxis(std::vector<int> Values)
  {
    std::sort(Values.begin(), Values.end());
    Values.erase(std::unique(Values.begin(), Values.end()), Values.end());
    Coordinates = std::move(Values);
    // Gaps of up to three pixels stay as they are; a longer one keeps a
    // single pixel between the two coordinates' own.
    int C = 3;
    for (size_t I = 0; I < Coordinates.size(); ++I) {
      if (I > 0)
        C += std::min(Coordinates[I] - Coordinates[I - 1], 3);
      Copies.push_back(C);
    }
    Size = C + 3;
    for (size_t I = 0; I < Coordinates.size(); ++I) {
      const int X = Coordinates[I];
      const int Start = I > 0 ? std::max(X - 1, Coordinates[I - 1] + 1) : X - 1;
      for (int P = Start; P <= X; ++P)
        Runs.push_back({P, P + 1, Copies[I] + (P - X)});
      if (I + 1 < Coordinates.size() && Coordinates[I + 1] - 1 > X + 1)
        Runs.push_back({X + 1, Coordinates[I + 1] - 1, Copies[I] + 1});
    }
  }

  double Copy(double Value) const
  {
    const auto It = std::lower_bound(Coordinates.begin(), Coordinates.end(), static_cast<int>(Value));
    return Copies[static_cast<size_t>(It - Coordinates.begin())];
  }
};

} // namespace

bool RasterThinOutline(QImage& Image, std::span<const QPointF> Points, bool Rectangle, const QPen& Pen,
                       const QRect& Clip)
{
  const QImage::Format F = Image.format();
  if (F != QImage::Format_RGB32 && F != QImage::Format_ARGB32_Premultiplied)
    return false;
  if (Pen.widthF() != 1 || Pen.isCosmetic() || Pen.style() != Qt::SolidLine ||
      Pen.brush().style() != Qt::SolidPattern || Pen.color().alpha() != 255)
    return false;
  if (Rectangle ? Points.size() != 2 : Points.size() < 2)
    return false;
  const auto IsWhole = [](double V) { return V == std::floor(V) && std::fabs(V) < 1.0e7; };
  std::vector<int> Xs, Ys;
  for (size_t I = 0; I < Points.size(); ++I) {
    const QPointF& P = Points[I];
    if (!IsWhole(P.x()) || !IsWhole(P.y()))
      return false;
    if (!Rectangle && I > 0 && P.x() != Points[I - 1].x() && P.y() != Points[I - 1].y())
      return false; // a slant
    Xs.push_back(static_cast<int>(P.x()));
    Ys.push_back(static_cast<int>(P.y()));
  }
  if (Rectangle && (Xs[0] >= Xs[1] || Ys[0] >= Ys[1]))
    return false;
  const QRect Area = Clip.intersected(Image.rect());
  if (Area.isEmpty())
    return true;
  const TOutlineAxis X(Xs), Y(Ys);
  // The copy, stroked by the painter twice: in opaque black over nothing,
  // where each pixel's alpha is the pen's coverage of it, and in the pen's
  // colour over the pixels of the image that the copy's pixels stand for.
  QImage Cover(X.Size, Y.Size, QImage::Format_ARGB32_Premultiplied);
  QImage Over(X.Size, Y.Size, F);
  if (Cover.isNull() || Over.isNull())
    return false;
  Cover.fill(0);
  Over.fill(0);
  const QRect Whole = Image.rect();
  for (const TOutlineAxis::TRun& Row : Y.Runs)
    for (const TOutlineAxis::TRun& Column : X.Runs)
      if (Whole.contains(Column.From, Row.From))
        Over.setPixel(Column.Copy, Row.Copy, Image.pixel(Column.From, Row.From));
  const auto Stroke = [&](QImage& On, const QPen& With) {
    QPainter P(&On);
    P.setRenderHint(QPainter::Antialiasing);
    P.setPen(With);
    P.setBrush(Qt::NoBrush);
    if (Rectangle) {
      const double L = X.Copy(Xs[0]), T = Y.Copy(Ys[0]);
      P.drawRect(QRectF(L, T, X.Copy(Xs[1]) - L, Y.Copy(Ys[1]) - T));
    } else {
      std::vector<QPointF> Copied;
      for (const QPointF& Pt : Points)
        Copied.emplace_back(X.Copy(Pt.x()), Y.Copy(Pt.y()));
      P.drawPolyline(Copied.data(), static_cast<int>(Copied.size()));
    }
  };
  QPen Black(Pen);
  Black.setColor(Qt::black);
  Stroke(Cover, Black);
  Stroke(Over, Pen);
  // A pixel that stands for itself alone takes the painter's own pixel;
  // one of a run along a side, the colour blended once at its coverage.
  // Sides that overlap along a run (the painter blends twice there) are
  // left to the painter.
  const auto Single = [](const TOutlineAxis::TRun& R) { return R.To - R.From == 1; };
  const auto CoverAt = [&](const TOutlineAxis::TRun& Row, const TOutlineAxis::TRun& Column) {
    return reinterpret_cast<const uint32_t*>(Cover.constScanLine(Row.Copy))[Column.Copy] >> 24;
  };
  for (const TOutlineAxis::TRun& Row : Y.Runs)
    for (const TOutlineAxis::TRun& Column : X.Runs)
      if (!(Single(Row) && Single(Column))) {
        const uint32_t C = CoverAt(Row, Column);
        if (C != 0 && C != 127 && C != 128)
          return false;
      }
  const uint32_t Colour = qPremultiply(Pen.color().rgba());
  const bool KeepAlpha = F == QImage::Format_RGB32;
  uchar* Bits = Image.bits();
  const qsizetype Stride = Image.bytesPerLine();
  for (const TOutlineAxis::TRun& Row : Y.Runs) {
    const int Top = std::max(Row.From, Area.top()), Bottom = std::min(Row.To, Area.bottom() + 1);
    if (Top >= Bottom)
      continue;
    const auto* Painted = reinterpret_cast<const uint32_t*>(Over.constScanLine(Row.Copy));
    for (const TOutlineAxis::TRun& Column : X.Runs) {
      const uint32_t C = CoverAt(Row, Column);
      const int Left = std::max(Column.From, Area.left()), Right = std::min(Column.To, Area.right() + 1);
      if (C == 0 || Left >= Right)
        continue;
      if (Single(Row) && Single(Column)) {
        reinterpret_cast<uint32_t*>(Bits + Top * Stride)[Left] = Painted[Column.Copy];
        continue;
      }
      uint32_t* First = reinterpret_cast<uint32_t*>(Bits + Top * Stride) + Left;
      if (Right - Left == 1) {
        BlendRun(First, Stride / 4, Bottom - Top, Colour, C, KeepAlpha);
        continue;
      }
      for (int R = Top; R < Bottom; ++R, First += Stride / 4)
        BlendRun(First, 1, Right - Left, Colour, C, KeepAlpha);
    }
  }
  return true;
}
