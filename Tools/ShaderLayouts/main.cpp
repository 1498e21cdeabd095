// Prints the shaders' layout table, one "record.member offset" or "record size" line each, sorted.
#include "COstrelD3D12/ShaderLayouts.hpp"

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

int main() {
    std::vector<std::string> lines;
    for (const auto& f : om::ShaderLayouts::fields)
        lines.push_back(std::string(f.record) + "." + std::string(f.name) + " " + std::to_string(f.offset));
    for (const auto& r : om::ShaderLayouts::records)
        lines.push_back(std::string(r.name) + " size " + std::to_string(r.size));
    std::sort(lines.begin(), lines.end());
    for (const std::string& line : lines)
        std::printf("%s\n", line.c_str());
    return 0;
}
