// The file dialog that tells its filter: the entry chosen when it opens,
// the one the user leaves chosen, the default extension, and Cancel.
#include "platform/Dialogs.h"

#include "QtTestApp.h"

#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QTemporaryDir>
#include <QTimer>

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
    D->selectNameFilter(D->nameFilters().at(Pick - 1));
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
  R.Filter = QStringLiteral("Charts (*.zuz)|*.zuz|Pictures (*.bmp)|*.bmp|Metafiles (*.wmf)|*.wmf");
  R.DefaultExt = QStringLiteral("zuz");
  R.InitialDir = Dir.path();
  R.FilterIndex = 2;
  QString OpenedOn;
  AnswerFileDialog(3, Dir.filePath(QStringLiteral("picture")), OpenedOn);
  const TFileDialogAnswer A = DefaultFilterFileDialog(R);
  EXPECT_EQ(OpenedOn, QStringLiteral("Pictures (*.bmp)"));
  EXPECT_EQ(A.FilterIndex, 3);
  EXPECT_EQ(A.FileName, Dir.filePath(QStringLiteral("picture.zuz")));
  AnswerFileDialog(1, QString(), OpenedOn);
  const TFileDialogAnswer Cancelled = DefaultFilterFileDialog(R);
  EXPECT_TRUE(Cancelled.FileName.isEmpty());
}

} // namespace
