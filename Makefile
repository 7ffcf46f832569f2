.PHONY: run test build clean
run:
	bash tools/run
test:
	bash tools/test
build:
	bash tools/build build/release Release -DQUINTARRA_TESTS=OFF
clean:
	rm -rf build
