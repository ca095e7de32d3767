// The gradient editor on a real chart's back wall gradient: presets,
// middle colour, stops added, dragged and deleted on the strip, the
// direction's controls, Cancel restoring the chart's stream; the pen
// dialog's fill gradient through the embedded editor.
#include "EditorTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/ZuzServices.h"
#include "chart/editor/ChartGalleryPanel.h"
#include "chart/editor/Draw3D.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/series/LineSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/tests/GoldenImage.h"
#include "platform/tests/XSession.h"

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <memory>
#include <span>
#include <thread>
#include <vector>

namespace {

class GradientEditorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    Chart = std::make_unique<TEditorChart>();
    Gradient = Chart->BackWall()->Gradient();
    Chart->BackWall()->SetTransparent(false);
    Gradient->SetVisible(true);
    Editor.reset(CreateGradientEditor(nullptr, Gradient, false, false));
    Editor->Show();
  }
  // The stops' offsets in order.
  std::vector<double> Offsets() const
  {
    std::vector<double> R;
    for (int32_t I = 0; I < Gradient->Colors()->Count(); ++I)
      R.push_back(Gradient->Colors()->Items(I)->Offset());
    return R;
  }
  // A press, a move to X and a release on the stop area.
  void Drag(int32_t FromX, int32_t FromY, int32_t ToX)
  {
    TDraw3D* A = Editor->Draw3D1;
    A->OnMouseDown(A, mbLeft, 0, FromX, FromY);
    A->OnMouseMove(A, 0, ToX, FromY);
    A->OnMouseUp(A, mbLeft, 0, ToX, FromY);
  }
  TPoint MarkerCentre(int32_t Index)
  {
    const TRect R = Editor->ColorHandler(Index);
    return TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2};
  }
  void ClickStrip(int32_t X) { Editor->Colors->OnMouseUp(Editor->Colors, mbLeft, 0, X, 10); }

  std::unique_ptr<TEditorChart> Chart;
  TZuzGradient* Gradient = nullptr;
  std::unique_ptr<TZuzGradientEditor> Editor;
};

TEST_F(GradientEditorTest, PresetsSetColoursDirectionAndBalance)
{
  struct Row {
    int32_t Preset;
    TColor Start, Mid, End;
    TGradientDirection Direction;
    int32_t Balance;
  };
  const Row Rows[] = {
      {0, 0xDDDFD2, 0xF50A97, 0x0B80F4, gdTopBottom, 50},  {2, 0x0000FF, clNone, 0x00FFFF, gdTopBottom, 50},
      {4, 0x006AD5, 0xFFFFFF, 0x0062C4, gdBottomTop, 4},   {7, 0xA50320, 0x800040, 0xFFFFFF, gdFromTopLeft, 50},
      {17, 0x0000FF, 0x00FFFF, 0x008000, gdTopBottom, 50},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Preset);
    TZuzGradient G;
    TZuzGradientEditor::DefaultGradient(&G, R.Preset);
    EXPECT_EQ(G.StartColor(), R.Start);
    EXPECT_EQ(G.MidColor(), R.Mid);
    EXPECT_EQ(G.EndColor(), R.End);
    EXPECT_EQ(G.Direction(), R.Direction);
    EXPECT_EQ(G.Balance(), R.Balance);
  }
  TZuzGradient Untouched;
  const TColor Start = Untouched.StartColor();
  TZuzGradientEditor::DefaultGradient(&Untouched, 18);
  TZuzGradientEditor::DefaultGradient(&Untouched, -1);
  EXPECT_EQ(Untouched.StartColor(), Start);
}

TEST_F(GradientEditorTest, TheDefaultGalleryAppliesItsPresetToTheChart)
{
  const QImage Before = Chart->Render();
  Editor->PageControl1->ClickTab(Editor->TabGallery->TabIndex());
  ASSERT_EQ(Editor->Gallery->ChartCount(), TZuzGradientEditor::PresetCount);
  Editor->Gallery->SelectChart(Editor->Gallery->Chart(2));
  EXPECT_EQ(Gradient->MidColor(), clNone);
  EXPECT_TRUE(Editor->CBMid->Checked());
  EXPECT_NE(Chart->Render(), Before);
}

// After a preset was picked, another direction keeps the preset's colours:
// a rectangular direction keeps the preset selected, any other leaves no
// preset selected (and applies none).
TEST_F(GradientEditorTest, ADirectionAfterAPresetKeepsItsColours)
{
  struct Row {
    TGradientDirection Direction;
    bool PresetStaysSelected;
  };
  const Row Rows[] = {{gdLeftRight, true},       {gdRightLeft, true},   {gdBottomTop, true},
                      {gdRadial, false},         {gdFromCenter, false}, {gdFromTopLeft, false},
                      {gdFromBottomLeft, false}, {gdDiagonalUp, false}, {gdDiagonalDown, false}};
  Editor->PageControl1->ClickTab(Editor->TabGallery->TabIndex());
  for (const Row& R : Rows) {
    SCOPED_TRACE(static_cast<int>(R.Direction));
    Editor->Gallery->SelectChart(nullptr);
    Editor->Gallery->SelectChart(Editor->Gallery->Chart(5));
    ASSERT_EQ(Gradient->StartColor(), TColor(0xFFFF80));
    ChooseItem(Editor->CBDirection, R.Direction);
    EXPECT_EQ(Gradient->Direction(), R.Direction);
    EXPECT_EQ(Gradient->StartColor(), TColor(0xFFFF80));
    EXPECT_EQ(Gradient->MidColor(), TColor(0xFF8080));
    EXPECT_EQ(Gradient->EndColor(), TColor(0x800000));
    EXPECT_EQ(Editor->Gallery->SelectedChart(), R.PresetStaysSelected ? Editor->Gallery->Chart(5) : nullptr);
  }
}

// As a user does it: a click on a preset, then Radial picked from the
// direction list with the keyboard; the preset's colours stay.
TEST_F(GradientEditorTest, RadialPickedByKeysAfterAPresetClickUnderX)
{
  FATHOMIX_UNDER_X();
  Editor->PageControl1->ClickTab(Editor->TabGallery->TabIndex());
  const auto Centre = [](const TControl* C) {
    return ToQPoint(C->ClientToScreen(TPoint{C->ClientWidth() / 2, C->ClientHeight() / 2}));
  };
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Editor->Handle()); }, "the gradient editor on the screen"))
      return;
    User.Click(User.OnMain([&] { return Centre(Editor->Gallery->Chart(5)); }));
    if (!User.WaitFor([&] { return Gradient->StartColor() == TColor(0xFFFF80); }, "the preset applied"))
      return;
    ASSERT_EQ(User.OnMain([&] { return Gradient->Direction(); }), gdBottomTop);
    User.Click(User.OnMain([&] { return Centre(Editor->CBDirection); }));
    // From "Bottom Top" down to "Radial".
    for (int I = 0; I < 6; ++I)
      User.Key(QStringLiteral("Down"));
    User.Key(QStringLiteral("Return"));
    User.WaitFor([&] { return Editor->CBDirection->ItemIndex() == gdRadial; }, "Radial chosen");
    User.OnMain([&] {
      EXPECT_EQ(Gradient->Direction(), gdRadial);
      EXPECT_EQ(Gradient->StartColor(), TColor(0xFFFF80));
      EXPECT_EQ(Gradient->EndColor(), TColor(0x800000));
      EXPECT_EQ(Editor->Gallery->SelectedChart(), nullptr);
      EXPECT_TRUE(Editor->TrackBar1->Enabled());
    });
  });
}

TEST_F(GradientEditorTest, UncheckingNoMiddleGivesWhite)
{
  Gradient->SetMidColor(clNone);
  Editor->RefreshGradient(Gradient);
  ASSERT_TRUE(Editor->CBMid->Checked());
  ToggleCheck(Editor->CBMid);
  EXPECT_EQ(Gradient->MidColor(), TColor(0xFFFFFF));
}

TEST_F(GradientEditorTest, AClickOnTheStripAddsAGreenStopThere)
{
  const int32_t W = Editor->Colors->Width();
  ClickStrip(W / 4);
  ASSERT_EQ(Gradient->Colors()->Count(), 3);
  const int32_t New = static_cast<int32_t>(Editor->BColor->Tag());
  EXPECT_NEAR(Gradient->Colors()->Items(New)->Offset(), (W / 4) / double(W), 1e-9);
  EXPECT_EQ(Gradient->Colors()->Items(New)->Color(), TColor(0x008000));
  EXPECT_TRUE(Editor->IModified);
}

TEST_F(GradientEditorTest, AStripWithoutWidthAddsAndMovesNoStop)
{
  ClickStrip(10);
  const std::vector<double> Before = Offsets();
  Editor->Colors->SetWidth(0);
  ClickStrip(10);
  EXPECT_EQ(Offsets(), Before);
  const TPoint P = MarkerCentre(1);
  Drag(P.X, P.Y, P.X + 40);
  EXPECT_EQ(Offsets(), Before);
}

TEST_F(GradientEditorTest, OnlyInnerStopsDragAndTheyStayOnTheStrip)
{
  ClickStrip(Editor->Colors->Width() / 2);
  ASSERT_EQ(Gradient->Colors()->Count(), 3);
  const std::vector<double> Before = Offsets();
  TPoint P = MarkerCentre(0);
  Drag(P.X, P.Y, P.X + 50);
  P = MarkerCentre(2);
  Drag(P.X, P.Y, P.X - 50);
  EXPECT_EQ(Offsets(), Before);
  P = MarkerCentre(1);
  Drag(P.X, P.Y, -500);
  EXPECT_EQ(Gradient->Colors()->Items(1)->Offset(), 0.0);
  // Its marker now lies on the first stop's, which the press finds first.
  Gradient->Colors()->Items(1)->SetOffset(0.5);
  P = MarkerCentre(1);
  Drag(P.X, P.Y, 5000);
  EXPECT_EQ(Gradient->Colors()->Items(1)->Offset(), 1.0);
}

// A stop's marker is the 6 x 6 rectangle under the strip at the stop's
// offset along it: a press on its edges takes the stop, a press a pixel
// beyond them takes none.
TEST_F(GradientEditorTest, APressOnAMarkerOrItsEdgesSelectsItsStop)
{
  Gradient->Colors()->Add(0.5, clRed, 0);
  Editor->RefreshGradient(Gradient);
  ASSERT_EQ(Gradient->Colors()->Count(), 3);
  const TDraw3D* Strip = Editor->Colors;
  // Halves go to the even neighbour.
  const int32_t X = Strip->Left() + static_cast<int32_t>(std::nearbyint(Strip->Width() * 0.5));
  const int32_t Bottom = Strip->Top() + Strip->Height();
  const struct {
    const char* Name;
    int32_t X, Y;
    int32_t Selected;
  } Rows[] = {
      {"top left corner", X - 3, Bottom + 1, 1},
      {"bottom right corner", X + 3, Bottom + 7, 1},
      {"centre", X, Bottom + 4, 1},
      {"left of it", X - 4, Bottom + 4, -1},
      {"right of it", X + 4, Bottom + 4, -1},
      {"on the strip's bottom edge", X, Bottom, -1},
      {"below it", X, Bottom + 8, -1},
      {"the first stop's marker", Strip->Left(), Bottom + 4, 0},
      {"the last stop's marker", Strip->Left() + Strip->Width(), Bottom + 4, 2},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    TDraw3D* Area = Editor->Draw3D1;
    Area->OnMouseDown(Area, mbLeft, 0, R.X, R.Y);
    Area->OnMouseUp(Area, mbLeft, 0, R.X, R.Y);
    EXPECT_EQ(Editor->BColor->Tag(), R.Selected);
    EXPECT_EQ(Editor->BColor->Visible(), R.Selected >= 0);
  }
}

TEST_F(GradientEditorTest, DeletingKeepsTheEndStopsUntilThereAreFour)
{
  ClickStrip(100);
  ASSERT_EQ(Gradient->Colors()->Count(), 3);
  Editor->CheckButtonColor(0);
  EXPECT_FALSE(Editor->BDeleteColor->Visible());
  Editor->CheckButtonColor(2);
  EXPECT_FALSE(Editor->BDeleteColor->Visible());
  Editor->CheckButtonColor(1);
  EXPECT_TRUE(Editor->BDeleteColor->Visible());
  ClickStrip(200);
  ASSERT_EQ(Gradient->Colors()->Count(), 4);
  Editor->CheckButtonColor(0);
  ASSERT_TRUE(Editor->BDeleteColor->Visible());
  Editor->BDeleteColor->Click();
  EXPECT_EQ(Gradient->Colors()->Count(), 3);
  EXPECT_FALSE(Editor->BColor->Visible());
}

// A preset or "No Middle" makes the stop list anew: the stop controls then
// show the stop now at the selected place, or none when there is no stop
// there, and "-" is offered as for that stop, so no click leaves fewer
// than two stops.
TEST_F(GradientEditorTest, TheStopControlsFollowAStopListMadeAnew)
{
  Editor->PageControl1->ClickTab(Editor->TabGallery->TabIndex());
  const auto PickPreset = [this](int32_t I) {
    Editor->Gallery->SelectChart(nullptr);
    Editor->Gallery->SelectChart(Editor->Gallery->Chart(I));
  };
  struct Row {
    const char* Name;
    bool AddStop;     // to preset 0's three stops, at the right end
    int32_t Selected; // an inner stop, or the added fourth
    std::function<void()> Remake;
    int32_t StopsAfter;
    bool StopShown, DeleteShown;
  };
  const Row Rows[] = {
      {"No Middle checked, inner stop", false, 1, [this] { ToggleCheck(Editor->CBMid); }, 2, true, false},
      {"two-stop preset, inner stop", false, 1, [&] { PickPreset(2); }, 2, true, false},
      {"three-stop preset, fourth stop", true, 3, [&] { PickPreset(1); }, 3, false, false},
      {"three-stop preset, inner stop", true, 1, [&] { PickPreset(1); }, 3, true, true},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    PickPreset(0);
    if (R.AddStop)
      ClickStrip(Editor->Colors->Width() - 10);
    ASSERT_EQ(Gradient->Colors()->Count(), R.AddStop ? 4 : 3);
    const TPoint P = MarkerCentre(R.Selected);
    Editor->Draw3D1->OnMouseDown(Editor->Draw3D1, mbLeft, 0, P.X, P.Y);
    Editor->Draw3D1->OnMouseUp(Editor->Draw3D1, mbLeft, 0, P.X, P.Y);
    ASSERT_EQ(Editor->BColor->Tag(), R.Selected);
    ASSERT_TRUE(Editor->BDeleteColor->Visible());
    R.Remake();
    ASSERT_EQ(Gradient->Colors()->Count(), R.StopsAfter);
    EXPECT_EQ(Editor->BColor->Visible(), R.StopShown);
    EXPECT_EQ(Editor->TrackTransp->Visible(), R.StopShown);
    EXPECT_EQ(Editor->BDeleteColor->Visible(), R.DeleteShown);
    if (Editor->BDeleteColor->Visible())
      Editor->BDeleteColor->Click();
    EXPECT_GE(Gradient->Colors()->Count(), 2);
  }
}

// A preset with a corner direction leaves the middle colour unusable, as
// choosing that direction does; a rectangular one makes it usable again.
TEST_F(GradientEditorTest, APresetsDirectionEnablesItsControls)
{
  Editor->PageControl1->ClickTab(Editor->TabGallery->TabIndex());
  const std::pair<int32_t, bool> Rows[] = {{7, false}, {0, true}, {7, false}, {3, true}};
  for (const auto& [Preset, Middle] : Rows) {
    SCOPED_TRACE(Preset);
    Editor->Gallery->SelectChart(nullptr);
    Editor->Gallery->SelectChart(Editor->Gallery->Chart(Preset));
    EXPECT_EQ(Editor->CBMid->Enabled(), Middle);
    EXPECT_EQ(Editor->BMid->Enabled(), Middle);
    EXPECT_FALSE(Editor->TrackBar1->Enabled());
  }
}

// The colour button of the selected stop gives that stop the colour
// chosen, and only that stop: the first, an inner one and the last, each
// picked by a press on its marker.
TEST_F(GradientEditorTest, TheStopColourButtonColoursTheSelectedStop)
{
  ClickStrip(Editor->Colors->Width() / 2);
  ASSERT_EQ(Gradient->Colors()->Count(), 3);
  for (int32_t Picked = 0; Picked < 3; ++Picked) {
    SCOPED_TRACE(Picked);
    std::vector<TColor> Expected;
    for (int32_t I = 0; I < 3; ++I)
      Expected.push_back(Gradient->Colors()->Items(I)->Color());
    const TColor Chosen = Expected[static_cast<size_t>(Picked)] == clRed ? clNavy : clRed;
    Expected[static_cast<size_t>(Picked)] = Chosen;
    const TPoint P = MarkerCentre(Picked);
    Editor->Draw3D1->OnMouseDown(Editor->Draw3D1, mbLeft, 0, P.X, P.Y);
    Editor->Draw3D1->OnMouseUp(Editor->Draw3D1, mbLeft, 0, P.X, P.Y);
    ASSERT_EQ(Editor->BColor->Tag(), Picked);
    Editor->IModified = false;
    {
      TColorDialogAnswer Answer(Chosen);
      Editor->BColor->Click();
    }
    for (int32_t I = 0; I < 3; ++I)
      EXPECT_EQ(Gradient->Colors()->Items(I)->Color(), Expected[static_cast<size_t>(I)]) << "stop " << I;
    EXPECT_EQ(Editor->BColor->SymbolColor(), Chosen);
    EXPECT_TRUE(Editor->IModified);
  }
}

// While the stop's colour dialog waits, program code deletes the stop,
// points the editor at another gradient or frees the gradient with its
// chart: the colour chosen then goes into no stop, neither the one that
// now stands at the selected index nor the other gradient's (under
// valgrind, a write into the freed stop fails).
TEST_F(GradientEditorTest, AStopColourAskedForAStopThatWentGoesNowhere)
{
  struct Row {
    const char* Name;
    std::function<void(TZuzGradient& Other)> Meanwhile;
  };
  const Row Rows[] = {
      {"stop deleted", [this](TZuzGradient&) { Gradient->Colors()->Delete(1); }},
      {"another gradient", [this](TZuzGradient& Other) { Editor->RefreshGradient(&Other); }},
      {"gradient freed",
       [this](TZuzGradient&) {
         Chart.reset();
         Gradient = nullptr;
       }},
  };
  const auto NoLime = [](TZuzGradient* G) {
    for (int32_t I = 0; G && I < G->Colors()->Count(); ++I)
      EXPECT_NE(G->Colors()->Items(I)->Color(), clLime) << "stop " << I;
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    SetUp();
    TZuzGradient Other;
    Other.SetVisible(true);
    Other.Colors()->Add(0.5, clYellow, 0);
    ClickStrip(Editor->Colors->Width() / 4);
    ClickStrip(Editor->Colors->Width() / 2);
    ASSERT_EQ(Gradient->Colors()->Count(), 4);
    Editor->CheckButtonColor(1);
    EXPECT_EQ(DialogsShownWhile([this] { Editor->BColor->Click(); }, [&] { R.Meanwhile(Other); }), 1);
    NoLime(Gradient);
    NoLime(&Other);
  }
}

TEST_F(GradientEditorTest, TheDirectionEnablesItsControls)
{
  struct Row {
    TGradientDirection Direction;
    bool Radial;
    bool Middle;
  };
  const Row Rows[] = {
      {gdTopBottom, false, true}, {gdRadial, true, false}, {gdFromCenter, false, false}, {gdDiagonalUp, false, true}};
  for (const Row& R : Rows) {
    SCOPED_TRACE(static_cast<int>(R.Direction));
    ChooseItem(Editor->CBDirection, R.Direction);
    EXPECT_EQ(Gradient->Direction(), R.Direction);
    EXPECT_EQ(Editor->TrackBar1->Enabled(), R.Radial);
    EXPECT_EQ(Editor->TrackBar2->Enabled(), R.Radial);
    EXPECT_EQ(Editor->CBMid->Enabled(), R.Middle);
  }
}

// A start-only editor (a fill that uses only the start colour) hides the
// end colour, Swap and "Same as End", and keeps the colour and direction
// controls usable on a hidden gradient, the middle colour too whatever the
// direction; a full editor on a hidden gradient disables them. The stop
// strip shows only for a visible gradient.
TEST(GradientEditorStartOnly, HidesTheEndColourAndKeepsTheColoursUsable)
{
  struct Row {
    const char* Name;
    bool StartOnly;
  };
  for (const Row& R : {Row{"start only", true}, Row{"full", false}}) {
    SCOPED_TRACE(R.Name);
    TZuzGradient Gradient;
    Gradient.SetVisible(false);
    Gradient.SetDirection(gdRadial);
    std::unique_ptr<TZuzGradientEditor> Editor(CreateGradientEditor(nullptr, &Gradient, R.StartOnly, false));
    Editor->Show();
    EXPECT_EQ(Editor->BEnd->Visible(), !R.StartOnly);
    EXPECT_EQ(Editor->BSwap->Visible(), !R.StartOnly);
    EXPECT_EQ(Editor->CBSameAsEnd->Visible(), !R.StartOnly);
    for (TControl* C : std::initializer_list<TControl*>{Editor->BStart, Editor->CBDirection, Editor->CBMid,
                                                        Editor->BMid, Editor->Gallery})
      EXPECT_EQ(C->Enabled(), R.StartOnly) << C->ClassName().toStdString();
    EXPECT_FALSE(Editor->Draw3D1->Visible());
  }
}

TEST_F(GradientEditorTest, TheDirectionsGalleryFollowsAndSetsTheDirection)
{
  ChooseItem(Editor->CBDirection, gdLeftRight);
  Editor->PageControl1->ClickTab(Editor->TabDirections->TabIndex());
  ASSERT_EQ(Editor->Directions->ChartCount(), 10);
  EXPECT_EQ(Editor->Directions->SelectedChart(), Editor->Directions->Chart(gdLeftRight));
  Editor->Directions->SelectChart(Editor->Directions->Chart(gdDiagonalDown));
  EXPECT_EQ(Gradient->Direction(), gdDiagonalDown);
  EXPECT_EQ(Editor->CBDirection->ItemIndex(), gdDiagonalDown);
}

// The direction names become the gallery's hints after the form was
// translated on show: the gallery is handed to the translation itself.
TEST_F(GradientEditorTest, TheDirectionsGalleryIsTranslatedWhenMade)
{
  std::vector<TControl*> Translated;
  const auto Old = ZuzTranslateControlHook;
  ZuzTranslateControlHook = [&Translated](TControl* C, std::span<const TControl* const>) { Translated.push_back(C); };
  Editor->PageControl1->ClickTab(Editor->TabDirections->TabIndex());
  ZuzTranslateControlHook = Old;
  ASSERT_EQ(Editor->Directions->ChartCount(), 10);
  EXPECT_NE(std::find(Translated.begin(), Translated.end(), Editor->Directions), Translated.end());
}

// The start colour button is usable only while the gradient is shown (or
// the editor edits a start colour alone) and the start does not follow the
// end. Opening the editor, toggling Visible and toggling "Same as End" all
// keep to that.
TEST(GradientEditorStart, EnabledOnlyWhenShownAndNotTheSameAsTheEnd)
{
  struct Row {
    bool Visible;
    bool OnlyStart;
    bool SameAsEnd;
    bool StartEnabled;
  };
  const Row Rows[] = {{true, false, false, true},  {true, false, true, false}, {false, false, false, false},
                      {false, false, true, false}, {false, true, false, true}, {false, true, true, false}};
  for (const Row& R : Rows) {
    SCOPED_TRACE(testing::Message() << "visible " << R.Visible << " start only " << R.OnlyStart << " same as end "
                                    << R.SameAsEnd);
    TZuzGradient G;
    G.SetVisible(R.Visible);
    G.SetStartIsEnd(R.SameAsEnd);
    std::unique_ptr<TZuzGradientEditor> E(CreateGradientEditor(nullptr, &G, R.OnlyStart, false));
    E->Show();
    EXPECT_EQ(E->CBSameAsEnd->Checked(), R.SameAsEnd);
    EXPECT_EQ(E->BStart->Enabled(), R.StartEnabled) << "on opening";
    // Hidden and shown again by the user: back where it was.
    ToggleCheck(E->CBVisible);
    ToggleCheck(E->CBVisible);
    EXPECT_EQ(G.Visible(), R.Visible);
    EXPECT_EQ(E->BStart->Enabled(), R.StartEnabled) << "after Visible off and on";
    // "Same as End" flipped: only a shown gradient (or a start alone) gets
    // its start button back.
    ToggleCheck(E->CBSameAsEnd);
    const bool NowSame = !R.SameAsEnd;
    EXPECT_EQ(G.StartIsEnd(), NowSame);
    EXPECT_EQ(E->BStart->Enabled(), !NowSame && (R.Visible || R.OnlyStart)) << "after Same as End flipped";
  }
}

TEST(GradientEditorCreation, StartsOnTheColorsPageWithNoStopAndFillsItsHost)
{
  TZuzGradientEditor Editor(nullptr);
  EXPECT_EQ(Editor.PageControl1->ActivePage(), Editor.TabColors);
  EXPECT_TRUE(Editor.PageControl1->DoubleBuffered());
  EXPECT_EQ(Editor.Align(), alClient);
  EXPECT_EQ(Editor.IDragging, -1);
  EXPECT_EQ(Editor.BColor->Tag(), -1);
}

// The colour strip is the page's width less 24, never wider than 334.
TEST_F(GradientEditorTest, TheStripFollowsThePagesWidth)
{
  for (const int32_t ClientWidth : {220, 300, 359, 500}) {
    SCOPED_TRACE(ClientWidth);
    Editor->SetClientWidth(ClientWidth);
    const int32_t Page = Editor->TabColors->Width();
    ASSERT_GT(Page, 24);
    EXPECT_EQ(Editor->Colors->Width(), std::min(334, Page - 24));
  }
}

TEST_F(GradientEditorTest, CancelRestoresTheChartStreamAndSilentCancelNotifiesNothing)
{
  const QByteArray Before = Chart->Stream();
  ClickStrip(120);
  ChooseItem(Editor->CBDirection, gdRadial);
  Editor->TrackBar1->SetPosition(40);
  Editor->TBBalance->SetPosition(70);
  {
    TColorDialogAnswer Red(clRed);
    Editor->BStart->Click();
  }
  ASSERT_NE(Chart->Stream(), Before);
  Editor->BCancel->Click();
  EXPECT_EQ(Chart->Stream(), Before);

  Editor.reset(CreateGradientEditor(nullptr, Gradient, false, false));
  Editor->Show();
  int Changes = 0;
  const TNotifyEvent Old = Gradient->IChanged;
  Gradient->IChanged = [&](TObject*) { ++Changes; };
  Editor->BCancel->Click();
  EXPECT_EQ(Changes, 0);
  Gradient->IChanged = Old;
}

// The editor a gradient or pen button made, for its linked object.
template <class TButtonKind>
void ExpectButtonForgetsItsEditorWhoeverFreesIt(TButtonKind& Button)
{
  auto* First = Button.GetEditor();
  ASSERT_NE(First, nullptr);
  EXPECT_EQ(First->Owner(), &Button);
  EXPECT_EQ(Button.GetEditor(), First) << "made once, then kept";
  // Freed by someone else: the button must not keep pointing at it.
  delete First;
  EXPECT_TRUE(Button.FEditor == nullptr);
  ASSERT_NE(Button.GetEditor(), nullptr) << "a new one is made on the next call";
  // A click frees the editor it showed, on Cancel as on OK.
  for (const TModalResult Answer : {mrCancel, mrOk}) {
    const auto OldShow = ZuzShowModalDialog;
    ZuzShowModalDialog = [Answer](TForm*) { return Answer; };
    Button.Click();
    ZuzShowModalDialog = OldShow;
    EXPECT_TRUE(Button.FEditor == nullptr);
  }
}

// The gradient button draws its gradient, red to blue across here, in its
// symbol rectangle, then frames it: black once the canvas's brush
// holds the visible gradient just drawn, grey for a hidden one. Disabled
// or linked to nothing it draws none.
TEST(GradientButton, DrawsItsGradientFramedInItsSymbol)
{
  TZuzGradient G;
  G.SetDirection(gdLeftRight);
  G.SetStartColor(TColor(0x0000FF));
  G.SetEndColor(TColor(0xFF0000));
  TButtonGradient B;
  B.SetBounds(0, 0, 90, 25);
  B.SetCaption(QStringLiteral("&Edit..."));
  const auto Grab = [&B] { return B.Handle()->grab().toImage().convertToFormat(QImage::Format_RGB32); };
  const auto Count = [](const QImage& I, const TRect& R, bool Red) {
    int32_t N = 0;
    for (int32_t Y = R.Top + 1; Y < R.Bottom - 1; ++Y)
      for (int32_t X = R.Left + 1; X < R.Right - 1; ++X) {
        const QRgb P = I.pixel(X, Y);
        const int32_t Strong = Red ? qRed(P) : qBlue(P);
        const int32_t Other = Red ? qBlue(P) : qRed(P);
        N += Strong > 200 && Other < 80 && qGreen(P) < 80;
      }
    return N;
  };
  const TRect R = B.SymbolRectangle();
  struct Row {
    const char* Name;
    bool Linked, Enabled, Visible;
    bool Drawn;
    TColor Frame;
  };
  const Row Rows[] = {{"linked", true, true, true, true, clBlack},
                      {"linked, hidden", true, true, false, false, TColor(0x808080)},
                      {"disabled", true, false, true, false, clNone},
                      {"unlinked", false, true, true, false, clNone}};
  for (const Row& Case : Rows) {
    SCOPED_TRACE(Case.Name);
    G.SetVisible(Case.Visible);
    B.LinkGradient(Case.Linked ? &G : nullptr);
    B.SetEnabled(Case.Enabled);
    const QImage I = Grab();
    EXPECT_EQ(Count(I, R, true) > 0, Case.Drawn);
    EXPECT_EQ(Count(I, R, false) > 0, Case.Drawn);
    if (Case.Frame != clNone) {
      EXPECT_EQ(PixelOf(I, R.Left, (R.Top + R.Bottom) / 2), Case.Frame);
      EXPECT_EQ(PixelOf(I, (R.Left + R.Right) / 2, R.Top), Case.Frame);
    }
  }
}

TEST_F(GradientEditorTest, TheGradientButtonForgetsItsEditorWhoeverFreesIt)
{
  TButtonGradient Button(nullptr);
  Button.LinkGradient(Gradient);
  {
    SCOPED_TRACE("gradient button");
    ExpectButtonForgetsItsEditorWhoeverFreesIt(Button);
  }
  TButtonPen PenButton(nullptr);
  PenButton.LinkPen(Chart->Line->LinePen());
  SCOPED_TRACE("pen button");
  ExpectButtonForgetsItsEditorWhoeverFreesIt(PenButton);
  EXPECT_EQ(PenButton.GetEditor()->ThePen, Chart->Line->LinePen());
}

// Two clicks on a button whose editor belongs to the form it sits on, not
// to the button: the button hears the first editor go and makes a second.
template <class TButtonKind>
void ExpectTwoClicksEachMakeAndFreeAnEditor(TButtonKind& Button)
{
  const auto OldShow = ZuzShowModalDialog;
  const auto Restore = qScopeGuard([OldShow] { ZuzShowModalDialog = OldShow; });
  int32_t Shown = 0;
  ZuzShowModalDialog = [&Shown](TForm* F) {
    EXPECT_NE(F, nullptr);
    ++Shown;
    return mrCancel;
  };
  for (int32_t Click = 1; Click <= 2; ++Click) {
    Button.Click();
    EXPECT_EQ(Shown, Click);
    EXPECT_TRUE(Button.FEditor == nullptr) << "click " << Click;
  }
}

TEST_F(GradientEditorTest, ButtonsOnAFormHearTheirEditorGoBetweenClicks)
{
  TZuzGradient* Back = Chart->BackWall()->Gradient();
  // The sub-gradient button of an editor embedded on a panel of the host's
  // (the editor then belongs to the host) and on a panel of nobody's.
  for (const bool Ownerless : {false, true}) {
    SCOPED_TRACE(Ownerless ? "panel without owner" : "panel of the host");
    TEditorHost Host;
    std::unique_ptr<TPanel> Own;
    TPanel* Panel = Host.AddPage();
    if (Ownerless) {
      Own = std::make_unique<TPanel>(nullptr);
      Own->SetParent(Host.Form());
      Panel = Own.get();
    }
    Host.Form()->Show();
    std::unique_ptr<TZuzGradientEditor> Owned;
    TZuzGradientEditor* E = TZuzGradientEditor::InsertForm(Back, Panel);
    if (Ownerless)
      Owned.reset(E);
    ExpectTwoClicksEachMakeAndFreeAnEditor(*E->BSubEdit);
  }
  // A pen button of nobody's on a form.
  TEditorHost Host;
  auto* Pen = new TButtonPen(nullptr);
  const std::unique_ptr<TButtonPen> OwnPen(Pen);
  Pen->SetParent(Host.Form());
  Pen->LinkPen(Chart->Line->LinePen());
  Host.Form()->Show();
  SCOPED_TRACE("pen button");
  ExpectTwoClicksEachMakeAndFreeAnEditor(*Pen);
}

// The editor pointed at another gradient (as a brush or panel page does)
// shows no preset chosen: the preset chosen for the gradient before is
// offered, and taken, for this one too.
TEST_F(GradientEditorTest, APresetChosenForOneGradientIsTakenByTheNext)
{
  Editor->PageControl1->ClickTab(Editor->TabGallery->TabIndex());
  ASSERT_EQ(Editor->Gallery->ChartCount(), TZuzGradientEditor::PresetCount);
  TGalleryChart* Preset3 = Editor->Gallery->Chart(3);
  Preset3->OnClick(Preset3);
  ASSERT_EQ(Gradient->Direction(), gdBottomTop);
  TZuzGradient Next;
  Next.SetVisible(true);
  Editor->RefreshGradient(&Next);
  EXPECT_EQ(Editor->Gallery->SelectedChart(), nullptr);
  Preset3->OnClick(Preset3);
  EXPECT_EQ(Next.StartColor(), TColor(0x000000));
  EXPECT_EQ(Next.MidColor(), TColor(0xFF8080));
  EXPECT_EQ(Next.Direction(), gdBottomTop);
  EXPECT_EQ(Next.Balance(), 74);
  Editor->RefreshGradient(nullptr);
}

// The sub-gradient's own editor, opened from the SubGradient page and
// closed with OK after its "Visible" box was ticked or cleared: the page's
// "Visible" box then shows the sub-gradient as it now is.
TEST_F(GradientEditorTest, TheSubGradientPageShowsWhatItsOwnEditorChanged)
{
  const auto OldShow = ZuzShowModalDialog;
  const auto Restore = qScopeGuard([OldShow] { ZuzShowModalDialog = OldShow; });
  Editor->PageControl1->ClickTab(Editor->TabSheet5->TabIndex());
  for (const bool Before : {false, true}) {
    SCOPED_TRACE(Before ? "shown before" : "hidden before");
    Gradient->SubGradient()->SetVisible(Before);
    Editor->RefreshGradient(Gradient);
    ASSERT_EQ(Editor->CBSubVisible->Checked(), Before);
    ZuzShowModalDialog = [](TForm* F) {
      auto* Nested = dynamic_cast<TZuzGradientEditor*>(F);
      EXPECT_NE(Nested, nullptr);
      if (!Nested)
        return mrCancel;
      Nested->Show();
      ToggleCheck(Nested->CBVisible);
      return mrOk;
    };
    Editor->BSubEdit->Click();
    ASSERT_EQ(Gradient->SubGradient()->Visible(), !Before);
    EXPECT_EQ(Editor->CBSubVisible->Checked(), !Before);
  }
}

TEST_F(GradientEditorTest, ThePenDialogEditsTheLinesFillGradient)
{
  TZuzPen* Pen = Chart->Line->LinePen();
  Pen->SetWidth(8);
  const QByteArray Before = Chart->Stream();
  const QImage Picture = Chart->Render();
  std::unique_ptr<TPenDialog> D(CreatePenDialog(nullptr, Pen));
  D->Show();
  D->PageControl1->ClickTab(D->TabGradient->TabIndex());
  ASSERT_NE(D->IGradient, nullptr);
  ToggleCheck(D->IGradient->CBVisible);
  EXPECT_TRUE(Pen->IsGradientVisible());
  EXPECT_NE(Chart->Render(), Picture);
  // A gradient edit is not one of the pen changes the dialog counts: Cancel
  // keeps it.
  EXPECT_FALSE(D->ModifiedPen);
  D->BCancel->Click();
  EXPECT_TRUE(Pen->IsGradientVisible());
  EXPECT_NE(Chart->Stream(), Before);
}

// With the real mouse: a click on the strip adds a green stop where it
// lands; its marker dragged past the strip's right end puts it at 1. On
// the Default page a click applies a preset and the arrow keys apply the
// preset they move to.
TEST_F(GradientEditorTest, StopsAndPresetsWithTheMouseAndKeysUnderX)
{
  FATHOMIX_UNDER_X();
  const int32_t Before = Gradient->Colors()->Count();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Editor->Handle()); }, "the gradient editor on the screen"))
      return;
    const QPoint Quarter = User.OnMain([&] {
      TDraw3D* S = Editor->Colors;
      return ToQPoint(S->ClientToScreen(TPoint{S->Width() / 4, S->Height() / 2}));
    });
    User.Click(Quarter);
    if (!User.WaitFor([&] { return Gradient->Colors()->Count() == Before + 1; }, "a stop added"))
      return;
    const int32_t Added = User.OnMain([&] { return static_cast<int32_t>(Editor->BColor->Tag()); });
    ASSERT_GE(Added, 0);
    User.OnMain([&] {
      TZuzGradientColor* C = Gradient->Colors()->Items(Added);
      EXPECT_EQ(C->Color(), TColor(0x008000));
      EXPECT_EQ(C->Transparency(), 0);
      EXPECT_NEAR(C->Offset(), 0.25, 0.02);
      EXPECT_TRUE(Editor->BColor->Visible());
    });
    const QPoint Marker = User.OnMain([&] {
      const TRect R = Editor->ColorHandler(Added);
      return ToQPoint(Editor->Draw3D1->ClientToScreen(TPoint{(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}));
    });
    const QPoint Beyond = User.OnMain([&] {
      return ToQPoint(Editor->Draw3D1->ClientToScreen(TPoint{Editor->Draw3D1->Width() + 40, 40}));
    });
    User.Drag(Marker, {Marker + QPoint(20, 0), Marker + QPoint(200, 0)}, Beyond);
    User.WaitFor([&] { return Editor->IDragging == -1; }, "the drag ended");
    User.OnMain([&] {
      bool AtEnd = false;
      for (int32_t I = 0; I < Gradient->Colors()->Count(); ++I)
        AtEnd = AtEnd || (Gradient->Colors()->Items(I)->Color() == TColor(0x008000) &&
                          Gradient->Colors()->Items(I)->Offset() == 1.0);
      EXPECT_TRUE(AtEnd) << "the dragged stop is not at the strip's end";
    });

    User.OnMain([&] { Editor->PageControl1->ClickTab(Editor->TabGallery->TabIndex()); });
    User.Click(User.OnMain([&] {
      TGalleryChart* C = Editor->Gallery->Chart(0);
      return ToQPoint(C->ClientToScreen(TPoint{C->Width() / 2, C->Height() / 2}));
    }));
    if (!User.WaitFor([&] { return Gradient->StartColor() == TColor(0xDDDFD2); }, "preset 0 applied"))
      return;
    User.Key(QStringLiteral("Right"));
    User.WaitFor([&] { return Gradient->StartColor() == TColor(0xC0C0C0); }, "Right applies preset 1");
    // Four columns: below preset 1 is preset 5.
    User.Key(QStringLiteral("Down"));
    User.WaitFor([&] { return Gradient->StartColor() == TColor(0xFFFF80) && Gradient->Balance() == 55; },
                 "Down applies preset 5");
  });
}

// The modal editor of a gradient button: Escape restores the gradient and
// fires no click; Return keeps the change and fires the button's click.
TEST_F(GradientEditorTest, EscapeAndReturnOnTheButtonsEditorUnderX)
{
  FATHOMIX_UNDER_X();
  Editor.reset();
  TEditorHost Host(300, 200);
  Host.Form()->SetCaption(QStringLiteral("Button host"));
  auto* B = new TButtonGradient(Host.Form());
  B->SetParent(Host.Form());
  B->SetBounds(20, 20, 100, 30);
  B->LinkGradient(Gradient);
  int Clicks = 0;
  B->OnClick = [&](TObject*) { ++Clicks; };
  Gradient->SetBalance(50);
  Host.Form()->Show();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return XFramed(Host.Form()->WidgetOrNull()); }, "the button on the screen"))
      return;
    const QPoint At = User.OnMain([&] { return ToQPoint(B->ClientToScreen(TPoint{50, 15})); });
    struct TCase {
      const char* Key;
      int32_t Balance;
      int Clicks;
    };
    for (const TCase& C : {TCase{"Escape", 50, 0}, TCase{"Return", 10, 1}}) {
      SCOPED_TRACE(C.Key);
      User.Click(At);
      if (!User.WaitFor([&] { return B->FEditor && B->FEditor->Showing() && XPlaced(B->FEditor->WidgetOrNull()); },
                        "the editor shown"))
        return;
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      User.OnMain([&] { B->FEditor->TBBalance->SetPosition(10); });
      ASSERT_EQ(User.OnMain([&] { return Gradient->Balance(); }), 10);
      User.Key(QString::fromLatin1(C.Key));
      if (!User.WaitFor([&] { return B->FEditor == nullptr; }, "the editor closed and freed"))
        return;
      User.OnMain([&] {
        EXPECT_EQ(Gradient->Balance(), C.Balance);
        EXPECT_EQ(Clicks, C.Clicks);
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
    }
  });
}

} // namespace

namespace {

// Embedded where a page has little room (a tick pen's gradient sheet on
// the axis page of the chart editor at its opening size is 241 pixels
// wide, the narrowest 233), the Visible box and the direction list above
// the sheets both stay in sight, apart and with their texts whole; with
// the room of the editor itself they stand in one row as placed.
TEST(GradientEditorEmbedded, TheTopStripStaysInSightInLittleRoom)
{
  for (const int32_t Width : {233, 260, 300, 359}) {
    SCOPED_TRACE(Width);
    TEditorChart Chart;
    TEditorHost Host(Width, 280);
    TZuzGradientEditor* E = TZuzGradientEditor::InsertForm(Chart.BackWall()->Gradient(), Host.AddClientPage());
    Host.Form()->Show();
    QApplication::processEvents();
    const QStringList Found = ControlsNotWholeIn(E, E->Panel2, QStringLiteral("Top strip"));
    EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
    EXPECT_GE(E->PageControl1->Top(), E->CBDirection->Top() + E->CBDirection->Height());
    if (Width == 359) {
      EXPECT_EQ(E->Panel2->Height(), 33);
    }
  }
  // The room given back, the strip is one row again, as placed.
  TEditorChart Chart;
  TEditorHost Host(233, 280);
  TZuzGradientEditor* E = TZuzGradientEditor::InsertForm(Chart.BackWall()->Gradient(), Host.AddClientPage());
  Host.Form()->Show();
  QApplication::processEvents();
  ASSERT_GT(E->Panel2->Height(), 33);
  Host.Form()->SetClientWidth(359);
  QApplication::processEvents();
  EXPECT_EQ(E->Panel2->Height(), 33);
  EXPECT_EQ(E->CBDirection->BoundsRect(), (TRect{170, 6, 310, 27}));
  EXPECT_EQ(E->LDirection->Top(), 10);
}

} // namespace
