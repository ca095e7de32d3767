// The spreadsheet bridge without an instance: nothing answers on an unused
// pipe, and a missing program fails with a message that names it. (The
// bridge at work, with LibreOffice started, is tested by the chart
// library's spreadsheet source and export.)
#include "platform/SpreadsheetApplication.h"

#include "QtTestApp.h"

#include <QCoreApplication>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class SpreadsheetBridge : public ::testing::Test {
protected:
  void SetUp() override
  {
    EnsureQtApplication();
    Saved = SpreadsheetBridgeSettings();
    SpreadsheetBridgeSettings().Pipe = QStringLiteral("fathomix_unused_%1").arg(QCoreApplication::applicationPid());
    SpreadsheetBridgeSettings().Profile = Profile.path();
  }
  void TearDown() override { SpreadsheetBridgeSettings() = Saved; }
  TSpreadsheetBridgeSettings Saved;
  QTemporaryDir Profile;
};

std::string BridgeErrorOf(const std::function<void()>& Call)
{
  try {
    Call();
  } catch (const ESpreadsheetError& E) {
    return E.Message().toStdString();
  }
  return "no exception";
}

TEST_F(SpreadsheetBridge, NothingAnswersOnAnUnusedPipe)
{
  EXPECT_FALSE(SpreadsheetApplicationRunning());
  EXPECT_EQ(BridgeErrorOf([] { GetSpreadsheetApplication(); }),
            "no spreadsheet application answers on the pipe " + SpreadsheetBridgeSettings().Pipe.toStdString());
}

TEST_F(SpreadsheetBridge, MissingProgramsAreNamed)
{
  SpreadsheetBridgeSettings().Office = QStringLiteral("/nonexistent/soffice");
  EXPECT_NE(BridgeErrorOf([] {
              CreateSpreadsheetApplication();
            }).find("cannot start the spreadsheet application /nonexistent/soffice"),
            std::string::npos);
  SpreadsheetBridgeSettings().Python = QStringLiteral("/nonexistent/python3");
  EXPECT_NE(BridgeErrorOf([] { SpreadsheetApplicationRunning(); }).find("/nonexistent/python3"), std::string::npos);
}

} // namespace
