#pragma once
// The cell kinds of the string grid: one row per TCellType saying what the
// grid does with a cell graphic of that kind. How it is drawn and where it
// stands beside the text, how big it is on screen and on paper, what a
// click on it hits, what the binary stream carries after its record, what
// the HTML export writes for it, how it is checked and unchecked, and which
// objects its record owns. A new kind is a new row in CellKinds.cpp plus
// the handlers that row names.
//
// A handler is a member function of the context of its aspect: the
// context holds what the aspect's caller knows (the grid, the graphic, the
// cell, the canvas, the stream), the handler does that kind's part. The
// contexts are declared in CellKindHandlers.h; each aspect's handlers are
// defined beside the code of the aspect (drawing and the place beside the
// text in ZurEvoderOzodGraphicDraw.cpp, sizes in
// ZurEvoderOzodGraphicSize.cpp, the image index in
// ZurEvoderOzodGraphics.cpp, streaming in GridBinaryFormat.cpp, HTML in
// GridHTMLFormat.cpp, checks in ZurEvoderOzodChecks.cpp). A column left
// empty (nullptr, or the first value of its enum) means the kind has
// nothing to do in that aspect.
//
// Everything runs on the main thread.
#include "grid/core/CellGraphic.h"

struct TCellDrawing;
struct TCellPlacing;
struct TCellMeasuring;
struct TCellStreaming;
struct TCellHTMLOut;
struct TCellChecking;

// What a mouse click on the graphic works.
enum TCellHit : uint8_t {
  khNone,        // nothing of its own: the click is the cell's
  khCheckBox,    // toggles a check box
  khRadioButton, // selects a radio button
  khButton,      // presses a button
};

// Which object of its record a graphic of the kind frees with itself.
enum TCellOwns : uint8_t {
  koNothing,
  koObjectIfCreated, // the object slot, when the grid made the object
  koIconIfCreated,   // the icon slot, when the grid made the object
  koObject,          // the object slot, always
};

// The check handling of the check-box kinds: how the check state is read
// and changed. Each returns false where the cell cannot answer or be
// changed that way.
struct TCellCheck {
  // GetCheckBoxState with the three-state form.
  bool (TCellChecking::*GetState)(TCheckBoxState& State);
  // GetCheckBoxState with the Boolean form.
  bool (TCellChecking::*GetChecked)(bool& State);
  // SetCheckBoxState with the Boolean form: no change event.
  bool (TCellChecking::*SetChecked)(bool State);
  // A change by the user: fires OnCheckBoxChange when the state changes.
  bool (TCellChecking::*Toggle)(bool State);
  // ToggleCheck: whether the box is checked before the toggle, and the
  // toggle itself (its new state).
  bool (TCellChecking::*WasChecked)();
  bool (TCellChecking::*Flip)();
};

struct TCellKind {
  TCellType Type = ctNone;

  // Drawing: the drawer (nullptr draws nothing), whether the graphic
  // fills the cell rather than the room inside the text inset, whether it
  // follows the text's vertical alignment when the grid's alignment
  // differs from the cell's, and whether a comment marker goes over it.
  void (TCellDrawing::*Draw)() = nullptr;
  bool FillsCell = false;
  bool FollowsTextVAlign = false;
  bool NoCommentMarker = false;

  // Background: whether the graphic is a control that paints over the
  // cell's background, so the grid's colours (bands, fixed areas,
  // selection) still reach the cell unless its record gives a colour of
  // its own; and whether the record's brush colour is the cell's
  // background at all (the other kinds draw their own).
  bool ControlCell = false;
  bool RecordBrush = false;

  // Size: the graphic's place beside the text (GetGraphicDetails), its
  // size as measured for auto-sizing (GetCellGraphicSizeEx) and on paper
  // (GetPrintGraphicSize). nullptr: no size of its own.
  void (TCellPlacing::*Place)() = nullptr;
  void (TCellMeasuring::*Measure)() = nullptr;
  void (TCellMeasuring::*PrintSize)() = nullptr;

  // Hit test.
  TCellHit Hit = khNone;

  // Streaming: the data record that follows the graphic's record in the
  // binary stream (its object), written and read back. nullptr: none.
  void (TCellStreaming::*WriteData)() = nullptr;
  void (TCellStreaming::*ReadData)() = nullptr;

  // HTML export: the cell element's content with the graphic (nullptr:
  // the text alone).
  void (TCellHTMLOut::*HTML)() = nullptr;

  // Check handling; nullptr: not a check box. DataCheckBox: the box shows
  // a text rather than holding a state of its own (HasDataCheckBox).
  const TCellCheck* Check = nullptr;
  bool DataCheckBox = false;

  // The image the cell shows, as GetCellImageIdx tells it; nullptr: -1.
  intptr_t (*ImageIdx)(const TBaseCellGraphic& G) = nullptr;

  // Ownership, and whether the kind carries a balloon (the record's list
  // when CellAngle is 1).
  TCellOwns Owns = koNothing;
  bool BalloonCarrier = false;
};

// The row of kind T; a value outside the enumeration (a damaged stream)
// gets the row of ctNone.
const TCellKind& CellKindOf(TCellType T);

// The kinds whose graphic a click hits as Hit.
TCellTypes CellKindsThatHit(TCellHit Hit);

// The kinds whose row has the Boolean column set.
TCellTypes CellKindsWith(bool TCellKind::*Column);
