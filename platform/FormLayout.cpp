/*
 * Builds the recurring pieces of forms made in code and wires their behaviour. The builders go
 * through MakeControl, or create the object themselves, and hand back raw pointers; the component
 * owner picked by ControlOwnerFor or passed in is what frees them. WrapGroupsInWidth and
 * AcceptOnEnterOrExit instead install event handlers on controls that already exist, so their work
 * happens later, when the panel resizes or the user types or leaves.
 */
#include "platform/FormLayout.h"

#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/ModalResult.h"
#include "platform/PageControl.h"
#include "platform/TrackBar.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <algorithm>
#include <tuple>

// Adds behind whatever List already holds. Each byte becomes one character, so a UTF-8 literal
// beyond ASCII would come out as several.
void AppendItems(TStringList* List, std::initializer_list<const char*> Items)
{
  for (const char* I : Items)
    List->Add(QString::fromLatin1(I));
}

TPanel* MakeEdgePanel(TComponent* Owner, TWinControl* Parent, TAlign Align, int32_t Size)
{
  auto* P = new TPanel(Owner);
  P->SetParent(Parent);
  P->SetAlign(Align);
  // Any Align other than these two takes Size as a height.
  if (Align == alLeft || Align == alRight)
    P->SetWidth(Size);
  else
    P->SetHeight(Size);
  P->SetBevelOuter(bvNone);
  P->SetCaption(String());
  return P;
}

TButton* MakeOkButton(TWinControl* Parent, int32_t ALeft, int32_t ATop)
{
  auto* B = MakeControl<TButton>(Parent, ALeft, ATop, 75, 25, QStringLiteral("OK"));
  B->SetDefault(true);
  B->SetModalResult(mrOk);
  return B;
}

TButton* MakeCancelButton(TWinControl* Parent, int32_t ALeft, int32_t ATop)
{
  auto* B = MakeControl<TButton>(Parent, ALeft, ATop, 75, 25, QStringLiteral("Cancel"));
  B->SetCancel(true);
  return B;
}

std::pair<TEdit*, TUpDown*> MakeEditUpDown(TWinControl* Parent, int32_t ALeft, int32_t ATop, int32_t AWidth,
                                           int32_t AMin, int32_t AMax)
{
  auto* E = MakeControl<TEdit>(Parent, ALeft, ATop, AWidth, 21);
  // The pair takes AWidth + 17 pixels in all: at ALeft 100 and AWidth 50 the edit spans 100 to 150
  // and the up-down 150 to 167.
  auto* U = MakeControl<TUpDown>(Parent, ALeft + AWidth, ATop, 17, 21);
  U->SetMin(AMin);
  U->SetMax(AMax);
  U->SetAssociate(E);
  return {E, U};
}

TTrackBar* MakeTrackBar(TWinControl* Parent, int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight, int32_t AMin,
                        int32_t AMax, int32_t AFrequency)
{
  auto* B = MakeControl<TTrackBar>(Parent, ALeft, ATop, AWidth, AHeight);
  B->SetRange(AMin, AMax);
  B->SetFrequency(AFrequency);
  return B;
}

TComponent* ControlOwnerFor(TWinControl* Parent)
{
  // Tested before the owner, since a form may have an owner itself and would otherwise pass its
  // controls on to it.
  if (dynamic_cast<TCustomForm*>(Parent))
    return Parent;
  return Parent->Owner() ? Parent->Owner() : Parent;
}

TTabSheet* AddTabSheet(TPageControl* Pages, const String& Caption)
{
  auto* S = new TTabSheet(ControlOwnerFor(Pages));
  S->SetCaption(Caption);
  S->SetPageControl(Pages);
  return S;
}

void WrapGroupsInWidth(TPanel* Panel, std::vector<std::vector<TControl*>> Groups, int32_t RowStep)
{
  struct TPlaced {
    TControl* Control;
    int32_t Left, Top; // as placed
  };
  struct TGroup {
    std::vector<TPlaced> Controls;
    int32_t Left = 0, Right = 0; // as placed
  };
  std::vector<TGroup> Placed;
  for (const std::vector<TControl*>& G : Groups) {
    // front() below needs at least one control.
    if (G.empty())
      continue;
    TGroup P;
    P.Left = G.front()->Left();
    P.Right = G.front()->Left() + G.front()->Width();
    for (TControl* C : G) {
      P.Controls.push_back({C, C->Left(), C->Top()});
      P.Left = std::min(P.Left, C->Left());
      P.Right = std::max(P.Right, C->Left() + C->Width());
    }
    Placed.push_back(std::move(P));
  }
  if (Placed.empty())
    return;
  const int32_t Margin = Placed.front().Left;
  // Takes the last group as the rightmost, so callers must pass the groups from left to right.
  const int32_t Needed = Placed.back().Right + Margin;
  // Row offsets and heights start from the placed values, not the current ones, so repeated
  // resizes don't add up and widening gives the rows back.
  const int32_t PlacedHeight = Panel->Height();
  // Captured by value: the handler outlives this call.
  Panel->OnResize = [Panel, Placed, Margin, Needed, PlacedHeight, RowStep](TObject*) {
    const int32_t Room = Panel->ClientWidth();
    int32_t Row = 0;
    int32_t X = Margin;
    for (size_t I = 0; I < Placed.size(); ++I) {
      const TGroup& G = Placed[I];
      const int32_t Width = G.Right - G.Left;
      if (Room >= Needed) {
        X = G.Left;
      } else if (I > 0) {
        // Keeps the placed gap to the previous group. With groups at 8 to 108 and 116 to 216,
        // Needed is 224; at Room 200 the second would end at 216, past 192, so it moves to row 1
        // at X 8.
        X += G.Left - Placed[I - 1].Right;
        if (X + Width > Room - Margin) {
          ++Row;
          X = Margin;
        }
      }
      // Shifts the group as a whole: a control placed at 130 in a group starting at 116 lands at
      // 22 when X is 8.
      for (const TPlaced& C : G.Controls)
        C.Control->SetBounds(X + C.Left - G.Left, C.Top + Row * RowStep, C.Control->Width(), C.Control->Height());
      X += Width;
    }
    // Growing the panel resizes it again at the same width: that pass finds
    // the same rows and changes nothing.
    if (const int32_t Height = PlacedHeight + Row * RowStep; Panel->Height() != Height)
      Panel->SetHeight(Height);
  };
}

namespace {

std::tuple<TLabel*, TEdit*, TUpDown*> MakeLabelAndEditUpDown(TWinControl* Parent, int32_t ALeft, int32_t ATop,
                                                             const String& Caption, int32_t LabelWidth, int32_t AMin,
                                                             int32_t AMax, int32_t Step)
{
  // The 4 pixels centre a label 13 high beside the edit's 21: (21 - 13) / 2.
  TLabel* Label = MakeLabel(Parent, ALeft, ATop + 4, Caption);
  auto [Edit, UpDown] = MakeEditUpDown(Parent, ALeft + LabelWidth, ATop, 50, AMin, AMax);
  UpDown->SetIncrement(Step);
  return {Label, Edit, UpDown};
}

} // namespace

std::pair<TEdit*, TUpDown*> MakeLabelledEditUpDown(TWinControl* Parent, int32_t ALeft, int32_t ATop,
                                                   const String& Caption, int32_t LabelWidth, int32_t AMin,
                                                   int32_t AMax, int32_t Step)
{
  auto [Label, Edit, UpDown] = MakeLabelAndEditUpDown(Parent, ALeft, ATop, Caption, LabelWidth, AMin, AMax, Step);
  // The caption's accelerator leads into the edit it names.
  Label->SetFocusControl(Edit);
  return {Edit, UpDown};
}

int32_t TypedUpDownValue(const TEdit* Edit, const TUpDown* UpDown) { return UpDown->PositionOfText(Edit->Text()); }

void AcceptOnEnterOrExit(TEdit* Edit, std::function<void()> Accept)
{
  // Return is the edit's own: on a form with a default button (the chart
  // editor's Close) it would otherwise close the form, and closing runs no
  // OnExit, so the typed value would be lost.
  Edit->SetWantReturn(true);
  // Replaces handlers set earlier on these two events. Accept can run twice for one text, on Enter
  // and again on leaving, so it must bear repeating.
  Edit->OnExit = [Accept](TObject*) { Accept(); };
  Edit->OnKeyPress = [Accept](TObject*, char16_t& Key) {
    if (Key == u'\r')
      Accept();
  };
}
