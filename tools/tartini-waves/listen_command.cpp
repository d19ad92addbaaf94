#include <array>
#include <ostream>

#include "cochlea/number_text.h"
#include "commands.h"
#include "help_values.h"
#include "listen_options.h"
#include "option_table.h"
#include "platform/failure.h"
#include "tone_samples.h"
#include "wav_file.h"

namespace {

constexpr const char* kListenHelp =
    R"(usage: tartini-waves listen -o FILE.wav [--f1 HZ] [--ratio R] [--seconds S]
                           [--level DBFS] [--dp-only]

Writes the demo's two primaries, f1 and f2 = f1 R, as steady sine tones played together,
to listen to: the ear itself adds the combination tone 2f1-f2, the pitch you may hear
between and below them, which the file does not contain. With --dp-only the file holds
only a sine at 2f1-f2, for comparison. Use headphones at a moderate volume.

  -o, --output FILE  the WAV file to write ({sample rate} Hz, 16-bit, one channel)
  --f1 HZ            frequency of the lower tone, {f1 range} (default {f1})
  --ratio R          f2/f1, {ratio range} (default {ratio}); f2 and 2f1-f2 must lie within the
                     cochlea's range, as for generate
  --seconds S        length, {seconds range} (default {seconds}), with a {fade ms} ms raised-cosine fade in and
                     out so that the tones start and stop without a click
  --level DBFS       the peak of each sine in dB re full scale, {level dbfs range} (default {level dbfs});
                     the peaks of the tones add up, so with two tones the level must stay
                     at or below {two tones loudest} dBFS for the file not to clip
  --dp-only          only the tone at 2f1-f2
  --help             show this text

FILE is written under a temporary name beside it and renamed into place when it is
complete: an existing FILE is replaced, and a failure or an interrupted run leaves it as it
was. Exit status: 0 done, 1 the file was not written, 2 bad options.
)";

constexpr double kMillisecondsPerSecond = 1000.0;

auto ListenValues() {
  using tartini::cochlea::MessageNumber;
  using tartini::cochlea::RangeText;
  return std::to_array<HelpValue>({
      {"{sample rate}", std::to_string(kToneSampleRate)},
      {"{seconds range}", RangeText({kShortestSeconds, kLongestSeconds})},
      {"{seconds}", MessageNumber(kDefaultSeconds)},
      {"{fade ms}", MessageNumber(kToneFadeSeconds * kMillisecondsPerSecond)},
      {"{level dbfs range}", RangeText({kQuietestLevelDbfs, kLoudestLevelDbfs})},
      {"{level dbfs}", MessageNumber(kDefaultLevelDbfs)},
      {"{two tones loudest}", MessageNumber(LoudestLevelDbfs(2))},
  });
}

}  // namespace

int RunListen(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
  const ListenParse parse = ParseListenOptions(args);
  if (const auto status =
          AnswerOptions("listen", parse.error, parse.help,
                        WithHelpValues(kListenHelp, ListenValues()), {}, out, err)) {
    return *status;
  }
  try {
    WriteWav(parse.output, ToneSamples(parse.signal), kToneSampleRate);
  } catch (const Failure& failure) {
    err << "tartini-waves listen: " << failure.what() << '\n';
    return 1;
  }
  return 0;
}
