// The forms that edit a part of a series live (a pen, a brush, a gradient,
// a shadow, a font, a filter list), and the buttons and dialogs that write
// one after a wait, while program code frees the series the part belongs
// to. The form lets go of the part at once: what the user does on it
// afterwards, its Cancel (which would put back the copy it took when it
// showed) and its OK write nothing into what was freed and nothing into
// what is left of the chart. Run under valgrind, a form that still reaches
// the part fails with a read or write of freed memory; without it, the
// part the form still names shows the fault.
#include "EditorTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/core/SeriesMarks.h"
#include "chart/core/ZuzShape.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/FiltersEditor.h"
#include "chart/editor/GradientEditor.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/series/BarSeries.h"
#include "platform/Bitmap.h"
#include "platform/ExtCtrls.h"
#include "platform/Forms.h"
#include "platform/Graphics.h"
#include "platform/StdActns.h"
#include "platform/StdCtrls.h"
#include "platform/ClassRegistry.h"

#include <QTemporaryDir>

#include <QScopeGuard>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <utility>

namespace {

// A chart whose bar series has a picture with a filter in its brush (the
// filters editor has a filter to show and a graphic to preview), and a
// form the editors are embedded into or owned by.
struct TLiveWorld {
  TLiveWorld()
  {
    TBitmap Sample;
    Sample.SetSize(8, 8);
    Bar()->BarBrush()->Image()->SetGraphic(&Sample);
    Bar()->BarBrush()->Image()->Filters()->Add(ClassInfoFor<TBlurFilter>());
  }
  TBarSeries* Bar() const { return Chart->Bar; }
  // What program code does while a form is up.
  void FreeBar()
  {
    delete Chart->Bar;
    Chart->Bar = nullptr;
  }
  std::unique_ptr<TEditorChart> Chart = std::make_unique<TEditorChart>();
  TEditorHost Host{560, 420};
};

// The modal forms answered by the test: shown (the form takes its part and
// its copy as it shows), the series freed, every control changed twice,
// then Cancel pressed or OK taken.
class TLiveFormAnswer {
public:
  TLiveFormAnswer(TLiveWorld& World, std::function<bool(TForm*)> LetGo, std::function<void(TForm*)> Cancel, bool Ok)
      : FWorld(World), FLetGo(std::move(LetGo)), FCancel(std::move(Cancel)), FOk(Ok)
  {
    // The hook only passes the call on: the dialogs opened from the form
    // replace it while it runs.
    ZuzShowModalDialog = [this](TForm* D) { return Answer(D); };
  }
  ~TLiveFormAnswer() { ZuzShowModalDialog = FOld; }
  TLiveFormAnswer(const TLiveFormAnswer&) = delete;
  TLiveFormAnswer& operator=(const TLiveFormAnswer&) = delete;
  int Waited = 0;

private:
  TModalResult Answer(TForm* D)
  {
    ++Waited;
    D->Show();
    FWorld.FreeBar();
    const QByteArray Left = FWorld.Chart->Stream();
    EXPECT_TRUE(FLetGo(D)) << "the form still names the freed part";
    ChangeEveryControl(D, 0);
    ChangeEveryControl(D, 1);
    if (!FOk && FCancel)
      FCancel(D);
    D->Hide();
    EXPECT_EQ(FWorld.Chart->Stream(), Left) << "what is left of the chart changed";
    return FOk ? mrOk : mrCancel;
  }

  TLiveWorld& FWorld;
  std::function<bool(TForm*)> FLetGo;
  std::function<void(TForm*)> FCancel;
  bool FOk;
  std::function<TModalResult(TForm*)> FOld = ZuzShowModalDialog;
};

template <class T>
T* LiveForm(TForm* D)
{
  auto* F = dynamic_cast<T*>(D);
  EXPECT_NE(F, nullptr);
  return F;
}

} // namespace

TEST(LiveEditedParts, AModalFormLetsGoOfThePartFreedWhileItIsUp)
{
  struct TCase {
    const char* Name;
    // Opens the form on a part of the bar series, modally.
    std::function<void(TLiveWorld&)> Open;
    // The form names nothing of the freed series.
    std::function<bool(TForm*)> LetGo;
    // Presses the form's Cancel; nullptr for a form without one.
    std::function<void(TForm*)> Cancel;
  };
  const auto PenLetGo = [](TForm* D) { return LiveForm<TPenDialog>(D)->ThePen == nullptr; };
  const auto PenCancel = [](TForm* D) { LiveForm<TPenDialog>(D)->BCancel->Click(); };
  const auto GradientLetGo = [](TForm* D) {
    auto* E = LiveForm<TZuzGradientEditor>(D);
    return E->TheGradient == nullptr && E->Tag() == 0;
  };
  const auto GradientCancel = [](TForm* D) { LiveForm<TZuzGradientEditor>(D)->BCancel->Click(); };
  const TCase Cases[] = {
      {"pen dialog",
       [](TLiveWorld& W) {
         std::unique_ptr<TPenDialog> D(CreatePenDialog(W.Host.Form(), W.Bar()->BarPen()));
         ZuzShowOwnedDialog(D);
       },
       PenLetGo, PenCancel},
      {"pen button",
       [](TLiveWorld& W) {
         auto* B = new TButtonPen(W.Host.Form());
         B->SetParent(W.Host.Form());
         B->LinkPen(W.Bar()->BarPen());
         B->Click();
         EXPECT_EQ(B->GetPen(), nullptr);
         B->Repaint();
       },
       PenLetGo, PenCancel},
      {"brush dialog", [](TLiveWorld& W) { EditChartBrush(W.Host.Form(), W.Bar()->BarBrush()); },
       [](TForm* D) { return LiveForm<TBrushDialog>(D)->TheBrush == nullptr; },
       [](TForm* D) { LiveForm<TBrushDialog>(D)->Button3->Click(); }},
      {"gradient editor",
       [](TLiveWorld& W) {
         std::unique_ptr<TZuzGradientEditor> E(
             CreateGradientEditor(W.Host.Form(), W.Bar()->Marks()->Gradient(), false, false));
         ZuzShowOwnedDialog(E);
       },
       GradientLetGo, GradientCancel},
      {"gradient button",
       [](TLiveWorld& W) {
         auto* B = new TButtonGradient(W.Host.Form());
         B->SetParent(W.Host.Form());
         B->LinkGradient(W.Bar()->Marks()->Gradient());
         B->Click();
         EXPECT_EQ(B->GetGradient(), nullptr);
         B->Repaint();
       },
       GradientLetGo, GradientCancel},
      {"font editor", [](TLiveWorld& W) { EditZuzFontEx(W.Host.Form(), W.Bar()->Marks()->Font()); },
       [](TForm* D) { return LiveForm<TZuzFontEditor>(D)->TheFont == nullptr; },
       [](TForm* D) { LiveForm<TZuzFontEditor>(D)->Button2->Click(); }},
      {"filters editor on a graphic and a list",
       [](TLiveWorld& W) {
         TZuzPicture* P = W.Bar()->BarBrush()->Image();
         ShowFiltersEditor(W.Host.Form(), P->Graphic(), P->Filters());
       },
       [](TForm* D) {
         auto* E = LiveForm<TFiltersEditor>(D);
         return E->FilterItems == nullptr && E->Picture == nullptr;
       },
       nullptr},
      {"filters editor", [](TLiveWorld& W) { ShowFiltersEditor(W.Host.Form(), W.Bar()->BarBrush()->Image()); },
       [](TForm* D) {
         auto* E = LiveForm<TFiltersEditor>(D);
         return E->FilterItems == nullptr && E->Picture == nullptr;
       },
       nullptr},
  };
  for (const TCase& C : Cases) {
    for (const bool Ok : {false, true}) {
      SCOPED_TRACE(std::string(C.Name) + (Ok ? ", OK" : ", Cancel"));
      TLiveWorld World;
      TLiveFormAnswer Answer(World, C.LetGo, C.Cancel, Ok);
      C.Open(World);
      EXPECT_EQ(Answer.Waited, 1);
    }
  }
}

// The same forms embedded in a page that program code does not tell: the
// series freed under them, the user goes over them, hidden and shown again.
TEST(LiveEditedParts, AnEmbeddedFormLetsGoOfThePartFreedUnderIt)
{
  struct TCase {
    const char* Name;
    std::function<TCustomForm*(TBarSeries*, TPanel*)> Make;
    std::function<bool(TCustomForm*)> LetGo;
  };
  const TCase Cases[] = {
      {"pen dialog", [](TBarSeries* S, TPanel* P) { return TPenDialog::InsertForm(S->BarPen(), P); },
       [](TCustomForm* F) { return static_cast<TPenDialog*>(F)->ThePen == nullptr; }},
      {"brush dialog", [](TBarSeries* S, TPanel* P) { return TBrushDialog::AddDialog(S->BarBrush(), P); },
       [](TCustomForm* F) { return static_cast<TBrushDialog*>(F)->TheBrush == nullptr; }},
      {"gradient editor",
       [](TBarSeries* S, TPanel* P) { return TZuzGradientEditor::InsertForm(S->Marks()->Gradient(), P); },
       [](TCustomForm* F) {
         auto* E = static_cast<TZuzGradientEditor*>(F);
         return E->TheGradient == nullptr && E->Tag() == 0;
       }},
      {"shadow editor", [](TBarSeries* S, TPanel* P) { return TZuzShadowEditor::InsertForm(S->Marks()->Shadow(), P); },
       [](TCustomForm* F) { return static_cast<TZuzShadowEditor*>(F)->Shadow == nullptr; }},
      {"font editor",
       [](TBarSeries* S, TPanel* P) {
         TZuzFontEditor* E = InsertZuzFontEditor(P);
         E->RefreshControls(S->Marks()->Font());
         return E;
       },
       [](TCustomForm* F) { return static_cast<TZuzFontEditor*>(F)->TheFont == nullptr; }},
      {"filters editor", [](TBarSeries* S, TPanel* P) { return TFiltersEditor::InsertForm(S->BarBrush()->Image(), P); },
       [](TCustomForm* F) {
         auto* E = static_cast<TFiltersEditor*>(F);
         return E->FilterItems == nullptr && E->Picture == nullptr;
       }},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TLiveWorld World;
    TPanel* Parent = World.Host.AddClientPage();
    TCustomForm* F = C.Make(World.Bar(), Parent);
    ChangeEveryControl(F, 0);
    World.FreeBar();
    const QByteArray Left = World.Chart->Stream();
    EXPECT_TRUE(C.LetGo(F));
    ChangeEveryControl(F, 1);
    F->Hide();
    F->Show();
    ChangeEveryControl(F, 0);
    EXPECT_EQ(World.Chart->Stream(), Left);
    delete F;
  }
}

// A platform dialog (colour, font, picture file) waits for a button or a
// helper that then writes its answer into a part of the series; the
// series is freed meanwhile: the answer goes nowhere and the call says no.
TEST(LiveEditedParts, APartFreedWhileAPlatformDialogWaitsTakesNoAnswer)
{
  struct TCase {
    const char* Name;
    // Waits on the dialog through the part; true when the answer was taken.
    std::function<bool(TLiveWorld&)> Ask;
  };
  const TCase Cases[] = {
      {"colour button on a pen",
       [](TLiveWorld& W) {
         auto* B = new TButtonColor(W.Host.Form());
         B->SetParent(W.Host.Form());
         B->LinkProperty(W.Bar()->BarPen(), QStringLiteral("Color"));
         bool Clicked = false;
         B->OnClick = [&Clicked](TObject*) { Clicked = true; };
         B->Click();
         EXPECT_EQ(B->Instance, nullptr);
         B->Repaint();
         return Clicked;
       }},
      {"font dialog on a mark font",
       [](TLiveWorld& W) { return EditZuzFont(W.Host.Form(), W.Bar()->Marks()->Font()); }},
      {"picture file on a brush picture",
       [](TLiveWorld& W) { return ZuzLoadChosenPicture(W.Host.Form(), W.Bar()->BarBrush()->Image()); }},
  };
  // A picture file that loads: the answer of the file dialog.
  QTemporaryDir Scratch;
  ASSERT_TRUE(Scratch.isValid());
  const String File = Scratch.filePath(QStringLiteral("part.bmp"));
  {
    TBitmap Picture;
    Picture.SetSize(4, 4);
    Picture.SaveToFile(File);
  }
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TLiveWorld World;
    int Waited = 0;
    QByteArray Left;
    const auto Wait = [&] {
      ++Waited;
      World.FreeBar();
      Left = World.Chart->Stream();
    };
    const auto OldColour = ZuzColorDialog;
    const auto OldFont = FontDialogExecute;
    const auto OldFile = FileDialogExecute;
    const auto Restore = qScopeGuard([&] {
      ZuzColorDialog = OldColour;
      FontDialogExecute = OldFont;
      FileDialogExecute = OldFile;
    });
    ZuzColorDialog = [&](TComponent*, TColor& Colour, TColorDialogOptions, std::vector<TColor>&) {
      Wait();
      Colour = clLime;
      return true;
    };
    FontDialogExecute = [&](TFont& F) {
      Wait();
      F.SetSize(F.Size() + 3);
      return true;
    };
    FileDialogExecute = [&](const TFileDialogRequest&) {
      Wait();
      return File;
    };
    EXPECT_FALSE(C.Ask(World));
    EXPECT_EQ(Waited, 1);
    EXPECT_EQ(World.Chart->Stream(), Left);
  }
}
