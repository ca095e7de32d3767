#pragma once
// The gauge kinds in the gallery's "Gauges" page: numeric, linear (and
// its vertical style), circular, clock, knob, the classic gauge, the
// activity gauge and the equalizer; and the donut on the "Extended" page.
// Registering again adds nothing; the markers of numeric gauges are
// registered for chart files.
void RegisterZuzGaugeSeries();
void UnRegisterZuzGaugeSeries();
