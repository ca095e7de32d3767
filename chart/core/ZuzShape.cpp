/*
 * Draws the framed boxes of a chart, lays out the boxes nested in them and registers their
 * properties by name at start-up. The Draw overloads meet in InternalDraw, which prepares brush
 * and pen on the panel's canvas, lets DoDraw issue the outline and then draws bevel and children.
 * Setters and the change callbacks of the parts lead to a repaint through the panel; Assign and
 * InitTransparent write fields directly. Corners, emboss, picture and callout are made when first
 * asked for, so drawing code looks at the pointers instead of calling the getters. A box sized by
 * its children needs CalcBounds before it is drawn.
 */
#include "chart/core/ZuzShape.h"

#include "chart/canvas/Canvas3D.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/MadePart.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCorners.h"
#include "chart/canvas/ZuzFilter.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPath.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzShadow.h"
#include "chart/canvas/ZuzTransform.h"
#include "chart/core/BackImage.h"
#include "chart/core/CustomZuzPanel.h"
#include "chart/core/ZuzGeometry.h"
#include "chart/core/ZuzShapeProps.h"
#include "platform/CanvasMath.h"
#include "platform/Filer.h"
#include "platform/Published.h"

#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace {

// The names follow the order of TShapeCalloutSide; a new side belongs at the same place in both.
const TEnumInfo CalloutSideInfo("TShapeCalloutSide", {"csNone", "csLeft", "csTop", "csRight", "csBottom"});

using ZuzCustomShape = TZuzCustomShape;

// The defaults given here repeat the member initialisers of TShapeCallout (50, 50, csNone, 25,
// 20), so a change to one needs the same change in the other.
[[maybe_unused]] const TClassInfo& ShapeCalloutClass = PublishClass<TShapeCallout>(
    "TShapeCallout", "TPersistent",
    {
        PropInt("PointPosition", &TShapeCallout::PointPosition, &TShapeCallout::SetPointPosition, 50),
        PropInt("Position", &TShapeCallout::Position, &TShapeCallout::SetPosition, 50),
        PropEnum("Side", &TShapeCallout::Side, &TShapeCallout::SetSide, CalloutSideInfo, csNone),
        PropInt("Size", &TShapeCallout::Size, &TShapeCallout::SetSize, 25),
        PropInt("Width", &TShapeCallout::Width, &TShapeCallout::SetWidth, 20),
    });

[[maybe_unused]] const TClassInfo& BrushPenClass =
    PublishClass<TZuzCustomShapeBrushPen>("TZuzCustomShapeBrushPen", "TPersistent");
// The base publishes nothing itself: which of its settings a box shows
// depends on the part of the chart it is (a wall has no font, no callout
// and no children), so each class derived from it publishes its own.
[[maybe_unused]] const TClassInfo& CustomShapeClass =
    PublishClass<ZuzCustomShape>("TZuzCustomShape", "TZuzCustomShapeBrushPen");

} // namespace

// Made on each call, also while other sources declare their classes at
// start-up: the lists of names live in the function, not beside it.
std::vector<TPropDecl> ZuzShapeProps(std::initializer_list<TPropDecl> Own)
{
  static const TEnumInfo ShapeLayoutInfo("TZuzShapeLayout", {"slTopBottom", "slLeftRight"});
  static const TEnumInfo ShapeStyleInfo("TChartObjectShapeStyle", {"fosRectangle", "fosRoundRectangle", "fosEllipse"});
  static const TEnumInfo BevelCutInfo("TBevelCut", {"bvNone", "bvLowered", "bvRaised", "bvSpace"});
  // Numeric, colour and enum defaults repeat the member initialisers of the box. Transparent and
  // Visible have a Stored test instead, because their default is kept per object: a child box
  // starts out transparent, another box does not. The tests for Corners and Picture look only at
  // the pointer, so asking them does not make the part as the getter would.
  std::vector<TPropDecl> Props{
      PropInt("Angle", &ZuzCustomShape::Angle, &ZuzCustomShape::SetAngle, 0),
      PropEnum("Bevel", &ZuzCustomShape::Bevel, &ZuzCustomShape::SetBevel, BevelCutInfo, bvNone),
      PropInt("BevelWidth", &ZuzCustomShape::BevelWidth, &ZuzCustomShape::SetBevelWidth, 2),
      PropObj("Children", &ZuzCustomShape::Children, &ZuzCustomShape::SetChildren)
          .Stored(&ZuzCustomShape::IsChildrenStored),
      PropEnum("ChildLayout", &ZuzCustomShape::ChildLayout, &ZuzCustomShape::SetChildLayout, ShapeLayoutInfo,
               slTopBottom),
      PropColor("Color", &ZuzCustomShape::Color, &ZuzCustomShape::SetColor, clWhite),
      PropObj("Corners", &ZuzCustomShape::Corners, &ZuzCustomShape::SetCorners)
          .Stored(&ZuzCustomShape::IsCornersStored),
      PropObj("Emboss", &ZuzCustomShape::Emboss, &ZuzCustomShape::SetEmboss),
      PropObj("Font", &ZuzCustomShape::Font, &ZuzCustomShape::SetFont),
      PropObj("Picture", &ZuzCustomShape::Picture, &ZuzCustomShape::SetPicture)
          .Stored(&ZuzCustomShape::IsPictureStored),
      PropInt("RoundSize", &ZuzCustomShape::RoundSize, &ZuzCustomShape::SetRoundSize, 16),
      PropObj("Shadow", &ZuzCustomShape::Shadow, &ZuzCustomShape::SetShadow).Stored(&ZuzCustomShape::IsShadowStored),
      PropObj("ShapeCallout", &ZuzCustomShape::ShapeCallout, &ZuzCustomShape::SetShapeCallout),
      PropEnum("ShapeStyle", &ZuzCustomShape::ShapeStyle, &ZuzCustomShape::SetShapeStyle, ShapeStyleInfo, fosRectangle),
      PropBool("Transparent", &ZuzCustomShape::Transparent, &ZuzCustomShape::SetTransparent)
          .Stored(&ZuzCustomShape::IsTransparentStored),
      PropBool("Visible", &ZuzCustomShape::Visible, &ZuzCustomShape::SetVisible)
          .Stored(&ZuzCustomShape::IsVisibleStored),
  };
  // A class's own properties come after the shared ones.
  Props.insert(Props.end(), Own.begin(), Own.end());
  return Props;
}

TPropDecl ZuzShapeProp(const char* Name)
{
  const QString Wanted = QString::fromLatin1(Name);
  // The temporary list lives until the loop ends, and the match is returned by copy, so nothing
  // refers to the list afterwards.
  for (TPropDecl& P : ZuzShapeProps({}))
    if (P.Name == Wanted)
      return P;
  // A misspelt name is a programming error. Thrown while a static is being initialised, this ends
  // the program before main starts.
  throw std::logic_error(std::string("the shape base has no property ") + Name);
}

namespace {

// The gradient is the brush's: it is read and written inside Brush.
[[maybe_unused]] const TClassInfo& ShapeClass = PublishClass<TZuzShape>(
    "TZuzShape", "TZuzCustomShape",
    ZuzShapeProps({PropObj("Gradient", &TZuzShape::Gradient, &TZuzShape::SetGradient).Stored(false)}));

[[maybe_unused]] const TClassInfo& ShapeItemClass = PublishClass<TZuzShapeItem>(
    "TZuzShapeItem", "TCollectionItem", {PropObj("Shape", &TZuzShapeItem::Shape, &TZuzShapeItem::SetShape)});
[[maybe_unused]] const TClassInfo& ShapesClass = PublishClass<TZuzShapes>("TZuzShapes", "TOwnedCollection");

} // namespace

void RectToFourPoints(const TRect& R, double Angle, TFourPoints& P) { TZuzShadow::RectToFourPoints(R, Angle, P); }

void DrawBevel(TCanvas3D* Canvas, TBevelCut Bevel, TRect& R, int32_t BevelWidth, int32_t Round)
{
  if (Bevel == bvNone)
    return;
  // Half the height and half the width cap the frame so that opposite sides cannot overlap: a box
  // 40 wide and 10 high with BevelWidth 8 gives min(5, 20, 8) = 5.
  const int32_t W = std::min({R.Height() / 2, R.Width() / 2, BevelWidth});
  const TColor Dark = 0xA0A0A0;
  // Each colour is tested against its own style: bvLowered is dark at the top left, bvRaised at
  // the bottom right, and bvSpace matches neither test and stays white on both.
  const TColor TopLeft = Bevel == bvLowered ? Dark : clWhite;
  const TColor BottomRight = Bevel == bvRaised ? Dark : clWhite;
  if (Round > 0) {
    Canvas->Pen()->SetColor(TopLeft);
    // The rounded form draws a single outline in the top-left colour, one pixel inside R. With the
    // W taken off below, a span of 0 to 100 and W = 2 ends up as 3 to 97.
    R = TRect{R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1};
    Canvas->RoundRect(R, Round, Round);
    R = TRect{R.Left + W, R.Top + W, R.Right - W, R.Bottom - W};
  } else
    Canvas->Frame3D(R, TopLeft, BottomRight, W);
}

// ---------------------------------------------------------------------------
// TZuzCustomShapeBrushPen

TZuzCustomShapeBrushPen::TZuzCustomShapeBrushPen(TCustomZuzPanel* AParent)
    : FParent(AParent), FBrush(std::make_unique<TZuzBrush>([this](TObject* S) { CanvasChanged(S); })),
      FPen(std::make_unique<TZuzPen>([this](TObject* S) { CanvasChanged(S); }))
{
}

// Defined here because the header only forward-declares the brush, pen and transform, and
// unique_ptr needs the complete types to delete them.
TZuzCustomShapeBrushPen::~TZuzCustomShapeBrushPen() = default;

String TZuzCustomShapeBrushPen::ClassName() const { return QStringLiteral("TZuzCustomShapeBrushPen"); }

// Writes FVisible directly instead of through SetVisible, so the panel is not told about that
// field. The panel pointer and DefaultVisible stay this element's own. A source of another kind is
// left to TPersistent.
void TZuzCustomShapeBrushPen::Assign(TPersistent* Source)
{
  auto* E = dynamic_cast<TZuzCustomShapeBrushPen*>(Source);
  if (!E) {
    TPersistent::Assign(Source);
    return;
  }
  FBrush->Assign(E->FBrush.get());
  FPen->Assign(E->FPen.get());
  FVisible = E->FVisible;
}

// Copies the settings into the brush already owned; the pointer given out by Brush() stays valid
// and Value stays the caller's.
void TZuzCustomShapeBrushPen::SetBrush(TZuzBrush* Value) { FBrush->Assign(Value); }

void TZuzCustomShapeBrushPen::SetPen(TZuzPen* Value) { FPen->Assign(Value); }

void TZuzCustomShapeBrushPen::SetVisible(bool Value)
{
  if (FParent)
    FParent->SetBooleanProperty(FVisible, Value);
  else
    FVisible = Value;
}

// Only stores the pointer: the panel is not owned, and neither the old nor the new one is
// repainted.
void TZuzCustomShapeBrushPen::SetParent(TCustomZuzPanel* Value) { FParent = Value; }

void TZuzCustomShapeBrushPen::Repaint()
{
  if (FParent)
    FParent->Invalidate();
}

// The callbacks of brush, pen, font, corners, emboss, picture and shadow all arrive here. It goes
// through the virtual Repaint, so a class overriding that hears of part changes as well.
void TZuzCustomShapeBrushPen::CanvasChanged(TObject*) { Repaint(); }

// ---------------------------------------------------------------------------
// TShapeCallout

TShapeCallout::TShapeCallout(TZuzCustomShape* AOwner) : IOwner(AOwner) {}

String TShapeCallout::ClassName() const { return QStringLiteral("TShapeCallout"); }

// Fields are copied without Change, so no repaint is asked for, and IOwner stays the box this
// callout was made for.
void TShapeCallout::Assign(TPersistent* Source)
{
  auto* C = dynamic_cast<TShapeCallout*>(Source);
  if (!C) {
    TPersistent::Assign(Source);
    return;
  }
  FPointPosition = C->FPointPosition;
  FPosition = C->FPosition;
  FSide = C->FSide;
  FSize = C->FSize;
  FWidth = C->FWidth;
}

// The body is here and not in the header because it calls into TZuzCustomShape, which the header
// declares only after this class. An equal value returns early and causes no repaint; without an
// owner the value is just stored.
template <class T>
void TShapeCallout::Change(T& Field, T Value)
{
  if (Field == Value)
    return;
  Field = Value;
  if (IOwner)
    IOwner->Repaint();
}

void TShapeCallout::SetPointPosition(int32_t Value) { Change(FPointPosition, Value); }
void TShapeCallout::SetPosition(int32_t Value) { Change(FPosition, Value); }
void TShapeCallout::SetSide(TShapeCalloutSide Value) { Change(FSide, Value); }
void TShapeCallout::SetSize(int32_t Value) { Change(FSize, Value); }
void TShapeCallout::SetWidth(int32_t Value) { Change(FWidth, Value); }

// Walks the outline clockwise from the top-left corner, as top, right, bottom, left. The side
// equal to FSide goes through PointerSide, the others only need their end corner. With csNone no
// side matches and the result is the plain box.
std::unique_ptr<TZuzBasePath> TShapeCallout::GetPath(TCanvas3D* Canvas, const TRect& R, int32_t RS) const
{
  std::unique_ptr<TZuzBasePath> P = Canvas->CreatePath();
  const float F = static_cast<float>(RS);
  // The corner arc at the end of each side, clockwise: top-right, bottom-
  // right, bottom-left (the top-left one starts the path).
  const auto EndCorner = [&](TShapeCalloutSide Side) {
    // Each arc is placed in an RS by RS square inside its corner of R and sweeps 90 degrees. For R
    // = (0, 0, 200, 100) and RS = 16 the top-right square starts at x = 184, y = 0. Without
    // rounding the corner is a single point to draw to.
    switch (Side) {
    case csTop:
      if (RS > 0)
        P->ArcTo(float(R.Right - RS), float(R.Top), F, F, 270, 90);
      else
        P->LineTo(float(R.Right), float(R.Top));
      break;
    case csRight:
      if (RS > 0)
        P->ArcTo(float(R.Right - RS), float(R.Bottom - RS), F, F, 0, 90);
      else
        P->LineTo(float(R.Right), float(R.Bottom));
      break;
    case csBottom:
      if (RS > 0)
        P->ArcTo(float(R.Left), float(R.Bottom - RS), F, F, 90, 90);
      else
        P->LineTo(float(R.Left), float(R.Bottom));
      break;
    default: // the left side ends at the top-left corner
      if (RS > 0)
        P->ArcTo(float(R.Left), float(R.Top), F, F, 180, 90);
      else
        P->LineTo(float(R.Left), float(R.Top));
      break;
    }
  };
  // Draws one side with the pointer in it. Example for the top of R = (0, 0, 200, 100), RS = 0 and
  // the default settings: Along = 100, so D = 100; E = 20, so the base runs from x = 80 to 120;
  // Tip = 25, so the point lies at (100, -25).
  const auto PointerSide = [&](TShapeCalloutSide Side) {
    // L is the length of the side itself, which scales position and base width; T is the box's
    // extent at right angles to it, which scales how far the tip sticks out.
    const bool Across = Side == csTop || Side == csBottom;
    const int32_t L = Across ? R.Width() : R.Height();
    const int32_t T = Across ? R.Height() : R.Width();
    if (RS > 0)
      switch (Side) {
      case csTop:
        P->MoveTo(float(R.Left + RS), float(R.Top));
        break;
      case csBottom:
        P->MoveTo(float(R.Right - RS), float(R.Bottom));
        break;
      case csRight:
        P->MoveTo(float(R.Right), float(R.Top + RS));
        break;
      default:
        P->MoveTo(float(R.Left), float(R.Bottom - RS));
        break;
      }
    const int32_t Along = PixelRound(L * FPosition * 0.01);
    // The distance is taken back from where the clockwise walk leaves the side: right end of the
    // top, bottom of the right side, left end of the bottom, top of the left side. On a top side
    // from 0 to 200, Position 25 gives D = 200 - 50 = 150.
    int32_t D = Side == csTop      ? R.Right - Along
                : Side == csRight  ? R.Bottom - Along
                : Side == csBottom ? R.Left + Along
                                   : R.Top + Along;
    // The factor is half a percent because E is half the base, laid off on both sides of D.
    const int32_t E = PixelRound(L * FWidth * 0.005);
    // Near an end the whole pointer slides along instead of being cut. With RS = 0 on a top side
    // from 0 to 200, Position 100 gives D = 0; with E = 20 that becomes D = 20 and the base covers
    // 0 to 40. If the base is longer than the side, the second test has the last word.
    if (Across) {
      if (D - E < R.Left + RS)
        D = R.Left + RS + E;
      if (D + E > R.Right)
        D = R.Right - E;
    } else {
      if (D - E < R.Top)
        D = R.Top + E;
      if (D + E > R.Bottom)
        D = R.Bottom - E;
    }
    // The tip lies outside R, so the drawn outline is larger than the rectangle passed in.
    const int32_t Tip = PixelRound(T * FSize * 0.01);
    // The base points follow the clockwise direction: D - E comes first on the top and right
    // sides, D + E first on the bottom and left, which run backwards. Swapping them would make the
    // outline cross itself.
    switch (Side) {
    case csTop:
      P->LineTo(float(D - E), float(R.Top));
      P->LineTo(float(D), float(R.Top - Tip));
      P->LineTo(float(D + E), float(R.Top));
      P->LineTo(float(R.Right - RS), float(R.Top));
      break;
    case csRight:
      P->LineTo(float(R.Right), float(D - E));
      P->LineTo(float(R.Right + Tip), float(D));
      P->LineTo(float(R.Right), float(D + E));
      P->LineTo(float(R.Right), float(R.Bottom - RS));
      break;
    case csBottom:
      P->LineTo(float(D + E), float(R.Bottom));
      P->LineTo(float(D), float(R.Bottom + Tip));
      P->LineTo(float(D - E), float(R.Bottom));
      P->LineTo(float(R.Left + RS), float(R.Bottom));
      break;
    default:
      P->LineTo(float(R.Left), float(D + E));
      P->LineTo(float(R.Left - Tip), float(D));
      P->LineTo(float(R.Left), float(D - E));
      P->LineTo(float(R.Left), float(R.Top + RS));
      break;
    }
    // Without rounding the last LineTo has already reached the corner, so nothing more is added.
    if (RS >= 1)
      EndCorner(Side);
  };
  if (RS > 0)
    P->ArcTo(float(R.Left), float(R.Top), F, F, 180, 90);
  else
    P->MoveTo(float(R.Left), float(R.Top));
  for (const TShapeCalloutSide Side : {csTop, csRight, csBottom, csLeft}) {
    if (Side == FSide)
      PointerSide(Side);
    else if (Side != csLeft)
      EndCorner(Side);
  }
  // A pointer on the left leads the path back to the top-left corner by itself, so only the other
  // cases need closing.
  if (FSide != csLeft)
    P->Close();
  return P;
}

// ---------------------------------------------------------------------------
// TZuzCustomShape

TZuzCustomShape::TZuzCustomShape(TCustomZuzPanel* AOwner) : TZuzCustomShapeBrushPen(AOwner)
{
  // A box has its shadow from the start.
  Shadow();
  // The count is raised before the repaint is requested, so whoever reacts to the repaint already
  // sees the new number. The callback holds this, so the box must stay at its address while the
  // font lives.
  FFont = std::make_unique<TZuzFont>([this](TObject* S) {
    ++IFontChanges;
    CanvasChanged(S);
  });
  FChildren = std::make_unique<TZuzShapes>(this);
}

// The children go first, while the rest of the box is whole: each item's destructor finds this box
// through its collection and calls Repaint on it. Left to member destruction, parts declared after
// FChildren, such as the font, would already be gone. If there are children, a panel still set
// here must be alive.
TZuzCustomShape::~TZuzCustomShape() { FChildren.reset(); }

String TZuzCustomShape::ClassName() const { return QStringLiteral("TZuzCustomShape"); }

// Called by the constructor of TZuzShapeItem, so an override decides the class of the box each
// added child gets.
std::unique_ptr<TZuzCustomShape> TZuzCustomShape::CreateChild(TCustomZuzPanel* Panel) const
{
  return std::make_unique<TZuzShape>(Panel);
}

String TZuzCustomShape::GetEditorClass() const { return QStringLiteral("TFormZuzShape"); }

// Hands the effect's own visibility back to it, so only colour and size are set.
void TZuzCustomShape::InitShadow(TZuzShadow* AShadow) { AShadow->InitValues(AShadow->Visible(), clBlack, 3); }

void TZuzCustomShape::InitEmboss(TZuzEmboss* AEmboss) { AEmboss->InitValues(AEmboss->Visible(), clBlack, 3); }

// The fields are written without Change, so they ask for no repaint of their own. ShapeBounds, the
// panel, Draw3D, the visual block and DefaultTransparent are not copied and stay as they are.
void TZuzCustomShape::Assign(TPersistent* Source)
{
  auto* Src = dynamic_cast<TZuzCustomShape*>(Source);
  if (!Src) {
    TZuzCustomShapeBrushPen::Assign(Source);
    return;
  }
  FAlignment = Src->FAlignment;
  FAngle = Src->FAngle;
  FAutoSize = Src->FAutoSize;
  FBevel = Src->FBevel;
  FBevelWidth = Src->FBevelWidth;
  FChildren->Assign(Src->FChildren.get());
  FChildLayout = Src->FChildLayout;
  FColor = Src->FColor;
  // The source's pointers are read directly, not through Corners() and the like, so copying does
  // not make parts in the source.
  AssignMadePart(FCorners, Src->FCorners.get(), [this] { return MakeCorners(); });
  FFont->Assign(Src->FFont.get());
  FShapeStyle = Src->FShapeStyle;
  AssignMadePart(FPicture, Src->FPicture.get(), [this] { return MakePicture(); });
  FRoundSize = Src->FRoundSize;
  AssignMadePart(FEmboss, Src->FEmboss.get(), [this] { return MakeEmboss(); });
  // Null when the source casts no shadow, which SetShadow passes on as no shadow here either.
  SetShadow(Src->ShadowIfAny());
  AssignMadePart(FCallout, Src->FCallout.get(), [this] { return std::make_unique<TShapeCallout>(this); });
  FTransparent = Src->FTransparent;
  FTransparency = Src->FTransparency;
  TZuzCustomShapeBrushPen::Assign(Source);
}

void TZuzCustomShape::ReadShadowColor(TReader& Reader)
{
  // Older files name the colour ("clGray") or give its number.
  TColor C = clBlack;
  // A name that IdentToColor does not know leaves the colour black; the identifier has been read
  // by then, so the reader stands at the next value either way.
  if (Reader.NextValue() == vaIdent) {
    const String Ident = Reader.ReadIdent();
    int32_t V = 0;
    if (IdentToColor(Ident, V))
      C = static_cast<TColor>(V);
  } else
    C = static_cast<TColor>(Reader.ReadInteger());
  Shadow()->SetColor(C);
}

void TZuzCustomShape::DefineProperties(TFiler* Filer)
{
  TZuzCustomShapeBrushPen::DefineProperties(Filer);
  // Both older names have a reader but an empty writer. They go through Shadow(), so a shadow is
  // there to receive the value.
  Filer->DefineProperty(
      QStringLiteral("ShadowColor"), [this](TReader& R) { ReadShadowColor(R); }, {}, false);
  Filer->DefineProperty(
      QStringLiteral("ShadowSize"), [this](TReader& R) { Shadow()->SetSize(static_cast<int32_t>(R.ReadInteger())); },
      {}, false);
}

void TZuzCustomShape::SetParent(TCustomZuzPanel* Value)
{
  TZuzCustomShapeBrushPen::SetParent(Value);
  // SetParent is virtual and each child runs the same loop, so the panel reaches boxes nested at
  // any depth.
  for (int32_t I = 0; I < FChildren->Count(); ++I)
    if (TZuzCustomShape* C = FChildren->Get(I)->Shape())
      C->SetParent(Value);
}

void TZuzCustomShape::SetAlignment(TAlignment Value) { Change(FAlignment, Value); }
void TZuzCustomShape::SetAngle(int32_t Value) { Change(FAngle, Value); }
void TZuzCustomShape::SetAutoSize(bool Value) { Change(FAutoSize, Value); }
void TZuzCustomShape::SetBevel(TBevelCut Value) { Change(FBevel, Value); }
void TZuzCustomShape::SetBevelWidth(int32_t Value) { Change(FBevelWidth, Value); }
void TZuzCustomShape::SetChildLayout(TZuzShapeLayout Value) { Change(FChildLayout, Value); }
void TZuzCustomShape::SetShapeStyle(TChartObjectShapeStyle Value) { Change(FShapeStyle, Value); }
void TZuzCustomShape::SetTransparency(TZuzTransparency Value) { Change(FTransparency, Value); }
void TZuzCustomShape::SetTransparent(bool Value) { Change(FTransparent, Value); }

// Sets both so that IsTransparentStored stays false until the value is really changed: after
// InitTransparent(true), SetTransparent(false) makes it true. No repaint is asked for.
void TZuzCustomShape::InitTransparent(bool Value)
{
  FTransparent = Value;
  DefaultTransparent = Value;
}

// The style switches for a positive size even when the size itself is unchanged; zero or less
// leaves the style alone. A caller who wants a size together with another style must set the style
// afterwards.
void TZuzCustomShape::SetRoundSize(int32_t Value)
{
  Change(FRoundSize, Value);
  if (Value > 0)
    SetShapeStyle(fosRoundRectangle);
}

// The panel receives the field by reference; without a panel the colour is stored and nothing is
// repainted.
void TZuzCustomShape::SetColor(TColor Value)
{
  if (FParent)
    FParent->SetColorProperty(FColor, Value);
  else
    FColor = Value;
}

void TZuzCustomShape::SetChildren(TZuzShapes* Value) { FChildren->Assign(Value); }

bool TZuzCustomShape::IsChildrenStored() const { return FChildren->Count() > 0; }

// Reading has a lasting effect: once made, the corners count as stored. CornersIfAny looks without
// making them.
TZuzCorners* TZuzCustomShape::Corners()
{
  if (!FCorners)
    FCorners = MakeCorners();
  return FCorners.get();
}

std::unique_ptr<TZuzCorners> TZuzCustomShape::MakeCorners()
{
  return std::make_unique<TZuzCorners>([this](TObject* S) { CanvasChanged(S); });
}

void TZuzCustomShape::SetCorners(TZuzCorners* Value)
{
  AssignMadePart(FCorners, Value, [this] { return MakeCorners(); });
}

TZuzEmboss* TZuzCustomShape::Emboss()
{
  if (!FEmboss)
    FEmboss = MakeEmboss();
  return FEmboss.get();
}

// InitEmboss is virtual, so a descendant can choose other starting values; it runs before the part
// is handed out.
std::unique_ptr<TZuzEmboss> TZuzCustomShape::MakeEmboss()
{
  auto E = std::make_unique<TZuzEmboss>([this](TObject* S) { CanvasChanged(S); });
  InitEmboss(E.get());
  return E;
}

void TZuzCustomShape::SetEmboss(TZuzEmboss* Value)
{
  AssignMadePart(FEmboss, Value, [this] { return MakeEmboss(); });
}

void TZuzCustomShape::SetFont(TZuzFont* Value) { FFont->Assign(Value); }

TZuzGradient* TZuzCustomShape::Gradient() const { return FBrush->Gradient(); }

void TZuzCustomShape::SetGradient(TZuzGradient* Value) { FBrush->SetGradient(Value); }

TBackImage* TZuzCustomShape::Picture()
{
  if (!FPicture)
    FPicture = MakePicture();
  return FPicture.get();
}

std::unique_ptr<TBackImage> TZuzCustomShape::MakePicture()
{
  auto P = std::make_unique<TBackImage>();
  P->OnChange = [this](TObject* S) { CanvasChanged(S); };
  return P;
}

void TZuzCustomShape::SetPicture(TBackImage* Value)
{
  AssignMadePart(FPicture, Value, [this] { return MakePicture(); });
  // Asked for in any case, whether or not the picture's own OnChange has already done so.
  Repaint();
}

// Reading takes back a shadow that SetShadow(nullptr) had dropped, so code that only wants to know
// whether the box casts one must use ShadowIfAny.
TZuzShadow* TZuzCustomShape::Shadow()
{
  return FShadow.Get([this] { return MakeShadow(); });
}

// The box's constructor already asks for the shadow, when virtual calls still end at
// TZuzCustomShape. A descendant's InitShadow is therefore not used for that first one, and its
// constructor has to set other values itself.
std::unique_ptr<TZuzShadow> TZuzCustomShape::MakeShadow()
{
  auto Made = std::make_unique<TZuzShadow>([this](TObject* S) { CanvasChanged(S); });
  InitShadow(Made.get());
  return Made;
}

void TZuzCustomShape::SetShadow(TZuzShadow* Value)
{
  // A first read's shadow shows: a box without one casts none, so the
  // kept shadow is not the box's until read again.
  FShadow.Set(Value, [this] { return MakeShadow(); });
}

// A new callout has Side csNone, which DoDraw skips, so making one does not change how the box
// looks.
TShapeCallout* TZuzCustomShape::ShapeCallout()
{
  if (!FCallout)
    FCallout = std::make_unique<TShapeCallout>(this);
  return FCallout.get();
}

void TZuzCustomShape::SetShapeCallout(TShapeCallout* Value)
{
  AssignMadePart(FCallout, Value, [this] { return std::make_unique<TShapeCallout>(this); });
}

// These four go through Shadow(), so even reading the colour or size makes the shadow the box's
// again.
TColor TZuzCustomShape::ShadowColor() { return Shadow()->Color(); }
void TZuzCustomShape::SetShadowColor(TColor Value) { Shadow()->SetColor(Value); }
int32_t TZuzCustomShape::ShadowSize() { return Shadow()->Size(); }
void TZuzCustomShape::SetShadowSize(int32_t Value) { Shadow()->SetSize(Value); }

void TZuzCustomShape::MoveTo(int32_t X, int32_t Y)
{
  // The size is taken before ShapeBounds is replaced. Children are not moved here; DrawChildren
  // places them at the next draw.
  const int32_t W = ShapeBounds.Width(), H = ShapeBounds.Height();
  ShapeBounds = TRect{X, Y, X + W, Y + H};
  Repaint();
}

// Only the rectangle counts: the area outside an ellipse or a rounded corner is hit too. The
// remainder keeps the sign of the angle, so 450 becomes 90 and -450 becomes -90.
bool TZuzCustomShape::ClickedShape(const TPoint& P, const TRect& R) const
{
  if (FAngle != 0) {
    TFourPoints F;
    RectToFourPoints(R, FAngle % 360, F);
    return PointInPolygon(P, F, 3);
  }
  return P.X >= R.Left && P.X <= R.Right && P.Y >= R.Top && P.Y <= R.Bottom;
}

int32_t TZuzCustomShape::FirstChildPos() const
{
  return FChildLayout == slLeftRight ? ShapeBounds.Left : ShapeBounds.Top;
}

// An auto-sized box shrinks to its top-left corner and grows from there. Children of 40 by 10 and
// 60 by 15 give 60 by 25 stacked, or 100 by 15 side by side. Hidden children take no room, and
// with no visible child the size stays zero.
void TZuzCustomShape::CalcBounds(TCustomZuzPanel* Panel)
{
  if (FAutoSize)
    ShapeBounds = TRect{ShapeBounds.Left, ShapeBounds.Top, ShapeBounds.Left, ShapeBounds.Top};
  for (int32_t I = 0; I < FChildren->Count(); ++I) {
    TZuzCustomShape* C = FChildren->Get(I)->Shape();
    if (!C || !C->Visible())
      continue;
    // The child is measured first because its width and height are read right after.
    C->CalcBounds(Panel);
    if (FChildLayout == slLeftRight) {
      ShapeBounds.Right += C->Width();
      ShapeBounds.Bottom = std::max(ShapeBounds.Bottom, ShapeBounds.Top + C->Height());
    } else {
      ShapeBounds.Right = std::max(ShapeBounds.Right, ShapeBounds.Left + C->Width());
      ShapeBounds.Bottom += C->Height();
    }
  }
}

void TZuzCustomShape::Draw() { Draw(ShapeBounds, FAngle, 0); }

void TZuzCustomShape::Draw(const TRect& R, int32_t Angle, int32_t AZ) { Draw(FParent, R, Angle, AZ); }

void TZuzCustomShape::Draw(TCustomZuzPanel* Panel, const TRect& R, int32_t Angle, int32_t AZ)
{
  InternalDraw(Panel, R, {}, false, Angle, AZ);
}

void TZuzCustomShape::Draw(const TRect& R, std::span<const TPoint> Points, int32_t Angle, int32_t AZ)
{
  Draw(FParent, R, Points, Angle, AZ);
}

void TZuzCustomShape::Draw(TCustomZuzPanel* Panel, const TRect& R, std::span<const TPoint> Points, int32_t Angle,
                           int32_t AZ)
{
  // The flag, not the number of points, selects the polygon path, so an empty span is still
  // treated as points.
  InternalDraw(Panel, R, Points, true, Angle, AZ);
}

// The order of the steps is the stacking order on the canvas: what comes later covers what came
// before. Brush and pen are set on the shared canvas just before DoDraw, which relies on them.
void TZuzCustomShape::InternalDraw(TCustomZuzPanel* Panel, const TRect& R, std::span<const TPoint> Points,
                                   bool IsPoints, int32_t Angle, int32_t AZ)
{
  if (!Panel)
    return;
  TCanvas3D* C = Panel->InternalCanvas();
  // Declared at function level so that the blend stays open until the method returns, after the
  // children and the filters.
  TZuzBlendScope Blend;
  // The blend needs the area the box will cover. A turned box reaches outside R: (0, 0, 100, 20)
  // turned by 90 degrees covers x from 40 to 60 and y from -40 to 60, so the rectangle around its
  // four corners is used. A canvas with alpha support gets an empty rectangle.
  if (FTransparency > 0) {
    TRect B = R;
    if (C->SupportsAlpha())
      B = TRect{};
    else if (Angle != 0) {
      TFourPoints F;
      RectToFourPoints(R, Angle, F);
      B = RectFromPolygon(F, 4);
    }
    Blend.Begin(C, B, FTransparency);
  }
  // This class's DoDraw draws nothing for a transparent box; clearing the brush keeps an override
  // from filling with whatever an earlier element left on the canvas.
  if (FTransparent)
    C->Brush()->SetStyle(bsClear);
  else {
    DrawShadowEmboss(C, ShadowIfAny(), R, 1, Angle, AZ);
    DrawShadowEmboss(C, FEmboss.get(), R, -1, Angle, AZ);
    if (FPicture && FPicture->Valid())
      DrawPictureFill(Panel, C, R, Points, IsPoints, AZ);
    else
      C->AssignBrush(FBrush.get(), FColor, FBrush->Color());
    C->AssignVisiblePenColor(FPen.get(), FPen->Color());
  }
  if (IsPoints)
    DoDraw(Panel, Points, R, Angle, AZ);
  else
    DoDraw(Panel, R, Angle, AZ);
  // DrawBevel shrinks the rectangle it is given, so it works on a copy and the children still get
  // the full R. It knows only upright rectangles, hence the test for no angle.
  if (!FTransparent && Angle == 0) {
    TRect B = R;
    DrawBevel(C, FBevel, B, FBevelWidth, 0);
  }
  // The blend is still open here, so the box's transparency applies to its children as well.
  if (FChildren->Count() > 0)
    DrawChildren(Panel, R, Angle, AZ);
  // A picture of filters alone works on what shows through the box (a
  // blurred or tinted background under a translucent box).
  if (Blend.Held() && !FTransparent && FPicture && !FPicture->Valid())
    if (TFilterItems* Filters = FPicture->FiltersIfAny(); Filters && Filters->Count() > 0)
      if (TBitmap* Background = Blend.Held()->Bitmap())
        Filters->ApplyTo(Background);
}

void TZuzCustomShape::DrawShadowEmboss(TCanvas3D* C, TZuzShadow* Effect, TRect R, int32_t Sign, int32_t Angle,
                                       int32_t AZ)
{
  if (!Effect || !Effect->ShouldDraw() || FBrush->Style() == bsClear)
    return;
  // A wide pen lies half outside the edge, so the effect follows its outer or inner side. A pen of
  // 5 gives 5 / 2 = 2: the shadow's rectangle grows by 2 on each side, the emboss's shrinks by 2.
  // R is a copy, so the caller's rectangle is untouched.
  if (FPen->Visible() && FPen->Width() > 1) {
    const int32_t D = (FPen->Width() / 2) * Sign;
    R = TRect{R.Left - D, R.Top - D, R.Right + D, R.Bottom + D};
  }
  Effect->ZPosition = AZ + 2;
  // The ellipse takes the full 0 to 360 degrees and ignores Angle.
  if (FShapeStyle == fosEllipse) {
    Effect->DrawEllipse(C, R, 0, 0, 360);
    return;
  }
  // The front plane calls belong together: a return added between them would leave the canvas in
  // that state.
  const bool Flat = !C->SupportsFullRotation();
  if (Flat)
    C->FrontPlaneBegin();
  // A rectangle must pass 0, since FRoundSize is 16 by default even when the box has no round
  // corners.
  Effect->Draw(C, R, FShapeStyle == fosRectangle ? 0 : FRoundSize, Angle);
  if (Flat)
    C->FrontPlaneEnd();
}

void TZuzCustomShape::DrawPictureFill(TCustomZuzPanel* Panel, TCanvas3D* C, const TRect& R,
                                      std::span<const TPoint> Points, bool IsPoints, int32_t AZ)
{
  // A plain rectangle needs no clip, as the picture is drawn into R itself; the flag keeps the
  // canvas from being unclipped when nothing was clipped.
  bool Clipped = false;
  if (FShapeStyle == fosEllipse) {
    C->ClipEllipse(R);
    Clipped = true;
  } else if (FShapeStyle == fosRoundRectangle) {
    C->ClipRectangle(R, FRoundSize, FRoundSize);
    Clipped = true;
  }
  if (IsPoints && !Points.empty()) {
    C->ClipPolygon(Points, static_cast<int32_t>(Points.size()));
    Clipped = true;
  }
  FPicture->Draw(Panel, R, C->SupportsFullRotation() ? AZ : 0);
  if (Clipped)
    C->UnClipRectangle();
  // A translucent gradient is painted over the picture; otherwise only the
  // frame is drawn over it.
  if (FBrush->GradientIfAny() && FBrush->GradientIfAny()->AnyTransparency())
    C->AssignBrush(FBrush.get(), FColor, FBrush->Color());
  else
    C->Brush()->SetStyle(bsClear);
}

void TZuzCustomShape::DrawChildren(TCustomZuzPanel* Panel, const TRect& R, int32_t Angle, int32_t AZ)
{
  // The running position advances by each visible child's size, skipping hidden ones just as
  // CalcBounds does, so the children fill the room measured there.
  int32_t Pos = FirstChildPos();
  for (int32_t I = 0; I < FChildren->Count(); ++I) {
    TZuzCustomShape* Child = FChildren->Get(I)->Shape();
    if (!Child || !Child->Visible())
      continue;
    // Side by side the children share the top edge and their Alignment is not used. Stacked, it
    // sets the left edge: with R from 10 to 110 and a child 40 wide, that is 10 for left, 70 for
    // right and 40 for centred.
    if (FChildLayout == slLeftRight)
      Child->MoveTo(Pos, R.Top);
    else {
      const int32_t W = Child->Width();
      const int32_t X = Child->Alignment() == taLeftJustify    ? R.Left
                        : Child->Alignment() == taRightJustify ? R.Right - W
                                                               : (R.Left + R.Right - W) / 2;
      Child->MoveTo(X, Pos);
    }
    // The child is drawn at the angle and depth passed to this box; its own Angle property is not
    // consulted.
    Child->Draw(Panel, Child->ShapeBounds, Angle, AZ);
    Pos += FChildLayout == slLeftRight ? Child->Width() : Child->Height();
  }
}

void TZuzCustomShape::DoDraw(TCustomZuzPanel* Panel, const TRect& R, int32_t Angle, int32_t AZ)
{
  if (FTransparent)
    return;
  TCanvas3D* C = Panel->InternalCanvas();
  // A turned box is drawn as a quadrilateral whatever its style, and callout and corners are not
  // looked at. RotatedBounds is written only here, so it keeps the last turned position after an
  // upright draw.
  if (Angle != 0) {
    TFourPoints F;
    RectToFourPoints(R, Angle, F);
    RotatedBounds = F;
    C->PolygonWithZ(F, AZ);
    return;
  }
  if (C->SupportsFullRotation() || FDraw3D) {
    switch (FShapeStyle) {
    case fosRectangle:
      C->RectangleWithZ(R, AZ);
      break;
    case fosRoundRectangle:
      C->RoundRectWithZ(R, FRoundSize, FRoundSize, AZ);
      break;
    case fosEllipse:
      C->EllipseWithZ(R, AZ);
      break;
    }
    return;
  }
  // The callout path replaces the style's own outline: an ellipse with a callout is drawn as a box
  // with square corners, since only the rounded rectangle passes a round size.
  if (FCallout && FCallout->Side() != csNone) {
    FCallout->GetPath(C, R, FShapeStyle == fosRoundRectangle ? FRoundSize : 0)->Draw(C);
    return;
  }
  switch (FShapeStyle) {
  case fosRectangle:
    C->Rectangle(R);
    break;
  case fosRoundRectangle:
    // The corners pointer is null until someone has asked for the corners.
    C->RoundRect(R, FRoundSize, FRoundSize, FCorners.get());
    break;
  case fosEllipse:
    C->Ellipse(R);
    break;
  }
}

// The points are used as they come: Angle is not applied here, so the caller passes them already
// turned.
void TZuzCustomShape::DoDraw(TCustomZuzPanel* Panel, std::span<const TPoint> Points, const TRect&, int32_t, int32_t AZ)
{
  if (FTransparent)
    return;
  TCanvas3D* C = Panel->InternalCanvas();
  if (C->SupportsFullRotation() || FDraw3D)
    C->PolygonWithZ(Points, AZ);
  else
    C->Polygon(Points);
}

// ---------------------------------------------------------------------------

TZuzShape::TZuzShape(TCustomZuzPanel* AOwner) : TZuzCustomShape(AOwner) {}

String TZuzShape::ClassName() const { return QStringLiteral("TZuzShape"); }

// The collection's owner decides what is made: a shape supplies the box through CreateChild
// together with its panel, otherwise the item gets a TZuzShape without a panel.
TZuzShapeItem::TZuzShapeItem(TCollection* ACollection) : TCollectionItem(ACollection)
{
  TZuzCustomShape* Owner = OwnerShape();
  TCustomZuzPanel* Panel = Owner ? Owner->ParentChart() : nullptr;
  FShape = Owner ? Owner->CreateChild(Panel) : std::make_unique<TZuzShape>(nullptr);
  FShape->InitTransparent(true);
}

// The body runs before FShape is destroyed, so those told of the leaving item can still look at a
// whole child.
TZuzShapeItem::~TZuzShapeItem()
{
  // The marks page and the shape editor may be showing the child.
  TLeaveTellingCollection::ItemFreed(this);
  if (TZuzCustomShape* Owner = OwnerShape())
    Owner->Repaint();
}

String TZuzShapeItem::ClassName() const { return QStringLiteral("TZuzShapeItem"); }

// Null for an item outside a collection and for a collection whose owner is not a box; callers
// test for it.
TZuzCustomShape* TZuzShapeItem::OwnerShape() const
{
  return Collection() ? dynamic_cast<TZuzCustomShape*>(Collection()->Owner()) : nullptr;
}

// Copies into the item's own box, so pointers from Shape() stay valid and Value is not taken over.
void TZuzShapeItem::SetShape(TZuzCustomShape* Value) { FShape->Assign(Value); }

void TZuzShapeItem::Assign(TPersistent* Source)
{
  if (auto* I = dynamic_cast<TZuzShapeItem*>(Source)) {
    FShape->Assign(I->FShape.get());
    return;
  }
  TCollectionItem::Assign(Source);
}

// The item class handed over here is what TCollection::Add creates, and the static casts in Add
// and Get rely on it being TZuzShapeItem.
TZuzShapes::TZuzShapes(TZuzCustomShape* AOwner) : TLeaveTellingCollection(AOwner, ClassInfoFor<TZuzShapeItem>()) {}

String TZuzShapes::ClassName() const { return QStringLiteral("TZuzShapes"); }
