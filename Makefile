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
#   make install         install into PREFIX (default /usr/local)
#   make package         the Debian package, built apart in BUILD_PACKAGE with Debian's flags
BUILD ?= build
BUILD_SANITIZE ?= build-sanitize
BUILD_FUZZ ?= build-fuzz
BUILD_PACKAGE ?= build-package
FUZZ_SECONDS ?= 60
SOAK_TICKS ?= 10000
SOAK_SHORT_TICKS ?= 1000
FUZZERS = definition pcx level raster
JOBS ?= $(shell nproc)

PREFIX ?= /usr/local

.PHONY: deps configure build run check build-sanitize check-sanitize bench bench-peer fuzz content pictures install package clean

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

# The soak runs (label "soak") are left to the sanitizer pass.
check: build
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
# room that `quarvelin-level new` writes, all at twice their size. A test keeps the bundled
# level's pictures equal to what the tool draws from content/ now.
PICTURE_TICKS = 0 1 90
pictures: configure
	cmake --build $(BUILD) -j $(JOBS) --target quarvelin-level quarvelin_content
	@for t in $(PICTURE_TICKS); do \
		$(BUILD)/bin/quarvelin-level render content --ticks $$t --scale 2 \
			--out docs/pictures/level01-tick$$t.png || exit 1; \
	done
	rm -rf $(BUILD)/new-level && $(BUILD)/bin/quarvelin-level new $(BUILD)/new-level
	$(BUILD)/bin/quarvelin-level render $(BUILD)/new-level --ticks 3 --scale 2 --out docs/new-level.png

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
	rm -rf $(BUILD) $(BUILD_SANITIZE) $(BUILD_FUZZ) $(BUILD_PACKAGE)
