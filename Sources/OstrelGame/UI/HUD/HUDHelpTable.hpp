// HUDHelpTable: the help of flow buttons by label, made at run time, in texts whose storage serves again
// once the table is cleared (a steady frame writes the same entries into the same texts).
#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

namespace om {

class HUDHelpTable {
  public:
    using Entry = std::pair<std::string, std::string>;

    // The help of the label, made empty if the table lacks it.
    std::string& operator[](std::string_view label);
    // The help of the label, or null.
    const std::string* find(std::string_view label) const;
    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }
    // Forgets every entry and keeps their storage for the next.
    void clear() { count = 0; }
    void swap(HUDHelpTable& other) noexcept {
        entries.swap(other.entries);
        std::swap(count, other.count);
    }
    // The entries in the order they were made.
    std::vector<Entry>::const_iterator begin() const { return entries.begin(); }
    std::vector<Entry>::const_iterator end() const {
        return entries.begin() + static_cast<std::ptrdiff_t>(count);
    }

  private:
    std::vector<Entry> entries; // the first `count` hold; the rest are storage kept for later entries
    std::size_t count = 0;
};

} // namespace om
