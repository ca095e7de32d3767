#pragma once
// The panel's painted back kept between drawings of a chart onto one image:
// what the image shows once PanelPaint is done (its fill, shadow, gradient,
// back image, border and bevels over what the image held before), taken
// whole. A later drawing of the same look onto an image of the same size,
// format and rectangle that starts as the kept one started puts it back in
// one copy instead of painting the back again: a chart redrawn at every
// sample no longer fills and shades every pixel of its window each time.
//
// The one who draws vouches for the look (a number that changes with any
// change of the chart but its data) and for the image's first content; it
// sets the back on the panel for the drawing only (SetPanelBack). Used from
// one thread at a time.
#include <cstdint>
#include <memory>

#include <QImage>

struct TRect;
class TZuzBrush;
class TZuzCanvas;
class TZuzPen;

class TPanelBack {
public:
  TPanelBack();
  ~TPanelBack();

  // The drawing to come: onto Image, of the chart as it looks at Look. A
  // look other than the kept picture's drops it.
  void Begin(QImage* Image, uint64_t Look);
  // Whether the drawing begun puts the back kept into the whole image: the
  // image's content before it does not matter then.
  bool Holds(const TRect& Rect) const;
  // Whether the drawing begun has put the back in.
  bool PutBack() const { return FPutBack; }
  // Dropped: the next drawing paints the back.
  void Clear();

  // ---- The panel's side ----
  // The whole image as kept, when the drawing onto Target of Rect finds it
  // held, and Canvas's pen and brush as the paint left them (what is drawn
  // next may take them as they are); false otherwise.
  bool Restore(QImage* Target, const TRect& Rect, TZuzCanvas& Canvas);
  // What Target shows now kept, with Canvas's pen and brush, for the
  // drawings of the same look.
  void Keep(const QImage* Target, const TRect& Rect, const TZuzCanvas& Canvas);

private:
  bool Fits(const QImage* Target, const TRect& Rect) const;

  QImage* FImage = nullptr;
  uint64_t FLook = 0;
  QImage FKept;
  std::unique_ptr<TZuzPen> FPen;
  std::unique_ptr<TZuzBrush> FBrush;
  uint64_t FKeptLook = 0;
  int32_t FLeft = 0, FTop = 0, FRight = 0, FBottom = 0;
  bool FPutBack = false;
};
