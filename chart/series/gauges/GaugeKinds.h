#pragma once
// The gauge kinds in the gallery's "Gauges" page: numeric, linear (and
// its vertical style), circular, clock, knob and the classic gauge.
// Registering again adds nothing; the markers of numeric gauges are
// registered for chart files.
void RegisterZuzGaugeSeries();
void UnRegisterZuzGaugeSeries();
