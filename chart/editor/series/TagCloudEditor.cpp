/*
 * Builds a tabbed form for editing a tag cloud series and carries each change straight to it. The
 * constructor makes the controls and their handlers once; DoShow then binds the page to the series
 * to edit and fills the controls while CreatingForm keeps their handlers from writing back.
 * TabChanged builds the font, pen and brush editors when their tab is opened, and both DoShow and
 * Notification let go of them once their series is no longer the one edited.
 */
#include "chart/editor/series/TagCloudEditor.h"

#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/CustomAxisPanel.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/series/special/TagCloudSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"

#include <algorithm>

namespace TagCloudEditorLocal {

// The reference is never read; defining it at namespace scope makes PublishClass run during static
// initialization.
[[maybe_unused]] const TClassInfo& TagCloudEditorClass = PublishClass<TTagCloudEditor>("TTagCloudEditor", "TForm");

} // namespace TagCloudEditorLocal

TTagCloudEditor::TTagCloudEditor(TComponent* AOwner) : TInsertingSeriesPage(AOwner)
{
  FInsertedFields = {&IGrid3D};
  SetClientWidth(330);
  SetClientHeight(200);
  SetColor(clBtnFace);
  SetAlign(alClient);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 330, 200);
  PageControl1->SetAlign(alClient);
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabFont = AddTabSheet(PageControl1, QStringLiteral("Font"));
  TabSort = AddTabSheet(PageControl1, QStringLiteral("Sort"));
  TabBorder = AddTabSheet(PageControl1, QStringLiteral("Border"));
  TabPattern = AddTabSheet(PageControl1, QStringLiteral("Pattern"));
  PageControl1->OnChange = [this](TObject*) { TabChanged(); };

  TLabel* LFilter = MakeLabel(TabOptions, 8, 12, QStringLiteral("&Filter:"));
  EFilter = MakeControl<TEdit>(TabOptions, 90, 8, 150, 21);
  LFilter->SetFocusControl(EFilter);
  EFilter->OnChange = [this](TObject*) {
    if (TagCloud && !CreatingForm)
      TagCloud->SetFilter(EFilter->Text());
  };
  CBClip = MakeControl<TCheckBox>(TabOptions, 8, 40, 100, 19, QStringLiteral("&Clip"));
  CBClip->OnClick = [this](TObject*) {
    // Clipping is a setting of the chart, not of the series, so it needs a parent chart and is not
    // confined to this series.
    if (TagCloud && !CreatingForm && TagCloud->ParentChart())
      TagCloud->ParentChart()->SetClipPoints(CBClip->Checked());
  };
  std::tie(ESep, UDSep) = MakeLabelledEditUpDown(TabOptions, 8, 68, QStringLiteral("&Separation %:"), 82, 0, 100);
  ESep->OnChange = [this](TObject*) {
    if (TagCloud && !CreatingForm && Showing())
      TagCloud->SetSeparation(TypedUpDownValue(ESep, UDSep));
  };
  TLabel* LTransp = MakeLabel(TabOptions, 8, 106, QStringLiteral("&Transparency:"));
  TBTransp = MakeTrackBar(TabOptions, 90, 100, 150, 28, 0, 100, 10);
  LTransp->SetFocusControl(TBTransp);
  TBTransp->OnChange = [this](TObject*) {
    if (TagCloud && !CreatingForm && Showing())
      TagCloud->SetTransparency(static_cast<uint8_t>(TBTransp->Position()));
  };

  ComboFlat1 = MakeListControl<TComboFlat>(TabSort, 8, 8, 110, 21, {"By text", "By value"});
  ComboFlat1->SetItemIndex(0);
  ComboFlat2 = MakeListControl<TComboFlat>(TabSort, 8, 38, 110, 21, {"Ascending", "Descending"});
  ComboFlat2->SetItemIndex(0);
  Button2 = MakeControl<TButton>(TabSort, 128, 8, 75, 25, QStringLiteral("&Sort"));
  Button2->OnClick = [this](TObject*) {
    if (!TagCloud)
      return;
    // With nothing chosen ItemIndex is -1: the field falls back to text, and the order is raised
    // to 0 and becomes 1, ascending. "Descending" has index 1 and so gives 2.
    const TTagCloudOrder By = ComboFlat1->ItemIndex() == 1 ? toValue : toText;
    // "Ascending" and "Descending" follow the list orders' "none".
    const auto Order = static_cast<TChartListOrder>(std::max(0, ComboFlat2->ItemIndex()) + 1);
    TagCloud->Sort(By, Order);
  };
  PageControl1->SetActivePage(TabOptions);
}

TTagCloudEditor::~TTagCloudEditor() = default;

String TTagCloudEditor::ClassName() const { return QStringLiteral("TTagCloudEditor"); }

void TTagCloudEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TInsertingSeriesPage::Notification(AComponent, Operation);
  // When the page itself is being destroyed its sheets go with it, so nothing is freed by hand.
  // Otherwise the three pointers must be cleared along with the pages, because TabChanged builds
  // an editor only where its pointer is null.
  if (ForgetFreedObject(this, TagCloud, AComponent, Operation) && !(ComponentState() & csDestroying)) {
    FreeSheetPages({TabFont, TabBorder, TabPattern}, TSheetReach::EmbeddedForms);
    FontEditor = nullptr;
    BorderEditor = nullptr;
    PatternEditor = nullptr;
  }
}

void TTagCloudEditor::DoShow()
{
  // Read before SetReference overwrites it: DropFormerPartPages needs both the earlier and the
  // present series.
  TTagCloudSeries* Was = TagCloud;
  SetReference(TagCloud, EditedObject<TTagCloudSeries>(this));
  if (DropFormerPartPages(Was, TagCloud, {TabFont, TabBorder, TabPattern})) {
    FontEditor = nullptr;
    BorderEditor = nullptr;
    PatternEditor = nullptr;
  }
  // The sheet left open shows this series' part (built again if its page
  // went with the series edited before, or freed with it).
  TabChanged();
  if (TagCloud) {
    ShowGrid3DTab(IGrid3D, TagCloud, true);
    // Holds CreatingForm to the end of this block; without it, filling the filter or the clip box
    // could write the value back through the handlers.
    const TPageFilling Filling(CreatingForm);
    EFilter->SetText(TagCloud->Filter());
    if (TagCloud->ParentChart())
      CBClip->SetChecked(TagCloud->ParentChart()->ClipPoints());
    UDSep->SetPosition(TagCloud->TagSeparation());
    TBTransp->SetPosition(TagCloud->Transparency());
    // An editor kept from an earlier show of the same series still displays the font as it was
    // then, so it is read again.
    if (FontEditor)
      FontEditor->RefreshControls(TagCloud->Font());
  }
  TForm::DoShow();
}

void TTagCloudEditor::TabChanged()
{
  if (!TagCloud)
    return;
  TTabSheet* Page = PageControl1->ActivePage();
  // The pointers double as marks of what is already built. The font editor is inserted without a
  // font and gets it through RefreshControls, while the pen and brush editors take their part on
  // creation.
  if (Page == TabFont && !FontEditor) {
    FontEditor = InsertZuzFontEditor(TabFont);
    FontEditor->RefreshControls(TagCloud->Font());
  } else if (Page == TabBorder && !BorderEditor)
    BorderEditor = TPenDialog::InsertForm(TagCloud->Pen(), TabBorder);
  else if (Page == TabPattern && !PatternEditor)
    PatternEditor = TBrushDialog::AddDialog(TagCloud->Brush(), TabPattern);
}
