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

.PHONY: all build run test bench fuzz docs look screenshot package clean web web-run web-screenshot

all: build

# Each target installs only the Debian packages it needs: deps-build the
# program's own, deps-test everything make test runs, and so on.
deps-%:
	@bash scripts/install-deps.sh $*

configure = cmake -S . -B $(BUILD) $(CMAKE_FLAGS)

# The program and its files only: no test, benchmark or fuzz target.
build: deps-build
	$(configure)
	cmake --build $(BUILD) -j $(JOBS)

# In the folder the desktop entry uses, never in $(BUILD)/run, so make clean
# and the tests never meet the user's pictures.
run: build
	PCXPAINT_BIN=$(abspath $(BUILD))/pcxpaint PCXPAINT_DATA=$(abspath $(BUILD))/run \
	  sh install/pcxpaint-desktop

test: deps-test
	$(configure)
	cmake --build $(BUILD) -j $(JOBS) --target all test_programs bench_programs
	/usr/bin/python3 -B scripts/run_ctest.py $(BUILD) $(JOBS)
	cmake -S . -B $(ASAN_BUILD) $(CMAKE_FLAGS) -DPCXPAINT_SANITIZE=ON
	cmake --build $(ASAN_BUILD) -j $(JOBS) --target all test_programs
	$(SANITIZER_ENV) /usr/bin/python3 -B scripts/run_ctest.py $(ASAN_BUILD) $(JOBS)
	$(MAKE) --no-print-directory fuzz FUZZ_SECONDS=$(FUZZ_TEST_SECONDS)

# The Debian package of the installation: $(BUILD)/pcxpaint_<version>_<arch>.deb.
package: deps-package build
	cd $(BUILD) && cpack -G DEB

# One table of every benchmark, measured in this run (Xvfb for the window),
# with GrafX2 and mtPaint beside pcxpaint (installed here, not for the tests).
bench: deps-bench build
	cmake --build $(BUILD) -j $(JOBS) --target bench_programs
	@bash bench/install-peers.sh
	@bash tests/web/install-driver.sh || echo "make bench: the page's rows need playwright-core"
	/usr/bin/python3 -B bench/run_bench.py $(BUILD)

fuzz: deps-fuzz
	CXX=clang++ cmake -S . -B $(FUZZ_BUILD) $(CMAKE_FLAGS) -DPCXPAINT_TESTS=OFF
	cmake --build $(FUZZ_BUILD) -j $(JOBS) --target fuzzers
	bash fuzz/run.sh $(FUZZ_BUILD) $(FUZZ_SECONDS)

# The README's picture: a small drawing made in the real window under Xvfb.
screenshot: deps-test build
	PCXPAINT_BIN=$(BUILD)/pcxpaint PCXPAINT_RUN_DIR=$(BUILD)/run \
	  /usr/bin/python3 -B tests/e2e/screenshot.py docs/screenshot.png

# The README's picture of the page, drawn in headless chromium.
web-screenshot: web
	bash tests/web/install-driver.sh
	node tests/web/screenshot.mjs $(BUILD)/web docs/web.png

# Every picture of the run directory on one sheet, for the README and review.
look: docs/look.png
docs/look.png: build
	bash assets/look.sh $(BUILD)/run $@

web: deps-web build
	bash kit/web/build.sh $(BUILD) $(WEB_TREE) $(JOBS)

web-run: web
	/usr/bin/python3 kit/web/serve.py $(BUILD)/web $(WEB_PORT)

clean:
	rm -rf $(BUILD) $(ASAN_BUILD) $(FUZZ_BUILD) $(WEB_TREE)
