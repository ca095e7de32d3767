// The design-time quick configuration: a small panel at the bottom right of
// a grid being designed, with switches for editing and the column numbers,
// a choice of look and a close button.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/rurutil.h"
#include "platform/Canvas.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"

namespace {

constexpr int32_t DesignBoxWidth = 150;
// Means no choice; it lies outside the values 1 to 4 that stand for the three lines and the close
// button.
constexpr int32_t DesignNone = 255;

} // namespace

bool TZurEvoderOzod::DesignHelperShown() const { return (ComponentState() & csDesigning) && FShowDesignHelper; }

// Computes the panel's geometry afresh on each call, so painting and hit testing agree after a
// resize. It also sets the canvas font, because the line height is measured with it; PaintDesigner
// draws with the font left here.
TZurEvoderOzod::TDesignBox TZurEvoderOzod::DesignBox()
{
  TDesignBox B;
  TCanvas* C = Canvas();
  C->Font()->SetName(QStringLiteral("Tahoma"));
  C->Font()->SetSize(8);
  C->Font()->SetStyle(0);
  B.LineHeight = C->TextHeight(QStringLiteral("gh"));
  const TRect Client = ClientRect();
  // With a line height of 13 the panel is 4 * 13 + 18 = 70 high. The lines start at 3, 20, 37 and
  // 54 and are 15 high, so the last ends at 69, just inside.
  const int32_t H = 4 * B.LineHeight + 18;
  B.Box = TRect{Client.Right - DesignBoxWidth, Client.Bottom - H, Client.Right, Client.Bottom};
  // The caption, then the three choices, each a line apart.
  for (int32_t I = 0; I < 4; ++I) {
    const int32_t Top = B.Box.Top + 3 + I * (B.LineHeight + 4);
    B.Lines[I] = TRect{B.Box.Left + 2, Top, B.Box.Right - 2, Top + B.LineHeight + 2};
  }
  B.Close = TRect{B.Box.Right - 18, B.Box.Top + 2, B.Box.Right - 2, B.Box.Top + 18};
  return B;
}

void TZurEvoderOzod::PaintDesigner()
{
  if (!DesignHelperShown())
    return;
  const TDesignBox B = DesignBox();
  TCanvas* C = Canvas();
  C->Brush()->SetStyle(bsSolid);
  C->Brush()->SetColor(clInfoBk);
  C->Pen()->SetColor(0x00808080);
  C->Pen()->SetWidth(1);
  C->Rectangle(B.Box.Left, B.Box.Top, B.Box.Right, B.Box.Bottom);
  C->Font()->SetColor(0x00800000);
  // Captions are drawn without a background of their own, over the panel's fill; the previous mode
  // is put back at the end.
  const int32_t Mode = C->SetBkMode(TRANSPARENT);
  auto Text = [&](int32_t Line, int32_t X, const String& S) {
    // The line under the pointer, as CMDesignHitTest last recorded it, is underlined.
    C->Font()->SetStyle(FLastDesignChoice == Line ? FontStyleBit(fsUnderline) : 0);
    C->TextOut(X, B.Lines[Line].Top, S);
  };
  Text(0, B.Box.Left + 4, QStringLiteral("Quick config [v") + Version() + u']');
  DrawBitmapResourceTransp(C, clInfoBk, B.Close, QStringLiteral("ZOGCLOSE"), 1.0);
  const int32_t Box = B.LineHeight;
  auto Check = [&](int32_t Line, bool On, const char* Caption) {
    const TRect R = B.Lines[Line];
    DrawCheck(C, TRect{R.Left + 2, R.Top, R.Left + 2 + Box, R.Top + Box}, On, true, false, csWinXP, false, cbUnchecked);
    Text(Line, R.Left + Box + 6, QString::fromLatin1(Caption));
  };
  Check(1, Options() & GridOptionBit(goEditing), "Allow edit");
  Check(2, FShowColNrs, "Column numbers");
  Text(3, B.Lines[3].Left + 2, QStringLiteral("Set look: ") + GetLookAsFriendlyString(FLook));
  C->SetBkMode(Mode);
  C->Font()->SetStyle(0);
}

// Gives 1 to 3 for the choice lines, 4 for the close button and DesignNone elsewhere, the caption
// included. Right and bottom edges do not count as inside.
int32_t TZurEvoderOzod::MouseOverDesignChoice(int32_t X, int32_t Y)
{
  if (!DesignHelperShown())
    return DesignNone;
  const TDesignBox B = DesignBox();
  auto In = [X, Y](const TRect& R) { return X >= R.Left && X < R.Right && Y >= R.Top && Y < R.Bottom; };
  if (In(B.Close))
    return 4;
  for (int32_t I = 1; I <= 3; ++I)
    if (In(B.Lines[I]))
      return I;
  return DesignNone;
}

bool TZurEvoderOzod::CMDesignHitTest(int32_t X, int32_t Y)
{
  const int32_t Choice = MouseOverDesignChoice(X, Y);
  // The panel is repainted only when the pointer moves to another choice, not on each movement.
  if (Choice != FLastDesignChoice) {
    FLastDesignChoice = Choice;
    if (DesignHelperShown())
      InvalidateRect(DesignBox().Box);
  }
  return Choice >= 1 && Choice <= 4;
}

// Choices 1 to 3 carry on to the form's size change at the end; closing the panel or pressing
// beside the choices returns before it.
void TZurEvoderOzod::HandleDesignChoice(int32_t X, int32_t Y)
{
  const int32_t Choice = MouseOverDesignChoice(X, Y);
  switch (Choice) {
  case 1:
    SetOptions(Options() ^ GridOptionBit(goEditing));
    HandleDesignEditing();
    break;
  case 2:
    FShowColNrs = !FShowColNrs;
    Invalidate();
    break;
  case 3: {
    // The menu is built once, on first use, and kept. Each item carries its look in the tag, which
    // the click handler turns back into a TGridLook; glCustom is left out.
    if (!FDesignLookMenu) {
      FDesignLookMenu = std::make_unique<TPopupMenu>(nullptr);
      for (int32_t L = glStandard; L < glCustom; ++L) {
        auto* Item = new TMenuItem(FDesignLookMenu.get());
        Item->SetCaption(GetLookAsFriendlyString(static_cast<TGridLook>(L)));
        Item->SetTag(L);
        Item->OnClick = [this](TObject* Sender) {
          if (auto* I = dynamic_cast<TMenuItem*>(Sender))
            SetLook(static_cast<TGridLook>(I->Tag()));
        };
        FDesignLookMenu->Items()->Add(Item);
      }
    }
    // The menu outlives a change of look, so the check marks are set again before each popup.
    for (int32_t I = 0; I < FDesignLookMenu->Items()->Count(); ++I)
      FDesignLookMenu->Items()->Items(I)->SetChecked(FDesignLookMenu->Items()->Items(I)->Tag() == FLook);
    const TPoint P = ClientToScreen(TPoint{X, Y});
    FDesignLookMenu->Popup(P.X, P.Y);
    break;
  }
  case 4:
    SetShowDesignHelper(false);
    return;
  default:
    return;
  }
  // The designer notices a change of the form's size.
  if (TCustomForm* Form = ParentForm()) {
    // One pixel less and one more: a form 640 wide goes to 639 and back to 640, so its size ends
    // as it was.
    Form->SetWidth(Form->Width() - 1);
    Form->SetWidth(Form->Width() + 1);
  }
}

void TZurEvoderOzod::HandleDesignEditing() {}
