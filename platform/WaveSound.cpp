/*
 * Plays a WAV file through ALSA, or through an installed player, at a volume the program sets. The
 * chosen output stops its previous sound, then reads and parses the file, scales the samples and
 * hands them to a thread that writes them out in small pieces. Each sound has its own stop flag,
 * shared between its thread and the player, and stopping means raising that flag and joining the
 * thread. One lock guards the choice of output, another the player's thread and flag; the volume
 * is a single atomic word.
 */
#include "platform/WaveSound.h"
#include "rtl/Exceptions.h"
#include "rtl/Files.h"

#include <QByteArray>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <dlfcn.h>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {

std::atomic<uint32_t> WaveVolumeBits{0xFFFFFFFFu};

// The few ALSA entry points a PCM playback needs, bound at run time so
// that the program neither links nor needs the library's headers.
struct TAlsa {
  using Open = int (*)(void** Pcm, const char* Name, int Stream, int Mode);
  using SetParams = int (*)(void* Pcm, int Format, int Access, unsigned Channels, unsigned Rate, int SoftResample,
                            unsigned Latency);
  using WriteI = long (*)(void* Pcm, const void* Buffer, unsigned long Frames);
  using Recover = int (*)(void* Pcm, int Err, int Silent);
  using Simple = int (*)(void* Pcm);
  Open PcmOpen = nullptr;
  SetParams PcmSetParams = nullptr;
  WriteI PcmWriteI = nullptr;
  Recover PcmRecover = nullptr;
  Simple PcmDrain = nullptr;
  Simple PcmDrop = nullptr;
  Simple PcmClose = nullptr;
  bool Loaded = false;

  static TAlsa& Get()
  {
    // Runs once, on the first call, even when threads race to it. A failed load is kept too and
    // not tried again. The library handle is never closed, so the function pointers stay valid
    // until exit.
    static TAlsa A = [] {
      TAlsa R;
      void* L = dlopen("libasound.so.2", RTLD_NOW | RTLD_LOCAL);
      if (!L)
        return R;
      R.PcmOpen = reinterpret_cast<Open>(dlsym(L, "snd_pcm_open"));
      R.PcmSetParams = reinterpret_cast<SetParams>(dlsym(L, "snd_pcm_set_params"));
      R.PcmWriteI = reinterpret_cast<WriteI>(dlsym(L, "snd_pcm_writei"));
      R.PcmRecover = reinterpret_cast<Recover>(dlsym(L, "snd_pcm_recover"));
      R.PcmDrain = reinterpret_cast<Simple>(dlsym(L, "snd_pcm_drain"));
      R.PcmDrop = reinterpret_cast<Simple>(dlsym(L, "snd_pcm_drop"));
      R.PcmClose = reinterpret_cast<Simple>(dlsym(L, "snd_pcm_close"));
      // One missing entry point leaves Loaded false, so callers test this flag alone and not each
      // pointer.
      R.Loaded = R.PcmOpen && R.PcmSetParams && R.PcmWriteI && R.PcmRecover && R.PcmDrain && R.PcmDrop && R.PcmClose;
      return R;
    }();
    return A;
  }
};

constexpr int SndPcmStreamPlayback = 0;
constexpr int SndPcmAccessRwInterleaved = 3;
constexpr int SndPcmFormatU8 = 1;
constexpr int SndPcmFormatS16Le = 2;

struct TWaveData {
  uint16_t Channels = 0;
  uint32_t Rate = 0;
  uint16_t Bits = 0;
  QByteArray Samples;
};

uint32_t WaveLe32(const char* P)
{
  // The bytes go through uint8_t so that one above 127 is not sign-extended over the others; the
  // top one is widened to uint32_t because shifting it as an int could overflow.
  return static_cast<uint8_t>(P[0]) | static_cast<uint8_t>(P[1]) << 8 | static_cast<uint8_t>(P[2]) << 16 |
         static_cast<uint32_t>(static_cast<uint8_t>(P[3])) << 24;
}
uint16_t WaveLe16(const char* P)
{
  return static_cast<uint16_t>(static_cast<uint8_t>(P[0]) | static_cast<uint8_t>(P[1]) << 8);
}

// PCM 8 or 16 bits, 1 or 2 channels; anything else is not played.
bool ParseWave(const QByteArray& File, TWaveData& W)
{
  if (File.size() < 12 || std::memcmp(File.constData(), "RIFF", 4) != 0 ||
      std::memcmp(File.constData() + 8, "WAVE", 4) != 0)
    return false;
  qsizetype Pos = 12;
  bool HaveFormat = false;
  while (Pos + 8 <= File.size()) {
    const char* H = File.constData() + Pos;
    const uint32_t Len = WaveLe32(H + 4);
    const qsizetype Body = Pos + 8;
    // The loop condition keeps Body within the file, so the difference is not negative. A chunk
    // that claims more than is left, as in a truncated file, rejects the whole file.
    if (Len > static_cast<uint64_t>(File.size() - Body))
      return false;
    if (std::memcmp(H, "fmt ", 4) == 0 && Len >= 16) {
      const char* F = File.constData() + Body;
      if (WaveLe16(F) != 1)
        return false;
      W.Channels = WaveLe16(F + 2);
      W.Rate = WaveLe32(F + 4);
      W.Bits = WaveLe16(F + 14);
      HaveFormat = true;
    } else if (std::memcmp(H, "data", 4) == 0) {
      W.Samples = File.mid(Body, Len);
      // The first data chunk ends the search, so the format chunk has to come before it.
      return HaveFormat && (W.Bits == 8 || W.Bits == 16) && (W.Channels == 1 || W.Channels == 2) && W.Rate > 0;
    }
    // Chunks are padded to an even length that Len does not count: a body of 5 bytes moves Pos on
    // by 6.
    Pos = Body + Len + (Len & 1);
  }
  return false;
}

// Scales the samples by the program's volume (per channel).
void ApplyWaveVolume(TWaveData& W)
{
  const uint32_t V = WaveVolumeBits.load();
  const double Left = (V & 0xFFFF) / 65535.0;
  const double Right = (V >> 16) / 65535.0;
  if (Left >= 1.0 && Right >= 1.0)
    return;
  char* P = W.Samples.data();
  const qsizetype Step = W.Bits / 8;
  for (qsizetype I = 0, Sample = 0; I + Step <= W.Samples.size(); I += Step, ++Sample) {
    // Samples alternate left, right in stereo, so odd ones are the right channel; mono follows the
    // left volume.
    const double G = (W.Channels == 2 && (Sample & 1)) ? Right : Left;
    if (W.Bits == 8) {
      // 8-bit samples are unsigned with silence at 128, so scaling works on the distance from it:
      // at half volume 200 becomes 72, then 36, and is stored as 164.
      const int S = static_cast<uint8_t>(P[I]) - 128;
      P[I] = static_cast<char>(static_cast<int>(S * G) + 128);
    } else {
      const auto S = static_cast<int16_t>(WaveLe16(P + I));
      const auto O = static_cast<int16_t>(S * G);
      P[I] = static_cast<char>(O & 0xFF);
      P[I + 1] = static_cast<char>((O >> 8) & 0xFF);
    }
  }
}

class TAlsaPlayer : public TWavePlayer {
public:
  ~TAlsaPlayer() override { StopAll(); }
  void Play(const String& FileName, bool Synchronous) override
  {
    // Comes before the file is read, so a missing or unusable file still silences the previous
    // sound.
    StopAll();
    QByteArray File;
    try {
      File = ReadRegularFile(FileName, MaxWaveFileSize);
    } catch (const Exception&) {
      return;
    }
    auto W = std::make_shared<TWaveData>();
    if (!ParseWave(File, *W) || !TAlsa::Get().Loaded)
      return;
    ApplyWaveVolume(*W);
    auto Stop = std::make_shared<std::atomic<bool>>(false);
    std::lock_guard<std::mutex> G(FLock);
    FStop = Stop;
    // The thread holds its own references to the samples and the flag, so both outlive this call.
    std::thread T([W, Stop] { WriteOut(*W, *Stop); });
    if (Synchronous)
      T.join();
    else
      FThread = std::move(T);
  }
  void StopAll() override
  {
    std::thread T;
    {
      std::lock_guard<std::mutex> G(FLock);
      if (FStop)
        *FStop = true;
      // Taken out under the lock but joined after it is released, so the wait does not hold FLock.
      T = std::move(FThread);
    }
    if (T.joinable())
      T.join();
  }

private:
  static void WriteOut(const TWaveData& W, const std::atomic<bool>& Stop)
  {
    TAlsa& A = TAlsa::Get();
    void* Pcm = nullptr;
    if (A.PcmOpen(&Pcm, "default", SndPcmStreamPlayback, 0) < 0)
      return;
    const int Format = W.Bits == 8 ? SndPcmFormatU8 : SndPcmFormatS16Le;
    if (A.PcmSetParams(Pcm, Format, SndPcmAccessRwInterleaved, W.Channels, W.Rate, 1, 100000) >= 0) {
      const unsigned long FrameBytes = static_cast<unsigned long>(W.Channels) * (W.Bits / 8);
      const unsigned long Frames = static_cast<unsigned long>(W.Samples.size()) / FrameBytes;
      // Small pieces, so that a new sound stops this one promptly.
      const unsigned long Piece = W.Rate / 20 + 1;
      for (unsigned long Done = 0; Done < Frames && !Stop.load();) {
        const unsigned long N = std::min(Piece, Frames - Done);
        long R = A.PcmWriteI(Pcm, W.Samples.constData() + Done * FrameBytes, N);
        // A successful recovery returns 0, so Done stays put and the same piece is written again;
        // a negative result gives up.
        if (R < 0)
          R = A.PcmRecover(Pcm, static_cast<int>(R), 1);
        if (R < 0)
          break;
        Done += static_cast<unsigned long>(R);
      }
      // Drop discards what is still queued, while drain waits until it has been heard, which is
      // what makes a synchronous play last to the end.
      if (Stop.load())
        A.PcmDrop(Pcm);
      else
        A.PcmDrain(Pcm);
    }
    A.PcmClose(Pcm);
  }

  std::mutex FLock;
  std::shared_ptr<std::atomic<bool>> FStop;
  std::thread FThread;
};

std::mutex WavePlayerLock;
TWavePlayer* WaveInstalled = nullptr;

// Call with WavePlayerLock held, since it reads WaveInstalled.
TWavePlayer& WaveOutput()
{
  static TAlsaPlayer Alsa;
  return WaveInstalled ? *WaveInstalled : Alsa;
}

} // namespace

void PlayWaveFile(const String& FileName, bool Synchronous)
{
  if (FileName.isEmpty())
    return;
  String Name = FileName;
  Name.replace(QLatin1Char('\\'), QLatin1Char('/'));
  TWavePlayer* P;
  {
    // Held only to pick the output: a synchronous Play under this lock would block StopWaveSound
    // until the sound ended.
    std::lock_guard<std::mutex> G(WavePlayerLock);
    P = &WaveOutput();
  }
  P->Play(Name, Synchronous);
}

void StopWaveSound()
{
  std::lock_guard<std::mutex> G(WavePlayerLock);
  WaveOutput().StopAll();
}

// Both channels go in with one store, so a reader never sees a new left with an old right.
void SetWaveVolume(uint16_t Left, uint16_t Right) { WaveVolumeBits = static_cast<uint32_t>(Right) << 16 | Left; }

uint32_t WaveVolume() { return WaveVolumeBits.load(); }

// Player must stay alive until it is replaced and calls already running in it have returned, since
// PlayWaveFile uses it after releasing the lock.
void SetWavePlayer(TWavePlayer* Player)
{
  std::lock_guard<std::mutex> G(WavePlayerLock);
  WaveInstalled = Player;
}
