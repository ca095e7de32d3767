// The XML document tree: elements, attributes, text nodes without the
// white space between elements, errors with their line, and no fetching of
// external entities.
#include "platform/XmlDocument.h"
#include "platform/tests/LeastTime.h"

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
      {"external entity left unfetched", "<!DOCTYPE a [<!ENTITY e SYSTEM \"file:///etc/hostname\">]><a>&e;</a>", true,
       0},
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

  for (const char* Name : {"/no/such/file.xml", "/dev/zero"}) {
    SCOPED_TRACE(Name);
    TXmlDocument D;
    EXPECT_FALSE(D.Load(QString::fromLatin1(Name)));
    EXPECT_NE(D.ErrorCode(), 0);
  }
}

// Each element's attributes cost the square of their number in the parser:
// an element with more than 1024 is refused, at once, with its line.
TEST(XmlDocument, CrowdedElementsAreRefused)
{
  const auto Attributes = [](int32_t N, const char* Value) {
    QByteArray A;
    for (int32_t I = 0; I < N; ++I)
      A += " a" + QByteArray::number(I) + "=\"" + Value + "\"";
    return A;
  };
  const auto Utf16 = [](const QByteArray& Ascii) {
    QByteArray B("\xFF\xFE");
    for (const char C : Ascii)
      B.append(C).append('\0');
    return B;
  };
  const QByteArray Many = Attributes(1025, "1"), Most = Attributes(1024, "1");
  struct TCase {
    const char* Name;
    QByteArray Xml;
    int32_t ErrorLine; // 0: accepted
  };
  const TCase Cases[] = {
      {"1024 attributes", "<a><r" + Most + "/></a>", 0},
      {"1025 attributes", "<a>\n<r" + Many + "/></a>", 2},
      {"200,000 attributes", "<a><r" + Attributes(200000, "1") + "/></a>", 1},
      {"1025 in 16-bit text", Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a><r" + Many + "/></a>"), 1},
      {"1024 in 16-bit text", Utf16("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a><r" + Most + "/></a>"), 0},
      {"signs inside values", "<a><r" + Attributes(600, "x=y") + "/></a>", 0},
      {"signs in a comment", "<a><!--" + Many + "--><r/></a>", 0},
      {"signs in CDATA", "<a><r><![CDATA[" + Many + "]]></r></a>", 0},
      {"signs in text", "<a><r>" + QByteArray(5000, '=') + "</r></a>", 0},
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    TXmlDocument D;
    // On the thread's CPU clock, which a busy machine does not move on.
    const double Start = ThreadCpuSeconds();
    EXPECT_EQ(D.LoadFromBytes(C.Xml), C.ErrorLine == 0);
    EXPECT_LT(ThreadCpuSeconds() - Start, 2.0);
    EXPECT_EQ(D.ErrorLine(), C.ErrorLine);
    EXPECT_EQ(D.DocumentElement() != nullptr, C.ErrorLine == 0);
  }
}

} // namespace
