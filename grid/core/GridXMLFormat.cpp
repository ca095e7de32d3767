// Record-list XML export and import.
#include "grid/core/GridXMLFormat.h"

#include "grid/core/ZurEvoderOzod.h"

#include "grid/core/GridSaveRange.h"

#include "grid/core/GridFileProgress.h"
#include "grid/core/GridFileRead.h"
#include "platform/XmlDocument.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"
#include "rtl/Numbers.h"
#include "rtl/Strings.h"

#include <QScopeGuard>

#include <algorithm>
#include <functional>

namespace gridxml {

// The bytes of the file in the encoding the declaration names. A character
// that encoding cannot hold goes as a character reference, which every
// XML reader decodes the same whatever the encoding; an encoding this
// writer does not know gets ASCII, which all the common ones share.
class TXmlEncoder {
public:
  explicit TXmlEncoder(const String& Name)
  {
    const String N = Name.trimmed().toLower();
    if (N == u"utf-8" || N == u"utf8")
      FKind = Utf8;
    else if (N == u"utf-16" || N == u"utf-16le")
      FKind = Utf16;
    else if (N == u"iso-8859-1" || N == u"latin1" || N == u"iso8859-1")
      FKind = Latin1;
    else if (N == u"windows-1252" || N == u"cp1252")
      FKind = Ansi;
    else
      FKind = Ascii;
  }

  QByteArray Start() const { return FKind == Utf16 ? QByteArray("\xFF\xFE", 2) : QByteArray(); }

  // Markup and text, already escaped; only the characters outside the
  // encoding are turned into references here.
  QByteArray Encode(const String& S) const
  {
    switch (FKind) {
    case Utf8:
      return S.toUtf8();
    case Utf16:
      return QByteArray(reinterpret_cast<const char*>(S.utf16()), S.size() * 2);
    default:
      break;
    }
    QByteArray Out;
    Out.reserve(S.size());
    const QList<uint> Codes = S.toUcs4();
    for (const uint C : Codes) {
      if (Holds(C)) {
        Out += FKind == Ansi ? ToAnsi(QString::fromUcs4(reinterpret_cast<const char32_t*>(&C), 1))
                             : QByteArray(1, static_cast<char>(C));
      } else {
        Out += "&#" + QByteArray::number(C) + ";";
      }
    }
    return Out;
  }

private:
  bool Holds(uint C) const
  {
    if (C < 0x80)
      return true;
    if (FKind == Latin1)
      return C <= 0xFF && C >= 0xA0;
    if (FKind == Ansi) {
      const String S = QString::fromUcs4(reinterpret_cast<const char32_t*>(&C), 1);
      return FromAnsi(ToAnsi(S)) == S;
    }
    return false;
  }
  enum { Utf8, Utf16, Latin1, Ansi, Ascii } FKind;
};

String EscapeXmlText(String S)
{
  S.replace(u'&', QStringLiteral("&amp;"));
  S.replace(u'>', QStringLiteral("&gt;"));
  S.replace(u'<', QStringLiteral("&lt;"));
  S.replace(u'"', QStringLiteral("&quot;"));
  String Out;
  Out.reserve(S.size());
  for (const QChar Ch : S) {
    if (Ch == u'\r')
      Out += QStringLiteral("&#13;"); // a reader would fold a raw CR LF into LF
    else if (Ch.unicode() < 0x20 && Ch != u'\n' && Ch != u'\t')
      Out += QChar(0xFFFD); // no XML 1.0 document may hold these, not even as references
    else
      Out += Ch;
  }
  return Out;
}

// The reader has decoded every reference already; decoding "&lt;" again
// would turn a cell's literal "&lt;" into "<". Only the "$amp;" that older
// writers put for an ampersand is read back as one.
String UnescapeXmlText(String S)
{
  S.replace(QStringLiteral("$amp;"), QStringLiteral("&"));
  return S;
}

} // namespace gridxml

void TGridXMLFormat::SaveToXML(const String& FileName, const String& ListDescr, const String& RecordDescr,
                               TStringList* FieldDescr, bool ExportEmptyCells)
{
  using namespace gridxml;
  // The file is begun first, so that a place it cannot go is told before
  // the export starts; it takes the old one's place only once whole.
  TReplacingFile F;
  if (!F.Open(FileName))
    throw ERurGridError(QStringLiteral("Cannot Create file ") + FileName + QStringLiteral(". ") +
                        SysErrorMessage(errno));
  const TXmlEncoder Enc(Grid.XMLEncoding());
  QByteArray Out = Enc.Start();
  const auto Line = [&](const String& S) { Out += Enc.Encode(S + QStringLiteral("\r\n")); };
  Line(QStringLiteral("<?xml version=\"1.0\" encoding=\"") + Grid.XMLEncoding() + QStringLiteral("\" ?>"));
  Line(u'<' + ListDescr + u'>');
  const TGridSaveRange Range(Grid);
  const int32_t C0 = Range.FirstCol;
  const int32_t R0 = Range.FirstRow;
  TGridFileProgress Progress(Grid);
  Grid.ExportNotification(esExportStart, R0);
  for (int32_t R = R0; R <= Range.LastRow; ++R) {
    Grid.ExportNotification(esExportNextRow, R);
    Line(u'<' + RecordDescr + u'>');
    for (int32_t C = C0; C <= Range.LastCol; ++C) {
      const int32_t Real = Range.StoreCol(C);
      if (Grid.IsMergedNonBaseCell(Real, R))
        continue;
      String Text = Grid.SaveCell(Real, R);
      if (Text.isEmpty() && !ExportEmptyCells)
        continue;
      Text = EscapeXmlText(Text);
      // The empty-cell mark goes as it stands: two quote characters.
      if (Text.isEmpty() && Grid.QuoteEmptyCells())
        Text = QStringLiteral("\"\"");
      const int32_t Offset = Real - C0;
      const String Tag = FieldDescr && Offset >= 0 && Offset < FieldDescr->Count()
                             ? FieldDescr->Strings(Offset)
                             : QStringLiteral("FIELD") + IntToStr(Offset);
      Line(u'<' + Tag + u'>' + Text + QStringLiteral("</") + Tag + u'>');
    }
    Line(QStringLiteral("</") + RecordDescr + u'>');
    Progress.Report(R, Grid.GetSaveEndRow() - R0);
  }
  Line(QStringLiteral("</") + ListDescr + u'>');
  Grid.ExportNotification(esExportDone, -1);
  if (!F.Write(Out.constData(), static_cast<size_t>(Out.size())) || !F.Commit())
    throw EInOutError(QStringLiteral("I/O error writing ") + FileName + QStringLiteral(". ") + SysErrorMessage(errno),
                      29);
}

void TGridXMLFormat::LoadFromXML(const String& FileName, bool LevelToRow, bool LoadFieldDescr)
{
  using namespace gridxml;
  QByteArray Data;
  try {
    Data = ReadGridFile(FileName, GridXmlFileMaxBytes);
  } catch (const EFOpenError& E) {
    throw Exception(GridFileRefusal(FileName, QStringLiteral("XML file not found"), E));
  }
  TXmlDocument Doc;
  if (!Doc.LoadFromBytes(Data))
    throw Exception(QStringLiteral("XMLDOM Parsing error %1 on line %2").arg(Doc.ErrorCode()).arg(Doc.ErrorLine()));

  const bool Headers = Grid.SaveFixedCells() || Grid.SaveFixedRows();
  const int32_t ColBase = Grid.GetSaveStartCol();
  const int32_t RowBase = !Headers || LoadFieldDescr ? Grid.FixedRows() : 0;
  int32_t HighCol = ColBase, HighRow = RowBase;
  int32_t RowCounter = 0, ColCounter = 0;

  // The cell the cursor is on, made to exist; false when the cursor stands
  // above the grid (a first level that makes no row of its own). The grid
  // grows by doubling, as each growth costs its whole width or height; the
  // exact counts are set at the end.
  const auto Cover = [&]() {
    const int32_t C = ColBase + ColCounter;
    const int32_t R = RowBase + RowCounter;
    if (R < 0)
      return false;
    const auto Doubled = [](int32_t Needed, int32_t Count) {
      return static_cast<int32_t>(std::min<int64_t>(std::max<int64_t>(Needed, 2 * int64_t(Count)), INT32_MAX));
    };
    if (Grid.ColCount() <= C)
      Grid.SetColCount(Doubled(C + 1, Grid.ColCount()));
    if (Grid.RowCount() <= R)
      Grid.SetRowCount(Doubled(R + 1, Grid.RowCount()));
    HighCol = std::max(HighCol, C);
    HighRow = std::max(HighRow, R);
    return true;
  };
  const auto Header = [&](const String& Name) {
    const int32_t C = ColBase + ColCounter;
    if (Headers && Grid.GetGridCell(C, 0).isEmpty())
      Grid.SetGridCell(C, 0, Name);
  };

  std::function<void(const TXmlNode&, int32_t)> LoadChildNodes = [&](const TXmlNode& Node, int32_t Depth) {
    bool Stepped = false;
    if (!Node.Attributes().empty()) {
      for (const auto& [Name, Value] : Node.Attributes()) {
        if (Cover()) {
          Header(Name);
          Grid.LoadCell(ColBase + ColCounter, RowBase + RowCounter, UnescapeXmlText(Value));
        }
        ++ColCounter;
      }
      if (LevelToRow) {
        ++RowCounter;
        ColCounter = Depth;
        Stepped = true;
      }
    }
    if (Node.ChildCount() > 1) {
      if (LevelToRow && !Stepped) {
        ++RowCounter;
        ColCounter = 0;
      }
      for (int32_t I = 0; I < Node.ChildCount(); ++I)
        LoadChildNodes(*Node.Child(I), Depth + 1);
    } else if (Node.ChildCount() == 0) {
      if (Cover())
        Grid.LoadCell(ColBase + ColCounter, RowBase + RowCounter, String());
      ++ColCounter;
    } else {
      if (Cover()) {
        if (LoadFieldDescr)
          Header(Node.NodeName());
        String Text = UnescapeXmlText(Node.Text());
        if (Grid.QuoteEmptyCells() && Text == QStringLiteral("\"\""))
          Text.clear();
        Grid.LoadCell(ColBase + ColCounter, RowBase + RowCounter, Text);
      }
      ++ColCounter;
    }
  };

  const TXmlNode& Root = *Doc.DocumentElement();
  Grid.BeginUpdate();
  {
    const auto End = qScopeGuard([this] { Grid.EndUpdate(); });
    for (int32_t I = 0; I < Root.ChildCount(); ++I) {
      const TXmlNode& Child = *Root.Child(I);
      ColCounter = 0;
      if (LevelToRow && I == 0 && Child.Attributes().empty())
        RowCounter = -1;
      LoadChildNodes(Child, 1);
      if (!LevelToRow)
        ++RowCounter;
    }
  }
  Grid.SetColCount(HighCol + 1);
  Grid.SetRowCount(HighRow + 1);
  Grid.CellsLoaded();
}
