// The file dialog that tells its filter: the entry chosen when it opens,
// the one the user leaves chosen, the default extension, and Cancel.
#include "platform/Dialogs.h"
#include "platform/Forms.h"
#include "platform/StdCtrls.h"

#include "QtTestApp.h"

#include <QApplication>
#include <QComboBox>
#include <QFileDialog>
#include <QLineEdit>
#include <QPrintDialog>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolButton>
#include <QDir>

#include <gtest/gtest.h>

namespace {

// Answers the next modal file dialog: filter entry Pick (from 1) and
// Name typed, or Cancel when Name is empty; reports the entry it opened on.
void AnswerFileDialog(int Pick, const QString& Name, QString& OpenedOn)
{
  QTimer::singleShot(0, [=, &OpenedOn] {
    auto* D = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    if (!D) {
      ADD_FAILURE() << "no file dialog";
      return;
    }
    OpenedOn = D->selectedNameFilter();
    if (Name.isEmpty()) {
      D->reject();
      return;
    }
    // Chosen in the type box, as a user would.
    auto* Types = D->findChild<QComboBox*>(QStringLiteral("fileTypeCombo"));
    if (!Types) {
      ADD_FAILURE() << "no file type box";
      D->reject();
      return;
    }
    Types->setCurrentIndex(Pick - 1);
    emit Types->activated(Pick - 1);
    emit Types->textActivated(Types->currentText());
    // Typed into the name box and confirmed, as a user would.
    auto* Edit = D->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
    if (!Edit) {
      ADD_FAILURE() << "no file name box";
      D->reject();
      return;
    }
    Edit->setText(Name);
    QMetaObject::invokeMethod(D, "accept");
  });
}

TEST(FilterFileDialog, TellsTheFileAndTheFilterEntryChosen)
{
  EnsureQtApplication();
  QTemporaryDir Dir;
  TFileDialogRequest R;
  R.Save = true;
  R.Filter = QStringLiteral("Charts (*.zuz)|*.zuz|Pictures (*.bmp)|*.bmp|Metafiles (*.wmf;*.emf)|*.wmf;*.emf|"
                            "All files|*.*");
  R.DefaultExt = QStringLiteral("zuz");
  R.InitialDir = Dir.path();
  R.FilterIndex = 2;
  // A name typed without extension gets the chosen type's, as the common
  // save dialog gives it; a type of no single extension gets the default.
  const struct {
    int Pick;
    const char* Typed;
    const char* Written;
  } Cases[] = {
      {1, "graph1", "graph1.zuz"},   {2, "graph1", "graph1.bmp"}, {3, "picture", "picture.wmf"},
      {4, "picture", "picture.zuz"}, {2, "shot.png", "shot.png"},
  };
  for (const auto& C : Cases) {
    QString OpenedOn;
    AnswerFileDialog(C.Pick, Dir.filePath(QString::fromLatin1(C.Typed)), OpenedOn);
    const TFileDialogAnswer A = DefaultFilterFileDialog(R);
    EXPECT_EQ(OpenedOn, QStringLiteral("Pictures (*.bmp)"));
    EXPECT_EQ(A.FilterIndex, C.Pick);
    EXPECT_EQ(A.FileName, Dir.filePath(QString::fromLatin1(C.Written))) << C.Pick;
  }
  QString OpenedOn;
  AnswerFileDialog(1, QString(), OpenedOn);
  const TFileDialogAnswer Cancelled = DefaultFilterFileDialog(R);
  EXPECT_TRUE(Cancelled.FileName.isEmpty());
}

// Opened on a type and left on it, a name gets that type's extension.
TEST(FilterFileDialog, ANameTypedUnderTheTypeItOpenedOnGetsThatTypesExtension)
{
  EnsureQtApplication();
  QTemporaryDir Dir;
  TFileDialogRequest R;
  R.Save = true;
  R.Filter = QStringLiteral("Charts (*.zuz)|*.zuz|Pictures (*.bmp)|*.bmp");
  R.DefaultExt = QStringLiteral("zuz");
  R.InitialDir = Dir.path();
  R.FilterIndex = 2;
  QTimer::singleShot(0, [&] {
    auto* D = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
    auto* Edit = D ? D->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
    if (!Edit) {
      ADD_FAILURE() << "no file dialog";
      if (D)
        D->reject();
      return;
    }
    Edit->setText(QStringLiteral("graph1"));
    QMetaObject::invokeMethod(D, "accept");
  });
  const TFileDialogAnswer A = DefaultFilterFileDialog(R);
  EXPECT_EQ(A.FilterIndex, 2);
  EXPECT_EQ(A.FileName, Dir.filePath(QStringLiteral("graph1.bmp")));
}

// A browser rooted at a folder starts at the given folder below it (at the
// root when the given one lies outside), keeps the user from going above
// the root, asks again at the root when a folder outside it is confirmed,
// and answers a folder below the root; Cancel leaves the folder as it was.
TEST(FolderDialog, ARootedBrowserKeepsInsideItsRoot)
{
  EnsureQtApplication();
  QTemporaryDir Dir;
  const QString Root = Dir.filePath(QStringLiteral("root"));
  const QString Outside = Dir.filePath(QStringLiteral("outside"));
  ASSERT_TRUE(QDir().mkpath(Root + QStringLiteral("/a")));
  ASSERT_TRUE(QDir().mkpath(Root + QStringLiteral("/b")));
  ASSERT_TRUE(QDir().mkpath(Outside));
  // The browsers that open, each answered in turn: where it started and,
  // after its parent button, where it was; then Typed confirmed (Cancel
  // when empty).
  struct Browser {
    QString Typed;
    QString StartedAt, AfterParent;
  };
  std::vector<Browser> Browsers;
  std::function<void(size_t)> Answer = [&](size_t N) {
    QTimer::singleShot(0, [&, N] {
      auto* D = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
      auto* Edit = D ? D->findChild<QLineEdit*>(QStringLiteral("fileNameEdit")) : nullptr;
      auto* Up = D ? D->findChild<QToolButton*>(QStringLiteral("toParentButton")) : nullptr;
      if (!Edit || !Up || N >= Browsers.size()) {
        ADD_FAILURE() << "no folder browser, or one too many";
        if (D)
          D->reject();
        return;
      }
      Browser& B = Browsers[N];
      B.StartedAt = D->directory().absolutePath();
      if (Up->isEnabled())
        Up->click();
      B.AfterParent = D->directory().absolutePath();
      if (B.Typed.isEmpty()) {
        D->reject();
        return;
      }
      if (N + 1 < Browsers.size())
        Answer(N + 1);
      Edit->setText(B.Typed);
      QMetaObject::invokeMethod(D, "accept");
    });
  };
  {
    Browsers = {{Outside, {}, {}}, {Root + QStringLiteral("/b"), {}, {}}};
    String Folder = Root + QStringLiteral("/a");
    Answer(0);
    EXPECT_TRUE(DefaultFolderDialog(QStringLiteral("Pick"), Root, Folder));
    EXPECT_EQ(Browsers[0].StartedAt, Root + QStringLiteral("/a"));
    EXPECT_EQ(Browsers[0].AfterParent, Root) << "from a the parent is the root itself";
    EXPECT_EQ(Browsers[1].StartedAt, Root) << "asked again at the root";
    EXPECT_EQ(Browsers[1].AfterParent, Root) << "above the root is out of reach";
    EXPECT_EQ(Folder, Root + QStringLiteral("/b"));
  }
  {
    Browsers = {{QString(), {}, {}}};
    String Folder = Outside;
    Answer(0);
    EXPECT_FALSE(DefaultFolderDialog(QStringLiteral("Pick"), Root, Folder));
    EXPECT_EQ(Browsers[0].StartedAt, Root);
    EXPECT_EQ(Folder, Outside);
  }
}

// A file dialog, of either kind, opens over the window of the control it
// belongs to (a windowless control's: its parent's), and over none for
// another component or none at all.
TEST(FileDialog, OpensOverItsOwnersWindow)
{
  EnsureQtApplication();
  TForm Form(nullptr);
  auto* Label = new TLabel(&Form);
  Label->SetParent(&Form);
  TComponent Plain(nullptr);
  QWidget* FormWindow = Form.Handle()->window();
  struct Row {
    const char* Name;
    TComponent* Owner;
    QWidget* Window;
  };
  const Row Rows[] = {{"a form", &Form, FormWindow},
                      {"a label on the form", Label, FormWindow},
                      {"a component", &Plain, nullptr},
                      {"no owner", nullptr, nullptr}};
  for (const bool Filtered : {false, true})
    for (const Row& R : Rows) {
      SCOPED_TRACE(std::string(R.Name) + (Filtered ? ", filter dialog" : ", plain dialog"));
      bool Seen = false;
      QWidget* Parent = FormWindow;
      QTimer::singleShot(0, [&] {
        auto* D = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        if (!D) {
          ADD_FAILURE() << "no file dialog";
          return;
        }
        Seen = true;
        Parent = D->parentWidget();
        D->reject();
      });
      TFileDialogRequest Request;
      Request.Save = true;
      Request.Filter = QStringLiteral("Bitmaps|*.bmp");
      Request.Owner = R.Owner;
      const String Chosen = Filtered ? DefaultFilterFileDialog(Request).FileName : DefaultFileDialog(Request);
      EXPECT_TRUE(Seen);
      EXPECT_TRUE(Chosen.isEmpty());
      EXPECT_EQ(Parent, R.Window);
    }
}

// The page-range dialog sits over its owner's window, and over none
// without an owner; cancelled, it leaves the range as it was.
TEST(PrintRangeDialog, OpensOverItsOwnersWindow)
{
  EnsureQtApplication();
  TForm Owner(nullptr);
  QWidget* OwnerWindow = Owner.Handle()->window();
  for (TComponent* O : {static_cast<TComponent*>(&Owner), static_cast<TComponent*>(nullptr)}) {
    SCOPED_TRACE(O ? "owned" : "no owner");
    bool Seen = false;
    QWidget* Parent = nullptr;
    QTimer::singleShot(0, [&] {
      auto* D = qobject_cast<QPrintDialog*>(QApplication::activeModalWidget());
      if (!D) {
        ADD_FAILURE() << "no print dialog";
        return;
      }
      Seen = true;
      Parent = D->parentWidget();
      D->reject();
    });
    int32_t From = 2;
    int32_t To = 4;
    EXPECT_FALSE(DefaultPrintRangeDialog(O, 1, 5, From, To));
    EXPECT_TRUE(Seen);
    EXPECT_EQ(Parent, O ? OwnerWindow : nullptr);
    EXPECT_EQ(From, 2);
    EXPECT_EQ(To, 4);
  }
}

} // namespace
