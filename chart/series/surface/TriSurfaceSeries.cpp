/*
 * Draws scattered XYZ points as a triangulated surface and finds the triangle under a mouse
 * position. Value changes only mark the triangulation dirty; before a paint, DoBeforeDrawValues
 * has Triangulate rebuild it through callbacks that the triangulator uses to read and renumber
 * points. DrawAllValues then either sorts and paints flat polygons itself or passes the triangles
 * to the canvas, which may keep a cached surface. Triangulator vertices are numbered from 1 and
 * are not value indexes, so PointOf must translate them before values, colours or positions are
 * looked up. Clicked depends on which drawing path ran last.
 */
#include "chart/series/surface/TriSurfaceSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "platform/Application.h"
#include "platform/Canvas.h"
#include "platform/Published.h"

#include <QTimer>

#include <algorithm>
#include <cmath>

namespace {
using Tri = TTriSurfaceSeries;
// The reference exists for its initialiser, which publishes the class during static
// initialisation. The two boolean defaults match the initial values of FFastBrush and FHide in the
// class, and should change together with them.
[[maybe_unused]] const TClassInfo& TriSurfaceSeriesClass =
    PublishClass<Tri>("TTriSurfaceSeries", "TCustom3DPaletteSeries",
                      {
                          PropObj("Border", &Tri::Border, &Tri::SetBorder),
                          PropObj("Brush", &Tri::Brush, &Tri::SetBrush),
                          PropBool("FastBrush", &Tri::FastBrush, &Tri::SetFastBrush, false),
                          PropBool("HideTriangles", &Tri::HideTriangles, &Tri::SetHide, true),
                          PropObj("Pen", &Tri::Pen, &Tri::SetPen),
                      });
} // namespace

TCustomTriSurfaceSeries::TCustomTriSurfaceSeries(TComponent* AOwner) : TCustom3DPaletteSeries(AOwner)
{
  // Edits to the border pen go through CanvasChanged, so they also drop the cached surface.
  FBorder = std::make_unique<TZuzHiddenPen>([this](TObject* Sender) { CanvasChanged(Sender); });
  FBorder->InitColor(0xFFFFFF);
  // CreateTriangles fails at once if one of these three callbacks is unset. They receive vertex
  // numbers, which GetX and GetZ translate with PointOf.
  ITriangulator.GetX = [this](int32_t I) { return GetX(I); };
  ITriangulator.GetZ = [this](int32_t I) { return GetZ(I); };
  ITriangulator.SetXYZ = [this](int32_t Dest, int32_t Source) { SetXYZ(Dest, Source); };
  ITriangulator.ImprovedTriangles = true;
}

// Defined here because the header only forward-declares the pen and cached surface types, and
// unique_ptr needs complete types to delete them.
TCustomTriSurfaceSeries::~TCustomTriSurfaceSeries() = default;

String TCustomTriSurfaceSeries::ClassName() const { return QStringLiteral("TCustomTriSurfaceSeries"); }

String TTriSurfaceSeries::ClassName() const { return QStringLiteral("TTriSurfaceSeries"); }

String TCustomTriSurfaceSeries::GetEditorClass() const { return QStringLiteral("TTriSurfaceSeriesEditor"); }

void TCustomTriSurfaceSeries::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TCustomTriSurfaceSeries*>(Source)) {
    ITriangulator.ImprovedTriangles = S->ITriangulator.ImprovedTriangles;
    FHide = S->FHide;
  }
  TCustom3DPaletteSeries::Assign(Source);
}

void TCustomTriSurfaceSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TCustomTriSurfaceSeries*>(Source))
    FBorder->Assign(S->FBorder.get());
  TCustom3DPaletteSeries::AssignFormatting(Source);
}

void TCustomTriSurfaceSeries::FreeCached() { ICachedSurface.reset(); }

// The list and ILastTriangle are reset together, since Clicked uses ILastTriangle as an index into
// FTriangles.
void TCustomTriSurfaceSeries::ClearTriangles()
{
  FTriangles.clear();
  ILastTriangle = -1;
}

void TCustomTriSurfaceSeries::CanvasChanged(TObject* Sender)
{
  TCustom3DPaletteSeries::CanvasChanged(Sender);
  FreeCached();
}

void TCustomTriSurfaceSeries::ChangedAxisScale()
{
  TCustom3DPaletteSeries::ChangedAxisScale();
  FreeCached();
}

// Nothing is rebuilt here, so adding many points in a row costs one triangulation at the next
// Triangulate call.
void TCustomTriSurfaceSeries::NotifyValue(TValueEvent ValueEvent, int32_t ValueIndex)
{
  TCustom3DPaletteSeries::NotifyValue(ValueEvent, ValueIndex);
  IDirtyTriangles = true;
}

// ---------------------------------------------------------------------------
// Triangulation

int32_t TCustomTriSurfaceSeries::PointOf(int32_t Vertex) const
{
  // With 5 points the fresh table maps the numbers 1 to 5 to the values 1, 2, 3, 4 and 0. Outside
  // the table the same rule is applied directly, without the merging of coinciding points.
  if (Vertex >= 0 && static_cast<size_t>(Vertex) < IPointOf.size())
    return IPointOf[static_cast<size_t>(Vertex)];
  return Vertex == Count() ? 0 : Vertex;
}

double TCustomTriSurfaceSeries::GetX(int32_t Index) const { return XValue(PointOf(Index)); }

double TCustomTriSurfaceSeries::GetZ(int32_t Index) const { return ZValues()->Value[size_t(PointOf(Index))]; }

// Called while coinciding points are merged. With 5 points where numbers 1 and 3 share a place,
// CreateTriangles calls SetXYZ(3, 5): number 3 then stands for value 0, and number 5 drops out of
// use.
void TCustomTriSurfaceSeries::SetXYZ(int32_t Dest, int32_t Source)
{
  // The stored values stay as they are: the number Dest only stands for
  // the point Source from now on.
  if (Dest >= 0 && Source >= 0 && static_cast<size_t>(Dest) < IPointOf.size() &&
      static_cast<size_t>(Source) < IPointOf.size())
    IPointOf[static_cast<size_t>(Dest)] = IPointOf[static_cast<size_t>(Source)];
}

void TCustomTriSurfaceSeries::Triangulate()
{
  const int32_t N = Count();
  if (N <= 2) {
    ITriangulator.NumTriangles = 0;
    ITriangulator.NumLines = 0;
    IPointOf.clear();
    IDirtyTriangles = false;
    return;
  }
  // Both the triangulation and the cached surface built from it survive this return.
  if (CacheTriangles && !IDirtyTriangles)
    return;
  FreeCached();
  // Point numbers 1 .. N cover every point, number N standing for point 0.
  IPointOf.resize(static_cast<size_t>(N) + 1);
  // The table must be complete before CreateTriangles runs, because its first reads already go
  // through PointOf. Refilling it also undoes the merges of the previous run.
  for (int32_t I = 0; I <= N; ++I)
    IPointOf[static_cast<size_t>(I)] = I == N ? 0 : I;
  // The triangulator works on the numbers 1 to NumPoints - 1, hence N + 1 to cover all N points.
  const bool Done = ITriangulator.CreateTriangles(N + 1);
  // Cleared on failure too, so with CacheTriangles set the same data is not tried again until a
  // value notification marks it dirty.
  IDirtyTriangles = false;
  if (!Done) {
    SetActive(false);
    throw ETriSurfaceException(ZuzMsg_TriSurfaceSimilar);
  }
}

void TCustomTriSurfaceSeries::DoBeforeDrawValues()
{
  TCustom3DPaletteSeries::DoBeforeDrawValues();
  // Read before Triangulate, which clears the flag. The test at the end needs to know whether the
  // triangulation was carried over from an earlier paint, as then a surface cached for the old
  // axis rectangle may still exist.
  const bool WasDirty = IDirtyTriangles || !CacheTriangles;
  try {
    Triangulate();
  } catch (const ETriSurfaceException& E) {
    // Told once the paint is over, as any error the program does not
    // catch: the user learns why the series went off.
    QTimer::singleShot(0, [Text = E.Message()] { HandleApplicationException(ETriSurfaceException(Text)); });
    ITriangulator.NumTriangles = 0;
    ITriangulator.NumLines = 0;
    return;
  }
  if (!WasDirty && AxisRectChanged())
    FreeCached();
}

// Takes a value index, so vertex numbers from IPT or IPL must pass through PointOf first.
TPoint3D TCustomTriSurfaceSeries::CalcPointResult(int32_t ValueIndex) const
{
  return TPoint3D{CalcXPos(ValueIndex), CalcYPos(ValueIndex), CalcZPos(ValueIndex)};
}

// Triangle T occupies IPT[3T - 2] to IPT[3T], with slot 0 unused: triangle 1 has the entries 1 to
// 3, triangle 2 the entries 4 to 6. TriangleIndex must therefore lie between 1 and NumTriangles.
void TCustomTriSurfaceSeries::TrianglePoints(int32_t TriangleIndex, TTrianglePoints3D& P) const
{
  for (int32_t K = 0; K < 3; ++K)
    P[size_t(K)] = CalcPointResult(PointOf(ITriangulator.IPT[size_t(3 * TriangleIndex - 2 + K)]));
}

void TCustomTriSurfaceSeries::CalcTriPoints(int32_t TriangleIndex, TTrianglePoints3D& P, TTriangleColors3D& Colors,
                                            TTriangleIndexes& Indexes) const
{
  TrianglePoints(TriangleIndex, P);
  for (int32_t K = 0; K < 3; ++K) {
    Indexes[size_t(K)] = PointOf(ITriangulator.IPT[size_t(3 * TriangleIndex - 2 + K)]);
    Colors[size_t(K)] = GetValueColor(Indexes[size_t(K)]);
  }
}

// ---------------------------------------------------------------------------
// Drawing

void TCustomTriSurfaceSeries::DrawAllValues()
{
  // Stays -1 unless the sorted path below paints something, which sends Clicked to its projecting
  // loop instead of a list left from an earlier paint.
  ILastTriangle = -1;
  if (!FParent || (!Pen()->Visible() && Brush()->Style() == bsClear))
    return;
  TCanvas3D* C = FParent->InternalCanvas();
  C->AssignBrush(Brush());
  C->AssignVisiblePenColor(Pen(), Pen()->Color());
  std::unique_ptr<TZuzBlend> Blend;
  if (Transparency() > 0)
    Blend = C->BeginBlending(TRect{}, Transparency());
  const int32_t NT = ITriangulator.NumTriangles;

  // Sorting here is needed only for solid triangles on a canvas that cannot rotate fully in 3D.
  // Other cases go to TriSurface.
  if (FHide && !C->SupportsFullRotation() && Brush()->Style() == bsSolid) {
    ClearTriangles();
    // Larger Z is painted first on a normal depth axis. An inverted axis reverses that and so does
    // a view from behind, so the two together cancel out.
    bool Descending = !FParent->DepthAxis()->Inverted();
    if (FParent->View3D() && FParent->View3DOptions()->BackFaced())
      Descending = !Descending;
    FTriangles.reserve(static_cast<size_t>(std::max(0, NT)));
    for (int32_t T = 1; T <= NT; ++T) {
      TTriangle Node;
      Node.Index = T;
      // A triangle is sorted by its largest corner Z, whichever way the sort runs: corners at 2, 5
      // and 3 give 5.
      double Z = -HUGE_VAL;
      for (int32_t K = 0; K < 3; ++K)
        Z = std::max(Z, ZValues()->Value[size_t(PointOf(ITriangulator.IPT[size_t(3 * T - 2 + K)]))]);
      Node.Z = Z;
      TTrianglePoints3D P3;
      TrianglePoints(T, P3);
      C->TrianglePointsTo2D(P3, Node.P);
      Node.Color = GetValueColor(PointOf(ITriangulator.IPT[size_t(3 * T - 2)]));
      FTriangles.push_back(Node);
    }
    // Far to near; equal depths keep their order.
    std::stable_sort(FTriangles.begin(), FTriangles.end(), [Descending](const TTriangle& A, const TTriangle& B) {
      return Descending ? A.Z > B.Z : A.Z < B.Z;
    });
    // DC stays null unless the fast brush is both requested and available, and the null then
    // selects the ordinary brush in the loop.
    TCanvas* DC = nullptr;
    if (FFastBrush && C->CheckFastBrush())
      DC = C->Handle();
    C->SetAntiAlias(false);
    for (size_t I = 0; I < FTriangles.size(); ++I) {
      const TTriangle& Node = FTriangles[I];
      if (DC && ZuzSetDCBrushColor)
        ZuzSetDCBrushColor(DC, Node.Color);
      else
        C->Brush()->SetColor(Node.Color);
      // Blending was begun with an empty rectangle, so a canvas without alpha needs the bounds of
      // each polygon before it is painted.
      if (Blend && !C->SupportsAlpha())
        Blend->SetRectangle(PolygonBounds(Node.P));
      C->Polygon(Node.P);
      if (Blend)
        Blend->DoBlend(Transparency());
      // Advanced after each polygon, so Clicked looks only at entries that have been painted.
      ILastTriangle = static_cast<int32_t>(I);
    }
    C->SetAntiAlias(true);
    if (DC)
      DC->SelectDCBrush(false);
  } else {
    // Without Reuse3D a surface left from an earlier paint must not reach TriSurface.
    if (!Reuse3D)
      FreeCached();
    C->TriSurface(
        NT, Reuse3D, Normals, Blend.get(), Transparency(),
        [this](int32_t I, TTrianglePoints3D& P, TTriangleColors3D& Colors, TTriangleIndexes& Indexes) {
          CalcTriPoints(I, P, Colors, Indexes);
        },
        ICachedSurface);
  }
  // Begun with the transparency: ended with it, blend object or not.
  if (Transparency() > 0)
    C->EndBlending(std::move(Blend));

  // Outline segment J has its end vertices in IPL[3J - 2] and IPL[3J - 1]; the third entry is a
  // triangle number and is not needed here. Drawn after blending has ended, the border does not
  // take part in the transparency.
  if (FBorder->Visible()) {
    C->AssignVisiblePenColor(FBorder.get(), FBorder->Color());
    for (int32_t J = 1; J <= ITriangulator.NumLines; ++J) {
      const TPoint3D A = CalcPointResult(PointOf(ITriangulator.IPL[size_t(3 * J - 2)]));
      const TPoint3D B = CalcPointResult(PointOf(ITriangulator.IPL[size_t(3 * J - 1)]));
      C->MoveTo3D(A);
      C->LineTo3D(B);
    }
  }
  SaveChartRect();
}

void TCustomTriSurfaceSeries::DrawMark(int32_t ValueIndex, const String& Text, TSeriesMarkPosition& Position)
{
  Marks()->ZPosition = CalcZPos(ValueIndex);
  Marks()->ApplyArrowLength(Position);
  TCustom3DPaletteSeries::DrawMark(ValueIndex, Text, Position);
}

int32_t TCustomTriSurfaceSeries::Clicked(int32_t X, int32_t Y)
{
  const TPoint P{X, Y};
  // The list was painted far to near, so scanning it backwards meets the topmost triangle first.
  // The result is the triangle number in Index, not the position in the sorted list.
  if (ILastTriangle >= 0) {
    for (int32_t I = ILastTriangle; I >= 0; --I)
      if (PointInPolygon(P, FTriangles[size_t(I)].P))
        return FTriangles[size_t(I)].Index;
    return -1;
  }
  if (!FParent)
    return -1;
  TCanvas3D* C = FParent->InternalCanvas();
  // With no sorted list the corners are projected afresh and tested in number order, without
  // regard to depth.
  for (int32_t T = 1; T <= ITriangulator.NumTriangles; ++T) {
    TTrianglePoints3D P3;
    TrianglePoints(T, P3);
    TTrianglePoints P2;
    C->TrianglePointsTo2D(P3, P2);
    if (PointInPolygon(P, P2))
      return T;
  }
  return -1;
}

// ---------------------------------------------------------------------------
// Gallery and samples

void TCustomTriSurfaceSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  // The order matters: SetSubGallery expects these three at 2, 3 and 4, which relies on the base
  // class adding two entries before them.
  TCustom3DPaletteSeries::CreateSubGallery(AddSubChart);
  AddSubChart(ZuzMsg_WireFrame);
  AddSubChart(ZuzMsg_NoLine);
  AddSubChart(ZuzMsg_Border);
}

void TCustomTriSurfaceSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  auto* S = dynamic_cast<TCustomTriSurfaceSeries*>(ASeries);
  if (!S || Index < 2 || Index > 4) {
    TCustom3DPaletteSeries::SetSubGallery(ASeries, Index);
    return;
  }
  if (Index == 2)
    S->Brush()->SetStyle(bsClear);
  else if (Index == 3)
    S->Pen()->SetVisible(false);
  else
    S->Border()->SetVisible(true);
}

int32_t TCustomTriSurfaceSeries::AddSampleValues(int32_t NumValues, bool)
{
  // Three points are the fewest that can form a triangle.
  const int32_t N = std::max(3, NumValues);
  int32_t Last = -1;
  for (int32_t I = 0; I < N; ++I) {
    const int32_t X = RandomValue(1000) - 500;
    const int32_t Z = RandomValue(1000) - 500;
    const float U = 0.01f * X, W = 0.01f * Z;
    // The familiar "peaks" test surface, with X and Z scaled by 0.01. At X = Z = 0 it gives 3/e -
    // 1/(3e), about 0.98.
    const float Y = 3 * (1 - U) * (1 - U) * std::exp(-U * U - (W + 1) * (W + 1)) -
                    10 * (0.2f * U - U * U * U - W * W * W * W * W) * std::exp(-U * U - W * W) -
                    (1.0f / 3) * std::exp(-(U + 1) * (U + 1) - W * W);
    Last = AddXYZ(X, Y, Z);
  }
  return Last;
}

void TCustomTriSurfaceSeries::PrepareForGallery()
{
  TCustom3DPaletteSeries::PrepareForGallery();
  FillSampleValues(0);
}

// ---------------------------------------------------------------------------
// Properties

void TCustomTriSurfaceSeries::SetBorder(TZuzHiddenPen* Value) { FBorder->Assign(Value); }

void TCustomTriSurfaceSeries::SetFastBrush(bool Value)
{
  // Where the brush colour function is unavailable the request is ignored and the property keeps
  // its value.
  if (ZuzSetDCBrushColor)
    FFastBrush = Value;
}

void TCustomTriSurfaceSeries::SetHide(bool Value) { SetBooleanProperty(FHide, Value); }

void RegisterTriSurfaceSeries()
{
  RegisterZuzSeries(ClassInfoFor<TTriSurfaceSeries>(), &ZuzMsg_GalleryTriSurface, &ZuzMsg_Gallery3D, 1);
}

void UnRegisterTriSurfaceSeries() { UnRegisterZuzSeries({ClassInfoFor<TTriSurfaceSeries>()}); }
