#include "probe/analysis_bins.h"

#include <algorithm>
#include <cmath>

#include "cochlea/number_text.h"

namespace tartini::probe {

namespace {

// The highest bin below the Nyquist frequency.
constexpr int kHighestBin = kBufferSamples / 2 - 1;

// Frequencies far beyond the recorded band stay far beyond it (CheckPlacement refuses them)
// without their bin numbers overflowing.
int NearestBin(double hz) {
  constexpr double kFarBeyond = 1e6;
  return static_cast<int>(std::lround(std::clamp(hz / kBinHz, -kFarBeyond, kFarBeyond)));
}

bool HoldsPrimary(const PlacedPrimaries& placed, int bin) {
  return bin == placed.f1_bin || bin == placed.f2_bin;
}

}  // namespace

const char* BinKindName(BinKind kind) {
  switch (kind) {
    case BinKind::kF1:
      return "f1";
    case BinKind::kF2:
      return "f2";
    case BinKind::kDp:
      return "dp";
    case BinKind::kNoise:
      return "noise-bin";
    case BinKind::kOther:
      return "other";
  }
  return "other";
}

PlacedPrimaries PlacePrimaries(double f2_hz, double ratio) {
  PlacedPrimaries placed;
  placed.f2_bin = NearestBin(f2_hz);
  placed.f1_bin = NearestBin(placed.f2_hz() / ratio);
  placed.dp_bin = 2 * placed.f1_bin - placed.f2_bin;
  return placed;
}

std::string CheckPlacement(const PlacedPrimaries& placed) {
  using cochlea::MessageNumber;
  if (placed.f1_bin >= placed.f2_bin) {
    return "f2 = " + MessageNumber(placed.f2_hz()) + " Hz and f1 fall on the same " +
           MessageNumber(kBinHz) + " Hz bin: the ratio is too close to 1 for this f2";
  }
  const std::vector<int> noise = NoiseBins(placed);
  if (noise.front() < 1) {
    return "f2 = " + MessageNumber(placed.f2_hz()) +
           " Hz puts the noise bins of 2f1-f2 = " + MessageNumber(placed.dp_hz()) + " Hz below " +
           MessageNumber(kBinHz) + " Hz";
  }
  if (std::max(noise.back(), placed.f2_bin) + kBandMarginBins > kHighestBin) {
    return "f2 = " + MessageNumber(placed.f2_hz()) + " Hz puts the recorded bins above " +
           MessageNumber(kHighestBin * kBinHz) + " Hz, the highest below half the sample rate";
  }
  return std::string();
}

Band BandOf(const PlacedPrimaries& placed) {
  const std::vector<int> noise = NoiseBins(placed);
  // The picture's margin stops at the lowest bin above 0 Hz.
  return {std::max(1, noise.front() - kBandMarginBins),
          std::max(noise.back(), placed.f2_bin) + kBandMarginBins};
}

std::vector<int> NoiseBins(const PlacedPrimaries& placed) {
  std::vector<int> bins;
  for (int bin = placed.dp_bin - 1; static_cast<int>(bins.size()) < kNoiseBinsEachSide; --bin) {
    if (!HoldsPrimary(placed, bin)) bins.push_back(bin);
  }
  for (int bin = placed.dp_bin + 1; static_cast<int>(bins.size()) < 2 * kNoiseBinsEachSide; ++bin) {
    if (!HoldsPrimary(placed, bin)) bins.push_back(bin);
  }
  std::sort(bins.begin(), bins.end());
  return bins;
}

std::vector<BinKind> BinKinds(const PlacedPrimaries& placed) {
  const Band band = BandOf(placed);
  std::vector<BinKind> kinds(band.last - band.first + 1, BinKind::kOther);
  for (const int bin : NoiseBins(placed)) kinds[bin - band.first] = BinKind::kNoise;
  kinds[placed.f1_bin - band.first] = BinKind::kF1;
  kinds[placed.f2_bin - band.first] = BinKind::kF2;
  kinds[placed.dp_bin - band.first] = BinKind::kDp;
  return kinds;
}

}  // namespace tartini::probe
