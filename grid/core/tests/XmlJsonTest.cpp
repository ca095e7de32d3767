// Record-list XML and JSON: the lines written, xmllint, Python's
// xml.etree and json reading them back, the declared encodings, and the
// XML reader with element and attribute records.
#include "grid/core/ZurEvoderOzod.h"

#include "rtl/Exceptions.h"
#include "rtl/StringList.h"

#include "grid/core/tests/GridFileTestSupport.h"
#include "grid/core/tests/GridTestSupport.h"
#include "platform/tests/ExternalTool.h"

#include <gtest/gtest.h>

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <memory>
#include <vector>

namespace {

// Texts an exchange must carry: markup characters, a literal entity, two
// lines, accents and a letter outside Latin-1.
const TCellRows XmlAwkward = {
    {"a & b < c", "say \"hi\"", "&lt;kept&gt;"},
    {"two\r\nlines", "caf\xc3\xa9", "\xce\xa9 and \xe2\x82\xac"},
};

class XmlJson : public TGridFileTest {};

TEST_F(XmlJson, XmlLines)
{
  // Without a list of names, a field's tag is FIELD followed by its column, counted from zero.
  auto G = GridOfRows({{"a", "b"}});
  G->SaveToXML(Path("x.xml"), QStringLiteral("L"), QStringLiteral("R"));
  EXPECT_EQ(Read("x.xml").toStdString(), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<L>\r\n<R>\r\n"
                                         "<FIELD0>a</FIELD0>\r\n<FIELD1>b</FIELD1>\r\n</R>\r\n</L>\r\n");
  // One name for two columns: column 0 takes it, and column 1 falls back to FIELD1, still numbered
  // by its own position. With the last argument true, the emptied cell is written as a pair of
  // quotes.
  TStringList Names;
  Names.Add(QStringLiteral("depth"));
  G->SetCells(1, 0, QString());
  G->SaveToXML(Path("y.xml"), QStringLiteral("L"), QStringLiteral("R"), &Names, true);
  EXPECT_EQ(Read("y.xml").toStdString(), "<?xml version=\"1.0\" encoding=\"ISO-8859-1\" ?>\r\n<L>\r\n<R>\r\n"
                                         "<depth>a</depth>\r\n<FIELD1>\"\"</FIELD1>\r\n</R>\r\n</L>\r\n");
  // The pair of quotes must come back as an empty cell. H starts as a single cell, so the load
  // also has to widen the grid to two columns.
  auto H = GridOfRows({{""}});
  H->LoadFromXML(Path("y.xml"));
  EXPECT_EQ(RowsOf(*H), (TCellRows{{"a", ""}}));
}

// Treats the children of the root as records and their children as fields. ElementTree gives None
// as the text of an empty element, so it becomes an empty string before the rows are compared.
const char* const XmlPythonReader = R"(
import json, sys
import xml.etree.ElementTree as ET
root = ET.parse(sys.argv[1]).getroot()
print(json.dumps([[f.text or '' for f in rec] for rec in root]))
)";

TEST_F(XmlJson, XmlInEveryDeclaredEncodingIsReadBackWhole)
{
  // Omega lies outside ISO-8859-1, windows-1252 and US-ASCII, so under those three names it can
  // come back only if it was written as a character reference. XML parsers also reduce a literal
  // CR LF to LF, so the two-line cell matches only with its carriage return escaped.
  for (const char* Encoding : {"ISO-8859-1", "UTF-8", "UTF-16", "windows-1252", "US-ASCII"}) {
    SCOPED_TRACE(Encoding);
    auto G = GridOfRows(XmlAwkward);
    G->SetXMLEncoding(QString::fromLatin1(Encoding));
    G->SaveToXML(Path("e.xml"), QStringLiteral("list"), QStringLiteral("rec"));
    RunTool(QStringLiteral("xmllint"), {QStringLiteral("--noout"), Path("e.xml")});
    const QString Out = RunTool(QStringLiteral("/usr/bin/python3"),
                                {QStringLiteral("-c"), QString::fromUtf8(XmlPythonReader), Path("e.xml")});
    const TCellRows FromPython = RowsFromJson(Out);
    EXPECT_EQ(FromPython, XmlAwkward);
    // The grid's own reader (QXmlStreamReader) knows the UTF and Latin-1
    // encodings.
    if (QByteArray(Encoding) != "windows-1252") {
      auto H = GridOfRows({{""}});
      H->LoadFromXML(Path("e.xml"));
      EXPECT_EQ(RowsOf(*H), XmlAwkward);
    }
  }
}

TEST_F(XmlJson, XmlReader)
{
  // The two load flags go to LoadFromXML in this order, and FixedRow prepares a heading row first.
  // Cells is the whole grid expected afterwards, headings included.
  struct TCase {
    const char* Name;
    const char* Xml;
    bool LevelToRow, LoadFieldDescr, FixedRow;
    TCellRows Cells;
  };
  // Levels mapped to rows put blank rows in different places: the two attribute records are
  // followed by one, giving three rows, while a group element around the records puts one before
  // them. Plain element records add none.
  const TCase Cases[] = {
      {"elements", "<L><R><a>1</a><b>2</b></R><R><a>3</a><b/></R></L>", false, false, false, {{"1", "2"}, {"3", ""}}},
      // An element without children stores an empty text after its
      // attributes.
      {"attribute records",
       "<L><R x=\"1\" y=\"2\"/><R x=\"3\" y=\"a&amp;b\"/></L>",
       false,
       true,
       true,
       {{"x", "y", ""}, {"1", "2", ""}, {"3", "a&b", ""}}},
      {"attribute records, levels to rows",
       "<L><R x=\"1\" y=\"2\"/><R x=\"3\" y=\"4\"/></L>",
       true,
       false,
       false,
       {{"1", "2"}, {"3", "4"}, {"", ""}}},
      {"element names as headers",
       "<L><R><depth>5</depth><temp>7</temp></R></L>",
       false,
       true,
       true,
       {{"depth", "temp"}, {"5", "7"}}},
      {"the old ampersand mark", "<L><R><a>x $amp; y</a></R></L>", false, false, false, {{"x & y"}}},
      {"a decoded entity is not decoded twice",
       "<L><R><a>&amp;lt;b&amp;gt;</a></R></L>",
       false,
       false,
       false,
       {{"&lt;b&gt;"}}},
      {"CDATA and white space",
       "<L>\n  <R>\n    <a><![CDATA[<x>]]></a>\n    <b> y </b>\n  </R>\n</L>",
       false,
       false,
       false,
       {{"<x>", " y "}}},
      {"an external entity is not fetched",
       "<!DOCTYPE L [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><L><R><a>&e;</a><b>x</b></R></L>",
       false,
       false,
       false,
       {{"", "x"}}},
      {"levels to rows",
       "<L><R><a>1</a><b>2</b></R><R><a>3</a><b>4</b></R></L>",
       true,
       false,
       false,
       {{"1", "2"}, {"3", "4"}}},
      {"a group level gets a row",
       "<L><G><R><a>1</a><b>2</b></R><R><a>3</a><b>4</b></R></G></L>",
       true,
       false,
       false,
       {{"", ""}, {"1", "2"}, {"3", "4"}}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Write("r.xml", QByteArray(C.Xml));
    auto G = GridOfRows({{""}});
    // Headings taken from attribute or element names need a fixed row to land in. The row count is
    // raised first, so a normal row remains below the fixed one.
    if (C.FixedRow) {
      G->SetRowCount(2);
      G->SetFixedRows(1);
    }
    int32_t CellsChanged = 0;
    G->OnCellsChanged = [&CellsChanged](TObject*, const TRect&) { ++CellsChanged; };
    G->LoadFromXML(Path("r.xml"), C.LevelToRow, C.LoadFieldDescr);
    EXPECT_EQ(RowsOf(*G), C.Cells);
    // The load ends with the cells-loaded notification alone.
    EXPECT_EQ(CellsChanged, 0);
  }
}

TEST_F(XmlJson, XmlReaderFailuresLeaveTheGrid)
{
  struct TCase {
    const char* Name;
    QByteArray Xml;
    const char* Message;
  };
  // Malformed input gives code 3 and empty input code 4. The 1,025 attributes have distinct names,
  // so that record is well-formed XML; it is refused for its size, with the same code as malformed
  // input.
  const TCase Cases[] = {
      {"not well-formed", "<L><R><a>1</R></L>", "XMLDOM Parsing error 3 on line 1"},
      {"empty", "", "XMLDOM Parsing error 4 on line 1"},
      {"an element of 1,025 attributes",
       [] {
         QByteArray R = "<L>\n<R";
         for (int32_t I = 0; I < 1025; ++I)
           R += " a" + QByteArray::number(I) + "=\"1\"";
         return R + "/></L>";
       }(),
       "XMLDOM Parsing error 3 on line 2"},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    Write("bad.xml", C.Xml);
    auto G = GridOfRows({{"keep"}});
    // ADD_FAILURE records the failure without throwing, so a load that wrongly succeeds is
    // reported here and the loop still goes on to the next case.
    try {
      G->LoadFromXML(Path("bad.xml"));
      ADD_FAILURE() << "no error";
    } catch (const Exception& E) {
      EXPECT_EQ(S(E.Message()), C.Message);
    }
    // A load that fails must keep the old size as well as the old text.
    EXPECT_EQ(RowsOf(*G), (TCellRows{{"keep"}}));
  }
  auto G = GridOfRows({{"keep"}});
  try {
    G->LoadFromXML(Path("missing.xml"));
    ADD_FAILURE() << "no error";
  } catch (const Exception& E) {
    EXPECT_EQ(S(E.Message()), "XML file not found");
  }
}

TEST_F(XmlJson, XmlLoadTimeGrowsLinearly)
{
  const auto Wrapped = [](const QByteArray& Body) { return "<L>" + Body + "</L>"; };
  ExpectLinearLoads(
      Path("big.xml"),
      {
          {"many records", [&](int32_t N) { return Wrapped(QByteArray("<R><a>1</a><b>2</b></R>").repeated(N)); },
           10000},
          {"one record of many fields",
           [&](int32_t N) { return Wrapped("<R>" + QByteArray("<f>1</f>").repeated(N) + "</R>"); }, 10000},
          {"records of 500 attributes",
           [&](int32_t N) {
             // 500 attributes stay below the 1,025 that the reader refuses. With 20 such records
             // the document has 20 * 500 = 10,000 attributes, in step with the 10,000 records or
             // fields of the others.
             QByteArray R = "<R";
             for (int32_t I = 0; I < 500; ++I)
               R += " a" + QByteArray::number(I) + "=\"1\"";
             return Wrapped((R + "/>").repeated(N));
           },
           20},
          {"many attribute records", [&](int32_t N) { return Wrapped(QByteArray("<R x=\"1\" y=\"2\"/>").repeated(N)); },
           10000},
      },
      [](const QString& File) {
        // A new grid for each layout keeps the cells of one load from weighing on the next.
        for (const bool LevelToRow : {false, true}) {
          TZurEvoderOzod G(nullptr);
          G.LoadFromXML(File, LevelToRow);
        }
      });
}

TEST_F(XmlJson, JsonLinesAndPythonsReading)
{
  auto G = GridOfRows({{"a", "say \"hi\""}, {"c\\d", "two\r\nlines \xce\xa9"}});
  G->SaveToJSON(Path("j.json"), QString());
  const std::string Text = Read("j.json").toStdString();
  // The first line ends after the first record, without a comma, so the separator belongs to what
  // follows.
  EXPECT_EQ(Text.substr(0, Text.find("\r\n")), "{\"grid\":[[\"a\",\"say \\\"hi\\\"\"]");

  struct TCase {
    const char* Name;
    const char* Record;
    std::vector<const char*> Names;
  };
  const TCase Cases[] = {
      {"plain", "", {}},
      {"record name", "rec", {}},
      {"field names", "", {"name", "value"}},
      {"too few field names", "", {"name"}},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TStringList Names;
    for (const char* N : C.Names)
      Names.Add(QString::fromLatin1(N));
    G->SaveToJSON(Path("j.json"), QString::fromLatin1(C.Record), C.Names.empty() ? nullptr : &Names);
    // Python decodes the file as cp1252, which has no Omega, so that letter survives only as a
    // JSON escape. json.dumps then prints plain ASCII, which keeps the tool's own output
    // independent of the console encoding.
    const QString Out = RunTool(QStringLiteral("/usr/bin/python3"),
                                {QStringLiteral("-c"),
                                 QStringLiteral("import json,sys; print(json.dumps(json.load(open(sys.argv[1], "
                                                "encoding='cp1252'))))"),
                                 Path("j.json")});
    ASSERT_FALSE(Out.isNull());
    const QJsonArray Rows = QJsonDocument::fromJson(Out.toUtf8()).object().value(QStringLiteral("grid")).toArray();
    ASSERT_EQ(Rows.size(), 2);
    for (int R = 0; R < 2; ++R) {
      // With a record name a row is an object holding its array under that name, otherwise the
      // bare array.
      QJsonArray Fields =
          *C.Record ? Rows[R].toObject().value(QString::fromLatin1(C.Record)).toArray() : Rows[R].toArray();
      ASSERT_EQ(Fields.size(), 2);
      for (int F = 0; F < 2; ++F) {
        // Two names for two columns wrap a field as an object with its value under the column's
        // name. One name is too few: the fields are then expected as bare strings, with the given
        // name unused.
        const QJsonValue V =
            C.Names.size() == 2 ? Fields[F].toObject().value(QString::fromLatin1(C.Names[F])) : Fields[F];
        EXPECT_EQ(S(V.toString()), S(G->Cells(F, R))) << R << "," << F;
      }
    }
  }
}

} // namespace
