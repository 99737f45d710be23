#pragma once
// Finds the asset names that C++ source text asks for: string literals that
// look like a sprite, sound or font name. A literal ending in "_" (such as
// "spr_" + kind) is a prefix, so the check is that some asset starts with it.
#include <set>
#include <string>
#include <vector>

namespace asset_names {

std::vector<std::string> literals_in(const std::string& source_text);

// Names (or prefixes) among `used` that no asset in `known` matches.
std::vector<std::string> unknown(const std::vector<std::string>& used, const std::set<std::string>& known);

}  // namespace asset_names
