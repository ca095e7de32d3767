// Values set to their declared default come back from a stream even where
// the constructor starts from another value (the object itself, an object
// it owns, the items its collections make), and streams written before
// read as they always did. The search for such values finds a stored test
// that leaves out a value the object does not start from.
#include "FormText.h"
#include "PublishedRoundTrip.h"
#include "StreamTestClasses.h"

#include "platform/ClassRegistry.h"
#include "platform/Collection.h"
#include "platform/Published.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

// What an owner sets apart from the declared defaults, as a repaint
// monitor makes its box grey and 20 % transparent.
class TStartBox : public TPersistent {
public:
  String ClassName() const override { return QStringLiteral("TStartBox"); }
  int32_t Transparency() const { return FTransparency; }
  void SetTransparency(int32_t V) { FTransparency = V; }
  TColor Color() const { return FColor; }
  void SetColor(TColor V) { FColor = V; }

private:
  int32_t FTransparency = 0;
  TColor FColor = clWhite;
};

class TStartItem : public TCollectionItem {
public:
  using TCollectionItem::TCollectionItem;
  String ClassName() const override { return QStringLiteral("TStartItem"); }
  int32_t Weight() const { return FWeight; }
  void SetWeight(int32_t V) { FWeight = V; }

private:
  int32_t FWeight = 7;
};

class TStartWidget : public TComponent {
public:
  explicit TStartWidget(TComponent* AOwner)
      : TComponent(AOwner), FItems(std::make_unique<TOwnedCollection>(this, ClassInfoFor<TStartItem>()))
  {
    FBox.SetTransparency(20);
    FBox.SetColor(clGray);
    FLines.Add(QStringLiteral("first"));
  }
  String ClassName() const override { return QStringLiteral("TStartWidget"); }
  int32_t Level() const { return FLevel; }
  void SetLevel(int32_t V) { FLevel = V; }
  double Ratio() const { return FRatio; }
  void SetRatio(double V) { FRatio = V; }
  const String& Note() const { return FNote; }
  void SetNote(const String& V) { FNote = V; }
  int32_t Plain() const { return FPlain; }
  void SetPlain(int32_t V) { FPlain = V; }
  TStartBox* Box() { return &FBox; }
  TOwnedCollection* Items() const { return FItems.get(); }
  TStringList* Lines() { return &FLines; }
  // Left out when it equals what the class declares, not what the object
  // starts from: the kind of stored test no writer can mend.
  bool IsLevelStored() const { return FLevel != 0; }

private:
  int32_t FLevel = 5;
  double FRatio = 1.5;
  String FNote = QStringLiteral("note");
  int32_t FPlain = 3;
  TStartBox FBox;
  std::unique_ptr<TOwnedCollection> FItems;
  TStringList FLines;
};

class TLossyWidget : public TStartWidget {
public:
  using TStartWidget::TStartWidget;
  String ClassName() const override { return QStringLiteral("TLossyWidget"); }
};

const TClassInfo& StartBoxClass =
    PublishClass<TStartBox>("TStartBox", "TPersistent",
                            {
                                PropInt("Transparency", &TStartBox::Transparency, &TStartBox::SetTransparency, 0),
                                PropColor("Color", &TStartBox::Color, &TStartBox::SetColor, clWhite),
                            });
const TClassInfo& StartItemClass = PublishClass<TStartItem>(
    "TStartItem", "TCollectionItem", {PropInt("Weight", &TStartItem::Weight, &TStartItem::SetWeight, 0)});
const TClassInfo& StartWidgetClass =
    PublishClass<TStartWidget>("TStartWidget", "TComponent",
                               {
                                   PropInt("Level", &TStartWidget::Level, &TStartWidget::SetLevel, 0),
                                   PropFloat("Ratio", &TStartWidget::Ratio, &TStartWidget::SetRatio),
                                   PropStr("Note", &TStartWidget::Note, &TStartWidget::SetNote),
                                   PropInt("Plain", &TStartWidget::Plain, &TStartWidget::SetPlain, 3),
                                   PropObj("Box", &TStartWidget::Box),
                                   PropObj("Items", &TStartWidget::Items),
                                   PropStrings("Lines", &TStartWidget::Lines),
                               });
const TClassInfo& LossyWidgetClass = PublishClass<TLossyWidget>(
    "TLossyWidget", "TStartWidget",
    {PropInt("Level", &TStartWidget::Level, &TStartWidget::SetLevel, 0).Stored(&TStartWidget::IsLevelStored)});

TRoundTripHost AsStream(const TClassInfo* Class)
{
  TRoundTripHost Host;
  Host.MakeFresh = [Class] {
    std::shared_ptr<TComponent> C(Class->CreateComponent(nullptr));
    return TFreshSubject{C, C.get()};
  };
  Host.SaveAndLoad = [Class](const TFreshSubject& Saved) {
    std::shared_ptr<TComponent> C(Class->CreateComponent(nullptr));
    ReadInto(StreamOf(static_cast<TComponent*>(Saved.Object)), C.get());
    return TFreshSubject{C, C.get()};
  };
  return Host;
}

TEST(PublishedRoundTrip, ValuesSetToTheirDeclaredDefaultComeBackWhateverTheObjectStartsFrom)
{
  (void)StartBoxClass;
  (void)StartItemClass;
  const TRoundTripReport R = FindLostValues(AsStream(&StartWidgetClass));
  EXPECT_TRUE(R.Lost.empty()) << DescribeLostValues(QStringLiteral("TStartWidget"), R.Lost).toStdString();
  // Level, Ratio, Note, Box.Transparency, Box.Color, the item's Weight and
  // Lines start away from their declared defaults; Plain and the
  // component's Tag do not.
  EXPECT_EQ(R.DefaultsTried, 7);
  EXPECT_EQ(R.ValuesWalked, 9);

  TStartWidget W(nullptr);
  W.SetLevel(0);
  W.Box()->SetTransparency(0);
  W.Box()->SetColor(clWhite);
  W.Lines()->Clear();
  static_cast<TStartItem*>(W.Items()->Add())->SetWeight(0);
  const std::string Form = TextOf(&W);
  for (const char* Written :
       {"Level = 0", "Box.Transparency = 0", "Box.Color = clWhite", "Lines.Strings = (", "Weight = 0"})
    EXPECT_NE(Form.find(Written), std::string::npos) << Written << " in\n" << Form;
  EXPECT_EQ(Form.find("Plain"), std::string::npos) << "a value the object starts from and declares stays out";
}

TEST(PublishedRoundTrip, StreamsWrittenBeforeReadAsTheyDid)
{
  // A fresh object writes what it always wrote: every value that differs
  // from its declared default, and nothing else.
  TStartWidget Fresh(nullptr);
  EXPECT_EQ(TopPropertyNames(StreamOf(&Fresh)),
            (std::vector<String>{QStringLiteral("Level"), QStringLiteral("Ratio"), QStringLiteral("Note"),
                                 QStringLiteral("Box.Transparency"), QStringLiteral("Box.Color"),
                                 QStringLiteral("Lines.Strings")}));
  // A stream that left a value out, as earlier ones did for a value equal
  // to its declared default, reads as the start value still.
  TStartWidget Old(nullptr);
  ReadInto(TextToBinary("object W: TStartWidget\n  Ratio = 2.5\nend"), &Old);
  EXPECT_EQ(Old.Level(), 5);
  EXPECT_EQ(Old.Box()->Transparency(), 20);
  EXPECT_EQ(Old.Note(), QStringLiteral("note"));
  EXPECT_EQ(Old.Ratio(), 2.5);
}

namespace {

// A component whose collection starts with two items.
class TItemsAtStart : public TComponent {
public:
  explicit TItemsAtStart(TComponent* AOwner)
      : TComponent(AOwner), FItems(std::make_unique<TOwnedCollection>(this, ClassInfoFor<TStartItem>()))
  {
    FItems->Add();
    FItems->Add();
  }
  String ClassName() const override { return QStringLiteral("TItemsAtStart"); }
  TOwnedCollection* Items() const { return FItems.get(); }

private:
  std::unique_ptr<TOwnedCollection> FItems;
};

const TClassInfo& ItemsAtStartClass =
    PublishClass<TItemsAtStart>("TItemsAtStart", "TComponent", {PropObj("Items", &TItemsAtStart::Items)});

} // namespace

// A collection emptied by the user, where the object starts with items, is
// written empty and read back empty; one that keeps its items comes back
// with them, and one that starts empty and stays so is not written.
TEST(PublishedRoundTrip, AnEmptiedCollectionThatStartsWithItemsComesBackEmpty)
{
  (void)ItemsAtStartClass;
  TItemsAtStart Emptied(nullptr);
  Emptied.Items()->Clear();
  const std::string Form = TextOf(&Emptied);
  EXPECT_NE(Form.find("Items = <>"), std::string::npos) << Form;
  TItemsAtStart Read(nullptr);
  ReadInto(StreamOf(&Emptied), &Read);
  EXPECT_EQ(Read.Items()->Count(), 0);
  TItemsAtStart Fresh(nullptr);
  TItemsAtStart Kept(nullptr);
  ReadInto(StreamOf(&Fresh), &Kept);
  EXPECT_EQ(Kept.Items()->Count(), 2);
  TStartWidget Plain(nullptr);
  EXPECT_EQ(TextOf(&Plain).find("Items ="), std::string::npos) << "an empty start, left empty, is not written";
}

TEST(PublishedRoundTrip, TheSearchFindsAStoredTestThatLeavesOutWhatTheObjectDoesNotStartFrom)
{
  const TRoundTripReport R = FindLostValues(AsStream(&LossyWidgetClass));
  ASSERT_EQ(R.Lost.size(), 1u) << DescribeLostValues(QStringLiteral("TLossyWidget"), R.Lost).toStdString();
  EXPECT_EQ(R.Lost[0].Path, QStringLiteral("Level"));
  EXPECT_EQ(R.Lost[0].Target, QStringLiteral("declared default"));
  EXPECT_EQ(R.Lost[0].Set, QStringLiteral("0"));
  EXPECT_EQ(R.Lost[0].Loaded, QStringLiteral("5"));
}

} // namespace
