#include "chart/series/map/MapSeries.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/FloatXY.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvas/ZuzTransform.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/TextShape.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSelected.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/core/ZuzSort.h"
#include "chart/series/map/PolygonGroups.h"
#include "platform/Published.h"
#include "rtl/RtlMath.h"

#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <cmath>

namespace {
using MapPub = TMapSeries;
// Nothing reads this variable; its initialisation publishes the class and its properties.
[[maybe_unused]] const TClassInfo& MapSeriesClass = PublishClass<MapPub>(
    "TMapSeries", "TCustom3DPaletteSeries",
    {
        PropObj("Emboss", &MapPub::Emboss, &MapPub::SetEmboss),
        PropObj("MapLegend", &MapPub::MapLegend, &MapPub::SetMapLegend),
        PropObj("MapMarks", &MapPub::MapMarks, &MapPub::SetMapMarks),
        PropObj("Offset", &MapPub::Offset, &MapPub::SetOffset),
        PropObj("Pointer", &MapPub::Pointer, &MapPub::SetPointer).Stored(&MapPub::IsPointerStored),
        // The pointer does not write its float size: the map writes it,
        // while it has a pointer (without one it reads 1 and makes none).
        PropFloat("PointSize", &MapPub::PointSize, &MapPub::SetPointSize).Stored(&MapPub::IsPointerStored),
        PropEnum("RenderMode", &MapPub::RenderMode, &MapPub::SetRender, MapRenderModeInfo(), rmDefault),
        PropObj("RenderOptions", &MapPub::RenderOptions, &MapPub::SetRenderOptions),
        PropObj("Shadow", &MapPub::Shadow, &MapPub::SetShadow),
        PropObj("Shapes", &MapPub::Shapes, &MapPub::SetShapes),
        PropBool("Transparent", &MapPub::Transparent, &MapPub::SetTransparent, false),
    });

// The twelve sample shapes: a letter and its outline.
struct TMapSampleShape {
  char Text;
  std::vector<std::array<int8_t, 2>> Points;
};
// The table is built at the first call and shared by later ones. Neighbouring outlines have
// corners in common, so the samples fit together like countries.
const std::array<TMapSampleShape, 12>& MapSampleShapes()
{
  // clang-format off
  static const std::array<TMapSampleShape, 12> Shapes{{
      {'A', {{1, 7}, {3, 5}, {4, 5}, {4, 7}, {5, 8}, {5, 9}, {6, 10}, {6, 11}, {4, 11}, {3, 12}, {2, 12}, {1, 11},
             {2, 10}, {2, 8}}},
      {'B', {{5, 4}, {7, 4}, {8, 5}, {8, 6}, {7, 7}, {6, 7}, {5, 8}, {4, 7}, {4, 5}}},
      {'C', {{9, 5}, {10, 6}, {11, 6}, {11, 7}, {12, 8}, {9, 11}, {8, 11}, {7, 12}, {6, 11}, {6, 10}, {5, 9}, {5, 8},
             {6, 7}, {7, 7}, {8, 6}, {8, 5}}},
      {'D', {{12, 5}, {14, 5}, {15, 6}, {14, 7}, {13, 7}, {12, 8}, {11, 7}, {11, 6}}},
      {'E', {{4, 11}, {6, 11}, {7, 12}, {7, 13}, {6, 14}, {6, 15}, {5, 16}, {4, 16}, {3, 15}, {3, 14}, {2, 13}}},
      {'F', {{7, 13}, {8, 14}, {9, 14}, {11, 16}, {10, 17}, {8, 17}, {7, 18}, {6, 18}, {5, 17}, {5, 16}, {6, 15},
             {6, 14}}},
      {'G', {{10, 10}, {12, 12}, {12, 13}, {14, 15}, {13, 16}, {11, 16}, {9, 14}, {8, 14}, {7, 13}, {7, 12}, {8, 11},
             {9, 11}}},
      {'H', {{17, 11}, {19, 13}, {18, 14}, {18, 16}, {17, 17}, {15, 15}, {14, 15}, {13, 14}, {15, 12}, {16, 12}}},
      {'I', {{15, 6}, {16, 6}, {17, 7}, {16, 8}, {15, 8}, {14, 9}, {14, 10}, {13, 11}, {12, 12}, {11, 11}, {10, 10},
             {11, 9}, {12, 8}, {13, 7}, {14, 7}}},
      {'J', {{15, 8}, {16, 8}, {16, 9}, {17, 10}, {17, 11}, {16, 12}, {15, 12}, {13, 14}, {12, 13}, {12, 12}, {14, 10},
             {14, 9}}},
      {'K', {{17, 5}, {19, 5}, {20, 6}, {20, 8}, {19, 8}, {17, 10}, {16, 9}, {16, 8}, {17, 7}, {16, 6}}},
      {'L', {{19, 8}, {20, 8}, {21, 9}, {21, 11}, {19, 13}, {17, 11}, {17, 10}}},
  }};
  // clang-format on
  return Shapes;
}
} // namespace

const TEnumInfo& MapRenderModeInfo()
{
  static const TEnumInfo Info("TMapRenderMode", {"rmDefault", "rm2D", "rm3D"});
  return Info;
}

TMapSeries::TMapSeries(TComponent* AOwner) : TCustom3DPaletteSeries(AOwner)
{
  const TNotifyEvent Changed = [this](TObject* Sender) { CanvasChanged(Sender); };
  // The offset has its own handler because it is part of the cached pixel positions; a mere
  // repaint would reuse the old ones.
  FOffset = std::make_unique<TFloatXY>([this](TObject*) { OffsetChanged(); });
  FEmboss = std::make_unique<TZuzEmboss>(Changed);
  FShadow = std::make_unique<TZuzShadow>(Changed);
  FShapes = std::make_unique<TZuzPolygonList>(this);
  FGroups = std::make_unique<TZuzPolygonGroups>(this);
  XValues()->Internal = true;
  YValues()->Internal = true;
  ZValues()->SetName(ZuzMsg_Value);
  FMapLegend = std::make_unique<TMapLegend>(this);
  FMapMarks = std::make_unique<TMapMarks>(this);
  Marks()->Automatic()->SetMove(false);
  Marks()->SetClip(true);
  CalcVisiblePoints = false;
  // The polygons' values are the points' values: what functions, marks and
  // sorting read.
  YMandatory = false;
  MandatoryValueList = ZValues();
  FRenderOptions = std::make_unique<TMapRenderOptions>(this);
}

TMapSeries::~TMapSeries()
{
  // Set before anything is freed, so that ShapeRemoved returns at once and does not touch members
  // that are already gone.
  IDestroying = true;
  FRenderOptions.reset();
  FGroups.reset();
  FShapes.reset();
  FMapLegend.reset();
  FMapMarks.reset();
  FEmboss.reset();
  FShadow.reset();
  FOffset.reset();
  FPointer.reset();
}

String TMapSeries::ClassName() const { return QStringLiteral("TMapSeries"); }

String TMapSeries::GetEditorClass() const { return QStringLiteral("TMapSeriesEditor"); }

void TMapSeries::DefineProperties(TFiler* Filer)
{
  DontSaveData = !CanSaveData;
  ForceSaveData = false;
  TCustom3DPaletteSeries::DefineProperties(Filer);
}

void TMapSeries::AssignFormatting(TChartSeries* Source)
{
  if (auto* S = dynamic_cast<TMapSeries*>(Source)) {
    FEmboss->Assign(S->FEmboss.get());
    FShadow->Assign(S->FShadow.get());
    // The member is read directly, not through Pointer(), so a source without a pointer is not
    // given one just by being copied.
    SetPointer(S->FPointer.get());
    FTransparent = S->FTransparent;
  }
  TCustom3DPaletteSeries::AssignFormatting(Source);
}

void TMapSeries::Assign(TPersistent* Source)
{
  TCustom3DPaletteSeries::Assign(Source);
  // Set again after the base class has copied the source's settings, to keep what the constructor
  // chose.
  Marks()->Automatic()->SetMove(false);
  if (auto* S = dynamic_cast<TMapSeries*>(Source)) {
    // The values come from the base class; here only polygons that have a value are copied.
    // Existing ones are reused by index and missing ones added.
    const int32_t N = std::min(S->Count(), S->FShapes->Count());
    for (int32_t I = 0; I < N; ++I) {
      TZuzPolygon* P = I < FShapes->Count() ? FShapes->Get(I) : FShapes->Add();
      P->Assign(S->FShapes->Get(I));
    }
    FRender = S->FRender;
    FRenderOptions->Assign(S->FRenderOptions.get());
    FMapLegend->Assign(S->FMapLegend.get());
    FMapMarks->Assign(S->FMapMarks.get());
    FOffset->Assign(S->FOffset.get());
  }
  // The render mode and the polygons were replaced without going through SetRender, so the cached
  // bounds must be dropped here.
  IValueBoundsDone = false;
  ClearLegend();
}

void TMapSeries::SetParentChart(TCustomAxisPanel* Value)
{
  TCustom3DPaletteSeries::SetParentChart(Value);
  // Only a pointer that already exists is told of the new chart; one made later gets the chart in
  // MakePointer.
  if (FPointer.Object())
    FPointer.Object()->SetParent(Value);
}

void TMapSeries::CalcHorizMargins(int32_t& LeftMargin, int32_t& RightMargin)
{
  TCustom3DPaletteSeries::CalcHorizMargins(LeftMargin, RightMargin);
  // An outline is drawn astride the polygon's edge, so those at the border of the chart need room
  // for the pen.
  if (Pen()->Visible()) {
    LeftMargin += Pen()->Width();
    RightMargin += Pen()->Width();
  }
}

void TMapSeries::CalcVerticalMargins(int32_t& TopMargin, int32_t& BottomMargin)
{
  TCustom3DPaletteSeries::CalcVerticalMargins(TopMargin, BottomMargin);
  ++BottomMargin;
  if (Pen()->Visible()) {
    TopMargin += Pen()->Width();
    BottomMargin += Pen()->Width();
  }
}

void TMapSeries::DoBeforeDrawChart()
{
  TCustom3DPaletteSeries::DoBeforeDrawChart();
  // The ordinary legend is used for all styles but the palette.
  DefaultLegend = FMapLegend->Style() != lsPalette;
}

void TMapSeries::DoBeforeDrawValues()
{
  TCustom3DPaletteSeries::DoBeforeDrawValues();
  // The cached points are pixels, so they are worthless once the axis rectangle has moved or
  // changed size.
  if (AxisRectChanged())
    FreeCached();
}

void TMapSeries::ChangedAxisScale()
{
  TCustom3DPaletteSeries::ChangedAxisScale();
  FreeCached();
  // A legend of visible polygons only depends on the axis range and must be built again; otherwise
  // a zoom leaves it unchanged.
  if (FMapLegend->Style() != lsPalette && FMapLegend->VisibleOnly)
    ClearLegend();
}

// ---------------------------------------------------------------------------
// Values and polygons

int32_t TMapSeries::AddXY(double AXValue, double AYValue, const String& ALabel, TColor AColor)
{
  const int32_t Result = TCustom3DPaletteSeries::AddXY(AXValue, AYValue, ALabel, AColor);
  // A polygon is added for an accepted value, except when EnsureShapeCount is adding values for
  // polygons that exist already, or when the component is being read and ILoading is not set.
  // FShapes is tested because it may not exist yet.
  if (Result != -1 && !IAdding && (ILoading || !(ComponentState() & csLoading)) && FShapes)
    FShapes->Add();
  return Result;
}

void TMapSeries::EnsureShapeCount()
{
  // The flag keeps AddXY from adding a polygon for each value, which would move the loop's goal on
  // by one each turn. The guard puts the old state back on every way out.
  const bool Old = IAdding;
  IAdding = true;
  const auto Restore = qScopeGuard([this, Old] { IAdding = Old; });
  while (Count() < FShapes->Count()) {
    // AddXY has no parameter for the map's value, so it is set beforehand.
    ZValues()->SetTempValue(0);
    // A vetoed add would otherwise loop for ever.
    if (AddXY(0, 0, String(), clDefault) == -1)
      break;
  }
}

void TMapSeries::Delete(int32_t ValueIndex)
{
  TCustom3DPaletteSeries::Delete(ValueIndex);
  if (ValueIndex < FShapes->Count()) {
    // The link to the series is cut before the removal, so the polygon no longer refers to this
    // series while it goes. A value without a polygon is simply deleted.
    FShapes->Get(ValueIndex)->ParentSeries = nullptr;
    FShapes->TCollection::Delete(ValueIndex);
  }
  IValueBoundsDone = false;
  ClearLegend();
}

void TMapSeries::Delete(int32_t Start, int32_t Quantity, bool RemoveGap)
{
  TCustom3DPaletteSeries::Delete(Start, Quantity, RemoveGap);
  // The later polygons move down after each removal, so the index stays the same: Start 2 and
  // Quantity 3 remove the old polygons 2, 3 and 4. The loop ends early if there are fewer polygons
  // than values.
  for (int32_t I = 0; I < Quantity && Start < FShapes->Count(); ++I) {
    FShapes->Get(Start)->ParentSeries = nullptr;
    FShapes->TCollection::Delete(Start);
  }
  IValueBoundsDone = false;
  ClearLegend();
}

// Removes the value alone and leaves the polygon list untouched, unlike Delete.
void TMapSeries::DoDelete(int32_t ValueIndex) { TCustom3DPaletteSeries::Delete(ValueIndex); }

void TMapSeries::Clear()
{
  TCustom3DPaletteSeries::Clear();
  // A chart file replaces the values ("Data") after it has read the
  // polygons: those must stay.
  if (!ILoading && !(ComponentState() & csLoading) && FShapes) {
    // The groups are emptied before the polygons they refer to are freed.
    FGroups->Clear();
    // ShapeRemoved does nothing while this is set. Without it each removed polygon would search
    // all the remaining ones for references that are about to go as well.
    IClearing = true;
    const auto Done = qScopeGuard([this] { IClearing = false; });
    FShapes->Clear();
  }
  IValueBoundsDone = false;
  ClearLegend();
}

void TMapSeries::SwapValueIndex(int32_t A, int32_t B)
{
  TCustom3DPaletteSeries::SwapValueIndex(A, B);
  // The polygon moves with its value; otherwise a sort would give the shapes each other's values
  // and colours.
  if (A < FShapes->Count() && B < FShapes->Count())
    FShapes->ExchangeItems(A, B);
  ClearLegend();
  Repaint();
}

TZuzPolygon* TMapSeries::Polygon(int32_t Index) const { return FShapes->Get(Index); }

namespace {
// The sign is found by comparing, not subtracting, so large values cannot overflow. If either side
// is not a number, the two count as equal.
int32_t MapCompareSign(double A, double B) { return A > B ? 1 : (A < B ? -1 : 0); }
} // namespace

int32_t TMapSeries::CompareOrder(int32_t A, int32_t B) const
{
  // Polygons are put in order by their values, not by their position on the map.
  return MapCompareSign(ZValues()->GetValue(A), ZValues()->GetValue(B));
}

int32_t TMapSeries::CompareOrderRender(int32_t A, int32_t B) const
{
  // A and B are positions in I3DList, which holds the polygon indices. The depths are valid only
  // after GetPoints has run for each polygon.
  return MapCompareSign(FShapes->Get(I3DList.at(static_cast<size_t>(A)))->ZFar,
                        FShapes->Get(I3DList.at(static_cast<size_t>(B)))->ZFar);
}

void TMapSeries::SwapPolygon(int32_t A, int32_t B)
{
  // Only the drawing order changes; the polygons and their values stay where they are.
  std::swap(I3DList.at(static_cast<size_t>(A)), I3DList.at(static_cast<size_t>(B)));
}

void TMapSeries::SetShapes(TZuzPolygonList* Value) { FShapes->Assign(Value); }

void TMapSeries::ShapeRemoved(TZuzPolygon* AShape)
{
  // While the whole list is going there is nothing to keep consistent, and the groups may be gone
  // already.
  if (IDestroying || IClearing)
    return;
  if (FGroups)
    FGroups->RemoveShape(AShape);
  // Any shape that names the removed one as its parent is released, since FormatCanvas would
  // otherwise follow a pointer to a freed polygon.
  if (FShapes)
    for (int32_t I = 0; I < FShapes->Count(); ++I)
      if (FShapes->Get(I)->ParentShape == AShape)
        FShapes->Get(I)->ParentShape = nullptr;
  ClearLegend();
}

int32_t TMapSeries::AddSampleValues(int32_t NumValues, bool)
{
  const auto& Samples = MapSampleShapes();
  for (int32_t K = 0; K < NumValues; ++K) {
    // The twelve samples are used in turn, so the thirteenth value gets the first outline again.
    const TMapSampleShape& S = Samples[static_cast<size_t>(K % 12)];
    // Count is read anew each turn. Once there are more than 12 values, further copies are moved
    // by a random amount so that they do not all cover the first set.
    const bool Shift = Count() > 12;
    const int32_t DX = Shift ? RandomValue(12) : 0;
    const int32_t DY = Shift ? RandomValue(12) : 0;
    ZValues()->SetTempValue(0);
    // AddXY normally adds the polygon too, so the result is also the polygon's index. If the value
    // was refused or no polygon was made, this sample is skipped.
    const int32_t I = AddXY(0, 0, String(), clDefault);
    if (I == -1 || I >= FShapes->Count())
      continue;
    TZuzPolygon* P = FShapes->Get(I);
    // The whole outline is added as one update instead of one per vertex.
    P->Points()->BeginUpdate();
    for (const auto& V : S.Points)
      P->AddXY(V[0] + DX, V[1] + DY);
    P->Points()->EndUpdate();
    P->SetText(QString(QChar(S.Text)));
    // Replaces the 0 set above with a random value in thousandths, for the palette to colour.
    P->SetZ(RandomValue(1000) / 1000.0);
  }
  return Count() - 1;
}

// ---------------------------------------------------------------------------
// Bounds and drawing

void TMapSeries::CalcValueBounds() const
{
  // The axes ask for four limits one after another, so the polygons are scanned once and the
  // result is kept until the flag is cleared.
  if (IValueBoundsDone)
    return;
  IValueBoundsDone = true;
  // The globe's bounds are fixed and do not depend on the polygons, whose vertices are degrees and
  // not positions in this mode.
  if (FRender == rm3D) {
    IValueBounds = TRectF{-1, -1, 1, 1};
    return;
  }
  bool Any = false;
  TRectF R{};
  for (int32_t I = 0; I < FShapes->Count(); ++I) {
    const TZuzPolygon* P = FShapes->Get(I);
    if (!P->Points()->Active() || P->Points()->Count() == 0)
      continue;
    // The series' own offset moves the picture, not the axes.
    const TRectF B = P->OwnBounds();
    // The first polygon's bounds are taken as they are. Joined to the empty rectangle, a polygon
    // from 10 to 20 would give bounds from 0 to 20. With no active polygon the bounds stay all
    // zero.
    R = Any ? MapUnionRect(R, B) : B;
    Any = true;
  }
  IValueBounds = R;
}

double TMapSeries::MaxXValue() const
{
  CalcValueBounds();
  return IValueBounds.Right;
}

double TMapSeries::MaxYValue() const
{
  CalcValueBounds();
  // In value rectangles Top holds the lowest value and Bottom the highest, the reverse of how they
  // look on the chart.
  return IValueBounds.Bottom;
}

double TMapSeries::MinXValue() const
{
  CalcValueBounds();
  return IValueBounds.Left;
}

double TMapSeries::MinYValue() const
{
  CalcValueBounds();
  return IValueBounds.Top;
}

bool TMapSeries::IsVisible() const
{
  // Without clipping, and on the globe, the axis range does not decide what can be seen.
  if (!ParentChart() || !ParentChart()->ClipPoints() || FRender == rm3D)
    return true;
  const TChartAxis* H = GetHorizAxis();
  const TChartAxis* V = GetVertAxis();
  if (!H || !V)
    return true;
  const TRectF AxisRect{static_cast<float>(H->Minimum()), static_cast<float>(V->Minimum()),
                        static_cast<float>(H->Maximum()), static_cast<float>(V->Maximum())};
  // One polygon that passes is enough, so the search stops at the first.
  for (int32_t I = 0; I < FShapes->Count(); ++I)
    if (ContainsRect(FShapes->Get(I)->ValueBounds(), AxisRect))
      return true;
  return false;
}

void TMapSeries::FreeCached()
{
  for (int32_t I = 0; I < FShapes->Count(); ++I) {
    FShapes->Get(I)->FreeCached();
    // Triangles held by the canvas outlive a drawing only with Reuse3D; without it, each polygon's
    // Draw drops them itself.
    if (Reuse3D)
      FShapes->Get(I)->FreeTriangleCache();
  }
}

void TMapSeries::ClearCachedPoints()
{
  for (int32_t I = 0; I < FShapes->Count(); ++I)
    FShapes->Get(I)->ClearCachedPoints();
}

void TMapSeries::OffsetChanged()
{
  FreeCached();
  Repaint();
}

void TMapSeries::DrawValue(int32_t ValueIndex)
{
  // There can be more values than polygons, for instance while a chart is being read, so the index
  // is checked.
  if (ValueIndex < FShapes->Count() && ParentChart())
    FShapes->Get(ValueIndex)->Draw(ParentChart()->InternalCanvas(), ValueIndex, false);
}

void TMapSeries::DrawShadowEmboss(TZuzShadow* AEffect)
{
  // The effects are flat copies of the outlines and are not drawn on the globe.
  if (FRender == rm3D || !AEffect->ShouldDraw())
    return;
  TCanvas3D* C = ParentChart()->InternalCanvas();
  std::unique_ptr<TZuzTransform> T;
  // Where concave outlines cannot be filled, the triangles are drawn inside an entity that moves
  // them. Sizes 4 and 3 give a shift of (4, -3) and a depth of -1; the vertical size changes sign.
  if (!C->SupportsConcave()) {
    T = std::make_unique<TZuzTransform>();
    T->Translate =
        TPoint3DFloat{static_cast<float>(AEffect->HorizSize()), static_cast<float>(-AEffect->VertSize()), -1};
    T->Scale = TPoint3DFloat{1, 1, 1};
    C->BeginEntity(String(), nullptr, T.get());
  }
  const int32_t Last = std::min(Count(), FShapes->Count()) - 1;
  const bool Is3D = ParentChart()->View3D();
  for (int32_t I = 0; I <= Last; ++I) {
    TZuzPolygon* P = FShapes->Get(I);
    // A single point has no outline to cast a shadow.
    if (!P->Points()->Active() || P->Points()->Count() <= 1 || !P->Visible())
      continue;
    // This call also fills the triangle list that DrawTriangles uses below, so it has to come
    // first.
    const std::vector<TPoint>& Pts = P->GetPoints();
    if (T && P->IsConcave()) {
      // The outline cannot be filled here: its triangles, moved by the
      // transform, in the effect's colour.
      C->Pen()->SetStyle(psClear);
      C->Brush()->SetStyle(bsSolid);
      C->Brush()->SetColor(AEffect->Color());
      P->DrawTriangles(C, Is3D ? CalcZPos(I) : 0);
      continue;
    }
    // In a 3D view the outline is first turned into screen points at the value's depth, because
    // the effect itself draws flat.
    if (Is3D)
      AEffect->Draw(C, C->Calc3DPoints(Pts, CalcZPos(I)));
    else
      AEffect->Draw(C, Pts);
  }
  if (T)
    C->EndEntity();
}

void TMapSeries::DrawGlobe()
{
  CheckSinCosTable();
  TCanvas3D* C = ParentChart()->InternalCanvas();
  const TChartAxis* H = GetHorizAxis();
  const TChartAxis* V = GetVertAxis();
  const double OX = FOffset->X(), OY = FOffset->Y();
  // Top is taken from the higher axis value because pixels count downwards. With no offset the
  // disc spans -114.59 to 114.59 across and -57.30 to 57.30 up.
  const TRect R{H->CalcXPosValue(OX - MapGlobeHalfWidth), V->CalcYPosValue(OY + MapGlobeHalfHeight),
                H->CalcXPosValue(OX + MapGlobeHalfWidth), V->CalcYPosValue(OY - MapGlobeHalfHeight)};
  FRenderOptions->DrawSphere(C, R);
  const int32_t N = std::min(Count(), FShapes->Count());
  // All polygons are projected before the sort, because the comparison reads the depth that
  // GetPoints works out.
  for (int32_t I = 0; I < N; ++I)
    FShapes->Get(I)->GetPoints();
  I3DList.resize(static_cast<size_t>(N));
  for (int32_t I = 0; I < N; ++I)
    I3DList[static_cast<size_t>(I)] = I;
  // The sort exchanges entries of the index list only, so the pairing of values and polygons is
  // not disturbed.
  ZuzSort(
      0, N - 1, [this](int32_t A, int32_t B) { return CompareOrderRender(A, B); },
      [this](int32_t A, int32_t B) { SwapPolygon(A, B); });
  // Read from the end, so the polygons with the greatest ZFar come first and those reaching the
  // horizon last. A negative ZFar means wholly hidden and is passed over.
  for (size_t K = I3DList.size(); K-- > 0;) {
    const int32_t I = I3DList[K];
    TZuzPolygon* P = FShapes->Get(I);
    if (P->ZFar >= 0)
      P->Draw(C, I, false);
  }
  I3DList.clear();
}

void TMapSeries::DrawAllValues()
{
  if (!ParentChart() || !IsVisible())
    return;
  // Each drawing projects the points afresh, so a change of rotation or axes cannot leave old ones
  // on screen.
  ClearCachedPoints();
  // DrawSphere uses the view centre before any polygon is projected, so it has to be prepared
  // here.
  if (FRender == rm3D)
    FRenderOptions->Prepare();
  TCanvas3D* C = ParentChart()->InternalCanvas();
  std::unique_ptr<TZuzBlend> Blend;
  if (Transparency() > 0)
    Blend = C->BeginBlending(TRect{}, Transparency());
  // Both effects are drawn for all polygons before the first fill, so that no shadow falls on a
  // neighbour.
  DrawShadowEmboss(FShadow.get());
  DrawShadowEmboss(FEmboss.get());
  if (FRender == rm3D) {
    DrawGlobe();
    // The globe does not go through the base class's drawing, so this step is done here.
    SaveChartRect();
  } else
    TCustom3DPaletteSeries::DrawAllValues();
  // The hovered polygon is drawn a second time, on top, because neighbours drawn after it would
  // cover part of its highlighted outline.
  if (HoverEnabled() && SelectedIfAny()) {
    const int32_t I = SelectedIfAny()->HoverIndex();
    if (I >= 0 && I < std::min(Count(), FShapes->Count()))
      FShapes->Get(I)->Draw(C, I, true);
  }
  // Blending ends last, so that the effects and the hovered polygon share the series'
  // transparency.
  if (Blend)
    C->EndBlending(std::move(Blend));
}

int32_t TMapSeries::Clicked(int32_t X, int32_t Y)
{
  if (!ParentChart())
    return -1;
  // The screen points belong to the picture last drawn: until it is drawn
  // again they would answer for a picture the user does not see.
  if (auto* C = dynamic_cast<TZuzCanvas3D*>(ParentChart()->InternalCanvas()); C && C->GetUseBuffer() && C->Dirty())
    return -1;
  // The search runs from the last polygon to the first, so where two overlap the one with the
  // higher index answers.
  for (int32_t I = std::min(Count(), FShapes->Count()) - 1; I >= 0; --I)
    if (FShapes->Get(I)->Clicked(I, X, Y))
      return I;
  return -1;
}

void TMapSeries::CalcSelectionPos(int32_t ValueIndex, int32_t& X, int32_t& Y) const
{
  const TPointFloat C = FShapes->Get(ValueIndex)->Centroid();
  X = static_cast<int32_t>(Round(C.x));
  Y = static_cast<int32_t>(Round(C.y));
}

void TMapSeries::GetPaletteBounds(double& AMin, double& ARange) const
{
  // With tnIgnore the base class's range stands; otherwise null values are left out below so that
  // they do not stretch the palette.
  if (TreatNulls() == tnIgnore || Count() == 0) {
    TCustom3DPaletteSeries::GetPaletteBounds(AMin, ARange);
    return;
  }
  bool Any = false;
  double Lo = 0, Hi = 0;
  for (int32_t I = 0; I < Count(); ++I) {
    if (IsNull(I))
      continue;
    const double V = ZValues()->Value[static_cast<size_t>(I)];
    // The first value that is not null starts both limits. A null followed by 5 and 9 gives a
    // minimum of 5 and a range of 4; if all are null, both results are 0.
    Lo = Any ? std::min(Lo, V) : V;
    Hi = Any ? std::max(Hi, V) : V;
    Any = true;
  }
  AMin = Lo;
  ARange = Hi - Lo;
}

double TMapSeries::GetMarkValue(int32_t ValueIndex) const { return ZValues()->GetValue(ValueIndex); }

TColor TMapSeries::AutoColor(TColor AColor)
{
  const uint32_t C = static_cast<uint32_t>(AColor);
  // A colour is light only if all three channels are at least 128. 0x80FF90 gets black, while
  // 0x00FFFF gets white because one channel is 0.
  const bool Light = (C & 0xFF) >= 128 && ((C >> 8) & 0xFF) >= 128 && ((C >> 16) & 0xFF) >= 128;
  return Light ? clBlack : clWhite;
}

double TMapSeries::CalcPointSize() const
{
  // Asking for the size does not create a pointer.
  if (!FPointer)
    return 1;
  const double S = FPointer->SizeFloat();
  if (FPointer->SizeUnits() != suAxis || !GetVertAxis())
    return S;
  // A size in axis units is converted through the vertical axis, so points grow and shrink with
  // the zoom; without that axis the plain number is used.
  return GetVertAxis()->CalcSizeValue(S);
}

TChartAxis* TMapSeries::GetZAxis() const { return ParentChart() ? ParentChart()->DepthAxis() : nullptr; }

// ---------------------------------------------------------------------------
// Gallery

void TMapSeries::CreateSubGallery(const TSubGalleryProc& AddSubChart)
{
  TCustom3DPaletteSeries::CreateSubGallery(AddSubChart);
  AddSubChart(ZuzMsg_Colors);
}

void TMapSeries::SetSubGallery(TChartSeries* ASeries, int32_t Index)
{
  // This index stands for the entry that CreateSubGallery adds after those of the base class, so
  // it must match that entry's position.
  if (Index == 2)
    ASeries->SetColorEachPoint(true);
  else
    TCustom3DPaletteSeries::SetSubGallery(ASeries, Index);
}

void TMapSeries::GalleryChanged3D(bool Is3D)
{
  if (Is3D)
    TCustom3DPaletteSeries::GalleryChanged3D(Is3D);
  else if (ParentChart())
    ParentChart()->SetView3D(false);
}

// ---------------------------------------------------------------------------
// Properties

void TMapSeries::SetEmboss(TZuzEmboss* Value) { FEmboss->Assign(Value); }
void TMapSeries::SetMapLegend(TMapLegend* Value) { FMapLegend->Assign(Value); }
void TMapSeries::SetMapMarks(TMapMarks* Value) { FMapMarks->Assign(Value); }
void TMapSeries::SetOffset(TFloatXY* Value) { FOffset->Assign(Value); }
void TMapSeries::SetRenderOptions(TMapRenderOptions* Value) { FRenderOptions->Assign(Value); }
void TMapSeries::SetShadow(TZuzShadow* Value) { FShadow->Assign(Value); }

TSeriesPointer* TMapSeries::Pointer()
{
  // The pointer is made at the first request, so a map that shows no single points need not carry
  // one.
  return FPointer.Get([this] { return MakePointer(); });
}

std::unique_ptr<TSeriesPointer> TMapSeries::MakePointer()
{
  auto P = std::make_unique<TSeriesPointer>(this);
  // The default size is a tenth of an axis unit, so it follows the scale of the map.
  P->SetSizeFloat(0.1f);
  P->SetSizeUnits(suAxis);
  P->SetParent(ParentChart());
  return P;
}

void TMapSeries::SetPointer(TSeriesPointer* Value)
{
  FPointer.Set(Value, [this] { return MakePointer(); });
}

// Reading gives 1 while there is no pointer; writing, below, creates one.
float TMapSeries::PointSize() const { return FPointer ? FPointer->SizeFloat() : 1.0f; }

void TMapSeries::SetPointSize(float Value)
{
  Pointer()->SetSizeFloat(Value);
  Repaint();
}

void TMapSeries::SetRender(TMapRenderMode Value)
{
  if (FRender != Value) {
    FRender = Value;
    // Both the axis limits and the projected points differ between the flat map and the globe, so
    // neither may survive the change.
    IValueBoundsDone = false;
    FreeCached();
    Repaint();
  }
}

void TMapSeries::SetTransparent(bool Value)
{
  if (FTransparent == Value)
    return;
  FTransparent = Value;
  // The setting is handed to the polygons present now; each of them keeps its own transparency.
  for (int32_t I = 0; I < FShapes->Count(); ++I)
    FShapes->Get(I)->SetTransparent(Value);
  Repaint();
}

// ---------------------------------------------------------------------------

namespace {
int32_t MapUnitCount = 0;
}

void RegisterMapSeries()
{
  // Later calls only raise the count, so the gallery gets one entry however many callers register.
  if (MapUnitCount++ > 0)
    return;
  RegisterZuzSeries(ClassInfoFor<TMapSeries>(), &ZuzMsg_GalleryMap, &ZuzMsg_GalleryExtended, 1);
}

void UnRegisterMapSeries()
{
  if (MapUnitCount == 0)
    return;
  // One call takes the series out whatever the count was, and the next registration starts again
  // from zero.
  MapUnitCount = 0;
  UnRegisterZuzSeries({ClassInfoFor<TMapSeries>()});
}
