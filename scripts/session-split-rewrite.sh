#!/ usr / bin / env bash
#Rewrites uses of the game session's old members into their new homes after the session was split
#into its interface state(`ui()`), its input and tools(`tools()`) and a small face of its own:
#session.showMood->session.ui().showMood
#session->selection->session->tools().selection
#session.camera.zoom->session.camera().zoom(likewise scene, time, speed, counters, ...)
#session.tool()->session.tools().tool()(likewise facing, toggleDrawOneWay)
#GameSession::Tooltip->InterfaceState::Tooltip(likewise BuildTab, ContextMenu, MinimapHit)
#& GameSession::showMood->& InterfaceState::showMood(the menu's flag pointers, and their use)
#A use is recognised by its receiver : `session`, `session_` (also as a member : `f.session`), `ses`,
# `session()` and `s()` everywhere below the presentation, and `s` in the game's tests and benchmarks,
#where `s` names a session; a name followed by `(` is a call and left alone.Writes of the clock and
#the speed become `setTime` and `setSpeed`.
#Running it again changes nothing.Usage : scripts / session - split - rewrite.sh[files or folders...]
#(default : the presentation's sources, tests and benchmarks).
set - euo pipefail root =
    "$(cd " $(dirname "$0") /.." && pwd)" cd "$root"

                             ui =
        "showMood showMap largeMap localMap showChronicle showFrontier showPriorities showTrade logisticsView
    devOverlay buildingLabels showStanding showBuildPanel showHelp moreMenuOpen showHints showKeyTips
        seenRotateTip settingsRequested quitRequested buildRecommendations buildTab buildFocus buildHover
            tradePartner tradeGive tradeTake tradePreview tradePreviewPost openSections scroll contextMenu
                outcomeBanner outcomeRival message messageUntil hint tooltip cutText fps tickMs frameTimes
                    uiClock standingBoard waitingRoad jammedFlags hallGap buildRows hudBlocks hudButtons
                        hudScrolls minimapHit "
    tools = "selection squad followItem drawOneWay lastBuildClick recentBuilds roadStart roadPreview wallStart
    pendingDemolish boxSelectRect hoverTile pointer pressed downPoint heldKeys minimapDragging invertZoom "
#Fields that became functions of the session itself.
    calls = "camera scene time speed lastSpeed accumulator counters routes"
#Functions that moved to the tools.
    toolCalls = "tool facing toggleDrawOneWay"
#Nested types that moved to the interface state.
    uiTypes = "BuildTab ContextMenu Tooltip MinimapHit"

    alt() {
    echo "$*" | tr - s ' \n' '|' | sed 's/|$//';
}

if
    ["$#" - eq 0];
then set-- Sources / OstrelGame Sources / OstrelWin Tests / OstrelGameTests Tests /
    OstrelWinTests Benchmarks fi files =
    "$(find " $ @" -type f \( -name '*.cpp' -o -name '*.hpp' \) | sort)"[-n "$files"] || exit 0

    UI = "$(alt $ui)" TOOLS = "$(alt $tools)" CALLS = "$(alt $calls)" TOOLCALLS =
        "$(alt $toolCalls)" UITYPES = "$(alt $uiTypes)" perl - i - pe ' BEGIN {
      $recv = q{((?<![\w>])(?:session_|session)|(?<![\w.>])ses|(?<!\w)(?:session|s)\(\))};
      ($UI, $TOOLS, $CALLS, $TOOLCALLS, $UITYPES) = @ENV{qw(UI TOOLS CALLS TOOLCALLS UITYPES)};
}
my $short = ($ARGV = ~m{^(Tests / OstrelGameTests | Benchmarks / Game) / }) ? 1 : 0;
    for my $r ($short ? ($recv, q{((?<![\w.>])s)}) : ($recv)) {
      s/$r(\.|->)($UI)\b(?!\s*\()/$1$2ui().$3/g;
      s/$r(\.|->)($TOOLS)\b(?!\s*\()/$1$2tools().$3/g;
#Writes of the clock and the speed go through their setters.
      s/$r(\.|->)time(?:\(\))?\s*=(?!=)\s*([^;]+);/$1$2setTime($3);/g;
      s/$r(\.|->)speed(?:\(\))?\s*=(?!=)\s*([^;]+);/$1$2setSpeed($3);/g;
      s/$r(\.|->)($CALLS)\b(?!\s*\()/$1$2$3()/g;
      s/$r(\.|->)($TOOLCALLS)(?=\s*\()/$1$2tools().$3/g;
        }
    s /\bGameSession::($UITYPES)\b / InterfaceState::$1 / g;
#Pointers to the interface flags the menu flips.
    s / &GameSession::($UI)\b / &InterfaceState::$1 / g;
    s /\bbool GameSession::\* / bool InterfaceState::* / g;
    s /\bses->\* field\b / ses->ui().*field / g;
    ' $files
