#pragma once
// The XML document object that readers of record-list XML use in place of
// the system's COM XML DOM: a file is parsed into a tree of element and
// text nodes. Texts that hold only white space are dropped, as the DOM
// drops them by default; external entities are never fetched. A document
// nested more than 256 elements deep, or with an element of more than 1024
// attributes, is refused (its cost would grow with the square of its size).
#include "rtl/Types.h"

#include <memory>
#include <utility>
#include <vector>

class TXmlNode {
public:
  enum TKind : uint8_t { xnElement, xnText };
  TXmlNode(TKind Kind, const String& NameOrText);
  TKind Kind() const { return FKind; }
  // The element's name; "#text" for a text node.
  String NodeName() const;
  // A text node's text, or the texts of all an element's descendants.
  String Text() const;
  const std::vector<std::pair<String, String>>& Attributes() const { return FAttributes; }
  int32_t ChildCount() const { return static_cast<int32_t>(FChildren.size()); }
  TXmlNode* Child(int32_t Index) const { return FChildren[static_cast<size_t>(Index)].get(); }

private:
  friend class TXmlDocument;
  TKind FKind;
  String FValue;
  std::vector<std::pair<String, String>> FAttributes;
  std::vector<std::unique_ptr<TXmlNode>> FChildren;
};

class TXmlDocument {
public:
  TXmlDocument();
  ~TXmlDocument();
  // False when the file cannot be read (also when it is no regular file or
  // larger than 256 MiB) or is not well-formed; ErrorCode and ErrorLine then
  // say why and where (a code other than 0), ErrorReason in words.
  bool Load(const String& FileName);
  bool LoadFromBytes(const QByteArray& Data);
  TXmlNode* DocumentElement() const { return FRoot.get(); }
  int32_t ErrorCode() const { return FErrorCode; }
  int32_t ErrorLine() const { return FErrorLine; }
  String ErrorReason() const { return FErrorReason; }

private:
  std::unique_ptr<TXmlNode> FRoot;
  int32_t FErrorCode = 0;
  int32_t FErrorLine = 0;
  String FErrorReason;
};
