// Cell graphics on screen: the size and place of a cell's graphic beside
// or behind its text, and the drawing of each kind: pictures, images,
// check boxes and radio buttons in the seven control styles, radio groups,
// buttons, progress bars, gauges, pies, range indicators, shapes, ratings,
// rotated text, self-drawing objects and the comment marker.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/CellKindHandlers.h"
#include "grid/core/CellKinds.h"

#include "grid/core/CellNode.h"

#include "grid/base/CellProperties.h"
#include "grid/base/GridBehaviour.h"
#include "grid/base/FilePicture.h"
#include "grid/base/IntList.h"
#include "grid/base/rurutil.h"
#include "grid/core/GridAppearance.h"
#include "grid/core/GridPrinting.h"
#include "grid/core/PrintSettings.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/DrawControls.h"
#include "platform/Graphics.h"
#include "platform/Region.h"
#include "platform/ImgList.h"
#include "platform/Resources.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"
#include "rtl/RtlMath.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QScopeGuard>

#include <algorithm>
#include <array>
#include <cmath>

namespace {

// ---------------------------------------------------------------- the grid's own glyphs

// Check boxes and radio buttons of the bitmap styles, drawn here: the
// XP look (rounded blue frame, green mark) and the flat look. Each glyph
// stands on a magenta ground that the drawing takes as transparent.
constexpr QRgb Ground = 0xFFFF00FF;

// Turns a drawn glyph into PNG bytes, the form in which the resource makers below return their
// images. PNG is lossless, so the magenta ground keeps its exact value; a format that blurred it
// would spoil the transparency.
QByteArray Png(const QImage& Image)
{
  QByteArray Bytes;
  QBuffer Buffer(&Bytes);
  Buffer.open(QIODevice::WriteOnly);
  Image.save(&Buffer, "PNG");
  return Bytes;
}

QImage CheckGlyph(bool XP, bool Checked, bool Active)
{
  const int Side = XP ? 15 : 16;
  QImage I(Side, Side, QImage::Format_RGB32);
  I.fill(Ground);
  QPainter P(&I);
  // The outline of a QRect drawn with a one-pixel pen reaches one pixel past its width. With Side
  // 16 the box is 13 wide and its frame covers pixels 1 to 14, which leaves a rim of ground at 0
  // and 15.
  const QRect Box(1, 1, Side - 3, Side - 3);
  const QColor Frame = XP ? (Active ? QColor(0x1C, 0x51, 0x80) : QColor(0xB3, 0xB3, 0xB3))
                          : (Active ? QColor(0x40, 0x40, 0x40) : QColor(0xA0, 0xA0, 0xA0));
  if (XP) {
    QLinearGradient Face(Box.topLeft(), Box.bottomRight());
    Face.setColorAt(0, Active ? QColor(0xDC, 0xDC, 0xD7) : QColor(0xF4, 0xF4, 0xF4));
    Face.setColorAt(1, Qt::white);
    P.fillRect(Box, Face);
  } else {
    P.fillRect(Box, Active ? Qt::white : QColor(0xE8, 0xE8, 0xE8));
  }
  // The frame comes after the face, because the filled face would otherwise cover its left and top
  // edges.
  P.setPen(Frame);
  P.drawRect(Box);
  if (Checked) {
    const QColor Mark = XP ? (Active ? QColor(0x21, 0xA1, 0x21) : QColor(0xB3, 0xB3, 0xB3))
                           : (Active ? Qt::black : QColor(0x80, 0x80, 0x80));
    P.setPen(QPen(Mark, 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    // The corners of the mark are fractions of the box, so both glyph sizes get the same tick. In
    // the flat box, 13 wide and starting at (1, 1), they fall at about (4.3, 7.5), (6.6, 10.1) and
    // (11, 4.9).
    const qreal S = Box.width();
    const QPointF O = Box.topLeft();
    P.drawPolyline(std::array<QPointF, 3>{O + QPointF(S * 0.25, S * 0.5), O + QPointF(S * 0.43, S * 0.7),
                                          O + QPointF(S * 0.77, S * 0.3)}
                       .data(),
                   3);
  }
  return I;
}

QImage RadioGlyph(bool XP, bool Checked, bool Active)
{
  QImage I(16, 16, QImage::Format_RGB32);
  I.fill(Ground);
  QPainter P(&I);
  // Hard edges: a blended rim would not match the ground colour exactly.
  const QColor Frame = XP ? (Active ? QColor(0x1C, 0x51, 0x80) : QColor(0xB3, 0xB3, 0xB3))
                          : (Active ? QColor(0x40, 0x40, 0x40) : QColor(0xA0, 0xA0, 0xA0));
  P.setPen(Frame);
  P.setBrush(Active ? Qt::white : QColor(0xF0, 0xF0, 0xF0));
  // With its pen the ring covers pixels 2 to 13, and the dot below, drawn without a pen, covers 5
  // to 10. Both are centred on 7.5; changing one rectangle alone would put the dot off centre.
  P.drawEllipse(QRect(2, 2, 11, 11));
  if (Checked) {
    P.setPen(Qt::NoPen);
    P.setBrush(XP ? (Active ? QColor(0x21, 0xA1, 0x21) : QColor(0xB3, 0xB3, 0xB3))
                  : (Active ? Qt::black : QColor(0x80, 0x80, 0x80)));
    P.drawEllipse(QRect(5, 5, 6, 6));
  }
  return I;
}

// Numbers 1-4 are the flat look, 5-8 the XP look: checked active, unchecked
// active, checked inactive, unchecked inactive.
template <bool Check, int N>
QByteArray Glyph()
{
  // The number is a template argument because a resource maker is a function without parameters,
  // so every glyph needs a function of its own. Number 7 gives XP, K = 2, and so a checked,
  // inactive glyph.
  constexpr bool XP = N >= 5;
  constexpr int K = (N - 1) % 4;
  constexpr bool Checked = K == 0 || K == 2, Active = K < 2;
  return Png(Check ? CheckGlyph(XP, Checked, Active) : RadioGlyph(XP, Checked, Active));
}

// The XP node button (9 pixels, a light gradient in a blue-grey frame) and
// the leaf (12 pixels, a folder closed or open), each with a plus for a
// contracted node and a minus for an expanded one on the XP button.
QImage NodeGlyph(bool Leaf, bool Contracted)
{
  const int Side = Leaf ? 12 : 9;
  QImage I(Side, Side, QImage::Format_RGB32);
  I.fill(Ground);
  QPainter P(&I);
  if (Leaf) {
    const QColor Edge(0x80, 0x60, 0x10), Face(0xF0, 0xD0, 0x60);
    P.setPen(Edge);
    P.setBrush(Face);
    P.drawRect(QRect(0, 3, 10, 7));
    P.drawRect(QRect(0, 2, 4, 1));
    // An open folder is the closed one with a lighter flap painted over its front, so the flap has
    // to be drawn after the body.
    if (!Contracted) {
      P.setBrush(QColor(0xFF, 0xE8, 0x90));
      P.drawPolygon(std::array<QPoint, 4>{QPoint(2, 6), QPoint(11, 6), QPoint(9, 10), QPoint(0, 10)}.data(), 4);
    }
    return I;
  }
  QLinearGradient Face(0, 0, Side, Side);
  Face.setColorAt(0, Qt::white);
  Face.setColorAt(1, QColor(0xC6, 0xC6, 0xBA));
  // The face fills all 9 by 9 pixels, so unlike the other glyphs this one has no ground left to
  // show through.
  P.fillRect(QRect(0, 0, Side, Side), Face);
  P.setPen(QColor(0x78, 0x98, 0xB5));
  P.drawRect(QRect(0, 0, Side - 1, Side - 1));
  P.setPen(Qt::black);
  // The bar runs from (2, 4) to (6, 4), in the middle of the nine pixels; the upright of the plus
  // crosses it at the same centre.
  P.drawLine(2, Side / 2, Side - 3, Side / 2);
  if (Contracted)
    P.drawLine(Side / 2, 2, Side / 2, Side - 3);
  return I;
}

template <bool Leaf, bool Contracted>
QByteArray NodeGlyphPng()
{
  return Png(NodeGlyph(Leaf, Contracted));
}

// The filter button of a header cell: a dark funnel on the magenta ground.
QByteArray FilterGlyphPng()
{
  QImage I(16, 16, QImage::Format_RGB32);
  I.fill(Ground);
  QPainter P(&I);
  P.setPen(QColor(0x40, 0x40, 0x40));
  P.setBrush(QColor(0x70, 0x70, 0x70));
  const std::array<QPoint, 6> Funnel{QPoint(3, 4),  QPoint(12, 4), QPoint(9, 8),
                                     QPoint(9, 12), QPoint(7, 13), QPoint(7, 8)};
  P.drawPolygon(Funnel.data(), int(Funnel.size()));
  // The painter is ended explicitly because the image is encoded while the painter is still in
  // scope. The other glyph functions return the image first, and their callers encode it.
  P.end();
  return Png(I);
}

// Runs once, when the static objects of this module are initialised. It registers functions, not
// images, so a glyph is drawn when its maker is called. The names have to match those that
// StyleGlyph builds and those that TCellDrawing::Node asks for.
const bool GlyphsRegistered = [] {
  RegisterResource("BITMAP", QStringLiteral("XPNODEC"), NodeGlyphPng<false, true>);
  RegisterResource("BITMAP", QStringLiteral("XPNODEO"), NodeGlyphPng<false, false>);
  RegisterResource("BITMAP", QStringLiteral("ZOGLEAFCLOSE"), NodeGlyphPng<true, true>);
  RegisterResource("BITMAP", QStringLiteral("ZOGLEAFOPEN"), NodeGlyphPng<true, false>);
  RegisterResource("BITMAP", QStringLiteral("ZOGFILT"), FilterGlyphPng);
  const TResourceMaker Checks[] = {Glyph<true, 1>, Glyph<true, 2>, Glyph<true, 3>, Glyph<true, 4>,
                                   Glyph<true, 5>, Glyph<true, 6>, Glyph<true, 7>, Glyph<true, 8>};
  const TResourceMaker Radios[] = {Glyph<false, 1>, Glyph<false, 2>, Glyph<false, 3>, Glyph<false, 4>,
                                   Glyph<false, 5>, Glyph<false, 6>, Glyph<false, 7>, Glyph<false, 8>};
  for (int I = 0; I < 8; ++I) {
    // I + 1 is both the number in the name and the template number in the arrays: I = 4 registers
    // ZOGCHK05 with Glyph<true, 5>. The order of the arrays therefore must not change.
    RegisterResource("BITMAP", QStringLiteral("ZOGCHK0%1").arg(I + 1), Checks[I]);
    RegisterResource("BITMAP", QStringLiteral("ZOGRAD0%1").arg(I + 1), Radios[I]);
  }
  return true;
}();

// The glyph of a bitmap style: checked or not, active or not.
String StyleGlyph(const char* Kind, TGridControlStyle Style, bool Checked, bool Active)
{
  // csWinXP: 05 07 06 08; csZID: 01 03 02 04 (checked active, checked
  // inactive, unchecked active, unchecked inactive).
  const int Base = Style == csWinXP ? 5 : 1;
  // The inactive glyphs stand two numbers above the active ones. An unchecked, inactive box in
  // csWinXP gives 5 + 3 = 8, so ZOGCHK08. Any style other than csWinXP gets the flat set 1 to 4.
  const int N = Checked ? (Active ? Base : Base + 2) : (Active ? Base + 1 : Base + 3);
  return QString::fromLatin1(Kind) + QStringLiteral("0%1").arg(N);
}

// Gives null both for a null object and for one that is no bitmap, so the callers need a single
// test.
TBitmap* BitmapOf(TObject* O) { return dynamic_cast<TBitmap*>(O); }

} // namespace

// ---------------------------------------------------------------- size and place

TCellGraphic* TZurEvoderOzod::GetGraphicDetails(int32_t ACol, int32_t ARow, int32_t& Width, int32_t& Height,
                                                bool& ShowText, TCellHAlign& HAlign, TCellVAlign& VAlign)
{
  (void)GlyphsRegistered;
  // Size and ShowText are set before the early return, so a cell without a graphic reports 0 by 0
  // with its text shown. HAlign and VAlign keep the caller's values in that case.
  Width = Height = 0;
  ShowText = true;
  TCellGraphic* G = GetCellGraphic(ACol, ARow);
  if (!G)
    return nullptr;
  HAlign = G->CellHAlign();
  VAlign = G->CellVAlign();
  TCustomImageList* Images = GetCellImageList(ACol, ARow);
  // The cell kind names the TCellPlacing member that measures this type of graphic. A kind without
  // one keeps 0 by 0 and shows its text.
  if (const auto Place = CellKindOf(G->CellType()).Place) {
    TCellPlacing P{*this, G, ACol, ARow, Images};
    (P.*Place)();
    Width = P.Width;
    Height = P.Height;
    ShowText = P.ShowText;
  }
  return G;
}

void TCellPlacing::Bitmap()
{
  if (const TBitmap* B = BitmapOf(G->CellBitmap())) {
    Width = B->Width();
    Height = B->Height();
  }
}

void TCellPlacing::Icon()
{
  if (const TBitmap* B = BitmapOf(G->CellIcon())) {
    Width = B->Width();
    Height = B->Height();
  }
}

void TCellPlacing::ImageList()
{
  // The size is that of one image of the list, whichever index the cell uses. Without a list the
  // size stays as it was.
  if (List) {
    Width = List->Width();
    Height = List->Height();
  }
}

void TCellPlacing::DataImage()
{
  // The cell's text is the image index, as TCellDrawing::DataImage reads it, so it is not shown
  // even when there is no image list.
  ShowText = false;
  ImageList();
}

// DrawCheck computes its side with the same formula; the two have to stay equal or the box no
// longer fits the room kept for it. A CheckSize of 15 at a scale of 2 gives 30.
void TCellPlacing::CheckBox() { Width = Height = RoundInt32(Grid.FControlLook->CheckSize() * Grid.FDPIScale); }

void TCellPlacing::DataCheckBox()
{
  ShowText = false;
  CheckBox();
}

void TCellPlacing::HidesText() { ShowText = false; }

void TCellPlacing::Images()
{
  if (List && G->Images()) {
    // CellBoolean puts the images side by side, otherwise they stand one below the other: three
    // images of 16 by 16 need 48 by 16 or 16 by 48. TCellDrawing::Images steps by the same flag.
    const int32_t N = G->Images()->Count();
    Width = G->CellBoolean() ? N * List->Width() : List->Width();
    Height = G->CellBoolean() ? List->Height() : N * List->Height();
  }
}

void TCellPlacing::Picture()
{
  const TPoint Space = CellPictureSpace(Grid, ACol, ARow, 0);
  // For ctPicture the graphic inside the cell's TPicture is passed to the size calculation; the
  // other types that use this member pass null and leave the size to the cell graphic.
  const TPicture* P = G->CellType() == ctPicture ? dynamic_cast<TPicture*>(G->CellBitmap()) : nullptr;
  const TPoint S = G->GetPictureSize(Space.X, Space.Y, true, P ? P->Graphic() : nullptr);
  Width = S.X;
  Height = S.Y;
}

// The container's picture named by the cell text stands in for the text.
void TCellPlacing::DataPicture()
{
  // A name that finds no picture leaves the size unchanged and the text visible, so the cell then
  // shows the name itself.
  if (const TGraphic* P = Grid.NamedPicture(ACol, ARow)) {
    Width = P->Width();
    Height = P->Height();
    ShowText = false;
  }
}

void TCellPlacing::Button()
{
  // CellIndex packs the button's size, width in the low 16 bits and height in the high 16:
  // 0x00140050 is 80 wide and 20 high. The unsigned cast below keeps a set top bit from being
  // spread through the height by the shift.
  Width = G->CellIndex() & 0xFFFF;
  Height = static_cast<int32_t>(static_cast<uint32_t>(G->CellIndex()) >> 16);
}

// TCellDrawing::ProgressPie draws into a fixed square of 20, so the two numbers have to change
// together.
void TCellPlacing::ProgressPie() { Width = Height = 20; }

void TCellPlacing::Interface()
{
  // The object supplies its own size; one that does not implement ICellGraphicSource leaves the
  // size unchanged.
  if (auto* Source = dynamic_cast<ICellGraphicSource*>(G->CellBitmap())) {
    Width = Source->Width();
    Height = Source->Height();
  }
}

// Four pixels more than the button itself. TCellDrawing::RadioButton cuts its rectangle back to
// RadioSize before it draws.
void TCellPlacing::RadioButton() { Width = Height = Grid.FControlLook->RadioSize() + 4; }

void TCellPlacing::Shape()
{
  // CellSize wants the displayed column, while ACol is the column used for cell data here, hence
  // the conversion. The shape is a square from the shorter side: a cell of 64 by 22 with an
  // FXYOffset.Y of 2 gives 18.
  const TPoint Cell = Grid.CellSize(Grid.DisplColIndex(ACol), ARow);
  Width = Height = std::min(Cell.X, Cell.Y) - 2 * Grid.FXYOffset.Y;
}

void TCellPlacing::Rating()
{
  // CellAngle holds the number of stars. Each takes 18 pixels, 16 for the star and 2 for the gap,
  // so five stars need 90; TCellDrawing::Rating uses the same step.
  Width = G->CellAngle() * 18;
  Height = 16;
  ShowText = false;
}

// The text of a node row starts after the button of its level.
void TCellPlacing::Node()
{
  // Only the node column keeps room for the button, so the text of the other columns is not pushed
  // aside. At level 2 the room is 2 * 12 + 4 = 28.
  if (ACol == Grid.FCellNode->NodeColumn()) {
    Width = Grid.RowNodeLevel(ARow) * 12 + 4;
    Height = 12;
  }
}

// ---------------------------------------------------------------- check boxes and radio buttons

void TZurEvoderOzod::DrawCheck(TCanvas* Canvas, TRect R, bool Checked, bool Enabled, bool Grayed,
                               TGridControlStyle Style, bool TriState, TCheckBoxState State)
{
  const TControlLook* L = FControlLook.get();
  // Either of the two look settings makes a box look active even when it cannot be edited. This
  // touches the look alone and says nothing about whether a click is accepted.
  const bool Active = L->NoDisabledCheckRadioLook() || L->CheckAlwaysActive() || Enabled;
  if (Style == csTheme && !DoThemeDrawing())
    Style = csClassic;
  // With TriState the Checked argument is overruled by State, while Grayed adds up: either the
  // argument or the state is enough.
  if (TriState) {
    Checked = State == cbChecked;
    Grayed = Grayed || State == cbGrayed;
  }
  const int32_t Side = RoundInt32(L->CheckSize() * FDPIScale);
  const TColor Back = Canvas->Brush()->Color();
  switch (Style) {
  case csClassic:
  case csFlat: {
    // Classic and flat boxes are centred in R, while the Borland, glyph and theme ones start at
    // its top-left corner. In a room of 24 a box of 16 starts 4 pixels in.
    const TRect Box{R.Left + (R.Width() - Side) / 2, R.Top + (R.Height() - Side) / 2, 0, 0};
    // A mixed box is the three-state button with its checked flag set; that combination makes the
    // greyed mark.
    uint32_t Flags = Grayed ? DFCS_BUTTON3STATE | DFCS_CHECKED : DFCS_BUTTONCHECK;
    if (Checked)
      Flags |= DFCS_CHECKED;
    if (Style == csFlat)
      Flags |= DFCS_FLAT;
    if (!Active)
      Flags |= DFCS_INACTIVE;
    DrawFrameControl(Canvas, TRect{Box.Left, Box.Top, Box.Left + Side, Box.Top + Side}, DFC_BUTTON, Flags);
    break;
  }
  case csWinXP:
  case csZID:
    // A mixed box shows the mark greyed.
    DrawBitmapResourceTransp(Canvas, Back, R, StyleGlyph("ZOGCHK", Style, Checked || Grayed, Active && !Grayed), 1.0);
    break;
  case csGlyph: {
    // There is no third glyph, so a mixed box shows the checked one.
    TBitmap* Glyph = Checked || Grayed ? L->CheckedGlyph() : L->UnCheckedGlyph();
    if (Glyph && !Glyph->Empty()) {
      // Transparency is switched on in a copy, so the glyph kept by the control look, which all
      // cells use, stays as it was set.
      TBitmap Copy;
      Copy.Assign(Glyph);
      Copy.SetTransparent(true);
      Canvas->Draw(R.Left, R.Top, &Copy);
    }
    break;
  }
  case csBorland: {
    const int32_t Size = L->CheckSize();
    TRect B{R.Left, R.Top, R.Left + Size, R.Top + Size};
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Active ? clBtnFace : clBtnShadow);
    Canvas->Pen()->SetColor(clBtnFace);
    Canvas->Pen()->SetWidth(1);
    Canvas->Rectangle(B.Left, B.Top, B.Right, B.Bottom);
    auto Line = [Canvas](TColor C, int32_t X1, int32_t Y1, int32_t X2, int32_t Y2) {
      Canvas->Pen()->SetColor(C);
      Canvas->MoveTo(X1, Y1);
      Canvas->LineTo(X2, Y2);
    };
    // Line leaves the pen at its end point and the LineTo after it goes on from there, so the
    // order matters: left and top edge in the highlight colour, then right and bottom edge in the
    // shadow.
    Line(clBtnHighlight, B.Left, B.Bottom - 1, B.Left, B.Top);
    Canvas->LineTo(B.Right - 1, B.Top);
    Line(clBtnShadow, B.Right - 1, B.Top, B.Right - 1, B.Bottom - 1);
    Canvas->LineTo(B.Left, B.Bottom - 1);
    if (Checked || Grayed) {
      --B.Top;
      --B.Bottom;
      const TColor Tick = Active && !Grayed ? L->Color() : 0x00808080;
      // The tick is a short leg down and a long leg up to the right, each drawn twice one pixel
      // apart to look thick. It is placed in the box after the shift by one pixel above.
      Line(Tick, B.Left + 2, B.Top + Size / 2 + 1, B.Left + 2, B.Bottom - 1);
      Line(Tick, B.Left + 3, B.Top + Size / 2, B.Left + 3, B.Bottom - 2);
      Line(Tick, B.Left + 2, B.Bottom - 1, B.Right - 2, B.Top + 3);
      Line(Tick, B.Left + 3, B.Bottom - 1, B.Right - 1, B.Top + 3);
    }
    // The brush gets back the colour it had on entry, since the box was painted with the same
    // canvas brush.
    Canvas->Brush()->SetColor(Back);
    break;
  }
  case csTheme:
    if (const HTHEME H = OpenThemeData(QStringLiteral("button"))) {
      // Despite its name this is the state passed along with part 3. Each look has a disabled
      // number three above its normal one: 1 and 4 unchecked, 5 and 8 checked, 9 and 12 mixed.
      // Grayed is tested first, so a box both checked and grayed shows as mixed.
      const int32_t Part = Grayed ? (Active ? 9 : 12) : Checked ? (Active ? 5 : 8) : (Active ? 1 : 4);
      DrawThemeBackground(H, Canvas, 3, Part, TRect{R.Left, R.Top, R.Left + Side, R.Top + Side});
      CloseThemeData(H);
    }
    break;
  }
}

void TZurEvoderOzod::DrawRadio(TCanvas* Canvas, TRect R, int32_t ACol, int32_t ARow, bool Selected, bool Disabled,
                               TStringList* Values, bool Horizontal, int32_t Index, int32_t Count,
                               TGridControlStyle Style, double Zoom, bool NegativeY)
{
  const TControlLook* L = FControlLook.get();
  if (L->NoDisabledCheckRadioLook() || L->RadioAlwaysActive())
    Disabled = false;
  // With no buttons the function leaves before it touches the canvas, so there is nothing to
  // restore.
  if (Count <= 0)
    return;
  if (Style == csTheme && !DoThemeDrawing())
    Style = csClassic;
  const bool Frame = Style == csClassic || Style == csFlat;
  const TColor Back = Canvas->Brush()->Color();
  const int32_t Mode = Canvas->SetBkMode(TRANSPARENT);
  // The guard puts the background mode and the brush back however the function ends. The Borland
  // buttons recolour the brush and the captions need it clear, so the caller's setting would
  // otherwise be lost.
  const auto Restore = qScopeGuard([&] {
    Canvas->SetBkMode(Mode);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Brush()->SetColor(Back);
  });
  if (Selected && CanShowSelection() && FSelectionTextColor != clNone)
    Canvas->Font()->SetColor(FSelectionTextColor);
  const String CellText = GetCellEx(ACol, ARow);
  const int32_t FrameSize =
      RoundInt32((Style == csFlat ? L->RadioSize() + 2 : L->RadioSize()) * Zoom); // frame styles' button
  // Zoom changes the button size of the two frame styles alone; the others count 16 pixels in the
  // layout. A RadioSize of 12 at zoom 2 gives 24 for csClassic and 28 for csFlat.
  const int32_t ButtonSize = Frame ? FrameSize : 16;
  auto Button = [&](int32_t X, int32_t Y, bool Checked) {
    switch (Style) {
    case csClassic:
    case csFlat: {
      uint32_t Flags = DFCS_BUTTONRADIO;
      if (Checked)
        Flags |= DFCS_CHECKED;
      if (Disabled)
        Flags |= DFCS_INACTIVE;
      if (Style == csFlat)
        Flags |= DFCS_FLAT;
      DrawFrameControl(Canvas, TRect{X, Y, X + FrameSize, Y + FrameSize}, DFC_BUTTON, Flags);
      break;
    }
    case csBorland: {
      // A diamond whose four corners lie 6 pixels from the centre (X + 8, Y + 8), listed from the
      // left corner over the top. The edge colours below rely on that order: the first two edges
      // are the upper ones.
      const TPoint Outer[] = {{X + 2, Y + 8}, {X + 8, Y + 2}, {X + 14, Y + 8}, {X + 8, Y + 14}};
      Canvas->Brush()->SetStyle(bsSolid);
      Canvas->Brush()->SetColor(clBtnFace);
      Canvas->Pen()->SetColor(clBtnFace);
      Canvas->Polygon(Outer);
      // A checked button swaps the light and the dark edge, which makes the diamond look pressed
      // in.
      const TColor Upper = Checked ? 0x00808080 : clWhite, Lower = Checked ? clWhite : 0x00808080;
      Canvas->Pen()->SetColor(Upper);
      Canvas->MoveTo(Outer[0].X, Outer[0].Y);
      Canvas->LineTo(Outer[1].X, Outer[1].Y);
      Canvas->LineTo(Outer[2].X, Outer[2].Y);
      Canvas->Pen()->SetColor(Lower);
      Canvas->LineTo(Outer[3].X, Outer[3].Y);
      Canvas->LineTo(Outer[0].X, Outer[0].Y);
      if (Checked) {
        const TPoint Inner[] = {{X + 6, Y + 8}, {X + 8, Y + 6}, {X + 10, Y + 8}, {X + 8, Y + 10}};
        Canvas->Brush()->SetColor(L->Color());
        Canvas->Pen()->SetColor(L->Color());
        Canvas->Polygon(Inner);
      }
      // The polygons needed a solid brush; the captions that follow are drawn with the clear one
      // set before the loop.
      Canvas->Brush()->SetStyle(bsClear);
      break;
    }
    case csTheme:
      if (const HTHEME H = OpenThemeData(QStringLiteral("button"))) {
        // The same numbering as in DrawCheck, with part 2: 1 and 4 for an unchecked button, 5 and
        // 8 for a checked one, the disabled look three higher.
        DrawThemeBackground(H, Canvas, 2, Checked ? (Disabled ? 8 : 5) : (Disabled ? 4 : 1),
                            TRect{X, Y, X + 16, Y + 16});
        CloseThemeData(H);
      }
      break;
    case csGlyph: {
      TBitmap* Glyph = Checked ? L->RadioOnGlyph() : L->RadioOffGlyph();
      if (Glyph && !Glyph->Empty())
        DrawBitmapTransp(Canvas, Glyph, Back, TRect{X, Y, X + Glyph->Width(), Y + Glyph->Height()}, 1.0);
      break;
    }
    // csWinXP and csZID arrive here and take their image from the registered glyphs by name.
    default:
      DrawBitmapResourceTransp(Canvas, Back, TRect{X, Y, X + 16, Y + 16},
                               StyleGlyph("ZOGRAD", Style, Checked, !Disabled), 1.0);
      break;
    }
  };
  Canvas->Brush()->SetStyle(bsClear);
  // The two letters have a rising and a falling stroke, so the height is that of a full text line
  // whatever the captions contain.
  const int32_t TextH = Canvas->TextHeight(QStringLiteral("gh"));
  // Lines are at least as high as the 16-pixel buttons, which would overlap under a small font.
  // The frame styles go by the text height alone.
  const int32_t LineH = Frame ? TextH : std::max(16, TextH);
  int32_t X = R.Left + 2;
  // An Index of -1 means choice by content: a button is marked when its caption equals the cell's
  // text, and two equal captions would both be marked. Any other Index marks its own button alone.
  for (int32_t I = 0; I < Count; ++I) {
    // There may be more buttons than captions; those beyond the list are drawn without text.
    const String Caption = Values && Values->Count() > I ? Values->Strings(I) : String();
    // Without captions to compare, only the index marks a button.
    const bool Checked = I == Index || (Index == -1 && Values && Caption == CellText);
    const int32_t CaptionW = Caption.isEmpty() ? 0 : Canvas->TextWidth(Caption);
    if (Horizontal) {
      const int32_t Y = R.Top + (R.Height() - ButtonSize) / 2;
      const int32_t TextY = Frame ? Y - 2 : R.Top + (R.Height() - TextH) / 2;
      // Each item is its button and its caption wide; the first caption
      // of a range labels the range and stands before its button.
      if (L->RadioRange() && I == 0 && !Caption.isEmpty()) {
        Canvas->TextOut(X, TextY, Caption);
        // Here the caption has already been drawn at X, so the button moves right by the caption's
        // width.
        Button(X + CaptionW, Y, Checked);
      } else {
        Button(X, Y, Checked);
        if (!Caption.isEmpty())
          Canvas->TextOut(X + ButtonSize, TextY, Caption);
      }
      // Whichever of the two comes first, an item takes the same width: a button of 16 and a
      // caption of 30 put the next item 46 further right.
      X += ButtonSize + CaptionW;
    } else {
      // NegativeY lays the lines out towards smaller Y values. With R.Top 100 and lines of 16 the
      // buttons stand at 102, 118 and 134, or at 98, 82 and 66.
      const int32_t Y = NegativeY ? R.Top - 2 - I * LineH : R.Top + 2 + I * LineH;
      if (Caption.isEmpty()) {
        // A button without a caption is centred across the cell, since there is no text to stand
        // before.
        Button(R.Left + (R.Width() - ButtonSize) / 2, Y, Checked);
        continue;
      }
      Button(R.Left + 2, Y, Checked);
      // The text starts after the button and a small gap. With a RadioSize of 12 at zoom 1 the
      // frame styles start it at 2 + 16 = 18 from the left edge, and the gap grows with the zoom.
      const int32_t TextX = Frame ? R.Left + 2 + RoundInt32((L->RadioSize() + 4) * Zoom)
                            : Style == csBorland || Style == csTheme ? R.Left + 20
                                                                     : R.Left + 18;
      Canvas->TextOut(TextX, Frame ? Y - 2 : Y, Caption);
    }
  }
}

// ---------------------------------------------------------------- buttons

// ---------------------------------------------------------------- rotated text and the comment marker

void TZurEvoderOzod::DrawRotatedText(TCanvas* Canvas, int32_t Angle, const String& Text, int32_t ACol, int32_t RCol,
                                     int32_t ARow, TRect R)
{
  const auto [HAlign, VAlign] = GetCellAlignment(RCol, ARow);
  // Line breaks count only when the grid allows several lines or wraps its text; otherwise the
  // text is treated as one line.
  const int32_t Lines = LinesInText(Text, FMultilinecells || FWordWrapEx);
  // Lines are split for a quarter turn in either direction. At any other angle the text is handed
  // to the canvas in one piece.
  const bool SideBySide = std::abs(Angle) == 90 && Lines > 1;
  std::vector<String> Parts;
  if (SideBySide) {
    String Rest = Text;
    for (int32_t I = 0; I < Lines; ++I)
      Parts.push_back(GetNextLine(Rest, true));
  } else {
    Parts.push_back(Text);
  }
  // The start point of the (longest) line, placed in the cell by its
  // alignments; lines side by side each one line height further right, the
  // block centred or right-aligned as a whole.
  String Longest = Parts.front();
  for (const String& P : Parts)
    if (Canvas->TextWidth(P) > Canvas->TextWidth(Longest))
      Longest = P;
  TRect Start = R;
  TPoint Size{0, 0};
  // Measured with one "w" more, the room a turned text keeps at its end.
  CalcTextPos(Start, Size, Angle, Longest + u'w', HAlign, VAlign);
  const int32_t LineH = Canvas->TextHeight(QStringLiteral("gh"));
  if (SideBySide) {
    // CalcTextPos has placed a single line, so the block is corrected here for the others. Three
    // lines of 14 make 42: centred text starts (42 - 14) / 2 = 14 further left, and right-aligned
    // text starts 42 before the right edge.
    const int32_t Total = LineH * static_cast<int32_t>(Parts.size());
    if (HAlign == taCenter)
      Start.Left -= (Total - LineH) / 2;
    else if (HAlign == taRightJustify)
      Start.Left = R.Right - Total;
  }
  const int32_t SavedOrientation = Canvas->Font()->Orientation();
  // The font counts its orientation in tenths of a degree, so 90 becomes 900. The measuring above
  // has to be done before this, while the font still stands upright.
  Canvas->Font()->SetOrientation(Angle * 10);
  const int32_t Mode = Canvas->SetBkMode(TRANSPARENT);
  const int32_t Align = Canvas->SetTextAlign(TA_LEFT | TA_TOP);
  const TRect Clip{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
  // The region in force is saved, and the cell is intersected with it, so the text stays inside
  // both. A canvas that had no region gets null back, which takes the clipping away again.
  TRegion Old;
  const bool HadClip = Canvas->GetClipRgn(Old);
  const TRegion Cell = TRegion::FromRect(Clip);
  Canvas->ExtSelectClipRgn(&Cell, RGN_AND);
  for (size_t I = 0; I < Parts.size(); ++I)
    Canvas->TextOut(Start.Left + LineH * static_cast<int32_t>(I), Start.Top, Parts[I]);
  Canvas->SelectClipRgn(HadClip ? &Old : nullptr);
  Canvas->SetTextAlign(Align);
  Canvas->SetBkMode(Mode);
  Canvas->Font()->SetOrientation(SavedOrientation);
  // The sort arrow comes last, after clipping, alignment and orientation have been put back, so it
  // is neither turned nor cut to the text's area.
  const TSortSettings* S = FSortSettings.get();
  if (ShouldDrawSortIndicator(ACol, ARow) && S->Column() == RCol)
    DrawSortIndicator(Canvas, RCol, R.Right - 10, R.Top + 8);
}

// ---------------------------------------------------------------- the graphic

// The node button at the row's level, and the tree line through it: down
// to the next row when that row is indented (unless this node is
// contracted and the next row stands less deep), up from the row above when
// that one is indented as deep.
void TCellDrawing::Node()
{
  const TCellNode* CN = Grid.FCellNode.get();
  if (Grid.FPrintingGraphics) {
    // On paper every node look prints as one mark: a square 2 mm wide in
    // the node colour, centred, with a minus, and a plus when contracted.
    constexpr int32_t Side = 20, Bar = 4;
    const int32_t L = R.Left + (R.Width() - Side) / 2, T = R.Top + (R.Height() - Side) / 2;
    Canvas->Pen()->SetColor(CN->NodeColor());
    Canvas->Pen()->SetWidth(2);
    Canvas->Brush()->SetStyle(bsClear);
    Canvas->Rectangle(L, T, L + Side, T + Side);
    Canvas->MoveTo(L + Bar, T + Side / 2);
    Canvas->LineTo(L + Side - Bar, T + Side / 2);
    // CellBoolean is the contracted state of a node here, on paper as on screen; it adds the
    // upright that turns the minus into a plus.
    if (Graphic->CellBoolean()) {
      Canvas->MoveTo(L + Side / 2, T + Bar);
      Canvas->LineTo(L + Side / 2, T + Side - Bar);
    }
    Canvas->Brush()->SetStyle(bsSolid);
    return;
  }
  const int32_t Indent = CN->NodeIndent();
  const int32_t Own = Grid.NodeIndent(ARow);
  const bool Contracted = Graphic->CellBoolean();
  const int32_t Mid = R.Top + (R.Bottom - R.Top) / 2;
  if (CN->ShowTree() && ARow >= Grid.FixedRows()) {
    Canvas->Pen()->SetColor(CN->TreeColor());
    Canvas->Pen()->SetWidth(1);
    // The line stands in the middle of the node's own indent step, moved by 2. With an Indent of
    // 12 and Own 24 it is at 24 - 12 + 6 + 2 = 20 from the left edge.
    const int32_t X = R.Left + Own - Indent + Indent / 2 + 2;
    // Past the last row the indent counts as 0, so no line leads out of the grid at the bottom.
    const int32_t Next = ARow + 1 < Grid.RowCount() ? Grid.NodeIndent(ARow + 1) : 0;
    // For a node at indent 24 followed by a row at 12, an open node draws the line down and a
    // contracted one does not. A next row at indent 0 ends the line in both cases.
    if (Next > 0 && !(Contracted && Next < Own)) {
      Canvas->MoveTo(X, Mid);
      Canvas->LineTo(X, R.Bottom);
    }
    if (ARow > 0 && Grid.NodeIndent(ARow - 1) >= Own && Own > 0) {
      Canvas->MoveTo(X, R.Top);
      Canvas->LineTo(X, Mid);
    }
  }
  const int32_t Left = R.Left + Own - Indent / 2 - 4;
  TColor Back = Canvas->Brush()->Color();
  // Back fills the transparent parts of the glyphs below, so it has to be a real colour; clNone is
  // replaced by the fixed or the grid colour.
  if (Back == clNone)
    Back = Grid.FixedCols() > 0 ? Grid.FixedColor() : Grid.Color();
  const TMouseActions* MA = Grid.FMouseActions.get();
  const bool Selected = (AState & GridDrawBit(gdSelected)) && !MA->DisjunctRowSelect();
  // Under disjunct row selection the row's own mark decides, not the
  // framework's selection.
  const bool RowMarked = MA->DisjunctRowSelect() && (Grid.Options() & GridOptionBit(goRowSelect)) &&
                         ARow >= Grid.FixedRows() && ACol >= Grid.FixedCols() &&
                         Grid.RowSelected(Grid.RowSelectMarkIndex(ARow));
  // A selected row is painted in the selection colour, so the glyph's ground has to match or the
  // button would stand in a patch of another colour.
  if ((Selected && Grid.CanShowSelection()) || RowMarked)
    Back = Grid.SelectionColor();
  const TNodeType Type = CN->NodeType();
  // The 3D look paints the whole cell with a raised edge and does not return: the small button at
  // the end of the method is drawn on top of it.
  if (Type == cn3D) {
    Canvas->Brush()->SetColor(CN->Color());
    Canvas->FillRect(R);
    Canvas->Pen()->SetColor(clWhite);
    Canvas->MoveTo(R.Left, R.Bottom - 1);
    Canvas->LineTo(R.Left, R.Top);
    Canvas->LineTo(R.Right - 1, R.Top);
    Canvas->Pen()->SetColor(0x00808080);
    Canvas->LineTo(R.Right - 1, R.Bottom - 1);
    Canvas->LineTo(R.Left, R.Bottom - 1);
  }
  if (Type == cnLeaf) {
    // The leaf is 12 pixels at a scale of 1 and grows with it, to 18 at 1.5. The bottom is
    // computed from the top plus Side, so that halving an odd size loses no pixel.
    const auto Side = static_cast<int32_t>(std::lround(12 * Grid.FDPIScale));
    const TRect Box{Left, Mid - Side / 2, Left + Side, Mid - Side / 2 + Side};
    DrawBitmapResourceTransp(
        Canvas, Back, Box, Contracted ? QStringLiteral("ZOGLEAFCLOSE") : QStringLiteral("ZOGLEAFOPEN"), Grid.FDPIScale);
    return;
  }
  if (Type == cnXP) {
    // The start moves left as the glyph grows: the shift is 4 at a scale of 1, 2 at 1.5 and 0 at
    // 2.
    const auto Shift = 4 - static_cast<int32_t>(std::lround((Grid.FDPIScale - 1) * 4));
    const TRect Box{Left + Shift, Mid - 5, Left + Shift + 10, Mid + 5};
    DrawBitmapResourceTransp(Canvas, Back, Box, Contracted ? QStringLiteral("XPNODEC") : QStringLiteral("XPNODEO"),
                             Grid.FDPIScale);
    return;
  }
  const TBitmap* Glyph = Contracted ? CN->ContractGlyph() : CN->ExpandGlyph();
  // Both glyphs have to be filled; with one of them empty the node gets the drawn button at the
  // end instead, so that no state is left without a mark.
  if (Type == cnGlyph && !CN->ContractGlyph()->Empty() && !CN->ExpandGlyph()->Empty()) {
    const TRect Box{Left, Mid - Glyph->Height() / 2, Left + Glyph->Width(),
                    Mid - Glyph->Height() / 2 + Glyph->Height()};
    DrawBitmapTransp(Canvas, Glyph, Back, Box, 1.0);
    return;
  }
  const TRect Box{Left + 4, Mid - 4, Left + 12, Mid + 4};
  Canvas->Brush()->SetColor(CN->Color());
  Canvas->FillRect(Box);
  if (Type == cnFlat) {
    Canvas->Pen()->SetColor(CN->NodeColor());
    Canvas->Brush()->SetStyle(bsClear);
    // The frame reaches one pixel past Box to the right and below, which makes it 9 across and
    // puts the strokes at offset 4 in its middle. The clear brush keeps the face filled above.
    Canvas->Rectangle(Box.Left, Box.Top, Box.Right + 1, Box.Bottom + 1);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->MoveTo(Box.Left + 2, Box.Top + 4);
    Canvas->LineTo(Box.Left + 7, Box.Top + 4);
    if (Contracted) {
      Canvas->MoveTo(Box.Left + 4, Box.Top + 2);
      Canvas->LineTo(Box.Left + 4, Box.Top + 7);
    }
    return;
  }
  // A soft raised edge for a contracted node, a sunken one for an open one.
  const TColor Light = clWhite, Dark = 0x00808080;
  // The pen goes round the box in one stroke, first up the left side and along the top, then down
  // the right side and back along the bottom. Changing the colour halfway is what gives the raised
  // or sunken look.
  Canvas->Pen()->SetColor(Contracted ? Light : Dark);
  Canvas->MoveTo(Box.Left, Box.Bottom);
  Canvas->LineTo(Box.Left, Box.Top);
  Canvas->LineTo(Box.Right, Box.Top);
  Canvas->Pen()->SetColor(Contracted ? Dark : Light);
  Canvas->LineTo(Box.Right, Box.Bottom);
  Canvas->LineTo(Box.Left, Box.Bottom);
}

double TCellDrawing::CellNumber() const
{
  // The outcome of CellFloat is not looked at, so if it leaves V alone the bars and gauges get 0.
  double V = 0;
  Grid.CellFloat(RCol, ARow, V);
  return V;
}

TRect TCellDrawing::PicturePlace(int32_t X, int32_t Y, int32_t W, int32_t H) const
{
  // On screen a picture keeps its pixels. On paper the page's units are finer, so the size is
  // multiplied by the scale: 32 pixels at a scale of 3 become 96.
  const double F = Grid.FPrintingGraphics ? Grid.FDPIScale : 1.0;
  return TRect{X, Y, X + RoundInt32(W * F), Y + RoundInt32(H * F)};
}

// Pictures keep their own orientation in a grid laid out right to left:
// drawn the right way round where the layout shows their place.
void TCellDrawing::DrawPicture(int32_t X, int32_t Y, const TGraphic* Picture)
{
  // The drawing is passed as a function because the place may change in a mirrored layout; it has
  // to use At, not X and Y. On screen the picture keeps its own size, on paper it is stretched to
  // the scaled place.
  Grid.DrawUnmirrored(Canvas, PicturePlace(X, Y, Picture->Width(), Picture->Height()), [&](const TRect& At) {
    if (!Grid.FPrintingGraphics)
      Canvas->Draw(At.Left, At.Top, Picture);
    else
      Canvas->StretchDraw(At, Picture);
  });
}

void TCellDrawing::DrawListImage(TCustomImageList* Images, int32_t X, int32_t Y, int32_t Index)
{
  if (!Grid.FPrintingGraphics) {
    Grid.DrawUnmirrored(Canvas, TRect{X, Y, X + Images->Width(), Y + Images->Height()},
                        [&](const TRect& At) { Images->Draw(Canvas, At.Left, At.Top, Index, true); });
    return;
  }
  // The image on the grid's colour at its own size, then stretched.
  TBitmap B;
  B.SetSize(Images->Width(), Images->Height());
  // The transparent parts of the image show this ground once the bitmap is stretched onto the
  // page, so it has to be filled before the image is drawn.
  B.Canvas()->Brush()->SetColor(Grid.Color());
  B.Canvas()->FillRect(TRect{0, 0, Images->Width(), Images->Height()});
  Images->Draw(B.Canvas(), 0, 0, Index, true);
  Canvas->StretchDraw(PicturePlace(X, Y, Images->Width(), Images->Height()), &B);
}

void TCellDrawing::Bitmap()
{
  if (const TBitmap* B = BitmapOf(Graphic->CellBitmap())) {
    if (Grid.FPrintingGraphics) {
      // On paper the bitmap is copied whole into its place.
      ZogPrintBitmap(Canvas, PicturePlace(G.Left, G.Top, B->Width(), B->Height()), B);
      return;
    }
    TBitmap Copy;
    // The copy takes the cell's transparency setting, and the cell's own bitmap stays unchanged by
    // being drawn.
    Copy.Assign(const_cast<TBitmap*>(B));
    Copy.SetTransparent(Graphic->CellTransparent());
    DrawPicture(G.Left, G.Top, &Copy);
  }
}

void TCellDrawing::Icon()
{
  if (const TBitmap* B = BitmapOf(Graphic->CellIcon()))
    DrawPicture(G.Left, G.Top, B);
}

void TCellDrawing::ImageList()
{
  // GetCellImageList is asked with RCol, the column that the data calls use, not with the
  // displayed one.
  if (TCustomImageList* Images = Grid.GetCellImageList(RCol, ARow))
    DrawListImage(Images, G.Left, G.Top, Graphic->CellIndex());
}

void TCellDrawing::DataImage()
{
  TCustomImageList* Images = Grid.GetCellImageList(RCol, ARow);
  if (!Images)
    return;
  const String Text = Trim(Grid.GetCellEx(RCol, ARow));
  // An index of -1 stands for no image. Empty text, text that is no number and numbers outside the
  // list all draw nothing; " 2 " is trimmed and draws the third image.
  int32_t Index = -1;
  // The reset after a failed conversion makes sure that no partial result left in Index picks an
  // image.
  if (!Text.isEmpty() && !TryStrToInt(Text, Index))
    Index = -1;
  if (Index >= 0 && Index < Images->Count())
    DrawListImage(Images, G.Left, G.Top, Index);
}

// Moves a check box or radio button to where the text's alignment wants it and returns whether the
// cell can be edited. The callers turn that result into the enabled or disabled look. It changes
// G, so it has to run before the control is drawn.
bool TCellDrawing::PlaceControl(bool DataKind)
{
  // An alignment handler or column settings can give each cell its own alignment. Without them the
  // place that DrawCellGraphic worked out stands.
  if (Grid.OnGetAlignment || Grid.HasColumnsProp()) {
    const int32_t T = TextWidth;
    if (TextHAlign == taLeftJustify) {
      G.Left = R.Left + 1;
    } else if (TextHAlign == taRightJustify) {
      // The control stands left of right-aligned text, while a data control shows no text and goes
      // to the edge. With R.Right 100, a control of 15 and text of 30 it starts at 54, a data
      // control at 84. The maximum keeps it inside the left edge.
      const int32_t End = DataKind ? R.Right : R.Right - T;
      G.Left = std::max(R.Left + 1, End - GW - 1);
    } else {
      // The text is centred and the control put just before it. In a room of 100 with a control of
      // 16 and text of 30 that is 35 - 16 = 19; a data control is itself centred, at 42.
      G.Left = DataKind || T < 1 ? R.Left + std::max(0, R.Width() - GW) / 2
                                 : std::max(R.Left + 1, R.Left + std::max(0, R.Width() - T) / 2 - GW);
    }
    G.Right = G.Left + GW;
  }
  // GetCellReadOnly reports through CanEdit, where true means the cell can be edited. The start
  // value holds if the call leaves it alone.
  bool CanEdit = true;
  Grid.GetCellReadOnly(RCol, ARow, CanEdit);
  return CanEdit;
}

void TCellDrawing::CheckBox()
{
  // A row check box is placed as if the cell had no text, like a data check box.
  const bool CanEdit = PlaceControl(Graphic->CellType() == ctRowCheckBox);
  Grid.DrawCheck(Canvas, G, Graphic->CellBoolean(), CanEdit, Graphic->CellAngle() > 0,
                 Grid.FControlLook->ControlStyle(), false, cbUnchecked);
}

void TCellDrawing::DataCheckBox()
{
  const bool CanEdit = PlaceControl(true);
  // The state is not stored in the graphic: the box is checked when the cell's text equals the
  // column's true text exactly, and any other text, an empty one included, shows it unchecked.
  Grid.DrawCheck(Canvas, G, Grid.GetCellEx(RCol, ARow) == Grid.GetCheckTrue(RCol, ARow), CanEdit, false,
                 Grid.FControlLook->ControlStyle(), false, cbUnchecked);
}

void TCellDrawing::TriStateCheckBox()
{
  const bool CanEdit = PlaceControl(false);
  // The false for Checked has no effect, because TriState makes DrawCheck take the mark from the
  // state at the end of the call.
  Grid.DrawCheck(Canvas, G, false, CanEdit, Graphic->CellAngle() > 0, Grid.FControlLook->ControlStyle(), true,
                 Graphic->CellCheckBoxState());
}

void TCellDrawing::RadioButton()
{
  const bool CanEdit = PlaceControl(false);
  const TControlLook* L = Grid.FControlLook.get();
  // The move leaves a gap before the button, and the two lines below cut G down to the button from
  // the larger room that TCellPlacing::RadioButton asked for.
  G.Left += Grid.FXYOffset.X;
  G.Right = G.Left + L->RadioSize();
  G.Bottom = G.Top + L->RadioSize();
  // One button without captions: index 0 marks it, and -1 leaves it empty because there is no
  // caption to compare with the cell's text.
  Grid.DrawRadio(Canvas, G, RCol, ARow, false, !CanEdit, nullptr, false, Graphic->CellBoolean() ? 0 : -1, 1,
                 L->ControlStyle(), 1.0, false);
}

void TCellDrawing::Rotated()
{
  // A printed cell's rotated text is drawn by the print's text step, at the
  // print's font and place.
  if (!Grid.FPrintingGraphics)
    Grid.DrawRotatedText(Canvas, Graphic->CellAngle(), Grid.GetFormattedCell(RCol, ARow), ACol, RCol, ARow, Cell);
}

void TCellDrawing::RadioGroup()
{
  bool CanEdit = true;
  Grid.GetCellReadOnly(RCol, ARow, CanEdit);
  // The group is drawn in the whole room R, not in G. Without a list the count is 0 and DrawRadio
  // returns at once. CellBoolean lays the buttons side by side, and CellIndex is the chosen one,
  // with -1 for choice by text.
  TStringList* Choices = Grid.GetRadioStrings(RCol, ARow);
  const bool Selected = AState & GridDrawBit(gdSelected);
  Grid.DrawRadio(Canvas, R, RCol, ARow, Selected, !CanEdit, Choices, Graphic->CellBoolean(), Graphic->CellIndex(),
                 Choices ? Choices->Count() : 0, Grid.FControlLook->ControlStyle(), 1.0, false);
}

void TCellDrawing::Images()
{
  TCustomImageList* Images = Grid.GetCellImageList(RCol, ARow);
  if (!Images || !Graphic->Images())
    return;
  int32_t X = G.Left, Y = G.Top;
  // Placed at 0, 0, so Right and Bottom are the width and height of one image, already scaled when
  // printing. The step then fits the size that DrawListImage really draws.
  const TRect Step = PicturePlace(0, 0, Images->Width(), Images->Height());
  for (int32_t I = 0; I < Graphic->Images()->Count(); ++I) {
    DrawListImage(Images, X, Y, Graphic->Images()->GetInteger(I));
    (Graphic->CellBoolean() ? X : Y) += Graphic->CellBoolean() ? Step.Right : Step.Bottom;
  }
}

void TCellDrawing::DataPicture()
{
  if (const TGraphic* P = Grid.NamedPicture(RCol, ARow))
    DrawPicture(G.Left, G.Top, P);
}

void TCellDrawing::Picture()
{
  const auto* P = dynamic_cast<TPicture*>(Graphic->CellBitmap());
  if (!P || !P->Graphic() || P->Graphic()->Empty())
    return;
  TRect Place = G;
  // Without grid lines the picture moves over the room they would take, one pixel to the left here
  // and two up below; its size stays the same.
  if (!(Grid.Options() & GridOptionBit(goVertLine)))
    Place = TRect{Place.Left - 1, Place.Top, Place.Right - 1, Place.Bottom};
  if (!(Grid.Options() & GridOptionBit(goHorzLine)))
    Place = TRect{Place.Left, Place.Top - 2, Place.Right, Place.Bottom - 2};
  if (Grid.FPrintingGraphics) {
    // Paper knows no transparency: the picture is laid on the cell's
    // shading in a 24-bit bitmap of its own size, which is then stretched
    // into its place.
    const TGraphic* Picture = P->Graphic();
    TBitmap Flat;
    Flat.SetPixelFormat(pf24bit);
    Flat.SetSize(Picture->Width(), Picture->Height());
    // The shading leaves the last row of its rectangle: one row more
    // reaches the bitmap's bottom.
    RurDropDown::DrawGradient(Flat.Canvas(), Grid.FPrintShadeFrom, Grid.FPrintShadeTo, 64,
                              TRect{0, 0, Picture->Width(), Picture->Height() + 1}, false);
    // The picture goes on after the shading, so its transparent parts show the cell's colours and
    // not the bare bitmap.
    Flat.Canvas()->Draw(0, 0, Picture);
    // CellAngle holds the stretch mode of a picture. With noStretch it keeps its own size, scaled
    // for the page; in the other modes it fills the place worked out for it.
    if (Graphic->CellAngle() == noStretch)
      Place = PicturePlace(Place.Left, Place.Top, Picture->Width(), Picture->Height());
    Grid.DrawUnmirrored(Canvas, Place, [&](const TRect& At) { Canvas->StretchDraw(At, &Flat); });
    return;
  }
  if (Graphic->CellAngle() != noStretch)
    Grid.DrawUnmirrored(Canvas, Place, [&](const TRect& At) { Canvas->StretchDraw(At, P->Graphic()); });
  else
    DrawPicture(Place.Left, Place.Top, P->Graphic());
}

void TCellDrawing::FilePicture()
{
  if (const auto* P = dynamic_cast<TFilePicture*>(Graphic->CellBitmap()))
    P->DrawPicture(Canvas, G);
}

void TCellDrawing::Progress()
{
  const TControlLook* L = Grid.FControlLook.get();
  const int32_t MX = L->ProgressMarginX(), MY = L->ProgressMarginY();
  // The bar is measured from the whole cell, not from G, so the graphic's alignment has no
  // influence on it.
  TRect Bar{Cell.Left + 2, Cell.Top + 2, Cell.Right - 2, Cell.Bottom - 2};
  // A ProgressHeight below 1 lets the bar fill the cell's height. Otherwise it hangs from the top
  // with the scaled height: 10 at a scale of 1.5 is 15.
  if (L->ProgressHeight() >= 1)
    Bar.Bottom = Bar.Top + RoundInt32(L->ProgressHeight() * Grid.FDPIScale);
  const double V = CellNumber();
  const bool Themed =
      (L->ControlStyle() == csWinXP || L->ControlStyle() == csTheme) && DoThemeDrawing() && L->ProgressXP();
  if (Themed) {
    if (const HTHEME H = OpenThemeData(QStringLiteral("Progress"))) {
      const TRect Area{Bar.Left + MX, Bar.Top + MY, Bar.Right - MX, Bar.Bottom - MY};
      // The limits keep the filled part inside the frame: a cell value of 150 is drawn as 100 and
      // a negative one as 0.
      const double Part = std::clamp(V, 0.0, 100.0);
      DrawThemeBackground(H, Canvas, 1, 0, Area);
      // A value of 40 in an area 120 wide fills 48 pixels. A width of 0 is left out below, so an
      // empty bar shows just its frame.
      const int32_t W = RoundInt32(Part * Area.Width() / 100);
      if (W > 0)
        DrawThemeBackground(H, Canvas, 3, 1, TRect{Area.Left, Area.Top, Area.Left + W, Area.Bottom});
      CloseThemeData(H);
    }
    return;
  }
  const TColor Fg = Graphic->CellBitmapColor(), Bk = Graphic->CellIconColor();
  // A format text in the graphic brings its own range, kept in CellErrFrom and CellErrLen; without
  // one the bar runs from 0 to 100.
  const bool Formatted = !Graphic->CellText().isEmpty();
  // With CellBoolean set, CellIndex and CellAngle hold the two text colours. Otherwise each text
  // colour is the inverse of its ground, so that it can be read on both parts of the bar: 0x000080
  // gives 0xFFFF7F.
  const TColor FgText = Graphic->CellBoolean() ? static_cast<TColor>(Graphic->CellIndex()) : ColorToRGB(Fg) ^ 0xFFFFFF;
  const TColor BkText = Graphic->CellBoolean() ? static_cast<TColor>(Graphic->CellAngle()) : ColorToRGB(Bk) ^ 0xFFFFFF;
  // The bar's text uses the grid's font, whatever font the cell has set on the canvas before.
  Canvas->Font()->Assign(Grid.Font());
  DrawProgressLin(Canvas, Bar, Fg, FgText, Bk, BkText, V, MX, MY, Formatted ? Graphic->CellErrFrom() : 0,
                  Formatted ? Graphic->CellErrLen() : 100, Graphic->CellValue(), Graphic->CellText(),
                  L->ProgressBorderColor(), false);
}

void TCellDrawing::XPProgress()
{
  const TControlLook* L = Grid.FControlLook.get();
  const int32_t MX = L->ProgressMarginX(), MY = L->ProgressMarginY();
  const TRect Bar{Cell.Left + MX, Cell.Top + MY, Cell.Right - MX - 1, Cell.Bottom - MY - 1};
  // These two fields hold the limits of the range for this kind of cell, not an error position.
  const int32_t Min = Graphic->CellErrFrom(), Max = Graphic->CellErrLen();
  // An empty range shows nothing.
  if (Max == Min)
    return;
  const double V = CellNumber();
  // The fraction of the value is dropped first, and the division is done in double so that small
  // ranges keep their steps. A value of 35.7 between 10 and 60 gives 25 / 50, so 50 percent.
  const int32_t Perc = RoundInt32(std::abs(std::trunc(V) - Min) / double(Max - Min) * 100);
  const TGridProgressAppearance* P = Grid.FProgressAppearance.get();
  TGaugeSettings S;
  S.Level0Color = P->Level0Color();
  S.Level0ColorTo = P->Level0ColorTo();
  S.Level1Color = P->Level1Color();
  S.Level1ColorTo = P->Level1ColorTo();
  S.Level2Color = P->Level2Color();
  S.Level2ColorTo = P->Level2ColorTo();
  S.Level3Color = P->Level3Color();
  S.Level3ColorTo = P->Level3ColorTo();
  S.Level1Perc = P->Level1Perc();
  S.Level2Perc = P->Level2Perc();
  S.BorderColor = P->BorderColor();
  S.ShowBorder = P->ShowBorder();
  S.Stacked = P->Stacked();
  S.ShowPercentage = P->ShowPercentage();
  S.Font = Grid.Font();
  S.FontColor = P->CompleteFontColor();
  S.CompletionSmooth = P->CompletionSmooth();
  S.ShowGradient = P->ShowGradient();
  S.Steps = P->Steps();
  // Without a colour of its own the open part of the gauge takes the brush colour, so it blends
  // into the cell's ground.
  S.BackgroundColor = P->UnCompleteColor() == clNone ? Canvas->Brush()->Color() : P->UnCompleteColor();
  DrawGauge(Canvas, Bar, Perc, S);
}

void TCellDrawing::ProgressPie()
{
  // CellAngle is the value shown and CellErrFrom the colour for this kind of cell. The square of
  // 20 matches the size given by TCellPlacing::ProgressPie.
  DrawProgressPie(Canvas, TRect{G.Left, G.Top, G.Left + 20, G.Top + 20}, static_cast<TColor>(Graphic->CellErrFrom()),
                  Graphic->CellAngle(), false);
}

void TCellDrawing::RangeIndicator()
{
  const TControlLook* L = Grid.FControlLook.get();
  const int32_t MX = L->ProgressMarginX(), MY = L->ProgressMarginY();
  // The value is cut to a whole number towards zero, so 7.9 is drawn as 7 and -7.9 as -7.
  DrawRangeIndicator(Canvas, TRect{Cell.Left + MX, Cell.Top + MY, Cell.Right - MX, Cell.Bottom - MY},
                     static_cast<int32_t>(std::trunc(CellNumber())), Graphic->CellIndex(), Graphic->CellBoolean(),
                     Graphic->CellBitmapColor(), Graphic->CellIconColor());
}

void TCellDrawing::Button()
{
  const TControlLook* L = Grid.FControlLook.get();
  const int32_t ACol = Grid.DisplColIndex(RCol);
  const bool Expand = Graphic->CellType() == ctExpand;
  // The expand button ignores the place worked out for it and takes a square of 13 in the cell's
  // top-right corner.
  if (Expand)
    G = TRect{Cell.Right - 14, Cell.Top + 1, Cell.Right - 1, Cell.Top + 14};
  // Where the button stands, for the mouse to find it again.
  const TRect At = Grid.CellRect(ACol, ARow);
  // The button's offset from its cell is packed like the size in CellIndex, horizontal in the low
  // 16 bits, vertical in the high. An offset of 5 and 2 is stored as 131077. A negative offset
  // keeps its low 16 bits, so -1 becomes 65535, and a reader has to allow for that.
  const uint32_t DX = static_cast<uint32_t>(G.Left - At.Left) & 0xFFFF;
  const uint32_t DY = static_cast<uint32_t>(G.Top - At.Top) & 0xFFFF;
  // Drawing changes the graphic here, so a button that has not been drawn since it moved still has
  // its old place stored. A double holds any 32-bit number exactly.
  Graphic->SetCellValue(static_cast<double>((DY << 16) | DX));

  bool CanEdit = true;
  Grid.GetCellReadOnly(RCol, ARow, CanEdit);
  const bool Enabled = L->NoDisabledButtonLook() || CanEdit;
  TControlDrawStyle Style = L->FlatButton() ? cdsFlat : !DoThemeDrawing() ? cdsClassic : cdsXPTheme;
  // A flat grid with a background tone overrules both the flat and the theme setting.
  if (Grid.FFlat && Grid.FTones.Background.BrushColor != clNone)
    Style = cdsMetro;
  // Pressed comes before hover, so a button held down under the mouse shows as down. FHoverButton
  // holds displayed columns, which is why it is compared with ACol and not RCol.
  TControlState State = Graphic->CellBoolean()                                       ? csDown
                        : Grid.FHoverButton.X == ACol && Grid.FHoverButton.Y == ARow ? csHover
                                                                                     : csNormal;
  // A button that cannot be edited loses its pressed and hover look, but the expand button keeps
  // them, because opening a row is possible without editing.
  if (!Enabled && !Expand)
    State = csDisabled;
  // The caption passed is empty: glyph and text are drawn further down, where the glyph can take
  // its share of the room first.
  DrawButton(Canvas, G, Style, State, Grid.FTones, L->ButtonPrefix(), String());
  // The content of a pressed button moves one pixel right and down; the frame was drawn before the
  // shift and stays.
  if (State == csDown)
    G = TRect{G.Left + 1, G.Top + 1, G.Right + 1, G.Bottom + 1};

  if (Expand) {
    // Anything in CellVar other than a bool counts as closed, so a node that has not been set yet
    // can be drawn. The chevron points up when open and down when closed.
    const bool Open = std::holds_alternative<bool>(Graphic->CellVar()) && std::get<bool>(Graphic->CellVar());
    Canvas->Pen()->SetColor(clBlack);
    Canvas->Pen()->SetWidth(1);
    const int32_t R = Cell.Right, T = Cell.Top;
    const std::array<TPoint, 3> Chevron =
        Open ? std::array<TPoint, 3>{TPoint{R - 10, T + 8}, {R - 7, T + 5}, {R - 3, T + 9}}
             : std::array<TPoint, 3>{TPoint{R - 10, T + 5}, {R - 7, T + 8}, {R - 3, T + 4}};
    Canvas->Polyline(Chevron);
    return;
  }

  const String Caption = Graphic->CellText();
  if (Graphic->CellType() == ctBitButton) {
    if (const TBitmap* Glyph = BitmapOf(Graphic->CellBitmap()); Glyph && !Glyph->Empty()) {
      TBitmap Copy;
      Copy.Assign(const_cast<TBitmap*>(Glyph));
      Copy.SetTransparent(true);
      // The glyph is centred in height: 16 in a button of 24 leaves 4 above. When that is less
      // than 1 it starts 3 below the top edge.
      int32_t Gap = (G.Height() - Glyph->Height()) / 2;
      if (Gap < 1)
        Gap = 3;
      // With a caption the glyph goes to the left, and G shrinks by its width and 4 so that the
      // text is centred in what remains. Without a caption it is centred, unless it is as wide as
      // the button.
      if (!Caption.isEmpty() || Glyph->Width() >= G.Width()) {
        Canvas->Draw(G.Left + 3, G.Top + Gap, &Copy);
        G.Left += Glyph->Width() + 4;
      } else {
        Canvas->Draw(G.Left + (G.Width() - Glyph->Width()) / 2, G.Top + Gap, &Copy);
      }
    }
  }
  if (Caption.isEmpty())
    return;
  // A carriage return in the caption switches from one line to wrapped lines. Without ButtonPrefix
  // an ampersand is drawn as a character instead of underlining the next one.
  uint32_t Flags = (Caption.contains(u'\r') ? DT_WORDBREAK : DT_SINGLELINE) | DT_CENTER | DT_VCENTER | DT_END_ELLIPSIS;
  if (!L->ButtonPrefix())
    Flags |= DT_NOPREFIX;
  const TColor SavedFont = Canvas->Font()->Color();
  // In the metro style the text colour comes from the tone of the button's state, so each state
  // keeps its own pair of ground and text colour.
  if (Style == cdsMetro) {
    const TColorTone& T = State == csHover      ? Grid.FTones.Hover
                          : State == csDown     ? Grid.FTones.Selected
                          : State == csDisabled ? Grid.FTones.Disabled
                                                : Grid.FTones.Background;
    Canvas->Font()->SetColor(T.TextColor);
  } else {
    Canvas->Font()->SetColor(State == csDisabled ? clGrayText : clBtnText);
  }
  const int32_t Mode = Canvas->SetBkMode(TRANSPARENT);
  TRect T{G.Left + 1, G.Top, G.Right, G.Bottom};
  Canvas->DrawText(Caption, T, Flags);
  Canvas->SetBkMode(Mode);
  Canvas->Font()->SetColor(SavedFont);
}

void TCellDrawing::Interface()
{
  // The object draws itself and gets the grid, row and data column to look up what it needs. Its
  // rectangle reaches one pixel beyond the cell at the left and top.
  if (auto* Source = dynamic_cast<ICellGraphicSource*>(Graphic->CellBitmap()))
    Source->Draw(Canvas, TRect{Cell.Left - 1, Cell.Top - 1, Cell.Right, Cell.Bottom}, &Grid,
                 AState & GridDrawBit(gdSelected), ARow, RCol);
}

void TCellDrawing::Shape()
{
  // For a shape CellAngle holds the kind of shape and CellIndex the first of its two colours.
  DrawShape(Canvas, G.Left, G.Top, G.Width() - 1, G.Height() - 1, static_cast<TCellShape>(Graphic->CellAngle()),
            static_cast<TColor>(Graphic->CellIndex()), Graphic->CellBitmapColor());
}

void TCellDrawing::Rating()
{
  double V = 0;
  try {
    // The number is cut down to halves, not rounded: 3.7 becomes 7 / 2 = 3.5. A text that is no
    // number raises in GetFloats and counts as no stars, so that painting goes on.
    V = std::trunc(Grid.GetFloats(RCol, ARow) * 2) / 2;
  } catch (const ERurGridError&) {
    V = 0;
  }
  const TColor Full = static_cast<TColor>(Graphic->CellIndex()), Empty = Graphic->CellBitmapColor();
  // With a value of 3.5 stars 1 to 3 are full, star 4 is drawn empty and then gets a half star
  // over it, since 3 < 3.5 < 4, and star 5 stays empty.
  for (int32_t I = 1; I <= Graphic->CellAngle(); ++I) {
    const int32_t X = G.Left + (I - 1) * 18;
    DrawShape(Canvas, X, G.Top, 16, 16, csStar, I > V ? Empty : Full, I > V ? Empty : Full);
    if (I - 1 < V && V < I)
      DrawShape(Canvas, X, G.Top, 16, 16, csHalfStar, Full, Full);
  }
}

void TCellDrawing::CommentMarker(const TRect& Room)
{
  // For a picture cell the text of the graphic counts as a comment too, because the picture itself
  // leaves it unused.
  const bool Has =
      !Graphic->CellComment().isEmpty() || (Graphic->CellType() == ctPicture && !Graphic->CellText().isEmpty());
  if (!Has || (Grid.FPrintingGraphics && !Grid.PrintSettings()->PrintComments()))
    return;
  if (Grid.FPrintingGraphics) {
    // On paper: a red triangle in the cell's top-right corner, its sides
    // 8 screen pixels in the page's units.
    const int32_t Side = RoundInt32(8 * Grid.FDPIScale);
    const TPoint Corner[] = {{Room.Right - Side, Room.Top}, {Room.Right, Room.Top}, {Room.Right, Room.Top + Side}};
    Canvas->Pen()->SetColor(clRed);
    Canvas->Brush()->SetColor(clRed);
    Canvas->Brush()->SetStyle(bsSolid);
    Canvas->Polygon(Corner);
    return;
  }
  // The graphic's own colour applies to a real comment; a picture's text is marked in the colour
  // of the control look. With clNone there is no marker.
  const TColor C = !Graphic->CellComment().isEmpty() ? Graphic->CommentColor() : Grid.FControlLook->CommentColor();
  if (C == clNone)
    return;
  // Adding the offsets undoes the inset that GraphicCellRect made, so the triangle sits in the
  // corner of the cell and not of the inner room.
  const int32_t X = Room.Right + Grid.FXYOffset.X, Y = Room.Top - Grid.FXYOffset.Y;
  const TPoint Corner[] = {{X - 8, Y + 1}, {X - 3, Y + 1}, {X - 3, Y + 6}};
  Canvas->Pen()->SetColor(C);
  Canvas->Brush()->SetColor(C);
  Canvas->Brush()->SetStyle(bsSolid);
  Canvas->Polygon(Corner);
  // The triangle needed its own brush colour; the canvas is left with the grid's colour.
  Canvas->Brush()->SetColor(Grid.Color());
}

TRect TZurEvoderOzod::GraphicCellRect(const TCellGraphic* Graphic, const TRect& Cell) const
{
  // Kinds that fill their cell get all of it. For the others an FXYOffset of 2 by 2 takes one
  // pixel off each side.
  if (CellKindOf(Graphic->CellType()).FillsCell)
    return Cell;
  return TRect{Cell.Left + FXYOffset.X - 1, Cell.Top + FXYOffset.Y - 1, Cell.Right - FXYOffset.X + 1,
               Cell.Bottom - FXYOffset.Y + 1};
}

// Turns the graphic's alignment into the rectangle G, first across and then down, and hands it to
// the drawer of the cell's kind. GW and GH are the graphic's size and TextWidth the room the text
// needs. RCol is the column for reading cell data, ACol the displayed one.
void TZurEvoderOzod::DrawCellGraphic(TCanvas* Canvas, TCellGraphic* Graphic, int32_t ACol, int32_t RCol, int32_t ARow,
                                     const TRect& Cell, int32_t TextWidth, TVAlignment TextVAlign,
                                     TGridDrawState AState, int32_t GW, int32_t GH)
{
  const TCellKind& Kind = CellKindOf(Graphic->CellType());
  const TRect R = GraphicCellRect(Graphic, Cell);
  // Two more pixels between the text and a graphic beside it.
  const int32_t T = TextWidth > 0 ? TextWidth + 2 : 0;
  const TAlignment TextHAlign = GetCellAlignment(RCol, ARow).first;
  // G starts as the whole room, so haFull and vaFull need no work and each switch changes just its
  // own direction.
  TRect G = R;
  switch (Graphic->CellHAlign()) {
  case haRight:
    G.Left = R.Right - GW - 1;
    G.Right = R.Right - 1;
    break;
  case haCenter:
    // A graphic that is too wide to be centred is placed at the left instead, so that its start
    // stays visible. In a room of 100 a width of 40 starts at 30.
    if (GW < R.Width()) {
      G.Left = R.Left + (R.Width() - GW) / 2;
      G.Right = G.Left + GW;
      break;
    }
    [[fallthrough]];
  case haLeft:
    G.Left = R.Left + 1;
    G.Right = R.Left + GW + 1;
    break;
  case haBeforeText:
    // Graphic and text are aligned as one block. In a room from 0 to 100 with T 32 and GW 16 the
    // graphic starts at 1, 52 or 26 for left, right and centred text.
    G.Left = TextHAlign == taLeftJustify    ? R.Left + 1
             : TextHAlign == taRightJustify ? R.Right - T - GW
                                            : R.Left + (R.Width() - T - GW) / 2;
    // With a text too long for the cell the two formulas above give a place left of the room; this
    // brings the graphic back to the edge.
    G.Left = std::max(G.Left, R.Left + 1);
    G.Right = G.Left + GW;
    break;
  case haAfterText:
    // The mirror of the case before: with the same numbers the graphic starts at 32, 83 or 58,
    // behind the text.
    G.Left = TextHAlign == taLeftJustify    ? R.Left + T
             : TextHAlign == taRightJustify ? R.Right - GW - 1
                                            : std::max(R.Left + 1, R.Left + T + (R.Width() - T - GW) / 2);
    G.Right = G.Left + GW;
    break;
  case haFull:
    break;
  }
  TCellVAlign VAlign = Graphic->CellVAlign();
  // The graphic follows the text when this cell's vertical alignment differs from the grid's
  // general one; as long as the two agree, the graphic's own setting counts.
  if (Kind.FollowsTextVAlign && FVAlignment != TextVAlign)
    VAlign = TextVAlign == vtaTop ? vaTop : TextVAlign == vtaCenter ? vaCenter : vaBottom;
  switch (VAlign) {
  case vaBottom:
    G.Top = R.Bottom - GH - 1;
    G.Bottom = R.Bottom - 1;
    break;
  case vaCenter:
    // As across, a graphic higher than the room is not centred but starts at the top.
    if (GH < R.Height()) {
      G.Top = R.Top + (R.Height() - GH) / 2;
      G.Bottom = G.Top + GH;
      break;
    }
    [[fallthrough]];
  case vaTop:
  case vaAboveText:
    G.Top = R.Top + 1;
    G.Bottom = R.Top + 1 + GH;
    break;
  case vaUnderText:
    // Flush with the bottom edge, without the pixel that vaBottom leaves free.
    G.Top = R.Bottom - GH;
    G.Bottom = R.Bottom;
    break;
  case vaFull:
    break;
  }

  // The values are matched to the members of TCellDrawing by position, and several neighbours
  // share a type, so a changed order could compile and still draw wrongly.
  TCellDrawing Draw{*this, Canvas, Graphic, ACol, RCol, ARow, Cell, R, G, T, TextHAlign, AState, GW};
  // A kind without a drawer still gets its comment marker below.
  if (Kind.Draw)
    (Draw.*Kind.Draw)();
  // Over the graphic's room as placed here, whatever the drawer made of it.
  if (!Kind.NoCommentMarker)
    Draw.CommentMarker(R);
}
