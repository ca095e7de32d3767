/*
 * Builds the tabbed page that edits one chart legend and writes each change straight into it. The
 * constructors make the controls and their handlers; SetLegend names the legend, and DoShow then
 * copies its state into the controls. Two flags keep that copying from being taken for user input:
 * CreatingForm, which stands from construction until DoShow has filled the page, and IFilling,
 * raised by each TFill scope. The title, format and lines editors are made when their tab is first
 * opened and pointed at the current legend by later shows. Items and column widths live in the
 * legend alone and are read afresh on each visit to their tabs.
 */
#include "chart/editor/LegendEditor.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/ZuzUnits.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/SymbolEditor.h"
#include "chart/editor/TextShapeEditor.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/WaitWatch.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <algorithm>

namespace LegendEditorLocal {

// Item alignment codes of the "Left", "Center" and "Right" entries.
constexpr int32_t AlignCodes[] = {0, 6, 2};
// A code of 8 or more carries this flag, which is not an alignment.
constexpr int32_t AlignExtraFlag = 8;

// Turns a stored alignment code into the entry of the Left, Center, Right list, the reverse of
// AlignCodes. Code 14 loses the flag, becomes 6 and gives entry 1, Center.
int32_t AlignEntry(int32_t Code)
{
  if (Code >= AlignExtraFlag)
    Code -= AlignExtraFlag;
  // A code that is neither 0 nor 6 falls to the last entry, so the result is a valid list index
  // whatever the item holds.
  return Code == 0 ? 0 : Code == 6 ? 1 : 2;
}

// Text styles that fill a second, and a third, part of an item's text.
bool HasSecondPart(TLegendTextStyle S) { return S != ltsPlain && S != ltsXValue && S != ltsValue && S != ltsPercent; }
// This style passes HasSecondPart as well, so all three width rows open for it together.
bool HasThirdPart(TLegendTextStyle S) { return S == ltsXAndValueAndText; }

// Makes a bare panel to hold other controls: without bevel and caption nothing of the panel itself
// shows around what is placed in it.
TPanel* MakePlainPanel(TComponent* Owner, TWinControl* Parent, TAlign Align)
{
  auto* P = new TPanel(Owner);
  P->SetParent(Parent);
  P->SetAlign(Align);
  P->SetBevelOuter(bvNone);
  P->SetCaption(String());
  return P;
}

} // namespace LegendEditorLocal

using namespace LegendEditorLocal;

// Makes the whole page without needing a legend. The handlers attached here ask Writes() or
// Inert() before they touch FLegend, so the controls can exist and change while no legend is set.
TFormZuzLegend::TFormZuzLegend(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("FormZuzLegend"));
  SetClientWidth(460);
  SetClientHeight(300);
  SetColor(clBtnFace);
  PageControl1 = new TPageControl(this);
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);
  PageControl1->SetHotTrack(true);
  TabSheet1 = AddTabSheet(PageControl1, QStringLiteral("Style"));
  TabSheet3 = AddTabSheet(PageControl1, QStringLiteral("Position"));
  TabSymbol = AddTabSheet(PageControl1, QStringLiteral("Symbols"));
  TabTitle = AddTabSheet(PageControl1, QStringLiteral("Title"));
  TabItems = AddTabSheet(PageControl1, QStringLiteral("Items"));
  TabFormat = AddTabSheet(PageControl1, QStringLiteral("Format"));
  TabLines = AddTabSheet(PageControl1, QStringLiteral("Lines"));
  TabColumns = AddTabSheet(PageControl1, QStringLiteral("Columns"));
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  MakeStyleTab();
  MakePositionTab();
  TPanel* Gap = MakeEdgePanel(this, TabSymbol, alTop, 40);
  TLabel* LTBTextGapCaption = MakeLabel(Gap, 8, 12, QStringLiteral("&Text Spacing:"));
  TBTextGap = MakeTrackBar(Gap, 100, 6, 180, 28, 0, 100, 5);
  LTBTextGapCaption->SetFocusControl(TBTextGap);
  TBTextGap->OnChange = [this](TObject*) {
    if (Writes())
      FLegend->SetTextSymbolGap(TBTextGap->Position());
  };
  PanelSymbol = MakePlainPanel(this, TabSymbol, alClient);
  MakeItemsTab();
  MakeColumnsTab();
  PageControl1->SetActivePage(TabSheet1);
  // Set last: from here Inert() mutes the typed edits until DoShow has put the legend's values
  // into them.
  CreatingForm = true;
}

// The delegated constructor has finished by now, so SetLegend works on a complete page. The
// controls still hold their initial values until DoShow runs.
TFormZuzLegend::TFormZuzLegend(TComponent* AOwner, TChartLegend* ALegend) : TFormZuzLegend(AOwner)
{
  SetLegend(ALegend);
}

TFormZuzLegend::~TFormZuzLegend() = default;

// Only repoints the page; no control is refreshed here, so DoShow must run before the controls
// speak for the new legend.
void TFormZuzLegend::SetLegend(TChartLegend* ALegend)
{
  FLegend = ALegend;
  // The chart is watched in place of the legend: Notification forgets the legend when its chart is
  // freed. A null legend, or one without a chart, leaves nothing to watch.
  SetReference(FWatchedChart, ALegend ? ALegend->ParentChart() : nullptr);
}

// Acts only when the watched chart is the component being freed. The legend is part of that chart,
// so the pointer to it and the editors working on its parts must go at the same time.
void TFormZuzLegend::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (!ForgetFreedObject(this, FWatchedChart, AComponent, Operation))
    return;
  // With this null, Writes() is false and Inert() is true, so the page may stay open and its
  // controls write nowhere.
  FLegend = nullptr;
  DropEmbeddedParts(this);
  // The pointers are cleared because DoShow and PageControl1Change test them: null makes them
  // build new editors for the next legend instead of refreshing dropped ones.
  IZuzObject = nullptr;
  ITitleObject = nullptr;
  ILinesObject = nullptr;
  ISymbolEditor = nullptr;
}

String TFormZuzLegend::ClassName() const { return QStringLiteral("TFormZuzLegend"); }

// Asked by the typed edits. A TFill raises CreatingForm along with IFilling, so this one test
// covers both the time before the first show and every later fill.
bool TFormZuzLegend::Inert() const { return !FLegend || CreatingForm; }

// Asked by handlers that should follow the user but not a fill. It does not look at CreatingForm,
// only at the legend and IFilling.
bool TFormZuzLegend::Writes() const { return FLegend && !IFilling; }

// Raises both flags for the life of the scope. IFilling is put back as it was found, so a fill
// nested in another, such as EnableCustomPosition called from DoShow, does not let handlers write
// before the outer one ends. How CreatingForm ends is the caller's choice.
TFormZuzLegend::TFill::TFill(TFormZuzLegend& Page, TPageFilling::TEnd CreatingEnd)
    : FCreating(Page.CreatingForm, CreatingEnd), FFilling(Page.IFilling, TPageFilling::RestoreAtEnd)
{
}

void TFormZuzLegend::MakeStyleTab()
{
  CBShow = MakeControl<TCheckBox>(TabSheet1, 8, 8, 120, 19, QStringLiteral("&Visible"));
  // Ticked before OnClick is attached, so this initial state reaches no handler.
  CBShow->SetChecked(true);
  CBShow->OnClick = [this](TObject*) {
    if (Writes())
      FLegend->SetVisible(CBShow->Checked());
  };
  CBInverted = MakeControl<TCheckBox>(TabSheet1, 8, 30, 120, 19, QStringLiteral("&Inverted"));
  CBInverted->OnClick = [this](TObject*) {
    if (Writes())
      FLegend->SetInverted(CBInverted->Checked());
  };
  CBFontColor = MakeControl<TCheckBox>(TabSheet1, 8, 52, 140, 19, QStringLiteral("&Font Series Color"));
  CBFontColor->OnClick = [this](TObject*) {
    if (Writes())
      FLegend->SetFontSeriesColor(CBFontColor->Checked());
  };
  CBBehind = MakeControl<TCheckBox>(TabSheet1, 8, 74, 120, 19, QStringLiteral("Draw &Behind"));
  CBBehind->OnClick = [this](TObject*) {
    if (Writes())
      FLegend->SetDrawBehind(CBBehind->Checked());
  };
  TLabel* LCBLegendStyleCaption = MakeLabel(TabSheet1, 160, 12, QStringLiteral("Legend &Style:"));
  // The handler casts the entry's index to TLegendStyle, and DoShow does the reverse, so the
  // entries must stay in the order of that enumeration.
  CBLegendStyle = MakeListControl<TComboBox>(
      TabSheet1, 250, 8, 150, 21, {"Automatic", "Series Names", "Series Values", "Last Values", "Series Groups"});
  CBLegendStyle->SetStyle(csDropDownList);
  LCBLegendStyleCaption->SetFocusControl(CBLegendStyle);
  CBLegendStyle->OnChange = [this](TObject*) {
    // With no entry chosen the index is -1, which must not be cast to a style.
    if (Writes() && CBLegendStyle->ItemIndex() >= 0)
      FLegend->SetLegendStyle(static_cast<TLegendStyle>(CBLegendStyle->ItemIndex()));
  };
  TLabel* LCBLegStyleCaption = MakeLabel(TabSheet1, 160, 40, QStringLiteral("Text St&yle:"));
  // These entries too are cast by index, to TLegendTextStyle: a new style needs its entry at the
  // matching place.
  CBLegStyle = MakeListControl<TComboBox>(TabSheet1, 250, 36, 150, 21,
                                          {"Plain", "Left Value", "Right Value", "Left Percent", "Right Percent",
                                           "X Value", "Value", "Percent", "X and Value", "X and Percent", "X and Text",
                                           "X and Value and Text"});
  LCBLegStyleCaption->SetFocusControl(CBLegStyle);
  CBLegStyle->SetStyle(csDropDownList);
  CBLegStyle->SetDropDownCount(11);
  CBLegStyle->OnChange = [this](TObject*) {
    if (!Writes() || CBLegStyle->ItemIndex() < 0)
      return;
    FLegend->SetTextStyle(static_cast<TLegendTextStyle>(CBLegStyle->ItemIndex()));
    // The text style decides which width rows apply. With custom widths on, going from "Plain" to
    // "X and Value" opens the second row, and "X and Value and Text" opens the third.
    EnableColumnWidths();
    SetColumnWidths();
  };
  std::tie(EVertSpacing, UDVertSpacing) =
      MakeLabelledEditUpDown(TabSheet1, 160, 64, QStringLiteral("V&ert. Spacing:"), 110, -10, 100);
  EVertSpacing->OnChange = [this](TObject*) {
    if (!Inert())
      FLegend->SetVertSpacing(TypedUpDownValue(EVertSpacing, UDVertSpacing));
  };
  MakeLabel(TabSheet1, 160, 96, QStringLiteral("Check boxes:"));
  CBCheckBoxes =
      MakeListControl<TComboBox>(TabSheet1, 250, 92, 150, 21, {"No check boxes", "Check boxes", "Radio buttons"});
  CBCheckBoxes->SetStyle(csDropDownList);
  CBCheckBoxes->OnChange = [this](TObject*) {
    if (!Writes() || CBCheckBoxes->ItemIndex() < 0)
      return;
    const int32_t Index = CBCheckBoxes->ItemIndex();
    // The first entry only switches the boxes off and leaves their style alone; the other two
    // switch them on and then choose check or radio.
    FLegend->SetCheckBoxes(Index > 0);
    if (Index > 0)
      FLegend->SetCheckBoxesStyle(Index == 1 ? cbsCheck : cbsRadio);
  };
  TLabel* LTBTranspCaption = MakeLabel(TabSheet1, 8, 128, QStringLiteral("&Transparency:"));
  TBTransp = MakeTrackBar(TabSheet1, 100, 122, 180, 28, 0, 100, 5);
  LTBTranspCaption->SetFocusControl(TBTransp);
  LTransp = MakeControl<TLabel>(TabSheet1, 290, 128, 30, 13, QStringLiteral("0"));
  TBTransp->OnChange = [this](TObject*) {
    if (!FLegend)
      return;
    // The caption follows the bar during a fill too, so it is set before Writes() is asked; only
    // the legend's value depends on that test.
    LTransp->SetCaption(IntToStr(TBTransp->Position()));
    if (Writes())
      FLegend->SetGlobalTransparency(static_cast<TZuzTransparency>(TBTransp->Position()));
  };
}

void TFormZuzLegend::MakePositionTab()
{
  RGPosition = MakeListControl<TRadioGroup>(TabSheet3, 8, 8, 100, 110, {"&Left", "&Right", "&Top", "&Bottom"},
                                            QStringLiteral("Position"));
  RGPosition->OnClick = [this](TObject*) {
    if (!Writes() || RGPosition->ItemIndex() < 0)
      return;
    // The index is the TLegendAlignment value, so the radio entries must keep that enumeration's
    // order.
    FLegend->SetAlignment(static_cast<TLegendAlignment>(RGPosition->ItemIndex()));
    {
      // The margin edit stands for the other margin once the legend turns
      // between upright and lying: it shows the one it now edits.
      const TFill Filling(*this);
      // Without the fill, SEMargin's handler would write the shown margin straight back, held to
      // the range of the up-down.
      UDMargin->SetPosition(FLegend->Vertical() ? FLegend->HorizMargin() : FLegend->VertMargin());
    }
    // The side the legend stands on affects how many columns it has, so the column limit and the
    // widths shown are brought up to date.
    EnableColumnWidths();
    SetColumnWidths();
  };
  CBResizeChart = MakeControl<TCheckBox>(TabSheet3, 120, 8, 130, 19, QStringLiteral("Resi&ze Chart"));
  CBResizeChart->SetChecked(true);
  CBResizeChart->OnClick = [this](TObject*) {
    if (Writes())
      FLegend->SetResizeChart(CBResizeChart->Checked());
  };
  std::tie(SETopPos, UDTopPos) =
      MakeLabelledEditUpDown(TabSheet3, 120, 32, QStringLiteral("&Position Offset %:"), 110, -100, 100);
  SETopPos->OnChange = [this](TObject*) {
    if (!Inert())
      FLegend->SetTopPos(TypedUpDownValue(SETopPos, UDTopPos));
  };
  std::tie(SEMargin, UDMargin) =
      MakeLabelledEditUpDown(TabSheet3, 120, 60, QStringLiteral("&Margin:"), 110, -1000, 1000);
  SEMargin->OnChange = [this](TObject*) {
    if (Inert())
      return;
    const int32_t Value = TypedUpDownValue(SEMargin, UDMargin);
    // DoShow and the position handler choose the margin to show by this same test. The three must
    // agree, or the edit would show one margin and write the other.
    if (FLegend->Vertical())
      FLegend->SetHorizMargin(Value);
    else
      FLegend->SetVertMargin(Value);
  };
  TLabel* LCBJustifyCaption = MakeLabel(TabSheet3, 120, 92, QStringLiteral("Horiz. &Justify:"));
  CBJustify = MakeListControl<TComboBox>(TabSheet3, 230, 88, 100, 21, {"Automatic", "Yes", "No"});
  LCBJustifyCaption->SetFocusControl(CBJustify);
  CBJustify->SetStyle(csDropDownList);
  CBJustify->SetItemIndex(0);
  CBJustify->OnChange = [this](TObject*) {
    if (Writes() && CBJustify->ItemIndex() >= 0)
      FLegend->SetHorizJustify(static_cast<TLegendJustify>(CBJustify->ItemIndex()));
  };

  GroupBox1 = MakeControl<TGroupBox>(TabSheet3, 8, 124, 330, 86);
  CBCustPos = MakeControl<TCheckBox>(GroupBox1, 8, 8, 100, 19, QStringLiteral("&Custom:"));
  CBCustPos->OnClick = [this](TObject*) {
    if (!Writes())
      return;
    FLegend->SetCustomPosition(CBCustPos->Checked());
    if (FLegend->CustomPosition()) {
      // A legend placed by hand stops resizing the chart. The legend is written directly and the
      // box is then unticked under a fill, so its handler stays out of it. Unticking Custom does
      // not tick Resize Chart again here.
      FLegend->SetResizeChart(false);
      const TFill Filling(*this);
      CBResizeChart->SetChecked(false);
    }
    EnableCustomPosition();
  };
  std::tie(ECustLeft, UDLeft) = MakeLabelledEditUpDown(GroupBox1, 8, 30, QStringLiteral("L&eft:"), 110, -100, 9000, 5);
  std::tie(ECustTop, UDTop) = MakeLabelledEditUpDown(GroupBox1, 8, 56, QStringLiteral("T&op:"), 110, -100, 9000, 5);
  // Writes one coordinate in the unit in force: 25 typed into Left goes to SetLeftPercent when the
  // units are percent, otherwise to SetLeft. Both edits' handlers hold their own copy of this
  // function, as they run long after this method has returned.
  auto WritePlace = [this](bool IsLeft) {
    // The edits also show the place of a legend without a custom position; that place is only
    // displayed and must not be written.
    if (Inert() || !FLegend->CustomPosition())
      return;
    const int32_t Value = IsLeft ? TypedUpDownValue(ECustLeft, UDLeft) : TypedUpDownValue(ECustTop, UDTop);
    if (FLegend->PositionUnits() == muPercent) {
      if (IsLeft)
        FLegend->SetLeftPercent(Value);
      else
        FLegend->SetTopPercent(Value);
    } else if (IsLeft) {
      FLegend->SetLeft(Value);
    } else {
      FLegend->SetTop(Value);
    }
  };
  ECustLeft->OnChange = [WritePlace](TObject*) { WritePlace(true); };
  ECustTop->OnChange = [WritePlace](TObject*) { WritePlace(false); };
  CBPosPercent = MakeControl<TCheckBox>(GroupBox1, 200, 32, 100, 19, QStringLiteral("Percent"));
  CBPosPercent->OnClick = [this](TObject*) {
    if (!Writes())
      return;
    FLegend->SetPositionUnits(CBPosPercent->Checked() ? muPercent : muPixels);
    // Reads the place again in the new unit, so the numbers in the edits match what WritePlace
    // will now write.
    EnableCustomPosition();
  };
  // The form has no custom position: its place is offered once a legend
  // shown has one.
  for (TControl* C :
       {static_cast<TControl*>(ECustLeft), static_cast<TControl*>(UDLeft), static_cast<TControl*>(ECustTop),
        static_cast<TControl*>(UDTop), static_cast<TControl*>(CBPosPercent)})
    C->SetEnabled(false);
}

void TFormZuzLegend::MakeItemsTab()
{
  TPanel* Top = MakeEdgePanel(this, TabItems, alTop, 28);
  SBAddItem = MakeControl<TSpeedButton>(Top, 4, 3, 23, 22, QStringLiteral("+"));
  SBAddItem->SetFlat(true);
  SBAddItem->OnClick = [this](TObject*) { SBAddItemClick(); };
  SBDeleteItem = MakeControl<TSpeedButton>(Top, 30, 3, 23, 22, QStringLiteral("-"));
  SBDeleteItem->SetFlat(true);
  SBDeleteItem->OnClick = [this](TObject*) { SBDeleteItemClick(); };
  CBCustom = MakeControl<TCheckBox>(Top, 64, 5, 90, 19, QStringLiteral("&Custom"));
  CBCustom->OnClick = [this](TObject*) {
    if (!Writes())
      return;
    FLegend->Items().SetCustom(CBCustom->Checked());
    EnableItems();
    // Only unticking reads the list again, which also moves the choice to the first entry. Ticking
    // keeps the entries and the choice as they are.
    if (!FLegend->Items().Custom())
      SetItems();
  };
  CBCustPosition = MakeControl<TCheckBox>(Top, 160, 5, 130, 19, QStringLiteral("Custom &Position"));
  CBCustPosition->OnClick = [this](TObject*) {
    if (!Writes())
      return;
    FLegend->Items().SetCustomPosition(CBCustPosition->Checked());
    EnableItems();
  };
  LBItems = new TListBox(this);
  LBItems->SetParent(TabItems);
  LBItems->SetAlign(alLeft);
  LBItems->SetWidth(120);
  LBItems->OnClick = [this](TObject*) { LBItemsClick(); };

  PanelItem = MakePlainPanel(this, TabItems, alClient);
  struct TTextRow {
    const char* Caption;
    TEdit** Edit;
    void (TLegendItem::*Write)(const String&);
  };
  // Each row pairs a caption with the member that will hold the edit and the item method it writes
  // through, so one loop builds all three lines.
  const TTextRow Texts[] = {{"&Text:", &EItemText, &TLegendItem::SetText},
                            {"Text &2:", &EItemText2, &TLegendItem::SetText2},
                            {"Text &3:", &EItemText3, &TLegendItem::SetText3}};
  int32_t Y = 8;
  for (const TTextRow& T : Texts) {
    TLabel* LEditCaption = MakeLabel(PanelItem, 8, Y + 4, QString::fromLatin1(T.Caption));
    TEdit* Edit = MakeControl<TEdit>(PanelItem, 70, Y, 160, 21);
    LEditCaption->SetFocusControl(Edit);
    // Edit and Write are copied into the handler because the table is gone when it runs. The item
    // is looked up at each change, since the choice in the list moves.
    Edit->OnChange = [this, Edit, Write = T.Write](TObject*) {
      TLegendItem* Item = SelectedItem();
      if (Inert() || !Item)
        return;
      (Item->*Write)(Edit->Text());
      // The list names each item by its index and first text.
      if (Edit == EItemText) {
        // The index is kept and set again so that the rewritten entry stays the chosen one. Typing
        // "Oil" for item 2 makes its entry "2 Oil".
        const int32_t Index = LBItems->ItemIndex();
        LBItems->Items()->SetStrings(Index, IntToStr(Index) + QLatin1Char(' ') + Item->Text());
        LBItems->SetItemIndex(Index);
      }
    };
    *T.Edit = Edit;
    Y += 26;
  }
  TLabel* LCBItemAlignCaption = MakeLabel(PanelItem, 8, Y + 4, QStringLiteral("&Align:"));
  CBItemAlign = MakeListControl<TComboBox>(PanelItem, 70, Y, 90, 21, {"Left", "Center", "Right"});
  LCBItemAlignCaption->SetFocusControl(CBItemAlign);
  CBItemAlign->SetStyle(csDropDownList);
  CBItemAlign->OnChange = [this](TObject*) {
    TLegendItem* Item = SelectedItem();
    // The table turns the entry into the stored code: Center, entry 1, is written as 6.
    if (!Inert() && Item && CBItemAlign->ItemIndex() >= 0)
      Item->SetAlign(AlignCodes[CBItemAlign->ItemIndex()]);
  };
  Y += 28;
  TLabel* LEItemXCaption = MakeLabel(PanelItem, 8, Y + 4, QStringLiteral("&Left:"));
  std::tie(EItemX, UDItemLeft) = MakeEditUpDown(PanelItem, 70, Y, 60, 0, 4000);
  LEItemXCaption->SetFocusControl(EItemX);
  TLabel* LEItemYCaption = MakeLabel(PanelItem, 150, Y + 4, QStringLiteral("T&op:"));
  std::tie(EItemY, UDItemTop) = MakeEditUpDown(PanelItem, 190, Y, 60, 0, 4000);
  LEItemYCaption->SetFocusControl(EItemY);
  EItemX->OnChange = [this](TObject*) { ItemPositionChanged(EItemX); };
  EItemY->OnChange = [this](TObject*) { ItemPositionChanged(EItemY); };
  Y += 30;
  Button2 = MakeControl<TButton>(PanelItem, 8, Y, 80, 25, QStringLiteral("&Font..."));
  Button2->OnClick = [this](TObject*) { Button2Click(); };
  CBDefItemFont = MakeControl<TCheckBox>(PanelItem, 100, Y + 3, 100, 19, QStringLiteral("&Default"));
  CBDefItemFont->OnClick = [this](TObject*) {
    TLegendItem* Item = SelectedItem();
    // Only ticking does something here. An item gets a font of its own through the font button,
    // not by unticking this box.
    if (Inert() || !Item || !CBDefItemFont->Checked())
      return;
    Item->SetFont(nullptr);
    // With its own font gone the item has nothing left to reset, so the box stays ticked and
    // disabled until Button2Click finds a font again.
    CBDefItemFont->SetEnabled(false);
  };
  // As the form is, "&Custom" is unticked and no entry is chosen: nothing
  // to add to, delete or edit until a legend's list is shown.
  for (TControl* C :
       {static_cast<TControl*>(SBAddItem), static_cast<TControl*>(SBDeleteItem), static_cast<TControl*>(CBCustPosition),
        static_cast<TControl*>(PanelItem), static_cast<TControl*>(EItemX), static_cast<TControl*>(UDItemLeft),
        static_cast<TControl*>(EItemY), static_cast<TControl*>(UDItemTop), static_cast<TControl*>(CBDefItemFont)})
    C->SetEnabled(false);
}

void TFormZuzLegend::MakeColumnsTab()
{
  GBColumnWidths = MakeControl<TGroupBox>(TabColumns, 8, 8, 300, 156, QStringLiteral("&Widths:"));
  CBCusWid = MakeControl<TCheckBox>(GBColumnWidths, 8, 22, 100, 19, QStringLiteral("&Custom:"));
  CBCusWid->OnClick = [this](TObject*) {
    if (!Writes())
      return;
    // The box is the reverse of the field: ticked means the widths are not automatic.
    FLegend->ColumnWidthAuto = !CBCusWid->Checked();
    EnableColumnWidths();
    SetColumnWidths();
    // ColumnWidthAuto and ColumnWidths are assigned directly, not through a setter, so the
    // handlers on this tab ask for the repaint themselves.
    FLegend->Repaint();
  };
  // The range starts as 0 to 0; EnableColumnWidths raises the upper end once the legend's column
  // count is known.
  std::tie(EColumn, UDColumn) = MakeLabelledEditUpDown(GBColumnWidths, 8, 46, QStringLiteral("C&olumn:"), 110, 0, 0);
  EColumn->SetEnabled(false);
  UDColumn->SetEnabled(false);
  EColumn->OnChange = [this](TObject*) {
    // Choosing another column writes nothing to the legend; it only loads that column's three
    // widths into the edits below.
    if (!Inert())
      SetColumnWidths();
  };
  const char* Captions[] = {"Item &0:", "Item &1:", "Item &2:"};
  TEdit** Edits[] = {&EItem0, &EItem1, &EItem2};
  TUpDown** UpDowns[] = {&UDItem0, &UDItem1, &UDItem2};
  for (int32_t K = 0; K < 3; ++K) {
    const int32_t Y = 74 + K * 26;
    FItemLabels[K] = MakeLabel(GBColumnWidths, 8, Y + 4, QString::fromLatin1(Captions[K]));
    const auto [Edit, UpDown] = MakeEditUpDown(GBColumnWidths, 118, Y, 50, 0, 1000);
    FItemLabels[K]->SetFocusControl(Edit);
    UpDown->SetIncrement(5);
    Edit->SetEnabled(false);
    UpDown->SetEnabled(false);
    FItemLabels[K]->SetEnabled(false);
    Edit->OnChange = [this, K, Edit, UpDown](TObject*) {
      if (Inert() || FLegend->ColumnWidthAuto)
        return;
      // The widths lie in one flat vector, three per column. The second row (K = 1) of column 2 is
      // at 2 * 3 + 1 = 7.
      const size_t At = static_cast<size_t>(TypedUpDownValue(EColumn, UDColumn)) * 3 + static_cast<size_t>(K);
      // Grown only as far as the entry written: index 7 makes the vector 8 long, and any entries
      // added before it are 0.
      if (FLegend->ColumnWidths.size() <= At)
        FLegend->ColumnWidths.resize(At + 1, 0);
      FLegend->ColumnWidths[At] = TypedUpDownValue(Edit, UpDown);
      FLegend->Repaint();
    };
    *Edits[K] = Edit;
    *UpDowns[K] = UpDown;
  }
}

// Copies the legend into the controls each time the page is shown, repoints the editors already
// made, then visits the open tab. Without a legend the controls are left as they are.
void TFormZuzLegend::DoShow()
{
  TForm::DoShow();
  if (!FLegend)
    return;
  {
    // ClearAtEnd ends the construction state: after this block Inert() is false and the typed
    // edits begin to write.
    const TFill Filling(*this, TPageFilling::ClearAtEnd);
    TChartLegend* L = FLegend;
    CBShow->SetChecked(L->Visible());
    CBInverted->SetChecked(L->Inverted());
    CBLegendStyle->SetItemIndex(L->LegendStyle());
    CBLegStyle->SetItemIndex(L->TextStyle());
    UDVertSpacing->SetPosition(L->VertSpacing());
    CBFontColor->SetChecked(L->FontSeriesColor());
    // The reverse of the handler's mapping: boxes off is entry 0 whatever style is stored, radio
    // is 2, and check is 1.
    CBCheckBoxes->SetItemIndex(!L->CheckBoxes() ? 0 : L->CheckBoxesStyle() == cbsRadio ? 2 : 1);
    TBTransp->SetPosition(L->GlobalTransparency());
    // Set here as well as in the bar's handler, so the caption is right even if the bar already
    // stood at this position and reports no change.
    LTransp->SetCaption(IntToStr(TBTransp->Position()));
    CBBehind->SetChecked(L->DrawBehind());
    RGPosition->SetItemIndex(L->Alignment());
    CBResizeChart->SetChecked(L->ResizeChart());
    UDTopPos->SetPosition(L->TopPos());
    UDMargin->SetPosition(L->Vertical() ? L->HorizMargin() : L->VertMargin());
    CBJustify->SetItemIndex(L->HorizJustify());
    CBCustPos->SetChecked(L->CustomPosition());
    CBPosPercent->SetChecked(L->PositionUnits() == muPercent);
    CBCusWid->SetChecked(!L->ColumnWidthAuto);
    TBTextGap->SetPosition(L->TextSymbolGap());
    EnableCustomPosition();
    // One symbol editor for the page's life, pointed at the legend shown.
    if (ISymbolEditor)
      ISymbolEditor->RefreshSymbol(L->Symbol());
    else
      ISymbolEditor = TSymbolEditor::InsertForm(L->Symbol(), PanelSymbol);
    // The Items tab is hidden while the chart is in design state; a legend without a chart keeps
    // it.
    TabItems->SetTabVisible(!(L->ParentChart() && (L->ParentChart()->ComponentState() & csDesigning)));
    // These three editors exist only if their tab has been opened. Those that do are pointed at
    // this legend; the others are left for PageControl1Change to make.
    if (IZuzObject)
      IZuzObject->RefreshControls(L);
    if (ITitleObject)
      ITitleObject->RefreshShape(L->Title());
    // Left on an earlier legend's lines, the Lines tab would edit them.
    if (ILinesObject)
      ILinesObject->RefreshPen(L->DividingLines());
    // Must follow the filling of the custom width box above, whose tick decides which edits are
    // enabled.
    EnableColumnWidths();
    SetColumnWidths();
  }
  // The tab open as the page shows again is visited too: its list or its
  // editor is the legend's now, not the one shown before.
  PageControl1Change();
  // Comes last, so that the editors this show has placed in the tabs are already there.
  ZuzTranslateControl(this);
}

// Makes the editor of a tab on its first visit, and reads the Items and Columns tabs again on
// every visit. DoShow calls it too, because the tab already open gets no change event.
void TFormZuzLegend::PageControl1Change()
{
  if (!FLegend)
    return;
  TTabSheet* Active = PageControl1->ActivePage();
  // Once an editor exists its branch no longer matches, so a further visit keeps it as it stands.
  if (Active == TabTitle && !ITitleObject)
    ITitleObject = TTextShapeEditor::InsertForm(FLegend->Title(), TabTitle);
  else if (Active == TabFormat && !IZuzObject)
    IZuzObject = TFormZuzShape::CreateForm(this, FLegend, TabFormat);
  else if (Active == TabLines && !ILinesObject)
    ILinesObject = TPenDialog::InsertForm(FLegend->DividingLines(), TabLines);
  else if (Active == TabItems)
    SetItems();
  else if (Active == TabColumns) {
    // The columns laid out follow more than the text style and the side
    // (the legend style, the series and their points): counted afresh.
    EnableColumnWidths();
    SetColumnWidths();
  }
}

// ---- Position -----------------------------------------------------------------

void TFormZuzLegend::SetLeftTop()
{
  // Reads in the same unit that WritePlace writes. It relies on the caller's fill: moving the
  // up-downs changes the edits, and their handlers would otherwise write the place back.
  if (FLegend->PositionUnits() == muPixels) {
    UDLeft->SetPosition(FLegend->GetLeft());
    UDTop->SetPosition(FLegend->GetTop());
  } else {
    UDLeft->SetPosition(FLegend->LeftPercent());
    UDTop->SetPosition(FLegend->TopPercent());
  }
}

// Shows the legend's place and enables one of two sets of controls: the custom place, or the
// resize, margin and offset settings that it replaces. The legend must not be null; the callers
// check that.
void TFormZuzLegend::EnableCustomPosition()
{
  const TFill Filling(*this);
  SetLeftTop();
  const bool Custom = FLegend->CustomPosition();
  for (TControl* C :
       {static_cast<TControl*>(ECustLeft), static_cast<TControl*>(ECustTop), static_cast<TControl*>(UDLeft),
        static_cast<TControl*>(UDTop), static_cast<TControl*>(CBPosPercent)})
    C->SetEnabled(Custom);
  for (TControl* C :
       {static_cast<TControl*>(CBResizeChart), static_cast<TControl*>(SEMargin), static_cast<TControl*>(UDMargin),
        static_cast<TControl*>(SETopPos), static_cast<TControl*>(UDTopPos)})
    C->SetEnabled(!Custom);
}

// ---- Items --------------------------------------------------------------------

TLegendItem* TFormZuzLegend::SelectedItem() const
{
  const int32_t Index = LBItems->ItemIndex();
  // Null means no legend, no entry chosen, or an entry beyond the legend's items, which can happen
  // when the items have changed since the list was filled.
  return FLegend && Index >= 0 && Index < FLegend->Items().Count() ? FLegend->Items().GetItem(Index) : nullptr;
}

// Needs a legend and the custom box already in step with it, since the buttons follow the box. The
// coordinate edits follow the items' own custom position setting.
void TFormZuzLegend::EnableItems()
{
  const bool Custom = CBCustom->Checked();
  CBCustPosition->SetEnabled(Custom);
  SBAddItem->SetEnabled(Custom);
  PanelItem->SetEnabled(FLegend->Items().Custom());
  SBDeleteItem->SetEnabled(Custom && LBItems->ItemIndex() >= 0);
  const bool Placed = FLegend->Items().CustomPosition();
  for (TControl* C : {static_cast<TControl*>(EItemX), static_cast<TControl*>(UDItemLeft),
                      static_cast<TControl*>(EItemY), static_cast<TControl*>(UDItemTop)})
    C->SetEnabled(Placed);
}

void TFormZuzLegend::SetItems()
{
  const TFill Filling(*this);
  CBCustom->SetChecked(FLegend->Items().Custom());
  CBCustPosition->SetChecked(FLegend->Items().CustomPosition());
  // Called after both ticks are set, as it reads CBCustom.
  EnableItems();
  LBItems->Clear();
  for (int32_t I = 0; I < FLegend->Items().Count(); ++I) {
    // May be null for a place that has no item. Its entry is still added, showing just the index,
    // so that list positions and item indexes stay equal.
    TLegendItem* Item = FLegend->Items().ItemIfAny(I);
    LBItems->Items()->Add(IntToStr(I) + QLatin1Char(' ') + (Item ? Item->Text() : String()));
  }
  if (LBItems->Count() > 0) {
    // The choice goes back to the first entry on each refill. LBItemsClick is then called directly
    // to load that item's fields.
    LBItems->SetItemIndex(0);
    LBItemsClick();
  }
  // EnableItems ran before the list was refilled, so the delete button is decided again from the
  // new choice; with an empty list it is off.
  SBDeleteItem->SetEnabled(FLegend->Items().Custom() && LBItems->ItemIndex() >= 0);
}

// Loads the chosen item into the fields. It is also called directly after the list has been
// filled, added to or deleted from, so it must cope with no entry being chosen.
void TFormZuzLegend::LBItemsClick()
{
  if (!FLegend)
    return;
  const TFill Filling(*this);
  const bool Custom = FLegend->Items().Custom();
  SBDeleteItem->SetEnabled(Custom && LBItems->ItemIndex() >= 0);
  PanelItem->SetEnabled(Custom && SBDeleteItem->Enabled());
  // With nothing chosen the fields keep their last contents, but the panel around them has just
  // been disabled.
  TLegendItem* Item = SelectedItem();
  if (!Item)
    return;
  EItemText->SetText(Item->Text());
  EItemText2->SetText(Item->Text2());
  EItemText3->SetText(Item->Text3());
  CBItemAlign->SetItemIndex(AlignEntry(Item->Align()));
  UDItemLeft->SetPosition(Item->Left());
  UDItemTop->SetPosition(Item->Top());
  // Ticked means the item has no font of its own. The box can be used only when there is one to
  // give up.
  CBDefItemFont->SetChecked(!Item->HasFont());
  CBDefItemFont->SetEnabled(Item->HasFont());
}

// Serves both coordinate edits and tells them apart by pointer. An item whose top is 5000 shows
// 4000, the up-down's limit; typing a new left leaves the 5000 untouched.
void TFormZuzLegend::ItemPositionChanged(const TEdit* Edited)
{
  TLegendItem* Item = SelectedItem();
  if (Inert() || !Item)
    return;
  // Only the value typed is written: the other edit shows its value held
  // to the up-down's range, and would clip a larger one set by program.
  if (Edited == EItemX)
    Item->SetLeft(TypedUpDownValue(EItemX, UDItemLeft));
  else
    Item->SetTop(TypedUpDownValue(EItemY, UDItemTop));
}

void TFormZuzLegend::SBAddItemClick()
{
  if (!FLegend)
    return;
  TLegendItems& Items = FLegend->Items();
  const int32_t Count = Items.Count();
  // Asking for the index one past the last makes the new item, so Count must be read first; it is
  // also the new item's index.
  TLegendItem* Item = Items.GetItem(Count);
  if (Count > 0) {
    TLegendItem* Last = Items.GetItem(Count - 1);
    Item->SetAlign(Last->Align());
    Item->SetLeft(Last->Left());
    Item->SetTop(Last->Top());
    // Continues the spacing of the last two items: tops of 10 and 25 give 25 + 15 = 40. With a
    // single earlier item there is no spacing to go by, and its top is reused.
    if (Count > 1)
      Item->SetTop(Last->Top() + (Last->Top() - Items.GetItem(Count - 2)->Top()));
  }
  FLegend->Repaint();
  LBItems->Items()->Add(IntToStr(Count) + QLatin1Char(' ') + Item->Text());
  LBItems->SetItemIndex(Count);
  LBItemsClick();
  SBDeleteItem->SetEnabled(true);
}

void TFormZuzLegend::SBDeleteItemClick()
{
  const int32_t Index = LBItems->ItemIndex();
  if (!FLegend || Index < 0)
    return;
  // The legend's item and the list's entry are removed at the same index, so the two stay in step.
  FLegend->Items().Delete(Index);
  FLegend->Repaint();
  LBItems->Items()->Delete(Index);
  // The entry that moves up into the gap becomes the chosen one. Deleting index 4 of five gives
  // min(4, 3) = 3, the new last; deleting the only entry gives -1, no choice, and LBItemsClick
  // then disables the panel.
  LBItems->SetItemIndex(std::min(Index, LBItems->Count() - 1));
  LBItemsClick();
}

void TFormZuzLegend::Button2Click()
{
  TLegendItem* Item = SelectedItem();
  if (!Item)
    return;
  // Must be read before the dialog is opened, because Font() gives the item a font of its own if
  // it has none.
  const bool HadFont = Item->HasFont();
  // Program code may free the item, the legend's chart with it, or this
  // page, while the dialog waits; the page then has another item chosen,
  // or none.
  const TWaitWatch Page(this);
  const TWaitWatch Asked(Item);
  const bool Ok = EditZuzFontEx(this, Item->Font());
  // The item is gone, so nothing below may use the pointer, not even to take the font back.
  if (Asked.Freed())
    return;
  // The font made for the dialog alone goes again unless the user took it,
  // whatever became of the page.
  if (!Ok && !HadFont)
    Item->SetFont(nullptr);
  // The page is tested first, since SelectedItem() reads its members. If another item is now
  // chosen, the box speaks for that one and must be left alone.
  if (Page.Freed() || SelectedItem() != Item)
    return;
  {
    const TFill Filling(*this);
    CBDefItemFont->SetChecked(!Item->HasFont());
  }
  CBDefItemFont->SetEnabled(!CBDefItemFont->Checked());
}

// ---- Columns ------------------------------------------------------------------

void TFormZuzLegend::EnableColumnWidths()
{
  if (!FLegend)
    return;
  // The column count is known only once the legend has been laid out.
  if (FLegend->ParentChart())
    FLegend->ParentChart()->Draw();
  // Columns count from 0, so four columns give 3. A legend with no columns gives 0 rather than -1,
  // which keeps the column number valid.
  const int32_t Max = std::max(FLegend->NumCols - 1, 0);
  UDColumn->SetMax(Max);
  {
    const TFill Filling(*this);
    // A column beyond the new limit is pulled back: 5 becomes 2 when only three columns remain.
    // The fill keeps EColumn's handler quiet, so callers follow this method with SetColumnWidths
    // to show the widths of the column now chosen.
    UDColumn->SetPosition(std::min(TypedUpDownValue(EColumn, UDColumn), Max));
  }
  const bool Custom = CBCusWid->Checked();
  const TLegendTextStyle Style = FLegend->TextStyle();
  // The first row applies to each text style; the other two also need a style whose text has that
  // many parts.
  const bool Enabled[] = {Custom, Custom && HasSecondPart(Style), Custom && HasThirdPart(Style)};
  EColumn->SetEnabled(Custom);
  UDColumn->SetEnabled(Custom);
  TEdit* Edits[] = {EItem0, EItem1, EItem2};
  TUpDown* UpDowns[] = {UDItem0, UDItem1, UDItem2};
  for (int32_t K = 0; K < 3; ++K) {
    Edits[K]->SetEnabled(Enabled[K]);
    UpDowns[K]->SetEnabled(Enabled[K]);
    FItemLabels[K]->SetEnabled(Enabled[K]);
  }
}

void TFormZuzLegend::SetColumnWidths()
{
  if (!FLegend)
    return;
  // Showing the widths must not store them: without the fill, each edit's handler would write its
  // value and could lengthen the vector.
  const TFill Filling(*this);
  const size_t Column = static_cast<size_t>(TypedUpDownValue(EColumn, UDColumn));
  TUpDown* UpDowns[] = {UDItem0, UDItem1, UDItem2};
  for (size_t K = 0; K < 3; ++K) {
    const size_t At = Column * 3 + K;
    // An entry the vector does not reach is shown as 0. With four widths stored, column 1 shows
    // entry 3 in its first row and 0 in the other two.
    UpDowns[K]->SetPosition(At < FLegend->ColumnWidths.size() ? FLegend->ColumnWidths[At] : 0);
  }
}
