// The window backend (placeholder until the SDL window is written).
#include "kit/backend.h"

namespace kit {
namespace {

class NoWindow : public Backend {
 public:
  bool available(std::string* reason) override {
    if (reason != nullptr) *reason = "the window backend is not built yet";
    return false;
  }
  bool open(std::string* reason) override { return available(reason); }
  void close() override {}
  void poll(std::vector<InputEvent>&, double) override {}
  void present(const Frame&) override {}
  void warp(int, int) override {}
  double now_ms() override { return 0; }
  void sleep_ms(double) override {}
  bool headless() const override { return false; }
};

}  // namespace

Backend* make_window_backend() { return new NoWindow; }

}  // namespace kit
