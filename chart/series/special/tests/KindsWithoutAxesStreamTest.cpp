// The settings of the kinds that lay themselves out in the chart area
// (volume pipe, funnel, ternary, tag cloud, organisation chart, tree map)
// set by the user next to a default, the kind's own start value or a plain
// object's, pictures included, come back from a chart file of either kind,
// and from a clone where the kind copies them.
#include "chart/series/special/tests/FinancialTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/core/SeriesPointer.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "chart/series/special/FunnelSeries.h"
#include "chart/series/special/OrgSeries.h"
#include "chart/series/special/SpecialSeries.h"
#include "chart/series/special/TagCloudSeries.h"
#include "chart/series/special/TernarySeries.h"
#include "chart/series/special/TreeMapSeries.h"
#include "chart/series/special/VolumePipeSeries.h"
#include "platform/Bitmap.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// One setting to keep: Set changes it on a fresh series before the copying, Check looks for it
// afterwards on a different object, so the value has to travel through the copy to pass.
template <class S>
struct TKeptCase {
  const char* Name;
  std::function<void(S*)> Set;
  std::function<void(S*)> Check;
};

// Each case set on a series of kind S (made by Make) alone on a chart,
// then checked on the series read back from a binary chart file and from
// its text form, and, with Cloned, on a clone.
template <class S>
void ExpectKept(const std::function<S*(TImageTChart&)>& Make, std::initializer_list<TKeptCase<S>> Cases,
                bool Cloned = true)
{
  // Reading a chart has to create its series anew, so the kinds are registered before the first
  // one is read. Several tests in one process come through here, so registering again has to be
  // harmless.
  RegisterZuzSpecialSeries();
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    // A new chart for each case, so a setting of one case can't carry over into the next.
    TImageTChart A;
    S* Series = Make(A);
    K.Set(Series);
    // The copies come back as the base class, and the cast also proves that the kind survived. A
    // failed ASSERT_NE leaves this lambda alone, which keeps K.Check from a null pointer while the
    // remaining forms are still tried.
    const auto Check = [&K](TChartSeries* Back) {
      auto* B = dynamic_cast<S*>(Back);
      ASSERT_NE(B, nullptr);
      K.Check(B);
    };
    // ExpectCopiesKeep stands for the clone and the binary file together; the other branch does
    // the binary file by itself. A kind whose clone drops settings has to take that branch.
    if (Cloned)
      ExpectCopiesKeep(Series, A, Check);
    else {
      SCOPED_TRACE("binary chart file");
      TImageTChart B;
      CopyChartThroughFile(A, B);
      // Returns from ExpectKept when it fails, so the text form and the remaining cases are
      // skipped; without it GetSeries(0) could be asked of an empty chart.
      ASSERT_EQ(B.SeriesCount(), 1);
      Check(B.GetSeries(0));
    }
    SCOPED_TRACE("text chart file");
    TImageTChart B;
    // Written from the same A as the binary file, so the first write must leave the chart's
    // settings as they were.
    CopyChartThroughText(A, B);
    ASSERT_EQ(B.SeriesCount(), 1);
    Check(B.GetSeries(0));
  }
}

// The size and the colour are a pair with ExpectGreenPicture: a change here must be made there
// too.
void SetGreenPicture(TZuzPicture* P)
{
  QImage Green(3, 4, QImage::Format_RGB32);
  Green.fill(Qt::green);
  P->Bitmap()->SetImage(Green);
}

// The pixel read is the last one of 3 by 4, so a picture that lost its bottom row or its contents
// fails. The expected value is opaque green, 0xFF00FF00. A failed assertion leaves this helper
// before a null picture or one of another width is read.
void ExpectGreenPicture(TZuzPicture* P)
{
  ASSERT_NE(P, nullptr);
  ASSERT_EQ(P->Width(), 3);
  EXPECT_EQ(P->Bitmap()->ImageData()->pixel(2, 3), QColor(Qt::green).rgb());
}

// For the kinds whose cases need no data beforehand; the organisation chart and the tree map have
// their own Make, because some of their cases reach for a node by index.
template <class S>
S* MakeNamed(TImageTChart& C)
{
  return AddNamed<S>(C, "S");
}

} // namespace

// Where either value could pass for a default, both are tried: the brush is set to white and to
// black, so a file that leaves one out as the default fails if the series starts with another
// colour. A cone of 0 percent and a middle colour of clNone have to come back as such, not as the
// kind's start value.
TEST(KindsWithoutAxesStream, VolumePipeSettingsComeBack)
{
  using P = TVolumePipeSeries;
  // The kind is spelled out because the compiler can't deduce it from a function name and braced
  // lists of lambdas.
  ExpectKept<P>(
      MakeNamed<P>,
      {
          {"no cone", [](P* S) { S->SetConePercent(0); }, [](P* S) { EXPECT_EQ(S->ConePercent(), 0); }},
          {"outline shown", [](P* S) { S->LinesPen()->SetVisible(true); },
           [](P* S) { EXPECT_TRUE(S->LinesPen()->Visible()); }},
          {"outline red", [](P* S) { S->LinesPen()->SetColor(clRed); },
           [](P* S) { EXPECT_EQ(S->LinesPen()->Color(), clRed); }},
          {"no gradient", [](P* S) { S->GetGradient()->SetVisible(false); },
           [](P* S) { EXPECT_FALSE(S->GetGradient()->Visible()); }},
          {"gradient without middle", [](P* S) { S->GetGradient()->SetMidColor(clNone); },
           [](P* S) { EXPECT_EQ(S->GetGradient()->MidColor(), clNone); }},
          {"one colour", [](P* S) { S->SetColorEachPoint(false); }, [](P* S) { EXPECT_FALSE(S->ColorEachPoint()); }},
          {"white brush", [](P* S) { S->Brush()->SetColor(clWhite); },
           [](P* S) { EXPECT_EQ(S->Brush()->Color(), clWhite); }},
          {"black brush", [](P* S) { S->Brush()->SetColor(clBlack); },
           [](P* S) { EXPECT_EQ(S->Brush()->Color(), clBlack); }},
          {"no pen", [](P* S) { S->Pen()->SetVisible(false); }, [](P* S) { EXPECT_FALSE(S->Pen()->Visible()); }},
          {"brush picture", [](P* S) { SetGreenPicture(S->Brush()->Image()); },
           [](P* S) { ExpectGreenPicture(S->Brush()->ImageIfAny()); }},
      });
}

// A limit of 0 is a value in its own right and has to be told from an unset one; 30 is tried
// beside it on a chart of its own. clDefault has to come back as clDefault itself, not as a colour
// it might be drawn in.
TEST(KindsWithoutAxesStream, FunnelSettingsComeBack)
{
  using F = TFunnelSeries;
  // The funnel copies only the series' own settings to a clone.
  ExpectKept<F>(
      MakeNamed<F>,
      {
          {"above black", [](F* S) { S->SetAboveColor(clBlack); }, [](F* S) { EXPECT_EQ(S->AboveColor(), clBlack); }},
          {"within white", [](F* S) { S->SetWithinColor(clWhite); },
           [](F* S) { EXPECT_EQ(S->WithinColor(), clWhite); }},
          {"below default", [](F* S) { S->SetBelowColor(clDefault); },
           [](F* S) { EXPECT_EQ(S->BelowColor(), clDefault); }},
          {"no limit", [](F* S) { S->SetDifferenceLimit(0); }, [](F* S) { EXPECT_EQ(S->DifferenceLimit(), 0); }},
          {"limit 30", [](F* S) { S->SetDifferenceLimit(30); }, [](F* S) { EXPECT_EQ(S->DifferenceLimit(), 30); }},
          {"manual", [](F* S) { S->SetAutoUpdate(false); }, [](F* S) { EXPECT_FALSE(S->AutoUpdate()); }},
          {"sorted", [](F* S) { S->SetQuotesSorted(true); }, [](F* S) { EXPECT_TRUE(S->QuotesSorted()); }},
          {"lines hidden", [](F* S) { S->LinesPen()->SetVisible(false); },
           [](F* S) { EXPECT_FALSE(S->LinesPen()->Visible()); }},
          {"plain percent format", [](F* S) { S->SetPercentFormat(QStringLiteral("##0.## %")); },
           [](F* S) { EXPECT_EQ(S->PercentFormat(), QStringLiteral("##0.## %")); }},
          {"own percent format", [](F* S) { S->SetPercentFormat(QStringLiteral("0 %")); },
           [](F* S) { EXPECT_EQ(S->PercentFormat(), QStringLiteral("0 %")); }},
          {"segments",
           [](F* S) {
             // The second segment has no label and is the one checked: its 50 is kept as the Y
             // value and its 60 among the opportunity values.
             S->AddSegment(100, 80, QStringLiteral("a"));
             S->AddSegment(50, 60);
           },
           [](F* S) {
             ASSERT_EQ(S->Count(), 2);
             EXPECT_EQ(S->YValue(1), 50);
             EXPECT_EQ(S->OpportunityValues()->GetValue(1), 60);
           }},
      },
      false);
}

TEST(KindsWithoutAxesStream, TernarySettingsComeBack)
{
  using T = TTernarySeries;
  ExpectKept<T>(
      MakeNamed<T>,
      {
          {"bubbles", [](T* S) { S->SetTernaryStyle(tsBubble); }, [](T* S) { EXPECT_EQ(S->TernaryStyle(), tsBubble); }},
          {"points", [](T* S) { S->SetTernaryStyle(tsPoint); }, [](T* S) { EXPECT_EQ(S->TernaryStyle(), tsPoint); }},
          {"unit scale", [](T* S) { S->SetAxisScale(tlasUnit); }, [](T* S) { EXPECT_EQ(S->AxisScale(), tlasUnit); }},
          {"legend weight", [](T* S) { S->SetTernaryLegendStyle(tlsWeight); },
           [](T* S) { EXPECT_EQ(S->TernaryLegendStyle(), tlsWeight); }},
          {"long marks", [](T* S) { S->SetTernaryMarkStyle(zidLongLabelled); },
           [](T* S) { EXPECT_EQ(S->TernaryMarkStyle(), zidLongLabelled); }},
          {"labels straight", [](T* S) { S->SetRotateLabels(false); }, [](T* S) { EXPECT_FALSE(S->RotateLabels()); }},
          {"square pointer", [](T* S) { S->Pointer()->SetStyle(psRectangle); },
           [](T* S) { EXPECT_EQ(S->Pointer()->Style(), psRectangle); }},
          {"pointer hidden", [](T* S) { S->Pointer()->SetVisible(false); },
           [](T* S) { EXPECT_FALSE(S->Pointer()->Visible()); }},
          {"vertex titles filled", [](T* S) { S->VertexTitle()->SetTransparent(false); },
           [](T* S) { EXPECT_FALSE(S->VertexTitle()->Transparent()); }},
          {"vertex titles hidden", [](T* S) { S->VertexTitle()->SetVisible(false); },
           [](T* S) { EXPECT_FALSE(S->VertexTitle()->Visible()); }},
          {"lines pen wide", [](T* S) { S->LinesPen()->SetWidth(3); },
           [](T* S) { EXPECT_EQ(S->LinesPen()->Width(), 3); }},
          {"no gradient", [](T* S) { S->Gradient()->SetVisible(false); },
           [](T* S) { EXPECT_FALSE(S->Gradient()->Visible()); }},
          {"gradient without middle", [](T* S) { S->Gradient()->SetMidColor(clNone); },
           [](T* S) { EXPECT_EQ(S->Gradient()->MidColor(), clNone); }},
          {"one colour", [](T* S) { S->SetColorEachPoint(false); }, [](T* S) { EXPECT_FALSE(S->ColorEachPoint()); }},
          {"left axis only", [](T* S) { S->SetVertAxis(aLeftAxis); },
           [](T* S) { EXPECT_EQ(S->VertAxis(), aLeftAxis); }},
          {"palette", [](T* S) { S->SetUsePalette(true); }, [](T* S) { EXPECT_TRUE(S->UsePalette()); }},
          {"no colour range", [](T* S) { S->SetUseColorRange(false); }, [](T* S) { EXPECT_FALSE(S->UseColorRange()); }},
          {"end colour white", [](T* S) { S->SetEndColor(clWhite); }, [](T* S) { EXPECT_EQ(S->EndColor(), clWhite); }},
          // The titles the series' page edits: two lines, one, none.
          {"vertex titles",
           [](T* S) {
             // These lists end with Set, before the chart is written, so the series can't lean on
             // the pointers it is handed. The empty third list has to keep its place: three titles
             // come back, the last with a count of 0.
             TStringList Sand, Silt, None;
             Sand.Add(QStringLiteral("Sand"));
             Sand.Add(QStringLiteral("fraction"));
             Silt.Add(QStringLiteral("Silt"));
             S->SetVertexTitles({&Sand, &Silt, &None});
           },
           [](T* S) {
             ASSERT_EQ(S->VertexTitles().size(), 3u);
             // Text ends each line with CR LF, the last one included, so two lines give two line
             // ends.
             EXPECT_EQ(S->VertexTitles()[0]->Text(), QStringLiteral("Sand\r\nfraction\r\n"));
             EXPECT_EQ(S->VertexTitles()[1]->Text(), QStringLiteral("Silt\r\n"));
             EXPECT_EQ(S->VertexTitles()[2]->Count(), 0);
           }},
          {"values", [](T* S) { S->AddBubbleXYZWeight(1, 2, 3, 4, 5, QStringLiteral("p")); },
           [](T* S) {
             ASSERT_EQ(S->Count(), 1);
             // The fourth argument comes back as the radius and the fifth as the weight.
             EXPECT_EQ(S->RadiusValues()->GetValue(0), 4);
             EXPECT_EQ(S->WeightValues()->GetValue(0), 5);
           }},
      });
}

TEST(KindsWithoutAxesStream, TagCloudSettingsComeBack)
{
  using G = TTagCloudSeries;
  ExpectKept<G>(MakeNamed<G>,
                {
                    {"filter", [](G* S) { S->SetFilter(QStringLiteral("ab")); },
                     [](G* S) { EXPECT_EQ(S->Filter(), QStringLiteral("ab")); }},
                    {"no room", [](G* S) { S->SetSeparation(0); }, [](G* S) { EXPECT_EQ(S->TagSeparation(), 0); }},
                    {"font 8", [](G* S) { S->Font()->SetSize(8); }, [](G* S) { EXPECT_EQ(S->Font()->Size(), 8); }},
                    {"font 32 bold", [](G* S) { S->Font()->SetStyle(TFontStyles(1 << fsBold)); },
                     [](G* S) {
                       // Set touches the style alone, so 32 is the size a new tag cloud starts
                       // with. It has to come back along with the style; a font rebuilt from a
                       // plain one could lose it.
                       EXPECT_EQ(S->Font()->Size(), 32);
                       EXPECT_EQ(S->Font()->Style(), TFontStyles(1 << fsBold));
                     }},
                    {"gradient shown", [](G* S) { S->Gradient()->SetVisible(true); },
                     [](G* S) { EXPECT_TRUE(S->Gradient()->Visible()); }},
                    {"solid brush", [](G* S) { S->Brush()->SetStyle(bsSolid); },
                     [](G* S) { EXPECT_EQ(S->Brush()->Style(), bsSolid); }},
                    {"palette style", [](G* S) { S->SetPaletteStyle(psRainbow); },
                     [](G* S) { EXPECT_EQ(S->PaletteStyle(), psRainbow); }},
                });
}

TEST(KindsWithoutAxesStream, OrgChartSettingsComeBack)
{
  using O = TOrgSeries;
  // The node cases below work on Item(1), so the chart needs these two nodes before Set runs. The
  // last argument is the index of the node above: -1 for the root, 0 to put "Aide" under "Boss".
  const auto Make = [](TImageTChart& C) {
    auto* S = AddNamed<O>(C, "S");
    S->Add(QStringLiteral("Boss"), -1);
    S->Add(QStringLiteral("Aide"), 0);
    return S;
  };
  ExpectKept<O>(Make, {
                          {"diagonal", [](O* S) { S->SetLineStyle(lsDiagonal); },
                           [](O* S) { EXPECT_EQ(S->LineStyle(), lsDiagonal); }},
                          {"boxes left aligned", [](O* S) { S->Format()->SetTextAlignment(taLeftJustify); },
                           [](O* S) { EXPECT_EQ(S->Format()->TextAlignment(), taLeftJustify); }},
                          {"boxes red", [](O* S) { S->Format()->SetColor(clRed); },
                           [](O* S) { EXPECT_EQ(S->Format()->Color(), clRed); }},
                          {"boxes with a picture", [](O* S) { SetGreenPicture(S->Format()->Picture()); },
                           [](O* S) { ExpectGreenPicture(S->Format()->Picture()); }},
                          {"node with a picture", [](O* S) { SetGreenPicture(S->Item(1)->GetFormat()->Picture()); },
                           [](O* S) {
                             // Asked before GetFormat, which Set calls on a node that was given no
                             // format; once it has been called, the question would say nothing
                             // about the file.
                             ASSERT_TRUE(S->Item(1)->HasFormat());
                             ExpectGreenPicture(S->Item(1)->GetFormat()->Picture());
                           }},
                          {"node left aligned", [](O* S) { S->Item(1)->GetFormat()->SetTextAlignment(taLeftJustify); },
                           [](O* S) {
                             ASSERT_TRUE(S->Item(1)->HasFormat());
                             EXPECT_EQ(S->Item(1)->GetFormat()->TextAlignment(), taLeftJustify);
                           }},
                          {"node white under a red default",
                           [](O* S) {
                             // White could pass for a plain default. Under a red series format, a
                             // node whose white was left out of the file could come back red,
                             // which the check on Item(1) would catch.
                             S->Format()->SetColor(clRed);
                             S->Item(1)->GetFormat()->SetColor(clWhite);
                           },
                           [](O* S) {
                             EXPECT_EQ(S->Format()->Color(), clRed);
                             EXPECT_EQ(S->Item(1)->GetFormat()->Color(), clWhite);
                           }},
                      });
}

TEST(KindsWithoutAxesStream, TreeMapSettingsComeBack)
{
  using M = TTreeMapSeries;
  const auto Make = [](TImageTChart& C) {
    auto* S = AddNamed<M>(C, "S");
    // The last argument is again the parent's index, so "b" lies inside "a" and is the Item(1)
    // that the node cases change.
    S->Add(4, QStringLiteral("a"), -1);
    S->Add(2, QStringLiteral("b"), 0);
    return S;
  };
  // The node's new value 7 differs from the 4 and 2 the map was built with, so a copy that went
  // back to the added values fails. The box shape is set once for the series and once for the
  // node, as the two are kept separately.
  ExpectKept<M>(
      Make,
      {
          {"strips", [](M* S) { S->SetMapStyle(tmStrip); }, [](M* S) { EXPECT_EQ(S->MapStyle(), tmStrip); }},
          {"by value", [](M* S) { S->SetColorStyle(csByValue); }, [](M* S) { EXPECT_EQ(S->ColorStyle(), csByValue); }},
          {"3 steps", [](M* S) { S->SetPaletteSteps(3); }, [](M* S) { EXPECT_EQ(S->PaletteSteps(), 3); }},
          {"boxes centred", [](M* S) { S->Format()->SetTextAlignment(taCenter); },
           [](M* S) { EXPECT_EQ(S->Format()->TextAlignment(), taCenter); }},
          {"square boxes", [](M* S) { S->Format()->SetShapeStyle(fosRectangle); },
           [](M* S) { EXPECT_EQ(S->Format()->ShapeStyle(), fosRectangle); }},
          {"corners 16", [](M* S) { S->Format()->SetRoundSize(16); },
           [](M* S) { EXPECT_EQ(S->Format()->RoundSize(), 16); }},
          {"node square", [](M* S) { S->Item(1)->GetFormat()->SetShapeStyle(fosRectangle); },
           [](M* S) { EXPECT_EQ(S->Item(1)->GetFormat()->ShapeStyle(), fosRectangle); }},
          {"node value", [](M* S) { S->Item(1)->SetValue(7); }, [](M* S) { EXPECT_EQ(S->Item(1)->Value(), 7); }},
      });
}
