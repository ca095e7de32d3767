#pragma once
// Parts an object makes on first read (a title, a gradient, a pen's fill)
// and that Assign or a setter given nil would otherwise free.
#include "platform/Component.h"
#include "platform/Filer.h"
#include "rtl/Streams.h"

#include <cstring>
#include <functional>
#include <memory>

// Copies Source into a part its holder makes on first read (Make builds one
// as that read would). A part that exists is never freed here: an editor
// page may be showing it. Without a Source it takes the state of a freshly
// made part instead, which streams as the absent part did.
template <class T, class TMake>
void AssignMadePart(std::unique_ptr<T>& Part, TPersistent* Source, TMake Make)
{
  if (Source) {
    if (!Part)
      Part = Make();
    Part->Assign(Source);
  } else if (Part) {
    const std::unique_ptr<T> Fresh = Make();
    Part->Assign(Fresh.get());
  }
}

// Whether A and B would stream the same values: for a part whose first
// state streams otherwise than an absent part, so that its holder can store
// it only once it holds more.
inline bool SameStreamedState(TPersistent* A, TPersistent* B)
{
  const auto Stream = [](TPersistent* P, TMemoryStream& To) {
    TWriter Writer(To);
    Writer.WriteProperties(P);
    Writer.FlushBuffer();
  };
  TMemoryStream SA;
  TMemoryStream SB;
  Stream(A, SA);
  Stream(B, SB);
  // Two empty streams may hold no memory at all: nothing to compare then.
  return SA.Size() == SB.Size() &&
         (SA.Size() == 0 || std::memcmp(SA.Memory(), SB.Memory(), static_cast<size_t>(SA.Size())) == 0);
}

// Marks in a chart file that an object holds a part of its own (a pen in
// place of its owner's) while Present: a part left at a fresh part's values
// writes no value, yet it is not the owner's, and without the mark it
// would come back as absent. Reading the mark calls Make, which makes the
// part as its first read does.
inline void DefineMadePartMark(TFiler* Filer, const String& Name, bool Present, const std::function<void()>& Make)
{
  Filer->DefineProperty(
      Name,
      [Make](TReader& R) {
        if (R.ReadBoolean())
          Make();
      },
      [](TWriter& W) { W.WriteBoolean(true); }, Present);
}
