// Chart fonts and the library default font.
#include "TestSupport.h"
#include "chart/canvas/CanvasMessages.h"
#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/ChartCanvasInit.h"
#include "chart/canvas/ClipHistory.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"

#include "platform/TypInfo.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include <QFile>
#include <QFontInfo>

#include <functional>

#include <gtest/gtest.h>

namespace {

// Runs the default-font set-up with a given system language and puts the
// defaults back afterwards.
struct TDefaultFontScope {
  // The initialiser list copies the three globals before the body swaps the language function, so
  // the destructor has the old values to give back.
  explicit TDefaultFontScope(uint16_t Language)
      : SavedName(ZuzFontDefaultName), SavedSize(ZuzFontDefaultSize), SavedLanguage(ZuzSystemPrimaryLanguage)
  {
    // The replacement must be a plain function pointer, so the lambda can capture nothing and
    // reads the language from a static. All scopes share that static: two alive at once with
    // different languages would both report the later one.
    static uint16_t Lang;
    Lang = Language;
    ZuzSystemPrimaryLanguage = [] { return Lang; };
  }
  // The name and size globals and the language function return to their saved values, but the two
  // messages go back to fixed texts. A scope therefore assumes "Arial" and "8" were in force
  // before it.
  ~TDefaultFontScope()
  {
    ZuzMsg_DefaultFontName = QStringLiteral("Arial");
    ZuzMsg_DefaultFontSize = QStringLiteral("8");
    ZuzSystemPrimaryLanguage = SavedLanguage;
    ZuzFontDefaultName = SavedName;
    ZuzFontDefaultSize = SavedSize;
  }
  String SavedName;
  int32_t SavedSize;
  uint16_t (*SavedLanguage)();
};
} // namespace

TEST(ZuzFont, NewFontHasTheLibraryDefaultsAndStoresNothing)
{
  TZuzFont F;
  // Compared with the global and then with the literal, so a changed default left behind by
  // another test shows up here.
  EXPECT_EQ(F.Name(), ZuzFontDefaultName);
  EXPECT_EQ(F.Name(), QStringLiteral("Arial"));
  EXPECT_EQ(F.Size(), 8);
  EXPECT_EQ(F.Charset(), DEFAULT_CHARSET);
  EXPECT_EQ(F.Color(), clBlack);
  EXPECT_EQ(F.Quality(), fqDefault);
  // The IfAny getters only report what exists. They must be read before Shadow(), Emboss() or
  // OutLine(), which create the part.
  EXPECT_EQ(F.OutLineIfAny(), nullptr);
  EXPECT_EQ(F.ShadowIfAny(), nullptr);
  EXPECT_EQ(F.EmbossIfAny(), nullptr);
  EXPECT_FALSE(F.IsHeightStored() || F.IsNameStored() || F.IsColorStored() || F.IsStyleStored() || F.IsDepthStored() ||
               F.IsSizeFloatStored());
}

TEST(ZuzFont, SubObjectsAreAlwaysStoredGradientAndPictureTravelWithTheBrush)
{
  TZuzFont F;
  const struct {
    const char* Name;
    bool Stored;
  } Cases[] = {{"Brush", true},     {"Emboss", true},   {"OutLine", true}, {"Shadow", true},
               {"Gradient", false}, {"Picture", false}, {"Size", false}};
  for (const auto& C : Cases) {
    const TPropInfo* P = GetPropInfo(&F, QString::fromLatin1(C.Name));
    // Stops the test on an unknown property name, because the next line needs the property's
    // description.
    ASSERT_NE(P, nullptr) << C.Name;
    EXPECT_EQ(IsStoredProp(&F, P), C.Stored) << C.Name;
  }
}

TEST(ZuzFont, InitColorAndStyleDeclareDefaultsSilently)
{
  TCounter C;
  TZuzFont F(C.Event());
  F.InitColor(clWhite);
  F.InitStyle(FontStyleBit(fsBold));
  // Checked before SetColor, so the count proves that neither Init call notified.
  EXPECT_EQ(C.Count, 0);
  EXPECT_EQ(F.Color(), clWhite);
  EXPECT_EQ(F.Brush()->Color(), clWhite);
  EXPECT_FALSE(F.IsColorStored() || F.IsStyleStored());
  // Red differs from the declared white, so this one call both notifies and makes the colour
  // stored.
  F.SetColor(clRed);
  EXPECT_EQ(C.Count, 1);
  EXPECT_TRUE(F.IsColorStored());
}

TEST(ZuzFont, FractionalSizes)
{
  TCounter C;
  TZuzFont F(C.Event());
  F.SetSizeFloat(10.5f);
  // The whole size drops the fraction: 10.5 reads as 10, and SizeFloat keeps the rest.
  EXPECT_EQ(F.Size(), 10);
  EXPECT_FLOAT_EQ(F.SizeFloat(), 10.5f);
  EXPECT_TRUE(F.IsSizeFloatStored());
  // The first change may notify more than once, so later checks count from this baseline:
  // repeating 10.5 adds nothing, while 10.25 adds one although the whole size stays 10.
  const int After = C.Count;
  EXPECT_GE(After, 1);
  F.SetSizeFloat(10.5f);
  EXPECT_EQ(C.Count, After);
  // A change of the fraction alone notifies too.
  F.SetSizeFloat(10.25f);
  EXPECT_EQ(C.Count, After + 1);
}

TEST(ZuzFont, SubObjectsAreCreatedOnReadAndResetByNull)
{
  TCounter C;
  TZuzFont F(C.Event());
  F.Shadow()->SetSize(3);
  EXPECT_EQ(C.Count, 2); // horizontal and vertical size
  // The address is kept to show that the reset below works on the same object instead of replacing
  // it.
  TZuzShadow* Shown = F.Shadow();
  F.SetShadow(nullptr);
  // Kept where it is (an editor may show it), at a new shadow's size.
  EXPECT_EQ(F.ShadowIfAny(), Shown);
  EXPECT_EQ(F.Shadow()->HorizSize(), TZuzFont().Shadow()->HorizSize());
  EXPECT_FALSE(F.Emboss()->Visible());
  EXPECT_EQ(F.Emboss()->Direction(), sdLeftTop);
  EXPECT_FALSE(F.OutLine()->Visible());
  F.OutLine()->SetVisible(true);
  F.SetOutLine(nullptr);
  // OutLineIfAny does not create a part, so this shows the outline outlived the reset; a null
  // would otherwise be dereferenced on the next line.
  ASSERT_NE(F.OutLineIfAny(), nullptr);
  EXPECT_FALSE(F.OutLineIfAny()->Visible());
  // The setters that store a value notify only on a change.
  const int Before = C.Count;
  // These four values are the ones already in force, so none of the calls may raise the count. The
  // change to fqBest afterwards shows that the counter still works.
  F.SetInterCharSize(0);
  F.SetQuality(fqDefault);
  F.SetDepth(0);
  F.SetDefaultFont(false);
  EXPECT_EQ(C.Count, Before);
  F.SetQuality(fqBest);
  EXPECT_EQ(C.Count, Before + 1);
}

TEST(ZuzFont, PartsTellTheFontsChangeEventOfTheMoment)
{
  // An editor takes a font's change event while it edits the font and gives
  // it back; a part made in between must tell the owner again afterwards,
  // never the editor that has gone.
  struct Case {
    const char* Name;
    // Make runs while the editor holds the event, Change after the owner has it back. Change
    // fetches the part again through its getter and alters one value, so exactly one notification
    // is due.
    std::function<void(TZuzFont&)> Make;
    std::function<void(TZuzFont&)> Change;
  };
  const Case Cases[] = {
      {"shadow", [](TZuzFont& F) { F.Shadow(); }, [](TZuzFont& F) { F.Shadow()->SetHorizSize(7); }},
      {"emboss", [](TZuzFont& F) { F.Emboss(); }, [](TZuzFont& F) { F.Emboss()->SetHorizSize(7); }},
      {"outline", [](TZuzFont& F) { F.OutLine(); }, [](TZuzFont& F) { F.OutLine()->SetWidth(3); }},
      {"brush", [](TZuzFont&) {}, [](TZuzFont& F) { F.Brush()->SetColor(clRed); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Declared before the font because its events hold references to both counters, and inside the
    // loop so that each part starts from zero.
    int32_t Owner = 0;
    int32_t Editor = 0;
    TZuzFont F([&](TObject*) { ++Owner; });
    TNotifyEvent Saved = F.OnChange;
    F.OnChange = [&](TObject*) { ++Editor; };
    C.Make(F);
    F.OnChange = Saved;
    C.Change(F);
    // Zero covers both moments: creating the part told the editor nothing, and the later change
    // did not reach it either.
    EXPECT_EQ(Editor, 0);
    EXPECT_EQ(Owner, 1);
  }
}

TEST(ZuzFont, AssignCopiesChartPartsButNotTheDeclaredDefaults)
{
  TZuzFont Source;
  Source.InitColor(clBlue);
  Source.SetDepth(4);
  Source.SetInterCharSize(2);
  Source.SetQuality(fqNormal);
  Source.Shadow()->SetSize(2);
  Source.OutLine()->Show();
  Source.SetSizeFloat(12.5f);
  TZuzFont Target;
  // The target declares red and the source blue. After Assign the colour is blue, which counts as
  // stored only because it is measured against the target's own red.
  Target.InitColor(clRed);
  Target.Assign(&Source);
  EXPECT_EQ(Target.Depth(), 4);
  EXPECT_EQ(Target.InterCharSize(), 2);
  EXPECT_EQ(Target.Quality(), fqNormal);
  ASSERT_NE(Target.ShadowIfAny(), nullptr);
  EXPECT_EQ(Target.ShadowIfAny()->Size(), 2);
  EXPECT_TRUE(Target.OutLine()->Visible());
  EXPECT_FLOAT_EQ(Target.SizeFloat(), 12.5f);
  EXPECT_EQ(Target.Color(), clBlue);
  EXPECT_TRUE(Target.IsColorStored()); // its own default stays red

  // From a plain platform font only the platform properties come over.
  TFont Plain;
  Plain.SetName(QStringLiteral("Courier"));
  Target.Assign(&Plain);
  EXPECT_EQ(Target.Name(), QStringLiteral("Courier"));
  // The 4 came from the first Assign; a TFont has no depth to copy, so it must survive the second.
  EXPECT_EQ(Target.Depth(), 4);
}

TEST(ZuzDefaultFont, FollowsTheMessagesAndTheJapaneseLocale)
{
  const String Japanese = String::fromUtf16(u"\u201Al\u201Ar \u201Ao\u0192S\u0192V\u0192b\u0192N");
  // Language 0x11 replaces the default only when the messages still say Arial: Arial 8 becomes the
  // other name at 9, while Tahoma 10 stays as given.
  const struct {
    uint16_t Language;
    const char* Name;
    const char* Size;
    String WantName;
    int32_t WantSize;
  } Cases[] = {
      {0x09, "Arial", "8", QStringLiteral("Arial"), 8},
      {0x11, "Arial", "8", Japanese, 9},
      {0x11, "Tahoma", "10", QStringLiteral("Tahoma"), 10},
      {0x09, "Tahoma", "8", QStringLiteral("Tahoma"), 8},
  };
  for (const auto& C : Cases) {
    // Made before the messages are changed and destroyed at the end of each pass, so no case sees
    // the texts of the one before.
    TDefaultFontScope Scope(C.Language);
    ZuzMsg_DefaultFontName = QString::fromLatin1(C.Name);
    ZuzMsg_DefaultFontSize = QString::fromLatin1(C.Size);
    ZuzDefaultFont();
    EXPECT_EQ(ZuzFontDefaultName, C.WantName) << C.Name;
    EXPECT_EQ(ZuzFontDefaultName.size(), C.WantName.size());
    EXPECT_EQ(ZuzFontDefaultSize, C.WantSize) << C.Name;
  }
  TDefaultFontScope Scope(0x09);
  ZuzMsg_DefaultFontSize = QStringLiteral("eight");
  // "eight" is no number, so the conversion throws; the scope's destructor then puts the messages
  // back for later tests.
  EXPECT_THROW(ZuzDefaultFont(), EConvertError);
}

namespace {
// What the add function of the resource loader was handed.
struct TAddCall {
  int Calls = 0;
  QByteArray Data;
  // Starts as a non-null value, so finding null later proves that the loader passed null itself.
  void* Reserved = reinterpret_cast<void*>(1);
  uint32_t Count = 0;
} AddCall;

// A plain function cannot carry state, hence the global record. The 77 is an arbitrary non-zero
// result that AddFontFromResource must hand back unchanged.
int32_t RecordAdd(const void* Data, uint32_t Size, void* Reserved, uint32_t* NumFonts)
{
  ++AddCall.Calls;
  // This constructor copies the bytes, so they stay readable after the loader has returned.
  AddCall.Data = QByteArray(static_cast<const char*>(Data), int(Size));
  AddCall.Reserved = Reserved;
  AddCall.Count = *NumFonts;
  return 77;
}

// A file that cannot be opened gives an empty array, which the caller must rule out before
// comparing.
QByteArray FileBytes(const QString& Path)
{
  QFile F(Path);
  return F.open(QIODevice::ReadOnly) ? F.readAll() : QByteArray();
}
} // namespace

TEST(CustomFonts, CarriedAsResourcesAndAddedFromMemory)
{
  // The library carries Debian's DSEG files under the two resource names.
  const QByteArray Lcd = FileBytes(QStringLiteral("/usr/share/fonts/truetype/dseg/DSEG7Classic-Regular.ttf"));
  const QByteArray Led = FileBytes(QStringLiteral("/usr/share/fonts/truetype/dseg/DSEG7Modern-Regular.ttf"));
  ASSERT_FALSE(Lcd.isEmpty());
  ASSERT_FALSE(Led.isEmpty());

  // The record is global, so it is cleared before the calls are counted.
  AddCall = TAddCall();
  EXPECT_EQ(AddFontFromResource(QStringLiteral("NO_SUCH_RESOURCE"), RecordAdd), 0);
  // An unknown resource ends with 0 before the add function is reached.
  EXPECT_EQ(AddCall.Calls, 0);
  EXPECT_EQ(AddFontFromResource(QStringLiteral("ZUZLEDFONT"), RecordAdd), 77);
  EXPECT_EQ(AddCall.Calls, 1);
  // Compared inside EXPECT_TRUE so that a mismatch does not print whole font files.
  EXPECT_TRUE(AddCall.Data == Led);
  EXPECT_EQ(AddCall.Reserved, nullptr);
  EXPECT_EQ(AddCall.Count, 1u);
  EXPECT_EQ(AddFontFromResource(QStringLiteral("ZUZLCDFONT"), RecordAdd), 77);
  EXPECT_TRUE(AddCall.Data == Lcd);

  // Removing first shows the hook being cleared and then set by AddCustomFonts, whatever state the
  // test began in; the fonts stay added afterwards.
  RemoveCustomFonts();
  EXPECT_EQ(ZuzCustomFontNames, nullptr);
  AddCustomFonts();
  ASSERT_NE(ZuzCustomFontNames, nullptr);
  TStringList Names;
  ZuzCustomFontNames(&Names);
  EXPECT_EQ(Names.Text(), QStringLiteral("Elektra\r\nDS-Digital\r\n"));
  // The font editor reaches the same hook by its other name: after the
  // screen's fonts it lists the two display fonts.
  ASSERT_TRUE(ZuzAddCustomFonts);
  TStringList EditorList;
  EditorList.Add(QStringLiteral("Arial"));
  ZuzAddCustomFonts(&EditorList);
  EXPECT_EQ(EditorList.Text(), QStringLiteral("Arial\r\nElektra\r\nDS-Digital\r\n"));
  // QFontInfo reports the font really used after matching, so this shows that the listed name
  // leads to the loaded family.
  EXPECT_EQ(QFontInfo(QFont(QStringLiteral("Elektra"))).family(), QStringLiteral("DSEG7 Classic"));
  EXPECT_EQ(QFontInfo(QFont(QStringLiteral("DS-Digital"))).family(), QStringLiteral("DSEG7 Modern"));
}

TEST(CanvasUnit, ShutDownFreesWhatStartUpSetAndStartUpSetsItAgain)
{
  // The shutdown must be followed by InitializeChartCanvas below, or later tests in the same
  // process would run without canvas classes and default font.
  FinalizeChartCanvas();
  EXPECT_TRUE(ZuzRenderClasses().empty()) << "the GDI canvas kind leaves with the unit";
  EXPECT_TRUE(ZuzFontDefaultName.isEmpty());
  EXPECT_EQ(ZuzAddCustomFonts, nullptr);
  EXPECT_EQ(ClipHistoryCount(), 0);
  // A second shutdown finds nothing to free and is no fault.
  FinalizeChartCanvas();

  InitializeChartCanvas();
  // Must hold before front() is called, which is undefined on an empty container.
  ASSERT_FALSE(ZuzRenderClasses().empty());
  EXPECT_EQ(ZuzRenderClasses().front().ClassName, QStringLiteral("TZuzCanvas3D"));
  ASSERT_NE(FindCanvasClass(QStringLiteral("TGDIPlusCanvas")), nullptr);
  EXPECT_EQ(ZuzRenderClasses().front().Create()->ClassName(), QStringLiteral("TZuzCanvas3D"));
  EXPECT_EQ(ZuzFontDefaultName, QStringLiteral("Arial"));
  EXPECT_EQ(ZuzFontDefaultSize, 8);
}
