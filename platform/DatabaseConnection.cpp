#include "platform/DatabaseConnection.h"

#include <QDate>
#include <QDateTime>
#include <QFileInfo>
#include <QTime>

#include <dlfcn.h>

namespace {

// The ODBC calls and constants the reader makes, as unixODBC declares
// them on 64-bit Linux; the driver manager is loaded at run time so that
// a machine without it still runs the program and only a database read
// fails.
using SQLRETURN = short;
using SQLHANDLE = void*;
using SQLLEN = long;
using SQLULEN = unsigned long;

constexpr short SqlHandleEnv = 1;
constexpr short SqlHandleDbc = 2;
constexpr short SqlHandleStmt = 3;
constexpr SQLRETURN SqlSuccess = 0;
constexpr SQLRETURN SqlSuccessWithInfo = 1;
constexpr SQLRETURN SqlNoData = 100;
constexpr int SqlAttrOdbcVersion = 200;
constexpr SQLULEN SqlOvOdbc3 = 3;
constexpr unsigned short SqlDriverNoPrompt = 0;
constexpr short SqlCChar = 1;
constexpr short SqlCBinary = -2;
constexpr SQLLEN SqlNullData = -1;
constexpr SQLLEN SqlNoTotal = -4;

// A value longer than this is refused: a damaged file's length field
// must not make the reader take all memory.
constexpr qsizetype MaxValueBytes = 256 * 1024 * 1024;

struct TOdbc {
  using AllocHandle = SQLRETURN (*)(short, SQLHANDLE, SQLHANDLE*);
  using FreeHandle = SQLRETURN (*)(short, SQLHANDLE);
  using SetEnvAttr = SQLRETURN (*)(SQLHANDLE, int, void*, int);
  using DriverConnect = SQLRETURN (*)(SQLHANDLE, void*, unsigned char*, short, unsigned char*, short, short*,
                                      unsigned short);
  using Disconnect = SQLRETURN (*)(SQLHANDLE);
  using ExecDirect = SQLRETURN (*)(SQLHANDLE, unsigned char*, int);
  using NumResultCols = SQLRETURN (*)(SQLHANDLE, short*);
  using DescribeCol = SQLRETURN (*)(SQLHANDLE, unsigned short, unsigned char*, short, short*, short*, SQLULEN*, short*,
                                    short*);
  using Fetch = SQLRETURN (*)(SQLHANDLE);
  using GetData = SQLRETURN (*)(SQLHANDLE, unsigned short, short, void*, SQLLEN, SQLLEN*);
  using GetDiagRec = SQLRETURN (*)(short, SQLHANDLE, short, unsigned char*, int*, unsigned char*, short, short*);

  bool Loaded = false;
  AllocHandle SQLAllocHandle = nullptr;
  FreeHandle SQLFreeHandle = nullptr;
  SetEnvAttr SQLSetEnvAttr = nullptr;
  DriverConnect SQLDriverConnect = nullptr;
  Disconnect SQLDisconnect = nullptr;
  ExecDirect SQLExecDirect = nullptr;
  NumResultCols SQLNumResultCols = nullptr;
  DescribeCol SQLDescribeCol = nullptr;
  Fetch SQLFetch = nullptr;
  GetData SQLGetData = nullptr;
  GetDiagRec SQLGetDiagRec = nullptr;

  static const TOdbc& Get()
  {
    static const TOdbc O = [] {
      TOdbc R;
      void* L = dlopen("libodbc.so.2", RTLD_NOW | RTLD_LOCAL);
      if (!L)
        return R;
      const auto Bind = [L](auto& F, const char* Name) {
        F = reinterpret_cast<std::remove_reference_t<decltype(F)>>(dlsym(L, Name));
        return F != nullptr;
      };
      R.Loaded = Bind(R.SQLAllocHandle, "SQLAllocHandle") && Bind(R.SQLFreeHandle, "SQLFreeHandle") &&
                 Bind(R.SQLSetEnvAttr, "SQLSetEnvAttr") && Bind(R.SQLDriverConnect, "SQLDriverConnect") &&
                 Bind(R.SQLDisconnect, "SQLDisconnect") && Bind(R.SQLExecDirect, "SQLExecDirect") &&
                 Bind(R.SQLNumResultCols, "SQLNumResultCols") && Bind(R.SQLDescribeCol, "SQLDescribeCol") &&
                 Bind(R.SQLFetch, "SQLFetch") && Bind(R.SQLGetData, "SQLGetData") &&
                 Bind(R.SQLGetDiagRec, "SQLGetDiagRec");
      return R;
    }();
    if (!O.Loaded)
      throw EDatabaseError(QStringLiteral("No ODBC driver manager: libodbc.so.2 (package unixodbc) is not installed"));
    return O;
  }
};

bool Succeeded(SQLRETURN R) { return R == SqlSuccess || R == SqlSuccessWithInfo; }

struct TDiagnostics {
  QStringList States;
  String Text;
};

// Every diagnostic record of a handle, "[SQLSTATE] message", joined.
TDiagnostics Diagnostics(short HandleType, SQLHANDLE Handle)
{
  const TOdbc& O = TOdbc::Get();
  TDiagnostics D;
  QStringList Lines;
  for (short Record = 1; Record <= 20; ++Record) {
    unsigned char State[6] = {};
    int Native = 0;
    unsigned char Message[1024] = {};
    short Length = 0;
    if (!Succeeded(O.SQLGetDiagRec(HandleType, Handle, Record, State, &Native, Message, sizeof Message, &Length)))
      break;
    // Some drivers leave the state unset (NULs): the message is still
    // worth showing.
    const String S =
        QString::fromLatin1(reinterpret_cast<const char*>(State), qstrnlen(reinterpret_cast<const char*>(State), 5));
    const String M = QString::fromUtf8(reinterpret_cast<const char*>(Message)).trimmed();
    D.States << S;
    Lines << (S.size() == 5 ? QStringLiteral("[%1] %2").arg(S, M) : M);
  }
  D.Text = Lines.join(QStringLiteral("; "));
  return D;
}

// The connection string's attributes, key and value, in order; a value
// in braces may hold ";".
std::vector<std::pair<String, String>> Attributes(const String& ConnectionString)
{
  std::vector<std::pair<String, String>> List;
  qsizetype P = 0;
  const qsizetype N = ConnectionString.size();
  while (P < N) {
    const qsizetype Eq = ConnectionString.indexOf(u'=', P);
    const qsizetype Semi = ConnectionString.indexOf(u';', P);
    if (Eq < 0 || (Semi >= 0 && Semi < Eq)) {
      const String Bare = ConnectionString.mid(P, Semi < 0 ? -1 : Semi - P).trimmed();
      if (!Bare.isEmpty())
        List.emplace_back(Bare, String());
      if (Semi < 0)
        break;
      P = Semi + 1;
      continue;
    }
    const String Key = ConnectionString.mid(P, Eq - P).trimmed();
    qsizetype V = Eq + 1;
    qsizetype End = ConnectionString.indexOf(u';', V);
    if (V < N && ConnectionString[V] == u'{') {
      const qsizetype Close = ConnectionString.indexOf(u'}', V);
      End = Close < 0 ? -1 : ConnectionString.indexOf(u';', Close);
    }
    List.emplace_back(Key, ConnectionString.mid(V, End < 0 ? -1 : End - V).trimmed());
    if (End < 0)
      break;
    P = End + 1;
  }
  return List;
}

String Unbraced(const String& V)
{
  return V.size() >= 2 && V.startsWith(u'{') && V.endsWith(u'}') ? V.mid(1, V.size() - 2) : V;
}

// Windows driver names and the local driver that reads the same files.
struct TDriverName {
  const char16_t* Windows;
  const char16_t* Local;
  const char16_t* Kind;
  const char16_t* LocalText;
  const char* Package;
};
constexpr TDriverName DriverNames[] = {
    {u"Microsoft Access Driver (*.mdb)", u"MDBTools", u"Access", u"MDB Tools' ODBC driver", "odbc-mdbtools"},
    {u"Microsoft Access Driver (*.mdb, *.accdb)", u"MDBTools", u"Access", u"MDB Tools' ODBC driver", "odbc-mdbtools"},
};

const TDriverName* LocalDriver(const String& Name)
{
  for (const TDriverName& D : DriverNames)
    if (Name.compare(QString::fromUtf16(D.Windows), Qt::CaseInsensitive) == 0)
      return &D;
  return nullptr;
}

// The text of one value as the driver sends it, read in pieces when it is
// longer than one buffer.
bool ReadValue(SQLHANDLE Statement, unsigned short Column, bool Binary, QByteArray& Bytes)
{
  const TOdbc& O = TOdbc::Get();
  const short CType = Binary ? SqlCBinary : SqlCChar;
  const SQLLEN Terminator = Binary ? 0 : 1;
  QByteArray Buffer(64 * 1024, Qt::Uninitialized);
  Bytes.clear();
  for (;;) {
    SQLLEN Indicator = 0;
    const SQLRETURN R = O.SQLGetData(Statement, Column, CType, Buffer.data(), Buffer.size(), &Indicator);
    if (R == SqlNoData)
      return true;
    if (!Succeeded(R))
      throw EDatabaseError(
          QStringLiteral("A value could not be read: %1").arg(Diagnostics(SqlHandleStmt, Statement).Text));
    if (Indicator == SqlNullData)
      return false;
    const SQLLEN Room = Buffer.size() - Terminator;
    const bool Whole = R == SqlSuccess || (Indicator != SqlNoTotal && Indicator <= Room);
    const SQLLEN Got = Whole ? std::min<SQLLEN>(Indicator == SqlNoTotal ? Room : Indicator, Room) : Room;
    Bytes.append(Buffer.constData(), Got < 0 ? 0 : Got);
    if (Bytes.size() > MaxValueBytes)
      throw EDatabaseError(
          QStringLiteral("A value of column %1 is longer than %2 bytes").arg(Column).arg(MaxValueBytes));
    if (Whole)
      return true;
  }
}

bool IsBinary(int16_t SqlType) { return SqlType == -2 || SqlType == -3 || SqlType == -4; }

} // namespace

struct TDatabaseConnection::TImpl {
  SQLHANDLE Environment = nullptr;
  SQLHANDLE Connection = nullptr;
  bool Connected = false;

  ~TImpl() { Release(); }
  void Release()
  {
    if (!Environment && !Connection)
      return;
    const TOdbc& O = TOdbc::Get();
    if (Connected)
      O.SQLDisconnect(Connection);
    if (Connection)
      O.SQLFreeHandle(SqlHandleDbc, Connection);
    if (Environment)
      O.SQLFreeHandle(SqlHandleEnv, Environment);
    Environment = Connection = nullptr;
    Connected = false;
  }
};

TDatabaseConnection::TDatabaseConnection() : Impl(std::make_unique<TImpl>()) {}
TDatabaseConnection::~TDatabaseConnection() = default;

String TDatabaseConnection::LocalConnectionString(const String& ConnectionString)
{
  QStringList Parts;
  for (const auto& [Key, Value] : Attributes(ConnectionString)) {
    const TDriverName* D =
        Key.compare(QStringLiteral("Driver"), Qt::CaseInsensitive) == 0 ? LocalDriver(Unbraced(Value)) : nullptr;
    if (D)
      Parts << Key + QStringLiteral("={") + QString::fromUtf16(D->Local) + u'}';
    else
      Parts << (Value.isNull() ? Key : Key + u'=' + Value);
  }
  return Parts.join(u';');
}

void TDatabaseConnection::Open(const String& ConnectionString)
{
  Close();
  const TDriverName* Mapped = nullptr;
  String Driver;
  for (const auto& [Key, Value] : Attributes(ConnectionString)) {
    if (Key.compare(QStringLiteral("Driver"), Qt::CaseInsensitive) == 0) {
      Driver = Unbraced(Value);
      Mapped = LocalDriver(Driver);
    } else if (Key.compare(QStringLiteral("DBQ"), Qt::CaseInsensitive) == 0) {
      // A file driver told of a missing file says only that it cannot
      // connect; the file's name says more.
      const String File = Unbraced(Value);
      if (File.isEmpty() || !QFileInfo(File).isFile())
        throw EDatabaseError(QStringLiteral("Database file not found: %1").arg(File));
    }
  }
  const TOdbc& O = TOdbc::Get();
  TImpl& I = *Impl;
  if (!Succeeded(O.SQLAllocHandle(SqlHandleEnv, nullptr, &I.Environment)))
    throw EDatabaseError(QStringLiteral("The ODBC driver manager gave no environment"));
  O.SQLSetEnvAttr(I.Environment, SqlAttrOdbcVersion, reinterpret_cast<void*>(SqlOvOdbc3), 0);
  if (!Succeeded(O.SQLAllocHandle(SqlHandleDbc, I.Environment, &I.Connection))) {
    const String Reason = Diagnostics(SqlHandleEnv, I.Environment).Text;
    I.Release();
    throw EDatabaseError(QStringLiteral("The ODBC driver manager gave no connection: %1").arg(Reason));
  }
  QByteArray In = LocalConnectionString(ConnectionString).toUtf8();
  unsigned char Out[1024] = {};
  short OutLength = 0;
  const SQLRETURN R = O.SQLDriverConnect(I.Connection, nullptr, reinterpret_cast<unsigned char*>(In.data()),
                                         static_cast<short>(In.size()), Out, sizeof Out, &OutLength, SqlDriverNoPrompt);
  if (!Succeeded(R)) {
    const TDiagnostics D = Diagnostics(SqlHandleDbc, I.Connection);
    I.Release();
    String Message = QStringLiteral("The ODBC driver %1 could not connect: %2")
                         .arg(Driver.isEmpty() ? QStringLiteral("(none named)") : Driver,
                              D.Text.isEmpty() ? QStringLiteral("it gave no reason") : D.Text);
    const bool NoDriver = D.States.contains(QStringLiteral("IM002")) || D.States.contains(QStringLiteral("IM003")) ||
                          D.Text.contains(QStringLiteral("Can't open lib"));
    if (Mapped && NoDriver)
      Message += QStringLiteral(" (%1 files are read by %2, package %3)")
                     .arg(QString::fromUtf16(Mapped->Kind), QString::fromUtf16(Mapped->LocalText),
                          QString::fromLatin1(Mapped->Package));
    throw EDatabaseError(Message);
  }
  I.Connected = true;
}

void TDatabaseConnection::Close() { Impl->Release(); }

bool TDatabaseConnection::Connected() const { return Impl->Connected; }

TDatabaseRecordSet::TDatabaseRecordSet() = default;
TDatabaseRecordSet::~TDatabaseRecordSet() = default;

void TDatabaseRecordSet::SetActiveConnection(TDatabaseConnection* AConnection) { Connection = AConnection; }

void TDatabaseRecordSet::Open(const String& SQL)
{
  Close();
  if (!Connection || !Connection->Connected())
    throw EDatabaseError(QStringLiteral("The record set has no open connection"));
  const TOdbc& O = TOdbc::Get();
  SQLHANDLE Statement = nullptr;
  if (!Succeeded(O.SQLAllocHandle(SqlHandleStmt, Connection->Impl->Connection, &Statement)))
    throw EDatabaseError(QStringLiteral("The ODBC driver gave no statement: %1")
                             .arg(Diagnostics(SqlHandleDbc, Connection->Impl->Connection).Text));
  struct TFree {
    const TOdbc& O;
    SQLHANDLE S;
    ~TFree() { O.SQLFreeHandle(SqlHandleStmt, S); }
  } Free{O, Statement};

  QByteArray Text = SQL.toUtf8();
  const SQLRETURN R =
      O.SQLExecDirect(Statement, reinterpret_cast<unsigned char*>(Text.data()), static_cast<int>(Text.size()));
  if (!Succeeded(R) && R != SqlNoData)
    throw EDatabaseError(QStringLiteral("The query failed: %1").arg(Diagnostics(SqlHandleStmt, Statement).Text));
  short Count = 0;
  if (!Succeeded(O.SQLNumResultCols(Statement, &Count)))
    throw EDatabaseError(Diagnostics(SqlHandleStmt, Statement).Text);
  std::vector<TColumn> NewColumns;
  for (unsigned short C = 1; C <= static_cast<unsigned short>(std::max<short>(Count, 0)); ++C) {
    unsigned char Name[512] = {};
    short NameLength = 0;
    short Type = 0;
    SQLULEN Size = 0;
    short Digits = 0;
    short Nullable = 0;
    if (!Succeeded(O.SQLDescribeCol(Statement, C, Name, sizeof Name, &NameLength, &Type, &Size, &Digits, &Nullable)))
      throw EDatabaseError(Diagnostics(SqlHandleStmt, Statement).Text);
    NewColumns.push_back({QString::fromUtf8(reinterpret_cast<const char*>(Name)), Type});
  }
  std::vector<std::vector<TValue>> NewRecords;
  while (!NewColumns.empty()) {
    const SQLRETURN F = O.SQLFetch(Statement);
    if (F == SqlNoData)
      break;
    if (!Succeeded(F))
      throw EDatabaseError(
          QStringLiteral("A record could not be read: %1").arg(Diagnostics(SqlHandleStmt, Statement).Text));
    std::vector<TValue> Record(NewColumns.size());
    for (size_t C = 0; C < NewColumns.size(); ++C)
      Record[C].Null =
          !ReadValue(Statement, static_cast<unsigned short>(C + 1), IsBinary(NewColumns[C].SqlType), Record[C].Bytes);
    NewRecords.push_back(std::move(Record));
  }
  Columns = std::move(NewColumns);
  Records = std::move(NewRecords);
  Position = 0;
}

void TDatabaseRecordSet::Close()
{
  Columns.clear();
  Records.clear();
  Position = 0;
}

int32_t TDatabaseRecordSet::FieldCount() const { return static_cast<int32_t>(Columns.size()); }

String TDatabaseRecordSet::FieldName(int32_t Index) const
{
  if (Index < 0 || Index >= FieldCount())
    throw EDatabaseError(QStringLiteral("Field index %1 out of range").arg(Index));
  return Columns[static_cast<size_t>(Index)].Name;
}

const TDatabaseRecordSet::TValue& TDatabaseRecordSet::Current(int32_t Index) const
{
  if (Eof())
    throw EDatabaseError(QStringLiteral("No current record"));
  if (Index < 0 || Index >= FieldCount())
    throw EDatabaseError(QStringLiteral("Field index %1 out of range").arg(Index));
  return Records[Position][static_cast<size_t>(Index)];
}

int64_t TDatabaseRecordSet::FieldActualSize(int32_t Index) const
{
  const TValue& V = Current(Index);
  return V.Null ? -1 : V.Bytes.size();
}

QVariant TDatabaseRecordSet::FieldValue(int32_t Index) const
{
  const TValue& V = Current(Index);
  if (V.Null)
    return QVariant();
  const String Text = QString::fromUtf8(V.Bytes);
  bool Ok = false;
  switch (Columns[static_cast<size_t>(Index)].SqlType) {
  case 4:  // integer
  case 5:  // smallint
  case -5: // bigint
  case -6: // tinyint
  {
    const qlonglong N = Text.toLongLong(&Ok);
    return Ok ? QVariant(N) : QVariant(Text);
  }
  case 6: // float
  case 7: // real
  case 8: // double
  {
    const double D = Text.toDouble(&Ok);
    return Ok ? QVariant(D) : QVariant(Text);
  }
  case -7: // bit
    return QVariant(Text != QStringLiteral("0"));
  case 9: // date
  case 91: {
    const QDate D = QDate::fromString(Text.left(10), Qt::ISODate);
    return D.isValid() ? QVariant(D) : QVariant(Text);
  }
  case 10: // time
  case 92: {
    const QTime T = QTime::fromString(Text, Qt::ISODateWithMs);
    return T.isValid() ? QVariant(T) : QVariant(Text);
  }
  case 11: // timestamp
  case 93: {
    const QDateTime T = QDateTime::fromString(Text, Qt::ISODateWithMs);
    return T.isValid() ? QVariant(T) : QVariant(Text);
  }
  case -2:
  case -3:
  case -4:
    return QVariant(V.Bytes);
  default:
    return QVariant(Text);
  }
}

int64_t TDatabaseRecordSet::RecordCount() const { return static_cast<int64_t>(Records.size()); }

bool TDatabaseRecordSet::Eof() const { return Position >= Records.size(); }

void TDatabaseRecordSet::MoveNext()
{
  if (!Eof())
    ++Position;
}
