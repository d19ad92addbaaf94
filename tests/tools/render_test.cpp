#include <gif_lib.h>
#include <gtest/gtest.h>
#include <png.h>
#include <sys/resource.h>

#include <csignal>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "commands.h"
#include "display/colours.h"
#include "display_fixture.h"
#include "render_actions.h"
#include "render_arguments.h"
#include "render_replay.h"
#include "support/animation_state.h"
#include "support/file_bytes.h"
#include "support/temp_dir.h"

namespace {

namespace fs = std::filesystem;

constexpr Rgb kOrangeOverGreen{255, 0, 0};

struct Picture {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgb;

  Rgb At(int x, int y) const {
    const std::size_t i = 3 * (static_cast<std::size_t>(y) * width + x);
    return {rgb[i], rgb[i + 1], rgb[i + 2]};
  }
};

Picture ReadPng(const fs::path& path) {
  png_image image;
  std::memset(&image, 0, sizeof image);
  image.version = PNG_IMAGE_VERSION;
  Picture picture;
  if (!png_image_begin_read_from_file(&image, path.c_str())) {
    ADD_FAILURE() << path << ": " << image.message;
    return picture;
  }
  image.format = PNG_FORMAT_RGB;
  picture.width = static_cast<int>(image.width);
  picture.height = static_cast<int>(image.height);
  picture.rgb.resize(PNG_IMAGE_SIZE(image));
  if (!png_image_finish_read(&image, nullptr, picture.rgb.data(), 0, nullptr)) {
    ADD_FAILURE() << path << ": " << image.message;
  }
  return picture;
}

struct Animation {
  std::vector<Picture> frames;
  std::vector<int> delays_cs;
  bool loops_forever = false;
};

Animation ReadGif(const fs::path& path) {
  Animation animation;
  int error = 0;
  GifFileType* gif = DGifOpenFileName(path.c_str(), &error);
  if (gif == nullptr || DGifSlurp(gif) == GIF_ERROR) {
    ADD_FAILURE() << path << ": " << GifErrorString(gif ? gif->Error : error);
    if (gif) DGifCloseFile(gif, &error);
    return animation;
  }
  for (int i = 0; i < gif->ImageCount; ++i) {
    const SavedImage& image = gif->SavedImages[i];
    const ColorMapObject* map =
        image.ImageDesc.ColorMap ? image.ImageDesc.ColorMap : gif->SColorMap;
    Picture picture;
    picture.width = image.ImageDesc.Width;
    picture.height = image.ImageDesc.Height;
    for (int p = 0; p < picture.width * picture.height; ++p) {
      const GifColorType& c = map->Colors[image.RasterBits[p]];
      picture.rgb.insert(picture.rgb.end(), {c.Red, c.Green, c.Blue});
    }
    animation.frames.push_back(std::move(picture));
    GraphicsControlBlock control;
    if (DGifSavedExtensionToGCB(gif, i, &control) == GIF_OK) {
      animation.delays_cs.push_back(control.DelayTime);
    }
    for (int e = 0; e + 1 < image.ExtensionBlockCount; ++e) {
      const ExtensionBlock& block = image.ExtensionBlocks[e];
      if (block.Function == APPLICATION_EXT_FUNC_CODE && block.ByteCount == 11 &&
          std::memcmp(block.Bytes, "NETSCAPE2.0", 11) == 0) {
        const ExtensionBlock& data = image.ExtensionBlocks[e + 1];
        animation.loops_forever =
            data.ByteCount == 3 && data.Bytes[0] == 1 && data.Bytes[1] == 0 && data.Bytes[2] == 0;
      }
    }
  }
  DGifCloseFile(gif, &error);
  return animation;
}

void WriteWaveFile(const fs::path& path, const TWaveTable& table) {
  std::ofstream file(path);
  char line[80];
  for (int i = 0; i < kPlaces; ++i) {
    std::snprintf(line, sizeof line, "%d\n%.17g\n%.17g\n", i, table[i].re, table[i].im);
    file << line;
  }
}

class RenderTest : public ::testing::Test {
 protected:
  RenderTest() { ResetWaveState(); }
  ~RenderTest() override { ResetWaveState(); }

  // The three files: F1 is (1, 0) everywhere unless changed, F2 and 2F1-F2 are zero.
  void WriteWaveFiles(const TWaveTable& velo1) {
    WriteWaveFile(dir_ / "Velo1.Dat", velo1);
    WriteWaveFile(dir_ / "Velo2.Dat", TWaveTable{});
    WriteWaveFile(dir_ / "VeloDP.Dat", TWaveTable{});
  }
  void WriteUnitWaveFiles() {
    TWaveTable velo1;
    velo1.fill({1, 0});
    WriteWaveFiles(velo1);
  }

  int Render(std::vector<std::string> args) {
    args.insert(args.begin(), {"--dir", dir_.path().string()});
    std::ostringstream out_stream, err_stream;
    const int status = RunRender(args, out_stream, err_stream);
    out = out_stream.str();
    err = err_stream.str();
    return status;
  }

  TempDir dir_;
  std::string out;
  std::string err;
};

TEST_F(RenderTest, PngShowsTheBandAndTheCurve) {
  WriteUnitWaveFiles();
  const fs::path png = dir_ / "f1.png";
  ASSERT_EQ(Render({"f1", "tick", "-o", png.string()}), 0) << err;
  EXPECT_EQ(err, "");
  const Picture picture = ReadPng(png);
  ASSERT_EQ(picture.width, 854);
  ASSERT_EQ(picture.height, 494);
  EXPECT_EQ(picture.At(100, 100), kSilver);
  EXPECT_EQ(picture.At(100, 191), kSilver);
  EXPECT_EQ(picture.At(100, 192), kGreen);  // band of 8 around row 200: rows 192..207
  EXPECT_EQ(picture.At(100, 206), kGreen);
  EXPECT_EQ(picture.At(100, 207), kOrangeOverGreen);  // curve at 200 + 7
  EXPECT_EQ(picture.At(0, 203), kOrangeOverGreen);
  EXPECT_EQ(picture.At(631, 207), kGreen);
  EXPECT_EQ(picture.At(632, 200), kSilver);
  EXPECT_EQ(picture.At(853, 493), kSilver);
}

TEST_F(RenderTest, PpmHoldsTheSamePicture) {
  WriteUnitWaveFiles();
  ASSERT_EQ(Render({"--size", "700x300", "f1", "tick:3", "-o", (dir_ / "a.png").string()}), 0);
  ASSERT_EQ(Render({"--size", "700x300", "f1", "tick:3", "-o", (dir_ / "a.PPM").string()}), 0);
  const Picture png = ReadPng(dir_ / "a.png");
  const std::string ppm = ReadBytes(dir_ / "a.PPM");
  const std::string header = "P6\n700 300\n255\n";
  ASSERT_EQ(ppm.substr(0, header.size()), header);
  EXPECT_TRUE(ppm.substr(header.size()) == std::string(png.rgb.begin(), png.rgb.end()));
}

TEST_F(RenderTest, GifHasOneFramePerTickThatRan) {
  WriteUnitWaveFiles();
  const fs::path gif = dir_ / "f1.gif";
  // Ticks while the timer is stopped run nothing: 2 + 1 frames.
  ASSERT_EQ(Render({"--interval", "250", "tick:3", "f1", "tick:2", "pause", "tick:4", "pause",
                    "tick", "-o", gif.string()}),
            0)
      << err;
  EXPECT_EQ(ReadBytes(gif).substr(0, 6), "GIF89a");
  const Animation animation = ReadGif(gif);
  ASSERT_EQ(animation.frames.size(), 3u);
  EXPECT_EQ(animation.delays_cs, (std::vector<int>{25, 25, 25}));
  EXPECT_TRUE(animation.loops_forever);

  ASSERT_EQ(Render({"f1", "tick:3", "-o", (dir_ / "last.png").string()}), 0);
  EXPECT_TRUE(animation.frames.back().rgb == ReadPng(dir_ / "last.png").rgb);
  EXPECT_EQ(animation.frames[0].At(10, 207), kOrangeOverGreen);
  EXPECT_EQ(animation.frames[1].At(10, 204), kOrangeOverGreen);
}

TEST_F(RenderTest, GifWithoutTicksHoldsTheFinalPicture) {
  WriteUnitWaveFiles();
  const fs::path gif = dir_ / "band.gif";
  ASSERT_EQ(Render({"f1", "tick:0x", "-o", gif.string()}), 2) << "tick:0x is no action";
  EXPECT_FALSE(fs::exists(gif));
  ASSERT_EQ(Render({"f1", "-o", gif.string()}), 0) << err;
  const Animation animation = ReadGif(gif);
  ASSERT_EQ(animation.frames.size(), 1u);
  EXPECT_EQ(animation.delays_cs, (std::vector<int>{10}));
  EXPECT_EQ(animation.frames[0].At(100, 192), kGreen);
  EXPECT_EQ(animation.frames[0].At(100, 207), kGreen);
}

TEST_F(RenderTest, UnknownActionIsReportedBeforeAnythingHappens) {
  const fs::path png = dir_ / "never.png";
  // No wave files either: the action list is checked first.
  EXPECT_EQ(Render({"f1", "tick", "jump", "-o", png.string()}), 2);
  EXPECT_NE(err.find("'jump'"), std::string::npos) << err;
  EXPECT_FALSE(fs::exists(png));
}

TEST_F(RenderTest, MissingFileIsReportedAsCheckDoes) {
  const fs::path png = dir_ / "never.png";
  EXPECT_EQ(Render({"f1", "-o", png.string()}), 1);
  EXPECT_EQ(err, (dir_ / "Velo1.Dat").string() + ": Datei nicht gefunden.\n");
  EXPECT_FALSE(fs::exists(png));
}

TEST_F(RenderTest, FailingSourceViewReportsItsBoxTextAndGoesOn) {
  TWaveTable velo1;
  velo1.fill({1, 0});
  velo1[400] = {1e200, 0};  // its square does not fit a double
  WriteWaveFiles(velo1);
  const fs::path png = dir_ / "after.png";
  EXPECT_EQ(Render({"source", "f1", "tick", "-o", png.string()}), 1);
  EXPECT_EQ(err, "Gleitkommaüberlauf.\n");
  const Picture picture = ReadPng(png);
  ASSERT_EQ(picture.width, 854);
  EXPECT_EQ(picture.At(100, 192), kGreen);
  EXPECT_EQ(picture.At(100, 207), kOrangeOverGreen);
}

// Files may grow to a few hundred bytes only, as on a nearly full disk; writes beyond fail with
// EFBIG instead of raising SIGXFSZ.
class SmallFileLimit {
 public:
  SmallFileLimit() {
    getrlimit(RLIMIT_FSIZE, &saved_);
    previous_handler_ = signal(SIGXFSZ, SIG_IGN);
    rlimit small = saved_;
    small.rlim_cur = 300;
    setrlimit(RLIMIT_FSIZE, &small);
  }
  ~SmallFileLimit() {
    setrlimit(RLIMIT_FSIZE, &saved_);
    signal(SIGXFSZ, previous_handler_);
  }

 private:
  rlimit saved_{};
  void (*previous_handler_)(int) = nullptr;
};

TEST_F(RenderTest, FailedWriteLeavesTheOldPictureWhole) {
  WriteUnitWaveFiles();
  for (const char* name : {"old.png", "old.ppm", "old.gif"}) {
    SCOPED_TRACE(name);
    const fs::path picture = dir_ / name;
    ASSERT_EQ(Render({"f1", "tick:3", "-o", picture.string()}), 0) << err;
    const std::string old_bytes = ReadBytes(picture);
    int status = 0;
    {
      const SmallFileLimit limit;
      status = Render({"sum3", "tick:2", "-o", picture.string()});
    }
    EXPECT_EQ(status, 1);
    EXPECT_EQ(err,
              "tartini-waves render: cannot write '" + picture.string() + "': File too large\n");
    EXPECT_TRUE(ReadBytes(picture) == old_bytes);
    for (const auto& entry : fs::directory_iterator(dir_.path())) {
      EXPECT_EQ(entry.path().filename().string().find(".tmp-"), std::string::npos) << entry.path();
    }
  }
}

// Every view repeats after at most 32 ticks: a GIF of more than 640 frames is refused before
// the wave files are read or anything is written. Ticks while the timer is stopped make none.
TEST_F(RenderTest, GifFrameCountIsBounded) {
  const fs::path gif = dir_ / "long.gif";
  EXPECT_EQ(Render({"f1", "tick:999999999", "-o", gif.string()}), 2);
  EXPECT_EQ(err,
            "tartini-waves render: these actions make up to 999999999 frames, but a GIF holds at "
            "most 640: every view repeats itself after at most 32 ticks, so 640 frames show its "
            "cycle 20 times over (use fewer ticks)\n");
  EXPECT_FALSE(fs::exists(gif));

  WriteUnitWaveFiles();
  EXPECT_EQ(
      Render({"--size", "64x8", "f1", "tick:640", "pause", "tick:999999999", "-o", gif.string()}),
      0)
      << err;
  EXPECT_EQ(Render({"f1", "tick:640", "-o", (dir_ / "a.png").string(), "tick:999999999"}), 0);
}

TEST(RenderReplay, MostFramesCountsTicksWhileTheTimerMayRun) {
  struct Case {
    std::vector<std::string> actions;
    std::uint64_t most;
  };
  const std::vector<Case> cases = {
      {{"tick:5"}, 0},
      {{"f1", "tick:5", "pause", "tick:7", "pause", "tick"}, 6},
      {{"dp", "tick:3", "clear", "tick:9", "pause", "tick:2"}, 5},
      // A Source click may fail and leave the timer as it was: stopped, or toggled by Pause.
      {{"source", "tick:4", "pause", "tick:8"}, 12},
      {{"f1", "source", "tick:4", "pause", "tick:8"}, 4},
      {{"f1", "tick:18446744073709551615", "tick:9"}, UINT64_MAX},
  };
  for (const Case& c : cases) {
    const RenderActionList list = ParseRenderActions(c.actions);
    ASSERT_EQ(list.error, "");
    EXPECT_EQ(MostFrames(list.actions), c.most) << ::testing::PrintToString(c.actions);
  }
}

TEST_F(RenderTest, HelpAndBadArguments) {
  EXPECT_EQ(Render({"--help"}), 0);
  EXPECT_NE(out.find("tick:N"), std::string::npos);

  const std::vector<std::vector<std::string>> bad = {
      {"f1"},
      {"-o", "x.jpg"},
      {"-o", "x.png", "-o", "y.png"},
      {"-o"},
      {"--size", "0x10", "-o", "x.png"},
      {"--size", "8193x10", "-o", "x.png"},
      {"--size", "100x", "-o", "x.png"},
      {"--size", "99999999999x5", "-o", "x.png"},
      {"--interval", "4", "-o", "x.png"},
      {"--interval", "1001", "-o", "x.png"},
      {"--interval", "-5", "-o", "x.png"},
      {"--fast", "-o", "x.png"},
  };
  for (const auto& args : bad) {
    const RenderRequestParse parse = ParseRenderArguments(args);
    EXPECT_NE(parse.error, "") << ::testing::PrintToString(args);
  }
  EXPECT_EQ(Render({"--size", "0x10", "-o", "x.png"}), 2);
  EXPECT_NE(err.find("--size"), std::string::npos);

  const RenderRequestParse good =
      ParseRenderArguments({"f1", "--size", "8192X1", "-o", "A.Gif", "tick", "--interval", "5"});
  ASSERT_EQ(good.error, "");
  EXPECT_EQ(good.request.width, 8192);
  EXPECT_EQ(good.request.height, 1);
  EXPECT_EQ(good.request.interval_ms, 5);
  EXPECT_EQ(good.request.format, PictureFormat::kGif);
  EXPECT_EQ(good.request.dir, ".");
  EXPECT_EQ(good.request.actions.size(), 2u);
}

TEST(RenderActions, ParsesEveryActionAndNamesTheFirstBadWord) {
  using K = RenderActionKind;
  const RenderActionList list =
      ParseRenderActions({"f1", "f2", "sum", "sum3", "source", "dp", "tick", "tick:7", "pause",
                          "clear", "tick:18446744073709551615"});
  ASSERT_EQ(list.error, "");
  const std::vector<RenderAction> expected = {
      {K::kView, dmWave1, 0},
      {K::kView, dmWave2, 0},
      {K::kView, dmSum, 0},
      {K::kView, dmSumCube, 0},
      {K::kView, dmSource, 0},
      {K::kView, dmDP, 0},
      {K::kTicks, dmNone, 1},
      {K::kTicks, dmNone, 7},
      {K::kPause, dmNone, 0},
      {K::kClear, dmNone, 0},
      {K::kTicks, dmNone, 18446744073709551615u},
  };
  EXPECT_EQ(list.actions, expected);

  for (const std::string bad : {"F1", "", "tick:", "tick:0", "tick:+3", "tick: 3", "tick:3 ",
                                "tick:18446744073709551616", "ticks", "tick;3", "sum^3"}) {
    const RenderActionList parsed = ParseRenderActions({"f1", bad, "nonsense"});
    EXPECT_TRUE(parsed.actions.empty()) << bad;
    EXPECT_NE(parsed.error.find("'" + bad + "'"), std::string::npos) << parsed.error;
  }
  EXPECT_TRUE(ParseRenderActions({}).actions.empty());
  EXPECT_EQ(ParseRenderActions({}).error, "");
}

class CountingSink final : public FrameSink {
 public:
  void AddFrame(const Surface&) override { ++frames; }
  std::uint64_t frames = 0;
};

TEST(RenderReplay, LongTickRunsEndAsIfEveryTickHadRun) {
  const std::vector<RenderAction> actions =
      ParseRenderActions({"f1", "tick:1000", "clear", "pause", "tick:777", "sum3", "tick:130",
                          "source", "tick:66", "pause", "tick:100", "pause", "tick:2"})
          .actions;
  ASSERT_FALSE(actions.empty());
  const auto replay = [&](FrameSink* sink, Surface& picture) {
    ResetWaveState();
    BuildPhaseTable();
    FillTravellingWaves();
    RenderWindow window(kImageWidth, kImageHeight);
    std::ostringstream err;
    EXPECT_TRUE(ReplayActions(actions, window, sink, err));
    picture = window.picture();
    return AnimationState::Current();
  };
  Surface every_tick(1, 1), shortened(1, 1);
  CountingSink sink;
  const AnimationState state_every_tick = replay(&sink, every_tick);
  EXPECT_EQ(sink.frames, 1000u + 777 + 130 + 66 + 2);
  EXPECT_EQ(replay(nullptr, shortened), state_every_tick);
  EXPECT_EQ(Differences(shortened, every_tick), "");
  ResetWaveState();
}

}  // namespace
