// The filter framework: regions, the 3 x 3 convolution and blur, filter
// lists, chart pictures and the "FilterItems" stream value.
#include "TestSupport.h"
#include "chart/canvas/tests/RecordingFormCreator.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "chart/canvas/FloatXY.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzFilters.h"
#include "chart/canvas/ZuzPicture.h"

#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "platform/ScrollBar.h"
#include "platform/StdCtrls.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <climits>

namespace {

// Remembers the rectangle its Apply receives.
class TProbeFilter : public TZuzFilter {
public:
  using TZuzFilter::Apply;
  using TZuzFilter::TZuzFilter;
  // The using declaration above keeps the one-argument Apply visible, which this override would
  // otherwise hide. The test calls that overload, and it has to reach this one with the rectangle
  // it worked out from the region.
  void Apply(TBitmap* Bitmap, const TRect& R) override
  {
    TZuzFilter::Apply(Bitmap, R);
    Seen = R;
    ++Calls;
  }
  // The -1 start value doubles as the "not applied" mark: if Apply is never reached, Seen still
  // equals the {-1, -1, -1, -1} rows of the region table.
  TRect Seen{-1, -1, -1, -1};
  int Calls = 0;
};

// Writes to the image directly, past the canvas. The colour is taken apart first because qRgb
// packs its channels in another order than TColor.
void SetPixel(TBitmap& B, int X, int Y, TColor C)
{
  B.ImageData()->setPixel(X, Y, qRgb(GetRValue(C), GetGValue(C), GetBValue(C)));
}
TColor PixelAt(const TBitmap& B, int X, int Y) { return PixelOf(*B.ImageData(), X, Y); }

// Copies the whole stream from its start, whatever its current position, so it can be called
// before or after rewinding.
QByteArray Bytes(TMemoryStream& S) { return QByteArray(reinterpret_cast<const char*>(S.Memory()), int(S.Size())); }

} // namespace

TEST(FilterRegion, RectangleTheFilterWorksOn)
{
  struct {
    bool HasRegion;
    TRect Region; // Left, Top, Width, Height
    TRect Want;   // inclusive; Left -1: not applied
  } Cases[] = {
      {false, {}, {0, 0, 99, 79}},
      {true, {0, 0, 0, 0}, {0, 0, 99, 79}},
      {true, {10, 10, 20, 20}, {10, 10, 30, 30}},
      {true, {90, 70, 50, 50}, {90, 70, 99, 79}},
      // Values from a chart file that reach outside the bitmap are limited
      // to it, and a region wholly outside filters nothing.
      {true, {-5, -7, 0, 0}, {0, 0, 99, 79}},
      {true, {-50, -50, 60, 55}, {0, 0, 10, 5}},
      {true, {5, 5, INT_MAX, INT_MAX}, {5, 5, 99, 79}},
      {true, {INT_MAX, 3, 0, 0}, {-1, -1, -1, -1}},
      {true, {200, 3, 5, 5}, {-1, -1, -1, -1}},
      {true, {-100, 3, 10, 5}, {-1, -1, -1, -1}},
  };
  for (const auto& C : Cases) {
    TProbeFilter F;
    // Region() is called only for rows that have one, so the first row covers a filter whose
    // region was never asked for.
    if (C.HasRegion) {
      F.Region()->SetLeft(C.Region.Left);
      F.Region()->SetTop(C.Region.Top);
      // Right and Bottom of the Region column hold a width and a height. The wanted right edge is
      // Left + Width, limited to 99: 10 + 20 gives 30, 90 + 50 gives 99, and -50 + 60 gives 10.
      // Width 0 means up to the bitmap's edge. With 5 and INT_MAX the plain sum would overflow an
      // int, yet 99 is expected.
      F.Region()->SetWidth(C.Region.Right);
      F.Region()->SetHeight(C.Region.Bottom);
    }
    TBitmap B(100, 80);
    F.Apply(&B);
    EXPECT_EQ(F.Seen, C.Want) << C.Region.Left << "," << C.Region.Top << "," << C.Region.Right;
  }
  TFilterRegion R;
  // SetRectangle takes edges, while the region is set up elsewhere by sizes: 10 - 3 gives width 7,
  // and Rectangle() adds it back to 10.
  R.SetRectangle(TRect{3, 4, 10, 20});
  EXPECT_EQ(R.Width(), 7);
  EXPECT_EQ(R.Rectangle(), (TRect{3, 4, 10, 20}));
}

TEST(ConvolveFilter, BlurAveragesTheInteriorOnly)
{
  // A white dot on black: the box average spreads it over its neighbours;
  // the border row and column of the rectangle keep their pixels.
  auto B = Filled(5, 5, clBlack);
  SetPixel(*B, 2, 2, clWhite);
  // This corner is a neighbour of the interior pixel (1, 3) only, so it does not disturb the sums
  // checked at (1, 1) and (2, 2).
  SetPixel(*B, 0, 4, clWhite);
  TBlurFilter Blur;
  Blur.Apply(B.get());
  EXPECT_EQ(PixelAt(*B, 1, 1), RGBColor(28, 28, 28) + 0u); // (255 + 0 * 8) div 9
  // The centre also gives 28 only if the sums read unfiltered pixels. Working in place, neighbours
  // blurred earlier would add at least 28 each to the 255.
  EXPECT_EQ(PixelAt(*B, 2, 2), RGBColor(28, 28, 28) + 0u);
  EXPECT_EQ(PixelAt(*B, 0, 4), clWhite);
  EXPECT_EQ(PixelAt(*B, 4, 4), clBlack);

  // Amount 0 averages the eight neighbours: the dot itself goes dark.
  auto D = Filled(5, 5, clBlack);
  SetPixel(*D, 2, 2, clWhite);
  TBlurFilter Ring;
  // The amount is the weight of the centre pixel, and the divisor is the sum of all nine weights,
  // here 8 + 0.
  Ring.SetAmount(0);
  Ring.Apply(D.get());
  EXPECT_EQ(PixelAt(*D, 2, 2), clBlack);
  EXPECT_EQ(PixelAt(*D, 1, 2), RGBColor(32, 32, 32) + 0u); // round(255 / 8)

  // Rectangles one or two pixels wide have no interior.
  for (const int W : {1, 2}) {
    auto Thin = Filled(W, 6, clBlack);
    SetPixel(*Thin, 0, 3, clWhite);
    // QImage shares its data until one side is written to, so this copy keeps the old pixels once
    // the filter changes the bitmap.
    const QImage Before = *Thin->ImageData();
    Blur.Apply(Thin.get());
    EXPECT_EQ(*Thin->ImageData(), Before) << W;
  }
}

TEST(ConvolveFilter, WeightsThatCancelOutAreAppliedUnnormalised)
{
  // A blur amount of -8 makes the nine weights sum to 0: the pixel becomes
  // the sum of its neighbours less eight times itself, limited to 0..255.
  auto B = Filled(3, 3, RGBColor(10, 10, 10));
  // The only interior pixel of a 3 x 3 bitmap. Each channel shows another case: red is 80 - 16 =
  // 64, green is 80 - 160 = -80 and is limited to 0, blue is 80 - 0 = 80.
  SetPixel(*B, 1, 1, RGBColor(2, 20, 0));
  TBlurFilter Edge;
  Edge.SetAmount(-8);
  Edge.Apply(B.get());
  EXPECT_EQ(PixelAt(*B, 1, 1), RGBColor(80 - 16, 0, 80));
}

TEST(ConvolveFilter, PassesAreCapped)
{
  // A pass count from a chart file cannot keep the blur running for ever:
  // beyond the cap every further pass is left out.
  auto A = Filled(12, 12, clBlack);
  auto B = Filled(12, 12, clBlack);
  SetPixel(*A, 6, 6, clWhite);
  SetPixel(*B, 6, 6, clWhite);
  TBlurFilter Capped, Huge;
  // The expected picture is made with the cap itself as the step count, so the test holds for
  // whatever value MaxFilterSteps has.
  Capped.SetSteps(MaxFilterSteps);
  Huge.SetSteps(INT_MAX);
  Capped.Apply(A.get());
  Huge.Apply(B.get());
  EXPECT_EQ(*A->ImageData(), *B->ImageData());
}

TEST(FilterItems, AssignCopiesClassesAndValues)
{
  TFilterItems Source(nullptr), Target(nullptr);
  // Add returns the base type. The cast is valid because the class info passed in decides which
  // class is created.
  auto* Blur = static_cast<TBlurFilter*>(Source.Add(ClassInfoFor<TBlurFilter>()));
  Blur->SetSteps(4);
  Blur->Region()->SetLeft(7);
  static_cast<TGrayScaleFilter*>(Source.Add(ClassInfoFor<TGrayScaleFilter>()))->SetMethod(gmEye2);
  auto* Rotate = static_cast<TRotateFilter*>(Source.Add(ClassInfoFor<TRotateFilter>()));
  Rotate->SetAngle(33.5);
  Rotate->SetEnabled(false);
  // An item already in the target tells replacing from appending: after Assign the count must be
  // 3, not 4.
  Target.Add(ClassInfoFor<TInvertFilter>());
  int Changes = 0;
  Target.FOnChange = [&](TObject*) { ++Changes; };
  Target.Assign(&Source);
  ASSERT_EQ(Target.Count(), 3);
  EXPECT_GT(Changes, 0);
  EXPECT_TRUE(Target.Changed);
  // The dynamic casts check that each copy has the class of its source item and stands at the same
  // index.
  auto* B2 = dynamic_cast<TBlurFilter*>(Target.Get(0));
  ASSERT_NE(B2, nullptr);
  EXPECT_EQ(B2->Steps(), 4);
  EXPECT_EQ(B2->Region()->Left(), 7);
  auto* G2 = dynamic_cast<TGrayScaleFilter*>(Target.Get(1));
  ASSERT_NE(G2, nullptr);
  EXPECT_EQ(G2->Method(), gmEye2);
  auto* R2 = dynamic_cast<TRotateFilter*>(Target.Get(2));
  ASSERT_NE(R2, nullptr);
  EXPECT_EQ(R2->Angle(), 33.5);
  EXPECT_FALSE(R2->Enabled());
  // TFilterRegion has class info too, but it is not a filter, so the list must refuse it.
  EXPECT_THROW(Target.Add(ClassInfoFor<TFilterRegion>()), EFilerError);
}

TEST(ZuzPicture, FilteredIsACopyOnlyWhenThereAreFilters)
{
  TZuzPicture P;
  EXPECT_EQ(P.Filtered(), nullptr);
  auto Red = Filled(4, 3, clRed);
  P.SetGraphic(Red.get());
  // With no filters to run, the very same object comes back, so callers must not treat the result
  // as a copy of their own.
  EXPECT_EQ(P.Filtered(), P.Graphic());
  P.Filters(); // an empty list changes nothing
  EXPECT_EQ(P.Filtered(), P.Graphic());

  // A disabled filter still counts as an entry: Filtered() returns a separate graphic, but its
  // pixels stay as they were.
  P.Filters()->Add(ClassInfoFor<TInvertFilter>())->SetEnabled(false);
  TGraphic* Copy = P.Filtered();
  ASSERT_NE(Copy, P.Graphic());
  EXPECT_EQ(PixelOf(*Copy->DrawnImage(), 1, 1), clRed);

  // Filtered() has already been called with the filter off, so a result kept from then would still
  // be red. Enabling the filter must lead to a new one.
  P.Filters()->Get(0)->SetEnabled(true);
  EXPECT_EQ(PixelOf(*P.Filtered()->DrawnImage(), 1, 1), clAqua);
  // Inverting red (255, 0, 0) gives aqua (0, 255, 255) in the copy alone; the stored graphic must
  // keep its pixels.
  EXPECT_EQ(PixelOf(*P.Graphic()->DrawnImage(), 1, 1), clRed);

  TZuzPicture Other;
  Other.Assign(&P);
  ASSERT_NE(Other.FiltersIfAny(), nullptr);
  EXPECT_EQ(Other.Filters()->Count(), 1);
  EXPECT_EQ(PixelOf(*Other.Filtered()->DrawnImage(), 0, 0), clAqua);
  TZuzPicture Plain;
  Other.Assign(&Plain);
  ASSERT_NE(Other.FiltersIfAny(), nullptr); // kept: an editor may show it
  EXPECT_EQ(Other.FiltersIfAny()->Count(), 0);

  // A brush picture is drawn through its filters.
  TBufferedCanvas C(20, 20);
  C.Canvas->Brush()->Image()->SetGraphic(Red.get());
  C.Canvas->Brush()->Image()->Filters()->Add(ClassInfoFor<TInvertFilter>());
  C.Canvas->Rectangle(0, 0, 20, 20);
  // The middle of the rectangle is clear of the pen's outline, and a one-colour picture gives the
  // same answer however the brush lays it out.
  EXPECT_EQ(C.Pixel(10, 10), clAqua);
}

TEST(FilterStream, WritesClassNamesAndChangedValues)
{
  TFilterItems L(nullptr);
  static_cast<TBlurFilter*>(L.Add(ClassInfoFor<TBlurFilter>()))->SetSteps(3);
  static_cast<TGrayScaleFilter*>(L.Add(ClassInfoFor<TGrayScaleFilter>()))->SetMethod(gmEye);
  TMemoryStream S;
  {
    TWriter W(S);
    WriteFilters(W, &L);
    // The writer buffers its output, so it must be flushed before the stream's bytes are looked
    // at.
    W.FlushBuffer();
  }
  // Property names and identifiers are a length byte followed by the characters. Str puts a
  // vaString type byte in front, as string values need one.
  auto Name = [](const char* N) { return QByteArray(1, char(qstrlen(N))) + N; };
  auto Str = [](const char* N) { return QByteArray(1, char(vaString)) + QByteArray(1, char(qstrlen(N))) + N; };
  // Each item is a vaList holding its class name and the properties that differ from their
  // defaults, closed by a 0 byte; one more 0 closes the collection. Blur's untouched Amount is
  // therefore absent. The small integer 3 takes one byte after vaInt8, and the enum is stored by
  // name.
  const QByteArray Want = QByteArray(1, char(vaCollection)) + QByteArray(1, char(vaList)) + Name("ItemClass") +
                          Str("TBlurFilter") + Name("Steps") + QByteArray(1, char(vaInt8)) + QByteArray(1, 3) +
                          QByteArray(1, 0) + QByteArray(1, char(vaList)) + Name("ItemClass") + Str("TGrayScaleFilter") +
                          Name("Method") + QByteArray(1, char(vaIdent)) + Name("gmEye") + QByteArray(1, 0) +
                          QByteArray(1, 0);
  EXPECT_EQ(Bytes(S).toHex(), Want.toHex());

  TFilterItems Back(nullptr);
  // Reading must replace this item: the count below is 2, not 3.
  Back.Add(ClassInfoFor<TSepiaFilter>());
  S.SetPosition(0);
  {
    TReader R(S);
    ReadFilters(R, &Back);
  }
  ASSERT_EQ(Back.Count(), 2);
  auto* B = dynamic_cast<TBlurFilter*>(Back.Get(0));
  ASSERT_NE(B, nullptr);
  EXPECT_EQ(B->Steps(), 3);
  auto* G = dynamic_cast<TGrayScaleFilter*>(Back.Get(1));
  ASSERT_NE(G, nullptr);
  EXPECT_EQ(G->Method(), gmEye);
}

TEST(FilterStream, OnlyRegisteredFilterClassesAreMade)
{
  // Builds a collection with one item that names the given class and has no properties. The stream
  // lives on the heap, so the writer's reference to it stays valid until the writer is destroyed,
  // even though S is moved out by the return.
  auto StreamNaming = [](const char* ClassName) {
    auto S = std::make_unique<TMemoryStream>();
    TWriter W(*S);
    W.WriteValue(vaCollection);
    W.WriteListBegin();
    W.WritePropName(QStringLiteral("ItemClass"));
    W.WriteString(QString::fromLatin1(ClassName));
    // The first list end closes the item, the second the collection.
    W.WriteListEnd();
    W.WriteListEnd();
    W.FlushBuffer();
    S->SetPosition(0);
    return S;
  };
  // An unknown name, and a registered class that is no filter.
  for (const char* Name : {"TNoSuchFilter", "TFilterRegion", "TZuzPicture"}) {
    auto S = StreamNaming(Name);
    TFilterItems L(nullptr);
    TReader R(*S);
    EXPECT_THROW(ReadFilters(R, &L), EClassNotFound) << Name;
    // The exception leaves ReadFilters half way. The update count must be back at 0, or the list
    // would stay locked for updates, and no partly read item may remain.
    EXPECT_EQ(L.UpdateCount(), 0) << Name;
    EXPECT_EQ(L.Count(), 0) << Name;
  }
}

TEST(FilterStream, PictureCarriesItsFiltersAsACustomValue)
{
  TZuzPicture P;
  auto* Bevel = static_cast<TBevelFilter*>(P.Filters()->Add(ClassInfoFor<TBevelFilter>()));
  Bevel->SetSize(4);
  Bevel->Region()->SetWidth(12);
  TMemoryStream S;
  {
    TWriter W(S);
    W.WriteProperties(&P);
    // WriteProperties does not end the list itself. Without this marker the EndOfList loop below
    // would have nothing to stop at.
    W.WriteListEnd();
    W.FlushBuffer();
  }
  EXPECT_TRUE(Bytes(S).contains("FilterItems"));
  EXPECT_TRUE(Bytes(S).contains("Region.Width"));
  S.SetPosition(0);
  TZuzPicture Q;
  {
    TReader R(S);
    while (!R.EndOfList())
      R.ReadProperty(&Q);
  }
  // Asked before Filters(), which hands out a list even on a fresh picture, as it does for P
  // above, and so could not show that reading made one.
  ASSERT_NE(Q.FiltersIfAny(), nullptr);
  ASSERT_EQ(Q.Filters()->Count(), 1);
  auto* B = dynamic_cast<TBevelFilter*>(Q.Filters()->Get(0));
  ASSERT_NE(B, nullptr);
  EXPECT_EQ(B->Size(), 4);
  EXPECT_EQ(B->Region()->Width(), 12);

  // An empty list writes nothing.
  TZuzPicture Empty;
  // The call makes the list exist, so this covers an empty list and not just a missing one.
  Empty.Filters();
  TMemoryStream E;
  {
    TWriter W(E);
    W.WriteProperties(&Empty);
    W.FlushBuffer();
  }
  EXPECT_FALSE(Bytes(E).contains("FilterItems"));
}

TEST(FilterEditor, ControlsFollowTheFilter)
{
  const struct {
    TFilterClass Class;
    QStringList Want;
  } Cases[] = {
      {ClassInfoFor<TBlurFilter>(), {"Scroll(Steps,1,20)", "Scroll(Amount,0,50)"}},
      {ClassInfoFor<TMosaicFilter>(), {"Scroll(Amount,0,255)", "CheckBox(Percent,Percent)"}},
      {ClassInfoFor<TBrightnessFilter>(), {"Scroll(Amount,-100,100)", "CheckBox(Percent,Percent)"}},
      {ClassInfoFor<TCropFilter>(),
       {"Integer(Width,Width,0,10000)", "Integer(Height,Height,0,10000)", "Integer(Left,Left,0,10000)",
        "Integer(Top,Top,0,10000)", "CheckBox(Smooth,Smooth)"}},
      {ClassInfoFor<TRotateFilter>(), {"Scroll(Angle,0,360)", "Color(BackColor,Back)", "CheckBox(AutoSize,Autosize)"}},
      {ClassInfoFor<TTileFilter>(), {"Integer(NumCols,Columns,1,1000)", "Integer(NumRows,Rows,1,1000)"}},
      {ClassInfoFor<TInvertFilter>(), {}},
  };
  for (const auto& C : Cases) {
    // Created without a collection, the item has no other owner, so the unique_ptr deletes it.
    std::unique_ptr<TCollectionItem> Item(C.Class->CreateItem(nullptr));
    auto* F = static_cast<TZuzFilter*>(Item.get());
    TRecordingCreator Creator;
    int Changed = 0;
    F->CreateEditor(&Creator, [&](TObject*) { ++Changed; });
    // The log must match in order as well as content, with each scroll or integer entry ending in
    // its limits. The invert filter adds no controls, so its log is empty.
    EXPECT_EQ(Creator.Log, C.Want) << C.Class->ClassName().toStdString();
    F->SetEnabled(!F->Enabled());
    // Exactly one call means that building the editor raised no change itself and that the handler
    // given to CreateEditor is the one the setter notifies.
    EXPECT_EQ(Changed, 1);
  }
  // Switching the brightness to absolute values widens its scroll bar.
  TBrightnessFilter B;
  TRecordingCreator Creator;
  B.CreateEditor(&Creator, {});
  B.SetPercent(false);
  // Calling an empty std::function would throw, so the handler is checked first. No real form is
  // running, so the test sets the value and then calls the handler by hand, as a click would.
  ASSERT_TRUE(Creator.CheckBoxChange);
  ASSERT_NE(Creator.LastScroll, nullptr);
  Creator.CheckBoxChange(&B);
  EXPECT_EQ(Creator.LastScroll->Min(), -255);
  EXPECT_EQ(Creator.LastScroll->Max(), 255);
  B.SetPercent(true);
  Creator.CheckBoxChange(&B);
  EXPECT_EQ(Creator.LastScroll->Min(), -100);
  EXPECT_EQ(Creator.LastScroll->Max(), 100);
}

TEST(FilterRegistry, NamesAreListedOnce)
{
  ASSERT_NE(ZuzFilterClasses(), nullptr);
  EXPECT_EQ(ZuzFilterClasses()->Count(), 25);
  EXPECT_EQ(ZuzFilterClasses()->Strings(0), QStringLiteral("TInvertFilter"));
  EXPECT_EQ(ZuzFilterClasses()->Strings(10), QStringLiteral("TBlurFilter"));
  EXPECT_EQ(ZuzFilterClasses()->Strings(24), QStringLiteral("TSepiaFilter"));
  // Covers two kinds of duplicate at once: a class that is already listed, and one given twice in
  // the same call.
  const TFilterClass Twice[] = {ClassInfoFor<TFlipFilter>(), ClassInfoFor<TFlipFilter>()};
  ZuzRegisterFilters(Twice);
  EXPECT_EQ(ZuzFilterClasses()->Count(), 25);

  const TFilterClass Probe[] = {ClassInfoFor<TZuzFilter>()};
  ZuzUnRegisterFilters(Probe); // not listed: the list stays
  EXPECT_EQ(ZuzFilterClasses()->Count(), 25);
  // Unregistering can also take a class out of the lookup by name, as the sepia filter shows
  // below. This puts the base class back there without adding it to the filter list.
  RegisterClass(ClassInfoFor<TZuzFilter>());

  const TFilterClass Sepia[] = {ClassInfoFor<TSepiaFilter>()};
  ZuzUnRegisterFilters(Sepia);
  EXPECT_EQ(ZuzFilterClasses()->Count(), 24);
  EXPECT_EQ(ZuzGetClass(QStringLiteral("TSepiaFilter")), nullptr);
  // The registry is shared by all tests in the program, and the golden sheet in FiltersTest.cpp
  // places each filter by its index here. The sepia filter was last, at index 24, so adding it at
  // the end restores the order.
  ZuzRegisterFilters(Sepia);
  EXPECT_EQ(ZuzFilterClasses()->Count(), 25);
  EXPECT_EQ(ZuzGetClass(QStringLiteral("TSepiaFilter")), ClassInfoFor<TSepiaFilter>());
  EXPECT_EQ(ZuzGetClass(QStringLiteral("TNoSuchClass")), nullptr);
  EXPECT_EQ(ZuzGetClass(QString()), nullptr);
  EXPECT_EQ(ZuzResourceStream(QStringLiteral("NO_SUCH_RESOURCE")), nullptr);

  // Every registered class describes itself and survives its own editor.
  for (int i = 0; i < ZuzFilterClasses()->Count(); ++i) {
    const TClassInfo* C = ZuzGetClass(ZuzFilterClasses()->Strings(i));
    ASSERT_NE(C, nullptr);
    std::unique_ptr<TCollectionItem> Item(C->CreateItem(nullptr));
    auto* F = dynamic_cast<TZuzFilter*>(Item.get());
    ASSERT_NE(F, nullptr) << C->ClassName().toStdString();
    EXPECT_FALSE(F->Description().isEmpty());
    // A description equal to the class name would mean that the filter supplies no text of its
    // own.
    EXPECT_NE(F->Description(), F->ClassName());
  }
}

TEST(FloatXY, ChangesAndStoredValues)
{
  int Changes = 0;
  TFloatXYZ P([&](TObject*) { ++Changes; });
  // The default does not set X; it is what the writer compares X with. That is why SetX(2) still
  // counts as a change, while SetY(0) meets a Y that is already 0.
  P.IDefaultX = 2;
  P.SetX(2);
  P.SetY(0);
  EXPECT_EQ(Changes, 1); // only X changed
  P.SetZ(1.5f);
  EXPECT_EQ(Changes, 2);
  TMemoryStream S;
  {
    TWriter W(S);
    W.WriteProperties(&P);
    W.FlushBuffer();
  }
  // X equals its default and is not written; Y is at 0 and neither; Z is.
  EXPECT_FALSE(Bytes(S).contains("\x01X"));
  // The \x01 is the length byte of a one-letter property name, which keeps the search from
  // matching a stray Z.
  EXPECT_TRUE(Bytes(S).contains("\x01Z"));
  TFloatXYZ Q;
  Q.SetX(9);
  Q.Assign(&P);
  EXPECT_EQ(Q.Point(), (TPoint3DFloat{2, 0, 1.5f}));
  // Assign only reads from P, so P's change handler must not run again.
  EXPECT_EQ(Changes, 2);
  TFilterRegion Other;
  // A source of an unrelated class must raise an error and not be skipped silently.
  EXPECT_THROW(Q.Assign(&Other), EConvertError);
}
