// HUDPainter: builds the whole in-game interface of one frame as a draw list (or paints it onto a canvas)
// and hands the frame's click records to the session; also the realm's status lines (stock, settlers,
// clock, festival) that the bars show and the host prints.
#pragma once

#include "OstrelCore/Economy/Goods/Good.hpp"
#include "OstrelGame/Session/GameSession.hpp"
#include "OstrelGame/UI/Kit/Canvas.hpp"

#include <array>
#include <optional>
#include <string>
#include <vector>

namespace om {

class Simulation;
class UIPaintList;

namespace HUDPainter {

// What a painted frame gives back: the glyph pixels its counted texts drew and the texts it showed.
struct Result {
    std::int64_t inkedPixels = 0;
    std::vector<std::string> lines;
};

// Builds the frame for the session onto the canvas (a deferring canvas makes the frame's draw list); a
// canvas under 33 pixels either way paints nothing and leaves the session's records as they were. The
// texts go to `into`, whose storage serves again.
void build(GameSession& session, Canvas& canvas, Result& into);
// Paints the frame for the session onto the canvas by way of a kept draw list, with its inked pixels.
Result paint(GameSession& session, Canvas& canvas);
// The same into `into`, whose storage serves again.
void paint(GameSession& session, Canvas& canvas, Result& into);

// The goods the stock line and the stock bar list: log, plank, stone, iron and the eight tools.
const std::array<Good, 12>& goods();
// The items held in storage buildings, counted per good (indexed by the good's case index).
using StockTally = std::array<std::int64_t, enumCount<Good>>;
StockTally stored(const Simulation& sim);
// "Logs 3  Planks 0  … Food 12": the stock bar's goods and food with their counts.
std::string stockLine(const Simulation& sim);
// The same line from a tally already made, written into `into` (whose storage serves again).
void stockLine(const StockTally& tally, std::string& into);
std::string settlersLine(const Simulation& sim);
void settlersLine(const Simulation& sim, std::string& into);
std::string clockLine(const Simulation& sim);
void clockLine(const Simulation& sim, std::string& into);
std::optional<std::string> festivalLine(const Simulation& sim);
// The festival's line written into `into`; false (and `into` left alone) when no festival runs.
bool festivalLine(const Simulation& sim, std::string& into);

} // namespace HUDPainter

} // namespace om
