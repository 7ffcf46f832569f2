#pragma once
// Pattern search for data-driven rules (skill ids, server reasons): Perl
// syntax, always case-insensitive, found anywhere in the UTF-8 text unless
// the pattern anchors itself. Each distinct pattern text is compiled once and
// kept with the current tree's state; a pattern that does not compile never
// matches and logs one error per text.
#include <cstddef>
#include <string_view>

namespace engine::regex {

bool search(std::string_view pattern, std::string_view text);
// Whether the pattern compiles (compiling and caching it).
bool valid(std::string_view pattern);
// Drops every compiled pattern; a bad one logs again when next used.
void clear_cache();
size_t cache_size();

}  // namespace engine::regex
