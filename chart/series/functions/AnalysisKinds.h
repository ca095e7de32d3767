#pragma once
// Puts the indicator, statistical and compression functions and the
// histogram series in the gallery, in the order of their units: on-balance
// volume and SAR before the point and figure series; the candle kinds,
// then ADX, ATR, RSI and compression; then the moving, statistical and
// oscillator functions and the histogram series with the cross points,
// perimeter and centroid among them; then curve fitting, trend and
// correlation, count, cumulative, down-sampling and the histogram
// function. The financial series kinds these sit among are registered too
// (registering a kind again adds nothing). UnRegisterZuzAnalysisKinds takes out what this library added.
void RegisterZuzAnalysisKinds();
void UnRegisterZuzAnalysisKinds();
