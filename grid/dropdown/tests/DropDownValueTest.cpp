// The drop-down edit's value: classifying text, number conversions and
// formatting, and the values that lie beyond what the types hold.
#include "DropDownHost.h"

#include "grid/base/DropDownAppearance.h"

#include "platform/Bitmap.h"
#include "platform/ClassRegistry.h"
#include "platform/Filer.h"
#include "platform/ImgList.h"
#include "platform/TypInfo.h"
#include "platform/ObjectText.h"
#include "rtl/Streams.h"

#include <cmath>
#include <limits>

namespace {

// The form written as form files hold it and read into Into; the edit
// named "Depth" as it came back.
TRurDropDown* ReadBack(TForm* From, TForm& Into)
{
  TMemoryStream S;
  WriteComponentToStream(S, From);
  S.SetPosition(0);
  ReadComponentFromStream(S, &Into);
  return dynamic_cast<TRurDropDown*>(Into.FindComponent(QStringLiteral("Depth")));
}

} // namespace

TEST(DropDownValue, ClassifiesText)
{
  using namespace RurDropDown;
  const struct {
    const char* Text;
    TValueKind Kind;
  } Cases[] = {
      {"", vkString},      {"123", vkNumeric},  {"-12", vkNumeric},  {"1,234.5", vkFloat},
      {"1,2,3", vkString}, {",123", vkString},  {"1.2.3", vkString}, {"1A", vkHex},
      {"ff", vkHex},       {"1-2-3", vkString}, {"x1", vkString},    {"1,234,567", vkFloat},
  };
  for (const auto& C : Cases)
    EXPECT_EQ(RurDropDown::IsType(QString::fromLatin1(C.Text)), C.Kind) << C.Text;
}

TEST(DropDownValue, NumberConversions)
{
  using namespace RurDropDown;
  EXPECT_EQ(HexToInt(QStringLiteral("FF")), 255u);
  EXPECT_EQ(HexToInt(QStringLiteral("ffffffff")), 0xFFFFFFFFu);
  // Nine digits wrap as unsigned 32-bit arithmetic does.
  EXPECT_EQ(HexToInt(QStringLiteral("100000001")), 1u);
  EXPECT_EQ(HexToInt(QStringLiteral("1G")), 16u);
  EXPECT_EQ(static_cast<double>(EStrToFloat(QStringLiteral("1,234.5"))), 1234.5);
  EXPECT_EQ(static_cast<double>(EStrToFloat(QStringLiteral("abc"))), 0.0);
  const long double Inf = std::numeric_limits<long double>::infinity();
  EXPECT_EQ(ClampToInt64(1e30L), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(ClampToInt64(-1e30L), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(ClampToInt64(Inf), std::numeric_limits<int64_t>::max());
  EXPECT_EQ(ClampToInt64(-Inf), std::numeric_limits<int64_t>::min());
  EXPECT_EQ(ClampToInt64(std::nanl("")), 0);
  EXPECT_EQ(ClampToInt64(-12.9L), -12);
}

TEST(DropDownValue, NewControl)
{
  TDropDownHost H;
  EXPECT_EQ(H.Edit->Width(), 200);
  EXPECT_EQ(H.Edit->Height(), 21);
  EXPECT_EQ(H.Edit->EditType(), etString);
  EXPECT_EQ(H.Edit->DropDownButtonWidth(), 17);
  EXPECT_EQ(H.Edit->Button()->Width(), 17);
  EXPECT_TRUE(H.Edit->GetText().isEmpty());
  EXPECT_EQ(H.Edit->Version(), QStringLiteral("1.4.5.10"));
  // The button sits inside the frame at the right edge, the text stops
  // before it.
  EXPECT_EQ(H.Edit->Button()->Left() + H.Edit->Button()->Width(), H.Edit->Width() - 2);
  EXPECT_LT(H.Edit->GetEditRect().Right, H.Edit->Button()->Left());
  // Below the font's minimum height the edit grows to it.
  H.Edit->SetHeight(5);
  EXPECT_EQ(H.Edit->Height(), H.Edit->GetMinHeight());
}

TEST(DropDownValue, SetTextFormatsPerType)
{
  struct Case {
    const char* Name;
    TDropDownEditType Type;
    int16_t Precision;
    const char* Set;
    const char* Shown;
    double Float;
  };
  const Case Cases[] = {
      {"float with decimals", etFloat, 2, "3", "3.00", 3},
      {"empty float", etFloat, 2, "", "0.00", 0},
      {"error stays", etFloat, 2, "Error", "Error", 0},
      {"money grouped", etMoney, 2, "1234567.891", "1,234,567.89", 1234567.89},
      {"hex upper case", etHex, 0, "ff", "FF", 255},
      {"empty numeric", etNumeric, 0, "", "0", 0},
      {"string number", etString, 0, "2.5", "2.5", 2.5},
      {"string text", etString, 0, "abc", "abc", 0},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDropDownHost H;
    H.Edit->SetEditType(C.Type);
    H.Edit->SetPrecision(C.Precision);
    H.Edit->SetText(QString::fromLatin1(C.Set));
    EXPECT_EQ(H.Edit->GetText().toStdString(), C.Shown);
    EXPECT_NEAR(static_cast<double>(H.Edit->GetFloat()), C.Float, 1e-9);
    EXPECT_FALSE(H.Edit->GetModified());
  }
}

TEST(DropDownValue, ChangingTypeOrPrecisionConverts)
{
  TDropDownHost H;
  H.Edit->SetText(QStringLiteral("abc"));
  H.Edit->SetEditType(etNumeric);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("0"));
  H.Edit->SetEditType(etFloat);
  H.Edit->SetText(QStringLiteral("1.5"));
  H.Edit->SetPrecision(2);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("1.50"));
  H.Edit->SetEditType(etPassword);
  EXPECT_EQ(H.Edit->PasswordChar(), u'*');
  EXPECT_FALSE(H.Edit->CanUndo());
}

// A new type keeps a value it can hold and starts from zero otherwise: a
// numeric edit holds digits and signs only, a float or money edit anything
// but text and hex, a hex edit digits and hex.
TEST(DropDownValue, ANewTypeKeepsOnlyAValueItHolds)
{
  struct Case {
    const char* Before;
    TDropDownEditType Type;
    const char* After;
  };
  const Case Cases[] = {
      {"-12", etNumeric, "-12"},
      {"1,234.5", etNumeric, "0"},
      {"ff", etNumeric, "0"},
      {"abc", etNumeric, "0"},
      {"1,234.5", etFloat, "1,234.5"},
      {"ff", etFloat, "0"},
      {"abc", etMoney, "0"},
      {"-7", etMoney, "-7"},
      {"12", etHex, "12"},
      {"ff", etHex, "ff"},
      {"1.5", etHex, "0"},
      {"xyz", etHex, "0"},
      {"xyz", etUppercase, "xyz"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Before << " to type " << C.Type);
    TDropDownHost H;
    H.Edit->SetText(QString::fromLatin1(C.Before));
    H.Edit->SetEditType(C.Type);
    EXPECT_EQ(H.Edit->GetText(), QString::fromLatin1(C.After));
  }
}

TEST(DropDownValue, ValuesBeyondTheIntegerRangeAreHeldAtItsEnds)
{
  TDropDownHost H;
  H.Edit->SetEditType(etHex);
  H.Edit->SetFloat(1e30);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("7FFFFFFFFFFFFFFF"));
  H.Edit->SetFloat(std::nan(""));
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("0"));
  H.Edit->SetFloat(-std::numeric_limits<double>::infinity());
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("8000000000000000"));
  // Hex digits beyond 32 bits wrap instead of overflowing.
  H.Edit->SetText(QStringLiteral("1FFFFFFFF"));
  EXPECT_EQ(static_cast<double>(H.Edit->GetFloat()), 4294967295.0);
  H.Edit->SetEditType(etMoney);
  H.Edit->SetPrecision(0);
  H.Edit->SetText(QStringLiteral("123456789012345678901234"));
  H.Edit->SetFloat(static_cast<double>(H.Edit->GetFloat()));
  EXPECT_TRUE(H.Edit->GetText().startsWith(QStringLiteral("9,223,372,036,854,775,807")))
      << H.Edit->GetText().toStdString();
}

// A hex edit shows an integer as its 32-bit pattern and a float, taken
// whole, as its 64-bit one.
TEST(DropDownValue, HexShowsIntegersIn32AndFloatsIn64Bits)
{
  struct Case {
    bool Int;
    double Value;
    const char* Shown;
  };
  const Case Cases[] = {
      {true, -1, "FFFFFFFF"},
      {true, std::numeric_limits<int32_t>::min(), "80000000"},
      {true, 255, "FF"},
      {true, 0, "0"},
      {false, -1, "FFFFFFFFFFFFFFFF"},
      {false, 255.9, "FF"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << (C.Int ? "SetInt " : "SetFloat ") << C.Value);
    TDropDownHost H;
    H.Edit->SetEditType(etHex);
    if (C.Int)
      H.Edit->SetInt(static_cast<int32_t>(C.Value));
    else
      H.Edit->SetFloat(C.Value);
    EXPECT_EQ(H.Edit->GetText(), QString::fromLatin1(C.Shown));
  }
}

// Every way a number goes into or out of the edit, per type, at the ends
// of the 32-bit range, beyond them, negative, grouped, empty and as text
// that is no number.
TEST(DropDownValue, ConversionsOfEachTypeAtTheirEdges)
{
  enum TOp { opGet, opSetInt, opSetFloat };
  struct Case {
    TDropDownEditType Type;
    int16_t Precision;
    bool Grouped; // AutoThousandSeparator
    TOp Op;
    const char* Text; // the value put in (opGet) or expected (the setters)
    double Number;    // the number expected (opGet) or put in (the setters)
  };
  const double IntMax = std::numeric_limits<int32_t>::max(), IntMin = std::numeric_limits<int32_t>::min();
  const Case Cases[] = {
      // Reading: empty, "Error" and a lone minus are 0; thousand separators
      // are taken out; text that is no number is 0.
      {etNumeric, 0, true, opGet, "", 0},
      {etNumeric, 0, true, opGet, "-", 0},
      {etNumeric, 0, true, opGet, "Error", 0},
      {etNumeric, 0, true, opGet, "-12", -12},
      {etNumeric, 0, true, opGet, "2147483648", 2147483648.0},
      {etNumeric, 0, true, opGet, "1,234", 1234},
      {etNumeric, 0, true, opGet, "12a", 0},
      {etFloat, 2, true, opGet, "-1,234.5", -1234.5},
      {etFloat, 2, true, opGet, "Error", 0},
      {etMoney, 2, true, opGet, "1,234.", 1234},
      {etMoney, 2, true, opGet, "-", 0},
      {etMoney, 2, true, opGet, ".", 0},
      {etMoney, 2, true, opGet, "-9,876.50", -9876.5},
      {etHex, 0, true, opGet, "", 0},
      {etHex, 0, true, opGet, "7FFFFFFF", IntMax},
      {etHex, 0, true, opGet, "ff", 255},
      {etHex, 0, true, opGet, "G1", 1},
      {etString, 0, true, opGet, "-2.5", -2.5},
      {etUppercase, 0, true, opGet, "12", 0},
      {etRange, 0, true, opGet, "1-5", 0},
      // Integers: decimal, money grouped, hex as its 32-bit pattern; the
      // other types keep their text.
      {etNumeric, 0, true, opSetInt, "2147483647", IntMax},
      {etNumeric, 0, true, opSetInt, "-2147483648", IntMin},
      {etFloat, 2, true, opSetInt, "-5.00", -5},
      {etFloat, 2, true, opSetInt, "-2147483648.00", IntMin},
      {etMoney, 2, true, opSetInt, "1,234,567.00", 1234567},
      {etMoney, 2, true, opSetInt, "-2,147,483,648.00", IntMin},
      {etMoney, 0, false, opSetInt, "-1234567", -1234567},
      {etHex, 0, true, opSetInt, "7FFFFFFF", IntMax},
      {etHex, 0, true, opSetInt, "80000000", IntMin},
      {etString, 0, true, opSetInt, "kept", 42},
      {etUppercase, 0, true, opSetInt, "KEPT", 42},
      // Floats: the precision's decimals ("n" groups them for a numeric
      // edit), the general format for a negative precision, money grouped
      // only with AutoThousandSeparator.
      {etFloat, 2, true, opSetFloat, "1234.57", 1234.5678},
      {etFloat, 2, true, opSetFloat, "-0.50", -0.5},
      {etFloat, -1, true, opSetFloat, "1234.5678", 1234.5678},
      {etFloat, -1, true, opSetFloat, "1E20", 1e20},
      {etFloat, -1, true, opSetFloat, "1E-5", 0.00001},
      {etString, 0, true, opSetFloat, "3", 2.5},
      {etNumeric, 0, true, opSetFloat, "1,234,567", 1234567.4},
      {etMoney, 2, true, opSetFloat, "-1,234.50", -1234.5},
      {etMoney, 2, false, opSetFloat, "1234567.89", 1234567.891},
      {etHex, 0, true, opSetFloat, "FFFFFFFF", 4294967295.0},
      {etHex, 0, true, opSetFloat, "FFFFFFFFFFFFFFFE", -2},
      {etRange, 0, true, opSetFloat, "1-5", 7},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(testing::Message() << "type " << C.Type << ", precision " << C.Precision << ", op " << C.Op << ", "
                                    << C.Text << ", " << C.Number);
    TDropDownHost H;
    H.Edit->SetEditType(C.Type);
    H.Edit->SetPrecision(C.Precision);
    H.Edit->SetAutoThousandSeparator(C.Grouped);
    H.Edit->SetModified(false);
    switch (C.Op) {
    case opGet:
      H.Edit->SetTextDirect(QString::fromLatin1(C.Text));
      EXPECT_EQ(static_cast<double>(H.Edit->GetFloat()), C.Number);
      break;
    case opSetInt:
    case opSetFloat: {
      // Types the setters do not write keep the text they had; the others
      // start from a text that is none of the expected ones.
      const bool Keeps = C.Type == etString ? C.Op == opSetInt : C.Type == etUppercase || C.Type == etRange;
      H.Edit->SetTextDirect(Keeps ? QString::fromLatin1(C.Text) : QStringLiteral("9"));
      if (C.Op == opSetInt)
        H.Edit->SetInt(static_cast<int32_t>(C.Number));
      else
        H.Edit->SetFloat(C.Number);
      EXPECT_EQ(H.Edit->GetText(), QString::fromLatin1(C.Text));
      EXPECT_TRUE(H.Edit->GetModified());
      break;
    }
    }
  }
}

TEST(DropDownValue, FormStreamsCarryTheStyles)
{
  TDropDownHost H;
  H.Edit->SetName(QStringLiteral("Depth"));
  H.Edit->SetEditType(etFloat);
  H.Edit->SetPrecision(1);
  H.Edit->SetText(QStringLiteral("12.5"));
  H.Edit->SetComponentStyle(tsWindows10);
  H.Edit->SetSelectionColorStyle(scWindowsVista);
  H.Edit->SetLabelCaption(QStringLiteral("Depth"));
  H.Edit->DropDownFooter()->SetCaption(QStringLiteral("m"));
  // Written with its form, as form files hold it.
  H.Form->SetName(QStringLiteral("Setup"));
  TMemoryStream S;
  WriteComponentToStream(S, H.Form.get());
  TMemoryStream Text;
  S.SetPosition(0);
  ObjectBinaryToText(S, Text);
  const String Dump = QString::fromUtf8(reinterpret_cast<const char*>(Text.Memory()), static_cast<int>(Text.Size()));
  EXPECT_TRUE(Dump.contains(QStringLiteral("SelectionColorStyle = 2"))) << Dump.toStdString();
  EXPECT_TRUE(Dump.contains(QStringLiteral("ZIDStyle = 20"))) << Dump.toStdString();
  EXPECT_TRUE(Dump.contains(QStringLiteral("EditType = etFloat"))) << Dump.toStdString();

  TForm Other(nullptr);
  S.SetPosition(0);
  ReadComponentFromStream(S, &Other);
  auto* Read = dynamic_cast<TRurDropDown*>(Other.FindComponent(QStringLiteral("Depth")));
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->GetComponentStyle(), tsWindows10);
  EXPECT_EQ(Read->SelectionColorStyle(), scWindowsVista);
  EXPECT_EQ(Read->EditType(), etFloat);
  EXPECT_EQ(Read->GetText(), QStringLiteral("12.5"));
  EXPECT_EQ(Read->LabelCaption(), QStringLiteral("Depth"));
  EXPECT_EQ(Read->DropDownFooter()->Caption(), QStringLiteral("m"));
}

// The button colours, the glyph and the image list of the header and footer
// are settings a form designer makes; a form file that drops them gives the
// read-back edit the style's colours and no images.
TEST(DropDownValue, ButtonAndImageSettingsTravelWithTheForm)
{
  TDropDownHost H;
  H.Form->SetName(QStringLiteral("Setup"));
  H.Edit->SetName(QStringLiteral("Depth"));
  auto* Icons = new TImageList(H.Form.get());
  Icons->SetName(QStringLiteral("Icons"));
  H.Edit->SetImages(Icons);
  H.Edit->ButtonAppearance()->SetColorHot(0x123456);
  H.Edit->ButtonAppearance()->SetBorderColorDown(0x00AA00);
  H.Edit->ButtonAppearance()->SetGradient(RurDropDown::gdHorizontal);
  TBitmap Glyph;
  Glyph.SetSize(5, 3);
  H.Edit->SetDropDownButtonGlyph(&Glyph);
  TForm Other(nullptr);
  auto* OtherIcons = new TImageList(&Other);
  OtherIcons->SetName(QStringLiteral("Icons"));
  auto* Read = ReadBack(H.Form.get(), Other);
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->Images(), OtherIcons);
  EXPECT_EQ(Read->ButtonAppearance()->ColorHot(), TColor(0x123456));
  EXPECT_EQ(Read->ButtonAppearance()->BorderColorDown(), TColor(0x00AA00));
  EXPECT_EQ(Read->ButtonAppearance()->Gradient(), RurDropDown::gdHorizontal);
  ASSERT_NE(Read->DropDownButtonGlyph(), nullptr);
  EXPECT_EQ(Read->DropDownButtonGlyph()->Width(), 5);
  EXPECT_EQ(Read->DropDownButtonGlyph()->Height(), 3);
}

// The header's and footer's buttons and layout are designer settings too:
// each button's caption, image, size, state and modal result, the strips'
// height, visibility, gradient direction, border width, button side and
// the footer's size grip come back from the form file.
TEST(DropDownValue, StripSettingsTravelWithTheForm)
{
  TDropDownHost H;
  H.Form->SetName(QStringLiteral("Setup"));
  H.Edit->SetName(QStringLiteral("Depth"));
  THeaderButton* Help = H.Edit->DropDownHeader()->Buttons()->Add();
  Help->SetCaption(QStringLiteral("Help"));
  Help->SetImageIndex(3);
  Help->SetWidth(40);
  Help->SetHeight(15);
  Help->SetEnabled(false);
  TFooterButton* Ok = H.Edit->DropDownFooter()->Buttons()->Add();
  Ok->SetCaption(QStringLiteral("OK"));
  Ok->SetModalResult(mrOk);
  H.Edit->DropDownHeader()->SetHeight(30);
  H.Edit->DropDownHeader()->SetVisible(false);
  H.Edit->DropDownHeader()->SetGradientDirection(RurDropDown::gdHorizontal);
  H.Edit->DropDownFooter()->SetBorderWidth(0);
  H.Edit->DropDownFooter()->SetButtonAlignment(baLeft);
  H.Edit->DropDownFooter()->SetSizeGrip(false);
  TForm Other(nullptr);
  auto* Read = ReadBack(H.Form.get(), Other);
  ASSERT_NE(Read, nullptr);
  ASSERT_EQ(Read->DropDownHeader()->Buttons()->Count(), 1);
  const THeaderButton* B = Read->DropDownHeader()->Buttons()->Items(0);
  EXPECT_EQ(B->Caption(), QStringLiteral("Help"));
  EXPECT_EQ(B->ImageIndex(), 3);
  EXPECT_EQ(B->Width(), 40);
  EXPECT_EQ(B->Height(), 15);
  EXPECT_FALSE(B->Enabled());
  ASSERT_EQ(Read->DropDownFooter()->Buttons()->Count(), 1);
  EXPECT_EQ(Read->DropDownFooter()->Buttons()->Items(0)->Caption(), QStringLiteral("OK"));
  EXPECT_EQ(Read->DropDownFooter()->Buttons()->Items(0)->ModalResult(), mrOk);
  EXPECT_EQ(Read->DropDownHeader()->Height(), 30);
  EXPECT_FALSE(Read->DropDownHeader()->Visible());
  EXPECT_EQ(Read->DropDownHeader()->GradientDirection(), RurDropDown::gdHorizontal);
  EXPECT_EQ(Read->DropDownFooter()->BorderWidth(), 0);
  EXPECT_EQ(Read->DropDownFooter()->ButtonAlignment(), baLeft);
  EXPECT_FALSE(Read->DropDownFooter()->SizeGrip());
}

// The control settings a form designer makes on the edit come back from
// the form file; a drop-down switched off stays off after loading, enabled
// edit or not.
TEST(DropDownValue, ControlSettingsTravelWithTheForm)
{
  TDropDownHost H;
  H.Form->SetName(QStringLiteral("Setup"));
  H.Edit->SetName(QStringLiteral("Depth"));
  H.Edit->SetAnchors(AnchorBit(akLeft) | AnchorBit(akRight));
  H.Edit->Constraints()->SetMinWidth(120);
  H.Edit->SetDropDownEnabled(false);
  TForm Other(nullptr);
  auto* Read = ReadBack(H.Form.get(), Other);
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->Anchors(), AnchorBit(akLeft) | AnchorBit(akRight));
  EXPECT_EQ(Read->Constraints()->MinWidth(), 120);
  EXPECT_TRUE(Read->Enabled());
  EXPECT_FALSE(Read->DropDownEnabled());
  EXPECT_FALSE(Read->Button()->Enabled());
}

// The edit's own settings of text case and place, edge and input method
// come back from a form file; Ctl3D taken from the form is not written.
TEST(DropDownValue, EditSettingsTravelWithTheForm)
{
  TDropDownHost H;
  H.Form->SetName(QStringLiteral("Setup"));
  H.Edit->SetName(QStringLiteral("Depth"));
  auto* Second = new TRurDropDown(H.Form.get());
  Second->SetName(QStringLiteral("Second"));
  Second->SetParent(H.Form.get());
  H.Edit->SetCharCase(ecUpperCase);
  H.Edit->SetAlignment(taRightJustify);
  H.Edit->SetCtl3D(false);
  H.Edit->SetBevelKind(bkSoft);
  H.Edit->SetBevelInner(bvNone);
  H.Edit->SetBevelEdges(BevelEdgeBit(beLeft) | BevelEdgeBit(beBottom));
  H.Edit->SetBevelWidth(2);
  H.Edit->SetImeMode(imDisable);
  H.Edit->SetImeName(QStringLiteral("Japanese"));
  TForm Other(nullptr);
  auto* Read = ReadBack(H.Form.get(), Other);
  ASSERT_NE(Read, nullptr);
  EXPECT_EQ(Read->CharCase(), ecUpperCase);
  EXPECT_EQ(Read->Alignment(), taRightJustify);
  EXPECT_FALSE(Read->Ctl3D());
  EXPECT_FALSE(Read->ParentCtl3D());
  EXPECT_EQ(Read->BevelKind(), bkSoft);
  EXPECT_EQ(Read->BevelInner(), bvNone);
  EXPECT_EQ(Read->BevelOuter(), bvLowered);
  EXPECT_EQ(Read->BevelEdges(), BevelEdgeBit(beLeft) | BevelEdgeBit(beBottom));
  EXPECT_EQ(Read->BevelWidth(), 2);
  EXPECT_EQ(Read->ImeMode(), imDisable);
  EXPECT_EQ(Read->ImeName(), QStringLiteral("Japanese"));
  auto* ReadSecond = dynamic_cast<TRurDropDown*>(Other.FindComponent(QStringLiteral("Second")));
  ASSERT_NE(ReadSecond, nullptr);
  EXPECT_TRUE(ReadSecond->ParentCtl3D());
  EXPECT_EQ(ReadSecond->BevelEdges(), AllBevelEdges);
}

// Names a form file or an object inspector looks the classes up by.
TEST(DropDownValue, PublishedNames)
{
  const struct {
    const char* Class;
    const char* Name;
  } Cases[] = {
      {"TRurDropDown", "OnDrawHeader"},
      {"TRurDropDown", "OnDrawFooter"},
      {"TRurDropDown", "OnGetHeaderText"},
      {"TRurDropDown", "OnGetFooterText"},
      {"TRurDropDown", "OnDropDownFooterButtonClick"},
      {"TRurDropDown", "ButtonAppearance"},
      {"TRurDropDown", "DropDownButtonGlyph"},
      {"TRurDropDown", "Images"},
      {"TRurDropDown", "BorderStyle"},
      {"TDropDownEditButton", "Glyph"},
      {"TDropDownEditButton", "NumGlyphs"},
      {"TDropDownEditButton", "ButtonCaption"},
      {"TDropDownEditButton", "FocusControl"},
      {"TDropDownEditButton", "OnClick"},
      {"TDropDownEditButton", "TabStop"},
      {"TDropDownEditButton", "PopupMenu"},
      {"TDropDownEditButton", "TabOrder"},
      {"TRurDropDown", "Anchors"},
      {"TRurDropDown", "BiDiMode"},
      {"TRurDropDown", "ParentBiDiMode"},
      {"TRurDropDown", "Constraints"},
      {"TRurDropDown", "PopupMenu"},
      {"TRurDropDown", "TabOrder"},
      {"TRurDropDownSpeedButton", "ButtonStyle"},
      {"TRurDropDownSpeedButton", "Etched"},
      {"TRurDropDownSpeedButton", "Focused"},
      {"TRurButtonAppearance", "ColorDisabledTo"},
      {"TRurButtonAppearance", "Gradient"},
      {"TRurButtonAppearance", "Font"},
      {"TRurDropDown", "Alignment"},
      {"TRurDropDown", "CharCase"},
      {"TRurDropDown", "Ctl3D"},
      {"TRurDropDown", "ParentCtl3D"},
      {"TRurDropDown", "BevelEdges"},
      {"TRurDropDown", "BevelInner"},
      {"TRurDropDown", "BevelKind"},
      {"TRurDropDown", "BevelOuter"},
      {"TRurDropDown", "BevelWidth"},
      {"TRurDropDown", "ImeMode"},
      {"TRurDropDown", "ImeName"},
      {"TRurDropDown", "DragCursor"},
      {"TRurDropDown", "DragKind"},
      {"TRurDropDown", "OnDragDrop"},
      {"TRurDropDown", "OnDragOver"},
      {"TRurDropDown", "OnContextPopup"},
      {"TRurDropDown", "OnMouseEnter"},
      {"TRurDropDown", "OnMouseLeave"},
      {"TDropDownEditButton", "Ctl3D"},
      {"TDropDownEditButton", "ParentCtl3D"},
      {"TDropDownEditButton", "DragCursor"},
      {"TDropDownEditButton", "DragKind"},
      {"TDropDownEditButton", "OnDragDrop"},
      {"TDropDownEditButton", "OnDragOver"},
  };
  for (const auto& C : Cases) {
    const TClassInfo* Info = FindClassInfo(QString::fromLatin1(C.Class));
    ASSERT_NE(Info, nullptr) << C.Class;
    EXPECT_NE(Info->FindProp(QString::fromLatin1(C.Name)), nullptr) << C.Class << "." << C.Name;
  }
}

// The placeholder's font style is a set of font styles in a form's text, as
// a font's own style is: written by name, and read back from names.
TEST(DropDownValue, EmptyTextStyleIsAFontStyleSetInTheFormText)
{
  TDropDownHost H;
  H.Form->SetName(QStringLiteral("Setup"));
  H.Edit->SetName(QStringLiteral("Depth"));
  H.Edit->SetEmptyTextStyle(TFontStyles(1u << fsBold | 1u << fsItalic));
  TMemoryStream S;
  WriteComponentToStream(S, H.Form.get());
  TMemoryStream Dump;
  S.SetPosition(0);
  ObjectBinaryToText(S, Dump);
  std::string Text(reinterpret_cast<const char*>(Dump.Memory()), size_t(Dump.Size()));
  EXPECT_NE(Text.find("EmptyTextStyle = [fsBold, fsItalic]"), std::string::npos) << Text;
  // A form text naming other styles reads them.
  const size_t At = Text.find("EmptyTextStyle = ");
  ASSERT_NE(At, std::string::npos);
  Text.replace(At, Text.find('\n', At) - At, "EmptyTextStyle = [fsUnderline]");
  TMemoryStream In, Bin;
  In.Write(Text.data(), int64_t(Text.size()));
  In.SetPosition(0);
  ObjectTextToBinary(In, Bin);
  Bin.SetPosition(0);
  TForm Into(nullptr);
  ReadComponentFromStream(Bin, &Into);
  auto* E = dynamic_cast<TRurDropDown*>(Into.FindComponent(QStringLiteral("Depth")));
  ASSERT_NE(E, nullptr);
  EXPECT_EQ(E->EmptyTextStyle(), TFontStyles(1u << fsUnderline));
}

// What the plain drop-down edit offers a form file beyond the usual edit
// and control settings: its own look, window, label and drop-down events;
// the clipboard events are code's alone.
TEST(DropDownValue, PublishedListOfThePlainEdit)
{
  const TClassInfo* Info = FindClassInfo(QStringLiteral("TRurDropDown"));
  ASSERT_NE(Info, nullptr);
  for (const char* Name : {"BorderColor",
                           "FocusBorderColor",
                           "EmptyText",
                           "EmptyTextFocused",
                           "EmptyTextStyle",
                           "DropDownColor",
                           "DropDownColorTo",
                           "DropDownBorderColor",
                           "DropDownBorderWidth",
                           "DropDownShadow",
                           "DropDownWidth",
                           "DropDownHeight",
                           "DropDownEnabled",
                           "DropPosition",
                           "DropDownButtonWidth",
                           "DropDownButtonHint",
                           "DropDownSizeable",
                           "EditorEnabled",
                           "DropDownButtonGlyph",
                           "Images",
                           "LabelCaption",
                           "LabelPosition",
                           "LabelMargin",
                           "LabelTransparent",
                           "LabelAlwaysEnabled",
                           "LabelFont",
                           "Version",
                           "ButtonAppearance",
                           "DropDownHeader",
                           "DropDownFooter",
                           "OnBeforeDropDown",
                           "OnDropDown",
                           "OnGetDropDownPos",
                           "OnBeforeDropUp",
                           "OnDropUp",
                           "OnDropDownHeaderButtonClick",
                           "OnDropDownFooterButtonClick",
                           "OnDrawHeader",
                           "OnDrawFooter",
                           "OnGetHeaderText",
                           "OnGetFooterText",
                           "OnLabelClick",
                           "OnLabelDblClick",
                           "Align",
                           "BorderStyle",
                           "Color",
                           "Enabled",
                           "Font",
                           "MaxLength",
                           "ReadOnly",
                           "ShowHint",
                           "TabStop",
                           "Text",
                           "Visible",
                           "ParentFont",
                           "ParentColor",
                           "ParentShowHint",
                           "DragMode",
                           "OnChange",
                           "OnClick",
                           "OnDblClick",
                           "OnEnter",
                           "OnExit",
                           "OnKeyDown",
                           "OnKeyPress",
                           "OnKeyUp",
                           "OnMouseDown",
                           "OnMouseMove",
                           "OnMouseUp",
                           "OnStartDrag",
                           "OnEndDrag"})
    EXPECT_NE(Info->FindProp(QString::fromLatin1(Name)), nullptr) << Name;
  for (const char* Name : {"OnClipboardCopy", "OnClipboardCut", "OnClipboardPaste"})
    EXPECT_EQ(Info->FindProp(QString::fromLatin1(Name)), nullptr) << Name;
}

// A button appearance on its own (as the grid's filter drop-down makes
// one) writes nothing while it keeps its stated colours.
TEST(DropDownValue, ButtonAppearanceDefaultsAreNotWritten)
{
  TRurButtonAppearance A;
  const TClassInfo* Info = FindClassInfo(QStringLiteral("TRurButtonAppearance"));
  ASSERT_NE(Info, nullptr);
  for (const TPropInfo* P : Info->AllProps())
    if (P->Kind != tkClass) {
      EXPECT_FALSE(IsStoredProp(&A, P) && !IsDefaultPropValue(&A, P)) << P->Name.toStdString();
    }
}

// The window colours a style gives (white and no gradient end for Office
// 2003 Blue, white to white with a grey border for Windows 10) differ from
// those a new edit starts with; a form file must bring them back even where
// they equal the stated defaults. So must the header and footer colours: a
// new edit's header runs 0xFFEFE3 to 0xFFD2AF with a 0xFFD2AF border, where
// a strip's stated defaults are 0xC0C0C0 to white with a black border.
TEST(DropDownValue, StyledWindowColoursTravelWithTheForm)
{
  // Button colours: Windows 10 and Office 2013 White have no gradient end
  // (clNone, the stated default, where a new edit has 0xFFDDC4).
  const struct {
    TZURStyle Style;
    TColor Color, ColorTo, Border, ButtonColorTo;
    TColor Header[3], Footer[3]; // colour, to, border
  } Cases[] = {
      {tsOffice2003Blue, 0xFFFFFF, clNone, clNone, 0xE0A57D, {0xFCE1CB, 0xE0A57D, 0}, {0xFCE1CB, 0xE0A57D, 0x962D00}},
      {tsWindows10,
       0xFFFFFF,
       0xFFFFFF,
       0xE4E3E2,
       clNone,
       {0xF7F6F5, 0xF7F6F5, 0xE4E3E2},
       {0xF7F6F5, 0xF7F6F5, 0xE4E3E2}},
      {tsOffice2013White,
       0xFFFFFF,
       clNone,
       0xD4D4D4,
       clNone,
       {0xFFFFFF, clNone, 0xD4D4D4},
       {0xFFFFFF, clNone, 0xD4D4D4}},
      {tsCustom, 0xFFFFFF, clNone, 0, 0xFFDDC4, {0xC0C0C0, 0xFFFFFF, 0}, {0xC0C0C0, 0xFFFFFF, 0}},
  };
  for (const auto& C : Cases) {
    SCOPED_TRACE(int(C.Style));
    TDropDownHost H;
    H.Form->SetName(QStringLiteral("Setup"));
    H.Edit->SetName(QStringLiteral("Depth"));
    H.Edit->SetComponentStyle(C.Style);
    if (C.Style == tsCustom) {
      H.Edit->SetDropDownColor(C.Color);
      H.Edit->SetDropDownColorTo(C.ColorTo);
      H.Edit->SetDropDownBorderColor(C.Border);
      for (TStripAppearance* A : {static_cast<TStripAppearance*>(H.Edit->DropDownHeader()),
                                  static_cast<TStripAppearance*>(H.Edit->DropDownFooter())}) {
        A->SetColor(0xC0C0C0);
        A->SetColorTo(0xFFFFFF);
        A->SetBorderColor(0);
      }
    }
    TForm Other(nullptr);
    auto* Read = ReadBack(H.Form.get(), Other);
    ASSERT_NE(Read, nullptr);
    EXPECT_EQ(Read->DropDownColor(), C.Color);
    EXPECT_EQ(Read->DropDownColorTo(), C.ColorTo);
    EXPECT_EQ(Read->DropDownBorderColor(), C.Border);
    EXPECT_EQ(Read->ButtonAppearance()->ColorTo(), C.ButtonColorTo);
    const TStripAppearance* Strips[] = {Read->DropDownHeader(), Read->DropDownFooter()};
    const TColor* Want[] = {C.Header, C.Footer};
    for (int I = 0; I < 2; ++I) {
      SCOPED_TRACE(I == 0 ? "header" : "footer");
      EXPECT_EQ(Strips[I]->Color(), Want[I][0]);
      EXPECT_EQ(Strips[I]->ColorTo(), Want[I][1]);
      EXPECT_EQ(Strips[I]->BorderColor(), Want[I][2]);
    }
  }
}
