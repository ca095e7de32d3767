// The grid's colour styles, colour tones, the older schemes and following
// the Office theme.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridCellEditors.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/rurutil.h"
#include "grid/core/CellNode.h"
#include "grid/core/GridSettings.h"
#include "grid/edit/GridCombo.h"
#include "grid/edit/GridDatePicker.h"
#include "grid/edit/GridEditBtn.h"
#include "grid/edit/GridSpin.h"
#include "platform/Application.h"
#include "platform/Bitmap.h"
#include "platform/Graphics.h"
#include "platform/Resources.h"

#include <QBuffer>
#include <QImage>
#include <QPainter>

#include <optional>

namespace {

// A colour cell of the style table the style leaves as it finds it.
constexpr TColor StyleKeep = 0x2FFFFFFF;

// Chosen per row and acted on in ApplyStyleRow's switch. sgKeepMirror is there for
// gsOffice2007Silver, whose row gives no mirror colours of its own and whose footer then reads the
// mirror end back from the grid.
enum TStyleGrad : uint8_t {
  sgKeep,       // gradient left alone
  sgNoMirror,   // from -> to, mirror none
  sgMirror,     // from -> to, mirror from -> to
  sgKeepMirror, // from -> to, mirror as it stands
  sgOneColour   // the four take one colour
};

} // namespace

// One style as data, so that ApplyStyleRow can put any of them on with the same steps. K works as
// "leave alone" only where ApplyStyleRow tests for it: in Sel, SelTo and Border. The line, footer
// and active-cell colours are written untested, so a row with K in them must also set OnlyCommon.
struct TZurEvoderOzod::TStyleRow {
  TRurGridStyle Style;
  int32_t Look; // -1: unchanged
  TStyleGrad Grad;
  // Colours are TColor values, blue in the high byte and red in the low one: 0x00FCE1CB is blue
  // FC, green E1, red CB, a light blue. Under sgOneColour just GradFrom is read, and the zeros in
  // the other three are fillers, not black.
  TColor GradFrom, GradTo, MirrorFrom, MirrorTo;
  TColor ActiveFrom, ActiveTo;
  // Sel decides for all three: with K there, SelText and SelTo are not looked at and the selection
  // stays as the common start set it.
  TColor Sel, SelText, SelTo;
  int32_t SelStyle; // -1: as the common start left it
  TColor Line, FixedLine;
  TColor Footer, FooterTo; // FooterTo StyleKeep + 1: the mirror end as it stands
  bool ControlLookGrad;    // ControlLook from/to: the gradient, else none
  TColor Border;
  // Needed by rows whose colour cells are K throughout, gsCustom and gsTerminal; without it K
  // itself would be passed on as a colour.
  bool OnlyCommon; // steps 1 and 2 only
};

namespace {

constexpr TColor K = StyleKeep;
// A second marker, distinct from K and from clNone, because clNone is a real choice for the
// footer's end colour and must still be passed on as such.
constexpr TColor MirrorEnd = StyleKeep + 1;

// clang-format off
const TZurEvoderOzod::TStyleRow* StyleTable()
{
  // Looked up by position, StyleTable()[Style], so the rows must stand in the order of
  // TRurGridStyle with no gaps. The Style cell takes no part in the lookup, but ApplyStyleRow
  // branches on it, so both must agree.
  static const TZurEvoderOzod::TStyleRow Rows[] = {
    {gsOffice2003Blue, glXP, sgNoMirror, 0x00FCE1CB, 0x00E0A57D, clNone, clNone, 0x0094E6FB, 0x001595EE,
     0x0094E6FB, clBlack, 0x001595EE, -1, 0x00C0C0C0, 0x00808080, 0x00FCE1CB, clNone, true, K, false},
    {gsOffice2003Silver, glXP, sgNoMirror, 0x00ECE2E1, 0x00B39698, clNone, clNone, 0x0094E6FB, 0x001595EE,
     0x0094E6FB, clBlack, 0x001595EE, -1, 0x00C0C0C0, 0x00808080, 0x00ECE2E1, clNone, true, K, false},
    {gsOffice2003Olive, glXP, sgNoMirror, 0x00CFF0EA, 0x008CC0B1, clNone, clNone, 0x0094E6FB, 0x001595EE,
     0x0094E6FB, clBlack, 0x001595EE, -1, 0x00C0C0C0, 0x00808080, 0x00CFF0EA, clNone, true, K, false},
    {gsOffice2003Classic, glXP, sgNoMirror, 0x00FFFFFF, 0x00CCD4D8, clNone, clNone, 0x00D8D5D4, 0x00D8D5D4,
     K, K, K, -1, 0x00C0C0C0, 0x00808080, 0x00FFFFFF, clNone, false, K, false},
    {gsOffice2007Luna, glOffice2007, sgNoMirror, 0x00FBF9F6, 0x00E8DBD2, clNone, clNone, 0x009DD8F9, 0x005EC1F1,
     0x005EC1F1, clBlack, K, ssOffice2007, 0x00F1EDEB, 0x00D1BBA4, 0x00FBF9F6, clNone, true, K, false},
    {gsOffice2007Obsidian, glOffice2007, sgNoMirror, 0x00F7F7F7, 0x00DEDEDE, clNone, clNone, 0x009DD8F9,
     0x005EC1F1, 0x005EC1F1, clBlack, K, -1, 0x00E5D7D0, 0x00808080, 0x00F7F7F7, clNone, true, K, false},
    {gsWindowsXP, glXP, sgNoMirror, clBtnFace, clBtnFace, clNone, clNone, clBtnFace, clBtnFace,
     K, K, K, -1, 0x00C0C0C0, 0x00808080, clBtnFace, clNone, false, K, false},
    {gsWhidbey, -1, sgNoMirror, 0x00FFFFFF, clBtnFace, clNone, clNone, 0x0094E6FB, 0x001595EE,
     K, K, K, -1, 0x00C0C0C0, 0x00808080, 0x00FFFFFF, clNone, false, K, false},
    {gsCustom, -1, sgKeep, K, K, K, K, K, K, K, K, K, -1, K, K, K, K, false, K, true},
    {gsOffice2007Silver, glOffice2007, sgKeepMirror, 0x00F3F3F1, 0x00CAC9C8, K, K, 0x0099CCFF, 0x00699CFF,
     0x0095C7F5, clBlack, K, -1, 0x00E5D7D0, 0x00808080, 0x00F3F3F1, MirrorEnd, true, K, false},
    {gsWindowsVista, glVista, sgMirror, 0x00FFFFFF, 0x00FFFFFF, 0x00FAF8F7, 0x00F4F2F1, 0x00FDF8F1, 0x00FCEFD5,
     0x00EACAB6, clBlack, K, ssVista, 0x00ECECF0, 0x00D4D2D1, 0x00FFFFFF, 0x00F4F2F1, false, K, false},
    {gsWindows7, glWin7, sgMirror, 0x00FDFCFA, 0x00FAF0E6, 0x00F4E6DC, 0x00F7E9DD, 0x00FCEBDC, 0x00FCDBC1,
     0x00EACAB6, clBlack, K, ssWin7, 0x00ECECF0, 0x00D4D2D1, 0x00FDFCFA, 0x00F7E9DD, false, K, false},
    {gsTerminal, glStandard, sgKeep, K, K, K, K, K, K, K, K, K, -1, K, K, K, K, false, K, true},
    {gsOffice2010Blue, glOffice2007, sgOneColour, 0x00F5E7DA, 0, 0, 0, 0x005BD5FF, 0x0071EFFF,
     0x00FFDBB7, clBlack, K, -1, 0x00C0C0C0, 0x00C7B0A0, 0x00F5E7DA, 0x00F5E7DA, false, K, false},
    {gsOffice2010Silver, glOffice2007, sgOneColour, 0x00E8E3DF, 0, 0, 0, 0x005BD5FF, 0x0071EFFF,
     0x00FFDBB7, clBlack, K, -1, 0x00C0C0C0, 0x00BAB5B1, 0x00E8E3DF, 0x00E8E3DF, false, K, false},
    {gsOffice2010Black, glOffice2007, sgOneColour, 0x006A6A6A, 0, 0, 0, 0x005BD5FF, 0x0071EFFF,
     0x00FFDBB7, clBlack, K, -1, 0x00C0C0C0, 0x00444444, 0x006A6A6A, 0x006A6A6A, false, K, false},
    {gsWindows8, glOffice2007, sgOneColour, 0x00F7F6F5, 0, 0, 0, 0x00F7F6F5, 0x00F7F6F5,
     0x00DAA026, clWhite, K, -1, 0x00DCDBDA, 0x00DCDBDA, 0x00F7F6F5, 0x00F7F6F5, false, 0x00E4E3E2, false},
    {gsOffice2013white, glOffice2007, sgOneColour, 0x00EEEEEE, 0, 0, 0, 0x00EEEEEE, 0x00EEEEEE,
     0x00DAA026, clWhite, K, -1, 0x00D4D4D4, 0x00D4D4D4, 0x00EEEEEE, 0x00EEEEEE, false, 0x00D4D4D4, false},
    {gsOffice2013LightGray, glOffice2007, sgOneColour, 0x00FAFAFA, 0, 0, 0, 0x00FAFAFA, 0x00FAFAFA,
     0x00DAA026, clWhite, K, -1, 0x00C6C6C6, 0x00C6C6C6, 0x00FAFAFA, 0x00FAFAFA, false, 0x00C6C6C6, false},
    {gsOffice2013Gray, glOffice2007, sgOneColour, 0x00F3F3F3, 0, 0, 0, 0x00F3F3F3, 0x00F3F3F3,
     0x00DAA026, clWhite, K, -1, 0x00ABABAB, 0x00ABABAB, 0x00F3F3F3, 0x00F3F3F3, false, 0x00ABABAB, false},
    {gsWindows10, glOffice2007, sgOneColour, 0x00F7F6F5, 0, 0, 0, 0x00F7F6F5, 0x00F7F6F5,
     0x00DAA026, clWhite, K, -1, 0x00DCDBDA, 0x00DCDBDA, 0x00F7F6F5, 0x00F7F6F5, false, 0x00E4E3E2, false},
    {gsOffice2016white, glOffice2007, sgOneColour, 0x00FFFFFF, 0, 0, 0, 0x00E1E1E1, 0x00E1E1E1,
     0x00C6C6C6, clBlack, K, -1, 0x00D4D4D4, 0x00D5D5D5, 0x00FFFFFF, 0x00FFFFFF, false, 0x00ABABAB, false},
    {gsOffice2016Gray, glOffice2007, sgOneColour, 0x006A6A6A, 0, 0, 0, 0x00262626, 0x00262626,
     0x00C6C6C6, clBlack, K, -1, 0x00D4D4D4, 0x00D3D3D3, 0x006A6A6A, 0x006A6A6A, false, 0x00999999, false},
    {gsOffice2016Black, glOffice2007, sgOneColour, 0x00252525, 0, 0, 0, 0x00646464, 0x00646464,
     0x00C6C6C6, clBlack, K, -1, 0x00D4D4D4, 0x00B0B0B0, 0x00252525, 0x00252525, false, 0x00999999, false},
  };
  return Rows;
}
// clang-format on

// The fixed-cell hover and down colours (From, To, MirrorFrom, MirrorTo,
// Border) and the sort-header colours (HeaderColor = HeaderColorTo,
// HeaderMirrorColor, HeaderMirrorColorTo) of the later styles.
struct TStyleHoverDown {
  // From, To, MirrorFrom, MirrorTo, Border, matching by index the HoverFields list in
  // ApplyHoverDown. K may stand in single cells here and leaves that field of the control look
  // alone.
  TColor Hover[5];
  // Same order as Hover, but written without a test for K, so each cell needs a real colour.
  TColor Down[5];
  // Whether the header is coloured is decided by the first cell alone, so it is either three
  // colours or three K.
  TColor Header[3]; // K: left alone
};

// The flat-style check and radio glyphs: a thin square or ring, filled
// with a tick or a dot when on.
QImage MetroGlyph(bool Radio, bool On)
{
  // An opaque format: transparency comes from the ground colour and not from an alpha channel.
  QImage I(15, 15, QImage::Format_RGB32);
  I.fill(QColor(0xFF, 0x00, 0xFF)); // the transparent ground (bottom-left pixel)
  QPainter P(&I);
  // Smoothed edges would mix the line with the magenta ground, and such in-between pixels no
  // longer equal the transparent colour and would show as a pink fringe.
  P.setRenderHint(QPainter::Antialiasing, false);
  const QColor Line(0x5A, 0x5A, 0x5A);
  P.setPen(Line);
  P.setBrush(Qt::white);
  if (Radio) {
    // With a pen one pixel wide the outline reaches from pixel 1 to 13, which leaves a ring of
    // ground one pixel wide inside the 0 to 14 of the image.
    P.drawEllipse(QRect(1, 1, 12, 12));
    if (On) {
      P.setPen(Qt::NoPen);
      P.setBrush(QColor(0x33, 0x33, 0x33));
      // Drawn without a pen, the dot covers pixels 4 to 10 and so is centred on pixel 7, the
      // middle of the image.
      P.drawEllipse(QRect(4, 4, 7, 7));
    }
  } else {
    P.drawRect(QRect(1, 1, 12, 12));
    if (On) {
      P.setPen(QPen(QColor(0x33, 0x33, 0x33), 2, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
      const QPoint Tick[] = {QPoint(4, 7), QPoint(6, 10), QPoint(11, 4)};
      P.drawPolyline(Tick, 3);
    }
  }
  // The painter has to let go of the image before the pixel below is written directly and the
  // image is returned.
  P.end();
  // The corner pixel stays the ground colour for the transparent drawing.
  I.setPixel(0, 14, qRgb(0xFF, 0x00, 0xFF));
  return I;
}

// The two choices are template arguments so that each glyph gets a function without parameters,
// which can be handed to RegisterResource as it is.
template <bool Radio, bool On>
QByteArray MetroGlyphPng()
{
  QByteArray Data;
  QBuffer B(&Data);
  B.open(QIODevice::WriteOnly);
  // PNG keeps pixels exactly, so the magenta ground comes back unchanged after decoding; a lossy
  // format would blur it and spoil the transparent colour.
  MetroGlyph(Radio, On).save(&B, "PNG");
  return Data;
}

// The value is not the point: its initialiser runs with the other namespace-scope ones at start-up
// and so enters the four names that SetColorTones later asks for. What is registered are the
// functions that make the PNG data, not the data.
const bool MetroGlyphsRegistered = [] {
  RegisterResource("BITMAP", QStringLiteral("metrocheckon"), MetroGlyphPng<false, true>);
  RegisterResource("BITMAP", QStringLiteral("metrocheckoff"), MetroGlyphPng<false, false>);
  RegisterResource("BITMAP", QStringLiteral("metroradioon"), MetroGlyphPng<true, true>);
  RegisterResource("BITMAP", QStringLiteral("metroradiooff"), MetroGlyphPng<true, false>);
  return true;
}();

// Into keeps what it held when the name is not found or its data cannot be decoded; no error is
// reported.
void LoadGlyphResource(TBitmap& Into, const char* Name)
{
  const std::optional<QByteArray> Data = FindResourceData("BITMAP", QString::fromLatin1(Name));
  QImage Image;
  if (Data && Image.loadFromData(*Data))
    Into.SetImage(Image);
}

} // namespace

// ---------------------------------------------------------------- styles

void TZurEvoderOzod::SetStyle(TRurGridStyle Style) { SetStyleAndAppColor(Style, clNone); }

// First puts selection, sort header, fonts and control look back to a known state, then lays the
// style's row over it. The reset lets a row leave cells at K without inheriting them from the
// style before. AppColor matters just to the Office 2016 styles.
void TZurEvoderOzod::SetStyleAndAppColor(TRurGridStyle Style, TColor AppColor)
{
  // The common start.
  SetSelectionColor(clHighlight);
  // Rows with K in SelTo count on this. gsOffice2007Luna sets the selection to 0x005EC1F1 and
  // leaves the second colour clNone.
  SetSelectionColorTo(clNone);
  SetSelectionMirrorColor(clNone);
  SetSelectionMirrorColorTo(clNone);
  SetSelectionTextColor(clHighlightText);
  // Stands for the rows with SelStyle -1; gsOffice2007Luna, gsWindowsVista and gsWindows7 replace
  // it.
  SetSelectionStyle(ssDefault);
  FSortSettings->SetHeaderColor(clNone);
  FSortSettings->SetHeaderColorTo(clNone);
  FSortSettings->SetHeaderMirrorColor(clNone);
  FSortSettings->SetHeaderMirrorColorTo(clNone);
  FActiveCellFont->SetColor(clWindowText);
  // Undoes the white fixed text that gsOffice2016Gray and gsOffice2016Black set; otherwise it
  // would stay on when changing to a light style.
  FFixedFont->SetColor(clBlack);
  // Has to come before the row, since ApplyStyleRow and ApplyHoverDown write their colours into
  // this same object.
  FControlLook->Init();
  // Keeps the index inside the table, whose last row is gsOffice2016Black. A style added behind it
  // needs a row and a new bound here; a value above the bound gets the common start alone.
  if (Style <= gsOffice2016Black)
    ApplyStyleRow(StyleTable()[Style], AppColor);
  Invalidate();
}

// The order matters: look, then gradient, then the colours that may read the gradient back, and
// last the hover and down colours.
void TZurEvoderOzod::ApplyStyleRow(const TStyleRow& S, TColor AppColor)
{
  // Goes first because a look can bring settings of its own, which the row's colours must
  // override.
  if (S.Look >= 0)
    SetLook(static_cast<TGridLook>(S.Look));
  // gsCustom has no look either, so it ends up with just the common start; gsTerminal ends with
  // the start and glStandard.
  if (S.OnlyCommon)
    return;
  switch (S.Grad) {
  case sgKeep:
    break;
  case sgNoMirror:
  case sgMirror:
  case sgKeepMirror:
    SetZURGrad(fgFrom, S.GradFrom);
    SetZURGrad(fgTo, S.GradTo);
    // For sgKeepMirror the mirror pair stays as it is at this point, after SetLook, and the footer
    // below picks up its end.
    if (S.Grad != sgKeepMirror) {
      SetZURGrad(fgMirrorFrom, S.MirrorFrom);
      SetZURGrad(fgMirrorTo, S.MirrorTo);
    }
    break;
  case sgOneColour:
    // One colour everywhere: the fixed cells have no hover gradient of
    // their own until the hover table below gives one.
    for (TFixedGradient W : {fgHoverFrom, fgHoverTo, fgHoverMirrorFrom, fgHoverMirrorTo, fgHoverBorder})
      FZURGrad[W] = clNone;
    for (TFixedGradient W : {fgFrom, fgTo, fgMirrorFrom, fgMirrorTo})
      SetZURGrad(W, S.GradFrom);
    // The control look gets just the mirror pair here. Its From and To become clNone further down,
    // since the sgOneColour rows all have ControlLookGrad false.
    FControlLook->SetFixedGradient(fgMirrorFrom, S.GradFrom);
    FControlLook->SetFixedGradient(fgMirrorTo, S.GradFrom);
    break;
  }
  SetActiveCellColor(S.ActiveFrom);
  SetActiveCellColorTo(S.ActiveTo);
  // Relies on the enum order: Blue, Silver and Olive are the first three. gsOffice2003Classic
  // falls outside, which makes no difference as its Sel is K.
  const bool Office2003 = S.Style <= gsOffice2003Olive;
  if (S.Sel != StyleKeep) {
    if (Office2003) {
      // Written without the setters' repaint: the whole grid repaints last.
      FSelectionColor = S.Sel;
      FSelectionTextColor = S.SelText;
      if (S.SelTo != StyleKeep)
        FSelectionColorTo = S.SelTo;
    } else {
      SetSelectionColor(S.Sel);
      SetSelectionTextColor(S.SelText);
      if (S.SelTo != StyleKeep)
        SetSelectionColorTo(S.SelTo);
    }
  }
  // The test comes before the cast because -1 is a marker and not a selection style.
  if (S.SelStyle >= 0)
    SetSelectionStyle(static_cast<TGridSelectionStyle>(S.SelStyle));
  SetGridLineColor(S.Line);
  SetGridFixedLineColor(S.FixedLine);
  FSearchFooter->SetColor(S.Footer);
  // MirrorEnd is resolved only now, once look and gradient are in place; read earlier, it would
  // give the mirror end of the style before.
  FSearchFooter->SetColorTo(S.FooterTo == MirrorEnd ? FZURGrad[fgMirrorTo] : S.FooterTo);
  // Written in either case, so a row without ControlLookGrad clears the pair instead of leaving
  // it.
  FControlLook->SetFixedGradient(fgFrom, S.ControlLookGrad ? S.GradFrom : clNone);
  FControlLook->SetFixedGradient(fgTo, S.ControlLookGrad ? S.GradTo : clNone);
  if (S.Border != StyleKeep)
    SetBorderColor(S.Border);
  if (S.Style == gsOffice2016white)
    FActiveCellFont->SetColor(AppColor);
  // Both styles have dark fixed cells, 0x006A6A6A and 0x00252525, on which the black text of the
  // common start would be hard to read.
  if (S.Style == gsOffice2016Gray || S.Style == gsOffice2016Black) {
    FFixedFont->SetColor(clWhite);
    FActiveCellFont->SetColor(clWhite);
  }
  // Must follow the gradient step, which for sgOneColour sets the grid's hover fields to clNone
  // and would otherwise wipe what is set here.
  ApplyHoverDown(S.Style, S.GradFrom, AppColor);
}

// Picks one hover table by style and writes it to the control look, then colours the sort header.
// Styles without a table, such as the Office 2003 ones or gsOffice2007Silver, return early and
// keep the clNone header from the common start.
void TZurEvoderOzod::ApplyHoverDown(TRurGridStyle Style, TColor GradColor, TColor AppColor)
{
  static const TStyleHoverDown Luna = {{0x00E4E2DF, 0x00DBD3CD, 0x00DBD3CD, 0x00D2C5BC, 0x00B79F87},
                                       {0x00E4C19D, 0x00E4C19D, 0x00E4C19D, 0x00E4C19D, 0x00E4C19D},
                                       {K, K, K}};
  static const TStyleHoverDown Vista = {{0x00FFF7E3, 0x00FFF7E3, 0x00FFEDBD, 0x00FBE7B7, 0x00E3C993},
                                        {0x00F9E4BC, 0x00F9E4BC, 0x00F7D68D, 0x00F5D18A, 0x00AE904F},
                                        {0x00FCF9F2, 0x00F9F1E1, 0x00F6ECD8}};
  static const TStyleHoverDown Win7 = {{0x00FEFBF8, 0x00FAF2ED, 0x00F4E4D7, 0x00E8D2C1, K},
                                       {0x00F1E8DD, 0x00F1E4D8, 0x00ECDBCF, 0x00EDDCCF, 0x00D5BCAA},
                                       {0x00FCF9F2, 0x00F9F1E1, 0x00F6ECD8}};
  static const TStyleHoverDown Office2010 = {{0x006BDFFF, 0x00AFEFFF, 0x00AFEFFF, 0x00E6FCFF, 0x003ABFE8},
                                             {0x005BD5FF, 0x0064E0FF, 0x0064E0FF, 0x0071EFFF, 0x00308AC2},
                                             {K, K, K}};
  static const TStyleHoverDown Windows8 = {{0x00F7EFE8, 0x00F7EFE8, 0x00F7EFE8, 0x00F7EFE8, 0x00F9CEA4},
                                           {0x00F7E0C9, 0x00F7E0C9, 0x00F7E0C9, 0x00F7E0C9, 0x00E4A262},
                                           {0x00F7F6F5, 0x00F7F6F5, 0x00F7F6F5}};
  // The header takes the style's own gradient colour, so this row is made
  // afresh for each style.
  const TStyleHoverDown Office2013 = {{0x00FCF0E4, 0x00FCF0E4, 0x00FCF0E4, 0x00FCF0E4, 0x00EAB47E},
                                      {0x00FCE2C8, 0x00FCE2C8, 0x00FCE2C8, 0x00FCE2C8, 0x00E59D56},
                                      {GradColor, GradColor, GradColor}};
  // Worked out on each call, also when AppColor is clNone, but used just by the Office 2016 row
  // below.
  const TColor H = ChangeColor(AppColor, -60), D = ChangeColor(AppColor, -20);
  const TStyleHoverDown Office2016 = {
      {H, H, H, H, 0x00B1B1B1}, {D, D, D, D, 0x00ABABAB}, {GradColor, GradColor, GradColor}};

  // May point at a static table or at one of the two local rows, so it must not outlive this call.
  const TStyleHoverDown* T = nullptr;
  // The three Office 2010 styles share one hover table and differ in the header alone. Their
  // colour is kept here and takes the place of all three header cells.
  TColor Header2010 = K;
  switch (Style) {
  case gsOffice2007Luna:
    T = &Luna;
    break;
  case gsWindowsVista:
    T = &Vista;
    break;
  case gsWindows7:
    T = &Win7;
    break;
  case gsOffice2010Blue:
    Header2010 = 0x00D6CEC7;
    T = &Office2010;
    break;
  case gsOffice2010Silver:
    Header2010 = 0x00AAAAAA;
    T = &Office2010;
    break;
  case gsOffice2010Black:
    Header2010 = 0x00BABABA;
    T = &Office2010;
    break;
  case gsWindows8:
  case gsWindows10:
    T = &Windows8;
    break;
  case gsOffice2013white:
  case gsOffice2013LightGray:
  case gsOffice2013Gray:
    T = &Office2013;
    break;
  case gsOffice2016white:
  case gsOffice2016Gray:
  case gsOffice2016Black:
    T = &Office2016;
    break;
  default:
    return;
  }
  static constexpr TFixedGradient HoverFields[] = {fgHoverFrom, fgHoverTo, fgHoverMirrorFrom, fgHoverMirrorTo,
                                                   fgHoverBorder};
  static constexpr TFixedGradient DownFields[] = {fgDownFrom, fgDownTo, fgDownMirrorFrom, fgDownMirrorTo, fgDownBorder};
  for (int I = 0; I < 5; ++I) {
    if (T->Hover[I] != K)
      FControlLook->SetFixedGradient(HoverFields[I], T->Hover[I]);
    FControlLook->SetFixedGradient(DownFields[I], T->Down[I]);
  }
  // Stands after the loop so that these are the last values written to the grid's hover fields.
  if (Style == gsWindows7) {
    // The grid's own hover colours differ from the control look's here.
    const TColor Grid7[] = {0x00FDF8F3, 0x00F9F3EF, clNone, clNone, 0x00EEE8E3};
    for (int I = 0; I < 5; ++I)
      FZURGrad[HoverFields[I]] = Grid7[I];
  }
  // For gsOffice2010Blue all three become 0x00D6CEC7. For gsWindowsVista they are the table's own:
  // 0x00FCF9F2 for both header ends, then 0x00F9F1E1 to 0x00F6ECD8 for the mirror.
  const TColor Header[3] = {Header2010 != K ? Header2010 : T->Header[0], Header2010 != K ? Header2010 : T->Header[1],
                            Header2010 != K ? Header2010 : T->Header[2]};
  if (Header[0] != K) {
    FSortSettings->SetHeaderColor(Header[0]);
    FSortSettings->SetHeaderColorTo(Header[0]);
    FSortSettings->SetHeaderMirrorColor(Header[1]);
    FSortSettings->SetHeaderMirrorColorTo(Header[2]);
  }
}

void TZurEvoderOzod::SetComponentStyle(TZURStyle AStyle) { SetComponentStyleAndAppColor(AStyle, clNone); }

// Wraps SetStyleAndAppColor with what belongs to the whole component: the remembered style, the
// editors, the scroll bars and the window.
void TZurEvoderOzod::SetComponentStyleAndAppColor(TZURStyle AStyle, TColor AppColor)
{
  FStyle = AStyle;
  // The cast needs TZURStyle and TRurGridStyle to number their styles alike.
  SetStyleAndAppColor(static_cast<TRurGridStyle>(AStyle), AppColor);
  // A themed look applied on the way names its own style; the one asked
  // for is the one the grid and its editors have.
  FStyle = AStyle;
  FLookEditorsXP = false;
  if (!(ComponentState() & csDesigning))
    FCellEditors->SetEditorsStyle();
  // SetColorTones switches to ssMetro scroll bars; a preset style takes them back to normal, while
  // tsCustom lets them stay.
  if (AStyle != tsCustom && FScrollType == ssMetro)
    SetScrollType(ssNormal);
  if (HandleAllocated())
    StyleUpdated();
}

// ---------------------------------------------------------------- colour tones

void TZurEvoderOzod::SetColorTones(const TColorTones& ATones)
{
  // The tones are spread by role: Foreground for fixed cells and footers, Background for normal
  // cells and resting buttons, Selected for the selection and pressed buttons, Hover for buttons
  // under the mouse.
  FTones = ATones;
  // Before the colours, so that whatever the look sets is overridden by the tones.
  SetLook(glClassic);
  SetFlat(true);
  SetScrollType(ssMetro);

  SetFixedColor(ATones.Foreground.BrushColor);
  FFixedFont->SetColor(ATones.Foreground.TextColor);
  FFixedFont->SetName(GetMetroFont());
  Font()->SetName(GetMetroFont());
  SetColor(ATones.Background.BrushColor);
  Font()->SetColor(ATones.Background.TextColor);

  SetSelectionColor(ATones.Selected.BrushColor);
  SetSelectionTextColor(ATones.Selected.TextColor);
  // A second colour left from an earlier style would turn the flat selection into a gradient.
  SetSelectionColorTo(clNone);

  SetGridLineColor(0x00E6E6E6);
  SetGridFixedLineColor(ChangeColorPerc(ATones.Foreground.BrushColor, -20));
  SetBorderStyle(bsNone);

  FControlLook->SetControlStyle(csGlyph);
  // One bitmap serves all four glyphs, so each load must stay directly before the setter that
  // takes it.
  TBitmap Glyph;
  LoadGlyphResource(Glyph, "metrocheckon");
  FControlLook->SetCheckedGlyph(&Glyph);
  LoadGlyphResource(Glyph, "metrocheckoff");
  FControlLook->SetUnCheckedGlyph(&Glyph);
  LoadGlyphResource(Glyph, "metroradiooff");
  FControlLook->SetRadioOffGlyph(&Glyph);
  LoadGlyphResource(Glyph, "metroradioon");
  FControlLook->SetRadioOnGlyph(&Glyph);

  if (!(ComponentState() & csDesigning)) {
    // The grid's own editors made so far draw their buttons in the tones.
    if (TZogEditButton* B = EditBtn() ? EditBtn()->Button() : nullptr) {
      B->SetButtonColor(ATones.Background.BrushColor);
      B->SetButtonColorHot(ATones.Hover.BrushColor);
      B->SetButtonColorDown(ATones.Selected.BrushColor);
      B->SetButtonBorderColor(ATones.Background.BorderColor);
    }
    // Spin and button are tested separately, as either can be null; a missing editor is skipped.
    TGridSpin* Spin = FCellEditors->MadeEditSpin();
    if (TZogSpinButton* B = Spin ? Spin->Button() : nullptr) {
      B->SetButtonColor(ATones.Background.BrushColor);
      B->SetButtonColorHot(ATones.Hover.BrushColor);
      B->SetButtonColorDown(ATones.Selected.BrushColor);
      B->SetButtonBorderColor(ATones.Background.BorderColor);
    }
    if (TGridCombo* Combo = EditCombo()) {
      Combo->ButtonColor = ATones.Background.BrushColor;
      Combo->ButtonColorHot = ATones.Hover.BrushColor;
      Combo->ButtonColorDown = ATones.Selected.BrushColor;
      Combo->ButtonBorderColor = ATones.Background.BorderColor;
      // The combo's frame melts into the grid's cells around it.
      Combo->SetBorderColor(Color());
      Combo->SetFlat(true);
    }
    if (TGridDatePicker* Date = FCellEditors->MadeEditDate()) {
      Date->ButtonColor = ATones.Background.BrushColor;
      Date->ButtonColorHot = ATones.Hover.BrushColor;
      Date->ButtonColorDown = ATones.Selected.BrushColor;
      Date->ButtonBorderColor = ATones.Background.BorderColor;
      // The same brush that SetColor was given above, so the date editor's frame blends in as the
      // combo's does.
      Date->SetBorderColor(ATones.Background.BrushColor);
      Date->SetMetroStyle(true);
    }
    FCellEditors->SetEditorsTones();
  }

  FControlLook->SetFlatButton(true);
  FFloatingFooter->SetColor(ATones.Foreground.BrushColor);
  FSearchFooter->SetColor(ATones.Foreground.BrushColor);
  // Both ends alike, which leaves the footer flat.
  FSearchFooter->SetColorTo(ATones.Foreground.BrushColor);
  CellNode()->SetNodeType(cnFlat);
  Invalidate();
}

// ---------------------------------------------------------------- older schemes

void TZurEvoderOzod::SetTheme(TXPColorScheme Scheme)
{
  // The rows stand in the order of TXPColorScheme, which indexes them. The grid's gradient and
  // active-cell colours go straight into the fields, and this method itself calls no Invalidate.
  struct TScheme {
    TColor From, To, MirrorFrom, MirrorTo, Footer, FooterTo;
  };
  static const TScheme Schemes[] = {
      {0x00FFFFFF, clBtnFace, clNone, clNone, 0x00FFFFFF, 0x00FFD9B3},           // xpNone
      {0x00FCE1CB, 0x00E0A57D, clNone, clNone, 0x00FCE1CB, 0x00E0A57D},          // xpBlue
      {0x00CFF0EA, 0x008CC0B1, clNone, clNone, 0x00CFF0EA, 0x008CC0B1},          // xpGreen
      {0x00ECE2E1, 0x00B39698, clNone, clNone, 0x00ECE2E1, 0x00B39698},          // xpGray
      {0x00FFFFFF, 0x00FFFFFF, 0x00FAF8F7, 0x00F4F2F1, 0x00ECE2E1, 0x00B39698}}; // vistaAero
  // vistaAero is the last row, so a higher value would read past the table; it changes nothing.
  if (Scheme > vistaAero)
    return;
  const TScheme& S = Schemes[Scheme];
  // Turns system colours into fixed ones: clBtnFace of xpNone is stored as the RGB it has now and
  // does not follow a later change. The mirror pair is stored unconverted because clNone has to
  // remain recognisable as "no colour".
  FZURGrad[fgFrom] = ColorToRGB(S.From);
  FZURGrad[fgTo] = ColorToRGB(S.To);
  FZURGrad[fgMirrorFrom] = S.MirrorFrom;
  FZURGrad[fgMirrorTo] = S.MirrorTo;
  if (Scheme == xpNone) {
    FActiveCellColor = 0x00FFFFFF;
    FActiveCellColorTo = 0x00FFD9B3;
  } else {
    FActiveCellColor = 0x0094E6FB;
    FActiveCellColorTo = 0x001595EE;
  }
  // The control look takes the colours without passing them back.
  const bool None = Scheme == xpNone;
  // For xpNone the control look gets no gradient, although the grid itself keeps white to
  // clBtnFace.
  FControlLook->StoreFixedGradient(fgFrom, None ? clNone : S.From);
  FControlLook->StoreFixedGradient(fgTo, None ? clNone : S.To);
  FSearchFooter->SetColor(S.Footer);
  FSearchFooter->SetColorTo(S.FooterTo);
}

// ---------------------------------------------------------------- the Office theme

void TZurEvoderOzod::ThemeAdapt()
{
  if (ComponentState() & csDesigning)
    return;
  const TOfficeTheme Theme = GetOfficeTheme();
  // Acts on a change alone, so a style the user picked in the meantime survives repeated notices
  // of the same theme. An unknown theme leaves the style as it is.
  if (Theme != FOldOfficeTheme && Theme != otUnknown) {
    // Indexed by TOfficeTheme, whose order this must follow. It is not the order of the style
    // table, where Obsidian comes before the 2007 Silver.
    static const TZURStyle Styles[] = {
        tsOffice2003Blue,   tsOffice2003Silver, tsOffice2003Olive,    tsOffice2003Classic,
        tsOffice2007Luna,   tsOffice2007Silver, tsOffice2007Obsidian, tsOffice2010Blue,
        tsOffice2010Silver, tsOffice2010Black,  tsOffice2013White,    tsOffice2013LightGray,
        tsOffice2013Gray,   tsOffice2016White,  tsOffice2016Gray,     tsOffice2016Black};
    SetComponentStyle(Styles[Theme]);
  }
  // Unknown is remembered too: after Blue, unknown, Blue the last step counts as a change and sets
  // the Blue style again.
  FOldOfficeTheme = Theme;
}

void TZurEvoderOzod::SetAutoThemeAdapt(bool Value)
{
  if (Value == FAutoThemeAdapt)
    return;
  FAutoThemeAdapt = Value;
  FSearchFooter->SetAutoThemeAdapt(Value);
  if (Value) {
    // Done even while the grid is loading or has no window; just the registration further down
    // waits for those.
    ThemeAdapt();
    Invalidate();
  }
  // A grid being read registers once it is whole (Loaded); one being
  // designed follows no theme.
  if ((ComponentState() & (csDesigning | csLoading)) || !HandleAllocated())
    return;
  if (Value)
    ThemeNotified();
  else
    ThemeUnregister();
}

void TZurEvoderOzod::ThemeNotified()
{
  // The notifier tells the grid's message window of theme changes.
  if (FThemeRegistered || !FGridWindow)
    return;
  // The flag tested above keeps the window from being registered twice, since both
  // SetAutoThemeAdapt and loading can lead here.
  ThemeNotifier(Application)->RegisterWindow(FGridWindow->Handle());
  FThemeRegistered = true;
}

void TZurEvoderOzod::ThemeUnregister()
{
  // The handle is read from the message window, so this must run while FGridWindow still exists;
  // without it nothing is unregistered and the flag stays set.
  if (!FThemeRegistered || !FGridWindow)
    return;
  ThemeNotifier(Application)->UnRegisterWindow(FGridWindow->Handle());
  FThemeRegistered = false;
}
