#pragma once
// What the editor tests share: a real chart with a line and a bar series
// that draws into an image and writes its component stream, and the
// platform dialogs answered by the test instead of a user.
#include "chart/core/tests/CoreTestSupport.h"

#include <QByteArray>
#include <QFont>
#include <QPalette>
#include <QImage>

#include <functional>

class TLineSeries;
class TBarSeries;
class TComboBox;
class TCheckBox;
class TForm;

class TEditorChart : public TImageTChart {
public:
  TEditorChart();
  // Draws now and returns the picture.
  QImage Render();
  // The chart's component stream (binary form).
  QByteArray Stream();
  TLineSeries* Line;
  TBarSeries* Bar;
};

// The colour dialog answers Color (and OK) while the object lives; a
// cancelled dialog when Color is clNone.
class TColorDialogAnswer {
public:
  explicit TColorDialogAnswer(TColor Color);
  ~TColorDialogAnswer();
  int Calls = 0;
};

// What golden pictures of editor controls are taken with while the object
// lives: the Fusion style and a pinned 12-pixel Liberation Sans, so that
// the pictures are the same on every machine.
class TGoldenLook {
public:
  TGoldenLook();
  ~TGoldenLook();
  TGoldenLook(const TGoldenLook&) = delete;
  TGoldenLook& operator=(const TGoldenLook&) = delete;

private:
  QString FOldStyle;
  QFont FOldFont;
  QPalette FOldPalette;
};

// The user choosing an item of a list: the index, then the box's change.
void ChooseItem(TComboBox* Box, int32_t Index);
// The user clicking a check box: the state flips and its click runs.
void ToggleCheck(TCheckBox* Box);
