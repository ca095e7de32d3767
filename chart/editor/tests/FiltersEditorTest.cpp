// The filters editor on a chart picture: the list, adding from the
// gallery, deleting, reordering and enabling filters, the options a filter
// lays out through the form builder, the region, the preview and the
// histogram; the filter gallery's pages.
#include "EditorTestSupport.h"

#include "chart/canvas/ZuzFilters.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/BackImage.h"
#include "chart/core/EditorOptions.h"
#include "chart/core/ZuzConst.h"
#include "chart/core/ZuzServices.h"
#include "chart/editor/ChartEditorInit.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/Draw3D.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/io/BMPExportFormat.h"
#include "chart/series/FastLineSeries.h"
#include "platform/Bitmap.h"
#include "platform/Buttons.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/Published.h"
#include "platform/ScrollBar.h"
#include "platform/StdCtrls.h"
#include "platform/Timer.h"
#include "platform/TrackBar.h"
#include "platform/tests/XSession.h"
#include "rtl/StringList.h"

#include <QFile>
#include <QImage>
#include <QScopeGuard>
#include <QTest>
#include <QTimer>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <span>
#include <string_view>
#include <vector>

// A filter that asks for nothing: no options and no region.
class TPlainTestFilter : public TZuzFilter {
public:
  explicit TPlainTestFilter(TCollection* C = nullptr) : TZuzFilter(C) { AllowRegion = false; }
  String ClassName() const override { return QStringLiteral("TPlainTestFilter"); }
  String Description() const override { return QStringLiteral("Plain"); }
};

namespace {

[[maybe_unused]] const TClassInfo& PlainTestFilterClass =
    PublishClass<TPlainTestFilter>("TPlainTestFilter", "TZuzFilter");

class FiltersEditorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    TBitmap B(40, 30);
    QImage* I = B.ImageData();
    for (int Y = 0; Y < 30; ++Y)
      for (int X = 0; X < 40; ++X)
        I->setPixel(X, Y, qRgb(X * 6, Y * 8, 90));
    Picture.SetGraphic(&B);
  }
  void Open()
  {
    Editor = std::make_unique<TFiltersEditor>(nullptr);
    Editor->Picture = Picture.Graphic();
    Editor->FilterItems = Picture.Filters();
    Editor->Show();
  }
  QStringList Listed() const
  {
    QStringList L;
    for (int32_t I = 0; I < Editor->Filters->Count(); ++I)
      L << Editor->Filters->Items()->Strings(I);
    return L;
  }
  TZuzPicture Picture;
  std::unique_ptr<TFiltersEditor> Editor;
};

TEST(ReadableEnum, NamesLoseTheirPrefixAndGainBlanks)
{
  const std::pair<const char*, const char*> Rows[] = {
      {"gmSimple", "Simple"}, {"lsSpotLight", "Spot Light"}, {"gmEye2", "Eye2"}, {"lower", "lower"}, {"X", "X"}};
  for (const auto& R : Rows)
    EXPECT_EQ(GetReadableEnum(QString::fromLatin1(R.first)), QString::fromLatin1(R.second)) << R.first;
}

// The editor opens at the size it was closed at, kept in the editor
// settings "FiltersWidth" and "FiltersHeight"; closed maximised, it keeps
// the size from before.
TEST_F(FiltersEditorTest, TheEditorOpensAtTheSizeItWasClosedAtUnlessMaximised)
{
  QFile::remove(ZuzEditorOptionsFile());
  const auto Clean = qScopeGuard([] { QFile::remove(ZuzEditorOptionsFile()); });
  struct TCase {
    int32_t Width, Height;
    bool Maximised;
    int32_t Kept[2];
  };
  const TCase Cases[] = {{610, 470, false, {610, 470}}, {700, 520, true, {610, 470}}, {560, 480, false, {560, 480}}};
  for (const TCase& C : Cases) {
    SCOPED_TRACE(::testing::Message() << C.Width << "x" << C.Height << (C.Maximised ? " maximised" : ""));
    Open();
    Editor->SetBounds(Editor->Left(), Editor->Top(), C.Width, C.Height);
    if (C.Maximised)
      Editor->SetWindowState(wsMaximized);
    Editor->Close();
    EXPECT_EQ(ZuzReadIntegerOption(QStringLiteral("FiltersWidth"), 0), C.Kept[0]);
    EXPECT_EQ(ZuzReadIntegerOption(QStringLiteral("FiltersHeight"), 0), C.Kept[1]);
    Editor.reset();
    TFiltersEditor Next(nullptr);
    EXPECT_EQ(std::vector<int32_t>({Next.Width(), Next.Height()}), std::vector<int32_t>({C.Kept[0], C.Kept[1]}));
  }
}

TEST_F(FiltersEditorTest, AnEmptyListOffersNothingToDeleteOrMove)
{
  Open();
  EXPECT_EQ(Editor->Filters->Count(), 0);
  EXPECT_FALSE(Editor->PageOptions->Visible());
  Editor->EnableButtons();
  EXPECT_FALSE(Editor->BDelete->Enabled());
  EXPECT_FALSE(Editor->BMoveUp->Enabled());
  EXPECT_FALSE(Editor->BMoveDown->Enabled());
}

// Just after creation a one-shot timer runs the selection once: with an
// empty list nothing can be deleted or moved, without any call from outside.
TEST_F(FiltersEditorTest, TheFirstTickLeavesAnEmptyListWithoutDeleteOrMove)
{
  Open();
  EXPECT_EQ(Editor->Timer1->Interval(), 1u);
  ASSERT_TRUE(QTest::qWaitFor([this] { return !Editor->Timer1->Enabled(); }, 2000));
  EXPECT_FALSE(Editor->BDelete->Enabled());
  EXPECT_FALSE(Editor->BMoveUp->Enabled());
  EXPECT_FALSE(Editor->BMoveDown->Enabled());
}

TEST_F(FiltersEditorTest, TheFormBuilderLaysOutAndWritesTheFiltersProperties)
{
  auto* Resize = static_cast<TResizeFilter*>(Picture.Filters()->Add(ClassInfoFor<TResizeFilter>()));
  Open();
  const auto& Made = Editor->Creator->Controls();
  // Label, edit and up-down for Width, then for Height.
  ASSERT_EQ(Made.size(), 6u);
  auto* WidthEdit = dynamic_cast<TEdit*>(Made[1]);
  ASSERT_NE(WidthEdit, nullptr);
  EXPECT_EQ(WidthEdit->Left(), 44);
  EXPECT_EQ(WidthEdit->Top(), 8);
  EXPECT_EQ(Made[4]->Top(), 8 + WidthEdit->Height() + 6);
  EXPECT_EQ(Made[0]->Caption().left(1), QStringLiteral("&"));
  // One item per property, kept by its edit.
  ASSERT_EQ(Editor->Creator->Items.Count(), 2);
  EXPECT_EQ(Editor->Creator->Items.Get(0)->PropName, QStringLiteral("Width"));
  EXPECT_EQ(Editor->Creator->Items.Get(1)->PropName, QStringLiteral("Height"));
  EXPECT_EQ(WidthEdit->Tag(), reinterpret_cast<intptr_t>(Editor->Creator->Items.Get(0)));
  int Changes = 0;
  Editor->Changed = [&](TObject*) { ++Changes; };
  WidthEdit->SetText(QStringLiteral("20"));
  EXPECT_EQ(Resize->Width(), 20);
  EXPECT_GE(Changes, 1);
  EXPECT_TRUE(Editor->TabOptions->TabVisible());
  EXPECT_TRUE(Editor->TabRegion->TabVisible());
}

// The number edit of a filter's options writes the number it shows: its
// up-down groups thousands ("1,200"), and a number typed beyond the range
// the filter gave is held at that range, as the up-down holds it (a resize
// filter would otherwise be asked for a picture of any size).
TEST_F(FiltersEditorTest, TheNumberEditWritesGroupedNumbersWithinItsRange)
{
  auto* Resize = static_cast<TResizeFilter*>(Picture.Filters()->Add(ClassInfoFor<TResizeFilter>()));
  Resize->SetWidth(1200);
  Open();
  const auto& Made = Editor->Creator->Controls();
  ASSERT_EQ(Made.size(), 6u);
  auto* WidthEdit = dynamic_cast<TEdit*>(Made[1]);
  auto* WidthUpDown = dynamic_cast<TUpDown*>(Made[2]);
  ASSERT_NE(WidthEdit, nullptr);
  ASSERT_NE(WidthUpDown, nullptr);
  WidthUpDown->ClickButton(btNext);
  EXPECT_EQ(Resize->Width(), 1201);
  struct Row {
    const char* Typed;
    int32_t Width;
  };
  for (const Row& R : {Row{"1,500", 1500}, Row{"20000", 10000}, Row{"-4", 0}, Row{"640", 640}, Row{"abc", 640}}) {
    WidthEdit->SetText(QString::fromLatin1(R.Typed));
    EXPECT_EQ(Resize->Width(), R.Width) << R.Typed;
  }
  WidthUpDown->ClickButton(btPrev);
  EXPECT_EQ(Resize->Width(), 639);
}

TEST_F(FiltersEditorTest, ScrollsCombosAndBoxesWriteTheirProperties)
{
  auto* Colour = static_cast<TColorFilter*>(Picture.Filters()->Add(ClassInfoFor<TColorFilter>()));
  auto* Mirror = Picture.Filters()->Add(ClassInfoFor<TMirrorFilter>());
  Open();
  const auto& Made = Editor->Creator->Controls();
  ASSERT_EQ(Made.size(), 6u);
  auto* Red = dynamic_cast<TScrollBar*>(Made[1]);
  ASSERT_NE(Red, nullptr);
  EXPECT_EQ(Red->Min(), -255);
  EXPECT_EQ(Red->Width(), Editor->TabOptions->Width() - 8);
  Red->SetPosition(-40);
  EXPECT_EQ(Colour->Red(), -40);
  Editor->Filters->ClickItem(1);
  ASSERT_EQ(Editor->Creator->Controls().size(), 1u);
  auto* Direction = dynamic_cast<TComboFlat*>(Editor->Creator->Controls()[0]);
  ASSERT_NE(Direction, nullptr);
  ChooseItem(Direction, 1);
  EXPECT_EQ(GetPropText(Mirror, GetPropInfo(Mirror, QStringLiteral("Direction"))).isEmpty(), false);
  EXPECT_EQ(GetOrdProp(Mirror, GetPropInfo(Mirror, QStringLiteral("Direction"))), 1);
  EXPECT_FALSE(Editor->TabRegion->TabVisible());
}

// A scroll bar under its label, then a check box: the places the builder
// gives them, and a box's write reaching the filter before the filter's own
// handler (the brightness filter's "Percent" resets its scroll range).
TEST_F(FiltersEditorTest, TheFormBuilderPlacesScrollsAndBoxesAndWritesBeforeTheFiltersHandler)
{
  auto* Brightness = static_cast<TBrightnessFilter*>(Picture.Filters()->Add(ClassInfoFor<TBrightnessFilter>()));
  ASSERT_TRUE(Brightness->Percent());
  Open();
  const auto& Made = Editor->Creator->Controls();
  ASSERT_EQ(Made.size(), 3u);
  auto* Label = dynamic_cast<TLabel*>(Made[0]);
  auto* Scroll = dynamic_cast<TScrollBar*>(Made[1]);
  auto* Box = dynamic_cast<TCheckBox*>(Made[2]);
  ASSERT_TRUE(Label && Scroll && Box);
  EXPECT_EQ(Label->Caption(), QStringLiteral("Amount"));
  EXPECT_EQ(Label->FocusControl(), Scroll);
  EXPECT_EQ(std::vector<int32_t>({Label->Left(), Label->Top()}), std::vector<int32_t>({4, 8 - 2}));
  const int32_t ScrollTop = 8 + Label->Height();
  EXPECT_EQ(std::vector<int32_t>({Scroll->Left(), Scroll->Top(), Scroll->Width(), Scroll->Height()}),
            std::vector<int32_t>({4, ScrollTop, Editor->TabOptions->Width() - 8, 16}));
  EXPECT_EQ(std::vector<int32_t>({Box->Left(), Box->Top(), Box->Width(), Box->Height()}),
            std::vector<int32_t>({4, ScrollTop + 16 + 6, 75, 16}));
  EXPECT_TRUE(Box->Checked());
  EXPECT_EQ(Scroll->Max(), 100);
  int Changes = 0;
  Editor->Changed = [&](TObject*) { ++Changes; };
  ToggleCheck(Box);
  EXPECT_FALSE(Brightness->Percent());
  EXPECT_EQ(Scroll->Max(), 255) << "the filter's handler ran after the write";
  EXPECT_GE(Changes, 1);
}

// A list of the filter's enumeration first, two scrolls, then a colour
// button: each where the builder puts it (4 pixels in, below the one
// before), the list naming the values readably with the filter's own
// chosen, and the colour picked reaching the filter and the editor's
// notification once.
TEST_F(FiltersEditorTest, TheFormBuilderPlacesAListAndAColourButton)
{
  auto* Replace = static_cast<TColorReplaceFilter*>(Picture.Filters()->Add(ClassInfoFor<TColorReplaceFilter>()));
  Replace->SetMethod(cmSat);
  Open();
  const auto& Made = Editor->Creator->Controls();
  ASSERT_EQ(Made.size(), 6u);
  auto* Method = dynamic_cast<TComboFlat*>(Made[0]);
  auto* FromLabel = dynamic_cast<TLabel*>(Made[1]);
  auto* ColorButton = dynamic_cast<TButtonColor*>(Made[5]);
  ASSERT_TRUE(Method && FromLabel && ColorButton);
  const int32_t Width = Editor->TabOptions->Width();
  EXPECT_EQ(std::vector<int32_t>({Method->Left(), Method->Top(), Method->Width()}),
            std::vector<int32_t>({4, 8, Width - 8}));
  EXPECT_EQ(Method->Style(), csDropDownList);
  EXPECT_EQ(Method->Items()->Text(), QStringLiteral("Hue\r\nLum\r\nSat\r\n"));
  EXPECT_EQ(Method->ItemIndex(), 2);
  EXPECT_EQ(FromLabel->Top(), 8 + Method->Height() + 6 - 2);
  EXPECT_EQ(std::vector<int32_t>({ColorButton->Left(), ColorButton->Top()}),
            std::vector<int32_t>({4, Made[4]->Top() + Made[4]->Height() + 6}));
  EXPECT_EQ(ColorButton->Caption(), ZuzMsg_Color);
  EXPECT_EQ(Editor->Creator->IPosY, ColorButton->Top() + ColorButton->Height() + 6);
  EXPECT_EQ(ColorButton->Tag(), reinterpret_cast<intptr_t>(Editor->Creator->Items.Get(3)));
  int Changes = 0;
  Editor->Changed = [&](TObject*) { ++Changes; };
  {
    const TColorDialogAnswer Answer(clNavy);
    ColorButton->Click();
  }
  EXPECT_EQ(Replace->Color(), clNavy);
  EXPECT_EQ(Changes, 1);
  ChooseItem(Method, 0);
  EXPECT_EQ(Replace->Method(), cmHue);
}

// A scroll bar edits a decimal property too (the rotate filter's angle,
// the zoom filter's percent): it opens at the property's value and writes
// its position back as that whole number.
TEST_F(FiltersEditorTest, AScrollShowsAndWritesADecimalProperty)
{
  auto* Rotate = static_cast<TRotateFilter*>(Picture.Filters()->Add(ClassInfoFor<TRotateFilter>()));
  Rotate->SetAngle(45);
  auto* Zoom = static_cast<TZoomFilter*>(Picture.Filters()->Add(ClassInfoFor<TZoomFilter>()));
  Zoom->SetPercent(30);
  struct Row {
    int32_t Item;
    int32_t Shown, Written;
    std::function<double()> Value;
  };
  const Row Rows[] = {{0, 45, 90, [&] { return Rotate->Angle(); }}, {1, 30, 12, [&] { return Zoom->Percent(); }}};
  Open();
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Item);
    Editor->Filters->ClickItem(R.Item);
    ASSERT_GE(Editor->Creator->Controls().size(), 2u);
    auto* Scroll = dynamic_cast<TScrollBar*>(Editor->Creator->Controls()[1]);
    ASSERT_NE(Scroll, nullptr);
    EXPECT_EQ(Scroll->Position(), R.Shown);
    Scroll->SetPosition(R.Written);
    EXPECT_EQ(R.Value(), R.Written);
  }
}

TEST_F(FiltersEditorTest, WhichOptionTabsAFilterGets)
{
  Picture.Filters()->Add(ClassInfoFor<TPlainTestFilter>());
  Picture.Filters()->Add(ClassInfoFor<TInvertFilter>());
  Open();
  EXPECT_FALSE(Editor->PageOptions->Visible());
  Editor->Filters->ClickItem(1);
  EXPECT_TRUE(Editor->PageOptions->Visible());
  EXPECT_FALSE(Editor->TabOptions->TabVisible());
  EXPECT_EQ(Editor->PageOptions->ActivePage(), Editor->TabRegion);
  Editor->ELeft->SetText(QStringLiteral("5"));
  EXPECT_EQ(Picture.Filters()->Get(1)->Region()->Left(), 5);
}

TEST_F(FiltersEditorTest, TheChosenOptionsTabSurvivesWhileTheNextFilterHasIt)
{
  // Resize: options and region; Mirror: options only; Invert: region only;
  // Plain: neither.
  auto* Resize1 = Picture.Filters()->Add(ClassInfoFor<TResizeFilter>());
  auto* Resize2 = Picture.Filters()->Add(ClassInfoFor<TResizeFilter>());
  Picture.Filters()->Add(ClassInfoFor<TMirrorFilter>());
  Picture.Filters()->Add(ClassInfoFor<TInvertFilter>());
  Picture.Filters()->Add(ClassInfoFor<TPlainTestFilter>());
  Resize1->Region()->SetLeft(7);
  Resize1->Region()->SetHeight(33);
  Resize2->Region()->SetTop(12);
  Resize2->Region()->SetWidth(50);
  Open();
  Editor->Filters->ClickItem(0);
  EXPECT_EQ(Editor->PageOptions->ActivePage(), Editor->TabOptions);
  Editor->PageOptions->ClickTab(Editor->TabRegion->TabIndex());
  struct TStep {
    int32_t Item;
    TTabSheet* Page; // nullptr: the options area is hidden
    TTabSheet* ClickAfter;
  };
  const TStep Steps[] = {
      {1, Editor->TabRegion, nullptr},            // both tabs: the user's Region kept
      {2, Editor->TabOptions, nullptr},           // no region: Options
      {1, Editor->TabOptions, Editor->TabRegion}, // both tabs: Options kept
      {3, Editor->TabRegion, Editor->TabRegion},  // no options: Region
      {0, Editor->TabRegion, Editor->TabOptions}, // both tabs: Region kept
      {4, nullptr, nullptr},                      // neither
  };
  for (const TStep& S : Steps) {
    Editor->Filters->ClickItem(S.Item);
    EXPECT_EQ(Editor->PageOptions->Visible(), S.Page != nullptr) << S.Item;
    if (S.Page) {
      EXPECT_EQ(Editor->PageOptions->ActivePage(), S.Page) << S.Item;
    }
    if (S.ClickAfter)
      Editor->PageOptions->ClickTab(S.ClickAfter->TabIndex());
  }
  // The region boxes show each filter's own region, and showing them leaves
  // both regions as they were.
  Editor->Filters->ClickItem(1);
  EXPECT_EQ(Editor->ETop->Text(), QStringLiteral("12"));
  EXPECT_EQ(Editor->EWidth->Text(), QStringLiteral("50"));
  Editor->Filters->ClickItem(0);
  EXPECT_EQ(Editor->ELeft->Text(), QStringLiteral("7"));
  EXPECT_EQ(Editor->EHeight->Text(), QStringLiteral("33"));
  const TFilterRegion* R1 = Resize1->Region();
  const TFilterRegion* R2 = Resize2->Region();
  EXPECT_EQ(std::vector<int32_t>({R1->Left(), R1->Top(), R1->Width(), R1->Height()}),
            std::vector<int32_t>({7, 0, 0, 33}));
  EXPECT_EQ(std::vector<int32_t>({R2->Left(), R2->Top(), R2->Width(), R2->Height()}),
            std::vector<int32_t>({0, 12, 50, 0}));
}

TEST_F(FiltersEditorTest, DeletingFreesTheSelectedFilterAndShowsTheOneNowThere)
{
  Picture.Filters()->Add(ClassInfoFor<TInvertFilter>());
  auto* Gray = Picture.Filters()->Add(ClassInfoFor<TGrayScaleFilter>());
  auto* Resize = Picture.Filters()->Add(ClassInfoFor<TResizeFilter>());
  Open();
  // First of three: the same index now holds the next filter.
  Editor->Filters->ClickItem(0);
  Editor->BDeleteClick();
  ASSERT_EQ(Picture.Filters()->Count(), 2);
  EXPECT_EQ(Picture.Filters()->Get(0), Gray);
  EXPECT_EQ(Picture.Filters()->Get(1), Resize);
  EXPECT_EQ(Listed(), (QStringList{Gray->Description(), Resize->Description()}));
  EXPECT_EQ(Editor->Filters->ItemIndex(), 0);
  EXPECT_EQ(Editor->Creator->Instance, Gray);
  EXPECT_FALSE(Editor->BMoveUp->Enabled());
  EXPECT_TRUE(Editor->BMoveDown->Enabled());
}

TEST_F(FiltersEditorTest, DeletingMovesTheSelectionAndTheLastOneHidesTheOptions)
{
  for (const TClassInfo* C :
       {ClassInfoFor<TInvertFilter>(), ClassInfoFor<TGrayScaleFilter>(), ClassInfoFor<TResizeFilter>()})
    Picture.Filters()->Add(C);
  Open();
  Editor->Filters->ClickItem(2);
  Editor->BDeleteClick();
  EXPECT_EQ(Picture.Filters()->Count(), 2);
  EXPECT_EQ(Editor->Filters->ItemIndex(), 1);
  Editor->BDeleteClick();
  Editor->BDeleteClick();
  EXPECT_EQ(Editor->Filters->Count(), 0);
  EXPECT_TRUE(Editor->Creator->Controls().empty());
  EXPECT_FALSE(Editor->PageOptions->Visible());
}

TEST_F(FiltersEditorTest, MovingSwapsListAndCollectionAndStopsAtTheEnds)
{
  Picture.Filters()->Add(ClassInfoFor<TInvertFilter>());
  Picture.Filters()->Add(ClassInfoFor<TGrayScaleFilter>());
  Open();
  const QStringList Before = Listed();
  EXPECT_FALSE(Editor->BMoveUp->Enabled());
  Editor->BMoveDownClick();
  EXPECT_EQ(Listed(), (QStringList{Before[1], Before[0]}));
  EXPECT_EQ(Picture.Filters()->Get(1)->ClassName(), QStringLiteral("TInvertFilter"));
  EXPECT_FALSE(Editor->BMoveDown->Enabled());
  EXPECT_TRUE(Editor->BMoveUp->Enabled());
}

TEST_F(FiltersEditorTest, MovingCarriesTheCheckAndTheSwitchedOffFilter)
{
  auto* Invert = Picture.Filters()->Add(ClassInfoFor<TInvertFilter>());
  auto* Gray = Picture.Filters()->Add(ClassInfoFor<TGrayScaleFilter>());
  Open();
  Editor->Filters->ClickCheck(0); // Invert off
  ASSERT_FALSE(Invert->Enabled());
  const QImage GrayOnly = Editor->IBitmap->ImageData()->copy();
  Editor->Filters->ClickItem(0);
  Editor->BMoveDownClick();
  EXPECT_EQ(Picture.Filters()->Get(0), Gray);
  EXPECT_EQ(Picture.Filters()->Get(1), Invert);
  EXPECT_TRUE(Editor->Filters->Checked(0));
  EXPECT_FALSE(Editor->Filters->Checked(1));
  EXPECT_EQ(Editor->Filters->ItemIndex(), 1);
  // Still only the grey filter applies, in either order.
  EXPECT_TRUE(Gray->Enabled());
  EXPECT_FALSE(Invert->Enabled());
  EXPECT_EQ(*Editor->IBitmap->ImageData(), GrayOnly);
  Editor->BMoveUpClick();
  EXPECT_EQ(Picture.Filters()->Get(0), Invert);
  EXPECT_FALSE(Editor->Filters->Checked(0));
  EXPECT_TRUE(Editor->Filters->Checked(1));
}

TEST_F(FiltersEditorTest, UncheckingAFilterTurnsItOffAndThePreviewFollows)
{
  Picture.Filters()->Add(ClassInfoFor<TInvertFilter>());
  Open();
  const QImage Filtered = Editor->IBitmap->ImageData()->copy();
  Editor->Filters->ClickCheck(0);
  EXPECT_FALSE(Picture.Filters()->Get(0)->Enabled());
  EXPECT_NE(*Editor->IBitmap->ImageData(), Filtered);
}

TEST_F(FiltersEditorTest, HiddenPreviewStaysHidden)
{
  Picture.Filters()->Add(ClassInfoFor<TInvertFilter>());
  Open();
  EXPECT_NE(Editor->Image->BackImageIfAny(), nullptr);
  ChooseItem(Editor->CBPreview, 3);
  EXPECT_FALSE(Editor->Image->HasBackImage());
  Editor->Filters->ClickCheck(0);
  EXPECT_FALSE(Editor->Image->HasBackImage());
}

TEST_F(FiltersEditorTest, ProportionalPreviewFitsThePanel)
{
  Picture.Filters()->Add(ClassInfoFor<TInvertFilter>());
  Open();
  ChooseItem(Editor->CBPreview, 1);
  TBackImage* B = Editor->Image->BackImage();
  EXPECT_EQ(B->Mode(), pbmCustom);
  // 40 x 30 (4:3) fitted: the panel's limiting side taken whole.
  const int32_t W = Editor->Image->Width();
  const int32_t H = Editor->Image->Height();
  ASSERT_GT(W * H, 0);
  if (W * 3 > H * 4) {
    EXPECT_EQ(B->Bottom(), H);
    EXPECT_EQ(B->Right(), static_cast<int32_t>(std::nearbyint(H * 4.0 / 3)));
  } else {
    EXPECT_EQ(B->Right(), W);
    EXPECT_EQ(B->Bottom(), static_cast<int32_t>(std::nearbyint(W * 3.0 / 4)));
  }
  // A resized panel fits again.
  Editor->Image->SetAlign(alNone);
  Editor->Image->SetBounds(0, 0, 90, 200);
  ASSERT_EQ(Editor->Image->Width(), 90);
  EXPECT_EQ(B->Right(), 90);
  EXPECT_EQ(B->Bottom(), 68); // Round(90 / (4 / 3)) = Round(67.5)
  Editor->Image->SetBounds(0, 0, 300, 60);
  EXPECT_EQ(B->Right(), 80);
  EXPECT_EQ(B->Bottom(), 60);
  ChooseItem(Editor->CBPreview, 0);
  EXPECT_EQ(B->Mode(), pbmCustom);
  EXPECT_EQ(std::vector<int32_t>({B->Left(), B->Top(), B->Right(), B->Bottom()}), std::vector<int32_t>(4, 0));
  ChooseItem(Editor->CBPreview, 2);
  EXPECT_EQ(B->Mode(), pbmStretch);
}

TEST_F(FiltersEditorTest, HistogramCountsEveryPixelAndAlphaOnlyFor32Bits)
{
  Picture.Filters()->Add(ClassInfoFor<TInvertFilter>());
  Open();
  Editor->PagePreview->ClickTab(Editor->TabHistogram->TabIndex());
  ASSERT_TRUE(Editor->HistogramReady);
  TFastLineSeries* Red = Editor->HistogramSeries[0];
  ASSERT_EQ(Red->Count(), 256);
  double Sum = 0;
  for (int32_t I = 0; I < 256; ++I)
    Sum += Red->YValue(I);
  EXPECT_EQ(Sum, 40 * 30);
  EXPECT_FALSE(Editor->HistogramSeries[3]->Active());
  Editor->IBitmap->SetPixelFormat(pf32bit);
  Editor->HistogramReady = false;
  Editor->PreviewPageChange();
  EXPECT_TRUE(Editor->HistogramSeries[3]->Active());
}

// The counts of a picture of two known colours, 600 pixels each: a 32-bit
// picture counts each channel into the series of its name and its alpha
// (kept at 255) into "Alpha"; a 24-bit one leaves "Alpha" inactive, with a
// count of 0 at each of its 256 places. The picture's filter is switched
// off, so the work bitmap holds the picture's own colours and depth.
TEST_F(FiltersEditorTest, HistogramCountsEachChannelIntoItsSeries)
{
  struct TCase {
    TPixelFormat Format;
    bool Alpha;
  };
  for (const TCase& Case : {TCase{pf32bit, true}, TCase{pf24bit, false}}) {
    SCOPED_TRACE(Case.Alpha);
    // The editor of the last case holds the graphic this case replaces.
    Editor.reset();
    TBitmap B(40, 30);
    QImage* I = B.ImageData();
    for (int Y = 0; Y < 30; ++Y)
      for (int X = 0; X < 40; ++X)
        I->setPixel(X, Y, X < 20 ? qRgb(200, 100, 50) : qRgb(10, 220, 130));
    B.SetPixelFormat(Case.Format);
    Picture.SetGraphic(&B);
    Picture.Filters()->Clear();
    Picture.Filters()->Add(ClassInfoFor<TInvertFilter>())->SetEnabled(false);
    Open();
    Editor->PagePreview->ClickTab(Editor->TabHistogram->TabIndex());
    ASSERT_TRUE(Editor->HistogramReady);
    EXPECT_EQ(Editor->HistogramSeries[3]->Active(), Case.Alpha);
    const std::vector<std::pair<int32_t, int32_t>> Peaks[4] = {
        {{200, 600}, {10, 600}}, {{100, 600}, {220, 600}}, {{50, 600}, {130, 600}}, {{255, Case.Alpha ? 1200 : 0}}};
    for (size_t S = 0; S < 4; ++S) {
      TFastLineSeries* Series = Editor->HistogramSeries[S];
      SCOPED_TRACE(Series->Title().toStdString());
      ASSERT_EQ(Series->Count(), 256);
      for (int32_t V = 0; V < 256; ++V) {
        ASSERT_EQ(Series->XValue(V), V);
        int32_t Expected = 0;
        for (const auto& [At, Count] : Peaks[S])
          if (At == V)
            Expected = Count;
        EXPECT_EQ(Series->YValue(V), Expected) << V;
      }
    }
  }
}

// A name in the list of filter classes that is no registered class is
// passed over: every other filter still has its chart, the places of the
// pages counted by the names.
TEST_F(FiltersEditorTest, TheGalleryPassesOverANameThatIsNoClass)
{
  TStringList* Names = ZuzFilterClasses();
  Names->Insert(1, QStringLiteral("TNoSuchFilter"));
  const auto Restore = qScopeGuard([Names] { Names->Delete(Names->IndexOf(QStringLiteral("TNoSuchFilter"))); });
  TFilterGallery G(nullptr);
  G.Sample = Picture.Graphic();
  G.Show();
  QStringList Shown;
  for (TChartGalleryPanel* P : G.Galleries)
    for (TGalleryChart* C : P->Charts())
      Shown << C->BackImage()->Filters()->Get(0)->ClassName();
  QStringList Registered;
  for (int32_t I = 0; I < Names->Count(); ++I)
    if (I != 1)
      Registered << Names->Strings(I);
  EXPECT_EQ(Shown, Registered);
  EXPECT_EQ(G.ChartGalleryPanel1->ChartCount(), std::min(Names->Count(), 17) - 1);
}

TEST_F(FiltersEditorTest, AddingTakesTheGallerysChoice)
{
  Open();
  const auto Old = ZuzShowModalDialog;
  ZuzShowModalDialog = [](TForm* F) {
    auto* G = static_cast<TFilterGallery*>(F);
    G->Show();
    EXPECT_FALSE(G->BOK->Enabled());
    G->ChartGalleryPanel1->SelectChart(G->ChartGalleryPanel1->Chart(1));
    EXPECT_TRUE(G->BOK->Enabled());
    G->OkClick();
    return G->ModalResult();
  };
  Editor->BAddClick();
  ZuzShowModalDialog = Old;
  ASSERT_EQ(Picture.Filters()->Count(), 1);
  EXPECT_EQ(Picture.Filters()->Get(0)->ClassName(), ZuzFilterClasses()->Strings(1));
  EXPECT_TRUE(Editor->Filters->Checked(0));
  EXPECT_EQ(Editor->Filters->ItemIndex(), 0);
}

// While the gallery waits, the page holding the editor points it at
// another picture's filters (or at none): the filter chosen was asked for
// the list shown when Add was pressed, so it goes into no list.
TEST_F(FiltersEditorTest, AFilterChosenForAListTheEditorLeftIsNotAdded)
{
  TZuzPicture Other;
  const struct {
    const char* Name;
    TZuzPicture* PointedAt;
  } Rows[] = {{"another picture", &Other}, {"no picture", nullptr}};
  const auto Old = ZuzShowModalDialog;
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    Open();
    Editor->SetSource(&Picture);
    ZuzShowModalDialog = [this, &R](TForm* F) {
      auto* G = static_cast<TFilterGallery*>(F);
      G->Show();
      Editor->SetSource(R.PointedAt);
      G->ChartGalleryPanel1->SelectChart(G->ChartGalleryPanel1->Chart(1));
      G->OkClick();
      return G->ModalResult();
    };
    Editor->BAddClick();
    EXPECT_EQ(Picture.Filters()->Count(), 0);
    EXPECT_EQ(Other.Filters()->Count(), 0);
    EXPECT_EQ(Editor->Filters->Count(), 0);
  }
  ZuzShowModalDialog = Old;
}

// After a filter is added the whole form is handed to the translation
// again, not only the new options page.
TEST_F(FiltersEditorTest, AddingTranslatesTheForm)
{
  Open();
  const auto OldShow = ZuzShowModalDialog;
  ZuzShowModalDialog = [](TForm* F) {
    static_cast<TFilterGallery*>(F)->SelectedFilter = FindClass(ZuzFilterClasses()->Strings(1));
    return mrOk;
  };
  std::vector<TControl*> Translated;
  const auto OldHook = ZuzTranslateControlHook;
  ZuzTranslateControlHook = [&Translated](TControl* C, std::span<const TControl* const>) { Translated.push_back(C); };
  Editor->BAddClick();
  ZuzTranslateControlHook = OldHook;
  ZuzShowModalDialog = OldShow;
  ASSERT_EQ(Picture.Filters()->Count(), 1);
  EXPECT_NE(std::find(Translated.begin(), Translated.end(), Editor.get()), Translated.end());
}

// A new filter opens on the first tab it shows: a filter with a region
// but no options of its own opens on "Region".
TEST_F(FiltersEditorTest, AddingOpensTheFirstTabTheFilterShows)
{
  struct TCase {
    const TClassInfo* Class;
    const char* Page; // "Options" or "Region"
  };
  const TCase Cases[] = {
      {ClassInfoFor<TResizeFilter>(), "Options"}, // options and region
      {ClassInfoFor<TMirrorFilter>(), "Options"}, // options only
      {ClassInfoFor<TInvertFilter>(), "Region"},  // region only
  };
  Open();
  const auto Old = ZuzShowModalDialog;
  const auto Restore = qScopeGuard([Old] { ZuzShowModalDialog = Old; });
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Class->ClassName().toStdString());
    // The tab of the filter shown before is not the one a new filter opens on.
    Editor->PageOptions->SetActivePage(std::string_view(C.Page) == "Options" ? Editor->TabRegion : Editor->TabOptions);
    ZuzShowModalDialog = [Class = C.Class](TForm* F) {
      static_cast<TFilterGallery*>(F)->SelectedFilter = Class;
      return mrOk;
    };
    Editor->BAddClick();
    ASSERT_EQ(Editor->Filters->ItemIndex(), Editor->Filters->Count() - 1);
    EXPECT_TRUE(Editor->PageOptions->Visible());
    ASSERT_NE(Editor->PageOptions->ActivePage(), nullptr);
    EXPECT_EQ(Editor->PageOptions->ActivePage()->Caption(), QString::fromLatin1(C.Page));
    EXPECT_TRUE(Editor->PageOptions->ActivePage()->TabVisible());
  }
}

// The picture's own form tells the picture to repaint on OK only; the
// embedded editor works on the picture's graphic and filters, without OK,
// owned by its parent's owner and filling it.
TEST_F(FiltersEditorTest, ThePictureFormRepaintsOnOkOnlyAndTheEmbeddedOneHasNoOk)
{
  int Changes = 0;
  Picture.OnChange = [&Changes](TObject*) { ++Changes; };
  const auto Old = ZuzShowModalDialog;
  ZuzShowModalDialog = [](TForm*) { return mrCancel; };
  EXPECT_FALSE(ShowFiltersEditor(nullptr, &Picture));
  EXPECT_EQ(Changes, 0);
  ZuzShowModalDialog = [](TForm*) { return mrOk; };
  EXPECT_TRUE(ShowFiltersEditor(nullptr, &Picture));
  EXPECT_EQ(Changes, 1);
  ZuzShowModalDialog = Old;

  TEditorHost Host(420, 360);
  TPanel* Page = Host.AddClientPage();
  TFiltersEditor* E = TFiltersEditor::InsertForm(&Picture, Page);
  EXPECT_EQ(E->Owner(), Page->Owner());
  EXPECT_FALSE(E->BOK->Visible());
  EXPECT_EQ(E->Align(), alClient);
  EXPECT_EQ(E->Picture, Picture.Graphic());
  EXPECT_EQ(E->FilterItems, Picture.Filters());
}

// Started, the library lends the bitmap format's "Filters..." button this
// editor, modal on the format's list; shut down, it lends nothing, and the
// button may not reach a unit that is gone.
TEST_F(FiltersEditorTest, TheBitmapFormatReachesTheEditorOnlyWhileTheLibraryIsStarted)
{
  const TEditorHooksKept Kept;
  ASSERT_TRUE(BMPShowFiltersEditor);
  TFilterItems Filters(nullptr);
  // The form is freed once it answers: what it was is noted meanwhile.
  const TFilterItems* Edited = nullptr;
  const auto Old = ZuzShowModalDialog;
  const auto Restore = qScopeGuard([Old] { ZuzShowModalDialog = Old; });
  ZuzShowModalDialog = [&Edited](TForm* F) {
    if (auto* E = dynamic_cast<TFiltersEditor*>(F))
      Edited = E->FilterItems;
    return mrOk;
  };
  EXPECT_TRUE(BMPShowFiltersEditor(nullptr, Picture.Graphic(), &Filters));
  EXPECT_EQ(Edited, &Filters);

  FinalizeChartEditor();
  EXPECT_FALSE(BMPShowFiltersEditor);
}

// The program gives the picture another graphic, or frees it, while its
// modal form waits: the form previews the graphic the picture holds now,
// and a freed picture is neither read nor repainted afterwards.
TEST_F(FiltersEditorTest, ThePictureFormFollowsThePictureWhileItWaits)
{
  enum TDone { Replaced, Freed };
  for (const TDone Done : {Replaced, Freed}) {
    SCOPED_TRACE(Done == Replaced ? "another graphic" : "the picture freed");
    auto Held = std::make_unique<TZuzPicture>();
    TBitmap B(40, 30);
    Held->SetGraphic(&B);
    Held->Filters()->Add(ClassInfoFor<TInvertFilter>());
    std::vector<int32_t> PreviewSize;
    const auto Old = ZuzShowModalDialog;
    const auto Restore = qScopeGuard([Old] { ZuzShowModalDialog = Old; });
    ZuzShowModalDialog = [&](TForm* F) {
      auto* E = static_cast<TFiltersEditor*>(F);
      E->Show();
      if (Done == Replaced) {
        TBitmap Other(10, 12);
        Held->SetGraphic(&Other);
        E->Filters->ClickCheck(0);
      } else {
        Held.reset();
        ChooseItem(E->CBPreview, 2);
        EXPECT_EQ(E->FilterItems, nullptr);
      }
      if (E->IBitmap)
        PreviewSize = {E->IBitmap->Width(), E->IBitmap->Height()};
      return mrOk;
    };
    EXPECT_TRUE(ShowFiltersEditor(nullptr, Held.get()));
    EXPECT_EQ(PreviewSize, Done == Replaced ? std::vector<int32_t>({10, 12}) : std::vector<int32_t>());
  }
}

// As a user works the modal editor: a click on a filter's box switches it
// off, "Add..." opens the gallery, a double-click on its second chart adds
// that filter, switched on and selected, and OK closes the editor, which
// tells the picture to repaint.
TEST_F(FiltersEditorTest, TickAddAndOkUnderX)
{
  FATHOMIX_UNDER_X();
  auto* Invert = Picture.Filters()->Add(ClassInfoFor<TInvertFilter>());
  int32_t Repaints = 0;
  int32_t BeforeOk = -1;
  std::vector<TForm*> Shown;
  const auto Old = ZuzShowModalDialog;
  const auto Restore = qScopeGuard([Old] { ZuzShowModalDialog = Old; });
  ZuzShowModalDialog = [&Shown](TForm* F) {
    Shown.push_back(F);
    const TModalResult R = F->ShowModal();
    Shown.pop_back();
    return R;
  };
  const auto Editor = [&] { return Shown.empty() ? nullptr : static_cast<TFiltersEditor*>(Shown.front()); };
  const auto Gallery = [&] { return Shown.size() < 2 ? nullptr : static_cast<TFilterGallery*>(Shown.back()); };
  bool Ok = false;
  QTimer::singleShot(0, [&] {
    Picture.OnChange = [&Repaints](TObject*) { ++Repaints; };
    Ok = ShowFiltersEditor(nullptr, &Picture);
  });
  const auto Middle = [](TControl* C) { return ToQPoint(C->ClientToScreen(TPoint{C->Width() / 2, C->Height() / 2})); };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return Editor() && XFramed(Editor()->Handle()); }, "the editor on the screen"))
      return;
    // The box is at the row's left edge.
    User.Click(User.OnMain([&] {
      TCheckListBox* L = Editor()->Filters;
      const TRect R = L->ItemRect(0);
      return ToQPoint(L->ClientToScreen(TPoint{R.Left + 9, (R.Top + R.Bottom) / 2}));
    }));
    if (!User.WaitFor([&] { return !Invert->Enabled(); }, "the filter switched off"))
      return;
    User.Click(User.OnMain([&] { return Middle(Editor()->BAdd); }));
    if (!User.WaitFor([&] { return Gallery() && XFramed(Gallery()->Handle()); }, "the gallery on the screen"))
      return;
    User.DoubleClick(User.OnMain([&] { return Middle(Gallery()->ChartGalleryPanel1->Chart(1)); }));
    if (!User.WaitFor([&] { return !Gallery() && Picture.Filters()->Count() == 2; }, "the filter added"))
      return;
    BeforeOk = User.OnMain([&] { return Repaints; });
    User.Click(User.OnMain([&] { return Middle(Editor()->BOK); }));
    User.WaitFor([&] { return !Editor(); }, "the editor closed");
  });
  EXPECT_TRUE(Ok);
  ASSERT_EQ(Picture.Filters()->Count(), 2);
  EXPECT_FALSE(Picture.Filters()->Get(0)->Enabled());
  EXPECT_EQ(Picture.Filters()->Get(1)->ClassName(), ZuzFilterClasses()->Strings(1));
  EXPECT_TRUE(Picture.Filters()->Get(1)->Enabled());
  EXPECT_EQ(Repaints, BeforeOk + 1) << "OK repaints the picture once";
}

// Turning to an "Extended" page selects its first chart, and so allows OK;
// a double click on a chart chooses its filter.
// The gallery's window: its caption, its client size, and OK offered only
// once a filter is chosen.
TEST_F(FiltersEditorTest, TheGalleryWindowStartsWithoutOk)
{
  TFilterGallery G(nullptr);
  G.Show();
  EXPECT_EQ(G.Caption(), QStringLiteral("Filter Gallery"));
  EXPECT_EQ(std::vector<int32_t>({G.ClientWidth(), G.ClientHeight()}), std::vector<int32_t>({518, 450}));
  EXPECT_FALSE(G.BOK->Enabled());
  EXPECT_EQ(G.PageControl1->Pages(0)->Caption(), QStringLiteral("Standard"));
}

TEST_F(FiltersEditorTest, AnotherGalleryPageOffersItsFirstFilterAndADoubleClickChoosesIt)
{
  TFilterGallery G(nullptr);
  G.Sample = Picture.Graphic();
  G.Show();
  ASSERT_GT(G.PageControl1->PageCount(), 1);
  EXPECT_FALSE(G.BOK->Enabled());
  G.PageControl1->ClickTab(1);
  TChartGalleryPanel* Extended = G.ActiveGallery();
  ASSERT_NE(Extended, nullptr);
  ASSERT_GT(Extended->ChartCount(), 0);
  EXPECT_EQ(Extended->SelectedChart(), Extended->Chart(0));
  EXPECT_TRUE(G.BOK->Enabled());
  G.PageControl1->ClickTab(0);
  TGalleryChart* Third = G.ChartGalleryPanel1->Chart(2);
  Third->OnDblClick(Third);
  EXPECT_EQ(G.ModalResult(), mrOk);
  EXPECT_EQ(G.SelectedFilter, FindClass(ZuzFilterClasses()->Strings(2)));
}

TEST_F(FiltersEditorTest, TheGalleryShowsEveryRegisteredFilterSixteenToAPage)
{
  TFilterGallery G(nullptr);
  G.Sample = Picture.Graphic();
  G.Show();
  const int32_t N = ZuzFilterClasses()->Count();
  int32_t Shown = 0;
  for (TChartGalleryPanel* P : G.Galleries)
    Shown += P->ChartCount();
  EXPECT_EQ(Shown, N);
  // Items 0 to 16 on "Standard", a new page at 17, 33, ...
  const int32_t Pages = N <= 17 ? 1 : 2 + (N - 18) / 16;
  EXPECT_EQ(G.PageControl1->PageCount(), Pages);
  EXPECT_EQ(G.ChartGalleryPanel1->ChartCount(), std::min(N, 17));
  if (Pages > 1) {
    EXPECT_EQ(G.PageControl1->Pages(1)->Caption(), QStringLiteral("Extended"));
  }
  // Each chart carries one filter of its class on its picture.
  TGalleryChart* First = G.ChartGalleryPanel1->Chart(0);
  ASSERT_EQ(First->BackImage()->Filters()->Count(), 1);
  EXPECT_EQ(First->BackImage()->Filters()->Get(0)->ClassName(), ZuzFilterClasses()->Strings(0));
}

} // namespace

// Every filter of the library selected in turn, each sheet of the editor
// opened: the options it lays out through the form builder and its region
// keep every control whole and apart.
TEST_F(FiltersEditorTest, EveryLibraryFiltersOptionsKeepTheirControlsWholeAndApart)
{
  for (TFilterClass Class : ZuzLibraryFilters())
    Picture.Filters()->Add(Class);
  Open();
  ASSERT_EQ(Editor->Filters->Count(), static_cast<int32_t>(ZuzLibraryFilters().size()));
  for (int32_t I = 0; I < Editor->Filters->Count(); ++I) {
    SCOPED_TRACE(Editor->Filters->Items()->Strings(I).toStdString());
    Editor->Filters->ClickItem(I);
    for (const auto& Find :
         {ControlsCoveringOneAnother, CutShortCaptions, CutShortListItems, ControlsOutOfTheirGroups}) {
      const QStringList Found = FoundOnEverySheet(Editor.get(), Find);
      EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
    }
  }
}

// Embedded where a page has little room (the picture sheet of a shape in
// the chart editor at its opening size): the list, and the options and
// region of the filter chosen in it, stay within reach, scrolled to where
// the room is too small for them.
TEST_F(FiltersEditorTest, EmbeddedInLittleRoomTheOptionsAndRegionStayInReach)
{
  // The options area shows from the start, or comes once a filter is added
  // to the list the editor shows empty.
  for (const bool AddedLater : {false, true})
    for (const int32_t Height : {200, 150}) {
      SCOPED_TRACE(testing::Message() << Height << (AddedLater ? " added later" : " listed at the show"));
      Picture.Filters()->Clear();
      if (!AddedLater)
        Picture.Filters()->Add(ClassInfoFor<TTileFilter>());
      TEditorHost Host(402, Height);
      TFiltersEditor* E = TFiltersEditor::InsertForm(&Picture, Host.AddClientPage());
      Host.Form()->Show();
      QTest::qWait(5);
      if (AddedLater)
        Picture.Filters()->Add(ClassInfoFor<TTileFilter>());
      ASSERT_EQ(E->Filters->Count(), 1);
      ASSERT_TRUE(E->PageOptions->Visible());
      for (TTabSheet* Sheet : {E->TabOptions, E->TabRegion}) {
        E->PageOptions->ClickTab(Sheet->TabIndex());
        QStringList Found =
            ControlsOutOfSight(E, E, Sheet->Caption(), {EveryEmbeddedForm, {}, TScrolling::InsideTheWindow});
        EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
      }
    }
}

// There, a region number reached by the keyboard (its caption's
// accelerator, or Tab) is scrolled into sight within the column.
TEST_F(FiltersEditorTest, EmbeddedInLittleRoomAFocusedRegionNumberComesIntoSight)
{
  Picture.Filters()->Add(ClassInfoFor<TTileFilter>());
  TEditorHost Host(402, 150);
  TFiltersEditor* E = TFiltersEditor::InsertForm(&Picture, Host.AddClientPage());
  Host.Form()->Show();
  QTest::qWait(5);
  E->PageOptions->ClickTab(E->TabRegion->TabIndex());
  auto* Column = dynamic_cast<TWinControl*>(E->PageOptions->Parent());
  ASSERT_NE(Column, nullptr);
  const auto ScreenRect = [](TControl* C, int32_t W, int32_t H) {
    const TPoint P = C->ClientToScreen(TPoint{0, 0});
    return QRect(P.X, P.Y, W, H);
  };
  for (TEdit* Edit : {E->EHeight, E->ELeft}) {
    SCOPED_TRACE(Edit->Name().toStdString());
    Edit->SetFocus();
    QTest::qWait(5);
    EXPECT_TRUE(ScreenRect(Column, Column->ClientWidth(), Column->ClientHeight())
                    .contains(ScreenRect(Edit, Edit->Width(), Edit->Height())));
  }
}
