/*
 * Builds the tabbed editor of a chart shape, from colour and frame to font, picture and child
 * shapes. The controls write straight to TheShape, and RefreshControls fills them from it with two
 * flags raised that hold back the number controls and a few boxes. Larger pages are built when
 * first opened and then follow the shape. The children page keeps a list of IDs in step with its
 * visible rows and one nested editor for the selected child, and a watch on the collection drops
 * that editor before its child goes. The sheets can also be moved into another page control, with
 * the form staying behind as their hidden carrier.
 */
#include "chart/editor/ShapeEditor.h"

#include "chart/canvas/ZuzCorners.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/BackImage.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzShape.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "platform/FormLayout.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/editor/SmallEditors.h"
#include "platform/Buttons.h"
#include "platform/ExtCtrls.h"
#include "platform/GraphicControls.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "platform/WaitWatch.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <algorithm>
#include <tuple>

namespace {

[[maybe_unused]] const TClassInfo& FormZuzShapeClass = PublishClass<TFormZuzShape>("TFormZuzShape", "TForm");

// The entries must stay in the order of TZuzCornerStyle, as the item index is cast to it.
TComboFlat* CornerCombo(TWinControl* Parent, int32_t L, int32_t T)
{
  return MakeListControl<TComboFlat>(Parent, L, T, 80, 21, {"Round", "Bevel", "None"});
}

// A track bar from 0 to 100 with its caption, a tick every Frequency
// positions and a label showing its value.
TTrackBar* ValueBar(TWinControl* Parent, int32_t Top, const char* Caption, int32_t Frequency, TLabel*& Value)
{
  TLabel* L = MakeLabel(Parent, 8, Top + 6, QString::fromLatin1(Caption));
  auto* B = MakeTrackBar(Parent, 100, Top, 200, 26, 0, 100, Frequency);
  L->SetFocusControl(B);
  // Stored through the reference before the caller gives the bar its OnChange, which writes into
  // this label.
  Value = MakeControl<TLabel>(Parent, 306, Top + 6, 40, 13, QStringLiteral("0"));
  return B;
}

} // namespace

TFormZuzShape::TFormZuzShape(TComponent* AOwner) : TForm(AOwner)
{
  SetBorderIcons(BorderIconBit(biSystemMenu));
  SetClientWidth(432);
  SetClientHeight(293);
  SetColor(clBtnFace);
  PC1 = new TPageControl(this);
  PC1->SetParent(this);
  PC1->SetAlign(alClient);
  PC1->SetHotTrack(true);
  PC1->SetDoubleBuffered(true);
  PC1->OnChange = [this](TObject*) { PC1Change(PC1); };
  TabFormat = AddTabSheet(PC1, QStringLiteral("Format"));
  TabBorder = AddTabSheet(PC1, QStringLiteral("Border"));
  TabText = AddTabSheet(PC1, QStringLiteral("Font"));
  TabPattern = AddTabSheet(PC1, QStringLiteral("Pattern"));
  TabShadow = AddTabSheet(PC1, QStringLiteral("Shadow"));
  TabEmboss = AddTabSheet(PC1, QStringLiteral("Emboss"));
  TabImage = AddTabSheet(PC1, QStringLiteral("Picture"));
  TabChildren = AddTabSheet(PC1, QStringLiteral("Children"));

  BBackColor = MakeControl<TButtonColor>(TabFormat, 8, 8, 90, 25, QStringLiteral("&Color..."));
  // The boxes, lists and radio groups write also before the first show
  // (filling them writes back only what the shape holds); the number
  // controls wait for it, since filling may move them within their range.
  CBVisible = MakeControl<TCheckBox>(TabFormat, 110, 12, 90, 17, QStringLiteral("&Visible"));
  CBVisible->OnClick = [this](TObject*) {
    if (TheShape)
      TheShape->SetVisible(CBVisible->Checked());
  };
  CBTransparent = MakeControl<TCheckBox>(TabFormat, 210, 12, 110, 17, QStringLiteral("&Transparent"));
  CBTransparent->OnClick = [this](TObject*) {
    if (TheShape)
      TheShape->SetTransparent(CBTransparent->Checked());
  };
  TBTransp = ValueBar(TabFormat, 44, "&Transparency:", 5, LTransp);
  TBTransp->OnChange = [this](TObject*) {
    // The label follows each move of the bar, filling included; just the write to the shape is
    // held back.
    LTransp->SetCaption(IntToStr(TBTransp->Position()));
    if (TheShape && !CreatingForm)
      TheShape->SetTransparency(static_cast<TZuzTransparency>(TBTransp->Position()));
  };

  PageBorder = new TPageControl(this);
  PageBorder->SetParent(TabBorder);
  PageBorder->SetAlign(alClient);
  PageBorder->SetDoubleBuffered(true);
  TabBorderPen = AddTabSheet(PageBorder, QStringLiteral("Frame"));
  TabSheet4 = AddTabSheet(PageBorder, QStringLiteral("Corners"));
  TabSheet3 = AddTabSheet(PageBorder, QStringLiteral("Callout"));
  TabSheet2 = AddTabSheet(PageBorder, QStringLiteral("Bevel"));
  auto BorderPage = [this] {
    if (TheShape && PageBorder->ActivePage() == TabBorderPen && !FBorderEditor)
      FBorderEditor = TPenDialog::InsertForm(TheShape->Pen(), TabBorderPen);
  };
  PageBorder->OnChange = [BorderPage](TObject*) { BorderPage(); };

  CBRound = MakeControl<TCheckBox>(TabSheet4, 8, 8, 120, 17, QStringLiteral("&Round Frame"));
  CBRound->OnClick = [this](TObject*) {
    // Runs with or without a shape and also while filling, so the size and corner controls agree
    // with the box in all those cases.
    ERoundSize->SetEnabled(CBRound->Checked());
    UDRoundSize->SetEnabled(CBRound->Checked());
    GroupCorners->SetEnabled(CBRound->Checked());
    // Filling must not turn an ellipse or other frame style the box cannot
    // show into a plain rectangle.
    if (TheShape && !IFilling)
      TheShape->SetShapeStyle(CBRound->Checked() ? fosRoundRectangle : fosRectangle);
  };
  std::tie(ERoundSize, UDRoundSize) = MakeLabelledEditUpDown(TabSheet4, 140, 8, QStringLiteral("Siz&e:"), 36, 0, 500);
  UDRoundSize->SetPosition(1);
  ERoundSize->OnChange = [this](TObject*) {
    if (TheShape && !CreatingForm)
      TheShape->SetRoundSize(TypedUpDownValue(ERoundSize, UDRoundSize));
  };
  GroupCorners = MakeControl<TGroupBox>(TabSheet4, 8, 36, 200, 84, QStringLiteral("&Corners:"));
  GroupCorners->SetEnabled(false);
  CBLeftTop = CornerCombo(GroupCorners, 8, 20);
  CBRightTop = CornerCombo(GroupCorners, 100, 20);
  CBLeftBottom = CornerCombo(GroupCorners, 8, 50);
  CBRightBottom = CornerCombo(GroupCorners, 100, 50);
  // Pairs each box with the getter of its corner, so that one handler body serves all four.
  const std::pair<TComboFlat*, TZuzCorner* (TZuzCorners::*)() const> Corners[] = {
      {CBLeftTop, &TZuzCorners::LeftTop},
      {CBRightTop, &TZuzCorners::RightTop},
      {CBLeftBottom, &TZuzCorners::LeftBottom},
      {CBRightBottom, &TZuzCorners::RightBottom}};
  for (const auto& [Combo, Get] : Corners) {
    // Copies for the handler to capture: the array ends with the constructor, and C++17 does not
    // let a lambda capture a structured binding.
    TComboFlat* C = Combo;
    const auto G = Get;
    C->OnChange = [this, C, G](TObject*) {
      if (TheShape && C->ItemIndex() >= 0)
        (TheShape->Corners()->*G)()->SetStyle(static_cast<TZuzCornerStyle>(C->ItemIndex()));
    };
  }

  TLabel* LSide = MakeLabel(TabSheet3, 8, 12, QStringLiteral("&Side:"));
  // The entries must stay in the order of TShapeCalloutSide, as the item index is cast to it.
  CBSide = MakeListControl<TComboFlat>(TabSheet3, 70, 8, 120, 21, {"None", "Left", "Top", "Right", "Bottom"});
  LSide->SetFocusControl(CBSide);
  CBSide->OnChange = [this](TObject*) {
    if (TheShape && CBSide->ItemIndex() >= 0)
      TheShape->ShapeCallout()->SetSide(static_cast<TShapeCalloutSide>(CBSide->ItemIndex()));
  };
  TBSize = ValueBar(TabSheet3, 36, "&Size:", 5, LSize);
  TBSize->OnChange = [this](TObject*) {
    LSize->SetCaption(IntToStr(TBSize->Position()));
    if (TheShape && !IFilling)
      TheShape->ShapeCallout()->SetSize(TBSize->Position());
  };
  TBPosition = ValueBar(TabSheet3, 66, "&Position:", 1, LPosition);
  TBPosition->OnChange = [this](TObject*) {
    LPosition->SetCaption(IntToStr(TBPosition->Position()));
    if (TheShape && !IFilling)
      TheShape->ShapeCallout()->SetPosition(TBPosition->Position());
  };
  TBWidth = ValueBar(TabSheet3, 96, "&Width:", 1, LWidth);
  TBWidth->OnChange = [this](TObject*) {
    LWidth->SetCaption(IntToStr(TBWidth->Position()));
    if (TheShape && !IFilling)
      TheShape->ShapeCallout()->SetWidth(TBWidth->Position());
  };

  RGBevel =
      MakeListControl<TRadioGroup>(TabSheet2, 8, 8, 110, 90, {"None", "Lowered", "Raised"}, QStringLiteral("&Style:"));
  RGBevel->OnClick = [this](TObject*) {
    if (TheShape && RGBevel->ItemIndex() >= 0)
      TheShape->SetBevel(static_cast<TBevelCut>(RGBevel->ItemIndex()));
    // Outside the test, so the size controls follow the chosen style even when no shape is set.
    EnableBevel();
  };
  std::tie(EBevWidth, UDBevW) = MakeLabelledEditUpDown(TabSheet2, 130, 12, QStringLiteral("Siz&e:"), 36, 1, 100);
  UDBevW->SetPosition(1);
  EBevWidth->OnChange = [this](TObject*) {
    if (TheShape && !CreatingForm)
      TheShape->SetBevelWidth(TypedUpDownValue(EBevWidth, UDBevW));
  };

  CBDefaultFont = MakeControl<TCheckBox>(TabText, 8, 6, 140, 17, QStringLiteral("&Default Font"));
  CBDefaultFont->OnClick = [this](TObject*) {
    if (TheShape && !IFilling)
      TheShape->Font()->SetDefaultFont(CBDefaultFont->Checked());
  };
  // Starts empty and holds nothing but the font editor: PC1Change takes a panel without controls
  // as the sign that the editor is still to be made.
  PanelFont = MakeControl<TPanel>(TabText, 0, 28, 420, 230);
  PanelFont->SetBevelOuter(bvNone);
  PanelFont->SetCaption(String());

  auto* LeftPanel = MakeControl<TPanel>(TabChildren, 0, 0, 130, 240);
  LeftPanel->SetAlign(alLeft);
  LeftPanel->SetBevelOuter(bvNone);
  LeftPanel->SetCaption(String());
  // The list takes the height the sheet leaves below the layout and the
  // buttons: a fixed height would run past a short sheet.
  LeftPanel->SetBorderWidth(4);
  auto* LeftTop = MakeControl<TPanel>(LeftPanel, 0, 0, 122, 54);
  LeftTop->SetAlign(alTop);
  LeftTop->SetBevelOuter(bvNone);
  LeftTop->SetCaption(String());
  CBLayout = MakeListControl<TComboFlat>(LeftTop, 0, 0, 120, 21, {"Top Bottom", "Left Right"});
  CBLayout->OnChange = [this](TObject*) {
    if (TheShape && CBLayout->ItemIndex() >= 0)
      TheShape->SetChildLayout(static_cast<TZuzShapeLayout>(CBLayout->ItemIndex()));
  };
  BAdd = MakeControl<TButton>(LeftTop, 0, 26, 25, 25, QStringLiteral("+"));
  BAdd->OnClick = [this](TObject*) { BAddClick(); };
  BDelete = MakeControl<TButton>(LeftTop, 30, 26, 25, 25, QStringLiteral("-"));
  BDelete->SetEnabled(false);
  BDelete->OnClick = [this](TObject*) { BDeleteClick(); };
  LBChildren = MakeControl<TListBox>(LeftPanel, 4, 60, 120, 170);
  LBChildren->SetAlign(alClient);
  LBChildren->OnClick = [this](TObject*) { LBChildrenClick(); };
  auto* Split = MakeControl<TSplitter>(TabChildren, 130, 0, 3, 240);
  Split->SetAlign(alLeft);
  PanelChild = MakeControl<TPanel>(TabChildren, 133, 0, 280, 240);
  PanelChild->SetAlign(alClient);
  PanelChild->SetBevelOuter(bvNone);
  PanelChild->SetCaption(String());

  // The round frame starts unchecked and no bevel style is chosen: their
  // size controls are off until a box says otherwise.
  ERoundSize->SetEnabled(false);
  UDRoundSize->SetEnabled(false);
  EnableBevel();

  PositionToCenter(this);
  // Two callbacks share the work: the first runs as a child leaves and may only let go of things,
  // the second runs when the changes are over and may read the collection and fill the list again.
  FChildrenWatch = std::make_unique<TItemsLeaveWatch>(
      [this](TCollectionItem* Item) {
        // Every child goes with the shape: nothing listed is left.
        if (!Item) {
          ForgetChildren();
          return;
        }
        // The child shown is going while whole: its editor goes first. The
        // list waits for the program to be done (it may add others).
        if (Item->ID() == FShownChild) {
          delete IChildEditor;
          IChildEditor = nullptr;
          FShownChild = -1;
        }
      },
      [this] { ChildrenSettled(); });
}

TFormZuzShape::~TFormZuzShape() = default;

String TFormZuzShape::ClassName() const { return QStringLiteral("TFormZuzShape"); }

TFormZuzShape* TFormZuzShape::CreateForm(TComponent* AOwner, TZuzCustomShape* AShape, TWinControl* AParent)
{
  auto* F = new TFormZuzShape(AOwner);
  F->TheShape = AShape;
  // Watched from the start, before the form is shown, so a child removed before the first filling
  // is noticed too.
  F->FChildrenWatch->Watch(AShape ? AShape->Children() : nullptr);
  // With a parent the form is embedded and shown, and DoShow fills its controls. Without one it
  // stays unshown, and the caller has to call RefreshControls, as InsertZuzObjectForm does.
  if (AParent) {
    F->SetBorderStyle(bsNone);
    F->SetParent(AParent);
    ZuzTranslateControl(F);
    F->SetAlign(alClient);
    // A form that follows its parent's font takes that font over before it is shown.
    if (F->ParentFont())
      F->SetFont(AParent->Font());
    F->Show();
  }
  return F;
}

// Moves the sheets of Source to Dest. When Source is owned by a form, that form becomes a child of
// Dest: it still holds the handlers and fields behind the moved controls, so it has to live as
// long as they do.
void TFormZuzShape::InsertZuzForm(TPageControl* Source, TPageControl* Dest)
{
  auto* F = dynamic_cast<TCustomForm*>(Source->Owner());
  if (F) {
    F->SetBorderStyle(bsNone);
    F->SetParent(Dest);
    F->SetAlign(alClient);
    ZuzScaleForm(F);
  }
  // Giving a sheet another page control takes it out of Source, so the next one is again at index
  // 0 and the loop ends when Source is empty.
  while (Source->PageCount() > 0)
    Source->Pages(0)->SetPageControl(Dest);
  Dest->SetActivePageIndex(0);
  // The sheets now hang under Dest, so Dest is translated and not the form they came from.
  if (F)
    ZuzTranslateControl(Dest);
  if (F) {
    // The form itself only carries the sheets: it stays out of sight.
    F->SetVisible(false);
  }
}

TFormZuzShape* InsertZuzObjectForm(TPageControl* Dest, TZuzCustomShape* AShape)
{
  TFormZuzShape* F = TFormZuzShape::CreateForm(nullptr, AShape, nullptr);
  TFormZuzShape::InsertZuzForm(F->PC1, Dest);
  // The form is not shown here, so DoShow does not fill the controls and it is done directly.
  F->RefreshControls(AShape);
  return F;
}

void TFormZuzShape::EnableBevel()
{
  // Index 0 is None and -1 means nothing chosen; a width has no use in either case.
  const bool On = RGBevel->ItemIndex() > 0;
  EBevWidth->SetEnabled(On);
  UDBevW->SetEnabled(On);
}

void TFormZuzShape::RefreshControls(TZuzCustomShape* AShape)
{
  // Another shape, or this one's children replaced (an Assign frees them):
  // the list and the child editor start again from the children there are.
  if (AShape != TheShape || !ChildrenAsListed())
    ForgetChildren();
  // Set after the test above, which compares the list with the former shape. When another shape is
  // given, that test stops at the pointers and does not read the former one, which may be gone
  // already.
  TheShape = AShape;
  FChildrenWatch->Watch(AShape ? AShape->Children() : nullptr);
  if (!AShape) {
    // The shape before may go with its owner: no sub-page or colour button
    // may touch its parts again.
    BBackColor->LinkProperty(nullptr, String());
    if (FBorderEditor)
      FBorderEditor->RefreshPen(nullptr);
    if (FBrushEditor)
      FBrushEditor->RefreshBrush(nullptr);
    if (FFontEditor)
      FFontEditor->RefreshControls(nullptr);
    for (TZuzShadowEditor* E : {FShadowEditor, FEmbossEditor})
      if (E)
        E->RefreshControls(nullptr);
    if (FImageEditor)
      FImageEditor->RefreshControls(nullptr);
    // The plain controls keep their last values; their handlers write nothing while TheShape is
    // null.
    return;
  }
  // Both flags are needed because the handlers test different ones: transparency, round size and
  // bevel width look at CreatingForm, while the round frame, the default font and the callout bars
  // look at IFilling.
  const TPageFilling Filling(CreatingForm);
  const TPageFilling Loading(IFilling);
  CBVisible->SetChecked(AShape->Visible());
  CBRound->SetChecked(AShape->ShapeStyle() == fosRoundRectangle);
  UDRoundSize->SetPosition(AShape->RoundSize());
  // Set outright, since a box that already has the right state need not raise OnClick, which would
  // otherwise do it.
  ERoundSize->SetEnabled(CBRound->Checked());
  UDRoundSize->SetEnabled(CBRound->Checked());
  GroupCorners->SetEnabled(CBRound->Checked());
  // Null when the shape has no corners of its own. The boxes then go to -1, which their handlers
  // ignore, so just showing such a shape does not reach for Corners() and change it.
  if (TZuzCorners* C = AShape->CornersIfAny()) {
    CBLeftTop->SetItemIndex(C->LeftTop()->Style());
    CBRightTop->SetItemIndex(C->RightTop()->Style());
    CBLeftBottom->SetItemIndex(C->LeftBottom()->Style());
    CBRightBottom->SetItemIndex(C->RightBottom()->Style());
  } else {
    for (TComboFlat* Box : {CBLeftTop, CBRightTop, CBLeftBottom, CBRightBottom})
      Box->SetItemIndex(-1);
  }
  CBTransparent->SetChecked(AShape->Transparent());
  RGBevel->SetItemIndex(AShape->Bevel());
  UDBevW->SetPosition(AShape->BevelWidth());
  TBTransp->SetPosition(AShape->Transparency());
  LTransp->SetCaption(IntToStr(AShape->Transparency()));
  if (FBorderEditor)
    FBorderEditor->RefreshPen(AShape->Pen());
  if (FBrushEditor)
    FBrushEditor->RefreshBrush(AShape->Brush());
  CBDefaultFont->SetChecked(AShape->Font()->DefaultFont());
  if (FFontEditor)
    FFontEditor->RefreshControls(AShape->Font());
  if (FShadowEditor)
    FShadowEditor->RefreshControls(AShape->Shadow());
  if (FEmbossEditor)
    FEmbossEditor->RefreshControls(AShape->Emboss());
  if (FImageEditor)
    FImageEditor->RefreshControls(AShape->Picture());
  TShapeCallout* Callout = AShape->ShapeCallout();
  CBSide->SetItemIndex(Callout->Side());
  TBSize->SetPosition(Callout->Size());
  TBPosition->SetPosition(Callout->Position());
  TBWidth->SetPosition(Callout->Width());
  // Written outright, since a bar already at the position need not raise OnChange. The label also
  // tells the shape's own value where the bar cannot: a size of 150 lies beyond its 100.
  LSize->SetCaption(IntToStr(Callout->Size()));
  LPosition->SetCaption(IntToStr(Callout->Position()));
  LWidth->SetCaption(IntToStr(Callout->Width()));
  BBackColor->LinkProperty(AShape, QStringLiteral("Color"));
  EnableBevel();
  // The sheet is asked for its page control because it may have been moved off PC1. Children are
  // listed only while their tab is in front: listing builds an editor for one child, and that
  // editor opens on Format, so it does not go on to list its own children and so down through the
  // levels.
  if (TPageControl* Pages = TabChildren->PageControl(); Pages && Pages->ActivePage() == TabChildren)
    TryFillChildren();
}

void TFormZuzShape::ForgetChildren()
{
  // The list and the child editor belong to the shape they were filled
  // for; another shape's page starts again from its own children.
  delete IChildEditor;
  // The pointer, the shown ID, the rows and the stored IDs are cleared together. TryFillChildren
  // fills only an empty list, so this has to come first wherever the list is to be made again.
  IChildEditor = nullptr;
  FShownChild = -1;
  LBChildren->Items()->Clear();
  FListedChildren.clear();
  BDelete->SetEnabled(false);
}

// Goes from row to child through the stored ID and not the position, so a row cannot slip to a
// neighbour when the program removes a child. With IDs 4, 7 and 9 listed and 7 gone, row 2 still
// finds 9 and row 1 gives null.
TZuzShapeItem* TFormZuzShape::ListedChild(int32_t Row) const
{
  if (!TheShape || Row < 0 || static_cast<size_t>(Row) >= FListedChildren.size())
    return nullptr;
  return static_cast<TZuzShapeItem*>(TheShape->Children()->FindItemID(FListedChildren[static_cast<size_t>(Row)]));
}

void TFormZuzShape::ChildrenSettled()
{
  // After a deletion by BDeleteClick the list already agrees with the collection, and there is
  // nothing to do.
  if (!TheShape || ChildrenAsListed())
    return;
  // Kept aside because ForgetChildren sets the field to -1; the same child is selected again if it
  // is still there.
  const int32_t Shown = FShownChild;
  ForgetChildren();
  // With another tab in front the list stays empty, and PC1Change fills it when the tab is opened
  // next.
  if (TPageControl* Pages = TabChildren->PageControl(); Pages && Pages->ActivePage() == TabChildren)
    TryFillChildren(Shown);
}

// Compares IDs position by position, so children in a new order count as changed just like added
// or removed ones. Without a shape only an empty list agrees.
bool TFormZuzShape::ChildrenAsListed() const
{
  if (!TheShape)
    return FListedChildren.empty();
  const TZuzShapes* Children = TheShape->Children();
  // Comparing the counts first also keeps the index in the loop below within the stored IDs.
  if (static_cast<size_t>(Children->Count()) != FListedChildren.size())
    return false;
  for (int32_t I = 0; I < Children->Count(); ++I)
    if (Children->Get(I)->ID() != FListedChildren[static_cast<size_t>(I)])
      return false;
  return true;
}

// Works on the page control handed in and not on PC1, because InsertZuzForm can move the sheets to
// another one.
void TFormZuzShape::PC1Change(TPageControl* Sender)
{
  if (!TheShape || !Sender)
    return;
  TTabSheet* P = Sender->ActivePage();
  if (P == TabChildren) {
    TryFillChildren();
  } else if (P == TabBorder) {
    // The inner page control raises no change when Frame is its active sheet from the start, so
    // the pen editor is made here as well as in the inner handler.
    if (PageBorder->ActivePage() == TabBorderPen && !FBorderEditor)
      FBorderEditor = TPenDialog::InsertForm(TheShape->Pen(), TabBorderPen);
  } else if (P == TabText) {
    // The tab itself already holds the default font box, so the panel below it is what shows
    // whether the font editor was made.
    if (PanelFont->ControlCount() == 0) {
      FFontEditor = InsertZuzFontEditor(PanelFont);
      FFontEditor->RefreshControls(TheShape->Font());
    }
  } else if (P && P->ControlCount() == 0) {
    if (P == TabPattern)
      FBrushEditor = TBrushDialog::AddDialog(TheShape->Brush(), TabPattern);
    else if (P == TabShadow)
      FShadowEditor = TZuzShadowEditor::InsertForm(TheShape->Shadow(), TabShadow);
    else if (P == TabEmboss)
      FEmbossEditor = TZuzShadowEditor::InsertForm(TheShape->Emboss(), TabEmboss);
    else if (P == TabImage)
      FImageEditor = TBackImageEditor::InsertForm(TabImage, TheShape->Picture());
  }
}

String TFormZuzShape::ChildItemName(int32_t Index) { return ZuzMsg_Item + QStringLiteral(" ") + IntToStr(Index); }

// Row and ID are added together: the list box and FListedChildren must stay equal in length and
// order, since a row number is used as an index into both.
void TFormZuzShape::AddChildItem(int32_t Index)
{
  LBChildren->Items()->Add(ChildItemName(Index));
  FListedChildren.push_back(TheShape->Children()->Get(Index)->ID());
}

void TFormZuzShape::TryFillChildren(int32_t ShowID)
{
  // A filled list is left alone, so coming back to the tab keeps the selection and the child
  // editor.
  if (LBChildren->Count() > 0)
    return;
  CBLayout->SetItemIndex(TheShape->ChildLayout());
  for (int32_t I = 0; I < TheShape->Children()->Count(); ++I)
    AddChildItem(I);
  if (LBChildren->Count() > 0) {
    // Selects the row of ShowID, or the first when that child is not listed: with IDs 3, 5 and 8,
    // ShowID 5 gives row 1 and 6 gives row 0.
    const auto Shown = std::find(FListedChildren.begin(), FListedChildren.end(), ShowID);
    LBChildren->SetItemIndex(Shown == FListedChildren.end() ? 0
                                                            : static_cast<int32_t>(Shown - FListedChildren.begin()));
    // Called directly, since setting ItemIndex from code need not raise a click.
    LBChildrenClick();
  }
}

void TFormZuzShape::LBChildrenClick()
{
  const int32_t I = LBChildren->ItemIndex();
  BDelete->SetEnabled(I >= 0);
  // The former editor goes before the next is made, as both would fill the same panel. FShownChild
  // is cleared with it, so the watch does not act on a child that has no editor.
  delete IChildEditor;
  IChildEditor = nullptr;
  FShownChild = -1;
  TZuzShapeItem* Item = ListedChild(I);
  if (!Item)
    return;
  TZuzCustomShape* Child = Item->Shape();
  // The child names the class of its own editor. Where that name leads to no form that can be
  // created, this same shape editor is used, so an unknown kind of child can still be edited.
  const TClassInfo* Class = ZuzGetClass(Child->GetEditorClass());
  TForm* Editor = nullptr;
  if (Class && Class->CanCreate())
    Editor = dynamic_cast<TForm*>(Class->CreateComponent(this));
  if (!Editor)
    Editor = new TFormZuzShape(this);
  Editor->SetAlign(alClient);
  AddFormTo(Editor, PanelChild, Child);
  if (auto* S = dynamic_cast<TFormZuzShape*>(Editor))
    S->RefreshControls(Child);
  IChildEditor = Editor;
  // Stored for the watch, which frees IChildEditor when the child with this ID is leaving. It is
  // the ID and not the row, because rows shift when other children are deleted.
  FShownChild = Item->ID();
}

void TFormZuzShape::BAddClick()
{
  TheShape->Children()->Add();
  // The new child is the last of the collection: after three others it is listed with index 3. The
  // rows before it keep their places, so the list need not be filled again.
  AddChildItem(TheShape->Children()->Count() - 1);
  LBChildren->SetItemIndex(LBChildren->Count() - 1);
  LBChildrenClick();
}

void TFormZuzShape::BDeleteClick()
{
  int32_t I = LBChildren->ItemIndex();
  // Named by the index it goes from; captions keep the index they were
  // added at. A row whose child the program took away deletes nothing.
  TZuzShapeItem* Item = ListedChild(I);
  if (!Item)
    return;
  // The question waits on events, in which the program may take it (or
  // others) away and the list be filled again: the child asked about is
  // found again by its ID, on whatever row it now has.
  const int32_t Asked = Item->ID();
  // The numbers are the box's own: pointed at another box meanwhile, the
  // editor lists children whose numbers may be the same.
  const TZuzCustomShape* AskedBox = TheShape;
  // The page itself may go meanwhile, the editor closing.
  const TWaitWatch Page(this);
  // Page.Freed() is tested before TheShape, because a member may not be read once the page is
  // gone.
  if (!ZuzYesNoDelete(ChildItemName(Item->Index()), this) || Page.Freed() || TheShape != AskedBox)
    return;
  const auto Row = std::find(FListedChildren.begin(), FListedChildren.end(), Asked);
  if (Row == FListedChildren.end())
    return;
  I = static_cast<int32_t>(Row - FListedChildren.begin());
  Item = ListedChild(I);
  if (!Item)
    return;
  LBChildren->Items()->Delete(I);
  // Row and ID go before the child does. When the watch then settles, ChildrenAsListed finds both
  // sides equal and the list is not filled again; the watch's first callback has meanwhile freed
  // the child's editor if it was the one shown.
  FListedChildren.erase(FListedChildren.begin() + I);
  // Deleted by the child's present place in the collection, read at this moment.
  TheShape->Children()->Delete(Item->Index());
  // The following child moves up into the same row and is selected. Deleting row 2 of three
  // selects row 1, and deleting the only row gives -1, for which LBChildrenClick turns the delete
  // button off and leaves the panel empty.
  LBChildren->SetItemIndex(std::min(I, LBChildren->Count() - 1));
  LBChildrenClick();
}

void TFormZuzShape::DoShow()
{
  PC1->SetActivePage(TabFormat);
  // The Tag counts only when no shape was set; one given by CreateForm or RefreshControls stays.
  if (!TheShape && Tag())
    TheShape = EditedObject<TZuzCustomShape>(this);
  // Run at each show, so changes made to the shape while the form was hidden appear in the
  // controls.
  if (TheShape)
    RefreshControls(TheShape);
  ZuzTranslateControl(this);
  TForm::DoShow();
}
