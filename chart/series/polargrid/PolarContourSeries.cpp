#include "chart/series/polargrid/PolarContourSeries.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/series/surface/ContourSeries.h"
#include "chart/series/surface/Custom3DSeries.h"
#include "chart/series/surface/IsoSurfaceSeries.h"
#include "chart/series/surface/LevelDifs.h"
#include "platform/ClassRegistry.h"
#include "platform/Published.h"

// The contour traced for a polar contour series: its pieces' ends land
// on the polar series' circle instead of the flat axes.
class TInnerContour : public TContourSeries {
public:
  explicit TInnerContour(TCustomPolarSeries* APolar) : TContourSeries(nullptr), IPolar(APolar) {}

  void CalcXYPoint(const TLevelPoint& P, TPoint& Result) const override
  {
    IPolar->CalcXYPosition(AngleOf(P), P.Y, IPolar->AxisYRadius, IPolar->GetVertAxis(), Result.X, Result.Y);
  }

  void CalcXYPointFloat(const TLevelPoint& P, TPointFloat& Result) const override
  {
    TPoint Q;
    CalcXYPoint(P, Q);
    Result.x = static_cast<float>(Q.X);
    Result.y = static_cast<float>(Q.Y);
  }

  std::unique_ptr<TIsoSurfaceSeries> CreateIso() override;

  // The chart the pieces are drawn on, without joining its series list.
  void SetParentField(TCustomAxisPanel* Value) { StoreParent(Value); }

  // Angle step k of the grid at k * 360 / (NumXValues - 1) degrees, so
  // the first and last steps meet; a grid one step wide has no angle
  // to spread and stays at 0.
  double AngleOf(const TLevelPoint& P) const
  {
    const int32_t Steps = NumXValues() - 1;
    if (Steps <= 0)
      return 0;
    return static_cast<float>(P.X * 360.0 / Steps);
  }

private:
  TCustomPolarSeries* IPolar;
};

namespace PolarContourSeriesDetail {

// The filled bands of a polar contour, placed by its inner contour.
class TPolarIso : public TIsoSurfaceSeries {
public:
  explicit TPolarIso(const TInnerContour* AContour) : TIsoSurfaceSeries(nullptr), IContour(AContour) {}

  TPoint CalcXYPoint(const TLevelPoint3D& P) const override
  {
    TPoint Result;
    IContour->CalcXYPoint(TLevelPoint{P.X, P.Y}, Result);
    return Result;
  }

private:
  const TInnerContour* IContour;
};

using PCS = TPolarContourSeries;
[[maybe_unused]] const TClassInfo& PolarContourClass =
    PublishClass<PCS>("TPolarContourSeries", "TPolarSeries",
                      {
                          PropBool("AutomaticLevels", &PCS::AutomaticLevels, &PCS::SetAutomaticLevels, true),
                          PropObj("Levels", &PCS::Levels, &PCS::SetLevels).Stored(&PCS::IsLevelsStored),
                          PropInt("NumLevels", &PCS::NumLevels, &PCS::SetNumLevels, 10),
                      });

} // namespace PolarContourSeriesDetail

std::unique_ptr<TIsoSurfaceSeries> TInnerContour::CreateIso()
{
  return std::make_unique<PolarContourSeriesDetail::TPolarIso>(this);
}

TPolarContourSeries::TPolarContourSeries(TComponent* AOwner) : TPolarSeries(AOwner)
{
  SetTreatNulls(tnDontPaint);
  // What the constructor sets is what a file read starts from, so it is
  // the default a stream compares with.
  Pointer()->DefaultVisible = false;
  Pointer()->SetVisible(false);
  FContour = std::make_unique<TInnerContour>(this);
}

TPolarContourSeries::~TPolarContourSeries()
{
  // The inner contour never joined the chart: it only forgets it.
  FContour->SetParentField(nullptr);
  FContour.reset();
}

String TPolarContourSeries::ClassName() const { return QStringLiteral("TPolarContourSeries"); }
String TPolarContourSeries::GetEditorClass() const { return QStringLiteral("TPolarContourSeriesEditor"); }

TContourSeries* TPolarContourSeries::Contour() const { return FContour.get(); }
bool TPolarContourSeries::AutomaticLevels() const { return FContour->AutomaticLevels(); }
void TPolarContourSeries::SetAutomaticLevels(bool Value) { FContour->SetAutomaticLevels(Value); }
TContourLevels* TPolarContourSeries::Levels() const { return FContour->Levels(); }
void TPolarContourSeries::SetLevels(TContourLevels* Value) { FContour->SetLevels(Value); }
bool TPolarContourSeries::IsLevelsStored() const { return !FContour->AutomaticLevels(); }
int32_t TPolarContourSeries::NumLevels() const { return FContour->NumLevels(); }
void TPolarContourSeries::SetNumLevels(int32_t Value) { FContour->SetNumLevels(Value); }

void TPolarContourSeries::SetParentChart(TCustomAxisPanel* Value)
{
  TPolarSeries::SetParentChart(Value);
  if (FContour)
    FContour->SetParentField(Value);
}

int32_t TPolarContourSeries::AddXYZ(int32_t X, int32_t Z, double Y)
{
  TChartSeries::AddNull(Y);
  return FContour->AddXYZ(X, Y, Z);
}

int32_t TPolarContourSeries::AddNullXZ(int32_t X, int32_t Z)
{
  TChartSeries::AddNull(String());
  const int32_t Index = FContour->AddXYZ(X, 0, Z);
  if (Index >= 0)
    FContour->SetNull(Index);
  return Index;
}

void TPolarContourSeries::Clear()
{
  TPolarSeries::Clear();
  FContour->Clear();
}

void TPolarContourSeries::AddNullPointsOfContour()
{
  TChartValueList* Y = FContour->YValues();
  for (int32_t I = 0; I < FContour->Count(); ++I)
    TChartSeries::AddNull(Y->GetValue(I));
}

void TPolarContourSeries::AddValues(TChartSeries* Source)
{
  if (!dynamic_cast<TCustom3DSeries*>(Source)) {
    TPolarSeries::AddValues(Source);
    return;
  }
  FContour->AssignValues(Source);
  TPolarSeries::Clear();
  AddNullPointsOfContour();
}

void TPolarContourSeries::WriteData(TStream& Stream) { FContour->WriteData(Stream); }

void TPolarContourSeries::ReadData(TStream& Stream)
{
  FContour->ReadData(Stream);
  TPolarSeries::Clear();
  AddNullPointsOfContour();
}

int32_t TPolarContourSeries::AddSampleValues(int32_t NumValues, bool OnlyMandatory)
{
  // The polar base makes its samples (and draws its random numbers) as
  // it always does; the grid's own samples replace them.
  TPolarSeries::AddSampleValues(NumValues, OnlyMandatory);
  TPolarSeries::Clear();
  FContour->FillSampleValues(10);
  AddNullPointsOfContour();
  return Count() - 1;
}

// A series of another kind changed into a polar contour brings plain
// points and no grid: the axes scale to those points as the polar series
// scales them, instead of to an empty grid at 0 (a date-time axis would
// label it 30/12/1899).
bool TPolarContourSeries::HasGrid() const { return FContour->Count() > 0; }

double TPolarContourSeries::MaxXValue() const
{
  return HasGrid() ? FContour->XValues()->MaxValue() : TPolarSeries::MaxXValue();
}
double TPolarContourSeries::MinXValue() const
{
  return HasGrid() ? FContour->XValues()->MinValue() : TPolarSeries::MinXValue();
}
// The radius axis scales to the grid's radii.
double TPolarContourSeries::MaxYValue() const
{
  return HasGrid() ? FContour->ZValues()->MaxValue() : TPolarSeries::MaxYValue();
}
double TPolarContourSeries::MinYValue() const
{
  return HasGrid() ? FContour->ZValues()->MinValue() : TPolarSeries::MinYValue();
}

void TPolarContourSeries::CalcFirstLastVisibleIndex()
{
  TPolarSeries::CalcFirstLastVisibleIndex();
  if (!HasGrid()) {
    FFirstVisibleIndex = -1;
    FLastVisibleIndex = -1;
  }
}

void TPolarContourSeries::DrawAllValues()
{
  TPolarSeries::DrawAllValues();
  TInnerContour* C = FContour.get();
  C->SetColorEachPoint(ColorEachPoint());
  C->Pen()->Assign(Pen());
  C->Brush()->Assign(Brush());
  C->SetSeriesColor(SeriesColor());
  C->SetParentField(ParentChart());
  if (!ParentChart())
    return;
  C->RecalcGetAxis();
  C->DoBeforeDrawChart();
  // A grid one angle step wide spreads over no angle: nothing to trace.
  if (C->NumXValues() < 2)
    return;
  C->DrawAllValues();
}

void RegisterPolarContourSeries()
{
  RegisterZuzSeries(ClassInfoFor<TPolarContourSeries>(), &ZuzMsg_GalleryPolarContour, &ZuzMsg_Gallery3D, 1);
}

void UnRegisterPolarContourSeries() { UnRegisterZuzSeries({ClassInfoFor<TPolarContourSeries>()}); }
