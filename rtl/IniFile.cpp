/*
 * Reads and edits ini files through a list of raw lines, so that lines the program does not change
 * keep their bytes; only their line breaks are made uniform when the file is written. Readers call
 * Refresh, which reloads the list when the file's stamp has changed, then look up the header and
 * the key. Writers call PrepareWrite, edit the list and call Save, which rewrites the whole file
 * at once or, in the in-memory form, leaves that to UpdateFile. The typed readers and writers all
 * go through ReadString and WriteString. The registry form differs only in its fixed file, its
 * section prefix and in making the folder.
 */
#include "rtl/IniFile.h"
#include "rtl/DateTime.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Numbers.h"
#include "rtl/ScopeGuard.h"
#include "rtl/StringList.h"
#include "rtl/Strings.h"

#include <QFile>

#include <climits>
#include <cstdlib>
#include <sys/stat.h>
#include <vector>

namespace {

const QByteArray Utf8Bom("\xEF\xBB\xBF");

// Other is a line that starts with '[' but has no ']'. It is kept and written back, but no lookup
// finds it and it does not end a section.
enum class LineKind : uint8_t { Blank, Comment, Section, Key, Other };

// One line of the file exactly as read, with what it means. Lines are kept
// as bytes so that the ones the program never writes go back to disk
// unchanged, whatever their encoding.
struct IniLine {
  QByteArray Raw;
  LineKind Kind = LineKind::Other;
  String Name;               // section or key name, trimmed
  qsizetype ValueStart = -1; // byte after '=' of a key line; -1 without '='
};

// What identifies one version of the file on disk.
struct FileStamp {
  bool Exists = false;
  dev_t Dev = 0;
  ino_t Ino = 0;
  off_t Size = 0;
  // Nanosecond times tell apart two writes within one second, and the change time moves even when
  // a program sets the modification time back.
  timespec MTime{};
  timespec CTime{};

  static FileStamp Of(const struct stat& St)
  {
    FileStamp S;
    S.Exists = true;
    S.Dev = St.st_dev;
    S.Ino = St.st_ino;
    S.Size = St.st_size;
    S.MTime = St.st_mtim;
    S.CTime = St.st_ctim;
    return S;
  }

  bool operator==(const FileStamp& O) const
  {
    if (Exists != O.Exists)
      return false;
    // Two missing files are equal, so a file that is still missing is not loaded again.
    if (!Exists)
      return true;
    return Dev == O.Dev && Ino == O.Ino && Size == O.Size && MTime.tv_sec == O.MTime.tv_sec &&
           MTime.tv_nsec == O.MTime.tv_nsec && CTime.tv_sec == O.CTime.tv_sec && CTime.tv_nsec == O.CTime.tv_nsec;
  }
};

// Used to refuse section and key names: a break inside one would split it into two lines at the
// next load.
bool HasLineBreak(const String& S) { return S.contains(QLatin1Char('\r')) || S.contains(QLatin1Char('\n')); }

// A date, time or date-time value read by TryParse; Default when the key is
// missing, empty or does not parse.
using TryDateFn = bool (*)(const String&, TDateTime&);

TDateTime DateValueOr(const String& S, TDateTime Default, TryDateFn TryParse)
{
  TDateTime Result = Default;
  // Returns Default rather than Result, so whatever a failed parse left in Result is dropped.
  if (S.isEmpty() || !TryParse(S, Result))
    return Default;
  return Result;
}

} // namespace

// The lookups work on Lines as they stand, so a caller must Refresh first. The indexes they return
// hold only until Lines is changed or loaded again.
struct TIniFile::Impl {
  String FileName;
  QByteArray NativeName;
  std::vector<IniLine> Lines;
  // Set from the byte order mark by Load. Decode and Encode both follow it, so new text goes into
  // the file in the encoding it already has; a new file is ANSI.
  bool Utf8 = false;
  // False makes the next Refresh read the file again whatever the stamp says, in the in-memory
  // form too.
  bool Loaded = false;
  bool Unreadable = false;
  FileStamp Stamp;
  // The in-memory form: read once, written back whole by UpdateFile only.
  bool Deferred = false;
  // The registry form: every section lies under this prefix of one file,
  // whose folder is made by the first write.
  String SectionPrefix;
  bool MakeFolder = false;

  String Decode(const QByteArray& B) const { return Utf8 ? QString::fromUtf8(B) : FromAnsi(B); }
  QByteArray Encode(const String& S) const { return Utf8 ? S.toUtf8() : ToAnsi(S); }

  IniLine Parse(const QByteArray& Raw, bool First) const
  {
    IniLine L;
    L.Raw = Raw;
    QByteArray Body = Raw;
    // The mark is cut from Body only; Raw keeps it for writing back. Offset then turns positions
    // in Body into positions in Raw: with the mark before "a=1", '=' is at 1 in Body, Offset is 3
    // and ValueStart is 5, the byte of '1'.
    if (First && Body.startsWith(Utf8Bom))
      Body = Body.mid(Utf8Bom.size());
    const QByteArray T = Trim(Body);
    const qsizetype Offset = Raw.size() - Body.size();
    if (T.isEmpty()) {
      L.Kind = LineKind::Blank;
    } else if (T.startsWith(';')) {
      L.Kind = LineKind::Comment;
    } else if (T.startsWith('[')) {
      // The last ']' closes the name, so "[a]b]" names "a]b", and text after it is ignored.
      const qsizetype Close = T.lastIndexOf(']');
      if (Close > 0) {
        L.Kind = LineKind::Section;
        L.Name = Decode(T.mid(1, Close - 1));
      }
    } else {
      L.Kind = LineKind::Key;
      // The first '=' ends the name, so a value may itself contain '='.
      const qsizetype Eq = Body.indexOf('=');
      if (Eq >= 0) {
        L.Name = Decode(Trim(Body.left(Eq)));
        L.ValueStart = Offset + Eq + 1;
      } else {
        L.Name = Decode(T);
      }
    }
    return L;
  }

  void Load(const QByteArray& Data)
  {
    // Must be known before the first Parse, which decodes names with it. Lines is not cleared
    // here; Refresh has done so.
    Utf8 = Data.startsWith(Utf8Bom);
    const qsizetype Size = Data.size();
    qsizetype Start = 0;
    while (Start < Size) {
      qsizetype P = Start;
      while (P < Size && Data[P] != '\r' && Data[P] != '\n')
        ++P;
      Lines.push_back(Parse(Data.mid(Start, P - Start), Start == 0));
      // CR LF, a lone CR and a lone LF each end one line. A break at the very end of the file adds
      // no empty line after it.
      if (P < Size && Data[P] == '\r')
        ++P;
      if (P < Size && Data[P] == '\n')
        ++P;
      Start = P;
    }
  }

  // Brings the in-memory copy up to date with the disk; cheap when the
  // file has not changed since it was last read or written here.
  void Refresh()
  {
    struct stat St;
    FileStamp Now;
    if (::stat(NativeName.constData(), &St) == 0)
      Now = FileStamp::Of(St);
    // Once loaded, the in-memory form ignores changes on disk, which would otherwise overwrite its
    // unsaved edits.
    if (Loaded && (Deferred || Now == Stamp))
      return;
    Lines.clear();
    Utf8 = false;
    Unreadable = false;
    Stamp = FileStamp();
    // Set before reading, so that a missing or unreadable file also counts as loaded until its
    // stamp changes.
    Loaded = true;
    if (!Now.Exists)
      return;
    try {
      Load(ReadRegularFile(FileName, MaxIniFileSize, &St));
      // St now holds the status of the file actually opened, which may have been replaced since
      // the stat above; the stamp must belong to the bytes that were read.
      Stamp = FileStamp::Of(St);
    } catch (const Exception&) {
      // No regular file (a FIFO would keep the reader waiting for a
      // writer), too large or not readable: kept apart from a missing file,
      // so that nothing is written over it.
      Unreadable = true;
      // The failed read is not repeated until the file changes; a change of its permissions is
      // enough, as that moves the change time. Meanwhile Lines is empty and readers get their
      // defaults.
      Stamp = Now;
    }
  }

  [[noreturn]] void WriteFailed()
  {
    // The in-memory copy may hold the change that did not reach the disk;
    // the in-memory form keeps it for a later UpdateFile.
    if (!Deferred)
      Loaded = false;
    throw EIniFileException(QStringLiteral("Unable to write to %1").arg(FileName));
  }

  // Comes before any lookup in a writer: Refresh may replace Lines, and the edit must apply to
  // what is on disk now, so that changes made by another program survive. Ident is null when a
  // whole section is meant.
  void PrepareWrite(const String& Section, const String* Ident)
  {
    if (HasLineBreak(Section) || (Ident && HasLineBreak(*Ident)) || NativeName.isEmpty())
      WriteFailed();
    Refresh();
    if (Unreadable)
      WriteFailed();
  }

  void Save()
  {
    if (!Deferred)
      Write();
  }

  void Write()
  {
    // The result is not looked at, as a folder that could not be made shows up as the failure of
    // the write below.
    if (MakeFolder)
      ForceDirectories(ExtractFileDir(FileName));
    QByteArray Content;
    qsizetype Len = 0;
    // Two more bytes for the CR LF that each line gets, whatever break it was read with.
    for (const IniLine& L : Lines)
      Len += L.Raw.size() + 2;
    Content.reserve(Len);
    for (const IniLine& L : Lines) {
      Content += L.Raw;
      Content += "\r\n";
    }
    if (!ReplaceFileContent(NativeName, Content))
      WriteFailed();
    // Takes the stamp of the file just written, so that the next Refresh does not read it back. If
    // that fails, the file is loaded anew.
    struct stat St;
    if (::stat(NativeName.constData(), &St) == 0) {
      Stamp = FileStamp::Of(St);
      Loaded = true;
    } else {
      Loaded = false;
    }
  }

  // Gives the first matching header, or -1, which must be tested before SectionEnd or FindKey is
  // called. With the prefix "Software\App\" the section "Main" is looked up as
  // "Software\App\Main".
  int32_t FindSection(const String& Section) const
  {
    const String Name = SectionPrefix + Section;
    for (size_t I = 0; I < Lines.size(); ++I)
      if (Lines[I].Kind == LineKind::Section && AnsiSameText(Lines[I].Name, Name))
        return static_cast<int32_t>(I);
    return -1;
  }

  // Index of the line after the section's last line.
  int32_t SectionEnd(int32_t Header) const
  {
    size_t I = static_cast<size_t>(Header) + 1;
    while (I < Lines.size() && Lines[I].Kind != LineKind::Section)
      ++I;
    return static_cast<int32_t>(I);
  }

  // The first of several equal keys wins, for reading and for writing.
  int32_t FindKey(int32_t Header, const String& Ident) const
  {
    const int32_t End = SectionEnd(Header);
    for (int32_t I = Header + 1; I < End; ++I)
      if (Lines[static_cast<size_t>(I)].Kind == LineKind::Key &&
          AnsiSameText(Lines[static_cast<size_t>(I)].Name, Ident))
        return I;
    return -1;
  }

  String ValueOf(const IniLine& L) const
  {
    if (L.ValueStart < 0)
      return String();
    // A UTF-8 character takes at most four bytes: enough for the longest
    // value ever returned, without decoding an unbounded line.
    const qsizetype MaxBytes = Utf8 ? MaxIniValueLength * 4 : MaxIniValueLength;
    QByteArray V = Trim(L.Raw.mid(L.ValueStart));
    // Takes off one pair of equal quotes. A value that is a single quote character fails the size
    // test and stays.
    if (V.size() >= 2 && (V.front() == '"' || V.front() == '\'') && V.back() == V.front())
      V = V.mid(1, V.size() - 2);
    String Result = Decode(V.left(MaxBytes));
    // The cut in bytes is too wide for most UTF-8 text: plain ASCII could still give four times
    // the allowed length.
    if (Result.size() > MaxIniValueLength)
      Result.truncate(MaxIniValueLength);
    return Result;
  }

  // First is false because a line made here lies below a header or is appended, and so carries no
  // byte order mark.
  IniLine MakeLine(const QByteArray& Raw) const { return Parse(Raw, false); }
};

TIniFile::TIniFile(const String& FileName) : FImpl(std::make_unique<Impl>())
{
  // Nothing is read yet; the first call that needs the content loads it.
  FImpl->FileName = FileName;
  FImpl->NativeName = QFile::encodeName(FileName);
}

TIniFile::~TIniFile() = default;

TMemIniFile::TMemIniFile(const String& FileName) : TIniFile(FileName)
{
  FImpl->Deferred = true;
  // Takes the content as it is at construction; later calls of Refresh return at once while Loaded
  // is set.
  FImpl->Refresh();
}

// Writes nothing: changes made since the last UpdateFile are lost.
TMemIniFile::~TMemIniFile() = default;

String TMemIniFile::ClassName() const { return QStringLiteral("TMemIniFile"); }

String RegistryIniFileName() { return ProgramConfigFolder() + QStringLiteral("/Registry.ini"); }

TRegistryIniFile::TRegistryIniFile(const String& Key) : TIniFile(RegistryIniFileName()), FKey(Key)
{
  // Ends the prefix in exactly one backslash, whether Key had none or several. FKey keeps Key as
  // it was given.
  String Prefix = Key;
  while (Prefix.endsWith(u'\\'))
    Prefix.chop(1);
  FImpl->SectionPrefix = Prefix + u'\\';
  FImpl->MakeFolder = true;
}

TRegistryIniFile::~TRegistryIniFile() = default;

String TRegistryIniFile::ClassName() const { return QStringLiteral("TRegistryIniFile"); }

String TIniFile::ClassName() const { return QStringLiteral("TIniFile"); }

const String& TIniFile::FileName() const { return FImpl->FileName; }

String TIniFile::ReadString(const String& Section, const String& Ident, const String& Default)
{
  // Default is for a missing section or key only; a key that is there with nothing after '=', or
  // without '=', gives an empty string.
  Impl& D = *FImpl;
  D.Refresh();
  const int32_t H = D.FindSection(Section);
  if (H < 0)
    return Default;
  const int32_t K = D.FindKey(H, Ident);
  if (K < 0)
    return Default;
  return D.ValueOf(D.Lines[static_cast<size_t>(K)]);
}

void TIniFile::WriteString(const String& Section, const String& Ident, const String& Value)
{
  Impl& D = *FImpl;
  D.PrepareWrite(Section, &Ident);
  String V = Value;
  // A value is cut at its first line break, where a name with one is refused.
  for (qsizetype I = 0; I < V.size(); ++I) {
    if (V.at(I) == u'\r' || V.at(I) == u'\n') {
      V.truncate(I);
      break;
    }
  }
  // Must follow PrepareWrite, whose Refresh settles the encoding.
  const QByteArray EncodedValue = D.Encode(V);
  const int32_t H = D.FindSection(Section);
  if (H < 0) {
    if (!D.Lines.empty() && D.Lines.back().Kind != LineKind::Blank)
      D.Lines.push_back(D.MakeLine(QByteArray()));
    D.Lines.push_back(D.MakeLine("[" + D.Encode(D.SectionPrefix + Section) + "]"));
    D.Lines.push_back(D.MakeLine(D.Encode(Ident) + "=" + EncodedValue));
    D.Save();
    return;
  }
  const int32_t K = D.FindKey(H, Ident);
  if (K >= 0) {
    IniLine& L = D.Lines[static_cast<size_t>(K)];
    // Keeps the key's spelling from the file but not the spaces around '=': "Key = 1" becomes
    // "Key=2". ValueStart - 1 is the position of '='.
    const QByteArray KeyText = L.ValueStart < 0 ? Trim(L.Raw) : Trim(L.Raw.left(L.ValueStart - 1));
    const QByteArray NewRaw = KeyText + "=" + EncodedValue;
    // Storing what is already there leaves the file untouched.
    if (NewRaw == L.Raw)
      return;
    L = D.MakeLine(NewRaw);
    D.Save();
    return;
  }
  // After the section's last key, so that blank lines and comments that
  // close the section stay between it and the next one.
  int32_t At = H + 1;
  const int32_t End = D.SectionEnd(H);
  // With the header at 4, a key at 5, a blank line at 6 and End at 7, At becomes 6 and the new key
  // goes before the blank line. A section without keys gets it right below its header.
  for (int32_t I = H + 1; I < End; ++I)
    if (D.Lines[static_cast<size_t>(I)].Kind == LineKind::Key)
      At = I + 1;
  D.Lines.insert(D.Lines.begin() + At, D.MakeLine(D.Encode(Ident) + "=" + EncodedValue));
  D.Save();
}

int32_t TIniFile::ReadInteger(const String& Section, const String& Ident, int32_t Default)
{
  return StrToIntDef(ReadString(Section, Ident, String()), Default);
}

void TIniFile::WriteInteger(const String& Section, const String& Ident, int32_t Value)
{
  WriteString(Section, Ident, IntToStr(Value));
}

bool TIniFile::ReadBool(const String& Section, const String& Ident, bool Default)
{
  // Any number but 0 is true; text that is not a number gives Default.
  return ReadInteger(Section, Ident, Default ? 1 : 0) != 0;
}

void TIniFile::WriteBool(const String& Section, const String& Ident, bool Value)
{
  WriteString(Section, Ident, Value ? QStringLiteral("1") : QStringLiteral("0"));
}

double TIniFile::ReadFloat(const String& Section, const String& Ident, double Default)
{
  const String S = ReadString(Section, Ident, String());
  if (S.isEmpty())
    return Default;
  return StrToFloatDef(S, Default);
}

void TIniFile::WriteFloat(const String& Section, const String& Ident, double Value)
{
  // No settings are passed, so the text follows the process-wide FormatSettings, as do the date
  // and time values below. If those change between writing and reading, a value may no longer
  // parse and the reader returns its Default.
  WriteString(Section, Ident, FloatToStr(Value));
}

TDateTime TIniFile::ReadDate(const String& Section, const String& Ident, TDateTime Default)
{
  return DateValueOr(ReadString(Section, Ident, String()), Default, TryStrToDate);
}

void TIniFile::WriteDate(const String& Section, const String& Ident, TDateTime Value)
{
  WriteString(Section, Ident, DateToStr(Value));
}

TDateTime TIniFile::ReadTime(const String& Section, const String& Ident, TDateTime Default)
{
  return DateValueOr(ReadString(Section, Ident, String()), Default, TryStrToTime);
}

void TIniFile::WriteTime(const String& Section, const String& Ident, TDateTime Value)
{
  WriteString(Section, Ident, TimeToStr(Value));
}

TDateTime TIniFile::ReadDateTime(const String& Section, const String& Ident, TDateTime Default)
{
  return DateValueOr(ReadString(Section, Ident, String()), Default, TryStrToDateTime);
}

void TIniFile::WriteDateTime(const String& Section, const String& Ident, TDateTime Value)
{
  WriteString(Section, Ident, DateTimeToStr(Value));
}

void TIniFile::ReadSection(const String& Section, TStringList& Strings)
{
  Impl& D = *FImpl;
  D.Refresh();
  Strings.BeginUpdate();
  // Ends the update on every way out, also when an exception leaves the function.
  const auto Updating = ScopeExit([&] { Strings.EndUpdate(); });
  Strings.Clear();
  const int32_t H = D.FindSection(Section);
  if (H >= 0) {
    const int32_t End = D.SectionEnd(H);
    for (int32_t I = H + 1; I < End; ++I)
      if (D.Lines[static_cast<size_t>(I)].Kind == LineKind::Key)
        Strings.Add(D.Lines[static_cast<size_t>(I)].Name);
  }
}

void TIniFile::ReadSections(TStringList& Strings)
{
  Impl& D = *FImpl;
  D.Refresh();
  Strings.BeginUpdate();
  const auto Updating = ScopeExit([&] { Strings.EndUpdate(); });
  Strings.Clear();
  std::vector<String> Seen;
  // With the prefix "App\" the header "[App\Main\Sub]" is listed as "Main\Sub". Names that occur
  // more than once are listed once, in the order of the file.
  const qsizetype Skip = D.SectionPrefix.size();
  for (const IniLine& L : D.Lines) {
    if (L.Kind != LineKind::Section || !L.Name.startsWith(D.SectionPrefix, Qt::CaseInsensitive))
      continue;
    const String Name = L.Name.mid(Skip);
    bool Known = false;
    for (const String& S : Seen)
      if (AnsiSameText(S, Name)) {
        Known = true;
        break;
      }
    if (!Known) {
      Seen.push_back(Name);
      Strings.Add(Name);
    }
  }
}

void TIniFile::ReadSectionValues(const String& Section, TStringList& Strings)
{
  Impl& D = *FImpl;
  D.Refresh();
  Strings.BeginUpdate();
  const auto Updating = ScopeExit([&] { Strings.EndUpdate(); });
  Strings.Clear();
  const int32_t H = D.FindSection(Section);
  if (H >= 0) {
    const int32_t End = D.SectionEnd(H);
    for (int32_t I = H + 1; I < End; ++I) {
      const IniLine& L = D.Lines[static_cast<size_t>(I)];
      // The value is added as ValueOf gives it, without its quotes; a key without '=' appears as
      // "Name=".
      if (L.Kind == LineKind::Key)
        Strings.Add(L.Name + QLatin1Char('=') + D.ValueOf(L));
    }
  }
}

void TIniFile::EraseSection(const String& Section)
{
  Impl& D = *FImpl;
  D.PrepareWrite(Section, nullptr);
  bool Changed = false;
  // Removes all sections of that name, with the comments and blank lines up to the next header.
  // Each erase shifts the lines, so the search starts anew.
  for (int32_t H = D.FindSection(Section); H >= 0; H = D.FindSection(Section)) {
    D.Lines.erase(D.Lines.begin() + H, D.Lines.begin() + D.SectionEnd(H));
    Changed = true;
  }
  if (Changed)
    D.Save();
}

void TIniFile::DeleteKey(const String& Section, const String& Ident)
{
  Impl& D = *FImpl;
  D.PrepareWrite(Section, &Ident);
  const int32_t H = D.FindSection(Section);
  if (H < 0)
    return;
  bool Changed = false;
  // Removes repeated keys too, but only in the first section of that name. H stays valid, as only
  // lines below it go.
  for (int32_t K = D.FindKey(H, Ident); K >= 0; K = D.FindKey(H, Ident)) {
    D.Lines.erase(D.Lines.begin() + K);
    Changed = true;
  }
  if (Changed)
    D.Save();
}

bool TIniFile::SectionExists(const String& Section)
{
  // A header alone is not enough: the section must hold at least one key.
  Impl& D = *FImpl;
  D.Refresh();
  const int32_t H = D.FindSection(Section);
  if (H < 0)
    return false;
  const int32_t End = D.SectionEnd(H);
  for (int32_t I = H + 1; I < End; ++I)
    if (D.Lines[static_cast<size_t>(I)].Kind == LineKind::Key)
      return true;
  return false;
}

bool TIniFile::ValueExists(const String& Section, const String& Ident)
{
  Impl& D = *FImpl;
  D.Refresh();
  const int32_t H = D.FindSection(Section);
  // A key without '=' counts as existing, although its value reads as empty.
  return H >= 0 && D.FindKey(H, Ident) >= 0;
}

void TIniFile::UpdateFile()
{
  Impl& D = *FImpl;
  // The other forms have saved each change already.
  if (!D.Deferred)
    return;
  if (D.NativeName.isEmpty())
    D.WriteFailed();
  // Reads the disk only if Loaded was reset. Otherwise the copy in memory replaces the whole file,
  // including what others wrote to it since it was loaded, and a file that was unreadable then is
  // still refused.
  D.Refresh();
  if (D.Unreadable)
    D.WriteFailed();
  D.Write();
}

bool TIniFile::Unreadable()
{
  // Brings the flag up to date first. A missing file is not unreadable, as it can be created.
  FImpl->Refresh();
  return FImpl->Unreadable;
}
