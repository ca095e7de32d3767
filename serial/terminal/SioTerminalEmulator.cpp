/*
 * Turns received bytes, typed keys and command lists into operations on a TSioTerminalBuffer, and
 * paints that buffer on a terminal's canvas. Received bytes go through ProcessBlock, where a
 * handler may queue commands or replace text, and on to ProcessChar; commands go through
 * teProcessCommand, which looks up a handler in a table. The buffer gathers what changed.
 * LazyPaint turns those changes into invalidated cells, and Paint later draws the cells as runs of
 * equal look. A list of links, shared by the whole process, ties terminals to emulators, and its
 * two functions call setters that call back, so the order of their steps matters.
 */
#include "serial/terminal/SioTerminalEmulator.h"

#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Messages.h"
#include "platform/Published.h"
#include "platform/Sound.h"
#include "rtl/Strings.h"
#include "serial/SioComPort.h"
#include "serial/terminal/SioTerminal.h"

#include <algorithm>
#include <array>
#include <span>
#include <vector>

namespace {

// The terminals and the emulators attached to them; a terminal has at most
// one entry. The terminal's own default emulator is never entered.
struct TTermEmuLink {
  // Neither pointer is owned: erasing a link frees nothing.
  TAdCustomTerminal* Terminal;
  TSioTerminalEmulator* Emulator;
};

std::vector<TTermEmuLink>& TermEmuLinks()
{
  // A function-local static is constructed on first use, so the list exists even if another static
  // initialiser asks for it early.
  static std::vector<TTermEmuLink> Links;
  return Links;
}

TColor Brightened(TColor C)
{
  // Adds 128 to one channel and stops at 255, so a channel cannot carry into its neighbour.
  // 0x000040 becomes 0x8080C0: 0x40 rises to 0xC0 and the two zero channels to 0x80. Bits above
  // the three channels are dropped.
  const auto Up = [](uint32_t V) { return std::min<uint32_t>(V + 128, 255); };
  return Up(C & 0xFF) | Up((C >> 8) & 0xFF) << 8 | Up((C >> 16) & 0xFF) << 16;
}

// The emulators as a form stores them. The answerback is kept when it is
// not the one every emulator starts with.
using E = TSioTerminalEmulator;
// The reference is there for its initialiser: the class is registered while the program's statics
// are set up, and nothing reads the variable afterwards.
[[maybe_unused]] const TClassInfo& EmulatorClass =
    PublishClass<E>("TSioTerminalEmulator", "TSioBaseComponent",
                    {
                        PropObj("Terminal", &E::Terminal, &E::SetTerminal),
                        PropStr("Answerback", &E::Answerback, &E::SetAnswerback).Stored(&E::IsAnswerbackStored),
                    });

// Initialised after EmulatorClass, because statics of one source file are set up in the order they
// are written; the parent class named here is thus registered first.
[[maybe_unused]] const TClassInfo& TTYEmulatorClass = PublishClass<TSioTTYEmulator>(
    "TSioTTYEmulator", "TSioTerminalEmulator", {PropEvent("OnProcessChar", &TSioTTYEmulator::OnProcessChar)});

} // namespace

// Enters the link and makes both sides point at each other. A terminal that already has an entry
// is left as it is, even when the entry names another emulator, so the old link must be removed
// first, as teSetTerminal does.
void AddTermEmuLink(TAdCustomTerminal* aTerminal, TSioTerminalEmulator* aEmulator)
{
  std::vector<TTermEmuLink>& Links = TermEmuLinks();
  if (std::any_of(Links.begin(), Links.end(), [&](const TTermEmuLink& L) { return L.Terminal == aTerminal; }))
    return;
  // The entry must be in the list before the setters run: when one of them comes back here, the
  // test above finds the entry and returns.
  Links.insert(Links.begin(), {aTerminal, aEmulator});
  // The link now in place ends the recursion of the two setters.
  aTerminal->SetEmulator(aEmulator);
  // Returns at once when teSetTerminal started the linking, since it stores FTerminal before
  // calling here.
  aEmulator->teSetTerminal(aTerminal);
}

// Drops the terminal's link; without one nothing happens. With aUpdate False just the list entry
// goes, and the pointers held by the terminal and the emulator stay as they are.
void RemoveTermEmuLink(TAdCustomTerminal* aTerminal, bool aUpdate)
{
  std::vector<TTermEmuLink>& Links = TermEmuLinks();
  const auto It =
      std::find_if(Links.begin(), Links.end(), [&](const TTermEmuLink& L) { return L.Terminal == aTerminal; });
  if (It == Links.end())
    return;
  // Copied out before the erase, which invalidates the iterator.
  TSioTerminalEmulator* Emulator = It->Emulator;
  // Erased before the setters are called, so a nested call for the same terminal finds no entry
  // and stops.
  Links.erase(It);
  if (aUpdate) {
    aTerminal->SetEmulator(nullptr);
    Emulator->teSetTerminal(nullptr);
  }
}

// ------------------------------------------------------------ TSioTerminalEmulator

TSioTerminalEmulator::TSioTerminalEmulator(TComponent* AOwner)
    : TSioBaseComponent(AOwner), FAnswerback(QString::fromLatin1(DefaultAnswerback)),
      FCommandList(std::make_unique<TAdEmuCommandList>(this))
{
}

// A linked emulator leaves the list and its terminal here. The default emulator has no entry to
// remove. For a TSioTTYEmulator the derived destructor has already unbound the terminal, so
// FTerminal is null by now.
TSioTerminalEmulator::~TSioTerminalEmulator()
{
  if (!FIsDefault && FTerminal)
    teSetTerminal(nullptr);
}

String TSioTerminalEmulator::ClassName() const { return QStringLiteral("TSioTerminalEmulator"); }

// Decides whether the published Answerback property is written with the form: a text equal to the
// default is left out.
bool TSioTerminalEmulator::IsAnswerbackStored() const { return FAnswerback != QLatin1String(DefaultAnswerback); }

void TSioTerminalEmulator::Notification(TComponent* AComponent, TOperation Operation)
{
  TSioBaseComponent::Notification(AComponent, Operation);
  // The terminal is being removed, so just the pointer is dropped and no setter is called on it.
  if (Operation == opRemove && AComponent == FTerminal) {
    FTerminal = nullptr;
    return;
  }
  // An emulator without a terminal attaches itself to a TSioTerminal inserted under the same
  // owner; once it has one, later terminals are passed over.
  if (Operation == opInsert && !FTerminal && AComponent->Owner() == Owner())
    if (auto* T = dynamic_cast<TSioTerminal*>(AComponent))
      teSetTerminal(T);
}

bool TSioTerminalEmulator::teGetNeedsUpdate()
{
  if (!FTerminalBuffer)
    return false;
  // The order matters: HasCursorMoved forgets the movement when asked. While the display has
  // changed it is not asked, so the movement is still reported by a later call.
  return FTerminalBuffer->HasDisplayChanged() || FTerminalBuffer->HasCursorMoved();
}

// Moves the emulator to another terminal, or to none for null. The old link is undone, then a link
// the new terminal has with another emulator, and then the new link is made. A default emulator
// just stores the pointer and stays out of the list.
void TSioTerminalEmulator::teSetTerminal(TAdCustomTerminal* Value)
{
  if (Value == FTerminal)
    return;
  if (FTerminal && !FIsDefault) {
    TAdCustomTerminal* Old = FTerminal;
    // Cleared before the link is removed: RemoveTermEmuLink calls back with null, which then
    // equals FTerminal and returns at the first test.
    FTerminal = nullptr;
    RemoveTermEmuLink(Old, true);
  }
  FTerminal = Value;
  if (FIsDefault || !Value)
    return;
  // Without this removal AddTermEmuLink would find the terminal's old entry and return without
  // linking this emulator.
  if (Value->Emulator() && Value->Emulator() != this)
    RemoveTermEmuLink(Value, true);
  AddTermEmuLink(Value, this);
}

// This class creates no buffer, so clearing, painting, key handling and block processing are empty
// here and get their content in TSioTTYEmulator.
void TSioTerminalEmulator::teClear() {}

void TSioTerminalEmulator::teClearAll() {}

void TSioTerminalEmulator::teSendChar(char aCh, bool aCheckEcho, TAdCharSource CharSource)
{
  if (!FTerminal)
    return;
  // The local echo takes the same path as received data, including an OnProcessChar handler. It
  // comes before the port test, so a half-duplex terminal shows the character even with no open
  // port.
  if (aCheckEcho && FTerminal->HalfDuplex())
    ProcessBlock(&aCh, 1, CharSource);
  TSioCustomComPort* Port = FTerminal->ComPort();
  if (Port && Port->Open())
    Port->PutChar(aCh);
}

void TSioTerminalEmulator::BlinkPaint(bool) {}

bool TSioTerminalEmulator::HasBlinkingText() { return false; }

void TSioTerminalEmulator::KeyDown(uint16_t&, uint16_t) {}

void TSioTerminalEmulator::KeyPress(char16_t&) {}

void TSioTerminalEmulator::LazyPaint() {}

void TSioTerminalEmulator::Paint() {}

void TSioTerminalEmulator::ProcessBlock(const void*, int32_t, TAdCharSource) {}

// Leaves both arguments as the caller set them.
void TSioTerminalEmulator::GetCursorPos(int32_t&, int32_t&) {}

// The buffer's OnCursorMoved ends here. Row and Col arrive in the buffer's current addressing mode
// and are passed on unchanged. The repaint is posted, not sent, so the window handles it after the
// running operation has returned.
void TSioTerminalEmulator::teHandleCursorMovement(TObject* Sender, int32_t Row, int32_t Col)
{
  if (!FTerminal)
    return;
  if (!FTerminal->UseLazyDisplay())
    PostMessage(FTerminal->TermHandle(), ApwTermNeedsUpdate, 0, 1);
  if (FTerminal->FollowCursor())
    FTerminal->tmFollowCursor();
  if (FTerminal->HideScrollbars())
    FTerminal->CursorMovedScrollbars(Row, Col);
  if (FTerminal->OnCursorMoved)
    FTerminal->OnCursorMoved(Sender, Row, Col);
}

// ------------------------------------------------------------ the interpreter

void TSioTerminalEmulator::teClearCommandList() { FCommandList->Clear(); }

// Runs the commands in list order and leaves the list filled; whoever refills it has to call
// teClearCommandList first, or the old commands run again.
void TSioTerminalEmulator::teProcessCommandList(const TAdEmuCommandList* ACommandList)
{
  if (!ACommandList)
    return;
  for (int32_t I = 0; I < ACommandList->Count(); ++I) {
    const TAdEmuCommandListItem* Item = ACommandList->Items(I);
    teProcessCommand(Item->Command(), Item->Params());
  }
}

void TSioTerminalEmulator::ExecuteTerminalCommands(const TAdEmuCommandList* CommandList)
{
  teProcessCommandList(CommandList);
  if (FTerminal)
    FTerminal->Repaint();
}

// Replies go out just from the port's master terminal, so when several terminals show the same
// port the host gets one answer, not one per terminal.
void TSioTerminalEmulator::SendReply(const AnsiString& S)
{
  if (!FTerminal)
    return;
  TSioCustomComPort* Port = FTerminal->ComPort();
  if (Port && Port->MasterTerminal() == FTerminal)
    Port->PutString(S);
}

// ------------------------------------------------------------ the command table

namespace {

// The four ways a command changes one attribute of the text written next.
void AddAttr(TSioTerminalBuffer& B, TSioTerminalCharAttr A) { B.SetCharAttrs(B.GetCharAttrs() | AttrBit(A)); }
// Replaces the whole set, so the selected bit goes too unless A is tcaSelected.
void OnlyAttr(TSioTerminalBuffer& B, TSioTerminalCharAttr A) { B.SetCharAttrs(AttrBit(A)); }
// Clears one bit and keeps the rest: 0x05 (bold and strikethrough) without bold gives 0x05 & ~0x01
// = 0x04.
void RemoveAttr(TSioTerminalBuffer& B, TSioTerminalCharAttr A) { B.SetCharAttrs(B.GetCharAttrs() & ~AttrBit(A)); }
void InvertAttr(TSioTerminalBuffer& B, TSioTerminalCharAttr A) { B.SetCharAttrs(B.GetCharAttrs() ^ AttrBit(A)); }

} // namespace

// What one command works on, built on the stack by teProcessCommand and handed to the handler. The
// handlers are lambdas without captures, which convert to plain function pointers, so everything
// they need has to come through this object.
struct TSioTerminalEmulator::TCommandRun {
  using THandler = void (*)(TCommandRun&);
  struct TRow {
    TAdEmuCommand Command;
    THandler Handler;
  };

  // nullptr for a value outside the vocabulary.
  static THandler HandlerFor(TAdEmuCommand Command);

  // Name and Pos are two ways to find the same parameter; positions count from 0, and Def stands
  // in when the command does not carry it. Bool and Colour follow the same scheme.
  int32_t Int(const char* Name, int32_t Pos, int32_t Def) const
  {
    return P.GetIntegerValue(QString::fromLatin1(Name), Pos, Def);
  }
  bool Bool(const char* Name, int32_t Pos, bool Def) const
  {
    return P.GetBooleanValue(QString::fromLatin1(Name), Pos, Def);
  }
  TColor Colour(const char* Name, int32_t Pos, TColor Def) const
  {
    return P.GetTColorValue(QString::fromLatin1(Name), Pos, Def);
  }
  void SetCursorType(TAdCursorType Value) const
  {
    if (E.FTerminal)
      E.FTerminal->SetCursorType(Value);
  }

  // teProcessCommand fills these three by position, so their order here must match its
  // initialiser. They are references: the run must not outlive the command.
  TSioTerminalEmulator& E;
  TSioTerminalBuffer& B;
  const TAdEmuCommandParams& P;

private:
  // One row per command, in the vocabulary's order.
  static std::span<const TRow> Rows();
};

std::span<const TSioTerminalEmulator::TCommandRun::TRow> TSioTerminalEmulator::TCommandRun::Rows()
{
  using R = TCommandRun;
  // Each row carries its own command value and HandlerFor indexes by that value, so a row's place
  // in the table does not affect the lookup.
  static constexpr TRow Table[] = {
      {ecNone, [](R&) {}},
      {ecBell, [](R&) { MessageBeep(MB_ICONASTERISK); }},
      {ecBackspace, [](R& X) { X.B.DoBackspace(); }},
      {ecTabHorz, [](R& X) { X.B.DoHorzTab(); }},
      {ecLF, [](R& X) { X.B.DoLineFeed(); }},
      {ecCR, [](R& X) { X.B.DoCarriageReturn(); }},
      {ecBackTabHorz, [](R& X) { X.B.DoBackHorzTab(); }},
      {ecCursorDown, [](R& X) { X.B.MoveCursorDown(X.Bool("Scroll", 0, false)); }},
      {ecCursorLeft, [](R& X) { X.B.MoveCursorLeft(X.Bool("Wrap", 0, false), X.Bool("Scroll", 1, false)); }},
      {ecCursorRight, [](R& X) { X.B.MoveCursorRight(X.Bool("Wrap", 0, false), X.Bool("Scroll", 1, false)); }},
      {ecCursorUp, [](R& X) { X.B.MoveCursorUp(X.Bool("Scroll", 0, false)); }},
      {ecCursorPos, [](R& X) { X.B.SetCursorPosition(X.Int("Row", 0, 1), X.Int("Col", 1, 1)); }},
      {ecDeleteChars, [](R& X) { X.B.DeleteChars(X.Int("Count", 0, 1)); }},
      {ecDeleteLines, [](R& X) { X.B.DeleteLines(X.Int("Count", 0, 1)); }},
      {ecInsertChars, [](R& X) { X.B.InsertChars(X.Int("Count", 0, 1)); }},
      {ecInsertLines, [](R& X) { X.B.InsertLines(X.Int("Count", 0, 1)); }},
      {ecEraseAll, [](R& X) { X.B.EraseAll(); }},
      {ecEraseChars, [](R& X) { X.B.EraseChars(X.Int("Count", 0, 1)); }},
      {ecEraseFromBOW, [](R& X) { X.B.EraseFromBOW(); }},
      {ecEraseFromBOL, [](R& X) { X.B.EraseFromBOL(); }},
      {ecEraseLine, [](R& X) { X.B.EraseLine(); }},
      {ecEraseScreen, [](R& X) { X.B.EraseScreen(); }},
      {ecEraseToEOL, [](R& X) { X.B.EraseToEOL(); }},
      {ecEraseToEOW, [](R& X) { X.B.EraseToEOW(); }},
      {ecSetHorzTabStop, [](R& X) { X.B.SetHorzTabStop(); }},
      {ecClearHorzTabStop, [](R& X) { X.B.ClearHorzTabStop(); }},
      {ecClearVertTabStop, [](R& X) { X.B.ClearVertTabStop(); }},
      {ecClearAllHorzTabStops, [](R& X) { X.B.ClearAllHorzTabStops(); }},
      {ecSetVertTabStop, [](R& X) { X.B.SetVertTabStop(); }},
      {ecClearAllVertTabStops, [](R& X) { X.B.ClearAllVertTabStops(); }},
      {ecSetScrollRegion, [](R& X) { X.B.SetScrollRegion(X.Int("Top", 0, 1), X.Int("Bottom", 1, 1)); }},
      {ecTabVert, [](R& X) { X.B.DoVertTab(); }},
      {ecBackTabVert, [](R& X) { X.B.DoBackVertTab(); }},
      {ecBackColor,
       [](R& X) {
         const TColor C = X.Colour("Color", 0, clBlack);
         X.B.SetBackColor(C);
         // A persistent colour also becomes the terminal's own. FollowTerminalColours then finds
         // terminal and buffer equal and leaves the default colour alone. A non-persistent one
         // changes just the text written next, and the terminal's colour stays.
         if (X.Bool("Persistent", 1, true) && X.E.FTerminal)
           X.E.FTerminal->SetColor(C);
       }},
      {ecForeColor,
       [](R& X) {
         const TColor C = X.Colour("Color", 0, clSilver);
         X.B.SetForeColor(C);
         if (X.Bool("Persistent", 1, true) && X.E.FTerminal)
           X.E.FTerminal->Font()->SetColor(C);
       }},
      {ecAbsAddress, [](R& X) { X.B.SetUseAbsAddress(true); }},
      {ecNoAbsAddress, [](R& X) { X.B.SetUseAbsAddress(false); }},
      {ecAutoWrap, [](R& X) { X.B.SetUseAutoWrap(true); }},
      {ecNoAutoWrap, [](R& X) { X.B.SetUseAutoWrap(false); }},
      {ecAutoWrapDelay, [](R& X) { X.B.SetUseAutoWrapDelay(true); }},
      {ecNoAutoWrapDelay, [](R& X) { X.B.SetUseAutoWrapDelay(false); }},
      {ecInsertMode, [](R& X) { X.B.SetUseInsertMode(true); }},
      {ecNoInsertMode, [](R& X) { X.B.SetUseInsertMode(false); }},
      {ecNewLineMode, [](R& X) { X.B.SetUseNewLineMode(true); }},
      {ecNoNewLineMode, [](R& X) { X.B.SetUseNewLineMode(false); }},
      {ecScrollRegion, [](R& X) { X.B.tbSetUseScrollRegion(true); }},
      {ecNoScrollRegion, [](R& X) { X.B.tbSetUseScrollRegion(false); }},
      {ecSetCharAttr,
       [](R& X) {
         // The index serves as parameter position and as bit number, so the names must stay in the
         // order of TSioTerminalCharAttr. Bold and Reverse together give 0x01 | 0x10 = 0x11.
         // Attributes not given count as False, so the command replaces the old set.
         static const char* const Names[] = {"Bold",    "Underline", "Strikethrough", "Blink",
                                             "Reverse", "Invisible", "Selected"};
         TSioTerminalCharAttrs A = 0;
         for (int32_t I = 0; I < 7; ++I)
           if (X.Bool(Names[I], I, false))
             A |= AttrBit(TSioTerminalCharAttr(I));
         X.B.SetCharAttrs(A);
       }},
      {ecAddBold, [](R& X) { AddAttr(X.B, tcaBold); }},
      {ecBoldOnly, [](R& X) { OnlyAttr(X.B, tcaBold); }},
      {ecRemoveBold, [](R& X) { RemoveAttr(X.B, tcaBold); }},
      {ecInvertBold, [](R& X) { InvertAttr(X.B, tcaBold); }},
      {ecAddUnderLine, [](R& X) { AddAttr(X.B, tcaUnderline); }},
      {ecUnderlineOnly, [](R& X) { OnlyAttr(X.B, tcaUnderline); }},
      {ecRemoveUnderline, [](R& X) { RemoveAttr(X.B, tcaUnderline); }},
      {ecInvertUnderline, [](R& X) { InvertAttr(X.B, tcaUnderline); }},
      {ecAddStrikethrough, [](R& X) { AddAttr(X.B, tcaStrikethrough); }},
      {ecStrikethroughOnly, [](R& X) { OnlyAttr(X.B, tcaStrikethrough); }},
      {ecRemoveStrikethrough, [](R& X) { RemoveAttr(X.B, tcaStrikethrough); }},
      {ecInvertStrikethrough, [](R& X) { InvertAttr(X.B, tcaStrikethrough); }},
      {ecAddBlink, [](R& X) { AddAttr(X.B, tcaBlink); }},
      {ecBlinkOnly, [](R& X) { OnlyAttr(X.B, tcaBlink); }},
      {ecRemoveBlink, [](R& X) { RemoveAttr(X.B, tcaBlink); }},
      {ecInvertBlink, [](R& X) { InvertAttr(X.B, tcaBlink); }},
      {ecAddReverse, [](R& X) { AddAttr(X.B, tcaReverse); }},
      {ecReverseOnly, [](R& X) { OnlyAttr(X.B, tcaReverse); }},
      {ecRemoveReverse, [](R& X) { RemoveAttr(X.B, tcaReverse); }},
      {ecInvertReverse, [](R& X) { InvertAttr(X.B, tcaReverse); }},
      {ecAddInvisible, [](R& X) { AddAttr(X.B, tcaInvisible); }},
      {ecInvisibleOnly, [](R& X) { OnlyAttr(X.B, tcaInvisible); }},
      {ecRemoveInvisible, [](R& X) { RemoveAttr(X.B, tcaInvisible); }},
      {ecInvertInvisible, [](R& X) { InvertAttr(X.B, tcaInvisible); }},
      {ecAddSelected, [](R& X) { AddAttr(X.B, tcaSelected); }},
      // The middle two of Selected act by their place in the vocabulary,
      // like those of the other attributes, not by their names.
      {ecRemoveSelected, [](R& X) { OnlyAttr(X.B, tcaSelected); }},
      {ecSelectedOnly, [](R& X) { RemoveAttr(X.B, tcaSelected); }},
      {ecInvertSelected, [](R& X) { InvertAttr(X.B, tcaSelected); }},
      {ecRemoveAllAttr, [](R& X) { X.B.SetCharAttrs(0); }},
      {ecRemoveAllAttrIgnoreSelect, [](R& X) { X.B.SetCharAttrs(X.B.GetCharAttrs() & AttrBit(tcaSelected)); }},
      {ecClearAndHome,
       [](R& X) {
         // EraseScreen leaves the cursor where it was, so homing it is a separate step.
         X.B.EraseScreen();
         X.B.SetCursorPosition(1, 1);
       }},
      {ecHome, [](R& X) { X.B.SetCursorPosition(1, 1); }},
      {ecCursorEOL, [](R& X) { X.B.tbSetCol(X.B.ColCount()); }},
      {ecCursorBOL, [](R& X) { X.B.tbSetCol(1); }},
      {ecCursorTop, [](R& X) { X.B.tbSetRow(1); }},
      {ecCursorBottom, [](R& X) { X.B.tbSetRow(X.B.RowCount()); }},
      {ecWriteString, [](R& X) { X.B.WriteString(X.P.GetStringValue(QStringLiteral("String"), 0, String())); }},
      {ecColor,
       [](R& X) {
         const TColor Fore = X.Colour("Fore", 0, clSilver);
         const TColor Back = X.Colour("Back", 1, clBlack);
         X.B.SetForeColor(Fore);
         X.B.SetBackColor(Back);
         if (X.Bool("Persistent", 2, true) && X.E.FTerminal) {
           X.E.FTerminal->Font()->SetColor(Fore);
           X.E.FTerminal->SetColor(Back);
         }
       }},
      {ecSaveCursorPos,
       [](R& X) {
         // There is one saved state per emulator, and a second save overwrites it. Row and column
         // are stored as numbers of the addressing mode in force now; a restore reads them in the
         // mode in force then.
         X.E.FSavedAttrs = X.B.GetCharAttrs();
         X.E.FSavedBackColor = X.B.BackColor();
         X.E.FSavedCharSet = X.B.CharSet();
         X.E.FSavedCol = X.B.Col();
         X.E.FSavedForeColor = X.B.ForeColor();
         X.E.FSavedRow = X.B.Row();
       }},
      {ecRestoreCursorPos,
       [](R& X) {
         // The saved values are kept, so the same state can be restored repeatedly.
         X.B.SetCharAttrs(X.E.FSavedAttrs);
         X.B.SetBackColor(X.E.FSavedBackColor);
         X.B.SetCharSet(X.E.FSavedCharSet);
         X.B.tbSetCol(X.E.FSavedCol);
         X.B.SetForeColor(X.E.FSavedForeColor);
         X.B.tbSetRow(X.E.FSavedRow);
       }},
      {ecDeviceAttributesReport,
       [](R& X) {
         // Type 0 is answered as a VT100 without options and type 52 as a VT52; other types get no
         // reply.
         const int32_t Type = X.Int("Type", 0, 0);
         if (Type == 0)
           X.E.SendReply("\x1B[?1;0c");
         else if (Type == 52)
           X.E.SendReply("\x1B/Z");
       }},
      {ecNEL,
       [](R& X) {
         X.B.DoLineFeed();
         // In new-line mode DoLineFeed has already returned the carriage, so it is done here just
         // for the other case.
         if (!X.B.UseNewLineMode())
           X.B.DoCarriageReturn();
       }},
      {ecReset, [](R& X) { X.B.Reset(); }},
      {ecAnswerback, [](R& X) { X.E.SendReply(ToAnsi(X.E.FAnswerback)); }},
      {ecDECALN,
       [](R& X) {
         // Fills the screen with the letter E by making it the blank character for one erase. The
         // real blank must be put back afterwards, or later erases would also write E.
         const char Blank = X.B.DefAnsiChar();
         X.B.SetDefAnsiChar('E');
         X.B.EraseScreen();
         X.B.SetDefAnsiChar(Blank);
       }},
      {ecDeviceStatusReport,
       [](R& X) {
         // Type 5, also the default, reports that the terminal is ready. Type 6 reports the cursor
         // in the buffer's addressing mode: row 5, column 10 is sent as ESC [5;10R.
         const int32_t Type = X.Int("Type", 0, 5);
         if (Type == 5)
           X.E.SendReply("\x1B[0n");
         else if (Type == 6)
           X.E.SendReply("\x1B[" + AnsiString::number(X.B.Row()) + ";" + AnsiString::number(X.B.Col()) + "R");
       }},
      {ecCursorOff, [](R& X) { X.SetCursorType(TAdCursorType::ctNone); }},
      {ecCursorUnderline, [](R& X) { X.SetCursorType(TAdCursorType::ctUnderline); }},
      {ecCursorBlock, [](R& X) { X.SetCursorType(TAdCursorType::ctBlock); }},
  };
  return Table;
}

TSioTerminalEmulator::TCommandRun::THandler TSioTerminalEmulator::TCommandRun::HandlerFor(TAdEmuCommand Command)
{
  // Indexed by every value a command can take; the values no row names
  // stay empty.
  constexpr size_t CommandValues = size_t(1) << (8 * sizeof(TAdEmuCommand));
  // Built once, on the first call, with a slot for every bit pattern of the command type (256 for
  // a one-byte type), so the lookup needs no range test.
  static const std::array<THandler, CommandValues> ByCommand = [] {
    std::array<THandler, CommandValues> Handlers{};
    for (const TRow& Row : Rows()) {
      // Checked in debug builds only; elsewhere the later of two rows would silently win.
      Q_ASSERT_X(!Handlers[Row.Command], "TCommandRun", "a command with two rows");
      Handlers[Row.Command] = Row.Handler;
    }
    return Handlers;
  }();
  return ByCommand[Command];
}

// Runs one command on the buffer. Without a buffer, as in an emulator of the base class alone, the
// command is ignored.
void TSioTerminalEmulator::teProcessCommand(TAdEmuCommand ACommand, const TAdEmuCommandParams* AParams)
{
  TSioTerminalBuffer* B = FTerminalBuffer.get();
  if (!B)
    return;
  const TCommandRun::THandler Handler = TCommandRun::HandlerFor(ACommand);
  // Values outside the vocabulary do nothing.
  if (!Handler)
    return;
  // P is a reference and needs an object even when a command comes without parameters, as the bell
  // from ProcessChar does. Handlers then get their defaults and need no null test.
  static const TAdEmuCommandParams NoParams(nullptr);
  TCommandRun Run{*this, *B, AParams ? *AParams : NoParams};
  Handler(Run);
}

// ------------------------------------------------------------ TSioTTYEmulator

TSioTTYEmulator::TSioTTYEmulator(TComponent* AOwner) : TSioTerminalEmulator(AOwner)
{
  // One-byte characters: ttyExecutePaintScript reads a row as char, so a wide buffer would not fit
  // this class.
  FTerminalBuffer = std::make_unique<TSioTerminalBuffer>(false);
  // Capturing this is sound because the emulator owns the buffer that holds the callback.
  FTerminalBuffer->OnCursorMoved = [this](TObject* Sender, int32_t Row, int32_t Col) {
    teHandleCursorMovement(Sender, Row, Col);
  };
}

TSioTTYEmulator::~TSioTTYEmulator()
{
  // Unbound before the buffer goes: the terminal may still ask for it.
  if (!IsDefault() && FTerminal)
    teSetTerminal(nullptr);
}

String TSioTTYEmulator::ClassName() const { return QStringLiteral("TSioTTYEmulator"); }

bool TSioTTYEmulator::teGetNeedsUpdate()
{
  // HasCursorMoved comes last because asking it forgets the movement; a pending change or refresh
  // answers first and keeps it for later.
  return FTerminalBuffer->HasDisplayChanged() || FRefresh || FTerminalBuffer->HasCursorMoved();
}

void TSioTTYEmulator::teSetTerminal(TAdCustomTerminal* Value)
{
  TSioTerminalEmulator::teSetTerminal(Value);
  // A new view shows everything afresh.
  FRefresh = true;
}

// The erased screen stays readable in the scroll-back, whereas teClearAll blanks the scroll-back
// as well and homes the cursor.
void TSioTTYEmulator::teClear() { FTerminalBuffer->EraseScreen(); }

void TSioTTYEmulator::teClearAll() { FTerminalBuffer->EraseAll(); }

void TSioTTYEmulator::KeyPress(char16_t& Key)
{
  // Key is a reference, so the caller sees 127 in place of 8 too.
  if (Key == 8)
    Key = 127;
  // The port speaks the 8-bit code page: a character beyond it goes out as
  // the code page has it ('?' when it has none), not as its low byte.
  const AnsiString Ch = ToAnsi(String(QChar(Key)));
  teSendChar(Ch.isEmpty() ? '?' : Ch[0], true, csKeyboard);
}

void TSioTTYEmulator::ProcessChar(char Ch)
{
  // The cast matters where char is signed: 0xE9 would be -23 there and be taken for a control
  // character, but as a byte it is 233 and gets written.
  if (uint8_t(Ch) >= 32) {
    FTerminalBuffer->WriteChar(Ch);
    return;
  }
  switch (Ch) {
  case 7:
    teProcessCommand(ecBell, nullptr);
    break;
  case 8:
    FTerminalBuffer->DoBackspace();
    break;
  case 9:
    FTerminalBuffer->DoHorzTab();
    break;
  case 10:
    FTerminalBuffer->DoLineFeed();
    break;
  case 13:
    FTerminalBuffer->DoCarriageReturn();
    break;
  default:
    // Every other control character, escape included, is ignored.
    break;
  }
}

void TSioTTYEmulator::ProcessBlock(const void* aData, int32_t aDataLen, TAdCharSource CharSource)
{
  const char* Bytes = static_cast<const char*>(aData);
  if (!OnProcessChar) {
    // Without a handler every byte stands for itself and no command list
    // runs: the same result without a string and a list per byte.
    for (int32_t I = 0; I < aDataLen; ++I)
      ProcessChar(Bytes[I]);
    return;
  }
  for (int32_t I = 0; I < aDataLen; ++I) {
    // ReplaceWith starts as the byte itself. What it holds after the handler is written: nothing
    // when emptied, every character when made longer. These go straight to ProcessChar, so the
    // handler does not see its own replacements.
    AnsiString ReplaceWith(1, Bytes[I]);
    // Cleared for every byte, otherwise the commands queued for an earlier byte would run again.
    teClearCommandList();
    OnProcessChar(this, Bytes[I], ReplaceWith, CommandList(), CharSource);
    // The commands run before the text is written, so a colour or cursor command queued for a byte
    // already applies to its replacement.
    teProcessCommandList(CommandList());
    for (char Ch : ReplaceWith)
      ProcessChar(Ch);
  }
}

// ------------------------------------------------------------ painting

void TSioTTYEmulator::FollowTerminalColours()
{
  if (!FTerminal)
    return;
  TSioTerminalBuffer* B = FTerminalBuffer.get();
  // Only a change of the terminal's own colour counts, each colour for
  // itself: a colour a command set for the text alone (not persistent)
  // must survive the next paint.
  const TColor Back = FTerminal->Color();
  if (Back != FSeenBackColor) {
    FSeenBackColor = Back;
    // When the buffer already has the colour, as after a persistent colour command, recording it
    // as seen is enough. Otherwise the terminal's colour was changed from outside and becomes
    // default and writing colour. SetDefBackColor recolours cells in the old default, which is why
    // a full refresh follows.
    if (Back != B->BackColor()) {
      B->SetDefBackColor(Back);
      B->SetBackColor(Back);
      FRefresh = true;
    }
  }
  const TColor Fore = FTerminal->Font()->Color();
  if (Fore != FSeenForeColor) {
    FSeenForeColor = Fore;
    if (Fore != B->ForeColor()) {
      B->SetDefForeColor(Fore);
      B->SetForeColor(Fore);
      FRefresh = true;
    }
  }
}

bool TSioTTYEmulator::FollowsScrollPos() const { return FTerminal && !FTerminal->FreezeScrollBack(); }

// A number of rows added to buffer rows; 0 without a terminal or while the scroll-back is frozen.
int32_t TSioTTYEmulator::VertScrollShift() const { return FollowsScrollPos() ? FTerminal->VertScrollPos() : 0; }

void TSioTTYEmulator::LazyPaint()
{
  if (!FTerminal)
    return;
  FollowTerminalColours();
  TSioTerminalBuffer* B = FTerminalBuffer.get();
  TRect R;
  if (FRefresh) {
    FRefresh = false;
    for (int32_t Row = 1; Row <= B->RowCount(); ++Row)
      ttyDrawChars(Row, 1, B->ColCount());
    // The refresh has covered the whole screen, so the pending changes are fetched and dropped;
    // left in place they would be handled again by the next call.
    while (B->GetInvalidRect(R)) {
    }
    return;
  }
  // GetInvalidRect returns the union of the changes and forgets them, so one pass normally empties
  // the list.
  while (B->GetInvalidRect(R)) {
    const int32_t Shift = VertScrollShift();
    const int32_t Bottom = R.Bottom + (FollowsScrollPos() ? Shift + 1 : 0);
    for (int32_t Row = R.Top + Shift; Row <= Bottom; ++Row)
      ttyDrawChars(Row, R.Left, R.Right);
  }
}

void TSioTTYEmulator::Paint()
{
  if (!FTerminal)
    return;
  FollowTerminalColours();
  // The clip in the client area's pixels, which start inside the edge.
  TRect Clip = FTerminal->Canvas()->ClipBox();
  const int32_t E = FTerminal->EdgeWidth();
  // Right and Bottom are exclusive. Left and Top stop at 0, so a clip that begins in the edge
  // starts at the first cell; one lying wholly in the left or top edge ends up empty and returns
  // below.
  Clip = TRect{std::max(Clip.Left - E, 0), std::max(Clip.Top - E, 0), Clip.Right - E, Clip.Bottom - E};
  if (Clip.Right <= Clip.Left || Clip.Bottom <= Clip.Top)
    return;
  const int32_t W = FTerminal->GetTotalCharWidth();
  const int32_t H = FTerminal->GetTotalCharHeight();
  const int32_t FirstCol = Clip.Left / W + FTerminal->ClientOriginCol();
  // The last pixel inside the clip is Right - 1. With 8-pixel cells, a clip of 0..16 and origin
  // column 1 this gives columns 1 to 2; dividing 16 itself would add column 3.
  const int32_t LastCol = (Clip.Right - 1) / W + FTerminal->ClientOriginCol();
  int32_t FirstRow = Clip.Top / H + FTerminal->ClientOriginRow();
  int32_t LastRow = (Clip.Bottom - 1) / H + FTerminal->ClientOriginRow();
  if (FollowsScrollPos()) {
    const int32_t Shift = VertScrollShift();
    FirstRow += Shift;
    LastRow += Shift + 1;
  }
  for (int32_t Row = FirstRow; Row <= LastRow; ++Row)
    ttyDrawChars(Row, FirstCol, LastCol);
}

// Clips the span to the visible cells and the buffer's width, then either invalidates it or,
// during a paint, splits it into runs and draws them. Callers may therefore pass rows and columns
// beyond the window.
void TSioTTYEmulator::ttyDrawChars(int32_t aRow, int32_t aFirstCol, int32_t aLastCol)
{
  TAdCustomTerminal* T = FTerminal;
  TSioTerminalBuffer* B = FTerminalBuffer.get();
  const int32_t OriginRow = T->ClientOriginRow();
  const int32_t OriginCol = T->ClientOriginCol();
  if (aRow < OriginRow || aRow > OriginRow + T->ClientRows() - 1)
    return;
  const int32_t SpanLast = std::min(OriginCol + T->ClientCols() - 1, B->ColCount());
  if (aLastCol < OriginCol || aFirstCol > SpanLast)
    return;
  aFirstCol = std::max(aFirstCol, OriginCol);
  aLastCol = std::min(aLastCol, SpanLast);
  if (!T->PaintingNow()) {
    // Outside a paint the window has the cells painted.
    T->InvalidateCells(aRow, aFirstCol, aLastCol);
    return;
  }
  // Column 1 is at index 0 of these rows, hence the C - 1 below. A row outside the buffer gives
  // null and is not drawn.
  const TColor* Fore = B->GetLineForeColorPtr(aRow);
  const TColor* Back = B->GetLineBackColorPtr(aRow);
  const TSioTerminalCharAttrs* Attr = B->GetLineAttrPtr(aRow);
  if (!Fore || !Back || !Attr)
    return;
  // Runs of cells that look alike, newest first: painted right to left.
  FPaintNodes.clear();
  int32_t Start = aFirstCol;
  // Goes one column past the end to close the last run; C <= aLastCol is tested first, so that
  // extra column is not read. For columns 1..5 coloured A A B B B, C = 3 stores run 1..2 and C = 6
  // stores run 3..5.
  for (int32_t C = aFirstCol + 1; C <= aLastCol + 1; ++C) {
    if (C <= aLastCol && Fore[C - 1] == Fore[Start - 1] && Back[C - 1] == Back[Start - 1] &&
        Attr[C - 1] == Attr[Start - 1])
      continue;
    FPaintNodes.insert(FPaintNodes.begin(), {Start, C - 1, Fore[Start - 1], Back[Start - 1], Attr[Start - 1]});
    Start = C;
  }
  ttyExecutePaintScript(aRow);
}

// Draws the runs ttyDrawChars left in FPaintNodes, which must belong to aRow. That method has
// already checked that the row exists in the buffer, so the character pointer is used untested.
void TSioTTYEmulator::ttyExecutePaintScript(int32_t aRow)
{
  TAdCustomTerminal* T = FTerminal;
  TCanvas* Canvas = T->Canvas();
  const int32_t W = T->GetTotalCharWidth();
  const int32_t H = T->GetTotalCharHeight();
  // With an edge of 2, origin row 1 and 16-pixel cells, row 3 starts at 2 + (3 - 1) * 16 = 34.
  const int32_t Top = T->EdgeWidth() + (aRow - T->ClientOriginRow()) * H;
  const int32_t Bottom = Top + H;
  const char* Chars = static_cast<const char*>(FTerminalBuffer->GetLineCharPtr(aRow));
  for (const TPaintNode& N : FPaintNodes) {
    // Reverse and selected each swap the colours, so together they cancel: a selected cell of
    // reversed text shows in its plain colours and still stands out from its neighbours.
    const bool Swap = ((N.Attrs & AttrBit(tcaReverse)) != 0) != ((N.Attrs & AttrBit(tcaSelected)) != 0);
    TColor Text = Swap ? N.BackColor : N.ForeColor;
    TColor Fill = Swap ? N.ForeColor : N.BackColor;
    // Invisible wins over bold, and since the pen uses Text too, the lines vanish with the
    // characters. Bold brightens the cell's foreground colour wherever it is used, which is the
    // fill when the colours are swapped.
    if (N.Attrs & AttrBit(tcaInvisible))
      Text = Fill;
    else if (N.Attrs & AttrBit(tcaBold))
      (Swap ? Fill : Text) = Brightened(N.ForeColor);
    FDisplayStr = AnsiString(Chars + N.FirstCol - 1, N.LastCol - N.FirstCol + 1);
    const int32_t Left = T->EdgeWidth() + W * (N.FirstCol - T->ClientOriginCol());
    const int32_t Right = Left + W * int32_t(FDisplayStr.size());
    Canvas->Brush()->SetColor(Fill);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->FillRect(TRect{Left, Top, Right, Bottom});
    // The terminal's font is copied afresh for every run, and the run's colour is set after it
    // because Assign brings the font's own colour along.
    Canvas->Font()->Assign(T->Font());
    Canvas->Font()->SetColor(Text);
    // The background was filled above; opaque text would paint its own background box and could
    // cover part of a neighbouring cell.
    Canvas->SetBkMode(TRANSPARENT);
    // Every character in its own cell, whatever the font's advance.
    const String Unicode = FromAnsi(FDisplayStr);
    for (int32_t I = 0; I < Unicode.size(); ++I)
      if (Unicode[I] != QLatin1Char(' '))
        Canvas->TextOut(Left + W * I, Top, String(Unicode[I]));
    Canvas->Pen()->SetColor(Text);
    Canvas->Pen()->SetStyle(psSolid);
    Canvas->Pen()->SetWidth(1);
    if (N.Attrs & AttrBit(tcaUnderline)) {
      Canvas->MoveTo(Left, Bottom - 2);
      Canvas->LineTo(Right, Bottom - 2);
    }
    if (N.Attrs & AttrBit(tcaStrikethrough)) {
      Canvas->MoveTo(Left, Top + H / 2);
      Canvas->LineTo(Right, Top + H / 2);
    }
  }
  // Emptied so that no run of this row is left over for the next one.
  FPaintNodes.clear();
}
