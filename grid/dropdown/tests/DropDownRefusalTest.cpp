// What an application refuses through its events stays undone, on every
// picker: a refused drop-down shows no window and changes no value, and the
// picker goes on as if it had never been asked.
#include "PickerHost.h"

#include "grid/dropdown/RurCalculatorDropdown.h"
#include "grid/dropdown/RurColorPickerDropDown.h"
#include "grid/dropdown/RurControlDropDown.h"
#include "grid/dropdown/RurDetailDropDown.h"
#include "grid/dropdown/RurImagePickerDropDown.h"
#include "grid/dropdown/RurMemoDropDown.h"
#include "grid/dropdown/RurMultiColumnDropDown.h"
#include "grid/dropdown/RurTimePickerDropDown.h"
#include "grid/dropdown/RurTrackBarDropDown.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/ExtCtrls.h"
#include "platform/ImgList.h"
#include "platform/VirtualKeys.h"
#include "rtl/DateTime.h"

#include <functional>
#include <string>

namespace {

// Everything a user could see of a picker while it is closed.
template <class TPicker>
std::string Seen(TPicker* E, const std::function<std::string(TPicker*)>& Own)
{
  return E->Text().toStdString() + "|" + (Own ? Own(E) : "");
}

// A picker refused its drop-down by each way of asking for one: no window,
// nothing changed, no change event; the same picker opens once allowed.
template <class TPicker>
void RefusedDropDownsLeaveNothing(const std::function<void(TPicker*, TForm*)>& Fill,
                                  const std::function<std::string(TPicker*)>& Own, int ChangesPerAsk = 0)
{
  TPickerHost<TPicker> H;
  TPicker* E = H.Edit;
  if (Fill)
    Fill(E, H.Form.get());
  PumpDropDown();
  int Changes = 0, Asked = 0;
  E->OnChange = [&](TObject*) { ++Changes; };
  E->OnDropDown = [&](TObject*, bool& Accept) {
    ++Asked;
    Accept = false;
  };
  const std::string Before = Seen<TPicker>(E, Own);
  const bool Modified = E->GetModified();
  const std::function<void()> Ways[] = {
      [&] { E->ShowDropDown(); },
      [&] { H.Key(Qt::Key_F4); },
      [&] { H.Key(Qt::Key_Down, Qt::AltModifier); },
  };
  for (int Way = 0; Way < 3; ++Way) {
    SCOPED_TRACE(Way);
    const int AskedBefore = Asked, ChangesBefore = Changes;
    Ways[Way]();
    PumpDropDown();
    EXPECT_EQ(Asked, AskedBefore + 1) << "the application was asked";
    EXPECT_FALSE(H.Open());
    EXPECT_FALSE(E->DroppedDown());
    EXPECT_EQ(Seen<TPicker>(E, Own), Before);
    EXPECT_EQ(Changes - ChangesBefore, ChangesPerAsk);
    // The multi-column list's key-up marks a non-empty text modified
    // whatever the key was; asked without a key, nothing may.
    if (Way == 0) {
      EXPECT_EQ(E->GetModified(), Modified);
    }
  }
  E->OnDropDown = [](TObject*, bool& Accept) { Accept = true; };
  H.Key(Qt::Key_F4);
  EXPECT_TRUE(H.Open()) << "a later drop-down works";
  H.Key(Qt::Key_Escape);
  EXPECT_FALSE(H.Open());
  E->OnChange = nullptr;
  E->OnDropDown = nullptr;
}

std::string Index(int32_t I) { return std::to_string(I); }

} // namespace

TEST(DropDownRefusal, EveryPickerShowsNothingWhenItsDropDownIsRefused)
{
  {
    SCOPED_TRACE("plain edit");
    RefusedDropDownsLeaveNothing<TRurDropDown>([](TRurDropDown* E, TForm*) { E->SetText(QStringLiteral("kept")); },
                                               nullptr);
  }
  {
    SCOPED_TRACE("track bar");
    RefusedDropDownsLeaveNothing<TRurTrackBarDropDown>(
        [](TRurTrackBarDropDown* E, TForm*) {
          E->SetMax(50);
          E->SetPosition(17);
        },
        [](TRurTrackBarDropDown* E) { return Index(E->Position()); });
  }
  {
    SCOPED_TRACE("memo");
    RefusedDropDownsLeaveNothing<TRurMemoDropDown>(
        [](TRurMemoDropDown* E, TForm*) {
          TStringList L;
          L.SetText(QStringLiteral("one\ntwo\n"));
          E->SetMemoText(&L);
        },
        [](TRurMemoDropDown* E) { return E->GetMemoText()->Text().toStdString(); },
        // Loading the memo before the application is asked reports the
        // loaded lines as a change of the memo, and so of the edit.
        1);
  }
  {
    SCOPED_TRACE("calculator");
    RefusedDropDownsLeaveNothing<TRurCalculatorDropdown>([](TRurCalculatorDropdown* E, TForm*) { E->SetValue(12.5); },
                                                         nullptr);
  }
  {
    SCOPED_TRACE("time picker");
    RefusedDropDownsLeaveNothing<TRurTimePickerDropDown>(
        [](TRurTimePickerDropDown* E, TForm*) { E->SetTime(EncodeTime(10, 20, 30, 0)); },
        [](TRurTimePickerDropDown* E) { return std::to_string(E->Time()); });
  }
  {
    SCOPED_TRACE("detail");
    RefusedDropDownsLeaveNothing<TRurDetailDropDown>(
        [](TRurDetailDropDown* E, TForm*) {
          for (const char* C : {"Alpha", "Beta", "Bravo"})
            E->Items()->Add()->SetCaption(QString::fromLatin1(C));
          E->SetItemIndex(1);
        },
        [](TRurDetailDropDown* E) { return Index(E->ItemIndex()); });
  }
  for (const TColorSelectionStyle Style : {csList, csDiscrete, csColorCube, csSpectrum}) {
    SCOPED_TRACE("colour picker, style " + std::to_string(Style));
    RefusedDropDownsLeaveNothing<TRurColorPickerDropDown>(
        [Style](TRurColorPickerDropDown* E, TForm*) {
          E->AddDefaultColors();
          E->SetColorSelectionStyle(Style);
          E->SetItemIndex(3);
        },
        [](TRurColorPickerDropDown* E) { return Index(E->ItemIndex()) + "/" + std::to_string(E->SelectedColor()); });
  }
  {
    SCOPED_TRACE("image picker");
    TImageList List(nullptr);
    for (const TColor C : {0x0000FF, 0x00FF00, 0xFF0000}) {
      TBitmap B;
      B.SetSize(16, 16);
      B.Canvas()->Brush()->SetColor(C);
      B.Canvas()->FillRect(TRect{0, 0, 16, 16});
      List.Add(&B);
    }
    RefusedDropDownsLeaveNothing<TRurImagePickerDropDown>(
        [&List](TRurImagePickerDropDown* E, TForm*) {
          E->SetImages(&List);
          E->AddImagesFromImageList();
          E->SetItemIndex(2);
        },
        [](TRurImagePickerDropDown* E) { return Index(E->ItemIndex()); });
  }
  {
    SCOPED_TRACE("multi-column");
    RefusedDropDownsLeaveNothing<TRurMultiColumnDropDown>(
        [](TRurMultiColumnDropDown* E, TForm*) {
          E->Columns()->Add()->SetHeader(QStringLiteral("Name"));
          for (const char* C : {"Alpha", "Beta", "Bravo"})
            E->Items()->Add()->Text()->Add(QString::fromLatin1(C));
          E->SetItemIndex(2);
        },
        [](TRurMultiColumnDropDown* E) { return Index(E->ItemIndex()); });
  }
  {
    SCOPED_TRACE("control");
    RefusedDropDownsLeaveNothing<TRurControlDropDown>(
        [](TRurControlDropDown* E, TForm* Form) {
          auto* Panel = new TPanel(Form);
          Panel->SetParent(Form);
          Panel->SetBounds(0, 120, 150, 60);
          E->SetControl(Panel);
        },
        nullptr);
  }
}

// The calculator readies its keypad before the application is asked; a
// refused drop-down leaves the closed calculator as it was: a minus typed
// into it still turns the sign and a digit still goes on the number shown.
TEST(DropDownRefusal, CalculatorStaysClosedAfterARefusedDropDown)
{
  struct Case {
    const char* Before;
    const char* Typed;
    const char* Shown;
  };
  const Case Cases[] = {
      {"5", "-", "-5.00"},
      {"12", "3", "123"},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Typed);
    TPickerHost<TRurCalculatorDropdown> H;
    H.Edit->OnDropDown = [](TObject*, bool& Accept) { Accept = false; };
    H.Type(QString::fromLatin1(C.Before));
    H.Edit->SetSelStart(static_cast<int32_t>(H.Edit->Text().size()));
    H.Edit->ShowDropDown();
    ASSERT_FALSE(H.Open());
    H.Type(QString::fromLatin1(C.Typed));
    EXPECT_EQ(H.Edit->Text(), QString::fromLatin1(C.Shown));
    H.Edit->OnDropDown = nullptr;
  }
}

// The editable edit asks its OnKeyDown before Return, Escape and F4 close
// or open the window and before Delete deletes: a key the handler swallows
// leaves the window and the text as they were.
TEST(DropDownRefusal, KeysOnKeyDownSwallowsDoNothing)
{
  struct Case {
    const char* Name;
    bool OpenFirst;
    Qt::Key Pressed;
    uint16_t Code;
  };
  const Case Cases[] = {
      {"F4 on the closed edit", false, Qt::Key_F4, VK_F4},
      {"F4 in the open window", true, Qt::Key_F4, VK_F4},
      {"Return in the open window", true, Qt::Key_Return, VK_RETURN},
      {"Escape in the open window", true, Qt::Key_Escape, VK_ESCAPE},
      {"Delete on the closed edit", false, Qt::Key_Delete, VK_DELETE},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDropDownHost H;
    H.Edit->SetText(QStringLiteral("set"));
    H.Edit->SetTextDirect(QStringLiteral("typed"));
    H.Edit->SetSelStart(0);
    int Refused = 0, DropUps = 0;
    H.Edit->OnKeyDown = [&](TObject*, uint16_t& K, TShiftState) {
      if (K == C.Code) {
        K = 0;
        ++Refused;
      }
    };
    H.Edit->OnDropUp = [&](TObject*, bool) { ++DropUps; };
    if (C.OpenFirst) {
      H.Edit->ShowDropDown();
      PumpDropDown();
      ASSERT_TRUE(H.Open());
    }
    TDropDownHost::Key(C.Pressed);
    EXPECT_EQ(Refused, 1);
    EXPECT_EQ(H.Open(), C.OpenFirst);
    EXPECT_EQ(DropUps, 0);
    EXPECT_EQ(H.Edit->GetText(), QStringLiteral("typed"));
    H.Edit->OnKeyDown = nullptr;
  }
}

// A character an edit type does not take is dropped without a trace: the
// text and its modified mark stay, and neither OnKeyPress nor OnChange hears
// of it. (A range edit marks a separator modified before it looks at the
// separator's neighbours.)
TEST(DropDownRefusal, RefusedCharactersLeaveNoTrace)
{
  struct Case {
    const char* Name;
    std::function<void(TRurDropDown*)> Setup;
    const char* Value;
    int32_t Caret; // in the window text
    char16_t Typed;
    bool Marked = false;
  };
  const auto Type = [](TDropDownEditType T) { return [T](TRurDropDown* E) { E->SetEditType(T); }; };
  const Case Cases[] = {
      {"numeric letter", Type(etNumeric), "12", 2, u'a'},
      {"numeric minus unsigned", Type(etNumeric), "12", 2, u'-'},
      {"float letter", Type(etFloat), "12", 2, u'x'},
      {"float separator without decimals", Type(etFloat), "12", 2, u'.'},
      {"money letter", Type(etMoney), "12", 2, u'q'},
      {"hex letter beyond F", Type(etHex), "AB", 2, u'g'},
      {"alphanumeric sign", Type(etAlphaNumeric), "ab", 2, u'-'},
      {"valid characters",
       [](TRurDropDown* E) {
         E->SetEditType(etValidChars);
         E->SetValidChars(QStringLiteral("ab"));
       },
       "ab", 2, u'z'},
      {"range letter", Type(etRange), "1-5", 3, u'x'},
      {"range separator after a separator", Type(etRange), "1-5", 2, u',', true},
      {"length limit",
       [](TRurDropDown* E) {
         E->SetEditType(etNumeric);
         E->SetLengthLimit(2);
       },
       "12", 2, u'3'},
      {"list edit", [](TRurDropDown* E) { E->SetEditorEnabled(false); }, "ab", 2, u'c'},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    TDropDownHost H;
    C.Setup(H.Edit);
    H.Edit->SetText(QString::fromLatin1(C.Value));
    H.Edit->SetSelStart(C.Caret);
    const String Before = H.Edit->WindowText();
    int Presses = 0, Changes = 0;
    H.Edit->OnKeyPress = [&](TObject*, char16_t&) { ++Presses; };
    H.Edit->OnChange = [&](TObject*) { ++Changes; };
    TDropDownHost::Type(QString(QChar(C.Typed)));
    EXPECT_EQ(H.Edit->WindowText(), Before);
    EXPECT_EQ(H.Edit->GetModified(), C.Marked);
    EXPECT_EQ(Presses, 0);
    EXPECT_EQ(Changes, 0);
    H.Edit->OnKeyPress = nullptr;
  }
}
