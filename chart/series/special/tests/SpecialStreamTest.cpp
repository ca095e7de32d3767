// A chart file round trip of the special kinds with settings away from
// their defaults: written, read into a new chart and written again, byte
// for byte, with the values and settings read back; the box plot's
// statistics travel only while they are its own.
#include "chart/series/special/tests/FinancialTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ChartValueList.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/SeriesList.h"
#include "chart/core/SeriesPointer.h"
#include "chart/series/MyPointSeries.h"
#include "chart/series/special/Bar3DSeries.h"
#include "chart/series/special/BarJoinSeries.h"
#include "chart/series/special/BezierSeries.h"
#include "chart/series/special/BoxPlotSeries.h"
#include "chart/series/special/CalendarSeries.h"
#include "chart/series/special/ErrorBarSeries.h"
#include "chart/series/special/ErrorPointSeries.h"
#include "chart/series/special/HighLowLineSeries.h"
#include "chart/series/special/ImageBarSeries.h"
#include "chart/series/special/ImagePointSeries.h"
#include "chart/series/special/FunnelSeries.h"
#include "chart/series/special/OrgSeries.h"
#include "chart/series/special/PyramidSeries.h"
#include "chart/series/special/RoseSeries.h"
#include "chart/series/special/SmithSeries.h"
#include "chart/series/special/SpecialSeries.h"
#include "chart/series/special/TagCloudSeries.h"
#include "chart/series/special/TernarySeries.h"
#include "chart/series/special/TreeMapSeries.h"
#include "chart/series/special/VolumePipeSeries.h"
#include "platform/Bitmap.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "platform/ObjectText.h"
#include "platform/Timer.h"
#include "rtl/DateTime.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

// What a chart file holds of P's published properties.
QByteArray Written(TPersistent* P)
{
  TBytesStream S;
  {
    TWriter W(S);
    W.WriteProperties(P);
  }
  return S.Bytes();
}

// The chart B read from what A wrote; its second writing equals the first.
void RoundTrip(TImageTChart& A, TImageTChart& B)
{
  RegisterZuzSpecialSeries();
  const QByteArray First = WriteChart(A);
  TBytesStream In(First);
  ReadComponentFromStream(In, &B);
  EXPECT_EQ(WriteChart(B), First);
}

// B read from A's chart file: in its Text form, or binary with the byte
// for byte check of RoundTrip.
void ReadBack(TImageTChart& A, TImageTChart& B, bool Text)
{
  if (Text)
    ReadThroughText(WriteChart(A), &B);
  else
    RoundTrip(A, B);
}

} // namespace

TEST(SpecialStream, RoundTripOfEveryKind)
{
  TImageTChart A;
  auto* Join = AddNamed<TBarJoinSeries>(A, "Join");
  Join->JoinPen()->SetWidth(4);
  Join->Add(3);
  auto* Bar3D = AddNamed<TBar3DSeries>(A, "Bar3D");
  Bar3D->AddBar(1, 5, -2.5);
  auto* Bezier = AddNamed<TBezierSeries>(A, "Bezier");
  Bezier->SetBezierStyle(bsBezier4);
  Bezier->SetBezierPoints(7);
  Bezier->SetColorEachLine(false);
  Bezier->AddXY(1, 2);
  auto* Box = AddNamed<TBoxSeries>(A, "Box");
  Box->SetPosition(3);
  Box->SetWhiskerLength(2);
  Box->MedianPen()->SetWidth(3);
  Box->Add(4);
  auto* Error = AddNamed<TErrorSeries>(A, "Error");
  Error->SetErrorStyle(essLeftRight);
  Error->SetErrorWidth(40);
  Error->SetErrorWidthUnits(ewuPixels);
  Error->AddErrorBar(1, 2, 0.75);
  auto* HighLow = AddNamed<THighLowSeries>(A, "HighLow");
  HighLow->LowPen()->SetWidth(3);
  HighLow->AddHighLow(1, 9, 4);
  auto* Line = AddNamed<THighLowLineSeries>(A, "HighLowLine");
  Line->LowPointer()->SetStyle(psDiamond);
  Line->AddHighLow(1, 8, 3);
  auto* Cal = AddNamed<TCalendarSeries>(A, "Cal");
  Cal->SetDate(EncodeDate(2026, 3, 31));
  Cal->Months()->SetUpperCase(true);
  auto* ErrPt = AddNamed<TErrorPointSeries>(A, "ErrorPoint");
  ErrPt->Errors()->SetSize(60);
  ErrPt->Errors()->Format()->Top()->SetWidth(2);
  ErrPt->Add(1, 2, 0.1, 0.2, 0.3, 0.4);
  auto* Delta = AddNamed<TDeltaPointSeries>(A, "Delta");
  Delta->SetImageStyle(disHands);
  Delta->Add(1);
  auto* ImageBar = AddNamed<TImageBarSeries>(A, "ImageBar");
  ImageBar->SetImageTiled(true);
  ImageBar->Add(2);
  auto* LinePoint = AddNamed<TMyPointSeries>(A, "LinePoint");
  LinePoint->LinesPen()->SetWidth(3);
  LinePoint->Add(6);

  TImageTChart B;
  RoundTrip(A, B);
  ASSERT_EQ(B.SeriesCount(), 12);
  EXPECT_EQ(dynamic_cast<TBarJoinSeries*>(B.GetSeries(0))->JoinPen()->Width(), 4);
  EXPECT_DOUBLE_EQ(dynamic_cast<TBar3DSeries*>(B.GetSeries(1))->OffsetValues()->GetValue(0), -2.5);
  auto* BezierB = dynamic_cast<TBezierSeries*>(B.GetSeries(2));
  EXPECT_EQ(BezierB->BezierStyle(), bsBezier4);
  EXPECT_EQ(BezierB->NumBezierPoints(), 7);
  EXPECT_FALSE(BezierB->ColorEachLine());
  auto* BoxB = dynamic_cast<TBoxSeries*>(B.GetSeries(3));
  EXPECT_DOUBLE_EQ(BoxB->Position(), 3);
  EXPECT_DOUBLE_EQ(BoxB->WhiskerLength(), 2);
  EXPECT_EQ(BoxB->MedianPen()->Width(), 3);
  auto* ErrorB = dynamic_cast<TErrorSeries*>(B.GetSeries(4));
  EXPECT_EQ(ErrorB->ErrorStyle(), essLeftRight);
  EXPECT_EQ(ErrorB->ErrorWidth(), 40);
  EXPECT_EQ(ErrorB->ErrorWidthUnits(), ewuPixels);
  EXPECT_DOUBLE_EQ(ErrorB->GetErrorValue(0), 0.75);
  auto* HighLowB = dynamic_cast<THighLowSeries*>(B.GetSeries(5));
  EXPECT_EQ(HighLowB->LowPen()->Width(), 3);
  EXPECT_DOUBLE_EQ(HighLowB->LowValues()->GetValue(0), 4);
  EXPECT_EQ(dynamic_cast<THighLowLineSeries*>(B.GetSeries(6))->LowPointer()->Style(), psDiamond);
  auto* CalB = dynamic_cast<TCalendarSeries*>(B.GetSeries(7));
  EXPECT_EQ(CalB->Date(), EncodeDate(2026, 3, 31));
  EXPECT_TRUE(CalB->Months()->UpperCase());
  auto* ErrPtB = dynamic_cast<TErrorPointSeries*>(B.GetSeries(8));
  EXPECT_EQ(ErrPtB->Errors()->Size(), 60);
  EXPECT_EQ(ErrPtB->Errors()->Format()->Top()->Width(), 2);
  EXPECT_DOUBLE_EQ(ErrPtB->Errors()->Bottom()->GetValue(0), 0.4);
  EXPECT_EQ(dynamic_cast<TDeltaPointSeries*>(B.GetSeries(9))->ImageStyle(), disHands);
  EXPECT_TRUE(dynamic_cast<TImageBarSeries*>(B.GetSeries(10))->ImageTiled());
  EXPECT_EQ(dynamic_cast<TMyPointSeries*>(B.GetSeries(11))->LinesPen()->Width(), 3);
}

// The wind rose, the clock and the Smith chart keep what their polar and
// circled bases draw with: turn, outline, fill and circle colours; the
// clock's hands keep their fill, outline and visibility.
TEST(SpecialStream, RoundTripOfThePolarKinds)
{
  TImageTChart A;
  auto* Rose = AddNamed<TWindRoseSeries>(A, "Rose");
  Rose->SetRotationAngle(30);
  Rose->Pen()->SetWidth(3);
  Rose->Brush()->SetColor(0x0000FF);
  Rose->SetCircleBackColor(0x00FFFF);
  Rose->CircleGradient()->SetStartColor(0x00FF00);
  Rose->AddXY(45, 2);
  auto* Clock = AddNamed<TClockSeries>(A, "Clock");
  Clock->SetRotationAngle(45);
  Clock->SetShowInLegend(true);
  Clock->Brush()->SetColor(0xFF0000);
  Clock->SetCircleBackColor(0x808080);
  Clock->Hours()->Brush()->SetColor(0x00FF00);
  Clock->Minutes()->Pen()->SetWidth(4);
  Clock->Seconds()->SetVisible(false);
  auto* Smith = AddNamed<TSmithSeries>(A, "Smith");
  Smith->Pen()->SetWidth(2);
  Smith->SetCircleBackColor(0xC0C0C0);
  Smith->CircleGradient()->SetEndColor(0x000080);
  Smith->AddPoint(2, -0.5);

  TImageTChart B;
  RoundTrip(A, B);
  ASSERT_EQ(B.SeriesCount(), 3);
  auto* RoseB = dynamic_cast<TWindRoseSeries*>(B.GetSeries(0));
  ASSERT_NE(RoseB, nullptr);
  EXPECT_EQ(RoseB->RotationAngle(), 30);
  EXPECT_EQ(RoseB->Pen()->Width(), 3);
  EXPECT_EQ(RoseB->Brush()->Color(), TColor(0x0000FF));
  EXPECT_EQ(RoseB->CircleBackColor(), TColor(0x00FFFF));
  EXPECT_EQ(RoseB->CircleGradient()->StartColor(), TColor(0x00FF00));
  auto* ClockB = dynamic_cast<TClockSeries*>(B.GetSeries(1));
  ASSERT_NE(ClockB, nullptr);
  EXPECT_EQ(ClockB->RotationAngle(), 45);
  EXPECT_TRUE(ClockB->ShowInLegend());
  EXPECT_EQ(ClockB->Brush()->Color(), TColor(0xFF0000));
  EXPECT_EQ(ClockB->CircleBackColor(), TColor(0x808080));
  EXPECT_EQ(ClockB->Hours()->Brush()->Color(), TColor(0x00FF00));
  EXPECT_EQ(ClockB->Minutes()->Pen()->Width(), 4);
  EXPECT_FALSE(ClockB->Seconds()->Visible());
  auto* SmithB = dynamic_cast<TSmithSeries*>(B.GetSeries(2));
  ASSERT_NE(SmithB, nullptr);
  EXPECT_EQ(SmithB->Pen()->Width(), 2);
  EXPECT_EQ(SmithB->CircleBackColor(), TColor(0xC0C0C0));
  EXPECT_EQ(SmithB->CircleGradient()->EndColor(), TColor(0x000080));
  EXPECT_DOUBLE_EQ(SmithB->ResistanceValues()->GetValue(0), 2);
  EXPECT_DOUBLE_EQ(SmithB->ReactanceValues()->GetValue(0), -0.5);

  // A new wind rose and clock turn by 90 and the clock stays out of the
  // legend, also after a chart file that stores neither.
  TImageTChart C;
  AddNamed<TWindRoseSeries>(C, "Rose");
  AddNamed<TClockSeries>(C, "Clock");
  TImageTChart D;
  RoundTrip(C, D);
  ASSERT_EQ(D.SeriesCount(), 2);
  EXPECT_EQ(dynamic_cast<TCircledSeries*>(D.GetSeries(0))->RotationAngle(), 90);
  EXPECT_EQ(dynamic_cast<TCircledSeries*>(D.GetSeries(1))->RotationAngle(), 90);
  EXPECT_FALSE(D.GetSeries(1)->ShowInLegend());
  for (const char* Class : {"TWindRoseSeries", "TClockSeries"})
    EXPECT_NE(FindClassInfo(QString::fromLatin1(Class))->FindProp(QStringLiteral("CircleLabels")), nullptr) << Class;
}

TEST(SpecialStream, BoxStatisticsTravelOnlyWhenTheirOwn)
{
  for (const bool Custom : {false, true}) {
    SCOPED_TRACE(Custom ? "custom values" : "calculated values");
    TImageTChart A;
    auto* Box = AddNamed<TBoxSeries>(A, "Box");
    for (double V : {1, 2, 3, 4, 5})
      Box->Add(V);
    Box->SetUseCustomValues(Custom);
    Box->SetMedian(42);
    const QByteArray Bytes = WriteChart(A);
    // The property name with its length byte (not "MedianPen").
    EXPECT_EQ(Bytes.contains(QByteArray("\x06Median")), Custom);
    TImageTChart B;
    RoundTrip(A, B);
    auto* BoxB = dynamic_cast<TBoxSeries*>(B.GetSeries(0));
    ASSERT_TRUE(BoxB);
    EXPECT_EQ(BoxB->UseCustomValues(), Custom);
    EXPECT_DOUBLE_EQ(BoxB->Median(), Custom ? 42 : 0);
    EXPECT_EQ(BoxB->Count(), 5);
  }
}

TEST(SpecialStream, RoundTripOfTheKindsWithoutAxes)
{
  TImageTChart A;
  auto* Tern = AddNamed<TTernarySeries>(A, "Tern");
  Tern->AddBubbleXYZWeight(20, 30, 50, 5, 2, QStringLiteral("p"));
  Tern->AddBubbleXYZWeight(60, 10, 30, 7, 4);
  Tern->SetTernaryStyle(tsBubble);
  Tern->SetAxisScale(tlasUnit);
  auto* Org = AddNamed<TOrgSeries>(A, "Org");
  Org->Add(QStringLiteral("Boss"), -1);
  Org->Add(QStringLiteral("Aide"), 0);
  Org->Item(1)->GetFormat()->SetTransparent(true);
  Org->SetLineStyle(lsDiagonal);
  Org->Spacing()->SetVert(30);
  auto* Tree = AddNamed<TTreeMapSeries>(A, "Tree");
  Tree->Add(4, QStringLiteral("a"), -1);
  Tree->Add(2, QStringLiteral("b"), 0);
  Tree->SetMapStyle(tmStrip);
  Tree->SetColorStyle(csByValue);
  auto* Tags = AddNamed<TTagCloudSeries>(A, "Tags");
  Tags->AddTag(QStringLiteral("depth"), 3);
  Tags->SetFilter(QStringLiteral("ep"));
  Tags->SetSeparation(9);
  auto* Pyr = AddNamed<TPyramidSeries>(A, "Pyr");
  Pyr->Add(5);
  Pyr->SetSize(70);
  auto* Pipe = AddNamed<TVolumePipeSeries>(A, "Pipe");
  Pipe->Add(5);
  Pipe->SetConePercent(40);
  auto* Fun = AddNamed<TFunnelSeries>(A, "Fun");
  Fun->AddSegment(100, 80, QStringLiteral("s"));
  Fun->SetDifferenceLimit(12);
  Fun->SetWithinColor(clTeal);
  TImageTChart B;
  RoundTrip(A, B);
  ASSERT_EQ(B.SeriesCount(), 7);
  auto* TernB = dynamic_cast<TTernarySeries*>(B.GetSeries(0));
  ASSERT_TRUE(TernB);
  // Each of the five values of a ternary point comes back to its own list.
  for (int32_t I = 0; I < 2; ++I) {
    EXPECT_EQ(TernB->XValue(I), Tern->XValue(I));
    EXPECT_EQ(TernB->YValue(I), Tern->YValue(I));
    EXPECT_EQ(TernB->GetZValue(I), Tern->GetZValue(I));
    EXPECT_EQ(TernB->RadiusValues()->GetValue(I), Tern->RadiusValues()->GetValue(I));
    EXPECT_EQ(TernB->WeightValues()->GetValue(I), Tern->WeightValues()->GetValue(I));
  }
  EXPECT_EQ(TernB->TernaryStyle(), tsBubble);
  EXPECT_EQ(TernB->AxisScale(), tlasUnit);
  auto* OrgB = dynamic_cast<TOrgSeries*>(B.GetSeries(1));
  ASSERT_TRUE(OrgB);
  ASSERT_EQ(OrgB->Items()->Count(), 2);
  EXPECT_EQ(OrgB->Item(1)->Superior(), 0);
  EXPECT_TRUE(OrgB->Item(1)->HasFormat());
  EXPECT_FALSE(OrgB->Item(0)->HasFormat());
  EXPECT_EQ(OrgB->LineStyle(), lsDiagonal);
  EXPECT_EQ(OrgB->Spacing()->Vertical(), 30);
  auto* TreeB = dynamic_cast<TTreeMapSeries*>(B.GetSeries(2));
  ASSERT_TRUE(TreeB);
  EXPECT_EQ(TreeB->Item(1)->Value(), 2);
  EXPECT_EQ(TreeB->MapStyle(), tmStrip);
  EXPECT_EQ(TreeB->ColorStyle(), csByValue);
  auto* TagsB = dynamic_cast<TTagCloudSeries*>(B.GetSeries(3));
  ASSERT_TRUE(TagsB);
  EXPECT_EQ(TagsB->Filter(), QStringLiteral("ep"));
  EXPECT_EQ(TagsB->TagSeparation(), 9);
  EXPECT_EQ(dynamic_cast<TPyramidSeries*>(B.GetSeries(4))->SizePercent(), 70);
  EXPECT_EQ(dynamic_cast<TVolumePipeSeries*>(B.GetSeries(5))->ConePercent(), 40);
  auto* FunB = dynamic_cast<TFunnelSeries*>(B.GetSeries(6));
  ASSERT_TRUE(FunB);
  EXPECT_EQ(FunB->DifferenceLimit(), 12);
  EXPECT_EQ(FunB->WithinColor(), clTeal);
  EXPECT_EQ(FunB->OpportunityValues()->GetValue(0), 80);
}

// A tree map spaces its boxes by 5 where an organisation chart spaces by 8
// and 16: a tree map set to the organisation chart's spacing still has to
// write it, or it would come back as 5.
TEST(SpecialStream, SpacingComesBackWhateverTheKindStartedWith)
{
  TImageTChart A;
  auto* Tree = AddNamed<TTreeMapSeries>(A, "Tree");
  Tree->Add(4, QStringLiteral("a"), -1);
  Tree->Spacing()->SetHoriz(8);
  Tree->Spacing()->SetVert(16);
  auto* Org = AddNamed<TOrgSeries>(A, "Org");
  Org->Add(QStringLiteral("Boss"), -1);
  Org->Spacing()->SetHoriz(5);
  Org->Spacing()->SetVert(5);
  auto* Plain = AddNamed<TTreeMapSeries>(A, "Plain");
  Plain->Add(1, QStringLiteral("p"), -1);
  TImageTChart B;
  RoundTrip(A, B);
  ASSERT_EQ(B.SeriesCount(), 3);
  const struct {
    int32_t Index, Horizontal, Vertical;
  } Cases[] = {{0, 8, 16}, {1, 5, 5}, {2, 5, 5}};
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Index);
    auto* S = dynamic_cast<TCustomOrgSeries*>(B.GetSeries(K.Index));
    ASSERT_TRUE(S);
    EXPECT_EQ(S->Spacing()->Horizontal(), K.Horizontal);
    EXPECT_EQ(S->Spacing()->Vertical(), K.Vertical);
  }
  // An organisation chart's own 8 and 16 are not written.
  auto* OrgPlain = AddNamed<TOrgSeries>(A, "OrgPlain");
  EXPECT_TRUE(Written(OrgPlain->Spacing()).isEmpty());
}

// A tree map item writes its value unless it is 0.
TEST(SpecialStream, TreeMapItemsWriteTheirValue)
{
  TImageTChart A;
  auto* Tree = AddNamed<TTreeMapSeries>(A, "Tree");
  Tree->Add(4, QStringLiteral("a"), -1);
  Tree->Add(0, QStringLiteral("b"), 0);
  EXPECT_TRUE(Written(Tree->Item(0)).contains("Value"));
  EXPECT_TRUE(Written(Tree->Item(1)).isEmpty());
}

// A tag cloud starts with the Opera palette's third colour at the end of
// its range: set to the palette kinds' usual white, it still writes it.
TEST(SpecialStream, TagCloudEndColourComesBackWhite)
{
  TImageTChart A;
  auto* White = AddNamed<TTagCloudSeries>(A, "White");
  White->AddTag(QStringLiteral("w"), 1);
  White->SetEndColor(0xFFFFFF);
  auto* Made = AddNamed<TTagCloudSeries>(A, "Made");
  Made->AddTag(QStringLiteral("m"), 1);
  const TColor MadeEnd = Made->EndColor();
  ASSERT_NE(MadeEnd, TColor(0xFFFFFF));
  TImageTChart B;
  RoundTrip(A, B);
  ASSERT_EQ(B.SeriesCount(), 2);
  EXPECT_EQ(dynamic_cast<TTagCloudSeries*>(B.GetSeries(0))->EndColor(), TColor(0xFFFFFF));
  EXPECT_EQ(dynamic_cast<TTagCloudSeries*>(B.GetSeries(1))->EndColor(), MadeEnd);
}

// The tag boxes' outline and fill are the user's to set, and a chart file
// keeps them.
TEST(SpecialStream, TagCloudPenAndBrushComeBack)
{
  TImageTChart A;
  auto* Tags = AddNamed<TTagCloudSeries>(A, "Tags");
  Tags->AddTag(QStringLiteral("t"), 1);
  Tags->Pen()->SetVisible(true);
  Tags->Pen()->SetWidth(2);
  Tags->Brush()->SetColor(TColor(0x0000FF));
  TImageTChart B;
  RoundTrip(A, B);
  ASSERT_EQ(B.SeriesCount(), 1);
  auto* Back = dynamic_cast<TTagCloudSeries*>(B.GetSeries(0));
  ASSERT_NE(Back, nullptr);
  EXPECT_TRUE(Back->Pen()->Visible());
  EXPECT_EQ(Back->Pen()->Width(), 2);
  EXPECT_EQ(Back->Brush()->Color(), TColor(0x0000FF));
}

// Each published setting of the calendar, the wind rose and the clock
// (cell formats, buttons, grid pen; mirror flags, closed circle,
// transparency; custom time, style, centre, hands and their pens) comes
// back from a chart file.
TEST(SpecialStream, CalendarWindRoseAndClockSettingsComeBack)
{
  TImageTChart A;
  auto* Cal = AddNamed<TCalendarSeries>(A, "Cal");
  Cal->Days()->Font()->SetSize(17);
  Cal->Sunday()->SetColor(0x123456);
  Cal->Today()->SetColor(0x654321);
  Cal->Trailing()->SetVisible(false);
  Cal->WeekDays()->SetFormat(QStringLiteral("dddd"));
  Cal->WeekDays()->SetUpperCase(true);
  Cal->SetNextButtonVisible(false);
  Cal->SetPreviousButtonVisible(false);
  Cal->Pen()->SetWidth(3);
  auto* Rose = AddNamed<TWindRoseSeries>(A, "Rose");
  Rose->SetMirrorAngles(true);
  Rose->SetMirrorLabels(true);
  Rose->SetCloseCircle(false);
  Rose->SetTransparency(30);
  auto* Clock = AddNamed<TClockSeries>(A, "Clock");
  Clock->SetTime(EncodeTime(4, 5, 6, 0));
  Clock->SetStyle(cssDecimal);
  Clock->Center()->SetStyle(psDiamond);
  Clock->PenHours()->SetWidth(5);
  Clock->Hours()->SetArrow(20);
  Clock->Minutes()->SetHeight(33);
  Clock->Seconds()->SetSize(44);
  Clock->Hours()->SetWidth(55);
  Clock->SetCircled(false);
  TImageTChart B;
  RoundTrip(A, B);
  auto* CalB = dynamic_cast<TCalendarSeries*>(B.GetSeries(0));
  ASSERT_NE(CalB, nullptr);
  EXPECT_EQ(CalB->Days()->Font()->Size(), 17);
  EXPECT_EQ(CalB->Sunday()->Color(), TColor(0x123456));
  EXPECT_EQ(CalB->Today()->Color(), TColor(0x654321));
  EXPECT_FALSE(CalB->Trailing()->Visible());
  EXPECT_EQ(CalB->WeekDays()->Format(), QStringLiteral("dddd"));
  EXPECT_TRUE(CalB->WeekDays()->UpperCase());
  EXPECT_FALSE(CalB->NextButtonVisible());
  EXPECT_FALSE(CalB->PreviousButtonVisible());
  EXPECT_EQ(CalB->Pen()->Width(), 3);
  auto* RoseB = dynamic_cast<TWindRoseSeries*>(B.GetSeries(1));
  ASSERT_NE(RoseB, nullptr);
  EXPECT_TRUE(RoseB->MirrorAngles());
  EXPECT_TRUE(RoseB->MirrorLabels());
  EXPECT_FALSE(RoseB->CloseCircle());
  EXPECT_EQ(RoseB->Transparency(), 30);
  auto* ClockB = dynamic_cast<TClockSeries*>(B.GetSeries(2));
  ASSERT_NE(ClockB, nullptr);
  EXPECT_TRUE(ClockB->CustomTime());
  EXPECT_DOUBLE_EQ(ClockB->ClockTime(), EncodeTime(4, 5, 6, 0));
  EXPECT_EQ(ClockB->Style(), cssDecimal);
  EXPECT_EQ(ClockB->Center()->Style(), psDiamond);
  EXPECT_EQ(ClockB->PenHours()->Width(), 5);
  EXPECT_EQ(ClockB->Hours()->Arrow(), 20);
  EXPECT_EQ(ClockB->Minutes()->Height(), 33);
  EXPECT_EQ(ClockB->Seconds()->Size(), 44);
  EXPECT_EQ(ClockB->Hours()->Width(), 55);
  EXPECT_FALSE(ClockB->Circled());
  // Read back as custom, the time stands still.
  EXPECT_FALSE(ClockB->Timer()->Enabled());
}

// The calendar's today and Sunday cells start without a shadow: a size
// the user gives one, a plain shadow's 3 pixels included, comes back.
TEST(SpecialStream, ACalendarCellsShadowSizeComesBackAsSet)
{
  for (const int32_t Size : {3, 5}) {
    SCOPED_TRACE(Size);
    TImageTChart A;
    auto* Cal = AddNamed<TCalendarSeries>(A, "Cal");
    ASSERT_EQ(Cal->Today()->Shadow()->HorizSize(), 0);
    ASSERT_EQ(Cal->Sunday()->Shadow()->HorizSize(), 0);
    Cal->Today()->Shadow()->SetSize(Size);
    Cal->Sunday()->Shadow()->SetSize(Size);
    TImageTChart B;
    RoundTrip(A, B);
    auto* CalB = dynamic_cast<TCalendarSeries*>(B.GetSeries(0));
    ASSERT_NE(CalB, nullptr);
    EXPECT_EQ(CalB->Today()->Shadow()->HorizSize(), Size);
    EXPECT_EQ(CalB->Today()->Shadow()->VertSize(), Size);
    EXPECT_EQ(CalB->Sunday()->Shadow()->HorizSize(), Size);
    EXPECT_EQ(CalB->Sunday()->Shadow()->VertSize(), Size);
  }
}

// A calendar saved while switched off, its buttons hidden with it, shows
// them again when it is switched on after reading.
TEST(SpecialStream, AnInactiveCalendarShowsItsButtonsWhenSwitchedOn)
{
  TImageTChart A;
  auto* Cal = AddNamed<TCalendarSeries>(A, "Cal");
  Cal->SetActive(false);
  TImageTChart B;
  RoundTrip(A, B);
  auto* CalB = dynamic_cast<TCalendarSeries*>(B.GetSeries(0));
  ASSERT_NE(CalB, nullptr);
  CalB->SetActive(true);
  EXPECT_TRUE(CalB->NextButtonVisible());
  EXPECT_TRUE(CalB->GetNextMonth()->Visible());
  EXPECT_TRUE(CalB->PreviousButtonVisible());
  EXPECT_TRUE(CalB->GetPreviousMonth()->Visible());
}

// Pictures the user cleared where a new image point or delta point series
// has one of its own stay cleared through a chart file; a transparency set
// against either kind's default comes back. (Neither kind copies its own
// fields on a clone: only the point series' part goes.)
TEST(SpecialStream, ImagePointPicturesTheUserClearedStayCleared)
{
  TImageTChart A;
  auto* Cleared = AddNamed<TImagePointSeries>(A, "Cleared");
  Cleared->SetImagePoint(nullptr);
  Cleared->SetImageTransp(false);
  auto* OnPointer = AddNamed<TImagePointSeries>(A, "OnPointer");
  OnPointer->Pointer()->SetPicture(nullptr);
  auto* Delta = AddNamed<TDeltaPointSeries>(A, "Delta");
  TZuzPicture Empty;
  Delta->SetEqualImage(&Empty);
  Delta->SetImageTransp(true);
  TZuzPicture Picture;
  QImage Green(3, 4, QImage::Format_RGB32);
  Green.fill(Qt::green);
  Picture.Bitmap()->SetImage(Green);
  Delta->SetLowerImage(&Picture);

  TImageTChart B;
  RoundTrip(A, B);
  ASSERT_EQ(B.SeriesCount(), 3);
  auto* ClearedB = dynamic_cast<TImagePointSeries*>(B.GetSeries(0));
  ASSERT_TRUE(ClearedB);
  EXPECT_FALSE(ClearedB->ImageTransparent());
  EXPECT_EQ(ClearedB->ImagePoint()->Width(), 0);
  auto* OnPointerB = dynamic_cast<TImagePointSeries*>(B.GetSeries(1));
  ASSERT_TRUE(OnPointerB);
  EXPECT_EQ(OnPointerB->ImagePoint()->Width(), 0) << "cleared on the pointer, not through the series";
  EXPECT_TRUE(OnPointerB->ImageTransparent());
  auto* DeltaB = dynamic_cast<TDeltaPointSeries*>(B.GetSeries(2));
  ASSERT_TRUE(DeltaB);
  EXPECT_TRUE(DeltaB->ImageTransparent());
  EXPECT_EQ(DeltaB->EqualImage()->Width(), 0);
  EXPECT_EQ(DeltaB->LowerImage()->Width(), 3);
  EXPECT_EQ(DeltaB->LowerImage()->Bitmap()->ImageData()->pixel(2, 3), QColor(Qt::green).rgb());
  EXPECT_GT(DeltaB->GreaterImage()->Width(), 0) << "the smile it was given stays";
}

// What the property lists offer and a chart file carries of the line
// point, bar join, 3D bar, image bar, image point, delta point and Bezier
// kinds: each published name, with its declared default where it has one
// (-1: none, the value is always written).
TEST(SpecialStream, PublishedListsOfThePictureBarAndCurveKinds)
{
  RegisterZuzSpecialSeries();
  const struct {
    const char* Class;
    std::vector<std::pair<const char*, int64_t>> Props;
  } Rows[] = {
      {"TMyPointSeries", {{"LinesPen", -1}, {"Pointer", -1}, {"XValues", -1}, {"YValues", -1}}},
      {"TBarJoinSeries", {{"JoinPen", -1}, {"BarPen", -1}}},
      {"TBar3DSeries", {{"OffsetValues", -1}, {"XValues", -1}, {"YValues", -1}}},
      {"TImageBarSeries", {{"Image", -1}, {"ImageTiled", 0}, {"ImageTransparent", 0}}},
      {"TImagePointSeries", {{"ImagePoint", -1}, {"ImageTransparent", 1}, {"OnGetImage", -1}, {"Pointer", -1}}},
      {"TDeltaPointSeries",
       {{"EqualImage", -1},
        {"GreaterImage", -1},
        {"LowerImage", -1},
        {"ImageStyle", disSmiles},
        {"ImageTransparent", 0},
        {"OnGetImage", -1}}},
      {"TBezierSeries",
       {{"BezierStyle", bsWindows},
        {"NumBezierPoints", 32},
        {"LinePen", -1},
        {"Pointer", -1},
        {"Transparency", 0},
        {"XValues", -1},
        {"YValues", -1},
        {"OnClickPointer", -1},
        {"ColorEachPoint", 0},
        {"ColorEachLine", 1},
        {"Title", -1}}},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Class);
    const TClassInfo* Info = FindClassInfo(QString::fromLatin1(R.Class));
    ASSERT_NE(Info, nullptr);
    for (const auto& [Name, Default] : R.Props) {
      SCOPED_TRACE(Name);
      const TPropInfo* P = Info->FindProp(QString::fromLatin1(Name));
      ASSERT_NE(P, nullptr);
      EXPECT_EQ(P->HasDefault, Default >= 0);
      if (Default >= 0 && P->HasDefault) {
        EXPECT_EQ(P->OrdDefault, Default);
      }
    }
  }
}

// A delta point series whose own pictures stand beside a style other than
// the first (whose loading would put the style's pictures back) keeps them
// through either kind of chart file: the file holds the pictures the user
// set, and the style read with them does not overwrite them.
TEST(SpecialStream, DeltaPicturesTheUserSetSurviveTheirStyle)
{
  RegisterZuzSpecialSeries();
  TImageTChart A;
  auto* Delta = AddNamed<TDeltaPointSeries>(A, "Delta");
  Delta->SetImageStyle(disHands);
  const auto Plain = [](int32_t W, int32_t H, Qt::GlobalColor Colour) {
    auto P = std::make_unique<TZuzPicture>();
    QImage Image(W, H, QImage::Format_RGB32);
    Image.fill(Colour);
    P->Bitmap()->SetImage(Image);
    return P;
  };
  Delta->SetEqualImage(Plain(3, 4, Qt::green).get());
  Delta->SetGreaterImage(Plain(5, 2, Qt::red).get());
  Delta->SetLowerImage(Plain(2, 6, Qt::blue).get());
  const QByteArray Binary = WriteChart(A);
  for (const bool AsText : {false, true}) {
    SCOPED_TRACE(AsText ? "text form" : "binary form");
    TImageTChart B;
    if (AsText) {
      ReadThroughText(Binary, &B);
    } else {
      TBytesStream In(Binary);
      ReadComponentFromStream(In, &B);
    }
    ASSERT_EQ(B.SeriesCount(), 1);
    auto* DeltaB = dynamic_cast<TDeltaPointSeries*>(B.GetSeries(0));
    ASSERT_TRUE(DeltaB);
    EXPECT_EQ(DeltaB->ImageStyle(), disHands);
    const struct {
      const char* Name;
      TZuzPicture* Picture;
      int32_t W, H;
      Qt::GlobalColor Colour;
    } Pictures[] = {{"equal", DeltaB->EqualImage(), 3, 4, Qt::green},
                    {"greater", DeltaB->GreaterImage(), 5, 2, Qt::red},
                    {"lower", DeltaB->LowerImage(), 2, 6, Qt::blue}};
    for (const auto& P : Pictures) {
      SCOPED_TRACE(P.Name);
      ASSERT_EQ(P.Picture->Width(), P.W);
      EXPECT_EQ(P.Picture->Height(), P.H);
      EXPECT_EQ(P.Picture->Bitmap()->ImageData()->pixel(1, 1), QColor(P.Colour).rgb());
    }
    EXPECT_EQ(WriteChart(B), Binary);
  }
  // Outside a file, choosing a style still puts its pictures in place.
  Delta->SetImageStyle(disSmiles);
  EXPECT_NE(Delta->EqualImage()->Width(), 3);
}

// The pens, pictures and value-list settings of the line point, bar join,
// 3D bar and image bar series, each set to a value that another field
// holds by default (black, the first colour of every other pen; a picture
// cleared where a new series has one; a hidden pen), come back from a
// chart file of either kind and go with a clone.
TEST(SpecialStream, PensPicturesAndOffsetsComeBackAndClone)
{
  TImageTChart A;
  auto* Black = AddNamed<TMyPointSeries>(A, "Black");
  Black->LinesPen()->SetColor(clBlack);
  auto* Hidden = AddNamed<TMyPointSeries>(A, "Hidden");
  Hidden->LinesPen()->SetVisible(false);
  Hidden->LinesPen()->SetStyle(psDot);
  auto* Join = AddNamed<TBarJoinSeries>(A, "Join");
  Join->JoinPen()->SetColor(clRed);
  Join->JoinPen()->SetVisible(false);
  auto* Cleared = AddNamed<TImageBarSeries>(A, "Cleared");
  Cleared->SetImage(nullptr);
  Cleared->SetImageTransp(true);
  auto* Own = AddNamed<TImageBarSeries>(A, "Own");
  TZuzPicture Picture;
  QImage Green(3, 4, QImage::Format_RGB32);
  Green.fill(Qt::green);
  Picture.Bitmap()->SetImage(Green);
  Own->SetImage(&Picture);
  Own->SetImageTiled(true);
  auto* Offsets = AddNamed<TBar3DSeries>(A, "Offsets");
  Offsets->OffsetValues()->SetDateTime(true);
  Offsets->AddBar(1, 2, 0);
  Offsets->AddBar(2, 3, -7.5);

  const auto Check = [](const std::vector<TChartSeries*>& S) {
    ASSERT_EQ(S.size(), 6u);
    auto* BlackB = dynamic_cast<TMyPointSeries*>(S[0]);
    ASSERT_TRUE(BlackB);
    EXPECT_EQ(BlackB->LinesPen()->Color(), clBlack);
    EXPECT_TRUE(BlackB->LinesPen()->Visible());
    auto* HiddenB = dynamic_cast<TMyPointSeries*>(S[1]);
    ASSERT_TRUE(HiddenB);
    EXPECT_EQ(HiddenB->LinesPen()->Color(), clRed);
    EXPECT_FALSE(HiddenB->LinesPen()->Visible());
    EXPECT_EQ(HiddenB->LinesPen()->Style(), psDot);
    auto* JoinB = dynamic_cast<TBarJoinSeries*>(S[2]);
    ASSERT_TRUE(JoinB);
    EXPECT_EQ(JoinB->JoinPen()->Color(), clRed);
    EXPECT_FALSE(JoinB->JoinPen()->Visible());
    // A cleared picture draws nothing: no picture, or one without width.
    auto* ClearedB = dynamic_cast<TImageBarSeries*>(S[3]);
    ASSERT_TRUE(ClearedB);
    EXPECT_EQ(ClearedB->Image()->Width(), 0);
    EXPECT_TRUE(ClearedB->ImageTransparent());
    EXPECT_FALSE(ClearedB->ImageTiled());
    auto* OwnB = dynamic_cast<TImageBarSeries*>(S[4]);
    ASSERT_TRUE(OwnB);
    EXPECT_EQ(OwnB->Image()->Width(), 3);
    EXPECT_EQ(OwnB->Image()->Height(), 4);
    EXPECT_EQ(OwnB->Image()->Bitmap()->ImageData()->pixel(1, 2), QColor(Qt::green).rgb());
    EXPECT_TRUE(OwnB->ImageTiled());
    EXPECT_FALSE(OwnB->ImageTransparent());
    auto* OffsetsB = dynamic_cast<TBar3DSeries*>(S[5]);
    ASSERT_TRUE(OffsetsB);
    EXPECT_TRUE(OffsetsB->OffsetValues()->DateTime());
    ASSERT_EQ(OffsetsB->Count(), 2);
    EXPECT_EQ(OffsetsB->OffsetValues()->GetValue(0), 0);
    EXPECT_EQ(OffsetsB->OffsetValues()->GetValue(1), -7.5);
  };
  {
    SCOPED_TRACE("chart file");
    TImageTChart B;
    RoundTrip(A, B);
    std::vector<TChartSeries*> Read;
    for (int32_t I = 0; I < B.SeriesCount(); ++I)
      Read.push_back(B.GetSeries(I));
    Check(Read);
  }
  {
    SCOPED_TRACE("text form");
    TImageTChart B;
    ReadThroughText(WriteChart(A), &B);
    std::vector<TChartSeries*> Read;
    for (int32_t I = 0; I < B.SeriesCount(); ++I)
      Read.push_back(B.GetSeries(I));
    Check(Read);
  }
  {
    SCOPED_TRACE("clone");
    std::vector<TChartSeries*> Clones;
    for (TChartSeries* S :
         {static_cast<TChartSeries*>(Black), static_cast<TChartSeries*>(Hidden), static_cast<TChartSeries*>(Join),
          static_cast<TChartSeries*>(Cleared), static_cast<TChartSeries*>(Own), static_cast<TChartSeries*>(Offsets)})
      Clones.push_back(CloneChartSeries(S));
    Check(Clones);
  }
}

// The wind rose's and the clock's own settings come back as set, also where
// the user chose what a plain number or flag starts as (a hand of width 0,
// a custom time of midnight on day 0, decimal figures, no circle).
TEST(SpecialStream, WindRoseAndClockOwnSettingsComeBack)
{
  TImageTChart A;
  auto* Rose = AddNamed<TWindRoseSeries>(A, "Rose");
  Rose->SetMirrorAngles(true);
  Rose->SetMirrorLabels(true);
  Rose->SetRotationAngle(0);
  auto* Clock = AddNamed<TClockSeries>(A, "Clock");
  Clock->SetStyle(cssDecimal);
  Clock->SetTime(0);
  Clock->SetCircled(false);
  Clock->Hours()->SetWidth(0);
  Clock->Hours()->SetHeight(0);
  Clock->Minutes()->SetSize(0);
  Clock->Minutes()->SetArrow(0);
  Clock->Seconds()->SetWidth(6);
  Clock->Seconds()->SetHeight(7);
  Clock->Center()->SetStyle(psDiamond);
  Clock->PenSeconds()->SetWidth(3);

  TImageTChart B;
  RoundTrip(A, B);
  ASSERT_EQ(B.SeriesCount(), 2);
  auto* RoseB = dynamic_cast<TWindRoseSeries*>(B.GetSeries(0));
  ASSERT_NE(RoseB, nullptr);
  EXPECT_TRUE(RoseB->MirrorAngles());
  EXPECT_TRUE(RoseB->MirrorLabels());
  EXPECT_EQ(RoseB->RotationAngle(), 0);
  auto* ClockB = dynamic_cast<TClockSeries*>(B.GetSeries(1));
  ASSERT_NE(ClockB, nullptr);
  EXPECT_EQ(ClockB->Style(), cssDecimal);
  EXPECT_TRUE(ClockB->CustomTime());
  EXPECT_EQ(ClockB->ClockTime(), 0);
  EXPECT_FALSE(ClockB->Circled());
  EXPECT_EQ(ClockB->Hours()->Width(), 0);
  EXPECT_EQ(ClockB->Hours()->Height(), 0);
  EXPECT_EQ(ClockB->Minutes()->Size(), 0);
  EXPECT_EQ(ClockB->Minutes()->Arrow(), 0);
  EXPECT_EQ(ClockB->Seconds()->Width(), 6);
  EXPECT_EQ(ClockB->Seconds()->Height(), 7);
  EXPECT_EQ(ClockB->Center()->Style(), psDiamond);
  EXPECT_EQ(ClockB->PenSeconds()->Width(), 3);
}

// Each calendar cell setting the constructor starts away from the plain
// shape's, pen's or font's own, set back by the user to that plain value,
// comes back from a chart file in both its forms instead of the calendar's
// start value.
TEST(SpecialStream, CalendarCellSettingsAtThePlainDefaultsComeBack)
{
  const struct {
    const char* Name;
    std::function<void(TCalendarSeries*)> Set;
    std::function<void(TCalendarSeries*)> Check;
  } Cases[] = {
      {"weekday cells framed", [](TCalendarSeries* S) { S->WeekDays()->Pen()->SetVisible(true); },
       [](TCalendarSeries* S) { EXPECT_TRUE(S->WeekDays()->Pen()->Visible()); }},
      {"weekday format cleared", [](TCalendarSeries* S) { S->WeekDays()->SetFormat(QString()); },
       [](TCalendarSeries* S) { EXPECT_EQ(S->WeekDays()->Format(), QString()); }},
      {"title filled", [](TCalendarSeries* S) { S->Months()->SetTransparent(false); },
       [](TCalendarSeries* S) { EXPECT_FALSE(S->Months()->Transparent()); }},
      {"title format cleared", [](TCalendarSeries* S) { S->Months()->SetFormat(QString()); },
       [](TCalendarSeries* S) { EXPECT_EQ(S->Months()->Format(), QString()); }},
      {"day cells filled", [](TCalendarSeries* S) { S->Days()->SetTransparent(false); },
       [](TCalendarSeries* S) { EXPECT_FALSE(S->Days()->Transparent()); }},
      {"trailing cells filled", [](TCalendarSeries* S) { S->Trailing()->SetTransparent(false); },
       [](TCalendarSeries* S) { EXPECT_FALSE(S->Trailing()->Transparent()); }},
      {"trailing text black", [](TCalendarSeries* S) { S->Trailing()->Font()->SetColor(clBlack); },
       [](TCalendarSeries* S) { EXPECT_EQ(S->Trailing()->Font()->Color(), clBlack); }},
      {"today text black", [](TCalendarSeries* S) { S->Today()->Font()->SetColor(clBlack); },
       [](TCalendarSeries* S) { EXPECT_EQ(S->Today()->Font()->Color(), clBlack); }},
      {"Sunday text black", [](TCalendarSeries* S) { S->Sunday()->Font()->SetColor(clBlack); },
       [](TCalendarSeries* S) { EXPECT_EQ(S->Sunday()->Font()->Color(), clBlack); }},
      {"today cell white", [](TCalendarSeries* S) { S->Today()->SetColor(clWhite); },
       [](TCalendarSeries* S) { EXPECT_EQ(S->Today()->Color(), clWhite); }},
      {"Sunday cell white", [](TCalendarSeries* S) { S->Sunday()->SetColor(clWhite); },
       [](TCalendarSeries* S) { EXPECT_EQ(S->Sunday()->Color(), clWhite); }},
      // A cell's fill, frame and translucency, which its page edits.
      {"day cells framed in red", [](TCalendarSeries* S) { S->Days()->Frame()->SetColor(clRed); },
       [](TCalendarSeries* S) { EXPECT_EQ(S->Days()->Frame()->Color(), clRed); }},
      {"Sunday cells hatched", [](TCalendarSeries* S) { S->Sunday()->Brush()->SetStyle(bsCross); },
       [](TCalendarSeries* S) { EXPECT_EQ(S->Sunday()->Brush()->Style(), bsCross); }},
      {"today's cell in a gradient", [](TCalendarSeries* S) { S->Today()->Brush()->Gradient()->SetVisible(true); },
       [](TCalendarSeries* S) { EXPECT_TRUE(S->Today()->Brush()->Gradient()->Visible()); }},
      {"title translucent", [](TCalendarSeries* S) { S->Months()->SetTransparency(40); },
       [](TCalendarSeries* S) { EXPECT_EQ(S->Months()->Transparency(), 40); }},
      {"date at the day the date count starts", [](TCalendarSeries* S) { S->SetDate(0); },
       [](TCalendarSeries* S) { EXPECT_EQ(S->Date(), 0.0); }},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart A;
    K.Set(AddNamed<TCalendarSeries>(A, "Cal"));
    {
      SCOPED_TRACE("binary");
      TImageTChart B;
      RoundTrip(A, B);
      ASSERT_EQ(B.SeriesCount(), 1);
      K.Check(dynamic_cast<TCalendarSeries*>(B.GetSeries(0)));
    }
    {
      SCOPED_TRACE("text");
      TImageTChart B;
      CopyChartThroughText(A, B);
      ASSERT_EQ(B.SeriesCount(), 1);
      K.Check(dynamic_cast<TCalendarSeries*>(B.GetSeries(0)));
    }
  }
}

// Each box plot setting the constructor starts away from the plain
// pointer's or pen's own, set back by the user to that plain value, comes
// back from a chart file instead of the box plot's start value.
TEST(SpecialStream, BoxPlotSettingsAtThePlainDefaultsComeBack)
{
  const struct {
    const char* Name;
    std::function<void(TCustomBoxSeries*)> Set;
    std::function<void(TCustomBoxSeries*)> Check;
  } Cases[] = {
      {"box 4 wide", [](TCustomBoxSeries* S) { S->Box()->SetHorizSize(4); },
       [](TCustomBoxSeries* S) { EXPECT_EQ(S->Box()->HorizSize(), 4); }},
      {"box 4 high", [](TCustomBoxSeries* S) { S->Box()->SetVertSize(4); },
       [](TCustomBoxSeries* S) { EXPECT_EQ(S->Box()->VertSize(), 4); }},
      {"box in 3D", [](TCustomBoxSeries* S) { S->Box()->SetDraw3D(true); },
       [](TCustomBoxSeries* S) { EXPECT_TRUE(S->Box()->Draw3D()); }},
      {"box in the series colour", [](TCustomBoxSeries* S) { S->Box()->Brush()->SetColor(clRed); },
       [](TCustomBoxSeries* S) { EXPECT_EQ(S->Box()->Brush()->Color(), clRed); }},
      {"box pen 2 wide", [](TCustomBoxSeries* S) { S->Box()->Pen()->SetWidth(2); },
       [](TCustomBoxSeries* S) { EXPECT_EQ(S->Box()->Pen()->Width(), 2); }},
      {"square extreme outliers", [](TCustomBoxSeries* S) { S->ExtrOut()->SetStyle(psRectangle); },
       [](TCustomBoxSeries* S) { EXPECT_EQ(S->ExtrOut()->Style(), psRectangle); }},
      {"square mild outliers", [](TCustomBoxSeries* S) { S->MildOut()->SetStyle(psRectangle); },
       [](TCustomBoxSeries* S) { EXPECT_EQ(S->MildOut()->Style(), psRectangle); }},
      {"solid median", [](TCustomBoxSeries* S) { S->MedianPen()->SetStyle(psSolid); },
       [](TCustomBoxSeries* S) { EXPECT_EQ(S->MedianPen()->Style(), psSolid); }},
      {"marks shown", [](TCustomBoxSeries* S) { S->Marks()->SetVisible(true); },
       [](TCustomBoxSeries* S) { EXPECT_TRUE(S->Marks()->Visible()); }},
      {"fence factor 0", [](TCustomBoxSeries* S) { S->SetWhiskerLength(0); },
       [](TCustomBoxSeries* S) { EXPECT_EQ(S->WhiskerLength(), 0.0); }},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TImageTChart A;
    K.Set(AddNamed<THorizBoxSeries>(A, "Box"));
    TImageTChart B;
    RoundTrip(A, B);
    ASSERT_EQ(B.SeriesCount(), 1);
    K.Check(dynamic_cast<TCustomBoxSeries*>(B.GetSeries(0)));
  }
}

// Every setting of the errors, the size next to its default 100 included,
// and the four amounts of each point survive a clone and a chart file.
TEST(SpecialStream, ErrorSettingsAndAmountsComeBackAndClone)
{
  TImageTChart A;
  auto* S = AddNamed<TErrorPointSeries>(A, "Err");
  S->Add(1, 2, 0.1, 0.2, 0.3, 0.4);
  S->Add(2, 3, 1.5, 2.5, 3.5, 4.5);
  TErrors* E = S->Errors();
  E->SetSize(0);
  E->SetSizeUnits(ewuPixels);
  E->SetSeriesColor(true);
  E->Format()->Left()->SetVisible(false);
  E->Format()->Right()->SetColor(clRed);
  E->Format()->Bottom()->SetStyle(psDash);
  ExpectCopiesKeep(S, A, [](TChartSeries* Copy) {
    auto* C = dynamic_cast<TErrorPointSeries*>(Copy);
    ASSERT_NE(C, nullptr);
    const TErrors* F = C->Errors();
    EXPECT_EQ(F->Size(), 0);
    EXPECT_EQ(F->SizeUnits(), ewuPixels);
    EXPECT_TRUE(F->SeriesColor());
    EXPECT_FALSE(F->Format()->Left()->Visible());
    EXPECT_EQ(F->Format()->Right()->Color(), clRed);
    EXPECT_EQ(F->Format()->Bottom()->Style(), psDash);
    ASSERT_EQ(C->Count(), 2);
    const struct {
      const TChartValueList* List;
      double First, Second;
    } Lists[] = {{F->Left(), 0.1, 1.5}, {F->Right(), 0.2, 2.5}, {F->Top(), 0.3, 3.5}, {F->Bottom(), 0.4, 4.5}};
    for (const auto& L : Lists) {
      SCOPED_TRACE(L.List->Name().toStdString());
      EXPECT_DOUBLE_EQ(L.List->GetValue(0), L.First);
      EXPECT_DOUBLE_EQ(L.List->GetValue(1), L.Second);
    }
  });
}

// What the wind rose, the clock and the rose start with apart from a plain
// polar series, set back by the user to the plain series' start, comes
// back from a chart file of either kind; so do stacked roses.
TEST(SpecialStream, RoseKindSettingsAtThePlainPolarStartComeBack)
{
  TImageTChart Plain;
  auto* Polar = AddNamed<TPolarSeries>(Plain, "Polar");
  TSeriesPointer PlainMarker(nullptr);
  for (const bool Text : {false, true}) {
    SCOPED_TRACE(Text ? "text" : "binary");
    TImageTChart A;
    auto* Rose = AddNamed<TWindRoseSeries>(A, "Rose");
    Rose->AngleLabels()->SetVisible(Polar->AngleLabels()->Visible());
    Rose->SetRotationAngle(Polar->RotationAngle());
    auto* Clock = AddNamed<TClockSeries>(A, "Clock");
    Clock->AngleLabels()->SetVisible(Polar->AngleLabels()->Visible());
    Clock->SetRotationAngle(Polar->RotationAngle());
    Clock->Brush()->SetStyle(Polar->Brush()->Style());
    Clock->Pointer()->SetVisible(Polar->Pointer()->Visible());
    Clock->Center()->SetStyle(PlainMarker.Style());
    Clock->Hours()->SetArrow(49);
    Clock->Minutes()->Brush()->SetColor(clBlack);
    Clock->Seconds()->Pen()->SetColor(clWhite);
    auto* Petals = AddNamed<TRoseSeries>(A, "Petals");
    Petals->Brush()->SetStyle(Polar->Brush()->Style());
    Petals->SetMultiRose(mrStacked);
    Petals->AddPolar(90, 4);

    TImageTChart B;
    ReadBack(A, B, Text);
    ASSERT_EQ(B.SeriesCount(), 3);
    auto* RoseB = dynamic_cast<TWindRoseSeries*>(B.GetSeries(0));
    ASSERT_NE(RoseB, nullptr);
    EXPECT_EQ(RoseB->AngleLabels()->Visible(), Polar->AngleLabels()->Visible());
    EXPECT_EQ(RoseB->RotationAngle(), Polar->RotationAngle());
    auto* ClockB = dynamic_cast<TClockSeries*>(B.GetSeries(1));
    ASSERT_NE(ClockB, nullptr);
    EXPECT_EQ(ClockB->AngleLabels()->Visible(), Polar->AngleLabels()->Visible());
    EXPECT_EQ(ClockB->RotationAngle(), Polar->RotationAngle());
    EXPECT_EQ(ClockB->Brush()->Style(), Polar->Brush()->Style());
    EXPECT_EQ(ClockB->Pointer()->Visible(), Polar->Pointer()->Visible());
    EXPECT_EQ(ClockB->Center()->Style(), PlainMarker.Style());
    EXPECT_EQ(ClockB->Hours()->Arrow(), 49);
    EXPECT_EQ(ClockB->Minutes()->Brush()->Color(), clBlack);
    EXPECT_EQ(ClockB->Seconds()->Pen()->Color(), clWhite);
    auto* PetalsB = dynamic_cast<TRoseSeries*>(B.GetSeries(2));
    ASSERT_NE(PetalsB, nullptr);
    EXPECT_EQ(PetalsB->Brush()->Style(), Polar->Brush()->Style());
    EXPECT_EQ(PetalsB->MultiRose(), mrStacked);
    ASSERT_EQ(PetalsB->Count(), 1);
    EXPECT_EQ(PetalsB->AngleValues()->GetValue(0), 90);
    EXPECT_EQ(PetalsB->RadiusValues()->GetValue(0), 4);
  }
}

// What the Smith chart starts with apart from a plain circled series (no
// shadow, an unordered resistance list, "i" after reactances), set back by
// the user to the plain start or to nothing, comes back from a chart file
// of either kind; so do its grid settings held by the axes.
TEST(SpecialStream, SmithSettingsAtThePlainStartComeBack)
{
  for (const bool Text : {false, true}) {
    SCOPED_TRACE(Text ? "text" : "binary");
    TImageTChart A;
    auto* Smith = AddNamed<TSmithSeries>(A, "Smith");
    Smith->Shadow()->SetVisible(true);
    Smith->ResistanceValues()->SetOrder(loAscending);
    Smith->SetImagSymbol(String());
    Smith->SetCLabels(false);
    Smith->SetRLabels(false);
    Smith->CCirclePen()->SetColor(clBlack);
    Smith->RCirclePen()->SetWidth(3);
    Smith->CLabelsFont()->SetSize(13);
    Smith->AddPoint(2, -0.5);
    Smith->AddPoint(0.5, 1);

    TImageTChart B;
    ReadBack(A, B, Text);
    ASSERT_EQ(B.SeriesCount(), 1);
    auto* SmithB = dynamic_cast<TSmithSeries*>(B.GetSeries(0));
    ASSERT_NE(SmithB, nullptr);
    EXPECT_TRUE(SmithB->Shadow()->Visible());
    EXPECT_EQ(SmithB->ResistanceValues()->Order(), loAscending);
    EXPECT_EQ(SmithB->ImagSymbol(), String());
    EXPECT_FALSE(SmithB->CLabels());
    EXPECT_FALSE(SmithB->RLabels());
    EXPECT_EQ(SmithB->CCirclePen()->Color(), clBlack);
    EXPECT_EQ(SmithB->RCirclePen()->Width(), 3);
    EXPECT_EQ(SmithB->CLabelsFont()->Size(), 13);
    ASSERT_EQ(SmithB->Count(), 2);
    EXPECT_EQ(SmithB->ResistanceValues()->GetValue(1), 2) << "read back in ascending order";
    EXPECT_EQ(SmithB->ReactanceValues()->GetValue(1), -0.5);
  }
}

// Every property the wind rose, the clock with its hands, the rose and the
// Smith chart publish, with the declared defaults given for them.
TEST(SpecialStream, PublishedListsOfTheRoseKindsAndTheSmithChart)
{
  RegisterZuzSpecialSeries();
  constexpr int64_t Any = -2; // published, its default not stated
  const struct {
    const char* Class;
    std::vector<std::pair<const char*, int64_t>> Props;
  } Rows[] = {
      {"TWindRoseSeries",
       {{"MirrorAngles", 0},
        {"MirrorLabels", 0},
        {"AngleIncrement", Any},
        {"AngleValues", Any},
        {"AngleLabels", Any},
        {"CircleLabels", Any},
        {"CircleLabelsFont", Any},
        {"CircleLabelsInside", Any},
        {"CirclePen", Any},
        {"CloseCircle", 1},
        {"Pointer", Any},
        {"RadiusIncrement", Any},
        {"RadiusValues", Any},
        {"RotationAngle", 90},
        {"Brush", Any},
        {"Pen", Any},
        {"CircleBackColor", Any},
        {"CircleGradient", Any},
        {"ColorEachPoint", Any},
        {"Transparency", Any},
        {"TreatNulls", Any},
        {"OnGetCircleLabel", Any},
        {"OnGetPointerStyle", Any}}},
      {"TClockHand",
       {{"Arrow", 50}, {"Brush", Any}, {"Height", Any}, {"Pen", Any}, {"Size", Any}, {"Visible", Any}, {"Width", Any}}},
      {"TClockSeries",
       {{"Center", Any},
        {"CustomTime", 0},
        {"Hours", Any},
        {"Minutes", Any},
        {"Seconds", Any},
        {"PenHours", Any},
        {"PenMinutes", Any},
        {"PenSeconds", Any},
        {"Style", cssRoman},
        {"Time", Any},
        {"OnGetTime", Any},
        {"Circled", 1},
        {"RotationAngle", 90},
        {"ShowInLegend", 0},
        {"Brush", Any},
        {"CircleBackColor", Any},
        {"CircleGradient", Any},
        {"CircleLabels", Any},
        {"CircleLabelsFont", Any},
        {"AngleLabels", Any},
        {"CirclePen", Any},
        {"Transparency", Any},
        {"OnGetCircleLabel", Any}}},
      {"TRoseSeries", {{"MultiRose", 0}}},
      {"TSmithSeries",
       {{"CCirclePen", Any},      {"CLabels", Any},         {"CLabelsFont", Any},    {"RCirclePen", Any},
        {"RLabels", Any},         {"RLabelsFont", Any},     {"ImagSymbol", Any},     {"ResistanceValues", Any},
        {"ReactanceValues", Any}, {"CircleBackColor", Any}, {"CircleGradient", Any}, {"CirclePen", Any},
        {"ColorEachLine", 1},     {"ColorEachPoint", Any},  {"DrawStyle", Any},      {"Pen", Any},
        {"Pointer", Any},         {"PointerBehind", Any},   {"TreatNulls", Any},     {"OnGetPointerStyle", Any}}},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Class);
    const TClassInfo* Info = FindClassInfo(QString::fromLatin1(R.Class));
    ASSERT_NE(Info, nullptr);
    for (const auto& [Name, Default] : R.Props) {
      SCOPED_TRACE(Name);
      const TPropInfo* P = Info->FindProp(QString::fromLatin1(Name));
      ASSERT_NE(P, nullptr);
      if (Default != Any) {
        EXPECT_TRUE(P->HasDefault);
        EXPECT_EQ(P->OrdDefault, Default);
      }
    }
  }
}
