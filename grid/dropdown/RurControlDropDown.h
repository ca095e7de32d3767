#pragma once
// TRurControlDropDown: the drop-down edit whose window shows any control the
// application hands it (a panel, a tree, a calendar, a list). The base's
// control support re-parents it into the window below the header, aligns it
// to fill the window and routes its keys back to the edit; a control given
// in a form resource is placed in the window as soon as the form is loaded.
// Main thread only.
#include "grid/dropdown/RurDropDown.h"

class TRurControlDropDown : public TRurDropDown {
public:
  explicit TRurControlDropDown(TComponent* AOwner);
  ~TRurControlDropDown() override;
  String ClassName() const override;

  // Outside a form designer, places the streamed Control in the window.
  void Loaded() override;
};
