/*
 * Builds two tool editing pages, one for clustering and one for a picture frame around a chart.
 * Each constructor only makes the controls and their handlers; DoShow then takes the tool to edit
 * and copies its values into them, with CreatingForm raised so that the handlers do not write
 * those values back. After that a handler passes a change to the tool and refreshes whatever
 * depends on it, such as the cluster report or the colour bars. Pages for pens, brushes, pointers
 * and filters hold on to parts of the tool, so they are made late and freed when the tool changes
 * or goes.
 */
#include "chart/editor/tools/ClusteringFramePages.h"

#include "chart/canvas/ZuzFilters.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/series/SeriesPointerEditor.h"
#include "chart/tools/ClusteringTool.h"
#include "chart/tools/FrameTool.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/ScrollBar.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/WaitWatch.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <tuple>
#include <vector>

namespace {

// The reference is there for its initializer, which registers the class while the program's
// statics are set up.
[[maybe_unused]] const TClassInfo& ClusteringToolEditorClass =
    PublishClass<TClusteringToolEditor>("TClusteringToolEditor", "TSeriesToolEditor");
// Registered under TForm, its real base: this page has no series selector and finds its tool by
// itself in DoShow.
[[maybe_unused]] const TClassInfo& FrameToolEditorClass = PublishClass<TFrameToolEditor>("TFrameToolEditor", "TForm");

// The series points a cluster holds, its sub-clusters' included.
int32_t ClusterPointCount(const TCluster* C)
{
  // A cluster counts for itself only if it carries a point with an index of zero or more. A parent
  // without one whose children are a single point and a pair gives 0 + 1 + (0 + 1 + 1) = 3. C must
  // not be null.
  int32_t N = C->Data && C->Data->Index >= 0 ? 1 : 0;
  for (int32_t I = 0; I < C->Count(); ++I)
    N += ClusterPointCount(C->Get(I));
  return N;
}

// The clusters listed on the page, in the order of its list.
std::vector<const TCluster*> ListedClusters(const TClusteringTool* Tool)
{
  std::vector<const TCluster*> L;
  // No tool and a tool without a cluster tree both give an empty list, which callers use as their
  // test for a missing tool.
  if (const TCluster* Root = Tool ? Tool->Clusters() : nullptr)
    for (int32_t I = 0; I < Root->Count(); ++I)
      L.push_back(Root->Get(I));
  return L;
}

} // namespace

// ---------------------------------------------------------------------------
// TClusteringToolEditor

TClusteringToolEditor::TClusteringToolEditor(TComponent* AOwner) : TSeriesToolEditor(AOwner)
{
  SetClientWidth(330);
  SetClientHeight(300);
  TPanel* Bottom = MakeEdgePanel(this, this, alBottom, 33);
  Button4 = MakeControl<TButton>(Bottom, 8, 4, 90, 25, QStringLiteral("&Recalculate"));
  Button4->OnClick = [this](TObject*) {
    if (!Tool)
      return;
    // The report is filled after Execute, so that it is read from the new clusters and not from
    // those of the previous run.
    Tool->Execute();
    FillClusters();
  };
  PageControl1 = MakeControl<TPageControl>(this, 0, 33, 330, 234);
  PageControl1->SetAlign(alClient);
  TabView = AddTabSheet(PageControl1, QStringLiteral("View"));
  TabCalculate = AddTabSheet(PageControl1, QStringLiteral("Calculate"));
  TabClusters = AddTabSheet(PageControl1, QStringLiteral("Clusters"));
  TabFormat = AddTabSheet(PageControl1, QStringLiteral("Format"));
  // Opening the outer tab does not change the inner page control, so its own OnChange cannot be
  // relied on here: the inner sheet on show has to be filled from this handler.
  PageControl1->OnChange = [this](TObject*) {
    if (PageControl1->ActivePage() == TabFormat)
      PageFormatChange();
  };

  CBColorEach = MakeControl<TCheckBox>(TabView, 8, 8, 120, 17, QStringLiteral("&Color Each"));
  CBColorEach->SetChecked(true);
  CBColorEach->OnClick = [this](TObject*) {
    // CreatingForm is raised while DoShow fills the controls. Without this test, setting the box
    // from the tool could come straight back as a change made by the user.
    if (Tool && !CreatingForm)
      Tool->SetColorEach(CBColorEach->Checked());
  };
  CBBounds = MakeControl<TCheckBox>(TabView, 8, 32, 120, 17, QStringLiteral("&Bounds"));
  CBBounds->OnClick = [this](TObject*) {
    if (Tool && !CreatingForm)
      Tool->SetShowBounds(CBBounds->Checked());
  };
  TLabel* LTBTranspCaption = MakeLabel(TabView, 8, 62, QStringLiteral("&Transparency:"));
  TBTransp = MakeTrackBar(TabView, 90, 56, 150, 28, 0, 100, 5);
  LTBTranspCaption->SetFocusControl(TBTransp);
  TBTransp->OnChange = [this](TObject*) {
    if (Tool && !CreatingForm)
      Tool->SetTransparency(TBTransp->Position());
  };

  TLabel* LCBMethodCaption = MakeLabel(TabCalculate, 8, 12, QStringLiteral("&Method:"));
  // The row number is cast to TClusteringMethod and DoShow sets the row from the tool's method, so
  // the captions must stay in the order of the enumeration. The same holds for the distance and
  // linkage lists below.
  CBMethod =
      MakeListControl<TComboFlat>(TabCalculate, 70, 8, 160, 21, {"K-Means", "Hierarchical", "Quality Threshold (QT)"});
  LCBMethodCaption->SetFocusControl(CBMethod);
  CBMethod->OnChange = [this](TObject*) {
    // An item index below zero means that no row is selected, and must not reach the cast.
    if (!Tool || CreatingForm || CBMethod->ItemIndex() < 0)
      return;
    Tool->SetMethod(static_cast<TClusteringMethod>(CBMethod->ItemIndex()));
    // Has to follow SetMethod, because the rules are read back from the tool and not from the
    // list.
    ApplyMethodRules();
    FillClusters();
  };
  TLabel* LCBDistanceCaption = MakeLabel(TabCalculate, 8, 40, QStringLiteral("&Distance:"));
  CBDistance = MakeListControl<TComboFlat>(
      TabCalculate, 70, 36, 160, 21,
      {"Euclidean", "Squared Euclidean", "Manhattan", "Minkowski", "Sorensen", "Chebyshev"});
  LCBDistanceCaption->SetFocusControl(CBDistance);
  CBDistance->OnChange = [this](TObject*) {
    if (!Tool || CreatingForm || CBDistance->ItemIndex() < 0)
      return;
    Tool->SetDistance(static_cast<TDistanceMethod>(CBDistance->ItemIndex()));
    ApplyDistanceRule();
  };
  TLabel* LCBLinkageCaption = MakeLabel(TabCalculate, 8, 68, QStringLiteral("&Linkage:"));
  CBLinkage = MakeListControl<TComboFlat>(TabCalculate, 70, 64, 160, 21,
                                          {"None", "Single (Min)", "Complete (Max)", "Average ", "Ward"});
  LCBLinkageCaption->SetFocusControl(CBLinkage);
  CBLinkage->OnChange = [this](TObject*) {
    if (Tool && !CreatingForm && CBLinkage->ItemIndex() >= 0)
      Tool->SetLinkage(static_cast<TLinkageMethod>(CBLinkage->ItemIndex()));
  };
  MakeLabel(TabCalculate, 8, 96, QStringLiteral("Count:"));
  ECount = MakeControl<TEdit>(TabCalculate, 70, 92, 50, 21, QString());
  // The numbers put into the edits here are only starting text; showing a tool replaces the count,
  // lambda and QT values with its own.
  ECount->SetText(QStringLiteral("5"));
  LLambda = MakeLabel(TabCalculate, 140, 96, QStringLiteral("L&ambda:"));
  ELambda = MakeControl<TEdit>(TabCalculate, 200, 92, 50, 21);
  LLambda->SetFocusControl(ELambda);
  ELambda->SetText(QStringLiteral("3"));
  MakeLabel(TabCalculate, 8, 124, QStringLiteral("QT Min:"));
  EQTMin = MakeControl<TEdit>(TabCalculate, 70, 120, 50, 21);
  EQTMin->SetText(QStringLiteral("1"));
  MakeLabel(TabCalculate, 140, 124, QStringLiteral("QT Max d:"));
  EQTMax = MakeControl<TEdit>(TabCalculate, 200, 120, 50, 21);
  EQTMax->SetText(QStringLiteral("1"));
  LDepth = MakeLabel(TabCalculate, 8, 152, QStringLiteral("D&epth:"));
  std::tie(EDepth, UDDepth) = MakeEditUpDown(TabCalculate, 70, 148, 50, 1, 100);
  LDepth->SetFocusControl(EDepth);
  UDDepth->SetPosition(1);
  // These fields belong to a particular method or distance. They start disabled, and
  // ApplyMethodRules and ApplyDistanceRule enable those that fit once a tool is shown.
  for (TControl* C : std::initializer_list<TControl*>{LLambda, ELambda, EQTMin, EQTMax, LDepth, EDepth, UDDepth})
    C->SetEnabled(false);
  // The strict conversions refuse a half-typed number ("0." on the way to
  // "0.5"): each value is taken when the user is done with it.
  AcceptOnEnterOrExit(ECount, [this] { AcceptCount(); });
  AcceptOnEnterOrExit(ELambda, [this] { AcceptLambda(); });
  AcceptOnEnterOrExit(EQTMin, [this] { AcceptQTMin(); });
  AcceptOnEnterOrExit(EQTMax, [this] { AcceptQTMax(); });

  LBClusters = MakeControl<TListBox>(TabClusters, 4, 4, 60, 180);
  LBClusters->SetAlign(alLeft);
  LBClusters->OnClick = [this](TObject*) { LBClustersClick(); };
  Memo1 = MakeControl<TMemo>(TabClusters, 70, 4, 240, 180);
  Memo1->SetAlign(alClient);
  Memo1->SetReadOnly(true);

  // The four format sheets start empty, and PageFormatChange takes an empty sheet as the sign that
  // its page is still to be made. A control placed on one of them here would keep its page from
  // ever being built.
  PageFormat = MakeControl<TPageControl>(TabFormat, 0, 0, 320, 200);
  PageFormat->SetAlign(alClient);
  TabCentroids = AddTabSheet(PageFormat, QStringLiteral("Centroids"));
  TabCenter = AddTabSheet(PageFormat, QStringLiteral("Center"));
  TabBorder = AddTabSheet(PageFormat, QStringLiteral("Border"));
  TabPattern = AddTabSheet(PageFormat, QStringLiteral("Pattern"));
  PageFormat->OnChange = [this](TObject*) { PageFormatChange(); };
  PageControl1->SetActivePage(TabView);
}

TClusteringToolEditor::~TClusteringToolEditor() = default;

String TClusteringToolEditor::ClassName() const { return QStringLiteral("TClusteringToolEditor"); }

void TClusteringToolEditor::DoShow()
{
  // Kept before the member is overwritten below, so that a switch to another tool can be noticed.
  TClusteringTool* const Was = Tool;
  TSeriesToolEditor::DoShow();
  // The base class must have run first, since this typed pointer is taken from its Tool. A tool of
  // another class gives null here, and the page is then shown as having none.
  Tool = dynamic_cast<TClusteringTool*>(TSeriesToolEditor::Tool);
  // Shown again for another tool (or none): the format pages were built on
  // the parts of the one before, and are built again when their tabs show.
  if (Was && Was != Tool)
    FreeSheetPages({TabCentroids, TabCenter, TabBorder, TabPattern}, TSheetReach::EveryControl);
  if (!Tool) {
    // The list and report of the tool shown before are not this page's.
    FillClusters();
    return;
  }
  {
    // Holds CreatingForm up to the end of this block, so the lists, boxes and track bar can be set
    // without writing to the tool.
    const TPageFilling Filling(CreatingForm);
    CBMethod->SetItemIndex(Tool->Method());
    CBDistance->SetItemIndex(Tool->Distance());
    CBLinkage->SetItemIndex(Tool->Linkage());
    CBColorEach->SetChecked(Tool->ColorEach());
    CBBounds->SetChecked(Tool->ShowBounds());
    // The edits are accepted on Enter or on leaving them, so setting their text does not by itself
    // change the tool.
    ELambda->SetText(FloatToStr(Tool->MinkowskiLambda()));
    EQTMin->SetText(IntToStr(Tool->QTClustering()->MinCount()));
    EQTMax->SetText(FloatToStr(Tool->QTClustering()->MaxDiameter()));
    TBTransp->SetPosition(Tool->Transparency());
  }
  // The count is not filled in the block above because its source depends on the method; it is set
  // here.
  ApplyMethodRules();
  ApplyDistanceRule();
  FillClusters();
  // If the Format tab was already open, no tab change will follow to fill it, and a sheet emptied
  // above would stay blank.
  if (PageControl1->ActivePage() == TabFormat)
    PageFormatChange();
}

void TClusteringToolEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TSeriesToolEditor::Notification(AComponent, Operation);
  if (!ForgetFreedObject(this, Tool, AComponent, Operation))
    return;
  // The pages on these sheets edit the tool's pen, brush and pointers, so they must not outlive
  // it. FillClusters then finds no tool and just clears the list and the report.
  FreeSheetPages({TabCentroids, TabCenter, TabBorder, TabPattern}, TSheetReach::EveryControl);
  FillClusters();
}

void TClusteringToolEditor::ApplyMethodRules()
{
  // Needs a tool. Depth goes with the hierarchical method, the two QT fields with QT, and the
  // count with the other methods. K-Means and hierarchical clustering each keep their own count:
  // going from K-Means with 5 to hierarchical with 3 puts 3 in the edit, and going on to QT leaves
  // that 3 there, disabled.
  const TClusteringMethod M = Tool->Method();
  for (TControl* C : std::initializer_list<TControl*>{LDepth, EDepth, UDDepth})
    C->SetEnabled(M == cmHierarchical);
  ECount->SetEnabled(M != cmQT);
  if (M != cmQT)
    ECount->SetText(
        IntToStr(M == cmHierarchical ? Tool->Hierarchical()->NumClusters() : Tool->KMeans()->NumClusters()));
  EQTMin->SetEnabled(M == cmQT);
  EQTMax->SetEnabled(M == cmQT);
}

void TClusteringToolEditor::ApplyDistanceRule()
{
  // Needs a tool, and has to run after the distance is set. Lambda is a parameter of the Minkowski
  // distance alone, so its label and edit are disabled for the others.
  const bool Minkowski = Tool->Distance() == dmMinkowski;
  LLambda->SetEnabled(Minkowski);
  ELambda->SetEnabled(Minkowski);
}

void TClusteringToolEditor::AcceptCount()
{
  // The enabled state stands for the method: the count is disabled under QT, so the else branch
  // below is reached only for the hierarchical method.
  if (!Tool || !ECount->Enabled())
    return;
  // Converted before anything is written, so text that is not a whole number leaves the tool with
  // the count it had.
  const int32_t N = StrToInt(ECount->Text());
  if (Tool->Method() == cmKMeans)
    Tool->KMeans()->SetNumClusters(N);
  else
    Tool->Hierarchical()->SetNumClusters(N);
}

void TClusteringToolEditor::AcceptLambda()
{
  // Lambda is enabled only for the Minkowski distance, so leaving the disabled edit changes
  // nothing. The parsed number is narrowed to float for the tool.
  if (Tool && ELambda->Enabled())
    Tool->SetMinkowskiLambda(static_cast<float>(StrToFloat(ELambda->Text())));
}

void TClusteringToolEditor::AcceptQTMin()
{
  // Both QT limits are taken only while QT is the method, since ApplyMethodRules disables their
  // edits otherwise.
  if (Tool && EQTMin->Enabled())
    Tool->QTClustering()->SetMinCount(StrToInt(EQTMin->Text()));
}

void TClusteringToolEditor::AcceptQTMax()
{
  if (Tool && EQTMax->Enabled())
    Tool->QTClustering()->SetMaxDiameter(StrToFloat(EQTMax->Text()));
}

void TClusteringToolEditor::FillClusters()
{
  // Clearing comes first and needs no tool, so this also serves to empty the page after its tool
  // has gone.
  Memo1->Lines()->Clear();
  LBClusters->Items()->Clear();
  const std::vector<const TCluster*> L = ListedClusters(Tool);
  // Rows are numbered from zero in the order of the vector: three clusters give "0", "1" and "2".
  // LBClustersClick depends on this match between row and position.
  for (size_t I = 0; I < L.size(); ++I)
    LBClusters->Items()->Add(IntToStr(static_cast<int32_t>(I)));
  if (!L.empty()) {
    LBClusters->SetItemIndex(0);
    // Called directly, so that the report appears whether or not selecting a row in code raises a
    // click.
    LBClustersClick();
  }
}

void TClusteringToolEditor::LBClustersClick()
{
  // The clusters are fetched again on each click instead of being kept, because a recalculation
  // between clicks may have replaced them.
  const std::vector<const TCluster*> L = ListedClusters(Tool);
  const int32_t I = LBClusters->ItemIndex();
  // Covers no selection (-1) and a row beyond the present clusters. It also shows that Tool is
  // set, as the vector is empty without one, and GetStats below relies on that.
  if (I < 0 || I >= static_cast<int32_t>(L.size()))
    return;
  const TCluster* C = L[static_cast<size_t>(I)];
  const TXYZData D = TClusteringTool::Data(C);
  const TClusterStats S = Tool->GetStats(C);
  TStringList* Lines = Memo1->Lines();
  Lines->Clear();
  Lines->Add(QStringLiteral("Points: ") + IntToStr(ClusterPointCount(C)));
  // The centre is given to three decimals and the statistics to four, rounded: 1.23456 reads 1.235
  // as a coordinate and 1.2346 as a covariance.
  Lines->Add(QStringLiteral("Center: ") + FormatFloat(QStringLiteral("0.000"), D.X) + QStringLiteral(" ") +
             FormatFloat(QStringLiteral("0.000"), D.Y));
  Lines->Add(QStringLiteral("Covariance: ") + FormatFloat(QStringLiteral("0.0000"), S.CoVariance));
  Lines->Add(QStringLiteral("Correlation: ") + FormatFloat(QStringLiteral("0.0000"), S.Correlation));
  Lines->Add(QStringLiteral("Sum of Squares: ") + FormatFloat(QStringLiteral("0.0000"), S.SumOfSquares));
}

void TClusteringToolEditor::PageFormatChange()
{
  if (!Tool)
    return;
  TTabSheet* Active = PageFormat->ActivePage();
  // A sheet that already has controls keeps its page, which makes repeated calls harmless. After
  // FreeSheetPages has emptied the sheets, the same test lets them be built again for the new
  // tool.
  if (!Active || Active->ControlCount() != 0)
    return;
  if (Active == TabCentroids)
    TSeriesPointerEditor::InsertForm(Tool->Centroids(), TabCentroids);
  else if (Active == TabCenter)
    TSeriesPointerEditor::InsertForm(Tool->Centers(), TabCenter);
  else if (Active == TabBorder)
    TPenDialog::InsertForm(Tool->Pen(), TabBorder);
  else if (Active == TabPattern)
    TBrushDialog::AddDialog(Tool->Brush(), TabPattern);
}

// ---------------------------------------------------------------------------
// TFrameToolEditor

TFrameToolEditor::TFrameToolEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(340);
  SetClientHeight(280);
  SetColor(clBtnFace);
  SetAlign(alClient);
  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 340, 280);
  PageControl1->SetAlign(alClient);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  TabFormat = AddTabSheet(PageControl1, QStringLiteral("Format"));
  TabPaspartou = AddTabSheet(PageControl1, QStringLiteral("Paspartou"));
  TabColor = AddTabSheet(PageControl1, QStringLiteral("Color"));
  TabFilters = AddTabSheet(PageControl1, QStringLiteral("Filters"));

  TLabel* LSBSizeCaption = MakeLabel(TabFormat, 8, 12, QStringLiteral("&Size:"));
  SBSize = MakeControl<TScrollBar>(TabFormat, 60, 10, 160, 17);
  LSBSizeCaption->SetFocusControl(SBSize);
  // The arguments are position, minimum and maximum: the frame size runs from 1 to 300. The inner
  // border's bar further down starts at 0 instead, so it can be set to nothing.
  SBSize->SetParams(1, 1, 300);
  LSize = MakeLabel(TabFormat, 228, 12, QString());
  SBSize->OnChange = [this](TObject*) {
    if (!Tool || CreatingForm)
      return;
    Tool->SetSize(SBSize->Position());
    // Read back from the tool and not from the bar, so the label shows the size the tool really
    // holds.
    LSize->SetCaption(IntToStr(Tool->Size()));
  };
  TLabel* LCBStyleCaption = MakeLabel(TabFormat, 8, 42, QStringLiteral("Styl&e:"));
  CBStyle = MakeListControl<TComboFlat>(TabFormat, 60, 38, 120, 21,
                                        {"Custom", "Metal", "Gold", "Silver", "Wood", "Cherry", "Modern", "Pine"});
  LCBStyleCaption->SetFocusControl(CBStyle);
  CBStyle->OnChange = [this](TObject*) {
    if (!Tool || CreatingForm || CBStyle->ItemIndex() < 0)
      return;
    // Row 0, "Custom", is the one style that takes a picture from the user; the others disable
    // browsing.
    BBrowse->SetEnabled(CBStyle->ItemIndex() == 0);
    Tool->SetStyle(CBStyle->ItemIndex());
    // A style brings its own frame picture, so a filters page that is already open has to be given
    // the new one.
    FollowFramePicture();
  };
  BBrowse = MakeControl<TButton>(TabFormat, 190, 36, 80, 25, QStringLiteral("&Browse..."));
  BBrowse->SetEnabled(false);
  BBrowse->OnClick = [this](TObject*) {
    if (!Tool)
      return;
    // The tool may go while the file dialog waits, and the tools editor
    // frees this page with it, or the page may be shown for another frame
    // meanwhile: the file is read only into the frame asked about, while
    // this page still edits it.
    TFrameTool* const Asked = Tool;
    const TWaitWatch Page(this);
    // The order matters: once the page is freed, its Tool member may not be read, and the short
    // circuit stops before it. Comparing with Asked also catches a page that has lost its tool or
    // moved to another frame.
    const auto StillAsked = [this, &Page, Asked] { return !Page.Freed() && Tool == Asked; };
    // Passed as a function, so that the target picture is looked up when the file is about to be
    // read and not before the dialog opens. Null means there is no longer a frame to read into.
    const auto FrameNow = [&StillAsked, Asked]() -> TPicture* { return StillAsked() ? Asked->Frame() : nullptr; };
    // Tested once more after the call, because everything below uses members of this page and its
    // tool.
    if (!ZuzLoadChosenPicture(this, FrameNow) || !StillAsked())
      return;
    Tool->SetStyle(0);
    FollowFramePicture();
    Tool->Repaint();
  };
  CBResize = MakeControl<TCheckBox>(TabFormat, 8, 72, 120, 17, QStringLiteral("&Resize Chart"));
  CBResize->SetChecked(true);
  CBResize->OnClick = [this](TObject*) {
    if (Tool && !CreatingForm)
      Tool->SetResizeChart(CBResize->Checked());
  };

  TPanel* PasTop = MakeEdgePanel(this, TabPaspartou, alTop, 36);
  TLabel* LSBPasSizeCaption = MakeLabel(PasTop, 8, 12, QStringLiteral("&Size:"));
  SBPasSize = MakeControl<TScrollBar>(PasTop, 60, 10, 160, 17);
  LSBPasSizeCaption->SetFocusControl(SBPasSize);
  SBPasSize->SetParams(0, 0, 100);
  LPasSize = MakeLabel(PasTop, 228, 12, QString());
  SBPasSize->OnChange = [this](TObject*) {
    if (!Tool || CreatingForm)
      return;
    Tool->SetPaspartou(SBPasSize->Position());
    LPasSize->SetCaption(IntToStr(Tool->Paspartou()));
  };
  PagePaspartou = MakeControl<TPageControl>(TabPaspartou, 0, 36, 330, 200);
  PagePaspartou->SetAlign(alClient);
  TabBorder = AddTabSheet(PagePaspartou, QStringLiteral("Border"));
  TabPattern = AddTabSheet(PagePaspartou, QStringLiteral("Pattern"));
  PagePaspartou->OnChange = [this](TObject*) { PagePaspartouChange(); };

  CBChangeColor = MakeControl<TCheckBox>(TabColor, 8, 8, 120, 17, QStringLiteral("Change color"));
  CBChangeColor->OnClick = [this](TObject*) {
    if (!Tool || CreatingForm)
      return;
    // Read once, before anything else: CheckColorFilter sets the box again from the filter's
    // state, so the later steps must go by this copy of what the user chose.
    const bool On = CBChangeColor->Checked();
    for (TScrollBar* B : {SBRed, SBGreen, SBBlue})
      B->SetEnabled(On);
    // A filter is added only when switching on finds none. Switching off disables the filter but
    // leaves it in the list.
    if (On && !ColorFilter()) {
      Tool->Frame()->Filters()->Add(ClassInfoFor<TColorFilter>());
      CheckColorFilter();
    }
    if (TColorFilter* F = ColorFilter()) {
      F->SetEnabled(On);
      Tool->Repaint();
      // A filter that was off kept its amounts: on again, the bars show
      // what it applies, not the zeros they showed while it was off.
      if (On)
        CheckColorFilter();
    }
  };
  // As wide as the sheet the chart editor gives the page at the size it
  // opens with, whose Tools tab leaves the page some 300 pixels.
  GroupColors = MakeControl<TGroupBox>(TabColor, 8, 32, 284, 100);
  // Makes one row of caption, bar and number, and ties it to a channel through the setter passed
  // as a member pointer. Bar and Number are references to the form's fields, filled here for later
  // use by CheckColorFilter.
  const auto ColorBar = [this](int32_t Top, const char* Caption, TScrollBar*& Bar, TLabel*& Number,
                               void (TColorFilter::*Set)(int32_t)) {
    TLabel* LBarCaption = MakeLabel(GroupColors, 8, Top + 2, QString::fromLatin1(Caption));
    Bar = MakeControl<TScrollBar>(GroupColors, 60, Top, 170, 17);
    LBarCaption->SetFocusControl(Bar);
    Bar->SetParams(0, -255, 255);
    Bar->SetEnabled(false);
    Number = MakeLabel(GroupColors, 238, Top + 2, QStringLiteral("0"));
    // The handler runs long after this call has returned, so it gets its own copies of the two
    // pointers.
    TScrollBar* B = Bar;
    TLabel* L = Number;
    Bar->OnChange = [this, B, L, Set](TObject*) {
      // The number is updated before the tests, so it follows the bar even while the page is being
      // filled or no filter exists.
      L->SetCaption(IntToStr(B->Position()));
      TColorFilter* F = ColorFilter();
      if (!Tool || CreatingForm || !F)
        return;
      (F->*Set)(B->Position());
      Tool->Repaint();
    };
  };
  // Rows are 26 pixels apart; the last bar ends at 68 + 17 = 85, inside the group's height of 100.
  ColorBar(16, "Red:", SBRed, LRed, &TColorFilter::SetRed);
  ColorBar(42, "Green:", SBGreen, LGreen, &TColorFilter::SetGreen);
  ColorBar(68, "Blue:", SBBlue, LBlue, &TColorFilter::SetBlue);
  PageControl1->SetActivePage(TabFormat);
}

TFrameToolEditor::~TFrameToolEditor() = default;

String TFrameToolEditor::ClassName() const { return QStringLiteral("TFrameToolEditor"); }

TColorFilter* TFrameToolEditor::ColorFilter() const
{
  // Looks through FiltersIfAny, which may give null, and returns the first colour filter found;
  // any further ones are not edited here. The result is looked up at each use and not stored,
  // since the filters page can change the list.
  TFilterItems* L = Tool ? Tool->Frame()->FiltersIfAny() : nullptr;
  for (int32_t I = 0; L && I < L->Count(); ++I)
    if (auto* F = dynamic_cast<TColorFilter*>(L->Get(I)))
      return F;
  return nullptr;
}

void TFrameToolEditor::DoShow()
{
  TForm::DoShow();
  TFrameTool* const Before = Tool;
  Tool = EditedObject<TFrameTool>(this);
  // Shown again for another frame: the pages built on the pen, brush and
  // picture of the one shown before would go on editing that frame (and
  // reach it once freed). They are built again on this one, the sheet on
  // show at once (also when the frame before went, emptying it).
  if (Before && Before != Tool) {
    // The filters form goes with its sheet. The pointer must be cleared too, because
    // PageControl1Change builds a new form only when it is null.
    IFilters = nullptr;
    FreeSheetPages({TabBorder, TabPattern, TabFilters}, TSheetReach::EveryControl);
  }
  if (!Tool) {
    // Shown with none after a frame: browsing and the colour bars are
    // offered as designed, not as that frame's style and filter had them.
    if (Before) {
      BBrowse->SetEnabled(false);
      // With no tool there is no colour filter, so this unchecks the box, disables the bars and
      // sets them to zero.
      CheckColorFilter();
    }
    return;
  }
  // Asks the tool to report its destruction, which is what brings Notification here to drop the
  // pointer.
  Tool->FreeNotification(this);
  PageControl1Change();
  {
    const TPageFilling Filling(CreatingForm);
    CBStyle->SetItemIndex(Tool->Style());
    BBrowse->SetEnabled(Tool->Style() == 0);
    SBSize->SetPosition(Tool->Size());
    LSize->SetCaption(IntToStr(Tool->Size()));
    SBPasSize->SetPosition(Tool->Paspartou());
    LPasSize->SetCaption(IntToStr(Tool->Paspartou()));
    CBResize->SetChecked(Tool->ResizeChart());
  }
  CheckColorFilter();
}

void TFrameToolEditor::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  if (!ForgetFreedObject(this, Tool, AComponent, Operation))
    return;
  // Cleared together with the sheet that owns the form, so that FollowFramePicture does not reach
  // a freed one.
  IFilters = nullptr;
  FreeSheetPages({TabBorder, TabPattern, TabFilters}, TSheetReach::EveryControl);
  // No frame left to browse a picture for, whatever style it had.
  BBrowse->SetEnabled(false);
  CheckColorFilter();
}

void TFrameToolEditor::CheckColorFilter()
{
  TColorFilter* F = ColorFilter();
  // A missing filter and one that is switched off look the same on the page: box unchecked, bars
  // disabled at zero. F is read below only when this is true.
  const bool On = F && F->Enabled();
  // Needed because the bars' handlers write to the filter. For a disabled filter with red at 40
  // the bar goes to 0, and without the guard that 0 would replace the stored 40.
  const TPageFilling Filling(CreatingForm);
  CBChangeColor->SetChecked(On);
  const std::pair<TScrollBar*, int32_t> Bars[] = {
      {SBRed, On ? F->Red() : 0}, {SBGreen, On ? F->Green() : 0}, {SBBlue, On ? F->Blue() : 0}};
  for (const auto& [Bar, Value] : Bars) {
    Bar->SetEnabled(On);
    Bar->SetPosition(Value);
  }
  // Set here as well, so that the numbers are right even if a bar was already at its value and
  // raised no change.
  LRed->SetCaption(IntToStr(SBRed->Position()));
  LGreen->SetCaption(IntToStr(SBGreen->Position()));
  LBlue->SetCaption(IntToStr(SBBlue->Position()));
}

void TFrameToolEditor::PageControl1Change()
{
  if (!Tool)
    return;
  TTabSheet* Active = PageControl1->ActivePage();
  if (Active == TabPaspartou) {
    // The outer tab has opened but the inner control has not changed, so its visible sheet is
    // filled from here.
    PagePaspartouChange();
  } else if (Active == TabFilters && !IFilters) {
    IFilters = TFiltersEditor::InsertForm(Tool->Frame(), TabFilters);
    // Changes made on the filters page come back through this callback, which repaints the chart
    // and updates the Color tab.
    IFilters->Changed = [this](TObject* Sender) { ChangedFilters(Sender); };
  }
}

void TFrameToolEditor::FollowFramePicture()
{
  // Nothing to do while the filters page has not been opened: it is given the frame's picture when
  // it is made.
  if (IFilters && Tool)
    IFilters->SetPicture(Tool->Frame()->Graphic());
}

void TFrameToolEditor::ChangedFilters(TObject*)
{
  if (!Tool)
    return;
  Tool->Repaint();
  // The change may have added, removed or altered the colour filter, so the box and bars are read
  // from the list again.
  CheckColorFilter();
}

void TFrameToolEditor::PagePaspartouChange()
{
  if (!Tool)
    return;
  // Runs for a change of the inner tab, for opening the outer one and from DoShow while that tab
  // is on show, so the same sheet can come up here repeatedly.
  TTabSheet* Active = PagePaspartou->ActivePage();
  if (Active == TabBorder)
    InsertPenPageOnce(TabBorder, Tool->Pen());
  else if (Active == TabPattern)
    InsertBrushPageOnce(TabPattern, Tool->Brush());
}
