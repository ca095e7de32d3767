// Property animations: dotted paths (nested objects, collection items,
// what resolves to nothing), number frames with restore and keep, the use
// switches, links, the handler-only number animation, colours in RGB and
// HLS, sine and toggle, drawn curves (profile and storage), and the sound
// animation's names and playing through a recording player.
#include "chart/io/PropertyAnimations.h"
#include "chart/io/tests/AnimationTestSupport.h"

#include "chart/canvas/ZuzFilters.h"
#include "platform/Collection.h"
#include "platform/Filer.h"
#include "platform/Published.h"
#include "platform/WaveSound.h"
#include "rtl/Exceptions.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFile>
#include <QVariant>
#include <QTemporaryDir>

#include <memory>

namespace {

// Carries a single integer, Size, starting at 8. It is reached through a published object
// property, never as an animation's instance, so it shows that a path can end on an object other
// than the one the animation was given.
class TPropNested : public TPersistent {
public:
  String ClassName() const override { return QStringLiteral("TPropNested"); }
  int32_t Size() const { return FSize; }
  void SetSize(int32_t V) { FSize = V; }

private:
  int32_t FSize = 8;
};

// A collection item with a plain property and a nested object, so a path can end on the item
// itself (Items.Item1.Width) or go one object further (Items.item2.Inner.Size).
class TPropItem : public TCollectionItem {
public:
  explicit TPropItem(TCollection* C) : TCollectionItem(C) {}
  String ClassName() const override { return QStringLiteral("TPropItem"); }
  TPropNested* Inner() { return &FInner; }
  int32_t Width() const { return FWidth; }
  void SetWidth(int32_t V) { FWidth = V; }

private:
  TPropNested FInner;
  int32_t FWidth = 1;
};

// The component the animations act on, with one property for each kind of value tested. FItems is
// built from the class info of TPropItem, so Add creates TPropItem objects; the static_casts in
// the fixture and in the path cases depend on that.
class TPropTarget : public TComponent {
public:
  explicit TPropTarget(TComponent* AOwner) : TComponent(AOwner), FItems(ClassInfoFor<TPropItem>()) {}
  String ClassName() const override { return QStringLiteral("TPropTarget"); }
  double Level() const { return FLevel; }
  void SetLevel(double V) { FLevel = V; }
  int32_t Count() const { return FCount; }
  void SetCount(int32_t V) { FCount = V; }
  TColor Color() const { return FColor; }
  void SetColor(TColor V) { FColor = V; }
  bool Flag() const { return FFlag; }
  void SetFlag(bool V) { FFlag = V; }
  TPropNested* Nested() { return &FNested; }
  TCollection* Items() { return &FItems; }

private:
  double FLevel = 0;
  int32_t FCount = 0;
  TColor FColor = 0;
  bool FFlag = false;
  TPropNested FNested;
  TCollection FItems;
};

// These references exist for their initialisers: publishing runs during static initialisation,
// before a test starts, and makes the property names known to the path lookup. A property left out
// of these lists cannot be reached by a path, even if the class has its getter and setter.
[[maybe_unused]] const TClassInfo& PropNestedClass = PublishClass<TPropNested>(
    "TPropNested", "TPersistent", {PropInt("Size", &TPropNested::Size, &TPropNested::SetSize)});
[[maybe_unused]] const TClassInfo& PropItemClass = PublishClass<TPropItem>(
    "TPropItem", "TCollectionItem",
    {PropObj("Inner", &TPropItem::Inner), PropInt("Width", &TPropItem::Width, &TPropItem::SetWidth)});
[[maybe_unused]] const TClassInfo& PropTargetClass =
    PublishClass<TPropTarget>("TPropTarget", "TComponent",
                              {
                                  PropFloat("Level", &TPropTarget::Level, &TPropTarget::SetLevel),
                                  PropInt("Count", &TPropTarget::Count, &TPropTarget::SetCount),
                                  PropColor("Color", &TPropTarget::Color, &TPropTarget::SetColor),
                                  PropBool("Flag", &TPropTarget::Flag, &TPropTarget::SetFlag),
                                  PropObj("Nested", &TPropTarget::Nested),
                                  PropObj("Items", &TPropTarget::Items),
                              });

// Clock is declared before Target, so it is destroyed after it. The constructor adds three items
// with widths 10, 11 and 12, which makes 0 to 2 the valid item numbers in the paths.
struct TPropFixture {
  TAnimationClock Clock;
  TPropTarget Target{nullptr};
  TPropFixture()
  {
    for (int I = 0; I < 3; ++I)
      static_cast<TPropItem*>(Target.Items()->Add())->SetWidth(10 + I);
  }
  // Plays A (on its own player) to fraction F of its one-second window.
  void PlayTo(TZuzAnimation* A, int64_t Ms)
  {
    // The order is play, one pass of the clock, then the step. With a window of one second, a step
    // of 500 ms gives the fraction 0.5, the number the expected values below are worked out from.
    A->GetAnimate()->Play();
    Clock.Pass();
    Clock.Step(Ms);
  }
};

TEST(PropertyAnimation, PathsResolveToTheObjectOwningTheLastSegment)
{
  TPropFixture F;
  struct TCase {
    const char* Path;
    TPersistent* Owner; // nullptr: resolves to nothing
    const char* Last;
  };
  // Blanks around a path are dropped and "item2" matches as well as "Item1". Item9 and Item-1 are
  // readable numbers outside the three items, so they resolve to nothing instead of raising. Level
  // is a number and not an object, so "Level.Size" has nothing to descend into.
  const std::vector<TCase> Cases{
      {"Level", &F.Target, "Level"},
      {" Nested.Size ", F.Target.Nested(), "Size"},
      {"Items.Item1.Width", F.Target.Items()->Items(1), "Width"},
      {"Items.item2.Inner.Size", static_cast<TPropItem*>(F.Target.Items()->Items(2))->Inner(), "Size"},
      {"Items.Item9.Width", nullptr, ""},
      {"Items.Item-1.Width", nullptr, ""},
      {"Missing.Size", nullptr, ""},
      {"Level.Size", nullptr, ""},
  };
  for (const TCase& C : Cases) {
    TNumberAnimation A(nullptr);
    // The instance is set before the path, so SetProp has an object to resolve against at once.
    // The last loop of this test relies on the same order, since the conversion error is expected
    // from SetProp itself.
    A.SetInst(&F.Target);
    A.SetProp(QString::fromUtf8(C.Path));
    EXPECT_EQ(A.RealInstance(), C.Owner) << C.Path;
    EXPECT_EQ(A.HasProperty(), C.Owner != nullptr) << C.Path;
    if (C.Owner) {
      EXPECT_EQ(A.RealProperty(), QString::fromUtf8(C.Last)) << C.Path;
    }
    // With no handler set, a resolving path is what makes the animation enabled, so both answers
    // must agree.
    EXPECT_EQ(A.IsEnabled(), C.Owner != nullptr) << C.Path;
  }
  // "Item" must be followed by a number: anything else is the framework's
  // conversion error.
  for (const char* Path : {"Items.Item.Width", "Items.ItemX.Width", "Items.Item1a.Inner.Size"}) {
    TNumberAnimation A(nullptr);
    A.SetInst(&F.Target);
    EXPECT_THROW(A.SetProp(QString::fromUtf8(Path)), EConvertError) << Path;
  }
}

TEST(PropertyAnimation, ANumberRunsFromStartToEndAndRestoresOrKeeps)
{
  for (bool Keep : {false, true}) {
    TPropFixture F;
    // 3 lies outside the range 10 to 20, so a restored value cannot be mistaken for one the
    // animation wrote.
    F.Target.SetLevel(3);
    TNumberAnimation A(nullptr);
    A.SetInst(&F.Target);
    A.SetProp(QStringLiteral("Level"));
    A.SetStartValue(10);
    A.SetEndValue(20);
    A.SetKeepEndValue(Keep);
    F.PlayTo(&A, 500);
    EXPECT_DOUBLE_EQ(F.Target.Level(), 15);
    // Stopping halfway does not leave the 15 reached so far: with keep the property jumps to the
    // end value 20, without it the 3 from before the play comes back.
    A.GetAnimate()->Stop();
    EXPECT_DOUBLE_EQ(F.Target.Level(), Keep ? 20 : 3);
  }
}

TEST(PropertyAnimation, UseSwitchesTakeTheCurrentValueWhenTheWindowOpens)
{
  TPropFixture F;
  F.Target.SetCount(40);
  TNumberAnimation A(nullptr);
  A.SetInst(&F.Target);
  A.SetProp(QStringLiteral("Count"));
  A.SetStartValue(0);
  A.SetEndValue(100);
  // The start value 0 is now ignored and the current 40 is used: 40 + (100 - 40) * 0.5 = 70. Had
  // the 0 been used, the result would be 50.
  A.SetUseStartValue(false);
  F.PlayTo(&A, 500);
  EXPECT_EQ(F.Target.Count(), 70);
  A.GetAnimate()->Stop();
  // Without a property the animation's own value stands for it.
  TNumberAnimation Bare(nullptr);
  std::vector<double> Seen;
  // With neither instance nor path, this handler is the only receiver of the values. It refers to
  // Seen, so the animation is stopped at the end of the test while Seen still exists.
  Bare.OnSetValue = [&](TZuzAnimation*, double V) { Seen.push_back(V); };
  Bare.SetEnabled(false);
  Bare.SetStartValue(5);
  Bare.SetEndValue(9);
  Bare.SetUseEndValue(false);
  EXPECT_TRUE(Bare.IsEnabled()) << "a handler-only animation runs even disabled";
  F.PlayTo(&Bare, 500);
  // This has to be an assertion that leaves the test, because back() on an empty vector is
  // undefined.
  ASSERT_FALSE(Seen.empty());
  EXPECT_DOUBLE_EQ(Seen.back(), 5 + (0 - 5) * 0.5) << "the end is the own value (0) at play time";
  Bare.GetAnimate()->Stop();
}

TEST(PropertyAnimation, LinksFollowTheirSourcesOnEveryFrame)
{
  TPropFixture F;
  // Source is declared before the animation, so it outlives the link that points to it.
  TPropTarget Source(nullptr);
  Source.SetLevel(100);
  TNumberAnimation A(nullptr);
  A.SetInst(&F.Target);
  A.SetProp(QStringLiteral("Level"));
  A.EndLink()->SetInst(&Source);
  A.EndLink()->SetProp(QStringLiteral("Level"));
  F.PlayTo(&A, 500);
  EXPECT_DOUBLE_EQ(F.Target.Level(), 50);
  // Changing the source in mid-play shows that the link is read again for the next frame. At 520
  // ms the level is 200 * 0.52 = 104; a value kept from the start of the play would give 52.
  Source.SetLevel(200);
  F.Clock.Step(20);
  EXPECT_NEAR(F.Target.Level(), 200 * 0.52, 1e-4); // fractions are single precision
  A.GetAnimate()->Stop();
  // A link whose path resolves to nothing reads as 0.
  A.EndLink()->SetProp(QStringLiteral("Nothing"));
  // The link itself reports an invalid value; GetEndValue is what turns that into 0.
  EXPECT_FALSE(A.EndLink()->PropertyValue().isValid());
  EXPECT_DOUBLE_EQ(A.GetEndValue(), 0);
}

TEST(PropertyAnimation, ColoursMixPerChannelOrInHueLightnessSaturation)
{
  struct TCase {
    TColorsAnimation::TColorMethod Method;
    TColor From, To;
    float Fraction;
    TColor Expected;
  };
  uint16_t H1, L1, S1, H2, L2, S2;
  ColorToHLS(0x0000FF, H1, L1, S1);
  ColorToHLS(0xFF0000, H2, L2, S2);
  // The operands are promoted to int before the subtraction, so a falling channel gives a negative
  // difference instead of wrapping round.
  auto Mid = [](uint16_t A, uint16_t B) { return static_cast<uint16_t>(A + std::lround((B - A) * 0.5)); };
  // The expected colour goes through the same two conversion functions as the animation's colours,
  // so this case checks the mixing in between, not the conversions.
  const TColor HlsMid = HLSToColor(Mid(H1, H2), Mid(L1, L2), Mid(S1, S2));
  // The lowest byte is red. For 0x0000FF to 0x00FF00 at 0.25, red falls to 191.25, rounded to
  // 0xBF, and green rises to 63.75, rounded to 0x40. Black to white at the middle gives 127.5,
  // rounded up to 0x80.
  for (const TCase& C : std::vector<TCase>{{TColorsAnimation::cmRGB, 0x000000, 0xFFFFFF, 0.5f, 0x808080},
                                           {TColorsAnimation::cmRGB, 0x0000FF, 0x00FF00, 0.25f, 0x0040BF},
                                           {TColorsAnimation::cmRGB, 0x102030, 0x102030, 0.7f, 0x102030},
                                           {TColorsAnimation::cmHLS, 0x0000FF, 0xFF0000, 0.5f, HlsMid}}) {
    TPropFixture F;
    TColorsAnimation A(nullptr);
    A.SetInst(&F.Target);
    A.SetProp(QStringLiteral("Color"));
    A.SetMethod(C.Method);
    A.SetStart(C.From);
    A.SetEnd(C.To);
    // The frame is asked for directly by its fraction, so no play and no clock step are needed.
    A.NextFrame(C.Fraction);
    EXPECT_EQ(static_cast<uint32_t>(F.Target.Color()), static_cast<uint32_t>(C.Expected))
        << std::hex << C.From << "->" << C.To;
  }
}

TEST(PropertyAnimation, SineAndToggle)
{
  TPropFixture F;
  TSinusAnimation S(nullptr);
  S.SetInst(&F.Target);
  S.SetProp(QStringLiteral("Level"));
  S.SetStartValue(10);
  S.SetEndValue(14);
  // The start value is the middle line and the end value the crest: 10 + 4 * sin(2 * pi *
  // fraction). At 0.75 the sine is -1, so the level drops to 6, below both values given.
  for (const auto& [Fraction, Expected] : std::vector<std::pair<float, double>>{{0, 10}, {0.25f, 14}, {0.75f, 6}}) {
    S.NextFrame(Fraction);
    EXPECT_NEAR(F.Target.Level(), Expected, 1e-5) << Fraction;
  }
  TToggleAnimation T(nullptr);
  T.SetInst(&F.Target);
  T.SetProp(QStringLiteral("Flag"));
  std::vector<int> Flips;
  bool Last = F.Target.Flag();
  TZuzAnimate* P = T.GetAnimate();
  // A flip is recorded when the flag differs from the frame before. Last starts as the flag's
  // present state, so that state does not count as a flip.
  P->OnFrame = [&](TObject*) {
    if (F.Target.Flag() != Last)
      Flips.push_back(P->CurrentFrame());
    Last = F.Target.Flag();
  };
  P->Play();
  // Sixteen steps of 17 ms, 272 ms together, go past the third flip and end before a fourth.
  for (int I = 0; I < 16; ++I)
    F.Clock.Step(17);
  P->Stop();
  EXPECT_EQ(Flips, (std::vector<int>{5, 10, 15}));
}

TEST(PropertyAnimation, CurvesBendTheProfileAndAreStoredUnlessFlat)
{
  TAnimationCurve Flat;
  Flat.Reset();
  Flat.Calculate(5);
  // The entries are the share of the way covered at evenly spaced moments, so a flat curve gives
  // plain quarters.
  EXPECT_EQ(Flat.ICurve, (std::vector<double>{0, 0.25, 0.5, 0.75, 1}));
  // One entry is the start, 0: only entries after the first are scaled.
  Flat.Calculate(1);
  EXPECT_EQ(Flat.ICurve, (std::vector<double>{0}));
  TAnimationCurve Fast;
  // A height of 1 along the whole width is the full bend. Upright it still ends at exactly 1;
  // inverted, the same points end at 0.
  Fast.X = {0, 1};
  Fast.Y = {1, 1};
  Fast.Calculate(5);
  EXPECT_DOUBLE_EQ(Fast.ICurve.back(), 1);
  EXPECT_GT(Fast.ICurve[1], 0.0);
  Fast.SetInverted(true);
  Fast.Calculate(5);
  EXPECT_DOUBLE_EQ(Fast.ICurve.back(), 0) << "inverted full bend stands still";

  // Through the component stream: a flat curve is not written, another is.
  for (bool Bent : {false, true}) {
    TPropTarget Holder(nullptr);
    // Holder is the owner and deletes the animation, which is why it is created with new.
    auto* A = new TNumberAnimation(&Holder);
    A->SetName(QStringLiteral("N1"));
    A->Curve()->X = {0, 0.5, 1};
    A->Curve()->Y = {0, Bent ? 0.8 : 0.0, 0};
    // The flat case ends up with two points of height 0 in place of the three set above.
    if (!Bent) {
      A->Curve()->X = {0, 1};
      A->Curve()->Y = {0, 0};
    }
    TBytesStream S;
    TWriter W(S);
    W.WriteComponent(A);
    // The writer buffers, so the bytes are complete only after the flush.
    W.FlushBuffer();
    EXPECT_EQ(S.Bytes().contains("Curve.Curve"), Bent);
    EXPECT_FALSE(S.Bytes().contains("Curve.Inverted"));
    if (Bent) {
      S.SetPosition(0);
      TNumberAnimation Back(nullptr);
      TReader R(S);
      R.ReadComponent(&Back);
      EXPECT_EQ(Back.Curve()->X, A->Curve()->X);
      EXPECT_EQ(Back.Curve()->Y, A->Curve()->Y);
    }
  }
  // A curve with points is stored even when flat: its Inverted travels,
  // its flat points do not.
  TPropTarget Holder(nullptr);
  auto* A = new TNumberAnimation(&Holder);
  A->SetName(QStringLiteral("N1"));
  A->Curve()->SetInverted(true);
  TBytesStream S;
  TWriter W(S);
  W.WriteComponent(A);
  W.FlushBuffer();
  EXPECT_FALSE(S.Bytes().contains("Curve.Curve"));
  S.SetPosition(0);
  TNumberAnimation Back(nullptr);
  TReader R(S);
  R.ReadComponent(&Back);
  EXPECT_TRUE(Back.Curve()->Inverted());
}

// Stands in for the real player and plays nothing. The mode is appended to the name, so one string
// comparison checks both the file and whether the call was synchronous.
class TRecordingWavePlayer : public TWavePlayer {
public:
  void Play(const String& FileName, bool Synchronous) override { Played << FileName + (Synchronous ? " sync" : ""); }
  void StopAll() override {}
  QStringList Played;
};

TEST(PropertyAnimation, SoundsPlayWhenTheirWindowOpens)
{
  TRecordingWavePlayer Recorder;
  // The player is a global setting that now points at a local object, so the test sets it back to
  // nullptr before Recorder goes out of scope.
  SetWavePlayer(&Recorder);
  QTemporaryDir Dir;
  // An empty file is enough, since only its existence beside the source matters; the temporary
  // QFile closes it at the end of the statement.
  QFile(Dir.filePath(QStringLiteral("beside.wav"))).open(QIODevice::WriteOnly);
  TPlaySoundAnimation::SetGlobalPath(QStringLiteral("/opt/sounds"));
  struct TCase {
    QString Name, Source, Expected;
  };
  // The placeholder becomes the global path and the backslash a slash. A bare name is trimmed and
  // gets the source's folder only if the file exists there; elsewhere.wav does not, so it stays as
  // given.
  for (const TCase& C : std::vector<TCase>{
           {QStringLiteral("$(sonorium)\\ding.wav"), QString(), QStringLiteral("/opt/sounds/ding.wav")},
           {QStringLiteral(" beside.wav "), Dir.path(), Dir.path() + QStringLiteral("/beside.wav")},
           {QStringLiteral("elsewhere.wav"), Dir.path(), QStringLiteral("elsewhere.wav")},
       }) {
    Recorder.Played.clear();
    TAnimationClock Clock;
    TPlaySoundAnimation A(nullptr);
    A.SetFile(C.Name);
    A.FixupReferences(C.Source);
    A.GetAnimate()->Play();
    Clock.Pass();
    // Comparing the whole list also shows that the sound is played once, and without " sync".
    EXPECT_EQ(Recorder.Played, QStringList{C.Expected}) << C.Name.toStdString();
    A.GetAnimate()->Stop();
  }
  TPlaySoundAnimation Empty(nullptr);
  EXPECT_FALSE(Empty.IsEnabled());
  TPlaySoundAnimation::Play(QStringLiteral("a\\b.wav"), true);
  EXPECT_EQ(Recorder.Played.last(), QStringLiteral("a/b.wav sync"));
  TPlaySoundAnimation::ChangeVolume(50);
  // Half volume is 32768 in each 16-bit half of the value. The unsigned suffix matters, because
  // 32768 << 16 does not fit a signed int.
  EXPECT_EQ(WaveVolume(), 32768u << 16 | 32768u);
  // The volume and the global path outlast this test, so both are put back.
  TPlaySoundAnimation::ChangeVolume(100);
  TPlaySoundAnimation::SetGlobalPath(String());
  SetWavePlayer(nullptr);
}

TEST(PropertyAnimation, DescriptionsAndEditorNames)
{
  TPropFixture F;
  F.Target.SetName(QStringLiteral("Target1"));
  TNumberAnimation A(nullptr);
  EXPECT_EQ(A.Description(), QStringLiteral("Number"));
  EXPECT_EQ(TColorsAnimation(nullptr).Description(), QStringLiteral("Colors"));
  A.SetInst(&F.Target);
  A.SetProp(QStringLiteral("Nested.Size"));
  EXPECT_EQ(A.EditorName(), QStringLiteral("Target1 Nested.Size"));
  A.SetTitle(QStringLiteral("Grow"));
  EXPECT_EQ(A.EditorName(), QStringLiteral("Grow Target1 Nested.Size"));
  // The instance going clears it.
  auto* Doomed = new TPropTarget(nullptr);
  // Doomed has a Nested.Size too, so the path resolves until the deletion; afterwards the false
  // HasProperty comes from the lost instance and not from a wrong path.
  A.SetInst(Doomed);
  delete Doomed;
  EXPECT_EQ(A.Instance(), nullptr);
  EXPECT_FALSE(A.HasProperty());
}

} // namespace
