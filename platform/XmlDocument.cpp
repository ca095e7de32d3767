#include "platform/XmlDocument.h"

#include "rtl/Exceptions.h"
#include "rtl/Files.h"

#include <QXmlStreamReader>

namespace {

// Deeper documents are refused rather than exhausting the stack of the
// recursive readers that walk the tree.
constexpr int32_t XmlMaxDepth = 256;

// The parser compares each attribute of an element with every one before
// it, so an element's cost grows with the square of its attributes; more
// than this many are refused before parsing, which keeps the cost of any
// document linear in its size.
constexpr int32_t XmlMaxAttributes = 1024;

// The largest file Load reads.
constexpr int64_t XmlMaxFileBytes = 256LL * 1024 * 1024;

// The line of the first start tag with more than XmlMaxAttributes
// attributes (counted as the "=" outside quoted values), or 0. Comments,
// CDATA sections, processing instructions and declarations are skipped;
// NUL bytes are passed over, so that the markup of 16-bit text counts as
// that of 8-bit text.
int32_t CrowdedTagLine(const QByteArray& Data)
{
  enum { Text, Tag, Skip } State = Text;
  const char* SkipEnd = "";
  char Quote = 0;
  int32_t Equals = 0, Line = 1;
  const qsizetype N = Data.size();
  // The next non-NUL bytes from I match Word.
  const auto At = [&](qsizetype I, const char* Word) {
    for (; *Word; ++Word, ++I) {
      while (I < N && Data[I] == 0)
        ++I;
      if (I >= N || Data[I] != *Word)
        return false;
    }
    return true;
  };
  for (qsizetype I = 0; I < N; ++I) {
    const char C = Data[I];
    if (C == 0)
      continue;
    if (C == '\n')
      ++Line;
    switch (State) {
    case Text:
      if (C != '<')
        break;
      if (At(I, "<!--"))
        SkipEnd = "-->";
      else if (At(I, "<![CDATA["))
        SkipEnd = "]]>";
      else if (At(I, "<?"))
        SkipEnd = "?>";
      else if (At(I, "<!"))
        SkipEnd = ">";
      else
        SkipEnd = nullptr;
      State = SkipEnd ? Skip : Tag;
      Equals = 0;
      Quote = 0;
      break;
    case Skip:
      if (C == SkipEnd[0] && At(I, SkipEnd))
        State = Text;
      break;
    case Tag:
      if (Quote) {
        if (C == Quote)
          Quote = 0;
      } else if (C == '"' || C == '\'') {
        Quote = C;
      } else if (C == '=') {
        if (++Equals > XmlMaxAttributes)
          return Line;
      } else if (C == '>') {
        State = Text;
      }
      break;
    }
  }
  return 0;
}

} // namespace

TXmlNode::TXmlNode(TKind Kind, const String& NameOrText) : FKind(Kind), FValue(NameOrText) {}

String TXmlNode::NodeName() const { return FKind == xnText ? QStringLiteral("#text") : FValue; }

String TXmlNode::Text() const
{
  if (FKind == xnText)
    return FValue;
  String T;
  for (const auto& C : FChildren)
    T += C->Text();
  return T;
}

TXmlDocument::TXmlDocument() = default;
TXmlDocument::~TXmlDocument() = default;

bool TXmlDocument::Load(const String& FileName)
{
  QByteArray Data;
  try {
    Data = ReadRegularFile(FileName, XmlMaxFileBytes);
  } catch (const Exception& E) {
    FRoot.reset();
    FErrorCode = -1;
    FErrorLine = 0;
    FErrorReason = E.Message();
    return false;
  }
  return LoadFromBytes(Data);
}

bool TXmlDocument::LoadFromBytes(const QByteArray& Data)
{
  FRoot.reset();
  FErrorCode = 0;
  FErrorLine = 0;
  FErrorReason.clear();
  if (const int32_t Line = CrowdedTagLine(Data)) {
    FErrorCode = QXmlStreamReader::NotWellFormedError;
    FErrorLine = Line;
    FErrorReason = QStringLiteral("An element has more than %1 attributes").arg(XmlMaxAttributes);
    return false;
  }
  QXmlStreamReader R(Data);
  std::unique_ptr<TXmlNode> Root;
  std::vector<TXmlNode*> Open;
  while (!R.atEnd()) {
    const auto Token = R.readNext();
    if (Token == QXmlStreamReader::StartElement) {
      if (static_cast<int32_t>(Open.size()) >= XmlMaxDepth) {
        R.raiseError(QStringLiteral("Elements are nested more than %1 deep").arg(XmlMaxDepth));
        break;
      }
      auto N = std::make_unique<TXmlNode>(TXmlNode::xnElement, R.qualifiedName().toString());
      for (const QXmlStreamAttribute& A : R.attributes())
        N->FAttributes.emplace_back(A.qualifiedName().toString(), A.value().toString());
      TXmlNode* Raw = N.get();
      if (Open.empty())
        Root = std::move(N);
      else
        Open.back()->FChildren.push_back(std::move(N));
      Open.push_back(Raw);
    } else if (Token == QXmlStreamReader::EndElement) {
      if (!Open.empty())
        Open.pop_back();
    } else if (Token == QXmlStreamReader::Characters || Token == QXmlStreamReader::EntityReference) {
      if (Open.empty() || R.isWhitespace())
        continue;
      auto& Kids = Open.back()->FChildren;
      // Text split by entity references or CDATA sections is one text node.
      if (!Kids.empty() && Kids.back()->FKind == TXmlNode::xnText)
        Kids.back()->FValue += R.text().toString();
      else
        Kids.push_back(std::make_unique<TXmlNode>(TXmlNode::xnText, R.text().toString()));
    }
  }
  if (R.hasError() || !Root) {
    FErrorCode = R.hasError() ? static_cast<int32_t>(R.error())
                              : static_cast<int32_t>(QXmlStreamReader::PrematureEndOfDocumentError);
    FErrorLine = static_cast<int32_t>(R.lineNumber());
    FErrorReason = R.hasError() ? R.errorString() : QStringLiteral("The document has no element");
    return false;
  }
  FRoot = std::move(Root);
  return true;
}
