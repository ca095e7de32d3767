// Reading databases through unixODBC: SQLite files made by Python's own
// sqlite3 module, read through SQLite's ODBC driver (libsqliteodbc), and a
// real Access file (the example database of the mrtg-contrib package)
// read under the Windows Access driver name through MDB Tools' driver,
// its contents as MDB Tools' own mdb-export gives them.
#include "platform/DatabaseConnection.h"

#include "platform/tests/ExternalTool.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QProcess>
#include <QTemporaryDir>
#include <QTime>

#include <gtest/gtest.h>

namespace {

// Comes with an installed package, so a test that reads it first asserts that it exists; otherwise
// a missing package would look like a driver failure.
const QString AccessFile = QStringLiteral("/usr/share/doc/mrtg-contrib/examples/contrib/monitor/Monitor.mdb");

// A SQLite file made by Python from Script (sqlite3 statements).
QString MakeSqlite(const QTemporaryDir& Dir, const QString& Script)
{
  const QString File = Dir.filePath(QStringLiteral("t.sqlite"));
  // File and Script travel as arguments of their own (argv[1] and argv[2]), so quotes or
  // semicolons in the SQL need no escaping inside the Python source. executescript takes several
  // statements at once.
  RunTool(QStringLiteral("/usr/bin/python3"),
          {QStringLiteral("-c"),
           QStringLiteral("import sqlite3,sys\nc=sqlite3.connect(sys.argv[1])\nc.executescript(sys.argv[2])\n"
                          "c.commit()"),
           File, Script});
  return File;
}

// The message of the EDatabaseError that Call throws, or "no error" when it returns normally. An
// exception of another type passes through and fails the test.
std::string ErrorOf(const std::function<void()>& Call)
{
  try {
    Call();
  } catch (const EDatabaseError& E) {
    return E.Message().toStdString();
  }
  return "no error";
}

// Every record of the set, each value as its QVariant.
std::vector<std::vector<QVariant>> AllRecords(TDatabaseRecordSet& R)
{
  std::vector<std::vector<QVariant>> All;
  // Reads from the current record onwards and leaves the set at its end, so a caller must check
  // what belongs to the first record beforehand.
  for (; !R.Eof(); R.MoveNext()) {
    std::vector<QVariant> Row;
    for (int32_t I = 0; I < R.FieldCount(); ++I)
      Row.push_back(R.FieldValue(I));
    All.push_back(Row);
  }
  return All;
}

TEST(DatabaseConnection, ReadsASqliteQueryWithTheColumnsTypesAndNulls)
{
  QTemporaryDir Dir;
  const QString LongText(100000, u'x'); // longer than one read of a value
  // Over the three rows Note is an empty text, the long text and NULL, so that empty and NULL must
  // be told apart and a value read in pieces must come back whole.
  const QString File =
      MakeSqlite(Dir, QStringLiteral("CREATE TABLE Casts (Id INTEGER, Depth DOUBLE, Site TEXT, Taken TIMESTAMP, "
                                     "Day DATE, Note TEXT);"
                                     "INSERT INTO Casts VALUES (1, 12.5, 'Str\u00f6m', '2000-06-17 20:36:24', "
                                     "'2001-02-03', '');"
                                     "INSERT INTO Casts VALUES (2, -0.25, NULL, NULL, NULL, '%1');"
                                     "INSERT INTO Casts VALUES (3, 1e300, 'a;b', '1999-12-31 23:59:59', "
                                     "'1999-12-31', NULL);")
                          .arg(LongText));
  TDatabaseConnection C;
  C.Open(QStringLiteral("Driver={SQLite3};Database=") + File);
  ASSERT_TRUE(C.Connected());
  // Declared after the connection and therefore destroyed before it; the set is handed a pointer
  // to that connection.
  TDatabaseRecordSet R;
  R.SetActiveConnection(&C);
  R.Open(QStringLiteral("SELECT * FROM Casts ORDER BY Id"));
  ASSERT_EQ(R.FieldCount(), 6);
  const QStringList Names{"Id", "Depth", "Site", "Taken", "Day", "Note"};
  for (int32_t I = 0; I < 6; ++I)
    EXPECT_EQ(R.FieldName(I), Names[I]);
  // Asked before any move: the set must know its count at once and, as the next check shows, still
  // not be at its end.
  EXPECT_EQ(R.RecordCount(), 3);
  ASSERT_FALSE(R.Eof());
  // An empty text has size 0, a NULL -1; both read as nothing else.
  EXPECT_EQ(R.FieldActualSize(5), 0);
  EXPECT_EQ(R.FieldActualSize(2), QStringLiteral("Str\u00f6m").toUtf8().size());
  const auto All = AllRecords(R);
  ASSERT_EQ(All.size(), 3U);
  const std::vector<std::vector<QVariant>> Expected{
      {qlonglong(1), 12.5, QStringLiteral("Str\u00f6m"), QDateTime(QDate(2000, 6, 17), QTime(20, 36, 24)),
       QDate(2001, 2, 3), QString()},
      {qlonglong(2), -0.25, QVariant(), QVariant(), QVariant(), LongText},
      {qlonglong(3), 1e300, QStringLiteral("a;b"), QDateTime(QDate(1999, 12, 31), QTime(23, 59, 59)),
       QDate(1999, 12, 31), QVariant()},
  };
  for (size_t Row = 0; Row < 3; ++Row)
    for (size_t Col = 0; Col < 6; ++Col) {
      const QVariant& A = All[Row][Col];
      const QVariant& E = Expected[Row][Col];
      // A NULL reads as an invalid QVariant and an empty text as a valid, empty QString, so
      // validity is compared before the value.
      EXPECT_EQ(A.isValid(), E.isValid()) << Row << "," << Col;
      if (E.isValid()) {
        // QVariant's == can hold between different numeric types, so the type is compared
        // separately; an INTEGER column read as a double would otherwise pass.
        EXPECT_EQ(A.typeId(), E.typeId()) << Row << "," << Col << " " << A.typeName();
        EXPECT_EQ(A, E) << Row << "," << Col << " " << A.toString().left(40).toStdString();
      }
    }
  EXPECT_TRUE(R.Eof());
  R.MoveNext(); // past the end stays at the end
  EXPECT_TRUE(R.Eof());
  // With no current record, reading a field has to throw instead of repeating the last record's
  // value.
  EXPECT_NE(ErrorOf([&] { R.FieldValue(0); }), "no error");
}

TEST(DatabaseConnection, AQueryWithoutRecordsKeepsItsFieldNames)
{
  QTemporaryDir Dir;
  const QString File = MakeSqlite(Dir, QStringLiteral("CREATE TABLE T (A INTEGER, B TEXT);"));
  TDatabaseConnection C;
  C.Open(QStringLiteral("DRIVER={SQLite3};Database=") + File);
  TDatabaseRecordSet R;
  R.SetActiveConnection(&C);
  // With no row to look at, the names and the field count can come only from the description of
  // the result.
  R.Open(QStringLiteral("SELECT * FROM T"));
  ASSERT_EQ(R.FieldCount(), 2);
  EXPECT_EQ(R.FieldName(1), QStringLiteral("B"));
  EXPECT_EQ(R.RecordCount(), 0);
  EXPECT_TRUE(R.Eof());
}

TEST(DatabaseConnection, FailuresSayWhatIsMissingAndLeaveNothingOpen)
{
  QTemporaryDir Dir;
  const QString File = MakeSqlite(Dir, QStringLiteral("CREATE TABLE T (A INTEGER);"));
  const QString Missing = Dir.filePath(QStringLiteral("none.mdb"));
  struct TCase {
    const char* Name;
    QString ConnectionString;
    QString Sql;
    // Fragments that must all occur in the message; the rest of the text is left open.
    std::vector<std::string> Says;
  };
  const std::vector<TCase> Cases{
      {"missing Access file",
       QStringLiteral("Driver={Microsoft Access Driver (*.mdb)};DBQ=") + Missing,
       {},
       {"Database file not found: " + Missing.toStdString()}},
      {"unknown driver",
       QStringLiteral("Driver={No Such Driver};DBQ=") + File,
       {},
       {"The ODBC driver No Such Driver could not connect: [", "No Such Driver"}},
      {"no driver named", QStringLiteral("Database=") + File, {}, {"could not connect: [IM002]"}},
      {"unknown table",
       QStringLiteral("Driver={SQLite3};Database=") + File,
       QStringLiteral("SELECT * FROM Nope"),
       {"The query failed: [HY000] ", "Nope"}},
      {"not SQL", QStringLiteral("Driver={SQLite3};Database=") + File, QStringLiteral("SELEC 1"), {"syntax"}},
  };
  for (const TCase& T : Cases) {
    SCOPED_TRACE(T.Name);
    TDatabaseConnection C;
    TDatabaseRecordSet R;
    R.SetActiveConnection(&C);
    // Both steps share one call, and the first to throw ends it. The cases that fail while
    // connecting leave Sql empty because R.Open is never reached; the others connect and fail in
    // the query.
    const std::string Error = ErrorOf([&] {
      C.Open(T.ConnectionString);
      R.Open(T.Sql);
    });
    for (const std::string& S : T.Says)
      EXPECT_NE(Error.find(S), std::string::npos) << Error;
    // A failed open must leave the set empty and at its end, so that a loop running until Eof does
    // nothing.
    EXPECT_EQ(R.FieldCount(), 0);
    EXPECT_TRUE(R.Eof());
  }
  TDatabaseRecordSet Unbound;
  EXPECT_EQ(ErrorOf([&] { Unbound.Open(QStringLiteral("SELECT 1")); }), "The record set has no open connection");
}

// Without MDB Tools' driver registered the error names the package to
// install. The driver manager keeps what it read of its settings for the
// life of a process, so a child process runs the case, with ODBCSYSINI
// pointing it at a folder that registers no driver.
TEST(DatabaseConnection, DISABLED_MissingAccessDriverCase)
{
  TDatabaseConnection C;
  const std::string Error =
      ErrorOf([&] { C.Open(QStringLiteral("Driver={Microsoft Access Driver (*.mdb)};DBQ=") + AccessFile); });
  // rfind with position 0 looks only at the start, so the message must begin with the driver name
  // the caller gave; the name put in its place, MDBTools, shows up later in the driver manager's
  // part.
  EXPECT_EQ(Error.rfind("The ODBC driver Microsoft Access Driver (*.mdb) could not connect: [", 0), 0U) << Error;
  EXPECT_NE(Error.find("'MDBTools'"), std::string::npos) << Error;
  EXPECT_NE(Error.find("(Access files are read by MDB Tools' ODBC driver, package odbc-mdbtools)"), std::string::npos)
      << Error;
  EXPECT_FALSE(C.Connected());
}

TEST(DatabaseConnection, AMissingAccessDriverNamesItsPackage)
{
  ASSERT_TRUE(QFileInfo(AccessFile).isFile()) << "package mrtg-contrib is needed";
  QTemporaryDir Empty;
  QProcess P;
  QProcessEnvironment Env = QProcessEnvironment::systemEnvironment();
  // Set in a copy of the environment that only the child receives, so the other tests of this
  // process keep their registered drivers.
  Env.insert(QStringLiteral("ODBCSYSINI"), Empty.path());
  P.setProcessEnvironment(Env);
  // The link /proc/self/exe leads to the running test program, which is started again with just
  // the disabled case selected.
  P.start(QFileInfo(QStringLiteral("/proc/self/exe")).symLinkTarget(),
          {QStringLiteral("--gtest_also_run_disabled_tests"),
           QStringLiteral("--gtest_filter=DatabaseConnection.DISABLED_MissingAccessDriverCase")});
  ASSERT_TRUE(P.waitForFinished(60000));
  const QString Out = QString::fromUtf8(P.readAllStandardOutput() + P.readAllStandardError());
  EXPECT_EQ(P.exitCode(), 0) << Out.toStdString();
  // The exit code is not enough: a filter that matches nothing also ends with 0, for instance
  // after the case is renamed. The output must therefore say that one test passed.
  EXPECT_TRUE(Out.contains(QStringLiteral("[  PASSED  ] 1 test"))) << Out.toStdString();
}

TEST(DatabaseConnection, TheAccessDriverNameStandsForMdbTools)
{
  // Only the driver name changes. The semicolon inside the unbraced DBQ path has to survive, so
  // the string can't simply be split at semicolons and trimmed.
  EXPECT_EQ(TDatabaseConnection::LocalConnectionString(
                QStringLiteral("Driver={Microsoft Access Driver (*.mdb)};DBQ=/d/a;b.mdb")),
            QStringLiteral("Driver={MDBTools};DBQ=/d/a;b.mdb"));
  // The key and the driver name match in any letter case, the longer name with *.accdb counts too,
  // and the key keeps its spelling. Braced values such as {a;b} stay whole.
  EXPECT_EQ(TDatabaseConnection::LocalConnectionString(
                QStringLiteral("driver={microsoft access driver (*.mdb, *.accdb)};DBQ={/d/x.mdb};PWD={a;b}")),
            QStringLiteral("driver={MDBTools};DBQ={/d/x.mdb};PWD={a;b}"));
  EXPECT_EQ(TDatabaseConnection::LocalConnectionString(QStringLiteral("Driver={SQLite3};Database=/t.db")),
            QStringLiteral("Driver={SQLite3};Database=/t.db"));
}

TEST(DatabaseConnection, ReadsAnAccessFileUnderTheWindowsDriverName)
{
  ASSERT_TRUE(QFileInfo(AccessFile).isFile()) << "package mrtg-contrib is needed";
  // Row 0 holds the column names and the records follow. The -T format has to agree with the
  // yyyy-MM-dd HH:mm:ss used below, or every date would differ.
  const std::vector<QStringList> Expected = MdbExportRows(AccessFile, QStringLiteral("Monitor_Authenticate"),
                                                          {QStringLiteral("-T"), QStringLiteral("%Y-%m-%d %H:%M:%S")});
  // At least one record besides the names, or the loop below could pass without comparing a value.
  ASSERT_GE(Expected.size(), 2U);
  TDatabaseConnection C;
  C.Open(QStringLiteral("Driver={Microsoft Access Driver (*.mdb)};DBQ=") + AccessFile);
  TDatabaseRecordSet R;
  R.SetActiveConnection(&C);
  R.Open(QStringLiteral("SELECT * FROM Monitor_Authenticate"));
  ASSERT_EQ(R.FieldCount(), Expected[0].size());
  for (int32_t I = 0; I < R.FieldCount(); ++I)
    EXPECT_EQ(R.FieldName(I), Expected[0][I]);
  EXPECT_EQ(R.RecordCount(), int64_t(Expected.size() - 1));
  // Starts at 1 to step over the row of names, keeping Row level with the record set.
  size_t Row = 1;
  for (; !R.Eof(); R.MoveNext(), ++Row) {
    // Stops the test before Expected is indexed past its end, should the driver deliver more
    // records than mdb-export.
    ASSERT_LT(Row, Expected.size());
    for (int32_t I = 0; I < R.FieldCount(); ++I) {
      const QVariant V = R.FieldValue(I);
      // mdb-export writes a yes/no field as 1 or 0.
      const QString Text = V.typeId() == QMetaType::QDateTime
                               ? V.toDateTime().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"))
                           : V.typeId() == QMetaType::Bool ? QString::number(V.toBool())
                                                           : V.toString();
      EXPECT_EQ(Text, Expected[Row][I]) << R.FieldName(I).toStdString();
    }
  }
  // Catches the opposite case, too few records: with 3 records Expected has 4 rows, and Row ends
  // at 1 + 3 = 4.
  EXPECT_EQ(Row, Expected.size());
}

} // namespace
