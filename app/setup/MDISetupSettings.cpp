// The settings under the set-up grid: the controls, their limits and what
// each stores in the core.
#include "app/setup/MDISetup.h"

#include "app/core/CoreData.h"
#include "app/core/OutputStrings.h"
#include "app/setup/SetupChoices.h"
#include "app/setup/SetupHost.h"
#include "app/windows/QvNumEdit.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/StdCtrls.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <cmath>
#include <exception>
#include <iterator>
#include <limits>

namespace {

// A whole-number setting takes the value through its shortest text, so a
// fraction fails to convert and stores nothing.
void StoreWhole(int32_t& Field, double V) { Field = StrToInt(FloatToStr(V)); }

// As limits of what is still stored, the two infinities let each finite number through, so an
// altimeter offset of 5000 is kept although the field's own limits are -1000 to 1000.
constexpr double Unbounded = std::numeric_limits<double>::infinity();

// The numeric fields QvNumEdit1..QvNumEdit7: caption, limits, decimals,
// the text the field holds until the core fills it, the range a typed
// number outside the limits is still stored in (the operator's choice, as
// long as the core can work with it), and what a value stores in the core.
struct TNumField {
  // Used only in the refusal message of QvNumEditError. The label on the screen is made separately
  // in MakeSettingsControls, so a new wording has to be entered in both places.
  const char* Caption;
  // MinValue and MaxValue are handed to the control, while LowestKept and HighestKept are
  // consulted only after the control has reported an error. Where both pairs are equal, as for
  // fields 1 to 5, a number outside the limits is refused.
  double MinValue;
  double MaxValue;
  // Decimal places of the control and also of the limits quoted in the refusal message: with 3 the
  // latitude limits read -90.000 and 90.000.
  int32_t Decimals;
  const char* DesignText;
  double LowestKept;
  double HighestKept;
  // A plain function pointer, so the entries are lambdas without captures and the core has to come
  // in as an argument.
  void (*Store)(TCoreData& C, double V);
};
// The position is the field number less one: StoreNumber(3, V) runs NumFields[2], the latitude.
// Moving an entry would send a field's value to another core setting, so the order must follow
// QvNumEdit1 to QvNumEdit7.
constexpr TNumField NumFields[7] = {
    {"Density Value", 900, 1200, 4, "1023.0147", 900, 1200, [](TCoreData& C, double V) { C.Local_Density = V; }},
    {"Gravity Value", 8, 11, 7, "9.8167459", 8, 11, [](TCoreData& C, double V) { C.Local_Gravity = V; }},
    // There is no latitude beyond a pole: the gravity formula would give
    // that of another latitude, and every depth would follow it.
    {"Latitude Value", -90, 90, 3, "50", -90, 90, [](TCoreData& C, double V) { C.ApplyLatitude(V); }},
    // Without a depth bin every sample is refused by the calculations.
    {"Max Pressure, dBar", 1, 6000, 0, "6000", 1, 6000,
     [](TCoreData& C, double V) { StoreWhole(C.Maximum_Pressure, V); }},
    {"Array Resolution", 1, 6000, 0, "1", 1, 6000,
     [](TCoreData& C, double V) { StoreWhole(C.Pressure_Resolution, V); }},
    // A history holds one sample at least; more than 1440 is pulled back.
    {"Max. Viewable Points", 60, MaxViewPoints, 0, "1440", 1, MaxViewPoints,
     [](TCoreData& C, double V) { StoreWhole(C.Maximum_View_Points, V); }},
    {"Altimeter Offset", -1000, 1000, 3, "-1000", -Unbounded, Unbounded,
     [](TCoreData& C, double V) { C.Altimeter_Offset = V; }},
};
// Counted from 1 like the control names, so its entry is NumFields[5].
constexpr int32_t HistoryEdit = 6;

// Same order as OutputFormats: FillSettings and FormatClick use one index for the button and for
// the table entry, so a caption out of place would store another format's name.
const char* const FormatCaptions[OfferedOutputFormatCount] = {
    "Tarnwick", "SeaKing Long", "SeaKing Long Decimal", "Digiquartz",
    "UK90 STD", "Grevon Proc",  "Grevon Proc (prefix)"};
// The texts the core holds, without a unit. The buttons of RadioGroup7 must stand in the same
// order, since the item index picks the text: the third button, 4 Hz, stores "4".
const char* const Frequencies[] = {"1", "2", "4", "8"};

// These defaults serve twice, as the first texts of the boxes and as what ResetPrefixClick puts
// back.
const char* const DefaultGrevonProcPrefix = "%D0074042700";
const char* const DefaultSeaKingPrefix = "%D0070042703";
const char* const DefaultBathyMetricCode = "007";
const char* const DefaultSeaKingLongValid = "031";

// X and Y count from Parent's corner: controls inside a group start at 8, 16 or so, although the
// group itself sits at 350 or lower.
TGroupBox* MakeGroup(TWinControl* Parent, const char* Caption, int32_t X, int32_t Y, int32_t W, int32_t H)
{
  auto* G = new TGroupBox(Parent);
  G->SetParent(Parent);
  G->SetCaption(QString::fromLatin1(Caption));
  G->SetBounds(X, Y, W, H);
  return G;
}

// Only the position is set, not a size. The label is returned so that the caller can hide it.
TLabel* MakeLabel(TWinControl* Parent, const char* Caption, int32_t X, int32_t Y)
{
  auto* L = new TLabel(Parent);
  L->SetParent(Parent);
  L->SetCaption(QString::fromLatin1(Caption));
  L->SetLeft(X);
  L->SetTop(Y);
  return L;
}

// No change handler is attached here, which lets the caller put in the first text before there is
// anything to store it.
TEdit* MakeEdit(TWinControl* Parent, const char* Name, int32_t MaxLength, int32_t X, int32_t Y, int32_t W)
{
  auto* E = new TEdit(Parent);
  E->SetName(QString::fromLatin1(Name));
  E->SetParent(Parent);
  E->SetMaxLength(MaxLength);
  E->SetBounds(X, Y, W, 21);
  return E;
}

// The caption is emptied after the name is given, so the panel shows nothing until SetPanelCaption
// fills it.
TPanel* MakePanel(TWinControl* Parent, const char* Name, int32_t X, int32_t Y, int32_t W)
{
  auto* P = new TPanel(Parent);
  P->SetName(QString::fromLatin1(Name));
  P->SetParent(Parent);
  P->SetBevelOuter(bvLowered);
  P->SetCaption(String());
  P->SetBounds(X, Y, W, 21);
  return P;
}

// The caller adds the buttons, then selects the first choice, and only then attaches the click
// handler, so that the selection made here is not taken for the operator's.
TRadioGroup* MakeRadioGroup(TWinControl* Parent, const char* Name, const char* Caption, int32_t X, int32_t Y, int32_t W,
                            int32_t H)
{
  auto* R = new TRadioGroup(Parent);
  R->SetName(QString::fromLatin1(Name));
  R->SetParent(Parent);
  R->SetCaption(QString::fromLatin1(Caption));
  R->SetBounds(X, Y, W, H);
  return R;
}

// The style is left alone, so the caller decides whether text may be typed (ComboBox1) or only
// listed items chosen (ComboBox2).
TComboBox* MakeCombo(TWinControl* Parent, const char* Name, int32_t X, int32_t Y, int32_t W,
                     std::initializer_list<const char*> Items)
{
  auto* C = new TComboBox(Parent);
  C->SetName(QString::fromLatin1(Name));
  C->SetParent(Parent);
  C->SetBounds(X, Y, W, 21);
  for (const char* T : Items)
    C->Items()->Add(QString::fromLatin1(T));
  return C;
}

// Fixed notation with the given number of places: 90 with 3 decimals becomes 90.000, and 6000 with
// none stays 6000.
String NumberText(double Value, int32_t Decimals) { return FloatToStrF(Value, TFloatFormat::ffFixed, 18, Decimals); }

} // namespace

// Makes the controls with their design values and wires the handlers; nothing is read from the
// core here. The first values go in before the change handlers are attached, because a handler
// attached earlier would overwrite the core's setting with a design value.
void TMDISetup::MakeSettingsControls()
{
  constexpr int32_t Top = 350;
  // Edit counts from 1 and ties together the limits, the handler and the place in QvNumEdits, so
  // one wrong number misdirects all three.
  auto NumEdit = [this](int32_t Edit, TWinControl* Parent, int32_t X, int32_t Y, int32_t W) {
    const TNumField& F = NumFields[Edit - 1];
    auto* E = new TQvNumEdit(Parent);
    E->SetName(QStringLiteral("QvNumEdit%1").arg(Edit));
    E->SetParent(Parent);
    E->SetBounds(X, Y, W, 21);
    E->SetMaxValue(F.MaxValue);
    E->SetMinValue(F.MinValue);
    E->SetDecimals(F.Decimals);
    // The design text, as a form file gives it: no check, nothing stored.
    E->SetText(QString::fromLatin1(F.DesignText));
    static constexpr void (TMDISetup::*Changes[7])() = {&TMDISetup::QvNumEdit1Change, &TMDISetup::QvNumEdit2Change,
                                                        &TMDISetup::QvNumEdit3Change, &TMDISetup::QvNumEdit4Change,
                                                        &TMDISetup::QvNumEdit5Change, &TMDISetup::QvNumEdit6Change,
                                                        &TMDISetup::QvNumEdit7Change};
    // Change is copied into the handler, since the handler outlives this call. For field 3 the
    // road is QvNumEdit3Change, QvNumEditAccept(3), StoreNumber(3, value) and then ApplyLatitude.
    E->OnAccept = [this, Change = Changes[Edit - 1]](TObject*) { (this->*Change)(); };
    E->OnError = [this, Edit](TObject*, bool& CanExit) { QvNumEditError(Edit, CanExit); };
    // From here on QvNumEdit(Edit) finds the control; until then it returns nullptr.
    QvNumEdits[static_cast<size_t>(Edit - 1)] = E;
    return E;
  };

  // Density and gravity are kept but not offered.
  MakeLabel(this, "Density Value", 0, 0)->SetVisible(false);
  // Hidden but needed: SetQvNumEditValue goes through the control and throws when there is none,
  // so the core could not set density or gravity without these two.
  NumEdit(1, this, 0, 0, 80)->SetVisible(false);
  MakeLabel(this, "Gravity Value", 0, 0)->SetVisible(false);
  NumEdit(2, this, 0, 0, 80)->SetVisible(false);

  TGroupBox* Qyr = MakeGroup(this, "QYR", 4, Top, 170, 215);
  MakeLabel(Qyr, "Latitude Value", 8, 16);
  NumEdit(3, Qyr, 8, 30, 150);
  MakeLabel(Qyr, "Sampling Rate, ms", 8, 54);
  // Made empty and filled from SampleIntervals in table order, because ComboBox2Change uses the
  // chosen item's index as the index into that table.
  ComboBox2 = MakeCombo(Qyr, "ComboBox2", 8, 68, 150, {});
  ComboBox2->SetStyle(csDropDownList);
  ComboBox2->SetHint(QStringLiteral("Select required sample rate from list."));
  ComboBox2->SetShowHint(true);
  for (const TSampleInterval& I : SampleIntervals)
    ComboBox2->Items()->Add(QString::fromLatin1(I.KirvoRate));
  ComboBox2->SetItemIndex(2);
  ComboBox2->OnChange = [this](TObject*) { ComboBox2Change(); };
  // Typing into the closed list opens it, on the item the typed figure
  // begins.
  ComboBox2->OnKeyPress = [this](TObject*, char16_t& Key) {
    // Keys below the space, such as Backspace, Enter and Escape, do not open the list.
    if (Key >= u' ' && !ComboBox2->DroppedDown())
      ComboBox2->SetDroppedDown(true);
  };
  MakeLabel(Qyr, "Max. Viewable Points", 8, 92);
  NumEdit(6, Qyr, 8, 106, 150);
  MakeLabel(Qyr, "Tare Value", 8, 130);
  Panel2 = MakePanel(Qyr, "Panel2", 8, 144, 150);
  MakeLabel(Qyr, "Tare Date Time", 8, 168);
  Panel3 = MakePanel(Qyr, "Panel3", 8, 182, 150);

  // The three groups of this column fill the 215 of the neighbouring QYR group: 100 high, a gap of
  // 4, 46 high from 104, a gap of 4, and 61 high from 154.
  TGroupBox* Density = MakeGroup(this, "Density Array", 178, Top, 136, 100);
  MakeLabel(Density, "Max Pressure, dBar", 8, 16);
  NumEdit(4, Density, 8, 30, 112);
  MakeLabel(Density, "Array Resolution", 8, 54);
  NumEdit(5, Density, 8, 68, 112);

  TGroupBox* Height = MakeGroup(this, "Height Above Sea Level", 178, Top + 104, 136, 46);
  QvNumEdit8 = MakeEdit(Height, "QvNumEdit8", 2, 8, 18, 112);
  QvNumEdit8->SetText(QStringLiteral("0"));
  QvNumEdit8->OnKeyPress = [](TObject*, char16_t& Key) {
    // Setting Key to 0 swallows the character. Control keys below the space pass, so Backspace
    // still works. Pasted text does not come this way and is cleaned in QvNumEdit8Change.
    if (Key >= u' ' && !(Key >= u'0' && Key <= u'9'))
      Key = 0;
  };
  QvNumEdit8->OnChange = [this](TObject*) { QvNumEdit8Change(); };

  TGroupBox* Clock = MakeGroup(this, "Clock Settings", 178, Top + 154, 136, 61);
  Panel1 = MakePanel(Clock, "Panel1", 8, 14, 112);
  Panel1->SetHint(QStringLiteral("Display of instrument time."));
  Panel1->SetShowHint(true);
  BitBtn1 = new TButton(Clock);
  BitBtn1->SetName(QStringLiteral("BitBtn1"));
  BitBtn1->SetParent(Clock);
  BitBtn1->SetCaption(QStringLiteral("Set Time"));
  BitBtn1->SetHint(QStringLiteral("Select to set instrument time to PC time."));
  BitBtn1->SetShowHint(true);
  BitBtn1->SetBounds(8, 36, 112, 21);
  // Starts disabled, so the operator cannot set a clock until the button has been enabled.
  BitBtn1->SetEnabled(false);
  BitBtn1->OnClick = [this](TObject*) { BitBtn1Click(); };

  TGroupBox* Altimeter = MakeGroup(this, "Altimeter", 318, Top, 154, 215);
  // The item index itself is stored as Altimeter_Flag, so inserting a name in the middle of
  // AltimeterTypeNames would change what a flag already stored selects.
  RadioGroup1 = MakeRadioGroup(Altimeter, "RadioGroup1", "Type", 8, 16, 138, 70);
  for (const char* T : AltimeterTypeNames)
    RadioGroup1->Items()->Add(QString::fromLatin1(T));
  RadioGroup1->SetItemIndex(0);
  RadioGroup1->OnClick = [this](TObject*) { RadioGroup1Click(); };
  MakeLabel(Altimeter, "Altimeter Offset", 8, 92);
  NumEdit(7, Altimeter, 8, 106, 138);
  MakeLabel(Altimeter, "SV Value, m/s", 8, 130);
  // The box also takes typed text, so the three items are only suggestions; ComboBox1Change passes
  // whatever is entered through AcceptedSoundVelocity.
  ComboBox1 = MakeCombo(Altimeter, "ComboBox1", 8, 144, 138, {"1500", "Calculated", "Measured"});
  ComboBox1->SetText(QStringLiteral("1500"));
  ComboBox1->OnChange = [this](TObject*) { ComboBox1Change(); };

  TGroupBox* Strings = MakeGroup(this, "Output String Settings", 476, Top, 312, 150);
  MakeLabel(Strings, "Grevon_Proc (subsea) Prefix", 8, 16);
  // The design texts, set before the change handlers that would store them.
  GrevonProcPrefix = MakeEdit(Strings, "GrevonProcPrefix", 12, 8, 30, 140);
  GrevonProcPrefix->SetText(QString::fromLatin1(DefaultGrevonProcPrefix));
  GrevonProcPrefix->OnChange = [this](TObject*) { GrevonProcPrefixChange(); };
  MakeLabel(Strings, "Bathymetric System Code", 8, 54);
  BathyMetricCode = MakeEdit(Strings, "BathyMetricCode", 3, 8, 68, 60);
  BathyMetricCode->SetText(QString::fromLatin1(DefaultBathyMetricCode));
  BathyMetricCode->OnChange = [this](TObject*) { BathyMetricCodeChange(); };
  // Kept for the telegrams, not offered.
  MakeLabel(Strings, "SeaKing Long Prefix", 160, 16)->SetVisible(false);
  MakeLabel(Strings, "SeaKing Long Decimal Prefix", 160, 54)->SetVisible(false);
  MakeLabel(Strings, "SeaKing Long Valid", 160, 92)->SetVisible(false);
  // The hidden boxes work like the visible ones: FillSettings writes the core's texts into them,
  // and ResetPrefixClick restores their defaults through their change handlers.
  SeaKingLongPrefix = MakeEdit(Strings, "SeaKingLongPrefix", 12, 160, 30, 140);
  SeaKingLongPrefix->SetVisible(false);
  SeaKingLongPrefix->SetText(QString::fromLatin1(DefaultSeaKingPrefix));
  SeaKingLongPrefix->OnChange = [this](TObject*) { SeaKingLongPrefixChange(); };
  SeaKingLongDecimalPrefix = MakeEdit(Strings, "SeaKingLongDecimalPrefix", 12, 160, 68, 140);
  SeaKingLongDecimalPrefix->SetVisible(false);
  SeaKingLongDecimalPrefix->SetText(QString::fromLatin1(DefaultSeaKingPrefix));
  SeaKingLongDecimalPrefix->OnChange = [this](TObject*) { SeaKingLongDecimalPrefixChange(); };
  SeaKingLongValid = MakeEdit(Strings, "SeaKingLongValid", 3, 160, 106, 60);
  SeaKingLongValid->SetVisible(false);
  SeaKingLongValid->SetText(QString::fromLatin1(DefaultSeaKingLongValid));
  SeaKingLongValid->OnChange = [this](TObject*) { SeaKingLongValidChange(); };
  ResetPrefix = new TButton(Strings);
  ResetPrefix->SetName(QStringLiteral("ResetPrefix"));
  ResetPrefix->SetParent(Strings);
  ResetPrefix->SetCaption(QStringLiteral("Restore Defaults"));
  ResetPrefix->SetBounds(8, 110, 140, 25);
  ResetPrefix->OnClick = [this](TObject*) { ResetPrefixClick(); };

  RadioGroup7 = MakeRadioGroup(this, "RadioGroup7", "Frequency", 476, Top + 154, 312, 61);
  RadioGroup7->SetColumns(4);
  for (const char* T : {"1 Hz", "2 Hz", "4 Hz", "8 Hz"})
    RadioGroup7->Items()->Add(QString::fromLatin1(T));
  RadioGroup7->SetItemIndex(0);
  RadioGroup7->OnClick = [this](TObject*) { RadioGroup7Click(); };

  for (int32_t N = 1; N <= 4; ++N) {
    // Output N belongs to RadioGroup N + 1, because RadioGroup1 is the altimeter type. The groups
    // are 192 wide at steps of 196: output 4 starts at 4 + 3 * 196 = 592 and ends at 784.
    TRadioGroup* R = MakeRadioGroup(this, "", "", 4 + (N - 1) * 196, Top + 219, 192, 124);
    R->SetName(QStringLiteral("RadioGroup%1").arg(N + 1));
    R->SetCaption(QStringLiteral("Output %1 Format").arg(N));
    for (const char* T : FormatCaptions)
      R->Items()->Add(QString::fromLatin1(T));
    R->SetItemIndex(0);
    // N is captured by value; the loop variable is gone by the time a click arrives.
    R->OnClick = [this, N](TObject*) { FormatClick(N); };
    FormatGroups[static_cast<size_t>(N - 1)] = R;
  }
}

// Shows the core's prefixes, codes, formats and output rate. The controls must exist already, so
// MakeSettingsControls has to run first. The numeric fields, panels, combo boxes and altimeter
// type are set through the ISetupScreen methods instead.
void TMDISetup::FillSettings()
{
  const TCoreData& C = FHost.Core();
  // A counter rather than a flag, so that one fill inside another does not end the outer one
  // early. The guard lowers it on an exception too; left raised, it would stop the operator's
  // changes from being stored.
  ++FFilling;
  const auto Done = qScopeGuard([this] { --FFilling; });
  GrevonProcPrefix->SetText(C.Grevon_Proc_Prefix);
  SeaKingLongPrefix->SetText(C.Sea_King_Long_Prefix);
  SeaKingLongDecimalPrefix->SetText(C.Sea_King_Long_Decimal_Prefix);
  BathyMetricCode->SetText(C.Bathy_Metric_Code);
  SeaKingLongValid->SetText(C.Sea_King_Long_Valid);
  for (int32_t N = 1; N <= 4; ++N) {
    // A format that is not offered shows as the first button, while the core keeps its own text,
    // because FormatClick stores nothing during a fill.
    int32_t Item = 0;
    for (int32_t I = 0; I < OfferedOutputFormatCount; ++I)
      if (C.OutputFormat(N) == QLatin1String(OutputFormats[I].Name))
        Item = I;
    FormatGroups[static_cast<size_t>(N - 1)]->SetItemIndex(Item);
  }
  // A rate outside the four shows as 1 Hz in the same way, without changing the core.
  int32_t Frequency = 0;
  for (int32_t I = 0; I < static_cast<int32_t>(std::size(Frequencies)); ++I)
    if (C.Output_Frequency == QLatin1String(Frequencies[I]))
      Frequency = I;
  RadioGroup7->SetItemIndex(Frequency);
}

// ---------------------------------------------------------------------------
// What the core fills

TQvNumEdit* TMDISetup::QvNumEdit(int32_t Edit) const
{
  if (Edit < 1 || Edit > static_cast<int32_t>(QvNumEdits.size()))
    return nullptr;
  return QvNumEdits[static_cast<size_t>(Edit - 1)];
}

// Shows the value and then stores it itself. With three decimals a latitude of 50.12345 shows as
// 50.123, but the core gets 50.12345.
void TMDISetup::SetQvNumEditValue(int32_t Edit, double Value)
{
  TQvNumEdit* E = QvNumEdit(Edit);
  if (!E)
    throw ERangeError(QStringLiteral("QvNumEdit%1 is not one of QvNumEdit1..QvNumEdit7").arg(Edit));
  {
    // While the count is raised, QvNumEditAccept does not store the field's reading and
    // QvNumEditError shows no message for a value outside the limits.
    ++FFilling;
    const auto Done = qScopeGuard([this] { --FFilling; });
    E->SetValue(Value);
  }
  // The exact value goes back, not the field's rounding of it: a loaded
  // latitude must reach the gravity as it was.
  StoreNumber(Edit, Value);
}

// The text is shown as the core has it: during a fill QvNumEdit8Change neither strips characters
// nor stores.
void TMDISetup::SetQvNumEdit8Text(const String& Text)
{
  ++FFilling;
  const auto Done = qScopeGuard([this] { --FFilling; });
  QvNumEdit8->SetText(Text);
}

void TMDISetup::SetPanelCaption(int32_t Panel, const String& Caption)
{
  // Panel counts from 1. A wrong number throws here, whereas PanelCaption answers it with an empty
  // text.
  TPanel* const Panels[] = {Panel1, Panel2, Panel3};
  if (Panel < 1 || Panel > 3)
    throw ERangeError(QStringLiteral("Set-up panel %1 outside 1..3").arg(Panel));
  Panels[Panel - 1]->SetCaption(Caption);
}

String TMDISetup::PanelCaption(int32_t Panel) const
{
  TPanel* const Panels[] = {Panel1, Panel2, Panel3};
  return Panel < 1 || Panel > 3 ? String() : Panels[Panel - 1]->Caption();
}

// ComboBox1Change returns at once during a fill, before its delay, so the core's text is shown
// without being judged or changed.
void TMDISetup::SetComboBox1Text(const String& Text)
{
  ++FFilling;
  const auto Done = qScopeGuard([this] { --FFilling; });
  ComboBox1->SetText(Text);
}

void TMDISetup::SetComboBox2Text(const String& Text)
{
  ++FFilling;
  const auto Done = qScopeGuard([this] { --FFilling; });
  // A text that is not in the list gives index -1 and leaves no item chosen; the rates in the core
  // stay as they are.
  ComboBox2->SetItemIndex(ComboBox2->Items()->IndexOf(Text));
}

void TMDISetup::SetRadioGroup1ItemIndex(int32_t Index)
{
  ++FFilling;
  const auto Done = qScopeGuard([this] { --FFilling; });
  RadioGroup1->SetItemIndex(Index);
}

// ---------------------------------------------------------------------------
// The operator's changes

void TMDISetup::QvNumEdit1Change() { QvNumEditAccept(1); }
void TMDISetup::QvNumEdit2Change() { QvNumEditAccept(2); }
void TMDISetup::QvNumEdit3Change() { QvNumEditAccept(3); }
void TMDISetup::QvNumEdit4Change() { QvNumEditAccept(4); }
void TMDISetup::QvNumEdit5Change() { QvNumEditAccept(5); }
void TMDISetup::QvNumEdit6Change() { QvNumEditAccept(6); }
void TMDISetup::QvNumEdit7Change() { QvNumEditAccept(7); }

// The seven change handlers meet here. A change caused by a fill is dropped; one made by the
// operator stores the value the control has accepted.
void TMDISetup::QvNumEditAccept(int32_t Edit)
{
  if (TQvNumEdit* E = QvNumEdit(Edit); E && FFilling == 0)
    StoreNumber(Edit, E->Value());
}

// Does not look at FFilling, so the callers decide: SetQvNumEditValue stores on purpose right
// after a fill, QvNumEditAccept only outside one. A number outside 1 to 7 does nothing.
void TMDISetup::StoreNumber(int32_t Edit, double V)
{
  if (Edit >= 1 && Edit <= static_cast<int32_t>(std::size(NumFields)))
    NumFields[Edit - 1].Store(FHost.Core(), V);
}

// Sorts what the control did not accept into three cases. For the history length, 2000 is pulled
// back to the maximum, 30 is below the field's minimum of 60 but stored as typed, and 0 is
// refused. CanExit is changed only in the last case.
void TMDISetup::QvNumEditError(int32_t Edit, bool& CanExit)
{
  TQvNumEdit* E = QvNumEdit(Edit);
  // A value the core holds outside a field's limits is shown as it is.
  if (!E || FFilling != 0)
    return;
  double Typed = 0;
  // An infinity must not count as a number here, since it would pass the unbounded range of the
  // altimeter offset.
  const bool Number = TryStrToFloat(E->Text(), Typed) && std::isfinite(Typed);
  // Has to come before the range test: a length above the maximum is also above HighestKept and
  // would otherwise be refused instead of pulled back.
  if (Edit == HistoryEdit && Number && Typed > MaxViewPoints) {
    QvNumEdit6Exit();
    return;
  }
  const TNumField& F = NumFields[Edit - 1];
  // Stored as typed, the text left as it stands.
  if (Number && Typed >= F.LowestKept && Typed <= F.HighestKept) {
    StoreNumber(Edit, Typed);
    return;
  }
  // The message quotes the range that is still stored, not the control's limits, so the history
  // length is said to start at 1 and not at 60.
  CanExit = false;
  FHost.ShowMessage(QStringLiteral("%1 must be a number from %2 to %3.")
                        .arg(QString::fromLatin1(F.Caption), NumberText(F.LowestKept, F.Decimals),
                             NumberText(F.HighestKept, F.Decimals)));
}

// FFilling is not raised here, so the corrected value can go to the core through QvNumEditAccept
// like one the operator typed.
void TMDISetup::QvNumEdit6Exit()
{
  QvNumEdit(HistoryEdit)->SetValue(MaxViewPoints);
  FHost.ShowMessage(QStringLiteral("Error: Max Viewable Point value can't be greater than %1.").arg(MaxViewPoints));
}

void TMDISetup::QvNumEdit8Change()
{
  // A height is a number: what is pasted keeps its digits only, and the
  // change that makes stores it.
  String Digits = QvNumEdit8->Text();
  // Compares with 0 to 9 directly, because QChar::isDigit would also let through the digits of
  // other scripts.
  Digits.removeIf([](QChar Ch) { return Ch < QLatin1Char('0') || Ch > QLatin1Char('9'); });
  // The comparison ends the recursion. Pasting "1a" sets the text to "1"; the change this causes
  // finds nothing left to strip and goes on to store "1". An emptied box is stored as an empty
  // text.
  if (FFilling == 0 && Digits != QvNumEdit8->Text()) {
    QvNumEdit8->SetText(Digits);
    return;
  }
  Storing([this] { FHost.Core().Height_Above_Sea_Level = QvNumEdit8->Text(); });
}

void TMDISetup::RadioGroup1Click()
{
  // The index is -1 when no button is selected; the range test then keeps the old flag.
  const int32_t I = RadioGroup1->ItemIndex();
  Storing([&] {
    if (I >= 0 && I < AltimeterTypeCount)
      FHost.Core().Altimeter_Flag = I;
  });
}

// Output must be 1 to 4, as it is used as an index without a check. What is stored is the name
// from OutputFormats, not the button's caption, and FillSettings compares with that same name.
void TMDISetup::FormatClick(int32_t Output)
{
  const int32_t I = FormatGroups[static_cast<size_t>(Output - 1)]->ItemIndex();
  if (FFilling != 0 || I < 0 || I >= OfferedOutputFormatCount)
    return;
  TCoreData& C = FHost.Core();
  // The core has four separate members, so their addresses are lined up to be picked by number:
  // FormatClick(3) writes Output_3_Format.
  String* const Formats[] = {&C.Output_1_Format, &C.Output_2_Format, &C.Output_3_Format, &C.Output_4_Format};
  *Formats[Output - 1] = QLatin1String(OutputFormats[I].Name);
}

void TMDISetup::RadioGroup2Click() { FormatClick(1); }
void TMDISetup::RadioGroup3Click() { FormatClick(2); }
void TMDISetup::RadioGroup4Click() { FormatClick(3); }
void TMDISetup::RadioGroup5Click() { FormatClick(4); }

void TMDISetup::RadioGroup7Click()
{
  const int32_t I = RadioGroup7->ItemIndex();
  Storing([&] {
    if (I >= 0 && I < static_cast<int32_t>(std::size(Frequencies)))
      FHost.Core().Output_Frequency = QLatin1String(Frequencies[I]);
  });
}

void TMDISetup::ComboBox1Change()
{
  if (FFilling != 0)
    return;
  // The operator may still be typing: the text is judged once it settles.
  const std::weak_ptr<int> Life = FLife;
  // Messages may run during the wait, so the form can be closed and freed meanwhile. Life is a
  // local copy and can still be asked afterwards; no member may be touched before that test.
  FHost.Delay(36);
  if (Life.expired())
    return;
  // Read only after the wait, so that characters typed meanwhile are judged too.
  const String T = ComboBox1->Text();
  const String Kept = AcceptedSoundVelocity(T);
  if (Kept != T)
    ComboBox1->SetText(Kept);
  FHost.Core().SV_Value = ComboBox1->Text();
}

void TMDISetup::ComboBox2Change()
{
  const int32_t I = ComboBox2->ItemIndex();
  // No interval chosen: the two rates stay as they are, together; storing
  // anything else would have the modules sample at a rate that does not
  // match the instrument's.
  if (FFilling != 0 || I < 0 || I >= SampleIntervalCount)
    return;
  TCoreData& C = FHost.Core();
  // Both texts come from the same table row, which keeps the two rates matched.
  C.Kirvo_Rate = QLatin1String(SampleIntervals[I].KirvoRate);
  C.Rate = QLatin1String(SampleIntervals[I].Rate);
}

void TMDISetup::GrevonProcPrefixChange()
{
  // Stored at each change of the text, not on leaving the box, so the core follows the box even
  // when it is emptied. The other prefix and code handlers do the same.
  Storing([this] { FHost.Core().Grevon_Proc_Prefix = GrevonProcPrefix->Text(); });
}

void TMDISetup::SeaKingLongPrefixChange()
{
  Storing([this] { FHost.Core().Sea_King_Long_Prefix = SeaKingLongPrefix->Text(); });
}

void TMDISetup::SeaKingLongDecimalPrefixChange()
{
  Storing([this] { FHost.Core().Sea_King_Long_Decimal_Prefix = SeaKingLongDecimalPrefix->Text(); });
}

void TMDISetup::BathyMetricCodeChange()
{
  Storing([this] { FHost.Core().Bathy_Metric_Code = BathyMetricCode->Text(); });
}

void TMDISetup::SeaKingLongValidChange()
{
  Storing([this] { FHost.Core().Sea_King_Long_Valid = SeaKingLongValid->Text(); });
}

void TMDISetup::ResetPrefixClick()
{
  // Nothing is written to the core here: each new text triggers the box's change handler, which
  // stores it. Raising FFilling around these lines would reset the boxes but leave the old texts
  // in the core.
  GrevonProcPrefix->SetText(QString::fromLatin1(DefaultGrevonProcPrefix));
  SeaKingLongPrefix->SetText(QString::fromLatin1(DefaultSeaKingPrefix));
  SeaKingLongDecimalPrefix->SetText(QString::fromLatin1(DefaultSeaKingPrefix));
  BathyMetricCode->SetText(QString::fromLatin1(DefaultBathyMetricCode));
  SeaKingLongValid->SetText(QString::fromLatin1(DefaultSeaKingLongValid));
}

void TMDISetup::BitBtn1Click()
{
  if (FButtonBusy)
    return;
  // Setting the clock pumps messages, so a second click can arrive before it returns; the flag
  // makes that click do nothing.
  FButtonBusy = true;
  const std::weak_ptr<int> Life = FLife;
  FHost.SetInstrumentTime();
  // FButtonBusy is a member, so it may be cleared only if the form still exists after the call.
  if (!Life.expired())
    FButtonBusy = false;
}
