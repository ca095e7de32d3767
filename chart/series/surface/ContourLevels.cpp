/*
 * Implements the levels of a contour series and the options of its line marks. A level holds a
 * threshold, its look and the polylines traced for it; the tracing itself is done by the series,
 * which hands the result over through SetSegments. Changes to a level's value raise the series'
 * IDirtySegments, so the next drawing traces again, and CheckAuto turns automatic levels off
 * unless IModifyingLevels says the series is at work. Hit tests run from the collection through a
 * level to one segment, comparing in chart positions that the series calculates.
 */
#include "chart/series/surface/ContourLevels.h"
#include "chart/canvas/MadePart.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/series/surface/ContourSeries.h"
#include "platform/Published.h"
#include "rtl/Exceptions.h"

namespace {
using LevelPub = TContourLevel;
using ContourMarksPub = TContourMarks;
[[maybe_unused]] const TClassInfo& ContourLevelClass =
    PublishClass<LevelPub>("TContourLevel", "TCollectionItem",
                           {
                               PropColor("Color", &LevelPub::Color, &LevelPub::SetColor),
                               PropObj("Pen", &LevelPub::Pen, &LevelPub::SetPen).Stored(&LevelPub::IsPenStored),
                               PropStr("Text", &LevelPub::Text, &LevelPub::SetText),
                               PropFloat("UpToValue", &LevelPub::UpToValue, &LevelPub::SetUpToValue),
                           });
[[maybe_unused]] const TClassInfo& ContourLevelsClass =
    PublishClass<TContourLevels>("TContourLevels", "TOwnedCollection");
// The defaults given here repeat the initial values of the class's fields, so a change to one
// needs the same change to the other.
[[maybe_unused]] const TClassInfo& ContourMarksClass = PublishClass<ContourMarksPub>(
    "TContourMarks", "TPersistent",
    {
        PropBool("AntiOverlap", &ContourMarksPub::AntiOverlap, &ContourMarksPub::SetAntiOverlap, false),
        PropBool("AtSegments", &ContourMarksPub::AtSegments, &ContourMarksPub::SetAtSegments, true),
        PropBool("ColorLevel", &ContourMarksPub::ColorLevel, &ContourMarksPub::SetColorLevel, false),
        PropInt("Density", &ContourMarksPub::Density, &ContourMarksPub::SetDensity, 4),
        PropInt("Margin", &ContourMarksPub::Margin, &ContourMarksPub::SetMargin, 0),
        PropBool("Visible", &ContourMarksPub::Visible, &ContourMarksPub::SetVisible).Stored(false),
    });
} // namespace

// ---------------------------------------------------------------------------

TContourLevel::TContourLevel(TCollection* ACollection) : TCollectionItem(ACollection)
{
  // With another owner, or none, ISeries stays null and the setters below simply write their
  // fields.
  if (ACollection)
    ISeries = dynamic_cast<TContourSeries*>(ACollection->Owner());
  CheckAuto();
}

TContourLevel::~TContourLevel()
{
  // The contour page may be showing the level's pen.
  TLeaveTellingCollection::ItemFreed(this);
  // Deleting a level by hand counts as an edit like creating one. When the series clears its own
  // levels IModifyingLevels is raised and the mode stays automatic, which also skips the repaint
  // below.
  CheckAuto();
  if (ISeries && !ISeries->AutomaticLevels())
    ISeries->Repaint();
  FPen.reset();
  ClearSegments();
}

String TContourLevel::ClassName() const { return QStringLiteral("TContourLevel"); }

void TContourLevel::CheckAuto()
{
  // Passing false leaves the collection as it is: SetAutomaticLevels clears the levels only when
  // the mode ends up automatic. The current levels therefore become the manual ones.
  if (ISeries && !ISeries->IModifyingLevels && ISeries->AutomaticLevels())
    ISeries->SetAutomaticLevels(false);
}

TColor TContourLevel::InternalColor() const
{
  if (FColor != clDefault)
    return FColor;
  // Without a series, clDefault is returned unresolved; the same happens at the end when the
  // series has no chart.
  if (!ISeries)
    return FColor;
  if (ISeries->UseColorRange() || ISeries->UsePalette())
    return ISeries->GetValueColorValue(FUpTo);
  if (!ISeries->ColorEachPoint())
    return ISeries->SeriesColor();
  return ISeries->ParentChart() ? ISeries->ParentChart()->GetDefaultColor(Index()) : FColor;
}

TZuzPen* TContourLevel::InternalPen() const
{
  // The flag decides, not FPen: after SetPen(nullptr) a pen object may still be held although the
  // level draws with the series' pen.
  if (FOwnPen)
    return FPen.get();
  return ISeries ? ISeries->Pen() : nullptr;
}

TZuzPen* TContourLevel::Pen()
{
  if (!FPen)
    FPen = MakePen();
  else if (!FOwnPen)
    // The pen kept since the level fell back to the series' pen becomes a
    // new one again, in the colour the level has now.
    AssignMadePart(FPen, nullptr, [this] { return MakePen(); });
  // Reading the pen is enough to make it the level's own, so drawing code asks InternalPen
  // instead.
  FOwnPen = true;
  return FPen.get();
}

std::unique_ptr<TZuzPen> TContourLevel::MakePen() const
{
  auto P = ISeries ? ISeries->CreateChartPen() : std::make_unique<TZuzPen>();
  P->SetColor(InternalColor());
  return P;
}

void TContourLevel::SetPen(TZuzPen* Value)
{
  if (Value) {
    // Pen() comes first because it makes the pen if needed and sets FOwnPen; the copy then lands
    // in the own pen.
    Pen()->Assign(Value);
    return;
  }
  AssignMadePart(FPen, nullptr, [this] { return MakePen(); });
  FOwnPen = false;
  if (ISeries)
    ISeries->Repaint();
}

void TContourLevel::SetColor(TColor Value)
{
  if (Value == FColor)
    return;
  if (ISeries)
    ISeries->SetColorProperty(FColor, Value);
  else
    FColor = Value;
  // A held pen follows the level's colour, because CreateAutoLevels reads the colour of an own pen
  // back into the level.
  if (FPen)
    FPen->SetColor(Value);
  CheckAuto();
}

void TContourLevel::SetUpToValue(double Value)
{
  if (Value == FUpTo)
    return;
  FUpTo = Value;
  CheckAuto();
  if (ISeries) {
    // The stored polylines belong to the old height. The flag makes DrawAllValues trace again
    // before it draws.
    ISeries->IDirtySegments = true;
    ISeries->Repaint();
  }
}

void TContourLevel::SetText(const String& Value)
{
  if (ISeries)
    ISeries->SetStringProperty(FText, Value);
  else
    FText = Value;
}

void TContourLevel::Assign(TPersistent* Source)
{
  auto* L = dynamic_cast<TContourLevel*>(Source);
  if (!L) {
    TCollectionItem::Assign(Source);
    return;
  }
  // Colour and value go straight to the fields, without CheckAuto and without marking the segments
  // dirty; Put does the marking itself.
  FColor = L->FColor;
  FUpTo = L->FUpTo;
  // A source without an own pen passes null, even if it still holds an unused pen object.
  SetPen(L->FOwnPen ? L->FPen.get() : nullptr);
}

void TContourLevel::DefineProperties(TFiler* Filer)
{
  TCollectionItem::DefineProperties(Filer);
  // Without the mark an own pen at a fresh pen's values would come back
  // as the series' pen.
  DefineMadePartMark(Filer, QStringLiteral("OwnPen"), FOwnPen, [this] { Pen(); });
}

void TContourLevel::ClearSegments()
{
  // FSegmentCount mirrors the size of FSegments; each method that changes the vector updates both.
  FSegments.clear();
  FSegmentCount = 0;
}

void TContourLevel::AddSegment(const TLevelPoint& P0, const TLevelPoint& P1)
{
  FSegments.push_back(TLevelSegment{2, {P0, P1}});
  FSegmentCount = static_cast<int32_t>(FSegments.size());
}

void TContourLevel::DeleteSegment(int32_t Index)
{
  // Valid indexes run from 0 to FSegmentCount - 1. The check comes before the erase, so a bad
  // index changes nothing.
  if (Index < 0 || Index >= FSegmentCount)
    RaiseListIndexError(Index);
  FSegments.erase(FSegments.begin() + Index);
  FSegmentCount = static_cast<int32_t>(FSegments.size());
}

void TContourLevel::SetSegments(TLevelSegments Value)
{
  FSegments = std::move(Value);
  FSegmentCount = static_cast<int32_t>(FSegments.size());
}

// ISeries must be set, since the series does the conversion; ClickedSegment tests for it before
// calling. Points is resized to the segment, so a caller can reuse one vector for many segments.
void TContourLevel::GetSegmentPoints(int32_t SegmentIndex, std::vector<TPoint>& Points) const
{
  if (SegmentIndex < 0 || SegmentIndex >= FSegmentCount)
    RaiseListIndexError(SegmentIndex);
  const TLevelSegment& S = FSegments[static_cast<size_t>(SegmentIndex)];
  Points.resize(S.Points.size());
  for (size_t I = 0; I < S.Points.size(); ++I)
    ISeries->CalcXYPoint(S.Points[I], Points[I]);
}

void TContourLevel::GetSegmentPointsFloat(int32_t SegmentIndex, std::vector<TPointFloat>& Points) const
{
  if (SegmentIndex < 0 || SegmentIndex >= FSegmentCount)
    RaiseListIndexError(SegmentIndex);
  const TLevelSegment& S = FSegments[static_cast<size_t>(SegmentIndex)];
  Points.resize(S.Points.size());
  for (size_t I = 0; I < S.Points.size(); ++I)
    ISeries->CalcXYPointFloat(S.Points[I], Points[I]);
}

bool TContourLevel::Clicked(int32_t X, int32_t Y, int32_t& PointIndex, int32_t& SegmentIndex) const
{
  // PointIndex and SegmentIndex are written only on a hit. X and Y are passed by value, so each
  // segment starts from the original screen point and not from one already converted.
  for (int32_t S = 0; S < FSegmentCount; ++S)
    if (ClickedSegment(X, Y, PointIndex, S)) {
      SegmentIndex = S;
      return true;
    }
  return false;
}

bool TContourLevel::ClickedSegment(int32_t X, int32_t Y, int32_t& PointIndex, int32_t SegmentIndex) const
{
  if (!ISeries)
    return false;
  // Segment points come from the axes alone, so the click is converted to the same plane before
  // the two are compared.
  if (ISeries->ParentChart() && ISeries->ParentChart()->InternalCanvas())
    ISeries->ParentChart()->InternalCanvas()->Calculate2DPosition(X, Y, ISeries->MiddleZ);
  std::vector<TPoint> P;
  GetSegmentPoints(SegmentIndex, P);
  // Neighbouring points form the pieces: four points give pieces 0 to 2. Writing I + 1 < size
  // keeps an empty vector from wrapping the unsigned size.
  for (size_t I = 0; I + 1 < P.size(); ++I)
    if (PointInLine(TPoint{X, Y}, P[I], P[I + 1], 0)) {
      PointIndex = static_cast<int32_t>(I);
      return true;
    }
  return false;
}

// ---------------------------------------------------------------------------

TContourLevels::TContourLevels(TContourSeries* AOwner)
    : TLeaveTellingCollection(AOwner, ClassInfoFor<TContourLevel>()), FContour(AOwner)
{
}

String TContourLevels::ClassName() const { return QStringLiteral("TContourLevels"); }

TContourLevel* TContourLevels::AddLevel(double Value, TColor Color)
{
  // Add runs the level's constructor and so CheckAuto. The series raises IModifyingLevels before
  // adding automatic levels; otherwise this call turns them manual.
  auto* L = static_cast<TContourLevel*>(Add());
  L->FUpTo = Value;
  L->FColor = Color;
  if (FContour)
    FContour->IDirtySegments = true;
  return L;
}

TContourLevel* TContourLevels::Last() const { return Count() ? Get(Count() - 1) : nullptr; }

TContourLevel* TContourLevels::Get(int32_t Index) const
{
  if (Index < 0 || Index >= Count())
    RaiseListIndexError(Index);
  return static_cast<TContourLevel*>(Items(Index));
}

void TContourLevels::Put(int32_t Index, TContourLevel* Value)
{
  // Get raises on a bad index before anything is copied. Assign does not mark the segments, so
  // that follows here.
  Get(Index)->Assign(Value);
  if (FContour)
    FContour->IDirtySegments = true;
}

int32_t TContourLevels::Clicked(int32_t X, int32_t Y, int32_t& PointIndex, int32_t& SegmentIndex) const
{
  for (int32_t I = 0; I < Count(); ++I)
    if (Get(I)->Clicked(X, Y, PointIndex, SegmentIndex))
      return I;
  return -1;
}

// ---------------------------------------------------------------------------

TContourMarks::TContourMarks() = default;

String TContourMarks::ClassName() const { return QStringLiteral("TContourMarks"); }

void TContourMarks::Assign(TPersistent* Source)
{
  auto* M = dynamic_cast<TContourMarks*>(Source);
  if (!M) {
    TPersistent::Assign(Source);
    return;
  }
  // IContour is not copied, so the options stay tied to their own series. Visible is left out as
  // well, because it lives in the series' marks.
  FAntiOverlap = M->FAntiOverlap;
  FAtSegments = M->FAtSegments;
  FColorLevel = M->FColorLevel;
  FDensity = M->FDensity;
  FMargin = M->FMargin;
}

void TContourMarks::SetFlag(bool& Field, bool Value)
{
  // The field is passed by reference, so one routine serves the three flags, with or without a
  // series.
  if (IContour)
    IContour->SetBooleanProperty(Field, Value);
  else
    Field = Value;
}

void TContourMarks::SetAntiOverlap(bool Value) { SetFlag(FAntiOverlap, Value); }
void TContourMarks::SetAtSegments(bool Value) { SetFlag(FAtSegments, Value); }
void TContourMarks::SetColorLevel(bool Value) { SetFlag(FColorLevel, Value); }

void TContourMarks::SetDensity(int32_t Value)
{
  // Density is used as a divisor when marks are spread along a line, so 0 or -3 becomes 1.
  Value = std::max(Value, 1);
  if (IContour)
    IContour->SetIntegerProperty(FDensity, Value);
  else
    FDensity = Value;
}

void TContourMarks::SetMargin(int32_t Value)
{
  if (IContour)
    IContour->SetIntegerProperty(FMargin, Value);
  else
    FMargin = Value;
}

bool TContourMarks::Visible() const { return IContour && IContour->Marks()->Visible(); }

void TContourMarks::SetVisible(bool Value)
{
  if (IContour)
    IContour->Marks()->SetVisible(Value);
}
