// Interface pictures drawn from a box model for the names a test chooses (every other name has no
// picture), for as long as the value lives; the pictures made are forgotten when it goes.
#pragma once

#include "OstrelGame/UI/Kit/Icons/HUDIcons.hpp"
#include "OstrelGame/UI/Kit/UIAtlas.hpp"

#include "Support/BoxScenes.hpp"

#include <functional>
#include <optional>
#include <string_view>

namespace om::testing {

struct BoxIcons {
    explicit BoxIcons(std::function<bool(std::string_view)> pictured) {
        UIIcons::clear();
        UIIcons::setModelSource(
            [pictured = std::move(pictured)](std::string_view name) -> std::optional<UIIcons::Model> {
                if (pictured(name)) return UIIcons::Model{test::boxMesh(), {}};
                return std::nullopt;
            });
        UIAtlas::reset();
        UIIcons::beginFrame();
    }
    ~BoxIcons() {
        UIIcons::setModelSource(nullptr);
        UIIcons::clear();
    }
    BoxIcons(const BoxIcons&) = delete;
    BoxIcons& operator=(const BoxIcons&) = delete;
};

} // namespace om::testing
