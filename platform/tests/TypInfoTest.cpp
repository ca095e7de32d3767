/*
 * Checks what the program knows about its published classes at run time: which properties an
 * object lists, how their values are read and written, and how classes are found by name. The
 * property tests get a TPropInfo by name or dotted path and use it together with the instance,
 * since the description itself holds no value. The registry tests look classes up by name and
 * check that an object gets a description only when its C++ type fits as well. The registry is
 * shared by the whole program, so a test that takes a class out has to put it back. The last test
 * turns colours into text and back.
 */
#include "StreamTestClasses.h"

#include "platform/ClassRegistry.h"
#include "platform/Colors.h"
#include "platform/Published.h"
#include "platform/TypInfo.h"
#include "rtl/Exceptions.h"

#include <QVariant>

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// Reduces a property list to its names in the same order, so that one comparison checks both
// content and order, and a failure prints something readable.
std::vector<String> Names(const std::vector<const TPropInfo*>& Props)
{
  std::vector<String> R;
  for (const TPropInfo* P : Props)
    R.push_back(P->Name);
  return R;
}

TEST(TypInfo, PropertyListStartsWithTheAncestorsInDeclarationOrder)
{
  TTestRoot Root(nullptr);
  EXPECT_EQ(Names(GetPropList(&Root)),
            (std::vector<String>{QStringLiteral("Name"), QStringLiteral("Tag"), QStringLiteral("Title")}));
  TTestWidget W(nullptr);
  const std::vector<const TPropInfo*> Props = GetPropList(&W);
  // Stops the test before Props[2] could reach past the end of a short list.
  ASSERT_GE(Props.size(), 4u);
  EXPECT_EQ(Props[2]->Name, QStringLiteral("Count"));
  // Look-up ignores case: both spellings give the very same description, not merely an equal one.
  // An unknown name gives null rather than an exception.
  EXPECT_EQ(GetPropInfo(&W, QStringLiteral("caption")), GetPropInfo(&W, QStringLiteral("Caption")));
  EXPECT_EQ(GetPropInfo(&W, QStringLiteral("Nope")), nullptr);
}

// A font whose size starts larger and is declared again with that default.
class TBigFont : public TTestFont {
public:
  // Has to agree with the default in the declaration below. If one were changed alone, a new
  // TBigFont would no longer count as having its default size.
  TBigFont() { SetSize(12); }
  String ClassName() const override { return QStringLiteral("TBigFont"); }
};
// Initialising this reference publishes the class before main runs the tests. Nothing reads the
// variable afterwards, hence the attribute.
[[maybe_unused]] const TClassInfo& BigFontClass =
    PublishClass<TBigFont>("TBigFont", "TTestFont", {PropInt("Size", &TBigFont::Size, &TBigFont::SetSize, 12)});

TEST(TypInfo, ARepublishedPropertyTakesItsAncestorsPlaceOnce)
{
  TBigFont F;
  const std::vector<const TPropInfo*> Props = GetPropList(&F);
  // Size is declared by two classes but listed once, and keeps its place before Style instead of
  // moving to the end.
  EXPECT_EQ(Names(Props), (std::vector<String>{QStringLiteral("Color"), QStringLiteral("Name"), QStringLiteral("Size"),
                                               QStringLiteral("Style")}));
  const TPropInfo* Size = GetPropInfo(&F, QStringLiteral("Size"));
  EXPECT_EQ(Props[2], Size) << "the list holds the descendant's declaration";
  EXPECT_TRUE(IsDefaultPropValue(&F, Size));
  F.SetSize(8);
  EXPECT_FALSE(IsDefaultPropValue(&F, Size)) << "the ancestor's default no longer counts";
}

// A font that lists its colour again after its own settings.
class TColorLastFont : public TTestFont {
public:
  String ClassName() const override { return QStringLiteral("TColorLastFont"); }
};
// PlacedHere makes the difference to TBigFont: without it the repeated property would keep its
// ancestor's place, here the first. With it, Color moves behind Style.
[[maybe_unused]] const TClassInfo& ColorLastFontClass = PublishClass<TColorLastFont>(
    "TColorLastFont", "TTestFont",
    {PropColor("Color", &TColorLastFont::Color, &TColorLastFont::SetColor, clWindowText).PlacedHere()});

TEST(TypInfo, APropertyDeclaredAgainInItsOwnPlaceMovesThere)
{
  TColorLastFont F;
  const std::vector<const TPropInfo*> Props = GetPropList(&F);
  EXPECT_EQ(Names(Props), (std::vector<String>{QStringLiteral("Name"), QStringLiteral("Size"), QStringLiteral("Style"),
                                               QStringLiteral("Color")}));
  EXPECT_EQ(Props.back(), GetPropInfo(&F, QStringLiteral("Color")));
}

TEST(TypInfo, KindsAndTypeNamesFollowTheGetters)
{
  TTestWidget W(nullptr);
  struct TCase {
    const char* Prop;
    TTypeKind Kind;
    const char* TypeName;
  };
  // Kind is the coarse group and TypeName tells its members apart: Ratio, Scale, Price and When
  // are all tkFloat but have four different names. A colour is an integer that only its type name
  // sets off from Count.
  const TCase Cases[] = {
      {"Count", tkInteger, "Integer"},
      {"Tiny", tkInteger, "ShortInt"},
      {"Word", tkInteger, "Word"},
      {"Big", tkInt64, "Int64"},
      {"UBig", tkInt64, "UInt64"},
      {"Flag", tkBoolean, "Boolean"},
      {"Shape", tkEnumeration, "TTestShape"},
      {"Styles", tkSet, "set of TTestFontStyle"},
      {"Color", tkInteger, "TColor"},
      {"Ratio", tkFloat, "Double"},
      {"Scale", tkFloat, "Single"},
      {"Price", tkFloat, "Currency"},
      {"When", tkFloat, "TDateTime"},
      {"Caption", tkUString, "string"},
      {"Raw", tkLString, "AnsiString"},
      {"Wide", tkWString, "WideString"},
      {"Font", tkClass, "TTestFont"},
      {"Items", tkClass, "TTestItems"},
      {"Lines", tkStrings, "TStrings"},
      {"OnClick", tkMethod, "TMethod"},
  };
  for (const TCase& C : Cases) {
    const TPropInfo* P = GetPropInfo(&W, QString::fromLatin1(C.Prop));
    // P is dereferenced next, so a missing property must end the test here.
    ASSERT_NE(P, nullptr) << C.Prop;
    EXPECT_EQ(P->Kind, C.Kind) << C.Prop;
    EXPECT_EQ(P->TypeName(), QString::fromLatin1(C.TypeName)) << C.Prop;
  }
}

TEST(TypInfo, TextOfEveryScalarKindRoundTrips)
{
  TTestWidget W(nullptr);
  struct TCase {
    const char* Prop;
    const char* In;
    const char* Out;
  };
  // Out differs from In where writing settles on one form. "$10" is hexadecimal and comes back as
  // 16, names regain their declared case, and set elements come back in a fixed order without
  // spaces. clDkGray is a second name for the value written as clGray. Price keeps four decimals,
  // so 1.23456 becomes 1.2346 and 0.00001 becomes 0.
  const TCase Cases[] = {
      {"Count", "-123", "-123"},
      {"Count", "$10", "16"},
      {"Tiny", "-128", "-128"},
      {"Word", "65535", "65535"},
      {"Big", "-9000000000", "-9000000000"},
      {"UBig", "18446744073709551615", "18446744073709551615"},
      {"Flag", "true", "True"},
      {"Shape", "TSSQUARE", "tsSquare"},
      {"Styles", "[fsItalic, fsBold]", "[fsBold,fsItalic]"},
      {"Styles", "[]", "[]"},
      {"Color", "clRed", "clRed"},
      {"Color", "clDkGray", "clGray"},
      {"Color", "1193046", "1193046"},
      {"Ratio", "2.5", "2.5"},
      {"Price", "1.23456", "1.2346"},
      {"Price", "0.00001", "0"},
      {"Caption", "x y", "x y"},
      {"Raw", "abc", "abc"},
  };
  // The same widget serves all rows, so each row overwrites what an earlier one left in the
  // property.
  for (const TCase& C : Cases) {
    const TPropInfo* P = GetPropInfo(&W, QString::fromLatin1(C.Prop));
    SetPropText(&W, P, QString::fromLatin1(C.In));
    EXPECT_EQ(GetPropText(&W, P), QString::fromLatin1(C.Out)) << C.Prop << " " << C.In;
  }
}

TEST(TypInfo, ValuesOutsideTheTypeAreRefused)
{
  TTestWidget W(nullptr);
  struct TCase {
    const char* Prop;
    const char* Text;
    const char* Message;
  };
  // The numbers lie just outside their types: Tiny ends at 127 and Word starts at 0. 4294967296 is
  // 2 to the power of 32, which a plain cast to 32 bits would turn into 0 without any error. An
  // unknown element is named in the message, as is a read-only property.
  const TCase Cases[] = {
      {"Tiny", "128", "Invalid property value"},
      {"Word", "-1", "Invalid property value"},
      {"Count", "4294967296", "Invalid property value"},
      {"Shape", "tsHexagon", "Invalid property element: tsHexagon"},
      {"Shape", "3", "Invalid property value"},
      {"Styles", "[fsBold,fsShadow]", "Invalid property element: fsShadow"},
      {"ReadOnlyValue", "1", "Property ReadOnlyValue is read-only"},
      {"Font", "x", "Invalid property type"},
  };
  for (const TCase& C : Cases) {
    const TPropInfo* P = GetPropInfo(&W, QString::fromLatin1(C.Prop));
    try {
      SetPropText(&W, P, QString::fromLatin1(C.Text));
      // Reached only when nothing was thrown; without it an accepted value would pass unnoticed.
      ADD_FAILURE() << C.Prop << " accepted " << C.Text;
    } catch (const EPropertyError& E) {
      EXPECT_EQ(E.Message(), QString::fromLatin1(C.Message)) << C.Prop;
    }
  }
  // The refused texts must leave no trace: both properties still hold their starting values.
  EXPECT_EQ(W.Tiny(), 0);
  EXPECT_EQ(W.Shape(), tsCircle);
  // Text that is no number at all fails in the conversion, with a different exception from a
  // number that is out of range.
  EXPECT_THROW(SetPropText(&W, GetPropInfo(&W, QStringLiteral("Count")), QStringLiteral("12x")), EConvertError);
}

TEST(TypInfo, DottedPathsWalkNestedObjectsAndCollectionItems)
{
  TTestWidget W(nullptr);
  // Makes two items, which paths address from zero as Item0 and Item1.
  W.Items()->Add();
  static_cast<TTestItem*>(W.Items()->Add())->SetCaption(QStringLiteral("second"));
  SetPropText(&W, QStringLiteral("Font.Size"), QStringLiteral("12"));
  EXPECT_EQ(W.Font()->Size(), 12);
  EXPECT_EQ(GetPropText(&W, QStringLiteral("Items.Item1.Caption")), QStringLiteral("second"));
  // The item name is matched without regard to case, and 7.6 is rounded to 8, not cut to 7.
  SetPropValue(&W, QStringLiteral("Items.item0.Value"), QVariant(7.6));
  EXPECT_EQ(W.Items()->Item(0)->Value(), 8);
  // Halves go to the even neighbour, as a number animation's steps do.
  for (const auto& [Given, Stored] : {std::pair{6.5, 6}, std::pair{7.5, 8}, std::pair{-2.5, -2}}) {
    SetPropValue(&W, QStringLiteral("Items.item0.Value"), QVariant(Given));
    EXPECT_EQ(W.Items()->Item(0)->Value(), Stored) << Given;
  }

  struct TCase {
    const char* Path;
    const char* Message;
  };
  // Each path breaks for its own reason: Font has no such property, Caption is a string and not an
  // object to step into, Item2 is one past the two items, and Buddy is still unset. Only the first
  // message quotes the path.
  const TCase Bad[] = {
      {"Font.Bogus", "Property Font.Bogus does not exist"},
      {"Caption.Length", "Invalid property path"},
      {"Items.Item2.Caption", "Invalid property path"},
      {"Buddy.Name", "Invalid property path"},
  };
  for (const TCase& C : Bad) {
    try {
      GetPropText(&W, QString::fromLatin1(C.Path));
      ADD_FAILURE() << C.Path;
    } catch (const EPropertyError& E) {
      EXPECT_EQ(E.Message(), QString::fromLatin1(C.Message)) << C.Path;
    }
    // FindPropPath takes the instance by reference and may move it, so each path starts from a
    // pointer of its own.
    TPersistent* Obj = &W;
    EXPECT_EQ(FindPropPath(Obj, QString::fromLatin1(C.Path)), nullptr) << C.Path;
    EXPECT_EQ(Obj, &W) << "a failed walk leaves the instance as it was";
  }
  // On success Obj is moved to the object that holds the last property of the path, here the
  // second item. The property returned has to be used with that object, not with W.
  TPersistent* Obj = &W;
  const TPropInfo* P = FindPropPath(Obj, QStringLiteral("Items.Item1.Caption"));
  ASSERT_NE(P, nullptr);
  EXPECT_EQ(Obj, W.Items()->Items(1));
}

TEST(TypInfo, VariantsPreferNamesWhenAsked)
{
  TTestWidget W(nullptr);
  W.SetShape(tsTriangle);
  // Sets bits 0 and 2, which read back as fsBold and fsUnderline.
  W.SetStyles(0b0101);
  EXPECT_EQ(GetPropValue(&W, QStringLiteral("Shape")).toString(), QStringLiteral("tsTriangle"));
  // Passing false asks for the ordinal instead of the name: tsTriangle is 2.
  EXPECT_EQ(GetPropValue(&W, QStringLiteral("Shape"), false).toLongLong(), 2);
  EXPECT_EQ(GetPropValue(&W, QStringLiteral("Styles")).toString(), QStringLiteral("[fsBold,fsUnderline]"));
  SetPropValue(&W, QStringLiteral("Shape"), QVariant(QStringLiteral("tsSquare")));
  EXPECT_EQ(W.Shape(), tsSquare);
  SetPropValue(&W, QStringLiteral("Flag"), QVariant(true));
  EXPECT_TRUE(W.Flag());
  // An integer variant is converted for a floating-point property.
  SetPropValue(&W, QStringLiteral("Ratio"), QVariant(3));
  EXPECT_EQ(W.Ratio(), 3.0);
  // A number is accepted only if it stands for an element, and 9 does not.
  EXPECT_THROW(SetPropValue(&W, QStringLiteral("Shape"), QVariant(9)), EPropertyError);
}

TEST(TypInfo, ObjectsAndEventsAreTypeChecked)
{
  TTestRoot Root(nullptr);
  // Both objects are owned by Root and go with it at the end of the test, so neither is deleted
  // here.
  auto* W = new TTestWidget(&Root);
  auto* Other = new TTestPanel(&Root);
  const TPropInfo* Buddy = GetPropInfo(W, QStringLiteral("Buddy"));
  SetObjectProp(W, Buddy, Other);
  EXPECT_EQ(W->Buddy(), Other);
  const TPropInfo* FontProp = GetPropInfo(W, QStringLiteral("Font"));
  // The same object that Buddy took is refused by Link, because a property takes only objects of
  // its declared class.
  EXPECT_THROW(SetObjectProp(W, GetPropInfo(W, QStringLiteral("Link")), Other), EPropertyError);
  EXPECT_EQ(GetObjectProp(W, FontProp), W->Font());

  const TPropInfo* Click = GetPropInfo(W, QStringLiteral("OnClick"));
  // An event without a handler reads as an empty std::any, not as one holding an empty function.
  EXPECT_FALSE(GetMethodProp(W, Click).has_value());
  int32_t Calls = 0;
  // The handler travels in a std::any, so its type must be exactly the event's. The
  // std::function<void()> below is callable too, but is refused for having another signature.
  SetMethodProp(W, Click, TNotifyEvent([&Calls](TObject*) { ++Calls; }));
  W->OnClick(W);
  EXPECT_EQ(Calls, 1);
  EXPECT_TRUE(GetMethodProp(W, Click).has_value());
  EXPECT_THROW(SetMethodProp(W, Click, std::function<void()>([] {})), EPropertyError);
  // An empty std::any is the way to detach a handler.
  SetMethodProp(W, Click, std::any());
  EXPECT_FALSE(static_cast<bool>(W->OnClick));
}

TEST(TypInfo, DefaultsAndStoredTests)
{
  TTestWidget W(nullptr);
  const TPropInfo* Scale = GetPropInfo(&W, QStringLiteral("Scale"));
  const TPropInfo* Always = GetPropInfo(&W, QStringLiteral("Always"));
  const TPropInfo* Hidden = GetPropInfo(&W, QStringLiteral("Hidden"));
  const TPropInfo* Name = GetPropInfo(&W, QStringLiteral("Name"));
  EXPECT_TRUE(IsDefaultPropValue(&W, Scale));
  W.SetScale(2);
  EXPECT_FALSE(IsDefaultPropValue(&W, Scale));
  EXPECT_FALSE(IsDefaultPropValue(&W, Always)) << "no declared default: never default";
  // Whether Hidden is stored is asked of the instance at each call, so the answer turns as soon as
  // ShowHidden is set.
  EXPECT_FALSE(IsStoredProp(&W, Hidden));
  W.ShowHidden = true;
  EXPECT_TRUE(IsStoredProp(&W, Hidden));
  // Name is a listed property like the others, yet it is never to be stored on this widget.
  EXPECT_FALSE(IsStoredProp(&W, Name));
}

TEST(ClassRegistry, FindsCreatesAndUnregistersByName)
{
  // Classes are found without regard to case, while ClassName gives the declared spelling.
  const TClassInfo* Widget = FindClass(QStringLiteral("ttestwidget"));
  ASSERT_NE(Widget, nullptr);
  EXPECT_EQ(Widget->ClassName(), QStringLiteral("TTestWidget"));
  EXPECT_EQ(Widget->ClassParent()->ClassName(), QStringLiteral("TComponent"));
  EXPECT_TRUE(Widget->InheritsFrom(QStringLiteral("TPersistent")));
  EXPECT_FALSE(Widget->InheritsFrom(FindClass(QStringLiteral("TTestPanel"))));
  EXPECT_EQ(ClassInfoFor<TTestWidget>(), Widget);

  TTestRoot Root(nullptr);
  // Creates the object from its description alone. Root becomes its owner and frees it, so Made
  // must not be used after Root is gone.
  TComponent* Made = Widget->CreateComponent(&Root);
  EXPECT_EQ(Made->Owner(), &Root);
  EXPECT_NE(dynamic_cast<TTestWidget*>(Made), nullptr);
  EXPECT_EQ(ClassInfoOf(Made), Widget);

  // The two look-ups differ in failure: GetClass returns null for an unknown name, FindClass
  // throws.
  EXPECT_EQ(GetClass(QStringLiteral("TNothing")), nullptr);
  try {
    FindClass(QStringLiteral("TNothing"));
    ADD_FAILURE();
  } catch (const EClassNotFound& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("Class TNothing not found"));
  }
  // A class may be described without being creatable. TTestFont fails for another reason: it is
  // published, but it is no component.
  EXPECT_FALSE(FindClass(QStringLiteral("TCollection"))->CanCreate());
  EXPECT_THROW(FindClass(QStringLiteral("TTestFont"))->CreateComponent(&Root), EFilerError);

  // Removes the class from look-up by name only.
  UnRegisterClass(Widget);
  EXPECT_EQ(GetClass(QStringLiteral("TTestWidget")), nullptr);
  EXPECT_EQ(ClassInfoOf(Made), Widget) << "an existing object keeps its properties";
  // Later tests find this class by name, so it has to go back in. Registering it a second time is
  // accepted and changes nothing.
  RegisterClass(Widget);
  RegisterClass(Widget);
  EXPECT_EQ(GetClass(QStringLiteral("TTestWidget")), Widget);
}

// A subclass that declares nothing streams as its declared ancestor; an
// unrelated class that merely shares a declared name is no instance of it.
class TQuietWidget : public TTestWidget {
public:
  using TTestWidget::TTestWidget;
};
class TNamesakeOfWidget : public TComponent {
public:
  using TComponent::TComponent;
  String ClassName() const override { return QStringLiteral("TTestWidget"); }
};

TEST(ClassRegistry, AnObjectIsKnownByItsNameOnlyWhenItIsOfThatClass)
{
  const TClassInfo* Widget = FindClass(QStringLiteral("TTestWidget"));
  TQuietWidget Quiet(nullptr);
  // TQuietWidget does not override ClassName, so it reports TTestWidget, and it really derives
  // from that class. Both have to hold.
  EXPECT_EQ(ClassInfoOf(&Quiet), Widget);
  TNamesakeOfWidget Namesake(nullptr);
  EXPECT_EQ(ClassInfoOf(&Namesake), nullptr) << "its properties are not the widget's";
  EXPECT_EQ(GetPropInfo(&Namesake, QStringLiteral("Caption")), nullptr);
}

// A widget class of another unit: same name, a property of its own.
class TOtherUnitWidget : public TComponent {
public:
  using TComponent::TComponent;
  String ClassName() const override { return QStringLiteral("TTestWidget"); }
  int32_t Depth() const { return FDepth; }
  void SetDepth(int32_t Value) { FDepth = Value; }

private:
  int32_t FDepth = 0;
};

TEST(ClassRegistry, AClassOfAnotherUnitOfTheSameNameKeepsItsOwnProperties)
{
  // Published inside the test, which runs after all namespace-scope publishing. Up there, the
  // order against a class published in another source file would not be fixed, and this one might
  // get the name first.
  const TClassInfo& OtherUnitWidgetClass = PublishClass<TOtherUnitWidget>(
      "TTestWidget", "TComponent", {PropInt("Depth", &TOtherUnitWidget::Depth, &TOtherUnitWidget::SetDepth, 0)});
  const TClassInfo* Widget = FindClass(QStringLiteral("TTestWidget"));
  EXPECT_NE(Widget, &OtherUnitWidgetClass) << "look-ups by name keep finding the first";
  EXPECT_EQ(FindClassInfo(QStringLiteral("TTestWidget")), Widget);
  TOtherUnitWidget Other(nullptr);
  // Both classes report the same ClassName, so only the C++ type of the object can tell their
  // descriptions apart.
  EXPECT_EQ(ClassInfoOf(&Other), &OtherUnitWidgetClass);
  EXPECT_NE(GetPropInfo(&Other, QStringLiteral("Depth")), nullptr);
  EXPECT_EQ(GetPropInfo(&Other, QStringLiteral("Caption")), nullptr);
  TTestWidget Own(nullptr);
  EXPECT_EQ(ClassInfoOf(&Own), Widget);
  const std::vector<const TClassInfo*> All = GetRegisteredClasses();
  // The second holder of the name is missing from the list of registered classes too; it is
  // reached only through its objects.
  EXPECT_EQ(std::find(All.begin(), All.end(), &OtherUnitWidgetClass), All.end());
}

TEST(ClassRegistry, ANameBelongsToOneClass)
{
  const TClassInfo* Panel = FindClass(QStringLiteral("TTestPanel"));
  // Filled in by hand so that name and type disagree: the name is the panel's, the type is
  // TTestChild. Unlike publishing a second class of the same name, registering one explicitly is
  // an error.
  TClassInfo::TDeclaration D;
  D.Name = QStringLiteral("TTestPanel");
  D.ParentName = QStringLiteral("TComponent");
  D.Type = &typeid(TTestChild);
  // Lives only until the end of this test, while RegisterClass is given its address, so the
  // refusal below also keeps a dangling pointer out of the registry.
  const TClassInfo Impostor(std::move(D));
  try {
    RegisterClass(&Impostor);
    ADD_FAILURE();
  } catch (const EFilerError& E) {
    EXPECT_EQ(E.Message(), QStringLiteral("A class named TTestPanel already exists"));
  }
  // The failed attempt must not displace the class that had the name first.
  EXPECT_EQ(GetClass(QStringLiteral("TTestPanel")), Panel);
  // With an argument, the list is narrowed to classes that inherit from it. The panel therefore
  // shows up among the components but not among the collection items.
  const std::vector<const TClassInfo*> Components = GetRegisteredClasses(FindClass(QStringLiteral("TComponent")));
  EXPECT_NE(std::find(Components.begin(), Components.end(), Panel), Components.end());
  for (const TClassInfo* C : Components)
    EXPECT_TRUE(C->InheritsFrom(QStringLiteral("TComponent"))) << C->ClassName().toStdString();
  const std::vector<const TClassInfo*> Items = GetRegisteredClasses(FindClass(QStringLiteral("TCollectionItem")));
  EXPECT_NE(std::find(Items.begin(), Items.end(), FindClass(QStringLiteral("TTestItem"))), Items.end());
  EXPECT_EQ(std::find(Items.begin(), Items.end(), Panel), Items.end());
}

TEST(Colors, NamesAndNumbers)
{
  struct TCase {
    TColor Color;
    const char* Text;
  };
  // A colour without a name is written as "$" and eight hexadecimal digits, leading zeros
  // included. A property's text gives the same 0x00123456 in decimal, as 1193046.
  const TCase Cases[] = {
      {clRed, "clRed"},   {clNone, "clNone"},        {clDefault, "clDefault"},  {clBtnFace, "clBtnFace"},
      {clGray, "clGray"}, {0x00123456, "$00123456"}, {0xFF00001F, "$FF00001F"},
  };
  for (const TCase& C : Cases) {
    // 0xFF00001F does not fit a positive int32_t, so the value is cast to the signed type on the
    // way in and back to TColor for the comparison.
    EXPECT_EQ(ColorToString(static_cast<int32_t>(C.Color)), QString::fromLatin1(C.Text));
    EXPECT_EQ(static_cast<TColor>(StringToColor(QString::fromLatin1(C.Text))), C.Color) << C.Text;
  }
  EXPECT_EQ(static_cast<TColor>(StringToColor(QStringLiteral("CLWHITE"))), clWhite);
  // A second name is understood when reading: clLtGray gives the same value as clSilver.
  EXPECT_EQ(static_cast<TColor>(StringToColor(QStringLiteral("clLtGray"))), clSilver);
  EXPECT_THROW(StringToColor(QStringLiteral("clPlaid")), EConvertError);
}

} // namespace
