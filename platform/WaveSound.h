#pragma once
// Wave sounds: a WAV file played on the default sound output, at the
// program's own volume. A new sound stops the one that is playing.
//
// The output is the ALSA library, loaded when the first sound plays; a
// machine without it (or without a sound device) plays nothing, as a
// missing file does: neither is reported. Tests install a player of their
// own that records what would have played.
//
// Any thread; a synchronous play returns when the sound has ended.
#include "rtl/Types.h"

#include <cstdint>

class TWavePlayer {
public:
  virtual ~TWavePlayer() = default;
  // FileName with "/" separators. Stops the sound playing, then plays this
  // one, waiting until it ends when Synchronous.
  virtual void Play(const String& FileName, bool Synchronous) = 0;
  virtual void StopAll() = 0;
};

// "\" separates folders too (names stored by other systems). A file that
// is no regular file (a FIFO, a device) or is larger than MaxWaveFileSize
// plays nothing, at once.
void PlayWaveFile(const String& FileName, bool Synchronous);
constexpr int64_t MaxWaveFileSize = int64_t(256) << 20;
void StopWaveSound();

// The program's volume, 0 to 65535 per channel; full at start.
void SetWaveVolume(uint16_t Left, uint16_t Right);
uint32_t WaveVolume(); // Right in the high 16 bits, Left in the low

// Installs Player (not owned) instead of the sound output; nullptr puts the
// output back.
void SetWavePlayer(TWavePlayer* Player);
