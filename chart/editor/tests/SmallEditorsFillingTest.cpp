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
#include "platform/Forms.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

struct TFillingCase {
  const char* Name;
  // The edited part of the chart; made at the start of the case.
  std::function<TPersistent*(TEditorChart&)> Part;
  // The editor embedded into Page on the part, as its hosts embed it.
  std::function<TForm*(TPersistent* Part, TPanel* Page, TForm* Owner)> Insert;
  // Program code refilling the editor from the same part.
  std::function<void(TForm* Editor, TPersistent* Part)> Refresh;
};

TEST(SmallEditorsFilling, FillingTheControlsWritesNothingWhateverTheObjectHolds)
{
  EnsureQtApplication();
  const TFillingCase Cases[] = {
      {"pen", [](TEditorChart& C) -> TPersistent* { return C.Title()->Frame(); },
       [](TPersistent* P, TPanel* Page, TForm*) -> TForm* {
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
         E->RefreshControls(static_cast<TZuzFont*>(P));
         return E;
       },
       [](TForm* E, TPersistent* P) { static_cast<TZuzFontEditor*>(E)->RefreshControls(static_cast<TZuzFont*>(P)); }},
      {"shape", [](TEditorChart& C) -> TPersistent* { return C.Title(); },
       [](TPersistent* P, TPanel* Page, TForm* Owner) -> TForm* {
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
       [](TForm* E, TPersistent* P) {
         static_cast<TSymbolEditor*>(E)->RefreshSymbol(static_cast<TLegendSymbol*>(P));
       }},
      {"framed border",
       [](TEditorChart& C) -> TPersistent* {
         auto* Pie = new TPieSeries(&C);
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
  for (const TFillingCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TEditorChart Chart;
    TPersistent* Part = C.Part(Chart);
    MakeLazyParts(&Chart);
    TEditorHost Host(500, 420);
    TPanel* Page = Host.AddClientPage();
    String Before = StreamText(Chart.Stream());
    const auto Expect = [&](const std::string& Where) {
      const String Now = StreamText(Chart.Stream());
      EXPECT_EQ(ChangedLines(Before, Now).toStdString(), "") << Where;
      Before = Now;
    };
    TForm* Editor = C.Insert(Part, Page, Host.Form());
    ASSERT_NE(Editor, nullptr);
    ASSERT_TRUE(Editor->Showing());
    Expect("first show");
    ClickEveryTab(Editor, [&](const String& Path) { Expect("first show" + Path.toStdString()); });

    Editor->SetVisible(false);
    ASSERT_GT(StretchPublishedNumbers(Part), 0);
    Chart.Render();
    Before = StreamText(Chart.Stream());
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
