# Convenience front end over CMake and CTest.
#   make run             install missing packages, build, start the program on the bundled level
#   make check           install missing packages, build, run every test
#   make check-sanitize  the same under AddressSanitizer and UndefinedBehaviorSanitizer, the soak
#                        runs with SOAK_SHORT_TICKS frame ticks
#   make soak            the soak runs alone under the sanitizers, with SOAK_TICKS frame ticks
#   make bench-peer      whole-frame speed beside Mesa's software OpenGL on the same scene
#   make fuzz            build the fuzz targets with clang and run each for FUZZ_SECONDS
#   make content         write content/ again with the content generator
#   make pictures        draw the README's pictures with quarvelin-level render
#   make language        write the language reference pages from the table in the code
#   make install         install into PREFIX (default /usr/local)
#   make package         the Debian package, built apart in BUILD_PACKAGE with Debian's flags
#   make web             build the engine for the browser and write the bundled level's page
#   make serve-web       serve that page on 127.0.0.1 with Python's http.server
#   make bench-web       the frame in headless Chromium as a ratio to the native frame
#   make web-picture     take the README's pictures of the page in headless Chromium
BUILD ?= build
BUILD_SANITIZE ?= build-sanitize
BUILD_FUZZ ?= build-fuzz
BUILD_PACKAGE ?= build-package
BUILD_WEB ?= build-web
WEB_PORT ?= 8022
# Debian's emcc runs its JavaScript tools under node, which must find emscripten's own modules.
EMSCRIPTEN_ENV = NODE_PATH=/usr/share/nodejs
FUZZ_SECONDS ?= 60
SOAK_TICKS ?= 10000
SOAK_SHORT_TICKS ?= 1000
FUZZERS = definition pcx level raster flight layout
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local

.PHONY: deps configure build web web-if-available serve-web bench-web web-picture run check build-sanitize check-sanitize bench bench-peer fuzz content pictures language install package clean

deps:
	@.ci/install-packages

configure: deps
	cmake -S . -B $(BUILD)

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# Builds only the program and the files it reads, not the tests and benchmarks.
run: configure
	cmake --build $(BUILD) -j $(JOBS) --target quarvelin
	$(BUILD)/bin/quarvelin

# The browser module goes into the desktop build tree (share/quarvelin/web, where
# quarvelin-level web and the browser test find it), and the bundled level's page into
# $(BUILD_WEB)/page.
web: configure
	$(EMSCRIPTEN_ENV) emcmake cmake -S . -B $(BUILD_WEB) -DCMAKE_BUILD_TYPE=Release
	$(EMSCRIPTEN_ENV) cmake --build $(BUILD_WEB) -j $(JOBS)
	cmake --build $(BUILD) -j $(JOBS) --target quarvelin-level quarvelin_content
	rm -rf $(BUILD)/share/quarvelin/web
	cp -r $(BUILD_WEB)/web $(BUILD)/share/quarvelin/web
	$(BUILD)/bin/quarvelin-level web content $(BUILD_WEB)/page

# make check builds the module too where emcc is installed, so that the browser test runs.
web-if-available: build
	@if command -v emcc >/dev/null; then $(MAKE) --no-print-directory web; \
	else echo "emcc not found: the web module is not built and its test is skipped"; fi

# The browser's frame beside the native one, in one run.
bench-web: web
	python3 bench/web-frames.py --build $(BUILD)

# The README's pictures of the page, taken in headless Chromium: the bundled level, and a
# level with errors beside its findings.
web-picture: web
	python3 tests/web/page_picture.py $(BUILD_WEB)/page docs/pictures/web-page.png --ticks 90
	python3 tests/web/page_picture.py --findings $(BUILD)/bin/quarvelin-level \
		docs/pictures/web-page-findings.png

serve-web:
	@test -f $(BUILD_WEB)/page/index.html || { echo "no page yet: run make web first"; exit 1; }
	@echo "The bundled level: http://127.0.0.1:$(WEB_PORT)/"
	python3 -m http.server $(WEB_PORT) --bind 127.0.0.1 --directory $(BUILD_WEB)/page

# The soak runs (label "soak") are left to the sanitizer pass.
check: build web-if-available
	ctest --test-dir $(BUILD) --output-on-failure --timeout 300 -j $(JOBS) -LE soak

build-sanitize: deps
	cmake -S . -B $(BUILD_SANITIZE) -DQUARVELIN_SANITIZE=ON -DQUARVELIN_BENCH=OFF -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(BUILD_SANITIZE) -j $(JOBS)

check-sanitize: build-sanitize
	QUARVELIN_SOAK_TICKS=$(SOAK_SHORT_TICKS) \
		ctest --test-dir $(BUILD_SANITIZE) --output-on-failure --timeout 600 -j $(JOBS)

soak: build-sanitize
	QUARVELIN_SOAK_TICKS=$(SOAK_TICKS) \
		ctest --test-dir $(BUILD_SANITIZE) --output-on-failure -L soak

bench: build
	@for b in $(BUILD)/bench/*/bench_*; do [ -x "$$b" ] && "$$b"; done

bench-peer: build
	BUILD=$(BUILD) bench/compare-peer.sh

# Each fuzzer grows its own corpus in the build tree, starting from the seeds in tests/fuzz,
# with its dictionary beside it.
fuzz: deps
	cmake -S . -B $(BUILD_FUZZ) -DCMAKE_CXX_COMPILER=clang++ -DQUARVELIN_FUZZ=ON -DQUARVELIN_SANITIZE=ON -DQUARVELIN_BENCH=OFF
	cmake --build $(BUILD_FUZZ) -j $(JOBS) --target $(addprefix fuzz_,$(FUZZERS))
	@for f in $(FUZZERS); do \
		mkdir -p $(BUILD_FUZZ)/corpus/$$f && \
		$(BUILD_FUZZ)/tests/fuzz/fuzz_$$f -max_total_time=$(FUZZ_SECONDS) \
			-dict=$(BUILD_FUZZ)/tests/fuzz/$$f.dict \
			$(BUILD_FUZZ)/corpus/$$f tests/fuzz/corpus/$$f || exit 1; \
	done

content: build
	cmake --build $(BUILD) --target quarvelin_regenerate_content

# The bundled level's loading screen, its first view and the same view 90 ticks on, and the
# room that `quarvelin-level new` writes, all at twice their size; and the first ticks of the
# bundled flight as an animation at the program's pace, every 4th tick. A test keeps the
# bundled level's pictures equal to what the tool draws from content/ now.
PICTURE_TICKS = 0 1 90
ANIMATION_TICKS = 300
pictures: configure
	cmake --build $(BUILD) -j $(JOBS) --target quarvelin-level quarvelin_content
	@for t in $(PICTURE_TICKS); do \
		$(BUILD)/bin/quarvelin-level render content --ticks $$t --scale 2 \
			--out docs/pictures/level01-tick$$t.png || exit 1; \
	done
	rm -rf $(BUILD)/new-level && $(BUILD)/bin/quarvelin-level new $(BUILD)/new-level
	$(BUILD)/bin/quarvelin-level render $(BUILD)/new-level --ticks 3 --scale 2 --out docs/new-level.png
	$(BUILD)/bin/quarvelin-level render content --flight content/flights/Level01-sights.flight \
		--ticks $(ANIMATION_TICKS) --every 4 --animation docs/pictures/level01-sights.webp

# The language reference's two pages, from the table in src/deflang/language_reference.cpp. A
# test keeps both equal to what the tool writes now.
language: configure
	cmake --build $(BUILD) -j $(JOBS) --target quarvelin-level
	$(BUILD)/bin/quarvelin-level keywords --form markdown > docs/language.md
	$(BUILD)/bin/quarvelin-level keywords --form html > src/app/resources/help/language.html

install: build
	cmake --install $(BUILD) --prefix $(PREFIX)

# quarvelin_<version>_<architecture>.deb in BUILD_PACKAGE. It is built with the compiler and
# linker flags Debian builds its own packages with, hardening included, and its dependencies
# are read from the binaries by dpkg-shlibdeps.
PACKAGE_FLAGS = export DEB_BUILD_MAINT_OPTIONS=hardening=+all;
package: deps
	$(PACKAGE_FLAGS) cmake -S . -B $(BUILD_PACKAGE) -DCMAKE_BUILD_TYPE=None -DQUARVELIN_BENCH=OFF -DQUARVELIN_TESTS=OFF \
		-DCMAKE_CXX_FLAGS="$$(dpkg-buildflags --get CPPFLAGS) $$(dpkg-buildflags --get CXXFLAGS)" \
		-DCMAKE_EXE_LINKER_FLAGS="$$(dpkg-buildflags --get LDFLAGS)"
	cmake --build $(BUILD_PACKAGE) -j $(JOBS) --target package

clean:
	rm -rf $(BUILD) $(BUILD_SANITIZE) $(BUILD_FUZZ) $(BUILD_WEB) $(BUILD_PACKAGE)
