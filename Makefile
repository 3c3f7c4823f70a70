# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Everyday commands; each one first installs what is missing.
BUILD ?= build
ARGS ?=
PREFIX ?= /usr/local
DESTDIR ?=

.PHONY: all deps build test test-asan test-tsan test-windows run bench install package \
        test-package dist format lint fuzz clean

all: build

deps:
	@bash scripts/install-deps.sh

# Built with Debian's hardening flags, as the package ships it.
build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKREVONA_WERROR=ON \
	  -DCMAKE_CXX_FLAGS="$$(bash scripts/hardening-flags.sh cxx)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(bash scripts/hardening-flags.sh ld)" >/dev/null
	@cmake --build $(BUILD)

test: build
	@ctest --test-dir $(BUILD) --output-on-failure -j2

# The whole suite built with clang and sanitizers, each in a build folder of its own; the
# first report fails (scripts/test-sanitizer.sh). AddressSanitizer with LeakSanitizer and
# UndefinedBehaviorSanitizer:
test-asan:
	@bash scripts/test-sanitizer.sh address $(BUILD)-asan

# ThreadSanitizer:
test-tsan:
	@bash scripts/test-sanitizer.sh thread $(BUILD)-tsan

# Cross-builds for Windows (mingw-w64) and runs the tests under wine; installs both.
test-windows:
	@bash scripts/test-windows.sh $(BUILD)-win

run: build
	@bash scripts/run.sh $(BUILD) $(ARGS)

bench: build
	@bash bench/run.sh $(BUILD)

install: build
	@DESTDIR="$(DESTDIR)" cmake --install $(BUILD) --prefix "$(PREFIX)"

package: build
	@cmake --build $(BUILD) --target package

# A source tarball of the checked-out commit that records its version (no git needed to build it).
dist:
	@bash scripts/dist.sh $(BUILD)

# Builds the package as the clone's owner, then installs it into this machine with apt-get
# and removes it again (that part needs root: sudo make test-package).
test-package: deps
	@bash scripts/test-package.sh $(BUILD)

# Rewrites every C++ source and header of the project (tools/cxx-sources.sh lists them)
# in place with clang-format and .clang-format.
format:
	@bash scripts/install-missing.sh format clang-format
	@bash tools/cxx-sources.sh | xargs -d '\n' clang-format -i

# Checks the same files against .clang-format, then runs clang-tidy (.clang-tidy) over the
# Linux and the Windows build's sources; any finding fails. Configures $(BUILD)-lint and
# $(BUILD)-lint-win for their compile commands.
lint:
	@bash tools/lint.sh $(BUILD)

# Builds the libFuzzer targets of fuzz/ with clang into $(BUILD)-fuzz and runs each for
# FUZZ_SECONDS (60 by default) from a fresh working corpus there; any crash, sanitizer
# report or failed check fails (scripts/fuzz.sh).
fuzz:
	@bash scripts/fuzz.sh $(BUILD)-fuzz

clean:
	rm -rf $(BUILD) $(BUILD)-win $(BUILD)-lint $(BUILD)-lint-win $(BUILD)-asan $(BUILD)-tsan \
	  $(BUILD)-fuzz
