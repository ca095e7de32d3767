#include "chart/editor/TextShapeEditor.h"

#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/TextShape.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "platform/FormLayout.h"
#include "chart/editor/FramedBorderEditor.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/SmallEditors.h"
#include "chart/editor/SymbolEditor.h"
#include "platform/Buttons.h"
#include "platform/ClassRegistry.h"
#include "platform/ExtCtrls.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "platform/WaitWatch.h"
#include "rtl/StringList.h"

namespace {

[[maybe_unused]] const TClassInfo& TextShapeEditorClass = PublishClass<TTextShapeEditor>("TTextShapeEditor", "TForm");

TComboFlat* AlignCombo(TWinControl* Parent, int32_t L, int32_t T)
{
  return MakeListControl<TComboFlat>(Parent, L, T, 100, 21, {"Left", "Center", "Right"});
}

// The combo's items are Left, Center, Right; the alignments are ordered
// left, right, centre.
int32_t AlignIndex(TAlignment A) { return A == taLeftJustify ? 0 : A == taCenter ? 1 : 2; }
TAlignment AlignOf(int32_t I) { return I == 0 ? taLeftJustify : I == 1 ? taCenter : taRightJustify; }

} // namespace

void RegisterZuzEditorForms()
{
  // Elements name these; the look-up by name needs them in the registry.
  RegisterClasses({ClassInfoFor<TTextShapeEditor>(), ClassInfoFor<TFormZuzShape>(), ClassInfoFor<TSymbolEditor>(),
                   ClassInfoFor<TFramedBorderEditor>()});
}

TTextShapeEditor::TTextShapeEditor(TComponent* AOwner) : TForm(AOwner)
{
  SetClientWidth(369);
  SetClientHeight(314);
  SetColor(clBtnFace);
  PageControl1 = new TPageControl(this);
  PageControl1->SetParent(this);
  PageControl1->SetAlign(alClient);
  PageControl1->OnChange = [this](TObject*) { PageControl1Change(PageControl1); };
  TabOptions = AddTabSheet(PageControl1, QStringLiteral("Options"));
  TabText = AddTabSheet(PageControl1, QStringLiteral("Text"));
  TabMargins = AddTabSheet(PageControl1, QStringLiteral("Margins"));
  TabFormat = AddTabSheet(PageControl1, QStringLiteral("Format"));
  PageFormat = new TPageControl(this);
  PageFormat->SetParent(TabFormat);
  PageFormat->SetAlign(alClient);
  PageFormat->OnChange = [this](TObject*) {
    if (ShapeForm)
      ShapeForm->PC1Change(PageFormat);
  };

  // Only the text and the rotation wait for the first show; the other
  // controls write from creation, and filling them writes back only what
  // the shape holds.
  CBVisible = MakeControl<TCheckBox>(TabOptions, 8, 8, 90, 17, QStringLiteral("&Visible"));
  CBVisible->OnClick = [this](TObject*) {
    if (Shape)
      Shape->SetVisible(CBVisible->Checked());
  };
  TLabel* LAlign = MakeLabel(TabOptions, 8, 40, QStringLiteral("Alig&nment:"));
  CBAlign = AlignCombo(TabOptions, 80, 36);
  LAlign->SetFocusControl(CBAlign);
  CBAlign->OnChange = [this](TObject*) {
    if (Shape && CBAlign->ItemIndex() >= 0)
      Shape->SetAlignment(AlignOf(CBAlign->ItemIndex()));
  };
  RGFormat = MakeListControl<TRadioGroup>(TabOptions, 8, 70, 120, 64, {"Plain", "HTML"}, QStringLiteral("&Format:"));
  RGFormat->OnClick = [this](TObject*) {
    if (Shape && RGFormat->ItemIndex() >= 0)
      Shape->SetTextFormat(static_cast<TZuzTextFormat>(RGFormat->ItemIndex()));
  };

  // The rows keep within the sheets of the pages that embed this one: the
  // chart editor's Titles page, whose title choice above leaves the sheet
  // 204 pixels high, and the Text sheet of an annotation tool's page in the
  // tools page, which leaves it 295 by 193 at the editor's opening size.
  MemoText = MakeControl<TMemo>(TabText, 4, 4, 180, 96);
  MemoText->OnChange = [this](TObject*) {
    if (!Shape || CreatingForm || AssigningText)
      return;
    // Lines are kept apart by carriage returns alone.
    Shape->SetText(MemoText->Text().remove(QLatin1Char('\n')));
  };
  TLabel* LTextAlign = MakeLabel(TabText, 190, 8, QStringLiteral("Text &alignment:"));
  CBTextAlign = AlignCombo(TabText, 190, 24);
  LTextAlign->SetFocusControl(CBTextAlign);
  CBTextAlign->OnChange = [this](TObject*) {
    if (Shape && CBTextAlign->ItemIndex() >= 0)
      Shape->SetTextAlignment(AlignOf(CBTextAlign->ItemIndex()));
  };
  TLabel* LCursor = MakeLabel(TabText, 8, 112, QStringLiteral("&Cursor:"));
  CBCursor = MakeControl<TComboFlat>(TabText, 60, 108, 150, 21);
  LCursor->SetFocusControl(CBCursor);
  CBCursor->SetSorted(true);
  CBCursor->OnChange = [this](TObject*) {
    if (Shape)
      Shape->SetCursor(ZuzSetCursor(Shape->Cursor(), CBCursor->CurrentItem()));
  };
  SpeedButton1 = MakeControl<TSpeedButton>(TabText, 214, 107, 23, 22, QStringLiteral("..."));
  SpeedButton1->OnClick = [this](TObject*) {
    if (!Shape)
      return;
    // The page holding this editor frees it with the shape's owner, or
    // points it at another shape, while the dialog waits: the cursor
    // chosen is for the shape asked about only.
    TCustomTextShape* Asked = Shape;
    const TWaitWatch Lives(this);
    const TCursor Chosen = TMouseCursorEdit::Choose(this, Asked->Cursor());
    if (Lives.Freed() || Shape != Asked)
      return;
    Shape->SetCursor(Chosen);
    TMouseCursorEdit::SetComboCursor(CBCursor, Shape->Cursor());
  };
  CBClip = MakeControl<TCheckBox>(TabText, 8, 138, 100, 17, QStringLiteral("C&lip Text"));
  CBClip->OnClick = [this](TObject*) {
    if (Shape)
      Shape->SetClipText(CBClip->Checked());
  };
  Button1 = MakeControl<TButton>(TabText, 190, 60, 75, 25, QStringLiteral("&Edit..."));
  Button1->OnClick = [this](TObject*) {
    TStringList Lines;
    Lines.Assign(*MemoText->Lines());
    // The lines dialog belongs to this editor: a page that frees the
    // editor while the dialog waits frees it too, and the answer is no.
    // An editor pointed at another shape meanwhile holds that shape's
    // text: the lines edited are the text of the shape asked about only.
    TCustomTextShape* Asked = Shape;
    if (ZuzEditStrings(this, &Lines, false) && Shape == Asked)
      MemoText->SetLines(&Lines);
  };
  TLabel* LAngle = MakeLabel(TabText, 8, 168, QStringLiteral("&Rotation:"));
  TBAngle = MakeTrackBar(TabText, 70, 162, 200, 26, 0, 360, 20);
  LAngle->SetFocusControl(TBAngle);
  TBAngle->OnChange = [this](TObject*) {
    if (Shape && !CreatingForm)
      Shape->SetAngle(TBAngle->Position());
  };
  PageControl1->SetActivePage(TabOptions);
}

TTextShapeEditor::~TTextShapeEditor() = default;

String TTextShapeEditor::ClassName() const { return QStringLiteral("TTextShapeEditor"); }

TTextShapeEditor* TTextShapeEditor::InsertForm(TCustomTextShape* AShape, TWinControl* AParent)
{
  auto* E = new TTextShapeEditor(AParent->Owner());
  E->SetAlign(alClient);
  E->Shape = AShape;
  E->WatchShape();
  ZuzTranslateControl(E);
  AddFormTo(E, AParent, AShape);
  return E;
}

void TTextShapeEditor::WatchShape()
{
  WatchEditedObject(FShapeWatch, Shape, [this] { RefreshShape(nullptr); });
}

void TTextShapeEditor::RefreshShape(TCustomTextShape* AShape)
{
  Shape = AShape;
  WatchShape();
  // The editor and its margins page take their object from Tag again
  // whenever they show.
  SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(AShape)));
  if (MarginsForm)
    MarginsForm->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(AShape ? AShape->Margins() : nullptr)));
  if (!AShape) {
    // The shape before may go with its owner: its format and margins pages
    // let go too.
    if (ShapeForm)
      ShapeForm->RefreshControls(nullptr);
    if (MarginsForm)
      MarginsForm->RefreshControls(nullptr);
    return;
  }
  const TPageFilling Filling(CreatingForm);
  if (ShapeForm)
    ShapeForm->RefreshControls(AShape);
  if (MarginsForm)
    MarginsForm->RefreshControls(AShape->Margins());
  AssigningText = true;
  MemoText->SetText(AShape->Text());
  AssigningText = false;
  CBTextAlign->SetItemIndex(AlignIndex(AShape->TextAlignment()));
  CBClip->SetChecked(AShape->ClipText());
  CBVisible->SetChecked(AShape->Visible());
  RGFormat->SetItemIndex(AShape->TextFormat());
  CBAlign->SetItemIndex(AlignIndex(AShape->Alignment()));
  TBAngle->SetPosition(AShape->Angle());
  ZuzFillCursors(CBCursor, AShape->Cursor());
}

void TTextShapeEditor::PageControl1Change(TPageControl* Sender)
{
  if (!Shape || !Sender)
    return;
  if (Sender->ActivePage() == TabMargins && !MarginsForm) {
    MarginsForm = new TMarginsEditor(this);
    MarginsForm->RefreshControls(Shape->Margins());
    AddFormTo(MarginsForm, TabMargins, Shape->Margins());
  } else if (Sender->ActivePage() == TabFormat && !ShapeForm) {
    ShapeForm = InsertZuzObjectForm(PageFormat, Shape);
    ShapeForm->RefreshControls(Shape);
    ShapeForm->PC1Change(PageFormat);
  }
}

void TTextShapeEditor::DoShow()
{
  CreatingForm = false;
  if (Tag())
    Shape = EditedObject<TCustomTextShape>(this);
  if (Shape)
    RefreshShape(Shape);
  TForm::DoShow();
}
