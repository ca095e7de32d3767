/*
 * Turns the settings file into values the program can use and writes them back. The file name
 * comes from the command line and is joined to the set-up folder unless it is absolute. The read
 * functions go through one TSettingsReader, which swaps a refused value for a default and collects
 * a problem text, so a caller looks at Problems() after its reads. Values end up in TCoreData, in
 * slot rows of text or in layout windows. The write functions take the same structures, repeat the
 * same sections and keys, and do no range checks of their own.
 */
#include "app/core/SettingsFile.h"

#include "app/core/ModularInstruments.h"
#include "app/core/OutputStrings.h"
#include "rtl/Files.h"
#include "rtl/IniFile.h"
#include "rtl/Numbers.h"
#include "rtl/Strings.h"

#include <QDir>

#include <cmath>
#include <cstdlib>

namespace {

// Text of exactly 24 characters is shown whole. One of 30 characters becomes its first 24 plus
// "...", so at most 27 characters stand between the quotes.
String Quoted(const String& S)
{
  // The text comes from a file that may hold anything; the status bar shows
  // a short excerpt.
  constexpr int MaxShown = 24;
  const String Shown = S.size() > MaxShown ? S.left(MaxShown) + QStringLiteral("...") : S;
  return QLatin1Char('"') + Shown + QLatin1Char('"');
}

// Default texts of the slot keys, for slots that are not slot 0.
const char* const SlotKeys[] = {"Fitted", "Atmos", "Label",   "Units", "Output Format",
                                "Port",   "Baud",  "Address", "Mode",  "Packet"};

// "Measured", "Calculated" or a whole number of m/s from 1300 to 1700, as
// the set-up screen accepts them.
bool ValidSVValue(const String& S)
{
  // The comparison is exact, so "measured" in small letters falls through to the number test and
  // fails there.
  if (S == QLatin1String("Measured") || S == QLatin1String("Calculated"))
    return true;
  // Both ends belong to the range: 1300 and 1700 pass, 1299 and 1701 do not.
  int32_t V = 0;
  return TryStrToInt(S, V) && V >= 1300 && V <= 1700;
}

// Whether every value a mask formats reads back as a number. The value
// table is read back by the calculations and by the sample store (every item
// of every sample), so a mask that writes thousands separators, a unit or a
// text for zero would make every sample fail from then on.
bool MaskReadsBack(const String& Mask)
{
  // The values cover both signs, zero, fractions below one and numbers above a million, because a
  // mask can treat each of these differently. A mask tried with 0.5 alone would not show its
  // separators or its text for zero.
  for (const double V : {-1234567.891, -0.5, 0.0, 0.5, 1234567.891}) {
    // Back is filled but not compared with V. A mask that rounds 0.5 to a whole number still
    // passes, since only readability matters here.
    double Back = 0;
    if (!TryStrToFloat(FormatFloat(Mask, V), Back))
      return false;
  }
  return true;
}

} // namespace

// ---------------------------------------------------------------------------
// Name and place

String DefaultSetupFolder() { return ProgramConfigFolder(); }

String SettingsFileParameter()
{
  if (ParamCount() >= 1) {
    // The first character is dropped whatever it is, so the name has to be given with a lead
    // character: "-SHIP2.INI" gives "SHIP2.INI", while a bare "SHIP2.INI" would give "HIP2.INI". A
    // lone "-" leaves nothing and falls back to the default name.
    const String Name = ParamStr(1).mid(1);
    if (!Name.isEmpty())
      return Name;
  }
  return QString::fromLatin1(DefaultSettingsFileName);
}

String SettingsFilePath(const String& SetupFolder)
{
  const String Name = SettingsFileParameter();
  if (QDir::isAbsolutePath(Name))
    return Name;
  // The delimiter is added here because DefaultSetupFolder returns the folder without one; joined
  // directly, the folder and file names would run together.
  return IncludeTrailingPathDelimiter(SetupFolder) + Name;
}

String SettingsCaption(const String& Name)
{
  return QStringLiteral("Fathomix Display  -  INI File: \"") + Name + QLatin1Char('"');
}

String RateOfKirvoRate(const String& KirvoRate)
{
  // The texts must match exactly, so "0250" is no interval. ReadOutputAndQuorndeck takes the empty
  // result as its sign that the KIRVO Rate is to be replaced.
  static const QStringList Intervals = {QStringLiteral("250"),  QStringLiteral("500"),  QStringLiteral("1000"),
                                        QStringLiteral("2000"), QStringLiteral("3000"), QStringLiteral("4000"),
                                        QStringLiteral("5000")};
  if (!Intervals.contains(KirvoRate))
    return String();
  // The rate is 1000 ms divided by the interval: 1000 / 250 = 4 and 1000 / 500 = 2. Intervals of
  // 1000 ms and longer all share "1", so the interval cannot be worked back from the rate and has
  // to be kept beside it.
  if (KirvoRate == QLatin1String("250"))
    return QStringLiteral("4");
  if (KirvoRate == QLatin1String("500"))
    return QStringLiteral("2");
  return QStringLiteral("1");
}

String OutputSection(int32_t N) { return QStringLiteral("Output %1").arg(N); }
String SerialSection(int32_t N) { return QStringLiteral("Serial %1").arg(N); }
String DisplaySection(int32_t N) { return QStringLiteral("Display %1").arg(N); }

// ---------------------------------------------------------------------------
// Checked reading

TSettingsReader::TSettingsReader(TIniFile& Ini) : FIni(Ini) {}

void TSettingsReader::AddProblem(const String& Text) { FProblems.append(Text); }

// Default arrives as display text, already formatted by the caller, and only goes into the
// message; returning the default value is left to the caller. A baud rate of "fast" in slot 3
// gives: [Serial 3] Baud "fast" is not a whole number; 19200 used.
void TSettingsReader::Refuse(const String& Section, const String& Key, const String& Text, const String& Why,
                             const String& Default)
{
  // All five texts go into one arg call. With chained calls, a "%4" inside the text from the file
  // would be taken for a place marker and filled in by a later call.
  AddProblem(QStringLiteral("[%1] %2 %3 %4; %5 used")
                 .arg(Section, Key, Quoted(Text), Why, Default.isEmpty() ? QStringLiteral("\"\"") : Default));
}

// Default is returned as given, without a test against Min and Max, so the caller must pass one
// that fits. Passing INT32_MIN and INT32_MAX leaves only the test for a whole number.
int32_t TSettingsReader::ReadInteger(const String& Section, const String& Key, int32_t Default, int32_t Min,
                                     int32_t Max)
{
  // The value is read as text so that a missing key, which comes back empty and stays silent, can
  // be told from an unreadable one, and so that the problem can quote what the file holds.
  const String Text = FIni.ReadString(Section, Key, String());
  if (Text.isEmpty())
    return Default;
  int32_t Value = 0;
  if (!TryStrToInt(Text, Value)) {
    Refuse(Section, Key, Text, QStringLiteral("is not a whole number"), IntToStr(Default));
    return Default;
  }
  if (Value < Min || Value > Max) {
    Refuse(Section, Key, Text, QStringLiteral("is outside %1 to %2").arg(Min).arg(Max), IntToStr(Default));
    return Default;
  }
  return Value;
}

double TSettingsReader::ReadFloat(const String& Section, const String& Key, double Default, double Min, double Max)
{
  const String Text = FIni.ReadString(Section, Key, String());
  if (Text.isEmpty())
    return Default;
  double Value = 0;
  // The finite test has to come before the range test: a NaN compares false with both limits and
  // would pass as being in range.
  if (!TryStrToFloat(Text, Value) || !std::isfinite(Value)) {
    Refuse(Section, Key, Text, QStringLiteral("is not a number"), FloatToStr(Default));
    return Default;
  }
  if (Value < Min || Value > Max) {
    Refuse(Section, Key, Text, QStringLiteral("is outside %1 to %2").arg(FloatToStr(Min), FloatToStr(Max)),
           FloatToStr(Default));
    return Default;
  }
  return Value;
}

// Nothing is checked or reported here. Callers whose text must have a certain form, such as the SV
// Value or the format mask, test it themselves afterwards.
String TSettingsReader::ReadString(const String& Section, const String& Key, const String& Default)
{
  return FIni.ReadString(Section, Key, Default);
}

String TSettingsReader::ReadChoice(const String& Section, const String& Key, const String& Default,
                                   const QStringList& Allowed)
{
  // A missing key gives Default, which then goes through the same test. It stays silent only if
  // Default is itself in Allowed, so every caller has to list its default among the choices.
  const String Text = FIni.ReadString(Section, Key, Default);
  if (Allowed.contains(Text))
    return Text;
  Refuse(Section, Key, Text, QStringLiteral("is not one of the choices"), Quoted(Default));
  return Default;
}

// ---------------------------------------------------------------------------
// The output and "Quorndeck" keys

void ReadOutputAndQuorndeck(TSettingsReader& R, TCoreData& Core)
{
  // The core keeps each output's settings in separately named fields. These pointer tables let one
  // loop fill them: entry N - 1 belongs to "Output N", and the three tables must keep the same
  // order or one output would get another's port or baud rate.
  int32_t* const Fitted[] = {&Core.Output_1_Fitted, &Core.Output_2_Fitted, &Core.Output_3_Fitted,
                             &Core.Output_4_Fitted};
  int32_t* const Port[] = {&Core.Output_1_Port, &Core.Output_2_Port, &Core.Output_3_Port, &Core.Output_4_Port};
  int32_t* const Baud[] = {&Core.Output_1_Baud, &Core.Output_2_Baud, &Core.Output_3_Baud, &Core.Output_4_Baud};
  for (int32_t N = 1; N <= 4; ++N) {
    const String S = OutputSection(N);
    *Fitted[N - 1] = R.ReadInteger(S, QStringLiteral("Fitted"), 0, 0, 1);
    *Port[N - 1] = R.ReadInteger(S, QStringLiteral("Port"), 2, FirstComPort, LastComPort);
    *Baud[N - 1] = R.ReadInteger(S, QStringLiteral("Baud"), 19200, MinBaud, MaxBaud);
  }

  const String Q = QString::fromLatin1(QuorndeckSection);
  // Serves as "no limit" for the two tare keys. ReadFloat needs bounds, and this one is still a
  // finite double, so ordinary tares of either sign pass.
  const double Huge = 1e300;
  Core.serial_no = R.ReadString(Q, QStringLiteral("Serial No"), QStringLiteral("0"));
  Core.Local_Density = R.ReadFloat(Q, QStringLiteral("Local Density"), 1023.0147, 900, 1200);
  Core.Local_Gravity = R.ReadFloat(Q, QStringLiteral("Local Gravity"), 9.8167459, 8, 11);
  Core.Local_Latitude = R.ReadFloat(Q, QStringLiteral("Local Latitude"), 50.42741, -90, 90);
  Core.Height_Above_Sea_Level = R.ReadString(Q, QStringLiteral("Height Above Sea Level"), QStringLiteral("00"));
  Core.Maximum_Pressure = R.ReadInteger(Q, QStringLiteral("Maximum Pressure"), 6000, 1, 6000);
  Core.Pressure_Resolution = R.ReadInteger(Q, QStringLiteral("Pressure Resolution"), 1, 1, 6000);
  // The ranges above keep both values at 1 or more, so this cannot divide by zero. The division
  // drops the remainder: 6000 / 3000 = 2 passes, 6000 / 3001 = 1 does not. BinLayoutOf in the
  // calculations throws on the same limit, so the two tests have to change together.
  if (Core.Maximum_Pressure / Core.Pressure_Resolution < 2) {
    // No depth bin would be left: every sample would fail its depth step
    // and be dropped for as long as the program runs.
    R.AddProblem(QStringLiteral("[%1] Maximum Pressure %2 with Pressure Resolution %3 leaves no depth bins; "
                                "6000 and 1 used")
                     .arg(Q)
                     .arg(Core.Maximum_Pressure)
                     .arg(Core.Pressure_Resolution));
    // Both are replaced, since changing one may not be enough: a Maximum Pressure of 1 gives a
    // quotient of 1 even with a resolution of 1.
    Core.Maximum_Pressure = 6000;
    Core.Pressure_Resolution = 1;
  }
  Core.Maximum_View_Points = R.ReadInteger(Q, QStringLiteral("Maximum View Points"), MaxViewPoints, 1, MaxViewPoints);
  Core.Altimeter_Offset = R.ReadFloat(Q, QStringLiteral("Altimeter Offset"), -1000.0, -1000, 1000);
  Core.Pressure_Tare = R.ReadFloat(Q, QStringLiteral("Pressure Tare"), 0, -Huge, Huge);
  Core.pressure_tare_time =
      R.ReadString(Q, QStringLiteral("Pressure Tare Time"), QStringLiteral("01/01/2007 00:00:00"));
  // Kept as text because the key holds either a word or a number. It is stored first and checked
  // afterwards, and the problem is built before the fallback overwrites the text it quotes.
  Core.SV_Value = R.ReadString(Q, QStringLiteral("SV Value"), QStringLiteral("1500"));
  if (!ValidSVValue(Core.SV_Value)) {
    R.AddProblem(QStringLiteral("[%1] SV Value %2 is not \"Measured\", \"Calculated\" or 1300 to 1700; "
                                "\"1500\" used")
                     .arg(Q, Quoted(Core.SV_Value)));
    Core.SV_Value = QStringLiteral("1500");
  }
  Core.Kirvo_Rate = R.ReadString(Q, QStringLiteral("KIRVO Rate"), QStringLiteral("1000"));
  // Rate has no key of its own; it is derived from the interval, so the two cannot disagree after
  // a read.
  Core.Rate = RateOfKirvoRate(Core.Kirvo_Rate);
  if (Core.Rate.isEmpty()) {
    R.AddProblem(QStringLiteral("[%1] KIRVO Rate %2 is not an interval of 250 to 5000 ms; \"1000\" used")
                     .arg(Q, Quoted(Core.Kirvo_Rate)));
    Core.Kirvo_Rate = QStringLiteral("1000");
    // Derived again from the fallback, because the first attempt left Rate empty: "1000" gives
    // "1".
    Core.Rate = RateOfKirvoRate(Core.Kirvo_Rate);
  }
  Core.Altimeter_Flag = R.ReadInteger(Q, QStringLiteral("Altimeter Flag"), 0, 0, 2);
  Core.Salinity_Low = R.ReadInteger(Q, QStringLiteral("Salinity Low"), 0, INT32_MIN, INT32_MAX);
  Core.Salinity_High = R.ReadInteger(Q, QStringLiteral("Salinity High"), 42, INT32_MIN, INT32_MAX);
  String* const Formats[] = {&Core.Output_1_Format, &Core.Output_2_Format, &Core.Output_3_Format,
                             &Core.Output_4_Format};
  // The formats lie in the "Quorndeck" section under numbered keys, apart from each output's port
  // and baud rate. Reading them here, not in the first loop, keeps the problems in file order.
  for (int32_t N = 1; N <= 4; ++N) {
    const String Key = QStringLiteral("Output %1 Format").arg(N);
    String& Format = *Formats[N - 1];
    Format = R.ReadString(Q, Key, QStringLiteral("TARNWICK"));
    // The name is kept: an output whose format has no encoder sends empty
    // telegrams, where another format's would be taken for its own by the
    // survey system listening.
    if (!FindOutputFormat(Format))
      R.AddProblem(QStringLiteral("[%1] %2 %3 is not one of the formats; output %4 sends empty telegrams")
                       .arg(Q, Key, Quoted(Format))
                       .arg(N));
  }
  Core.Output_Frequency =
      R.ReadChoice(Q, QStringLiteral("Output Frequency"), QStringLiteral("1"),
                   {QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("4"), QStringLiteral("8")});
  Core.Atmospheric_Pressure = R.ReadString(Q, QStringLiteral("Atmospheric Pressure"), QStringLiteral("None"));
  Core.Atmos_Pressure_On_Tare = R.ReadFloat(Q, QStringLiteral("Atmospheric Pressure On Tare"), 0, -Huge, Huge);
  Core.Grevon_Proc_Prefix = R.ReadString(Q, QStringLiteral("Grevon Proc Prefix"), QStringLiteral("%D0074042700"));
  Core.Sea_King_Long_Prefix =
      R.ReadString(Q, QStringLiteral("Sea King Long Prefix"), QString::fromLatin1(SeaKingPrefix));
  Core.Sea_King_Long_Decimal_Prefix =
      R.ReadString(Q, QStringLiteral("Sea King Long Decimal Prefix"), QString::fromLatin1(SeaKingPrefix));
  // Codes like this one stay text, because as an integer "007" would lose its leading zeros.
  Core.Bathy_Metric_Code = R.ReadString(Q, QStringLiteral("Bathy Metric Code"), QStringLiteral("007"));
  Core.Sea_King_Long_Valid = R.ReadString(Q, QStringLiteral("Sea King Long Valid"), QStringLiteral("031"));
}

// Row fields are text, so the numeric ones are read as integers, checked, and turned back into
// text. A number that ReadSlot puts into a row is therefore within its key's range and reads back.
TSerialRow ReadSlot(TSettingsReader& R, int32_t N)
{
  const String S = SerialSection(N);
  TSerialRow Row;
  // Without the key, slot 0 counts as fitted and the other slots do not.
  Row[SerialFitted] = IntToStr(R.ReadInteger(S, QStringLiteral("Fitted"), N == 0 ? 1 : 0, 0, 1));
  Row[SerialAtmos] = IntToStr(R.ReadInteger(S, QStringLiteral("Atmos"), 0, 0, 1));
  Row[SerialLabel] = R.ReadString(S, QStringLiteral("Label"), String());
  Row[SerialUnits] = R.ReadString(S, QStringLiteral("Units"), String());
  Row[SerialOutputFormat] = R.ReadString(S, QStringLiteral("Output Format"), QStringLiteral("##0.000"));
  // The mask is tested as soon as it is read, and the replacement is the same text as the default
  // for a missing key. That default must itself pass MaskReadsBack, as it is not tested again.
  if (!MaskReadsBack(Row[SerialOutputFormat])) {
    R.AddProblem(QStringLiteral("[%1] Output Format %2 writes values that do not read back as numbers; "
                                "\"##0.000\" used")
                     .arg(S, Quoted(Row[SerialOutputFormat])));
    Row[SerialOutputFormat] = QStringLiteral("##0.000");
  }
  Row[SerialPort] = IntToStr(R.ReadInteger(S, QStringLiteral("Port"), 1, FirstComPort, LastComPort));
  Row[SerialBaud] = IntToStr(R.ReadInteger(S, QStringLiteral("Baud"), 19200, MinBaud, MaxBaud));
  Row[SerialAddress] = IntToStr(R.ReadInteger(S, QStringLiteral("Address"), 2, 0, MaxAddress));
  Row[SerialMode] = R.ReadChoice(S, QStringLiteral("Mode"), QStringLiteral("RS232"),
                                 {QStringLiteral("RS232"), QStringLiteral("RS485")});
  // Any number: whether it names a data packet is for the binding to say,
  // and only for the slots that have a port. The other instrument kind's
  // packet would cut this one's lines wrongly and hand them to the wrong
  // handler.
  const int32_t Default = DefaultPacketOfSlot(N);
  int32_t Packet = R.ReadInteger(S, QStringLiteral("Packet"), Default, INT32_MIN, INT32_MAX);
  const int32_t K = ModularOfSlot(N);
  // K is 0 for a slot that belongs to no modular instrument. Two mix-ups are refused: a modular
  // slot with the profiling instrument's packet, and the conductivity slot with a modular packet.
  // Other numbers pass unchanged, even those that name no packet.
  if ((K != 0 && Packet == QuorndeckPacket) || (N == slConductivity && IsModularPacket(Packet))) {
    R.AddProblem(QStringLiteral("[%1] Packet %2 is the %3's data packet; %4 used")
                     .arg(S)
                     .arg(Packet)
                     .arg(K != 0 ? QStringLiteral("profiling instrument") : QStringLiteral("modular instruments"))
                     .arg(Default));
    Packet = Default;
  }
  Row[SerialPacket] = IntToStr(Packet);
  return Row;
}

// ---------------------------------------------------------------------------
// Writing

void WriteOutputs(TIniFile& Ini, const TCoreData& Core, const int32_t (&Fitted)[4])
{
  // The Fitted fields of Core are not used here; the Fitted argument replaces them, with Fitted[0]
  // for "Output 1". Its type fixes the length at four, so an array of another size does not
  // compile.
  const int32_t Port[] = {Core.Output_1_Port, Core.Output_2_Port, Core.Output_3_Port, Core.Output_4_Port};
  const int32_t Baud[] = {Core.Output_1_Baud, Core.Output_2_Baud, Core.Output_3_Baud, Core.Output_4_Baud};
  for (int32_t N = 1; N <= 4; ++N) {
    const String S = OutputSection(N);
    Ini.WriteInteger(S, QStringLiteral("Fitted"), Fitted[N - 1]);
    Ini.WriteInteger(S, QStringLiteral("Port"), Port[N - 1]);
    Ini.WriteInteger(S, QStringLiteral("Baud"), Baud[N - 1]);
  }
}

// Rate is left out because reading derives it from the KIRVO Rate. The key texts are spelled out
// both here and in ReadOutputAndQuorndeck; a key renamed on one side only would silently read back
// as its default.
void WriteQuorndeck(TIniFile& Ini, const TCoreData& Core)
{
  const String Q = QString::fromLatin1(QuorndeckSection);
  Ini.WriteString(Q, QStringLiteral("Serial No"), Core.serial_no);
  Ini.WriteFloat(Q, QStringLiteral("Local Density"), Core.Local_Density);
  Ini.WriteFloat(Q, QStringLiteral("Local Gravity"), Core.Local_Gravity);
  Ini.WriteFloat(Q, QStringLiteral("Local Latitude"), Core.Local_Latitude);
  Ini.WriteString(Q, QStringLiteral("Height Above Sea Level"), Core.Height_Above_Sea_Level);
  Ini.WriteInteger(Q, QStringLiteral("Maximum Pressure"), Core.Maximum_Pressure);
  Ini.WriteInteger(Q, QStringLiteral("Pressure Resolution"), Core.Pressure_Resolution);
  Ini.WriteInteger(Q, QStringLiteral("Maximum View Points"), Core.Maximum_View_Points);
  Ini.WriteFloat(Q, QStringLiteral("Altimeter Offset"), Core.Altimeter_Offset);
  Ini.WriteFloat(Q, QStringLiteral("Pressure Tare"), Core.Pressure_Tare);
  Ini.WriteString(Q, QStringLiteral("Pressure Tare Time"), Core.pressure_tare_time);
  Ini.WriteString(Q, QStringLiteral("SV Value"), Core.SV_Value);
  Ini.WriteString(Q, QStringLiteral("KIRVO Rate"), Core.Kirvo_Rate);
  Ini.WriteInteger(Q, QStringLiteral("Altimeter Flag"), Core.Altimeter_Flag);
  for (int32_t N = 1; N <= 4; ++N)
    Ini.WriteString(Q, QStringLiteral("Output %1 Format").arg(N), Core.OutputFormat(N));
  Ini.WriteString(Q, QStringLiteral("Output Frequency"), Core.Output_Frequency);
  Ini.WriteString(Q, QStringLiteral("Atmospheric Pressure"), Core.Atmospheric_Pressure);
  Ini.WriteFloat(Q, QStringLiteral("Atmospheric Pressure On Tare"), Core.Atmos_Pressure_On_Tare);
  Ini.WriteString(Q, QStringLiteral("Grevon Proc Prefix"), Core.Grevon_Proc_Prefix);
  Ini.WriteString(Q, QStringLiteral("Sea King Long Prefix"), Core.Sea_King_Long_Prefix);
  Ini.WriteString(Q, QStringLiteral("Sea King Long Decimal Prefix"), Core.Sea_King_Long_Decimal_Prefix);
  Ini.WriteString(Q, QStringLiteral("Bathy Metric Code"), Core.Bathy_Metric_Code);
  Ini.WriteString(Q, QStringLiteral("Sea King Long Valid"), Core.Sea_King_Long_Valid);
}

void WriteSlot(TIniFile& Ini, int32_t N, const TSerialRow& Row, int32_t Fitted)
{
  const String S = SerialSection(N);
  // Guards against row text that is no number: a baud field of "abc" is written as 19200. The
  // fallbacks for port, baud rate and address repeat the defaults in ReadSlot.
  const auto Int = [&Row](int32_t Field, int32_t Default) {
    return StrToIntDef(Row[static_cast<size_t>(Field)], Default);
  };
  // SlotKeys is indexed with the same constants as Row, so its order has to follow theirs; a moved
  // entry would put a value under another key. The Fitted argument is written in place of
  // Row[SerialFitted].
  Ini.WriteInteger(S, QString::fromLatin1(SlotKeys[SerialFitted]), Fitted);
  Ini.WriteInteger(S, QString::fromLatin1(SlotKeys[SerialAtmos]), Int(SerialAtmos, 0));
  Ini.WriteString(S, QString::fromLatin1(SlotKeys[SerialLabel]), Row[SerialLabel]);
  Ini.WriteString(S, QString::fromLatin1(SlotKeys[SerialUnits]), Row[SerialUnits]);
  Ini.WriteString(S, QString::fromLatin1(SlotKeys[SerialOutputFormat]), Row[SerialOutputFormat]);
  Ini.WriteInteger(S, QString::fromLatin1(SlotKeys[SerialPort]), Int(SerialPort, 1));
  Ini.WriteInteger(S, QString::fromLatin1(SlotKeys[SerialBaud]), Int(SerialBaud, 19200));
  Ini.WriteInteger(S, QString::fromLatin1(SlotKeys[SerialAddress]), Int(SerialAddress, 2));
  Ini.WriteString(S, QString::fromLatin1(SlotKeys[SerialMode]), Row[SerialMode]);
  Ini.WriteInteger(S, QString::fromLatin1(SlotKeys[SerialPacket]), Int(SerialPacket, 1));
}

// ---------------------------------------------------------------------------
// Layouts

TLayoutWindow ReadLayoutWindow(TSettingsReader& R, const String& Section, int32_t I)
{
  // A freshly built window supplies the defaults, so they are kept in TLayoutWindow alone and a
  // change there reaches the reading too.
  const TLayoutWindow D;
  TLayoutWindow W;
  // One section holds several windows, told apart by the number after the key: window 3 has "Form
  // Top 3". WriteLayoutWindow builds its keys the same way and must stay in step.
  const auto Key = [I](const char* Word) { return QString::fromLatin1(Word) + QLatin1Char(' ') + IntToStr(I); };
  // Places and sizes beyond any screen are damage, not a layout.
  constexpr int32_t MaxPlace = 100000;
  W.Form_Style = R.ReadString(Section, Key("Form Style"), D.Form_Style);
  W.Action_Flag = R.ReadInteger(Section, Key("Action Flag"), D.Action_Flag, INT32_MIN, INT32_MAX);
  W.Form_Color = R.ReadInteger(Section, Key("Form Color"), D.Form_Color, INT32_MIN, INT32_MAX);
  W.Form_Font_Name = R.ReadString(Section, Key("Font Name"), D.Form_Font_Name);
  W.Form_Font_CharSet = R.ReadInteger(Section, Key("Font CharSet"), D.Form_Font_CharSet, 0, 255);
  W.Form_Font_Color = R.ReadInteger(Section, Key("Font Color"), D.Form_Font_Color, INT32_MIN, INT32_MAX);
  W.Form_Font_Size = R.ReadInteger(Section, Key("Font Size"), D.Form_Font_Size, -1000, 1000);
  W.Form_Font_Style = R.ReadInteger(Section, Key("Font Style"), D.Form_Font_Style, 0, 15);
  // Top and left may be negative, as a window can lie partly beyond the screen's edge; height and
  // width start at 0.
  W.Form_Top = R.ReadInteger(Section, Key("Form Top"), D.Form_Top, -MaxPlace, MaxPlace);
  W.Form_Left = R.ReadInteger(Section, Key("Form Left"), D.Form_Left, -MaxPlace, MaxPlace);
  W.Form_Height = R.ReadInteger(Section, Key("Form Height"), D.Form_Height, 0, MaxPlace);
  W.Form_Width = R.ReadInteger(Section, Key("Form Width"), D.Form_Width, 0, MaxPlace);
  return W;
}

// Values go out as they stand. Limits are applied only by ReadLayoutWindow, so a value outside
// them is written but gives its default and a problem at the next read.
void WriteLayoutWindow(TIniFile& Ini, const String& Section, int32_t I, const TLayoutWindow& W)
{
  const auto Key = [I](const char* Word) { return QString::fromLatin1(Word) + QLatin1Char(' ') + IntToStr(I); };
  Ini.WriteString(Section, Key("Form Style"), W.Form_Style);
  Ini.WriteInteger(Section, Key("Action Flag"), W.Action_Flag);
  Ini.WriteInteger(Section, Key("Form Color"), W.Form_Color);
  Ini.WriteString(Section, Key("Font Name"), W.Form_Font_Name);
  Ini.WriteInteger(Section, Key("Font CharSet"), W.Form_Font_CharSet);
  Ini.WriteInteger(Section, Key("Font Color"), W.Form_Font_Color);
  Ini.WriteInteger(Section, Key("Font Size"), W.Form_Font_Size);
  Ini.WriteInteger(Section, Key("Font Style"), W.Form_Font_Style);
  Ini.WriteInteger(Section, Key("Form Top"), W.Form_Top);
  Ini.WriteInteger(Section, Key("Form Left"), W.Form_Left);
  Ini.WriteInteger(Section, Key("Form Height"), W.Form_Height);
  Ini.WriteInteger(Section, Key("Form Width"), W.Form_Width);
}
