// The drawing attributes in component streams: what a chart file holds of
// pens, brushes, gradients, shadows, fonts, view options, corners, points
// and pictures, and that reading it back gives the same settings.
#include "TestSupport.h"

#include "platform/Bitmap.h"
#include "chart/canvas/Geometry.h"
#include "chart/canvas/View3DOptions.h"
#include "chart/canvas/ZuzBlend.h"
#include "chart/canvas/ZuzBrush.h"
#include "chart/canvas/ZuzCorners.h"
#include "chart/canvas/ZuzFont.h"
#include "chart/canvas/ZuzGradient.h"
#include "chart/canvas/ZuzPen.h"
#include "chart/canvas/ZuzPicture.h"
#include "chart/canvas/ZuzShadow.h"

#include "platform/Filer.h"
#include "platform/ObjectText.h"
#include "platform/Published.h"
#include "rtl/Streams.h"

#include <QImage>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace {

// A component carrying one attribute object of each kind, as chart
// elements do.
class TAttributeHolder : public TComponent, public IRepaintTarget {
public:
  // FView and FLocation are made here rather than beside their declarations because they take
  // constructor arguments. The 100.0 is the default that Location's coordinates are compared with
  // on writing: an untouched holder writes none of them, while X = 7 is written.
  explicit TAttributeHolder(TComponent* AOwner = nullptr)
      : TComponent(AOwner), FView(std::make_unique<TView3DOptions>(this)),
        FLocation(std::make_unique<TPointXYZFloat>(nullptr, 100.0))
  {
  }
  // The same name as the one given to PublishClass below; keep the two equal.
  String ClassName() const override { return QStringLiteral("TAttributeHolder"); }
  // Nothing is drawn in these tests, so a change of an attribute has nothing to repaint.
  void Invalidate() override {}

  // The getters lend pointers that stay owned by the holder. Each object exists from construction
  // on and is never replaced, so no getter returns null. They are also what the property table
  // below uses to reach the sub-objects, for writing and for reading.
  TZuzPen* Pen() const { return FPen.get(); }
  TZuzHiddenPen* HiddenPen() const { return FHiddenPen.get(); }
  TDarkGrayPen* DarkGrayPen() const { return FDarkGrayPen.get(); }
  TWhitePen* WhitePen() const { return FWhitePen.get(); }
  TZuzBrush* Brush() const { return FBrush.get(); }
  TZuzGradient* Gradient() const { return FGradient.get(); }
  TZuzShadow* Shadow() const { return FShadow.get(); }
  TZuzFont* Font() const { return FFont.get(); }
  TView3DOptions* View3D() const { return FView.get(); }
  TZuzCorners* Corners() const { return FCorners.get(); }
  TPointXYZFloat* Location() const { return FLocation.get(); }
  TZuzPicture* Picture() const { return FPicture.get(); }

private:
  std::unique_ptr<TZuzPen> FPen = std::make_unique<TZuzPen>();
  std::unique_ptr<TZuzHiddenPen> FHiddenPen = std::make_unique<TZuzHiddenPen>();
  std::unique_ptr<TDarkGrayPen> FDarkGrayPen = std::make_unique<TDarkGrayPen>();
  std::unique_ptr<TWhitePen> FWhitePen = std::make_unique<TWhitePen>();
  std::unique_ptr<TZuzBrush> FBrush = std::make_unique<TZuzBrush>();
  std::unique_ptr<TZuzGradient> FGradient = std::make_unique<TZuzGradient>();
  std::unique_ptr<TZuzShadow> FShadow = std::make_unique<TZuzShadow>();
  std::unique_ptr<TZuzFont> FFont = std::make_unique<TZuzFont>();
  std::unique_ptr<TView3DOptions> FView;
  std::unique_ptr<TZuzCorners> FCorners = std::make_unique<TZuzCorners>();
  std::unique_ptr<TPointXYZFloat> FLocation;
  std::unique_ptr<TZuzPicture> FPicture = std::make_unique<TZuzPicture>();
};

// T is deduced from the getter, so one helper serves attribute objects of every class in the
// table.
template <class T>
TPropDecl Sub(const char* Name, T* (TAttributeHolder::*Get)() const)
{
  return PropObj(Name, Get);
}

// Being initialised at namespace scope, this publishes the class before the tests run; nothing
// reads the reference afterwards. The names here are the prefixes in the expected texts, so
// View3D() appears as View3DOptions. The order counts too: a case that changes two attributes
// expects their lines in table order, DarkGrayPen before WhitePen.
[[maybe_unused]] const TClassInfo& HolderClass =
    PublishClass<TAttributeHolder>("TAttributeHolder", "TComponent",
                                   {
                                       Sub("Pen", &TAttributeHolder::Pen),
                                       Sub("HiddenPen", &TAttributeHolder::HiddenPen),
                                       Sub("DarkGrayPen", &TAttributeHolder::DarkGrayPen),
                                       Sub("WhitePen", &TAttributeHolder::WhitePen),
                                       Sub("Brush", &TAttributeHolder::Brush),
                                       Sub("Gradient", &TAttributeHolder::Gradient),
                                       Sub("Shadow", &TAttributeHolder::Shadow),
                                       Sub("Font", &TAttributeHolder::Font),
                                       Sub("View3DOptions", &TAttributeHolder::View3D),
                                       Sub("Corners", &TAttributeHolder::Corners),
                                       Sub("Location", &TAttributeHolder::Location),
                                       Sub("Picture", &TAttributeHolder::Picture),
                                   });

// The text form of the holder's stream, without the object's first and
// last line.
QString Written(TAttributeHolder& H)
{
  TMemoryStream Binary;
  WriteComponentToStream(Binary, &H);
  // Writing leaves the position at the end; the conversion reads from the current position, so it
  // has to go back to the start.
  Binary.SetPosition(0);
  TMemoryStream Text;
  ObjectBinaryToText(Binary, Text);
  QString S = QString::fromUtf8(reinterpret_cast<const char*>(Text.Memory()), int(Text.Size()));
  // Skipping empty parts drops the piece after the final line break, which would otherwise be
  // removed below in place of the object's closing line.
  QStringList Lines = S.split(QStringLiteral("\r\n"), Qt::SkipEmptyParts);
  // A holder at its defaults gives just the opening and closing lines, so nothing is left and the
  // result is the empty string. The size check keeps the removals off a list that is too short.
  if (Lines.size() >= 2) {
    Lines.removeFirst();
    Lines.removeLast();
  }
  // Indentation goes as well, so the expected texts can be given flush left, even for the nested
  // lines of a stop list.
  for (QString& L : Lines)
    L = L.trimmed();
  return Lines.join(QLatin1Char('\n'));
}

// H written and read into a new holder.
std::unique_ptr<TAttributeHolder> ReadBack(TAttributeHolder& H)
{
  // The stream holds only what differs from the defaults. Whatever it leaves out keeps the value
  // the new holder was constructed with, so a test can tell a restored value from an untouched
  // one. The caller owns the result.
  TMemoryStream Binary;
  WriteComponentToStream(Binary, &H);
  Binary.SetPosition(0);
  auto Back = std::make_unique<TAttributeHolder>();
  ReadComponentFromStream(Binary, Back.get());
  return Back;
}

} // namespace

TEST(AttributeStream, NewAttributesWriteNothing)
{
  // Asking for a sub-object may create it, and the mere existence of a default one must not add
  // lines to the stream. The null QString expected below equals an empty one.
  TAttributeHolder H;
  H.Gradient()->Colors(); // a stop list with the two default stops
  H.Font()->Shadow();     // created on reading, still at its defaults
  H.Brush()->Gradient();
  EXPECT_EQ(Written(H), QString());
}

TEST(AttributeStream, ChangedValuesAreWrittenAndReadBack)
{
  const struct {
    const char* Name;
    std::function<void(TAttributeHolder&)> Change;
    // In the order the properties are published, not the order of the calls in Change: the
    // two-stop gradient sets Visible first and finds it last. An empty text means that the change
    // only set values already at their defaults.
    const char* Want; // the lines written, in order
  } Cases[] = {
      {"hidden pen", [](TAttributeHolder& H) { H.Pen()->Hide(); }, "Pen.Visible = False"},
      {"hidden pen made visible", [](TAttributeHolder& H) { H.HiddenPen()->Show(); }, "HiddenPen.Visible = True"},
      {"pen details",
       [](TAttributeHolder& H) {
         // All eight settings differ from the pen's defaults, and so each gives a line. A changed
         // default would make its line disappear.
         H.Pen()->SetWidth(3);
         H.Pen()->SetEndStyle(esFlat);
         H.Pen()->SetJoinStyle(jsMitter);
         H.Pen()->SetSmallDots(true);
         H.Pen()->SetSmallSpace(2);
         H.Pen()->SetColor(clRed);
         H.Pen()->SetMode(pmXor);
         H.Pen()->SetStyle(psDot);
       },
       "Pen.Width = 3\nPen.EndStyle = esFlat\nPen.JoinStyle = jsMitter\nPen.SmallDots = True\n"
       "Pen.SmallSpace = 2\nPen.Color = clRed\nPen.Mode = pmXor\nPen.Style = psDot"},
      {"gradient pen", [](TAttributeHolder& H) { H.Pen()->Fill()->Gradient()->SetVisible(true); },
       "Pen.Fill.Gradient.Visible = True"},
      // Against their own defaults: black is a choice on these pens.
      {"grey and white pens in black",
       [](TAttributeHolder& H) {
         H.DarkGrayPen()->SetColor(clBlack);
         H.WhitePen()->SetColor(clBlack);
       },
       "DarkGrayPen.Color = clBlack\nWhitePen.Color = clBlack"},
      {"grey pen at its colour", [](TAttributeHolder& H) { H.DarkGrayPen()->SetColor(0x808080); }, ""},
      // White is a choice against the brush's default colour.
      {"white brush", [](TAttributeHolder& H) { H.Brush()->SetColor(clWhite); }, "Brush.Color = clWhite"},
      {"hatched brush",
       [](TAttributeHolder& H) {
         H.Brush()->SetBackColor(clBlue);
         H.Brush()->SetHatchStyle(hsWeave);
         H.Brush()->SetStyle(bsCross);
       },
       "Brush.BackColor = clBlue\nBrush.HatchStyle = hsWeave\nBrush.Style = bsCross"},
      // The hatch style brings a hatch; the solid style after it must stay.
      {"solid brush after a platform hatch",
       [](TAttributeHolder& H) {
         H.Brush()->SetHatchStyle(hsCross);
         // Style has to be in the stream, and after HatchStyle: reading HatchStyle gives the brush
         // a hatch, and the Style line behind it turns the brush solid again.
         H.Brush()->SetStyle(bsSolid);
       },
       "Brush.HatchStyle = hsCross\nBrush.Style = bsSolid"},
      {"gradient of two stops",
       [](TAttributeHolder& H) {
         // Two stops are fully described by StartColor and EndColor, so no Colors list is
         // expected, unlike in the case with an added stop at 0.25.
         H.Gradient()->SetVisible(true);
         H.Gradient()->SetDirection(gdRadial);
         H.Gradient()->SetStartColor(clRed);
         H.Gradient()->SetEndColor(clBlue);
         H.Gradient()->SetBalance(30);
         H.Gradient()->SetAngle(15);
         H.Gradient()->SetRadialX(4);
       },
       "Gradient.Angle = 15\nGradient.Balance = 30\nGradient.Direction = gdRadial\nGradient.EndColor = clBlue\n"
       "Gradient.RadialX = 4\nGradient.StartColor = clRed\nGradient.Visible = True"},
      {"gradient with a middle colour", [](TAttributeHolder& H) { H.Gradient()->SetMidColor(clLime); },
       "Gradient.MidColor = clLime"},
      {"stops the colours cannot describe", [](TAttributeHolder& H) { H.Gradient()->Colors()->Add(0.25, clRed, 40); },
       "Gradient.Colors = <\nitem\nColor = clWhite\nend\nitem\nColor = clRed\nOffset = 0.25\nTransparency = 40\n"
       "end\nitem\nColor = clYellow\nOffset = 1.0\nend>\nGradient.MidColor = clRed"},
      {"sub-gradient",
       [](TAttributeHolder& H) {
         H.Gradient()->SubGradient()->SetTransparency(30);
         H.Gradient()->SubGradient()->SetVisible(true);
       },
       "Gradient.SubGradient.Visible = True\nGradient.SubGradient.Transparency = 30"},
      {"shown gradient with a sub-gradient",
       [](TAttributeHolder& H) {
         // Each gradient has a Visible of its own, so two lines are expected, the inner gradient's
         // first.
         H.Gradient()->SetVisible(true);
         H.Gradient()->SubGradient()->SetVisible(true);
       },
       "Gradient.SubGradient.Visible = True\nGradient.Visible = True"},
      {"shadow",
       [](TAttributeHolder& H) {
         H.Shadow()->SetClip(true);
         H.Shadow()->SetColor(clBlack);
         H.Shadow()->SetDirection(sdLeftTop);
         // Only the vertical size is changed, so HorizSize is not written. The zero transparency
         // and the False for Smooth below are written because they are not the shadow's defaults.
         H.Shadow()->SetVertSize(4);
         H.Shadow()->SetSmooth(false);
         H.Shadow()->SetTransparency(0);
       },
       "Shadow.Clip = True\nShadow.Color = clBlack\nShadow.Direction = sdLeftTop\nShadow.Smooth = False\n"
       "Shadow.Transparency = 0\nShadow.VertSize = 4"},
      // The emboss's own direction is its default; the shadow's is not.
      {"emboss towards the shadow's side",
       [](TAttributeHolder& H) {
         // Both objects get the direction they start with, hence the empty text. The opposite
         // choices are written: sdLeftTop in the shadow case and sdRightBottom for the emboss in
         // the font case.
         H.Font()->Emboss()->SetDirection(sdLeftTop);
         H.Font()->Shadow()->SetDirection(sdRightBottom);
       },
       ""},
      {"font",
       [](TAttributeHolder& H) {
         TZuzFont* F = H.Font();
         F->SetName(QStringLiteral("Courier New"));
         // One call gives two lines. SizeFloat keeps 10.5, with the s that marks a
         // single-precision value in object text, while Height = -13 fits the whole size 10 at 96
         // dots per inch: 10 * 96 / 72 = 13.3, where 10.5 would give 14.
         F->SetSizeFloat(10.5f);
         F->SetColor(clNavy);
         F->SetStyle(FontStyleBit(fsBold) | FontStyleBit(fsItalic));
         F->SetQuality(fqClearType);
         F->SetInterCharSize(2);
         F->SetDepth(1.5);
         // SetSize sets both directions, so HorizSize and VertSize are both expected.
         F->Shadow()->SetSize(3);
         F->Emboss()->SetDirection(sdRightBottom);
         F->OutLine()->Show();
         F->Brush()->Gradient()->SetVisible(true);
       },
       "Font.Height = -13\nFont.Color = clNavy\nFont.Name = 'Courier New'\nFont.SizeFloat = 10.5s\n"
       "Font.Brush.Gradient.Visible = True\nFont.Depth = 1.5\nFont.Emboss.Direction = sdRightBottom\n"
       "Font.InterCharSize = 2\nFont.OutLine.Visible = True\nFont.Quality = fqClearType\n"
       "Font.Shadow.HorizSize = 3\nFont.Shadow.VertSize = 3\nFont.Style = [fsBold, fsItalic]"},
      {"view",
       [](TAttributeHolder& H) {
         H.View3D()->SetOrthogonal(false);
         H.View3D()->SetRotation(10);
         // The perspective is limited on setting: 150 is stored, and written, as 100.
         H.View3D()->SetPerspective(150);
         H.View3D()->SetZoomText(ztAuto);
       },
       "View3DOptions.Orthogonal = False\nView3DOptions.Perspective = 100\nView3DOptions.Rotation = 10\n"
       "View3DOptions.ZoomText = ztAuto"},
      {"corners", [](TAttributeHolder& H) { H.Corners()->LeftTop()->SetStyle(cosBevel); },
       "Corners.LeftTop.Style = cosBevel"},
      // A zero coordinate against a default of 100 travels as its own entry.
      {"point at zero depth",
       [](TAttributeHolder& H) {
         // Y is left at 100 and so has no line.
         H.Location()->SetZ(0);
         H.Location()->SetX(7);
       },
       "Location.X = 7.0s\nLocation.ZZero = True"},
  };
  for (const auto& C : Cases) {
    // A new holder for each case keeps one change from showing up in the next text.
    TAttributeHolder H;
    C.Change(H);
    const QString Text = Written(H);
    EXPECT_EQ(Text, QString::fromUtf8(C.Want)) << C.Name;
    auto Back = ReadBack(H);
    // Compared with the text really written, not with Want, so reading is still judged by itself
    // when the first check fails. Equal texts mean that no written setting was lost or altered on
    // the way back.
    EXPECT_EQ(Written(*Back), Text) << C.Name << " read back";
  }
}

TEST(AttributeStream, ReadBackValuesMatchTheWrittenOnes)
{
  // The table above compares texts only; here the getters of the restored objects are asked
  // directly.
  TAttributeHolder H;
  H.Brush()->SetHatchStyle(hsCross);
  H.Brush()->SetStyle(bsSolid);
  H.Location()->SetZ(0);
  H.Font()->SetSizeFloat(10.5f);
  H.Gradient()->SetMidColor(clRed);
  // Setting the middle colour made a third stop, at index 1. Alone it would travel as MidColor;
  // moved to 0.4 it needs the whole stop list in the stream.
  H.Gradient()->Colors()->Items(1)->SetOffset(0.4);
  auto Back = ReadBack(H);
  EXPECT_EQ(Back->Brush()->HatchStyle(), hsCross);
  EXPECT_EQ(Back->Brush()->Style(), bsSolid);
  // The new holder starts at 100, so a zero here can only come from the stream.
  EXPECT_EQ(Back->Location()->Z(), 0.0f);
  // Never changed, so this is the new holder's own default.
  EXPECT_EQ(Back->Location()->X(), 100.0f);
  // The whole size drops the half point that SizeFloat keeps.
  EXPECT_EQ(Back->Font()->Size(), 10);
  EXPECT_FLOAT_EQ(Back->Font()->SizeFloat(), 10.5f);
  // Asked before Colors(), which would supply a default list and hide that none was read. The
  // count is asserted next because Items(1) needs a middle stop.
  ASSERT_NE(Back->Gradient()->ColorsIfAny(), nullptr);
  ASSERT_EQ(Back->Gradient()->Colors()->Count(), 3);
  EXPECT_DOUBLE_EQ(Back->Gradient()->Colors()->Items(1)->Offset(), 0.4);
  EXPECT_EQ(Back->Gradient()->MidColor(), clRed);
  EXPECT_FALSE(Back->Font()->EmbossIfAny()); // nothing of it was written
}

TEST(AttributeStream, PicturesCarryTheirPixels)
{
  TAttributeHolder H;
  TBitmap B(3, 2);
  B.ImageData()->fill(QColor(0, 0, 255));
  // The one red pixel sits in the last column of the last row. Rows or columns restored in reverse
  // would move it, and exchanged red and blue channels would spoil both pixel checks below.
  B.ImageData()->setPixelColor(2, 1, QColor(255, 0, 0));
  H.Picture()->SetGraphic(&B);
  // Only the start is compared; the pixels themselves are checked after reading back.
  EXPECT_TRUE(Written(H).startsWith(QStringLiteral("Picture.Data = {")));
  auto Back = ReadBack(H);
  ASSERT_NE(Back->Picture()->Graphic(), nullptr);
  ASSERT_EQ(Back->Picture()->Width(), 3);
  ASSERT_EQ(Back->Picture()->Height(), 2);
  EXPECT_EQ(PixelOf(*Back->Picture()->Graphic()->DrawnImage(), 0, 0), clBlue);
  EXPECT_EQ(PixelOf(*Back->Picture()->Graphic()->DrawnImage(), 2, 1), clRed);

  // An empty bitmap comes back empty.
  TAttributeHolder E;
  // Asking for the bitmap gives the picture a graphic without pixels. Reading must restore that
  // graphic, not leave the picture with none.
  E.Picture()->Bitmap();
  auto EmptyBack = ReadBack(E);
  ASSERT_NE(EmptyBack->Picture()->Graphic(), nullptr);
  EXPECT_TRUE(EmptyBack->Picture()->Graphic()->Empty());
}

TEST(AttributeStream, DamagedPictureDataIsRefused)
{
  // Packs the bytes as a binary property value. The writer is buffered, so it must be flushed
  // before the stream's memory is read; the returned array is a copy and outlives the stream.
  auto Data = [](const QByteArray& Bytes) {
    TMemoryStream S;
    TWriter W(S);
    W.WriteBinaryData(Bytes);
    W.FlushBuffer();
    return QByteArray(reinterpret_cast<const char*>(S.Memory()), int(S.Size()));
  };
  auto Le32 = [](int32_t V) { return QByteArray(reinterpret_cast<const char*>(&V), 4); };
  // The bytes are a length byte, the class name, a 32-bit size and then that many bytes of
  // picture. Each case breaks one part: 1000 bytes are announced but 10 follow, or a name of 7
  // letters stops after 4. With "abcd" the header is right and the size of 4 fits, so the refusal
  // has to come from loading the picture.
  const struct {
    const char* Name;
    QByteArray Bytes;
  } Cases[] = {
      {"unknown class", QByteArray("\x08TMissing", 9) + Le32(0)},
      {"size beyond the data", QByteArray("\x07TBitmap", 8) + Le32(1000) + QByteArray(10, 'x')},
      {"negative size", QByteArray("\x07TBitmap", 8) + Le32(-5)},
      {"no picture in the bytes", QByteArray("\x07TBitmap", 8) + Le32(4) + QByteArray("abcd")},
      {"cut short", QByteArray("\x07TBit", 5)},
  };
  for (const auto& C : Cases) {
    TMemoryStream S;
    {
      TWriter W(S);
      W.WritePropName(QStringLiteral("Data"));
      // The value is written straight to the stream below, past this writer, so the name has to be
      // flushed first or it would not stand in front of its value.
      W.FlushBuffer();
    }
    const QByteArray Value = Data(C.Bytes);
    S.WriteBuffer(Value.constData(), int32_t(Value.size()));
    S.SetPosition(0);
    TZuzPicture P;
    // The stream holds a single property without an object around it, so the reader is asked for
    // just that property.
    TReader R(S);
    EXPECT_ANY_THROW(R.ReadProperty(&P)) << C.Name;
    // A refused read must leave the picture as it was, with no half-loaded graphic.
    EXPECT_EQ(P.Graphic(), nullptr) << C.Name;
  }
}
