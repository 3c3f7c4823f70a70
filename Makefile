# SPDX-License-Identifier: MIT
# SPDX-FileCopyrightText: 2026 Krevona File Finder developers
# Everyday commands; each one first installs what is missing, and only what it needs
# (the groups of scripts/install-deps.sh).
BUILD ?= build
ARGS ?=
PREFIX ?= /usr/local
DESTDIR ?=
# The package groups a command installs and whether its build has the tests. A target's
# values hold for what it depends on too: "make test" builds with the tests.
DEPS = build
TESTING =

.PHONY: all deps build test test-asan test-tsan test-windows package-windows \
        screenshots-windows run bench install uninstall package test-package dist format lint \
        fuzz clean

all: build

deps:
	@bash scripts/install-deps.sh $(DEPS)

# Built with Debian's hardening flags, as the package ships it. A build folder made by
# "make build", "make package" or "make install" has no tests (BUILD_TESTING=OFF, so no
# GoogleTest is needed); "make test" turns them on, and later builds keep them.
build: deps
	@cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=Release -DKREVONA_WERROR=ON \
	  $(if $(TESTING),-DBUILD_TESTING=$(TESTING),$$([ -f $(BUILD)/CMakeCache.txt ] || \
	                                            echo -DBUILD_TESTING=OFF)) \
	  -DCMAKE_CXX_FLAGS="$$(bash scripts/hardening-flags.sh cxx)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$(bash scripts/hardening-flags.sh ld)" >/dev/null
	@cmake --build $(BUILD)

test: DEPS = build run test
test: TESTING = ON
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

# Cross-builds the Windows programs and makes the setup program, the portable zip and
# SHA256SUMS in $(BUILD)-win (scripts/package-windows.sh).
package-windows:
	@bash scripts/package-windows.sh $(BUILD)-win

# Pictures of the Windows window under wine after a search, at 96 and 192 dots per inch
# ($(BUILD)-win/screenshots/window-96dpi.png and window-192dpi.png).
screenshots-windows:
	@bash scripts/screenshots-windows.sh $(BUILD)-win

run: DEPS = build run
run: build
	@bash scripts/run.sh $(BUILD) $(ARGS)

bench: DEPS = build run bench
bench: build
	@bash bench/run.sh $(BUILD)

# Also records what it put in place ($(BUILD)/install-record.txt) for "make uninstall".
install: DEPS = build run
install: build
	@DESTDIR="$(DESTDIR)" bash scripts/install.sh $(BUILD) "$(PREFIX)" $(BUILD)/install-record.txt

# Removes exactly what "make install" put in place, and the folders it made that are empty
# again; never a folder that was there before (scripts/uninstall.sh).
uninstall:
	@bash scripts/uninstall.sh $(BUILD)/install-record.txt

package: build
	@cmake --build $(BUILD) --target package

# A source tarball of the checked-out commit that records its version (no git needed to build it).
dist:
	@bash scripts/dist.sh $(BUILD)

# Builds the package as the clone's owner, then installs it into this machine with apt-get
# and removes it again (that part needs root: sudo make test-package).
test-package: DEPS = build run package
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
