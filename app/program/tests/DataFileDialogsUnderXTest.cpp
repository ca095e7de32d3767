// The File menu's open dialogs as the operator works them, with real clicks
// and keys on a real X display under a window manager (XSession.h): a name
// typed without its extension opens the file with the dialog's extension.
#include "MainFormFixture.h"
#include "MenuUnderX.h"

#include "app/core/DataFiles.h"
#include "platform/tests/XSession.h"

#include <QApplication>
#include <QFileDialog>
#include <QMenuBar>

#include <cstdlib>

namespace {

void WriteFile(const QString& Name, const QByteArray& Text)
{
  QFile F(Name);
  ASSERT_TRUE(F.open(QIODevice::WriteOnly)) << Name.toStdString();
  ASSERT_EQ(F.write(Text), Text.size());
}

// Lines of the given text, each ending CR LF, after Header.
QByteArray Lines(const QByteArray& Header, const QByteArray& Line, int Count)
{
  QByteArray S = Header + "\r\n";
  for (int I = 1; I <= Count; ++I)
    S += QByteArray(Line).replace("%d", QByteArray::number(I)) + "\r\n";
  return S;
}

class DataFileDialogsUnderX : public TMainFormTest {};

} // namespace

TEST_F(DataFileDialogsUnderX, ANameTypedWithoutItsExtensionOpensTheFile)
{
  FATHOMIX_UNDER_X();
  TMainForm& F = Start();
  // The dialogs start in the data folder under the test's own data home.
  const QString Folder = QString::fromLocal8Bit(std::getenv("XDG_DATA_HOME")) + QStringLiteral("/fathomix");
  ASSERT_TRUE(ForceDirectories(Folder));
  // A recording with no sensor fitted: two samples and the depth file.
  WriteFile(Folder + QStringLiteral("/cast.btd"), "Date\tTime\r\n13/04/2023\t09:05:07\t\r\n13/04/2023\t09:05:08\t\r\n");
  WriteFile(Folder + QStringLiteral("/cast.bdd"), Lines("Depth, m", "%d\t", 6000));
  WriteFile(Folder + QStringLiteral("/table.sva"), Lines("Depth, m\tSVA", "%d\t0.5", 6000));

  struct TCase {
    const char* Item;
    const char* Typed;
    const char* Opened;
    std::function<bool()> Done;
  };
  // The table first: opening a recording reloads the settings, which
  // brings the set-up screen back.
  const TCase Cases[] = {
      {"Open SVA File", "table", "/table.sva",
       [&] { return F.StatusText(0) == QLatin1String(SVAFileLoadedText) && Core().Bins.IntSVAArray(6000) == 0.5; }},
      {"Open Data File", "cast", "/cast.btd",
       [&] { return Core().File_Replay_Flag == 1 && Core().History.Time_Array_Index() == 2; }},
  };
  RunUserSteps([&](TXUser& User) {
    QMenuBar* Bar = User.OnMain([&] { return F.WidgetOrNull()->findChild<QMenuBar*>(); });
    for (const TCase& C : Cases) {
      SCOPED_TRACE(C.Item);
      const QString Item = QString::fromLatin1(C.Item);
      // The window and its set-up screen settled on the screen: a screen
      // that comes up later takes the focus from an open menu.
      if (!User.WaitFor(
              [&] {
                TMDISetup* Screen = SetupScreen();
                return XFramed(F.WidgetOrNull()) && Screen && XFramed(Screen->Handle());
              },
              "the window on the screen", 20000))
        return;
      User.Click(User.OnMain([&] { return ItemPoint(Bar, QStringLiteral("File")); }));
      if (!User.WaitFor([&] { return OpenMenuWith(Item) != nullptr; }, "File open"))
        return;
      User.Click(User.OnMain([&] { return ItemPoint(OpenMenuWith(Item), Item); }));
      if (!User.WaitFor(
              [] {
                auto* D = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
                return D && XFramed(D);
              },
              "the file dialog"))
        return;
      User.Type(QString::fromLatin1(C.Typed));
      User.Key(QStringLiteral("Return"));
      if (!User.WaitFor(C.Done, C.Item))
        return;
      User.OnMain([&] { EXPECT_EQ(F.StatusText(1), Folder + QString::fromLatin1(C.Opened)); });
    }
  });
}
