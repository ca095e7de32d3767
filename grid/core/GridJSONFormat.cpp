// JSON export.
#include "grid/core/GridJSONFormat.h"

#include "grid/core/ZurEvoderOzod.h"

#include "rtl/StringList.h"

namespace gridjson {

// A JSON string body. Characters outside ASCII go as \u escapes so that the
// 8-bit file holds every character.
String EscapeJson(const String& S)
{
  String Out;
  Out.reserve(S.size() + 2);
  for (const QChar Ch : S) {
    const char16_t U = Ch.unicode();
    switch (U) {
    case u'"':
      Out += QStringLiteral("\\\"");
      break;
    case u'\\':
      Out += QStringLiteral("\\\\");
      break;
    case u'\n':
      Out += QStringLiteral("\\n");
      break;
    case u'\r':
      Out += QStringLiteral("\\r");
      break;
    case u'\t':
      Out += QStringLiteral("\\t");
      break;
    default:
      if (U < 0x20 || U >= 0x7F)
        Out += QStringLiteral("\\u%1").arg(static_cast<uint>(U), 4, 16, QLatin1Char('0'));
      else
        Out += Ch;
    }
  }
  return Out;
}

} // namespace gridjson

void TGridJSONFormat::SaveToJSON(const String& FileName, const String& RecordDescr, TStringList* FieldDescr)
{
  using namespace gridjson;
  const int32_t C0 = Grid.GetSaveStartCol();
  const int32_t C1 = Grid.GetSaveEndCol();
  // Both ends count, so columns 1 to 3 need 3 names. With fewer, no cell is named and all go out
  // as plain strings.
  const bool Named = FieldDescr && FieldDescr->Count() >= C1 - C0 + 1;
  TStringList Lines;
  for (int32_t R = Grid.GetSaveStartRow(); R <= Grid.GetSaveEndRow(); ++R) {
    String Row = QStringLiteral("[");
    for (int32_t C = C0; C <= C1; ++C) {
      if (C > C0)
        Row += u',';
      const String Value = u'"' + EscapeJson(Grid.SaveCell(Grid.RealColIndex(C), R)) + u'"';
      Row += Named ? u'{' + (u'"' + EscapeJson(FieldDescr->Strings(C - C0)) + QStringLiteral("\":")) + Value + u'}'
                   : Value;
    }
    Row += u']';
    if (!RecordDescr.isEmpty())
      Row = QStringLiteral("{\"") + EscapeJson(RecordDescr) + QStringLiteral("\":") + Row + u'}';
    // The first row opens the object and each later one brings its own comma in front, so none is
    // left after the last row.
    Lines.Add(Lines.Count() == 0 ? QStringLiteral("{\"grid\":[") + Row : u',' + Row);
  }
  // With no rows to save the opening is still missing, and the closing line alone would not be
  // JSON.
  if (Lines.Count() == 0)
    Lines.Add(QStringLiteral("{\"grid\":["));
  Lines.Add(QStringLiteral("]}"));
  Lines.SaveToFile(FileName, TTextEncoding::Ansi);
}
