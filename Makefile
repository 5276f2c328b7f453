# Entry points for a new user: `make test` and `make run`. Both install what is missing first.
# The build trees come from CMakePresets.json, one tree per preset, all of the same CMake lists:
#   default  build/       the plain build (warnings as errors); it makes the data set
#   asan     build-asan/  AddressSanitizer and UndefinedBehaviorSanitizer, the whole suite
#   tsan     build-tsan/  ThreadSanitizer, the sound tests
#   fuzz     build-fuzz/  clang, the libFuzzer targets, each run for a bounded time
# The sanitizer and fuzz trees use the data set of build/ and build no data tool.
# Developers iterate with the presets directly:
#   cmake --preset default && cmake --build --preset default -j && ctest --preset default -L <area>
JOBS ?= $(shell nproc)
# Further options for the first configuration of each tree, e.g.
# CMAKE_ARGS=-DCMAKE_CXX_COMPILER_LAUNCHER=ccache
CMAKE_ARGS ?=
BUILD = build
PRESETS = default asan tsan fuzz
tree_default = build
tree_asan = build-asan
tree_tsan = build-tsan
tree_fuzz = build-fuzz

.PHONY: deps configure build test test-plain test-sanitize run clean format format-check \
        $(foreach p,$(PRESETS),configure-$(p) compile-$(p) test-$(p))

deps:
	@bash scripts/install-deps.sh

# End-to-end tests drive real windows through a virtual X server with timed waits; a test that
# fails is run once more, so a real fault still fails and a lost X event does not fail the suite.
CTEST_RETRY = --repeat until-pass:2

# A tree is configured from its preset once, and again when the presets change; its builds run
# CMake again by themselves when a list changes, and a build of an unchanged tree does nothing.
define preset_rules
# (CMake leaves an unchanged cache file as it is: the stamp marks the configuration.)
configure-$(1): | deps
	@if [ ! -f $(tree_$(1))/preset.stamp ] || [ CMakePresets.json -nt $(tree_$(1))/preset.stamp ]; then \
	  echo "cmake --preset $(1) $(CMAKE_ARGS)"; cmake --preset $(1) $(CMAKE_ARGS) && touch $(tree_$(1))/preset.stamp; fi

compile-$(1): configure-$(1)
	cmake --build --preset $(1) -j $(JOBS)

test-$(1): compile-$(1)
	ctest --preset $(1) -j $(JOBS) $(CTEST_RETRY)
endef
$(foreach p,$(PRESETS),$(eval $(call preset_rules,$(p))))

# The sanitizer and fuzz trees read the data set that the default tree makes.
compile-asan compile-tsan compile-fuzz: | compile-default

configure: configure-default
build: compile-default
test-plain: test-default
test-sanitize: test-asan

# The formatting first (it takes seconds), then every tree's build and tests.
test: format-check test-default test-asan test-tsan test-fuzz

# Builds the program and the data set (media and fsdata in $(BUILD)/run) and starts it from there.
run: build
	@if [ ! -x $(BUILD)/run/vellmora ]; then \
	  echo "The game's screens are not built yet: $(BUILD)/run holds the data set (media, fsdata)"; \
	  echo "but there is no vellmora program to start."; exit 1; fi
	cd $(BUILD)/run && ./vellmora

clean:
	rm -rf $(foreach p,$(PRESETS),$(tree_$(p)))

# The code follows .clang-format: `make format-check` lists what does not, `make format` fixes it.
SOURCES = $(shell git ls-files '*.cpp' '*.h')

format:
	clang-format -i $(SOURCES)

format-check: | deps
	clang-format --dry-run -Werror $(SOURCES)

# Every synthesised sound as a WAV file in $(BUILD)/sounds, to listen to.
.PHONY: sounds
sounds: configure
	cmake --build $(BUILD) --target sounds_wav -j $(JOBS)
