// The chart panel: its canvas by class, the chart rectangle from margins
// and frame, painting through the buffer, text measuring, and broadcasting
// to listeners.
#include "CoreTestSupport.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/ZuzStrings.h"
#include "platform/Canvas.h"
#include "platform/Filer.h"
#include "rtl/Streams.h"

#include <QImage>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Stands in for a canvas class the library does not have. ClassName must spell the name it is
// registered under, because the tests compare that string, and FullRotation lets a test choose the
// answer to GetSupportsFullRotation before handing the canvas over.
class TOtherCanvas : public TZuzCanvas3D {
public:
  String ClassName() const override { return QStringLiteral("TOtherCanvas"); }
  bool GetSupportsFullRotation() override { return FullRotation; }
  bool FullRotation = false;
};

// A panel drawing into an image that counts its drawings.
class TCountingPanel : public TCustomZuzPanel {
public:
  // The panel's own canvas is bound to Image, so whatever Paint puts on the panel can be read back
  // as pixels.
  explicit TCountingPanel(int32_t W = 200, int32_t H = 100)
      : TCustomZuzPanel(nullptr), Image(W, H, QImage::Format_RGB32)
  {
    SetBounds(0, 0, W, H);
    Canvas()->BindImage(&Image);
  }
  // Members are destroyed before the base class, so the canvas has to let go of Image here, while
  // the image still exists.
  ~TCountingPanel() override { Canvas()->Release(); }
  using TCustomZuzPanel::Paint;
  // Counts one drawing per call, which is how the tests tell a real redraw from a copy of the
  // buffer. It also keeps the rectangle it was given and fills it with Fill.
  void InternalDraw(const TRect& R) override
  {
    ++Draws;
    Bounds = R;
    InternalCanvas()->Brush()->SetColor(Fill);
    InternalCanvas()->FillRect(R);
  }
  QImage Image;
  int Draws = 0;
  TRect Bounds;
  TColor Fill = clRed;
};

// Writes its name into a log shared with other recorders, so the order of names is the order of
// delivery. The name goes in before OnEvent runs, so it is logged even when the hook removes the
// listener or cancels the event. The log is held by reference and must outlive the recorder.
struct TRecorder : IZuzEventListener {
  TRecorder(std::vector<std::string>& L, std::string N) : Log(L), Name(std::move(N)) {}
  void ZuzEvent(TZuzEvent* Event) override
  {
    Log.push_back(Name);
    if (OnEvent)
      OnEvent(Event);
  }
  std::vector<std::string>& Log;
  std::string Name;
  std::function<void(TZuzEvent*)> OnEvent;
};

} // namespace

TEST(ChartPanel, CanvasByExactClassName)
{
  TCustomZuzPanel Default(nullptr);
  EXPECT_EQ(Default.DefaultCanvas(), QStringLiteral("TGDIPlusCanvas"));
  EXPECT_EQ(Default.InternalCanvas()->ClassName(), QStringLiteral("TGDIPlusCanvas"));
  // The drawing canvas refers back to the panel's own canvas, and a later switch of canvases has
  // to keep that link.
  EXPECT_EQ(Default.InternalCanvas()->ReferenceCanvas(), Default.Canvas());

  RegisterCanvasClass(QStringLiteral("TOtherCanvas"),
                      []() -> std::unique_ptr<TCanvas3D> { return std::make_unique<TOtherCanvas>(); });
  struct Case {
    const char* Name;
    const char* Expected;
  };
  // Names match by exact case: "tothercanvas" is not the registered "TOtherCanvas". It, an unknown
  // name and an empty one all end at TZuzCanvas3D instead of failing.
  for (const Case& C : {Case{"TOtherCanvas", "TOtherCanvas"}, Case{"tothercanvas", "TZuzCanvas3D"},
                        Case{"TNoSuchCanvas", "TZuzCanvas3D"}, Case{"", "TZuzCanvas3D"}}) {
    TCustomZuzPanel P(nullptr);
    P.SetDefaultCanvas(QString::fromLatin1(C.Name));
    P.CreateDefaultCanvas();
    EXPECT_EQ(P.InternalCanvas()->ClassName(), QString::fromLatin1(C.Expected)) << C.Name;
  }
  // A canvas of the chosen kind already in place is kept.
  TCustomZuzPanel Keep(nullptr);
  // The pointer is compared, not just the class name, since a new canvas of the same class would
  // lose the settings made on the old one.
  TCanvas3D* Before = Keep.InternalCanvas();
  Keep.CreateDefaultCanvas();
  EXPECT_EQ(Keep.InternalCanvas(), Before);
  // The registration is not tied to a panel, so it is taken back to keep it from reaching other
  // tests.
  UnregisterCanvasClass(QStringLiteral("TOtherCanvas"));
}

TEST(ChartPanel, SwitchingCanvasesCopiesSettingsWithoutRepaintingInBetween)
{
  TCountingPanel P;
  P.Paint();
  // Passing null leaves the current canvas in place and does not mark the buffer, so the count
  // below stays at 1.
  P.SetInternalCanvas(nullptr);
  P.Paint(); // nothing was switched: the image is still valid
  EXPECT_EQ(P.Draws, 1);
  // These two settings are made on the old canvas and must turn up on the new one after the
  // switch.
  P.InternalCanvas()->SetMonochrome(true);
  P.InternalCanvas()->SetFontZoom(130);

  auto New = std::make_unique<TOtherCanvas>();
  // The plain pointer is taken before the move, because the panel owns the canvas afterwards and
  // New is empty.
  TCanvas3D* Raw = New.get();
  P.SetInternalCanvas(std::move(New));
  EXPECT_EQ(P.InternalCanvas(), Raw);
  EXPECT_TRUE(Raw->GetMonochrome());
  EXPECT_EQ(Raw->FontZoom(), 130);
  EXPECT_EQ(Raw->ReferenceCanvas(), P.Canvas());
  // Putting in a canvas object also changes the stored class name, which is what the panel writes
  // to a stream.
  EXPECT_EQ(P.DefaultCanvas(), QStringLiteral("TOtherCanvas"));
  // Repainting must be on again after the switch, or later changes would no longer mark the
  // buffer.
  EXPECT_TRUE(P.AutoRepaint());
}

TEST(ChartPanel, ChartRectangleFromMarginsAndFrame)
{
  // Each expected rectangle is the panel less its frame, then less the margins. In the first case
  // the bevel takes 1, the left margin of 3 percent of 400 takes 12 and the top margin of 4
  // percent of 250 takes 10, giving 13 and 11.
  struct Case {
    const char* Name;
    std::function<void(TCustomZuzPanel&)> Setup;
    TRect Expected;
  };
  // A 400 x 250 panel; its raised outer bevel takes 1 pixel.
  const Case Cases[] = {
      {"default percent margins", [](TCustomZuzPanel&) {}, {1 + 12, 1 + 10, 400 - 1 - 12, 250 - 1 - 10}},
      {"pixel margins",
       [](TCustomZuzPanel& P) {
         // The default numbers 3 and 4 now count as pixels: left 1 + 120 = 121, top 1 + 4 = 5,
         // right 400 - 1 - 3 = 396, bottom 250 - 1 - 4 = 245.
         P.SetMarginUnits(muPixels);
         P.SetMarginLeft(120);
       },
       {121, 5, 396, 245}},
      {"no bevel, a border pen",
       [](TCustomZuzPanel& P) {
         // The pen's width of 3 takes the place of the bevel: left 3 + 3 = 6, top 3 + 4 = 7, right
         // 400 - 3 - 3 = 394, bottom 250 - 3 - 4 = 243.
         P.SetBevelOuter(bvNone);
         P.Border()->SetVisible(true);
         P.Border()->SetWidth(3);
         P.SetMarginUnits(muPixels);
       },
       {6, 7, 394, 243}},
      {"both bevels and a border width",
       [](TCustomZuzPanel& P) {
         // BevelWidth applies to both bevels, so each side loses 2 + 2 for them and 1 for the
         // border width, 5 in all.
         P.SetBevelInner(bvLowered);
         P.SetBevelWidth(2);
         P.SetBorderWidth(1);
         P.SetMarginUnits(muPixels);
         for (int I = 0; I < 4; ++I)
           P.SetMargin(I, 0);
       },
       {5, 5, 395, 245}},
      {"shadow and emboss",
       [](TCustomZuzPanel& P) {
         // With the margins at zero only the bevel, shadow and emboss count. The sizes are taken
         // by magnitude: 4 and 3 come off the right edge, 2 and 5 off the top, while left and
         // bottom lose just the bevel's pixel.
         P.SetMarginUnits(muPixels);
         for (int I = 0; I < 4; ++I)
           P.SetMargin(I, 0);
         P.Shadow()->SetVisible(true);
         P.Shadow()->SetHorizSize(4);
         P.Shadow()->SetVertSize(-2);
         P.Emboss()->SetVisible(true);
         P.Emboss()->SetHorizSize(-3);
         P.Emboss()->SetVertSize(5);
       },
       {1, 1 + 2 + 5, 399 - 4 - 3, 249}},
      {"margins larger than the panel",
       [](TCustomZuzPanel& P) {
         // Left and top are honoured at 1 + 300 and 1 + 200. The far edges would then lie before
         // them, so the rectangle is held at one pixel wide and high instead of turning inside
         // out.
         P.SetMarginUnits(muPixels);
         P.SetMarginLeft(300);
         P.SetMarginRight(300);
         P.SetMarginTop(200);
         P.SetMarginBottom(200);
       },
       {301, 201, 302, 202}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TCountingPanel P(400, 250);
    C.Setup(P);
    // The rectangle is worked out during drawing, so it may be compared only after Draw, and the
    // setup has to come first.
    P.Draw();
    EXPECT_EQ(P.ChartRect, C.Expected);
    EXPECT_EQ(P.ChartWidth(), C.Expected.Right - C.Expected.Left);
    EXPECT_EQ(P.ChartHeight(), C.Expected.Bottom - C.Expected.Top);
    // The centre is a whole pixel: edges at 121 and 396 add up to 517 and give 258.
    EXPECT_EQ(P.ChartXCenter(), (C.Expected.Left + C.Expected.Right) / 2);
  }
  // A chart rectangle of the user's own stays.
  TCountingPanel Fixed(400, 250);
  // Setting the rectangle directly switches off its calculation from the margins, so the next
  // drawing must not overwrite it.
  Fixed.SetChartRect(TRect{10, 20, 110, 120});
  Fixed.Draw();
  EXPECT_EQ(Fixed.ChartRect, (TRect{10, 20, 110, 120}));
}

TEST(ChartPanel, PaintCopiesTheBufferUntilSomethingChanged)
{
  TCountingPanel P;
  P.Paint();
  EXPECT_EQ(P.Draws, 1);
  EXPECT_EQ(P.Bounds, (TRect{0, 0, 200, 100}));
  P.Paint(); // nothing changed: the buffer is copied
  EXPECT_EQ(P.Draws, 1);
  P.SetMarginLeft(10);
  P.SetMarginTop(10); // two changes, one drawing
  P.Paint();
  P.Paint();
  EXPECT_EQ(P.Draws, 2);
  P.SetMarginLeft(10); // the same value changes nothing
  P.Paint();
  EXPECT_EQ(P.Draws, 2);

  // With AutoRepaint off, changes do not mark the buffer.
  P.SetAutoRepaint(false);
  // This change stays undrawn even after AutoRepaint comes back on. It takes the Invalidate made
  // with AutoRepaint on to bring the count to 3.
  P.SetMarginLeft(20);
  P.Invalidate();
  P.Paint();
  EXPECT_EQ(P.Draws, 2);
  P.SetAutoRepaint(true); // does not repaint by itself
  P.Paint();
  EXPECT_EQ(P.Draws, 2);
  P.Invalidate();
  P.Paint();
  EXPECT_EQ(P.Draws, 3);
}

TEST(ChartPanel, DrawingShowsTheImageUnlessAskedNotTo)
{
  TCountingPanel P;
  P.Paint();
  EXPECT_EQ(P.Image.pixelColor(100, 50), QColor(Qt::red));
  // The drawing itself still runs, so the count rises to 2, but the blue result is not copied to
  // the panel and the image keeps the earlier red.
  P.DontShowImage = true;
  P.Fill = clBlue;
  P.Invalidate();
  P.Paint();
  EXPECT_EQ(P.Draws, 2);
  EXPECT_EQ(P.Image.pixelColor(100, 50), QColor(Qt::red));
}

TEST(ChartPanel, LinesOfText)
{
  struct Case {
    const char* Text;
    int32_t Lines;
  };
  // A carriage return ends a line, so one at the very end opens no further line: "a\rb\r" has two.
  // Carriage return plus line feed counts as one break, a line feed alone as none, and empty text
  // still counts as one line.
  const Case Cases[] = {
      {"", 1}, {"a", 1}, {"a\r", 1}, {"ab\r", 1}, {"a\rb", 2}, {"a\r\nb", 2}, {"a\rb\r", 2}, {"\r\r", 2}, {"a\nb", 1},
  };
  TCustomZuzPanel P(nullptr);
  for (const Case& C : Cases)
    EXPECT_EQ(P.LinesOfText(QString::fromLatin1(C.Text)), C.Lines) << C.Text;
  // The separator is a global shared by every panel, so it is saved here and put back below. The
  // check between is an EXPECT, which lets the restoring line run even when it fails.
  const String Saved = ZuzLineSeparator;
  ZuzLineSeparator = QStringLiteral("<br>");
  EXPECT_EQ(P.LinesOfText(QStringLiteral("a<br>b<br>c")), 3);
  ZuzLineSeparator = Saved;
}

TEST(ChartPanel, MultiLineTextSize)
{
  TImageChart P;
  TCanvas3D* C = P.InternalCanvas();
  // One line's height serves as the unit, so the expected heights hold whatever font the machine
  // supplies.
  const int32_t H = C->TextHeight(QStringLiteral("W"));
  struct Case {
    const char* Text;
    int32_t Lines;
    const char* Widest;
  };
  // Unlike LinesOfText, measuring empty text gives no lines and a size of zero by zero. An empty
  // line in the middle, as in "a\r\rab", still adds its height.
  const Case Cases[] = {
      {"", 0, ""},
      {"short\r\na much longer line\rx", 3, "a much longer line"},
      {"one\r", 1, "one"},
      {"a\r\rab", 3, "ab"},
      {"line\nfeed", 1, "line\nfeed"}, // a line feed alone breaks nothing
  };
  for (const Case& T : Cases) {
    SCOPED_TRACE(T.Text);
    // No case expects -1, so a call that left the count unset would fail.
    int32_t Lines = -1;
    const TPoint S = P.MultiLineTextSize(QString::fromLatin1(T.Text), ttfNormal, Lines);
    EXPECT_EQ(Lines, T.Lines);
    EXPECT_EQ(S.Y, T.Lines * H);
    EXPECT_EQ(S.X, T.Lines ? C->TextWidth(QString::fromLatin1(T.Widest)) : 0);
  }
}

TEST(ChartPanel, ResizeZoomsTextFromTheFirstDrawnSize)
{
  TImageChart P(200, 100);
  P.SetBounds(0, 0, 300, 120);
  EXPECT_EQ(P.View3DOptions()->FontZoom(), 100); // not drawn yet, manual zoom text
  P.SetBounds(0, 0, 200, 100);
  // The first drawing fixes 200 by 100 as the size that later resizes are measured against.
  P.Draw();
  P.SetBounds(0, 0, 300, 120);
  EXPECT_EQ(P.View3DOptions()->FontZoom(), 100); // manual zoom text
  P.View3DOptions()->SetZoomText(ztAuto);
  // The panel is already 300 by 120, so it goes through another size first to make the next call a
  // real resize. Width then stands at 300 / 200 = 150 percent and height at 120 / 100 = 120
  // percent, and the larger one wins.
  P.SetBounds(0, 0, 300, 121);
  P.SetBounds(0, 0, 300, 120);
  EXPECT_EQ(P.View3DOptions()->FontZoom(), 150);
  P.SetBounds(0, 0, 100, 150);
  EXPECT_EQ(P.View3DOptions()->FontZoom(), 150); // the larger growth: +50% height
  // Both sides are now half the first drawn size, so the text shrinks to 50 percent.
  P.SetBounds(0, 0, 100, 50);
  EXPECT_EQ(P.View3DOptions()->FontZoom(), 50);
  // While a panel is loading, its bounds come from the stream along with its font zoom, so a
  // resize must not work out a new zoom over it.
  P.IncludeState(csLoading);
  P.SetBounds(0, 0, 400, 100);
  EXPECT_EQ(P.View3DOptions()->FontZoom(), 50);
}

TEST(ChartPanel, DefaultFontStandsInWhenAsked)
{
  TImageChart P;
  // The fonts get different names so that the name found on the canvas tells which of them was
  // used.
  P.DefaultFont()->SetName(QStringLiteral("Courier"));
  TZuzFont Own;
  Own.SetName(QStringLiteral("Times"));
  P.TryAssignFont(&Own);
  EXPECT_EQ(P.InternalCanvas()->Font()->Name(), QStringLiteral("Times"));
  // The flag makes the font give way to the panel's default font, although its own name is still
  // Times.
  Own.SetDefaultFont(true);
  P.TryAssignFont(&Own);
  EXPECT_EQ(P.InternalCanvas()->Font()->Name(), QStringLiteral("Courier"));

  // In 3D the font follows the view's zoom.
  P.View3DOptions()->SetZoom(200);
  // The canvas has to be given the view options before the zoom can reach the font. Size 8 at 200
  // percent then becomes 16, and in the flat view it stays 8.
  P.InternalCanvas()->InitWindow(P.Canvas(), P.View3DOptions(), clWhite, true, TRect{0, 0, 10, 10});
  Own.SetDefaultFont(false);
  Own.SetSize(8);
  P.PrepareFont3D(&Own);
  EXPECT_FLOAT_EQ(P.InternalCanvas()->Font()->SizeFloat(), 16);
  P.SetView3D(false);
  P.PrepareFont3D(&Own);
  EXPECT_FLOAT_EQ(P.InternalCanvas()->Font()->SizeFloat(), 8);

  // A theme's font stands in for the panel's own.
  auto Theme = std::make_unique<TCustomZuzPanel>(nullptr);
  Theme->DefaultFont()->SetName(QStringLiteral("Verdana"));
  P.SetTheme(std::move(Theme));
  EXPECT_EQ(P.GetDefaultFont()->Name(), QStringLiteral("Verdana"));
}

TEST(ChartPanel, ListenersHearEventsInOrder)
{
  TCustomZuzPanel P(nullptr);
  std::vector<std::string> Log;
  // All three write to the same log, so it shows their order relative to each other.
  TRecorder A(Log, "A"), B(Log, "B"), C(Log, "C");
  P.AddListener(&A);
  P.AddListener(&B);
  P.AddListener(&A); // once only
  P.AddListener(&C);
  P.SetView3D(false);
  EXPECT_EQ(Log, (std::vector<std::string>{"A", "B", "C"}));
  Log.clear();
  P.SetView3D(false); // unchanged: no event
  EXPECT_TRUE(Log.empty());

  // A listener removing itself does not make the next one miss the event.
  B.OnEvent = [&](TZuzEvent*) { P.RemoveListener(&B); };
  P.SetView3D(true);
  EXPECT_EQ(Log, (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(P.ListenerCount(), 2);

  // A listener that cancels a mouse event stops it; other events go on.
  Log.clear();
  // From here on A takes each event to be a mouse event, so nothing but the mouse broadcast may
  // follow. B has removed itself by now, which leaves C as the listener that must not be reached.
  A.OnEvent = [&](TZuzEvent* E) {
    auto* M = dynamic_cast<TZuzMouseEvent*>(E);
    ASSERT_NE(M, nullptr);
    EXPECT_EQ(M->Sender, &P);
    EXPECT_EQ(M->X, 7);
    EXPECT_EQ(M->Shift, ssShift | ssLeft);
    P.SetCancelMouse(true);
  };
  P.BroadcastMouseEvent(meDown, mbLeft, ssShift | ssLeft, 7, 9);
  EXPECT_EQ(Log, (std::vector<std::string>{"A"}));
}

TEST(ChartPanel, ClippingAndColours)
{
  TImageChart P;
  auto Rotating = std::make_unique<TOtherCanvas>();
  // This is set before the move, while the canvas can still be reached by its own type.
  Rotating->FullRotation = true;
  P.SetInternalCanvas(std::move(Rotating));
  EXPECT_FALSE(P.CanClip()); // a canvas that turns in full 3D
  P.SetView3D(false);
  EXPECT_TRUE(P.CanClip());
  P.InternalCanvas()->SetMetafiling(true);
  EXPECT_TRUE(P.CanClip());
  // This switch is global and decides clipping only while the canvas is metafiling. It is set back
  // right after the check so that other tests find it on.
  ZuzClipMetafileOutput = false;
  EXPECT_FALSE(P.CanClip());
  ZuzClipMetafileOutput = true;

  EXPECT_EQ(GetDefaultColor(0), clRed);
  // The index wraps round: 21 modulo 20 is 1, the second colour.
  EXPECT_EQ(GetDefaultColor(21), clGreen); // 20 colours, then again
  EXPECT_EQ(P.PanelColor(clBtnFace), ColorToRGB(clBtnFace));
  EXPECT_TRUE(P.IsScreenHighColor());
}

TEST(ChartPanel, ScreenRatioIsTheDevicesWidthByItsHeightInMillimetres)
{
  struct Case {
    int Width, Height, DotsPerMetreX, DotsPerMetreY;
    double Ratio;
  };
  // 4000 dots a metre are 4 a millimetre.
  const Case Cases[] = {
      {400, 200, 4000, 4000, 2.0}, // 100 by 50 mm
      {400, 200, 2000, 4000, 4.0}, // 200 by 50 mm
      {200, 300, 4000, 4000, 50.0 / 75.0},
      {400, 1, 4000, 4000, 0.0}, // under a millimetre high
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(testing::Message() << K.Width << " x " << K.Height);
    // The device size is pixels divided by dots a millimetre, so 200 by 300 pixels at 4 make 50 by
    // 75 mm. A height of 1 pixel comes to no whole millimetre, and the ratio is then 0 instead of
    // a division by zero.
    QImage Image(K.Width, K.Height, QImage::Format_ARGB32);
    Image.setDotsPerMeterX(K.DotsPerMetreX);
    Image.setDotsPerMeterY(K.DotsPerMetreY);
    // Declared after the image it is bound to, so it is destroyed first.
    TCanvas C;
    C.BindImage(&Image);
    EXPECT_DOUBLE_EQ(ScreenRatio(&C), K.Ratio);
  }
}

TEST(ChartPanel, SettingsTravelWithThePanel)
{
  TCustomZuzPanel P(nullptr);
  P.View3DOptions()->SetRotation(10);
  P.View3DOptions()->SetOrthogonal(false);
  P.SetMarginUnits(muPixels);
  P.SetMarginLeft(60);
  P.SetView3D(false);
  P.SetInternalCanvas(std::make_unique<TZuzCanvas3D>());
  TMemoryStream S;
  WriteComponentToStream(S, &P);
  // Writing leaves the position at the end, and reading has to start from the beginning.
  S.SetPosition(0);
  TCustomZuzPanel Back(nullptr);
  ReadComponentFromStream(S, &Back);
  EXPECT_EQ(Back.View3DOptions()->Rotation(), 10);
  EXPECT_FALSE(Back.View3DOptions()->Orthogonal());
  // The elevation, like the top margin below, was not changed on P, so a fresh panel's value must
  // come through the round trip.
  EXPECT_EQ(Back.View3DOptions()->Elevation(), 345);
  EXPECT_EQ(Back.MarginUnits(), muPixels);
  EXPECT_EQ(Back.MarginLeft(), 60);
  EXPECT_EQ(Back.MarginTop(), 4);
  EXPECT_FALSE(Back.View3D());
  EXPECT_EQ(Back.DefaultCanvas(), QStringLiteral("TZuzCanvas3D"));
  // Reading the class name also has to build that canvas, not merely store the name.
  EXPECT_EQ(Back.InternalCanvas()->ClassName(), QStringLiteral("TZuzCanvas3D"));

  // A nil value in a file leaves the panel's own options.
  Back.SetView3DOptions(nullptr);
  EXPECT_EQ(Back.View3DOptions()->Rotation(), 10);

  TCustomZuzPanel Copy(nullptr);
  Copy.Assign(&P);
  EXPECT_EQ(Copy.MarginLeft(), 60);
  EXPECT_EQ(Copy.View3DOptions()->Rotation(), 10);
  EXPECT_FALSE(Copy.View3D());
}

// A panel is read with AutoRepaint off (what it reads asks for no paint
// each) and comes out of the reading with AutoRepaint on, also when the
// stream breaks off.
TEST(ChartPanel, ReadingRunsWithoutRepaintsAndEndsWithThemOn)
{
  TCustomZuzPanel Source(nullptr);
  // Being different from a new panel's value, this setting is written, and reading it raises the
  // event that the listener uses to look inside the reading.
  Source.SetView3D(false);
  Source.SetMarginLeft(60);
  TMemoryStream Whole;
  WriteComponentToStream(Whole, &Source);
  struct Case {
    const char* Name;
    bool RepaintingBefore;
    int64_t Cut; // bytes left off the end
    bool Fails;
  };
  for (const Case& C : {Case{"a whole stream", true, 0, false}, Case{"repainting off before", false, 0, false},
                        Case{"a stream broken off", false, 3, true}}) {
    SCOPED_TRACE(C.Name);
    TMemoryStream S;
    // Cutting 3 bytes off the end breaks the stream only after View3D has been read, so the event
    // still arrives before the failure.
    S.WriteBuffer(Whole.Memory(), static_cast<int32_t>(Whole.Size() - C.Cut));
    S.SetPosition(0);
    TCustomZuzPanel Back(nullptr);
    Back.SetAutoRepaint(C.RepaintingBefore);
    std::vector<std::string> Log;
    TRecorder Heard(Log, "3D");
    // Starts at the value that would fail the check, so only an event heard during the reading can
    // turn it to false.
    bool RepaintingWhileRead = true;
    Heard.OnEvent = [&](TZuzEvent*) { RepaintingWhileRead = Back.AutoRepaint(); };
    Back.AddListener(&Heard);
    if (C.Fails)
      EXPECT_ANY_THROW(ReadComponentFromStream(S, &Back));
    else
      ReadComponentFromStream(S, &Back);
    ASSERT_EQ(Log.size(), 1u); // View3D was read
    EXPECT_FALSE(RepaintingWhileRead);
    EXPECT_TRUE(Back.AutoRepaint());
    // Heard is destroyed before Back, so it is taken off the list while both still exist.
    Back.RemoveListener(&Heard);
  }
}

// The canvas starts each drawing from the panel's colour, whatever colour
// the panel answers as the one behind its chart.
TEST(ChartPanel, TheCanvasStartsFromThePanelsColour)
{
  class TBackPanel : public TCountingPanel {
  public:
    // Nothing is drawn over the background, so the pixel read at the end shows the colour the
    // canvas started from.
    void InternalDraw(const TRect&) override {}
    // Red here against the panel's blue tells the two possible sources of the background apart.
    TColor GetBackColor() override { return clRed; }
  };
  // The flag is global, and the guard restores it however the test is left.
  const bool Erase = ZuzEraseWindowBackground;
  const auto Restore = qScopeGuard([Erase] { ZuzEraseWindowBackground = Erase; });
  ZuzEraseWindowBackground = true;
  TBackPanel P;
  P.SetInternalCanvas(std::make_unique<TGDIPlusCanvas>());
  P.SetColor(clBlue);
  P.Paint();
  EXPECT_EQ(P.Image.pixelColor(100, 50), QColor(Qt::blue));
}
