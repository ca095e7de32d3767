// The editors of header cells, typed into and chosen from by a user on a
// real X display: every change of the text reaches OnEditChange and a choice
// in the combo OnComboChange, for the header cell being edited; an edit the
// application refuses stays open on its cell.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/GridTransEdit.h"
#include "platform/Forms.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"
#include "rtl/StringList.h"

#include "grid/core/tests/GridTestSupport.h"

#include <gtest/gtest.h>

#include <QWidget>

#include <memory>
#include <string>
#include <vector>

namespace {

// A form holding a grid of 4 columns and 5 rows whose header cell
// (1, 0) reads "Depth".
std::unique_ptr<TForm> HeaderForm(const char* Caption)
{
  auto Form = std::make_unique<TForm>(nullptr);
  Form->SetCaption(QString::fromLatin1(Caption));
  Form->SetBounds(200, 200, 520, 300);
  auto* G = new TZurEvoderOzod(Form.get());
  G->SetParent(Form.get());
  G->SetBounds(10, 10, 480, 240);
  G->SetColCount(4);
  G->SetRowCount(5);
  G->SetCells(1, 0, QStringLiteral("Depth"));
  return Form;
}

TZurEvoderOzod* GridOf(TForm& Form)
{
  for (int32_t I = 0; I < Form.ComponentCount(); ++I)
    if (auto* G = dynamic_cast<TZurEvoderOzod*>(Form.Components(I)))
      return G;
  return nullptr;
}

// The form on the screen and the edit box of header cell (1, 0) open and
// focused; false (with a failure) when either does not come.
bool OpenHeaderEdit(TXUser& User, TForm& Form, TZurEvoderOzod* G)
{
  if (!User.WaitFor([&] { return XFramed(Form.WidgetOrNull()); }, "the form on the screen"))
    return false;
  User.OnMain([&] { G->ShowFixedInplaceEdit(1, 0); });
  return User.WaitFor([&] { return G->EditTrans()->Focused(); }, "the header's edit box focused");
}

} // namespace

TEST(HeaderEditors, ChangesAndChoicesReachTheGridsEvents)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = HeaderForm("Header editors");
  TZurEvoderOzod* G = GridOf(*Form);
  G->SetCells(2, 0, QStringLiteral("m"));
  for (const char* Unit : {"m", "ft", "fathom"})
    G->MouseActions()->FixedComboValues()->Add(QString::fromLatin1(Unit));
  std::vector<std::string> Edits, Choices;
  G->OnEditChange = [&](TObject*, int32_t C, int32_t R, const String& Value) {
    Edits.push_back(std::to_string(C) + "," + std::to_string(R) + " " + S(Value));
  };
  G->OnComboChange = [&](TObject*, int32_t C, int32_t R, int32_t Index, const String& Value) {
    Choices.push_back(std::to_string(C) + "," + std::to_string(R) + " " + std::to_string(Index) + " " + S(Value));
  };
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!OpenHeaderEdit(User, *Form, G))
      return;
    User.OnMain([&] { Edits.clear(); });
    User.Key(QStringLiteral("End"));
    User.Type(QStringLiteral("s"));
    User.Key(QStringLiteral("BackSpace"));
    User.WaitFor([&] { return Edits.size() >= 2; }, "two changes of the header's text");
    User.Key(QStringLiteral("Return"));
    User.WaitFor([&] { return !G->EditTrans()->Visible(); }, "the edit box closed");

    User.OnMain([&] {
      G->MouseActions()->SetFixedRowsEditor(fceComboList);
      G->ShowFixedInplaceEdit(2, 0);
    });
    if (!User.WaitFor([&] { return G->ComboTrans()->Focused(); }, "the header's combo box focused"))
      return;
    User.Key(QStringLiteral("Down"));
    User.WaitFor([&] { return !Choices.empty(); }, "a choice in the header's combo box");
  });
  EXPECT_EQ(Edits, (std::vector<std::string>{"1,0 Depths", "1,0 Depth"}));
  EXPECT_EQ(S(G->Cells(1, 0)), "Depth");
  ASSERT_FALSE(Choices.empty());
  EXPECT_EQ(Choices.front(), "2,0 1 ft");
}

// A header edit that OnCellValidate refuses stays open and focused on its
// cell with the text typed, and the cell keeps its old text; once the
// handler takes the text, Return writes it and closes the edit.
TEST(HeaderEditors, ARefusedHeaderEditStaysOpenOnItsCell)
{
  FATHOMIX_UNDER_X();
  EnsureQtApplication();
  auto Form = HeaderForm("Refused header edit");
  TZurEvoderOzod* G = GridOf(*Form);
  bool Accept = false;
  std::vector<std::string> Validated;
  G->OnCellValidate = [&](TObject*, int32_t C, int32_t R, String& Value, bool& Valid) {
    Validated.push_back(std::to_string(C) + "," + std::to_string(R) + " " + S(Value));
    Valid = Accept;
  };
  Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!OpenHeaderEdit(User, *Form, G))
      return;
    User.Key(QStringLiteral("End"));
    User.Type(QStringLiteral("x"));
    User.Key(QStringLiteral("Return"));
    User.WaitFor([&] { return !Validated.empty(); }, "the text offered for validation");
    User.OnMain([&] {
      EXPECT_TRUE(G->EditTrans()->Visible());
      EXPECT_TRUE(G->EditTrans()->Focused());
      EXPECT_EQ(S(G->EditTrans()->Text()), "Depthx");
      EXPECT_EQ(S(G->Cells(1, 0)), "Depth");
      Accept = true;
    });
    User.Key(QStringLiteral("Return"));
    User.WaitFor([&] { return !G->EditTrans()->Visible(); }, "the edit box closed once taken");
  });
  ASSERT_GE(Validated.size(), 2u);
  EXPECT_EQ(Validated.front(), "1,0 Depthx");
  EXPECT_EQ(S(G->Cells(1, 0)), "Depthx");
}
