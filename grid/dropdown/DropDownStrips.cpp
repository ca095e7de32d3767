/*
 * Builds, lays out and paints the strips at the top and bottom of the drop-down window. The shared
 * base copies the edit's appearance into one of its own when the edit is set, and paints from that
 * copy; the buttons are made from the item collection of the edit's appearance itself. Initialize
 * therefore has to follow SetRurDropDown. Header and footer differ in the appearance they fetch,
 * the event a click raises, and the size grip through which the footer resizes the form.
 */
#include "grid/dropdown/DropDownStrips.h"

#include "grid/dropdown/DropDownButtons.h"
#include "grid/dropdown/DropDownDraw.h"
#include "grid/dropdown/DropDownForm.h"
#include "grid/dropdown/RurDropDown.h"

#include "platform/Canvas.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/ImgList.h"
#include "rtl/Exceptions.h"

// ---------------------------------------------------------------------------
// TDbgList

// A negative index is the plain list's own error; one at or beyond the
// end is this list's.
TControl* TDbgList::Items(int32_t Index) const
{
  if (Index < 0)
    RaiseListIndexError(Index);
  if (Index >= Count())
    throw EListError(QStringLiteral("Index out of bounds in list read access"));
  return FItems[static_cast<size_t>(Index)];
}

void TDbgList::SetItems(int32_t Index, TControl* Item)
{
  // Replaces the pointer in an existing slot: the list does not grow, and the control that was
  // there is not freed.
  if (Index < 0)
    RaiseListIndexError(Index);
  if (Index >= Count())
    throw EListError(QStringLiteral("Index out of bounds in list write access"));
  FItems[static_cast<size_t>(Index)] = Item;
}

// ---------------------------------------------------------------------------
// TRurStrip

TRurStrip::TRurStrip(TComponent* AOwner, std::unique_ptr<TStripAppearance> AAppearance)
    : TCustomControl(AOwner), FAppearance(std::move(AAppearance))
{
  // The strip owns this appearance, so the captured pointer is good for as long as the handler
  // exists.
  FAppearance->OnChange = [this](TObject* Sender) { AppearanceChanged(Sender); };
  SetControlStyle(csAcceptsControls | csClickEvents | csDoubleClicks);
  SetDoubleBuffered(true);
}

TRurStrip::~TRurStrip() = default;

void TRurStrip::AppearanceChanged(TObject*)
{
  SetVisible(FAppearance->Visible());
  SetHeight(FAppearance->Height());
}

void TRurStrip::SetRurDropDown(TRurCustomDropDown* D)
{
  // Set before the Assign below, because EditAppearance reads it. The old image list is told to
  // stop notifying before the pointer changes, or the strip would stay registered with it. With
  // nullptr the images go, but the last copied appearance stays.
  FRurDropDown = D;
  if (FImages)
    FImages->RemoveFreeNotification(this);
  FImages = D ? D->Images() : nullptr;
  if (FImages)
    FImages->FreeNotification(this);
  if (D)
    FAppearance->Assign(EditAppearance());
}

void TRurStrip::Notification(TComponent* AComponent, TOperation Operation)
{
  TCustomControl::Notification(AComponent, Operation);
  // The image list belongs to someone else and may go first; clearing the pointer makes Paint skip
  // the image.
  if (Operation == opRemove && AComponent == FImages)
    FImages = nullptr;
}

void TRurStrip::Initialize()
{
  if (FRurDropDown)
    CreateButtons();
}

TCollection* TRurStrip::GetButtons() const
{
  // Taken from the edit's appearance, not the strip's copy, so button positions match the indexes
  // the edit knows.
  TStripAppearance* A = EditAppearance();
  return A ? A->ButtonCollection() : nullptr;
}

// The cast holds because CreateButtons puts nothing but TRurButton objects into the list.
TRurButton* TRurStrip::Buttons(int32_t Index) const { return static_cast<TRurButton*>(FButtonList.Items(Index)); }

TRect TRurStrip::GetButtonsRect() const
{
  const TRect R = ClientRect();
  if (!IsFooter())
    return TRect{R.Left + 2, R.Top + 2, R.Right - 2, R.Bottom - 3};
  // The cast relies on IsFooter being true for TRurFooter alone. A footer 200 x 30 with a grip
  // gives 2, 2, 186, 28; without one the right edge is 198.
  const bool Grip = static_cast<const TRurFooter*>(this)->HasSizeGrip();
  return TRect{R.Left + 2, R.Top + 2, R.Right - (Grip ? 14 : 2), R.Bottom - 2};
}

int32_t TRurStrip::GetMaxButtonHeight() const { return GetButtonsRect().Height(); }

TRect TRurStrip::GetButtonsCoveredRect() const
{
  if (FButtonList.Count() == 0)
    return TRect{-1, -1, -1, -1};
  TRect R = GetButtonsRect();
  // With right alignment the last button is the leftmost, so this is the room to the left of the
  // buttons, ending 2 pixels before them. Paint uses it as the caption's limit.
  R.Right = FButtonList.Items(FButtonList.Count() - 1)->Left() - 2;
  return R;
}

void TRurStrip::DestroyButtons()
{
  // Between the deletes and Clear the list holds dead pointers, so nothing may read it in between.
  for (int32_t I = FButtonList.Count() - 1; I >= 0; --I)
    delete FButtonList.Items(I);
  FButtonList.Clear();
}

void TRurStrip::CreateButtons()
{
  TCollection* Items = GetButtons();
  if (!FRurDropDown || !Items)
    return;
  // The old buttons go after the check above, so a strip without an edit or items keeps what it
  // has.
  DestroyButtons();
  for (int32_t I = 0; I < Items->Count(); ++I) {
    auto* Item = static_cast<THeaderButton*>(Items->Items(I));
    auto* B = new TRurButton(this);
    B->SetParent(this);
    B->SetAppearance(FRurDropDown->ButtonAppearance());
    B->SetCaption(Item->Caption());
    B->SetImages(FRurDropDown->Images());
    B->SetImageIndex(Item->ImageIndex());
    B->SetEnabled(Item->Enabled());
    if (auto* F = dynamic_cast<TFooterButton*>(Item)) {
      B->SetRurDropDown(FRurDropDown);
      B->SetModalResult(F->ModalResult());
    }
    // Comes after the caption, image and appearance, which the automatic size depends on. A
    // positive width or height of the item then wins over it, and the height is cut to the button
    // area: in a header 30 high that is 25, so an item asking for 40 gets 25.
    B->SetAutoSizeEx();
    int32_t W = B->Width(), H = B->Height();
    if (Item->Width() > 0)
      W = Item->Width();
    if (Item->Height() > 0)
      H = Item->Height();
    H = std::min(H, GetMaxButtonHeight());
    B->SetBounds(B->Left(), B->Top(), W, H);
    // The item's index travels in the tag; OnButtonClick hands it to the edit's event.
    B->SetTag(I);
    B->OnClick = [this](TObject* Sender) { OnButtonClick(Sender); };
    FButtonList.Add(B);
  }
  ArrangeButtons();
}

void TRurStrip::ArrangeButtons()
{
  if (FButtonList.Count() == 0)
    return;
  const TRect A = GetButtonsRect();
  // Right alignment places from the right edge leftwards, so the first item ends up rightmost.
  // With a right edge of 198 and widths 60 and 50 the buttons start at 138 and 88.
  int32_t X = FAppearance->ButtonAlignment() == baRight ? A.Right : A.Left;
  for (int32_t I = 0; I < FButtonList.Count(); ++I) {
    TControl* B = FButtonList.Items(I);
    // Centred between 0 and the area's bottom, but not above its top: with a top of 2 and a bottom
    // of 28, a button 20 high sits at 4, and one 26 high at 2 instead of 1.
    const int32_t Top = std::max(A.Top, (A.Bottom - B->Height()) / 2);
    if (FAppearance->ButtonAlignment() == baRight) {
      B->SetBounds(X - B->Width(), Top, B->Width(), B->Height());
      X = B->Left();
    } else {
      B->SetBounds(X, Top, B->Width(), B->Height());
      X += B->Width();
    }
  }
}

void TRurStrip::UpdateButtons()
{
  TCollection* Items = GetButtons();
  if (!FRurDropDown || !Items)
    return;
  for (int32_t I = 0; I < FButtonList.Count(); ++I) {
    auto* B = static_cast<TRurButton*>(FButtonList.Items(I));
    B->SetAppearance(FRurDropDown->ButtonAppearance());
    B->SetImages(FImages);
    // Buttons are matched to items by position and none are added or removed here. One beyond the
    // last item keeps its old caption and state; a changed number of items needs CreateButtons.
    if (I < Items->Count()) {
      auto* Item = static_cast<THeaderButton*>(Items->Items(I));
      B->SetCaption(Item->Caption());
      B->SetImageIndex(Item->ImageIndex());
      B->SetImages(FRurDropDown->Images());
      B->SetEnabled(Item->Enabled());
    }
    // The control's own automatic sizing has no children to fit: a button
    // keeps the size it was made with, a width its item gave included.
  }
  ArrangeButtons();
}

void TRurStrip::Resize()
{
  TCustomControl::Resize();
  // Right-aligned positions depend on the strip's width, and the vertical ones on its height.
  ArrangeButtons();
}

void TRurStrip::PaintBorder(const TRect& R)
{
  TCanvas* C = Canvas();
  const TColor Border = FAppearance->BorderColor();
  const int32_t BW = FAppearance->BorderWidth();
  if (Border == clNone || BW <= 0)
    return;
  C->Pen()->SetStyle(psSolid);
  C->Pen()->SetWidth(BW);
  C->Pen()->SetColor(Border);
  const bool Footer = IsFooter();
  // The main line lies on the side facing the hosted control: the top of a footer, the bottom of a
  // header.
  if (Footer) {
    C->MoveTo(R.Left, R.Top);
    C->LineTo(R.Right, R.Top);
  } else {
    C->MoveTo(R.Left, R.Bottom - 1);
    C->LineTo(R.Right, R.Bottom - 1);
  }
  // Without a window border of its own the strip closes its frame.
  const bool Framed =
      !FRurDropDown || FRurDropDown->DropDownBorderWidth() <= 0 || FRurDropDown->DropDownBorderColor() == clNone;
  if (Framed) {
    // LineTo leaves out its end point, so the last stroke aims one pixel past the corner: ending
    // at R.Top - 1 paints up to R.Top.
    if (Footer) {
      C->MoveTo(R.Left, R.Top);
      C->LineTo(R.Left, R.Bottom - 1);
      C->LineTo(R.Right - 1, R.Bottom - 1);
      C->LineTo(R.Right - 1, R.Top - 1);
    } else {
      C->MoveTo(R.Left, R.Bottom - 1);
      C->LineTo(R.Left, R.Top);
      C->LineTo(R.Right - 1, R.Top);
      C->LineTo(R.Right - 1, R.Bottom);
    }
  }
  C->Pen()->SetWidth(1);
  // A light inner line next to the border, one fifth border colour and four fifths white: a black
  // border gives about 204 per channel. The clear brush keeps the background inside it.
  C->Pen()->SetColor(RurDropDown::BlendColor(Border, clWhite, 20));
  C->Brush()->SetStyle(bsClear);
  if (Footer)
    C->Rectangle(R.Left, R.Top + BW, R.Right, R.Bottom);
  else
    C->Rectangle(R.Left, R.Top, R.Right, R.Bottom - BW);
}

void TRurStrip::Paint()
{
  const TRect R = ClientRect();
  TCanvas* C = Canvas();
  // A handler takes over the whole painting: border, image, caption and size grip are left out
  // too.
  if (FOnDrawBackGround) {
    FOnDrawBackGround(this, C, R);
    return;
  }
  TStripAppearance* A = FAppearance.get();
  if (A->ColorTo() != clNone) {
    RurDropDown::DrawGradient(C, A->Color(), A->ColorTo(), 80, R, A->GradientDirection() == RurDropDown::gdHorizontal);
  } else if (A->Color() != clNone) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(A->Color());
    C->FillRect(R);
  }
  PaintBorder(R);
  const int32_t BW = A->BorderWidth();
  TRect Content{R.Left + BW, R.Top + BW, R.Right - BW, R.Bottom - BW};
  if (A->ImageIndex() >= 0 && FImages) {
    FImages->Draw(C, Content.Left + 4, Content.Top + (Content.Height() - FImages->Height()) / 2, A->ImageIndex());
    // Leaves 4 pixels on both sides of the image: one 16 wide moves the caption 24 to the right.
    Content.Left += 4 + FImages->Width() + 4;
  }
  String Text = A->Caption();
  // The handler may change the text in place; leaving it empty draws none.
  if (FOnGetText)
    FOnGetText(this, Text);
  if (!Text.isEmpty()) {
    if (FButtonList.Count() > 0)
      Content.Right = GetButtonsCoveredRect().Right;
    C->Font()->Assign(A->Font());
    // Measured first and then drawn with the same font and width. Text 14 high in a content area
    // of 30 moves down by 8; text that is taller than the area stays at its top.
    const TPoint Size = RurDropDown::DrawHTMLEX(C, Text, Content, FImages, false, 0);
    if (Size.Y < Content.Height())
      Content.Top += (Content.Height() - Size.Y) / 2;
    RurDropDown::DrawHTMLEX(C, Text, Content, FImages, true, 0);
  }
  PaintExtra(R);
}

// ---------------------------------------------------------------------------
// TRurHeader

TRurHeader::TRurHeader(TComponent* AOwner) : TRurStrip(AOwner, std::make_unique<THeaderAppearance>(AOwner))
{
  // The strip's buttons come from the edit's collection, so changes to the button items of its own
  // copy call for nothing.
  FAppearance->OnButtonsChanged = [](TObject*) {};
}

TRurHeader::~TRurHeader() = default;
String TRurHeader::ClassName() const { return QStringLiteral("TRurHeader"); }
THeaderAppearance* TRurHeader::HeaderAppearance() const { return static_cast<THeaderAppearance*>(FAppearance.get()); }
TStripAppearance* TRurHeader::EditAppearance() const { return FRurDropDown ? FRurDropDown->DropDownHeader() : nullptr; }

void TRurHeader::OnButtonClick(TObject* Sender)
{
  auto* B = dynamic_cast<TRurButton*>(Sender);
  if (B && FRurDropDown && FRurDropDown->OnDropDownHeaderButtonClick)
    FRurDropDown->OnDropDownHeaderButtonClick(FRurDropDown, B->Tag());
}

// ---------------------------------------------------------------------------
// TRurFooter

TRurFooter::TRurFooter(TComponent* AOwner) : TRurStrip(AOwner, std::make_unique<TFooterAppearance>(AOwner))
{
  // Capturing the mouse keeps the moves coming when a grip drag leaves the footer.
  SetControlStyle(ControlStyle() | csCaptureMouse);
}

TRurFooter::~TRurFooter() = default;
String TRurFooter::ClassName() const { return QStringLiteral("TRurFooter"); }
TFooterAppearance* TRurFooter::FooterAppearance() const { return static_cast<TFooterAppearance*>(FAppearance.get()); }
TStripAppearance* TRurFooter::EditAppearance() const { return FRurDropDown ? FRurDropDown->DropDownFooter() : nullptr; }

void TRurFooter::OnButtonClick(TObject* Sender)
{
  auto* B = dynamic_cast<TRurButton*>(Sender);
  if (B && FRurDropDown && FRurDropDown->OnDropDownFooterButtonClick)
    FRurDropDown->OnDropDownFooterButtonClick(FRurDropDown, B->Tag());
}

bool TRurFooter::HasSizeGrip() const
{
  // Both must agree: the footer's own appearance asks for a grip and the edit allows resizing.
  return FooterAppearance()->SizeGrip() && FRurDropDown && FRurDropDown->DropDownSizeable();
}

void TRurFooter::PaintExtra(const TRect& R)
{
  if (!HasSizeGrip())
    return;
  const int32_t BW = FAppearance->BorderWidth();
  // At a right edge of 200 and a border of 1 this runs from 183 to 198. DrawSizeGrip measures from
  // the left and bottom edges.
  DrawSizeGrip(TRect{R.Right - BW - 16, 1, R.Right - BW - 1, R.Bottom});
}

void TRurFooter::DrawSizeGrip(const TRect& R)
{
  TCanvas* C = Canvas();
  const int32_t X0 = R.Left, Y0 = R.Bottom;
  // Offsets from the bottom-left corner: rows of three, two and one form a triangle pointing into
  // the corner. The squares are 2 x 2, so the dark pass, shifted by one, leaves a light rim at the
  // right and below.
  static constexpr TPoint Dots[] = {{5, -4}, {9, -4}, {13, -4}, {13, -8}, {13, -12}, {9, -8}};
  C->Brush()->SetStyle(bsSolid);
  for (const TColor Color : {TColor(clWhite), FAppearance->BorderColor()}) {
    // The light dots first, then the dark ones one pixel up and left.
    const int32_t Shift = Color == clWhite ? 0 : -1;
    if (Color == clNone)
      continue;
    C->Brush()->SetColor(Color);
    for (const TPoint& D : Dots)
      C->FillRect(TRect{X0 + D.X + Shift, Y0 + D.Y + Shift, X0 + D.X + Shift + 2, Y0 + D.Y + Shift + 2});
  }
}

bool TRurFooter::InGrip(int32_t X, int32_t Y) const { return HasSizeGrip() && X > Width() - 12 && Y > Height() - 15; }

// The grip drags the window's bottom-right corner: the window's size
// follows the mouse from where the press began.
void TRurFooter::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TRurStrip::MouseDown(Button, Shift, X, Y);
  auto* Form = dynamic_cast<TDropDownForm*>(Owner());
  if (Button != mbLeft || !Form || !InGrip(X, Y))
    return;
  FSizing = true;
  // Kept in screen coordinates, because the footer moves with the window's bottom edge and its own
  // coordinates would shift under the mouse.
  FSizeStart = ClientToScreen(TPoint{X, Y});
  FSizeFrom = TPoint{Form->Width(), Form->Height()};
}

void TRurFooter::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  TRurStrip::MouseMove(Shift, X, Y);
  if (FSizing) {
    if (auto* Form = dynamic_cast<TDropDownForm*>(Owner())) {
      const TPoint P = ClientToScreen(TPoint{X, Y});
      // Works from the start size and the whole distance, so the minimum size in SizeBy leaves no
      // error behind. From 300 x 200, a press at (500, 400) moved to (520, 390) gives 320 x 190.
      Form->SizeBy(FSizeFrom.X + P.X - FSizeStart.X, FSizeFrom.Y + P.Y - FSizeStart.Y);
    }
    return;
  }
  if (InGrip(X, Y)) {
    if (Screen->Cursor() != crSizeNWSE)
      Screen->SetCursor(crSizeNWSE);
  } else if (Screen->Cursor() == crSizeNWSE) {
    Screen->SetCursor(FOldCursor);
  }
}

void TRurFooter::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TRurStrip::MouseUp(Button, Shift, X, Y);
  // Ends the drag whichever button is released. If the mouse is still on the grip, the next move
  // sets the size cursor again.
  FSizing = false;
  if (Screen->Cursor() == crSizeNWSE)
    Screen->SetCursor(FOldCursor);
}

// The cursor to give back after the grip is the one the mouse came in
// with (never the size cursor itself).
void TRurFooter::MouseEnter()
{
  TRurStrip::MouseEnter();
  if (Screen->Cursor() != crSizeNWSE)
    FOldCursor = Screen->Cursor();
}

void TRurFooter::MouseLeave()
{
  TRurStrip::MouseLeave();
  // During a drag the size cursor stays on outside the strip; MouseUp then gives the old one back.
  if (!FSizing && Screen->Cursor() == crSizeNWSE)
    Screen->SetCursor(FOldCursor);
}
