// The chart background and the zoom state: what the background paints in
// which order (erase, shadow, fill with border, back image, bevels), the
// back image's modes, the rubber band's aspect and the zoom settings.
#include "CoreTestSupport.h"

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvas/tests/RecordingCanvas.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/CustomChart.h"
#include "chart/core/CustomZuzPanelExtended.h"
#include "platform/Bitmap.h"
#include "platform/Filer.h"
#include "platform/Metafile.h"
#include "platform/ObjectText.h"
#include "platform/tests/ExternalTool.h"
#include "rtl/Files.h"
#include "rtl/Streams.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

namespace {

// Turns three more drawing calls into log entries of name and numbers, and paints nothing for
// them, so that a test can compare what the background did as text. Calls not overridden here,
// such as Rectangle or Draw, are logged by the base class.
class TBackgroundCanvas : public TRecordingCanvas {
public:
  // Of all the arguments the rectangle alone is logged, so a test sees where a shadow goes but not
  // its colour or smoothness.
  void SmoothShadow(TZuzShadow*, const TRect& R, bool, int32_t, std::span<const TPoint>, int32_t, double,
                    double) override
  {
    Rec("Shadow", {double(R.Left), double(R.Top), double(R.Right), double(R.Bottom)});
  }
  void Frame3D(TRect& R, TColor Top, TColor Bottom, int32_t Width) override
  {
    // Logged before R changes, so the entry shows the outer edge of the frame.
    Rec("Frame3D",
        {double(R.Left), double(R.Top), double(R.Right), double(R.Bottom), double(Top), double(Bottom), double(Width)});
    // R is the caller's own rectangle and comes back as the area inside the frame: (0,0,100,80)
    // with a width of 1 becomes (1,1,99,79). A caller that goes on with R relies on this.
    R = TRect{R.Left + Width, R.Top + Width, R.Right - Width, R.Bottom - Width};
  }
  void StretchDraw(const TRect& R, const TGraphic*) override
  {
    Rec("StretchDraw", {double(R.Left), double(R.Top), double(R.Right), double(R.Bottom)});
  }
  bool CanClipHere = true;
};

// A panel without an owner that draws on the recording canvas and lets a test set the printing
// state directly.
class TBackgroundPanel : public TCustomZuzPanelExtended {
public:
  TBackgroundPanel() : TCustomZuzPanelExtended(nullptr)
  {
    auto C = std::make_unique<TBackgroundCanvas>();
    // The plain pointer is taken before the move, as C is null afterwards. The panel owns the
    // canvas from then on, so Canvas is valid only while the panel keeps that canvas.
    Canvas = C.get();
    SetInternalCanvas(std::move(C));
    SetView3D(false);
  }
  // Sets the field alone, so a test can take the printing path without a printer.
  void SetPrinting(bool Value) { FPrinting = Value; }
  TBackgroundCanvas* Canvas;
};

// Gives a bitmap of a set size, as the tests look at where it is drawn and not at its pixels.
// Callers hand get() of the temporary to SetGraphic; the bitmap is freed at the end of that
// statement, so the pointer must not be used later.
std::unique_ptr<TBitmap> Picture(int32_t W, int32_t H)
{
  auto B = std::make_unique<TBitmap>();
  B->SetSize(W, H);
  return B;
}

} // namespace

// Paints panels with different settings into the same 100 x 80 rectangle and compares the logged
// calls, their order included.
TEST(PanelBackground, PaintedInItsOrder)
{
  struct Case {
    const char* Name;
    std::function<void(TBackgroundPanel&)> Setup;
    QStringList Calls;
  };
  const TRect R{0, 0, 100, 80};
  const Case Cases[] = {
      {"plain: the fill covers all, so no erase; raised bevel",
       [](TBackgroundPanel&) {},
       {QStringLiteral("Rectangle(0,0,101,81)"), QStringLiteral("Frame3D(0,0,100,80,16777215,10526880,1)")}},
      {"a visible border leaves the erase",
       [](TBackgroundPanel& P) {
         P.SetBevelOuter(bvNone);
         // With a visible border the rectangle is asked for at (0,0,100,80); without one, as in
         // the plain case, it reaches one pixel further right and down, to (101,81).
         P.Border()->SetVisible(true);
       },
       {QStringLiteral("EraseBackground()"), QStringLiteral("Rectangle(0,0,100,80)")}},
      {"no colour: no erase, but the visible border",
       [](TBackgroundPanel& P) {
         P.SetColor(clNone);
         P.SetBevelOuter(bvNone);
         P.Border()->SetVisible(true);
       },
       {QStringLiteral("Rectangle(0,0,100,80)")}},
      {"no colour and no border: nothing",
       [](TBackgroundPanel& P) {
         P.SetColor(clNone);
         P.SetBevelOuter(bvNone);
       },
       {}},
      {"a shadow of 3 takes 4 pixels at the right and bottom",
       [](TBackgroundPanel& P) {
         P.SetBevelOuter(bvNone);
         P.Shadow()->SetVisible(true);
         // The 4 pixels leave a box of 96 x 76. The fill is logged as (0,0,97,77), one more each
         // way for lack of a border, and the shadow is the box moved by 3: (3,3,99,79).
         P.Shadow()->SetSize(3);
       },
       {QStringLiteral("EraseBackground()"), QStringLiteral("Shadow(3,3,99,79)"),
        QStringLiteral("Rectangle(0,0,97,77)")}},
      {"rounded border",
       [](TBackgroundPanel& P) {
         P.SetBevelOuter(bvLowered);
         // Rounding changes two things: the corners are no longer covered by the fill, so the
         // erase comes back, and the bevel becomes a second rounded rectangle one pixel further
         // in, in place of Frame3D.
         P.SetBorderRound(10);
       },
       {QStringLiteral("EraseBackground()"), QStringLiteral("RoundRect(0,0,101,81,10,10)"),
        QStringLiteral("RoundRect(1,1,99,79,10,10)")}},
      {"printing without background",
       [](TBackgroundPanel& P) {
         P.SetPrinting(true);
         // Both are needed for an empty log: the panel is printing and the global switch forbids a
         // background then.
         ZuzPaintBackgroundWhenPrinting = false;
       },
       {}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TBackgroundPanel P;
    C.Setup(P);
    // Drops whatever the setup logged, so that the list holds the calls of PanelPaint alone.
    P.Canvas->Log.clear();
    P.PanelPaint(R);
    // The switch is global and the last case turns it off. It is put back right after painting,
    // before the comparison, so that later cases and tests paint again.
    ZuzPaintBackgroundWhenPrinting = true;
    QStringList Calls;
    // Single lines are left out, so the expected lists hold just the erase, the shadow, the shapes
    // and the frames.
    for (const QString& L : P.Canvas->Log)
      if (!L.startsWith(QStringLiteral("MoveTo")) && !L.startsWith(QStringLiteral("LineTo")))
        Calls << L;
    EXPECT_EQ(Calls, C.Calls);
  }
}

// A drawing canvas that counts the erases of the background.
template <class TBase>
class TErasesCounted : public TBase {
public:
  // The counter belongs to the test and has to outlive the canvas. Both charts of a case add to
  // the same one.
  explicit TErasesCounted(int* Count) : FCount(Count) {}
  void EraseBackground(const TRect& R) override
  {
    ++*FCount;
    // The erase is still carried out, so the picture is the one the plain canvas would give.
    TBase::EraseBackground(R);
  }

private:
  int* FCount;
};

TEST(PanelBackground, HidesWhateverThePictureHeldBefore)
{
  // Drawn once over black and once over white, the background must give
  // the same pixels: the erase may be left out only where the fill covers,
  // and is, on either canvas.
  struct Case {
    const char* Name;
    std::function<void(TChart&)> Setup;
    // Set where the fill is expected to hide the old picture by itself. The erase count must then
    // be 0; in the other cases it is not checked, and the pixels alone decide.
    bool Covers = false;
  };
  const auto Gradient = [](TGradientDirection D) {
    // D is captured by value because the returned function is called long after this one has
    // ended.
    return [D](TChart& C) {
      C.Gradient()->SetDirection(D);
      C.Gradient()->SetVisible(true);
    };
  };
  const Case Cases[] = {
      {"solid colour", [](TChart&) {}, true},
      {"vertical gradient, as the display windows",
       [](TChart& C) {
         C.SetColor(4194304);
         C.Gradient()->SetStartColor(15378841);
         C.Gradient()->SetEndColor(16777088);
         C.Gradient()->SetVisible(true);
       },
       true},
      {"horizontal gradient", Gradient(gdLeftRight), true},
      {"diagonal gradient", Gradient(gdDiagonalUp), true},
      {"radial gradient", Gradient(gdRadial)},
      {"translucent gradient",
       [](TChart& C) {
         C.Gradient()->SetVisible(true);
         // One translucent colour is enough to let what lies beneath show through, so this case
         // cannot do without something opaque under the gradient.
         C.Gradient()->Colors()->Items(0)->SetTransparency(50);
       }},
      {"rounded corners", [](TChart& C) { C.SetBorderRound(12); }},
      {"wide border",
       [](TChart& C) {
         C.Border()->SetVisible(true);
         C.Border()->SetWidth(3);
       }},
      {"shadow",
       [](TChart& C) {
         C.Shadow()->SetVisible(true);
         C.Shadow()->SetSize(4);
       }},
  };
  // Every case runs on both canvases, since smoothed edges mix with the pixels under them and
  // could let the old picture through where hard edges do not.
  for (const Case& K : Cases)
    for (const bool GDIPlus : {true, false}) {
      SCOPED_TRACE(std::string(K.Name) + (GDIPlus ? ", anti-aliased canvas" : ", aliased canvas"));
      QImage Shown[2];
      int Erases = 0;
      for (int I = 0; I < 2; ++I) {
        TImageTChart C(160, 120);
        if (GDIPlus)
          C.SetInternalCanvas(std::make_unique<TErasesCounted<TGDIPlusCanvas>>(&Erases));
        else
          C.SetInternalCanvas(std::make_unique<TErasesCounted<TZuzCanvas3D>>(&Erases));
        C.SetBufferedDisplay(false);
        C.SetView3D(false);
        C.Title()->SetVisible(false);
        C.Legend()->SetVisible(false);
        K.Setup(C);
        // Filled after all the settings and just before drawing, so that black in the first round
        // and white in the second is what the background finds.
        C.Image.fill(I == 0 ? Qt::black : Qt::white);
        C.Draw();
        Shown[I] = C.Image;
      }
      // A pixel left unpainted, or mixed with what was there, comes out differently over black and
      // over white and makes the two images unequal.
      EXPECT_EQ(Shown[0], Shown[1]);
      if (K.Covers) {
        // Erases has added up both rounds, so 0 means that neither chart erased.
        EXPECT_EQ(Erases, 0);
      }
    }
}

// An opaque gradient is painted first and the image goes on top of it. A translucent one is
// painted over the image as well, which shows as a second Rectangle after the StretchDraw.
TEST(PanelBackground, BackImageOverOrUnderTheGradient)
{
  for (const bool Translucent : {false, true}) {
    SCOPED_TRACE(Translucent ? "translucent gradient" : "opaque gradient");
    TBackgroundPanel P;
    P.SetBevelOuter(bvNone);
    P.Gradient()->SetVisible(true);
    if (Translucent)
      P.Gradient()->Colors()->Items(0)->SetTransparency(40);
    P.BackImage()->SetGraphic(Picture(20, 20).get());
    P.PanelPaint(TRect{0, 0, 100, 80});
    QStringList Calls;
    // Names are cut off at the bracket, so "StretchDraw(0,0,100,80)" counts as "StretchDraw": the
    // order matters here, not the places.
    for (const QString& L : P.Canvas->Log)
      if (L.startsWith(QStringLiteral("Rectangle")) || L.startsWith(QStringLiteral("StretchDraw")))
        Calls << L.section(QLatin1Char('('), 0, 0);
    QStringList Want = {QStringLiteral("Rectangle"), QStringLiteral("StretchDraw")};
    if (Translucent)
      Want << QStringLiteral("Rectangle");
    EXPECT_EQ(Calls, Want);
  }
  // The back colour is the gradient's start while the gradient shows.
  TBackgroundPanel P;
  P.SetColor(clBlue);
  EXPECT_EQ(P.GetBackColor(), clBlue);
  P.Gradient()->SetVisible(true);
  P.Gradient()->SetStartColor(clLime);
  EXPECT_EQ(P.GetBackColor(), clLime);
}

// Draws a 30 x 30 picture into a rectangle of 100 x 50 at (10,10). Centred, it starts at 10 + (100
// - 30) / 2 = 45 and 10 + (50 - 30) / 2 = 20.
TEST(PanelBackground, BackImageModes)
{
  struct Case {
    const char* Name;
    TZuzBackImageMode Mode;
    // In the custom mode Left and Top count from the corner of the drawing rectangle: 10 and 5
    // give (20,15). A Right of 40 is taken as the width drawn, and 0 for Bottom keeps the
    // picture's own height, hence (20,15,60,45).
    int32_t Left, Top, Right, Bottom;
    QStringList Calls;
  };
  const Case Cases[] = {
      {"stretched", pbmStretch, 0, 0, 0, 0, {QStringLiteral("StretchDraw(10,10,110,60)")}},
      {"tiled: 4 x 2 tiles of 30 x 30",
       pbmTile,
       0,
       0,
       0,
       0,
       {QStringLiteral("Draw(10,10)"), QStringLiteral("Draw(40,10)"), QStringLiteral("Draw(70,10)"),
        QStringLiteral("Draw(100,10)"), QStringLiteral("Draw(10,40)"), QStringLiteral("Draw(40,40)"),
        QStringLiteral("Draw(70,40)"), QStringLiteral("Draw(100,40)")}},
      {"custom place, own size", pbmCustom, 10, 5, 0, 0, {QStringLiteral("Draw(20,15)")}},
      {"custom place, 40 pixels wide", pbmCustom, 10, 5, 40, 0, {QStringLiteral("StretchDraw(20,15,60,45)")}},
      {"centred", pbmCenter, 0, 0, 0, 0, {QStringLiteral("Draw(45,20)")}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TBackgroundPanel P;
    TBackImage* B = P.BackImage();
    B->SetGraphic(Picture(30, 30).get());
    B->SetMode(C.Mode);
    B->SetLeft(C.Left);
    B->SetTop(C.Top);
    B->SetRight(C.Right);
    B->SetBottom(C.Bottom);
    P.Canvas->Log.clear();
    P.DrawBitmap(TRect{10, 10, 110, 60}, 0);
    QStringList Calls;
    for (const QString& L : P.Canvas->Log)
      if (L.startsWith(QStringLiteral("Draw(")) || L.startsWith(QStringLiteral("StretchDraw(")))
        Calls << L;
    EXPECT_EQ(Calls, C.Calls);
    // The tiles start at 10, 40, 70 and 100 across and at 10 and 40 down, so the last ones reach
    // 130 and 70. Without the clip they would paint past the rectangle's edges at 110 and 60.
    if (C.Mode == pbmTile) {
      EXPECT_EQ(P.Canvas->Calls(QStringLiteral("ClipRectangle")),
                QStringList{QStringLiteral("ClipRectangle(10,10,110,60)")});
    }
  }
  // Bounds take Right and Bottom as edges, the picture's size when 0.
  TBackImage B;
  B.SetGraphic(Picture(30, 20).get());
  B.SetLeft(5);
  B.SetTop(6);
  // Right and Bottom are still 0, so the edges are 5 + 30 = 35 and 6 + 20 = 26.
  EXPECT_EQ(B.GetBounds(), (TRect{5, 6, 35, 26}));
}

// At 400 x 200 the band must be twice as wide as high. Dragged to (150,60), the width of 100 is
// kept and the height becomes 50, so Y1 is 100. Dragged to (60,150), the height of 100 is kept and
// the width becomes 200, so X1 is 250. Without any movement the band stays empty.
TEST(PanelBackground, TheRubberBandKeepsTheAspect)
{
  struct Case {
    int32_t X, Y;
    int32_t X1, Y1;
  };
  // A chart rectangle of 400 x 200, dragged from (50, 50).
  const Case Cases[] = {{150, 60, 150, 100}, {60, 150, 250, 150}, {50, 50, 50, 50}};
  for (const Case& C : Cases) {
    TZuzZoom Z;
    Z.Activate(50, 50);
    Z.CorrectAspectRatio(TRect{0, 0, 400, 200}, C.X, C.Y);
    EXPECT_EQ(Z.X1, C.X1) << C.X << "," << C.Y;
    EXPECT_EQ(Z.Y1, C.Y1) << C.X << "," << C.Y;
  }
  // The band as drawn.
  TBackgroundPanel P;
  P.Zoom()->Activate(10, 20);
  // Activate gave the fixed corner (10,20); X1 and Y1 are the corner that follows the mouse.
  P.Zoom()->X1 = 30;
  P.Zoom()->Y1 = 40;
  P.Zoom()->Pen()->SetColor(clRed);
  P.DrawZoomRectangle();
  EXPECT_EQ(P.Canvas->Calls(QStringLiteral("Rectangle")), QStringList{QStringLiteral("Rectangle(10,20,30,40)")});
  EXPECT_EQ(P.Canvas->Pen()->Color(), clRed); // the recording canvas cannot draw in XOR
  EXPECT_EQ(P.Canvas->Pen()->Width(), 3);
}

// The band's fill comes back from a chart file as it was: a clear fill is
// its default and left out, unless a colour is written before it (which
// makes a brush solid); every other style is written.
TEST(PanelBackground, TheZoomBrushTravelsWithItsStyle)
{
  struct Case {
    const char* Name;
    TBrushStyle Style;
    TColor Color;
    // Tells whether the text form of the saved panel must name the style.
    bool StyleWritten;
  };
  const Case Cases[] = {
      {"clear, red", bsClear, clRed, true},
      {"solid, white", bsSolid, clWhite, true},
      {"solid, red", bsSolid, clRed, true},
      {"crossed, white", bsCross, clWhite, true},
  };
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TBackgroundPanel P;
    // The colour has to come first, as setting it makes the brush solid; the other way round, the
    // clear style of the first case would be lost.
    P.Zoom()->Brush()->SetColor(K.Color);
    P.Zoom()->Brush()->SetStyle(K.Style);
    TMemoryStream S;
    WriteComponentToStream(S, &P);
    S.SetPosition(0);
    TStringStream Text(QString{});
    ObjectBinaryToText(S, Text);
    EXPECT_EQ(Text.DataString().contains(QStringLiteral("Zoom.Brush.Style")), K.StyleWritten);
    // Turning the stream into text has read it to its end, so it is rewound once more before the
    // second panel is loaded from it.
    S.SetPosition(0);
    TBackgroundPanel Back;
    ReadComponentFromStream(S, &Back);
    // BrushIfAny shows whether loading made a brush at all. The check has to stop the test,
    // because the next lines use the pointer.
    ASSERT_NE(Back.Zoom()->BrushIfAny(), nullptr);
    EXPECT_EQ(Back.Zoom()->BrushIfAny()->Style(), K.Style);
    EXPECT_EQ(Back.Zoom()->BrushIfAny()->Color(), K.Color);
  }
}

TEST(PanelBackground, ZoomSettingsAndTheirCopies)
{
  TZuzZoom A, B;
  EXPECT_TRUE(A.Allow());
  EXPECT_EQ(A.AnimatedSteps(), 8);
  EXPECT_EQ(A.MinimumPixels(), 16);
  EXPECT_EQ(A.MouseButton(), mbLeft);
  EXPECT_EQ(A.Pen()->Color(), clSilver);
  EXPECT_EQ(A.Brush()->Style(), bsClear);
  B.SetAllow(false);
  B.SetMinimumPixels(30);
  B.SetKeyShift(ssCtrl);
  B.SetHistory(true);
  // Gives the history one entry, so that its emptying further down has something to remove.
  B.AxesHistory().push_back(TZoomSnapshot{});
  // A's pen and brush are moved off their defaults, so that the return to silver and clear after
  // Assign can be seen.
  A.Pen()->SetColor(clRed);
  A.Brush()->SetStyle(bsSolid);
  TZuzZoomPen* ShownPen = A.Pen();
  A.Assign(&B); // B made no pen or brush: A's take a new one's values
  EXPECT_FALSE(A.Allow());
  EXPECT_EQ(A.KeyShift(), ssCtrl);
  EXPECT_EQ(A.MinimumPixels(), 16);  // not copied
  EXPECT_EQ(A.PenIfAny(), ShownPen); // kept: an editor may show it
  EXPECT_EQ(A.Pen()->Color(), clSilver);
  EXPECT_EQ(A.Brush()->Style(), bsClear);
  EXPECT_TRUE(A.History());
  // Turning the history off also drops the snapshots kept so far.
  B.SetHistory(false);
  EXPECT_TRUE(B.AxesHistory().empty());

  TBackgroundPanel P;
  int Undone = 0;
  P.OnUndoZoom = [&](TObject*) { ++Undone; };
  P.SetZoomed(true);
  // Undoing has two effects checked here: the handler runs once and the panel no longer counts as
  // zoomed.
  P.UndoZoom();
  EXPECT_EQ(Undone, 1);
  EXPECT_FALSE(P.Zoomed());
}

TEST(PanelBackground, SettingsTravelWithThePanel)
{
  TBackgroundPanel P;
  P.PrintMargins = TRect{15, 22, 15, 22};
  P.Gradient()->SetVisible(true);
  P.Gradient()->SetStartColor(15378841);
  P.SetScrollMouseButton(mbMiddle);
  P.Zoom()->SetAllow(false);
  TMemoryStream S;
  WriteComponentToStream(S, &P);
  S.SetPosition(0);
  // A fresh panel holds its own defaults, with zooming allowed, so the false checked at the end
  // can only have come from the stream.
  TBackgroundPanel Back;
  ReadComponentFromStream(S, &Back);
  EXPECT_EQ(Back.PrintMargins, (TRect{15, 22, 15, 22}));
  EXPECT_TRUE(Back.Gradient()->Visible());
  EXPECT_EQ(Back.Gradient()->StartColor(), TColor(15378841));
  EXPECT_EQ(Back.ScrollMouseButton(), mbMiddle);
  EXPECT_FALSE(Back.Zoom()->Allow());
}

// A back image chosen from a metafile file (LibreOffice's, either form) is
// read as a metafile, drawn where the panel draws its back image, and
// travels with the panel as the file it was.
TEST(PanelBackground, AMetafileBackImageIsReadAndTravelsWithThePanel)
{
  QTemporaryDir Dir;
  // One small SVG drawing is the source of both metafile forms, so no binary sample has to be kept
  // with the tests.
  const QString Svg = Dir.filePath(QStringLiteral("wall.svg"));
  {
    // The inner block closes the file, and so writes it out, before LibreOffice opens it.
    QFile F(Svg);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(R"(<svg xmlns="http://www.w3.org/2000/svg" width="200" height="100"><rect x="0" y="0" width="200" )"
            R"(height="100" fill="#00ff00"/></svg>)");
  }
  for (const QString& Form : {QStringLiteral("emf"), QStringLiteral("wmf")}) {
    SCOPED_TRACE(Form.toStdString());
    const QString File = ConvertWithLibreOffice(Svg, Form, Dir.path());
    ASSERT_FALSE(File.isEmpty());
    TBackgroundPanel P;
    P.BackImage()->LoadFromFile(File);
    // The cast gives null if the file was taken for some other kind of graphic, so it checks the
    // recognised format as well as giving access to the bytes.
    const auto* M = dynamic_cast<const TMetafile*>(P.BackImage()->Graphic());
    ASSERT_NE(M, nullptr);
    EXPECT_EQ(M->Bytes(), ReadRegularFile(File, 1 << 20));
    P.BackImage()->SetMode(pbmStretch);
    P.Canvas->Log.clear();
    P.DrawBitmap(TRect{10, 10, 110, 60}, 0);
    EXPECT_EQ(P.Canvas->Calls(QStringLiteral("StretchDraw")), QStringList{QStringLiteral("StretchDraw(10,10,110,60)")});
    TMemoryStream S;
    WriteComponentToStream(S, &P);
    S.SetPosition(0);
    TBackgroundPanel Back;
    ReadComponentFromStream(S, &Back);
    const auto* Read = dynamic_cast<const TMetafile*>(Back.BackImage()->Graphic());
    ASSERT_NE(Read, nullptr);
    // Equal bytes mean that the panel's stream carries the file itself, not a picture drawn or
    // encoded anew.
    EXPECT_EQ(Read->Bytes(), M->Bytes());
    // True for the emf round and false for the wmf one: the form must still be known after
    // loading.
    EXPECT_EQ(Read->Enhanced(), Form == QStringLiteral("emf"));
  }
}
