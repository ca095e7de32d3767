// The shape editor on a real chart's title box: each control writes the
// box and the chart draws differently; corners made only when changed;
// round frame and bevel enabling; the children list; the sub-editors made
// on their pages, also with the tabs moved into another page control.
#include "EditorTestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCorners.h"
#include "chart/canvasctl/ComboFlat.h"
#include "chart/canvasctl/ZuzButton.h"
#include "chart/canvasctl/EditColor.h"
#include "chart/core/ChartTitle.h"
#include "chart/core/TextShape.h"
#include "chart/core/ZuzShape.h"
#include "chart/editor/BrushDialog.h"
#include "chart/editor/EditorForms.h"
#include "chart/editor/EditorPageKit.h"
#include "chart/editor/PenDialog.h"
#include "chart/editor/ShadowFontEditors.h"
#include "chart/editor/ShapeEditor.h"
#include "chart/editor/SmallEditors.h"
#include "chart/editor/GradientEditor.h"
#include "platform/Dialogs.h"
#include "platform/ExtCtrls.h"
#include "platform/ListBox.h"
#include "platform/PageControl.h"
#include "platform/StdCtrls.h"
#include "platform/TrackBar.h"
#include "rtl/StringList.h"

#include <QApplication>
#include <QScopeGuard>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>

namespace {

class ShapeEditorTest : public ::testing::Test {
protected:
  void SetUp() override
  {
    Chart = std::make_unique<TEditorChart>();
    Title = Chart->Title();
    Title->SetCaption(QStringLiteral("Sound velocity"));
    Host = std::make_unique<TEditorHost>(460, 340);
    Editor = TFormZuzShape::CreateForm(Host->Form(), Title, Host->Form());
  }
  void Page(TTabSheet* Sheet) { Editor->PC1->ClickTab(Sheet->TabIndex()); }
  std::unique_ptr<TEditorChart> Chart;
  TChartTitle* Title = nullptr;
  std::unique_ptr<TEditorHost> Host;
  TFormZuzShape* Editor = nullptr;
};

TEST_F(ShapeEditorTest, EachControlWritesTheTitleBoxAndTheChartDrawsDifferently)
{
  struct Row {
    const char* Name;
    std::function<void(TFormZuzShape&)> Input;
    std::function<bool(TChartTitle&)> Holds;
    // The box is filled before the picture to compare with is taken.
    bool Opaque = true;
  };
  const Row Rows[] = {
      {"opaque", [](TFormZuzShape& E) { E.CBTransparent->SetChecked(false); },
       [](TChartTitle& T) { return !T.Transparent(); }, false},
      {"colour",
       [](TFormZuzShape& E) {
         TColorDialogAnswer Yellow(clYellow);
         E.BBackColor->Click();
       },
       [](TChartTitle& T) { return T.Color() == clYellow; }},
      {"round",
       [](TFormZuzShape& E) {
         E.CBRound->SetChecked(true);
         E.ERoundSize->SetText(QStringLiteral("12"));
       },
       [](TChartTitle& T) { return T.ShapeStyle() == fosRoundRectangle && T.RoundSize() == 12; }},
      {"bevel",
       [](TFormZuzShape& E) {
         E.RGBevel->SetItemIndex(bvRaised);
         E.RGBevel->OnClick(E.RGBevel);
         E.EBevWidth->SetText(QStringLiteral("4"));
       },
       [](TChartTitle& T) { return T.Bevel() == bvRaised && T.BevelWidth() == 4; }},
      {"callout",
       [](TFormZuzShape& E) {
         ChooseItem(E.CBSide, csBottom);
         E.TBSize->SetPosition(40);
       },
       [](TChartTitle& T) { return T.ShapeCallout()->Side() == csBottom && T.ShapeCallout()->Size() == 40; }},
      {"hidden", [](TFormZuzShape& E) { E.CBVisible->SetChecked(false); }, [](TChartTitle& T) { return !T.Visible(); },
       false},
  };
  for (const Row& R : Rows) {
    SCOPED_TRACE(R.Name);
    SetUp();
    Title->SetTransparent(!R.Opaque);
    Editor->RefreshControls(Title);
    const QImage Before = Chart->Render();
    R.Input(*Editor);
    EXPECT_TRUE(R.Holds(*Title));
    EXPECT_NE(Chart->Render(), Before);
  }
}

TEST_F(ShapeEditorTest, CornersAreMadeOnlyWhenOneIsChosen)
{
  ASSERT_EQ(Title->CornersIfAny(), nullptr);
  Editor->RefreshControls(Title);
  EXPECT_EQ(Editor->CBLeftTop->ItemIndex(), -1);
  EXPECT_EQ(Title->CornersIfAny(), nullptr);
  ChooseItem(Editor->CBRightBottom, cosBevel);
  ASSERT_NE(Title->CornersIfAny(), nullptr);
  EXPECT_EQ(Title->CornersIfAny()->RightBottom()->Style(), cosBevel);
}

TEST_F(ShapeEditorTest, RoundFrameAndBevelEnableTheirControls)
{
  Editor->CBRound->SetChecked(true);
  EXPECT_TRUE(Editor->GroupCorners->Enabled());
  Editor->CBRound->SetChecked(false);
  EXPECT_EQ(Title->ShapeStyle(), fosRectangle);
  EXPECT_FALSE(Editor->ERoundSize->Enabled());
  EXPECT_FALSE(Editor->GroupCorners->Enabled());
  Editor->RGBevel->SetItemIndex(bvNone);
  Editor->RGBevel->OnClick(Editor->RGBevel);
  EXPECT_FALSE(Editor->EBevWidth->Enabled());
}

// Before any box is attached the round frame is unchecked and no bevel
// style chosen: the round size, the corners and the bevel size are off
// from the start, as they are for a box with a square frame and no bevel.
TEST(ShapeEditorUnattached, StartsWithTheRoundSizeCornersAndBevelSizeOff)
{
  std::unique_ptr<TFormZuzShape> Editor(TFormZuzShape::CreateForm(nullptr, nullptr, nullptr));
  Editor->Show();
  ASSERT_FALSE(Editor->CBRound->Checked());
  for (const TControl* C : std::initializer_list<const TControl*>{
           Editor->ERoundSize, Editor->UDRoundSize, Editor->GroupCorners, Editor->EBevWidth, Editor->UDBevW})
    EXPECT_FALSE(C->Enabled()) << C->ClassName().toStdString() << " " << C->Name().toStdString();
}

// The four bars of the box run from 0 to 100; only transparency and the
// callout's size are marked every 5 positions, the callout's position and
// width at each one.
TEST_F(ShapeEditorTest, EachBarHasItsRangeAndTickSpacing)
{
  const struct {
    const char* Name;
    TTrackBar* Bar;
    int32_t Frequency;
  } Rows[] = {{"transparency", Editor->TBTransp, 5},
              {"callout size", Editor->TBSize, 5},
              {"callout position", Editor->TBPosition, 1},
              {"callout width", Editor->TBWidth, 1}};
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    EXPECT_EQ(std::vector<int32_t>({R.Bar->Min(), R.Bar->Max(), R.Bar->Frequency()}),
              std::vector<int32_t>({0, 100, R.Frequency}));
  }
}

// A box whose children name an editor class nobody registered.
class TUnknownEditorShape : public TZuzShape {
public:
  using TZuzShape::TZuzShape;
  String GetEditorClass() const override { return QStringLiteral("TNoSuchShapeEditor"); }
};

class TParentOfUnknownEditorShapes : public TZuzShape {
public:
  using TZuzShape::TZuzShape;
  std::unique_ptr<TZuzCustomShape> CreateChild(TCustomZuzPanel* Panel) const override
  {
    return std::make_unique<TUnknownEditorShape>(Panel);
  }
};

// The child shown gets the editor its class names, or the shape editor
// when that name is no registered class; either edits that child.
TEST_F(ShapeEditorTest, AChildGetsTheEditorItsClassNamesOrTheShapeEditor)
{
  TZuzShape Plain(nullptr);
  TCustomTextShape Text(nullptr);
  TParentOfUnknownEditorShapes Unknown(nullptr);
  const struct {
    const char* Name;
    TZuzCustomShape* Box;
    const char* Editor;
  } Rows[] = {{"a plain box", &Plain, "TFormZuzShape"},
              {"a text box", &Text, "TTextShapeEditor"},
              {"a class naming no registered editor", &Unknown, "TFormZuzShape"}};
  for (const auto& R : Rows) {
    SCOPED_TRACE(R.Name);
    R.Box->Children()->Add();
    Editor->RefreshControls(R.Box);
    Page(Editor->TabChildren);
    ASSERT_NE(Editor->IChildEditor, nullptr);
    EXPECT_EQ(Editor->IChildEditor->ClassName(), QString::fromLatin1(R.Editor));
    EXPECT_EQ(EditedObject(Editor->IChildEditor), static_cast<TObject*>(R.Box->Children()->Get(0)->Shape()));
    Page(Editor->TabFormat);
  }
  Editor->RefreshControls(nullptr);
}

TEST_F(ShapeEditorTest, ChildrenAreListedAddedAndDeletedWithoutRenumbering)
{
  const auto Old = YesNoDialogExecute;
  QStringList Asked;
  YesNoDialogExecute = [&Asked](const String& Question, int32_t, int32_t) {
    Asked << Question;
    return true;
  };
  Page(Editor->TabChildren);
  for (int I = 0; I < 3; ++I)
    Editor->BAdd->Click();
  ASSERT_EQ(Title->Children()->Count(), 3);
  EXPECT_NE(Editor->IChildEditor, nullptr);
  Editor->LBChildren->SetItemIndex(0);
  Editor->BDelete->Click();
  ASSERT_EQ(Editor->LBChildren->Count(), 2);
  EXPECT_EQ(Editor->LBChildren->Items()->Strings(0), QStringLiteral("Item 1"));
  EXPECT_EQ(Editor->LBChildren->Items()->Strings(1), QStringLiteral("Item 2"));
  Editor->LBChildren->SetItemIndex(1);
  Editor->BDelete->Click();
  EXPECT_EQ(Editor->LBChildren->ItemIndex(), 0);
  EXPECT_EQ(Title->Children()->Count(), 1);
  // The question names the item by the index it is deleted at, whatever
  // its caption kept from when it was added.
  EXPECT_EQ(Asked, QStringList({QStringLiteral("Delete Item 0 ?"), QStringLiteral("Delete Item 1 ?")}));
  YesNoDialogExecute = Old;
}

// Where a page leaves the editor little room (a shape's tabs among the
// chart editor's at its opening size), the children list ends within its
// sheet: its last rows and its scroll bar are not cut off below.
TEST(ShapeEditorChildren, TheListEndsWithinLittleRoom)
{
  for (const int32_t Height : {260, 200}) {
    SCOPED_TRACE(Height);
    TEditorChart Chart;
    TEditorHost Host(402, Height);
    TFormZuzShape* Editor = TFormZuzShape::CreateForm(Host.Form(), Chart.Title(), Host.Form());
    Editor->PC1->ClickTab(Editor->TabChildren->TabIndex());
    const QStringList Found = ControlsOutOfSight(Editor->TabChildren, Editor->TabChildren, QStringLiteral("Children"),
                                                 {EveryEmbeddedForm, {}, TScrolling::InsideTheWindow});
    EXPECT_TRUE(Found.isEmpty()) << Found.join(QLatin1Char('\n')).toStdString();
  }
}

// "-" asks about one child; the program frees that child, or the one
// before it, while the question waits, and the list is rebuilt meanwhile
// (the question's event loop runs it): the answer deletes the child asked
// about while it lives, and never another.
TEST_F(ShapeEditorTest, AChildFreedWhileDeleteAsksLeavesTheOthers)
{
  struct Case {
    const char* Name;
    int32_t Freed;                  // index of the child the program frees
    std::vector<int32_t> LeftAdded; // the children left, by the index they were added at
  };
  const Case Cases[] = {{"the child asked about freed", 1, {0, 2}}, {"the child before it freed", 0, {2}}};
  const auto Old = YesNoDialogExecute;
  const auto Restore = qScopeGuard([&] { YesNoDialogExecute = Old; });
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Host.reset();
    Chart.reset();
    SetUp();
    Page(Editor->TabChildren);
    for (int I = 0; I < 3; ++I)
      Editor->BAdd->Click();
    ASSERT_EQ(Title->Children()->Count(), 3);
    std::vector<TCollectionItem*> Added;
    for (int32_t I = 0; I < 3; ++I)
      Added.push_back(Title->Children()->Get(I));
    Editor->LBChildren->SetItemIndex(1);
    Editor->LBChildren->OnClick(Editor->LBChildren);
    YesNoDialogExecute = [&](const String&, int32_t, int32_t) {
      Title->Children()->Delete(C.Freed);
      QApplication::processEvents();
      return true;
    };
    Editor->BDelete->Click();
    std::vector<int32_t> Left;
    for (int32_t I = 0; I < Title->Children()->Count(); ++I)
      Left.push_back(
          static_cast<int32_t>(std::find(Added.begin(), Added.end(), Title->Children()->Get(I)) - Added.begin()));
    EXPECT_EQ(Left, C.LeftAdded);
    EXPECT_EQ(Editor->LBChildren->Count(), static_cast<int32_t>(C.LeftAdded.size()));
  }
}

// Pointed at another box, the Children page lists that box's children and
// its child editor edits one of them: nothing is left on the first box's
// children, which the user could otherwise delete through the second box.
// While the delete question waits the editor is pointed at another box
// whose children carry the same numbers: the child asked about was the
// first box's, so the answer deletes none of either box's children.
TEST_F(ShapeEditorTest, PointedAtAnotherBoxWhileDeleteAsksDeletesNothing)
{
  TChartTitle* Foot = Chart->Foot();
  Foot->Children()->Add();
  Foot->Children()->Add();
  Page(Editor->TabChildren);
  Editor->BAdd->Click();
  Editor->BAdd->Click();
  ASSERT_EQ(Editor->LBChildren->ItemIndex(), 1);
  const auto Old = YesNoDialogExecute;
  const auto Restore = qScopeGuard([&] { YesNoDialogExecute = Old; });
  YesNoDialogExecute = [&](const String&, int32_t, int32_t) {
    Editor->RefreshControls(Foot);
    return true;
  };
  Editor->BDelete->Click();
  EXPECT_EQ(Title->Children()->Count(), 2);
  EXPECT_EQ(Foot->Children()->Count(), 2);
  EXPECT_EQ(Editor->LBChildren->Count(), 2);
}

// While the colour dialog of "Color..." waits the editor is pointed at
// another box: the colour was picked for the first box, so neither takes
// it.
TEST_F(ShapeEditorTest, PointedAtAnotherBoxWhileTheColourDialogWaitsColoursNeither)
{
  TChartTitle* Foot = Chart->Foot();
  Editor->RefreshControls(Title);
  const TColor TitleColour = Title->Color();
  const TColor FootColour = Foot->Color();
  ASSERT_NE(TitleColour, clNavy);
  ASSERT_NE(FootColour, clNavy);
  const auto Old = ZuzColorDialog;
  const auto Restore = qScopeGuard([&] { ZuzColorDialog = Old; });
  ZuzColorDialog = [&](TComponent*, TColor& C, TColorDialogOptions, std::vector<TColor>&) {
    Editor->RefreshControls(Foot);
    C = clNavy;
    return true;
  };
  Editor->BBackColor->Click();
  EXPECT_EQ(Title->Color(), TitleColour);
  EXPECT_EQ(Foot->Color(), FootColour);
}

TEST_F(ShapeEditorTest, PointedAtAnotherBoxTheChildrenAreThatBoxs)
{
  const auto Old = YesNoDialogExecute;
  YesNoDialogExecute = [](const String&, int32_t, int32_t) { return true; };
  struct Case {
    const char* Name;
    // Whether the Children page is still the one shown when the editor
    // is pointed at the other box.
    bool StayOnChildren;
  };
  for (const Case C : {Case{"on the Children page", true}, Case{"on another page", false}}) {
    SCOPED_TRACE(C.Name);
    // The editor goes before the chart whose boxes it edits.
    Host.reset();
    Chart.reset();
    SetUp();
    TChartTitle* Foot = Chart->Foot();
    Foot->Children()->Add();
    Page(Editor->TabChildren);
    Editor->BAdd->Click();
    Editor->BAdd->Click();
    ASSERT_EQ(Editor->LBChildren->Count(), 2);
    if (!C.StayOnChildren)
      Page(Editor->TabFormat);
    Editor->RefreshControls(Foot);
    if (!C.StayOnChildren) {
      EXPECT_EQ(Editor->IChildEditor, nullptr);
      Page(Editor->TabChildren);
    }
    ASSERT_EQ(Editor->LBChildren->Count(), 1);
    EXPECT_EQ(Editor->LBChildren->ItemIndex(), 0);
    ASSERT_NE(Editor->IChildEditor, nullptr);
    EXPECT_EQ(EditedObject(Editor->IChildEditor), static_cast<TObject*>(Foot->Children()->Get(0)->Shape()));
    Editor->BDelete->Click();
    EXPECT_EQ(Foot->Children()->Count(), 0);
    EXPECT_EQ(Title->Children()->Count(), 2);
    EXPECT_EQ(Editor->LBChildren->Count(), 0);
    EXPECT_EQ(Editor->IChildEditor, nullptr);
    EXPECT_FALSE(Editor->BDelete->Enabled());
  }
  YesNoDialogExecute = Old;
}

// The box's own children replaced by an Assign from another box (which
// frees them) and the editor refreshed: the Children page lists the new
// children and no child editor is left on one that went.
TEST_F(ShapeEditorTest, ItsChildrenReplacedTheListAndChildEditorFollow)
{
  const auto Old = YesNoDialogExecute;
  YesNoDialogExecute = [](const String&, int32_t, int32_t) { return true; };
  for (const bool StayOnChildren : {true, false}) {
    SCOPED_TRACE(StayOnChildren ? "on the Children page" : "on another page");
    Host.reset();
    Chart.reset();
    SetUp();
    TChartTitle* Foot = Chart->Foot();
    Foot->Children()->Add();
    Page(Editor->TabChildren);
    Editor->BAdd->Click();
    Editor->BAdd->Click();
    ASSERT_NE(Editor->IChildEditor, nullptr);
    if (!StayOnChildren)
      Page(Editor->TabFormat);
    Title->Assign(Foot);
    ASSERT_EQ(Title->Children()->Count(), 1);
    Editor->RefreshControls(Title);
    if (!StayOnChildren) {
      EXPECT_EQ(Editor->IChildEditor, nullptr);
      Page(Editor->TabChildren);
    }
    ASSERT_EQ(Editor->LBChildren->Count(), 1);
    EXPECT_EQ(Editor->LBChildren->Items()->Strings(0), QStringLiteral("Item 0"));
    EXPECT_EQ(Editor->LBChildren->ItemIndex(), 0);
    ASSERT_NE(Editor->IChildEditor, nullptr);
    EXPECT_EQ(EditedObject(Editor->IChildEditor), static_cast<TObject*>(Title->Children()->Get(0)->Shape()));
    Editor->BDelete->Click();
    EXPECT_EQ(Title->Children()->Count(), 0);
    EXPECT_EQ(Foot->Children()->Count(), 1);
    EXPECT_EQ(Editor->IChildEditor, nullptr);
  }
  YesNoDialogExecute = Old;
}

// Program code takes the box's children away, or puts others in their
// place, while the Children page shows one of them: the child editor lets
// go of a child that leaves at once, and once the program is done the list
// holds the children there are, the child shown before still shown when it
// stayed.
TEST_F(ShapeEditorTest, ChildrenTakenAwayByTheProgramLeaveTheListAndChildEditor)
{
  struct Case {
    const char* Name;
    std::function<void(TChartTitle& Box, TChartTitle& Other)> Program;
    QStringList Listed;
    // The index among the children that stay of the child shown before;
    // -1 when it left.
    int32_t ShownAfter;
  };
  const Case Cases[] = {
      {"cleared", [](TChartTitle& B, TChartTitle&) { B.Children()->Clear(); }, {}, -1},
      {"the shown child deleted",
       [](TChartTitle& B, TChartTitle&) { B.Children()->Delete(1); },
       {"Item 0", "Item 1"},
       -1},
      {"another child deleted", [](TChartTitle& B, TChartTitle&) { B.Children()->Delete(0); }, {"Item 0", "Item 1"}, 0},
      {"another box assigned", [](TChartTitle& B, TChartTitle& Other) { B.Assign(&Other); }, {"Item 0"}, -1},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Host.reset();
    Chart.reset();
    SetUp();
    for (int I = 0; I < 3; ++I)
      Title->Children()->Add();
    Chart->Foot()->Children()->Add();
    Page(Editor->TabChildren);
    Editor->LBChildren->ClickItem(1);
    ASSERT_EQ(EditedObject(Editor->IChildEditor), static_cast<TObject*>(Title->Children()->Get(1)->Shape()));

    C.Program(*Title, *Chart->Foot());
    const auto ChildShape = [this](int32_t Index) {
      return static_cast<TObject*>(Title->Children()->Get(Index)->Shape());
    };
    // Still inside the program's event: no editor on a child that left.
    if (Editor->IChildEditor) {
      ASSERT_GE(C.ShownAfter, 0);
      EXPECT_EQ(EditedObject(Editor->IChildEditor), ChildShape(C.ShownAfter));
    }

    QApplication::processEvents();
    QStringList Listed;
    for (int32_t I = 0; I < Editor->LBChildren->Count(); ++I)
      Listed << Editor->LBChildren->Items()->Strings(I);
    EXPECT_EQ(Listed, C.Listed);
    // The child shown before, else the first one there is.
    const int32_t Shown = C.ShownAfter >= 0 ? C.ShownAfter : (C.Listed.isEmpty() ? -1 : 0);
    EXPECT_EQ(Editor->LBChildren->ItemIndex(), Shown);
    EXPECT_EQ(Editor->BDelete->Enabled(), Shown >= 0);
    if (Shown < 0) {
      EXPECT_EQ(Editor->IChildEditor, nullptr);
    } else {
      EXPECT_EQ(EditedObject(Editor->IChildEditor), ChildShape(Shown));
    }
  }
}

TEST_F(ShapeEditorTest, SubEditorsAreMadeWhenTheirPagesShow)
{
  EXPECT_EQ(Editor->FBrushEditor, nullptr);
  Page(Editor->TabPattern);
  ASSERT_NE(Editor->FBrushEditor, nullptr);
  EXPECT_EQ(Editor->FBrushEditor->TheBrush, Title->Brush());
  Page(Editor->TabBorder);
  ASSERT_NE(Editor->FBorderEditor, nullptr);
  EXPECT_EQ(Editor->FBorderEditor->ThePen, Title->Pen());
  Page(Editor->TabText);
  EXPECT_NE(Editor->FFontEditor, nullptr);
  Page(Editor->TabShadow);
  EXPECT_NE(Editor->FShadowEditor, nullptr);
}

// Pointed at no shape (its owner going), no sub-page and no colour button
// may reach the parts of the shape before: each lets go of its part.
TEST_F(ShapeEditorTest, PointedAtNoShapeEverySubPageLetsGoOfTheShapeBefore)
{
  for (TTabSheet* S :
       {Editor->TabPattern, Editor->TabBorder, Editor->TabText, Editor->TabShadow, Editor->TabEmboss, Editor->TabImage})
    Page(S);
  TZuzFontEditor* Font = Editor->FFontEditor;
  ASSERT_NE(Font, nullptr);
  for (TTabSheet* S : {Font->TabShadow, Font->TabEmboss, Font->TabGradient, Font->TabPicture, Font->TabOutline})
    Font->PageControl1->ClickTab(S->TabIndex());
  for (const void* Made :
       {(const void*)Editor->FBrushEditor, (const void*)Editor->FBorderEditor, (const void*)Editor->FShadowEditor,
        (const void*)Editor->FEmbossEditor, (const void*)Editor->FImageEditor, (const void*)Font->FShadowEditor,
        (const void*)Font->FEmbossEditor, (const void*)Font->FGradientEditor, (const void*)Font->FPicEditor,
        (const void*)Font->FOutlineEditor})
    ASSERT_NE(Made, nullptr);
  Editor->RefreshControls(nullptr);
  EXPECT_EQ(Editor->FBrushEditor->TheBrush, nullptr);
  EXPECT_EQ(Editor->FBorderEditor->ThePen, nullptr);
  EXPECT_EQ(Font->TheFont, nullptr);
  EXPECT_EQ(Editor->FShadowEditor->Shadow, nullptr);
  EXPECT_EQ(Editor->FEmbossEditor->Shadow, nullptr);
  EXPECT_EQ(Editor->FImageEditor->Image, nullptr);
  EXPECT_EQ(Font->FShadowEditor->Shadow, nullptr);
  EXPECT_EQ(Font->FEmbossEditor->Shadow, nullptr);
  EXPECT_EQ(Font->FGradientEditor->TheGradient, nullptr);
  EXPECT_EQ(Font->FPicEditor->Image, nullptr);
  EXPECT_EQ(Font->FOutlineEditor->ThePen, nullptr);
  // The colour buttons paint from what they are linked to.
  Title->SetColor(clLime);
  Title->Font()->SetColor(clLime);
  Title->Shadow()->SetColor(clLime);
  for (TButtonColor* B : {Editor->BBackColor, Font->BColor, Editor->FShadowEditor->BShadowColor})
    EXPECT_NE(B->SymbolColor(), clLime) << B->Caption().toStdString();
}

TEST_F(ShapeEditorTest, ItsTabsWorkInsideAnotherPageControl)
{
  auto* Other = new TPageControl(Host->Form());
  Other->SetParent(Host->Form());
  Other->SetBounds(0, 0, 440, 320);
  TFormZuzShape* Moved = InsertZuzObjectForm(Other, Chart->Foot());
  Other->OnChange = [Moved, Other](TObject*) { Moved->PC1Change(Other); };
  EXPECT_EQ(Moved->PC1->PageCount(), 0);
  ASSERT_EQ(Other->PageCount(), 8);
  EXPECT_EQ(Other->ActivePageIndex(), 0);
  Other->ClickTab(Moved->TabPattern->TabIndex());
  ASSERT_NE(Moved->FBrushEditor, nullptr);
  EXPECT_EQ(Moved->FBrushEditor->Parent(), Moved->TabPattern);
  EXPECT_EQ(Moved->FBrushEditor->TheBrush, Chart->Foot()->Brush());
}

// Shown as a window of its own the editor offers only the system menu:
// the window gets a close button and neither minimize nor maximize.
TEST_F(ShapeEditorTest, AsAWindowItOffersOnlyTheSystemMenu)
{
  std::unique_ptr<TFormZuzShape> Plain(TFormZuzShape::CreateForm(nullptr, Title, nullptr));
  EXPECT_EQ(Plain->BorderIcons(), BorderIconBit(biSystemMenu));
  Plain->Show();
  const Qt::WindowFlags Flags = Plain->Handle()->windowFlags();
  EXPECT_TRUE(Flags & Qt::WindowCloseButtonHint);
  EXPECT_FALSE(Flags & Qt::WindowMinimizeButtonHint);
  EXPECT_FALSE(Flags & Qt::WindowMaximizeButtonHint);
  EXPECT_EQ(std::vector<int32_t>({Plain->ClientWidth(), Plain->ClientHeight()}), std::vector<int32_t>({432, 293}));
}

} // namespace

// The editor freed by program code (the page holding it closing), alone or
// with the chart, while "-" asks whether to delete a child: no child is
// deleted (run under valgrind: an editor that goes on after the question
// reads its freed list of children).
TEST_F(ShapeEditorTest, TheEditorFreedWhileDeleteAsksTakesNoAnswer)
{
  for (const bool WithChart : {false, true}) {
    SCOPED_TRACE(WithChart ? "the editor and the chart freed" : "the editor freed");
    Host.reset();
    Chart.reset();
    SetUp();
    Page(Editor->TabChildren);
    for (int I = 0; I < 2; ++I)
      Editor->BAdd->Click();
    Editor->LBChildren->SetItemIndex(1);
    Editor->LBChildren->OnClick(Editor->LBChildren);
    EXPECT_EQ(DialogsShownWhile(
                  [&] {
                    TButton* Delete = Editor->BDelete;
                    Delete->Click();
                  },
                  [&] {
                    delete Editor;
                    Editor = nullptr;
                    if (WithChart)
                      Chart.reset();
                  }),
              1);
    if (!WithChart) {
      EXPECT_EQ(Title->Children()->Count(), 2);
    }
  }
}
