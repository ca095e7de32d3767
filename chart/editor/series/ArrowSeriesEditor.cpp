/*
 * Builds the form that edits an arrow series and carries values both ways between its controls and
 * the series. DoShow takes the series from the form's Tag, RefreshArrows copies its values into
 * the controls, and the controls' handlers write changes back. The Showing flag keeps the two
 * directions apart: it is false while the controls are built and filled, so filling them changes
 * nothing in the series. The pen and brush pages work on the pointer of the series, so they are
 * dropped when the series is freed.
 */
#include "chart/editor/series/ArrowSeriesEditor.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/series/ArrowSeries.h"
#include "chart/editor/EditorPageKit.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/ScrollBar.h"
#include "platform/TrackBar.h"

#include <QScopeGuard>

namespace {
// The reference exists for its initializer, which registers the class while the program's static
// objects are set up; nothing here reads the name.
[[maybe_unused]] const TClassInfo& ArrowSeriesEditorClass =
    PublishClass<TArrowSeriesEditor>("TArrowSeriesEditor", "TForm");
} // namespace

TArrowSeriesEditor::TArrowSeriesEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(299);
  SetClientHeight(282);
  SetBorderStyle(bsSizeable);
  SetColor(clBtnFace);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 299, 282);
  PageControl1->SetAlign(alClient);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  TabFormat = AddTabSheet(PageControl1, QStringLiteral("Format"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));

  TLabel* LSEArrowWidthCaption = MakeLabel(TabFormat, 8, 12, QStringLiteral("&Width:"));
  std::tie(SEArrowWidth, UDArrowWidth) = MakeEditUpDown(TabFormat, 90, 8, 50, 1, 1000);
  LSEArrowWidthCaption->SetFocusControl(SEArrowWidth);
  SEArrowWidth->OnChange = [this](TObject*) {
    if (Arrows && Showing)
      Arrows->SetArrowWidth(TypedUpDownValue(SEArrowWidth, UDArrowWidth));
  };
  TLabel* LSEArrowHeightCaption = MakeLabel(TabFormat, 8, 40, QStringLiteral("&Height:"));
  std::tie(SEArrowHeight, UDArrowHeight) = MakeEditUpDown(TabFormat, 90, 36, 50, 1, 1000);
  LSEArrowHeightCaption->SetFocusControl(SEArrowHeight);
  SEArrowHeight->OnChange = [this](TObject*) {
    if (Arrows && Showing)
      Arrows->SetArrowHeight(TypedUpDownValue(SEArrowHeight, UDArrowHeight));
  };
  TLabel* LSBPercentCaption = MakeLabel(TabFormat, 8, 70, QStringLiteral("&Size:"));
  SBPercent = MakeControl<TScrollBar>(TabFormat, 90, 68, 120, 17);
  LSBPercentCaption->SetFocusControl(SBPercent);
  // Position 50 in a range of 0 to 100 agrees with the label's first text. OnChange is attached
  // further down, so this call does not run it.
  SBPercent->SetParams(50, 0, 100);
  LPercent = MakeLabel(TabFormat, 216, 70, QStringLiteral("50%"));
  // The label follows the bar even while the page is being filled; the series is written only when
  // the page is showing.
  SBPercent->OnChange = [this](TObject*) {
    LPercent->SetCaption(QStringLiteral("%1%").arg(SBPercent->Position()));
    if (Arrows && Showing)
      Arrows->SetArrowPercent(SBPercent->Position());
  };
  TLabel* LETransparencyCaption = MakeLabel(TabFormat, 8, 98, QStringLiteral("&Transparency:"));
  std::tie(ETransparency, UDTransparency) = MakeEditUpDown(TabFormat, 90, 94, 50, 0, 100);
  LETransparencyCaption->SetFocusControl(ETransparency);
  ETransparency->OnChange = [this](TObject*) {
    if (Arrows && Showing)
      Arrows->SetTransparency(static_cast<uint8_t>(TypedUpDownValue(ETransparency, UDTransparency)));
  };
  GBColor = MakeControl<TGroupBox>(TabFormat, 8, 126, 200, 56);
  BColor = MakeControl<TButtonColor>(GBColor, 8, 18, 80, 25, QStringLiteral("&Color..."));
  CBColorEach = MakeControl<TCheckBox>(GBColor, 96, 22, 100, 17, QStringLiteral("Color &Each"));
  CBColorEach->OnClick = [this](TObject*) { CBColorEachClick(); };
  CBFill2D = MakeControl<TCheckBox>(TabFormat, 8, 192, 120, 17, QStringLiteral("Fill in 2D"));
  CBFill2D->OnClick = [this](TObject*) {
    if (Arrows && Showing)
      Arrows->SetFill2D(CBFill2D->Checked());
  };
  PageControl1->SetActivePage(TabFormat);
}

TArrowSeriesEditor::~TArrowSeriesEditor() = default;

String TArrowSeriesEditor::ClassName() const { return QStringLiteral("TArrowSeriesEditor"); }

void TArrowSeriesEditor::CBColorEachClick()
{
  // The button follows the box while the page is being filled too; the lines after the check are
  // the ones that touch the series.
  BColor->SetEnabled(!CBColorEach->Checked());
  if (!Arrows || !Showing)
    return;
  Arrows->SetColorEachPoint(CBColorEach->Checked());
  if (CBColorEach->Checked())
    Arrows->Pointer()->Brush()->SetColor(clDefault);
}

void TArrowSeriesEditor::RefreshArrows(TArrowSeries* ASeries)
{
  // The reference is replaced before the null check, so passing null leaves the page without a
  // series while the controls keep what they last showed.
  SetReference(Arrows, ASeries);
  if (!Arrows)
    return;
  // Showing gets its former value back instead of plain true: DoShow calls with false and turns it
  // on itself, while a refresh of a page already showing has to leave it true.
  const bool WasShowing = Showing;
  Showing = false;
  const auto Done = qScopeGuard([this, WasShowing] { Showing = WasShowing; });
  UDArrowWidth->SetPosition(Arrows->ArrowWidth());
  UDArrowHeight->SetPosition(Arrows->ArrowHeight());
  SBPercent->SetPosition(Arrows->ArrowPercent());
  // Written here too, so the label is right whether or not setting the position ran the bar's
  // OnChange.
  LPercent->SetCaption(QStringLiteral("%1%").arg(Arrows->ArrowPercent()));
  UDTransparency->SetPosition(Arrows->Transparency());
  BColor->LinkProperty(Arrows, QStringLiteral("SeriesColor"));
  CBColorEach->SetChecked(Arrows->ColorEachPoint());
  BColor->SetEnabled(!Arrows->ColorEachPoint());
  CBFill2D->SetChecked(Arrows->Fill2D());
  if (BorderEditor)
    BorderEditor->RefreshPen(Arrows->Pointer()->Pen());
}

void TArrowSeriesEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (!ForgetFreedObject(this, Arrows, AComponent, Operation))
    return;
  DropEmbeddedParts(this);
  // Cleared along with the pages, so that a later RefreshArrows does not call into a pen page that
  // is gone.
  BorderEditor = nullptr;
  PatternEditor = nullptr;
}

void TArrowSeriesEditor::DoShow()
{
  // A page shown with no series in Tag edits none: it writes nothing.
  SetReference(Arrows, EditedObject<TArrowSeries>(this));
  // False even if the page was showing before: writing is allowed only once the controls hold the
  // values of this series. Without a series the flag still ends up true, and the handlers' test of
  // Arrows stops them.
  Showing = false;
  RefreshArrows(Arrows);
  Showing = true;
  TForm::DoShow();
}

void TArrowSeriesEditor::PageControl1Change()
{
  if (!Arrows)
    return;
  TTabSheet* Page = PageControl1->ActivePage();
  if (Page == TabBorder)
    BorderEditor = InsertPenPageOnce(TabBorder, Arrows->Pointer()->Pen());
  else if (Page == TabPattern)
    PatternEditor = InsertBrushPageOnce(TabPattern, Arrows->Pointer()->Brush());
}
