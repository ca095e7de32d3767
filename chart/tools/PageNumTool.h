#pragma once
// The current page and page count of a paged chart ("Page %d of %d")
// between two triangular buttons that go to the previous and next page
// (TPageNumTool). While the tool kinds are registered ZuzPageNumToolClass
// (ZuzCustomTool.h) names this class, for the chart editor's paging page.
//
// Published besides the annotation's: ButtonPen, ButtonWidth (12),
// DisabledButton and EnabledButton (the brushes' gradients), Format
// (stored when it differs from the chart message), ShowButtons (True),
// TextAlignment (taCenter). Main thread only.
#include "chart/tools/AnnotationTool.h"

#include <memory>

class TZuzBrush;
class TZuzGradient;
class TZuzPen;

class TPageNumTool : public TAnnotationTool {
public:
  explicit TPageNumTool(TComponent* AOwner);
  ~TPageNumTool() override;
  String ClassName() const override;
  String Description() const override;
  String LongDescription() const override;
  String GetEditorClass() const override;
  // ButtonWidth, ButtonPen, both gradients, Format and ShowButtons from
  // another page number tool, then the annotation's.
  void Assign(TPersistent* Source) override;
  void ChartMouseEvent(TChartMouseEvent AEvent, TMouseButton Button, TShiftState Shift, int32_t X, int32_t Y) override;
  using TAnnotationTool::DoDrawText;
  void DoDrawText(TCustomAxisPanel* AChart) override;

  // The previous-page and next-page triangles of the box's bounds.
  void ButtonPoints(TPoint (&Previous)[3], TPoint (&Next)[3]);

  const String& Format() const { return FFormat; }
  void SetFormat(const String& Value) { SetStringProperty(FFormat, Value); }
  bool IsFormatStored() const;
  bool ShowButtons() const { return FButtons; }
  void SetShowButtons(bool Value) { SetBooleanProperty(FButtons, Value); }
  int32_t ButtonWidth() const { return FButtonWidth; }
  void SetButtonWidth(int32_t Value) { SetIntegerProperty(FButtonWidth, Value); }
  TZuzPen* ButtonPen() const { return FButtonPen.get(); }
  void SetButtonPen(TZuzPen* Value);
  TZuzBrush* EnabledBrush() const { return FEnabledBrush.get(); }
  TZuzBrush* DisabledBrush() const { return FDisabledBrush.get(); }
  TZuzGradient* EnabledButton() const;
  void SetEnabledButton(TZuzGradient* Value);
  TZuzGradient* DisabledButton() const;
  void SetDisabledButton(TZuzGradient* Value);

protected:
  int32_t GetXOffset() override;
  String GetText() override;
  TRect GetTextBounds(TCustomAxisPanel* AChart, const TRect& R, int32_t& X, int32_t& Y) override;

private:
  // Whether the previous (next) page exists.
  bool CanGoBack() const;
  bool CanGoOn() const;

  String FFormat;
  bool FButtons = true;
  int32_t FButtonWidth = 12;
  std::unique_ptr<TZuzPen> FButtonPen;
  std::unique_ptr<TZuzBrush> FEnabledBrush;
  std::unique_ptr<TZuzBrush> FDisabledBrush;
};
