#pragma once
// Drag and drop of a grid between windows and programs. A drop target reads
// what a drag offers and hands it, by kind and in a fixed order of
// preference, to abstract operations; a drop source follows the drag's
// feedback; a data object offers a grid's text, rich text, a column number
// or a block of cells; two calls start a drag. The grid's own target and
// source derive from the two bases and say what a drop means for cells.
//
// Formats travel as Qt mime data: text as "text/plain", files and URLs as
// "text/uri-list" (local files are files, any other URL a URL), and the
// grid's own formats under their names: "Rich Text Format" (the rich text,
// one byte per character, zero-terminated), "Grid Column" (one 32-bit
// little-endian column index) and "TZurEvoderOzod Cells" (bytes 0-3 the
// stream size n, 4-7 zero, then the n bytes of the cell stream).
//
// Effects are the drop effects' bits: copy 1, move 2, link 4 (Qt's copy,
// move and link actions have the same values). Main thread only.
#include "platform/GraphicsTypes.h"
#include "rtl/Strings.h"
#include "platform/VirtualKeys.h"

#include <QByteArray>
#include <QMimeData>
#include <QStringList>

#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

class QWidget;
class TStream;
class TMemoryStream;
class TStringList;

namespace zogdd {

constexpr int32_t DROPEFFECT_NONE = 0;
constexpr int32_t DROPEFFECT_COPY = 1;
constexpr int32_t DROPEFFECT_MOVE = 2;
constexpr int32_t DROPEFFECT_LINK = 4;

constexpr int32_t S_OK = 0;
constexpr int32_t S_FALSE = 1;
constexpr int32_t E_NOTIMPL = static_cast<int32_t>(0x80004001u);
constexpr int32_t DV_E_FORMATETC = static_cast<int32_t>(0x80040064u);
constexpr int32_t OLE_E_ADVISENOTSUPPORTED = static_cast<int32_t>(0x80040003u);
constexpr int32_t DRAGDROP_S_DROP = 262400;
constexpr int32_t DRAGDROP_S_CANCEL = 262401;
constexpr int32_t DRAGDROP_S_USEDEFAULTCURSORS = 262402;

constexpr uint16_t CF_TEXT = 1;
constexpr uint16_t CF_UNICODETEXT = 13;
constexpr uint16_t CF_HDROP = 15;
constexpr int32_t DVASPECT_CONTENT = 1;
constexpr int32_t TYMED_HGLOBAL = 1;
constexpr int32_t DATADIR_GET = 1;
constexpr int32_t DATADIR_SET = 2;
constexpr int32_t MK_LBUTTON = 1;
constexpr int32_t MK_CONTROL = 8;

// The mime names of the formats.
extern const char* const RTFMime;        // "Rich Text Format"
extern const char* const GridColumnMime; // "Grid Column"
extern const char* const GridCellsMime;  // "TZurEvoderOzod Cells"
extern const char* const URLMime;        // "UniformResourceLocator"

// The registered identifiers of the rich-text, column, cells, URL and URI
// formats: 0 until the first reader registers them (the URL and URI ones
// are registered from the same name and are always equal).
uint16_t CF_RTF();
uint16_t CF_GRIDCOL();
uint16_t CF_GRIDCELLS();
uint16_t CF_URL();
uint16_t CF_URI();
void RegisterFormats();
// The mime name of a format identifier; empty for an unknown one.
QString MimeOfFormat(uint16_t Format);

enum TDropFormat : uint8_t { dfText, dfFile, dfCol, dfRTF, dfURL, dfGridCells, dfURI };
using TDropFormats = uint8_t;
constexpr TDropFormats DropFormatBit(TDropFormat F) { return static_cast<TDropFormats>(1u << F); }

// Rich text is read from drops and given to drags only when this is on
// (off at start).
void SetRTFAware(bool Value);
bool RTFAware();

// Move when Ctrl is not held and the allowed effects hold move, else copy.
int32_t StandardEffect(TShiftState Shift, int32_t Allowed);

// One entry of a format list.
struct TFormatEtc {
  uint16_t cfFormat = 0;
  void* ptd = nullptr;
  int32_t dwAspect = DVASPECT_CONTENT;
  int32_t lindex = -1;
  int32_t tymed = TYMED_HGLOBAL;
};

// The formats a data object of the grid lists: CF_TEXT, CF_UNICODETEXT,
// rich text, then the column and the cells when it holds them.
class TSourceEnumFormatEtc {
public:
  TSourceEnumFormatEtc(bool HasCol, bool HasGridCells);
  // Copies up to N entries on from the current position: S_OK when N were
  // copied, else S_FALSE.
  int32_t Next(int32_t N, std::vector<TFormatEtc>& Entries, int32_t& Fetched);
  // S_FALSE (and the end) past the end.
  int32_t Skip(int32_t N);
  int32_t Reset();
  std::unique_ptr<TSourceEnumFormatEtc> Clone() const;
  int32_t Count() const;

private:
  TFormatEtc Entry(int32_t I) const;
  int32_t FIndex = 0;
  bool FHasCol;
  bool FHasGridCells;
};

// The data a drag of the grid offers. The cell stream is not owned.
class TSourceDataObject : public QMimeData {
public:
  TSourceDataObject(const String& Text, const String& RTF, int32_t Col, TStream* Cells);
  ~TSourceDataObject() override;
  int32_t QueryGetData(const TFormatEtc& Format) const;
  // The block of the format (see the top of this file).
  int32_t GetData(const TFormatEtc& Format, QByteArray& Medium) const;
  // nullptr (E_NOTIMPL) for any direction but DATADIR_GET.
  std::unique_ptr<TSourceEnumFormatEtc> EnumFormatEtc(int32_t Direction) const;
  // The rest of a data object's calls: nothing is delivered into a medium
  // of the caller's or taken from one (DV_E_FORMATETC), there is no
  // canonical format (the output's target device cleared, E_NOTIMPL) and
  // no advise connection (OLE_E_ADVISENOTSUPPORTED, the enumerator
  // cleared).
  int32_t GetDataHere(const TFormatEtc& Format, QByteArray& Medium) const;
  int32_t SetData(const TFormatEtc& Format, const QByteArray& Medium, bool Release);
  int32_t GetCanonicalFormatEtc(const TFormatEtc& In, TFormatEtc& Out) const;
  int32_t DAdvise(const TFormatEtc& Format, int32_t Advf, void* Sink, int32_t& Connection);
  int32_t DUnadvise(int32_t Connection);
  int32_t EnumDAdvise(void*& Enumerator) const;

  QStringList formats() const override;
  bool hasFormat(const QString& MimeType) const override;

protected:
  QVariant retrieveData(const QString& MimeType, QMetaType Type) const override;

private:
  String textdata;
  String rtfdata;
  int32_t scolidx;
  TStream* memstr;
};

// Reads what a received drag offers.
class TEnumFormats {
public:
  // Raises Exception "Cannot get the format enumerator" without data.
  explicit TEnumFormats(const QMimeData* Data);
  ~TEnumFormats();
  bool HasText() const;
  bool HasFile() const;
  bool HasRTF() const;
  bool HasCol() const;
  bool HasURL() const;
  bool HasURI() const;
  bool HasGridCells() const;
  String Text() const;
  // The rich text, one byte per character.
  String RTF() const;
  // -1 when absent.
  int32_t Col() const;
  // A new stream of the n bytes of the cell block; nullptr when absent or
  // when the block holds fewer bytes than its size field says.
  std::unique_ptr<TMemoryStream> Stream() const;
  // The dropped files (cleared first); true when there is any.
  bool SomeFiles(TStringList* List) const;
  String URI() const;
  const TStringList* Files() const;

private:
  std::vector<QUrl> Urls(bool LocalFiles) const;
  const QMimeData* FDataObject;
  std::unique_ptr<TStringList> FFiles;
};

// The base of a drop target. DragEnter, DragOver, DragLeave and Drop are
// what the window's drag events call (RegisterDragDrop); Pt is in screen
// coordinates, Keys the modifier keys held, Effect in: the effects the
// source allows, out: the effect the target answers.
class TZOGDropTarget {
public:
  TZOGDropTarget();
  virtual ~TZOGDropTarget();
  int32_t DragEnter(const QMimeData* Data, TShiftState Keys, const TPoint& Pt, int32_t& Effect);
  int32_t DragOver(TShiftState Keys, const TPoint& Pt, int32_t& Effect);
  int32_t DragLeave();
  int32_t Drop(const QMimeData* Data, TShiftState Keys, const TPoint& Pt, int32_t& Effect);

  bool AcceptText() const { return FAcceptText; }
  void SetAcceptText(bool Value) { FAcceptText = Value; }
  bool AcceptFiles() const { return FAcceptFiles; }
  void SetAcceptFiles(bool Value) { FAcceptFiles = Value; }
  bool AcceptCols() const { return FAcceptCols; }
  void SetAcceptCols(bool Value) { FAcceptCols = Value; }
  bool AcceptURLs() const { return FAcceptURLs; }
  void SetAcceptURLs(bool Value) { FAcceptURLs = Value; }
  TDropFormats DropFormats() const { return FDropFormats; }

protected:
  virtual void DropText(const TPoint& Pt, const String& S) = 0;
  // The stream is freed when the call returns.
  virtual void DropStream(const TPoint& Pt, TMemoryStream* Stream) = 0;
  virtual void DropCol(const TPoint& Pt, int32_t Col) = 0;
  virtual void DropRTF(const TPoint& Pt, const String& S) = 0;
  virtual void DropFiles(const TPoint& Pt, TStringList* Files) = 0;
  virtual void DropURL(const TPoint& Pt, const String& S) = 0;
  virtual void DragMouseMove(const TPoint& Pt, bool& Allow, TDropFormats Formats);
  virtual void DragMouseEnter() = 0;
  virtual void DragMouseLeave() = 0;

  bool FOk = false;
  bool FIsURI = false;
  bool FAcceptText = true;
  bool FAcceptFiles = true;
  bool FAcceptCols = false;
  bool FAcceptURLs = true;
  TDropFormats FDropFormats = 0;
};

// Makes Target receive the drags over Widget (its drop events), until
// RevokeDragDrop or the widget goes. The target is not owned.
void RegisterDragDrop(QWidget* Widget, TZOGDropTarget* Target);
void RevokeDragDrop(QWidget* Widget);

// The base of a drop source.
class TZOGDropSource {
public:
  virtual ~TZOGDropSource();
  // Escape: DragDropStop and DRAGDROP_S_CANCEL; the primary button let go
  // (MK_LBUTTON clear in KeyState): DragDropStop and DRAGDROP_S_DROP; else
  // S_OK. QueryDrag runs after each, before returning.
  int32_t QueryContinueDrag(bool EscapePressed, int32_t KeyState);
  int32_t GiveFeedback(int32_t Effect);
  bool NoAccept() const { return FNoAccept; }

protected:
  virtual void DragDropStop() {}
  virtual void CurrentEffect(int32_t) {}
  virtual void QueryDrag() {}
  bool FNoAccept = false;
};

// The system's drag loop: runs the drag of Data until it ends, telling
// Source; Effect out: the effect of the drop. The default runs a QDrag from
// the widget under the mouse; it can be replaced (nullptr: the default).
using TDoDragDrop =
    std::function<int32_t(TSourceDataObject* Data, TZOGDropSource* Source, int32_t Allowed, int32_t& Effect)>;
void SetDoDragDrop(TDoDragDrop Loop);

// Start a drag of text (with rich text and a cell stream; the stream stays
// the caller's), or of a column. DRAGDROP_S_CANCEL when the last feedback
// said the target refuses, else what the drag loop answered.
int32_t StartTextDoDragDrop(TZOGDropSource* Source, const String& Text, const String& RTF, TStream* Cells,
                            int32_t Allowed, int32_t& Effect);
int32_t StartColDoDragDrop(TZOGDropSource* Source, int32_t Col, int32_t Allowed, int32_t& Effect);

} // namespace zogdd
