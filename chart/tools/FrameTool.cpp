/*
 * Paints a decorative border over a finished chart and, if asked, widens the chart's margins so
 * that the border covers nothing. The built-in bitmaps are painted by code and registered as
 * resources during static initialisation; SetStyle loads one by name into the frame picture. After
 * the chart is drawn, DrawFrame cuts that single picture into four sides. Size, passe-partout,
 * brush, activity and chart link all lead to DoResizeChart, the one place that writes the margins,
 * and it reads the fields, so a setter must store its value before calling it.
 */
#include "chart/tools/FrameTool.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFilters.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzProCo.h"
#include "chart/series/special/SeriesPictures.h"
#include "platform/Bitmap.h"
#include "platform/Published.h"
#include "platform/Resources.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <array>

namespace {

using TFrameToolPub = TFrameTool;

// The default 1 for Style is what the constructor sets, not the field's initial 0. Frame goes
// through IsFrameStored, so a built-in picture is left out of the file and loaded again from its
// style number.
[[maybe_unused]] const TClassInfo& FrameToolClass = PublishClass<TFrameToolPub>(
    "TFrameTool", "TZuzCustomTool",
    {
        PropObj("Brush", &TFrameToolPub::Brush, &TFrameToolPub::SetBrush),
        PropObj("Frame", &TFrameToolPub::Frame, &TFrameToolPub::SetFrame).Stored(&TFrameToolPub::IsFrameStored),
        PropInt("Paspartou", &TFrameToolPub::Paspartou, &TFrameToolPub::SetPaspartou, 16),
        PropObj("Pen", &TFrameToolPub::Pen, &TFrameToolPub::SetPen),
        PropBool("ResizeChart", &TFrameToolPub::ResizeChart, &TFrameToolPub::SetResizeChart, true),
        PropInt("Size", &TFrameToolPub::Size, &TFrameToolPub::SetSize, 16),
        PropInt("Style", &TFrameToolPub::Style, &TFrameToolPub::SetStyle, 1),
    });

// One built-in frame: the colours across its band from the outer edge in,
// and whether its length shows a wood grain.
struct TFrameLook {
  // Used as gradient stops at 0, 0.35, 0.7 and 1 of the band's width, so the two middle colours
  // form the raised part.
  std::array<QRgb, 4> Profile;
  bool Grain;
};

// Indexed by style minus one; the order is therefore part of the stored format, and moving an
// entry changes the look of saved charts.
const TFrameLook FrameLooks[FrameToolStyles] = {
    {{qRgb(70, 40, 20), qRgb(150, 95, 50), qRgb(110, 65, 30), qRgb(50, 28, 12)}, true},         // walnut
    {{qRgb(120, 90, 20), qRgb(250, 220, 110), qRgb(200, 160, 50), qRgb(110, 80, 15)}, false},   // gold
    {{qRgb(90, 90, 95), qRgb(235, 235, 240), qRgb(170, 170, 178), qRgb(80, 80, 85)}, false},    // silver
    {{qRgb(10, 10, 10), qRgb(80, 80, 80), qRgb(30, 30, 30), qRgb(5, 5, 5)}, false},             // black lacquer
    {{qRgb(160, 120, 70), qRgb(225, 190, 130), qRgb(200, 160, 100), qRgb(140, 100, 55)}, true}, // oak
    {{qRgb(20, 40, 90), qRgb(90, 130, 210), qRgb(50, 80, 160), qRgb(15, 30, 70)}, false},       // navy
    {{qRgb(90, 20, 15), qRgb(170, 60, 45), qRgb(130, 35, 25), qRgb(70, 12, 8)}, true},          // mahogany
};

// The band of the left side: the outer edge at the left, 24 x 96 pixels.
QByteArray FrameBitmapData(int32_t Style)
{
  // Style must lie in 1 to FrameToolStyles: style 1 reads entry 0 and style 7 entry 6, with no
  // range check here.
  const TFrameLook& L = FrameLooks[Style - 1];
  QImage I(24, 96, QImage::Format_RGB32);
  QPainter P(&I);
  // The colour changes only across the width, so DrawFrame can stretch the 96 rows to any chart
  // height without distorting the profile.
  QLinearGradient G(0, 0, 24, 0);
  G.setColorAt(0, QColor(L.Profile[0]));
  G.setColorAt(0.35, QColor(L.Profile[1]));
  G.setColorAt(0.7, QColor(L.Profile[2]));
  G.setColorAt(1, QColor(L.Profile[3]));
  P.fillRect(I.rect(), G);
  if (L.Grain) {
    P.setPen(QColor(0, 0, 0, 40));
    // Grain lines start at X = 2, 7, 12, 17 and 22, each leaning one pixel to the right on its way
    // down; the last ends in column 23, still inside the bitmap.
    for (int X = 2; X < 24; X += 5)
      P.drawLine(X, 0, X + 1, 95);
  }
  // A half-transparent light line on the inner edge, laid over both gradient and grain.
  P.setPen(QColor(255, 255, 255, 90));
  P.drawLine(23, 0, 23, 95);
  P.end();
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  I.save(&Buffer, "PNG");
  return Bytes;
}

// Turns a style number into a function without parameters, the form in which the resource table
// takes its makers.
template <int32_t N>
QByteArray FrameBitmapOf()
{
  return FrameBitmapData(N);
}

bool RegisterFrameBitmaps()
{
  const TResourceMaker Makers[FrameToolStyles] = {FrameBitmapOf<1>, FrameBitmapOf<2>, FrameBitmapOf<3>,
                                                  FrameBitmapOf<4>, FrameBitmapOf<5>, FrameBitmapOf<6>,
                                                  FrameBitmapOf<7>};
  for (int32_t I = 0; I < FrameToolStyles; ++I)
    RegisterResource("BITMAP", QStringLiteral("ZUZFRAME%1").arg(I + 1), Makers[I]);
  return true;
}

// Exists for its initialiser: the registration runs when this module's statics are set up, before
// a tool made later asks for a bitmap.
[[maybe_unused]] const bool FrameBitmapsRegistered = RegisterFrameBitmaps();

} // namespace

TFrameTool::TFrameTool(TComponent* AOwner)
    : TZuzCustomTool(AOwner), FFrame(std::make_unique<TZuzPicture>()), IRotate(std::make_unique<TRotateFilter>())
{
  Brush()->SetBackColor(clWhite);
  // The passe-partout starts hidden: a user's solid one must reach the file.
  Brush()->DefaultStyle = bsClear;
  Brush()->SetStyle(bsClear);
  // FStyle is still 0 here, so this records style 1 as well as loading its picture.
  SetStyle(1);
}

// Defined here because the header only forward-declares the picture and filter classes, which
// unique_ptr must know in full to delete.
TFrameTool::~TFrameTool() = default;

String TFrameTool::ClassName() const { return QStringLiteral("TFrameTool"); }
String TFrameTool::Description() const { return ZuzMsg_FrameTool; }
String TFrameTool::LongDescription() const { return ZuzMsg_FrameToolDesc; }
String TFrameTool::GetEditorClass() const { return QStringLiteral("TFrameToolEditor"); }

// Fields are copied directly, not through the setters, so a user's own picture comes across as it
// is and no built-in bitmap is loaded over it. IResized stays out, as it describes this tool's own
// chart.
void TFrameTool::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TFrameTool*>(Source)) {
    FFrame->Assign(T->FFrame.get());
    FPaspartou = T->FPaspartou;
    FResizeChart = T->FResizeChart;
    FSize = T->FSize;
    FStyle = T->FStyle;
  }
  TZuzCustomTool::Assign(Source);
}

void TFrameTool::SetFrame(TZuzPicture* Value)
{
  FFrame->Assign(Value);
  Repaint();
}

void TFrameTool::SetStyle(int32_t Value)
{
  if (FStyle != Value) {
    FStyle = Value;
    Repaint();
  }
  // Outside the comparison above, so setting the same style again reloads its bitmap and replaces
  // a picture given through SetFrame. Style 0 keeps the current picture.
  if (Value != 0) {
    TBitmap B;
    LoadBitmapFromResourceName(&B, QStringLiteral("ZuzFrame") + QString::number(Value));
    FFrame->Assign(&B);
  }
}

void TFrameTool::SetSize(int32_t Value)
{
  SetIntegerProperty(FSize, Value);
  DoResizeChart();
}

void TFrameTool::SetPaspartou(int32_t Value)
{
  SetIntegerProperty(FPaspartou, Value);
  DoResizeChart();
}

void TFrameTool::SetResizeChart(bool Value)
{
  SetBooleanProperty(FResizeChart, Value);
  DoResizeChart();
}

void TFrameTool::SetActive(bool Value)
{
  // The inherited call comes first, as DoResizeChart reads Active() to choose between making room
  // and giving it back.
  TZuzCustomTool::SetActive(Value);
  DoResizeChart();
}

void TFrameTool::SetParentChart(TCustomAxisPanel* Value)
{
  TZuzCustomTool::SetParentChart(Value);
  if (ParentChart()) {
    DoResizeChart();
    Repaint();
  }
}

void TFrameTool::CanvasChanged(TObject* Sender)
{
  // Only the brush matters to the margins: its style decides whether the passe-partout takes up
  // room.
  if (Sender == Brush())
    DoResizeChart();
  TZuzCustomTool::CanvasChanged(Sender);
}

void TFrameTool::DoResizeChart()
{
  TCustomAxisPanel* Chart = ParentChart();
  if (!Chart)
    return;
  if (Active() && FResizeChart) {
    // With Size 16 and Paspartou 16, a clear brush gives a margin of 16 pixels and a visible one
    // 32.
    const int32_t M = FSize + (Brush()->Style() != bsClear ? FPaspartou : 0);
    Chart->SetMarginUnits(muPixels);
    Chart->SetMarginLeft(M);
    Chart->SetMarginTop(M);
    Chart->SetMarginRight(M);
    Chart->SetMarginBottom(M);
    // Remembers that the margins are this tool's doing; a tool that never resized the chart leaves
    // them alone when switched off.
    IResized = true;
  } else if (IResized) {
    // Fixed percentages are put back, units before values as in the branch above.
    Chart->SetMarginUnits(muPercent);
    Chart->SetMarginTop(4);
    Chart->SetMarginBottom(4);
    Chart->SetMarginLeft(3);
    Chart->SetMarginRight(3);
    IResized = false;
  }
}

// Called only from ChartEvent, which has already checked that there is a chart.
void TFrameTool::DrawFrame()
{
  TCustomAxisPanel* Chart = ParentChart();
  TCanvas3D* C = Chart->InternalCanvas();
  int32_t W = Chart->Width();
  int32_t H = Chart->Height();
  for (TZuzShadow* S : {static_cast<TZuzShadow*>(Chart->Shadow()), static_cast<TZuzShadow*>(Chart->Emboss())})
    if (S && S->Visible()) {
      // Each visible effect takes its size off twice: a width of 400 with a shadow of 3 leaves 394
      // for the frame.
      W -= 2 * S->HorizSize();
      H -= 2 * S->VertSize();
    }
  const int32_t S = FSize;
  const int32_t T = FSize + FPaspartou;
  if (Brush()->Style() != bsClear) {
    C->AssignBrush(Brush());
    // Without this each of the four overlapping strips would get an outline of its own.
    C->Pen()->SetStyle(psClear);
    C->Rectangle(TRect{S, S, W - S, T});
    C->Rectangle(TRect{S, H - S, W - S, H - T});
    C->Rectangle(TRect{S, S, T, H - S});
    C->Rectangle(TRect{W - S, S, W - T, H - S});
    if (Pen()->Visible()) {
      C->AssignVisiblePen(Pen());
      // The brush is cleared so that the line round the chart area does not fill over the chart.
      C->Brush()->SetStyle(bsClear);
      C->Rectangle(TRect{T - 1, T - 1, W - T, H - T});
    }
  }
  TGraphic* Picture = FFrame->Filtered();
  if (!Picture || Picture->Empty())
    return;
  // The filters below change the bitmap in place, so they work on a copy and the frame picture
  // stays as it was.
  TBitmap B;
  TZuzPicture::AssignGraphic(&B, Picture);
  const auto Side = [&](std::initializer_list<TPoint> Clip, const TRect& R) {
    const std::vector<TPoint> P(Clip);
    // Limits the stretched band to a trapezoid; neighbouring sides share a diagonal such as (0,0)
    // to (S,S), which makes the mitred corner.
    C->ClipPolygon(P, static_cast<int32_t>(P.size()));
    C->StretchDraw(R, &B);
    C->UnClipRectangle();
  };
  Side({{0, 0}, {S, S}, {S, H - S}, {0, H}}, TRect{0, 0, S, H});
  // From here each side starts from the previous one's bitmap, so the order is fixed: mirrored for
  // the right, that result turned a quarter for the top, and that one turned by half for the
  // bottom.
  TReverseFilter().Apply(&B);
  Side({{W, 0}, {W - S, S}, {W - S, H - S}, {W, H}}, TRect{W - S, 0, W, H});
  IRotate->SetAngle(270);
  IRotate->Apply(&B);
  Side({{0, 0}, {W, 0}, {W - S, S}, {S, S}}, TRect{0, 0, W, S});
  IRotate->SetAngle(180);
  IRotate->Apply(&B);
  Side({{0, H}, {W, H}, {W - S, H - S}, {S, H - S}}, TRect{0, H - S, W, H});
}

void TFrameTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomTool::ChartEvent(AEvent);
  if (AEvent == cteAfterDraw && Active() && ParentChart())
    DrawFrame();
}
