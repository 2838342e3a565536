/// The names that a data file gives or refers to, read apart from its loader, for the checks that compare files.
#pragma once

#include <initializer_list>
#include <set>
#include <string>
#include <string_view>

namespace zb_skateboarding {

using NameList = std::set<std::string, std::less<>>;

/// The values of `attribute` in the elements of `fileName` that have one of the `elements`' names. A file that doesn't
/// parse, or that holds nothing inside its root, is a fatal error that names it, as is such an element without the
/// attribute.
NameList ReadNames(std::string_view fileName, std::initializer_list<std::string_view> elements,
                   std::string_view attribute);

}  // namespace zb_skateboarding
