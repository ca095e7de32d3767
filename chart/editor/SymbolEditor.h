#pragma once
// The legend symbol editor ("Legend Symbol Editor"): position, continuity,
// visibility, default border, images, width and height with their units,
// squared; and on further pages its border pen, gradient, shadow and
// emboss, each editor made on the first visit of its page.
#include "platform/Forms.h"

class TCheckBox;
class TComboFlat;
class TEdit;
class TPageControl;
class TTabSheet;
class TUpDown;
class TLegendSymbol;
class TPenDialog;
class TZuzGradientEditor;
class TZuzShadowEditor;

class TSymbolEditor : public TForm {
public:
  explicit TSymbolEditor(TComponent* AOwner);
  ~TSymbolEditor() override;
  String ClassName() const override;

  static TSymbolEditor* InsertForm(TLegendSymbol* ASymbol, TWinControl* AParent);
  // Nothing for nullptr.
  void RefreshSymbol(TLegendSymbol* ASymbol);
  void PageControl1Change();

  TLegendSymbol* Symbol = nullptr;
  bool CreatingForm = true;
  TPenDialog* IBorderEditor = nullptr;
  TZuzGradientEditor* IGradientEditor = nullptr;
  TZuzShadowEditor* IShadowEditor = nullptr;
  TZuzShadowEditor* IEmbossEditor = nullptr;

  TPageControl* PageControl1;
  TTabSheet* TabSheet1;
  TTabSheet* TabSize;
  TTabSheet* TabBorder;
  TTabSheet* TabGradient;
  TTabSheet* TabShadow;
  TTabSheet* TabEmboss;
  TComboFlat* CBSymbolPos;
  TCheckBox* CBContinuous;
  TCheckBox* CBVisible;
  TCheckBox* CBSymPen;
  TCheckBox* CBImages;
  TEdit* SEColWi;
  TUpDown* UDColWi;
  TComboFlat* CBColWUnits;
  TEdit* SEColHe;
  TUpDown* UDColHe;
  TComboFlat* CBColHUnits;
  TCheckBox* CBSquared;

protected:
  void DoShow() override;
};
