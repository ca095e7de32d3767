// What the pointer shows over the grid and what typing into its editors
// does, with a user's mouse and keys on a real X display (XSession.h): the
// cursors of the header selections, the cell selector, a cell's own cursor
// and the fixed cells' sizing edges; a cursor set from outside; the spin
// and edit-button editors' text going into the cell while typed; a custom
// editor's combo box reporting the user's typing and choice.
#include "grid/core/ZurEvoderOzod.h"

#include "grid/base/GridBehaviour.h"
#include "grid/core/EditLink.h"
#include "grid/core/HeaderDragButton.h"
#include "grid/edit/GridCombo.h"
#include "grid/edit/GridEditBtn.h"
#include "grid/edit/GridSpin.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"
#include "platform/tests/QtTestApp.h"
#include "platform/tests/XSession.h"

#include "grid/core/tests/GridTestSupport.h"

#include <QAbstractItemView>
#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QPixmap>

#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <string>
#include <thread>
#include <vector>

namespace {

// A grid whose descendant may switch the cell selector on.
class TSelectorGrid : public TZurEvoderOzod {
public:
  using TZurEvoderOzod::TZurEvoderOzod;
  void SetSelector(bool Value) { FCellSelectorMode = Value; }
};

// Six columns of 80 pixels and eight rows of 24, one fixed of each; cell
// (c, r) holds c * 10 + r.
struct TPointerForm {
  std::unique_ptr<TForm> Form;
  TSelectorGrid* G = nullptr;

  explicit TPointerForm(const char* Caption)
  {
    Form = std::make_unique<TForm>(nullptr);
    Form->SetCaption(QString::fromLatin1(Caption));
    Form->SetBounds(140, 140, 540, 300);
    G = new TSelectorGrid(Form.get());
    G->SetParent(Form.get());
    G->SetBounds(0, 0, 520, 260);
    G->SetColCount(6);
    G->SetRowCount(8);
    G->SetDefaultColWidth(80);
    G->SetDefaultRowHeight(24);
    for (int32_t R = 1; R < 8; ++R)
      for (int32_t C = 1; C < 6; ++C)
        G->SetCells(C, R, QString::number(C * 10 + R));
  }
  QWidget* View() const { return qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport(); }
  QPoint At(TXUser& User, int32_t X, int32_t Y)
  {
    return User.OnMain([&] { return View()->mapToGlobal(QPoint(X, Y)); });
  }
  QPoint Middle(TXUser& User, int32_t C, int32_t R)
  {
    const TRect Cell = User.OnMain([&] { return G->CellRect(C, R); });
    return At(User, (Cell.Left + Cell.Right) / 2, (Cell.Top + Cell.Bottom) / 2);
  }
  bool OnScreen(TXUser& User)
  {
    const bool Shown = User.WaitFor([&] { return XFramed(Form->Handle()); }, "the form on the screen", 20000);
    std::this_thread::sleep_for(std::chrono::milliseconds(QApplication::doubleClickInterval() + 200));
    return Shown;
  }
  // The shape the view shows: the grid's cursor resource by number, a
  // named standard shape, or "own" when the view shows the grid's Cursor.
  std::string Shown() const
  {
    QWidget* V = View();
    if (!V->testAttribute(Qt::WA_SetCursor))
      return "own";
    const QCursor C = V->cursor();
    if (C.shape() == Qt::BitmapCursor) {
      for (int32_t Id : {8010, 8011, 8012, 8014})
        if (C.pixmap().cacheKey() == GridResourceCursor(Id).pixmap().cacheKey())
          return std::to_string(Id);
      return "another picture";
    }
    switch (C.shape()) {
    case Qt::SplitHCursor:
      return "horizontal split";
    case Qt::SplitVCursor:
      return "vertical split";
    case Qt::PointingHandCursor:
      return "hand";
    default:
      return "shape " + std::to_string(C.shape());
    }
  }
};

} // namespace

// Each place of the grid shows its cursor as the pointer comes to it.
TEST(PointerUnderX, EachPlaceShowsItsCursor)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TPointerForm F("Pointer cursors");
  TMouseActions* M = F.G->MouseActions();
  M->SetAllSelect(true);
  M->SetColSelect(true);
  M->SetRowSelect(true);
  M->SetSizeFixedCol(true);
  M->SetSizeFixedRow(true);
  F.G->OnGetCellCursor = [](TObject*, int32_t ACol, int32_t ARow, int32_t, int32_t, int16_t& ACursor) {
    if (ACol == 4 && ARow == 4)
      ACursor = crHandPoint;
  };
  struct TCase {
    const char* Name;
    int32_t X, Y; // in the view
    bool Selector;
    std::string Cursor;
  };
  // Fixed column 80 wide, fixed row 24 high.
  const std::vector<TCase> Cases = {
      {"the top-left corner selects all", 40, 12, false, "8012"},
      {"a column header", 280, 12, false, "8011"},
      {"a row header", 40, 84, false, "8010"},
      {"a data cell", 200, 132, false, "own"},
      {"a cell with a cursor of its own", 360, 108, false, "hand"},
      {"the fixed column's sizing edge, over a row header", 78, 132, false, "horizontal split"},
      {"the fixed row's sizing edge", 200, 25, false, "vertical split"},
      {"a data cell with the cell selector", 200, 156, true, "8014"},
      {"a column header with the cell selector", 440, 12, true, "8011"},
      {"back to a data cell without it", 120, 60, false, "own"},
  };
  F.Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!F.OnScreen(User))
      return;
    for (const TCase& Case : Cases) {
      SCOPED_TRACE(Case.Name);
      User.OnMain([&] { F.G->SetSelector(Case.Selector); });
      User.Move(F.At(User, Case.X, Case.Y));
      if (!User.WaitFor([&] { return User.OnMain([&] { return F.Shown() == Case.Cursor; }); }, Case.Name, 5000))
        ADD_FAILURE() << "shows " << User.OnMain([&] { return F.Shown(); }) << ", not " << Case.Cursor;
    }
    // The grid's Cursor property was left alone by all of it.
    EXPECT_EQ(User.OnMain([&] { return F.G->Cursor(); }), crDefault);
  });
}

// The split cursor over a header's sizing edge is the grid's own change: a
// column selection found next to it stays. A Cursor set from outside ends
// the selection mode.
TEST(PointerUnderX, ACursorSetFromOutsideEndsTheSelectionMode)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TPointerForm F("Cursor from outside");
  F.G->SetOptions(F.G->Options() | GridOptionBit(goColSizing));
  F.G->MouseActions()->SetColSelect(true);
  F.Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!F.OnScreen(User))
      return;
    const TRect Header = User.OnMain([&] { return F.G->CellRect(3, 0); });
    User.Move(F.At(User, Header.Right - 1, 12));
    User.WaitFor([&] { return User.OnMain([&] { return F.G->Cursor() == crHSplit; }); }, "the sizing cursor");
    User.Move(F.At(User, (Header.Left + Header.Right) / 2, 12));
    User.WaitFor([&] { return User.OnMain([&] { return F.G->Cursor() == crDefault; }); }, "the sizing cursor gone");
    EXPECT_EQ(User.OnMain([&] { return F.G->MouseSelectMode(); }), msColumn);
    EXPECT_EQ(User.OnMain([&] { return F.Shown(); }), "8011");
    User.OnMain([&] { F.G->SetCursor(crCross); });
    EXPECT_EQ(User.OnMain([&] { return F.G->MouseSelectMode(); }), msNormal);
  });
}

// Once a text editor has been shown, what the user types into a spin or an
// edit-button editor is in the cell while the editor is still open; a
// combo editor's typing is not.
TEST(EditorsUnderX, TypingIntoSpinAndButtonEditorsGoesIntoTheCell)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TPointerForm F("Typing into editors");
  F.G->SetOptions(F.G->Options() | GridOptionBit(goEditing));
  F.G->OnGetEditorType = [](TObject*, int32_t ACol, int32_t, TEditorType& K) {
    K = ACol == 2 ? edSpinEdit : ACol == 3 ? edEditBtn : ACol == 4 ? edComboEdit : edNormal;
  };
  struct TCase {
    const char* Name;
    int32_t Col, Row;
    std::function<String()> EditorText;
    bool Copied;
  };
  const std::vector<TCase> Cases = {
      {"a spin cell", 2, 3, [&] { return F.G->EditSpin()->Text(); }, true},
      {"an edit-button cell", 3, 4, [&] { return F.G->EditBtn()->Text(); }, true},
      {"a combo cell", 4, 5, [&] { return F.G->EditCombo()->Text(); }, false},
  };
  F.Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!F.OnScreen(User))
      return;
    // A text editor first, left with Escape.
    User.Click(F.Middle(User, 1, 2));
    User.Key(QStringLiteral("F2"));
    User.WaitFor([&] { return User.OnMain([&] { return F.G->EditorMode(); }); }, "the text editor");
    User.Key(QStringLiteral("Escape"));
    for (const TCase& Case : Cases) {
      SCOPED_TRACE(Case.Name);
      const String Before = QString::number(Case.Col * 10 + Case.Row);
      User.Click(F.Middle(User, Case.Col, Case.Row));
      User.Key(QStringLiteral("F2"));
      if (!User.WaitFor([&] { return User.OnMain([&] { return Case.EditorText() == Before; }); }, "the editor"))
        continue;
      User.Type(QStringLiteral("5"));
      User.WaitFor([&] { return User.OnMain([&] { return Case.EditorText() != Before; }); }, "the typed digit");
      const String Typed = User.OnMain([&] { return Case.EditorText(); });
      EXPECT_TRUE(Typed.contains(QLatin1Char('5'))) << Typed.toStdString();
      EXPECT_EQ(User.OnMain([&] { return F.G->Cells(Case.Col, Case.Row); }).toStdString(),
                (Case.Copied ? Typed : Before).toStdString());
      User.Key(QStringLiteral("Escape"));
      F.OnScreen(User);
    }
  });
}

namespace {

// A custom editor whose control is an editable combo box.
class TComboLink : public TEditLink {
public:
  explicit TComboLink(TComponent* AOwner) : TEditLink(AOwner) {}
  TWinControl* GetEditControl() override { return FBox; }
  void CreateEditor(TWinControl* AParent) override
  {
    if (FBox)
      return;
    FBox = new TComboBox(AParent);
    FBox->SetParent(AParent);
    FBox->SetStyle(csDropDown);
    for (const char* S : {"Alpha", "Beta", "Gamma"})
      FBox->Items()->Add(QString::fromLatin1(S));
    FBox->OnKeyDown = [this](TObject* Sender, uint16_t& Key, TShiftState Shift) { EditKeyDown(Sender, Key, Shift); };
  }
  void DestroyEditor() override
  {
    delete FBox;
    FBox = nullptr;
  }
  String GetEditorValue() override { return FBox ? FBox->Text() : String(); }
  void SetEditorValue(const String& S) override
  {
    if (FBox)
      FBox->SetText(S);
  }
  TComboBox* Box() const { return FBox; }

private:
  TComboBox* FBox = nullptr;
};

} // namespace

// Typing into a custom editor's combo box reports it once, with the shown
// column and the combo's selection (none, so an empty text); choosing an
// item from its list reports the item.
// Editing by double click only: a double click opens the editor; once the
// edit is done the grid no longer edits, and a single click on the cell
// opens nothing.
TEST(EditorsUnderX, AnEditDoneByDoubleClickOnlyNeedsADoubleClickAgain)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TPointerForm F("Double click only");
  F.G->SetOptions(F.G->Options() | GridOptionBit(goEditing));
  F.G->MouseActions()->SetEditOnDblClickOnly(true);
  F.Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!F.OnScreen(User))
      return;
    auto Editing = [&] {
      return User.OnMain([&] { return F.G->GetInplaceEditor() && F.G->GetInplaceEditor()->Visible(); });
    };
    User.DoubleClick(F.Middle(User, 2, 3));
    if (!User.WaitFor([&] { return Editing(); }, "the editor after the double click"))
      return;
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("7"));
    User.Key(QStringLiteral("Return"));
    User.WaitFor([&] { return !Editing(); }, "the edit ended");
    F.OnScreen(User);
    EXPECT_EQ(S(User.OnMain([&] { return F.G->Cells(2, 3); })), "7");
    EXPECT_FALSE(User.OnMain([&] { return bool(F.G->Options() & GridOptionBit(goEditing)); }));
    User.Click(F.Middle(User, 2, 3));
    F.OnScreen(User);
    EXPECT_FALSE(Editing());
  });
}

TEST(EditorsUnderX, ACustomEditorsComboReportsTypingAndChoice)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TPointerForm F("Custom combo");
  F.G->SetOptions(F.G->Options() | GridOptionBit(goEditing));
  auto* Link = new TComboLink(F.Form.get());
  F.G->SetEditLink(Link);
  F.G->OnGetEditorType = [](TObject*, int32_t, int32_t, TEditorType& K) { K = edCustom; };
  std::vector<std::string> Heard;
  F.G->OnComboChange = [&](TObject*, int32_t ACol, int32_t ARow, int32_t Index, const String& Text) {
    Heard.push_back(N(ACol) + "," + N(ARow) + " " + N(Index) + " '" + Text.toStdString() + "'");
  };
  F.Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!F.OnScreen(User))
      return;
    User.Click(F.Middle(User, 2, 3));
    User.Key(QStringLiteral("F2"));
    if (!User.WaitFor([&] { return User.OnMain([&] { return Link->Box() && Link->Box()->Focused(); }); },
                      "the combo box"))
      return;
    User.Type(QStringLiteral("x"));
    User.WaitFor([&] { return User.OnMain([&] { return Heard.size() == 1; }); }, "the typing reported");
    EXPECT_EQ(User.OnMain([&] { return Heard; }), (std::vector<std::string>{"2,3 -1 ''"}));
    // The list opened by its arrow; its second item clicked.
    User.OnMain([&] { Heard.clear(); });
    User.Click(User.OnMain([&] {
      QWidget* W = Link->Box()->Handle();
      return W->mapToGlobal(QPoint(W->width() - 6, W->height() / 2));
    }));
    User.WaitFor([&] { return User.OnMain([&] { return QApplication::activePopupWidget() != nullptr; }); },
                 "the list open");
    User.Click(User.OnMain([&] {
      auto* List = QApplication::activePopupWidget()->findChild<QAbstractItemView*>();
      const QRect Item = List->visualRect(List->model()->index(1, 0));
      return List->viewport()->mapToGlobal(Item.center());
    }));
    User.WaitFor([&] { return User.OnMain([&] { return !Heard.empty(); }); }, "the choice reported");
    EXPECT_EQ(User.OnMain([&] { return Heard; }), (std::vector<std::string>{"2,3 1 'Beta'"}));
  });
}

// A column carried by its header while another window takes over is put
// down where it came from: the carry ends, nothing of it stays on the
// screen, and the release later moves nothing.
TEST(PointerUnderX, ACarriedColumnIsPutDownWhenTheWindowIsDeactivated)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TPointerForm F("Carry cancelled");
  F.G->SetOptions(F.G->Options() | GridOptionBit(goColMoving));
  for (int32_t C = 1; C < 6; ++C)
    F.G->SetCells(C, 0, QStringLiteral("h%1").arg(C));
  std::vector<std::string> Moved;
  F.G->OnColumnMoved = [&](TObject*, int32_t From, int32_t To) { Moved.push_back(N(From) + ">" + N(To)); };
  TForm Other(nullptr);
  Other.SetCaption(QStringLiteral("Another window"));
  Other.SetBounds(700, 500, 200, 120);
  F.Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!F.OnScreen(User))
      return;
    const QPoint From = F.Middle(User, 2, 0);
    const QPoint To = F.Middle(User, 4, 0);
    User.Move(From);
    RunXTool(QStringLiteral("xdotool"), {QStringLiteral("mousedown"), QStringLiteral("1")});
    User.Move(From + QPoint(15, 0));
    User.Move(To);
    if (!User.WaitFor([&] { return User.OnMain([&] { return F.G->GridState() == gsColMoving; }); }, "the carry"))
      return;
    User.OnMain([&] {
      Other.Show();
      Other.Handle()->activateWindow();
    });
    User.WaitFor([&] { return User.OnMain([&] { return F.G->GridState() == gsNormal; }); }, "the carry put down");
    EXPECT_EQ(User.OnMain([&] { return Screen->Cursor(); }), crDefault);
    EXPECT_FALSE(User.OnMain([&] { return F.G->MoveButton()->Visible(); }));
    EXPECT_EQ(User.OnMain([&] { return F.G->MoveForm(); }), nullptr);
    RunXTool(QStringLiteral("xdotool"), {QStringLiteral("mouseup"), QStringLiteral("1")});
    User.WaitFor([&] { return User.OnMain([&] { return !TZurEvoderOzod::IsLeftPressed(); }); }, "the release");
    std::vector<std::string> Header;
    for (int32_t C = 1; C < 6; ++C)
      Header.push_back(User.OnMain([&] { return F.G->Cells(C, 0); }).toStdString());
    EXPECT_EQ(Header, (std::vector<std::string>{"h1", "h2", "h3", "h4", "h5"}));
    EXPECT_EQ(User.OnMain([&] { return Moved; }), std::vector<std::string>{});
  });
}

// With URLUnderlineOnHover a mini-HTML link is underlined only while the
// pointer is over it.
TEST(PointerUnderX, ALinkIsUnderlinedWhileThePointerIsOverIt)
{
  EnsureQtApplication();
  FATHOMIX_UNDER_X();
  TPointerForm F("Hovered link");
  F.G->SetColWidths(2, 200);
  F.G->SetCells(2, 3, QStringLiteral("<a href=\"go\">wwwwwwwwww</a>"));
  F.G->SetURLColor(clBlue);
  F.G->SetURLUnderlineOnHover(true);
  // The most pixels in the link colour on one line of the cell, as the
  // window shows it: an underline is such a line as long as the text.
  const auto LinkPixels = [&] {
    const TRect R = F.G->CellRect(2, 3);
    const QImage Shot = F.View()->grab(QRect(R.Left, R.Top, R.Width(), R.Height())).toImage();
    int32_t Most = 0;
    for (int32_t Y = 0; Y < Shot.height(); ++Y) {
      int32_t N = 0;
      for (int32_t X = 0; X < Shot.width(); ++X)
        N += Shot.pixelColor(X, Y) == QColor(0, 0, 255);
      Most = std::max(Most, N);
    }
    return Most;
  };
  F.Form->Show();
  RunUserSteps([&](TXUser& User) {
    if (!F.OnScreen(User))
      return;
    const int32_t Plain = User.OnMain(LinkPixels);
    const TRect Cell = User.OnMain([&] { return F.G->CellRect(2, 3); });
    User.Move(F.At(User, Cell.Left + 30, (Cell.Top + Cell.Bottom) / 2));
    if (!User.WaitFor([&] { return F.G->HoverLink() > 0; }, "the link under the pointer"))
      return;
    User.WaitFor([&] { return LinkPixels() >= Plain + 30; }, "the link underlined");
    User.Move(F.Middle(User, 4, 6));
    if (!User.WaitFor([&] { return F.G->HoverLink() == -1; }, "no link under the pointer"))
      return;
    User.WaitFor([&] { return LinkPixels() == Plain; }, "the underline gone");
  });
}
