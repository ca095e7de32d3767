#pragma once
// An annotation drawn as a hyperlink (TLinkTool): underlined navy text
// without frame or shadow. A left press on it opens its target (a web
// address or a file) through the chart's URL opener, and while the pointer
// is over it the chart shows the link's own hint.
//
// Published besides the annotation's: Cursor (crHandPoint), Hint, URL.
// Main thread only.
#include "chart/tools/AnnotationTool.h"

class TLinkTool : public TAnnotationTool {
public:
  explicit TLinkTool(TComponent* AOwner);
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  // Hint and URL from another link, then the annotation's.
  void Assign(TPersistent* Source) override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  using TAnnotationTool::DoDrawText;
  // A canvas that draws hyperlinks itself gets the link in the shape's
  // font at the box's left-top corner; any other draws the annotation.
  void DoDrawText(TCustomAxisPanel* AChart) override;

  const String& URL() const { return FURL; }
  // A link without text shows its URL.
  void SetURL(const String& Value);
  const String& Hint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  // What a press opens: the URL without surrounding blanks, else the text
  // when it reads as a web address ("www." or "http://", any case); empty
  // when neither.
  String Target() const;

private:
  String FURL;
  String FHint;
  String IOldHint;
};

// The longest target (UTF-16 units) handed to the opener; a longer one is
// refused rather than opened cut short.
constexpr int32_t LinkToolMaxTarget = 255;
