// Colour styles, colour tones, the older schemes and the Office theme.
#include "grid/core/ZurEvoderOzod.h"
#include "grid/base/RurStyleIF.h"

#include "grid/base/GridBehaviour.h"
#include "grid/base/rurutil.h"
#include "grid/core/CellNode.h"
#include "grid/core/GridSettings.h"
#include "grid/core/tests/PaintedGrid.h"
#include "grid/edit/GridCombo.h"
#include "grid/edit/GridDropDownLink.h"
#include "grid/edit/GridDatePicker.h"
#include "grid/edit/GridEditBtn.h"
#include "grid/edit/GridSpin.h"
#include "platform/tests/QtTestApp.h"
#include "platform/Bitmap.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/tests/GoldenImage.h"

#include <QFile>
#include <QScopeGuard>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <vector>

namespace {

// What a style writes, by the style table.
struct StyleCase {
  TRurGridStyle Style;
  TGridLook Look;
  // GradFrom and GradTo are compared after ColorToRGB, so they may name a system colour such as
  // clBtnFace. The mirror pair is compared as it stands, with clNone where the style has no second
  // gradient half.
  TColor GradFrom, GradTo, MirrorFrom, MirrorTo;
  TColor Active, ActiveTo;
  TColor Sel, SelText;
  TGridSelectionStyle SelStyle;
  TColor Line, FixedLine;
  // In the table below Footer repeats GradFrom and FooterTo repeats MirrorTo, so a style without
  // mirror colours also has clNone here. A row that changes one of them normally needs the other
  // changed as well.
  TColor Footer, FooterTo;
  // Either both repeat GradFrom and GradTo, or both are clNone; no row gives only one of them.
  TColor ControlLookFrom, ControlLookTo;
};

// The rows are filled by position, so their values must follow the field order of StyleCase. A
// colour field added in the middle would shift the later colours without a compile error wherever
// the types still fit.
const StyleCase StyleCases[] = {
    {gsOffice2003Blue, glXP, 0x00FCE1CB, 0x00E0A57D, clNone, clNone, 0x0094E6FB, 0x001595EE, 0x0094E6FB, clBlack,
     ssDefault, 0x00C0C0C0, 0x00808080, 0x00FCE1CB, clNone, 0x00FCE1CB, 0x00E0A57D},
    {gsOffice2003Olive, glXP, 0x00CFF0EA, 0x008CC0B1, clNone, clNone, 0x0094E6FB, 0x001595EE, 0x0094E6FB, clBlack,
     ssDefault, 0x00C0C0C0, 0x00808080, 0x00CFF0EA, clNone, 0x00CFF0EA, 0x008CC0B1},
    {gsOffice2003Classic, glXP, 0x00FFFFFF, 0x00CCD4D8, clNone, clNone, 0x00D8D5D4, 0x00D8D5D4, clHighlight,
     clHighlightText, ssDefault, 0x00C0C0C0, 0x00808080, 0x00FFFFFF, clNone, clNone, clNone},
    {gsOffice2007Luna, glOffice2007, 0x00FBF9F6, 0x00E8DBD2, clNone, clNone, 0x009DD8F9, 0x005EC1F1, 0x005EC1F1,
     clBlack, ssOffice2007, 0x00F1EDEB, 0x00D1BBA4, 0x00FBF9F6, clNone, 0x00FBF9F6, 0x00E8DBD2},
    {gsWindowsVista, glVista, 0x00FFFFFF, 0x00FFFFFF, 0x00FAF8F7, 0x00F4F2F1, 0x00FDF8F1, 0x00FCEFD5, 0x00EACAB6,
     clBlack, ssVista, 0x00ECECF0, 0x00D4D2D1, 0x00FFFFFF, 0x00F4F2F1, clNone, clNone},
    {gsWindows7, glWin7, 0x00FDFCFA, 0x00FAF0E6, 0x00F4E6DC, 0x00F7E9DD, 0x00FCEBDC, 0x00FCDBC1, 0x00EACAB6, clBlack,
     ssWin7, 0x00ECECF0, 0x00D4D2D1, 0x00FDFCFA, 0x00F7E9DD, clNone, clNone},
    {gsOffice2010Black, glOffice2007, 0x006A6A6A, 0x006A6A6A, 0x006A6A6A, 0x006A6A6A, 0x005BD5FF, 0x0071EFFF,
     0x00FFDBB7, clBlack, ssOffice2007, 0x00C0C0C0, 0x00444444, 0x006A6A6A, 0x006A6A6A, clNone, clNone},
    {gsWindows10, glOffice2007, 0x00F7F6F5, 0x00F7F6F5, 0x00F7F6F5, 0x00F7F6F5, 0x00F7F6F5, 0x00F7F6F5, 0x00DAA026,
     clWhite, ssOffice2007, 0x00DCDBDA, 0x00DCDBDA, 0x00F7F6F5, 0x00F7F6F5, clNone, clNone},
    {gsOffice2016Black, glOffice2007, 0x00252525, 0x00252525, 0x00252525, 0x00252525, 0x00646464, 0x00646464,
     0x00C6C6C6, clBlack, ssOffice2007, 0x00D4D4D4, 0x00B0B0B0, 0x00252525, 0x00252525, clNone, clNone},
    {gsOffice2003Silver, glXP, 0x00ECE2E1, 0x00B39698, clNone, clNone, 0x0094E6FB, 0x001595EE, 0x0094E6FB, clBlack,
     ssDefault, 0x00C0C0C0, 0x00808080, 0x00ECE2E1, clNone, 0x00ECE2E1, 0x00B39698},
    {gsOffice2007Obsidian, glOffice2007, 0x00F7F7F7, 0x00DEDEDE, clNone, clNone, 0x009DD8F9, 0x005EC1F1, 0x005EC1F1,
     clBlack, ssOffice2007, 0x00E5D7D0, 0x00808080, 0x00F7F7F7, clNone, 0x00F7F7F7, 0x00DEDEDE},
    {gsWindowsXP, glXP, clBtnFace, clBtnFace, clNone, clNone, clBtnFace, clBtnFace, clHighlight, clHighlightText,
     ssDefault, 0x00C0C0C0, 0x00808080, clBtnFace, clNone, clNone, clNone},
    {gsWhidbey, glXP, 0x00FFFFFF, clBtnFace, clNone, clNone, 0x0094E6FB, 0x001595EE, clHighlight, clHighlightText,
     ssDefault, 0x00C0C0C0, 0x00808080, 0x00FFFFFF, clNone, clNone, clNone},
    {gsOffice2007Silver, glOffice2007, 0x00F3F3F1, 0x00CAC9C8, clNone, clNone, 0x0099CCFF, 0x00699CFF, 0x0095C7F5,
     clBlack, ssOffice2007, 0x00E5D7D0, 0x00808080, 0x00F3F3F1, clNone, 0x00F3F3F1, 0x00CAC9C8},
    {gsOffice2010Blue, glOffice2007, 0x00F5E7DA, 0x00F5E7DA, 0x00F5E7DA, 0x00F5E7DA, 0x005BD5FF, 0x0071EFFF, 0x00FFDBB7,
     clBlack, ssOffice2007, 0x00C0C0C0, 0x00C7B0A0, 0x00F5E7DA, 0x00F5E7DA, clNone, clNone},
    {gsOffice2010Silver, glOffice2007, 0x00E8E3DF, 0x00E8E3DF, 0x00E8E3DF, 0x00E8E3DF, 0x005BD5FF, 0x0071EFFF,
     0x00FFDBB7, clBlack, ssOffice2007, 0x00C0C0C0, 0x00BAB5B1, 0x00E8E3DF, 0x00E8E3DF, clNone, clNone},
    {gsWindows8, glOffice2007, 0x00F7F6F5, 0x00F7F6F5, 0x00F7F6F5, 0x00F7F6F5, 0x00F7F6F5, 0x00F7F6F5, 0x00DAA026,
     clWhite, ssOffice2007, 0x00DCDBDA, 0x00DCDBDA, 0x00F7F6F5, 0x00F7F6F5, clNone, clNone},
    {gsOffice2013white, glOffice2007, 0x00EEEEEE, 0x00EEEEEE, 0x00EEEEEE, 0x00EEEEEE, 0x00EEEEEE, 0x00EEEEEE,
     0x00DAA026, clWhite, ssOffice2007, 0x00D4D4D4, 0x00D4D4D4, 0x00EEEEEE, 0x00EEEEEE, clNone, clNone},
    {gsOffice2013LightGray, glOffice2007, 0x00FAFAFA, 0x00FAFAFA, 0x00FAFAFA, 0x00FAFAFA, 0x00FAFAFA, 0x00FAFAFA,
     0x00DAA026, clWhite, ssOffice2007, 0x00C6C6C6, 0x00C6C6C6, 0x00FAFAFA, 0x00FAFAFA, clNone, clNone},
    {gsOffice2013Gray, glOffice2007, 0x00F3F3F3, 0x00F3F3F3, 0x00F3F3F3, 0x00F3F3F3, 0x00F3F3F3, 0x00F3F3F3, 0x00DAA026,
     clWhite, ssOffice2007, 0x00ABABAB, 0x00ABABAB, 0x00F3F3F3, 0x00F3F3F3, clNone, clNone},
    {gsOffice2016white, glOffice2007, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF, 0x00E1E1E1, 0x00E1E1E1,
     0x00C6C6C6, clBlack, ssOffice2007, 0x00D4D4D4, 0x00D5D5D5, 0x00FFFFFF, 0x00FFFFFF, clNone, clNone},
    {gsOffice2016Gray, glOffice2007, 0x006A6A6A, 0x006A6A6A, 0x006A6A6A, 0x006A6A6A, 0x00262626, 0x00262626, 0x00C6C6C6,
     clBlack, ssOffice2007, 0x00D4D4D4, 0x00D3D3D3, 0x006A6A6A, 0x006A6A6A, clNone, clNone},
};

} // namespace

// Runs the whole table through SetStyle and reads back every property a row describes, so a wrong
// colour is reported with the property it landed in.
TEST(Styles, EachStyleWritesItsRow)
{
  for (const StyleCase& C : StyleCases) {
    // The rows carry no name, so a failure is identified by the numeric value of the style's
    // enumerator.
    SCOPED_TRACE(static_cast<int>(C.Style));
    // Each row needs a new grid, because some styles keep what they find. Office 2007 Silver set
    // after Office 2010 Blue would keep the mirror colour 0x00F5E7DA, where its row here expects
    // clNone.
    TZurEvoderOzod G(nullptr);
    G.SetStyle(C.Style);
    EXPECT_EQ(G.Look(), C.Look);
    // The grid returns these two gradient ends as plain RGB. For gsWindowsXP the row says
    // clBtnFace, so the expected value has to be resolved first or the comparison would fail.
    EXPECT_EQ(G.ZURGrad(fgFrom), ColorToRGB(C.GradFrom));
    EXPECT_EQ(G.ZURGrad(fgTo), ColorToRGB(C.GradTo));
    EXPECT_EQ(G.ZURGrad(fgMirrorFrom), C.MirrorFrom);
    EXPECT_EQ(G.ZURGrad(fgMirrorTo), C.MirrorTo);
    // From here on system colours are expected unresolved: gsWindowsXP must give clBtnFace itself
    // as the active cell and footer colour, and clHighlight as the selection.
    EXPECT_EQ(G.ActiveCellColor(), C.Active);
    EXPECT_EQ(G.ActiveCellColorTo(), C.ActiveTo);
    EXPECT_EQ(G.SelectionColor(), C.Sel);
    EXPECT_EQ(G.SelectionTextColor(), C.SelText);
    EXPECT_EQ(G.SelectionStyle(), C.SelStyle);
    EXPECT_EQ(G.GridLineColor(), C.Line);
    EXPECT_EQ(G.GridFixedLineColor(), C.FixedLine);
    EXPECT_EQ(G.SearchFooter()->Color(), C.Footer);
    EXPECT_EQ(G.SearchFooter()->ColorTo(), C.FooterTo);
    EXPECT_EQ(G.ControlLook()->FixedGradientFrom(), C.ControlLookFrom);
    EXPECT_EQ(G.ControlLook()->FixedGradientTo(), C.ControlLookTo);
  }
}

// Takes one grid through several styles in turn and samples values of each. The colours of the
// style before are still in the grid when the next is set, so a value that a style fails to write
// shows up as a leftover.
TEST(Styles, HoverDownAndHeaderColoursOfTheLaterStyles)
{
  TZurEvoderOzod G(nullptr);
  G.SetStyle(gsOffice2010Silver);
  EXPECT_EQ(G.ControlLook()->FixedGradientHoverFrom(), 0x006BDFFFu);
  EXPECT_EQ(G.ControlLook()->FixedGradientDownBorder(), 0x00308AC2u);
  EXPECT_EQ(G.ZURGrad(fgHoverBorder), 0x003ABFE8u);
  EXPECT_EQ(G.SortSettings()->HeaderColor(), 0x00AAAAAAu);
  EXPECT_EQ(G.SortSettings()->HeaderMirrorColorTo(), 0x00AAAAAAu);
  // The one-colour styles pass the gradient to the control look's mirror.
  EXPECT_EQ(G.ControlLook()->FixedGradientMirrorFrom(), 0x00E8E3DFu);

  // Windows 7: the grid's own hover colours differ from the control look's.
  G.SetStyle(gsWindows7);
  EXPECT_EQ(G.ControlLook()->FixedGradientHoverFrom(), 0x00FEFBF8u);
  EXPECT_EQ(G.ZURGrad(fgHoverFrom), 0x00FDF8F3u);
  // The grid's own hover gradient has no mirror half in this style, although the control look has
  // one (0x00F4E4D7 in the table of the next test). The two sets must not be copied from one
  // another.
  EXPECT_EQ(G.ZURGrad(fgHoverMirrorFrom), clNone);
  EXPECT_EQ(G.SortSettings()->HeaderColorTo(), 0x00FCF9F2u);
  EXPECT_EQ(G.SortSettings()->HeaderMirrorColor(), 0x00F9F1E1u);

  // The Office 2016 styles shade the application colour.
  G.SetStyleAndAppColor(gsOffice2016Gray, 0x00C08040);
  // The expected shades come from the same helper with the same application colour: -60 for
  // hovering and -20 for a pressed cell, so hovering moves further from the application colour
  // than pressing does.
  EXPECT_EQ(G.ControlLook()->FixedGradientHoverTo(), ChangeColor(0x00C08040, -60));
  EXPECT_EQ(G.ControlLook()->FixedGradientDownFrom(), ChangeColor(0x00C08040, -20));
  EXPECT_EQ(G.FixedFont()->Color(), clWhite);
  EXPECT_EQ(G.ActiveCellFont()->Color(), clWhite);
  EXPECT_EQ(G.BorderColor(), 0x00999999u);
  // A second application colour, so that a shade or font colour left from the call before would be
  // noticed.
  G.SetStyleAndAppColor(gsOffice2016white, 0x00123456);
  // Here the application colour is used for the font unchanged, while the gray style above writes
  // white whatever the application colour is.
  EXPECT_EQ(G.ActiveCellFont()->Color(), 0x00123456u);
  EXPECT_EQ(G.FixedFont()->Color(), clBlack);
}

// Every row of the fixed-cell hover, down and sort-header table, and the
// border colour of the styles that give one; None marks what a style
// leaves as the common start left it.
TEST(Styles, HoverDownHeaderAndBorderTable)
{
  // The marker cannot be clNone, since clNone is a real expectation: the header colours of
  // gsOffice2007Luna must be exactly that.
  constexpr TColor None = 0xFFFFFFFF;
  // Passed to every style in the loop, but only the O2016 family is computed from it. The other
  // families expect fixed literals, which also proves that those styles ignore the application
  // colour in the values checked.
  constexpr TColor App = 0x00C08040;
  const TColor H16 = ChangeColor(App, -60), D16 = ChangeColor(App, -20);
  // Hover, then down: From, To, MirrorFrom, MirrorTo, Border.
  struct Family {
    TColor Hover[5];
    // Unlike Hover, these values are compared without a look at None, so each family has to give
    // all five.
    TColor Down[5];
  };
  const Family Luna{{0x00E4E2DF, 0x00DBD3CD, 0x00DBD3CD, 0x00D2C5BC, 0x00B79F87},
                    {0x00E4C19D, 0x00E4C19D, 0x00E4C19D, 0x00E4C19D, 0x00E4C19D}};
  const Family Vista{{0x00FFF7E3, 0x00FFF7E3, 0x00FFEDBD, 0x00FBE7B7, 0x00E3C993},
                     {0x00F9E4BC, 0x00F9E4BC, 0x00F7D68D, 0x00F5D18A, 0x00AE904F}};
  // The hover border is left out of the comparison for this family; the other nine colours are
  // checked.
  const Family Win7{{0x00FEFBF8, 0x00FAF2ED, 0x00F4E4D7, 0x00E8D2C1, None},
                    {0x00F1E8DD, 0x00F1E4D8, 0x00ECDBCF, 0x00EDDCCF, 0x00D5BCAA}};
  const Family O2010{{0x006BDFFF, 0x00AFEFFF, 0x00AFEFFF, 0x00E6FCFF, 0x003ABFE8},
                     {0x005BD5FF, 0x0064E0FF, 0x0064E0FF, 0x0071EFFF, 0x00308AC2}};
  const Family Win8{{0x00F7EFE8, 0x00F7EFE8, 0x00F7EFE8, 0x00F7EFE8, 0x00F9CEA4},
                    {0x00F7E0C9, 0x00F7E0C9, 0x00F7E0C9, 0x00F7E0C9, 0x00E4A262}};
  const Family O2013{{0x00FCF0E4, 0x00FCF0E4, 0x00FCF0E4, 0x00FCF0E4, 0x00EAB47E},
                     {0x00FCE2C8, 0x00FCE2C8, 0x00FCE2C8, 0x00FCE2C8, 0x00E59D56}};
  const Family O2016{{H16, H16, H16, H16, 0x00B1B1B1}, {D16, D16, D16, D16, 0x00ABABAB}};
  // Header: HeaderColor (= HeaderColorTo), HeaderMirrorColor, HeaderMirrorColorTo.
  struct Row {
    TRurGridStyle Style;
    // Points to one of the families above, so styles with equal colours share one set: the three
    // Office 2013 styles all use O2013, and Windows 8 and 10 both use Win8. A change to a family
    // changes the expectation of each style using it.
    const Family* Colours;
    TColor Header[3];
    TColor Border;
  };
  const Row Rows[] = {
      {gsOffice2007Luna, &Luna, {clNone, clNone, clNone}, None},
      {gsWindowsVista, &Vista, {0x00FCF9F2, 0x00F9F1E1, 0x00F6ECD8}, None},
      {gsWindows7, &Win7, {0x00FCF9F2, 0x00F9F1E1, 0x00F6ECD8}, None},
      {gsOffice2010Blue, &O2010, {0x00D6CEC7, 0x00D6CEC7, 0x00D6CEC7}, None},
      {gsOffice2010Black, &O2010, {0x00BABABA, 0x00BABABA, 0x00BABABA}, None},
      {gsWindows8, &Win8, {0x00F7F6F5, 0x00F7F6F5, 0x00F7F6F5}, 0x00E4E3E2},
      {gsWindows10, &Win8, {0x00F7F6F5, 0x00F7F6F5, 0x00F7F6F5}, 0x00E4E3E2},
      {gsOffice2013white, &O2013, {0x00EEEEEE, 0x00EEEEEE, 0x00EEEEEE}, 0x00D4D4D4},
      {gsOffice2013LightGray, &O2013, {0x00FAFAFA, 0x00FAFAFA, 0x00FAFAFA}, 0x00C6C6C6},
      {gsOffice2013Gray, &O2013, {0x00F3F3F3, 0x00F3F3F3, 0x00F3F3F3}, 0x00ABABAB},
      {gsOffice2016white, &O2016, {0x00FFFFFF, 0x00FFFFFF, 0x00FFFFFF}, 0x00ABABAB},
      {gsOffice2016Black, &O2016, {0x00252525, 0x00252525, 0x00252525}, 0x00999999},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(static_cast<int>(R.Style));
    TZurEvoderOzod G(nullptr);
    G.SetStyleAndAppColor(R.Style, App);
    const TControlLook* L = G.ControlLook();
    // The getters are listed in the order of Family's arrays. The index in a failure message
    // follows it too: "hover 4" is the border, "hover 2" the start of the mirror gradient.
    const TColor Hover[5] = {L->FixedGradientHoverFrom(), L->FixedGradientHoverTo(), L->FixedGradientHoverMirrorFrom(),
                             L->FixedGradientHoverMirrorTo(), L->FixedGradientHoverBorder()};
    const TColor Down[5] = {L->FixedGradientDownFrom(), L->FixedGradientDownTo(), L->FixedGradientDownMirrorFrom(),
                            L->FixedGradientDownMirrorTo(), L->FixedGradientDownBorder()};
    const TColor Header[3] = {G.SortSettings()->HeaderColor(), G.SortSettings()->HeaderMirrorColor(),
                              G.SortSettings()->HeaderMirrorColorTo()};
    for (int I = 0; I < 5; ++I) {
      // Without this test a None entry would be compared as if it were a colour, and gsWindows7
      // would fail at its border.
      if (R.Colours->Hover[I] != None) {
        EXPECT_EQ(Hover[I], R.Colours->Hover[I]) << "hover " << I;
      }
      EXPECT_EQ(Down[I], R.Colours->Down[I]) << "down " << I;
    }
    for (int I = 0; I < 3; ++I)
      EXPECT_EQ(Header[I], R.Header[I]) << "header " << I;
    // The header's plain gradient has equal ends in these styles, so the table keeps one value for
    // both and the second end is checked here.
    EXPECT_EQ(G.SortSettings()->HeaderColorTo(), R.Header[0]);
    if (R.Border != None) {
      EXPECT_EQ(G.BorderColor(), R.Border);
    }
  }
}

// Terminal takes only the common start and its look: nothing of a row
// of the style table (the selection, sort-header and font colours as the
// start leaves them).
TEST(Styles, TerminalSetsOnlyTheCommonStartAndItsLook)
{
  TZurEvoderOzod G(nullptr);
  // Starts from a style that writes many colours of its own, among them white fixed and active
  // cell fonts and the selection colour 0x00C6C6C6. The values below therefore prove a reset and
  // not just the defaults of a new grid.
  G.SetStyleAndAppColor(gsOffice2016Gray, 0x00C08040);
  G.SetStyle(gsTerminal);
  EXPECT_EQ(G.Look(), glStandard);
  EXPECT_EQ(G.SelectionColor(), clHighlight);
  EXPECT_EQ(G.SelectionTextColor(), clHighlightText);
  EXPECT_EQ(G.SelectionColorTo(), clNone);
  EXPECT_EQ(G.SelectionStyle(), ssDefault);
  EXPECT_EQ(G.SortSettings()->HeaderColor(), clNone);
  EXPECT_EQ(G.SortSettings()->HeaderMirrorColorTo(), clNone);
  EXPECT_EQ(G.FixedFont()->Color(), clBlack);
  EXPECT_EQ(G.ActiveCellFont()->Color(), clWindowText);
}

// Separates what gsCustom leaves alone (look and gradients) from what it resets (selection, sort
// header and active cell font).
TEST(Styles, CustomKeepsLookAndGradientsButResetsTheCommonColours)
{
  TZurEvoderOzod G(nullptr);
  G.SetStyle(gsOffice2003Silver);
  // Red is written by hand here and into the sort header because Office 2003 Silver need not leave
  // a recognisable value in them. Both must be back at clNone after gsCustom.
  G.SetSelectionColorTo(clRed);
  G.SortSettings()->SetHeaderColor(clRed);
  G.SetStyle(gsCustom);
  EXPECT_EQ(G.Look(), glXP);
  EXPECT_EQ(G.ZURGrad(fgFrom), 0x00ECE2E1u);
  // The silver style had set 0x0094E6FB, so clHighlight can only come from the reset.
  EXPECT_EQ(G.SelectionColor(), clHighlight);
  EXPECT_EQ(G.SelectionColorTo(), clNone);
  EXPECT_EQ(G.SortSettings()->HeaderColor(), clNone);
  EXPECT_EQ(G.ActiveCellFont()->Color(), clWindowText);
}

TEST(Styles, ThemedLooksApplyTheirStyleOnlyWhenTheLookChanges)
{
  TZurEvoderOzod G(nullptr);
  // Setting the look alone is enough to bring in the matching style with its gradients, and
  // ComponentStyle then reports that style.
  G.SetLook(glVista);
  EXPECT_EQ(G.ComponentStyle(), tsWindowsVista);
  EXPECT_EQ(G.ZURGrad(fgMirrorFrom), 0x00FAF8F7u);
  // Office 2007 Silver keeps the mirror colours it finds.
  G.SetStyle(gsOffice2007Silver);
  EXPECT_EQ(G.Look(), glOffice2007);
  EXPECT_EQ(G.ZURGrad(fgFrom), 0x00F3F3F1u);
  // Compared with the grid's present mirror colour instead of a literal: what matters is that the
  // footer follows whatever mirror colour was there.
  EXPECT_EQ(G.SearchFooter()->ColorTo(), G.ZURGrad(fgMirrorTo));

  // Within the same look, Silver keeps the mirror colours the look had;
  // Custom keeps every gradient.
  TZurEvoderOzod H(nullptr);
  // Both styles have the look glOffice2007, so the second call does not change the look and
  // nothing replaces the mirror colours of the first. The footer takes the same 0x00F5E7DA, where
  // a new grid would give clNone.
  H.SetStyle(gsOffice2010Blue);
  H.SetStyle(gsOffice2007Silver);
  EXPECT_EQ(H.ZURGrad(fgMirrorFrom), 0x00F5E7DAu);
  EXPECT_EQ(H.SearchFooter()->ColorTo(), 0x00F5E7DAu);
  TZurEvoderOzod V(nullptr);
  V.SetStyle(gsWindowsVista);
  // Vista is used because it has mirror colours: a custom style that cleared them would give
  // clNone instead of 0x00FAF8F7.
  V.SetStyle(gsCustom);
  EXPECT_EQ(V.Look(), glVista);
  EXPECT_EQ(V.ZURGrad(fgMirrorFrom), 0x00FAF8F7u);
  EXPECT_EQ(V.ZURGrad(fgFrom), 0x00FFFFFFu);
}

// tsCustom must leave metro scrolling as it is, while a real style puts normal scrolling back. The
// setter is also called through the style interface, the way code that knows nothing of the grid
// class would reach it.
TEST(Styles, ComponentStyleAndMetroScrolling)
{
  TZurEvoderOzod G(nullptr);
  G.SetScrollType(ssMetro);
  G.SetComponentStyle(tsCustom);
  EXPECT_EQ(G.ScrollType(), ssMetro);
  EXPECT_EQ(G.ComponentStyle(), tsCustom);
  G.SetComponentStyle(tsOffice2016Black);
  EXPECT_EQ(G.ScrollType(), ssNormal);
  EXPECT_EQ(G.ComponentStyle(), tsOffice2016Black);
  IZURStyle* Styled = &G;
  Styled->SetComponentStyle(tsOffice2003Blue);
  EXPECT_EQ(G.ZURGrad(fgFrom), 0x00FCE1CBu);
}

// Follows each tone to its place: Foreground colours the fixed cells, Background the normal cells
// and Selected the selection. The look, scroll type, border and check box glyphs change along with
// them.
TEST(Styles, ColorTonesGiveTheFlatLook)
{
  TZurEvoderOzod G(nullptr);
  TColorTones T;
  // Of the three values the first is the fill and the last the text colour, as the checks of Color
  // and Font below show; the middle one is the border, which the editors use for their buttons.
  T.Background = {0x00FFFFFF, 0x00C0C0C0, 0x00202020};
  T.Foreground = {0x00F0E0D0, 0x00A0A0A0, 0x00101010};
  T.Selected = {0x00D08040, 0x00D08040, 0x00FFFFFF};
  T.Hover = {0x00F0D0B0, clNone, clNone};
  IZURTones* Toned = &G;
  Toned->SetColorTones(T);
  EXPECT_EQ(G.Look(), glClassic);
  EXPECT_TRUE(G.Flat());
  EXPECT_EQ(G.ScrollType(), ssMetro);
  EXPECT_EQ(G.FixedColor(), 0x00F0E0D0u);
  EXPECT_EQ(G.FixedFont()->Color(), 0x00101010u);
  EXPECT_EQ(G.Color(), 0x00FFFFFFu);
  EXPECT_EQ(G.Font()->Color(), 0x00202020u);
  EXPECT_EQ(G.SelectionColor(), 0x00D08040u);
  EXPECT_EQ(G.SelectionTextColor(), 0x00FFFFFFu);
  EXPECT_EQ(G.GridLineColor(), 0x00E6E6E6u);
  // The line between fixed cells is computed from the fill of the foreground tone, not taken from
  // that tone's own border colour 0x00A0A0A0.
  EXPECT_EQ(G.GridFixedLineColor(), ChangeColorPerc(0x00F0E0D0, -20));
  EXPECT_EQ(G.BorderStyle(), bsNone);
  EXPECT_EQ(G.ControlLook()->ControlStyle(), csGlyph);
  // With csGlyph the check boxes and radio buttons are drawn from bitmaps, so each of the four
  // states needs one that is filled.
  for (TBitmap* B : {G.ControlLook()->CheckedGlyph(), G.ControlLook()->UnCheckedGlyph(),
                     G.ControlLook()->RadioOnGlyph(), G.ControlLook()->RadioOffGlyph()})
    EXPECT_FALSE(B->Empty());
  EXPECT_TRUE(G.ControlLook()->FlatButton());
  EXPECT_EQ(G.SearchFooter()->ColorTo(), 0x00F0E0D0u);
  EXPECT_EQ(G.CellNode()->NodeType(), cnFlat);
}

// The cell editors the grid has made before take the tones for their
// buttons and borders.
TEST(Styles, ColorTonesReachTheEditorsAlreadyMade)
{
  // Qt requires an application object before any widget exists, so this precedes the grid and its
  // editors.
  EnsureQtApplication();
  TZurEvoderOzod G(nullptr);
  // The four editors have to be asked for before SetColorTones: the test is about editors that
  // exist when the tones arrive.
  TGridDatePicker* Date = G.EditDate();
  TGridSpin* Spin = G.EditSpin();
  ASSERT_NE(G.EditBtn(), nullptr);
  ASSERT_NE(G.EditCombo(), nullptr);
  TColorTones T;
  T.Background = {0x00FAFAFA, 0x00C8C8C8, 0x00202020};
  T.Foreground = {0x00F0E0D0, 0x00A0A0A0, 0x00101010};
  // The second value differs from the first by one on purpose of the checks below: a button that
  // took the wrong one of the two would show 0x00D08041 when pressed.
  T.Selected = {0x00D08040, 0x00D08041, 0x00FFFFFF};
  T.Hover = {0x00F0D0B0, clNone, clNone};
  G.SetColorTones(T);

  // The mapping is the same for each editor: the background fill for the button at rest, the hover
  // fill when hot, the selected fill when down, and the background border for its edge.
  const TZogEditButton* B = G.EditBtn()->Button();
  EXPECT_EQ(B->ButtonColor(), 0x00FAFAFAu);
  EXPECT_EQ(B->ButtonColorHot(), 0x00F0D0B0u);
  EXPECT_EQ(B->ButtonColorDown(), 0x00D08040u);
  EXPECT_EQ(B->ButtonBorderColor(), 0x00C8C8C8u);
  EXPECT_EQ(Spin->Button()->ButtonColor(), 0x00FAFAFAu);
  EXPECT_EQ(Spin->Button()->ButtonBorderColor(), 0x00C8C8C8u);
  const TGridCombo* Combo = G.EditCombo();
  EXPECT_TRUE(Combo->Flat());
  EXPECT_EQ(Combo->ButtonColor, 0x00FAFAFAu);
  EXPECT_EQ(Combo->ButtonColorHot, 0x00F0D0B0u);
  EXPECT_EQ(Combo->ButtonColorDown, 0x00D08040u);
  EXPECT_EQ(Combo->ButtonBorderColor, 0x00C8C8C8u)
      << "the button's edge is the tones' border, as for the other editors";
  EXPECT_EQ(Combo->BorderColor(), 0x00FAFAFAu) << "the combo's own frame is the grid's colour";
  EXPECT_EQ(Date->ButtonColor, 0x00FAFAFAu);
  EXPECT_EQ(Date->ButtonColorHot, 0x00F0D0B0u);
  EXPECT_EQ(Date->ButtonColorDown, 0x00D08040u);
  EXPECT_EQ(Date->ButtonBorderColor, 0x00C8C8C8u);
  EXPECT_EQ(Date->BorderColor(), 0x00FAFAFAu);
  EXPECT_TRUE(Date->MetroStyle());
}

namespace {

// Drop-down editors as plain windows, each look given to one recorded.
class TLookRecordingEditors : public TGridDropDownEditors {
public:
  // What reached an editor: the style, the tones, or both with the
  // header and footer (a look).
  enum TGiven { gLook, gStyle, gTones };
  struct TLook {
    // Identifies the editor by address; the test compares it with the pointers DropDownEditor
    // returned.
    TWinControl* Editor;
    TZURStyle Style;
    // The background fill stands for the whole set of tones, which is enough to recognise them. It
    // is clNone when only a style was given.
    TColor TonesBackground;
    // The default lets ApplyLook leave the value out; ApplyStyle and ApplyTones name theirs.
    TGiven Given = gLook;
  };
  // The grid is both owner and parent, so the editor goes with the grid and the test deletes
  // nothing. It is hidden before it gets its parent, so that it never appears on the grid.
  TWinControl* CreateEditor(int32_t, TWinControl* Grid, TGridDropDownHost*) override
  {
    auto* E = new TWinControl(Grid);
    E->SetVisible(false);
    E->SetParent(Grid);
    return E;
  }
  // Only the three Apply methods matter to the test. The other overrides do nothing or give a
  // neutral answer: empty text, not dropped down, clNone, or the image index -1.
  void LoadText(int32_t, TWinControl*, const String&) override {}
  String EditorText(int32_t, TWinControl*) override { return {}; }
  void ShowDropDown(TWinControl*) override {}
  bool DroppedDown(TWinControl*) override { return false; }
  void SetEditorEnabled(TWinControl*, bool) override {}
  TColor SelectedColor(TWinControl*) override { return clNone; }
  void SetSelectedColor(TWinControl*, TColor) override {}
  void ApplyLook(TWinControl* Editor, THeaderAppearance*, TFooterAppearance*, TZURStyle Style,
                 const TColorTones& Tones) override
  {
    Looks.push_back({Editor, Style, Tones.Background.BrushColor});
  }
  void ApplyStyle(TWinControl* Editor, TZURStyle Style) override { Looks.push_back({Editor, Style, clNone, gStyle}); }
  void ApplyTones(TWinControl* Editor, const TColorTones& Tones) override
  {
    // No style comes with this call, so tsCustom only fills the field; Given tells that it is not
    // to be read as a style.
    Looks.push_back({Editor, tsCustom, Tones.Background.BrushColor, gTones});
  }
  void SelectCellItem(int32_t, TWinControl*, const String&) override {}
  void SetImages(TWinControl*, TCustomImageList*) override {}
  int32_t ImageIndex(TWinControl*) override { return -1; }
  void SetImageIndex(TWinControl*, int32_t) override {}
  void Detach(TWinControl*) override {}

  // Grows in the order of the calls and is never emptied by the class itself, so the test clears
  // it before each step it wants to count.
  std::vector<TLook> Looks;
};

} // namespace

// The drop-down editors the grid has made take a new style or new tones at
// once: the style reaches the seven pickers that have styles, the tones
// the track bar and the advanced grid picker too.
TEST(Styles, StylesAndTonesReachTheDropDownEditorsAlreadyMade)
{
  EnsureQtApplication();
  // Declared before the guard and the grid, and so destroyed after both: the grid goes first, then
  // the registration is withdrawn, then this object. The registered pointer stays valid as long as
  // the grid can use it.
  TLookRecordingEditors Editors;
  RegisterGridDropDownEditors(&Editors);
  const auto Unregister = qScopeGuard([] { RegisterGridDropDownEditors(nullptr); });
  TZurEvoderOzod G(nullptr);
  // One editor of each kind: the memo takes styles and tones, the track bar only tones, and the
  // control drop-down neither.
  TWinControl* Memo = G.DropDownEditor(edMemoDropDown);
  TWinControl* Track = G.DropDownEditor(edTrackbarDropDown);
  TWinControl* Control = G.DropDownEditor(edControlDropDown);
  ASSERT_NE(Memo, nullptr);
  ASSERT_NE(Track, nullptr);
  ASSERT_NE(Control, nullptr);
  // Copies the entries of one editor out of the shared list. It reads the list anew at each call,
  // so the result covers what was recorded since the last clear.
  auto Given = [&](TWinControl* E) {
    std::vector<TLookRecordingEditors::TLook> Found;
    for (const auto& L : Editors.Looks)
      if (L.Editor == E)
        Found.push_back(L);
    return Found;
  };

  // Drops whatever the making of the editors recorded, so that the counts below belong to the
  // style change alone.
  Editors.Looks.clear();
  G.SetComponentStyle(tsOffice2016Black);
  // An ASSERT, because the next lines read element 0. The size of exactly one also rules out the
  // style being handed over twice.
  ASSERT_EQ(Given(Memo).size(), 1u);
  EXPECT_EQ(Given(Memo)[0].Style, tsOffice2016Black);
  EXPECT_EQ(Given(Memo)[0].Given, TLookRecordingEditors::gStyle) << "the style alone, not the tones with it";
  EXPECT_TRUE(Given(Track).empty());
  EXPECT_TRUE(Given(Control).empty());

  Editors.Looks.clear();
  TColorTones T;
  // The other tones keep their defaults, as the recorder looks at the background only.
  T.Background = {0x00FAFAFA, 0x00C8C8C8, 0x00202020};
  G.SetColorTones(T);
  ASSERT_EQ(Given(Memo).size(), 1u);
  EXPECT_EQ(Given(Memo)[0].TonesBackground, 0x00FAFAFAu);
  EXPECT_EQ(Given(Memo)[0].Given, TLookRecordingEditors::gTones) << "the tones alone, not the style again";
  ASSERT_EQ(Given(Track).size(), 1u);
  EXPECT_EQ(Given(Track)[0].TonesBackground, 0x00FAFAFAu);
  EXPECT_TRUE(Given(Control).empty());

  // Tones once given do not come along with a later style.
  Editors.Looks.clear();
  G.SetComponentStyle(tsOffice2010Blue);
  ASSERT_EQ(Given(Memo).size(), 1u);
  EXPECT_EQ(Given(Memo)[0].Given, TLookRecordingEditors::gStyle);
}

// These schemes are set by SetTheme and differ from the styles with similar colours. xpBlue has
// the gradient of gsOffice2003Blue but ends the footer at 0x00E0A57D, where that style has clNone;
// vistaAero has the active cell colour 0x0094E6FB, where gsWindowsVista has 0x00FDF8F1.
TEST(Styles, OlderSchemes)
{
  struct Case {
    TXPColorScheme Scheme;
    TColor From, To, MirrorFrom, Active, FooterTo, ControlLookFrom;
  };
  // For xpNone the end of the gradient is given through ColorToRGB, since the grid returns
  // gradient ends resolved. Its control look stays at clNone, although the grid itself has a
  // gradient.
  for (const Case& C : {Case{xpBlue, 0x00FCE1CB, 0x00E0A57D, clNone, 0x0094E6FB, 0x00E0A57D, 0x00FCE1CB},
                        Case{xpGray, 0x00ECE2E1, 0x00B39698, clNone, 0x0094E6FB, 0x00B39698, 0x00ECE2E1},
                        Case{vistaAero, 0x00FFFFFF, 0x00FFFFFF, 0x00FAF8F7, 0x0094E6FB, 0x00B39698, 0x00FFFFFF},
                        Case{xpNone, 0x00FFFFFF, ColorToRGB(clBtnFace), clNone, 0x00FFFFFF, 0x00FFD9B3, clNone}}) {
    SCOPED_TRACE(static_cast<int>(C.Scheme));
    TZurEvoderOzod G(nullptr);
    G.SetTheme(C.Scheme);
    EXPECT_EQ(G.ZURGrad(fgFrom), C.From);
    EXPECT_EQ(G.ZURGrad(fgTo), C.To);
    EXPECT_EQ(G.ZURGrad(fgMirrorFrom), C.MirrorFrom);
    EXPECT_EQ(G.ActiveCellColor(), C.Active);
    EXPECT_EQ(G.SearchFooter()->ColorTo(), C.FooterTo);
    EXPECT_EQ(G.ControlLook()->FixedGradientFrom(), C.ControlLookFrom);
  }
}

// Lets the grid read the theme from a temporary file in place of the user's settings, then shows
// that a theme already adapted to is not applied a second time.
TEST(Styles, ThemeAdaptFollowsTheOfficeSettings)
{
  QTemporaryDir Dir;
  const String File = Dir.filePath(QStringLiteral("office.ini"));
  SetOfficeThemeFile(File);
  // Truncating makes each call replace the whole file, and the file is closed when the lambda
  // returns, before the grid reads it. A failed ASSERT leaves only the lambda, which is why it
  // returns nothing.
  auto WriteTheme = [&File](const char* Value) {
    QFile F(File);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly | QIODevice::Truncate));
    F.write(QByteArray("[Software\\Microsoft\\Office\\16.0\\Common]\r\nUI Theme=") + Value + "\r\n");
  };
  TZurEvoderOzod G(nullptr);
  WriteTheme("4"); // Office 2016 white
  G.ThemeAdapt();
  const TOfficeTheme First = GetOfficeTheme();
  // With an unknown theme there would be nothing to adapt to, and the check that a second call
  // changes nothing would prove little.
  ASSERT_NE(First, otUnknown);
  const TZURStyle Adapted = G.ComponentStyle();
  EXPECT_NE(Adapted, tsCustom);
  // The same theme again changes nothing, even after a local change.
  G.SetSelectionColor(clRed);
  // A style applied again would write its own selection colour over the red, so the red surviving
  // shows that the call stopped at the unchanged theme.
  G.ThemeAdapt();
  EXPECT_EQ(G.SelectionColor(), clRed);
  SetOfficeThemeFile(String());
}

TEST(Styles, GoldenSmallGridInStylesAndTones)
{
  // Gives each grid the same content, so that the golden images differ only by style. A cell shows
  // its row times ten plus its column: "23" is row 2, column 3.
  auto Fill = [](TPaintedGrid& G) {
    G.SetColCount(4);
    G.SetRowCount(5);
    G.SetDefaultColWidth(52);
    G.SetDefaultRowHeight(20);
    for (int32_t C = 0; C < 4; ++C)
      G.SetCells(C, 0, QStringLiteral("H%1").arg(C));
    for (int32_t R = 1; R < 5; ++R)
      for (int32_t C = 0; C < 4; ++C)
        G.SetCells(C, R, QString::number(R * 10 + C));
    G.AddCheckBox(3, 2, true, false);
    // Selects columns 1 to 2 in rows 2 to 3. The check box at column 3, row 2 stays outside, so
    // the image shows it on an unselected cell.
    G.SetSelection(TGridRect{1, 2, 2, 3});
  };
  struct Case {
    TRurGridStyle Style;
    const char* Name;
  };
  for (const Case& C : {Case{gsOffice2003Blue, "grid_style_office2003blue"}, Case{gsWindows7, "grid_style_windows7"},
                        Case{gsOffice2016Black, "grid_style_office2016black"}}) {
    // The size fits the content: four columns of 52 take 208 of the 212 pixels, and five rows of
    // 20 take 100 of the 102, so all cells are in the picture.
    TPaintedGrid G(212, 102);
    Fill(G);
    G.SetStyle(C.Style);
    EXPECT_GOLDEN(G.Painted(), QString::fromLatin1(C.Name), 16, 40);
  }
  // A grid of its own, so that nothing of the last style can get into the picture of the tones.
  TPaintedGrid G(212, 102);
  Fill(G);
  TColorTones T;
  T.Background = {0x00FFFFFF, 0x00C0C0C0, 0x00202020};
  T.Foreground = {0x00F2E6DA, 0x00A0A0A0, 0x00302010};
  T.Selected = {0x00D08040, 0x00D08040, 0x00FFFFFF};
  G.SetColorTones(T);
  EXPECT_GOLDEN(G.Painted(), QStringLiteral("grid_style_tones"), 16, 40);
}

// Switching the theme adaption on registers the shown grid with the theme
// notifier and hands the switch to the search footer; switching it off
// takes both back. A second write of the same value changes nothing.
TEST(Styles, ThemeAdaptionRegistersTheGridWhileSwitchedOn)
{
  EnsureQtApplication();
  QTemporaryDir Dir;
  const String Path = Dir.path() + QStringLiteral("/office.ini");
  {
    // The enclosing braces close the file, and so write it out, before the notifier is made to
    // watch it.
    QFile F(Path);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    // The value stands in the second section. The name of the first only extends that of the
    // second by "\General", so a reader has to match the whole section name to find the theme.
    F.write("[Software\\Microsoft\\Office\\16.0\\Common\\General]\nx=1\n"
            "[Software\\Microsoft\\Office\\16.0\\Common]\nUI Theme=5\n");
  }
  SetOfficeThemeFile(Path);
  // A guard, so that the file setting is withdrawn even when an ASSERT leaves the test early; it
  // outlives neither the test nor the temporary directory.
  const auto Reset = qScopeGuard([] { SetOfficeThemeFile(String()); });
  // The process's notifier, made anew so that it watches this file.
  delete ThemeNotifier(nullptr);
  // Owns the new notifier. Declared before the form, it is destroyed after it, so the notifier
  // still exists while the grid on the form goes away.
  TComponent Owner(nullptr);
  TThemeNotifier* N = ThemeNotifier(&Owner);
  ASSERT_TRUE(N->Monitoring());
  TForm Form(nullptr);
  auto* G = new TZurEvoderOzod(&Form);
  G->SetParent(&Form);
  // Called for its effect: it creates the grid's window before the switch is touched. The list
  // being empty afterwards shows that a window alone does not register.
  G->Handle();
  ASSERT_TRUE(N->Windows().empty());
  // Each value is written twice, and the list must hold 1, 1, 0 and 0 windows in turn. A second
  // registration would show as 2 in the second round.
  for (const bool On : {true, true, false, false}) {
    SCOPED_TRACE(On ? "on" : "off");
    G->SetAutoThemeAdapt(On);
    EXPECT_EQ(G->SearchFooter()->AutoThemeAdapt(), On);
    EXPECT_EQ(N->Windows().size(), On ? 1u : 0u);
  }
}
