/*
 * Builds the log text of a caught exception, using dynamic_cast to recognise the engine's own
 * failures.
 */
#include "platform/Failure.h"

namespace eng {

std::string FullText(const std::exception& e) {
    if (auto* f = dynamic_cast<const Failure*>(&e))
        return std::string(f->kind()) + ": " + f->what();
    return std::string("std::exception: ") + e.what();
}

}  // namespace eng
