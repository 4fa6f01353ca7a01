/*
 * Turns one language's terms into XML and writes XML texts back into the source asset. Generator
 * and Updater run the same checks on the asset and the language code first, and the index found
 * there selects the text in each term's Languages. Export goes through CreateDocument and ToText;
 * import goes through GetTerms, which parses the XML, skips unusable entries with a warning and
 * returns name and text pairs. A failed check logs an error and returns false before the result or
 * the terms are touched.
 */
#include "tools/loc/LocalizationXml.h"

#include <sstream>
#include <string_view>
#include <unordered_map>

namespace loc {

namespace {

// All three names are used in writing, but reading looks up only the name attribute, so it does
// not depend on what the root or the term elements are called.
constexpr const char* kRoot = "resources";
constexpr const char* kTerm = "string";
constexpr const char* kName = "name";

// Fills {0} and {1} in one pass. Inserted text is not scanned again, so a language code that
// itself contains "{1}" comes out as it is.
std::string Format(std::string_view pattern, std::string_view a, std::string_view b = {}) {
    std::string out;
    for (size_t i = 0; i < pattern.size(); ++i) {
        if (pattern.substr(i, 3) == "{0}") {
            out += a;
            // Together with the loop's own step this passes the three characters of the
            // placeholder.
            i += 2;
        } else if (pattern.substr(i, 3) == "{1}") {
            out += b;
            i += 2;
        } else {
            out += pattern[i];
        }
    }
    return out;
}

// The match is exact, case included, and the first language with the code wins.
std::optional<size_t> LanguageIndex(const LanguageSourceData& data, std::string_view code) {
    for (size_t i = 0; i < data.mLanguages.size(); ++i)
        if (data.mLanguages[i].Code == code) return i;
    return std::nullopt;
}

/// The checks both tools make before they change anything; the source data when they pass.
LanguageSourceData* CheckSource(LanguageSourceAsset* source, const ToolLog& log) {
    if (!source) {
        log.Error(Format("Please assign a {0}.", LanguageSourceAsset::TypeName));
        return nullptr;
    }
    if (!source->SourceData) {
        log.Error("SourceData is null.");
        return nullptr;
    }
    if (source->SourceData->mLanguages.empty()) {
        log.Error(Format("{0} contains no languages.", LanguageSourceAsset::TypeName));
        return nullptr;
    }
    // Points into the asset itself, so what the updater writes through it changes the asset in
    // place.
    return &*source->SourceData;
}

// The field name appears only in the message for an empty code, to tell the caller which setting
// to fill; an unknown code is quoted instead.
std::optional<size_t> CheckLanguage(const LanguageSourceData& data, const std::string& code, std::string_view fieldName,
                                    const ToolLog& log) {
    if (code.empty()) {
        log.Error("Please specify a " + std::string(fieldName) + ".");
        return std::nullopt;
    }
    auto index = LanguageIndex(data, code);
    if (!index) log.Error(Format("{0} does not contain \"{1}\" language.", LanguageSourceAsset::TypeName, code));
    return index;
}

void AppendTerm(pugi::xml_node root, const std::string& name, const std::string& text) {
    pugi::xml_node node = root.append_child(kTerm);
    node.append_attribute(kName).set_value(name.c_str());
    // The text is stored raw and pugixml escapes it on saving, so "A&B" is written as "A&amp;B".
    node.text().set(text.c_str());
}

// Joins the text of a node and its descendants in document order, dropping the tags between:
// "a<b>c</b>d" gives "acd". It appends, so the caller starts with an empty string.
void InnerText(const pugi::xml_node& node, std::string& out) {
    for (pugi::xml_node child : node.children()) {
        if (child.type() == pugi::node_pcdata || child.type() == pugi::node_cdata)
            out += child.value();
        else if (child.type() == pugi::node_element)
            InnerText(child, out);
    }
}

}  // namespace

pugi::xml_document XmlHelper::CreateDocument(const std::vector<TermData>& terms, size_t languageIndex) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child(kRoot);
    // The length decides, not the text: an empty translation is written, while a term whose list
    // ends before the language is left out.
    for (const TermData& term : terms)
        if (term.Languages.size() > languageIndex) AppendTerm(root, term.Term, term.Languages[languageIndex]);
    return document;
}

pugi::xml_document XmlHelper::CreateDocument(const std::vector<TermData>& terms, size_t sourceIndex,
                                             size_t targetIndex) {
    pugi::xml_document document;
    pugi::xml_node root = document.append_child(kRoot);
    for (const TermData& term : terms) {
        // Without a source entry there is nothing to hand to a translator.
        if (term.Languages.size() <= sourceIndex) continue;
        // A text in the target language means the term is done. With source 0 and target 1, {"a",
        // "à"} is skipped, while {"b", ""} and {"c"} are written with their source text.
        if (term.Languages.size() > targetIndex && !term.Languages[targetIndex].empty()) continue;
        AppendTerm(root, term.Term, term.Languages[sourceIndex]);
    }
    return document;
}

std::string XmlHelper::ToText(const pugi::xml_document& document) {
    std::ostringstream out;
    // The document has no declaration of its own, so pugixml puts one at the top.
    document.save(out, "  ", pugi::format_default, pugi::encoding_utf8);
    return out.str();
}

bool XmlHelper::Parse(std::string_view xml, pugi::xml_document& document, std::string& error) {
    // The declaration is parsed (not resolved) only to be refused.
    const pugi::xml_parse_result parsed =
        document.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_doctype, pugi::encoding_utf8);
    if (!parsed) {
        error = std::string("The XML does not parse: ") + parsed.description() + " at offset " +
                std::to_string(parsed.offset) + ".";
        return false;
    }
    // A document type stands beside the root, not inside it, so the top-level nodes are the only
    // ones to search.
    for (pugi::xml_node node : document.children())
        if (node.type() == pugi::node_doctype) {
            error = "The XML holds a document type declaration, which is not accepted.";
            return false;
        }
    if (!document.document_element()) {
        error = "The XML has no root element.";
        return false;
    }
    return true;
}

std::vector<pugi::xml_node> XmlHelper::GetTermNodes(const pugi::xml_document& document) {
    std::vector<pugi::xml_node> nodes;
    // The document element, not the first node: a declaration or a comment may come before it.
    for (pugi::xml_node child : document.document_element().children()) nodes.push_back(child);
    // Under the default parse options comments and blank text between terms are not in the tree,
    // so they do not shift the indices reported in warnings.
    return nodes;
}

bool XmlHelper::TryGetTermName(const pugi::xml_node& node, std::string& name) {
    pugi::xml_attribute attribute = node.attribute(kName);
    // A missing attribute and an empty one both give an empty name, so the caller cannot tell them
    // apart by the result.
    name = attribute ? attribute.value() : "";
    return !name.empty();
}

std::string XmlHelper::GetTermValue(const pugi::xml_node& node) {
    std::string text;
    InnerText(node, text);
    return text;
}

std::optional<std::vector<std::pair<std::string, std::string>>> XmlHelper::GetTerms(std::string_view xml,
                                                                                    const ToolLog& log,
                                                                                    std::string& error) {
    pugi::xml_document document;
    if (!Parse(xml, document, error)) return std::nullopt;
    std::vector<std::pair<std::string, std::string>> terms;
    std::map<std::string, size_t, std::less<>> seen;
    const auto nodes = GetTermNodes(document);
    // The index also counts ignored entries, so a warning gives the position in the XML and not in
    // the returned list.
    for (size_t i = 0; i < nodes.size(); ++i) {
        const pugi::xml_node& node = nodes[i];
        // Only an element with no attributes at all stops here; one that has others but no name
        // gets the next warning.
        if (!node.first_attribute()) {
            log.Warning(Format("Found term at index {0} with no term name attribute. Ignoring it.", std::to_string(i)));
            continue;
        }
        std::string name;
        if (!TryGetTermName(node, name)) {
            log.Warning(Format("Found term at index {0} with no term name. Ignoring it.", std::to_string(i)));
            continue;
        }
        // The first text for a name stays; later ones are dropped, even when they differ.
        if (seen.contains(name)) {
            log.Warning("Duplicate term " + name + ". Ignoring it.");
            continue;
        }
        seen.emplace(name, terms.size());
        terms.emplace_back(name, GetTermValue(node));
    }
    return terms;
}

bool Generator::GenerateXML(const ToolLog& log) {
    LanguageSourceData* data = CheckSource(source, log);
    if (!data) return false;
    auto index = CheckLanguage(*data, sourceLanguageCode, "sourceLanguageCode", log);
    if (!index) return false;
    // Assigned only after every check has passed, so a failed call leaves an earlier result as it
    // was.
    result = XmlHelper::ToText(XmlHelper::CreateDocument(data->mTerms, *index));
    return true;
}

bool Generator::GenerateMissingTermsXML(const ToolLog& log) {
    LanguageSourceData* data = CheckSource(source, log);
    if (!data) return false;
    auto sourceIndex = CheckLanguage(*data, sourceLanguageCode, "sourceLanguageCode", log);
    if (!sourceIndex) return false;
    // The source language is checked first, so when both codes are wrong only the source's error
    // is logged.
    auto targetIndex = CheckLanguage(*data, targetLanguageCode, "targetLanguageCode", log);
    if (!targetIndex) return false;
    result = XmlHelper::ToText(XmlHelper::CreateDocument(data->mTerms, *sourceIndex, *targetIndex));
    return true;
}

bool Updater::UpdateLanguageSourceAsset(const ToolLog& log) {
    LanguageSourceData* data = CheckSource(source, log);
    if (!data) return false;
    auto index = CheckLanguage(*data, languageCode, "languageCode", log);
    if (!index) return false;
    std::string error;
    auto terms = XmlHelper::GetTerms(input, log, error);
    // The whole input is read before the first term changes, so XML that is refused leaves the
    // asset as it was.
    if (!terms) {
        log.Error(error);
        return false;
    }
    // Terms by name, so the update takes time in proportion to the terms, not to their square.
    std::unordered_map<std::string_view, size_t> positions;
    positions.reserve(data->mTerms.size() + terms->size());
    // When the asset repeats a name, emplace keeps the first position, so the first of those terms
    // is updated.
    for (size_t i = 0; i < data->mTerms.size(); ++i) positions.emplace(data->mTerms[i].Term, i);
    // The new terms go into a list of their own until the end, so the names the map views stay where they are.
    std::vector<TermData> added;
    for (const auto& [name, text] : *terms) {
        // Positions from the size of mTerms upwards stand for slots in the added list: with four
        // terms present, the first new one gets 4 and is found at added[0].
        const auto [it, fresh] = positions.emplace(name, data->mTerms.size() + added.size());
        if (fresh) added.push_back(TermData{name, {}});
        TermData& term =
            it->second < data->mTerms.size() ? data->mTerms[it->second] : added[it->second - data->mTerms.size()];
        // Grows only, filling the languages in between with empty texts: a new term updated at
        // index 1 becomes {"", text}.
        if (term.Languages.size() <= *index) term.Languages.resize(*index + 1);
        term.Languages[*index] = text;
    }
    // New terms follow the existing ones in the order the XML gave them.
    for (TermData& term : added) data->mTerms.push_back(std::move(term));
    return true;
}

}  // namespace loc
