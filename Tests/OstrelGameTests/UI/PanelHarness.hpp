// The panel tests' harness: a game session over a small deterministic valley, frames painted on a
// recording canvas (or on pixels), records found by label and run, and every command handed to the
// session's `act` kept as its JSON text.
#pragma once

#include "OstrelCore/Simulation/Simulation.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/UI/HUD/HUD.hpp"
#include "OstrelGame/UI/HUD/HUDPainter.hpp"
#include "OstrelGame/UI/Kit/UIScale.hpp"

#include "Support/FlatMeadow.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace om::testing {

// The interface size set for a test's scope, back to normal after it.
struct InterfaceScale {
    explicit InterfaceScale(double value) { UITheme::setInterfaceScale(value); }
    ~InterfaceScale() { UITheme::setInterfaceScale(1.0); }
    InterfaceScale(const InterfaceScale&) = delete;
    InterfaceScale& operator=(const InterfaceScale&) = delete;
};

// A 40 × 40 flat meadow owned and seen everywhere, with its hall at (20, 20).
inline std::shared_ptr<Simulation> panelWorld(std::uint64_t seed = 47) {
    return test::flatMeadowRealm(40, 40, Tile{20, 20}, seed);
}

struct PanelHarness {
    std::shared_ptr<Simulation> sim;
    std::unique_ptr<GameSession> session;
    int width, height;
    std::vector<std::string> sent;  // the JSON text of every command handed to `act`, in order
    std::vector<std::string> lines; // the texts of the last painted frame

    explicit PanelHarness(std::shared_ptr<Simulation> world = panelWorld(), int w = 1280, int h = 720)
        : sim(std::move(world)), session(std::make_unique<GameSession>(sim)), width(w), height(h) {
        session->link().setOrderTap([this](const PlayerCommand& command) { sent.push_back(command.text()); });
        session->ui().panels().showChronicle = false;
        session->ui().panels().showFrontier = false;
        session->ui().panels().showMap = false;
        session->view().frame(w, h, 1);
    }

    Simulation& realm() { return *sim; }
    GameSession& s() { return *session; }

    // Paints the whole frame on a recording canvas; the session takes its records.
    const std::vector<std::string>& paint() {
        Canvas canvas = Canvas::recording(width, height);
        lines = HUDPainter::paint(*session, canvas).lines;
        drawn = std::move(canvas.list);
        return lines;
    }

    // Paints the whole frame onto a parchment-grey background and returns the pixels.
    std::vector<std::uint32_t> picture() {
        std::vector<std::uint32_t> px(static_cast<std::size_t>(width) * height, 0xFF8C9A76);
        Canvas canvas(px, width, height);
        lines = HUDPainter::paint(*session, canvas).lines;
        return px;
    }

    // Runs one element on a fresh HUD over a recording canvas and hands its records to the session, as
    // the frame painter does; what the element returned.
    int paintOnly(const std::function<int(HUD&)>& element) {
        Canvas canvas = Canvas::recording(width, height);
        HUD hud(*session, canvas);
        const int result = element(hud);
        HUDFrameRecords::Spare spare;
        hud.kit().records().handOver(session->ui().hits(), spare, lines);
        const HUDHelpTable& help = hud.kit().flowHelp().table();
        flowHelp = {help.begin(), help.end()};
        drawn = std::move(canvas.list);
        return result;
    }
    std::map<std::string, std::string, std::less<>> flowHelp; // the help table the last element left
    UIDrawList drawn;                                         // what the last frame or element drew

    // The last record of the frame with the label (the one on top), or none.
    const HUDButton* find(std::string_view label) const {
        const auto& all = session->ui().hits().hudButtons;
        const auto found =
            std::find_if(all.rbegin(), all.rend(), [&](const HUDButton& b) { return b.label == label; });
        return found == all.rend() ? nullptr : &*found;
    }
    bool has(std::string_view label) const { return find(label) != nullptr; }
    // The records of the last frame not under a key of the form buttons take, named for what they do
    // ("close-card", "priority-2", "build-tab-woodStone"): words of letters and digits joined by "-", the
    // first in lower case (code names keep their capitals). A record under its caption ("Close", "Hire
    // Archer", "4× (3)") is one of them.
    std::vector<std::string> recordsUnderCaptions() const {
        std::vector<std::string> found;
        for (const HUDButton& b : session->ui().hits().hudButtons) {
            bool key = !b.label.empty() && b.label.front() >= 'a' && b.label.front() <= 'z' &&
                       b.label.back() != '-' && b.label.find("--") == std::string::npos;
            for (const char ch : b.label)
                key = key && ((ch >= 'a' && ch <= 'z') || (ch >= 'A' && ch <= 'Z') ||
                              (ch >= '0' && ch <= '9') || ch == '-');
            if (!key) found.push_back(b.label);
        }
        return found;
    }
    bool shows(std::string_view text) const {
        return std::find(lines.begin(), lines.end(), text) != lines.end();
    }

    // Runs the action of the record with the label directly; false when there is none.
    bool run(std::string_view label) {
        const HUDButton* b = find(label);
        if (!b) return false;
        if (b->order) {
            const PlayerCommand order = *b->order;
            session->act(order);
            return true;
        }
        const auto action = b->action;
        if (action) action();
        return true;
    }

    // Presses and releases the left button at the centre of the record, through the session's input.
    bool click(std::string_view label) {
        const HUDButton* b = find(label);
        if (!b) return false;
        clickAt(Float2{static_cast<float>(b->rect.x) + static_cast<float>(b->rect.w) / 2,
                       static_cast<float>(b->rect.y) + static_cast<float>(b->rect.h) / 2});
        return true;
    }
    void clickAt(Float2 p) {
        session->input().handle(MouseMoveEvent{p, InputModifiers{}});
        session->input().handle(MouseDownEvent{MouseButton::left, p, InputModifiers{}});
        session->input().handle(MouseUpEvent{MouseButton::left, p, InputModifiers{}});
    }

    // Places a building through the command layer; its id, or 0 when refused. With `finished` the
    // construction is done at once.
    std::int64_t place(BuildingType type, Tile at, bool finished = true) {
        const PlayerCommand::Outcome out =
            PlayerCommand(Orders::Build{type, at, Facing::south}).run(*sim, 0, *sim);
        if (!out.ok || !out.building) return 0;
        if (finished) sim->state.buildings.find(*out.building)->construction.reset();
        return *out.building;
    }
    Building& building(std::int64_t id) { return *sim->state.buildings.find(id); }

    // The commands sent since the last call.
    std::vector<std::string> takeSent() { return std::exchange(sent, {}); }
};

} // namespace om::testing
