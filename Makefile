# Everyday commands; each one first installs what is missing.
BUILD ?= build
ARGS ?=

.PHONY: all deps build test test-windows run bench clean

all: build

deps:
	@bash scripts/install-deps.sh

build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release >/dev/null
	@cmake --build $(BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j2

# Cross-builds for Windows (mingw-w64) and runs the tests under wine; installs both.
test-windows:
	@bash scripts/test-windows.sh $(BUILD)-win

run: build
	@bash scripts/run.sh $(BUILD) $(ARGS)

bench: build
	@bash bench/run.sh $(BUILD)

clean:
	rm -rf $(BUILD) $(BUILD)-win
