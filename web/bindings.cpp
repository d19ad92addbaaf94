// The page's view of the window: WebWindow's commands and state for JavaScript.
#include <emscripten/bind.h>

#include <cstddef>
#include <string>
#include <vector>

#include "web_window.h"

namespace {

// A JavaScript object of file names and their bytes (Uint8Array) as a folder.
WaveFolder FolderOf(const emscripten::val& files) {
  WaveFolder folder;
  const emscripten::val names =
      emscripten::val::global("Object").call<emscripten::val>("keys", files);
  const int count = names["length"].as<int>();
  for (int i = 0; i < count; ++i) {
    const std::string name = names[i].as<std::string>();
    folder[name] = files[name].as<std::string>();
  }
  return folder;
}

WebWindow* MakeWindow(const emscripten::val& bundled) {
  return new WebWindow(FolderOf(bundled));
}

std::string ChooseWaveFiles(WebWindow& window, const emscripten::val& files) {
  return window.ChooseWaveFiles(FolderOf(files));
}

// The page names a view by its DrawMode value; one that is no view does nothing.
std::string StartView(WebWindow& window, int mode) {
  return window.StartView(static_cast<TDrawMode>(mode));
}

// The raster's RGBA bytes in the module's memory, valid until the next call into it.
emscripten::val Rgba(WebWindow& window) {
  const std::vector<std::uint8_t>& rgba = window.Rgba();
  return emscripten::val(emscripten::typed_memory_view(rgba.size(), rgba.data()));
}

// A set computed by the model's module, which is a module of its own: tables holds Velo1, Velo2
// and VeloDP, each as its places' re and im in turn.
std::string ShowComputedWaves(WebWindow& window, const emscripten::val& tables, double source_scale,
                              double ratio) {
  WaveTables computed{};
  for (int i = 0; i < kWaveFileCount; ++i) {
    const std::vector<double> numbers = emscripten::convertJSArrayToNumberVector<double>(tables[i]);
    if (numbers.size() != 2 * computed[i].size()) return "The computed set is incomplete.";
    for (std::size_t place = 0; place < computed[i].size(); ++place) {
      computed[i][place] = {numbers[2 * place], numbers[2 * place + 1]};
    }
  }
  return window.ShowComputedWaves(computed, source_scale, ratio);
}

// The steps the window's views turn the waves by.
emscripten::val Steps(const WebWindow& window) {
  emscripten::val object = emscripten::val::object();
  object.set("f1", window.steps().f1);
  object.set("f2", window.steps().f2);
  object.set("dp", window.steps().dp);
  return object;
}

}  // namespace

EMSCRIPTEN_BINDINGS(tartini_web) {
  emscripten::class_<WebWindow>("WebWindow")
      .constructor(&MakeWindow, emscripten::allow_raw_pointers())
      .function("read", &WebWindow::Read)
      .function("startView", &StartView)
      .function("tick", &WebWindow::Tick)
      .function("pause", &WebWindow::Pause)
      .function("clear", &WebWindow::Clear)
      .function("setTimer", &WebWindow::SetTimer)
      .function("chooseWaveFiles", &ChooseWaveFiles)
      .function("end", &WebWindow::End)
      .function("readEnabled", &WebWindow::read_enabled)
      .function("viewsEnabled", &WebWindow::views_enabled)
      .function("timerRunning", &WebWindow::timer_running)
      .function("timerStarts", &WebWindow::timer_starts)
      .function("timerInterval", &WebWindow::timer_interval)
      .function("drawMode", &WebWindow::draw_mode)
      .function("showComputedWaves", &ShowComputedWaves)
      .function("steps", &Steps)
      .function("rgba", &Rgba);
  emscripten::function("errorBoxTitle", &ErrorBoxTitle);
}
