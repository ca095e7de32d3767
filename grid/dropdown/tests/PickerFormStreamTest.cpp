// The pickers as form files keep them: what the application set on a
// picker (its items, its list look, its settings) is there again when the
// form is read back, after the list was opened once.
#include "PickerHost.h"

#include "grid/dropdown/RurColorPickerDropDown.h"
#include "grid/dropdown/RurDetailDropDown.h"
#include "grid/dropdown/RurImagePickerDropDown.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Filer.h"
#include "platform/Graphics.h"
#include "platform/ObjectText.h"
#include "platform/TypInfo.h"
#include "rtl/Streams.h"

#include <functional>
#include <memory>

namespace {

// Writes the host's form (the picker named "Picker" on it) and reads it
// into a fresh form; the picker read back, and the form's text.
template <class TPicker>
TPicker* WrittenAndRead(TPickerHost<TPicker>& H, TForm& Into, String& Text)
{
  // The names matter to the round trip: the picker is found in the form read back by looking up
  // "Picker", so this name and the lookup below must match.
  H.Form->SetName(QStringLiteral("Setup"));
  H.Edit->SetName(QStringLiteral("Picker"));
  // Opening and closing the list before writing puts the drop-down part through its use first, so
  // the callers can check that it leaves no trace in the form's text. Escape must also leave the
  // item index as the test set it, because the callers compare it afterwards.
  H.Key(Qt::Key_F4);
  EXPECT_TRUE(H.Open());
  H.Key(Qt::Key_Escape);
  TMemoryStream S;
  WriteComponentToStream(S, H.Form.get());
  TMemoryStream Dump;
  // Writing leaves the position at the end of the stream, so it goes back to 0 before the
  // conversion to text, and once more before the form is read, since the conversion consumes the
  // same bytes.
  S.SetPosition(0);
  ObjectBinaryToText(S, Dump);
  // The text is filled in before the form is read, so a caller can print it when the picker does
  // not come back. The length is passed because the dump is raw memory with no terminator to rely
  // on.
  Text = QString::fromUtf8(reinterpret_cast<const char*>(Dump.Memory()), static_cast<int>(Dump.Size()));
  S.SetPosition(0);
  ReadComponentFromStream(S, &Into);
  // Null stands for two failures, no component of that name or one of another class, so callers
  // assert on the result before using it. The picker belongs to Into and must not be used after
  // that form is gone.
  return dynamic_cast<TPicker*>(Into.FindComponent(QStringLiteral("Picker")));
}

// Counterpart of SetLook: the three values here and there must change together. Text is added to
// the failure message.
void ExpectLook(const TItemAppearance* A, const std::string& Text)
{
  // The three colour bytes differ from each other, so a swapped byte order would show: 0x102030
  // would come back as 0x302010.
  EXPECT_EQ(A->ColorHot(), TColor(0x00102030)) << Text;
  EXPECT_EQ(A->BorderColorSelected(), TColor(0x00405060)) << Text;
  EXPECT_EQ(A->Font()->Size(), 13) << Text;
}

void SetLook(TItemAppearance* A)
{
  A->SetColorHot(0x00102030);
  A->SetBorderColorSelected(0x00405060);
  A->Font()->SetSize(13);
}

} // namespace

// Sends a picker with two items through WrittenAndRead, where item 0 has no picture and item 1 has
// one, so both cases are checked in one form.
TEST(PickerFormStream, DetailPicker)
{
  TPickerHost<TRurDetailDropDown> H;
  for (const char* C : {"Echo sounder", "Side scan"}) {
    TDetailItem* I = H.Edit->Items()->Add();
    I->SetCaption(QString::fromLatin1(C));
    I->SetNotes(QStringLiteral("<b>port</b>"));
  }
  // The second item carries a picture of its own, 4 by 3 pixels, green.
  TBitmap Sonar;
  // The bitmap gets its size before anything is painted, as there are no pixels to fill until
  // then. The rectangle's right and bottom edges are exclusive, so 0, 0, 4, 3 covers columns 0 to
  // 3 and rows 0 to 2.
  Sonar.SetSize(4, 3);
  Sonar.Canvas()->Brush()->SetColor(0x00FF00);
  Sonar.Canvas()->FillRect(TRect{0, 0, 4, 3});
  H.Edit->Items()->Items(1)->Image()->SetGraphic(&Sonar);
  // Set after the items are added, so that index 1 names an existing item.
  H.Edit->SetItemIndex(1);
  H.Edit->SetItemHeight(30);
  H.Edit->SetImageVAlign(taAlignBottom);
  H.Edit->SetLayout(ilCaptionTop);
  H.Edit->NotesFont()->SetSize(7);
  SetLook(H.Edit->ItemAppearance());
  TForm Into(nullptr);
  String Text;
  auto* Read = WrittenAndRead(H, Into, Text);
  ASSERT_NE(Read, nullptr) << Text.toStdString();
  // Had the opened list been written as a child of the picker or the form, its class name would
  // stand in the text.
  EXPECT_FALSE(Text.contains(QStringLiteral("TRurCustomItemSelector"))) << "the list is the picker's own part";
  // Stops the test on a wrong count, because Items(1) is used right below.
  ASSERT_EQ(Read->Items()->Count(), 2);
  EXPECT_EQ(Read->Items()->Items(1)->Caption(), QStringLiteral("Side scan"));
  TPicture* Picture = Read->Items()->Items(1)->Image();
  ASSERT_NE(Picture->Graphic(), nullptr) << "an item's own picture travels with the form";
  EXPECT_EQ(Picture->Width(), 4);
  EXPECT_EQ(Picture->Height(), 3);
  // Column 2, row 1 lies inside the 4 by 3 picture, so this checks that the pixels came back and
  // not just the size.
  EXPECT_EQ(Picture->Bitmap()->Canvas()->Pixel(2, 1), TColor(0x00FF00));
  EXPECT_EQ(Read->Items()->Items(0)->Image()->Graphic(), nullptr) << "an item without one stays without";
  EXPECT_EQ(Read->ItemIndex(), 1);
  EXPECT_EQ(Read->ItemHeight(), 30);
  EXPECT_EQ(Read->ImageVAlign(), taAlignBottom);
  EXPECT_EQ(Read->Layout(), ilCaptionTop);
  EXPECT_EQ(Read->NotesFont()->Size(), 7);
  ExpectLook(Read->ItemAppearance(), Text.toStdString());
  // Looks the properties up by name at run time; this covers their being published, not a value
  // carried through the stream.
  for (const char* Name : {"OnSelect", "OnDrawSelectedImage", "CaptionFont"})
    EXPECT_TRUE(IsPublishedProp(Read, QString::fromLatin1(Name))) << Name;
}

TEST(PickerFormStream, ColourPicker)
{
  TPickerHost<TRurColorPickerDropDown> H;
  // Starts from an empty list, so that the count of 3 and the index 2 checked below refer to the
  // colours added here.
  H.Edit->Colors()->Clear();
  for (const TColor C : {TColor(0x0000FF), TColor(0x00FF00), TColor(0xFF0000)}) {
    TColorItem* I = H.Edit->Colors()->Add();
    I->SetColor(C);
    // Six hexadecimal digits padded with zeros: 0x0000FF gives "c0000ff" and 0xFF0000 gives
    // "cff0000".
    I->SetCaption(QStringLiteral("c%1").arg(C, 6, 16, QLatin1Char('0')));
  }
  H.Edit->SetColumns(3);
  H.Edit->SetItemIndex(2);
  H.Edit->SetColorValueText(cvtRGB);
  H.Edit->SetShowText(false);
  H.Edit->SetColorBoxWidth(20);
  H.Edit->SetColorBoxBorderColor(0x00808080);
  SetLook(H.Edit->ItemAppearance());
  TForm Into(nullptr);
  String Text;
  auto* Read = WrittenAndRead(H, Into, Text);
  ASSERT_NE(Read, nullptr) << Text.toStdString();
  EXPECT_FALSE(Text.contains(QStringLiteral("TRurCustomItemSelector"))) << "the list is the picker's own part";
  ASSERT_EQ(Read->Colors()->Count(), 3);
  // The last colour also guards order and byte order: with either one reversed, 0x0000FF would
  // stand here.
  EXPECT_EQ(Read->Colors()->Items(2)->Color(), TColor(0xFF0000));
  EXPECT_EQ(Read->Columns(), 3);
  EXPECT_EQ(Read->ItemIndex(), 2);
  EXPECT_EQ(Read->ColorValueText(), cvtRGB);
  EXPECT_FALSE(Read->ShowText());
  EXPECT_EQ(Read->ColorBoxWidth(), 20);
  EXPECT_EQ(Read->ColorBoxBorderColor(), TColor(0x00808080));
  ExpectLook(Read->ItemAppearance(), Text.toStdString());
  for (const char* Name : {"OnSelect", "OnDrawSelectedColor", "OnDrawColor", "ColorSelectionStyle", "Layout"})
    EXPECT_TRUE(IsPublishedProp(Read, QString::fromLatin1(Name))) << Name;
}

TEST(PickerFormStream, ImagePicker)
{
  TPickerHost<TRurImagePickerDropDown> H;
  for (const char* C : {"Buoy", "Beacon"}) {
    TImageItem* I = H.Edit->Items()->Add();
    I->SetCaption(QString::fromLatin1(C));
    // Both items get index 4, so item 0 carries an index and a picture of its own together, while
    // item 1 has the index alone.
    I->SetImageIndex(4);
  }
  // The first item carries a picture of its own, 3 by 2 pixels, red.
  TBitmap Flag;
  Flag.SetSize(3, 2);
  Flag.Canvas()->Brush()->SetColor(0x0000FF);
  Flag.Canvas()->FillRect(TRect{0, 0, 3, 2});
  H.Edit->Items()->GetItem(0)->Image()->SetGraphic(&Flag);
  H.Edit->SetColumns(2);
  H.Edit->SetItemIndex(1);
  H.Edit->SetLayout(ilCaptionBottom);
  SetLook(H.Edit->ItemAppearance());
  TForm Into(nullptr);
  String Text;
  auto* Read = WrittenAndRead(H, Into, Text);
  ASSERT_NE(Read, nullptr) << Text.toStdString();
  EXPECT_FALSE(Text.contains(QStringLiteral("TRurCustomItemSelector"))) << "the list is the picker's own part";
  ASSERT_EQ(Read->Items()->Count(), 2);
  EXPECT_EQ(Read->Items()->GetItem(1)->Caption(), QStringLiteral("Beacon"));
  EXPECT_EQ(Read->Items()->GetItem(1)->ImageIndex(), 4);
  TPicture* Picture = Read->Items()->GetItem(0)->Image();
  ASSERT_NE(Picture->Graphic(), nullptr) << "an item's own picture travels with the form";
  EXPECT_EQ(Picture->Width(), 3);
  EXPECT_EQ(Picture->Height(), 2);
  // Column 1, row 1 is in the lower row of the 3 by 2 picture. Red is 0x0000FF here, so swapped
  // red and blue bytes would read 0xFF0000 and fail.
  EXPECT_EQ(Picture->Bitmap()->Canvas()->Pixel(1, 1), TColor(0x0000FF));
  EXPECT_EQ(Read->Items()->GetItem(1)->Image()->Graphic(), nullptr) << "an item without one stays without";
  EXPECT_EQ(Read->Columns(), 2);
  EXPECT_EQ(Read->ItemIndex(), 1);
  EXPECT_EQ(Read->Layout(), ilCaptionBottom);
  ExpectLook(Read->ItemAppearance(), Text.toStdString());
  for (const char* Name : {"OnSelect", "OnDrawSelectedImage", "OnDrawItem"})
    EXPECT_TRUE(IsPublishedProp(Read, QString::fromLatin1(Name))) << Name;
}

// The item selector itself, as a control of its own on a form.
TEST(PickerFormStream, ItemSelector)
{
  // This test builds its form without TPickerHost, so it sets up the application itself; Qt needs
  // one before any widget is created.
  EnsureQtApplication();
  TForm Form(nullptr);
  Form.SetName(QStringLiteral("Setup"));
  // The form passed to the constructor owns the selector and frees it, so there is no delete here.
  // SetParent is a separate step that places it on the form.
  auto* S = new TRurCustomItemSelector(&Form);
  S->SetParent(&Form);
  S->SetName(QStringLiteral("Swatches"));
  for (const TColor C : {TColor(0x0000FF), TColor(0x00FF00), TColor(0xFF0000)})
    S->Items()->Add()->SetColor(C);
  S->SetSelectorType(stColor);
  S->SetColumns(3);
  S->SetColorBoxWidth(9);
  S->SetItemLayout(ilCaptionLeft);
  S->SetItemIndex(2);
  SetLook(S->ItemAppearance());
  TMemoryStream Stream;
  WriteComponentToStream(Stream, &Form);
  TForm Into(nullptr);
  // One rewind is enough here, as no text is made from the stream in between.
  Stream.SetPosition(0);
  ReadComponentFromStream(Stream, &Into);
  auto* Read = dynamic_cast<TRurCustomItemSelector*>(Into.FindComponent(QStringLiteral("Swatches")));
  ASSERT_NE(Read, nullptr);
  // Items(1) below needs the full count, so a wrong one ends the test here.
  ASSERT_EQ(Read->Items()->Count(), 3);
  EXPECT_EQ(Read->Items()->Items(1)->Color(), TColor(0x00FF00));
  EXPECT_EQ(Read->SelectorType(), stColor);
  EXPECT_EQ(Read->Columns(), 3);
  EXPECT_EQ(Read->ColorBoxWidth(), 9);
  EXPECT_EQ(Read->ItemLayout(), ilCaptionLeft);
  EXPECT_EQ(Read->GetItemIndex(), 2);
  ExpectLook(Read->ItemAppearance(), "selector");
  for (const char* Name : {"OnItemSelect", "OnDrawItem", "OnItemSize", "OnResize", "Color", "Images"})
    EXPECT_TRUE(IsPublishedProp(Read, QString::fromLatin1(Name))) << Name;
}
