#pragma once
// Every two-dimensional special kind of this library in the gallery, in
// the order of their units: line point and bar join; 3D bar; image bar;
// image and delta point; Bezier; box plots; error bar, error and
// high-low; high-low line; calendar; error point; polar, radar and polar
// bar; wind rose, (for chart files only) clock and rose; Smith; ternary;
// organisation chart and tree map; tag cloud; pyramid; volume pipe;
// funnel.
// Registering a kind again adds nothing.
void RegisterZuzSpecialSeries();
