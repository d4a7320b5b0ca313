// Micro-benchmarks on Google Benchmark: the method-channel codec on a handed-over document map.
// Besides Google Benchmark's own table, each figure is printed as a BENCH line (time per
// operation in milliseconds) like the other benchmarks.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "engine/encodable_value.h"
#include "engine/standard_method_codec.h"

namespace {

engine::EncodableMap documentMap() {
    engine::EncodableMap map;
    map.set("type", "local");
    map.set("path", "/home/user/Documents/Quarterly report 2026 (final).pdf");
    map.set("name", "Quarterly report 2026 (final).pdf");
    map.set("size", engine::EncodableValue(std::int64_t{5'242'880}));
    map.set("isExternal", true);
    map.set("isColdLaunch", true);
    return map;
}

void encodeMethodCall(benchmark::State& state) {
    const engine::MethodCall call{"onDocumentOpened", documentMap()};
    const auto& codec = engine::StandardMethodCodec::instance();
    for (auto _ : state) {
        benchmark::DoNotOptimize(codec.encodeMethodCall(call));
    }
}
BENCHMARK(encodeMethodCall);

void decodeMethodCall(benchmark::State& state) {
    const auto& codec = engine::StandardMethodCodec::instance();
    const auto bytes = codec.encodeMethodCall({"onDocumentOpened", documentMap()});
    for (auto _ : state) {
        benchmark::DoNotOptimize(codec.decodeMethodCall(bytes));
    }
}
BENCHMARK(decodeMethodCall);

// Prints the console table and a BENCH line per benchmark.
class BenchLineReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            const double ms = run.GetAdjustedRealTime() *
                              benchmark::GetTimeUnitMultiplier(benchmark::kMillisecond) /
                              benchmark::GetTimeUnitMultiplier(run.time_unit);
            std::printf("BENCH name=%s value=%.6f unit=ms\n", run.benchmark_name().c_str(), ms);
        }
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    BenchLineReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return 0;
}
