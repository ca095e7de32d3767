/*
 * Keeps a text box's string and its list of lines in step, and places and draws the chart's
 * titles. A change on either side is copied to the other, while IChangingText stops the copy from
 * coming back. DrawTitle sizes the box, positions it from the chart rectangle, draws it and then
 * moves the rectangle's top or bottom edge, so titles drawn later stack inside the earlier ones.
 */
#include "chart/core/ChartTitle.h"

#include "platform/CanvasTypeInfo.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/CustomZuzPanel.h"
#include "platform/CanvasMath.h"
#include "platform/Published.h"
#include "rtl/StringList.h"

#include <algorithm>

namespace {

[[maybe_unused]] const TClassInfo& StringsShapeClass =
    PublishClass<TStringsShape>("TStringsShape", "TTextShape", {PropStrings("Text", &TStringsShape::GetText)});

using ChartTitle = TChartTitle;
// The defaults named here (true, taCenter, 5) repeat what the constructor and the field
// initialisers set, so a change to one needs the same change to the other.
[[maybe_unused]] const TClassInfo& ChartTitleClass = PublishClass<ChartTitle>(
    "TChartTitle", "TStringsShape",
    {
        PropBool("AdjustFrame", &ChartTitle::AdjustFrame, &ChartTitle::SetAdjustFrame, true),
        PropEnum("Alignment", &ChartTitle::Alignment, &ChartTitle::SetAlignment, AlignmentInfo, taCenter),
        PropObj("Gradient", &ChartTitle::Gradient, &ChartTitle::SetGradient).Stored(false),
        PropInt("VertMargin", &ChartTitle::VertMargin, &ChartTitle::SetVertMargin, 5),
    });
[[maybe_unused]] const TClassInfo& FootTitleClass = PublishClass<TChartFootTitle>("TChartFootTitle", "TChartTitle");
} // namespace

String RemoveLastLineBreak(const String& S)
{
  // Only one break goes: "A\r\n\r\n" becomes "A\r\n", and a lone "\r\n" is returned as it is.
  if (S.size() > 2 && S.endsWith(QStringLiteral("\r\n")))
    return S.left(S.size() - 2);
  return S;
}

TStringsShape::TStringsShape(TCustomZuzPanel* AOwner) : TTextShape(AOwner), FTitleText(std::make_unique<TStringList>())
{
  FTitleText->OnChange = [this](TObject*) { LinesChanged(); };
}

// The handler captures this, so it is detached before the members are destroyed and no late change
// can reach LinesChanged.
TStringsShape::~TStringsShape() { FTitleText->OnChange = nullptr; }

String TStringsShape::ClassName() const { return QStringLiteral("TStringsShape"); }

void TStringsShape::LinesChanged()
{
  if (IChangingText)
    return;
  // While the flag is set, ChangedText leaves the list alone; otherwise the shortened text would
  // be written back over the lines just changed.
  IChangingText = true;
  TCustomTextShape::SetText(RemoveLastLineBreak(FTitleText->Text()));
  IChangingText = false;
  Repaint();
}

void TStringsShape::ChangedText()
{
  if (!IChangingText) {
    IChangingText = true;
    FTitleText->SetText(Text());
    IChangingText = false;
  }
  TTextShape::ChangedText();
}

void TStringsShape::SetText(TStringList* Strings)
{
  if (Strings)
    FTitleText->Assign(*Strings);
  else
    FTitleText->Clear();
}

String TStringsShape::Caption() const { return FTitleText->Count() > 0 ? FTitleText->Strings(0) : String(); }

void TStringsShape::SetCaption(const String& Text)
{
  if (Text.isEmpty())
    FTitleText->Clear();
  else
    FTitleText->SetText(Text);
}

void TStringsShape::Clear() { FTitleText->Clear(); }

// ---------------------------------------------------------------------------

TChartTitle::TChartTitle(TCustomZuzPanel* AOwner) : TStringsShape(AOwner)
{
  SetAlignment(taCenter);
  SetDraw3D(false);
  InitTextAlignment(taCenter);
  InitTransparent(true);
  Font()->InitColor(0xFF0000);
}

String TChartTitle::ClassName() const { return QStringLiteral("TChartTitle"); }

void TChartTitle::Assign(TPersistent* Source)
{
  if (auto* S = dynamic_cast<TChartTitle*>(Source)) {
    // The two fields are copied without Change, while the lines go through the string list, whose
    // handler updates the text.
    FAdjustFrame = S->FAdjustFrame;
    SetText(S->GetText());
    FVertMargin = S->FVertMargin;
  }
  TZuzCustomShapePosition::Assign(Source);
}

bool TChartTitle::ShouldDraw() const { return Visible() && GetText()->Count() > 0; }

bool TChartTitle::Clicked(const TPoint& P) const
{
  return Visible() && P.X >= ShapeBounds.Left && P.X <= ShapeBounds.Right && P.Y >= ShapeBounds.Top &&
         P.Y <= ShapeBounds.Bottom;
}

void TChartTitle::SetAdjustFrame(bool Value) { Change(FAdjustFrame, Value); }

void TChartTitle::SetVertMargin(int32_t Value) { Change(FVertMargin, Value); }

void TChartTitle::DrawTitle()
{
  if (!ShouldDraw() || !FParent)
    return;
  TCustomZuzPanel* Chart = FParent;
  SetAutoSize(true);
  CalcBounds(Chart);
  // Half the frame's width, rounded down: 5 gives 2, and a hidden or one pixel frame gives 0.
  const int32_t P = Frame()->Visible() && Frame()->Width() > 1 ? Frame()->Width() / 2 : 0;
  if (!CustomPosition()) {
    const int32_t ChartW = Chart->Width();
    const int32_t X0 = Chart->BorderSize() + PixelRound(ChartW * 0.02);
    const int32_t W = Width(), H = Height();
    const int32_t Y = IOnTop ? Chart->ChartRect.Top + P : Chart->ChartRect.Bottom - H - P;
    int32_t X = X0, NewW = W;
    // With a chart 400 wide, no border and a title 100 wide, X0 is 8 and right alignment gives 400
    // - 100 - 8 = 292. A centred title follows the middle of the chart rectangle but never starts
    // left of X0.
    if (FAdjustFrame) {
      if (Alignment() == taRightJustify)
        X = ChartW - W - X0;
      else if (Alignment() == taCenter)
        X = std::max((Chart->ChartRect.Left + Chart->ChartRect.Right) / 2 - W / 2, X0);
    } else {
      // Here the box spans the chart between both margins whatever the alignment, 400 - 2 * 8 =
      // 384 in the same example.
      SetAutoSize(false);
      NewW = ChartW - 2 * X0;
    }
    ShapeBounds = TRect{X, Y, X + NewW, Y + H};
  }
  Draw();
  // With the rectangle's top at 10, height 20, P 2 and margin 5, the box runs from 12 to 32 and
  // the new top is 32 + 5 + 2 = 39. A foot title mirrors this at the bottom edge. A
  // custom-positioned title leaves the rectangle alone.
  if (!CustomPosition()) {
    if (IOnTop)
      Chart->ChartRect.Top = ShapeBounds.Bottom + FVertMargin + P;
    else
      Chart->ChartRect.Bottom = ShapeBounds.Top - P - FVertMargin;
    Chart->ReCalcWidthHeight();
  }
}

TChartFootTitle::TChartFootTitle(TCustomZuzPanel* AOwner) : TChartTitle(AOwner)
{
  IOnTop = false;
  Font()->InitColor(0x0000FF);
  Font()->InitStyle(FontStyleBit(fsItalic));
}

String TChartFootTitle::ClassName() const { return QStringLiteral("TChartFootTitle"); }
