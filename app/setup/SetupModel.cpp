/*
 * Keeps the values of the set-up controls in plain fields and passes the operator's changes on to
 * the core. A text set in a numeric edit fires its OnChange, which converts it and writes one core
 * setting; the core fills the same edits through SetValue. Buttons, closing and messages go out
 * through callbacks the owner sets. Some of these can free the model, so the button and fitted-box
 * handlers check FLife before touching members again.
 */
#include "app/setup/SetupModel.h"

#include "app/setup/SetupChoices.h"

#include "app/core/CoreData.h"
#include "app/core/ModularInstruments.h"
#include "app/core/OutputStrings.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"
#include "serial/SioTicks.h"

#include <iterator>

namespace {

const String NoText;

// The most points the history-length field lets stand.
constexpr int32_t MaxViewPointsOnScreen = 1440;

} // namespace

int32_t SlotOfSetupRow(int32_t Row)
{
  if (Row == SetupRowQuorndeck)
    return slConductivity;
  // 0 means the row has no modular instrument; callers then get -1 and must test it before
  // indexing SerialArray.
  const int32_t K = ModularOfSetupRow(Row);
  return K != 0 ? ModularSlot(K) : -1;
}

// ---------------------------------------------------------------------------
// Numeric edit

TNumEditModel::TNumEditModel(double MinValue, double MaxValue, int32_t Decimals)
    : FMinValue(MinValue), FMaxValue(MaxValue), FDecimals(Decimals)
{
}

void TNumEditModel::SetText(const String& Text)
{
  // Stored before the handler runs, because the handler reads the new text back through Value. If
  // the conversion throws, the exception reaches the caller and the bad text stays in the field.
  FText = Text;
  if (OnChange)
    OnChange();
}

double TNumEditModel::Value() const
{
  if (FText.isEmpty())
    return FMinValue;
  return StrToFloat(FText);
}

void TNumEditModel::SetValue(double Value)
{
  SetText(FloatToStr(Value));
  // FText is assigned directly so the rounded text fires no second OnChange. A value outside the
  // limits keeps its full text: a density of 1250.12345 is above 1200 and is not cut to four
  // decimals.
  if (Value >= FMinValue && Value <= FMaxValue)
    FText = FloatToStrF(Value, TFloatFormat::ffFixed, 15, FDecimals);
}

// ---------------------------------------------------------------------------
// Set-up model

TSetupModel::TSetupModel(TCoreData& Core)
    : FCore(Core), FEdits{TNumEditModel(900, 1200, 4),  TNumEditModel(8, 11, 7),   TNumEditModel(-180, 180, 3),
                          TNumEditModel(1, 6000, 0),    TNumEditModel(1, 6000, 0), TNumEditModel(60, 1440, 0),
                          TNumEditModel(-1000, 1000, 3)}
{
  // The handlers capture this, so the model must not be copied or moved. The limits are not
  // enforced here: a typed density of 1250 is stored as it is, while an emptied field stores the
  // minimum, 900.
  FEdits[0].OnChange = [this] { FCore.Local_Density = FEdits[0].Value(); };
  FEdits[1].OnChange = [this] { FCore.Local_Gravity = FEdits[1].Value(); };
  FEdits[2].OnChange = [this] { FCore.ApplyLatitude(FEdits[2].Value()); };
  // These three are whole numbers: the value goes through its shortest text,
  // so a fraction typed into them fails to convert and changes nothing.
  FEdits[3].OnChange = [this] { FCore.Maximum_Pressure = StrToInt(FloatToStr(FEdits[3].Value())); };
  FEdits[4].OnChange = [this] { FCore.Pressure_Resolution = StrToInt(FloatToStr(FEdits[4].Value())); };
  FEdits[5].OnChange = [this] { FCore.Maximum_View_Points = StrToInt(FloatToStr(FEdits[5].Value())); };
  FEdits[6].OnChange = [this] { FCore.Altimeter_Offset = FEdits[6].Value(); };
  Delay = [](int32_t Ticks) { DelayTicks(Ticks, 1); };
  FComboBox1 = QStringLiteral("1500");
  FComboBox2 = QStringLiteral("1000");
  FComboBox2Index = 2;
}

TSetupModel::~TSetupModel() = default;

String TSetupModel::Name() const { return QStringLiteral("MDISetup"); }

void TSetupModel::DataUpdate()
{
  // The rows whose instrument or output is fitted, with their status texts.
  struct TRow {
    int32_t Row;
    bool Fitted;
    String Text;
  };
  // An output's status carries the count of telegrams it skipped, the
  // instrument's the count of strings refused and input lost.
  const TRow Rows[] = {
      {SetupRowQuorndeck, FCore.SlotFitted(slConductivity), FCore.InstrumentStatusShown()},
      {SetupRowOutput1, FCore.Output_1_Fitted == 1, FCore.OutputStatusShown(1)},
      {SetupRowOutput1 + 1, FCore.Output_2_Fitted == 1, FCore.OutputStatusShown(2)},
      {SetupRowOutput1 + 2, FCore.Output_3_Fitted == 1, FCore.OutputStatusShown(3)},
      {SetupRowOutput1 + 3, FCore.Output_4_Fitted == 1, FCore.OutputStatusShown(4)},
      {SetupRowQYR1, FCore.SlotFitted(slQYR1), FCore.PortData3},
      {SetupRowQYR1 + 1, FCore.SlotFitted(slQYR2), FCore.PortData4},
      {SetupRowQYR1 + 2, FCore.SlotFitted(slQYR3), FCore.PortData5},
      {SetupRowQYR1 + 3, FCore.SlotFitted(slQYR4), FCore.PortData6},
      {SetupRowAtmospheric, FCore.SlotFitted(slAP1), FCore.PortData7},
  };
  // A row that is not fitted keeps its last text; nothing here blanks it.
  for (const TRow& R : Rows)
    if (R.Fitted)
      SetStatusCell(R.Row, R.Text);
  // Kept last, since a handler run from the message loop could close the screen and free this
  // object.
  if (FCore.Hooks.ProcessMessages)
    FCore.Hooks.ProcessMessages();
}

void TSetupModel::ZurEvoderOzod1ButtonClick(int32_t Column, int32_t Row)
{
  if (!OnButtonClick)
    return;
  // Taken before the call: the callback may free this object, and then FLife itself can no longer
  // be read, while this local still tells.
  const std::weak_ptr<int> Life = FLife;
  const bool Done = OnButtonClick(Column, Row);
  if (Life.expired())
    return;
  // Set Time follows row 1 alone and only on success; the status refresh below runs after a failed
  // action too. Nothing sets FBitBtn1Visible back to true, so after a run the button stays hidden.
  if (Row == SetupRowQuorndeck && Done) {
    if (Column == SetupColumnInterrupt)
      FBitBtn1Enabled = true;
    else if (Column == SetupColumnRun)
      FBitBtn1Visible = false;
  }
  DataUpdate();
}

void TSetupModel::BitBtn1Click()
{
  // Both flags are tested because a run hides the button but leaves it enabled.
  if (FBitBtn1Enabled && FBitBtn1Visible && OnSetTime)
    OnSetTime();
}

void TSetupModel::ZurEvoderOzod1CheckBoxClick(int32_t Column, int32_t Row, bool Checked)
{
  if (Column == SetupColumnAtmos) {
    const int32_t Slot = SlotOfSetupRow(Row);
    if (Slot >= 0)
      FCore.SerialArray[static_cast<size_t>(Slot)][SerialAtmos] = Checked ? QStringLiteral("1") : QStringLiteral("0");
    return;
  }
  if (Column != SetupColumnFitted || Row < SetupRowQuorndeck || Row >= SetupRowCount)
    return;
  const std::weak_ptr<int> Life = FLife;
  if (OnFittedClick)
    OnFittedClick(Row, Checked);
  // The reload may already have closed this screen.
  if (!Life.expired())
    Close();
}

void TSetupModel::Close()
{
  if (OnClose)
    OnClose(this); // frees this object: nothing may follow
}

void TSetupModel::SetQvNumEditValue(int32_t Edit, double Value) { QvNumEdit(Edit).SetValue(Value); }

void TSetupModel::SetQvNumEdit8Text(const String& Text)
{
  FQvNumEdit8 = Text;
  FCore.Height_Above_Sea_Level = Text;
}

void TSetupModel::SetPanelCaption(int32_t Panel, const String& Caption)
{
  // Panels count from 1, the array from 0. Writing a bad number throws, whereas PanelCaption
  // answers it with an empty text.
  if (Panel < 1 || Panel > 3)
    throw ERangeError(QStringLiteral("Set-up panel %1 outside 1..3").arg(Panel));
  FPanels[static_cast<size_t>(Panel - 1)] = Caption;
}

void TSetupModel::SetComboBox1Text(const String& Text) { FComboBox1 = Text; }

void TSetupModel::SetComboBox2Text(const String& Text)
{
  FComboBox2 = Text;
  // -1 stands unless an entry matches: "500" selects 1, while "750" stays as text with no
  // selection. The core's rates are not touched.
  FComboBox2Index = -1;
  for (int32_t I = 0; I < SampleIntervalCount; ++I)
    if (Text == QLatin1String(SampleIntervals[I].KirvoRate))
      FComboBox2Index = I;
}

void TSetupModel::SetRadioGroup1ItemIndex(int32_t Index)
{
  FRadioGroup1 = Index;
  RadioGroup1Click(Index);
}

void TSetupModel::SetStatusCell(int32_t Row, const String& Text)
{
  if (Row < 0 || Row >= SetupRowCount)
    throw ERangeError(QStringLiteral("Set-up grid row %1 outside 0..%2").arg(Row).arg(SetupRowCount - 1));
  FStatus[static_cast<size_t>(Row)] = Text;
}

TNumEditModel& TSetupModel::QvNumEdit(int32_t Edit)
{
  if (Edit < 1 || Edit > static_cast<int32_t>(FEdits.size()))
    throw ERangeError(QStringLiteral("QvNumEdit%1 is not one of QvNumEdit1..QvNumEdit7").arg(Edit));
  return FEdits[static_cast<size_t>(Edit - 1)];
}

const String& TSetupModel::PanelCaption(int32_t Panel) const
{
  if (Panel < 1 || Panel > 3)
    return NoText;
  return FPanels[static_cast<size_t>(Panel - 1)];
}

const String& TSetupModel::StatusCell(int32_t Row) const
{
  if (Row < 0 || Row >= SetupRowCount)
    return NoText;
  return FStatus[static_cast<size_t>(Row)];
}

// ---------------------------------------------------------------------------
// Operator's handlers

void TSetupModel::QvNumEdit6Exit()
{
  if (FCore.Maximum_View_Points <= MaxViewPointsOnScreen)
    return;
  // For 2000 the core drops to 1440 and the field then shows 1440. Both come before the message,
  // so code running while it is up sees the corrected value.
  FCore.Maximum_View_Points = MaxViewPointsOnScreen;
  QvNumEdit(6).SetValue(MaxViewPointsOnScreen);
  if (OnMessage)
    OnMessage(QStringLiteral("Error: Max Viewable Point value can't be greater than 1440."));
}

void TSetupModel::RadioGroup1Click(int32_t Index)
{
  if (Index >= 0 && Index <= 2)
    FCore.Altimeter_Flag = Index;
}

void TSetupModel::ComboBox1Change(const String& Text)
{
  FComboBox1 = Text;
  // The operator may still be typing: the text is judged once it settles.
  if (Delay)
    Delay(36);
  // FComboBox1 is judged rather than Text, because a later keystroke handled during the wait may
  // have replaced it. If that inner call ends first, it leaves an accepted value, which passes
  // here unchanged.
  FComboBox1 = AcceptedSoundVelocity(FComboBox1);
  FCore.SV_Value = FComboBox1;
}

void TSetupModel::ComboBox2Change(int32_t Index)
{
  // No interval chosen: the two rates stay as they are, together. Storing
  // anything else would have the modules sample at a rate that does not
  // match the instrument's interval.
  if (Index < 0 || Index >= SampleIntervalCount) {
    FComboBox2Index = -1;
    return;
  }
  FComboBox2Index = Index;
  FComboBox2 = QLatin1String(SampleIntervals[Index].KirvoRate);
  FCore.Kirvo_Rate = FComboBox2;
  FCore.Rate = QLatin1String(SampleIntervals[Index].Rate);
}

void TSetupModel::OutputFormatClick(int32_t Output, int32_t Index)
{
  if (Index < 0 || Index >= OfferedOutputFormatCount)
    return;
  // The order must follow the output numbers, as Output - 1 picks the target. Output itself is not
  // checked: it must be 1..4, which the handlers below pass.
  String* const Formats[] = {&FCore.Output_1_Format, &FCore.Output_2_Format, &FCore.Output_3_Format,
                             &FCore.Output_4_Format};
  *Formats[Output - 1] = QLatin1String(OutputFormats[Index].Name);
}

// The group numbers run one ahead: RadioGroup2 serves output 1, RadioGroup5 output 4.
void TSetupModel::RadioGroup2Click(int32_t Index) { OutputFormatClick(1, Index); }
void TSetupModel::RadioGroup3Click(int32_t Index) { OutputFormatClick(2, Index); }
void TSetupModel::RadioGroup4Click(int32_t Index) { OutputFormatClick(3, Index); }
void TSetupModel::RadioGroup5Click(int32_t Index) { OutputFormatClick(4, Index); }

void TSetupModel::GrevonProcPrefixChange(const String& Text) { FCore.Grevon_Proc_Prefix = Text; }
