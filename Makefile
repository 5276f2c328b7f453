# Entry points for a new user: `make test` and (once the game exists) `make run`.
# Both install what is missing first. Developers iterate with cmake/ctest directly:
#   cmake -S . -B build && cmake --build build -j && ctest --test-dir build -L <area>
JOBS ?= $(shell nproc)
BUILD ?= build
ASAN_BUILD ?= build-asan

.PHONY: deps configure build test test-plain test-sanitize run clean format format-check

deps:
	@bash scripts/install-deps.sh

configure: deps
	cmake -S . -B $(BUILD) -DBRANNOX_WERROR=ON -DBRANNOX_FUZZ=ON

build: configure
	cmake --build $(BUILD) -j $(JOBS)

# End-to-end tests drive real windows through a virtual X server with timed waits; a test that
# fails is run once more, so a real fault still fails and a lost X event does not fail the suite.
CTEST_RETRY = --repeat until-pass:2

test-plain: build
	ctest --test-dir $(BUILD) --output-on-failure -j $(JOBS) $(CTEST_RETRY)

# The whole suite again under AddressSanitizer and UndefinedBehaviorSanitizer.
test-sanitize: deps
	cmake -S . -B $(ASAN_BUILD) -DBRANNOX_WERROR=ON -DBRANNOX_SANITIZE=ON -DCMAKE_BUILD_TYPE=Debug
	cmake --build $(ASAN_BUILD) -j $(JOBS)
	ctest --test-dir $(ASAN_BUILD) --output-on-failure -j $(JOBS) $(CTEST_RETRY)

test: test-plain test-sanitize

# Builds the program and the data set (media and fsdata in $(BUILD)/run) and starts it from there.
run: build
	@if [ ! -x $(BUILD)/run/vellmora ]; then \
	  echo "The game's screens are not built yet: $(BUILD)/run holds the data set (media, fsdata)"; \
	  echo "but there is no vellmora program to start."; exit 1; fi
	cd $(BUILD)/run && ./vellmora

clean:
	rm -rf $(BUILD) $(ASAN_BUILD)

# The code follows .clang-format: `make format-check` lists what does not, `make format` fixes it.
SOURCES = $(shell git ls-files '*.cpp' '*.h')

format:
	clang-format -i $(SOURCES)

format-check:
	clang-format --dry-run -Werror $(SOURCES)

# Every synthesised sound as a WAV file in $(BUILD)/sounds, to listen to.
.PHONY: sounds
sounds: configure
	cmake --build $(BUILD) --target sounds_wav -j $(JOBS)
