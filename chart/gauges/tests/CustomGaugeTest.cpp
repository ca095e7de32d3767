// The gauge base: how gauges share the chart area, the value and its
// change event, the palette by role, hit-testing and copying.
#include "chart/gauges/CustomGauge.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "chart/core/ZuzShape.h"
#include "chart/gauges/CircularGauge.h"
#include "chart/gauges/ClockGauge.h"
#include "chart/gauges/GaugeKinds.h"
#include "chart/gauges/LinearGauge.h"
#include "chart/gauges/NumericGauge.h"
#include "chart/io/ChartFile.h"
#include "chart/io/PropertyAnimations.h"
#include "chart/io/ZuzAnimate.h"
#include "chart/series/CircledSeries.h"
#include "chart/series/tests/SeriesTestSupport.h"
#include "platform/Bitmap.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

// A gauge that asks for side-by-side slots, as the circular ones do.
class TRoundGauge : public TCustomGauge {
public:
  // The flag is set in the constructor, so it already holds when AddGauge joins the gauge to its
  // chart.
  explicit TRoundGauge(TComponent* AOwner) : TCustomGauge(AOwner) { ICircled = true; }
};

// The chart rectangle is W by H, moved in by 10: a 300 by 200 chart gives (10, 10, 310, 210). The
// expected rectangles of these tests are worked out from those numbers, so a change to the offset
// here shifts nearly all of them.
struct TGaugeChart : TImageChart {
  TGaugeChart(int32_t W, int32_t H) : TImageChart(W, H + 20)
  {
    // A rectangle set by hand keeps the slots independent of the room that titles, axes or a
    // legend would take.
    SetCustomChartRect(true);
    SetChartRect(TRect{10, 10, 10 + W, 10 + H});
  }
  // The chart is the gauge's owner as well as its parent chart, so the tests hold plain pointers
  // and delete nothing.
  template <class T>
  T* AddGauge()
  {
    auto* G = new T(this);
    G->SetParentChart(this);
    return G;
  }
};

} // namespace

// The chart rectangle is divided by the number of counted gauges, and each slot then gives up 3
// pixels: at the right when side by side, at the bottom when stacked. Three circular gauges in 300
// pixels get 100 each, so the first runs from 10 to 107 and the second starts at 110. Four stacked
// ones in 200 pixels get 50 each, so the first ends at 57 and the next starts at 60.
TEST(CustomGauge, LayoutSlots)
{
  enum Kind { Plain, Round, RoundInactive, RoundEmbedded, RoundCustom };
  const struct {
    const char* Name;
    int32_t W, H;
    std::vector<Kind> Gauges;
    // One expected rectangle per entry of Gauges, in the order in which they are added.
    std::vector<TRect> Slots;
  } Cases[] = {
      {"one gauge: all but 3 pixels at the bottom", 300, 200, {Plain}, {{10, 10, 310, 207}}},
      {"one circular gauge in a wide chart: 3 off the right", 300, 200, {Round}, {{10, 10, 307, 210}}},
      {"one circular gauge in a tall chart: stacked", 200, 300, {Round}, {{10, 10, 210, 307}}},
      {"three circular gauges side by side",
       300,
       200,
       {Round, Round, Round},
       {{10, 10, 107, 210}, {110, 10, 207, 210}, {210, 10, 307, 210}}},
      {"a numeric one among them stacks all four",
       300,
       200,
       {Round, Round, Round, Plain},
       {{10, 10, 310, 57}, {10, 60, 310, 107}, {10, 110, 310, 157}, {10, 160, 310, 207}}},
      {"inactive and embedded gauges take the first slot and count for none",
       300,
       200,
       {Round, RoundInactive, RoundEmbedded, Round},
       {{10, 10, 157, 210}, {10, 10, 157, 210}, {10, 10, 157, 210}, {160, 10, 307, 210}}},
      {"custom bounds are kept, but the gauge still counts",
       300,
       200,
       {RoundCustom, Round},
       {{1, 2, 50, 60}, {160, 10, 307, 210}}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TGaugeChart C(K.W, K.H);
    std::vector<TCustomGauge*> G;
    for (Kind Each : K.Gauges) {
      // Every kind but Plain is a circular gauge; the three special kinds differ from Round only
      // in the one setting made below.
      TCustomGauge* S = Each == Plain ? C.AddGauge<TCustomGauge>() : C.AddGauge<TRoundGauge>();
      if (Each == RoundInactive)
        S->SetActive(false);
      if (Each == RoundEmbedded)
        S->IInternalUse = true;
      if (Each == RoundCustom)
        S->CustomBounds = TRect{1, 2, 50, 60};
      G.push_back(S);
    }
    // Drawing waits until all gauges have joined the chart, since a slot's size depends on how
    // many there are. A gauge drawn inside the loop above would be laid out for a smaller number.
    for (TCustomGauge* S : G)
      S->DrawAllValues();
    for (size_t I = 0; I < G.size(); ++I) {
      EXPECT_EQ(G[I]->OrigRect(), K.Slots[I]) << "gauge " << I;
    }
  }
}

// Starts from a gauge without a visible frame, where the inner and outer rectangles are the same,
// and then lets the frame take its width from all four sides.
TEST(CustomGauge, FrameShrinksTheInnerRectangle)
{
  TGaugeChart C(300, 200);
  auto* G = C.AddGauge<TCustomGauge>();
  G->DrawAllValues();
  EXPECT_EQ(G->NewRect(), G->OrigRect());
  G->GetFrame()->SetVisible(true);
  G->GetFrame()->SetWidth(10); // 10 % of the smaller side (197): 19.7 -> 20, less 1
  C.Paint();
  const TRect O = G->OrigRect();
  // With an outer rectangle of (10, 10, 310, 207) this is (29, 29, 291, 188).
  EXPECT_EQ(G->NewRect(), TRect(O.Left + 19, O.Top + 19, O.Right - 19, O.Bottom - 19));
}

// The starting value is only known to lie from 0 up to but not including 100, so the test checks
// the range and sets a number of its own before it counts events.
TEST(CustomGauge, ValueAndOnChange)
{
  TGaugeChart C(300, 200);
  auto* G = C.AddGauge<TCustomGauge>();
  EXPECT_EQ(G->Count(), 1);
  EXPECT_GE(G->Value(), 0);
  EXPECT_LT(G->Value(), 100);
  int Changes = 0;
  G->OnChange = [&](TObject*) { ++Changes; };
  int Repaints = 0;
  C.OnInvalidate = [&] { ++Repaints; };
  G->SetValue(42);
  EXPECT_EQ(G->Value(), 42);
  EXPECT_EQ(Changes, 1);
  EXPECT_GT(Repaints, 0);
  // Only the repaint counter starts again; Changes keeps its total, so the later expectations are
  // sums over the whole test.
  Repaints = 0;
  G->SetValue(42);
  EXPECT_EQ(Changes, 1) << "the same value fires nothing";
  EXPECT_EQ(Repaints, 0) << "and does not repaint";
  // Clearing takes the gauge's one point away, and the next SetValue has to make it again. Between
  // them the two calls add a single change event, which brings the total from 1 to 2.
  G->Clear();
  EXPECT_EQ(G->Value(), 0) << "a cleared gauge reads 0";
  G->SetValue(7);
  EXPECT_EQ(G->Count(), 1);
  EXPECT_EQ(G->Value(), 7);
  EXPECT_EQ(Changes, 2);
}

// A colour is looked up in the gauge's own palette first, then in the chart's default colours, and
// is black when there is neither.
TEST(CustomGauge, PaletteByRole)
{
  TGaugeChart C(300, 200);
  auto* G = C.AddGauge<TCustomGauge>();
  EXPECT_EQ(G->GetPaletteColor(2), C.GetDefaultColor(2)) << "no palette: the chart's colours";
  std::vector<TColor> P(24);
  // Each entry is a different grey, entry 5 being 0x050505, so a colour taken from the wrong index
  // cannot pass by chance.
  for (int I = 0; I < 24; ++I)
    P[I] = 0x010101 * I;
  G->SetGaugePalette(P);
  EXPECT_EQ(G->GetPaletteColor(5), P[5]);
  EXPECT_EQ(G->GetPaletteColor(30), P[23]) << "beyond the end: the last entry";
  // Setting the palette also recolours the face: entries 3, 4 and 5 become the start, middle and
  // end of its gradient.
  const TZuzGradient* F = G->Face()->Gradient();
  EXPECT_TRUE(F->Visible());
  EXPECT_EQ(F->StartColor(), P[3]);
  EXPECT_EQ(F->MidColor(), P[4]);
  EXPECT_EQ(F->EndColor(), P[5]);
  // Neither an owner nor a parent chart, which leaves the lookup nothing to fall back on.
  TCustomGauge Lone(nullptr);
  EXPECT_EQ(Lone.GetPaletteColor(3), TColor(0)) << "without chart or palette: black";
}

// Clicked returns the index of the gauge's only point, 0, or -1 for a miss. The rectangle is (10,
// 10, 310, 207) with all edges included, so 310 and 207 still hit while 311 and 208 do not. The
// point (150, 208) lies inside the chart rectangle but in the strip the slot gives up.
TEST(CustomGauge, ClickedInsideTheGaugeRectangle)
{
  TGaugeChart C(300, 200);
  auto* G = C.AddGauge<TCustomGauge>();
  // The layout happens while drawing; the hit test needs the rectangle it leaves behind.
  G->DrawAllValues();
  const struct {
    int32_t X, Y, Expected;
  } Cases[] = {{10, 10, 0}, {310, 207, 0}, {150, 100, 0}, {311, 100, -1}, {150, 208, -1}, {9, 10, -1}};
  for (const auto& K : Cases) {
    EXPECT_EQ(G->Clicked(K.X, K.Y), K.Expected) << K.X << "," << K.Y;
  }
}

TEST(CustomGauge, AssignCopiesFaceFrameAndValue)
{
  TGaugeChart C(300, 200);
  auto* A = C.AddGauge<TCustomGauge>();
  auto* B = C.AddGauge<TCustomGauge>();
  A->SetValue(33);
  A->Face()->SetVisible(true);
  A->GetFrame()->SetWidth(17);
  // Set on the source so that the copy has something to undo: without it, the check for a square
  // frame would pass whatever Assign did.
  A->GetFrame()->SetCircled(true);
  B->Assign(A);
  EXPECT_EQ(B->Value(), 33);
  EXPECT_TRUE(B->Face()->Visible());
  // FrameIfAny only looks, where GetFrame would make a missing frame and hide that Assign had not
  // copied one.
  ASSERT_NE(B->FrameIfAny(), nullptr);
  EXPECT_EQ(B->FrameIfAny()->Width(), 17);
  EXPECT_FALSE(B->FrameIfAny()->Circled()) << "the copy's frame is made square again";
  EXPECT_FALSE(B->FrameIfAny()->DefaultCircled);
  // GetFrame is never called on this gauge, so it has no frame to copy.
  auto* NoFrame = C.AddGauge<TCustomGauge>();
  B->Assign(NoFrame);
  EXPECT_EQ(B->FrameIfAny(), nullptr) << "a source without frame frees the copy's";
}

TEST(CustomGauge, NewGaugeDefaults)
{
  TGaugeChart C(300, 200);
  auto* G = C.AddGauge<TCustomGauge>();
  EXPECT_FALSE(G->ShowInLegend());
  EXPECT_FALSE(G->CalcVisiblePoints);
  ASSERT_EQ(G->Count(), 1) << "one point from the start";
  EXPECT_GE(G->Value(), 0);
  EXPECT_LT(G->Value(), 100);
  EXPECT_EQ(G->InternalColor(0), clDefault);
  EXPECT_TRUE(G->XLabel(0).isEmpty());
  EXPECT_TRUE(G->CustomBounds.IsEmpty());
  EXPECT_FALSE(G->UseAxis());

  TZuzShape* F = G->Face();
  EXPECT_FALSE(F->Visible());
  EXPECT_FALSE(F->DefaultVisible);
  EXPECT_TRUE(F->Gradient()->Visible());
  // A value that equals its default is not marked for storing, so the face's own defaults have to
  // agree with what its constructor sets.
  EXPECT_FALSE(F->Gradient()->IsVisibleStored()) << "visible is the gradient's default";
  EXPECT_EQ(F->Gradient()->Direction(), gdBottomTop);
  EXPECT_FALSE(F->Gradient()->IsDirectionStored()) << "bottom to top is the direction's default";
  EXPECT_EQ(F->Color(), TColor(0xFFFFFF));
  EXPECT_FALSE(F->Shadow()->Visible());
  EXPECT_FALSE(F->Emboss()->Visible());
  EXPECT_EQ(F->ParentChart(), &C);

  EXPECT_EQ(G->FrameIfAny(), nullptr) << "no frame until asked for";
  // The check before and the one after use FrameIfAny on purpose, since GetFrame creates the frame
  // on first use. From the GetFrame call below, the gauge has one.
  G->DrawAllValues();
  EXPECT_EQ(G->FrameIfAny(), nullptr) << "drawing makes none";
  TFramedBorder* Frame = G->GetFrame();
  EXPECT_FALSE(Frame->Visible());
  EXPECT_FALSE(Frame->DefaultVisible);
  EXPECT_EQ(Frame->ParentChart(), &C);

  // Face and frame follow the gauge to another chart.
  TGaugeChart Other(100, 100);
  // The frame already exists here, so the move has to update it as well as the face; neither looks
  // up its chart afresh by being created late.
  G->SetParentChart(&Other);
  EXPECT_EQ(F->ParentChart(), &Other);
  EXPECT_EQ(Frame->ParentChart(), &Other);
}

// The chart rectangle (10, 10, 310, 210) less the room a visible frame's
// shadow and emboss take, a lone plain gauge giving up 3 pixels at the
// bottom.
TEST(CustomGauge, LayoutMakesRoomForTheFramesShadowAndEmboss)
{
  // Positive sizes point right and down, negative ones left and up. In the last row the shadow (4,
  // -5) takes the right edge from 310 to 306 and the top from 10 to 5; the emboss (2, 3) then
  // takes the left edge to 12 and the top to 8. The first two rows carry sizes that must have no
  // effect, because the effect or the frame is invisible.
  const struct {
    const char* Name;
    bool FrameVisible;
    bool Shadow;
    int32_t ShadowH, ShadowV;
    bool Emboss;
    int32_t EmbossH, EmbossV;
    TRect Expected;
  } Cases[] = {
      {"no effects", true, false, 4, 5, false, 2, 3, {10, 10, 310, 207}},
      {"an invisible frame's effects take nothing", false, true, 4, 5, true, 2, 3, {10, 10, 310, 207}},
      {"shadow right and down: right and bottom edges in", true, true, 4, 5, false, 0, 0, {10, 10, 306, 202}},
      {"shadow left and up: left and top edges move by the sizes", true, true, -4, -5, false, 0, 0, {6, 5, 310, 207}},
      {"emboss right and down: left and top edges in", true, false, 0, 0, true, 2, 3, {12, 13, 310, 207}},
      {"emboss left and up: right and bottom edges move out", true, false, 0, 0, true, -2, -3, {10, 10, 312, 210}},
      {"shadow then emboss", true, true, 4, -5, true, 2, 3, {12, 8, 306, 207}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TGaugeChart C(300, 200);
    auto* G = C.AddGauge<TCustomGauge>();
    TFramedBorder* F = G->GetFrame();
    F->SetVisible(K.FrameVisible);
    F->Shadow()->SetVisible(K.Shadow);
    F->Shadow()->SetHorizSize(K.ShadowH);
    F->Shadow()->SetVertSize(K.ShadowV);
    F->Emboss()->SetVisible(K.Emboss);
    F->Emboss()->SetHorizSize(K.EmbossH);
    F->Emboss()->SetVertSize(K.EmbossV);
    G->DrawAllValues();
    EXPECT_EQ(G->OrigRect(), K.Expected);
  }
}

TEST(CustomGauge, TheGalleryShowsGaugesFlat)
{
  for (const bool Is3D : {true, false}) {
    SCOPED_TRACE(Is3D);
    TGaugeChart C(300, 200);
    auto* G = C.AddGauge<TCustomGauge>();
    // Turned on first, so that a flat chart afterwards can only come from the gallery call,
    // whichever value it is given.
    C.SetView3D(true);
    G->GalleryChanged3D(Is3D);
    EXPECT_FALSE(C.View3D());
  }
}

// The face fills the rectangle inside the frame, only when it shows (the
// frame's own inner band ends there too).
TEST(CustomGauge, TheFaceFillsTheRectangleInsideTheFrame)
{
  TPixelChart C;
  auto* G = Add<TCustomGauge>(C);
  G->GetFrame()->SetVisible(true);
  // Draws afresh and counts the logged rectangles that match the inner rectangle exactly. Clearing
  // the log first keeps the counts of two drawings apart.
  const auto FillsInside = [&] {
    C.Canvas->Log.clear();
    C.Draw();
    const TRect N = G->NewRect();
    // Makes sure that the frame takes room; otherwise inner and outer rectangles would coincide
    // and the count would prove nothing.
    EXPECT_GT(N.Left, G->OrigRect().Left);
    return C.Canvas->Log.count(
        QStringLiteral("Rectangle(%1,%2,%3,%4)").arg(N.Left).arg(N.Top).arg(N.Right).arg(N.Bottom));
  };
  // The frame alone may draw rectangles with these corners, so the face is measured as one more
  // than this count.
  const auto FrameOnly = FillsInside();
  G->Face()->SetVisible(true);
  EXPECT_EQ(FillsInside(), FrameOnly + 1);
}

// The gallery's sample sweeps Value from 0 to 100 and back for ever, on a
// player of its own at speed 20; the clock shows its time instead.
TEST(CustomGauge, TheGalleryAnimationAndTheStaticClock)
{
  TGaugeChart C(300, 200);
  auto* G = C.AddGauge<TCustomGauge>();
  // CreateAnimation only builds the animation and its player, both owned by the gauge;
  // PrepareForGallery below is what sets one going.
  TNumberAnimation* A = TCustomGauge::CreateAnimation(G, 5, 60, 1234);
  EXPECT_EQ(A->Owner(), G);
  EXPECT_EQ(A->Instance(), G);
  EXPECT_EQ(A->PropertyName(), QStringLiteral("Value"));
  EXPECT_EQ(A->StartValue(), 5);
  EXPECT_EQ(A->EndValue(), 60);
  EXPECT_EQ(A->Duration(), 1234);
  EXPECT_TRUE(A->TwoWay());
  EXPECT_TRUE(A->KeepEndValue());
  TZuzAnimate* Player = A->GetAnimate();
  ASSERT_NE(Player, nullptr);
  EXPECT_EQ(Player->Owner(), G);
  EXPECT_EQ(Player->Speed(), 20);
  EXPECT_TRUE(Player->Loop());
  EXPECT_FALSE(Player->Playing()) << "made, not started";

  G->PrepareForGallery();
  ASSERT_NE(G->Animation(), nullptr);
  EXPECT_EQ(G->Animation()->StartValue(), 0);
  EXPECT_EQ(G->Animation()->EndValue(), 100);
  EXPECT_EQ(G->Animation()->Duration(), 150000);
  EXPECT_TRUE(G->Animation()->GetAnimate()->Playing());

  auto* Clock = C.AddGauge<TClockGauge>();
  Clock->PrepareForGallery();
  EXPECT_EQ(Clock->Animation(), nullptr);
}

// What the user sets on a gauge's face (and on the linear gauge's scale
// area, a shape of the same kind) through the shape and brush dialogs
// comes back from both kinds of chart file: its fill, its gradient (also
// set to what a plain gradient starts with), its frame pen and its
// transparency.
TEST(CustomGauge, TheFaceAsTheUserSetItComesBackFromAChartFile)
{
  // The gauge kinds are registered before anything is read, so that the loader can make them from
  // the file.
  RegisterZuzGaugeSeries();
  QImage Green(3, 4, QImage::Format_RGB32);
  Green.fill(Qt::green);
  // The face starts with a visible gradient running from bottom to top, so hiding it and turning
  // it round are both departures from the face's defaults and must be written, even where they
  // match a plain gradient's.
  const auto Set = [&Green](TZuzShape* S) {
    S->SetVisible(true);
    S->Brush()->SetStyle(bsCross);
    S->Brush()->SetBackColor(0x123456);
    S->Brush()->Image()->Bitmap()->SetImage(Green);
    S->Gradient()->SetVisible(false);
    S->Gradient()->SetDirection(gdTopBottom);
    S->Gradient()->SetStartColor(clWhite);
    S->Pen()->SetColor(0x0000FF);
    S->Pen()->SetWidth(3);
    S->SetTransparency(40);
  };
  const auto Check = [](TZuzShape* S) {
    EXPECT_TRUE(S->Visible());
    EXPECT_EQ(S->Brush()->Style(), bsCross);
    EXPECT_EQ(S->Brush()->BackColor(), TColor(0x123456));
    // The picture is recognised by its width of 3 alone; its pixels are not compared.
    EXPECT_EQ(S->Brush()->Image()->Width(), 3);
    EXPECT_FALSE(S->Gradient()->Visible());
    EXPECT_EQ(S->Gradient()->Direction(), gdTopBottom);
    EXPECT_EQ(S->Gradient()->StartColor(), clWhite);
    EXPECT_EQ(S->Pen()->Color(), TColor(0x0000FF));
    EXPECT_EQ(S->Pen()->Width(), 3);
    EXPECT_EQ(S->Transparency(), 40);
  };
  for (const bool Text : {false, true}) {
    SCOPED_TRACE(Text ? "text chart file" : "binary chart file");
    // The stream outlives the source chart, which is gone before reading begins, so nothing can
    // reach the second chart except through the file.
    TBytesStream File;
    {
      TImageTChart Source;
      Set(Add<TNumericGauge>(Source)->Face());
      Set(Add<TCircularGauge>(Source)->Face());
      auto* Linear = Add<TLinearGauge>(Source);
      Set(Linear->Face());
      Set(Linear->ValueArea());
      SaveChartToStream(&Source, File, true, Text);
    }
    // Saving leaves the position at the end of the data, so it goes back to the start for reading.
    File.SetPosition(0);
    TImageTChart Read;
    // The loader is not told which kind of file it gets; it has to find out from the stream.
    LoadChartFromStream(&Read, File);
    // The series come back in the order they were added, which puts the linear gauge at index 2.
    ASSERT_EQ(Read.SeriesCount(), 3);
    for (int I = 0; I < 3; ++I) {
      SCOPED_TRACE(I);
      auto* G = dynamic_cast<TCustomGauge*>(Read.GetSeries(I));
      ASSERT_NE(G, nullptr);
      Check(G->Face());
    }
    auto* Linear = dynamic_cast<TLinearGauge*>(Read.GetSeries(2));
    ASSERT_NE(Linear, nullptr);
    Check(Linear->ValueArea());
  }
}
