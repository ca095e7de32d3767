// The grid's editors and their parts written with a form and read back:
// what differs from where they start or from their declared defaults travels, the rest stays out.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/edit/GridDatePicker.h"
#include "grid/edit/GridEditBtn.h"
#include "grid/edit/RurRichEdit.h"
#include "grid/edit/ZogComboBox.h"
#include "grid/edit/ZogEditBtn.h"
#include "rtl/StringList.h"
#include "platform/Filer.h"
#include "platform/Forms.h"
#include "platform/ClassRegistry.h"
#include "platform/Graphics.h"
#include "platform/TypInfo.h"
#include "platform/tests/QtTestApp.h"
#include "rtl/DateTime.h"
#include "rtl/Streams.h"

#include <gtest/gtest.h>

#include <QByteArray>

#include <memory>

namespace {

// The stream of a component in the text form, for the names in it.
QByteArray Written(TComponent* C)
{
  // The result is searched for property names and values as plain bytes, case-sensitively, so a
  // name also matches inside a longer one.
  TMemoryStream Stream;
  WriteComponentToStream(Stream, C);
  // The explicit size keeps zero bytes from ending the array early, and the array copies the
  // bytes, so it outlives Stream.
  return QByteArray(reinterpret_cast<const char*>(Stream.Memory()), static_cast<int>(Stream.Size()));
}

// Copies settings by writing From to memory and reading the bytes into To, which must already
// exist. A setting that is missing from the stream leaves To as it was, so a freshly made To is
// what shows the loss.
void Travel(TComponent* From, TComponent* To)
{
  TMemoryStream Stream;
  WriteComponentToStream(Stream, From);
  // Writing leaves the position at the end; without the rewind the read would find no data.
  Stream.SetPosition(0);
  ReadComponentFromStream(Stream, To);
}

class EditorForms : public ::testing::Test {
protected:
  void SetUp() override
  {
    // Qt needs its application object before the first widget is made.
    EnsureQtApplication();
    Form = std::make_unique<TForm>(nullptr);
    G = new TZurEvoderOzod(Form.get());
    G->SetParent(Form.get());
  }
  std::unique_ptr<TForm> Form;
  TZurEvoderOzod* G = nullptr;
};

} // namespace

// Every value is set on Out alone. In is untouched until the trip, so a match on a value other
// than its starting one must have come through the stream.
TEST_F(EditorForms, DatePickersKeepTheirSettings)
{
  auto* Out = new TGridDateTimePicker(G, G);
  Out->SetKind(dkDate);
  Out->SetTimeFormat(QStringLiteral("HH:mm"));
  Out->SetLabelCaption(QStringLiteral("Start"));
  Out->SetLabelPosition(lpTopLeft);
  Out->SetLabelMargin(7);
  Out->SetFocusLabel(true);
  // The single quotes belong to the value and must come back with it.
  Out->SetNullDateFormat(QStringLiteral("'none'"));
  Out->SetNullDateDate(EncodeDate(2000, 1, 1));
  // Times are fractions of a day: 6:00 is 0.25 and 18:00 is 0.75, hence the comparisons as doubles
  // below.
  Out->SetMinTime(EncodeTime(6, 0, 0, 0));
  Out->SetMaxTime(EncodeTime(18, 0, 0, 0));
  Out->SetAutoTab(true);
  Out->SetAutoTabToNext(false);
  Out->SetMinimumWidth(120);
  Out->SetDateTimeEx(EncodeDate(2024, 3, 15));
  auto* In = new TGridDateTimePicker(G, G);
  Travel(Out, In);
  EXPECT_EQ(In->Kind(), dkDate);
  EXPECT_EQ(In->TimeFormat(), QStringLiteral("HH:mm"));
  EXPECT_EQ(In->LabelCaption(), QStringLiteral("Start"));
  EXPECT_EQ(In->LabelPosition(), lpTopLeft);
  EXPECT_EQ(In->LabelMargin(), 7);
  EXPECT_TRUE(In->FocusLabel());
  EXPECT_EQ(In->NullDateFormat(), QStringLiteral("'none'"));
  EXPECT_DOUBLE_EQ(In->NullDateDate(), EncodeDate(2000, 1, 1));
  EXPECT_DOUBLE_EQ(In->MinTime(), EncodeTime(6, 0, 0, 0));
  EXPECT_DOUBLE_EQ(In->MaxTime(), EncodeTime(18, 0, 0, 0));
  EXPECT_TRUE(In->AutoTab());
  EXPECT_FALSE(In->AutoTabToNext());
  EXPECT_EQ(In->MinimumWidth(), 120);
  EXPECT_DOUBLE_EQ(In->GetDateEx(), EncodeDate(2024, 3, 15));
  // No setter above supplies this text; the picker puts it in the stream itself.
  EXPECT_TRUE(Written(Out).contains("1.3.2.2"));

  // A picker left as made writes none of its defaults.
  const QByteArray Fresh = Written(new TGridDateTimePicker(G, G));
  for (const char* Name : {"MinimumWidth", "LabelMargin", "LabelPosition", "AutoTabToNext"})
    EXPECT_FALSE(Fresh.contains(Name)) << Name;

  auto* Date = new TGridDatePicker(G, G);
  Date->SetWeeknumbers(true);
  Date->SetShowToday(false);
  Date->SetShowTodayCircle(false);
  auto* DateIn = new TGridDatePicker(G, G);
  Travel(Date, DateIn);
  EXPECT_TRUE(DateIn->Weeknumbers());
  EXPECT_FALSE(DateIn->ShowToday());
  EXPECT_FALSE(DateIn->ShowTodayCircle());
  EXPECT_TRUE(Written(Date).contains("1.0.0.0"));
}

TEST_F(EditorForms, ButtonsKeepTheirColoursAndOptions)
{
  auto* Out = new TGridEditBtn(G, G);
  Out->SetStopEditAfterClick(true);
  TZogEditButton* Box = Out->Button();
  // Seven different values, so that two colours swapped on the way would show.
  const TColor Colours[] = {0x000001, 0x000002, 0x000003, 0x000004, 0x000005, 0x000006, 0x000007};
  Box->SetButtonColorDown(Colours[0]);
  Box->SetButtonBorderColor(Colours[1]);
  Box->SetButtonTextColor(Colours[2]);
  Box->SetButtonTextColorHot(Colours[3]);
  Box->SetButtonColor(Colours[4]);
  Box->SetButtonColorHot(Colours[5]);
  Box->SetButtonTextColorDown(Colours[6]);
  auto* In = new TGridEditBtn(G, G);
  Travel(Out, In);
  EXPECT_TRUE(In->StopEditAfterClick());

  // The button's colours make their own trip, between two buttons, apart from the editor that
  // holds Box.
  auto* BoxIn = new TZogEditButton(Form.get());
  Travel(Box, BoxIn);
  // The order must follow the setters above: index 4, for example, is ButtonColor in both arrays.
  // A new colour needs an entry in each, and a higher loop bound.
  const TColor Got[] = {BoxIn->ButtonColorDown(),    BoxIn->ButtonBorderColor(), BoxIn->ButtonTextColor(),
                        BoxIn->ButtonTextColorHot(), BoxIn->ButtonColor(),       BoxIn->ButtonColorHot(),
                        BoxIn->ButtonTextColorDown()};
  for (int I = 0; I < 7; ++I)
    EXPECT_EQ(Got[I], Colours[I]) << I;
  // This one search also rules out ButtonColorDown and ButtonColorHot, which begin with the same
  // text, but not ButtonBorderColor or ButtonTextColor.
  EXPECT_FALSE(Written(new TZogEditButton(Form.get())).contains("ButtonColor"));

  auto* Face = new TRurSpeedButton(Form.get());
  Face->SetIsWinXP(true);
  Face->SetFlat(true);
  auto* FaceIn = new TRurSpeedButton(Form.get());
  Travel(Face, FaceIn);
  EXPECT_TRUE(FaceIn->IsWinXP());
  EXPECT_TRUE(FaceIn->Flat());

  // The image index starts at 0, which is not its declared default.
  auto* Speed = new TZogSpeedButton(Form.get());
  EXPECT_TRUE(Written(Speed).contains("ImageIndex"));
  Speed->SetImageIndex(3);
  auto* SpeedIn = new TZogSpeedButton(Form.get());
  Travel(Speed, SpeedIn);
  EXPECT_EQ(SpeedIn->ImageIndex(), 3);
  // Its declared default is written all the same, or it would come back 0.
  Speed->SetImageIndex(-1);
  EXPECT_TRUE(Written(Speed).contains("ImageIndex"));
  // A new receiver, because SpeedIn already holds 3; this one still has its starting 0, so -1 can
  // come from the stream alone.
  auto* NoImage = new TZogSpeedButton(Form.get());
  Travel(Speed, NoImage);
  EXPECT_EQ(NoImage->ImageIndex(), -1);
}

TEST_F(EditorForms, TheRichEditsRequestedSizeIsShownNotRead)
{
  TRurRichEdit* E = G->GetRichEdit();
  const TClassInfo* Info = FindClassInfo(QStringLiteral("TRurRichEdit"));
  ASSERT_NE(Info, nullptr);
  for (const char* Name : {"ReqHeight", "ReqWidth"}) {
    const TPropInfo* P = GetPropInfo(E, QString::fromLatin1(Name));
    // Stops the test before a null P is used in the next check.
    ASSERT_NE(P, nullptr) << Name;
    // A property that cannot be written gives a form reader nothing to set, though it can still be
    // listed and read.
    EXPECT_FALSE(P->IsWritable()) << Name;
  }
}

TEST_F(EditorForms, TheComboKeepsItsLookLabelAndItems)
{
  auto* Out = new TZogComboBox(Form.get());
  Out->SetFlat(true);
  Out->SetButtonWidth(24);
  // The three colour bytes differ, so bytes put back in the wrong order would fail the comparison.
  Out->SetFocusColor(0x00112233);
  Out->SetBorderColor(0x00445566);
  Out->SetDisabledBorder(false);
  Out->SetFlatParentColor(false);
  Out->SetLabelPosition(lpTopCenter);
  Out->SetLabelMargin(7);
  Out->SetStyle(csDropDownList);
  Out->SetDropDownCount(12);
  // The items are a list inside the component, and both their count and their order have to
  // survive: index 1 must be COM2 again.
  Out->Items()->Add(QStringLiteral("COM1"));
  Out->Items()->Add(QStringLiteral("COM2"));
  auto* In = new TZogComboBox(Form.get());
  Travel(Out, In);
  EXPECT_TRUE(In->Flat());
  EXPECT_EQ(In->ButtonWidth(), 24);
  EXPECT_EQ(In->FocusColor(), TColor(0x00112233));
  EXPECT_EQ(In->BorderColor(), TColor(0x00445566));
  EXPECT_FALSE(In->DisabledBorder());
  EXPECT_FALSE(In->FlatParentColor());
  EXPECT_EQ(In->LabelPosition(), lpTopCenter);
  EXPECT_EQ(In->LabelMargin(), 7);
  EXPECT_EQ(In->Style(), csDropDownList);
  EXPECT_EQ(In->DropDownCount(), 12);
  // Ends the test here on a wrong count, so that Strings(1) is not asked of a shorter list.
  ASSERT_EQ(In->Items()->Count(), 2);
  EXPECT_EQ(In->Items()->Strings(1).toStdString(), "COM2");
  // The declared defaults are not written.
  const QByteArray Fresh = Written(new TZogComboBox(Form.get()));
  // Matching is by substring, so a written property whose name merely contains "Style" would fail
  // this too.
  for (const char* Name : {"LabelMargin", "DisabledBorder", "FlatParentColor", "FocusColor", "DropDownCount", "Style"})
    EXPECT_FALSE(Fresh.contains(Name)) << Name;
}
