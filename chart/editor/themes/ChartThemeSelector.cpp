#include "chart/editor/themes/ChartThemeSelector.h"

#include "chart/canvas/GDIPlusCanvas.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/EditColor.h"
#include "chart/core/BackImage.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartSeries.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ColorPalettes.h"
#include "chart/core/CustomChart.h"
#include "chart/core/EditorOptions.h"
#include "chart/core/SeriesCreation.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/ChartGrid.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/form/ChartEditForm.h"
#include "chart/io/ChartFile.h"
#include "chart/tools/RotateTool.h"
#include "platform/Bitmap.h"
#include "platform/Buttons.h"
#include "platform/Canvas.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/FormLayout.h"
#include "platform/GraphicControls.h"
#include "platform/GridTypes.h"
#include "platform/ListBox.h"
#include "platform/Menus.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "platform/TreeView.h"
#include "platform/VirtualKeys.h"
#include "platform/WaitWatch.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <QDir>
#include <QFileInfo>
#include <QFontDatabase>
#include <QScopeGuard>

namespace ChartThemeSelectorLocal {

[[maybe_unused]] const TClassInfo& ChartThemeSelectorClass =
    PublishClass<TChartThemeSelector>("TChartThemeSelector", "TForm");

const String ThemeFileExtension = QStringLiteral("zuz");

// The theme file a "Custom" node names.
String ThemeFileOf(const String& Folder, const String& Name)
{
  return Folder + QLatin1Char('/') + Name + QLatin1Char('.') + ThemeFileExtension;
}

using TShowHookFunction = void (*)(TComponent*, TCustomZuzPanel*, TTabSheet*, TPageControl*);

bool IsThemeShowHook(const TZuzEditorShowHook& Hook)
{
  const TShowHookFunction* F = Hook.target<TShowHookFunction>();
  return F && *F == &ZuzThemeShowEditor;
}

} // namespace ChartThemeSelectorLocal

using namespace ChartThemeSelectorLocal;

TChartThemeSelector::TChartThemeSelector(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("Chart Theme Selector"));
  SetClientWidth(520);
  SetClientHeight(380);
  SetPosition(poScreenCenter);

  PanelBottom = MakeEdgePanel(this, this, alBottom, 36);
  BView = MakeControl<TButton>(PanelBottom, 8, 6, 75, 25, QStringLiteral("View"));
  PopupView = new TPopupMenu(this);
  View3D1 = new TMenuItem(this);
  View3D1->SetCaption(QStringLiteral("&View 3D"));
  View3D1->OnClick = [this](TObject*) { View3DClick(); };
  Scale1 = new TMenuItem(this);
  Scale1->SetCaption(QStringLiteral("&Scale"));
  Scale1->SetChecked(true);
  Scale1->OnClick = [this](TObject*) { ScaleClick(); };
  PopupView->Items()->Add(View3D1);
  PopupView->Items()->Add(Scale1);
  BView->OnClick = [this](TObject*) {
    const TPoint P = BView->ClientToScreen(TPoint{0, BView->Height()});
    PopupView->Popup(P.X, P.Y);
  };
  BSaveAs = MakeControl<TButton>(PanelBottom, 90, 6, 75, 25, QStringLiteral("&Save as..."));
  BSaveAs->SetEnabled(false);
  BSaveAs->OnClick = [this](TObject*) { BSaveAsClick(); };
  // OK and Cancel keep to the right edge at any width: the chart editor
  // embeds the page beside its tree, narrower than the dialog.
  PanelButtons = MakeControl<TPanel>(PanelBottom, 356, 0, 164, 36);
  PanelButtons->SetAlign(alRight);
  PanelButtons->SetBevelOuter(bvNone);
  BOK = MakeOkButton(PanelButtons, 0, 6);
  BOK->SetEnabled(false);
  BOK->OnClick = [this](TObject*) { BOKClick(); };
  Button2 = MakeCancelButton(PanelButtons, 82, 6);
  Button2->SetModalResult(mrCancel);

  PageControl1 = MakeControl<TPageControl>(this, 0, 0, 520, 344);
  PageControl1->SetAlign(alClient);
  TabGallery = AddTabSheet(PageControl1, QStringLiteral("Gallery"));
  TabPreview = AddTabSheet(PageControl1, QStringLiteral("Preview"));
  TabPalette = AddTabSheet(PageControl1, QStringLiteral("Palette"));
  TabFonts = AddTabSheet(PageControl1, QStringLiteral("Fonts"));
  TabColors = AddTabSheet(PageControl1, QStringLiteral("Colors"));

  ChartGalleryPanel1 = new TChartGalleryPanel(this);
  ChartGalleryPanel1->SetParent(TabGallery);
  ChartGalleryPanel1->SetAlign(alClient);
  ChartGalleryPanel1->SetNumCols(2);
  ChartGalleryPanel1->SetColor(clWhite);
  ChartGalleryPanel1->OnChangeChart = [this](TObject*) { GalleryChangeChart(); };
  // Only the sheet changes: the preview already wears the chosen theme,
  // which a fresh copy of the chart would wipe off.
  ChartGalleryPanel1->OnSelectedChart = [this](TObject*) { PageControl1->SetActivePage(TabPreview); };

  PageControl2 = MakeControl<TPageControl>(TabPreview, 0, 0, 150, 300);
  PageControl2->SetAlign(alLeft);
  TabThemes = AddTabSheet(PageControl2, QStringLiteral("Themes"));
  LBThemes = MakeControl<TTreeView>(TabThemes, 0, 0, 140, 280);
  LBThemes->SetAlign(alClient);
  LBThemes->SetReadOnly(true);
  LBThemes->SetHideSelection(false);
  LBThemes->OnChange = [this](TObject*, TTreeNode*) { LBThemesClick(); };
  PreviewChart = new TChart(this);
  PreviewChart->SetParent(TabPreview);
  PreviewChart->SetAlign(alClient);
  PreviewChart->SetAllowPanning(pmNone);
  PreviewChart->SetAllowZoom(false);
  // Anti-aliased whatever the options make the charts' default canvas.
  PreviewChart->SetInternalCanvas(std::make_unique<TGDIPlusCanvas>());
  ScaledChart = new TPaintBox(this);
  ScaledChart->SetParent(TabPreview);
  ScaledChart->SetAlign(alClient);
  ScaledChart->OnPaint = [this](TObject*) { PaintScaled(); };

  TLabel* LPalette = MakeLabel(TabPalette, 8, 8, QStringLiteral("&Color palette:"));
  LBPalette = MakeControl<TListBox>(TabPalette, 8, 24, 160, 270);
  LPalette->SetFocusControl(LBPalette);
  LBPalette->OnClick = [this](TObject*) { LBPaletteClick(); };
  ChartGrid1 = new TChartGrid(this);
  ChartGrid1->SetParent(TabPalette);
  ChartGrid1->SetBounds(180, 24, 200, 270);
  ChartGrid1->SetShowLabels(false);
  ChartGrid1->SetShowColors(true);
  ChartGrid1->OnChangeColor = [this](TObject*) { ChartGrid1ChangeColor(); };
  // The grid takes no typed values, which makes it read-only to its own
  // double click and keys: the palette's colours stay editable here all
  // the same, by a double click and by the space bar (Return stays the
  // dialog's).
  const auto EditPaletteColor = [this] {
    if (ChartGrid1->Col() != ChartGrid1->ColorsColumn())
      return false;
    ChartGrid1->ChangeColor();
    return true;
  };
  ChartGrid1->OnDblClick = [EditPaletteColor](TObject*) { EditPaletteColor(); };
  ChartGrid1->OnKeyDown = [EditPaletteColor](TObject*, uint16_t& Key, TShiftState Shift) {
    if (Key == VK_SPACE && !(Shift & ssCtrl) && EditPaletteColor())
      Key = 0;
  };

  LBFonts = MakeControl<TListBox>(TabFonts, 8, 8, 220, 290);
  // Each name in its own font, so that the user sees what it gives.
  LBFonts->SetStyle(TListBox::lbOwnerDrawFixed);
  LBFonts->SetItemHeight(20);
  LBFonts->OnDrawItem = [this](TWinControl*, int32_t Index, const TRect& Rect, TOwnerDrawState State) {
    TCanvas* C = LBFonts->ItemCanvas();
    const bool Selected = (State & odSelected) != 0;
    C->Brush()->SetColor(Selected ? clHighlight : clWindow);
    C->Brush()->SetStyle(bsSolid);
    C->FillRect(Rect);
    if (Index < 0 || Index >= LBFonts->Items()->Count())
      return;
    C->Font()->SetName(LBFonts->Items()->Strings(Index));
    C->Font()->SetSize(10);
    C->Font()->SetColor(Selected ? clHighlightText : clWindowText);
    C->Brush()->SetStyle(bsClear);
    C->TextOut(Rect.Left + 2, Rect.Top + 2, LBFonts->Items()->Strings(Index));
  };
  LBFonts->OnClick = [this](TObject*) { LBFontsClick(); };
  TLabel* LBPlusCaption = MakeLabel(TabFonts, 240, 12, QStringLiteral("&Size:"));
  BPlus = MakeControl<TButton>(TabFonts, 280, 8, 25, 25, QStringLiteral("+"));
  LBPlusCaption->SetFocusControl(BPlus);
  BPlus->OnClick = [this](TObject*) { FontSizeClick(1); };
  BMinus = MakeControl<TButton>(TabFonts, 310, 8, 25, 25, QStringLiteral("-"));
  BMinus->OnClick = [this](TObject*) { FontSizeClick(-1); };

  MakeLabel(TabColors, 8, 8, QStringLiteral("Schemes:"));
  LBColors = MakeControl<TListBox>(TabColors, 8, 24, 300, 270);
  LBColors->SetStyle(TListBox::lbOwnerDrawFixed);
  LBColors->SetItemHeight(32);
  LBColors->OnDrawItem = [this](TWinControl*, int32_t Index, const TRect& Rect, TOwnerDrawState) {
    DrawColorsItem(Index, Rect);
  };
  LBColors->OnClick = [this](TObject*) { LBColorsClick(); };
  LBColors->OnDblClick = [this](TObject*) {
    const TPoint P = LBColors->ScreenToClient(MouseCursorPos());
    EditSchemeColor(LBColors->ItemAtPos(P, true), P.X);
  };
  LOffset = MakeLabel(TabColors, 320, 24, QStringLiteral("&Offset:"));
  TBOffset = MakeTrackBar(TabColors, 316, 40, 150, 30, 0, 4, 1);
  LOffset->SetFocusControl(TBOffset);
  TBOffset->OnChange = [this](TObject*) {
    if (!IChangingColors)
      LBColorsClick();
  };

  for (TTabSheet* Sheet : {TabPalette, TabFonts, TabColors})
    Sheet->OnResize = [this](TObject*) { FitSheets(); };
  FitSheets();

  // The preview sheet first, so that its chart has a size for the copy.
  PageControl1->SetActivePage(TabPreview);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  CheckScale();
}

// The palette series goes before the grid that shows it, which forgets it
// through its free notification.
TChartThemeSelector::~TChartThemeSelector() = default;

String TChartThemeSelector::ClassName() const { return QStringLiteral("TChartThemeSelector"); }

void TChartThemeSelector::Notification(TComponent* AComponent, TOperation Operation)
{
  TForm::Notification(AComponent, Operation);
  // The chart freed elsewhere: every button tests for a chart before it
  // reaches one, so the page changes nothing more.
  if (Operation == opRemove && AComponent == Chart)
    Chart = nullptr;
}

TChartThemeSelector* TChartThemeSelector::CreateEditor(TComponent* AOwner, TCustomChart* AChart)
{
  auto* S = new TChartThemeSelector(AOwner);
  S->SetReference(S->Chart, AChart);
  S->Button2->SetVisible(false);
  S->BOK->SetLeft(S->Button2->Left());
  S->BOK->SetModalResult(mrNone);
  S->BOK->SetCaption(QStringLiteral("&Apply"));
  S->SetAlign(alClient);
  // The tree itself, inside the inner tabs' frame, is 100 pixels wide.
  S->PageControl2->SetWidth(100 + S->PageControl2->Width() - S->LBThemes->Width());
  return S;
}

// ---- the themes tree -----------------------------------------------------------------------------

TTreeNode* TChartThemeSelector::AddThemeNode(TTreeNode* Parent, const String& Text, TChartThemeClass Theme,
                                             int32_t ImageIndex, const String& File)
{
  FNodes.push_back(std::make_unique<TThemeNode>(TThemeNode{Theme, ImageIndex, File}));
  return LBThemes->AddChild(Parent, Text, reinterpret_cast<TObject*>(FNodes.back().get()));
}

const TChartThemeSelector::TThemeNode* TChartThemeSelector::NodeData(const TTreeNode* Node) const
{
  if (!Node)
    return nullptr;
  for (const auto& N : FNodes)
    if (reinterpret_cast<TObject*>(N.get()) == Node->Data())
      return N.get();
  return nullptr;
}

int32_t TChartThemeSelector::ImageIndexOf(const TTreeNode* Node) const
{
  const TThemeNode* D = NodeData(Node);
  return D ? D->ImageIndex : -1;
}

TTreeNode* TChartThemeSelector::NodeOfImage(int32_t ImageIndex) const
{
  if (ImageIndex == CurrentThemeImage)
    return ICurrent;
  for (TTreeNode* Group : {IBasic, ICustom})
    for (int32_t I = 0; Group && I < Group->Count(); ++I)
      if (ImageIndexOf(Group->Item(I)) == ImageIndex)
        return Group->Item(I);
  return nullptr;
}

TChartThemeClass TChartThemeSelector::SelectedTheme() const
{
  const TTreeNode* N = LBThemes->Selected();
  if (!N || N == ICurrent || N->Count() > 0)
    return nullptr;
  const TThemeNode* D = NodeData(N);
  return D ? D->Theme : nullptr;
}

void TChartThemeSelector::ApplyThemeTo(TTreeNode* Node, TCustomChart* AChart)
{
  const TThemeNode* D = NodeData(Node);
  if (!D || !AChart)
    return;
  if (D->Theme) {
    const int32_t Palette = LBPalette->ItemIndex() > 0 ? LBPalette->ItemIndex() - 1 : -1;
    ApplyChartTheme(D->Theme, AChart, Palette);
  } else {
    const String File = D->File.isEmpty() ? ThemeFileOf(TThemesList::ThemesPath(), Node->Text()) : D->File;
    try {
      TThemesList::Apply(AChart, File);
    } catch (const Exception& E) {
      // The reader's own words do not say which of the folder's files is bad.
      throw ChartException(QStringLiteral("The theme file \"%1\" cannot be read: %2").arg(File, E.Message()));
    }
  }
}

void TChartThemeSelector::AddChartThemesTree(TTreeNode* Basic, TTreeNode* Custom)
{
  const int32_t Registered = ChartThemes ? ChartThemes->Count() : 0;
  for (int32_t I = 0; I < Registered; ++I) {
    const TChartThemeClass T = ChartThemes->GetTheme(I);
    AddThemeNode(Basic, T(nullptr)->Description(), T, I);
  }
  const String Folder = TThemesList::ThemesPath();
  if (Folder.isEmpty())
    return;
  const QFileInfoList Files =
      QDir(Folder).entryInfoList({QStringLiteral("*.") + ThemeFileExtension}, QDir::Files, QDir::Name);
  for (int32_t I = 0; I < Files.size(); ++I)
    AddThemeNode(Custom, Files[I].completeBaseName(), nullptr, Registered + I, Files[I].filePath());
}

void TChartThemeSelector::DoShow()
{
  // Each show starts over from the chart's current look (the user back on
  // the editor's "Themes" tab included), with the themes listed anew: a
  // file saved meanwhile is there.
  LBThemes->Clear();
  FNodes.clear();
  ICurrent = AddThemeNode(nullptr, QStringLiteral("Current"), nullptr, CurrentThemeImage);
  IBasic = LBThemes->AddChild(nullptr, QStringLiteral("Standard"));
  ICustom = LBThemes->AddChild(nullptr, QStringLiteral("Custom"));
  AddChartThemesTree(IBasic, ICustom);
  IBasic->SetExpanded(true);
  LBThemes->SetSelected(ICurrent);
  LBThemesClick();
  BOK->SetEnabled(false);
  ZuzTranslateControl(this);
  TForm::DoShow();
}

bool TChartThemeSelector::CanCloseWithChanges()
{
  if (!BOK->Enabled())
    return true;
  // Program code may free the page while the question waits (the editor
  // holding it going): the answer then applies nothing.
  const TWaitWatch Page(this);
  const TModalResult Answer = YesNoCancelDialogExecute(QStringLiteral("Apply Changes ?"));
  if (Page.Freed())
    return false;
  switch (Answer) {
  case mrYes:
    BOKClick();
    return !BOK->Enabled();
  case mrNo:
    BOK->SetEnabled(false);
    return true;
  default:
    return false;
  }
}

bool TChartThemeSelector::CloseQuery() { return CanCloseWithChanges() && TForm::CloseQuery(); }

// ---- preview ---------------------------------------------------------------------------------------

void TChartThemeSelector::LBThemesClick()
{
  BOK->SetEnabled(false);
  TTreeNode* N = LBThemes->Selected();
  // Also for a group node, which previews nothing: saving stays with
  // "Current" alone, whichever node was chosen before.
  BSaveAs->SetEnabled(N && N == ICurrent);
  if (!N || N->Count() > 0 || N == IBasic || N == ICustom)
    return;
  if (N == ICurrent) {
    InitPreviewChart();
  } else {
    ApplyThemeTo(N, PreviewChart);
    BOK->SetEnabled(true);
  }
  RefreshColorGrid();
  RepaintScaled();
  ISelecting = true;
  const auto Done = qScopeGuard([this] { ISelecting = false; });
  SelectAtGallery(N);
}

// "Current" has no thumbnail of its own: none is marked for it, and the
// one marked for a theme chosen before is marked no more. Taking the first
// one instead would mark another theme's picture as the chosen look, and
// its change of thumbnail would turn "&Save as..." off while "Current" is
// the node chosen; a picture left marked would not choose its theme when
// clicked, the click changing nothing.
void TChartThemeSelector::SelectAtGallery(TTreeNode* Node)
{
  if (ChartGalleryPanel1->ChartCount() == 0 || !Node || Node->Count() > 0)
    return;
  const int32_t Image = ImageIndexOf(Node);
  for (TGalleryChart* C : ChartGalleryPanel1->Charts())
    if (C->Tag() == Image) {
      ChartGalleryPanel1->SelectChart(C);
      return;
    }
  ChartGalleryPanel1->SetSelectedChart(nullptr);
}

void TChartThemeSelector::BOKClick()
{
  if (Chart) {
    Chart->SetView3D(View3D1->Checked());
    TTreeNode* N = LBThemes->Selected();
    if (N && N != ICurrent && N->Count() == 0 && N != IBasic && N != ICustom)
      ApplyThemeTo(N, Chart);
  }
  BOK->SetEnabled(false);
}

void TChartThemeSelector::InitPreviewChart()
{
  // The series are the page's copies of the chart's: each new copy takes
  // the place of the last, or the page would keep every one until freed.
  PreviewChart->FreeAllSeries();
  if (!Chart)
    return;
  CloneChart(PreviewChart, Chart, this, false);
  // The copy takes the chart's tools' place: the preview turns with the
  // mouse all the same.
  auto* Rotate = new TRotateTool(this);
  PreviewChart->Tools().Add(Rotate);
  CheckScale();
  View3D1->SetChecked(Chart->View3D());
}

void TChartThemeSelector::CheckScale()
{
  if (Scale1->Checked()) {
    PreviewChart->SetAlign(alNone);
    if (Chart)
      PreviewChart->SetBounds(0, 0, Chart->Width(), Chart->Height());
    PreviewChart->SetVisible(false);
    ScaledChart->SetVisible(true);
  } else {
    PreviewChart->SetAlign(alClient);
    PreviewChart->SetVisible(true);
    ScaledChart->SetVisible(false);
  }
}

void TChartThemeSelector::RepaintScaled()
{
  if (Scale1->Checked())
    ScaledChart->Invalidate();
}

void TChartThemeSelector::PaintScaled()
{
  if (!Scale1->Checked() || PreviewChart->Width() <= 0 || PreviewChart->Height() <= 0)
    return;
  std::unique_ptr<TBitmap> Full = PreviewChart->ZuzCreateBitmap();
  TBitmap Scaled(ScaledChart->Width(), ScaledChart->Height());
  SmoothStretch(Full.get(), &Scaled);
  ScaledChart->Canvas()->Draw(0, 0, &Scaled);
}

// ---- sheets ----------------------------------------------------------------------------------------

void TChartThemeSelector::PageControl1Change()
{
  TTabSheet* Active = PageControl1->ActivePage();
  if (Active == TabPalette) {
    if (LBPalette->Items()->Count() == 0) {
      ColorPalettes().AddTo(LBPalette->Items(), true);
      LBPalette->SetItemIndex(0);
    }
    if (!ChartGrid1->Series()) {
      PaletteSeries = std::make_unique<TChartSeries>(nullptr);
      PaletteSeries->YValues()->SetName(QStringLiteral("Index"));
      ChartGrid1->SetSeries(PaletteSeries.get());
      ChartGrid1->SetShowFields(false);
      ChartGrid1->SetAllowAppend(false);
      ChartGrid1->SetOptions(ChartGrid1->Options() & ~EditingOption);
      ChartGrid1->SetColWidths(2, 90);
    }
    RefreshColorGrid();
  } else if (Active == TabPreview) {
    InitPreviewChart();
  } else if (Active == TabGallery) {
    RecreateGallery();
  } else if (Active == TabFonts) {
    const TPageFilling Filling(IChangingFonts);
    if (LBFonts->Items()->Count() == 0)
      for (const QString& F : QFontDatabase::families())
        LBFonts->Items()->Add(F);
    if (Chart)
      LBFonts->SetItemIndex(LBFonts->Items()->IndexOf(Chart->Legend()->Font()->Name()));
  } else if (Active == TabColors) {
    const TPageFilling Filling(IChangingColors);
    if (LBColors->Items()->Count() == 0) {
      LBColors->Items()->Add(QStringLiteral("Current"));
      for (size_t I = 0; I < ZuzColorSchemes.size(); ++I)
        LBColors->Items()->Add(QStringLiteral("Scheme ") + IntToStr(int32_t(I) + 1));
    }
    LBColors->SetItemIndex(FindCurrentColors());
  }
}

int32_t TChartThemeSelector::FindCurrentColors()
{
  ICurrentColors.clear();
  if (!Chart)
    return 0;
  ICurrentColors = {Chart->Legend()->Color(), Chart->Legend()->Pen()->Color(), Chart->Legend()->Font()->Color(),
                    Chart->BackWall()->Color(), Chart->BottomWall()->Color()};
  for (size_t I = 0; I < ZuzColorSchemes.size(); ++I) {
    const TColorArray& S = ZuzColorSchemes[I];
    if (S.size() >= 5 && std::equal(ICurrentColors.begin(), ICurrentColors.end(), S.begin())) {
      ICurrentColors = S;
      return int32_t(I) + 1;
    }
  }
  return 0;
}

TColorArray TChartThemeSelector::SchemeOfEntry(int32_t Index) const
{
  if (Index <= 0)
    return ICurrentColors;
  return size_t(Index) <= ZuzColorSchemes.size() ? ZuzColorSchemes[size_t(Index) - 1] : TColorArray();
}

void TChartThemeSelector::RefreshColorGrid()
{
  if (!PaletteSeries)
    return;
  PaletteSeries->Clear();
  const TColorArray& Colors = PreviewChart->ColorPalette.empty() ? ZuzColorPalette : PreviewChart->ColorPalette;
  for (size_t I = 0; I < Colors.size(); ++I)
    PaletteSeries->Add(double(I), String(), Colors[I]);
  ChartGrid1->RecalcDimensions();
  ChartGrid1->Invalidate();
}

void TChartThemeSelector::ChartGrid1ChangeColor()
{
  if (!PaletteSeries)
    return;
  const int32_t Row = ChartGrid1->Row() - ChartGrid1->FirstRowNum();
  if (Row < 0 || Row >= PaletteSeries->Count())
    return;
  // A preview on the library's palette has none of its own: it takes a
  // copy first, so that the edit changes the preview only.
  if (PreviewChart->ColorPalette.empty())
    PreviewChart->ColorPalette = ZuzColorPalette;
  if (size_t(Row) >= PreviewChart->ColorPalette.size())
    return;
  PreviewChart->ColorPalette[size_t(Row)] = PaletteSeries->ValueColor(Row);
  PreviewChart->Invalidate();
  RepaintScaled();
  BOK->SetEnabled(true);
}

void TChartThemeSelector::LBPaletteClick()
{
  const int32_t I = LBPalette->ItemIndex();
  if (I > 0)
    PreviewChart->SetColorPaletteIndex(I - 1);
  else
    LBThemesClick();
  RepaintScaled();
  RefreshColorGrid();
  BOK->SetEnabled(true);
}

void TChartThemeSelector::LBFontsClick()
{
  if (IChangingFonts || !Chart || LBFonts->ItemIndex() < 0)
    return;
  TThemesList::ApplyFont(Chart, LBFonts->Items()->Strings(LBFonts->ItemIndex()));
  RepaintScaled();
}

void TChartThemeSelector::FontSizeClick(int32_t Delta)
{
  if (IChangingFonts || !Chart)
    return;
  TThemesList::ApplyFontSizeDelta(Chart, float(Delta));
  if (Delta > 0)
    RepaintScaled();
}

void TChartThemeSelector::LBColorsClick()
{
  if (IChangingColors || !Chart || LBColors->ItemIndex() < 0)
    return;
  TThemesList::ApplyColors(Chart, SchemeOfEntry(LBColors->ItemIndex()), TBOffset->Position());
}

void TChartThemeSelector::DrawColorsItem(int32_t Index, const TRect& Rect)
{
  TCanvas* C = LBColors->ItemCanvas();
  const TColorArray Colors = SchemeOfEntry(Index);
  if (Colors.empty())
    return;
  const int32_t N = int32_t(Colors.size());
  const int32_t W = (Rect.Width() - 2) / N - 2;
  const int32_t H = Rect.Height() - 4;
  C->Pen()->SetColor(clBlack);
  for (int32_t I = 0; I < N; ++I) {
    const int32_t L = Rect.Left + (W + 2) * I + 2;
    C->Brush()->SetColor(Colors[size_t(I)]);
    C->Brush()->SetStyle(bsSolid);
    C->Rectangle(L, Rect.Top + 2, L + W, Rect.Top + 2 + H);
  }
}

void TChartThemeSelector::FitSheets()
{
  // The chart editor embeds the page in less room than the dialog has: a
  // list taller than its sheet would never show its last entries, and a
  // track bar past the right side could not be dragged to its end.
  constexpr int32_t Margin = 8, UnderCaption = 24, Lowest = 40;
  const int32_t ListHeight = std::max(Lowest, TabPalette->ClientHeight() - UnderCaption - Margin);
  LBPalette->SetHeight(ListHeight);
  ChartGrid1->SetHeight(ListHeight);
  LBFonts->SetHeight(std::max(Lowest, TabFonts->ClientHeight() - 2 * Margin));
  LBColors->SetHeight(std::max(Lowest, TabColors->ClientHeight() - UnderCaption - Margin));
  const int32_t ColorsWidth =
      std::clamp(TabColors->ClientWidth() - TBOffset->Width() - 2 * Margin - LBColors->Left(), 120, 300);
  LBColors->SetWidth(ColorsWidth);
  LOffset->SetLeft(LBColors->Left() + ColorsWidth + 12);
  TBOffset->SetLeft(LBColors->Left() + ColorsWidth + 8);
}

void TChartThemeSelector::EditSchemeColor(int32_t Index, int32_t X)
{
  if (Index < 0 || size_t(Index) > ZuzColorSchemes.size())
    return;
  // The first entry's boxes are the chart's current colours.
  TColorArray& Scheme = Index == 0 ? ICurrentColors : ZuzColorSchemes[size_t(Index) - 1];
  if (Scheme.empty())
    return;
  // The boxes as DrawColorsItem lays them out in the entry's own rectangle,
  // which a vertical scroll bar makes narrower than the list.
  const TRect Item = LBColors->ItemRect(Index);
  const int32_t N = int32_t(Scheme.size());
  const int32_t W = (Item.Width() - 2) / N - 2;
  const int32_t At = X - Item.Left - 2;
  if (W <= 0 || At < 0 || At >= (W + 2) * N - 2)
    return;
  const int32_t Box = At / (W + 2);
  TColor C = Scheme[size_t(Box)];
  // Program code may free the page (the chart editor holding it) while the
  // colour dialog waits: the scheme of its first entry went with it.
  const TWaitWatch Page(this);
  if (!EditColorDialog(this, C, {}) || Page.Freed())
    return;
  Scheme[size_t(Box)] = C;
  LBColors->SetItemIndex(Index);
  LBColorsClick();
  LBColors->Invalidate();
}

// ---- gallery ---------------------------------------------------------------------------------------

void TChartThemeSelector::RecreateGallery()
{
  ChartGalleryPanel1->FreeAllCharts();
  for (TTreeNode* Group : {IBasic, ICustom})
    for (int32_t I = 0; Group && I < Group->Count(); ++I)
      AddToGallery(Group->Item(I));
  ChartGalleryPanel1->ResizeCharts();
  ISelecting = true;
  const auto Done = qScopeGuard([this] { ISelecting = false; });
  SelectAtGallery(LBThemes->Selected());
}

void TChartThemeSelector::AddToGallery(TTreeNode* Node)
{
  auto* G = new TGalleryChart(this);
  G->SetTag(ImageIndexOf(Node));
  G->Title()->SetCaption(Node->Text());
  G->Axes().SetVisible(false);
  G->SetTabStop(false);
  G->SetView3D(false);
  try {
    CreatePreview(G, Node);
  } catch (const Exception&) {
    // A theme file that cannot be read has no thumbnail; the files after it
    // still have theirs, and choosing it in the tree says what is wrong.
    delete G;
    return;
  }
  ChartGalleryPanel1->Charts().push_back(G);
  G->SetParent(ChartGalleryPanel1);
  ChartGalleryPanel1->FinishAdd(G, false);
}

void TChartThemeSelector::CreatePreview(TGalleryChart* Gallery, TTreeNode* Node)
{
  if (!Chart)
    return;
  TChart Temp(nullptr);
  Temp.SetBounds(0, 0, std::max(Chart->Width(), 100), std::max(Chart->Height(), 80));
  CloneChart(&Temp, Chart, &Temp, false);
  if (Temp.SeriesCount() > 0 && Temp.GetSeries(0)->Count() == 0)
    Temp.GetSeries(0)->FillSampleValues();
  if (Node != ICurrent)
    ApplyThemeTo(Node, &Temp);
  Temp.SetView3D(View3D1->Checked());
  std::unique_ptr<TBitmap> Picture = Temp.ZuzCreateBitmap();
  Gallery->BackImage()->Assign(Picture.get());
  Gallery->SetBackImageInside(true);
  Gallery->SetBackImageMode(pbmStretch);
}

void TChartThemeSelector::GalleryChangeChart()
{
  TGalleryChart* G = ChartGalleryPanel1->SelectedChart();
  if (!G)
    return;
  BSaveAs->SetEnabled(G->Tag() == CurrentThemeImage);
  if (ISelecting)
    return;
  if (TTreeNode* N = NodeOfImage(int32_t(G->Tag()))) {
    LBThemes->SetSelected(N);
    LBThemesClick();
  }
}

// ---- view menu and saving --------------------------------------------------------------------------

void TChartThemeSelector::View3DClick()
{
  View3D1->SetChecked(!View3D1->Checked());
  PreviewChart->SetView3D(View3D1->Checked());
  RepaintScaled();
  if (PageControl1->ActivePage() == TabGallery)
    RecreateGallery();
  BOK->SetEnabled(true);
}

void TChartThemeSelector::ScaleClick()
{
  Scale1->SetChecked(!Scale1->Checked());
  CheckScale();
}

String TChartThemeSelector::UniqueThemeName(const String& Folder)
{
  const String Base = QStringLiteral("My Theme");
  String Name = Base;
  for (int32_t N = 1; QFileInfo::exists(ThemeFileOf(Folder, Name)); ++N)
    Name = Base + QLatin1Char(' ') + IntToStr(N);
  return Name;
}

void TChartThemeSelector::BSaveAsClick()
{
  if (!Chart)
    return;
  String Folder = TThemesList::ThemesPath();
  // The page itself may be freed with the chart editor while the user is
  // asked: nothing of it is touched after that.
  const TWaitWatch Page(this);
  if (Folder.isEmpty()) {
    if (!ZuzSelectFolder(QStringLiteral("Select folder"), String(), Folder) || Page.Freed())
      return;
    ZuzSaveStringOption(QStringLiteral("VCLThemesPath"), Folder);
  }
  if (!QDir(Folder).exists())
    return;
  String Name = UniqueThemeName(Folder);
  // The chart may be freed while the user is asked: nothing to save.
  if (!InputQuery(QStringLiteral("New Chart"), QStringLiteral("Chart Name:"), Name) || Page.Freed() || Name.isEmpty() ||
      !Chart)
    return;
  // The name is joined to the folder: one that names another folder would
  // write, or replace, a file outside the themes.
  if (ExtractFileName(Name) != Name || Name == QLatin1String(".") || Name == QLatin1String(".."))
    throw ChartException(QStringLiteral("A theme name cannot hold \"/\" nor be \".\" or \"..\": \"%1\"").arg(Name));
  // Saved as the name the node will read: a dot in the name is no
  // extension of the file's own.
  SaveChartToFile(Chart, ThemeFileOf(Folder, Name), false);
  int32_t Image = ChartThemes ? ChartThemes->Count() : 0;
  for (int32_t I = 0; I < ICustom->Count(); ++I)
    Image = std::max(Image, ImageIndexOf(ICustom->Item(I)) + 1);
  AddThemeNode(ICustom, Name, nullptr, Image);
}

// ---- entry points ----------------------------------------------------------------------------------

TChartThemeClass ChartThemeSelector(TCustomChart* AChart)
{
  TChartThemeSelector S(nullptr);
  S.SetReference(S.Chart, AChart);
  return ZuzShowModalDialog(&S) == mrOk ? S.SelectedTheme() : nullptr;
}

void ZuzThemeShowEditor(TComponent* AOwner, TCustomZuzPanel* APanel, TTabSheet* ASheet, TPageControl* APage)
{
  auto* C = dynamic_cast<TCustomChart*>(APanel);
  if (!C || !APage)
    return;
  TTabSheet* Active = APage->ActivePage();
  const auto Restore = qScopeGuard([&] { APage->SetActivePage(Active); });
  if (!ASheet) {
    for (int32_t I = 0; I < APage->PageCount(); ++I)
      if (APage->Pages(I)->Caption() == ZuzMsg_Themes)
        return;
    auto* Sheet = new TTabSheet(AOwner);
    Sheet->SetCaption(ZuzMsg_Themes);
    Sheet->SetPageControl(APage);
    return;
  }
  if (ASheet->Caption() != ZuzMsg_Themes)
    return;
  // The editor turned to another chart: the selector of the earlier one
  // (perhaps freed by now) goes, and the sheet is filled for this one.
  for (int32_t I = ASheet->ControlCount() - 1; I >= 0; --I)
    if (auto* Old = dynamic_cast<TChartThemeSelector*>(ASheet->Controls(I)); Old && Old->Chart != C)
      delete Old;
  if (ASheet->ControlCount() > 0)
    return;
  TChartThemeSelector* S = TChartThemeSelector::CreateEditor(AOwner, C);
  AddFormTo(S, ASheet, C);
  S->Realign();
}

void InitializeChartThemeSelector()
{
  InitializeChartThemes();
  auto& Hooks = ZuzEditorShowHooks();
  if (std::none_of(Hooks.begin(), Hooks.end(), IsThemeShowHook))
    Hooks.push_back(TShowHookFunction(&ZuzThemeShowEditor));
}

void FinalizeChartThemeSelector()
{
  auto& Hooks = ZuzEditorShowHooks();
  Hooks.erase(std::remove_if(Hooks.begin(), Hooks.end(), IsThemeShowHook), Hooks.end());
}
