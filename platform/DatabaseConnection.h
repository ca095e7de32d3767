#pragma once
// Reading a database through ODBC: a connection opened on an ODBC
// connection string and a record set that runs one SQL statement on it.
// The driver manager is unixODBC (libodbc.so.2, package unixodbc), loaded
// when the first connection opens; the drivers are the ones it has
// registered (odbcinst.ini). The Windows name of the Access driver,
// "Microsoft Access Driver (*.mdb)" (also with ", *.accdb"), stands for
// MDB Tools' driver (package odbc-mdbtools), which reads the same files.
// The calls go to the driver manager itself, not through Qt's ODBC SQL
// driver: that one sets a cursor type on every statement
// (SQLSetStmtAttr), which MDB Tools' driver does not have, so every query
// on an Access file would fail there.
//
// Every failure raises EDatabaseError with the reason: no driver manager,
// a database file (DBQ) that does not exist, and otherwise the driver's
// own diagnostics, each with its SQLSTATE where the driver gives one
// ("[IM002] ..."), after what failed ("The query failed: "). A record set
// reads all its records when it opens, so RecordCount is exact whatever
// cursors the driver offers; records are held as text and converted by
// the column's type when read. Main thread only (one thread at a time).
#include "rtl/Exceptions.h"

#include <QVariant>

#include <memory>
#include <vector>

class EDatabaseError : public Exception {
public:
  using Exception::Exception;
};

class TDatabaseConnection {
public:
  TDatabaseConnection();
  ~TDatabaseConnection();
  TDatabaseConnection(const TDatabaseConnection&) = delete;
  TDatabaseConnection& operator=(const TDatabaseConnection&) = delete;

  // Connects on ConnectionString ("Driver={name};DBQ=file;..."). An open
  // connection is closed first.
  void Open(const String& ConnectionString);
  void Close();
  bool Connected() const;

  // The connection string as handed to the driver manager: a known
  // Windows driver name replaced by the local driver's.
  static String LocalConnectionString(const String& ConnectionString);

private:
  friend class TDatabaseRecordSet;
  struct TImpl;
  std::unique_ptr<TImpl> Impl;
};

class TDatabaseRecordSet {
public:
  TDatabaseRecordSet();
  ~TDatabaseRecordSet();
  TDatabaseRecordSet(const TDatabaseRecordSet&) = delete;
  TDatabaseRecordSet& operator=(const TDatabaseRecordSet&) = delete;

  // The connection Open runs on; it must stay open while Open runs.
  void SetActiveConnection(TDatabaseConnection* Connection);
  // Runs SQL and reads its records; the first record is current.
  void Open(const String& SQL);
  void Close();

  int32_t FieldCount() const;
  String FieldName(int32_t Index) const;
  // The length of the current record's value in bytes as the driver gave
  // it: 0 for an empty text, -1 for a NULL.
  int64_t FieldActualSize(int32_t Index) const;
  // The current record's value by the column's type: qint64 for whole
  // numbers, double for floating ones, bool for bits, QDate, QTime or
  // QDateTime for dates and times, QByteArray for binary data, a string
  // otherwise (exact decimals included); invalid for a NULL.
  QVariant FieldValue(int32_t Index) const;

  int64_t RecordCount() const;
  bool Eof() const;
  void MoveNext();

private:
  struct TColumn {
    String Name;
    int16_t SqlType = 0;
  };
  struct TValue {
    bool Null = true;
    QByteArray Bytes;
  };
  const TValue& Current(int32_t Index) const;

  TDatabaseConnection* Connection = nullptr;
  std::vector<TColumn> Columns;
  std::vector<std::vector<TValue>> Records;
  size_t Position = 0;
};
