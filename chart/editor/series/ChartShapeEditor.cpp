/*
 * Builds the shape series' page and keeps its controls and the series in step. The constructor
 * gives the controls handlers that write to Shape at once, DoShow takes the series to edit, and
 * RefreshShape loads the controls from it. Showing is the gate they share: while it is false the
 * handlers write nothing, so loading a control does not echo into the series. The font, pen and
 * brush pages are built on the series' own parts when their tab is opened, so Notification drops
 * them when the series is freed.
 */
#include "chart/editor/series/ChartShapeEditor.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/editor/SmallEditors.h"
#include "chart/series/ChartShape.h"
#include "chart/editor/EditorPageKit.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "platform/WaitWatch.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

namespace {
// PublishClass runs as this reference is initialised, with the class's name and its parent's.
// Nothing here reads the reference afterwards, hence maybe_unused.
[[maybe_unused]] const TClassInfo& ChartShapeEditorClass =
    PublishClass<TChartShapeEditor>("TChartShapeEditor", "TForm");

// In the order of the "Horizontal" radio items, so index 1 is taCenter. Read both ways: the click
// handler turns an index into an alignment, and RefreshShape searches for the alignment to get the
// index.
const TAlignment ShapeEditorAligns[3] = {taLeftJustify, taCenter, taRightJustify};
} // namespace

TChartShapeEditor::TChartShapeEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(330);
  SetClientHeight(240);
  SetColor(clBtnFace);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 330, 240);
  PageControl1->SetAlign(alClient);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  TabStyle = AddTabSheet(PageControl1, QStringLiteral("Style"));
  TabText = AddTabSheet(PageControl1, QStringLiteral("Text"));
  TabPosition = AddTabSheet(PageControl1, QStringLiteral("Position"));
  TabFont = AddTabSheet(PageControl1, QStringLiteral("Font"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));

  // Style
  TLabel* LCBStyleCaption = MakeLabel(TabStyle, 8, 12, QStringLiteral("St&yle:"));
  // The item index is cast straight to TChartShapeStyle and RefreshShape uses the style as the
  // index, so these captions must stay in the order of that enumeration.
  CBStyle = MakeListControl<TComboFlat>(TabStyle, 60, 8, 140, 21,
                                        {"Rectangle", "Circle", "Vertical Line", "Horiz. Line", "Triangle",
                                         "Invert. Triangle", "Line", "Diamond", "Cube", "Cross", "Diagonal Cross",
                                         "Star", "Pyramid", "Invert. Pyramid"});
  LCBStyleCaption->SetFocusControl(CBStyle);
  CBStyle->OnChange = [this](TObject*) {
    // With nothing chosen the index is -1, which is no style and must not reach the cast.
    if (Shape && Showing && CBStyle->ItemIndex() >= 0) {
      Shape->SetStyle(static_cast<TChartShapeStyle>(CBStyle->ItemIndex()));
      CBRound->SetEnabled(Shape->Style() == chasRectangle);
    }
  };
  CBRound = MakeControl<TCheckBox>(TabStyle, 8, 40, 140, 17, QStringLiteral("&Round Rectangle"));
  CBRound->OnClick = [this](TObject*) {
    if (Shape && Showing)
      Shape->SetRoundRectangle(CBRound->Checked());
  };
  BColor = MakeControl<TButtonColor>(TabStyle, 8, 66, 90, 25, QStringLiteral("&Color..."));
  CBTransparent = MakeControl<TCheckBox>(TabStyle, 110, 70, 110, 17, QStringLiteral("Tra&nsparent"));
  CBTransparent->OnClick = [this](TObject*) {
    if (Shape && Showing)
      Shape->SetTransparent(CBTransparent->Checked());
  };
  MakeLabel(TabStyle, 8, 106, QStringLiteral("Transparency:"));
  TBTransparency = MakeTrackBar(TabStyle, 90, 100, 160, 26, 0, 100, 10);
  LTransparency = MakeLabel(TabStyle, 256, 106, QStringLiteral("0"));
  TBTransparency->OnChange = [this](TObject*) {
    // Outside the gate on purpose: the figure beside the bar follows it even while the page is
    // loading, and only the write to the series waits for Showing.
    LTransparency->SetCaption(QString::number(TBTransparency->Position()));
    if (Shape && Showing)
      Shape->SetTransparency(static_cast<uint8_t>(TBTransparency->Position()));
  };

  // Text
  MemoText = MakeControl<TMemo>(TabText, 4, 4, 200, 110);
  MemoText->OnChange = [this](TObject*) {
    if (Shape && Showing)
      Shape->SetText(MemoText->Lines());
  };
  BEdit = MakeControl<TButton>(TabText, 214, 4, 75, 25, QStringLiteral("&Edit..."));
  BEdit->OnClick = [this](TObject*) {
    // The dialog works on a copy, so an edit that is not accepted leaves the memo as it was.
    TStringList Lines;
    Lines.Assign(*MemoText->Lines());
    // The page may be freed with its shape while the editor waits.
    const TWaitWatch Page(this);
    // Freed is asked only after the dialog has returned, and before MemoText is touched, since
    // MemoText is a member of the page.
    if (ZuzEditStrings(this, &Lines, false) && !Page.Freed())
      MemoText->SetLines(&Lines);
  };
  RGVertAlign =
      MakeListControl<TRadioGroup>(TabText, 4, 120, 100, 80, {"Top", "Center", "Bottom"}, QStringLiteral("Vertical"));
  RGVertAlign->OnClick = [this](TObject*) {
    if (Shape && Showing && RGVertAlign->ItemIndex() >= 0)
      Shape->SetVertAlign(static_cast<TZuzVertAlign>(RGVertAlign->ItemIndex()));
  };
  RGAlign = MakeListControl<TRadioGroup>(TabText, 110, 120, 100, 80, {"Left", "Center", "Right"},
                                         QStringLiteral("Horizontal"));
  RGAlign->OnClick = [this](TObject*) {
    // An index of -1 would read in front of the three-entry table.
    if (Shape && Showing && RGAlign->ItemIndex() >= 0)
      Shape->SetAlignment(ShapeEditorAligns[RGAlign->ItemIndex()]);
  };

  // Position
  const auto Corner = [this](int32_t Top, const char* Caption, void (TChartShape::*Set)(double)) {
    TLabel* LECaption = MakeLabel(TabPosition, 8, Top + 4, QString::fromLatin1(Caption));
    TEdit* E = MakeControl<TEdit>(TabPosition, 70, Top, 90, 21);
    LECaption->SetFocusControl(E);
    // E and Set are captured by value because the handler runs long after this call of Corner has
    // ended. Each edit so carries its own setter: ELeft writes through SetX0, EBottom through
    // SetY1.
    E->OnChange = [this, E, Set](TObject*) { CornerChanged(E, Set); };
    return E;
  };
  ELeft = Corner(8, "&Left:", &TChartShape::SetX0);
  ETop = Corner(36, "&Top:", &TChartShape::SetY0);
  ERight = Corner(64, "&Right:", &TChartShape::SetX1);
  EBottom = Corner(92, "&Bottom:", &TChartShape::SetY1);
  TLabel* LCBUnitsCaption = MakeLabel(TabPosition, 8, 126, QStringLiteral("&Units:"));
  // Another list whose order must match its enumeration: the index is cast to TChartShapeXYStyle
  // and read back from XYStyle.
  CBUnits = MakeListControl<TComboFlat>(TabPosition, 70, 122, 110, 21, {"Pixels", "Axis", "Axis Origin"});
  LCBUnitsCaption->SetFocusControl(CBUnits);
  CBUnits->OnChange = [this](TObject*) {
    if (Shape && Showing && CBUnits->ItemIndex() >= 0)
      Shape->SetXYStyle(static_cast<TChartShapeXYStyle>(CBUnits->ItemIndex()));
  };
  PageControl1->SetActivePage(TabStyle);
}

TChartShapeEditor::~TChartShapeEditor() = default;

String TChartShapeEditor::ClassName() const { return QStringLiteral("TChartShapeEditor"); }

void TChartShapeEditor::CornerChanged(TEdit* Edit, void (TChartShape::*Set)(double))
{
  // An emptied field is one being retyped, so the corner keeps its last value.
  if (!Shape || !Showing || Edit->Text().isEmpty())
    return;
  // A half-typed number waits for the rest of it.
  double Value = 0;
  // Typing -5 passes through "-", which is no number and writes nothing; the series gets -5 once
  // the digit arrives.
  if (TryStrToFloat(Edit->Text(), Value))
    (Shape->*Set)(Value);
}

// Needs a Shape, which it uses untested; RefreshShape calls it after its own null check. A shape
// with no parent chart counts as not 3D, so a rectangle there can still be rounded.
void TChartShapeEditor::EnableRound()
{
  const bool Is3D = Shape->ParentChart() && Shape->ParentChart()->View3D();
  CBRound->SetEnabled(Shape->Style() == chasRectangle && !Is3D);
}

void TChartShapeEditor::RefreshShape(TChartShape* AShape)
{
  SetReference(Shape, AShape);
  // With no shape the controls keep what they last showed, and the handlers stay idle because they
  // test Shape too.
  if (!Shape)
    return;
  // Saved rather than set to true at the end: called from DoShow the flag must stay false, while a
  // call on a page in use must open the gate again. The scope guard restores it on every way out.
  const bool WasShowing = Showing;
  Showing = false;
  const auto Done = qScopeGuard([this, WasShowing] { Showing = WasShowing; });
  CBStyle->SetItemIndex(Shape->Style());
  CBRound->SetChecked(Shape->RoundRectangle());
  EnableRound();
  BColor->LinkProperty(Shape, QStringLiteral("SeriesColor"));
  CBTransparent->SetChecked(Shape->Transparent());
  TBTransparency->SetPosition(Shape->Transparency());
  LTransparency->SetCaption(QString::number(Shape->Transparency()));
  MemoText->SetLines(Shape->Text());
  // Assign copies the font, so the colour change below affects the memo alone and not the series.
  MemoText->Font()->Assign(Shape->Font());
  // Text in the memo's own colour would not show.
  if (MemoText->Font()->Color() == MemoText->Color())
    MemoText->Font()->SetColor(MemoText->Color() == clWhite ? clBlack : clWhite);
  RGVertAlign->SetItemIndex(Shape->VertAlign());
  for (int32_t I = 0; I < 3; ++I)
    if (ShapeEditorAligns[I] == Shape->Alignment())
      RGAlign->SetItemIndex(I);
  if (Shape->Count() == 2) {
    ELeft->SetText(FloatToStr(Shape->X0()));
    ETop->SetText(FloatToStr(Shape->Y0()));
    ERight->SetText(FloatToStr(Shape->X1()));
    EBottom->SetText(FloatToStr(Shape->Y1()));
  }
  CBUnits->SetItemIndex(Shape->XYStyle());
  // A font page already built is moved to this shape's font; one not built yet gets it in
  // PageControl1Change.
  if (FontEditor)
    FontEditor->RefreshControls(Shape->Font());
  if (BorderEditor)
    BorderEditor->RefreshPen(Shape->Pen());
}

void TChartShapeEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  // Notices about other components arrive here too, and they must leave the built pages alone.
  if (!ForgetFreedObject(this, Shape, AComponent, Operation))
    return;
  DropEmbeddedParts(this);
  // Cleared along with the pages: RefreshShape would otherwise call into a freed editor, and
  // PageControl1Change would take the font page as still built.
  FontEditor = nullptr;
  BorderEditor = nullptr;
  PatternEditor = nullptr;
}

void TChartShapeEditor::DoShow()
{
  // A page shown with no series in Tag edits none: it writes nothing.
  SetReference(Shape, EditedObject<TChartShape>(this));
  Showing = false;
  RefreshShape(Shape);
  // The controls now hold the shape's values, so from here a change in them is the user's and may
  // be written.
  Showing = true;
  TForm::DoShow();
}

void TChartShapeEditor::PageControl1Change()
{
  // The nested pages are built on the shape's font, pen and brush, so without a shape their tabs
  // stay as they are.
  if (!Shape)
    return;
  TTabSheet* Page = PageControl1->ActivePage();
  // The font page needs its own test for a first visit; the pen and brush pages leave that to the
  // Once helpers, which run on each visit.
  if (Page == TabFont && !FontEditor) {
    FontEditor = InsertZuzFontEditor(TabFont);
    FontEditor->RefreshControls(Shape->Font());
  } else if (Page == TabBorder)
    BorderEditor = InsertPenPageOnce(TabBorder, Shape->Pen());
  else if (Page == TabPattern)
    PatternEditor = InsertBrushPageOnce(TabPattern, Shape->Brush());
}
