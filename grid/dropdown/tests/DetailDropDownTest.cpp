// The detail drop-down: completion while typing, Return and Escape, the
// item list it opens, choosing and cancelling, and the wheel.
#include "PickerHost.h"

#include "grid/dropdown/ItemSelector.h"
#include "grid/dropdown/RurDetailDropDown.h"

#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Graphics.h"
#include "platform/tests/GoldenImage.h"

namespace {

struct TDetailHost : TPickerHost<TRurDetailDropDown> {
  int Selects = 0;
  TDetailHost()
  {
    for (const char* C : {"Alpha", "Beta", "Bravo"}) {
      TDetailItem* I = Edit->Items()->Add();
      I->SetCaption(QString::fromLatin1(C));
      I->SetNotes(QStringLiteral("<i>note</i> of ") + QString::fromLatin1(C));
    }
    Edit->OnSelect = [this](TObject*) { ++Selects; };
  }
  String SelectedText() const { return Edit->SelText(); }
};

} // namespace

TEST(DetailDropDown, TypingCompletesToTheFirstCaption)
{
  TDetailHost H;
  H.Type(QStringLiteral("b"));
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("beta"));
  EXPECT_EQ(H.SelectedText(), QStringLiteral("eta")) << "the completed rest is selected";
  EXPECT_EQ(H.Edit->ItemIndex(), 1);
  EXPECT_EQ(H.Selects, 0) << "completion raises no OnSelect";
  H.Type(QStringLiteral("r"));
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("bravo"));
  EXPECT_EQ(H.Edit->ItemIndex(), 2);
  H.Type(QStringLiteral("x"));
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("brx")) << "no match: the text is cut at the caret";
  H.Key(Qt::Key_Backspace);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("br")) << "Backspace does not complete";
  H.Type(QStringLiteral("a"));
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("bravo")) << "the next key completes again";
}

TEST(DetailDropDown, MatchCase)
{
  TDetailHost H;
  H.Edit->SetMatchCase(true);
  H.Type(QStringLiteral("b"));
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("b"));
  EXPECT_EQ(H.Edit->ItemIndex(), -1);
  H.Key(Qt::Key_Backspace);
  H.Type(QStringLiteral("B"));
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("Beta"));
}

// The comparison upper-cases letter by letter, so a sharp s stays one
// letter: the typed part and the caption's rest meet at the right place.
TEST(DetailDropDown, CompletionKeepsTheLettersInStep)
{
  struct Case {
    const char16_t* Typed;
    const char16_t* Text;
    const char16_t* Selected;
    int32_t Index;
  };
  const Case Cases[] = {
      {u"ma\u00DF", u"ma\u00DFstab", u"stab", 0},
      {u"mas", u"mas", u"", 0}, // "ss" is not the sharp s; the item is from completing "m"
      {u"o", u"other", u"ther", 1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(QString::fromUtf16(C.Typed).toStdString());
    TPickerHost<TRurDetailDropDown> H;
    for (const char16_t* Caption : {u"Ma\u00DFstab", u"Other"})
      H.Edit->Items()->Add()->SetCaption(QString::fromUtf16(Caption));
    H.Type(QString::fromUtf16(C.Typed));
    EXPECT_EQ(H.Edit->GetText(), QString::fromUtf16(C.Text));
    EXPECT_EQ(H.Edit->SelText(), QString::fromUtf16(C.Selected));
    EXPECT_EQ(H.Edit->ItemIndex(), C.Index);
  }
}

TEST(DetailDropDown, ReturnChoosesTheNamedItem)
{
  TDetailHost H;
  H.Edit->SetItemIndex(0);
  H.Selects = 0;
  // After Backspace the text is put in without completion, as a paste is.
  H.Key(Qt::Key_Backspace);
  H.Edit->SetText(QStringLiteral("Bravo"));
  ASSERT_EQ(H.Edit->ItemIndex(), 0);
  H.Key(Qt::Key_Return);
  EXPECT_EQ(H.Edit->ItemIndex(), 2);
  EXPECT_EQ(H.Selects, 1);
  H.Key(Qt::Key_Backspace);
  H.Edit->SetText(QStringLiteral("Gamma"));
  H.Key(Qt::Key_Return);
  EXPECT_EQ(H.Edit->ItemIndex(), 2) << "unknown text leaves the choice";
  EXPECT_EQ(H.Selects, 1);

  TDetailHost C;
  C.Type(QStringLiteral("Alp"));
  ASSERT_EQ(C.Edit->ItemIndex(), 0);
  C.Key(Qt::Key_Return);
  EXPECT_EQ(C.Edit->GetText(), QStringLiteral("Alpha"));
  EXPECT_EQ(C.Selects, 0) << "completion had already chosen it";
}

// Escape in the closed edit looks its text up after the edit's own
// handling: a text naming another item chooses it.
TEST(DetailDropDown, EscapeChoosesTheItemTheTextNames)
{
  TDetailHost H;
  H.Edit->SetItemIndex(0);
  H.Selects = 0;
  struct Case {
    const char* Text;
    int32_t Index;
    int Selects;
  };
  const Case Cases[] = {{"Bravo", 2, 1}, {"Gamma", 2, 1}, {"bravo", 2, 1}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    // After Backspace the text is put in without completion.
    H.Key(Qt::Key_Backspace);
    H.Edit->SetText(QString::fromLatin1(C.Text));
    H.Key(Qt::Key_Escape);
    EXPECT_FALSE(H.Open());
    EXPECT_EQ(H.Edit->ItemIndex(), C.Index);
    EXPECT_EQ(H.Selects, C.Selects);
  }
}

// Only what the user typed before the caret completes: a text the program
// puts in leaves the caret at its start, so it stays as it was given, and
// the next letter typed completes again.
TEST(DetailDropDown, TextPutInByTheProgramIsNotCompleted)
{
  struct Case {
    const char* Way;
    void (*Put)(TRurDetailDropDown*, const String&);
  };
  const Case Cases[] = {
      {"Text", [](TRurDetailDropDown* E, const String& T) { E->SetText(T); }},
      {"SetTextDirect", [](TRurDetailDropDown* E, const String& T) { E->SetTextDirect(T); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Way);
    TDetailHost H;
    C.Put(H.Edit, QStringLiteral("Al"));
    EXPECT_EQ(H.Edit->GetText(), QStringLiteral("Al"));
    EXPECT_EQ(H.Edit->SelStart(), 0);
    EXPECT_EQ(H.Edit->ItemIndex(), -1);
    H.Key(Qt::Key_End);
    H.Type(QStringLiteral("p"));
    EXPECT_EQ(H.Edit->GetText(), QStringLiteral("Alpha"));
    EXPECT_EQ(H.Edit->SelText(), QStringLiteral("ha"));
    EXPECT_EQ(H.Edit->ItemIndex(), 0);
    EXPECT_EQ(H.Selects, 0);
  }
  // The edit's own text given to it again moves the caret to the start too.
  TDetailHost H;
  H.Type(QStringLiteral("al"));
  ASSERT_EQ(H.Edit->SelText(), QStringLiteral("pha"));
  H.Edit->SetTextDirect(H.Edit->GetText());
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("alpha"));
  EXPECT_EQ(H.Edit->SelStart(), 0);
  EXPECT_EQ(H.Edit->SelLength(), 0);
}

TEST(DetailDropDown, ItemIndexAndItems)
{
  TDetailHost H;
  EXPECT_EQ(H.Edit->Items()->IndexOf(QStringLiteral("Beta")), 1);
  EXPECT_EQ(H.Edit->Items()->IndexOf(QStringLiteral("beta")), -1) << "case-sensitive";
  H.Edit->SetItemIndex(1);
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("Beta"));
  EXPECT_EQ(H.Selects, 1);
  H.Edit->SetItemIndex(1);
  EXPECT_EQ(H.Selects, 1) << "the current index does nothing";
  H.Edit->SetItemIndex(7);
  EXPECT_EQ(H.Edit->ItemIndex(), 1);
  H.Edit->SetItemIndex(-1);
  EXPECT_EQ(H.Edit->GetText(), QString());
  EXPECT_EQ(H.Selects, 1);
  H.Edit->SelectLast();
  EXPECT_EQ(H.Edit->ItemIndex(), 2);
  H.Edit->SelectNext();
  EXPECT_EQ(H.Edit->ItemIndex(), 2);
  H.Edit->SelectFirst();
  H.Edit->SelectPrevious();
  EXPECT_EQ(H.Edit->ItemIndex(), 0);
}

// The item appearance starts as a fresh one (the edit's style was applied
// before it existed); a style set afterwards recolours it.
TEST(DetailDropDown, ItemAppearanceStartsFreshAndFollowsALaterStyle)
{
  TDetailHost H;
  const TItemAppearance Fresh(nullptr);
  TItemAppearance* A = H.Edit->ItemAppearance();
  EXPECT_EQ(A->ColorStyle(), scOffice2007);
  EXPECT_EQ(A->Font()->Name(), QStringLiteral("Tahoma"));
  EXPECT_EQ(A->Font()->Color(), Fresh.Font()->Color());
  EXPECT_EQ(A->ColorHot(), 0xD7FFFDu);
  EXPECT_EQ(A->EdgeColor(), 0xC3D9DFu);
  H.Edit->SetComponentStyle(tsWindowsVista);
  EXPECT_EQ(A->Font()->Color(), 0u) << "a style makes the item font black";
  EXPECT_EQ(A->ColorHot(), 0xFFFDF9u);
}

TEST(DetailDropDown, ChooseFromTheListAndCancel)
{
  TDetailHost H;
  H.Edit->SetItemIndex(0);
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  TRurCustomItemSelector* L = H.Edit->ItemSelector();
  EXPECT_EQ(L->Columns(), 1);
  EXPECT_EQ(L->Items()->Count(), 3);
  EXPECT_EQ(L->GetItemIndex(), 0);
  QWidget* P = L->Panel()->WidgetOrNull();
  const TRect R = L->Panel()->GetItemRect(2);
  QTest::mousePress(P, Qt::LeftButton, Qt::NoModifier, QPoint(R.Left + 5, R.Top + 5));
  PumpDropDown();
  EXPECT_FALSE(H.Open()) << "a chosen row closes the window";
  EXPECT_EQ(H.Edit->GetText(), QStringLiteral("Bravo"));
  EXPECT_EQ(H.Edit->ItemIndex(), 2);

  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  // The wheel in the open window moves the choice and keeps it open.
  H.Edit->HandleMouseWheelUp();
  EXPECT_TRUE(H.Open());
  EXPECT_EQ(H.Edit->ItemIndex(), 1);
  H.Key(Qt::Key_Escape);
  EXPECT_FALSE(H.Open());
  EXPECT_EQ(H.Edit->ItemIndex(), 2) << "cancel brings back the item chosen before";

  TDetailHost N;
  N.Key(Qt::Key_F4);
  ASSERT_TRUE(N.Open());
  N.Edit->HandleMouseWheelDown();
  EXPECT_EQ(N.Edit->ItemIndex(), 0);
  N.Key(Qt::Key_Escape);
  EXPECT_EQ(N.Edit->ItemIndex(), 0) << "nothing chosen before: the current choice stays";
}

TEST(DetailDropDown, WheelStepsTheClosedEdit)
{
  TDetailHost H;
  H.Edit->HandleMouseWheelDown();
  EXPECT_EQ(H.Edit->ItemIndex(), 0);
  H.Edit->HandleMouseWheelDown();
  EXPECT_EQ(H.Edit->ItemIndex(), 1);
  H.Edit->HandleMouseWheelUp();
  EXPECT_EQ(H.Edit->ItemIndex(), 0);
  EXPECT_EQ(H.Selects, 3);
}

TEST(DetailDropDown, RowsShowCaptionAndNotes)
{
  TDetailHost H;
  H.Edit->SetItemHeight(36);
  H.Edit->SetItemIndex(1);
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  PumpDropDown();
  TRurCustomItemSelector* L = H.Edit->ItemSelector();
  EXPECT_EQ(L->Panel()->GetItemRect(0).Height(), 36);
  const QImage Image = GrabWidget(H.Edit->DropDownForm()->WidgetOrNull());
  EXPECT_GOLDEN(Image, QStringLiteral("detail_open"), 40, 300);
  int Custom = 0;
  H.Edit->OnDrawSelectedImage = [&](TObject*, TCanvas*, TRect) { ++Custom; };
  L->Panel()->Repaint();
  PumpDropDown();
  EXPECT_GE(Custom, 3) << "an owner-drawn row replaces the whole row drawing";
}

// An item's own bitmap is drawn with its bottom-left colour clear (the
// automatic transparent colour, whatever fixed one it had), 2 pixels into
// its row, or centred across the row when the item has no caption.
TEST(DetailDropDown, RowPicturesAreClearedAutomaticallyAndCentredWithoutCaption)
{
  TPickerHost<TRurDetailDropDown> H;
  TBitmap Picture;
  Picture.SetSize(8, 8);
  Picture.Canvas()->Brush()->SetColor(0x00FF00);
  Picture.Canvas()->FillRect(TRect{0, 0, 8, 8});
  Picture.Canvas()->SetPixel(0, 7, 0x0000FF);
  Picture.SetTransparentColor(0x00FF00);
  Picture.SetTransparent(true);
  TPicture P;
  P.Assign(&Picture);
  for (const char* Caption : {"Alpha", ""}) {
    TDetailItem* I = H.Edit->Items()->Add();
    I->SetCaption(QString::fromLatin1(Caption));
    I->SetImage(&P);
  }
  H.Key(Qt::Key_F4);
  ASSERT_TRUE(H.Open());
  PumpDropDown();
  TCustomItemSelector* Panel = H.Edit->ItemSelector()->Panel();
  const QImage Image = GrabWidget(Panel->WidgetOrNull());
  const TRect Named = Panel->GetItemRect(0), Bare = Panel->GetItemRect(1);
  const int32_t NamedTop = Named.Top + (Named.Height() - 8) / 2, BareTop = Bare.Top + (Bare.Height() - 8) / 2;
  const int32_t BareLeft = Bare.Left + (Bare.Width() - 8) / 2;
  EXPECT_EQ(PixelOf(Image, Named.Left + 2 + 4, NamedTop + 4), TColor(0x00FF00)) << "green is drawn";
  EXPECT_NE(PixelOf(Image, Named.Left + 2, NamedTop + 7), TColor(0x0000FF)) << "the bottom-left red is clear";
  EXPECT_EQ(PixelOf(Image, BareLeft + 4, BareTop + 4), TColor(0x00FF00)) << "centred without a caption";
  EXPECT_NE(PixelOf(Image, Bare.Left + 2 + 4, BareTop + 4), TColor(0x00FF00)) << "not at the row's left";
}
