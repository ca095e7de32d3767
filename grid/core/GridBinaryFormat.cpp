// The binary grid stream: the grid's lossless record format for a
// rectangle of cells (binary grid file, the "TZurEvoderOzod Cells"
// clipboard format, drag and drop of cells between grids).
#include "grid/core/GridBinaryFormat.h"

#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/CellKindHandlers.h"
#include "grid/core/CellKinds.h"

#include "grid/base/ZogDragDrop.h"

#include "grid/base/CellProperties.h"
#include "grid/base/FilePicture.h"
#include "grid/base/GridBehaviour.h"
#include "grid/base/IntList.h"
#include "grid/core/CellNode.h"
#include "grid/core/GridCellIO.h"
#include "grid/core/GridFileProgress.h"
#include "grid/core/GridFileRead.h"
#include "platform/Bitmap.h"
#include "platform/Canvas.h"
#include "platform/Clipbrd.h"
#include "platform/Filer.h"
#include "platform/Graphics.h"
#include "platform/ImgList.h"
#include "rtl/Exceptions.h"
#include "rtl/Numbers.h"
#include "rtl/Streams.h"
#include "rtl/StringList.h"

#include <QScopeGuard>

#include <cstring>
#include <functional>
#include <limits>
#include <memory>

namespace gridbinstream {

// Widths and heights are kept in 16 bits.
constexpr int32_t MaxCellSize = std::numeric_limits<int16_t>::max();
// The least a cell record can take: "TPF0", the length byte and the 11
// bytes of "TGridCellIO", the empty name and the two list ends. A full-grid
// stream holds one per cell, which bounds the size it may give the grid.
constexpr int64_t MinCellRecordBytes = 4 + 1 + 11 + 1 + 2;

void WriteRecord(TStream& Stream, TComponent* Rec)
{
  TWriter Writer(Stream, 4096);
  Writer.WriteRootComponent(Rec);
}

// One record into Rec. The stream is untrusted: no component may be
// created from it, and a control the record names that cannot be found
// is left unset rather than failing the load.
void ReadRecord(TStream& Stream, TComponent* Rec)
{
  TReader Reader(Stream, 4096);
  Reader.SetMaxComponents(0);
  Reader.OnError = [](TReader*, const String& Message, bool& Handled) {
    Handled = Message.contains(QStringLiteral("CellProperties.Control:"));
  };
  Reader.ReadRootComponent(Rec);
  Rec->SetName(String());
}

// The class name of the record at the stream's position (empty when none
// is there); the position stays.
String NextRecordClass(TStream& Stream)
{
  const int64_t Mark = Stream.Position();
  const auto Back = qScopeGuard([&] { Stream.SetPosition(Mark); });
  char Head[5];
  if (Stream.Read(Head, 5) != 5 || std::memcmp(Head, "TPF0", 4) != 0)
    return String();
  const auto Length = static_cast<uint8_t>(Head[4]);
  QByteArray Name(Length, '\0');
  if (Length > 0 && Stream.Read(Name.data(), Length) != Length)
    return String();
  return QString::fromUtf8(Name);
}

String JoinSizes(int32_t From, int32_t To, const std::function<int32_t(int32_t)>& Size)
{
  String S;
  for (int32_t I = From; I <= To; ++I) {
    if (I > From)
      S += u',';
    S += IntToStr(Size(I));
  }
  return S;
}

// Count sizes from a comma list: the list must hold at least Count items
// ("List index out of bounds" otherwise) and each must be an integer (the
// conversion error otherwise). Checked before the grid is touched.
std::vector<int32_t> SplitSizes(const String& List, int32_t Count)
{
  TStringList L;
  L.SetCommaText(List);
  if (L.Count() < Count)
    RaiseListIndexError(L.Count());
  std::vector<int32_t> Sizes(static_cast<size_t>(Count));
  for (int32_t I = 0; I < Count; ++I)
    Sizes[static_cast<size_t>(I)] = StrToInt(L[I]);
  return Sizes;
}

// A graphic followed by the data record of its object.
bool HasDataRecord(TCellType T) { return CellKindOf(T).WriteData != nullptr; }

// An empty record of the data record class ClassName; nullptr for any
// other class.
std::unique_ptr<TComponent> MakeDataRecord(const String& ClassName)
{
  using TMaker = std::unique_ptr<TComponent> (*)();
  static const std::pair<const char*, TMaker> Kinds[] = {
      {"TGridBMPIO", [] { return std::unique_ptr<TComponent>(new TGridBMPIO(nullptr)); }},
      {"TGridIconIO", [] { return std::unique_ptr<TComponent>(new TGridIconIO(nullptr)); }},
      {"TGridSLIO", [] { return std::unique_ptr<TComponent>(new TGridSLIO(nullptr)); }},
      {"TGridPicIO", [] { return std::unique_ptr<TComponent>(new TGridPicIO(nullptr)); }},
      {"TGridFilePicIO", [] { return std::unique_ptr<TComponent>(new TGridFilePicIO(nullptr)); }},
  };
  for (const auto& [Name, Make] : Kinds) {
    if (ClassName == QLatin1String(Name))
      return Make();
  }
  return nullptr;
}

} // namespace gridbinstream

void TGridBinaryFormat::SaveRectToBinStream(const TRect& Rect, TStream& Stream, bool SaveHidden)
{
  using namespace gridbinstream;
  const int32_t Hidden = SaveHidden ? Grid.NumHiddenColumns() : 0;
  const int32_t Left = Rect.Left;
  const int32_t Top = Rect.Top;
  const int32_t Right = Rect.Right + Hidden;
  const int32_t Bottom = Rect.Bottom;
  // Wrapping a larger index into 16 bits would put the cell elsewhere on
  // reading.
  if (Left < 0 || Top < 0 || Right > GridCellIOMaxIndex || Bottom > GridCellIOMaxIndex)
    throw ERurGridError(QStringLiteral("Cells beyond column or row %1 cannot be saved in the grid's binary format")
                            .arg(GridCellIOMaxIndex));

  TGridPropIO PropIO(nullptr);
  TGridCellIO CellIO(nullptr);
  TGridCellPropIO CellPropIO(nullptr, &Grid);
  TGridGraphicIO GraphicIO(nullptr);

  PropIO.SetRowCount(Bottom - Top + 1);
  PropIO.SetColCount(Right - Left + 1);
  if (Grid.SaveFixedCells())
    PropIO.SetFullGrid(Grid.RowCount() == PropIO.RowCount() && Grid.ColCount() == PropIO.ColCount());
  else
    PropIO.SetFullGrid(Grid.RowCount() - Grid.FixedRows() == PropIO.RowCount() &&
                       Grid.ColCount() - Grid.FixedCols() == PropIO.ColCount());
  // The window's identity, as paste compares it with its own.
  PropIO.SetID(static_cast<int32_t>(reinterpret_cast<uintptr_t>(Grid.Handle()) & 0x7FFFFFFF));
  PropIO.SetColWidths(
      JoinSizes(Left, Right, [&](int32_t C) { return Hidden > 0 ? Grid.AllColWidths(C) : Grid.ColWidths(C); }));
  PropIO.SetRowHeights(JoinSizes(Top, Bottom, [&](int32_t R) { return Grid.RowHeights(R); }));
  WriteRecord(Stream, &PropIO);
  const int32_t LogPixelsY = Grid.Canvas()->Font()->PixelsPerInch();

  const bool Notify = Top != Bottom;
  if (Notify)
    Grid.ExportNotification(esExportStart, Top);
  TGridFileProgress Progress(Grid);
  for (int32_t R = Top; R <= Bottom; ++R) {
    if (Notify)
      Grid.ExportNotification(esExportNextRow, R);
    for (int32_t C = Left; C <= Right; ++C) {
      const int32_t S = SaveHidden ? C : Grid.RealColIndex(C);
      CellIO.SetCol(C);
      CellIO.SetRow(R);
      // The text as it stands: a number made locale-neutral here could not
      // be told from a text of the same characters when read ("1,5" with
      // its comma taken for a thousands separator became "15").
      CellIO.SetCell(Grid.GetCellEx(S, R));
      CellIO.SetHasProp(Grid.HasCellProperties(S, R));
      WriteRecord(Stream, &CellIO);
      if (!CellIO.HasProp())
        continue;

      TCellProperties* Props = Grid.GetCellProperties(S, R);
      TCellProperties* Rec = CellPropIO.CellProperties();
      CopyWholeCellProperties(*Rec, *Props);
      Rec->SetFontSize(-MulDiv(Props->FontSize(), 72, LogPixelsY));
      const TCellType Type = Grid.GetCellType(S, R);
      TCellGraphic* G = Grid.GetCellGraphic(S, R);
      bool HasGraphic = Type != ctEmpty && G;
      // An image the grid made and owns for the cell is not written; one the
      // application placed there is.
      if (HasGraphic && HasDataRecord(Type))
        HasGraphic = !G->CellCreated();
      CellPropIO.SetHasGraphic(HasGraphic);
      WriteRecord(Stream, &CellPropIO);
      if (!HasGraphic)
        continue;

      TBaseCellGraphic* GRec = GraphicIO.CellGraphic();
      GRec->SetCellText(String());
      GRec->Assign(G);
      if (!G->CellComment().isEmpty()) {
        if (Type == ctPicture) {
          GRec->SetCellText(G->CellComment());
        } else {
          GRec->SetCellType(ctComment);
          GRec->SetCellText(G->CellComment());
          GRec->SetCellIndex(static_cast<int32_t>(G->CommentColor()));
        }
      }
      WriteRecord(Stream, &GraphicIO);
      if (const auto WriteData = CellKindOf(Type).WriteData) {
        TCellStreaming Data{Grid, Stream, G, S, R, false, nullptr};
        (Data.*WriteData)();
      }
    }
    Progress.Report(R, Bottom - Top);
  }
  if (Notify)
    Grid.ExportNotification(esExportDone, -1);
}

void TGridBinaryFormat::SaveToBinStream(TStream& Stream)
{
  SaveRectToBinStream(TRect{Grid.GetSaveStartCol(), Grid.GetSaveStartRow(), Grid.GetSaveEndCol(), Grid.GetSaveEndRow()},
                      Stream, Grid.SaveHiddenCells());
}

void TGridBinaryFormat::SaveToBinFile(const String& FileName)
{
  TMemoryStream Data;
  SaveToBinStream(Data);
  Data.SaveToFile(FileName);
}

void TGridBinaryFormat::LoadAtPointFromBinStream(const TPoint& Point, TStream& Stream)
{
  CheckBinStream(Stream);
  PlaceBinStream(Point, Stream);
}

void TGridBinaryFormat::PlaceBinStream(const TPoint& Point, TStream& Stream)
{
  using namespace gridbinstream;
  TGridPropIO PropIO(nullptr);
  TGridCellIO CellIO(nullptr);
  TGridCellPropIO CellPropIO(nullptr, &Grid);
  TGridGraphicIO GraphicIO(nullptr);

  ReadRecord(Stream, &PropIO);
  if (PropIO.FullGrid()) {
    const int32_t Cols = PropIO.ColCount();
    const int32_t Rows = PropIO.RowCount();
    if (Cols <= 0 || Rows <= 0)
      throw EReadError(QStringLiteral("Stream read error"));
    const std::vector<int32_t> Widths = SplitSizes(PropIO.ColWidths(), Cols);
    const std::vector<int32_t> Heights = SplitSizes(PropIO.RowHeights(), Rows);
    if (int64_t(Cols) * Rows > (Stream.Size() - Stream.Position()) / MinCellRecordBytes)
      throw EReadError(QStringLiteral("Stream read error"));
    Grid.Clear();
    Grid.SetRowCount(Rows);
    Grid.SetColCount(Cols);
    for (int32_t C = 0; C < Cols; ++C) {
      if (Widths[static_cast<size_t>(C)] >= 0 && Widths[static_cast<size_t>(C)] <= MaxCellSize)
        Grid.SetColWidths(C, Widths[static_cast<size_t>(C)]);
    }
    for (int32_t R = 0; R < Rows; ++R) {
      if (Heights[static_cast<size_t>(R)] >= 0 && Heights[static_cast<size_t>(R)] <= MaxCellSize)
        Grid.SetRowHeights(R, Heights[static_cast<size_t>(R)]);
    }
  }
  const int32_t LogPixelsY = Grid.Canvas()->Font()->PixelsPerInch();

  TGridFileProgress Progress(Grid);
  bool First = true;
  int32_t OriginCol = 0;
  int32_t OriginRow = 0;
  int32_t LastRow = -1;
  while (Stream.Position() < Stream.Size() - 1) {
    ReadRecord(Stream, &CellIO);
    if (First && !PropIO.FullGrid()) {
      OriginCol = CellIO.Col();
      OriginRow = CellIO.Row();
    }
    First = false;
    const int32_t TargetCol = Point.X + CellIO.Col() - OriginCol;
    const int32_t TargetRow = Point.Y + CellIO.Row() - OriginRow;
    // A cell beyond the grid is read (its records must be passed) but
    // not placed.
    const bool Inside = TargetCol >= 0 && TargetCol < Grid.ColCount() && TargetRow >= 0 && TargetRow < Grid.RowCount();
    const int32_t Col = Inside ? Grid.RealColIndex(TargetCol) : -1;
    if (Inside)
      Grid.SetCellEx(Col, TargetRow, CellIO.Cell());
    if (TargetRow != LastRow) {
      LastRow = TargetRow;
      Progress.Report(TargetRow, Grid.RowCount());
    }

    if (CellIO.HasProp()) {
      TCellProperties* Rec = CellPropIO.CellProperties();
      TCellProperties* Props = Inside ? Grid.GetCellProperties(Col, TargetRow) : nullptr;
      if (Props)
        CopyWholeCellProperties(*Rec, *Props);
      // What the writer leaves out at its default is that default, not the
      // previous cell's value.
      Rec->SetFontName(String());
      Rec->SetControl(nullptr);
      ReadRecord(Stream, &CellPropIO);
      if (Props) {
        Rec->SetOwnerCol(Col);
        Rec->SetOwnerRow(TargetRow);
        Rec->SetFontSize(-MulDiv(Rec->FontSize(), LogPixelsY, 72));
        CopyWholeCellProperties(*Props, *Rec);
      }

      if (CellPropIO.HasGraphic()) {
        TBaseCellGraphic* GRec = GraphicIO.CellGraphic();
        const TBaseCellGraphic Blank;
        GRec->Assign(const_cast<TBaseCellGraphic*>(&Blank));
        GRec->SetCellCheckBoxState(cbUnchecked);
        ReadRecord(Stream, &GraphicIO);
        TCellGraphic* G = Inside ? Grid.CreateCellGraphic(Col, TargetRow) : nullptr;
        TCellGraphic Dropped;
        if (!G)
          G = &Dropped;
        G->Assign(GRec);
        G->SetCellCheckBoxState(GRec->CellCheckBoxState());
        if (G->CellType() == ctComment) {
          G->SetCellType(ctNone);
          G->SetCellComment(G->CellText());
          G->SetCommentColor(static_cast<TColor>(G->CellIndex()));
          G->SetCellText(String());
          // A commented image cell is followed by its image's record,
          // which a comment cell has no use for.
          if (const std::unique_ptr<TComponent> Skipped = MakeDataRecord(NextRecordClass(Stream)))
            ReadRecord(Stream, Skipped.get());
        }
        // The cell's object outlives a dropped cell's graphic only in the
        // keep list, never in a record that goes out of scope.
        const auto Keep = [&](TObject* Obj) {
          if (G != &Dropped)
            Grid.FBinCellObjects.emplace_back(Obj);
          else
            delete Obj;
        };
        if (const auto ReadData = CellKindOf(G->CellType()).ReadData) {
          TCellStreaming Data{Grid, Stream, G, Col, TargetRow, G == &Dropped, Keep};
          (Data.*ReadData)();
        }
        if (G == &Dropped)
          G->SetCellType(ctNone);
      }
    }
    CellIO.SetCell(String());
  }
}

void TGridBinaryFormat::LoadFromBinStream(TStream& Stream)
{
  LoadAtPointFromBinStream(TPoint{0, 0}, Stream);
  Grid.FNodes->CountNodes();
  if (Grid.FNodes->NodeCount() > 0)
    Grid.RepaintCol(0);
}

void TGridBinaryFormat::LoadFromBinFile(const String& FileName)
{
  TBytesStream Data(ReadGridFile(FileName));
  LoadFromBinStream(Data);
  Grid.CellsLoaded();
}

void TGridBinaryFormat::ReadBinStreamHead(TStream& Stream, TGridPropIO& PropIO)
{
  gridbinstream::ReadRecord(Stream, &PropIO);
  if (PropIO.ColCount() <= 0 || PropIO.RowCount() <= 0 || PropIO.ColCount() > GridCellIOMaxIndex + 1 ||
      PropIO.RowCount() > GridCellIOMaxIndex + 1)
    throw EReadError(QStringLiteral("Stream read error"));
}

void TGridBinaryFormat::CheckBinStream(TStream& Stream)
{
  const int64_t Mark = Stream.Position();
  const auto Back = qScopeGuard([&] { Stream.SetPosition(Mark); });
  TGridPropIO PropIO(nullptr);
  ReadBinStreamHead(Stream, PropIO);
  Stream.SetPosition(Mark);
  // Every record is read by a scratch grid that places none of them: its
  // cells all lie far outside it, so only a stream that reads to its end
  // gets near this grid.
  TZurEvoderOzod Scratch(nullptr);
  TGridBinaryFormat(Scratch).PlaceBinStream(TPoint{-4 * (GridCellIOMaxIndex + 1), -4 * (GridCellIOMaxIndex + 1)},
                                            Stream);
}

void TGridBinaryFormat::CopyBinFunc(const TRect& Rect)
{
  TBytesStream Data;
  SaveRectToBinStream(Rect, Data, false);
  AddClipboardFormatData(QString::fromLatin1(zogdd::GridCellsMime), Data.Bytes());
}

int32_t TGridBinaryFormat::PasteBinFunc(const QByteArray& Bytes, int32_t ACol, int32_t ARow, int32_t& Cols,
                                        int32_t& Rows)
{
  TBytesStream Data(Bytes);
  TGridPropIO PropIO(nullptr);
  // The stream is read through before the grid changes, so a damaged one
  // neither grows the grid, nor inserts rows, nor leaves a part pasted.
  CheckBinStream(Data);
  ReadBinStreamHead(Data, PropIO);
  Grid.PasteStart();
  const auto Done = qScopeGuard([this] { Grid.PasteDone(); });
  Cols = PropIO.ColCount();
  Rows = PropIO.RowCount();
  const bool Insert = Grid.FNavigation->ClipboardPasteAction() == paInsert;
  if (Grid.FNavigation->AllowClipboardRowGrow() || Grid.FNavigation->AllowClipboardColGrow() || Insert) {
    if (ACol + PropIO.ColCount() >= Grid.ColCount() && Grid.FNavigation->AllowClipboardColGrow())
      Grid.SetColCount(ACol + PropIO.ColCount());
    if (ARow + PropIO.RowCount() >= Grid.RowCount() && Grid.FNavigation->AllowClipboardRowGrow())
      Grid.SetRowCount(ARow + PropIO.RowCount());
    if (Insert)
      Grid.InsertRows(ARow, PropIO.RowCount());
  }
  Data.SetPosition(0);
  PlaceBinStream(TPoint{ACol, ARow}, Data);
  const TRect Pasted{ACol, ARow, ACol + PropIO.ColCount() - 1, ARow + PropIO.RowCount() - 1};
  const int32_t Own = static_cast<int32_t>(reinterpret_cast<uintptr_t>(Grid.Handle()) & 0x7FFFFFFF);
  Grid.PasteNotify(PropIO.ID() == Own ? Grid.ClipTopLeft() : TPoint{-1, -1}, Pasted, Grid.ClipLastOp());
  return PropIO.ColCount() * PropIO.RowCount();
}

// ---------------------------------------------------------------- the data records of the cell kinds

void TCellStreaming::WriteBitmap()
{
  TGridBMPIO Data(nullptr);
  Data.Bitmap()->Assign(dynamic_cast<TBitmap*>(G->CellBitmap()));
  gridbinstream::WriteRecord(Stream, &Data);
}

void TCellStreaming::WriteIcon()
{
  TGridIconIO Data(nullptr);
  Data.Icon()->Assign(dynamic_cast<TBitmap*>(G->CellIcon()));
  gridbinstream::WriteRecord(Stream, &Data);
}

void TCellStreaming::WriteRadio()
{
  TGridSLIO Data(nullptr);
  if (const auto* Choices = dynamic_cast<const TStringList*>(G->CellBitmap()))
    Data.Strings()->Assign(*Choices);
  gridbinstream::WriteRecord(Stream, &Data);
}

void TCellStreaming::WriteImages()
{
  TGridSLIO Data(nullptr);
  if (const TIntList* Images = G->Images())
    Data.Strings()->SetCommaText(Images->StrValue());
  gridbinstream::WriteRecord(Stream, &Data);
}

void TCellStreaming::WritePicture()
{
  TGridPicIO Data(nullptr);
  Data.Picture()->Assign(dynamic_cast<TPicture*>(G->CellBitmap()));
  gridbinstream::WriteRecord(Stream, &Data);
}

void TCellStreaming::WriteFilePicture()
{
  TGridFilePicIO Data(nullptr);
  if (auto* P = dynamic_cast<TFilePicture*>(G->CellBitmap()))
    Data.Picture()->Assign(P);
  gridbinstream::WriteRecord(Stream, &Data);
}

namespace gridbinstream {

// The object of a data record of class TIO, read from the stream and
// copied into a new TObject of its own, placed in the object slot (or by
// Place) unless the cell is dropped, and kept or freed.
template <typename TIO, typename TObj, typename TSource>
void ReadObject(TCellStreaming& S, TSource* (TIO::*Source)() const, void (TBaseCellGraphic::*Place)(TObject*))
{
  TIO Data(nullptr);
  ReadRecord(S.Stream, &Data);
  auto* O = new TObj();
  O->Assign((Data.*Source)());
  (S.G->*Place)(!S.Dropped ? O : nullptr);
  S.Keep(O);
}

} // namespace gridbinstream

void TCellStreaming::ReadBitmap()
{
  gridbinstream::ReadObject<TGridBMPIO, TBitmap>(*this, &TGridBMPIO::Bitmap, &TBaseCellGraphic::SetCellBitmap);
}

void TCellStreaming::ReadIcon()
{
  gridbinstream::ReadObject<TGridIconIO, TIcon>(*this, &TGridIconIO::Icon, &TBaseCellGraphic::SetCellIcon);
}

void TCellStreaming::ReadRadio()
{
  TGridSLIO Data(nullptr);
  gridbinstream::ReadRecord(Stream, &Data);
  auto* Choices = new TStringList();
  Choices->Assign(*Data.Strings());
  G->SetCellBitmap(!Dropped ? Choices : nullptr);
  Keep(Choices);
}

void TCellStreaming::ReadImages()
{
  TGridSLIO Data(nullptr);
  gridbinstream::ReadRecord(Stream, &Data);
  // Converted for a dropped cell too: the read-through check of a stream
  // must fail where placing it would, before the grid is touched.
  auto Images = std::make_unique<TIntList>(Col, Row);
  Images->SetStrValue(Data.Strings()->CommaText());
  if (Dropped)
    return;
  TZurEvoderOzod* Owner = &Grid;
  Images->OnChange = [Owner](TObject* S, int32_t C, int32_t R) { Owner->MultiImageChanged(S, C, R); };
  // The record frees its image list itself.
  G->SetCellBitmap(Images.release());
}

void TCellStreaming::ReadPicture()
{
  gridbinstream::ReadObject<TGridPicIO, TPicture>(*this, &TGridPicIO::Picture, &TBaseCellGraphic::SetCellBitmap);
}

void TCellStreaming::ReadFilePicture()
{
  gridbinstream::ReadObject<TGridFilePicIO, TFilePicture>(*this, &TGridFilePicIO::Picture,
                                                          &TBaseCellGraphic::SetCellBitmap);
}
