#pragma once
// Pen and brush editors nested in a page's tabs are made on the tab's first
// visit only: most tabs are never opened, and each editor is a whole form.
class TBrushDialog;
class TPen;
class TPenDialog;
class TTabSheet;
class TZuzBrush;

// The pen editor of Tab for APen, unless it is made already or there is no
// pen (a tab whose pen the series lacks stays empty).
void InsertPenOnce(TPenDialog*& Editor, TPen* APen, TTabSheet* Tab);

void InsertBrushOnce(TBrushDialog*& Editor, TZuzBrush* ABrush, TTabSheet* Tab);
