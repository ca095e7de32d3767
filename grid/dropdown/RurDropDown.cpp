/*
 * Keeps the text of a drop-down edit in step with its edit type, and creates, copies and takes
 * down the button, window and appearances around it. The text itself is the store of the value:
 * SetFloat and SetInt format a number and hand it to SetText, and GetFloat parses it back out of
 * GetText, which strips the prefix and suffix. FEditType and FPrecision steer both directions, so
 * they have to be set before a number is written. AutoSeparators regroups the digits afterwards
 * and uses FBlockChange to keep Change from reporting that as an edit. Components the edit merely
 * refers to are forgotten in Notification when they are destroyed.
 */
#include "grid/dropdown/RurDropDown.h"

#include "grid/base/LabelPosition.h"
#include "grid/dropdown/DropDownButtons.h"
#include "grid/dropdown/DropDownForm.h"

#include "platform/CanvasTypeInfo.h"
#include "platform/ControlTypeInfo.h"
#include "platform/Filer.h"
#include "platform/Graphics.h"
#include "platform/ImgList.h"
#include "platform/Published.h"
#include "platform/StdCtrls.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"
#include "rtl/Strings.h"

#include <cmath>
#include <limits>

namespace RurDropDown {

// Sorts a text by its characters alone, trying the narrowest kind first: "12" is numeric, "1.5"
// float, "12AB" hex, "abc" a string. SetEditType and SetPrecision use the answer to decide whether
// the present text can stay. Empty text counts as a string, so those two treat it as no number.
TValueKind IsType(const String& S)
{
  if (S.isEmpty())
    return vkString;
  const QChar DS = FormatSettings.DecimalSeparator, TS = FormatSettings.ThousandSeparator;
  const auto Digit = [](QChar C) { return C >= u'0' && C <= u'9'; };
  TValueKind T = vkString;
  if (std::all_of(S.begin(), S.end(), [&](QChar C) { return Digit(C) || C == u'-'; })) {
    T = vkNumeric;
  } else {
    bool Float =
        std::all_of(S.begin(), S.end(), [&](QChar C) { return Digit(C) || C == u',' || C == u'-' || C == u'.'; });
    // Every thousand separator at least 3 characters after the previous
    // one; one in the first place disqualifies.
    for (qsizetype I = 0, Last = 0; Float && I < S.size(); ++I)
      if (S[I] == TS) {
        // Last is the index just after the previous separator, 0 while there is none. With a comma
        // as separator "1,234,567" passes (the second comma gives 5 + 1 - 2 = 4), while "1,2,3"
        // fails (3 + 1 - 2 = 2).
        if (I == 0 || (Last > 0 && I + 1 - Last < 3))
          Float = false;
        Last = I + 1;
      }
    if (Float)
      T = vkFloat;
    else if (std::all_of(S.begin(), S.end(), [&](QChar C) {
               // Reached also by text the separator test turned down, but a comma or point is no
               // hex character, so such text stays a string.
               return C == u'-' || Digit(C) || (C >= u'A' && C <= u'F') || (C >= u'a' && C <= u'f');
             }))
      T = vkHex;
  }
  // Applies to whatever kind was found above: "1-2-3" passes the digit test and "1.2.3" the float
  // test, yet both end as strings. The position of a single minus is not looked at.
  if (S.count(u'-') > 1 || S.count(DS) > 1)
    return vkString;
  return T;
}

String StripThousandSep(const String& S) { return RemoveThousandSeparators(S); }

// Text that does not parse gives 0, the same as a real zero; a caller that has to tell them apart
// must test the text first, as SetText does for "Error". The number passes through a double, so
// the long double carries no more than double precision.
long double EStrToFloat(const String& S)
{
  double V = 0;
  if (!TryStrToFloat(RurDropDown::StripThousandSep(S), V))
    return 0;
  return V;
}

// Reads without ever failing: a character that is no hex digit counts as a zero digit, so a
// leading minus has no effect and "-FF" gives 255.
uint32_t HexToInt(const String& S)
{
  uint32_t R = 0;
  for (QChar C : S) {
    uint32_t D = 0;
    if (C >= u'0' && C <= u'9')
      D = C.unicode() - u'0';
    else if (C >= u'A' && C <= u'F')
      D = C.unicode() - u'A' + 10;
    else if (C >= u'a' && C <= u'f')
      D = C.unicode() - u'a' + 10;
    // Unsigned arithmetic wraps, so only the last eight digits count: "123456789" gives
    // 0x23456789.
    R = R * 16u + D;
  }
  return R;
}

// Cuts the fraction towards zero and holds values outside the range at its ends. A cast of such a
// value, or of a NaN, would be undefined behaviour, so each case is caught before the cast.
int64_t ClampToInt64(long double Value)
{
  // A NaN fails both comparisons below and would otherwise reach the cast.
  if (std::isnan(Value))
    return 0;
  // Where long double is no wider than double this literal rounds up to 2^63; the test with >=
  // still keeps that value away from the cast.
  if (Value >= 9223372036854775807.0L)
    return std::numeric_limits<int64_t>::max();
  if (Value <= -9223372036854775808.0L)
    return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(Value);
}

} // namespace RurDropDown

using RurDropDown::ClampToInt64;
using RurDropDown::EStrToFloat;
using RurDropDown::HexToInt;

namespace {

// A negative precision means the shortest general form and ignores Type. Otherwise 'f' gives plain
// decimals and 'n' adds thousand separators: precision 2 turns 1234.5 into "1234.50" or, with
// English separators, "1,234.50".
String FixedFormat(int16_t Precision, char Type, long double Value)
{
  if (Precision < 0)
    return Format(QStringLiteral("%g"), {static_cast<double>(Value)});
  return Format(QStringLiteral("%.") + QString::number(Precision) + QLatin1Char(Type), {static_cast<double>(Value)});
}

// The integer with thousand separators, as "%n" shows it without decimals.
String GroupedInteger(int64_t N, bool Grouped)
{
  // The magnitude is taken in unsigned arithmetic because the lowest int64_t has no positive
  // counterpart and negating it would overflow.
  const String Digits = N < 0 ? UIntToStr(0 - static_cast<uint64_t>(N)) : UIntToStr(static_cast<uint64_t>(N));
  String R;
  for (qsizetype I = 0; I < Digits.size(); ++I) {
    // A separator goes before a digit when the digits left, itself included, are a multiple of
    // three. For "1234567" that is at I = 1 (6 left) and I = 4 (3 left), giving "1,234,567"; I > 0
    // keeps "123" from starting with one.
    if (Grouped && I > 0 && (Digits.size() - I) % 3 == 0)
      R += FormatSettings.ThousandSeparator;
    R += Digits[I];
  }
  return N < 0 ? QStringLiteral("-") + R : R;
}

} // namespace

// ---------------------------------------------------------------------------
// Published properties

namespace {

const TEnumInfo EditTypeInfo("TDropDownEditType",
                             {"etString", "etNumeric", "etFloat", "etUppercase", "etMixedCase", "etLowerCase",
                              "etPassword", "etMoney", "etRange", "etHex", "etAlphaNumeric", "etValidChars"});
const TEnumInfo DropPositionInfo("TDropPosition", {"dpAuto", "dpDown", "dpUp"});

// The reference is never read; it exists so that its initializer runs at start-up. Objects at
// namespace scope in one source file are initialized in the order written, so this base class is
// published before the class below that names it as parent.
[[maybe_unused]] const TClassInfo& CustomDropDownClass =
    PublishClass<TRurCustomDropDown>("TRurCustomDropDown", "TCustomMaskEdit");

using DD = TRurDropDown;
// Text is published through Value and SetValue, not through GetText and SetText. A default given
// here has to agree with what a new edit really holds, or a property left out of a stored form
// would come back different.
[[maybe_unused]] const TClassInfo& DropDownClass = PublishClass<DD>(
    "TRurDropDown", "TRurCustomDropDown",
    {
        PropSet("Anchors", &DD::Anchors, &DD::SetAnchors, AnchorsInfo, AnchorBit(akLeft) | AnchorBit(akTop)),
        PropEnum("BiDiMode", &DD::BiDiMode, &DD::SetBiDiMode, BiDiModeInfo, bdLeftToRight)
            .Stored(&DD::IsBiDiModeStored),
        PropBool("ParentBiDiMode", &DD::ParentBiDiMode, &DD::SetParentBiDiMode, true),
        PropObj("Constraints", &DD::Constraints, &DD::SetConstraints),
        PropObj("PopupMenu", &DD::PopupMenu, &DD::SetPopupMenu),
        PropInt("TabOrder", &DD::TabOrder, &DD::SetTabOrder, -1),
        PropStr("Text", &DD::Value, &DD::SetValue),
        PropEnum("Alignment", &DD::Alignment, &DD::SetAlignment, AlignmentInfo, taLeftJustify),
        PropEnum("CharCase", &DD::CharCase, &DD::SetCharCase, EditCharCaseInfo, ecNormal),
        PropBool("Ctl3D", &DD::Ctl3D, &DD::SetCtl3D, true).Stored(&DD::IsCtl3DStored),
        PropBool("ParentCtl3D", &DD::ParentCtl3D, &DD::SetParentCtl3D, true),
        PropSet("BevelEdges", &DD::BevelEdges, &DD::SetBevelEdges, BevelEdgesInfo, AllBevelEdges),
        PropEnum("BevelInner", &DD::BevelInner, &DD::SetBevelInner, BevelCutInfo, bvRaised),
        PropEnum("BevelKind", &DD::BevelKind, &DD::SetBevelKind, BevelKindInfo, bkNone),
        PropEnum("BevelOuter", &DD::BevelOuter, &DD::SetBevelOuter, BevelCutInfo, bvLowered),
        PropInt("BevelWidth", &DD::BevelWidth, &DD::SetBevelWidth, 1),
        PropEnum("ImeMode", &DD::ImeMode, &DD::SetImeMode, ImeModeInfo, imDontCare),
        PropStr("ImeName", &DD::ImeName, &DD::SetImeName),
        PropInt("DragCursor", &DD::DragCursor, &DD::SetDragCursor, crDrag),
        PropEnum("DragKind", &DD::DragKind, &DD::SetDragKind, DragKindInfo, dkDrag),
        PropEvent("OnContextPopup", &DD::OnContextPopup),
        PropEvent("OnDragDrop", &DD::OnDragDrop),
        PropEvent("OnDragOver", &DD::OnDragOver),
        PropEvent("OnEndDock", &DD::OnEndDock),
        PropEvent("OnStartDock", &DD::OnStartDock),
        PropEvent("OnMouseEnter", &DD::OnMouseEnter),
        PropEvent("OnMouseLeave", &DD::OnMouseLeave),
        PropEnum("EditType", &DD::EditType, &DD::SetEditType, EditTypeInfo, etString),
        PropColor("BorderColor", &DD::BorderColor, &DD::SetBorderColor, clNone),
        PropColor("FocusBorderColor", &DD::FocusBorderColor, &DD::SetFocusBorderColor, clNone),
        PropStr("EmptyText", &DD::EmptyText, &DD::SetEmptyText),
        PropBool("EmptyTextFocused", &DD::EmptyTextFocused, &DD::SetEmptyTextFocused, false),
        PropSet("EmptyTextStyle", &DD::EmptyTextStyle, &DD::SetEmptyTextStyle, FontStyleInfo, 0),
        // A new edit's style gives the window colours other than these
        // properties' nominal defaults (white, none, black); written always,
        // so that a style's white or none comes back as it was.
        PropColor("DropDownColor", &DD::DropDownColor, &DD::SetDropDownColor),
        PropColor("DropDownColorTo", &DD::DropDownColorTo, &DD::SetDropDownColorTo),
        PropColor("DropDownBorderColor", &DD::DropDownBorderColor, &DD::SetDropDownBorderColor),
        PropInt("DropDownBorderWidth", &DD::DropDownBorderWidth, &DD::SetDropDownBorderWidth, 1),
        PropBool("DropDownShadow", &DD::DropDownShadow, &DD::SetDropDownShadow, true),
        PropInt("DropDownWidth", &DD::DropDownWidth, &DD::SetDropDownWidth, 0),
        PropInt("DropDownHeight", &DD::DropDownHeight, &DD::SetDropDownHeight, 0),
        PropBool("DropDownEnabled", &DD::DropDownEnabled, &DD::SetDropDownEnabled, true),
        PropEnum("DropPosition", &DD::DropPosition, &DD::SetDropPosition, DropPositionInfo, dpAuto),
        PropInt("DropDownButtonWidth", &DD::DropDownButtonWidth, &DD::SetDropDownButtonWidth, 17),
        PropStr("DropDownButtonHint", &DD::DropDownButtonHint, &DD::SetDropDownButtonHint),
        PropBool("DropDownSizeable", &DD::DropDownSizeable, &DD::SetDropDownSizeable, true),
        PropBool("EditorEnabled", &DD::EditorEnabled, &DD::SetEditorEnabled, true),
        PropObj("DropDownButtonGlyph", &DD::DropDownButtonGlyph, &DD::SetDropDownButtonGlyph),
        PropObj("Images", &DD::Images, &DD::SetImages),
        PropStr("LabelCaption", &DD::LabelCaption, &DD::SetLabelCaption),
        PropEnum("LabelPosition", &DD::LabelPosition, &DD::SetLabelPosition, LabelPositionInfo, lpLeftTop),
        PropInt("LabelMargin", &DD::LabelMargin, &DD::SetLabelMargin, 4),
        PropBool("LabelTransparent", &DD::LabelTransparent, &DD::SetLabelTransparent, false),
        PropBool("LabelAlwaysEnabled", &DD::LabelAlwaysEnabled, &DD::SetLabelAlwaysEnabled, false),
        PropObj("LabelFont", &DD::LabelFont, &DD::SetLabelFont),
        PropStr("Version", &DD::Version, &DD::SetVersion),
        PropObj("ButtonAppearance", &DD::ButtonAppearance, &DD::SetButtonAppearance),
        PropObj("DropDownHeader", &DD::DropDownHeader, &DD::SetDropDownHeader),
        PropObj("DropDownFooter", &DD::DropDownFooter, &DD::SetDropDownFooter),
        PropEvent("OnBeforeDropDown", &DD::OnBeforeDropDown),
        PropEvent("OnDropDown", &DD::OnDropDown),
        PropEvent("OnGetDropDownPos", &DD::OnGetDropDownPos),
        PropEvent("OnBeforeDropUp", &DD::OnBeforeDropUp),
        PropEvent("OnDropUp", &DD::OnDropUp),
        PropEvent("OnDropDownHeaderButtonClick", &DD::OnDropDownHeaderButtonClick),
        PropEvent("OnDropDownFooterButtonClick", &DD::OnDropDownFooterButtonClick),
        PropEvent("OnDrawHeader", &DD::OnDrawHeader),
        PropEvent("OnDrawFooter", &DD::OnDrawFooter),
        PropEvent("OnGetHeaderText", &DD::OnGetHeaderText),
        PropEvent("OnGetFooterText", &DD::OnGetFooterText),
        PropEvent("OnLabelClick", &DD::OnLabelClick),
        PropEvent("OnLabelDblClick", &DD::OnLabelDblClick),
    });

} // namespace

// Stores the two styles as plain integers beside the published properties. The readers write the
// fields without calling the style setters, so loading a style number does not apply that style
// over the colours read from the form.
void TRurCustomDropDown::DefineProperties(TFiler* Filer)
{
  TCustomMaskEdit::DefineProperties(Filer);
  Filer->DefineProperty(
      QStringLiteral("SelectionColorStyle"),
      [this](TReader& R) {
        const int32_t V = R.ReadInteger();
        // A number outside the known styles is dropped and the present style stays, so the cast
        // yields only values within the enum's range.
        if (V >= scCustom && V <= scWindows7)
          FSelectionColorStyle = static_cast<TSelectionColorStyle>(V);
      },
      [this](TWriter& W) { W.WriteInteger(FSelectionColorStyle); }, true);
  Filer->DefineProperty(
      QStringLiteral("ZIDStyle"),
      [this](TReader& R) {
        // The same range check for the component style. Stored forms are matched by the property
        // name given above, which differs from the field's name, so renaming it would leave their
        // style unread.
        const int32_t V = R.ReadInteger();
        if (V >= tsOffice2003Blue && V <= tsOffice2016Black)
          FZURStyle = static_cast<TZURStyle>(V);
      },
      [this](TWriter& W) { W.WriteInteger(FZURStyle); }, true);
}

// ---------------------------------------------------------------------------
// Construction

TRurCustomDropDown::TRurCustomDropDown(TComponent* AOwner)
    : TCustomMaskEdit(AOwner), FDropDownHeader(std::make_unique<THeaderAppearance>(this)),
      FDropDownFooter(std::make_unique<TFooterAppearance>(this)),
      FButtonAppearance(std::make_unique<TRurButtonAppearance>()), FLabelFont(std::make_unique<TFont>())
{
  SetBounds(Left(), Top(), 200, 21);
  // Virtual calls made in a constructor reach this class's version, not a descendant's. A
  // descendant that overrides CreateDropDownForm or the style setters called below has to do its
  // own part in its own constructor.
  CreateDropDownForm();
  CreateDropDownButton();
  // With csSetCaption a control in the designer takes its Name as its text; an edit should start
  // empty instead.
  SetControlStyle(ControlStyle() & ~csSetCaption);
  SetReadOnly(false);
  SetText(String());
  FOldText.clear();
  // The handlers are attached before the styles are set below, so a change a style makes to the
  // header or footer is already reported.
  FDropDownHeader->OnChange = [this](TObject* S) { OnHeaderAppearanceChanged(S); };
  FDropDownHeader->OnButtonsChanged = [this](TObject* S) { OnHeaderAppearanceChanged(S); };
  FDropDownFooter->OnChange = [this](TObject* S) { OnFooterAppearanceChanged(S); };
  FDropDownFooter->OnButtonsChanged = [this](TObject* S) { OnFooterAppearanceChanged(S); };
  FButtonAppearance->SetStoreAllColours(true);
  SetSelectionColorStyle(scOffice2007);
  SetComponentStyle(tsOffice2007Luna);
  FLabelFont->OnChange = [this](TObject*) {
    if (FLabel)
      UpdateLabel();
    // A label font chosen in the designer is the label's own.
    if ((ComponentState() & csDesigning) && !(ComponentState() & csLoading))
      SetParentFont(false);
    // While FLblUpdate is set the new height is not recorded, so FLblFntHeight keeps the last
    // height set outside such an update.
    if (!FLblUpdate)
      FLblFntHeight = FLabelFont->Height();
  };
}

TRurCustomDropDown::~TRurCustomDropDown()
{
  // Done while the hosted control and the window are both still in place.
  UnbindControlKeys();
  // The window goes first: hiding it must not reach back into an edit that
  // is half gone.
  if (TDropDownForm* F = FDropDownForm) {
    // The member is cleared before the window is deleted, so code that runs during the deletion
    // and looks at FDropDownForm finds none; the local F keeps the pointer for the delete.
    FDropDownForm = nullptr;
    F->SetRurDropDown(nullptr);
    F->OnHide = nullptr;
    // A window destroys the controls parented to it. The hosted control is only lent to the
    // drop-down, so it is taken out first and outlives it.
    if (FControl && FControl->Parent() && F->ContainsControl(FControl))
      FControl->SetParent(nullptr);
    delete F;
  }
}

String TRurCustomDropDown::ClassName() const { return QStringLiteral("TRurCustomDropDown"); }

TRurDropDown::TRurDropDown(TComponent* AOwner) : TRurCustomDropDown(AOwner) {}
TRurDropDown::~TRurDropDown() = default;
String TRurDropDown::ClassName() const { return QStringLiteral("TRurDropDown"); }

String TRurCustomDropDown::Version() const
{
  const uint32_t V = static_cast<uint32_t>(GetVersionNr());
  return QStringLiteral("%1.%2.%3.%4").arg(V >> 24).arg((V >> 16) & 0xFF).arg((V >> 8) & 0xFF).arg(V & 0xFF);
}

// Clears every pointer that equals the component being destroyed. The tests are independent, with
// no else, because one component may serve in two roles, for example as both FControl and
// FFocusControl.
void TRurCustomDropDown::Notification(TComponent* AComponent, TOperation Operation)
{
  TCustomMaskEdit::Notification(AComponent, Operation);
  if (Operation != opRemove)
    return;
  if (AComponent == FImages) {
    FImages = nullptr;
    Invalidate();
  }
  // The pointer and the flag go together: a flag left set would claim a key binding on a control
  // that is gone.
  if (AComponent == FControl) {
    FControl = nullptr;
    FControlKeysBound = false;
  }
  if (AComponent == FFocusControl)
    FFocusControl = nullptr;
  // A window destroyed from elsewhere is forgotten here, so the destructor does not delete it a
  // second time.
  if (AComponent == FDropDownForm)
    FDropDownForm = nullptr;
  if (AComponent == FButton)
    FButton = nullptr;
  if (AComponent == FLabel)
    FLabel = nullptr;
}

// The list is referred to, not owned. The notification is dropped from the old list before it is
// asked of the new one, so setting the same list again ends registered.
void TRurCustomDropDown::SetImages(TCustomImageList* Value)
{
  if (FImages)
    FImages->RemoveFreeNotification(this);
  FImages = Value;
  if (Value)
    Value->FreeNotification(this);
}

void TRurCustomDropDown::SetFocusControl(TWinControl* Value)
{
  if (FFocusControl)
    FFocusControl->RemoveFreeNotification(this);
  FFocusControl = Value;
  if (Value)
    Value->FreeNotification(this);
}

// ---------------------------------------------------------------------------
// Text model

String TRurCustomDropDown::GetText() const
{
  // The window text is prefix, value and suffix: with "$" and " kg", "$12 kg" gives "12". The
  // prefix is removed only where it is found; the suffix is cut by length without being compared,
  // so the text is expected to end with it.
  String T = WindowText();
  if (!FPrefix.isEmpty() && T.startsWith(FPrefix))
    T.remove(0, FPrefix.size());
  if (!FSuffix.isEmpty())
    T.chop(std::min<qsizetype>(FSuffix.size(), T.size()));
  return T;
}

// Equal text is neither stored nor announced, unlike in SetTextDirect, which does both regardless.
// AutoSeparators depends on this.
void TRurCustomDropDown::SetWindowText(const String& S)
{
  if (WindowText() == S)
    return;
  StoreText(S);
  TextChanged();
}

// Brings a value into the form its edit type demands, then makes it the new starting point:
// FOldText holds it and the modified flag is cleared. Callers that count as an edit, such as
// SetFloat, set the flag again afterwards.
void TRurCustomDropDown::SetText(const String& Value)
{
  String V = Value;
  // This comes before the precision step so that an emptied float edit with two decimals shows
  // "0.00" and not "0".
  if (V.isEmpty() && (FEditType == etNumeric || FEditType == etFloat || FEditType == etMoney || FEditType == etHex))
    V = QStringLiteral("0");
  // "Error" is left out because it would parse as 0 and be shown as a valid number. A precision of
  // zero or less leaves the digits as they were given.
  if (FPrecision > 0 && !V.isEmpty() && V != QStringLiteral("Error")) {
    if (FEditType == etMoney)
      V = FixedFormat(FPrecision, 'n', EStrToFloat(V));
    else if (FEditType == etFloat)
      V = FixedFormat(FPrecision, 'f', EStrToFloat(V));
  }
  if (FEditType == etHex)
    V = AnsiUpperCase(V);
  SetValueText(V);
  FOldText = V;
  SetModified(false);
}

void TRurCustomDropDown::SetTextDirect(const String& Value)
{
  StoreText(Value);
  TextChanged();
}

void TRurCustomDropDown::SetModified(bool Value)
{
  // Ignored both for setting and for clearing while loading, with the editor off or in a read-only
  // edit. FIsModified follows the base class's flag because the two are written together.
  if ((ComponentState() & csLoading) || !FEditorEnabled || ReadOnly())
    return;
  TCustomEdit::SetModified(Value);
  FIsModified = Value;
}

void TRurCustomDropDown::SetPrefix(const String& Value)
{
  // The value is read while the old prefix is still in force. Going from "$" to "#" with "$12"
  // shown, a later read would not recognise the "$" and would keep it as part of the value.
  const String V = GetText();
  FPrefix = Value;
  SetValueText(V);
}

void TRurCustomDropDown::SetSuffix(const String& Value)
{
  // Read before the change for the same reason: GetText cuts as many characters as the current
  // suffix has, so a new suffix of another length would cut the old text in the wrong place.
  const String V = GetText();
  FSuffix = Value;
  SetValueText(V);
}

long double TRurCustomDropDown::GetFloat() const
{
  const String V = GetText();
  switch (FEditType) {
  case etString: {
    double D = 0;
    // Val returns 0 when the whole text was a number; anything else counts as 0.
    return Val(V, D) == 0 ? D : 0;
  }
  case etNumeric:
  case etFloat:
    if (V.isEmpty() || V == QStringLiteral("Error") || V == QStringLiteral("-"))
      return 0;
    return EStrToFloat(V);
  case etMoney: {
    if (V.isEmpty())
      return 0;
    String S = RurDropDown::StripThousandSep(V);
    // A separator with nothing after it is normal while an amount is being typed: "1,234." becomes
    // "1234" and reads as 1234.
    if (S.endsWith(FormatSettings.DecimalSeparator))
      S.chop(1);
    if (S.isEmpty() || S == QStringLiteral("-"))
      return 0;
    return EStrToFloat(S);
  }
  case etHex:
    return V.isEmpty() ? 0 : static_cast<long double>(HexToInt(V));
  default:
    return 0;
  }
}

// Formats by edit type and goes through SetText, which applies the type's rules once more. Types
// not listed keep their text, though the modified flag is still set at the end.
void TRurCustomDropDown::SetFloat(double Value)
{
  switch (FEditType) {
  case etString:
  case etFloat:
    SetText(FixedFormat(FPrecision, 'f', Value));
    break;
  case etNumeric:
    SetText(FixedFormat(FPrecision, 'n', Value));
    break;
  case etMoney:
    SetText(FixedFormat(FPrecision, 'f', Value));
    // With a positive precision SetText has already grouped the digits whatever
    // FAutoThousandSeparator says. This call settles it: with the flag off "1,234.50" goes back to
    // "1234.50".
    AutoSeparators();
    break;
  case etHex:
    // Beyond the 64-bit range (or not finite) the value is held at its
    // end rather than cut into an arbitrary pattern.
    SetText(IntToHex(ClampToInt64(Value), 0));
    break;
  default:
    break;
  }
  SetModified(true);
}

// The integer counterpart of SetFloat. In etFloat with two decimals SetText turns "5" into "5.00";
// etString is not handled here and keeps its text.
void TRurCustomDropDown::SetInt(int32_t Value)
{
  switch (FEditType) {
  case etNumeric:
  case etFloat:
    SetText(IntToStr(Value));
    break;
  case etMoney:
    SetText(IntToStr(Value));
    AutoSeparators();
    break;
  case etHex:
    SetText(IntToHex32(Value, 0));
    break;
  default:
    break;
  }
  SetModified(true);
}

// Rebuilds the text with its integer part regrouped and the caret at the same distance from the
// end. Sign and fraction are carried over as text and only the integer part passes through a
// number, so decimals such as ".50" stay as typed.
void TRurCustomDropDown::AutoSeparators()
{
  String V = GetText();
  if (V.isEmpty())
    return;
  const int32_t Caret = SelStart();
  const qsizetype OldLength = V.size();
  String Sign;
  // The sign is kept apart because the integer part alone can lose it: "-0.5" has the integer 0,
  // and the minus comes back only from Sign.
  if (V.startsWith(u'-')) {
    Sign = QStringLiteral("-");
    V.remove(0, 1);
  }
  const qsizetype D = V.indexOf(FormatSettings.DecimalSeparator);
  const String Fraction = D >= 0 ? V.mid(D, 255) : String();
  const int64_t N = ClampToInt64(std::fabs(GetFloat()));
  const String Integer = GroupedInteger(N, FAutoThousandSeparator);
  const int16_t Precision = FPrecision;
  // Zero while the text is being stored, so code called from that change finds no precision to
  // format by; it is restored right afterwards.
  FPrecision = 0;
  const String New = FPrefix + Sign + Integer + Fraction + FSuffix;
  // Regrouping is no change of the value: its notification is swallowed.
  FBlockChange = New != WindowText();
  // The block is set only when this call will really store something. With equal text it returns
  // before TextChanged, and a flag left standing would swallow the next real change instead.
  SetWindowText(New);
  FPrecision = Precision;
  const qsizetype NewLength = Sign.size() + Integer.size() + Fraction.size();
  // "-1234567.5" (10 characters) becomes "-1,234,567.5" (12), so the caret moves on by 2. Prefix
  // and suffix are in neither length, as they stay the same.
  SetSelStart(Caret + static_cast<int32_t>(NewLength - OldLength));
}

// One more than the number of integer digits, without separators and, in a signed edit, without
// the minus: "-1,234.5" is stripped to "-1234.5", whose point is at index 5, giving 6 and then 5.
// "1234" without a point also gives 5.
int32_t TRurCustomDropDown::FixedLength(const String& S) const
{
  const String T = RurDropDown::StripThousandSep(S);
  const qsizetype D = T.indexOf(FormatSettings.DecimalSeparator);
  int32_t R = static_cast<int32_t>(D >= 0 ? D + 1 : T.size() + 1);
  if (FSigned && (FEditType == etNumeric || FEditType == etFloat || FEditType == etMoney) && T.contains(u'-'))
    --R;
  return R;
}

// Counts from 1 within the window text, prefix included. Without a separator it is one past the
// end of everything, suffix included: "$12 kg" gives 7.
int32_t TRurCustomDropDown::DecimalPos() const
{
  const String V = GetText();
  const qsizetype D = V.indexOf(FormatSettings.DecimalSeparator);
  if (D >= 0)
    return ValueStart() + static_cast<int32_t>(D) + 1;
  return static_cast<int32_t>(FPrefix.size() + V.size() + FSuffix.size()) + 1;
}

bool TRurCustomDropDown::AllowMin(char16_t Ch) const
{
  return FSigned && (FEditType == etNumeric || FEditType == etFloat || FEditType == etMoney) && Ch == u'-';
}

void TRurCustomDropDown::SetEditType(TDropDownEditType Value)
{
  if (FEditType == Value)
    return;
  // Stored before the text is checked, because SetInt and SetFloat below choose their format by
  // it.
  FEditType = Value;
  if (Value == etPassword) {
    SetPasswordChar(u'*');
    FCanUndo = false;
  } else {
    SetPasswordChar(0);
  }
  // Text that does not fit the new type is replaced by zero, not converted: "12.5" becomes "0" in
  // etNumeric, and "1E5", which classifies as hex, becomes zero in etFloat. Plain digits suit
  // etHex too, so "12" stays.
  const RurDropDown::TValueKind T = RurDropDown::IsType(GetText());
  if (Value == etNumeric && T != RurDropDown::vkNumeric)
    SetInt(0);
  else if ((Value == etFloat || Value == etMoney) && (T == RurDropDown::vkString || T == RurDropDown::vkHex))
    SetFloat(0);
  else if (Value == etHex && T != RurDropDown::vkNumeric && T != RurDropDown::vkHex)
    SetInt(0);
  // A float edit put on a form in the designer starts with two decimals.
  if (Designing() && Value == etFloat && FPrecision == 0)
    SetPrecision(2);
}

void TRurCustomDropDown::SetPrecision(int16_t Value)
{
  // Other edit types ignore a precision altogether.
  if (FPrecision == Value || !(FEditType == etString || FEditType == etFloat || FEditType == etMoney))
    return;
  // Set first, since SetFloat formats by it. The text is the only store of the value, so digits
  // cut here are lost: "3.14159" at precision 2 becomes "3.14", and going on to 4 gives "3.1400".
  // Text that is no number becomes zero, in etString as well.
  FPrecision = Value;
  const RurDropDown::TValueKind T = RurDropDown::IsType(GetText());
  if (T == RurDropDown::vkString || T == RurDropDown::vkHex)
    SetFloat(0);
  else
    SetFloat(static_cast<double>(GetFloat()));
}

void TRurCustomDropDown::SetEditorEnabled(bool Value)
{
  FEditorEnabled = Value;
  // Without csDoubleClicks a quick second click arrives as another plain click, which suits an
  // edit that cannot be typed in.
  SetControlStyle(Value ? ControlStyle() | csDoubleClicks : ControlStyle() & ~csDoubleClicks);
  SetNativeReadOnly(!Value);
  ApplyPointer();
  Invalidate();
}

void TRurCustomDropDown::Change()
{
  // The block is good for one notification and clears itself, so whoever sets it must be certain
  // that exactly one change follows.
  if (FBlockChange) {
    FBlockChange = false;
    return;
  }
  TCustomMaskEdit::Change();
}

// ---------------------------------------------------------------------------
// Button pass-through

void TRurCustomDropDown::CreateDropDownButton()
{
  // The button is created once, owned by the edit and so freed with it; later calls only bring it
  // up to date.
  if (!FButton) {
    FButton = new TDropDownEditButton(this);
    FButton->SetParent(this);
    FButton->OnClick = [this](TObject* Sender) { DropDownButtonClick(Sender); };
  }
  UpdateDropDownButton();
}

void TRurCustomDropDown::UpdateDropDownButton()
{
  if (!FButton)
    return;
  FButton->SetBWidth(FButtonWidth);
  FButton->SetBounds(FButton->Left(), FButton->Top(), FButtonWidth, 17);
  FButton->SetVisible(true);
  FButton->SetFocusControl(this);
  ResizeControl();
}

void TRurCustomDropDown::DropDownButtonClick(TObject*) { MouseButtonDown(); }

void TRurCustomDropDown::SetDropDownEnabled(bool Value)
{
  FDropDownEnabled = Value;
  if (FButton)
    FButton->SetEnabled(Value);
}

void TRurCustomDropDown::SetDropDownButtonWidth(int32_t Value)
{
  if (FButtonWidth == Value)
    return;
  FButtonWidth = Value;
  // The width is remembered even without a button; UpdateDropDownButton applies it when one is
  // made.
  if (FButton) {
    FButton->SetBWidth(Value);
    ResizeControl();
  }
}

void TRurCustomDropDown::SetDropDownButtonHint(const String& Value)
{
  if (FButtonHint == Value)
    return;
  FButtonHint = Value;
  if (FButton) {
    FButton->SetHint(Value);
    FButton->SetShowHint(!Value.isEmpty());
  }
}

// Glyph and caption live in the button alone: without one they read as null or empty, and setting
// them has no effect.
TBitmap* TRurCustomDropDown::DropDownButtonGlyph() const { return FButton ? FButton->Glyph() : nullptr; }

void TRurCustomDropDown::SetDropDownButtonGlyph(const TBitmap* Value)
{
  if (FButton)
    FButton->SetGlyph(Value);
}

String TRurCustomDropDown::DropDownButtonCaption() const { return FButton ? FButton->ButtonCaption() : String(); }

void TRurCustomDropDown::SetDropDownButtonCaption(const String& Value)
{
  if (FButton)
    FButton->SetButtonCaption(Value);
}

// Here and in the next two setters the contents are taken over and the edit's own object stays,
// with the handlers the constructor attached to it and any pointers others hold.
void TRurCustomDropDown::SetDropDownHeader(THeaderAppearance* Value) { FDropDownHeader->Assign(Value); }
void TRurCustomDropDown::SetDropDownFooter(TFooterAppearance* Value) { FDropDownFooter->Assign(Value); }
void TRurCustomDropDown::SetButtonAppearance(TRurButtonAppearance* Value) { FButtonAppearance->Assign(Value); }

void TRurCustomDropDown::EnabledChanged()
{
  TCustomMaskEdit::EnabledChanged();
  // The label takes the edit's state only when the edit is loaded.
  if (FButton)
    FButton->SetEnabled(Enabled() && FDropDownEnabled);
  DrawBorders();
}

void TRurCustomDropDown::ReadOnlyChanged()
{
  TCustomMaskEdit::ReadOnlyChanged();
  // The button stands beside the edit as a window of its own; it is told
  // of the switch so that a look depending on it is never left stale.
  if (FButton && FButton->Button())
    FButton->Button()->Repaint();
}

// Takes over settings from another drop-down edit; null or a source of another class is ignored.
// The text, the hosted control and the edit's event handlers are not copied.
void TRurCustomDropDown::Assign(TPersistent* Source)
{
  auto* S = dynamic_cast<TRurCustomDropDown*>(Source);
  if (!S)
    return;
  FFocusDraw = S->FFocusDraw;
  FForceShadow = S->FForceShadow;
  FDropDownEnabled = S->FDropDownEnabled;
  FDropDownColor = S->FDropDownColor;
  FDropDownColorTo = S->FDropDownColorTo;
  FDropDownGradient = S->FDropDownGradient;
  FDropDownBorderColor = S->FDropDownBorderColor;
  FDropDownBorderWidth = S->FDropDownBorderWidth;
  FDropDownShadow = S->FDropDownShadow;
  FDropDownWidth = S->FDropDownWidth;
  FDropDownHeight = S->FDropDownHeight;
  FDropDownSizeable = S->FDropDownSizeable;
  // Written past SetEditType, as FPrecision is past SetPrecision, so the present text is neither
  // checked nor reformatted for the new settings.
  FEditType = S->FEditType;
  FReturnIsTab = S->FReturnIsTab;
  FLengthLimit = S->FLengthLimit;
  FPrecision = S->FPrecision;
  FPrefix = S->FPrefix;
  FSuffix = S->FSuffix;
  FDefaultHandling = S->FDefaultHandling;
  FCanUndo = S->FCanUndo;
  FExcelStyleDecimalSeparator = S->FExcelStyleDecimalSeparator;
  FValidChars = S->FValidChars;
  FSigned = S->FSigned;
  FAutoThousandSeparator = S->FAutoThousandSeparator;
  // The appearances are copied by content, so each edit goes on owning its own.
  FButtonAppearance->Assign(S->FButtonAppearance.get());
  FDropDownHeader->Assign(S->FDropDownHeader.get());
  FDropDownFooter->Assign(S->FDropDownFooter.get());
  FDropPosition = S->FDropPosition;
  FFlat = S->FFlat;
  // Width, hint, glyph and caption go through their setters because the button has to receive
  // them, not just the fields.
  SetDropDownButtonWidth(S->FButtonWidth);
  SetDropDownButtonHint(S->FButtonHint);
  FEditorEnabled = S->FEditorEnabled;
  if (S->DropDownButtonGlyph())
    SetDropDownButtonGlyph(S->DropDownButtonGlyph());
  SetDropDownButtonCaption(S->DropDownButtonCaption());
  FEtched = S->FEtched;
  // The setter registers this edit with the list as well; a bare pointer copy would be left
  // dangling when the list is freed. Both edits then share the one list.
  SetImages(S->FImages);
  // The style is copied as a bare field, without its setter, and the selection colours follow one
  // by one, so colours customised in the source arrive as they are.
  FSelectionColorStyle = S->FSelectionColorStyle;
  FSelectionColor = S->FSelectionColor;
  FSelectionColorTo = S->FSelectionColorTo;
}
