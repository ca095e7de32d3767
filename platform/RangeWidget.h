#pragma once
// What the scroll bar and the track bar share on their Qt widget: the
// settings written to it and the user's moves read back. Private to
// platform/: include it in sources only.
#include <cstdint>
#include <functional>

class QAbstractSlider;

struct TRangeWidgetSettings {
  bool Horizontal;
  int32_t Min;
  int32_t Max;
  int32_t Position;
  int32_t SingleStep;
  int32_t PageStep;
};

// Writes S to W (nothing without a widget) with Applying set meanwhile, so
// that the value change this causes is not taken for the user's.
void ApplyRangeWidget(QAbstractSlider* W, const TRangeWidgetSettings& S, bool& Applying);

// W's value changes by the user: Position takes the value and Changed
// runs, unless the control is writing W itself (Applying) or the value is
// Position already. Applying and Position are the control's own fields and
// outlive W.
void ConnectRangeWidget(QAbstractSlider* W, const bool& Applying, int32_t& Position, std::function<void()> Changed);
