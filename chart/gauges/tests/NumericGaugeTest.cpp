// The numeric gauge: its three markers, the value text, the fixed digit
// cells of the digital fonts, the font switch, the palettes and the
// markers in chart files (also damaged ones).
#include "chart/gauges/NumericGauge.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/ZuzShape.h"
#include "chart/series/CircledSeries.h"
#include "chart/io/ChartFile.h"
#include "chart/series/tests/SeriesTestSupport.h"
#include "platform/Filer.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

// New gauges hold value, units and text markers at indices 0, 1 and 2, the order in which the
// getters find them. The tests below use Get(1) and UnitsMarker() for the same marker, so a change
// of order breaks both the getters and the files read by index.
TEST(NumericGauge, NewGaugeMarkers)
{
  TPixelChart C;
  auto* G = Add<TNumericGauge>(C);
  G->SetValue(12.5);
  ASSERT_EQ(G->Markers()->Count(), 3);
  // One row per marker, in list order. The text marker has the font and shape colours of the other
  // two swapped and is opaque, so it shows as light letters on a dark box.
  const struct {
    const char* Text;
    int Size;
    TAnnotationPosition Position;
    TAlignment Alignment;
    TColor Font, Shape;
    bool Transparent;
  } Expected[] = {
      {"12.50", 36, ppCenter, taRightJustify, 0x282828, 0xC8DBDB, true},
      {"MHz", 18, ppLeftBottom, taLeftJustify, 0x282828, 0xC8DBDB, true},
      {"FREQ", 11, ppLeftTop, taLeftJustify, 0xC8DBDB, 0x282828, false},
  };
  for (int I = 0; I < 3; ++I) {
    SCOPED_TRACE(Expected[I].Text);
    TNumericMarker* M = G->Markers()->Get(I);
    EXPECT_EQ(M->Text(), QString::fromLatin1(Expected[I].Text));
    EXPECT_EQ(M->Shape()->Font()->Size(), Expected[I].Size);
    EXPECT_EQ(M->Shape()->Font()->Name(), QStringLiteral("DS-Digital"));
    EXPECT_EQ(M->Position(), Expected[I].Position);
    EXPECT_EQ(M->TextAlignment(), Expected[I].Alignment);
    EXPECT_EQ(M->Shape()->Font()->Color(), Expected[I].Font);
    EXPECT_EQ(M->Shape()->Color(), Expected[I].Shape);
    EXPECT_EQ(M->Shape()->Transparent(), Expected[I].Transparent);
    EXPECT_EQ(M->Gauge(), G);
  }
  EXPECT_EQ(C.Tools().Count(), 0) << "markers are the gauge's, not the chart's tools";
  // The text is rebuilt on SetValue and again on SetValueFormat, with no new value in between. The
  // gauge's own format groups thousands, so 1234.5 gives "1,234.50", while "0.0" has no grouping
  // and one decimal and gives "1234.5".
  G->SetValue(1234.5);
  EXPECT_EQ(G->ValueMarker()->Text(), QStringLiteral("1,234.50"));
  G->SetValueFormat(QStringLiteral("0.0"));
  EXPECT_EQ(G->ValueMarker()->Text(), QStringLiteral("1234.5"));
}

// The list may shrink at any time, by deleting a marker or by Clear. The getters then make what
// they need again, so calling one can change Count().
TEST(NumericGauge, MarkerGettersAndFreedMarkers)
{
  TPixelChart C;
  auto* G = Add<TNumericGauge>(C);
  // Deleting the units marker takes it off the list by itself, and the text marker moves from
  // index 2 to index 1.
  delete G->Markers()->Get(1);
  ASSERT_EQ(G->Markers()->Count(), 2) << "a freed marker leaves the list";
  EXPECT_EQ(G->Markers()->Get(1)->Text(), QStringLiteral("FREQ"));
  G->Markers()->Clear();
  // On an empty list the getter makes the value marker and returns it. Its text is empty although
  // the gauge has a value format, because the text is written by a value or format change and not
  // by the getter.
  EXPECT_EQ(G->ValueMarker()->Text(), QString());
  EXPECT_EQ(G->Markers()->Count(), 1);
  // The text marker belongs at index 2, so asking for it with one marker in the list also fills
  // index 1, which gives three.
  G->TextMarker();
  EXPECT_EQ(G->Markers()->Count(), 3);
}

namespace {
// Text widths that tell the cells apart: digits 10 pixels ("1" as wide as
// "5"), "." 6 and "'" 4 pixels, whatever fonts the machine has.
class TCellCanvas : public TRecordingCanvas {
public:
  // The width is the plain sum over the characters, so a cell measured on one character and a text
  // measured whole agree: "12.5" is 10 + 10 + 6 + 10 = 36 here, against 33 in fixed cells.
  int32_t TextWidth(const String& St) override
  {
    int32_t W = 0;
    for (const QChar Ch : St)
      W += Ch == u'.' ? 6 : Ch == u'\'' ? 4 : 10;
    return W;
  }
};
} // namespace

TEST(NumericGauge, DigitCells)
{
  TPixelChart C(std::make_unique<TCellCanvas>());
  auto* G = Add<TNumericGauge>(C);
  TNumericShape* S = G->ValueMarker()->NumericShape();
  // The three results come back through references of the same type, in the order digit, quote,
  // dot. The canvas gives them different widths, 10, 4 and 3, so a swapped pair shows up.
  int32_t Digit = 0, Quote = 0, Dot = 0;
  S->CalcVariables(C.InternalCanvas(), Digit, Quote, Dot);
  EXPECT_EQ(Digit, 10);
  EXPECT_EQ(Dot, 3) << "half the point's width";
  EXPECT_EQ(Quote, 4);
  // In "12.5" three digits of 10 and a point of 3 make 33, and the 5 starts at 100 + 10 + 10 + 3 =
  // 123. In "1,2'3" with Elektra the digit cell is 8: the width is three digits and the apostrophe
  // at 8 each plus 3 for the comma, 35.
  const struct {
    const char* Font;
    const char* Text;
    int Width;
    std::vector<int> X; // where each character is drawn
  } Cases[] = {
      {"DS-Digital", "12.5", 33, {100, 110, 120, 123}},
      {"DS-Digital", "1,234.5", 53, {100, 110, 113, 123, 133, 143, 146}},
      // Elektra: digit cells of 0.8; drawing gives a comma a digit cell
      // and the apostrophe its own width (the width counts it a digit).
      {"Elektra", "1,2'3", 35, {100, 108, 116, 124, 128}},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Text);
    // The font's name alone selects the cell layout and the 0.8 scaling, so one shape can serve
    // each case.
    S->Font()->SetName(QString::fromLatin1(K.Font));
    const QString Text = QString::fromLatin1(K.Text);
    EXPECT_EQ(S->CalcWidth(&C, Text), K.Width);
    // The log is emptied after CalcWidth so that the comparison sees nothing but the characters
    // DrawString puts out, one TextOut for each.
    C.Canvas->Log.clear();
    S->DrawString(&C, 100, 50, 0, Text, false, 0, TPoint{});
    QStringList Want;
    for (int I = 0; I < Text.size(); ++I)
      Want << QStringLiteral("TextOut(%1,50,%2)").arg(K.X[I]).arg(Text[I]);
    EXPECT_EQ(C.Canvas->Calls(QStringLiteral("TextOut(")), Want);
  }
  // A shape in another font is laid out as plain text.
  S->Font()->SetName(QStringLiteral("Arial"));
  C.Canvas->Log.clear();
  S->DrawString(&C, 100, 50, 0, QStringLiteral("12.5"), false, 0, TPoint{});
  EXPECT_EQ(C.Canvas->Calls(QStringLiteral("TextOut")).size(), 1);
}

namespace {
// "1" narrower than "5", and a canvas that may blend.
class TSampleCanvas : public TRecordingCanvas {
public:
  // The blending flag is an inherited field set once here. Together with the two widths, 6 for "1"
  // and 10 for anything else, it lets the resulting cell tell which sample character was measured.
  explicit TSampleCanvas(bool Alpha) { FSupportsAlpha = Alpha; }
  int32_t TextWidth(const String& St) override { return St == QStringLiteral("1") ? 6 : 10; }
};
} // namespace

// The digit cell is measured on "1" where the canvas blends and on "5"
// where it does not, scaled by 0.8 for "Elektra", plus the font's extra
// space between characters.
TEST(NumericGauge, DigitCellFollowsTheCanvasAndTheCharacterSpacing)
{
  // The scaling comes first, then the spacing: Elektra without blending gives 0.8 * 10 + 3 = 11,
  // while scaling the sum would give 10.4. The product is rounded and not cut off, so 0.8 * 6 =
  // 4.8 becomes 5.
  const struct {
    const char* Name;
    bool Alpha;
    const char* Font;
    int32_t InterChar;
    int32_t Digit;
  } Cases[] = {
      {"no blending: 5", false, "DS-Digital", 0, 10},
      {"blending: 1", true, "DS-Digital", 0, 6},
      {"blending with 2 pixels between characters", true, "DS-Digital", 2, 8},
      {"Elektra: 0.8 of 6, rounded", true, "Elektra", 0, 5},
      {"Elektra without blending: 0.8 of 10, plus 3", false, "Elektra", 3, 11},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C(std::make_unique<TSampleCanvas>(K.Alpha));
    auto* G = Add<TNumericGauge>(C);
    TNumericShape* S = G->ValueMarker()->NumericShape();
    S->Font()->SetName(QString::fromLatin1(K.Font));
    S->Font()->SetInterCharSize(K.InterChar);
    int32_t Digit = 0, Quote = 0, Dot = 0;
    S->CalcVariables(C.InternalCanvas(), Digit, Quote, Dot);
    EXPECT_EQ(Digit, K.Digit);
  }
}

// Where a line of digital text starts in a box from 100 to 300, with 4
// and 6 pixel margins: the fixed-cell width of "12.5" is 33 (DigitCells).
TEST(NumericGauge, DigitalTextAlignment)
{
  TPixelChart C(std::make_unique<TCellCanvas>());
  auto* G = Add<TNumericGauge>(C);
  TNumericShape* S = G->ValueMarker()->NumericShape();
  S->SetTransparent(false);
  // Left is 100 + 4 = 104, or 107 behind the pen. Right is 300 - 6 - 33 = 261, already the left
  // end of the text, which is why the canvas stays at TA_LEFT. Centre takes the middle of those
  // two starts, (261 + 104) / 2 + 1 = 183, and centres the text there.
  const struct {
    const char* Name;
    TAlignment Alignment;
    bool Pen;
    int32_t X;
    int32_t CanvasAlign;
  } Cases[] = {
      {"left", taLeftJustify, false, 104, TA_LEFT},
      {"left past a 3 pixel pen", taLeftJustify, true, 107, TA_LEFT},
      {"right", taRightJustify, false, 300 - 6 - 33, TA_LEFT},
      {"centre", taCenter, false, ((300 - 6 - 33) + 104) / 2 + 1, TA_CENTER},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    S->SetTextAlignment(K.Alignment);
    S->Pen()->SetVisible(K.Pen);
    // The width is 3 in every case, also where the pen is hidden, so the plain "left" case shows
    // that a hidden pen takes no room.
    S->Pen()->SetWidth(3);
    // CalcTextAlign is called by itself here, without a drawing pass, so the margins it reads are
    // put in place by hand: 4 on the left and 6 on the right.
    S->Margins()->ILast = TRect{4, 0, 6, 0};
    // No case expects TA_RIGHT, nor an X of -1 below, so a result that CalcTextAlign fails to set
    // cannot pass by chance.
    C.Canvas->SetTextAlign(TA_RIGHT);
    int32_t X = -1;
    S->CalcTextAlign(&C, X, QStringLiteral("12.5"), TRect{100, 50, 300, 90});
    EXPECT_EQ(X, K.X);
    EXPECT_EQ(C.Canvas->GetTextAlign(), K.CanvasAlign);
  }
}

TEST(NumericGauge, FontSwitchAndPalettes)
{
  TPixelChart C;
  auto* G = Add<TNumericGauge>(C);
  // Choosing a digital font renames the fonts of the existing markers. dfCustom leaves the names
  // alone, and going back to dfBar overwrites them, including the "Courier New" set by hand.
  G->SetFont(dfDot);
  EXPECT_EQ(G->UnitsMarker()->Shape()->Font()->Name(), QStringLiteral("Elektra"));
  G->ValueMarker()->Shape()->Font()->SetName(QStringLiteral("Courier New"));
  G->SetFont(dfCustom);
  EXPECT_EQ(G->ValueMarker()->Shape()->Font()->Name(), QStringLiteral("Courier New")) << "custom keeps the names";
  G->SetFont(dfBar);
  for (int I = 0; I < 3; ++I) {
    EXPECT_EQ(G->Markers()->Get(I)->Shape()->Font()->Name(), QStringLiteral("DS-Digital"));
  }

  TNumericGauge Led(nullptr);
  // Index 1 is the LED entry of the sub-gallery. The gauge has neither owner nor chart, so the
  // style has to work on a gauge that stands alone.
  Led.SetSubGallery(&Led, 1);
  EXPECT_EQ(Led.DigitalFont(), dfDot);
  // TColor holds red in its lowest byte, so 0x1E1EFF is red 255 with green and blue at 30.
  EXPECT_EQ(Led.GetPaletteColor(20), TColor(0x1E1EFF));
  EXPECT_EQ(Led.GetPaletteColor(3), TColor(0x0A0A0A));
  EXPECT_EQ(Led.GetPaletteColor(12), TColor(0x3C73C8)) << "the rest as the default palette";
  EXPECT_EQ(Led.ValueMarker()->Shape()->Font()->Color(), TColor(0x1E1EFF)) << "red digits";
  // The text marker has its colours swapped against the other two, so the red goes to its shape
  // and not to its font.
  EXPECT_EQ(Led.TextMarker()->Shape()->Color(), TColor(0x1E1EFF));
}

namespace {
// A chart holding one numeric gauge that Set shapes, written to a chart
// file and read into Into: the gauge read back, or nullptr.
TNumericGauge* ThroughAChartFile(TImageTChart& Into, const std::function<void(TNumericGauge*)>& Set)
{
  TBytesStream File;
  {
    // The saved chart and its gauge are gone before the file is read, so nothing in the gauge read
    // back can lean on the original objects.
    TImageTChart C;
    auto* G = new TNumericGauge(&C);
    G->SetParentChart(&C);
    Set(G);
    SaveChartToStream(&C, File);
  }
  // Saving leaves the stream at its end, and loading reads from the current position.
  File.SetPosition(0);
  LoadChartFromStream(&Into, File);
  // The gauge belongs to Into, which is why the caller supplies that chart and must keep it alive
  // while using the result. A file with another number of series, or with a series of another
  // class, gives nullptr, which callers have to check first.
  return Into.SeriesCount() == 1 ? dynamic_cast<TNumericGauge*>(Into.GetSeries(0)) : nullptr;
}
} // namespace

TEST(NumericGauge, MarkersThroughAChartFile)
{
  TImageTChart D;
  auto* G = ThroughAChartFile(D, [](TNumericGauge* Saved) {
    Saved->SetValue(3.25);
    Saved->UnitsMarker()->SetText(QStringLiteral("m/s"));
    Saved->Markers()->Add(QStringLiteral("extra"));
  });
  ASSERT_NE(G, nullptr);
  EXPECT_DOUBLE_EQ(G->Value(), 3.25);
  // The count is checked before any getter runs, because a getter adds a missing marker and could
  // hide a short list.
  ASSERT_EQ(G->Markers()->Count(), 4) << "none made while loading, the file's four read";
  EXPECT_EQ(G->UnitsMarker()->Text(), QStringLiteral("m/s"));
  EXPECT_EQ(G->Markers()->Get(3)->Text(), QStringLiteral("extra"));
  EXPECT_EQ(G->Markers()->Get(3)->Gauge(), G);
  // The shape has to be tied to the chart that was loaded into, as the one it was saved from no
  // longer exists.
  EXPECT_EQ(G->ValueMarker()->Shape()->ParentChart(), &D);
}

// Markers are listed in the editor like any tool: a file leaves the usual
// "listed" out and brings back a marker the user took off the list.
TEST(NumericGauge, MarkersKeepWhetherTheEditorListsThem)
{
  {
    TNumericGauge Fresh(nullptr);
    TBytesStream Markers;
    // WriteMarkers is called directly, so the bytes hold the markers alone, and the property's
    // name would appear in them if it had been written.
    Fresh.WriteMarkers(Markers);
    EXPECT_FALSE(Markers.Bytes().contains("ShowInEditor")) << "every marker is listed, which is not written";
  }
  TImageTChart D;
  auto* G = ThroughAChartFile(D, [](TNumericGauge* Saved) { Saved->UnitsMarker()->SetShowInEditor(false); });
  ASSERT_NE(G, nullptr);
  ASSERT_EQ(G->Markers()->Count(), 3);
  EXPECT_TRUE(G->ValueMarker()->ShowInEditor());
  EXPECT_FALSE(G->UnitsMarker()->ShowInEditor());
  EXPECT_TRUE(G->TextMarker()->ShowInEditor());
}

// The gauge's own format is the one a file may leave out: any other,
// the series' usual one too, is written and comes back.
TEST(NumericGauge, ItsValueFormatComesBackFromAChartFile)
{
  // A new gauge shows 12.5 as "12.50", so "#,##0.###" is not its own format. If that one were left
  // out as a series default, the loaded gauge would silently fall back to its own format.
  for (const char* Format : {"#,##0.00#", "#,##0.###", "0.0"}) {
    SCOPED_TRACE(Format);
    TImageTChart D;
    const auto* G =
        ThroughAChartFile(D, [Format](TNumericGauge* Saved) { Saved->SetValueFormat(QString::fromLatin1(Format)); });
    ASSERT_NE(G, nullptr);
    EXPECT_EQ(G->ValueFormat(), QString::fromLatin1(Format));
  }
}

TEST(NumericGauge, DamagedMarkerStreams)
{
  TNumericGauge Source(nullptr);
  TBytesStream Good;
  Source.WriteMarkers(Good);

  // The stream starts with a 4-byte count, followed by the markers. This overwrites the count in a
  // copy, and Good keeps its bytes for the other cases.
  const auto WithCount = [&](int32_t N) {
    QByteArray B = Good.Bytes();
    std::memcpy(B.data(), &N, 4);
    return B;
  };
  TBytesStream NotAMarker;
  {
    // The count is honest and the component complete, so the class is the one thing wrong with
    // this stream.
    const int32_t One = 1;
    NotAMarker.WriteBuffer(&One, 4);
    TAnnotationTool Plain(nullptr);
    WriteComponentToStream(NotAMarker, &Plain);
  }
  const struct {
    const char* Name;
    QByteArray Bytes;
  } Cases[] = {
      {"a count beyond the bytes", WithCount(1000000)},
      {"a negative count", WithCount(-1)},
      {"cut short", Good.Bytes().left(Good.Bytes().size() / 2)},
      {"an annotation that is no marker", NotAMarker.Bytes()},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TNumericGauge G(nullptr);
    // The changed text tells the old marker from a newly made one, which would say "MHz".
    // ReadMarkers may therefore replace the list only once the whole stream has been read.
    G.Markers()->Get(1)->SetText(QStringLiteral("kept"));
    TBytesStream S(K.Bytes);
    EXPECT_ANY_THROW(G.ReadMarkers(S));
    ASSERT_EQ(G.Markers()->Count(), 3) << "the markers stay as they were";
    EXPECT_EQ(G.UnitsMarker()->Text(), QStringLiteral("kept"));
  }
}

// A stream naming a known component that is no marker is refused as an
// invalid cast (without making the component), the markers kept.
TEST(NumericGauge, AKnownComponentThatIsNoMarkerIsAnInvalidCast)
{
  const struct {
    const char* Name;
    std::function<void(TStream&)> Write;
  } Cases[] = {
      {"an annotation tool",
       [](TStream& S) {
         TAnnotationTool Plain(nullptr);
         WriteComponentToStream(S, &Plain);
       }},
      {"a gauge",
       [](TStream& S) {
         TNumericGauge Other(nullptr);
         WriteComponentToStream(S, &Other);
       }},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TBytesStream S;
    const int32_t One = 1;
    S.WriteBuffer(&One, 4);
    K.Write(S);
    // The stream was filled in place and stands at its end. Without the rewind the reading would
    // fail for lack of bytes and not because of the class.
    S.SetPosition(0);
    TNumericGauge G(nullptr);
    G.UnitsMarker()->SetText(QStringLiteral("kept"));
    // EInvalidCast is itself an Exception, so its handler has to come first. The general one below
    // reports an error of the wrong kind with its message.
    try {
      G.ReadMarkers(S);
      ADD_FAILURE() << "read without error";
    } catch (const EInvalidCast& E) {
      EXPECT_EQ(E.Message(), QStringLiteral("Invalid class typecast"));
    } catch (const Exception& E) {
      ADD_FAILURE() << "another error: " << E.Message().toStdString();
    }
    ASSERT_EQ(G.Markers()->Count(), 3);
    EXPECT_EQ(G.UnitsMarker()->Text(), QStringLiteral("kept"));
  }
}

// The markers are placed in the gauge's inner rectangle (inside its
// frame), by the annotation's rule: 10 pixels in from a corner, or
// centred; a custom position counts from the rectangle's top-left corner.
TEST(NumericGauge, MarkersArePlacedInTheGaugesInnerRectangle)
{
  const struct {
    const char* Name;
    TAnnotationPosition Position;
    bool Custom;
  } Cases[] = {
      {"left top", ppLeftTop, false},         {"left bottom", ppLeftBottom, false}, {"right top", ppRightTop, false},
      {"right bottom", ppRightBottom, false}, {"centre", ppCenter, false},          {"custom", ppLeftTop, true},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* G = Add<TNumericGauge>(C);
    G->CustomBounds = TRect{40, 30, 260, 170};
    G->GetFrame()->SetVisible(true);
    TNumericMarker* M = G->UnitsMarker();
    M->SetPosition(K.Position);
    if (K.Custom) {
      // Setting Left or Top is what switches the shape to a custom position, which the assertion
      // below confirms. Position() stays ppLeftTop but no longer decides the place.
      M->Shape()->SetLeft(7);
      M->Shape()->SetTop(9);
    }
    ASSERT_EQ(M->Shape()->CustomPosition(), K.Custom);
    C.Canvas->Log.clear();
    C.Draw();
    // The rectangle and the box size are read after drawing, which is when they are worked out for
    // this chart.
    const TRect R = G->NewRect();
    // If the frame took no room, the inner and outer rectangles would be the same, and the test
    // could not tell which one the markers use.
    ASSERT_GT(R.Left, 40) << "the frame takes its width";
    // Both edges belong to the rectangle, hence the + 1. With Left 50 and Right 249, W is 200, and
    // a box 30 wide at the right starts at 50 + 200 - 30 - 10 = 210.
    const int32_t W = R.Right - R.Left + 1, H = R.Bottom - R.Top + 1;
    const int32_t Wd = M->Shape()->Width(), Ht = M->Shape()->Height();
    ASSERT_GT(Wd, 0);
    TPoint Want;
    if (K.Custom)
      Want = {R.Left + 7, R.Top + 9};
    else
      switch (K.Position) {
      case ppLeftTop:
        Want = {R.Left + 10, R.Top + 10};
        break;
      case ppLeftBottom:
        Want = {R.Left + 10, R.Top + H - Ht - 10};
        break;
      case ppRightTop:
        Want = {R.Left + W - Wd - 10, R.Top + 10};
        break;
      case ppRightBottom:
        Want = {R.Left + W - Wd - 10, R.Top + H - Ht - 10};
        break;
      case ppCenter:
        // The centre is taken from the edges and not from W and H. With edges 50 and 249 and a box
        // of 30 it is 269 / 2 = 134, where half of the free width would give 135.
        Want = {(R.Left + R.Right - Wd) / 2, (R.Top + R.Bottom - Ht) / 2};
        break;
      }
    // The units marker is transparent and left-justified: its text starts
    // at the box's left edge, its top line at the box's top.
    const QString Drawn = QStringLiteral("TextOut(%1,%2,M)").arg(Want.X).arg(Want.Y);
    EXPECT_TRUE(C.Canvas->Log.contains(Drawn)) << Drawn.toStdString() << "\n"
                                               << C.Canvas->Log.join(QLatin1Char('\n')).toStdString();
  }
}

TEST(NumericGauge, TheGalleryOffersANormalAndALEDStyle)
{
  TNumericGauge G(nullptr);
  QStringList Entries;
  // The order of the names is the index SetSubGallery takes: 1 gives the LED style.
  G.CreateSubGallery([&](const String& Name) { Entries << Name; });
  EXPECT_EQ(Entries, (QStringList{QStringLiteral("Normal"), QStringLiteral("LED")}));
  EXPECT_EQ(G.NumSampleValues(), 1);
  EXPECT_EQ(G.GetEditorClass(), QStringLiteral("TNumericGaugeEditor"));
}

TEST(NumericGauge, TheGalleryPreviewShowsASmallWholeNumber)
{
  // The preview's value is not fixed, so its range is checked on several fresh gauges.
  for (int Run = 0; Run < 5; ++Run) {
    SCOPED_TRACE(Run);
    TPixelChart C;
    auto* G = Add<TNumericGauge>(C);
    // A new value marker is centred already. Moving it away first makes the ppCenter check below
    // depend on PrepareForGallery.
    G->ValueMarker()->SetPosition(ppLeftTop);
    G->PrepareForGallery();
    const double V = G->Value();
    EXPECT_EQ(V, std::floor(V));
    EXPECT_GE(V, 0);
    EXPECT_LE(V, 29);
    EXPECT_EQ(G->ValueFormat(), QStringLiteral("0.0"));
    // The text has to follow both the new value and the new format: 17 reads "17.0".
    EXPECT_EQ(G->ValueMarker()->Text(), QString::number(static_cast<int>(V)) + QStringLiteral(".0"));
    EXPECT_EQ(G->ValueMarker()->Position(), ppCenter);
    const int Sizes[] = {18, 16, 12};
    for (int I = 0; I < 3; ++I)
      EXPECT_EQ(G->Markers()->Get(I)->Shape()->Font()->Size(), Sizes[I]) << I;
  }
}

TEST(NumericGauge, SampleValuesRewriteTheValueText)
{
  TPixelChart C;
  auto* G = Add<TNumericGauge>(C);
  G->SetValue(12.5);
  G->ValueMarker()->SetText(QStringLiteral("stale"));
  // The sample is added behind the existing point, so Value() does not change. The text must be
  // rewritten all the same, from Value() and not from the added sample.
  G->AddSampleValues(1);
  ASSERT_EQ(G->Value(), 12.5) << "the gauge shows its first point";
  EXPECT_EQ(G->ValueMarker()->Text(), QStringLiteral("12.50"));
}

TEST(NumericGauge, AssignTakesTheFontChoiceAndTheMarkers)
{
  TPixelChart C;
  auto* Source = Add<TNumericGauge>(C);
  Source->SetFont(dfDot);
  Source->SetValue(8.5);
  Source->UnitsMarker()->SetText(QStringLiteral("kn"));
  Source->Markers()->Add(QStringLiteral("extra"));
  auto* Copy = Add<TNumericGauge>(C);
  Copy->Assign(Source);
  EXPECT_EQ(Copy->DigitalFont(), dfDot);
  EXPECT_EQ(Copy->Value(), 8.5);
  // The copy had three markers of its own. Four, and not seven, shows that Assign replaces the
  // list.
  ASSERT_EQ(Copy->Markers()->Count(), 4);
  EXPECT_EQ(Copy->UnitsMarker()->Text(), QStringLiteral("kn"));
  EXPECT_EQ(Copy->Markers()->Get(3)->Text(), QStringLiteral("extra"));
  // A copied marker must point to its new gauge, or it would follow the source.
  EXPECT_EQ(Copy->Markers()->Get(3)->Gauge(), Copy);
  EXPECT_NE(Copy->Markers()->Get(3), Source->Markers()->Get(3)) << "copies, not the source's markers";

  // The font choice is copied alone: the markers keep the names they have.
  auto* Other = Add<TNumericGauge>(C);
  Other->ValueMarker()->Shape()->Font()->SetName(QStringLiteral("Courier New"));
  Source->SetFont(dfBar);
  // An empty list is copied like any other: the three markers of Other go, and none are made in
  // their place.
  Source->Markers()->Clear();
  Other->Assign(Source);
  EXPECT_EQ(Other->DigitalFont(), dfBar);
  EXPECT_EQ(Other->Markers()->Count(), 0);
  Source->SetFont(dfCustom);
  auto* Third = Add<TNumericGauge>(C);
  Third->Assign(Source);
  EXPECT_EQ(Third->DigitalFont(), dfCustom);
}

TEST(NumericGauge, AFileWithoutMarkersGivesAGaugeWithoutMarkers)
{
  TImageTChart D;
  // A new gauge normally has three markers, so loading must tell an empty list from a gauge that
  // was just made.
  auto* G = ThroughAChartFile(D, [](TNumericGauge* Saved) { Saved->Markers()->Clear(); });
  ASSERT_NE(G, nullptr);
  EXPECT_EQ(G->Markers()->Count(), 0) << "none made while loading";
}

// Only active markers whose shapes show are drawn; switching a marker
// repaints the gauge's chart.
TEST(NumericGauge, OnlyActiveShownMarkersAreDrawn)
{
  const struct {
    const char* Name;
    bool Active, Shown, Drawn;
  } Cases[] = {
      {"active and shown", true, true, true},
      {"inactive", false, true, false},
      {"hidden shape", true, false, false},
  };
  for (const auto& K : Cases) {
    SCOPED_TRACE(K.Name);
    TPixelChart C;
    auto* G = Add<TNumericGauge>(C);
    // With a plain font the text goes out in one call. In a digital font "MHz" would be logged as
    // three letters, and the search for the whole text would miss it.
    G->SetFont(dfCustom);
    for (int I = 0; I < 3; ++I)
      G->Markers()->Get(I)->Shape()->Font()->SetName(QStringLiteral("Arial"));
    TNumericMarker* M = G->UnitsMarker();
    int Repaints = 0;
    C.OnInvalidate = [&] { ++Repaints; };
    // Setting the opposite first guarantees a real change, whatever state the marker starts in,
    // and leaves it in the state of the case.
    M->SetActive(!K.Active);
    M->SetActive(K.Active);
    EXPECT_GT(Repaints, 0);
    M->Shape()->SetVisible(K.Shown);
    C.Canvas->Log.clear();
    C.Draw();
    EXPECT_EQ(LoggedTexts(C.Canvas->Log).contains(QStringLiteral("MHz")), K.Drawn);
    // The text marker is the control: it shows that the markers were drawn, so a missing "MHz" is
    // due to its own switch.
    EXPECT_TRUE(LoggedTexts(C.Canvas->Log).contains(QStringLiteral("FREQ")));
  }
}

TEST(NumericGauge, AnAddedMarkerIsABareDigitalText)
{
  TPixelChart C;
  auto* G = Add<TNumericGauge>(C);
  TNumericMarker* M = G->Markers()->Add(QStringLiteral("x"));
  ASSERT_EQ(G->Markers()->Count(), 4);
  EXPECT_EQ(G->Markers()->Get(3), M);
  EXPECT_EQ(M->Text(), QStringLiteral("x"));
  EXPECT_EQ(M->Gauge(), G);
  TTextShape* S = M->Shape();
  // The fixed digit cells are the work of TNumericShape, so an added marker needs that shape and
  // not a plain text shape.
  EXPECT_NE(dynamic_cast<TNumericShape*>(S), nullptr);
  EXPECT_TRUE(S->Transparent());
  EXPECT_EQ(S->Font()->Name(), QStringLiteral("DS-Digital"));
  EXPECT_FALSE(S->Pen()->Visible());
  EXPECT_FALSE(S->Emboss()->Visible());
  EXPECT_FALSE(S->Shadow()->Visible());
  EXPECT_EQ(S->ParentChart(), &C);
}
