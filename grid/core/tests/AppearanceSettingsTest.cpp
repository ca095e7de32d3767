// The grid's settings sub-objects and its control-look and sort settings:
// values after construction, notifications, what Assign copies and what a
// form stores.
#include "grid/core/ZurEvoderOzod.h"

#include "platform/tests/FormText.h"

#include "grid/base/IntList.h"
#include "grid/core/Filter.h"
#include "grid/core/GridAppearance.h"
#include "grid/core/GridSettings.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

// Exercises the settings objects in two ways. Small ones are built on their own, some with an
// OnChange lambda that counts notifications in a local N. The others are reached through a
// TZurEvoderOzod, because their effects show in the grid: emptied cells, gradient colours, the
// order of rows. Copy tests give the source values that differ from those of the target, so a
// skipped field can be told from a copied one. Stored text comes from TextOf and goes into a
// second grid through ReadText. Steps within a test build on earlier ones, so their order matters.
TEST(GridSettings, GroupingAssignLeavesSummaryAndLines)
{
  TGrouping A, B;
  A.SetSummary(true);
  A.SetHeaderLineWidth(5);
  A.SetSummaryLineColor(clRed);
  A.SetHeaderColor(clAqua);
  A.SetMergeHeader(true);
  B.Assign(&A);
  EXPECT_EQ(B.HeaderColor(), clAqua);
  EXPECT_TRUE(B.MergeHeader());
  EXPECT_FALSE(B.Summary());
  // 2 and the blue below are what B was constructed with; A's 5 and clRed must not arrive.
  EXPECT_EQ(B.HeaderLineWidth(), 2);
  EXPECT_EQ(B.SummaryLineColor(), 0x00FF0000u);
}

TEST(GridSettings, ProgressAppearanceNotifiesChangesAndOneAssign)
{
  TGridProgressAppearance P, Q;
  int32_t N = 0;
  P.OnChange = [&N](TObject*) { ++N; };
  P.SetLevel1Perc(70);
  // 0x000000FF is already the starting colour, as Q shows at the end, so the setter sees no change
  // and N stays 0.
  P.SetCompleteColor(0x000000FF);
  EXPECT_EQ(N, 0);
  P.SetCompleteColor(clLime);
  EXPECT_EQ(N, 1);
  Q.SetSteps(4);
  Q.SetStacked(true);
  // Steps, Stacked and the colour all differ between P and Q, yet the whole copy raises a single
  // notification: N goes from 1 to 2.
  P.Assign(&Q);
  EXPECT_EQ(N, 2);
  EXPECT_EQ(P.Steps(), 4);
  EXPECT_EQ(P.CompleteColor(), 0x000000FFu);
}

TEST(GridSettings, ShowModifiedColourAlwaysNotifies)
{
  TShowModified S;
  int32_t N = 0;
  S.OnChange = [&N](TObject*) { ++N; };
  // Writing back the present value still counts, so this setter does not compare first, unlike
  // SetCompleteColor above.
  S.SetColor(S.Color());
  S.SetColor(S.Color());
  EXPECT_EQ(N, 2);
}

TEST(GridSettings, AutoColourChildrenReport)
{
  TAutoColor A;
  int32_t N = 0;
  A.OnChange = [&N](TObject*) { ++N; };
  EXPECT_FALSE(A.ColorsDefined());
  // The change is made on the child object, but it is the parent's OnChange that fires and the
  // parent's ColorsDefined that turns true.
  A.NegativeNumber()->SetTextColor(clRed);
  EXPECT_TRUE(A.ColorsDefined());
  EXPECT_EQ(N, 1);
  TAutoColor B;
  B.Assign(&A);
  EXPECT_EQ(B.NegativeNumber()->TextColor(), clRed);
}

TEST(GridSettings, SwitchingTheFilterRowRemovesTheFilterAndEmptiesTheRow)
{
  TZurEvoderOzod G(nullptr);
  G.SetRowCount(5);
  G.SetCells(1, 1, QStringLiteral("abc"));
  G.SetCells(3, 1, QStringLiteral("x*"));
  G.Filter()->Add()->SetColumn(1);
  // The filter has to be active with a condition before the row is enabled, or there would be
  // nothing for SetEnabled to remove.
  G.SetFilterActive(true);
  G.FilterEdit()->SetRow(1);
  G.FilterEdit()->SetEnabled(true);
  EXPECT_FALSE(G.FilterActive());
  EXPECT_EQ(G.Filter()->Count(), 0);
  EXPECT_TRUE(G.Cells(1, 1).isEmpty());
  // Cells takes the column first: both texts were in row 1, the filter row, so columns 1 and 3 are
  // emptied alike.
  EXPECT_TRUE(G.Cells(3, 1).isEmpty());
  EXPECT_EQ(G.FilterEdit()->TypeNames()->Count(), 9);
  EXPECT_EQ(G.FilterEdit()->TypeNames()->Strings(8).toStdString(), "Clear");
}

TEST(GridSettings, HoverButtonPositionIsStoredWhenItIsTheConstructorsValueAndWhenItIsTheDeclaredOne)
{
  TZurEvoderOzod A(nullptr);
  EXPECT_EQ(A.HoverButtons()->Position(), hbLeftFromColumnLeft);
  EXPECT_NE(TextOf(&A).find("Position = hbLeftFromColumnLeft"), std::string::npos);
  // The declared default, which the grid does not start from, is written
  // too, so that it comes back.
  A.HoverButtons()->SetPosition(hbRightFromColumnRight);
  A.HoverButtons()->Buttons()->Add()->SetCaption(QStringLiteral("Go"));
  const std::string Form = TextOf(&A);
  EXPECT_NE(Form.find("Position = hbRightFromColumnRight"), std::string::npos);
  // B starts at hbLeftFromColumnLeft, so the other position can only reach it through the text.
  TZurEvoderOzod B(nullptr);
  ReadText(Form, &B);
  EXPECT_EQ(B.HoverButtons()->Position(), hbRightFromColumnRight);
  ASSERT_EQ(B.HoverButtons()->Buttons()->Count(), 1);
  EXPECT_EQ(B.HoverButtons()->Buttons()->Items(0)->Caption().toStdString(), "Go");
}

// A hover button copies another button but its image index; anything else
// given to copy from is ignored.
TEST(GridSettings, HoverButtonCopiesOnlyAnotherHoverButton)
{
  TZurEvoderOzod G(nullptr);
  THoverButtonsCollection* Buttons = G.HoverButtons()->Buttons();
  THoverButtonsCollectionItem* A = Buttons->Add();
  THoverButtonsCollectionItem* B = Buttons->Add();
  A->SetCaption(QStringLiteral("Go"));
  A->SetHint(QStringLiteral("Go there"));
  A->SetFlat(true);
  A->SetEnabled(false);
  A->SetTag(7);
  A->SetWidth(40);
  A->SetImageIndex(3);
  // Differs from A's 3, so that an image index copied by mistake would show.
  B->SetImageIndex(5);
  B->Assign(A);
  EXPECT_EQ(B->Caption().toStdString(), "Go");
  EXPECT_EQ(B->Hint().toStdString(), "Go there");
  EXPECT_TRUE(B->Flat());
  EXPECT_FALSE(B->Enabled());
  EXPECT_EQ(B->Tag(), 7);
  EXPECT_EQ(B->Width(), 40);
  EXPECT_EQ(B->ImageIndex(), 5);

  // An unrelated settings type: Assign must neither throw nor disturb what B took from A.
  TGrouping Other;
  EXPECT_NO_THROW(B->Assign(&Other));
  EXPECT_EQ(B->Caption().toStdString(), "Go");
  EXPECT_EQ(B->Tag(), 7);
}

TEST(ControlLook, CheckSizeUnderZIDAndWhatAssignCopies)
{
  TZurEvoderOzod G(nullptr);
  TControlLook* L = G.ControlLook();
  EXPECT_EQ(L->CheckSize(), 15);
  L->SetControlStyle(csZID);
  EXPECT_EQ(L->CheckSize(), 16);
  // Leaving csZID brings 15 back, so the size follows the current style.
  L->SetControlStyle(csFlat);
  EXPECT_EQ(L->CheckSize(), 15);
  // Negative heights are clamped to 0.
  L->SetProgressHeight(-3);
  EXPECT_EQ(L->ProgressHeight(), 0);

  TZurEvoderOzod H(nullptr);
  L->SetFixedGradientHoverFrom(clRed);
  L->SetFlatButton(true);
  L->SetDropDownCount(12);
  H.ControlLook()->Assign(L);
  EXPECT_EQ(H.ControlLook()->FixedGradientHoverFrom(), clRed);
  EXPECT_EQ(H.ControlLook()->FixedGradientHoverTo(), L->FixedGradientHoverTo());
  EXPECT_EQ(H.ControlLook()->DropDownCount(), 12);
  // FlatButton was set on L but is not among the copied fields, so H keeps its false.
  EXPECT_FALSE(H.ControlLook()->FlatButton());

  // clNone leaves the grid's own gradient colour as it was.
  const TColor Before = G.ZURGrad(fgFrom);
  L->SetFixedGradientFrom(clNone);
  EXPECT_EQ(G.ZURGrad(fgFrom), Before);
  L->SetFixedGradientFrom(clRed);
  EXPECT_EQ(G.ZURGrad(fgFrom), clRed);
}

TEST(SortSettings, StateAsTextAndDefaults)
{
  TZurEvoderOzod G(nullptr);
  TSortSettings* S = G.SortSettings();
  EXPECT_EQ(S->DefaultFormat(), ssAutomatic);
  // ssAutomatic is written to the form even though the grid starts with it.
  EXPECT_NE(TextOf(&G).find("DefaultFormat = ssAutomatic"), std::string::npos);
  struct Case {
    const char* Text;
    int32_t Column;
    TSortDirection Direction;
  };
  for (const Case& C : {Case{"u3", 3, sdAscending}, Case{"d7", 7, sdDescending}}) {
    SCOPED_TRACE(C.Text);
    // Hidden before each load, so that Show being true afterwards is the work of LoadFromString.
    S->SetShow(false);
    S->LoadFromString(QString::fromLatin1(C.Text));
    EXPECT_TRUE(S->Show());
    EXPECT_EQ(S->Column(), C.Column);
    EXPECT_EQ(S->Direction(), C.Direction);
    EXPECT_EQ(S->SaveToString().toStdString(), C.Text);
  }
  S->LoadFromString(QStringLiteral("uab")); // shows, but no column to sort
  // "ab" is no number, so the column stays at the 7 loaded from "d7".
  EXPECT_EQ(S->Column(), 7);
  S->SetShow(false);
  // A direction letter with nothing after it throws, but only after Show has been switched on;
  // callers that catch the exception find the settings changed.
  EXPECT_THROW(S->LoadFromString(QStringLiteral("u")), Exception);
  EXPECT_TRUE(S->Show());
  // A leading "i;" selects the index form, where entries such as u2 and d5 each give a direction
  // and a column, in order of priority.
  S->LoadFromString(QStringLiteral("i;u2;d5;"));
  EXPECT_TRUE(S->IndexShow());
  EXPECT_EQ(S->SaveToString().toStdString(), "i;u2;d5;");
  EXPECT_THROW(S->SetRow(1), Exception); // one fixed row
  EXPECT_EQ(S->Row(), 0);
  S->SetColumn(2);
  S->Remove();
  EXPECT_EQ(S->Column(), -1);
}

// Restoring a saved sort state orders the rows again: by one column and
// direction, or by the saved sort index list.
TEST(SortSettings, RestoredStateSortsTheRows)
{
  // Numbers are compared by value: u3 gives 5, 10, 20, 40, hence c, a, d, b, where text order
  // would put 5 last. In the index case key 1 holds b (40) and d (20), key 2 holds a (10) and c
  // (5); column 3 settles the ties, giving d, b, c, a.
  struct Case {
    const char* Text;
    std::vector<std::string> Column1; // rows 1..4 of column 1 afterwards
  };
  // Column 1 holds the names, column 3 numbers, column 2 a key with ties.
  const Case Cases[] = {
      {"d3", {"b", "d", "a", "c"}},
      {"u3", {"c", "a", "d", "b"}},
      {"i;u2;u3;", {"d", "b", "c", "a"}},
      {"uxy", {"a", "b", "c", "d"}}, // no column: the order stays
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Text);
    // A new grid for each case, so no sort state carries over from the one before.
    TZurEvoderOzod G(nullptr);
    G.SetColCount(4);
    G.SetRowCount(5);
    const char* Names[] = {"a", "b", "c", "d"};
    const char* Keys[] = {"2", "1", "2", "1"};
    const char* Numbers[] = {"10", "40", "5", "20"};
    for (int32_t R = 0; R < 4; ++R) {
      // Row 0 is the header, so the four data rows start at 1.
      G.SetCells(1, R + 1, QString::fromLatin1(Names[R]));
      G.SetCells(2, R + 1, QString::fromLatin1(Keys[R]));
      G.SetCells(3, R + 1, QString::fromLatin1(Numbers[R]));
    }
    G.SortSettings()->LoadFromString(QString::fromLatin1(C.Text));
    std::vector<std::string> Got;
    for (int32_t R = 1; R <= 4; ++R)
      Got.push_back(G.Cells(1, R).toStdString());
    EXPECT_EQ(Got, C.Column1);
  }
}
