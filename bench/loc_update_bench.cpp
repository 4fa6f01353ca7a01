// `quorl-loc update` over term tables of growing size: reading the tables, taking a translator's XML into one
// language, and writing that language's table back. The time grows with the terms (reported as O(N)).
#include <benchmark/benchmark.h>

#include <atomic>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>

#include "tools/loc/LocalizationXml.h"
#include "tools/loc/TermTables.h"

namespace {

namespace fs = std::filesystem;

// A folder of term tables of `terms` terms, English whole and French for every other term, removed with the object.
class Tables {
public:
    explicit Tables(int64_t terms) {
        static std::atomic<int> runs{0};
        path_ = fs::temp_directory_path() /
                ("quorl-loc-bench-" + std::to_string(std::random_device{}()) + "-" + std::to_string(runs++));
        fs::create_directories(path_);
        std::ofstream english(path_ / "English.json"), french(path_ / "French.json");
        english << "{\n";
        french << "{\n";
        for (int64_t i = 0; i < terms; ++i) {
            english << (i ? ",\n" : "") << "  \"Term" << i << "\": \"Text number " << i << "\"";
            if (i % 2 == 0) french << (i ? ",\n" : "") << "  \"Term" << i << "\": \"Texte numero " << i << "\"";
        }
        english << "\n}\n";
        french << "\n}\n";
        // The translator's answer: every term in French, and as many new ones.
        xml_ = "<resources>\n";
        for (int64_t i = 0; i < terms; ++i)
            xml_ += "  <string name=\"Term" + std::to_string(i) + "\">Traduit " + std::to_string(i) + "</string>\n";
        for (int64_t i = 0; i < terms; ++i)
            xml_ += "  <string name=\"New" + std::to_string(i) + "\">Nouveau " + std::to_string(i) + "</string>\n";
        xml_ += "</resources>\n";
    }
    ~Tables() {
        std::error_code ec;
        fs::remove_all(path_, ec);
    }
    Tables(const Tables&) = delete;
    Tables& operator=(const Tables&) = delete;
    const fs::path& path() const { return path_; }
    const std::string& xml() const { return xml_; }

private:
    fs::path path_;
    std::string xml_;
};

void BM_LocUpdate(benchmark::State& state) {
    const Tables tables(state.range(0));
    const loc::ToolLog log;
    for (auto _ : state) {
        loc::LanguageSourceAsset asset;
        asset.SourceData.emplace();
        std::string error;
        if (!loc::TermTables::Read(tables.path(), *asset.SourceData, error)) state.SkipWithError(error.c_str());
        loc::Updater updater;
        updater.source = &asset;
        updater.languageCode = "French";
        updater.input = tables.xml();
        if (!updater.UpdateLanguageSourceAsset(log)) state.SkipWithError("the update failed");
        if (!loc::TermTables::Write(tables.path(), *asset.SourceData, 1, error)) state.SkipWithError(error.c_str());
        benchmark::DoNotOptimize(asset);
    }
    state.SetComplexityN(state.range(0));
}
BENCHMARK(BM_LocUpdate)
    ->Arg(10'000)
    ->Arg(40'000)
    ->Arg(100'000)
    ->Unit(benchmark::kMillisecond)
    ->Complexity(benchmark::oN);

}  // namespace

BENCHMARK_MAIN();
