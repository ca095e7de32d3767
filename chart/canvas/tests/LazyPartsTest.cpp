// Parts of pens, brushes, gradients and fonts that are made on first read
// tell their owner's change event as it is when they change. An editor
// page takes an owner's change event while it edits the owner and gives
// it back when it lets go; a part made in between must not keep calling
// the page after the page has gone.
#include "TestSupport.h"

#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// What a page keeps while it edits. Its handler counts a call that comes
// after the page has gone outside the page, and does not touch the page
// then, so every row reports instead of the first corrupting the heap.
struct TEditingPage {
  int32_t Calls = 0;
};

// One owner kind: makes the owner with the given change handler and hands
// out the change event a page would take.
struct TOwnerKind {
  const char* Name;
  std::function<std::unique_ptr<TPersistent>(TNotifyEvent)> Make;
  std::function<TNotifyEvent&(TPersistent*)> Event;
};

template <class T>
TOwnerKind GraphicsOwner(const char* Name)
{
  return {Name, [](TNotifyEvent E) -> std::unique_ptr<TPersistent> { return std::make_unique<T>(std::move(E)); },
          [](TPersistent* P) -> TNotifyEvent& { return static_cast<T*>(P)->OnChange; }};
}

TOwnerKind GradientOwner()
{
  return {"gradient",
          [](TNotifyEvent E) -> std::unique_ptr<TPersistent> { return std::make_unique<TZuzGradient>(std::move(E)); },
          [](TPersistent* P) -> TNotifyEvent& { return static_cast<TZuzGradient*>(P)->IChanged; }};
}

// The part reached from the owner; reading it makes it when it is missing.
using TPartPath = std::function<TPersistent*(TPersistent*)>;

TZuzGradient* BrushGradient(TZuzBrush* B) { return B->Gradient(); }

// A change of one value of the part, whatever its kind.
void ChangePart(TPersistent* Part)
{
  if (auto* B = dynamic_cast<TZuzBrush*>(Part))
    B->SetColor(B->Color() == clRed ? clBlue : clRed);
  else if (auto* P = dynamic_cast<TZuzPen*>(Part))
    P->SetWidth(P->Width() + 2);
  else if (auto* S = dynamic_cast<TSubGradient*>(Part))
    S->SetTransparency(S->Transparency() == 20 ? 30 : 20);
  else if (auto* G = dynamic_cast<TCustomZuzGradient*>(Part))
    G->SetAngle(G->Angle() + 15);
  else if (auto* C = dynamic_cast<TZuzGradientColors*>(Part))
    C->Add(0.5, clRed, 0);
  else if (auto* I = dynamic_cast<TZuzPicture*>(Part))
    I->Repaint();
  else
    FAIL() << "no change for this part";
}

} // namespace

TEST(LazyParts, TellTheOwnersChangeEventOfTheMoment)
{
  struct Case {
    const char* Part;
    TOwnerKind Owner;
    TPartPath Path;
  };
  const TOwnerKind Pen = GraphicsOwner<TZuzPen>("pen");
  const TOwnerKind HiddenPen = GraphicsOwner<TZuzHiddenPen>("hidden pen");
  const TOwnerKind Brush = GraphicsOwner<TZuzBrush>("brush");
  const TOwnerKind Font = GraphicsOwner<TZuzFont>("font");
  const auto AsPen = [](TPersistent* P) { return static_cast<TZuzPen*>(P); };
  const auto AsBrush = [](TPersistent* P) { return static_cast<TZuzBrush*>(P); };
  const auto AsFont = [](TPersistent* P) { return static_cast<TZuzFont*>(P); };
  const auto AsGradient = [](TPersistent* P) { return static_cast<TZuzGradient*>(P); };
  const Case Cases[] = {
      {"fill", Pen, [&](TPersistent* O) -> TPersistent* { return AsPen(O)->Fill(); }},
      {"fill", HiddenPen, [&](TPersistent* O) -> TPersistent* { return AsPen(O)->Fill(); }},
      {"fill's gradient", Pen, [&](TPersistent* O) -> TPersistent* { return BrushGradient(AsPen(O)->Fill()); }},
      {"fill's picture", Pen, [&](TPersistent* O) -> TPersistent* { return AsPen(O)->Fill()->Image(); }},
      {"fill's sub-gradient", Pen,
       [&](TPersistent* O) -> TPersistent* { return AsPen(O)->Fill()->Gradient()->SubGradient(); }},
      {"gradient", Brush, [&](TPersistent* O) -> TPersistent* { return AsBrush(O)->Gradient(); }},
      {"picture", Brush, [&](TPersistent* O) -> TPersistent* { return AsBrush(O)->Image(); }},
      {"gradient's sub-gradient", Brush,
       [&](TPersistent* O) -> TPersistent* { return AsBrush(O)->Gradient()->SubGradient(); }},
      {"gradient's colours", Brush, [&](TPersistent* O) -> TPersistent* { return AsBrush(O)->Gradient()->Colors(); }},
      {"sub-gradient", GradientOwner(), [&](TPersistent* O) -> TPersistent* { return AsGradient(O)->SubGradient(); }},
      {"colours", GradientOwner(), [&](TPersistent* O) -> TPersistent* { return AsGradient(O)->Colors(); }},
      {"gradient", Font, [&](TPersistent* O) -> TPersistent* { return AsFont(O)->Gradient(); }},
      {"picture", Font, [&](TPersistent* O) -> TPersistent* { return AsFont(O)->Picture(); }},
      {"gradient's sub-gradient", Font,
       [&](TPersistent* O) -> TPersistent* { return AsFont(O)->Gradient()->SubGradient(); }},
      {"outline's fill", Font, [&](TPersistent* O) -> TPersistent* { return AsFont(O)->OutLine()->Fill(); }},
      {"outline's fill's gradient", Font,
       [&](TPersistent* O) -> TPersistent* { return BrushGradient(AsFont(O)->OutLine()->Fill()); }},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(std::string(C.Owner.Name) + ": " + C.Part);
    int32_t OwnerCalls = 0;
    int32_t PageCallsAfterItWent = 0;
    bool PageGone = false;
    std::unique_ptr<TPersistent> Owner = C.Owner.Make([&](TObject*) { ++OwnerCalls; });
    TNotifyEvent& Event = C.Owner.Event(Owner.get());

    // The page takes the owner's change event, and the part is made then.
    auto* Page = new TEditingPage;
    const TNotifyEvent Before = Event;
    Event = [Page, &PageGone, &PageCallsAfterItWent](TObject*) {
      if (PageGone) {
        ++PageCallsAfterItWent;
        return;
      }
      ++Page->Calls;
    };
    TPersistent* Part = C.Path(Owner.get());
    ASSERT_NE(Part, nullptr);

    // The page gives the event back and goes; then the part changes.
    Event = Before;
    delete Page;
    PageGone = true;
    OwnerCalls = 0;
    ChangePart(Part);
    EXPECT_EQ(PageCallsAfterItWent, 0);
    EXPECT_EQ(OwnerCalls, 1);

    // A handler the owner takes later is the one the part tells.
    int32_t Later = 0;
    Event = [&Later](TObject*) { ++Later; };
    OwnerCalls = 0;
    ChangePart(Part);
    EXPECT_EQ(Later, 1);
    EXPECT_EQ(OwnerCalls, 0);
  }
}
