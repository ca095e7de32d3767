// The dialogs as a user sees them, against golden pictures: the pen
// dialog's Format and Style pages, the brush dialog's Hatch page, the
// gradient editor's Colors page and its gallery of presets. One fixed Qt
// style and pinned fonts make the pictures the same on every machine; a
// small tolerance absorbs the last bits of anti-aliasing.
#include "EditorTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/core/ChartWalls.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/series/LineSeries.h"
#include "platform/PageControl.h"
#include "platform/tests/GoldenImage.h"

#include <QApplication>
#include <QFont>
#include <QStyle>
#include <QStyleFactory>
#include <QWidget>

#include <gtest/gtest.h>

#include <memory>

namespace {

constexpr int GoldenTolerance = 24;
constexpr int GoldenSlack = 150;

class GoldenDialogs : public ::testing::Test {
protected:
  void SetUp() override
  {
    Look = std::make_unique<TGoldenLook>();
    Chart = std::make_unique<TEditorChart>();
  }
  void TearDown() override
  {
    Chart.reset();
    Look.reset();
  }
  static QImage Shot(TForm& F)
  {
    QWidget* W = F.Handle();
    return W->grab().toImage().convertToFormat(QImage::Format_RGB32);
  }
  std::unique_ptr<TGoldenLook> Look;
  std::unique_ptr<TEditorChart> Chart;
};

TEST_F(GoldenDialogs, PenDialogPages)
{
  TZuzPen* Pen = Chart->Line->LinePen();
  Pen->SetWidth(3);
  Pen->SetColor(0x0000C0);
  std::unique_ptr<TPenDialog> D(CreatePenDialog(nullptr, Pen));
  D->SetBounds(0, 0, 336, 337);
  D->Show();
  EXPECT_GOLDEN(Shot(*D), QStringLiteral("pen_format"), GoldenTolerance, GoldenSlack);
  D->PageControl1->ClickTab(D->TabStyle->TabIndex());
  EXPECT_GOLDEN(Shot(*D), QStringLiteral("pen_style"), GoldenTolerance, GoldenSlack);
}

TEST_F(GoldenDialogs, BrushDialogHatchPage)
{
  TZuzBrush* Brush = Chart->BackWall()->Brush();
  Brush->SetColor(0x804000);
  Brush->SetBackColor(0xF0F0F0);
  TBrushDialog D(nullptr);
  D.TheBrush = Brush;
  D.SetBounds(0, 0, 428, 349);
  D.Show();
  D.PageControl1->ClickTab(D.TabHatch->TabIndex());
  EXPECT_GOLDEN(Shot(D), QStringLiteral("brush_hatch"), GoldenTolerance, GoldenSlack);
}

TEST_F(GoldenDialogs, GradientEditorColorsAndPresets)
{
  TZuzGradient* G = Chart->BackWall()->Gradient();
  G->SetVisible(true);
  TZuzGradientEditor::DefaultGradient(G, 5);
  std::unique_ptr<TZuzGradientEditor> E(CreateGradientEditor(nullptr, G, false, false));
  E->SetBounds(0, 0, 359, 278 + 33);
  E->Show();
  EXPECT_GOLDEN(Shot(*E), QStringLiteral("gradient_colors"), GoldenTolerance, GoldenSlack);
  E->PageControl1->ClickTab(E->TabGallery->TabIndex());
  EXPECT_GOLDEN(Shot(*E), QStringLiteral("gradient_gallery"), GoldenTolerance, GoldenSlack);
}

} // namespace
