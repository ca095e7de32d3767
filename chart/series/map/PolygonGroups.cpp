/*
 * Keeps named sets of a map's polygons and passes visibility, colour, movement and scaling on to
 * each member. A group holds plain pointers that it does not own, while the group list owns its
 * groups, so deleting or clearing groups leaves the polygons alone. Because of those pointers,
 * RemoveShape must run before a polygon is freed. Index and range arguments are checked before
 * anything changes, so an error leaves the group or list as it was.
 */
#include "chart/series/map/PolygonGroups.h"

#include "chart/canvas/Geometry.h"
#include "chart/series/map/MapSeries.h"
#include "rtl/Exceptions.h"

#include <algorithm>

namespace {
[[noreturn]] void GroupIndexError(int32_t Index)
{
  throw EListError(QStringLiteral("List index out of bounds (%1)").arg(Index));
}
} // namespace

TZuzPolygonGroup::~TZuzPolygonGroup() { Shapes.clear(); }

String TZuzPolygonGroup::ClassName() const { return QStringLiteral("TZuzPolygonGroup"); }

bool TZuzPolygonGroup::Visible() const
{
  return std::any_of(Shapes.begin(), Shapes.end(), [](const TZuzPolygon* P) { return P->Points()->Active(); });
}

void TZuzPolygonGroup::SetVisible(bool Value)
{
  for (TZuzPolygon* P : Shapes)
    P->Points()->SetActive(Value);
}

TColor TZuzPolygonGroup::Color() const { return Shapes.empty() ? clNone : Shapes.front()->Color(); }

void TZuzPolygonGroup::SetColor(TColor Value)
{
  for (TZuzPolygon* P : Shapes)
    P->SetColor(Value);
}

void TZuzPolygonGroup::SetCode(const String& Value)
{
  if (FCode != Value) {
    FCode = Value;
    if (Map)
      Map->Repaint();
  }
}

void TZuzPolygonGroup::SetText(const String& Value)
{
  if (FText != Value) {
    FText = Value;
    if (Map)
      Map->Repaint();
  }
}

bool TZuzPolygonGroup::HasShape(const TZuzPolygon* AShape) const
{
  if (!AShape)
    return false;
  // A part counts as a member through its whole, and a whole through one of its parts, but parts
  // do not vouch for each other. With only part A of W in the group, A and W are found and a
  // sibling part B is not.
  const TZuzPolygon* Whole = AShape->ParentShape ? AShape->ParentShape : AShape;
  return std::any_of(Shapes.begin(), Shapes.end(),
                     [&](const TZuzPolygon* P) { return P == AShape || P == Whole || P->ParentShape == AShape; });
}

void TZuzPolygonGroup::Add(TMapSeries* AMap)
{
  // An empty map gives the range 0 to -1, which the range overload takes as nothing to add.
  if (AMap)
    Add(AMap->Shapes(), 0, AMap->Shapes()->Count() - 1);
}

void TZuzPolygonGroup::Add(TZuzPolygon* AShape) { Shapes.push_back(AShape); }

void TZuzPolygonGroup::Add(std::span<const int32_t> AShapes)
{
  TZuzPolygonList* L = Map->Shapes();
  // Get raises on a bad index, so this first pass checks them all; with a single loop, {0, 99}
  // could add polygon 0 before failing.
  for (const int32_t I : AShapes)
    L->Get(I);
  for (const int32_t I : AShapes)
    Shapes.push_back(L->Get(I));
}

void TZuzPolygonGroup::Add(int32_t AFrom, int32_t ATo) { Add(Map->Shapes(), AFrom, ATo); }

void TZuzPolygonGroup::Add(TZuzPolygonList* AShapes, int32_t AFrom, int32_t ATo)
{
  if (ATo < AFrom)
    return;
  // The range is contiguous, so checking both ends covers all indexes between them. Polygons
  // already in the group are added again, not skipped.
  AShapes->Get(AFrom);
  AShapes->Get(ATo);
  for (int32_t I = AFrom; I <= ATo; ++I)
    Shapes.push_back(AShapes->Get(I));
}

void TZuzPolygonGroup::Offset(float X, float Y)
{
  for (TZuzPolygon* P : Shapes)
    P->OffsetValues(X, Y);
}

void TZuzPolygonGroup::Resize(float X, float Y)
{
  // Any marks the first real bounds. Without it the zeroed rectangle would join the union and pull
  // the origin into the box.
  bool Any = false;
  TRectF All{};
  for (const TZuzPolygon* P : Shapes) {
    const std::vector<TPointFloat> V = P->PointValues();
    if (V.empty())
      continue;
    const TRectF B = PolygonBounds(std::span<const TPointFloat>(V));
    All = Any ? MapUnionRect(All, B) : B;
    Any = true;
  }
  if (!Any)
    return;
  const float CX = (All.Left + All.Right) * 0.5f, CY = (All.Top + All.Bottom) * 0.5f;
  // The shift that keeps the centre in place after scaling from the origin. For a box from 10 to
  // 30 and X = 2, CX is 20 and P.X is 20 - 40 = -20, so 20 maps to 20 * 2 - 20 = 20.
  const TPointFloat P{CX - CX * X, CY - CY * Y};
  for (TZuzPolygon* S : Shapes)
    S->DoResize(P, X, Y);
}

// Erases duplicates too, but matches only this exact pointer: parts of AShape stay members.
void TZuzPolygonGroup::RemoveShape(const TZuzPolygon* AShape) { std::erase(Shapes, AShape); }

// ---------------------------------------------------------------------------

TZuzPolygonGroups::~TZuzPolygonGroups() = default;

String TZuzPolygonGroups::ClassName() const { return QStringLiteral("TZuzPolygonGroups"); }

TZuzPolygonGroup* TZuzPolygonGroups::Get(int32_t Index) const
{
  if (Index < 0 || Index >= Count())
    GroupIndexError(Index);
  return FItems[static_cast<size_t>(Index)].get();
}

void TZuzPolygonGroups::Put(int32_t Index, TZuzPolygonGroup* Value)
{
  TZuzPolygonGroup* Old = Get(Index);
  // Must come before the duplicate search, which would find the group at its own index and raise.
  if (Value == Old)
    return;
  // Readers of the list take every entry as a group, and a group held
  // twice would be freed twice.
  if (!Value)
    throw EListError(QStringLiteral("A group list holds no empty entry (%1)").arg(Index));
  if (std::any_of(FItems.begin(), FItems.end(), [Value](const auto& G) { return G.get() == Value; }))
    throw EListError(QStringLiteral("The group is already in the list (%1)").arg(Index));
  FItems[static_cast<size_t>(Index)].reset(Value);
}

TZuzPolygonGroup* TZuzPolygonGroups::Add(const String& AName)
{
  FItems.push_back(std::make_unique<TZuzPolygonGroup>(IMap));
  TZuzPolygonGroup* G = FItems.back().get();
  G->SetText(AName);
  return G;
}

TZuzPolygonGroup* TZuzPolygonGroups::Add(const String& AName, const String& ACode, const TZuzPolygons& AShapes)
{
  TZuzPolygonGroup* G = Add(AName);
  G->SetCode(ACode);
  G->Shapes = AShapes;
  return G;
}

void TZuzPolygonGroups::Delete(int32_t Index)
{
  // Called only for its range check, since erasing at a bad position is undefined behaviour.
  Get(Index);
  FItems.erase(FItems.begin() + Index);
}

void TZuzPolygonGroups::Clear() { FItems.clear(); }

int32_t TZuzPolygonGroups::IndexOfCode(const String& ACode) const
{
  for (int32_t I = 0; I < Count(); ++I)
    if (FItems[static_cast<size_t>(I)]->Code() == ACode)
      return I;
  return -1;
}

TZuzPolygonGroup* TZuzPolygonGroups::GetByCode(const String& ACode) const
{
  const int32_t I = IndexOfCode(ACode);
  return I == -1 ? nullptr : FItems[static_cast<size_t>(I)].get();
}

TZuzPolygonGroup* TZuzPolygonGroups::GetByName(const String& AName) const
{
  for (const auto& G : FItems)
    if (G->Text() == AName)
      return G.get();
  return nullptr;
}

int32_t TZuzPolygonGroups::IndexWithShape(const TZuzPolygon* AShape) const
{
  // The lowest index wins when several groups hold the shape.
  for (int32_t I = 0; I < Count(); ++I)
    if (FItems[static_cast<size_t>(I)]->HasShape(AShape))
      return I;
  return -1;
}

void TZuzPolygonGroups::RemoveShape(const TZuzPolygon* AShape)
{
  for (const auto& G : FItems)
    G->RemoveShape(AShape);
}
