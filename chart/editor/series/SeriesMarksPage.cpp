// The "Marks" tab of the series page: its controls, how they load from and
// write the edited series' marks, the children list, the arrow, tail,
// symbol and margins editors and the gallery of ready-made designs.
#include "chart/editor/series/SeriesEditorPage.h"

#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzServices.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/SmallEditors.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/series/BarSeries.h"
#include "chart/series/PieSeries.h"
#include "chart/series/PointSeries.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "platform/ClassRegistry.h"
#include "platform/ComCtrls.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/TrackBar.h"
#include "platform/WaitWatch.h"
#include "rtl/StringList.h"

#include <algorithm>
#include <array>

namespace {
// The order is part of the meaning: the combo's index is cast straight to TSeriesMarksStyle, and a
// style is used as the index when the page loads. "Value" is 0, "Legend" is 5 and "Label Or Value"
// is 14, so a text moved or inserted here without the same change in the enumeration would make
// the page write another style than the one it shows.
constexpr std::initializer_list<const char*> MarksStyleTexts = {"Value",
                                                                "Percent",
                                                                "Label Only",
                                                                "Label and Percent",
                                                                "Label and Value",
                                                                "Legend",
                                                                "Percent Total",
                                                                "Label and Percent Total",
                                                                "X value",
                                                                "X and Y values",
                                                                "Series Title",
                                                                "Point Index",
                                                                "Percent Relative",
                                                                "Label, Percent and Value",
                                                                "Label Or Value"};

// A pie's tail pointing at a point of its own: the height box edits the
// callout's length instead of the tail's.
bool MarksPageTailIsPieCustom(TChartSeries* S)
{
  // MarksIfAny and TailIfAny are used so that the question creates neither marks nor a tail. A
  // null series gives null marks, and the chain below then stops with false before anything is
  // dereferenced.
  TSeriesMarks* M = S ? S->MarksIfAny() : nullptr;
  return dynamic_cast<TPieSeries*>(S) && M && M->TailIfAny() && M->TailIfAny()->CustomPoint();
}

// The marks of every series of the chart are shown (True without series);
// a series whose marks were never made shows none, and asking makes none.
bool MarksPageAllVisible(TCustomAxisPanel* Chart)
{
  if (!Chart)
    return true;
  for (int32_t I = 0; I < Chart->SeriesCount(); ++I) {
    TSeriesMarks* M = Chart->GetSeries(I)->MarksIfAny();
    if (!M || !M->Visible())
      return false;
  }
  return true;
}

// Replaces the gradient's whole list of stops. Offsets run from 0 at the start to 1 at the end,
// and the callers pass them in rising order.
void MarksPageStops(TZuzGradient* G, std::initializer_list<std::pair<double, TColor>> Stops)
{
  // Without this the new stops would be added to those the gradient already holds, and the design
  // would show a mix of both.
  G->Colors()->Clear();
  for (const auto& [Offset, Color] : Stops)
    G->Colors()->Add(Offset, Color, 0);
}
} // namespace

// Creates the controls once and wires them up; their values come later, from SetTabSeriesMarks.
// The handlers look up TheSeries when they run, so the same controls serve whichever series is
// chosen. The symbol, margins, arrow pen and arrow pointer editors are not made here but when
// their tab is first shown.
void TFormZuzSeries::BuildMarks()
{
  PageControlMarks = MakeControl<TPageControl>(TabMarks, 0, 0, 460, 340);
  PageControlMarks->SetAlign(alClient);
  PageControlMarks->SetDoubleBuffered(true);
  PageControlMarks->OnChange = [this](TObject*) { PageControlMarksChange(); };
  TabMarksStyle = AddTabSheet(PageControlMarks, QStringLiteral("Style"));
  TabMarksText = AddTabSheet(PageControlMarks, QStringLiteral("Text"));
  TabMarksArrows = AddTabSheet(PageControlMarks, QStringLiteral("Arrows"));
  TabMarksTail = AddTabSheet(PageControlMarks, QStringLiteral("Tail"));
  TabMarksSymbol = AddTabSheet(PageControlMarks, QStringLiteral("Symbol"));
  TabMarksMargins = AddTabSheet(PageControlMarks, QStringLiteral("Margins"));
  TabMarksGallery = AddTabSheet(PageControlMarks, QStringLiteral("Gallery"));

  // ---- Style ----
  const auto Marks = [this] { return TheSeries->Marks(); };
  CBMarksVisible = MakeControl<TCheckBox>(TabMarksStyle, 8, 8, 150, 17, QStringLiteral("&Visible"));
  // Marks is captured by copy and itself holds only this, so it stays usable after BuildMarks has
  // returned. It dereferences TheSeries without a test, so a handler has to make sure there is a
  // series before calling it.
  CBMarksVisible->OnClick = [this, Marks](TObject*) {
    if (!TheSeries || CreatingForm)
      return;
    Marks()->SetVisible(CBMarksVisible->Checked());
    // The "All Series" box follows from the marks: with three series, two of them shown, showing
    // the third checks it. Filling marks the change as the page's own, so that it is not taken for
    // a click that writes to every series.
    const TPageFilling Filling(ChangingPage, TPageFilling::RestoreAtEnd);
    CBAllVisible->SetChecked(MarksPageAllVisible(TheSeries->ParentChart()));
  };
  CBAllVisible = MakeControl<TCheckBox>(TabMarksStyle, 8, 30, 150, 17, QStringLiteral("All Series Visi&ble"));
  CBAllVisible->OnClick = [this](TObject*) {
    if (!CanModifySeries())
      return;
    const bool On = CBAllVisible->Checked();
    // Marks() makes the marks of a series that has none yet, where MarksPageAllVisible only looks.
    // After the loop every series of the chart has marks in the state of the box. A series without
    // a chart skips the loop.
    if (TCustomAxisPanel* Chart = TheSeries->ParentChart())
      for (int32_t I = 0; I < Chart->SeriesCount(); ++I)
        Chart->GetSeries(I)->Marks()->SetVisible(On);
    CBMarksVisible->SetChecked(On);
  };
  CBMarkClip = MakeControl<TCheckBox>(TabMarksStyle, 8, 52, 150, 17, QStringLiteral("Cl&ipped"));
  CBMarkClip->OnClick = [this, Marks](TObject*) {
    if (CanModifySeries())
      Marks()->SetClip(CBMarkClip->Checked());
  };
  TLabel* LEMarksEveryCaption = MakeLabel(TabMarksStyle, 8, 80, QStringLiteral("Draw &every:"));
  // The up-down starts at 1, so its arrows cannot step down to a "draw every 0".
  std::tie(EMarksEvery, UDEvery) = MakeEditUpDown(TabMarksStyle, 90, 76, 50, 1, 5000);
  LEMarksEveryCaption->SetFocusControl(EMarksEvery);
  EMarksEvery->OnChange = [this, Marks](TObject*) {
    if (CanModifySeries())
      Marks()->SetDrawEvery(TypedUpDownValue(EMarksEvery, UDEvery));
  };
  CBMultiLine = MakeControl<TCheckBox>(TabMarksStyle, 8, 106, 150, 17, QStringLiteral("&Multi line"));
  CBMultiLine->OnClick = [this, Marks](TObject*) {
    if (CanModifySeries())
      Marks()->SetMultiLine(CBMultiLine->Checked());
  };
  CBFontSeriesColor = MakeControl<TCheckBox>(TabMarksStyle, 8, 128, 150, 17, QStringLiteral("&Font Series Color"));
  CBFontSeriesColor->OnClick = [this, Marks](TObject*) {
    if (CanModifySeries())
      Marks()->SetFontSeriesColor(CBFontSeriesColor->Checked());
  };
  CBAutoPos = MakeControl<TCheckBox>(TabMarksStyle, 180, 8, 150, 17, QStringLiteral("Auto Position"));
  CBAutoPos->OnClick = [this, Marks](TObject*) {
    if (CanModifySeries())
      Marks()->SetAutoPosition(CBAutoPos->Checked());
  };
  CBOnTop = MakeControl<TCheckBox>(TabMarksStyle, 180, 30, 150, 17, QStringLiteral("On &Top"));
  CBOnTop->OnClick = [this, Marks](TObject*) {
    if (CanModifySeries())
      Marks()->SetOnTop(CBOnTop->Checked());
  };
  CBSoftClip = MakeControl<TCheckBox>(TabMarksStyle, 180, 52, 150, 17, QStringLiteral("Soft Clip"));
  CBSoftClip->OnClick = [this, Marks](TObject*) {
    if (CanModifySeries())
      Marks()->SetSoftClip(CBSoftClip->Checked());
  };
  CBSeriesTransp = MakeControl<TCheckBox>(TabMarksStyle, 180, 74, 200, 17, QStringLiteral("&Use Series Transparency"));
  CBSeriesTransp->OnClick = [this, Marks](TObject*) {
    if (CanModifySeries())
      Marks()->SetUseSeriesTransparency(CBSeriesTransp->Checked());
  };
  CBTransparent = MakeControl<TCheckBox>(TabMarksStyle, 180, 96, 150, 17, QStringLiteral("Tr&ansparent"));
  CBTransparent->OnClick = [this, Marks](TObject*) {
    if (CanModifySeries())
      Marks()->SetTransparent(CBTransparent->Checked());
  };
  TLabel* LTBAngleCaption = MakeLabel(TabMarksStyle, 8, 160, QStringLiteral("&Angle:"));
  TBAngle = MakeTrackBar(TabMarksStyle, 60, 152, 200, 30, 0, 360, 20);
  LTBAngleCaption->SetFocusControl(TBAngle);
  LAngle = MakeLabel(TabMarksStyle, 266, 160, QStringLiteral("0"));
  TBAngle->OnChange = [this, Marks](TObject*) {
    // The caption is set before the test, so the number beside the bar follows it even when the
    // page is being loaded and nothing may be written to the series.
    LAngle->SetCaption(String::number(TBAngle->Position()));
    if (CanModifySeries())
      Marks()->SetAngle(TBAngle->Position());
  };

  // ---- Text ----
  auto* Left = MakeControl<TPanel>(TabMarksText, 0, 0, 130, 300);
  Left->SetAlign(alLeft);
  Left->SetBevelOuter(bvNone);
  CBLayout = MakeListControl<TComboFlat>(Left, 4, 4, 122, 21, {"Top Bottom", "Left Right"});
  CBLayout->OnChange = [this, Marks](TObject*) {
    // The index is cast to TZuzShapeLayout, so the two texts must keep the order of that
    // enumeration. An index of -1 means that nothing is chosen and must not reach the cast.
    if (TheSeries && CBLayout->ItemIndex() >= 0)
      Marks()->SetChildLayout(static_cast<TZuzShapeLayout>(CBLayout->ItemIndex()));
  };
  BAdd = MakeControl<TButton>(Left, 4, 30, 30, 23, QStringLiteral("+"));
  BAdd->OnClick = [this](TObject*) { BAddClick(); };
  BDelete = MakeControl<TButton>(Left, 38, 30, 30, 23, QStringLiteral("-"));
  // The list starts on no child, and the default entry cannot be deleted; LBChildrenClick enables
  // the button once a child is chosen.
  BDelete->SetEnabled(false);
  BDelete->OnClick = [this](TObject*) { BDeleteClick(); };
  LBChildren = MakeControl<TListBox>(Left, 4, 58, 122, 200);
  // Entry 0 stands for the marks themselves and stays for good; children follow from entry 1.
  // FListedChildren holds only the children, so entry 3 belongs to FListedChildren[2].
  LBChildren->Items()->Add(ZuzMsg_Default);
  LBChildren->OnClick = [this](TObject*) { LBChildrenClick(); };
  PageMarksItems = MakeControl<TPageControl>(TabMarksText, 130, 0, 330, 300);
  PageMarksItems->SetAlign(alClient);
  PageMarksItems->OnChange = [this](TObject*) { PageMarksItemsChange(); };
  TabMarksItemsOptions = AddTabSheet(PageMarksItems, QStringLiteral("Options"));
  TabMarksItemsFormat = AddTabSheet(PageMarksItems, QStringLiteral("Format"));
  TLabel* LRGMarkStyleCaption = MakeLabel(TabMarksItemsOptions, 8, 12, QStringLiteral("&Style:"));
  RGMarkStyle = MakeListControl<TComboFlat>(TabMarksItemsOptions, 80, 8, 180, 21, MarksStyleTexts);
  LRGMarkStyleCaption->SetFocusControl(RGMarkStyle);
  RGMarkStyle->SetDropDownCount(12);
  RGMarkStyle->OnChange = [this, Marks](TObject*) {
    if (!CanModifySeries() || RGMarkStyle->ItemIndex() < 0)
      return;
    const auto Style = static_cast<TSeriesMarksStyle>(RGMarkStyle->ItemIndex());
    // Entry 0, and -1 when nothing is selected, mean the marks themselves; anything above means a
    // child. If that child is gone, or its shape is not a TSeriesMarkShape, nothing is written,
    // rather than changing the marks by mistake.
    const int32_t Entry = LBChildren->ItemIndex();
    if (Entry > 0) {
      if (TZuzShapeItem* Item = ListedChild(Entry))
        if (auto* Child = dynamic_cast<TSeriesMarkShape*>(Item->Shape()))
          Child->SetStyle(Style);
    } else {
      Marks()->SetStyle(Style);
    }
    // Looks at the style of the marks, not of a child, so after a child's style was changed the
    // "Multi line" box stays as it was.
    EnableMultiLine();
  };
  TLabel* LCBTextAlignCaption = MakeLabel(TabMarksItemsOptions, 8, 40, QStringLiteral("&Text Align:"));
  // "Center" stands last because the index is cast to TAlignment, where left, right and center
  // follow in this order. Sorting the texts as they appear on screen would swap right and center.
  CBTextAlign = MakeListControl<TComboFlat>(TabMarksItemsOptions, 80, 36, 120, 21, {"Left", "Right", "Center"});
  LCBTextAlignCaption->SetFocusControl(CBTextAlign);
  CBTextAlign->OnChange = [this, Marks](TObject*) {
    if (!CanModifySeries() || CBTextAlign->ItemIndex() < 0)
      return;
    const auto Align = static_cast<TAlignment>(CBTextAlign->ItemIndex());
    // The target is chosen as in the style handler above: a child for entries over 0, otherwise
    // the marks.
    const int32_t Entry = LBChildren->ItemIndex();
    if (Entry > 0) {
      if (TZuzShapeItem* Item = ListedChild(Entry))
        if (auto* Child = dynamic_cast<TCustomTextShape*>(Item->Shape()))
          Child->SetTextAlignment(Align);
    } else {
      Marks()->SetTextAlign(Align);
    }
  };
  CBMarkChildVisible = MakeControl<TCheckBox>(TabMarksItemsOptions, 8, 68, 100, 17, QStringLiteral("&Visible"));
  CBMarkChildVisible->SetEnabled(false);
  CBMarkChildVisible->OnClick = [this](TObject*) {
    // ListedChild gives null for the default entry, so this box works on children only. The
    // visibility of the marks themselves is set on the "Style" tab.
    TZuzShapeItem* Item = ListedChild(LBChildren->ItemIndex());
    if (CanModifySeries() && Item)
      Item->Shape()->SetVisible(CBMarkChildVisible->Checked());
  };

  // ---- Arrows ----
  PageArrows = MakeControl<TPageControl>(TabMarksArrows, 0, 0, 460, 300);
  PageArrows->SetAlign(alClient);
  PageArrows->SetDoubleBuffered(true);
  TabArrowOptions = AddTabSheet(PageArrows, QStringLiteral("Options"));
  TabArrowBorder = AddTabSheet(PageArrows, QStringLiteral("Border"));
  TabArrowPointer = AddTabSheet(PageArrows, QStringLiteral("Pointer"));
  PageArrows->OnChange = [this](TObject*) { PageArrowsChange(); };
  TLabel* LCBHeadCaption = MakeLabel(TabArrowOptions, 8, 12, QStringLiteral("&Arrow head:"));
  // The index is cast to TArrowHeadStyle, so "None", "Line" and "Solid" must stay in the order of
  // its values.
  CBHead = MakeListControl<TComboFlat>(TabArrowOptions, 90, 8, 100, 21, {"None", "Line", "Solid"});
  LCBHeadCaption->SetFocusControl(CBHead);
  CBHead->OnChange = [this, Marks](TObject*) {
    if (CanModifySeries() && CBHead->ItemIndex() >= 0)
      Marks()->Callout()->SetArrowHead(static_cast<TArrowHeadStyle>(CBHead->ItemIndex()));
  };
  TLabel* LEdit1Caption = MakeLabel(TabArrowOptions, 8, 40, QStringLiteral("&Size:"));
  // The size, length and distance boxes all accept negative numbers, from -1000 to 1000, unlike
  // the tail's height and width, which start at 0.
  std::tie(Edit1, UDHeadSize) = MakeEditUpDown(TabArrowOptions, 90, 36, 50, -1000, 1000);
  LEdit1Caption->SetFocusControl(Edit1);
  Edit1->OnChange = [this, Marks](TObject*) {
    if (CanModifySeries())
      Marks()->Callout()->SetArrowHeadSize(TypedUpDownValue(Edit1, UDHeadSize));
  };
  TLabel* LSEArrowLengthCaption = MakeLabel(TabArrowOptions, 8, 68, QStringLiteral("&Length:"));
  std::tie(SEArrowLength, UDArrowsLength) = MakeEditUpDown(TabArrowOptions, 90, 64, 50, -1000, 1000);
  LSEArrowLengthCaption->SetFocusControl(SEArrowLength);
  SEArrowLength->OnChange = [this, Marks](TObject*) {
    if (CanModifySeries())
      Marks()->Callout()->SetLength(TypedUpDownValue(SEArrowLength, UDArrowsLength));
  };
  TLabel* LEArrowDistCaption = MakeLabel(TabArrowOptions, 8, 96, QStringLiteral("&Distance:"));
  std::tie(EArrowDist, UDArrowDist) = MakeEditUpDown(TabArrowOptions, 90, 92, 50, -1000, 1000);
  LEArrowDistCaption->SetFocusControl(EArrowDist);
  EArrowDist->OnChange = [this, Marks](TObject*) {
    if (CanModifySeries())
      Marks()->Callout()->SetDistance(TypedUpDownValue(EArrowDist, UDArrowDist));
  };

  // ---- Tail ----
  CBTailVisible = MakeControl<TCheckBox>(TabMarksTail, 8, 8, 100, 17, QStringLiteral("&Visible"));
  CBTailVisible->OnClick = [this, Marks](TObject*) {
    if (!CanModifySeries())
      return;
    Marks()->Tail()->SetVisible(CBTailVisible->Checked());
    TheSeries->Repaint();
  };
  TLabel* LETailHeightCaption = MakeLabel(TabMarksTail, 8, 38, QStringLiteral("&Height:"));
  std::tie(ETailHeight, UDTailHeight) = MakeEditUpDown(TabMarksTail, 80, 34, 50, 0, 100);
  LETailHeightCaption->SetFocusControl(ETailHeight);
  ETailHeight->OnChange = [this, Marks](TObject*) {
    // Two guards apply: CanModifySeries for the page as a whole, and IChangingMarks, which is also
    // held while the gallery selects a design from code.
    if (!CanModifySeries() || IChangingMarks)
      return;
    const int32_t Height = TypedUpDownValue(ETailHeight, UDTailHeight);
    // For a pie whose tail has its own point, typing 30 sets the callout's length to 30 and leaves
    // the tail's height alone; for any other series it sets the height. SetTailProperties uses the
    // same helper to choose the value it loads, so the two places have to change together.
    if (MarksPageTailIsPieCustom(TheSeries))
      Marks()->Callout()->SetLength(Height);
    else
      Marks()->Tail()->SetHeight(Height);
  };
  TLabel* LETailWidthCaption = MakeLabel(TabMarksTail, 8, 66, QStringLiteral("&Width:"));
  std::tie(ETailWidth, UDTailWidth) = MakeEditUpDown(TabMarksTail, 80, 62, 50, 0, 100);
  LETailWidthCaption->SetFocusControl(ETailWidth);
  ETailWidth->OnChange = [this, Marks](TObject*) {
    if (CanModifySeries() && !IChangingMarks)
      Marks()->Tail()->SetWidth(TypedUpDownValue(ETailWidth, UDTailWidth));
  };
  TLabel* LETailMarginCaption = MakeLabel(TabMarksTail, 8, 94, QStringLiteral("&Margin:"));
  std::tie(ETailMargin, UDTailMargin) = MakeEditUpDown(TabMarksTail, 80, 90, 50, -500, 500);
  LETailMarginCaption->SetFocusControl(ETailMargin);
  ETailMargin->OnChange = [this, Marks](TObject*) {
    // The series is tested apart from CanModifySeries because the Repaint below runs even when no
    // margin is written.
    if (!TheSeries)
      return;
    if (CanModifySeries() && !IChangingMarks)
      Marks()->Tail()->SetMargin(TypedUpDownValue(ETailMargin, UDTailMargin));
    TheSeries->Repaint();
  };
  auto* GBAlign = MakeControl<TGroupBox>(TabMarksTail, 170, 8, 200, 110, QStringLiteral("Align:"));
  CBAlign = MakeControl<TCheckBox>(GBAlign, 8, 22, 120, 17, QStringLiteral("&Automatic"));
  CBAlign->OnClick = [this, Marks](TObject*) {
    if (CanModifySeries()) {
      Marks()->Tail()->SetAutoAlign(CBAlign->Checked());
      // A pie keeps its custom tail point in step with automatic alignment; for other series the
      // point is left as it is.
      if (dynamic_cast<TPieSeries*>(TheSeries))
        Marks()->Tail()->SetCustomPoint(CBAlign->Checked());
    }
    // Outside the guard on purpose of order: the edge and align boxes depend on the state of this
    // box alone, so they must follow it whether or not the series was written to.
    EnableTailAlign();
  };
  LHorizAlign = MakeLabel(GBAlign, 8, 46, QStringLiteral("E&dge:"));
  // The index is cast to TTailEdge, so the texts go round the shape in the order of its values:
  // left, top, right, bottom.
  CBTailEdge = MakeListControl<TComboFlat>(GBAlign, 70, 42, 110, 21, {"Left", "Top", "Right", "Bottom"});
  LHorizAlign->SetFocusControl(CBTailEdge);
  CBTailEdge->OnChange = [this, Marks](TObject*) {
    if (CanModifySeries() && CBTailEdge->ItemIndex() >= 0)
      Marks()->Tail()->SetEdge(static_cast<TTailEdge>(CBTailEdge->ItemIndex()));
  };
  LVertAlign = MakeLabel(GBAlign, 8, 76, QStringLiteral("A&lign::"));
  CBTailAlign = MakeListControl<TComboFlat>(GBAlign, 70, 72, 110, 21, {"Near", "Center", "Far"});
  LVertAlign->SetFocusControl(CBTailAlign);
  CBTailAlign->OnChange = [this, Marks](TObject*) {
    if (CanModifySeries() && CBTailAlign->ItemIndex() >= 0)
      Marks()->Tail()->SetAlign(static_cast<TTailAlign>(CBTailAlign->ItemIndex()));
  };

  // ---- Gallery ----
  MarksGallery = MakeControl<TChartGalleryPanel>(TabMarksGallery, 0, 0, 460, 300);
  MarksGallery->SetAlign(alClient);
  MarksGallery->SetColor(clWhite);
  MarksGallery->OnChangeChart = [this](TObject*) { MarksGalleryChangeChart(); };
  // Only the hidden source designs are made now. The small charts that show them wait until the
  // "Gallery" tab is first opened.
  BuildMarksDesigns();
  // Tells the page about changes the program makes to the children. The first function hears of a
  // child that is leaving, or gets null when all of them go; the second runs when the changes are
  // done and compares the list. Both capture this, so the watch belongs to the form and must not
  // outlive it.
  FChildrenWatch = std::make_unique<TItemsLeaveWatch>(
      [this](TCollectionItem* Item) {
        // Every child goes with the marks: nothing listed is left.
        if (!Item) {
          ResetMarksChildren();
          return;
        }
        // The child shown is going while whole: its editor goes first. The
        // list waits for the program to be done (it may add others).
        if (Item->ID() == FShownChild) {
          delete IMarksObject;
          IMarksObject = nullptr;
          FShownChild = -1;
        }
      },
      [this] { MarksChildrenSettled(); });
}

// Fills a hidden chart with bar series whose marks serve as patterns. A series' title becomes the
// design's name in the gallery, and CreateMarksGallery copies the marks from there. A new design
// needs just another AddDesign call and its settings. Six designs have names and three more series
// stay inactive, so the chart holds nine series while the gallery offers seven entries: "Default"
// and the six.
void TFormZuzSeries::BuildMarksDesigns()
{
  ChartMarks = new TCustomChart(this);
  ChartMarks->SetVisible(false);
  // Returns the marks and not the series, since the marks are what a design sets. The marks belong
  // to the series and the series to ChartMarks, so the pointer needs no freeing. A null name
  // leaves the title unset.
  const auto AddDesign = [this](const char* Name) {
    auto* S = new TBarSeries(ChartMarks);
    S->SetParentChart(ChartMarks);
    S->IInternalUse = true;
    if (Name)
      S->SetTitle(QString::fromLatin1(Name));
    return S->Marks();
  };
  TSeriesMarks* M = AddDesign("Business");
  M->Gradient()->SetVisible(true);
  M->Font()->SetHeight(-20);
  M = AddDesign("Cream");
  M->Frame()->SetVisible(false);
  M = AddDesign("Ocean");
  M->SetColor(clNavy);
  M->SetBackColor(clNavy);
  M->Font()->SetColor(clWhite);
  M->Font()->SetHeight(-13);
  M->Frame()->SetColor(clWhite);
  M->Frame()->SetWidth(2);
  M = AddDesign("Dark");
  M->SetColor(clBlack);
  M->SetBackColor(clBlack);
  M->Font()->SetColor(clSilver);
  M->Emboss()->SetColor(0x818181);
  M->Shadow()->SetColor(0x818181);
  M->Symbol()->SetVisible(true);
  M = AddDesign("Hot");
  M->Gradient()->SetVisible(true);
  M->Gradient()->SetDirection(gdTopBottom);
  // The second stop lies at 0.0679, so red turns into the next color within the first 7 percent of
  // the height, and the rest is one long run to yellow.
  MarksPageStops(M->Gradient(), {{0, clRed}, {0.0679, 0x0C80F3}, {1, clYellow}});
  M->Font()->SetColor(0x00009F);
  M->Font()->SetName(QStringLiteral("Tahoma"));
  // Each style is one bit and they are combined with OR, so the font is bold and italic at once.
  M->Font()->SetStyle(FontStyleBit(fsBold) | FontStyleBit(fsItalic));
  M->Frame()->SetColor(0x0080FF);
  M->SetRoundSize(14);
  M = AddDesign("Wine");
  M->Gradient()->SetVisible(true);
  MarksPageStops(M->Gradient(), {{0, clSilver}, {0.1916, 0x826471}, {0.8234, 0x44136C}, {1, clWhite}});
  M->Font()->SetHeight(-25);
  // This gradient belongs to the font's brush and colors the letters. It is separate from the
  // gradient set above, which fills the background of the mark.
  M->Font()->Brush()->Gradient()->SetVisible(true);
  M->Font()->Brush()->Gradient()->SetStartColor(clSilver);
  M->Font()->Brush()->Gradient()->SetMidColor(clWhite);
  M->Font()->Brush()->Gradient()->SetEndColor(clGray);
  M->SetRoundSize(23);
  for (int32_t I = 0; I < 3; ++I) {
    AddDesign(nullptr);
    // AddDesign handed back only the marks, so the series is fetched as the last of the chart:
    // after six designs the first pass finds seven series and takes index 6. Being inactive, it is
    // skipped by CreateMarksGallery.
    ChartMarks->GetSeries(ChartMarks->SeriesCount() - 1)->SetActive(false);
  }
}

// Copies the style texts by building a whole page, translating it and reading its combo, so
// another editor offers the same texts in the same order. Translation has to come before the copy.
// The form has no owner, so the unique_ptr alone frees it, and AItems keeps its own copy of the
// texts.
void TFormZuzSeries::FillMarksStyle(TStringList* AItems)
{
  std::unique_ptr<TFormZuzSeries> Form(new TFormZuzSeries(nullptr));
  ZuzTranslateControl(Form.get());
  AItems->Assign(*Form->RGMarkStyle->Items());
}

// Makes a shape editor for the symbol inside AParent and hides the parts not wanted for it, the
// background color button and the text tab. The first parameter is not used: the form gets no
// owner and hangs on its parent.
TFormZuzShape* TFormZuzSeries::MarkSymbolsForm(TComponent*, TSeriesMarksSymbol* Symbol, TWinControl* AParent)
{
  TFormZuzShape* Form = TFormZuzShape::CreateForm(nullptr, Symbol, AParent);
  Form->BBackColor->SetVisible(false);
  // Called for its effect, with the result dropped: asking for the handle makes the window of the
  // page control exist before one of its tabs is hidden.
  Form->PC1->Handle();
  Form->TabText->SetTabVisible(false);
  return Form;
}

// Allows "Multi line" for five styles only. "Label and Value" enables the box and "Value" greys it
// out. The setting stored in the marks is not touched, so it is still there when a fitting style
// is chosen again.
void TFormZuzSeries::EnableMultiLine()
{
  if (!TheSeries)
    return;
  const TSeriesMarksStyle S = TheSeries->Marks()->Style();
  CBMultiLine->SetEnabled(S == smsLabelPercent || S == smsLabelValue || S == smsPercentTotal ||
                          S == smsLabelPercentTotal || S == smsXY);
}

// Loads the whole tab from TheSeries. It runs for a newly chosen series and again after a gallery
// design was applied. Besides the plain boxes it re-aims the editors that hold pointers into the
// marks, because those would otherwise go on editing the series shown before.
void TFormZuzSeries::SetTabSeriesMarks()
{
  if (!TheSeries)
    return;
  TSeriesMarks* M = TheSeries->Marks();
  // Held until the routine ends, so that setting the controls is not taken for input by the user
  // and written back to the series.
  const TPageFilling Filling(ChangingPage, TPageFilling::RestoreAtEnd);
  if (FArrowSeries != TheSeries) {
    // The arrow's pen and pointer editors point at another series' callout:
    // the sub-page on show gets them again for this series.
    DiscardArrowEditors();
    if (PageControlMarks->ActivePage() == TabMarksArrows)
      PageArrowsChange();
  }
  // A shape editor is given the marks only while the default entry is chosen. With a child chosen
  // the same kind of form edits the child, and passing M would turn it to the wrong object.
  if (auto* Shape = dynamic_cast<TFormZuzShape*>(IMarksObject); Shape && LBChildren->ItemIndex() <= 0)
    Shape->RefreshControls(M);
  RGMarkStyle->SetItemIndex(M->Style());
  UDArrowsLength->SetPosition(M->Callout()->Length());
  UDArrowDist->SetPosition(M->Callout()->Distance());
  TBAngle->SetPosition(M->Angle());
  LAngle->SetCaption(String::number(M->Angle()));
  CBMarkClip->SetChecked(M->Clip());
  CBOnTop->SetChecked(M->OnTop());
  CBSoftClip->SetChecked(M->SoftClip());
  CBTransparent->SetChecked(M->Transparent());
  CBAutoPos->SetChecked(M->AutoPosition());
  UDEvery->SetPosition(M->DrawEvery());
  CBMultiLine->SetChecked(M->MultiLine());
  CBMarksVisible->SetChecked(M->Visible());
  CBHead->SetItemIndex(M->Callout()->ArrowHead());
  UDHeadSize->SetPosition(M->Callout()->ArrowHeadSize());
  CBSeriesTransp->SetChecked(M->UseSeriesTransparency());
  CBFontSeriesColor->SetChecked(M->FontSeriesColor());
  SetTailProperties();
  // Reads the "Automatic" box, so it has to come after SetTailProperties, which has just set it.
  EnableTailAlign();
  CBAllVisible->SetChecked(MarksPageAllVisible(TheSeries->ParentChart()));
  EnableMultiLine();
  // The symbol editor, once made, is kept for every series; it went with a
  // freed series and is made again for this one.
  if (!IMarksSymbol && FRemakeMarksSymbol)
    IMarksSymbol = MarkSymbolsForm(this, M->Symbol(), TabMarksSymbol);
  // Cleared whether or not an editor was made, so the request counts for this one load.
  FRemakeMarksSymbol = false;
  // Comes after the symbol editor may have been made again, so that a new one is covered as well.
  PointMarksEditorsAt(M);
  if (FChildrenSeries && FChildrenSeries != TheSeries)
    ResetMarksChildren();
  // The list is filled only if it can be seen. Otherwise PageControlMarksChange fills it when the
  // "Text" tab is opened.
  if (PageControlMarks->ActivePage() == TabMarksText)
    TryFillChildren();
  // Another series chosen while the gallery shows: its "Default" entry
  // would give the new series the marks of the one before.
  if (FGallerySeries != TheSeries && PageControlMarks->ActivePage() == TabMarksGallery)
    RefreshDefaultMarksDesign();
}

// Turns the symbol and margins editors, as far as they exist, to the parts of M. With null marks
// both are given null, so neither keeps a pointer into marks it should no longer edit.
void TFormZuzSeries::PointMarksEditorsAt(TSeriesMarks* M)
{
  if (IMarksSymbol)
    IMarksSymbol->RefreshControls(M ? M->Symbol() : nullptr);
  if (IMarksMargins) {
    // It takes its margins from Tag again whenever it shows.
    TMargins* Margins = M ? M->Margins() : nullptr;
    IMarksMargins->SetTag(reinterpret_cast<intptr_t>(Margins));
    IMarksMargins->RefreshControls(Margins);
  }
}

// Frees everything that sits on the two arrow sub-pages, whatever it is, so nothing meant to last
// may be placed there. Clearing FArrowSeries records that no editor belongs to any series now.
void TFormZuzSeries::DiscardArrowEditors()
{
  // Each delete takes the control off the sheet and the rest move up, so the loop takes index 0
  // until none is left. Counting an index upwards would skip every second control.
  while (TabArrowBorder->ControlCount() > 0)
    delete TabArrowBorder->Controls(0);
  while (TabArrowPointer->ControlCount() > 0)
    delete TabArrowPointer->Controls(0);
  IArrowBorder = nullptr;
  IArrowPointer = nullptr;
  FArrowSeries = nullptr;
}

// Makes the pen or pointer editor when its sub-page is first shown for a series. Both are bound to
// the callout of that series, so they are thrown away rather than re-aimed when another series is
// chosen.
void TFormZuzSeries::PageArrowsChange()
{
  if (!TheSeries)
    return;
  if (FArrowSeries != TheSeries)
    DiscardArrowEditors();
  TTabSheet* P = PageArrows->ActivePage();
  if (P == TabArrowBorder)
    IArrowBorder = InsertPenPageOnce(TabArrowBorder, TheSeries->Marks()->Callout()->Arrow());
  else if (P == TabArrowPointer && P->ControlCount() == 0)
    IArrowPointer = TSeriesPointerEditor::InsertForm(TheSeries->Marks()->Callout(), TabArrowPointer);
  // Recorded even when the "Options" sub-page shows and nothing was made. What the other two
  // sheets hold, if anything, then belongs to this series.
  FArrowSeries = TheSeries;
}

// Loads the tail's controls. It does not test TheSeries, so the caller must have done so, as
// SetTabSeriesMarks does. It is not a pure reader: for a pie with a custom tail point it also
// writes that point's setting.
void TFormZuzSeries::SetTailProperties()
{
  TSeriesMarks* M = TheSeries->Marks();
  TMarksTail* Tail = M->Tail();
  CBTailVisible->SetChecked(Tail->Visible());
  // A pie's custom tail point follows automatic alignment, as the
  // "Automatic" box keeps them.
  const bool PieCustom = MarksPageTailIsPieCustom(TheSeries);
  if (PieCustom)
    Tail->SetCustomPoint(Tail->AutoAlign());
  UDTailHeight->SetPosition(PieCustom ? M->Callout()->Length() : Tail->Height());
  UDTailWidth->SetPosition(Tail->Width());
  UDTailMargin->SetPosition(Tail->Margin());
  CBAlign->SetChecked(Tail->AutoAlign());
  CBTailEdge->SetItemIndex(Tail->Edge());
  CBTailAlign->SetItemIndex(Tail->Align());
}

// Greys out the edge and align choices while the tail is aligned automatically. It reads the check
// box and not the tail, so the box must already hold the right state.
void TFormZuzSeries::EnableTailAlign()
{
  const std::array<TControl*, 4> Controls = {LHorizAlign, LVertAlign, CBTailEdge, CBTailAlign};
  EnableControls(!CBAlign->Checked(), Controls);
}

// Prepares the sub-tab that was just opened. Editors are made on the first visit and given the
// current marks again on later ones, which also picks up changes made elsewhere in the meantime.
void TFormZuzSeries::PageControlMarksChange()
{
  if (!TheSeries)
    return;
  TSeriesMarks* M = TheSeries->Marks();
  TTabSheet* P = PageControlMarks->ActivePage();
  if (P == TabMarksText) {
    TryFillChildren();
    // Needed besides TryFillChildren, which returns early when the list is already filled and then
    // makes no editor. If filling has just made one, this call finds it and does nothing.
    PageMarksItemsChange();
  } else if (P == TabMarksArrows) {
    PageArrowsChange();
  } else if (P == TabMarksSymbol) {
    if (!IMarksSymbol)
      IMarksSymbol = MarkSymbolsForm(this, M->Symbol(), TabMarksSymbol);
    IMarksSymbol->RefreshControls(M->Symbol());
  } else if (P == TabMarksMargins) {
    if (!IMarksMargins) {
      IMarksMargins = new TMarginsEditor(this);
      AddFormTo(IMarksMargins, TabMarksMargins, M->Margins());
    }
    IMarksMargins->RefreshControls(M->Margins());
  } else if (P == TabMarksGallery) {
    // The first visit builds all the entries. Later only "Default" is renewed, since the fixed
    // designs do not depend on the series.
    if (MarksGallery->ChartCount() == 0)
      CreateMarksGallery();
    else
      RefreshDefaultMarksDesign();
  }
}

// Puts the list back to its empty state: the default entry alone, no child editor, no series and
// no watch. The entries and FListedChildren are cleared together, because ListedChild relies on
// the list having exactly one entry more than the vector.
void TFormZuzSeries::ResetMarksChildren()
{
  // The editor may hold a child that is already going, so it is freed first. Deleting null is
  // harmless, so no test is needed.
  delete IMarksObject;
  IMarksObject = nullptr;
  FShownChild = -1;
  // Removes from the end and stops at one entry: with three children the entries 3, 2 and 1 go,
  // and "Default" stays.
  while (LBChildren->Items()->Count() > 1)
    LBChildren->Items()->Delete(LBChildren->Items()->Count() - 1);
  FListedChildren.clear();
  FChildrenSeries = nullptr;
  FChildrenWatch->Watch(nullptr);
}

// Lists the children of TheSeries and selects the one with the ID ShowID, or "Default" if no child
// has it. It may be called at every visit, as a list already filled for this series is left alone.
void TFormZuzSeries::TryFillChildren(int32_t ShowID)
{
  if (FChildrenSeries != TheSeries)
    ResetMarksChildren();
  // One entry means that no child is listed. A series without children therefore passes this test
  // every time, which adds nothing but selects "Default" again.
  if (LBChildren->Items()->Count() != 1 || !TheSeries)
    return;
  FChildrenSeries = TheSeries;
  TSeriesMarks* M = TheSeries->Marks();
  FChildrenWatch->Watch(M->Children());
  CBLayout->SetItemIndex(M->ChildLayout());
  int32_t Shown = 0;
  for (int32_t I = 0; I < M->Children()->Count(); ++I) {
    // The caption counts from 0 while the entry counts from 1: "Item 0" is entry 1. Shown is I + 1
    // for the same reason.
    LBChildren->Items()->Add(ZuzMsg_Item + QStringLiteral(" ") + String::number(I));
    // The ID is kept, not the index, because the indexes of later children shift when one is
    // removed.
    FListedChildren.push_back(M->Children()->Get(I)->ID());
    if (FListedChildren.back() == ShowID)
      Shown = I + 1;
  }
  LBChildren->SetItemIndex(Shown);
  LBChildrenClick();
}

// Turns a list entry into its child: entry 1 looks up the ID in FListedChildren[0]. Null comes
// back for the default entry, for -1, for an entry past the end and while the list belongs to
// another series. Callers must test the result.
TZuzShapeItem* TFormZuzSeries::ListedChild(int32_t Entry) const
{
  if (!TheSeries || FChildrenSeries != TheSeries || Entry < 1 || static_cast<size_t>(Entry) > FListedChildren.size())
    return nullptr;
  return static_cast<TZuzShapeItem*>(
      TheSeries->Marks()->Children()->FindItemID(FListedChildren[static_cast<size_t>(Entry - 1)]));
}

// Compares the children with the list, by number and then by ID in order. After BAddClick and
// BDeleteClick, which update both sides themselves, the two agree and nothing is rebuilt, so the
// selection and the open editor stay.
void TFormZuzSeries::MarksChildrenSettled()
{
  if (!TheSeries || FChildrenSeries != TheSeries)
    return;
  const TZuzShapes* Children = TheSeries->Marks()->Children();
  bool AsListed = static_cast<size_t>(Children->Count()) == FListedChildren.size();
  // The loop runs only while the two still agree. As the sizes were compared first, the index
  // cannot pass the end of FListedChildren.
  for (int32_t I = 0; AsListed && I < Children->Count(); ++I)
    AsListed = Children->Get(I)->ID() == FListedChildren[static_cast<size_t>(I)];
  if (AsListed)
    return;
  // Saved first because ResetMarksChildren sets it to -1. The child that was being edited is thus
  // selected again if it still exists.
  const int32_t Shown = FShownChild;
  ResetMarksChildren();
  // Filled again now when the list shows; else on the next visit of its tab.
  if (PageControlMarks->ActivePage() == TabMarksText)
    TryFillChildren(Shown);
}

// Loads the controls for the selected entry. If the child behind it is gone, Delete and "Visible"
// are disabled and the values of the marks are shown.
void TFormZuzSeries::LBChildrenClick()
{
  // Also clears the way for the call at the end: PageMarksItemsChange makes no editor while one is
  // present.
  delete IMarksObject;
  IMarksObject = nullptr;
  if (!TheSeries)
    return;
  TSeriesMarks* M = TheSeries->Marks();
  const int32_t Entry = LBChildren->ItemIndex();
  TZuzShapeItem* Item = ListedChild(Entry);
  const bool IsChild = Item != nullptr;
  BDelete->SetEnabled(IsChild);
  CBMarkChildVisible->SetEnabled(IsChild);
  {
    // This scope can lie inside the one in SetTabSeriesMarks, reached through TryFillChildren.
    // RestoreAtEnd puts the earlier state back, so the outer one stays in force.
    const TPageFilling Filling(ChangingPage, TPageFilling::RestoreAtEnd);
    if (IsChild) {
      TZuzCustomShape* Child = Item->Shape();
      if (auto* MS = dynamic_cast<TSeriesMarkShape*>(Child))
        RGMarkStyle->SetItemIndex(MS->Style());
      if (auto* T = dynamic_cast<TCustomTextShape*>(Child))
        CBTextAlign->SetItemIndex(T->TextAlignment());
      CBMarkChildVisible->SetChecked(Child->Visible());
    } else {
      RGMarkStyle->SetItemIndex(M->Style());
      CBTextAlign->SetItemIndex(M->TextAlign());
    }
  }
  PageMarksItemsChange();
}

// Makes the editor for the selected entry, but only when the "Format" tab shows and no editor is
// there yet. Choosing entries while "Options" shows therefore creates no forms.
void TFormZuzSeries::PageMarksItemsChange()
{
  if (!TheSeries || PageMarksItems->ActivePage() != TabMarksItemsFormat || IMarksObject)
    return;
  TSeriesMarks* M = TheSeries->Marks();
  const int32_t Entry = LBChildren->ItemIndex();
  if (Entry > 0) {
    // An entry whose child the program took away shows no editor.
    TZuzShapeItem* Item = ListedChild(Entry);
    if (!Item)
      return;
    TZuzCustomShape* Child = Item->Shape();
    // The child names its own editor class and the registry supplies it. If the class is not
    // registered, cannot be created or is not a form, the general shape editor is used instead.
    const TClassInfo* C = ZuzGetClass(Child->GetEditorClass());
    TForm* Editor = nullptr;
    if (C && C->CanCreate())
      Editor = dynamic_cast<TForm*>(C->CreateComponent(this));
    if (!Editor)
      Editor = new TFormZuzShape(this);
    Editor->SetAlign(alClient);
    if (auto* T = dynamic_cast<TTextShapeEditor*>(Editor))
      T->TabText->SetTabVisible(false);
    AddFormTo(Editor, TabMarksItemsFormat, Child);
    IMarksObject = Editor;
    // Lets the watch recognize that the child being edited is leaving, so that it can free the
    // editor in time.
    FShownChild = Item->ID();
  } else {
    auto* Shape = TFormZuzShape::CreateForm(this, M, TabMarksItemsFormat);
    // Hidden because the list beside this editor already handles the children.
    Shape->TabChildren->SetTabVisible(false);
    IMarksObject = Shape;
  }
}

void TFormZuzSeries::BAddClick()
{
  if (!TheSeries)
    return;
  // The existing children must be listed before the new one is appended. Otherwise it would take
  // entry 1, which belongs to the first child.
  TryFillChildren();
  TSeriesMarks* M = TheSeries->Marks();
  FListedChildren.push_back(M->Children()->Add()->ID());
  // The new child is already counted here: with two children before, the count is 3, the caption
  // "Item 2" and the entry 3.
  LBChildren->Items()->Add(ZuzMsg_Item + QStringLiteral(" ") + String::number(M->Children()->Count() - 1));
  LBChildren->SetItemIndex(LBChildren->Items()->Count() - 1);
  LBChildrenClick();
  TheSeries->Repaint();
}

void TFormZuzSeries::BDeleteClick()
{
  int32_t Entry = LBChildren->ItemIndex();
  // An entry whose child the program took away deletes nothing.
  const TZuzShapeItem* Listed = TheSeries ? ListedChild(Entry) : nullptr;
  if (!Listed)
    return;
  // The question waits on events, in which the program may take it (or
  // others) away and the list be filled again: the child asked about is
  // found again by its ID, on whatever entry it now has.
  const int32_t Asked = Listed->ID();
  // The page may go too (the editor with it): the answer then goes nowhere.
  // So it does when the page moved to another series meanwhile: the list
  // then holds that series' children, whose IDs may repeat the one asked
  // about.
  const TWaitWatch PageLives(this);
  TChartSeries* AskedSeries = TheSeries;
  const TWaitWatch SeriesLives(AskedSeries);
  // The order of the tests matters. After the question the page may be gone, so PageLives is asked
  // before any member is read. SeriesLives comes before the comparison because a new series could
  // lie at the address of a freed one.
  if (!ZuzYesNoDelete(LBChildren->Items()->Strings(Entry), this) || PageLives.Freed() || SeriesLives.Freed() ||
      TheSeries != AskedSeries || FChildrenSeries != AskedSeries)
    return;
  const auto Row = std::find(FListedChildren.begin(), FListedChildren.end(), Asked);
  if (Row == FListedChildren.end())
    return;
  Entry = static_cast<int32_t>(Row - FListedChildren.begin()) + 1;
  TZuzShapeItem* Item = ListedChild(Entry);
  if (!TheSeries || !Item)
    return;
  delete IMarksObject;
  IMarksObject = nullptr;
  // The page's own records are brought up to date before the child is deleted, so the watch finds
  // no editor to free and a list that agrees with the children.
  FShownChild = -1;
  LBChildren->Items()->Delete(Entry);
  FListedChildren.erase(FListedChildren.begin() + (Entry - 1));
  TheSeries->Marks()->Children()->Delete(Item->Index());
  // The entry that moved up is selected next, or the last one if there is none. With three
  // children, deleting entry 2 selects 2 again and deleting entry 3 selects 2; deleting an only
  // child selects "Default".
  if (Entry >= LBChildren->Items()->Count())
    LBChildren->SetItemIndex(LBChildren->Items()->Count() - 1);
  else
    LBChildren->SetItemIndex(Entry);
  LBChildrenClick();
  TheSeries->Repaint();
}

// Builds one gallery entry: a small flat chart without axes or walls and with a single point,
// whose mark shows the design. The marks are copied, so later changes to AMarks do not reach it.
// The name serves both as title and as hint.
TGalleryChart* TFormZuzSeries::AddNewMark(TSeriesMarks* AMarks, const String& AName)
{
  auto* C = new TGalleryChart(this);
  // Repainting stays off until the chart is complete, so that the steps in between are not drawn.
  C->SetAutoRepaint(false);
  C->SetView3D(false);
  C->Axes().Hide();
  C->Walls()->SetVisible(false);
  auto* S = new TPointSeries(C);
  S->SetParentChart(C);
  S->IInternalUse = true;
  S->Marks()->Assign(AMarks);
  // Set after the copy, because hidden source marks would leave the entry with nothing to show.
  S->Marks()->SetVisible(true);
  // The sample uses the first value and label of the edited series, so the design is seen with
  // real text. A series without points gets 123 and "Text".
  if (TheSeries && TheSeries->Count() > 0)
    S->Add(TheSeries->MandatoryValueList->GetValue(0), TheSeries->XLabel(0), clDefault);
  else
    S->Add(123, QStringLiteral("Text"), clDefault);
  S->SetSeriesColor(0xC0C0C0);
  // The point itself is not drawn, which leaves the mark alone in view.
  S->Pointer()->SetStyle(psNothing);
  MarksGallery->Charts().push_back(C);
  C->SetParent(MarksGallery);
  C->SetHint(AName);
  C->Title()->SetCaption(AName);
  C->SetShowHint(true);
  MarksGallery->FinishAdd(C, false);
  C->SetAutoRepaint(true);
  return C;
}

// "Default", a copy of the series' present marks, must be added first: the selection below and
// RefreshDefaultMarksDesign both take it to be Chart(0).
void TFormZuzSeries::CreateMarksGallery()
{
  if (!TheSeries)
    return;
  MarksGallery->SetView3D(false);
  AddNewMark(TheSeries->Marks(), ZuzMsg_Default);
  FGallerySeries = TheSeries;
  for (int32_t I = 0; I < ChartMarks->SeriesCount(); ++I) {
    TChartSeries* S = ChartMarks->GetSeries(I);
    if (S->Active())
      AddNewMark(S->Marks(), S->Title());
  }
  {
    // Selecting from code must not apply a design. The guard makes MarksGalleryChangeChart return
    // at once.
    const TPageFilling Filling(IChangingMarks);
    MarksGallery->SelectChart(MarksGallery->Chart(0));
  }
  MarksGallery->ResizeCharts();
}

// Copies the present marks of the series into the "Default" entry. It does nothing while the
// gallery has not been built. The copy may bring a hidden state with it, so visibility is set
// again afterwards.
void TFormZuzSeries::RefreshDefaultMarksDesign()
{
  TGalleryChart* Default = MarksGallery->ChartCount() > 0 ? MarksGallery->Chart(0) : nullptr;
  if (!TheSeries || !Default || Default->SeriesCount() == 0)
    return;
  TSeriesMarks* Shown = Default->GetSeries(0)->Marks();
  Shown->Assign(TheSeries->Marks());
  Shown->SetVisible(true);
  FGallerySeries = TheSeries;
  // The marks look as "Default" now shows them. A design shown chosen
  // from before (for this series or the one before) would not hear a
  // click, and so would not be taken again.
  MarksGallery->SetSelectedChart(Default);
}

// Applies the chosen design to the series. "Default" holds the marks as they were when it was last
// refreshed, so choosing "Dark" and then "Default" brings the earlier look back.
void TFormZuzSeries::MarksGalleryChangeChart()
{
  if (IChangingMarks || !TheSeries)
    return;
  TGalleryChart* C = MarksGallery->SelectedChart();
  if (!C || C->SeriesCount() == 0)
    return;
  TSeriesMarks* M = TheSeries->Marks();
  // The entries in the gallery are all visible and Assign copies that too. Keeping the old state
  // means that hidden marks take on the colors of "Ocean" but stay hidden.
  const bool Shown = M->Visible();
  M->Assign(C->GetSeries(0)->Marks());
  M->SetVisible(Shown);
  // The design brought its own children and freed the old ones: the list
  // entries and the child's format editor went with them.
  ResetMarksChildren();
  // Comes last, so the other tabs load what the design has set.
  SetTabSeriesMarks();
}
