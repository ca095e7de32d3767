#pragma once
// Every financial series kind of this library in the gallery, in the order
// of their units: point and figure; candle, volume and Darvas (and the
// gallery's financial preview classes); big candle; equi-volume; Renko;
// Kagi. Registering a kind again adds nothing.
void RegisterZuzFinancialSeries();
