// More of the brush dialog: every pattern bitmap pixel for pixel against its
// tile, the textures' colour depths, the Default box freed by a colour, the
// hatch gallery following the brush's colours, an unreadable picture file,
// the texture double click that closes only the modal dialog, Swap and the
// boxes and bar that show the colours, and the picture and font helpers.
#include "EditorTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ChartWalls.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorResources.h"
#include "platform/Bitmap.h"
#include "platform/ExtCtrls.h"
#include "platform/Graphics.h"
#include "platform/PageControl.h"
#include "platform/StdActns.h"
#include "platform/StdCtrls.h"

#include <QFile>
#include <QApplication>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <vector>

namespace {

// Each bitmap is its tile repeated over 16 x 16 pixels: black ink, white
// paper, nothing else.
TEST(PatternTiles, EveryBitmapIsItsTileRepeated)
{
  // Rows top to bottom, X ink.
  const std::vector<std::vector<const char*>> Tiles = {
      {".X", "XX"},
      {"X.", ".X"},
      {"..", ".X"},
      {"....", ".X..", "....", "...X"},
      {"X...", "....", "....", "...."},
      {"...X.....X.....X", "..X.X...X.X...X.", ".X...X.X...X.X..", "X.....X.....X..."},
      {".X.."},
      {".", "X", ".", "."},
      {"..X.", "...X", "X...", ".X.."},
      {".X..", "X...", "...X", "..X."},
      {".X..", "XXXX", ".X..", ".X.."},
      {".X..", "X.X.", "...X", "X.X."},
  };
  for (int32_t I = 0; I < 12; ++I) {
    SCOPED_TRACE(I + 1);
    TBitmap B;
    GetZuzBrush(I, &B);
    ASSERT_EQ(B.Width(), 16);
    ASSERT_EQ(B.Height(), 16);
    EXPECT_EQ(B.TransparentColor(), clWhite);
    const std::vector<const char*>& T = Tiles[static_cast<size_t>(I)];
    for (int32_t Y = 0; Y < 16; ++Y) {
      const char* Row = T[static_cast<size_t>(Y) % T.size()];
      const int32_t W = static_cast<int32_t>(std::strlen(Row));
      for (int32_t X = 0; X < 16; ++X) {
        const uint32_t Expected = Row[X % W] == 'X' ? 0u : 0xFFFFFFu;
        ASSERT_EQ(B.ImageData()->pixel(X, Y) & 0xFFFFFF, Expected) << X << "," << Y;
      }
    }
  }
}

TEST(PatternTiles, TexturesHaveTwentyFourBitsButTheLastEight)
{
  for (int32_t I = 0; I < ZuzTextureCount; ++I) {
    TBitmap B;
    TBrushDialog::GetInternalTexture(I, &B);
    EXPECT_EQ(B.PixelFormat(), I == ZuzTextureCount - 1 ? pf8bit : pf24bit) << I;
  }
}

class BrushDialogPagesTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    Chart = std::make_unique<TEditorChart>();
    Brush = Chart->BackWall()->Brush();
    Brush->SetColor(0x102030);
    Brush->SetBackColor(0x405060);
    Dialog = std::make_unique<TBrushDialog>(nullptr);
    Dialog->TheBrush = Brush;
    Dialog->Show();
  }
  void ShowPage(TTabSheet* Page) { Dialog->PageControl1->ClickTab(Page->TabIndex()); }
  TZuzBrush* WallOf(TChartGalleryPanel* Gallery, int32_t I) { return Gallery->Chart(I)->BackWall()->Brush(); }
  std::unique_ptr<TEditorChart> Chart;
  TZuzBrush* Brush = nullptr;
  std::unique_ptr<TBrushDialog> Dialog;
};

TEST_F(BrushDialogPagesTest, DefaultIsFreedByAChosenColour)
{
  ToggleCheck(Dialog->CBDefColor);
  ASSERT_EQ(Brush->Color(), clDefault);
  ASSERT_FALSE(Dialog->CBDefColor->Enabled());
  TColorDialogAnswer Red(clRed);
  Dialog->BColor->Click();
  EXPECT_EQ(Brush->Color(), clRed);
  EXPECT_FALSE(Dialog->CBDefColor->Checked());
  EXPECT_TRUE(Dialog->CBDefColor->Enabled());
}

// The mini charts preview each pattern in the brush's own colours, also
// after a colour is chosen or the two are swapped.
TEST_F(BrushDialogPagesTest, TheHatchGalleryShowsTheBrushsColours)
{
  ShowPage(Dialog->TabHatch);
  TChartGalleryPanel* G = Dialog->HatchGallery;
  ASSERT_EQ(G->ChartCount(), 18);
  struct Row {
    int32_t Index;
    const char* Caption;
  };
  for (const Row& R :
       {Row{0, "Horizontal"}, Row{5, "Diagonal Cross"}, Row{6, "Fill 80%"}, Row{17, "Diag. Cross small"}}) {
    EXPECT_EQ(G->Chart(R.Index)->Title()->Caption(), QString::fromLatin1(R.Caption));
    EXPECT_EQ(G->Chart(R.Index)->Hint(), QString::fromLatin1(R.Caption));
  }
  EXPECT_EQ(WallOf(G, 3)->Style(), bsBDiagonal);
  EXPECT_EQ(WallOf(G, 9)->Color(), 0x102030);
  EXPECT_EQ(WallOf(G, 9)->BackColor(), 0x405060);
  TColorDialogAnswer Red(clRed);
  Dialog->BColor2->Click();
  EXPECT_EQ(WallOf(G, 9)->Color(), clRed);
  Dialog->Button4->Click();
  EXPECT_EQ(Brush->Color(), 0x405060);
  EXPECT_EQ(Brush->BackColor(), clRed);
  EXPECT_EQ(WallOf(G, 2)->Color(), 0x405060);
  EXPECT_EQ(WallOf(G, 2)->BackColor(), clRed);
  ShowPage(Dialog->TabTexture);
  ASSERT_EQ(Dialog->TextureGallery->ChartCount(), 11);
  EXPECT_EQ(Dialog->TextureGallery->Chart(0)->Title()->Caption(), QStringLiteral("Metal"));
  EXPECT_EQ(Dialog->TextureGallery->Chart(10)->Title()->Caption(), QStringLiteral("Me"));
}

// The owner hears the back colour whenever a control of the Hatch page may
// have changed it: a chosen back colour, Swap, "Transparent" and a pattern.
TEST_F(BrushDialogPagesTest, TheOwnerHearsEveryNewBackColour)
{
  struct Row {
    const char* Name;
    std::function<void(TBrushDialog&)> Input;
    TColor Told;
  };
  const Row Rows[] = {
      {"back colour",
       [](TBrushDialog& D) {
         TColorDialogAnswer Green(clGreen);
         D.BBackColor->Click();
       },
       clGreen},
      {"swap", [](TBrushDialog& D) { D.Button4->Click(); }, 0x102030},
      {"transparent", [](TBrushDialog& D) { ToggleCheck(D.CBTransp); }, clNone},
      {"pattern", [](TBrushDialog& D) { D.HatchGallery->SelectChart(D.HatchGallery->Chart(7)); }, 0x405060},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    SetUp();
    ShowPage(Dialog->TabHatch);
    std::vector<TColor> Told;
    Dialog->LinkedColor = [&Told](TColor C) { Told.push_back(C); };
    R.Input(*Dialog);
    ASSERT_FALSE(Told.empty());
    EXPECT_EQ(Told.back(), R.Told);
    EXPECT_EQ(Brush->BackColor(), R.Told);
  }
}

// The loader's error leaves the button and the brush's picture as they were.
TEST_F(BrushDialogPagesTest, AnUnreadablePictureFileRaisesAndTheBrushKeepsItsPicture)
{
  QTemporaryDir Dir;
  const QString File = Dir.path() + QStringLiteral("/broken.png");
  QFile F(File);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly));
  F.write("this is no picture");
  F.close();
  // Browse mode on a brush whose picture came another way.
  Dialog->RefreshBrush(Brush);
  ASSERT_EQ(Dialog->Button1->Tag(), 0);
  TBitmap Old(20, 10);
  Brush->Image()->SetGraphic(&Old);
  const TFileAnswer Answer(File);
  EXPECT_ANY_THROW(Dialog->Button1Click());
  ASSERT_TRUE(Brush->HasGraphic());
  EXPECT_EQ(Brush->Image()->Width(), 20);
  EXPECT_EQ(Brush->Image()->Height(), 10);
}

// A double click (or Return) on a texture closes the modal dialog with OK;
// embedded, where there is nothing to close, it only chooses.
TEST_F(BrushDialogPagesTest, ATextureDoubleClickClosesOnlyTheModalDialog)
{
  ShowPage(Dialog->TabTexture);
  Dialog->TextureGallery->SelectChart(Dialog->TextureGallery->Chart(2));
  EXPECT_EQ(Brush->Image()->Width(), 16);
  Dialog->TextureGallery->OnSelectedChart(Dialog->TextureGallery);
  EXPECT_EQ(Dialog->ModalResult(), mrOk);

  TEditorHost Host(300, 300);
  TBrushDialog* Page = TBrushDialog::AddDialog(Brush, Host.AddClientPage());
  Page->PageControl1->ClickTab(Page->TabTexture->TabIndex());
  Page->TextureGallery->SelectChart(Page->TextureGallery->Chart(1));
  EXPECT_EQ(Brush->Image()->Width(), 43);
  Page->TextureGallery->OnSelectedChart(Page->TextureGallery);
  EXPECT_EQ(Page->ModalResult(), mrNone);
}

// The Default box is checked while the colour is the default, the
// Transparent box while the back colour is none, the bar shows the colour's
// alpha (0 over the default): also after Swap exchanges the two colours.
TEST_F(BrushDialogPagesTest, SwapLeavesTheBoxesAndTheBarShowingTheSwappedColours)
{
  struct Row {
    const char* Name;
    TColor Color;
    TColor Back;
    bool DefaultAfter;
    bool TransparentAfter;
    int32_t BarAfter;
    const char* LabelAfter;
  };
  const Row Rows[] = {
      {"no back colour", 0x102030, clNone, false, false, 0x1F, "12%"},
      {"back colour none after", clNone, 0x102030, false, true, 0, "0%"},
      {"default colour", clDefault, 0x405060, false, false, 0, "0%"},
      {"default after", 0x405060, clDefault, true, false, 0, "0%"},
      {"half transparent colour", static_cast<TColor>(0x80102030u), 0x405060, false, false, 0, "0%"},
      {"half transparent after", 0x405060, static_cast<TColor>(0x80102030u), false, false, 128, "50%"},
  };
  ShowPage(Dialog->TabHatch);
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    Brush->SetColor(R.Color);
    Brush->SetBackColor(R.Back);
    Dialog->RefreshBrush(Brush);
    Dialog->Button4->Click();
    ASSERT_EQ(Brush->Color(), R.Back);
    ASSERT_EQ(Brush->BackColor(), R.Color);
    EXPECT_EQ(Dialog->CBDefColor->Checked(), R.DefaultAfter);
    EXPECT_EQ(Dialog->CBDefColor->Enabled(), !R.DefaultAfter);
    EXPECT_EQ(Dialog->CBTransp->Checked(), R.TransparentAfter);
    EXPECT_EQ(Dialog->CBTransp->Enabled(), !R.TransparentAfter);
    EXPECT_EQ(Dialog->TBTransp->Position(), R.BarAfter);
    EXPECT_EQ(Dialog->LTransp->Caption(), QString::fromLatin1(R.LabelAfter));
  }
}

// Each action on the Solid page leaves its controls showing the brush as it
// now is: a colour from the dialog is opaque (the bar goes back to 0), and
// a clear brush has no colour to choose.
TEST_F(BrushDialogPagesTest, TheSolidPageShowsTheBrushAfterEachAction)
{
  struct Row {
    const char* Name;
    TBrushStyle StyleBefore;
    TColor Before;
    std::function<void(TBrushDialog&)> Act;
    TColor ColorAfter;
    int32_t BarAfter;
    const char* LabelAfter;
    bool ColourButtonsEnabled;
    bool TransparentAfter;
  };
  const auto ChooseHatch = [](int32_t Index) {
    return [Index](TBrushDialog& D) {
      D.PageControl1->ClickTab(D.TabHatch->TabIndex());
      TGalleryChart* C = D.HatchGallery->Chart(Index);
      C->OnClick(C);
    };
  };
  const Row Rows[] = {
      {"colour chosen over a half transparent one", bsSolid, static_cast<TColor>(0x80102030u),
       [](TBrushDialog& D) {
         TColorDialogAnswer Red(clRed);
         D.BColor->Click();
       },
       clRed, 0, "0%", true, false},
      {"colour chosen on the Hatch page", bsSolid, static_cast<TColor>(0xFF102030u),
       [](TBrushDialog& D) {
         TColorDialogAnswer Red(clRed);
         D.BColor2->Click();
       },
       clRed, 0, "0%", true, false},
      {"Transparent ticked", bsSolid, 0x102030, [](TBrushDialog& D) { ToggleCheck(D.CBClear); }, 0x102030, 0, "0%",
       false, true},
      {"Transparent ticked and cleared", bsSolid, 0x102030,
       [](TBrushDialog& D) {
         ToggleCheck(D.CBClear);
         ToggleCheck(D.CBClear);
       },
       0x102030, 0, "0%", true, false},
      // A hatch style is no clear brush.
      {"hatch chosen for a clear brush", bsClear, 0x102030, ChooseHatch(4), 0x102030, 0, "0%", true, false},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    // A colour set makes a clear brush solid: the style comes second.
    Brush->SetColor(R.Before);
    Brush->SetStyle(R.StyleBefore);
    ASSERT_EQ(Brush->Style(), R.StyleBefore);
    Dialog->RefreshBrush(Brush);
    R.Act(*Dialog);
    ASSERT_EQ(Brush->Color(), R.ColorAfter);
    EXPECT_EQ(Dialog->TBTransp->Position(), R.BarAfter);
    EXPECT_EQ(Dialog->LTransp->Caption(), QString::fromLatin1(R.LabelAfter));
    EXPECT_EQ(Dialog->BColor->Enabled(), R.ColourButtonsEnabled);
    EXPECT_EQ(Dialog->BBackColor->Enabled(), R.ColourButtonsEnabled);
    EXPECT_EQ(Dialog->CBClear->Checked(), R.TransparentAfter);
    EXPECT_EQ(Brush->Style() == bsClear, R.TransparentAfter);
  }
}

// Over the default colour the bar writes nothing (the default has no alpha
// of its own) and goes on showing 0.
TEST_F(BrushDialogPagesTest, TheBarStaysAtNoughtOverTheDefaultColour)
{
  Brush->SetColor(clDefault);
  Dialog->RefreshBrush(Brush);
  Dialog->TBTransp->SetPosition(128);
  EXPECT_EQ(Brush->Color(), clDefault);
  EXPECT_EQ(Dialog->TBTransp->Position(), 0);
  EXPECT_EQ(Dialog->LTransp->Caption(), QStringLiteral("0%"));
  EXPECT_TRUE(Dialog->CBDefColor->Checked());
}

// OK is the default button and closes with OK; Cancel is the cancel button
// and closes with Cancel.
TEST_F(BrushDialogPagesTest, OkAndCancelCarryTheirResults)
{
  EXPECT_TRUE(Dialog->Button2->Default());
  EXPECT_EQ(Dialog->Button2->ModalResult(), mrOk);
  EXPECT_TRUE(Dialog->Button3->Cancel());
  EXPECT_EQ(Dialog->Button3->ModalResult(), mrCancel);
}

// The load-or-clear toggle: a picture with a graphic is cleared without a
// question; an empty one asks for a file and loads it, or stays empty when
// the dialog is cancelled.
TEST(PictureHelpers, LoadClearTogglesBetweenAFileAndNothing)
{
  QTemporaryDir Dir;
  const QString File = Dir.path() + QStringLiteral("/p.png");
  ASSERT_TRUE(QImage(24, 12, QImage::Format_RGB32).save(File));
  struct Row {
    const char* Name;
    bool Full;
    QString Answer;
    int32_t Asked;
    int32_t WidthAfter;
  };
  const Row Rows[] = {
      {"full is cleared", true, File, 0, 0},
      {"empty loads", false, File, 1, 24},
      {"empty stays on cancel", false, QString(), 1, 0},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TPicture Picture;
    if (R.Full) {
      TBitmap B(5, 5);
      Picture.SetGraphic(&B);
    }
    const TFileAnswer Answer(R.Answer);
    ZuzLoadClearImage(nullptr, &Picture);
    EXPECT_EQ(Answer.Calls, R.Asked);
    EXPECT_EQ(Picture.Graphic() != nullptr, R.WidthAfter != 0);
    if (Picture.Graphic()) {
      EXPECT_EQ(Picture.Width(), R.WidthAfter);
    }
  }
}

// The font wrapper works on a copy: OK copies the dialog's font back,
// Cancel leaves the font as it was even when the dialog changed its copy.
TEST(PictureHelpers, FontDialogCopiesBackOnlyOnOk)
{
  for (const bool Ok : {true, false}) {
    SCOPED_TRACE(Ok);
    TFont Font;
    Font.SetSize(9);
    const auto Old = FontDialogExecute;
    FontDialogExecute = [Ok](TFont& F) {
      F.SetSize(20);
      return Ok;
    };
    const bool Result = EditZuzFont(nullptr, &Font);
    FontDialogExecute = Old;
    EXPECT_EQ(Result, Ok);
    EXPECT_EQ(Font.Size(), Ok ? 20 : 9);
  }
}

// A page pointed at another brush previews the patterns in that brush's
// colours, not in the colours of the brush before.
TEST_F(BrushDialogPagesTest, APagePointedAtAnotherBrushPreviewsItsColours)
{
  ShowPage(Dialog->TabHatch);
  ASSERT_EQ(WallOf(Dialog->HatchGallery, 4)->Color(), 0x102030);
  TZuzBrush Other;
  Other.SetColor(0x0000C0);
  Other.SetBackColor(0x00C000);
  Dialog->RefreshBrush(&Other);
  for (const int32_t I : {0, 4, 6, 17}) {
    SCOPED_TRACE(I);
    EXPECT_EQ(WallOf(Dialog->HatchGallery, I)->Color(), 0x0000C0);
    EXPECT_EQ(WallOf(Dialog->HatchGallery, I)->BackColor(), 0x00C000);
  }
  Dialog->RefreshBrush(nullptr);
}

// A pattern or texture chosen for one brush, the page pointed at another:
// nothing shows chosen, and the same pattern or texture is taken by the
// other brush.
TEST_F(BrushDialogPagesTest, APatternOrTextureChosenForOneBrushIsTakenByTheNext)
{
  struct Row {
    const char* Name;
    TTabSheet* TBrushDialog::*Page;
    TChartGalleryPanel* TBrushDialog::*Gallery;
    int32_t Index;
    std::function<bool(TZuzBrush&)> Took;
  };
  const Row Rows[] = {
      {"hatch style", &TBrushDialog::TabHatch, &TBrushDialog::HatchGallery, 4,
       [](TZuzBrush& B) { return B.Style() == bsCross; }},
      {"pattern bitmap", &TBrushDialog::TabHatch, &TBrushDialog::HatchGallery, 11,
       [](TZuzBrush& B) { return B.HasGraphic() && B.Image()->Width() == 16 && B.Image()->Height() == 16; }},
      {"texture", &TBrushDialog::TabTexture, &TBrushDialog::TextureGallery, 1,
       [](TZuzBrush& B) { return B.HasGraphic() && B.Image()->Width() == 43 && B.Image()->Height() == 56; }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    Dialog->RefreshBrush(Brush);
    ShowPage((*Dialog).*R.Page);
    TChartGalleryPanel* Gallery = (*Dialog).*R.Gallery;
    TGalleryChart* C = Gallery->Chart(R.Index);
    C->OnClick(C);
    ASSERT_TRUE(R.Took(*Brush));
    TZuzBrush Other;
    Dialog->RefreshBrush(&Other);
    ShowPage((*Dialog).*R.Page);
    EXPECT_EQ(Gallery->SelectedChart(), nullptr);
    C->OnClick(C);
    EXPECT_TRUE(R.Took(Other));
    Dialog->RefreshBrush(nullptr);
  }
}

} // namespace

namespace {

// Embedded where a page has little room (the pattern sheet of an axis
// label's format in the chart editor at its opening size is 237 pixels
// wide, the narrowest 233), the Hatch page's colour buttons, Transparent
// box and Swap all stay in sight, none over another, their captions whole;
// with the room of the dialog itself they stand in one row as placed.
TEST(BrushDialogEmbedded, TheHatchPagesButtonsStayInSightInLittleRoom)
{
  for (const int32_t Width : {233, 260, 300, 428}) {
    SCOPED_TRACE(Width);
    TEditorChart Chart;
    TEditorHost Host(Width, 260);
    TBrushDialog* D = TBrushDialog::AddDialog(Chart.BackWall()->Brush(), Host.AddClientPage());
    Host.Form()->Show();
    D->PageControl1->ClickTab(D->TabHatch->TabIndex());
    QApplication::processEvents();
    const QStringList Found = ControlsNotWholeIn(D->TabHatch, D->TabHatch, QStringLiteral("Hatch"));
    EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
    // The gallery keeps the room below the buttons.
    EXPECT_GE(D->HatchGallery->Top(), D->Button4->Top() + D->Button4->Height());
    if (Width == 428) {
      EXPECT_EQ(D->CBTransp->Top(), 10);
      EXPECT_EQ(D->Button4->Top(), D->BColor2->Top());
    }
  }
}

} // namespace
