// The main of a benchmark program that runs inside the application object.
#include <benchmark/benchmark.h>

#include "tests/support/test_application.h"

int main(int argc, char** argv) {
    const testsupport::Application application;
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
