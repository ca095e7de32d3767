// The display windows of the main window as the operator works them, with
// real clicks and keys on a real X display under a window manager
// (XSession.h), fed by the simulated profiling instrument: windows opened
// from the Display Type menu, items chosen and taken back from a window's
// right-click menu, the background colour and the font picked in their
// dialogs, a column of the time scroll sized with the mouse and kept for
// the next window of its kind, a user display named in its dialog, and the
// About box. What was done is read back from the windows and the files.
#include "MainFormFixture.h"
#include "MenuUnderX.h"

#include "app/windows/AboutBox.h"
#include "app/windows/DisplayNameDlg.h"
#include "app/windows/MDIDepthScroll.h"
#include "app/windows/MDIFont.h"
#include "app/windows/MDILast.h"
#include "app/windows/MDIScroll.h"
#include "app/windows/tests/DisplayTestSupport.h"
#include "grid/core/ZurEvoderOzod.h"
#include "platform/ActnList.h"
#include "platform/Colors.h"
#include "platform/Graphics.h"
#include "platform/Menus.h"
#include "platform/QtConvert.h"
#include "platform/StdCtrls.h"
#include "platform/tests/XSession.h"
#include "rtl/IniFile.h"
#include "rtl/Numbers.h"
#include "sim/InstrumentSimulator.h"

#include <QAbstractScrollArea>
#include <QAction>
#include <QColorDialog>
#include <QFontDialog>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QScrollBar>
#include <QThread>
#include <QWindow>

namespace {

// Whether the open menu item captioned Caption shows its check mark.
bool MenuItemChecked(const QString& Caption)
{
  if (QMenu* M = OpenMenuWith(Caption))
    for (QAction* A : M->actions())
      if (Plain(A->text()) == Caption)
        return A->isChecked();
  return false;
}

// The modal dialog on top when it is a T and on the screen; else nullptr.
template <class T>
T* ModalDialog()
{
  auto* D = qobject_cast<T*>(QApplication::activeModalWidget());
  return D && D->windowHandle() && D->windowHandle()->isExposed() ? D : nullptr;
}

// The line edit of Dialog whose text Accept takes (the colour dialog's
// "HTML:" field, the font dialog's size).
QLineEdit* FieldOf(QWidget* Dialog, const std::function<bool(const QString&)>& Accept)
{
  if (Dialog)
    for (QLineEdit* E : Dialog->findChildren<QLineEdit*>())
      if (E->isVisible() && Accept(E->text()))
        return E;
  return nullptr;
}

class DisplayWindowsUnderX : public TMainFormTest {
protected:
  // The main window with the instrument's slots of the window tests fitted
  // on COM2, fed by the simulated profiling instrument five times a second.
  TMainForm& StartFed()
  {
    WriteSettings(CastSettings(CastSlots));
    Instrument = std::make_unique<sim::InstrumentSimulator>(sim::InstrumentKind::Quorndeck);
    Instrument->SetIntervalMs(200);
    Instrument->Start();
    MapComPort(2, QString::fromStdString(Instrument->SlavePath()));
    return Start();
  }

  // Display Type, then the item Caption, as the operator clicks them; the
  // newest window of kind T, or nullptr after a failure.
  template <class T>
  T* OpenFromMenu(TXUser& User, const char* Caption)
  {
    const QString Item = QString::fromLatin1(Caption);
    const size_t Before = User.OnMain([&] { return ChildrenOf<T>(*Form).size(); });
    User.Click(User.OnMain([&] { return ItemPoint(Form->WidgetOrNull()->findChild<QMenuBar*>(), "Display Type"); }));
    if (!User.WaitFor([&] { return OpenMenuWith(Item) != nullptr; }, "Display Type open"))
      return nullptr;
    User.Click(User.OnMain([&] { return ItemPoint(OpenMenuWith(Item), Item); }));
    if (!User.WaitFor([&] { return ChildrenOf<T>(*Form).size() == Before + 1; }, Caption))
      return nullptr;
    T* W = User.OnMain([&] { return ChildrenOf<T>(*Form).front(); });
    User.WaitFor([&] { return XFramed(W->Handle()); }, "the window on the screen");
    return W;
  }

  // A right-click on Content (a window's grid, label or chart), then the
  // top-level entry Entry of its menu and Item in the menu that opens.
  // Checked tells whether Item showed its check mark before the click.
  bool FromPopup(TXUser& User, TDisplayWindow* W, TControl* Content, const QString& Entry, const QString& Item,
                 bool* Checked = nullptr)
  {
    User.Click(User.OnMain([&] { return Middle(Content); }), 3);
    if (!User.WaitFor([&] { return W->PopupActionBar1->Handle() != nullptr; }, "the window's own menu"))
      return false;
    User.Move(User.OnMain([&] { return ItemPoint(W->PopupActionBar1->Handle(), Entry); }));
    if (!User.WaitFor([&] { return OpenMenuWith(Item) != nullptr; }, "the sub-menu open"))
      return false;
    if (Checked)
      *Checked = User.OnMain([&] { return MenuItemChecked(Item); });
    User.Click(User.OnMain([&] { return ItemPoint(OpenMenuWith(Item), Item); }));
    return User.WaitFor([&] { return OpenMenuWith(Item) == nullptr; }, "the menu shut");
  }

  // Font, Select Font... of W, and Points typed into the font dialog's size
  // field; whether the dialog came.
  bool PickFontSize(TXUser& User, TDisplayWindow* W, TControl* Content, int Points)
  {
    if (!FromPopup(User, W, Content, QStringLiteral("Font"), QStringLiteral("Select Font...")))
      return false;
    if (!User.WaitFor([] { return ModalDialog<QFontDialog>() != nullptr; }, "the font dialog"))
      return false;
    QLineEdit* Size = User.OnMain([] {
      return FieldOf(ModalDialog<QFontDialog>(), [](const QString& T) {
        bool Number = false;
        T.toInt(&Number);
        return Number;
      });
    });
    if (!Size)
      return false;
    User.Click(User.OnMain([&] { return Size->mapToGlobal(Size->rect().center()); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QString::number(Points));
    User.Key(QStringLiteral("Return"));
    return true;
  }

  // Stopped after the window, which the fixture's tear-down closes.
  std::unique_ptr<sim::InstrumentSimulator> Instrument;
};

} // namespace

TEST_F(DisplayWindowsUnderX, TheOperatorChoosesItemsColoursAndFontsOfTheLatestValuesAndTheBigNumber)
{
  FATHOMIX_UNDER_X();
  TMainForm& F = StartFed();
  TCoreData& C = Core();
  const QString Shots = QDir::tempPath();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return F.WidgetOrNull()->windowHandle()->isExposed(); }, "the main window on the screen"))
      return;
    TMDILast* Last = OpenFromMenu<TMDILast>(User, "Last Data Display");
    if (!Last)
      return;
    TZurEvoderOzod* G = Last->ZurEvoderOzod1;
    const String Name1 = User.OnMain([&] { return Last->ItemName(1); });
    const String Name2 = User.OnMain([&] { return Last->ItemName(2); });
    const String Name3 = User.OnMain([&] { return Last->ItemName(3); });
    const QString List1 = QStringLiteral("Sensor List 1");

    // Items 3 and then 1: rows in item order, each item checked in the menu.
    bool Checked = true;
    ASSERT_TRUE(FromPopup(User, Last, G, List1, Name3, &Checked));
    EXPECT_FALSE(Checked);
    ASSERT_TRUE(FromPopup(User, Last, G, List1, Name1));
    User.WaitFor([&] { return G->RowCount() == 3 && G->Cells(0, 1) == Name1 && G->Cells(0, 2) == Name3; },
                 "rows of items 1 and 3");
    EXPECT_EQ(User.OnMain([&] { return Last->ItemMask(); }), 1 + 4);
    // Each row shows its item's reading as the core formatted it, and the
    // salinity's mark.
    User.WaitFor(
        [&] {
          const double Salinity = StrToFloat(C.Value(C.SalinityIndex));
          const String Mark =
              Salinity < C.Salinity_Low || Salinity > C.Salinity_High ? QStringLiteral("1") : QStringLiteral("0");
          return G->Cells(3, 1) == C.Value(1) && G->Cells(3, 2) == C.Value(5) && G->Cells(4, 1) == Mark &&
                 G->Cells(4, 2) == Mark && G->Cells(1, 1) == DateToStr(C.DataDateArray[1], C.Locale_Format);
        },
        "the readings of items 1 and 3");
    // Item 3 again: checked, so it goes off.
    ASSERT_TRUE(FromPopup(User, Last, G, List1, Name3, &Checked));
    EXPECT_TRUE(Checked);
    User.WaitFor([&] { return G->RowCount() == 2 && Last->ItemMask() == 1; }, "item 3 off");

    // Background, Select Color...: red through the colour dialog's field.
    ASSERT_TRUE(FromPopup(User, Last, G, QStringLiteral("Background"), QStringLiteral("Select Color...")));
    if (!User.WaitFor([] { return ModalDialog<QColorDialog>() != nullptr; }, "the colour dialog"))
      return;
    QLineEdit* Html = User.OnMain(
        [] { return FieldOf(ModalDialog<QColorDialog>(), [](const QString& T) { return T.startsWith('#'); }); });
    ASSERT_NE(Html, nullptr);
    User.Click(User.OnMain([&] { return Html->mapToGlobal(Html->rect().center()); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("#ff0000"));
    User.Key(QStringLiteral("Return"));
    User.WaitFor([&] { return G->Color() == clRed; }, "the grid red");

    // Font, Select Font...: size 14 through the font dialog's size field;
    // the fixed cells take it in black, the rows grow to it.
    const int32_t RowHeight = User.OnMain([&] { return G->RowHeights(1); });
    ASSERT_TRUE(PickFontSize(User, Last, G, 14));
    User.WaitFor([&] { return G->Font()->Size() == 14; }, "the grid's font at 14 points");
    User.OnMain([&] {
      EXPECT_EQ(G->FixedFont()->Size(), 14);
      EXPECT_EQ(G->FixedFont()->Color(), clBlack);
      EXPECT_GT(G->RowHeights(1), RowHeight);
    });
    User.Screenshot(Shots + QStringLiteral("/display-last-under-x.png"));

    // The big number: item 2, then item 5, which replaces it.
    TMDIFont* Big = OpenFromMenu<TMDIFont>(User, "Simple Display");
    if (!Big)
      return;
    EXPECT_EQ(User.OnMain([&] { return Big->Label1->Caption(); }), QStringLiteral("-0000.000"));
    ASSERT_TRUE(FromPopup(User, Big, Big->Label1, List1, Name2));
    const String Name5 = User.OnMain([&] { return Big->ItemName(5); });
    ASSERT_TRUE(FromPopup(User, Big, Big->Label1, List1, Name5, &Checked));
    EXPECT_FALSE(Checked) << "the big number marks no item";
    User.OnMain([&] {
      EXPECT_EQ(Big->Caption(), Name5);
      EXPECT_EQ(Big->DataNumber, 9);
      EXPECT_EQ(Big->ItemMask(), 16);
    });
    User.WaitFor([&] { return Big->Label1->Caption() == C.Value(9); }, "the big number showing item 5");
    User.Screenshot(Shots + QStringLiteral("/display-big-under-x.png"));
  });
}

TEST_F(DisplayWindowsUnderX, AColumnSizedWithTheMouseIsKeptAndAUserDisplayIsNamedInItsDialog)
{
  FATHOMIX_UNDER_X();
  TMainForm& F = StartFed();
  const String ColSizes = Folder() + QStringLiteral("/colsizes.ini");
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return F.WidgetOrNull()->windowHandle()->isExposed(); }, "the main window on the screen"))
      return;
    TMDIScroll* Scroll = OpenFromMenu<TMDIScroll>(User, "Scroll Display");
    if (!Scroll)
      return;
    TZurEvoderOzod* G = Scroll->ZurEvoderOzod1;
    const String Name1 = User.OnMain([&] { return Scroll->ItemName(1); });
    ASSERT_TRUE(FromPopup(User, Scroll, G, QStringLiteral("Sensor List 1"), Name1));
    User.WaitFor([&] { return G->Cells(2, 0) == Name1 && !G->Cells(2, 1).isEmpty(); }, "item 1's column filled");

    // The right edge of column 2's header dragged 30 pixels to the right.
    const int32_t Before = User.OnMain([&] { return G->ColWidths(2); });
    const QPoint Edge = User.OnMain([&] {
      QWidget* View = qobject_cast<QAbstractScrollArea*>(G->Handle())->viewport();
      const TRect Head = G->CellRect(2, 0);
      return View->mapToGlobal(QPoint(Head.Right - 1, (Head.Top + Head.Bottom) / 2));
    });
    User.Drag(Edge, {Edge + QPoint(10, 0), Edge + QPoint(20, 0)}, Edge + QPoint(30, 0));
    User.WaitFor([&] { return G->ColWidths(2) != Before; }, "the column sized");
    const int32_t Sized = User.OnMain([&] { return G->ColWidths(2); });
    EXPECT_NEAR(Sized, Before + 30, 2);
    User.OnMain([&] {
      EXPECT_EQ(TIniFile(ColSizes).ReadInteger(QStringLiteral("Time Scroll"), QStringLiteral("Col2"), 0), Sized);
    });

    // A second scroll window takes the width for its item column.
    TMDIScroll* Next = OpenFromMenu<TMDIScroll>(User, "Scroll Display");
    if (!Next)
      return;
    ASSERT_TRUE(FromPopup(User, Next, Next->ZurEvoderOzod1, QStringLiteral("Sensor List 1"), Name1));
    User.WaitFor([&] { return Next->ZurEvoderOzod1->Cells(2, 0) == Name1; }, "the second window's item column");
    EXPECT_EQ(User.OnMain([&] { return Next->ZurEvoderOzod1->ColWidths(2); }), Sized);

    // User Display, User Display 2, Save: the name typed into the dialog
    // becomes the menu's caption, and the layout is written.
    QMenuBar* Bar = User.OnMain([&] { return F.WidgetOrNull()->findChild<QMenuBar*>(); });
    User.Click(User.OnMain([&] { return ItemPoint(Bar, "User Display"); }));
    if (!User.WaitFor([] { return OpenMenuWith(QStringLiteral("User Display 2")) != nullptr; }, "User Display open"))
      return;
    User.Move(User.OnMain([] { return ItemPoint(OpenMenuWith(QStringLiteral("User Display 2")), "User Display 2"); }));
    if (!User.WaitFor([] { return OpenMenuWith(QStringLiteral("Save")) != nullptr; }, "User Display 2 open"))
      return;
    User.Click(User.OnMain([] { return ItemPoint(OpenMenuWith(QStringLiteral("Save")), "Save"); }));
    TDisplayNameDlg* Dialog = User.OnMain([&] { return F.DisplayNameDialog(); });
    if (!User.WaitFor([&] { return Dialog->Showing() && XFramed(Dialog->Handle()); }, "the display-name dialog"))
      return;
    User.OnMain([&] { EXPECT_EQ(Dialog->Edit1->Text(), QStringLiteral("User Display 2")); });
    User.Click(User.OnMain([&] { return Middle(Dialog->Edit1); }));
    User.Key(QStringLiteral("ctrl+a"));
    User.Type(QStringLiteral("Two scrolls"));
    User.Screenshot(QDir::tempPath() + QStringLiteral("/display-name-under-x.png"));
    User.Click(User.OnMain([&] { return Middle(Dialog->OKBtn); }));
    User.WaitFor([&] { return !Dialog->Showing(); }, "the dialog closed");
    User.WaitFor([&] { return F.UserDisplayMenus[1]->Caption() == QLatin1String("Two scrolls"); }, "the menu renamed");
    User.WaitFor(
        [&] {
          const QByteArray S = ReadSettings();
          return S.contains("[Display 2]") && S.count("MDIScroll") == 2;
        },
        "the layout written");

    // Help, About: the program's texts, closed by OK.
    User.Click(User.OnMain([&] { return ItemPoint(Bar, "Help"); }));
    if (!User.WaitFor([] { return OpenMenuWith(QStringLiteral("About")) != nullptr; }, "Help open"))
      return;
    User.Click(User.OnMain([] { return ItemPoint(OpenMenuWith(QStringLiteral("About")), "About"); }));
    TAboutBox* About = User.OnMain([&] { return F.AboutDialog(); });
    if (!User.WaitFor([&] { return About->Showing() && XFramed(About->Handle()); }, "the About box"))
      return;
    User.OnMain([&] {
      const TProgramInfo Info = F.ProgramInfo();
      EXPECT_EQ(About->ProductName->Caption(), Info.ProductName);
      EXPECT_EQ(About->Version->Caption(), Info.Version);
      EXPECT_EQ(About->Caption(), QStringLiteral("About"));
    });
    User.Screenshot(QDir::tempPath() + QStringLiteral("/about-under-x.png"));
    User.Click(User.OnMain([&] { return Middle(About->OKButton); }));
    User.WaitFor([&] { return !About->Showing(); }, "the About box closed");
  });
}

TEST_F(DisplayWindowsUnderX, DepthRowsBroughtIntoViewShowWhatTheLastSampleLeftInThem)
{
  FATHOMIX_UNDER_X();
  TMainForm& F = StartFed();
  TCoreData& C = Core();
  RunUserSteps([&](TXUser& User) {
    if (!User.WaitFor([&] { return F.WidgetOrNull()->windowHandle()->isExposed(); }, "the main window on the screen"))
      return;
    auto* Depth = OpenFromMenu<TMDIDepthScroll>(User, "Depth Scroll Display");
    if (!Depth)
      return;
    TZurEvoderOzod* G = Depth->ZurEvoderOzod1;
    const String Name1 = User.OnMain([&] { return Depth->ItemName(1); });
    ASSERT_TRUE(FromPopup(User, Depth, G, QStringLiteral("Sensor List 1"), Name1));
    const int32_t Taken = User.OnMain([&] { return C.History.Time_Array_Index(); });
    User.WaitFor([&] { return C.History.Time_Array_Index() >= Taken + 3; }, "three samples with item 1 shown");
    // No more samples: what the rows show from now on is the last one's.
    Instrument->Stop();
    QThread::msleep(1000);

    // The first bin in view that does not show the bin's depth and item 1's
    // depth table (slot 0) in the item's mask; 0 when all do.
    const auto Differs = [&] {
      const int32_t Last = std::min(6000, G->TopRow() + G->VisibleRowCount() - 1);
      for (int32_t Bin = G->TopRow(); Bin <= Last; ++Bin)
        if (G->Cells(0, Bin) != IntToStr(C.Bins.TableDepthArray(Bin)) ||
            G->Cells(1, Bin) != FormatFloat(C.DataFormatArray[1], C.DepthTables.Value(0, Bin)))
          return Bin;
      return 0;
    };
    User.WaitFor([&] { return Differs() == 0; }, "the rows in view after the last sample");

    // A smaller font: more rows in view at once, with no sample to come.
    const int32_t Rows = User.OnMain([&] { return G->VisibleRowCount(); });
    ASSERT_TRUE(PickFontSize(User, Depth, G, 5));
    User.WaitFor([&] { return G->Font()->Size() == 5 && G->VisibleRowCount() > Rows; }, "more rows in view");
    User.OnMain([&] { EXPECT_EQ(Differs(), 0) << "a row brought into view by the font"; });

    // Item 1 off, the last one: nothing is written any more; the rows
    // scrolled into view show what they held.
    ASSERT_TRUE(FromPopup(User, Depth, G, QStringLiteral("Sensor List 1"), Name1));
    User.WaitFor([&] { return Depth->ItemMask() == 0 && G->ColCount() == 2; }, "item 1 off");
    const int32_t Top = User.OnMain([&] { return G->TopRow(); });
    User.Click(User.OnMain([&] {
      QScrollBar* Bar = qobject_cast<QAbstractScrollArea*>(G->Handle())->verticalScrollBar();
      return Bar->mapToGlobal(QPoint(Bar->width() / 2, Bar->height() - 3 * Bar->width()));
    }));
    User.WaitFor([&] { return G->TopRow() > Top; }, "a page down");
    User.OnMain([&] {
      EXPECT_EQ(Depth->DataUpdateFlag, 0);
      EXPECT_EQ(Differs(), 0) << "a row scrolled into view after the last item went off";
    });
  });
}
