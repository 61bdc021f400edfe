#include "app/FillWords.h"

namespace qzhost {

sdk::FillMode ParseFillMode(const std::string& command, const std::string& word) {
    if (word == "fill") return sdk::FillMode::Fill;
    if (word == "nofill") return sdk::FillMode::NoFill;
    if (word == "manual") return sdk::FillMode::Manual;
    throw ScriptError(command + " takes fill, nofill or manual, not '" + word + "'");
}

}  // namespace qzhost
