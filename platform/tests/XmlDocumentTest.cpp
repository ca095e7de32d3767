// The XML document tree: elements, attributes, text nodes without the
// white space between elements, errors with their line, and no fetching of
// external entities.
#include "platform/XmlDocument.h"

#include <gtest/gtest.h>

namespace {

TEST(XmlDocument, ElementsAttributesAndTexts)
{
  TXmlDocument D;
  ASSERT_TRUE(D.LoadFromBytes("<?xml version=\"1.0\"?>\n<list>\n  <rec id=\"7\" name=\"a&amp;b\">\n"
                              "    <x>1 &lt; 2</x>\n    <y/>\n    <z>pre<![CDATA[<mid>]]>post</z>\n"
                              "  </rec>\n</list>\n"));
  const TXmlNode* Root = D.DocumentElement();
  ASSERT_NE(Root, nullptr);
  EXPECT_EQ(Root->NodeName().toStdString(), "list");
  ASSERT_EQ(Root->ChildCount(), 1);
  const TXmlNode* Rec = Root->Child(0);
  ASSERT_EQ(Rec->Attributes().size(), 2u);
  EXPECT_EQ(Rec->Attributes()[1].first.toStdString(), "name");
  EXPECT_EQ(Rec->Attributes()[1].second.toStdString(), "a&b");
  ASSERT_EQ(Rec->ChildCount(), 3);
  EXPECT_EQ(Rec->Child(0)->ChildCount(), 1);
  EXPECT_EQ(Rec->Child(0)->Child(0)->NodeName().toStdString(), "#text");
  EXPECT_EQ(Rec->Child(0)->Text().toStdString(), "1 < 2");
  EXPECT_EQ(Rec->Child(1)->ChildCount(), 0);
  // One text node, however the parser splits it.
  EXPECT_EQ(Rec->Child(2)->ChildCount(), 1);
  EXPECT_EQ(Rec->Text().toStdString(), "1 < 2pre<mid>post");
}

TEST(XmlDocument, ErrorsAndEntities)
{
  struct TCase {
    const char* Name;
    const char* Xml;
    bool Ok;
    int32_t Line;
  };
  const TCase Cases[] = {
      {"mismatched tag", "<a>\n<b>\n</a>", false, 3},
      {"empty", "", false, 1},
      {"two roots", "<a/><b/>", false, 1},
      {"external entity left unfetched", "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><a>&e;</a>", true, 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TXmlDocument D;
    EXPECT_EQ(D.LoadFromBytes(C.Xml), C.Ok);
    if (C.Ok) {
      EXPECT_EQ(D.DocumentElement()->Text().toStdString(), "");
    } else {
      EXPECT_NE(D.ErrorCode(), 0);
      EXPECT_EQ(D.ErrorLine(), C.Line);
      EXPECT_EQ(D.DocumentElement(), nullptr);
    }
  }
  // The readers walk the tree recursively: a document nested beyond reason
  // is refused.
  const QByteArray Deep = QByteArray("<a>").repeated(300) + QByteArray("</a>").repeated(300);
  TXmlDocument Nested;
  EXPECT_FALSE(Nested.LoadFromBytes(Deep));
  const QByteArray Fine = QByteArray("<a>").repeated(100) + QByteArray("</a>").repeated(100);
  EXPECT_TRUE(Nested.LoadFromBytes(Fine));

  TXmlDocument D;
  EXPECT_FALSE(D.Load(QStringLiteral("/no/such/file.xml")));
  EXPECT_NE(D.ErrorCode(), 0);
}

} // namespace
