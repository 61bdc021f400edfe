#include "app/DefaultScript.h"

namespace qzhost {

const char* const kDefaultScript =
    R"(# Boot: the start scene hands over to the main menu; the audio manager is kept.
expect-scene Startup
frames 2
expect-scene MainMenu
expect-active AudioManager
run 1
expect-no-errors
)";

}  // namespace qzhost
