/*
 * Carries a grid's text, rich text, column number or cell block through Qt drag and drop, at both
 * the giving and the receiving end. Going out, the start calls wrap the data in a
 * TSourceDataObject, and RunDrag runs Qt's loop or a replacement that reports to the
 * TZOGDropSource. Coming in, an event filter turns the widget's drag events into calls on a
 * TZOGDropTarget, which reads the offer through TEnumFormats and hands it to its abstract
 * handlers. DragEnter has to come before DragOver and Drop, which rely on the verdict it stores.
 * The format identifiers, rich-text switch and replaceable loop are process-wide state.
 */
#include "grid/base/ZogDragDrop.h"

#include "platform/Application.h"
#include "platform/ConnectGuarded.h"
#include "platform/ControlBridge.h"
#include "rtl/Exceptions.h"
#include "rtl/StringList.h"
#include "rtl/Streams.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QCursor>
#include <QDrag>
#include <QDragEnterEvent>
#include <QDragLeaveEvent>
#include <QDragMoveEvent>
#include <QDropEvent>
#include <QPointer>
#include <QTimer>
#include <QUrl>
#include <QWidget>

#include <cstring>
#include <map>

namespace zogdd {

const char* const RTFMime = "Rich Text Format";
const char* const GridColumnMime = "Grid Column";
const char* const GridCellsMime = "TZurEvoderOzod Cells";
const char* const URLMime = "UniformResourceLocator";

namespace {

bool GRTFAware = false;
// Zero means not registered yet, so code that compares a format with one of these has to rule out
// format 0 first.
uint16_t GCF_RTF = 0, GCF_GRIDCOL = 0, GCF_GRIDCELLS = 0, GCF_URL = 0, GCF_URI = 0;
TDoDragDrop GDoDragDrop;

// The registration of a format name: the same name always gives the same
// identifier, from the range the system gives registered formats.
uint16_t DragDropRegisterFormat(const char* Name)
{
  static std::map<QString, uint16_t> Registered;
  const QString Key = QString::fromLatin1(Name);
  const auto It = Registered.find(Key);
  if (It != Registered.end())
    return It->second;
  // The size is read before the insertion, so identifiers run on without gaps: the first name gets
  // 0xC000, the second 0xC001.
  const auto Id = static_cast<uint16_t>(0xC000 + Registered.size());
  Registered.emplace(Key, Id);
  return Id;
}

constexpr const char* UriListMime = "text/uri-list";
constexpr const char* TextMime = "text/plain";

// Overwrites four bytes in place, lowest first, so the array must already reach Offset + 4. The
// value 258 is stored as 02 01 00 00. Shifting an unsigned copy keeps negative values well
// defined: -1 becomes four FF bytes.
void PutInt32LE(QByteArray& B, int32_t Offset, int32_t V)
{
  const auto U = static_cast<uint32_t>(V);
  for (int I = 0; I < 4; ++I)
    B[Offset + I] = static_cast<char>((U >> (8 * I)) & 0xFF);
}

// The caller checks that four bytes exist from Offset on. Each byte passes through uint8_t because
// a plain char may be signed, and 0x80 would otherwise widen to 0xFFFFFF80 and spoil the higher
// bytes.
int32_t GetInt32LE(const QByteArray& B, int32_t Offset)
{
  uint32_t U = 0;
  for (int I = 0; I < 4; ++I)
    U |= static_cast<uint32_t>(static_cast<uint8_t>(B[Offset + I])) << (8 * I);
  return static_cast<int32_t>(U);
}

// One byte per character, zero-terminated.
QByteArray SingleByteBlock(const String& S)
{
  // Characters beyond Latin-1 have no byte here and are lost.
  QByteArray B = S.toLatin1();
  B.append('\0');
  return B;
}

String SingleByteText(QByteArray B)
{
  // Reading stops at the first zero; a block without one is taken whole, so the terminator is
  // optional on input.
  const auto Nul = B.indexOf('\0');
  if (Nul >= 0)
    B.truncate(Nul);
  return QString::fromLatin1(B);
}

} // namespace

uint16_t CF_RTF() { return GCF_RTF; }
uint16_t CF_GRIDCOL() { return GCF_GRIDCOL; }
uint16_t CF_GRIDCELLS() { return GCF_GRIDCELLS; }
uint16_t CF_URL() { return GCF_URL; }
uint16_t CF_URI() { return GCF_URI; }

void RegisterFormats()
{
  // Calling this again is harmless, since a known name returns its old identifier. On the first
  // call the rich text gets 0xC000, the column 0xC001, the cells 0xC002, and URL and URI both get
  // 0xC003.
  GCF_RTF = DragDropRegisterFormat(RTFMime);
  GCF_GRIDCOL = DragDropRegisterFormat(GridColumnMime);
  GCF_GRIDCELLS = DragDropRegisterFormat(GridCellsMime);
  GCF_URL = DragDropRegisterFormat(URLMime);
  GCF_URI = DragDropRegisterFormat(URLMime);
}

QString MimeOfFormat(uint16_t Format)
{
  if (Format == CF_TEXT || Format == CF_UNICODETEXT)
    return QString::fromLatin1(TextMime);
  if (Format == CF_HDROP)
    return QString::fromLatin1(UriListMime);
  // This test must precede the comparisons below: before registration the identifiers are 0
  // themselves, and format 0 would pass for rich text.
  if (Format == 0)
    return QString();
  if (Format == GCF_RTF)
    return QString::fromLatin1(RTFMime);
  if (Format == GCF_GRIDCOL)
    return QString::fromLatin1(GridColumnMime);
  if (Format == GCF_GRIDCELLS)
    return QString::fromLatin1(GridCellsMime);
  // URLs travel in Qt's list type rather than under the URL format's own name. The URI identifier
  // equals this one and ends here too.
  if (Format == GCF_URL)
    return QString::fromLatin1(UriListMime);
  return QString();
}

void SetRTFAware(bool Value) { GRTFAware = Value; }
bool RTFAware() { return GRTFAware; }

int32_t StandardEffect(TShiftState Shift, int32_t Allowed)
{
  // With copy and move allowed (3), the result is move (2) without Ctrl and copy (1) with it. With
  // copy alone allowed, it is copy either way.
  if (!(Shift & ssCtrl) && (Allowed & DROPEFFECT_MOVE))
    return DROPEFFECT_MOVE;
  return DROPEFFECT_COPY;
}

// ---------------------------------------------------------------- format list

TSourceEnumFormatEtc::TSourceEnumFormatEtc(bool HasCol, bool HasGridCells)
    : FHasCol(HasCol), FHasGridCells(HasGridCells)
{
}

int32_t TSourceEnumFormatEtc::Count() const { return 3 + (FHasCol ? 1 : 0) + (FHasGridCells ? 1 : 0); }

TFormatEtc TSourceEnumFormatEtc::Entry(int32_t I) const
{
  TFormatEtc F;
  switch (I) {
  case 0:
    F.cfFormat = CF_TEXT;
    break;
  case 1:
    F.cfFormat = CF_UNICODETEXT;
    break;
  case 2:
    F.cfFormat = GCF_RTF;
    break;
  default:
    F.cfFormat = (I == 3 && FHasCol) ? GCF_GRIDCOL : GCF_GRIDCELLS;
    break;
  }
  return F;
}

// The position moves on with each entry, so repeated calls walk the list. With four entries,
// asking for ten from the start yields four, sets Fetched to 4 and returns S_FALSE.
int32_t TSourceEnumFormatEtc::Next(int32_t N, std::vector<TFormatEtc>& Entries, int32_t& Fetched)
{
  Entries.clear();
  Fetched = 0;
  while (Fetched < N && FIndex < Count()) {
    Entries.push_back(Entry(FIndex++));
    ++Fetched;
  }
  return Fetched == N ? S_OK : S_FALSE;
}

int32_t TSourceEnumFormatEtc::Skip(int32_t N)
{
  FIndex += N;
  // Landing exactly on the end still counts as success. From index 1 of three entries, Skip(2)
  // returns S_OK, while Skip(3) stops at 3 and returns S_FALSE.
  if (FIndex > Count()) {
    FIndex = Count();
    return S_FALSE;
  }
  return S_OK;
}

int32_t TSourceEnumFormatEtc::Reset()
{
  FIndex = 0;
  return S_OK;
}

std::unique_ptr<TSourceEnumFormatEtc> TSourceEnumFormatEtc::Clone() const
{
  auto C = std::make_unique<TSourceEnumFormatEtc>(FHasCol, FHasGridCells);
  // The copy continues from the current position, not from the start, and then moves
  // independently.
  C->FIndex = FIndex;
  return C;
}

// ---------------------------------------------------------------- data object

TSourceDataObject::TSourceDataObject(const String& Text, const String& RTF, int32_t Col, TStream* Cells)
    : textdata(Text), rtfdata(RTF), scolidx(Col), memstr(Cells)
{
}

TSourceDataObject::~TSourceDataObject() = default;

// Decides whether GetData can deliver a format. Rich text depends on the plain text being
// non-empty as well as on the rich-text switch, while column and cells are judged on their own. A
// column of -1 means none, and the tests against 0 keep unregistered identifiers from matching.
int32_t TSourceDataObject::QueryGetData(const TFormatEtc& Format) const
{
  if (Format.dwAspect != DVASPECT_CONTENT || Format.tymed != TYMED_HGLOBAL)
    return DV_E_FORMATETC;
  const uint16_t F = Format.cfFormat;
  if (!textdata.isEmpty()) {
    if (F == CF_TEXT || F == CF_UNICODETEXT)
      return S_OK;
    if (F != 0 && F == GCF_RTF && GRTFAware)
      return S_OK;
  }
  if (memstr && F != 0 && F == GCF_GRIDCELLS)
    return S_OK;
  if (scolidx != -1 && F != 0 && F == GCF_GRIDCOL)
    return S_OK;
  return DV_E_FORMATETC;
}

int32_t TSourceDataObject::GetData(const TFormatEtc& Format, QByteArray& Medium) const
{
  Medium.clear();
  // This check also protects the last branch below: whatever is neither text, rich text nor column
  // can only be the cells, with memstr known to be set.
  if (QueryGetData(Format) != S_OK)
    return DV_E_FORMATETC;
  const uint16_t F = Format.cfFormat;
  if (F == CF_TEXT || F == CF_UNICODETEXT) {
    // Text as the desktop's programs take text/plain.
    Medium = textdata.toUtf8();
  } else if (F == GCF_RTF) {
    Medium = SingleByteBlock(rtfdata);
  } else if (F == GCF_GRIDCOL) {
    Medium = QByteArray(4, '\0');
    PutInt32LE(Medium, 0, scolidx);
  } else {
    const int64_t Size = memstr->Size();
    // The block is eight bytes longer than the stream, and the total has to fit a 32-bit signed
    // size.
    if (Size < 0 || Size > INT32_MAX - 8)
      return DV_E_FORMATETC;
    const auto N = static_cast<int32_t>(Size);
    // Zero filling supplies bytes 4 to 7, which are not written again. A stream of 5 bytes gives a
    // block of 13: 05 00 00 00, four zeros, then the data.
    Medium = QByteArray(N + 8, '\0');
    PutInt32LE(Medium, 0, N);
    // The stream belongs to the caller, so its position is put back after the whole of it has been
    // read from the start.
    const int64_t Was = memstr->Position();
    memstr->SetPosition(0);
    const int32_t Got = memstr->Read(Medium.data() + 8, N);
    memstr->SetPosition(Was);
    // A short read discards the block, so a receiver never gets a size field with missing data
    // behind it.
    if (Got != N) {
      Medium.clear();
      return DV_E_FORMATETC;
    }
  }
  return S_OK;
}

std::unique_ptr<TSourceEnumFormatEtc> TSourceDataObject::EnumFormatEtc(int32_t Direction) const
{
  if (Direction != DATADIR_GET)
    return nullptr;
  return std::make_unique<TSourceEnumFormatEtc>(scolidx != -1, memstr != nullptr);
}

int32_t TSourceDataObject::GetDataHere(const TFormatEtc&, QByteArray&) const { return DV_E_FORMATETC; }
int32_t TSourceDataObject::SetData(const TFormatEtc&, const QByteArray&, bool) { return DV_E_FORMATETC; }

int32_t TSourceDataObject::GetCanonicalFormatEtc(const TFormatEtc&, TFormatEtc& Out) const
{
  Out.ptd = nullptr;
  return E_NOTIMPL;
}

int32_t TSourceDataObject::DAdvise(const TFormatEtc&, int32_t, void*, int32_t&) { return OLE_E_ADVISENOTSUPPORTED; }
int32_t TSourceDataObject::DUnadvise(int32_t) { return OLE_E_ADVISENOTSUPPORTED; }

int32_t TSourceDataObject::EnumDAdvise(void*& Enumerator) const
{
  Enumerator = nullptr;
  return OLE_E_ADVISENOTSUPPORTED;
}

// Lists what the enumerator names, not what GetData would deliver: text/plain and, once
// registered, rich text appear even in a pure column drag. The two text formats share one mime
// name and are listed once; unregistered formats have an empty name and are left out.
QStringList TSourceDataObject::formats() const
{
  QStringList L;
  auto E = EnumFormatEtc(DATADIR_GET);
  std::vector<TFormatEtc> Entries;
  int32_t Fetched = 0;
  E->Next(E->Count(), Entries, Fetched);
  for (const TFormatEtc& F : Entries) {
    const QString M = MimeOfFormat(F.cfFormat);
    if (!M.isEmpty() && !L.contains(M))
      L.append(M);
  }
  return L;
}

bool TSourceDataObject::hasFormat(const QString& MimeType) const { return formats().contains(MimeType); }

// Qt calls this when a reader asks for a type's data. The mime name is mapped back to an
// identifier and GetData does the rest; the other TFormatEtc fields keep their defaults, which
// QueryGetData requires. A refused or unknown type gives an invalid variant.
QVariant TSourceDataObject::retrieveData(const QString& MimeType, QMetaType) const
{
  TFormatEtc F;
  if (MimeType == QLatin1String(TextMime))
    F.cfFormat = CF_UNICODETEXT;
  else if (MimeType == QLatin1String(RTFMime))
    F.cfFormat = GCF_RTF;
  else if (MimeType == QLatin1String(GridColumnMime))
    F.cfFormat = GCF_GRIDCOL;
  else if (MimeType == QLatin1String(GridCellsMime))
    F.cfFormat = GCF_GRIDCELLS;
  else
    return QVariant();
  QByteArray B;
  if (GetData(F, B) != S_OK)
    return QVariant();
  return B;
}

// ---------------------------------------------------------------- reader

TEnumFormats::TEnumFormats(const QMimeData* Data) : FDataObject(Data), FFiles(std::make_unique<TStringList>())
{
  // Done before the check, so the identifiers are registered even if the constructor raises.
  RegisterFormats();
  if (!Data)
    throw Exception(QStringLiteral("Cannot get the format enumerator"));
}

TEnumFormats::~TEnumFormats() = default;

// Splits the offered URL list in two: valid entries that are local files, or valid entries that
// are not. A list with both kinds therefore counts as files and as URLs.
std::vector<QUrl> TEnumFormats::Urls(bool LocalFiles) const
{
  std::vector<QUrl> V;
  if (!FDataObject->hasUrls())
    return V;
  for (const QUrl& U : FDataObject->urls())
    if (U.isValid() && U.isLocalFile() == LocalFiles)
      V.push_back(U);
  return V;
}

// Qt counts a URL list as text too; text here is what was offered as text.
bool TEnumFormats::HasText() const { return FDataObject->hasFormat(QLatin1String(TextMime)); }
bool TEnumFormats::HasFile() const { return !Urls(true).empty(); }
bool TEnumFormats::HasRTF() const { return FDataObject->hasFormat(QLatin1String(RTFMime)); }
bool TEnumFormats::HasCol() const { return FDataObject->hasFormat(QLatin1String(GridColumnMime)); }
bool TEnumFormats::HasURL() const { return !Urls(false).empty() || FDataObject->hasFormat(QLatin1String(URLMime)); }
// The URL and URI formats share one identifier: offered together.
bool TEnumFormats::HasURI() const { return HasURL(); }
bool TEnumFormats::HasGridCells() const { return FDataObject->hasFormat(QLatin1String(GridCellsMime)); }

String TEnumFormats::Text() const { return HasText() ? FDataObject->text() : String(); }

String TEnumFormats::RTF() const
{
  return HasRTF() ? SingleByteText(FDataObject->data(QLatin1String(RTFMime))) : String();
}

int32_t TEnumFormats::Col() const
{
  if (!HasCol())
    return -1;
  const QByteArray B = FDataObject->data(QLatin1String(GridColumnMime));
  // Bytes after the first four are ignored. A block that is too short gives -1, just like a
  // missing column.
  return B.size() >= 4 ? GetInt32LE(B, 0) : -1;
}

std::unique_ptr<TMemoryStream> TEnumFormats::Stream() const
{
  if (!HasGridCells())
    return nullptr;
  const QByteArray B = FDataObject->data(QLatin1String(GridCellsMime));
  // The eight header bytes must be there before the size field can be read.
  if (B.size() < 8)
    return nullptr;
  const int32_t N = GetInt32LE(B, 0);
  // The size field comes from another program: a block that claims more
  // than it holds is refused rather than read past its end.
  if (N < 0 || N > B.size() - 8)
    return nullptr;
  // Surplus bytes are dropped: a 13-byte block may claim at most 5. A claim of 0 gives an empty
  // stream, not nullptr, so callers can tell an empty block from a refused one.
  auto S = std::make_unique<TMemoryStream>();
  if (N > 0)
    S->Write(B.constData() + 8, N);
  // Writing left the position at the end; the receiver has to start at the first byte.
  S->SetPosition(0);
  return S;
}

bool TEnumFormats::SomeFiles(TStringList* List) const
{
  List->Clear();
  for (const QUrl& U : Urls(true))
    List->Add(U.toLocalFile());
  return List->Count() > 0;
}

// A block under the URL format's own name wins over the URL list. From the list, only the first
// URL that is not a local file is used.
String TEnumFormats::URI() const
{
  if (FDataObject->hasFormat(QLatin1String(URLMime)))
    return SingleByteText(FDataObject->data(QLatin1String(URLMime)));
  const std::vector<QUrl> V = Urls(false);
  return V.empty() ? String() : V.front().toString();
}

const TStringList* TEnumFormats::Files() const
{
  // The list is rebuilt at each call. It belongs to this reader, so the returned pointer must not
  // outlive it.
  SomeFiles(FFiles.get());
  return FFiles.get();
}

// ---------------------------------------------------------------- drop target

TZOGDropTarget::TZOGDropTarget() = default;
TZOGDropTarget::~TZOGDropTarget() = default;

void TZOGDropTarget::DragMouseMove(const TPoint&, bool&, TDropFormats) {}

// Judges the offer once for the whole drag: FOk, FIsURI and FDropFormats are kept for the DragOver
// and Drop calls that follow. DragMouseEnter runs even when the offer is refused.
int32_t TZOGDropTarget::DragEnter(const QMimeData* Data, TShiftState Keys, const TPoint&, int32_t& Effect)
{
  FIsURI = false;
  const TEnumFormats F(Data);
  const bool Text = F.HasText(), Files = F.HasFile(), RTF = F.HasRTF(), Col = F.HasCol(), URL = F.HasURL(),
             URI = F.HasURI(), Cells = F.HasGridCells();
  // Rich text needs both the global switch and FAcceptText. Cells have no accept setting and are
  // enough by themselves.
  FOk = (Text && FAcceptText) || (Files && FAcceptFiles) || (RTF && GRTFAware && FAcceptText) || (Col && FAcceptCols) ||
        (URL && FAcceptURLs) || (URI && FAcceptURLs) || Cells;
  // Collects every kind offered, including those the target does not accept, so DragMouseMove sees
  // the full offer. A column drag from TSourceDataObject lists text (1), column (4) and rich text
  // (8), giving 13.
  FDropFormats = 0;
  const std::pair<bool, TDropFormat> Offered[] = {{Text, dfText}, {Files, dfFile},      {Col, dfCol}, {RTF, dfRTF},
                                                  {URL, dfURL},   {Cells, dfGridCells}, {URI, dfURI}};
  for (const auto& [Has, Kind] : Offered)
    if (Has)
      FDropFormats |= DropFormatBit(Kind);
  if (!FOk) {
    Effect = DROPEFFECT_NONE;
  } else if (FDropFormats & DropFormatBit(dfURI)) {
    Effect = DROPEFFECT_LINK;
    FIsURI = true;
  } else {
    Effect = StandardEffect(Keys, Effect);
  }
  DragMouseEnter();
  return S_OK;
}

int32_t TZOGDropTarget::DragOver(TShiftState Keys, const TPoint& Pt, int32_t& Effect)
{
  if (FOk)
    Effect = FIsURI ? DROPEFFECT_LINK : StandardEffect(Keys, Effect);
  else
    Effect = DROPEFFECT_NONE;
  bool Allow = Effect != DROPEFFECT_NONE;
  // The hook can only veto. Setting Allow to true on a refused drag changes nothing, because
  // Effect is already none and is not raised again.
  DragMouseMove(Pt, Allow, FDropFormats);
  if (!Allow)
    Effect = DROPEFFECT_NONE;
  return S_OK;
}

int32_t TZOGDropTarget::DragLeave()
{
  // FOk and FDropFormats keep their values until the next DragEnter replaces them.
  FIsURI = false;
  DragMouseLeave();
  return S_OK;
}

// Trusts the FOk that DragEnter stored instead of judging the data again. The order of the tests
// matters: a column or cell drag from this grid also lists the text types, so testing text first
// would hide the column or cells.
int32_t TZOGDropTarget::Drop(const QMimeData* Data, TShiftState Keys, const TPoint& Pt, int32_t& Effect)
{
  if (FOk) {
    const TEnumFormats F(Data);
    // The URL's own text when the drag offers no text beside it.
    const auto URLText = [&F] { return F.HasText() ? F.Text() : F.URI(); };
    if (F.HasURI()) {
      DropURL(Pt, URLText());
    } else if (F.HasCol()) {
      DropCol(Pt, F.Col());
    } else {
      // One of cells, rich text and text is handed over, in that order of preference. A refused
      // cell block does not fall back to text, since the branch is chosen by what is offered.
      // Local files come in addition: a drag with text and a file calls DropText, then DropFiles.
      if (F.HasGridCells()) {
        // A block that does not hold what it claims hands nothing over.
        if (std::unique_ptr<TMemoryStream> S = F.Stream())
          DropStream(Pt, S.get());
      } else if (F.HasRTF() && GRTFAware) {
        DropRTF(Pt, F.RTF());
      } else if (F.HasText()) {
        DropText(Pt, F.Text());
      }
      TStringList Files;
      if (F.HasFile() && F.SomeFiles(&Files))
        DropFiles(Pt, &Files);
      if (F.HasURL())
        DropURL(Pt, URLText());
    }
    Effect = StandardEffect(Keys, Effect);
  }
  if (!FOk)
    Effect = DROPEFFECT_NONE;
  return S_OK;
}

// ---------------------------------------------------------------- window registration

namespace {

// Turns the window's drag events into the target's calls.
class TDropTargetBridge : public QObject {
public:
  // As a child of the widget, the bridge is destroyed with it, and BridgeOf can find it again. The
  // target is only pointed to and must outlive the registration.
  TDropTargetBridge(QWidget* W, TZOGDropTarget* T) : QObject(W), FTarget(T) {}
  TZOGDropTarget* FTarget;

protected:
  // The target's handlers must not throw back through Qt's event loop.
  bool eventFilter(QObject*, QEvent* E) override
  {
    // Returning true ends the handling of the four drag events here, so the widget's own handlers
    // do not see them. Other events pass through.
    switch (E->type()) {
    case QEvent::DragEnter: {
      auto* D = static_cast<QDragEnterEvent*>(E);
      // Qt's action bits have the values of the drop effects, so the possible actions serve
      // directly as the allowed effects. The target replaces them with its answer.
      int32_t Effect = static_cast<int32_t>(D->possibleActions());
      RunGuarded([&] {
        FTarget->DragEnter(D->mimeData(), ShiftStateOf(D->modifiers(), D->buttons()), Screen(D->position()), Effect);
      });
      Answer(D, Effect);
      return true;
    }
    case QEvent::DragMove: {
      auto* D = static_cast<QDragMoveEvent*>(E);
      int32_t Effect = static_cast<int32_t>(D->possibleActions());
      RunGuarded([&] { FTarget->DragOver(ShiftStateOf(D->modifiers(), D->buttons()), Screen(D->position()), Effect); });
      Answer(D, Effect);
      return true;
    }
    case QEvent::DragLeave:
      RunGuarded([this] { FTarget->DragLeave(); });
      return true;
    case QEvent::Drop: {
      auto* D = static_cast<QDropEvent*>(E);
      int32_t Effect = static_cast<int32_t>(D->possibleActions());
      // What a drop carries comes from another program: a block the
      // target refuses by raising must not unwind through Qt's event loop.
      bool Done = false;
      RunGuarded([&] {
        FTarget->Drop(D->mimeData(), ShiftStateOf(D->modifiers(), D->buttons()), Screen(D->position()), Effect);
        Done = true;
      });
      // Should Drop raise, Effect may still hold the source's allowed actions; Done keeps that
      // from being answered as an accepted drop.
      Answer(D, Done ? Effect : DROPEFFECT_NONE);
      return true;
    }
    default:
      return false;
    }
  }

private:
  TPoint Screen(const QPointF& P) const
  {
    // Event positions are relative to the widget the filter sits on, which is the parent, while
    // targets expect screen coordinates.
    const QPoint G = static_cast<QWidget*>(parent())->mapToGlobal(P.toPoint());
    return TPoint{G.x(), G.y()};
  }
  static void Answer(QDropEvent* D, int32_t Effect)
  {
    if (Effect == DROPEFFECT_NONE) {
      D->ignore();
      return;
    }
    // The target's own choice is set explicitly, as it can differ from the action Qt proposed.
    D->setDropAction(static_cast<Qt::DropAction>(Effect));
    D->accept();
  }
};

TDropTargetBridge* BridgeOf(QWidget* W)
{
  for (QObject* C : W->children())
    if (auto* B = dynamic_cast<TDropTargetBridge*>(C))
      return B;
  return nullptr;
}

} // namespace

namespace {

// A scroll area (the grids) gets its drag events on its viewport, and hands
// them to its own handlers without passing its event filters.
QWidget* DropSurface(QWidget* Widget)
{
  if (auto* Area = qobject_cast<QAbstractScrollArea*>(Widget))
    return Area->viewport();
  return Widget;
}

} // namespace

void RegisterDragDrop(QWidget* Widget, TZOGDropTarget* Target)
{
  // Keeps at most one bridge per surface. Without it a second registration would leave two
  // filters, and BridgeOf would find only one of them.
  RevokeDragDrop(Widget);
  QWidget* W = DropSurface(Widget);
  auto* B = new TDropTargetBridge(W, Target);
  W->installEventFilter(B);
  W->setAcceptDrops(true);
}

void RevokeDragDrop(QWidget* Widget)
{
  QWidget* W = DropSurface(Widget);
  // A widget that was never registered keeps its accept-drops setting.
  if (TDropTargetBridge* B = BridgeOf(W)) {
    W->removeEventFilter(B);
    delete B;
    W->setAcceptDrops(false);
  }
}

// ---------------------------------------------------------------- drop source

TZOGDropSource::~TZOGDropSource() = default;

int32_t TZOGDropSource::QueryContinueDrag(bool EscapePressed, int32_t KeyState)
{
  int32_t Result = S_OK;
  // Escape is tested first, so it cancels even if the button is released at the same moment.
  if (EscapePressed) {
    DragDropStop();
    Result = DRAGDROP_S_CANCEL;
  } else if (!(KeyState & MK_LBUTTON)) {
    DragDropStop();
    Result = DRAGDROP_S_DROP;
  }
  QueryDrag();
  return Result;
}

int32_t TZOGDropSource::GiveFeedback(int32_t Effect)
{
  // Only the latest feedback counts. It is stored before the hook runs, and RunDrag reads it
  // through NoAccept once the loop has ended.
  FNoAccept = Effect == DROPEFFECT_NONE;
  CurrentEffect(Effect);
  return DRAGDROP_S_USEDEFAULTCURSORS;
}

void SetDoDragDrop(TDoDragDrop Loop) { GDoDragDrop = std::move(Loop); }

namespace {

// Qt's drag loop: the feedback follows the target's answers; the end is a
// drop when a target took it, else a cancel (Escape, or no taker).
int32_t QtDoDragDrop(TSourceDataObject* Data, TZOGDropSource* Source, int32_t Allowed, int32_t& Effect)
{
  QWidget* From = QApplication::widgetAt(QCursor::pos());
  // With no widget of this program under the mouse, the active window becomes the drag's parent,
  // and failing that the application object.
  if (!From)
    From = QApplication::activeWindow();
  auto* Drag = new QDrag(From ? static_cast<QObject*>(From) : qApp);
  Drag->setMimeData(Data);
  // The mask keeps the copy, move and link bits. Qt's TargetMoveAction, 0x8002, is thus reported
  // as plain move, 2.
  ConnectGuarded(Drag, &QDrag::actionChanged, Drag,
                 [Source](Qt::DropAction A) { Source->GiveFeedback(static_cast<int32_t>(A) & 7); });
  // Qt tells the source nothing while the mouse moves; asking it on a short
  // beat, as the system's loop does, lets what it shows follow the mouse.
  QTimer Follow;
  Follow.setInterval(20);
  // The fixed arguments say "no Escape, button held", so each beat returns S_OK and merely runs
  // QueryDrag; it cannot end the drag.
  ConnectGuarded(&Follow, &QTimer::timeout, &Follow, [Source] { Source->QueryContinueDrag(false, MK_LBUTTON); });
  Follow.start();
  const Qt::DropAction Done = Drag->exec(static_cast<Qt::DropActions>(Allowed));
  Follow.stop();
  Effect = static_cast<int32_t>(Done) & 7;
  // The final result replaces the last feedback given during the drag, so NoAccept reflects how
  // the drop really ended.
  Source->GiveFeedback(Effect);
  // Key state 0 stands for the released button. An effect of none is passed as Escape and gives
  // the cancel code, any other effect the drop code; DragDropStop runs once either way.
  return Source->QueryContinueDrag(Effect == DROPEFFECT_NONE, 0);
}

int32_t RunDrag(TZOGDropSource* Source, TSourceDataObject* Data, int32_t Allowed, int32_t& Effect)
{
  // Must come before the drag starts, because formats() leaves out types without an identifier.
  RegisterFormats();
  int32_t R;
  if (GDoDragDrop) {
    // A replacement loop does not take over the data; it is freed here when the loop returns, so
    // the loop must not keep the pointer.
    std::unique_ptr<TSourceDataObject> Owned(Data);
    R = GDoDragDrop(Data, Source, Allowed, Effect);
  } else {
    R = QtDoDragDrop(Data, Source, Allowed, Effect); // the drag owns the data
  }
  // A refusal in the last feedback overrides the loop's answer, so a replacement loop has to
  // report through GiveFeedback for this to be meaningful.
  return Source->NoAccept() ? DRAGDROP_S_CANCEL : R;
}

} // namespace

int32_t StartTextDoDragDrop(TZOGDropSource* Source, const String& Text, const String& RTF, TStream* Cells,
                            int32_t Allowed, int32_t& Effect)
{
  // Column -1 marks the drag as having no column.
  return RunDrag(Source, new TSourceDataObject(Text, RTF, -1, Cells), Allowed, Effect);
}

int32_t StartColDoDragDrop(TZOGDropSource* Source, int32_t Col, int32_t Allowed, int32_t& Effect)
{
  return RunDrag(Source, new TSourceDataObject(String(), String(), Col, nullptr), Allowed, Effect);
}

} // namespace zogdd
