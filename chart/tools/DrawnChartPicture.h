#pragma once
class QImage;

class TCustomAxisPanel;

// The chart's picture within its chart bounds as the drawing under way has
// made it so far, read from the canvas the drawing goes to: the canvas's
// buffer, the window's own pixels when a paint draws straight on them, or
// a picture of the caller's (a chart drawn away from its window, on the
// thread that draws it). The buffer alone is no source: after a paint
// straight on the window it is empty, and a drawing that bypasses it
// leaves an older picture there. A null image when that canvas holds no
// pixels (a printer, a metafile) or not the whole chart.
QImage DrawnChartPicture(TCustomAxisPanel* Chart);
