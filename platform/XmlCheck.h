#pragma once
// Well-formedness of XML text, checked by a conforming parser (libxml2) before a lenient tree
// builder reads it. Nothing is fetched: no network, no external DTD or entity, no substitution.
#include <optional>
#include <string>
#include <string_view>

namespace eng {

// Why `text`, read as UTF-8 whatever its declaration says, is not a well-formed XML document,
// or nullopt when it is. A reference to an entity the document declares itself is refused too:
// tree builders that skip the DTD would keep it as literal text.
std::optional<std::string> MalformedXml(std::string_view text);

}  // namespace eng
