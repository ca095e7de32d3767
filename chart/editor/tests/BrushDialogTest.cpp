// The brush dialog on a real chart's back wall: each page writes its part
// of the brush and the chart draws differently; Cancel after a row of
// changes leaves the chart's stream as it was; the page a brush opens on;
// the texture picker and the picture file.
#include "EditorTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFilter.h"
#include "platform/ClassRegistry.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/core/ChartWalls.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorResources.h"
#include "chart/editor/GradientEditor.h"
#include "platform/Bitmap.h"
#include "platform/Dialogs.h"
#include "platform/GraphicControls.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"

#include <QScopeGuard>
#include <QImage>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>
#include <vector>

namespace {

class BrushDialogTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    Chart = std::make_unique<TEditorChart>();
    Chart->BackWall()->SetTransparent(false);
    Brush = Chart->BackWall()->Brush();
    Brush->SetColor(0xF0F0F0);
    Dialog = std::make_unique<TBrushDialog>(nullptr);
    Dialog->TheBrush = Brush;
    Dialog->Show();
  }
  void ShowPage(TTabSheet* Page) { Dialog->PageControl1->ClickTab(Page->TabIndex()); }
  std::unique_ptr<TEditorChart> Chart;
  TZuzBrush* Brush = nullptr;
  std::unique_ptr<TBrushDialog> Dialog;
};

struct BrushRow {
  const char* Name;
  std::function<void(TBrushDialog&)> Input;
  std::function<bool(TZuzBrush&)> Holds;
  // A wall fills in its own colour (the shape's); the brush's colour and
  // its transparency byte do not show on it.
  bool Drawn = true;
};

const BrushRow Rows[] = {
    {"colour",
     [](TBrushDialog& D) {
       TColorDialogAnswer Red(clRed);
       D.BColor->Click();
     },
     [](TZuzBrush& B) { return B.Color() == clRed; }, false},
    {"transparency", [](TBrushDialog& D) { D.TBTransp->SetPosition(128); },
     [](TZuzBrush& B) { return (static_cast<uint32_t>(B.Color()) >> 24) == 128; }, false},
    {"hatch",
     [](TBrushDialog& D) {
       D.PageControl1->ClickTab(D.TabHatch->TabIndex());
       D.HatchGallery->SelectChart(D.HatchGallery->Chart(2));
     },
     [](TZuzBrush& B) { return B.Style() == bsFDiagonal; }},
    {"pattern",
     [](TBrushDialog& D) {
       D.PageControl1->ClickTab(D.TabHatch->TabIndex());
       D.HatchGallery->SelectChart(D.HatchGallery->Chart(8));
     },
     [](TZuzBrush& B) { return B.HasGraphic() && B.Image()->Width() == 16; }},
    {"texture",
     [](TBrushDialog& D) {
       D.PageControl1->ClickTab(D.TabTexture->TabIndex());
       D.TextureGallery->SelectChart(D.TextureGallery->Chart(1));
     },
     [](TZuzBrush& B) { return B.HasGraphic() && B.Image()->Width() == 43 && B.Image()->Height() == 56; }},
    {"gradient",
     [](TBrushDialog& D) {
       D.PageControl1->ClickTab(D.TabGradient->TabIndex());
       ToggleCheck(D.FGradientEditor->CBVisible);
     },
     [](TZuzBrush& B) { return B.HasGradient(); }},
    {"clear", [](TBrushDialog& D) { ToggleCheck(D.CBClear); }, [](TZuzBrush& B) { return B.Style() == bsClear; }},
};

TEST_F(BrushDialogTest, EachPageWritesTheBrushAndTheChartDrawsDifferently)
{
  for (const BrushRow& Row : Rows) {
    SCOPED_TRACE(Row.Name);
    SetUp();
    const QImage Before = Chart->Render();
    Row.Input(*Dialog);
    EXPECT_TRUE(Row.Holds(*Brush));
    if (Row.Drawn) {
      EXPECT_NE(Chart->Render(), Before);
    }
  }
}

TEST_F(BrushDialogTest, CancelAfterHatchTextureAndColourLeavesTheStreamAsItWas)
{
  const QByteArray Before = Chart->Stream();
  for (const BrushRow& Row : Rows)
    Row.Input(*Dialog);
  ASSERT_NE(Chart->Stream(), Before);
  Dialog->Button3->Click();
  EXPECT_EQ(Dialog->ModalResult(), mrCancel);
  EXPECT_EQ(Chart->Stream(), Before);
}

TEST_F(BrushDialogTest, TransparencyLabelReadsPercent)
{
  struct Row {
    int32_t Position;
    const char* Text;
  };
  for (const Row& R : {Row{128, "50%"}, Row{255, "100%"}, Row{0, "0%"}}) {
    Dialog->TBTransp->SetPosition(R.Position);
    EXPECT_EQ(Dialog->LTransp->Caption(), QString::fromLatin1(R.Text));
  }
}

TEST_F(BrushDialogTest, HatchBackColourTransparentBoxIsFreedByAColour)
{
  ShowPage(Dialog->TabHatch);
  Brush->SetBackColor(clBlue);
  Dialog->RefreshBrush(Brush);
  ToggleCheck(Dialog->CBTransp);
  EXPECT_EQ(Brush->BackColor(), clNone);
  EXPECT_FALSE(Dialog->CBTransp->Enabled());
  TColorDialogAnswer Green(clGreen);
  Dialog->BBackColor->Click();
  EXPECT_EQ(Brush->BackColor(), clGreen);
  EXPECT_FALSE(Dialog->CBTransp->Checked());
  EXPECT_TRUE(Dialog->CBTransp->Enabled());
}

TEST_F(BrushDialogTest, DefaultBoxSetsTheOwnersColour)
{
  ToggleCheck(Dialog->CBDefColor);
  EXPECT_EQ(Brush->Color(), clDefault);
  EXPECT_FALSE(Dialog->CBDefColor->Enabled());
}

// The transparency bar shows 0 while the colour is the owner's default:
// also when the Default box has just made it so over a half transparent
// colour, as it does when the dialog opens on such a brush.
TEST_F(BrushDialogTest, TheDefaultBoxTakesTheTransparencyBarToNought)
{
  Dialog->TBTransp->SetPosition(128);
  ASSERT_EQ(static_cast<uint32_t>(Brush->Color()) >> 24, 128u);
  ToggleCheck(Dialog->CBDefColor);
  EXPECT_EQ(Brush->Color(), clDefault);
  EXPECT_EQ(Dialog->TBTransp->Position(), 0);
  EXPECT_EQ(Dialog->LTransp->Caption(), QStringLiteral("0%"));
}

TEST_F(BrushDialogTest, APatternBrushOpensOnHatchAnotherPictureOnCustom)
{
  TBitmap Pattern;
  GetZuzBrush(4, &Pattern);
  Brush->Image()->SetGraphic(&Pattern);
  Dialog->RefreshBrush(Brush);
  EXPECT_EQ(Dialog->PageControl1->ActivePage(), Dialog->TabHatch);
  TBitmap Other(16, 16);
  Brush->Image()->SetGraphic(&Other);
  Dialog->RefreshBrush(Brush);
  EXPECT_EQ(Dialog->PageControl1->ActivePage(), Dialog->TabCustom);
  EXPECT_EQ(Dialog->Button1->Caption(), QStringLiteral("Clea&r"));
  Brush->SetImage(nullptr);
  Brush->SetStyle(bsCross);
  Dialog->RefreshBrush(Brush);
  EXPECT_EQ(Dialog->PageControl1->ActivePage(), Dialog->TabSolid);
}

TEST_F(BrushDialogTest, APictureFileThatIsNoBitmapBecomesOneOfItsSize)
{
  QTemporaryDir Dir;
  const QString File = Dir.path() + QStringLiteral("/picture.png");
  QImage Png(64, 32, QImage::Format_ARGB32);
  Png.fill(Qt::darkCyan);
  ASSERT_TRUE(Png.save(File));
  {
    const TFileAnswer Answer(File);
    ShowPage(Dialog->TabCustom);
    Dialog->Button1->Click();
  }
  ASSERT_TRUE(Brush->HasGraphic());
  EXPECT_NE(dynamic_cast<TBitmap*>(Brush->Image()->Graphic()), nullptr);
  EXPECT_EQ(Dialog->LImage->Caption(), QStringLiteral("64x32"));
  EXPECT_EQ(Dialog->Button1->Caption(), QStringLiteral("Clea&r"));
  Dialog->Button1->Click();
  EXPECT_FALSE(Brush->HasGraphic());
  EXPECT_EQ(Dialog->Button1->Caption(), QStringLiteral("B&rowse..."));
}

// A pattern bitmap is a picture on the brush: the brush keeps its style,
// so that removing the picture again shows the hatch it had.
TEST_F(BrushDialogTest, APatternKeepsTheBrushsStyle)
{
  Brush->SetStyle(bsCross);
  Dialog->RefreshBrush(Brush);
  ShowPage(Dialog->TabHatch);
  Dialog->HatchGallery->SelectChart(Dialog->HatchGallery->Chart(8));
  EXPECT_TRUE(Brush->HasGraphic());
  EXPECT_EQ(Brush->Style(), bsCross);
  Dialog->HatchGallery->SelectChart(Dialog->HatchGallery->Chart(1));
  EXPECT_FALSE(Brush->HasGraphic());
  EXPECT_EQ(Brush->Style(), bsVertical);
}

TEST_F(BrushDialogTest, AsADialogItOffersTheSystemMenuAndMaximizeEmbeddedNone)
{
  EXPECT_EQ(Dialog->BorderIcons(), BorderIconBit(biSystemMenu) | BorderIconBit(biMaximize));
  TEditorHost Host(300, 300);
  TBrushDialog* Page = TBrushDialog::AddDialog(Brush, Host.AddClientPage());
  EXPECT_EQ(Page->BorderIcons(), 0);
  EXPECT_FALSE(Page->PanelOk->Visible());
}

TEST_F(BrushDialogTest, OnlyTheSolidPageMakesNoGallery)
{
  TBrushDialog Plain(nullptr);
  Plain.TheBrush = Brush;
  Plain.Show();
  EXPECT_EQ(Plain.HatchGallery->ChartCount(), 0);
  EXPECT_EQ(Plain.TextureGallery->ChartCount(), 0);
  EXPECT_EQ(Plain.FGradientEditor, nullptr);
}

TEST_F(BrushDialogTest, TexturePickerTakesTheChoiceOnlyOnOk)
{
  TZuzPicture Picture;
  const auto Old = ZuzShowModalDialog;
  ZuzShowModalDialog = [](TForm* F) {
    auto* D = static_cast<TBrushDialog*>(F);
    D->Show();
    D->TextureGallery->SelectChart(D->TextureGallery->Chart(3));
    return mrCancel;
  };
  EXPECT_FALSE(TBrushDialog::ImageGallery(nullptr, &Picture));
  EXPECT_EQ(Picture.Graphic(), nullptr);
  ZuzShowModalDialog = [](TForm* F) {
    auto* D = static_cast<TBrushDialog*>(F);
    D->Show();
    EXPECT_FALSE(D->TabSolid->TabVisible());
    D->TextureGallery->SelectChart(D->TextureGallery->Chart(3));
    return mrOk;
  };
  EXPECT_TRUE(TBrushDialog::ImageGallery(nullptr, &Picture));
  ZuzShowModalDialog = Old;
  EXPECT_EQ(Picture.Width(), 32);
}

// The picker hands over the texture's graphic only: the filters the
// picture carries stay with it.
TEST_F(BrushDialogTest, TexturePickerKeepsThePicturesFilters)
{
  TZuzPicture Picture;
  Picture.Filters()->Add(FindClass(QStringLiteral("TGrayScaleFilter")));
  const auto Old = ZuzShowModalDialog;
  ZuzShowModalDialog = [](TForm* F) {
    auto* D = static_cast<TBrushDialog*>(F);
    D->Show();
    D->TextureGallery->SelectChart(D->TextureGallery->Chart(1));
    return mrOk;
  };
  EXPECT_TRUE(TBrushDialog::ImageGallery(nullptr, &Picture));
  ZuzShowModalDialog = Old;
  EXPECT_EQ(Picture.Width(), 43);
  ASSERT_EQ(Picture.Filters()->Count(), 1);
  EXPECT_EQ(Picture.Filters()->Get(0)->ClassName(), QStringLiteral("TGrayScaleFilter"));
}

TEST(PatternBitmaps, TilesRepeatOverSixteenPixels)
{
  struct Row {
    int32_t Index;
    std::vector<TPoint> Ink;
    std::vector<TPoint> Paper;
  };
  const Row Rows[] = {
      {0, {{1, 0}, {0, 1}, {1, 1}, {3, 2}}, {{0, 0}, {2, 0}}},
      {4, {{0, 0}, {4, 4}, {12, 8}}, {{1, 0}, {0, 1}}},
      {6, {{1, 0}, {5, 9}}, {{0, 0}, {2, 3}}},
      {7, {{0, 1}, {9, 5}}, {{0, 0}, {3, 2}}},
      {11, {{1, 0}, {0, 1}, {2, 1}, {3, 2}}, {{0, 0}, {1, 1}}},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Index);
    TBitmap B;
    GetZuzBrush(R.Index, &B);
    ASSERT_EQ(B.Width(), 16);
    ASSERT_EQ(B.Height(), 16);
    EXPECT_EQ(B.TransparentMode(), tmFixed);
    for (const TPoint& P : R.Ink)
      EXPECT_EQ(B.ImageData()->pixel(P.X, P.Y) & 0xFFFFFF, 0u) << P.X << "," << P.Y;
    for (const TPoint& P : R.Paper)
      EXPECT_EQ(B.ImageData()->pixel(P.X, P.Y) & 0xFFFFFF, 0xFFFFFFu) << P.X << "," << P.Y;
  }
}

TEST(Textures, HaveTheirSizesAndOutsideIndexesGiveTheLast)
{
  const std::pair<int32_t, int32_t> Sizes[] = {{16, 16}, {43, 56}, {16, 16}, {32, 32},  {32, 32},  {32, 32},
                                               {32, 32}, {83, 78}, {90, 90}, {128, 85}, {159, 358}};
  for (int32_t I = 0; I < ZuzTextureCount; ++I) {
    TBitmap B;
    TBrushDialog::GetInternalTexture(I, &B);
    EXPECT_EQ(B.Width(), Sizes[I].first) << I;
    EXPECT_EQ(B.Height(), Sizes[I].second) << I;
  }
  TBitmap Last;
  TBrushDialog::GetInternalTexture(42, &Last);
  EXPECT_EQ(Last.Width(), 159);
}

// The textures are drawn once and handed out again: a bitmap drawn on
// keeps its change to itself, and the next one asked for has the pixels
// the first had before.
TEST(Textures, ABitmapDrawnOnLeavesTheNextOneAsItWas)
{
  for (int32_t I : {0, 1, ZuzTextureCount - 1}) {
    SCOPED_TRACE(I);
    TBitmap First;
    TBrushDialog::GetInternalTexture(I, &First);
    const QImage Before = First.ImageData()->copy();
    First.Canvas()->Brush()->SetColor(clFuchsia);
    First.Canvas()->FillRect(TRect(0, 0, First.Width(), First.Height()));
    ASSERT_NE(*First.ImageData(), Before);
    TBitmap Next;
    TBrushDialog::GetInternalTexture(I, &Next);
    EXPECT_EQ(*Next.ImageData(), Before);
  }
}

} // namespace

// A page pointed at another brush forgets the gradient of the brush before:
// that brush may be freed with its owner (a series deleted in the editor)
// before the gradient page shows again.
TEST_F(BrushDialogTest, TheGradientPageLeavesAFreedBrushAlone)
{
  auto Old = std::make_unique<TZuzBrush>();
  Old->Gradient()->SetVisible(true);
  Dialog->RefreshBrush(Old.get());
  ASSERT_NE(Dialog->FGradientEditor, nullptr);
  TZuzBrush Plain;
  Dialog->RefreshBrush(&Plain);
  EXPECT_EQ(Dialog->PageControl1->ActivePage(), Dialog->TabSolid);
  EXPECT_EQ(Dialog->FGradientEditor->TheGradient, Plain.Gradient());
  Old.reset();
  ShowPage(Dialog->TabGradient);
  EXPECT_EQ(Dialog->FGradientEditor->TheGradient, Plain.Gradient());
  ToggleCheck(Dialog->FGradientEditor->CBVisible);
  EXPECT_TRUE(Plain.HasGradient());
}

// A page given no brush (its owner's brush is going) lets go of the brush
// everywhere: the colour buttons and the gradient editor no longer read or
// write it, so that a brush freed afterwards is never touched again.
TEST_F(BrushDialogTest, NoBrushLetsGoOfTheBrushBefore)
{
  Brush->Gradient()->SetVisible(true);
  Dialog->RefreshBrush(Brush);
  ASSERT_NE(Dialog->FGradientEditor, nullptr);
  Dialog->RefreshBrush(nullptr);
  EXPECT_FALSE(Dialog->PageControl1->Enabled());
  Brush->SetColor(clLime);
  Brush->SetBackColor(clLime);
  for (TButtonColor* B : {Dialog->BColor, Dialog->BColor2, Dialog->BBackColor}) {
    EXPECT_NE(B->SymbolColor(), clLime) << B->Caption().toStdString();
    B->SetSymbolColor(clRed);
  }
  EXPECT_EQ(Brush->Color(), clLime);
  EXPECT_EQ(Brush->BackColor(), clLime);
  EXPECT_NE(Dialog->FGradientEditor->TheGradient, Brush->Gradient());
}

// Cancel gives the brush back the gradient it had, which may be none: the
// gradient made on the Gradient page meanwhile is freed, and the gradient
// editor and its colour buttons let go of it.
TEST_F(BrushDialogTest, CancelLeavesTheGradientEditorOnNoFreedGradient)
{
  ASSERT_EQ(Brush->GradientIfAny(), nullptr);
  ShowPage(Dialog->TabGradient);
  ASSERT_NE(Dialog->FGradientEditor, nullptr);
  ToggleCheck(Dialog->FGradientEditor->CBVisible);
  ASSERT_TRUE(Brush->HasGradient());
  Dialog->Button3->Click();
  // The brush is back without a gradient shown; the gradient made stays,
  // so the editor may still show it.
  ASSERT_FALSE(Brush->HasGradient());
  ASSERT_NE(Brush->GradientIfAny(), nullptr);
  EXPECT_EQ(Dialog->FGradientEditor->TheGradient, Brush->GradientIfAny());
  for (TButtonColor* B :
       {Dialog->FGradientEditor->BStart, Dialog->FGradientEditor->BMid, Dialog->FGradientEditor->BEnd})
    EXPECT_EQ(B->Instance, Brush->GradientIfAny());
  EXPECT_EQ(Dialog->FGradientEditor->BSubEdit->GetGradient(), Brush->GradientIfAny()->SubGradientIfAny());
  ShowPage(Dialog->TabSolid);
  ShowPage(Dialog->TabGradient);
  ToggleCheck(Dialog->FGradientEditor->CBVisible);
  EXPECT_TRUE(Brush->HasGradient());
}

// "Transparent" on the Solid page writes the style and refreshes the
// Default box only; the owner hears of the back colour when a colour or
// pattern is chosen, not on this box.
TEST_F(BrushDialogTest, TheTransparentBoxWritesTheStyleAndTellsTheOwnerNothing)
{
  int Told = 0;
  Dialog->LinkedColor = [&](TColor) { ++Told; };
  ToggleCheck(Dialog->CBClear);
  EXPECT_EQ(Brush->Style(), bsClear);
  ToggleCheck(Dialog->CBClear);
  EXPECT_EQ(Brush->Style(), bsSolid);
  EXPECT_EQ(Told, 0);
  EXPECT_TRUE(Dialog->CBDefColor->Enabled());
}

// The picture freed by program code (its owner going) while the texture
// picker waits: a texture chosen then goes nowhere and the answer is no
// (run under valgrind: a picker that sets the freed picture's graphic
// writes freed memory).
TEST_F(BrushDialogTest, TexturePickerLeavesAPictureFreedMeanwhile)
{
  auto Picture = std::make_unique<TZuzPicture>();
  const auto Old = ZuzShowModalDialog;
  const auto Restore = qScopeGuard([&] { ZuzShowModalDialog = Old; });
  ZuzShowModalDialog = [&Picture](TForm* F) {
    auto* D = static_cast<TBrushDialog*>(F);
    D->Show();
    D->TextureGallery->SelectChart(D->TextureGallery->Chart(1));
    Picture.reset();
    return mrOk;
  };
  EXPECT_FALSE(TBrushDialog::ImageGallery(nullptr, Picture.get()));
  EXPECT_FALSE(Picture);
}
