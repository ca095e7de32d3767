// The animation tools in charts: registration, the older tools' forwarded
// settings, AutoPlay once after a load, the hover swell, and the round
// trip of a tool holding every animation kind through the component stream
// the chart file writes (with the values older files carry).
#include "chart/io/AnimationTools.h"
#include "chart/io/ChartFile.h"
#include "chart/io/PropertyAnimations.h"
#include "chart/io/tests/AnimationTestSupport.h"

#include "chart/core/ChartAxis.h"
#include "chart/core/ChartCustomAxes.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/ZuzSeriesTypes.h"
#include "chart/core/tests/CoreTestSupport.h"
#include "chart/series/BarSeries.h"
#include "chart/series/FastLineSeries.h"
#include "chart/series/LineSeries.h"
#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "platform/ObjectText.h"
#include "platform/TypInfo.h"
#include "rtl/Streams.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <QScopeGuard>

namespace {

// Reading a stream creates components by class name, so the animations, the tools and the series
// the tests use have to be registered before ReadChart meets their names.
void RegisterForStreams()
{
  EnsureAnimationUnits();
  RegisterZuzStandardSeries();
  RegisterZuzBarSeries();
}

QByteArray WriteChart(TCustomChart& C)
{
  TBytesStream S;
  WriteComponentToStream(S, &C);
  return S.Bytes();
}

// Reads into a chart that already exists: the root's values and children land in C itself, and
// only the components nested in it are created.
void ReadChart(TCustomChart& C, const QByteArray& Bytes)
{
  TBytesStream S(Bytes);
  ReadComponentFromStream(S, &C);
}

// Lets a test spell out a stored chart as readable text and still send it through the binary
// reader that ReadChart uses.
QByteArray TextToBinary(const QByteArray& Text)
{
  TBytesStream In(Text), Out;
  ObjectTextToBinary(In, Out);
  return Out.Bytes();
}

QString BinaryToText(const QByteArray& Bytes)
{
  TBytesStream In(Bytes), Out;
  ObjectBinaryToText(In, Out);
  return QString::fromUtf8(Out.Bytes());
}

TEST(AnimationTools, TwelveAnimationClassesAndThreeToolsAreRegistered)
{
  // Registration fills the class list as well as the names GetClass finds, so it comes before the
  // first look at ZuzAnimationClasses.
  RegisterForStreams();
  ASSERT_NE(ZuzAnimationClasses(), nullptr);
  QStringList Names;
  for (int32_t I = 0; I < ZuzAnimationClasses()->Count(); ++I)
    Names << ZuzAnimationClasses()->Strings(I);
  // The order counts too: the stream test creates one animation of each class in this order and
  // then casts by index, 0 for the number, 1 for the colors, 4 for the sound, 6 for the transform
  // and 7 for the series animation. A class inserted in the middle would make those casts wrong.
  const QStringList Expected{"TNumberAnimation",       "TColorsAnimation",    "TToggleAnimation",
                             "TSinusAnimation",        "TPlaySoundAnimation", "TCustomExpandAnimation",
                             "TTransformAnimation",    "TSeriesAnimation",    "TRotate3DAnimation",
                             "TRandomPointsAnimation", "TLineAnimation",      "TSeriesTransitionAnimation"};
  EXPECT_EQ(Names, Expected);
  // Registering a class a second time must not list it twice; the count stays at 12.
  ZuzRegisterAnimation(ClassInfoFor<TNumberAnimation>());
  EXPECT_EQ(ZuzAnimationClasses()->Count(), 12);
  for (const char* Tool : {"TExpandAnimation", "TZuzAnimationTool", "TSeriesAnimationTool"}) {
    const TClassInfo* C = GetClass(QString::fromUtf8(Tool));
    ASSERT_NE(C, nullptr) << Tool;
    EXPECT_NE(ZuzAnimationTypes().IndexOf(C), -1) << Tool;
  }
  // Being listed is not enough for loading: the names in the list must also lead to a class
  // through GetClass.
  for (const QString& N : Expected)
    EXPECT_NE(GetClass(N), nullptr) << N.toStdString();
}

// The older tools keep no timing of their own. Each wraps one animation, and its speed, steps and
// duration are other ways of reading and setting that animation's values.
TEST(AnimationTools, OlderToolsShowTheirAnimationsSettings)
{
  TImageTChart C;
  auto* Expand = new TExpandAnimation(&C);
  Expand->SetParentChart(&C);
  ASSERT_NE(Expand->GetAnimation(), nullptr);
  EXPECT_EQ(Expand->Speed(), 10);
  // The speed set on the tool arrives as a duration on the wrapped animation: 5 becomes 100 ms.
  Expand->SetExpandSpeed(5);
  EXPECT_EQ(Expand->GetAnimation()->Duration(), 100);
  EXPECT_EQ(Expand->Description(), QStringLiteral("Expand"));
  EXPECT_EQ(Expand->LongDescription(), QStringLiteral("Expands a chart object by a given size."));

  auto* Grow = new TSeriesAnimationTool(&C);
  Grow->SetParentChart(&C);
  // Steps and milliseconds convert into each other at 60 steps a second: 30 * 1000 / 60 = 500.
  Grow->SetSteps(30);
  EXPECT_EQ(Grow->Duration(), 500);
  EXPECT_EQ(Grow->GetSteps(), 30);
  // 5 ms is 5 * 60 / 1000 = 0.3 of a step, which would come out as 0 without the lower limit.
  Grow->SetDuration(5);
  EXPECT_EQ(Grow->GetSteps(), 1) << "at least one step";
  // The animation was not given a chart here; it has the one its tool was put into by
  // SetParentChart.
  EXPECT_EQ(Grow->GetAnimation()->Chart(), &C);
  EXPECT_EQ(Grow->GetEditorClass(), QStringLiteral("TSeriesAnimToolEditor"));
  EXPECT_EQ(C.Animations().Count(), 2);
}

TEST(AnimationTools, AutoPlayPlaysOnceAfterALoad)
{
  RegisterForStreams();
  TAnimationClock Clock;
  // Only the bytes outlive the inner block. The chart that wrote them is gone before the reading
  // starts, so nothing in Loaded can lean on the original objects.
  QByteArray Bytes;
  {
    TImageTChart C;
    C.Title()->SetCaption(QStringLiteral("Soundings"));
    auto* Tool = new TZuzAnimationTool(&C);
    Tool->SetParentChart(&C);
    Tool->SetAutoPlay(true);
    auto* Size = new TNumberAnimation(Tool);
    // Two links are needed: the constructor argument makes the tool the owner, and SetAnimate
    // enters the animation in the player's list, the one GetAnimations is checked for after the
    // load.
    Size->SetAnimate(Tool->Animate());
    Size->SetInst(&C);
    Size->SetProp(QStringLiteral("Title.Font.Size"));
    Size->SetStartValue(8);
    Size->SetEndValue(24);
    Size->SetKeepEndValue(true);
    Bytes = WriteChart(C);
  }
  TImageTChart Loaded;
  ReadChart(Loaded, Bytes);
  ASSERT_EQ(Loaded.Animations().Count(), 1);
  auto* Tool = dynamic_cast<TZuzAnimationTool*>(Loaded.Animations().Get(0));
  ASSERT_NE(Tool, nullptr);
  ASSERT_EQ(Tool->GetAnimations().Count(), 1);
  auto* Size = dynamic_cast<TNumberAnimation*>(Tool->GetAnimations().Get(0));
  ASSERT_NE(Size, nullptr);
  // The stored animation pointed at the old chart. After reading it must point at Loaded, or the
  // path Title.Font.Size would have no title to start from.
  EXPECT_EQ(Size->Instance(), &Loaded) << "paths stored with a tool address its chart";
  int Plays = 0;
  // The counter is attached after the load and before the first Draw, so it sees the automatic
  // start as well as any wrong second one.
  Tool->SetOnPlay([&](TObject*) { ++Plays; });
  // Loading alone must not start the player; the start waits for the first chart event, which Draw
  // brings below.
  EXPECT_FALSE(Tool->Running());
  Loaded.Draw(); // the first chart event
  EXPECT_TRUE(Tool->Running());
  // One pass at zero elapsed time, then 500 ms. That is the middle of the run, so the size is 8 +
  // (24 - 8) / 2 = 16.
  Clock.Pass();
  Clock.Step(500);
  EXPECT_EQ(Loaded.Title()->Font()->Size(), 16);
  // 1100 ms in all is past the end, so the player has stopped by itself, and with KeepEndValue set
  // the title stays at 24.
  Clock.Step(600);
  EXPECT_FALSE(Tool->Running());
  EXPECT_EQ(Loaded.Title()->Font()->Size(), 24);
  // A second drawing brings the same kind of event that started the tool the first time, now with
  // the player idle, so only the tool's memory of having played can hold it back.
  Loaded.Draw();
  EXPECT_FALSE(Tool->Running()) << "AutoPlay plays once per tool";
  EXPECT_EQ(Plays, 1);
}

TEST(AnimationTools, HoverSwellsEachPointOnce)
{
  TAnimationClock Clock;
  TImageTChart C;
  C.SetView3D(false);
  auto* L = new TLineSeries(&C);
  C.AddSeries(L);
  for (double V : {3, 6, 4, 8, 5, 7})
    L->Add(V);
  L->Pointer()->SetVisible(true);
  // The chart is drawn before the mouse moves because Hover takes its pixel positions from
  // CalcXPos and CalcYPos, which depend on the axes having been laid out.
  C.Draw();
  auto* Tool = new TExpandAnimation(&C);
  Tool->SetParentChart(&C);
  int Plays = 0;
  Tool->SetOnPlay([&](TObject*) { ++Plays; });
  // A negative index stands for a place off the series: the pixel (2, 2) near the chart's corner.
  auto Hover = [&](int32_t Index) {
    const TPoint P = Index >= 0 ? TPoint{L->CalcXPos(Index), L->CalcYPos(Index)} : TPoint{2, 2};
    Tool->ChartMouseEvent(cmeMove, mbLeft, 0, P.X, P.Y);
  };
  // 25 steps of 16 ms make 400 ms. The swell peaks at 100 ms and is back at 200, so it is over
  // well before Finish returns.
  auto Finish = [&] { Clock.Run(400, 16); };
  Hover(3);
  EXPECT_EQ(Plays, 1);
  Clock.Pass();
  Clock.Step(100);
  // The pointer's own size is 4 and the swell adds 10, so the peak is 14.
  EXPECT_EQ(L->Pointer()->Get(3)->HorizSize(), 4 + 10) << "full size at the middle of the two-way window";
  Finish();
  EXPECT_EQ(L->Pointer()->Get(3)->HorizSize(), 4) << "and back";
  // The animation has finished by now, so it is the remembered point and not a running player that
  // stops a second swell.
  Hover(3);
  EXPECT_EQ(Plays, 1) << "staying on the point does nothing more";
  Hover(4);
  EXPECT_EQ(Plays, 2);
  Finish();
  // Leaving the series makes the tool forget point 4. Without this move the next Hover(4) would
  // count as staying on the point, and Plays would remain 2.
  Hover(-1);
  Hover(4);
  EXPECT_EQ(Plays, 3) << "off the series and back repeats it";
  Finish();

  // On click: moving does nothing, every press swells the point.
  Tool->SetTrigger(atMouseClick);
  // Moves and presses go through the same helper at the same pixels, so the kind of event is the
  // only difference between them.
  auto Press = [&](int32_t Index, TChartMouseEvent Event) {
    Tool->ChartMouseEvent(Event, mbLeft, 0, L->CalcXPos(Index), L->CalcYPos(Index));
  };
  Press(2, cmeMove);
  EXPECT_EQ(Plays, 3);
  Press(2, cmeDown);
  EXPECT_EQ(Plays, 4);
  Finish();
  // The same point as the press before. Hovering would ignore the repeat, while a click plays
  // again, from 4 to 5.
  Press(2, cmeDown);
  EXPECT_EQ(Plays, 5);
  Finish();
}

// One animation of every kind in one tool, with the values the chart file
// carries besides the published ones.
TEST(AnimationTools, EveryAnimationKindTravelsInTheChartStream)
{
  RegisterForStreams();
  TImageTChart C;
  // References between components are stored by name, so the chart and the series are named; a
  // nameless series could not be found again for the animation that points to it.
  C.SetName(QStringLiteral("Chart1"));
  auto* Bars = new TBarSeries(&C);
  Bars->SetName(QStringLiteral("Series1"));
  C.AddSeries(Bars);
  Bars->Add(3);
  auto* Tool = new TZuzAnimationTool(&C);
  Tool->SetName(QStringLiteral("Tool1"));
  Tool->SetParentChart(&C);
  Tool->SetSpeed(30);
  Tool->SetLoop(true);
  int N = 0;
  // Creates the animations through their class info, as a reader does, in registration order. N is
  // raised in SetName before SetStartTime uses it, so index 0 becomes A1 at 100 and index 11
  // becomes A12 at 1200.
  for (int32_t I = 0; I < ZuzAnimationClasses()->Count(); ++I) {
    const TClassInfo* K = GetClass(ZuzAnimationClasses()->Strings(I));
    auto* A = static_cast<TZuzAnimation*>(K->CreateComponent(Tool));
    A->SetName(QStringLiteral("A%1").arg(++N));
    A->SetAnimate(Tool->Animate());
    A->SetStartTime(100 * N);
    A->SetTitle(K->ClassName());
  }
  TZuzAnimate* P = Tool->Animate();
  auto* Number = static_cast<TNumberAnimation*>(P->Get(0));
  // The instance is the chart and the path leads down from it. The object that really holds Size
  // is the title's font, which RealInstance is checked for after the load.
  Number->SetInst(&C);
  Number->SetProp(QStringLiteral("Title.Font.Size"));
  // IsSpecial and the curve's points are among the values written besides the published ones; in
  // the text they show up as Special and Curve.Curve.
  Number->IsSpecial = 3;
  Number->Curve()->X = {0, 0.5, 1};
  Number->Curve()->Y = {0, 0.4, 0};
  static_cast<TColorsAnimation*>(P->Get(1))->SetMethod(TColorsAnimation::cmHLS);
  static_cast<TPlaySoundAnimation*>(P->Get(4))->SetFile(QStringLiteral("$(SONORIUM)\\ding.wav"));
  auto* Transform = static_cast<TTransformAnimation*>(P->Get(6));
  Transform->SetChart(&C);
  Transform->SetTarget(cpAxis);
  Transform->SetAxis(C.LeftAxis());
  Transform->SetFade(tfOut);
  static_cast<TSeriesAnimation*>(P->Get(7))->SetSeries(Bars);
  static_cast<TSeriesAnimation*>(P->Get(7))->SetDrawEvery(2);

  const QByteArray First = WriteChart(C);
  const QString Text = BinaryToText(First);
  // The text form serves only for looking inside. What is read back below is the binary stream
  // itself.
  for (const char* Value : {"Special = 3", "Curve.Curve = {", "AxisID = ", "Speed = 30", "Method = cmHLS"})
    EXPECT_TRUE(Text.contains(QString::fromUtf8(Value))) << Value << "\n" << Text.toStdString();
  // The axis travels as its index only; the player's state not at all.
  for (const char* Value : {" Axis = ", " State = "})
    EXPECT_FALSE(Text.contains(QString::fromUtf8(Value))) << Value << "\n" << Text.toStdString();

  TImageTChart Back;
  ReadChart(Back, First);
  // Equal bytes show that what was written was also read, in the same order. A value dropped by
  // the writer would be missing both times and go unnoticed here, so the single checks below are
  // needed as well.
  EXPECT_EQ(WriteChart(Back), First) << "written again byte for byte";
  ASSERT_EQ(Back.Animations().Count(), 1);
  auto* BackTool = static_cast<TZuzAnimationTool*>(Back.Animations().Get(0));
  TZuzAnimate* BP = BackTool->Animate();
  ASSERT_EQ(BP->Animations().Count(), 12);
  EXPECT_EQ(BP->Speed(), 30);
  EXPECT_TRUE(BP->Loop());
  for (int32_t I = 0; I < 12; ++I) {
    EXPECT_EQ(BP->Get(I)->ClassName(), ZuzAnimationClasses()->Strings(I));
    EXPECT_EQ(BP->Get(I)->StartTime(), 100 * (I + 1));
  }
  auto* BackNumber = static_cast<TNumberAnimation*>(BP->Get(0));
  EXPECT_EQ(BackNumber->IsSpecial, 3);
  // Compared without a tolerance: the doubles have to survive the stream exactly, 0.4 included.
  EXPECT_EQ(BackNumber->Curve()->Y, (std::vector<double>{0, 0.4, 0}));
  EXPECT_EQ(BackNumber->RealInstance(), static_cast<TPersistent*>(Back.Title()->Font()));
  auto* BackTransform = static_cast<TTransformAnimation*>(BP->Get(6));
  // Only the axis index was stored, so it must be looked up in the chart just read and give that
  // chart's own left axis, not the original's.
  EXPECT_EQ(BackTransform->Axis(), Back.LeftAxis());
  EXPECT_EQ(static_cast<TSeriesAnimation*>(BP->Get(7))->Series(), Back.GetSeries(0));
}

// Every setting of the player, the animations and the tools is published
// under its name, inherited ones included, so that a property editor and a
// property animation reach it by name.
TEST(AnimationTools, EverySettingIsPublishedByName)
{
  EnsureAnimationUnits();
  const struct {
    const char* Class;
    std::vector<const char*> Names;
  } Rows[] = {
      {"TZuzAnimate",
       {"Animations", "Loop", "Speed", "SpeedFactor", "State", "OnClear", "OnContinue", "OnFrame", "OnPause", "OnPlay",
        "OnStop"}},
      {"TNumberAnimation",
       {"Duration",    "Enabled",      "Inverted",    "Loop",          "Parent",     "StartTime", "Timing",
        "TimingStyle", "Title",        "TwoWay",      "OnBegin",       "OnEnd",      "OnFrame",   "OnStop",
        "Instance",    "KeepEndValue", "UseEndValue", "UseStartValue", "StartValue", "EndValue",  "StartLink",
        "EndLink",     "InitStart",    "Curve",       "PropertyName",  "OnSetValue"}},
      {"TColorsAnimation", {"Method", "StartLink", "PropertyName", "Instance", "Duration"}},
      {"TSinusAnimation", {"StartValue", "EndValue", "PropertyName"}},
      {"TToggleAnimation", {"Every", "PropertyName", "Instance", "Title"}},
      {"TPlaySoundAnimation", {"FileName", "Synchronous", "Duration"}},
      {"TCustomExpandAnimation", {"SizeBy", "Target", "Trigger", "TwoWay", "Duration"}},
      {"TTransformAnimation",
       {"Chart", "Series", "Target", "Axis", "Clip", "UseBounds", "TranslateStyle", "Scale", "ZoomStyle", "MaxZoom",
        "RotateMin", "RotateMax", "Fade", "Timing"}},
      {"TSeriesAnimation", {"Chart", "Series", "StartAtMin", "StartValue", "DrawEvery", "Loop"}},
      {"TRandomPointsAnimation", {"StartAtMin", "DrawEvery"}},
      {"TRotate3DAnimation", {"Chart", "Series"}},
      {"TLineAnimation", {"Chart", "Series"}},
      {"TSeriesTransitionAnimation", {"Chart", "Series"}},
      {"TZuzAnimationTool", {"Active", "Animate", "AutoPlay", "Loop", "Speed", "OnPlay", "OnStop"}},
      {"TExpandAnimation", {"Active", "SizeBy", "Target", "Trigger", "Speed", "AutoPlay"}},
      {"TSeriesAnimationTool",
       {"Active", "Delay", "Duration", "DrawEvery", "Loop", "Series", "StartAtMin", "StartValue", "OnStart", "OnStop",
        "OnStep"}},
  };
  // The check runs one way: a listed name must be found, while a further published property does
  // not fail the test. A new setting therefore has to be added to Rows by hand.
  for (const auto& R : Rows) {
    const TClassInfo* K = GetClass(QString::fromLatin1(R.Class));
    ASSERT_NE(K, nullptr) << R.Class;
    for (const char* Name : R.Names)
      EXPECT_NE(K->FindProp(QString::fromLatin1(Name)), nullptr) << R.Class << "." << Name;
  }
  const TPropInfo* State = GetClass(QStringLiteral("TZuzAnimate"))->FindProp(QStringLiteral("State"));
  ASSERT_NE(State, nullptr);
  EXPECT_FALSE(State->IsWritable()) << "read-only";
  // The player's list is offered by name too, read-only; its animations
  // travel as the player's children, not as a property.
  TZuzAnimate Player(nullptr);
  const TPropInfo* List = GetPropInfo(&Player, QStringLiteral("Animations"));
  ASSERT_NE(List, nullptr);
  EXPECT_FALSE(List->IsWritable()) << "read-only";
  // The property gives the player's own list object and not a copy of it.
  EXPECT_EQ(GetObjectProp(&Player, List), static_cast<TPersistent*>(&Player.Animations()));
  // Not being stored keeps the writer from putting the list into the stream beside the child
  // animations.
  EXPECT_FALSE(IsStoredProp(&Player, List));

  // The tool's play and stop events are its player's.
  TZuzAnimationTool Tool(nullptr);
  int Played = 0;
  const TPropInfo* OnPlay = GetPropInfo(&Tool, QStringLiteral("OnPlay"));
  ASSERT_NE(OnPlay, nullptr);
  // std::any gives a value back only under its exact type, so the lambda is wrapped in
  // TNotifyEvent first; a bare lambda would be held under its closure type.
  SetMethodProp(&Tool, OnPlay, std::any(TNotifyEvent([&Played](TObject*) { ++Played; })));
  ASSERT_TRUE(Tool.Animate()->OnPlay);
  // Called directly on the player, which shows where the handler ended up without having to run an
  // animation.
  Tool.Animate()->OnPlay(nullptr);
  EXPECT_EQ(Played, 1);
  EXPECT_TRUE(GetMethodProp(&Tool, OnPlay).has_value());
  // An empty std::any clears the handler, and the player's event is empty with it.
  SetMethodProp(&Tool, OnPlay, std::any());
  EXPECT_FALSE(Tool.Animate()->OnPlay);
}

TEST(AnimationTools, OlderToolsTravelWithTheirOneAnimation)
{
  RegisterForStreams();
  TImageTChart C;
  C.SetName(QStringLiteral("Chart1"));
  auto* Bars = new TBarSeries(&C);
  Bars->SetName(QStringLiteral("Series1"));
  C.AddSeries(Bars);
  auto* Expand = new TExpandAnimation(&C);
  Expand->SetName(QStringLiteral("Expand1"));
  Expand->SetParentChart(&C);
  // Neither value is what a new tool starts with, which is a swell by 10 on hovering, so a value
  // lost on the way cannot pass as a default.
  Expand->SetSizeBy(15);
  Expand->SetTrigger(atMouseClick);
  auto* Grow = new TSeriesAnimationTool(&C);
  Grow->SetName(QStringLiteral("Grow1"));
  Grow->SetParentChart(&C);
  Grow->SetDrawEvery(3);
  Grow->SetSeries(Bars);
  Grow->SetDelay(250);
  const QByteArray Bytes = WriteChart(C);

  TImageTChart Back;
  ReadChart(Back, Bytes);
  ASSERT_EQ(Back.Animations().Count(), 2);
  auto* E = dynamic_cast<TExpandAnimation*>(Back.Animations().Get(0));
  auto* G = dynamic_cast<TSeriesAnimationTool*>(Back.Animations().Get(1));
  ASSERT_NE(E, nullptr);
  ASSERT_NE(G, nullptr);
  EXPECT_EQ(E->SizeBy(), 15);
  EXPECT_EQ(E->Trigger(), atMouseClick);
  // An older tool makes an animation when it has none. Had it done so besides reading the stored
  // one, the count would be 2.
  EXPECT_EQ(E->GetAnimations().Count(), 1) << "the file's animation is wrapped, no second one made";
  EXPECT_EQ(G->DrawEvery(), 3);
  EXPECT_EQ(G->Delay(), 250);
  EXPECT_EQ(G->Series(), Back.GetSeries(0));
  EXPECT_EQ(G->GetAnimation()->Chart(), &Back);
  EXPECT_EQ(G->GetAnimations().Count(), 1);
  // Writing comes after the getters above, so it also shows that asking for the settings added
  // nothing to the tools.
  EXPECT_EQ(WriteChart(Back), Bytes);
}

// A chart file may create only what a chart is made of; the animations an
// animation tool holds are part of it, so every registered tool comes back
// from the file with its animations.
TEST(AnimationTools, EveryRegisteredToolComesBackFromAChartFileWithItsAnimations)
{
  RegisterForStreams();
  InitializeChartFiles();
  // Pins the number of tools, so that a newly registered one draws attention to this test as well
  // as being covered by the loop.
  ASSERT_EQ(ZuzAnimationTypes().Count(), 3);
  for (int32_t I = 0; I < ZuzAnimationTypes().Count(); ++I) {
    const TClassInfo* Kind = ZuzAnimationTypes().Items(I);
    TImageTChart C;
    auto* Tool = dynamic_cast<TZuzAnimationTool*>(C.Animations().AddClass(Kind));
    ASSERT_NE(Tool, nullptr) << Kind->ClassName().toStdString();
    // A chart without an owner leaves its tools to whoever made them.
    const auto Free = qScopeGuard([Tool] { delete Tool; });
    // The plain tool starts empty; the older ones hold their one.
    if (Tool->GetAnimations().Count() == 0) {
      // Gives the plain tool something to lose on the way, so Held is at least 1 for each kind; 0
      // before and after would prove nothing.
      auto* A = new TNumberAnimation(Tool);
      A->SetAnimate(Tool->Animate());
    }
    const int32_t Held = Tool->GetAnimations().Count();
    TMemoryStream File;
    SaveChartToStream(&C, File);
    // Saving leaves the stream at its end, and loading reads from the current position, so without
    // going back there would be nothing to read.
    File.SetPosition(0);
    TImageTChart Back;
    ASSERT_NO_THROW(LoadChartFromStream(&Back, File)) << Kind->ClassName().toStdString();
    ASSERT_EQ(Back.Animations().Count(), 1) << Kind->ClassName().toStdString();
    auto* BackTool = dynamic_cast<TZuzAnimationTool*>(Back.Animations().Get(0));
    ASSERT_NE(BackTool, nullptr) << Kind->ClassName().toStdString();
    // The cast above also accepts descendants, so the exact class is compared separately.
    EXPECT_EQ(ClassInfoOf(BackTool), Kind);
    EXPECT_EQ(BackTool->GetAnimations().Count(), Held) << Kind->ClassName().toStdString();
  }
}

TEST(AnimationTools, OlderFilesCarryStartFramesAndSteps)
{
  RegisterForStreams();
  // Steps and StartFrame are counts and not times. Both are converted while reading, again at 60 a
  // second, so 30 becomes 500 ms in the tool's duration and in the animation's start time.
  const QByteArray Text = "object Chart1: TChart\n"
                          "  object Grow: TSeriesAnimationTool\n"
                          "    Steps = 30\n"
                          "  end\n"
                          "  object Tool1: TZuzAnimationTool\n"
                          "    object A1: TNumberAnimation\n"
                          "      StartFrame = 30\n"
                          "      PropertyName = 'CustomAxes.Item3.Visible'\n"
                          "    end\n"
                          "  end\n"
                          "end\n";
  TImageTChart C;
  // The chart gets a single custom axis, Item0, so the path to Item3 in the text points past the
  // end of the list.
  C.CustomAxes()->Add();
  ReadChart(C, TextToBinary(Text));
  ASSERT_EQ(C.Animations().Count(), 2);
  auto* Grow = dynamic_cast<TSeriesAnimationTool*>(C.Animations().Get(0));
  ASSERT_NE(Grow, nullptr);
  EXPECT_EQ(Grow->Duration(), 500);
  auto* Tool = dynamic_cast<TZuzAnimationTool*>(C.Animations().Get(1));
  ASSERT_NE(Tool, nullptr);
  // The path that leads nowhere must not cost the animation itself: it is still loaded and listed,
  // only without a property to drive.
  ASSERT_EQ(Tool->GetAnimations().Count(), 1);
  auto* A = static_cast<TNumberAnimation*>(Tool->GetAnimations().Get(0));
  EXPECT_EQ(A->StartTime(), 500);
  EXPECT_FALSE(A->HasProperty()) << "an item the list does not hold resolves to nothing";
  // The same animation takes a new path to the one axis there is and resolves it at once, so the
  // earlier miss has left nothing behind.
  A->SetProp(QStringLiteral("CustomAxes.Item0.Visible"));
  EXPECT_TRUE(A->HasProperty());
}

} // namespace
