#include "app/setup/MDISetup.h"

#include "app/core/CoreData.h"
#include "app/core/ModularInstruments.h"
#include "app/setup/SetupGlyphs.h"
#include "app/setup/SetupHost.h"
#include "grid/base/GridBehaviour.h"
#include "grid/core/ColumnSize.h"
#include "grid/core/ControlLook.h"
#include "platform/Bitmap.h"
#include "grid/core/ZurEvoderOzod.h"
#include "grid/edit/GridCombo.h"
#include "grid/edit/GridSpin.h"
#include "platform/Graphics.h"
#include "platform/QtConvert.h"

#include <QScopeGuard>
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"
#include "rtl/Files.h"

#include <QDebug>
#include <QEvent>
#include <QFontMetrics>
#include <QFontMetricsF>
#include <QStringList>
#include <QWidget>

#include <algorithm>
#include <array>
#include <cmath>
#include <exception>
#include <iterator>
#include <vector>

namespace {

constexpr int32_t ColFitted = SetupColumnFitted;
constexpr int32_t ColMode = 1;
constexpr int32_t ColAddress = 2;
constexpr int32_t ColPort = 3;
constexpr int32_t ColBaud = 4;
constexpr int32_t ColInterrupt = SetupColumnInterrupt;
constexpr int32_t ColSet = SetupColumnSet;
constexpr int32_t ColRun = SetupColumnRun;
constexpr int32_t ColTare = 8;
constexpr int32_t ColAtmos = SetupColumnAtmos;
constexpr int32_t ColStatus = 10;
constexpr int32_t ColumnCount = 11;

const char* const Headers[ColumnCount] = {"Parameter", "Comms", "Address", "Com Port", "Baud Rate", "Interrupt",
                                          "Set",       "Run",   "Tare",    "Atmos",    "Status"};
constexpr int32_t DesignWidths[ColumnCount] = {70, 56, 60, 64, 66, 61, 30, 33, 37, 49, 766};

const char* const BaudRates[] = {"2400", "4800", "9600", "19200", "38400", "57600", "115200", "230400", "460800"};

// The instrument buttons: column, picture file, and the picture drawn when
// the file is missing.
struct TGlyphButton {
  int32_t Col;
  const char* File;
  TSetupGlyph Drawn;
};
constexpr TGlyphButton GlyphButtons[] = {{ColInterrupt, "handshake.bmp", TSetupGlyph::Interrupt},
                                         {ColSet, "OKBTN.bmp", TSetupGlyph::Set},
                                         {ColRun, "greentl.bmp", TSetupGlyph::Run}};

// The design height of each row, pixels.
constexpr int32_t RowHeights[SetupRowCount] = {63, 51, 21, 21, 21, 21, 51, 51, 51, 51, 51};

// Room the grid leaves around a cell's text, pixels (both sides together).
constexpr int32_t CellTextMargin = 6;

// Figure, punctuation, thin and hair spaces.
constexpr char16_t Pads[] = {0x2007, 0x2008, 0x2009, 0x200A};

// Pads Value in front, widest pad first, while it still fits in Widest.
String PaddedByMeasure(String Value, int32_t Widest, const QFontMetrics& M)
{
  for (const char16_t Pad : Pads) {
    if (M.horizontalAdvance(QChar(Pad)) <= 0)
      continue;
    while (M.horizontalAdvance(QChar(Pad) + Value) <= Widest)
      Value.prepend(QChar(Pad));
  }
  return Value;
}

} // namespace

// A text's width as the layout sums it, in 64ths of a pixel, and that width
// rounded to whole pixels as QFontMetrics rounds it.
struct TStatusMeasure {
  explicit TStatusMeasure(const QFont& F) : Font(F), M(F), MF(F)
  {
    for (size_t I = 0; I < std::size(Pads); ++I)
      PadUnits[I] = M.horizontalAdvance(QChar(Pads[I])) > 0 ? Units(QString(QChar(Pads[I]))) : 0;
  }
  int64_t Units(const String& S) const { return std::llround(MF.horizontalAdvance(S) * 64); }
  static int32_t Pixels(int64_t Units) { return static_cast<int32_t>((Units + 32) >> 6); }

  const QFont Font;
  const QFontMetrics M;
  const QFontMetricsF MF;
  std::array<int64_t, std::size(Pads)> PadUnits{};
};

namespace {

// A status text as its cell shows it. A data line alternates values and
// units between tabs, which the cell would expand to fixed tab stops and
// wrap anywhere: each value goes on a line of its own with its unit, the
// values padded in front to the widest, so that the units stand in one
// column. The pads are spaces as wide as a digit, a point and a hair, the
// widest that still fit first, so a sign or a point fewer is made up too. A
// trailing odd field has its own line; a text without tabs stays as it is.
//
// A data line comes with every sample: the pads are counted from the
// value's width and theirs, which add up where the font kerns none of
// them, and only a line whose width then differs is padded by measuring
// each step.
String StatusLines(const String& Text, const TStatusMeasure& S)
{
  const QStringList Fields = Text.split(QLatin1Char('\t'));
  if (Fields.size() < 2)
    return Text;
  std::vector<int64_t> Widths;
  int32_t Widest = 0;
  for (qsizetype I = 0; I + 1 < Fields.size(); I += 2) {
    Widths.push_back(S.Units(Fields[I].trimmed()));
    Widest = std::max(Widest, TStatusMeasure::Pixels(Widths.back()));
  }
  // The most units that still round to Widest.
  const int64_t Room = int64_t(Widest) * 64 + 31;
  QStringList Lines;
  for (qsizetype I = 0; I < Fields.size(); I += 2) {
    if (I + 1 == Fields.size()) {
      Lines << Fields[I].trimmed();
      break;
    }
    const String Value = Fields[I].trimmed();
    int64_t Width = Widths[static_cast<size_t>(I / 2)];
    String Front;
    for (size_t P = 0; P < std::size(Pads); ++P) {
      if (S.PadUnits[P] <= 0 || Width > Room)
        continue;
      const int64_t Count = (Room - Width) / S.PadUnits[P];
      Front.append(QString(static_cast<qsizetype>(Count), QChar(Pads[P])));
      Width += Count * S.PadUnits[P];
    }
    // Pads of the narrower kinds come first, as each kind was put in front.
    std::reverse(Front.begin(), Front.end());
    String Padded = Front + Value;
    if (S.M.horizontalAdvance(Padded) != TStatusMeasure::Pixels(Width))
      Padded = PaddedByMeasure(Value, Widest, S.M);
    Lines << Padded + QLatin1Char(' ') + Fields[I + 1].trimmed();
  }
  return Lines.join(QLatin1Char('\n'));
}
const String Waiting = QStringLiteral("Waiting");
const String NotApplicable = QStringLiteral("N/A");

bool IsOutputRow(int32_t Row) { return Row >= SetupRowOutput1 && Row < SetupRowOutput1 + 4; }
bool IsInstrumentRow(int32_t Row)
{
  return Row == SetupRowQuorndeck || (Row >= SetupRowQYR1 && Row <= SetupRowAtmospheric);
}
int32_t OutputOfRow(int32_t Row) { return Row - SetupRowOutput1 + 1; }

bool RowFitted(const TCoreData& C, int32_t Row)
{
  return IsOutputRow(Row) ? C.OutputFitted(OutputOfRow(Row)) == 1 : C.SlotFitted(SlotOfSetupRow(Row));
}

// The core's status text of an instrument or output row (rows 1..10).
String& RowStatus(TCoreData& C, int32_t Row)
{
  if (IsOutputRow(Row))
    return C.OutputStatus(OutputOfRow(Row));
  if (Row == SetupRowQuorndeck)
    return C.PortData1;
  return ModularStatus(C, ModularOfSetupRow(Row));
}

// The row's status as the column shows it: an output's carries the count of
// telegrams it skipped.
String ShownStatus(TCoreData& C, int32_t Row)
{
  // An output's status carries the count of telegrams it skipped, the
  // instrument's the count of strings refused and input lost.
  if (IsOutputRow(Row))
    return C.OutputStatusShown(OutputOfRow(Row));
  return Row == SetupRowQuorndeck ? C.InstrumentStatusShown() : RowStatus(C, Row);
}

int32_t* OutputPortField(TCoreData& C, int32_t N)
{
  int32_t* const Ports[] = {&C.Output_1_Port, &C.Output_2_Port, &C.Output_3_Port, &C.Output_4_Port};
  return Ports[N - 1];
}

int32_t* OutputBaudField(TCoreData& C, int32_t N)
{
  int32_t* const Bauds[] = {&C.Output_1_Baud, &C.Output_2_Baud, &C.Output_3_Baud, &C.Output_4_Baud};
  return Bauds[N - 1];
}

} // namespace

ISetupHost::~ISetupHost() = default;

// Owned, as the display windows and the dialogs are, by the main window's
// owner (the application), which frees it before the window; a main window
// without an owner keeps it itself.
TMDISetup::TMDISetup(ISetupHost& Host)
    : TForm(Host.Frame()->Owner() ? Host.Frame()->Owner() : Host.Frame()), FHost(Host)
{
  SetFormStyle(fsMDIChild);
  SetCaption(QStringLiteral("Setup Screen"));
  SetBounds(0, 0, 800, 735);
  Font()->SetName(QStringLiteral("Tahoma"));
  Font()->SetSize(8);
  MakeGrid();
  MakeSettingsControls();
  // The main window lists the screen among its children once it is made.
  FRegistered = true;
  OnShow = [this](TObject*) { FormShow(); };
  OnClose = [this](TObject*, TCloseAction& Action) {
    Action = caFree;
    FormClose();
  };
}

TMDISetup* MDISetup = nullptr;

TMDISetup::~TMDISetup()
{
  if (MDISetup == this)
    MDISetup = nullptr;
  if (FRegistered)
    FHost.ForgetSetupScreen(*this);
}

String TMDISetup::ClassName() const { return QStringLiteral("TMDISetup"); }

void TMDISetup::Close()
{
  TCustomForm::Close();
  // Closing never fails here; whatever happened, the screen has left.
  if (FRegistered)
    FormClose();
}

void TMDISetup::FormShow()
{
  FillSettings();
  BuildGrid();
}

bool TMDISetup::WidgetEvent(QObject* Watched, QEvent* Event)
{
  const bool Consumed = TForm::WidgetEvent(Watched, Event);
  // Not the form's OnShow, which a restore does not run: the window is seen
  // again, whatever hid it.
  if (Event->type() == QEvent::Show && Watched == WidgetOrNull()) {
    if (FShownBefore)
      DataUpdate();
    FShownBefore = true;
  }
  return Consumed;
}

void TMDISetup::FormClose()
{
  if (!FRegistered)
    return;
  FRegistered = false;
  FHost.SetupScreenClosed(*this);
}

void TMDISetup::Storing(const std::function<void()>& Store)
{
  if (FFilling == 0)
    Store();
}

// ---------------------------------------------------------------------------
// The grid

void TMDISetup::MakeGrid()
{
  auto* G = new TZurEvoderOzod(this);
  ZurEvoderOzod1 = G;
  G->SetName(QStringLiteral("ZurEvoderOzod1"));
  G->SetParent(this);
  G->SetBounds(0, 0, 792, 345);
  G->SetColCount(ColumnCount);
  G->SetRowCount(SetupRowCount);
  G->SetFixedRows(1);
  G->SetFixedCols(0);
  G->SetDefaultRowHeight(63);
  G->SetFixedRowHeight(63);
  for (int32_t C = 0; C < ColumnCount; ++C)
    G->SetColWidths(C, DesignWidths[C]);
  G->SetOptions(G->Options() | GridOptionBit(goRowSizing) | GridOptionBit(goColSizing) | GridOptionBit(goEditing));
  G->SetTabStop(false);
  G->SetColor(clBtnFace);
  G->Font()->SetName(QStringLiteral("Tahoma"));
  G->Font()->SetSize(8);
  G->FixedFont()->SetName(QStringLiteral("Arial"));
  G->FixedFont()->SetStyle(fsBold);
  G->SetActiveCellShow(true);
  G->SetActiveCellColor(clBtnFace);
  G->ActiveCellFont()->SetName(QStringLiteral("Arial"));
  G->ActiveCellFont()->SetStyle(fsBold);
  G->SetFixedRowAlways(true);
  G->SetFloatFormat(QStringLiteral("%.2f"));
  G->SetEnableHTML(false);
  G->SetEnableWheel(false);
  G->SetHideFocusRect(true);
  G->ControlLook()->SetDropDownAlwaysVisible(true);
  G->MouseActions()->SetDirectComboDrop(true);
  G->Navigation()->SetAutoComboDropSize(true);
  G->Navigation()->SetEditSelectAll(false);
  G->ColumnSize()->SetStretch(true);

  G->OnGetEditorType = [this](TObject* S, int32_t C, int32_t R, TEditorType& E) {
    ZurEvoderOzod1GetEditorType(S, C, R, E);
  };
  G->OnGetEditorProp = [this](TObject* S, int32_t C, int32_t R, TEditLink*) { ZurEvoderOzod1GetEditorProp(S, C, R); };
  G->OnCanEditCell = [this](TObject* S, int32_t R, int32_t C, bool& CanEdit) {
    ZurEvoderOzod1CanEditCell(S, R, C, CanEdit);
  };
  G->OnCheckBoxClick = [this](TObject* S, int32_t C, int32_t R, bool State) {
    ZurEvoderOzod1CheckBoxClick(S, C, R, State);
  };
  G->OnRadioClick = [this](TObject* S, int32_t C, int32_t R, int32_t Idx) { ZurEvoderOzod1RadioClick(S, C, R, Idx); };
  G->OnSpinClick = [this](TObject* S, int32_t C, int32_t R, int32_t V, bool Up) {
    ZurEvoderOzod1SpinClick(S, C, R, V, Up);
  };
  G->OnComboChange = [this](TObject* S, int32_t C, int32_t R, int32_t Idx, const String& Sel) {
    ZurEvoderOzod1ComboChange(S, C, R, Idx, Sel);
  };
  G->OnCellValidate = [this](TObject* S, int32_t C, int32_t R, String& Value, bool& Valid) {
    ZurEvoderOzod1CellValidate(S, C, R, Value, Valid);
  };
  G->OnButtonClick = [this](TObject* S, int32_t C, int32_t R) { ZurEvoderOzod1ButtonClick(S, C, R); };
  G->OnEditCellDone = [this](TObject* S, int32_t C, int32_t R) { ZurEvoderOzod1EditCellDone(S, C, R); };
  // A status text is often longer than its cell (a profiling instrument's
  // data line is eleven values with their units): the cell under the mouse
  // shows it whole as the grid's hint.
  G->SetShowHint(true);
  G->OnMouseMove = [this](TObject*, TShiftState, int32_t X, int32_t Y) {
    int32_t Col = -1, Row = -1;
    ZurEvoderOzod1->MouseToCell(X, Y, Col, Row);
    FHintRow = Col == ColStatus && Row >= SetupRowQuorndeck && Row < SetupRowCount ? Row : -1;
    ShowStatusHint();
  };
}

void TMDISetup::ShowStatusHint()
{
  const String Hint = FHintRow >= 0 ? StatusCell(FHintRow) : String();
  if (ZurEvoderOzod1->Hint() != Hint)
    ZurEvoderOzod1->SetHint(Hint);
}

void TMDISetup::BuildGrid()
{
  TZurEvoderOzod* G = ZurEvoderOzod1;
  TCoreData& C = FHost.Core();
  ++FFilling;
  G->BeginUpdate();
  const auto Done = qScopeGuard([&] {
    G->EndUpdate();
    --FFilling;
  });
  for (int32_t Col = 0; Col < ColumnCount; ++Col)
    G->SetCells(Col, 0, QString::fromLatin1(Headers[Col]));
  const char* const Captions[SetupRowCount] = {"",      "Quorndeck", "Output 1", "Output 2", "Output 3",   "Output 4",
                                               "QYR 1", "QYR 2",     "QYR 3",    "QYR 4",    "Atmospheric"};
  // The addresses an instrument answers to.
  TGridSpin* Spin = G->EditSpin();
  Spin->SetMinValue(MinAddress);
  Spin->SetMaxValue(MaxAddress);
  Spin->SetIncrement(1);
  const String Folder = IncludeTrailingPathDelimiter(FHost.GlyphFolder());
  for (int32_t R = 1; R < SetupRowCount; ++R) {
    G->SetRowHeights(R, RowHeights[R]);
    G->SetCells(ColFitted, R, QString::fromLatin1(Captions[R]));
    const bool Output = IsOutputRow(R);
    const int32_t Slot = SlotOfSetupRow(R);
    const bool Fitted = RowFitted(C, R);
    G->AddCheckBox(ColFitted, R, Fitted, false);
    SetStatusCell(R, Fitted ? Waiting : NotApplicable);
    G->SetCells(ColPort, R, PortName(StoredPort(R)));
    G->SetCells(ColBaud, R, StoredBaud(R));
    if (Output) {
      G->SetCells(ColMode, R, QStringLiteral("RS232"));
      G->SetCells(ColAddress, R, String());
      G->MergeCells(ColInterrupt, R, 5, 1);
      continue;
    }
    const TSerialRow& S = C.SerialArray[static_cast<size_t>(Slot)];
    TStringList* Modes = G->CreateRadio(ColMode, R, 0, S[SerialMode] == QLatin1String("RS485") ? 1 : 0);
    Modes->Add(QStringLiteral("RS232"));
    Modes->Add(QStringLiteral("RS485"));
    G->SetCells(ColAddress, R, S[SerialAddress]);
    for (const TGlyphButton& B : GlyphButtons) {
      TBitmap* Glyph = G->CreateBitButton(B.Col, R, 38, 38, String(), haCenter, vaCenter);
      const String File = Folder + QString::fromLatin1(B.File);
      // The folder's own picture where there is one; ours otherwise, so a
      // button never stands blank.
      try {
        if (FileExists(File))
          Glyph->LoadFromFile(File);
      } catch (const std::exception& E) {
        qWarning().noquote() << QStringLiteral("Fathomix: button picture %1 not loaded: %2").arg(File, E.what());
      }
      if (Glyph->Empty())
        DrawSetupGlyph(B.Drawn, *Glyph);
    }
    TStringList* Tare = G->CreateRadio(ColTare, R, 0, 0);
    Tare->Add(QStringLiteral("Do Not Set Tare"));
    Tare->Add(QStringLiteral("Set Tare"));
    Tare->Add(QStringLiteral("Zero Tare"));
    if (R != SetupRowAtmospheric)
      G->AddCheckBox(ColAtmos, R, S[SerialAtmos] == QLatin1String("1"), false);
  }
  // AutoSize off and on again: every column takes the width of what it
  // holds (the buttons, the tare choices) and 10 pixels; the status column
  // then stretches over the rest.
  G->SetAutoSize(false);
  G->SetAutoSize(true);
  G->StretchRightColumn();
}

String TMDISetup::PortName(int32_t Port) const
{
  if (const TStringList* L = FHost.ComPortList())
    for (int32_t I = 0; I < L->Count(); ++I)
      if (StrToIntDef(L->Strings(I).mid(3), -1) == Port)
        return L->Strings(I);
  return String();
}

int32_t TMDISetup::StoredPort(int32_t Row) const
{
  TCoreData& C = FHost.Core();
  if (IsOutputRow(Row))
    return *OutputPortField(C, OutputOfRow(Row));
  const int32_t Slot = SlotOfSetupRow(Row);
  if (Slot < 0)
    return 0;
  return StrToIntDef(C.SerialArray[static_cast<size_t>(Slot)][SerialPort], 0);
}

String TMDISetup::StoredBaud(int32_t Row) const
{
  TCoreData& C = FHost.Core();
  if (IsOutputRow(Row))
    return IntToStr(*OutputBaudField(C, OutputOfRow(Row)));
  const int32_t Slot = SlotOfSetupRow(Row);
  return Slot < 0 ? String() : C.SerialArray[static_cast<size_t>(Slot)][SerialBaud];
}

bool TMDISetup::PortInUse(int32_t Port, int32_t OwnRow) const
{
  TCoreData& C = FHost.Core();
  for (int32_t Slot = slConductivity; Slot <= slQYR4; ++Slot)
    if (C.SlotFitted(Slot) && C.DataPort[static_cast<size_t>(Slot)] == Port)
      return true;
  // An output sends on its port: an instrument bound to it would read the
  // telegrams as its replies, and two outputs would interleave theirs.
  for (int32_t N = 1; N <= 4; ++N)
    if (C.OutputFitted(N) == 1 && *OutputPortField(C, N) == Port && !(IsOutputRow(OwnRow) && OutputOfRow(OwnRow) == N))
      return true;
  return false;
}

void TMDISetup::ZurEvoderOzod1GetEditorType(TObject*, int32_t ACol, int32_t, TEditorType& AEditor)
{
  if (ACol == ColAddress)
    AEditor = edSpinEdit;
  else if (ACol == ColPort || ACol == ColBaud)
    AEditor = edComboList;
}

void TMDISetup::ZurEvoderOzod1GetEditorProp(TObject*, int32_t ACol, int32_t ARow)
{
  TZurEvoderOzod* G = ZurEvoderOzod1;
  // (The grid asks again while the list is up, to size it.)
  const bool Opening = !G->EditCombo() || !G->EditCombo()->Visible();
  FillList(ACol);
  // A list that opens on a cell whose text it does not hold (a port that did
  // not open at start) selects its first item by itself and reports that as
  // a change; it is nobody's choice and must not be stored.
  if (Opening && (ACol == ColPort || ACol == ColBaud))
    FSkipAutoChoice = G->ComboItems()->Count() > 0 && G->ComboItems()->IndexOf(G->Cells(ACol, ARow)) < 0;
}

void TMDISetup::FillList(int32_t ACol)
{
  TZurEvoderOzod* G = ZurEvoderOzod1;
  if (ACol == ColPort) {
    G->ClearComboString();
    if (const TStringList* L = FHost.ComPortList())
      for (int32_t I = 0; I < L->Count(); ++I)
        G->AddComboString(L->Strings(I));
  } else if (ACol == ColBaud) {
    G->ClearComboString();
    for (const char* B : BaudRates)
      G->AddComboString(QString::fromLatin1(B));
  }
}

void TMDISetup::ZurEvoderOzod1CanEditCell(TObject*, int32_t ARow, int32_t ACol, bool& CanEdit)
{
  TCoreData& C = FHost.Core();
  const bool GridSays = CanEdit;
  CanEdit = false;
  if (ACol == ColFitted) {
    CanEdit = true;
    return;
  }
  if (ACol == ColStatus)
    return;
  if (IsOutputRow(ARow)) {
    const bool Fitted = C.OutputFitted(OutputOfRow(ARow)) == 1;
    if (ACol == ColPort || ACol == ColBaud)
      CanEdit = !Fitted;
    else if (ACol == ColInterrupt)
      CanEdit = Fitted;
    return;
  }
  if (!IsInstrumentRow(ARow))
    return;
  const bool Fitted = C.SlotFitted(SlotOfSetupRow(ARow));
  const TInstrumentRowState S = FHost.InstrumentRowState(ARow);
  switch (ACol) {
  case ColMode:
  case ColAddress:
  case ColPort:
  case ColBaud:
    CanEdit = !Fitted;
    break;
  case ColInterrupt:
    CanEdit = Fitted;
    break;
  case ColSet:
  case ColRun:
    CanEdit = Fitted && S.Setting_Flag == 0 && S.Running_Flag == 0 && (S.Interrupted_Flag == 1 || GridSays);
    break;
  case ColTare:
    CanEdit = Fitted && S.Interrupted_Flag == 1;
    break;
  case ColAtmos:
    CanEdit = ARow != SetupRowAtmospheric && Fitted && C.SlotFitted(slAP1);
    break;
  default:
    break;
  }
}

void TMDISetup::ZurEvoderOzod1CheckBoxClick(TObject*, int32_t ACol, int32_t ARow, bool State)
{
  if (FFilling != 0)
    return;
  TCoreData& C = FHost.Core();
  if (ACol == ColAtmos) {
    if (ARow == SetupRowAtmospheric)
      return;
    const TSetupRowSlots Slots = SetupRowSlots(ARow);
    for (int32_t S = Slots.First; S <= Slots.Last; ++S)
      C.SerialArray[static_cast<size_t>(S)][SerialAtmos] = State ? QStringLiteral("1") : QStringLiteral("0");
    return;
  }
  if (ACol != ColFitted || ARow < SetupRowQuorndeck || ARow >= SetupRowCount)
    return;
  const std::weak_ptr<int> Life = FLife;
  FHost.FittedChanged(ARow, State);
  // The reload may already have closed this screen.
  if (!Life.expired())
    Close();
}

void TMDISetup::ZurEvoderOzod1RadioClick(TObject*, int32_t ACol, int32_t ARow, int32_t AIdx)
{
  if (FFilling != 0 || !IsInstrumentRow(ARow))
    return;
  TCoreData& C = FHost.Core();
  String Value;
  int32_t Field = 0;
  if (ACol == ColMode) {
    Field = SerialMode;
    Value = AIdx == 1 ? QStringLiteral("RS485") : QStringLiteral("RS232");
  } else if (ACol == ColTare) {
    Field = SerialTare;
    Value = IntToStr(AIdx);
  } else {
    return;
  }
  const TSetupRowSlots Slots = SetupRowSlots(ARow);
  for (int32_t S = Slots.First; S <= Slots.Last; ++S)
    C.SerialArray[static_cast<size_t>(S)][static_cast<size_t>(Field)] = Value;
}

void TMDISetup::StoreAddress(int32_t Row, int32_t Address)
{
  TCoreData& C = FHost.Core();
  const TSetupRowSlots Slots = SetupRowSlots(Row);
  for (int32_t S = Slots.First; S <= Slots.Last; ++S)
    C.SerialArray[static_cast<size_t>(S)][SerialAddress] = IntToStr(Address);
}

void TMDISetup::ZurEvoderOzod1SpinClick(TObject*, int32_t, int32_t ARow, int32_t AValue, bool)
{
  if (FFilling == 0 && IsInstrumentRow(ARow))
    StoreAddress(ARow, AValue);
}

void TMDISetup::ZurEvoderOzod1ComboChange(TObject*, int32_t ACol, int32_t ARow, int32_t AItemIndex,
                                          const String& ASelection)
{
  if (FSkipAutoChoice) {
    FSkipAutoChoice = false;
    return;
  }
  if (FFilling != 0)
    return;
  const TStringList* Items = ZurEvoderOzod1->ComboItems();
  const String Chosen =
      Items && AItemIndex >= 0 && AItemIndex < Items->Count() ? Items->Strings(AItemIndex) : ASelection;
  if (ACol == ColPort)
    ChoosePort(ARow, Chosen);
  else if (ACol == ColBaud)
    ChooseBaud(ARow, Chosen);
}

void TMDISetup::ChoosePort(int32_t Row, const String& Name)
{
  TCoreData& C = FHost.Core();
  const int32_t Port = StrToIntDef(Name.mid(3), -1);
  if (Port < 1 || PortInUse(Port, Row)) {
    ZurEvoderOzod1->SetCells(ColPort, Row, PortName(StoredPort(Row)));
    return;
  }
  if (IsOutputRow(Row)) {
    // Opened with the next settings load.
    *OutputPortField(C, OutputOfRow(Row)) = Port;
    return;
  }
  StoreSlotLine(Row, SerialPort, Port, C.DataPort);
}

void TMDISetup::ChooseBaud(int32_t Row, const String& Text)
{
  TCoreData& C = FHost.Core();
  int32_t Baud = 0;
  if (!TryStrToInt(Text, Baud) || Baud <= 0)
    return;
  if (IsOutputRow(Row)) {
    *OutputBaudField(C, OutputOfRow(Row)) = Baud;
    return;
  }
  StoreSlotLine(Row, SerialBaud, Baud, C.DataPortBaud);
}

void TMDISetup::StoreSlotLine(int32_t Row, int32_t Field, int32_t Value, std::array<int32_t, SlotCount>& Numbers)
{
  TCoreData& C = FHost.Core();
  const TSetupRowSlots Slots = SetupRowSlots(Row);
  if (Slots.First < 0)
    return;
  for (int32_t S = Slots.First; S <= Slots.Last; ++S) {
    C.SerialArray[static_cast<size_t>(S)][static_cast<size_t>(Field)] = IntToStr(Value);
    Numbers[static_cast<size_t>(S)] = Value;
  }
  // An unfitted slot is not bound: binding would open its port (perhaps an
  // output's) and start its packet for an instrument the core ignores.
  if (!C.SlotFitted(Slots.First))
    return;
  try {
    FHost.RebindSlot(Slots.First);
  } catch (const std::exception& E) {
    FHost.ShowMessage(ExceptionMessage(E));
  }
}

void TMDISetup::ZurEvoderOzod1CellValidate(TObject*, int32_t ACol, int32_t ARow, String& Value, bool& Valid)
{
  if (ACol == ColAddress && IsInstrumentRow(ARow)) {
    // Decimal digits only: the number reader would take "x1" as hexadecimal.
    const String Typed = Value.trimmed();
    bool Digits = !Typed.isEmpty() && Typed.size() <= 2;
    for (const QChar Ch : Typed)
      Digits = Digits && Ch >= QLatin1Char('0') && Ch <= QLatin1Char('9');
    const int32_t Address = Digits ? StrToInt(Typed) : 0;
    if (Address < MinAddress || Address > MaxAddress) {
      Valid = false;
      return;
    }
    Value = IntToStr(Address);
    StoreAddress(ARow, Address);
    return;
  }
  // The cell shows what the core holds: a refused or unstored choice goes.
  StoredLineText(ACol, ARow, Value);
}

bool TMDISetup::StoredLineText(int32_t Col, int32_t Row, String& Text) const
{
  if (!IsOutputRow(Row) && !IsInstrumentRow(Row))
    return false;
  if (Col == ColPort)
    Text = PortName(StoredPort(Row));
  else if (Col == ColBaud)
    Text = StoredBaud(Row);
  else
    return false;
  return true;
}

void TMDISetup::ZurEvoderOzod1EditCellDone(TObject*, int32_t ACol, int32_t ARow)
{
  String Stored;
  if (StoredLineText(ACol, ARow, Stored) && ZurEvoderOzod1->Cells(ACol, ARow) != Stored)
    ZurEvoderOzod1->SetCells(ACol, ARow, Stored);
}

void TMDISetup::ZurEvoderOzod1ButtonClick(TObject*, int32_t ACol, int32_t ARow)
{
  // A press while a sequence runs (the sequence pumps messages) would start
  // another on the same line.
  if (FButtonBusy)
    return;
  FButtonBusy = true;
  const std::weak_ptr<int> Life = FLife;
  FHost.InstrumentButton(ACol, ARow);
  if (Life.expired())
    return;
  FButtonBusy = false;
  // The profiling instrument's clock: offered once an interrupt has been
  // asked for, and taken away (hidden) once it has been told to run. A
  // hidden button stays hidden through later interrupts, until the screen
  // is made anew.
  if (ARow == SetupRowQuorndeck) {
    if (ACol == ColInterrupt)
      BitBtn1->SetEnabled(true);
    else if (ACol == ColRun)
      BitBtn1->SetVisible(false);
  }
  ZurEvoderOzod1->Repaint();
  FHost.ProcessMessages();
}

// ---------------------------------------------------------------------------
// Status column

void TMDISetup::SetStatusCell(int32_t Row, const String& Text)
{
  if (Row < 0 || Row >= SetupRowCount)
    throw ERangeError(QStringLiteral("Set-up grid row %1 outside 0..%2").arg(Row).arg(SetupRowCount - 1));
  FStatusTexts[static_cast<size_t>(Row)] = Text;
  TZurEvoderOzod* G = ZurEvoderOzod1;
  const QFont Font = ToQFont(*G->Font());
  if (!FStatusMeasure || FStatusMeasure->Font != Font)
    FStatusMeasure = std::make_unique<TStatusMeasure>(Font);
  const QFontMetrics& M = FStatusMeasure->M;
  const String Shown = StatusLines(Text, *FStatusMeasure);
  G->SetCells(ColStatus, Row, Shown);
  if (Row > 0) {
    const int32_t Lines = static_cast<int32_t>(Shown.count(QLatin1Char('\n'))) + 1;
    const int32_t Height = std::max(RowHeights[Row], Lines * M.lineSpacing() + CellTextMargin);
    if (G->RowHeights(Row) != Height)
      G->SetRowHeights(Row, Height);
  }
  if (Row == FHintRow)
    ShowStatusHint();
}

String TMDISetup::StatusCell(int32_t Row) const
{
  if (Row < 0 || Row >= SetupRowCount)
    return String();
  return FStatusTexts[static_cast<size_t>(Row)];
}

void TMDISetup::DataUpdate()
{
  if (!Showing())
    return;
  TCoreData& C = FHost.Core();
  try {
    // Only a changed text is written, so that the grid repaints that cell
    // alone, and the event loop paints it: a sample's road never waits for
    // the set-up screen.
    for (int32_t R = SetupRowQuorndeck; R < SetupRowCount; ++R)
      if (RowFitted(C, R)) {
        const String Shown = ShownStatus(C, R);
        if (StatusCell(R) != Shown)
          SetStatusCell(R, Shown);
      }
  } catch (const std::exception& E) {
    qWarning().noquote() << QStringLiteral("Fathomix: set-up status not shown: %1").arg(E.what());
    for (int32_t R = SetupRowQuorndeck; R < SetupRowCount; ++R)
      if (RowFitted(C, R)) {
        RowStatus(C, R) = UnknownStatus;
        SetStatusCell(R, UnknownStatus);
      }
  }
}
