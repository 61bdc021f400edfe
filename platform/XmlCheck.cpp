#include "platform/XmlCheck.h"

#include <libxml/parser.h>
#include <libxml/tree.h>

#include <climits>
#include <memory>

namespace eng {

namespace {

// No recovery, no DTD load or validation, no entity substitution, no network; errors are
// collected, not printed.
constexpr int kOptions = XML_PARSE_NONET | XML_PARSE_NOERROR | XML_PARSE_NOWARNING;

struct FreeDoc {
    void operator()(xmlDoc* d) const { xmlFreeDoc(d); }
};
struct FreeContext {
    void operator()(xmlParserCtxt* c) const { xmlFreeParserCtxt(c); }
};

std::string Trimmed(const char* message) {
    std::string s = message ? message : "not well-formed";
    while (!s.empty() && (s.back() == '\n' || s.back() == ' '))
        s.pop_back();
    return s;
}

// The first entity reference below `node`, in attribute values as well as in content.
const xmlNode* FindEntityRef(const xmlNode* node) {
    for (; node; node = node->next) {
        if (node->type == XML_ENTITY_REF_NODE) return node;
        if (node->type != XML_ELEMENT_NODE) continue;
        for (const xmlAttr* a = node->properties; a; a = a->next)
            if (auto* hit = FindEntityRef(a->children)) return hit;
        if (auto* hit = FindEntityRef(node->children)) return hit;
    }
    return nullptr;
}

}  // namespace

std::optional<std::string> MalformedXml(std::string_view text) {
    if (text.size() > static_cast<size_t>(INT_MAX)) return "document too large";
    // libxml2 takes a NUL byte in memory for the end of the input and accepts what precedes it;
    // a NUL is no XML character anywhere.
    if (size_t nul = text.find('\0'); nul != std::string_view::npos)
        return "NUL character at offset " + std::to_string(nul);
    std::unique_ptr<xmlParserCtxt, FreeContext> ctxt(xmlNewParserCtxt());
    if (!ctxt) return "out of memory";
    std::unique_ptr<xmlDoc, FreeDoc> doc(xmlCtxtReadMemory(
        ctxt.get(), text.data(), static_cast<int>(text.size()), nullptr, "UTF-8", kOptions));
    if (!doc || !ctxt->wellFormed) {
        const xmlError* e = xmlCtxtGetLastError(ctxt.get());
        if (!e) return "not well-formed";
        return Trimmed(e->message) + " (line " + std::to_string(e->line) + ")";
    }
    if (const xmlNode* ref = FindEntityRef(xmlDocGetRootElement(doc.get())))
        return "Entity '" + std::string(reinterpret_cast<const char*>(ref->name)) +
               "' is declared by the document itself";
    return std::nullopt;
}

}  // namespace eng
