// Every benchmark program's main, unless it has its own.

#include "support/budget.hpp"

int main(int argc, char** argv) {
    return bench::runBenchmarks(argc, argv);
}
