#pragma once
namespace qzhost {
// The play script qzgame runs without arguments: the longest road the game allows so far.
extern const char* const kDefaultScript;
}  // namespace qzhost
