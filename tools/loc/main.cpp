// quorl-loc: moves the game's translation terms between its term tables and the XML translators work with.
//   quorl-loc generate --tables DIR --source LANG [--out FILE]
//   quorl-loc missing  --tables DIR --source LANG --target LANG [--out FILE]
//   quorl-loc update   --tables DIR --language LANG --input FILE
#include <fstream>
#include <iostream>
#include <sstream>

#include <CLI/CLI.hpp>

#include "tools/loc/LocalizationXml.h"
#include "tools/loc/TermTables.h"

namespace {

// Diagnostics go to standard error, so when the XML is sent to standard output it isn't mixed with
// warnings.
loc::ToolLog StderrLog() {
    return {[](loc::ToolLog::Level level, const std::string& text) {
        std::cerr << (level == loc::ToolLog::Level::Warning ? "warning: " : "error: ") << text << '\n';
    }};
}

// An empty `out` selects standard output; otherwise the named file is created, or emptied if it
// exists, before the XML is written.
bool Emit(const std::string& xml, const std::string& out) {
    if (out.empty()) {
        std::cout << xml;
        return true;
    }
    std::ofstream file(out, std::ios::binary | std::ios::trunc);
    file << xml;
    // Flushing here brings a failed open or write into the stream's state while it can still be
    // reported; the destructor would drop it silently.
    if (file.flush()) return true;
    std::cerr << "error: cannot write " << out << '\n';
    return false;
}

}  // namespace

int main(int argc, char** argv) {
    CLI::App app{"Moves translation terms between the game's term tables and resources XML."};
    app.require_subcommand(1);
    // CLI11 keeps references to these strings and fills them during the parse, so they must be
    // declared before the options and outlive the parse.
    std::string tables = "data/Localization", source, target, language, input, out;
    auto* generate = app.add_subcommand("generate", "the XML of every term of a language");
    auto* missing = app.add_subcommand("missing", "the XML of the terms a target language lacks, in the source's text");
    auto* update = app.add_subcommand("update", "reads XML into one language's table");
    for (auto* command : {generate, missing, update})
        command->add_option("--tables", tables, "the folder of <Language>.json tables")->capture_default_str();
    for (auto* command : {generate, missing}) {
        command->add_option("--source", source, "the language to read")->required();
        command->add_option("--out", out, "where to write the XML (standard output by default)");
    }
    missing->add_option("--target", target, "the language to complete")->required();
    update->add_option("--language", language, "the language to write")->required();
    update->add_option("--input", input, "the XML file to read")->required();
    // The macro returns from main itself on a usage error or a help request, so the code below
    // runs only with exactly one subcommand chosen.
    CLI11_PARSE(app, argc, argv);

    const loc::ToolLog log = StderrLog();
    loc::LanguageSourceAsset asset;
    // Read fills the data through the dereferenced optional, so it must hold a value first.
    asset.SourceData.emplace();
    std::string error;
    if (!loc::TermTables::Read(tables, *asset.SourceData, error)) {
        log.Error(error);
        return 1;
    }
    if (*generate || *missing) {
        loc::Generator generator;
        generator.source = &asset;
        generator.sourceLanguageCode = source;
        // Under `generate` this stays empty, since only `missing` has the option.
        generator.targetLanguageCode = target;
        const bool ok = *generate ? generator.GenerateXML(log) : generator.GenerateMissingTermsXML(log);
        return ok && Emit(generator.result, out) ? 0 : 1;
    }
    std::ifstream file(input, std::ios::binary);
    std::stringstream text;
    text << file.rdbuf();
    // The test is on the file, not on `text`: an empty file sets the fail state of `text` alone
    // and so goes on to the updater as empty input.
    if (!file) {
        log.Error("Cannot read " + input + ".");
        return 1;
    }
    loc::Updater updater;
    updater.source = &asset;
    updater.languageCode = language;
    updater.input = text.str();
    if (!updater.UpdateLanguageSourceAsset(log)) return 1;
    // The search has no end check and relies on the code being in the list. With de, en, fr and
    // language "fr" it stops at 2.
    size_t index = 0;
    while (asset.SourceData->mLanguages[index].Code != language) ++index;
    if (!loc::TermTables::Write(tables, *asset.SourceData, index, error)) {
        log.Error(error);
        return 1;
    }
    return 0;
}
