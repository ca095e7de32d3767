/*
 * Keeps map polygons as collection items, with their vertices in a private point series and their
 * label, colour and Z in the owning map series at the same index. A vertex edit travels from the
 * point series' notification to DataChanged, which drops what was derived from the vertices,
 * invalidates the map's value bounds and repaints. Bounds, centroid and concavity are worked out
 * again when next asked for. Code that writes the value vectors directly bypasses that
 * notification and has to mark the lists modified and call DataChanged itself. Adding, deleting
 * and exchanging polygons must keep the map's lists in step with the collection, since the index
 * is the only link between them.
 */
#include "chart/series/map/MapPolygon.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/FloatXY.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzTransform.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/BackImage.h"
#include "chart/core/LabelsList.h"
#include "chart/core/SeriesLegend.h"
#include "chart/series/map/MapSeries.h"
#include "platform/Filer.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"
#include "rtl/RtlMath.h"

#include <algorithm>

namespace {
using PolyPub = TZuzPolygon;
[[maybe_unused]] const TClassInfo& ZuzPolygonClass = PublishClass<PolyPub>(
    "TZuzPolygon", "TCollectionItem",
    {
        PropObj("Brush", &PolyPub::Brush, &PolyPub::SetBrush),
        PropBool("Closed", &PolyPub::Closed, &PolyPub::SetClosed, true),
        PropStr("Code", &PolyPub::Code, &PolyPub::SetCode),
        // Whether the polygon has a colour of its own decides, not the value:
        // an own white (what a polygon without a map reads) is still its own.
        PropColor("Color", &PolyPub::Color, &PolyPub::SetColor).Stored(&PolyPub::IsColorStored),
        PropObj("Gradient", &PolyPub::Gradient, &PolyPub::SetGradient).Stored(&PolyPub::IsGradientStored),
        PropObj("Offset", &PolyPub::Offset, &PolyPub::SetOffset),
        PropBool("ParentBrush", &PolyPub::ParentBrush, &PolyPub::SetParentBrush, true),
        PropBool("ParentPen", &PolyPub::ParentPen, &PolyPub::SetParentPen, true),
        PropObj("Pen", &PolyPub::Pen, &PolyPub::SetPen),
        PropObj("Picture", &PolyPub::Picture, &PolyPub::SetPicture).Stored(&PolyPub::IsPictureStored),
        PropFloat("Size", &PolyPub::Size, &PolyPub::SetSize),
        PropStr("Text", &PolyPub::Text, &PolyPub::SetText),
        PropInt("Transparency", &PolyPub::Transparency, &PolyPub::SetTransparency, 0),
        // Read back, a True makes the brush the polygon's own: written only
        // when it already is, so one following a clear map brush keeps following.
        PropBool("Transparent", &PolyPub::Transparent, &PolyPub::SetTransparent, false)
            .Stored(&PolyPub::IsTransparentStored),
        PropFloat("Z", &PolyPub::Z, &PolyPub::SetZ),
    });
[[maybe_unused]] const TClassInfo& ZuzPolygonListClass =
    PublishClass<TZuzPolygonList>("TZuzPolygonList", "TOwnedCollection");
[[maybe_unused]] const TClassInfo& PolygonSeriesClass = PublishClass<TPolygonSeries>("TPolygonSeries", "TChartSeries");

} // namespace

// ---------------------------------------------------------------------------
// TPolygonSeries

TPolygonSeries::TPolygonSeries(TZuzPolygon* APolygon) : TChartSeries(nullptr), FPolygon(APolygon)
{
  // Vertices must stay in the order they were added: sorting them by X would join the outline's
  // points in a different sequence.
  XValues()->SetOrder(loNone);
}

String TPolygonSeries::ClassName() const { return QStringLiteral("TPolygonSeries"); }

void TPolygonSeries::NotifyValue(TValueEvent ValueEvent, int32_t ValueIndex)
{
  TChartSeries::NotifyValue(ValueEvent, ValueIndex);
  // The polygon's destructor sets IDestroying and clears FPolygon first, so notifications sent
  // during teardown stop here. While the map is loading, vertices do not each trigger an
  // invalidation and a repaint.
  if (IDestroying || !FPolygon)
    return;
  if (FPolygon->ParentSeries && FPolygon->ParentSeries->ILoading)
    return;
  FPolygon->DataChanged();
}

void TPolygonSeries::SetActive(bool Value)
{
  TChartSeries::SetActive(Value);
  // Only shown polygons span the axes.
  if (FPolygon && FPolygon->ParentSeries)
    FPolygon->ParentSeries->InvalidateValueBounds();
  if (FPolygon)
    FPolygon->RepaintSeries();
}

void TPolygonSeries::SetSeriesColor(TColor AColor)
{
  TChartSeries::SetSeriesColor(AColor);
  // The colour goes on to the map's value only while this series has no chart. The range test
  // covers a polygon whose index has no value in the map.
  if (!ParentChart() && FPolygon && FPolygon->ParentSeries) {
    const int32_t I = FPolygon->Index();
    if (I >= 0 && I < FPolygon->ParentSeries->Count())
      FPolygon->ParentSeries->SetValueColor(I, AColor);
  }
}

void TPolygonSeries::PrepareLegendCanvas(int32_t ValueIndex, TColor& BackColor, TBrushStyle& BrushStyle)
{
  TChartSeries::PrepareLegendCanvas(ValueIndex, BackColor, BrushStyle);
  if (!FPolygon || !FPolygon->ParentSeries)
    return;
  TMapSeries* Map = FPolygon->ParentSeries;
  Map->DoBeforeDrawChart();
  // Asks for the gradient without creating one. Under a visible gradient the brush colour is left
  // alone, because DrawLegendShape then paints the symbol with the gradient.
  const TZuzGradient* G = FPolygon->GradientIfAny();
  if ((!G || !G->Visible()) && Map->ParentChart())
    Map->ParentChart()->InternalCanvas()->Brush()->SetColor(FPolygon->Color());
}

void TPolygonSeries::CanvasChanged(TObject* Sender)
{
  // The map is told as well, since it is the map that draws with this pen and brush.
  if (FPolygon && FPolygon->ParentSeries)
    FPolygon->ParentSeries->CanvasChanged(Sender);
  TChartSeries::CanvasChanged(Sender);
}

void TPolygonSeries::DrawLegendShape(int32_t ValueIndex, const TRect& Rect)
{
  TZuzGradient* G = FPolygon ? FPolygon->GradientIfAny() : nullptr;
  TMapSeries* Map = FPolygon ? FPolygon->ParentSeries : nullptr;
  if (G && G->Visible() && Map && Map->ParentChart()) {
    TCanvas3D* C = Map->ParentChart()->InternalCanvas();
    // The canvas fills a gradient only under a brush that is not clear,
    // and a transparent polygon's own brush is.
    C->Brush()->SetStyle(bsSolid);
    G->Draw(C, Rect);
  } else
    TChartSeries::DrawLegendShape(ValueIndex, Rect);
}

void TPolygonSeries::FillSampleValues(int32_t) {}

// Adds nothing and returns the index of the last existing vertex: 3 for four vertices, -1 for
// none.
int32_t TPolygonSeries::AddSampleValues(int32_t, bool) { return Count() - 1; }

// ---------------------------------------------------------------------------
// TZuzPolygon

TZuzPolygon::TZuzPolygon(TCollection* ACollection) : TCollectionItem(ACollection)
{
  // ParentSeries stays null for a polygon without a collection, or in one whose owner is not a
  // map. Methods that use the map test for this.
  if (ACollection)
    ParentSeries = dynamic_cast<TMapSeries*>(ACollection->Owner());
  FPoints = std::make_unique<TPolygonSeries>(this);
  FOffset = std::make_unique<TFloatXY>([this](TObject*) { OffsetChanged(); });
  // Comes last, so that the map meets a polygon whose points and offset already exist.
  if (ParentSeries)
    ParentSeries->EnsureShapeCount();
}

TZuzPolygon::~TZuzPolygon()
{
  ITriangleCached.reset();
  // Both links are cut before the point series is freed. Otherwise a notification from its
  // teardown would call DataChanged on a half-destroyed polygon.
  FPoints->IDestroying = true;
  FPoints->FPolygon = nullptr;
  FPoints.reset();
  FGradient.reset();
  Transform.reset();
  FOffset.reset();
  // Groups and parts refer to the polygon by address: they must forget it
  // whichever way it goes (a detached polygon has no ParentSeries left).
  TMapSeries* Map = Collection() ? dynamic_cast<TMapSeries*>(Collection()->Owner()) : nullptr;
  if (Map && !Map->IDestroying)
    Map->ShapeRemoved(this);
  // Takes the map's value at this index away too, so that later polygons still match their values.
  // The index can still be read because the base class part is destroyed only afterwards. Nothing
  // is deleted if ParentSeries was cleared or the map itself is being destroyed.
  if (ParentSeries && !ParentSeries->IDestroying && ParentSeries->Count() > 0) {
    const int32_t I = Index();
    if (I >= 0 && I < ParentSeries->Count())
      ParentSeries->DoDelete(I);
  }
}

String TZuzPolygon::ClassName() const { return QStringLiteral("TZuzPolygon"); }

void TZuzPolygon::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TZuzPolygon*>(Source);
  if (!S) {
    TCollectionItem::Assign(Source);
    return;
  }
  FClosed = S->FClosed;
  FCode = S->FCode;
  // A source without a gradient passes null, which drops the gradient this polygon had.
  SetGradient(S->FGradient.get());
  FParentBrush = S->FParentBrush;
  FParentPen = S->FParentPen;
  FPoints->Brush()->Assign(S->FPoints->Brush());
  FPoints->Pen()->Assign(S->FPoints->Pen());
  // As the own brush and pen: a copy that dropped them would look different.
  if (S->IsPictureStored())
    Picture()->Assign(S->Picture());
  FPoints->AssignValues(S->FPoints.get());
  FSize = S->FSize;
  FTransparency = S->FTransparency;
  FOffset->Assign(S->FOffset.get());
  // Set after the vertices are copied: if copying them leads to DataChanged, that resets the
  // concavity to pcUnknown and would wipe out the copied answer.
  IConcave = S->IConcave;
  IPointsDone = false;
}

void TZuzPolygon::DefineProperties(TFiler* Filer)
{
  TCollectionItem::DefineProperties(Filer);
  Filer->DefineBinaryProperty(
      QStringLiteral("Data"), [this](TStream& S) { FPoints->ReadData(S); },
      [this](TStream& S) { FPoints->WriteData(S); }, ParentSeries && ParentSeries->ManualData);
}

void TZuzPolygon::RepaintSeries()
{
  if (ParentSeries)
    ParentSeries->Repaint();
}

TZuzBrush* TZuzPolygon::Brush() const { return FPoints->Brush(); }
void TZuzPolygon::SetBrush(TZuzBrush* Value) { FPoints->SetBrush(Value); }
TZuzPen* TZuzPolygon::Pen() const { return FPoints->Pen(); }
void TZuzPolygon::SetPen(TZuzPen* Value) { FPoints->SetPen(Value); }

TBackImage* TZuzPolygon::Picture() { return FPoints->Legend()->Picture(); }

void TZuzPolygon::SetPicture(TBackImage* Value) { Picture()->Assign(Value); }

// Looks through LegendIfAny and PictureIfAny so that the question creates nothing. Calling
// Picture() here would make the picture and turn the answer into yes.
bool TZuzPolygon::IsPictureStored() const
{
  const TSeriesLegend* L = FPoints->LegendIfAny();
  return L && L->PictureIfAny();
}

void TZuzPolygon::SetClosed(bool Value) { ChangeSetting(FClosed, Value); }

void TZuzPolygon::SetCode(const String& Value) { ChangeSetting(FCode, Value); }

// Reads the colour the map would draw with. A polygon with no value in a map gives white.
TColor TZuzPolygon::Color() const
{
  const int32_t I = Index();
  if (ParentSeries && I >= 0 && I < ParentSeries->Count())
    return ParentSeries->GetValueColor(I);
  return static_cast<TColor>(0xFFFFFF);
}

void TZuzPolygon::SetColor(TColor Value) { FPoints->SetSeriesColor(Value); }

// Looks at the map's raw entry rather than Color(), which also returns palette colours: clDefault
// means that the polygon has no colour of its own.
bool TZuzPolygon::IsColorStored() const
{
  const int32_t I = Index();
  return ParentSeries && I >= 0 && I < ParentSeries->Count() && ParentSeries->InternalColor(I) != clDefault;
}

TZuzGradient* TZuzPolygon::Gradient()
{
  return FGradient.Get([this] { return MakeGradient(); });
}

std::unique_ptr<TZuzGradient> TZuzPolygon::MakeGradient()
{
  // The callback looks up ParentSeries when the gradient changes, not when it is made, so after
  // the polygon is detached a change notifies no map.
  return std::make_unique<TZuzGradient>([this](TObject* Sender) {
    if (ParentSeries)
      ParentSeries->CanvasChanged(Sender);
  });
}

void TZuzPolygon::SetGradient(TZuzGradient* Value)
{
  FGradient.Set(Value, [this] { return MakeGradient(); });
}

void TZuzPolygon::SetOffset(TFloatXY* Value) { FOffset->Assign(Value); }

void TZuzPolygon::SetParentBrush(bool Value) { ChangeSetting(FParentBrush, Value); }

void TZuzPolygon::SetParentPen(bool Value) { ChangeSetting(FParentPen, Value); }

void TZuzPolygon::SetSize(float Value) { ChangeSetting(FSize, Value); }

String TZuzPolygon::Text() const { return ParentSeries ? ParentSeries->XLabel(Index()) : String(); }

void TZuzPolygon::SetText(const String& Value)
{
  if (!ParentSeries)
    return;
  ParentSeries->SetXLabel(Index(), Value);
  ParentSeries->ClearLegend();
}

void TZuzPolygon::SetTransparency(uint8_t Value) { ChangeSetting(FTransparency, Value); }

// Answers for the brush in effect: the map's while ParentBrush is on and there is a map, otherwise
// the polygon's own.
bool TZuzPolygon::Transparent() const
{
  const TZuzBrush* B = (FParentBrush && ParentSeries) ? ParentSeries->Brush() : FPoints->Brush();
  return B->Style() == bsClear;
}

bool TZuzPolygon::IsTransparentStored() const { return !FParentBrush; }

void TZuzPolygon::SetTransparent(bool Value)
{
  // Either value gives the polygon its own brush, since changing the map's brush would affect the
  // other polygons that follow it. False sets bsSolid, so a patterned own brush loses its pattern.
  SetParentBrush(false);
  FPoints->Brush()->SetStyle(Value ? bsClear : bsSolid);
}

double TZuzPolygon::Z() const
{
  const int32_t I = Index();
  if (ParentSeries && I >= 0 && I < ParentSeries->Count())
    return ParentSeries->ZValues()->Value[static_cast<size_t>(I)];
  return 0;
}

void TZuzPolygon::SetZ(double Value)
{
  const int32_t I = Index();
  if (!ParentSeries || I < 0 || I >= ParentSeries->Count())
    return;
  TChartValueList* L = ParentSeries->ZValues();
  // Written straight into the vector, so the list has to be marked modified by hand for its
  // derived figures to be renewed.
  L->Value[static_cast<size_t>(I)] = Value;
  L->SetModified(true);
  ParentSeries->ClearLegend();
  ParentSeries->Repaint();
}

int32_t TZuzPolygon::AddXY(double X, double Y) { return FPoints->AddXY(X, Y, String(), clDefault); }

String TZuzPolygon::GetDisplayName() const
{
  const String T = Text();
  if (!T.isEmpty())
    return T;
  if (!FCode.isEmpty())
    return FCode;
  return TCollectionItem::GetDisplayName();
}

// Goes one level deep: parts of a part are not followed. If B and C are parts of A, asking B gives
// A, B, C, while asking A gives B, C without A itself.
TZuzPolygons TZuzPolygon::Siblings() const
{
  TZuzPolygons Result;
  if (!ParentSeries)
    return Result;
  const TZuzPolygon* Parent = ParentShape ? ParentShape : this;
  if (ParentShape)
    Result.push_back(ParentShape);
  TZuzPolygonList* L = ParentSeries->Shapes();
  for (int32_t I = 0; I < L->Count(); ++I)
    if (L->Get(I)->ParentShape == Parent)
      Result.push_back(L->Get(I));
  return Result;
}

// Both offsets are in value units and simply add up: 1 on the polygon and 5 on the map shift X by
// 6. Without a map only the polygon's own offset counts.
void TZuzPolygon::CalcOffset(float& X, float& Y) const
{
  X = FOffset->X();
  Y = FOffset->Y();
  if (ParentSeries) {
    X += ParentSeries->Offset()->X();
    Y += ParentSeries->Offset()->Y();
  }
}

// A view into the value list, not a copy: adding or removing vertices can leave it dangling, so
// take it anew after a change. Its length is the point count, not the size of the vector.
std::span<const double> TZuzPolygon::VertexX() const
{
  return std::span<const double>(FPoints->XValues()->Value.data(), static_cast<size_t>(FPoints->Count()));
}

std::span<const double> TZuzPolygon::VertexY() const
{
  return std::span<const double>(FPoints->YValues()->Value.data(), static_cast<size_t>(FPoints->Count()));
}

// Top holds the smallest Y value and Bottom the largest, as these are values and not screen rows.
// Without vertices the result is an empty rectangle at the offset: 3, 2, 3, 2 for an offset of (3,
// 2).
TRectF TZuzPolygon::OwnBounds() const
{
  const float OX = FOffset->X(), OY = FOffset->Y();
  if (FPoints->Count() == 0)
    return TRectF{OX, OY, OX, OY};
  return TRectF{
      static_cast<float>(FPoints->XValues()->MinValue() + OX), static_cast<float>(FPoints->YValues()->MinValue() + OY),
      static_cast<float>(FPoints->XValues()->MaxValue() + OX), static_cast<float>(FPoints->YValues()->MaxValue() + OY)};
}

TRectF TZuzPolygon::ValueBounds() const
{
  // OwnBounds already includes the polygon's offset, so only the map's is added here: X values 10
  // to 20 with an own offset of 1 and a map offset of 5 give 16 to 26.
  TRectF R = OwnBounds();
  if (ParentSeries) {
    const float SX = ParentSeries->Offset()->X(), SY = ParentSeries->Offset()->Y();
    R = TRectF{R.Left + SX, R.Top + SY, R.Right + SX, R.Bottom + SY};
  }
  return R;
}

// Returns a copy of the vertices narrowed to float, with neither offset applied.
std::vector<TPointFloat> TZuzPolygon::PointValues() const
{
  const int32_t N = FPoints->Count();
  std::vector<TPointFloat> Result(static_cast<size_t>(N));
  for (int32_t I = 0; I < N; ++I) {
    const size_t U = static_cast<size_t>(I);
    Result[U] =
        TPointFloat{static_cast<float>(FPoints->XValues()->Value[U]), static_cast<float>(FPoints->YValues()->Value[U])};
  }
  return Result;
}

// Moves the vertices themselves and leaves the Offset property alone. An axis with a zero shift is
// not touched, so its list is not marked modified. Because the vectors are written directly,
// DataChanged is called here once for the whole move instead of once per vertex.
void TZuzPolygon::OffsetValues(float X, float Y)
{
  const size_t N = static_cast<size_t>(FPoints->Count());
  if (X != 0) {
    for (size_t I = 0; I < N; ++I)
      FPoints->XValues()->Value[I] += X;
    FPoints->XValues()->SetModified(true);
  }
  if (Y != 0) {
    for (size_t I = 0; I < N; ++I)
      FPoints->YValues()->Value[I] += Y;
    FPoints->YValues()->SetModified(true);
  }
  DataChanged();
}

// The scale comes first and P is added afterwards, so P is not scaled. Writing through the
// references sends no notification, hence the explicit calls at the end.
void TZuzPolygon::DoResize(const TPointFloat& P, float X, float Y)
{
  const size_t N = static_cast<size_t>(FPoints->Count());
  for (size_t I = 0; I < N; ++I) {
    double& VX = FPoints->XValues()->Value[I];
    VX = X * VX + P.x;
    double& VY = FPoints->YValues()->Value[I];
    VY = Y * VY + P.y;
  }
  FPoints->XValues()->SetModified(true);
  FPoints->YValues()->SetModified(true);
  DataChanged();
}

void TZuzPolygon::Resize(float X, float Y)
{
  const std::vector<TPointFloat> V = PointValues();
  if (V.empty())
    return;
  const TRectF B = PolygonBounds(std::span<const TPointFloat>(V));
  const float CX = (B.Left + B.Right) * 0.5f, CY = (B.Top + B.Bottom) * 0.5f;
  // The shift cancels the movement of the centre. With X values 10 to 30 and a factor of 2 the
  // centre is 20 and the shift 20 - 40 = -20, so 10 becomes 0, 30 becomes 40 and the centre stays
  // at 20.
  DoResize(TPointFloat{CX - CX * X, CY - CY * Y}, X, Y);
}

// Works in screen pixels from GetPoints, unlike OwnBounds and ValueBounds. The rectangle has its
// own flag: ClearCachedPoints alone leaves it standing, and FreeCached drops it without dropping
// the points.
TRect TZuzPolygon::Bounds()
{
  if (!IBoundsDone) {
    IBounds = PolygonBounds(std::span<const TPoint>(GetPoints()));
    IBoundsDone = true;
  }
  return IBounds;
}

TPointFloat TZuzPolygon::Centroid()
{
  if (!ICentroidDone) {
    ICentroid = PolygonCentroid(std::span<const TPoint>(GetPoints()));
    ICentroidDone = true;
  }
  return ICentroid;
}

// The answer is kept until DataChanged resets it. Outlines with fewer than three vertices or with
// all of them on one line fail the convexity test, so they count as concave here.
bool TZuzPolygon::IsConcave()
{
  if (IConcave == pcUnknown)
    IConcave = IsConvexPolygon(VertexX(), VertexY()) ? pcNo : pcYes;
  return IConcave == pcYes;
}

TRect TZuzPolygon::PointRect()
{
  // The square ends up as wide as the rounded point size. For a point at X = 100, size 8 gives S =
  // 9 and H = 4, so 97 to 105; size 7 gives S = 8 and H = 4, so 97 to 104. S % 2 makes up for the
  // half lost in the integer division.
  const int32_t S = static_cast<int32_t>(Round(ParentSeries ? ParentSeries->CalcPointSize() : 1.0)) + 1;
  const int32_t H = S / 2;
  const std::vector<TPoint>& P = GetPoints();
  if (P.empty())
    return TRect{};
  return TRect{P[0].X - H + 1, P[0].Y - H + 1, P[0].X + H + (S % 2), P[0].Y + H + (S % 2)};
}

// Clears flags only; the old values stay in place until they are next asked for. The points have a
// flag of their own, which this leaves alone.
void TZuzPolygon::FreeCached()
{
  IBoundsDone = false;
  ICentroidDone = false;
  IVisibleDone = false;
}

// Drops the cached object only; the triangle list in ITriangles stays.
void TZuzPolygon::FreeTriangleCache() { ITriangleCached.reset(); }

// An offset moves the polygon without changing its shape, so the concavity and the triangles are
// kept, unlike in DataChanged.
void TZuzPolygon::OffsetChanged()
{
  FreeCached();
  // The polygon's own offset counts in the axis range.
  if (ParentSeries)
    ParentSeries->InvalidateValueBounds();
  RepaintSeries();
}

// Has to run after every change to the vertex values, as everything reset here is derived from
// them. The map's value bounds are invalidated before the repaint, so that the repaint does not
// work with the old range.
void TZuzPolygon::DataChanged()
{
  IConcave = pcUnknown;
  FreeCached();
  ITriangles.clear();
  IPointsDone = false;
  if (ParentSeries) {
    ParentSeries->InvalidateValueBounds();
    ParentSeries->Repaint();
  }
}

// ---------------------------------------------------------------------------
// TZuzPolygonList

TZuzPolygonList::TZuzPolygonList(TMapSeries* AOwner)
    : TOwnedCollection(AOwner, ClassInfoFor<TZuzPolygon>()), FMap(AOwner)
{
}

String TZuzPolygonList::ClassName() const { return QStringLiteral("TZuzPolygonList"); }

TZuzPolygon* TZuzPolygonList::Add() { return static_cast<TZuzPolygon*>(TCollection::Add()); }

// The static cast relies on the constructor, which registers TZuzPolygon as the item class of this
// collection.
TZuzPolygon* TZuzPolygonList::Get(int32_t Index) const { return static_cast<TZuzPolygon*>(Items(Index)); }

void TZuzPolygonList::Put(int32_t Index, TZuzPolygon* Value) { SetItems(Index, Value); }

// Searches from the start, so of several equal codes the lowest index wins. An empty ACode finds
// the first polygon that has no code.
TZuzPolygon* TZuzPolygonList::GetByCode(const String& ACode) const
{
  for (int32_t I = 0; I < Count(); ++I)
    if (Get(I)->Code().compare(ACode, Qt::CaseInsensitive) == 0)
      return Get(I);
  return nullptr;
}

// Text() reads the label from the map series, so without a map each text is empty and only an
// empty name can match.
TZuzPolygon* TZuzPolygonList::GetByName(const String& AName) const
{
  for (int32_t I = 0; I < Count(); ++I)
    if (Get(I)->Text().compare(AName, Qt::CaseInsensitive) == 0)
      return Get(I);
  return nullptr;
}

void TZuzPolygonList::ExchangeItems(int32_t A, int32_t B)
{
  if (A == B)
    return;
  // Both pointers are fetched before anything moves, because the first SetIndex shifts the items
  // in between. Exchanging 1 and 3 in p, q, r, s first gives p, r, s, q; then s goes to 1, which
  // gives p, s, r, q.
  TZuzPolygon* PA = Get(A);
  TZuzPolygon* PB = Get(B);
  PA->SetIndex(B);
  PB->SetIndex(A);
}

void TZuzPolygonList::Exchange(int32_t A, int32_t B)
{
  // These calls only check the indexes: a bad one raises before any polygon or list has been
  // changed.
  Get(A);
  Get(B);
  ExchangeItems(A, B);
  if (FMap) {
    // Without a colour list there are no own colours to swap. InternalColor gives the raw entries,
    // so a clDefault travels as clDefault and that polygon goes on taking its colour from the
    // palette.
    if (FMap->HasColorList()) {
      const TColor CA = FMap->InternalColor(A), CB = FMap->InternalColor(B);
      FMap->SetValueColor(A, CB);
      FMap->SetValueColor(B, CA);
    }
    const String LA = FMap->XLabel(A), LB = FMap->XLabel(B);
    FMap->SetXLabel(A, LB);
    FMap->SetXLabel(B, LA);
    FMap->ZValues()->Exchange(A, B);
    FMap->ClearLegend();
  }
}

void TZuzPolygonList::Delete(int32_t Index, int32_t ACount)
{
  // Deletes at the same Index each time, because the later items move down by one: Index 2 with a
  // count of 3 removes what were items 2, 3 and 4. A count of zero or less removes nothing.
  for (int32_t I = 0; I < ACount; ++I)
    TCollection::Delete(Index);
}

// ---------------------------------------------------------------------------

bool IsConvexPolygon(std::span<const double> X, std::span<const double> Y)
{
  const size_t N = std::min(X.size(), Y.size());
  if (N < 3)
    return false;
  // Collects the turn directions as bits: 1 for a negative cross product, 2 for a positive one.
  // Once both are set, the value is 3 and the outline turns both ways. Straight vertices give 0
  // and set no bit, so Flags still 0 at the end means that all points are on one line.
  int32_t Flags = 0;
  for (size_t I = 0; I < N; ++I) {
    // The indexes wrap round, so the last two vertices are tested against the first ones. The
    // square (0,0), (1,0), (1,1), (0,1) gives 1 at every corner, so Flags ends as 2 and it is
    // convex.
    const size_t J = (I + 1) % N, K = (I + 2) % N;
    // The differences are taken in double before narrowing to float, which keeps small edges
    // distinct even when the coordinates are large.
    const float Z = static_cast<float>(X[J] - X[I]) * static_cast<float>(Y[K] - Y[J]) -
                    static_cast<float>(Y[J] - Y[I]) * static_cast<float>(X[K] - X[J]);
    if (Z < 0)
      Flags |= 1;
    else if (Z > 0)
      Flags |= 2;
    if (Flags == 3)
      return false;
  }
  return Flags != 0;
}

TRectF MapUnionRect(const TRectF& A, const TRectF& B)
{
  return TRectF{std::min(A.Left, B.Left), std::min(A.Top, B.Top), std::max(A.Right, B.Right),
                std::max(A.Bottom, B.Bottom)};
}

// Both axes must overlap. Spans 0 to 10 and 10 to 20 compare 10 <= 10 and count as touching; 0 to
// 10 and 11 to 20 compare 11 <= 10 and do not.
bool ContainsRect(const TRectF& R1, const TRectF& R2)
{
  return std::max(R1.Left, R2.Left) <= std::min(R1.Right, R2.Right) &&
         std::max(R1.Top, R2.Top) <= std::min(R1.Bottom, R2.Bottom);
}
