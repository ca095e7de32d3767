#include "app/windows/QvNumEdit.h"

#include "platform/Application.h"
#include "platform/Colors.h"
#include "platform/CanvasTypeInfo.h"
#include "platform/Graphics.h"
#include "platform/Published.h"
#include "rtl/FormatSettings.h"
#include "rtl/Numbers.h"

#include <QGuiApplication>
#include <QLineEdit>
#include <QPointer>
#include <QTimer>

#include <algorithm>

namespace {

constexpr char16_t KeyBackspace = 8;
constexpr char16_t KeyEscape = 27;

// The edit's own properties as forms stream them, and the two classes'.
using CE = TQvCustomEdit;
[[maybe_unused]] const TClassInfo& QvCustomEditClass =
    PublishClass<CE>("TQvCustomEdit", "TWinControl",
                     {
                         PropEnum("Alignment", &CE::Alignment, &CE::SetAlignment, AlignmentInfo, taLeftJustify),
                         PropBool("AutoSelect", &CE::AutoSelect, &CE::SetAutoSelect, true),
                         PropInt("MaxLength", &CE::MaxLength, &CE::SetMaxLength, 0),
                         PropBool("ReadOnly", &CE::ReadOnly, &CE::SetReadOnly, false),
                         PropStr("Text", &CE::Text, &CE::SetText),
                         PropEvent("OnChange", &CE::OnChange),
                         PropEvent("OnMouseEnter", &CE::OnMouseEnter),
                         PropEvent("OnMouseLeave", &CE::OnMouseLeave),
                     });

using NE = TQvNumEdit;
[[maybe_unused]] const TClassInfo& QvNumEditClass =
    PublishClass<NE>("TQvNumEdit", "TQvCustomEdit",
                     {
                         PropFloat("MinValue", &NE::MinValue, &NE::SetMinValue, 0),
                         PropFloat("MaxValue", &NE::MaxValue, &NE::SetMaxValue, 9999),
                         PropInt("Decimals", &NE::Decimals, &NE::SetDecimals, 0),
                         PropBool("RestoreOnEsc", &NE::RestoreOnEsc, &NE::SetRestoreOnEsc, false),
                         PropEvent("OnError", &NE::OnError),
                     });

QChar DecimalSeparator() { return FormatSettings.DecimalSeparator; }

} // namespace

// ---------------------------------------------------------------------------
// TQvCustomEdit

TQvCustomEdit::TQvCustomEdit(TComponent* AOwner) : TCustomEdit(AOwner)
{
  // The text starts empty whatever the control is called.
  SetControlStyle(ControlStyle() & ~csSetCaption);
  SetColor(clBlack);
  Font()->SetColor(clLime);
}

TQvCustomEdit::~TQvCustomEdit() = default;

String TQvCustomEdit::ClassName() const { return QStringLiteral("TQvCustomEdit"); }

// ---------------------------------------------------------------------------
// TQvNumEdit

TQvNumEdit::TQvNumEdit(TComponent* AOwner) : TQvCustomEdit(AOwner) {}

TQvNumEdit::~TQvNumEdit() = default;

String TQvNumEdit::ClassName() const { return QStringLiteral("TQvNumEdit"); }

double TQvNumEdit::GetValue() const
{
  const String T = Text();
  return T.isEmpty() ? FMinValue : StrToFloat(T);
}

void TQvNumEdit::SetValue(double Value)
{
  SetText(FloatToStr(Value));
  Validate();
}

void TQvNumEdit::SetMinValue(double Value)
{
  if (Value == FMinValue || Value >= FMaxValue)
    return;
  FMinValue = Value;
  Validate();
}

void TQvNumEdit::SetMaxValue(double Value)
{
  if (Value == FMaxValue || Value <= FMinValue)
    return;
  FMaxValue = Value;
  Validate();
}

void TQvNumEdit::SetDecimals(int32_t Value)
{
  // Kept as given: the number formatter bounds the digits it writes.
  if (Value == FDecimals)
    return;
  FDecimals = Value;
  Validate();
}

bool TQvNumEdit::Validate()
{
  const String T = Text();
  if (T.trimmed().isEmpty())
    return false;
  double V = 0;
  if (TryStrToFloat(T, V) && V >= FMinValue && V <= FMaxValue) {
    SetText(FloatToStrF(V, TFloatFormat::ffFixed, 18, FDecimals));
    FireNotify(OnAccept, this);
    return true;
  }
  bool CanExit = true;
  if (OnError)
    OnError(this, CanExit);
  // A control that was never shown has no focus to take back.
  if (!CanExit && HandleAllocated() && CanFocus()) {
    // Taken back once the focus change that runs now has ended, or the
    // window system would finish it after us.
    // Not once the control has had the focus again meanwhile (the timer
    // may run only after later events): it would take the focus from
    // wherever the operator went after putting the text right.
    QPointer<QWidget> W = Handle();
    QTimer::singleShot(0, W, [this, W, Entered = FEnterCount] {
      // Qt's timer runs it: what the focus handlers throw must not go back
      // through Qt's frames.
      if (W && Entered == FEnterCount && CanFocus())
        RunGuarded([this] { SetFocus(); });
    });
  }
  return false;
}

void TQvNumEdit::DoEnter()
{
  ++FEnterCount;
  if (AutoSelect() && !(QGuiApplication::mouseButtons() & Qt::LeftButton))
    SelectAll();
  FOrgValue = Text();
  // Not TCustomEdit's: it selects whatever the mouse does.
  TWinControl::DoEnter();
}

void TQvNumEdit::DoExit()
{
  Validate();
  TQvCustomEdit::DoExit();
}

void TQvNumEdit::KeyPress(char16_t& Key)
{
  if (Key == KeyEscape && FRestoreOnEsc) {
    SetText(FOrgValue);
    Key = 0;
    return;
  }
  const QChar Separator = DecimalSeparator();
  // The edit takes its clipboard and undo keys as control characters: Ctrl+V
  // refused here pastes nothing, so no letter reaches a number by the keys.
  const bool Passes = Key == KeyBackspace || Key == u'-' || (Key >= u'0' && Key <= u'9') || Key == Separator.unicode();
  if (!Passes) {
    Key = 0;
    return;
  }
  if (Key == u'-') {
    ToggleSign();
    Key = 0;
    return;
  }
  if (Key == Separator.unicode() && (FDecimals == 0 || Text().contains(Separator))) {
    Key = 0;
    return;
  }
  TQvCustomEdit::KeyPress(Key);
}

void TQvNumEdit::ToggleSign()
{
  String T = Text();
  const int32_t Caret = SelStart();
  if (T.contains(QLatin1Char('-'))) {
    T.remove(0, 1);
    SetText(T);
    SetSelStart(std::max(0, Caret - 1));
  } else {
    T.prepend(QLatin1Char('-'));
    SetText(T);
    SetSelStart(Caret + 1);
  }
}
