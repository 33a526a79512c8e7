// Where libFuzzer is not at hand (a GCC build): a main that runs a fuzz
// target once on each file named on the command line, so the saved
// regression inputs are replayed by every build, sanitized or not.
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size);

int main(int argc, char** argv) {
  // All read first: a target may change the current directory.
  std::vector<std::vector<uint8_t>> inputs;
  for (int i = 1; i < argc; ++i) {
    std::ifstream in(argv[i], std::ios::binary);
    if (!in) {
      std::fprintf(stderr, "cannot read %s\n", argv[i]);
      return 1;
    }
    inputs.emplace_back((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  }
  for (int i = 1; i < argc; ++i) {
    const std::vector<uint8_t>& bytes = inputs[i - 1];
    std::printf("replaying %s (%zu bytes)\n", argv[i], bytes.size());
    std::fflush(stdout);
    // A null pointer for no bytes, as libFuzzer never passes one; an empty
    // vector's data() may be null.
    static const uint8_t nothing = 0;
    LLVMFuzzerTestOneInput(bytes.empty() ? &nothing : bytes.data(), bytes.size());
  }
  return 0;
}
