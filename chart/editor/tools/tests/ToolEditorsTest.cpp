// The effect and media tools' editor forms, found by the class name each
// tool gives, embedded as the chart editor embeds them: each control
// written as a user writes it, with the tool's value checked; the chained
// events given back; and each form grabbed as a picture.
#include "chart/editor/tests/EditorTestSupport.h"

#include "chart/canvas/FloatXY.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/core/BackImage.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartWalls.h"
#include "chart/core/CustomChart.h"
#include "chart/core/ZuzStrings.h"
#include "platform/PageControl.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/canvas/ZuzFilters.h"
#include "chart/tools/AntiAliasTool.h"
#include "chart/tools/FaderTool.h"
#include "chart/tools/LightTool.h"
#include "chart/tools/Text3DTool.h"
#include "chart/tools/VideoPlayerTool.h"
#include "chart/tools/VideoTool.h"
#include "chart/tools/ZuzTools.h"
#include "chart/editor/tools/AntiAliasEditor.h"
#include "chart/editor/tools/FaderEditor.h"
#include "chart/editor/tools/LightToolEditor.h"
#include "chart/editor/tools/Text3DEditor.h"
#include "chart/editor/tools/ToolEditorsInit.h"
#include "chart/editor/tools/VideoPlayerEditor.h"
#include "chart/editor/tools/VideoToolEditor.h"
#include "platform/Application.h"
#include "platform/AviFile.h"
#include "platform/Messages.h"
#include "platform/ClassRegistry.h"
#include "platform/ManualClock.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/Memo.h"
#include "platform/ScrollBar.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/Buttons.h"
#include "rtl/StringList.h"

#include <QDir>
#include <QtCore/qscopeguard.h>
#include <QTemporaryDir>
#include <QWidget>

#include <thread>

#include <gtest/gtest.h>

namespace {

struct TToolEditorsSetUp : ::testing::Environment {
  void SetUp() override
  {
    RegisterZuzToolsUnits();
    RegisterZuzToolEditors();
  }
};
const auto* ToolEditorsEnv = ::testing::AddGlobalTestEnvironment(new TToolEditorsSetUp);

// The tool's editor form, made by the class name the tool gives and
// embedded in a shown host with the tool as its edited object.
template <class F>
F* OpenEditor(TEditorHost& Host, TZuzCustomTool* Tool)
{
  const TClassInfo* C = ZuzGetClass(Tool->GetEditorClass());
  EXPECT_NE(C, nullptr) << Tool->GetEditorClass().toStdString();
  if (!C)
    return nullptr;
  auto* Form = dynamic_cast<F*>(C->CreateComponent(Host.Form()));
  EXPECT_NE(Form, nullptr);
  if (!Form)
    return nullptr;
  AddFormTo(Form, Host.AddClientPage(), Tool);
  Form->Show();
  return Form;
}

void Look(TForm* Form, const char* Name)
{
  // Kept for a person to open: the form as a user sees it.
  const QString Dir = qEnvironmentVariable("FATHOMIX_FORM_PICTURES");
  if (!Dir.isEmpty())
    Form->Handle()->grab().save(QDir(Dir).filePath(QString::fromLatin1(Name) + QStringLiteral(".png")));
}

} // namespace

TEST(LightToolEditor, EditsTheTool)
{
  TEditorChart C;
  auto* T = new TLightTool(&C);
  T->SetParentChart(&C);
  TEditorHost Host(300, 220);
  auto* E = OpenEditor<TLightToolEditor>(Host, T);
  ASSERT_NE(E, nullptr);
  // The centre is shown where the filter puts it.
  EXPECT_EQ(E->TBLeft->Position(), C.Left() + C.Width() / 2);
  EXPECT_EQ(E->TBLeft->Max(), C.Width());
  EXPECT_EQ(T->Left(), -1);
  const TEditorRow<TLightToolEditor, TLightTool> Rows[] = {
      {"follow", [](TLightToolEditor& F) { ToggleCheck(F.CBFollowMouse); },
       [](TLightTool& L) { return L.FollowMouse(); }},
      {"spotlight", [](TLightToolEditor& F) { ChooseItem(F.CBStyle, 1); },
       [](TLightTool& L) { return L.Style() == lsSpotLight; }},
      {"left", [](TLightToolEditor& F) { F.TBLeft->SetPosition(120); }, [](TLightTool& L) { return L.Left() == 120; }},
      {"top", [](TLightToolEditor& F) { F.TBTop->SetPosition(30); }, [](TLightTool& L) { return L.Top() == 30; }},
      {"factor", [](TLightToolEditor& F) { F.TBFactor->SetPosition(55); },
       [](TLightTool& L) { return L.Factor() == 55; }},
      {"draw step", [](TLightToolEditor& F) { ChooseItem(F.CBDrawStyle, 3); },
       [](TLightTool& L) { return L.DrawStyle() == ldsBeforeSeries; }},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    R.Input(*E);
    EXPECT_TRUE(R.Holds(*T));
  }
  Look(E, "light_editor");
}

// Until the form is first shown, its track bars are being set up, not
// moved by the user: the tool keeps its light point and strength.
TEST(LightToolEditor, TrackBarsMovedBeforeTheFirstShowLeaveTheTool)
{
  TEditorChart C;
  auto* T = new TLightTool(&C);
  T->SetParentChart(&C);
  TEditorHost Host(300, 220);
  auto* E = dynamic_cast<TLightToolEditor*>(ZuzGetClass(T->GetEditorClass())->CreateComponent(Host.Form()));
  ASSERT_NE(E, nullptr);
  E->SetTag(reinterpret_cast<intptr_t>(T));
  ASSERT_EQ(E->Tool(), T);
  E->TBLeft->SetPosition(120);
  E->TBTop->SetPosition(30);
  E->TBFactor->SetPosition(55);
  EXPECT_EQ(T->Left(), -1);
  EXPECT_EQ(T->Top(), -1);
  EXPECT_EQ(T->Factor(), 10);
  AddFormTo(E, Host.AddClientPage(), T);
  E->TBFactor->SetPosition(56);
  EXPECT_EQ(T->Factor(), 56);
  EXPECT_EQ(T->Left(), -1);
}

// An anti-alias tool on Chart, which owns it.
TAntiAliasTool* AntiAliasOn(TEditorChart& Chart)
{
  auto* T = new TAntiAliasTool(&Chart);
  T->SetParentChart(&Chart);
  return T;
}

TEST(AntiAliasEditor, EditsTheToolOrItsCanvas)
{
  TEditorChart C;
  TAntiAliasTool* T = AntiAliasOn(C);
  {
    TEditorHost Host(220, 90);
    auto* E = OpenEditor<TAntiAliasEditor>(Host, T);
    ASSERT_NE(E, nullptr);
    EXPECT_TRUE(E->CBAnti->Checked());
    EXPECT_TRUE(E->BFilters->Visible());
    ToggleCheck(E->CBAnti);
    EXPECT_FALSE(T->AntiAlias());
    // The filters editor is shown with the chart's repainting off, and
    // leaves the tool (smoothing off) and the repainting as they were.
    T->Filters()->Add(ClassInfoFor<TInvertFilter>());
    bool Shown = false;
    const auto Old = ZuzShowModalDialog;
    ZuzShowModalDialog = [&](TForm*) {
      Shown = true;
      EXPECT_FALSE(C.AutoRepaint());
      return mrOk;
    };
    E->EditFilters();
    ZuzShowModalDialog = Old;
    EXPECT_TRUE(Shown);
    EXPECT_TRUE(T->Active());
    EXPECT_FALSE(T->AntiAlias());
    EXPECT_TRUE(C.AutoRepaint());
    Look(E, "antialias_editor");
  }
  TEditorHost Host(220, 90);
  TAntiAliasCanvas* Canvas = T->Canvas();
  ASSERT_NE(Canvas, nullptr);
  EXPECT_EQ(Canvas->EditorClass(), QStringLiteral("TAntiAliasEditor"));
  auto* F = dynamic_cast<TAntiAliasEditor*>(ZuzGetClass(Canvas->EditorClass())->CreateComponent(Host.Form()));
  ASSERT_NE(F, nullptr);
  AddFormTo(F, Host.AddClientPage(), Canvas);
  F->Show();
  EXPECT_FALSE(F->BFilters->Visible());
  ToggleCheck(F->CBAnti);
  EXPECT_EQ(Canvas->Alias(), aaYes);
}

// The tool freed by program code while its form lives: the form offers
// what it offers with nothing to edit, and its check box writes nowhere.
TEST(AntiAliasEditor, AToolFreedWhileTheFormLivesIsLetGo)
{
  TEditorChart C;
  TAntiAliasTool* T = AntiAliasOn(C);
  TEditorHost Host(220, 90);
  auto* E = OpenEditor<TAntiAliasEditor>(Host, T);
  ASSERT_NE(E, nullptr);
  ASSERT_TRUE(E->BFilters->Visible());
  delete T;
  EXPECT_EQ(0, E->Tag());
  EXPECT_TRUE(E->Enabled());
  EXPECT_FALSE(E->BFilters->Visible());
  ToggleCheck(E->CBAnti);
  E->EditFilters();
  EXPECT_EQ(nullptr, E->Tool());
}

TEST(AntiAliasEditor, TheFiltersStartFromTheChartWithoutTheTool)
{
  TEditorChart Plain;
  const QImage Without = Plain.Render();
  TEditorChart C;
  TAntiAliasTool* T = AntiAliasOn(C);
  T->Filters()->Add(ClassInfoFor<TInvertFilter>());
  // The chart on screen, inverted by the tool's filter.
  const QImage With = C.Render();
  const QPoint Corners[] = {{5, 5}, {Without.width() - 5, Without.height() - 5}};
  for (const QPoint P : Corners)
    ASSERT_NE(With.pixel(P), Without.pixel(P));
  TEditorHost Host(220, 90);
  auto* E = OpenEditor<TAntiAliasEditor>(Host, T);
  ASSERT_NE(E, nullptr);
  QImage Seen;
  const auto Old = ZuzShowModalDialog;
  const auto Back = qScopeGuard([&] { ZuzShowModalDialog = Old; });
  ZuzShowModalDialog = [&](TForm* F) {
    if (auto* FE = dynamic_cast<TFiltersEditor*>(F))
      if (auto* B = dynamic_cast<TBitmap*>(FE->Picture))
        Seen = B->ImageData()->copy();
    return mrCancel;
  };
  E->EditFilters();
  ASSERT_EQ(Seen.size(), Without.size());
  for (const QPoint P : Corners) {
    SCOPED_TRACE(P.x());
    EXPECT_EQ(Seen.pixel(P), Without.pixel(P));
  }
  EXPECT_TRUE(T->Active());
}

TEST(FaderEditor, EditsTheToolAndHearsTheFadesEnd)
{
  TEditorChart C;
  auto* T = new TFaderTool(&C);
  T->SetParentChart(&C);
  int OwnStops = 0;
  T->OnStop = [&](TObject*) { ++OwnStops; };
  {
    TEditorHost Host(320, 190);
    auto* E = OpenEditor<TFaderEditor>(Host, T);
    ASSERT_NE(E, nullptr);
    EXPECT_EQ(E->SBSpeed->Position(), 30);
    EXPECT_EQ(E->SBSpeed->Min(), 1);
    EXPECT_EQ(E->SBSpeed->Max(), 100);
    EXPECT_EQ(E->UDDelay->Min(), 0);
    EXPECT_EQ(E->UDDelay->Max(), 32767);
    EXPECT_EQ(E->Label2->Caption(), QStringLiteral("3.0"));
    const TEditorRow<TFaderEditor, TFaderTool> Rows[] = {
        {"speed", [](TFaderEditor& F) { F.SBSpeed->SetPosition(55); },
         [](TFaderTool& F) { return std::abs(F.Speed() - 5.5) < 1e-9; }},
        {"fade out",
         [](TFaderEditor& F) {
           F.RGStyle->SetItemIndex(1);
           F.RGStyle->OnClick(F.RGStyle);
         },
         [](TFaderTool& F) { return F.Style() == fsFadeOut; }},
        {"delay", [](TFaderEditor& F) { F.Edit1->SetText(QStringLiteral("250")); },
         [](TFaderTool& F) { return F.InitialDelay() == 250; }},
        {"parent colour", [](TFaderEditor& F) { ToggleCheck(F.CBParent); },
         [](TFaderTool& F) { return F.ParentColor(); }},
    };
    for (const auto& R : Rows) {
      SCOPED_TRACE(R.Name);
      R.Input(*E);
      EXPECT_TRUE(R.Holds(*T));
    }
    EXPECT_EQ(E->Label2->Caption(), QStringLiteral("5.5"));
    // "#.0": no digit before the point below 1, one after it always.
    for (const auto& [Position, Shown] : {std::pair{5, ".5"}, std::pair{1, ".1"}, std::pair{100, "10.0"}}) {
      E->SBSpeed->SetPosition(Position);
      EXPECT_EQ(E->Label2->Caption(), QString::fromLatin1(Shown));
    }
    E->SBSpeed->SetPosition(55);
    E->BStart->Click();
    EXPECT_FALSE(E->BStart->Enabled());
    EXPECT_FALSE(E->BReset->Enabled());
    T->Stop();
    EXPECT_TRUE(E->BStart->Enabled());
    // The form's own handler stands in for the tool's while it is chained.
    EXPECT_EQ(OwnStops, 0);
    Look(E, "fader_editor");
  }
  T->Stop();
  EXPECT_EQ(OwnStops, 1);
}

// The form given another tool by program code and shown again: the end of
// that tool's fade gives the buttons back, and the first tool has its own
// handler again.
TEST(FaderEditor, GivenAnotherToolItHearsThatOnesFade)
{
  TEditorChart C;
  TFaderTool* Tools[2];
  int OwnStops[2] = {0, 0};
  for (int I = 0; I < 2; ++I) {
    Tools[I] = new TFaderTool(&C);
    Tools[I]->SetParentChart(&C);
    Tools[I]->OnStop = [&OwnStops, I](TObject*) { ++OwnStops[I]; };
  }
  TEditorHost Host(320, 190);
  auto* E = OpenEditor<TFaderEditor>(Host, Tools[0]);
  ASSERT_NE(E, nullptr);
  E->Hide();
  AddFormTo(E, E->Parent(), Tools[1]);
  E->Show();
  ASSERT_EQ(E->Tool(), Tools[1]);
  E->BStart->Click();
  ASSERT_FALSE(E->BStart->Enabled());
  Tools[1]->Stop();
  EXPECT_TRUE(E->BStart->Enabled());
  EXPECT_TRUE(E->BReset->Enabled());
  EXPECT_EQ(OwnStops[1], 0);
  Tools[0]->Stop();
  EXPECT_EQ(OwnStops[0], 1);
}

// The form given another tool while the first one's fade runs (its buttons
// off): the buttons follow the tool now shown, on while it is not fading,
// off while it is.
TEST(FaderEditor, ItsButtonsFollowTheFadeOfTheToolShown)
{
  TManualClock Clock;
  TEditorChart C;
  TFaderTool* Tools[2];
  for (TFaderTool*& T : Tools) {
    T = new TFaderTool(&C);
    T->SetParentChart(&C);
  }
  TEditorHost Host(320, 190);
  auto* E = OpenEditor<TFaderEditor>(Host, Tools[0]);
  ASSERT_NE(E, nullptr);
  E->BStart->Click();
  ASSERT_FALSE(E->BStart->Enabled());
  const auto ShowFor = [&](TFaderTool* T) {
    E->Hide();
    AddFormTo(E, E->Parent(), T);
    E->Show();
    ASSERT_EQ(E->Tool(), T);
  };
  ShowFor(Tools[1]);
  EXPECT_TRUE(E->BStart->Enabled());
  EXPECT_TRUE(E->BReset->Enabled());
  ShowFor(Tools[0]);
  EXPECT_FALSE(E->BStart->Enabled());
  EXPECT_FALSE(E->BReset->Enabled());
  Tools[0]->Stop();
  EXPECT_TRUE(E->BStart->Enabled());
}

TEST(VideoToolEditor, RecordsWithTheChosenSettings)
{
  QTemporaryDir D;
  TEditorChart C;
  auto* T = new TVideoTool(&C);
  T->SetParentChart(&C);
  int OwnFrames = 0;
  T->OnNewFrame = [&](TObject*) { ++OwnFrames; };
  {
    TEditorHost Host(340, 210);
    auto* E = OpenEditor<TVideoToolEditor>(Host, T);
    ASSERT_NE(E, nullptr);
    ASSERT_GE(E->CBCompress->Items()->Count(), 2);
    EXPECT_EQ(E->CBCompress->Items()->Strings(0), QStringLiteral("No Compression"));
    EXPECT_EQ(E->CBQuality->ItemIndex(), 2);
    EXPECT_FALSE(E->BStart->Enabled());
    EXPECT_FALSE(E->BEdit->Enabled());
    ChooseItem(E->CBCompress, 1);
    EXPECT_EQ(T->Compression(), QStringLiteral("MJPG"));
    EXPECT_TRUE(E->BEdit->Enabled());
    ChooseItem(E->CBQuality, 0);
    EXPECT_EQ(T->CompressionQuality(), 10000);
    E->SBMsec->SetPosition(100);
    EXPECT_EQ(T->FrameDuration(), 100);
    E->EFile->SetText(D.filePath("editor.avi"));
    EXPECT_TRUE(E->BStart->Enabled());
    E->BStart->Click();
    EXPECT_TRUE(T->IsRecording());
    EXPECT_FALSE(E->BStart->Enabled());
    C.Render();
    C.Render();
    EXPECT_EQ(E->LFrame->Caption(), QStringLiteral("2"));
    EXPECT_EQ(OwnFrames, 2);
    E->BStop->Click();
    EXPECT_FALSE(T->IsRecording());
    Look(E, "video_editor");
    E->BStart->Click();
  }
  // The form gone, the tool's own handler is back.
  C.Render();
  EXPECT_EQ(OwnFrames, 3);
  T->StopRecording();
}

TEST(VideoPlayerEditor, ChoosesWhereTheVideoPlays)
{
  TEditorChart C;
  auto* T = new TVideoPlayerTool(&C);
  T->SetParentChart(&C);
  TEditorHost Host(340, 230);
  auto* E = OpenEditor<TVideoPlayerEditor>(Host, T);
  ASSERT_NE(E, nullptr);
  EXPECT_TRUE(E->RBBack->Checked());
  EXPECT_FALSE(E->BPlay->Enabled());
  E->EName->SetText(QStringLiteral("/tmp/some.avi"));
  EXPECT_EQ(T->FileName(), QStringLiteral("/tmp/some.avi"));
  EXPECT_TRUE(E->BPlay->Enabled());
  ToggleCheck(E->CBLoop);
  EXPECT_TRUE(T->Loop());
  E->EDelay->SetText(QStringLiteral("40"));
  EXPECT_EQ(T->Delay(), 40);
  E->RBOther->SetChecked(true);
  ChooseItem(E->CBDisplay, 4);
  ASSERT_EQ(E->CBItem->Items()->Count(), 4);
  EXPECT_EQ(T->Picture(), C.BackWall()->Brush()->Image());
  ChooseItem(E->CBDisplay, 2);
  EXPECT_EQ(T->Picture(), C.Legend()->Brush()->Image());
  // The chart's one legend leaves nothing to choose in the item list.
  EXPECT_EQ(E->CBItem->Items()->Count(), 0);
  Look(E, "videoplayer_editor");
  // Shown again, the form finds the legend's picture.
  TEditorHost Again(340, 230);
  auto* F = OpenEditor<TVideoPlayerEditor>(Again, T);
  ASSERT_NE(F, nullptr);
  EXPECT_TRUE(F->RBOther->Checked());
  EXPECT_EQ(F->CBDisplay->ItemIndex(), 2);
  // A file that is no video: the play button reports it and stays "Play".
  EXPECT_ANY_THROW(F->PlayClick());
  EXPECT_EQ(F->BPlay->Caption(), QStringLiteral("&Play"));
}

TEST(VideoPlayerEditor, ListsTheWallsByTheirTranslatedNames)
{
  const auto Old = ZuzTranslateStringHook;
  const auto Restore = qScopeGuard([&] { ZuzTranslateStringHook = Old; });
  ZuzTranslateStringHook = [](const String& S) { return S + QStringLiteral("*"); };
  TEditorChart C;
  auto* T = new TVideoPlayerTool(&C);
  T->SetParentChart(&C);
  TEditorHost Host(340, 230);
  auto* E = OpenEditor<TVideoPlayerEditor>(Host, T);
  ASSERT_NE(E, nullptr);
  E->RBOther->SetChecked(true);
  ChooseItem(E->CBDisplay, 4);
  QStringList Names;
  for (int32_t I = 0; I < E->CBItem->Items()->Count(); ++I)
    Names << (*E->CBItem->Items())[I];
  EXPECT_EQ(Names, QStringList({"Back*", "Bottom*", "Left*", "Right*"}));
}

TEST(Text3DEditor, EditsTheTextPositionAndRotation)
{
  TEditorChart C;
  auto* T = new TText3DTool(&C);
  T->SetParentChart(&C);
  T->SetText(QStringLiteral("Depth\rProfile"));
  TEditorHost Host(440, 320);
  auto* E = OpenEditor<TText3DEditor>(Host, T);
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->MemoText->Lines()->Count(), 2);
  EXPECT_EQ(T->Text(), QStringLiteral("Depth\rProfile"));
  EXPECT_EQ(E->UDLeft->Position(), 50);
  for (const TUpDown* U : {E->UDLeft, E->UDTop, E->UDZ}) {
    EXPECT_EQ(U->Min(), -32000);
    EXPECT_EQ(U->Max(), 32000);
    EXPECT_EQ(U->Increment(), 5);
  }
  for (const TTrackBar* B : {E->TBRotation, E->TBElevation, E->TBTilt}) {
    EXPECT_EQ(B->Min(), 0);
    EXPECT_EQ(B->Max(), 360);
  }
  EXPECT_NE(E->FontEditor, nullptr);
  EXPECT_GT(E->TabPattern->ControlCount(), 0);
  EXPECT_GT(E->TabBorder->ControlCount(), 0);
  const TEditorRow<TText3DEditor, TText3DTool> Rows[] = {
      {"text", [](TText3DEditor& F) { F.MemoText->Lines()->Add(QStringLiteral("m")); },
       [](TText3DTool& X) { return X.Text() == QStringLiteral("Depth\rProfile\rm\r"); }},
      {"left", [](TText3DEditor& F) { F.ECustLeft->SetText(QStringLiteral("75")); },
       [](TText3DTool& X) { return X.Position()->X() == 75; }},
      {"z", [](TText3DEditor& F) { F.Edit1->SetText(QStringLiteral("-20")); },
       [](TText3DTool& X) { return X.Position()->Z() == -20; }},
      {"rotation", [](TText3DEditor& F) { F.TBRotation->SetPosition(45); },
       [](TText3DTool& X) { return X.Rotation()->X() == 45; }},
      {"tilt", [](TText3DEditor& F) { F.TBTilt->SetPosition(10); },
       [](TText3DTool& X) { return X.Rotation()->Z() == 10; }},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    R.Input(*E);
    EXPECT_TRUE(R.Holds(*T));
  }
  EXPECT_EQ(E->LRotation->Caption(), QStringLiteral("45"));
  // Shown again, the memo holds the three lines (the last line's CR adds
  // no empty one), and a line added ends with CR too.
  E->Hide();
  E->Show();
  EXPECT_EQ(E->MemoText->Lines()->Count(), 3);
  E->MemoText->Lines()->Add(QStringLiteral("n"));
  EXPECT_EQ(T->Text(), QStringLiteral("Depth\rProfile\rm\rn\r"));
  Look(E, "text3d_editor");
}

namespace {

// The form embedded on Sheet as a page of class D, if any, visible.
template <class D>
D* ShownPageOn(TTabSheet* Sheet)
{
  for (int32_t I = 0; I < Sheet->ControlCount(); ++I)
    if (auto* Page = dynamic_cast<D*>(Sheet->Controls(I)); Page && Page->Visible())
      return Page;
  return nullptr;
}

} // namespace

// Shown again for another 3D text tool, the font, pattern and border pages
// edit that tool's font, its brush and its outline, also once the first
// tool is freed.
TEST(Text3DEditor, ShownForAnotherToolEditsThatToolsFont)
{
  TEditorChart C;
  auto* First = new TText3DTool(&C);
  First->SetParentChart(&C);
  auto* Second = new TText3DTool(&C);
  Second->SetParentChart(&C);
  TEditorHost Host(440, 320);
  auto* E = OpenEditor<TText3DEditor>(Host, First);
  ASSERT_NE(E, nullptr);
  for (TTabSheet* Sheet : {E->TabFont, E->TabPattern, E->TabBorder})
    E->PageControl1->ClickTab(Sheet->TabIndex());
  E->Hide();
  E->SetTag(reinterpret_cast<intptr_t>(static_cast<TObject*>(Second)));
  E->Show();
  delete First;
  for (TTabSheet* Sheet : {E->TabFont, E->TabPattern, E->TabBorder})
    E->PageControl1->ClickTab(Sheet->TabIndex());
  auto* Font = ShownPageOn<TZuzFontEditor>(E->TabFont);
  auto* Pattern = ShownPageOn<TBrushDialog>(E->TabPattern);
  auto* Border = ShownPageOn<TPenDialog>(E->TabBorder);
  ASSERT_NE(Font, nullptr);
  ASSERT_NE(Pattern, nullptr);
  ASSERT_NE(Border, nullptr);
  EXPECT_EQ(E->FontEditor, Font);
  EXPECT_EQ(Font->TheFont, Second->Font());
  EXPECT_EQ(Pattern->TheBrush, Second->Font()->Brush());
  EXPECT_EQ(Border->ThePen, static_cast<TPen*>(Second->Font()->OutLine()));
}

namespace {

// A video of three 8 x 6 frames, darkest first.
void WriteThreeFrameVideo(const QString& File)
{
  TAviStreamInfo Info;
  Info.Width = 8;
  Info.Height = 6;
  TAviWriter W(File, Info);
  W.SetFormat(8, 6);
  QImage F(8, 6, QImage::Format_RGB32);
  for (int I = 0; I < 3; ++I) {
    F.fill(QColor(60 * I, 0, 0));
    W.AddFrame(F);
  }
}

// A player on a chart, with a frame handler of its own, edited in its form
// with that video chosen.
struct TVideoPlayerEditing {
  TVideoPlayerEditing()
  {
    WriteThreeFrameVideo(File);
    T->SetParentChart(&C);
    T->OnFrame = [this](TObject*) { ++OwnFrames; };
    E = OpenEditor<TVideoPlayerEditor>(Host, T);
    if (E)
      E->EName->SetText(File);
  }
  QTemporaryDir D;
  const QString File = D.filePath("three.avi");
  TManualClock Clock;
  TEditorChart C;
  TVideoPlayerTool* T = new TVideoPlayerTool(&C);
  int OwnFrames = 0;
  TEditorHost Host{340, 230};
  TVideoPlayerEditor* E = nullptr;
};

} // namespace

TEST(VideoPlayerEditor, PlaysAndStopsShowingThePosition)
{
  TVideoPlayerEditing V;
  ASSERT_NE(V.E, nullptr);
  TVideoPlayerTool* T = V.T;
  TVideoPlayerEditor* E = V.E;
  TManualClock& Clock = V.Clock;
  int& OwnFrames = V.OwnFrames;
  E->PlayClick();
  EXPECT_TRUE(T->Playing());
  EXPECT_EQ(E->BPlay->Caption(), QStringLiteral("Stop"));
  Clock.Advance(1);
  // The frame just shown, of the length from the first frame.
  EXPECT_EQ(E->LFrame->Caption(), QStringLiteral("0 / 2"));
  EXPECT_EQ(OwnFrames, 1);
  E->PlayClick();
  EXPECT_FALSE(T->Playing());
  EXPECT_EQ(E->BPlay->Caption(), QStringLiteral("&Play"));
  EXPECT_TRUE(E->LFrame->Caption().isEmpty());
}

TEST(VideoPlayerEditor, ClosingTheFormGivesTheToolItsOwnFrameHandlerBack)
{
  TVideoPlayerEditing V;
  ASSERT_NE(V.E, nullptr);
  TVideoPlayerTool* T = V.T;
  TVideoPlayerEditor* E = V.E;
  TManualClock& Clock = V.Clock;
  int& OwnFrames = V.OwnFrames;
  E->PlayClick();
  Clock.Advance(1);
  ASSERT_EQ(E->LFrame->Caption(), QStringLiteral("0 / 2"));
  // The video plays on after the form is closed: only the tool's own
  // handler hears the next frame, the closed form's label stays.
  E->Close();
  EXPECT_FALSE(E->Visible());
  EXPECT_TRUE(T->Playing());
  Clock.Advance(1);
  EXPECT_EQ(OwnFrames, 2);
  EXPECT_EQ(T->Position(), 2);
  EXPECT_EQ(E->LFrame->Caption(), QStringLiteral("0 / 2"));
  T->Stop();
}

// The form given another tool by program code while the first one plays:
// playing the second shows its frames, and the first has its own handler
// again.
TEST(VideoPlayerEditor, GivenAnotherToolItShowsThatOnesFrames)
{
  TVideoPlayerEditing V;
  ASSERT_NE(V.E, nullptr);
  auto* Second = new TVideoPlayerTool(&V.C);
  Second->SetParentChart(&V.C);
  Second->SetPicture(V.C.Legend()->Brush()->Image());
  V.E->PlayClick();
  V.Clock.Advance(1);
  ASSERT_EQ(V.E->LFrame->Caption(), QStringLiteral("0 / 2"));
  AddFormTo(V.E, V.E->Parent(), Second);
  V.E->Show();
  ASSERT_EQ(V.E->Tool(), Second);
  V.E->EName->SetText(V.File);
  V.E->PlayClick();
  ASSERT_TRUE(Second->Playing());
  V.Clock.Advance(1);
  // Both played a frame: the label shows the second's, the first's own
  // handler heard its own.
  EXPECT_EQ(V.E->LFrame->Caption(), QStringLiteral("0 / 2"));
  EXPECT_EQ(V.T->Position(), 2);
  EXPECT_EQ(V.OwnFrames, 2);
  V.Clock.Advance(1);
  EXPECT_EQ(V.E->LFrame->Caption(), QStringLiteral("1 / 2"));
  V.T->Stop();
  Second->Stop();
}

// The playing tool freed by program code while the form shows its frames:
// closing and freeing the form then must not give the freed tool its frame
// handler back (run under valgrind: an invalid write before).
TEST(VideoPlayerEditor, AToolFreedWhilePlayingIsLeftAlone)
{
  for (const bool CloseFirst : {false, true}) {
    SCOPED_TRACE(CloseFirst ? "closed, then freed" : "freed");
    TVideoPlayerEditing V;
    ASSERT_NE(V.E, nullptr);
    V.E->PlayClick();
    V.Clock.Advance(1);
    ASSERT_EQ(V.E->LFrame->Caption(), QStringLiteral("0 / 2"));
    delete V.T;
    EXPECT_EQ(V.E->Tool(), nullptr);
    if (CloseFirst)
      V.E->Close();
    delete V.E;
    EXPECT_EQ(V.OwnFrames, 1);
  }
}

// A chart drawn on a thread of its own (as the program's graph windows are)
// records its frames there; the form shows the count when the main thread
// next pumps, never touching its label from the drawing thread, and a form
// freed before that is left alone.
TEST(VideoToolEditor, FramesFromAnotherThreadReachTheLabelOnTheMainThread)
{
  QTemporaryDir D;
  TEditorChart C;
  auto* T = new TVideoTool(&C);
  T->SetParentChart(&C);
  const auto DrawElsewhere = [&C] { std::thread([&C] { C.Render(); }).join(); };
  {
    TEditorHost Host(340, 210);
    auto* E = OpenEditor<TVideoToolEditor>(Host, T);
    ASSERT_NE(E, nullptr);
    E->EFile->SetText(D.filePath("thread.avi"));
    E->BStart->Click();
    ASSERT_TRUE(T->IsRecording());
    DrawElsewhere();
    EXPECT_EQ(T->FrameCount(), 1);
    EXPECT_EQ(E->LFrame->Caption(), QStringLiteral("0"));
    ProcessPendingMessages();
    EXPECT_EQ(E->LFrame->Caption(), QStringLiteral("1"));
    DrawElsewhere();
  }
  ProcessPendingMessages();
  EXPECT_EQ(T->FrameCount(), 2);
  T->StopRecording();
}

// The form given another recording tool by program code: it lets go of the
// first one, which hears its own frames again, and counts the frames of the
// one it now shows. A tool freed while the form hears its frames leaves the
// form to stop and close without touching it.
TEST(VideoToolEditor, GivenAnotherToolItCountsThatOnesFrames)
{
  QTemporaryDir D;
  TEditorChart C;
  TVideoTool* Tools[2];
  int OwnFrames[2] = {0, 0};
  for (int I = 0; I < 2; ++I) {
    Tools[I] = new TVideoTool(&C);
    Tools[I]->SetParentChart(&C);
    Tools[I]->OnNewFrame = [&OwnFrames, I](TObject*) { ++OwnFrames[I]; };
  }
  {
    TEditorHost Host(340, 210);
    auto* E = OpenEditor<TVideoToolEditor>(Host, Tools[0]);
    ASSERT_NE(E, nullptr);
    E->EFile->SetText(D.filePath("first.avi"));
    E->BStart->Click();
    C.Render();
    E->Hide();
    AddFormTo(E, E->Parent(), Tools[1]);
    E->Show();
    ASSERT_EQ(E->Tool(), Tools[1]);
    EXPECT_FALSE(E->BStop->Enabled());
    E->EFile->SetText(D.filePath("second.avi"));
    E->BStart->Click();
    ASSERT_TRUE(Tools[1]->IsRecording());
    C.Render();
    C.Render();
    EXPECT_EQ(Tools[0]->FrameCount(), 3);
    EXPECT_EQ(E->LFrame->Caption(), QStringLiteral("2"));
    EXPECT_EQ(OwnFrames[0], 3);
    EXPECT_EQ(OwnFrames[1], 2);
    E->BStop->Click();
    EXPECT_FALSE(Tools[1]->IsRecording());
    EXPECT_TRUE(Tools[0]->IsRecording());
    // The first tool's frames no longer reach the form.
    C.Render();
    EXPECT_EQ(OwnFrames[0], 4);
    EXPECT_EQ(E->LFrame->Caption(), QStringLiteral("2"));
    Tools[0]->StopRecording();

    // Freed while the form hears it: stopping and closing the form touch it
    // no more.
    E->EFile->SetText(D.filePath("freed.avi"));
    E->BStart->Click();
    ASSERT_TRUE(Tools[1]->IsRecording());
    delete Tools[1];
    E->BStop->Click();
  }
  C.Render();
  EXPECT_EQ(OwnFrames[0], 4);
}
