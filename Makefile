# The two entry points of the project; see README.md.
BUILD      ?= build
BUILD_SAN  ?= build-san
BUILD_FUZZ ?= build-fuzz
BUILD_PKG  ?= build-package
BUILD_WIN  ?= build-windows
BUILD_WEB  ?= build-web
BUILD_NOPROMO ?= build-nopromo
# Seconds each fuzz target runs: `make fuzz`, and the short run of `make test`.
FUZZ_SECONDS      ?= 60
FUZZ_TEST_SECONDS ?= 20
JOBS       ?= $(shell nproc)
# Browsers the web tests run side by side (each a headless chromium).
WEB_TEST_JOBS ?= 4
CMAKE_ARGS ?=

# Each phase prints a line when it starts and when it passes, and its whole
# output when it fails (scripts/phase.sh); make names no folders it enters.
MAKEFLAGS += --no-print-directory
PHASE = scripts/phase.sh

.PHONY: run test build build-san build-fuzz build-nopromo fuzz package package-nopromo setup setup-windows setup-web windows web headless clean bench bench-web

setup:
	@scripts/setup.sh

setup-windows:
	@scripts/setup.sh scripts/apt-packages.txt scripts/windows-packages.txt

setup-web:
	@scripts/setup.sh scripts/apt-packages.txt scripts/web-packages.txt

build: setup
	@$(PHASE) "build ($(BUILD))" $(BUILD)/make-build.log sh -c \
	  'cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) && cmake --build $(BUILD) -j $(JOBS)'

build-san: setup
	@$(PHASE) "build with sanitizers ($(BUILD_SAN))" $(BUILD_SAN)/make-build.log sh -c \
	  'cmake -S . -B $(BUILD_SAN) -DCMAKE_BUILD_TYPE=Debug -DTOYPHONE_SANITIZE=ON $(CMAKE_ARGS) && cmake --build $(BUILD_SAN) -j $(JOBS)'

# The fuzz targets (cmake/fuzz.cmake), built alone with clang.
build-fuzz: setup
	@$(PHASE) "build of the fuzz targets ($(BUILD_FUZZ))" $(BUILD_FUZZ)/make-build.log sh -c \
	  'cmake -S . -B $(BUILD_FUZZ) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DCMAKE_CXX_COMPILER=clang++ -DTOYPHONE_FUZZ=ON $(CMAKE_ARGS) && cmake --build $(BUILD_FUZZ) -j $(JOBS)'

# The edition without the promotion and push client (-DTOYPHONE_PROMO=OFF),
# built small: the game and the checks of what it leaves out.
build-nopromo: setup
	@$(PHASE) "build without the promotion client ($(BUILD_NOPROMO))" $(BUILD_NOPROMO)/make-build.log sh -c \
	  'cmake -S . -B $(BUILD_NOPROMO) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DTOYPHONE_PROMO=OFF -DTOYPHONE_BENCH=OFF $(CMAKE_ARGS) && cmake --build $(BUILD_NOPROMO) -j $(JOBS)'

# The Windows game, cross-compiled with mingw-w64 and its libraries built
# from Debian's sources (scripts/windows/build.sh), and its zip. Its assets
# come from the native build, whose tools run only here.
windows: setup-windows
	@$(PHASE) "build of the game and assets ($(BUILD))" $(BUILD)/make-build.log sh -c \
	  'cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) && cmake --build $(BUILD) -j $(JOBS) --target toyphone toyphone_assets'
	@$(PHASE) "Windows build ($(BUILD_WIN))" $(BUILD_WIN)/make-build.log scripts/windows/build.sh $(BUILD) $(BUILD_WIN) $(JOBS)

# The web edition, built with emscripten from Debian's sources of its
# libraries (scripts/web/build.sh), in $(BUILD_WEB)/web: what a static
# server serves. Its assets and icons come from the native build.
web: setup-web
	@$(PHASE) "build of the game and assets ($(BUILD))" $(BUILD)/make-build.log sh -c \
	  'cmake -S . -B $(BUILD) -DCMAKE_BUILD_TYPE=RelWithDebInfo $(CMAKE_ARGS) && cmake --build $(BUILD) -j $(JOBS) --target toyphone toyphone_assets'
	@$(PHASE) "web build ($(BUILD_WEB))" $(BUILD_WEB)/make-build.log scripts/web/build.sh $(BUILD) $(BUILD_WEB) $(JOBS)

fuzz: build-fuzz
	@scripts/fuzz.sh $(BUILD_FUZZ) $(FUZZ_SECONDS)

run: build
	@if [ -z "$$DISPLAY" ] && [ -z "$$WAYLAND_DISPLAY" ]; then \
	  echo "No display found (neither DISPLAY nor WAYLAND_DISPLAY is set), so no window can open."; \
	  echo "Run the game headless instead, for example:"; \
	  echo "  $(BUILD)/toyphone --headless --frames 300 --trace trace.jsonl --screenshot 30:main.png"; \
	  exit 1; \
	fi
	@$(BUILD)/toyphone

# The Windows tests run under Wine, where once in several whole runs cmd.exe
# comes back with no output and no exit status seen: a Windows test that
# fails gets one more try. So does a web test: the page plays in real time
# while the DevTools protocol delivers each touch, and on a heavily loaded
# machine a gesture's steps (the latch's slide and press) can land a few
# frames later than the road wants.
test: build build-san build-fuzz build-nopromo windows web
	@$(PHASE) "tests ($(BUILD))" $(BUILD)/make-test.log ctest --test-dir $(BUILD) --output-on-failure --no-tests=error -j $(JOBS)
	@$(PHASE) "tests without the promotion client ($(BUILD_NOPROMO))" $(BUILD_NOPROMO)/make-test.log ctest --test-dir $(BUILD_NOPROMO) --output-on-failure --no-tests=error -j $(JOBS)
	@ASAN_OPTIONS=detect_leaks=1 UBSAN_OPTIONS=halt_on_error=1:print_stacktrace=1 \
	  $(PHASE) "tests with sanitizers ($(BUILD_SAN))" $(BUILD_SAN)/make-test.log ctest --test-dir $(BUILD_SAN) --output-on-failure --no-tests=error -j $(JOBS)
	@$(PHASE) "fuzzing, $(FUZZ_TEST_SECONDS) s a target" $(BUILD_FUZZ)/make-fuzz.log scripts/fuzz.sh $(BUILD_FUZZ) $(FUZZ_TEST_SECONDS)
	@$(PHASE) "Windows tests under Wine ($(BUILD_WIN))" $(BUILD_WIN)/make-test.log ctest --test-dir $(BUILD_WIN) --output-on-failure --no-tests=error -j $(JOBS) --repeat until-pass:2
	@$(PHASE) "web tests in headless chromium ($(BUILD_WEB))" $(BUILD_WEB)/make-test.log ctest --test-dir $(BUILD_WEB) --output-on-failure --no-tests=error -j $(WEB_TEST_JOBS) --repeat until-pass:2

# The full benchmarks: the headless frame loop on each screen, then the
# window against the bare floor window by turns, at both picture sizes
# (bench/report.sh, under Xvfb). IDLE_SECONDS sets the idle measurement,
# REPORT_RUNS how many runs each figure's spread is taken over.
IDLE_SECONDS ?= 5
REPORT_RUNS ?= 5
bench: build
	@$(BUILD)/toyphone_bench
	@bench/report.sh $(BUILD) $(IDLE_SECONDS) $(REPORT_RUNS)

# The web edition's figures in headless chromium (bench/web_report.js),
# WEB_RUNS runs of each.
WEB_RUNS ?= 3
bench-web: web
	@node bench/web_report.js $(BUILD_WEB)/web $(WEB_RUNS)

# The Debian package, built on its own without the test tools, in Debian's
# layout for games (/usr/games, /usr/share/games/toyphone, fonts linked to
# their packages) and with Debian's hardening flags, all of them
# (dpkg-buildflags: stack protector, fortified functions, PIE, full RELRO,
# immediate binding).
PKG_FLAGS = DEB_BUILD_MAINT_OPTIONS=hardening=+all dpkg-buildflags --get
package: setup
	@cmake -S . -B $(BUILD_PKG) -DCMAKE_BUILD_TYPE=RelWithDebInfo -DBUILD_TESTING=OFF -DTOYPHONE_BENCH=OFF \
	  -DCMAKE_CXX_FLAGS="$$($(PKG_FLAGS) CPPFLAGS) $$($(PKG_FLAGS) CXXFLAGS)" \
	  -DCMAKE_EXE_LINKER_FLAGS="$$($(PKG_FLAGS) LDFLAGS)" -DCMAKE_MODULE_LINKER_FLAGS="$$($(PKG_FLAGS) LDFLAGS)" \
	  -DCMAKE_INSTALL_BINDIR=games -DTOYPHONE_INSTALL_ASSETSDIR=share/games/toyphone -DTOYPHONE_DEBIAN_LAYOUT=ON \
	  $(CMAKE_ARGS) >/dev/null
	@cmake --build $(BUILD_PKG) -j $(JOBS)
	@cd $(BUILD_PKG) && cpack

# The same package of the edition without the promotion client, in its own
# folder: build-package-nopromo/toyphone_VERSION_ARCH.deb.
package-nopromo:
	@$(MAKE) package BUILD_PKG=$(BUILD_PKG)-nopromo CMAKE_ARGS="-DTOYPHONE_PROMO=OFF $(CMAKE_ARGS)"

clean:
	rm -rf $(BUILD) $(BUILD_SAN) $(BUILD_FUZZ) $(BUILD_PKG) $(BUILD_PKG)-nopromo $(BUILD_WIN) $(BUILD_NOPROMO) $(BUILD_WEB)
