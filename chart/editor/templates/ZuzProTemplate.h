#pragma once
// The gallery's template page with two more charts after the standard
// ones: "Financial Stocks" (candles over a volume series on the right
// axis, with a six-period moving average of the candles) and "XYZ Data" (a
// filled contour fed by a surface). Each template holds sample points; the
// templates fix only how many.
//
// InitializeZuzProTemplate makes the gallery build its templates with
// TZuzProTemplate; FinalizeZuzProTemplate puts the standard builder back.
// Both may run more than once. Main thread only.
#include "chart/editor/ZuzGallery.h"

class TZuzProTemplate : public TZuzTemplate {
public:
  // The standard templates, then the financial and the XYZ one.
  void Add() override;
};

void InitializeZuzProTemplate();
void FinalizeZuzProTemplate();
