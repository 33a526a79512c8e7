# The two commands of the README: `make run` and `make test`. Both set up
# everything a fresh Debian 12 machine lacks.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo
# CI (CI=true, as .ci/run is started) builds with warnings as errors.
override CMAKE_FLAGS += -DPCXPAINT_WERROR=$(if $(filter true,$(CI)),ON,OFF)
# The same tests again with AddressSanitizer and UndefinedBehaviorSanitizer;
# any report fails the test that made it. Leaks of system libraries under a
# real window are left out as scripts/lsan.supp says. The window presents as
# it does for a user: straight into its surface, no OpenGL loaded.
ASAN_BUILD ?= build-asan
SANITIZER_ENV = ASAN_OPTIONS=detect_leaks=1:abort_on_error=1 \
                UBSAN_OPTIONS=print_stacktrace=1:halt_on_error=1 \
                LSAN_OPTIONS=suppressions=$(CURDIR)/scripts/lsan.supp \
                SDL_FRAMEBUFFER_ACCELERATION=0
# The fuzzers, built with clang's libFuzzer: `make fuzz` runs each for
# FUZZ_SECONDS, `make test` for FUZZ_TEST_SECONDS.
FUZZ_BUILD ?= build-fuzz
FUZZ_SECONDS ?= 60
FUZZ_TEST_SECONDS ?= 10

# The program in a web page, built with Debian's emscripten in a tree of its
# own: `make web` writes $(BUILD)/web, `make web-run` serves it.
WEB_TREE ?= build-web
WEB_PORT ?= 8080

.PHONY: all deps build run test bench fuzz docs look screenshot package clean web web-run web-screenshot

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

# In the folder the desktop entry uses, never in $(BUILD)/run, so make clean
# and the tests never meet the user's pictures.
run: build
	PCXPAINT_BIN=$(abspath $(BUILD))/pcxpaint PCXPAINT_DATA=$(abspath $(BUILD))/run \
	  sh install/pcxpaint-desktop

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) -DPCXPAINT_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	cd $(ASAN_BUILD) && $(SANITIZER_ENV) ctest --output-on-failure -j $(JOBS)
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_TEST_SECONDS)

# The Debian package of the installation: $(BUILD)/pcxpaint_<version>_<arch>.deb.
package: build
	cd $(BUILD) && cpack -G DEB

# One table of every benchmark, measured in this run (Xvfb for the window),
# with GrafX2 and mtPaint beside pcxpaint (installed here, not for the tests).
bench: build
	@bash bench/install-peers.sh
	/usr/bin/python3 bench/run_bench.py $(BUILD)

fuzz: deps
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_FLAGS) -DPCXPAINT_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The README's picture: a small drawing made in the real window under Xvfb.
screenshot: build
	PCXPAINT_BIN=$(BUILD)/pcxpaint PCXPAINT_RUN_DIR=$(BUILD)/run \
	  /usr/bin/python3 tests/e2e/screenshot.py docs/screenshot.png

# The README's picture of the page, drawn in headless chromium.
web-screenshot: web
	node tests/web/screenshot.mjs $(BUILD)/web docs/web.png

# Every picture of the run directory on one sheet, for the README and review.
look: docs/look.png
docs/look.png: build
	bash assets/look.sh $(BUILD)/run $@

web: build
	bash kit/web/build.sh $(BUILD) $(WEB_TREE) $(JOBS)

web-run: web
	/usr/bin/python3 kit/web/serve.py $(BUILD)/web $(WEB_PORT)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_TREE)
