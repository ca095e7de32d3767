/*
 * Builds three small editor forms in code: one for margins, one for a picture and one for plain
 * text. The margins and picture forms have no apply step: a control's handler writes to the
 * attached object at once, and RefreshControls loads the controls from that object. Loading can
 * fire the same handlers, so it holds CreatingForm set through a TPageFilling, which the bars, the
 * position boxes and the transparency box test before writing. The text form works the other way:
 * its memo holds a copy, which the ZuzEditStrings functions hand back only after OK.
 */
#include "chart/editor/SmallEditors.h"

#include "chart/canvas/ZuzPicture.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/BackImage.h"
#include "chart/core/TextShape.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzProCo.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "platform/WaitWatch.h"
#include "platform/FormLayout.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/core/ChartWalls.h"
#include "chart/canvas/ZuzBrush.h"
#include "platform/Bitmap.h"
#include "platform/Clipbrd.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/GraphicControls.h"
#include "platform/GraphicExtension.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

#include <QBuffer>
#include <QImage>

#include <functional>
#include <tuple>

namespace {

// These references are not read again; they exist so that the classes are published by name while
// static objects are initialised, before any form is made.
[[maybe_unused]] const TClassInfo& MarginsEditorClass = PublishClass<TMarginsEditor>("TMarginsEditor", "TForm");
[[maybe_unused]] const TClassInfo& BackImageEditorClass = PublishClass<TBackImageEditor>("TBackImageEditor", "TForm");
[[maybe_unused]] const TClassInfo& StringsEditorClass = PublishClass<TStringsEditor>("TStringsEditor", "TForm");

// The size the graphic takes as a file of its own format; a kind that has
// no file form takes none.
uint32_t SavedSize(const TGraphic* G)
{
  // The graphic is encoded in full into memory just to count its bytes, so a call costs as much as
  // saving the picture.
  TBytesStream S;
  try {
    G->SaveToStream(S);
  } catch (const EInvalidGraphic&) {
    // Other exceptions from the encoder pass through to the caller; only a graphic that cannot be
    // saved counts as zero bytes.
    return 0;
  }
  return static_cast<uint32_t>(S.Size());
}

} // namespace

// ---------------------------------------------------------------------------
// TMarginsEditor

TMarginsEditor::TMarginsEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("MarginsEditor"));
  SetClientWidth(318);
  SetClientHeight(226);
  SetColor(clBtnFace);
  // The form keeps its designed client size, but the sheets that embed it
  // are smaller and scroll it: the controls keep to its top-left 222 x 172
  // pixels, so that they show whole beside the sheet's bars on the axis
  // labels' Margins sheet (245 x 210) and below a text box page's tabs in
  // the tools page (a sheet of 296 x 192).
  RGUnits = MakeListControl<TRadioGroup>(this, 8, 2, 120, 76, {"Percent &Font", "P&ercent Size", "P&ixels"},
                                         QStringLiteral("&Units:"));
  // The item order has to match TMarginUnits, because the index is cast to it here and set from it
  // in RefreshControls. This handler doesn't test CreatingForm: if loading fires it, it writes
  // back the units just read, since Margins is already the new object by then.
  RGUnits->OnClick = [this](TObject*) {
    if (Margins && RGUnits->ItemIndex() >= 0)
      Margins->SetUnits(static_cast<TMarginUnits>(RGUnits->ItemIndex()));
  };
  // One row of the table ties a caption to the fields that receive its bar and value label and to
  // the setter the bar calls, so the four sides share one loop.
  struct TRow {
    const char* Caption;
    TTrackBar** Bar;
    TLabel** Value;
    void (TMargins::*Set)(int32_t);
  };
  const TRow Rows[] = {{"&Left:", &TBLeft, &LLeft, &TMargins::SetLeft},
                       {"&Top:", &TBTop, &LTop, &TMargins::SetTop},
                       {"&Right:", &TBRight, &LRight, &TMargins::SetRight},
                       {"&Bottom:", &TBBottom, &LBottom, &TMargins::SetBottom}};
  // The rows start at 80, 103, 126 and 149, each 23 high, so the last one ends at 172, the height
  // limit given above.
  int32_t Y = 80;
  for (const TRow& R : Rows) {
    TLabel* LBarCaption = MakeLabel(this, 8, Y + 5, QString::fromLatin1(R.Caption));
    TTrackBar* Bar = MakeTrackBar(this, 56, Y, 140, 23, 0, 100, 5);
    LBarCaption->SetFocusControl(Bar);
    TLabel* Value = MakeControl<TLabel>(this, 200, Y + 5, 22, 13, QStringLiteral("0"));
    // The setter is copied out because the handler runs long after Rows and R are gone; the bar
    // and label pointers are captured by value for the same reason.
    const auto Set = R.Set;
    // The label follows the bar in every case, also while the form is being filled; only the write
    // to the margins waits until the form shows and nothing is loading.
    Bar->OnChange = [this, Bar, Value, Set](TObject*) {
      Value->SetCaption(IntToStr(Bar->Position()));
      if (Margins && Showing() && !CreatingForm)
        // Through std::invoke: GCC 12 with the sanitizers miscompiles "->*" here.
        std::invoke(Set, Margins, Bar->Position());
    };
    *R.Bar = Bar;
    *R.Value = Value;
    Y += 23;
  }
}

TMarginsEditor::~TMarginsEditor() = default;

String TMarginsEditor::ClassName() const { return QStringLiteral("TMarginsEditor"); }

// Null detaches the editor: the controls keep their last values, and the handlers write nothing
// until another object is attached.
void TMarginsEditor::RefreshControls(TMargins* AMargins)
{
  Margins = AMargins;
  if (!AMargins)
    return;
  RGUnits->SetItemIndex(AMargins->Units());
  AMargins->SetUnits(AMargins->Units());
  // A bar holds 0 to 100: moved to a margin beyond that, it would write
  // the clamped value back.
  const TPageFilling Filling(CreatingForm);
  // With a left margin of 130 the bar stops at 100, but the guard keeps the margin at 130 until
  // the user moves the bar.
  TBLeft->SetPosition(AMargins->Left());
  TBTop->SetPosition(AMargins->Top());
  TBRight->SetPosition(AMargins->Right());
  TBBottom->SetPosition(AMargins->Bottom());
}

void TMarginsEditor::DoShow()
{
  // A nonzero Tag means the object is looked up through EditedObject; otherwise the one given to
  // RefreshControls earlier stays in use.
  if (Tag())
    Margins = EditedObject<TMargins>(this);
  // Filling the controls while not yet showing writes nothing back.
  RefreshControls(Margins);
  ZuzTranslateControl(this);
  TForm::DoShow();
}

// ---------------------------------------------------------------------------
// TBackImageEditor

TBackImageEditor::TBackImageEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(308);
  SetClientHeight(286);
  SetColor(clBtnFace);
  PanelButtons = MakeEdgePanel(this, this, alBottom, 36);
  BOk = MakeOkButton(PanelButtons, 140, 6);
  BCancel = MakeCancelButton(PanelButtons, 222, 6);
  PanelButtons->SetVisible(false);
  PageControl1 = new TPageControl(this);
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabFilters = AddTabSheet(PageControl1, QStringLiteral("Filters"));
  TabGallery = AddTabSheet(PageControl1, QStringLiteral("Gallery"));
  TabBounds = AddTabSheet(PageControl1, QStringLiteral("Bounds"));

  BBrowse = MakeControl<TButton>(TabOptions, 8, 8, 90, 25, ZuzMsg_BrowseImage);
  BBrowse->OnClick = [this](TObject*) { BBrowseClick(); };
  // The frame is 2 pixels larger than the preview on each side: it spans 110 to 210 across, the
  // image 112 to 208.
  auto* Frame = MakeControl<TBevel>(TabOptions, 110, 6, 100, 100);
  Frame->SetShape(bsBox);
  Image1 = MakeControl<TImage>(TabOptions, 112, 8, 96, 96);
  Image1->SetStretch(true);
  LabelFileSize = MakeControl<TLabel>(TabOptions, 216, 10, 80, 13);
  LabelExt = MakeControl<TLabel>(TabOptions, 216, 28, 80, 13);
  LabelSize = MakeControl<TLabel>(TabOptions, 216, 46, 80, 13, QStringLiteral("0x0"));
  CBTransp = MakeControl<TCheckBox>(TabOptions, 8, 116, 120, 17, QStringLiteral("&Transparent"));
  // Transparency belongs to the graphic, not to the picture holding it, so the picture is told to
  // repaint separately.
  CBTransp->OnClick = [this](TObject*) {
    if (CreatingForm || !CBTransp->Enabled() || !Image || !Image->Graphic())
      return;
    Image->Graphic()->SetTransparent(CBTransp->Checked());
    Image->Repaint();
  };
  LQuality = MakeLabel(TabOptions, 8, 146, QStringLiteral("Draw &Quality:"));
  CBQuality = MakeListControl<TComboFlat>(TabOptions, 90, 142, 90, 21, {"High", "Low"});
  LQuality->SetFocusControl(CBQuality);
  // The draw quality exists only on a TBackImage; for another kind of picture Back() is null and
  // the choice goes nowhere. "High" and "Low" must keep the order of TCanvasStretchQuality, as the
  // index is cast to it.
  CBQuality->OnChange = [this](TObject*) {
    if (TBackImage* B = Back(); B && Showing() && CBQuality->ItemIndex() >= 0)
      B->SetDrawQuality(static_cast<TCanvasStretchQuality>(CBQuality->ItemIndex()));
  };

  RGBitmap = MakeListControl<TRadioGroup>(TabBounds, 8, 8, 110, 110, {"Stretch", "Tile", "Center", "C&ustom"},
                                          QStringLiteral("St&yle"));
  // The items must stay in the order of TZuzBackImageMode. The controls are updated after the mode
  // is set, because the position group is enabled by the mode the picture then has.
  RGBitmap->OnClick = [this](TObject*) {
    if (TBackImage* B = Back(); B && RGBitmap->ItemIndex() >= 0) {
      B->SetMode(static_cast<TZuzBackImageMode>(RGBitmap->ItemIndex()));
      EnableImageControls();
    }
  };
  GBPosition = MakeControl<TGroupBox>(TabBounds, 126, 8, 170, 130, QStringLiteral("&Position:"));
  struct TRow {
    const char* Caption;
    TEdit** Edit;
    TUpDown** Up;
    void (TBackImage::*Set)(int32_t);
  };
  const TRow Rows[] = {{"&Left:", &ELeft, &UDLeft, &TBackImage::SetLeft},
                       {"&Top:", &ETop, &UDTop, &TBackImage::SetTop},
                       {"&Right:", &ERight, &UDRight, &TBackImage::SetRight},
                       {"&Bottom:", &EBottom, &UDBottom, &TBackImage::SetBottom}};
  int32_t Y = 20;
  for (const TRow& R : Rows) {
    TLabel* Caption = MakeLabel(GBPosition, 8, Y + 4, QString::fromLatin1(R.Caption));
    std::tie(*R.Edit, *R.Up) = MakeEditUpDown(GBPosition, 70, Y, 50);
    Caption->SetFocusControl(*R.Edit);
    TEdit* E = *R.Edit;
    TUpDown* U = *R.Up;
    const auto Set = R.Set;
    // The picture is looked up at each change rather than captured, so the boxes keep working
    // after RefreshControls attaches another one.
    E->OnChange = [this, E, U, Set](TObject*) {
      TBackImage* B = Back();
      if (!B || !Showing() || CreatingForm)
        return;
      (B->*Set)(TypedUpDownValue(E, U));
    };
    Y += 26;
  }
  PageControl1->SetActivePage(TabOptions);
}

TBackImageEditor::~TBackImageEditor() = default;

String TBackImageEditor::ClassName() const { return QStringLiteral("TBackImageEditor"); }

// Gives null both without a picture and for a picture that is not a TBackImage, so callers have to
// test the result before using mode, bounds or quality.
TBackImage* TBackImageEditor::Back() const { return dynamic_cast<TBackImage*>(Image); }

TBackImageEditor* TBackImageEditor::InsertForm(TWinControl* AParent, TZuzPicture* APicture)
{
  auto* E = new TBackImageEditor(nullptr);
  E->SetAlign(alClient);
  AddFormTo(E, AParent);
  E->RefreshControls(APicture);
  return E;
}

// Attaches a picture, or null to detach, and reloads everything shown. ImageChanged also calls it
// with the same picture after its graphic was replaced, so it must work when nothing but the
// graphic differs.
void TBackImageEditor::RefreshControls(TZuzPicture* APicture)
{
  Image = APicture;
  // The Filters page, once made, edits the picture now attached and
  // previews the graphic it holds now.
  if (IFilters)
    IFilters->SetSource(Image);
  // A page first shown while no picture was attached is built now.
  PageControl1Change();
  {
    // The style and quality handlers don't test CreatingForm; if setting their index fires them,
    // they write back the value just read. The position boxes rely on this guard, which ends with
    // the block.
    const TPageFilling Filling(CreatingForm);
    if (TBackImage* B = Back()) {
      RGBitmap->SetItemIndex(B->Mode());
      UDLeft->SetPosition(B->Left());
      UDTop->SetPosition(B->Top());
      UDRight->SetPosition(B->Right());
      UDBottom->SetPosition(B->Bottom());
      CBQuality->SetItemIndex(B->DrawQuality());
    }
  }
  EnableImageControls();
  // EnableImageControls leaves the transparency box alone while it is hidden, so its state is set
  // here in any case.
  const bool Has = Image && Image->Graphic();
  CBTransp->SetEnabled(Has);
  const TPageFilling Filling(CreatingForm);
  CBTransp->SetChecked(Has && Image->Graphic()->Transparent());
}

// Brings the controls in line with the current picture and graphic. It runs after a load and after
// a change of style, and takes its own guard for the transparency box, so callers need not hold
// one.
void TBackImageEditor::EnableImageControls()
{
  const bool Has = Image && Image->Graphic();
  RGBitmap->SetEnabled(Has);
  if (CBTransp->Visible()) {
    CBTransp->SetEnabled(RGBitmap->Enabled());
    const TPageFilling Filling(CreatingForm);
    CBTransp->SetChecked(Has && Image->Graphic()->Transparent());
  }
  TBackImage* B = Back();
  // Without a TBackImage the group keeps its old state, which doesn't matter since the whole
  // Bounds tab is hidden then.
  if (B)
    GBPosition->SetEnabled(B->Mode() == pbmCustom);
  TabBounds->SetTabVisible(B != nullptr && !HideBounds);
  ShowControls(B != nullptr, {LQuality, CBQuality});
  // RGBitmap is enabled exactly when there is a graphic, so these labels disappear with it and
  // their old captions are never seen.
  ShowControls(RGBitmap->Enabled(), {LabelFileSize, LabelExt, LabelSize});
  if (Has) {
    // The labels describe the stored graphic, for example "640x480", while the preview shows the
    // filtered one.
    const TGraphic* G = Image->Graphic();
    LabelSize->SetCaption(IntToStr(G->Width()) + QStringLiteral("x") + IntToStr(G->Height()));
    LabelExt->SetCaption(GraphicDefaultExtension(*G));
    LabelFileSize->SetCaption(FileSizeToStr(SavedSize(G)));
  }
  SetBrowseCaption();
}

// The button's caption depends on the same test as BBrowseClick: with a graphic it reads as clear
// and the click clears, without one it browses. Call this after each change of the graphic, or the
// caption promises the wrong action.
void TBackImageEditor::SetBrowseCaption()
{
  const bool Has = Image && Image->Graphic();
  Image1->Picture()->SetGraphic(Has ? Image->Filtered() : nullptr);
  BBrowse->SetCaption(Has ? ZuzMsg_ClearImage : ZuzMsg_BrowseImage);
}

void TBackImageEditor::ImageChanged() { RefreshControls(Image); }

// One button does both jobs: it removes the graphic if there is one, else asks for a file to load.
void TBackImageEditor::BBrowseClick()
{
  if (!Image)
    return;
  if (Image->Graphic()) {
    Image->SetGraphic(nullptr);
  } else {
    // The page holding this editor may free it, drop it out of reach
    // (hidden and disabled, still pointing at the picture freed with its
    // owner), or point it at another picture, while the open dialog waits.
    TZuzPicture* Asked = Image;
    const TWaitWatch Lives(this);
    const String Name = ZuzGetPictureFileName(this);
    // The order matters: Image is a member of this form, so it may be read only once Lives has
    // shown that the form is still there.
    if (Name.isEmpty() || Lives.Lost() || Image != Asked)
      return;
    Image->LoadFromFile(Name);
  }
  ImageChanged();
}

// Builds the Filters and Gallery pages on their first visit with a picture attached; the null
// tests on IFilters and ITextures keep a later call from building them twice. RefreshControls
// relies on that, as it calls this each time.
void TBackImageEditor::PageControl1Change()
{
  if (!Image)
    return;
  TTabSheet* P = PageControl1->ActivePage();
  if (P == TabFilters && !IFilters) {
    IFilters = TFiltersEditor::InsertForm(Image, TabFilters);
    // A change of filter leaves the stored graphic as it is, so only the picture and the preview
    // are redrawn, without a full reload.
    IFilters->Changed = [this](TObject*) {
      if (Image)
        Image->Repaint();
      SetBrowseCaption();
    };
  } else if (P == TabGallery && !ITextures) {
    // The brush dialog serves as the source of the texture gallery: its texture page is activated
    // and its change step run first, then the gallery is moved onto this form's sheet. The dialog
    // must stay alive, as its gallery is still in use.
    ITextures = new TBrushDialog(this);
    ITextures->PageControl1->SetActivePage(ITextures->TabTexture);
    ITextures->PageControl1Change();
    TChartGalleryPanel* G = ITextures->TextureGallery;
    G->SetParent(TabGallery);
    G->SetAlign(alClient);
    // Picking a chart puts the graphic of its back wall's brush into the edited picture. The
    // Showing test keeps a selection made before the form is visible from replacing the user's
    // picture.
    G->OnChangeChart = [this, G](TObject*) {
      // The host points the editor at nothing when its picture goes.
      if (!G->SelectedChart() || !Showing() || !Image)
        return;
      Image->SetGraphic(G->SelectedChart()->BackWall()->Brush()->Image()->Graphic());
      ImageChanged();
    };
  }
}

// The controls are loaded again at each show, so changes made to the picture while the form was
// hidden appear.
void TBackImageEditor::DoShow()
{
  if (Image)
    RefreshControls(Image);
  ZuzTranslateControl(this);
  TForm::DoShow();
}

// ---------------------------------------------------------------------------
// TStringsEditor

TStringsEditor::TStringsEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("Text Editor"));
  SetClientWidth(482);
  SetClientHeight(376);
  SetPosition(poScreenCenter);
  // The form sees keys before the focused memo does, which KeyDown needs to catch Escape.
  SetKeyPreview(true);
  SetColor(clBtnFace);
  auto* Bottom = MakeEdgePanel(this, this, alBottom, 36);
  Button3 = MakeControl<TButton>(Bottom, 8, 6, 75, 25, QStringLiteral("&Copy"));
  Button3->OnClick = [this](TObject*) { CopyClick(); };
  Button4 = MakeControl<TButton>(Bottom, 88, 6, 75, 25, QStringLiteral("&Load.."));
  Button4->OnClick = [this](TObject*) { LoadClick(); };
  Button5 = MakeControl<TButton>(Bottom, 168, 6, 75, 25, QStringLiteral("&Save..."));
  Button5->OnClick = [this](TObject*) { SaveClick(); };
  Button1 = MakeControl<TButton>(Bottom, 320, 6, 75, 25, QStringLiteral("OK"));
  Button1->SetModalResult(mrOk);
  Button2 = MakeCancelButton(Bottom, 400, 6);
  Button2->SetModalResult(mrCancel);
  Button2->SetDefault(true);
  Memo1 = new TMemo(this);
  Memo1->SetParent(this);
  Memo1->SetAlign(alClient);
  Memo1->SetScrollBars(ssBoth);
  // A long line stays on one row and is reached with the horizontal bar.
  Memo1->SetWordWrap(false);
}

TStringsEditor::~TStringsEditor() = default;

String TStringsEditor::ClassName() const { return QStringLiteral("TStringsEditor"); }

// With nothing selected, the whole text goes to the clipboard.
void TStringsEditor::CopyClick()
{
  const String Selected = Memo1->SelText();
  SetClipboardAsText(Selected.isEmpty() ? Memo1->Text() : Selected);
}

void TStringsEditor::LoadClick()
{
  TFileDialogRequest R;
  R.Title = ZuzMsg_SelectTextFile;
  R.Filter = ZuzMsg_TextFile + QStringLiteral("|*.txt");
  R.DefaultExt = QStringLiteral("txt");
  // The editor's owner may free it while the file dialog waits.
  const TWaitWatch Lives(this);
  // FileDialogExecute may be unset; the empty name it then yields is treated like a cancelled
  // dialog.
  const String File = FileDialogExecute ? FileDialogExecute(R) : String();
  if (File.isEmpty() || Lives.Freed())
    return;
  // The file is read into a separate list first, so a failed read leaves the memo's text as it
  // was.
  TStringList L;
  L.LoadFromFile(File);
  Memo1->SetLines(&L);
}

void TStringsEditor::SaveClick()
{
  TFileDialogRequest R;
  R.Title = ZuzMsg_SaveTextFile;
  R.Filter = ZuzMsg_TextFile + QStringLiteral("|*.txt");
  R.DefaultExt = QStringLiteral("txt");
  R.Save = true;
  R.OverwritePrompt = true;
  const TWaitWatch Lives(this);
  const String File = FileDialogExecute ? FileDialogExecute(R) : String();
  // This writes the memo's text as it stands, including edits not yet confirmed with OK. Freed is
  // tested before the memo is touched.
  if (!File.isEmpty() && !Lives.Freed())
    Memo1->Lines()->SaveToFile(File);
}

// The inherited handling runs first and receives Key by reference, so if it clears the key, Escape
// no longer closes the dialog.
void TStringsEditor::KeyDown(uint16_t& Key, TShiftState Shift)
{
  TForm::KeyDown(Key, Shift);
  if (Key == VK_ESCAPE)
    SetModalResult(mrCancel);
}

// Edits a copy of AStrings and replaces the list only after OK. True means that OK was chosen, not
// that the text changed; with ReadOnly it can be true while the list stays untouched.
bool ZuzEditStrings(TComponent* AOwner, TStringList* AStrings, bool ReadOnly)
{
  std::unique_ptr<TStringsEditor> E(new TStringsEditor(AOwner));
  if (AOwner && !AOwner->Owner())
    PositionToCenter(E.get());
  E->Memo1->SetLines(AStrings);
  E->Memo1->SetReadOnly(ReadOnly);
  ZuzTranslateControl(E.get());
  // The pointer is passed by reference because the owner may free the dialog while it is open;
  // afterwards E is used only if the result was OK.
  const bool Ok = ZuzShowOwnedDialog(E) == mrOk;
  if (Ok && !ReadOnly)
    AStrings->Assign(*E->Memo1->Lines());
  return Ok;
}

// The same exchange for a single string. Here the dialog is positioned by PositionToCenter for any
// owner, not just for one that has no owner itself.
bool ZuzEditStrings(TComponent* AOwner, String& AText, bool ReadOnly)
{
  std::unique_ptr<TStringsEditor> E(new TStringsEditor(AOwner));
  if (AOwner)
    PositionToCenter(E.get());
  E->Memo1->SetText(AText);
  E->Memo1->SetReadOnly(ReadOnly);
  ZuzTranslateControl(E.get());
  const bool Ok = ZuzShowOwnedDialog(E) == mrOk;
  if (Ok && !ReadOnly)
    AText = E->Memo1->Text();
  return Ok;
}
