// The cursor choice (names, the library's hand, cursor files), the margins
// editor, the back-image editor on a picture and on a back image, and the
// text editor.
#include "EditorTestSupport.h"

#include "chart/canvas/ZuzPicture.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/AxisItems.h"
#include "chart/core/BackImage.h"
#include "chart/core/ChartAxis.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/TextShape.h"
#include "chart/editor/AxisEditor.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/CursorEditor.h"
#include "chart/editor/Draw3D.h"
#include "chart/editor/EditorForms.h"
#include "chart/canvas/ZuzFilters.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/SmallEditors.h"
#include "chart/editor/TextShapeEditor.h"
#include "platform/Bitmap.h"
#include "platform/Clipbrd.h"
#include "platform/Cursors.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/GraphicControls.h"
#include "platform/ListBox.h"
#include "platform/Memo.h"
#include "platform/PageControl.h"
#include "platform/Resources.h"
#include "platform/VirtualKeys.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/TypInfo.h"
#include "rtl/Numbers.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QFile>
#include <QGuiApplication>
#include <QScreen>
#include <QKeyEvent>
#include <QWidget>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

namespace {

TEST(CursorChoice, TheHandIsListedAndNamesResolve)
{
  EXPECT_TRUE(IsAddedCursor(crZuzHand));
  TComboFlat Combo(nullptr);
  ZuzFillCursors(&Combo, crZuzHand);
  EXPECT_EQ(Combo.CurrentItem(), QStringLiteral("ZuzHand"));
  EXPECT_EQ(Combo.Items()->IndexOf(QStringLiteral("crArrow")), -1);
  EXPECT_GE(Combo.Items()->IndexOf(QStringLiteral("Arrow")), 0);
  EXPECT_EQ(ZuzSetCursor(crDefault, QStringLiteral("ZuzHand")), crZuzHand);
  EXPECT_EQ(ZuzSetCursor(crCross, QStringLiteral("NoSuchCursor")), crCross);
  EXPECT_EQ(ZuzSetCursor(crDefault, QStringLiteral("HandPoint")), crHandPoint);
  String Name;
  EXPECT_TRUE(ZuzCursorToIdent(crZuzHand, Name));
  EXPECT_EQ(Name, QStringLiteral("crZuzHand"));
  TMouseCursorEdit::SetComboCursor(&Combo, 3000);
  EXPECT_EQ(Combo.ItemIndex(), -1);
}

TEST(CursorChoice, ALoadedCursorTakesTheFirstFreeNumberFrom2021)
{
  SetScreenCursor(2021, QCursor(Qt::CrossCursor));
  SetScreenCursor(2022, QCursor(Qt::CrossCursor));
  TComponent Target(nullptr);
  TMouseCursorEdit E(nullptr);
  E.TheComponent = &Target;
  E.Show();
  EXPECT_TRUE(E.BLoad->Visible());
  // The library's own hand, written out as a cursor file.
  QTemporaryDir Dir;
  const QString File = Dir.path() + QStringLiteral("/hand.cur");
  {
    QFile F(File);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(*FindResourceData("CURSOR", QStringLiteral("ZUZ_CURSOR_HAND")));
  }
  int Changes = 0;
  E.OnChange = [&](TObject*) { ++Changes; };
  {
    const TFileAnswer Answer(File);
    E.BLoadClick();
  }
  EXPECT_EQ(E.TheCursor, 2023);
  EXPECT_TRUE(IsAddedCursor(2023));
  EXPECT_EQ(CursorOf(2023).hotSpot(), QPoint(9, 1));
  EXPECT_EQ(E.CBCursor->ItemIndex(), -1);
  EXPECT_EQ(Changes, 1);
  for (TCursor C : {2021, 2022, 2023})
    RemoveScreenCursor(C);
}

// The cursor editor embedded in a page (the general page's Cursor tab):
// while the open dialog of Load waits, program code frees the page with
// the editor, or lets go of the component the cursor was for. The file
// chosen then is for nobody: no number is taken, no change told, and a
// freed editor is not touched (run under valgrind).
TEST(CursorChoice, ACursorFileChosenForAnEditorOrComponentThatWentIsNotTaken)
{
  QTemporaryDir Dir;
  const QString File = Dir.path() + QStringLiteral("/hand.cur");
  {
    QFile F(File);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(*FindResourceData("CURSOR", QStringLiteral("ZUZ_CURSOR_HAND")));
  }
  struct Case {
    const char* Name;
    bool FreeEditor;
  };
  const Case Cases[] = {{"the page with the editor freed", true}, {"the component let go of", false}};
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    TComponent Target(nullptr);
    auto Page = std::make_unique<TForm>(nullptr);
    auto* E = new TMouseCursorEdit(Page.get());
    E->TheComponent = &Target;
    AddFormTo(E, Page.get());
    Page->Show();
    int Changes = 0;
    E->OnChange = [&Changes](TObject*) { ++Changes; };
    const auto Old = FileDialogExecute;
    FileDialogExecute = [&](const TFileDialogRequest&) {
      if (K.FreeEditor)
        Page.reset();
      else
        E->TheComponent = nullptr;
      return File;
    };
    E->BLoadClick();
    FileDialogExecute = Old;
    EXPECT_EQ(Changes, 0);
    EXPECT_FALSE(IsAddedCursor(2021));
    RemoveScreenCursor(2021);
  }
}

TEST(CursorChoice, ChooseReturnsTheLastChoiceAndOffersNoLoadWithoutComponent)
{
  const auto Old = ZuzShowModalDialog;
  ZuzShowModalDialog = [](TForm* F) {
    auto* E = static_cast<TMouseCursorEdit*>(F);
    E->Show();
    EXPECT_FALSE(E->BLoad->Visible());
    ChooseItem(E->CBCursor, E->CBCursor->Items()->IndexOf(QStringLiteral("Cross")));
    EXPECT_FALSE(E->ImageCursor->Picture()->Graphic() == nullptr);
    return mrCancel;
  };
  EXPECT_EQ(TMouseCursorEdit::Choose(nullptr, crDefault), crCross);
  ZuzShowModalDialog = Old;
}

// The component handed to Choose is the one the cursor is for: loading a
// cursor file is offered for it, but not while it is being designed.
TEST(CursorChoice, LoadingIsOfferedForTheComponentGiven)
{
  TComponent Owner(nullptr);
  TComponent Designed(nullptr);
  Designed.IncludeState(csDesigning);
  struct Case {
    const char* Name;
    TComponent* Given;
    bool Offered;
  };
  const Case Cases[] = {{"no component", nullptr, false},
                        {"a component", &Owner, true},
                        {"a component being designed", &Designed, false}};
  const auto Old = ZuzShowModalDialog;
  for (const Case& K : Cases) {
    SCOPED_TRACE(K.Name);
    bool Visible = !K.Offered;
    ZuzShowModalDialog = [&Visible](TForm* F) {
      auto* E = static_cast<TMouseCursorEdit*>(F);
      E->Show();
      Visible = E->BLoad->Visible();
      return mrCancel;
    };
    TMouseCursorEdit::Choose(K.Given, crDefault);
    EXPECT_EQ(Visible, K.Offered);
  }
  ZuzShowModalDialog = Old;
}

// The preview stands on the window's own background: around the cursor
// the group shows through, not the white the cursor is drawn on.
TEST(CursorChoice, ThePreviewShowsTheCursorOverTheGroupsBackground)
{
  TMouseCursorEdit E(nullptr);
  E.TheCursor = crArrow;
  E.Show();
  QTest::qWait(5);
  ASSERT_NE(E.ImageCursor->Picture()->Graphic(), nullptr);
  const QImage Shot = E.Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32);
  const TPoint Origin = E.ClientToScreen(TPoint{0, 0});
  const auto At = [&](int32_t X, int32_t Y) {
    const TPoint P = E.ImageCursor->ClientToScreen(TPoint{X, Y});
    return Shot.pixel(P.X - Origin.X, P.Y - Origin.Y);
  };
  const TRect Drawn = E.ImageCursor->DestRect();
  ASSERT_GT(Drawn.Left, 0);
  // The arrow points from the top-left corner: the bottom-left one is
  // background, as is the image's own edge beside the cursor.
  EXPECT_EQ(QColor(At(Drawn.Left, Drawn.Bottom - 1)).name(), QColor(At(0, Drawn.Bottom - 1)).name());
}

// The editor is a dialog offering its system menu and minimize only.
TEST(CursorChoice, TheEditorOffersTheSystemMenuAndMinimizeOnly)
{
  TMouseCursorEdit E(nullptr);
  EXPECT_EQ(E.BorderIcons(), BorderIconBit(biSystemMenu) | BorderIconBit(biMinimize));
  E.Show();
  EXPECT_TRUE(E.Handle()->windowFlags() & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(E.Handle()->windowFlags() & Qt::WindowMaximizeButtonHint);
}

// The cursor lists of the cursor editor and of the text-shape editor are
// sorted by name without regard to case: "HourGlass" before "HSplit",
// "SizeWE" before "SQLWait" (by character code the capitals would come
// first).
TEST(CursorChoice, TheSortedListsIgnoreCase)
{
  TMouseCursorEdit Chooser(nullptr);
  Chooser.Show();
  TEditorChart Chart;
  TEditorHost Host(420, 360);
  TTextShapeEditor* Text = TTextShapeEditor::InsertForm(Chart.Title(), Host.AddClientPage());
  Host.Form()->Show();
  const std::pair<const char*, const char*> InOrder[] = {
      {"AppStart", "Arrow"},  {"HandPoint", "Help"}, {"Help", "HourGlass"},  {"HourGlass", "HSplit"},
      {"IBeam", "MultiDrag"}, {"SizeWE", "SQLWait"}, {"SQLWait", "UpArrow"}, {"VSplit", "ZuzHand"}};
  for (TComboFlat* Combo : {Chooser.CBCursor, Text->CBCursor}) {
    auto* Names = Combo->Items();
    for (const auto& [Before, After] : InOrder) {
      SCOPED_TRACE(std::string(Before) + " before " + After);
      const int32_t B = Names->IndexOf(QString::fromLatin1(Before));
      const int32_t A = Names->IndexOf(QString::fromLatin1(After));
      ASSERT_GE(B, 0);
      ASSERT_GE(A, 0);
      EXPECT_LT(B, A);
    }
  }
}

// The dark (outline) pixels of a preview: their bounding box.
QRect DarkPixels(const QImage& Image)
{
  QRect Box;
  for (int Y = 0; Y < Image.height(); ++Y)
    for (int X = 0; X < Image.width(); ++X)
      if (qGray(Image.pixel(X, Y)) < 128)
        Box |= QRect(X, Y, 1, 1);
  return Box;
}

// The preview shows the cursor itself, at the size of a system cursor
// (32 x 32 pixels at 96 dots per inch): an arrow points from the top-left
// corner, an I-beam and the up-and-down arrows are tall and narrow, the
// left-and-right arrow wide and low, and no two kinds look alike.
TEST(CursorChoice, ThePreviewDrawsEachCursorsOwnShapeAtTheCursorSize)
{
  enum TOutline { Corner, Tall, Wide, Any };
  struct Row {
    const char* Name;
    TCursor Cursor;
    TOutline Outline;
  };
  const Row Rows[] = {
      {"arrow", crArrow, Corner},
      {"I-beam", crIBeam, Tall},
      {"size N-S", crSizeNS, Tall},
      {"size W-E", crSizeWE, Wide},
      {"up arrow", crUpArrow, Tall},
      {"vertical split", crVSplit, Any},
      {"horizontal split", crHSplit, Any},
      {"cross", crCross, Any},
      {"hourglass", crHourGlass, Any},
      {"hand", crHandPoint, Any},
      {"no", crNo, Any},
      {"size all", crSizeAll, Any},
      {"size NW-SE", crSizeNWSE, Any},
      {"size NE-SW", crSizeNESW, Any},
      {"help", crHelp, Any},
      {"app start", crAppStart, Any},
      {"drag", crDrag, Any},
      {"multi-drag", crMultiDrag, Any},
  };
  const int32_t Dpi = static_cast<int32_t>(QGuiApplication::primaryScreen()->logicalDotsPerInch());
  const int32_t Size = 32 * Dpi / 96;
  std::vector<QImage> Seen;
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    TPicture Picture;
    ZuzPreviewCursor(R.Cursor, &Picture);
    auto* B = dynamic_cast<TBitmap*>(Picture.Graphic());
    ASSERT_NE(B, nullptr);
    EXPECT_EQ(B->Width(), Size);
    EXPECT_EQ(B->Height(), Size);
    const QImage Image = *B->ImageData();
    const QRect Dark = DarkPixels(Image);
    ASSERT_FALSE(Dark.isEmpty());
    switch (R.Outline) {
    case Corner:
      EXPECT_LE(Dark.left(), Size / 16);
      EXPECT_LE(Dark.top(), Size / 16);
      break;
    case Tall:
      EXPECT_GE(Dark.height(), 2 * Dark.width());
      break;
    case Wide:
      EXPECT_GE(Dark.width(), 2 * Dark.height());
      break;
    case Any:
      break;
    }
    for (const QImage& Other : Seen)
      EXPECT_FALSE(Image == Other) << "looks like an earlier cursor";
    Seen.push_back(Image);
  }
  // A number the screen has no cursor for previews as nothing.
  TPicture Unknown;
  ZuzPreviewCursor(crArrow, &Unknown);
  ZuzPreviewCursor(3000, &Unknown);
  EXPECT_EQ(Unknown.Graphic(), nullptr);
}

// Each small editor's window: its caption and the client size it is laid
// out for.
TEST(SmallEditorForms, CaptionAndClientSize)
{
  const struct {
    const char* Name;
    std::function<TForm*()> Make;
    const char* Caption; // nullptr: none given
    int32_t Width, Height;
  } Rows[] = {
      {"back image", [] { return new TBackImageEditor(nullptr); }, nullptr, 308, 286},
      {"margins", [] { return new TMarginsEditor(nullptr); }, "MarginsEditor", 318, 226},
      {"mouse cursor", [] { return new TMouseCursorEdit(nullptr); }, "Mouse Cursor Editor", 219, 170},
      {"strings", [] { return new TStringsEditor(nullptr); }, "Text Editor", 482, 376},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    const std::unique_ptr<TForm> F(R.Make());
    F->Show();
    if (R.Caption) {
      EXPECT_EQ(F->Caption(), QString::fromLatin1(R.Caption));
    }
    EXPECT_EQ(std::vector<int32_t>({F->ClientWidth(), F->ClientHeight()}), std::vector<int32_t>({R.Width, R.Height}));
  }
}

TEST(MarginsEditor, WritesOnlyOnceShownAndTheUnitByItsRadio)
{
  TEditorChart Chart;
  TMargins* M = Chart.Title()->Margins();
  const int32_t Before = M->Left();
  TMarginsEditor E(nullptr);
  E.RefreshControls(M);
  E.TBLeft->SetPosition(Before + 7);
  EXPECT_EQ(M->Left(), Before);
  E.SetTag(reinterpret_cast<intptr_t>(M));
  E.Show();
  E.TBLeft->SetPosition(33);
  E.TBBottom->SetPosition(12);
  EXPECT_EQ(M->Left(), 33);
  EXPECT_EQ(M->Bottom(), 12);
  EXPECT_EQ(E.LLeft->Caption(), QStringLiteral("33"));
  E.RGUnits->SetItemIndex(maPixels);
  E.RGUnits->OnClick(E.RGUnits);
  EXPECT_EQ(M->Units(), maPixels);
}

// Margins in pixels beyond the bars' 0 to 100: showing them, refilling the
// editor with them, or another shape or axis chosen while the Margins tab
// shows writes none of them; a user's move of one bar writes only its
// side.
TEST(MarginsEditor, MarginsBeyondTheBarsAreKeptWhenShown)
{
  const auto Beyond = [](TMargins* M) {
    M->SetUnits(maPixels);
    M->SetLeft(150);
    M->SetTop(-5);
    M->SetRight(240);
    M->SetBottom(130);
  };
  struct TCase {
    const char* Name;
    // Shows margins set by Beyond as a user or host does; answers the
    // editor showing them and those margins.
    std::function<std::pair<TMarginsEditor*, TMargins*>(TEditorChart&, TEditorHost&)> Show;
  };
  const TCase Cases[] = {
      {"first shown through its tag",
       [&](TEditorChart& C, TEditorHost& Host) {
         TMargins* M = C.Title()->Margins();
         Beyond(M);
         auto* E = new TMarginsEditor(Host.Form());
         E->SetTag(reinterpret_cast<intptr_t>(M));
         AddFormTo(E, Host.AddClientPage());
         return std::pair(E, M);
       }},
      {"refilled while shown",
       [&](TEditorChart& C, TEditorHost& Host) {
         TMargins* M = C.Title()->Margins();
         auto* E = new TMarginsEditor(Host.Form());
         AddFormTo(E, Host.AddClientPage(), M);
         Beyond(M);
         E->RefreshControls(M);
         return std::pair(E, M);
       }},
      {"the text shape editor's Margins tab, then another title",
       [&](TEditorChart& C, TEditorHost& Host) {
         Beyond(C.Foot()->Margins());
         TTextShapeEditor* E = TTextShapeEditor::InsertForm(C.Title(), Host.AddClientPage());
         E->PageControl1->ClickTab(E->TabMargins->TabIndex());
         E->RefreshShape(C.Foot());
         return std::pair(E->MarginsForm, C.Foot()->Margins());
       }},
      {"the axis page's label margins, then another axis chosen",
       [&](TEditorChart& C, TEditorHost& Host) {
         Beyond(C.BottomAxis()->LabelsFormat()->Margins());
         TPanel* Parent = Host.AddClientPage();
         auto* Page = new TFormZuzAxis(Parent, C.LeftAxis());
         Page->SetAlign(alClient);
         AddFormTo(Page, Parent);
         Page->PageAxisChange();
         Page->PageAxis->ClickTab(Page->TabLabels->TabIndex());
         Page->PageLabels->ClickTab(Page->TabMargins->TabIndex());
         Page->LBAxes->ClickItem(3);
         EXPECT_EQ(Page->TheAxis, C.BottomAxis());
         return std::pair(Page->ILabelsMargins, C.BottomAxis()->LabelsFormat()->Margins());
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TEditorChart Chart;
    TEditorHost Host(640, 360);
    Host.Form()->Show();
    const auto [E, M] = C.Show(Chart, Host);
    ASSERT_NE(E, nullptr);
    ASSERT_TRUE(E->Showing());
    ASSERT_EQ(E->Margins, M);
    EXPECT_EQ(M->Units(), maPixels);
    EXPECT_EQ(M->Left(), 150);
    EXPECT_EQ(M->Top(), -5);
    EXPECT_EQ(M->Right(), 240);
    EXPECT_EQ(M->Bottom(), 130);
    E->TBRight->SetPosition(40);
    EXPECT_EQ(M->Right(), 40);
    EXPECT_EQ(E->LRight->Caption(), QStringLiteral("40"));
    EXPECT_EQ(M->Left(), 150);
    EXPECT_EQ(M->Top(), -5);
    EXPECT_EQ(M->Bottom(), 130);
  }
}

TEST(BackImageEditor, APlainPictureHasNoBoundsAndABackImageFollowsItsMode)
{
  TZuzPicture Plain;
  TEditorHost Host;
  TBackImageEditor* E = TBackImageEditor::InsertForm(Host.AddPage(), &Plain);
  EXPECT_FALSE(E->TabBounds->TabVisible());
  EXPECT_FALSE(E->CBQuality->Visible());
  EXPECT_EQ(E->BBrowse->Caption(), QStringLiteral("B&rowse..."));

  TEditorChart Chart;
  TBackImage* Back = Chart.BackImage();
  TBitmap B(64, 32);
  Back->SetGraphic(&B);
  Back->SetMode(pbmTile);
  TBackImageEditor* E2 = TBackImageEditor::InsertForm(Host.AddPage(), Back);
  EXPECT_TRUE(E2->TabBounds->TabVisible());
  EXPECT_FALSE(E2->GBPosition->Enabled());
  EXPECT_EQ(E2->LabelSize->Caption(), QStringLiteral("64x32"));
  EXPECT_TRUE(E2->LabelSize->Visible());
  const QImage Before = Chart.Render();
  E2->RGBitmap->SetItemIndex(pbmCustom);
  E2->RGBitmap->OnClick(E2->RGBitmap);
  EXPECT_EQ(Back->Mode(), pbmCustom);
  EXPECT_TRUE(E2->GBPosition->Enabled());
  E2->ELeft->SetText(QStringLiteral("20"));
  EXPECT_EQ(Back->Left(), 20);
  EXPECT_NE(Chart.Render(), Before);
  // Clear: the picture goes, the labels hide, the button browses again.
  E2->BBrowseClick();
  EXPECT_EQ(Back->Graphic(), nullptr);
  EXPECT_FALSE(E2->LabelSize->Visible());
  EXPECT_EQ(E2->BBrowse->Caption(), QStringLiteral("B&rowse..."));
}

// The Options page edits the graphic itself: its preview is the picture as
// drawn (after its filters), "Transparent" switches the graphic's own
// transparency and is offered only while there is a graphic, and the draw
// quality of a back image is chosen by name.
TEST(BackImageEditor, TheOptionsPageShowsTheFilteredPictureAndWritesTransparencyAndQuality)
{
  TEditorChart Chart;
  TBackImage* Back = Chart.BackImage();
  TBitmap Red(8, 8);
  Red.ImageData()->fill(QColor(255, 0, 0));
  Back->SetGraphic(&Red);
  Back->Filters()->Add(ClassInfoFor<TInvertFilter>());
  ASSERT_FALSE(Back->Graphic()->Transparent());
  TEditorHost Host(420, 360);
  TBackImageEditor* E = TBackImageEditor::InsertForm(Host.AddClientPage(), Back);
  Host.Form()->Show();
  ASSERT_NE(E->Image1->Picture()->Graphic(), nullptr);
  // Red inverted is cyan.
  EXPECT_EQ(E->Image1->Picture()->Bitmap()->ImageData()->pixelColor(4, 4).rgb(), QColor(0, 255, 255).rgb());
  EXPECT_TRUE(E->CBTransp->Enabled());
  EXPECT_FALSE(E->CBTransp->Checked());
  ToggleCheck(E->CBTransp);
  EXPECT_TRUE(Back->Graphic()->Transparent());
  ToggleCheck(E->CBTransp);
  EXPECT_FALSE(Back->Graphic()->Transparent());
  ASSERT_TRUE(E->CBQuality->Visible());
  const struct {
    const char* Name;
    TCanvasStretchQuality Quality;
  } Qualities[] = {{"Low", sqLow}, {"High", sqHigh}};
  for (const auto& Q : Qualities) {
    ChooseItem(E->CBQuality, E->CBQuality->Items()->IndexOf(QString::fromLatin1(Q.Name)));
    EXPECT_EQ(Back->DrawQuality(), Q.Quality) << Q.Name;
  }
  // Cleared, there is no graphic to make transparent.
  E->BBrowseClick();
  EXPECT_FALSE(E->CBTransp->Enabled());
  EXPECT_FALSE(E->CBTransp->Checked());
  EXPECT_EQ(E->Image1->Picture()->Graphic(), nullptr);
}

// The Gallery page lends the brush dialog's textures: choosing one puts
// its picture into the edited picture and the labels follow; the Filters
// page edits the picture's own filters with its graphic as the preview.
TEST(BackImageEditor, TheGalleryAndFilterPagesWorkOnThePicture)
{
  TEditorChart Chart;
  TBackImage* Back = Chart.BackImage();
  TEditorHost Host(420, 360);
  TBackImageEditor* E = TBackImageEditor::InsertForm(Host.AddClientPage(), Back);
  Host.Form()->Show();
  ASSERT_EQ(Back->Graphic(), nullptr);
  E->PageControl1->ClickTab(E->TabGallery->TabIndex());
  ASSERT_NE(E->ITextures, nullptr);
  TChartGalleryPanel* Textures = E->ITextures->TextureGallery;
  EXPECT_EQ(Textures->Parent(), E->TabGallery);
  ASSERT_GT(Textures->ChartCount(), 1);
  Textures->SelectChart(Textures->Chart(1));
  ASSERT_NE(Back->Graphic(), nullptr);
  EXPECT_EQ(E->BBrowse->Caption(), QStringLiteral("Clea&r"));
  EXPECT_TRUE(E->LabelSize->Visible());
  EXPECT_EQ(E->LabelSize->Caption(),
            IntToStr(Back->Graphic()->Width()) + QStringLiteral("x") + IntToStr(Back->Graphic()->Height()));

  E->PageControl1->ClickTab(E->TabFilters->TabIndex());
  ASSERT_NE(E->IFilters, nullptr);
  EXPECT_EQ(E->IFilters->FilterItems, Back->Filters());
  EXPECT_EQ(E->IFilters->Picture, Back->Graphic());
  E->IFilters->RepaintPreview();
  ASSERT_NE(E->IFilters->Image->BackImageIfAny(), nullptr);
  // Clearing the picture takes the preview's source away too, and with it
  // the preview of the picture that is gone.
  E->BBrowseClick();
  EXPECT_EQ(E->IFilters->Picture, nullptr);
  EXPECT_FALSE(E->IFilters->Image->HasBackImage());
}

// The Filters page offers its preview choice exactly while there is a
// graphic to preview: "Clea&r" takes the choice away with the graphic, and
// a texture taken afterwards brings it back.
TEST(BackImageEditor, ThePreviewChoiceFollowsTheGraphicClearedOrTaken)
{
  TEditorChart Chart;
  TBitmap Start(16, 8);
  Chart.BackImage()->SetGraphic(&Start);
  TEditorHost Host(420, 360);
  TBackImageEditor* E = TBackImageEditor::InsertForm(Host.AddClientPage(), Chart.BackImage());
  Host.Form()->Show();
  E->PageControl1->ClickTab(E->TabFilters->TabIndex());
  ASSERT_NE(E->IFilters, nullptr);
  EXPECT_TRUE(E->IFilters->CBPreview->Enabled());

  E->BBrowseClick();
  ASSERT_EQ(Chart.BackImage()->Graphic(), nullptr);
  EXPECT_FALSE(E->IFilters->CBPreview->Enabled());

  E->PageControl1->ClickTab(E->TabGallery->TabIndex());
  ASSERT_NE(E->ITextures, nullptr);
  TChartGalleryPanel* Textures = E->ITextures->TextureGallery;
  ASSERT_GT(Textures->ChartCount(), 1);
  Textures->SelectChart(Textures->Chart(1));
  ASSERT_NE(Chart.BackImage()->Graphic(), nullptr);
  EXPECT_TRUE(E->IFilters->CBPreview->Enabled());
}

// A host whose shape goes points the editor at nothing: a texture chosen
// on the gallery page it already built then has no picture to go into.
TEST(BackImageEditor, ATextureChosenWithoutAPictureChangesNothing)
{
  TEditorChart Chart;
  TBackImage* Back = Chart.BackImage();
  TEditorHost Host(420, 360);
  TBackImageEditor* E = TBackImageEditor::InsertForm(Host.AddClientPage(), Back);
  Host.Form()->Show();
  E->PageControl1->ClickTab(E->TabGallery->TabIndex());
  ASSERT_NE(E->ITextures, nullptr);
  TChartGalleryPanel* Textures = E->ITextures->TextureGallery;
  ASSERT_GT(Textures->ChartCount(), 1);
  E->RefreshControls(nullptr);
  Textures->SelectChart(Textures->Chart(1));
  EXPECT_EQ(Back->Graphic(), nullptr);
  EXPECT_EQ(E->BBrowse->Caption(), QStringLiteral("B&rowse..."));
  EXPECT_FALSE(E->RGBitmap->Enabled());
}

// The custom bounds take what is typed within 0 to 100; what is no whole
// number leaves the last value.
TEST(BackImageEditor, TypedBoundsStayWithinTheirRange)
{
  TEditorChart Chart;
  TBackImage* Back = Chart.BackImage();
  TBitmap B(16, 16);
  Back->SetGraphic(&B);
  Back->SetMode(pbmCustom);
  TEditorHost Host(420, 360);
  TBackImageEditor* E = TBackImageEditor::InsertForm(Host.AddClientPage(), Back);
  Host.Form()->Show();
  struct Case {
    const char* Typed;
    int32_t Expected;
  };
  const Case Cases[] = {{"35", 35}, {"150", 100}, {"-4", 0}, {"60", 60}, {"abc", 60}, {"", 60}, {"1,000", 100}};
  for (const Case& C : Cases) {
    E->ETop->SetText(QString::fromLatin1(C.Typed));
    EXPECT_EQ(Back->Top(), C.Expected) << C.Typed;
  }
}

// A Filters or Gallery page first shown while the editor is pointed at no
// picture is built once a picture is attached.
TEST(BackImageEditor, APageShownBeforeAPictureIsAttachedIsBuiltThen)
{
  struct TCase {
    const char* Name;
    TTabSheet* TBackImageEditor::*Tab;
    std::function<bool(TBackImageEditor&, TZuzPicture&)> Built;
  };
  const TCase Cases[] = {
      {"Filters", &TBackImageEditor::TabFilters,
       [](TBackImageEditor& E, TZuzPicture& P) {
         return E.IFilters && E.IFilters->Parent() == E.TabFilters && E.IFilters->FilterItems == P.Filters();
       }},
      {"Gallery", &TBackImageEditor::TabGallery,
       [](TBackImageEditor& E, TZuzPicture&) {
         return E.ITextures && E.ITextures->TextureGallery->Parent() == E.TabGallery;
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TEditorHost Host(420, 360);
    Host.Form()->Show();
    TBackImageEditor* E = TBackImageEditor::InsertForm(Host.AddClientPage(), nullptr);
    E->PageControl1->ClickTab((E->*C.Tab)->TabIndex());
    TZuzPicture P;
    TBitmap B(16, 16);
    P.SetGraphic(&B);
    P.Filters()->Add(ClassInfoFor<TInvertFilter>());
    E->RefreshControls(&P);
    EXPECT_TRUE(C.Built(*E, P));
    // Shown again, the page keeps what was built for it.
    E->PageControl1->ClickTab(E->TabOptions->TabIndex());
    E->PageControl1->ClickTab((E->*C.Tab)->TabIndex());
    EXPECT_TRUE(C.Built(*E, P));
    E->RefreshControls(nullptr);
  }
}

// One editor serves the shapes a page switches between (titles, axes): its
// Filters page, once made, edits the filters of whichever picture the
// editor was last pointed at, and lists them, never the first picture's.
TEST(BackImageEditor, TheFiltersPageFollowsThePictureItIsPointedAt)
{
  TBitmap First(40, 20), Second(30, 30);
  auto A = std::make_unique<TZuzPicture>();
  A->SetGraphic(&First);
  A->Filters()->Add(ClassInfoFor<TInvertFilter>());
  TZuzPicture B;
  B.SetGraphic(&Second);
  B.Filters()->Add(ClassInfoFor<TGrayScaleFilter>());
  B.Filters()->Add(ClassInfoFor<TFlipFilter>());
  TEditorHost Host(420, 360);
  TBackImageEditor* E = TBackImageEditor::InsertForm(Host.AddClientPage(), A.get());
  Host.Form()->Show();
  E->PageControl1->ClickTab(E->TabFilters->TabIndex());
  ASSERT_NE(E->IFilters, nullptr);
  ASSERT_EQ(E->IFilters->Filters->Count(), 1);

  E->RefreshControls(&B);
  A.reset();
  EXPECT_EQ(E->IFilters->FilterItems, B.Filters());
  EXPECT_EQ(E->IFilters->Picture, B.Graphic());
  ASSERT_EQ(E->IFilters->Filters->Count(), 2);
  EXPECT_EQ(E->IFilters->Filters->Items()->Strings(1), B.Filters()->Get(1)->Description());
  // Unticking the second entry turns off the second picture's filter.
  E->IFilters->Filters->SetChecked(1, false);
  E->IFilters->FiltersClickCheck();
  EXPECT_FALSE(B.Filters()->Get(1)->Enabled());
  EXPECT_TRUE(B.Filters()->Get(0)->Enabled());

  // A picture without filters leaves nothing to select or delete.
  TZuzPicture Empty;
  E->RefreshControls(&Empty);
  EXPECT_EQ(E->IFilters->Filters->Count(), 0);
  EXPECT_FALSE(E->IFilters->BDelete->Enabled());
  EXPECT_FALSE(E->IFilters->PageOptions->Visible());
  EXPECT_FALSE(E->IFilters->CBPreview->Enabled());
}

// Code changes the back image while its Filters page is built: a video
// frame replaces the graphic (the old one is freed), or another picture
// is assigned with its own filters. The page previews the graphic the
// picture holds now, lists the filters it holds now, and its boxes and
// option controls change those filters.
TEST(BackImageEditor, TheFiltersPageFollowsWhatCodeDoesToThePicture)
{
  TBitmap First(40, 20), Frame(30, 30);
  TZuzPicture WithFilters;
  WithFilters.SetGraphic(&Frame);
  WithFilters.Filters()->Add(ClassInfoFor<TMirrorFilter>());
  WithFilters.Filters()->Add(ClassInfoFor<TGrayScaleFilter>());
  TZuzPicture WithoutFilters;
  WithoutFilters.SetGraphic(&Frame);
  struct TCase {
    const char* Name;
    std::function<void(TBackImage*, TBackImageEditor*)> Change;
    int32_t Listed; // filters the page then lists; the first one a mirror
  };
  const TCase Cases[] = {
      {"a new graphic set", [&](TBackImage* B, TBackImageEditor*) { B->SetGraphic(&Frame); }, 1},
      {"a new graphic assigned", [&](TBackImage* B, TBackImageEditor*) { B->Assign(&Frame); }, 1},
      {"a new graphic, the editor pointed at the picture again",
       [&](TBackImage* B, TBackImageEditor* E) {
         B->SetGraphic(&Frame);
         E->RefreshControls(B);
       },
       1},
      {"another picture with filters assigned", [&](TBackImage* B, TBackImageEditor*) { B->Assign(&WithFilters); }, 2},
      {"another picture without filters assigned",
       [&](TBackImage* B, TBackImageEditor*) { B->Assign(&WithoutFilters); }, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TEditorChart Chart;
    TBackImage* Back = Chart.BackImage();
    Back->SetGraphic(&First);
    Back->Filters()->Add(ClassInfoFor<TMirrorFilter>());
    TEditorHost Host(420, 360);
    TBackImageEditor* E = TBackImageEditor::InsertForm(Host.AddClientPage(), Back);
    Host.Form()->Show();
    E->PageControl1->ClickTab(E->TabFilters->TabIndex());
    TFiltersEditor* Page = E->IFilters;
    ASSERT_NE(Page, nullptr);
    ASSERT_EQ(Page->Creator->Controls().size(), 1u) << "the mirror's options shown";

    C.Change(Back, E);
    TFilterItems* Now = Back->Filters();
    ASSERT_EQ(Now->Count(), C.Listed);
    ASSERT_EQ(Page->Filters->Count(), C.Listed);
    for (int32_t I = 0; I < C.Listed; ++I)
      EXPECT_EQ(Page->Filters->Items()->Strings(I), Now->Get(I)->Description()) << I;
    if (C.Listed == 0) {
      EXPECT_FALSE(Page->PageOptions->Visible());
      EXPECT_FALSE(Page->BDelete->Enabled());
      continue;
    }
    // The mirror's options write into the mirror the picture holds now.
    ASSERT_EQ(Page->Creator->Controls().size(), 1u);
    auto* Direction = dynamic_cast<TComboFlat*>(Page->Creator->Controls()[0]);
    ASSERT_NE(Direction, nullptr);
    ChooseItem(Direction, 1);
    EXPECT_EQ(GetOrdProp(Now->Get(0), GetPropInfo(Now->Get(0), QStringLiteral("Direction"))), 1);
    // A box unticked turns the filter off, and the preview is of the new
    // graphic.
    Page->Filters->ClickCheck(0);
    EXPECT_FALSE(Now->Get(0)->Enabled());
    EXPECT_EQ(Page->Picture, Back->Graphic());
    ASSERT_NE(Page->IBitmap, nullptr);
    EXPECT_EQ(Page->IBitmap->Width(), 30);
    EXPECT_EQ(Page->IBitmap->Height(), 30);
  }
}

// A picture that is no bitmap tells its own kind of file and the bytes it
// takes as that file: a smallest enhanced metafile, a header record of 88
// bytes and an end record of 20, is read as it is and so saved as 108 bytes.
TEST(BackImageEditor, AMetafileShowsItsExtensionAndSavedSize)
{
  QByteArray Emf;
  const auto Put = [&Emf](std::initializer_list<int32_t> Values) {
    for (int32_t V : Values)
      for (int Shift = 0; Shift < 32; Shift += 8)
        Emf.append(static_cast<char>((V >> Shift) & 0xFF));
  };
  // Type, size, bounds, frame (0.01 mm), " EMF", version, bytes, records,
  // handles and reserved (two 16-bit words), description length and
  // offset, palette entries, device size in pixels and in millimetres.
  Put({1, 88, 0, 0, 63, 31, 0, 0, 1693, 846, 0x464D4520, 0x10000, 108, 2, 1, 0, 0, 0, 1024, 768, 320, 240});
  // End of file: type, size, palette entries, palette offset, size again.
  Put({14, 20, 0, 16, 20});
  ASSERT_EQ(Emf.size(), 108);
  QTemporaryDir Dir;
  const QString File = Dir.path() + QStringLiteral("/smallest.emf");
  {
    QFile F(File);
    ASSERT_TRUE(F.open(QIODevice::WriteOnly));
    F.write(Emf);
  }
  TZuzPicture Picture;
  Picture.LoadFromFile(File);
  ASSERT_NE(Picture.Graphic(), nullptr);
  ASSERT_TRUE(Picture.Graphic()->IsMetafile());
  TEditorHost Host;
  TBackImageEditor* E = TBackImageEditor::InsertForm(Host.AddPage(), &Picture);
  EXPECT_TRUE(E->LabelExt->Visible());
  EXPECT_EQ(E->LabelExt->Caption(), QStringLiteral("emf"));
  EXPECT_EQ(E->LabelFileSize->Caption(), QStringLiteral("108 bytes"));
}

TEST(StringsEditor, ReadOnlyOkChangesNothingAndCopyTakesAllWithoutSelection)
{
  TStringList Lines;
  Lines.Add(QStringLiteral("one"));
  Lines.Add(QStringLiteral("two"));
  const auto Old = ZuzShowModalDialog;
  ZuzShowModalDialog = [](TForm* F) {
    auto* E = static_cast<TStringsEditor*>(F);
    E->Show();
    E->Memo1->Lines()->Add(QStringLiteral("three"));
    E->CopyClick();
    return mrOk;
  };
  EXPECT_TRUE(ZuzEditStrings(nullptr, &Lines, true));
  EXPECT_EQ(Lines.Count(), 2);
  EXPECT_EQ(ClipboardAsText(), QStringLiteral("one\r\ntwo\r\nthree"));
  EXPECT_TRUE(ZuzEditStrings(nullptr, &Lines, false));
  EXPECT_EQ(Lines.Count(), 3);
  String Text = QStringLiteral("a\r\nb");
  ZuzShowModalDialog = [](TForm* F) {
    auto* E = static_cast<TStringsEditor*>(F);
    E->Show();
    E->Memo1->Lines()->Add(QStringLiteral("c"));
    return mrCancel;
  };
  EXPECT_FALSE(ZuzEditStrings(nullptr, Text, false));
  EXPECT_EQ(Text, QStringLiteral("a\r\nb"));
  ZuzShowModalDialog = Old;
}

// Save and load go through the text-file dialogs: "Text File|*.txt",
// their own titles, "txt" added to a bare name, and the save dialog asks
// before replacing a file; a cancelled dialog changes nothing.
TEST(StringsEditor, SaveAndLoadGoThroughTheTextFileDialogs)
{
  QTemporaryDir Dir;
  const QString File = Dir.path() + QStringLiteral("/stations.txt");
  TStringsEditor Writer(nullptr);
  Writer.Memo1->SetText(QStringLiteral("north\r\nsouth"));
  {
    TFileAnswer Answer(File);
    Writer.SaveClick();
    EXPECT_EQ(Answer.Asked.Title, QStringLiteral("Save as text file"));
    EXPECT_EQ(Answer.Asked.Filter, QStringLiteral("Text File|*.txt"));
    EXPECT_EQ(Answer.Asked.DefaultExt, QStringLiteral("txt"));
    EXPECT_TRUE(Answer.Asked.Save);
    EXPECT_TRUE(Answer.Asked.OverwritePrompt);
  }
  TStringsEditor Reader(nullptr);
  {
    TFileAnswer Answer(File);
    Reader.LoadClick();
    EXPECT_EQ(Answer.Asked.Title, QStringLiteral("Select text file"));
    EXPECT_EQ(Answer.Asked.Filter, QStringLiteral("Text File|*.txt"));
    EXPECT_FALSE(Answer.Asked.Save);
  }
  ASSERT_EQ(Reader.Memo1->Lines()->Count(), 2);
  EXPECT_EQ(Reader.Memo1->Lines()->Strings(0), QStringLiteral("north"));
  EXPECT_EQ(Reader.Memo1->Lines()->Strings(1), QStringLiteral("south"));
  {
    TFileAnswer Cancelled;
    Reader.LoadClick();
    EXPECT_EQ(Cancelled.Calls, 1);
  }
  EXPECT_EQ(Reader.Memo1->Lines()->Count(), 2);
}

// The string form: OK writes the memo's text back unless read-only; the
// answer is whether OK closed the editor.
TEST(StringsEditor, TheStringFormWritesBackOnOkOnly)
{
  struct Case {
    bool ReadOnly;
    TModalResult Closed;
    bool Answer;
    const char* Expected;
  };
  const Case Cases[] = {
      {false, mrOk, true, "a\r\nb\r\nc"}, {true, mrOk, true, "a\r\nb"}, {false, mrCancel, false, "a\r\nb"}};
  const auto Old = ZuzShowModalDialog;
  for (const Case& C : Cases) {
    String Text = QStringLiteral("a\r\nb");
    ZuzShowModalDialog = [&C](TForm* F) {
      auto* E = static_cast<TStringsEditor*>(F);
      E->Show();
      EXPECT_EQ(E->Memo1->ReadOnly(), C.ReadOnly);
      E->Memo1->Lines()->Add(QStringLiteral("c"));
      return C.Closed;
    };
    EXPECT_EQ(ZuzEditStrings(nullptr, Text, C.ReadOnly), C.Answer);
    EXPECT_EQ(Text, QString::fromLatin1(C.Expected)) << C.ReadOnly << " " << C.Closed;
  }
  ZuzShowModalDialog = Old;
}

TEST(StringsEditor, EscapeClosesWithCancel)
{
  TStringsEditor E(nullptr);
  E.Show();
  E.Memo1->SetFocus();
  QKeyEvent Press(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
  QApplication::sendEvent(E.Memo1->Handle(), &Press);
  EXPECT_EQ(E.ModalResult(), mrCancel);
}

} // namespace

// The lines editor freed with its owner by program code (the page that
// opened it closing) while the file dialog of its Load or Save button
// waits: the answer reaches no freed memo (run under valgrind).
TEST(StringsEditor, TheEditorFreedWhileItsFileDialogWaitsTakesNoAnswer)
{
  const struct {
    const char* Name;
    void (TStringsEditor::*Click)();
  } Cases[] = {{"Load", &TStringsEditor::LoadClick}, {"Save", &TStringsEditor::SaveClick}};
  for (const auto& C : Cases) {
    SCOPED_TRACE(C.Name);
    auto Owner = std::make_unique<TForm>(nullptr);
    auto* E = new TStringsEditor(Owner.get());
    E->Memo1->SetText(QStringLiteral("north"));
    EXPECT_EQ(DialogsShownWhile([&] { (E->*C.Click)(); }, [&Owner] { Owner.reset(); }), 1);
    EXPECT_FALSE(Owner);
  }
}

// Each small editor as a user sees it, every page of it opened in turn:
// no control lies over another (a check box over a combo's arrow takes its
// clicks), no caption or list item is cut short and no control stands
// across its group's frame. The back-image editor edits a back
// image holding a graphic, so that its Bounds page, quality and file
// labels show; the cursor editor is given a component, so that "Load..."
// shows.
TEST(SmallEditorForms, NoControlCoversAnotherAndNoCaptionIsCut)
{
  TEditorChart Chart;
  TBitmap B(64, 32);
  Chart.BackImage()->SetGraphic(&B);
  Chart.BackImage()->SetMode(pbmCustom);
  TMargins* Margins = Chart.Title()->Margins();
  TComponent Target(nullptr);
  struct TCase {
    const char* Name;
    std::function<TForm*()> Make;
  };
  const TCase Cases[] = {
      {"margins",
       [&] {
         auto* E = new TMarginsEditor(nullptr);
         E->RefreshControls(Margins);
         return E;
       }},
      {"back image",
       [&] {
         auto* E = new TBackImageEditor(nullptr);
         E->RefreshControls(Chart.BackImage());
         return E;
       }},
      {"cursor",
       [&] {
         auto* E = new TMouseCursorEdit(nullptr);
         E->TheComponent = &Target;
         return E;
       }},
      {"text", [] { return new TStringsEditor(nullptr); }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    std::unique_ptr<TForm> E(C.Make());
    E->Show();
    QTest::qWait(5);
    const auto Both = [](TWinControl* P, const QString& Path) {
      return ControlsCoveringOneAnother(P, Path) + CutShortCaptions(P, Path) + CutShortListItems(P, Path) +
             ControlsOutOfTheirGroups(P, Path);
    };
    QStringList Found = FoundOnEverySheet(E.get(), Both);
    // The preview picture sits inside its bevel frame by design.
    Found.removeIf(
        [](const QString& L) { return L.contains(QStringLiteral("TBevel '' (110,6,210,106) over TImage")); });
    EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
  }
}

// Where the text editor opens: the list form centres it on an owner that
// has no owner itself and on the screen otherwise (an owner that is a
// control of a form); the string form centres it on any owner given.
TEST(StringsEditor, OpensCentredOnItsOwnerOrOnTheScreen)
{
  const TRect Desk = Screen->DesktopRect();
  const TPoint ScreenMid{Screen->Width() / 2, Screen->Height() / 2};
  // The owner sits in the top left corner, its middle far from the
  // screen's, and large enough that the editor fits inside it.
  TForm Owner(nullptr);
  Owner.SetBounds(Desk.Left, Desk.Top, Screen->Width() * 7 / 10, Screen->Height() * 7 / 10);
  Owner.Show();
  auto* Inner = new TButton(&Owner);
  Inner->SetParent(&Owner);
  Inner->SetBounds(10, 10, 80, 25);
  const TPoint OwnerMid{Owner.Left() + Owner.Width() / 2, Owner.Top() + Owner.Height() / 2};
  ASSERT_GT(std::abs(OwnerMid.X - ScreenMid.X), 60);

  TPoint Mid{};
  const auto Old = ZuzShowModalDialog;
  ZuzShowModalDialog = [&Mid](TForm* F) {
    // Measured as shown: a position left to the screen is placed then.
    F->Show();
    Mid = TPoint{F->Left() + F->Width() / 2, F->Top() + F->Height() / 2};
    F->Hide();
    return mrCancel;
  };
  struct TCase {
    const char* Name;
    std::function<void()> Run;
    TPoint Expected;
  };
  TStringList Lines;
  String Text;
  const TCase Cases[] = {
      {"list, owner without owner", [&] { ZuzEditStrings(&Owner, &Lines, false); }, OwnerMid},
      {"list, owner with an owner", [&] { ZuzEditStrings(Inner, &Lines, false); }, ScreenMid},
      {"list, no owner", [&] { ZuzEditStrings(nullptr, &Lines, false); }, ScreenMid},
      {"string, owner with an owner", [&] { ZuzEditStrings(Inner, Text, false); }, OwnerMid},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Mid = TPoint{-1000, -1000};
    C.Run();
    // A frame's few pixels aside, the middles meet.
    EXPECT_LE(std::abs(Mid.X - C.Expected.X), 16) << Mid.X << " " << C.Expected.X;
    EXPECT_LE(std::abs(Mid.Y - C.Expected.Y), 16) << Mid.Y << " " << C.Expected.Y;
  }
  ZuzShowModalDialog = Old;
}
