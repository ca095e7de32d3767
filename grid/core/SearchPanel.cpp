/*
 * Builds the search bar, lays it out and turns its children's input into events raised with the
 * panel as sender; the searching is left to the handlers. The pictures are drawn in code,
 * registered as PNG resources during static initialisation and read back by name at layout. The
 * constructor creates and wires the children, window creation places them and then reports to the
 * grid, and text changes decide which buttons are enabled. The grid is the panel's owner and may
 * be absent, so each use of it is guarded.
 */
#include "grid/core/SearchPanel.h"

#include "grid/base/RurCheckBox.h"
#include "grid/base/RurGridButton.h"
#include "grid/base/rurutil.h"
#include "grid/core/ZurEvoderOzod.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPolygon>

#include <memory>
#include <optional>

namespace {

// The search footer's pictures, 12 x 12 on a magenta ground (the
// transparent colour): arrows down and up, a cross, a highlighter mark;
// the "D" variants are greyed, "H" hot.
enum TSearchGlyph : uint8_t { sgArrowDown, sgArrowUp, sgClose, sgHighlight };

// RGB32 has no alpha, so the magenta fill marks the transparent pixels. QPainter's antialiasing is
// off by default and must stay off, or edges would blend with the magenta into a fringe that no
// longer matches the marker colour.
QByteArray SearchGlyphPng(TSearchGlyph Kind, QColor Ink)
{
  QImage I(12, 12, QImage::Format_RGB32);
  I.fill(QColor(0xFF, 0x00, 0xFF));
  QPainter P(&I);
  P.setPen(Ink);
  P.setBrush(Ink);
  switch (Kind) {
  case sgArrowDown:
    P.drawPolygon(QPolygon({QPoint(2, 4), QPoint(9, 4), QPoint(5, 8)}));
    break;
  case sgArrowUp:
    P.drawPolygon(QPolygon({QPoint(2, 7), QPoint(9, 7), QPoint(5, 3)}));
    break;
  case sgClose:
    P.setPen(QPen(Ink, 2));
    P.drawLine(3, 3, 8, 8);
    P.drawLine(8, 3, 3, 8);
    break;
  case sgHighlight:
    // The band is yellow whatever Ink is; only the block drawn over it differs between the normal
    // and the greyed picture.
    P.setPen(Qt::NoPen);
    P.setBrush(QColor(0xFF, 0xE0, 0x40));
    P.drawRect(1, 6, 10, 4);
    P.setBrush(Ink);
    P.drawPolygon(QPolygon({QPoint(4, 1), QPoint(8, 1), QPoint(8, 5), QPoint(4, 5)}));
    break;
  }
  P.end();
  QByteArray Data;
  QBuffer B(&Data);
  B.open(QIODevice::WriteOnly);
  I.save(&B, "PNG");
  return Data;
}

// Kind and ink are template arguments so that each picture is a function without parameters, which
// RegisterResource is given uncalled. Ink indexes the table below and must be 0 to 3.
template <TSearchGlyph Kind, int Ink>
QByteArray SearchGlyph()
{
  static const QColor Inks[] = {QColor(0x20, 0x20, 0x20), QColor(0xA0, 0xA0, 0xA0), QColor(0xC0, 0x20, 0x20),
                                QColor(0x60, 0x00, 0x00)};
  return SearchGlyphPng(Kind, Inks[Ink]);
}

// The constant exists to run the lambda during static initialisation. The names must match those
// used in LayoutControls: a name that is not found gives an empty picture there, not an error.
const bool SearchGlyphsRegistered = [] {
  RegisterResource("BITMAP", QStringLiteral("ZOGARDOWN"), SearchGlyph<sgArrowDown, 0>);
  RegisterResource("BITMAP", QStringLiteral("ZOGARDOWND"), SearchGlyph<sgArrowDown, 1>);
  RegisterResource("BITMAP", QStringLiteral("ZOGARUP"), SearchGlyph<sgArrowUp, 0>);
  RegisterResource("BITMAP", QStringLiteral("ZOGARUPD"), SearchGlyph<sgArrowUp, 1>);
  RegisterResource("BITMAP", QStringLiteral("ZOGCLOSE"), SearchGlyph<sgClose, 0>);
  RegisterResource("BITMAP", QStringLiteral("ZOGCLOSEH"), SearchGlyph<sgClose, 2>);
  // Unlike the arrows, the cross uses its D picture as the pressed glyph, in dark red, and not as
  // a greyed one.
  RegisterResource("BITMAP", QStringLiteral("ZOGCLOSED"), SearchGlyph<sgClose, 3>);
  RegisterResource("BITMAP", QStringLiteral("ZOGHI"), SearchGlyph<sgHighlight, 0>);
  RegisterResource("BITMAP", QStringLiteral("ZOGHID"), SearchGlyph<sgHighlight, 1>);
  return true;
}();

// Yields an empty bitmap, not null, when the name is unknown or the data cannot be decoded, so
// callers pass it on without a check.
std::unique_ptr<TBitmap> ResourceBitmap(const char* Name)
{
  auto B = std::make_unique<TBitmap>();
  const std::optional<QByteArray> Data = FindResourceData("BITMAP", QString::fromLatin1(Name));
  QImage I;
  if (Data && I.loadFromData(*Data))
    B->SetImage(I);
  return B;
}

void SetButtonHint(TRurGridButton* B, const String& Hint)
{
  B->SetHint(Hint);
  B->SetShowHint(!Hint.isEmpty());
}

} // namespace

// ---------------------------------------------------------------- TRetEdit

TRetEdit::TRetEdit(TComponent* AOwner) : TEdit(AOwner) {}
TRetEdit::~TRetEdit() = default;
String TRetEdit::ClassName() const { return QStringLiteral("TRetEdit"); }

void TRetEdit::KeyDown(uint16_t& Key, TShiftState Shift)
{
  if (Key == VK_RETURN) {
    // Ctrl+Return does not fall back to OnReturn: without an OnCtrlReturn handler nothing happens.
    // Either way the key stops here and TEdit does not see it.
    if (Shift & ssCtrl) {
      if (OnCtrlReturn)
        OnCtrlReturn(this);
    } else if (OnReturn) {
      OnReturn(this);
    }
    return;
  }
  TEdit::KeyDown(Key, Shift);
}

void TRetEdit::KeyPress(char16_t& Key)
{
  if (Key == 10 || Key == 13) {
    // Seen by OnKeyPress, never typed.
    if (OnKeyPress)
      OnKeyPress(this, Key);
    // Cleared after the handler has run, so a replacement character set by the handler is dropped
    // too. 13 is Return; 10 is the line feed that Ctrl+Return gives on Windows.
    Key = 0;
    return;
  }
  TEdit::KeyPress(Key);
}

bool TRetEdit::CMWantSpecialKey(uint16_t Key) { return Key == VK_RETURN || TEdit::CMWantSpecialKey(Key); }

// ---------------------------------------------------------------- TSearchPanel

TSearchPanel::TSearchPanel(TComponent* AOwner) : TPanel(AOwner), FGrid(dynamic_cast<TZurEvoderOzod*>(AOwner))
{
  SetDoubleBuffered(true);
  SetBevelOuter(bvNone);
  SetCaption(String());
  FEdit = new TRetEdit(this);
  FForwardButton = new TRurGridButton(this);
  FBackwardButton = new TRurGridButton(this);
  FExitButton = new TRurGridButton(this);
  FHiliteButton = new TRurGridButton(this);
  FMatchCase = new TRurCheckBox(this);
  FResultLabel = new TLabel(this);
  for (TControl* C : std::initializer_list<TControl*>{FEdit, FForwardButton, FBackwardButton, FExitButton,
                                                      FHiliteButton, FMatchCase, FResultLabel})
    C->SetParent(this);
  // The lambdas test the panel's events when a child fires, not now, so handlers may be assigned
  // or replaced after construction.
  FEdit->OnChange = [this](TObject*) { EditChanged(); };
  FEdit->OnReturn = [this](TObject*) {
    if (OnForwardClick)
      OnForwardClick(this);
  };
  FEdit->OnCtrlReturn = [this](TObject*) {
    if (OnBackwardClick)
      OnBackwardClick(this);
  };
  FForwardButton->OnClick = [this](TObject*) {
    if (OnForwardClick)
      OnForwardClick(this);
  };
  FBackwardButton->OnClick = [this](TObject*) {
    if (OnBackwardClick)
      OnBackwardClick(this);
  };
  FExitButton->OnClick = [this](TObject*) {
    if (OnExitClick)
      OnExitClick(this);
  };
  FHiliteButton->OnClick = [this](TObject*) {
    if (OnHighLightClick)
      OnHighLightClick(this);
  };
  FMatchCase->OnClick = [this](TObject*) {
    if (OnMatchCaseClick)
      OnMatchCaseClick(this);
  };
  FForwardButton->SetEnabled(false);
  FBackwardButton->SetEnabled(false);
  FHiliteButton->SetEnabled(false);
  FHiliteButton->SetStyle(tasCheck);
  FMatchCase->SetCaption(String());
  FResultLabel->SetCaption(String());
}

TSearchPanel::~TSearchPanel() = default;

String TSearchPanel::ClassName() const { return QStringLiteral("TSearchPanel"); }

void TSearchPanel::CreateWnd()
{
  TPanel::CreateWnd();
  LayoutControls();
  if (FGrid) {
    // Comes after the layout, so the grid and its handler find the children in place; a handler's
    // own captions or positions would be overwritten if the layout ran later.
    FGrid->SearchChanged(FGrid);
    if (FGrid->OnCreatedSearchFooter)
      FGrid->OnCreatedSearchFooter(FGrid);
  }
}

void TSearchPanel::LayoutControls()
{
  const bool Mirrored = FGrid && FGrid->BiDiMode() == bdRightToLeft;
  const auto Place = [this, Mirrored](TControl* C, int32_t Left, int32_t Top, int32_t W, int32_t H) {
    // Mirrors about the panel's current width: at 600 wide, the edit at 25 with width 110 moves to
    // 465.
    if (Mirrored)
      Left = Width() - W - Left;
    C->SetBounds(Left, Top, W, H);
  };
  Place(FEdit, 25, 6, 110, FEdit->Height());

  const auto Button = [&Place](TRurGridButton* B, int32_t Left, const String& Caption, const String& Hint,
                               const char* Glyph, const char* Disabled) {
    // Slots are 90 wide with a gap of 5: 140 leads to 235, then 330, then 425, where the
    // match-case box starts.
    Place(B, Left, 5, 90, 23);
    B->SetCaption(Caption);
    SetButtonHint(B, Hint);
    B->SetGlyphDisabled(ResourceBitmap(Disabled).get());
    B->SetGlyph(ResourceBitmap(Glyph).get());
  };
  Button(FForwardButton, 140, FindNextCaption, HintFindNext, "ZOGARDOWN", "ZOGARDOWND");
  Button(FBackwardButton, 235, FindPrevCaption, HintFindPrev, "ZOGARUP", "ZOGARUPD");
  Button(FHiliteButton, 330, HighLightCaption, HintHighlight, "ZOGHI", "ZOGHID");
  FHiliteButton->Font()->SetStyle(TFontStyles());

  Place(FExitButton, 5, 7, 14, 14);
  FExitButton->SetCaption(String());
  SetButtonHint(FExitButton, HintClose);
  FExitButton->SetGlyph(ResourceBitmap("ZOGCLOSE").get());
  FExitButton->SetGlyphHot(ResourceBitmap("ZOGCLOSEH").get());
  FExitButton->SetGlyphDown(ResourceBitmap("ZOGCLOSED").get());

  FMatchCase->SetCaption(MatchCaseCaption);
  // The box stands on the bar: its ground is the bar's colour.
  FMatchCase->SetColor(Color());
  TCanvas* C = Canvas();
  // Measuring needs the box's own font, or the width would not fit its caption.
  C->Font()->Assign(FMatchCase->Font());
  const int32_t BoxWidth = C->TextWidth(MatchCaseCaption) + 18;
  // A hidden highlight button gives its slot to the box. With the button shown and a caption 60
  // pixels wide, BoxWidth is 78 and the label starts at 425 + 78 + 8 = 511.
  const int32_t BoxLeft = FHiliteButton->Visible() ? 425 : 330;
  Place(FMatchCase, BoxLeft, 6, BoxWidth, FMatchCase->Height());

  FResultLabel->SetAutoSize(true);
  FResultLabel->SetLayout(tlCenter);
  Place(FResultLabel, BoxLeft + BoxWidth + 8, 10, FResultLabel->Width(), FMatchCase->Height());
}

void TSearchPanel::EditChanged()
{
  // Blanks are not trimmed, so a single space enables the buttons.
  const bool Any = !FEdit->Text().isEmpty();
  FForwardButton->SetEnabled(Any);
  FBackwardButton->SetEnabled(Any);
  FHiliteButton->SetEnabled(Any);
  if (OnEditChange)
    OnEditChange(this);
}

void TSearchPanel::SetColorTo(TColor Value)
{
  FColorTo = Value;
  Invalidate();
}

void TSearchPanel::Paint()
{
  TCanvas* C = Canvas();
  const TRect R = ClientRect();
  C->Brush()->SetStyle(bsSolid);
  if (FColorTo == clNone) {
    C->Brush()->SetColor(Color());
    C->FillRect(R);
  } else {
    RurDropDown::DrawGradient(C, Color(), FColorTo, 32, R, false);
  }
  // The line along the top edge is drawn after the fill, which would otherwise cover it.
  C->Pen()->SetColor(FGrid ? FGrid->GridLineColor() : clSilver);
  C->MoveTo(R.Left, R.Top);
  C->LineTo(R.Right, R.Top);
}
