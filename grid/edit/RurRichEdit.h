#pragma once
// TRurRichEdit: the grid's rich text edit, used hidden to convert between
// a cell's rich text and plain text, and as the inplace editor of
// edRichEdit cells. Rich text is kept as RTF: the edit reads back what it
// writes (text, paragraphs, bold, italic, underline, strike-out, sub- and
// superscript); other RTF shows as its plain text.
//
// As the inplace editor: Tab with the grid's goTabs moves to the next
// cell and opens the text editor there; Up and Down leave the edit when
// the grid neither wraps words nor takes multi-line cells; with
// SizeWhileTyping.Height the row grows while the text grows, until the
// cell would pass the grid's bottom (a locked edit does not grow it).
//
// Main thread only.
#include "platform/Controls.h"

class TGridEditHost;

// RTF of a text document and back (the subset the edit writes).
String RichTextToRtf(const class QTextDocument& Document);
void RtfToRichText(const String& Rtf, class QTextDocument& Document);

class TRurRichEdit : public TWinControl {
public:
  // AHost: the grid; nullptr for an edit of no grid.
  TRurRichEdit(TComponent* AOwner, TGridEditHost* AHost);
  ~TRurRichEdit() override;
  String ClassName() const override;

  // The content as RTF, and loading RTF (or plain text).
  String RichText() const;
  void SetRichText(const String& Value);
  String PlainText() const;
  void SelectAll();
  void SetSelection(int32_t Start, int32_t Length);

  // The selection's character offset: normal, 2 points below, 2 above.
  void SelNormal();
  void SelSubscript();
  void SelSuperscript();
  bool IsSelNormal() const;
  bool IsSelSubscript() const;
  bool IsSelSuperscript() const;

  // Makes the edit's window again; the rich text stays.
  void ReCreate();
  void Lock() { FLocked = true; }
  void Unlock() { FLocked = false; }
  bool Locked() const { return FLocked; }
  // The size the content last asked for.
  int32_t ReqHeight() const { return FReqHeight; }
  int32_t ReqWidth() const { return FReqWidth; }
  // The editor grows its row while typing (the inplace editor only).
  void SetGrowsRow(bool Value) { FGrowsRow = Value; }
  void Detach() { FGrid = nullptr; }

  TNotifyEvent OnSelChange;

protected:
  QWidget* CreateWidget(QWidget* ParentWidget) override;
  void KeyDown(uint16_t& Key, TShiftState Shift) override;
  uint32_t WMGetDlgCode() override;
  void DoExit() override;

private:
  // Sub- and superscript lie this many twips (2 points) below or above the
  // base line.
  static constexpr int SubSuperOffset = 40;
  void SetSelOffset(int Twips);
  int SelOffset() const;
  void RequestResize(int32_t Width, int32_t Height);

  TGridEditHost* FGrid;
  int32_t FReqHeight = 0;
  int32_t FReqWidth = 0;
  bool FLocked = false;
  bool FGrowsRow = false;
};
