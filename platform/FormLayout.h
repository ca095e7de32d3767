#pragma once
// How forms made in code place their controls: a control of class T on
// Parent (owned by the form it sits on, so that it goes with that form), at the
// given bounds, with a caption; and the pieces such forms build the same
// way (item lists, edge panels, OK and Cancel, number edits with their
// up-down, track bars, tab sheets). Include in sources only.
#include "platform/StdCtrls.h"

#include <functional>
#include <initializer_list>
#include <utility>
#include <vector>

class TPageControl;
class TPanel;
class TStringList;
class TTabSheet;
class TTrackBar;
class TUpDown;

// The owner a control made on Parent takes: Parent itself when it is a
// form, else Parent's owner (the form that made Parent), else Parent.
// A form embedded in another form's page keeps its controls to itself, so
// they are all still there while its own destructor runs.
TComponent* ControlOwnerFor(TWinControl* Parent);

template <class T>
T* MakeControl(TWinControl* Parent, int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight,
               const String& Caption = String())
{
  auto* C = new T(ControlOwnerFor(Parent));
  C->SetParent(Parent);
  C->SetBounds(ALeft, ATop, AWidth, AHeight);
  if (!Caption.isEmpty())
    C->SetCaption(Caption);
  return C;
}

// Each of Items (Latin-1 texts) appended to List.
void AppendItems(TStringList* List, std::initializer_list<const char*> Items);

// A list control of class T (a combo box or a radio group) made as
// MakeControl makes it, holding Items in order.
template <class T>
T* MakeListControl(TWinControl* Parent, int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight,
                   std::initializer_list<const char*> Items, const String& Caption = String())
{
  T* C = MakeControl<T>(Parent, ALeft, ATop, AWidth, AHeight, Caption);
  AppendItems(C->Items(), Items);
  return C;
}

// A label at (ALeft, ATop) sized to its caption.
inline TLabel* MakeLabel(TWinControl* Parent, int32_t ALeft, int32_t ATop, const String& Caption)
{
  return MakeControl<TLabel>(Parent, ALeft, ATop, 60, 13, Caption);
}

// A panel along the Align edge of Parent, owned by Owner (the form, also
// when Parent is the form itself): Size is its height on the top or bottom
// edge, its width on the left or right one. No bevel and no caption: it
// only holds a row of buttons or boxes.
TPanel* MakeEdgePanel(TComponent* Owner, TWinControl* Parent, TAlign Align, int32_t Size);

// A dialog's "OK" button, 75 x 25 at (ALeft, ATop) on Parent: the default
// button (Enter), closing the dialog with mrOk.
TButton* MakeOkButton(TWinControl* Parent, int32_t ALeft, int32_t ATop);
// A dialog's "Cancel" button, 75 x 25 at (ALeft, ATop) on Parent, pressed
// by Escape. What it does (restoring the edited object, the modal result)
// is the dialog's own.
TButton* MakeCancelButton(TWinControl* Parent, int32_t ALeft, int32_t ATop);

// A number edit AWidth x 21 at (ALeft, ATop) on Parent with an up-down
// (17 x 21) at its right edge, holding AMin..AMax and writing its
// position into the edit. The edit's own change is the caller's.
std::pair<TEdit*, TUpDown*> MakeEditUpDown(TWinControl* Parent, int32_t ALeft, int32_t ATop, int32_t AWidth,
                                           int32_t AMin = 0, int32_t AMax = 100);

// A caption label at (ALeft, ATop + 4) and, LabelWidth pixels right of
// it, a MakeEditUpDown number edit 50 wide whose up-down steps by Step;
// the caption's accelerator leads into the edit.
std::pair<TEdit*, TUpDown*> MakeLabelledEditUpDown(TWinControl* Parent, int32_t ALeft, int32_t ATop,
                                                   const String& Caption, int32_t LabelWidth, int32_t AMin,
                                                   int32_t AMax, int32_t Step = 1);

// The whole number typed into Edit (thousand separators allowed), kept
// within UpDown's range; the up-down's last position when the text is no
// whole number. Edit is read as UpDown reads its own edit, so "1,000"
// reads as 1000 whether the separator was shown or typed.
int32_t TypedUpDownValue(const TEdit* Edit, const TUpDown* UpDown);
// Runs Accept when the user presses Enter in Edit or leaves it: the moment
// a strictly converted text is taken, so that a half-typed value ("-",
// "0.") is never refused at a keystroke. Return stays with Edit, never
// clicking the form's default button.
void AcceptOnEnterOrExit(TEdit* Edit, std::function<void()> Accept);

// Keeps the groups of controls placed on Panel (a panel along a top or
// bottom edge) within its width. While the panel is as wide as the groups
// were placed for (their right end plus the first one's left margin) they
// stand as placed; narrower, each group that would pass the right margin
// starts a new row RowStep lower at the first group's left, and the panel
// grows by the rows gained. A group keeps its own controls' spacing. Takes
// Panel's OnResize.
void WrapGroupsInWidth(TPanel* Panel, std::vector<std::vector<TControl*>> Groups, int32_t RowStep);

// A track bar at the given bounds on Parent over AMin..AMax with a tick
// every AFrequency positions.
TTrackBar* MakeTrackBar(TWinControl* Parent, int32_t ALeft, int32_t ATop, int32_t AWidth, int32_t AHeight, int32_t AMin,
                        int32_t AMax, int32_t AFrequency);

// A tab sheet captioned Caption, owned by Pages' owner, added as the last
// page of Pages.
TTabSheet* AddTabSheet(TPageControl* Pages, const String& Caption);
