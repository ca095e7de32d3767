// The small editors other pages embed (pen, brush, gradient, shadow, font,
// shape, text shape, legend symbol, framed border, margins, back picture)
// write nothing into what they edit when they fill their controls: not
// when first shown (each of their tabs too), not when program code refills
// them while they are hidden or shown, and not when they are shown again
// after program code gave the object values their controls cannot hold
// as they are (a range would clamp them, a text would round them).
#include "EditorTestSupport.h"
#include "chart/core/BackImage.h"
#include "chart/core/ChartLegend.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/TextShape.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/FramedBorderEditor.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/SmallEditors.h"
#include "chart/editor/SymbolEditor.h"
#include "chart/editor/TextShapeEditor.h"
#include "chart/series/PieSeries.h"
#include "platform/ExtCtrls.h"
#include "platform/Memo.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "chart/canvasctl/ComboFlat.h"
#include "platform/Forms.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

// Runs two table-driven tests on the editors that other pages embed. The first takes each row's
// part, editor and refill function through showing, hiding, stretching and showing again, and
// compares the chart's streamed text after each of these fills with the text before it. The second
// builds an editor from a kind word with InsertEditor and hands it, with one control's change, to
// ExpectWritesBeforeAndAfterTheShow. Pick and Radio make such changes for combos and radio groups.
// In the first test each baseline must be taken after the test's own changes to the chart, or they
// would count as the editor's.
struct TFillingCase {
  const char* Name;
  // The edited part of the chart; made at the start of the case.
  std::function<TPersistent*(TEditorChart&)> Part;
  // The editor embedded into Page on the part, as its hosts embed it.
  std::function<TForm*(TPersistent* Part, TPanel* Page, TForm* Owner)> Insert;
  // Program code refilling the editor from the same part.
  std::function<void(TForm* Editor, TPersistent* Part)> Refresh;
};

// Each row goes through the same sequence: insert and show, click the tabs, hide, stretch the
// part's numbers, refill while hidden, show again, click the tabs, refill while shown. A
// comparison follows every fill, so the trace and the step's name together tell which editor wrote
// and when.
TEST(SmallEditorsFilling, FillingTheControlsWritesNothingWhateverTheObjectHolds)
{
  // Qt widgets need an application object, so this comes before any host or editor is made.
  EnsureQtApplication();
  const TFillingCase Cases[] = {
      {"pen", [](TEditorChart& C) -> TPersistent* { return C.Title()->Frame(); },
       [](TPersistent* P, TPanel* Page, TForm*) -> TForm* {
         // Part returns a plain TPersistent, and these casts are unchecked: the type named in a
         // row's Insert and Refresh must be what that row's Part really returns. When the part of
         // a row changes, all three functions change together.
         return TPenDialog::InsertForm(static_cast<TPen*>(P), Page);
       },
       [](TForm* E, TPersistent* P) { static_cast<TPenDialog*>(E)->RefreshPen(static_cast<TPen*>(P)); }},
      {"brush", [](TEditorChart& C) -> TPersistent* { return C.Title()->Brush(); },
       [](TPersistent* P, TPanel* Page, TForm*) -> TForm* {
         return TBrushDialog::AddDialog(static_cast<TZuzBrush*>(P), Page);
       },
       [](TForm* E, TPersistent* P) { static_cast<TBrushDialog*>(E)->RefreshBrush(static_cast<TZuzBrush*>(P)); }},
      {"gradient", [](TEditorChart& C) -> TPersistent* { return C.Title()->Gradient(); },
       [](TPersistent* P, TPanel* Page, TForm*) -> TForm* {
         return TZuzGradientEditor::InsertForm(static_cast<TCustomZuzGradient*>(P), Page);
       },
       [](TForm* E, TPersistent* P) {
         static_cast<TZuzGradientEditor*>(E)->RefreshGradient(static_cast<TCustomZuzGradient*>(P));
       }},
      {"shadow", [](TEditorChart& C) -> TPersistent* { return C.Title()->Shadow(); },
       [](TPersistent* P, TPanel* Page, TForm*) -> TForm* {
         return TZuzShadowEditor::InsertForm(static_cast<TZuzShadow*>(P), Page);
       },
       [](TForm* E, TPersistent* P) {
         static_cast<TZuzShadowEditor*>(E)->RefreshControls(static_cast<TZuzShadow*>(P));
       }},
      {"font", [](TEditorChart& C) -> TPersistent* { return C.Title()->Font(); },
       [](TPersistent* P, TPanel* Page, TForm*) -> TForm* {
         TZuzFontEditor* E = InsertZuzFontEditor(Page);
         // InsertZuzFontEditor is given only the page, so the font reaches the editor through this
         // call. Without it the case would watch an editor that was never handed the title's font.
         E->RefreshControls(static_cast<TZuzFont*>(P));
         return E;
       },
       [](TForm* E, TPersistent* P) { static_cast<TZuzFontEditor*>(E)->RefreshControls(static_cast<TZuzFont*>(P)); }},
      {"shape", [](TEditorChart& C) -> TPersistent* { return C.Title(); },
       [](TPersistent* P, TPanel* Page, TForm* Owner) -> TForm* {
         // The shape editor takes its owner separately from its page; here the owner is the host's
         // form.
         return TFormZuzShape::CreateForm(Owner, static_cast<TZuzCustomShape*>(P), Page);
       },
       [](TForm* E, TPersistent* P) {
         static_cast<TFormZuzShape*>(E)->RefreshControls(static_cast<TZuzCustomShape*>(P));
       }},
      {"text shape", [](TEditorChart& C) -> TPersistent* { return C.Title(); },
       [](TPersistent* P, TPanel* Page, TForm*) -> TForm* {
         return TTextShapeEditor::InsertForm(static_cast<TCustomTextShape*>(P), Page);
       },
       [](TForm* E, TPersistent* P) {
         static_cast<TTextShapeEditor*>(E)->RefreshShape(static_cast<TCustomTextShape*>(P));
       }},
      {"legend symbol", [](TEditorChart& C) -> TPersistent* { return C.Legend()->Symbol(); },
       [](TPersistent* P, TPanel* Page, TForm*) -> TForm* {
         return TSymbolEditor::InsertForm(static_cast<TLegendSymbol*>(P), Page);
       },
       [](TForm* E, TPersistent* P) { static_cast<TSymbolEditor*>(E)->RefreshSymbol(static_cast<TLegendSymbol*>(P)); }},
      {"framed border",
       [](TEditorChart& C) -> TPersistent* {
         auto* Pie = new TPieSeries(&C);
         // The pie goes into the chart because the chart's stream is what gets compared. This
         // happens inside Part, before the first baseline, so the new series is not reported as a
         // change.
         C.AddSeries(Pie);
         Pie->Frame()->INoBrush = false;
         return Pie->Frame();
       },
       [](TPersistent* P, TPanel* Page, TForm*) -> TForm* {
         return TFramedBorderEditor::InsertDialog(Page, static_cast<TFramedBorder*>(P));
       },
       nullptr},
      {"margins", [](TEditorChart& C) -> TPersistent* { return C.Title()->Margins(); },
       [](TPersistent* P, TPanel* Page, TForm* Owner) -> TForm* {
         auto* E = new TMarginsEditor(Owner);
         // Filled before it is embedded, so this editor already holds the margins when AddFormTo
         // puts it on the page. The margins are passed to AddFormTo as well.
         E->RefreshControls(static_cast<TMargins*>(P));
         AddFormTo(E, Page, P);
         return E;
       },
       [](TForm* E, TPersistent* P) { static_cast<TMarginsEditor*>(E)->RefreshControls(static_cast<TMargins*>(P)); }},
      {"back picture", [](TEditorChart& C) -> TPersistent* { return C.BackImage(); },
       [](TPersistent* P, TPanel* Page, TForm*) -> TForm* {
         return TBackImageEditor::InsertForm(Page, static_cast<TZuzPicture*>(P));
       },
       [](TForm* E, TPersistent* P) {
         static_cast<TBackImageEditor*>(E)->RefreshControls(static_cast<TZuzPicture*>(P));
       }},
  };
  // Chart and host are made anew for each row, so numbers stretched in one case cannot reach the
  // next.
  for (const TFillingCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TEditorChart Chart;
    TPersistent* Part = C.Part(Chart);
    // Runs before the first snapshot, so whatever this adds to the chart belongs to the baseline
    // and is not taken for an editor's write.
    MakeLazyParts(&Chart);
    TEditorHost Host(500, 420);
    TPanel* Page = Host.AddClientPage();
    String Before = StreamText(Chart.Stream());
    // Compares the chart with the last baseline, then moves the baseline on. A stray write is
    // therefore reported once, at the step that made it, and not again at each later step. The
    // lambda holds Before by reference, so assigning Before elsewhere in the loop also changes
    // what the next call compares with.
    const auto Expect = [&](const std::string& Where) {
      const String Now = StreamText(Chart.Stream());
      EXPECT_EQ(ChangedLines(Before, Now).toStdString(), "") << Where;
      Before = Now;
    };
    TForm* Editor = C.Insert(Part, Page, Host.Form());
    ASSERT_NE(Editor, nullptr);
    // An editor that is not showing could pass without having filled its controls as a user would
    // see them. A failed ASSERT leaves the whole test, so the rows after it do not run.
    ASSERT_TRUE(Editor->Showing());
    Expect("first show");
    // The first comparison covers only the tab that opens with the editor. This one repeats it for
    // every tab clicked, with the tab's path added to the message.
    ClickEveryTab(Editor, [&](const String& Path) { Expect("first show" + Path.toStdString()); });

    // Hidden first, so that the part changes behind the editor's back and the controls still stand
    // on the old values when it is refilled or shown again.
    Editor->SetVisible(false);
    // The count must be above zero: if no number was stretched, the second half would only repeat
    // the first show and prove nothing about values the controls cannot hold.
    ASSERT_GT(StretchPublishedNumbers(Part), 0);
    // Drawing comes before the new baseline, so a value that the chart itself might settle while
    // rendering is not blamed on the editor.
    Chart.Render();
    // The stretched numbers are the test's own change. Without a fresh baseline the next
    // comparison would list them as writes of the editor.
    Before = StreamText(Chart.Stream());
    // The framed border row has a null Refresh, so for it both refill steps are skipped and only
    // the showing steps are checked.
    if (C.Refresh) {
      C.Refresh(Editor, Part);
      Expect("refilled while hidden");
    }
    Editor->SetVisible(true);
    ASSERT_TRUE(Editor->Showing());
    Expect("shown again");
    ClickEveryTab(Editor, [&](const String& Path) { Expect("shown again" + Path.toStdString()); });
    if (C.Refresh) {
      C.Refresh(Editor, Part);
      Expect("refilled while shown");
    }
  }
}

} // namespace

namespace {

// Builds the editor that a row of the second test names, on a part of the given chart, and returns
// it. The type returned must match the editor class that the row's change casts to.
TForm* InsertEditor(const char* Kind, TEditorChart& Chart, TPanel* Page)
{
  // As a std::string, the kind is compared by its characters; two const char pointers would be
  // compared by address.
  const std::string K = Kind;
  if (K == "pen")
    return TPenDialog::InsertForm(Chart.Title()->Frame(), Page);
  if (K == "font") {
    TZuzFontEditor* E = InsertZuzFontEditor(Page);
    E->RefreshControls(Chart.Title()->Font());
    return E;
  }
  if (K == "shadow")
    return TZuzShadowEditor::InsertForm(Chart.Title()->Shadow(), Page);
  if (K == "gradient")
    return TZuzGradientEditor::InsertForm(Chart.Title()->Gradient(), Page);
  if (K == "text shape")
    return TTextShapeEditor::InsertForm(Chart.Title(), Page);
  // No form is passed in here, so the page's own owner serves as the owner of the shape editor.
  if (K == "shape")
    return TFormZuzShape::CreateForm(Page->Owner(), Chart.Title(), Page);
  if (K == "legend symbol")
    return TSymbolEditor::InsertForm(Chart.Legend()->Symbol(), Page);
  if (K == "framed border") {
    auto* Pie = new TPieSeries(&Chart);
    Chart.AddSeries(Pie);
    Pie->Frame()->INoBrush = false;
    return TFramedBorderEditor::InsertDialog(Page, Pie->Frame());
  }
  // "back picture" has no test of its own and arrives here, as would any unknown word. A new kind
  // therefore needs its branch above this line.
  return TBackImageEditor::InsertForm(Page, Chart.BackImage());
}

// Makes a change that chooses an item in the combo Box points to. Count is the divisor that wraps
// the index, so it must be above zero and no more than the combo's items. With Count 2, steps 1 to
// 4 choose 1, 1, 0, 0, because 2 % 2 wraps to the first item.
template <class TEditor, class TBox>
std::function<void(TForm*, int)> Pick(TBox* TEditor::*Box, int Count)
{
  // Steps 1 to 4 choose 1, 1, 2, 2 (of Count): each pair holds two values.
  return [Box, Count](TForm* E, int Step) { ChooseItem(static_cast<TEditor*>(E)->*Box, (Step + 1) / 2 % Count); };
}

// The counterpart of Pick for a radio group, using its first two buttons: steps 1 to 4 select 1,
// 1, 0, 0.
template <class TEditor>
std::function<void(TForm*, int)> Radio(TRadioGroup* TEditor::*Group)
{
  return [Group](TForm* E, int Step) {
    TRadioGroup* G = static_cast<TEditor*>(E)->*Group;
    G->SetItemIndex((Step + 1) / 2 % 2);
    // The handler is called by hand in place of a user's click, and after the index is set, so
    // that it reads the new choice.
    G->OnClick(G);
  };
}

// A row gives the kind of editor, a label for the trace, whether the control writes while the
// editor is hidden, and the change to make. In the pen editor, for example, Width is expected to
// write while hidden and Visible is not.
TEST(SmallEditorsFilling, ControlsWriteWhileHiddenOnlyWhereNoShowingRuleIsNamed)
{
  EnsureQtApplication();
  // Most changes build their value from the step so that successive steps differ: the pen's width
  // takes 4, 5, 6, 7 for steps 1 to 4. Check boxes ignore the step, since toggling alone gives a
  // new state.
  const TShowRuleCase Cases[] = {
      {"pen", "Visible", false, OnPage<TPenDialog>([](TPenDialog& E, int) { ToggleCheck(E.CBVisible); })},
      {"pen", "Width", true, OnPage<TPenDialog>([](TPenDialog& E, int Step) { E.TBSize->SetPosition(3 + Step); })},
      {"pen", "Transparency", true,
       OnPage<TPenDialog>([](TPenDialog& E, int Step) { E.TBTransp->SetPosition(40 + Step); })},
      {"pen", "Style", true, OnPage<TPenDialog>([](TPenDialog& E, int Step) { ChooseItem(E.CBStyle, Step); })},
      {"pen", "Space", false,
       OnPage<TPenDialog>([](TPenDialog& E, int Step) { E.ESpace->SetText(QString::number(4 + Step)); })},
      {"font", "Name", true, OnPage<TZuzFontEditor>([](TZuzFontEditor& E, int Step) {
         // Counts on from the item chosen now, because the current font's place in the list is not
         // fixed, and wraps at the end. The list must not be empty, as its count is the divisor.
         ChooseItem(E.CBName, (E.CBName->ItemIndex() + Step) % E.CBName->Items()->Count());
       })},
      {"font", "Size", false,
       OnPage<TZuzFontEditor>([](TZuzFontEditor& E, int Step) { E.TBSize->SetPosition(20 + Step); })},
      {"font", "Bold", true, OnPage<TZuzFontEditor>([](TZuzFontEditor& E, int) { ToggleCheck(E.CBBold); })},
      {"font", "Transparency", false,
       OnPage<TZuzFontEditor>([](TZuzFontEditor& E, int Step) { E.TBTransp->SetPosition(30 + Step); })},
      {"font", "Inter-char spacing", false,
       OnPage<TZuzFontEditor>([](TZuzFontEditor& E, int Step) { E.EInter->SetText(QString::number(5 + Step)); })},
      {"font", "Quality", true, OnPage<TZuzFontEditor>([](TZuzFontEditor& E, int Step) {
         // Also relative to the current item, wrapping after four: from item 3, step 1 chooses
         // item 0.
         ChooseItem(E.CBQuality, (E.CBQuality->ItemIndex() + Step) % 4);
       })},
      {"font", "Depth", false,
       OnPage<TZuzFontEditor>([](TZuzFontEditor& E, int Step) { E.EDepth->SetText(QString::number(5 + Step)); })},
      {"shadow", "Transparency", false,
       OnPage<TZuzShadowEditor>([](TZuzShadowEditor& E, int Step) { E.TBTransp->SetPosition(30 + Step); })},
      {"shadow", "Horiz", false,
       OnPage<TZuzShadowEditor>([](TZuzShadowEditor& E, int Step) { E.Edit1->SetText(QString::number(11 + Step)); })},
      {"shadow", "Vert", false, OnPage<TZuzShadowEditor>([](TZuzShadowEditor& E, int Step) {
         E.EVertSize->SetText(QString::number(11 + Step));
       })},
      {"shadow", "Size", false,
       OnPage<TZuzShadowEditor>([](TZuzShadowEditor& E, int Step) { E.TBSize->SetPosition(11 + Step); })},
      {"shadow", "Lightness", false,
       OnPage<TZuzShadowEditor>([](TZuzShadowEditor& E, int Step) { E.TBColor->SetPosition(100 + 20 * Step); })},
      {"shadow", "Blur", false,
       OnPage<TZuzShadowEditor>([](TZuzShadowEditor& E, int Step) { E.TBBlur->SetPosition(10 + Step); })},
      {"shadow", "Direction", false,
       OnPage<TZuzShadowEditor>([](TZuzShadowEditor& E, int Step) { ChooseItem(E.CBDirection, Step); })},
      {"shadow", "Visible", true, OnPage<TZuzShadowEditor>([](TZuzShadowEditor& E, int) { ToggleCheck(E.CBVisible); })},
      {"shadow", "Smooth", true, OnPage<TZuzShadowEditor>([](TZuzShadowEditor& E, int) { ToggleCheck(E.CBSmooth); })},
      {"shadow", "Clip", true, OnPage<TZuzShadowEditor>([](TZuzShadowEditor& E, int) { ToggleCheck(E.CBClip); })},
      {"gradient", "Angle", false, OnPage<TZuzGradientEditor>([](TZuzGradientEditor& E, int Step) {
         // The angle has two controls, this box and the bar in the next row, and each is checked
         // by itself. The box is given 31 upwards and the bar 61 upwards.
         E.EAngle->SetText(QString::number(30 + Step));
       })},
      {"gradient", "Angle bar", false,
       OnPage<TZuzGradientEditor>([](TZuzGradientEditor& E, int Step) { E.TBAngle->SetPosition(60 + Step); })},
      {"gradient", "Balance", true,
       OnPage<TZuzGradientEditor>([](TZuzGradientEditor& E, int Step) { E.TBBalance->SetPosition(20 + Step); })},
      {"gradient", "Radial horiz", true,
       OnPage<TZuzGradientEditor>([](TZuzGradientEditor& E, int Step) { E.TrackBar1->SetPosition(20 + Step); })},
      {"shape", "Transparency", false,
       OnPage<TFormZuzShape>([](TFormZuzShape& E, int Step) { E.TBTransp->SetPosition(30 + Step); })},
      {"shape", "Round Frame", true, Toggle(&TFormZuzShape::CBRound)},
      {"shape", "Round size", false, TypeNumber(&TFormZuzShape::ERoundSize, 20)},
      {"shape", "Visible", true, Toggle(&TFormZuzShape::CBVisible)},
      {"shape", "Transparent", true, Toggle(&TFormZuzShape::CBTransparent)},
      {"shape", "Corner", true, Pick(&TFormZuzShape::CBLeftTop, 3)},
      {"shape", "Callout side", true, Pick(&TFormZuzShape::CBSide, 5)},
      {"shape", "Callout size", true,
       OnPage<TFormZuzShape>([](TFormZuzShape& E, int Step) { E.TBSize->SetPosition(30 + Step); })},
      {"shape", "Callout position", true,
       OnPage<TFormZuzShape>([](TFormZuzShape& E, int Step) { E.TBPosition->SetPosition(30 + Step); })},
      {"shape", "Callout width", true,
       OnPage<TFormZuzShape>([](TFormZuzShape& E, int Step) { E.TBWidth->SetPosition(30 + Step); })},
      {"shape", "Default Font", true, Toggle(&TFormZuzShape::CBDefaultFont)},
      {"shape", "Bevel style", true, Radio(&TFormZuzShape::RGBevel)},
      {"shape", "Bevel size", false, TypeNumber(&TFormZuzShape::EBevWidth, 20)},
      {"text shape", "Visible", true, Toggle(&TTextShapeEditor::CBVisible)},
      {"text shape", "Alignment", true, Pick(&TTextShapeEditor::CBAlign, 3)},
      {"text shape", "Format", true, Radio(&TTextShapeEditor::RGFormat)},
      {"text shape", "Text", false,
       OnPage<TTextShapeEditor>([](TTextShapeEditor& E, int Step) { E.MemoText->SetText(QString::number(Step)); })},
      {"text shape", "Text alignment", true, Pick(&TTextShapeEditor::CBTextAlign, 3)},
      {"text shape", "Clip Text", true, Toggle(&TTextShapeEditor::CBClip)},
      {"text shape", "Rotation", false,
       OnPage<TTextShapeEditor>([](TTextShapeEditor& E, int Step) { E.TBAngle->SetPosition(20 * Step); })},
      {"legend symbol", "Position", true, Pick(&TSymbolEditor::CBSymbolPos, 2)},
      {"legend symbol", "Continuous", true, Toggle(&TSymbolEditor::CBContinuous)},
      {"legend symbol", "Visible", true, Toggle(&TSymbolEditor::CBVisible)},
      {"legend symbol", "Default border", true, Toggle(&TSymbolEditor::CBSymPen)},
      {"legend symbol", "Use Images", true, Toggle(&TSymbolEditor::CBImages)},
      {"legend symbol", "Width", false, TypeNumber(&TSymbolEditor::SEColWi, 40)},
      {"legend symbol", "Width units", true, Pick(&TSymbolEditor::CBColWUnits, 2)},
      {"legend symbol", "Height", false, TypeNumber(&TSymbolEditor::SEColHe, 40)},
      {"legend symbol", "Height units", true, Pick(&TSymbolEditor::CBColHUnits, 2)},
      {"legend symbol", "Squared", true, Toggle(&TSymbolEditor::CBSquared)},
      {"framed border", "Visible", true, Toggle(&TFramedBorderEditor::CBFrameVisible)},
      {"framed border", "Width", false, TypeNumber(&TFramedBorderEditor::EWidth, 20)},
      {"framed border", "Style", true, Radio(&TFramedBorderEditor::RGStyle)},
      {"back picture", "Draw quality", false,
       OnPage<TBackImageEditor>([](TBackImageEditor& E, int Step) { ChooseItem(E.CBQuality, Step <= 2 ? 1 : 0); })},
      {"back picture", "Left", false,
       OnPage<TBackImageEditor>([](TBackImageEditor& E, int Step) { E.ELeft->SetText(QString::number(10 + Step)); })},
  };
  for (const TShowRuleCase& C : Cases) {
    // The first part is made a std::string because two const char pointers cannot be added.
    SCOPED_TRACE(std::string(C.Page) + " " + C.Control);
    // The editor is made inside a function so that the helper supplies the chart and the parent.
    // C.Page is the kind word InsertEditor looks up, not a page object.
    ExpectWritesBeforeAndAfterTheShow(
        [&C](TEditorChart& Chart, TPanel* Parent) { return InsertEditor(C.Page, Chart, Parent); }, C.Change,
        C.WritesWhileHidden);
  }
}

} // namespace
