#pragma once
// A component's form as text, and a form text read into a component.
#include "platform/Component.h"
#include "platform/Filer.h"
#include "platform/ObjectText.h"
#include "rtl/Streams.h"

#include <string>
#include <vector>

inline std::string TextOf(TComponent* C)
{
  TMemoryStream Bin, Text;
  WriteComponentToStream(Bin, C);
  Bin.SetPosition(0);
  ObjectBinaryToText(Bin, Text);
  return std::string(reinterpret_cast<const char*>(Text.Memory()), static_cast<size_t>(Text.Size()));
}

inline void ReadText(const std::string& Form, TComponent* Into)
{
  TMemoryStream Text, Bin;
  Text.WriteBuffer(Form.data(), static_cast<int32_t>(Form.size()));
  Text.SetPosition(0);
  ObjectTextToBinary(Text, Bin);
  Bin.SetPosition(0);
  ReadComponentFromStream(Bin, Into);
}

// The names of the objects of a form text, in the order they are written.
inline std::vector<std::string> ObjectNames(const std::string& Form)
{
  std::vector<std::string> Names;
  for (size_t At = Form.find("object "); At != std::string::npos; At = Form.find("object ", At + 1))
    Names.push_back(Form.substr(At + 7, Form.find(':', At) - At - 7));
  return Names;
}
