/*
 * Runs the borderless drop-down window and paints its surface. A body control fills the form and
 * carries the header and footer strips, and it reaches the edit through the form that owns it.
 * Showing the form arms a watch for the user turning away; that call ends in Deactivated, which
 * has the edit do the hiding, or hides the form itself when no edit is set. The edit must be set
 * before InitializeAndUpdate, which otherwise does nothing.
 */
#include "grid/dropdown/DropDownForm.h"

#include "grid/dropdown/DropDownDraw.h"
#include "grid/dropdown/DropDownStrips.h"
#include "grid/dropdown/RurDropDown.h"

#include "platform/Canvas.h"
#include "platform/Clock.h"
#include "platform/Graphics.h"
#include "platform/PopupWatch.h"

// ---------------------------------------------------------------------------
// TDropDownBody

TDropDownBody::TDropDownBody(TComponent* AOwner) : TCustomControl(AOwner)
{
  SetControlStyle(ControlStyle() | csAcceptsControls);
  SetAlign(alClient);
}

TDropDownBody::~TDropDownBody() = default;
String TDropDownBody::ClassName() const { return QStringLiteral("TDropDownBody"); }

TRurCustomDropDown* TDropDownBody::Edit() const
{
  // Looked up at each call instead of being kept, so a later SetRurDropDown on the form takes
  // effect at once. Gives nullptr when the owner is another kind of component or has no edit yet.
  auto* F = dynamic_cast<TDropDownForm*>(Owner());
  return F ? F->RurDropDown() : nullptr;
}

void TDropDownBody::AdjustClientRect(TRect& Rect)
{
  TCustomControl::AdjustClientRect(Rect);
  if (TRurCustomDropDown* E = Edit()) {
    // The children stay inset by the width even when the border colour is clNone and no border is
    // painted.
    const int32_t B = E->DropDownBorderWidth();
    Rect = TRect{Rect.Left + B, Rect.Top + B, Rect.Right - B, Rect.Bottom - B};
  }
}

void TDropDownBody::Paint()
{
  TRurCustomDropDown* E = Edit();
  TCanvas* C = Canvas();
  const TRect R = ClientRect();
  if (!E) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(clWindow);
    C->FillRect(R);
    return;
  }
  const int32_t B = E->DropDownBorderWidth();
  // A border colour of clNone draws no border: the window then shows its
  // background to the edge, as the header and footer expect of it.
  const bool Border = B > 0 && E->DropDownBorderColor() != clNone;
  const TRect Inner = Border ? TRect{R.Left + B, R.Top + B, R.Right - B, R.Bottom - B} : R;
  if (E->DropDownColor() != clNone && E->DropDownColorTo() != clNone) {
    RurDropDown::DrawGradient(C, E->DropDownColor(), E->DropDownColorTo(), 80, Inner,
                              E->DropDownGradient() == RurDropDown::gdHorizontal);
  } else if (E->DropDownColor() != clNone) {
    C->Brush()->SetStyle(bsSolid);
    C->Brush()->SetColor(E->DropDownColor());
    C->FillRect(Inner);
  }
  if (Border) {
    // Rectangle also fills with the brush; a clear one keeps the background just painted.
    C->Brush()->SetStyle(bsClear);
    C->Pen()->SetStyle(psSolid);
    C->Pen()->SetWidth(B);
    C->Pen()->SetColor(E->DropDownBorderColor());
    C->Rectangle(R.Left + B / 2, R.Top + B / 2, R.Right, R.Bottom);
  }
}

// ---------------------------------------------------------------------------
// TDropDownForm

TDropDownForm::TDropDownForm(TComponent* AOwner)
    : TForm(AOwner), FWatch(std::make_unique<TPopupWatch>([this](QWidget* Turned) { Deactivated(Turned); }))
{
  SetBorderStyle(bsNone);
  SetFormStyle(fsStayOnTop);
  SetDoubleBuffered(true);
  FBody = new TDropDownBody(this);
  FBody->SetParent(this);
}

TDropDownForm::~TDropDownForm()
{
  // Disarmed first, so that the watch cannot call Deactivated on a half-destroyed form.
  FWatch->Disarm();
  // The edit hears of it while the window's children still stand: a picker
  // lets go of the panels that go with the window.
  if (FRurDropDown)
    FRurDropDown->OnDestroyDropDownForm();
}

String TDropDownForm::ClassName() const { return QStringLiteral("TDropDownForm"); }

uint32_t TDropDownForm::WMGetDlgCode() { return DLGC_WANTARROWS | DLGC_WANTALLKEYS; }

void TDropDownForm::DoShow()
{
  TForm::DoShow();
  FWatch->Arm(this);
}

void TDropDownForm::DoHide()
{
  FWatch->Disarm();
  TForm::DoHide();
}

void TDropDownForm::Deactivated(QWidget*)
{
  if (!Visible())
    return;
  if (FBlockActivate) {
    // The watch tells of one turn-away per arming: a turn-away ignored
    // while blocked must leave it watching, or once the block is lifted the
    // next one would no longer close the window.
    FWatch->Arm(this);
    return;
  }
  // The flag is up just for the length of the hide call. It, the time stamp and FHasDeActivated
  // are set beforehand, so code reached from the hide already finds them.
  FIsDeactivating = true;
  FDeActivate = TimeGetTime();
  if (FRurDropDown) {
    FRurDropDown->FHasDeActivated = true;
    FRurDropDown->DoHideDropDown(FCancelOnDeActivate);
  } else {
    Hide();
  }
  FIsDeactivating = false;
}

void TDropDownForm::SizeBy(int32_t NewWidth, int32_t NewHeight)
{
  // The window never gets smaller than 80 x 50: asked for 60 x 200 it becomes 80 x 200. The
  // handler runs after the bounds are set and so sees the final size.
  SetBounds(Left(), Top(), std::max(NewWidth, 80), std::max(NewHeight, 50));
  if (FOnSizing)
    FOnSizing(this);
}

void TDropDownForm::InitializeAndUpdate()
{
  TRurCustomDropDown* E = FRurDropDown;
  if (!E)
    return;
  THeaderAppearance* HA = E->DropDownHeader();
  // A strip is created the first time it is wanted and from then on just shown or hidden. The edit
  // and the height have to be set before Initialize, which makes the buttons from the edit and
  // cuts them to the strip's height.
  if (FHeader) {
    FHeader->SetRurDropDown(E);
    FHeader->SetHeight(HA->Height());
    FHeader->Initialize();
    FHeader->SetVisible(HA->Visible());
  } else if (HA->Visible()) {
    FHeader = new TRurHeader(this);
    FHeader->SetParent(FBody);
    FHeader->SetHeight(HA->Height());
    FHeader->SetRurDropDown(E);
    FHeader->Initialize();
    FHeader->SetAlign(alTop);
  }
  if (FHeader) {
    // Copied at each call, so a handler changed on the edit reaches the strip at the next update.
    FHeader->FOnDrawBackGround = E->OnDrawHeader;
    FHeader->FOnGetText = E->OnGetHeaderText;
  }
  TFooterAppearance* FA = E->DropDownFooter();
  if (FFooter) {
    FFooter->SetRurDropDown(E);
    FFooter->SetHeight(FA->Height());
    FFooter->Initialize();
    FFooter->SetVisible(FA->Visible());
  } else if (FA->Visible()) {
    FFooter = new TRurFooter(this);
    FFooter->SetParent(FBody);
    FFooter->SetHeight(FA->Height());
    FFooter->SetRurDropDown(E);
    FFooter->Initialize();
    FFooter->SetAlign(alBottom);
  }
  if (FFooter) {
    FFooter->FOnDrawBackGround = E->OnDrawFooter;
    FFooter->FOnGetText = E->OnGetFooterText;
  }
}
