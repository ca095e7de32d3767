#include "grid/dropdown/RurTrackBarDropDown.h"

#include "grid/dropdown/DropDownForm.h"

#include "platform/Published.h"
#include "platform/TrackBar.h"
#include "platform/VirtualKeys.h"
#include "rtl/Numbers.h"

#include <algorithm>
#include <cstdint>

namespace RurTrackBarDropDown {

using TB = TRurTrackBarDropDown;
[[maybe_unused]] const TClassInfo& TrackBarDropDownClass =
    PublishClass<TB>("TRurTrackBarDropDown", "TRurCustomDropDown",
                     {
                         PropBool("EditorEnabled", &TB::EditorEnabled, &TB::SetEditorEnabled, false),
                         PropInt("Min", &TB::Min, &TB::SetMin, 0),
                         PropInt("Max", &TB::Max, &TB::SetMax, 10),
                         PropInt("Position", &TB::Position, &TB::SetPosition, 0),
                         PropInt("Frequency", &TB::Frequency, &TB::SetFrequency, 1),
                         PropInt("PageSize", &TB::PageSize, &TB::SetPageSize, 2),
                         PropEvent("OnTrackChange", &TB::OnTrackChange),
                     });

} // namespace RurTrackBarDropDown

TRurTrackBarDropDown::TRurTrackBarDropDown(TComponent* AOwner) : TRurCustomDropDown(AOwner)
{
  // The base constructor ran its own CreateDropDownForm: the track bar
  // comes now.
  CreateDropDownForm();
  SetEditorEnabled(false);
  SetDropDownEnabled(true);
  SetEditType(etNumeric);
  FDropDownHeader->SetVisible(false);
  FDropDownFooter->SetVisible(false);
  FForceShadow = true;
}

TRurTrackBarDropDown::~TRurTrackBarDropDown() = default;

String TRurTrackBarDropDown::ClassName() const { return QStringLiteral("TRurTrackBarDropDown"); }

void TRurTrackBarDropDown::CreateDropDownForm()
{
  TRurCustomDropDown::CreateDropDownForm();
  if (!FTrackBar) {
    FTrackBar = new TTrackBar(this);
    FTrackBar->SetParent(FDropDownForm->Body());
    FTrackBar->SetBounds(0, 0, FTrackBar->Width(), 40);
    FTrackBar->SetRange(FMin, FMax);
    FTrackBar->SetPosition(FPosition);
  }
  FTrackBar->OnChange = [this](TObject* S) { OnTrackBarChange(S); };
}

void TRurTrackBarDropDown::BeforeDropDown()
{
  TRurCustomDropDown::BeforeDropDown();
  if (!FDropDownForm || !FTrackBar)
    return;
  FDropDownForm->FCancelOnDeActivate = false;
  FTrackBar->SetRange(FMin, FMax);
  FTrackBar->SetPosition(FPosition);
  FTrackBar->SetPageSize(FPageSize);
  FTrackBar->SetFrequency(FFrequency);
  FTrackBar->SetBounds(FTrackBar->Left(), FTrackBar->Top(), Width(), FTrackBar->Height());
  SetControl(FTrackBar);
  FPositionBeforeDrop = FPosition;
}

void TRurTrackBarDropDown::DoHideDropDown(bool Cancel)
{
  // The text follows the track bar without going through SetText, so the
  // base's cancel would bring back the text of the last SetText call (the
  // 0 of construction) and move the position there: a cancel takes the
  // position from before the drop-down back instead.
  if (Cancel && FDropDownForm && FDropDownForm->Visible())
    FOldText = IntToStr(FPositionBeforeDrop);
  TRurCustomDropDown::DoHideDropDown(Cancel);
}

// The track bar goes with the window.
void TRurTrackBarDropDown::OnDestroyDropDownForm()
{
  TRurCustomDropDown::OnDestroyDropDownForm();
  FTrackBar = nullptr;
}

void TRurTrackBarDropDown::SetPosition(int32_t Value)
{
  FPosition = Value;
  if (!FTrackBar)
    return;
  // The track bar clamps and raises its change only when it moved.
  FTrackBar->SetPosition(Value);
  FPosition = FTrackBar->Position();
}

void TRurTrackBarDropDown::SetMin(int32_t Value)
{
  if (Value > FMax)
    return;
  FMin = Value;
  if (FTrackBar) {
    FTrackBar->SetMin(Value);
    FMin = FTrackBar->Min();
    FPosition = FTrackBar->Position();
  }
}

void TRurTrackBarDropDown::SetMax(int32_t Value)
{
  if (Value < FMin)
    return;
  FMax = Value;
  if (FTrackBar) {
    FTrackBar->SetMax(Value);
    FMax = FTrackBar->Max();
    FPosition = FTrackBar->Position();
  }
}

void TRurTrackBarDropDown::SetFrequency(int32_t Value)
{
  FFrequency = Value;
  if (FTrackBar)
    FTrackBar->SetFrequency(Value);
}

void TRurTrackBarDropDown::SetPageSize(int32_t Value)
{
  FPageSize = Value;
  if (FTrackBar)
    FTrackBar->SetPageSize(Value);
}

void TRurTrackBarDropDown::OnTrackBarChange(TObject*)
{
  FPosition = FTrackBar->Position();
  SetTextDirect(IntToStr(FPosition));
  FireNotify(OnTrackChange, this);
}

void TRurTrackBarDropDown::Change()
{
  TRurCustomDropDown::Change();
  const String S = GetText();
  SetPosition(S.isEmpty() ? FMin : StrToInt(S));
}

void TRurTrackBarDropDown::WMKeyDown(uint16_t& Key, TShiftState Shift)
{
  // A key OnKeyDown swallowed comes back as 0 and steps nothing.
  TRurCustomDropDown::WMKeyDown(Key, Shift);
  if (FEditorEnabled || (Shift & ssAlt) || (Key != VK_UP && Key != VK_DOWN))
    return;
  // A step that would pass a bound is not taken at all: the position does
  // not stop at the bound. Reckoned in 64 bits, as the bounds may be the
  // ends of the integers.
  const int64_t Step = Key == VK_UP ? -int64_t{FFrequency} : int64_t{FFrequency};
  const int64_t Next = int64_t{FPosition} + Step;
  if (Next >= FMin && Next <= FMax)
    SetPosition(static_cast<int32_t>(Next));
  // In the open window the key goes on to the track bar: it has had its
  // step here and must not take another.
  Key = 0;
}

void TRurTrackBarDropDown::KeyDown(uint16_t& Key, TShiftState Shift)
{
  TRurCustomDropDown::KeyDown(Key, Shift);
  FKeyRefused = Key == 0;
}

void TRurTrackBarDropDown::OnDropDownControlKeyDown(uint16_t& Key, TShiftState Shift)
{
  const uint16_t Pressed = Key;
  FKeyRefused = false;
  TRurCustomDropDown::OnDropDownControlKeyDown(Key, Shift);
  // The edit spends these on its caret; in the window they are the track
  // bar's, unless OnKeyDown swallowed them.
  const bool TrackBarsOwn = Pressed == VK_LEFT || Pressed == VK_RIGHT || Pressed == VK_HOME || Pressed == VK_END;
  if (TrackBarsOwn && Key == 0 && !FKeyRefused && !(Shift & ssAlt))
    Key = Pressed;
}

void TRurTrackBarDropDown::MouseDown(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TRurCustomDropDown::MouseDown(Button, Shift, X, Y);
  if (FDropDownEnabled && !FEditorEnabled) {
    FMouseX = X;
    FMouseDraging = true;
  }
}

void TRurTrackBarDropDown::MouseMove(TShiftState Shift, int32_t X, int32_t Y)
{
  TRurCustomDropDown::MouseMove(Shift, X, Y);
  if (!FMouseDraging)
    return;
  // Without a page size there is no pixel scale: the drag moves nothing.
  const int32_t Steps = FPageSize != 0 ? (X - FMouseX) / FPageSize : 0;
  FMouseX = X;
  // The track bar holds the position between Min and Max; a sum beyond
  // the integers is held at their end first.
  if (Steps != 0)
    SetPosition(static_cast<int32_t>(std::clamp<int64_t>(int64_t{FPosition} + Steps, INT32_MIN, INT32_MAX)));
}

void TRurTrackBarDropDown::MouseUp(TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y)
{
  TRurCustomDropDown::MouseUp(Button, Shift, X, Y);
  FMouseDraging = false;
}
