#pragma once

#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <pugixml.hpp>

namespace loc {

/// One language of a localization source.
struct LanguageData {
    std::string Code;
};

/// One term: its name and its texts, indexed like the source's languages (the list may be shorter).
struct TermData {
    std::string Term;
    std::vector<std::string> Languages;
};

struct LanguageSourceData {
    std::vector<LanguageData> mLanguages;
    std::vector<TermData> mTerms;
};

/// The localization source the tools work on; its data may be absent.
struct LanguageSourceAsset {
    static constexpr std::string_view TypeName = "LanguageSourceAsset";
    std::optional<LanguageSourceData> SourceData;
};

/// Where the tools report: warnings about the input, errors that stopped an operation.
struct ToolLog {
    enum class Level { Warning, Error };
    std::function<void(Level, const std::string&)> write;
    void Warning(const std::string& text) const {
        if (write) write(Level::Warning, text);
    }
    void Error(const std::string& text) const {
        if (write) write(Level::Error, text);
    }
};

/// The steps the generator and the updater share. The XML is a root "resources" with one "string" element per
/// term ("name" the term, the text its content).
class XmlHelper {
public:
    /// Every term that has an entry at `languageIndex`, with that entry.
    static pugi::xml_document CreateDocument(const std::vector<TermData>& terms, size_t languageIndex);
    /// Every term with an entry at `sourceIndex` and no text at `targetIndex`, with the source entry.
    static pugi::xml_document CreateDocument(const std::vector<TermData>& terms, size_t sourceIndex,
                                             size_t targetIndex);
    /// The document as text.
    static std::string ToText(const pugi::xml_document& document);
    /// Parses translators' XML: no document type declaration is accepted, so no entity is ever defined or
    /// fetched. False and `error` set when it does not parse.
    static bool Parse(std::string_view xml, pugi::xml_document& document, std::string& error);
    /// The term elements: the children of the document element.
    static std::vector<pugi::xml_node> GetTermNodes(const pugi::xml_document& document);
    static bool TryGetTermName(const pugi::xml_node& node, std::string& name);
    static std::string GetTermValue(const pugi::xml_node& node);
    /// Term to text in the XML's order; unnamed and repeated terms are warned about and skipped (the first text
    /// of a name is kept). Empty when the XML does not parse (`error` set).
    static std::optional<std::vector<std::pair<std::string, std::string>>> GetTerms(std::string_view xml,
                                                                                    const ToolLog& log,
                                                                                    std::string& error);
};

/// Writes the terms of one language, or the terms a target language still lacks, as XML.
class Generator {
public:
    LanguageSourceAsset* source = nullptr;
    std::string sourceLanguageCode;
    std::string targetLanguageCode;
    std::string result;

    /// False, with an error logged and `result` untouched, when the checks fail.
    bool GenerateXML(const ToolLog& log);
    bool GenerateMissingTermsXML(const ToolLog& log);
};

/// Reads XML back into one language of the source.
class Updater {
public:
    LanguageSourceAsset* source = nullptr;
    std::string languageCode;
    std::string input;

    /// False, with an error logged and the source untouched, when a check fails or the XML does not parse.
    bool UpdateLanguageSourceAsset(const ToolLog& log);
};

}  // namespace loc
