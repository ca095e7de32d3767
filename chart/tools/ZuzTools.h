#pragma once
// What the chart tools share: registering the tool classes of this library
// in the chart's tool gallery (in gallery order) and for streaming by class
// name, and the routines several tools use: a series' visible range, the
// inner annotation of the cursor and colour line, the freeing rule for
// streamed inner tools, the paired axis, and a point's mark text shown as
// a hint, and the picture a drawing of the chart has made so far. Main
// thread only, but for that picture.
#include "platform/Colors.h"
#include "platform/GraphicsTypes.h"

#include <functional>

class TAnnotationTool;
class TChartAxis;
class TChartSeries;
class TComponent;
class TCustomAxisPanel;
class TMarksTipTool;
class TZuzCustomTool;
class TZuzFont;
enum TSeriesMarksStyle : uint8_t;

using TMarksTipGetText = std::function<void(TMarksTipTool* Sender, String& Text)>;

// Registers the tools of this library once (later calls do nothing), in
// the gallery's order; FinalizeZuzToolsUnits removes them again.
void RegisterZuzToolsUnits();
void FinalizeZuzToolsUnits();

// The range of Series' visible points: First from FirstValueIndex (0 when
// negative), Last from LastValueIndex (Count - 1 when negative or not below
// Count). False for an empty series.
bool ZuzGetFirstLastSeries(TChartSeries* Series, int32_t& First, int32_t& Last);

// The series' value list named "Z", nullptr when it has none.
class TChartValueList;
TChartValueList* ZuzZValueList(const TChartSeries* Series);

// The names of the series marks styles, for the tools that publish one.
class TEnumInfo;
const TEnumInfo& ZuzMarksStyleInfo();

// An annotation owned by AOwner with its shape, shadow hidden and text
// centred, attached to AChart (when given) without entering its tool list;
// AChart repaints on its own afterwards.
TAnnotationTool* CreateAnnotation(TComponent* AOwner, TCustomAxisPanel* AChart);
// It exists, is active and its shape is visible.
bool IsVisible(const TAnnotationTool* Annotation);
// A streamed inner tool replaces Child unless Child is being loaded itself.
bool ShouldFreeChild(const TZuzCustomTool* Child);
// A series of Axis' chart bound to both horizontal (vertical) axes: Other
// becomes the axis paired with Axis (top for bottom and back, left for
// right and back). Other is untouched when False.
bool AnySeriesBothAxis(TChartAxis* Axis, TChartAxis*& Other);

// The series' marks take Style for the scope, its chart's AutoRepaint off
// meanwhile so that the swap repaints nothing; the style and AutoRepaint
// are put back when the scope ends, however it is left.
class TMarksStyleScope {
public:
  TMarksStyleScope(TChartSeries* Series, TSeriesMarksStyle Style);
  ~TMarksStyleScope();
  TMarksStyleScope(const TMarksStyleScope&) = delete;
  TMarksStyleScope& operator=(const TMarksStyleScope&) = delete;

private:
  TChartSeries* FSeries;
  TSeriesMarksStyle FOldStyle;
  bool FOldRepaint = false;
};

// Clears the chart's hint; when there was one, the application's hint
// colour goes back to clInfoBk and the hint on screen is cancelled.
void InternalCancelHint(TCustomAxisPanel* Chart);
// The text a marks tip shows for point ValueIndex: its mark text in the
// marks Style (the series' own style is put back, also when this fails),
// then as OnGetText leaves it.
String MarksTipText(TChartSeries* Series, int32_t ValueIndex, TSeriesMarksStyle Style, TMarksTipTool* Tool,
                    const TMarksTipGetText& OnGetText);
// Shows the mark text of point ValueIndex (in the marks Style) as a system
// hint at the chart pixel P, in Color (clDefault: the application's) with
// Font. OnGetText may change the text first. Nothing is shown when the
// chart has no window to show it over, or the hint already shows that text.
// The series' marks style and the chart's AutoRepaint are restored also
// when this fails.
void InternalShowHint(TChartSeries* Series, int32_t ValueIndex, TSeriesMarksStyle Style, TZuzFont* Font, TColor Color,
                      TMarksTipTool* Tool, const TMarksTipGetText& OnGetText, const TPoint& P);
