/*
 * Sets up one QApplication for the test process and records the exceptions that reach the
 * application's handler. THandledExceptions puts its own OnException in place and restores the old
 * one when it goes, so nested objects must end in reverse order. The checks drain one shared list,
 * so each judges only what came since the one before.
 */
#include "QtTestApp.h"

#include "platform/Application.h"
#include "platform/FontFamilies.h"
#include "rtl/Exceptions.h"

#include <QApplication>
#include <QGuiApplication>
#include <QScreen>
#include <QCoreApplication>

#include <cstdlib>

void EnsureQtApplication()
{
  if (QCoreApplication::instance())
    return;
  // The final 0 keeps a platform already set in the environment, so a run can choose another one.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  // QApplication holds on to the count and the arguments, so they must outlive this call.
  static int Argc = 1;
  static char Name[] = "platform_tests";
  static char* Argv[] = {Name, nullptr};
  new QApplication(Argc, Argv);
  InstallFontFamilies();
}

THandledExceptions::THandledExceptions()
{
  EnsureQtApplication();
  // Gone with this object: a later test may make an application object of
  // its own.
  if (!Application)
    FOwn = std::make_unique<TApplication>(nullptr);
  FOld = Application->OnException;
  Application->OnException = [this](TObject*, const std::exception& E) {
    FItems.push_back(TItem{&typeid(E), ExceptionMessage(E)});
  };
}

THandledExceptions::~THandledExceptions()
{
  if (Application)
    Application->OnException = FOld;
}

std::string THandledExceptions::TakeListed(size_t& Count)
{
  const std::vector<TItem> Items = std::move(FItems);
  FItems.clear();
  Count = Items.size();
  std::string Listed;
  for (const TItem& I : Items)
    Listed += std::string("\n  ") + I.Type->name() + ": " + I.Message.toStdString();
  return Listed;
}

testing::AssertionResult THandledExceptions::TookOne(const std::type_info& Type, const String& Message)
{
  // Decided before TakeListed empties the list; the size test comes first, so FItems[0] is never
  // read from an empty list.
  const bool Match = FItems.size() == 1 && *FItems[0].Type == Type && FItems[0].Message == Message;
  size_t Count;
  const std::string Listed = TakeListed(Count);
  if (Match)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "expected one " << Type.name() << ": " << Message.toStdString() << "; handled "
                                     << Count << Listed;
}

testing::AssertionResult THandledExceptions::TookNone()
{
  size_t Count;
  const std::string Listed = TakeListed(Count);
  if (Count == 0)
    return testing::AssertionSuccess();
  return testing::AssertionFailure() << "handled " << Count << Listed;
}

bool FindTwoScreens(QScreen*& Normal, QScreen*& Fine)
{
  EnsureQtApplication();
  Normal = Fine = nullptr;
  // With several screens not named "fine", the last one listed ends up in Normal.
  for (QScreen* S : QGuiApplication::screens())
    (S->name() == QStringLiteral("fine") ? Fine : Normal) = S;
  if (Normal && Fine)
    return true;
  Normal = Fine = nullptr;
  return false;
}
