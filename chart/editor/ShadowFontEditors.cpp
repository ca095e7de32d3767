/*
 * Builds two property pages, one for a shadow or emboss effect and one for a chart font, whose
 * controls write to the edited object as soon as they change. In the other direction
 * RefreshControls takes an object, watches it so that its end clears the page, and copies its
 * values into the controls while a flag keeps the guarded handlers from writing back. The font
 * page makes its sub-editors when their tabs are first opened and points them at the new parts
 * whenever its font changes. Shown as a dialog, it also keeps a copy of the font for Cancel.
 */
#include "chart/editor/ShadowFontEditors.h"

#include "chart/canvas/ZuzCanvas.h"
#include "chart/canvas/ZuzFilters.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "platform/WaitWatch.h"
#include "platform/FormLayout.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/SmallEditors.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/RtlMath.h"
#include "rtl/StringList.h"

#include <QFontDatabase>
#include <QStringList>

#include <cmath>
#include <cstdlib>
#include <tuple>

namespace {

// Nothing here reads these references; setting them up is what runs PublishClass, hence
// maybe_unused.
[[maybe_unused]] const TClassInfo& ShadowEditorClass = PublishClass<TZuzShadowEditor>("TZuzShadowEditor", "TForm");
[[maybe_unused]] const TClassInfo& FontEditorClass = PublishClass<TZuzFontEditor>("TZuzFontEditor", "TForm");

} // namespace

// ---------------------------------------------------------------------------
// TZuzShadowEditor

TZuzShadowEditor::TZuzShadowEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("Shadow editor"));
  SetBorderStyle(bsDialog);
  SetClientWidth(223);
  SetClientHeight(243);
  SetColor(clBtnFace);
  PanelButtons = MakeEdgePanel(this, this, alBottom, 34);
  ButtonOK = MakeControl<TButton>(PanelButtons, 140, 5, 75, 25, QStringLiteral("OK"));
  ButtonOK->SetModalResult(mrOk);
  PanelButtons->SetVisible(false);

  PageControl1 = new TPageControl(this);
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);
  TabFormat = AddTabSheet(PageControl1, QStringLiteral("Format"));
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));

  CBVisible = MakeControl<TCheckBox>(TabFormat, 8, 6, 90, 17, QStringLiteral("&Visible"));
  // The check boxes test only for a shadow, not CanChange: a click raised by filling writes back
  // the value just read from that same shadow.
  CBVisible->OnClick = [this](TObject*) {
    if (Shadow)
      Shadow->SetVisible(CBVisible->Checked());
    EnableSizeEdits();
  };
  BShadowColor = MakeControl<TButtonColor>(TabFormat, 110, 2, 90, 25, QStringLiteral("&Color..."));
  // The lightness bar builds its colours from H and S, so they are taken again from the shadow's
  // colour here; otherwise the bar's next move would bring back the former hue.
  BShadowColor->OnClick = [this](TObject*) {
    if (Shadow)
      ColorToHLS(Shadow->Color(), H, L, S);
  };
  // The range is the one ColorToHLS uses for lightness, from 0 for black to 240 for white.
  TBColor = MakeTrackBar(TabFormat, 4, 30, 200, 26, 0, 240, 20);
  TBColor->SetLineSize(5);
  TBColor->SetPageSize(20);
  TBColor->OnChange = [this](TObject*) {
    if (!CanChange())
      return;
    // Hue and saturation come from the fields, not from the shadow's present colour: at either end
    // of the bar the colour is black or white and has lost them, and moving back must bring the
    // hue out again. The button is repainted because the colour changed without it.
    Shadow->SetColor(HLSToColor(H, static_cast<uint16_t>(TBColor->Position()), S));
    BShadowColor->Invalidate();
  };
  TLabel* LTBTranspCaption = MakeLabel(TabFormat, 8, 64, QStringLiteral("&Transparency:"));
  TBTransp = MakeTrackBar(TabFormat, 96, 58, 116, 26, 0, 100, 5);
  LTBTranspCaption->SetFocusControl(TBTransp);
  TBTransp->SetPageSize(5);
  TBTransp->OnChange = [this](TObject*) {
    if (CanChange())
      Shadow->SetTransparency(static_cast<TZuzTransparency>(TBTransp->Position()));
  };
  auto* Size = MakeControl<TGroupBox>(TabFormat, 4, 90, 210, 110, QStringLiteral("Size:"));
  TLabel* LEdit1Caption = MakeLabel(Size, 8, 26, QStringLiteral("&Horiz:"));
  std::tie(Edit1, UDShadowSize) = MakeEditUpDown(Size, 50, 22, 50, -1000, 1000);
  LEdit1Caption->SetFocusControl(Edit1);
  Edit1->OnChange = [this](TObject*) {
    if (!CanChange())
      return;
    Shadow->SetHorizSize(TypedUpDownValue(Edit1, UDShadowSize));
    // The bar follows the horizontal offset with IChanging raised. Without that its handler would
    // pass the new position to SetSize and could overwrite the vertical offset as well.
    SetTrackBarSize();
  };
  TLabel* LEVertSizeCaption = MakeLabel(Size, 8, 50, QStringLiteral("V&ert:"));
  std::tie(EVertSize, UDShaVert) = MakeEditUpDown(Size, 50, 46, 50, -1000, 1000);
  LEVertSizeCaption->SetFocusControl(EVertSize);
  // The bar is left alone here, since it shows the horizontal offset.
  EVertSize->OnChange = [this](TObject*) {
    if (CanChange())
      Shadow->SetVertSize(TypedUpDownValue(EVertSize, UDShaVert));
  };
  TBSize = MakeTrackBar(Size, 4, 72, 200, 30, -30, 30, 5);
  TBSize->OnChange = [this](TObject*) {
    // IChanging is up when SetTrackBarSize moves the bar to show an offset; only a move by the
    // user is a new size.
    if (IChanging || !CanChange())
      return;
    Shadow->SetSize(TBSize->Position());
    // Both offsets are read back from the shadow after SetSize. CreatingForm is up meanwhile, so
    // the two edits do not write them a second time or move the bar while it is being dragged.
    const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
    UDShadowSize->SetPosition(Shadow->HorizSize());
    UDShaVert->SetPosition(Shadow->VertSize());
  };

  CBSmooth = MakeControl<TCheckBox>(TabOptions, 8, 8, 90, 17, QStringLiteral("&Smooth"));
  // Checked before the handler is set: the handler reaches for TBBlur and CBClip, which are made
  // further down.
  CBSmooth->SetChecked(true);
  CBSmooth->OnClick = [this](TObject*) {
    if (Shadow)
      Shadow->SetSmooth(CBSmooth->Checked());
    TBBlur->SetEnabled(CBSmooth->Checked());
    CBClip->SetEnabled(CBSmooth->Checked());
  };
  TLabel* LTBBlurCaption = MakeLabel(TabOptions, 8, 38, QStringLiteral("&Blur:"));
  TBBlur = MakeTrackBar(TabOptions, 40, 32, 140, 26, -75, 75, 10);
  LTBBlurCaption->SetFocusControl(TBBlur);
  TBBlur->SetPageSize(10);
  LBlur = MakeControl<TLabel>(TabOptions, 184, 38, 30, 13, QStringLiteral("0"));
  // The label follows the bar even while the page is being filled; just the write to the shadow
  // waits for CanChange.
  TBBlur->OnChange = [this](TObject*) {
    LBlur->SetCaption(IntToStr(TBBlur->Position()));
    if (CanChange())
      Shadow->SetSmoothBlur(TBBlur->Position());
  };
  CBClip = MakeControl<TCheckBox>(TabOptions, 8, 66, 90, 17, QStringLiteral("Cl&ip"));
  CBClip->OnClick = [this](TObject*) {
    if (Shadow)
      Shadow->SetClip(CBClip->Checked());
  };
  TLabel* LCBDirectionCaption = MakeLabel(TabOptions, 8, 96, QStringLiteral("&Direction:"));
  // The entries must stay in the order of TShadowDirection, because the item index is cast to it
  // and the direction is used as an index when filling.
  CBDirection = MakeListControl<TComboFlat>(TabOptions, 70, 92, 130, 21,
                                            {"Left Top", "Left Bottom", "Right Top", "Right Bottom", "Center"});
  LCBDirectionCaption->SetFocusControl(CBDirection);
  CBDirection->SetItemIndex(sdRightBottom);
  CBDirection->OnChange = [this](TObject*) {
    if (CanChange() && CBDirection->ItemIndex() >= 0)
      Shadow->SetDirection(static_cast<TShadowDirection>(CBDirection->ItemIndex()));
  };
  EnableSizeEdits();
  PageControl1->SetActivePage(TabFormat);
}

TZuzShadowEditor::~TZuzShadowEditor() = default;

String TZuzShadowEditor::ClassName() const { return QStringLiteral("TZuzShadowEditor"); }

TZuzShadowEditor* TZuzShadowEditor::InsertForm(TZuzShadow* AShadow, TWinControl* AParent)
{
  auto* E = new TZuzShadowEditor(AParent->Owner());
  // Filled before it is put into the page. CreatingForm is still true from construction, so the
  // number controls stay quiet until DoShow.
  E->RefreshControls(AShadow);
  E->SetAlign(alClient);
  AddFormTo(E, AParent);
  return E;
}

void TZuzShadowEditor::SetTrackBarSize()
{
  if (!Shadow)
    return;
  const int32_t A = std::abs(Shadow->HorizSize());
  // An offset of -45 lies beyond a bar of -30 to 30, so the range becomes -90 to 90 with a tick
  // every 180 / 12 = 15. Smaller offsets leave the range as it is; RefreshControls is what narrows
  // it again.
  if (A > TBSize->Max()) {
    TBSize->SetRange(-2 * A, 2 * A);
    TBSize->SetFrequency((TBSize->Max() - TBSize->Min()) / 12);
  }
  const TPageFilling Filling(IChanging);
  TBSize->SetPosition(Shadow->HorizSize());
}

void TZuzShadowEditor::EnableSizeEdits()
{
  // An up-down beside a disabled edit would still step the offset it shows.
  for (TWinControl* C : std::initializer_list<TWinControl*>{Edit1, UDShadowSize, EVertSize, UDShaVert})
    C->SetEnabled(CBVisible->Checked());
}

void TZuzShadowEditor::RefreshControls(TZuzShadow* AShadow)
{
  // Set before any control is filled, so that a handler raised by the filling writes to the new
  // shadow and not to the one shown before.
  Shadow = AShadow;
  // A page that named the shadow in the Tag would take it again on its
  // next show.
  TObject* Edited = AShadow;
  // The callback compares the shadow's address with the Tag but does not read through it, as the
  // shadow may be going at that moment.
  WatchEditedObject(FShadowWatch, AShadow, [this, Edited] {
    if (ObjectInTag(this) == Edited)
      SetTag(0);
    RefreshControls(nullptr);
  });
  if (!AShadow) {
    // The shadow before may go with its owner; the colour button reads it
    // whenever it paints.
    BShadowColor->LinkProperty(nullptr, String());
    // The other controls keep the values they last showed; their handlers write nothing while
    // Shadow is null.
    return;
  }
  const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
  UDShadowSize->SetPosition(AShadow->HorizSize());
  UDShaVert->SetPosition(AShadow->VertSize());
  // A bar widened for the offsets of the shadow shown before starts again
  // from its designed range, as it would in an editor made for this one.
  TBSize->SetRange(-30, 30);
  TBSize->SetFrequency(5);
  SetTrackBarSize();
  TBTransp->SetPosition(AShadow->Transparency());
  CBSmooth->SetChecked(AShadow->Smooth());
  CBVisible->SetChecked(AShadow->Visible());
  // Called outright, since setting a box to the state it already has need not raise its OnClick.
  // The blur and clip controls below are enabled directly for the same reason.
  EnableSizeEdits();
  TBBlur->SetPosition(AShadow->SmoothBlur());
  LBlur->SetCaption(IntToStr(AShadow->SmoothBlur()));
  TBBlur->SetEnabled(AShadow->Smooth());
  CBClip->SetEnabled(AShadow->Smooth());
  // Worked out before the bar is set, which shows L. The bar's handler is held back by
  // CreatingForm; otherwise merely showing a shadow would send its colour through HLS and could
  // shift it by rounding.
  ColorToHLS(AShadow->Color(), H, L, S);
  TBColor->SetPosition(L);
  CBClip->SetChecked(AShadow->Clip());
  CBDirection->SetItemIndex(AShadow->Direction());
  BShadowColor->LinkProperty(AShadow, QStringLiteral("Color"));
}

void TZuzShadowEditor::DoShow()
{
  // A page that names its shadow in the Tag takes precedence over the one passed to
  // RefreshControls earlier.
  if (Tag())
    Shadow = EditedObject<TZuzShadow>(this);
  if (Shadow)
    RefreshControls(Shadow);
  ZuzTranslateControl(this);
  // The flag starts true, so this is the point from which the guarded controls write to the
  // shadow.
  CreatingForm = false;
  TForm::DoShow();
}

// ---------------------------------------------------------------------------
// TZuzFontEditor

TZuzFontEditor::TZuzFontEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetCaption(QStringLiteral("ZuzFont Editor"));
  SetClientWidth(345);
  SetClientHeight(268 + 34);
  SetPosition(poScreenCenter);
  SetColor(clBtnFace);
  PanelButtons = MakeEdgePanel(this, this, alBottom, 34);
  Button1 = MakeOkButton(PanelButtons, 180, 5);
  Button2 = MakeCancelButton(PanelButtons, 262, 5);
  Button2->SetModalResult(mrCancel);
  Button2->OnClick = [this](TObject*) { Button2Click(); };
  PanelButtons->SetVisible(false);
  // The form is laid out with the button strip and then shortened by it: 302 less 34 leaves 268.
  // EditZuzFontEx adds the height back when it shows the strip.
  SetClientHeight(ClientHeight() - PanelButtons->Height());

  PageControl1 = new TPageControl(this);
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);
  PageControl1->SetDoubleBuffered(true);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(); };
  TabFont = AddTabSheet(PageControl1, QStringLiteral("Font"));
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabShadow = AddTabSheet(PageControl1, QStringLiteral("Shadow"));
  TabEmboss = AddTabSheet(PageControl1, QStringLiteral("Emboss"));
  TabGradient = AddTabSheet(PageControl1, QStringLiteral("Gradient"));
  TabPicture = AddTabSheet(PageControl1, QStringLiteral("Picture"));
  TabOutline = AddTabSheet(PageControl1, QStringLiteral("Outline"));

  TLabel* LCBNameCaption = MakeLabel(TabFont, 8, 12, QStringLiteral("&Name:"));
  CBName = MakeControl<TComboFlat>(TabFont, 60, 8, 200, 21);
  LCBNameCaption->SetFocusControl(CBName);
  CBName->SetSorted(true);
  CBName->SetDropDownCount(20);
  // ItemIndex is -1 while no row is chosen, and then there is no name to take.
  CBName->OnChange = [this](TObject*) {
    if (TheFont && !CreatingForm && CBName->ItemIndex() >= 0)
      TheFont->SetName(CBName->CurrentItem());
  };
  TLabel* LTBSizeCaption = MakeLabel(TabFont, 8, 42, QStringLiteral("&Size:"));
  TBSize = MakeTrackBar(TabFont, 56, 36, 200, 26, 1, 160, 10);
  LTBSizeCaption->SetFocusControl(TBSize);
  LSize = MakeControl<TLabel>(TabFont, 262, 42, 40, 13);
  TBSize->OnChange = [this](TObject*) {
    if (TheFont && Showing() && !CreatingForm)
      TheFont->SetSize(TBSize->Position());
    // The size is read back from the font, so the label tells what the font holds even when the
    // bar cannot: a font of size 200 is labelled 200 though the bar ends at 160.
    LSize->SetCaption(IntToStr(TheFont ? TheFont->Size() : TBSize->Position()));
  };
  auto* Style = MakeControl<TGroupBox>(TabFont, 8, 70, 140, 110, QStringLiteral("Style:"));
  struct TRow {
    const char* Caption;
    TCheckBox** Box;
    TFontStyle Bit;
  };
  // Each row ties a caption to the member that receives the box and to the style bit the box
  // stands for. The boxes are 22 apart, at 22, 44, 66 and 88.
  const TRow Rows[] = {{"&Bold", &CBBold, fsBold},
                       {"&Italic", &CBItalic, fsItalic},
                       {"&Underline", &CBUnder, fsUnderline},
                       {"Strikeout", &CBStrike, fsStrikeOut}};
  int32_t Y = 22;
  for (const TRow& R : Rows) {
    TCheckBox* B = MakeControl<TCheckBox>(Style, 8, Y, 120, 17, QString::fromLatin1(R.Caption));
    // The handler outlives the table and the loop variable, so it takes the box and the bit as
    // copies.
    const TFontStyle Bit = R.Bit;
    B->OnClick = [this, B, Bit](TObject*) {
      if (!TheFont || CreatingForm)
        return;
      const TFontStyles Now = TheFont->Style();
      // Changes this box's bit alone and keeps the other styles as the font has them now.
      TheFont->SetStyle(B->Checked() ? Now | FontStyleBit(Bit) : Now & ~FontStyleBit(Bit));
    };
    *R.Box = B;
    Y += 22;
  }
  BColor = MakeControl<TButtonColor>(TabFont, 160, 76, 90, 25, QStringLiteral("&Color..."));
  // After a colour is chosen, the transparency on the bar is written into it again, so the alpha
  // follows the bar and not the choice.
  BColor->OnClick = [this](TObject*) { WriteTransparency(); };
  TLabel* LTBTranspCaption = MakeLabel(TabFont, 160, 112, QStringLiteral("&Transparency:"));
  TBTransp = MakeTrackBar(TabFont, 156, 128, 180, 26, 0, 100, 5);
  LTBTranspCaption->SetFocusControl(TBTransp);
  TBTransp->OnChange = [this](TObject*) {
    if (Showing() && !CreatingForm)
      WriteTransparency();
  };
  Button3 = MakeControl<TButton>(TabFont, 160, 164, 90, 25, QStringLiteral("&Edit..."));
  Button3->OnClick = [this](TObject*) {
    if (!TheFont)
      return;
    // The page holding this editor may free it, with the font, drop it out
    // of reach (hidden and disabled, still pointing at the freed font), or
    // point it at another font while the dialog waits: the answer goes
    // into a copy first.
    TZuzFont* Asked = TheFont;
    TFont Chosen;
    Chosen.Assign(TheFont);
    const TWaitWatch Lives(this);
    // The order of the tests matters: TheFont is a member and may be read only once Lives has told
    // that the editor still exists. A changed TheFont means the answer belongs to another font,
    // and it is dropped.
    if (!EditZuzFont(this, &Chosen) || Lives.Lost() || TheFont != Asked)
      return;
    TheFont->Assign(&Chosen);
    BColor->Invalidate();
    RefreshBasicProps();
  };

  TLabel* LEInterCaption = MakeLabel(TabOptions, 8, 12, QStringLiteral("&Inter-char spacing:"));
  std::tie(EInter, UDInter) = MakeEditUpDown(TabOptions, 120, 8, 50, -100, 100);
  LEInterCaption->SetFocusControl(EInter);
  EInter->OnChange = [this](TObject*) {
    if (Showing() && TheFont && !CreatingForm)
      TheFont->SetInterCharSize(TypedUpDownValue(EInter, UDInter));
  };
  TLabel* LCBQualityCaption = MakeLabel(TabOptions, 8, 42, QStringLiteral("&Quality:"));
  // The entries must stay in the order of TFontQuality, as the item index is cast to it.
  CBQuality = MakeListControl<TComboFlat>(TabOptions, 120, 38, 120, 21, {"Best", "Normal", "Default", "Clear Type"});
  LCBQualityCaption->SetFocusControl(CBQuality);
  CBQuality->OnChange = [this](TObject*) {
    if (TheFont && !CreatingForm && CBQuality->ItemIndex() >= 0)
      TheFont->SetQuality(static_cast<TFontQuality>(CBQuality->ItemIndex()));
  };
  TLabel* LEDepthCaption = MakeLabel(TabOptions, 8, 72, QStringLiteral("&Depth:"));
  std::tie(EDepth, UDDepth) = MakeEditUpDown(TabOptions, 120, 68, 50);
  LEDepthCaption->SetFocusControl(EDepth);
  EDepth->OnChange = [this](TObject*) {
    if (Showing() && TheFont && !CreatingForm)
      TheFont->SetDepth(TypedUpDownValue(EDepth, UDDepth));
  };
  PageControl1->SetActivePage(TabFont);
}

TZuzFontEditor::~TZuzFontEditor() = default;

String TZuzFontEditor::ClassName() const { return QStringLiteral("TZuzFontEditor"); }

// Combines the bar's position with the colour the font has now, so it can follow either a move of
// the bar or a new colour. Position 20 gives alpha 51 and position 100 gives 255.
void TZuzFontEditor::WriteTransparency()
{
  if (!TheFont)
    return;
  // Position x 2.55, worked in whole numbers: 2.55 has no exact binary
  // form, and 50 x 2.55 must round from 127.5, not from just below it.
  const auto Alpha = static_cast<uint8_t>(RoundInt32(TBTransp->Position() * 255 / 100.0));
  TheFont->SetColor(TZuzCanvas::ColorFrom(TheFont->Color(), Alpha));
  BColor->Invalidate();
}

void TZuzFontEditor::RefreshBasicProps()
{
  if (!TheFont)
    return;
  // Holds back the handlers that would write to the font: a size outside the bar's range would
  // otherwise be replaced by the nearest one the bar can show.
  const TPageFilling Filling(CreatingForm, TPageFilling::RestoreAtEnd);
  TBSize->SetPosition(TheFont->Size());
  LSize->SetCaption(IntToStr(TheFont->Size()));
  const TFontStyles St = TheFont->Style();
  CBBold->SetChecked(St & FontStyleBit(fsBold));
  CBItalic->SetChecked(St & FontStyleBit(fsItalic));
  CBUnder->SetChecked(St & FontStyleBit(fsUnderline));
  CBStrike->SetChecked(St & FontStyleBit(fsStrikeOut));
  int32_t I = CBName->Items()->IndexOf(TheFont->Name());
  // A font may name a family that is not in the list; the name is added so that the box can show
  // it. The list is sorted, so the new row is looked up and not taken to be the last.
  if (I < 0) {
    CBName->Add(TheFont->Name());
    I = CBName->Items()->IndexOf(TheFont->Name());
  }
  CBName->SetItemIndex(I);
}

void TZuzFontEditor::RefreshControls(TZuzFont* AFont)
{
  // The families are read at the first refresh and kept for later ones. This also runs for a null
  // font, so the list may be full before there is a font to show.
  if (CBName->Items()->Count() == 0) {
    for (const QString& F : QFontDatabase::families())
      CBName->Add(F);
    if (ZuzAddCustomFonts)
      ZuzAddCustomFonts(CBName->Items());
  }
  // Set before the watch and the filling, so that the handlers and PointSubEditors already work on
  // the new font, or on none.
  TheFont = AFont;
  WatchEditedObject(FFontWatch, AFont, [this] { RefreshControls(nullptr); });
  if (!AFont) {
    // The font before may go with its owner: neither the colour button
    // nor a sub-page may touch it again.
    BColor->LinkProperty(nullptr, String());
    PointSubEditors();
    return;
  }
  BColor->LinkProperty(AFont, QStringLiteral("Color"));
  RefreshBasicProps();
  {
    const TPageFilling Filling(CreatingForm);
    UDInter->SetPosition(AFont->InterCharSize());
    CBQuality->SetItemIndex(AFont->Quality());
    UDDepth->SetPosition(RoundInt32(AFont->Depth()));
    // The reverse of WriteTransparency, and not exact: alpha 129 shows as 51, which would be
    // written as 130. The filling flag keeps such a rounded value out of the font until the user
    // moves the bar.
    TBTransp->SetPosition(RoundInt32(TZuzCanvas::ColorAlpha(AFont->Color()) * 100 / 255.0));
  }
  PointSubEditors();
}

void TZuzFontEditor::PointSubEditors()
{
  // A part is asked for only where its sub-editor exists, since asking can make a shadow, emboss
  // or outline that the font did not have.
  TZuzFont* F = TheFont;
  if (FGradientEditor)
    FGradientEditor->RefreshGradient(F ? F->Gradient() : nullptr);
  if (FShadowEditor)
    FShadowEditor->RefreshControls(F ? F->Shadow() : nullptr);
  if (FEmbossEditor)
    FEmbossEditor->RefreshControls(F ? F->Emboss() : nullptr);
  if (FPicEditor)
    FPicEditor->RefreshControls(F ? F->Picture() : nullptr);
  if (FOutlineEditor)
    FOutlineEditor->RefreshPen(F ? F->OutLine() : nullptr);
}

void TZuzFontEditor::PageControl1Change()
{
  if (!TheFont)
    return;
  TTabSheet* P = PageControl1->ActivePage();
  // A tab whose pointer is set is left alone: PointSubEditors already keeps its editor on the
  // current font, and a second one would cover the first.
  if (P == TabShadow && !FShadowEditor)
    FShadowEditor = TZuzShadowEditor::InsertForm(TheFont->Shadow(), TabShadow);
  else if (P == TabEmboss && !FEmbossEditor)
    FEmbossEditor = TZuzShadowEditor::InsertForm(TheFont->Emboss(), TabEmboss);
  else if (P == TabGradient && !FGradientEditor)
    FGradientEditor = TZuzGradientEditor::InsertForm(TheFont->Gradient(), TabGradient);
  else if (P == TabPicture && !FPicEditor) {
    FPicEditor = TBackImageEditor::InsertForm(TabPicture, TheFont->Picture());
    FPicEditor->RGBitmap->SetVisible(false);
    FPicEditor->GBPosition->SetVisible(false);
  } else if (P == TabOutline && !FOutlineEditor)
    FOutlineEditor = TPenDialog::InsertForm(TheFont->OutLine(), TabOutline);
}

void TZuzFontEditor::DoShow()
{
  // Backup exists once the form has been shown as a dialog with a font, so such a dialog is not
  // translated again when it reappears.
  if (!Backup)
    ZuzTranslateControl(this);
  if (TheFont) {
    RefreshControls(TheFont);
    // Only a form with its buttons visible can be cancelled, so an embedded editor makes no copy.
    // The copy is taken anew at each show, and Cancel goes back to the latest one.
    if (PanelButtons->Visible()) {
      if (!Backup)
        Backup = std::make_unique<TZuzFont>();
      Backup->Assign(TheFont);
    }
  }
  TForm::DoShow();
}

void TZuzFontEditor::Button2Click()
{
  // An embedded editor has no Backup, and then there is nothing to restore.
  if (!Backup || !TheFont)
    return;
  TheFont->Assign(Backup.get());
  // A font that had no shadow, emboss or outline when shown gets none back:
  // the ones made for the sub-editors meanwhile are freed, so the
  // sub-editors follow the font again.
  RefreshControls(TheFont);
}

TZuzFontEditor* InsertZuzFontEditor(TWinControl* AParent)
{
  auto* E = new TZuzFontEditor(nullptr);
  E->SetAlign(alClient);
  AddFormTo(E, AParent);
  return E;
}

bool EditZuzFontEx(TComponent* AOwner, TZuzFont* AFont)
{
  std::unique_ptr<TZuzFontEditor> E(new TZuzFontEditor(AOwner));
  E->SetBorderStyle(bsSizeable);
  // Setting the font is enough here: DoShow fills the controls and takes the copy for Cancel. The
  // buttons must be visible before the form is shown, because DoShow decides by them whether to
  // copy.
  E->TheFont = AFont;
  E->PanelButtons->SetVisible(true);
  E->SetClientHeight(E->ClientHeight() + E->PanelButtons->Height());
  return ZuzShowOwnedDialog(E) == mrOk;
}
