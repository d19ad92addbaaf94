#pragma once

// How the probe's microphone signal is cut and analysed: buffers of a fixed length, each a
// spectrum of bins of equal width, with the primaries placed on bins so that they, and with
// them 2f1-f2, fall exactly on a bin and leak into no other (as devices place them).

#include <string>
#include <vector>

namespace tartini::probe {

// Our choice, as one screening device documents its buffers: 1024 samples of 20 ms.
inline constexpr double kSampleRateHz = 51200.0;
inline constexpr int kBufferSamples = 1024;
inline constexpr double kBinHz = kSampleRateHz / kBufferSamples;
inline constexpr double kBufferSeconds = kBufferSamples / kSampleRateHz;
// The noise floor is the mean power of this many bins on each side of the 2f1-f2 bin (the
// nearest ones that hold neither primary).
inline constexpr int kNoiseBinsEachSide = 5;
// Our choice: the bins recorded beyond the noise bins below (as far as the lowest bin above
// 0 Hz) and beyond f2 above, for the spectrum's picture.
inline constexpr int kBandMarginBins = 10;

enum class BinKind { kF1, kF2, kDp, kNoise, kOther };
const char* BinKindName(BinKind kind);

struct PlacedPrimaries {
  int f1_bin = 0;
  int f2_bin = 0;
  int dp_bin = 0;  // 2 f1_bin - f2_bin

  double f1_hz() const { return f1_bin * kBinHz; }
  double f2_hz() const { return f2_bin * kBinHz; }
  double dp_hz() const { return dp_bin * kBinHz; }
  double ratio() const { return static_cast<double>(f2_bin) / f1_bin; }
};

// f2 on the nearest bin, then f1 on the bin nearest f2 / ratio.
PlacedPrimaries PlacePrimaries(double f2_hz, double ratio);
// Empty when the placed primaries can be recorded, otherwise the reason for the user.
std::string CheckPlacement(const PlacedPrimaries& placed);

// The bins recorded, from first to last (both included).
struct Band {
  int first = 0;
  int last = 0;
};
Band BandOf(const PlacedPrimaries& placed);

// The bins of the noise estimate, in increasing order.
std::vector<int> NoiseBins(const PlacedPrimaries& placed);

// The kind of each bin of the band, in the band's order.
std::vector<BinKind> BinKinds(const PlacedPrimaries& placed);

}  // namespace tartini::probe
