#include "platform/XmlDocument.h"

#include <QFile>
#include <QXmlStreamReader>

namespace {

// Deeper documents are refused rather than exhausting the stack of the
// recursive readers that walk the tree.
constexpr int32_t XmlMaxDepth = 256;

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
  QFile F(FileName);
  if (!F.open(QIODevice::ReadOnly)) {
    FRoot.reset();
    FErrorCode = -1;
    FErrorLine = 0;
    return false;
  }
  return LoadFromBytes(F.readAll());
}

bool TXmlDocument::LoadFromBytes(const QByteArray& Data)
{
  FRoot.reset();
  FErrorCode = 0;
  FErrorLine = 0;
  QXmlStreamReader R(Data);
  std::unique_ptr<TXmlNode> Root;
  std::vector<TXmlNode*> Open;
  while (!R.atEnd()) {
    const auto Token = R.readNext();
    if (Token == QXmlStreamReader::StartElement) {
      if (static_cast<int32_t>(Open.size()) >= XmlMaxDepth) {
        R.raiseError(QStringLiteral("Nesting too deep"));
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
    FErrorCode = R.hasError() ? static_cast<int32_t>(R.error()) : static_cast<int32_t>(QXmlStreamReader::PrematureEndOfDocumentError);
    FErrorLine = static_cast<int32_t>(R.lineNumber());
    return false;
  }
  FRoot = std::move(Root);
  return true;
}
