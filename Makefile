# The two commands of the README: `make run` and `make test`. Both set up
# everything a fresh Debian 12 machine lacks.
BUILD ?= build
JOBS ?= $(shell nproc)
CMAKE_FLAGS ?= -DCMAKE_BUILD_TYPE=RelWithDebInfo

.PHONY: all deps build run test bench fuzz docs look screenshot clean

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	cmake -S . -B $(BUILD) $(CMAKE_FLAGS)
	cmake --build $(BUILD) -j $(JOBS)

run: build
	cd $(BUILD)/run && ../pcxpaint

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS)

# The README's picture: a small drawing made in the real window under Xvfb.
screenshot: build
	PCXPAINT_BIN=$(BUILD)/pcxpaint PCXPAINT_RUN_DIR=$(BUILD)/run \
	  /usr/bin/python3 tests/e2e/screenshot.py docs/screenshot.png

# Every picture of the run directory on one sheet, for the README and review.
look: docs/look.png
docs/look.png: build
	bash assets/look.sh $(BUILD)/run $@

clean:
	rm -rf $(BUILD)
