#include "chart/editor/PenDialog.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ZuzCanvas.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartAxes.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ZuzConst.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorForms.h"
#include "platform/WaitWatch.h"
#include "platform/FormLayout.h"
#include "chart/editor/SubPages.h"
#include "chart/editor/GradientEditor.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "platform/ExtCtrls.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"
#include "chart/core/EditorOptions.h"

#include <QFile>

#include <climits>
#include <tuple>

#include <QScopeGuard>

namespace {

[[maybe_unused]] const TClassInfo& PenDialogClass = PublishClass<TPenDialog>("TPenDialog", "TForm");
[[maybe_unused]] const TClassInfo& ButtonPenClass = PublishClass<TButtonPen>("TButtonPen", "TZuzButton");

constexpr TColor PenDefaultColor = clDefault;

} // namespace

// ---------------------------------------------------------------------------
// TPenDialog

TPenDialog::TPenDialog(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("Border Editor"));
  SetBorderStyle(bsDialog);
  SetBorderIcons(BorderIconBit(biSystemMenu));
  SetClientWidth(336);
  SetClientHeight(337);
  SetColor(clBtnFace);

  PanelButtons = MakeEdgePanel(this, this, alBottom, 36);
  BOk = MakeOkButton(PanelButtons, 170, 6);
  BCancel = MakeCancelButton(PanelButtons, 252, 6);
  BCancel->OnClick = [this](TObject*) { BCancelClick(); };

  PageControl1 = new TPageControl(this);
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);
  TabFormat = AddTabSheet(PageControl1, QStringLiteral("Format"));
  TabStyle = AddTabSheet(PageControl1, QStringLiteral("Style"));
  TabConnections = AddTabSheet(PageControl1, QStringLiteral("Connections"));
  TabGradient = AddTabSheet(PageControl1, QStringLiteral("Gradient"));
  TabGradient->OnShow = [this](TObject*) { MakeGradientPage(); };

  // Format
  CBVisible = MakeControl<TCheckBox>(TabFormat, 8, 8, 120, 17, QStringLiteral("&Visible"));
  CBVisible->OnClick = [this](TObject*) {
    if (TZuzPen* P = ChartPen(); P && Showing() && P->Visible() != CBVisible->Checked()) {
      P->SetVisible(CBVisible->Checked());
      ChangedPen();
    }
  };
  BColor = MakeControl<TButtonColor>(TabFormat, 8, 32, 100, 25, QStringLiteral("&Color..."));
  BColor->OnClick = [this](TObject*) { BColorClick(); };
  CBDefColor = MakeControl<TCheckBox>(TabFormat, 120, 36, 130, 17, QStringLiteral("&Default Color"));
  CBDefColor->OnClick = [this](TObject*) {
    if (!ThePen || !CBDefColor->Checked() || ThePen->Color() == PenDefaultColor)
      return;
    ThePen->SetColor(PenDefaultColor);
    BColor->Invalidate();
    // The owner's colour has no transparency of its own to show.
    TBTransp->SetPosition(0);
    PrepareDefColor();
  };
  LTransp = MakeLabel(TabFormat, 8, 70, QStringLiteral("&Transparency:"));
  TBTransp = MakeTrackBar(TabFormat, 8, 86, 200, 30, 0, 255, 10);
  LTransp->SetFocusControl(TBTransp);
  TBTransp->OnChange = [this](TObject*) {
    if (!ThePen || ThePen->Color() == PenDefaultColor)
      return;
    const TColor C = TZuzCanvas::ColorFrom(ThePen->Color(), static_cast<uint8_t>(TBTransp->Position()));
    if (C == ThePen->Color())
      return;
    // Not counted as a change: Cancel keeps the transparency.
    ThePen->SetColor(C);
    BColor->Invalidate();
  };
  LWidth = MakeLabel(TabFormat, 8, 124, QStringLiteral("&Width:"));
  TBSize = MakeTrackBar(TabFormat, 8, 140, 200, 30, 0, 100, 5);
  LWidth->SetFocusControl(TBSize);
  LSize = MakeControl<TLabel>(TabFormat, 216, 146, 30, 13, QStringLiteral("1"));
  TBSize->OnChange = [this](TObject*) {
    LSize->SetCaption(IntToStr(TBSize->Position()));
    // A width beyond the track bar's range, shown by RefreshPen, stays in
    // the pen: showing a pen never writes it.
    if (!ThePen || ISelecting || ThePen->Width() == TBSize->Position())
      return;
    ThePen->SetWidth(TBSize->Position());
    EnablePenStyle();
    ChangedPen();
  };

  // Style
  CBStyle = MakeControl<TComboBox>(TabStyle, 8, 8, 150, 21);
  CBStyle->SetStyle(csOwnerDrawFixed);
  CBStyle->SetItemHeight(18);
  CBStyle->OnDrawItem = [this](TWinControl*, int32_t Index, const TRect& R, TOwnerDrawState State) {
    DrawStyleItem(Index, R, State);
  };
  for (const char* S : {"Solid", "Dash", "Dot", "Dash Dot", "Dash Dot Dot"})
    CBStyle->Items()->Add(QString::fromLatin1(S));
  CBStyle->OnChange = [this](TObject*) { CBStyleChange(); };
  LSpace = MakeLabel(TabStyle, 170, 12, QStringLiteral("Sp&ace:"));
  std::tie(ESpace, UDSpace) = MakeEditUpDown(TabStyle, 216, 8, 40);
  LSpace->SetFocusControl(ESpace);
  ESpace->OnChange = [this](TObject*) {
    TZuzPen* P = ChartPen();
    if (!P || !Showing() || ISelecting)
      return;
    const int32_t V = TypedUpDownValue(ESpace, UDSpace);
    if (V == P->SmallSpace())
      return;
    P->SetSmallSpace(V);
    ChangedPen();
  };
  Styles = MakeControl<TChartGalleryPanel>(TabStyle, 8, 40, 310, 200);
  Styles->SetColor(clWhite);
  Styles->SetView3D(false);
  Styles->OnChangeChart = [this](TObject*) {
    if (ISelecting || !Styles->SelectedChart())
      return;
    const int32_t I = Styles->IndexOfChart(Styles->SelectedChart());
    if (I < 0 || I == CBStyle->ItemIndex())
      return;
    CBStyle->SetItemIndex(I);
    CBStyleChange();
  };
  TabStyle->OnShow = [this](TObject*) { BuildStyleGallery(); };

  // Connections
  LEndStyle = MakeLabel(TabConnections, 8, 12, QStringLiteral("&End Style:"));
  CBEndStyle = MakeControl<TComboBox>(TabConnections, 90, 8, 120, 21);
  LEndStyle->SetFocusControl(CBEndStyle);
  CBEndStyle->SetStyle(csDropDownList);
  for (const char* S : {"Round", "Square", "Flat"})
    CBEndStyle->Items()->Add(QString::fromLatin1(S));
  CBEndStyle->OnChange = [this](TObject*) {
    if (TZuzPen* P = ChartPen(); P && CBEndStyle->ItemIndex() >= 0) {
      P->SetEndStyle(static_cast<TPenEndStyle>(CBEndStyle->ItemIndex()));
      ChangedPen();
    }
  };
  LJoinStyle = MakeLabel(TabConnections, 8, 44, QStringLiteral("&Join Style:"));
  CBJoinStyle = MakeControl<TComboBox>(TabConnections, 90, 40, 120, 21);
  LJoinStyle->SetFocusControl(CBJoinStyle);
  CBJoinStyle->SetStyle(csDropDownList);
  for (const char* S : {"Round", "Bevel", "Miter"})
    CBJoinStyle->Items()->Add(QString::fromLatin1(S));
  CBJoinStyle->OnChange = [this](TObject*) {
    if (TZuzPen* P = ChartPen(); P && CBJoinStyle->ItemIndex() >= 0) {
      P->SetJoinStyle(static_cast<TPenJoinStyle>(CBJoinStyle->ItemIndex()));
      ChangedPen();
    }
  };
  PageControl1->SetActivePage(TabFormat);
}

TPenDialog::~TPenDialog() = default;

String TPenDialog::ClassName() const { return QStringLiteral("TPenDialog"); }

TZuzPen* TPenDialog::ChartPen() const { return dynamic_cast<TZuzPen*>(ThePen); }

int32_t TPenDialog::StyleCount() const { return CBStyle->Items()->Count(); }

bool TPenDialog::IsSmallDotsEntry(int32_t Index) const
{
  return ChartPen() && ZuzGeometricPens && Index == 5 && StyleCount() == 6;
}

void TPenDialog::MakeGradientPage()
{
  if (IGradient || !ChartPen())
    return;
  // Not a counted pen change: the fill's gradient tells the pen itself,
  // which repaints its owner, and Cancel leaves it as edited.
  IGradient = TZuzGradientEditor::InsertForm(ChartPen()->Fill()->Gradient(), TabGradient);
}

TPenDialog* TPenDialog::InsertForm(TPen* APen, TWinControl* AParent, bool Filling)
{
  auto* D = new TPenDialog(AParent->Owner());
  const int32_t Whole = D->ClientHeight() - D->PanelButtons->Height();
  D->PanelButtons->SetVisible(false);
  if (Filling)
    D->SetAlign(alClient);
  D->RefreshPen(APen);
  AddFormTo(D, AParent);
  if (!Filling)
    D->SetBounds(0, 0, D->Width(), Whole);
  return D;
}

void TPenDialog::DoShow()
{
  if (!FShownOnce) {
    BackupPen = std::make_unique<TZuzPen>();
    FShownOnce = true;
    ZuzTranslateControl(this);
  }
  if (ThePen) {
    BackupPen->Assign(ThePen);
    if (TZuzPen* P = ChartPen())
      BackupPen->SetVisible(P->Visible());
    RefreshPen(ThePen);
  } else if (FEditedAPen)
    // Shown again with no pen (a series page let go of its series): the
    // controls let go of the pen shown before, its kind's styles included.
    RefreshPen(nullptr);
  else
    // The previews a pen left as it went match the list again.
    ListSmallDots(false);
  ModifiedPen = false;
  TForm::DoShow();
}

void TPenDialog::RefreshPen(TPen* APen)
{
  ThePen = APen;
  FEditedAPen = APen != nullptr;
  WatchEditedObject(FPenWatch, APen, [this] {
    // Freeing and building previews now would tell the components of the
    // dialog's owner (an editor page) while the pen's owner, the object
    // such a page edits, is half freed.
    FPenGoing = true;
    const auto Gone = qScopeGuard([this] { FPenGoing = false; });
    RefreshPen(nullptr);
  });
  ISelecting = true;
  const auto Done = qScopeGuard([this] { ISelecting = false; });
  if (!APen) {
    // The pen before may go with its owner: the gradient page reads its
    // fill's gradient whenever it shows.
    BColor->LinkProperty(nullptr, String());
    if (IGradient)
      IGradient->RefreshGradient(nullptr);
    // "Small Dots" was the kind's: with no pen the list is the dialog's own.
    ListSmallDots(false);
    PageControl1->SetEnabled(false);
    return;
  }
  if (TZuzPen* P = ChartPen()) {
    CBVisible->SetVisible(true);
    CBVisible->SetChecked(P->Visible());
    if (BackupPen)
      BackupPen->SetVisible(P->Visible());
    ListSmallDots(ZuzGeometricPens);
    if (P->SmallDots()) {
      CBStyle->SetItemIndex(StyleCount() - 1);
      EnableSmallDots(true);
    } else {
      CBStyle->SetItemIndex(static_cast<int32_t>(P->Style()));
      EnableSmallDots(false);
    }
    const bool Geometric = ZuzGeometricPens;
    ShowControls(Geometric, {LEndStyle, CBEndStyle, LJoinStyle, CBJoinStyle});
    if (Geometric) {
      CBEndStyle->SetItemIndex(P->EndStyle());
      CBJoinStyle->SetItemIndex(P->JoinStyle());
    }
    CBEndStyle->SetEnabled(true);
    CBJoinStyle->SetEnabled(true);
    UDSpace->SetPosition(P->SmallSpace());
    TabGradient->SetTabVisible(true);
    // A gradient page put away as a page built on this dialog let go of the
    // object owning the pen before would stay out of sight: made again, at
    // once when its sheet is the one open.
    if (FreePutAwaySubPage(IGradient) && TabGradient->Showing())
      MakeGradientPage();
    if (IGradient)
      IGradient->RefreshGradient(P->Fill()->Gradient());
  } else {
    TabGradient->SetTabVisible(false);
    CBVisible->SetVisible(false);
    ListSmallDots(false);
    CBStyle->SetItemIndex(static_cast<int32_t>(APen->Style()));
    EnableSmallDots(false);
    // A plain pen has no ends or joins: the lists would show the chart pen
    // shown before and write nowhere.
    for (TComboBox* Box : {CBEndStyle, CBJoinStyle}) {
      Box->SetItemIndex(-1);
      Box->SetEnabled(false);
    }
  }
  TBSize->SetPosition(APen->Width());
  LSize->SetCaption(IntToStr(APen->Width()));
  TBTransp->SetPosition(APen->Color() == PenDefaultColor ? 0 : TZuzCanvas::ColorAlpha(APen->Color()));
  EnablePenStyle();
  SelectStyleGallery();
  BColor->LinkProperty(APen, QStringLiteral("Color"));
  PrepareDefColor();
  PageControl1->SetEnabled(true);
}

void TPenDialog::ListSmallDots(bool On)
{
  if (On && StyleCount() == 5)
    CBStyle->Items()->Add(ZuzMsg_SmallDotsPen);
  else if (!On && StyleCount() > 5)
    CBStyle->Items()->Delete(5);
  // A pen of the other kind has one entry more or less: the previews built
  // for the pen before would choose the wrong entries.
  if (!FPenGoing && Styles->ChartCount() > 0 && Styles->ChartCount() != StyleCount()) {
    Styles->FreeAllCharts();
    BuildStyleGallery();
  }
}

void TPenDialog::DrawStyleItem(int32_t Index, const TRect& R, TOwnerDrawState State)
{
  TCanvas* C = CBStyle->ItemCanvas();
  C->FillRect(R);
  if (!ThePen)
    return;
  const TColor Back = (State & odSelected) ? clHighlight : CBStyle->Color();
  TColor Ink = ColorToRGB(ThePen->Color() == clDefault ? clBlack : TZuzCanvas::ColorFrom(ThePen->Color(), 0));
  // A line in the entry's own background colour would not show.
  if (Ink == ColorToRGB(Back))
    Ink = Ink == clWhite ? clBlack : clWhite;
  if (IsSmallDotsEntry(Index)) {
    C->Pen()->SetHandle(ZuzCreatePenSmallDots(Ink, ChartPen() ? ChartPen()->SmallSpace() : 0));
  } else {
    C->Pen()->SetColor(Ink);
    C->Pen()->SetWidth(1);
    C->Pen()->SetStyle(static_cast<TPenStyle>(std::clamp(Index, 0, static_cast<int32_t>(psDashDotDot))));
  }
  C->MoveTo(R.Left + 2, R.Top + 8);
  C->LineTo(R.Left + 30, R.Top + 8);
  C->Brush()->SetStyle(bsClear);
  if (Index >= 0 && Index < StyleCount())
    C->TextOut(R.Left + 34, R.Top + 2, CBStyle->Items()->Strings(Index));
}

void TPenDialog::EnableSmallDots(bool On)
{
  TBSize->SetEnabled(!On);
  LSize->SetEnabled(!On);
  ESpace->SetEnabled(On);
  UDSpace->SetEnabled(On);
  LSpace->SetEnabled(On);
}

void TPenDialog::EnablePenStyle()
{
  if (!ZuzGeometricPens && ThePen)
    CBStyle->SetEnabled(ThePen->Width() == 1);
}

void TPenDialog::PrepareDefColor()
{
  const bool IsDefault = ThePen && ThePen->Color() == PenDefaultColor;
  CBDefColor->SetChecked(IsDefault);
  CBDefColor->SetEnabled(!IsDefault);
  // The owner's colour has no transparency of its own to set.
  TBTransp->SetEnabled(!IsDefault);
  LTransp->SetEnabled(!IsDefault);
}

void TPenDialog::ChangedPen()
{
  ModifiedPen = true;
  FireNotify(OnChangedPen, this);
}

void TPenDialog::BColorClick()
{
  PrepareDefColor();
  CBStyle->Invalidate();
  if (ThePen)
    TBTransp->SetPosition(ThePen->Color() == PenDefaultColor ? 0 : TZuzCanvas::ColorAlpha(ThePen->Color()));
  ChangedPen();
}

void TPenDialog::CBStyleChange()
{
  if (!ThePen || CBStyle->ItemIndex() < 0)
    return;
  const int32_t I = CBStyle->ItemIndex();
  if (IsSmallDotsEntry(I)) {
    ChartPen()->SetSmallDots(true);
    EnableSmallDots(true);
  } else {
    ThePen->SetStyle(static_cast<TPenStyle>(I));
    if (TZuzPen* P = ChartPen())
      P->SetSmallDots(false);
    EnableSmallDots(false);
  }
  SelectStyleGallery();
  ChangedPen();
}

void TPenDialog::BCancelClick()
{
  if (ModifiedPen && ThePen && BackupPen) {
    ThePen->Assign(BackupPen.get());
    if (TZuzPen* P = ChartPen()) {
      P->SetVisible(BackupPen->Visible());
      P->Changed();
    }
  }
  SetModalResult(mrCancel);
}

void TPenDialog::SelectStyleGallery()
{
  if (Styles->ChartCount() == 0)
    return;
  const int32_t I = CBStyle->ItemIndex();
  const bool Old = ISelecting;
  ISelecting = true;
  if (I >= 0 && I < Styles->ChartCount())
    Styles->SelectChart(Styles->Chart(I));
  ISelecting = Old;
}

void TPenDialog::BuildStyleGallery()
{
  if (Styles->ChartCount() > 0)
    return;
  Styles->SetNumCols(3);
  Styles->SetAspectRatio(0.5f);
  for (int32_t I = 0; I < StyleCount(); ++I) {
    auto* C = new TGalleryChart(Styles);
    C->SetAutoRepaint(false);
    const String Text = CBStyle->Items()->Strings(I);
    C->SetHint(Text);
    C->SetShowHint(true);
    C->Title()->SetCaption(Text);
    C->SetView3D(false);
    C->Axes().Hide();
    C->Walls()->SetVisible(false);
    TZuzPen* Pen = C->BackWall()->Pen();
    Pen->SetVisible(true);
    if (IsSmallDotsEntry(I)) {
      Pen->SetSmallDots(true);
    } else {
      Pen->SetWidth(3);
      Pen->SetStyle(static_cast<TPenStyle>(I));
    }
    const TNotifyEvent Base = C->OnAfterDraw;
    C->OnAfterDraw = [C, Base](TObject* Sender) {
      if (Base)
        Base(Sender);
      TCanvas3D* Cv = C->InternalCanvas();
      TZuzPen* P = C->BackWall()->Pen();
      Cv->AssignVisiblePenColor(P, P->Color());
      const int32_t Y = (C->ChartRect.Top + C->ChartRect.Bottom) / 2;
      Cv->MoveTo(C->Width() / 4, Y);
      Cv->LineTo(C->Width() * 3 / 4, Y);
    };
    Styles->Charts().push_back(C);
    Styles->FinishAdd(C, false);
    C->SetAutoRepaint(true);
  }
  Styles->ResizeCharts();
  SelectStyleGallery();
}

TPenDialog* CreatePenDialog(TComponent* AOwner, TZuzPen* APen, bool HideColor)
{
  auto* D = ZuzCreateForm<TPenDialog>(AOwner);
  D->ThePen = APen;
  if (HideColor)
    D->BColor->SetVisible(false);
  return D;
}

// ---------------------------------------------------------------------------
// TButtonPen

TButtonPen::TButtonPen(TComponent* AOwner) : TZuzButton(AOwner) {}

TButtonPen::~TButtonPen()
{
  // Freed while the button still hears it go.
  delete FEditor;
}

String TButtonPen::ClassName() const { return QStringLiteral("TButtonPen"); }

void TButtonPen::LinkPen(TZuzPen* APen)
{
  LinkProperty(APen, String());
  Invalidate();
}

TZuzPen* TButtonPen::GetPen() const { return dynamic_cast<TZuzPen*>(Instance); }

void TButtonPen::DrawSymbol(TZuzCanvas* ACanvas)
{
  TZuzPen* P = GetPen();
  if (!Enabled() || !P)
    return;
  const int32_t OldWidth = P->Width();
  TNotifyEvent OldChange = P->OnChange;
  if (OldWidth > 6) {
    P->OnChange = nullptr;
    P->SetWidth(6);
  }
  const auto Restore = qScopeGuard([&] {
    if (OldWidth > 6) {
      P->SetWidth(OldWidth);
      P->OnChange = OldChange;
    }
  });
  ACanvas->Brush()->SetStyle(bsClear);
  ACanvas->AssignVisiblePenColor(P, P->Color());
  const TRect R = SymbolRectangle();
  ACanvas->MoveTo(R.Left, Height() / 2);
  ACanvas->LineTo(R.Right, Height() / 2);
}

void TButtonPen::Click()
{
  TZuzPen* P = GetPen();
  if (!P) {
    TZuzButton::Click();
    return;
  }
  // The pen's owner may go while the dialog waits: a page then unlinks or
  // frees the button, which reports no change.
  const TWaitWatch Watch(this);
  const bool Ok = ZuzShowModalDialog(GetEditor()) == mrOk;
  if (Watch.Freed())
    return;
  // A pen freed meanwhile (the button lets go of it) took no change; nor
  // did the pen the button is linked to by then, when its page linked it
  // anew to another one it shows.
  if (Ok && !Watch.Lost() && GetPen() == P) {
    Invalidate();
    TZuzButton::Click();
  }
  delete FEditor;
}

TPenDialog* TButtonPen::GetEditor()
{
  if (!FEditor) {
    FEditor = CreatePenDialog(this, GetPen(), HideColor);
    // As for the gradient button: the dialog may belong to the button's form.
    FEditor->FreeNotification(this);
  }
  return FEditor;
}

void TButtonPen::Notification(TComponent* AComponent, TOperation Operation)
{
  TZuzButton::Notification(AComponent, Operation);
  if (Operation == opRemove && AComponent && AComponent == FEditor)
    FEditor = nullptr;
}

// ---------------------------------------------------------------------------
// Window sizes of the editor dialogs

void TPenDialog::LoadSize(TCustomForm* Form, const String& Prefix)
{
  if (!QFile::exists(ZuzEditorOptionsFile()))
    return;
  const int32_t W = ZuzReadIntegerOption(Prefix + QStringLiteral("Width"), INT_MIN);
  const int32_t H = ZuzReadIntegerOption(Prefix + QStringLiteral("Height"), INT_MIN);
  Form->SetBounds(Form->Left(), Form->Top(), W == INT_MIN ? Form->Width() : std::max(100, W),
                  H == INT_MIN ? Form->Height() : std::max(100, H));
}

void TPenDialog::SaveSize(TCustomForm* Form, const String& Prefix)
{
  ZuzSaveIntegerOption(Prefix + QStringLiteral("Width"), Form->Width());
  ZuzSaveIntegerOption(Prefix + QStringLiteral("Height"), Form->Height());
}
