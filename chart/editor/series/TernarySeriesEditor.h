#pragma once
// The ternary series' page: point or bubble style, the legend's texts,
// the pointer's border colour, a colour per point, the bottom axis'
// increment (0 = automatic), transparency and rotated labels
// ("Options"); the pointer and its border; the vertex titles' texts and
// their format ("Vertex"). Its first show adds the colour page
// ("Grid 3D") as a tab of the series editor; later shows refresh it.
//
// Embedded with the series in Tag; changes go to the series at once.
// Main thread only.
#include "chart/editor/series/InsertingSeriesPage.h"

class TCheckBox;
class TComboFlat;
class TEdit;
class TPageControl;
class TPenDialog;
class TSeriesPointerEditor;
class TTabSheet;
class TTernarySeries;
class TTextShapeEditor;
class TTrackBar;

class TTernarySeriesEditor : public TInsertingSeriesPage {
public:
  explicit TTernarySeriesEditor(TComponent* AOwner);
  // Frees the inserted colour page.
  ~TTernarySeriesEditor() override;
  String ClassName() const override;

  TTernarySeries* Ternary = nullptr;
  TForm* Grid3DForm = nullptr;
  TTextShapeEditor* IVertex = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabOptions;
  TTabSheet* TabPointer;
  TTabSheet* TabBorder;
  TTabSheet* TabVertex;
  TPageControl* PageVertex;
  TTabSheet* TabVertexText;
  TTabSheet* TabVertexFormat;
  TComboFlat* ComboTStyle;
  TComboFlat* ComboTLStyle;
  TCheckBox* CBoxPointer;
  TCheckBox* CBoxColorEach;
  TComboFlat* CBAxisIncr;
  TCheckBox* CBAuto;
  TTrackBar* TBTransp;
  TCheckBox* CBRotate;
  TEdit* EditVertTitleA;
  TEdit* EditVertTitleB;
  TEdit* EditVertTitleC;
  TSeriesPointerEditor* PointerEditor = nullptr;
  TPenDialog* BorderEditor = nullptr;

protected:
  void DoShow() override;
  // The series freed under the page: the handlers find none, and the
  // part pages built on its parts go.
  void Notification(TComponent* AComponent, TOperation Operation) override;

private:
  void TabChanged();
  void IncrementChanged();
  void AutomaticClicked();
  void SetAutomaticBox(int32_t Increment);
  void WriteVertexTitle(int32_t Index, const String& Text);
  bool CreatingForm = false;
};
