// The shadow editor on a title's shadow and the font editor on a title's
// font, on a real chart: each control writes its part and the chart draws
// differently; the size track bar's range, the font transparency numbers,
// the modal font editor's Cancel leaving the chart's stream as it was, and
// its Escape and Return on a real display.
#include "EditorTestSupport.h"
#include "OpenerHost.h"

#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/ChartTitle.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/ShadowFontEditors.h"
#include "platform/ExtCtrls.h"
#include "platform/PageControl.h"
#include "platform/StdActns.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "platform/QtConvert.h"
#include "rtl/StringList.h"
#include "platform/tests/XSession.h"

#include <gtest/gtest.h>

#include <chrono>
#include <functional>
#include <memory>
#include <thread>

namespace {

class ShadowEditorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    Chart = std::make_unique<TEditorChart>();
    Chart->Title()->SetCaption(QStringLiteral("Sound velocity"));
    Chart->Title()->SetTransparent(false);
    Shadow = Chart->Title()->Shadow();
    Host = std::make_unique<TEditorHost>();
    Page = Host->AddPage(240, 260);
    Editor = TZuzShadowEditor::InsertForm(Shadow, Page);
  }
  std::unique_ptr<TEditorChart> Chart;
  std::unique_ptr<TEditorHost> Host;
  TPanel* Page = nullptr;
  TZuzShadow* Shadow = nullptr;
  TZuzShadowEditor* Editor = nullptr;
};

TEST_F(ShadowEditorTest, EachControlWritesTheShadowAndTheChartDrawsDifferently)
{
  using Row = TEditorRow<TZuzShadowEditor, TZuzShadow>;
  const Row Rows[] = {
      {"size", [](TZuzShadowEditor& E) { E.TBSize->SetPosition(7); },
       [](TZuzShadow& S) { return S.HorizSize() == 7 && S.VertSize() == 7; }},
      {"horizontal", [](TZuzShadowEditor& E) { E.Edit1->SetText(QStringLiteral("9")); },
       [](TZuzShadow& S) { return S.HorizSize() == 9; }},
      {"transparency", [](TZuzShadowEditor& E) { E.TBTransp->SetPosition(80); },
       [](TZuzShadow& S) { return S.Transparency() == 80; }},
      {"lightness", [](TZuzShadowEditor& E) { E.TBColor->SetPosition(200); },
       [](TZuzShadow& S) { return S.Color() != clBlack; }},
      {"direction", [](TZuzShadowEditor& E) { ChooseItem(E.CBDirection, sdLeftTop); },
       [](TZuzShadow& S) { return S.Direction() == sdLeftTop; }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    SetUp();
    Shadow->SetVisible(true);
    Shadow->SetSize(4);
    Shadow->SetColor(clBlack);
    Editor->RefreshControls(Shadow);
    const QImage Before = Chart->Render();
    R.Input(*Editor);
    EXPECT_TRUE(R.Holds(*Shadow));
    EXPECT_NE(Chart->Render(), Before);
  }
}

TEST_F(ShadowEditorTest, TheSizeTrackBarWidensForLargeOffsets)
{
  struct Row {
    int32_t Horiz, Min, Max, Frequency;
  };
  for (const Row& R : {Row{20, -30, 30, 5}, Row{50, -100, 100, 16}}) {
    SetUp();
    Shadow->SetHorizSize(R.Horiz);
    Editor->RefreshControls(Shadow);
    EXPECT_EQ(Editor->TBSize->Min(), R.Min);
    EXPECT_EQ(Editor->TBSize->Max(), R.Max);
    EXPECT_EQ(Editor->TBSize->Frequency(), R.Frequency);
    EXPECT_EQ(Editor->TBSize->Position(), R.Horiz);
  }
  Editor->TBSize->SetPosition(7);
  EXPECT_EQ(Editor->UDShadowSize->Position(), 7);
  EXPECT_EQ(Editor->UDShaVert->Position(), 7);
}

// One editor pointed at a shadow with wide offsets and then at one with
// small offsets: the bar is as it would be for the second shadow alone.
TEST_F(ShadowEditorTest, TheSizeTrackBarRangeIsNotKeptForTheNextShadow)
{
  Shadow->SetHorizSize(50);
  Editor->RefreshControls(Shadow);
  ASSERT_EQ(Editor->TBSize->Max(), 100);
  TZuzShadow* Other = Chart->Title()->Font()->Shadow();
  Other->SetHorizSize(20);
  Editor->RefreshControls(Other);
  EXPECT_EQ(Editor->TBSize->Min(), -30);
  EXPECT_EQ(Editor->TBSize->Max(), 30);
  EXPECT_EQ(Editor->TBSize->Frequency(), 5);
  EXPECT_EQ(Editor->TBSize->Position(), 20);
}

// Each bar and number of both editors holds the range the user is offered,
// marked and stepped as they are; the shadow's bars page and step by the
// amounts named for them.
TEST_F(ShadowEditorTest, BothEditorsBarsAndNumbersHoldTheirRanges)
{
  TZuzFontEditor* Font = InsertZuzFontEditor(Host->AddPage(360, 300));
  Font->RefreshControls(Chart->Title()->Font());
  ExpectControlRanges({{"shadow lightness", Editor->TBColor, 0, 240, 20},
                       {"shadow transparency", Editor->TBTransp, 0, 100, 5},
                       {"shadow horizontal", Editor->UDShadowSize, -1000, 1000, 1},
                       {"shadow vertical", Editor->UDShaVert, -1000, 1000, 1},
                       {"shadow size", Editor->TBSize, -30, 30, 5},
                       {"shadow blur", Editor->TBBlur, -75, 75, 10},
                       {"font size", Font->TBSize, 1, 160, 10},
                       {"font transparency", Font->TBTransp, 0, 100, 5},
                       {"font spacing", Font->UDInter, -100, 100, 1},
                       {"font depth", Font->UDDepth, 0, 100, 1}});
  struct TSteps {
    const char* Name;
    TTrackBar* Bar;
    int32_t Line, Page;
  };
  for (const TSteps& R : {TSteps{"lightness", Editor->TBColor, 5, 20}, TSteps{"blur", Editor->TBBlur, 1, 10}}) {
    SCOPED_TRACE(R.Name);
    EXPECT_EQ(std::vector<int32_t>({R.Bar->LineSize(), R.Bar->PageSize()}), std::vector<int32_t>({R.Line, R.Page}));
  }
  EXPECT_EQ(Editor->TBTransp->PageSize(), 5);
}

// Each editor's window: its caption and the client size it is laid out
// for; the modal font editor is taller by its OK and Cancel row, and
// sizeable.
TEST(ShadowAndFontForms, CaptionAndClientSize)
{
  const struct {
    const char* Name;
    std::function<TForm*()> Make;
    const char* Caption;
    int32_t Width, Height;
  } Rows[] = {
      {"shadow", [] { return new TZuzShadowEditor(nullptr); }, "Shadow editor", 223, 243},
      {"font", [] { return new TZuzFontEditor(nullptr); }, "ZuzFont Editor", 345, 268},
  };
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    const std::unique_ptr<TForm> F(R.Make());
    F->Show();
    EXPECT_EQ(F->Caption(), QString::fromLatin1(R.Caption));
    EXPECT_EQ(std::vector<int32_t>({F->ClientWidth(), F->ClientHeight()}), std::vector<int32_t>({R.Width, R.Height}));
  }
  TEditorChart Chart;
  std::vector<int32_t> Modal;
  const auto Old = ZuzShowModalDialog;
  ZuzShowModalDialog = [&Modal](TForm* F) {
    auto* E = static_cast<TZuzFontEditor*>(F);
    F->Show();
    Modal = {F->ClientWidth(), F->ClientHeight() - E->PanelButtons->Height(), F->BorderStyle() == bsSizeable,
             E->PanelButtons->Visible()};
    return mrCancel;
  };
  EditZuzFontEx(nullptr, Chart.Title()->Font());
  ZuzShowModalDialog = Old;
  EXPECT_EQ(Modal, std::vector<int32_t>({345, 268, 1, 1}));
}

TEST_F(ShadowEditorTest, SmoothAndVisibleEnableTheirControls)
{
  ToggleCheck(Editor->CBSmooth);
  EXPECT_EQ(Shadow->Smooth(), Editor->CBSmooth->Checked());
  EXPECT_EQ(Editor->TBBlur->Enabled(), Editor->CBSmooth->Checked());
  EXPECT_EQ(Editor->CBClip->Enabled(), Editor->CBSmooth->Checked());
  Editor->CBVisible->SetChecked(false);
  EXPECT_FALSE(Editor->Edit1->Enabled());
  EXPECT_FALSE(Editor->EVertSize->Enabled());
}

// The size edits follow the Visible box from the start, at each filling
// and after each switch; their up-downs go with them, so an arrow pressed
// beside a disabled edit moves no offset of a hidden shadow.
TEST_F(ShadowEditorTest, TheSizeUpDownsFollowTheirEditsAndTheVisibleBox)
{
  {
    TZuzShadowEditor Fresh(nullptr);
    ASSERT_FALSE(Fresh.CBVisible->Checked());
    for (TWinControl* C :
         std::initializer_list<TWinControl*>{Fresh.Edit1, Fresh.UDShadowSize, Fresh.EVertSize, Fresh.UDShaVert})
      EXPECT_FALSE(C->Enabled()) << "new editor: " << C->Name().toStdString();
  }
  Host->Form()->Show();
  struct Row {
    const char* Name;
    bool VisibleAtFilling;
    bool Toggle;
  };
  const Row Rows[] = {{"filled visible", true, false},
                      {"filled hidden", false, false},
                      {"unchecked", true, true},
                      {"checked again", false, true}};
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    Shadow->SetVisible(R.VisibleAtFilling);
    Shadow->SetSize(4);
    Editor->RefreshControls(Shadow);
    ASSERT_FALSE(Editor->CreatingForm);
    if (R.Toggle)
      ToggleCheck(Editor->CBVisible);
    const bool On = R.VisibleAtFilling != R.Toggle;
    ASSERT_EQ(Shadow->Visible(), On);
    for (TWinControl* C :
         std::initializer_list<TWinControl*>{Editor->Edit1, Editor->UDShadowSize, Editor->EVertSize, Editor->UDShaVert})
      EXPECT_EQ(C->Enabled(), On) << C->Name().toStdString();
    Editor->UDShadowSize->ClickButton(btNext);
    Editor->UDShaVert->ClickButton(btNext);
    EXPECT_EQ(Shadow->HorizSize(), On ? 5 : 4);
    EXPECT_EQ(Shadow->VertSize(), On ? 5 : 4);
  }
}

TEST_F(ShadowEditorTest, NothingIsWrittenBeforeTheFirstShow)
{
  TZuzShadowEditor Fresh(nullptr);
  Fresh.RefreshControls(Shadow);
  const int32_t Before = Shadow->Transparency();
  Fresh.TBTransp->SetPosition(Before + 10);
  EXPECT_EQ(Shadow->Transparency(), Before);
}

// The Visible, Smooth and Clip boxes write at once, also before the
// editor is first shown; only the other controls wait for the show.
TEST_F(ShadowEditorTest, TheBoxesWriteAlsoBeforeTheFirstShow)
{
  TZuzShadowEditor Fresh(nullptr);
  Fresh.RefreshControls(Shadow);
  ASSERT_TRUE(Fresh.CreatingForm);
  struct Row {
    const char* Name;
    TCheckBox* Box;
    std::function<bool()> Holds;
  };
  const Row Rows[] = {{"visible", Fresh.CBVisible, [this] { return Shadow->Visible(); }},
                      {"smooth", Fresh.CBSmooth, [this] { return Shadow->Smooth(); }},
                      {"clip", Fresh.CBClip, [this] { return Shadow->Clip(); }}};
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    const bool Before = R.Holds();
    ToggleCheck(R.Box);
    EXPECT_EQ(R.Holds(), !Before);
  }
}

// A colour picked with the colour button only gives the lightness bar the
// new colour's hue and saturation: the bar stays where it was, and moving
// it then darkens the picked colour. Pure blue is hue 160, lightness 120,
// saturation 240 on the 0..240 scale; lightness 60 of it is half blue.
TEST_F(ShadowEditorTest, APickedColourGivesTheLightnessBarItsHue)
{
  Shadow->SetColor(clBlack);
  Host->Form()->Show();
  Editor->RefreshControls(Shadow);
  ASSERT_FALSE(Editor->CreatingForm);
  ASSERT_EQ(Editor->TBColor->Position(), 0);
  {
    TColorDialogAnswer Blue(static_cast<TColor>(0xFF0000));
    Editor->BShadowColor->Click();
  }
  EXPECT_EQ(static_cast<uint32_t>(Shadow->Color()) & 0xFFFFFF, 0xFF0000u);
  EXPECT_EQ(Editor->TBColor->Position(), 0);
  EXPECT_EQ(Editor->H, 160);
  EXPECT_EQ(Editor->L, 120);
  EXPECT_EQ(Editor->S, 240);
  Editor->TBColor->SetPosition(60);
  const uint32_t Dark = static_cast<uint32_t>(Shadow->Color()) & 0xFFFFFF;
  EXPECT_EQ(Dark & 0xFFFF, 0u);
  EXPECT_NEAR(static_cast<int>(Dark >> 16), 128, 1);
}

class FontEditorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    Chart = std::make_unique<TEditorChart>();
    Chart->Title()->SetCaption(QStringLiteral("Sound velocity"));
    Font = Chart->Title()->Font();
    Host = std::make_unique<TEditorHost>();
    Editor = InsertZuzFontEditor(Host->AddPage(360, 300));
    Editor->RefreshControls(Font);
  }
  std::unique_ptr<TEditorChart> Chart;
  std::unique_ptr<TEditorHost> Host;
  TZuzFont* Font = nullptr;
  TZuzFontEditor* Editor = nullptr;
};

TEST_F(FontEditorTest, EachControlWritesTheFontAndTheTitleDrawsDifferently)
{
  using Row = TEditorRow<TZuzFontEditor, TZuzFont>;
  const Row Rows[] = {
      {"size", [](TZuzFontEditor& E) { E.TBSize->SetPosition(24); }, [](TZuzFont& F) { return F.Size() == 24; }},
      {"bold", [](TZuzFontEditor& E) { ToggleCheck(E.CBBold); },
       [](TZuzFont& F) { return (F.Style() & FontStyleBit(fsBold)) != 0; }},
      {"italic", [](TZuzFontEditor& E) { ToggleCheck(E.CBItalic); },
       [](TZuzFont& F) { return (F.Style() & FontStyleBit(fsItalic)) != 0; }},
      {"colour",
       [](TZuzFontEditor& E) {
         TColorDialogAnswer Red(clRed);
         E.BColor->Click();
       },
       [](TZuzFont& F) { return (F.Color() & 0xFFFFFF) == (clRed & 0xFFFFFF); }},
      {"name",
       [](TZuzFontEditor& E) {
         ChooseItem(E.CBName, E.CBName->Items()->IndexOf(QStringLiteral("Liberation Serif")) >= 0
                                  ? E.CBName->Items()->IndexOf(QStringLiteral("Liberation Serif"))
                                  : 0);
       },
       [](TZuzFont& F) { return !F.Name().isEmpty(); }},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    SetUp();
    const QImage Before = Chart->Render();
    R.Input(*Editor);
    EXPECT_TRUE(R.Holds(*Font));
    EXPECT_NE(Chart->Render(), Before);
  }
}

TEST_F(FontEditorTest, TransparencyIsTheAlphaByteRoundedBothWays)
{
  struct Row {
    int32_t Position;
    uint32_t Alpha;
  };
  // Halves go to the even neighbour: 30 x 2.55 = 76.5 gives 76, 70 x 2.55 =
  // 178.5 gives 178.
  for (const Row& R : {Row{50, 128}, Row{100, 255}, Row{0, 0}, Row{1, 3}, Row{30, 76}, Row{70, 178}}) {
    Editor->TBTransp->SetPosition(R.Position);
    EXPECT_EQ(static_cast<uint32_t>(Font->Color()) >> 24, R.Alpha) << R.Position;
    Editor->RefreshControls(Font);
    EXPECT_EQ(Editor->TBTransp->Position(), R.Position);
  }
  Editor->TBTransp->SetPosition(50);
  TColorDialogAnswer Blue(clBlue);
  Editor->BColor->Click();
  EXPECT_EQ(static_cast<uint32_t>(Font->Color()) >> 24, 128u);
}

// "Edit..." hands the font to the platform font dialog: what the dialog
// changed reaches the font and the Font page, and what the dialog does not
// know (transparency, spacing, depth, the shadow) stays as it was.
TEST_F(FontEditorTest, TheFontDialogChangesOnlyWhatItShows)
{
  Editor->TBTransp->SetPosition(50);
  Font->SetInterCharSize(5);
  Font->SetDepth(3);
  Font->Shadow()->SetVisible(true);
  Font->Shadow()->SetHorizSize(6);
  const auto Old = FontDialogExecute;
  FontDialogExecute = [](TFont& F) {
    F.SetSize(21);
    F.SetStyle(FontStyleBit(fsItalic));
    return true;
  };
  Editor->Button3->Click();
  FontDialogExecute = Old;
  EXPECT_EQ(Font->Size(), 21);
  EXPECT_EQ(Font->Style(), FontStyleBit(fsItalic));
  EXPECT_EQ(Editor->TBSize->Position(), 21);
  EXPECT_EQ(Editor->LSize->Caption(), QStringLiteral("21"));
  EXPECT_TRUE(Editor->CBItalic->Checked());
  EXPECT_FALSE(Editor->CBBold->Checked());
  EXPECT_EQ(static_cast<uint32_t>(Font->Color()) >> 24, 128u);
  EXPECT_EQ(Font->InterCharSize(), 5);
  EXPECT_EQ(Font->Depth(), 3);
  EXPECT_TRUE(Font->Shadow()->Visible());
  EXPECT_EQ(Font->Shadow()->HorizSize(), 6);
}

TEST_F(FontEditorTest, AFontMissingFromTheListIsAddedAndSelected)
{
  Font->SetName(QStringLiteral("Surveyor Mono"));
  Editor->RefreshControls(Font);
  EXPECT_EQ(Editor->CBName->CurrentItem(), QStringLiteral("Surveyor Mono"));
}

// The display fonts the numeric gauge knows by name, installed at start-up,
// are offered with the screen's fonts, and choosing one names the font.
TEST_F(FontEditorTest, TheGaugesDisplayFontsAreOfferedAndChosen)
{
  for (const char* Name : {"Elektra", "DS-Digital"}) {
    SCOPED_TRACE(Name);
    const int32_t At = Editor->CBName->Items()->IndexOf(QString::fromLatin1(Name));
    ASSERT_GE(At, 0);
    ChooseItem(Editor->CBName, At);
    EXPECT_EQ(Font->Name(), QString::fromLatin1(Name));
  }
}

TEST_F(FontEditorTest, SubEditorsAreMadeOnTheirPagesAndFollowTheFont)
{
  Editor->PageControl1->ClickTab(Editor->TabShadow->TabIndex());
  ASSERT_NE(Editor->FShadowEditor, nullptr);
  EXPECT_EQ(Editor->FShadowEditor->Shadow, Font->Shadow());
  Editor->PageControl1->ClickTab(Editor->TabOutline->TabIndex());
  ASSERT_NE(Editor->FOutlineEditor, nullptr);
  Editor->PageControl1->ClickTab(Editor->TabPicture->TabIndex());
  ASSERT_NE(Editor->FPicEditor, nullptr);
  TEditorChart Other;
  Editor->RefreshControls(Other.Title()->Font());
  EXPECT_EQ(Editor->FShadowEditor->Shadow, Other.Title()->Font()->Shadow());
}

TEST_F(FontEditorTest, ModalCancelRestoresTheFontAndTheChartStream)
{
  const QByteArray Before = Chart->Stream();
  const auto Old = ZuzShowModalDialog;
  ZuzShowModalDialog = [](TForm* F) {
    auto* E = static_cast<TZuzFontEditor*>(F);
    E->Show();
    E->TBSize->SetPosition(30);
    ToggleCheck(E->CBBold);
    ToggleCheck(E->CBUnder);
    E->TBTransp->SetPosition(40);
    E->UDInter->SetPosition(5);
    E->UDDepth->SetPosition(3);
    E->PageControl1->ClickTab(E->TabShadow->TabIndex());
    E->FShadowEditor->TBSize->SetPosition(6);
    E->Button2->Click();
    return E->ModalResult();
  };
  EXPECT_FALSE(EditZuzFontEx(nullptr, Font));
  ZuzShowModalDialog = Old;
  EXPECT_EQ(Chart->Stream(), Before);
}

// Cancel gives the font back the shadow, emboss and outline it had, which
// may mean none: the sub-editors made meanwhile are pointed at what the
// font holds after Cancel, never at the objects Cancel freed, and their
// controls write into the font's own.
TEST_F(FontEditorTest, ModalCancelLeavesNoSubEditorOnAFreedObject)
{
  ASSERT_FALSE(Font->HasShadow());
  const auto Old = ZuzShowModalDialog;
  ZuzShowModalDialog = [this](TForm* F) {
    auto* E = static_cast<TZuzFontEditor*>(F);
    E->Show();
    for (TTabSheet* T : {E->TabShadow, E->TabEmboss, E->TabOutline})
      E->PageControl1->ClickTab(T->TabIndex());
    E->FShadowEditor->TBSize->SetPosition(6);
    E->Button2->Click();
    EXPECT_EQ(E->FShadowEditor->Shadow, Font->ShadowIfAny());
    EXPECT_EQ(E->FEmbossEditor->Shadow, Font->EmbossIfAny());
    E->FShadowEditor->TBSize->SetPosition(9);
    E->FEmbossEditor->TBSize->SetPosition(9);
    EXPECT_EQ(Font->Shadow()->HorizSize(), 9);
    EXPECT_EQ(Font->Emboss()->HorizSize(), 9);
    return E->ModalResult();
  };
  EXPECT_FALSE(EditZuzFontEx(nullptr, Font));
  ZuzShowModalDialog = Old;
}

// Every sub-page visited, then Cancel: the chart's stream is as it was,
// also where the font had no gradient, picture, shadow, emboss or outline
// before the pages made them.
TEST_F(FontEditorTest, ModalCancelAfterEverySubPageLeavesTheStreamAsItWas)
{
  const QByteArray Before = Chart->Stream();
  const auto Old = ZuzShowModalDialog;
  ZuzShowModalDialog = [](TForm* F) {
    auto* E = static_cast<TZuzFontEditor*>(F);
    E->Show();
    for (TTabSheet* T : {E->TabShadow, E->TabEmboss, E->TabGradient, E->TabPicture, E->TabOutline})
      E->PageControl1->ClickTab(T->TabIndex());
    E->FShadowEditor->TBSize->SetPosition(6);
    E->Button2->Click();
    return E->ModalResult();
  };
  EXPECT_FALSE(EditZuzFontEx(nullptr, Font));
  ZuzShowModalDialog = Old;
  EXPECT_EQ(Chart->Stream(), Before);
}

// The modal editor under a real display: Escape cancels (the font as it
// was, False), Return takes the default OK (the change kept, True).
TEST_F(FontEditorTest, ModalEscapeRestoresAndReturnKeepsUnderX)
{
  FATHOMIX_UNDER_X();
  Font->SetSize(12);
  TOpenerHost Owner(QStringLiteral("Font host"), QStringLiteral("Font..."));
  int Result = -1;
  TShownModalDialog Modal;
  Owner.Button->OnClick = [&](TObject*) { Result = EditZuzFontEx(&Owner, Font) ? 1 : 0; };
  Owner.Show();
  RunUserSteps([&](TXUser& User) {
    const QPoint At = Owner.ButtonOnScreen(User);
    if (At.isNull())
      return;
    struct TCase {
      const char* Key;
      int32_t Size;
      int Result;
    };
    for (const TCase& C : {TCase{"Escape", 12, 0}, TCase{"Return", 40, 1}}) {
      SCOPED_TRACE(C.Key);
      Result = -1;
      User.Click(At);
      if (!User.WaitFor(
              [&] { return Modal.Shown() && Modal.Shown()->Showing() && XPlaced(Modal.Shown()->WidgetOrNull()); },
              "the editor shown"))
        return;
      std::this_thread::sleep_for(std::chrono::milliseconds(400));
      User.OnMain([&] { static_cast<TZuzFontEditor*>(Modal.Shown())->TBSize->SetPosition(40); });
      EXPECT_EQ(User.OnMain([&] { return Font->Size(); }), 40);
      User.Key(QString::fromLatin1(C.Key));
      if (!User.WaitFor([&] { return Result != -1; }, "the editor closed"))
        return;
      User.OnMain([&] {
        EXPECT_EQ(Font->Size(), C.Size);
        EXPECT_EQ(Result, C.Result);
      });
      std::this_thread::sleep_for(std::chrono::milliseconds(800));
    }
  });
}

} // namespace
