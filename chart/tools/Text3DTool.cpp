/*
 * Builds the glyph outlines as polygons in canvas pixels, keeps them between repaints, and paints
 * them once the parent chart has been drawn. Changes to text, angle, font or position mark the
 * outlines stale through IDirty, and the next after-draw event rebuilds them before painting.
 * CreatePolygons must run before GuessInteriors, which fills two vectors that share the polygons'
 * index. DrawPolygons then sets up the view, shadow and colours, and DoDrawPolygons does the
 * filling, once or twice per repaint. Depth and rotation are applied while drawing and are not
 * part of the kept points.
 */
#include "chart/tools/Text3DTool.h"

#include "chart/canvas/FloatXY.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCanvas3D.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/core/ZuzProCo.h"
#include "platform/Published.h"
#include "platform/QtConvert.h"
#include "rtl/RtlMath.h"

#include <QFontMetricsF>
#include <QPainterPath>
#include <QTransform>

#include <QtCore/qscopeguard.h>

#include <cmath>

namespace {

using TText3DToolPub = TText3DTool;

[[maybe_unused]] const TClassInfo& Text3DToolClass =
    PublishClass<TText3DToolPub>("TText3DTool", "TZuzCustomTool",
                                 {
                                     PropFloat("Angle", &TText3DToolPub::Angle, &TText3DToolPub::SetAngle, 0),
                                     PropObj("Brush", &TText3DToolPub::Brush, &TText3DToolPub::SetBrush),
                                     PropObj("Pen", &TText3DToolPub::Pen, &TText3DToolPub::SetPen),
                                     PropObj("Font", &TText3DToolPub::Font, &TText3DToolPub::SetFont),
                                     PropObj("Position", &TText3DToolPub::Position, &TText3DToolPub::SetPosition),
                                     PropObj("Rotation", &TText3DToolPub::Rotation, &TText3DToolPub::SetRotation),
                                     PropStr("Text", &TText3DToolPub::Text, &TText3DToolPub::SetText),
                                 });

// The glyph outlines of one line, each glyph turned by Angle degrees
// (anticlockwise) about its own origin on the baseline, the glyphs still
// advancing along a level baseline, as a character orientation does.
void AddText3DLine(QPainterPath& Path, const QFont& Font, const QString& Line, double X, double Top, double Angle)
{
  const QFontMetricsF M(Font);
  // Qt places text by its baseline, while Top is the upper edge of the line: with Top 50 and an
  // ascent of 22 the baseline lies at 72.
  const double Baseline = Top + M.ascent();
  if (Angle == 0) {
    Path.addText(X, Baseline, Font, Line);
    return;
  }
  double Pen = X;
  for (const QChar Ch : Line) {
    QPainterPath Glyph;
    Glyph.addText(0, 0, Font, QString(Ch));
    QTransform T;
    // QTransform applies the call made last first, so the glyph turns about its own origin and is
    // then moved to the pen position. Swapping the two calls would swing the whole line about the
    // canvas origin.
    T.translate(Pen, Baseline);
    // Qt's positive angles turn clockwise on a canvas whose Y grows downwards, hence the minus
    // sign.
    T.rotate(-Angle);
    Path.addPath(T.map(Glyph));
    Pen += M.horizontalAdvance(Ch);
  }
}

} // namespace

TText3DTool::TText3DTool(TComponent* AOwner)
    : TZuzCustomTool(AOwner), FFont(std::make_unique<TZuzFont>([this](TObject* S) { FontChanged(S); })),
      FPosition(std::make_unique<TFloatXYZ>([this](TObject*) {
        // The position is built into the stored points, so moving the text needs new outlines; the
        // rotation callback below only repaints because the turn is made in the projection.
        IDirty = true;
        Repaint();
      })),
      FRotation(std::make_unique<TFloatXYZ>([this](TObject*) { Repaint(); }))
{
  Brush()->InitColor(clWhite);
  // The tool's own defaults: a user's choice of the library's font size,
  // a black or a hidden outline is stored, not read back as these.
  FFont->InitSize(24);
  FFont->OutLine()->InitColor(clWhite);
  FFont->OutLine()->DefaultVisible = true;
  FFont->OutLine()->SetVisible(true);
  FPosition->IDefaultX = 50;
  FPosition->IDefaultY = 50;
  FPosition->SetX(50);
  FPosition->SetY(50);
  IDirty = true;
}

TText3DTool::~TText3DTool() = default;

String TText3DTool::ClassName() const { return QStringLiteral("TText3DTool"); }
String TText3DTool::Description() const { return ZuzMsg_Text3D; }
String TText3DTool::LongDescription() const { return ZuzMsg_Text3DDesc; }
String TText3DTool::GetEditorClass() const { return QStringLiteral("TText3DEditor"); }

void TText3DTool::Assign(TPersistent* Source)
{
  if (auto* T = dynamic_cast<TText3DTool*>(Source)) {
    FAngle = T->FAngle;
    FFont->Assign(T->FFont.get());
    FPosition->Assign(T->FPosition.get());
    FRotation->Assign(T->FRotation.get());
    FText = T->FText;
    // The source's polygons are not copied; this tool builds its own at its next drawing, from its
    // own chart's canvas.
    IDirty = true;
  }
  TZuzCustomTool::Assign(Source);
}

void TText3DTool::FontChanged(TObject*)
{
  IDirty = true;
  Repaint();
}

void TText3DTool::SetAngle(double Value)
{
  if (FAngle == Value)
    return;
  FAngle = Value;
  IDirty = true;
  Repaint();
}

// The value is copied into the tool's own font, which keeps its change callback; FontChanged is
// what marks the outlines stale.
void TText3DTool::SetFont(TZuzFont* Value) { FFont->Assign(Value); }
void TText3DTool::SetPosition(TFloatXYZ* Value)
{
  FPosition->Assign(Value);
  IDirty = true;
  Repaint();
}
void TText3DTool::SetRotation(TFloatXYZ* Value)
{
  FRotation->Assign(Value);
  Repaint();
}

void TText3DTool::SetText(const String& Value)
{
  if (FText == Value)
    return;
  FText = Value;
  IDirty = true;
  Repaint();
}

void TText3DTool::DestroyPolygons()
{
  // The three vectors are indexed alike, so they are emptied together.
  FPolygons.clear();
  FInterior.clear();
  FClipped.clear();
}

void TText3DTool::CreatePolygons()
{
  TCanvas3D* C = ParentChart()->InternalCanvas();
  // The font is read from the canvas and not from FFont, so ChartEvent has to assign it to the
  // canvas before this runs.
  const QFont Font = ToQFont(*C->Font());
  // One height serves as the step for every line, whatever its letters: with Y 50 and H 30 the
  // third line's top is at 50 + 2 * 30 = 110. An empty line still takes its step.
  const int32_t H = C->TextHeight(QStringLiteral("W"));
  const QStringList Lines = FText.split(QChar(13));
  QPainterPath Path;
  const double X = RoundFloat(FPosition->X());
  const double Y = RoundFloat(FPosition->Y());
  // The character orientation goes in whole tenths of a degree.
  const double Orientation = RoundFloat(FAngle * 10) / 10;
  for (qsizetype K = 0; K < Lines.size(); ++K)
    AddText3DLine(Path, Font, Lines[K], X, Y + double(K) * H, Orientation);
  // Each flattened subpath starts at its move-to and is one closed outline.
  for (const QPolygonF& Sub : Path.toSubpathPolygons()) {
    std::vector<TPoint> P;
    P.reserve(static_cast<size_t>(Sub.size()));
    for (const QPointF& Q : Sub)
      P.push_back(TPoint{static_cast<int32_t>(std::lround(Q.x())), static_cast<int32_t>(std::lround(Q.y()))});
    // A closed subpath repeats its first point at the end, and rounding to whole pixels can make
    // further end points equal to it. The polygon is stored without the repeats.
    while (P.size() > 2 && P.back() == P.front())
      P.pop_back();
    // Fewer than three points enclose no area, so such remains of tiny details are dropped.
    if (P.size() > 2)
      FPolygons.push_back(std::move(P));
  }
}

void TText3DTool::GuessInteriors()
{
  const size_t N = FPolygons.size();
  // Both results get one entry per polygon even when there are none. For an "O" with outer outline
  // 0 and inner outline 1, FInterior becomes false, true and FClipped[0] holds 1, while
  // FClipped[1] stays empty.
  FInterior.assign(N, false);
  FClipped.assign(N, {});
  for (size_t I = 0; I < N; ++I)
    for (size_t J = 0; J < N; ++J) {
      if (I == J)
        continue;
      if (PolygonInPolygon(FPolygons[I], FPolygons[J]))
        FInterior[I] = true;
      // Every hole inside the outline is cut out of its fill.
      if (PolygonInPolygon(FPolygons[J], FPolygons[I]))
        FClipped[I].push_back(static_cast<int32_t>(J));
    }
}

void TText3DTool::DoDrawPolygons(int32_t DX, int32_t DY)
{
  TCanvas3D* C = ParentChart()->InternalCanvas();
  const int32_t Z = static_cast<int32_t>(RoundFloat(FPosition->Z()));
  std::vector<std::vector<TPoint>> Moved;
  const std::vector<std::vector<TPoint>>* Polys = &FPolygons;
  if (DX != 0 || DY != 0) {
    // The shift is made on a copy, since the stored outlines are used again for the text itself.
    // The order is unchanged, so FInterior and FClipped still fit.
    Moved = FPolygons;
    for (std::vector<TPoint>& P : Moved)
      for (TPoint& Q : P) {
        Q.X += DX;
        Q.Y += DY;
      }
    Polys = &Moved;
  }
  for (size_t I = 0; I < Polys->size(); ++I) {
    const std::vector<TPoint>& Poly = (*Polys)[I];
    if (FInterior[I]) {
      // A hidden outline leaves the canvas pen visible but clear.
      if (C->Pen()->Visible() && C->Pen()->Style() != psClear) {
        const TColor Old = C->Brush()->Color();
        // A hole gets its outline only; a filled brush here would close it again.
        C->Brush()->SetStyle(bsClear);
        C->PolygonWithZ(Poly, Z);
        C->Brush()->SetStyle(bsSolid);
        C->Brush()->SetColor(Old);
      }
      continue;
    }
    // Holes are projected at the same depth as the outline, so that the cut-outs match the filled
    // shape on the screen. Each clip pushed here is taken off by one UnClipRectangle after the
    // fill; an unequal number would leave later drawing clipped.
    for (const int32_t Hole : FClipped[I]) {
      const TPointArray P = C->Calc3DPoints((*Polys)[static_cast<size_t>(Hole)], Z);
      C->ClipPolygon(P, static_cast<int32_t>(P.size()), true);
    }
    C->PolygonWithZ(Poly, Z);
    for (size_t K = 0; K < FClipped[I].size(); ++K)
      C->UnClipRectangle();
  }
}

void TText3DTool::DrawPolygons()
{
  TCustomAxisPanel* Chart = ParentChart();
  TCanvas3D* C = Chart->InternalCanvas();
  auto* Zc = dynamic_cast<TZuzCanvas3D*>(C);
  TView3DOptions* Opts = Chart->View3DOptions();
  const bool Rotated = FRotation->X() != 0 || FRotation->Y() != 0 || FRotation->Z() != 0;
  if (Rotated && Zc && Opts) {
    // The view turned for the text alone: the projection is worked out for
    // the turned view, and the chart's own options are put back at once.
    TView3DOptions Saved(nullptr);
    Saved.Assign(Opts);
    TView3DOptions Turned(nullptr);
    Turned.Assign(Opts);
    Turned.SetRotationFloat(Opts->RotationFloat() + FRotation->X());
    Turned.SetElevationFloat(Opts->ElevationFloat() + FRotation->Y());
    Turned.SetTiltFloat(Opts->TiltFloat() + RoundFloat(FRotation->Z()));
    Opts->Assign(&Turned);
    Zc->RecalcProjection(Chart->Width3D(), Chart->ChartRect);
    Opts->Assign(&Saved);
  }
  // By now the options hold the chart's own view again, so this recalculation brings back its
  // projection on every way out of the method. Without it, whatever is drawn next would use the
  // text's turned view.
  const auto Restore = qScopeGuard([&] {
    if (Rotated && Zc && Opts)
      Zc->RecalcProjection(Chart->Width3D(), Chart->ChartRect);
  });
  TZuzShadow* Shadow = FFont->HasShadow() ? FFont->Shadow() : nullptr;
  if (Shadow && Shadow->ShouldDraw()) {
    // The shadow lies the shadow's size away on the screen, however the
    // view turns: in 3D the projection's centre moves by it; a flat chart
    // projects nothing, and its outlines move instead.
    const int32_t DX = Shadow->HorizSize(), DY = Shadow->VertSize();
    const bool ByCentre = Zc && Chart->View3D();
    if (ByCentre) {
      Zc->XCenterOffset += DX;
      Zc->YCenterOffset += DY;
    }
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(Shadow->Color());
    if (TZuzGradient* G = C->Brush()->GradientIfAny())
      G->SetVisible(false);
    // The clear pen gives the shadow no outline and also makes DoDrawPolygons skip the holes'
    // outlines.
    C->Pen()->SetStyle(psClear);
    if (ByCentre) {
      DoDrawPolygons(0, 0);
      Zc->XCenterOffset -= DX;
      Zc->YCenterOffset -= DY;
    } else {
      DoDrawPolygons(DX, DY);
    }
  }
  // The shadow pass changed the canvas brush and pen, so both are set anew before the text is
  // painted over the shadow.
  C->AssignBrushColor(FFont->Brush(), FFont->Color(), Brush()->BackColor());
  C->AssignVisiblePen(FFont->OutLine());
  DoDrawPolygons(0, 0);
}

void TText3DTool::ChartEvent(TChartToolEvent AEvent)
{
  TZuzCustomTool::ChartEvent(AEvent);
  TCustomAxisPanel* Chart = ParentChart();
  // An early return leaves IDirty as it is, so changes made while the tool is inactive are picked
  // up at the first drawing afterwards.
  if (AEvent != cteAfterDraw || !Active() || !Chart)
    return;
  TCanvas3D* C = Chart->InternalCanvas();
  C->SetBackMode(cbmTransparent);
  C->AssignVisiblePen(FFont->OutLine());
  Chart->TryAssignFont(FFont.get());
  Brush()->SetBackColor(FFont->Color());
  if (IDirty) {
    DestroyPolygons();
    if (!FText.isEmpty())
      CreatePolygons();
    // Runs for an empty text too, which keeps the two index vectors as long as the now empty
    // polygon list.
    GuessInteriors();
    IDirty = false;
  }
  if (!FPolygons.empty())
    DrawPolygons();
}
