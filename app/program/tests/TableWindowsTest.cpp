// The table windows in the real main window: a user display saved from the
// main window's menu and loaded again reopens them with their places,
// items, colours and fonts. The windows themselves are tested over their
// own host, beside them.
#include "CastFixture.h"

#include "app/windows/DisplayNameDlg.h"
#include "app/windows/MDIDepthScroll.h"
#include "app/windows/MDILast.h"
#include "app/windows/MDIScroll.h"
#include "grid/core/ZurEvoderOzod.h"
#include "platform/Colors.h"
#include "platform/Graphics.h"
#include "platform/StdActns.h"
#include "platform/StdCtrls.h"

#include <QScopeGuard>
#include <QTimer>

namespace {

// Fitted: the instrument's measured values, sound speed, total depth and
// salinity; bathy depth, density and mean density not.
const std::set<int> Fitted = {0, 1, 2, 3, 4, 5, 7, 10};

class TableWindowsTest : public TCastTest {};

} // namespace

TEST_F(TableWindowsTest, AUserDisplayReopensTheTableWindowsWithTheirPlacesItemsColoursAndFonts)
{
  TMainForm& F = StartWith(Fitted);
  const auto RestoreDialogs = qScopeGuard([] {
    ColorDialogExecute = nullptr;
    FontDialogExecute = nullptr;
  });
  auto* Last = Open<TMDILast>(TMdiChildKind::LastData);
  auto* Scroll = Open<TMDIScroll>(TMdiChildKind::Scroll);
  auto* Depth = Open<TMDIDepthScroll>(TMdiChildKind::DepthScroll);
  struct TWant {
    TTableWindow* Window;
    const char* FormName;
    std::initializer_list<int> Items;
    int32_t Mask;
    TRect Bounds;
    TColor Color;
    const char* FontName;
    int32_t FontSize;
    TColor FontColor;
  };
  const TWant Wants[] = {
      {Last, "MDILast", {1, 8}, 0x81, TRect{10, 20, 330, 260}, 0x00CCFFFF, "Courier New", 12, 0x00800000},
      {Scroll, "MDIScroll", {2, 3, 7}, 0x46, TRect{340, 0, 740, 300}, 0x00FFCCCC, "Arial", 9, 0x00008000},
      {Depth, "MDIDepthScroll", {7}, 0x40, TRect{0, 260, 500, 560}, 0x00E0E0E0, "Times New Roman", 10, 0x00000080},
  };
  for (const TWant& K : Wants) {
    Choose(*K.Window, K.Items);
    ColorDialogExecute = [&K](TColor& C) {
      C = K.Color;
      return true;
    };
    FontDialogExecute = [&K](TFont& Font) {
      Font.SetName(QString::fromLatin1(K.FontName));
      Font.SetSize(K.FontSize);
      Font.SetColor(K.FontColor);
      Font.SetStyle(FontStyleBit(fsItalic));
      return true;
    };
    K.Window->ColorSelect1->Execute();
    K.Window->FontEdit1->Execute();
    K.Window->SetBounds(K.Bounds.Left, K.Bounds.Top, K.Bounds.Width(), K.Bounds.Height());
    // The fixed cells take the font in black.
    EXPECT_EQ(K.Window->ZurEvoderOzod1->FixedFont()->Name(), QString::fromLatin1(K.FontName));
    EXPECT_EQ(K.Window->ZurEvoderOzod1->FixedFont()->Color(), clBlack);
  }
  QTimer::singleShot(0, [this] { Form->DisplayNameDialog()->OKBtn->Click(); });
  F.SaveActions[1]->Execute();
  ASSERT_TRUE(ReadSettings().contains("=MDILast\r\n")) << ReadSettings().toStdString();

  F.Load2Execute();
  // The windows saved are closed; only the reopened ones are left.
  EXPECT_EQ(Windows<TTableWindow>().size(), 3u);
  for (const TWant& K : Wants) {
    SCOPED_TRACE(K.FormName);
    TTableWindow* Found = nullptr;
    for (TTableWindow* W : Windows<TTableWindow>())
      if (W->Name() == QLatin1String(K.FormName))
        Found = W;
    ASSERT_NE(Found, nullptr);
    EXPECT_EQ(Found->BoundsRect(), K.Bounds);
    EXPECT_EQ(Found->ItemMask(), K.Mask);
    for (int N = 1; N <= 8; ++N)
      EXPECT_EQ(Found->Action(N)->Checked(), ((K.Mask >> (N - 1)) & 1) != 0) << N;
    const TZurEvoderOzod* G = Found->ZurEvoderOzod1;
    EXPECT_EQ(G->Color(), K.Color);
    EXPECT_EQ(G->Font()->Name(), QString::fromLatin1(K.FontName));
    EXPECT_EQ(G->Font()->Size(), K.FontSize);
    EXPECT_EQ(G->Font()->Color(), K.FontColor);
    EXPECT_EQ(G->Font()->Style(), FontStyleBit(fsItalic));
    // The fixed cells take the saved font but keep the colour a new
    // window's have.
    EXPECT_EQ(G->FixedFont()->Name(), QString::fromLatin1(K.FontName));
    EXPECT_EQ(G->FixedFont()->Size(), K.FontSize);
    EXPECT_EQ(G->FixedFont()->Color(), clWindowText);
  }
  EXPECT_TRUE(Errors.isEmpty()) << Errors.join(QLatin1Char('\n')).toStdString();
}
